// The influence function: every safe stone (and every pattern-made source)
// radiates influence of its colour, weakened by the attenuation at every
// step and held back where the permeability is low; walls of the other
// colour and pattern barriers block it.  The records it fills are the raw
// material of territory, moyo, area and escape values.
//
// All mixed values are computed in double precision and stored as float,
// so that the numbers are the same on every machine.
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/analysis/influence_internal.h"
#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/board/settings.h"
#include "engine/reading/reading.h"

struct influence_record move_influence;
struct influence_record followup_influence;
struct influence_record escape_influence;
struct influence_record *current_influence = nullptr;

float cosmic_importance = 0.0f;
struct influence_pattern_constants pattern_constants = {1.5f, 2.4f, 3.0f,
                                                        1.0f};

// Serial number of the computations.
static int influence_id = 0;
// The move whose computations are traced.
static int debug_influence = NO_MOVE;

// Attenuation of every point and diagonal damping, by record kind.
static float territorial_attenuation = 2.4f;
static float nonterritorial_attenuation = 3.0f;
static float territorial_diagonal_damping = 1.7f;
static float nonterritorial_diagonal_damping = 2.0f;

// A contribution must exceed this to spread on; a point receives a sum
// of at most the second only when it had no influence of that colour yet.
static const double SPREAD_CUTOFF = 0.02;
static const double FINAL_ADD_THRESHOLD = 0.0202;
// Strength of a safe stone when the caller gives no strengths.
static const float DEFAULT_STRENGTH = 100.0f;

// Scratch of the spreading: all zero between spreadings.
static float working[POS_ARRAY_SIZE];
static int working_area_initialized = 0;

// Escape values cached per colour (index 1 White, 0 Black) for the board
// contents, the level and the position they were computed in.
static int cached_board[POS_ARRAY_SIZE];
static int cached_level = -1;
static int cached_position = -1;
static int active_caches[2];
static char escape_values[POS_ARRAY_SIZE][2];

static double mix(double c, double cosmic_value, double plain_value)
{
  return cosmic_value * c + plain_value * (1.0 - c);
}

void set_cosmic_constants(void)
{
  double c = 0.0;
  if (cosmic_mokan && board_size == 19 && movenum > 2 && (movenum & 2) == 0) {
    double t = movenum / 150.0;
    c = 1.0 - t * t;
    if (c < 0.0)
      c = 0.0;
  }
  cosmic_importance = (float) c;
  territorial_attenuation = (float) mix(c, 2.15, 2.4);
  nonterritorial_attenuation = (float) mix(c, 2.7, 3.0);
  territorial_diagonal_damping = (float) mix(c, 2.5, 1.7);
  nonterritorial_diagonal_damping = (float) mix(c, 2.5, 2.0);
  pattern_constants.invasion_attenuation = cosmic_mokan ? 1.6f : 1.5f;
  pattern_constants.intrusion_attenuation = (float) mix(c, 2.15, 2.4);
  pattern_constants.enhancement_attenuation = (float) mix(c, 2.7, 3.0);
  double scale = 1.0;
  if (cosmic_mokan) {
    scale = 1.0 - c + 0.15;
    if (scale > 1.0)
      scale = 1.0;
    if (scale < 0.0)
      scale = 0.0;
  }
  pattern_constants.strength_scale = (float) scale;
  set_territory_thresholds(c);
}

// What one source's spreading added to a record, kept so that the next
// record can add the same again when nothing the spreading read has
// changed: the points in the order they were added and the amounts, the
// source's own values, and the points read (every point reached and its
// eight neighbours).
namespace {
constexpr int MASK_WORDS = (POS_ARRAY_SIZE + BOARD_STRIDE + 2 + 63) / 64;
struct PointMask {
  uint64_t w[MASK_WORDS];
};
struct KeptSpread {
  unsigned int record = 0;  // the computation it last held for
  float strength = 0.0f;
  float attenuation = 0.0f;
  double inv_diagonal_damping = 0.0;
  PointMask reads = {};
  std::vector<int> points;
  std::vector<float> amounts;
};

inline void mask_set(PointMask &m, int p)
{
  m.w[p >> 6] |= uint64_t{1} << (p & 63);
}

// m | m shifted by k points towards higher indices, or lower when k < 0.
void or_shifted(PointMask &out, const PointMask &m, int k)
{
  int words = (k < 0 ? -k : k) >> 6;
  int bits = (k < 0 ? -k : k) & 63;
  for (int i = 0; i < MASK_WORDS; i++) {
    uint64_t v = 0;
    if (k > 0) {
      int a = i - words;
      if (a >= 0)
        v = m.w[a] << bits;
      if (bits && a - 1 >= 0)
        v |= m.w[a - 1] >> (64 - bits);
    }
    else {
      int a = i + words;
      if (a < MASK_WORDS)
        v = m.w[a] >> bits;
      if (bits && a + 1 < MASK_WORDS)
        v |= m.w[a + 1] << (64 - bits);
    }
    out.w[i] |= v;
  }
}

// The spreadings kept, by colour (0 White, 1 Black) and source point.
KeptSpread kept_spreads[2][POS_ARRAY_SIZE];
// The inputs of the last computation's spreading, to see what changed.
char last_safe[POS_ARRAY_SIZE];
float last_permeability[2][POS_ARRAY_SIZE];
int last_board_size = -1;
unsigned int spread_record = 0;
// Points whose inputs differ from the last computation, per colour.
PointMask changed[2];
}  // namespace

