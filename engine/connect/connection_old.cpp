/* The older connection reader: candidates from fixed shape rules (shared
 * liberties, captures between the strings, second-order liberties) and
 * short forcing sequences of one, two and three moves.  Used only when
 * alternate_connections is 0. */

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/reading/reading.h"
#include "engine/connect/readconnect.h"

// Move lists keep their count in element 0 and the moves in 1..count, so a list holds at most
// MAXSTACK moves.
#define MOVE_LIST_SIZE (MAXSTACK + 1)

// Appends move unless it is NO_MOVE, already listed or the list is full; a full list drops the
// move without any signal. Callers therefore never see repeats, and each list must start with
// list[0] set to 0.
static void add_to_list(int list[], int move)
{
  if (move == NO_MOVE)
    return;
  for (int k = 1; k <= list[0]; k++)
    if (list[k] == move)
      return;
  if (list[0] < MOVE_LIST_SIZE - 1)
    list[++list[0]] = move;
}

/* With forced moves listed (a string in atari must be saved first), keeps
 * only the candidates among them, in their order. */
static void keep_forced_moves(int list[], const int forced[])
{
  // With no forced moves the candidate list is left as it is.
  if (forced[0] == 0)
    return;
  // Compacts in place: kept never passes k, so the writes never overtake the reads. The order is
  // the list's, not forced's. For example, list {a, b, c} with forced {c, a} becomes {a, c}. When
  // no candidate is forced, the list ends up empty. forced is built by add_to_list and has no
  // repeats, so each candidate is copied at most once.
  int kept = 0;
  for (int k = 1; k <= list[0]; k++)
    for (int j = 1; j <= forced[0]; j++)
      if (list[k] == forced[j])
        list[++kept] = list[k];
  list[0] = kept;
}

// Returns the first common liberty that str1's colour may legally play, or NO_MOVE when none
// exists. Playing it joins both strings at once.
static int shared_playable_liberty(int str1, int str2)
{
  int libs[MAX_LIBERTIES];
  int n = find_common_libs(str1, str2, MAX_LIBERTIES, libs);
  for (int k = 0; k < n && k < MAX_LIBERTIES; k++)
    if (is_legal(libs[k], board[str1]))
      return libs[k];
  return NO_MOVE;
}

int snapback(int str)
{
  // Only a lone stone in atari is tested. The opponent captures it by playing on its liberty.
  if (countstones(str) != 1 || countlib(str) != 1)
    return 0;
  int lib;
  findlib(str, 1, &lib);
  int other = OTHER_COLOR(board[str]);
  TraceOff off;
  int result = 0;
  if (trymove(lib, other, "snapback", str)) {
    // If the capturing stone at lib is then left with at most one liberty, capturing is answered
    // by recapture, and WIN reports that shape.
    if (countlib(lib) <= 1)
      result = WIN;
    popgo();
  }
  return result;
}

// Tries three immediate links in order: a playable shared liberty; a capture of an opponent string
// in atari that also touches str2 and is not a snapback; a simple-ladder capture of a two-liberty
// opponent string touching str2. It sets *move only on success, and move may be null.
int quiescence_connect(int str1, int str2, int *move)
{
  int lib = shared_playable_liberty(str1, str2);
  if (lib != NO_MOVE) {
    if (move)
      *move = lib;
    return WIN;
  }
  int adj[MAXCHAIN];
  int n = chainlinks2(str1, adj, 1);
  for (int k = 0; k < n; k++)
    if (adjacent_strings(adj[k], str2) && !snapback(adj[k])) {
      // The atari string has exactly one liberty, which is the capturing move.
      findlib(adj[k], 1, &lib);
      if (move)
        *move = lib;
      return WIN;
    }
  TraceOff off;
  n = chainlinks2(str1, adj, 2);
  for (int k = 0; k < n; k++) {
    int apos;
    if (adjacent_strings(adj[k], str2) && simple_ladder(adj[k], &apos) == WIN) {
      if (move)
        *move = apos;
      return WIN;
    }
  }
  return 0;
}

