// eyecheck: compares the eye-shape database with the exhaustive evaluator
// over the eye spaces the engine really looks up.
//
//   EYECHECK_LOG=spaces.log fixture_runner --driver build/tools/eyegen/eyecheck-gtp ...
//   eyecheck [--list N] spaces.log...
//
// The driver eyecheck-gtp is the GTP driver with every read_eye call from
// outside the matcher logged (eyecheck_log.cpp).  For every logged lookup
// without a half eye this program reads the space's diagram with the
// evaluator (analyze_eyegraph) and compares the value of the graph the
// engine matched, and the value of the graph the table compiled into this
// program matches (the same unless the table changed since the log was
// written), with the evaluator's.  Lookups are counted with repetitions, as
// the reading meets them; the disagreeing shapes are listed, the most
// frequent first.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/eye_graphs.h"
#include "engine/analysis/eyegraph.h"
#include "engine/board/board.h"
#include "engine/board/hash.h"
#include "tools/eyegen/eye_shapes.h"
#include "utils/random.h"

using namespace eyegen;

namespace {

struct Lookup {
  int number = 0;
  std::string graph_value;
  std::string read_value;
  int half_eye = 0;
  std::string diagram;
};

// The diagram as a realization of the enumeration: a space at the bottom
// or right edge is mirrored to the top or left.  False when the diagram
// cannot be read.
bool diagram_realization(const std::string &diagram, Realization *r)
{
  std::vector<std::string> rows;
  bool top = false, bottom = false, left = false, right = false;
  std::stringstream in(diagram);
  std::string row;
  while (std::getline(in, row, '%')) {
    if (!row.empty() && row.find_first_not_of("-+") == std::string::npos) {
      (rows.empty() ? top : bottom) = true;
      continue;
    }
    if (!row.empty() && row[0] == '|') {
      left = true;
      row.erase(0, 1);
    }
    if (!row.empty() && row.back() == '|') {
      right = true;
      row.pop_back();
    }
    rows.push_back(row);
  }
  size_t width = 0;
  for (const std::string &x : rows)
    width = std::max(width, x.size());
  struct Point { Cell cell; char ch; };
  std::vector<Point> points;
  for (size_t i = 0; i < rows.size(); i++)
    for (size_t j = 0; j < rows[i].size(); j++) {
      char ch = rows[i][j];
      if (ch == ' ')
        continue;
      int rr = bottom && !top ? (int) (rows.size() - 1 - i) : (int) i;
      int cc = right && !left ? (int) (width - 1 - j) : (int) j;
      points.push_back({{rr, cc}, ch});
    }
  if (points.empty() || points.size() > (size_t) MAX_SHAPE_VERTICES)
    return false;
  std::sort(points.begin(), points.end(), [](const Point &a, const Point &b) {
    return a.cell.r != b.cell.r ? a.cell.r < b.cell.r : a.cell.c < b.cell.c;
  });
  bool vertical = top || bottom;
  bool horizontal = left || right;
  r->placement = vertical && horizontal ? PLACE_CORNER
                 : vertical ? PLACE_TOP : horizontal ? PLACE_LEFT
                 : PLACE_MIDDLE;
  r->cells.clear();
  r->marginal.clear();
  r->stone.clear();
  for (const Point &p : points) {
    r->cells.push_back(p.cell);
    r->marginal.push_back(strchr("!@()$", p.ch) != nullptr);
    r->stone.push_back(p.ch == 'X' || p.ch == '$');
  }
  return true;
}

struct Tally {
  int count = 0;
  Lookup lookup;
  std::string now_value;
  int now_number = 0;
};

}  // namespace

int main(int argc, char **argv)
{
  set_random_seed(12345);
  hash_init();
  size_t list = 40;
  std::vector<std::string> files;
  for (int i = 1; i < argc; i++) {
    if (!strcmp(argv[i], "--list") && i + 1 < argc)
      list = (size_t) atoi(argv[++i]);
    else
      files.push_back(argv[i]);
  }
  if (files.empty()) {
    fprintf(stderr, "usage: eyecheck [--list N] LOG...\n");
    return 2;
  }

  std::map<std::string, Tally> shapes;   // by the whole line
  long total = 0, unmatched = 0, half_eyes = 0;
  for (const std::string &name : files) {
    std::ifstream in(name);
    if (!in) {
      fprintf(stderr, "eyecheck: cannot read %s\n", name.c_str());
      return 1;
    }
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      Lookup l;
      fields >> l.number >> l.graph_value >> l.read_value >> l.half_eye;
      fields.get();
      std::getline(fields, l.diagram);
      if (l.diagram.empty())
        continue;
      total++;
      if (l.half_eye) {
        half_eyes++;
        continue;
      }
      if (l.number == 0) {
        unmatched++;
        continue;
      }
      Tally &t = shapes[line];
      t.count++;
      t.lookup = l;
    }
  }

  std::map<std::string, std::string> evaluated;   // diagram -> value
  long compared = 0, unreadable = 0, wrong_then = 0, wrong_now = 0;
  std::vector<const Tally *> wrong;
  for (auto &entry : shapes) {
    Tally &t = entry.second;
    auto it = evaluated.find(t.lookup.diagram);
    if (it == evaluated.end()) {
      struct eye_value_record value;
      char marked[512];
      std::string v = "----";
      if (t.lookup.diagram.size() < 200
          && analyze_eyegraph(t.lookup.diagram.c_str(), &value, marked))
        v = eyevalue_to_string(&value);
      it = evaluated.emplace(t.lookup.diagram, v).first;
    }
    Realization r;
    t.now_value = "----";
    if (diagram_realization(t.lookup.diagram, &r)) {
      int vertex_points[MAX_SHAPE_VERTICES];
      std::vector<int> points;
      const struct eye_graph_record *g =
        match_realization(graphs, r, vertex_points, &points);
      if (g) {
        t.now_value = eyevalue_to_string(&g->value);
        t.now_number = g->pattern_number;
      }
    }
    if (it->second == "----") {
      unreadable += t.count;
      continue;
    }
    compared += t.count;
    bool then_wrong = t.lookup.graph_value != it->second;
    bool now_wrong = t.now_value != it->second;
    wrong_then += then_wrong ? t.count : 0;
    wrong_now += now_wrong ? t.count : 0;
    if (then_wrong || now_wrong)
      wrong.push_back(&t);
  }
  std::stable_sort(wrong.begin(), wrong.end(),
                   [](const Tally *a, const Tally *b) {
                     return a->count > b->count;
                   });

  printf("lookups %ld: %ld with a half eye, %ld matching no graph, %ld the "
         "evaluator cannot set up, %ld compared\n", total, half_eyes,
         unmatched, unreadable, compared);
  printf("disagree with the evaluator: %ld as logged, %ld with the table "
         "compiled here\n", wrong_then, wrong_now);
  printf("%5s %7s %5s %7s %5s %5s  %s\n", "count", "logged", "value",
         "now", "value", "eval", "diagram");
  for (size_t k = 0; k < wrong.size() && k < list; k++) {
    const Tally &t = *wrong[k];
    printf("%5d %7d %5s %7d %5s %5s  %s\n", t.count, t.lookup.number,
           t.lookup.graph_value.c_str(), t.now_number, t.now_value.c_str(),
           evaluated[t.lookup.diagram].c_str(), t.lookup.diagram.c_str());
  }
  return 0;
}
