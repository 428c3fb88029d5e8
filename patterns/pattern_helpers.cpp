/* Pattern helpers.  The ones whose answer needs tactical reading or the
 * eye analysis that are not in the engine yet answer conservatively (the
 * test rejects, the action adds nothing); each says so. */
#include "patterns/pattern_helpers.h"

#include "engine/analysis.h"
#include "engine/board.h"
#include "engine/move_reasons.h"
#include "engine/placeholders.h"
#include "engine/settings.h"

int jump_out_helper(pattern_record*, int, int move, int color)
{
  return whose_area(initial_influence(OTHER_COLOR(color)), move) != color;
}

int jump_out_far_helper(pattern_record*, int, int move, int color)
{
  int owner = whose_area(initial_influence(OTHER_COLOR(color)), move);
  return owner != color && owner != OTHER_COLOR(color);
}

int high_handicap_helper(pattern_record*, int, int, int color)
{
  return !doing_scoring && stones_on_board(OTHER_COLOR(color)) == 0;
}

int reinforce_helper(pattern_record*, int, int move, int color)
{
  return !doing_scoring && !lively_dragon_exists(OTHER_COLOR(color)) && safe_move(move, color);
}

/* Needs the tactical reader's move sequences: rejects for now. */
int throw_in_atari_helper(pattern_record*, int, int, int)
{
  return 0;
}

/* Needs the dragon analysis: rejects for now. */
int thrash_around_helper(pattern_record*, int, int, int)
{
  return 0;
}

/* Always rejects; its cut-stone bookkeeping arrives with the worm analysis. */
int cutstone2_helper(pattern_record*, int, int, int)
{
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

/* Needs the mirror-go detection of the move generator: rejects for now. */
int break_mirror_helper(int, int)
{
  return 0;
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

int squeeze_ko_helper(int pos)
{
  int libs[2];
  if (findlib(pos, 2, libs) != 2)
    return 0;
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

/* Needs safe_move and does_defend from reading: adds nothing for now. */
void defend_against_atari_helper(int, int)
{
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

/* Need tactical reading: add nothing for now. */
void backfill_helper(int, int, int)
{
}

void backfill_replace(int, int)
{
}

void test_attack_either_move(int, int, int, int)
{
}
