// game_bench: the cost of moves in a game, where each position follows the
// last by one move and the persistent caches carry results across moves.
// From the opening and middle-game positions of genmove_bench on 9x9 and
// 19x19 the engine plays itself for a number of moves at levels 5 and 10;
// per game it prints the mean milliseconds, reading, connection and owl
// nodes of a generated move.  Then it walks the same games' positions again and runs
// only the worm analysis on each (emptied transposition table, purged
// persistent caches, as a move does), printing its mean milliseconds and
// reading nodes per position.  Last the peak resident memory.
//
// The line "game moves: ..." hashes every chosen move: it must not change
// when a change only makes the engine faster.  "game nodes: N" sums the
// reading, connection and owl nodes of every generation and of the worm walks.
//
//   game_bench [moves [position [level]]]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/connect/readconnect.h"
#include "engine/mokan.h"
#include "engine/movegen/genmove.h"
#include "engine/owl/owl.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "bench/movegen/bench_positions.h"
#include "tests/support/engine_board.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char **argv)
{
  int moves = argc > 1 ? atoi(argv[1]) : 20;
  if (moves < 1)
    moves = 1;
  const char *only_position = argc > 2 ? argv[2] : nullptr;
  int only_level = argc > 3 ? atoi(argv[3]) : -1;
  init_mokan(8.0f, 4711);

  uint64_t move_hash = 1469598103934665603ull;
  uint64_t signature = 0;
  printf("%-20s %5s %6s %10s %14s %10s %10s %10s %14s\n", "game from",
         "level", "moves", "ms/move", "reading/move", "conn/move", "owl/move",
         "worms ms", "worms reading");
  for (const Setup &s : setups) {
    if (strstr(s.name, "endgame"))
      continue;
    for (int lev : {5, 10}) {
      if ((only_position && !strstr(s.name, only_position))
          || (only_level >= 0 && lev != only_level))
        continue;
      play_random_moves(s.size, s.moves, s.seed);
      clear_persistent_caches();
      int color = s.moves % 2 ? WHITE : BLACK;
      std::vector<int> played;
      double seconds = 0.0;
      uint64_t reading = 0;
      uint64_t connection = 0;
      uint64_t owl = 0;
      for (int k = 0; k < moves; k++) {
        level = lev;
        uint64_t reading_before = get_reading_node_counter();
        uint64_t connection_before = get_connection_node_counter();
        int owl_before = get_owl_node_counter();
        int i = -1, j = -1;
        auto start = Clock::now();
        genmove(&i, &j, color);
        seconds += since(start);
        reading += get_reading_node_counter() - reading_before;
        connection += get_connection_node_counter() - connection_before;
        owl += (uint64_t) (get_owl_node_counter() - owl_before);
        int pos = i >= 0 ? POINT_AT(i, j) : PASS_MOVE;
        move_hash = (move_hash ^ (uint64_t) (pos + 1)) * 1099511628211ull;
        played.push_back(pos);
        play_move(pos, color);
        color = OTHER_COLOR(color);
      }

      /* The worm analysis alone over the positions the game went
       * through, in order. */
      play_random_moves(s.size, s.moves, s.seed);
      clear_persistent_caches();
      color = s.moves % 2 ? WHITE : BLACK;
      double worm_seconds = 0.0;
      uint64_t worm_reading = 0;
      for (int pos : played) {
        level = lev;
        uint64_t reading_before = get_reading_node_counter();
        auto start = Clock::now();
        reset_engine();
        examine_position(STAGE_WORMS);
        worm_seconds += since(start);
        worm_reading += get_reading_node_counter() - reading_before;
        play_move(pos, color);
        color = OTHER_COLOR(color);
      }

      signature += reading + connection + owl + worm_reading;
      int n = (int) played.size();
      printf("%-20s %5d %6d %10.1f %14llu %10llu %10llu %10.1f %14llu\n",
             s.name, lev, n, 1000.0 * seconds / n,
             (unsigned long long) (reading / n),
             (unsigned long long) (connection / n),
             (unsigned long long) (owl / n), 1000.0 * worm_seconds / n,
             (unsigned long long) (worm_reading / n));
    }
  }

  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  printf("peak resident memory: %ld kB\n", usage.ru_maxrss);
  printf("game moves: %016llx\n", (unsigned long long) move_hash);
  printf("game nodes: %llu\n", (unsigned long long) signature);
  return 0;
}
