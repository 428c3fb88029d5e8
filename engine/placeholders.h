/* Stand-ins for engine functions whose modules have not landed yet.  Each
 * one does the least its callers rely on and analyses nothing; it answers
 * as if its module found nothing.  Whoever lands the real function deletes
 * its stand-in from placeholders.cpp and the declaration here (the real
 * module's header then provides it). */
#ifndef MOKAN_ENGINE_PLACEHOLDERS_H
#define MOKAN_ENGINE_PLACEHOLDERS_H

#include "engine/analysis/analysis.h"
#include <cstdio>

/* Move safety: whether a stone of color at pos would touch an own stone
 * that is not dead and cannot be cut from it; stand-in answers 0. */
int adjacent_to_nondead_stone(int pos, int color);

/* Move generation's search area; stand-in answers 1 (everywhere). */
int within_search_area(int pos);

/* ---- Stand-ins for the services the pattern databases' generated
 * functions call (patterns/db).  Each does the least its module promises
 * and is defined weak, so the real module's definition wins at link time
 * as soon as it lands. */
#include "engine/reading/reading.h"

/* Dragons and eyes (replaced by the position analysis): no dragon is weak
 * or joined, no point is an eye space, half eye or false eye. */
int dragon_weak(int pos);
int is_same_dragon(int d1, int d2);
void join_dragons(int d1, int d2);
int is_proper_eye_space(int pos);
int is_marginal_eye_space(int pos);
int is_eye_space(int pos);
int is_halfeye(struct half_eye_record heye[], int pos);
int max_eye_value(int pos);
int obvious_false_eye(int pos, int color);
extern char false_eye_territory[];
int lively_dragon_exists(int color);

/* The owl search's frame (replaced by the owl module): no goal, no eye
 * space, no escape. */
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

/* Move generation: stand-in always passes (value -1). */
extern float potential_moves[361];
int genmove(int *i, int *j, int color);

/* Position analysis: stand-in examines nothing. */
void silent_examine_position(int how_much);

/* Score estimate: stand-in is a plain area count (no dead stones). */
float estimate_score(float *upper, float *lower);
void who_wins(int color, FILE *outfile);

/* Services the tactical reader calls. */
struct eye_value_record;

/* Bits of the colours that can cut at each point (replaced by the cut
 * and connection pattern consumers, which fill it). */
extern int cutting_points[400];

/* Dragon and eye queries (replaced by the dragon and eye analysis). */
int is_same_dragon(int d1, int d2);
int are_neighbor_dragons(int d1, int d2);
void mark_dragon(int pos, char marks[400], char value);
int min_eyes(struct eye_value_record *genus);
int is_proper_eye_space(int pos);

/* Owl, semeai and combination reading (replaced by the owl, semeai and
 * atari-atari modules): they find nothing. */
int owl_does_attack(int move, int target, int *kworm);
int owl_confirm_safety(int move, int target, int *defense_point,
                       int *kworm);
void owl_analyze_semeai_after_move(int move, int color, int apos, int bpos,
                                   int *resulta, int *resultb,
                                   int *semeai_move, int owl, int *certain,
                                   int recompute_dragons);
int atari_atari_blunder_size(int color, int move, char defense_moves[400],
                             const char safe_stones[400]);

/* Debug print of the marked points of a goal array. */
void goaldump(const char goal[400]);

#endif
