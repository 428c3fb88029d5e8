/* The game clock: main time and byo-yomi for both sides, and a level
 * adaptation that trades reading depth for time.
 *
 * The clock stays stopped until clock_enable(); while it is stopped
 * pressing the button does nothing and clock_adapt_level() only records
 * the level it is given.  Colours are WHITE 1 and BLACK 2.
 */
#ifndef MOKAN_ENGINE_CLOCK_H
#define MOKAN_ENGINE_CLOCK_H

#include <cstdio>

/* Presses the history keeps; later presses are still timed but no longer
 * recorded in the per-move tables. */
#define CLOCK_HISTORY 500

struct clock_record {
  int clock_on;
  int ready;
  double main_time;
  double byoyomi_time;
  int byoyomi_stones;
  double time_used[3];
  double byoyomi_used[3];
  int byoyomi_start[3];
  int time_over[3];
  int moveno;                     /* index of the last press, -1 before the first */
  double date[CLOCK_HISTORY];
  int autolevel_enabled;
  double current_level;
  double level_history[CLOCK_HISTORY];
  double expected_time[CLOCK_HISTORY];
  double prediction_error;
};

void clock_init(int main_time, int byoyomi_time, int byoyomi_stones);
void clock_enable(void);
void clock_enable_autolevel(void);
void clock_push_button(int color);
void clock_unpush_button(int color);
void clock_adapt_level(int *level, int color);

double clock_get_timer(int color);
double clock_get_btimer(int color);
double clock_get_time_left(int color);
double clock_get_btime_left(int color, int *stones);
int clock_is_byoyomi(int color);
int clock_is_time_over(int color);
void clock_print(int color);
void clock_report_autolevel(FILE *f, int color);

/* The clock's record, for inspection. */
const clock_record *clock_state(void);

#endif
