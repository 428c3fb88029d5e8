// Owl frames: the stack of search frames that follows the hypothetical
// moves of the owl search, and what builds and updates a frame: the goal
// of a dragon, the boundary around it, the lunches and inessential
// strings, goal growth after a move, escape values, which stones count as
// lively for the frame's eye spaces, and the goal-worm list of a top-level
// call.  Also the owl node counters.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/owl/owl_internal.h"
#include "engine/reading/reading.h"

struct owl_frame_record *current_owl_data;
struct owl_frame_record *other_owl_data;
int include_semeai_worms_in_eyespace;
int global_owl_node_counter;
int local_owl_node_counter;
int result_certain = 1;
int owl_goal_worm[MAX_GOAL_WORMS];
int goal_worms_computed;
int dragon_goal_worms[MAX_DRAGON_IDS][MAX_GOAL_WORMS];
struct owl_frame_record *owl_stack[OWL_STACK_FRAMES];
int owl_stack_size;
int owl_stack_pointer;

OwlTraceOff::OwlTraceOff()
    : saved_tree(sgf_dumptree), saved_variations(count_variations)
{
  sgf_dumptree = nullptr;
  count_variations = 0;
}

OwlTraceOff::~OwlTraceOff()
{
  sgf_dumptree = saved_tree;
  count_variations = saved_variations;
}

// ---------------------------------------------------------------------------
// Node counters

void reset_owl_node_counter(void)
{
  global_owl_node_counter = 0;
}

int get_owl_node_counter(void)
{
  return global_owl_node_counter;
}

void change_owl_node_limit(int limit, int *old)
{
  if (old)
    *old = owl_node_limit;
  owl_node_limit = limit;
}

// ---------------------------------------------------------------------------
// The stack

// Makes the frame at index the one in use, allocating frames up to it.
static struct owl_frame_record *use_frame(int index)
{
  ASSERT1(index >= 0 && index < OWL_STACK_FRAMES, NO_MOVE);
  owl_stack_pointer = index;
  while (owl_stack_pointer >= owl_stack_size) {
    owl_stack[owl_stack_size] =
        (struct owl_frame_record *) calloc(1, sizeof(struct owl_frame_record));
    ASSERT_NOT_NULL(owl_stack[owl_stack_size], NO_MOVE);
    owl_stack_size++;
  }
  return owl_stack[owl_stack_pointer];
}

struct owl_frame_record *owl_bottom_frame(void)
{
  return use_frame(0);
}

void init_owl(struct owl_frame_record **owl, int target1, int target2,
              int move, int use_stack, int dragon_numbers[POS_ARRAY_SIZE])
{
  *owl = use_frame(use_stack ? 0 : owl_stack_pointer + 1);
  struct owl_frame_record *o = *owl;
  local_owl_node_counter = 0;
  o->lunches_are_current = 0;
  o->copied_from = nullptr;

  int color = board[target1];
  ASSERT_TEXT(target2 == NO_MOVE || board[target2] == color,
              "bpos == NO_MOVE || board[bpos] == color", target2);

  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++) {
    o->goal[pos] = 0;
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]))
      continue;
    if (dragon_numbers) {
      if (dragon_numbers[pos] == dragon_numbers[target1]
          || (target2 != NO_MOVE
              && dragon_numbers[pos] == dragon_numbers[target2]))
        o->goal[pos] = 1;
    }
    else if (is_same_dragon(pos, target1)
             || (target2 != NO_MOVE && is_same_dragon(pos, target2)))
      o->goal[pos] = 1;
  }

  o->color = color;
  owl_mark_boundary(o);
  if (move != NO_MOVE)
    owl_update_goal(move, GOAL_ADD_SUPERSTRING_IF_TOUCHING, NO_MOVE, o, 0);
  compute_owl_escape_values(o);
}

void push_owl(struct owl_frame_record **owl)
{
  struct owl_frame_record *old = *owl;
  struct owl_frame_record *fresh = use_frame(owl_stack_pointer + 1);
  memcpy(fresh->goal, old->goal, sizeof(fresh->goal));
  memcpy(fresh->boundary, old->boundary, sizeof(fresh->boundary));
  memcpy(fresh->friendly_neighbor_marks, old->friendly_neighbor_marks,
         sizeof(fresh->friendly_neighbor_marks));
  memcpy(fresh->owl_escape_values, old->owl_escape_values,
         sizeof(fresh->owl_escape_values));
  fresh->color = old->color;
  fresh->lunches_are_current = 0;
  fresh->copied_from = old;
  *owl = fresh;
}

