// Capturing races between dragons.  After the owl analysis, weak dragons
// in contact with weak enemy dragons live or die by the race between
// them: every such pair is read from both sides, each dragon keeps its
// best race defence and the opponent's best race attack, and the statuses
// follow (both non-zero: critical; no attack that works for certain:
// alive).  A dead string whose only enemy neighbour is a dragon with at
// most one sure eye besides the string's eye space may still make seki.
//
// Only the first MAX_SEMEAI_DRAGONS dragons take part: a pair with a
// dragon beyond them is never read, and no table is indexed with it.
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/board/settings.h"
#include "engine/movegen/move_reasons.h"
#include "engine/owl/semeai.h"
#include "engine/reading/reading.h"

#define MAX_SEMEAI_DRAGONS 50
// Bit of the global debug flags that turns on the race tracing printed throughout this file.
#define DEBUG_SEMEAI 0x40

namespace {

// Indexed [d1][d2] for the race read with d1 moving first against d2: this table holds resulta (d1
// survives) and the next holds resultb (d2 is killed). -1 marks a pair never read or later
// discounted; every reader here skips it.
int semeai_results_first[MAX_SEMEAI_DRAGONS][MAX_SEMEAI_DRAGONS];
int semeai_results_second[MAX_SEMEAI_DRAGONS][MAX_SEMEAI_DRAGONS];
// The move found by that reading, and below, whether the reading finished within its node budget.
int semeai_move[MAX_SEMEAI_DRAGONS][MAX_SEMEAI_DRAGONS];
char semeai_certain[MAX_SEMEAI_DRAGONS][MAX_SEMEAI_DRAGONS];

// Whether two dragons touch: an empty point next to both, or a stone of
// one next to a stone of the other.
bool dragons_touch(int apos, int bpos)
{
  // Membership is compared by dragon origin, so any stone of either dragon may be passed.
  int oa = dragon[apos].origin;
  int ob = dragon[bpos].origin;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    bool near_a = false;
    bool near_b = false;
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (!ON_BOARD1(n) || !IS_STONE(board[n]))
        continue;
      if (dragon[n].origin == oa)
        near_a = true;
      if (dragon[n].origin == ob)
        near_b = true;
    }
    // An empty point next to both, e.g. a shared liberty, makes them touch.
    if (board[pos] == EMPTY && near_a && near_b)
      return true;
    // Only stones of a are tested for a neighbour in b; since adjacency is symmetric, this also
    // covers a stone of b next to a.
    if (IS_STONE(board[pos]) && dragon[pos].origin == oa && near_b)
      return true;
  }
  return false;
}

// A pair is read only when the origins have opposite colours, both dragons are DEAD or CRITICAL,
// neither origin worm nor dragon safety is inessential, and the dragons touch.
bool race_candidate(int d1, int d2)
{
  int apos = dragon2[d1].origin;
  int bpos = dragon2[d2].origin;
  if (board[apos] == board[bpos])
    return false;
  if (dragon[apos].status != DEAD && dragon[apos].status != CRITICAL)
    return false;
  if (dragon[bpos].status != DEAD && dragon[bpos].status != CRITICAL)
    return false;
  if (worm[apos].inessential || worm[bpos].inessential)
    return false;
  if (dragon2[d1].safety == INESSENTIAL || dragon2[d2].safety == INESSENTIAL)
    return false;
  return dragons_touch(apos, bpos);
}

// Marks the pair unread in both directions, so record_best_races takes neither a defence nor an
// attack from it.
void clear_pair(int a, int b)
{
  semeai_results_first[a][b] = -1;
  semeai_results_second[a][b] = -1;
  semeai_results_first[b][a] = -1;
  semeai_results_second[b][a] = -1;
}

// A dragon that loses every race it reads moving first decides none of
// its neighbours' other races.
void discount_losers(int n)
{
  for (int d1 = 0; d1 < n; d1++) {
    bool has_reading = false;
    bool loses_all = true;
    for (int d2 = 0; d2 < n; d2++) {
      // A pair that was read but later cleared counts as unread here.
      if (semeai_results_first[d1][d2] == -1)
        continue;
      has_reading = true;
      if (semeai_results_first[d1][d2] != 0)
        loses_all = false;
    }
    if (!has_reading || !loses_all)
      continue;
    // For each dragon d2 that d1 loses to, any d3 that kills d2 when moving first (second[d3][d2]
    // > 0) has its race with d2 cleared. Clearing is done in place, so a d1 examined later sees
    // those pairs as unread.
    for (int d2 = 0; d2 < n; d2++) {
      if (semeai_results_first[d1][d2] != 0)
        continue;
      for (int d3 = 0; d3 < n; d3++)
        if (semeai_results_second[d3][d2] > 0)
          clear_pair(d2, d3);
    }
  }
}

