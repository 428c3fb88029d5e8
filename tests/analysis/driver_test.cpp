// The worm and dragon queries of the test driver: their replies on small
// positions, and refusals of vertices that name no stone.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Runs the driver on a script and returns its replies, one per command,
// lines joined with '\n'.
std::vector<std::string> run_driver(const std::string &script)
{
  std::string in_path =
      ::testing::TempDir() + "gtp_analysis_"
      + ::testing::UnitTest::GetInstance()->current_test_info()->name()
      + ".txt";
  std::ofstream(in_path) << script;
  std::string cmd = std::string(GTP_DRIVER) + " < " + in_path;
  FILE *pipe = popen(cmd.c_str(), "r");
  std::vector<std::string> replies;
  if (!pipe)
    return replies;
  std::string current;
  char line[4096];
  while (fgets(line, sizeof(line), pipe)) {
    std::string l = line;
    if (l == "\n") {
      replies.push_back(current);
      current.clear();
    }
    else {
      if (!current.empty())
        current += '\n';
      current += l.substr(0, l.size() - 1);
    }
  }
  pclose(pipe);
  return replies;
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
