/* The counting loop shared by the shapemine counters: over the games of
 * 2010-01 .. 2010-05 (GAMES_DIR/2010-0M.txt.xz; 2010-06 is the
 * move-prediction benchmark's test set), before every move, the chances
 * the player to move has (a capture, a cut ...), each with a key that
 * names it and a class.  A chance counts once while it stands: one whose
 * key the same player saw at the previous turn is not new.  For each class
 * it prints how many chances stood, how many the player took at once, and
 * the first position of each (game number in the month's file, move
 * number) as an example to check.  Beside them it counts the turns at
 * which a chance the player had left at the previous turn stood again and
 * how often it was taken then, and the share over every turn it stood: a
 * pattern matches at every turn its chance stands, not only the first.
 */
#ifndef SHAPEMINE_CHANCE_COUNT_H
#define SHAPEMINE_CHANCE_COUNT_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/knowledge/gameopenings/games.h"

namespace chances {

struct Chance {
  long key;   // names the chance across turns
  int kind;   // its class, 0 .. kinds - 1
  int point;  // where the player takes it (r * N + c)
};

/* Runs the counter's command line (GAMES_DIR [--per-month N]); `find`
 * (const games::Board&, int player, std::vector<Chance>*) appends the
 * chances of the player to move.  `kind_name` names the classes,
 * `name_width` is the width of the class column and `taken_label` the
 * heading of the count of chances taken.  Returns the exit status. */
template <typename Find>
int count_main(int argc, char** argv, const char* const* kind_name, int kinds,
               int name_width, const char* taken_label, Find find)
{
  if (argc < 2) {
    fprintf(stderr, "usage: %s GAMES_DIR [--per-month N]\n", argv[0]);
    return 2;
  }
  int per_month = 0;
  for (int k = 2; k + 1 < argc; k++)
    if (!strcmp(argv[k], "--per-month"))
      per_month = atoi(argv[k + 1]);
  std::vector<long> stood(kinds), taken(kinds), stood_again(kinds), taken_again(kinds);
  std::vector<std::string> example(kinds);
  games::Stats stats;
  bool ok = games::read_training_months(argv[1], per_month, &stats,
                                        [&](int month, long game,
                                            const std::vector<games::Move>& moves) {
    games::Board bd;
    std::vector<long> before[3]; /* the chances each player saw last turn */
    for (size_t m = 0; m < moves.size(); m++) {
      const games::Move& mv = moves[m];
      int pl = mv.color;
      std::vector<Chance> found;
      find(bd, pl, &found);
      std::vector<long> now;
      for (const Chance& ch : found) {
        now.push_back(ch.key);
        bool hit = mv.r * games::N + mv.c == ch.point;
        if (std::find(before[pl].begin(), before[pl].end(), ch.key) != before[pl].end()) {
          stood_again[ch.kind]++;
          taken_again[ch.kind] += hit;
          continue;
        }
        stood[ch.kind]++;
        taken[ch.kind] += hit;
        if (example[ch.kind].empty())
          example[ch.kind] = games::training_example(month, game, m + 1);
      }
      before[pl] = now;
      bool captured;
      bd.play(mv.r, mv.c, mv.color, &captured);
    }
  });
  if (!ok)
    return 1;
  auto share = [](long t, long s) { return s ? 100.0 * t / s : 0.0; };
  printf("%-*s %9s %9s %7s %11s %9s %7s %9s  first example\n", name_width, "class", "stood",
         taken_label, "share", "stood again", taken_label, "share", "all turns");
  for (int k = 0; k < kinds; k++)
    printf("%-*s %9ld %9ld %6.1f%% %11ld %9ld %6.1f%% %8.1f%%  %s\n", name_width, kind_name[k],
           stood[k], taken[k], share(taken[k], stood[k]), stood_again[k], taken_again[k],
           share(taken_again[k], stood_again[k]),
           share(taken[k] + taken_again[k], stood[k] + stood_again[k]), example[k].c_str());
  printf("games read %ld, skipped as malformed %ld, as illegal %ld\n", stats.games,
         stats.malformed, stats.illegal);
  return 0;
}

}  // namespace chances

#endif
