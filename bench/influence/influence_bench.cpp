// influence_bench: how long one full influence computation takes (sources,
// the barrier and influence patterns with their constraints, spreading,
// territory values and regions) on seeded middle-game positions of 9x9 and
// 19x19.  Each position is computed for both colours to move; "cold" clears
// the reading caches before every computation, so the constraints read
// afresh, "warm" repeats it with the caches filled, as a second
// computation in one move generation finds them.
//
//   influence_bench [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/board/settings.h"
#include "engine/mokan.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "tests/support/engine_board.h"

namespace {

struct Setup {
  int size;
  int moves;
  unsigned seed;
};

const Setup setups[] = {
    {9, 30, 21}, {9, 40, 22}, {9, 50, 23},
    {19, 100, 31}, {19, 140, 32}, {19, 180, 33},
};

double seconds_since(std::chrono::steady_clock::time_point t0)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0)
      .count();
}

}  // namespace

int main(int argc, char **argv)
{
  int rounds = argc > 1 ? atoi(argv[1]) : 20;
  if (rounds < 1)
    rounds = 1;
  init_mokan(8.0f, 4711);
  level = 5;
  set_depth_values(level, 0);

  for (int size : {9, 19}) {
    double cold = 0.0;
    double warm = 0.0;
    int cold_count = 0;
    int warm_count = 0;
    for (const Setup &s : setups) {
      if (s.size != size)
        continue;
      play_random_moves(s.size, s.moves, s.seed);
      make_worms();
      char safe[2][POS_ARRAY_SIZE];
      get_lively_stones(BLACK, safe[0]);
      get_lively_stones(WHITE, safe[1]);
      for (int r = 0; r < rounds; r++)
        for (int c = 0; c < 2; c++) {
          int color = c ? WHITE : BLACK;
          influence_record *q =
              c ? &initial_white_influence : &initial_black_influence;
          reading_cache_clear();
          clear_persistent_caches();
          auto t0 = std::chrono::steady_clock::now();
          compute_influence(color, safe[c], nullptr, q, NO_MOVE, nullptr);
          cold += seconds_since(t0);
          cold_count++;
          t0 = std::chrono::steady_clock::now();
          compute_influence(color, safe[c], nullptr, q, NO_MOVE, nullptr);
          warm += seconds_since(t0);
          warm_count++;
        }
    }
    printf("%2dx%-2d  one computation: cold %8.1f us   warm %8.1f us   "
           "(%d computations each)\n",
           size, size, 1e6 * cold / cold_count, 1e6 * warm / warm_count,
           cold_count);
  }
  return 0;
}
