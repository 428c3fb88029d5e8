/* Move values: territorial and strategic values combined with follow-up,
 * secondary, shape, connection and threat parts, the pattern bounds and
 * the random part; the redistribution along the replacement map, the top
 * list, the valuation weights and their choice by game status. */

#include "engine/movegen/value_moves.h"

#include <cmath>
#include <cstdio>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/genmove.h"
#include "engine/movegen/move_reasons.h"
#include "engine/movegen/value_internal.h"
#include "engine/reading/reading.h"
#include "utils/mkutils.h"

// The top list that rebuild_top_moves fills and record_top_move keeps in descending value order;
// after a rebuild the free slots hold NO_MOVE and 0.0.
int best_moves[BEST_MOVES];
float best_move_values[BEST_MOVES];

// a and b point at indices into move_reasons, not at records; the subtractions sort the higher
// type first, e.g. types 3 and 5 give 2, so the type-5 reason comes first, and equal types fall
// back to the higher what.
int compare_move_reasons(const void *a, const void *b)
{
  const move_reason_record &ra = move_reasons[*(const int *) a];
  const move_reason_record &rb = move_reasons[*(const int *) b];
  if (ra.type != rb.type)
    return rb.type - ra.type;
  return rb.what - ra.what;
}

// The EMPTY test keeps occupied points out of the ko branch, so only an empty point can pass as a
// ko capture that is illegal for now.
bool legal_or_ko_capture(int pos, int color)
{
  return is_legal(pos, color)
         || (board[pos] == EMPTY && is_illegal_ko_capture(pos, color));
}

bool has_reason_of_kind(int pos, int kind)
{
  // A reason list ends at its first negative index or after MAX_REASONS entries, whichever comes
  // first.
  for (int k = 0; k < MAX_REASONS && move[pos].reason[k] >= 0; k++)
    if (move_reasons[move[pos].reason[k]].type == kind)
      return true;
  return false;
}

void safe_stones_of_move(int pos, int color, char safe_stones[400])
{
  char saved_dragons[BOARDMAX];
  char saved_worms[BOARDMAX];
  get_saved_dragons(pos, saved_dragons);
  get_saved_worms(pos, saved_worms);
  mark_safe_stones(color, pos, saved_dragons, saved_worms, safe_stones);
}

