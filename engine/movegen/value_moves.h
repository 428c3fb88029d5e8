/* From move reasons to one chosen move.
 *
 * The review completes the reasons the collectors registered (extra
 * tactical points, owl upgrades, vital eye points, move safety, secondary
 * reasons), the valuation gives every point a territorial and a strategic
 * value and combines them with follow-up, shape, bounds and a small random
 * part, and the choice takes the best legal point, with ko-threat
 * re-evaluation and the blunder check.
 *
 * Everything runs on the real position (stackp 0); every trial move is
 * taken back before the next step.  Values are floats in points.
 */
#ifndef MOKAN_ENGINE_VALUE_MOVES_H
#define MOKAN_ENGINE_VALUE_MOVES_H

#include "engine/board/board.h"

/* ---- Review ------------------------------------------------------- */

/* Reviews, values and chooses for color: the steps below, then the
 * valuation and find_best_move, whose result it returns.  score is the
 * score estimate from color's view; allowed_points (int[POS_ARRAY_SIZE], non-zero
 * allowed) may be null. */
int review_move_reasons(int *chosen_move, float *chosen_value, int color,
                        float threat_only_value, float score,
                        int *allowed_points);

/* The review's steps before the valuation: extra attack and defence
 * points, large-scale and further owl moves (above level 5), move safety,
 * induced secondary reasons, the listing.  Sets current_color. */
void complete_move_reasons(int color);

/* Adds the owl attacks or defences that one reason (kind, what) at pos
 * implies for color; REASON_VITAL_EYE asks either way by the target's
 * colour. */
void do_find_more_owl_attack_and_defense_moves(int color, int pos, int kind,
                                               int what);

/* Sets move_is_safe of every point for color. */
void examine_move_safety(int color);

/* 0..8: how much a stone of color at pos connects neighbouring strings or
 * touches short-of-liberty ones. */
int move_connects_strings(int pos, int color);

/* ---- Territorial and strategic values ----------------------------- */

/* territorial_value of pos for color (score from color's view); also adds
 * to secondary_score, raises follow-up values and stores
 * territorial_followup.  A non-zero delta_cache_disabled skips the
 * territory cache lookup. */
void estimate_territorial_value(int pos, int color, float score,
                                int delta_cache_disabled);

/* strategic_value of pos for color. */
void estimate_strategic_value(int pos, int color, float score);

/* The value, for first_dragon, of joining it with second_dragon by a move
 * at tt (or of keeping the two apart); margin is capped at 20. */
float connection_value(int first_dragon, int second_dragon, int tt,
                       float margin);

/* ---- Values and choice -------------------------------------------- */

/* The ten points with the highest positive redistributed value, highest
 * first; unused entries 0 and 0.0. */
#define BEST_MOVES 10
extern int best_moves[BEST_MOVES];
extern float best_move_values[BEST_MOVES];

/* Computes value of every point for color. */
void value_moves(int color, float threat_only_value, float score);

/* Copies value to redistributed_value, moves values along the replacement
 * map, and rebuilds the top list from the result (listing it with verbose
 * or debug bit 0x400000). */
void redistribute_points(void);
void rebuild_top_moves(void);

/* 1 with the best legal point and its value, 0 with the out-values
 * untouched when no legal point has a positive value.  An illegal ko
 * capture makes the ko threats count; a blunder is subtracted once per
 * point. */
int find_best_move(int *chosen_move, float *chosen_value, int color,
                   int *allowed_points);

/* Inserts (pos, value) into the top list and stores value as the point's
 * redistributed value. */
void record_top_move(int pos, float value);
void remove_top_move(int pos);

/* Sets the seven valuation weights from the game status (0 start, 1 over)
 * and the mean score estimate from color's view. */
void choose_strategy(int color, float mover_score, float game_status);

/* Sort order of reason indices: highest kind first, then highest what. */
int compare_move_reasons(const void *a, const void *b);

/* Analysis helpers: the probability of each point holding the highest
 * value when the random parts vary; every positive value on standard
 * output; the influence records after the move at pos. */
void compute_move_probabilities(float probabilities[POS_ARRAY_SIZE]);
void print_all_move_values(void);
void prepare_move_influence_debugging(int pos, int color);

#endif
