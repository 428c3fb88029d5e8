// The owl life estimate: the static evaluation at every node of the owl
// search.  It rebuilds the frame's eye spaces and half eyes, values each
// eye space of the goal pessimistically, adds what capturing or saving the
// lunches is worth, decides whether the goal lives without further reading
// and proposes vital moves for the side to play.  Also the value of a
// lunch and the correction of vital points that would be played stupidly.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/owl/owl_internal.h"
#include "engine/reading/reading.h"
#include "patterns/db/databases.h"
#include "patterns/matchpat.h"

#define MAX_EYES 200

// One entry of the estimate's eye list.
struct eye_entry {
  struct eye_value_record value;
  int attack_point;
  int is_lunch;
};

// Calls f(pos) for every point from BOARDMIN up to end (exclusive) that
// holds value, in board order.  The board is read eight points at a time
// (where its bytes lie in that order); f must not change it.
template <typename F>
static inline void for_each_point_holding(int value, int end, F f)
{
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  static_assert(POS_ARRAY_SIZE + 8 <= BOARDSIZE, "a whole word is read");
  const uint64_t ones = 0x0101010101010101ull;
  const uint64_t wanted = ones * (unsigned) value;
  for (int base = BOARDMIN; base < end; base += 8) {
    uint64_t word;
    memcpy(&word, &board[base], sizeof(word));
    // A byte is 0 where the point holds value; board values have three
    // bits at most, so bit 0 of each byte says whether any is set.
    const uint64_t x = word ^ wanted;
    uint64_t hits = ~(x | (x >> 1) | (x >> 2)) & ones;
    if (end - base < 8)
      hits &= (1ull << (8 * (end - base))) - 1;
    for (; hits != 0; hits &= hits - 1)
      f(base + (__builtin_ctzll(hits) >> 3));
  }
#else
  for (int pos = BOARDMIN; pos < end; pos++)
    if (board[pos] == value)
      f(pos);
#endif
}

void count_eye_neighbours(struct owl_frame_record *owl, int mw[], int mz[])
{
  int color = owl->color;
  // Counts are read up to the end of the board only, and stay 0 off it.
  const int scan_end = board_scan_end();
  memset(mw, 0, scan_end * sizeof(mw[0]));
  memset(mz, 0, scan_end * sizeof(mz[0]));
  const struct eye_space_record *eye = owl->eye;
  for_each_point_holding(color, scan_end, [&](int pos) {
    // A stone counts once for each proper point of the colour's eye
    // spaces among its eight neighbours.
    int *count = owl->goal[pos] ? mw : mz;
    // The neighbours by their offsets from the stone.
    const Intersection *const at = board + pos;
    const struct eye_space_record *const eye_at = eye + pos;
    auto note = [&](int d) {
      if (at[d] != GRAY && eye_at[d].color == color && !eye_at[d].is_marginal)
        count[eye_at[d].origin]++;
    };
    note(SOUTH(0));
    note(WEST(0));
    note(NORTH(0));
    note(EAST(0));
    note(SW(0));
    note(NW(0));
    note(NE(0));
    note(SE(0));
  });
}

// A move of the goal's owner at a liberty of the goal is played only when
// it is no self-atari, or a ko, or safe.
static int acceptable_defense(struct owl_frame_record *owl, int point)
{
  int color = owl->color;
  int liberty = 0;
  for (int k = 0; k < 4; k++) {
    int n = point + delta[k];
    if (ON_BOARD(n) && board[n] == color && owl->goal[n])
      liberty = 1;
  }
  if (!liberty)
    return 1;
  return !is_self_atari(point, color) || is_ko(point, color, nullptr)
         || safe_move(point, color) != 0;
}

// Whether the frame's lunches may be used as they are: found, and still
// standing on the board with their capture and rescue points empty.  Lunches
// found during a reading that has since been taken back can name points
// that are occupied now; those are looked for again.
static int lunches_fit_the_board(const struct owl_frame_record *owl)
{
  if (!owl->lunches_are_current)
    return 0;
  int other = OTHER_COLOR(owl->color);
  for (int k = 0; k < MAX_OWL_LUNCHES; k++) {
    int lunch = owl->lunch[k];
    if (lunch == NO_MOVE)
      continue;
    if (board[lunch] != other)
      return 0;
    int capture = owl->lunch_capture_points[k];
    int rescue = owl->lunch_rescue_points[k];
    if ((capture != NO_MOVE && board[capture] != EMPTY)
        || (rescue != NO_MOVE && board[rescue] != EMPTY))
      return 0;
  }
  return 1;
}

