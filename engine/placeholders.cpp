/* Stand-ins for engine services that are not built yet, in the order and
 * groups of placeholders.h.  Every function says what it leaves out. */

#include "engine/placeholders.h"

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/genmove.h"
#include "engine/movegen/move_reasons.h"
#include "engine/reading/reading.h"

/* ---- Debug output of the analysis. */

void goaldump(const char goal[400])
{
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (ON_BOARD(pos) && goal[pos])
      gprintf("%o%1m (%d)  ", pos, (int) goal[pos]);
  gprintf("\n");
}

/* ---- Owl: the search's frame has no goal, no eye space and no escape; no
 * owl attack is found and every dragon is confirmed safe. */

int owl_escape_value(int pos) { (void) pos; return 0; }
int owl_goal_dragon(int pos) { (void) pos; return 0; }
int owl_eyespace(int pos) { (void) pos; return 0; }
int owl_big_eyespace(int pos) { (void) pos; return 0; }
int owl_proper_eye(int pos) { (void) pos; return 0; }
int owl_topological_eye(int pos, int color) { (void) pos; (void) color; return 0; }
int owl_strong_dragon(int pos) { (void) pos; return 0; }
int owl_maxeye(int pos) { (void) pos; return 0; }
int owl_mineye(int pos) { (void) pos; return 0; }
int owl_eye_size(int pos) { (void) pos; return 0; }
int owl_lunch(int str) { (void) str; return 0; }
int vital_chain(int pos) { (void) pos; return 0; }

/* Whether a stone counts as lively for the eye spaces the owl reader
 * builds: as at the top level, a stone that is not inessential and either
 * cannot be captured or can be saved. */
int owl_lively(int pos)
{
  ASSERT1(ON_BOARD1(pos), pos);
  if (board[pos] == EMPTY)
    return 0;
  return !worm[pos].inessential
         && (worm[pos].attack_code_list[0] == 0
             || worm[pos].defense_code_list[0] != 0);
}

int owl_does_attack(int move, int target, int *kworm)
{
  (void) move;
  (void) target;
  if (kworm)
    *kworm = NO_MOVE;
  return 0;
}

int owl_confirm_safety(int move, int target, int *defense_point,
                       int *kworm)
{
  (void) move;
  (void) target;
  (void) defense_point;
  if (kworm)
    *kworm = NO_MOVE;
  return 5;
}

/* What the dragons read of owl reading. */
int owl_attack(int target, int *attack_point, int *certain, int *kworm)
{
  (void) target;
  if (attack_point)
    *attack_point = NO_MOVE;
  if (certain)
    *certain = 1;
  if (kworm)
    *kworm = NO_MOVE;
  return 0;
}

int owl_defend(int target, int *defense_point, int *certain, int *kworm)
{
  (void) target;
  if (defense_point)
    *defense_point = NO_MOVE;
  if (certain)
    *certain = 1;
  if (kworm)
    *kworm = NO_MOVE;
  return 5;
}

int owl_does_defend(int move, int target, int *kworm)
{
  (void) move;
  (void) target;
  if (kworm)
    *kworm = NO_MOVE;
  return 0;
}

int owl_threaten_attack(int target, int *attack1, int *attack2)
{
  (void) target;
  (void) attack1;
  (void) attack2;
  return 0;
}

int owl_threaten_defense(int target, int *defend1, int *defend2)
{
  (void) target;
  (void) defend1;
  (void) defend2;
  return 0;
}

int owl_substantial(int str)
{
  (void) str;
  return 1;
}

/* ---- Semeai: no capturing race is won or even read. */

void semeai(void)
{
}


void owl_analyze_semeai_after_move(int move, int color, int apos, int bpos,
                                   int *resulta, int *resultb,
                                   int *semeai_move, int owl, int *certain,
                                   int recompute_dragons)
{
  (void) move;
  (void) color;
  (void) apos;
  (void) bpos;
  (void) owl;
  (void) recompute_dragons;
  if (resulta)
    *resulta = 0;
  if (resultb)
    *resultb = 5;
  if (semeai_move)
    *semeai_move = NO_MOVE;
  if (certain)
    *certain = 0;
}

/* ---- Combinations: no combination appears. */

int atari_atari_blunder_size(int color, int move, char defense_moves[400],
                             const char safe_stones[400])
{
  (void) color;
  (void) move;
  (void) defense_moves;
  (void) safe_stones;
  return 0;
}

