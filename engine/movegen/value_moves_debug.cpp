/* Analysis helpers of the valuation: how likely each point is to be
 * chosen given the random parts, a list of every positive value, and the
 * influence after one move for the debug views. */

#include "engine/movegen/value_moves.h"

#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/movegen/move_reasons.h"
#include "engine/movegen/score.h"

namespace {

/* The range a point's value may take when its random part varies. */
struct ValueRange {
  double lo;
  double hi;
};

ValueRange range_of(int pos)
{
  const move_value_record &m = move[pos];
  double width = 0.01 * m.random_scale_factor;
  double lo = m.redistributed_value - width * m.random_draw;
  return {lo, lo + width};
}

/* Probability that a value uniform over r is below x. */
double below(const ValueRange &r, double x)
{
  if (x <= r.lo)
    return 0.0;
  if (x >= r.hi)
    return 1.0;
  return (x - r.lo) / (r.hi - r.lo);
}

}  // namespace

void compute_move_probabilities(float probabilities[POS_ARRAY_SIZE])
{
  static ValueRange ranges[POS_ARRAY_SIZE];
  static int candidates[POS_ARRAY_SIZE];
  int num = 0;
  double highest_lo = -1e30;
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++) {
    probabilities[pos] = 0.0f;
    if (ON_BOARD(pos) && move[pos].redistributed_value > 0.0f) {
      ranges[pos] = range_of(pos);
      candidates[num++] = pos;
      if (ranges[pos].lo > highest_lo)
        highest_lo = ranges[pos].lo;
    }
  }

  /* P(i highest) = integral over i's range of its density times the
   * chance that every other value lies below; midpoint rule. */
  const int steps = 400;
  for (int a = 0; a < num; a++) {
    int pos = candidates[a];
    const ValueRange &r = ranges[pos];
    if (r.hi < highest_lo)
      continue;
    double width = r.hi - r.lo;
    double total = 0.0;
    int samples = width > 0.0 ? steps : 1;
    for (int k = 0; k < samples; k++) {
      double x = r.lo + width * (k + 0.5) / samples;
      double p = 1.0;
      for (int b = 0; b < num && p > 0.0; b++)
        if (b != a)
          p *= below(ranges[candidates[b]], x);
      total += p;
    }
    probabilities[pos] = (float) (total / samples);
  }
}

void print_all_move_values(void)
{
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && move[pos].redistributed_value > 0.0f)
      mprintf("%1M %f\n", pos, move[pos].redistributed_value);
}

void prepare_move_influence_debugging(int pos, int color)
{
  float upper, lower;
  estimate_score(&upper, &lower);
  float score = color == WHITE ? lower : -upper;
  estimate_territorial_value(pos, color, score, 1);
}
