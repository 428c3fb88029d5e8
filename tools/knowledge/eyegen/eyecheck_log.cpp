// The logging half of the eye-database check: linked into a copy of the
// GTP driver with the linker's --wrap of read_eye, so that every eye space
// the engine looks up outside the matcher's own file (the owl's life
// estimate, through compute_eyes_pessimistic) is written, one line each,
// to the file named by EYECHECK_LOG.  tools/knowledge/eyegen/eyecheck reads the
// lines back and values every shape with the exhaustive evaluator.
//
// A line: pattern number (0 when no graph fits), the graph's value (----
// when none), the value read_eye returns, 1 when the space holds a half
// eye (the matcher then sees a virtual vertex the diagram cannot show),
// the number of open margins (below), and the diagram of the space
// (engine/analysis/eyegraph.h).
//
// A marginal point is open when no stone of the space's owner touches it
// from outside the space: the space ends there in the opponent's area
// rather than against the owner's wall.  The diagram cannot show it, and
// the evaluator sets every marginal point against the owner's wall.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/analysis/eye_graphs.h"

extern "C" int __real__Z8read_eyeiPiS_P16eye_value_recordP16eye_space_recordP15half_eye_recordi(
  int pos, int *attack_point, int *defense_point,
  struct eye_value_record *value, struct eye_space_record eye[],
  struct half_eye_record heye[], int add_moves);

namespace {

FILE *log_file()
{
  static FILE *f = nullptr;
  static bool tried = false;
  if (!tried) {
    tried = true;
    const char *name = getenv("EYECHECK_LOG");
    if (name && *name)
      f = fopen(name, "a");
  }
  return f;
}

// The space's bounding box with the board edges it touches.
std::string space_diagram(int pos, const struct eye_space_record eye[],
                          bool *half_eye,
                          const struct half_eye_record heye[])
{
  int min_i = MAX_BOARD;
  int max_i = -1;
  int min_j = MAX_BOARD;
  int max_j = -1;
  *half_eye = false;
  for (int p = BOARDMIN; p < BOARDMAX; p++) {
    if (!ON_BOARD(p) || eye[p].origin != pos)
      continue;
    min_i = std::min(min_i, POS_ROW(p));
    max_i = std::max(max_i, POS_ROW(p));
    min_j = std::min(min_j, POS_COL(p));
    max_j = std::max(max_j, POS_COL(p));
    if (heye[p].type == HALFEYE)
      *half_eye = true;
  }
  bool top = min_i == 0;
  bool bottom = max_i == board_size - 1;
  bool left = min_j == 0;
  bool right = max_j == board_size - 1;
  int w = max_j - min_j + 1;
  std::string edge_row = std::string(left ? "+" : "") + std::string(w, '-')
                         + (right ? "+" : "");
  std::string text;
  if (top)
    text = edge_row;
  for (int i = min_i; i <= max_i; i++) {
    std::string line = left ? "|" : "";
    for (int j = min_j; j <= max_j; j++) {
      int p = POINT_AT(i, j);
      char ch = ' ';
      if (eye[p].origin == pos) {
        if (board[p] != EMPTY)
          ch = eye[p].is_marginal ? '$' : 'X';
        else
          ch = eye[p].is_marginal ? '!' : '.';
      }
      line += ch;
    }
    if (right)
      line += '|';
    else
      while (!line.empty() && line.back() == ' ')
        line.pop_back();
    if (!text.empty())
      text += '%';
    text += line;
  }
  if (bottom)
    text += "%" + edge_row;
  return text;
}

// Marginal points of the space that no stone of its owner touches from
// outside the space.
int open_margins(int pos, const struct eye_space_record eye[])
{
  int open = 0;
  for (int p = BOARDMIN; p < BOARDMAX; p++) {
    if (!ON_BOARD(p) || eye[p].origin != pos || !eye[p].is_marginal)
      continue;
    bool walled = false;
    for (int k = 0; k < 4; k++) {
      int n = p + delta[k];
      if (ON_BOARD(n) && eye[n].origin != pos && board[n] == eye[pos].color)
        walled = true;
    }
    open += !walled;
  }
  return open;
}

}  // namespace

extern "C" int __wrap__Z8read_eyeiPiS_P16eye_value_recordP16eye_space_recordP15half_eye_recordi(
  int pos, int *attack_point, int *defense_point,
  struct eye_value_record *value, struct eye_space_record eye[],
  struct half_eye_record heye[], int add_moves)
{
  int result =
    __real__Z8read_eyeiPiS_P16eye_value_recordP16eye_space_recordP15half_eye_recordi(
      pos, attack_point, defense_point, value, eye, heye, add_moves);
  FILE *f = log_file();
  if (!f)
    return result;
  int vertex_points[MAX_BOARD * MAX_BOARD];
  const struct eye_graph_record *g =
    match_eye_graph(graphs, pos, eye, heye, vertex_points);
  bool half_eye;
  std::string diagram = space_diagram(pos, eye, &half_eye, heye);
  std::string graph_value = g ? eyevalue_to_string(&g->value) : "----";
  std::string read_value = result ? eyevalue_to_string(value) : "----";
  fprintf(f, "%d %s %s %d %d %s\n", g ? g->pattern_number : 0,
          graph_value.c_str(), read_value.c_str(), half_eye ? 1 : 0,
          open_margins(pos, eye), diagram.c_str());
  fflush(f);
  return result;
}
