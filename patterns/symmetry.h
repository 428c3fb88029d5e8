/* The eight symmetries of the square and the spiral scan order.
 *
 * transformation[o][t] is the board-index step (20 cells a row) of the
 * pattern offset o under symmetry t; spiral[k][t] is the k-th point of the
 * scan order around an anchor under symmetry t, as a step on the DFA board
 * (63 cells a row).  Both are filled once at start-up and never change.
 */
#ifndef PATTERNS_SYMMETRY_H
#define PATTERNS_SYMMETRY_H

#include <stddef.h>

#include <vector>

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

/* Whether no walk through a DFA table from its start state (state 1)
 * reads past the spiral: next(s, v) is the state that value v leads to
 * from state s, or 0 where the walk stops.  Every transition leads
 * forward in the table, so the states in table order meet each state
 * after all the states that lead to it: each passes its longest distance
 * from the start on to the states it leads to.  The walk reads the
 * spiral's point of its step count at every state it reaches. */
template <class Next>
bool dfa_walks_within_spiral(Next next)
{
  std::vector<int> steps(2, -1);  /* -1: not reached */
  steps[1] = 0;
  for (size_t s = 1; s < steps.size(); s++) {
    if (steps[s] < 0)
      continue;
    for (int v = 0; v < 4; v++) {
      const size_t to = next(s, v);
      if (to == 0)
        continue;
      if (steps[s] + 1 >= SPIRAL_POINTS)
        return false;
      if (to >= steps.size())
        steps.resize(to + 1 > 2 * steps.size() ? to + 1 : 2 * steps.size(), -1);
      if (steps[to] < steps[s] + 1)
        steps[to] = steps[s] + 1;
    }
  }
  return true;
}

#endif
