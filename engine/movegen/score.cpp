/* The score estimate: region maps grown from the living stones, closed
 * pockets, and a count of points, dead stones and prisoners. */

#include "engine/movegen/score.h"

#include <cstdio>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/board/settings.h"
#include "engine/movegen/genmove.h"
#include "engine/reading/reading.h"

namespace {

/* The dragon's per-dragon record, or null when the analysis has none for
 * it (no dragons built yet). */
const dragon_info_record *info_of(int pos)
{
  // Returns null before the dragon records exist, or when the dragon id is out of range, so
  // callers treat such a stone as alive.
  int id = dragon[pos].id;
  if (dragon2 == nullptr || id < 0 || id >= number_of_dragons)
    return nullptr;
  return &dragon2[id];
}

/* Whether critical dragons of color count as alive in the pass that plays
 * critical_side's best case. */
bool criticals_alive(int color, int critical_side)
{
  // The other colour's critical dragons stay open to capture in this pass.
  return (critical_side == SCORE_WHITE_BEST && color == WHITE)
         || (critical_side == SCORE_BLACK_BEST && color == BLACK);
}

// With no record for the stone, the result is false.
bool critical_and_essential(int pos)
{
  const dragon_info_record *info = info_of(pos);
  return info && dragon[pos].status == CRITICAL && info->safety != INESSENTIAL;
}

}  // namespace

// ALIVE and UNKNOWN dragons never count as dead. A DEAD dragon with no neighbours counts as dead.
// Any other dragon counts as dead only when an opponent neighbour dragon lives: alive, unknown
// with weakness below 0.1, or critical in the opponent's favoured pass. Example: a critical black
// dragon beside a living white one is dead in White's best case and alive in Black's.
int stone_counts_as_dead(int pos, int critical_side)
{
  int color = board[pos];
  int other = OTHER_COLOR(color);
  int status = dragon[pos].status;
  const dragon_info_record *info = info_of(pos);
  if (!info)
    return 0;
  if (status == ALIVE || status == UNKNOWN)
    return 0;
  if (status == CRITICAL && criticals_alive(color, critical_side))
    return 0;
  if (info->neighbors == 0 && status == DEAD)
    return 1;
  // Neighbour ids outside the dragon table, and neighbours of the same colour, are skipped.
  for (int k = 0; k < info->neighbors && k < MAX_NEIGHBOR_DRAGONS; k++) {
    int id = info->neighbor_dragons[k];
    if (id < 0 || id >= number_of_dragons)
      continue;
    int origin = dragon2[id].origin;
    if (dragon[origin].color != other)
      continue;
    int s = dragon[origin].status;
    if (s == ALIVE)
      return 1;
    if (s == UNKNOWN && dragon2[id].weakness < 0.1f)
      return 1;
    if (s == CRITICAL && criticals_alive(other, critical_side))
      return 1;
  }
  return 0;
}

