// Territory from influence: a territory value per point (positive for
// White, negative for Black), the owner tests for territory, moyo, area and
// their variants, the territory change a move causes with its cache, how
// settled the game is, and the score the influence alone gives.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/analysis/influence_internal.h"
#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/board/settings.h"
#include "engine/reading/reading.h"
#include "utils/mkutils.h"

// Balance, own minimum and opponent maximum of a moyo test.
struct moyo_determination_data {
  float influence_balance;
  float my_influence_minimum;
  float opp_influence_maximum;
};

static float territory_determination_value = 0.95f;
static struct moyo_determination_data moyo_data = {7.0f, 5.0f, 10.0f};
static struct moyo_determination_data moyo_restricted_data = {10.0f, 10.0f,
                                                              10.0f};

// Influence a point needs for its full first guess, by centrality.
static struct InterpolationTable min_infl_for_territory = {
    6, 0.0f, 24.0f, {6.0f, 15.0f, 26.0f, 36.0f, 45.0f, 50.0f, 55.0f}};
// Scale of the first guess by the ratio of the influence to that need.
static const struct InterpolationTable territory_correction = {
    5, 0.0f, 1.0f, {0.0f, 0.25f, 0.45f, 0.65f, 0.85f, 1.0f}};

void set_territory_thresholds(double c)
{
  if (!cosmic_mokan) {
    static const float plain[7] = {6, 15, 26, 36, 45, 50, 55};
    for (int k = 0; k < 7; k++)
      min_infl_for_territory.points[k] = plain[k];
    territory_determination_value = 0.95f;
    moyo_data = {7.0f, 5.0f, 10.0f};
    moyo_restricted_data = {10.0f, 10.0f, 10.0f};
    return;
  }
  double d = 1.0 - c;
  double cosmic[7] = {6 * c + 10 * d, 10 * c + 15 * d, 20 * c + 15 * d,
                      20, 20, 15, 10 * c + 15 * d};
  for (int k = 0; k < 7; k++)
    min_infl_for_territory.points[k] = (float) cosmic[k];
  territory_determination_value = (float) (0.95 * c + 0.95 * d);
  moyo_data.influence_balance = (float) (15 * c + 5 * d);
  moyo_data.my_influence_minimum = (float) (5 * d + 5 * c);
  moyo_data.opp_influence_maximum = (float) (30 * c + 30 * d);
  moyo_restricted_data = moyo_data;
}

// Distance from the edges, the larger of the two capped at 4.
static int centrality(int pos)
{
  int i = POS_ROW(pos);
  int j = POS_COL(pos);
  int di = i < board_size - 1 - i ? i : board_size - 1 - i;
  int dj = j < board_size - 1 - j ? j : board_size - 1 - j;
  if (di > dj) {
    if (di > 4)
      di = 4;
  }
  else if (dj > 4)
    dj = 4;
  int smaller = di < dj ? di : dj;
  return 2 * smaller + di + dj;
}

void value_territory(struct influence_record *q)
{
  float first_guess[POS_ARRAY_SIZE];
  for (int ii = 0; ii < POS_ARRAY_SIZE; ii++)
    first_guess[ii] = 0.0f;

  // The influence needed for full territory depends on the point only
  // through its centrality: looked up rather than interpolated at every
  // point.  Centrality is at most 2 * 4 + 4 + the largest distance from
  // an edge.
  constexpr int CENTRALITIES = 12 + (MAX_BOARD_SIZE - 1) / 2 + 1;
  double need_by_centrality[CENTRALITIES];
  for (int c = 0; c < CENTRALITIES; c++)
    need_by_centrality[c] = mk_interpolate(&min_infl_for_territory, (float) c);

  // First guess: the balance of the two influences, cubed, scaled down
  // where the influence is weak for the point's place on the board.
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++) {
    if (!ON_BOARD(ii))
      continue;
    if (q->safe[ii]) {
      q->territory_value[ii] = 0.0f;
      continue;
    }
    int c = centrality(ii);
    ASSERT1(c < CENTRALITIES, ii);
    double g;
    // A stone that is not safe is dead: the point belongs to the capturer,
    // whatever the influence says.
    if (board[ii] == BLACK)
      g = 1.0;
    else if (board[ii] == WHITE)
      g = -1.0;
    else {
      double w = q->influence_white[ii];
      double b = q->influence_black[ii];
      double diff = w + b > 0.0 ? (w - b) / (w + b) : 0.0;
      g = diff * diff * diff;
      // The correction is a factor from 0 to 1, and 1 once the stronger
      // influence reaches the need: interpolated only where it can change
      // g (a zero keeps its sign under a factor that is not negative).
      double stronger = w > b ? w : b;
      double need = need_by_centrality[c];
      if (g != 0.0 && stronger < need) {
        float ratio = (float) (stronger / need);
        g *= mk_interpolate(&territory_correction, ratio);
      }
    }
    first_guess[ii] = (float) g;
    q->territory_value[ii] = (float) g;
  }

  // A point keeps territory only as far as its neighbours, weighted by
  // how open they are to the opponent, agree.
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++) {
    if (!ON_BOARD(ii) || q->safe[ii])
      continue;
    for (int k = 0; k < 4; k++) {
      int n = ii + delta[k];
      if (!ON_BOARD(n) || q->safe[n])
        continue;
      double t = q->territory_value[ii];
      if (t > 0.0) {
        double p = q->permeability_black[n];
        double v = p * first_guess[n] + (1.0 - p) * first_guess[ii];
        t = t < v ? t : v;
        t = t > 0.0 ? t : 0.0;
      }
      else {
        double p = q->permeability_white[n];
        double v = p * first_guess[n] + (1.0 - p) * first_guess[ii];
        t = t > v ? t : v;
        t = t < 0.0 ? t : 0.0;
      }
      q->territory_value[ii] = (float) t;
    }
  }

  // Marked points lose that colour's territory; dead stones count an
  // extra point for the capturer.
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++) {
    if (!ON_BOARD(ii) || q->safe[ii])
      continue;
    float t = q->territory_value[ii];
    if (t > 0.0f && (q->non_territory_marks[ii] & WHITE))
      t = 0.0f;
    if (t < 0.0f && (q->non_territory_marks[ii] & BLACK))
      t = 0.0f;
    if (board[ii] == BLACK)
      t = (float) (t + 1.0);
    else if (board[ii] == WHITE)
      t = (float) (t - 1.0);
    q->territory_value[ii] = t;
  }
}

