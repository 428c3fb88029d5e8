/* DFA table builder: turns pattern diagrams into the compiled DFA tables
 * (state_rt_t, attrib_rt_t, dfa_rt_t) that the DFA matcher walks.
 *
 * Build-time only; nothing in the running engine calls it.  One database
 * is built as
 *
 *   dfa_init();
 *   build_dfa dfa; new_dfa(&dfa, "name");
 *   for each pattern (index i, in its record's own orientation):
 *     pattern_2_string(record, elements, count, str, 0, 0);
 *     dfa_add_string(&dfa, str, i, 0);
 *   dfa_finalize(&dfa);
 *   dfa_shuffle(&dfa);
 *   print_c_dfa(out, "name", &dfa);    // exits 1 on tables too large
 *   kill_dfa(&dfa);
 *   dfa_end();
 *
 * Add ONE string per pattern, in the orientation its record describes: the
 * run-time matcher itself walks all eight symmetries and reports the
 * symmetry of each walk, so a string added under another symmetry would be
 * reported with the wrong transformation.
 *
 * All messages go to standard error; dfa_verbose gates the traces.
 * Violated invariants stop the builder with a message naming this source
 * file, the line and the condition.
 */
#ifndef PATTERNS_DFA_BUILD_H
#define PATTERNS_DFA_BUILD_H

#include <stdio.h>
#include <vector>

#include "patterns/patterns.h"

/* The header the printed tables include. */
#define DFA_RT_HEADER "patterns/patterns.h"

/* Longest pattern string: the spiral positions a walk may read. */
#define DFA_MAX_STRING 1680

/* Valid characters of a pattern string and the board values they accept:
 * 'X' 'O' 'x' 'o' '.' ',' 'a' '!' as the element codes, '?' any on-board
 * value, '$' anything (off board included), '#' '|' '-' '+' off board only,
 * '*' empty. */
#define DFA_STRING_CHARS "$#+-|OoXx.?,!a*"

extern int dfa_verbose;

struct build_state {
  int att_index; /* first attribute entry of the patterns recognised here */
  int next[4];   /* next state per board value (empty, O, X, off board) */
};

struct build_attrib {
  int val;  /* pattern index; -1 in the reserved entry 0 */
  int next; /* next entry of the same list, 0 at the end */
};

struct build_dfa {
  char name[80];
  std::vector<build_state> states;    /* max_states + 1 entries */
  int max_states;
  int last_state;
  std::vector<build_attrib> indexes;  /* max_indexes + 1 entries */
  int max_indexes;
  int last_index;
};

/* A diagram point of a pattern: row x, column y, element code att. */
struct dfa_element {
  int x;
  int y;
  int att;
};

/* Set-up and tear-down of the builder's working automata. */
void dfa_init(void);
void dfa_end(void);

/* Automaton records. */
void new_dfa(build_dfa* pdfa, const char* name);
void kill_dfa(build_dfa* pdfa);
void resize_dfa(build_dfa* pdfa, int max_states, int max_indexes);
void copy_dfa(build_dfa* p_to, const build_dfa* p_from);
int dfa_size(const build_dfa* pdfa);

/* The pattern string of a pattern: extents and edge_mask come from the
 * record, the element_count elements are diagram points with the anchor at
 * diagram row ci, column cj.  str must hold DFA_MAX_STRING + 1 chars. */
void pattern_2_string(const pattern_record* pattern, const dfa_element* elements,
                      int element_count, char* str, int ci, int cj);

/* The pattern string of a record's own element list (anchor at 0, 0). */
void pattern_record_string(const pattern_record* pattern, char* str);

/* The same pattern string under transformation ll. */
void dfa_rotate_string(char* strrot, const char* str, int ll);

/* Adds one pattern string labelled pat_ind; returns the growth ratio of
 * the accumulator it joined. */
float dfa_add_string(build_dfa* pdfa, const char* str, int pat_ind, int rotation);

