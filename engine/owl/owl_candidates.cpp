// A look into the owl reader for the test driver and for whoever writes
// owl patterns: the candidate moves of a search's first node, each with
// the pattern or reason that proposed it, and the switch that traces the
// proposing patterns node by node.
#include <cstdio>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/owl/owl_internal.h"
#include "patterns/db/databases.h"

void set_owl_pattern_trace(int on)
{
  owl_trace_patterns = on;
}

// Lists the first node's candidate moves for the dragon at target, at most max of them, and
// returns how many were written. The moves proposed by the life estimate come first, with
// from_pattern 0 and valid always 1. The shape patterns' moves follow, with from_pattern 1 and
// valid taken from check_pattern_hard.
int owl_first_node_candidates(int target, int for_attacker,
                              struct owl_candidate list[], int max)
{
  ASSERT1(stackp == 0, target);
  struct owl_frame_record *owl;
  // The use_stack argument 1 builds the frame at the bottom of the owl stack, which is why stackp
  // must be 0.
  init_owl(&owl, target, NO_MOVE, NO_MOVE, 1, nullptr);
  owl_find_lunches(owl);

  int count = 0;
  struct owl_move_record vital_moves[MAX_MOVES];
  struct eye_value_record probable_eyes;
  int eyemin;
  int eyemax;
  const char *reason = "";
  owl_estimate_life(owl, nullptr, vital_moves, &reason, for_attacker,
                    &probable_eyes, &eyemin, &eyemax);
  // A negative value ends the list of vital moves, so the entries after it are never read.
  for (int k = 0; k < MAX_MOVES && count < max; k++) {
    if (vital_moves[k].value < 0)
      break;
    list[count].move = vital_moves[k].pos;
    list[count].value = vital_moves[k].value;
    list[count].name = vital_moves[k].name;
    list[count].from_pattern = 0;
    list[count].valid = 1;
    count++;
  }

  int color = owl->color;
  // When reading for the attacker, the patterns are matched for the dragon's opponent.
  int mover = for_attacker ? OTHER_COLOR(color) : color;
  struct owl_move_record shape_moves[MAX_MOVES];
  struct owl_pattern_list_record patterns;
  patterns.initialized = 0;
  owl_shapes(&patterns, shape_moves, mover, owl,
             for_attacker ? &owl_attackpat_db : &owl_defendpat_db);
  for (int k = 0; k < patterns.pattern_count && count < max; k++) {
    struct matched_owl_pattern_record *e = &patterns.pattern_list[k];
    // current_owl_data is pointed at this frame before each check_pattern_hard call.
    current_owl_data = owl;
    list[count].move = e->move;
    list[count].value = e->value;
    list[count].name = e->pattern->pattern_name;
    list[count].from_pattern = 1;
    list[count].valid =
        check_pattern_hard(e->move, mover, e->pattern, e->transformation);
    count++;
  }
  // Each owl_shapes call on a pattern list is paired with this close for the same mover.
  close_pattern_list(mover, &patterns);
  return count;
}

// Lists the eye spaces of the dragon's colour, one entry per space at its origin point, at most
// max entries, and returns how many were written. origin_of gets the space origin of every eye
// point of that colour and 0 elsewhere.
int owl_first_node_eye_spaces(int target, struct owl_eye_space list[], int max,
                              int origin_of[])
{
  ASSERT1(stackp == 0, target);
  struct owl_frame_record *owl;
  init_owl(&owl, target, NO_MOVE, NO_MOVE, 1, nullptr);
  owl_find_lunches(owl);
  struct owl_move_record vital_moves[MAX_MOVES];
  struct eye_value_record probable_eyes;
  int eyemin;
  int eyemax;
  const char *reason = "";
  owl_estimate_life(owl, nullptr, vital_moves, &reason, 1, &probable_eyes,
                    &eyemin, &eyemax);

  int color = owl->color;
  int count = 0;
  // The whole array is zeroed, including points off the board.
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    origin_of[pos] = 0;
  for (int pos = BOARDMIN; pos < board_scan_end(); pos++) {
    if (!ON_BOARD(pos) || owl->eye[pos].color != color)
      continue;
    origin_of[pos] = owl->eye[pos].origin;
    // Spaces beyond max still fill origin_of but get no entry. For example, with max 2 and three
    // spaces, the third space's points keep their origin in origin_of.
    if (owl->eye[pos].origin != pos || count >= max)
      continue;
    struct owl_eye_space *e = &list[count++];
    e->origin = pos;
    e->size = owl->eye[pos].esize;
    e->marginal = owl->eye[pos].msize;
    // attack_point stays NO_MOVE unless compute_eyes_pessimistic writes one.
    e->attack_point = NO_MOVE;
    int defense_point = NO_MOVE;
    struct eye_value_record value;
    compute_eyes_pessimistic(pos, &value, &e->pessimistic_min,
                             &e->attack_point, &defense_point, owl->eye,
                             owl->half_eye);
    snprintf(e->value, sizeof(e->value), "%s", eyevalue_to_string(&value));
  }
  // The stones touching each space, counted as the estimate counts them.
  static int goal_touches[POS_ARRAY_SIZE];
  // These static arrays are shared and overwritten by every call.
  static int other_touches[POS_ARRAY_SIZE];
  count_eye_neighbours(owl, goal_touches, other_touches);
  for (int k = 0; k < count; k++) {
    list[k].goal_touches = goal_touches[list[k].origin];
    list[k].other_touches = other_touches[list[k].origin];
  }
  return count;
}
