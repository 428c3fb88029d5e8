/* Pattern helpers: the tests in pattern records' helper field and the
 * functions the generated constraints and actions call.  Every trial move
 * a helper makes is taken back before it returns. */
#include "patterns/pattern_helpers.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/move_reasons.h"
#include "engine/board/printutils.h"
#include "engine/reading/reading.h"
#include "patterns/symmetry.h"
#include "engine/board/settings.h"

/* Jumping out makes sense only from outside one's own area and not into
 * a white eye space of one's own colour (the white eye table is read for
 * both colours). */
int jump_out_helper(pattern_record*, int, int move, int color)
{
  return whose_area(initial_influence(OTHER_COLOR(color)), move) != color
         && white_eye[move].color != color;
}

/* The far jump: only into an area that belongs to nobody yet. */
int jump_out_far_helper(pattern_record*, int, int move, int color)
{
  int owner = whose_area(initial_influence(OTHER_COLOR(color)), move);
  return owner != color && owner != OTHER_COLOR(color)
         && white_eye[move].color != color;
}

int high_handicap_helper(pattern_record*, int, int, int color)
{
  return !doing_scoring && stones_on_board(OTHER_COLOR(color)) == 0;
}

int reinforce_helper(pattern_record*, int, int move, int color)
{
  return !doing_scoring && !lively_dragon_exists(OTHER_COLOR(color)) && safe_move(move, color);
}

/* A throw-in at the move that puts the X string to its right (s) in
 * atari: good when neither O neighbour of s (above it, u, and below it, w)
 * becomes capturable, and X extending at s's other liberty either cannot
 * or still leaves s capturable.  Whatever the answer, saving s later is
 * worth a follow-up value. */
int throw_in_atari_helper(pattern_record*, int trans, int move, int color)
{
  int s = move + transformation[721][trans];
  int u = move + transformation[720][trans];
  int w = move + transformation[722][trans];
  int other = OTHER_COLOR(color);

  /* The liberty of s other than the move. */
  int extension = NO_MOVE;
  if (IS_STONE(board[s])) {
    int libs[2];
    int n = findlib(s, 2, libs);
    if (n >= 1 && libs[0] != move)
      extension = libs[0];
    else if (n >= 2)
      extension = libs[1];
  }

  int accept = 0;
  if (trymove(move, color, "helper", NO_MOVE)) {
    if ((IS_STONE(board[u]) && attack(u, NULL))
        || (ON_BOARD(w) && IS_STONE(board[w]) && attack(w, NULL)))
      accept = 0;
    else if (extension == NO_MOVE
             || !trymove(extension, other, "helper", NO_MOVE))
      accept = 1;
    else {
      accept = IS_STONE(board[s]) && attack(s, NULL) != 0;
      popgo();
    }
    popgo();
  }

  float value = 2.0f * worm[s].effective_size;
  add_followup_value(move, value);
  if (verbose)
    gprintf("...followup value %f\n", value);
  return accept;
}

/* White thrashes around only when the game is not being scored, the board
 * is not too full (or White has few stones), and every white dragon is
 * already dead: there is nothing left to lose. */
int thrash_around_helper(pattern_record*, int, int, int color)
{
  if (doing_scoring || color != WHITE)
    return 0;
  int area = board_size * board_size;
  if (stones_on_board(BLACK | WHITE) > 2 * area / 5
      && stones_on_board(WHITE) > area / 5)
    return 0;
  for (int d = 0; d < number_of_dragons; d++) {
    int origin = dragon2[d].origin;
    if (dragon[origin].color == WHITE && dragon[origin].status != DEAD)
      return 0;
  }
  return 1;
}

/* Never accepts.  Marks the X stone diagonally up and left of the cutting
 * point as a cutting stone of the second kind (worm field cutstone2) when
 * X can save it and, after the save, the cut still works: one of the O
 * stones above and left of the move is missing or capturable, or X can
 * play the move safely. */