// Living stones start at +128 (white) or -128 (black). Dead stones and empty points start at 0, so
// a dead stone's point can be grown over by the surrounding colour. region is cleared over the
// whole range from 0 to BOARDMAX.
int dilate_erode(int dilations, int erosions, int region[400], int critical_side)
{
  int critical_found = 0;
  static int previous[BOARDMAX];

  for (int pos = 0; pos < BOARDMAX; pos++) {
    region[pos] = 0;
    if (!ON_BOARD(pos) || !IS_STONE(board[pos]))
      continue;
    if (critical_and_essential(pos)) {
      if (debug & DEBUG_SCORING)
        gprintf("critical dragon found at %1m\n", pos);
      critical_found = 1;
    }
    if (stone_counts_as_dead(pos, critical_side))
      continue;
    region[pos] = board[pos] == WHITE ? 128 : -128;
  }

  // Each step reads only the copy of the previous step, so growth spreads one point per step and
  // does not depend on scan order.
  for (int step = 0; step < dilations; step++) {
    memcpy(previous, region, sizeof previous);
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      if (!ON_BOARD(pos))
        continue;
      int positive = 0;
      int negative = 0;
      for (int k = 0; k < 4; k++) {
        int n = pos + delta[k];
        if (!ON_BOARD(n))
          continue;
        if (previous[n] > 0)
          positive++;
        else if (previous[n] < 0)
          negative++;
      }
      // A point grows by the number of neighbours on its side, and only when no neighbour is on
      // the other side. Example: an empty point with two white neighbours and no black ones gains
      // +2. A point touching both colours stays 0, which keeps it neutral.
      if (previous[pos] >= 0 && negative == 0)
        region[pos] += positive;
      if (previous[pos] <= 0 && positive == 0)
        region[pos] -= negative;
    }
  }

  // Each erosion step pulls a point toward 0 by the number of neighbours that are empty or of the
  // other sign. It never crosses 0, and the board edge does not erode. Example: 3 with one empty
  // neighbour and one black neighbour becomes 1.
  for (int step = 0; step < erosions; step++) {
    memcpy(previous, region, sizeof previous);
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      if (!ON_BOARD(pos) || previous[pos] == 0)
        continue;
      int against = 0;
      for (int k = 0; k < 4; k++) {
        int n = pos + delta[k];
        if (!ON_BOARD(n))
          continue;
        if (previous[pos] > 0 && previous[n] <= 0)
          against++;
        else if (previous[pos] < 0 && previous[n] >= 0)
          against++;
      }
      if (previous[pos] > 0)
        region[pos] = previous[pos] - against > 0 ? previous[pos] - against : 0;
      else
        region[pos] = previous[pos] + against < 0 ? previous[pos] + against : 0;
    }
  }
  return critical_found;
}

// Spreads marks through zero-valued points until nothing changes: 1 means the pocket reaches
// white, 2 black, 3 both. A mark only moves from 0 to 1 or 2, or on to 3, so the loop ends. Mark 3
// spreads on its own through the both flag, so a pocket with any contact to both colours stays
// neutral.
void close_bubbles(int region[400])
{
  static int mark[BOARDMAX];
  memset(mark, 0, sizeof mark);

  bool changed = true;
  while (changed) {
    changed = false;
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      if (!ON_BOARD(pos) || region[pos] != 0 || mark[pos] == 3)
        continue;
      int touches_white = mark[pos] == 1;
      int touches_black = mark[pos] == 2;
      int both = 0;
      for (int k = 0; k < 4; k++) {
        int n = pos + delta[k];
        if (!ON_BOARD(n))
          continue;
        if (mark[n] == 3)
          both = 1;
        if (region[n] > 0 || mark[n] == 1)
          touches_white = 1;
        if (region[n] < 0 || mark[n] == 2)
          touches_black = 1;
      }
      int new_mark = mark[pos];
      if (both || (touches_white && touches_black))
        new_mark = 3;
      else if (touches_white)
        new_mark = 1;
      else if (touches_black)
        new_mark = 2;
      if (new_mark != mark[pos]) {
        mark[pos] = new_mark;
        changed = true;
      }
    }
  }

  // Pockets with mark 3, or with no contact at all (an empty board, for example), stay 0.
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos) || region[pos] != 0)
      continue;
    if (mark[pos] == 1)
      region[pos] = 1;
    else if (mark[pos] == 2)
      region[pos] = -1;
  }
}

// Dead stones are drawn by their region value, so they show as the territory they stand in.
void print_regions(int region[400])
{
  start_draw_board();
  for (int i = 0; i < board_size; i++) {
    for (int j = 0; j < board_size; j++) {
      int pos = POINT_AT(i, j);
      if (IS_STONE(board[pos]) && dragon[pos].status != DEAD)
        draw_color_char(i, j, board[pos] == WHITE ? 'O' : 'X',
                        dragon[pos].status == CRITICAL ? 1 : 0);
      else if (region[pos] > 0)
        draw_color_char(i, j, 'w', 0);
      else if (region[pos] < 0)
        draw_color_char(i, j, 'b', 0);
      else
        draw_color_char(i, j, '.', 0);
    }
  }
  end_draw_board();
}

