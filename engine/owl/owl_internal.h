// Internals of the owl reader shared by its modules and by the
// capturing-race reader: the search frame and its stack, the candidate move
// lists, the pattern lists of the shape databases, the life estimate and
// the two halves of the search.
#ifndef ENGINE_OWL_OWL_INTERNAL_H
#define ENGINE_OWL_OWL_INTERNAL_H

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/owl/owl.h"
#include "patterns/patterns.h"

#define MAX_OWL_LUNCHES 10
#define MAX_GOAL_WORMS 15
// Goal-worm index meaning "no worm".
#define NO_GOAL_WORM 15
// Frames the owl stack can hold: one per hypothetical move of the search,
// two more per move in a capturing race.
#define OWL_STACK_FRAMES 722
// Entries of a candidate list in the owl search and in a capturing race.
#define MAX_MOVES 3
#define MAX_SEMEAI_MOVES 6
// Most dragons a board can hold (one per point).
#define MAX_DRAGON_IDS (MAX_BOARD_SIZE * MAX_BOARD_SIZE)

// Trace bits of `debug` read here.
#define DEBUG_EYES 0x2
#define DEBUG_OWL 0x4
#define DEBUG_ESCAPE 0x8
#define DEBUG_OWL_PERFORMANCE 0x1000

// How a defender's stone joins the goal (owl_update_goal).
enum {
  GOAL_ADD_STRING_IF_TOUCHING = 0,
  GOAL_ADD_SUPERSTRING_IF_TOUCHING = 1,
  GOAL_ADD_SUPERSTRING = 2
};

// One search frame: the stones to save or kill, what surrounds them, the
// lunches, and the frame's own eye records.
struct owl_frame_record {
  // 1 the dragon the frame was set up for, 2 added during reading.
  char goal[POS_ARRAY_SIZE];
  // 1 an opponent stone next to the goal or its friendly neighbours, 2 one
  // that also touches a safe friendly dragon.
  char boundary[POS_ARRAY_SIZE];
  // 1 on friendly strings close to the goal that do not belong to it.
  char friendly_neighbor_marks[POS_ARRAY_SIZE];
  char owl_escape_values[POS_ARRAY_SIZE];
  int color;
  struct eye_space_record eye[POS_ARRAY_SIZE];
  struct half_eye_record half_eye[POS_ARRAY_SIZE];
  // Opponent strings next to the goal that can be captured, filled from
  // index 0 without gaps (0 = empty slot).
  int lunch[MAX_OWL_LUNCHES];
  int lunch_capture_codes[MAX_OWL_LUNCHES];
  int lunch_capture_points[MAX_OWL_LUNCHES];
  int lunch_rescue_codes[MAX_OWL_LUNCHES];
  int lunch_rescue_points[MAX_OWL_LUNCHES];
  char inessential[POS_ARRAY_SIZE];
  int lunches_are_current;
  // Safety of a pattern move at this node: 0 untested, 1 unsafe, 2 safe.
  signed char owl_safe_cache[POS_ARRAY_SIZE];
  struct owl_frame_record *copied_from;
};

// One candidate move.
struct owl_move_record {
  int pos;            // 0 in a cleared entry
  int value;          // -1 ends the list
  const char *name;   // pattern or reason, for traces
  int same_dragon;    // GOAL_ADD_*
  int lunch;          // the lunch the move captures, 0 = none
  int escape;         // 1 for a move of an escape pattern
  int defense_point;  // vital-point moves: where the defender answers
};

struct matched_owl_pattern_record {
  int move;
  int value;
  int transformation;
  int center_distance;
  struct pattern_record *pattern;  // null once a combinable one failed
  int next_in_chain;               // next combinable entry at move, -1 = end
};

// The matched shape patterns of one search node, served best first.
struct owl_pattern_list_record {
  int initialized;
  int pattern_count;    // -1 once closed
  int used_count;
  int allocated_count;
  struct matched_owl_pattern_record *pattern_list;
  int first_match_index[POS_ARRAY_SIZE];
  int heap_count;
  struct matched_owl_pattern_record **pattern_heap;
};

// ---- Module state ----

