/* The eight symmetries of the square and the spiral scan order.
 *
 * transformation[o][t] is the board-index step (20 cells a row) of the
 * pattern offset o under symmetry t; spiral[k][t] is the k-th point of the
 * scan order around an anchor under symmetry t, as a step on the DFA board
 * (63 cells a row).  Both are filled once at start-up and never change.
 */
#ifndef PATTERNS_SYMMETRY_H
#define PATTERNS_SYMMETRY_H

#include "patterns/patterns.h"

#define NUM_SYMMETRIES 8

/* Reach of the spiral: row and column steps -20..20. */
#define SPIRAL_REACH 20
#define SPIRAL_SIDE (2 * SPIRAL_REACH + 1)          /* 41 */
#define SPIRAL_POINTS (SPIRAL_SIDE * SPIRAL_SIDE)   /* 1681 */

/* The DFA board: a 63 x 63 array whose margin of 21 is wider than the
 * spiral's reach. */
#define DFA_BOARD_MARGIN 21
#define DFA_BOARD_SIDE 63
#define DFA_BOARD_CELLS (DFA_BOARD_SIDE * DFA_BOARD_SIDE)
#define DFA_BOARD_ORIGIN (DFA_BOARD_MARGIN * DFA_BOARD_SIDE + DFA_BOARD_MARGIN) /* 1344 */

/* The symmetry matrices: (di, dj) becomes
 * (T[0][0]*di + T[0][1]*dj, T[1][0]*di + T[1][1]*dj). */
extern const int transformation2[NUM_SYMMETRIES][2][2];

extern int transformation[PATTERN_OFFSETS][NUM_SYMMETRIES];
extern int spiral[SPIRAL_POINTS][NUM_SYMMETRIES];

void transformation_init(void);
void build_spiral_order(void);
/* (i, j) under symmetry t; inline, as the plain scan asks it twice for
 * every candidate placement. */
inline void transform2(int i, int j, int* ti, int* tj, int t)
{
  *ti = transformation2[t][0][0] * i + transformation2[t][0][1] * j;
  *tj = transformation2[t][1][0] * i + transformation2[t][1][1] * j;
}

#endif
