/* Tactical points of the worms: moves that capture or save each worm and
 * moves that threaten either, found by tactical reading, by the attack
 * and defence pattern databases and by cross-checks between worms; and
 * their registration as move reasons.  Everything runs on the real
 * position; a list changes only after every trial move is taken back. */

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/analysis/worm_tactics.h"
#include "engine/board/board.h"
#include "engine/movegen/move_reasons.h"
#include "engine/reading/reading.h"
#include "patterns/db/databases.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"

namespace {

// True only for a point inside the array bounds that holds a stone and is its worm's origin, so
// the loops over all points visit each worm exactly once.
bool is_origin_stone(int pos)
{
  return pos >= BOARDMIN && pos < POS_ARRAY_SIZE && IS_STONE(board[pos])
         && worm[pos].origin == pos;
}

bool can_be_captured(int w)
{
  return worm[w].attack_code_list[0] != 0;
}

bool has_defense(int w)
{
  return worm[w].defense_code_list[0] != 0;
}

/* Drops a match whose constraint or helper rejects it. */
bool pattern_accepts(pattern_record *pattern, int ll, int move, int color,
                     const char *kind)
{
  // The constraint is checked first. The helper runs only when the constraint passed or the
  // pattern has none. Either one returning zero rejects the match.
  int accepted = 1;
  if ((pattern->autohelper_kinds & HAVE_CONSTRAINT)
      && !pattern->autohelper_fn(ll, move, color, 0))
    accepted = 0;
  else if (pattern->helper && !pattern->helper(pattern, ll, move, color))
    accepted = 0;
  if (!accepted && (debug & DEBUG_WORMS))
    gprintf("%s pattern %s+%d rejected by helper at %1m\n", kind,
            pattern->pattern_name, ll, move);
  return accepted;
}

/* The attack patterns suggest moves against the X strings of the match
 * with at most 4 liberties; reading confirms them. */
void attack_callback(int anchor, int color, pattern_record *pattern, int ll,
                     void *data)
{
  (void) data;
  // The suggested move is the pattern's stored offset, transformed by the match's orientation ll
  // and added to the anchor.
  int move = anchor + transformation[pattern->suggested_move][ll];
  if (!pattern_accepts(pattern, ll, move, color, "Attack"))
    return;
  for (int k = 0; k < pattern->element_count; k++) {
    if (pattern->patn[k].att != ELEM_OPPONENT)
      continue;
    int str = worm[anchor + transformation[pattern->patn[k].offset_index][ll]]
                  .origin;
    // Strings with more than four liberties are skipped. So is a move already in the string's
    // attack list, which saves a trial move.
    if (worm[str].liberties > 4 || attack_move_known(move, str))
      continue;
    if (!trymove(move, color, "attack_callback", str))
      continue;
    // dcode is the defender's result after the move. It is 0 when the string was captured
    // outright, and WIN when the string can no longer be attacked at all, meaning the move failed.
    // Otherwise it is what find_defense reports.
    int dcode;
    if (board[str] == EMPTY)
      dcode = 0;
    else if (!attack(str, NULL))
      dcode = WIN;
    else
      dcode = find_defense(str, NULL);
    popgo();
    // The move is kept only when it works and its reversed code is at least slot 0 of the attack
    // codes. On a worm with no attack yet, slot 0 is 0, so any working attack is recorded.
    if (dcode != WIN && REVERSE_RESULT(dcode) >= worm[str].attack_code_list[0]) {
      change_attack(str, move, REVERSE_RESULT(dcode));
      if (debug & DEBUG_WORMS)
        gprintf("Attack pattern %s+%d found attack on %1m at %1m with code %d\n",
                pattern->pattern_name, ll, str, move, REVERSE_RESULT(dcode));
    }
  }
}

/* The defence patterns suggest moves for the capturable O strings of the
 * match; reading confirms them. */
void defense_callback(int anchor, int color, pattern_record *pattern, int ll,
                      void *data)
{
  (void) data;
  int move = anchor + transformation[pattern->suggested_move][ll];
  if (!pattern_accepts(pattern, ll, move, color, "Defense"))
    return;
  for (int k = 0; k < pattern->element_count; k++) {
    if (pattern->patn[k].att != ELEM_OWN)
      continue;
    int str = worm[anchor + transformation[pattern->patn[k].offset_index][ll]]
                  .origin;
    // Only strings that already have an attack are tried, and a move already listed as a defence
    // is not read again.
    if (!can_be_captured(str) || defense_move_known(move, str))
      continue;
    if (!trymove(move, color, "defense_callback", str))
      continue;
    // The owner's move defends when the attack read afterwards is lower than slot 0 of the attack
    // codes. For example, an attack recorded at WIN now fails with 0. The defence code is the
    // reversed attack code.
    int acode = attack(str, NULL);
    popgo();
    if (acode < worm[str].attack_code_list[0]) {
      change_defense(str, move, REVERSE_RESULT(acode));
      if (debug & DEBUG_WORMS)
        gprintf("Defense pattern %s+%d found defense of %1m at %1m with code %d\n",
                pattern->pattern_name, ll, str, move, REVERSE_RESULT(acode));
    }
  }
}

/* Liberty moves: each liberty of a capturable worm is tried as an attack
 * by the opponent and, when the worm has a defence, as a defence. */
void try_liberties(int str)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int libs[MAX_WORM_LIBERTIES];
  // findlib returns the full liberty count, which may exceed what it wrote into libs, hence the
  // second bound on k.
  int liberties = findlib(str, MAX_WORM_LIBERTIES, libs);
  for (int k = 0; k < liberties && k < MAX_WORM_LIBERTIES; k++) {
    int lib = libs[k];
    if (!attack_move_known(lib, str)
        && trymove(lib, other, "make_worms", str)) {
      // acode stays 0, and nothing is recorded, when the move leaves the worm unattackable. A
      // capture gives WIN. An attack that the defender can still partly answer gives the reversed
      // defence code.
      int acode = 0;
      if (board[str] == EMPTY)
        acode = WIN;
      else if (attack(str, NULL)) {
        int dcode = find_defense(str, NULL);
        if (dcode != WIN)
          acode = REVERSE_RESULT(dcode);
      }
      popgo();
      if (acode != 0)
        change_attack(str, lib, acode);
    }
    // The owner's trial at the liberty is made only for worms that already have a defence. The
    // liberty is kept unless the attack still wins outright.
    if (!defense_move_known(lib, str) && has_defense(str)
        && trymove(lib, color, "make_worms", str)) {
      int acode = attack(str, NULL);
      popgo();
      if (acode != WIN)
        change_defense(str, lib, REVERSE_RESULT(acode));
    }
  }
}

