/* Stand-ins for engine services that are not built yet, in the order and
 * groups of placeholders.h.  Every function says what it leaves out. */

#include "engine/placeholders.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"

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
