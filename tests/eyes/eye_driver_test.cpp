// eval_eye's refusals in the engine's test driver (its answers on eye
// fixtures are a fixture suite, tests/eyes/fixtures).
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

}  // namespace