// Moves the attacker's way of saving a lunch to the other liberty of a
// two-liberty goal string next to it when that gives the lunch more room.
static int better_lunch_rescue(int lunch, int rescue)
{
  int color = OTHER_COLOR(board[lunch]);
  for (int k = 0; k < 4; k++) {
    int n = rescue + delta[k];
    if (!ON_BOARD(n) || board[n] != color || countlib(n) != 2)
      continue;
    int libs[2];
    findlib(n, 2, libs);
    int other_lib = libs[0] == rescue ? libs[1] : libs[0];
    if (accuratelib(other_lib, board[lunch], MAXCHAIN, nullptr)
            > accuratelib(rescue, board[lunch], MAXCHAIN, nullptr)
        && does_defend(other_lib, lunch)) {
      if (debug & DEBUG_OWL)
        gprintf("Moved defense of lunch %1m from %1m to %1m.\n", lunch,
                rescue, other_lib);
      return other_lib;
    }
  }
  return rescue;
}

// The defender's capture of a lunch: when the capturing point is not safe,
// a defence of a threatened goal string that also captures; on the edge, a
// capture from the second line that keeps the stone safe.
static int better_lunch_capture(int lunch, int capture, int color)
{
  if (!safe_move(capture, color)) {
    for (int k = 0; k < 4; k++) {
      int n = capture + delta[k];
      if (!ON_BOARD(n) || board[n] != color)
        continue;
      int acode = 0;
      int dcode = 0;
      int dpos = NO_MOVE;
      if (attack_and_defend(n, &acode, nullptr, &dcode, &dpos)
          && dpos != NO_MOVE && does_attack(dpos, lunch)) {
        if (debug & DEBUG_OWL)
          gprintf("Moved attack of lunch %1m from %1m to %1m.\n", lunch,
                  capture, dpos);
        return dpos;
      }
    }
    return capture;
  }

  if (!is_edge_vertex(lunch) || !is_edge_vertex(capture)
      || !neighbor_of_string(capture, lunch))
    return capture;
  int size = countstones(lunch);
  if (size == 2) {
    int libs[3];
    if (findlib(lunch, 3, libs) != 2 || !is_edge_vertex(libs[0])
        || !is_edge_vertex(libs[1]))
      return capture;
  }
  else if (size != 1)
    return capture;
  for (int k = 0; k < 4; k++) {
    int inward = capture + delta[k];
    if (ON_BOARD(capture - delta[k]) || board[inward] != EMPTY)
      continue;
    if (does_attack(inward, lunch) && safe_move(inward, color))
      return inward;
    break;
  }
  return capture;
}

// A ko eye: an empty point enclosed by goal stones and one more stone of
// the goal's colour, in atari, which the attacker's only way in captures
// and the defender can take back at once.  The false-eye test calls such a point no eye, but it stays an
// eye until the attacker wins the ko.
static int is_ko_eye(const struct owl_frame_record *owl, int pos)
{
  int color = owl->color;
  if (board[pos] != EMPTY)
    return 0;
  // Only a point all of whose neighbours are the goal's colour or off the
  // board can be a ko for the attacker; most points fail this at once.
  // Those two values, and no other, have the colour's bit (GRAY has both).
  static_assert(EMPTY == 0 && (WHITE & BLACK) == 0 && GRAY == (WHITE | BLACK),
                "board values as colour bits");
  if (!(board[SOUTH(pos)] & board[WEST(pos)] & board[NORTH(pos)]
        & board[EAST(pos)] & color))
    return 0;
  int stone = NO_MOVE;
  if (!is_ko(pos, OTHER_COLOR(color), &stone))
    return 0;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (ON_BOARD(n) && n != stone && !owl->goal[n])
      return 0;
  }
  return 1;
}

// Room a point must have (open_room plus its escape value) to be proposed:
// six points around it that no opponent stone touches.
#define MIN_ROOM 12

// How open an empty point is for the goal's colour: 2 when no opponent
// stone touches it, 1 when a single one does, 0 otherwise.
static int open_value(int pos, int other)
{
  if (board[pos] != EMPTY)
    return 0;
  int enemies = 0;
  for (int k = 0; k < 4; k++)
    if (board[pos + delta[k]] == other)
      enemies++;
  return enemies == 0 ? 2 : enemies == 1 ? 1 : 0;
}

// Open room around a point off the edge for the goal's colour: the open
// values of the points within two steps (Manhattan distance).  Every such
// point is inside the bordered board, and one off the board is GRAY, open
// value 0.  Each point's open value is worked out once per scan, in
// values (-1: not yet).
static int open_room(int pos, int other, signed char values[BOARDSIZE])
{
  static const int around[13] = {
      -2 * BOARD_STRIDE,
      -BOARD_STRIDE - 1, -BOARD_STRIDE, -BOARD_STRIDE + 1,
      -2, -1, 0, 1, 2,
      BOARD_STRIDE - 1, BOARD_STRIDE, BOARD_STRIDE + 1,
      2 * BOARD_STRIDE};
  int room = 0;
  for (int k = 0; k < 13; k++) {
    const int p = pos + around[k];
    if (values[p] < 0)
      values[p] = (signed char) open_value(p, other);
    room += values[p];
  }
  return room;
}

