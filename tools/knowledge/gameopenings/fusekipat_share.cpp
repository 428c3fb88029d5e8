/* fusekipat_share: how often strong players take each entry of the
 * opening-shape table where it matches, counted at every position.
 *
 *   fusekipat_share GAMES_DIR [--per-month N] [--moves N]
 *
 * Reads GAMES_DIR/2010-01.txt.xz .. 2010-05.txt.xz only (2010-06 is the
 * move-prediction benchmark's test set) through the opening miners' game
 * reader.  Each game is replayed on the engine's board for its first N
 * moves (40, the moves the shape miner takes opening shapes from); before
 * every move the opening-shape table the build compiled is matched for
 * the player to move with the entries' own constraints (the dragons built
 * without the owl, as the constraints' living-stone tests need).  Every
 * point an entry matches is a chance (once per entry and point, whatever
 * the symmetries); it is taken when the player plays there.  One line per
 * entry: chances, taken, the share, and the first position where it
 * matched (month, game number in the month's file, move number).
 *
 * The shape miner counts where its shapes stand on a sample of positions
 * and ranks them by played / stood; at the top of that ranking are the
 * shapes whose sample came out small (played more often than they stood).
 * This count is exact, for the entries as they are compiled.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "tools/knowledge/gameopenings/fusekipat_scan.h"

namespace {

std::map<std::string, fusekipat_scan::Share> table;

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 2) {
    fprintf(stderr, "usage: %s GAMES_DIR [--per-month N] [--moves N]\n", argv[0]);
    return 2;
  }
  int per_month = 0, max_moves = 40;
  for (int k = 2; k + 1 < argc; k += 2) {
    if (!strcmp(argv[k], "--per-month"))
      per_month = atoi(argv[k + 1]);
    else if (!strcmp(argv[k], "--moves"))
      max_moves = atoi(argv[k + 1]);
    else {
      fprintf(stderr, "unknown option %s\n", argv[k]);
      return 2;
    }
  }
  games::Stats stats;
  long replayed = 0, positions = 0;
  bool ok = fusekipat_scan::scan(
      argv[1], per_month, 0, &stats, &replayed, &positions,
      [&](size_t m) { return (int)m < max_moves; },
      [&](int month, long game, const std::vector<games::Move>& moves, size_t m, int,
          const std::vector<fusekipat_scan::Match>& matches) {
        const games::Move& mv = moves[m];
        int played = POINT_AT(mv.r, mv.c);
        for (const fusekipat_scan::Match& match : matches)
          table[match.name].count(match.point == played, month, game, m);
      });
  if (!ok)
    return 1;
  printf("# %ld games replayed of %ld read, %ld positions (the first %d moves)\n", replayed,
         stats.games, positions, max_moves);
  printf("# entry  stood  taken  share  first match\n");
  for (auto& [name, c] : table)
    printf("%-6s %7ld %6ld %6.2f%%  %s\n", name.c_str(), c.stood, c.taken,
           100.0 * c.taken / c.stood, c.example.c_str());
  return 0;
}
