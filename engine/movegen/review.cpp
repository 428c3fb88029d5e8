/* The review of the collected move reasons: reasons that need a trial
 * move on the point (extra tactical attacks and defences, owl upgrades,
 * vital eye points, large-scale owl attacks), move safety, induced
 * secondary reasons; then the valuation and the choice. */

#include "engine/movegen/value_moves.h"

#include <initializer_list>

#include "engine/analysis/analysis.h"
#include "engine/analysis/phase_marks.h"
#include "engine/board/board.h"
#include "engine/connect/readconnect.h"
#include "engine/movegen/move_reasons.h"
#include "engine/movegen/value_internal.h"
#include "engine/owl/owl.h"
#include "engine/reading/reading.h"

namespace {

// Attack kinds, strategic attacks included; do_find_more_owl_attack_and_defense_moves asks for an
// owl attack rather than an owl defence for these.
bool is_attack_kind(int kind)
{
  return kind == REASON_ATTACK || kind == REASON_ATTACK_GOOD_KO
         || kind == REASON_ATTACK_BAD_KO || kind == REASON_STRATEGICAL_ATTACK;
}

// REASON_CONNECTION counts as a defence kind, although its what is an index into
// conn_worm1/conn_worm2 and not a stone; do_find_more_owl_attack_and_defense_moves turns it into
// the two dragons it joins.
bool is_defense_kind(int kind)
{
  return kind == REASON_DEFENSE || kind == REASON_DEFENSE_GOOD_KO
         || kind == REASON_DEFENSE_BAD_KO || kind == REASON_STRATEGICAL_DEFENSE
         || kind == REASON_CONNECTION;
}

// Only the six owl attack and owl defence kinds, with their ko forms; threats, uncertain,
// prevent-threat, gain and loss reasons are left out.
bool is_owl_kind(int kind)
{
  return kind == REASON_OWL_ATTACK || kind == REASON_OWL_ATTACK_GOOD_KO
         || kind == REASON_OWL_ATTACK_BAD_KO || kind == REASON_OWL_DEFENSE
         || kind == REASON_OWL_DEFENSE_GOOD_KO || kind == REASON_OWL_DEFENSE_BAD_KO;
}

/* The reason kind and target of entry k of pos's list, false after the
 * last entry.  The list may grow while it is walked. */
bool reason_at(int pos, int k, int *kind, int *what)
{
  // The bound is checked before the entry is read, so a full list with no -1 terminator ends at
  // MAX_REASONS. The index is read again on every call, so entries appended by the loop body are
  // visited too.
  if (k >= MAX_REASONS || move[pos].reason[k] < 0)
    return false;
  const move_reason_record &r = move_reasons[move[pos].reason[k]];
  *kind = r.type;
  *what = r.what;
  return true;
}

// Decides which points step 2 tries: only plain tactical attacks and defences in any ko form,
// connections and cuts count; strategic and owl reasons do not.
bool has_tactical_or_connection_reason(int pos)
{
  int kind, what;
  for (int k = 0; reason_at(pos, k, &kind, &what); k++)
    if (kind == REASON_ATTACK || kind == REASON_ATTACK_GOOD_KO
        || kind == REASON_ATTACK_BAD_KO || kind == REASON_DEFENSE
        || kind == REASON_DEFENSE_GOOD_KO || kind == REASON_DEFENSE_BAD_KO
        || kind == REASON_CONNECTION || kind == REASON_CUT)
      return true;
  return false;
}

/* Owl results registered only when the reader says what they win or
 * lose: a gain or a loss names the worm concerned. */
void register_owl_attack(int pos, int dr, int kworm, int result)
{
  // A GAIN with no worm is dropped; WIN, ko and other results are stored together with kworm.
  if (result == GAIN && kworm == NO_MOVE)
    return;
  add_owl_attack_move(pos, dr, kworm, result);
}

void register_owl_defense(int pos, int dr, int kworm, int result)
{
  // A LOSS becomes a loss reason against kworm, and is dropped when no worm is named; every other
  // result is stored as an owl defence with that code.
  if (result == LOSS) {
    if (kworm != NO_MOVE)
      add_loss_move(pos, dr, kworm);
  }
  else
    add_owl_defense_move(pos, dr, result);
}

/* ---- Step 2: extra attack and defence points ---------------------- */

void find_more_attack_and_defense_moves(int color)
{
  // For each point holding a tactical or connection reason, plays the move and checks every worm
  // that has both an attack and a defence code and is not yet tied to the point; a clear gain adds
  // a new attack or defence reason at the point.
  int other = OTHER_COLOR(color);
  // Static so the board-sized tables stay off the stack. Filled once, from worm origins only,
  // before any trial move, so each unstable worm appears once.
  static int unstable[POS_ARRAY_SIZE];
  int num_unstable = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (IS_STONE(board[pos]) && worm[pos].origin == pos
        && worm[pos].attack_code_list[0] != 0 && worm[pos].defense_code_list[0] != 0)
      unstable[num_unstable++] = pos;

  // Paired with decrease_depth_values at the end; the loop has no early return, only continue, so
  // the two calls always stay balanced.
  increase_depth_values();
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos) || !has_tactical_or_connection_reason(pos))
      continue;
    TRACE("%1m ", pos);
    /* Asked before the trial move, which may capture the worm. */
    static bool known[POS_ARRAY_SIZE];
    for (int k = 0; k < num_unstable; k++) {
      int w = unstable[k];
      known[k] = worm[w].color == color ? defense_move_reason_known(pos, w) != 0
                                        : attack_move_reason_known(pos, w) != 0;
    }
    // An illegal move skips the point; no popgo is due because nothing was played.
    if (!trymove(pos, color, "find_more_attack_and_defense_moves", NO_MOVE))
      continue;
    bool first_trace = true;
    for (int k = 0; k < num_unstable; k++) {
      int w = unstable[k];
      const worm_record &wr = worm[w];
      if (known[k])
        continue;
      if (wr.color == color) {
        // The attack result after our move; if it is still at least the worm's best recorded
        // attack code, the move defends nothing new.
        int a = attack(w, nullptr);
        if (a >= wr.attack_code_list[0])
          continue;
        bool nothing = false;
        // Also tries the opponent's first recorded attack point as a reply. If that captures the
        // worm, the defence fails. Otherwise WIN - find_defense is the attacker's result after the
        // reply, and the larger of the two results is kept.
        if (trymove(wr.attack_point_list[0], other, "find_more_attack_and_defense_moves", w)) {
          if (board[w] == EMPTY)
            nothing = true;
          else {
            int b = WIN - find_defense(w, nullptr);
            if (b > a) {
              a = b;
              if (a >= wr.attack_code_list[0])
                nothing = true;
            }
          }
          popgo();
        }
        if (nothing)
          continue;
        if (verbose && first_trace)
          gprintf("\n");
        first_trace = false;
        // The defence code is WIN minus the attacker's best result: an attack result of 0 gives a
        // full WIN, while a ko result gives a smaller code.
        add_defense_move(pos, w, WIN - a);
        TRACE("%ofound extra point of defense of %1m at %1m code %d\n", w, pos, WIN - a);
      }
      else {
        // Stays 0 when our move captured the worm outright, so the attack is stored with code WIN.
        int d = 0;
        if (board[w] != EMPTY) {
          /* Not captured by the move itself. */
          d = find_defense(w, nullptr);
          // Goes on only when our move pushed the defence below the worm's recorded defence code
          // while the attack result stays at least as good as its recorded code.
          if (d >= wr.defense_code_list[0] || attack(w, nullptr) < wr.attack_code_list[0])
            continue;
          bool nothing = false;
          // The opponent replies at its first recorded defence point; WIN - attack is its defence
          // result after that reply, and the larger value is kept in d.
          if (trymove(wr.defense_point_list[0], other, "find_more_attack_and_defense_moves", w)) {
            int b = WIN - attack(w, nullptr);
            if (b > d) {
              d = b;
              if (d >= wr.defense_code_list[0])
                nothing = true;
            }
            popgo();
          }
          if (nothing)
            continue;
        }
        if (verbose && first_trace)
          gprintf("\n");
        first_trace = false;
        add_attack_move(pos, w, WIN - d);
        TRACE("%ofound extra point of attack of %1m at %1m code %d\n", w, pos, WIN - d);
      }
    }
    // Takes back the trial move played for this pos.
    popgo();
  }
  decrease_depth_values();
}