// Adds what a spreading brought to the point ii to its influence: amounts
// at the threshold or below only where the point has none yet.  A kept
// spreading is added again through the same rule, so that it gives the
// same record bit for bit.
static inline void add_spread_amount(float *influence, int ii, float amount)
{
  if (amount > FINAL_ADD_THRESHOLD || influence[ii] == 0.0f)
    influence[ii] = (float) ((double) influence[ii] + amount);
}

// The share of a step in each of the eight directions from a point
// (di, dj) away from the source, as the spreading computes it: the
// squared projection of the step on the direction away from the source
// over the squared distance, halved on the diagonals.  Looked up instead
// of divided at every step, which on a machine without a floating-point
// unit is a library call.
namespace {
// The eight directions, in the order of delta.
constexpr int step_i_of(int k)
{
  return k == 0 || k == 4 || k == 7 ? 1 : k == 2 || k == 5 || k == 6 ? -1 : 0;
}
constexpr int step_j_of(int k)
{
  return k == 1 || k == 4 || k == 5 ? -1 : k == 3 || k == 6 || k == 7 ? 1 : 0;
}

constexpr int SPAN = 2 * MAX_BOARD_SIZE - 1;
struct DirectionShares {
  double share[SPAN][SPAN][8];
  DirectionShares()
  {
    for (int di = -(MAX_BOARD_SIZE - 1); di <= MAX_BOARD_SIZE - 1; di++)
      for (int dj = -(MAX_BOARD_SIZE - 1); dj <= MAX_BOARD_SIZE - 1; dj++) {
        double d2 = (double) (di * di + dj * dj);
        for (int k = 0; k < 8; k++) {
          int a = step_i_of(k) * di + step_j_of(k) * dj;
          share[di + MAX_BOARD_SIZE - 1][dj + MAX_BOARD_SIZE - 1][k] =
              d2 == 0.0 ? 0.0 : k < 4 ? (a * a) / d2 : (a * a) * 0.5 / d2;
        }
      }
  }
};
const DirectionShares direction_shares;
}  // namespace

