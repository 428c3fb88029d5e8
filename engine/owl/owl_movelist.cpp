// Owl candidate moves from patterns.  Shape moves come from the owl attack
// and defence databases: every match around the goal goes into a pattern
// list, and moves are served one at a time from a heap, best first, each
// pattern's dearer checks run only when it reaches the top.  Combinable
// patterns proposing one point are valued together by the targets they
// threaten.  Vital moves (the vital-point database and the life estimate)
// go straight into a short sorted move list.
//
// The owl databases' values are whole numbers (their tests check it), so
// the list reads each pattern's value as an int, and the cost test below
// compares the float's bits: the handheld has no floating-point unit.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/owl/owl_internal.h"
#include "engine/reading/reading.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"

// One flag per board point, set by owl_add_move the first time a move is offered there;
// matches_found counts the points so flagged, so repeated offers of one point count once.
char found_matches[POS_ARRAY_SIZE];
int matches_found;
// When nonzero, pattern hits are printed as they are accepted, the same as with verbose.
int owl_trace_patterns;

// The board point of pattern offset `offset` (relative to the move for
// attributes, to the anchor for elements) placed at pos under symmetry t.
static inline int pattern_point(int offset, int t, int pos)
{
  return pos + transformation[offset][t];
}

// Starting capacity of a pattern list; a full list grows by PATTERN_LIST_GROWTH entries at a time,
// so 200 matches fit before the first realloc and 300 before the second.
#define INITIAL_PATTERN_LIST 200
#define PATTERN_LIST_GROWTH 100

// ---------------------------------------------------------------------------
// Move lists

void clear_owl_move_list(struct owl_move_record moves[], int max_moves)
{
  // Value -1 marks an unused slot: owl_add_move stops its scan at the first one, and
  // get_next_move_from_list stops at the first value below 1.
  for (int k = 0; k < max_moves; k++) {
    moves[k].pos = NO_MOVE;
    moves[k].value = -1;
    moves[k].name = nullptr;
    moves[k].same_dragon = GOAL_ADD_SUPERSTRING;
    moves[k].lunch = NO_MOVE;
    moves[k].escape = 0;
  }
}

// Replaces the whole list with one move; the remaining slots keep the cleared values, and this
// move keeps lunch NO_MOVE and escape 0 from the clear.
void set_single_owl_move(struct owl_move_record moves[], int pos, int value,
                         const char *name, int same_dragon)
{
  clear_owl_move_list(moves, MAX_MOVES);
  moves[0].pos = pos;
  moves[0].value = value;
  moves[0].name = name;
  moves[0].same_dragon = same_dragon;
  moves[0].defense_point = NO_MOVE;
}

// Keeps the list sorted by value, highest first, with each move at most once. Example with
// max_moves 3 and values 50, 40, 30: a new move at 45 runs the scan off the end (k = 3), the shift
// moves 40 down over 30 and stops at 50, giving 50, 45, 40.
void owl_add_move(struct owl_move_record moves[], int move, int value,
                  const char *name, int same_dragon, int lunch, int escape,
                  int defense_point, int max_moves)
{
  if (!found_matches[move]) {
    found_matches[move] = 1;
    matches_found++;
  }

  int k;
  // Stops at the first empty slot or at an existing entry for the same move. For the same move the
  // join level becomes the larger of the two and is written into the entry at once, so it holds
  // even when the new value is too low to replace the entry; escape stays on only when both offers
  // had it.
  for (k = 0; k < max_moves; k++) {
    if (moves[k].value == -1)
      break;
    if (moves[k].pos == move) {
      if (same_dragon > moves[k].same_dragon)
        moves[k].same_dragon = same_dragon;
      else
        same_dragon = moves[k].same_dragon;
      if (!moves[k].escape)
        escape = 0;
      break;
    }
  }
  // An existing entry for this move worth at least as much wins, and the offer changes nothing but
  // the merged join level.
  if (k < max_moves && moves[k].value >= value)
    return;

  // k is the entry to overwrite (the move itself, the end marker, or one
  // below the list); better entries above keep their places.
  for (; k > 0; k--) {
    if (moves[k - 1].value >= value)
      break;
    // At k == max_moves there is no slot to copy into, so the lowest entry drops off the list.
    if (k < max_moves)
      moves[k] = moves[k - 1];
  }
  // Reached when even the last entry is worth at least value: a full list keeps its moves.
  if (k >= max_moves)
    return;
  moves[k].pos = move;
  moves[k].value = value;
  moves[k].name = name;
  moves[k].same_dragon = same_dragon;
  moves[k].lunch = lunch;
  moves[k].escape = escape;
  moves[k].defense_point = defense_point;
}

