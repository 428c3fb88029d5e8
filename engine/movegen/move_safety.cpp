/* Move safety predicates the valuation uses. */

#include "engine/movegen/move_safety.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/connect/readconnect.h"

/* Is there a stone of color at point that is not dead and that cannot
 * be cut from pos? */
static int connected_nondead_stone(int pos, int point, int color)
{
  return board[point] == color && dragon[point].status != DEAD
         && !disconnect(pos, point, nullptr);
}

int adjacent_to_nondead_stone(int pos, int color)
{
  /* The dragon records describe the real position: read there.  Each
   * level keeps the komaster state that held when its move was tried, so
   * the replay below leaves the reading exactly as it found it. */
  int moves[MAXSTACK];
  int colors[MAXSTACK];
  int saved_komaster[MAXSTACK + 1];
  int saved_kom_pos[MAXSTACK + 1];
  int levels = stackp;

  saved_komaster[levels] = komaster;
  saved_kom_pos[levels] = kom_pos;
  for (int k = levels - 1; k >= 0; k--) {
    get_move_from_stack(k, &moves[k], &colors[k]);
    popgo();
    saved_komaster[k] = komaster;
    saved_kom_pos[k] = kom_pos;
  }

  int result = 0;
  if (trymove(pos, color, nullptr, NO_MOVE)) {
    for (int k = 0; k < 8 && !result; k++)
      if (ON_BOARD(pos + delta[k]))
        result = connected_nondead_stone(pos, pos + delta[k], color);
    for (int k = 0; k < 4 && !result; k++) {
      int between = pos + delta[k];
      if (ON_BOARD(between) && ON_BOARD1(between + delta[k]))
        result = connected_nondead_stone(pos, between + delta[k], color);
    }
    popgo();
  }

  for (int k = 0; k < levels; k++) {
    restore_komaster(saved_komaster[k], saved_kom_pos[k]);
    tryko(moves[k], colors[k], nullptr);
  }
  restore_komaster(saved_komaster[levels], saved_kom_pos[levels]);
  return result;
}
