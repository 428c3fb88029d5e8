// Transposition-table throughput: stores and lookups of random questions
// in the 8 MB table the game uses, over real board positions.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/mokan.h"
#include "utils/random.h"

int main(int argc, char **argv)
{
  // The number of stores and the number of lookups, four million by default.
  long n = argc > 1 ? atol(argv[1]) : 4000000;
  init_mokan(8.0f, 1);
  mokan_clear_board(19);
  // Forty random tries, alternating black and white and skipping illegal ones, build the position
  // the table keys depend on.
  for (int k = 0; k < 40; k++) {
    int i = int(mk_urand() % 19), j = int(mk_urand() % 19);
    if (mokan_is_legal(i, j, k % 2 ? WHITE : BLACK))
      mokan_play_move(i, j, k % 2 ? WHITE : BLACK);
  }
  auto t0 = std::chrono::steady_clock::now();
  for (long k = 0; k < n; k++) {
    // Targets fall between 21 and 399. The routine id cycles through every cache routine in turn.
    int target = 21 + int(mk_urand() % 379);
    tt_update(&ttable, routine_id(k % NUM_CACHE_ROUTINES), target, 0,
              int(mk_urand() % 32), nullptr, 5, 0, target);
  }
  auto t1 = std::chrono::steady_clock::now();
  long hits = 0;
  for (long k = 0; k < n; k++) {
    int target = 21 + int(mk_urand() % 379);
    int v1, v2, move;
    // hits counts the calls where tt_get returned non-zero.
    hits += tt_get(&ttable, routine_id(k % NUM_CACHE_ROUTINES), target, 0,
                   int(mk_urand() % 32), nullptr, &v1, &v2, &move) != 0;
  }
  auto t2 = std::chrono::steady_clock::now();
  double up = std::chrono::duration<double>(t1 - t0).count();
  double get = std::chrono::duration<double>(t2 - t1).count();
  printf("| operation | count | ns per call |\n|---|---|---|\n");
  // Nanoseconds per call is the pass time over n: 0.2 s for four million calls prints 50.0.
  printf("| tt_update | %ld | %.1f |\n", n, up * 1e9 / n);
  printf("| tt_get    | %ld | %.1f (%ld found) |\n", n, get * 1e9 / n, hits);
  return 0;
}
