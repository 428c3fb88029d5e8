/* Spreading of connection distances: best-first by distance with a
 * cutoff; the shape tests that need ladder reading are postponed into a
 * heap of delayed entries and decided only when their distance is the
 * smallest one pending. */

#include "engine/connect/connection_distance.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/hash.h"
#include "engine/board/settings.h"
#include "engine/reading/reading.h"

static int dropped_delayed_entries = 0;
static unsigned int tactical_readings = 0;

/* Distances are never negative (nor NaN), and such single-precision
 * values order exactly like their bit patterns read as unsigned integers:
 * the queue and the heap compare them so, which on a machine without a
 * floating-point unit saves a library call per comparison. */
static inline uint32_t order_key(float f)
{
  uint32_t u;
  memcpy(&u, &f, sizeof u);
  return u;
}

static inline bool closer(float a, float b)
{
  return order_key(a) < order_key(b);
}

/* The step costs that depend on a liberty count, as the formulas give
 * them, looked up instead of computed at every expansion. */
struct StepCosts {
  float open_point[6];   /* 0.8 + 0.05 * libs, libs < 6 */
  float neighbour[5];    /* 0.85 + 0.05 * libs, libs <= 4 */
  StepCosts()
  {
    for (int libs = 0; libs < 6; libs++)
      open_point[libs] = (float) (0.8 + 0.05 * libs);
    for (int libs = 0; libs <= 4; libs++)
      neighbour[libs] = (float) (0.85 + 0.05 * libs);
  }
};
static const StepCosts step_costs;

int connection_dropped_delayed_entries(void)
{
  return dropped_delayed_entries;
}

unsigned int connection_tactical_readings(void)
{
  return tactical_readings;
}

/* Board content of any index, GRAY for indices outside the array (points
 * two steps beyond the edge). */
static inline int content(int p)
{
  if (p < 0 || p >= BOARDSIZE)
    return GRAY;
  return board[p];
}

/* The same, for a point no more than 41 cells from an on-board point
 * (two steps away, or a step and a knight's move): inside the array when
 * that point is 41 cells or more from both of its ends. */
template <bool Inside>
static inline int content_near(int p)
{
  return Inside ? (int) board[p] : content(p);
}

static inline bool far_from_array_ends(int pos)
{
  return pos >= 2 * BOARD_STRIDE + 1 && pos + 2 * BOARD_STRIDE + 1 < BOARDSIZE;
}

/* Every point unreached: copied into a record at each reset, which costs
 * far fewer instructions than storing the value point by point. */
struct UnreachedDistances {
  float distance[POS_ARRAY_SIZE];
  UnreachedDistances()
  {
    for (float &d : distance)
      d = CONNECTION_UNREACHED;
  }
};
static const UnreachedDistances unreached_distances;

static void reset_record(connection_record *conn, int target, float cutoff,
                         int optimistic)
{
  static_assert(NO_MOVE == 0, "an empty point reference is all zero bits");
  const size_t points = POS_ARRAY_SIZE - BOARDMIN;
  memcpy(conn->distance + BOARDMIN, unreached_distances.distance + BOARDMIN,
         points * sizeof(float));
  memset(conn->step + BOARDMIN, 0, points * sizeof(float));  /* 0.0f */
  memset(conn->predecessor + BOARDMIN, 0, points * sizeof(int));
  memset(conn->vulnerable_a + BOARDMIN, 0, points * sizeof(int));
  memset(conn->vulnerable_b + BOARDMIN, 0, points * sizeof(int));
  conn->queue_start = 0;
  conn->queue_end = 0;
  conn->heap_data_size = 0;
  conn->heap_size = 0;
  conn->target = target;
  conn->cutoff = cutoff;
  conn->optimistic = optimistic;
}

static void queue_source(connection_record *conn, int pos, float dist,
                         float step)
{
  conn->queue[conn->queue_end++] = pos;
  conn->distance[pos] = dist;
  conn->step[pos] = step;
  conn->predecessor[pos] = NO_MOVE;
  conn->vulnerable_a[pos] = NO_MOVE;
  conn->vulnerable_b[pos] = NO_MOVE;
}

void compute_connection_distances(int str, int target, float cutoff,
                                  connection_record *conn, int optimistic)
{
  int color = board[str];
  reset_record(conn, target, cutoff, optimistic);
  queue_source(conn, find_origin(str), 0.0f, 0.0f);
  spread_connection_distances(color, conn);
}

void init_connection_data(int color, const char goal[POS_ARRAY_SIZE], int target,
                          float cutoff, connection_record *conn,
                          int optimistic)
{
  reset_record(conn, target, cutoff, optimistic);
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
    if (!ON_BOARD(p) || !goal[p])
      continue;
    if (board[p] == color) {
      int origin = find_origin(p);
      if (conn->distance[origin] == CONNECTION_UNREACHED)
        queue_source(conn, origin, 0.0f, 0.0f);
    }
    else if (board[p] == EMPTY)
      queue_source(conn, p, 1.0f, 1.0f);
  }
}

