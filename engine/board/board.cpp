// The board, its strings, the real position's set-up and the string and
// point queries.
#include "engine/board/board_internal.h"

#include <cstring>

// The four orthogonal steps come first, so loops over k < 4 visit only direct neighbours. deltai
// and deltaj give the row and column change of the same eight directions in the same order; for
// example, index 4 is row +1, column -1.
const int delta[8] = {SOUTH(0), WEST(0), NORTH(0), EAST(0), SW(0), NW(0), NE(0), SE(0)};
const int deltai[8] = {1, 0, -1, 0, 1, -1, -1, 1};
const int deltaj[8] = {0, -1, 0, 1, -1, -1, 1, 1};

// After clear_board every entry outside the board_size square holds GRAY, so colour tests on a
// neighbour fail at the edge.
Intersection board[BOARDSIZE];
int board_ko_pos;
int white_captured;
int black_captured;
// Incremented by each new_position. stones_on_board compares it to tell whether its counts are
// stale.
int position_number;
char shadow[POS_ARRAY_SIZE];

struct StringRecord string[MAX_STRINGS];
// String index of each point. new_position sets it to -1 on every non-GRAY point before assigning
// strings.
int string_number[POS_ARRAY_SIZE];
// Each string's stones form a cycle through next_stone that starts and ends at its origin.
int next_stone[POS_ARRAY_SIZE];
int next_string;
// Each walk increments liberty_mark or string_mark before marking, so marks left by earlier walks
// stop counting. new_position resets the marks and ml together.
unsigned int ml[POS_ARRAY_SIZE];
unsigned int liberty_mark;
unsigned int string_mark;

struct ChangeRecord change_stack[STACK_RECORDS + 1];
struct ChangeRecord *change_stack_pointer = change_stack;
struct VertexRecord vertex_stack[STACK_RECORDS + 1];
struct VertexRecord *vertex_stack_pointer = vertex_stack;

// The position last stored by set_initial_position. add_stone and remove_stone make every edited
// position the new initial one and empty the move history.
Intersection initial_board[BOARDSIZE];
int initial_board_ko_pos;
int initial_white_captured;
int initial_black_captured;
int move_history_color[MAX_MOVE_HISTORY];
int move_history_pos[MAX_MOVE_HISTORY];
int move_history_pointer;
int movenum;

int komaster = EMPTY;
int kom_pos = NO_MOVE;

// ---------------------------------------------------------------------------
// Building the string data from the board

// Depth-first flood fill of the string opened at origin; every stone found
// is linked into the cycle right after the origin.  Returns the number of
// stones reached.
static int propagate_string(int stone, int origin)
{
  // A neighbour joins only if it has the origin's colour and no string yet. Empty and GRAY points
  // never match a stone colour.
  int size = 1;
  for (int k = 0; k < 4; k++) {
    int n = stone + delta[k];
    if (board[n] == board[origin] && string_number[n] == -1) {
      string_number[n] = string_number[origin];
      // Inserting right after the origin keeps one cycle. With origin A alone (A→A), adding B
      // gives A→B→A, and then C gives A→C→B→A.
      next_stone[n] = next_stone[origin];
      next_stone[origin] = n;
      // Recursion depth grows with the string's size.
      size += propagate_string(n, origin);
    }
  }
  return size;
}

