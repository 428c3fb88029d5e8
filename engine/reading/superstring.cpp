/* Superstrings: a string together with the strings of its colour that
 * are tied to it so closely that cutting them does not matter for
 * tactical reading. */

#include "engine/reading/reading_internal.h"

#include <cstring>

namespace {

/* opponent_cannot_play's answers within one search: the search's number
 * and the answer, by point.  The board does not change during a search
 * (a search of type 1 reads, but every trial move is taken back), while
 * an empty point is met once from every stone of the superstring around
 * it.  A search started by the reading inside another one takes a number
 * of its own, so it only makes the outer search ask some points again. */
unsigned cannot_play_search[POS_ARRAY_SIZE];
// An answer for a point is valid only while the search number stored next to it matches the
// current search's number.
signed char cannot_play_answer[POS_ARRAY_SIZE];
// Counts searches, giving each one a number. Numbers start at 1 after a reset, so a zero entry in
// cannot_play_search never matches.
unsigned cannot_play_searches = 0;

// Holds the state of one search. The point arrays mx, ml, ma and examined mark the stones added,
// the liberties seen, the adjacent strings seen and the opponent origins tested. expansion is the
// queue of stones added, processed in order by run.
struct superstring_search {
  int color;
  int other;
  int liberty_cap;
  int type;
  unsigned number;
  char mx[POS_ARRAY_SIZE];
  char ml[POS_ARRAY_SIZE];
  char ma[POS_ARRAY_SIZE];
  char examined[POS_ARRAY_SIZE];
  int expansion[POS_ARRAY_SIZE];
  int num_expansion;
  int *num_stones;
  int *stones;
  int *num_libs;
  int *libs;
  int maxlibs;
  int *num_adj;
  int *adjs;

  // Adds a whole string to the superstring. listed decides whether its stones, liberties and
  // neighbours go into the caller's lists, which lets a proper superstring leave out its starting
  // string.
  void add_string(int str, int listed)
  {
    READ_ASSERT(mx[str] == 0, str);
    int st[POS_ARRAY_SIZE];
    int n = findstones(str, POS_ARRAY_SIZE, st);
    int first = num_expansion;
    for (int k = 0; k < n; k++) {
      mx[st[k]] = 1;
      expansion[num_expansion++] = st[k];
      if (stones && listed) {
        READ_ASSERT(num_stones, str);
        stones[(*num_stones)++] = st[k];
      }
    }

    int lib_list[MAXLIBS_READING];
    int nl = findlib(str, MAXLIBS_READING, lib_list);
    if (nl > MAXLIBS_READING)
      nl = MAXLIBS_READING;
    // A string with more liberties than the cap stays marked in mx, but its stones are dropped
    // from the queue, so nothing is reached through it. Its liberties are marked but never listed.
    // Example: cap 3 and five liberties.
    if (liberty_cap > 0 && nl > liberty_cap) {
      num_expansion = first;
      for (int k = 0; k < nl; k++)
        ml[lib_list[k]] = 1;
    }
    else {
      for (int k = 0; k < nl; k++) {
        int p = lib_list[k];
        if (ml[p])
          continue;
        if (libs && listed) {
          READ_ASSERT(num_libs, str);
          // Listing stops at maxlibs.
          if (*num_libs >= maxlibs)
            break;
          libs[(*num_libs)++] = p;
        }
        ml[p] = 1;
      }
    }

    int adj[MAXCHAIN_READING];
    int na = chainlinks(str, adj);
    for (int k = 0; k < na; k++) {
      // Neighbouring strings with more liberties than the cap are neither marked nor listed.
      if (liberty_cap > 0 && countlib(adj[k]) > liberty_cap)
        continue;
      if (ma[adj[k]])
        continue;
      ma[adj[k]] = 1;
      if (adjs && listed) {
        READ_ASSERT(num_adj, str);
        adjs[(*num_adj)++] = adj[k];
      }
    }
  }

  void add_if_new(int q)
  {
    if (ON_BOARD1(q) && board[q] == color && !mx[q])
      add_string(q, 1);
  }

  // Type 2 counts a point as unplayable when the opponent would get fewer than two liberties
  // there. Other types use self-atari, except that type 1 allows a ko capture.
  int opponent_cannot_play(int a)
  {
    if (cannot_play_search[a] == number)
      return cannot_play_answer[a];
    int answer;
    if (type == 2)
      answer = approxlib(a, other, 2, NULL) < 2;
    else
      answer = is_self_atari(a, other) && !(type == 1 && is_ko(a, other, NULL));
    cannot_play_search[a] = number;
    cannot_play_answer[a] = (signed char) answer;
    return answer;
  }

  int libs_full()
  {
    return libs && maxlibs > 0 && *num_libs >= maxlibs;
  }

