/* Reading questions asked by the pattern constraints and the analysis:
 * sequences of moves followed by a tactical question, whether a move
 * kills or saves a string, blunder checks, symmetry and edge tests. */

#include "engine/reading/reading_internal.h"

#include <cstdarg>
#include <cstring>

#include "engine/owl/semeai.h"
#include "engine/analysis/combination.h"
#include "engine/connect/readconnect.h"
#include "engine/owl/owl.h"

/* Plays the listed moves alternately, the first by color; a move that
 * neither trymove nor tryko accepts is skipped but still passes the
 * turn.  Returns the number of moves played (to be taken back).
 *
 * target_colors[k] starts as the colour on targets[k]; a target point that
 * was empty takes the colour of the first stone the sequence plays there,
 * so that a question may name a stone the sequence itself places. */
static int play_sequence(int color, int num_moves, const int *moves,
                         const char *label, int num_targets,
                         const int *targets, int *target_colors)
{
  // The colours are recorded before any move is tried, so a target point that is empty at the
  // start stays EMPTY here until the sequence plays there.
  for (int t = 0; t < num_targets; t++)
    target_colors[t] = board[targets[t]];
  int played = 0;
  int mcolor = color;
  for (int k = 0; k < num_moves; k++) {
    int m = moves[k];
    if (m != 0 && (trymove(m, mcolor, label, NO_MOVE)
                   || tryko(m, mcolor, label))) {
      played++;
      // Only the first accepted move on an empty target sets its colour. A later move there, after
      // a capture, finds target_colors already set and leaves it unchanged.
      for (int t = 0; t < num_targets; t++)
        if (targets[t] == m && target_colors[t] == EMPTY)
          target_colors[t] = mcolor;
    }
    mcolor = OTHER_COLOR(mcolor);
  }
  // Only accepted moves are counted, so take_back pops exactly the moves this call pushed.
  return played;
}

/* A target has been captured when its point no longer holds the stone it
 * held (or received) in the sequence, or never held one. */
static int captured(int pos, int color)
{
  // Example: a target that was empty and never played on keeps colour EMPTY, so it reads as
  // captured even though nothing was removed.
  return !IS_STONE(color) || board[pos] != color;
}

static void take_back(int played)
{
  // Pops the given number of moves, most recent first, which restores the board as it was before
  // play_sequence.
  while (played-- > 0)
    popgo();
}

// Caps the moves kept by read_sequence. This sets the size of the moves arrays in the play_*_n
// questions.
#define MAX_SEQUENCE 40

/* Reads the variable arguments of the play_*_n questions: num_moves moves
 * (only the first MAX_SEQUENCE are kept) followed by num_targets target
 * points.  Returns the number of moves kept. */
static int read_sequence(va_list ap, int num_moves, int moves[MAX_SEQUENCE],
                         int num_targets, int targets[])
{
  // Every move argument is read, even past the cap, so the target points that follow come from the
  // right place in the list. With 45 moves, 40 are stored, 5 are dropped, and the targets are read
  // next.
  for (int k = 0; k < num_moves; k++) {
    int m = va_arg(ap, int);
    if (k < MAX_SEQUENCE)
      moves[k] = m;
  }
  for (int t = 0; t < num_targets; t++)
    targets[t] = va_arg(ap, int);
  return num_moves > MAX_SEQUENCE ? MAX_SEQUENCE : num_moves;
}

