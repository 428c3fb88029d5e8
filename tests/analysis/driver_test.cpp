// The worm and dragon queries of the test driver: their replies on small
// positions, and refusals of vertices that name no stone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gtp_driver.h"

namespace {

// The driver's replies to a script, one per command.
std::vector<std::string> run_driver(const std::string &script)
{
  return gtp_replies(run_gtp_driver(GTP_DRIVER, script));
}

const char *atari_position =
    "boardsize 9\n"
    "play black E5\n"
    "play white D5\n"
    "play white F5\n"
    "play white E4\n";

TEST(DriverWorms, WormDataReportsTheWorm)
{
  std::vector<std::string> r =
      run_driver(std::string(atari_position) + "worm_data E5\nworm_data E4\n");
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[5].substr(0, r[5].find('\n')), "= *** worm at E5:");
  EXPECT_NE(r[5].find("color: Black; origin: E5; size: 1;"), std::string::npos);
  EXPECT_NE(r[5].find("attack point(s): E6: WIN"), std::string::npos);
  EXPECT_NE(r[5].find("defense point(s): E6: WIN"), std::string::npos);
  EXPECT_NE(r[6].find("no attack point, no defense point, "), std::string::npos);
  EXPECT_NE(r[6].find("lunch at E5\n"), std::string::npos);
}

TEST(DriverWorms, VerticesWithoutAStoneAreRefused)
{
  std::vector<std::string> r = run_driver(
      std::string(atari_position)
      + "worm_data A1\nworm_data K5\nworm_data J10\nworm_data\nworm_data pass\n");
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[5], "? vertex must not be empty");
  for (int k = 6; k < 10; k++)
    EXPECT_EQ(r[k], "? invalid coordinate");
}

}  // namespace
