/* Move safety predicates the valuation uses. */
#ifndef MOKAN_ENGINE_MOVE_SAFETY_H
#define MOKAN_ENGINE_MOVE_SAFETY_H

/* 1 when a stone of color at pos would stand next to (or one empty point
 * away from) a stone of color whose dragon is not dead and which the
 * opponent cannot cut from it.  Callable inside reading: the moves on the
 * stack are taken back and played again, komaster state included. */
int adjacent_to_nondead_stone(int pos, int color);

#endif
