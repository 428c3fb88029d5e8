// Eye shapes for the eye-shape database generator and its tests: every
// connected shape of a given size, placed in the middle of the board,
// against an edge or in a corner, with its marginal points and the dead
// stones inside it, reduced to what the eye-shape matcher can tell apart.
#ifndef TOOLS_EYEGEN_EYE_SHAPES_H
#define TOOLS_EYEGEN_EYE_SHAPES_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/eye_graphs.h"

namespace eyegen {

const int MAX_SHAPE_VERTICES = 12;
const int MAX_SHAPE_MARGINS = 3;

struct Cell {
  int r;
  int c;
};

// Where a shape lies on the board.  Shapes at the other edges and corners
// are the mirror images of shapes placed here.
enum Placement { PLACE_MIDDLE, PLACE_TOP, PLACE_LEFT, PLACE_CORNER };

// What the matcher sees of an eye space: per vertex whether it is
// marginal, its edge code (0 middle, 1 edge, 2 corner) and whether it holds
// a stone, and the neighbours inside the space.
struct ShapeGraph {
  int n = 0;
  uint8_t marginal[MAX_SHAPE_VERTICES] = {0};
  uint8_t edge[MAX_SHAPE_VERTICES] = {0};
  uint8_t stone[MAX_SHAPE_VERTICES] = {0};
  uint16_t adj[MAX_SHAPE_VERTICES] = {0};
  int degree(int v) const;
};

// One eye space on the board: the cells in reading order (vertex k is
// cell k), where the shape lies, and the marginal points and stones.
struct Realization {
  std::vector<Cell> cells;
  int placement = PLACE_MIDDLE;
  std::vector<uint8_t> marginal;
  std::vector<uint8_t> stone;
};

// All fixed shapes of n cells without holes, cells in reading order, the
// top row and left column at 0.
std::vector<std::vector<Cell>> connected_shapes(int n);

// Every distinct shape of n points (as the matcher sees it) with up to
// max_stones stones and min_margins to max_margins marginal points, one
// realization each, always the same one and in the same order.  With
// max_lines above 0 only shapes against an edge whose every point lies
// within that many lines of the edge (of one of the two in a corner).
std::vector<Realization> enumerate_shapes(int n, int max_stones,
                                          int max_margins,
                                          int min_margins = 0,
                                          int max_lines = 0);

int realization_edge_code(const Realization &r, int k);
// Points outside the shape that only the shape's points and the board
// edge surround: a defender stone there is cut off from its group.
int pocket_count(const Realization &r);
ShapeGraph realization_graph(const Realization &r);
// The diagram of the space (the language of engine/analysis/eyegraph.h);
// vital marks from the two per-vertex flag lists when given.
std::string realization_diagram(const Realization &r,
                                const std::vector<uint8_t> *attack = nullptr,
                                const std::vector<uint8_t> *defense = nullptr);

// The space a diagram of that language shows, as the enumeration places
// it: a space at the bottom or right edge is mirrored to the top or left.
// False when the diagram cannot be read or has too many points.
bool diagram_realization(const std::string &diagram, Realization *r);

// Whether every marginal vertex has a neighbour on the board outside the
// space, the space hangs together under the rule that one marginal point
// never extends it into another, and every string of stones that touches
// no marginal point has an empty point next to it.
bool realization_possible(const Realization &r);

// A text that is the same for two graphs exactly when the matcher cannot
// tell them apart; perm (when given) receives the canonical index of each
// vertex.  With labels false only the neighbours and marginal flags count.
std::string canonical_form(const ShapeGraph &g, bool labels,
                           std::vector<int> *perm = nullptr);

// Every one-to-one map of the pattern's vertices onto the graph's that
// keeps neighbours and marginal flags, in the matcher's search order.
std::vector<std::vector<int>> graph_isomorphisms(const ShapeGraph &pattern,
                                                 const ShapeGraph &graph);

// Sets up the space on an empty board as eye records of BLACK (stones as
// WHITE stones) and returns the first graph of table that matches it, or
// null; vertex_points as match_eye_graph.  points receives the board point
// of each vertex.
const struct eye_graph_record *
match_realization(const struct eye_graph_record *table, const Realization &r,
                  int vertex_points[], std::vector<int> *points);

// The value the engine gives the space (compute_eyes with the compiled
// table, the size rule where no graph fits).
struct eye_value_record engine_eye_value(const Realization &r);

}  // namespace eyegen

#endif
