/* The replay shared by the counters of the opening-shape table
 * (fusekipat_share, shapemine's fuseki_rates): the training games of
 * games19 on the engine's board, with the table the build compiled matched
 * before every move for the player to move.
 */
#ifndef GAMEOPENINGS_FUSEKIPAT_SCAN_H
#define GAMEOPENINGS_FUSEKIPAT_SCAN_H

#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/mokan.h"
#include "engine/movegen/genmove.h"
#include "patterns/db/databases.h"
#include "patterns/matchpat.h"
#include "tools/knowledge/gameopenings/games.h"

namespace fusekipat_scan {

/* One matched point of an entry. */
struct Match {
  int point;
  std::string name;
};

/* How often an entry's point stood on the board for the player to move,
 * how often the player took it, and the first position where it stood. */
struct Share {
  long stood = 0, taken = 0;
  std::string example;

  /* One more chance, before move m (from 0) of a game. */
  void count(bool took, int month, long game, size_t m)
  {
    stood++;
    if (took)
      taken++;
    if (example.empty())
      example = games::training_example(month, game, m + 1);
  }
};

namespace detail {
inline std::vector<Match> matches; /* scratch: the matches of a position */
inline unsigned class_mask;

inline void collect(int anchor, int color, pattern_record* pattern, int ll, void* data)
{
  (void) data;
  if (class_mask && !(pattern->class_bits & class_mask))
    return;
  int move = anchor + transformation[pattern->suggested_move][ll];
  if ((pattern->autohelper_kinds & HAVE_CONSTRAINT)
      && !pattern->autohelper_fn(ll, move, color, 0))
    return;
  /* One chance per entry and point (a pattern can match at one point in
   * two symmetries). */
  for (const Match& m : matches)
    if (m.point == move && m.name == pattern->pattern_name)
      return;
  matches.push_back({move, pattern->pattern_name});
}
}  // namespace detail

/* Replays the first per_month games (all when 0) of each training month,
 * 2010-01 .. 2010-05 (games::read_training_months).  Before move m of a
 * game, while keep(m) holds, examines the position (dragons without the
 * owl, as the constraints' living-stone tests need), matches the table for
 * the player to move with the entries' own constraints, keeping only the
 * entries with a class bit in class_mask (every entry when 0), and calls
 * f(month, game, moves, m, color, matches) with the engine's colour of the
 * player.  Returns the number of games replayed through *replayed (st
 * counts every game read, the ones past per_month too) and of positions
 * matched through *positions; false when a month cannot be read. */
template <class Keep, class F>
bool scan(const std::string& dir, long per_month, unsigned class_mask, games::Stats* st,
          long* replayed, long* positions, Keep keep, F f)
{
  init_mokan(16.0f, 1);
  detail::class_mask = class_mask;
  *replayed = 0;
  *positions = 0;
  return games::read_training_months(dir, per_month, st,
                                     [&](int month, long game,
                                         const std::vector<games::Move>& moves) {
    mokan_clear_board(19);
    ++*replayed;
    for (size_t m = 0; m < moves.size() && keep(m); m++) {
      const games::Move& mv = moves[m];
      int color = mv.color == 1 ? BLACK : WHITE;
      reset_engine();
      examine_position(STAGE_DRAGONS_WITHOUT_OWL);
      ++*positions;
      detail::matches.clear();
      matchpat(detail::collect, color, &fusekipat_db, nullptr, nullptr);
      f(month, game, moves, m, color, detail::matches);
      mokan_play_move(mv.r, mv.c, color);
    }
  });
}

}  // namespace fusekipat_scan

#endif
