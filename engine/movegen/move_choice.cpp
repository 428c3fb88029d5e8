/* The choice of the move: the best legal point, ko threats when the best
 * point is an illegal ko capture, and the blunder check. */

#include "engine/movegen/value_moves.h"

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/move_reasons.h"
#include "engine/movegen/value_internal.h"
#include "engine/reading/reading.h"

namespace {

bool is_threat_kind(int kind)
{
  return kind == REASON_ATTACK_THREAT || kind == REASON_DEFENSE_THREAT
         || kind == REASON_SEMEAI_THREAT || kind == REASON_OWL_ATTACK_THREAT
         || kind == REASON_OWL_DEFENSE_THREAT;
}

/* The threat reason of pos with the largest target: worms by their
 * effective size for the tactical threats, dragons for the others.
 * Returns the kind (0 when pos has no threat) and the target in *target. */
int biggest_threat(int pos, int *target)
{
  int best_kind = 0;
  float best_size = 0.0f;
  *target = NO_MOVE;
  for (int k = 0; k < MAX_REASONS; k++) {
    int r = move[pos].reason[k];
    if (r < 0)
      break;
    int kind = move_reasons[r].type;
    if (kind % 2 == 0)
      continue;
    ASSERT_TEXT(is_threat_kind(kind), "0", pos);
    int what = move_reasons[r].what;
    float size = (kind == REASON_ATTACK_THREAT || kind == REASON_DEFENSE_THREAT)
                     ? worm[what].effective_size
                     : dragon[what].effective_size;
    if (best_kind == 0 || size > best_size) {
      best_kind = kind;
      best_size = size;
      *target = what;
    }
  }
  return best_kind;
}

/* Whether the threat of kind on target still stands in the position on
 * the board (the threat played, the ko perhaps resolved).  owl_target is
 * the dragon the ko capture's own owl reasons are about. */
bool threat_stands(int kind, int target, int owl_target)
{
  switch (kind) {
  case REASON_ATTACK_THREAT:
    /* Taken by the threat itself: it stood. */
    return board[target] == EMPTY || attack(target, nullptr) != 0;
  case REASON_DEFENSE_THREAT:
    return board[target] != EMPTY && find_defense(target, nullptr) != 0;
  default:
    /* Owl and semeai threats: they stand unless the ko is about the very
     * dragon they threaten, which the answer to the ko settles. */
    return target != owl_target;
  }
}

/* The answer the opponent gives to a tactical threat: the defence point
 * of an attacked worm, the attack point of a defended one (0 none). */
int answer_to_threat(int kind, int target)
{
  int m = NO_MOVE;
  if (board[target] == EMPTY)
    return NO_MOVE;
  if (kind == REASON_ATTACK_THREAT)
    find_defense(target, &m);
  else
    attack(target, &m);
  return m;
}

/* Whether pos works as a ko threat for color against the ko stone
 * ko_stone; *quality may drop to -1 for a small ko.  pos is tried first;
 * an illegal threat does not work.  When the opponent's defence of the ko
 * stone is illegal, the ko cannot be resolved that way and the threat is
 * judged in the position after it alone. */
bool works_as_ko_threat(int pos, int color, int ko_stone, int owl_target,
                        float ko_value, int *quality)
{
  int target;
  int kind = biggest_threat(pos, &target);
  if (kind == 0)
    return true;

  int other = OTHER_COLOR(color);
  if (!trymove(pos, color, "reevaluate_ko_threats", NO_MOVE))
    return false;

  bool works = false;
  int defense = NO_MOVE;
  if (board[ko_stone] == EMPTY || find_defense(ko_stone, &defense) == 0)
    works = true;
  else {
    if (defense != NO_MOVE && trymove(defense, other, "reevaluate_ko_threats", ko_stone)) {
      works = threat_stands(kind, target, owl_target);
      popgo();
    }
    else
      works = threat_stands(kind, target, owl_target);

    if (works && kind == REASON_ATTACK_THREAT && board[target] != EMPTY) {
      /* The threat fails when its stone can be taken by a move that also
       * saves the target, unless that move fills an eye. */
      int m = NO_MOVE;
      if (attack(pos, &m) && m != NO_MOVE && does_defend(m, target)
          && (forced_backfilling_moves[m]
              || (!is_proper_eye_space(m) && !false_eye_territory[m])))
        works = false;
    }

    if (works && ko_value < 1.0f && *quality >= 0
        && (kind == REASON_ATTACK_THREAT || kind == REASON_DEFENSE_THREAT)) {
      int m = answer_to_threat(kind, target);
      if (m != NO_MOVE) {
        const influence_record *q = initial_influence(other);
        *quality = (whose_territory(q, m) != EMPTY ? 1 : 0)
                   - (whose_area(q, pos) != EMPTY ? 1 : 0);
        if (*quality < 0)
          works = false;
      }
    }
  }
  popgo();
  return works;
}

/* The ko capture at ko_move (value ko_value) is illegal: the points that
 * work as ko threats get their ko bonus. */
void reevaluate_ko_threats(int ko_move, int color, float ko_value)
{
  TRACE("Move at %1m would be an illegal ko capture.\n", ko_move);
  TRACE("Reevaluating ko threats.\n");
  start_timer(3);

  int ko_stone = NO_MOVE;
  for (int k = 0; k < 4; k++) {
    int n = ko_move + delta[k];
    if (IS_STONE(board[n]) && countlib(n) == 1) {
      ko_stone = n;
      break;
    }
  }
  ASSERT1(ON_BOARD1(ko_stone), ko_move);
  int owl_target = get_biggest_owl_target(ko_move);

  static int threats[BOARDMAX];
  int num_threats = 0;
  int best_quality = -1;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos) || pos == ko_move || move[pos].ko_bonus <= 0.0f)
      continue;
    int quality = ko_value > move[pos].followup_score ? -1 : 0;
    bool works = works_as_ko_threat(pos, color, ko_stone, owl_target, ko_value,
                                    &quality);
    if (works && quality > best_quality) {
      num_threats = 0;
      best_quality = quality;
    }
    if (works && quality == best_quality)
      threats[num_threats++] = pos;
    else
      DEBUG(DEBUG_MOVE_REASONS,
            "%1m: no additional ko value (threat does not work as ko threat)\n", pos);
  }

  for (int k = 0; k < num_threats; k++) {
    move_value_record &m = move[threats[k]];
    TRACE("%1m: %f + %f = %f\n", threats[k], m.value, m.ko_bonus, m.value + m.ko_bonus);
    m.value += m.ko_bonus;
  }
  redistribute_points();
  time_report(3, "  reevaluate_ko_threats", NO_MOVE, 1.0);
}

}  // namespace

