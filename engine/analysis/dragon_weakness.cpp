/* How weak each dragon is: its escape potential, the moyo it owns and
 * the weakness in [0, 1] that follows from them and its eyes; and the
 * influence sources once the dragons are known. */

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/analysis/dragon_steps.h"
#include "engine/board/board.h"
#include "engine/connect/breakin.h"
#include "engine/reading/reading.h"
#include "utils/mkutils.h"

namespace {

/* Weakness from the eyes (half the eye counts, a lunch counting as one
 * more), from the escape route and from the moyo value. */
const struct InterpolationTable genus2weakness = {
  6, 0.0f, 3.0f, {1.0f, 0.95f, 0.8f, 0.5f, 0.2f, 0.1f, 0.0f}};
// Both tables fall as their input grows and reach 0 at the top of their ranges, 25 for escape
// route and 15 for moyo value.
const struct InterpolationTable escape_route2weakness = {
  5, 0.0f, 25.0f, {1.0f, 0.6f, 0.3f, 0.1f, 0.05f, 0.0f}};
const struct InterpolationTable moyo_value2weakness = {
  5, 0.0f, 15.0f, {1.0f, 0.65f, 0.3f, 0.15f, 0.05f, 0.0f}};

/* Whether a point beside the escape path is open: on the board and not
 * an opponent stone. */
bool open_point(int pos, int other)
{
  // An empty step is blocked when the point beside it is off the board or holds an opponent stone.
  return on_board(pos) && board[pos] != other;
}

}  // namespace

// Marks the dragon of pos as the goal and takes escape values from influence computed against the
// opponent's lively stones. It then raises own uncapturable stones outside the dragon to 2 before
// dragon_escape sums the values.
int compute_escape(int pos)
{
  ASSERT1(IS_STONE(board[pos]), pos);
  int color = board[pos];
  char goal[BOARDMAX];
  memset(goal, 0, sizeof(goal));
  for (int p = BOARDMIN; p < BOARDMAX; p++)
    if (on_board(p) && is_same_dragon(p, pos))
      goal[p] = 1;

  char safe_stones[BOARDMAX];
  char escape_value[BOARDMAX];
  get_lively_stones(OTHER_COLOR(color), safe_stones);
  compute_escape_influence(color, safe_stones, NULL, NULL, escape_value);

  /* Own stones that cannot be captured are good places to run to. */
  for (int p = BOARDMIN; p < BOARDMAX; p++)
    if (on_board(p) && board[p] == color && !goal[p]
        && worm[p].attack_code_list[0] == 0)
      escape_value[p] = 2;

  return dragon_escape(goal, color, escape_value);
}

// Breadth-first search from the goal in rings. Ring 0 is the goal, and each new ring adds
// neighboring own stones, or empty points whose sides are open. The escape values of the points in
// ring 4 are summed, and points where cut_possible holds are neither expanded nor counted.
int dragon_escape(char goal[BOARDMAX], int color, char escape_value[BOARDMAX])
{
  ASSERT_TEXT(color == WHITE || color == BLACK,
              "((color) == WHITE || (color) == BLACK)", 0);
  /* Visit marks, all zero between calls. */
  static char mx[BOARDMAX];
  int other = OTHER_COLOR(color);
  int queue[BOARDMAX];
  int queued = 0;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (on_board(pos) && goal[pos]) {
      queue[queued++] = pos;
      mx[pos] = 1;
    }

  int escape_potential = 0;
  int start = 0;
  // Entries from start to end form the current ring, and points queued while it is processed form
  // the next one.
  for (int dist = 0; dist <= 4; dist++) {
    int end = queued;
    for (int k = start; k < end; k++) {
      int pos = queue[k];
      if (cut_possible(pos, other))
        continue;
      // Points four steps out add their escape value instead of spreading further.
      if (dist == 4) {
        escape_potential += escape_value[pos];
        continue;
      }
      for (int r = 0; r < 4; r++) {
        int n = pos + delta[r];
        if (!on_board(n) || mx[n])
          continue;
        int far = n + delta[r];
        int left = n + delta[(r + 1) % 4];
        int right = n + delta[(r + 3) % 4];
        // An empty point is entered only if the point beyond it in the same direction and both
        // points beside it are open, so a gap pinched by opponent stones stops the search.
        if (board[n] == color
            || (board[n] == EMPTY && open_point(far, other)
                && open_point(left, other) && open_point(right, other))) {
          queue[queued++] = n;
          mx[n] = 1;
        }
      }
      // Diagonal steps are taken only from the goal ring.
      if (dist > 0)
        continue;
      /* Diagonal steps from the dragon itself, between two empty
       * points. */
      for (int r = 4; r < 8; r++) {
        int n = pos + delta[r];
        int a = pos + deltai[r] * 20;
        int b = pos + deltaj[r];
        if (!on_board(n) || mx[n] || board[a] != EMPTY || board[b] != EMPTY)
          continue;
        if (board[n] == color
            || (board[n] == EMPTY && open_point(n + deltai[r] * 20, other)
                && open_point(n + deltaj[r], other))) {
          queue[queued++] = n;
          mx[n] = 1;
        }
      }
    }
    start = end;
  }

  // Clears every mark set in this call, restoring the all-zero state that the next call relies on.
  for (int k = 0; k < queued; k++) {
    ASSERT1(mx[queue[k]] == 1, queue[k]);
    mx[queue[k]] = 0;
  }
  return escape_potential;
}

