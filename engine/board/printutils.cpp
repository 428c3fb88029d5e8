// The engine's formatted output, point names and the assertion handler.
#include "engine/board/printutils.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/board/board.h"
#include "utils/mkutils.h"
#include "utils/random.h"

// Indexed directly by a colour or komaster state value, so the order of the names must follow the
// numbering of those states; color_to_string checks the upper bound.
static const char *const color_names[NUM_KOMASTER_STATES] = {
  "empty", "white", "black", "gray", "gray_white", "gray_black", "weak_ko"
};

// Where crash reports ask to be sent.
static const char *const bug_address = "mokan-bugs@lists.mokan-go.org";

// vgprintf writes two of these spaces per reading level and stops at the array's length, so every
// depth beyond half that length prints the same indent.
static const char indentation[] = "                                ";

// Column letter of a 0-based column; the letter I is skipped.
static inline char column_letter(int j)
{
  // Columns from 8 on move up one letter to skip I: j = 7 gives 'H', j = 8 gives 'A' + 9 = 'J'.
  return (char) ('A' + j + (j >= 8 ? 1 : 0));
}

// ---------------------------------------------------------------------------
// Formatting

namespace {

// Collects formatted text and writes it to the stream in pieces.
struct OutBuffer {
  FILE *out;
  char text[1024];
  // Bytes in text not yet written. There is no constructor, so vgprintf sets out and used before
  // the first put.
  size_t used;

  void flush()
  {
    if (used) {
      fwrite(text, 1, used, out);
      used = 0;
    }
  }

  void put(const char *s, size_t n)
  {
    // Copies in chunks and flushes whenever the buffer is full, so text of any length passes
    // through. For example, 1500 bytes into an empty buffer copies 1024, flushes, then copies the
    // other 476.
    while (n > 0) {
      if (used == sizeof text)
        flush();
      size_t room = sizeof text - used;
      size_t part = n < room ? n : room;
      memcpy(text + used, s, part);
      used += part;
      s += part;
      n -= part;
    }
  }

  void put_str(const char *s) { put(s, strlen(s)); }
  void put_char(char c) { put(&c, 1); }

  void format(const char *fmt, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 2, 3)))
#endif
  {
    char piece[256];
    va_list ap;
    va_start(ap, fmt);
    // vsnprintf returns the length the full text would need, so anything past 255 characters is
    // cut off. A negative return writes nothing.
    int n = vsnprintf(piece, sizeof piece, fmt, ap);
    va_end(ap);
    if (n < 0)
      return;
    if ((size_t) n >= sizeof piece)
      n = sizeof piece - 1;
    put(piece, (size_t) n);
  }
};

// A point given by row and column; padded numbers for %M.
void put_point(OutBuffer &ob, int i, int j, bool padded)
{
  // (-1, -1) is a pass, and any other off-board pair prints raw as [i,j]. Rows count up from the
  // bottom: i = 0 on a 19 board prints 19. %-2d pads "A1" to three characters so it lines up with
  // "A19".
  if (i == -1 && j == -1)
    ob.put_str("PASS");
  else if (i < 0 || i >= board_size || j < 0 || j >= board_size)
    ob.format("[%d,%d]", i, j);
  else if (padded)
    ob.format("%c%-2d", column_letter(j), board_size - i);
  else
    ob.format("%c%d", column_letter(j), board_size - i);
}

// A point given by its board index.
void put_index(OutBuffer &ob, int pos, bool padded)
{
  // Index 0 is a pass. Border points (GRAY) and indices outside the array print raw as [pos].
  if (pos == 0)
    ob.put_str("PASS");
  else if (pos < 0 || pos >= BOARDSIZE || board[pos] == GRAY)
    ob.format("[%d]", pos);
  else if (padded)
    ob.format("%c%-2d", column_letter(POS_COL(pos)), board_size - POS_ROW(pos));
  else
    ob.format("%c%d", column_letter(POS_COL(pos)), board_size - POS_ROW(pos));
}

}  // namespace

