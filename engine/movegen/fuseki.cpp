/* Opening moves: the whole-board opening tables, empty corners and the
 * centre of small boards. */

#include "engine/movegen/fuseki.h"

#include "engine/board/board.h"
#include "engine/movegen/move_reasons.h"
#include "patterns/corner_match.h"
#include "patterns/db/databases.h"
#include "utils/random.h"

/* Corner points as (lines from the horizontal edge, lines from the
 * vertical edge), and their weights by board size. */
static const int corners[8][2] = {
  {3, 3}, {3, 4}, {4, 3}, {4, 4}, {5, 3}, {3, 5}, {5, 4}, {4, 5}
};
static const int small_board[8] = {50, 18, 17, 15, 0, 0, 0, 0};
static const int medium_board[8] = {30, 20, 20, 22, 2, 2, 2, 2};
static const int large_board[8] = {15, 15, 15, 35, 5, 5, 5, 5};

/* Values of the proposals. */
#define DATABASE_CHOICE_VALUE 75
#define DATABASE_OTHER_VALUE 74.0f
#define CENTRE_VALUE 45
#define SECOND_STONE_CORNER_VALUE 5

/* Symmetries of the current position. */
static int horizontally_symmetric;
static int vertically_symmetric;
static int diagonally_symmetric;

/* Matches of the whole-board tables in one call. */
static int fuseki_moves[FUSEKI_MAX_MATCHES];
static int fuseki_value[FUSEKI_MAX_MATCHES];
static int num_fuseki_moves;
static int fuseki_total_value;

int openregion(int i1, int i2, int j1, int j2)
{
  if (i1 > i2)
    return openregion(i2, i1, j1, j2);
  if (j1 > j2)
    return openregion(i1, i2, j2, j1);
  for (int i = i1; i <= i2; i++)
    for (int j = j1; j <= j2; j++)
      if (board[POINT_AT(i, j)] != EMPTY)
        return 0;
  return 1;
}

static void find_symmetries(void)
{
  horizontally_symmetric = 1;
  vertically_symmetric = 1;
  diagonally_symmetric = 1;
  int last = board_size - 1;
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++) {
      int here = board[POINT_AT(i, j)];
      if (here != board[POINT_AT(i, last - j)])
        horizontally_symmetric = 0;
      if (here != board[POINT_AT(last - i, j)])
        vertically_symmetric = 0;
      if (here != board[POINT_AT(last - j, last - i)])
        diagonally_symmetric = 0;
      if (!horizontally_symmetric && !vertically_symmetric
          && !diagonally_symmetric)
        return;
    }
}

void announce_move(int move, int value, int color)
{
  if (board[move] != EMPTY)
    return;
  int i = POS_ROW(move);
  int j = POS_COL(move);
  int last = board_size - 1;
  int black = color == BLACK;

  if (horizontally_symmetric && (2 * j < last) == black)
    j = last - j;
  if (vertically_symmetric && (2 * i > last) == black)
    i = last - i;
  if (diagonally_symmetric && (i < last - j) == black) {
    int ti = last - j;
    j = last - i;
    i = ti;
  }
  int pos = POINT_AT(i, j);
  if (set_minimum_move_value(pos, (float) value) && verbose)
    gprintf("Fuseki Player suggests %1m with value %d\n", pos, value);
}

void fuseki_callback(int move, fullboard_entry *entry, int transformation)
{
  /* The compiler proves the tables stay below the bound; a table that
   * did not would lose its surplus matches here, not overrun the list. */
  if (num_fuseki_moves >= FUSEKI_MAX_MATCHES)
    return;
  if (verbose)
    gprintf("Fuseki database move at %1m with relative weight %d, pattern %s+%d\n",
            move, (int) entry->relative_weight, entry->entry_name,
            transformation);
  fuseki_moves[num_fuseki_moves] = move;
  fuseki_value[num_fuseki_moves] = (int) entry->relative_weight;
  num_fuseki_moves++;
  fuseki_total_value = (int) (fuseki_total_value + entry->relative_weight);
}

/* Matches the whole-board table of this board size; when it knows the
 * position, proposes one of its moves (drawn by weight) and returns 1. */
static int search_opening_tables(int color)
{
  fullboard_entry *table;
  if (board_size == 9)
    table = fuseki9;
  else if (board_size == 13)
    table = fuseki13;
  else if (board_size == 19)
    table = fuseki19;
  else
    return 0;

  num_fuseki_moves = 0;
  fuseki_total_value = 0;
  fullboard_matchpat(fuseki_callback, color, table);
  if (num_fuseki_moves == 0)
    return 0;

  int k = 0;
  if (fuseki_total_value > 0) {
    int q = mk_rand() % fuseki_total_value;
    while (fuseki_value[k] >= fuseki_value[0] / 5) {
      q -= fuseki_value[k];
      if (q < 0)
        break;
      k++;
      ASSERT1(k < num_fuseki_moves, 0);
    }
  }
  announce_move(fuseki_moves[k], DATABASE_CHOICE_VALUE, color);
  for (int m = 0; m < num_fuseki_moves; m++)
    set_minimum_move_value(fuseki_moves[m], DATABASE_OTHER_VALUE);
  return 1;
}

/* One of the weighted corner points, lines from the two edges. */
static void draw_corner_point(int *a, int *b)
{
  const int *weights = board_size <= 11   ? small_board
                       : board_size <= 15 ? medium_board
                                          : large_board;
  int total = 0;
  for (int k = 0; k < 8; k++)
    total += weights[k];
  int q = mk_rand() % total;
  int k = 0;
  while (k < 7 && (q -= weights[k]) >= 0)
    k++;
  *a = corners[k][0];
  *b = corners[k][1];
}

void fuseki(int color)
{
  if (disable_fuseki)
    return;

  int size = board_size;
  int empty_corner_value = 25 * size / 19;

  find_symmetries();

  if (fusekidb && stones_on_board(BLACK | WHITE) <= 19
      && search_opening_tables(color))
    return;

  if (size == 9 && stones_on_board(color) != 0)
    empty_corner_value = SECOND_STONE_CORNER_VALUE;

  if (size <= 11) {
    int c = size / 2;
    if (openregion(c - 2, c + 2, c - 2, c + 2))
      announce_move(POINT_AT(c, c), CENTRE_VALUE, color);
  }
  if (size <= 8)
    return;

  int s = size > 17 ? 8 : size == 9 ? 5 : size / 2;
  int a, b;
  /* Upper right, lower left, lower right, upper left. */
  if (openregion(0, s - 1, size - s, size - 1)) {
    draw_corner_point(&a, &b);
    announce_move(POINT_AT(a - 1, size - b), empty_corner_value, color);
  }
  if (openregion(size - s, size - 1, 0, s - 1)) {
    draw_corner_point(&a, &b);
    announce_move(POINT_AT(size - a, b - 1), empty_corner_value, color);
  }
  if (openregion(size - s, size - 1, size - s, size - 1)) {
    draw_corner_point(&a, &b);
    announce_move(POINT_AT(size - a, size - b), empty_corner_value, color);
  }
  if (openregion(0, s - 1, 0, s - 1)) {
    draw_corner_point(&a, &b);
    announce_move(POINT_AT(a - 1, b - 1), empty_corner_value, color);
  }
}
