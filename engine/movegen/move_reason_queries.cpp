/* Questions to the move-reason store, the discard rules that keep a
 * reason from being counted twice, the safe-stone maps of the territorial
 * valuation and the listing of all reasons. */

#include "engine/movegen/move_reasons.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/move_safety.h"
#include "engine/reading/reading.h"
#include "utils/mkutils.h"
#include "utils/random.h"

/* Calls body with r bound to each reason record of pos, in list order. */
#define FOR_EACH_REASON(pos, r) \
  for (int k_ = 0; k_ < MAX_REASONS && move[pos].reason[k_] >= 0; k_++) \
    if (move_reason_record &r = move_reasons[move[pos].reason[k_]]; true)

/* ---- Queries ------------------------------------------------------ */

static int reason_known(int pos, int kind, int what)
{
  // The loop stops at the first negative slot or after MAX_REASONS entries. A negative what
  // matches any target, and the first matching record ends the search.
  FOR_EACH_REASON(pos, r) {
    if (r.type == kind && (what < 0 || r.what == what))
      return 1;
  }
  return 0;
}

// This is the checked entry point. The assertion demands an on-board pos, and any negative what
// still acts as a wildcard.
int move_reason_known(int pos, int kind, int what)
{
  ASSERT1(ON_BOARD1(pos), pos);
  return reason_known(pos, kind, what);
}

/* The best of three kinds (win, good ko, bad ko) as a result code. */
static int best_code_known(int pos, int what, int win_kind, int ko_a_kind, int ko_b_kind)
{
  // The checks run in this order, so the strongest recorded result wins. If a move carries both a
  // plain attack and a bad-ko attack on the same target, the answer is WIN. It is 0 when none of
  // the three kinds is present.
  if (reason_known(pos, win_kind, what))
    return WIN;
  if (reason_known(pos, ko_a_kind, what))
    return KO_A;
  if (reason_known(pos, ko_b_kind, what))
    return KO_B;
  return 0;
}

/* what names a string of the position the worms were made for: inside a
 * trial move (the review asks after playing pos) that string may already
 * be captured, so the worm record is checked, not the board. */
int attack_move_reason_known(int pos, int what)
{
  // The lookup uses worm[what].origin, so what may be any stone of the worm. The color assertion
  // reads the worm record for the same reason the board is not consulted.
  ASSERT1(ON_BOARD1(pos), pos);
  ASSERT1(IS_STONE(worm[what].color), what);
  return best_code_known(pos, worm[what].origin, REASON_ATTACK,
                         REASON_ATTACK_GOOD_KO, REASON_ATTACK_BAD_KO);
}

int defense_move_reason_known(int pos, int what)
{
  // Same as the attack query, with the three defence kinds, also keyed by the worm's origin.
  ASSERT1(ON_BOARD1(pos), pos);
  ASSERT1(IS_STONE(worm[what].color), what);
  return best_code_known(pos, worm[what].origin, REASON_DEFENSE,
                         REASON_DEFENSE_GOOD_KO, REASON_DEFENSE_BAD_KO);
}

int owl_attack_move_reason_known(int pos, int what)
{
  // Unlike the tactical queries, what is matched exactly as given with no origin lookup. The
  // caller must pass the same point the owl reason was stored under.
  ASSERT1(ON_BOARD1(pos), pos);
  return best_code_known(pos, what, REASON_OWL_ATTACK,
                         REASON_OWL_ATTACK_GOOD_KO, REASON_OWL_ATTACK_BAD_KO);
}

int owl_defense_move_reason_known(int pos, int what)
{
  ASSERT1(ON_BOARD1(pos), pos);
  return best_code_known(pos, what, REASON_OWL_DEFENSE,
                         REASON_OWL_DEFENSE_GOOD_KO, REASON_OWL_DEFENSE_BAD_KO);
}

int owl_move_reason_known(int pos, int what)
{
  // True when any of the six owl attack or defence kinds, plain or ko, is recorded against what.
  // Owl threats and prevent-threat reasons do not count.
  return owl_attack_move_reason_known(pos, what) != 0
         || owl_defense_move_reason_known(pos, what) != 0;
}

int semeai_move_reason_known(int pos, int what)
{
  // Only REASON_SEMEAI itself counts here; a semeai threat on the same dragon does not.
  return move_reason_known(pos, REASON_SEMEAI, what);
}

