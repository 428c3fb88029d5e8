// Time of one move generation's use of the move-reason store on 19x19:
// the reset, about a thousand registrations (a third of them repeats),
// the discard rules and the tactical queries at every point.
#include <chrono>
#include <cstdio>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/hash.h"
#include "engine/movegen/move_reasons.h"
#include "utils/random.h"

// Positions of the stones that set_up places, in placement order; one_generation picks its target
// stones from them. The pattern places 30 stones (six rows of five), well within the 64 slots.
static int stones[64];
static int stone_count;

static void set_up(void)
{
  set_random_seed(1);
  hash_init();
  board_size = 19;
  clear_board();
  // A loose middle-game pattern of single stones.
  for (int i = 1; i < 19; i += 3)
    for (int j = 1 + (i % 2); j < 19; j += 4) {
      int pos = POINT_AT(i, j);
      add_stone(pos, (i + j) % 3 ? BLACK : WHITE);
      stones[stone_count++] = pos;
    }
  // Every point is made its own worm and dragon origin, and each stone a one-stone group with size
  // 1, so the move-reason calls have worm and dragon data to read without running the analysis.
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++) {
    worm[pos].origin = pos;
    dragon[pos].origin = pos;
    dragon[pos].id = -1;
    dragon[pos].status = CRITICAL;
    if (ON_BOARD(pos) && IS_STONE(board[pos])) {
      worm[pos].color = board[pos];
      worm[pos].size = 1;
      worm[pos].effective_size = 1.0f;
      dragon[pos].color = board[pos];
      dragon[pos].size = 1;
      dragon[pos].effective_size = 1.0f;
    }
  }
}

static void one_generation(void)
{
  clear_move_reasons();
  int n = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos) || board[pos] != EMPTY)
      continue;
    // n rises by one per empty point, so s walks through the stones in turn, while t jumps seven
    // stones at a time. For the first empty point n becomes 1, giving s = stones[0] and t =
    // stones[7].
    int s = stones[n++ % stone_count];
    int t = stones[(n * 7) % stone_count];
    add_attack_move(pos, s, WIN);
    // The same attack reason is registered twice on purpose, so the store has to handle repeated
    // registrations.
    add_attack_move(pos, s, WIN);
    add_owl_defense_move(pos, t, KO_A);
    // A connection reason is added only when s and t are two different stones of the same colour.
    if (board[s] == board[t] && s != t)
      add_connection_move(pos, s, t);
    move[pos].move_is_safe = 1;
  }
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos) || board[pos] != EMPTY)
      continue;
    // Discarding runs only after every registration is done; then each empty point is asked about
    // four stones (k = 0, 8, 16, 24).
    discard_redundant_move_reasons(pos);
    for (int k = 0; k < stone_count; k += 8)
      (void) attack_move_reason_known(pos, stones[k]);
  }
}

int main(void)
{
  set_up();
  const int rounds = 2000;
  auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; r++)
    one_generation();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // next_reason is read after the last round, so it reports the reasons of one generation: each
  // round starts with clear_move_reasons.
  printf("move-reason store: %d generations, %d reasons each, %.1f us per generation\n",
         rounds, next_reason, 1e6 * seconds / rounds);
  return 0;
}
