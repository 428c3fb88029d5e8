/* Candidate generators of the tactical readers, and the static move
 * ordering that ranks the untried candidates. */

#include "engine/reading/reading_internal.h"

#include <cstring>

/* The sides of p that face off the board: bit dd set when p - delta[dd]
 * is off the board. */
static inline unsigned off_board_sides(int p)
{
  return (board[NORTH(p)] == GRAY) | (board[EAST(p)] == GRAY) << 1
         | (board[SOUTH(p)] == GRAY) << 2 | (board[WEST(p)] == GRAY) << 3;
}

// Works only for a lone stone in atari, within backfill_depth. If the opponent capturing at lib
// would be left with exactly one liberty, that point is proposed for str's side, unless it is
// self-atari and not a ko.
void set_up_snapback_moves(int str, int lib, candidate_list *moves)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  READ_ASSERT(countlib(str) == 1, str);
  if (stackp > backfill_depth || countstones(str) != 1)
    return;
  int libs[2];
  if (approxlib(lib, other, 2, libs) == 1) {
    int q = libs[0];
    if (!is_self_atari(q, color) || is_ko(q, color, NULL))
      add_candidate(moves, q, 0, "set_up_snapback");
  }
}

// Looks along the edge from each edge liberty of str. Points inside it are proposed when an
// opponent stone sits diagonally beside them. The liberty itself is dropped when a strong opponent
// string blocks it from inside and no friendly stone lies along the edge.
void propose_edge_moves(int str, int *libs, int liberties,
                        candidate_list *moves, int to_move)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  for (int k = 0; k < liberties; k++) {
    int p = libs[k];
    /* Only a liberty on the edge has a direction to look along. */
    if (!is_edge_liberty(p))
      continue;
    const unsigned edges = off_board_sides(p);
    for (unsigned left = edges; left != 0; left &= left - 1) {
      /* d points away from an edge next to p, e along it both ways; what
       * is at p + d decides which test applies, whichever way e goes. */
      const int dd = __builtin_ctz(left);
      int d = delta[dd];
      const int inside = board[p + d];
      // An occupied inside point is looked at only when it is an opponent string with more than
      // four liberties and str's side is to move.
      if (inside != EMPTY
          && (inside != other || to_move != color || countlib(p + d) <= 4))
        continue;
      int e0 = delta[(dd + 1) % 4];
      int dirs[2] = {e0, -e0};
      for (int e : dirs) {
        if (inside == other) {
          /* A strong opponent string blocks the edge: the liberty is of
           * no use unless a friendly stone is met along the edge. */
          int found = 0;
          // The walk stops at the first point off the board. The liberty is dropped as soon as one
          // direction meets no friendly stone, either on the edge line or on the line inside it.
          for (int q = p; ON_BOARD1(q); q += e) {
            if (board[q] == color || board[q + d] == color) {
              found = 1;
              break;
            }
          }
          if (!found)
            remove_candidate(moves, p);
        }
        else if (board[p + d - e] == other && board[p + e] == EMPTY) {
          if (countlib(p + d - e) == 1)
            add_candidate(moves, p + d, 10, "propose_edge-A");
          else {
            add_candidate(moves, p + d, 0, "propose_edge-B");
            if (board[p + d + e] == EMPTY
                && !(to_move == color && countlib(str) == 2))
              add_candidate(moves, p + d + e, 0, "propose_edge-C");
          }
        }
      }
    }
  }
}

// Acts only when the opponent playing at lib would get at most two liberties. Each empty neighbour
// of lib that is not self-atari is then proposed: directly when str has three liberties or fewer,
// otherwise only when it has at least two empty neighbours where the opponent would get fewer than
// three liberties.
void special_rescue_moves(int str, int lib, candidate_list *moves)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  if (approxlib(lib, other, 3, NULL) > 2)
    return;
  for (int k = 0; k < 4; k++) {
    int q = lib + delta[k];
    if (board[q] != EMPTY || is_self_atari(q, color))
      continue;
    int ok = countlib(str) <= 3;
    if (!ok) {
      int weak = 0;
      for (int r = 0; r < 4; r++) {
        int z = q + delta[r];
        if (board[z] == EMPTY && approxlib(z, other, 3, NULL) < 3)
          weak++;
      }
      ok = weak >= 2;
    }
    if (ok)
      add_candidate(moves, q, 0, "special_rescue");
  }
}

