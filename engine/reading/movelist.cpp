/* Move lists of tactical points, CPU timers and reading statistics. */

#include "engine/reading/reading_internal.h"

#include "utils/mkutils.h"

// The list counts as filled from the front: the first zero code ends it, so a point after a zero
// slot is never found.
int movelist_move_known(int move, int max_points, int points[], int codes[])
{
  for (int k = 0; k < max_points; k++) {
    if (codes[k] == 0)
      return 0;
    if (points[k] == move)
      return codes[k];
  }
  return 0;
}

/* Cocktail sort on the codes, largest first; equal codes keep their
 * order. */
static void movelist_sort(int max_points, int points[], int codes[])
{
  // After each pair of passes the largest and smallest unsorted codes sit at the ends, so start
  // and end close in by one.
  int start = 0;
  int end = max_points - 1;
  int changed = 1;
  while (changed && start < end) {
    changed = 0;
    for (int k = end; k > start; k--)
      if (codes[k] > codes[k - 1]) {
        int t = codes[k]; codes[k] = codes[k - 1]; codes[k - 1] = t;
        t = points[k]; points[k] = points[k - 1]; points[k - 1] = t;
        changed = 1;
      }
    start++;
    if (!changed)
      break;
    changed = 0;
    for (int k = start; k < end; k++)
      if (codes[k] < codes[k + 1]) {
        int t = codes[k]; codes[k] = codes[k + 1]; codes[k + 1] = t;
        t = points[k]; points[k] = points[k + 1]; points[k + 1] = t;
        changed = 1;
      }
    end--;
  }
}

// Lowers a known point's code, or puts a new point into the last slot when its code beats that
// slot's, then resorts. Codes {5, 3, 0} with a new point at 4 become {5, 3, 4}, then {5, 4, 3}. A
// known point is never raised.
void movelist_change_point(int move, int code, int max_points, int points[],
                           int codes[])
{
  if (max_points <= 0)
    return;
  for (int k = 0; k < max_points; k++)
    if (points[k] == move && codes[k] != 0) {
      if (code >= codes[k])
        return;
      codes[k] = code;
      movelist_sort(max_points, points, codes);
      return;
    }
  if (code > codes[max_points - 1]) {
    points[max_points - 1] = move;
    codes[max_points - 1] = code;
    movelist_sort(max_points, points, codes);
  }
}

// Each report restarts its timer at the time it read, so successive reports measure successive
// intervals.
static double timers[4];

void start_timer(int n)
{
  READ_ASSERT(n >= 0 && n < 4, 0);
  if (showtime)
    timers[n] = mk_cputime();
}

// Returns 0.0 without reading the clock when showtime is off. Otherwise it returns the elapsed
// time, printed only when above mintime.
double time_report(int n, const char *occupation, int move, double mintime)
{
  READ_ASSERT(n >= 0 && n < 4, 0);
  if (!showtime)
    return 0.0;
  double now = mk_cputime();
  double dt = now - timers[n];
  if (dt > mintime) {
    gprintf("%s", occupation);
    if (move != 0)
      gprintf("%1m", move);
    fprintf(stderr, ": %.2f sec\n", dt);
  }
  timers[n] = now;
  return dt;
}

void clearstats(void)
{
  stats.nodes = 0;
  stats.read_results_entered = 0;
  stats.read_result_hits = 0;
  stats.trusted_read_result_hits = 0;
}

void showstats(void)
{
  gprintf("Nodes:                    %d\n", stats.nodes);
  gprintf("Read results entered:     %d\n", stats.read_results_entered);
  gprintf("Read result hits:         %d\n", stats.read_result_hits);
  gprintf("Trusted read result hits: %d\n", stats.trusted_read_result_hits);
}
