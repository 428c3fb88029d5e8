// Ko queries and the komaster arbitration of kos inside reading.
#include "engine/board/board_internal.h"

// is_ko without its checks of the arguments, inline for the trial moves
// of the reading.
static inline ALWAYS_INLINE int ko_capture(int pos, int color, int *ko_pos)
{
  int other = OTHER_COLOR(color);
  int captures = 0;
  int kpos = NO_MOVE;
  bool no_ko = any_neighbour(pos, [&](int n) {
    int c = board[n];
    if (c == color || c == EMPTY)
      return true;
    if (c == other && STRING_OF(n).liberties == 1) {
      captures += STRING_OF(n).size;
      kpos = n;
      if (captures > 1)
        return true;
    }
    return false;
  });
  if (no_ko || captures != 1)
    return 0;
  if (ko_pos)
    *ko_pos = kpos;
  return 1;
}

int is_ko(int pos, int color, int *ko_pos)
{
  ASSERT_ON_BOARD1(pos);
  ASSERT1(color == WHITE || color == BLACK, pos);
  return ko_capture(pos, color, ko_pos);
}

int is_ko_point(int pos)
{
  ASSERT_ON_BOARD1(pos);
  if (board[pos] == EMPTY) {
    int c = board[SOUTH(pos)];
    if (c == GRAY)
      c = board[NORTH(pos)];
    return IS_STONE(c) && is_ko(pos, OTHER_COLOR(c), NULL);
  }
  struct StringRecord *sp = &STRING_OF(pos);
  if (sp->size == 1 && sp->liberties == 1)
    return is_ko(sp->libs[0], OTHER_COLOR(board[pos]), NULL);
  return 0;
}

int is_illegal_ko_capture(int pos, int color)
{
  ASSERT_ON_BOARD1(pos);
  ASSERT1(board[pos] == EMPTY, pos);
  return pos == board_ko_pos
         && (board[WEST(pos)] == OTHER_COLOR(color)
             || board[EAST(pos)] == OTHER_COLOR(color));
}

int get_komaster(void)
{
  return komaster;
}

int get_kom_pos(void)
{
  return kom_pos;
}

static void set_komaster(int new_komaster, int new_kom_pos)
{
  push_changes(&komaster, &kom_pos);
  komaster = new_komaster;
  kom_pos = new_kom_pos;
}

void restore_komaster(int saved_komaster, int saved_kom_pos)
{
  if (komaster != saved_komaster || kom_pos != saved_kom_pos)
    set_komaster(saved_komaster, saved_kom_pos);
}

// The ko at kom_pos is settled for the side that would recapture there.
static int ko_settled(int recapturer)
{
  if (IS_STONE(board[kom_pos]))
    return 1;
  return !is_ko(kom_pos, recapturer, NULL) && is_suicide(kom_pos, recapturer);
}

// What komaster_trymove needs to know of the neighbours of pos before a
// trial move of color there, from one look at them: whether the move
// takes a ko (as ko_capture says, the stone it captures in kpos, else
// NO_MOVE) and whether it would be suicide (as suicide_test says).  Both
// are settled at the first empty neighbour or the first of color with two
// liberties or more, where most scans end.
struct TrialScan {
  bool ko_move;
  bool suicide;
  int kpos;
};

static inline ALWAYS_INLINE struct TrialScan scan_trial(int pos, int color)
{
  int other = OTHER_COLOR(color);
  bool may_be_ko = true;
  bool breathes = false;
  int captures = 0;
  int kpos = NO_MOVE;
  bool settled = any_neighbour(pos, [&](int n) ALWAYS_INLINE {
    int c = board[n];
    if (c == EMPTY)
      return true;
    if (c == color) {
      may_be_ko = false;
      return STRING_OF(n).liberties > 1;
    }
    if (c == other && STRING_OF(n).liberties == 1) {
      breathes = true;
      if (may_be_ko) {
        captures += STRING_OF(n).size;
        kpos = n;
        if (captures > 1)
          may_be_ko = false;
      }
    }
    return false;
  });
  if (settled)
    return {false, false, NO_MOVE};
  if (!may_be_ko || captures != 1)
    return {false, !breathes, NO_MOVE};
  return {true, !breathes, kpos};
}

int komaster_trymove(int pos, int color, const char *message, int str,
                     int *is_conditional_ko, int consider_conditional_ko)
{
  int other = OTHER_COLOR(color);
  int previous_ko = board_ko_pos;

  if ((komaster == WHITE || komaster == GRAY_WHITE) && ko_settled(BLACK))
    set_komaster(EMPTY, NO_MOVE);
  else if ((komaster == BLACK || komaster == GRAY_BLACK) && ko_settled(WHITE))
    set_komaster(EMPTY, NO_MOVE);

  *is_conditional_ko = 0;
  ASSERT_ON_BOARD1(pos);
  ASSERT1(color == WHITE || color == BLACK, pos);
  const struct TrialScan scan = scan_trial(pos, color);
  int ko_move = scan.ko_move;
  int kpos = scan.kpos;
  auto suicide = [&scan]() ALWAYS_INLINE { return scan.suicide; };

  if (ko_move) {
    int diagonal = kpos == SW(kom_pos) || kpos == SE(kom_pos)
                   || kpos == NE(kom_pos) || kpos == NW(kom_pos);
    if (komaster == other && pos == kom_pos)
      return 0;
    if (komaster == GRAY_WHITE || komaster == GRAY_BLACK)
      return 0;
    if (komaster == color && !diagonal)
      return 0;
    if (komaster == WEAK_KO && pos != board_ko_pos && !diagonal)
      return 0;
  }
  else if (komaster == WEAK_KO)
    set_komaster(EMPTY, NO_MOVE);

  // trymove, then tryko: the board is as scanned for both.
  if (!do_trymove(pos, color, 0, message, str, suicide)) {
    if (!consider_conditional_ko)
      return 0;
    if (!do_trymove(pos, color, 1, message, NO_MOVE, suicide))
      return 0;
    *is_conditional_ko = 1;
    if (komaster == EMPTY || komaster == WEAK_KO) {
      set_komaster(color, kpos);
      return 1;
    }
  }

  if (!ko_move)
    return 1;

  if (komaster == other)
    set_komaster(color == WHITE ? GRAY_BLACK : GRAY_WHITE, kom_pos);
  else if (komaster == color)
    set_komaster(komaster, kpos);
  else if (previous_ko != NO_MOVE)
    set_komaster(WEAK_KO, previous_ko);
  return 1;
}
