/* Stand-ins for engine functions whose modules have not landed yet.  Each
 * one does the least its callers rely on and analyses nothing; it answers
 * as if its module found nothing.  Whoever lands the real function deletes
 * its stand-in from placeholders.cpp and the declaration here (the real
 * module's header then provides it). */
#ifndef MOKAN_ENGINE_PLACEHOLDERS_H
#define MOKAN_ENGINE_PLACEHOLDERS_H

#include <cstdio>

/* Tactical reading: the result with which the string can be captured;
 * stand-in answers 0 (cannot be captured). */
int attack(int str, int *move);
/* The result with which the string can be saved; stand-in answers 0. */
int find_defense(int str, int *move);

/* Move safety: whether a stone of color at pos would touch an own stone
 * that is not dead and cannot be cut from it; stand-in answers 0. */
int adjacent_to_nondead_stone(int pos, int color);

/* Move generation's search area; stand-in answers 1 (everywhere). */
int within_search_area(int pos);

/* Move generation: stand-in always passes (value -1). */
extern float potential_moves[361];
int genmove(int *i, int *j, int color);

/* Position analysis: stand-in examines nothing. */
void silent_examine_position(int how_much);

/* Score estimate: stand-in is a plain area count (no dead stones). */
float estimate_score(float *upper, float *lower);
void who_wins(int color, FILE *outfile);

/* One-time set-up of the persistent caches; stand-in does nothing. */
void persistent_cache_init(void);

#endif