// Moves that give the goal room to make eyes or run: a stone next to the
// goal, a one-point jump or a diagonal step from it, into open space.  Eye
// spaces in the open belong to neither side yet, so the estimate finds no
// vital point there and the shape patterns may have nothing to say; these
// keep the defender from being read dead for want of a move to try.
static int find_room_moves(struct owl_frame_record *owl,
                           struct owl_move_record vital_moves[MAX_MOVES],
                           int for_attacker)
{
  int color = owl->color;
  int other = OTHER_COLOR(color);
  // The points a goal stone can be near in the sense below: its eight
  // neighbours and the points two steps away in a line over an empty
  // point.  Only these are examined.
  char near_stone[POS_ARRAY_SIZE];
  memset(near_stone, 0, sizeof(near_stone));
  const int scan_end = board_scan_end();
  int first_stone = NO_MOVE;
  int last_stone = NO_MOVE;
  for_each_point_holding(color, scan_end, [&](int pos) {
    if (!owl->goal[pos])
      return;
    if (first_stone == NO_MOVE)
      first_stone = pos;
    last_stone = pos;
    for (int k = 0; k < 8; k++) {
      int n = pos + delta[k];
      if (!ON_BOARD(n))
        continue;
      near_stone[n] = 1;
      if (k < 4 && board[n] == EMPTY && ON_BOARD(n + delta[k]))
        near_stone[n + delta[k]] = 1;
    }
  });

  int best[2] = {NO_MOVE, NO_MOVE};
  int best_room[2] = {0, 0};
  signed char open_values[BOARDSIZE];
  memset(open_values, -1, sizeof(open_values));
  // The marks lie within two rows of the goal's first and last stones.
  const int first = first_stone - 2 * BOARD_STRIDE > BOARDMIN
                        ? first_stone - 2 * BOARD_STRIDE : BOARDMIN;
  const int end = last_stone + 2 * BOARD_STRIDE + 1 < scan_end
                      ? last_stone + 2 * BOARD_STRIDE + 1 : scan_end;
  for (int pos = first; pos < end; pos++) {
    if (!near_stone[pos] || board[pos] != EMPTY || is_edge_vertex(pos))
      continue;
    int near_goal = 0;
    int enemies = 0;
    int empties = 0;
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (board[n] == other)
        enemies++;
      if (board[n] == EMPTY)
        empties++;
      if (board[n] == color && owl->goal[n])
        near_goal = 1;
      else if (board[n] == EMPTY && ON_BOARD1(n + delta[k])
               && board[n + delta[k]] == color && owl->goal[n + delta[k]])
        near_goal = 1;
    }
    for (int k = 4; k < 8 && !near_goal; k++) {
      int d = pos + delta[k];
      if (ON_BOARD(d) && board[d] == color && owl->goal[d]
          && (board[pos + BOARD_STRIDE * deltai[k]] == EMPTY
              || board[pos + deltaj[k]] == EMPTY))
        near_goal = 1;
    }
    if (!near_goal || enemies > 1 || empties < 2)
      continue;
    int room = open_room(pos, other, open_values) + owl->owl_escape_values[pos];
    if (room < MIN_ROOM || room <= best_room[1])
      continue;
    if (is_self_atari(pos, color))
      continue;
    if (room > best_room[0]) {
      best[1] = best[0];
      best_room[1] = best_room[0];
      best[0] = pos;
      best_room[0] = room;
    }
    else {
      best[1] = pos;
      best_room[1] = room;
    }
  }
  int found = 0;
  for (int k = 0; k < 2; k++) {
    if (best[k] == NO_MOVE || safe_move(best[k], color) == 0)
      continue;
    found++;
    if (for_attacker)
      continue;
    if (debug & DEBUG_OWL)
      gprintf("room at %1m, score %d\n", best[k], 30 - 5 * k);
    owl_add_move(vital_moves, best[k], 30 - 5 * k, "room",
                 GOAL_ADD_SUPERSTRING, NO_MOVE, 0, NO_MOVE, MAX_MOVES);
  }
  return found;
}

// How far from the goal the open room is looked for, in steps over empty
// points.
#define ROOM_RADIUS 6

// Open room (open_room_size) that lets a goal live once the reading is
// past its first moves (eight open points off the edge), and room that
// lets it live from the start.
#define ROOM_TO_LIVE 32
#define ROOM_TO_LIVE_AT_ONCE 64

// Stack level from which ROOM_TO_LIVE is enough: the defender has had a
// move and the attacker his answer.
#define ROOM_DEPTH 2

// Whether a string of the goal with one or two liberties can be captured:
// room does not help a goal that loses stones first.
// The goal's stones lie from first to last.
static int goal_string_in_danger(struct owl_frame_record *owl, int first,
                                 int last)
{
  for (int pos = first; pos <= last; pos++) {
    if (board[pos] != owl->color || !owl->goal[pos]
        || find_origin(pos) != pos || countlib(pos) > 2)
      continue;
    if (attack(pos, nullptr))
      return 1;
  }
  return 0;
}

