// String store of the board core.  Only the board modules (board, move
// stack, liberties, ko) include this header; everything else goes through
// the queries of board.h.
#ifndef ENGINE_BOARD_INTERNAL_H
#define ENGINE_BOARD_INTERNAL_H

#include "engine/board/board.h"

#include <cstdio>

// Room for every string a position can hold (one per point when each stone
// stands alone) plus one new string for each move of a full move stack.
#define MAX_STRINGS (2 * POS_ARRAY_SIZE)
// A string of s stones touches at most min(2s + 2, 361 - s) points, so it
// never has more adjacent strings than this.
#define MAX_NEIGHBOR_STRINGS MAXCHAIN

struct StringRecord {
  int color;
  int size;
  int origin;
  int liberties;
  int libs[MAX_LIBERTIES];
  int neighbors;
  int neighbor_strings[MAX_NEIGHBOR_STRINGS];
  unsigned int mark;
};

extern struct StringRecord string[MAX_STRINGS];
extern int string_number[POS_ARRAY_SIZE];
extern int next_stone[POS_ARRAY_SIZE];
extern int next_string;
extern unsigned int ml[POS_ARRAY_SIZE];
extern unsigned int liberty_mark;
extern unsigned int string_mark;

#define STRING_OF(pos) (string[string_number[pos]])
#define MARK_LIBERTY(pos) (ml[pos] = liberty_mark)
#define UNMARKED_LIBERTY(pos) (ml[pos] != liberty_mark)
#define MARK_STRING(s) (string[s].mark = string_mark)
#define UNMARKED_STRING(s) (string[s].mark != string_mark)
// pos holds a stone of string s.
#define IN_STRING(pos, s) \
  (board[pos] == string[s].color && string_number[pos] == (s))

// For the small lambdas these helpers call four times: the compiler would
// otherwise keep some of them as calls.
#if defined(__GNUC__)
#define ALWAYS_INLINE __attribute__((always_inline))
#else
#define ALWAYS_INLINE
#endif
// For the rare slow path of a query whose fast path is inline: kept out so
// that the fast path saves and restores only the registers it uses.
#if defined(__GNUC__)
#define NEVER_INLINE __attribute__((noinline))
#else
#define NEVER_INLINE
#endif

// Calls f with each neighbour of pos in neighbour order (south, west,
// north, east), written out with constant offsets: the liberty and ko
// tests run at every node of the reading, and a loop over the offset
// table costs about twice as many instructions.
template <typename F>
inline void each_neighbour(int pos, F f)
{
  f(SOUTH(pos));
  f(WEST(pos));
  f(NORTH(pos));
  f(EAST(pos));
}

// Whether f holds for some neighbour of pos, asked in neighbour order and
// stopping at the first.
template <typename F>
inline bool any_neighbour(int pos, F f)
{
  return f(SOUTH(pos)) || f(WEST(pos)) || f(NORTH(pos)) || f(EAST(pos));
}

// hashdata_invert_stone and hashdata_invert_ko on board_hash, inline:
// the move update toggles a stone at every placed and captured stone.
inline void board_hash_invert_stone(int pos, int color)
{
  if (color == BLACK) {
    board_hash ^= black_hash[pos];
    board_check ^= black_check[pos];
  }
  else {
    board_hash ^= white_hash[pos];
    board_check ^= white_check[pos];
  }
}

inline void board_hash_invert_ko(int pos)
{
  board_hash ^= ko_hash[pos];
  board_check ^= ko_check[pos];
}

// Recorded changes of hypothetical moves.
#define STACK_RECORDS (80 * 19 * 19)

struct ChangeRecord {
  int *address;
  int value;
};

struct VertexRecord {
  Intersection *address;
  Intersection value;
};

extern struct ChangeRecord change_stack[STACK_RECORDS + 1];
extern struct ChangeRecord *change_stack_pointer;
extern struct VertexRecord vertex_stack[STACK_RECORDS + 1];
extern struct VertexRecord *vertex_stack_pointer;

inline void push_change(int *address)
{
  ASSERT_TEXT(change_stack_pointer - change_stack <= STACK_RECORDS,
              "change_stack_pointer - change_stack <= 80 * 19 * 19", 0);
  change_stack_pointer->address = address;
  change_stack_pointer->value = *address;
  change_stack_pointer++;
}