namespace {

// Counts the leading non-negative entries, with the same end rule as has_reason_of_kind, giving
// the length passed to the sort.
int reason_count(int pos)
{
  int n = 0;
  while (n < MAX_REASONS && move[pos].reason[n] >= 0)
    n++;
  return n;
}

/* The carried-out threat bonus of step 10: a worthwhile threat that
 * loses nothing is worth up to threat_only_value. */
double threat_bonus(int pos, int color, double tot, float threat_only_value)
{
  const move_value_record &m = move[pos];
  // The value is left unchanged unless the threat is worthwhile, tot does not exceed a positive
  // threat_only_value, and the point is empty, legal and has a positive ko_bonus.
  if (threat_only_value <= 0.0f || !m.threat_worthwhile
      || tot > threat_only_value || board[pos] != EMPTY || m.ko_bonus <= 0.0f
      || !is_legal(pos, color))
    return tot;
  char safe_stones[BOARDMAX];
  safe_stones_of_move(pos, color, safe_stones);
  // Any blunder size other than zero cancels the bonus.
  if (blunder_size(pos, color, nullptr, safe_stones) != 0.0f)
    return tot;
  double t = std::fmin((double) threat_only_value, tot + 0.25 * m.ko_bonus);
  // Example: threat_only_value 2, tot 1, ko_bonus 2 gives t = min(2, 1.5) = 1.5 and v = 1.5 × 0.95
  // = 1.425, which replaces tot.
  double v = t * (1.0 - 0.1 * (threat_only_value - tot) / threat_only_value);
  if (v > tot) {
    TRACE("  %1m: %f - carry out threat or defend against threat\n", pos, v - tot);
    return v;
  }
  return tot;
}

/* The value of one point, steps 3 to 13 of the valuation. */
void value_point(int pos, int color, float threat_only_value)
{
  move_value_record &m = move[pos];
  int other = OTHER_COLOR(color);

  double tot = (double) m.territorial_value * territorial_weight
               + (double) m.strategic_value * strategical_weight;

  // Example: a best positive shape of 2 from three positive matches and no negative ones gives
  // shape 2 + 2 = 4, and shape_factor 1.05^4 ≈ 1.216.
  double shape = (double) m.shape_max_positive - m.shape_max_negative;
  if (m.shape_positive_count > 1)
    shape += m.shape_positive_count - 1;
  if (m.shape_negative_count > 1)
    shape -= m.shape_negative_count - 1;
  double shape_factor = std::pow(1.05, shape);

  // With no positive base value nothing is added to tot; ko_bonus only records the follow-up, plus
  // the smaller of follow-up and reverse follow-up, scaled by shape.
  if (tot <= 0.0) {
    m.ko_bonus = (float) (shape_factor
                          * (m.followup_score
                             + std::fmin(m.followup_score, m.reverse_followup_score)));
  }
  else {
    /* Follow-up values. */
    if (m.territorial_followup < 0.0f)
      m.territorial_followup = 0.0f;
    double followup = (double) m.followup_score + m.territorial_followup;
    double reverse = m.reverse_followup_score;
    TRACE("  %1m:   %f - total followup value, added %f as territorial followup\n",
          pos, followup, m.territorial_followup);
    // Below half a point the follow-up is not added; it is kept only as ko_bonus.
    if (tot < 0.5)
      m.ko_bonus = (float) (shape_factor * (m.followup_score + reverse));
    else {
      // Example: tot 4, followup 6, reverse 2 gives f = min(4, min(10, 6.4)) = 4; with weight 1
      // tot becomes 8 and ko_bonus becomes 8 − 4 = 4, the follow-up not yet counted.
      double f = std::fmin(0.5 * followup + 0.5 * reverse,
                           std::fmin(followup + tot, reverse + 1.1 * tot));
      double before = tot;
      tot += f * followup_weight;
      if (f != 0.0)
        TRACE("  %1m: %f - added due to followup (%f) and reverse followup values (%f)\n",
              pos, f * followup_weight, followup, reverse);
      m.ko_bonus = (float) std::fmax(0.0, followup + reverse - (tot - before));
    }

    /* Secondary value. */
    if (m.secondary_score != 0.0f) {
      tot += 0.05 * m.secondary_score;
      TRACE("  %1m: %f - secondary\n", pos, 0.05 * m.secondary_score);
    }

    /* Shape factor, sparing the part of a large territorial value above
     * 15 points. */
    if (m.shape_positive_count + m.shape_negative_count > 0) {
      double before = tot;
      // Example: territorial_value 20 and tot 25 leave exempt = 5 unscaled, so tot = 5 +
      // shape_factor × 20.
      if (m.territorial_value < 15.0f)
        tot = shape_factor * tot;
      else {
        double exempt = m.territorial_value - 15.0;
        tot = exempt + shape_factor * (tot - exempt);
      }
      TRACE("  %1m: %f - shape ", pos, tot - before);
      /* Widths and precisions are the C library's: the engine printf has none. */
      if (verbose)
        fprintf(stderr, "(shape values +%4.2f(%d) -%4.2f(%d), shape factor %5.3f)\n",
                m.shape_max_positive, m.shape_positive_count, m.shape_max_negative,
                m.shape_negative_count, shape_factor);
    }

    /* Connection bonus and the small bonus of a dame cut or connection. */
    int n = move_connects_strings(pos, color) + move_connects_strings(pos, other);
    // n sums the connection counts for both colours. The base is clamped to 1..5, e.g. tot 3 and n
    // 2 add 3 × (1.02² − 1) ≈ 0.12.
    if (n > 0) {
      double base = std::fmin(5.0, std::fmax(1.0, tot));
      double factor = std::pow(1.02, n);
      tot += base * (factor - 1.0);
      TRACE("  %1m: %f - connects strings ", pos, base * (factor - 1.0));
      if (verbose)
        fprintf(stderr, "(connect value %d, shape factor %5.3f)\n", n, factor);
    }
    // Example: tot 0.25 on a cut or connection reason becomes 0.3, and tot 0.1 becomes 0.2.
    if (tot < 0.3
        && (has_reason_of_kind(pos, REASON_CONNECTION)
            || has_reason_of_kind(pos, REASON_CUT))) {
      tot = std::fmin(tot + 0.1, 0.3);
      TRACE("  %1m: %f - cut/connect dame bonus\n", pos, tot);
    }
  }

  // This also runs when the base value was zero or below, so a pure threat can still get a value.
  tot = threat_bonus(pos, color, tot, threat_only_value);

  /* The bounds the patterns set, weighted on a copy: a later valuation in
   * the same move generation starts again from the registered bounds. */
  double min_value = (double) m.min_accepted_value * minimum_value_weight;
  double max_value = (double) m.max_accepted_value * maximum_value_weight;
  // This keeps the cap from undercutting the floor.
  if (max_value < min_value)
    max_value = min_value;
  // The tot/200 added to small floors keeps order among points lifted to one floor: with floor 10,
  // tot 1 and tot 2 become 10.005 and 10.01.
  if (min_value < 25.0)
    min_value += tot / 200.0;
  if (tot < min_value && min_value > 0.0) {
    tot = min_value;
    TRACE("  %1m:   %f - minimum accepted value\n", pos, tot);
  }
  if (tot > max_value) {
    tot = max_value;
    TRACE("  %1m:   %f - maximum accepted value\n", pos, tot);
  }

  // Any positive part is reported, even when the bounds have brought tot down to zero or below.
  if (tot > 0.0 || m.territorial_value > 0.0f || m.strategic_value > 0.0f) {
    TRACE("Move generation values %1m to %f\n", pos, tot);
    move_considered(pos, (float) tot);
  }

  // The random part is added only to nonzero, playable values; an illegal point ends at exactly 0.
  if (tot != 0.0) {
    if (legal_or_ko_capture(pos, color))
      tot += 0.01 * m.random_draw * m.random_scale_factor;
    else {
      tot = 0.0;
      TRACE("Move at %1m wasn't legal.\n", pos);
    }
  }
  m.value = (float) tot;
}

}  // namespace