int find_best_move(int *chosen_move, float *chosen_value, int color,
                   int *allowed_points)
{
  static char checked[BOARDMAX];
  memset(checked, 0, sizeof checked);

  for (;;) {
    int best = NO_MOVE;
    float best_value = 0.0f;
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      if (!ON_BOARD(pos) || (allowed_points && !allowed_points[pos]))
        continue;
      float v = move[pos].redistributed_value;
      if (v == 0.0f || v <= best_value)
        continue;
      if (!legal_or_ko_capture(pos, color)) {
        /* The text is historical: any illegal point lands here. */
        TRACE("Move at %1m would be suicide.\n", pos);
        remove_top_move(pos);
        move[pos].value = 0.0f;
        move[pos].redistributed_value = 0.0f;
        continue;
      }
      best = pos;
      best_value = v;
    }

    if (best == NO_MOVE)
      return 0;

    if (!is_legal(best, color)) {
      reevaluate_ko_threats(best, color, best_value);
      move[best].value = 0.0f;
      move[best].redistributed_value = 0.0f;
      rebuild_top_moves();
      continue;
    }

    if (!checked[best]) {
      char safe_stones[BOARDMAX];
      safe_stones_of_move(best, color, safe_stones);
      float blunder = blunder_size(best, color, nullptr, safe_stones);
      checked[best] = 1;
      if (blunder > 0.0f) {
        TRACE("Move at %1m is a blunder, subtracting %f.\n", best, blunder);
        remove_top_move(best);
        move[best].value -= blunder;
        move[best].redistributed_value -= blunder;
        TRACE("Move at %1m is now valued %f.\n", best, move[best].redistributed_value);
        record_top_move(best, move[best].redistributed_value);
        continue;
      }
    }
    *chosen_move = best;
    *chosen_value = move[best].redistributed_value;
    return 1;
  }
}
