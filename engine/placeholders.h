/* Stand-ins for engine services that are not built yet.
 *
 * Each function here does the least its callers rely on, and no more:
 * none of them analyses the position.  When the real service lands, its
 * module defines the function and the stand-in is deleted from this file
 * and from placeholders.cpp.
 */
#ifndef MOKAN_ENGINE_PLACEHOLDERS_H
#define MOKAN_ENGINE_PLACEHOLDERS_H

#include <cstdio>

/* Move generation and scoring. */
extern float potential_moves[361];
int genmove(int *i, int *j, int color);
void silent_examine_position(int how_much);
float estimate_score(float *upper, float *lower);
void who_wins(int color, FILE *outfile);

/* Handicap placement and the game clock. */
int place_fixed_handicap(int handicap);
void clock_init(int main_time, int byoyomi_time, int byoyomi_stones);
void clock_push_button(int color);

/* Tactical reading. */
int attack(int str, int *move);
int find_defense(int str, int *move);

/* One-time set-up of the persistent caches and the pattern matchers. */
void persistent_cache_init(void);
void transformation_init(void);
void dfa_match_init(void);

#endif
