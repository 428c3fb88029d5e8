// Liberty counts of unplayed moves with their per-point caches, and the
// derived string queries used by reading and the pattern constraints.
#include "engine/board/board_internal.h"

// Marks a count valid for every maxlib.
#define EXACT_THRESHOLD 241

struct LibertyCacheEntry {
  int threshold;
  int liberties;
  HashKey hash_key;
};

static struct LibertyCacheEntry approxlib_cache[POS_ARRAY_SIZE][2];
static struct LibertyCacheEntry accuratelib_cache[POS_ARRAY_SIZE][2];

void clear_approxlib_cache(void)
{
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    approxlib_cache[pos][0].threshold = 0;
    approxlib_cache[pos][1].threshold = 0;
  }
}

void clear_accuratelib_cache(void)
{
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    accuratelib_cache[pos][0].threshold = 0;
    accuratelib_cache[pos][1].threshold = 0;
  }
}

static inline void store_entry(struct LibertyCacheEntry *e, int threshold,
                               int liberties)
{
  e->threshold = threshold;
  e->liberties = liberties;
  e->hash_key = board_hash;
}

// Collects liberties for one query: writes, counts and marks each new point
// and tells when maxlib has been reached.
struct LibertyCollector {
  int count;
  int maxlib;
  int *libs;

  // Takes pos unless it is already marked; true once maxlib is reached.
  bool take(int pos)
  {
    if (UNMARKED_LIBERTY(pos)) {
      if (libs)
        libs[count] = pos;
      count++;
      MARK_LIBERTY(pos);
    }
    return count >= maxlib;
  }

  // Takes the empty neighbours of every stone of string s.
  bool take_string_walk(int s)
  {
    int stone = string[s].origin;
    do {
      if (any_neighbour(stone, [this](int n) {
            return board[n] == EMPTY && take(n);
          }))
        return true;
      stone = next_stone[stone];
    } while (stone != string[s].origin);
    return false;
  }

  // Takes the listed liberties of string s in list order.
  bool take_listed(int s)
  {
    int listed = string[s].liberties;
    if (listed > MAX_LIBERTIES)
      listed = MAX_LIBERTIES;
    for (int k = 0; k < listed; k++)
      if (take(string[s].libs[k]))
        return true;
    return false;
  }
};

// An empty point that touches a stone of string s.
static inline int touches_string(int pos, int s)
{
  return IN_STRING(SOUTH(pos), s) || IN_STRING(WEST(pos), s)
         || IN_STRING(NORTH(pos), s) || IN_STRING(EAST(pos), s);
}

// Orders the strings numbered s1 and s2 for the common-liberty queries:
// *a gets the one with fewer liberties (s1 on a tie).
static inline void order_by_liberties(int s1, int s2, int *a, int *b)
{
  if (string[s2].liberties < string[s1].liberties) {
    *a = s2;
    *b = s1;
  }
  else {
    *a = s1;
    *b = s2;
  }
}

// The common liberties of the strings numbered s1 and s2, read from the
// list of the one with fewer liberties (s1 on a tie).  With List, the
// first maxlib of them go to libs.
template <bool List>
static inline ALWAYS_INLINE int common_libs_of_strings(int s1, int s2, int maxlib,
                                                       int *libs)
{
  int a, b;
  order_by_liberties(s1, s2, &a, &b);
  int count = 0;
  auto found = [&](int lib) ALWAYS_INLINE {
    if (List && count < maxlib)
      libs[count] = lib;
    count++;
  };

  if (string[a].liberties > MAX_LIBERTIES) {
    int all[POS_ARRAY_SIZE];
    int n = findlib(string[a].origin, POS_ARRAY_SIZE, all);
    for (int k = 0; k < n; k++)
      if (touches_string(all[k], b))
        found(all[k]);
  }
  else if (string[b].liberties <= MAX_LIBERTIES) {
    liberty_mark++;
    for (int k = 0; k < string[a].liberties; k++)
      MARK_LIBERTY(string[a].libs[k]);
    for (int k = 0; k < string[b].liberties; k++) {
      int lib = string[b].libs[k];
      if (!UNMARKED_LIBERTY(lib))
        found(lib);
    }
  }
  else {
    for (int k = 0; k < string[a].liberties; k++) {
      int lib = string[a].libs[k];
      if (touches_string(lib, b))
        found(lib);
    }
  }
  return count;
}

