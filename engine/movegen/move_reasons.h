/* The move-reason store: why a move at some point would be good.
 *
 * During one move generation the analysis, the reading code, the pattern
 * actions and the move generators register reasons (kind, what) at empty
 * points.  Each point also has a move_value_record in which the valuation
 * accumulates the point's value and the bounds patterns impose on it.
 * clear_move_reasons() empties everything at the start of a generation.
 *
 * Every registrar takes the move point first; a worm or dragon argument may
 * be any of its stones, what is stored is the worm's or dragon's origin.
 * All tables are global and sized for 19x19.
 */
#ifndef MOKAN_ENGINE_MOVE_REASONS_H
#define MOKAN_ENGINE_MOVE_REASONS_H

#include "engine/board/board.h"

#include <cstdio>

/* Reason kinds.  The numbers order the reasons in the valuation and index
 * the listing and the discard rules, so they are fixed. */
#define REASON_ATTACK                  2
#define REASON_ATTACK_THREAT           3
#define REASON_ATTACK_GOOD_KO          4
#define REASON_ATTACK_BAD_KO           6
#define REASON_DEFENSE                 8
#define REASON_DEFENSE_THREAT          9
#define REASON_DEFENSE_GOOD_KO        10
#define REASON_DEFENSE_BAD_KO         12
#define REASON_CONNECTION             14
#define REASON_CUT                    16
#define REASON_SEMEAI                 18
#define REASON_SEMEAI_THREAT          19
#define REASON_EXPAND_TERRITORY       20
#define REASON_EXPAND_MOYO            22
#define REASON_INVASION               24
#define REASON_OWL_ATTACK             26
#define REASON_OWL_ATTACK_THREAT      27
#define REASON_OWL_ATTACK_GOOD_KO     28
#define REASON_OWL_ATTACK_BAD_KO      30
#define REASON_OWL_DEFENSE            32
#define REASON_OWL_DEFENSE_THREAT     33
#define REASON_OWL_DEFENSE_GOOD_KO    34
#define REASON_OWL_DEFENSE_BAD_KO     36
#define REASON_OWL_PREVENT_THREAT     38
#define REASON_OWL_UNCERTAIN_ATTACK   40
#define REASON_OWL_UNCERTAIN_DEFENSE  42
#define REASON_STRATEGICAL_ATTACK     44
#define REASON_STRATEGICAL_DEFENSE    46
#define REASON_MY_ATARI_ATARI         50
#define REASON_YOUR_ATARI_ATARI       52
#define REASON_VITAL_EYE              54 /* request code only, never stored */
#define REASON_OWL_ATTACK_GAIN        60
#define REASON_OWL_DEFENSE_LOSS       62
#define REASON_ANTISUJI               70
#define REASON_EITHER                100
#define REASON_ALL                   102

/* Discard bits of a reason's status. */
#define REDUNDANT_FOR_TERRITORY 1
#define REDUNDANT_FOR_STRATEGY  2
#define REDUNDANT_FOR_BOTH      3

/* Reason codes inside a target pair. */
#define PAIR_REASON_ATTACK  1
#define PAIR_REASON_DEFENSE 2

/* Capacities. */
#define MAX_REASONS 120                  /* per point */
#define MAX_MOVE_REASONS 1000            /* in all */
#define MAX_EITHER 100
#define MAX_ALL 100
#define MAX_CONNECTIONS (4*2*19*19/3)    /* 962 */
#define MAX_LUNCHES (2*19*19/3)          /* 240 */
#define MAX_ATTACK_THREATS 6             /* good attack threats per point */

/* "No maximum" in the value bounds. */
#define NO_MAXIMUM_VALUE 3610.0f

struct move_reason_record {
  int type;
  int what;
  int status;
};

struct move_value_record {
  float value;
  float redistributed_value;
  float ko_bonus;
  float territorial_value;
  float strategic_value;
  float shape_max_positive;
  float shape_max_negative;
  int shape_positive_count;
  int shape_negative_count;
  float followup_score;
  float territorial_followup;
  float reverse_followup_score;
  float secondary_score;
  float min_accepted_value;
  float max_accepted_value;
  float min_territory_value;
  float max_territory_value;
  float random_scale_factor;
  int reason[MAX_REASONS];   /* indices into move_reasons, -1 after the last */
  int move_is_safe;
  int threat_worthwhile;
  float random_draw;
};

struct target_pair_record {
  int reason1;
  int target1;
  int reason2;
  int target2;
};

extern move_reason_record move_reasons[MAX_MOVE_REASONS];
extern int next_reason;
extern move_value_record move[POS_ARRAY_SIZE];

