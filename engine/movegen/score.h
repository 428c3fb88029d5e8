/* A quick estimate of the final score, without reading.
 *
 * Living stones grow a region map by dilation, erosion shrinks it back,
 * neutral pockets enclosed by one colour are closed, then points, dead
 * stones and prisoners are counted.  Scores are White's points minus
 * Black's, komi included.  Dead stones come from the dragon statuses of
 * the last analysis; critical dragons make two passes: White's best case
 * (the upper bound) and Black's (the lower bound).
 */
#ifndef MOKAN_ENGINE_SCORE_H
#define MOKAN_ENGINE_SCORE_H

#include "engine/board/board.h"

/* Whose best case a pass plays: critical dragons of this side count as
 * alive, those of the other side as possibly dead. */
#define SCORE_WHITE_BEST 1
#define SCORE_BLACK_BEST 2

/* The mean of the two bounds; either pointer may be null.  The dragon
 * records must be current. */
float estimate_score(float *upper, float *lower);

/* Builds the region map (+128 living white stone, -128 living black one,
 * then grown and shrunk); returns 1 when some stone belongs to a critical
 * dragon that is not inessential. */
int dilate_erode(int dilations, int erosions, int region[POS_ARRAY_SIZE], int critical_side);

/* Gives a neutral pocket that touches only one colour's region to that
 * colour (+1 or -1). */
void close_bubbles(int region[POS_ARRAY_SIZE]);

/* Region map diagram on standard error. */
void print_regions(int region[POS_ARRAY_SIZE]);

/* The region diagrams selected by bits 1, 2 and 4 of printmoyo. */
void print_moyo(void);

/* 1 when the stone at pos counts as dead in the pass that plays
 * critical_side's best case. */
int stone_counts_as_dead(int pos, int critical_side);

#endif
