/* fuseki_rates: how often strong players play the opening-shape entries
 * that carry a fixed opening value (less urgent, minor and standard
 * joseki classes), where the entry matches, from the games of games19.
 *
 *   fuseki_rates GAMES_DIR [--per-month N] [--max-stones N]
 *
 * Reads GAMES_DIR/2010-01.txt.xz .. 2010-05.txt.xz only (2010-06 is the
 * move-prediction benchmark's test set) through the opening miners' game
 * reader.  Each game is replayed on the engine's board up to the first
 * position with N stones (20 by default, the limit of most entries); before every move the opening
 * shape table is matched for the player to move with the entries' own
 * constraints (the dragons built without the owl, as the constraints'
 * living-stone tests need), and every matched point of a fixed-value entry
 * is a chance.  The chance is taken when the player plays that point.
 *
 * Chances are split by the stones on the board and by whether the player
 * has something to answer: the opponent's last move stands within two
 * lines (both ways) of a stone of the player -- an approach, attachment
 * or invasion next to the player's stones.  For each
 * entry it prints the chances, how many were taken and the share, per
 * split, with the first position of each split (month, game number in
 * the month's file, move number) as an example to check.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "tools/knowledge/gameopenings/fusekipat_scan.h"

namespace {

const unsigned FIXED_VALUE = CLASS_JOSEKI_STANDARD | CLASS_JOSEKI_LESS_URGENT
                             | CLASS_JOSEKI_MINOR;

/* Stone bins: 0-4, 5-9, 10-14, 15-19, 20-24, 25+. */
const int BINS = 6;
int bin_of(int stones) { return stones >= 25 ? 5 : stones / 5; }
const char* bin_name[BINS] = {"0-4", "5-9", "10-14", "15-19", "20-24", "25+"};

using Cell = fusekipat_scan::Share;

struct EntryStats {
  Cell by_bin[BINS][2]; /* [stones][something to answer] */
};

std::map<std::string, EntryStats> table;

/* Whether the opponent's last move (r, c) stands within two lines of a
 * stone of color. */
bool answer_needed(int r, int c, int color)
{
  if (r < 0)
    return false;
  for (int a = -2; a <= 2; a++)
    for (int b = -2; b <= 2; b++) {
      int rr = r + a, cc = c + b;
      if (rr < 0 || cc < 0 || rr >= 19 || cc >= 19)
        continue;
      if (board[POINT_AT(rr, cc)] == color)
        return true;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 2) {
    fprintf(stderr, "usage: %s GAMES_DIR [--per-month N] [--max-stones N]\n", argv[0]);
    return 2;
  }
  int per_month = 0, max_stones = 20;
  for (int k = 2; k + 1 < argc; k++) {
    if (!strcmp(argv[k], "--per-month"))
      per_month = atoi(argv[k + 1]);
    if (!strcmp(argv[k], "--max-stones"))
      max_stones = atoi(argv[k + 1]);
  }
  games::Stats stats;
  long replayed = 0, positions = 0;
  bool ok = fusekipat_scan::scan(
      argv[1], per_month, FIXED_VALUE, &stats, &replayed, &positions,
      [&](size_t) { return stones_on_board(BLACK | WHITE) < max_stones; },
      [&](int month, long game, const std::vector<games::Move>& moves, size_t m, int color,
          const std::vector<fusekipat_scan::Match>& matches) {
        int stones = stones_on_board(BLACK | WHITE);
        bool ans = m > 0 && answer_needed(moves[m - 1].r, moves[m - 1].c, color);
        int played = POINT_AT(moves[m].r, moves[m].c);
        for (const fusekipat_scan::Match& match : matches)
          table[match.name].by_bin[bin_of(stones)][ans].count(match.point == played, month,
                                                             game, m);
      });
  if (!ok)
    return 1;
  printf("# %ld games replayed of %ld read, %ld positions with fewer than %d stones\n",
         replayed, stats.games, positions, max_stones);
  printf("# entry  stones  answer  stood  taken  share  example\n");
  for (auto& [name, st] : table) {
    long all_stood[2] = {0, 0}, all_taken[2] = {0, 0};
    for (int b = 0; b < BINS; b++)
      for (int a = 0; a < 2; a++) {
        const Cell& cell = st.by_bin[b][a];
        all_stood[a] += cell.stood;
        all_taken[a] += cell.taken;
        if (cell.stood == 0)
          continue;
        printf("%-6s %-6s %-3s %7ld %6ld %6.1f%%  %s\n", name.c_str(), bin_name[b],
               a ? "yes" : "no", cell.stood, cell.taken, 100.0 * cell.taken / cell.stood,
               cell.example.c_str());
      }
    for (int a = 0; a < 2; a++)
      if (all_stood[a])
        printf("%-6s %-6s %-3s %7ld %6ld %6.1f%%  (all)\n", name.c_str(), "all",
               a ? "yes" : "no", all_stood[a], all_taken[a],
               100.0 * all_taken[a] / all_stood[a]);
  }
  return 0;
}
