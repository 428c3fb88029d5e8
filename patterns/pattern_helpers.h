/* Hand-written helpers of the pattern databases: the tests stored in the
 * `helper` field of pattern records and the functions the generated
 * constraints and actions call by name. */
#ifndef PATTERNS_PATTERN_HELPERS_H
#define PATTERNS_PATTERN_HELPERS_H

#include "patterns/patterns.h"

/* Tests in the helper field (nonzero accepts). */
int jump_out_helper(pattern_record* pattern, int trans, int move, int color);
int jump_out_far_helper(pattern_record* pattern, int trans, int move, int color);
int high_handicap_helper(pattern_record* pattern, int trans, int move, int color);
int reinforce_helper(pattern_record* pattern, int trans, int move, int color);
int throw_in_atari_helper(pattern_record* pattern, int trans, int move, int color);
int thrash_around_helper(pattern_record* pattern, int trans, int move, int color);
int cutstone2_helper(pattern_record* pattern, int trans, int move, int color);

/* Called from generated functions. */
int seki_helper(int str);
int break_mirror_helper(int move, int color);
int finish_ko_helper(int pos);
int squeeze_ko_helper(int pos);
void threaten_to_save_helper(int move, int str);
void prevent_attack_threat_helper(int move, int str);
void defend_against_atari_helper(int move, int str);
void amalgamate_most_valuable_helper(int a, int b, int c);
void backfill_helper(int a, int b, int c);
void backfill_replace(int move, int str);
void test_attack_either_move(int move, int color, int worma, int wormb);
int owl_threatens_attack(int apos, int bpos);
int adjacent_to_stone_in_atari(int str);
int adjacent_to_defendable_stone_in_atari(int str);
/* a: a string with two liberties, b one of them; c: a point next to an
 * opponent stone that touches a's string. */
int connect_and_cut_helper(int a, int b, int c);
int connect_and_cut_helper2(int a, int b, int c, int color);
/* Not called by any database. */
int edge_double_sente_helper(int move, int a, int b, int c);

/* What the two connect-and-cut helpers assert, checked by the generated
 * functions before they call them (1 when the call is safe). */
int connect_and_cut_ready(int a, int b, int c);
int connect_and_cut2_ready(int a, int b, int c, int color);

#endif