// The struct lists erosions before dilations. Bit 1 uses 5 dilations and 21 erosions, the same as
// the score; bit 2 uses 5 and 10; bit 4 uses 4 and none. All maps use White's best case.
void print_moyo(void)
{
  static int region[BOARDMAX];
  static const struct {
    int bit;
    int erosions;
    int dilations;
  } maps[3] = {{1, 21, 5}, {2, 10, 5}, {4, 0, 4}};
  for (const auto &m : maps)
    if (printmoyo & m.bit) {
      dilate_erode(m.dilations, m.erosions, region, SCORE_WHITE_BEST);
      close_bubbles(region);
      print_regions(region);
    }
}

namespace {

/* One pass of the estimate for critical_side's best case.  Sets
 * *critical when a critical dragon was seen. */
float score_pass(int critical_side, int *critical)
{
  // The map is static and is fully rebuilt by dilate_erode on every call.
  static int region[BOARDMAX];
  *critical = dilate_erode(5, 21, region, critical_side);
  close_bubbles(region);
  if (debug & DEBUG_SCORING)
    print_regions(region);

  int white_territory = 0, black_territory = 0;
  int white_area = 0, black_area = 0;
  for (int i = 0; i < board_size; i++) {
    int row_white = 0, row_black = 0;
    for (int j = 0; j < board_size; j++) {
      int pos = POINT_AT(i, j);
      int c = board[pos];
      int tw = 0, tb = 0, aw = 0, ab = 0;
      // A dead stone is worth 2 territory to the other side (the point plus the stone) and 1 area.
      // A living stone is worth 1 area and no territory.
      if (IS_STONE(c)) {
        if (stone_counts_as_dead(pos, critical_side)) {
          if (c == WHITE) {
            tb = 2;
            ab = 1;
          }
          else {
            tw = 2;
            aw = 1;
          }
        }
        else if (c == WHITE)
          aw = 1;
        else
          ab = 1;
      }
      else if (region[pos] > 0) {
        tw = 1;
        aw = 1;
      }
      else if (region[pos] < 0) {
        tb = 1;
        ab = 1;
      }
      white_territory += tw;
      black_territory += tb;
      white_area += aw;
      black_area += ab;
      // The per-row tallies follow the rule set, but they are only printed for debugging.
      row_white += chinese_rules ? aw : tw;
      row_black += chinese_rules ? ab : tb;
    }
    if (debug & DEBUG_SCORING) {
      if (chinese_rules)
        gprintf("in row %d, white area=%d, black=%d\n", board_size - i,
                row_white, row_black);
      else
        gprintf("in row %d, white territory=%d, black=%d\n", board_size - i,
                row_white, row_black);
    }
  }

  // Area scoring ignores captures. Territory scoring adds them: with white territory 30, black 25,
  // black_captured 2, white_captured 1 and komi 6.5, the result is 30 + 2 - 25 - 1 + 6.5 = 12.5.
  if (chinese_rules)
    return (float) (white_area - black_area) + komi;
  if (debug & DEBUG_SCORING)
    gprintf("black captured: %d\nwhite captured: %d\nkomi: %f\n",
            black_captured, white_captured, komi);
  return (float) (white_territory + black_captured - black_territory
                  - white_captured)
         + komi;
}

}  // namespace

// The second pass runs only when the first saw an essential critical dragon; otherwise both bounds
// are equal. Its own critical flag is ignored. Example: bounds 10 and -4 give 3.
float estimate_score(float *upper, float *lower)
{
  int critical = 0;
  int unused = 0;
  float upper_bound = score_pass(SCORE_WHITE_BEST, &critical);
  float lower_bound = upper_bound;
  if (critical)
    lower_bound = score_pass(SCORE_BLACK_BEST, &unused);
  if (upper)
    *upper = upper_bound;
  if (lower)
    *lower = lower_bound;
  return (upper_bound + lower_bound) / 2.0f;
}

// color is unused. The position is examined first so that the dragon statuses are current. Only an
// exact 0 prints jigo; -3.5 prints B+3.5.
void who_wins(int color, FILE *outfile)
{
  (void) color;
  silent_examine_position(4);
  float score = estimate_score(nullptr, nullptr);
  if (score == 0.0f)
    fprintf(outfile, "Result: jigo   ");
  else
    fprintf(outfile, "Result: %c+%.1f   ", score > 0.0f ? 'W' : 'B',
            score > 0.0f ? score : -score);
}
