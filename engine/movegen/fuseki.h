/* Opening moves: a move from the whole-board opening tables when the
 * position is in them, otherwise a stone in each empty corner and, on
 * small boards, the centre; proposed by raising minimum move values. */
#ifndef MOKAN_ENGINE_FUSEKI_H
#define MOKAN_ENGINE_FUSEKI_H

#include "patterns/patterns.h"

/* The opening generator for color. */
void fuseki(int color);
/* Proposes move with the minimum value `value`, moved first to color's
 * canonical half of every symmetry the position has; nothing when the
 * point is occupied. */
void announce_move(int move, int value, int color);
/* Matcher callback of the whole-board tables. */
void fuseki_callback(int move, fullboard_entry *entry, int transformation);
/* 1 when every point of the rectangle between rows i1, i2 and columns
 * j1, j2 (in either order) is empty. */
int openregion(int i1, int i2, int j1, int j2);

#endif
