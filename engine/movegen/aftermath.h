/* Aftermath moves: settling moves when the valuation finds nothing worth
 * playing (closing edges, capturing dead stones, approaching the settled
 * area, splitting eye spaces, filling liberties of dead groups), and a
 * play-out of the game to its end with a final scoring. */
#ifndef MOKAN_ENGINE_AFTERMATH_H
#define MOKAN_ENGINE_AFTERMATH_H

#include "engine/board/board.h"

struct SGFTree;

/* Writes a legal move for color to *move and returns 1, or returns -1.
 * under_control (int[POS_ARRAY_SIZE], may be null) receives 1 on every point the
 * settled area reaches.  With capture_dead set, dead opponent stones are
 * to be removed from the board too. */
int aftermath_genmove(int *move, int color, int under_control[POS_ARRAY_SIZE],
                      int capture_dead);

/* Plays the game out from the current position, color first, and keeps
 * the final status of every point; the position is restored afterwards.
 * The moves go to tree when given.  A play-out of the same board is not
 * repeated. */
void play_aftermath(int color, SGFTree *tree);
/* The play-out's score (White minus Black, komi included). */
float aftermath_compute_score(int color, float komi_value, SGFTree *tree);
/* The play-out's final status of pos: ALIVE, DEAD, ALIVE_IN_SEKI,
 * WHITE_TERRITORY, BLACK_TERRITORY or DAME. */
int aftermath_final_status(int color, int pos);

#endif
