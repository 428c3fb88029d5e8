/* Stand-ins for engine services that are not built yet, in the order and
 * groups of placeholders.h.  Every function says what it leaves out. */

#include "engine/placeholders.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"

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
