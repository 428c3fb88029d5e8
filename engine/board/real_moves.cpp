// Real moves: playing and taking back moves of the game through the move
// history, and the legality of a move.
#include "engine/board/board_internal.h"

#include <cstdio>
#include <cstring>

// Tests suicide alone, without the ko, stack-depth and allow_suicide checks of is_legal; the point
// must be on the board and empty.
int is_suicide(int pos, int color)
{
  ASSERT_ON_BOARD1(pos);
  ASSERT1(board[pos] == EMPTY, pos);
  return suicide_test(pos, color);
}

// A pass is always legal; any other move needs an empty point, no retake of the ko point, room on
// the stack and, unless allow_suicide is set, no suicide.
int is_legal(int pos, int color)
{
  if (pos == PASS_MOVE)
    return 1;
  ASSERT_ON_BOARD1(pos);
  if (board[pos] != EMPTY)
    return 0;
  // The ko point is refused when an opponent stone lies west or east of it.
  if (pos == board_ko_pos
      && (board[WEST(pos)] == OTHER_COLOR(color)
          || board[EAST(pos)] == OTHER_COLOR(color)))
    return 0;
  // At the deepest stack level the move is refused with a message, so a trial move can never go
  // past MAX_STACK_LEVEL.
  if (stackp > MAX_STACK_LEVEL - 1) {
    fprintf(stderr,
            "mokan: Truncating search. This is beyond my reading ability!\n");
    return 0;
  }
  if (!allow_suicide && suicide_test(pos, color))
    return 0;
  return 1;
}

// The ko of the previous move lasts for one move only, so it is cleared, and its hash part
// inverted, before anything is played; a pass therefore also lifts the ko.
void play_move_no_history(int pos, int color, int update_internals)
{
  if (board_ko_pos != NO_MOVE) {
    hashdata_invert_ko(&board_hash, board_ko_pos);
    board_ko_pos = NO_MOVE;
  }

  if (pos != PASS_MOVE) {
    ASSERT_ON_BOARD1(pos);
    ASSERT1(board[pos] == EMPTY, pos);
    // A suicide stone is never placed: the mover's adjacent strings are removed and the mover's
    // own captured counter rises by one.
    if (!suicide_test(pos, color))
      do_play_move(pos, color);
    else {
      // The stone is not placed: the own strings next to it are removed.
      for (int k = 0; k < 4; k++) {
        int n = pos + delta[k];
        if (board[n] == color)
          do_remove_string(string_number[n]);
      }
      if (color == WHITE)
        white_captured++;
      else
        black_captured++;
    }
  }

  // A full rebuild also runs when the string table is one entry from full, even if
  // update_internals is 0.
  if (update_internals || next_string >= MAX_STRINGS - 1)
    new_position();
  else
    clear_change_stacks();
}

// Position saved around the replay of the history.
struct SavedPosition {
  Intersection board[BOARDSIZE];
  int ko_pos;
  int white_captured;
  int black_captured;
};

static void save_position(struct SavedPosition *p)
{
  memcpy(p->board, board, sizeof board);
  p->ko_pos = board_ko_pos;
  p->white_captured = white_captured;
  p->black_captured = black_captured;
}

static void load_position(const struct SavedPosition *p)
{
  memcpy(board, p->board, sizeof board);
  board_ko_pos = p->ko_pos;
  white_captured = p->white_captured;
  black_captured = p->black_captured;
}

static void load_initial_position(void)
{
  memcpy(board, initial_board, sizeof board);
  board_ko_pos = initial_board_ko_pos;
  white_captured = initial_white_captured;
  black_captured = initial_black_captured;
}

// Folds the oldest moves of a full history into the initial position.
static void fold_history(void)
{
  // Replays the first HISTORY_FOLD moves from the initial position and makes the result the new
  // initial position, then shifts the rest down: with a pointer of P, entries HISTORY_FOLD to P-1
  // move to 0 to P-HISTORY_FOLD-1.
  struct SavedPosition current;
  save_position(&current);

  load_initial_position();
  new_position();
  for (int k = 0; k < HISTORY_FOLD; k++)
    play_move_no_history(move_history_pos[k], move_history_color[k], 0);
  new_position();

  memcpy(initial_board, board, sizeof board);
  initial_board_ko_pos = board_ko_pos;
  initial_white_captured = white_captured;
  initial_black_captured = black_captured;

  for (int k = HISTORY_FOLD; k < move_history_pointer; k++) {
    move_history_color[k - HISTORY_FOLD] = move_history_color[k];
    move_history_pos[k - HISTORY_FOLD] = move_history_pos[k];
  }
  move_history_pointer -= HISTORY_FOLD;

  // The current position comes back from the copy, and the hash is recomputed, because copying
  // into board with memcpy does not update board_hash or the string data.
  load_position(&current);
  new_position();
  hashdata_recalc(&board_hash, board, board_ko_pos);
}

