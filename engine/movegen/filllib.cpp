/* Liberty filling at the end of the game. */

#include "engine/movegen/filllib.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/analysis/combination.h"
#include "engine/owl/owl.h"
#include "engine/reading/reading.h"

/* Most liberties read of a string, most neighbour strings. */
#define MAX_FILL_LIBS 241

// The macro prints only when this bit of debug is set. The do-while wrapper lets it stand as a
// single statement after an if.
#define FILLLIB_TRACE(...)        \
  do {                            \
    if (debug & 0x4000)           \
      gprintf(__VA_ARGS__);       \
  } while (0)

/* A stone whose group takes part in the game: its worm is no inessential
 * stone and its dragon no inessential group. */
static int essential_stone(int pos)
{
  return !worm[pos].inessential && DRAGON2(pos).safety != INESSENTIAL;
}

/* Colour bits (WHITE 1, BLACK 2) of every empty point the colours'
 * living stones reach, and where stones that may be captured leave room
 * for the other colour. */
static void mark_reach(int bits[BOARDMAX])
{
  // The whole array is cleared, including off-board points, because fill_liberty reads bits for
  // every point in its range.
  for (int pos = 0; pos < BOARDMAX; pos++)
    bits[pos] = 0;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos) || !IS_STONE(board[pos]) || !essential_stone(pos))
      continue;
    int own = board[pos];
    // A stone whose dragon is not alive may be captured, so its empty orthogonal neighbours are
    // marked for the other colour.
    if (dragon[pos].status != ALIVE)
      for (int k = 0; k < 4; k++)
        if (board[pos + delta[k]] == EMPTY)
          bits[pos + delta[k]] |= OTHER_COLOR(own);
    if (dragon[pos].status != DEAD) {
      // A stone whose dragon is not dead reaches its eight surrounding points. It also reaches a
      // point two steps away in a straight line, across an empty point, if that point is on the
      // board and empty.
      for (int k = 0; k < 8; k++)
        if (board[pos + delta[k]] == EMPTY)
          bits[pos + delta[k]] |= own;
      for (int k = 0; k < 4; k++) {
        int between = pos + delta[k];
        int beyond = between + delta[k];
        if (board[between] == EMPTY && ON_BOARD1(beyond)
            && board[beyond] == EMPTY)
          bits[beyond] |= own;
      }
    }
  }
}

/* Is the empty point n on the side of color: a living stone of color
 * touches it (the first one found decides) and the other colour cannot
 * play there safely? */
static int empty_point_on_side(int n, int color)
{
  // The first own neighbour whose dragon is not dead decides the result. The point counts for
  // color only if the opponent's safe_move there is not WIN.
  for (int k = 0; k < 4; k++) {
    int s = n + delta[k];
    if (board[s] == color && dragon[s].status != DEAD)
      return safe_move(n, OTHER_COLOR(color)) != WIN;
  }
  return 0;
}

/* A dame point touches the sides of both colours. */
static int is_dame_point(int pos)
{
  int sides = 0;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (IS_STONE(board[n])) {
      // Stones that do not take part in the game add no side.
      if (!essential_stone(n))
        continue;
      int status = dragon[n].status;
      // Alive or unknown stones count for their own colour, and any other status counts for the
      // opponent. For example, a black alive neighbour together with a white dead neighbour gives
      // only BLACK, so the point is not dame.
      if (status == ALIVE || status == UNKNOWN)
        sides |= board[n];
      else
        sides |= OTHER_COLOR(board[n]);
    }
    else if (board[n] == EMPTY) {
      if (empty_point_on_side(n, BLACK))
        sides |= BLACK;
      if (empty_point_on_side(n, WHITE))
        sides |= WHITE;
    }
  }
  return sides == (WHITE | BLACK);
}

/* The fill at pos is illegal: capture one of the opponent's strings
 * next to it instead, or threaten to. */
static int find_back_capture(int pos, int color, int *move)
{
  int other = OTHER_COLOR(color);
  FILLLIB_TRACE("Filllib: Illegal, looking for back-capture.\n");
  // The first pass looks for an outright capture (WIN). The second accepts any attack code whose
  // attack point is legal, such as a ko capture.
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (board[n] == other && worm[n].attack_code_list[0] == WIN) {
      *move = worm[n].attack_point_list[0];
      return 1;
    }
  }
  FILLLIB_TRACE("Filllib: Nothing found, looking for ko back-capture.\n");
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (board[n] == other && worm[n].attack_code_list[0] != 0
        && is_legal(worm[n].attack_point_list[0], color)) {
      *move = worm[n].attack_point_list[0];
      return 1;
    }
  }
  FILLLIB_TRACE("Filllib: Nothing found, looking for threat to back-capture.\n");
  // The third pass takes the first attackable neighbour with at least two liberties and plays one
  // of its first two liberties if it is legal. If neither is legal, 0 is returned without trying
  // other neighbours.
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    int libs[2];
    if (board[n] == other && worm[n].attack_code_list[0] != 0
        && findlib(n, 2, libs) > 1) {
      for (int l = 0; l < 2; l++)
        if (is_legal(libs[l], color)) {
          *move = libs[l];
          return 1;
        }
      return 0;
    }
  }
  return 0;
}

