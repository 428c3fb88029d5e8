/* Loose captures.  A string that can be taken at once (its last liberty)
 * or put in an atari it cannot extend out of is captured there: a move
 * that captures the same string only through reading (a net, a ladder, an
 * atari from the other side) leaves the opponent an extension as a forcing
 * move and the capture at the mercy of a later ladder breaker.  The
 * territorial valuation cannot see that: it counts the loose capture's stone
 * farther out, and the empty point of the opponent's extension, as gains.
 * So the value of each loose capture is handed over to the close one. */

#include "engine/movegen/value_moves.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/move_reasons.h"
#include "engine/movegen/value_internal.h"

namespace {

/* How closely a move at pos for color captures the opponent worm aa: 2
 * when it takes the worm off the board, 1 when it leaves the worm one
 * liberty that gives it at most one liberty if the opponent extends
 * there (or the extension is illegal), 0 otherwise (a loose capture). */
int closeness(int pos, int color, int aa)
{
  int other = OTHER_COLOR(color);
  int result = 0;
  if (!trymove(pos, color, "closeness", aa))
    return 0;
  if (board[aa] == EMPTY)
    result = 2;
  else {
    int lib;
    if (findlib(aa, 1, &lib) == 1) {
      if (!trymove(lib, other, "closeness-extend", aa))
        result = 1;
      else {
        if (board[aa] != EMPTY && countlib(aa) <= 1)
          result = 1;
        popgo();
      }
    }
  }
  popgo();
  return result;
}

/* Whether every reason of pos is about capturing the worm aa or follows
 * from it (the connections, cuts and strategic effects of the capture, the
 * pattern expansions); a move that also does something else keeps its
 * own value. */
bool only_captures(int pos, int aa)
{
  for (int k = 0; k < MAX_REASONS && move[pos].reason[k] >= 0; k++) {
    const move_reason_record &r = move_reasons[move[pos].reason[k]];
    switch (r.type) {
    case REASON_ATTACK:
    case REASON_ATTACK_GOOD_KO:
    case REASON_ATTACK_BAD_KO:
      if (!same_string(r.what, aa))
        return false;
      break;
    case REASON_OWL_ATTACK:
    case REASON_OWL_ATTACK_GOOD_KO:
    case REASON_OWL_ATTACK_BAD_KO:
      if (!is_same_dragon(r.what, aa))
        return false;
      break;
    case REASON_CONNECTION:
    case REASON_CUT:
    case REASON_EXPAND_TERRITORY:
    case REASON_EXPAND_MOYO:
    case REASON_STRATEGICAL_ATTACK:
    case REASON_STRATEGICAL_DEFENSE:
      break;
    default:
      return false;
    }
  }
  return true;
}

}  // namespace

void replace_loose_captures(int color)
{
  int other = OTHER_COLOR(color);
  for (int aa = BOARDMIN; aa < BOARDMAX; aa++) {
    if (!ON_BOARD(aa) || board[aa] != other || worm[aa].origin != aa
        || worm[aa].attack_code_list[0] == 0)
      continue;

    /* The closest unconditional capture, the first in point order among
     * equals. */
    int close = NO_MOVE;
    int best = 0;
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      if (!ON_BOARD(pos) || board[pos] != EMPTY
          || attack_move_reason_known(pos, aa) != WIN || is_antisuji_move(pos))
        continue;
      int c = closeness(pos, color, aa);
      if (c > best) {
        best = c;
        close = pos;
      }
    }
    if (close == NO_MOVE)
      continue;

    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      if (pos == close || !ON_BOARD(pos) || board[pos] != EMPTY
          || attack_move_reason_known(pos, aa) == 0 || !only_captures(pos, aa)
          || closeness(pos, color, aa) >= best)
        continue;
      TRACE("Move at %1m captures %1m loosely, %1m captures it closely.\n", pos, aa,
            close);
      add_replacement_move(pos, close);
    }
  }
}
