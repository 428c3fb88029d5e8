/* Matching pattern databases against the engine's board.
 *
 * matchpat() hands every placement (anchor, symmetry) of every pattern that
 * fits the current board to a callback.  Databases with a compiled DFA are
 * scanned by the DFA (dfa_matchpat_loop), the others pattern by pattern
 * (matchpat_loop); both apply the same class and goal checks and call the
 * same callback.  The class checks read dragon[pos].status of the matched
 * stones, so the dragon records must describe the position whenever a
 * database with class bits 0x1..0x8 is matched.  transformation_init() and dfa_match_init() must have run
 * (the engine's start-up does both).
 */
#ifndef PATTERNS_MATCHPAT_H
#define PATTERNS_MATCHPAT_H

#include "patterns/patterns.h"
#include "patterns/symmetry.h"

/* Colour modes besides WHITE and BLACK. */
#define MATCH_BY_ANCHOR 6      /* each colour at anchors of its own colour */
#define MATCH_AGAINST_ANCHOR 7 /* each colour at anchors of the other colour */

/* Called once per placement: the board point of the pattern's origin, the
 * colour matched for (its O elements are stones of that colour), the
 * pattern, the symmetry 0..7 and the caller's pointer. */
typedef void (*match_callback)(int anchor, int color, pattern_record* pattern,
                               int transformation, void* callback_data);

/* Matches db for color (WHITE, BLACK, MATCH_BY_ANCHOR or
 * MATCH_AGAINST_ANCHOR).  With a goal (char[POS_ARRAY_SIZE], nonzero = in the goal)
 * only placements with a matched stone in the goal are reported, and a
 * CLASS_CONNECT pattern only with an own matched stone outside it. */
void matchpat(match_callback callback, int color, pattern_database* db,
              void* callback_data, char* goal);

/* As matchpat; with anchor_in_goal nonzero only goal points are anchors
 * (goal must then be given). */
void matchpat_goal_anchor(match_callback callback, int color, pattern_database* db,
                          void* callback_data, char* goal, int anchor_in_goal);

/* Sets bit j of near_rows[i] (one word per board row) for every point
 * (i, j) within reach of a goal stone: the only anchors where a placement of
 * one of db's patterns can hold a matched stone in the goal.  Returns false
 * when the goal holds no stone, so that nothing can match. */
bool mark_goal_surroundings(const pattern_database* db, const char* goal,
                            uint32_t* near_rows);

/* The anchors a scan has to look at, [first, end): the board in use, and
 * with near_rows given (as mark_goal_surroundings fills them) only from the
 * first to the last row where a bit is set. */
struct anchor_range {
  int first;
  int end;
};
anchor_range scan_anchor_range(const uint32_t* near_rows);

/* The plain scan's pieces. */
void prepare_for_match(int color);
void matchpat_loop(match_callback callback, int color, int anchor_color,
                   pattern_database* db, void* callback_data, char* goal,
                   int anchor_in_goal);

/* The DFA scan's pieces. */
void dfa_match_init(void);
void dfa_prepare_for_match(int color);
void dfa_matchpat_loop(match_callback callback, int color, int anchor_color,
                       pattern_database* db, void* callback_data, char* goal,
                       int anchor_in_goal);

/* Pattern profiling is not built in: the first prints a warning. */
void prepare_pattern_profiling(void);
void report_pattern_profiling(void);

/* Element tests of the plain scan, by matched colour (row 0 WHITE, row 1
 * BLACK) and element code: a point of board value v fits when
 * (v & and_mask) == val_mask. */
extern const int and_mask[2][8];
extern const int val_mask[2][8];

/* Class bits that reject a match, by dragon status and board value of a
 * matched point; set by the prepare step for the colour being matched. */
extern int class_mask[16][3];

/* The DFA board: point (i, j) at 1344 + 63 * i + j, 3 everywhere else. */
extern int dfa_p[DFA_BOARD_CELLS];
extern int dfa_board_size;
extern const int convert[3][4];

/* Databases named by dfa_match_init's trace (debug bit 0x10): a list ended
 * by a null name, set by the code that owns the databases. */
struct named_pattern_database {
  const char* name;
  pattern_database* db;
};
extern const named_pattern_database* dfa_traced_databases;

#endif
