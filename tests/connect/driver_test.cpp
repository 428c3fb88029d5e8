// The test driver answers connect and disconnect queries: every fixture
// is loaded with loadsgf and asked through the driver, which must give
// the expected codes; malformed queries are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "connect_position.h"

namespace {

// Writes the script to a temporary file named after the current test and feeds it to the driver on
// standard input. It returns all of standard output, drops standard error, and returns an empty
// string when the pipe cannot be opened.
std::string run_driver(const std::string &script)
{
  std::string path = testing::TempDir() + "connect_driver_"
                     + testing::UnitTest::GetInstance()->current_test_info()->name()
                     + ".gtp";
  {
    std::ofstream out(path);
    out << script;
  }
  std::string command = std::string("\"") + GTP_DRIVER + "\" < \"" + path
                        + "\" 2>/dev/null";
  FILE *pipe = popen(command.c_str(), "r");
  std::string output;
  if (!pipe)
    return output;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
    output.append(buf, n);
  pclose(pipe);
  std::remove(path.c_str());
  return output;
}

TEST(ConnectDriver, FixturesThroughTheDriver)
{
  std::string script = "level 10\n";
  std::vector<ConnectPosition> positions;
  for (const std::string &file : connect_fixture_files()) {
    ConnectPosition pos;
    std::string error;
    ASSERT_TRUE(load_connect_position(file, &pos, &error)) << error;
    positions.push_back(pos);
    std::string a = fixture_point_name(pos.str1);
    std::string b = fixture_point_name(pos.str2);
    script += "loadsgf " + file + "\n";
    script += "connect " + a + " " + b + "\n";
    script += "disconnect " + a + " " + b + "\n";
  }
  // GTP replies are separated by blank lines, which are dropped here so that each reply takes
  // exactly one entry.
  std::istringstream replies(run_driver(script));
  std::vector<std::string> answers;
  std::string line;
  while (std::getline(replies, line))
    if (!line.empty())
      answers.push_back(line);
  // There is one reply for "level 10", then three per fixture (loadsgf, connect, disconnect).
  // Fixture k's connect and disconnect replies sit at 1+3k+1 and 1+3k+2; with two fixtures that
  // gives 7 replies, the second fixture's at 5 and 6.
  ASSERT_EQ(1 + 3 * positions.size(), answers.size());
  for (size_t k = 0; k < positions.size(); k++) {
    const ConnectPosition &pos = positions[k];
    const std::string &c = answers[1 + 3 * k + 1];
    const std::string &d = answers[1 + 3 * k + 2];
    ASSERT_EQ('=', c[0]) << pos.name << ": " << c;
    ASSERT_EQ('=', d[0]) << pos.name << ": " << d;
    // Skipping the leading "= " leaves the result code for atoi.
    EXPECT_EQ(pos.connect.code, atoi(c.c_str() + 2)) << pos.name << ": " << c;
    EXPECT_EQ(pos.disconnect.code, atoi(d.c_str() + 2))
        << pos.name << ": " << d;
  }
}

// Each refusal is searched for anywhere in the output, not tied to its query. Z9 lies off the 9x9
// board, E5 is empty and D4 is white, while known_command must still report the command.
TEST(ConnectDriver, RefusesMalformedQueries)
{
  std::string out = run_driver(
      "boardsize 9\nplay b C3\nplay w D4\n"
      "connect C3\nconnect C3 Z9\nconnect C3 E5\ndisconnect C3 D4\n"
      "known_command connect\n");
  EXPECT_NE(std::string::npos, out.find("? two vertices expected")) << out;
  EXPECT_NE(std::string::npos, out.find("? invalid vertex")) << out;
  EXPECT_NE(std::string::npos,
            out.find("? vertices must hold stones of one colour"))
      << out;
  EXPECT_NE(std::string::npos, out.find("= true")) << out;
}

}  // namespace