// The number of common liberties of the strings numbered s1 and s2: the
// two-ally case of the short liberty counts asks it straight from the
// string numbers.
static NEVER_INLINE int common_libs_of(int s1, int s2)
{
  return common_libs_of_strings<false>(s1, s2, 0, nullptr);
}

// Whether the empty point n, one step from an empty point, touches a
// stone of string s, of colour color, through one of its three other
// neighbours: the next point in the step's direction and the two at its
// sides.  The colour is the caller's, so the string's record is not read.
static inline bool touches_beyond(int n, int step, int side, int s, int color)
{
  auto in_s = [s, color](int p) ALWAYS_INLINE {
    return board[p] == color && string_number[p] == s;
  };
  return in_s(n + step) || in_s(n + side) || in_s(n - side);
}

// Notes string s as one of the own strings beside a point: the first two
// distinct ones go to a1 and a2 (-1 until found), a third sets too_many.
static inline ALWAYS_INLINE void note_ally(int s, int &a1, int &a2, bool &too_many)
{
  if (a1 < 0)
    a1 = s;
  else if (s != a1) {
    if (a2 < 0)
      a2 = s;
    else if (s != a2)
      too_many = true;
  }
}

// The strings of color beside pos, in *ally1 and *ally2 (-1 where there
// is none): false when there are three or more.
static inline ALWAYS_INLINE bool neighbour_allies(int pos, int color, int *ally1, int *ally2)
{
  int a1 = -1;
  int a2 = -1;
  bool too_many = false;
  auto note_ally_at = [&](int n) ALWAYS_INLINE {
    if (board[n] == color)
      note_ally(string_number[n], a1, a2, too_many);
  };
  note_ally_at(SOUTH(pos));
  note_ally_at(WEST(pos));
  note_ally_at(NORTH(pos));
  note_ally_at(EAST(pos));
  *ally1 = a1;
  *ally2 = a2;
  return !too_many;
}

// The liberties of a stone at pos counting no captures, its strings of
// its colour around being ally1 and ally2 (-1 where there is none): an
// empty neighbour counts unless it is already a liberty of an ally (pos
// itself, empty, is not one of its stones).
static inline ALWAYS_INLINE int libs_with_allies(int pos, int color, int ally1, int ally2)
{
  int liberties = 0;
  auto count_open = [&](int n, int step, int side) ALWAYS_INLINE {
    if (board[n] == EMPTY
        && (ally1 < 0 || !touches_beyond(n, step, side, ally1, color))
        && (ally2 < 0 || !touches_beyond(n, step, side, ally2, color)))
      liberties++;
  };
  count_open(SOUTH(pos), BOARD_STRIDE, 1);
  count_open(WEST(pos), -1, BOARD_STRIDE);
  count_open(NORTH(pos), -BOARD_STRIDE, 1);
  count_open(EAST(pos), 1, BOARD_STRIDE);
  if (ally1 < 0)
    return liberties;
  if (ally2 < 0)
    return liberties + string[ally1].liberties - 1;
  return liberties + string[ally1].liberties + string[ally2].liberties
         - common_libs_of(ally1, ally2) - 1;
}

// fastlib(pos, color, 1), inline for approxlib: the liberties of a stone
// of color at pos counting no captures, or -1 when it would join three
// strings or more.
static inline ALWAYS_INLINE int fastlib_ignoring_captures(int pos, int color)
{
  int ally1;
  int ally2;
  if (!neighbour_allies(pos, color, &ally1, &ally2))
    return -1;
  return libs_with_allies(pos, color, ally1, ally2);
}

