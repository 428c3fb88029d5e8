/* The strategic value of a move: what it does for the safety of whole
 * dragons (attacking or defending weak dragons, connecting and cutting,
 * capturing lunches), each dragon counted once through the largest value
 * a reason gives it; and the penalty of a hopeless invasion. */

#include "engine/movegen/value_moves.h"

#include <cmath>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/move_reasons.h"
#include "engine/movegen/value_internal.h"
#include "engine/owl/owl.h"
#include "engine/reading/reading.h"
#include "utils/mkutils.h"

namespace {

bool is_living_safety(int safety)
{
  return safety == STRONGLY_ALIVE || safety == ALIVE || safety == INVINCIBLE;
}

/* Whether capturing the string at str would give its captor an eye. */
bool capture_gives_eye(int str)
{
  int min = 0, probable = 0, max = 0;
  estimate_lunch_eye_value(str, &min, &probable, &max, 0);
  return max != 0;
}

/* What attacking or defending the dragon at d is worth at the given
 * weakness: the strategic value of a weak dragon, growing with its size
 * up to a soft cap. */
double weak_dragon_value(int d, double weakness)
{
  return 1.8 * soft_cap(dragon[d].effective_size, 15.0f) * weakness;
}

bool tactical_reason_known(int pos, int str)
{
  return attack_move_reason_known(pos, str) || defense_move_reason_known(pos, str);
}

/* Per-point state of the strategic step. */
struct StrategicState {
  int pos;
  int color;
  float score;
  float dragon_value[BOARDMAX];  /* largest value per dragon origin */
  double sum;                    /* G: values not tied to one dragon */