// Spreads the colour's influence from the source at pos through the
// record: breadth-first from the source, each step only away from it.
// When keep is given, what it adds to the record is kept there.
static void accumulate_influence(struct influence_record *q, int pos,
                                 int color, KeptSpread *keep = nullptr)
{
  const float *permeability = permeability_of(q, color);
  const float *attenuation = attenuation_of(q, color);
  const float *strength = strength_of(q, color);
  float *influence = influence_of(q, color);
  double inv_attenuation = 1.0 / attenuation[pos];
  double inv_diagonal_damping =
      1.0 / (q->territorial_mode ? territorial_diagonal_damping
                                 : nonterritorial_diagonal_damping);

  if (!working_area_initialized) {
    memset(working, 0, sizeof working);
    working_area_initialized = 1;
  }

  int *queue = q->queue;
  int queue_start = 0;
  int queue_end = 1;
  queue[0] = pos;
  working[pos] = strength[pos];
  int source_i = POS_ROW(pos);
  int source_j = POS_COL(pos);

  // One point's spreading to its neighbours; the source, always the
  // first point, spreads in every direction at full share.
  auto visit = [&](int ii, auto at_source) {
    constexpr bool source = decltype(at_source)::value;
    if (permeability[ii] == 0.0f)
      return;
    int di = POS_ROW(ii) - source_i;
    int dj = POS_COL(ii) - source_j;
    const double *share =
        direction_shares.share[di + MAX_BOARD_SIZE - 1][dj + MAX_BOARD_SIZE - 1];
    double current = inv_attenuation * working[ii];
    /* The eight directions written out, each with its offsets as
     * constants (the same arithmetic as a loop over delta, deltai and
     * deltaj, in the same order). */
    auto direction = [&](auto which) {
      constexpr int k = decltype(which)::value;
      constexpr int step_i = step_i_of(k);
      constexpr int step_j = step_j_of(k);
      /* Away from the source first: it needs no memory. */
      if (!source && step_i * di + step_j * dj <= 0)
        return;
      int n = ii + BOARD_STRIDE * step_i + step_j;
      if (!ON_BOARD(n) || q->safe[n])
        return;
      double contribution;
      if (k < 4) {
        contribution = permeability[ii] * current;
        if (!source)
          contribution *= share[k];
      }
      else {
        float side1 = permeability[ii + BOARD_STRIDE * step_i];
        float side2 = permeability[ii + step_j];
        double m = (double) permeability[ii] * (side1 > side2 ? side1 : side2);
        if (m == 0.0)
          return;
        contribution = inv_diagonal_damping * current * m;
        if (!source)
          contribution *= share[k];
      }
      if (contribution > SPREAD_CUTOFF) {
        if (working[n] == 0.0f)
          queue[queue_end++] = n;
        working[n] = (float) (working[n] + contribution);
      }
    };
    direction(std::integral_constant<int, 0>());
    direction(std::integral_constant<int, 1>());
    direction(std::integral_constant<int, 2>());
    direction(std::integral_constant<int, 3>());
    direction(std::integral_constant<int, 4>());
    direction(std::integral_constant<int, 5>());
    direction(std::integral_constant<int, 6>());
    direction(std::integral_constant<int, 7>());
  };
  visit(queue[queue_start++], std::true_type());
  while (queue_start < queue_end)
    visit(queue[queue_start++], std::false_type());

  if (keep) {
    keep->strength = strength[pos];
    keep->attenuation = attenuation[pos];
    keep->inv_diagonal_damping = inv_diagonal_damping;
    keep->points.assign(queue, queue + queue_end);
    keep->amounts.resize(queue_end);
    PointMask reached = {};
    for (int k = 0; k < queue_end; k++)
      mask_set(reached, queue[k]);
    // The points reached and their eight neighbours: each reached point
    // with the points beside it, and those with the points above and
    // below them.
    PointMask row = reached;
    or_shifted(row, reached, 1);
    or_shifted(row, reached, -1);
    keep->reads = row;
    or_shifted(keep->reads, row, BOARD_STRIDE);
    or_shifted(keep->reads, row, -BOARD_STRIDE);
  }
  for (int k = 0; k < queue_end; k++) {
    int ii = queue[k];
    if (keep)
      keep->amounts[k] = working[ii];
    add_spread_amount(influence, ii, working[ii]);
    working[ii] = 0.0f;
  }
}

// Marks the points whose spreading inputs (safe stones, permeability of
// each colour) differ from the last computation's and starts a new one.
static void begin_spreading(const struct influence_record *q)
{
  spread_record++;
  if (board_size != last_board_size) {
    // Other points are on the board: nothing kept holds.
    spread_record++;
    last_board_size = board_size;
  }
  changed[0] = PointMask{};
  changed[1] = PointMask{};
  const float *permeability[2] = {q->permeability_white, q->permeability_black};
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++) {
    if (!ON_BOARD(ii))
      continue;
    bool safe_differs = q->safe[ii] != last_safe[ii];
    last_safe[ii] = q->safe[ii];
    for (int c = 0; c < 2; c++) {
      float p = permeability[c][ii];
      // Compared as bits: the spreading reads exactly these values.
      if (safe_differs || memcmp(&p, &last_permeability[c][ii], sizeof p) != 0)
        mask_set(changed[c], ii);
      last_permeability[c][ii] = p;
    }
  }
}