/* ---- Step 3: large-scale owl attacks ------------------------------ */

/* The smaller of the distances of x to lo and to hi. */
int nearer_distance(int x, int lo, int hi)
{
  // For example x=5, lo=2, hi=4 gives a=3 and b=1, so the result is 1. Inside the range the result
  // is the distance to the nearer edge, not 0.
  int a = x > lo ? x - lo : lo - x;
  int b = x > hi ? x - hi : hi - x;
  return a < b ? a : b;
}

// The owl node limit is set to 350 at distance 0 or 1 and to 150 further out, but never above the
// limit already in force: if old_limit is lower it is put back at once.
void try_large_scale_move(int pos, int target, int dist)
{
  int kworm = NO_MOVE;
  DEBUG(DEBUG_LARGE_SCALE, "Trying large scale move %1m on %1m\n", pos, target);
  increase_depth_values();
  int old_limit;
  change_owl_node_limit(dist <= 1 ? 350 : 150, &old_limit);
  if (old_limit < (dist <= 1 ? 350 : 150))
    change_owl_node_limit(old_limit, nullptr);
  // A move already known to owl-attack the target is not read again.
  if (!owl_attack_move_reason_known(pos, target)) {
    int result;
    {
      QuieterVerbose quiet;
      result = owl_does_attack(pos, target, &kworm);
    }
    // Only a clean WIN that also reaches the dragon's recorded owl attack code is stored; ko
    // results are only traced.
    if (result == WIN && result >= DRAGON2(target).owl_attack_code) {
      register_owl_attack(pos, target, kworm, result);
      DEBUG(DEBUG_LARGE_SCALE, "Move at %1m owl-attacks %1m on a large scale(%s).\n",
            pos, target, result_to_string(result));
    }
    else
      DEBUG(DEBUG_LARGE_SCALE,
            "Move at %1m isn't a clean large scale attack on %1m (%s).\n", pos,
            target, result_to_string(result));
    DEBUG(DEBUG_LARGE_SCALE, "  owl nodes used = %d, dist = %d\n",
          get_owl_node_counter(), dist);
  }
  // Puts back the caller's node limit in both branches, and decreases the depth values to match
  // the increase above.
  change_owl_node_limit(old_limit, nullptr);
  decrease_depth_values();
}