// For each dragon, keeps the best result over its races as defender moving first, and the best
// result any neighbour gets moving first to kill it. Larger result codes count as better, and a
// certain reading wins a tie.
void record_best_races(int n)
{
  for (int d1 = 0; d1 < n; d1++) {
    int best_defense = -1;
    int best_defense_certain = 0;
    int defense_point = NO_MOVE;
    int defense_target = NO_MOVE;
    int best_attack = -1;
    int best_attack_certain = 0;
    int attack_point = NO_MOVE;
    int attack_target = NO_MOVE;
    int races = 0;
    for (int d2 = 0; d2 < n; d2++) {
      if (semeai_results_first[d1][d2] == -1)
        continue;
      // Both codes of a pair are written by the same owl_analyze_semeai call, so one set without
      // the other breaks the table.
      ASSERT1(semeai_results_second[d1][d2] != -1, dragon2[d1].origin);
      races++;
      int r = semeai_results_first[d1][d2];
      if (r > best_defense
          || (r == best_defense
              && semeai_certain[d1][d2] > best_defense_certain)) {
        best_defense = r;
        best_defense_certain = semeai_certain[d1][d2];
        defense_point = semeai_move[d1][d2];
        defense_target = dragon2[d2].origin;
      }
      // The attack on d1 is read from the neighbour's side: d2 moving first, with its resultb
      // telling whether d1 is killed.
      int a = semeai_results_second[d2][d1];
      // If only d1's own reading exists, its defence is still counted above, but it yields no
      // attack.
      if (a == -1)
        continue;
      if (a > best_attack
          || (a == best_attack
              && semeai_certain[d2][d1] > best_attack_certain)) {
        best_attack = a;
        best_attack_certain = semeai_certain[d2][d1];
        attack_point = semeai_move[d2][d1];
        attack_target = dragon2[d2].origin;
      }
    }
    if (races == 0)
      continue;
    int origin = dragon2[d1].origin;
    dragon2[d1].semeais = races;
    // Example: a defence of WIN and an attack of KO_A are both above 0, so the dragon becomes
    // CRITICAL. An attack of -1 (never read) changes nothing.
    if (best_defense > 0 && best_attack > 0)
      update_status(origin, CRITICAL, CRITICAL);
    else if (best_attack == 0 && best_attack_certain)
      update_status(origin, ALIVE, ALIVE);
    // The points and targets are stored even when the status is left unchanged.
    dragon2[d1].semeai_defense_point = defense_point;
    dragon2[d1].semeai_defense_certain = best_defense_certain;
    dragon2[d1].semeai_defense_target = defense_target;
    dragon2[d1].semeai_attack_point = attack_point;
    dragon2[d1].semeai_attack_certain = best_attack_certain;
    dragon2[d1].semeai_attack_target = attack_target;
  }
}