// Only for game moves: no trial move may be on the stack and no komaster may be set. A full
// history is folded first, so the new entry always has a slot.
void play_move(int pos, int color)
{
  ASSERT1(stackp == 0, pos);
  ASSERT1(color == WHITE || color == BLACK, pos);
  ASSERT1(pos == PASS_MOVE || ON_BOARD1(pos), pos);
  ASSERT1(pos == PASS_MOVE || board[pos] == EMPTY, pos);
  ASSERT1(komaster == EMPTY && kom_pos == NO_MOVE, pos);

  if (move_history_pointer >= MAX_MOVE_HISTORY)
    fold_history();

  move_history_color[move_history_pointer] = color;
  move_history_pos[move_history_pointer] = pos;
  move_history_pointer++;

  play_move_no_history(pos, color, 1);
  movenum++;
}

// Rebuilds the position by replaying all but the last n moves from the initial position. With 5
// moves recorded, undo_move(2) replays moves 0 to 2 and leaves the pointer at 3; n of 0 replays
// everything and still returns 1, and n above the count returns 0 and changes nothing.
int undo_move(int n)
{
  ASSERT1(stackp == 0, 0);
  if (n < 0 || move_history_pointer < n)
    return 0;

  load_initial_position();
  new_position();
  for (int k = 0; k < move_history_pointer - n; k++)
    play_move_no_history(move_history_pos[k], move_history_color[k], 0);
  new_position();
  hashdata_recalc(&board_hash, board, board_ko_pos);
  move_history_pointer -= n;
  movenum -= n;
  return 1;
}

int get_last_move(void)
{
  if (move_history_pointer == 0)
    return PASS_MOVE;
  return move_history_pos[move_history_pointer - 1];
}

int get_last_player(void)
{
  if (move_history_pointer == 0)
    return EMPTY;
  return move_history_color[move_history_pointer - 1];
}

// Scans back from the newest entry; an opponent pass is returned as PASS_MOVE, the same value as
// when the opponent has no move at all.
int get_last_opponent_move(int color)
{
  for (int k = move_history_pointer - 1; k >= 0; k--)
    if (move_history_color[k] == OTHER_COLOR(color))
      return move_history_pos[k];
  return PASS_MOVE;
}

// Only the filled part of the history is copied; snapshot entries past move_history_pointer keep
// whatever they held.
void store_board(struct BoardSnapshot *snapshot)
{
  ASSERT1(stackp == 0, 0);
  snapshot->board_size = board_size;
  memcpy(snapshot->board, board, sizeof board);
  snapshot->board_ko_pos = board_ko_pos;
  snapshot->black_captured = black_captured;
  snapshot->white_captured = white_captured;
  memcpy(snapshot->initial_board, initial_board, sizeof initial_board);
  snapshot->initial_board_ko_pos = initial_board_ko_pos;
  snapshot->initial_white_captured = initial_white_captured;
  snapshot->initial_black_captured = initial_black_captured;
  snapshot->move_history_pointer = move_history_pointer;
  for (int k = 0; k < move_history_pointer; k++) {
    snapshot->move_history_color[k] = move_history_color[k];
    snapshot->move_history_pos[k] = move_history_pos[k];
  }
  snapshot->komi = komi;
  snapshot->move_number = movenum;
}

void restore_board(struct BoardSnapshot *snapshot)
{
  ASSERT1(stackp == 0, 0);
  board_size = snapshot->board_size;
  memcpy(board, snapshot->board, sizeof board);
  board_ko_pos = snapshot->board_ko_pos;
  black_captured = snapshot->black_captured;
  white_captured = snapshot->white_captured;
  memcpy(initial_board, snapshot->initial_board, sizeof initial_board);
  initial_board_ko_pos = snapshot->initial_board_ko_pos;
  initial_white_captured = snapshot->initial_white_captured;
  initial_black_captured = snapshot->initial_black_captured;
  move_history_pointer = snapshot->move_history_pointer;
  for (int k = 0; k < move_history_pointer; k++) {
    move_history_color[k] = snapshot->move_history_color[k];
    move_history_pos[k] = snapshot->move_history_pos[k];
  }
  komi = snapshot->komi;
  movenum = snapshot->move_number;
  // The board is copied in raw, so the hash and the string data are rebuilt afterwards.
  hashdata_recalc(&board_hash, board, board_ko_pos);
  new_position();
}