void new_position(void)
{
  position_number++;
  /* The liberty caches know a position by its stones alone; on a board of
   * another size (a cleared board, or a stored one brought back) the same
   * stones have other liberties along the edge. */
  static int cached_board_size = 0;
  if (board_size != cached_board_size) {
    clear_approxlib_cache();
    clear_accuratelib_cache();
    cached_board_size = board_size;
  }
  clear_change_stacks();
  next_string = 0;
  string_mark = 0;
  liberty_mark = 0;
  memset(ml, 0, sizeof ml);

  // GRAY points keep their old string_number. They never match a stone colour, so it is never read
  // for them here.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (board[pos] != GRAY)
      string_number[pos] = -1;

  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!IS_STONE(board[pos]) || string_number[pos] != -1)
      continue;
    int s = next_string++;
    struct StringRecord *sp = &string[s];
    // Zeroing the record starts liberties and neighbours at 0.
    memset(sp, 0, sizeof *sp);
    string_number[pos] = s;
    next_stone[pos] = pos;
    sp->color = board[pos];
    sp->origin = pos;
    sp->size = propagate_string(pos, pos);
  }

  for (int s = 0; s < next_string; s++) {
    struct StringRecord *sp = &string[s];
    // Fresh marks for each string mean a liberty or neighbour shared with an earlier string is
    // counted again here.
    liberty_mark++;
    string_mark++;
    int other = OTHER_COLOR(sp->color);
    int stone = sp->origin;
    do {
      for (int k = 0; k < 4; k++) {
        int n = stone + delta[k];
        if (board[n] == EMPTY) {
          if (UNMARKED_LIBERTY(n)) {
            // Every liberty is counted, but only the first MAX_LIBERTIES are stored. findlib walks
            // the string when a caller wants more than that.
            if (sp->liberties < MAX_LIBERTIES)
              sp->libs[sp->liberties] = n;
            sp->liberties++;
            MARK_LIBERTY(n);
          }
        }
        else if (board[n] == other) {
          // Only strings of the other colour become neighbours, and each is listed once per
          // string.
          int t = string_number[n];
          if (UNMARKED_STRING(t)) {
            sp->neighbor_strings[sp->neighbors++] = t;
            MARK_STRING(t);
          }
        }
      }
      stone = next_stone[stone];
    } while (stone != sp->origin);
  }
}

void clear_board(void)
{
  // Board sizes from 1 to 19 are accepted.
  ASSERT1(board_size > 0 && board_size <= 19, 0);
  memset(board, EMPTY, sizeof board);
  memset(initial_board, EMPTY, sizeof initial_board);
  for (int pos = 0; pos < BOARDSIZE; pos++) {
    int i = POS_ROW(pos);
    int j = POS_COL(pos);
    if (i < 0 || i >= board_size || j < 0 || j >= board_size) {
      board[pos] = GRAY;
      initial_board[pos] = GRAY;
    }
  }
  board_ko_pos = NO_MOVE;
  white_captured = 0;
  black_captured = 0;
  initial_board_ko_pos = NO_MOVE;
  initial_white_captured = 0;
  initial_black_captured = 0;
  move_history_pointer = 0;
  movenum = 0;
  komaster = EMPTY;
  kom_pos = NO_MOVE;
  // The hash is recomputed from the cleared board before new_position rebuilds the strings.
  hashdata_recalc(&board_hash, board, board_ko_pos);
  new_position();
}

// Makes the current position the initial one of the game.
static void set_initial_position(void)
{
  memcpy(initial_board, board, sizeof board);
  initial_board_ko_pos = board_ko_pos;
  initial_white_captured = white_captured;
  initial_black_captured = black_captured;
  move_history_pointer = 0;
}

void add_stone(int pos, int color)
{
  // Allowed only with no trial moves pending, and only on an empty on-board point.
  ASSERT1(stackp == 0, pos);
  ASSERT_ON_BOARD1(pos);
  ASSERT1(board[pos] == EMPTY, pos);
  board[pos] = (Intersection) color;
  // The hash is updated by inverting the one stone. remove_stone does this before clearing the
  // point, so the old colour is used.
  hashdata_invert_stone(&board_hash, pos, color);
  set_initial_position();
  new_position();
}

void remove_stone(int pos)
{
  ASSERT1(stackp == 0, pos);
  ASSERT_ON_BOARD1(pos);
  ASSERT1(IS_STONE(board[pos]), pos);
  hashdata_invert_stone(&board_hash, pos, board[pos]);
  board[pos] = EMPTY;
  set_initial_position();
  new_position();
}

