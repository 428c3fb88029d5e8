/* Whole-board and corner matchers: the opening tables (fuseki9, fuseki13,
 * fuseki19) and the corner sequence tree (joseki_db). */
#ifndef PATTERNS_CORNER_MATCH_H
#define PATTERNS_CORNER_MATCH_H

#include "patterns/patterns.h"

typedef void (*fullboard_callback)(int move, fullboard_entry* entry, int transformation);
typedef void (*corner_callback)(int move, int color, corner_entry* entry, int transformation,
                                int* stones, int stone_count);

/* Reports every entry whose stones are exactly the board's, under each of
 * the eight symmetries about the centre.  color: the side to move; the
 * board size must be odd. */
void fullboard_matchpat(fullboard_callback callback, int color, fullboard_entry* table);

/* Walks the tree from each corner in both reflections and reports every
 * entry whose sequence stands on the board with nothing else in its
 * rectangle. */
void corner_matchpat(corner_callback callback, int color, corner_tree* tree);

/* The recursive step of the corner walk. */
void do_corner_matchpat(int count, corner_node* nodes, int first_color, corner_callback callback,
                        int color, int transformation, int corner, int matched);

/* Board corner of symmetry t: row corner_x[t], column corner_y[t], each
 * times board_size - 1. */
extern const int corner_x[8];
extern const int corner_y[8];

#endif