// ---------------------------------------------------------------------------
// Pattern lists

void collect_owl_shapes_callbacks(int anchor, int color,
                                  struct pattern_record *pattern,
                                  int transformation, void *data)
{
  (void) color;
  // Called by matchpat once per match; it only records the match, and the costly checks wait until
  // get_next_move_from_list reaches the pattern.
  struct owl_pattern_list_record *list =
      (struct owl_pattern_list_record *) data;
  if (list->pattern_count == list->allocated_count) {
    int capacity = list->allocated_count + PATTERN_LIST_GROWTH;
    list->pattern_list = (struct matched_owl_pattern_record *) realloc(
        list->pattern_list, capacity * sizeof(*list->pattern_list));
    ASSERT_NOT_NULL(list->pattern_list, anchor);
    list->allocated_count = capacity;
  }
  struct matched_owl_pattern_record *e =
      &list->pattern_list[list->pattern_count++];
  // The move is the pattern's suggested point mapped through this match's symmetry.
  e->move = pattern_point(pattern->suggested_move, transformation, anchor);
  e->value = pattern->whole_value;
  e->transformation = transformation;
  // prepare_heap fills in center_distance and the chain links later; -1 means no next pattern in
  // the chain.
  e->center_distance = 0;
  e->pattern = pattern;
  e->next_in_chain = -1;
}

void owl_shapes(struct owl_pattern_list_record *list,
                struct owl_move_record moves[MAX_MOVES], int color,
                struct owl_frame_record *owl, struct pattern_database *db)
{
  // check_pattern_hard and the predicates read the frame through current_owl_data, so it must be
  // set before matchpat runs; clearing owl_safe_cache drops safety results left from another frame
  // or position.
  current_owl_data = owl;
  clear_owl_move_list(moves, MAX_MOVES);
  memset(owl->owl_safe_cache, 0, sizeof(owl->owl_safe_cache));

  OwlTraceOff trace_off;
  ASSERT1(!list->initialized, NO_MOVE);
  list->pattern_count = 0;
  list->used_count = 0;
  list->allocated_count = INITIAL_PATTERN_LIST;
  list->pattern_list = (struct matched_owl_pattern_record *) malloc(
      INITIAL_PATTERN_LIST * sizeof(struct matched_owl_pattern_record));
  ASSERT_NOT_NULL(list->pattern_list, NO_MOVE);
  list->initialized = 1;
  // The heap stays null so that the first get_next_move_from_list builds it from the finished
  // list.
  list->heap_count = 0;
  list->pattern_heap = nullptr;
  matchpat(collect_owl_shapes_callbacks, color, db, list, owl->goal);
}

void close_pattern_list(int color, struct owl_pattern_list_record *list)
{
  // With allpats and verbose, patterns still in the heap that would pass the hard checks are
  // reported first; entries whose pattern was cleared in a chain are skipped. pattern_count -1
  // then marks the list closed.
  if (list->initialized) {
    if (allpats && verbose) {
      OwlTraceOff trace_off;
      int reported = 0;
      for (int k = 0; k < list->heap_count; k++) {
        struct matched_owl_pattern_record *e = list->pattern_heap[k];
        if (!e->pattern
            || !check_pattern_hard(e->move, color, e->pattern,
                                   e->transformation))
          continue;
        if (!reported) {
          gprintf("%oRemaining valid (but unused) patterns at stack: ");
          dump_stack();
          reported = 1;
        }
        gprintf("%oPattern %s found at %1m with value %d\n",
                e->pattern->pattern_name, e->move, e->value);
      }
    }
    free(list->pattern_list);
    free(list->pattern_heap);
    list->pattern_list = nullptr;
    list->pattern_heap = nullptr;
    list->heap_count = 0;
  }
  list->pattern_count = -1;
}

