/* Steps of the worm build that fill the tactical point lists after the
 * first reading (make_worms runs them in its order). */
#ifndef ENGINE_ANALYSIS_WORM_TACTICS_H
#define ENGINE_ANALYSIS_WORM_TACTICS_H

/* Tries each worm's first attack and defence point for both colours with
 * one more level of reading depth, and records the moves found to attack
 * or defend other worms as well. */
void improve_worm_tactical_points(void);

/* Of two adjacent capturable worms, one without a defence is saved by
 * capturing the other: that attack point becomes its defence point. */
void find_adjacent_capturable_defenses(void);

/* Attack threats on worms that cannot be captured and defence threats of
 * worms that cannot be saved. */
void find_worm_threats(void);

/* The most liberties a worm's liberty buffer takes. */
#define MAX_WORM_LIBERTIES 241

#endif