// Takes num_moves moves, then one target point. Plays the sequence starting with color, asks
// attack or find_defense about the target, undoes the sequence, and returns the reading code.
int play_attack_defend_n(int color, int do_attack, int num_moves, ...)
{
  int moves[MAX_SEQUENCE];
  int targets[1];
  va_list ap;
  va_start(ap, num_moves);
  num_moves = read_sequence(ap, num_moves, moves, 1, targets);
  va_end(ap);
  int zz = targets[0];

  int zz_color;
  int played = play_sequence(color, num_moves, moves, "play_attack_defend_n",
                             1, &zz, &zz_color);
  int result;
  // A target that is gone counts as a won attack and a failed defence, without any reading.
  if (captured(zz, zz_color))
    result = do_attack ? WIN : 0;
  else if (do_attack)
    result = attack(zz, NULL);
  else {
    result = find_defense(zz, NULL);
    // When no defence is found but the string cannot be attacked either, it needs no defence, so
    // the defence question still reports WIN.
    if (result == 0 && attack(zz, NULL) == 0)
      result = WIN;
  }
  // The sequence is undone before returning, so the caller sees the board as it was at the call.
  take_back(played);
  return result;
}

// Same as play_attack_defend_n, but with two targets. It asks whether either string can be taken,
// or both saved.
int play_attack_defend2_n(int color, int do_attack, int num_moves, ...)
{
  int moves[MAX_SEQUENCE];
  int targets[2];
  va_list ap;
  va_start(ap, num_moves);
  num_moves = read_sequence(ap, num_moves, moves, 2, targets);
  va_end(ap);
  int astr = targets[0];
  int bstr = targets[1];

  int colors[2];
  int played = play_sequence(color, num_moves, moves, "play_attack_defend_n",
                             2, targets, colors);
  int result;
  // If either target is gone, the attack has already succeeded and defending both has failed.
  if (captured(astr, colors[0]) || captured(bstr, colors[1]))
    result = do_attack ? WIN : 0;
  else if (colors[0] != colors[1])
    result = 0;
  else if (do_attack)
    result = attack_either(astr, bstr);
  else
    result = defend_both(astr, bstr);
  take_back(played);
  return result;
}

// Takes two target points after the moves. do_connect asks string_connect; otherwise it asks
// disconnect.
int play_connect_n(int color, int do_connect, int num_moves, ...)
{
  int moves[MAX_SEQUENCE];
  int targets[2];
  va_list ap;
  va_start(ap, num_moves);
  num_moves = read_sequence(ap, num_moves, moves, 2, targets);
  va_end(ap);
  int astr = targets[0];
  int bstr = targets[1];

  int colors[2];
  int played = play_sequence(color, num_moves, moves, "play_connect_n", 2,
                             targets, colors);
  int result;
  // A captured target, or targets of different colours, counts as already disconnected: connecting
  // fails with 0, and disconnecting succeeds with WIN.
  int gone = captured(astr, colors[0]) || captured(bstr, colors[1])
             || colors[0] != colors[1];
  if (do_connect)
    result = gone ? 0 : string_connect(astr, bstr, NULL);
  else
    result = gone ? WIN : disconnect(astr, bstr, NULL);
  take_back(played);
  return result;
}

// Takes three target points after the moves, all expected to hold stones of one colour. It returns
// 1 when the shape was already broken by the sequence, 0 when its outline no longer fits, and
// otherwise the result of break_through.
int play_break_through_n(int color, int num_moves, ...)
{
  int moves[MAX_SEQUENCE];
  int targets[3];
  va_list ap;
  va_start(ap, num_moves);
  num_moves = read_sequence(ap, num_moves, moves, 3, targets);
  va_end(ap);
  int apos = targets[0];
  int bpos = targets[1];
  int cpos = targets[2];

  int colors[3];
  int played = play_sequence(color, num_moves, moves, "play_break_through_n",
                             3, targets, colors);
  int acolor = colors[0];
  int result;
  if (captured(apos, colors[0]) || captured(bpos, colors[1])
      || captured(cpos, colors[2]) || colors[1] != acolor
      || colors[2] != acolor)
    result = 1;
  else {
    // fpos is the midpoint of apos and cpos. dpos and epos are apos and cpos shifted by the offset
    // from fpos to bpos. Example: apos 100, cpos 102, bpos 121 give fpos 101, dpos 120, epos 122.
    int fpos = (apos + cpos) / 2;
    int dpos = apos + bpos - fpos;
    int epos = bpos + cpos - fpos;
    /* The shape must still be a line with both side points open. */
    if (board[dpos] != EMPTY || board[epos] != EMPTY
        || board[fpos] == acolor)
      result = 0;
    else
      result = break_through(apos, bpos, cpos);
  }
  take_back(played);
  return result;
}