void dump_pattern_list(struct owl_pattern_list_record *list)
{
  gprintf("%oList size %d. %d Patterns in list, %d have been used.\n",
          list->allocated_count, list->pattern_count, list->used_count);
  // Prints the matches in collection order, not heap order.
  for (int k = 0; k < list->pattern_count; k++) {
    struct matched_owl_pattern_record *e = &list->pattern_list[k];
    gprintf("%o  Pattern %s (orient. %d) at %1m, value %f.\n",
            e->pattern ? e->pattern->pattern_name : "(none)",
            e->transformation, e->move, (double) e->value);
  }
}

// ---------------------------------------------------------------------------
// The heap

// Whether a is served before b.
static int better(const struct matched_owl_pattern_record *a,
                  const struct matched_owl_pattern_record *b)
{
  // Higher value first; then an entry whose pattern was cleared before one with a pattern; then by
  // pattern address, distance from the centre and point, so equal values are always served in one
  // fixed order.
  if (a->value != b->value)
    return a->value > b->value;
  if (a->pattern != b->pattern) {
    if (!a->pattern)
      return 1;
    if (!b->pattern)
      return 0;
    return a->pattern < b->pattern;
  }
  if (a->center_distance != b->center_distance)
    return a->center_distance < b->center_distance;
  return a->move < b->move;
}

static void sink(struct owl_pattern_list_record *list, int k)
{
  struct matched_owl_pattern_record **heap = list->pattern_heap;
  struct matched_owl_pattern_record *e = heap[k];
  for (;;) {
    // Sift-down: heap[k] is held aside while the better child moves up as long as it beats the
    // held entry, and the held entry then fills the hole.
    int child = 2 * k + 1;
    if (child >= list->heap_count)
      break;
    if (child + 1 < list->heap_count && better(heap[child + 1], heap[child]))
      child++;
    if (!better(heap[child], e))
      break;
    heap[k] = heap[child];
    k = child;
  }
  heap[k] = e;
}

void pattern_list_build_heap(struct owl_pattern_list_record *list)
{
  // Sinking each parent from the last one (heap_count / 2 - 1) down to the root turns the whole
  // array into a heap.
  for (int k = list->heap_count / 2 - 1; k >= 0; k--)
    sink(list, k);
}

void pattern_list_pop_heap_once(struct owl_pattern_list_record *list)
{
  // The last entry fills the root and sinks; the popped record itself stays in pattern_list.
  list->heap_count--;
  if (list->heap_count > 0) {
    list->pattern_heap[0] = list->pattern_heap[list->heap_count];
    sink(list, 0);
  }
}

// Four times the squared distance of pos from the board centre.
static int center_distance(int pos)
{
  // Doubling the coordinates keeps the centre on whole numbers on even boards too. Example on
  // 19x19: the centre (9,9) gives 0, and the corner (0,0) gives 18*18 + 18*18 = 648, four times
  // 162.
  int r = POS_ROW(pos);
  int c = POS_COL(pos);
  int a = 2 * c - (board_size - 1);
  int b = 2 * r - (board_size - 1);
  return a * a + b * b;
}

// Builds the heap on the first request; 0 when it holds nothing.
static int prepare_heap(struct owl_pattern_list_record *list)
{
  // One heap slot per pattern is enough: each plain pattern takes one, and each chain of
  // combinable patterns takes only one, for its head.
  list->heap_count = 0;
  if (list->pattern_count > 0) {
    list->pattern_heap = (struct matched_owl_pattern_record **) malloc(
        list->pattern_count * sizeof(struct matched_owl_pattern_record *));
    ASSERT_NOT_NULL(list->pattern_heap, NO_MOVE);
  }
  const int scan_end = board_scan_end();
  for (int pos = 0; pos < scan_end; pos++)
    list->first_match_index[pos] = -1;

  for (int k = 0; k < list->pattern_count; k++) {
    struct matched_owl_pattern_record *e = &list->pattern_list[k];
    e->center_distance = center_distance(e->move);
    // Weak-connect patterns are pushed onto a chain at their move, newest first, instead of
    // entering the heap; every other pattern enters directly.
    if (e->pattern->class_bits & CLASS_WEAK_CONNECT) {
      e->next_in_chain = list->first_match_index[e->move];
      list->first_match_index[e->move] = k;
    }
    else
      list->pattern_heap[list->heap_count++] = e;
  }
  // Each chain enters the heap once, through its head, valued by the targets the whole chain
  // threatens rather than by its own pattern.
  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    int head = list->first_match_index[pos];
    if (head == -1)
      continue;
    list->pattern_list[head].value =
        valuate_combinable_pattern_chain(list, pos);
    list->pattern_heap[list->heap_count++] = &list->pattern_list[head];
  }
  // When pattern_count is 0, pattern_heap stays null, so each later call comes back here and
  // returns 0.
  if (list->heap_count == 0)
    return 0;
  pattern_list_build_heap(list);
  return 1;
}