/* ---- Distance updates ---- */

/* The distance that decides updates of a point: a string's lives on its
 * origin. */
static inline int entry_of(int p)
{
  return IS_STONE(board[p]) ? find_origin(p) : p;
}

static inline float own_distance(connection_record *conn, int p)
{
  return conn->distance[entry_of(p)];
}

static int target_origin = NO_MOVE;

/* A distance d + c of the expansion rules, worked out in double
 * precision as the rules state it, with what a comparison and an update
 * need of it: for a float x, x > d + c holds exactly when x is beyond the
 * largest float not above d + c, so the many comparisons of one expansion
 * read bit patterns instead of converting and comparing floats. */
struct Step {
  double exact;    /* d + c */
  float value;     /* (float) (d + c), what an update stores */
  uint32_t floor;  /* order key of the largest float not above d + c */
};

static inline Step step_of(double d, double c)
{
  Step s;
  s.exact = d + c;
  s.value = (float) s.exact;
  s.floor = order_key(s.value);
  if ((double) s.value > s.exact)
    s.floor--;  /* the next float down: s.value is positive */
  return s;
}

/* x > d + c */
static inline bool beyond(float x, const Step &s)
{
  return order_key(x) > s.floor;
}

static const uint32_t unreached_key = order_key(CONNECTION_UNREACHED);

/* While a spreading runs: no point waiting in its queue is closer than
 * this (as an order key).  A point taken from the queue was the closest
 * one, so what stays is no closer; an update lowers the floor to its new
 * distance where that is closer still.  A point at the floor is the
 * closest, and the scan for the first closest point can stop there. */
static uint32_t queue_floor = 0;

static inline void set_point(connection_record *conn, int x, float value,
                             int pred, float step, int va, int vb)
{
  if (order_key(conn->distance[x]) == unreached_key)
    conn->queue[conn->queue_end++] = x;
  if (order_key(value) < queue_floor)
    queue_floor = order_key(value);
  conn->distance[x] = value;
  conn->predecessor[x] = pred;
  conn->step[x] = step;
  conn->vulnerable_a[x] = va;
  conn->vulnerable_b[x] = vb;
}

static void update_point(connection_record *conn, int x, double n, int pred,
                         float step, int va, int vb)
{
  if (n < (double) conn->distance[x])
    set_point(conn, x, (float) n, pred, step, va, vb);
}

static inline void update_point(connection_record *conn, int x, const Step &s,
                                int pred, float step, int va, int vb)
{
  if (beyond(conn->distance[x], s))
    set_point(conn, x, s.value, pred, step, va, vb);
}

/* The same for a distance that is already a float. */
static inline void update_point(connection_record *conn, int x, float n,
                                int pred, float step, int va, int vb)
{
  if (closer(n, conn->distance[x]))
    set_point(conn, x, n, pred, step, va, vb);
}

/* Updates of strings go to the origin; reaching the target string lowers
 * the cutoff so that nothing farther is expanded afterwards. */
static void reach_string(connection_record *conn, int origin, double n)
{
  if (origin == target_origin && n < (double) conn->cutoff)
    conn->cutoff = (float) (n - 0.0001);
}

static void update_string(connection_record *conn, int stone, double n,
                          int pred, float step, int va, int vb)
{
  int origin = find_origin(stone);
  if (n < (double) conn->distance[origin]) {
    set_point(conn, origin, (float) n, pred, step, va, vb);
    reach_string(conn, origin, n);
  }
}

static void update_string(connection_record *conn, int stone, const Step &s,
                          int pred, float step, int va, int vb)
{
  int origin = find_origin(stone);
  if (beyond(conn->distance[origin], s)) {
    set_point(conn, origin, s.value, pred, step, va, vb);
    reach_string(conn, origin, s.exact);
  }
}

static void update_string(connection_record *conn, int stone, float n,
                          int pred, float step, int va, int vb)
{
  int origin = find_origin(stone);
  if (closer(n, conn->distance[origin])) {
    set_point(conn, origin, n, pred, step, va, vb);
    reach_string(conn, origin, n);
  }
}

/* ---- The heap of delayed entries ---- */

static void heap_remove_top(connection_record *conn)
{
  conn->heap_size--;
  if (conn->heap_size == 0)
    return;
  delayed_entry *moved = conn->heap[conn->heap_size];
  int k = 0;
  for (;;) {
    int child = 2 * k + 1;
    if (child >= conn->heap_size)
      break;
    if (child + 1 < conn->heap_size
        && closer(conn->heap[child + 1]->distance, conn->heap[child]->distance))
      child++;
    if (!closer(conn->heap[child]->distance, moved->distance))
      break;
    conn->heap[k] = conn->heap[child];
    k = child;
  }
  conn->heap[k] = moved;
}