// Breadth-first distances over empty points from the given stones, -1
// where none arrives within limit steps.
static void empty_distances(const int from[], int num_from, int limit,
                            int dist[BOARDSIZE])
{
  int queue[POS_ARRAY_SIZE];
  int queued = 0;
  // Only points on the board are read back.
  const int scan_end = board_scan_end();
  for (int pos = 0; pos < scan_end; pos++)
    dist[pos] = -1;
  // An empty point is on the board; the neighbours are visited in the
  // order of delta[].
  auto reach = [&](int n, int d) {
    if (board[n] == EMPTY && dist[n] < 0) {
      dist[n] = d;
      queue[queued++] = n;
    }
  };
  for (int s = 0; s < num_from; s++) {
    int pos = from[s];
    reach(SOUTH(pos), 1);
    reach(WEST(pos), 1);
    reach(NORTH(pos), 1);
    reach(EAST(pos), 1);
  }
  for (int q = 0; q < queued; q++) {
    int pos = queue[q];
    int d = dist[pos];
    if (d >= limit)
      continue;
    reach(SOUTH(pos), d + 1);
    reach(WEST(pos), d + 1);
    reach(NORTH(pos), d + 1);
    reach(EAST(pos), d + 1);
  }
}

// The open room of the goal: the empty points of its own sphere, which it
// reaches over empty points (at most ROOM_RADIUS steps) strictly sooner
// than any lively opponent stone does, and which are not the opponent's
// territory (by the influence at the start of the reading).  A point
// counts 4 when the opponent needs two moves or more to touch it, 2 when
// one move does, half that on the edge.  Points as near to the opponent
// as to the goal are contested: whoever moves first takes them, so they
// are nobody's room.  Eye spaces in the open belong to neither side yet,
// so the eye-space analysis sees nothing there; this is what a player
// sees instead: space to make eyes in that the opponent cannot reduce at
// once.  A goal with a short string that can be captured has none.
int open_room_size(struct owl_frame_record *owl)
{
  int color = owl->color;
  int other = OTHER_COLOR(color);
  const struct influence_record *territory =
      color == WHITE ? &initial_white_influence : &initial_black_influence;
  int goal_stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE] = {};
  int enemy_stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE] = {};
  int num_goal = 0;
  int num_enemy = 0;
  const int scan_end = board_scan_end();
  for_each_point_holding(color, scan_end, [&](int pos) {
    if (owl->goal[pos])
      goal_stones[num_goal++] = pos;
  });
  for_each_point_holding(other, scan_end, [&](int pos) {
    enemy_stones[num_enemy++] = pos;
  });
  if (num_goal == 0)
    return 0;
  // The rows the goal spans, from its first and last stone.
  const int top = POS_ROW(goal_stones[0]);
  const int bottom = POS_ROW(goal_stones[num_goal - 1]);
  // Sized for the bordered board: the neighbours of edge points are read.
  int goal_dist[BOARDSIZE];
  int enemy_dist[BOARDSIZE];
  empty_distances(goal_stones, num_goal, ROOM_RADIUS, goal_dist);
  // An opponent farther than ROOM_RADIUS counts as none: no point of the
  // goal's sphere is farther from the goal, and at three steps or more the
  // weight is already the full one.
  int enemy_limit = 2 * board_size < ROOM_RADIUS ? 2 * board_size : ROOM_RADIUS;
  // A step over empty points changes the row by one at most: a stone more
  // than ROOM_RADIUS + enemy_limit rows from the goal reaches no point of
  // the sphere within enemy_limit steps.  Of the others, the lively ones
  // spread, in board order.
  const int reach = ROOM_RADIUS + enemy_limit;
  const int first_enemy = POINT_AT(top - reach > 0 ? top - reach : 0, 0);
  const int last_enemy = POINT_AT(
      bottom + reach < board_size - 1 ? bottom + reach : board_size - 1,
      board_size - 1);
  int lively_enemies = 0;
  for (int k = 0; k < num_enemy; k++) {
    const int pos = enemy_stones[k];
    if (pos >= first_enemy && pos <= last_enemy && owl_lively(pos))
      enemy_stones[lively_enemies++] = pos;
  }
  empty_distances(enemy_stones, lively_enemies, enemy_limit, enemy_dist);

  // The sphere lies within ROOM_RADIUS rows of the goal.
  const int first_row = top - ROOM_RADIUS > 0 ? top - ROOM_RADIUS : 0;
  const int last_row =
      bottom + ROOM_RADIUS < board_size - 1 ? bottom + ROOM_RADIUS : board_size - 1;
  int room = 0;
  for (int pos = POINT_AT(first_row, 0); pos <= POINT_AT(last_row, board_size - 1);
       pos++) {
    // Off the board (not empty) the distance is -1.
    if (goal_dist[pos] < 0)
      continue;
    int enemy = enemy_dist[pos];
    if (enemy >= 0 && enemy <= goal_dist[pos])
      continue;
    if (whose_territory(territory, pos) == other)
      continue;
    int weight = (enemy < 0 || enemy >= 3) ? 4 : 2;
    room += is_edge_vertex(pos) ? weight / 2 : weight;
  }
  if (room > 0
      && goal_string_in_danger(owl, goal_stones[0], goal_stones[num_goal - 1]))
    return 0;
  return room;
}

