// Mokan board core: the one global Go position with its strings and
// liberties, hypothetical moves and their take-back, real moves with the
// move history, ko and komaster arbitration, and the liberty queries of
// unplayed moves.  Every engine module reads the board through this header.
//
// Board points are indices into the one-dimensional `board` of BOARDSIZE
// cells, 20 per row, with a border of GRAY cells: the point of row i (from
// the top) and column j (from the left) is POINT_AT(i, j) = 21 + 20*i + j.
//
// All state is global and single-instance.  Hypothetical moves (trymove,
// tryko, komaster_trymove) must be taken back with popgo in exact reverse
// order before the caller returns.
#ifndef ENGINE_BOARD_H
#define ENGINE_BOARD_H

#include "engine/board/hash.h"
#include "engine/board/printutils.h"
#include "engine/board/settings.h"

// ---------------------------------------------------------------------------
// Geometry and colours

#define MAX_BOARD_SIZE 19
#define MIN_BOARD_SIZE 1
// The board array holds rows of BOARD_STRIDE cells, the points of a row and
// one border cell, between a border row above and one below.
#define BOARD_STRIDE (MAX_BOARD_SIZE + 1)                    // 20
#define BOARDSIZE ((MAX_BOARD_SIZE + 2) * BOARD_STRIDE + 1)  // 421 cells
#define BOARDMIN (BOARD_STRIDE + 1)  // 21, the first on-board index
// Per-point arrays have this many entries; every on-board index is below.
#define POS_ARRAY_SIZE (BOARD_STRIDE * BOARD_STRIDE)         // 400
#define MAX_STACK_LEVEL 359    // hypothetical moves that fit on the stack
#define MAXSTACK 361           // entries of the move stack arrays
#define MAX_LIBERTIES 20       // liberties kept in a string's liberty list

#define PASS_MOVE 0
#define NO_MOVE 0

enum {
  EMPTY = 0,
  WHITE = 1,
  BLACK = 2,
  GRAY = 3,
  GRAY_WHITE = 4,
  GRAY_BLACK = 5,
  WEAK_KO = 6,
  NUM_KOMASTER_STATES = 7
};

typedef unsigned char Intersection;

#define POINT_AT(i, j) (BOARDMIN + BOARD_STRIDE * (i) + (j))
#define POS_ROW(pos) ((pos) / BOARD_STRIDE - 1)
#define POS_COL(pos) ((pos) % BOARD_STRIDE - 1)
#define OTHER_COLOR(color) (WHITE + BLACK - (color))
#define IS_STONE(c) ((c) == WHITE || (c) == BLACK)
#define ON_BOARD1(pos) ((unsigned) (pos) < BOARDSIZE && board[pos] != GRAY)
#define ON_BOARD(pos) (board[pos] != GRAY)

#define SOUTH(pos) ((pos) + BOARD_STRIDE)
#define WEST(pos) ((pos) - 1)
#define NORTH(pos) ((pos) - BOARD_STRIDE)
#define EAST(pos) ((pos) + 1)
#define SW(pos) (SOUTH(pos) - 1)
#define NW(pos) (NORTH(pos) - 1)
#define NE(pos) (NORTH(pos) + 1)
#define SE(pos) (SOUTH(pos) + 1)

// Neighbour offsets: south, west, north, east, then south-west, north-west,
// north-east, south-east.  "Neighbour order" means the first four.
extern const int delta[8];
extern const int deltai[8];
extern const int deltaj[8];

// ---------------------------------------------------------------------------
// The position

extern Intersection board[BOARDSIZE];
// ON_BOARD1 as a function: pos is a point of the board.
inline bool on_board(int pos) { return ON_BOARD1(pos); }
// One past the last point of the board in use: whole-board scans may stop
// there (on 9x9 more than half of a point array lies beyond it, all of it
// off the board).
inline int board_scan_end() { return POINT_AT(board_size - 1, board_size - 1) + 1; }
extern int board_ko_pos;        // forbidden simple-ko recapture, NO_MOVE if none
extern int white_captured;      // white stones captured so far
extern int black_captured;      // black stones captured so far
extern int position_number;     // raised by every new_position
extern char shadow[POS_ARRAY_SIZE];   // points where a hypothetical move was tried

// Move stack of hypothetical moves.
extern int stackp;
extern int stack[MAXSTACK];
extern int move_color[MAXSTACK];
extern HashKey board_hash_stack[MAXSTACK];
extern int trymove_counter;

// Komaster arbitration of kos inside reading.
extern int komaster;
extern int kom_pos;

// The game: initial position plus move history.
#define MAX_MOVE_HISTORY 500
#define HISTORY_FOLD 51
extern Intersection initial_board[BOARDSIZE];
extern int initial_board_ko_pos;
extern int initial_white_captured;
extern int initial_black_captured;
extern int move_history_color[MAX_MOVE_HISTORY];
extern int move_history_pos[MAX_MOVE_HISTORY];
extern int move_history_pointer;
extern int movenum;

// A complete game position.
struct BoardSnapshot {
  int board_size;
  Intersection board[BOARDSIZE];
  int board_ko_pos;
  int black_captured;
  int white_captured;
  Intersection initial_board[BOARDSIZE];
  int initial_board_ko_pos;
  int initial_white_captured;
  int initial_black_captured;
  int move_history_color[MAX_MOVE_HISTORY];
  int move_history_pos[MAX_MOVE_HISTORY];
  int move_history_pointer;
  float komi;
  int move_number;
};

