// genmove_bench: the cost of one generated move.  For fixed positions of
// 9x9 and 19x19 (an opening, a middle game and an endgame each, made by a
// seeded play-out that never fills its own single-point eyes) it runs
// genmove for the side to move at levels 5 and 10 and prints, per
// position and level, the time, the reading nodes and the owl nodes of
// one generation, then the process's peak resident memory.
//
// The last line, "genmove nodes: N", sums reading and owl nodes over every
// generation: deterministic for one engine, it changes exactly when the
// engine's search does.
//
// A position name (or a part of it, such as "19x19 middle") and a level
// keep only those generations, for profiling one of them.
//
//   genmove_bench [rounds [position [level]]]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/board/board.h"
#include "engine/mokan.h"
#include "engine/movegen/genmove.h"
#include "engine/owl/owl.h"
#include "engine/reading/reading.h"
#include "bench/movegen/bench_positions.h"
#include "tests/support/engine_board.h"

int main(int argc, char **argv)
{
  int rounds = argc > 1 ? atoi(argv[1]) : 1;
  if (rounds < 1)
    rounds = 1;
  const char *only_position = argc > 2 ? argv[2] : nullptr;
  int only_level = argc > 3 ? atoi(argv[3]) : -1;
  init_mokan(8.0f, 4711);

  uint64_t signature = 0;
  printf("%-20s %5s %10s %14s %10s %6s\n", "position", "level", "ms/move",
         "reading nodes", "owl nodes", "move");
  for (const Setup &s : setups)
    for (int lev : {5, 10}) {
      if ((only_position && !strstr(s.name, only_position))
          || (only_level >= 0 && lev != only_level))
        continue;
      play_random_moves(s.size, s.moves, s.seed);
      int color = s.moves % 2 ? WHITE : BLACK;
      double seconds = 0.0;
      uint64_t reading = 0;
      int owl = 0;
      int i = -1, j = -1;
      for (int r = 0; r < rounds; r++) {
        level = lev;
        uint64_t reading_before = get_reading_node_counter();
        int owl_before = get_owl_node_counter();
        auto start = std::chrono::steady_clock::now();
        genmove(&i, &j, color);
        seconds += std::chrono::duration<double>(
                       std::chrono::steady_clock::now() - start).count();
        reading = get_reading_node_counter() - reading_before;
        owl = get_owl_node_counter() - owl_before;
      }
      signature += reading + (uint64_t) owl;
      char where[8] = "pass";
      if (i >= 0)
        snprintf(where, sizeof where, "%c%d", 'A' + j + (j >= 8), s.size - i);
      printf("%-20s %5d %10.1f %14llu %10d %6s\n", s.name, lev,
             1000.0 * seconds / rounds, (unsigned long long) reading, owl,
             where);
    }

  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  printf("peak resident memory: %ld kB\n", usage.ru_maxrss);
  printf("genmove nodes: %llu\n", (unsigned long long) signature);
  return 0;
}