int owl_estimate_life(struct owl_frame_record *owl,
                      struct owl_frame_record *partner_frame,
                      struct owl_move_record vital_moves[MAX_MOVES],
                      const char **alive_reason, int for_attacker,
                      struct eye_value_record *probable_eyes, int *eyemin,
                      int *eyemax)
{
  OwlTraceOff trace_off;
  OwlWalledInMemo walled_in_memo(owl);
  int color = owl->color;
  int other = OTHER_COLOR(color);
  int saved_debug = debug;
  if (!(debug & DEBUG_OWL))
    debug &= ~DEBUG_EYES;

  // Read at points of the board only.
  int vital_values[POS_ARRAY_SIZE];
  memset(vital_values, 0, board_scan_end() * sizeof(vital_values[0]));
  int dummy_min;
  int dummy_max;
  if (!eyemin)
    eyemin = &dummy_min;
  if (!eyemax)
    eyemax = &dummy_max;
  *eyemin = 0;
  *eyemax = 0;
  clear_owl_move_list(vital_moves, MAX_MOVES);

  // Domains.
  if (!lunches_fit_the_board(owl))
    owl_find_lunches(owl);
  current_owl_data = owl;
  other_owl_data = partner_frame;
  if (partner_frame) {
    ASSERT_TEXT(owl->color == OTHER_COLOR(partner_frame->color),
                "owla->color == (WHITE+BLACK-(owlb->color))", NO_MOVE);
    if (!lunches_fit_the_board(partner_frame))
      owl_find_lunches(partner_frame);
  }
  struct eye_space_record *partner_eye =
      partner_frame ? partner_frame->eye : nullptr;
  if (color == BLACK)
    make_domains(owl->eye, partner_eye, 1);
  else
    make_domains(partner_eye, owl->eye, 1);

  // Relevant eye spaces and half eyes.
  int mw[POS_ARRAY_SIZE];
  int mz[POS_ARRAY_SIZE];
  count_eye_neighbours(owl, mw, mz);
  const int scan_end = board_scan_end();
  for (int pos = BOARDMIN; pos < scan_end; pos++)
    if (ON_BOARD(pos)) {
      owl->half_eye[pos].value = 10.0f;
      owl->half_eye[pos].type = 0;
    }
  // make_domains left the eye spaces partitioned.  Only a false eye made
  // marginal can split a space or change its counts; without one, the
  // partition and the counts above stand as they are.
  if (find_half_and_false_eyes(color, owl->eye, owl->half_eye, mw)) {
    partition_eyespaces(owl->eye, color);
    count_eye_neighbours(owl, mw, mz);
  }

  // Eyes.
  struct eye_entry eyes[MAX_EYES];
  int num_eyes = 0;
  int num_lunches = 0;
  set_eyevalue(probable_eyes, 0, 0, 0, 0);
  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    // mw is 0 off the board.
    if (mw[pos] <= 1)
      continue;
    if (num_eyes >= MAX_EYES)
      break;
    struct eye_value_record value;
    int pessimistic_min;
    int attack_point = NO_MOVE;
    int defense_point = NO_MOVE;
    compute_eyes_pessimistic(pos, &value, &pessimistic_min, &attack_point,
                             &defense_point, owl->eye, owl->half_eye);
    if (mw[pos] < mz[pos] || (mw[pos] < 3 * mz[pos] && mz[pos] > 5))
      pessimistic_min = 0;

    struct eye_entry *entry = &eyes[num_eyes++];
    entry->value = value;
    entry->attack_point = NO_MOVE;
    entry->is_lunch = 0;
    *eyemin += pessimistic_min;
    owl->eye[pos].value = value;

    int move_value = 0;
    const char *reason = "";
    if (eye_move_urgency(&value)) {
      if (max_eyes(&value) - min_eyes(&value) == 2)
        move_value = 70;
      else if (max_eyes(&value) - pessimistic_min == 2)
        move_value = 60;
      else
        move_value = 50;
      reason = "vital move";
    }
    else if (max_eyes(&value) != pessimistic_min) {
      move_value = max_eyes(&value) - pessimistic_min == 2 ? 40 : 30;
      reason = "marginal eye space";
    }
    if (move_value == 0)
      continue;

    if (for_attacker && attack_point != NO_MOVE) {
      if (vital_values[attack_point] > 0) {
        move_value += vital_values[attack_point];
        if (move_value > 98)
          move_value = 98;
      }
      if (debug & DEBUG_OWL)
        gprintf("%s at %1m, score %d (eye at %1m, value %s, pessimistic_min %d)\n",
                reason, attack_point, move_value, pos,
                eyevalue_to_string(&value), pessimistic_min);
      if (owl->eye[attack_point].is_marginal
          && modify_stupid_eye_vital_point(owl, &attack_point, 1)
          && attack_point != NO_MOVE && (debug & DEBUG_OWL))
        gprintf("vital point looked stupid, moved it to %1m\n",
                attack_point);
      if (attack_point != NO_MOVE) {
        owl_add_move(vital_moves, attack_point, move_value, reason,
                     GOAL_ADD_SUPERSTRING_IF_TOUCHING, NO_MOVE, 0, NO_MOVE,
                     MAX_MOVES);
        vital_values[attack_point] = move_value;
        entry->attack_point = attack_point;
      }
    }
    else if (!for_attacker && defense_point != NO_MOVE
             && board[defense_point] == EMPTY
             && acceptable_defense(owl, defense_point)) {
      if (vital_values[defense_point] > 0) {
        move_value += vital_values[defense_point];
        if (move_value > 98)
          move_value = 98;
      }
      if (debug & DEBUG_OWL)
        gprintf("%s at %1m, score %d (eye at %1m, value %s, pessimistic_min %d)\n",
                reason, defense_point, move_value, pos,
                eyevalue_to_string(&value), pessimistic_min);
      if ((owl->eye[defense_point].is_marginal
           || owl->eye[defense_point].origin != pos)
          && modify_stupid_eye_vital_point(owl, &defense_point, 0)
          && (debug & DEBUG_OWL))
        gprintf("vital point looked stupid, moved it to %1m\n",
                defense_point);
      owl_add_move(vital_moves, defense_point, move_value, reason,
                   GOAL_ADD_SUPERSTRING_IF_TOUCHING, NO_MOVE, 0, NO_MOVE,
                   MAX_MOVES);
      vital_values[defense_point] = move_value;
    }
  }

  // Ko eyes the eye spaces above leave out: half an eye each, the
  // attacker's vital point being the ko capture.
  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    if (board[pos] != EMPTY || !is_ko_eye(owl, pos))
      continue;
    if (num_eyes >= MAX_EYES)
      break;
    int origin = owl->eye[pos].origin;
    if (owl->eye[pos].color == color && origin != NO_MOVE && mw[origin] > 1)
      continue;
    struct eye_entry *entry = &eyes[num_eyes++];
    entry->attack_point = NO_MOVE;
    entry->is_lunch = 0;
    // Once the defender is komaster of this ko the attacker may not take
    // it in this line of the reading: the eye is whole.
    int komaster = get_komaster();
    if ((komaster == color && pos == get_kom_pos())
        || komaster == GRAY_WHITE || komaster == GRAY_BLACK) {
      set_eyevalue(&entry->value, 1, 1, 1, 1);
      (*eyemin)++;
      continue;
    }
    set_eyevalue(&entry->value, 0, 0, 1, 1);
    if (!for_attacker)
      continue;
    int move_value = 50;
    if (vital_values[pos] > 0 && move_value + vital_values[pos] <= 98)
      move_value += vital_values[pos];
    if (debug & DEBUG_OWL)
      gprintf("vital move at %1m, score %d (ko eye)\n", pos, move_value);
    owl_add_move(vital_moves, pos, move_value, "vital move",
                 GOAL_ADD_SUPERSTRING_IF_TOUCHING, NO_MOVE, 0, NO_MOVE,
                 MAX_MOVES);
    vital_values[pos] = move_value;
    entry->attack_point = pos;
  }

  // Lunches the opponent can still save.
  for (int k = 0; k < MAX_OWL_LUNCHES && owl->lunch[k] != NO_MOVE; k++) {
    int lunch = owl->lunch[k];
    if (owl->lunch_rescue_points[k] == NO_MOVE || num_eyes >= MAX_EYES)
      continue;
    int lmin;
    int probable;
    int lmax;
    sniff_lunch(lunch, &lmin, &probable, &lmax, owl);
    struct eye_value_record lunch_value;
    set_eyevalue(&lunch_value, 0, 0, probable, probable);
    *eyemax += lmax;

    int stones = countstones(lunch);
    int value;
    if (probable == 0) {
      if (stones == 1)
        continue;
      value = 20;
    }
    else if (probable == 1 && lmax == 1)
      value = 60 + stones;
    else if (probable == 1 && lmax == 2)
      value = 70 + stones;
    else
      value = 75 + stones;
    if (owl->lunch_capture_codes[k] != WIN)
      value -= 10;

    if (for_attacker) {
      int point = better_lunch_rescue(lunch, owl->lunch_rescue_points[k]);
      if (vital_values[point] > 0) {
        int ne;
        for (ne = 0; ne < num_eyes - num_lunches; ne++)
          if (eyes[ne].attack_point == point)
            break;
        ASSERT1(ne < num_eyes - num_lunches, point);
        struct eye_value_record merged;
        add_eyevalues(&eyes[ne].value, &lunch_value, &merged);
        merged.a = 0;
        merged.b = 0;
        eyes[ne].value = merged;
      }
      else {
        struct eye_entry *entry = &eyes[num_eyes++];
        entry->value = lunch_value;
        entry->attack_point = NO_MOVE;
        entry->is_lunch = 1;
        num_lunches++;
      }
      if (debug & DEBUG_OWL)
        gprintf("save lunch at %1m with %1m, score %d, probable eye %d, max eye %d\n",
                lunch, point, value, probable, lmax);
      owl_add_move(vital_moves, point, value, "save lunch",
                   GOAL_ADD_SUPERSTRING_IF_TOUCHING, NO_MOVE, 0, NO_MOVE,
                   MAX_MOVES);
    }
    else {
      int point =
          better_lunch_capture(lunch, owl->lunch_capture_points[k], color);
      if (debug & DEBUG_OWL)
        gprintf("eat lunch at %1m with %1m, score %d, probable eye %d, max eye %d\n",
                lunch, point, value, probable, lmax);
      int eaten = (owl->lunch_capture_codes[k] == WIN
                   || is_illegal_ko_capture(point, color))
                      ? lunch
                      : NO_MOVE;
      owl_add_move(vital_moves, point, value, "eat lunch",
                   GOAL_ADD_SUPERSTRING_IF_TOUCHING, eaten, 0, NO_MOVE,
                   MAX_MOVES);
      struct eye_entry *entry = &eyes[num_eyes++];
      entry->value = lunch_value;
      entry->attack_point = NO_MOVE;
      entry->is_lunch = 1;
      num_lunches++;
    }
  }

  // Open room around the goal: each place to grow into may become an eye.
  if (!partner_frame)
    *eyemax += find_room_moves(owl, vital_moves, for_attacker);

  // Totals.
  int plain_eyes = 0;
  for (int k = 0; k < num_eyes; k++) {
    if (eyes[k].is_lunch)
      continue;
    add_eyevalues(probable_eyes, &eyes[k].value, probable_eyes);
    plain_eyes++;
  }
  *eyemax += max_eyes(probable_eyes);
  if (plain_eyes >= 2 && max_eye_threat(probable_eyes) > 1)
    (*eyemax)++;
  for (int k = 0; k < num_eyes; k++)
    if (eyes[k].is_lunch)
      add_eyevalues(probable_eyes, &eyes[k].value, probable_eyes);
  debug = saved_debug;

  // Vital points of the eye space.
  struct owl_move_record answers[MAX_MOVES];
  clear_owl_move_list(answers, MAX_MOVES);
  memset(found_matches, 0, sizeof(found_matches));
  matches_found = 0;
  if (level >= 8) {
    memset(owl->owl_safe_cache, 0, sizeof(owl->owl_safe_cache));
    if (!for_attacker)
      matchpat(owl_shapes_callback, other, &owl_vital_apat_db, answers,
               owl->goal);
    else if (max_eyes(probable_eyes) >= 2)
      matchpat(owl_shapes_callback, other, &owl_vital_apat_db, vital_moves,
               owl->goal);
  }
  if ((debug & DEBUG_EYES) && (debug & DEBUG_OWL))
    gprintf("owl: eyemin=%d matches_found=%d\n", *eyemin, matches_found);
  *eyemin -= matches_found;
  if (*eyemin < 0)
    *eyemin = 0;

  // Decision.
  int sure = min_eyes(probable_eyes);
  if (*eyemin >= 2) {
    *alive_reason = "2 or more secure eyes";
    return 1;
  }
  if (*eyemin == 1 && sure >= 4) {
    *alive_reason = "1 secure eye, likely >= 4";
    return 1;
  }
  if (stackp > owl_distrust_depth && sure >= 2 && matches_found == 0) {
    *alive_reason = "getting deep, looks lively";
    return 1;
  }
  // Much open room: the goal can make its eyes there whatever the
  // attacker does next.  Past the first moves of a line the reading stops
  // here; with much more room already at the start.  Not in a capturing
  // race, where the partner's liberties decide.
  if (!partner_frame) {
    int room = open_room_size(owl);
    if (debug & DEBUG_OWL)
      gprintf("open room %d\n", room);
    if (room >= ROOM_TO_LIVE_AT_ONCE
        || (stackp > ROOM_DEPTH && room >= ROOM_TO_LIVE)) {
      *alive_reason = "much open room";
      return 1;
    }
  }
  int would_live = *eyemin + matches_found;
  if (!for_attacker && answers[0].value >= 0
      && (would_live >= 2 || (would_live == 1 && sure >= 4)
          || (stackp > owl_distrust_depth && sure >= 2)))
    owl_add_move(vital_moves, answers[0].defense_point, answers[0].value,
                 answers[0].name, GOAL_ADD_SUPERSTRING, NO_MOVE, 0, NO_MOVE,
                 MAX_MOVES);
  return 0;
}