// Returns WIN when the opponent of str's owner, playing at move, leaves str without a defence. If
// str had a defence point, the owner playing it must also fail to save str.
int does_attack(int move, int str)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int dpos = 0;

  // With no trial moves on the stack, the worm data already hold the answer. Deeper in the tree,
  // the attack and defence are read afresh.
  if (stackp == 0) {
    // A string that is already attackable and has no defence is dead anyway, so no move is
    // credited with killing it.
    if (worm[str].attack_code_list[0] != 0
        && worm[str].defense_code_list[0] == 0)
      return 0;
    dpos = worm[str].defense_point_list[0];
  }
  else {
    int acode = 0;
    int dcode = 0;
    attack_and_defend(str, &acode, NULL, &dcode, &dpos);
    if (acode != 0 && dcode == 0)
      return 0;
  }

  // An illegal move attacks nothing.
  if (!trymove(move, other, "does_attack-A", str))
    return 0;
  // An empty str means the move captured it outright. Otherwise, a defence found after the move
  // means the move does not kill.
  if (board[str] != EMPTY && find_defense(str, NULL)) {
    popgo();
    return 0;
  }

  int result = 0;
  // The depth values are raised for the nested reading and lowered again before the move is taken
  // back. Each increase has a matching decrease.
  increase_depth_values();
  // If there is no known defence point, or the owner cannot play it, the earlier check alone
  // decides and the result is WIN.
  if (dpos != 0 && trymove(dpos, color, "does_attack-B", str)) {
    if (board[str] == EMPTY || attack(str, NULL))
      result = WIN;
    popgo();
  }
  else
    result = WIN;
  decrease_depth_values();
  popgo();
  return result;
}

// Returns 1 when str's owner, playing at move, saves str. Then str must be attackable before the
// move, safe after it, and still defendable after the old attack point is played.
int does_defend(int move, int str)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int spos = 0;

  if (stackp == 0) {
    // A string with no attack needs no defence, so no move counts as defending it.
    if (worm[str].attack_code_list[0] == 0)
      return 0;
    spos = worm[str].attack_point_list[0];
  }
  else if (!attack(str, &spos))
    return 0;
  READ_ASSERT(spos != 0, str);

  // An illegal move defends nothing.
  if (!trymove(move, color, "does_defend-A", str))
    return 0;

  int result = 0;
  if (!attack(str, NULL)) {
    increase_depth_values();
    result = 1;
    // If the old attack point cannot be played after the move, result stays 1.
    if (trymove(spos, other, "does_defend-B", str)) {
      result = board[str] != EMPTY && find_defense(str, NULL) != 0;
      popgo();
    }
    decrease_depth_values();
  }
  popgo();
  return result;
}

// Returns 1 when color's move at move leaves apos no longer safe for the opponent to play. An
// illegal move returns 0.
int defend_against(int move, int color, int apos)
{
  if (!trymove(move, color, "defend_against", NO_MOVE))
    return 0;
  int result = safe_move(apos, OTHER_COLOR(color)) == 0;
  popgo();
  return result;
}

int cut_possible(int pos, int color)
{
  // Nonzero when the bits stored for pos share a bit with the opponent's colour value.
  return (cutting_points[pos] & OTHER_COLOR(color)) != 0;
}

// Takes num_moves points and returns 1 if any of them holds a stone of color. With check_alive
// set, that stone's dragon must also not be DEAD.
int somewhere(int color, int check_alive, int num_moves, ...)
{
  // Dragon statuses are only read when check_alive is set, and that is only allowed with no trial
  // moves on the stack.
  READ_ASSERT(stackp == 0 || !check_alive, 0);
  va_list ap;
  va_start(ap, num_moves);
  int found = 0;
  for (int k = 0; k < num_moves; k++) {
    int pos = va_arg(ap, int);
    // Once a stone is found, the loop still reads the remaining arguments but tests nothing more.
    if (found || board[pos] != color)
      continue;
    if (!check_alive || dragon[pos].status != DEAD)
      found = 1;
  }
  va_end(ap);
  return found;
}

