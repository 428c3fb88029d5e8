// The eye-shape database against its rules and against the exhaustive
// evaluator: the table's invariants, the graphs kept as given, every
// graph re-read from its diagram, and shapes valued through the table.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/eye_graphs.h"
#include "engine/analysis/eyegraph.h"
#include "engine/board/board.h"
#include "tests/support/engine_board.h"
#include "tools/knowledge/eyegen/eye_shapes.h"

namespace {

using eyegen::Realization;

int table_size()
{
  int n = 0;
  while (graphs[n].vertices)
    n++;
  return n;
}

std::string value_text(const struct eye_value_record &v)
{
  return eyevalue_to_string(&v);
}

bool urgent(const struct eye_value_record &v)
{
  return eye_move_urgency(&v) > 0;
}

TEST(EyeDatabase, TableKeepsItsRules)
{
  int n = table_size();
  ASSERT_GT(n, 12);
  const struct eye_graph_record &end = graphs[n];
  EXPECT_EQ(end.pattern_number, 0);
  EXPECT_EQ(end.esize, 0);

  std::set<int> numbers;
  for (int k = 0; k < n; k++) {
    const struct eye_graph_record &g = graphs[k];
    SCOPED_TRACE("graph " + std::to_string(g.pattern_number));
    ASSERT_GE(g.esize, 1);
    ASSERT_LE(g.esize, 10);
    EXPECT_GE(g.pattern_number, eye_graph_first_number(g.esize));
    EXPECT_LE(g.pattern_number, eye_graph_last_number(g.esize));
    EXPECT_TRUE(numbers.insert(g.pattern_number).second);
    if (k > 0) {
      const struct eye_graph_record &p = graphs[k - 1];
      EXPECT_TRUE(p.esize < g.esize
                  || (p.esize == g.esize
                      && p.pattern_number < g.pattern_number));
    }

    int marginal = 0;
    int counts[5] = {0, 0, 0, 0, 0};
    int attacks = 0;
    int defenses = 0;
    for (int v = 0; v < g.esize; v++) {
      const struct eye_vertex_record &x = g.vertices[v];
      marginal += x.marginal;
      EXPECT_LE(x.marginal, 1);
      EXPECT_LE(x.edge, 2);
      EXPECT_TRUE(x.flags == 1 || x.flags == 2 || x.flags == 3
                  || x.flags == 5 || x.flags == 9 || x.flags == 13)
        << "flags " << (int) x.flags;
      attacks += (x.flags & EYE_VERTEX_ATTACK) != 0;
      defenses += (x.flags & EYE_VERTEX_DEFENSE) != 0;
      ASSERT_LE(x.neighbor_count, 4);
      counts[x.neighbor_count]++;
      std::set<int> seen;
      for (int m = 0; m < 4; m++) {
        int u = x.neighbor_indices[m];
        if (m >= x.neighbor_count) {
          EXPECT_EQ(u, -1);
          continue;
        }
        ASSERT_GE(u, 0);
        ASSERT_LT(u, g.esize);
        EXPECT_NE(u, v);
        EXPECT_TRUE(seen.insert(u).second);
        // Neighbours are mutual.
        const struct eye_vertex_record &y = g.vertices[u];
        bool back = false;
        for (int b = 0; b < y.neighbor_count; b++)
          back |= y.neighbor_indices[b] == v;
        EXPECT_TRUE(back) << v << " - " << u;
      }
    }
    EXPECT_EQ(g.msize, marginal);
    EXPECT_LE(g.msize, 3);
    EXPECT_EQ(g.one_neighbor_count, counts[1]);
    EXPECT_EQ(g.two_neighbor_count, counts[2]);
    EXPECT_EQ(g.three_neighbor_count, counts[3]);
    if (urgent(g.value)) {
      EXPECT_GT(attacks, 0) << value_text(g.value);
      EXPECT_GT(defenses, 0) << value_text(g.value);
    }
    EXPECT_NE(eye_graph_diagrams[k], nullptr);
  }
}

TEST(EyeDatabase, GivenGraphsAppearAsGiven)
{
  struct Vertex {
    int marginal, edge, flags;
    std::vector<int> neighbors;
  };
  struct Given {
    int number;
    int msize;
    const char *value;
    std::vector<Vertex> vertices;
  } given[] = {
    {101, 0, "1111", {{0, 0, 3, {}}}},
    {102, 1, "0000", {{1, 0, 2, {}}}},
    {103, 1, "0000", {{1, 0, 1, {}}}},
    {201, 0, "1111", {{0, 0, 3, {1}}, {0, 0, 3, {0}}}},
    {202, 1, "0011", {{1, 0, 13, {1}}, {0, 0, 3, {0}}}},
    {203, 1, "0000", {{1, 0, 2, {1}}, {0, 0, 1, {0}}}},
    {301, 0, "1222", {{0, 0, 2, {1}}, {0, 0, 1, {0, 2}}, {0, 0, 2, {1}}}},
    {302, 0, "1122", {{0, 0, 3, {1}}, {0, 0, 13, {0, 2}}, {0, 0, 3, {1}}}},
    {303, 0, "1111", {{0, 0, 3, {1}}, {0, 0, 2, {0, 2}}, {0, 0, 3, {1}}}},
    {306, 1, "0022", {{0, 0, 3, {1}}, {1, 0, 13, {0, 2}}, {0, 0, 3, {1}}}},
    {401, 0, "1122", {{0, 1, 1, {1}}, {0, 2, 1, {0, 2}}, {0, 1, 13, {1, 3}},
                      {0, 1, 1, {2}}}},
    {410, 0, "2222", {{0, 0, 2, {1}}, {0, 0, 3, {0, 2}}, {0, 0, 3, {1, 3}},
                      {0, 0, 2, {2}}}},
  };
  for (const Given &e : given) {
    SCOPED_TRACE("graph " + std::to_string(e.number));
    const struct eye_graph_record *g = graphs;
    while (g->vertices && g->pattern_number != e.number)
      g++;
    ASSERT_NE(g->vertices, nullptr);
    EXPECT_EQ(g->esize, (int) e.vertices.size());
    EXPECT_EQ(g->msize, e.msize);
    EXPECT_EQ(value_text(g->value), e.value);
    for (int v = 0; v < g->esize; v++) {
      const struct eye_vertex_record &x = g->vertices[v];
      EXPECT_EQ(x.marginal, e.vertices[v].marginal) << v;
      EXPECT_EQ(x.edge, e.vertices[v].edge) << v;
      EXPECT_EQ(x.flags, e.vertices[v].flags) << v;
      ASSERT_EQ(x.neighbor_count, (int) e.vertices[v].neighbors.size());
      for (int m = 0; m < x.neighbor_count; m++)
        EXPECT_EQ(x.neighbor_indices[m], e.vertices[v].neighbors[m]);
    }
  }
}

// Vital marks of a marked diagram, per eye point in reading order.
void marked_vitals(const char *marked, std::vector<bool> *attack,
                   std::vector<bool> *defense, std::string *kinds)
{
  for (const char *p = marked; *p; p++) {
    if (!strchr(".*<>X!@()$", *p))
      continue;
    attack->push_back(strchr("*<@(", *p) != nullptr);
    defense->push_back(strchr("*>@)", *p) != nullptr);
    kinds->push_back(*p);
  }
}

void start_evaluator()
{
  start_board(19);
}

// Every graph of one size, read again from its diagram: the value is the
// graph's, the diagram's points are the graph's vertices in order, and
// every vital point the graph names is one the evaluator finds.
class EyeDatabaseSize : public ::testing::TestWithParam<int> {};

TEST_P(EyeDatabaseSize, EveryGraphAgreesWithTheEvaluator)
{
  start_evaluator();
  int size = GetParam();
  int checked = 0;
  for (int k = 0; graphs[k].vertices; k++) {
    const struct eye_graph_record &g = graphs[k];
    if (g.esize != size)
      continue;
    SCOPED_TRACE("graph " + std::to_string(g.pattern_number) + " "
                 + eye_graph_diagrams[k]);
    struct eye_value_record value;
    char marked[256];
    ASSERT_TRUE(analyze_eyegraph(eye_graph_diagrams[k], &value, marked));
    EXPECT_EQ(value_text(value), value_text(g.value));
    std::vector<bool> attack;
    std::vector<bool> defense;
    std::string kinds;
    marked_vitals(marked, &attack, &defense, &kinds);
    ASSERT_EQ((int) kinds.size(), g.esize);
    for (int v = 0; v < g.esize; v++) {
      const struct eye_vertex_record &x = g.vertices[v];
      bool stone = kinds[v] == 'X' || kinds[v] == '$';
      bool marginal = strchr("!@()$", kinds[v]) != nullptr;
      EXPECT_EQ(marginal, x.marginal != 0) << v;
      EXPECT_TRUE(x.flags & (stone ? EYE_VERTEX_STONE : EYE_VERTEX_EMPTY))
        << v;
      if (x.flags & EYE_VERTEX_ATTACK) {
        EXPECT_TRUE(attack[v]) << "attack at " << v;
      }
      if (x.flags & EYE_VERTEX_DEFENSE) {
        EXPECT_TRUE(defense[v]) << "defence at " << v;
      }
    }
    checked++;
  }
  if (size <= 6) {
    EXPECT_GT(checked, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EyeDatabaseSize,
                         ::testing::Range(1, 11));

// The shapes of 1 to n points the generator enumerates (one realization
// per shape the matcher can tell apart), all of them or only the plain
// ones: no stones, no marginal points and no defender point cut off.
std::vector<Realization> shapes_up_to(int n, bool plain_only)
{
  std::vector<Realization> result;
  for (int size = 1; size <= n; size++)
    for (const Realization &r : eyegen::enumerate_shapes(
           size, plain_only ? 0 : size,
           plain_only ? 0 : eyegen::MAX_SHAPE_MARGINS))
      if (!plain_only || eyegen::pocket_count(r) == 0)
        result.push_back(r);
  return result;
}

// Shapes whose value the table takes from a given graph although the
// evaluator reads them differently (no number is left before the given
// graph for one of their own).
const std::map<std::string, int> given_graph_claims = {
  {"+--%| .%|..", 302}, {"+--%| X%|..", 302}, {"+--%| .%|.X", 303},
  {"+--%| X%|.X", 303}, {"+--%| .%|.!", 306}, {"+--%| X%|.!", 306},
};

// Every shape the evaluator can set up gets the evaluator's value from
// the engine (from the table, or from the size rule where no graph fits).
void check_through_table(const std::vector<Realization> &shapes)
{
  start_evaluator();
  int read = 0;
  for (const Realization &r : shapes) {
    std::string diagram = eyegen::realization_diagram(r);
    struct eye_value_record value;
    char marked[256];
    if (!analyze_eyegraph(diagram.c_str(), &value, marked))
      continue;
    read++;
    struct eye_value_record engine_value = eyegen::engine_eye_value(r);
    int vertex_points[32];
    const struct eye_graph_record *g =
      eyegen::match_realization(graphs, r, vertex_points, nullptr);
    auto claim = given_graph_claims.find(diagram);
    if (claim != given_graph_claims.end()) {
      ASSERT_NE(g, nullptr) << diagram;
      EXPECT_EQ(g->pattern_number, claim->second) << diagram;
      EXPECT_NE(value_text(engine_value), value_text(value)) << diagram;
      continue;
    }
    EXPECT_EQ(value_text(engine_value), value_text(value))
      << diagram << " by graph " << (g ? g->pattern_number : 0);
  }
  EXPECT_GT(read, 0);
}

TEST(EyeDatabase, EveryShapeUpToThreePointsIsValuedRight)
{
  check_through_table(shapes_up_to(3, false));
}

TEST(EyeDatabase, EveryPlainShapeUpToSixPointsIsValuedRight)
{
  check_through_table(shapes_up_to(6, true));
}

// The lookup logs draw a space at the edge it lies on; read back, a space
// at the bottom or right edge is the mirror image of one at the top or
// left, and a diagram with more points than a shape may have is refused.
TEST(EyeDatabase, DiagramsAtEveryEdgeReadAsTheirMirrorImages)
{
  const char *const pairs[][2] = {
    {"XXX% X.!%----", "----% X.!%XXX"},
    {"..|%.!|", "|..%|!."},
    {".X|%..|%--+", "+--%|..%|X."},
    {".X%XX", "XX%X."},
  };
  for (const auto &pair : pairs) {
    Realization a;
    Realization b;
    ASSERT_TRUE(eyegen::diagram_realization(pair[0], &a)) << pair[0];
    ASSERT_TRUE(eyegen::diagram_realization(pair[1], &b)) << pair[1];
    EXPECT_EQ(a.placement, b.placement) << pair[0];
    EXPECT_EQ(eyegen::canonical_form(eyegen::realization_graph(a), true),
              eyegen::canonical_form(eyegen::realization_graph(b), true))
      << pair[0] << " against " << pair[1];
  }
  Realization r;
  EXPECT_FALSE(eyegen::diagram_realization(".......%......", &r));
  EXPECT_FALSE(eyegen::diagram_realization("", &r));
}

}  // namespace