// fastlib(pos, color, 0), inline for accuratelib: the liberties of a
// stone of color at pos with the stones it captures, or -1 when the short
// count cannot tell.
static inline ALWAYS_INLINE int fastlib_counting_captures(int pos, int color)
{
  int other = OTHER_COLOR(color);
  int ally1;
  int ally2;
  if (!neighbour_allies(pos, color, &ally1, &ally2))
    return -1;

  // An empty neighbour counts unless it is already a liberty of an ally;
  // a captured stone counts for its point, a captured pair with no ally
  // for both of its points; any other capture needs the full count.
  int liberties = 0;
  bool unknown = false;
  auto count_point = [&](int n, int step, int side) ALWAYS_INLINE {
    int c = board[n];
    if (c == EMPTY) {
      if ((ally1 < 0 || !touches_beyond(n, step, side, ally1, color))
          && (ally2 < 0 || !touches_beyond(n, step, side, ally2, color)))
        liberties++;
    }
    else if (c == other) {
      struct StringRecord *sp = &STRING_OF(n);
      if (sp->liberties == 1) {
        if (sp->size == 1)
          liberties++;
        else if (sp->size == 2 && ally1 < 0)
          liberties += 2;
        else
          unknown = true;
      }
    }
  };
  count_point(SOUTH(pos), BOARD_STRIDE, 1);
  count_point(WEST(pos), -1, BOARD_STRIDE);
  count_point(NORTH(pos), -BOARD_STRIDE, 1);
  count_point(EAST(pos), 1, BOARD_STRIDE);
  if (unknown)
    return -1;
  if (ally1 >= 0)
    liberties += string[ally1].liberties - 1;
  if (ally2 >= 0)
    liberties += string[ally2].liberties - common_libs_of(ally1, ally2);
  return liberties;
}

int fastlib(int pos, int color, int ignore_captures)
{
  ASSERT1(board[pos] == EMPTY, pos);
  ASSERT1(IS_STONE(color), pos);
  if (ignore_captures)
    return fastlib_ignoring_captures(pos, color);
  return fastlib_counting_captures(pos, color);
}

// approxlib past its cache and the short count: reads the liberty lists
// (or walks the stones) of the neighbour strings.
static NEVER_INLINE int
approxlib_counted(int pos, int color, int maxlib, int *libs)
{
  struct LibertyCacheEntry *entry = &approxlib_cache[pos][color - 1];
  entry->threshold = maxlib;

  // The short count reads the liberty lists of the neighbour strings.  A
  // list of 20 entries is enough for up to 19 liberties; a count of 20
  // next to a string with more liberties than its list holds walks the
  // stones instead.
  int use_lists = maxlib <= MAX_LIBERTIES;
  if (maxlib == MAX_LIBERTIES) {
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (board[n] == color && STRING_OF(n).liberties > MAX_LIBERTIES)
        use_lists = 0;
    }
  }

  struct LibertyCollector c = {0, maxlib, libs};
  liberty_mark++;
  MARK_LIBERTY(pos);
  if (use_lists) {
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (board[n] == EMPTY) {
        if (c.take(n))
          break;
      }
      else if (board[n] == color) {
        if (c.take_listed(string_number[n]))
          break;
      }
    }
  }
  else {
    string_mark++;
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (board[n] == EMPTY) {
        if (c.take(n))
          break;
      }
      else if (board[n] == color) {
        int s = string_number[n];
        if (UNMARKED_STRING(s)) {
          if (c.take_string_walk(s))
            break;
          MARK_STRING(s);
        }
      }
    }
  }

  if (c.count < maxlib && !libs)
    entry->threshold = EXACT_THRESHOLD;
  entry->liberties = c.count;
  entry->hash_key = board_hash;
  return c.count;
}