void pop_owl(struct owl_frame_record **owl)
{
  *owl = (*owl)->copied_from;
  owl_stack_pointer--;
}

// ---------------------------------------------------------------------------
// Boundary

void owl_mark_boundary(struct owl_frame_record *owl)
{
  int color = owl->color;
  int other = OTHER_COLOR(color);
  memset(owl->boundary, 0, sizeof(owl->boundary));
  memset(owl->friendly_neighbor_marks, 0,
         sizeof(owl->friendly_neighbor_marks));

  // Friendly strings one step away across an empty point, or diagonally
  // next to the goal with a crossing point free.
  const int scan_end = board_scan_end();
  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    if (!ON_BOARD(pos) || board[pos] != color || !owl->goal[pos])
      continue;
    for (int k = 0; k < 4; k++) {
      int next = pos + delta[k];
      int far = next + delta[k];
      if (board[next] == EMPTY && ON_BOARD1(far) && board[far] == color
          && !owl->goal[far] && !owl->friendly_neighbor_marks[far])
        mark_string(far, owl->friendly_neighbor_marks, 1);
    }
    for (int k = 4; k < 8; k++) {
      int diag = pos + delta[k];
      if (board[diag] != color || owl->goal[diag]
          || owl->friendly_neighbor_marks[diag])
        continue;
      if (board[pos + BOARD_STRIDE * deltai[k]] == EMPTY
          || board[pos + deltaj[k]] == EMPTY)
        mark_string(diag, owl->friendly_neighbor_marks, 1);
    }
  }

  // Opponent strings touching the goal or a friendly neighbour.
  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    if (!ON_BOARD(pos) || board[pos] != other || owl->boundary[pos])
      continue;
    for (int k = 0; k < 8; k++) {
      int n = pos + delta[k];
      if (ON_BOARD(n) && (owl->goal[n] || owl->friendly_neighbor_marks[n])) {
        mark_string(pos, owl->boundary, 1);
        break;
      }
    }
  }

  // Boundary strings that also touch a safe friendly dragon.
  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    if (!ON_BOARD(pos) || owl->boundary[pos] != 1)
      continue;
    for (int k = 0; k < 8; k++) {
      int n = pos + delta[k];
      if (!ON_BOARD(n) || board[n] != color || owl->goal[n]
          || owl->friendly_neighbor_marks[n])
        continue;
      if (dragon[n].crude_status == ALIVE
          || (dragon[n].crude_status != DEAD && countstones(n) > 2)) {
        mark_string(pos, owl->boundary, 2);
        break;
      }
    }
  }

  // Far boundary: opponent stones whose dragon borders a friendly dragon
  // outside the goal.  A captured lunch merged into a larger dragon and a
  // stone without dragon record are left out.
  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    if (!ON_BOARD(pos) || board[pos] != other || owl->boundary[pos])
      continue;
    if (worm[pos].attack_code_list[0] != 0
        && worm[pos].size != dragon[pos].size)
      continue;
    int id = dragon[pos].id;
    if (id < 0 || id >= number_of_dragons)
      continue;
    for (int k = 0; k < dragon2[id].neighbors; k++) {
      int d = dragon2[id].neighbor_dragons[k];
      if (d < 0 || d >= number_of_dragons)
        continue;
      int origin = dragon2[d].origin;
      if (ON_BOARD1(origin) && board[origin] == color && !owl->goal[origin]) {
        owl->boundary[pos] = 2;
        break;
      }
    }
  }
}

void owl_update_boundary_marks(int pos, struct owl_frame_record *owl)
{
  int mark = 0;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (!ON_BOARD(n))
      continue;
    if (owl->boundary[n] > mark)
      mark = owl->boundary[n];
    if (board[n] == owl->color && dragon[n].color == owl->color
        && dragon[n].status == ALIVE && !owl->goal[n]
        && !owl->friendly_neighbor_marks[n])
      mark = 2;
  }
  mark_string(pos, owl->boundary, (char) mark);
}