// ---------------------------------------------------------------------------
// Lunches

void estimate_lunch_eye_value(int lunch, int *min, int *probable, int *max,
                              int appreciate_one_two_lunches)
{
  int size = countstones(lunch);
  int other = OTHER_COLOR(board[lunch]);
  if (size >= 7) {
    *min = 2; *probable = 2; *max = 2;
  }
  else if (size >= 5) {
    *min = 1; *probable = 2; *max = 2;
  }
  else if (size >= 3) {
    *min = 0; *probable = 1; *max = 2;
  }
  else if (size == 2) {
    int stones[2];
    findstones(lunch, 2, stones);
    if (!obvious_false_eye(stones[0], other)
        && !obvious_false_eye(stones[1], other)) {
      *min = 0; *probable = 1; *max = 1;
      return;
    }
    *min = 0; *probable = 0; *max = 0;
    if (!appreciate_one_two_lunches)
      return;
    for (int k = 0; k < 2; k++) {
      int i = POS_ROW(stones[k]);
      int j = POS_COL(stones[k]);
      int di = i < board_size - 1 - i ? i : board_size - 1 - i;
      int dj = j < board_size - 1 - j ? j : board_size - 1 - j;
      if ((di == 0 && dj == 1) || (di == 1 && dj == 0)) {
        *probable = 1;
        *max = 1;
        return;
      }
    }
  }
  else {
    *min = 0;
    if (obvious_false_eye(lunch, other)) {
      *probable = 0; *max = 0;
    }
    else {
      *probable = 1; *max = 1;
    }
  }
}

