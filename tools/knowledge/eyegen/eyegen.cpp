// eyegen: writes the eye-shape database.
//
//   eyegen [--max-size N] [--jobs J] [--lookups LOG]... [--walled-lookups]
//          [--lookup-sizes N,...] OUTPUT.cpp
//   eyegen --count [--max-size N]
//   eyegen --eval DIAGRAM...
//
// Enumerates every eye shape up to N points (see stone_limit for how many
// dead stones a shape may hold) with up to three marginal points, in the
// middle, on the edge and in the corner; evaluates each distinct shape
// with the exhaustive evaluator; and builds for every shape family (one
// graph with its marginal points) an ordered list of graphs such that the
// first graph the matcher finds for any shape of the family carries that
// shape's value and only vital points the evaluator confirms.  Finally it
// checks every shape against the new table with the engine's own matcher.
//
// With --lookups, an eye space the engine looked up n times in a log of
// eyecheck-gtp (see eyecheck.cpp) weighs n + 1 times as much, so that
// where a size has fewer numbers than graphs the shapes the owl meets
// keep their graphs.  --walled-lookups counts only the lookups of spaces
// whose marginal points all lie against the owner's wall (the reading the
// table's values hold for); --lookup-sizes gives the lookups weight only
// in shapes of the sizes listed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/analysis/eye_graphs.h"
#include "engine/analysis/eyegraph.h"
#include "engine/board/board.h"
#include "engine/board/hash.h"
#include "tools/knowledge/eyegen/eye_shapes.h"
#include "utils/random.h"

using namespace eyegen;