// Sorts moves[1..moves[0]] by a shape score for side_to_move. other_str and name do not affect the
// result.
void order_connection_moves(int moves[], int str, int other_str,
                            int side_to_move, const char *name)
{
  (void) other_str;
  (void) name;
  int scores[MOVE_LIST_SIZE];
  for (int k = 1; k <= moves[0]; k++) {
    int move = moves[k];
    const struct NeighbourCounts around = neighbour_counts(move, side_to_move, str, 10);
    const int captured = around.captured;
    const int threatened = around.threatened;
    const int saved = around.saved;
    int libs = around.libs;
    // The score starts from the move's liberties, capped at 4. A self-atari that captures nothing
    // loses 10. A capture adds the captured count plus 5, a threat adds 3, and a save adds the
    // saved count plus 10. For example, a move with 2 liberties capturing 1 stone scores 2+1+5=8.
    // A one-liberty move capturing nothing scores 1-10=-9.
    int score = libs < 4 ? libs : 4;
    if (libs == 1 && captured == 0)
      score -= 10;
    if (captured > 0)
      score += captured + 5;
    if (threatened > 0)
      score += 3;
    if (saved > 0)
      score += saved + 10;
    scores[k] = score;
  }
  // Selection sort, highest first. Each pass swaps the first highest remaining score into place,
  // and the move swaps along with its score.
  for (int i = 1; i <= moves[0]; i++) {
    int best = i;
    for (int j = i + 1; j <= moves[0]; j++)
      if (scores[j] > scores[best])
        best = j;
    int t = scores[i]; scores[i] = scores[best]; scores[best] = t;
    t = moves[i]; moves[i] = moves[best]; moves[best] = t;
  }
}

/* Liberties L of str1 where the opponent would be in atari, joined to
 * str2 through another own string N next to L. */
static int ponnuki_connect(int list[], int str1, int str2)
{
  // For every liberty l of str1 where an opponent stone would be in self-atari, each other own
  // string nb beside l is checked for a link to str2. The pair (l, link move) is added either for
  // a liberty nb shares with str2, or for the liberty of an opponent atari string next to both
  // that is not a snapback.
  int color = board[str1];
  int other = OTHER_COLOR(color);
  int libs[MAXSTACK];
  int nlibs = findlib(str1, MAXSTACK, libs);
  int added = 0;
  for (int k = 0; k < nlibs; k++) {
    int l = libs[k];
    if (!is_self_atari(l, other))
      continue;
    for (int j = 0; j < 4; j++) {
      int nb = l + delta[j];
      if (board[nb] != color || same_string(nb, str1)
          || same_string(nb, str2))
        continue;
      int nlibs2[MAXSTACK];
      int m = findlib(nb, MAXSTACK, nlibs2);
      for (int i = 0; i < m; i++)
        if (liberty_of_string(nlibs2[i], str2)) {
          add_to_list(list, l);
          add_to_list(list, nlibs2[i]);
          added = 1;
        }
      int adj[MAXCHAIN];
      int na = chainlinks2(nb, adj, 1);
      for (int i = 0; i < na; i++)
        if (adjacent_strings(adj[i], str2) && !snapback(adj[i])) {
          int alib;
          findlib(adj[i], 1, &alib);
          add_to_list(list, l);
          add_to_list(list, alib);
          added = 1;
        }
    }
  }
  // Returns 1 when at least one pair was added, even if the list was already full and dropped it.
  return added;
}