int is_antisuji_move(int pos)
{
  // The target 0 is matched exactly, because only negative values act as a wildcard.
  return move_reason_known(pos, REASON_ANTISUJI, 0);
}

int get_biggest_owl_target(int pos)
{
  ASSERT1(ON_BOARD1(pos), pos);
  // The result is -1 when pos has no owl reason. Because the comparison is strict and starts from
  // 0.0, ties keep the earlier reason, and a dragon of effective size zero is never chosen.
  int target = -1;
  float biggest = 0.0f;
  FOR_EACH_REASON(pos, r) {
    switch (r.type) {
    case REASON_OWL_ATTACK:
    case REASON_OWL_ATTACK_THREAT:
    case REASON_OWL_ATTACK_GOOD_KO:
    case REASON_OWL_ATTACK_BAD_KO:
    case REASON_OWL_DEFENSE:
    case REASON_OWL_DEFENSE_THREAT:
    case REASON_OWL_DEFENSE_GOOD_KO:
    case REASON_OWL_DEFENSE_BAD_KO:
    case REASON_OWL_PREVENT_THREAT:
      if (dragon[r.what].effective_size > biggest) {
        biggest = dragon[r.what].effective_size;
        target = r.what;
      }
      break;
    default:
      break;
    }
  }
  return target;
}

/* ---- Dragon records ----------------------------------------------- */

/* The safety of the dragon at pos, -1 while there is no dragon record. */
static int dragon_safety(int pos)
{
  // A missing dragon2 array or an id outside 0..number_of_dragons-1 yields -1 instead of an
  // out-of-range read. Callers comparing against INESSENTIAL then get false.
  int id = dragon[pos].id;
  if (dragon2 == NULL || id < 0 || id >= number_of_dragons)
    return -1;
  return dragon2[id].safety;
}

/* The worm origins of the dragon at dr: the dragon's origin first, then
 * its other worms in board order. */
static int dragon_worms(int dr, int worms[])
{
  // The worms array must hold up to MAX_BOARD*MAX_BOARD entries. The origin is stored first and
  // excluded from the scan, so it appears exactly once. Every other worm origin whose dragon
  // origin matches follows in board order.
  int origin = dragon[dr].origin;
  int count = 0;
  worms[count++] = origin;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (ON_BOARD(pos) && IS_STONE(board[pos]) && worm[pos].origin == pos
        && pos != origin && dragon[pos].origin == origin)
      worms[count++] = pos;
  return count;
}

/* ---- Discard rules ------------------------------------------------ */

typedef int (*discard_condition)(int pos, int what);

// A rule applies its condition to each reason of the listed kinds; reason_kinds ends with -1. The
// condition receives the move and the reason's what. On success, flags are OR-ed into the reason's
// status and trace_text is printed with the move and reason_target.
struct discard_rule_record {
  int reason_kinds[MAX_REASONS];
  discard_condition condition;
  int flags;
  char trace_text[160];
};

// Tactical reasons name a worm, but owl reasons name dragons. The worm is therefore mapped to its
// dragon's origin before the owl lookup.
static int owl_move_vs_worm_known(int pos, int what)
{
  return owl_move_reason_known(pos, dragon[what].origin);
}

static int owl_move_vs_dragon_known(int pos, int what)
{
  return owl_move_reason_known(pos, what);
}

// The rule applies only when the worm makes up the whole dragon, equal sizes. Only then does a
// tactical attack or defence on it settle the same stones as the semeai.
static int tactical_move_vs_whole_dragon_known(int pos, int what)
{
  return worm[what].size == dragon[what].size
         && (attack_move_reason_known(pos, what) || defense_move_reason_known(pos, what));
}

/* An attack on either of two strings adds nothing where the move attacks
 * one of them directly as well: the direct attack carries the value.  A
 * string that can be attacked somewhere else does not make a double atari
 * redundant (the combination search leaves attackable strings to these
 * reasons). */
static int either_worm_attackable(int pos, int what)
{
  // The what index is into either_data. Both halves of the pair must be attacks. A target counts
  // only when it has an attack code and pos also holds a direct attack reason on it.
  const target_pair_record &p = either_data[what];
  return p.reason1 == PAIR_REASON_ATTACK && p.reason2 == PAIR_REASON_ATTACK
         && ((worm[p.target1].attack_code_list[0] != 0
              && attack_move_reason_known(pos, p.target1))
             || (worm[p.target2].attack_code_list[0] != 0
                 && attack_move_reason_known(pos, p.target2)));
}

