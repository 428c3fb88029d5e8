// The owl reader: life and death of whole dragons.
//
// The entry points answer, at stackp 0 and never from inside another owl
// search, whether a dragon can be killed or saved and where, whether a
// given move kills or saves it, whether a connection saves two dragons,
// and whether capturing a string matters.  Results are reader result codes
// (0 fails, KO_B, LOSS, GAIN, KO_A, WIN); every answer is kept in the
// persistent owl cache across moves while its reading area is unchanged.
//
// The frame predicates at the end are what the owl pattern databases'
// constraints ask about the frame being read (current_owl_data).
#ifndef ENGINE_OWL_OWL_H
#define ENGINE_OWL_OWL_H

#include "engine/board/board.h"

// ---- Entry points (stackp 0) ----

// Best attack on the dragon at target: result code, the attack point, 1
// when the search finished within the node limit, and the goal worm a
// GAIN captures (0 when none).  Every output may be null.
int owl_attack(int target, int *attack_point, int *certain, int *kworm);
// Best defence of the dragon at target, outputs as for owl_attack.
int owl_defend(int target, int *defense_point, int *certain, int *kworm);
// The attack (defence) with the attacker's (defender's) move played first.
int owl_does_attack(int move, int target, int *kworm);
int owl_does_defend(int move, int target, int *kworm);
// WIN when the defender's move leaves the dragon unkillable, LOSS when
// only a worm can be won from it, else 0; the attacker's best try goes to
// defense_point.
int owl_confirm_safety(int move, int target, int *defense_point, int *kworm);
// WIN when the move joins the two dragons into one group that cannot be
// killed.
int owl_connection_defends(int move, int target1, int target2);
// 1 when capturing the string saves the dragons around it.
int owl_substantial(int str);
// Two-move kills and rescues (only asked while owl_threats is set).
int owl_threaten_attack(int target, int *attack1, int *attack2);
int owl_threaten_defense(int target, int *defend1, int *defend2);
// Registers the owl results of the dragon records as move reasons for
// color.
void owl_reasons(int color);

// ---- Node counters and limit ----

void reset_owl_node_counter(void);
int get_owl_node_counter(void);
// Sets owl_node_limit, storing the former limit into *old when not null.
void change_owl_node_limit(int limit, int *old);

// ---- Services for the eye analysis and the move valuation ----

// Whether the stone at pos counts as lively for the eye spaces of the
// owl frame being read.
int owl_lively(int pos);
// owl_lively of every point of the board (0 on an empty point), into
// lively[]; the points off the board are left alone.
void owl_lively_points(int lively[POS_ARRAY_SIZE]);
// Eye counts (0 to 2) that capturing the string lunch would give, from
// its size and shape alone.
void estimate_lunch_eye_value(int lunch, int *min, int *probable, int *max,
                              int appreciate_one_two_lunches);
// Trace of the marked points of a goal map.
void goaldump(const char goal[POS_ARRAY_SIZE]);

// ---- Inspection (test driver, pattern authors) ----

// A candidate move of the first node of a search on a dragon.
struct owl_candidate {
  int move;
  int value;
  const char *name;  // pattern name, or the life estimate's reason
  int from_pattern;  // 0 a vital move of the life estimate, 1 a shape match
  int valid;         // shape matches: 1 when the pattern's checks pass
};

// Lists, for the side named by for_attacker, the vital moves the life
// estimate proposes in the first node of a search on the dragon at
// target, then every shape-pattern match around it with the result of its
// checks.  Returns the number of entries written (at most max).  The
// board and the owl stack are left as they were; stackp 0 only.
int owl_first_node_candidates(int target, int for_attacker,
                              struct owl_candidate list[], int max);
// One eye space of the goal's colour at the first node of a kill search,
// as the life estimate left it: its points, marginal points, how many
// goal stones touch its non-marginal points (the estimate values only
// spaces touched at least twice), its value and the eye shape's attack
// point.
struct owl_eye_space {
  int origin;
  int size;
  int marginal;
  int goal_touches;
  int other_touches;
  char value[16];  // the eye value as the eye code prints it
  int pessimistic_min;
  int attack_point;
};

// Lists the eye spaces of the goal's colour at the first node of a kill
// search on the dragon at target; origin_of[pos] is the origin of the
// space holding pos (0 for none).
int owl_first_node_eye_spaces(int target, struct owl_eye_space list[], int max,
                              int origin_of[]);
// With the switch on, the search traces every shape and vital pattern
// that proposes a move, node by node, to standard error.
void set_owl_pattern_trace(int on);

// ---- Frame predicates of the owl pattern constraints ----

int owl_escape_value(int pos);
int owl_goal_dragon(int pos);
int owl_eyespace(int pos);
int owl_big_eyespace(int pos);
int owl_mineye(int pos);
int owl_maxeye(int pos);
int owl_proper_eye(int pos);
int owl_eye_size(int pos);
int owl_lunch(int str);
int owl_strong_dragon(int pos);
int owl_topological_eye(int pos, int color);
// Non-zero when capturing the string at pos gives the goal eyes.
int vital_chain(int pos);

#endif