static int moves_connection_one_move(int str1, int str2)
{
  // A captured string cannot connect.
  if (board[str1] == EMPTY || board[str2] == EMPTY)
    return 0;
  if (shared_playable_liberty(str1, str2) != NO_MOVE)
    return WIN;
  int adj[MAXCHAIN];
  int n = chainlinks2(str1, adj, 1);
  for (int k = 0; k < n; k++)
    if (adjacent_strings(adj[k], str2) && !snapback(adj[k]))
      return WIN;
  // Only the yes/no answer of ponnuki_connect matters here, so its moves go to a throwaway list.
  // It is tried from both strings because the shape is not symmetric.
  int scratch[MOVE_LIST_SIZE];
  scratch[0] = 0;
  if (ponnuki_connect(scratch, str1, str2)
      || ponnuki_connect(scratch, str2, str1))
    return WIN;
  return 0;
}

// Lists the cutting moves against a one-move connection and returns WIN when such a connection
// exists. Against a shared liberty, only that first playable point is added.
static int prevent_connection_one_move(int list[], int str1, int str2)
{
  int lib = shared_playable_liberty(str1, str2);
  if (lib != NO_MOVE) {
    add_to_list(list, lib);
    return WIN;
  }
  int adj[MAXCHAIN];
  int n = chainlinks2(str1, adj, 1);
  for (int k = 0; k < n; k++) {
    if (!adjacent_strings(adj[k], str2) || snapback(adj[k]))
      continue;
    // The cut here saves the atari string: extend at its liberty, or capture any of its own
    // neighbours that are in atari. Only the first qualifying string is handled before returning.
    findlib(adj[k], 1, &lib);
    add_to_list(list, lib);
    int adj2[MAXCHAIN];
    int n2 = chainlinks2(adj[k], adj2, 1);
    for (int j = 0; j < n2; j++) {
      int l2;
      findlib(adj2[j], 1, &l2);
      add_to_list(list, l2);
    }
    return WIN;
  }
  return 0;
}

// Adds moves around opponent strings next to s1 with at most two liberties that touch s2 directly
// or through a liberty of s2. These moves are their liberties plus the liberties of their own
// neighbours in atari, which are the points where they could be rescued by capturing.
static void two_move_captures(int list[], int s1, int s2)
{
  int adj[MAXCHAIN];
  int n = chainlinks(s1, adj);
  for (int k = 0; k < n; k++) {
    if (countlib(adj[k]) > 2)
      continue;
    int libs[2];
    int nl = findlib(adj[k], 2, libs);
    int touches = adjacent_strings(adj[k], s2);
    for (int j = 0; j < nl && !touches; j++)
      if (liberty_of_string(libs[j], s2))
        touches = 1;
    if (!touches)
      continue;
    for (int j = 0; j < nl; j++)
      add_to_list(list, libs[j]);
    int adj2[MAXCHAIN];
    int n2 = chainlinks2(adj[k], adj2, 1);
    for (int j = 0; j < n2; j++) {
      int l;
      findlib(adj2[j], 1, &l);
      add_to_list(list, l);
    }
  }
}

static void quiet_links(int list[], int s1, int s2)
{
  // Each pair (liberty of s1, quiescence move) links s1 to s2 through a third own string beside
  // that liberty.
  int color = board[s1];
  int libs[MAXSTACK];
  int nl = findlib(s1, MAXSTACK, libs);
  for (int k = 0; k < nl; k++)
    for (int j = 0; j < 4; j++) {
      int nb = libs[k] + delta[j];
      if (board[nb] != color || same_string(nb, s1) || same_string(nb, s2))
        continue;
      int qmove;
      if (quiescence_connect(nb, s2, &qmove)) {
        add_to_list(list, libs[k]);
        add_to_list(list, qmove);
      }
    }
}