// Looks for owl attacks on small enemy dragons (at most 6 stones), critical by either status, at
// empty points that already hold some reason, working in square rings around the dragon's bounding
// box.
void find_large_scale_owl_attack_moves(int color)
{
  int other = OTHER_COLOR(color);
  DEBUG(DEBUG_LARGE_SCALE, "\nTrying to find large scale attack moves.\n");
  for (int target = BOARDMIN; target < POS_ARRAY_SIZE; target++) {
    if (board[target] != other || dragon[target].origin != target
        || (dragon[target].status != CRITICAL && DRAGON2(target).owl_status != CRITICAL))
      continue;
    if (dragon[target].size > 6)
      continue;
    DEBUG(DEBUG_LARGE_SCALE, "Small critical dragon found at %1m\n", target);
    // Sentinels: every stone of the dragon pulls them inwards, so after the scan they mark the
    // stones' extreme rows and columns.
    int top = board_size, bottom = -1, left = board_size, right = -1;
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (ON_BOARD(pos) && IS_STONE(board[pos]) && dragon[pos].origin == target) {
        int i = POS_ROW(pos), j = POS_COL(pos);
        top = i < top ? i : top;
        bottom = i > bottom ? i : bottom;
        left = j < left ? j : left;
        right = j > right ? j : right;
      }
    for (int dist = 0; dist <= 3; dist++)
      for (int i = top - dist; i <= bottom + dist; i++)
        for (int j = left - dist; j <= right + dist; j++) {
          if (i < 0 || j < 0 || i >= board_size || j >= board_size)
            continue;
          int pos = POINT_AT(i, j);
          // A point with no reason at all (reason[0] of -1) is never tried.
          if (board[pos] != EMPTY || move[pos].reason[0] < 0)
            continue;
          int row = nearer_distance(i, top, bottom);
          int col = nearer_distance(j, left, right);
          // The ring test: a point is tried only in the pass whose dist equals the larger of its
          // row and column distances, so each point is tried once, even though the widening boxes
          // cover it several times.
          if ((row > col ? row : col) != dist)
            continue;
          try_large_scale_move(pos, target, dist);
        }
  }
}