// apos and bpos must share exactly one of row and column. The scan walks along the nearest edge,
// starting level with bpos and moving away from apos. Above each edge point it checks five points,
// highest multiple of up first. The first stone met decides: 1 for color, 0 for the opponent.
// Reaching the border returns 0.
int visible_along_edge(int color, int apos, int bpos)
{
  int ai = POS_ROW(apos);
  int aj = POS_COL(apos);
  int bi = POS_ROW(bpos);
  int bj = POS_COL(bpos);
  READ_ASSERT((ai == bi) ^ (aj == bj), apos);

  int pos;
  int forward;
  int up;
  if (ai == bi) {
    /* A common row: look along it from b's column away from a, on the
     * edge row nearest to them. */
    int edge_row = ai < board_size / 2 ? 0 : board_size - 1;
    up = ai < board_size / 2 ? 20 : -20;
    pos = POINT_AT(edge_row, bj);
    forward = bj > aj ? 1 : -1;
  }
  else {
    int edge_col = aj < board_size / 2 ? 0 : board_size - 1;
    up = aj < board_size / 2 ? 1 : -1;
    pos = POINT_AT(bi, edge_col);
    forward = bi > ai ? 20 : -20;
  }

  for (; board[pos] != GRAY; pos += forward) {
    for (int k = 4; k >= 0; k--) {
      // The five points checked above each edge point must all lie on the board.
      READ_ASSERT(board[pos + k * up] != GRAY, pos + k * up);
      int c = board[pos + k * up];
      if (c == color)
        return 1;
      if (c == OTHER_COLOR(color))
        return 0;
    }
  }
  return 0;
}

// Returns 1 when every point matches the point opposite it through the board centre, after the
// optional move. A nonzero move that is occupied or illegal returns 0.
int test_symmetry_after_move(int move, int color, int strict)
{
  int played = 0;
  if (move != 0) {
    if (board[move] != EMPTY
        || !trymove(move, color, "find_mirror_move", NO_MOVE))
      return 0;
    played = 1;
  }
  int result = 1;
  // Each pair is met once from its first point in row order, so only the first half is walked. On
  // a 19 board, half is 180, which leaves out index 180: the centre, which pairs with itself.
  int half = (board_size * board_size) / 2;
  int count = 0;
  for (int i = 0; i < board_size && count < half; i++)
    for (int j = 0; j < board_size && count < half; j++, count++) {
      int a = board[POINT_AT(i, j)];
      int b = board[POINT_AT(board_size - 1 - i, board_size - 1 - j)];
      // The sum of the two point values decides. 0 and 3 always pass, 4 passes unless strict is
      // set, and any other sum clears result.
      int sum = a + b;
      if (sum == 0 || sum == 3)
        continue;
      if (!strict && sum == 4)
        continue;
      result = 0;
    }
  if (played)
    popgo();
  return result;
}