// Returns 1 with only the shared liberty added when one exists. Otherwise it gathers captures,
// empty-point pairs where a liberty of str1 touches a liberty of str2, and links through third
// strings from both sides, then returns 0. Entries already in list are kept.
static int moves_to_connect_in_two_moves(int list[], int str1, int str2)
{
  int lib = shared_playable_liberty(str1, str2);
  if (lib != NO_MOVE) {
    add_to_list(list, lib);
    return 1;
  }
  two_move_captures(list, str1, str2);
  two_move_captures(list, str2, str1);
  int libs[MAXSTACK];
  int nl = findlib(str1, MAXSTACK, libs);
  for (int k = 0; k < nl; k++)
    for (int j = 0; j < 4; j++) {
      int nb = libs[k] + delta[j];
      if (board[nb] == EMPTY && liberty_of_string(nb, str2)) {
        add_to_list(list, libs[k]);
        add_to_list(list, nb);
      }
    }
  quiet_links(list, str1, str2);
  quiet_links(list, str2, str1);
  return 0;
}

// Sets marks on the empty points next to str's liberties and on the liberties of other own strings
// touching those liberties. Marks are only ever set, so the caller must clear the array first.
static void mark_second_order(int str, char marks[POS_ARRAY_SIZE])
{
  int color = board[str];
  int libs[MAXSTACK];
  int nl = findlib(str, MAXSTACK, libs);
  for (int k = 0; k < nl; k++)
    for (int j = 0; j < 4; j++) {
      int nb = libs[k] + delta[j];
      if (board[nb] == EMPTY)
        marks[nb] = 1;
      else if (board[nb] == color && !same_string(nb, str)) {
        int l2[MAXSTACK];
        int m = findlib(nb, MAXSTACK, l2);
        for (int i = 0; i < m; i++)
          marks[l2[i]] = 1;
      }
    }
}

// Returns 1 when the two-move generator already found a shared liberty. Otherwise it adds empty
// points marked from both strings, then shape moves against the opponent strings bordering each
// side.
int moves_to_connect_in_three_moves(int list[], int str1, int str2,
                                    int does_connect)
{
  if (moves_to_connect_in_two_moves(list, str1, str2))
    return 1;
  char m1[POS_ARRAY_SIZE], m2[POS_ARRAY_SIZE];
  std::memset(m1, 0, sizeof m1);
  std::memset(m2, 0, sizeof m2);
  mark_second_order(str1, m1);
  mark_second_order(str2, m2);
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++)
    if (m1[p] && m2[p] && board[p] == EMPTY)
      add_to_list(list, p);
  int color = board[str1];
  const int ends[2][2] = {{str1, str2}, {str2, str1}};
  for (int e = 0; e < 2; e++) {
    int s = ends[e][0];
    int t = ends[e][1];
    char *marks_t = e == 0 ? m2 : m1;
    int adj[MAXCHAIN];
    int n = chainlinks(s, adj);
    for (int k = 0; k < n; k++) {
      int libs_count = countlib(adj[k]);
      // At most three liberties are read. Only libs_count values up to 3 use them, and libs[0] is
      // valid whenever libs_count is 1.
      int libs[3];
      findlib(adj[k], 3, libs);
      // The capture of an atari string is listed together with the move that links a neighbouring
      // own string to the other end.
      if (libs_count == 1) {
        int stones[MAXSTACK];
        int ns = findstones(adj[k], MAXSTACK, stones);
        for (int i = 0; i < ns; i++)
          for (int j = 0; j < 4; j++) {
            int nb = stones[i] + delta[j];
            int qmove;
            if (board[nb] == color && !same_string(nb, s)
                && quiescence_connect(nb, t, &qmove)) {
              add_to_list(list, libs[0]);
              add_to_list(list, qmove);
            }
          }
      }
      if (libs_count <= 2)
        for (int i = 0; i < libs_count; i++)
          if (marks_t[libs[i]])
            add_to_list(list, libs[i]);
      // When does_connect is set, a liberty is kept only if one of its eight delta neighbours is
      // marked from either string. Without the flag, all three liberties are added.
      if (libs_count == 3 && count_common_libs(adj[k], t) > 0)
        for (int i = 0; i < 3; i++) {
          if (does_connect) {
            int near = 0;
            for (int j = 0; j < 8; j++)
              if (m1[libs[i] + delta[j]] || m2[libs[i] + delta[j]])
                near = 1;
            if (!near)
              continue;
          }
          add_to_list(list, libs[i]);
        }
    }
  }
  return 0;
}

