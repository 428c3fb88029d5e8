// eval_eye's refusals in the engine's test driver (its answers on eye
// fixtures are a fixture suite, tests/eyes/fixtures), and test_eyeshape,
// the owl's consistency check on an eye shape.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gtp_driver.h"

namespace {

// Runs the driver on a script and returns its replies, one per command.
std::vector<std::string> run_driver(const std::string &script)
{
  return gtp_replies(run_gtp_driver(GTP_DRIVER, script));
}

TEST(EyeDriver, PointsOutsideEyeSpacesAreRefused)
{
  std::vector<std::string> r = run_driver(
    "boardsize 9\nplay black A2\nplay black B2\nplay black B1\n"
    "eval_eye A2\neval_eye Z3\neval_eye\neval_eye A1\n");
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[4], "? vertex not in an eye space");
  EXPECT_EQ(r[5], "? invalid coordinate");
  EXPECT_EQ(r[6], "? invalid coordinate");
  EXPECT_EQ(r[7], "= 1111");
}

// Small shapes on which the owl's four readings agree in every filling;
// the second number counts the fillings read (every subset of the shape
// but the full one, less those that leave a string without liberties:
// the filling that leaves empty only the point no white stone touches),
// so an answer from a check that read nothing shows.
TEST(EyeDriver, TestEyeshapeReadsEveryFilling)
{
  struct Case {
    const char *vertices;
    const char *answer;
  };
  const Case cases[] = {
    {"A1 B1 C1", "= 0 7"},              // straight three in the corner
    {"A1 B1 A2 B2", "= 0 14"},          // square four in the corner
    {"C1 D1 E1 F1 D2", "= 0 30"},       // bulky five on the edge
    {"E5 E6 E4 D5 F5", "= 0 30"},       // cross five in the middle
  };
  for (const Case &c : cases) {
    std::vector<std::string> r = run_driver(
      std::string("boardsize 9\ntest_eyeshape ") + c.vertices + "\n");
    ASSERT_EQ(r.size(), 2u) << c.vertices;
    EXPECT_EQ(r[1], c.answer) << c.vertices;
  }
}

TEST(EyeDriver, TestEyeshapeRestoresThePositionAndRefusesBadShapes)
{
  std::vector<std::string> r = run_driver(
    "boardsize 9\nplay black E5\nplay white C3\n"
    "test_eyeshape A1 B1\nlist_stones black\nlist_stones white\n"
    "test_eyeshape\ntest_eyeshape A1 Z9\ntest_eyeshape A1 B1 A1\n"
    "test_eyeshape A1 B1 C1 D1 E1 F1 G1 H1 J1 A2 B2 C2 D2\n");
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[3], "= 0 3");
  EXPECT_EQ(r[4], "= E5");
  EXPECT_EQ(r[5], "= C3");
  EXPECT_EQ(r[6], "? 1 to 12 vertices expected");
  EXPECT_EQ(r[7], "? invalid coordinate");
  EXPECT_EQ(r[8], "? vertex given twice");
  EXPECT_EQ(r[9], "? 1 to 12 vertices expected");
}

}  // namespace