  void raise(int dr, double v)
  {
    int origin = dragon[dr].origin;
    if (v > dragon_value[origin])
      dragon_value[origin] = (float) v;
  }
};

/* The value of capturing worm x, counting the dead dragons it frees and
 * the attackable worms it leaves. */
double adjusted_attack_value(int pos, int x)
{
  double size = 2.0 * worm[x].effective_size;
  int links[MAXCHAIN];
  int n = chainlinks(x, links);
  double up = 0.0, down = 0.0;
  bool some_alive = false;
  for (int k = 0; k < n; k++) {
    int link = links[k];
    double link_size = 2.0 * worm[link].effective_size;
    if (dragon[link].status == DEAD) {
      if (link_size > up)
        up = link_size;
    }
    else
      some_alive = true;
    if (worm[link].attack_code_list[0] != 0 && !does_defend(pos, link)
        && link_size > down)
      down = link_size;
  }
  double value = size + (some_alive ? up : 0.0) - down;
  return value > 0.0 ? value : 0.0;
}

/* A tactical attack or defence of worm aa: cutting-stone bonus and the
 * value of the lunch for the dragons it feeds. */
void tactical_effect(StrategicState *s, int kind, int aa)
{
  int pos = s->pos;
  int color = s->color;
  int other = OTHER_COLOR(color);
  if (worm[aa].defense_code_list[0] == 0)
    return;
  if (doing_scoring && dragon[aa].status == DEAD)
    return;

  if (worm[aa].cutstone2 > 1 && !worm[aa].inessential) {
    double f = 1.0;
    if (kind == REASON_ATTACK_GOOD_KO || kind == REASON_DEFENSE_GOOD_KO)
      f = 0.6;
    else if (kind == REASON_ATTACK_BAD_KO || kind == REASON_DEFENSE_BAD_KO)
      f = 0.4;
    double v = f * 10.0 * (worm[aa].cutstone2 - 1);
    s->sum += v;
    TRACE("  %1m: %f - %1m cutstone\n", pos, v, aa);
  }

  if (DRAGON2(aa).safety == INESSENTIAL || worm[aa].inessential)
    return;
  if (!capture_gives_eye(aa))
    return;
  /* A lunch saved tactically while its critical dragon can still be
   * killed stays the opponent's lunch: nothing changes for the dragons
   * around it (the territory already pays for the doubtful save). */
  if (board[aa] == color && saves_only_tactically(pos, aa))
    return;
  for (int k = 0; k < next_lunch; k++) {
    if (lunch_worm[k] != worm[aa].origin)
      continue;
    int d = lunch_dragon[k];
    const dragon_info_record &info = DRAGON2(d);
    double weakness = info.weakness;
    if (doing_scoring && info.safety == ALIVE)
      weakness = 0.0;
    double v = weak_dragon_value(d, weakness);
    if (dragon[d].status != DEAD && dragon[d].size == worm[d].size
        && tactical_reason_known(pos, d))
      v = 0.0;
    if (worm[d].attack_code_list[0] != 0
        && !((board[d] == color && does_defend(pos, d))
             || (board[d] == other && does_attack(pos, d))))
      v = 0.0;
    if (doing_scoring && move[pos].territorial_value < 0.0f
        && is_living_safety(info.safety))
      v = 0.0;
    s->raise(d, v);
    DEBUG(DEBUG_MOVE_REASONS, "  %1m:   %f - %1m attacked/defended\n", pos, v, d);
  }
}

/* A connection that lets the opponent's last, dead stone be attacked. */
void thrashing_connection(StrategicState *s, int d1, int d2)
{
  int last = get_last_opponent_move(s->color);
  if (last == NO_MOVE || !IS_STONE(board[last]) || dragon[last].status != DEAD
      || !are_neighbor_dragons(last, d1) || !are_neighbor_dragons(last, d2))
    return;
  double size = dragon[last].effective_size;
  double v;
  if (d1 == d2)
    v = 1.6 * size;
  else if (DRAGON2(d1).safety == INESSENTIAL) {
    if (!capture_gives_eye(d1))
      v = 0.0;
    else if (DRAGON2(d2).safety == INESSENTIAL && !capture_gives_eye(d2))
      v = 0.0;
    else
      v = 0.8 * size;
  }
  else if (DRAGON2(d2).safety == INESSENTIAL)
    v = capture_gives_eye(d2) ? 0.8 * size : 0.0;
  else
    v = 1.7 * size;
  s->raise(last, v);
  TRACE("  %1m:   %f - connect %1m and %1m to attack thrashing dragon %1m\n",
        s->pos, v, d1, d2, last);
}

/* The value of keeping one dragon whole, or of breaking it.  Its strings
 * were joined over a link that reading can still cut (a connection or cut
 * reason between two of its strings is only registered then), so the
 * dragon is only as strong as the link: the move is worth what a strategic
 * defence or attack of the dragon is worth. */
double split_value(int dr)
{
  const dragon_info_record &info = DRAGON2(dr);
  if (info.safety == INESSENTIAL || dragon[dr].status == DEAD
      || (doing_scoring && is_living_safety(info.safety)))
    return 0.0;
  return weak_dragon_value(dr, info.weakness) * attack_dragon_weight;
}

void cut_or_connect_effect(StrategicState *s, int d1, int d2)
{
  if (doing_scoring && !move[s->pos].move_is_safe)
    return;
  if (d1 == d2) {
    double v = split_value(d1);
    s->raise(d1, v);
    TRACE("  %1m:   %f - %1m cut/connect inside one dragon\n", s->pos, v, d1);
    return;
  }
  float margin = s->score > 20.0f ? s->score : 0.0f;
  double v1 = connection_value(d1, d2, s->pos, margin);
  double v2 = connection_value(d2, d1, s->pos, margin);
  s->raise(d1, v1);
  s->raise(d2, v2);
  TRACE("  %1m:   %f - %1m cut/connect strategic value\n", s->pos, v1, d1);
  TRACE("  %1m:   %f - %1m cut/connect strategic value\n", s->pos, v2, d2);
}

bool has_critical_neighbor(int dr)
{
  const dragon_info_record &info = DRAGON2(dr);
  for (int k = 0; k < info.neighbors; k++)
    if (dragon[dragon2[info.neighbor_dragons[k]].origin].status == CRITICAL)
      return true;
  return false;
}

void reason_effect(StrategicState *s, const move_reason_record &r)
{
  int pos = s->pos;
  int aa = r.what;
  switch (r.type) {
  case REASON_ATTACK:
  case REASON_ATTACK_GOOD_KO:
  case REASON_ATTACK_BAD_KO:
  case REASON_DEFENSE:
  case REASON_DEFENSE_GOOD_KO:
  case REASON_DEFENSE_BAD_KO:
    tactical_effect(s, r.type, aa);
    break;
  case REASON_CONNECTION:
  case REASON_CUT: {
    int d1 = dragon[conn_worm1[aa]].origin;
    int d2 = dragon[conn_worm2[aa]].origin;
    if (r.type == REASON_CONNECTION) {
      if (!doing_scoring)
        thrashing_connection(s, d1, d2);
      if (!move[pos].move_is_safe)
        break;
    }
    cut_or_connect_effect(s, d1, d2);
    break;
  }
  case REASON_OWL_UNCERTAIN_DEFENSE: {
    if (has_critical_neighbor(aa))
      break;
    double v = s->score < 0.0f
                   ? 0.0
                   : std::fmin(2.0 * dragon[aa].effective_size, 0.65 * s->score);
    s->raise(aa, v);
    TRACE("  %1m:   %f - %1m uncertain owl defense bonus\n", pos, v, aa);
    break;
  }
  case REASON_STRATEGICAL_ATTACK:
  case REASON_STRATEGICAL_DEFENSE: {
    const dragon_info_record &info = DRAGON2(aa);
    double weakness = info.weakness;
    if (info.safety == INESSENTIAL || info.safety == DEAD
        || info.safety == TACTICALLY_DEAD || (info.safety == ALIVE && doing_scoring))
      weakness = 0.0;
    double v = weak_dragon_value(aa, weakness);
    if (r.type == REASON_STRATEGICAL_ATTACK
        && has_undefended_critical_neighbor(pos, aa, s->color))
      v = 0.0;
    s->raise(aa, v * attack_dragon_weight);
    TRACE("  %1m:   %f - %1m strategic attack/defend\n", pos,
          v * attack_dragon_weight, aa);
    break;
  }
  case REASON_EITHER: {
    int a = either_data[aa].target1;
    int b = either_data[aa].target2;
    if ((dragon[a].status == DEAD && dragon[b].status == DEAD)
        || has_reason_of_kind(pos, REASON_MY_ATARI_ATARI))
      break;
    double va = adjusted_attack_value(pos, a);
    double vb = adjusted_attack_value(pos, b);
    s->sum += std::fmin(va, vb);
    TRACE("  %1m: %f - either attacks %1m (%f) or attacks %1m (%f)\n", pos,
          std::fmin(va, vb), a, va, b, vb);
    break;
  }
  case REASON_ALL: {
    int a = all_data[aa].target1;
    int b = all_data[aa].target2;
    if ((dragon[a].status == DEAD && dragon[b].status == DEAD)
        || has_reason_of_kind(pos, REASON_YOUR_ATARI_ATARI))
      break;
    double va = 2.0 * worm[a].effective_size;
    double vb = 2.0 * worm[b].effective_size;
    s->sum += std::fmin(va, vb);
    TRACE("  %1m: %f - both defends %1m (%f) and defends %1m (%f)\n", pos,
          std::fmin(va, vb), a, va, b, vb);
    break;
  }
  default:
    break;
  }
}

/* Each dragon's largest value, less what the tactical or owl valuation
 * of the same move already counts. */
void sum_dragon_values(StrategicState *s)
{
  int pos = s->pos;
  for (int aa = BOARDMIN; aa < BOARDMAX; aa++) {
    if (!ON_BOARD(aa) || s->dragon_value[aa] == 0.0f)
      continue;
    ASSERT1(dragon[aa].origin == aa, aa);
    double value = s->dragon_value[aa];
    bool tactical = tactical_reason_known(pos, aa);
    if (dragon[aa].status == CRITICAL && !owl_move_reason_known(pos, aa)) {
      DEBUG(DEBUG_MOVE_REASONS,
            "  %1m: 0.0 - disregarding strategic effect on %1m (critical dragon)\n",
            pos, aa);
      continue;
    }
    if (dragon[aa].status != DEAD && dragon[aa].size == worm[aa].size && tactical) {
      TRACE("  %1m:   %f - %1m strategic value already counted - A.\n", pos, value, aa);
      continue;
    }
    if (tactical
        || (dragon[aa].status == CRITICAL
            && (owl_attack_move_reason_known(pos, aa)
                || owl_defense_move_reason_known(pos, aa)))
        || semeai_move_reason_known(pos, aa)) {
      double excess = value - 2.0 * dragon[aa].effective_size;
      if (excess > 0.0) {
        s->sum += excess;
        TRACE("  %1m: %f - strategic bonus for %1m\n", pos, excess, aa);
      }
      else
        TRACE("  %1m:   %f - %1m strategic value already counted - B.\n", pos,
              value, aa);
      continue;
    }
    s->sum += value;
    TRACE("  %1m: %f - strategic effect on %1m\n", pos, value, aa);
  }
}

/* A reason that does not make a move inside the opponent's area any more
 * than an invasion. */
bool harmless_for_invasion(int pos, const move_reason_record &r, int color)
{
  int other = OTHER_COLOR(color);
  int d = r.what;
  switch (r.type) {
  case REASON_EXPAND_MOYO:
  case REASON_INVASION:
  case REASON_STRATEGICAL_ATTACK:
    return true;
  case REASON_DEFENSE:
    return dragon[d].size == 1;
  case REASON_OWL_DEFENSE: {
    if (dragon[d].size != 1 || worm[d].cutstone != 0 || worm[d].cutstone2 != 0
        || edge_distance(pos) < 3)
      return false;
    bool strong_neighbor = false;
    for (int k = 0; k < 4; k++) {
      int n = d + delta[k];
      if (board[n] != other)
        continue;
      const dragon_info_record &info = DRAGON2(n);
      if (dragon[n].size == 1 || !is_living_safety(info.safety)
          || (info.safety == ALIVE && info.weakness > 0.4f))
        return false;
      if (info.safety == STRONGLY_ALIVE || info.safety == INVINCIBLE)
        strong_neighbor = true;
    }
    return strong_neighbor;
  }
  default:
    return false;
  }
}

void invasion_penalty(StrategicState *s)
{
  int pos = s->pos;
  int other = OTHER_COLOR(s->color);
  const influence_record *q = initial_influence(other);
  if (whose_area(q, pos) != other)
    return;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (board[n] == EMPTY && whose_area(q, n) != other)
      return;
  }
  for (int k = 0; k < MAX_REASONS && move[pos].reason[k] >= 0; k++)
    if (!harmless_for_invasion(pos, move_reasons[move[pos].reason[k]], s->color))
      return;
  double p = 12.0 * influence_territory(q, pos, other);
  if (p * invasion_malus_weight > 0.0) {
    s->sum -= p * invasion_malus_weight;
    TRACE("  %1m: %f - strategic penalty, considered as invasion.\n", pos,
          -p * invasion_malus_weight);
  }
}

}  // namespace