// Credits each moyo point to the dragons of the worms close to it, split equally among them, with
// values above 1 capped at 1. For example, a point of territorial value 0.6 near two white worms
// adds 0.5 to each dragon's size and 0.3 to its value.
void compute_surrounding_moyo_sizes(const struct influence_record *q)
{
  int moyo_color[BOARDMAX];
  float territorial_value[BOARDMAX];
  float moyo_sizes[BOARDMAX];
  float moyo_values[BOARDMAX];
  memset(moyo_color, 0, sizeof(moyo_color));
  memset(territorial_value, 0, sizeof(territorial_value));
  influence_get_moyo_data(q, moyo_color, territorial_value);
  for (int pos = 0; pos < BOARDMAX; pos++) {
    moyo_sizes[pos] = 0.0f;
    moyo_values[pos] = 0.0f;
  }

  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    // A point is skipped when its moyo color matches what stands on it, such as an own stone, or
    // an empty point with no moyo color.
    if (!on_board(pos) || moyo_color[pos] == board[pos])
      continue;
    int n;
    const int *closest;
    if (moyo_color[pos] == WHITE) {
      n = number_close_white_worms[pos];
      closest = close_white_worms[pos];
    }
    else if (moyo_color[pos] == BLACK) {
      n = number_close_black_worms[pos];
      closest = close_black_worms[pos];
    }
    else
      continue;
    double value = territorial_value[pos] < 1.0f ? territorial_value[pos] : 1.0;
    for (int k = 0; k < n; k++) {
      int origin = dragon[closest[k]].origin;
      moyo_sizes[origin] = (float) (moyo_sizes[origin] + 1.0 / n);
      moyo_values[origin] = (float) (moyo_values[origin] + value / n);
    }
  }

  // A dragon keeps the smaller of its stored size and the new size, truncated to an integer,
  // together with the value from the same call, so the stored size must be seeded high beforehand.
  for (int d = 0; d < number_of_dragons; d++) {
    int origin = dragon2[d].origin;
    int size = (int) moyo_sizes[origin];
    if (size < dragon2[d].moyo_size) {
      dragon2[d].moyo_size = size;
      dragon2[d].moyo_territorial_value = moyo_values[origin];
    }
  }
}

// INESSENTIAL and INVINCIBLE safeties give 0, and DEAD, TACTICALLY_DEAD and CRITICAL give 1; any
// other safety combines the three table weaknesses. true_genus halves the eye counts plus one for
// a lunch, so max 2, min 1 and a lunch give 2.0.
float crude_dragon_weakness(int safety, struct eye_value_record *genus,
                            int has_lunch, float moyo_value,
                            float escape_route)
{
  float true_genus =
      0.5f * (float) (max_eyes(genus) + min_eyes(genus) + (has_lunch != 0));
  if (safety == INESSENTIAL || safety == INVINCIBLE)
    return 0.0f;
  if (safety == DEAD || safety == TACTICALLY_DEAD || safety == CRITICAL)
    return 1.0f;

  float w[3];
  w[0] = mk_interpolate(&moyo_value2weakness, moyo_value);
  w[1] = mk_interpolate(&escape_route2weakness, escape_route);
  w[2] = mk_interpolate(&genus2weakness, true_genus);
  if (debug & DEBUG_DRAGONS)
    gprintf("  moyo value %f -> %f, escape %f -> %f, eyes %f -> %f\n",
            moyo_value, w[0], escape_route, w[1], true_genus, w[2]);
  // Sorts the three weaknesses in ascending order, so w[0] is the smallest and the largest is
  // ignored.
  for (int a = 0; a < 2; a++)
    for (int b = 0; b < 2 - a; b++)
      if (w[b] > w[b + 1]) {
        float t = w[b];
        w[b] = w[b + 1];
        w[b + 1] = t;
      }
  // The result is 0.7 of the smallest plus 0.3 of the middle, capped at 1.3 times the smallest.
  // For example, 0.3, 0.5 and 0.8 give 0.21 + 0.15 = 0.36, under the cap of 0.39.
  double blend = 0.7 * w[0] + 0.3 * w[1];
  double cap = 1.3 * w[0];
  float weakness = (float) (blend < cap ? blend : cap);
  ASSERT1(weakness >= 0.0 && weakness <= 1.0, 0);
  return weakness;
}

