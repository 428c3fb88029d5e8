/* The game clock and the level adaptation. */

#include "engine/movegen/clock.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "utils/mkutils.h"
#include "utils/random.h"

static clock_record clk;

/* Time of the last press.  The history table stops at CLOCK_HISTORY
 * presses; the clock itself keeps running on this value beyond it. */
static double last_press_date;
/* Length of the last press's move, to take back a press beyond the
 * table. */
static double last_move_time;

/* Weights of a side's last five move times in the prediction of its
 * next one, oldest first. */
static const double coef[5] = {1.0 / 15, 2.0 / 15, 3.0 / 15, 4.0 / 15, 5.0 / 15};

static const char *const pname[3] = {"     ", "White", "Black"};

/* Black presses on even indexes, White on odd ones. */
static int color_of_press(int index)
{
  return (index % 2) ? WHITE : BLACK;
}

static int in_history(int index)
{
  return index >= 0 && index < CLOCK_HISTORY;
}

/* Time taken by the move that ended with press `index`, 0 when unknown. */
static double move_time(int index)
{
  if (index < 1 || index > clk.moveno || !in_history(index))
    return 0.0;
  return clk.date[index] - clk.date[index - 1];
}

/* The predicted time of the move ending with press `index`, from the same
 * side's five previous moves. */
static double predicted_time(int index)
{
  double sum = 0.0;
  for (int k = 1; k <= 5; k++)
    sum += coef[5 - k] * move_time(index - 2 * k);
  return sum;
}

/* Seconds the running move has taken, when it is color's move. */
static double running_time(int color)
{
  if (clk.moveno < 0 || color_of_press(clk.moveno + 1) != color)
    return 0.0;
  return mk_gettimeofday() - last_press_date;
}

static void clear_accounts(void)
{
  for (int c = 0; c < 3; c++) {
    clk.time_used[c] = 0.0;
    clk.byoyomi_used[c] = 0.0;
    clk.byoyomi_start[c] = 0;
    clk.time_over[c] = 0;
  }
}

void clock_init(int main_time, int byoyomi_time, int byoyomi_stones)
{
  if (main_time > 0) {
    clk.main_time = main_time;
    clk.ready = 1;
  }
  if (byoyomi_time >= 0)
    clk.byoyomi_time = byoyomi_time;
  clk.moveno = -1;
  if (byoyomi_stones >= 0)
    clk.byoyomi_stones = byoyomi_stones;
  clear_accounts();
}

void clock_enable(void)
{
  MK_ASSERT(clk.ready);
  clk.clock_on = 1;
}

void clock_enable_autolevel(void)
{
  MK_ASSERT(clk.clock_on);
  clk.autolevel_enabled = 1;
}

const clock_record *clock_state(void)
{
  return &clk;
}

static void record_press(int index, double now)
{
  if (in_history(index))
    clk.date[index] = now;
  last_press_date = now;
}

void clock_push_button(int color)
{
  if (!clk.clock_on)
    return;

  double now = mk_gettimeofday();

  if (clk.moveno < 0) {
    /* The first press starts the clock.  When White presses first, an
     * empty Black press is put before it so that Black keeps the even
     * indexes. */
    clk.moveno = 0;
    record_press(0, now);
    if (color == WHITE) {
      clk.moveno = 1;
      record_press(1, now);
    }
    last_move_time = 0.0;
    return;
  }

  int index = clk.moveno + 1;
  if (color_of_press(index) != color) {
    fprintf(stderr, "clock: double push.\n");
    return;
  }

  double taken = now - last_press_date;
  if (index >= 12)
    clk.prediction_error = (2.0 * fabs(taken - predicted_time(index))
                            + clk.prediction_error) / 3.0;
  else
    clk.prediction_error = 3.0;

  clk.moveno = index;
  record_press(index, now);
  last_move_time = taken;
  clk.time_used[color] += taken;

  if (clk.time_used[color] > clk.main_time) {
    if (clk.byoyomi_start[color] == 0) {
      /* The main time ran out during this move: the rest of it counts
       * in the first byo-yomi period. */
      clk.byoyomi_start[color] = index;
      clk.byoyomi_used[color] = clk.time_used[color] - clk.main_time;
    }
    else
      clk.byoyomi_used[color] += taken;

    if (clk.byoyomi_used[color] > clk.byoyomi_time)
      clk.time_over[color] = 1;
    else if ((index - clk.byoyomi_start[color]) / 2 >= clk.byoyomi_stones) {
      /* All stones of the period played in time: a new period begins. */
      clk.byoyomi_start[color] = index;
      clk.byoyomi_used[color] = 0.0;
    }
  }

  clock_print(color);
}