// ---------------------------------------------------------------------------
// Lunches and inessential strings

// Whether the opponent string at str, which cannot be captured, is shut
// inside the goal so that it does not matter.  The tests on the board come
// first; the tactical reading of the goal strings that touch the string or
// its liberties runs only when the geometry holds, once per string.
static int is_inessential(struct owl_frame_record *owl, int str)
{
  int color = owl->color;
  int adj[MAXCHAIN];
  int n = chainlinks(str, adj);
  for (int r = 0; r < n; r++)
    if (!owl->goal[adj[r]])
      return 0;

  int num_stones;
  int stones[POS_ARRAY_SIZE];
  int num_libs;
  int libs[POS_ARRAY_SIZE];
  find_superstring_stones_and_liberties(str, &num_stones, stones, &num_libs,
                                        libs, 0);
  char in_superstring[POS_ARRAY_SIZE];
  memset(in_superstring, 0, sizeof(in_superstring));
  for (int s = 0; s < num_stones; s++)
    in_superstring[stones[s]] = 1;

  // The goal strings whose safety the answer rests on.
  int to_read[POS_ARRAY_SIZE];
  int num_to_read = 0;
  char listed[POS_ARRAY_SIZE];
  memset(listed, 0, sizeof(listed));
  for (int r = 0; r < n; r++) {
    int origin = find_origin(adj[r]);
    if (!listed[origin]) {
      listed[origin] = 1;
      to_read[num_to_read++] = origin;
    }
  }

  for (int l = 0; l < num_libs; l++) {
    int lib = libs[l];
    int goal_neighbor = 0;
    int empty_neighbor = 0;
    for (int k = 0; k < 4; k++) {
      int m = lib + delta[k];
      if (!ON_BOARD(m))
        continue;
      if (board[m] == color) {
        if (!owl->goal[m])
          return 0;
        goal_neighbor = 1;
        int origin = find_origin(m);
        if (!listed[origin]) {
          listed[origin] = 1;
          to_read[num_to_read++] = origin;
        }
      }
      else if (board[m] == OTHER_COLOR(color) && !in_superstring[m])
        return 0;
      else if (board[m] == EMPTY)
        empty_neighbor = 1;
    }
    if (goal_neighbor)
      continue;
    int goal_diagonals = 0;
    int off_board = 0;
    for (int k = 4; k < 8; k++) {
      int d = lib + delta[k];
      if (!ON_BOARD(d))
        off_board++;
      else if (owl->goal[d])
        goal_diagonals++;
    }
    if (off_board >= 2)
      goal_diagonals++;
    if (goal_diagonals < 2 || empty_neighbor)
      return 0;
  }

  // A goal string with no liberty beyond the string's own liberties is
  // short of them: the string cannot be taken only because the goal could
  // not approach it, and it takes part in the fight.
  char string_liberty[POS_ARRAY_SIZE];
  memset(string_liberty, 0, sizeof(string_liberty));
  for (int l = 0; l < num_libs; l++)
    string_liberty[libs[l]] = 1;
  for (int r = 0; r < num_to_read; r++) {
    int goal_libs[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
    int count = findlib(to_read[r], MAX_BOARD_SIZE * MAX_BOARD_SIZE, goal_libs);
    int outside = 0;
    for (int l = 0; l < count && !outside; l++)
      outside = !string_liberty[goal_libs[l]];
    if (!outside)
      return 0;
  }

  for (int r = 0; r < num_to_read; r++)
    if (attack(to_read[r], nullptr) != 0)
      return 0;

  if (verbose)
    gprintf("Inessential string found at %1m.\n", str);
  for (int s = 0; s < num_stones; s++)
    owl->inessential[stones[s]] = 1;
  return 1;
}

int owl_shut_in(const struct owl_frame_record *owl, int str, int max_region)
{
  int color = owl->color;
  char in_region[POS_ARRAY_SIZE];
  memset(in_region, 0, sizeof(in_region));
  int region[MAX_SHUT_IN_REGION + 1];
  if (max_region > MAX_SHUT_IN_REGION)
    max_region = MAX_SHUT_IN_REGION;
  int size = findlib(str, max_region + 1, region);
  if (size > max_region)
    return 0;
  for (int r = 0; r < size; r++)
    in_region[region[r]] = 1;
  for (int r = 0; r < size; r++)
    for (int d = 0; d < 4; d++) {
      int m = region[r] + delta[d];
      if (!ON_BOARD(m) || in_region[m])
        continue;
      if (board[m] == EMPTY || (board[m] == OTHER_COLOR(color)
                                && !same_string(m, str))) {
        if (size == max_region)
          return 0;
        in_region[m] = 1;
        region[size++] = m;
      }
      else if (!same_string(m, str) && !(board[m] == color && owl->goal[m]))
        return 0;
    }
  return 1;
}

// An opponent string of three liberties shut in with the goal (see
// owl_shut_in): the tactical reader cannot capture it in one go, yet it
// has no way out.  Returns the liberty where the defender's stone leaves
// the string open to capture: the first such liberty where the stone
// itself cannot be captured, else the first where it is no self-atari;
// NO_MOVE when there is none.
static int enclosed_lunch_approach(struct owl_frame_record *owl, int str)
{
  int color = owl->color;
  int libs[4];
  if (findlib(str, 4, libs) != 3 || !owl_shut_in(owl, str, MAX_SHUT_IN_REGION))
    return NO_MOVE;
  int fallback = NO_MOVE;
  for (int k = 0; k < 3; k++) {
    if (is_self_atari(libs[k], color)
        || !trymove(libs[k], color, "enclosed_lunch_approach", str))
      continue;
    int opens = board[str] != EMPTY && attack(str, nullptr) == WIN;
    int safe = opens && attack(libs[k], nullptr) == 0;
    popgo();
    if (safe)
      return libs[k];
    if (opens && fallback == NO_MOVE)
      fallback = libs[k];
  }
  return fallback;
}

void owl_find_lunches(struct owl_frame_record *owl)
{
  OwlTraceOff trace_off;
  int color = owl->color;
  int other = OTHER_COLOR(color);
  char checked[POS_ARRAY_SIZE];
  memset(checked, 0, sizeof(checked));
  memset(owl->inessential, 0, sizeof(owl->inessential));
  for (int k = 0; k < MAX_OWL_LUNCHES; k++) {
    owl->lunch[k] = NO_MOVE;
    owl->lunch_capture_codes[k] = 0;
    owl->lunch_capture_points[k] = NO_MOVE;
    owl->lunch_rescue_codes[k] = 0;
    owl->lunch_rescue_points[k] = NO_MOVE;
  }

  int lunches = 0;
  const int scan_end = board_scan_end();
  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    if (!ON_BOARD(pos) || board[pos] != color || !owl->goal[pos])
      continue;
    for (int k = 0; k < 8; k++) {
      int look = pos + delta[k];
      if (!ON_BOARD(look))
        continue;
      if (k < 4 && board[look] == EMPTY)
        look += delta[k];
      if (!ON_BOARD1(look) || board[look] != other)
        continue;
      int origin = find_origin(look);
      if (checked[origin])
        continue;
      checked[origin] = 1;

      int acode = 0;
      int apos = NO_MOVE;
      int dcode = 0;
      int dpos = NO_MOVE;
      attack_and_defend(origin, &acode, &apos, &dcode, &dpos);
      // Deep in a reading the tactical answer can name a point that is
      // occupied by now; such a capture cannot be played, and the string is
      // not taken as a lunch.
      if (acode != 0 && (!ON_BOARD1(apos) || board[apos] != EMPTY))
        acode = 0;
      if (dcode != 0 && (!ON_BOARD1(dpos) || board[dpos] != EMPTY))
        dcode = 0;
      if (acode == 0) {
        int approach = enclosed_lunch_approach(owl, origin);
        if (approach != NO_MOVE) {
          acode = WIN;
          apos = approach;
          dcode = WIN;
          dpos = approach;
        }
      }
      if (acode != 0) {
        owl->lunch[lunches] = origin;
        owl->lunch_capture_codes[lunches] = acode;
        owl->lunch_capture_points[lunches] = apos;
        owl->lunch_rescue_codes[lunches] = dcode;
        owl->lunch_rescue_points[lunches] = dcode != 0 ? dpos : NO_MOVE;
        lunches++;
        if (lunches == MAX_OWL_LUNCHES) {
          owl->lunches_are_current = 1;
          return;
        }
      }
      else if (!owl->inessential[origin])
        is_inessential(owl, origin);
    }
  }
  owl->lunches_are_current = 1;
}