// accuratelib past its cache and the short count: the liberty lists of the
// neighbour strings and the stones of the strings it captures.
static NEVER_INLINE int
accuratelib_counted(int pos, int color, int maxlib, int *libs)
{
  struct LibertyCacheEntry *entry = &accuratelib_cache[pos][color - 1];
  int other = OTHER_COLOR(color);

  struct LibertyCollector c = {0, maxlib, libs};
  int captures[4];
  int num_captures = 0;
  bool done = false;

  liberty_mark++;
  string_mark++;
  MARK_LIBERTY(pos);

  for (int k = 0; k < 4 && !done; k++) {
    int n = pos + delta[k];
    int col = board[n];
    if (col == EMPTY)
      done = c.take(n);
    else if (col == color) {
      int s = string_number[n];
      if (UNMARKED_STRING(s)) {
        if (string[s].liberties <= MAX_LIBERTIES || maxlib <= MAX_LIBERTIES - 1)
          done = c.take_listed(s);
        else
          done = c.take_string_walk(s);
        MARK_STRING(s);
      }
    }
    else if (col == other && STRING_OF(n).liberties == 1)
      captures[num_captures++] = n;
  }

  for (int r = 0; r < num_captures && !done; r++) {
    int cap = captures[r];
    int adjacent_marked = 0;
    for (int k = 0; k < 4; k++) {
      int n = cap + delta[k];
      if (board[n] == color && !UNMARKED_STRING(string_number[n])) {
        adjacent_marked = 1;
        break;
      }
    }
    if (!adjacent_marked) {
      done = c.take(cap);
      if (done)
        break;
    }

    int cs = string_number[cap];
    int seen = 0;
    for (int q = 0; q < r; q++)
      if (string_number[captures[q]] == cs)
        seen = 1;
    if (seen)
      continue;

    int stone = string[cs].origin;
    do {
      for (int k = 0; k < 4; k++) {
        int n = stone + delta[k];
        if (board[n] == color && !UNMARKED_STRING(string_number[n])) {
          done = c.take(stone);
          break;
        }
      }
      if (done)
        break;
      stone = next_stone[stone];
    } while (stone != string[cs].origin);
  }

  store_entry(entry, c.count < maxlib ? EXACT_THRESHOLD : maxlib, c.count);
  return c.count;
}

// A cache entry's answer for maxlib when it is still good, else the short
// count when it can tell (stored as exact), else -1.
template <typename Short>
static inline ALWAYS_INLINE int cached_or_short(struct LibertyCacheEntry *entry,
                                                int maxlib, Short short_count)
{
  if (entry->hash_key == board_hash && maxlib <= entry->threshold)
    return entry->liberties;
  int fast = short_count();
  if (fast != -1)
    store_entry(entry, EXACT_THRESHOLD, fast);
  return fast;
}

// Both liberty counts of a move at pos: without a list, the cached answer
// when it is still good, else the short count when it can tell (cached
// as exact); past those, and always with a list, the full count.
template <int (*Short)(int, int), int (*Counted)(int, int, int, int *)>
static inline ALWAYS_INLINE int
cached_libs(struct LibertyCacheEntry (*cache)[2], int pos, int color,
            int maxlib, int *libs)
{
  ASSERT1(board[pos] == EMPTY, pos);
  ASSERT1(IS_STONE(color), pos);
  if (!libs) {
    int known = cached_or_short(&cache[pos][color - 1], maxlib,
                                [pos, color]() ALWAYS_INLINE { return Short(pos, color); });
    if (known != -1)
      return known;
  }
  return Counted(pos, color, maxlib, libs);
}

int approxlib(int pos, int color, int maxlib, int *libs)
{
  return cached_libs<fastlib_ignoring_captures, approxlib_counted>(
      approxlib_cache, pos, color, maxlib, libs);
}

int accuratelib(int pos, int color, int maxlib, int *libs)
{
  return cached_libs<fastlib_counting_captures, accuratelib_counted>(
      accuratelib_cache, pos, color, maxlib, libs);
}

// A new stone that captures nothing and has, among its empty neighbours
// and its neighbours of its colour with two liberties, one at most, has
// one liberty at most.
static inline bool surely_in_atari(int captures, int trivial, int far)
{
  return captures == 0 && far + trivial <= 1;
}

// What the neighbours of a new stone say about whether it stands in atari:
// 0 when it surely has two liberties or more (a neighbour of its colour
// with three liberties or more, two among empty neighbours and captures,
// or a capture and a neighbour of its colour with two liberties), 1 when
// it surely has one at most, -1 when only counting its liberties can tell.
static inline int self_atari_from_counts(bool roomy_ally, int captures, int trivial, int far)
{
  if (roomy_ally)
    return 0;
  if (captures + trivial > 1)
    return 0;
  if ((far > 0) + captures > 1)
    return 0;
  if (surely_in_atari(captures, trivial, far))
    return 1;
  return -1;
}