extern target_pair_record either_data[MAX_EITHER];
extern int next_either;
extern target_pair_record all_data[MAX_ALL];
extern int next_all;

extern int conn_worm1[MAX_CONNECTIONS];
extern int conn_worm2[MAX_CONNECTIONS];
extern int next_connection;

extern int lunch_dragon[MAX_LUNCHES];
extern int lunch_worm[MAX_LUNCHES];
extern int next_lunch;

extern int replacement_map[POS_ARRAY_SIZE];
extern int known_good_attack_threats[POS_ARRAY_SIZE][MAX_ATTACK_THREATS];

/* The colour to move while the reasons are valued. */
extern int current_color;

/* ---- The store ---------------------------------------------------- */

void clear_move_reasons(void);
void add_move_reason(int pos, int type, int what);

/* ---- Registrars --------------------------------------------------- */

void add_attack_move(int pos, int ww, int code);
void add_defense_move(int pos, int ww, int code);
void add_attack_threat_move(int pos, int ww);
void add_defense_threat_move(int pos, int ww);
void add_semeai_move(int pos, int dr);
void add_semeai_threat(int pos, int dr);
void add_expand_territory_move(int pos);
void add_expand_moyo_move(int pos);
void add_invasion_move(int pos);
void add_antisuji_move(int pos);
void add_strategical_attack_move(int pos, int dr);
void add_strategical_defense_move(int pos, int dr);
void add_owl_attack_move(int pos, int dr, int kworm, int code);
void add_owl_defense_move(int pos, int dr, int code);
void add_loss_move(int pos, int dr, int target2);
void add_owl_uncertain_defense_move(int pos, int dr);
void add_owl_uncertain_attack_move(int pos, int dr);
void add_owl_prevent_threat_move(int pos, int dr);
void add_owl_attack_threat_move(int pos, int dr, int unused);
void add_owl_defense_threat_move(int pos, int dr, int unused);
void add_my_atari_atari_move(int pos, int size);
void add_your_atari_atari_move(int pos, int size);
void add_either_move(int pos, int reason1, int target1, int reason2, int target2);
void add_all_move(int pos, int reason1, int target1, int reason2, int target2);
void add_connection_move(int pos, int w1, int w2);
void add_cut_move(int pos, int w1, int w2);
void add_worthwhile_threat_move(int pos);

/* ---- Value setters ------------------------------------------------ */

void add_shape_value(int pos, float value);
void add_followup_value(int pos, float value);
void add_reverse_followup_value(int pos, float value);
int set_minimum_move_value(int pos, float value);   /* 1 when raised */
void set_maximum_move_value(int pos, float value);
void set_minimum_territorial_value(int pos, float value);
void set_maximum_territorial_value(int pos, float value);

/* ---- Side tables -------------------------------------------------- */

int find_connection(int w1, int w2);
void add_lunch(int eater, int food);
void add_replacement_move(int from, int to);
void register_good_attack_threat(int move, int target);
int is_known_good_attack_threat(int move, int target);
void remove_attack_threat_move(int pos, int ww);
int get_attack_threats(int pos, int max_threats, int threats[]);
int get_defense_threats(int pos, int max_threats, int threats[]);

/* ---- Queries (a negative what means any target) -------------------- */

int move_reason_known(int pos, int kind, int what);
int attack_move_reason_known(int pos, int what);
int defense_move_reason_known(int pos, int what);
int owl_attack_move_reason_known(int pos, int what);
int owl_defense_move_reason_known(int pos, int what);
int owl_move_reason_known(int pos, int what);
int semeai_move_reason_known(int pos, int what);
int is_antisuji_move(int pos);
int get_biggest_owl_target(int pos);

/* ---- Discard rules, safe stones, listing -------------------------- */

void discard_redundant_move_reasons(int pos);
void scale_randomness(int pos, float scale);
void get_saved_worms(int pos, char saved[POS_ARRAY_SIZE]);
void get_saved_dragons(int pos, char saved[POS_ARRAY_SIZE]);
void mark_safe_stones(int color, int move_pos, const char saved_dragons[POS_ARRAY_SIZE],
                      const char saved_worms[POS_ARRAY_SIZE], char safe_stones[POS_ARRAY_SIZE]);
void mark_changed_string(int affected, char safe_stones[POS_ARRAY_SIZE],
                         float strength[POS_ARRAY_SIZE], char new_status);
void mark_changed_dragon(int pos, int color, int affected, int affected2,
                         int reason_kind, char safe_stones[POS_ARRAY_SIZE],
                         float strength[POS_ARRAY_SIZE], float *effective_size);
int list_move_reasons(FILE *out, int pos);

#endif
