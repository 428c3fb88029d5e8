/* Ladders: capturing a 2-liberty string by a chain of ataris.  The
 * attacker only puts the string in atari; the defender only extends or
 * captures a neighbour in atari. */

#include "engine/reading/reading_internal.h"

// Returns WIN when str, a two-liberty string, can be captured by ladder ataris, and stores that
// move. Otherwise it returns the best partial code found, KO_B for a ko capture, or 0.
int simple_ladder(int str, int *move)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int best = 0;
  int best_move = 0;
  candidate_list moves;
  moves.count = 0;
  moves.tried = 0;

  count_reading_node();
  READ_ASSERT(IS_STONE(board[str]), str);
  READ_ASSERT(countlib(str) == 2, str);

  // Far beyond the reading depth with the opponent as komaster, the ladder is given up.
  if (stackp > depth + 20 && get_komaster() == other) {
    if (move)
      *move = 0;
    return 0;
  }

  int libs[2];
  findlib(str, 2, libs);
  // The attacker ataris at one liberty only when str extending at the other would have at most 3
  // liberties (counted up to 4).
  if (approxlib(libs[0], color, 4, NULL) <= 3)
    add_candidate(&moves, libs[1], 0, "simple_ladder");
  if (approxlib(libs[1], color, 4, NULL) <= 3)
    add_candidate(&moves, libs[0], 0, "simple_ladder");
  order_moves(str, &moves, other, "simple_ladder", 0);

  for (int k = 0; k < moves.count; k++) {
    int apos = moves.point[k];
    int ko_move = 0;
    if (!komaster_trymove(apos, other, moves.label[k], str, &ko_move,
                          best == 0))
      continue;
    // A capture by the trial move counts as no defence.
    int dcode = board[str] == EMPTY ? 0 : simple_ladder_defend(str, NULL);
    if (!ko_move) {
      if (dcode == 0) {
        popgo();
        if (move)
          *move = apos;
        return WIN;
      }
      // A partial defence code d leaves the attacker WIN - d.
      if (dcode < WIN && WIN - dcode > best) {
        best = WIN - dcode;
        best_move = apos;
      }
    }
    else if (dcode != WIN && KO_B > best) {
      best = KO_B;
      best_move = apos;
    }
    popgo();
  }

  if (best && move)
    *move = best_move;
  return best;
}

// Defends str in atari by extending at its liberty or capturing a neighbour, answering each try
// with simple_ladder. Returns WIN when some move escapes; otherwise it returns the best partial
// code or KO_B.
int simple_ladder_defend(int str, int *move)
{
  int color = board[str];
  int best = 0;
  int best_move = 0;
  candidate_list moves;
  moves.count = 0;
  moves.tried = 0;

  count_reading_node();
  READ_ASSERT(IS_STONE(board[str]), str);
  READ_ASSERT(countlib(str) == 1, str);

  int lib;
  findlib(str, 1, &lib);
  add_candidate(&moves, lib, 0, "liberty");
  break_chain_moves(str, &moves);
  order_moves(str, &moves, color, "simple_ladder_defend", 0);

  for (int k = 0; k < moves.count; k++) {
    int dpos = moves.point[k];
    int ko_move = 0;
    if (!komaster_trymove(dpos, color, moves.label[k], str, &ko_move,
                          best == 0))
      continue;
    // Three or more liberties escape the ladder, fewer than two still lose, and exactly two go
    // back to simple_ladder.
    int libs = countlib(str);
    int acode;
    if (libs > 2)
      acode = 0;
    else if (libs < 2)
      acode = WIN;
    else
      acode = simple_ladder(str, NULL);
    popgo();
    if (!ko_move) {
      if (acode == 0) {
        if (move)
          *move = dpos;
        return WIN;
      }
      if (WIN - acode > best) {
        best = WIN - acode;
        best_move = dpos;
      }
    }
    else if (acode < WIN && KO_B > best) {
      best = KO_B;
      best_move = dpos;
    }
  }

  if (best && move)
    *move = best_move;
  return best;
}
