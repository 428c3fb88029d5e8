/* Helpers for whoever generates pattern tables (the pattern compiler, the
 * test generators): derive the grid prefilter and put the elements in the
 * order the consumers expect. */
#ifndef PATTERNS_PATTERN_TOOLS_H
#define PATTERNS_PATTERN_TOOLS_H

#include <stdint.h>

#include "patterns/patterns.h"

/* The 4x4 prefilter pairs of all eight symmetries from the points the
 * pattern constrains (offsets relative to the anchor).  Points outside the
 * block of rows and columns -1..2 (after the symmetry) are ignored; off-board
 * points are never demanded.  Needs transformation2 only (no start-up). */
void pattern_grid_from_points(const pattern_element* points, int count,
                              uint32_t grid_mask[8], uint32_t grid_value[8]);

/* Stable sort of an element list into the stored order: ',' then '!',
 * then X, O, x, o, and '.' last ('a' goes with the empty points). */
void pattern_sort_elements(pattern_element* elements, int count);

/* Rank of an element code in the stored order. */
int pattern_element_rank(int att);

#endif