// Returns WIN when some color move leaves the strings one move from connecting, and every legal
// cutting reply still leaves a one-move connection. Illegal replies do not count as refutations.
static int connection_two_moves(int str1, int str2)
{
  TraceOff off;
  if (shared_playable_liberty(str1, str2) != NO_MOVE)
    return WIN;
  int color = board[str1];
  int other = OTHER_COLOR(color);
  int list[MOVE_LIST_SIZE];
  list[0] = 0;
  moves_to_connect_in_two_moves(list, str1, str2);
  order_connection_moves(list, str1, str2, color, "connection_two_moves");
  for (int k = 1; k <= list[0]; k++) {
    if (!trymove(list[k], color, "connection_two_moves", str1))
      continue;
    int works = 0;
    if (board[str1] != EMPTY && board[str2] != EMPTY) {
      int replies[MOVE_LIST_SIZE];
      replies[0] = 0;
      // If no one-move connection threatens after the candidate, there are no replies to test and
      // the candidate is not counted.
      if (prevent_connection_one_move(replies, str1, str2)) {
        works = 1;
        order_connection_moves(replies, str1, str2, other,
                               "connection_two_moves");
        for (int j = 1; j <= replies[0] && works; j++)
          if (trymove(replies[j], other, "connected_one_move", str1)) {
            if (!moves_connection_one_move(str1, str2))
              works = 0;
            popgo();
          }
      }
    }
    popgo();
    if (works)
      return WIN;
  }
  return 0;
}

// Returns 0 when there is no two-move connection to stop. Otherwise it adds the opponent
// candidates after which a string is gone or neither a one-move nor a two-move connection remains,
// and returns WIN even if none qualified.
static int prevent_connection_two_moves(int list[], int str1, int str2)
{
  int other = OTHER_COLOR(board[str1]);
  if (!connection_two_moves(str1, str2))
    return 0;
  int cands[MOVE_LIST_SIZE];
  cands[0] = 0;
  moves_to_connect_in_two_moves(cands, str1, str2);
  order_connection_moves(cands, str1, str2, other,
                         "prevent_connection_two_moves");
  for (int k = 1; k <= cands[0]; k++)
    if (trymove(cands[k], other, "prevent_connection_two_moves", str1)) {
      if (board[str1] == EMPTY || board[str2] == EMPTY
          || (!moves_connection_one_move(str1, str2)
              && !connection_two_moves(str1, str2)))
        add_to_list(list, cands[k]);
      popgo();
    }
  return WIN;
}

static int simple_connection_three_moves(int str1, int str2)
{
  TraceOff off;
  if (shared_playable_liberty(str1, str2) != NO_MOVE)
    return WIN;
  int color = board[str1];
  int other = OTHER_COLOR(color);
  int list[MOVE_LIST_SIZE];
  list[0] = 0;
  moves_to_connect_in_two_moves(list, str1, str2);
  order_connection_moves(list, str1, str2, color,
                         "simple_connection_three_moves");
  for (int k = 1; k <= list[0]; k++) {
    if (!trymove(list[k], color, "simple_connection_three_moves", str1))
      continue;
    int works = 0;
    if (board[str1] != EMPTY && board[str2] != EMPTY) {
      int replies[MOVE_LIST_SIZE];
      replies[0] = 0;
      // The || stops at the first prevention set found. When a one-move threat exists, only its
      // replies are tested.
      if (prevent_connection_one_move(replies, str1, str2)
          || prevent_connection_two_moves(replies, str1, str2)) {
        works = 1;
        order_connection_moves(replies, str1, str2, other,
                               "simple_connection_three_moves");
        for (int j = 1; j <= replies[0] && works; j++)
          if (trymove(replies[j], other, "simply_connected_two_moves",
                      str1)) {
            if (board[str1] == EMPTY || board[str2] == EMPTY
                || (!moves_connection_one_move(str1, str2)
                    && !connection_two_moves(str1, str2)))
              works = 0;
            popgo();
          }
      }
    }
    popgo();
    if (works)
      return WIN;
  }
  return 0;
}

