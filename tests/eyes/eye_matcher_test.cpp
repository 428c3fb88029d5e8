// The eye-shape matcher on eye spaces set up directly: which graph a
// space fits, the vital points it reports, half eyes as extra vertices,
// spaces too large for the matcher, and the size rule for the rest.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/eye_graphs.h"
#include "tests/eyes/eye_space_builder.h"

namespace {

int graph_number(TestEyeSpace &s, int *points = nullptr)
{
  int local_points[32];
  const struct eye_graph_record *g =
    match_eye_graph(graphs, s.origin, s.eye, s.heye,
                    points ? points : local_points);
  return g ? g->pattern_number : 0;
}

std::string value_text(const struct eye_value_record &v)
{
  return eyevalue_to_string(&v);
}

TEST(EyeMatcher, GivenSmallShapes)
{
  struct Case {
    std::vector<std::string> rows;
    int number;
    const char *value;
  } cases[] = {
    {{"."}, 101, "1111"},
    {{"$"}, 102, "0000"},
    {{"!"}, 103, "0000"},
    {{".."}, 201, "1111"},
    {{"x.x"}, 301, "1222"},
    {{"..."}, 302, "1122"},
    {{".x."}, 303, "1111"},
    {{".!."}, 306, "0022"},
    {{"x..x"}, 410, "2222"},
  };
  for (const Case &c : cases) {
    TestEyeSpace s;
    s.build(c.rows);
    EXPECT_EQ(graph_number(s), c.number) << c.rows[0];
    struct eye_value_record value;
    int attack;
    int defense;
    compute_eyes(s.origin, &value, &attack, &defense, s.eye, s.heye, 0);
    EXPECT_EQ(value_text(value), c.value) << c.rows[0];
  }
}

TEST(EyeMatcher, StraightThreeHasItsMiddleAsVitalPoint)
{
  TestEyeSpace s;
  s.build({"..."});
  struct eye_value_record value;
  int attack = -1;
  int defense = -1;
  struct vital_eye_points_record vp;
  ASSERT_EQ(recognize_eye(s.origin, &attack, &defense, &value, s.eye, s.heye,
                          &vp), BLACK);
  int middle = POINT_AT(3, 4);
  EXPECT_EQ(attack, middle);
  EXPECT_EQ(defense, middle);
  ASSERT_EQ(vp.num_attacks, 1);
  EXPECT_EQ(vp.attacks[0], middle);

  // Stored in the vital points of the eye's colour when asked.
  memset(black_vital_points, 0, sizeof(black_vital_points));
  ASSERT_TRUE(read_eye(s.origin, &attack, &defense, &value, s.eye, s.heye,
                       1));
  EXPECT_EQ(black_vital_points[s.origin].attack_point_list[0], middle);
  EXPECT_EQ(black_vital_points[s.origin].defense_point_list[0], middle);
  EXPECT_EQ(black_vital_points[s.origin].attack_point_list[1], 0);
}

TEST(EyeMatcher, ShapeInTheCornerNeedsItsCornerGraph)
{
  // The bent four with its bend in the corner is the given graph 401;
  // away from the corner the same graph does not fit.
  TestEyeSpace corner;
  corner.build({".", "...", }, 17, 0);
  EXPECT_EQ(graph_number(corner), 401);
  TestEyeSpace middle;
  middle.build({".", "..."});
  EXPECT_NE(graph_number(middle), 401);
}

TEST(EyeMatcher, HalfEyeAddsAMarginalVertex)
{
  // Two points, one of them a half eye: three vertices, the third the
  // marginal virtual vertex hanging on the half eye.
  TestEyeSpace s;
  s.build({"h."});
  int points[32];
  int number = graph_number(s, points);
  ASSERT_NE(number, 0);
  const struct eye_graph_record *g = graphs;
  while (g->pattern_number != number)
    g++;
  EXPECT_EQ(g->esize, 3);
  EXPECT_EQ(g->msize, 1);
  int virtual_vertices = 0;
  for (int v = 0; v < g->esize; v++)
    if (points[v] < 0) {
      virtual_vertices++;
      EXPECT_EQ(points[v], -s.origin);
      EXPECT_TRUE(g->vertices[v].marginal);
      EXPECT_EQ(g->vertices[v].neighbor_count, 1);
    }
  EXPECT_EQ(virtual_vertices, 1);
}

TEST(EyeMatcher, SpaceLongerThanTheVertexListIsRefused)
{
  // Eight proper points in a row, a marginal point above and below each
  // and one at the end: 25 points, 17 of them marginal.  The space passes
  // the size limits of the matcher but its vertex list would not fit.
  std::vector<std::string> rows = {"!!!!!!!!", "........!", "!!!!!!!!"};
  TestEyeSpace s;
  s.build(rows);
  ASSERT_EQ(s.eye[s.origin].esize, 25);
  ASSERT_EQ(s.eye[s.origin].msize, 17);
  struct eye_value_record value;
  int attack = -1;
  int defense = -1;
  struct vital_eye_points_record vp;
  EXPECT_EQ(recognize_eye(s.origin, &attack, &defense, &value, s.eye, s.heye,
                          &vp), 0);
  EXPECT_EQ(graph_number(s), 0);

  // With half eyes on four of the proper points the list grows further.
  std::vector<std::string> halves = {"!!!!!!!!", "h.h.h.h.", "!!!!!!!!"};
  s.build(halves);
  EXPECT_EQ(recognize_eye(s.origin, &attack, &defense, &value, s.eye, s.heye,
                          &vp), 0);

  // The size rule values it: 25 points less twice 17 margins is nothing.
  s.build(rows);
  compute_eyes(s.origin, &value, &attack, &defense, s.eye, s.heye, 1);
  EXPECT_EQ(value_text(value), "0000");
  EXPECT_EQ(attack, 0);
  EXPECT_EQ(defense, 0);
}

TEST(EyeMatcher, SizeRuleForShapesTheTableLacks)
{
  // No graph has more than three margins, and more than eight proper
  // points are never matched: these spaces get the value of their size
  // less twice their margins, and no vital points.
  struct Case {
    std::vector<std::string> rows;
    const char *value;
  } cases[] = {
    {{"......", "......"}, "2222"},    // 12 proper points
    {{"!.!......!.!"}, "2222"},         // 12 - 2 * 4 = 4
    {{"!.!...!.!."}, "1111"},           // 10 - 2 * 4 = 2
    {{"!.!.!", " !"}, "0000"},          // 6 - 2 * 4 < 1
  };
  for (const Case &c : cases) {
    TestEyeSpace s;
    s.build(c.rows);
    struct eye_value_record value;
    int attack = -1;
    int defense = -1;
    struct vital_eye_points_record vp;
    EXPECT_EQ(graph_number(s), 0) << c.rows[0];
    EXPECT_EQ(recognize_eye(s.origin, &attack, &defense, &value, s.eye,
                            s.heye, &vp), 0);
    compute_eyes(s.origin, &value, &attack, &defense, s.eye, s.heye, 0);
    EXPECT_EQ(value_text(value), c.value) << c.rows[0];
    EXPECT_EQ(attack, 0);
    EXPECT_EQ(defense, 0);
  }
}

}  // namespace