namespace {

// Dead stones a shape of n points may hold: all of them up to six points,
// then two, none from eight points on.
int stone_limit(int n)
{
  return n <= 6 ? n : n == 7 ? 2 : 0;
}

// Marginal points a shape of n points may have: up to three, one at eight
// and nine points, two at ten.
int margin_limit(int n)
{
  return n <= 7 ? MAX_SHAPE_MARGINS : n <= 9 ? 1 : 2;
}

// The matcher takes no space of more than eight proper points, so larger
// shapes are only worth reading with enough marginal points.
int margin_minimum(int n)
{
  return n > 8 ? n - 8 : 0;
}

// Shapes of ten points are read only along the edge, within its first
// two lines: the thin spaces where margins at both ends can leave less
// than two eyes.  Elsewhere such a space is nearly always worth two eyes,
// which the size rule already gives.
int line_limit(int n)
{
  return n >= 10 ? 2 : 0;
}

// Graphs kept for shapes of n points: as many as the numbers of the size
// allow, fewer from seven points on, where the rarest shapes are not
// worth a graph each.
int graph_budget(int n)
{
  return n == 7 ? 4000 : n == 8 ? 500 : n >= 9 ? 300 : 1 << 30;
}

double now_seconds()
{
  return std::chrono::duration<double>(
           std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ---------------------------------------------------------------------------
// Shapes and their evaluation

struct Shape {
  Realization real;
  ShapeGraph graph;
  std::string family;          // canonical form without labels
  std::vector<int> to_family;  // scan-order vertex -> family index
  bool evaluated = false;
  struct eye_value_record value = {0, 0, 0, 0};
  unsigned attack = 0;         // vital points, bit per family index
  unsigned defense = 0;
  int tier = 0;                // stones, margins, twice the pockets
  long lookups = 0;            // times the engine looked the shape up
};

// Lookups per shape, by the shape graph's canonical form with labels.
std::map<std::string, long> logged_lookups;
long logged_total = 0;
long logged_used = 0;
bool walled_lookups_only = false;
unsigned lookup_sizes = ~0u;       // bit n: lookups weigh in shapes of n points

// Reads an eyecheck-gtp log: "number value value half-eye open diagram"
// per lookup.  A space with a half eye is left out (its diagram does not
// show the virtual vertex the matcher sees), as is one the enumeration
// cannot hold.
bool read_lookups(const std::string &path)
{
  std::ifstream in(path);
  if (!in) {
    fprintf(stderr, "eyegen: cannot read %s\n", path.c_str());
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int number = 0, half_eye = 0, open_margins = 0;
    std::string value, read_value, diagram;
    if (!(fields >> number >> value >> read_value >> half_eye
          >> open_margins))
      continue;
    fields.get();
    std::getline(fields, diagram);
    Realization r;
    logged_total++;
    if (half_eye || diagram.empty() || !diagram_realization(diagram, &r))
      continue;
    if (walled_lookups_only && open_margins > 0)
      continue;
    logged_used++;
    logged_lookups[canonical_form(realization_graph(r), true)]++;
  }
  return true;
}

std::vector<Shape> enumerate_shape_records(int n)
{
  std::vector<Shape> result;
  for (const Realization &r :
       enumerate_shapes(n, stone_limit(n), margin_limit(n),
                        margin_minimum(n), line_limit(n))) {
    Shape s;
    s.real = r;
    s.graph = realization_graph(r);
    s.family = canonical_form(s.graph, false, &s.to_family);
    int margins = 0;
    int stones = 0;
    for (int k = 0; k < n; k++) {
      margins += r.marginal[k];
      stones += r.stone[k];
    }
    s.tier = margins + stones + 2 * pocket_count(r);
    if (!logged_lookups.empty()) {
      auto it = logged_lookups.find(canonical_form(s.graph, true));
      if (it != logged_lookups.end())
        s.lookups = it->second;
    }
    result.push_back(s);
  }
  return result;
}

// Vital points of a marked diagram, bit per scan-order vertex.
void marked_vitals(const char *marked, unsigned *attack, unsigned *defense)
{
  *attack = 0;
  *defense = 0;
  int k = 0;
  for (const char *p = marked; *p; p++) {
    if (!strchr(".*<>X!@()$", *p))
      continue;
    if (strchr("*<@(", *p))
      *attack |= 1u << k;
    if (strchr("*>@)", *p))
      *defense |= 1u << k;
    k++;
  }
}

unsigned to_family_mask(const Shape &s, unsigned scan_mask)
{
  unsigned mask = 0;
  for (int k = 0; k < s.graph.n; k++)
    if (scan_mask >> k & 1)
      mask |= 1u << s.to_family[k];
  return mask;
}

void evaluate_shape(Shape *s)
{
  std::string diagram = realization_diagram(s->real);
  char marked[256];
  if (!analyze_eyegraph(diagram.c_str(), &s->value, marked))
    return;
  unsigned attack;
  unsigned defense;
  marked_vitals(marked, &attack, &defense);
  s->attack = to_family_mask(*s, attack);
  s->defense = to_family_mask(*s, defense);
  s->evaluated = true;

}

bool same_value(const struct eye_value_record &x,
                const struct eye_value_record &y)
{
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d;
}

// How much a shape's right value counts: plain shapes most; a shape
// looked up n times in the logs counts n + 1 times its own weight, so a
// shape the owl meets often can outweigh plainer ones, while among
// shapes nobody looked up the plainest still come first.
double shape_weight(const Shape &s)
{
  if (!s.evaluated)
    return 0.0;
  long lookups = (lookup_sizes >> s.graph.n) & 1 ? s.lookups : 0;
  return (1.0 + (double) lookups) / (1 << (3 * s.tier));
}

// The value the engine gives a space no graph matches.
struct eye_value_record size_rule_value(const Shape &s)
{
  int margins = 0;
  for (int k = 0; k < s.graph.n; k++)
    margins += s.graph.marginal[k];
  int n = s.graph.n - 2 * margins;
  struct eye_value_record v;
  int eyes = n > 3 ? 2 : n > 0 ? 1 : 0;
  set_eyevalue(&v, eyes, eyes, eyes, eyes);
  return v;
}

// ---------------------------------------------------------------------------
// Graphs of the database as cubes over a family's vertices

// A graph of the database in the family's vertex numbering: for each
// vertex the lowest edge code it accepts and the contents it allows.
struct Cube {
  int n = 0;
  uint8_t edge[MAX_SHAPE_VERTICES] = {0};
  uint8_t allow[MAX_SHAPE_VERTICES] = {0};   // 1 empty, 2 stone
  unsigned attack = 0;                       // vital flags
  unsigned defense = 0;
  struct eye_value_record value = {0, 0, 0, 0};
  int number = 0;                            // pinned number, else 0
  int seed = -1;                             // shape it grew from
};

// A shape seen through one automorphism of its family graph.
struct View {
  uint8_t edge[MAX_SHAPE_VERTICES];
  uint8_t stone[MAX_SHAPE_VERTICES];
  unsigned attack;   // vital points pulled back to the cube's numbering
  unsigned defense;
};

struct Family {
  std::string key;
  ShapeGraph graph;                      // family numbering, no labels
  std::vector<std::vector<int>> autos;   // automorphisms
  std::vector<int> shapes;               // indices into the size's shapes
  std::vector<std::vector<View>> views;  // per shape
  std::vector<Cube> list;                // the ordered graphs
  std::vector<char> remaining;           // shapes no graph matches yet
};

ShapeGraph family_graph(const Shape &s)
{
  ShapeGraph f;
  f.n = s.graph.n;
  for (int k = 0; k < f.n; k++) {
    int i = s.to_family[k];
    f.marginal[i] = s.graph.marginal[k];
    for (int m = 0; m < f.n; m++)
      if (s.graph.adj[k] >> m & 1)
        f.adj[i] |= (uint16_t) (1 << s.to_family[m]);
  }
  return f;
}

void build_views(Family *fam, const std::vector<Shape> &shapes)
{
  fam->views.clear();
  for (int si : fam->shapes) {
    const Shape &s = shapes[si];
    uint8_t edge[MAX_SHAPE_VERTICES];
    uint8_t stone[MAX_SHAPE_VERTICES];
    for (int k = 0; k < s.graph.n; k++) {
      edge[s.to_family[k]] = s.graph.edge[k];
      stone[s.to_family[k]] = s.graph.stone[k];
    }
    std::vector<View> views;
    for (const auto &sigma : fam->autos) {
      View v;
      v.attack = 0;
      v.defense = 0;
      for (int i = 0; i < fam->graph.n; i++) {
        v.edge[i] = edge[sigma[i]];
        v.stone[i] = stone[sigma[i]];
        if (s.attack >> sigma[i] & 1)
          v.attack |= 1u << i;
        if (s.defense >> sigma[i] & 1)
          v.defense |= 1u << i;
      }
      views.push_back(v);
    }
    fam->views.push_back(views);
  }
}

bool view_fits(const Cube &c, const View &v)
{
  for (int i = 0; i < c.n; i++) {
    if (v.edge[i] < c.edge[i])
      return false;
    if (!(c.allow[i] & (v.stone[i] ? 2 : 1)))
      return false;
  }
  return true;
}

bool urgent(const struct eye_value_record &value)
{
  return eye_move_urgency(&value) > 0;
}

// Whether the cube gives every remaining shape it matches that shape's
// value; on success the vital flags become those good for all of them
// (and must not vanish where the value needs them).  matched receives the
// matched shapes (positions in the family's list).
bool cube_pure(Cube *c, const Family &fam, const std::vector<Shape> &shapes,
               const std::vector<int> &live, std::vector<int> *matched)
{
  unsigned attack = ~0u;
  unsigned defense = ~0u;
  for (int i = 0; i < c->n; i++)
    if (c->allow[i] != 1)
      attack &= ~(1u << i), defense &= ~(1u << i);
  matched->clear();
  for (int k : live) {
    // The matcher may take any of the views that fit; the vital points
    // must be right for the shape under one of them (the views of one
    // shape differ only where its mirror images are not alike).
    bool hit = false;
    unsigned shape_attack = 0;
    unsigned shape_defense = 0;
    for (const View &v : fam.views[k])
      if (view_fits(*c, v)) {
        hit = true;
        shape_attack |= v.attack;
        shape_defense |= v.defense;
      }
    if (!hit)
      continue;
    attack &= shape_attack;
    defense &= shape_defense;
    const Shape &s = shapes[fam.shapes[k]];
    if (!s.evaluated || !same_value(s.value, c->value))
      return false;
    matched->push_back(k);
  }
  // The graph's own diagram is the seed shape, read in its own order.
  if (c->seed >= 0) {
    attack &= fam.views[c->seed][0].attack;
    defense &= fam.views[c->seed][0].defense;
  }
  if (urgent(c->value) && (attack == 0 || defense == 0))
    return false;
  c->attack = urgent(c->value) ? attack : 0;
  c->defense = urgent(c->value) ? defense : 0;
  return true;
}

// Grows the exact cube of a seed shape as far as it stays pure.
bool grow_cube(int seed, const Family &fam, const std::vector<Shape> &shapes,
               const std::vector<int> &remaining, Cube *best,
               std::vector<int> *best_matched)
{
  const Shape &s = shapes[fam.shapes[seed]];
  const View &v = fam.views[seed][0];
  Cube c;
  c.n = fam.graph.n;
  c.value = s.value;
  c.seed = seed;
  for (int i = 0; i < c.n; i++) {
    c.edge[i] = v.edge[i];
    c.allow[i] = v.stone[i] ? 2 : 1;
  }
  std::vector<int> matched;
  if (!cube_pure(&c, fam, shapes, remaining, &matched))
    return false;
  // Widen the contents first, then the edge requirements.  A graph may
  // not allow more stones than the shapes of its size were read with.
  int stone_places = 0;
  for (int i = 0; i < c.n; i++)
    stone_places += (c.allow[i] & 2) != 0;
  for (int i = 0; i < c.n; i++) {
    if (c.allow[i] != 1 || stone_places >= stone_limit(c.n))
      continue;
    Cube wider = c;
    wider.allow[i] = 3;
    std::vector<int> m;
    if (cube_pure(&wider, fam, shapes, remaining, &m)) {
      c = wider;
      matched = m;
      stone_places++;
    }
  }
  for (int i = 0; i < c.n; i++)
    while (c.edge[i] > 0) {
      Cube wider = c;
      wider.edge[i] = 0;
      std::vector<int> m;
      if (cube_pure(&wider, fam, shapes, remaining, &m)) {
        c = wider;
        matched = m;
        break;
      }
      wider.edge[i] = (uint8_t) (c.edge[i] - 1);
      if (!cube_pure(&wider, fam, shapes, remaining, &m))
        break;
      c = wider;
      matched = m;
    }
  *best = c;
  *best_matched = matched;
  return true;
}

// Picks the pure cube that covers most of the wanted shapes.
bool best_cube(const Family &fam, const std::vector<Shape> &shapes,
               const std::vector<char> &remaining,
               const std::vector<char> &wanted, Cube *cube,
               std::vector<int> *matched)
{
  size_t best_cover = 0;
  std::vector<int> live;
  for (size_t k = 0; k < fam.shapes.size(); k++)
    if (remaining[k])
      live.push_back((int) k);
  // Seeds: shapes still wanted, the most specific (highest edge codes,
  // most stones) last, so general cubes are tried first.
  std::vector<int> seeds;
  for (size_t k = 0; k < fam.shapes.size(); k++)
    if (remaining[k] && wanted[k]
        && shapes[fam.shapes[k]].evaluated)
      seeds.push_back((int) k);
  auto weight = [&](int k) {
    int w = 0;
    for (int i = 0; i < fam.graph.n; i++)
      w += fam.views[k][0].edge[i] * 4 + fam.views[k][0].stone[i];
    return w;
  };
  std::stable_sort(seeds.begin(), seeds.end(),
                   [&](int a, int b) { return weight(a) < weight(b); });
  // Also seeds from the far end, which always give a pure cube.
  std::vector<int> order;
  for (size_t i = 0; i < seeds.size() && i < 12; i++)
    order.push_back(seeds[i]);
  for (size_t i = 0; i < seeds.size() && i < 4; i++)
    order.push_back(seeds[seeds.size() - 1 - i]);
  for (size_t i = 12; i < seeds.size();
       i += std::max<size_t>(1, seeds.size() / 8))
    order.push_back(seeds[i]);

  for (int seed : order) {
    Cube c;
    std::vector<int> m;
    if (!grow_cube(seed, fam, shapes, live, &c, &m))
      continue;
    size_t cover = 0;
    for (int k : m)
      cover += wanted[k] ? 1 : 0;
    if (cover > best_cover) {
      best_cover = cover;
      *cube = c;
      *matched = m;
    }
  }
  if (best_cover > 0)
    return true;
  // Every seed failed: clear the way with a graph for the most specific
  // remaining shape, wanted or not.
  seeds.clear();
  for (size_t k = 0; k < fam.shapes.size(); k++)
    if (remaining[k])
      seeds.push_back((int) k);
  std::stable_sort(seeds.begin(), seeds.end(),
                   [&](int a, int b) { return weight(a) < weight(b); });
  for (auto it = seeds.rbegin(); it != seeds.rend(); ++it) {
    Cube c;
    std::vector<int> m;
    if (grow_cube(*it, fam, shapes, live, &c, &m)) {
      *cube = c;
      *matched = m;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// The graphs the database keeps as given

struct PinnedGraph {
  int number;
  const char *value;
  const char *diagram;
  struct Vertex {
    int marginal;
    int edge;
    int flags;
    std::vector<int> neighbors;
  };
  std::vector<Vertex> vertices;
};

const std::vector<PinnedGraph> &pinned_graphs()
{
  static const std::vector<PinnedGraph> pins = {
    {101, "1111", ".", {{0, 0, 3, {}}}},
    {102, "0000", "$", {{1, 0, 2, {}}}},
    {103, "0000", "!", {{1, 0, 1, {}}}},
    {201, "1111", "..", {{0, 0, 3, {1}}, {0, 0, 3, {0}}}},
    {202, "0011", "@.", {{1, 0, 13, {1}}, {0, 0, 3, {0}}}},
    {203, "0000", "$.", {{1, 0, 2, {1}}, {0, 0, 1, {0}}}},
    {301, "1222", "X.X", {{0, 0, 2, {1}}, {0, 0, 1, {0, 2}}, {0, 0, 2, {1}}}},
    {302, "1122", ".*.",
     {{0, 0, 3, {1}}, {0, 0, 13, {0, 2}}, {0, 0, 3, {1}}}},
    {303, "1111", ".X.", {{0, 0, 3, {1}}, {0, 0, 2, {0, 2}}, {0, 0, 3, {1}}}},
    {306, "0022", ".@.",
     {{0, 0, 3, {1}}, {1, 0, 13, {0, 2}}, {0, 0, 3, {1}}}},
    {401, "1122", "|.%|.*.%+---",
     {{0, 1, 1, {1}}, {0, 2, 1, {0, 2}}, {0, 1, 13, {1, 3}},
      {0, 1, 1, {2}}}},
    {410, "2222", "X..X",
     {{0, 0, 2, {1}}, {0, 0, 3, {0, 2}}, {0, 0, 3, {1, 3}},
      {0, 0, 2, {2}}}},
  };
  return pins;
}

ShapeGraph pin_graph(const PinnedGraph &p)
{
  ShapeGraph g;
  g.n = (int) p.vertices.size();
  for (int k = 0; k < g.n; k++) {
    g.marginal[k] = (uint8_t) p.vertices[k].marginal;
    for (int m : p.vertices[k].neighbors)
      g.adj[k] |= (uint16_t) (1 << m);
  }
  return g;
}

struct eye_value_record parse_value(const char *text)
{
  struct eye_value_record v;
  set_eyevalue(&v, text[0] - '0', text[1] - '0', text[2] - '0',
               text[3] - '0');
  return v;
}

// The pinned graph as a cube of its family; false when it is not of it.
bool pin_cube(const PinnedGraph &p, const Family &fam, Cube *c)
{
  ShapeGraph g = pin_graph(p);
  if (canonical_form(g, false) != fam.key)
    return false;
  std::vector<std::vector<int>> maps = graph_isomorphisms(g, fam.graph);
  if (maps.empty())
    return false;
  const std::vector<int> &sigma = maps[0];
  c->n = g.n;
  c->value = parse_value(p.value);
  c->number = p.number;
  for (int k = 0; k < g.n; k++) {
    int i = sigma[k];
    c->edge[i] = (uint8_t) p.vertices[k].edge;
    c->allow[i] = (uint8_t) (p.vertices[k].flags & 3);
    if (p.vertices[k].flags & EYE_VERTEX_ATTACK)
      c->attack |= 1u << i;
    if (p.vertices[k].flags & EYE_VERTEX_DEFENSE)
      c->defense |= 1u << i;
  }
  return true;
}

// Whether the pinned cube is right for shape k (value and vital flags).
bool pin_right_for(const Cube &c, const Family &fam,
                   const std::vector<Shape> &shapes, int k)
{
  const Shape &s = shapes[fam.shapes[k]];
  bool hit = false;
  for (const View &v : fam.views[k]) {
    if (!view_fits(c, v))
      continue;
    hit = true;
    if (!s.evaluated || !same_value(s.value, c.value))
      return false;
    if ((c.attack & ~v.attack) || (c.defense & ~v.defense))
      return false;
  }
  return hit;
}

bool pin_matches(const Cube &c, const Family &fam, int k)
{
  for (const View &v : fam.views[k])
    if (view_fits(c, v))
      return true;
  return false;
}

// ---------------------------------------------------------------------------
// Building the lists

// Numbers of one size: which are taken.
struct Numbering {
  int base;
  std::vector<char> used;
  explicit Numbering(int n)
    : base(eye_graph_first_number(n)),
      used(eye_graph_last_number(n) - eye_graph_first_number(n) + 1, 0) {}
  bool taken(int number) const { return used[number - base] != 0; }
  void take(int number) { used[number - base] = 1; }
  int last() const { return base + (int) used.size() - 1; }
};

// A shape a given graph claims with a value the evaluator disputes, when
// no number is left before the given graph for a graph of its own.
struct Exception {
  int shape;
  int number;
};

// The graphs of a family up to its last given graph: before each given
// graph, graphs of their own for the shapes it would value wrongly, as
// far as numbers are left.
void place_given_graphs(Family *fam, const std::vector<Shape> &shapes,
                        std::vector<Cube> pins, Numbering *numbering,
                        std::vector<Exception> *exceptions)
{
  size_t count = fam->shapes.size();
  std::vector<char> &remaining = fam->remaining;
  remaining.assign(count, 0);
  for (size_t k = 0; k < count; k++)
    remaining[k] = shapes[fam->shapes[k]].evaluated;
  std::sort(pins.begin(), pins.end(),
            [](const Cube &a, const Cube &b) { return a.number < b.number; });

  int previous = numbering->base - 1;
  for (const Cube &pin : pins) {
    std::vector<char> wrong(count, 0);
    for (size_t k = 0; k < count; k++)
      if (remaining[k] && pin_matches(pin, *fam, (int) k)
          && !pin_right_for(pin, *fam, shapes, (int) k))
        wrong[k] = 1;
    for (int number = previous + 1; number < pin.number; number++) {
      bool any_wrong = false;
      for (size_t k = 0; k < count; k++)
        any_wrong |= remaining[k] && wrong[k];
      if (!any_wrong)
        break;
      if (numbering->taken(number))
        continue;
      Cube c;
      std::vector<int> matched;
      if (!best_cube(*fam, shapes, remaining, wrong, &c, &matched)) {
        printf("  no graph for the shapes given graph %d misvalues\n",
               pin.number);
        break;
      }
      for (int k : matched) {
        remaining[k] = 0;
        wrong[k] = 0;
      }
      c.number = number;
      numbering->take(number);
      fam->list.push_back(c);
    }
    for (size_t k = 0; k < count; k++) {
      if (remaining[k] && wrong[k])
        exceptions->push_back({fam->shapes[k], pin.number});
      if (remaining[k] && pin_matches(pin, *fam, (int) k))
        remaining[k] = 0;
    }
    fam->list.push_back(pin);
    previous = pin.number;
  }
}

// The next graph of a family for its remaining shapes, and how many of
// them it covers (0 when none is left).
struct Candidate {
  Cube cube;
  std::vector<int> matched;
  int cover = 0;
};

Candidate next_candidate(const Family &fam, const std::vector<Shape> &shapes)
{
  Candidate best;
  if (std::find(fam.remaining.begin(), fam.remaining.end(), 1)
      == fam.remaining.end())
    return best;
  if (!best_cube(fam, shapes, fam.remaining, fam.remaining, &best.cube,
                 &best.matched)) {
    fprintf(stderr, "eyegen: no graph fits the remaining shapes of a "
                    "family\n");
    exit(1);
  }
  best.cover = (int) best.matched.size();
  return best;
}

// ---------------------------------------------------------------------------
// Output

struct Entry {
  int number;
  int esize;
  int msize;
  struct eye_value_record value;
  std::vector<struct eye_vertex_record> vertices;
  std::string diagram;     // a shape it stands for
  std::string pattern;     // the same with what each vertex allows
  std::string edges;       // edge requirements in words
};

// The entry of a cube, its vertices numbered in reading order of the
// seed shape's diagram.
// The entry's pattern, its diagram with '?' and '&' where a proper or
// marginal vertex may be empty or hold a stone, and the text of its edge
// requirements ("on the edge: 0 2; in a corner: 1").
void describe_entry(Entry &e)
{
  e.pattern = e.diagram;
  int k = 0;
  for (char &ch : e.pattern) {
    if (!strchr(".*<>X!@()$", ch))
      continue;
    if (e.vertices[k].flags == 3)
      ch = e.vertices[k].marginal ? '&' : '?';
    k++;
  }
  std::string on_edge;
  std::string in_corner;
  for (int v = 0; v < (int) e.vertices.size(); v++) {
    if (e.vertices[v].edge == 1)
      on_edge += " " + std::to_string(v);
    if (e.vertices[v].edge == 2)
      in_corner += " " + std::to_string(v);
  }
  e.edges.clear();
  if (!on_edge.empty())
    e.edges += "on the edge:" + on_edge;
  if (!in_corner.empty())
    e.edges += std::string(e.edges.empty() ? "" : "; ") + "in a corner:"
               + in_corner;
}

Entry cube_entry(const Cube &c, const Family &fam,
                 const std::vector<Shape> &shapes)
{
  const Shape &s = shapes[fam.shapes[c.seed]];
  Entry e;
  e.esize = c.n;
  e.msize = 0;
  e.value = c.value;
  std::vector<uint8_t> attack(c.n, 0);
  std::vector<uint8_t> defense(c.n, 0);
  for (int k = 0; k < c.n; k++) {
    int i = s.to_family[k];
    struct eye_vertex_record v;
    v.marginal = s.graph.marginal[k];
    v.edge = c.edge[i];
    v.flags = c.allow[i];
    if (c.attack >> i & 1)
      v.flags |= EYE_VERTEX_ATTACK;
    if (c.defense >> i & 1)
      v.flags |= EYE_VERTEX_DEFENSE;
    attack[k] = (c.attack >> i & 1) != 0;
    defense[k] = (c.defense >> i & 1) != 0;
    v.neighbor_count = 0;
    for (int m = 0; m < 4; m++)
      v.neighbor_indices[m] = -1;
    for (int m = 0; m < c.n; m++)
      if (s.graph.adj[k] >> m & 1)
        v.neighbor_indices[v.neighbor_count++] = m;
    e.msize += v.marginal;
    e.vertices.push_back(v);
  }
  e.diagram = realization_diagram(s.real, &attack, &defense);
  describe_entry(e);
  return e;
}

Entry pin_entry(const PinnedGraph &p)
{
  Entry e;
  e.number = p.number;
  e.esize = (int) p.vertices.size();
  e.msize = 0;
  e.value = parse_value(p.value);
  e.diagram = p.diagram;
  for (const auto &pv : p.vertices) {
    struct eye_vertex_record v;
    v.marginal = (unsigned char) pv.marginal;
    v.edge = (unsigned char) pv.edge;
    v.flags = (unsigned char) pv.flags;
    v.neighbor_count = (unsigned char) pv.neighbors.size();
    for (int m = 0; m < 4; m++)
      v.neighbor_indices[m] = m < (int) pv.neighbors.size()
                                ? pv.neighbors[m] : -1;
    e.msize += pv.marginal;
    e.vertices.push_back(v);
  }
  describe_entry(e);
  return e;
}

struct eye_graph_record make_record(const Entry &e,
                                    const struct eye_vertex_record *vertices)
{
  struct eye_graph_record g;
  g.vertices = vertices;
  g.pattern_number = e.number;
  g.esize = e.esize;
  g.msize = e.msize;
  g.one_neighbor_count = g.two_neighbor_count = g.three_neighbor_count = 0;
  for (const auto &v : e.vertices) {
    if (v.neighbor_count == 1)
      g.one_neighbor_count++;
    if (v.neighbor_count == 2)
      g.two_neighbor_count++;
    if (v.neighbor_count == 3)
      g.three_neighbor_count++;
  }
  g.value = e.value;
  return g;
}

struct SizeReport {
  int shapes = 0;
  int evaluated = 0;
  int families = 0;
  int entries = 0;
  int verified = 0;
  int unmatched = 0;
  int wrong = 0;
  int vital_mismatches = 0;
  int size_rule_right = 0;
  int tier_total[4] = {0, 0, 0, 0};   // plain, then 1, 2, 3 or more
  int tier_right[4] = {0, 0, 0, 0};   // stones and margins
  long lookups = 0;                   // logged lookups of the size's shapes
  long lookups_right = 0;             // of them valued right
  std::vector<std::string> exceptions;
};

void write_output(const std::string &path, const std::vector<Entry> &entries,
                  const std::vector<SizeReport> &reports, int max_size,
                  const std::vector<std::string> &logs)
{
  FILE *f = fopen(path.c_str(), "w");
  if (!f) {
    perror(path.c_str());
    exit(1);
  }
  fprintf(f,
"// The eye-shape database, written by tools/knowledge/eyegen/eyegen.  Do not edit:\n"
"// change the generator and run it again (see tools/knowledge/eyegen/README.md).\n"
"//\n"
"// Each graph is two lines: a comment with its number, its eye value\n"
"// (eyes when the attacker moves twice, the attacker moves first, the\n"
"// defender moves first, the defender moves twice), where its points must\n"
"// lie when that is not anywhere, and a diagram of the shape, its rows\n"
"// separated by '%%'; then its vertices {marginal, edge requirement, flags,\n"
"// neighbour count, {neighbours}}.  In the diagrams '.' is an empty point,\n"
"// 'X' a dead stone, '?' either; '!', '$' and '&' the same on a marginal\n"
"// point; '*', '<' and '>' mark a vital point for both sides, the attacker\n"
"// and the defender ('@', '(' and ')' on a marginal point); '-' and '|'\n"
"// are board edges, '+' a corner.  The vertices are numbered in reading\n"
"// order of the diagram.\n"
"//\n"
"// Every shape up to the size's limits was enumerated (anywhere on the\n"
"// board, up to three marginal points), read by the exhaustive evaluator\n"
"// where it can be set up, and matched against this table; the graphs\n"
"// kept are those that value most shapes right, the plainest first.\n"
"// Per size: shapes, shapes read, graphs, and the shapes read that the\n"
"// table (or, where no graph fits, the size rule) values as the\n"
"// evaluator does, by number of stones plus marginal points (a point of\n"
"// the defender that the shape cuts off in a corner counts as two):\n");
  if (!logs.empty()) {
    fprintf(f, "// A shape the engine looked up n times weighs n + 1 times more; logs:");
    for (const std::string &log : logs) {
      size_t slash = log.find_last_of('/');
      fprintf(f, " %s", slash == std::string::npos
                          ? log.c_str() : log.c_str() + slash + 1);
    }
    fprintf(f, "\n// (%ld lookups, %ld of them without a half eye%s, of %zu "
               "shapes); per size,\n// the lookups of its shapes the table "
               "values right are given too.\n", logged_total, logged_used,
            walled_lookups_only ? " or an open margin" : "",
            logged_lookups.size());
    if (walled_lookups_only)
      fprintf(f, "// Only lookups of spaces whose margins all lie against the "
                 "owner's wall count.\n");
    if (lookup_sizes != ~0u) {
      fprintf(f, "// Lookups weigh only in shapes of");
      for (int n = 1; n <= 10; n++)
        if ((lookup_sizes >> n) & 1)
          fprintf(f, " %d", n);
      fprintf(f, " points.\n");
    }
  }
  for (int n = 1; n <= max_size; n++) {
    const SizeReport &r = reports[n];
    char margins[40];
    if (margin_minimum(n) > 0)
      snprintf(margins, sizeof(margins), "%d margins", margin_limit(n));
    else
      snprintf(margins, sizeof(margins), "up to %d margins", margin_limit(n));
    fprintf(f, "//   size %d (%s stones, %s): %d shapes, %d "
               "read, %d graphs\n", n,
            stone_limit(n) >= n ? "any" : stone_limit(n) == 0
                                            ? "no" : "up to 2",
            margins, r.shapes, r.evaluated, r.entries);
    fprintf(f, "//     right: none %d/%d, one %d/%d, two %d/%d, more %d/%d"
               "; %d fit no graph\n", r.tier_right[0], r.tier_total[0],
            r.tier_right[1], r.tier_total[1], r.tier_right[2],
            r.tier_total[2], r.tier_right[3], r.tier_total[3], r.unmatched);
    if (!logs.empty())
      fprintf(f, "//     looked up: %ld/%ld\n", r.lookups_right, r.lookups);
  }
  fprintf(f,
"//\n"
"// Shapes that a graph kept as given values differently from the\n"
"// evaluator, with no number left before that graph for one of their own:\n");
  for (int n = 1; n <= max_size; n++)
    for (const std::string &x : reports[n].exceptions)
      fprintf(f, "//   %s\n", x.c_str());
  fprintf(f, "\n#include \"engine/analysis/eye_graphs.h\"\n\n");

  for (const Entry &e : entries) {
    fprintf(f, "// %d  %s  %s%s%s\n", e.number, eyevalue_to_string(&e.value),
            e.edges.c_str(), e.edges.empty() ? "" : "  ", e.pattern.c_str());
    fprintf(f, "static const struct eye_vertex_record eye%d[] = {", e.number);
    const char *separator = "";
    for (const auto &v : e.vertices) {
      fprintf(f, "%s{%d,%d,%d,%d,{%d,%d,%d,%d}}", separator, v.marginal,
              v.edge, v.flags, v.neighbor_count, v.neighbor_indices[0],
              v.neighbor_indices[1], v.neighbor_indices[2],
              v.neighbor_indices[3]);
      separator = ", ";
    }
    fprintf(f, "};\n");
  }
  fprintf(f, "\n");

  fprintf(f, "const struct eye_graph_record graphs[] = {\n");
  for (const Entry &e : entries) {
    struct eye_graph_record g = make_record(e, nullptr);
    fprintf(f, "  {eye%d, %d, %d, %d, %d, %d, %d, {%d, %d, %d, %d}},\n",
            e.number, e.number, g.esize, g.msize, g.one_neighbor_count,
            g.two_neighbor_count, g.three_neighbor_count, e.value.a,
            e.value.b, e.value.c, e.value.d);
  }
  fprintf(f, "  {nullptr, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}}\n};\n\n");

  fprintf(f, "const char *const eye_graph_diagrams[] = {\n");
  for (const Entry &e : entries)
    fprintf(f, "  \"%s\",\n", e.diagram.c_str());
  fprintf(f, "};\n");
  fclose(f);
}

// Checks every shape of the size against the size's graphs with the
// engine's matcher.
void verify_size(const std::vector<Shape> &shapes,
                 const std::vector<Entry> &entries,
                 const std::vector<char> &excepted, SizeReport *report)
{
  std::vector<std::vector<struct eye_vertex_record>> storage;
  std::vector<struct eye_graph_record> table;
  for (const Entry &e : entries)
    storage.push_back(e.vertices);
  for (size_t k = 0; k < entries.size(); k++)
    table.push_back(make_record(entries[k], storage[k].data()));
  table.push_back(eye_graph_record{nullptr, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}});

  for (size_t si = 0; si < shapes.size(); si++) {
    const Shape &s = shapes[si];
    if (!s.evaluated)
      continue;
    int bucket = std::min(s.tier, 3);
    report->tier_total[bucket]++;
    report->lookups += s.lookups;
    if (excepted[si])
      continue;
    int vertex_points[MAX_SHAPE_VERTICES];
    std::vector<int> points;
    const struct eye_graph_record *g =
      match_realization(table.data(), s.real, vertex_points, &points);
    if (!g) {
      report->unmatched++;
      if (same_value(size_rule_value(s), s.value)) {
        report->size_rule_right++;
        report->tier_right[bucket]++;
        report->lookups_right += s.lookups;
      }
      continue;
    }
    bool right = same_value(g->value, s.value);
    for (int v = 0; v < g->esize && right; v++) {
      int k = (int) (std::find(points.begin(), points.end(),
                               vertex_points[v]) - points.begin());
      unsigned bit = 1u << s.to_family[k];
      if ((g->vertices[v].flags & EYE_VERTEX_ATTACK) && !(s.attack & bit))
        right = false;
      if ((g->vertices[v].flags & EYE_VERTEX_DEFENSE) && !(s.defense & bit))
        right = false;
    }
    if (!same_value(g->value, s.value))
      right = false;
    else if (!right) {
      // The value is right; a vital point was taken from the shape's
      // mirror image, which the matcher cannot tell apart.
      report->vital_mismatches++;
      right = true;
    }
    if (right) {
      report->verified++;
      report->tier_right[bucket]++;
      report->lookups_right += s.lookups;
    }
    else
      report->wrong++;
  }
}

// Numbers for the graphs that have none yet, in list order after the
// family's previous graph; then the entries of the whole size in number
// order.
int assign_numbers(int n, std::vector<Family> &families,
                   Numbering *numbering, std::vector<Entry> *out,
                   const std::vector<Shape> &shapes)
{
  const auto &pins = pinned_graphs();
  for (Family &fam : families) {
    int previous = numbering->base - 1;
    for (size_t i = 0; i < fam.list.size(); i++) {
      Cube &c = fam.list[i];
      bool pinned = false;
      for (const PinnedGraph &p : pins)
        if (p.number == c.number && c.seed < 0) {
          out->push_back(pin_entry(p));
          pinned = true;
        }
      if (!pinned) {
        if (!c.number) {
          int number = previous + 1;
          while (number <= numbering->last() && numbering->taken(number))
            number++;
          if (number > numbering->last()) {
            fprintf(stderr,
                    "eyegen: no number left for a graph of size %d\n", n);
            return 0;
          }
          c.number = number;
          numbering->take(number);
        }
        Entry e = cube_entry(c, fam, shapes);
        e.number = c.number;
        out->push_back(e);
      }
      previous = c.number;
    }
  }
  std::sort(out->begin(), out->end(),
            [](const Entry &a, const Entry &b) { return a.number < b.number; });
  return 1;
}

// Drops graphs (never a given one) until at most max_graphs are left that
// are not given, each time the one whose shapes lose least weight of right
// values when they fall through to the next graph they fit (or to the
// size rule).
void prune_lists(std::vector<Family *> &fams, const std::vector<Shape> &shapes,
                 int max_graphs)
{
  struct Item {
    Family *fam;
    int index;                    // position in the family's list
    bool removed;
    std::vector<int> first;       // shapes (family positions) it values
  };
  std::vector<Item> items;
  std::vector<std::vector<int>> item_of(fams.size());
  int removable = 0;
  for (size_t f = 0; f < fams.size(); f++)
    for (size_t i = 0; i < fams[f]->list.size(); i++) {
      item_of[f].push_back((int) items.size());
      items.push_back({fams[f], (int) i, false, {}});
      removable += fams[f]->list[i].seed >= 0;
    }
  if (removable <= max_graphs)
    return;

  // For every shape, the graphs of its family it fits, in list order,
  // and for every graph the shapes that fit it.
  std::vector<std::vector<int>> fitted_by(items.size());
  std::vector<std::vector<std::vector<int>>> fits(fams.size());
  std::vector<std::vector<size_t>> cursor(fams.size());
  for (size_t f = 0; f < fams.size(); f++) {
    Family *fam = fams[f];
    build_views(fam, shapes);
    fits[f].resize(fam->shapes.size());
    cursor[f].assign(fam->shapes.size(), 0);
    for (size_t k = 0; k < fam->shapes.size(); k++)
      for (size_t i = 0; i < fam->list.size(); i++)
        for (const View &v : fam->views[k])
          if (view_fits(fam->list[i], v)) {
            fits[f][k].push_back(item_of[f][i]);
            fitted_by[item_of[f][i]].push_back((int) k);
            break;
          }
    for (size_t k = 0; k < fam->shapes.size(); k++)
      if (!fits[f][k].empty())
        items[fits[f][k][0]].first.push_back((int) k);
  }

  auto right_with = [&](int item, const Shape &s) {
    if (item < 0)
      return same_value(size_rule_value(s), s.value);
    const Cube &c = items[item].fam->list[items[item].index];
    return same_value(c.value, s.value);
  };
  auto next_live = [&](size_t f, int k, size_t from) -> int {
    for (size_t i = from; i < fits[f][k].size(); i++)
      if (!items[fits[f][k][i]].removed)
        return fits[f][k][i];
    return -1;
  };
  auto family_index = [&](const Family *fam) {
    return (size_t) (std::find(fams.begin(), fams.end(), fam) - fams.begin());
  };
  auto loss = [&](int item) {
    double total = 0;
    size_t f = family_index(items[item].fam);
    for (int k : items[item].first) {
      const Shape &s = shapes[fams[f]->shapes[k]];
      int after = next_live(f, k, cursor[f][k] + 1);
      total += shape_weight(s) * ((right_with(item, s) ? 1 : 0)
                                  - (right_with(after, s) ? 1 : 0));
    }
    return total;
  };

  std::vector<double> cost(items.size());
  for (size_t i = 0; i < items.size(); i++)
    cost[i] = loss((int) i);
  while (removable > max_graphs) {
    int pick = -1;
    for (size_t i = 0; i < items.size(); i++) {
      const Item &it = items[i];
      if (it.removed || it.fam->list[it.index].seed < 0)
        continue;
      if (pick < 0 || cost[i] < cost[pick]
          || (cost[i] == cost[pick]
              && it.first.size() < items[pick].first.size()))
        pick = (int) i;
    }
    items[pick].removed = true;
    removable--;
    size_t f = family_index(items[pick].fam);
    std::vector<int> touched;
    for (int k : items[pick].first) {
      size_t c = cursor[f][k] + 1;
      while (c < fits[f][k].size() && items[fits[f][k][c]].removed)
        c++;
      cursor[f][k] = c;
      if (c < fits[f][k].size()) {
        items[fits[f][k][c]].first.push_back(k);
        touched.push_back(fits[f][k][c]);
      }
    }
    items[pick].first.clear();
    // The graphs that now value the moved shapes, and those that value a
    // shape which fitted the dropped graph too (their shapes now fall
    // further), cost differently.
    for (int k : fitted_by[pick]) {
      size_t c = cursor[f][k];
      if (c < fits[f][k].size())
        touched.push_back(fits[f][k][c]);
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (int t : touched)
      cost[t] = loss(t);
  }

  for (size_t f = 0; f < fams.size(); f++) {
    std::vector<Cube> kept;
    for (int i : item_of[f])
      if (!items[i].removed)
        kept.push_back(fams[f]->list[items[i].index]);
    fams[f]->list = kept;
    fams[f]->views.clear();
  }
}

// What a worker process sends back about one shape.
struct EvaluationResult {
  int index;
  int evaluated;
  struct eye_value_record value;
  unsigned attack;
  unsigned defense;
};

// Reads every shape with the evaluator, in jobs processes: worker w takes
// the shapes whose index is w modulo jobs and writes its results to a
// file of its own, which the parent reads back once all have finished.
// The evaluator keeps nothing from one shape to the next, so the results
// do not depend on the number of jobs.
bool evaluate_all(std::vector<Shape> *shapes, int jobs, double t0)
{
  size_t count = shapes->size();
  if (jobs <= 1 || count < 1000) {
    for (size_t k = 0; k < count; k++) {
      evaluate_shape(&(*shapes)[k]);
      if (k % 20000 == 19999) {
        printf("  %zu evaluated (%.0f s)\n", k + 1, now_seconds() - t0);
        fflush(stdout);
      }
    }
    return true;
  }
  fflush(stdout);
  fflush(stderr);
  std::vector<FILE *> files;
  std::vector<pid_t> workers;
  for (int w = 0; w < jobs; w++) {
    FILE *f = tmpfile();
    if (!f) {
      perror("eyegen: tmpfile");
      return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
      perror("eyegen: fork");
      return false;
    }
    if (pid == 0) {
      size_t done = 0;
      for (size_t k = (size_t) w; k < count; k += (size_t) jobs) {
        Shape *shape = &(*shapes)[k];
        evaluate_shape(shape);
        EvaluationResult r = {(int) k, shape->evaluated, shape->value,
                              shape->attack, shape->defense};
        if (fwrite(&r, sizeof(r), 1, f) != 1)
          _exit(1);
        if (w == 0 && ++done % 5000 == 0) {
          printf("  %zu evaluated (%.0f s)\n", done * (size_t) jobs,
                 now_seconds() - t0);
          fflush(stdout);
        }
      }
      _exit(fflush(f) == 0 ? 0 : 1);
    }
    files.push_back(f);
    workers.push_back(pid);
  }
  bool ok = true;
  for (size_t w = 0; w < workers.size(); w++) {
    int status = 0;
    if (waitpid(workers[w], &status, 0) != workers[w] || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0) {
      fprintf(stderr, "eyegen: evaluation worker %zu failed\n", w);
      ok = false;
    }
  }
  size_t received = 0;
  for (FILE *f : files) {
    fseek(f, 0, SEEK_SET);
    EvaluationResult r;
    while (fread(&r, sizeof(r), 1, f) == 1) {
      if (r.index < 0 || (size_t) r.index >= count) {
        ok = false;
        break;
      }
      Shape *shape = &(*shapes)[(size_t) r.index];
      shape->evaluated = r.evaluated != 0;
      shape->value = r.value;
      shape->attack = r.attack;
      shape->defense = r.defense;
      received++;
    }
    fclose(f);
  }
  if (received != count) {
    fprintf(stderr, "eyegen: %zu of %zu evaluations came back\n", received,
            count);
    ok = false;
  }
  return ok;
}

int run_generator(int max_size, int jobs, const std::string &output,
                  bool count_only, const std::vector<std::string> &logs)
{
  std::vector<Entry> all_entries;
  std::vector<SizeReport> reports(max_size + 1);
  for (int n = 1; n <= max_size; n++) {
    double t0 = now_seconds();
    std::vector<Shape> shapes = enumerate_shape_records(n);
    SizeReport &report = reports[n];
    report.shapes = (int) shapes.size();

    std::map<std::string, Family> families;
    for (size_t k = 0; k < shapes.size(); k++) {
      Family &fam = families[shapes[k].family];
      if (fam.shapes.empty()) {
        fam.key = shapes[k].family;
        fam.graph = family_graph(shapes[k]);
        fam.autos = graph_isomorphisms(fam.graph, fam.graph);
      }
      fam.shapes.push_back((int) k);
    }
    report.families = (int) families.size();
    printf("size %d: %zu shapes in %zu families\n", n, shapes.size(),
           families.size());
    fflush(stdout);
    if (count_only)
      continue;

    if (!evaluate_all(&shapes, jobs, t0))
      return 1;
    for (const Shape &shape : shapes)
      report.evaluated += shape.evaluated;

    // Families with given graphs first, by their first given number:
    // their own graphs must fit between the given numbers.
    Numbering numbering(n);
    std::vector<std::pair<int, Family *>> order;
    for (auto &entry : families) {
      int first = numbering.last() + 1;
      for (const PinnedGraph &p : pinned_graphs()) {
        Cube c;
        if ((int) p.vertices.size() == n && pin_cube(p, entry.second, &c)) {
          first = std::min(first, p.number);
          numbering.take(p.number);
        }
      }
      order.push_back({first, &entry.second});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const std::pair<int, Family *> &a,
                        const std::pair<int, Family *> &b) {
                       return a.first < b.first;
                     });
    std::vector<Family> family_list;
    std::vector<Exception> exceptions;
    for (auto &item : order) {
      Family &fam = *item.second;
      build_views(&fam, shapes);
      std::vector<Cube> pins;
      for (const PinnedGraph &p : pinned_graphs()) {
        Cube c;
        if ((int) p.vertices.size() == n && pin_cube(p, fam, &c))
          pins.push_back(c);
      }
      place_given_graphs(&fam, shapes, pins, &numbering, &exceptions);
    }

    // Then graphs until every shape has its own, the ones covering most
    // first; then, while there are more graphs than numbers, drop the
    // graph whose loss costs least.
    std::vector<Family *> fams;
    for (auto &item : order)
      fams.push_back(item.second);
    for (Family *fam : fams)
      for (;;) {
        Candidate c = next_candidate(*fam, shapes);
        if (c.cover == 0)
          break;
        for (int k : c.matched)
          fam->remaining[k] = 0;
        fam->list.push_back(c.cube);
      }
    int full = 0;
    for (Family *fam : fams)
      full += (int) fam->list.size();
    int free_numbers = 0;
    for (int number = numbering.base; number <= numbering.last(); number++)
      free_numbers += !numbering.taken(number);
    prune_lists(fams, shapes, std::min(free_numbers, graph_budget(n)));
    int kept = 0;
    for (Family *fam : fams)
      kept += (int) fam->list.size();
    printf("  %d graphs cover every shape; %d kept\n", full, kept);
    for (auto &item : order) {
      item.second->views.clear();
      family_list.push_back(*item.second);
    }
    for (const Exception &x : exceptions)
      printf("  given graph %d claims %s (evaluated %s)\n", x.number,
             realization_diagram(shapes[x.shape].real).c_str(),
             eyevalue_to_string(&shapes[x.shape].value));

    std::vector<Entry> entries;
    if (!assign_numbers(n, family_list, &numbering, &entries, shapes))
      return 1;
    report.entries = (int) entries.size();
    std::vector<char> excepted(shapes.size(), 0);
    for (const Exception &x : exceptions) {
      excepted[x.shape] = 1;
      report.exceptions.push_back(
        std::to_string(x.number) + " claims "
        + realization_diagram(shapes[x.shape].real) + ", evaluated "
        + eyevalue_to_string(&shapes[x.shape].value));
    }
    verify_size(shapes, entries, excepted, &report);
    printf("  %d evaluated, %d graphs; checked: %d right (%d with a "
           "mirrored vital point), %d wrong, %d unmatched (%d of them right "
           "by the size rule) (%.0f s)\n", report.evaluated, report.entries,
           report.verified, report.vital_mismatches, report.wrong,
           report.unmatched, report.size_rule_right, now_seconds() - t0);
    printf("  valued right: plain %d/%d, one stone or margin %d/%d, two "
           "%d/%d, more %d/%d; looked up %ld/%ld\n", report.tier_right[0],
           report.tier_total[0], report.tier_right[1], report.tier_total[1],
           report.tier_right[2], report.tier_total[2], report.tier_right[3],
           report.tier_total[3], report.lookups_right, report.lookups);
    fflush(stdout);
    all_entries.insert(all_entries.end(), entries.begin(), entries.end());
  }
  if (!count_only)
    write_output(output, all_entries, reports, max_size, logs);
  return 0;
}

}  // namespace

int main(int argc, char **argv)
{
  int max_size = 7;
  int jobs = 1;
  bool count_only = false;
  std::vector<std::string> files;
  std::vector<std::string> logs;
  set_random_seed(12345);
  hash_init();
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if (a == "--max-size" && i + 1 < argc)
      max_size = atoi(argv[++i]);
    else if (a == "--jobs" && i + 1 < argc)
      jobs = atoi(argv[++i]);
    else if (a == "--count")
      count_only = true;
    else if (a == "--lookups" && i + 1 < argc)
      logs.push_back(argv[++i]);
    else if (a == "--walled-lookups")
      walled_lookups_only = true;
    else if (a == "--lookup-sizes" && i + 1 < argc) {
      lookup_sizes = 0;
      bool bad = false;
      std::istringstream list(argv[++i]);
      std::string item;
      while (std::getline(list, item, ',')) {
        int n = atoi(item.c_str());
        if (n < 1 || n > 10)
          bad = true;
        else
          lookup_sizes |= 1u << n;
      }
      if (bad)
        lookup_sizes = 0;
    }
    else if (a == "--eval") {
      for (i++; i < argc; i++) {
        struct eye_value_record value;
        char marked[256];
        int ok = analyze_eyegraph(argv[i], &value, marked);
        printf("%-24s %s %s\n", argv[i],
               ok ? eyevalue_to_string(&value) : "----", ok ? marked : "");
      }
      return 0;
    }
    else
      files.push_back(a);
  }
  if (max_size < 1 || max_size > 10 || jobs < 1 || jobs > 16
      || lookup_sizes == 0 || (!count_only && files.size() != 1)) {
    fprintf(stderr, "usage: eyegen [--max-size N] [--jobs J] "
                    "[--lookups LOG]... [--walled-lookups]\n"
                    "              [--lookup-sizes N,...] OUTPUT.cpp\n"
                    "       eyegen --count [--max-size N]\n"
                    "       eyegen --eval DIAGRAM...\n");
    return 2;
  }
  for (const std::string &log : logs)
    if (!read_lookups(log))
      return 1;
  return run_generator(max_size, jobs, count_only ? "" : files[0],
                       count_only, logs);
}
