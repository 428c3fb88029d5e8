/* Shared internals of the tactical readers: the candidate list, the
 * move generators and the ordering step. */
#ifndef MOKAN_ENGINE_READING_INTERNAL_H
#define MOKAN_ENGINE_READING_INTERNAL_H

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/reading/reading.h"

#define MAX_CANDIDATES 50

/* Sizes of local buffers: per-point tables, neighbour lists, full
 * liberty lists. */
#define MAXCHAIN_READING MAXCHAIN
#define MAXLIBS_READING 241

struct candidate_list {
  int point[MAX_CANDIDATES];
  int score[MAX_CANDIDATES];
  const char *label[MAX_CANDIDATES];
  int count;
  int tried;
  /* The opponent's answers to the candidates tried so far: where it
   * defended after an attacking candidate, or attacked after a defending
   * one (each point once). */
  int answer[MAX_CANDIDATES];
  int answers;
};

/* A reader whose candidates have all failed tries the opponent's answers
 * as a last batch while the stack is at most this deep. */
#define ANSWER_DEPTH 2

#define READ_ASSERT(cond, pos) \
  do { \
    if (!(cond)) \
      abortgo(__FILE__, __LINE__, #cond, (pos)); \
  } while (0)

/* Adds p with score s: an existing point gains the score, a new one is
 * appended while there is room. */
void add_candidate(candidate_list *list, int p, int s, const char *label);
/* Removes p from the untried candidates; the last one takes its place. */
void remove_candidate(candidate_list *list, int p);

/* Counts one node of the tactical readers. */
void count_reading_node(void);

void set_up_snapback_moves(int str, int lib, candidate_list *moves);
void propose_edge_moves(int str, int *libs, int liberties,
                        candidate_list *moves, int to_move);
void special_rescue_moves(int str, int lib, candidate_list *moves);
void bamboo_rescue_moves(int str, int num_libs, int libs[],
                         candidate_list *moves);
void double_atari_chain2_moves(int str, candidate_list *moves,
                               int generate_more);
void superstring_moves(int str, candidate_list *moves, int liberty_cap,
                       int does_attack);
void edge_clamp_moves(int str, candidate_list *moves);
void edge_block_moves(int str, int lib, candidate_list *moves);
void find_cap_moves(int str, candidate_list *moves);
void break_chain_moves(int str, candidate_list *moves);
void break_chain2_moves(int str, candidate_list *moves, int require_safe,
                        int be_aggressive);
void break_chain3_moves(int str, candidate_list *moves, int be_aggressive);
void break_chain4_moves(int str, candidate_list *moves, int be_aggressive);
void special_rescue5_moves(int str, int libs[], candidate_list *moves);
void do_find_break_chain2_efficient_moves(int str, int adj,
                                          candidate_list *moves);
void order_moves(int str, candidate_list *moves, int color,
                 const char *funcname, int killer);

/* The "break_chain"/"save_boundary" candidates of the attack readers:
 * for each opponent string next to str that is in atari, the liberties
 * of its own neighbours in atari and its liberty.  Returns 0 when the
 * 2-liberty reader must give up (deeper than depth, see attack2). */
int attack_boundary_moves(int str, candidate_list *moves, int give_up_deep);

#endif