// Looks at each ordered pair of liberties that differ by 1 or by 20. A point one step off the
// pair's line beside the first liberty is proposed when the matching point beside the second holds
// a friendly stone. For example, liberties 101 and 102 test 121 against 122 and 81 against 82.
void bamboo_rescue_moves(int str, int num_libs, int libs[],
                         candidate_list *moves)
{
  int color = board[str];
  for (int i = 0; i < num_libs; i++)
    for (int j = 0; j < num_libs; j++) {
      if (i == j)
        continue;
      int a = libs[i];
      int b = libs[j];
      int step1;
      int step2;
      if (b - a == 1 || a - b == 1) {
        step1 = 20;
        step2 = -20;
      }
      else if (b - a == 20 || a - b == 20) {
        step1 = -1;
        step2 = 1;
      }
      else
        continue;
      int steps[2] = {step1, step2};
      for (int s : steps) {
        int c = a + s;
        if (board[c] == EMPTY && board[b + s] == color
            && !is_self_atari(c, color))
          add_candidate(moves, c, 0, "bamboo_rescue");
      }
    }
}

// Proposes points that put two opponent strings of two liberties in atari at once; a liberty met
// for the second time scores 1. With generate_more, a point met once that is also a liberty of a
// three-liberty neighbour scores -3.
void double_atari_chain2_moves(int str, candidate_list *moves,
                               int generate_more)
{
  int color = board[str];
  /* How often each liberty of the neighbours in atari-to-be was met: a
   * short list (two liberties a neighbour), cheaper than a cleared
   * board of counts. */
  int met_point[2 * MAXCHAIN_READING];
  int met_count[2 * MAXCHAIN_READING];
  int met = 0;
  auto find_met = [&](int p) {
    for (int m = 0; m < met; m++)
      if (met_point[m] == p)
        return m;
    return -1;
  };
  int adj[MAXCHAIN_READING];
  int n = chainlinks2(str, adj, 2);
  for (int r = 0; r < n; r++) {
    int libs[2];
    findlib(adj[r], 2, libs);
    for (int k = 0; k < 2; k++) {
      int m = find_met(libs[k]);
      if (m < 0) {
        m = met++;
        met_point[m] = libs[k];
        met_count[m] = 0;
      }
      met_count[m]++;
      // Testing for exactly two adds each shared point once, even when three strings share it.
      if (met_count[m] == 2 && !is_self_atari(libs[k], color))
        add_candidate(moves, libs[k], 1, "double_atari_chain2-A");
    }
  }
  if (generate_more) {
    n = chainlinks2(str, adj, 3);
    for (int r = 0; r < n; r++) {
      int libs[3];
      findlib(adj[r], 3, libs);
      for (int k = 0; k < 3; k++) {
        const int m = find_met(libs[k]);
        // Setting the count to 2 stops a later three-liberty neighbour from proposing the point
        // again. The second pass never adds new points to the met list.
        if (m >= 0 && met_count[m] == 1) {
          met_count[m] = 2;
          if (!is_self_atari(libs[k], color))
            add_candidate(moves, libs[k], -3, "double_atari_chain2-B");
        }
      }
    }
  }
}

// Reads the liberties of str's superstring, at most five of them, skipping str's own liberties. A
// point where the opponent would have two or more liberties is proposed. Where the opponent would
// have one, and does_attack is set, that last liberty is proposed as a backfill if the opponent
// would have more than two there.
void superstring_moves(int str, candidate_list *moves, int liberty_cap,
                       int does_attack)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int libs[MAX_CANDIDATES];
  int num_libs = 0;
  find_superstring_liberties(str, &num_libs, libs, liberty_cap);
  if (num_libs == 0 || num_libs > 5)
    return;
  for (int k = 0; k < num_libs; k++) {
    int p = libs[k];
    if (liberty_of_string(p, str))
      continue;
    int al[2];
    int n = accuratelib(p, other, 2, al);
    if (n >= 2)
      add_candidate(moves, p, 0, "superstring liberty");
    else if (n == 1 && does_attack) {
      if (board[al[0]] == EMPTY && approxlib(al[0], other, 3, NULL) > 2)
        add_candidate(moves, al[0], 0, "superstring backfill");
    }
    // When defending, special_rescue_moves also runs on each of these liberties.
    if (!does_attack)
      special_rescue_moves(str, p, moves);
  }
}