// Looks at each diagonal neighbour that holds a stone of color. apos and bpos are the two points
// next to both move and that diagonal, and both must hold opponent stones. The first diagonal
// whose move gives a working double atari returns 1.
int double_atari(int move, int color, float *value, char safe_stones[])
{
  int other = OTHER_COLOR(color);
  if (board[move] != EMPTY)
    return 0;
  for (int k = 4; k < 8; k++) {
    int diag = move + delta[k];
    int di = deltai[k];
    int dj = deltaj[k];
    int apos = move + 20 * di;
    int bpos = move + dj;
    if (board[diag] != color || board[apos] != other
        || board[bpos] != other)
      continue;
    // With safe_stones given, both opponent strings must still be marked as safe.
    if (safe_stones && (!safe_stones[apos] || !safe_stones[bpos]))
      continue;
    if (!trymove(move, color, "double_atari", NO_MOVE))
      continue;
    // The move fails when its own string is left with at most one liberty, or when both opponent
    // strings remain and can be defended together. A string already captured by the move counts as
    // taken.
    if (countlib(move) <= 1
        || (board[apos] != EMPTY && board[bpos] != EMPTY
            && defend_both(apos, bpos))) {
      popgo();
      continue;
    }
    // The move is taken back before the worm data are read.
    popgo();
    if (value) {
      float sa = worm[apos].effective_size;
      float sb = worm[bpos].effective_size;
      *value = 2 * (sa > sb ? sa : sb);
    }
    if (safe_stones) {
      // The larger string, or apos on a tie, is marked as no longer safe.
      int larger = worm[apos].effective_size >= worm[bpos].effective_size
                       ? apos : bpos;
      mark_string(larger, safe_stones, 0);
    }
    return 1;
  }
  return 0;
}

/* The own dragons next to a move whose safety blunder_size checks. */
static float own_dragon_losses(int move, int color, int lib_count,
                               int *defense_point, char safe_stones[],
                               int *trouble)
{
  // Returns the loss from own dragons next to move that the move puts at risk. It also sets
  // *trouble when a neighbouring string could become short of liberties, which tells blunder_size
  // to run its tactical scan.
  float loss = 0.0f;
  // Holds dragon origins already judged, so a dragon touching move on several sides counts once.
  // At most four are stored.
  int checked[4];
  int num_checked = 0;
  for (int k = 0; k < 4; k++) {
    int p = move + delta[k];
    if (board[p] != color)
      continue;
    // A stone placed after the dragons were built has no dragon record.
    int id = dragon[p].id;
    if (id < 0 || id >= number_of_dragons)
      continue;
    int check = 0;
    // The move's stone would have no more liberties than this neighbour, and at most four.
    if (lib_count <= worm[p].liberties && lib_count <= 4) {
      *trouble = 1;
      check = 1;
    }
    else if (min_eyes(&dragon2[id].genus) <= 2
             && is_proper_eye_space(move))
      check = 1;
    if (!check)
      continue;
    int origin = dragon[p].origin;
    int seen = 0;
    for (int s = 0; s < num_checked; s++)
      if (checked[s] == origin)
        seen = 1;
    if (seen)
      continue;
    checked[num_checked++] = origin;
    // Points marked 2 in safe_stones are never checked here.
    if (safe_stones && safe_stones[p] == 2)
      continue;
    // Only dragons that are ALIVE, or marked in safe_stones, are owl-checked.
    if (dragon[p].status != ALIVE && !(safe_stones && safe_stones[p]))
      continue;
    int safety = dragon2[id].safety;
    if (safety == INVINCIBLE || safety == STRONGLY_ALIVE)
      continue;

    int kworm = 0;
    // WIN means the owl reading confirms the dragon stays safe after the move. LOSS means a
    // smaller part is lost; kworm then names it.
    int acode = owl_confirm_safety(move, p, defense_point, &kworm);
    if (acode == WIN)
      continue;
    if (acode == 0) {
      /* A semeai with a neighbour that cannot win leaves us safe. */
      int id = dragon[p].id;
      for (int r = 0; r < dragon2[id].neighbors; r++) {
        int nd = dragon2[dragon2[id].neighbor_dragons[r]].origin;
        if (board[nd] != OTHER_COLOR(color))
          continue;
        int resulta = 0;
        int resultb = 0;
        owl_analyze_semeai_after_move(move, color, nd, p, &resulta,
                                      &resultb, NULL, 1, NULL, 0);
        // The own dragon counts as safe if some opposing neighbour cannot win the semeai after the
        // move.
        if (resultb == 0) {
          acode = WIN;
          break;
        }
      }
    }
    if (acode == 0) {
      if (verbose)
        gprintf("Dragon at %1m becomes attackable.\n", p);
      // A dragon that becomes attackable costs twice its effective size, and all its stones are
      // unmarked in safe_stones.
      loss += 2.0f * dragon[p].effective_size;
      if (safe_stones)
        mark_dragon(p, safe_stones, 0);
    }
    else if (acode == LOSS) {
      if (verbose)
        gprintf("Dragon at %1m becomes attackable.\n", p);
      // If the move's own stone is the lost string, every own string touching move is counted and
      // unmarked.
      if (kworm == move) {
        for (int r = 0; r < 4; r++) {
          int q = move + delta[r];
          if (board[q] == color) {
            loss += 2.0f * worm[q].effective_size;
            if (safe_stones)
              mark_string(q, safe_stones, 0);
          }
        }
      }
      else if (kworm != 0 && IS_STONE(board[kworm])) {
        loss += 2.0f * worm[kworm].effective_size;
        if (safe_stones)
          mark_string(kworm, safe_stones, 0);
      }
    }
  }
  return loss;
}