/* A change found during a trial move, recorded after the move is taken
 * back. */
struct PendingPoint {
  // Origin of the worm whose list changes.
  int str;
  // Code to store for the trial point.
  int code;
  // Nonzero for an attack point, zero for a defence point.
  int is_attack;
};

/* Examines every worm after the trial move of color: a worm of the other
 * colour whose defence got worse is attacked by the move, a worm of color
 * whose attack got worse is defended by it; each answer is checked
 * against the old defence or attack point. */
int examine_trial_move(int color, PendingPoint *pending)
{
  int other = OTHER_COLOR(color);
  int count = 0;
  // At most one entry is added per origin worm, so the caller's buffer of POS_ARRAY_SIZE entries
  // cannot overflow.
  for (int w = BOARDMIN; w < POS_ARRAY_SIZE; w++) {
    if (worm[w].origin != w || !IS_STONE(worm[w].color))
      continue;
    if (worm[w].color == other) {
      // Only worms that are both capturable and savable are checked, since the move has to make an
      // existing defence worse.
      if (!can_be_captured(w) || !has_defense(w))
        continue;
      /* A worm the move captured has no defence left. */
      int captured = board[w] == EMPTY;
      int dcode = captured ? 0 : find_defense(w, NULL);
      if (dcode >= worm[w].defense_code_list[0])
        continue;
      if (!captured) {
        // If the attack after the move is weaker than the one recorded, the move is not counted as
        // an attack on this worm.
        if (attack(w, NULL) < worm[w].attack_code_list[0])
          continue;
        // The old defence point is then played by the owner. If that gives a better defence code,
        // dcode takes it, and the worm is skipped once the old value is reached. The trial move
        // therefore counts only when the old answer no longer works as well.
        int dpos = worm[w].defense_point_list[0];
        if (trymove(dpos, other, "make_worms", w)) {
          int new_dcode = REVERSE_RESULT(attack(w, NULL));
          popgo();
          if (new_dcode > dcode) {
            dcode = new_dcode;
            if (dcode >= worm[w].defense_code_list[0])
              continue;
          }
        }
      }
      // A captured worm keeps dcode 0, so it is recorded with the reversed value of 0.
      pending[count++] = {w, REVERSE_RESULT(dcode), 1};
    }
    else if (worm[w].color == color) {
      if (!can_be_captured(w))
        continue;
      // For the mover's own worms, an attack code after the move that is not below slot 0 means
      // the move did not help.
      int acode = attack(w, NULL);
      if (acode >= worm[w].attack_code_list[0])
        continue;
      // The opponent replays the old attack point. A better result there raises acode, and
      // reaching the old code means the move is not a defence.
      int apos = worm[w].attack_point_list[0];
      if (trymove(apos, other, "make_worms", w)) {
        int new_acode = board[w] == EMPTY
                            ? WIN
                            : REVERSE_RESULT(find_defense(w, NULL));
        popgo();
        if (new_acode > acode) {
          acode = new_acode;
          if (acode >= worm[w].attack_code_list[0])
            continue;
        }
      }
      pending[count++] = {w, REVERSE_RESULT(acode), 0};
    }
  }
  return count;
}

}  // namespace