static void push_delayed(connection_record *conn, float d, int pred,
                         int target,
                         void (*evaluate)(connection_record *, int))
{
  if (!closer(d, own_distance(conn, target)))
    return;
  /* A source string of very many stones can create more entries than the
   * record holds; further ones are dropped (the point may then come out a
   * little farther than it is). */
  if (conn->heap_data_size >= MAX_DELAYED_CREATED
      || conn->heap_size >= MAX_DELAYED_WAITING) {
    dropped_delayed_entries++;
    return;
  }
  delayed_entry *e = &conn->heap_data[conn->heap_data_size++];
  e->distance = d;
  e->predecessor = pred;
  e->target = target;
  e->evaluate = evaluate;
  int k = conn->heap_size++;
  while (k > 0) {
    int parent = (k - 1) / 2;
    if (!closer(d, conn->heap[parent]->distance))
      break;
    conn->heap[k] = conn->heap[parent];
    k = parent;
  }
  conn->heap[k] = e;
}

/* ---- Ladder questions ---- */

/* The ladder answers of one candidate search, kept while it runs: the
 * two distance records and the candidate tests ask the same question of
 * the same position again and again.  An answer read by the ladder
 * reader alone depends only on the position, the stack level, the ko
 * master and the depth limits, and leaves behind nothing but the move
 * counters and the shadow marks of its trial moves; the counters are
 * counted again on a repeat, and the marks are still set, since a search
 * only ever adds marks to its shadow.  Answers that read with the
 * tactical reader (which has caches of its own) are not kept. */
namespace {
// What a ladder answer depends on.
struct LadderQuestion {
  HashKey hash;
  HashKey check;
  int stack_level;
  int depth_limit;
  int pos;
  int color;
  int ko_master;
  int ko_master_pos;

  bool operator==(const LadderQuestion &o) const
  {
    return hash == o.hash && check == o.check && stack_level == o.stack_level
           && depth_limit == o.depth_limit && pos == o.pos && color == o.color
           && ko_master == o.ko_master && ko_master_pos == o.ko_master_pos;
  }
};

LadderQuestion ladder_question(int pos, int color)
{
  return {board_hash, board_check, stackp, depth,
          pos, color, get_komaster(), get_kom_pos()};
}

struct LadderAnswer {
  unsigned int search;
  LadderQuestion question;
  int result;
  int trials;
  int nodes;
  uint64_t reading_nodes;
};
constexpr int LADDER_ANSWERS = 1024;
LadderAnswer ladder_answers[LADDER_ANSWERS];
unsigned int ladder_search = 0;
bool ladder_answers_kept = false;
}  // namespace

LadderAnswerScope::LadderAnswerScope() : outer(ladder_answers_kept)
{
  ladder_search++;
  ladder_answers_kept = trial_moves_unrecorded();
}

LadderAnswerScope::~LadderAnswerScope()
{
  ladder_search++;
  ladder_answers_kept = outer;
}

static LadderAnswer *ladder_answer_slot(int pos, int color)
{
  unsigned int h = board_hash ^ (board_check >> 7) ^ (unsigned int) pos * 0x9e3779b1u
                   ^ (unsigned int) color;
  return &ladder_answers[(h ^ (h >> 13)) & (LADDER_ANSWERS - 1)];
}

int ladder_capturable(int pos, int color)
{
  /* A stone with three liberties before any capture has at least three
   * after the move, and the question needs no reading; with a liberty
   * and off the ko point the move is legal, so only its trial is counted. */
  if (board[pos] == EMPTY && pos != board_ko_pos
      && approxlib(pos, color, 3, nullptr) >= 3
      && count_unplayed_trial(pos))
    return 0;
  LadderAnswer *slot = nullptr;
  const LadderQuestion question = ladder_question(pos, color);
  if (ladder_answers_kept) {
    slot = ladder_answer_slot(pos, color);
    if (slot->search == ladder_search && slot->question == question) {
      shadow[pos] = 1;
      trymove_counter += slot->trials;
      stats.nodes += slot->nodes;
      count_reading_nodes(slot->reading_nodes);
      return slot->result;
    }
  }
  const int trials = trymove_counter;
  const int nodes = stats.nodes;
  const uint64_t reading_nodes = get_reading_node_counter();
  if (!trymove(pos, color, nullptr, NO_MOVE))
    return 1;
  int result = 0;
  bool tactical = false;
  {
    TraceOff off;
    int libs = countlib(pos);
    if (libs == 1) {
      tactical = true;
      tactical_readings++;
      if (attack(pos, nullptr) == WIN)
        result = 1;
    }
    else if (libs == 2 && simple_ladder(pos, nullptr) == WIN)
      result = 1;
  }
  popgo();
  if (slot && !tactical) {
    slot->search = ladder_search;
    slot->question = question;
    slot->result = result;
    slot->trials = trymove_counter - trials;
    slot->nodes = stats.nodes - nodes;
    slot->reading_nodes = get_reading_node_counter() - reading_nodes;
  }
  return result;
}