// Whether the opponent string at str sits in an area that the goal alone
// walls in: the points reached from it through empty points and opponent
// stones number MIN_WALLED_IN_AREA to MAX_WALLED_IN_AREA, hold at most
// MAX_WALLED_IN_STONES opponent stones, and border no stone of the goal's
// colour outside the goal.  So few stones have no room to make life of
// their own there; the area is the goal's eye space, not theirs.  In a
// smaller area the stones count as they stand: their place decides the
// eye shape, which the eye analysis reads with them lively.
#define MIN_WALLED_IN_AREA 10
#define MAX_WALLED_IN_AREA 16
#define MAX_WALLED_IN_STONES 3
namespace {
// The memo's current generation (0: no memo), its frame and stack level,
// and per string origin the generation an answer was found in and the
// answer.
int walled_in_generation = 0;
int walled_in_generations_used = 0;
const struct owl_frame_record *walled_in_owl = nullptr;
int walled_in_stackp = -1;
int walled_in_found_in[POS_ARRAY_SIZE];
signed char walled_in_answer[POS_ARRAY_SIZE];
}

OwlWalledInMemo::OwlWalledInMemo(const struct owl_frame_record *owl)
    : saved_generation(walled_in_generation), saved_owl(walled_in_owl),
      saved_stackp(walled_in_stackp)
{
  if (walled_in_generations_used == INT_MAX) {
    memset(walled_in_found_in, 0, sizeof(walled_in_found_in));
    walled_in_generations_used = 0;
  }
  walled_in_generation = ++walled_in_generations_used;
  walled_in_owl = owl;
  walled_in_stackp = stackp;
}

