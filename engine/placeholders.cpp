/* Stand-ins for engine services that are not built yet, in the order and
 * groups of placeholders.h.  Every function says what it leaves out. */

#include "engine/placeholders.h"

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/genmove.h"
#include "engine/movegen/move_reasons.h"
#include "engine/reading/reading.h"

/* ---- Worms and dragons: every string is a dragon of its own, without
 * neighbours; no dragon is weak, joined or lively. */

int is_same_dragon(int d1, int d2)
{
  if (d1 == 0 || d2 == 0)
    return d1 == d2;
  if (!IS_STONE(board[d1]) || !IS_STONE(board[d2]))
    return d1 == d2;
  return same_string(d1, d2);
}

int are_neighbor_dragons(int d1, int d2)
{
  (void) d1;
  (void) d2;
  return 0;
}

void mark_dragon(int pos, char marks[400], char value)
{
  if (IS_STONE(board[pos]))
    mark_string(pos, marks, value);
}

void join_dragons(int d1, int d2) { (void) d1; (void) d2; }
int dragon_weak(int pos) { (void) pos; return 0; }
int lively_dragon_exists(int color) { (void) color; return 0; }

/* Filled by the cut and connection consumers once they exist. */
int cutting_points[400];

/* ---- False-eye territory (kept by the dragon analysis): none. */

char false_eye_territory[BOARDMAX];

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

/* ---- Semeai: no capturing race is won. */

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

/* ---- Score. */

/* Stand-in for the score estimate: a plain area count that knows nothing
 * of dead stones.  Every stone counts for its colour, every empty region
 * that touches stones of one colour only counts for that colour; komi
 * goes to white.  Both bounds are the same count. */
float estimate_score(float *upper, float *lower)
{
  static int region[BOARDSIZE];
  int stack_points[BOARDSIZE];
  int white = 0;
  int black = 0;
  for (int p = 0; p < BOARDSIZE; p++)
    region[p] = 0;
  for (int p = 0; p < BOARDSIZE; p++) {
    if (board[p] == WHITE)
      white++;
    else if (board[p] == BLACK)
      black++;
    else if (board[p] == EMPTY && !region[p]) {
      int size = 0;
      int touches = 0;
      int top = 0;
      stack_points[top++] = p;
      region[p] = 1;
      while (top > 0) {
        int q = stack_points[--top];
        size++;
        for (int k = 0; k < 4; k++) {
          int r = q + delta[k];
          if (board[r] == EMPTY && !region[r]) {
            region[r] = 1;
            stack_points[top++] = r;
          }
          else if (board[r] == WHITE || board[r] == BLACK)
            touches |= board[r];
        }
      }
      if (touches == WHITE)
        white += size;
      else if (touches == BLACK)
        black += size;
    }
  }
  float score = (float) (white - black) + komi;
  if (upper)
    *upper = score;
  if (lower)
    *lower = score;
  return score;
}

/* Stand-in for the result line: writes the area count above. */
void who_wins(int color, FILE *outfile)
{
  (void) color;
  float score = estimate_score(nullptr, nullptr);
  if (score == 0.0f)
    fprintf(outfile, "Result: jigo   ");
  else
    fprintf(outfile, "Result: %c+%.1f   ", score > 0.0f ? 'W' : 'B',
            score > 0.0f ? score : -score);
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

void print_moyo(void) {}

/* ---- Dragons for the move generator. */

char thrashing_stone[BOARDMAX];
int forced_backfilling_moves[BOARDMAX];

void initialize_dragon_data(void)
{
  static struct dragon_info_record records[BOARDMAX];
  number_of_dragons = 0;
  for (int pos = 0; pos < BOARDMAX; pos++) {
    dragon[pos] = dragon_record();
    dragon[pos].id = -1;
    dragon[pos].origin = pos;
    dragon[pos].status = UNKNOWN;
    dragon[pos].crude_status = UNKNOWN;
    forced_backfilling_moves[pos] = 0;
    thrashing_stone[pos] = 0;
  }
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (ON_BOARD(pos) && IS_STONE(board[pos]) && worm[pos].origin == pos) {
      records[number_of_dragons] = dragon_info_record();
      records[number_of_dragons].origin = pos;
      records[number_of_dragons].safety = UNKNOWN;
      records[number_of_dragons].owl_status = UNCHECKED;
      dragon[pos].id = number_of_dragons++;
    }
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (ON_BOARD(pos) && IS_STONE(board[pos])) {
      int origin = worm[pos].origin;
      dragon[pos].color = board[pos];
      dragon[pos].origin = origin;
      dragon[pos].id = dragon[origin].id;
      dragon[pos].size = worm[pos].size;
      dragon[pos].effective_size = worm[pos].effective_size;
    }
  dragon2 = records;
  thrashing_dragon = NO_MOVE;
}

void make_dragons(int skip_owl_analysis)
{
  (void) skip_owl_analysis;
  initialize_dragon_data();
}

void compute_dragon_influence(void) {}
void compute_refined_dragon_weaknesses(void) {}
void show_dragons(void) {}

void set_strength_data(int color, char safe_stones[400], float strength[400])
{
  get_lively_stones(color, safe_stones);
  for (int pos = 0; pos < BOARDMAX; pos++)
    strength[pos] = safe_stones[pos] ? 100.0f : 0.0f;
}

/* ---- Owl and capturing races for the move generator. */

void owl_reasons(int color) { (void) color; }

int owl_does_defend(int move, int target, int *kworm)
{
  (void) move;
  (void) target;
  if (kworm)
    *kworm = NO_MOVE;
  return 0;
}

int get_owl_node_counter(void) { return 0; }
void semeai_move_reasons(int color) { (void) color; }

/* ---- Combinations for the move generator. */

void combinations(int color) { (void) color; }
