/* Stand-ins for engine services that are not built yet, in the order and
 * groups of placeholders.h.  Every function says what it leaves out. */

#include "engine/placeholders.h"

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"

/* ---- Eyes: the eye count with the attacker moving first is read straight
 * from the record; no point is an eye space, half eye or false eye. */

int min_eyes(struct eye_value_record *genus)
{
  return genus->b;
}

int is_proper_eye_space(int pos)
{
  (void) pos;
  return 0;
}

int is_marginal_eye_space(int pos) { (void) pos; return 0; }
int is_eye_space(int pos) { (void) pos; return 0; }
int is_halfeye(struct half_eye_record heye[], int pos) { (void) heye; (void) pos; return 0; }
int max_eye_value(int pos) { (void) pos; return 0; }
int obvious_false_eye(int pos, int color) { (void) pos; (void) color; return 0; }
/* What the dragons read of the eye analysis. */
struct vital_point_record black_vital_points[400];
struct vital_point_record white_vital_points[400];

void make_domains(struct eye_space_record b_eye[400],
                  struct eye_space_record w_eye[400], int owl_call)
{
  (void) owl_call;
  if (b_eye)
    memset(b_eye, 0, 400 * sizeof(b_eye[0]));
  if (w_eye)
    memset(w_eye, 0, 400 * sizeof(w_eye[0]));
}

void find_half_and_false_eyes(int color, struct eye_space_record eye[400],
                              struct half_eye_record heye[400],
                              int find_mask[400])
{
  (void) color;
  (void) eye;
  (void) heye;
  (void) find_mask;
}

void compute_eyes(int pos, struct eye_value_record *value, int *attack_point,
                  int *defense_point, struct eye_space_record eye[400],
                  struct half_eye_record heye[400], int add_moves)
{
  (void) pos;
  (void) eye;
  (void) heye;
  (void) add_moves;
  value->a = value->b = value->c = value->d = 0;
  *attack_point = NO_MOVE;
  *defense_point = NO_MOVE;
}

void propagate_eye(int origin, struct eye_space_record eye[400])
{
  (void) origin;
  (void) eye;
}

int find_eye_dragons(int origin, struct eye_space_record eye[400],
                     int eye_color, int dragons[], int max_dragons)
{
  (void) origin;
  (void) eye;
  (void) eye_color;
  (void) dragons;
  (void) max_dragons;
  return 0;
}

int max_eyes(struct eye_value_record *e)
{
  return e->c;
}

int eye_move_urgency(struct eye_value_record *e)
{
  (void) e;
  return 0;
}

void add_eyevalues(struct eye_value_record *e1, struct eye_value_record *e2,
                   struct eye_value_record *sum)
{
  struct eye_value_record s = {(unsigned char) (e1->a + e2->a),
                               (unsigned char) (e1->b + e2->b),
                               (unsigned char) (e1->c + e2->c),
                               (unsigned char) (e1->d + e2->d)};
  *sum = s;
}

char *eyevalue_to_string(struct eye_value_record *e)
{
  static char text[30];
  snprintf(text, sizeof(text), "%d%d%d%d", e->a, e->b, e->c, e->d);
  return text;
}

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

/* ---- Move generation. */

float potential_moves[361];

/* Stand-in for the move generator: always passes.  Returns a negative
 * value, as the real one does for a pass. */
int genmove(int *i, int *j, int color)
{
  (void) color;
  if (i)
    *i = -1;
  if (j)
    *j = -1;
  return -1;
}

/* Stand-in for the position analysis: examines nothing. */
void silent_examine_position(int how_much)
{
  (void) how_much;
}

/* Stand-in for move safety: no neighbouring live stone is ever known. */
int adjacent_to_nondead_stone(int pos, int color)
{
  (void) pos;
  (void) color;
  return 0;
}

/* Stand-in for the search area: every point is inside. */
int within_search_area(int pos)
{
  (void) pos;
  return 1;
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