/* ---- Step 4: owl upgrades, vital eye points, critical neighbours --- */

void upgrade_all_reasons(int color)
{
  // Walks each reason list by index; the owl reasons appended on the way are visited too, but
  // do_find_more_owl_attack_and_defense_moves returns at once for owl kinds.
  TRACE("\nTrying to upgrade strategical attack and defense moves.\n");
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos))
      continue;
    int kind, what;
    for (int k = 0; reason_at(pos, k, &kind, &what); k++)
      do_find_more_owl_attack_and_defense_moves(color, pos, kind, what);
  }
}

// For our eye spaces with a defence point, up to three vital defence points are tried for the
// first adjacent dragon; for the opponent's eye spaces, up to three vital attack points.
// REASON_VITAL_EYE lets the upgrade choose defence or attack from the dragon's colour.
void try_vital_eye_moves(int color)
{
  int other = OTHER_COLOR(color);
  struct eye_space_record *own_eye = color == WHITE ? white_eye : black_eye;
  struct eye_space_record *their_eye = color == WHITE ? black_eye : white_eye;
  struct vital_point_record *own_vital =
      color == WHITE ? white_vital_points : black_vital_points;
  struct vital_point_record *their_vital =
      color == WHITE ? black_vital_points : white_vital_points;

  TRACE("\nTrying vital eye moves as owl attacks.\n");
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos))
      continue;
    int dr;
    if (own_eye[pos].origin == pos && own_eye[pos].defense_point != NO_MOVE
        && find_eye_dragons(pos, own_eye, color, &dr, 1) > 0)
      for (int k = 0; k < 3 && own_vital[pos].defense_point_list[k] != NO_MOVE; k++)
        do_find_more_owl_attack_and_defense_moves(
            color, own_vital[pos].defense_point_list[k], REASON_VITAL_EYE, dr);
    if (their_eye[pos].origin == pos && their_eye[pos].attack_point != NO_MOVE
        && find_eye_dragons(pos, their_eye, other, &dr, 1) > 0)
      for (int k = 0; k < 3 && their_vital[pos].attack_point_list[k] != NO_MOVE; k++)
        do_find_more_owl_attack_and_defense_moves(
            color, their_vital[pos].attack_point_list[k], REASON_VITAL_EYE, dr);
  }
}

/* A point with an owl move against a neighbour of a critical dragon may
 * attack or defend the critical dragon as well. */
void try_owl_moves_near_critical_dragons(int color)
{
  QuieterVerbose quiet;
  // Every owl-critical dragon of either colour, by origin.
  for (int dd = BOARDMIN; dd < POS_ARRAY_SIZE; dd++) {
    if (!IS_STONE(board[dd]) || dragon[dd].origin != dd
        || DRAGON2(dd).owl_status != CRITICAL)
      continue;
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (board[pos] != EMPTY)
        continue;
      int kind, what;
      bool found = false;
      // The point qualifies when one of its owl attack or defence reasons aims at a dragon that
      // neighbours dd.
      for (int k = 0; reason_at(pos, k, &kind, &what) && !found; k++)
        if (is_owl_kind(kind) && are_neighbor_dragons(dd, what))
          found = true;
      if (!found)
        continue;
      int kworm = NO_MOVE;
      // Our own critical dragon is tried for an owl defence, the opponent's for an owl attack; in
      // both cases the result must be nonzero and at least the dragon's recorded code.
      if (board[dd] == color) {
        if (owl_defense_move_reason_known(pos, dd))
          continue;
        int result = owl_does_defend(pos, dd, &kworm);
        if (result != 0 && result >= DRAGON2(dd).owl_defense_code) {
          register_owl_defense(pos, dd, kworm, result);
          TRACE("Move at %1m also owl defends %1m (%s).\n", pos, dd,
                result_to_string(result));
        }
      }
      else {
        if (owl_attack_move_reason_known(pos, dd))
          continue;
        int result = owl_does_attack(pos, dd, &kworm);
        if (result != 0 && result >= DRAGON2(dd).owl_attack_code) {
          register_owl_attack(pos, dd, kworm, result);
          TRACE("Move at %1m also owl attacks %1m (%s).\n", pos, dd,
                result_to_string(result));
        }
      }
    }
  }
}