void value_moves(int color, float threat_only_value, float score)
{
  // All the estimates run on the real position.
  ASSERT1(stackp == 0, NO_MOVE);
  TRACE("\nMove valuation:\n");

  for (int j = 0; j < board_size; j++)
    for (int i = board_size - 1; i >= 0; i--) {
      int pos = POINT_AT(i, j);
      ASSERT1(ON_BOARD1(pos), pos);
      move_value_record &m = move[pos];
      // These points get value 0 and skip the reason work and value_point entirely.
      if (is_antisuji_move(pos) || worm[pos].unconditional_life_status != UNKNOWN) {
        m.value = 0.0f;
        continue;
      }
      int n = reason_count(pos);
      // Sorting groups the reasons by kind before redundant ones are dropped. Points without
      // reasons or a territory floor keep their stored territorial and strategic values.
      if (n > 0 || m.min_territory_value > 0.0f) {
        mk_sort(m.reason, n, sizeof(m.reason[0]), compare_move_reasons);
        discard_redundant_move_reasons(pos);
        estimate_territorial_value(pos, color, score, 0);
        estimate_strategic_value(pos, color, score);
      }
      value_point(pos, color, threat_only_value);
    }
}

/* ---- Redistribution and the top list ------------------------------ */

void redistribute_points(void)
{
  // Every copy is made first, so each replacement reads its source's own value.
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (ON_BOARD(pos))
      move[pos].redistributed_value = move[pos].value;

  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos) || replacement_map[pos] == NO_MOVE)
      continue;
    int target = replacement_map[pos];
    TRACE("Redistributing points from %1m to %1m.\n", pos, target);
    // The target takes the larger of the two values rather than their sum, and the source drops to
    // 0. When a target has its own replacement, the outcome depends on whether the scan reaches it
    // before or after its source.
    if (move[target].redistributed_value < move[pos].redistributed_value) {
      move[target].redistributed_value = move[pos].redistributed_value;
      TRACE("%1m is now valued %f.\n", target, move[target].redistributed_value);
    }
    move[pos].redistributed_value = 0.0f;
    TRACE("%1m is now valued 0.\n", pos);
  }
}