namespace {

TEST(EyeMatcher, PrintEyeListsPointsAndDrawsTheSpace)
{
  TestEyeSpace s;
  s.build({"!h", "x."});
  ::testing::internal::CaptureStderr();
  print_eye(s.eye, s.heye, s.origin);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Eyespace at D16: color=black, esize=4, msize=1\n"
            "D16 (!)\n"
            "E16 (H) (topological eye value = 2.50)\n"
            "D15 (X)\n"
            "E15\n"
            "\n"
            "!h\n"
            "X.\n");
}

}  // namespace

namespace {

// A half eye at the end of a line of three: read first with its virtual
// vertex (a marginal end point), then refined.
struct eye_value_record read_line_with_half_eye(float half_eye_value,
                                                bool points_inside,
                                                int *attack, int *defense)
{
  TestEyeSpace s;
  s.build({"h.."});
  int h = s.origin;
  s.heye[h].value = half_eye_value;
  if (points_inside) {
    s.heye[h].attack_point[0] = h + 1;
    s.heye[h].defense_point[0] = h + 1;
  }
  struct eye_value_record value;
  EXPECT_TRUE(read_eye(h, attack, defense, &value, s.eye, s.heye, 0));
  return value;
}

TEST(EyeMatcher, ReadEyeRefinesHalfEyes)
{
  int middle = POINT_AT(3, 4);
  int attack;
  int defense;
  // A plain half eye: the line with a marginal end, one eye either way.
  struct eye_value_record v = read_line_with_half_eye(3.5f, false, &attack,
                                                      &defense);
  EXPECT_STREQ(eyevalue_to_string(&v), "1112");

  // A half eye that is a ko (value below 3) is read as a plain point when
  // that gives the defender more: the straight three.
  v = read_line_with_half_eye(2.5f, false, &attack, &defense);
  EXPECT_STREQ(eyevalue_to_string(&v), "1122");
  EXPECT_EQ(attack, middle);
  EXPECT_EQ(defense, middle);

  // A half eye whose defence point lies in the space itself: the
  // defender's move there makes both the eye and the straight three.
  v = read_line_with_half_eye(3.5f, true, &attack, &defense);
  EXPECT_STREQ(eyevalue_to_string(&v), "1122");
  EXPECT_EQ(attack, middle);
  EXPECT_EQ(defense, middle);
}

}  // namespace