void clock_unpush_button(int color)
{
  MK_ASSERT(clk.clock_on && clk.ready);
  MK_ASSERT(color == ((clk.moveno) % 2 ? WHITE : BLACK));

  if (clk.moveno <= 0) {
    clear_accounts();
    clk.moveno = -1;
    return;
  }

  MK_ASSERT(clk.moveno > 0);
  double taken = in_history(clk.moveno) ? move_time(clk.moveno) : last_move_time;
  last_move_time = 0.0;
  clk.time_used[color] -= taken;
  if (clk.byoyomi_start[color] != 0) {
    if (clk.time_used[color] <= clk.main_time) {
      clk.byoyomi_start[color] = 0;
      clk.byoyomi_used[color] = 0.0;
      clk.time_over[color] = 0;
    }
    else {
      clk.byoyomi_used[color] -= taken;
      if (clk.byoyomi_used[color] < 0.0)
        clk.byoyomi_used[color] = 0.0;
      if (clk.byoyomi_used[color] <= clk.byoyomi_time)
        clk.time_over[color] = 0;
    }
  }

  clk.moveno--;
  if (in_history(clk.moveno))
    last_press_date = clk.date[clk.moveno];
  clock_print(color);
}

double clock_get_timer(int color)
{
  MK_ASSERT(clk.clock_on && clk.ready);
  return clk.time_used[color] + running_time(color);
}

double clock_get_btimer(int color)
{
  MK_ASSERT(clk.clock_on && clk.ready);
  double running = running_time(color);
  if (clk.byoyomi_start[color] != 0)
    return clk.byoyomi_used[color] + running;
  double beyond = clk.time_used[color] + running - clk.main_time;
  return beyond > 0.0 ? beyond : 0.0;
}

double clock_get_time_left(int color)
{
  MK_ASSERT(clk.clock_on && clk.ready);
  return clk.main_time - clock_get_timer(color);
}

int clock_is_byoyomi(int color)
{
  MK_ASSERT(clk.clock_on && clk.ready);
  return clock_get_time_left(color) < 0.0;
}

double clock_get_btime_left(int color, int *stones)
{
  MK_ASSERT(clk.clock_on && clk.ready);
  if (stones) {
    if (clk.byoyomi_start[color] != 0)
      *stones = clk.byoyomi_stones - (clk.moveno - clk.byoyomi_start[color]) / 2;
    else
      *stones = clk.byoyomi_stones;
  }
  return clk.byoyomi_time - clock_get_btimer(color);
}

int clock_is_time_over(int color)
{
  MK_ASSERT(clk.clock_on && clk.ready);
  if (clk.time_over[color])
    return 1;
  return clock_get_time_left(color) < 0.0 && clock_get_btime_left(color, NULL) < 0.0;
}

void clock_print(int color)
{
  if (!clk.clock_on)
    return;

  fprintf(stderr, "clock: ");
  fprintf(stderr, "%s ", pname[color]);
  if (clock_is_time_over(color))
    fprintf(stderr, "TIME OUT! ");
  else {
    double left = clock_get_time_left(color);
    if (left < 0.0)
      left = 0.0;
    int minutes = (int) (left / 60.0);
    fprintf(stderr, "%3dmin %.2fsec ", minutes, left - 60.0 * minutes);
    if (clock_is_byoyomi(color)) {
      int stones;
      double bleft = clock_get_btime_left(color, &stones);
      fprintf(stderr, "byoyomi");
      fprintf(stderr, " %.2fsec ", bleft);
      fprintf(stderr, "for %d stones.\n", stones);
      return;
    }
  }
  fprintf(stderr, "\n");
}