// Fills the attack and defence lists of every worm in five passes, each relying on the lists left
// by earlier ones. For example, defences are sought only for worms given an attack in passes 1 or
// 2.
void find_worm_attacks_and_defenses(void)
{
  /* 1. Attack of every worm by reading. */
  for (int str = BOARDMIN; str < POS_ARRAY_SIZE; str++) {
    if (!is_origin_stone(str))
      continue;
    // All four point lists are cleared before reading, so a worm that cannot be attacked keeps
    // only zero codes.
    for (int k = 0; k < MAX_TACTICAL_POINTS; k++) {
      worm[str].attack_point_list[k] = 0;
      worm[str].attack_code_list[k] = 0;
      worm[str].defense_point_list[k] = 0;
      worm[str].defense_code_list[k] = 0;
    }
    propagate_worm(str);
    if (verbose)
      gprintf("considering attack of %1m\n", str);
    int move = 0;
    int acode = attack(str, &move);
    if (acode) {
      if (debug & DEBUG_WORMS)
        gprintf("worm at %1m can be attacked at %1m\n", str, move);
      change_attack(str, move, acode);
    }
  }

  /* 2. Attack patterns. */
  ASSERT1(stackp == 0, 0);
  // The stack-depth checks around each pattern pass confirm that every callback took back its
  // trial moves.
  matchpat(attack_callback, MATCH_AGAINST_ANCHOR, &attpat_db, NULL, NULL);
  ASSERT1(stackp == 0, 0);

  /* 3. Defence of every capturable worm by reading. */
  for (int str = BOARDMIN; str < POS_ARRAY_SIZE; str++) {
    if (!is_origin_stone(str) || !can_be_captured(str))
      continue;
    if (verbose)
      gprintf("considering defense of %1m\n", str);
    int move = 0;
    int dcode = find_defense(str, &move);
    // A defence code with no move is not recorded. Code 0 leads to the attack-point trial below.
    if (dcode && move) {
      if (verbose)
        gprintf("worm at %1m can be defended at %1m\n", str, move);
      change_defense(str, move, dcode);
    }
    else if (dcode == 0) {
      /* The owner may save the worm by playing the attack point itself
       * when it lies away from the worm. */
      int apos = worm[str].attack_point_list[0];
      // The owner plays the attack point only when it is not a liberty of the worm. It counts as a
      // defence unless the attack still wins outright.
      if (apos != NO_MOVE && !liberty_of_string(apos, str)
          && trymove(apos, board[str], "make_worms", str)) {
        int acode = attack(str, NULL);
        popgo();
        if (acode != WIN) {
          change_defense(str, apos, REVERSE_RESULT(acode));
          if (verbose)
            gprintf("worm at %1m can be defended at %1m with code %d\n",
                    str, apos, REVERSE_RESULT(acode));
        }
      }
    }
  }

  /* 4. Defence patterns. */
  ASSERT1(stackp == 0, 0);
  // defense_callback compares against the attack codes left by passes 1 and 2.
  matchpat(defense_callback, MATCH_BY_ANCHOR, &defpat_db, NULL, NULL);
  ASSERT1(stackp == 0, 0);

  /* 5. The liberties of every capturable worm. */
  for (int str = BOARDMIN; str < POS_ARRAY_SIZE; str++)
    if (is_origin_stone(str) && can_be_captured(str))
      try_liberties(str);
  ASSERT1(stackp == 0, 0);
}

