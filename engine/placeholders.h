/* Stand-ins for engine functions whose modules have not landed yet, grouped
 * by the module that replaces them.  Each one does the least its callers
 * rely on and analyses nothing; it answers as if its module found nothing.
 *
 * Whoever lands a real function deletes its stand-in from placeholders.cpp
 * and its declaration here (the real module's header then provides it).
 * The engine is linked as one unit of object files, so a stand-in left
 * beside its real function fails the link.  engine/README.md keeps the
 * same list as a table. */
#ifndef MOKAN_ENGINE_PLACEHOLDERS_H
#define MOKAN_ENGINE_PLACEHOLDERS_H

#include <cstdio>

#include "engine/analysis/analysis.h"

/* ---- Debug output of the analysis. */
/* Debug print of the marked points of a goal array. */
void goaldump(const char goal[400]);

/* ---- Owl: the search's frame has no goal, no eye space and no escape; no
 * owl attack is found and every dragon is confirmed safe. */
int owl_escape_value(int pos);
int owl_goal_dragon(int pos);
int owl_eyespace(int pos);
int owl_big_eyespace(int pos);
int owl_proper_eye(int pos);
int owl_topological_eye(int pos, int color);
int owl_strong_dragon(int pos);
int owl_maxeye(int pos);
int owl_mineye(int pos);
int owl_eye_size(int pos);
int owl_lunch(int str);
int vital_chain(int pos);
/* Whether a stone counts as lively for the eye spaces the owl reader
 * builds; the stand-in uses the worm records as the top level does. */
int owl_lively(int pos);
int owl_does_attack(int move, int target, int *kworm);
int owl_confirm_safety(int move, int target, int *defense_point,
                       int *kworm);
/* What the dragons read of owl reading: no dragon can be killed, every
 * one is substantial. */
int owl_attack(int target, int *attack_point, int *certain, int *kworm);
int owl_defend(int target, int *defense_point, int *certain, int *kworm);
int owl_does_defend(int move, int target, int *kworm);
int owl_threaten_attack(int target, int *attack1, int *attack2);
int owl_threaten_defense(int target, int *defend1, int *defend2);
int owl_substantial(int str);

/* ---- Semeai: no capturing race is won or even read. */
void semeai(void);
void owl_analyze_semeai_after_move(int move, int color, int apos, int bpos,
                                   int *resulta, int *resultb,
                                   int *semeai_move, int owl, int *certain,
                                   int recompute_dragons);

/* ---- Combinations: no combination appears. */
int atari_atari_blunder_size(int color, int move, char defense_moves[400],
                             const char safe_stones[400]);

/* ---- Move generation: the generator always passes (value -1), the
 * examination of a position examines nothing, no neighbouring live stone
 * is ever known and the search area is the whole board. */
extern float potential_moves[361];
int genmove(int *i, int *j, int color);
void silent_examine_position(int how_much);
int adjacent_to_nondead_stone(int pos, int color);
int within_search_area(int pos);

/* ---- Score: a plain area count (no dead stones). */
float estimate_score(float *upper, float *lower);
void who_wins(int color, FILE *outfile);

#endif
