/* Liberty filling: a move on a neutral point between living groups of
 * both colours, or the back-capture, threat or backfilling move that
 * prepares it, for the end of the game. */
#ifndef MOKAN_ENGINE_FILLLIB_H
#define MOKAN_ENGINE_FILLLIB_H

/* 1 and a move in *fill_move when a filling move (or its replacement)
 * is found, else 0.  Only at stackp 0. */
int fill_liberty(int *fill_move, int color);
/* 1 and a move in *backfill_move that prepares playing fill_point. */
int find_backfilling_move(int fill_point, int color, int *backfill_move);
/* 1 when filling at fill_point is safe for the mover's group next to it
 * and no blunder; *defense_point may receive a move that defends
 * against the blunder (0 otherwise). */
int filllib_confirm_safety(int fill_point, int color, int *defense_point);

#endif