/* The same for defending both strings: redundant where the move defends
 * one of the attackable strings directly. */
static int one_of_both_attackable(int pos, int what)
{
  // The mirror rule for all_data: both halves must be defences, and pos must directly defend one
  // of the attackable targets.
  const target_pair_record &p = all_data[what];
  return p.reason1 == PAIR_REASON_DEFENSE && p.reason2 == PAIR_REASON_DEFENSE
         && ((worm[p.target1].attack_code_list[0] != 0
              && defense_move_reason_known(pos, p.target1))
             || (worm[p.target2].attack_code_list[0] != 0
                 && defense_move_reason_known(pos, p.target2)));
}

// Either the dragon record or the worm's own flag is enough to mark the threat as not worth
// counting for territory.
static int concerns_inessential_worm(int pos, int what)
{
  (void) pos;
  return dragon_safety(what) == INESSENTIAL || worm[what].inessential;
}

static int concerns_inessential_dragon(int pos, int what)
{
  (void) pos;
  return dragon_safety(what) == INESSENTIAL;
}

// The condition ignores what and judges the move itself. A move not marked safe is flagged unless
// adjacent_to_nondead_stone accepts it for current_color.
static int move_is_marked_unsafe(int pos, int what)
{
  (void) what;
  return !move[pos].move_is_safe && !adjacent_to_nondead_stone(pos, current_color);
}

// Owl attacks and defences only keep their value against a CRITICAL dragon. Any other status flags
// them.
static int concerns_noncritical_dragon(int pos, int what)
{
  (void) pos;
  return dragon[what].status != CRITICAL;
}

// The table ends at the entry whose first kind is -1. Because flags are only OR-ed, rule order
// changes the order of traces but not the final status. One reason may be flagged by several
// rules.
static discard_rule_record discard_rules[] = {
  {{REASON_ATTACK, REASON_ATTACK_GOOD_KO, REASON_ATTACK_BAD_KO, REASON_ATTACK_THREAT,
    REASON_DEFENSE, REASON_DEFENSE_GOOD_KO, REASON_DEFENSE_BAD_KO,
    REASON_DEFENSE_THREAT, -1},
   owl_move_vs_worm_known, REDUNDANT_FOR_TERRITORY,
   "  %1m: 0.0 - (threat of) attack/defense of %1m (owl attack/defense as well)\n"},
  {{REASON_SEMEAI, REASON_SEMEAI_THREAT, -1},
   owl_move_vs_dragon_known, REDUNDANT_FOR_BOTH,
   "  %1m: 0.0 - (threat to) win semeai involving %1m (owl move as well)\n"},
  {{REASON_SEMEAI, REASON_SEMEAI_THREAT, -1},
   tactical_move_vs_whole_dragon_known, REDUNDANT_FOR_BOTH,
   "  %1m: 0.0 - (threat to) win semeai involving %1m (tactical move as well)\n"},
  {{REASON_EITHER, -1},
   either_worm_attackable, REDUNDANT_FOR_BOTH,
   "  %1m: 0.0 - 'attack either' is redundant at %1m (direct att./def. as well)\n"},
  {{REASON_ALL, -1},
   one_of_both_attackable, REDUNDANT_FOR_BOTH,
   "  %1m: 0.0 - 'defend both' is redundant at %1m (direct att./def. as well)\n"},
  {{REASON_ATTACK_THREAT, REASON_DEFENSE_THREAT, -1},
   concerns_inessential_worm, REDUNDANT_FOR_TERRITORY,
   "  %1m: 0.0 - attack/defense threat of %1m (inessential)\n"},
  {{REASON_OWL_ATTACK_THREAT, REASON_OWL_UNCERTAIN_DEFENSE, -1},
   concerns_inessential_dragon, REDUNDANT_FOR_BOTH,
   "  %1m: 0.0 - (uncertain) owl attack/defense of %1m (inessential)\n"},
  {{REASON_ATTACK, REASON_ATTACK_GOOD_KO, REASON_ATTACK_BAD_KO,
    REASON_DEFENSE, REASON_DEFENSE_GOOD_KO, REASON_DEFENSE_BAD_KO, -1},
   move_is_marked_unsafe, REDUNDANT_FOR_BOTH,
   "  %1m: 0.0 - tactical move vs %1m (unsafe move)\n"},
  {{REASON_OWL_ATTACK, REASON_OWL_ATTACK_GOOD_KO, REASON_OWL_ATTACK_BAD_KO,
    REASON_OWL_DEFENSE, REASON_OWL_DEFENSE_GOOD_KO, REASON_OWL_DEFENSE_BAD_KO, -1},
   concerns_noncritical_dragon, REDUNDANT_FOR_BOTH,
   "  %1m: 0.0 - owl move vs %1m (non-critical)\n"},
  {{-1}, NULL, 0, ""}
};