/* pout becomes the union of pleft and pright. */
void sync_product(build_dfa* pout, const build_dfa* pleft, const build_dfa* pright);

/* Collects every string added since dfa_init into pdfa. */
void dfa_finalize(build_dfa* pdfa);

/* Renumbers the states breadth-first so that every transition goes forward. */
void dfa_shuffle(build_dfa* pdfa);

/* Most pattern reports one walk can make (requires a shuffled automaton). */
int dfa_calculate_max_matched_patterns(const build_dfa* pdfa);

/* Smallest (isMin) or largest forward distance of the transitions for one
 * board value (next_index 0..3) or all of them (next_index < 0). */
int dfa_minmax_delta(const build_dfa* pdfa, int next_index, int isMin);

/* Writes the three tables as source text.  Exits with status 1 when they do
 * not fit the run-time format. */
void print_c_dfa(FILE* of, const char* name, const build_dfa* pdfa);

/* Readable summary and state table. */
void dump_dfa(FILE* f, const build_dfa* pdfa);

/* ------------------------------------------------------------------ */
/* Variation optimisation                                              */
/* ------------------------------------------------------------------ */

/* A pattern whose symmetric variants give different strings may be added
 * under any of them; the choice changes the size of the union automaton.
 * The optimiser estimates that size with a level graph instead of building
 * the automaton, and tries random choices.
 *
 * The variations of a pattern must be its strings under orientations that
 * keep its symmetry set (pattern_orientation_allowed); the caller adds the
 * chosen one and rewrites the record to that orientation with
 * pattern_reorient before generating anything else from it. */

/* One pattern: its variation strings in mask form (a byte per position,
 * the accepted board values as bits: 1 empty, 2 O, 4 X, 8 off board). */
struct dfa_pattern_variations {
  int num_variations;     /* at most 8 */
  int current_variation;
  std::vector<unsigned char> variation[8];
};

/* The level graph: node 0 is the stop node, node 1 the root. */
struct dfa_graph_node {
  int children[4];
  std::vector<int> passing_strings; /* patterns whose string ends here */
  std::vector<int> strings;         /* patterns still alive here */
};

struct dfa_graph {
  int num_nodes;
  std::vector<dfa_graph_node> nodes;
};

struct dfa_patterns {
  int num_patterns;
  std::vector<dfa_pattern_variations> patterns; /* by pattern index */
  dfa_graph graph;
};

void dfa_graph_reset(dfa_graph* graph);
void dfa_patterns_reset(dfa_patterns* patterns);
void dfa_patterns_clear(dfa_patterns* patterns);
void dfa_patterns_add_pattern(dfa_patterns* patterns, const char* str, int index);
void dfa_patterns_set_last_pattern_variation(dfa_patterns* patterns, int variation);
void dfa_patterns_select_shortest_variation(dfa_patterns* patterns);
void dfa_patterns_build_graph(dfa_patterns* patterns);
/* Returns the best variation of every pattern, in pattern order. */
std::vector<int> dfa_patterns_optimize_variations(dfa_patterns* patterns, int iterations);

/* Whether a pattern of this symmetry_count may be stored in orientation ll:
 * the orientations it is tried in must stay the same set. */
int pattern_orientation_allowed(int symmetry_count, int ll);

/* Rewrites a freshly generated record (extents not yet fitted to a board)
 * into orientation ll: elements, extents, spans, edge mask, move point,
 * grid pairs and the offsets of its target attributes.  Its generated
 * function must be generated from the rewritten record. */
void pattern_reorient(pattern_record* pattern, int ll);

/* Run-time tables of a shuffled automaton, for use inside one process
 * (tests, tools).  The tables hold the same values print_c_dfa writes. */
void dfa_runtime_tables(const build_dfa* pdfa, std::vector<state_rt_t>* states,
                        std::vector<attrib_rt_t>* attribs);

#endif
