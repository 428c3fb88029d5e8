/* Ladder breakers.  A string of the mover's that the opponent captures
 * only in a ladder can be saved from afar: a stone on the ladder's path
 * (or beside it) makes the ladder fail.  The worm analysis looks for the
 * defence of a string among the points around it, so a breaker in a far
 * corner never gets a reason and the valuation never learns that the
 * corner move also saves the string.  Here the ladder is played out, and
 * the points on and beside its path that break it become defences of the
 * string (of a string that can be saved anyway) or threats to save it
 * (of a string that is lost today). */

#include "engine/movegen/value_moves.h"

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/move_reasons.h"
#include "engine/movegen/value_internal.h"
#include "engine/reading/reading.h"

namespace {

/* The longest ladder followed, in moves of both sides. */
const int MAX_LADDER_MOVES = 60;

/* Plays out the ladder against the own string str (one or two
 * liberties): the defender extends from atari, the attacker ataris again
 * where the ladder reader says.  The moves played go to path; all are
 * taken back.  Returns the number of moves. */
int ladder_path(int str, int path[MAX_LADDER_MOVES])
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int n = 0;
  int played = 0;
  while (n < MAX_LADDER_MOVES - 1 && board[str] != EMPTY) {
    int libs[2];
    int liberties = findlib(str, 2, libs);
    int m = NO_MOVE;
    int mover;
    if (liberties == 1) {
      m = libs[0];
      mover = color;
    }
    else if (liberties == 2) {
      if (simple_ladder(str, &m) == 0 || m == NO_MOVE)
        break;
      mover = other;
    }
    else
      break;
    if (!trymove(m, mover, "ladder_path", str))
      break;
    played++;
    path[n++] = m;
  }
  while (played-- > 0)
    popgo();
  return n;
}

/* The nearest breakers lie where the string's own defence points are:
 * a breaker counts from this many steps away (rows plus columns). */
const int FAR = 5;

/* Whether the point pos lies fewer than FAR steps from a stone of str. */
bool near_string(int pos, int str)
{
  int stones[MAX_BOARD * MAX_BOARD];
  int n = findstones(str, MAX_BOARD * MAX_BOARD, stones);
  for (int k = 0; k < n; k++) {
    int di = (pos - 21) / 20 - (stones[k] - 21) / 20;
    int dj = (pos - 21) % 20 - (stones[k] - 21) % 20;
    if ((di < 0 ? -di : di) + (dj < 0 ? -dj : dj) < FAR)
      return true;
  }
  return false;
}

}  // namespace

void find_ladder_breakers(int color)
{
  static char tried[BOARDMAX];
  for (int str = BOARDMIN; str < BOARDMAX; str++) {
    if (!ON_BOARD(str) || board[str] != color || worm[str].origin != str
        || worm[str].attack_code_list[0] != WIN || countlib(str) > 2)
      continue;
    int path[MAX_LADDER_MOVES];
    int n = ladder_path(str, path);
    if (n < 4)
      continue;
    bool savable = worm[str].defense_code_list[0] != 0;

    memset(tried, 0, sizeof tried);
    for (int k = 0; k < n; k++)
      for (int d = -1; d < 8; d++) {
        int pos = d < 0 ? path[k] : path[k] + delta[d];
        if (!ON_BOARD(pos) || board[pos] != EMPTY || tried[pos] || near_string(pos, str))
          continue;
        tried[pos] = 1;
        if (!trymove(pos, color, "find_ladder_breakers", str))
          continue;
        bool breaks;
        if (savable)
          breaks = attack(str, nullptr) == 0;
        else
          breaks = find_defense(str, nullptr) != 0;
        popgo();
        if (!breaks)
          continue;
        if (savable) {
          TRACE("Move at %1m breaks the ladder of %1m: it defends the string.\n", pos, str);
          add_defense_move(pos, str, WIN);
        }
        else {
          TRACE("Move at %1m breaks the ladder of %1m: it threatens to save the string.\n",
                pos, str);
          add_defense_threat_move(pos, str);
        }
      }
  }
}