int fill_liberty(int *fill_move, int color)
{
  int bits[BOARDMAX];
  mark_reach(bits);

  // Candidates are empty points reached by both colours that also pass the dame test. The first
  // one, in board order, that yields a move decides.
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos) || board[pos] != EMPTY
        || bits[pos] != (WHITE | BLACK) || !is_dame_point(pos))
      continue;

    FILLLIB_TRACE("Filllib: Considering move at %1m.\n", pos);
    if (safe_move(pos, color) == WIN) {
      int d = NO_MOVE;
      FILLLIB_TRACE("Filllib: Tactically safe.\n");
      if (filllib_confirm_safety(pos, color, &d)) {
        FILLLIB_TRACE("Filllib: Safety confirmed.\n");
        *fill_move = pos;
        return 1;
      }
      // A fill that is tactically safe but not confirmed may still be replaced by the defence
      // point that confirm_safety returned.
      if (d != NO_MOVE) {
        FILLLIB_TRACE("Filllib: Safety not confirmed, but %1m defends.\n", d);
        *fill_move = d;
        return 1;
      }
      FILLLIB_TRACE("Filllib: Safety not confirmed, discarded.\n");
      if (verbose)
        gprintf("Warning: Blunder detected in fill_liberty().\n");
      continue;
    }

    // A failed trymove means the fill is illegal, so the search turns to capturing back.
    if (!trymove(pos, color, "fill_liberty", NO_MOVE)) {
      if (find_back_capture(pos, color, fill_move)) {
        FILLLIB_TRACE("Filllib: Found at %1m.\n", *fill_move);
        return 1;
      }
      continue;
    }
    popgo();

    FILLLIB_TRACE("Filllib: Legal but not safe, looking for backfilling move.\n");
    // A backfilling move is used only if it is legal for color and its own safety is confirmed.
    // Otherwise the next candidate is tried.
    if (find_backfilling_move(pos, color, fill_move)) {
      int d = NO_MOVE;
      FILLLIB_TRACE("Filllib: Backfilling move at %1m.\n", *fill_move);
      if (!is_legal(*fill_move, color)) {
        FILLLIB_TRACE("Filllib: Was illegal, discarded.\n");
        *fill_move = NO_MOVE;
        continue;
      }
      if (filllib_confirm_safety(*fill_move, color, &d))
        return 1;
      FILLLIB_TRACE("Filllib: Safety not confirmed, discarded.\n");
      continue;
    }
    // An unsafe fill that captures something is taken only when its safety is confirmed.
    if (does_capture_something(pos, color)) {
      int d = NO_MOVE;
      FILLLIB_TRACE("Filllib: Not tactically safe, but captures stones.\n");
      if (filllib_confirm_safety(pos, color, &d)) {
        *fill_move = pos;
        return 1;
      }
    }
  }

  FILLLIB_TRACE("Filllib: No move found.\n");
  return 0;
}

/* Does attack capture str at one of its liberties?  Remembers every
 * capturing point it finds in *fallback. */
static int capture_at_liberty(int str, int *move, int *fallback)
{
  int m = NO_MOVE;
  if (attack(str, &m) != WIN || m == NO_MOVE)
    return 0;
  *fallback = m;
  if (!liberty_of_string(m, str))
    return 0;
  *move = m;
  return 1;
}

/* Plays L for color and the opponent's attack point apos, then checks
 * whether the fill has become safe, or looks one step further. */
static int backfill_with(int lib, int apos, int fill_point, int color,
                         int *backfill_move)
{
  int other = OTHER_COLOR(color);
  *backfill_move = lib;
  if (!trymove(lib, color, "find_backfilling_move", fill_point))
    return 0;
  // The opponent answers at apos if that is legal. If the fill is still unsafe, the search goes
  // one level deeper and may replace the result.
  int answered = trymove(apos, other, "find_backfilling_move", fill_point);
  if (safe_move(fill_point, color) != WIN) {
    int deeper = NO_MOVE;
    if (find_backfilling_move(fill_point, color, &deeper))
      *backfill_move = deeper;
  }
  // Moves are undone in reverse order: the answer, if it was played, then lib.
  if (answered)
    popgo();
  popgo();
  return 1;
}