int is_self_atari(int pos, int color)
{
  ASSERT_ON_BOARD1(pos);
  ASSERT1(board[pos] == EMPTY, pos);
  ASSERT1(IS_STONE(color), pos);
  int other = OTHER_COLOR(color);
  int trivial = 0;
  int far = 0;
  // The opponent strings in atari around: none, one (captured), or more,
  // which already makes two liberties with the captures alone.
  int captures = 0;
  int captured = -1;

  // The counts only grow, so the first neighbour after which
  // self_atari_from_counts would say 0 ends the question.
  bool surely_not = any_neighbour(pos, [&](int n) ALWAYS_INLINE {
    int c = board[n];
    if (c == EMPTY) {
      trivial++;
      return captures + trivial > 1;
    }
    if (c == color) {
      int lib = STRING_OF(n).liberties;
      if (lib > 2)
        return true;
      if (lib == 2) {
        far++;
        return captures > 0;
      }
      return false;
    }
    if (c == other) {
      int s = string_number[n];
      if (string[s].liberties == 1 && s != captured) {
        if (captures > 0)
          return true;
        captures = 1;
        captured = s;
        return trivial > 0 || far > 0;
      }
    }
    return false;
  });

  // What is left of self_atari_from_counts once no neighbour settled it.
  if (surely_not)
    return 0;
  if (surely_in_atari(captures, trivial, far))
    return 1;
  return accuratelib(pos, color, 2, NULL) <= 1;
}

// is_self_atari(pos, color) on the board with a stone of the other
// colour added at stone, a neighbour of pos, that captures nothing: 1 or
// 0 where its short tests decide, -1 where it would count liberties.
int self_atari_next_to_stone(int pos, int color, int stone)
{
  int other = OTHER_COLOR(color);
  // The strings next to the new stone and next to pos, by number.
  int near_stone[4], near_pos[4];
  int num_near_stone = 0, num_near_pos = 0;
  each_neighbour(stone, [&](int n) ALWAYS_INLINE {
    if (IS_STONE(board[n]))
      near_stone[num_near_stone++] = string_number[n];
  });
  each_neighbour(pos, [&](int n) ALWAYS_INLINE {
    if (IS_STONE(board[n]))
      near_pos[num_near_pos++] = string_number[n];
  });
  auto next_to_stone = [&](int s) ALWAYS_INLINE {
    for (int k = 0; k < num_near_stone; k++)
      if (near_stone[k] == s)
        return true;
    return false;
  };
  auto next_to_pos = [&](int s) ALWAYS_INLINE {
    for (int k = 0; k < num_near_pos; k++)
      if (near_pos[k] == s)
        return true;
    return false;
  };
  // The new stone's string: it and the other colour's strings next to it.
  // pos is one of its liberties; whether it is the only one.
  auto new_string_in_atari = [&]() {
    return !any_neighbour(stone, [&](int n) ALWAYS_INLINE {
      if (board[n] == EMPTY)
        return n != pos;
      if (board[n] == other) {
        int s = string_number[n];
        return string[s].liberties - 1 - (next_to_pos(s) ? 1 : 0) > 0;
      }
      return false;
    });
  };

  int trivial = 0;
  int far = 0;
  int captures = 0;
  bool joined_counted = false;  // the new stone's string
  int counted[4];
  int num_counted = 0;
  bool roomy_ally = any_neighbour(pos, [&](int n) ALWAYS_INLINE {
    int c = n == stone ? other : board[n];
    if (c == EMPTY)
      trivial++;
    else if (c == color) {
      int s = string_number[n];
      int lib = string[s].liberties - (next_to_stone(s) ? 1 : 0);
      if (lib > 2)
        return true;
      if (lib == 2)
        far++;
    }
    else if (c == other) {
      int s = string_number[n];
      if (n == stone || next_to_stone(s)) {
        if (!joined_counted && new_string_in_atari()) {
          joined_counted = true;
          captures++;
        }
      }
      else if (string[s].liberties == 1) {
        bool seen = false;
        for (int k = 0; k < num_counted; k++)
          seen = seen || counted[k] == s;
        if (!seen) {
          counted[num_counted++] = s;
          captures++;
        }
      }
    }
    return false;
  });

  return self_atari_from_counts(roomy_ally, captures, trivial, far);
}