int cutstone2_helper(pattern_record*, int trans, int move, int)
{
  if (stackp > 0)
    return 0;
  int a = move + transformation[646][trans];
  int n = move + transformation[683][trans];
  int v = move + transformation[647][trans];

  if (worm[a].defense_code_list[0] == 0)
    return 0;
  int defense = worm[a].defense_point_list[0];
  int color = board[a];
  if (!IS_STONE(color) || !ON_BOARD1(defense)
      || !trymove(defense, color, "helper", a))
    return 0;

  if (IS_STONE(board[n]) && !attack(n, NULL)
      && IS_STONE(board[v]) && !attack(v, NULL)
      && !safe_move(move, color)) {
    popgo();
    return 0;
  }
  popgo();

  worm[worm[a].origin].cutstone2++;
  propagate_worm(worm[a].origin);
  return 0;
}

int seki_helper(int str)
{
  int adj[MAXCHAIN];
  int n = chainlinks(str, adj);
  for (int k = 0; k < n; k++)
    if (worm[adj[k]].attack_code_list[0] != 0)
      return 0;
  return 1;
}

/* Against mirror go: White, with no komi to lose, breaks the symmetry at
 * the centre point of an odd board once the opponent has copied enough
 * moves for the position to be symmetric. */
int break_mirror_helper(int move, int color)
{
  if (board_size % 2 == 0 || color != WHITE || komi > 0.0f)
    return 0;
  int middle = (board_size - 1) / 2;
  if (move != POINT_AT(middle, middle))
    return 0;
  if (stones_on_board(BLACK | WHITE) <= 10)
    return 0;
  return test_symmetry_after_move(NO_MOVE, color, 1);
}

int finish_ko_helper(int pos)
{
  int adj[MAXCHAIN];
  int n = chainlinks2(pos, adj, 1);
  for (int k = 0; k < n; k++) {
    if (countstones(adj[k]) != 1)
      continue;
    int lib;
    findlib(adj[k], 1, &lib);
    if (is_ko(lib, board[pos], NULL))
      return 1;
  }
  return 0;
}

/* The string at pos has two liberties (the generated functions check it
 * before the call). */
int squeeze_ko_helper(int pos)
{
  int libs[2];
  int liberties = findlib(pos, 2, libs);
  ASSERT1(liberties == 2, pos);
  int other = OTHER_COLOR(board[pos]);
  return is_ko(libs[0], other, NULL) || is_ko(libs[1], other, NULL);
}

void threaten_to_save_helper(int move, int str)
{
  add_followup_value(move, 2.0f + 2.0f * worm[str].effective_size);
}

void prevent_attack_threat_helper(int move, int str)
{
  add_reverse_followup_value(move, 2.0f * worm[str].effective_size);
}

/* The O string str has two liberties.  Unless an X string next to it is
 * in atari, can be saved, and is not saved by X playing the move, the move
 * is worth the reverse follow-up of str when X could give atari safely. */
void defend_against_atari_helper(int move, int str)
{
  ASSERT1(countlib(str) == 2, str);
  int adj[MAXCHAIN];
  int n = chainlinks2(str, adj, 1);
  for (int k = 0; k < n; k++)
    if (worm[adj[k]].defense_code_list[0] != 0 && !does_defend(move, adj[k]))
      return;

  int libs[2];
  findlib(str, 2, libs);
  int other = OTHER_COLOR(board[str]);
  if (safe_move(libs[0], other) || safe_move(libs[1], other)) {
    float value = 2.0f * worm[str].effective_size;
    add_reverse_followup_value(move, value);
    if (verbose)
      gprintf("...reverse followup value %f\n", value);
  }
}

void amalgamate_most_valuable_helper(int a, int b, int c)
{
  if (is_same_dragon(a, b) || is_same_dragon(b, c))
    return;
  if (dragon[a].effective_size < dragon[c].effective_size)
    join_dragons(b, c);
  else
    join_dragons(a, b);
}

