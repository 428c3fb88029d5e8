// Hypothetical moves: incremental update of strings, liberties, neighbour
// lists, captures, the simple-ko point and the hash, with every change
// recorded so that popgo can take the move back exactly.
#include "engine/board/board_internal.h"

#include <cstdio>

int stackp;
int stack[MAXSTACK];
int move_color[MAXSTACK];
HashKey board_hash_stack[MAXSTACK];
HashKey board_check_stack[MAXSTACK];
int trymove_counter;
struct ChangeRecord *change_base[MAXSTACK];
struct VertexRecord *vertex_base[MAXSTACK];

// ---------------------------------------------------------------------------
// List maintenance

// Appends lib to the liberties of string s (the count is pushed first).
static inline void append_liberty(int s, int lib)
{
  struct StringRecord *sp = &string[s];
  push_change(&sp->liberties);
  if (sp->liberties < MAX_LIBERTIES)
    sp->libs[sp->liberties] = lib;
  sp->liberties++;
}

// Recounts the liberties of string s from its stones.
static void recount_liberties(int s)
{
  struct StringRecord *sp = &string[s];
  push_change(&sp->liberties);
  int listed = sp->liberties < MAX_LIBERTIES ? sp->liberties : MAX_LIBERTIES;
  for (int k = 0; k < listed; k++)
    push_change(&sp->libs[k]);
  sp->liberties = 0;
  liberty_mark++;
  int stone = sp->origin;
  do {
    each_neighbour(stone, [sp](int n) {
      if (board[n] == EMPTY && UNMARKED_LIBERTY(n)) {
        if (sp->liberties < MAX_LIBERTIES)
          sp->libs[sp->liberties] = n;
        sp->liberties++;
        MARK_LIBERTY(n);
      }
    });
    stone = next_stone[stone];
  } while (stone != sp->origin);
}

// Takes lib out of the liberties of string s.  A list that may be
// incomplete is recounted instead.  A list that no longer holds lib (the
// string was recounted earlier in this move) is left alone.  Inline in
// do_play_move, which calls it for most of its strings around.
static inline ALWAYS_INLINE void remove_liberty(int s, int lib)
{
  struct StringRecord *sp = &string[s];
  const int listed = sp->liberties;
  if (listed > MAX_LIBERTIES) {
    recount_liberties(s);
    return;
  }
  int *libs = sp->libs;
  const int last = listed - 1;
  for (int k = 0; k <= last; k++) {
    if (libs[k] == lib) {
      // The last slot is recorded in any case: a liberty appended later
      // in the move is written there unrecorded.  The records are written
      // from the values at hand.
      const int moved = libs[last];
      struct ChangeRecord *record = change_room(k == last ? 2 : 3);
      *record++ = {&libs[last], moved};
      if (k != last) {
        *record++ = {&libs[k], lib};
        libs[k] = moved;
      }
      *record++ = {&sp->liberties, listed};
      change_stack_pointer = record;
      sp->liberties = last;
      return;
    }
  }
}

// Where string n stands in the neighbour list of string t, or -1.
static inline int neighbor_slot(const struct StringRecord *tp, int n)
{
  for (int k = 0; k < tp->neighbors; k++)
    if (tp->neighbor_strings[k] == n)
      return k;
  return -1;
}

// Drops string number n from the neighbour list of string t.  Inline in
// its two callers, the capture and the merge.
static inline ALWAYS_INLINE void remove_neighbor(int t, int n)
{
  struct StringRecord *tp = &string[t];
  int k = neighbor_slot(tp, n);
  ASSERT1(k >= 0, tp->origin);
  int last = tp->neighbors - 1;
  if (k == last)
    push_changes(&tp->neighbor_strings[last], &tp->neighbors);
  else {
    push_changes(&tp->neighbor_strings[last], &tp->neighbor_strings[k],
                 &tp->neighbors);
    tp->neighbor_strings[k] = tp->neighbor_strings[last];
  }
  tp->neighbors--;
}