/* ---- Step 6: induced secondary reasons ---------------------------- */

/* Connections and cuts that a tactical attack or defence of worm aa at pos
 * brings about. */
void induce_from_tactical(int color, int pos, int kind, int aa)
{
  int owner = board[aa];
  int enemy = OTHER_COLOR(owner);
  int mover = kind == REASON_ATTACK ? enemy : owner;
  // Skips worms that cannot be defended (defence code 0) and worms in inessential dragons.
  if (worm[aa].defense_code_list[0] == 0 || DRAGON2(aa).safety == INESSENTIAL)
    return;
  // move_is_safe is set by examine_move_safety, which is why complete_move_reasons runs this step
  // after it.
  if (kind == REASON_DEFENSE && !move[pos].move_is_safe)
    return;

  int links[MAXCHAIN];
  int num_links = extended_chainlinks(aa, links, 1);
  // Each unordered pair of same-coloured neighbouring strings is checked once.
  for (int i = 0; i < num_links; i++)
    for (int j = i + 1; j < num_links; j++) {
      int a = links[i], b = links[j];
      if (board[a] != board[b])
        continue;
      int pair_color = board[a];
      // An attack looks at pairs of the mover's colour that can be cut now. A defence looks at
      // enemy pairs that connect now (a possible cut) and at the owner's pairs that can be cut now
      // (a possible connection).
      if (kind == REASON_ATTACK) {
        if (pair_color != mover || !disconnect(a, b, nullptr))
          continue;
      }
      else if (pair_color == enemy) {
        if (!string_connect(a, b, nullptr))
          continue;
      }
      else if (!disconnect(a, b, nullptr))
        continue;

      int connection = -1;
      if (trymove(pos, mover, "induce_secondary_move_reasons", NO_MOVE)) {
        if (IS_STONE(board[a]) && IS_STONE(board[b])) {
          if (pair_color == enemy && kind == REASON_DEFENSE) {
            if (!string_connect(a, b, nullptr)) {
              add_cut_move(pos, a, b);
              DEBUG(DEBUG_MOVE_REASONS,
                    "Cut move at %1m induced for %1m/%1m due to defense of %1m\n",
                    pos, a, b, aa);
            }
          }
          else if (!disconnect(a, b, nullptr)) {
            add_connection_move(pos, a, b);
            connection = find_connection(a, b);
            DEBUG(DEBUG_MOVE_REASONS,
                  kind == REASON_ATTACK
                      ? "Connection move at %1m induced for %1m/%1m due to attack of %1m\n"
                      : "Connection move at %1m induced for %1m/%1m due to defense of %1m\n",
                  pos, a, b, aa);
          }
        }
        popgo();
      }
      // Runs after popgo, so the owl reading starts from the position without the trial stone.
      if (connection >= 0)
        do_find_more_owl_attack_and_defense_moves(color, pos, REASON_CONNECTION,
                                                  connection);
    }

  // Strategic attacks are induced only by defences.
  if (kind != REASON_DEFENSE)
    return;
  /* A defence that leaves weak enemy dragons around becomes an attack on
   * them. */
  int dragons[MAXCHAIN];
  int num_dragons = 0;
  int big_lively = 0;
  // Collects the distinct enemy dragon origins among the neighbouring strings and counts the ones
  // with more than one stone that are not dead.
  for (int k = 0; k < num_links; k++) {
    int l = links[k];
    if (board[l] != enemy)
      continue;
    int origin = dragon[l].origin;
    bool seen = false;
    for (int m = 0; m < num_dragons; m++)
      if (dragons[m] == origin)
        seen = true;
    if (seen)
      continue;
    dragons[num_dragons++] = origin;
    if (dragon[origin].size > 1 && dragon[origin].status != DEAD)
      big_lively++;
  }
  // Goes on only for a defended worm of at least 4 stones, or when at least two such lively enemy
  // dragons border it.
  if (worm[aa].size < 4 && big_lively < 2)
    return;
  for (int m = 0; m < num_dragons; m++) {
    int d = dragons[m];
    if (dragon[d].status == DEAD || !dragon_weak(d))
      continue;
    add_strategical_attack_move(pos, d);
    do_find_more_owl_attack_and_defense_moves(color, pos, REASON_STRATEGICAL_ATTACK, d);
    DEBUG(DEBUG_MOVE_REASONS,
          "Strategical attack move at %1m induced for %1m due to defense of %1m\n",
          pos, d, aa);
  }
}

