/* Tactical reading: whether a string can be captured or saved, ladders,
 * combined questions about several strings, the utilities that pattern
 * constraints and the analysis call, superstrings, unconditional life,
 * move lists, timers, and the reading depths derived from the level.
 *
 * Result codes are those of every reader: 0 fails, KO_B, LOSS, GAIN,
 * KO_A, WIN succeeds; 5 - c turns the attacker's view into the
 * defender's.  Every reader takes back every move it plays. */
#ifndef MOKAN_ENGINE_READING_H
#define MOKAN_ENGINE_READING_H

#include <cstdint>
#include <cstdio>

#include "engine/board/board.h"

/* ---- Reading depths and node limits ---- */

extern int depth;
extern int branch_depth;
extern int backfill_depth;
extern int backfill2_depth;
extern int break_chain_depth;
extern int superstring_depth;
extern int fourlib_depth;
extern int ko_depth;
extern int aa_depth;
extern int owl_distrust_depth;
extern int owl_branch_depth;
extern int owl_reading_depth;
extern int owl_node_limit;
extern int semeai_branch_depth;
extern int semeai_branch_depth2;
extern int semeai_node_limit;
extern int connect_depth;
extern int connect_depth2;
extern int connection_node_limit;
extern int breakin_depth;
extern int breakin_node_limit;
extern int depth_offset;

/* Overrides of single values; -1 means not set. */
extern int mandated_depth;
extern int mandated_backfill_depth;
extern int mandated_backfill2_depth;
extern int mandated_break_chain_depth;
extern int mandated_superstring_depth;
extern int mandated_branch_depth;
extern int mandated_fourlib_depth;
extern int mandated_ko_depth;
extern int mandated_aa_depth;
extern int mandated_owl_distrust_depth;
extern int mandated_owl_branch_depth;
extern int mandated_owl_reading_depth;
extern int mandated_owl_node_limit;

/* The lowest and highest level the values are derived for; a level
 * outside is clamped. */
#define MIN_READING_LEVEL 0
#define MAX_READING_LEVEL 10

/* Derives every value from the level (clamped to the range above) and
 * returns the level actually used.  With report set, prints the values
 * to standard error. */
int set_depth_values(int level, int report);
// Counts the calls of set_depth_values: a new value means a new move (or
// a new level) whose budgets start afresh.
extern int depth_values_serial;
/* The level the values were last derived from, -1 before the first
 * derivation. */
int depth_values_level(void);
/* Derives the values again when the global `level` has changed since
 * the last derivation; only on the real position and while no temporary
 * shift is in force.  The public readers call it on entry. */
void depth_values_follow_level(void);
void modify_depth_values(int n);
void increase_depth_values(void);
void decrease_depth_values(void);
void set_temporary_depth_values(int d, int b, int b2, int bc, int ss,
                                int branch, int fd, int k);
void restore_depth_values(void);

/* ---- Tactical reading frame ---- */

int attack(int str, int *move);
int find_defense(int str, int *move);
int do_attack(int str, int *move);
int do_find_defense(int str, int *move);
int attack_and_defend(int str, int *attack_code, int *attack_point,
                      int *defend_code, int *defense_point);
int safe_move(int move, int color);

int attack3(int str, int *move);
int attack4(int str, int *move);
int defend3(int str, int *move);
int defend4(int str, int *move);
int fast_defense(int str, int liberties, int *libs, int *move);
int restricted_defend1(int str, int *move, int num_forbidden,
                       int *forbidden);
int restricted_attack2(int str, int *move, int num_forbidden,
                       int *forbidden);

/* Ladders. */
int simple_ladder(int str, int *move);
int simple_ladder_defend(int str, int *move);

/* Node counter of the tactical readers: 64 bits, so it cannot wrap in
 * any session; differences measure the cost of a call. */
uint64_t get_reading_node_counter(void);
// Counts n reading nodes read before and answered again without reading.
void count_reading_nodes(uint64_t n);
void reset_reading_node_counter(void);
extern uint64_t nodes_when_called;

void draw_reading_shadow(void);

/* Move ordering weights (67 values, see reading_movegen.cpp). */
void tune_move_ordering(int params[67]);

/* ---- Combined questions ---- */

int attack_either(int astr, int bstr);
int defend_both(int astr, int bstr);
int break_through(int apos, int bpos, int cpos);
int break_through_helper(int apos, int bpos, int cpos, int dpos, int epos,
                         int Fpos, int color, int other);
int attack_threats(int str, int max_points, int moves[], int codes[]);
int does_secure(int color, int move, int pos);

/* ---- Utilities for patterns and analysis ---- */

int play_attack_defend_n(int color, int do_attack, int num_moves, ...);
int play_attack_defend2_n(int color, int do_attack, int num_moves, ...);
int play_connect_n(int color, int do_connect, int num_moves, ...);
int play_break_through_n(int color, int num_moves, ...);
int does_attack(int move, int str);
int does_defend(int move, int str);
int defend_against(int move, int color, int apos);
int cut_possible(int pos, int color);
int somewhere(int color, int check_alive, int num_moves, ...);
int visible_along_edge(int color, int apos, int bpos);
int test_symmetry_after_move(int move, int color, int strict);
/* The safe-stone maps are char[POS_ARRAY_SIZE] everywhere. */
int double_atari(int move, int color, float *value, char safe_stones[]);
float blunder_size(int move, int color, int *defense_point,
                   char safe_stones[]);
int confirm_safety(int move, int color, int *defense_point,
                   char safe_stones[]);
/* who_wins (the result line) comes with the score estimate of the move
 * generator. */
void who_wins(int color, FILE *outfile);
void change_dragon_status(int dr, int status);

/* ---- Superstrings and unconditional life ---- */

void find_superstring(int str, int *num_stones, int *stones);
void find_superstring_conservative(int str, int *num_stones, int *stones);
void find_superstring_liberties(int str, int *num_libs, int *libs,
                                int liberty_cap);
void find_proper_superstring_liberties(int str, int *num_libs, int *libs,
                                       int liberty_cap);
void find_superstring_stones_and_liberties(int str, int *num_stones,
                                           int *stones, int *num_libs,
                                           int *libs, int liberty_cap);
void superstring_chainlinks(int str, int *num_adj, int adj[],
                            int liberty_cap);
void proper_superstring_chainlinks(int str, int *num_adj, int adj[],
                                   int liberty_cap);
void unconditional_life(int unconditional_territory[POS_ARRAY_SIZE], int color);

/* ---- Move lists, timers, statistics ---- */

int movelist_move_known(int move, int max_points, int points[],
                        int codes[]);
void movelist_change_point(int move, int code, int max_points,
                           int points[], int codes[]);
void start_timer(int n);
double time_report(int n, const char *occupation, int move,
                   double mintime);
void clearstats(void);
void showstats(void);

#endif