extern struct owl_frame_record *current_owl_data;
extern struct owl_frame_record *other_owl_data;
extern int include_semeai_worms_in_eyespace;
extern int global_owl_node_counter;
// The owl nodes one position may spend in all its owl searches together,
// as a multiple of owl_node_limit.
#define OWL_NODES_PER_POSITION_FACTOR 30
// 1 once the owl searches since the position was set up or the depth
// values were last derived have spent OWL_NODES_PER_POSITION_FACTOR
// times the owl node limit; the search then stops as at its own limit.
int owl_move_budget_spent(void);
// The persistent owl cache (owl_cache.cpp): answers of the entry points
// kept across moves while the board around the dragon is unchanged.  A hit
// on an uncertain entry clears result_certain; an answer read after the
// position's budget ran out is not kept.
int search_persistent_owl_cache(int routine, int apos, int bpos, int cpos,
                                int *result, int *move, int *move2,
                                int *certain);
void store_persistent_owl_cache(int routine, int apos, int bpos, int cpos,
                                int result, int move, int move2,
                                int certain, int cost, char goal[POS_ARRAY_SIZE],
                                int goal_color);
extern int local_owl_node_counter;
extern int result_certain;
extern int owl_goal_worm[MAX_GOAL_WORMS];
extern int goal_worms_computed;
extern int dragon_goal_worms[MAX_DRAGON_IDS][MAX_GOAL_WORMS];
extern struct owl_frame_record *owl_stack[OWL_STACK_FRAMES];
extern int owl_stack_size;
extern int owl_stack_pointer;
// Points proposed to any move list since the life estimate reset them.
extern char found_matches[POS_ARRAY_SIZE];
extern int matches_found;
// Per-node trace of the moves the shape patterns propose (driver switch).
extern int owl_trace_patterns;

// ---- Frames ----

void init_owl(struct owl_frame_record **owl, int target1, int target2,
              int move, int use_stack, int dragon_numbers[POS_ARRAY_SIZE]);
void push_owl(struct owl_frame_record **owl);
// Returns to the frame a pushed one was copied from.
void pop_owl(struct owl_frame_record **owl);
// The bottom frame of the stack, allocated when needed.
struct owl_frame_record *owl_bottom_frame(void);
void owl_mark_boundary(struct owl_frame_record *owl);
// Boundary marks around an attacker's stone just played at pos.
void owl_update_boundary_marks(int pos, struct owl_frame_record *owl);
void owl_find_lunches(struct owl_frame_record *owl);
// Counts, per eye-space origin, the stones of the goal colour that touch a
// non-marginal point of the space: goal stones in mw, others in mz.
void count_eye_neighbours(struct owl_frame_record *owl, int mw[], int mz[]);
// Whether the opponent string at str is shut in with the goal: the region
// reached from its liberties through empty points and other opponent
// stones holds at most max_region points (up to MAX_SHUT_IN_REGION) and
// borders nothing but the string and goal stones.
#define MAX_SHUT_IN_REGION 8
int owl_shut_in(const struct owl_frame_record *owl, int str, int max_region);
// Whether a point next to pos holds a goal stone of the frame.
bool touches_goal_stone(int pos, const struct owl_frame_record *owl);
void owl_update_goal(int pos, int same_dragon, int lunch,
                     struct owl_frame_record *owl, int race_mode);
void compute_owl_escape_values(struct owl_frame_record *owl);
void prepare_goal_list(int str, struct owl_frame_record *owl,
                       int list[MAX_GOAL_WORMS], int *flag, int *kworm,
                       int do_list);
// The first stone in board order with goal mark 1, as its string origin;
// 0 when none is left.
int select_new_goal_origin(struct owl_frame_record *owl);

// ---- Move lists ----

void clear_owl_move_list(struct owl_move_record moves[], int max_moves);
void set_single_owl_move(struct owl_move_record moves[], int pos,
                         int value, const char *name, int same_dragon);
void owl_add_move(struct owl_move_record moves[], int move, int value,
                  const char *name, int same_dragon, int lunch, int escape,
                  int defense_point, int max_moves);
void owl_shapes(struct owl_pattern_list_record *list,
                struct owl_move_record moves[MAX_MOVES], int color,
                struct owl_frame_record *owl, struct pattern_database *db);