// remove_neighbor(t, n) followed by appending s to the list of t, as
// one step: the count comes back to what it was, so only the two slots
// are recorded.
static void replace_neighbor(int t, int n, int s)
{
  struct StringRecord *tp = &string[t];
  int k = neighbor_slot(tp, n);
  ASSERT1(k >= 0, tp->origin);
  int last = tp->neighbors - 1;
  if (k == last)
    push_change(&tp->neighbor_strings[last]);
  else {
    push_changes(&tp->neighbor_strings[last], &tp->neighbor_strings[k]);
    tp->neighbor_strings[k] = tp->neighbor_strings[last];
  }
  tp->neighbor_strings[last] = s;
}

// Makes strings s and t neighbours of each other.  The count of a string
// opened by this move is not recorded.
static inline void add_neighbor_pair(int s, int t, int s_is_new)
{
  if (!s_is_new)
    push_change(&string[s].neighbors);
  string[s].neighbor_strings[string[s].neighbors++] = t;
  push_change(&string[t].neighbors);
  string[t].neighbor_strings[string[t].neighbors++] = s;
}

// Opens a new one-stone string at pos.  Inline in do_play_move: as a
// call, do_play_move kept its neighbour points on the stack around it.
static inline ALWAYS_INLINE int open_string(int pos, int color)
{
  push_change(&next_string);
  int s = next_string;
  ASSERT1(s < MAX_STRINGS, pos);
  next_string++;
  struct StringRecord *sp = &string[s];
  sp->color = color;
  sp->size = 1;
  sp->origin = pos;
  sp->liberties = 0;
  sp->neighbors = 0;
  sp->mark = 0;
  string_number[pos] = s;
  next_stone[pos] = pos;
  return s;
}

// ---------------------------------------------------------------------------
// Captures

int do_remove_string(int s)
{
  struct StringRecord *sp = &string[s];
  int size = sp->size;
  int color = sp->color;
  int origin = sp->origin;

  int stone = origin;
  do {
    push_changes(&string_number[stone], &next_stone[stone]);
    push_vertex(&board[stone]);
    board_hash_invert_stone(stone, color);
    board[stone] = EMPTY;
    stone = next_stone[stone];
  } while (stone != origin);

  if (size == 1) {
    for (int k = 0; k < sp->neighbors; k++) {
      int t = sp->neighbor_strings[k];
      remove_neighbor(t, s);
      append_liberty(t, origin);
    }
  }
  else if (size == 2) {
    int other_stone = next_stone[origin];
    for (int k = 0; k < sp->neighbors; k++) {
      int t = sp->neighbor_strings[k];
      remove_neighbor(t, s);
      push_change(&string[t].liberties);
      int p = origin;
      for (int r = 0; r < 2; r++) {
        for (int d = 0; d < 4; d++) {
          if (IN_STRING(p + delta[d], t)) {
            struct StringRecord *tp = &string[t];
            if (tp->liberties < MAX_LIBERTIES)
              tp->libs[tp->liberties] = p;
            tp->liberties++;
            break;
          }
        }
        p = other_stone;
      }
    }
  }
  else {
    for (int k = 0; k < sp->neighbors; k++) {
      int t = sp->neighbor_strings[k];
      remove_neighbor(t, s);
      recount_liberties(t);
    }
  }

  // The capture counts are recorded only when they change (trymove does
  // not record them).
  if (color == WHITE) {
    push_change(&white_captured);
    white_captured += size;
  }
  else {
    push_change(&black_captured);
    black_captured += size;
  }
  return size;
}

// ---------------------------------------------------------------------------
// Merging

