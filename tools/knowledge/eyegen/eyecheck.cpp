// eyecheck: compares the eye-shape database with the exhaustive evaluator
// over the eye spaces the engine really looks up.
//
//   EYECHECK_LOG=spaces.log fixture_runner --driver build/tools/knowledge/eyegen/eyecheck-gtp ...
//   eyecheck [--list N] spaces.log...
//
// The driver eyecheck-gtp is the GTP driver with every read_eye call from
// outside the matcher logged (eyecheck_log.cpp).  For every logged lookup
// without a half eye this program reads the space's diagram with the
// evaluator (analyze_eyegraph) and compares the value of the graph the
// engine matched, and the value of the graph the table compiled into this
// program matches (the same unless the table changed since the log was
// written), with the evaluator's.  A space no graph matches is valued as
// the owl's life estimate then guesses it, from the space's size and its
// marginal points.  Lookups are counted with repetitions, as
// the reading meets them; the disagreeing shapes are listed, the most
// frequent first.  Spaces with an open margin (one no stone of the owner
// touches from outside) are counted apart as well: the evaluator sets
// every margin against the owner's wall, which does not describe them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/analysis/eye_graphs.h"
#include "engine/analysis/eyegraph.h"
#include "engine/board/board.h"
#include "engine/board/hash.h"
#include "tools/knowledge/eyegen/eye_shapes.h"
#include "utils/random.h"

using namespace eyegen;

namespace {

struct Lookup {
  int number = 0;
  std::string graph_value;
  std::string read_value;
  int half_eye = 0;
  int open_margins = 0;
  std::string diagram;
};

// The owl's guess for a space the table lacks (guess_eye_value), from
// the effective size: the points less twice the marginal points and once
// more each marginal point next to another.  The bulk of a large space,
// which may lower a guess above 2222, is not known here (taken as none);
// the spaces without a half eye this check reads are never that large.
std::string guessed_value(const Realization &r)
{
  int n = (int) r.cells.size();
  int margins = 0;
  int margins_next_to_margin = 0;
  for (int k = 0; k < n; k++) {
    if (!r.marginal[k])
      continue;
    margins++;
    for (int m = 0; m < n; m++)
      if (m != k && r.marginal[m]
          && abs(r.cells[k].r - r.cells[m].r)
             + abs(r.cells[k].c - r.cells[m].c) == 1) {
        margins_next_to_margin++;
        break;
      }
  }
  struct eye_value_record value;
  int pessimistic_min;
  guess_eye_value(n, n - 2 * margins - margins_next_to_margin, margins, 0,
                  &value, &pessimistic_min);
  return eyevalue_to_string(&value);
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
  long total = 0, half_eyes = 0;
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
      fields >> l.number >> l.graph_value >> l.read_value >> l.half_eye
             >> l.open_margins;
      fields.get();
      std::getline(fields, l.diagram);
      if (l.diagram.empty())
        continue;
      total++;
      if (l.half_eye) {
        half_eyes++;
        continue;
      }
      Tally &t = shapes[line];
      t.count++;
      t.lookup = l;
    }
  }

  std::map<std::string, std::string> evaluated;   // diagram -> value
  long compared = 0, unreadable = 0, wrong_then = 0, wrong_now = 0;
  long open_compared = 0, open_wrong_then = 0, open_wrong_now = 0;
  long guessed_then = 0, guessed_now = 0;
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
    bool readable = diagram_realization(t.lookup.diagram, &r);
    if (readable) {
      int vertex_points[MAX_SHAPE_VERTICES];
      std::vector<int> points;
      const struct eye_graph_record *g =
        match_realization(graphs, r, vertex_points, &points);
      t.now_value = g ? eyevalue_to_string(&g->value) : guessed_value(r);
      t.now_number = g ? g->pattern_number : 0;
      if (t.lookup.number == 0)
        t.lookup.graph_value = guessed_value(r);
    }
    if (it->second == "----" || !readable) {
      unreadable += t.count;
      continue;
    }
    guessed_then += t.lookup.number == 0 ? t.count : 0;
    guessed_now += t.now_number == 0 ? t.count : 0;
    compared += t.count;
    bool then_wrong = t.lookup.graph_value != it->second;
    bool now_wrong = t.now_value != it->second;
    wrong_then += then_wrong ? t.count : 0;
    wrong_now += now_wrong ? t.count : 0;
    if (t.lookup.open_margins > 0) {
      open_compared += t.count;
      open_wrong_then += then_wrong ? t.count : 0;
      open_wrong_now += now_wrong ? t.count : 0;
    }
    if (then_wrong || now_wrong)
      wrong.push_back(&t);
  }
  std::stable_sort(wrong.begin(), wrong.end(),
                   [](const Tally *a, const Tally *b) {
                     return a->count > b->count;
                   });

  printf("lookups %ld: %ld with a half eye, %ld the evaluator cannot set "
         "up, %ld compared (%ld as logged and %ld here matching no graph, "
         "valued by the owl's guess)\n", total, half_eyes, unreadable,
         compared, guessed_then, guessed_now);
  printf("disagree with the evaluator: %ld as logged, %ld with the table "
         "compiled here\n", wrong_then, wrong_now);
  printf("of them with an open margin: %ld compared, %ld and %ld "
         "disagree\n", open_compared, open_wrong_then, open_wrong_now);
  printf("%5s %7s %5s %7s %5s %5s %4s  %s\n", "count", "logged", "value",
         "now", "value", "eval", "open", "diagram");
  for (size_t k = 0; k < wrong.size() && k < list; k++) {
    const Tally &t = *wrong[k];
    printf("%5d %7d %5s %7d %5s %5s %4d  %s\n", t.count, t.lookup.number,
           t.lookup.graph_value.c_str(), t.now_number, t.now_value.c_str(),
           evaluated[t.lookup.diagram].c_str(), t.lookup.open_margins,
           t.lookup.diagram.c_str());
  }
  return 0;
}