// The owner tests compare influence and territory values with constants
// on the values' bits, read as signed integers: for any value that is not
// NaN and a constant c > 0, x > c and x < c hold exactly when they hold
// for these integers (positive floats order like their bits, and the sign
// bit makes every negative value, -0 among them, a negative integer).  On
// the handheld each float comparison is a library call.
static inline int32_t float_bits(float x)
{
  int32_t bits;
  memcpy(&bits, &x, sizeof bits);
  return bits;
}

// x > 0 and x == 0 for a value that is not NaN.
static inline bool bits_positive(int32_t x) { return x > 0; }
static inline bool bits_zero(int32_t x) { return (x & INT32_MAX) == 0; }

int whose_territory(const struct influence_record *q, int pos)
{
  ASSERT_ON_BOARD1(pos);
  int32_t b = float_bits(q->influence_black[pos]);
  int32_t w = float_bits(q->influence_white[pos]);
  int32_t t = float_bits(q->territory_value[pos]);
  // t < -c is -t > c; flipping the sign bit negates exactly.
  int32_t c = float_bits(territory_determination_value);
  int32_t minus_t = (int32_t) ((uint32_t) t ^ 0x80000000u);
  if (bits_positive(b) && bits_zero(w) && minus_t > c)
    return BLACK;
  if (bits_positive(w) && bits_zero(b) && t > c)
    return WHITE;
  return EMPTY;
}

// Whether one side's influence dominates: at least `minimum`, the other's
// below `maximum` (both compared on the bits, so most points are decided
// without floating-point work), and more than `balance` times the other's.
static inline bool dominates(float mine, float theirs, float balance,
                             float minimum, float maximum)
{
  return float_bits(mine) > float_bits(minimum)
         && float_bits(theirs) < float_bits(maximum)
         && (double) mine > (double) balance * (double) theirs;
}

static int moyo_owner(const struct influence_record *q, int pos,
                      const struct moyo_determination_data *data)
{
  float b = q->influence_black[pos];
  float w = q->influence_white[pos];
  if (dominates(b, w, data->influence_balance, data->my_influence_minimum,
                data->opp_influence_maximum))
    return BLACK;
  if (dominates(w, b, data->influence_balance, data->my_influence_minimum,
                data->opp_influence_maximum))
    return WHITE;
  return EMPTY;
}

int whose_moyo(const struct influence_record *q, int pos)
{
  int owner = whose_territory(q, pos);
  if (owner != EMPTY)
    return owner;
  return moyo_owner(q, pos, &moyo_data);
}

int whose_moyo_restricted(const struct influence_record *q, int pos)
{
  int owner = whose_territory(q, pos);
  if (owner == EMPTY)
    owner = moyo_owner(q, pos, &moyo_restricted_data);
  // A stone that can be captured and saved belongs to no one yet, nor
  // does a point where the owner can be cut.
  if (worm[pos].attack_code_list[0] != 0 && worm[pos].defense_code_list[0] != 0)
    return EMPTY;
  if (owner != EMPTY && cut_possible(pos, OTHER_COLOR(owner)))
    return EMPTY;
  return owner;
}

int whose_area(const struct influence_record *q, int pos)
{
  int owner = whose_moyo(q, pos);
  if (owner != EMPTY)
    return owner;
  float b = q->influence_black[pos];
  float w = q->influence_white[pos];
  if (dominates(b, w, 3.0f, 1.0f, 40.0f))
    return BLACK;
  if (dominates(w, b, 3.0f, 1.0f, 40.0f))
    return WHITE;
  return EMPTY;
}

