// The eye-shape database (placeholder table until the generator runs).
#include "engine/analysis/eye_graphs.h"

// Each vertex array has one record per point of its shape, and its name carries the number its
// graphs entry gives it; each record's four-slot list is padded with -1.
static const struct eye_vertex_record eye101[] = {
  {0, 0, 3, 0, {-1, -1, -1, -1}},
};
static const struct eye_vertex_record eye102[] = {
  {1, 0, 2, 0, {-1, -1, -1, -1}},
};
static const struct eye_vertex_record eye103[] = {
  {1, 0, 1, 0, {-1, -1, -1, -1}},
};
static const struct eye_vertex_record eye201[] = {
  {0, 0, 3, 1, {1, -1, -1, -1}},
  {0, 0, 3, 1, {0, -1, -1, -1}},
};
static const struct eye_vertex_record eye202[] = {
  {1, 0, 13, 1, {1, -1, -1, -1}},
  {0, 0, 3, 1, {0, -1, -1, -1}},
};
static const struct eye_vertex_record eye203[] = {
  {1, 0, 2, 1, {1, -1, -1, -1}},
  {0, 0, 1, 1, {0, -1, -1, -1}},
};
static const struct eye_vertex_record eye301[] = {
  {0, 0, 2, 1, {1, -1, -1, -1}},
  {0, 0, 1, 2, {0, 2, -1, -1}},
  {0, 0, 2, 1, {1, -1, -1, -1}},
};
static const struct eye_vertex_record eye302[] = {
  {0, 0, 3, 1, {1, -1, -1, -1}},
  {0, 0, 13, 2, {0, 2, -1, -1}},
  {0, 0, 3, 1, {1, -1, -1, -1}},
};
static const struct eye_vertex_record eye303[] = {
  {0, 0, 3, 1, {1, -1, -1, -1}},
  {0, 0, 2, 2, {0, 2, -1, -1}},
  {0, 0, 3, 1, {1, -1, -1, -1}},
};
static const struct eye_vertex_record eye306[] = {
  {0, 0, 3, 1, {1, -1, -1, -1}},
  {1, 0, 13, 2, {0, 2, -1, -1}},
  {0, 0, 3, 1, {1, -1, -1, -1}},
};
static const struct eye_vertex_record eye401[] = {
  {0, 1, 1, 1, {1, -1, -1, -1}},
  {0, 2, 1, 2, {0, 2, -1, -1}},
  {0, 1, 13, 2, {1, 3, -1, -1}},
  {0, 1, 1, 1, {2, -1, -1, -1}},
};
// The diagram of this shape is "X..X": the two end records agree in their first four values, and
// so do the two middle ones, matching the diagram's symmetry.
static const struct eye_vertex_record eye410[] = {
  {0, 0, 2, 1, {1, -1, -1, -1}},
  {0, 0, 3, 2, {0, 2, -1, -1}},
  {0, 0, 3, 2, {1, 3, -1, -1}},
  {0, 0, 2, 1, {2, -1, -1, -1}},
};
// Each entry links a vertex array to its number and its vertex count, which equals that array's
// length (one for eye101, up to four for eye401 and eye410); the nullptr, all-zero entry ends the
// table.
const struct eye_graph_record graphs[] = {
  {eye101, 101, 1, 0, 0, 0, 0, {1, 1, 1, 1}},
  {eye102, 102, 1, 1, 0, 0, 0, {0, 0, 0, 0}},
  {eye103, 103, 1, 1, 0, 0, 0, {0, 0, 0, 0}},
  {eye201, 201, 2, 0, 2, 0, 0, {1, 1, 1, 1}},
  {eye202, 202, 2, 1, 2, 0, 0, {0, 0, 1, 1}},
  {eye203, 203, 2, 1, 2, 0, 0, {0, 0, 0, 0}},
  {eye301, 301, 3, 0, 2, 1, 0, {1, 2, 2, 2}},
  {eye302, 302, 3, 0, 2, 1, 0, {1, 1, 2, 2}},
  {eye303, 303, 3, 0, 2, 1, 0, {1, 1, 1, 1}},
  {eye306, 306, 3, 1, 2, 1, 0, {0, 0, 2, 2}},
  {eye401, 401, 4, 0, 2, 2, 0, {1, 1, 2, 2}},
  {eye410, 410, 4, 0, 2, 2, 0, {2, 2, 2, 2}},
  {nullptr, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}}
};
// Holds one diagram per graphs entry, in the same order, in the notation of eyegraph.h;
// "|.%|.*.%+---" has a side edge on both rows and an edge below, giving eye401's four points.
const char *const eye_graph_diagrams[] = {
  ".",
  "$",
  "!",
  "..",
  "@.",
  "$.",
  "X.X",
  ".*.",
  ".X.",
  ".@.",
  "|.%|.*.%+---",
  "X..X",
};
