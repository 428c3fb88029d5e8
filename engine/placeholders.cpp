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

/* ---- What the valuation reads of modules still to land. */

/* Owl: nothing is connected by a move, capturing a lunch gives no eye. */
static int standin_owl_node_limit = 1000;

void change_owl_node_limit(int limit, int *old)
{
  if (old)
    *old = standin_owl_node_limit;
  standin_owl_node_limit = limit;
}

int get_owl_node_counter(void)
{
  return 0;
}

int owl_connection_defends(int move, int target1, int target2)
{
  (void) move;
  (void) target1;
  (void) target2;
  return 0;
}

void estimate_lunch_eye_value(int lunch, int *min, int *probable, int *max,
                              int appreciate_one_two_lunches)
{
  (void) lunch;
  (void) appreciate_one_two_lunches;
  *min = 0;
  *probable = 0;
  *max = 0;
}

/* Move generation: the considered values are kept per point. */
void move_considered(int pos, float value)
{
  int index = 19 * (pos / 20 - 1) + pos % 20 - 1;
  if (index >= 0 && index < 361 && value > potential_moves[index])
    potential_moves[index] = value;
}
