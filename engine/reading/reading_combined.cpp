/* Tactical questions about two or three strings at once, attack threats
 * and point security, built on attack, find_defense and safe_move. */

#include "engine/reading/reading_internal.h"


/* Number of slots of the tactical move lists in the string records. */
#define WORM_LIST_SLOTS 10

// Returns WIN when the side owning both strings can keep both from capture, else 0. Each string is
// first checked with attack and find_defense; when both are under attack, the defences found are
// played to see whether one of them also keeps the other string safe.
int defend_both(int astr, int bstr)
{
  int color = board[astr];
  READ_ASSERT(IS_STONE(color), astr);
  READ_ASSERT(color == board[bstr], bstr);

  int first = astr;
  int second = bstr;
  // The string with fewer liberties is read first. For example, astr with 3 liberties and bstr
  // with 2 makes bstr first; equal counts keep astr first.
  if (countlib(bstr) < countlib(astr)) {
    first = bstr;
    second = astr;
  }

  int a_first = 0;
  int d_first = 0;
  int acode = attack(first, &a_first);
  if (acode != 0) {
    int dcode = find_defense(first, &d_first);
    // A winning defence must come with a move, because d_first may be played below.
    READ_ASSERT(!(acode != 0 && dcode == WIN && d_first == NO_MOVE), first);
    if (dcode != WIN)
      return 0;
  }
  int a_second = 0;
  int d_second = 0;
  int bcode = attack(second, &a_second);
  if (bcode != 0) {
    int dcode = find_defense(second, &d_second);
    READ_ASSERT(!(bcode != 0 && dcode == WIN && d_second == NO_MOVE),
                second);
    if (dcode != WIN)
      return 0;
  }

  // With at most one string under attack, or one point defending both, WIN is given without
  // playing anything.
  if (acode == 0 || bcode == 0 || d_first == d_second)
    return WIN;

  // Each string's own defence is played in turn. It is accepted only if it leaves the other string
  // on the board and not attackable.
  if (trymove(d_first, color, "defend_both-A", first)) {
    int ok = board[second] != EMPTY && !attack(second, NULL);
    popgo();
    if (ok)
      return WIN;
  }
  if (trymove(d_second, color, "defend_both-B", second)) {
    int ok = board[first] != EMPTY && !attack(first, NULL);
    popgo();
    if (ok)
      return WIN;
  }

  // Last try: capture a neighbouring opponent string of first that also touches second and has at
  // most four liberties, at its attack point. The capture must leave both strings standing and
  // neither attackable.
  int adj[MAXCHAIN_READING];
  int n = chainlinks(first, adj);
  for (int r = 0; r < n; r++) {
    int s = adj[r];
    if (countlib(s) > 4 || !adjacent_strings(s, second))
      continue;
    int apos = 0;
    if (!attack(s, &apos) || apos == 0)
      continue;
    if (trymove(apos, color, "defend_both-C", first)) {
      int ok = board[first] != EMPTY && board[second] != EMPTY
               && !attack(first, NULL) && !attack(second, NULL);
      popgo();
      if (ok)
        return WIN;
    }
  }
  return 0;
}

// Returns WIN when the opponent can capture at least one of the two strings, the larger attack
// code when either string is attackable by itself, else 0. When neither is attackable, the
// opponent plays at the liberties of each two-liberty string and defend_both judges the result.
int attack_either(int astr, int bstr)
{
  int color = board[astr];
  READ_ASSERT(IS_STONE(color), astr);
  READ_ASSERT(color == board[bstr], bstr);
  int other = OTHER_COLOR(color);

  int first = astr;
  int second = bstr;
  if (countlib(bstr) < countlib(astr)) {
    first = bstr;
    second = astr;
  }

  // A WIN against the weaker string settles it without reading the other.
  int acode = attack(first, NULL);
  if (acode == WIN)
    return WIN;
  int bcode = attack(second, NULL);
  // When either string is attackable by itself, the answer is the larger of the two codes.
  if (acode != 0 || bcode != 0)
    return acode > bcode ? acode : bcode;

  // lowest keeps the worst defend_both answer over the opponent's tries. Since defend_both gives
  // only 0 or WIN, the result is WIN once any try leaves the pair indefensible. It is 0 when no
  // try does, or when no try is legal.
  int lowest = WIN;
  int first_libs[2] = {0, 0};
  if (countlib(first) == 2) {
    findlib(first, 2, first_libs);
    const char *labels[2] = {"attack_either-A", "attack_either-B"};
    for (int k = 0; k < 2 && lowest > 0; k++) {
      if (trymove(first_libs[k], other, labels[k], first)) {
        // A trial move that captures one of the strings counts as the pair being undefended.
        int code = (board[first] == EMPTY || board[second] == EMPTY)
                       ? 0 : defend_both(first, second);
        popgo();
        if (code < lowest)
          lowest = code;
      }
    }
  }
  if (lowest > 0 && countlib(second) == 2) {
    int libs[2];
    findlib(second, 2, libs);
    const char *labels[2] = {"attack_either-C", "attack_either-D"};
    for (int k = 0; k < 2 && lowest > 0; k++) {
      // Liberties shared with first were already tried and are skipped.
      if (libs[k] == first_libs[0] || libs[k] == first_libs[1])
        continue;
      if (trymove(libs[k], other, labels[k], second)) {
        int code = (board[first] == EMPTY || board[second] == EMPTY)
                       ? 0 : defend_both(first, second);
        popgo();
        if (code < lowest)
          lowest = code;
      }
    }
  }
  return WIN - lowest;
}

