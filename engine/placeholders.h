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

/* Eyes (replaced by the eye analysis): no point is an eye space, half
 * eye or false eye. */
int is_proper_eye_space(int pos);
int is_marginal_eye_space(int pos);
int is_eye_space(int pos);
int is_halfeye(struct half_eye_record heye[], int pos);
int max_eye_value(int pos);
int obvious_false_eye(int pos, int color);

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

/* Eye queries (replaced by the eye analysis). */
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

/* Eye spaces and eye values that the dragon analysis reads (replaced by
 * the eye analysis): no eye spaces, no half or false eyes, no vital
 * points, every eye value 0000. */
struct vital_point_record {
  int attack_point_list[3];
  int defense_point_list[3];
};
extern struct vital_point_record black_vital_points[400];
extern struct vital_point_record white_vital_points[400];
void make_domains(struct eye_space_record b_eye[400],
                  struct eye_space_record w_eye[400], int owl_call);
void find_half_and_false_eyes(int color, struct eye_space_record eye[400],
                              struct half_eye_record heye[400],
                              int find_mask[400]);
void compute_eyes(int pos, struct eye_value_record *value, int *attack_point,
                  int *defense_point, struct eye_space_record eye[400],
                  struct half_eye_record heye[400], int add_moves);
void propagate_eye(int origin, struct eye_space_record eye[400]);
int find_eye_dragons(int origin, struct eye_space_record eye[400],
                     int eye_color, int dragons[], int max_dragons);
int max_eyes(struct eye_value_record *e);
int eye_move_urgency(struct eye_value_record *e);
void add_eyevalues(struct eye_value_record *e1, struct eye_value_record *e2,
                   struct eye_value_record *sum);
char *eyevalue_to_string(struct eye_value_record *e);

/* Owl reading and capturing races (replaced by the owl and semeai
 * modules): no dragon can be killed, every one is substantial, no race is
 * read. */
int owl_attack(int target, int *attack_point, int *certain, int *kworm);
int owl_defend(int target, int *defense_point, int *certain, int *kworm);
int owl_does_defend(int move, int target, int *kworm);
int owl_threaten_attack(int target, int *attack1, int *attack2);
int owl_threaten_defense(int target, int *defend1, int *defend2);
int owl_substantial(int str);
void semeai(void);

/* Debug print of the marked points of a goal array. */
void goaldump(const char goal[400]);

#endif