// Records several addresses in the order given, as that many push_change
// calls would, with one room check: the condition the last of them would
// test, which holds for all when it holds for the last.
template <typename... Addresses>
inline void push_changes(Addresses... addresses)
{
  constexpr long more = (long) sizeof...(addresses) - 1;
  ASSERT_TEXT(change_stack_pointer - change_stack <= STACK_RECORDS - more,
              "change_stack_pointer - change_stack <= 80 * 19 * 19", 0);
  struct ChangeRecord *p = change_stack_pointer;
  ((p->address = addresses, p->value = *addresses, p++), ...);
  change_stack_pointer = p;
}

// Room for n more records, checked as the last of n push_change calls
// would: the place where a caller writes them itself.
inline struct ChangeRecord *change_room(long n)
{
  ASSERT_TEXT(change_stack_pointer - change_stack <= STACK_RECORDS - (n - 1),
              "change_stack_pointer - change_stack <= 80 * 19 * 19", 0);
  return change_stack_pointer;
}

inline void push_change_value(int *address, int value)
{
  ASSERT_TEXT(change_stack_pointer - change_stack <= STACK_RECORDS,
              "change_stack_pointer - change_stack <= 80 * 19 * 19", 0);
  change_stack_pointer->address = address;
  change_stack_pointer->value = value;
  change_stack_pointer++;
}

inline void push_vertex(Intersection *address)
{
  ASSERT1(vertex_stack_pointer - vertex_stack <= STACK_RECORDS, 0);
  vertex_stack_pointer->address = address;
  vertex_stack_pointer->value = *address;
  vertex_stack_pointer++;
}

inline void clear_change_stacks(void)
{
  change_stack_pointer = change_stack;
  vertex_stack_pointer = vertex_stack;
}

// Updates the position for a stone of color at pos (captures, strings,
// liberties, hash, simple-ko point), recording every change.
void do_play_move(int pos, int color);
// Removes string s from the board; returns its size.
int do_remove_string(int s);
// The suicide test without assertions.
int suicide_test(int pos, int color);
// The reading trace (only while sgf_dumptree is set).
void trace_trymove(int pos, int color, const char *message, int str);
void trace_tryko(int pos, int color, const char *message);
void trace_popgo(void);

// All liberties of string s when it has more than the list holds.
int collect_all_liberties(int s, int maxlib, int *libs);

// The move stack's saved state per level (the move and its colour are in
// stack and move_color): where the records of each trial move begin, so
// that popgo restores down to there without an end marker per move, and
// the hashes before the move.
extern struct ChangeRecord *change_base[MAXSTACK];
extern struct VertexRecord *vertex_base[MAXSTACK];
extern HashKey board_check_stack[MAXSTACK];

// The end of a trial move while the reading is traced.
int play_traced(int pos, int color, int ignore_ko, const char *message, int str);

// trymove (tryko with ignore_ko), inline in both and in the ko-aware trial
// move: a call per trial move is about 1.5 % of the trial's own work.
// suicide() answers suicide_test(pos, color); it is asked after the other
// tests, so a caller that scans the neighbours anyway passes its answer.
template <typename Suicide>
inline ALWAYS_INLINE int do_trymove(int pos, int color, int ignore_ko,
                                    const char *message, int str, Suicide suicide)
{
  ASSERT_ON_BOARD1(pos);
  ASSERT1(color == BLACK || color == WHITE, pos);
  shadow[pos] = 1;

  if (board[pos] != EMPTY)
    return 0;
  if (!ignore_ko && pos == board_ko_pos
      && (board[WEST(pos)] == OTHER_COLOR(color)
          || board[EAST(pos)] == OTHER_COLOR(color)))
    return 0;
  if (suicide())
    return 0;
  if (stackp >= MAX_STACK_LEVEL) {
    fprintf(stderr,
            "mokan: Truncating search. This is beyond my reading ability!\n");
    fflush(stderr);
    return 0;
  }

  trymove_counter++;
  stack[stackp] = pos;
  move_color[stackp] = color;
  change_base[stackp] = change_stack_pointer;
  vertex_base[stackp] = vertex_stack_pointer;
  board_hash_stack[stackp] = board_hash;
  board_check_stack[stackp] = board_check;
  // The ko point and the capture counts are recorded where they change:
  // here, and where the move makes a ko or captures.
  if (board_ko_pos != NO_MOVE) {
    push_change(&board_ko_pos);
    board_hash_invert_ko(board_ko_pos);
    board_ko_pos = NO_MOVE;
  }
  stackp++;

  if (sgf_dumptree)
    return play_traced(pos, color, ignore_ko, message, str);
  // Counted first: then nothing is kept across the move's update.
  if (count_variations)
    count_variations++;
  stats.nodes++;
  do_play_move(pos, color);
  return 1;
}

#endif
