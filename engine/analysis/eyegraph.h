// Development tools for the eye-shape database: an exhaustive evaluator
// that sets up an eye shape on the board and reads its eye value by
// playing out every sequence inside it.  Nothing in play calls them; the
// database generator and its tests do.
//
// Diagram of an eye shape: rows separated by '%'.  A row of '-' (with '+'
// at corners) is a board edge above or below the shape; a '|' at the start
// or end of a row is a board edge at the side.  Inside the rows:
//
//   .  proper empty point        !  marginal empty point
//   X  proper point with a stone $  marginal point with a stone
//   *  < >  proper empty point marked as vital for both sides, for the
//            attacker only, for the defender only
//   @  ( )  the same marks on a marginal empty point
//   (space) a point outside the eye space
//
// The defender (white) holds every point outside the eye space; the stones
// inside belong to the attacker (black).  Each marginal point gets a safe
// attacker stone next to it, placed by add_margins.  Far from the shape
// the defender has one outside liberty, which only the attacker fills, and
// a second eye that is there or not (see evaluate_eyespace).
#ifndef ENGINE_ANALYSIS_EYEGRAPH_H
#define ENGINE_ANALYSIS_EYEGRAPH_H

#include "engine/analysis/analysis.h"

// Largest vertex list the evaluator takes: the eye points plus the outside
// liberty and the second eye.  Its result table has 2 * 3^n bytes.
#define MAX_EYEGRAPH_VERTICES 14

// Result bytes of the exhaustive reading: bits 0-1 the attack, bits 2-3
// the defence; 0 not read, 1 being read, 2 fails, 3 succeeds.
#define EYEGRAPH_OPEN 1
#define EYEGRAPH_FAILS 2
#define EYEGRAPH_SUCCEEDS 3

// Sets up the shape of the diagram on a 19x19 board, reads its eye value
// into value and writes the diagram with the vital points marked to
// marked_eye_diagram (room for the diagram's length plus one).  The board
// is restored afterwards.  Returns 1, or 0 with a message on standard error
// when the diagram cannot be set up or is too large.
int analyze_eyegraph(const char *eye_diagram, struct eye_value_record *value,
                     char *marked_eye_diagram);

// Eye value and vital points of the shape set up on the board; vertices
// are the eye points followed by the outside liberty and the second eye.
// The result table must have 2 * 3^num_vertices zeroed bytes.
void evaluate_eyespace(struct eye_value_record *value, int num_vertices,
                       int *vertices, int *num_vital_attacks,
                       int *vital_attacks, int *num_vital_defenses,
                       int *vital_defenses,
                       unsigned char *tactical_life_results);

// Whether the attacker (to move) kills the defender's group and whether
// the defender (to move) saves it, with or without the second eye, and the
// eye-point moves that do it.
void tactical_life(int have_eye, int num_vertices, int *vertices,
                   int *attack_code, int *num_attacks, int *attack_points,
                   int *defense_code, int *num_defenses, int *defense_points,
                   unsigned char *tactical_life_results);
int tactical_life_attack(int str, int num_vertices, int *vertices,
                         unsigned char *results);
int tactical_life_defend(int str, int num_vertices, int *vertices,
                         unsigned char *results);

// Candidate moves for color among the vertices, best first.
int eyegraph_order_moves(int num_vertices, int *vertices, int color,
                         int *moves);

// Places a safe attacker stone next to every marginal point, with an empty
// point of its own that only attacker stones touch.  diagram_marks holds
// the eye points (EYEGRAPH_MARK_EYE) and receives the new marks.  Returns
// 1 when every margin got its stone.
#define EYEGRAPH_MARK_OUTSIDE 0
#define EYEGRAPH_MARK_EYE 1
#define EYEGRAPH_MARK_STONE 2     // attacker stone outside the eye space
#define EYEGRAPH_MARK_EMPTY 3     // empty point no one plays
int add_margins(int num_margins, int *margins, char diagram_marks[]);

#endif