static int prevent_simple_connection_three_moves(int list[], int str1,
                                                 int str2)
{
  int other = OTHER_COLOR(board[str1]);
  if (!simple_connection_three_moves(str1, str2))
    return 0;
  // This sorts only the moves already in list. The callers sort the whole list again before trying
  // it.
  order_connection_moves(list, str1, str2, other,
                         "prevent_simple_connection_three_moves");
  int cands[MOVE_LIST_SIZE];
  cands[0] = 0;
  moves_to_connect_in_three_moves(cands, str1, str2, 0);
  for (int k = 1; k <= cands[0]; k++)
    if (trymove(cands[k], other, "prevent_simple_connection_three_moves",
                str1)) {
      if (board[str1] == EMPTY || board[str2] == EMPTY
          || (!moves_connection_one_move(str1, str2)
              && !connection_two_moves(str1, str2)
              && !simple_connection_three_moves(str1, str2)))
        add_to_list(list, cands[k]);
      popgo();
    }
  return WIN;
}

/* The cutting side's answer after a connecting candidate: WIN when the
 * cut succeeds. */
static int cutting_reply(int str1, int str2)
{
  // A captured string counts as cut.
  if (board[str1] == EMPTY || board[str2] == EMPTY)
    return WIN;
  // Tactical checks run only when no SGF tree is being dumped. A string in atari that can be
  // attacked, or a two-liberty string caught in a simple ladder, counts as cut.
  if (!sgf_dumptree) {
    const int strs[2] = {str1, str2};
    for (int k = 0; k < 2; k++) {
      int libs = countlib(strs[k]);
      if (libs == 1 && attack(strs[k], nullptr) == WIN)
        return WIN;
      if (libs == 2 && simple_ladder(strs[k], nullptr) == WIN)
        return WIN;
    }
  }
  if (same_string(str1, str2))
    return 0;
  // When the node budget or connect_depth is reached, the cutter is credited. recursive_connect
  // likewise returns 0 at the same limits.
  if (nodes_connect > connection_node_limit || stackp == connect_depth)
    return WIN;
  nodes_connect++;
  global_connection_node_counter++;
  int other = OTHER_COLOR(board[str1]);
  int list[MOVE_LIST_SIZE];
  list[0] = 0;
  // With no connection threatened within three moves, the strings count as cut. Only the first
  // prevention set found supplies replies.
  if (!prevent_connection_one_move(list, str1, str2)
      && !prevent_connection_two_moves(list, str1, str2)
      && !prevent_simple_connection_three_moves(list, str1, str2))
    return WIN;
  order_connection_moves(list, str1, str2, other, "recursive_disconnect");
  for (int k = 1; k <= list[0]; k++)
    if (trymove(list[k], other, "recursive_disconnect", str1)) {
      // cutting_reply and recursive_connect recurse into each other, with one move pushed at each
      // level.
      int c = recursive_connect(str1, str2, nullptr);
      popgo();
      if (c == 0)
        return WIN;
    }
  return 0;
}

