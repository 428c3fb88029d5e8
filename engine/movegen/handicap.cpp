/* Fixed handicap placement. */

#include "engine/movegen/handicap.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "utils/mkutils.h"
#include "utils/random.h"

/* ---- Fixed placement ---------------------------------------------- */

/* The fixed points in placement order, as (row, column) codes: 2 the
 * handicap line from the top or left, -2 the same line from the bottom or
 * right, 0 the middle line. */
static const int places[][2] = {
  {2, -2}, {-2, 2}, {2, 2}, {-2, -2},
  {0, 2}, {0, -2}, {2, 0}, {-2, 0},
  {0, 0}
};

static int handicap_line_to_index(int code)
{
  int line = board_size <= 11 ? 2 : 3;
  if (code == 0)
    return board_size / 2;
  if (code > 0)
    return line;
  return board_size - 1 - line;
}

int max_fixed_handicap(void)
{
  if (board_size % 2 == 1 && board_size > 8)
    return 9;
  if (board_size >= 7)
    return 4;
  return 0;
}

int place_fixed_handicap(int handicap)
{
  if (handicap < 2)
    return 0;

  int limit = max_fixed_handicap();
  if (handicap > limit)
    handicap = limit;
  if (handicap == 0)
    return 0;

  int from_table = handicap;
  if (handicap == 5 || handicap == 7) {
    add_stone(POINT_AT(board_size / 2, board_size / 2), BLACK);
    from_table--;
  }

  for (int k = 0; k < from_table; k++)
    add_stone(POINT_AT(handicap_line_to_index(places[k][0]),
                  handicap_line_to_index(places[k][1])), BLACK);

  return handicap;
}