void vgprintf(FILE *outfile, const char *fmt, va_list ap)
{
  OutBuffer ob;
  ob.out = outfile;
  ob.used = 0;

  // A leading "%o" is dropped and suppresses the depth indent. Every other format starts with two
  // spaces per move on the stack.
  if (fmt[0] == '%' && fmt[1] == 'o')
    fmt += 2;
  else if (stackp > 0) {
    size_t n = 2 * (size_t) stackp;
    if (n > sizeof indentation - 1)
      n = sizeof indentation - 1;
    ob.put(indentation, n);
  }

  for (; *fmt; fmt++) {
    if (*fmt != '%') {
      ob.put_char(*fmt);
      continue;
    }
    fmt++;
    // A lone '%' at the end of the format ends the output.
    if (*fmt == '\0')
      break;
    switch (*fmt) {
    case '1':
    case '2': {
      char digit = *fmt;
      char next = fmt[1];
      // %1m or %1M reads one board index, and %2m or %2M reads a row and a column. Any other
      // follower prints a warning and skips that character unless it ends the string.
      if (next == 'm' || next == 'M') {
        fmt++;
        if (digit == '1')
          put_index(ob, va_arg(ap, int), next == 'M');
        else {
          int i = va_arg(ap, int);
          int j = va_arg(ap, int);
          put_point(ob, i, j, next == 'M');
        }
      }
      else {
        ob.format("\n\nUnknown format string '%c%c'\n", digit, next);
        if (next != '\0')
          fmt++;
      }
      break;
    }
    case 'm':
    case 'M': {
      int i = va_arg(ap, int);
      int j = va_arg(ap, int);
      put_point(ob, i, j, *fmt == 'M');
      break;
    }
    case 'C': {
      int color = va_arg(ap, int);
      ob.put_str(color_to_string(color));
      break;
    }
    case 'H': {
      unsigned int key = va_arg(ap, unsigned int);
      ob.format("%x", key);
      break;
    }
    case 'c':
      ob.put_char((char) va_arg(ap, int));
      break;
    case 'd':
      ob.format("%d", va_arg(ap, int));
      break;
    case 'f':
      ob.format("%.2f", va_arg(ap, double));
      break;
    case 's': {
      const char *s = va_arg(ap, const char *);
      ob.put_str(s ? s : "(null)");
      break;
    }
    case 'x':
      ob.format("%x", va_arg(ap, unsigned int));
      break;
    // An unknown conversion prints a warning and reads no argument from the list.
    default:
      ob.format("\n\nUnknown format character '%c'\n", *fmt);
      break;
    }
  }
  // Text still held in the buffer reaches the stream only here.
  ob.flush();
}

int gprintf(const char *fmt, ...)
{
  va_list ap;
  va_start(ap, fmt);
  vgprintf(stderr, fmt, ap);
  va_end(ap);
  // Returns 1 whatever was printed.
  return 1;
}

void mprintf(const char *fmt, ...)
{
  va_list ap;
  va_start(ap, fmt);
  vgprintf(stdout, fmt, ap);
  va_end(ap);
}

void gfprintf(FILE *outfile, const char *fmt, ...)
{
  va_list ap;
  va_start(ap, fmt);
  vgprintf(outfile, fmt, ap);
  va_end(ap);
}

// ---------------------------------------------------------------------------
// Names

const char *color_to_string(int color)
{
  ASSERT1(color < NUM_KOMASTER_STATES, 0);
  // Negative values get a fixed name instead of indexing the table.
  if (color < 0)
    return "unknown";
  return color_names[color];
}

// Writes the name of board index pos for the current board size.
static void point_name(int pos, char *buf)
{
  if (pos == 0) {
    strcpy(buf, "Pass");
    return;
  }
  int number = board_size - POS_ROW(pos);
  // The limit of 5 leaves room for a letter, up to three digits and the terminator, as in "T19".
  snprintf(buf, 5, "%c%d", column_letter(POS_COL(pos)), number);
}

void location_to_buffer(int pos, char *buf)
{
  point_name(pos, buf);
}

const char *location_to_string(int pos)
{
  // Names are filled once per board size. The returned pointer points into this static table,
  // whose contents are rewritten when the board size changes.
  static char names[BOARDSIZE][5];
  static int names_size = 0;
  ASSERT1(pos >= 0 && pos < BOARDSIZE, 0);
  // The table follows the board size it was filled for.
  if (names_size != board_size) {
    for (int p = 0; p < BOARDSIZE; p++)
      point_name(p, names[p]);
    names_size = board_size;
  }
  return names[pos];
}

int string_to_location(int boardsize, const char *str, int *m, int *n)
{
  if (str == NULL || *str == '\0')
    return 0;
  if (!isalpha((unsigned char) str[0]))
    return 0;
  int letter = tolower((unsigned char) str[0]);
  *n = letter - 'a';
  // Letters from 'i' on step down one, so on a 19 board "Q16" gives n = 16 - 1 = 15 and m = 19 -
  // 16 = 3. atoi reads only the leading digits.
  if (letter >= 'i')
    --*n;
  if (*n < 0 || *n > boardsize - 1)
    return 0;
  if (!isdigit((unsigned char) str[1]))
    return 0;
  *m = boardsize - atoi(str + 1);
  if (*m < 0 || *m > boardsize - 1)
    return 0;
  return 1;
}

// ---------------------------------------------------------------------------
// Star points and the plain diagram