// Whether another valid pattern in the heap at move decides how the stone
// joins the goal; sets *same_dragon when one does.
static int decided_by_other_pattern(struct owl_pattern_list_record *list,
                                    int move, int color, int *same_dragon)
{
  // Runs after the top entry has been popped, so it sees only the other matches at move.
  // Not-for-shapes patterns without CUT cannot decide and are skipped; the first one that passes
  // decides: CUT gives string-if-touching, anything else superstring.
  for (int k = 0; k < list->heap_count; k++) {
    struct matched_owl_pattern_record *e = list->pattern_heap[k];
    if (e->move != move || !e->pattern)
      continue;
    unsigned bits = e->pattern->class_bits;
    if (!(bits & CLASS_CUT) && (bits & CLASS_NOT_FOR_SHAPES))
      continue;
    if (!check_pattern_hard(move, color, e->pattern, e->transformation))
      continue;
    *same_dragon = (bits & CLASS_CUT) ? GOAL_ADD_STRING_IF_TOUCHING
                                      : GOAL_ADD_SUPERSTRING;
    if (verbose || owl_trace_patterns)
      gprintf("%oAdditionally pattern %s found at %1m\n",
              e->pattern->pattern_name, move);
    return 1;
  }
  return 0;
}

int get_next_move_from_list(struct owl_pattern_list_record *list, int color,
                            struct owl_move_record moves[MAX_MOVES],
                            int cutoff)
{
  OwlTraceOff trace_off;
  if (!list->pattern_heap && !prepare_heap(list))
    return 0;

  while (list->heap_count > 0) {
    struct matched_owl_pattern_record *top = list->pattern_heap[0];
    // The heap is ordered by value, so once its top is below cutoff no entry can qualify; the
    // remaining entries stay for a later call with a lower cutoff.
    if (top->value < cutoff)
      return 0;
    list->used_count++;
    int move = top->move;
    ASSERT1(ON_BOARD1(move), move);

    int k;
    int served = 0;
    // Scans to the move's own entry or to the first free slot (value below 1); a move already
    // listed is dropped from the heap, otherwise k is the slot it will fill.
    for (k = 0; k < MAX_MOVES; k++) {
      if (moves[k].pos == move) {
        served = 1;
        break;
      }
      if (moves[k].value < 1)
        break;
    }
    if (served) {
      pattern_list_pop_heap_once(list);
      continue;
    }
    ASSERT_TEXT(k < MAX_MOVES, "k < 3", move);

    struct pattern_record *pattern = top->pattern;
    if (pattern && !check_pattern_hard(move, color, pattern,
                                       top->transformation)) {
      // A failing chain member is cleared, not popped: the root passes to the next member if there
      // is one, the chain is revalued without the failed pattern, and the root sinks. Example: if
      // the chain loses one of its two distinct targets, its value drops to 0, below any positive
      // cutoff.
      if (pattern->class_bits & CLASS_WEAK_CONNECT) {
        top->pattern = nullptr;
        if (top->next_in_chain != -1)
          list->pattern_heap[0] = &list->pattern_list[top->next_in_chain];
        list->pattern_heap[0]->value =
            valuate_combinable_pattern_chain(list, move);
        sink(list, 0);
      }
      else
        pattern_list_pop_heap_once(list);
      continue;
    }

    // A passing chain member hands the root and the combined value on to the next member, so a
    // combination is served only after each remaining member has passed its checks.
    if (top->next_in_chain != -1) {
      struct matched_owl_pattern_record *next =
          &list->pattern_list[top->next_in_chain];
      next->value = top->value;
      list->pattern_heap[0] = next;
      continue;
    }

    // A plain pattern, or the last chain member, is popped and written into free slot k.
    pattern_list_pop_heap_once(list);
    moves[k].pos = move;
    moves[k].value = top->value;
    // A combination takes its join level and escape flag from the last member that passed, or the
    // defaults when that member's pattern was cleared.
    if (!pattern || (pattern->class_bits & CLASS_WEAK_CONNECT)) {
      moves[k].name = "Pattern combination";
      moves[k].same_dragon = (pattern && (pattern->class_bits & CLASS_CUT))
                                 ? GOAL_ADD_STRING_IF_TOUCHING
                                 : GOAL_ADD_SUPERSTRING;
      moves[k].escape =
          (pattern && (pattern->class_bits & CLASS_EXPAND_MOYO)) ? 1 : 0;
    }
    else {
      moves[k].name = pattern->pattern_name;
      if (verbose || owl_trace_patterns)
        gprintf("%oPattern %s found at %1m with value %d\n",
                pattern->pattern_name, move, top->value);
      unsigned bits = pattern->class_bits;
      if (bits & CLASS_CUT)
        moves[k].same_dragon = GOAL_ADD_STRING_IF_TOUCHING;
      else if (bits & CLASS_NOT_FOR_SHAPES) {
        // Not-for-shapes alone defaults to superstring-if-touching, unless another valid pattern
        // at the same move decides.
        int same_dragon = GOAL_ADD_SUPERSTRING_IF_TOUCHING;
        decided_by_other_pattern(list, move, color, &same_dragon);
        moves[k].same_dragon = same_dragon;
      }
      else
        moves[k].same_dragon = GOAL_ADD_SUPERSTRING;
      moves[k].escape = (bits & CLASS_EXPAND_MOYO) ? 1 : 0;
    }
    return 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Combinable patterns

#define MAX_TARGETS_OF_A_KIND 4

// Values the chain at pos by the distinct targets its members name: strings by origin, eyes by
// eye-space origin, empty points as themselves, at most 4 of each kind. Each new target adds its
// pattern's value to sum, so a pattern naming two new targets counts twice.
int valuate_combinable_pattern_chain(struct owl_pattern_list_record *list,
                                     int pos)
{
  int pattern_index = list->first_match_index[pos];
  ASSERT1(pattern_index != -1, pos);

  int targets[3][MAX_TARGETS_OF_A_KIND];
  int counts[3] = {0, 0, 0};
  int sum = 0;
  for (; pattern_index != -1;
       pattern_index = list->pattern_list[pattern_index].next_in_chain) {
    struct matched_owl_pattern_record *e = &list->pattern_list[pattern_index];
    // Members whose pattern was cleared after a failed check, or that have no attributes, add
    // nothing.
    if (!e->pattern || !e->pattern->attrs)
      continue;
    for (struct pattern_attr *attr = e->pattern->attrs;
         attr->attr_kind != ATTR_END; attr++) {
      int point =
          pattern_point(attr->attr_arg.offset, e->transformation, pos);
      int kind;
      int target;
      switch (attr->attr_kind) {
      case ATTR_TARGET_STRING:
        ASSERT_TEXT(IS_STONE(board[point]), "IS_STONE(board[target])", point);
        kind = 0;
        target = find_origin(point);
        break;
      case ATTR_TARGET_EYE:
        kind = 1;
        target = current_owl_data->eye[point].origin;
        break;
      case ATTR_TARGET_POINT:
        ASSERT_TEXT(board[point] == EMPTY, "board[target] == EMPTY", point);
        kind = 2;
        target = point;
        break;
      default:
        ASSERT1(0, point);
      }
      int known = 0;
      for (int t = 0; t < counts[kind]; t++)
        if (targets[kind][t] == target)
          known = 1;
      // A repeated target, or one past the fourth of its kind, adds neither a target nor value.
      if (known || counts[kind] == MAX_TARGETS_OF_A_KIND)
        continue;
      targets[kind][counts[kind]++] = target;
      sum += e->pattern->whole_value;
    }
  }

  // Fewer than two targets is no combination. Example: two targets from patterns worth 40 each
  // give a sum of 80, capped at 75; three targets with sum 90 give 90 * 85 / 100 = 76.
  int n = counts[0] + counts[1] + counts[2];
  if (n < 2)
    return 0;
  if (n == 2)
    return sum > 75 ? 75 : sum;
  // The products in whole numbers: for every sum the chain can reach these
  // equal the truncated products with 0.85 and 0.75 (the tests check).
  if (n == 3) {
    int v = sum * 85 / 100;
    return v > 90 ? 90 : v;
  }
  // Four or more targets: a sum of 140 gives 105, capped at 99.
  int v = sum * 3 / 4;
  return v > 99 ? 99 : v;
}

// ---------------------------------------------------------------------------
// Pattern checks

// The bits of x as a signed int.  Against a positive bound they compare
// as x does for every x but NaN: a negative float has the sign bit set.
static inline int32_t float_bits(float x)
{
  int32_t bits;
  memcpy(&bits, &x, sizeof bits);
  return bits;
}

// Runs a matched pattern's dearer tests, cheapest first, and returns 1 only when all of them pass.
// owl_safe_cache holds 0 (untested), 1 (unsafe) or 2 (safe) per point, so the tactical test runs
// once per point per frame; sacrifice patterns neither read nor fill it.
int check_pattern_hard(int move, int color, struct pattern_record *pattern,
                       int transformation)
{
  int sacrifice = (pattern->class_bits & CLASS_SACRIFICE) != 0;
  int known_safe = 0;
  int constraint_done = 0;

  if (!sacrifice) {
    signed char cached = current_owl_data->owl_safe_cache[move];
    if (cached == 1)
      return 0;
    if (cached == 2)
      known_safe = 1;
  }

  int has_constraint = (pattern->autohelper_kinds & HAVE_CONSTRAINT) != 0;
  // Constraints whose cost estimate is below 0.45 run before the trymove and attack read; dearer
  // ones run last, after the safety tests.
  if (has_constraint
      && float_bits(pattern->cost_estimate) < float_bits(0.45f)) {
    if (!pattern->autohelper_fn(transformation, move, color, 0))
      return 0;
    constraint_done = 1;
  }

  if (!known_safe && !sacrifice) {
    int safe = 0;
    // The move counts as safe when attack finds no win against the new stone after it is played;
    // an illegal move counts as unsafe.
    if (trymove(move, color, "owl_safe_move", NO_MOVE)) {
      safe = attack(move, nullptr) != WIN;
      popgo();
    }
    current_owl_data->owl_safe_cache[move] = safe ? 2 : 1;
    if (!safe)
      return 0;
  }

  // CLASS_SAFE_FOR_OPPONENT also requires the point to be a safe move for the other colour.
  if ((pattern->class_bits & CLASS_SAFE_FOR_OPPONENT)
      && !safe_move(move, OTHER_COLOR(color)))
    return 0;

  if (has_constraint && !constraint_done
      && !pattern->autohelper_fn(transformation, move, color, 0))
    return 0;
  return 1;
}

// Match callback for patterns that fill a move list directly, through owl_add_move, rather than a
// pattern list.
void owl_shapes_callback(int anchor, int color, struct pattern_record *pattern,
                         int transformation, void *data)
{
  struct owl_move_record *moves = (struct owl_move_record *) data;
  int move = pattern_point(pattern->suggested_move, transformation, anchor);
  int value = pattern->whole_value;

  // Unless allpats is on, a match that cannot enter the list is rejected before the costly checks:
  // the same move is already listed at least as high, or the list is full and its last entry is
  // worth at least value.
  if (!allpats) {
    for (int k = 0; k < MAX_MOVES; k++)
      if (moves[k].pos == move && moves[k].value >= value)
        return;
    if (moves[MAX_MOVES - 1].value >= value)
      return;
  }

  ASSERT1(pattern->helper == nullptr, move);
  if (!check_pattern_hard(move, color, pattern, transformation))
    return;

  if (verbose || owl_trace_patterns)
    gprintf("%oPattern %s found at %1m with value %d\n",
            pattern->pattern_name, move, value);

  int same_dragon = GOAL_ADD_SUPERSTRING;
  if (pattern->class_bits & CLASS_CUT)
    same_dragon = GOAL_ADD_STRING_IF_TOUCHING;
  else if (pattern->class_bits & CLASS_NOT_FOR_SHAPES)
    same_dragon = GOAL_ADD_SUPERSTRING_IF_TOUCHING;
  int escape = (pattern->class_bits & CLASS_EXPAND_MOYO) ? 1 : 0;

  // The defence point defaults to the move; a marked empty element overrides it, and with several
  // such elements the last one wins.
  int defense_point = move;
  for (int k = 0; k < pattern->element_count; k++)
    if (pattern->patn[k].att == ELEM_EMPTY_MARKED)
      defense_point = pattern_point(pattern->patn[k].offset_index,
                                       transformation, anchor);

  owl_add_move(moves, move, value, pattern->pattern_name, same_dragon,
               NO_MOVE, escape, defense_point, MAX_MOVES);
}