void improve_worm_tactical_points(void)
{
  /* Candidate colours of each point, as colour bits. */
  char candidate[POS_ARRAY_SIZE];
  // Colour values are or-ed in as bits, so a point can be a candidate for both colours: the
  // owner's colour at a defence point and the opponent's at an attack point.
  memset(candidate, 0, sizeof(candidate));
  for (int w = BOARDMIN; w < POS_ARRAY_SIZE; w++) {
    if (!is_origin_stone(w))
      continue;
    if (has_defense(w))
      candidate[worm[w].defense_point_list[0]] |= board[w];
    if (can_be_captured(w))
      candidate[worm[w].attack_point_list[0]] |= OTHER_COLOR(board[w]);
  }

  // Filled by examine_trial_move and emptied into the lists before the next trial.
  static PendingPoint pending[POS_ARRAY_SIZE];
  static const int colors[2] = {WHITE, BLACK};
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    for (int c = 0; c < 2; c++) {
      int color = colors[c];
      if (!(candidate[pos] & color))
        continue;
      if (debug & DEBUG_WORMS)
        gprintf("trying %1m\n", pos);
      // A point illegal for the colour is skipped.
      if (!trymove(pos, color, "make_worms", NO_MOVE))
        continue;
      // The reading inside examine_trial_move runs with depth values raised one level. They are
      // lowered again before popgo.
      increase_depth_values();
      int count = examine_trial_move(color, pending);
      decrease_depth_values();
      popgo();
      // Changes are applied only after popgo. This way every worm in the scan was compared with
      // the lists as they stood before this move, and the lists change on the real position.
      for (int k = 0; k < count; k++) {
        const PendingPoint &p = pending[k];
        if (p.is_attack) {
          if (debug & DEBUG_WORMS)
            gprintf("adding point of attack of %1m at %1m with code %d\n",
                    p.str, pos, p.code);
          change_attack(p.str, pos, p.code);
        }
        else {
          if (debug & DEBUG_WORMS)
            gprintf("adding point of defense of %1m at %1m with code %d\n",
                    p.str, pos, p.code);
          change_defense(p.str, pos, p.code);
        }
      }
    }
  }
}

void find_adjacent_capturable_defenses(void)
{
  /* Vertical pairs first, then horizontal ones. */
  static const int steps[2] = {20, 1};
  for (int s = 0; s < 2; s++)
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      // Pairs that run past the end of the array are skipped. Off-board border points are not
      // stones.
      int next = pos + steps[s];
      if (!IS_STONE(board[pos]) || next >= POS_ARRAY_SIZE
          || !IS_STONE(board[next]))
        continue;
      int a = worm[pos].origin;
      int b = worm[next].origin;
      if (a == b || !can_be_captured(a) || !can_be_captured(b))
        continue;
      const int pair[2][2] = {{a, b}, {b, a}};
      for (int k = 0; k < 2; k++) {
        int str = pair[k][0];
        // For each worm of the pair, the other worm's first attack point is tried as its defence,
        // but only when it has none yet. A success is stored with code WIN.
        int apos = worm[pair[k][1]].attack_point_list[0];
        if (!has_defense(str) && apos != NO_MOVE && does_defend(apos, str))
          change_defense(str, apos, WIN);
      }
    }
}

namespace {

/* Whether the owner's move at move leaves the uncapturable-but-unsavable
 * worm str savable afterwards; records it as a defence threat. */
void try_defense_threat(int str, int move)
{
  if (!trymove(move, board[str], "threaten defense", str))
    return;
  int dcode = 0;
  // dcode stays 0 unless the attack still wins after the owner's move and find_defense then finds
  // some defence. Only then is the move a threat to save the worm.
  if (attack(str, NULL) == WIN)
    dcode = find_defense(str, NULL);
  popgo();
  if (dcode != 0)
    change_defense_threat(str, move, dcode);
}

}  // namespace