int find_backfilling_move(int fill_point, int color, int *backfill_move)
{
  int libs[MAX_FILL_LIBS];
  int adjs[MAXCHAIN];
  int apos = NO_MOVE;
  int fallback = NO_MOVE;

  if (!trymove(fill_point, color, "find_backfilling_move", NO_MOVE))
    return 0;
  /* A fill the opponent cannot capture after all (safe_move and a fresh
   * attack may disagree) needs no backfilling. */
  int acode = attack(fill_point, &apos);
  if (acode == 0 || apos == NO_MOVE) {
    popgo();
    return 0;
  }
  // The liberties and neighbours of the filled string are read with the fill on the board. The
  // loops below then run on the position after popgo.
  int liberties = findlib(fill_point, MAX_FILL_LIBS, libs);
  int neighbors = chainlinks(fill_point, adjs);
  popgo();

  // The order of preference is: capture a neighbour in atari at a liberty; play a safe liberty;
  // capture neighbours with 2, 3, then 4 liberties; capture any neighbour; use superstring
  // liberties and superstring neighbours; and finally the fallback capture point.
  for (int k = 0; k < neighbors; k++)
    if (countlib(adjs[k]) == 1 && capture_at_liberty(adjs[k], backfill_move,
                                                     &fallback))
      return 1;

  for (int k = 0; k < liberties; k++)
    if (safe_move(libs[k], color) == WIN)
      return backfill_with(libs[k], apos, fill_point, color, backfill_move);

  for (int n = 2; n <= 4; n++)
    for (int k = 0; k < neighbors; k++)
      if (countlib(adjs[k]) == n
          && capture_at_liberty(adjs[k], backfill_move, &fallback))
        return 1;
  for (int k = 0; k < neighbors; k++)
    if (capture_at_liberty(adjs[k], backfill_move, &fallback))
      return 1;

  int num_libs = 0;
  if (trymove(fill_point, color, "find_backfilling_move", NO_MOVE)) {
    find_proper_superstring_liberties(fill_point, &num_libs, libs, 0);
    popgo();
  }
  for (int k = 0; k < num_libs; k++)
    if (safe_move(libs[k], color) == WIN)
      return backfill_with(libs[k], apos, fill_point, color, backfill_move);

  int num_adj = 0;
  if (trymove(fill_point, color, "find_backfilling_move", NO_MOVE)) {
    superstring_chainlinks(fill_point, &num_adj, adjs, 4);
    popgo();
  }
  // Captures found among superstring neighbours that are not at a liberty go to unused, so they do
  // not replace the fallback.
  int unused = NO_MOVE;
  for (int k = 0; k < num_adj; k++)
    if (capture_at_liberty(adjs[k], backfill_move, &unused))
      return 1;

  if (fallback != NO_MOVE) {
    *backfill_move = fallback;
    return 1;
  }
  return 0;
}

int filllib_confirm_safety(int fill_point, int color, int *defense_point)
{
  // The caller must be at stack level 0 and must pass a defence_point, which starts as NO_MOVE.
  ASSERT1(stackp == 0, fill_point);
  ASSERT_NOT_NULL(defense_point, fill_point);
  int other = OTHER_COLOR(color);
  int stone = NO_MOVE;
  *defense_point = NO_MOVE;

  for (int k = 0; k < 4 && stone == NO_MOVE; k++)
    if (board[fill_point + delta[k]] == color)
      stone = fill_point + delta[k];

  // With no own stone beside the point, an opponent neighbour for which play_attack_defend_n
  // returns 0 after the fill lends its first neighbouring string as the reference stone. If it has
  // no such string, the fill is rejected.
  if (stone == NO_MOVE)
    for (int k = 0; k < 4; k++) {
      int n = fill_point + delta[k];
      if (board[n] == other && !play_attack_defend_n(color, 0, 1, fill_point, n)) {
        int adj[MAXCHAIN];
        if (chainlinks(n, adj) == 0)
          return 0;
        stone = adj[0];
        break;
      }
    }

  // Diagonal neighbours come next, then own stones two steps away in a straight line whose middle
  // point is on the board.
  for (int k = 4; k < 8 && stone == NO_MOVE; k++)
    if (board[fill_point + delta[k]] == color)
      stone = fill_point + delta[k];

  for (int k = 0; k < 4 && stone == NO_MOVE; k++) {
    int far = fill_point + 2 * delta[k];
    if (ON_BOARD1(fill_point + delta[k]) && ON_BOARD1(far) && board[far] == color)
      stone = far;
  }
  if (stone == NO_MOVE)
    return 0;

  int save_verbose = verbose;
  // verbose is lowered by one level during the owl check and restored right after it.
  if (verbose > 0)
    verbose--;
  int defends = owl_does_defend(fill_point, stone, nullptr);
  verbose = save_verbose;
  if (!defends)
    return 0;

  // The fill must pass both the owl check on the reference stone and confirm_safety, which may
  // report a defence point.
  return confirm_safety(fill_point, color, defense_point, nullptr);
}