int no_escape_from_ladder(int str)
{
  TraceOff off;
  int libs_count = countlib(str);
  if (libs_count == 1) {
    tactical_readings++;
    return find_defense(str, nullptr) == 0;
  }
  if (libs_count != 2)
    return 0;
  int adj[MAXCHAIN];
  if (chainlinks2(str, adj, 1) > 0)
    return 0;
  int libs[2];
  findlib(str, 2, libs);
  int color = board[str];
  for (int k = 0; k < 2; k++)
    if (approxlib(libs[k], color, 2, nullptr) > 1)
      return 0;
  if (simple_ladder(str, nullptr) != WIN)
    return 0;
  tactical_readings++;
  return find_defense(str, nullptr) == 0;
}

int common_vulnerabilities(int a1, int a2, int b1, int b2, int color)
{
  const int as[2] = {a1, a2};
  const int bs[2] = {b1, b2};
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 2; j++) {
      int a = as[i];
      int b = bs[j];
      if (a == NO_MOVE || b == NO_MOVE)
        continue;
      if (a == b)
        return 1;
      for (int k = 0; k < 4; k++) {
        int n = a + delta[k];
        if (board[n] == color && countlib(n) <= 3
            && liberty_of_string(b, n))
          return 1;
      }
    }
  return 0;
}

/* ---- Delayed rules ---- */

static void case_6_7_helper(connection_record *conn, int color)
{
  delayed_entry *e = conn->heap[0];
  int other = OTHER_COLOR(color);
  int a = e->target;
  if (ladder_capturable(a, other)) {
    update_point(conn, a, e->distance, e->predecessor, 0.6f, a, NO_MOVE);
    return;
  }
  int libs = approxlib(a, other, 5, nullptr);
  float c = libs > 4 ? 1.1f : step_costs.neighbour[libs];
  float sum = e->distance + c;
  update_point(conn, a, (double) sum - 0.6, e->predecessor, c, NO_MOVE,
               NO_MOVE);
}

static void case_9_10_helper(connection_record *conn, int color)
{
  (void) color;
  delayed_entry *e = conn->heap[0];
  int a = e->target;
  if (no_escape_from_ladder(a))
    update_string(conn, a, e->distance, e->predecessor, 0.3f, NO_MOVE,
                  NO_MOVE);
  else if (conn->optimistic)
    update_string(conn, a, e->distance + 0.7, e->predecessor, 1.0f, NO_MOVE,
                  NO_MOVE);
  else
    update_string(conn, a, e->distance + 0.8, e->predecessor, 1.1f, NO_MOVE,
                  NO_MOVE);
}

static void case_16_17_18_helper(connection_record *conn, int color)
{
  delayed_entry *e = conn->heap[0];
  int other = OTHER_COLOR(color);
  int p = e->predecessor;
  int d = e->target;
  int low = p < d ? p : d;
  int high = p < d ? d : p;
  int x1 = SOUTH(low);
  int x2 = NORTH(high);
  const int xs[2] = {x1, x2};
  const bool open[2] = {board[x1] == EMPTY, board[x2] == EMPTY};
  /* Each test plays d, asks and takes d back.  Without a trace or a
   * variation count to keep, d stays on the board for the second test
   * and only its second trial is counted: the position asked about is
   * the same. */
  const bool keep_d = trial_moves_unrecorded();
  int played = -1;  /* d: not yet tried, refused (0), on the board (1) */
  for (int k = 0; k < 2; k++) {
    int x = xs[k];
    if (!open[k])
      continue;
    if (played < 0 || !keep_d)
      played = trymove(d, color, nullptr, NO_MOVE);
    else if (played) {
      trymove_counter++;
      stats.nodes++;
    }
    int capturable = played ? ladder_capturable(x, other) : 0;
    if (played && (capturable || !keep_d))
      popgo();
    if (capturable) {
      if (e->distance < conn->distance[d])
        update_point(conn, d, e->distance, p, 1.0f, x, NO_MOVE);
      return;
    }
  }
  if (played > 0 && keep_d)
    popgo();
  if ((double) conn->distance[d] > e->distance + 0.3) {
    if (board[x1] == EMPTY && board[x2] == other && countlib(x2) <= 3)
      update_point(conn, d, e->distance + 0.3, p, 1.0f, x1, NO_MOVE);
    else if (board[x2] == EMPTY && board[x1] == other && countlib(x1) <= 3)
      update_point(conn, d, e->distance + 0.3, p, 1.0f, x2, NO_MOVE);
    else
      update_point(conn, d, e->distance + 0.6, p, 0.9f, NO_MOVE, NO_MOVE);
  }
}

/* ---- Expansion rules ---- */

