// reading_bench: reads attack and find_defense for every string of a
// fixed set of mid-game positions (made by a seeded playout that never
// fills its own single-point eyes) and prints nodes and time per level,
// with the caches (transposition table and persistent cache kept for the
// whole position) and without them (no table, persistent cache emptied
// before every question).
//
//   reading_bench [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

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
  {13, 70, 11}, {13, 90, 12}, {19, 120, 13},
  {19, 150, 14}, {19, 180, 15}, {9, 40, 16},
};

struct Totals {
  int questions = 0;
  uint64_t nodes = 0;
  double seconds = 0;
};

Totals run(int lev, bool caches)
{
  Totals t;
  level = lev;
  set_depth_values(lev, 0);
  int saved_flags = hashflags;
  if (!caches)
    hashflags = 0;
  for (const Setup &s : setups) {
    play_random_moves(s.size, s.moves, s.seed);
    reading_cache_clear();
    clear_persistent_caches();
    auto start = std::chrono::steady_clock::now();
    for (int p = 21; p < 400; p++) {
      if (!IS_STONE(board[p]) || find_origin(p) != p)
        continue;
      for (int q = 0; q < 2; q++) {
        if (!caches)
          clear_persistent_caches();
        uint64_t before = get_reading_node_counter();
        if (q == 0)
          attack(p, NULL);
        else
          find_defense(p, NULL);
        t.nodes += get_reading_node_counter() - before;
        t.questions++;
      }
    }
    t.seconds += std::chrono::duration<double>(
                     std::chrono::steady_clock::now() - start)
                     .count();
  }
  hashflags = saved_flags;
  return t;
}

}  // namespace

int main(int argc, char **argv)
{
  int rounds = argc > 1 ? atoi(argv[1]) : 1;
  if (rounds < 1)
    rounds = 1;
  init_mokan(8.0f, 1);
  printf("%-6s %-8s %10s %12s %10s %12s\n", "level", "caches", "questions",
         "nodes", "ms", "nodes/s");
  for (int lev : {5, 10})
    for (bool caches : {false, true}) {
      Totals sum;
      for (int r = 0; r < rounds; r++) {
        Totals t = run(lev, caches);
        sum.questions = t.questions;
        sum.nodes = t.nodes;
        sum.seconds += t.seconds;
      }
      double secs = sum.seconds / rounds;
      printf("%-6d %-8s %10d %12llu %10.1f %12.0f\n", lev,
             caches ? "on" : "off", sum.questions,
             (unsigned long long) sum.nodes, secs * 1000.0,
             secs > 0 ? double(sum.nodes) / secs : 0.0);
    }
  return 0;
}