int recursive_connect(int str1, int str2, int *move)
{
  if (move)
    *move = NO_MOVE;
  // Checks run in order: a captured string fails, already one string succeeds, and then the node
  // budget and depth limit stop the search.
  if (board[str1] == EMPTY || board[str2] == EMPTY)
    return 0;
  if (same_string(str1, str2))
    return WIN;
  if (nodes_connect > connection_node_limit)
    return 0;
  if (stackp == connect_depth)
    return 0;
  nodes_connect++;
  global_connection_node_counter++;

  int qmove;
  if (quiescence_connect(str1, str2, &qmove)) {
    if (move)
      *move = qmove;
    return WIN;
  }

  int forced[MOVE_LIST_SIZE];
  forced[0] = 0;
  const int strs[2] = {str1, str2};
  // Only the first of the two strings found in atari supplies forced moves: its liberty and the
  // liberties of its neighbours in atari. With forced moves present, every other candidate is
  // discarded.
  for (int s = 0; s < 2 && forced[0] == 0; s++) {
    if (countlib(strs[s]) != 1)
      continue;
    int lib;
    findlib(strs[s], 1, &lib);
    add_to_list(forced, lib);
    int adj[MAXCHAIN];
    int n = chainlinks2(strs[s], adj, 1);
    for (int k = 0; k < n; k++) {
      findlib(adj[k], 1, &lib);
      add_to_list(forced, lib);
    }
  }

  int list[MOVE_LIST_SIZE];
  list[0] = 0;
  moves_to_connect_in_three_moves(list, str1, str2, 1);
  keep_forced_moves(list, forced);
  int color = board[str1];
  order_connection_moves(list, str1, str2, color, "recursive_connect");
  for (int k = 1; k <= list[0]; k++) {
    if (!trymove(list[k], color, "recursive_connect", str1))
      continue;
    int cut = cutting_reply(str1, str2);
    popgo();
    if (!cut) {
      if (move)
        *move = list[k];
      return WIN;
    }
  }
  return 0;
}

int recursive_disconnect(int str1, int str2, int *move)
{
  if (move)
    *move = NO_MOVE;
  // An empty list, or a captured string, counts as disconnected. nodes_connect is not reset here,
  // so the budget continues from its current value.
  if (board[str1] == EMPTY || board[str2] == EMPTY)
    return WIN;
  int other = OTHER_COLOR(board[str1]);
  int list[MOVE_LIST_SIZE];
  list[0] = 0;
  moves_to_connect_in_three_moves(list, str1, str2, 0);
  order_connection_moves(list, str1, str2, other, "disconnect");
  if (list[0] == 0)
    return WIN;
  for (int k = 1; k <= list[0]; k++)
    if (trymove(list[k], other, "disconnect", str1)) {
      int c = recursive_connect(str1, str2, nullptr);
      popgo();
      if (c == 0) {
        if (move)
          *move = list[k];
        return WIN;
      }
    }
  return 0;
}

/* ---- Transitivity: str1 to str3 through str2 ---- */

static int in_atari_forced_moves(int str, int forced[])
{
  // Returns 1 and adds the saving moves only when str is in atari.
  if (countlib(str) != 1)
    return 0;
  int lib;
  findlib(str, 1, &lib);
  add_to_list(forced, lib);
  int adj[MAXCHAIN];
  int n = chainlinks2(str, adj, 1);
  for (int k = 0; k < n; k++) {
    findlib(adj[k], 1, &lib);
    add_to_list(forced, lib);
  }
  return 1;
}

static int non_transitive_reply(int str1, int str2, int str3);

