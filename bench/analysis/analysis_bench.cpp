// analysis_bench: builds the worms and the dragons (with owl reading) of
// seeded middle-game positions on 9x9 and 19x19 boards, made by a playout
// that never fills its own single-point eyes, and prints per board size
// and stage the tactical reading nodes and the time.  The caches are
// emptied before every position, as before every move generation.
//
//   analysis_bench [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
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
  {9, 30, 31}, {9, 40, 32}, {9, 50, 33},
  {19, 120, 34}, {19, 150, 35}, {19, 180, 36},
};

struct Totals {
  int positions = 0;
  uint64_t worm_nodes = 0;
  uint64_t dragon_nodes = 0;
  double worm_seconds = 0;
  double dragon_seconds = 0;
};

double seconds_since(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

void run(int size, Totals *t)
{
  for (const Setup &s : setups) {
    if (s.size != size)
      continue;
    play_random_moves(s.size, s.moves, s.seed);
    reading_cache_clear();
    clear_persistent_caches();

    uint64_t before = get_reading_node_counter();
    auto start = std::chrono::steady_clock::now();
    make_worms();
    t->worm_seconds += seconds_since(start);
    t->worm_nodes += get_reading_node_counter() - before;

    before = get_reading_node_counter();
    start = std::chrono::steady_clock::now();
    compute_worm_influence();
    make_dragons(0);
    t->dragon_seconds += seconds_since(start);
    t->dragon_nodes += get_reading_node_counter() - before;
    t->positions++;
  }
}

}  // namespace

int main(int argc, char **argv)
{
  int rounds = argc > 1 ? atoi(argv[1]) : 1;
  if (rounds < 1)
    rounds = 1;
  init_mokan(8.0f, 1);
  level = 10;
  set_depth_values(level, 0);
  printf("%-6s %-10s %10s %12s %10s\n", "board", "stage", "positions",
         "nodes", "ms/pos");
  for (int size : {9, 19}) {
    Totals sum;
    for (int r = 0; r < rounds; r++)
      run(size, &sum);
    int n = sum.positions;
    printf("%-6d %-10s %10d %12llu %10.1f\n", size, "worms", n / rounds,
           (unsigned long long) (sum.worm_nodes / rounds),
           sum.worm_seconds * 1000.0 / n);
    printf("%-6d %-10s %10d %12llu %10.1f\n", size, "dragons", n / rounds,
           (unsigned long long) (sum.dragon_nodes / rounds),
           sum.dragon_seconds * 1000.0 / n);
  }
  return 0;
}