void rebuild_top_moves(void)
{
  for (int k = 0; k < BEST_MOVES; k++) {
    best_moves[k] = NO_MOVE;
    best_move_values[k] = 0.0f;
  }
  // Only points with a positive value enter the list.
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (ON_BOARD(pos) && move[pos].redistributed_value > 0.0f)
      record_top_move(pos, move[pos].redistributed_value);

  if (verbose > 0 || (debug & DEBUG_TOP_MOVES)) {
    gprintf("\nTop moves:\n");
    for (int k = 0; k < BEST_MOVES && best_move_values[k] > 0.0f; k++)
      gprintf("%d. %1M %f\n", k + 1, best_moves[k], best_move_values[k]);
  }
}

// Scanning from the last slot upward, each slot holding less than value passes its entry down one
// slot and takes the new one. Example: [9,5,0,…] plus 7 gives [9,7,5,0,…]; the last entry drops
// out.
void record_top_move(int pos, float value)
{
  for (int k = BEST_MOVES - 1; k >= 0; k--)
    if (value > best_move_values[k]) {
      if (k < BEST_MOVES - 1) {
        best_moves[k + 1] = best_moves[k];
        best_move_values[k + 1] = best_move_values[k];
      }
      best_moves[k] = pos;
      best_move_values[k] = value;
    }
  move[pos].redistributed_value = value;
}

// Removes every nonzero entry for pos, shifting later entries up and padding the end with NO_MOVE
// and 0. k does not advance after a removal, so the entry moved into slot k is also checked.
void remove_top_move(int pos)
{
  int k = 0;
  while (k < BEST_MOVES) {
    if (best_moves[k] != pos || best_move_values[k] == 0.0f) {
      k++;
      continue;
    }
    for (int l = k; l < BEST_MOVES - 1; l++) {
      best_moves[l] = best_moves[l + 1];
      best_move_values[l] = best_move_values[l + 1];
    }
    best_moves[BEST_MOVES - 1] = NO_MOVE;
    best_move_values[BEST_MOVES - 1] = 0.0f;
  }
}

/* ---- Weights ------------------------------------------------------ */

void choose_strategy(int color, float mover_score, float game_status)
{
  // Every weight is reset to 1 on each call, and stays there without cosmic_mokan.
  minimum_value_weight = 1.0f;
  maximum_value_weight = 1.0f;
  territorial_weight = 1.0f;
  strategical_weight = 1.0f;
  followup_weight = 1.0f;
  attack_dragon_weight = 1.0f;
  invasion_malus_weight = 1.0f;
  TRACE("  Game status = %f (0.0 = start, 1.0 = game over)\n", game_status);

  if (!cosmic_mokan)
    return;
  const char *name = color == WHITE ? "White" : "Black";
  // Example: status 0.7 with score 20 takes the conservative weights, with score 10 the aggressive
  // ones, and status 0.1 keeps all at 1.
  if (game_status > 0.65f && mover_score > 15.0f) {
    TRACE("  %s is leading, using conservative settings.\n", name);
    minimum_value_weight = 0.66f;
    maximum_value_weight = 2.0f;
    territorial_weight = 0.95f;
    strategical_weight = 1.0f;
    followup_weight = 1.1f;
    attack_dragon_weight = 1.1f;
    invasion_malus_weight = 1.3f;
  }
  else if (game_status > 0.16f) {
    TRACE("  %s is not winning enough, using aggressive settings.\n", name);
    minimum_value_weight = 0.66f;
    maximum_value_weight = 2.0f;
    territorial_weight = 1.4f;
    strategical_weight = 0.5f;
    followup_weight = 0.62f;
    attack_dragon_weight = 0.62f;
    // The malus drops to 0.2 only late (status above 0.75) and far behind (score below −25).
    invasion_malus_weight =
        (game_status > 0.75f && mover_score < -25.0f) ? 0.2f : 2.0f;
  }
}