// Checks each opponent neighbour with three liberties at its first edge liberty p. It needs an
// opponent stone inside p and a stone of str at p + d - e. Then b = p + d + e is proposed, scored
// 10, when b and c = b + d are both liberties of the neighbour, str's side would get more than two
// liberties at b, and the opponent at most three at c.
void edge_clamp_moves(int str, candidate_list *moves)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int adj[MAXCHAIN_READING];
  int n = chainlinks2(str, adj, 3);
  for (int r = 0; r < n; r++) {
    int a = adj[r];
    int libs[3];
    findlib(a, 3, libs);
    int p = 0;
    for (int k = 0; k < 3; k++)
      if (is_edge_liberty(libs[k])) {
        p = libs[k];
        break;
      }
    if (!p)
      continue;
    const unsigned edges = off_board_sides(p);
    for (unsigned left = edges; left != 0; left &= left - 1) {
      const int dd = __builtin_ctz(left);
      int d = delta[dd];
      if (board[p + d] != other)
        continue;
      int e0 = delta[(dd + 1) % 4];
      int dirs[2] = {e0, -e0};
      for (int e : dirs) {
        int s = p + d - e;
        if (board[s] != color || !same_string(s, str))
          continue;
        int b = p + d + e;
        int c = b + d;
        if (board[b] == EMPTY && liberty_of_string(b, a)
            && board[c] == EMPTY && liberty_of_string(c, a)
            && approxlib(b, color, 3, NULL) > 2
            && approxlib(c, other, 4, NULL) <= 3)
          add_candidate(moves, b, 10, "edge_clamp");
      }
    }
  }
}

// For an edge liberty whose inside point is part of str, looks for a friendly stone at p + e
// facing an opponent stone at p + d + e, with two empty points beyond. If that opponent stone is
// in atari, p + d + 2e is proposed (scored 30) unless p + 3e is friendly. Otherwise p + 2e is
// proposed (scored 10) when the first occupied point further along is friendly.
void edge_block_moves(int str, int lib, candidate_list *moves)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int p = lib;
  /* Only a liberty on the edge is looked at. */
  if (!is_edge_liberty(p))
    return;
  const unsigned edges = off_board_sides(p);
  for (unsigned left = edges; left != 0; left &= left - 1) {
    const int dd = __builtin_ctz(left);
    int d = delta[dd];
    // A side whose inside point is not part of str ends the whole function, not just this side.
    if (board[p + d] != color || !same_string(p + d, str))
      return;
    int e0 = delta[(dd + 1) % 4];
    int dirs[2] = {e0, -e0};
    for (int e : dirs) {
      if (board[p + e] != color || board[p + d + e] != other)
        continue;
      if (board[p + 2 * e] != EMPTY || board[p + d + 2 * e] != EMPTY)
        continue;
      int t = p + d + e;
      if (countlib(t) == 1) {
        if (board[p + 3 * e] != color)
          add_candidate(moves, p + d + 2 * e, 30, "edge_block-A");
      }
      else {
        int q = p + 2 * e;
        // The walk goes on while both lines are empty and stops at the board's end or at the first
        // stone.
        for (;;) {
          if (!ON_BOARD1(q))
            break;
          if (board[q] == EMPTY && board[q + d] == EMPTY) {
            q += e;
            continue;
          }
          if (board[q] == color || board[q + d] == color)
            add_candidate(moves, p + 2 * e, 10, "edge_block-B");
          break;
        }
      }
    }
  }
}

