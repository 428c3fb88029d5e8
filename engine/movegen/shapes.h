/* Move reasons from the pattern databases: shape (pat_db), corner
 * sequences (joseki_db), opening shapes (fusekipat_db) and endgame shapes
 * (endpat_db), matched for the colour to move. */
#ifndef MOKAN_ENGINE_SHAPES_H
#define MOKAN_ENGINE_SHAPES_H

#include "patterns/patterns.h"

/* The shape, corner and opening databases (the last two not while
 * scoring). */
void shapes(int color);
/* The endgame database. */
void endgame_shapes(int color);

/* Matcher callbacks. */
void shapes_callback(int anchor, int color, pattern_record *pattern,
                     int transformation, void *data);
void joseki_callback(int move, int color, corner_entry *entry,
                     int transformation, int *stones, int stone_count);
/* The joseki classes and the attributes of a match at move. */
void handle_joseki_patterns(pattern_attr *attributes, unsigned int class_bits,
                            int move, int my_dragons[], int my_ndragons,
                            int your_dragons[], int your_ndragons);

#endif