/* The point a reason is about, for the traces. */
static int reason_target(const move_reason_record &r)
{
  // This gives the point printed as the second %1m of a discard trace. Connections and cuts go
  // through conn_worm1, pair kinds through target1, and kinds without a single target give 0. An
  // unlisted kind trips the assertion.
  switch (r.type) {
  case REASON_ATTACK:
  case REASON_ATTACK_THREAT:
  case REASON_ATTACK_GOOD_KO:
  case REASON_ATTACK_BAD_KO:
  case REASON_DEFENSE:
  case REASON_DEFENSE_THREAT:
  case REASON_DEFENSE_GOOD_KO:
  case REASON_DEFENSE_BAD_KO:
  case REASON_SEMEAI:
  case REASON_SEMEAI_THREAT:
  case REASON_OWL_ATTACK:
  case REASON_OWL_ATTACK_THREAT:
  case REASON_OWL_ATTACK_GOOD_KO:
  case REASON_OWL_ATTACK_BAD_KO:
  case REASON_OWL_DEFENSE:
  case REASON_OWL_DEFENSE_THREAT:
  case REASON_OWL_DEFENSE_GOOD_KO:
  case REASON_OWL_DEFENSE_BAD_KO:
  case REASON_OWL_PREVENT_THREAT:
  case REASON_OWL_UNCERTAIN_ATTACK:
  case REASON_OWL_UNCERTAIN_DEFENSE:
  case REASON_STRATEGICAL_ATTACK:
  case REASON_STRATEGICAL_DEFENSE:
    return r.what;
  case REASON_CONNECTION:
  case REASON_CUT:
    return conn_worm1[r.what];
  case REASON_EXPAND_TERRITORY:
  case REASON_EXPAND_MOYO:
  case REASON_INVASION:
  case REASON_MY_ATARI_ATARI:
  case REASON_YOUR_ATARI_ATARI:
  case REASON_ANTISUJI:
    return 0;
  case REASON_OWL_ATTACK_GAIN:
  case REASON_OWL_DEFENSE_LOSS:
  case REASON_EITHER:
    return either_data[r.what].target1;
  case REASON_ALL:
    return all_data[r.what].target1;
  default:
    ASSERT1(0, 0);
    return 0;
  }
}

void discard_redundant_move_reasons(int pos)
{
  ASSERT1(ON_BOARD1(pos), pos);
  // Rules, then kinds, then the reasons of pos are walked. Reasons are never removed, only
  // flagged, so running this twice leaves the same statuses.
  for (const discard_rule_record *rule = discard_rules; rule->reason_kinds[0] != -1; rule++) {
    for (int i = 0; rule->reason_kinds[i] != -1; i++) {
      int kind = rule->reason_kinds[i];
      FOR_EACH_REASON(pos, r) {
        if (r.type != kind || !rule->condition(pos, r.what))
          continue;
        if (debug & DEBUG_MOVE_REASONS)
          gprintf(rule->trace_text, pos, reason_target(r));
        // The flags are OR-ed, so a reason already flagged REDUNDANT_FOR_TERRITORY can gain the
        // other flag from a later rule.
        r.status |= rule->flags;
      }
    }
  }
}

void scale_randomness(int pos, float scale)
{
  ASSERT1(ON_BOARD1(pos), pos);
  // The factor only ever rises. For example, with 0.5 then 2.0 then 1.0, it ends at 2.0.
  if (scale > move[pos].random_scale_factor)
    move[pos].random_scale_factor = scale;
}

/* ---- Saved worms and dragons, safe stones ------------------------- */