static void open_point_rules(connection_record *conn, int color, int pos,
                             float d)
{
  int other = OTHER_COLOR(color);
  /* The cheapest step to an open neighbour, for no liberties: where it
   * would not improve on the neighbour's distance, no step would, and the
   * liberty count is not needed. */
  const float cheapest = d + step_costs.open_point[0];
  for (int k = 0; k < 4; k++) {
    int f = delta[k];
    int s = delta[(k + 1) % 4];
    int a = pos + f;
    int b = pos + s;
    int dd = pos + f + s;

    if (board[a] == color)
      update_string(conn, a, d, pos, 0.0f, conn->vulnerable_a[pos],
                    conn->vulnerable_b[pos]);
    else if (board[a] == EMPTY && closer(cheapest, conn->distance[a])) {
      int libs = approxlib(a, other, 6, nullptr);
      float c = libs < 6 ? step_costs.open_point[libs] : 1.1f;
      float sum = d + c;
      update_point(conn, a, sum, pos, c, NO_MOVE, NO_MOVE);
    }
    else if (board[a] == other) {
      float sum = d + 1.0f;
      update_string(conn, a, sum, pos, 1.0f, NO_MOVE, NO_MOVE);
    }

    /* dd is a diagonal neighbour of an on-board point: inside the array. */
    if (board[dd] == EMPTY && board[a] == EMPTY && board[b] == EMPTY
        && (double) conn->distance[dd] > d + 1.5) {
      float sum = d + 1.5f;
      update_point(conn, dd, sum, pos, 1.0f, NO_MOVE, NO_MOVE);
    }
    if (board[dd] == color && board[a] == EMPTY && board[b] == EMPTY
        && (double) own_distance(conn, dd) > d + 1.3)
      update_string(conn, dd, d + 1.3, pos, 1.0f, NO_MOVE, NO_MOVE);
  }
}

/* The weak points of a near-solid link through a, where an opponent
 * stone would be in atari. */
static void self_atari_weak_points(int pos, int a, int other, int *w1,
                                   int *w2)
{
  *w1 = NO_MOVE;
  *w2 = NO_MOVE;
  int libs[2];
  int n = approxlib(a, other, 2, libs);
  if (n == 0)
    return;
  int lib = libs[0];
  if (approxlib(lib, other, 2, nullptr) > 2)
    *w1 = lib;
  if (countlib(pos) != 2)
    return;
  for (int k = 0; k < 4; k++) {
    int x = lib + delta[k];
    if (x == a || board[x] != EMPTY)
      continue;
    if (!trymove(x, other, "compute_connection_distances", pos))
      continue;
    int works;
    {
      TraceOff off;
      if (board[pos] == EMPTY)
        works = 1;
      else if (countlib(pos) == 1) {
        tactical_readings++;
        works = attack(pos, nullptr) != 0;
      }
      else if (countlib(pos) == 2)
        works = simple_ladder(pos, nullptr) != 0;
      else
        works = 0;
    }
    popgo();
    if (works) {
      *w2 = x;
      return;
    }
  }
}

/* One side of a one-point jump from pos to b2 over b: a and dd flank the
 * gap next to pos, d2 next to b2. */
static int jump_side(int pos, int b, int b2, int a, int dd, int d2,
                     int color, int va, int vb, int *w1, int *w2)
{
  int other = OTHER_COLOR(color);
  if (content(dd) != EMPTY || approxlib(dd, color, 3, nullptr) <= 2)
    return 0;
  if (!(content(a) == color
        || (content(a) == EMPTY && countlib(pos) > 2
            && !common_vulnerabilities(va, vb, a, b, color)
            && approxlib(a, other, 3, nullptr) <= 2)))
    return 0;
  if (!(content(d2) == color
        || (content(d2) == EMPTY && countlib(b2) > 2
            && !common_vulnerabilities(va, vb, d2, b, color)
            && approxlib(d2, other, 3, nullptr) <= 2)))
    return 0;
  int a_empty = content(a) == EMPTY;
  int d2_empty = content(d2) == EMPTY;
  *w1 = NO_MOVE;
  *w2 = NO_MOVE;
  if (a_empty && d2_empty) {
    *w1 = a;
    *w2 = d2;
  }
  else if (a_empty)
    *w1 = a;
  else if (d2_empty)
    *w1 = d2;
  return 1;
}

/* The steps of the stone rules from a distance d.  Every stone of a
 * string is expanded at the string's distance, one after another, so the
 * steps of the last distance are kept and used again. */
struct StringSteps {
  Step s01, s02, s03, s06, s11, s12, s13, s20;
};

static const StringSteps &string_steps(float d)
{
  static uint32_t kept_key = ~0u;  /* a NaN: no distance */
  static StringSteps kept;
  if (order_key(d) != kept_key) {
    kept_key = order_key(d);
    kept = {step_of(d, 0.1), step_of(d, 0.2), step_of(d, 0.3),
            step_of(d, 0.6), step_of(d, 1.1), step_of(d, 1.2),
            step_of(d, 1.3), step_of(d, 2.0)};
  }
  return kept;
}