// For each pair of str's two to four liberties that are diagonal to each other, proposes the first
// empty one of the two points that complete their square, scored 10.
void find_cap_moves(int str, candidate_list *moves)
{
  int libs[4];
  int n = countlib(str);
  if (n < 2 || n > 4)
    return;
  findlib(str, 4, libs);
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++) {
      int a = libs[i];
      int b = libs[j];
      int ai = POS_ROW(a);
      int aj = POS_COL(a);
      int bi = POS_ROW(b);
      int bj = POS_COL(b);
      // Rows and columns must each differ by exactly one.
      if ((ai - bi != 1 && bi - ai != 1) || (aj - bj != 1 && bj - aj != 1))
        continue;
      int p1 = POINT_AT(bi, aj);
      int p2 = POINT_AT(ai, bj);
      if (board[p1] == EMPTY)
        add_candidate(moves, p1, 10, "find_cap");
      else if (board[p2] == EMPTY)
        add_candidate(moves, p2, 10, "find_cap");
    }
}

// Works on each opponent neighbour with two liberties. It proposes that neighbour's liberties and,
// near the root, defences of friendly strings in atari around it. When both liberties are
// self-atari, it also proposes points that fill the opponent's liberties near them.
void break_chain2_moves(int str, candidate_list *moves, int require_safe,
                        int be_aggressive)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int adj[MAXCHAIN_READING];
  int n = chainlinks2(str, adj, 2);
  for (int r = 0; r < n; r++) {
    int a = adj[r];
    int in_atari[MAXCHAIN_READING];
    int na = chainlinks2(a, in_atari, 1);
    // Past backfill_depth, a neighbour next to friendly strings in atari is skipped.
    if (stackp > backfill_depth && na > 0)
      continue;
    int libs[2];
    findlib(a, 2, libs);
    int self_atari[2];
    for (int k = 0; k < 2; k++) {
      int q = libs[k];
      self_atari[k] = is_self_atari(q, color);
      // A liberty is taken when it is not self-atari, when it is a ko, or, with require_safe
      // clear, when the opponent would have at most four liberties there.
      if (!self_atari[k] || is_ko(q, color, NULL)
          || (!require_safe && approxlib(q, other, 5, NULL) <= 4))
        add_candidate(moves, q, 0, "break_chain2-A");
    }

    if (stackp <= break_chain_depth
        || (be_aggressive && stackp <= backfill_depth)) {
      if (approxlib(libs[0], other, 4, NULL) < 4
          && approxlib(libs[1], other, 4, NULL) < 4) {
        for (int s = 0; s < na; s++) {
          int lib;
          findlib(in_atari[s], 1, &lib);
          // v is str's side's liberties at that point (up to 2), plus one when the point is also a
          // liberty of the neighbour. For example, one liberty there that is also the neighbour's
          // gives 2, so the point is proposed.
          int v = approxlib(lib, color, 2, NULL)
                  + (liberty_of_string(lib, a) ? 1 : 0);
          if (v >= 2)
            add_candidate(moves, lib, 0, "defend_secondary_chain");
        }
      }
    }

    if (self_atari[0] && self_atari[1]
        && (stackp <= backfill2_depth || have_common_lib(str, a, NULL))) {
      for (int k = 0; k < 2; k++) {
        int ol[3];
        // Where the opponent playing a liberty would have exactly two liberties, those two points
        // are proposed if empty and not self-atari.
        if (approxlib(libs[k], other, 3, ol) == 2) {
          for (int t = 0; t < 2; t++)
            if (board[ol[t]] == EMPTY && !is_self_atari(ol[t], color))
              add_candidate(moves, ol[t], 0, "break_chain2-B");
        }
      }
      // If the opponent would get at most two liberties at each liberty, and str's side playing
      // one would have a single liberty, that point is proposed when str's side would get more
      // than two liberties there.
      if (approxlib(libs[0], other, 3, NULL) <= 2
          && approxlib(libs[1], other, 3, NULL) <= 2) {
        for (int k = 0; k < 2; k++) {
          int cl[2];
          if (approxlib(libs[k], color, 2, cl) == 1) {
            int rpos = cl[0];
            if (board[rpos] == EMPTY && approxlib(rpos, color, 3, NULL) > 2)
              add_candidate(moves, rpos, 0, "break_chain2-C");
          }
        }
      }
    }
  }
}