void find_worm_threats(void)
{
  for (int str = BOARDMIN; str < POS_ARRAY_SIZE; str++) {
    if (!is_origin_stone(str))
      continue;
    if (!can_be_captured(str)) {
      // attack_threats writes into the worm's threat lists directly rather than through
      // change_attack_threat.
      attack_threats(str, MAX_TACTICAL_POINTS,
                     worm[str].attack_threat_point_list,
                     worm[str].attack_threat_code_list);
    }
    else if (!has_defense(str)) {
      // Capturable worms that have a defence get no threats here.
      int libs[MAX_WORM_LIBERTIES];
      int liberties = findlib(str, MAX_WORM_LIBERTIES, libs);
      for (int k = 0; k < liberties && k < MAX_WORM_LIBERTIES; k++) {
        int lib = libs[k];
        try_defense_threat(str, lib);
        // Besides each liberty, its empty neighbours that are not liberties themselves are tried,
        // covering points one step from the worm. A point next to two liberties is tried once per
        // liberty.
        for (int d = 0; d < 4; d++) {
          int n = lib + delta[d];
          if (board[n] == EMPTY && !liberty_of_string(n, str))
            try_defense_threat(str, n);
        }
      }
    }
  }
}

void change_tactical_point(int str, int move, int code,
                           int points[MAX_TACTICAL_POINTS],
                           int codes[MAX_TACTICAL_POINTS])
{
  // The asserts require an on-board origin of a stone worm. The change_* wrappers map any stone of
  // the worm to its origin before calling.
  ASSERT1(ON_BOARD1(str), str);
  ASSERT1(str == worm[str].origin, str);
  ASSERT1(IS_STONE(worm[str].color), str);
  // Updates move's code in the given list of MAX_TACTICAL_POINTS entries, then calls
  // propagate_worm on the origin.
  movelist_change_point(move, code, MAX_TACTICAL_POINTS, points, codes);
  propagate_worm(str);
}

void change_attack(int str, int move, int acode)
{
  str = worm[str].origin;
  if (debug & DEBUG_WORMS)
    gprintf("change_attack: %1m %1m %d\n", str, move, acode);
  change_tactical_point(str, move, acode, worm[str].attack_point_list,
                        worm[str].attack_code_list);
}

void change_defense(int str, int move, int dcode)
{
  str = worm[str].origin;
  change_tactical_point(str, move, dcode, worm[str].defense_point_list,
                        worm[str].defense_code_list);
}

void change_attack_threat(int str, int move, int acode)
{
  str = worm[str].origin;
  change_tactical_point(str, move, acode, worm[str].attack_threat_point_list,
                        worm[str].attack_threat_code_list);
}

void change_defense_threat(int str, int move, int dcode)
{
  str = worm[str].origin;
  change_tactical_point(str, move, dcode,
                        worm[str].defense_threat_point_list,
                        worm[str].defense_threat_code_list);
}

int attack_move_known(int move, int str)
{
  // Each of the four queries maps str to its origin and looks move up in the matching point list.
  str = worm[str].origin;
  return movelist_move_known(move, MAX_TACTICAL_POINTS,
                             worm[str].attack_point_list,
                             worm[str].attack_code_list);
}

int defense_move_known(int move, int str)
{
  str = worm[str].origin;
  return movelist_move_known(move, MAX_TACTICAL_POINTS,
                             worm[str].defense_point_list,
                             worm[str].defense_code_list);
}

int attack_threat_move_known(int move, int str)
{
  str = worm[str].origin;
  return movelist_move_known(move, MAX_TACTICAL_POINTS,
                             worm[str].attack_threat_point_list,
                             worm[str].attack_threat_code_list);
}

int defense_threat_move_known(int move, int str)
{
  str = worm[str].origin;
  return movelist_move_known(move, MAX_TACTICAL_POINTS,
                             worm[str].defense_threat_point_list,
                             worm[str].defense_threat_code_list);
}

// Registers the stored points as move reasons for color: attacks and attack threats on worms of
// the other colour, and defences and defence threats of its own worms.
void worm_reasons(int color)
{
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!is_origin_stone(pos))
      continue;
    const struct worm_record *w = &worm[pos];
    // A slot with a zero code is empty and skipped. Each filled slot becomes one reason, passing
    // its code for attacks and defences but none for threats.
    for (int k = 0; k < MAX_TACTICAL_POINTS; k++) {
      if (board[pos] == OTHER_COLOR(color)) {
        if (w->attack_code_list[k] != 0)
          add_attack_move(w->attack_point_list[k], pos, w->attack_code_list[k]);
        if (w->attack_threat_code_list[k] != 0)
          add_attack_threat_move(w->attack_threat_point_list[k], pos);
      }
      else {
        if (w->defense_code_list[k] != 0)
          add_defense_move(w->defense_point_list[k], pos,
                           w->defense_code_list[k]);
        if (w->defense_threat_code_list[k] != 0)
          add_defense_threat_move(w->defense_threat_point_list[k], pos);
      }
    }
  }
}
