/* Steps of make_dragons that live in their own modules: the crude status,
 * owl reading and its threats, statuses and safeties, and the revision of
 * inessential stones. */
#ifndef ENGINE_ANALYSIS_DRAGON_STEPS_H
#define ENGINE_ANALYSIS_DRAGON_STEPS_H

/* First status estimate of the dragon at its origin, from its eyes,
 * lunch, escape route and moyo. */
int compute_crude_status(int origin);

/* Owl attack and defence of every dragon not plainly strong. */
void read_owl_statuses(void);

/* status at each dragon origin: the owl result, or an estimate from the
 * crude status for dragons owl reading passed over. */
void set_dragon_statuses(void);

/* Owl attack and defence threats (only when the settings ask for them). */
void read_owl_threats(void);

/* The safety of every dragon. */
void compute_dragon_safeties(void);

/* Capturable worms next to dead dragons only, and critical dragons made of
 * inessential worms, become inessential. */
void revise_inessential_stones(void);

#endif