void sniff_lunch(int lunch, int *min, int *probable, int *max,
                 struct owl_frame_record *owl)
{
  ASSERT1(IS_STONE(board[lunch]), lunch);
  if (owl->boundary[lunch] == 2) {
    *min = 2; *probable = 2; *max = 2;
    return;
  }

  int libs[MAXCHAIN];
  int liberties = findlib(lunch, MAXCHAIN, libs);
  for (int k = 0; k < liberties && k < MAXCHAIN; k++) {
    int lib = libs[k];
    if (owl->owl_escape_values[lib] <= 0 || is_self_atari(lib, owl->color))
      continue;
    int near_goal = 0;
    for (int r = 0; r < 8; r++) {
      int n = lib + delta[r];
      if (ON_BOARD(n) && owl->goal[n])
        near_goal = 1;
    }
    if (!near_goal) {
      *min = 2; *probable = 2; *max = 2;
      return;
    }
  }

  estimate_lunch_eye_value(lunch, min, probable, max, 1);
  // A single stone taken by a ko capture leaves a ko eye: it holds until
  // the opponent wins the ko back, even where the diagonals make the
  // point look false.
  if (*probable == 0 && countstones(lunch) == 1 && is_ko_point(lunch)) {
    *probable = 1;
    *max = 1;
  }
  if (*probable >= 2 || is_ko_point(lunch))
    return;