// Returns the estimated value lost by color playing at move. It adds dragon losses, own worms that
// become attackable, opponent worms that become defendable, a double atari on the move's
// liberties, and a combination attack. It fills *defense_point with a move that answers the
// danger.
float blunder_size(int move, int color, int *defense_point,
                   char safe_stones[])
{
  int other = OTHER_COLOR(color);
  int libs[5];
  // The move's liberties are counted up to five. lib_count drives the trouble test and the
  // two-liberty double atari check.
  int lib_count = accuratelib(move, color, 5, libs);
  int trouble = 0;
  float loss = 0.0f;
  int save_verbose = verbose;

  if (defense_point)
    *defense_point = 0;
  if (verbose) {
    gprintf("Checking safety of a %s move at %1m\n", color_to_string(color),
            move);
    verbose--;
  }

  loss += own_dragon_losses(move, color, lib_count, defense_point,
                            safe_stones, &trouble);

  // The board-wide tactical scan runs only when a neighbouring string was found short of
  // liberties.
  if (trouble && trymove(move, color, NULL, NO_MOVE)) {
    int move_played = 1;
    increase_depth_values();
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      // Each string is visited once, at its origin.
      if (!IS_STONE(board[pos]) || worm[pos].origin != pos || pos == move)
        continue;
      if (board[pos] == color) {
        // With safe_stones, an own worm counts as safe before the move when it is marked. Without
        // it, the worm must have had no attack.
        int was_safe = safe_stones ? safe_stones[pos] != 0
                                   : worm[pos].attack_code_list[0] == 0;
        if (!was_safe || !attack(pos, NULL))
          continue;
        if (defense_point)
          find_defense(pos, defense_point);
        if (save_verbose)
          gprintf("After %1m Worm at %1m becomes attackable.\n", move, pos);
        // An own worm lost tactically costs its effective size once, not twice.
        loss += worm[pos].effective_size;
        if (safe_stones)
          mark_string(pos, safe_stones, 0);
      }
      else {
        // Only opponent worms that were attackable and had no defence are considered, and only
        // those that gain a defence after the move.
        if (!(worm[pos].attack_code_list[0] != 0
              && worm[pos].defense_code_list[0] == 0))
          continue;
        if (!find_defense(pos, NULL))
          continue;
        /* Judge the worm on the position without the move. */
        decrease_depth_values();
        popgo();
        move_played = 0;
        float added = 0.0f;
        // The worm is valued by the owl reading of the move on the position before it. If the move
        // does not owl-attack the worm, the worm is counted as saved.
        if (owl_does_attack(move, pos, NULL) != WIN) {
          added = 2.0f * worm[pos].effective_size;
          if (save_verbose)
            gprintf("After %1m worm at %1m becomes defendable - A.\n", move,
                    pos);
        }
        else if (dragon[pos].status != ALIVE) {
          // When the owl attack works but the dragon is not ALIVE, a semeai between the worm and
          // one of its extended chain links, won after the move, also counts.
          int adj[MAXCHAIN_READING];
          int n = extended_chainlinks(pos, adj, 0);
          for (int r = 0; r < n; r++) {
            int resulta = 0;
            owl_analyze_semeai_after_move(move, color, pos, adj[r],
                                          &resulta, NULL, NULL, 1, NULL, 1);
            if (resulta != 0) {
              added = 2.0f * worm[pos].effective_size;
              if (save_verbose)
                gprintf("After %1m worm at %1m becomes defendable - B.\n",
                        move, pos);
              break;
            }
          }
        }
        // The move is replayed to continue the scan. If it is now refused, the scan ends with
        // move_played 0, so nothing more is popped.
        if (!trymove(move, color, NULL, NO_MOVE))
          break;
        move_played = 1;
        increase_depth_values();
        if (added > 0.0f) {
          loss += added;
          if (defense_point) {
            int x = 0;
            // x is an attack on the worm after the move, which makes it the first candidate
            // defence point.
            if (board[pos] == EMPTY || !attack(pos, &x) || x == 0) {
              if (save_verbose)
                gprintf("No attack found (unexpectedly) on %1m after move at %1m.\n",
                        pos, move);
            }
            else {
              *defense_point = x;
              decrease_depth_values();
              popgo();
              move_played = 0;
              // If color cannot play x first, or the worm can still be defended after color plays
              // x, the attack point y found on the position without the move is used instead.
              if (!is_legal(x, color)
                  || play_attack_defend_n(color, 0, 1, x, pos) != 0) {
                int y = 0;
                if (attack(pos, &y))
                  *defense_point = y;
              }
              if (!trymove(move, color, NULL, NO_MOVE))
                break;
              move_played = 1;
              increase_depth_values();
            }
          }
        }
      }
    }

    // When the move had two liberties, the opponent may play on one of them with a double atari.
    // The first one found is charged, and it becomes the defence point if color can safely play
    // there.
    if (move_played && lib_count == 2) {
      int new_libs[2];
      findlib(move, 2, new_libs);
      for (int k = 0; k < 2; k++) {
        float v = 0.0f;
        if (board[new_libs[k]] == EMPTY
            && double_atari(new_libs[k], other, &v, safe_stones)) {
          if (defense_point && safe_move(new_libs[k], color) == WIN)
            *defense_point = new_libs[k];
          if (save_verbose)
            gprintf("Double threat appears at %1m.\n", new_libs[k]);
          loss += v;
          break;
        }
      }
    }
    if (move_played) {
      decrease_depth_values();
      popgo();
    }
  }

  /* Checking which points stop a combination costs many times more than
   * finding it; only a caller that wants the defence point pays for it. */
  char defense_moves[POS_ARRAY_SIZE];
  // Points left unmarked read as zero, so only points that atari_atari_blunder_size marks are
  // treated as defences.
  memset(defense_moves, 0, sizeof(defense_moves));
  int aa = atari_atari_blunder_size(color, move,
                                    defense_point ? defense_moves : nullptr,
                                    safe_stones);
  if (aa > 0) {
    if (defense_point) {
      *defense_point = 0;
      // The first marked point in board order replaces any defence point found earlier.
      for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++)
        if (board[p] != GRAY && defense_moves[p]) {
          *defense_point = p;
          break;
        }
    }
    if (save_verbose)
      gprintf("Combination attack appears.\n");
    loss += (float) aa;
  }

  verbose = save_verbose;
  return loss;
}

int confirm_safety(int move, int color, int *defense_point,
                   char safe_stones[])
{
  // Returns 1 only when blunder_size finds no loss at all.
  return blunder_size(move, color, defense_point, safe_stones) == 0.0f;
}

void change_dragon_status(int dr, int status)
{
  // Every point whose dragon origin matches dr's dragon origin gets the new status.
  int origin = dragon[dr].origin;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (board[pos] != GRAY && dragon[pos].origin == origin)
      dragon[pos].status = status;
}
