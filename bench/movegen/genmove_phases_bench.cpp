// genmove_phases_bench: where the time of one generated move goes.  On the
// positions of genmove_bench (9x9 and 19x19, opening, middle game and
// endgame, made by the same seeded play-outs) it runs the first pass of a
// move generation phase by phase at levels 5 and 10 and prints the
// milliseconds of each phase:
//   examine  the reset and the staged examination of the position, the
//            score estimate and the strategy
//   collect  the move reasons of the analysis, opening, shapes and
//            combinations
//   review   extra tactical points, owl upgrades, move safety and the
//            induced reasons
//   value    the territorial and strategic values, the move values, the
//            redistribution and the top list
//   choose   the choice of the best point with ko threats and blunders
// and, for comparison, the whole genmove (which may run later passes and
// fallbacks the split does not show).
//
//   genmove_phases_bench [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/analysis/analysis.h"
#include "engine/analysis/combination.h"
#include "engine/board/board.h"
#include "engine/board/settings.h"
#include "engine/mokan.h"
#include "engine/movegen/fuseki.h"
#include "engine/movegen/genmove.h"
#include "engine/movegen/score.h"
#include "engine/movegen/shapes.h"
#include "engine/movegen/value_moves.h"
#include "engine/owl/owl.h"
#include "bench/movegen/bench_positions.h"
#include "tests/support/engine_board.h"

namespace {

enum { EXAMINE, COLLECT, REVIEW, VALUE, CHOOSE, GENMOVE, PHASES };
const char *const phase_names[PHASES] = {"examine", "collect", "review",
                                         "value", "choose", "genmove"};

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point *start)
{
  Clock::time_point now = Clock::now();
  double s = std::chrono::duration<double>(now - *start).count();
  *start = now;
  return s;
}

/* The first pass of a generation for color, timed phase by phase. */
void timed_generation(int color, double spent[PHASES])
{
  Clock::time_point t = Clock::now();
  reset_engine();
  examine_position(STAGE_ALL);
  float upper, lower;
  estimate_score(&upper, &lower);
  float mean = color == WHITE ? (upper + lower) / 2.0f : -(upper + lower) / 2.0f;
  choose_strategy(color, mean, game_status(color));
  float score = color == WHITE ? lower : -upper;
  spent[EXAMINE] += seconds_since(&t);

  collect_move_reasons(color);
  fuseki(color);
  shapes(color);
  combinations(color);
  spent[COLLECT] += seconds_since(&t);

  complete_move_reasons(color);
  spent[REVIEW] += seconds_since(&t);

  value_moves(color, 0.0f, score);
  redistribute_points();
  rebuild_top_moves();
  spent[VALUE] += seconds_since(&t);

  int move = PASS_MOVE;
  float value = 0.0f;
  find_best_move(&move, &value, color, nullptr);
  spent[CHOOSE] += seconds_since(&t);
}

}  // namespace

int main(int argc, char **argv)
{
  int rounds = argc > 1 ? atoi(argv[1]) : 1;
  if (rounds < 1)
    rounds = 1;
  init_mokan(8.0f, 4711);

  printf("%-20s %5s", "position", "level");
  for (const char *name : phase_names)
    printf(" %9s", name);
  printf("   (ms per move)\n");
  double total[PHASES] = {0};
  for (const Setup &s : setups)
    for (int lev : {5, 10}) {
      play_random_moves(s.size, s.moves, s.seed);
      int color = s.moves % 2 ? WHITE : BLACK;
      double spent[PHASES] = {0};
      for (int r = 0; r < rounds; r++) {
        level = lev;
        timed_generation(color, spent);
        level = lev;
        Clock::time_point t = Clock::now();
        int i, j;
        genmove(&i, &j, color);
        spent[GENMOVE] += seconds_since(&t);
      }
      printf("%-20s %5d", s.name, lev);
      for (int k = 0; k < PHASES; k++) {
        printf(" %9.1f", 1000.0 * spent[k] / rounds);
        total[k] += spent[k] / rounds;
      }
      printf("\n");
    }
  printf("%-26s", "total");
  for (int k = 0; k < PHASES; k++)
    printf(" %9.1f", 1000.0 * total[k]);
  printf("\n");
  return 0;
}