int whose_loose_territory(const struct influence_record *q, int pos)
{
  int owner = whose_territory(q, pos);
  if (!use_optimistic_territory)
    return owner;
  if (owner == EMPTY) {
    double b = q->influence_black[pos];
    double w = q->influence_white[pos];
    if (b > 10.0 * w && b > 7.0 && w < 40.0)
      owner = BLACK;
    else if (w > 10.0 * b && w > 7.0 && b < 40.0)
      owner = WHITE;
  }
  // A stone that is not safe belongs to its opponent.
  if (IS_STONE(board[pos]) && !q->safe[pos])
    owner = OTHER_COLOR(board[pos]);
  return owner;
}

float influence_territory(const struct influence_record *q, int pos,
                          int color)
{
  ASSERT_ON_BOARD1(pos);
  if (color == WHITE)
    return q->territory_value[pos];
  return -q->territory_value[pos];
}

int influence_considered_lively(const struct influence_record *q, int pos)
{
  int color = board[pos];
  ASSERT1(IS_STONE(color), pos);
  const float *strength =
      color == WHITE ? q->strength_white : q->strength_black;
  return q->safe[pos] && strength[pos] > 0.0f;
}

float influence_delta_territory(const struct influence_record *base,
                                const struct influence_record *q, int color,
                                int move)
{
  ASSERT_ON_BOARD1(move);
  ASSERT1(IS_STONE(color), move);
  double delta = 0.0;
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++) {
    if (!ON_BOARD(ii))
      continue;
    double change = (double) q->territory_value[ii] - base->territory_value[ii];
    if (color == BLACK)
      change = -change;
    delta += change;
    if ((debug & DEBUG_TERRITORY) && fabs(change) > 0.02) {
      double old_value = base->territory_value[ii];
      double new_value = q->territory_value[ii];
      if (color == BLACK) {
        old_value = -old_value;
        new_value = -new_value;
      }
      gprintf("  %1m:   - %1m territory change %f (%f -> %f)\n", move, ii,
              change, old_value, new_value);
    }
  }
  double captured = (float) (q->captured - base->captured);
  if (color == BLACK)
    captured = -captured;
  if ((debug & DEBUG_TERRITORY) && captured != 0.0)
    gprintf("  %1m:   - captured stones %f\n", move, captured);
  return (float) (delta + captured);
}

// Territory changes per move point, for one position, colour and base
// record; -722 marks an empty entry.
static const float EMPTY_ENTRY = -722.0f;
static float delta_territory_cache[POS_ARRAY_SIZE];
static float followup_territory_cache[POS_ARRAY_SIZE];
static HashKey delta_territory_cache_hash[POS_ARRAY_SIZE];
static int territory_cache_position_number = -1;
static int territory_cache_color = -1;
static int territory_cache_influence_id = -1;

int retrieve_delta_territory_cache(int pos, int color, float *move_value,
                                   float *followup_value,
                                   const struct influence_record *base,
                                   HashKey safety_hash)
{
  ASSERT_ON_BOARD1(pos);
  ASSERT1(IS_STONE(color), pos);
  if (territory_cache_position_number != position_number
      || territory_cache_color != color
      || territory_cache_influence_id != base->id
      || delta_territory_cache[pos] == EMPTY_ENTRY
      || delta_territory_cache_hash[pos] != safety_hash)
    return 0;
  *move_value = delta_territory_cache[pos];
  *followup_value = followup_territory_cache[pos];
  return 1;
}

void store_delta_territory_cache(int pos, int color, float move_value,
                                 float followup_value,
                                 const struct influence_record *base,
                                 HashKey safety_hash)
{
  ASSERT_ON_BOARD1(pos);
  ASSERT1(IS_STONE(color), pos);
  if (territory_cache_position_number != position_number
      || territory_cache_color != color
      || territory_cache_influence_id != base->id) {
    for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++)
      delta_territory_cache[ii] = EMPTY_ENTRY;
    territory_cache_position_number = position_number;
    territory_cache_color = color;
    territory_cache_influence_id = base->id;
  }
  delta_territory_cache[pos] = move_value;
  delta_territory_cache_hash[pos] = safety_hash;
  followup_territory_cache[pos] = followup_value;
}

float game_status(int color)
{
  const struct influence_record *own = initial_influence(color);
  const struct influence_record *other = initial_influence(OTHER_COLOR(color));
  int count = 0;
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++) {
    if (!ON_BOARD(ii))
      continue;
    if (own->safe[ii])
      count += 10;
    else if (whose_territory(own, ii) != EMPTY
             && whose_territory(other, ii) != EMPTY)
      count += 10;
    else if (whose_moyo(other, ii) != EMPTY)
      count += 3;
    else if (whose_area(other, ii) != EMPTY)
      count += 1;
  }
  return (float) count / (10 * board_size * board_size);
}

float influence_score(const struct influence_record *q)
{
  double score = 0.0;
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++)
    if (ON_BOARD(ii))
      score += q->territory_value[ii];
  score += black_captured - white_captured;
  return (float) score;
}