OwlWalledInMemo::~OwlWalledInMemo()
{
  walled_in_generation = saved_generation;
  walled_in_owl = saved_owl;
  walled_in_stackp = saved_stackp;
}

static int read_walled_in_by_goal(const struct owl_frame_record *owl, int str);

static int walled_in_by_goal(const struct owl_frame_record *owl, int str)
{
  if (walled_in_generation == 0 || owl != walled_in_owl
      || stackp != walled_in_stackp)
    return read_walled_in_by_goal(owl, str);
  if (walled_in_found_in[str] != walled_in_generation) {
    walled_in_answer[str] = (signed char) read_walled_in_by_goal(owl, str);
    walled_in_found_in[str] = walled_in_generation;
  }
  return walled_in_answer[str];
}

static int read_walled_in_by_goal(const struct owl_frame_record *owl, int str)
{
  int color = owl->color;
  int other = OTHER_COLOR(color);
  // The points met are stamped with this fill's number, so no map is
  // cleared per fill; the stamps are cleared when the numbers wrap.
  static unsigned seen_in[POS_ARRAY_SIZE];
  static unsigned fill_number = 0;
  if (++fill_number == 0) {
    memset(seen_in, 0, sizeof(seen_in));
    fill_number = 1;
  }
  const unsigned fill = fill_number;
  int queue[MAX_WALLED_IN_AREA + 1];
  int size = 0;
  int stones = 0;
  queue[size++] = str;
  seen_in[str] = fill;
  for (int k = 0; k < size; k++) {
    int p = queue[k];
    if (board[p] == other && ++stones > MAX_WALLED_IN_STONES)
      return 0;
    for (int d = 0; d < 4; d++) {
      int n = p + delta[d];
      if (!ON_BOARD(n) || seen_in[n] == fill)
        continue;
      if (board[n] == color) {
        if (!owl->goal[n])
          return 0;
        continue;
      }
      if (size == MAX_WALLED_IN_AREA)
        return 0;
      seen_in[n] = fill;
      queue[size++] = n;
    }
  }
  return size >= MIN_WALLED_IN_AREA;
}

static int lively_stone(int pos, int origin);

int owl_lively(int pos)
{
  ASSERT1(ON_BOARD1(pos), pos);
  if (board[pos] == EMPTY)
    return 0;
  return lively_stone(pos, find_origin(pos));
}