// The colour's spreading from pos: what the last computation added again
// when the source and everything its spreading read are unchanged, else
// spread anew.
static void spread_source(struct influence_record *q, int pos, int color)
{
  int c = color == WHITE ? 0 : 1;
  KeptSpread &kept = kept_spreads[c][pos];
  double inv_diagonal_damping =
      1.0 / (q->territorial_mode ? territorial_diagonal_damping
                                 : nonterritorial_diagonal_damping);
  bool holds = kept.record + 1 == spread_record
               && kept.strength == strength_of(q, color)[pos]
               && kept.attenuation == attenuation_of(q, color)[pos]
               && kept.inv_diagonal_damping == inv_diagonal_damping;
  for (int i = 0; holds && i < MASK_WORDS; i++)
    if (kept.reads.w[i] & changed[c].w[i])
      holds = false;
  kept.record = spread_record;
  if (!holds) {
    accumulate_influence(q, pos, color, &kept);
    return;
  }
  float *influence = influence_of(q, color);
  const int n = (int) kept.points.size();
  for (int k = 0; k < n; k++)
    add_spread_amount(influence, kept.points[k], kept.amounts[k]);
}

// The computation behind every record: sources and walls from the board,
// the pattern phase, the spreading, territory and regions.  Sources marked
// in inhibited_sources (when given) do not spread.
static void do_compute_influence(int color, const char safe_stones[POS_ARRAY_SIZE],
                                 const char inhibited_sources[POS_ARRAY_SIZE],
                                 const float strength[POS_ARRAY_SIZE],
                                 struct influence_record *q, int move,
                                 const char *trace_message)
{
  set_cosmic_constants();
  bool escape = q == &escape_influence;
  float attenuation = q->territorial_mode ? territorial_attenuation
                                          : nonterritorial_attenuation;
  if (escape) {
    attenuation = (float) (2.0 * attenuation);
    q->color_to_move = EMPTY;
  }
  else
    q->color_to_move = color;

  q->intrusions_used = 0;
  memcpy(q->safe, safe_stones, sizeof q->safe);
  q->captured = black_captured - white_captured;

  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++) {
    if (!ON_BOARD(ii))
      continue;
    q->attenuation_white[ii] = attenuation;
    q->attenuation_black[ii] = attenuation;
    q->non_territory_marks[ii] = 0;
    q->influence_white[ii] = 0.0f;
    q->influence_black[ii] = 0.0f;
    q->permeability_white[ii] = 1.0f;
    q->permeability_black[ii] = 1.0f;
    q->strength_white[ii] = 0.0f;
    q->strength_black[ii] = 0.0f;
    int stone = board[ii];
    if (stone == EMPTY)
      q->safe[ii] = 0;
    else if (q->safe[ii]) {
      strength_of(q, stone)[ii] = strength ? strength[ii] : DEFAULT_STRENGTH;
      // A living stone is a wall for the other colour.
      permeability_of(q, OTHER_COLOR(stone))[ii] = 0.0f;
    }
    else {
      // A dead stone blocks its own colour and lets the other's through.
      permeability_of(q, stone)[ii] = 0.0f;
    }
  }

  // Pattern constraints read the same whatever the stack depth.
  modify_depth_values(stackp - 1);
  find_influence_patterns(q, escape ? 0 : color);
  modify_depth_values(-(stackp - 1));

  begin_spreading(q);
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++) {
    if (!ON_BOARD(ii) || (inhibited_sources && inhibited_sources[ii]))
      continue;
    if (q->strength_white[ii] > 0.0f)
      spread_source(q, ii, WHITE);
    if (q->strength_black[ii] > 0.0f)
      spread_source(q, ii, BLACK);
  }

  value_territory(q);
  segment_influence(q);

  if ((move == NO_MOVE && (printmoyo & PRINTMOYO_INITIAL_INFLUENCE))
      || (move != NO_MOVE && move == debug_influence))
    print_influence(q, trace_message ? trace_message : "");
}

void compute_influence(int color, const char safe_stones[POS_ARRAY_SIZE],
                       const float strength[POS_ARRAY_SIZE],
                       struct influence_record *q, int move,
                       const char *trace_message)
{
  int save_debug = debug;
  if (!((move == NO_MOVE && (printmoyo & PRINTMOYO_INITIAL_INFLUENCE))
        || (move != NO_MOVE && move == debug_influence)))
    debug &= ~DEBUG_INFLUENCE;
  q->territorial_mode = 1;
  q->id = ++influence_id;
  do_compute_influence(color, safe_stones, nullptr, strength, q, move,
                       trace_message);
  debug = save_debug;
}