/* Common body of break_chain3_moves and break_chain4_moves. */
static void break_chain_n_moves(int str, candidate_list *moves,
                                int be_aggressive, int nlibs,
                                const char *label)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  // A liberty is strong when the opponent playing there reaches nlibs + 1 liberties, for example 4
  // for break_chain3. A neighbour with two strong liberties is skipped, one with one strong
  // liberty gives only that point, and one with none gives all its liberties.
  int strong_limit = nlibs + 1;
  int mark[POS_ARRAY_SIZE];
  // mark is a per-point table cleared here, so each liberty is collected once across all
  // neighbours. collected holds at most nlibs points per neighbour.
  memset(mark, 0, sizeof(mark));
  int collected[4 * MAXCHAIN_READING];
  int num_collected = 0;

  int adj[MAXCHAIN_READING];
  int n = chainlinks2(str, adj, nlibs);
  for (int r = 0; r < n; r++) {
    int a = adj[r];
    int libs[4];
    findlib(a, nlibs, libs);
    int strong = 0;
    int strong_lib = 0;
    for (int k = 0; k < nlibs; k++)
      if (approxlib(libs[k], other, strong_limit, NULL) >= strong_limit) {
        strong++;
        strong_lib = libs[k];
      }
    if (strong >= 2)
      continue;
    if (strong == 1) {
      if (!mark[strong_lib]) {
        mark[strong_lib] = 1;
        collected[num_collected++] = strong_lib;
      }
      continue;
    }
    for (int k = 0; k < nlibs; k++)
      if (!mark[libs[k]]) {
        mark[libs[k]] = 1;
        collected[num_collected++] = libs[k];
      }
    if (stackp <= backfill2_depth
        || (be_aggressive && stackp <= backfill_depth)) {
      int in_atari[MAXCHAIN_READING];
      int na = chainlinks2(a, in_atari, 1);
      for (int s = 0; s < na; s++) {
        int lib;
        findlib(in_atari[s], 1, &lib);
        // As in break_chain2_moves, but the sum must reach nlibs.
        int v = approxlib(lib, color, nlibs, NULL)
                + (liberty_of_string(lib, a) ? 1 : 0);
        if (v >= nlibs)
          add_candidate(moves, lib, 0, "defend_secondary_chain");
      }
    }
  }

  for (int k = 0; k < num_collected; k++) {
    int p = collected[k];
    // Past break_chain_depth, unless aggressive and within backfill_depth, a collected point where
    // str's side gets at most one liberty is dropped. The rest enter with score -2.
    if (stackp > break_chain_depth
        && !(be_aggressive && stackp <= backfill_depth)
        && approxlib(p, color, 2, NULL) <= 1)
      continue;
    add_candidate(moves, p, -2, label);
  }
}

void break_chain3_moves(int str, candidate_list *moves, int be_aggressive)
{
  break_chain_n_moves(str, moves, be_aggressive, 3, "break_chain3");
}

void break_chain4_moves(int str, candidate_list *moves, int be_aggressive)
{
  break_chain_n_moves(str, moves, be_aggressive, 4, "break_chain4");
}

// For str with two or three liberties, looks at opponent strings next to its liberties that share
// at least two liberties with str and have at most one more liberty. Their other liberties are
// proposed. When such a string has no more liberties than str, captures around the friendly
// strings in atari next to it and their extensions are proposed too, and double_atari_chain2_moves
// runs on it.
void special_rescue5_moves(int str, int libs[], candidate_list *moves)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int liberties = countlib(str);
  READ_ASSERT(liberties == 2 || liberties == 3, str);
  for (int k = 0; k < liberties; k++) {
    int p = libs[k];
    for (int d = 0; d < 4; d++) {
      int q = p + delta[d];
      if (board[q] != other)
        continue;
      int ql = countlib(q);
      // A string reached from several liberties is handled again each time. Repeated adds of the
      // score-1 points raise the score of points already listed.
      if (ql > liberties + 1 || count_common_libs(q, str) < 2)
        continue;
      int l4[4];
      int n = findlib(q, 4, l4);
      // Only the four stored liberties are read.
      if (n > 4)
        n = 4;
      for (int t = 0; t < n; t++)
        if (!liberty_of_string(l4[t], str) && !is_self_atari(l4[t], color))
          add_candidate(moves, l4[t], 0, "special_rescue5-A");
      if (ql <= liberties) {
        int in_atari[MAXCHAIN_READING];
        int na = chainlinks2(q, in_atari, 1);
        for (int s = 0; s < na; s++) {
          int adj2[MAXCHAIN_READING];
          int n2 = chainlinks2(in_atari[s], adj2, 1);
          for (int u = 0; u < n2; u++) {
            int lib;
            findlib(adj2[u], 1, &lib);
            add_candidate(moves, lib, 1, "break_chain");
          }
          int lib;
          findlib(in_atari[s], 1, &lib);
          if (!is_self_atari(lib, color))
            add_candidate(moves, lib, 0, "special_rescue5-B");
        }
        double_atari_chain2_moves(q, moves, 0);
      }
    }
  }
}