// A dead string that can be both captured and saved, next to a single
// alive enemy dragon short of eyes: saving it may give seki.
void try_seki(int str)
{
  int color = board[str];
  int acode = 0;
  int apos = NO_MOVE;
  int dcode = 0;
  int dpos = NO_MOVE;
  // The string must be both capturable and defensible by tactical reading, with a known defence
  // point.
  attack_and_defend(str, &acode, &apos, &dcode, &dpos);
  if (acode == 0 || dcode == 0 || dpos == NO_MOVE)
    return;
  if (dragon[str].status != DEAD || DRAGON2(str).hostile_neighbors != 1)
    return;
  // The neighbour lists may hold friendly dragons too, so the single hostile one is searched for
  // by colour.
  int opponent = NO_MOVE;
  for (int k = 0; k < DRAGON2(str).neighbors; k++) {
    int d = DRAGON2(str).neighbor_dragons[k];
    if (board[dragon2[d].origin] == OTHER_COLOR(color)) {
      opponent = dragon2[d].origin;
      break;
    }
  }
  ASSERT1(opponent != NO_MOVE, str);
  if (dragon[opponent].status != ALIVE)
    return;
  struct eye_value_record genus;
  // The genus is computed with str passed in, and at most one sure eye is allowed. A larger moyo
  // is taken to give the opponent room to live.
  compute_dragon_genus(opponent, &genus, str);
  if (min_eyes(&genus) > 1 || DRAGON2(opponent).moyo_size > 10)
    return;

  int resulta = 0;
  int resultb = 0;
  int certain = 0;
  // After the string's owner plays the defence point, the opponent moves first. A reading that
  // kills the string outright, or one cut short, gives no seki.
  owl_analyze_semeai_after_move(dpos, color, opponent, str, &resulta,
                                &resultb, nullptr, 1, &certain, 0);
  if (resultb == WIN || !certain)
    return;
  if (debug & DEBUG_SEMEAI)
    gprintf("Move to make seki at %1m (%1m vs %1m)\n", dpos, str, opponent);
  DRAGON2(str).semeais++;
  update_status(str, CRITICAL, CRITICAL);
  DRAGON2(str).semeai_defense_point = dpos;
  // The certainty of the seki reading is reused for the attack point below.
  DRAGON2(str).semeai_defense_certain = certain;
  DRAGON2(str).semeai_defense_target = opponent;

  // Where the opponent prevents the seki: the defence point itself, unless
  // the string survives that; then the first liberty that kills it.
  int attack_point = dpos;
  int survives = 0;
  // The opponent plays dpos and the string moves next. Only if the string still wins from there
  // are its liberties tried one by one. If none of them works, dpos stays the attack point.
  owl_analyze_semeai_after_move(dpos, OTHER_COLOR(color), str, opponent,
                                &survives, nullptr, nullptr, 1, nullptr, 0);
  if (survives == WIN) {
    int libs[MAXCHAIN];
    int nlibs = findlib(str, MAXCHAIN, libs);
    for (int k = 0; k < nlibs; k++) {
      int still = 0;
      owl_analyze_semeai_after_move(libs[k], OTHER_COLOR(color), str,
                                    opponent, &still, nullptr, nullptr, 1,
                                    nullptr, 0);
      if (still != WIN) {
        attack_point = libs[k];
        break;
      }
    }
  }
  if (debug & DEBUG_SEMEAI)
    gprintf("Move to prevent seki at %1m (%1m vs %1m)\n", attack_point, str,
            opponent);
  DRAGON2(str).semeai_attack_point = attack_point;
  DRAGON2(str).semeai_attack_target = opponent;
  DRAGON2(str).semeai_attack_certain = certain;
}

// True if a stone of the dragon at dr lies orthogonally next to pos.
bool touches_dragon(int pos, int dr)
{
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (ON_BOARD1(n) && IS_STONE(board[n])
        && dragon[n].origin == dragon[dr].origin)
      return true;
  }
  return false;
}

// The other liberties of the dragon to be captured that serve the race as
// well as the registered point.
void add_equivalent_liberties(int point, int target, int own, int registered,
                              int color)
{
  // Only extends a point that is a liberty of the target, lies away from the own dragon and is no
  // self-atari for color.
  if (!liberty_of_string(point, target) || touches_dragon(point, own)
      || is_self_atari(point, color))
    return;
  int libs[MAXCHAIN];
  int nlibs = findlib(target, MAXCHAIN, libs);
  for (int k = 0; k < nlibs; k++) {
    int lib = libs[k];
    if (lib == point || touches_dragon(lib, own) || is_self_atari(lib, color))
      continue;
    int resulta = 0;
    int resultb = 0;
    // Color plays the liberty and then the target moves first. The liberty counts as equivalent
    // when the target neither survives nor kills the own dragon.
    owl_analyze_semeai_after_move(lib, color, target, own, &resulta, &resultb,
                                  nullptr, 1, nullptr, 0);
    if (resulta == 0 && resultb == 0) {
      add_semeai_move(lib, registered);
      if (debug & DEBUG_SEMEAI)
        gprintf(board[registered] == color
                    ? "Adding semeai defense move for %1m at %1m\n"
                    : "Adding semeai attack move for %1m at %1m\n",
                registered, lib);
    }
  }
}

}  // namespace

