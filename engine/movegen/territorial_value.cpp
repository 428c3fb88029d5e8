/* The territorial value of a move: the change of territory when the
 * influence is computed again with the stones the move captures, saves or
 * kills marked accordingly, plus corrections for ko, threats and side
 * effects. */

#include "engine/movegen/value_moves.h"

#include <cmath>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/hash.h"
#include "engine/connect/breakin.h"
#include "engine/movegen/move_reasons.h"
#include "engine/movegen/move_safety.h"
#include "engine/movegen/value_internal.h"
#include "engine/owl/owl.h"
#include "engine/reading/reading.h"

namespace {

/* Running sums of one point's reasons. */
struct TerritorySums {
  double territory = 0.0;  /* T: corrections to the influence delta */
  double secondary = 0.0;  /* S: added to secondary_score */
  // Only when a reason sets this flag is the move played and the influence computed again;
  // otherwise the influence delta stays zero and the value is just the corrections in territory.
  bool does_block = false; /* some reason changes stones or shapes */
};

/* The share of a doubled size that a ko costs: nothing for an
 * unconditional result. */
double ko_share(int kind, double v)
{
  // For example, a good-ko attack on a worm of effective size 4 gets v = 8 and costs 0.3 × 8 =
  // 2.4; a bad ko costs 4.0.
  switch (kind) {
  case REASON_ATTACK_GOOD_KO:
  case REASON_DEFENSE_GOOD_KO:
  case REASON_OWL_ATTACK_GOOD_KO:
  case REASON_OWL_DEFENSE_GOOD_KO:
    return 0.3 * v;
  case REASON_ATTACK_BAD_KO:
  case REASON_DEFENSE_BAD_KO:
  case REASON_OWL_ATTACK_BAD_KO:
  case REASON_OWL_DEFENSE_BAD_KO:
    return 0.5 * v;
  default:
    return 0.0;
  }
}

/* Threat to capture the opponent's worm target: a follow-up value, unless
 * the opponent can answer it in a way that also takes the threatening
 * stone. */
void attack_threat_value(int pos, int color, int target)
{
  // A threat against a worm of an already dead dragon adds no follow-up value.
  if (dragon[target].status == DEAD)
    return;
  int other = OTHER_COLOR(color);
  if (!trymove(pos, color, "estimate_territorial_value-A", NO_MOVE))
    return;

  double base = 2.0 * worm[target].effective_size;
  int links[MAXCHAIN];
  // If playing pos already removed the target, the board there is empty and no neighbouring
  // strings are examined.
  int num_links = board[target] != EMPTY ? chainlinks(target, links) : 0;
  bool refuted = false;

  int d = NO_MOVE;
  // The threat is checked for a refutation only when it is not already known to be good, the
  // target still stands, and the move is safe, touches a non-dead own stone or has an owl defence
  // reason, and reading finds a defending point d.
  if (!is_known_good_attack_threat(pos, target) && board[target] != EMPTY
      && (move[pos].move_is_safe == 1 || adjacent_to_nondead_stone(pos, color)
          || owl_defense_move_reason_known(pos, -1))
      && find_defense(target, &d) == WIN && d != NO_MOVE) {
    // The opponent defends at d; if that removes the new stone or leaves it capturable, the threat
    // gives nothing.
    if (trymove(d, other, "estimate_territorial_value-b", NO_MOVE)) {
      if (board[pos] == EMPTY || attack(pos, nullptr))
        refuted = true;
      popgo();
    }
    // The opponent may instead capture a neighbouring string that has one liberty, which refutes
    // the threat when the target then survives and the new stone is lost or attackable.
    for (int k = 0; k < num_links && !refuted; k++) {
      int lib;
      if (findlib(links[k], 1, &lib) != 1)
        continue;
      if (trymove(lib, other, "estimate_territorial_value-c", NO_MOVE)) {
        if (!attack(target, nullptr) && (board[pos] == EMPTY || attack(pos, nullptr)))
          refuted = true;
        popgo();
      }
    }
  }

  // up is the largest doubled size of a dead own dragon next to the target, which the capture
  // would rescue; down is the largest doubled worm size of an own neighbour left attackable after
  // the move.
  double up = 0.0;
  double down = 0.0;
  if (!refuted) {
    for (int k = 0; k < num_links; k++) {
      int link = links[k];
      if (same_string(link, pos) || dragon[link].color != color)
        continue;
      double size = 2.0 * dragon[link].effective_size;
      if (dragon[link].status == DEAD && size > up)
        up = size;
      double wsize = 2.0 * worm[link].effective_size;
      if (wsize > down && attack(link, nullptr))
        down = wsize;
    }
  }
  // This undoes the trial move at pos and must follow all the reading above, which needs that
  // stone on the board.
  popgo();
  if (refuted)
    return;

  bool substantial;
  {
    // Tracing stays silenced for the owl reading while quiet is in scope.
    QuieterVerbose quiet;
    substantial = move[pos].move_is_safe || owl_substantial(target);
  }
  if (!substantial)
    return;
  // For example, a target of effective size 3 gives base 6; a dead own neighbour dragon of size 2
  // adds 4 and an attackable own worm of size 1 takes 2, so the follow-up is 8.
  double v = base + up - down;
  if (v > 0.0)
    add_followup_value(pos, (float) v);
}

/* Threat to defend the own worm target. */
void defense_threat_value(int pos, int color, int target)
{
  if (!move[pos].move_is_safe)
    return;
  int other = OTHER_COLOR(color);
  if (trymove(pos, color, "estimate_territorial_value-A", NO_MOVE)) {
    bool nothing = false;
    int m = NO_MOVE;
    // The answer at the attacking point m is tried only for a move whose safety flag is exactly 1;
    // if that answer captures or endangers the new stone, the threat is worth nothing.
    if (move[pos].move_is_safe == 1 && attack(target, &m) == WIN && m != NO_MOVE
        && trymove(m, other, "estimate_territorial_value-b", NO_MOVE)) {
      if (board[pos] == EMPTY || attack(pos, nullptr))
        nothing = true;
      popgo();
    }
    // The board is restored before the early return, so each trymove is matched by a popgo.
    popgo();
    if (nothing)
      return;
  }
  add_followup_value(pos, (float) (2.0 * worm[target].effective_size));
}

void owl_prevent_threat_value(int pos, int color, int dr, float score,
                              TerritorySums *sums)
{
  if (dragon[dr].status != DEAD)
    return;
  double size = dragon[dr].effective_size;
  int last = get_last_opponent_move(color);
  // When the opponent's last stone belongs to the dead dragon, keeping it dead is counted at once
  // as territory rather than as a reverse follow-up.
  if (!doing_scoring && last != NO_MOVE && IS_STONE(board[last])
      && is_same_dragon(last, dr)) {
    sums->territory += 1.5 * size * attack_dragon_weight;
  }
  else if (!doing_scoring && score > 0.0f) {
    // For example, size 10, score 30 and board size 19 give min(9, 15 − 9.5 − 1) = 4.5; a negative
    // result is raised to 0.
    double v = std::fmin(0.9 * size, 0.5 * score - 0.5 * board_size - 1.0);
    if (v < 0.0)
      v = 0.0;
    sums->territory += v * attack_dragon_weight;
  }
  else
    add_reverse_followup_value(pos, (float) (2.0 * size));
}

/* The effect of one reason on the sums and on the safe-stone map. */
void territorial_effect(int pos, int color, float score, const move_reason_record &r,
                        char safe_stones[BOARDMAX], float strength[BOARDMAX],
                        TerritorySums *sums)
{
  int other = OTHER_COLOR(color);
  int aa = r.what;
  int kind = r.type;
  switch (kind) {
  case REASON_ATTACK:
  case REASON_ATTACK_GOOD_KO:
  case REASON_ATTACK_BAD_KO: {
    ASSERT1(board[aa] != color, aa);
    sums->does_block = true;
    // A worm with no defence is capturable anyway, so only its size goes to the secondary score
    // and the safe-stone map is left as it is.
    if (worm[aa].defense_code_list[0] == 0) {
      sums->secondary += worm[aa].effective_size;
      break;
    }
    double v = 2.0 * worm[aa].effective_size;
    if (dragon[aa].status == DEAD) {
      sums->secondary += 0.2 * v;
      break;
    }
    // The last argument marks the string as captured (0) here and as saved (2) for defences below,
    // the same values the move's own point gets in the map.
    mark_changed_string(aa, safe_stones, strength, 0);
    sums->territory -= ko_share(kind, v);
    break;
  }
  case REASON_DEFENSE:
  case REASON_DEFENSE_GOOD_KO:
  case REASON_DEFENSE_BAD_KO: {
    ASSERT1(board[aa] == color, aa);
    double v = 2.0 * worm[aa].effective_size;
    if (dragon[aa].status == DEAD) {
      sums->secondary += 0.2 * v;
      break;
    }
    mark_changed_string(aa, safe_stones, strength, 2);
    sums->territory -= ko_share(kind, v);
    /* Saving the worm tactically but not its critical dragon. */
    if (saves_only_tactically(pos, aa))
      sums->territory -= 0.45 * v;
    sums->does_block = true;
    break;
  }
  case REASON_ATTACK_THREAT:
    ASSERT1(board[aa] == other, aa);
    attack_threat_value(pos, color, aa);
    break;
  case REASON_DEFENSE_THREAT:
    ASSERT1(board[aa] == color, aa);
    defense_threat_value(pos, color, aa);
    break;
  case REASON_CONNECTION:
  case REASON_CUT:
  case REASON_EXPAND_TERRITORY:
  case REASON_EXPAND_MOYO:
  case REASON_INVASION:
  case REASON_STRATEGICAL_ATTACK:
  case REASON_STRATEGICAL_DEFENSE:
    sums->does_block = true;
    break;
  case REASON_SEMEAI:
  case REASON_OWL_ATTACK:
  case REASON_OWL_ATTACK_GOOD_KO:
  case REASON_OWL_ATTACK_BAD_KO:
  case REASON_OWL_DEFENSE:
  case REASON_OWL_DEFENSE_GOOD_KO:
  case REASON_OWL_DEFENSE_BAD_KO:
  case REASON_OWL_ATTACK_GAIN:
  case REASON_OWL_DEFENSE_LOSS: {
    int dr = aa;
    int lost_or_gained = NO_MOVE;
    if (kind == REASON_OWL_ATTACK_GAIN || kind == REASON_OWL_DEFENSE_LOSS) {
      // For these two kinds what indexes either_data: target1 is the dragon and target2 the point
      // lost or gained.
      dr = either_data[aa].target1;
      lost_or_gained = either_data[aa].target2;
    }
    // A lone stone on a ko point that shares a liberty with pos costs half a point.
    if (dragon[dr].size == 1 && is_ko_point(dr) && liberty_of_string(pos, dr))
      sums->territory -= 0.5;
    float size = 0.0f;
    mark_changed_dragon(pos, color, dr, lost_or_gained, kind, safe_stones, strength,
                        &size);
    sums->territory -= ko_share(kind, 2.0 * size);
    // For example, a worm of effective size 5 costs 0.5, or 2.5 when large_scale is set.
    if ((kind == REASON_OWL_ATTACK || kind == REASON_OWL_ATTACK_GOOD_KO
         || kind == REASON_OWL_ATTACK_BAD_KO)
        && dragon[dr].size == worm[dr].size && worm[dr].attack_code_list[0] == WIN
        && attack_move_reason_known(pos, dr) < WIN) {
      /* Killing by owl what could be captured tactically elsewhere. */
      double penalty = 0.1 * worm[dr].effective_size;
      if (large_scale)
        penalty += 2.0;
      sums->territory -= penalty;
    }
    sums->does_block = true;
    break;
  }
  case REASON_SEMEAI_THREAT:
  case REASON_OWL_DEFENSE_THREAT:
    add_followup_value(pos, (float) (2.0 * dragon[aa].effective_size));
    break;
  case REASON_OWL_ATTACK_THREAT:
    if (dragon[aa].status != DEAD && !has_undefended_critical_neighbor(pos, aa, color))
      add_followup_value(pos, (float) (2.0 * dragon[aa].effective_size));
    break;
  case REASON_OWL_PREVENT_THREAT:
    owl_prevent_threat_value(pos, color, aa, score, sums);
    break;
  case REASON_MY_ATARI_ATARI:
    // For the atari-atari reasons what is taken as a value and added directly, one point more for
    // the own combination.
    sums->territory += aa + 1;
    break;
  case REASON_YOUR_ATARI_ATARI:
    sums->territory += aa;
    break;
  default:
    break;
  }
}

}  // namespace