static void clear_map(char map[MOVE_POINTS])
{
  // Every map here is indexed by board point and sized MOVE_POINTS, so callers start from all
  // zeros.
  for (int k = 0; k < MOVE_POINTS; k++)
    map[k] = 0;
}

/* Writes mark into map at every stone of the string at str. */
static void mark_stones(int str, char map[MOVE_POINTS], char mark)
{
  // The stone buffer is sized for a whole board, the most a string can have, so findstones never
  // runs out of room.
  int stones[MAX_BOARD * MAX_BOARD];
  int n = findstones(str, MAX_BOARD * MAX_BOARD, stones);
  for (int k = 0; k < n; k++)
    map[stones[k]] = mark;
}

// The map is cleared first, then every stone of each defended worm is marked 1. For an owl defence
// that loses a worm, target1 is the dragon and target2 the lost worm. Every worm of the dragon
// except the lost one, compared by origin, is marked.
void get_saved_worms(int pos, char saved[MOVE_POINTS])
{
  ASSERT1(ON_BOARD1(pos), pos);
  clear_map(saved);
  FOR_EACH_REASON(pos, r) {
    if (r.type == REASON_DEFENSE)
      mark_stones(r.what, saved, 1);
    else if (r.type == REASON_OWL_DEFENSE_LOSS) {
      int dr = either_data[r.what].target1;
      int lost = either_data[r.what].target2;
      int worms[MAX_BOARD * MAX_BOARD];
      int n = dragon_worms(dr, worms);
      for (int k = 0; k < n; k++)
        if (worms[k] != worm[lost].origin)
          mark_stones(worms[k], saved, 1);
    }
  }
}

// Only plain REASON_OWL_DEFENSE marks dragons here; the ko variants and defence-with-loss do not.
// Every stone of each such dragon is set to 1.
void get_saved_dragons(int pos, char saved[MOVE_POINTS])
{
  ASSERT1(ON_BOARD1(pos), pos);
  clear_map(saved);
  FOR_EACH_REASON(pos, r) {
    if (r.type != REASON_OWL_DEFENSE)
      continue;
    int worms[MAX_BOARD * MAX_BOARD];
    int n = dragon_worms(r.what, worms);
    for (int k = 0; k < n; k++)
      mark_stones(worms[k], saved, 1);
  }
}

// Each board point gets 0 for unsafe, 1 for safe or 2 for saved by this move. Opponent stones are
// 0 when dead or attackable with no defence. Own stones are tested in order: attackable and either
// undefendable or not saved gives 0, dead gives 0, then a saved dragon gives 2, critical gives 0,
// and otherwise 1.
void mark_safe_stones(int color, int move_pos, const char saved_dragons[MOVE_POINTS],
                      const char saved_worms[MOVE_POINTS], char safe_stones[MOVE_POINTS])
{
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos))
      continue;
    if (board[pos] == OTHER_COLOR(color)) {
      if (dragon[pos].status == DEAD
          || (worm[pos].attack_code_list[0] != 0 && worm[pos].defense_code_list[0] == 0))
        safe_stones[pos] = 0;
      else
        safe_stones[pos] = 1;
    }
    else if (board[pos] == color) {
      // This test comes before the saved-dragon test. A tactically weak worm inside a dragon the
      // move saves still gets 0 unless saved_worms covers it.
      if (worm[pos].attack_code_list[0] != 0
          && (worm[pos].defense_code_list[0] == 0 || !saved_worms[pos]))
        safe_stones[pos] = 0;
      else if (dragon[pos].status == DEAD)
        safe_stones[pos] = 0;
      else if (saved_dragons[pos])
        safe_stones[pos] = 2;
      else if (dragon[pos].status == CRITICAL)
        safe_stones[pos] = 0;
      else
        safe_stones[pos] = 1;
    }
    else
      safe_stones[pos] = 0;
  }
  // The move's own point is empty and was set to 0 in the loop. It is overwritten here with the
  // move's safety flag.
  safe_stones[move_pos] = (char) move[move_pos].move_is_safe;
}