template <bool Inside>
static void string_rules(connection_record *conn, int color, int pos,
                         float d)
{
  int other = OTHER_COLOR(color);
  int va = conn->vulnerable_a[pos];
  int vb = conn->vulnerable_b[pos];
  const StringSteps &steps = string_steps(d);
  const Step &s01 = steps.s01, &s02 = steps.s02, &s03 = steps.s03;
  const Step &s06 = steps.s06, &s11 = steps.s11, &s12 = steps.s12;
  const Step &s13 = steps.s13, &s20 = steps.s20;
  for (int k = 0; k < 4; k++) {
    int f = delta[k];
    int s = delta[(k + 1) % 4];
    int a = pos + f;
    int b = pos + s;
    int dd = pos + f + s;
    int b2 = pos + 2 * s;
    int d2 = pos + f + 2 * s;
    int o = pos - f;
    int os = pos - f + s;
    int os2 = pos - f + 2 * s;
    int f2 = pos + 2 * f;
    int o2 = pos - 2 * f;
    int ca = content_near<Inside>(a), cb = content_near<Inside>(b);
    int cd = content_near<Inside>(dd), cb2 = content_near<Inside>(b2);
    int cd2 = content_near<Inside>(d2), co = content_near<Inside>(o);
    int cos = content_near<Inside>(os), cos2 = content_near<Inside>(os2);

    /* 1: the opponent cannot play there at all. */
    if (ca == EMPTY && is_suicide(a, other))
      update_point(conn, a, d, pos, 0.0f, a, NO_MOVE);

    /* 2: the opponent stone would be in atari. */
    if (ca == EMPTY && beyond(conn->distance[a], s01)
        && is_self_atari(a, other)) {
      int w1, w2;
      self_atari_weak_points(pos, a, other, &w1, &w2);
      if (!common_vulnerabilities(va, vb, w1, w2, color))
        update_point(conn, a, s01, pos, 0.1f, w1, w2);
    }

    /* 3: the two gaps of a bamboo-like shape. */
    if (ca == color && cd == EMPTY && cd2 == color && cb2 == color
        && cb == EMPTY) {
      update_point(conn, dd, s01, pos, 0.1f, NO_MOVE, NO_MOVE);
      update_point(conn, b, s01, pos, 0.1f, NO_MOVE, NO_MOVE);
    }

    /* 4: diagonal connection with both shared points open. */
    if (cd == color && ca == EMPTY && cb == EMPTY
        && !common_vulnerabilities(va, vb, a, b, color)
        && beyond(own_distance(conn, dd), s01))
      update_string(conn, dd, s01, pos, 0.1f, a, b);

    /* 5: one-point jump. */
    if (cb == EMPTY && cb2 == color
        && beyond(own_distance(conn, b2), s02)
        && approxlib(b, other, 3, nullptr) <= 2) {
      int w1, w2;
      if (jump_side(pos, b, b2, a, dd, d2, color, va, vb, &w1, &w2))
        update_string(conn, b2, s02, pos, 0.2f, w1, w2);
      if (jump_side(pos, b, b2, o, os, os2, color, va, vb, &w1, &w2))
        update_string(conn, b2, s02, pos, 0.2f, w1, w2);
    }

    /* 6, 7: the neighbour, decided later by a ladder test. */
    if (ca == EMPTY && beyond(conn->distance[a], s06))
      push_delayed(conn, s06.value, pos, a, case_6_7_helper);

    /* 8: an opponent stone in atari that cannot escape by capturing. */
    if (ca == other && beyond(own_distance(conn, a), s01)
        && countlib(a) == 1) {
      int lib;
      findlib(a, 1, &lib);
      int adj[MAXCHAIN];
      if (accuratelib(lib, other, 2, nullptr) < 2
          && chainlinks2(a, adj, 1) == 0)
        update_string(conn, a, s01, pos, 0.1f, NO_MOVE, NO_MOVE);
    }

    /* 9, 10: an opponent string, decided later by a ladder test. */
    if (ca == other && beyond(own_distance(conn, a), s03))
      push_delayed(conn, s03.value, pos, a, case_9_10_helper);

    /* 11-13: points the colour can secure. */
    if (cd == EMPTY && ca == EMPTY && beyond(conn->distance[dd], s11)
        && does_secure(color, dd, a))
      update_point(conn, dd, s11, pos, 1.0f, a, NO_MOVE);
    if (cd == EMPTY && cb == EMPTY && beyond(conn->distance[dd], s11)
        && does_secure(color, dd, b))
      update_point(conn, dd, s11, pos, 1.0f, b, NO_MOVE);
    if (cb == EMPTY && cb2 == EMPTY && beyond(conn->distance[b2], s11)
        && does_secure(color, b2, b))
      update_point(conn, b2, s11, pos, 1.0f, b, NO_MOVE);

    /* 14: a jump beside a bamboo-like shape. */
    if (cb == EMPTY && cb2 == EMPTY && beyond(conn->distance[b2], s11)
        && ((ca == color && cd2 == color && cd == EMPTY)
            || (co == color && cos2 == color && cos == EMPTY)))
      update_point(conn, b2, s11, pos, 1.0f, b, NO_MOVE);

    /* 15: open diagonal. */
    if (cd == EMPTY && ca == EMPTY && cb == EMPTY
        && beyond(conn->distance[dd], s13))
      update_point(conn, dd, s13, pos, 1.0f, a, b);

    /* Along the edge, forward and backward. */
    if (ca == EMPTY && cd == EMPTY && cb == EMPTY && cb2 == EMPTY
        && cd2 == EMPTY
        && (beyond(conn->distance[d2], s13)
            || beyond(conn->distance[b2], s13))
        && countlib(pos) > 2
        && (content_near<Inside>(f2) == GRAY || co == GRAY)) {
      update_point(conn, d2, s13, pos, 1.0f, NO_MOVE, NO_MOVE);
      update_point(conn, b2, s13, pos, 1.0f, NO_MOVE, NO_MOVE);
    }
    if (co == EMPTY && cos == EMPTY && cb == EMPTY && cb2 == EMPTY
        && cos2 == EMPTY
        && (beyond(conn->distance[os2], s13)
            || beyond(conn->distance[b2], s13))
        && countlib(pos) > 2
        && (ca == GRAY || content_near<Inside>(o2) == GRAY)) {
      update_point(conn, os2, s13, pos, 1.0f, NO_MOVE, NO_MOVE);
      update_point(conn, b2, s13, pos, 1.0f, NO_MOVE, NO_MOVE);
    }

    /* 16-18: diagonal step, decided later by ladder tests. */
    if (cd == EMPTY && (ca == EMPTY || cb == EMPTY)
        && beyond(conn->distance[dd], s12))
      push_delayed(conn, s12.value, pos, dd, case_16_17_18_helper);

    /* 19: through a single opponent stone. */
    if (cb == other && countstones(b) == 1 && cb2 == EMPTY
        && beyond(conn->distance[b2], s20)) {
      float sum = d + 2.0f;
      update_point(conn, b2, sum, pos, 1.0f, NO_MOVE, NO_MOVE);
    }

    /* 20, 21: between two weak opponent strings. */
    if (ca == other && cb == other) {
      int libs = countlib(a) + countlib(b);
      if (cd == EMPTY && libs <= 6
          && beyond(conn->distance[dd], s20)) {
        float sum = d + 2.0f;
        update_point(conn, dd, sum, pos, 1.0f, NO_MOVE, NO_MOVE);
      }
      if (cd == color && libs <= 5
          && beyond(own_distance(conn, dd), s20)) {
        float sum = d + 2.0f;
        update_string(conn, dd, sum, pos, 1.0f, NO_MOVE, NO_MOVE);
      }
    }
  }
}