int does_capture_something(int pos, int color)
{
  ASSERT1(board[pos] == EMPTY, pos);
  int other = OTHER_COLOR(color);
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (board[n] == other && STRING_OF(n).liberties == 1)
      return 1;
  }
  return 0;
}

int count_common_libs(int str1, int str2)
{
  ASSERT_ON_BOARD1(str1);
  ASSERT_ON_BOARD1(str2);
  ASSERT1(IS_STONE(board[str1]), str1);
  ASSERT1(IS_STONE(board[str2]), str2);
  return common_libs_of(string_number[str1], string_number[str2]);
}

int find_common_libs(int str1, int str2, int maxlib, int *libs)
{
  ASSERT_ON_BOARD1(str1);
  ASSERT_ON_BOARD1(str2);
  ASSERT1(IS_STONE(board[str1]), str1);
  ASSERT1(IS_STONE(board[str2]), str2);
  ASSERT1(libs != NULL, str1);
  return common_libs_of_strings<true>(string_number[str1], string_number[str2],
                                      maxlib, libs);
}

int have_common_lib(int str1, int str2, int *lib)
{
  ASSERT_ON_BOARD1(str1);
  ASSERT_ON_BOARD1(str2);
  ASSERT1(IS_STONE(board[str1]), str1);
  ASSERT1(IS_STONE(board[str2]), str2);
  int a, b;
  order_by_liberties(string_number[str1], string_number[str2], &a, &b);
  int all[POS_ARRAY_SIZE];
  const int *list = string[a].libs;
  int n = string[a].liberties;
  if (n > MAX_LIBERTIES) {
    findlib(string[a].origin, POS_ARRAY_SIZE, all);
    list = all;
  }
  for (int k = 0; k < n; k++) {
    if (touches_string(list[k], b)) {
      if (lib)
        *lib = list[k];
      return 1;
    }
  }
  return 0;
}

struct NeighbourCounts neighbour_counts(int move, int color, int str, int maxlib)
{
  ASSERT1(board[move] == EMPTY, move);
  ASSERT1(IS_STONE(color), move);
  /* Counted in locals and stored at the end: the counts could alias the
   * board arrays for all the compiler knows. */
  int edges = 0, same_string = 0, own = 0, opponent = 0;
  int captured = 0, threatened = 0, saved = 0, open = 0;
  /* The own strings around, as approxlib's short count takes them. */
  int ally1 = -1, ally2 = -1;
  bool too_many = false;
  /* The opponent strings with two liberties counted so far. */
  int two_libs[4];
  int num_two_libs = 0;
  const int str_string = IS_STONE(board[str]) ? string_number[str] : -1;
  each_neighbour(move, [&](int n) ALWAYS_INLINE {
    int c = board[n];
    if (c == GRAY)
      edges++;
    else if (c == EMPTY)
      open++;
    else {
      int s = string_number[n];
      if (s == str_string)
        same_string++;
      if (c == color) {
        own++;
        if (string[s].liberties == 1)
          saved += string[s].size;
        note_ally(s, ally1, ally2, too_many);
      }
      else {
        opponent++;
        if (string[s].liberties == 1) {
          captured += string[s].size;
          for (int r = 0; r < string[s].neighbors; r++) {
            int t = string[s].neighbor_strings[r];
            if (string[t].liberties == 1)
              saved += string[t].size;
          }
        }
        else if (string[s].liberties == 2) {
          bool seen = false;
          for (int k = 0; k < num_two_libs; k++)
            seen = seen || two_libs[k] == s;
          if (!seen) {
            two_libs[num_two_libs++] = s;
            threatened += string[s].size;
          }
        }
      }
    }
  });

  /* approxlib(move, color, maxlib, NULL), with the allies found above. */
  int libs = cached_or_short(&approxlib_cache[move][color - 1], maxlib,
                             [&]() ALWAYS_INLINE {
                               return too_many ? -1 : libs_with_allies(move, color, ally1, ally2);
                             });
  if (libs == -1)
    libs = approxlib_counted(move, color, maxlib, NULL);
  return {edges, same_string, own, opponent, captured, threatened, saved, open, libs};
}