// Handles an opponent neighbour adj with two liberties. With one friendly string in atari next to
// it, and str above two liberties, it proposes capturing the strings that hold that string in
// atari and extending it. Otherwise it proposes liberties of adj, plus an edge shape.
void do_find_break_chain2_efficient_moves(int str, int adj,
                                          candidate_list *moves)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  READ_ASSERT(countlib(adj) == 2, adj);
  int in_atari[MAXCHAIN_READING];
  int na = chainlinks2(adj, in_atari, 1);
  // Two or more friendly strings in atari next to adj yield nothing.
  if (na > 1)
    return;
  if (na == 1 && countlib(str) > 2) {
    int adj2[MAXCHAIN_READING];
    int n2 = chainlinks2(in_atari[0], adj2, 1);
    for (int u = 0; u < n2; u++) {
      int lib;
      findlib(adj2[u], 1, &lib);
      add_candidate(moves, lib, 1, "break_chain");
    }
    int lib;
    findlib(in_atari[0], 1, &lib);
    if (!is_self_atari(lib, color))
      add_candidate(moves, lib, 0, "break_chain2_efficient-A");
    return;
  }
  int libs[2];
  findlib(adj, 2, libs);
  // Where the opponent would have at most two liberties at one liberty, the other liberty is
  // proposed.
  for (int k = 0; k < 2; k++)
    if (approxlib(libs[k], other, 3, NULL) <= 2
        && !is_self_atari(libs[1 - k], color))
      add_candidate(moves, libs[1 - k], 0, "break_chain2_efficient-B");

  // Row and column are taken as p / 20 - 1 and p % 20 - 1. For example, 122 gives row 5, column 1
  // and 143 gives row 6, column 2, which is a diagonal pair.
  int ai = libs[0] / 20 - 1;
  int aj = libs[0] % 20 - 1;
  int bi = libs[1] / 20 - 1;
  int bj = libs[1] % 20 - 1;
  if ((ai - bi == 1 || bi - ai == 1) && (aj - bj == 1 || bj - aj == 1)) {
    int p1 = POINT_AT(ai, bj);
    int p2 = POINT_AT(bi, aj);
    // The shape holds when one of the other two corners of their square is a stone of adj and the
    // other is an on-board edge point. Then a liberty is proposed, scored 1, when the opposite
    // liberty is on the edge.
    int shape = (board[p1] == other && same_string(p1, adj)
                 && ON_BOARD1(p2) && is_edge_vertex(p2))
                || (board[p2] == other && same_string(p2, adj)
                    && ON_BOARD1(p1) && is_edge_vertex(p1));
    if (shape)
      for (int k = 0; k < 2; k++)
        if (is_edge_vertex(libs[1 - k]) && !is_self_atari(libs[k], color))
          add_candidate(moves, libs[k], 1, "break_chain2_efficient-C");
  }
}

/* ---------------------------------------------------------------- */
/* Move ordering                                                     */
/* ---------------------------------------------------------------- */

static int defend_lib_score[6] = {-5, -4, 0, 3, 5, 50};
// All these weights start at the values shown, and tune_move_ordering can overwrite every one of
// them.
static int defend_not_adjacent_lib_score[5] = {0, 0, 2, 3, 5};
static int defend_capture_score[6] = {0, 6, 9, 13, 18, 24};
static int defend_atari_score[6] = {0, 2, 4, 6, 7, 8};
static int defend_save_score[6] = {0, 3, 6, 8, 10, 12};
static int defend_open_score[5] = {0, 1, 2, 3, 4};
static int attack_own_lib_score[5] = {10, -4, 2, 3, 4};
static int attack_string_lib_score[6] = {-5, 2, 3, 7, 10, 19};
static int attack_capture_score[6] = {-4, 4, 10, 15, 20, 25};
static int attack_save_score[6] = {0, 10, 13, 18, 21, 24};
static int attack_open_score[5] = {0, 0, 2, 4, 4};
static int defend_not_edge_score = 5;
static int attack_not_edge_score = 1;
static int attack_ko_score = -15;
static int cannot_defend_penalty = -20;
static int safe_atari_score = 8;