/* Expands one point; returns 0 when its distance is beyond the cutoff and
 * the whole spreading must stop. */
static int expand_point(connection_record *conn, int color, int pos,
                        float d)
{
  if (d > conn->cutoff)
    return 0;
  if (board[pos] == color) {
    if (far_from_array_ends(pos))
      string_rules<true>(conn, color, pos, d);
    else
      string_rules<false>(conn, color, pos, d);
  }
  else if (board[pos] == EMPTY)
    open_point_rules(conn, color, pos, d);
  else if (countlib(pos) <= 2 && no_escape_from_ladder(pos))
    open_point_rules(conn, color, pos, d);
  return 1;
}

static void evaluate_top(connection_record *conn, int color)
{
  conn->heap[0]->evaluate(conn, color);
  heap_remove_top(conn);
}

void spread_connection_distances(int color, connection_record *conn)
{
  int stones[MAXSTACK];
  int num_stones = 0;
  int next_stone = 0;
  int saved_target_origin = target_origin;
  uint32_t saved_queue_floor = queue_floor;
  target_origin = NO_MOVE;
  queue_floor = 0;
  if (conn->target != NO_MOVE && ON_BOARD1(conn->target)
      && IS_STONE(board[conn->target]))
    target_origin = find_origin(conn->target);

  for (;;) {
    if (conn->queue_start == conn->queue_end && conn->heap_size == 0
        && next_stone >= num_stones)
      break;

    while (conn->heap_size > 0
           && !closer(conn->heap[0]->distance,
                      own_distance(conn, conn->heap[0]->target)))
      heap_remove_top(conn);

    if (next_stone < num_stones) {
      int first = stones[0];
      int pos = stones[next_stone++];
      conn->distance[pos] = conn->distance[first];
      conn->step[pos] = conn->step[first];
      conn->predecessor[pos] = conn->predecessor[first];
      conn->vulnerable_a[pos] = conn->vulnerable_a[first];
      conn->vulnerable_b[pos] = conn->vulnerable_b[first];
      if (!expand_point(conn, color, pos, conn->distance[pos]))
        break;
      continue;
    }

    if (conn->queue_start == conn->queue_end) {
      if (conn->heap_size > 0)
        evaluate_top(conn, color);
      continue;
    }

    /* The first of the closest points in queue order; the best key is
     * kept at hand rather than read again at every comparison. */
    int best = conn->queue_start;
    uint32_t best_key = order_key(conn->distance[conn->queue[best]]);
    if (best_key != queue_floor) {
      for (int k = conn->queue_start + 1; k < conn->queue_end; k++) {
        uint32_t key = order_key(conn->distance[conn->queue[k]]);
        if (key < best_key) {
          best = k;
          best_key = key;
          if (key == queue_floor)
            break;
        }
      }
    }
    int tmp = conn->queue[best];
    conn->queue[best] = conn->queue[conn->queue_start];
    conn->queue[conn->queue_start] = tmp;
    if (conn->heap_size > 0
        && closer(conn->heap[0]->distance, conn->distance[tmp])) {
      evaluate_top(conn, color);
      continue;
    }

    int pos = conn->queue[conn->queue_start++];
    queue_floor = best_key;
    if (board[pos] == EMPTY) {
      if (!expand_point(conn, color, pos, conn->distance[pos]))
        break;
      continue;
    }
    num_stones = findstones(pos, MAXSTACK, stones);
    if (num_stones > MAXSTACK)
      num_stones = MAXSTACK;
    for (int k = 1; k < num_stones; k++)
      if (stones[k] == pos) {
        stones[k] = stones[0];
        stones[0] = pos;
      }
    next_stone = 1;
    if (!expand_point(conn, color, pos, conn->distance[pos]))
      break;
  }
  target_origin = saved_target_origin;
  queue_floor = saved_queue_floor;
}