int test_gray_border(void)
{
  ASSERT1(board_size > 0 && board_size <= 19, 0);
  // Returns the first point outside the board_size square that does not hold GRAY, or -1 when the
  // border is intact.
  for (int pos = 0; pos < BOARDSIZE; pos++) {
    int i = POS_ROW(pos);
    int j = POS_COL(pos);
    if ((i < 0 || i >= board_size || j < 0 || j >= board_size)
        && board[pos] != GRAY)
      return pos;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// String queries

int countlib(int str)
{
  ASSERT1(IS_STONE(board[str]), str);
  // The full count, which can exceed the number of liberties stored in the record.
  return STRING_OF(str).liberties;
}

int collect_all_liberties(int s, int maxlib, int *libs)
{
  // Walks the string's cycle from its origin, collecting each empty neighbour once. It stops as
  // soon as maxlib liberties are in libs and returns the number written.
  int count = 0;
  liberty_mark++;
  int stone = string[s].origin;
  do {
    bool full = any_neighbour(stone, [&](int n) {
      if (board[n] == EMPTY && UNMARKED_LIBERTY(n)) {
        libs[count++] = n;
        MARK_LIBERTY(n);
        if (count >= maxlib)
          return true;
      }
      return false;
    });
    if (full)
      return count;
    stone = next_stone[stone];
  } while (stone != string[s].origin);
  return count;
}

// findlib for a string with more liberties than its list holds, asked
// for more than the list: out of line, so that the copy from the list
// saves no registers for the walk.
static NEVER_INLINE int findlib_walking(int s, int maxlib, int *libs)
{
  collect_all_liberties(s, maxlib, libs);
  // Writes up to maxlib liberties but reports the string's full count.
  return string[s].liberties;
}

int findlib(int str, int maxlib, int *libs)
{
  ASSERT1(IS_STONE(board[str]), str);
  ASSERT1(libs != NULL, str);
  int s = string_number[str];
  int liberties = string[s].liberties;
  // The stored list holds at most MAX_LIBERTIES entries, so the board is walked only when both the
  // string and the request exceed that. Otherwise min(liberties, maxlib) entries are copied.
  // Either way the total liberty count is returned.
  if (maxlib > MAX_LIBERTIES && liberties > MAX_LIBERTIES)
    return findlib_walking(s, maxlib, libs);
  int n = liberties < maxlib ? liberties : maxlib;
  for (int k = 0; k < n; k++)
    libs[k] = string[s].libs[k];
  return liberties;
}

int countstones(int str)
{
  ASSERT_ON_BOARD1(str);
  ASSERT1(IS_STONE(board[str]), str);
  return STRING_OF(str).size;
}

int findstones(int str, int maxstones, int *stones)
{
  ASSERT_ON_BOARD1(str);
  ASSERT1(IS_STONE(board[str]), str);
  int s = string_number[str];
  int size = string[s].size;
  int stone = string[s].origin;
  // Follows the cycle from the origin and writes at most maxstones stones. It returns the size
  // even when fewer were written.
  for (int k = 0; k < maxstones && k < size; k++) {
    stones[k] = stone;
    stone = next_stone[stone];
  }
  return size;
}

int find_origin(int str)
{
  ASSERT1(IS_STONE(board[str]), str);
  return STRING_OF(str).origin;
}

int count_adjacent_stones(int str1, int str2, int maxstones)
{
  ASSERT_ON_BOARD1(str1);
  ASSERT_ON_BOARD1(str2);
  ASSERT1(IS_STONE(board[str1]), str1);
  ASSERT1(IS_STONE(board[str2]), str2);
  int s1 = string_number[str1];
  int s2 = string_number[str2];
  int count = 0;
  int stone = string[s1].origin;
  do {
    // Counts stones of the first string that touch the second, each at most once. The check before
    // each stone stops at maxstones, so maxstones 0 gives 0.
    if (count >= maxstones)
      break;
    for (int k = 0; k < 4; k++) {
      if (IN_STRING(stone + delta[k], s2)) {
        count++;
        break;
      }
    }
    stone = next_stone[stone];
  } while (stone != string[s1].origin);
  return count;
}

int chainlinks(int str, int adj[])
{
  ASSERT1(IS_STONE(board[str]), str);
  struct StringRecord *sp = &STRING_OF(str);
  // Neighbour strings are the opposite-colour strings listed by new_position, returned as their
  // origins.
  for (int k = 0; k < sp->neighbors; k++)
    adj[k] = string[sp->neighbor_strings[k]].origin;
  return sp->neighbors;
}

int chainlinks2(int str, int adj[], int lib)
{
  ASSERT1(IS_STONE(board[str]), str);
  struct StringRecord *sp = &STRING_OF(str);
  int n = 0;
  for (int k = 0; k < sp->neighbors; k++) {
    struct StringRecord *t = &string[sp->neighbor_strings[k]];
    // Only neighbours with exactly lib liberties are returned.
    if (t->liberties == lib)
      adj[n++] = t->origin;
  }
  return n;
}

int chainlinks3(int str, int adj[], int lib)
{
  ASSERT1(IS_STONE(board[str]), str);
  struct StringRecord *sp = &STRING_OF(str);
  int n = 0;
  for (int k = 0; k < sp->neighbors; k++) {
    struct StringRecord *t = &string[sp->neighbor_strings[k]];
    // Only neighbours with at most lib liberties are returned.
    if (t->liberties <= lib)
      adj[n++] = t->origin;
  }
  return n;
}

int extended_chainlinks(int str, int adj[], int either_color)
{
  ASSERT1(IS_STONE(board[str]), str);
  int s = string_number[str];
  struct StringRecord *sp = &string[s];
  int n = 0;
  // Marking the direct neighbours keeps strings reached again through a liberty from being added
  // twice. Only the additions through liberties are held to MAXCHAIN.
  string_mark++;
  for (int k = 0; k < sp->neighbors; k++) {
    int t = sp->neighbor_strings[k];
    adj[n++] = string[t].origin;
    MARK_STRING(t);
  }
  int libs[POS_ARRAY_SIZE];
  int liberties = findlib(str, POS_ARRAY_SIZE, libs);
  int other = OTHER_COLOR(sp->color);
  for (int r = 0; r < liberties; r++) {
    for (int k = 0; k < 4; k++) {
      int p = libs[r] + delta[k];
      if (board[p] == other || (either_color && board[p] == sp->color)) {
        int t = string_number[p];
        if (UNMARKED_STRING(t) && n < MAXCHAIN) {
          adj[n++] = string[t].origin;
          MARK_STRING(t);
        }
      }
    }
  }
  return n;
}

int same_string(int str1, int str2)
{
  ASSERT_ON_BOARD1(str1);
  ASSERT_ON_BOARD1(str2);
  ASSERT1(IS_STONE(board[str1]), str1);
  ASSERT1(IS_STONE(board[str2]), str2);
  return string_number[str1] == string_number[str2];
}

int adjacent_strings(int str1, int str2)
{
  ASSERT_ON_BOARD1(str1);
  ASSERT_ON_BOARD1(str2);
  ASSERT1(IS_STONE(board[str1]), str1);
  ASSERT1(IS_STONE(board[str2]), str2);
  int s1 = string_number[str1];
  int s2 = string_number[str2];
  // Only the neighbour list is searched, so two strings of the same colour never count as adjacent
  // here.
  for (int k = 0; k < string[s1].neighbors; k++)
    if (string[s1].neighbor_strings[k] == s2)
      return 1;
  return 0;
}

int liberty_of_string(int pos, int str)
{
  ASSERT_ON_BOARD1(pos);
  ASSERT_ON_BOARD1(str);
  // An occupied pos, or a str that is not a stone, gives 0.
  if (IS_STONE(board[pos]) || !IS_STONE(board[str]))
    return 0;
  int s = string_number[str];
  return any_neighbour(pos, [s](int n) { return IN_STRING(n, s); });
}

int second_order_liberty_of_string(int pos, int str)
{
  ASSERT_ON_BOARD1(pos);
  ASSERT_ON_BOARD1(str);
  if (!IS_STONE(board[str]))
    return 0;
  int s = string_number[str];
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    // Occupied neighbours of pos are skipped. The result is true when an empty neighbour of pos
    // touches the string.
    if (board[n] != EMPTY)
      continue;
    for (int k2 = 0; k2 < 4; k2++)
      if (IN_STRING(n + delta[k2], s))
        return 1;
  }
  return 0;
}

int neighbor_of_string(int pos, int str)
{
  int color = board[str];
  ASSERT1(IS_STONE(color), str);
  ASSERT_ON_BOARD1(pos);
  int s = string_number[str];
  // Unlike liberty_of_string, pos may be occupied.
  return any_neighbour(pos, [s](int n) { return IN_STRING(n, s); });
}

int has_neighbor(int pos, int color)
{
  ASSERT_ON_BOARD1(pos);
  return any_neighbour(pos, [color](int n) { return board[n] == color; });
}

void mark_string(int str, char mx[POS_ARRAY_SIZE], char mark)
{
  ASSERT1(IS_STONE(board[str]), str);
  int s = string_number[str];
  int stone = string[s].origin;
  do {
    // Every stone of the string gets the mark. Other entries of mx are left as they were.
    mx[stone] = mark;
    stone = next_stone[stone];
  } while (stone != string[s].origin);
}

void signed_mark_string(int str, signed char mx[POS_ARRAY_SIZE], signed char mark)
{
  ASSERT1(IS_STONE(board[str]), str);
  int s = string_number[str];
  int stone = string[s].origin;
  do {
    mx[stone] = mark;
    stone = next_stone[stone];
  } while (stone != string[s].origin);
}

// ---------------------------------------------------------------------------
// Point queries

int is_corner_vertex(int pos)
{
  ASSERT_ON_BOARD1(pos);
  // A corner has GRAY on one horizontal side and on one vertical side.
  return (board[WEST(pos)] == GRAY || board[EAST(pos)] == GRAY)
         && (board[SOUTH(pos)] == GRAY || board[NORTH(pos)] == GRAY);
}

int edge_distance(int pos)
{
  ASSERT_ON_BOARD1(pos);
  int i = POS_ROW(pos);
  int j = POS_COL(pos);
  // Zero-based distance to the nearest edge. On a 19×19 board, row 2, column 16 gives min(2, 16,
  // 16, 2) = 2.
  int d = i;
  if (j < d) d = j;
  if (board_size - 1 - i < d) d = board_size - 1 - i;
  if (board_size - 1 - j < d) d = board_size - 1 - j;
  return d;
}

int square_dist(int pos1, int pos2)
{
  int di = POS_ROW(pos1) - POS_ROW(pos2);
  int dj = POS_COL(pos1) - POS_COL(pos2);
  // Squared distance with no root taken: rows 3 apart and columns 4 apart give 25.
  return di * di + dj * dj;
}

int is_pass(int pos)
{
  return pos == PASS_MOVE;
}

int stones_on_board(int color_flags)
{
  static int counted_position = -1;
  static int white_stones = 0;
  static int black_stones = 0;
  // Only on the real position. Counts are recomputed when position_number has changed and reused
  // otherwise.
  ASSERT1(stackp == 0, 0);
  if (counted_position != position_number) {
    white_stones = 0;
    black_stones = 0;
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (board[pos] == WHITE)
        white_stones++;
      else if (board[pos] == BLACK)
        black_stones++;
    }
    counted_position = position_number;
  }
  // color_flags is read as colour bits, so WHITE | BLACK returns the total of both colours.
  return ((color_flags & WHITE) ? white_stones : 0)
         + ((color_flags & BLACK) ? black_stones : 0);
}