// Reads one side of break_through's shape, with the opponent playing at dpos. The result is from
// that opponent's side: 0 when the try fails, 2 when it gets partly through, and WIN when apos and
// bpos can no longer both be defended. Every trymove here is undone by a popgo on each way out.
int break_through_helper(int apos, int bpos, int cpos, int dpos, int epos,
                         int Fpos, int color, int other)
{
  int success = 0;
  int gpos = 0;

  if (!trymove(dpos, other, "break_through_helper-A", Fpos))
    return 0;

  // If the stone at dpos makes the stone at Fpos capturable, the try fails outright.
  if (attack(Fpos, NULL)) {
    popgo();
    return 0;
  }

  success = 2;
  // When the stone at dpos can itself be attacked, color first tries epos and gives up if dpos
  // then has no defence. An attack point at epos also ends the try.
  if (attack(dpos, &gpos)) {
    if (trymove(epos, color, "break_through_helper-E", Fpos)) {
      int defended = board[dpos] != EMPTY && find_defense(dpos, NULL);
      popgo();
      if (!defended) {
        popgo();
        return 0;
      }
    }
    if (gpos == epos) {
      popgo();
      return 0;
    }
    // Otherwise color attacks dpos at gpos and the opponent answers at epos. A legal, unattackable
    // stone there that still lets bpos and cpos both be defended counts as 2.
    if (!trymove(gpos, color, "break_through_helper-F", Fpos))
      success = 0;
    else {
      if (!trymove(epos, other, "break_through_helper-G", Fpos)) {
        popgo();
        popgo();
        return 0;
      }
      if (attack(epos, NULL)) {
        popgo();
        popgo();
        popgo();
        return 0;
      }
      if (board[bpos] != EMPTY && board[cpos] != EMPTY
          && defend_both(bpos, cpos)) {
        popgo();
        popgo();
        popgo();
        return 2;
      }
      popgo();
      popgo();
      success = 2;
    }
  }

  // Here only the stone at dpos remains played. If apos or bpos is gone, or the pair cannot be
  // defended, the opponent wins.
  if (board[apos] == EMPTY || board[bpos] == EMPTY
      || !defend_both(apos, bpos))
    success = WIN;
  else if (trymove(epos, color, "break_through_helper-B", Fpos)) {
    int target = 0;
    if (attack(bpos, NULL))
      target = bpos;
    else if (attack(apos, NULL))
      target = apos;
    popgo();
    if (target) {
      int hpos = 0;
      find_defense(target, &hpos);
      if (hpos == 0
          || !trymove(hpos, color, "break_through_helper-C", Fpos))
        success = WIN;
      else {
        if (trymove(epos, other, "break_through_helper-D", Fpos)) {
          if (!(board[bpos] != EMPTY && board[cpos] != EMPTY
                && defend_both(bpos, cpos)))
            success = WIN;
          popgo();
        }
        popgo();
      }
    }
  }

  // Takes back the opponent's stone at dpos.
  popgo();
  return success;
}

// Returns 0, 2 or WIN for the opponent stone at Fpos against the three strings around it. Both
// sides of the shape are read with break_through_helper, followed by a read that starts with the
// opponent's defence of Fpos.
int break_through(int apos, int bpos, int cpos)
{
  int color = board[apos];
  int other = OTHER_COLOR(color);
  // Fpos is the midpoint of apos and cpos, and dpos and epos are the far corners beside bpos. For
  // example, apos 99, cpos 101 and bpos 120 give Fpos 100, dpos 119 and epos 121.
  int Fpos = (apos + cpos) / 2;
  int dpos = apos + bpos - Fpos;
  int epos = bpos + cpos - Fpos;

  READ_ASSERT(IS_STONE(color), apos);
  READ_ASSERT(color == board[bpos], bpos);
  READ_ASSERT(color == board[cpos], cpos);
  READ_ASSERT(board[dpos] == EMPTY, dpos);
  READ_ASSERT(board[epos] == EMPTY, epos);

  // With no stone at Fpos, the answer is 0.
  if (board[Fpos] == EMPTY)
    return 0;
  READ_ASSERT(board[Fpos] == other, Fpos);

  int s1 = break_through_helper(apos, bpos, cpos, dpos, epos, Fpos, color,
                                other);
  if (s1 == WIN)
    return WIN;
  // The mirrored read swaps apos with cpos and dpos with epos.
  int s2 = break_through_helper(cpos, bpos, apos, epos, dpos, Fpos, color,
                                other);
  if (s2 == WIN)
    return WIN;
  // A 2 from the mirrored read is kept; otherwise the first read's 0 or 2 stands.
  int fallback = s2 == 2 ? 2 : s1;

  int fdefense = 0;
  // When Fpos can be attacked and defended, the opponent first plays its defence of Fpos. Color
  // then tries dpos and epos, each against an opponent move at the other point. A non-zero result
  // replaces the fallback.
  if (!(attack(Fpos, NULL) && find_defense(Fpos, &fdefense) && fdefense))
    return fallback;

  int success = fallback;
  if (trymove(fdefense, other, "break_through-A", Fpos)) {
    int result = 0;
    if (trymove(dpos, color, "break_through-B", Fpos)) {
      if (safe_move(epos, other)) {
        result = WIN;
        if (board[cpos] != EMPTY && !attack(cpos, NULL))
          result = 2;
      }
      popgo();
      if (result != 0 && trymove(epos, color, "break_through-C", Fpos)) {
        if (safe_move(dpos, other)) {
          if (board[apos] != EMPTY && !attack(apos, NULL))
            result = 2;
        }
        else
          result = 0;
        popgo();
      }
    }
    popgo();
    if (result != 0)
      success = result;
  }
  return success;
}