/* After the owner of c backfills at a and the opponent answers at b, c is
 * in trouble but can be saved: the saving move must at least be kept as a
 * candidate (minimum value 0.1).  A string captured on the way needs
 * nothing. */
void backfill_helper(int a, int b, int c)
{
  int color = board[c];
  if (!IS_STONE(color) || !trymove(a, color, "helper", NO_MOVE))
    return;
  if (trymove(b, OTHER_COLOR(color), "helper", NO_MOVE)) {
    int defense = NO_MOVE;
    if (IS_STONE(board[c]) && attack(c, NULL)
        && find_defense(c, &defense) && defense != NO_MOVE) {
      set_minimum_move_value(defense, 0.1f);
      if (verbose)
        gprintf("%o...setting min move value of %1m to 0.1\n", defense);
    }
    popgo();
  }
  popgo();
}

/* When the opponent of str playing at move leaves str attackable but
 * defendable, str's defence is the better way to get what the move gets:
 * the move's value goes there instead. */
void backfill_replace(int move, int str)
{
  int color = board[str];
  if (!IS_STONE(color) || !trymove(move, OTHER_COLOR(color), "helper", NO_MOVE))
    return;
  int defense = NO_MOVE;
  int works = IS_STONE(board[str])
              && attack_and_defend(str, NULL, NULL, NULL, &defense)
              && defense != NO_MOVE;
  popgo();
  /* The defence may retake a point the move captured; such a point is
   * occupied again now and cannot receive the value. */
  if (works && board[defense] == EMPTY)
    add_replacement_move(move, defense);
}

/* The move attacks either of two X strings when they can both be saved
 * now but no longer after it. */
void test_attack_either_move(int move, int color, int worma, int wormb)
{
  ASSERT1(ON_BOARD1(move), move);
  ASSERT1(board[move] == EMPTY, move);
  ASSERT1(board[worma] == OTHER_COLOR(color) && board[wormb] == OTHER_COLOR(color), move);
  if (!defend_both(worma, wormb))
    return;
  if (!trymove(move, color, "test_attack_either_move", worma))
    return;
  if (board[worma] != EMPTY && board[wormb] != EMPTY
      && !defend_both(worma, wormb))
    add_either_move(move, PAIR_REASON_ATTACK, worma, PAIR_REASON_ATTACK, wormb);
  popgo();
}

/* The owl reading found move a to kill the dragon at b, or to threaten to
 * (first or second attack point).  A point without a dragon record has no
 * owl results. */
int owl_threatens_attack(int apos, int bpos)
{
  int id = dragon[bpos].id;
  if (id < 0 || id >= number_of_dragons)
    return 0;
  const dragon_info_record &d = dragon2[id];
  if (d.owl_status == CRITICAL && d.owl_attack_point == apos)
    return 1;
  return d.owl_threat_status == CAN_THREATEN_ATTACK
         && (d.owl_attack_point == apos || d.owl_2nd_attack_point == apos);
}

int adjacent_to_stone_in_atari(int str)
{
  int adj[MAXCHAIN];
  int n = chainlinks2(str, adj, 1);
  for (int k = 0; k < n; k++)
    if (attack(adj[k], NULL))
      return 1;
  return 0;
}

int adjacent_to_defendable_stone_in_atari(int str)
{
  int adj[MAXCHAIN];
  int n = chainlinks2(str, adj, 1);
  for (int k = 0; k < n; k++)
    if (attack_and_defend(adj[k], NULL, NULL, NULL, NULL))
      return 1;
  return 0;
}

/* The first orthogonal neighbour of c, looking south, west, north, east,
 * that holds a stone of `other` touching the string at a; 0 when none. */