// Only statuses 0 and 2 are accepted. Strength follows the status as 0 or 100 on every stone of
// the string.
void mark_changed_string(int affected, char safe_stones[MOVE_POINTS],
                         float strength[MOVE_POINTS], char new_status)
{
  ASSERT1(IS_STONE(board[affected]), affected);
  if (new_status != 0)
    ASSERT1(new_status == 2, affected);
  float new_strength = new_status == 0 ? 0.0f : 100.0f;
  int stones[MAX_BOARD * MAX_BOARD];
  int n = findstones(affected, MAX_BOARD * MAX_BOARD, stones);
  for (int k = 0; k < n; k++) {
    safe_stones[stones[k]] = new_status;
    strength[stones[k]] = new_strength;
  }
}

/* Whether the worm w of the dragon a move at pos defends stays safe with
 * at least the result `required`. */
static int worm_safe_after_move(int pos, int color, int w, int required)
{
  // A worm with no attack at all, or one this move already defends by a recorded reason, is safe
  // without reading. Otherwise the move is tried, and an illegal move leaves the worm unsafe.
  if (worm[w].attack_code_list[0] == 0)
    return 1;
  if (defense_move_reason_known(pos, w))
    return 1;
  int safe = 0;
  if (trymove(pos, color, "mark-changed-dragon", w)) {
    // An attack result of 0 gives WIN, which meets every requirement. A stronger attack result
    // shrinks the margin below required, so ko-level defences accept weaker outcomes than a plain
    // defence.
    if (WIN - attack(w, NULL) >= required)
      safe = 1;
    popgo();
  }
  return safe;
}

// The routine rewrites safe_stones and strength for the stones a move's reason changes and returns
// the points at stake in *effective_size. An attacked dragon's worms drop to 0. A defended
// dragon's worms rise to 2, but only those still safe after the move unless mark_all is set.
void mark_changed_dragon(int pos, int color, int affected, int affected2,
                         int reason_kind, char safe_stones[MOVE_POINTS],
                         float strength[MOVE_POINTS], float *effective_size)
{
  float size = 0.0f;
  int new_status = 0;       /* mark of the dragon's worms, 0 or 2 */
  int required = WIN;       /* result a worm needs to be counted safe */
  int mark_all = 0;         /* every worm counts as safe */
  // When cleared, only the affected2 worm is changed and the dragon around it is left alone.
  int touch_dragon = 1;

  ASSERT1(board[pos] == EMPTY, pos);
  ASSERT1(IS_STONE(board[affected]), affected);

  // For an owl attack, size is the whole dragon's effective size and every worm is marked 0. A
  // semeai marks an own dragon 2 wholesale but scores an opposing one like an attack.
  switch (reason_kind) {
  case REASON_OWL_ATTACK:
  case REASON_OWL_ATTACK_GOOD_KO:
  case REASON_OWL_ATTACK_BAD_KO:
    ASSERT1(board[affected] == OTHER_COLOR(color), affected);
    size = dragon[affected].effective_size;
    break;

  case REASON_SEMEAI:
    if (board[affected] == color) {
      new_status = 2;
      mark_all = 1;
    }
    else
      size = dragon[affected].effective_size;
    break;

  case REASON_OWL_DEFENSE:
  case REASON_OWL_DEFENSE_GOOD_KO:
  case REASON_OWL_DEFENSE_BAD_KO:
    ASSERT1(board[affected] == color, affected);
    new_status = 2;
    // The kind sets the bar: a plain defence needs WIN, a good ko KO_A and a bad ko KO_B, passed
    // on to worm_safe_after_move.
    required = reason_kind == REASON_OWL_DEFENSE ? WIN
               : reason_kind == REASON_OWL_DEFENSE_GOOD_KO ? KO_A : KO_B;
    break;

  case REASON_OWL_DEFENSE_LOSS:
    ASSERT1(board[affected] == color, affected);
    // The size starts as the dragon minus the lost worm. The worms found safe below then add their
    // own sizes to it as well.
    size = dragon[affected].effective_size - worm[affected2].effective_size;
    new_status = 2;
    break;

  case REASON_OWL_ATTACK_GAIN:
    ASSERT1(board[affected] == OTHER_COLOR(color), affected);
    // Only the captured worm is scored, so touch_dragon is cleared and the rest of the dragon
    // keeps its marks.
    size = worm[affected2].effective_size;
    touch_dragon = 0;
    break;

  default:
    ASSERT1(0, pos);
  }

  // With status 0 every worm is cleared. With status 2 each worm is marked and its size added only
  // if mark_all holds or it passes the safety check.
  if (touch_dragon) {
    int worms[MAX_BOARD * MAX_BOARD];
    int n = dragon_worms(affected, worms);
    for (int k = 0; k < n; k++) {
      int w = worms[k];
      if (new_status == 0)
        mark_changed_string(w, safe_stones, strength, 0);
      else if (mark_all || worm_safe_after_move(pos, color, w, required)) {
        mark_changed_string(w, safe_stones, strength, 2);
        size += worm[w].effective_size;
      }
    }
  }

  // This runs after the dragon loop. The lost or captured worm ends at 0 even if the loop had just
  // marked it 2.
  if (reason_kind == REASON_OWL_DEFENSE_LOSS || reason_kind == REASON_OWL_ATTACK_GAIN)
    mark_changed_string(affected2, safe_stones, strength, 0);

  // The size output is optional; a null pointer skips it.
  if (effective_size)
    *effective_size = size;
}