// Merges the string at pos into the string s opened by this move.
static void assimilate_string(int s, int pos)
{
  int s2 = string_number[pos];
  struct StringRecord *sp = &string[s];
  struct StringRecord *s2p = &string[s2];

  sp->size += s2p->size;

  int last = s2p->origin;
  int stone = s2p->origin;
  do {
    push_change(&string_number[stone]);
    string_number[stone] = s;
    last = stone;
    stone = next_stone[stone];
  } while (stone != s2p->origin);

  push_changes(&next_stone[last], &next_stone[sp->origin]);
  next_stone[last] = next_stone[sp->origin];
  next_stone[sp->origin] = s2p->origin;
  if (s2p->origin < sp->origin)
    sp->origin = s2p->origin;

  if (s2p->liberties <= MAX_LIBERTIES) {
    for (int k = 0; k < s2p->liberties; k++) {
      int lib = s2p->libs[k];
      if (board[lib] == EMPTY && UNMARKED_LIBERTY(lib)) {
        if (sp->liberties < MAX_LIBERTIES)
          sp->libs[sp->liberties] = lib;
        sp->liberties++;
        MARK_LIBERTY(lib);
      }
    }
  }
  else {
    push_change_value(&sp->liberties, 0);
    sp->liberties = 0;
    liberty_mark++;
    int st = sp->origin;
    do {
      for (int k = 0; k < 4; k++) {
        int n = st + delta[k];
        if (board[n] == EMPTY && UNMARKED_LIBERTY(n)) {
          if (sp->liberties < MAX_LIBERTIES)
            sp->libs[sp->liberties] = n;
          sp->liberties++;
          MARK_LIBERTY(n);
        }
      }
      st = next_stone[st];
    } while (st != sp->origin);
  }

  for (int k = 0; k < s2p->neighbors; k++) {
    int t = s2p->neighbor_strings[k];
    if (UNMARKED_STRING(t)) {
      replace_neighbor(t, s2, s);
      sp->neighbor_strings[sp->neighbors++] = t;
      MARK_STRING(t);
    }
    else
      remove_neighbor(t, s2);
  }
}

// ---------------------------------------------------------------------------
// The position update of one stone

void do_play_move(int pos, int color)
{
  int other = OTHER_COLOR(color);
  int allies[4];
  int num_allies = 0;
  int captured_stones = 0;

  push_vertex(&board[pos]);
  board[pos] = (Intersection) color;
  board_hash_invert_stone(pos, color);
  string_mark++;
  string_number[pos] = -1;

  each_neighbour(pos, [&](int n) ALWAYS_INLINE {
    int c = board[n];
    if (c == color) {
      int s = string_number[n];
      if (UNMARKED_STRING(s)) {
        allies[num_allies++] = s;
        MARK_STRING(s);
      }
    }
    else if (c == other) {
      int s = string_number[n];
      if (UNMARKED_STRING(s)) {
        MARK_STRING(s);
        if (string[s].liberties == 1)
          captured_stones += do_remove_string(s);
        else
          remove_liberty(s, pos);
      }
    }
  });

  if (num_allies == 0) {
    int s = open_string(pos, color);
    struct StringRecord *sp = &string[s];
    string_mark++;
    each_neighbour(pos, [&](int n) ALWAYS_INLINE {
      int c = board[n];
      if (c == EMPTY) {
        if (sp->liberties < MAX_LIBERTIES)
          sp->libs[sp->liberties] = n;
        sp->liberties++;
      }
      else if (c == other) {
        int t = string_number[n];
        if (UNMARKED_STRING(t)) {
          add_neighbor_pair(s, t, 1);
          MARK_STRING(t);
        }
      }
    });
    if (captured_stones == 1 && sp->liberties == 1) {
      push_change(&board_ko_pos);
      board_ko_pos = sp->libs[0];
      board_hash_invert_ko(board_ko_pos);
    }
  }
  else if (num_allies == 1) {
    int s = allies[0];
    struct StringRecord *sp = &string[s];
    push_change(&next_stone[sp->origin]);
    next_stone[pos] = next_stone[sp->origin];
    next_stone[sp->origin] = pos;
    if (pos < sp->origin) {
      push_change(&sp->origin);
      sp->origin = pos;
    }
    string_number[pos] = s;
    push_change(&sp->size);
    sp->size++;

    int recounted = 0;
    if (sp->liberties > MAX_LIBERTIES) {
      recount_liberties(s);
      recounted = 1;
    }
    else
      remove_liberty(s, pos);

    string_mark++;
    for (int k = 0; k < sp->neighbors; k++)
      MARK_STRING(sp->neighbor_strings[k]);

    each_neighbour(pos, [&](int n) ALWAYS_INLINE {
      int c = board[n];
      if (c == other) {
        int t = string_number[n];
        if (UNMARKED_STRING(t)) {
          add_neighbor_pair(s, t, 0);
          MARK_STRING(t);
        }
      }
      else if (c == EMPTY && !recounted) {
        bool touches = any_neighbour(n, [&](int nn) {
          return nn != pos && IN_STRING(nn, s);
        });
        if (!touches)
          append_liberty(s, n);
      }
    });
  }
  else {
    int s = open_string(pos, color);
    struct StringRecord *sp = &string[s];
    liberty_mark++;
    string_mark++;
    MARK_STRING(s);
    each_neighbour(pos, [&](int n) ALWAYS_INLINE {
      int c = board[n];
      if (c == EMPTY) {
        if (UNMARKED_LIBERTY(n)) {
          if (sp->liberties < MAX_LIBERTIES)
            sp->libs[sp->liberties] = n;
          sp->liberties++;
          MARK_LIBERTY(n);
        }
      }
      else if (c == other) {
        int t = string_number[n];
        if (UNMARKED_STRING(t)) {
          add_neighbor_pair(s, t, 1);
          MARK_STRING(t);
        }
      }
      else if (c == color) {
        if (UNMARKED_STRING(string_number[n]))
          assimilate_string(s, n);
      }
    });
  }
}