/* The level adaptation proper: runs only with the automatic mode on and
 * after the first ten presses. */
static void adapt_level_automatically(int *level, int color)
{
  int index = clk.moveno + 1;   /* the move now being chosen */
  /* Work on the finer level the clock keeps, unless the caller has
   * changed the level since. */
  double level_now = (int) clk.current_level == *level ? clk.current_level : *level;
  double left = clock_get_time_left(color);
  double main_time = clk.main_time;

  /* Hurry limit. */
  double hurry = 0.02 * main_time;
  if (hurry < 10.0)
    hurry = 10.0;
  if (left < hurry) {
    fprintf(stderr, "*** hurry limit reached:\n");
    *level = 1;
    clk.current_level = 1.0;
    return;
  }

  /* Time contract for the first half of the game. */
  int half = board_size * board_size / 2;
  if (index < half) {
    double moves_to_play = (half - index) * 0.5;
    double expected = (left - main_time / 4.0) / moves_to_play;
    if (in_history(index))
      clk.expected_time[index] = expected;
    double prediction = index > 10 ? predicted_time(index) : 0.0;
    fprintf(stderr, "\n*** time contract:\n");
    fprintf(stderr, "%4.0f moves ", moves_to_play);
    fprintf(stderr, "must be played in %.2fsec\n", left - main_time / 4.0);
    fprintf(stderr, "time/move: prediction=%.2f", prediction);
    fprintf(stderr, "+/-%.2fsec --> ", clk.prediction_error);
    fprintf(stderr, "expected=%.2f\n", expected);
    if (level_now > 5 && expected < prediction - clk.prediction_error)
      level_now -= 0.4;
    if (expected > prediction + clk.prediction_error)
      level_now += 0.4;
  }

  /* Safe limit: keep ahead of the opponent. */
  double safe = 0.2 * main_time;
  if (safe < 300.0)
    safe = 300.0;
  if (left < safe) {
    double other_left = clock_get_time_left(OTHER_COLOR(color));
    double delta = left - other_left;
    double deltamax = 0.1 * (left + other_left);
    if (deltamax < 10.0)
      deltamax = 10.0;
    fprintf(stderr, "*** safe limit reached: trying to keep ahead\n");
    fprintf(stderr, "deltamax: %gsec, delta=%gsec => ", deltamax, delta);
    if (delta < -deltamax) {
      fprintf(stderr, "behind\n");
      level_now -= 0.4;
    }
    else if (delta > deltamax) {
      fprintf(stderr, "ahead\n");
      level_now += 0.4;
    }
    else
      fprintf(stderr, "equal\n");
  }

  if (level_now < min_level)
    level_now = min_level;
  if (level_now > max_level)
    level_now = max_level;
  clk.current_level = level_now;
  if (in_history(clk.moveno))
    clk.level_history[clk.moveno] = level_now;
  *level = (int) level_now;
  fprintf(stderr, "level %4.1f at move %d\n", level_now, movenum);
}

void clock_adapt_level(int *level, int color)
{
  if (clk.autolevel_enabled && clk.moveno >= 9) {
    adapt_level_automatically(level, color);
    return;
  }
  clk.current_level = *level;
  if (in_history(clk.moveno))
    clk.level_history[clk.moveno] = *level;
}

void clock_report_autolevel(FILE *f, int color)
{
  MK_ASSERT(clk.clock_on && clk.ready);
  if (!clk.autolevel_enabled)
    return;

  FILE *out = f;
  if (!out) {
    out = fopen("autolevel.dat", "w");
    if (!out)
      return;
  }
  fprintf(out, "#\n#  level  prediction   expected  time/move\n");
  fprintf(out, "#-----------------------------------------\n");
  int last = clk.moveno < CLOCK_HISTORY ? clk.moveno : CLOCK_HISTORY - 1;
  for (int k = (color == WHITE ? 8 : 9); k <= last; k += 2)
    fprintf(out, "%5.2f  %5.2f  %5.2f  %5.2f\n", clk.level_history[k],
            predicted_time(k), clk.expected_time[k], move_time(k));
  if (!f)
    fclose(out);
}