void sort_connection_queue_tail(connection_record *conn)
{
  for (int i = conn->queue_start; i < conn->queue_end; i++) {
    int best = i;
    for (int j = i + 1; j < conn->queue_end; j++)
      if (closer(conn->distance[conn->queue[j]], conn->distance[conn->queue[best]]))
        best = j;
    int tmp = conn->queue[best];
    conn->queue[best] = conn->queue[i];
    conn->queue[i] = tmp;
  }
}

void expand_connection_queue(connection_record *conn)
{
  int expanded[MAXSTACK];
  int n = 0;
  int new_start = 0;
  for (int k = 0; k < conn->queue_end; k++) {
    if (k == conn->queue_start)
      new_start = n;
    int pos = conn->queue[k];
    if (board[pos] == EMPTY) {
      expanded[n++] = pos;
      continue;
    }
    int stones[MAXSTACK];
    int size = findstones(pos, MAXSTACK, stones);
    for (int j = 0; j < size && n < MAXSTACK; j++) {
      expanded[n++] = stones[j];
      conn->distance[stones[j]] = conn->distance[pos];
      conn->step[stones[j]] = conn->step[pos];
      conn->predecessor[stones[j]] = conn->predecessor[pos];
      conn->vulnerable_a[stones[j]] = conn->vulnerable_a[pos];
      conn->vulnerable_b[stones[j]] = conn->vulnerable_b[pos];
    }
  }
  for (int k = 0; k < n; k++)
    conn->queue[k] = expanded[k];
  conn->queue_end = n;
  conn->queue_start = new_start;
}

void print_connection_distances(connection_record *conn)
{
  fprintf(stderr, "  ");
  for (int j = 0; j < board_size; j++) {
    char letter = (char) ('A' + j + (j >= 8 ? 1 : 0));
    fprintf(stderr, "  %c ", letter);
  }
  fprintf(stderr, "\n");
  for (int i = 0; i < board_size; i++) {
    fprintf(stderr, "%2d ", board_size - i);
    for (int j = 0; j < board_size; j++) {
      int pos = POINT_AT(i, j);
      if (conn->distance[pos] == CONNECTION_UNREACHED) {
        if (board[pos] == WHITE)
          fprintf(stderr, " O  ");
        else if (board[pos] == BLACK)
          fprintf(stderr, " X  ");
        else
          fprintf(stderr, " .  ");
      }
      else
        fprintf(stderr, "%3.1f ", conn->distance[pos]);
    }
    fprintf(stderr, "\n");
  }
  fprintf(stderr, "Vulnerable:\n");
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos) || conn->distance[pos] == CONNECTION_UNREACHED)
      continue;
    if (conn->vulnerable_a[pos] == NO_MOVE
        && conn->vulnerable_b[pos] == NO_MOVE)
      continue;
    gfprintf(stderr, " %1m:", pos);
    if (conn->vulnerable_a[pos] != NO_MOVE)
      gfprintf(stderr, " %1m", conn->vulnerable_a[pos]);
    if (conn->vulnerable_b[pos] != NO_MOVE)
      gfprintf(stderr, " %1m", conn->vulnerable_b[pos]);
    gfprintf(stderr, "\n");
  }
}