// ---------------------------------------------------------------------------
// Trying and taking back moves

int suicide_test(int pos, int color)
{
  int other = OTHER_COLOR(color);
  bool breathes = any_neighbour(pos, [&](int n) {
    int c = board[n];
    if (c == EMPTY)
      return true;
    if (c == color)
      return STRING_OF(n).liberties > 1;
    if (c == other)
      return STRING_OF(n).liberties == 1;
    return false;
  });
  return !breathes;
}

// The end of a trial move while the reading is traced: the trace records
// the position after the move and the variation number before it is
// counted.  Out of line, so that an untraced trial keeps nothing across
// the move's update.
NEVER_INLINE int play_traced(int pos, int color, int ignore_ko,
                             const char *message, int str)
{
  do_play_move(pos, color);
  if (ignore_ko)
    trace_tryko(pos, color, message);
  else
    trace_trymove(pos, color, message, str);
  if (count_variations)
    count_variations++;
  stats.nodes++;
  return 1;
}

int trymove(int pos, int color, const char *message, int str)
{
  return do_trymove(pos, color, 0, message, str,
                    [pos, color]() ALWAYS_INLINE { return suicide_test(pos, color) != 0; });
}

int tryko(int pos, int color, const char *message)
{
  return do_trymove(pos, color, 1, message, NO_MOVE,
                    [pos, color]() ALWAYS_INLINE { return suicide_test(pos, color) != 0; });
}

// Whether a trial move may be answered without playing it: not while
// trial moves are traced or numbered, nor with the move stack full.
static bool trial_may_go_unplayed()
{
  return trial_moves_unrecorded() && stackp < MAX_STACK_LEVEL;
}

