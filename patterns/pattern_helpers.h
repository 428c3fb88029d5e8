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

#endif
