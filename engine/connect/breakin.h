/* Break-in and block-off reading: can a string reach into a goal area
 * (a territory) against the owner, and can the owner keep it out.  And
 * the break-in analysis of territories, which shrinks each territory to
 * what intruders cannot reach and records their break-in moves. */
#ifndef MOKAN_ENGINE_BREAKIN_H
#define MOKAN_ENGINE_BREAKIN_H

#include "engine/connect/connection_distance.h"
#include "engine/board/board.h"
#include "engine/board/hash.h"

struct influence_record;

int break_in(int str, const char goal[POS_ARRAY_SIZE], int *move);
int block_off(int str, const char goal[POS_ARRAY_SIZE], int *move);
int recursive_break(int str, const char goal[], int *move, int has_passed,
                    HashKey *goal_hash);
int recursive_block(int str, const char goal[], int *move, int has_passed,
                    HashKey *goal_hash);
int find_break_moves(int str, const char goal[], int side_to_move,
                     int moves[], float *total_distance);

#define MAX_BREAK_INS 50

struct break_in_data {
  int intruder;
  int break_move;
};

extern break_in_data break_in_list[MAX_BREAK_INS];
extern int num_break_ins;

void break_territories(int side_to_move, influence_record *q, int store);
void clear_break_in_list(void);
void break_in_move_reasons(int color);
void compute_smaller_goal(int owner, int side_to_move,
                          connection_record *conn, const char goal[POS_ARRAY_SIZE],
                          char smaller_goal[POS_ARRAY_SIZE]);

#endif