static int min_int(int a, int b)
{
  return a < b ? a : b;
}

// Adds scores to the untried candidates, from tried onward, on top of the scores they came with,
// then sorts them best first. The tables used depend on whether color owns str (defence) or not
// (attack).
void order_moves(int str, candidate_list *moves, int color,
                 const char *funcname, int killer)
{
  (void) funcname;
  // Fewer than two untried candidates need no ordering.
  if (moves->count - moves->tried < 2)
    return;
  int string_color = board[str];
  int string_libs = countlib(str);
  // own_maxlib is passed to neighbour_counts as its last argument: 10 when defending, 4 when
  // attacking.
  const int own_maxlib = color == string_color ? 10 : 4;

  for (int r = moves->tried; r < moves->count; r++) {
    int move = moves->point[r];
    const struct NeighbourCounts around = neighbour_counts(move, color, str, own_maxlib);
    const int number_edges = around.edges;
    const int number_same_string = around.same_string;
    const int number_own = around.own;
    const int captured_stones = around.captured;
    const int threatened_stones = around.threatened;
    const int saved_stones = around.saved;
    const int number_open = around.open;

    if (color == string_color) {
      /* The board's liberty cache may answer with an exact count above
       * the limit; cap it so that the order does not depend on what was
       * asked before. */
      int libs = min_int(around.libs, 10);
      // A move not touching str scores by its liberties, up to 4. Above five liberties, or four
      // beyond fourlib_depth, the count is added to defend_lib_score[5] - 4; for example, 7
      // liberties give 7 + 50 - 4 = 53 with the initial table.
      if (number_same_string == 0)
        moves->score[r] += defend_not_adjacent_lib_score[min_int(libs, 4)];
      else if (libs > 5 || (libs == 4 && stackp > fourlib_depth))
        moves->score[r] += libs + defend_lib_score[5] - 4;
      else
        moves->score[r] += defend_lib_score[libs];

      READ_ASSERT(number_open <= 4, move);
      moves->score[r] += defend_open_score[number_open];
      if (number_edges == 0 || captured_stones > 0)
        moves->score[r] += defend_not_edge_score;
      // Past five captured stones, the count is added to the table's last entry; for example, 8
      // stones give 8 + 24 with the initial table.
      if (captured_stones > 5)
        moves->score[r] += captured_stones + defend_capture_score[5];
      else
        moves->score[r] += defend_capture_score[captured_stones];
      // Threatened stones count only when liberties plus captured stones exceed one.
      if (libs + captured_stones > 1) {
        if (threatened_stones > 5)
          moves->score[r] += threatened_stones + defend_atari_score[5];
        else
          moves->score[r] += defend_atari_score[threatened_stones];
      }
      moves->score[r] += defend_save_score[min_int(saved_stones, 5)];
    }
    else {
      // When attacking, the attacker's own liberties at the move count up to 4. A move with no
      // liberties that captures one stone takes attack_ko_score.
      int libs = min_int(around.libs, 4);
      int m = min_int(libs, 4);
      moves->score[r] += attack_own_lib_score[m];
      if (libs == 0 && captured_stones == 1)
        moves->score[r] += attack_ko_score;
      // str's side's liberties at the move are weighed only for moves next to str that leave the
      // attacker more than one liberty (captures counted), or that have number_own zero against a
      // string with at most two liberties.
      if ((m + captured_stones > 1
           || (string_libs <= 2 && number_own == 0))
          && number_same_string > 0) {
        int s = min_int(approxlib(move, string_color, 5, NULL), 5);
        if (s > 5 || (s == 4 && stackp > fourlib_depth))
          s = 5;
        moves->score[r] += attack_string_lib_score[s];
        // A safe atari is one where the attacker keeps more than one liberty (captures counted)
        // and str has at most two. Without it, an s of 1 with no saved stones takes
        // cannot_defend_penalty.
        int safe_atari = m + captured_stones > 1 && string_libs <= 2;
        if (s == 1 && !safe_atari && saved_stones == 0)
          moves->score[r] += cannot_defend_penalty;
        if (safe_atari)
          moves->score[r] += safe_atari_score;
      }
      READ_ASSERT(number_open <= 4, move);
      moves->score[r] += attack_open_score[number_open];
      if (number_edges == 0)
        moves->score[r] += attack_not_edge_score;
      moves->score[r] += attack_capture_score[min_int(captured_stones, 5)];
      moves->score[r] += attack_save_score[min_int(saved_stones, 5)];
    }

    // The killer move jumps ahead with a fixed bonus of 50.
    if (move == killer)
      moves->score[r] += 50;
  }

  /* Highest score first; equal scores keep their generation order
   * (insertion by shifting, never swapping past an equal entry). */
  for (int i = moves->tried + 1; i < moves->count; i++) {
    int p = moves->point[i];
    int s = moves->score[i];
    const char *l = moves->label[i];
    int j = i;
    while (j > moves->tried && moves->score[j - 1] < s) {
      moves->point[j] = moves->point[j - 1];
      moves->score[j] = moves->score[j - 1];
      moves->label[j] = moves->label[j - 1];
      j--;
    }
    moves->point[j] = p;
    moves->score[j] = s;
    moves->label[j] = l;
  }
}