int recursive_transitivity(int str1, int str2, int str3, int *move)
{
  if (move)
    *move = NO_MOVE;
  if (board[str1] == EMPTY || board[str2] == EMPTY || board[str3] == EMPTY)
    return 0;
  if (same_string(str1, str2) && same_string(str1, str3))
    return WIN;
  if (nodes_connect > connection_node_limit || stackp == connect_depth)
    return 0;
  nodes_connect++;
  global_connection_node_counter++;

  int qmove;
  // A quiescence link is tried only once str1 and str2 are already one string, linking them to
  // str3.
  if (same_string(str1, str2) && quiescence_connect(str1, str3, &qmove)) {
    if (move)
      *move = qmove;
    return WIN;
  }

  int forced[MOVE_LIST_SIZE];
  forced[0] = 0;
  // The && chain stops at the first string in atari, so only that string's moves are forced.
  if (!in_atari_forced_moves(str1, forced)
      && !in_atari_forced_moves(str2, forced))
    in_atari_forced_moves(str3, forced);

  int list[MOVE_LIST_SIZE];
  list[0] = 0;
  // Candidates come from both links, str1 to str2 and str2 to str3, and are scored against str1.
  moves_to_connect_in_two_moves(list, str1, str2);
  moves_to_connect_in_two_moves(list, str2, str3);
  keep_forced_moves(list, forced);
  int color = board[str1];
  order_connection_moves(list, str1, str2, color, "recursive_transitivity");
  for (int k = 1; k <= list[0]; k++) {
    if (!trymove(list[k], color, "recursive_transitivity", str1))
      continue;
    int cut = non_transitive_reply(str1, str2, str3);
    popgo();
    if (!cut) {
      if (move)
        *move = list[k];
      return WIN;
    }
  }
  return 0;
}

/* The cutting side's answer inside the transitivity search: WIN when
 * some string is lost or the link is broken. */
static int non_transitive_reply(int str1, int str2, int str3)
{
  const int strs[3] = {str1, str2, str3};
  for (int k = 0; k < 3; k++)
    if (board[strs[k]] == EMPTY)
      return WIN;
  if (!sgf_dumptree)
    for (int k = 0; k < 3; k++) {
      int libs = countlib(strs[k]);
      if (libs == 1 && attack(strs[k], nullptr) == WIN)
        return WIN;
      if (libs == 2 && simple_ladder(strs[k], nullptr) == WIN)
        return WIN;
    }
  // All three strings joined means the chain holds.
  if (same_string(str1, str2) && same_string(str1, str3))
    return 0;
  if (nodes_connect > connection_node_limit || stackp == connect_depth)
    return WIN;
  nodes_connect++;
  global_connection_node_counter++;
  int other = OTHER_COLOR(board[str1]);
  int list[MOVE_LIST_SIZE];
  list[0] = 0;
  int threat = 0;
  // Each link still open is checked for a connection within three moves. If neither is threatened,
  // the chain counts as broken.
  const int pairs[2][2] = {{str1, str2}, {str2, str3}};
  for (int p = 0; p < 2; p++) {
    int a = pairs[p][0], b = pairs[p][1];
    if (same_string(a, b))
      continue;
    if (prevent_connection_one_move(list, a, b)
        || prevent_connection_two_moves(list, a, b)
        || prevent_simple_connection_three_moves(list, a, b))
      threat = 1;
  }
  if (!threat)
    return WIN;
  order_connection_moves(list, str1, str3, other,
                         "recursive_non_transitivity");
  for (int k = 1; k <= list[0]; k++)
    if (trymove(list[k], other, "recursive_non_transitivity", str1)) {
      int c = recursive_transitivity(str1, str2, str3, nullptr);
      popgo();
      if (c == 0)
        return WIN;
    }
  return 0;
}

int non_transitivity(int str1, int str2, int str3, int *move)
{
  if (move)
    *move = NO_MOVE;
  // Every top-level call starts a fresh node budget.
  nodes_connect = 0;
  int other = OTHER_COLOR(board[str1]);
  int list[MOVE_LIST_SIZE];
  list[0] = 0;
  // Candidates are generated for the direct pair str1 and str3, not through str2. The first one
  // after which recursive_transitivity fails is returned.
  moves_to_connect_in_three_moves(list, str1, str3, 0);
  order_connection_moves(list, str1, str3, other, "non_transitivity");
  if (list[0] == 0)
    return WIN;
  for (int k = 1; k <= list[0]; k++)
    if (trymove(list[k], other, "non_transitivity", str1)) {
      int c = recursive_transitivity(str1, str2, str3, nullptr);
      popgo();
      if (c == 0) {
        if (move)
          *move = list[k];
        return WIN;
      }
    }
  return 0;
}