void induce_from_owl_attack(int color, int pos, int dd)
{
  const dragon_info_record &info = DRAGON2(dd);
  // Each of our own neighbouring dragons that has no tactical attack code and no semeai is given a
  // strategic defence at pos, then tried for an owl defence.
  for (int k = 0; k < info.neighbors; k++) {
    int n = dragon2[info.neighbor_dragons[k]].origin;
    if (board[n] != color || worm[n].attack_code_list[0] != 0
        || DRAGON2(n).semeais != 0)
      continue;
    add_strategical_defense_move(pos, n);
    do_find_more_owl_attack_and_defense_moves(color, pos, REASON_STRATEGICAL_DEFENSE, n);
    DEBUG(DEBUG_MOVE_REASONS,
          "Strategic defense at %1m induced for %1m due to owl attack on %1m\n", pos,
          n, dd);
  }
}

/* A connection at a point where the opponent could cut may also connect
 * the strings around nearby cutting points. */
void induce_from_connection(int color, int pos, int connection)
{
  int other = OTHER_COLOR(color);
  int w1 = conn_worm1[connection];
  int w2 = conn_worm2[connection];
  // Nothing is induced unless the opponent could cut at pos itself.
  if (!cut_possible(pos, other))
    return;
  for (int cut = BOARDMIN; cut < POS_ARRAY_SIZE; cut++) {
    // Candidate cutting points are empty points within square distance 5 of pos where the opponent
    // could cut.
    if (board[cut] != EMPTY || !cut_possible(cut, other) || square_dist(pos, cut) > 5)
      continue;
    for (int k = 0; k < 8; k++) {
      int s = cut + delta[k];
      // Our stones next to the cutting point that belong to neither connected string.
      if (board[s] != color || same_string(s, w1) || same_string(s, w2))
        continue;
      int found[2];
      int num_found = 0;
      // With our stone at pos, s is linked to w1 and to w2 wherever it can no longer be cut off;
      // found holds at most these two connection indices.
      if (trymove(pos, color, "induce_secondary_move_reasons-B", NO_MOVE)) {
        for (int w : {w1, w2})
          if (!disconnect(s, w, nullptr)) {
            add_connection_move(pos, s, w);
            found[num_found++] = find_connection(s, w);
            DEBUG(DEBUG_MOVE_REASONS,
                  "Connection at %1m induced for %1m/%1m due to connection at %1m/%1m\n",
                  pos, s, w, w1, w2);
          }
        popgo();
      }
      for (int f = 0; f < num_found; f++)
        if (found[f] >= 0)
          do_find_more_owl_attack_and_defense_moves(color, pos, REASON_CONNECTION,
                                                    found[f]);
    }
  }
}

void induce_secondary_move_reasons(int color)
{
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos))
      continue;
    int kind, what;
    // The reasons appended here (connections, cuts, strategic attacks and defences) are walked as
    // well, so an induced connection can in turn induce more connections.
    for (int k = 0; reason_at(pos, k, &kind, &what); k++) {
      if (kind == REASON_ATTACK || kind == REASON_DEFENSE)
        induce_from_tactical(color, pos, kind, what);
      else if (kind == REASON_OWL_ATTACK)
        induce_from_owl_attack(color, pos, what);
      else if (kind == REASON_CONNECTION)
        induce_from_connection(color, pos, what);
    }
  }
}

}  // namespace