// Starts from the crude weakness, raises it for uncertain owl results and for an attack threat,
// then clamps it to the range 0 to 1.
float compute_dragon_weakness_value(int d)
{
  struct dragon_info_record *r = &dragon2[d];
  if (debug & DEBUG_DRAGONS)
    gprintf("Computing weakness of dragon at %1m:\n", r->origin);
  double w = crude_dragon_weakness(r->safety, &r->genus, r->lunch != 0,
                                   r->moyo_territorial_value,
                                   (float) r->escape_route);
  /* Uncertain owl results make the dragon weaker. */
  if (!r->owl_attack_certain)
    w += (0.25 * (1.0 - w) < 0.25 * w) ? 0.25 * (1.0 - w) : 0.25 * w;
  // Each uncertain result adds the smaller of a quarter of w and a quarter of 1 - w. For example,
  // 0.4 becomes 0.5, and a second uncertainty turns 0.5 into 0.625.
  if (!r->owl_defense_certain)
    w += (0.25 * (1.0 - w) < 0.25 * w) ? 0.25 * (1.0 - w) : 0.25 * w;
  // An attack threat adds 15 percent of the remaining distance to 1.
  if (r->owl_threat_status == CAN_THREATEN_ATTACK)
    w += 0.15 * (1.0 - w);
  if (w < 0.0)
    w = 0.0;
  if (w > 1.0)
    w = 1.0;
  if (debug & DEBUG_DRAGONS)
    gprintf(" result: %f.\n", w);
  return (float) w;
}

// Seeds every moyo size at 800 so that the black and white influence passes can only lower it, and
// computes weaknesses only after both passes.
void compute_refined_dragon_weaknesses(void)
{
  for (int d = 0; d < number_of_dragons; d++)
    dragon2[d].moyo_size = 800;
  compute_surrounding_moyo_sizes(&initial_black_influence);
  compute_surrounding_moyo_sizes(&initial_white_influence);
  for (int d = 0; d < number_of_dragons; d++)
    dragon2[d].weakness = compute_dragon_weakness_value(d);
}

// A point with no dragon info counts as weak; otherwise a weakness above 0.4 makes it weak.
int dragon_weak(int pos)
{
  ASSERT1(ON_BOARD1(pos), pos);
  struct dragon_info_record *r = dragon_info_at(pos);
  if (r == NULL)
    return 1;
  return (double) r->weakness > 0.40001;
}

// Safe stones start as the lively stones of color, minus stones of DEAD dragons and of CRITICAL
// dragons of the opposite color. Each remaining stone gets strength 100 * (1 - 0.3 * pre-owl
// weakness), so 0.5 gives 85. Inessential stones are added back last.
void set_strength_data(int color, char safe_stones[BOARDMAX],
                       float strength[BOARDMAX])
{
  ASSERT_TEXT(color == WHITE || color == BLACK || color == EMPTY,
              "((color) == WHITE || (color) == BLACK) || color == EMPTY", 0);
  get_lively_stones(color, safe_stones);
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!on_board(pos) || !IS_STONE(board[pos]))
      continue;
    struct dragon_info_record *r = dragon_info_at(pos);
    if (r != NULL
        && (r->safety == DEAD
            || (r->safety == CRITICAL && board[pos] == OTHER_COLOR(color))))
      safe_stones[pos] = 0;
  }
  for (int pos = 0; pos < BOARDMAX; pos++) {
    strength[pos] = 0.0f;
    if (!on_board(pos) || !safe_stones[pos])
      continue;
    ASSERT1(IS_STONE(board[pos]), pos);
    struct dragon_info_record *r = dragon_info_at(pos);
    float weakness = r != NULL ? r->weakness_pre_owl : 0.0f;
    strength[pos] = (float) (100.0 * (1.0 - 0.3 * weakness));
  }
  mark_inessential_stones(color, safe_stones);
}

// Stones of INESSENTIAL dragons are made safe. So are inessential worms, unless their dragon is
// dead, tactically dead, or critical and of the other color.
void mark_inessential_stones(int color, char safe_stones[BOARDMAX])
{
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!on_board(pos) || !IS_STONE(board[pos]))
      continue;
    struct dragon_info_record *r = dragon_info_at(pos);
    if (r == NULL)
      continue;
    if (r->safety == INESSENTIAL
        || (worm[pos].inessential && r->safety != DEAD
            && r->safety != TACTICALLY_DEAD
            && !(r->safety == CRITICAL && board[pos] != color)))
      safe_stones[pos] = 1;
  }
}

// Black first, then white: each pass refills the shared buffers before computing influence and
// breaking territories, so black's buffers are overwritten before white's pass.
void compute_dragon_influence(void)
{
  char safe_stones[BOARDMAX];
  float strength[BOARDMAX];
  set_strength_data(BLACK, safe_stones, strength);
  compute_influence(BLACK, safe_stones, strength, &initial_black_influence,
                    NO_MOVE, "initial black influence, dragons known");
  break_territories(BLACK, &initial_black_influence, 1);
  set_strength_data(WHITE, safe_stones, strength);
  compute_influence(WHITE, safe_stones, strength, &initial_white_influence,
                    NO_MOVE, "initial white influence, dragons known");
  break_territories(WHITE, &initial_white_influence, 1);
}