// The matcher callback of owl_shapes: appends a match to the pattern list
// passed as data, growing it as needed.
void collect_owl_shapes_callbacks(int anchor, int color,
                                  struct pattern_record *pattern,
                                  int transformation, void *data);
int get_next_move_from_list(struct owl_pattern_list_record *list, int color,
                            struct owl_move_record moves[MAX_MOVES],
                            int cutoff);
void close_pattern_list(int color, struct owl_pattern_list_record *list);
void owl_shapes_callback(int anchor, int color, struct pattern_record *pattern,
                         int transformation, void *data);
int check_pattern_hard(int move, int color, struct pattern_record *pattern,
                       int transformation);
int valuate_combinable_pattern_chain(struct owl_pattern_list_record *list,
                                     int pos);
void pattern_list_build_heap(struct owl_pattern_list_record *list);
void pattern_list_pop_heap_once(struct owl_pattern_list_record *list);
void dump_pattern_list(struct owl_pattern_list_record *list);

// ---- Life estimate ----

int owl_estimate_life(struct owl_frame_record *owl,
                      struct owl_frame_record *partner_frame,
                      struct owl_move_record vital_moves[MAX_MOVES],
                      const char **alive_reason, int for_attacker,
                      struct eye_value_record *probable_eyes, int *eyemin,
                      int *eyemax);
void sniff_lunch(int lunch, int *min, int *probable, int *max,
                 struct owl_frame_record *owl);
int modify_stupid_eye_vital_point(struct owl_frame_record *owl,
                                  int *vital_point, int is_attack_point);
// The goal's open room, four for each open point it reaches (owl_life.cpp).
int open_room_size(struct owl_frame_record *owl);

// ---- Search ----

// The stack level of the position an owl_attack or owl_does_attack
// question is asked about (-1 in other questions): the attacker tries the
// points of the goal's small empty spaces at its first two moves from
// there (owl_search.cpp).
extern int kill_query_level;

// The stack level of the position an owl_defend or owl_does_defend
// question is asked about (-1 in other questions): at that level the
// defender, when nothing else saves the goal, tries the points of the
// goal's eye spaces and threats against the attacker's strings beside
// it, and the attacker's answer to the defender's first move gets the
// points of the goal's spaces (owl_search.cpp).
extern int life_query_level;

// Sets both levels for one question (a kill question has no life level
// and the other way round) and puts the outer question's back when it
// goes out of scope.
class OwlQuestionLevels {
 public:
  OwlQuestionLevels(int kill_level, int life_level)
      : outer_kill(kill_query_level), outer_life(life_query_level)
  {
    kill_query_level = kill_level;
    life_query_level = life_level;
  }
  ~OwlQuestionLevels()
  {
    kill_query_level = outer_kill;
    life_query_level = outer_life;
  }
  OwlQuestionLevels(const OwlQuestionLevels &) = delete;
  OwlQuestionLevels &operator=(const OwlQuestionLevels &) = delete;

 private:
  int outer_kill;
  int outer_life;
};

int do_owl_attack(int str, int *move, int *wormid,
                  struct owl_frame_record *owl, int escape);
int do_owl_defend(int str, int *move, int *wormid,
                  struct owl_frame_record *owl, int escape);

// Saves and clears the reading trace (the trace tree and the variation
// counter) for auxiliary readings; restores them when it ends.
struct OwlTraceOff {
  struct SGFTree *saved_tree;
  int saved_variations;
  OwlTraceOff();
  ~OwlTraceOff();
};

// Remembers, while it lasts, which opponent strings walled_in_by_goal
// found walled in by the frame's goal, so that the eye-space and room
// computations of one life estimate, which ask it for every stone of a
// string and ask again for the room, read each string's area once.  An
// answer is reused only for the same frame at the stack level where the
// memo began (the board and the goal are then those it was found on);
// memos nest, and an inner one's answers never serve the outer one.
struct OwlWalledInMemo {
  int saved_generation;
  const struct owl_frame_record *saved_owl;
  int saved_stackp;
  OwlWalledInMemo(const struct owl_frame_record *owl);
  ~OwlWalledInMemo();
};

#endif
