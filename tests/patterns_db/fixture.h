// Set-up shared by the pattern database tests.
#ifndef TESTS_PATDB_FIXTURE_H
#define TESTS_PATDB_FIXTURE_H

#include <string.h>

#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/move_reasons.h"
#include "engine/reading/reading.h"
#include "engine/board/settings.h"
#include "patterns/db/databases.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "tests/support/engine_board.h"
#include "utils/random.h"

// Hash tables and pattern tables once; then the reading depths of the
// current level and an empty board of this size whose analysis records say
// nothing (no attack codes, status UNKNOWN).
// Seeds the random generator once, at the first call.
inline void start_patdb_board(int size)
{
  static bool ready = false;
  if (!ready) {
    set_random_seed(4711);
    hash_init();
    transformation_init();
    dfa_match_init();
    ready = true;
  }
  while (stackp > 0)
    popgo();
  // Reading depths of the default level, whatever ran before.
  set_depth_values(level, 0);
  board_size = size;
  clear_board();
  clear_approxlib_cache();
  clear_accuratelib_cache();
  memset(worm, 0, sizeof worm);
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    dragon[pos].status = UNKNOWN;
  clear_move_reasons();
}

// Worm and dragon records as a plain analysis would leave them: one worm
// and one dragon per string, colour and origin filled in, nothing attacked,
// no dragon weak.
inline void fake_analysis()
{
  static std::vector<dragon_info_record> records;
  records.assign(1, dragon_info_record());
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++) {
    worm[pos] = worm_record();
    int color = ON_BOARD1(pos) ? (int)board[pos] : (int)EMPTY;
    worm[pos].color = color;
    worm[pos].origin = IS_STONE(color) ? find_origin(pos) : pos;
    worm[pos].size = IS_STONE(color) ? countstones(pos) : 0;
    worm[pos].effective_size = (float)worm[pos].size;
    dragon[pos].color = color;
    dragon[pos].origin = worm[pos].origin;
    dragon[pos].id = -1;
    dragon[pos].size = worm[pos].size;
    dragon[pos].effective_size = worm[pos].effective_size;
  }
  // Every string a dragon of its own that connection patterns may still
  // join, with one per-dragon record, none of them weak.
  dragon2_initialized = 0;
  memset(next_worm_list, 0, sizeof next_worm_list);
  int count = 0;
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    if (IS_STONE(dragon[pos].color) && dragon[pos].origin == pos)
      dragon[pos].id = count++;
  records.assign(count > 0 ? count : 1, dragon_info_record());
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    if (IS_STONE(dragon[pos].color)) {
      dragon[pos].id = dragon[dragon[pos].origin].id;
      records[dragon[pos].id].origin = dragon[pos].origin;
    }
  dragon2 = records.data();
  number_of_dragons = count;
}

// Rows of 'X' (black), 'O' (white) and '.', one string per row.
inline void setup_position(const std::vector<std::string>& rows)
{
  start_patdb_board((int)rows.size());
  place_diagram(rows);
  fake_analysis();
}

// The same from a compiled example: size * size characters.
inline void setup_example(const pattern_example& e)
{
  std::vector<std::string> rows;
  for (int i = 0; i < e.size; i++)
    rows.push_back(std::string(e.rows + i * e.size, e.size));
  setup_position(rows);
}

// One reported match.
struct Match {
  int anchor;
  int color;
  pattern_record* pattern;
  int trans;
  int move() const { return anchor + transformation[pattern->suggested_move][trans]; }
};

inline void collect_match(int anchor, int color, pattern_record* pattern, int t, void* data)
{
  static_cast<std::vector<Match>*>(data)->push_back(Match{anchor, color, pattern, t});
}

// Matches db the way its consumer does (colour mode, goal) and returns
// every report.
inline std::vector<Match> match_like_consumer(pattern_database* db, int mode, bool with_goal)
{
  static char goal[POS_ARRAY_SIZE];
  memset(goal, 1, sizeof goal);
  std::vector<Match> found;
  matchpat(collect_match, mode, db, &found, with_goal ? goal : nullptr);
  return found;
}

inline pattern_record* find_pattern(pattern_database* db, const char* name)
{
  for (pattern_record* p = db->pattern_array; p->patn; p++)
    if (strcmp(p->pattern_name, name) == 0)
      return p;
  return nullptr;
}

#endif