/* ---- Valuation and choice. */

int best_moves[10];
float best_move_values[10];

void record_top_move(int pos, float value)
{
  for (int k = 9; k >= 0; k--)
    if (value > best_move_values[k]) {
      if (k < 9) {
        best_moves[k + 1] = best_moves[k];
        best_move_values[k + 1] = best_move_values[k];
      }
      best_moves[k] = pos;
      best_move_values[k] = value;
    }
  move[pos].redistributed_value = value;
}

/* Territory of color (summed over the board) by the influence of the safe
 * stones, with a stone of color at pos when pos is a point. */
static float territory_sum(int pos, int color, const char safe[BOARDMAX])
{
  static struct influence_record q;
  char with_move[BOARDMAX];
  memcpy(with_move, safe, sizeof with_move);
  if (pos != NO_MOVE) {
    with_move[pos] = 1;
    if (!trymove(pos, color, "stand-in valuation", NO_MOVE))
      return -1000.0f;
  }
  compute_influence(OTHER_COLOR(color), with_move, nullptr, &q, pos,
                    "stand-in valuation");
  if (pos != NO_MOVE)
    popgo();
  float sum = 0.0f;
  for (int k = BOARDMIN; k < BOARDMAX; k++)
    if (ON_BOARD(k))
      sum += influence_territory(&q, k, color);
  return sum;
}

/* Values each legal point: the largest of its minimum accepted value, its
 * minimum territorial value, twice the effective size of a string it
 * attacks or defends, and the territory a safe stone there (outside the
 * opponent's territory) gains by the influence; positive shape values
 * add.  The best legal point wins (the lower board index on ties). */
int review_move_reasons(int *the_move, float *value, int color,
                        float pure_threat_value, float our_score,
                        int allowed_moves[400])
{
  (void) pure_threat_value;
  (void) our_score;
  current_color = color;
  for (int k = 0; k < 10; k++) {
    best_moves[k] = NO_MOVE;
    best_move_values[k] = 0.0f;
  }
  char safe[BOARDMAX];
  get_lively_stones(color, safe);
  float base = 0.0f;
  int base_known = 0;

  int best = NO_MOVE;
  float best_value = 0.0f;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos) || board[pos] != EMPTY || is_antisuji_move(pos))
      continue;
    move_value_record *m = &move[pos];
    if (!is_legal(pos, color) || (allowed_moves && !allowed_moves[pos]))
      continue;
    float v = m->min_accepted_value > m->min_territory_value
                  ? m->min_accepted_value : m->min_territory_value;
    for (int k = 0; k < MAX_REASONS && m->reason[k] >= 0; k++) {
      const move_reason_record *r = &move_reasons[m->reason[k]];
      int tactical = r->type == REASON_ATTACK || r->type == REASON_DEFENSE;
      if (tactical && 2.0f * worm[r->what].effective_size > v)
        v = 2.0f * worm[r->what].effective_size;
    }
    /* Without life-and-death reading a stone in the opponent's territory
     * would count as a living invader: such points gain nothing here. */
    if (whose_territory(initial_influence(color), pos) != OTHER_COLOR(color)
        && safe_move(pos, color) == WIN) {
      if (!base_known) {
        base = territory_sum(NO_MOVE, color, safe);
        base_known = 1;
      }
      float gain = territory_sum(pos, color, safe) - base;
      if (gain > v)
        v = gain;
    }
    if (v > 0.0f && m->shape_max_positive > 0.0f)
      v += m->shape_max_positive;
    if (v > m->max_accepted_value)
      v = m->max_accepted_value;
    if (v <= 0.0f)
      continue;
    v += 0.01f * m->random_draw * m->random_scale_factor;
    m->value = v;
    record_top_move(pos, v);
    move_considered(pos, v);
    if (v > best_value) {
      best = pos;
      best_value = v;
    }
  }
  if (best == NO_MOVE)
    return 0;
  *the_move = best;
  *value = best_value;
  return 1;
}

void choose_strategy(int color, float our_score, float game_status)
{
  (void) color;
  (void) our_score;
  (void) game_status;
}

/* ---- Owl and capturing races for the move generator. */

void owl_reasons(int color) { (void) color; }

int get_owl_node_counter(void) { return 0; }
void semeai_move_reasons(int color) { (void) color; }

/* ---- Combinations for the move generator. */

void combinations(int color) { (void) color; }