static int cut_stone_beside(int a, int c, int other)
{
  const int around[4] = {SOUTH(c), WEST(c), NORTH(c), EAST(c)};
  for (int k = 0; k < 4; k++)
    if (board[around[k]] == other && neighbor_of_string(around[k], a))
      return around[k];
  return NO_MOVE;
}

/* After the three moves: the cut works when b or e is gone or the
 * opponent cannot keep both. */
static int cut_holds(int b, int e)
{
  if (board[b] == EMPTY || board[e] == EMPTY)
    return 1;
  return !defend_both(b, e);
}

/* The opponent ataris the two-liberty string at a from b; a's owner
 * extends at the other liberty and plays c: does that cut the atari stone
 * from the stone e beside c? */
int connect_and_cut_helper(int a, int b, int c)
{
  int color = board[a];
  ASSERT_TEXT(color == WHITE || color == BLACK, "((color) == WHITE || (color) == BLACK)", a);
  int other = OTHER_COLOR(color);
  int libs[2];
  int liberties = findlib(a, 2, libs);
  ASSERT1(liberties == 2, a);
  int f = libs[0] == b ? libs[1] : libs[0];
  int epos = cut_stone_beside(a, c, other);
  ASSERT1(epos != 0, c);

  int result = 0;
  int played = 0;
  if (trymove(b, other, "helper", a)) {
    played++;
    if (trymove(f, color, "helper", a)) {
      played++;
      if (trymove(c, color, "helper", a)) {
        played++;
        result = cut_holds(b, epos);
      }
    }
  }
  while (played-- > 0)
    popgo();
  return result;
}

/* The same after color first plays a itself: the opponent answers at b,
 * color defends the string at a and then plays c. */
int connect_and_cut_helper2(int a, int b, int c, int color)
{
  ASSERT_TEXT(color == WHITE || color == BLACK, "((color) == WHITE || (color) == BLACK)", a);
  int other = OTHER_COLOR(color);
  if (!trymove(a, color, "helper", NO_MOVE))
    return 0;
  int epos = cut_stone_beside(a, c, other);
  ASSERT1(epos != 0, c);

  int result = 0;
  if (trymove(b, other, "helper", a)) {
    int defense = NO_MOVE;
    if (board[a] != EMPTY && find_defense(a, &defense) && defense != NO_MOVE
        && trymove(defense, color, "helper", a)) {
      if (trymove(c, color, "helper", a)) {
        result = cut_holds(b, epos);
        popgo();
      }
      popgo();
    }
    popgo();
  }
  popgo();
  return result;
}

int connect_and_cut_ready(int a, int b, int c)
{
  if (!ON_BOARD1(a) || !ON_BOARD1(b) || !ON_BOARD1(c) || !IS_STONE(board[a])
      || countlib(a) != 2)
    return 0;
  return cut_stone_beside(a, c, OTHER_COLOR(board[a])) != NO_MOVE;
}

int connect_and_cut2_ready(int a, int b, int c, int color)
{
  if ((color != WHITE && color != BLACK) || !ON_BOARD1(a) || !ON_BOARD1(b)
      || !ON_BOARD1(c))
    return 0;
  /* An illegal first move needs nothing: the helper stops there. */
  if (!trymove(a, color, "helper", NO_MOVE))
    return 1;
  int ready = cut_stone_beside(a, c, OTHER_COLOR(color)) != NO_MOVE;
  popgo();
  return ready;
}

/* The edge move for the owner of c, leaving a two-liberty string, sets up
 * the connect-and-cut at a and b. */
int edge_double_sente_helper(int move, int a, int b, int c)
{
  int color = board[c];
  ASSERT_TEXT(color == BLACK || color == WHITE, "(color == BLACK || color == WHITE)", c);
  if (!trymove(move, color, "helper", NO_MOVE))
    return 0;
  ASSERT1(countlib(move) == 2, move);
  int result = connect_and_cut_helper(move, a, b);
  popgo();
  return result;
}