  // Works outward from the starting string. Strings added during the loop extend the queue, and
  // the loop reaches them too.
  void run(int str, int proper)
  {
    add_string(str, !proper);
    for (int r = 0; r < num_expansion; r++) {
      int s = expansion[r];
      for (int k = 0; k < 4; k++) {
        int d = delta[k];
        int rr = delta[(k + 1) % 4];
        int a = s + d;
        if (!ON_BOARD1(a))
          continue;
        // An empty point that the opponent cannot play joins own strings on its other three sides.
        if (board[a] == EMPTY && opponent_cannot_play(a)) {
          add_if_new(a + rr);
          add_if_new(s + 2 * d);
          add_if_new(a - rr);
        }
        else if (board[a] == color) {
          // A pair of own stones two steps beyond s and a, with the points between them empty,
          // joins its string.
          if (board[a + rr] == EMPTY && board[s + rr] == EMPTY
              && board[a + 2 * rr] == color && board[s + 2 * rr] == color
              && !mx[s + 2 * rr])
            add_string(s + 2 * rr, 1);
        }
        // An own stone diagonal from s, with both shared neighbours empty, joins its string.
        if (ON_BOARD1(a + rr) && board[a + rr] == color && !mx[a + rr]
            && board[a] == EMPTY && board[s + rr] == EMPTY)
          add_string(a + rr, 1);
        // In type 1, an opponent string beside the superstring that can be captured with no
        // defence joins every own string around its stones. Each opponent string is read once per
        // search.
        if (type == 1) {
          int pts[2] = {a, a + rr};
          for (int x : pts) {
            if (!ON_BOARD1(x) || board[x] != other)
              continue;
            int origin = find_origin(x);
            if (examined[origin])
              continue;
            examined[origin] = 1;
            if (attack(x, NULL) && !find_defense(x, NULL)) {
              int st[POS_ARRAY_SIZE];
              int n = findstones(x, POS_ARRAY_SIZE, st);
              for (int t = 0; t < n; t++)
                for (int u = 0; u < 4; u++)
                  add_if_new(st[t] + delta[u]);
            }
          }
        }
        // The search stops as soon as the caller's liberty list is full.
        if (libs_full())
          return;
      }
    }
  }
};

}  // namespace

/* The search state lives on the stack: a search of type 1 reads, and
 * the reader may ask for superstrings in turn. */
static void superstring_call(int str, int *num_stones, int *stones,
                             int *num_libs, int *libs, int maxlibs,
                             int *num_adj, int *adjs, int liberty_cap,
                             int proper, int type)
{
  superstring_search s;
  s.color = board[str];
  s.other = OTHER_COLOR(s.color);
  s.liberty_cap = liberty_cap;
  s.type = type;
  // When the counter wraps to zero, every stored number is cleared, so an old number cannot match
  // a new search.
  if (++cannot_play_searches == 0) {
    memset(cannot_play_search, 0, sizeof(cannot_play_search));
    cannot_play_searches = 1;
  }
  s.number = cannot_play_searches;
  memset(s.mx, 0, sizeof(s.mx));
  memset(s.ml, 0, sizeof(s.ml));
  memset(s.ma, 0, sizeof(s.ma));
  memset(s.examined, 0, sizeof(s.examined));
  s.num_expansion = 0;
  s.num_stones = num_stones;
  s.stones = stones;
  s.num_libs = num_libs;
  s.libs = libs;
  s.maxlibs = maxlibs;
  s.num_adj = num_adj;
  s.adjs = adjs;
  // Counts are zeroed before the search, so each list starts empty.
  if (num_stones)
    *num_stones = 0;
  if (num_libs)
    *num_libs = 0;
  if (num_adj)
    *num_adj = 0;
  s.run(str, proper);
}

void find_superstring(int str, int *num_stones, int *stones)
{
  // Type 1 also reads tactically to add strings around capturable opponent stones.
  superstring_call(str, num_stones, stones, NULL, NULL, 0, NULL, NULL, 0,
                   0, 1);
}

void find_superstring_conservative(int str, int *num_stones, int *stones)
{
  // Type 0 joins strings through shape and self-atari points only.
  superstring_call(str, num_stones, stones, NULL, NULL, 0, NULL, NULL, 0,
                   0, 0);
}

void find_superstring_liberties(int str, int *num_libs, int *libs,
                                int liberty_cap)
{
  // At most 20 liberties are listed.
  superstring_call(str, NULL, NULL, num_libs, libs, 20, NULL, NULL,
                   liberty_cap, 0, 0);
}

void find_proper_superstring_liberties(int str, int *num_libs, int *libs,
                                       int liberty_cap)
{
  // proper leaves the starting string's own liberties out of the list.
  superstring_call(str, NULL, NULL, num_libs, libs, 20, NULL, NULL,
                   liberty_cap, 1, 0);
}

void find_superstring_stones_and_liberties(int str, int *num_stones,
                                           int *stones, int *num_libs,
                                           int *libs, int liberty_cap)
{
  superstring_call(str, num_stones, stones, num_libs, libs, 20, NULL, NULL,
                   liberty_cap, 0, 0);
}

void superstring_chainlinks(int str, int *num_adj, int adj[],
                            int liberty_cap)
{
  // Type 2 uses the approxlib test for unplayable points and lists neighbouring strings.
  superstring_call(str, NULL, NULL, NULL, NULL, 0, num_adj, adj,
                   liberty_cap, 0, 2);
}

void proper_superstring_chainlinks(int str, int *num_adj, int adj[],
                                   int liberty_cap)
{
  // The proper variant leaves out the starting string's own neighbours.
  superstring_call(str, NULL, NULL, NULL, NULL, 0, num_adj, adj,
                   liberty_cap, 1, 2);
}