bool has_undefended_critical_neighbor(int pos, int dr, int color)
{
  const dragon_info_record &info = DRAGON2(dr);
  for (int k = 0; k < info.neighbors; k++) {
    int n = dragon2[info.neighbor_dragons[k]].origin;
    if (board[n] == color && dragon[n].status == CRITICAL
        && DRAGON2(n).safety != INESSENTIAL && !owl_defense_move_reason_known(pos, n))
      return true;
  }
  return false;
}

float connection_value(int first_dragon, int second_dragon, int tt, float margin)
{
  const dragon_info_record &a = DRAGON2(first_dragon);
  const dragon_info_record &b = DRAGON2(second_dragon);
  double sa = dragon[first_dragon].effective_size;
  double sb = dragon[second_dragon].effective_size;
  struct eye_value_record genus_a = a.genus;
  struct eye_value_record genus_b = b.genus;

  double wa = crude_dragon_weakness(a.safety, &genus_a, a.lunch != 0,
                                    a.moyo_territorial_value, (float) a.escape_route);
  double t = move[tt].territorial_value;
  if (margin > 20.0f)
    margin = 20.0f;

  if (doing_scoring && t < 0.0 && is_living_safety(a.safety)
      && is_living_safety(b.safety))
    return 0.0f;
  if (b.safety == INESSENTIAL || wa == 0.0 || dragon[first_dragon].status == DEAD)
    return 0.0f;
  if (t < 0.0)
    t = 0.0;

  struct eye_value_record genus;
  add_eyevalues(&genus_a, &genus_b, &genus);
  int lunch = a.lunch != 0 || b.lunch != 0;
  float moyo = (float) (t + a.moyo_territorial_value + b.moyo_territorial_value);
  double wj = crude_dragon_weakness(b.safety, &genus, lunch, moyo,
                                    (float) a.escape_route);

  double value;
  if (dragon[first_dragon].status == CRITICAL) {
    double impact = (0.2 - 0.3 * wj) * sa;
    if (margin > 0.0f && impact > 0.0)
      impact *= 1.0 + 0.05 * margin;
    value = 2.0 * sa + impact;
  }
  else {
    value = 1.05 * (2.0 * wa * soft_cap((float) sa, 15.0f)
                    - 2.0 * wj * soft_cap((float) (sa + sb), 15.0f) * sa / (sa + sb));
    if (margin > 0.0f)
      value *= 1.0 + 0.02 * margin;
  }
  return value > 0.0 ? (float) value : 0.0f;
}

void estimate_strategic_value(int pos, int color, float score)
{
  static StrategicState s;
  s.pos = pos;
  s.color = color;
  s.score = score;
  s.sum = 0.0;
  memset(s.dragon_value, 0, sizeof s.dragon_value);

  for (int k = 0; k < MAX_REASONS; k++) {
    int index = move[pos].reason[k];
    if (index < 0)
      break;
    const move_reason_record &r = move_reasons[index];
    if (r.status & REDUNDANT_FOR_STRATEGY)
      continue;
    reason_effect(&s, r);
  }
  sum_dragon_values(&s);
  invasion_penalty(&s);
  move[pos].strategic_value = (float) s.sum;
}