/* ---- Listing ------------------------------------------------------ */

static const char *pair_verb(int code)
{
  // Any code other than PAIR_REASON_ATTACK prints as "defends".
  return code == PAIR_REASON_ATTACK ? "attacks" : "defends";
}

/* Writes the line of one reason at pos; kinds without a line write
 * nothing. */
static void list_reason(FILE *out, int pos, const move_reason_record &r)
{
  // Each case writes at most one line to out. Kinds such as REASON_OWL_UNCERTAIN_ATTACK fall to
  // the default and write nothing.
  int what = r.what;
  switch (r.type) {
  case REASON_ATTACK:
  case REASON_ATTACK_GOOD_KO:
  case REASON_ATTACK_BAD_KO: {
    // The suffix is added when the target worm's first defence code is 0, meaning no defence was
    // found for it.
    const char *defenseless = worm[what].defense_code_list[0] == 0 ? " (defenseless)" : "";
    if (r.type == REASON_ATTACK)
      gfprintf(out, "Move at %1m attacks %1m%s\n", pos, what, defenseless);
    else if (r.type == REASON_ATTACK_GOOD_KO)
      gfprintf(out, "Move at %1m attacks %1m%s with good ko\n", pos, what, defenseless);
    else
      gfprintf(out, "Move at %1m attacks %1m%s with bad ko\n", pos, what, defenseless);
    break;
  }
  case REASON_ATTACK_THREAT:
    gfprintf(out, "Move at %1m threatens to attack %1m\n", pos, what);
    break;
  case REASON_DEFENSE_THREAT:
    gfprintf(out, "Move at %1m threatens to defend %1m\n", pos, what);
    break;
  case REASON_DEFENSE:
    gfprintf(out, "Move at %1m defends %1m\n", pos, what);
    break;
  case REASON_DEFENSE_GOOD_KO:
    gfprintf(out, "Move at %1m defends %1m with good ko\n", pos, what);
    break;
  case REASON_DEFENSE_BAD_KO:
    gfprintf(out, "Move at %1m defends %1m with bad ko\n", pos, what);
    break;
  case REASON_CONNECTION:
    gfprintf(out, "Move at %1m connects %1m and %1m\n", pos,
             conn_worm1[what], conn_worm2[what]);
    break;
  case REASON_CUT:
    gfprintf(out, "Move at %1m cuts %1m and %1m\n", pos,
             conn_worm1[what], conn_worm2[what]);
    break;
  case REASON_SEMEAI:
    gfprintf(out, "Move at %1m wins semeai for %1m\n", pos, what);
    break;
  case REASON_SEMEAI_THREAT:
    gfprintf(out, "Move at %1m threatens to win semeai for %1m\n", pos, what);
    break;
  case REASON_EXPAND_TERRITORY:
    gfprintf(out, "Move at %1m expands territory\n", pos);
    break;
  case REASON_EXPAND_MOYO:
    gfprintf(out, "Move at %1m expands moyo\n", pos);
    break;
  case REASON_INVASION:
    gfprintf(out, "Move at %1m is an invasion\n", pos);
    break;
  case REASON_OWL_ATTACK:
    gfprintf(out, "Move at %1m owl-attacks %1m\n", pos, what);
    break;
  case REASON_OWL_ATTACK_THREAT:
    gfprintf(out, "Move at %1m owl-threatens to attack %1m\n", pos, what);
    break;
  case REASON_OWL_ATTACK_GOOD_KO:
    gfprintf(out, "Move at %1m owl-attacks %1m with good ko\n", pos, what);
    break;
  case REASON_OWL_ATTACK_BAD_KO:
    gfprintf(out, "Move at %1m owl-attacks %1m with bad ko\n", pos, what);
    break;
  case REASON_OWL_DEFENSE:
    gfprintf(out, "Move at %1m owl-defends %1m\n", pos, what);
    break;
  case REASON_OWL_DEFENSE_THREAT:
    gfprintf(out, "Move at %1m owl-threatens to defend %1m\n", pos, what);
    break;
  case REASON_OWL_DEFENSE_GOOD_KO:
    gfprintf(out, "Move at %1m owl-defends %1m with good ko\n", pos, what);
    break;
  case REASON_OWL_DEFENSE_BAD_KO:
    gfprintf(out, "Move at %1m owl-defends %1m with bad ko\n", pos, what);
    break;
  case REASON_OWL_PREVENT_THREAT:
    gfprintf(out, "Move at %1m owl-prevents a threat to attack or defend %1m\n", pos, what);
    break;
  case REASON_OWL_UNCERTAIN_DEFENSE:
    // The wording depends on whose dragon it is. An own dragon is described as alive and defended
    // again, an opposing one as dead and attacked again.
    if (board[what] == current_color)
      gfprintf(out, "%1m found alive but not certainly, %1m defends it again\n", what, pos);
    else
      gfprintf(out, "%1m found dead but not certainly, %1m attacks it again\n", what, pos);
    break;
  case REASON_STRATEGICAL_ATTACK:
    gfprintf(out, "Move at %1m strategically attacks %1m\n", pos, what);
    break;
  case REASON_STRATEGICAL_DEFENSE:
    gfprintf(out, "Move at %1m strategically defends %1m\n", pos, what);
    break;
  case REASON_MY_ATARI_ATARI:
    gfprintf(out, "Move at %1m captures something\n", pos);
    break;
  case REASON_YOUR_ATARI_ATARI:
    gfprintf(out, "Move at %1m defends against combination attack\n", pos);
    break;
  case REASON_OWL_ATTACK_GAIN:
    gfprintf(out, "Move at %1m owl-attacks %1m (captures %1m)\n", pos,
             either_data[what].target1, either_data[what].target2);
    break;
  case REASON_OWL_DEFENSE_LOSS:
    gfprintf(out, "Move at %1m owl-defends %1m (loses %1m)\n", pos,
             either_data[what].target1, either_data[what].target2);
    break;
  case REASON_ANTISUJI:
    gfprintf(out, "Move at %1m is an antisuji\n", pos);
    break;
  case REASON_EITHER: {
    const target_pair_record &p = either_data[what];
    gfprintf(out, "Move at %1m either %s %1m or %s %1m\n", pos,
             pair_verb(p.reason1), p.target1, pair_verb(p.reason2), p.target2);
    break;
  }
  case REASON_ALL: {
    const target_pair_record &p = all_data[what];
    gfprintf(out, "Move at %1m both %s %1m and %s %1m\n", pos,
             pair_verb(p.reason1), p.target1, pair_verb(p.reason2), p.target2);
    break;
  }
  default:
    break;
  }
}

// The header goes through gprintf rather than to out. With pos equal to NO_MOVE every point is
// listed; otherwise only pos. The count includes reasons whose kind prints no line.
int list_move_reasons(FILE *out, int pos)
{
  int count = 0;
  gprintf("\nMove reasons:\n");
  // Columns are walked left to right and, within each, rows from board_size-1 down to 0.
  for (int j = 0; j < board_size; j++) {
    for (int i = board_size - 1; i >= 0; i--) {
      int p = POINT_AT(i, j);
      if (pos != NO_MOVE && p != pos)
        continue;
      int listed = 0;
      FOR_EACH_REASON(p, r) {
        list_reason(out, p, r);
        listed++;
      }
      // The unsafe line appears only for a point that has at least one reason, so unsafe points
      // without reasons stay silent.
      if (listed > 0 && !move[p].move_is_safe)
        gfprintf(out, "Move at %1m strategically or tactically unsafe\n", p);
      count += listed;
    }
  }
  return count;
}