// Whether the trial move of color at move leaves pos empty with an
// opponent stone there in atari (is_self_atari for the other colour), as
// trymove, the question and popgo would answer, with the same effects
// (the shadow mark, the move counters).  Where the move captures nothing
// and pos is next to it, the board after the move differs only at move,
// and the liberty counts is_self_atari reads follow from the strings
// around; the cases that would need its full liberty count, and all
// others, play the move.
int trial_self_atari(int move, int color, int pos)
{
  ASSERT_ON_BOARD1(move);
  ASSERT1(color == BLACK || color == WHITE, move);
  int other = OTHER_COLOR(color);
  int decided = -1;
  if (trial_may_go_unplayed()
      && (pos == SOUTH(move) || pos == WEST(move) || pos == NORTH(move)
          || pos == EAST(move))) {
    shadow[move] = 1;
    if (board[move] != EMPTY)
      return 0;
    if (move == board_ko_pos
        && (board[WEST(move)] == other || board[EAST(move)] == other))
      return 0;
    if (suicide_test(move, color))
      return 0;
    bool captures_something = any_neighbour(move, [&](int n) {
      return board[n] == other && STRING_OF(n).liberties == 1;
    });
    if (!captures_something) {
      if (board[pos] != EMPTY)
        decided = 0;
      else
        decided = self_atari_next_to_stone(pos, other, move);
    }
  }
  if (decided >= 0) {
    count_unplayed_trial(move);
    return decided;
  }
  if (!trymove(move, color, nullptr, NO_MOVE))
    return 0;
  int result = board[pos] == EMPTY && is_self_atari(pos, other);
  popgo();
  return result;
}

int count_unplayed_trial(int pos)
{
  ASSERT_ON_BOARD1(pos);
  ASSERT1(board[pos] == EMPTY, pos);
  if (!trial_may_go_unplayed())
    return 0;
  shadow[pos] = 1;
  trymove_counter++;
  stats.nodes++;
  return 1;
}

void popgo(void)
{
  stackp--;
  ASSERT1(stackp >= 0, 0);
  ASSERT_TEXT(change_stack_pointer - change_stack <= STACK_RECORDS,
              "change_stack_pointer - change_stack <= 80 * 19 * 19", 0);

  // Newest first, so that the first value recorded for an address is the
  // one that stays.
  // Four records a round (a move leaves about a dozen), the newer first.
  struct ChangeRecord *const change_end = change_base[stackp];
  struct ChangeRecord *c = change_stack_pointer;
  switch ((c - change_end) & 3) {
  case 3:
    c--;
    *c->address = c->value;
    [[fallthrough]];
  case 2:
    c--;
    *c->address = c->value;
    [[fallthrough]];
  case 1:
    c--;
    *c->address = c->value;
    break;
  default:
    break;
  }
  while (c != change_end) {
    c -= 4;
    *c[3].address = c[3].value;
    *c[2].address = c[2].value;
    *c[1].address = c[1].value;
    *c[0].address = c[0].value;
  }
  change_stack_pointer = change_end;
  struct VertexRecord *const vertex_end = vertex_base[stackp];
  struct VertexRecord *v = vertex_stack_pointer;
  while (v != vertex_end) {
    v--;
    *v->address = v->value;
  }
  vertex_stack_pointer = vertex_end;
  board_hash = board_hash_stack[stackp];
  board_check = board_check_stack[stackp];

  if (sgf_dumptree)
    trace_popgo();
}

void get_move_from_stack(int k, int *move, int *color)
{
  ASSERT1(k < stackp, 0);
  *move = stack[k];
  *color = move_color[k];
}

int move_in_stack(int pos, int cutoff)
{
  for (int k = cutoff; k < stackp; k++)
    if (stack[k] == pos)
      return 1;
  return 0;
}

void do_dump_stack(void)
{
  for (int n = 0; n < stackp; n++)
    gprintf("%o%s:%1m ", move_color[n] == BLACK ? "B" : "W", stack[n]);
}

void dump_stack(void)
{
  do_dump_stack();
  if (count_variations)
    gprintf("%o (variation %d)", count_variations - 1);
  gprintf("%o\n");
  fflush(stderr);
}

void reset_trymove_counter(void)
{
  trymove_counter = 0;
}

int get_trymove_counter(void)
{
  return trymove_counter;
}
