/* Stand-ins for engine services that are not built yet, in the order and
 * groups of placeholders.h.  Every function says what it leaves out. */

#include "engine/placeholders.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"

/* ---- Move generation. */

float potential_moves[361];

/* Stand-in for the move generator: always passes.  Returns a negative
 * value, as the real one does for a pass. */
int genmove(int *i, int *j, int color)
{
  (void) color;
  if (i)
    *i = -1;
  if (j)
    *j = -1;
  return -1;
}

/* Stand-in for the position analysis: examines nothing. */
void silent_examine_position(int how_much)
{
  (void) how_much;
}

/* Stand-in for move safety: no neighbouring live stone is ever known. */
int adjacent_to_nondead_stone(int pos, int color)
{
  (void) pos;
  (void) color;
  return 0;
}

/* Stand-in for the search area: every point is inside. */
int within_search_area(int pos)
{
  (void) pos;
  return 1;
}

/* ---- What the valuation reads of modules still to land. */

/* Move generation: the considered values are kept per point. */
void move_considered(int pos, float value)
{
  int index = 19 * (pos / 20 - 1) + pos % 20 - 1;
  if (index >= 0 && index < 361 && value > potential_moves[index])
    potential_moves[index] = value;
}