// Tries to turn an attack, defence, connection or vital-eye reason at pos into an owl attack or
// defence on the dragon behind it, provided that dragon is owl-critical and not inessential.
void do_find_more_owl_attack_and_defense_moves(int color, int pos, int kind,
                                               int what)
{
  if (!is_attack_kind(kind) && !is_defense_kind(kind) && kind != REASON_VITAL_EYE)
    return;
  if (what < 0)
    return;
  QuieterVerbose quiet;

  int targets[2] = {NO_MOVE, NO_MOVE};
  // A connection names two dragons; when both worms belong to the same dragon it is tried only
  // once.
  if (kind == REASON_CONNECTION) {
    targets[0] = dragon[conn_worm1[what]].origin;
    targets[1] = dragon[conn_worm2[what]].origin;
    if (targets[1] == targets[0])
      targets[1] = NO_MOVE;
  }
  else
    targets[0] = dragon[what].origin;

  for (int dd : targets) {
    if (dd == NO_MOVE || !IS_STONE(board[dd]))
      continue;
    const dragon_info_record &info = DRAGON2(dd);
    if (info.safety == INESSENTIAL || info.owl_status != CRITICAL)
      continue;
    int kworm = NO_MOVE;
    // Attack kinds, and vital eye points of an opponent dragon, lead to an owl attack; defence
    // kinds, connections and our own vital eye points lead to an owl defence.
    if (is_attack_kind(kind) || (kind == REASON_VITAL_EYE && board[dd] != color)) {
      if (owl_attack_move_reason_known(pos, dd))
        continue;
      int result = owl_does_attack(pos, dd, &kworm);
      // A nonzero result that is at least the dragon's recorded owl attack code is stored through
      // register_owl_attack, which drops a GAIN with no worm.
      if (result != 0 && result >= info.owl_attack_code) {
        register_owl_attack(pos, dd, kworm, result);
        TRACE("Move at %1m upgraded to owl attack on %1m (%s).\n", pos, dd,
              result_to_string(result));
      }
    }
    else {
      if (owl_defense_move_reason_known(pos, dd))
        continue;
      int result = owl_does_defend(pos, dd, &kworm);
      if (result != 0 && result >= info.owl_defense_code) {
        register_owl_defense(pos, dd, kworm, result);
        TRACE("Move at %1m upgraded to owl defense for %1m (%s).\n", pos, dd,
              result_to_string(result));
      }
    }
  }
}

// The order matters: the extra tactical reasons come first, so the owl upgrades see them; move
// safety comes before the induced reasons, because induce_from_tactical reads move_is_safe.
void complete_move_reasons(int color)
{
  // Set before anything else, since the valuation reads the colour to move from here.
  current_color = color;
  start_timer(2);
  TRACE("\nLooking for additional attack and defense moves. Trying moves ...\n");

  find_more_attack_and_defense_moves(color);
  time_report(2, "  find_more_attack_and_defense_moves", NO_MOVE, 1.0);

  // All the owl steps run only above level 5; the large-scale search also needs large_scale.
  if (level > 5) {
    if (large_scale) {
      find_large_scale_owl_attack_moves(color);
      time_report(2, "  find_large_scale_owl_attack_moves", NO_MOVE, 1.0);
    }
    upgrade_all_reasons(color);
    try_vital_eye_moves(color);
    try_owl_moves_near_critical_dragons(color);
    time_report(2, "  find_more_owl_attack_and_defense_moves", NO_MOVE, 1.0);
  }

  {
    QuieterVerbose quiet;
    examine_move_safety(color);
  }
  time_report(2, "  examine_move_safety", NO_MOVE, 1.0);

  induce_secondary_move_reasons(color);
  time_report(2, "  induce_secondary_move_reasons", NO_MOVE, 1.0);

  if (printworms || verbose)
    list_move_reasons(stderr, NO_MOVE);
}

// Completes the reasons, values every move, redistributes points and rebuilds the top-move list
// before find_best_move; its result is returned as it stands.
int review_move_reasons(int *chosen_move, float *chosen_value, int color,
                        float threat_only_value, float score, int *allowed_points)
{
  PHASE_END("before the review");
  complete_move_reasons(color);
  PHASE_END("review: more reasons, move safety");
  value_moves(color, threat_only_value, score);
  redistribute_points();
  rebuild_top_moves();
  PHASE_END("review: move values");
  time_report(2, "  value_moves", NO_MOVE, 1.0);
  int found = find_best_move(chosen_move, chosen_value, color, allowed_points);
  PHASE_END("review: best move and blunder checks");
  return found;
}
