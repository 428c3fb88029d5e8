/* Loose captures.  A string that can be taken at once (its last liberty)
 * or put in an atari it cannot extend out of is captured there: a move
 * that captures the same string only through reading (a net, a ladder, an
 * atari from the other side) leaves the opponent an extension as a forcing
 * move and the capture at the mercy of a later ladder breaker.  The
 * territorial valuation cannot see that: it counts the loose capture's stone
 * farther out, and the empty point of the opponent's extension, as gains.
 * So the value of a loose capture is handed over to the close one, when
 * the close capture does everything the loose one does. */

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

/* Whether the string str touches the worm aa. */
bool touches(int str, int aa)
{
  int links[MAXCHAIN];
  int n = chainlinks(aa, links);
  for (int k = 0; k < n; k++)
    if (same_string(links[k], str))
      return true;
  return false;
}

/* Whether the dragon dr has a string that touches the worm aa. */
bool dragon_touches(int dr, int aa)
{
  int links[MAXCHAIN];
  int n = chainlinks(aa, links);
  for (int k = 0; k < n; k++)
    if (is_same_dragon(links[k], dr))
      return true;
  return false;
}

bool has_reason(int pos, int kind, int what)
{
  for (int k = 0; k < MAX_REASONS && move[pos].reason[k] >= 0; k++) {
    const move_reason_record &r = move_reasons[move[pos].reason[k]];
    if (r.type == kind && r.what == what)
      return true;
  }
  return false;
}

/* Whether the close capture at close does everything the loose capture
 * at pos does: each reason of pos is about capturing the worm aa, follows
 * from that capture (joining or strengthening what touches aa), or is a
 * reason close has too.  A loose capture that also does something else
 * keeps its own value. */
bool close_covers(int pos, int close, int aa)
{
  for (int k = 0; k < MAX_REASONS && move[pos].reason[k] >= 0; k++) {
    const move_reason_record &r = move_reasons[move[pos].reason[k]];
    if (has_reason(close, r.type, r.what))
      continue;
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
    case REASON_STRATEGICAL_ATTACK:
      if (!is_same_dragon(r.what, aa))
        return false;
      break;
    case REASON_CONNECTION:
      if (!touches(conn_worm1[r.what], aa) || !touches(conn_worm2[r.what], aa))
        return false;
      break;
    case REASON_STRATEGICAL_DEFENSE:
      if (!dragon_touches(r.what, aa))
        return false;
      break;
    default:
      return false;
    }
  }
  return true;
}

/* The hand-overs of the last call: a review later in the same move
 * generation sees more reasons and decides again. */
int handed_from[BOARDMAX];
int handed_to[BOARDMAX];
int handed = 0;

void take_back_hand_overs(void)
{
  for (int k = 0; k < handed; k++)
    if (replacement_map[handed_from[k]] == handed_to[k])
      replacement_map[handed_from[k]] = NO_MOVE;
  handed = 0;
}

}  // namespace

void replace_loose_captures(int color)
{
  int other = OTHER_COLOR(color);
  take_back_hand_overs();
  for (int aa = BOARDMIN; aa < BOARDMAX; aa++) {
    /* Only a string that can be captured and saved: a dead string's
     * capture changes nothing now, closely or not. */
    if (!ON_BOARD(aa) || board[aa] != other || worm[aa].origin != aa
        || worm[aa].attack_code_list[0] == 0 || worm[aa].defense_code_list[0] == 0)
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
          || replacement_map[pos] != NO_MOVE || attack_move_reason_known(pos, aa) == 0
          || !close_covers(pos, close, aa) || closeness(pos, color, aa) >= best)
        continue;
      TRACE("Move at %1m captures %1m loosely, %1m captures it closely.\n", pos, aa,
            close);
      add_replacement_move(pos, close);
      if (replacement_map[pos] != NO_MOVE && handed < BOARDMAX) {
        handed_from[handed] = pos;
        handed_to[handed] = replacement_map[pos];
        handed++;
      }
    }
  }
}