  int adj[MAXCHAIN];
  int n = chainlinks(lunch, adj);
  int outside = 0;
  for (int r = 0; r < n; r++)
    if (!owl->goal[adj[r]])
      outside = 1;
  if (!outside)
    return;
  int before = dragon_escape(owl->goal, owl->color, owl->owl_escape_values);
  if (before >= 5)
    return;
  char joined[POS_ARRAY_SIZE];
  memcpy(joined, owl->goal, sizeof(joined));
  for (int r = 0; r < n; r++)
    if (!owl->goal[adj[r]])
      mark_string(adj[r], joined, 2);
  int after = dragon_escape(joined, owl->color, owl->owl_escape_values);
  if (after - before < 3)
    return;
  if (after >= 8 || (before == 0 && after >= 5)) {
    *probable = 2;
    *max = 2;
  }
  else if (*max < 2)
    (*max)++;
}

int vital_chain(int pos)
{
  int min;
  int probable;
  int max;
  sniff_lunch(pos, &min, &probable, &max, current_owl_data);
  return max;
}

// ---------------------------------------------------------------------------
// Stupid vital points

int modify_stupid_eye_vital_point(struct owl_frame_record *owl,
                                  int *vital_point, int is_attack_point)
{
  int p = *vital_point;
  int color = owl->color;
  int other = OTHER_COLOR(color);

  // A first-line point with room above: play one line up instead.
  for (int k = 0; k < 4; k++) {
    int u = delta[k];
    int r = delta[(k + 1) % 4];
    if (ON_BOARD(p - u) || board[p + u] != EMPTY || board[p + r] != EMPTY
        || board[p - r] != EMPTY)
      continue;
    if (board[p + 2 * u] != EMPTY || board[p + u + r] != EMPTY
        || board[p + u - r] != EMPTY) {
      *vital_point = p + u;
      return 1;
    }
  }

  if (!is_attack_point) {
    // The opponent could not play here: take the liberty of a diagonal
    // opponent stone in atari instead.
    if (approxlib(p, other, 1, nullptr) == 0)
      for (int k = 4; k < 8; k++) {
        int d = p + delta[k];
        if (board[d] == other && countlib(d) == 1) {
          findlib(d, 1, vital_point);
          return 1;
        }
      }
    return 0;
  }

  // A capture that leaves the capturing stone in atari is dropped when the
  // defender can take it back at once.
  if (board[p] != EMPTY || !does_capture_something(p, other))
    return 0;
  int dropped = 0;
  if (trymove(p, other, "modify_stupid_eye_vital_point", NO_MOVE)) {
    if (countlib(p) == 1) {
      int lib;
      findlib(p, 1, &lib);
      if (trymove(lib, color, "modify_stupid_eye_vital_point", NO_MOVE)) {
        dropped = board[p] == EMPTY;
        popgo();
      }
    }
    popgo();
  }
  if (dropped)
    *vital_point = NO_MOVE;
  return dropped;
}
