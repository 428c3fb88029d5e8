// The eye-shape database: every entry is a small graph whose vertices are
// the points of an eye space, with the eye value of the shape and its
// vital points.  The matcher maps an eye space of the board onto the first
// graph of its size that fits.
#ifndef ENGINE_ANALYSIS_EYE_GRAPHS_H
#define ENGINE_ANALYSIS_EYE_GRAPHS_H

#include "engine/analysis/analysis.h"

// Vertex flags: what the point may hold and whose vital point it is.
#define EYE_VERTEX_EMPTY 1     // the point may be empty
#define EYE_VERTEX_STONE 2     // the point may hold a (dead) stone
#define EYE_VERTEX_DEFENSE 4   // vital point for the defender
#define EYE_VERTEX_ATTACK 8    // vital point for the attacker

// Edge requirement of a vertex: where on the board it must lie.
#define EYE_VERTEX_ANYWHERE 0
#define EYE_VERTEX_ON_EDGE 1   // on the edge or in a corner
#define EYE_VERTEX_IN_CORNER 2

// The table holds tens of thousands of vertices, most of them read by
// the matcher in a game, so a vertex takes 8 bytes and a graph 24: vertex
// numbers and counts are small (MAX_EYEGRAPH_VERTICES in eyegraph.h), and
// a value that does not fit is a narrowing error in the generated table.
struct eye_vertex_record {
  unsigned char marginal;
  unsigned char edge;
  unsigned char flags;
  unsigned char neighbor_count;
  signed char neighbor_indices[4];  // -1 for unused slots
};

struct eye_graph_record {
  const struct eye_vertex_record *vertices;
  int pattern_number;
  unsigned char esize;
  unsigned char msize;
  unsigned char one_neighbor_count;
  unsigned char two_neighbor_count;
  unsigned char three_neighbor_count;
  struct eye_value_record value;
};

// Sorted by size, then by pattern number; ends with a record whose
// vertices are null.
extern const struct eye_graph_record graphs[];

// For each graph of the table, a diagram of one eye space it stands for
// (the diagram language of engine/analysis/eyegraph.h), vertex k of the
// graph being the k-th eye point of the diagram in reading order.
extern const char *const eye_graph_diagrams[];

// The pattern numbers a graph of the size may carry: they start with the
// size (101-199 for one point, 5000-5999 for five, 70000-79999 for seven).
int eye_graph_first_number(int esize);
int eye_graph_last_number(int esize);

// The first graph of table (ended by a record with null vertices) that
// the eye space with origin pos fits, or null.  vertex_points[k] receives
// the board point graph vertex k stands on; for the virtual vertex of a
// half eye it is minus the half-eye point.
const struct eye_graph_record *
match_eye_graph(const struct eye_graph_record *table, int pos,
                const struct eye_space_record eye[],
                const struct half_eye_record heye[], int vertex_points[]);

#endif