bool saves_only_tactically(int pos, int aa)
{
  // The known-reason checks return comparable result codes; this holds when the dragon is
  // owl-critical and the tactical defence of aa at pos has a larger result than its owl defence.
  return DRAGON2(aa).owl_status == CRITICAL
         && owl_defense_move_reason_known(pos, aa) < defense_move_reason_known(pos, aa);
}

void estimate_territorial_value(int pos, int color, float score,
                                int delta_cache_disabled)
{
  int other = OTHER_COLOR(color);
  move_value_record &m = move[pos];
  char safe_stones[BOARDMAX];
  float strength[BOARDMAX];
  // The maps start from the opponent's current view and are then changed by each reason.
  set_strength_data(other, safe_stones, strength);

  TerritorySums sums;
  for (int k = 0; k < MAX_REASONS; k++) {
    int index = m.reason[k];
    if (index < 0)
      break;
    const move_reason_record &r = move_reasons[index];
    if (r.status & REDUNDANT_FOR_TERRITORY)
      continue;
    territorial_effect(pos, color, score, r, safe_stones, strength, &sums);
  }

  // Inessential opponent stones are marked only after all reasons have changed the map.
  mark_inessential_stones(other, safe_stones);
  // The new stone counts as safe, with full strength, only when its flag is exactly 1 and reading
  // confirms it; otherwise the influence treats the point as lost.
  if (m.move_is_safe == 1 && safe_move(pos, color) == WIN) {
    safe_stones[pos] = 2;
    strength[pos] = 100.0f;
  }
  else {
    safe_stones[pos] = 0;
    strength[pos] = 0.0f;
    TRACE("  %1m: not a safe move\n", pos);
  }

  float delta = 0.0f;
  if (sums.does_block && tryko(pos, color, "estimate_territorial_value")) {
    const influence_record *base = initial_influence(other);
    // The cache key is the hash of the safe-stone map, so a cached delta is reused only for the
    // same pos, colour, base influence and marked stones.
    HashKey key = goal_to_hashvalue(safe_stones);
    float followup = 0.0f;
    if (!delta_cache_disabled
        && retrieve_delta_territory_cache(pos, color, &delta, &followup, base, key)) {
      m.territorial_followup = followup;
      // Both branches pop the move played by tryko.
      popgo();
    }
    else {
      compute_influence(other, safe_stones, strength, &move_influence, pos,
                        "after move");
      increase_depth_values();
      break_territories(other, &move_influence, 0);
      decrease_depth_values();
      // The delta is measured from the influence before the move to the influence after it; the
      // follow-up is measured from the after-move influence to the follow-up influence.
      delta = influence_delta_territory(base, &move_influence, color, pos);
      compute_followup_influence(&move_influence, &followup_influence, pos,
                                 "followup");
      m.territorial_followup =
          influence_delta_territory(&move_influence, &followup_influence, color, pos);
      store_delta_territory_cache(pos, color, delta, m.territorial_followup, base,
                                  key);
      popgo();
    }
  }

  double value = delta + sums.territory;
  // The minimum is applied only when positive, the maximum always; for example, delta 3 with
  // corrections of −1 gives 2, raised to 5 by a minimum of 5.
  if (value < m.min_territory_value && m.min_territory_value > 0.0f) {
    value = m.min_territory_value;
    TRACE("  %1m:   %f - revised to meet minimum territory value\n", pos, value);
  }
  if (value > m.max_territory_value) {
    value = m.max_territory_value;
    TRACE("  %1m:   %f - revised to meet maximum territory value\n", pos, value);
  }
  m.territorial_value = (float) value;
  // The secondary sums are added to what the score already holds.
  m.secondary_score += (float) sums.secondary;
}