int is_hoshi_point(int m, int n)
{
  // Sizes 3 and 5 are handled case by case. Size 5 marks (1,1), (1,3), (3,1), (3,3) and the centre
  // (2,2).
  int size = board_size;
  if (size == 2 || size == 4)
    return 0;
  if (size == 3)
    return m == 1 && n == 1;
  if (size == 5)
    return (m == 1 || m == 3 || m == 2) && (n == 1 || n == 3 || n == 2)
           && ((m == 2) == (n == 2));
  if (size < 2)
    return 0;

  int half = size / 2;
  int line = size > 11 ? 3 : 2;
  if (m >= half)
    m = size - m - 1;
  if (n >= half)
    n = size - n - 1;
  if (m == line && n == line)
    return 1;
  if (size % 2 == 1) {
    if (size <= 11)
      return m == half && n == half;
    return (m == line || m == half) && (n == line || n == half);
  }
  return 0;
}

void draw_letter_coordinates(FILE *outfile)
{
  fprintf(outfile, "  ");
  for (int j = 0; j < board_size; j++)
    fprintf(outfile, " %c", column_letter(j));
}

void simple_showboard(FILE *outfile)
{
  draw_letter_coordinates(outfile);
  for (int i = 0; i < board_size; i++) {
    fprintf(outfile, "\n%2d", board_size - i);
    for (int j = 0; j < board_size; j++) {
      int c = board[POINT_AT(i, j)];
      char ch;
      if (c == BLACK)
        ch = 'X';
      else if (c == WHITE)
        ch = 'O';
      else if (is_hoshi_point(i, j))
        ch = '+';
      else
        ch = '.';
      fprintf(outfile, " %c", ch);
    }
    fprintf(outfile, " %d", board_size - i);
    // black_captured counts black stones removed, so it is shown as white's captures. On small
    // boards both lines go beside the last two rows, and on larger boards beside rows i = 8 and 9.
    if ((board_size <= 9 && i == board_size - 2)
        || (board_size > 9 && i == 8))
      fprintf(outfile, "     WHITE (O) has captured %d stones", black_captured);
    if ((board_size <= 9 && i == board_size - 1)
        || (board_size > 9 && i == 9))
      fprintf(outfile, "     BLACK (X) has captured %d stones", white_captured);
  }
  fprintf(outfile, "\n");
  draw_letter_coordinates(outfile);
}

// ---------------------------------------------------------------------------
// The assertion handler

// Writes the game as an SGF record: the initial position and the history.
static void write_crash_record(FILE *out)
{
  fprintf(out, "(;GM[1]FF[4]SZ[%d]KM[%.1f]GN[Mokan %s stepped on a bug]\n",
          board_size, komi, mk_version());

  // White setup stones are written before black ones, sixteen points to a line.
  static const int setup_colors[2] = {WHITE, BLACK};
  for (int c = 0; c < 2; c++) {
    int color = setup_colors[c];
    int count = 0;
    for (int i = 0; i < board_size; i++)
      for (int j = 0; j < board_size; j++) {
        if (initial_board[POINT_AT(i, j)] != color)
          continue;
        if (count == 0)
          fprintf(out, color == WHITE ? "AW" : "AB");
        // SGF coordinates are letters from 'a', column first, then row counted from the top.
        fprintf(out, "[%c%c]", 'a' + j, 'a' + i);
        count++;
        if (count % 16 == 0)
          fprintf(out, "\n");
      }
    if (count % 16 != 0)
      fprintf(out, "\n");
  }

  int moves = move_history_pointer;
  for (int k = 0; k < moves; k++) {
    int pos = move_history_pos[k];
    fprintf(out, move_history_color[k] == WHITE ? ";W" : ";B");
    // A pass is written as an empty property value.
    if (pos == PASS_MOVE)
      fprintf(out, "[]");
    else
      fprintf(out, "[%c%c]", 'a' + POS_COL(pos), 'a' + POS_ROW(pos));
    if ((k + 1) % 12 == 0)
      fprintf(out, "\n");
  }
  if (moves % 12 != 0)
    fprintf(out, "\n");
  fprintf(out, ")\n");
}

void abortgo(const char *file, int line, const char *msg, int pos, ...)
{
  // Set on the first failure. A second assertion failing while this report is printed aborts at
  // once instead of recursing.
  static int aborting = 0;
  if (aborting)
    abort();
  aborting = 1;

  gprintf("%o\n\n***assertion failure:\n%s:%d - %s near %1m***\n\n",
          file, line, msg, pos);
  dump_stack();
  simple_showboard(stderr);
  fprintf(stderr, "\n");
  write_crash_record(stderr);
  fprintf(stderr, "mokan %s (seed %d): You stepped on a bug.\n",
          mk_version(), get_random_seed());
  // The mailing request is printed only for board sizes 9 through 19.
  if (board_size >= 9 && board_size <= 19)
    fprintf(stderr,
            "Please mail this message, including the debug output above, to %s\n",
            bug_address);
  fprintf(stderr, "\n");
  fflush(stderr);
  fflush(stdout);
  abort();
}