void owl_lively_points(int lively[POS_ARRAY_SIZE])
{
  const int end = board_scan_end();
  for (int pos = BOARDMIN; pos < end; pos++) {
    if (!ON_BOARD(pos))
      continue;
    if (board[pos] == EMPTY) {
      lively[pos] = 0;
      continue;
    }
    // The answer belongs to the string and, in a race, to whether the
    // stone is in the other frame's goal: a stone met after its origin
    // takes the origin's answer where that is the same.
    int origin = find_origin(pos);
    if (origin < pos
        && (!other_owl_data
            || !other_owl_data->goal[pos] == !other_owl_data->goal[origin]))
      lively[pos] = lively[origin];
    else
      lively[pos] = lively_stone(pos, origin);
  }
}

// owl_lively of the stone at pos, whose string's origin is origin.
static int lively_stone(int pos, int origin)
{
  if (other_owl_data) {
    if (include_semeai_worms_in_eyespace && other_owl_data->goal[pos])
      return 0;
    if (!include_semeai_worms_in_eyespace && other_owl_data->goal[pos]) {
      int libs[2];
      int liberties = findlib(pos, 2, libs);
      if (liberties >= 3)
        return 1;
      if (liberties == 2) {
        int opponent = OTHER_COLOR(board[pos]);
        if (is_self_atari(libs[0], opponent) && is_self_atari(libs[1], opponent))
          return 1;
      }
    }
    for (int k = 0; k < MAX_OWL_LUNCHES && other_owl_data->lunch[k]; k++)
      if (other_owl_data->lunch[k] == origin
          && other_owl_data->lunch_rescue_points[k] == NO_MOVE)
        return 0;
  }

  ASSERT1(current_owl_data != nullptr, pos);
  if (current_owl_data->inessential[origin])
    return 0;
  for (int k = 0; k < MAX_OWL_LUNCHES && current_owl_data->lunch[k]; k++)
    if (current_owl_data->lunch[k] == origin
        && current_owl_data->lunch_rescue_points[k] == NO_MOVE)
      return 0;
  if (board[pos] == OTHER_COLOR(current_owl_data->color)
      && walled_in_by_goal(current_owl_data, origin))
    return 0;
  return 1;
}

// ---------------------------------------------------------------------------
// Goal growth

void owl_update_goal(int pos, int same_dragon, int lunch,
                     struct owl_frame_record *owl, int race_mode)
{
  int stones[POS_ARRAY_SIZE];
  int num_stones;
  {
    OwlTraceOff trace_off;
    if (same_dragon == GOAL_ADD_STRING_IF_TOUCHING)
      num_stones = findstones(pos, MAX_BOARD_SIZE * MAX_BOARD_SIZE, stones);
    else if (race_mode)
      find_superstring_conservative(pos, &num_stones, stones);
    else
      find_superstring(pos, &num_stones, stones);
  }

  int touching = same_dragon == GOAL_ADD_SUPERSTRING;
  for (int k = 0; k < num_stones && !touching; k++)
    if (owl->goal[stones[k]])
      touching = 1;
  if (touching)
    for (int k = 0; k < num_stones; k++)
      if (owl->goal[stones[k]] == 0)
        owl->goal[stones[k]] = 2;

  if (!race_mode && lunch != NO_MOVE && IS_STONE(board[lunch])) {
    int adj[MAXCHAIN];
    int n = chainlinks(lunch, adj);
    for (int r = 0; r < n; r++)
      if (!owl->goal[adj[r]])
        mark_string(adj[r], owl->goal, 2);
  }

  if (verbose)
    goaldump(owl->goal);
}

bool touches_goal_stone(int pos, const struct owl_frame_record *owl)
{
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (ON_BOARD(n) && board[n] == owl->color && owl->goal[n])
      return true;
  }
  return false;
}

void goaldump(const char goal[POS_ARRAY_SIZE])
{
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && goal[pos])
      gprintf("%o%1m (%d)  ", pos, (int) goal[pos]);
  gprintf("\n");
}

int select_new_goal_origin(struct owl_frame_record *owl)
{
  const int scan_end = board_scan_end();
  for (int pos = BOARDMIN; pos < scan_end; pos++)
    if (ON_BOARD(pos) && board[pos] == owl->color && owl->goal[pos] == 1)
      return find_origin(pos);
  return NO_MOVE;
}

// ---------------------------------------------------------------------------
// Escape values