// Overwrites every ordering weight from params in declaration order: the eleven tables (62
// entries), then the five scalars, 67 in all. With verbose set, it prints them to stderr in the
// form of the declarations above.
void tune_move_ordering(int params[67])
{
  int k = 0;
  for (int &v : defend_lib_score) v = params[k++];
  for (int &v : defend_not_adjacent_lib_score) v = params[k++];
  for (int &v : defend_capture_score) v = params[k++];
  for (int &v : defend_atari_score) v = params[k++];
  for (int &v : defend_save_score) v = params[k++];
  for (int &v : defend_open_score) v = params[k++];
  for (int &v : attack_own_lib_score) v = params[k++];
  for (int &v : attack_string_lib_score) v = params[k++];
  for (int &v : attack_capture_score) v = params[k++];
  for (int &v : attack_save_score) v = params[k++];
  for (int &v : attack_open_score) v = params[k++];
  defend_not_edge_score = params[k++];
  attack_not_edge_score = params[k++];
  attack_ko_score = params[k++];
  cannot_defend_penalty = params[k++];
  safe_atari_score = params[k++];

  if (verbose) {
    struct {
      const char *name;
      const int *table;
      int size;
    } tables[] = {
      {"defend_lib_score", defend_lib_score, 6},
      {"defend_not_adjacent_lib_score", defend_not_adjacent_lib_score, 5},
      {"defend_capture_score", defend_capture_score, 6},
      {"defend_atari_score", defend_atari_score, 6},
      {"defend_save_score", defend_save_score, 6},
      {"defend_open_score", defend_open_score, 5},
      {"attack_own_lib_score", attack_own_lib_score, 5},
      {"attack_string_lib_score", attack_string_lib_score, 6},
      {"attack_capture_score", attack_capture_score, 6},
      {"attack_save_score", attack_save_score, 6},
      {"attack_open_score", attack_open_score, 5},
    };
    for (const auto &t : tables) {
      char head[80];
      // head is "name[size]", padded to 32 columns in the printed line.
      snprintf(head, sizeof(head), "%s[%d]", t.name, t.size);
      fprintf(stderr, "static int %-32s = {", head);
      for (int i = 0; i < t.size; i++)
        fprintf(stderr, i ? ", %d" : "%d", t.table[i]);
      fprintf(stderr, "};\n");
    }
    struct {
      const char *name;
      int value;
    } scalars[] = {
      {"defend_not_edge_score", defend_not_edge_score},
      {"attack_not_edge_score", attack_not_edge_score},
      {"attack_ko_score", attack_ko_score},
      {"cannot_defend_penalty", cannot_defend_penalty},
      {"safe_atari_score", safe_atari_score},
    };
    for (const auto &s : scalars)
      fprintf(stderr, "static int %-32s = %d;\n", s.name, s.value);
  }
}