// Collects opponent moves that turn str, which is not attackable now, into an attackable string.
// Each point is stored with its attack code through movelist_change_point, and the length of the
// filled list is returned.
int attack_threats(int str, int max_points, int moves[], int codes[])
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  READ_ASSERT(IS_STONE(board[str]), str);

  // A string that is already attackable gets no threats listed.
  if (attack(str, NULL))
    return 0;

  int liberties = countlib(str);
  if (liberties >= 2 && liberties <= 5) {
    int libs[5];
    findlib(str, 5, libs);
    for (int k = 0; k < liberties; k++) {
      int lib = libs[k];
      // d of -1 stands for the liberty itself, and 0 to 3 for its four neighbours. Neighbours that
      // are liberties of str are skipped because they are tried as liberties.
      for (int d = -1; d < 4; d++) {
        int p = d < 0 ? lib : lib + delta[d];
        if (board[p] != EMPTY || (d >= 0 && liberty_of_string(p, str)))
          continue;
        if (trymove(p, other, d < 0 ? "attack_threats-A"
                                    : "attack_threats-B", str)) {
          // A trial move that captures str counts as WIN.
          int acode = board[str] == EMPTY ? WIN : attack(str, NULL);
          if (acode)
            movelist_change_point(p, acode, max_points, moves, codes);
          popgo();
        }
      }
    }
  }

  int adj[MAXCHAIN_READING];
  int n = chainlinks(str, adj);
  for (int r = 0; r < n; r++) {
    int acode = 0;
    int dcode = 0;
    int dpos = 0;
    // Neighbouring strings that can be both attacked and defended are used: the opponent playing
    // at their defence points is tried as a threat to str.
    attack_and_defend(adj[r], &acode, NULL, &dcode, &dpos);
    if (acode == 0 || dcode == 0)
      continue;
    int points[WORM_LIST_SLOTS];
    int num = 0;
    // At the root, the string records hold the full list of defence points, read up to the first
    // zero code. Deeper in the tree, only the point from attack_and_defend is known.
    if (stackp == 0) {
      /* Never walk past the record's slots, whatever the caller asks. */
      int limit = max_points < WORM_LIST_SLOTS ? max_points
                                               : WORM_LIST_SLOTS;
      for (int k = 0; k < limit; k++) {
        if (worm[adj[r]].defense_code_list[k] == 0)
          break;
        points[num++] = worm[adj[r]].defense_point_list[k];
      }
    }
    else
      points[num++] = dpos;

    for (int k = 0; k < num; k++) {
      int p = points[k];
      if (p == 0 || board[p] != EMPTY)
        continue;
      if (trymove(p, other, "attack_threats-C", str)) {
        if (board[str] == EMPTY)
          movelist_change_point(p, WIN, max_points, moves, codes);
        else {
          int code = attack(str, NULL);
          if (code)
            movelist_change_point(p, code, max_points, moves, codes);
        }
        popgo();
      }
    }
  }

  // A non-zero last code means the list is full. Otherwise the leading non-zero codes are counted;
  // for example, two non-zero codes followed by 0 give 2.
  if (max_points > 0 && codes[max_points - 1] > 0)
    return max_points;
  int count = 0;
  while (count < max_points && codes[count] != 0)
    count++;
  return count;
}

// Returns 0 through the shortcut below, and otherwise whatever trial_self_atari answers for color
// at move with pos.
int does_secure(int color, int move, int pos)
{
  /* An empty pos with two empty neighbours besides move keeps them after
   * the move (captures only empty more points), so the opponent could
   * never play there into atari.  Without a trace or a variation count to
   * keep, the trial move is then left out; its point still enters the
   * reading shadow, as the trial would have put it there. */
  if (trial_moves_unrecorded() && board[pos] == EMPTY
      && move != pos) {
    int empty = 0;
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (n != move && board[n] == EMPTY)
        empty++;
    }
    if (empty >= 2) {
      ASSERT_ON_BOARD1(move);
      shadow[move] = 1;
      return 0;
    }
  }
  return trial_self_atari(move, color, pos);
}