void compute_escape_influence(int color, const char safe_stones[POS_ARRAY_SIZE],
                              const char goal[POS_ARRAY_SIZE],
                              const float strength[POS_ARRAY_SIZE],
                              char escape_value[POS_ARRAY_SIZE])
{
  int cache = color == WHITE ? 1 : 0;
  if (!goal) {
    bool same = level == cached_level && position_number == cached_position;
    for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++)
      if (cached_board[ii] != board[ii]) {
        cached_board[ii] = board[ii];
        same = false;
      }
    cached_level = level;
    cached_position = position_number;
    if (!same) {
      active_caches[0] = 0;
      active_caches[1] = 0;
    }
    if (active_caches[cache]) {
      for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++)
        if (ON_BOARD(ii))
          escape_value[ii] = escape_values[ii][cache];
      return;
    }
  }

  escape_influence.color_to_move = EMPTY;
  escape_influence.territorial_mode = 0;
  int save_debug = debug;
  if (!(debug & DEBUG_ESCAPE_INFLUENCE))
    debug &= ~DEBUG_INFLUENCE;
  do_compute_influence(OTHER_COLOR(color), safe_stones, goal, strength,
                       &escape_influence, -1, nullptr);
  debug = save_debug;

  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++) {
    if (!ON_BOARD(ii))
      continue;
    if (whose_moyo(&escape_influence, ii) == color)
      escape_value[ii] = 4;
    else if (whose_area(&escape_influence, ii) == color)
      escape_value[ii] = 2;
    else if (whose_area(&escape_influence, ii) != EMPTY)
      escape_value[ii] = 0;
    else if (!goal)
      escape_value[ii] = 1;
    else if (goal[ii])
      escape_value[ii] = 0;
    else {
      // Open points next to many goal points lead nowhere.
      int goal_count = 0;
      for (int k = 0; k < 8; k++) {
        int n = ii + delta[k];
        if (!ON_BOARD(n))
          goal_count += 1;
        else {
          goal_count += 2 * goal[n];
          if (k < 4 && ON_BOARD(n + delta[k]))
            goal_count += goal[n];
        }
      }
      escape_value[ii] = goal_count < 6 ? 1 : 0;
    }
  }

  if (!goal) {
    for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++)
      if (ON_BOARD(ii))
        escape_values[ii][cache] = escape_value[ii];
    active_caches[cache] = 1;
  }
}

void compute_followup_influence(const struct influence_record *base,
                                struct influence_record *q, int move,
                                const char *trace_message)
{
  int color = OTHER_COLOR(base->color_to_move);
  ASSERT1(q != base, move);
  memcpy(q, base, sizeof *q);
  ASSERT1(IS_STONE(q->color_to_move), move);

  // Only patterns anchored on the stone just played count.
  char goal[POS_ARRAY_SIZE];
  for (int ii = 0; ii < POS_ARRAY_SIZE; ii++)
    goal[ii] = ON_BOARD1(ii) && q->safe[ii] == 2;

  int save_debug = debug;
  if (!((move != NO_MOVE && move == debug_influence)
        || (move == NO_MOVE && (printmoyo & PRINTMOYO_INITIAL_INFLUENCE)
            && debug_influence == NO_MOVE)))
    debug &= ~DEBUG_INFLUENCE;
  q->intrusions_used = 0;
  current_influence = q;
  find_followup_intrusions(q, color, goal);
  debug = save_debug;

  add_marked_intrusions(q, color);
  remove_source_blocks(q);

  const float *base_strength =
      color == WHITE ? base->strength_white : base->strength_black;
  const float *strength = strength_of(q, color);
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++)
    if (ON_BOARD(ii) && strength[ii] > base_strength[ii])
      accumulate_influence(q, ii, color);

  value_territory(q);

  if (debug_influence != NO_MOVE && move == debug_influence)
    print_influence(q, trace_message ? trace_message : "");
}

void influence_mark_non_territory(int pos, int color)
{
  // Outside an influence computation there is no record to mark.
  if (!current_influence)
    return;
  if (debug & DEBUG_INFLUENCE)
    gprintf("  non-territory for %C at %1m\n", color, pos);
  current_influence->non_territory_marks[pos] |= color;
}

void influence_erase_territory(struct influence_record *q, int pos, int color)
{
  ASSERT1((color == WHITE && q->territory_value[pos] >= 0.0)
                  || (color == BLACK && q->territory_value[pos] <= 0.0), pos);
  current_influence = q;
  for (int k = -1; k < 4; k++) {
    int ii = k < 0 ? pos : pos + delta[k];
    if (!ON_BOARD(ii))
      continue;
    q->territory_value[ii] = 0.0f;
    influence_mark_non_territory(ii, color);
  }
}

void debug_influence_move(int i, int j)
{
  debug_influence = POINT_AT(i, j);
}

const struct influence_record *initial_influence(int color)
{
  return color == WHITE ? &initial_white_influence : &initial_black_influence;
}