// ---------------------------------------------------------------------------
// Building and editing the real position

void new_position(void);
void clear_board(void);
void add_stone(int pos, int color);
void remove_stone(int pos);
int test_gray_border(void);

// ---------------------------------------------------------------------------
// String queries (str is any stone of the string)

int countlib(int str);
int findlib(int str, int maxlib, int *libs);
int countstones(int str);
int findstones(int str, int maxstones, int *stones);
int find_origin(int str);
int count_adjacent_stones(int str1, int str2, int maxstones);
int chainlinks(int str, int adj[]);
int chainlinks2(int str, int adj[], int lib);
int chainlinks3(int str, int adj[], int lib);
int extended_chainlinks(int str, int adj[], int either_color);
int same_string(int str1, int str2);
int adjacent_strings(int str1, int str2);
int liberty_of_string(int pos, int str);
int second_order_liberty_of_string(int pos, int str);
int neighbor_of_string(int pos, int str);
int has_neighbor(int pos, int color);
void mark_string(int str, char mx[POS_ARRAY_SIZE], char mark);
void signed_mark_string(int str, signed char mx[POS_ARRAY_SIZE], signed char mark);

// Room an adjacency list (chainlinks, extended_chainlinks) may need;
// extended_chainlinks stops there.
#define MAXCHAIN 241

// Point queries.
// Inline: the reading's move generators ask it for most candidates.  A
// point on the edge has a diagonal neighbour off the board to the south
// west or the north east.  is_edge_liberty leaves out the board check,
// for points on the board by their making (a string's liberties).
inline int is_edge_liberty(int pos)
{
  return board[SW(pos)] == GRAY || board[NE(pos)] == GRAY;
}
inline int is_edge_vertex(int pos)
{
  ASSERT_ON_BOARD1(pos);
  return is_edge_liberty(pos);
}
int is_corner_vertex(int pos);
int edge_distance(int pos);
int square_dist(int pos1, int pos2);
int is_pass(int pos);
int stones_on_board(int color_flags);

// ---------------------------------------------------------------------------
// Hypothetical moves

int trymove(int pos, int color, const char *message, int str);
int tryko(int pos, int color, const char *message);
void popgo(void);
int komaster_trymove(int pos, int color, const char *message, int str,
                     int *is_conditional_ko, int consider_conditional_ko);
void get_move_from_stack(int k, int *move, int *color);
int move_in_stack(int pos, int cutoff);
void dump_stack(void);
void do_dump_stack(void);
void reset_trymove_counter(void);
int get_trymove_counter(void);

// ---------------------------------------------------------------------------
// Real moves, history and legality

void play_move(int pos, int color);
void play_move_no_history(int pos, int color, int update_internals);
int undo_move(int n);
int is_legal(int pos, int color);
int is_suicide(int pos, int color);
int get_last_move(void);
int get_last_player(void);
int get_last_opponent_move(int color);
void store_board(struct BoardSnapshot *snapshot);
void restore_board(struct BoardSnapshot *snapshot);

// ---------------------------------------------------------------------------
// Ko

int is_ko(int pos, int color, int *ko_pos);
int is_ko_point(int pos);
int is_illegal_ko_capture(int pos, int color);
int get_komaster(void);
int get_kom_pos(void);
// Sets the komaster state back to one saved earlier in the same reading,
// for a caller that takes moves back and plays them again.  The change
// belongs to the current move: its popgo takes it back.
void restore_komaster(int saved_komaster, int saved_kom_pos);

// ---------------------------------------------------------------------------
// Liberties of unplayed moves and derived string queries

int fastlib(int pos, int color, int ignore_captures);
int approxlib(int pos, int color, int maxlib, int *libs);
int accuratelib(int pos, int color, int maxlib, int *libs);
int is_self_atari(int pos, int color);
int self_atari_next_to_stone(int pos, int color, int stone);
// trymove(move, color), then board[pos] == EMPTY && is_self_atari(pos, the
// other colour), then popgo: 0 when the move is refused.
int trial_self_atari(int move, int color, int pos);
// The effects a legal trial move at pos leaves after trymove and popgo
// (its shadow mark and the move counters), for a caller that knows the
// move is legal and what it needed of the position after it.  Returns 0,
// doing nothing, where the move has to be played after all: while trial
// moves are traced or numbered, or with the move stack full.
int count_unplayed_trial(int pos);
int does_capture_something(int pos, int color);
int count_common_libs(int str1, int str2);
int find_common_libs(int str1, int str2, int maxlib, int *libs);
int have_common_lib(int str1, int str2, int *lib);
// What lies around an empty point where color would play, for ordering
// candidate moves: edge points, stones of str's string, own and opponent
// stones, the stones of opponent strings in atari (captured) and of
// distinct opponent strings with two liberties (threatened), the stones of
// own strings in atari and of own strings next to a captured one (saved),
// and empty points; with the liberties approxlib(move, color, maxlib,
// NULL) gives, asked in the same pass.
struct NeighbourCounts {
  int edges;
  int same_string;
  int own;
  int opponent;
  int captured;
  int threatened;
  int saved;
  int open;
  int libs;
};
struct NeighbourCounts neighbour_counts(int move, int color, int str, int maxlib);
void clear_approxlib_cache(void);
void clear_accuratelib_cache(void);

#endif
