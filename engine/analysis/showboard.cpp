// The debug board display and the names of status words and result codes.
#include <cstdio>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "utils/mkutils.h"

// Indexed by status value; status_to_string keeps lookups inside the table.
static const char *const status_names[NUM_STATUS] = {
  "dead", "alive", "critical", "unknown", "unchecked",
  "can threaten attack", "can threaten defense", "inessential",
  "tactically dead", "alive in seki", "strongly alive", "invincible",
  "insubstantial", "white_territory", "black_territory", "dame"
};

const char *status_to_string(int status)
{
  // A negative status or one at or past NUM_STATUS gives "ERROR" instead of reading outside the
  // table.
  if (status < 0 || status >= NUM_STATUS)
    return "ERROR";
  return status_names[status];
}

const char *result_to_string(int result)
{
  switch (result) {
  case 0: return "0";
  case KO_B: return "KO_B";
  case LOSS: return "LOSS";
  case GAIN: return "GAIN";
  case KO_A: return "KO_A";
  case WIN: return "WIN";
  default: return "ERROR";
  }
}

// Display colour of a dragon letter by stone colour and status (dead,
// alive, critical, unknown, unchecked).
static const int colors[3][5] = {
  {0, 0, 0, 0, 0},
  {6, 2, 1, 3, 5},
  {6, 2, 1, 3, 5}
};

// Only the first five statuses have colours; any other status, like any stone colour in row 0,
// gets colour 0.
static int dragon_letter_color(int stone_color, int status)
{
  if (status < 0 || status > 4)
    return 0;
  return colors[stone_color][status];
}

void start_draw_board(void)
{
  mk_init_color();
  draw_letter_coordinates(stderr);
}

void draw_color_char(int m, int n, int c, int color)
{
  // Column 0 starts a new line with the row label counted from the bottom: on 19x19, row m=0 is
  // labelled 19.
  if (n == 0)
    fprintf(stderr, "\n%2d", board_size - m);
  // A character of 0 draws an empty point: '+' on a hoshi point, '.' elsewhere.
  if (c == 0)
    c = is_hoshi_point(m, n) ? '+' : '.';
  if (color == 0)
    fprintf(stderr, " %c", c);
  else
    write_color_char(color, c);
  if (n == board_size - 1)
    fprintf(stderr, " %-2d", board_size - m);
}

void draw_char(int m, int n, int c)
{
  draw_color_char(m, n, c, 0);
}

void end_draw_board(void)
{
  fprintf(stderr, "\n");
  draw_letter_coordinates(stderr);
  fprintf(stderr, "\n");
}

// Mode 0 shows stones and captures, 1 crude dragon status, 2 eye spaces, 3 owl status with a
// colour legend, and 4 dragon status.
void showboard(int mode)
{
  // Cleared on every call, so dragon lettering restarts with each display.
  static int dragon_num[POS_ARRAY_SIZE];
  memset(dragon_num, 0, sizeof dragon_num);
  // Letters come from number % 26: black dragons count up from 26 (A, B, C…), white ones down from
  // 233 (233 % 26 = 25, so z, y, x…).
  int next_black = 26;
  int next_white = 233;

  start_draw_board();
  for (int i = 0; i < board_size; i++) {
    fprintf(stderr, "\n%2d", board_size - i);
    for (int j = 0; j < board_size; j++) {
      int pos = POINT_AT(i, j);
      int c = board[pos];
      if (IS_STONE(c)) {
        int origin = dragon[pos].origin;
        // Modes 0 and 2, and stones without a valid dragon origin, print plain X and O.
        if (mode == 0 || mode == 2 || !ON_BOARD1(origin)) {
          fprintf(stderr, " %c", c == BLACK ? 'X' : 'O');
          continue;
        }
        if (mode != 1 && mode != 3 && mode != 4)
          continue;
        // The first stone met of a dragon numbers it, so all its stones share one letter.
        if (dragon_num[origin] == 0) {
          if (c == BLACK)
            dragon_num[origin] = next_black++;
          else
            dragon_num[origin] = next_white--;
        }
        int letter = (c == BLACK ? 'A' : 'a') + dragon_num[origin] % 26;
        int status;
        if (mode == 1)
          status = dragon[pos].crude_status;
        else if (mode == 3)
          status = dragon_info_at(pos) != NULL
                       ? dragon_info_at(pos)->owl_status
                       : UNKNOWN;
        else
          status = dragon[pos].status;
        write_color_char(dragon_letter_color(c, status), letter);
      }
      else if (mode == 2) {
        char ch = '.';
        // The black eye space is checked first; marginal eye points show as '!'.
        if (black_eye[pos].color == BLACK)
          ch = black_eye[pos].is_marginal ? '!' : 'x';
        else if (white_eye[pos].color == WHITE)
          ch = white_eye[pos].is_marginal ? '!' : 'o';
        fprintf(stderr, " %c", ch);
      }
      else
        fprintf(stderr, " %c", is_hoshi_point(i, j) ? '+' : '.');
    }
    fprintf(stderr, " %d", board_size - i);

    if (mode == 0) {
      // Boards over 9 lines print the capture counts beside rows 8 and 9; smaller boards beside
      // their last two rows.
      if ((board_size <= 9 && i == board_size - 2)
          || (board_size > 9 && i == 8))
        fprintf(stderr, "     WHITE (O) has captured %d stones", black_captured);
      if ((board_size <= 9 && i == board_size - 1)
          || (board_size > 9 && i == 9))
        fprintf(stderr, "     BLACK (X) has captured %d stones", white_captured);
    }
    else if (mode == 3) {
      static const char *const legend[5] = {
        "    green=alive", "    cyan=dead", "    red=critical",
        "    yellow=unknown", "    magenta=unchecked"
      };
      // The legend fills the last five rows: on 19x19, rows 14 to 18 take k = 0 to 4.
      int k = i - (board_size - 5);
      if (k >= 0 && k < 5)
        fprintf(stderr, "%s", legend[k]);
    }
  }
  end_draw_board();
}