void compute_owl_escape_values(struct owl_frame_record *owl)
{
  int color = owl->color;
  char safe_stones[POS_ARRAY_SIZE];
  get_lively_stones(OTHER_COLOR(color), safe_stones);
  compute_escape_influence(color, safe_stones, nullptr, nullptr,
                           owl->owl_escape_values);

  /* The escape values with the goal as a wall are the same for every
   * dragon below: computed at the first that needs them. */
  char with_goal[POS_ARRAY_SIZE];
  bool have_with_goal = false;
  const int scan_end = board_scan_end();
  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    if (!ON_BOARD(pos) || !IS_STONE(board[pos]) || owl->goal[pos]
        || dragon[pos].color != color)
      continue;
    int id = dragon[pos].id;
    if (id < 0 || id >= number_of_dragons)
      continue;
    if (dragon[pos].crude_status == ALIVE)
      owl->owl_escape_values[pos] = 6;
    else if (dragon[pos].crude_status == UNKNOWN) {
      if (dragon2[id].moyo_size > 5)
        owl->owl_escape_values[pos] = 4;
      else if (dragon2[id].escape_route > 5) {
        int origin = dragon[pos].origin;
        if (pos == origin) {
          if (!have_with_goal) {
            compute_escape_influence(color, safe_stones, owl->goal, nullptr,
                                     with_goal);
            have_with_goal = true;
          }
          char dragon_stones[POS_ARRAY_SIZE];
          memset(dragon_stones, 0, sizeof(dragon_stones));
          mark_dragon(pos, dragon_stones, 1);
          if (dragon_escape(dragon_stones, color, with_goal) > 5)
            owl->owl_escape_values[pos] = 4;
        }
        else
          owl->owl_escape_values[pos] = owl->owl_escape_values[origin];
      }
    }
  }

  if (debug & DEBUG_ESCAPE) {
    gprintf("Owl escape values:\n");
    for (int i = 0; i < board_size; i++) {
      for (int j = 0; j < board_size; j++)
        gprintf("%o%d", owl->owl_escape_values[POINT_AT(i, j)]);
      gprintf("%o\n");
    }
  }
}

// ---------------------------------------------------------------------------
// Goal worms of a top-level call

void prepare_goal_list(int str, struct owl_frame_record *owl,
                       int list[MAX_GOAL_WORMS], int *flag, int *kworm,
                       int do_list)
{
  ASSERT_NOT_NULL(flag, str);
  if (!kworm) {
    *flag = 0;
    return;
  }

  if (do_list) {
    int used = 0;
    for (int k = 0; k < MAX_GOAL_WORMS; k++)
      list[k] = 0;
    const int scan_end = board_scan_end();
    for (int pos = BOARDMIN; pos < scan_end && used < MAX_GOAL_WORMS; pos++) {
      if (!ON_BOARD(pos) || !IS_STONE(board[pos]) || owl->goal[pos] != 1)
        continue;
      int origin = find_origin(pos);
      int known = 0;
      for (int k = 0; k < used; k++)
        if (list[k] == origin)
          known = 1;
      if (!known)
        list[used++] = pos;
    }
    if (used > 0 && used < MAX_GOAL_WORMS) {
      int id = dragon[list[0]].id;
      if (id >= 0 && id < number_of_dragons) {
        for (int n = 0; n < dragon2[id].neighbors && used < MAX_GOAL_WORMS;
             n++) {
          int d = dragon2[id].neighbor_dragons[n];
          if (d < 0 || d >= number_of_dragons)
            continue;
          int origin = dragon2[d].origin;
          if (board[origin] != owl->color)
            continue;
          for (int w = BOARDMIN; w < scan_end && used < MAX_GOAL_WORMS; w++)
            if (ON_BOARD(w) && IS_STONE(board[w]) && worm[w].origin == w
                && dragon[w].origin == origin && worm[w].size >= 3)
              list[used++] = w;
        }
      }
    }
  }

  // The per-dragon copy is bounded by the table, whatever the number of
  // dragons on the board.
  int id = dragon[str].id;
  if (id >= 0 && id < MAX_DRAGON_IDS)
    for (int k = 0; k < MAX_GOAL_WORMS; k++)
      dragon_goal_worms[id][k] = list[k];
  *flag = 1;
}