void semeai(void)
{
  int n = number_of_dragons;
  // Dragons with index n or above are left out of every reading below.
  if (n > MAX_SEMEAI_DRAGONS) {
    if (verbose)
      gprintf("Too many dragons!!! Might disregard some semeais.");
    n = MAX_SEMEAI_DRAGONS;
  }
  // The whole table is reset, not just the first n rows, so no reading from an earlier call can
  // survive.
  for (int a = 0; a < MAX_SEMEAI_DRAGONS; a++)
    for (int b = 0; b < MAX_SEMEAI_DRAGONS; b++) {
      semeai_results_first[a][b] = -1;
      semeai_results_second[a][b] = -1;
      semeai_move[a][b] = NO_MOVE;
      semeai_certain[a][b] = 0;
    }

  for (int d1 = 0; d1 < n; d1++)
    for (int k = 0; k < dragon2[d1].neighbors; k++) {
      int d2 = dragon2[d1].neighbor_dragons[k];
      if (d2 < 0 || d2 >= n || !race_candidate(d1, d2))
        continue;
      int apos = dragon2[d1].origin;
      int bpos = dragon2[d2].origin;
      if (debug & DEBUG_SEMEAI)
        gprintf("Considering semeai between %1m and %1m\n", apos, bpos);
      int certain = 0;
      // The result codes and the move are written straight into the tables for the ordered pair
      // (d1, d2).
      owl_analyze_semeai(apos, bpos, &semeai_results_first[d1][d2],
                         &semeai_results_second[d1][d2],
                         &semeai_move[d1][d2], 1, &certain);
      semeai_certain[d1][d2] = (char) certain;
      if (debug & DEBUG_SEMEAI)
        gprintf("results if %s moves first: %s %s, %1m%s\n",
                board[apos] == BLACK ? "black" : "white",
                result_to_string(semeai_results_first[d1][d2]),
                result_to_string(semeai_results_second[d1][d2]),
                semeai_move[d1][d2], certain ? "" : " (uncertain)");
    }

  // Losers are discounted before the best races are chosen, so the cleared pairs never reach the
  // dragons.
  discount_losers(n);
  record_best_races(n);

  // Seki is tried after the statuses were updated, because try_seki tests the dead string's and
  // the opponent's current status.
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (IS_STONE(board[pos]) && worm[pos].origin == pos)
      try_seki(pos);
}

// dr may be any stone of the dragon. Status and safety are each changed independently, and a
// CRITICAL value is never lowered to DEAD.
void update_status(int dr, int new_status, int new_safety)
{
  int origin = dragon[dr].origin;
  int old_status = dragon[dr].status;
  if (old_status != new_status
      && !(new_status == DEAD && old_status == CRITICAL)) {
    if (debug & DEBUG_SEMEAI)
      gprintf("Changing status of %1m from %s to %s.\n", dr,
              status_to_string(old_status), status_to_string(new_status));
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      if (!IS_STONE(board[pos]) || dragon[pos].origin != origin)
        continue;
      dragon[pos].status = new_status;
      // A dragon that is no longer dead has its stones' inessential marks cleared, so
      // race_candidate and other readers treat them as essential again.
      if (new_status != DEAD)
        worm[pos].inessential = 0;
    }
  }
  int old_safety = DRAGON2(dr).safety;
  if (old_safety != new_safety
      && !(new_safety == DEAD && old_safety == CRITICAL)) {
    if (debug & DEBUG_SEMEAI)
      gprintf("Changing safety of %1m from %s to %s.\n", dr,
              status_to_string(old_safety), status_to_string(new_safety));
    DRAGON2(dr).safety = new_safety;
  }
}

void semeai_move_reasons(int color)
{
  for (int d = 0; d < number_of_dragons; d++) {
    int dr = dragon2[d].origin;
    // Only dragons that were in a race and remain CRITICAL get race moves.
    if (!dragon2[d].semeais || dragon[dr].status != CRITICAL)
      continue;
    if (board[dr] == color) {
      int point = dragon2[d].semeai_defense_point;
      // An owl defence point that comes with a higher certainty is preferred over the race
      // defence. For example, with semeai certainty 0 and owl certainty 1, the race move is
      // skipped.
      if (point == NO_MOVE
          || (dragon2[d].owl_defense_point != NO_MOVE
              && dragon2[d].semeai_defense_certain
                     < dragon2[d].owl_defense_certain))
        continue;
      add_semeai_move(point, dr);
      if (debug & DEBUG_SEMEAI)
        gprintf("Adding semeai defense move for %1m at %1m\n", dr, point);
      int target = dragon2[d].semeai_defense_target;
      if (target != NO_MOVE && IS_STONE(board[target]))
        add_equivalent_liberties(point, target, dr, dr, color);
    }
    else {
      int point = dragon2[d].semeai_attack_point;
      // The owl attack is only preferred when owl also found a defence, that is, when it saw the
      // dragon as critical.
      if (point == NO_MOVE
          || (dragon2[d].owl_attack_point != NO_MOVE
              && dragon2[d].owl_defense_point != NO_MOVE
              && dragon2[d].semeai_attack_certain
                     < dragon2[d].owl_attack_certain))
        continue;
      add_semeai_move(point, dr);
      if (debug & DEBUG_SEMEAI)
        gprintf("Adding semeai attack move for %1m at %1m\n", dr, point);
      int own = dragon2[d].semeai_attack_target;
      if (own != NO_MOVE && IS_STONE(board[own]))
        add_equivalent_liberties(point, dr, own, dr, color);
    }
  }
}
