// The tactical fixtures run through the test driver: every position is
// loaded with "loadsgf" and asked "attack" and "defend" about its target;
// the replies must carry the expected codes and acceptable moves.  Bad
// vertices are refused with an error reply; "nodes" counts the work.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/board/board.h"
#include "engine/reading/reading.h"
#include "position_loader.h"

namespace {

// Runs the driver on a script and returns its replies, one per command.
std::vector<std::string> run_driver(const std::string &script)
{
  // One input file per test: ctest runs the tests side by side.
  std::string in_path =
      ::testing::TempDir() + "gtp_reading_"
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
    else
      current += l.substr(0, l.size() - 1);
  }
  pclose(pipe);
  return replies;
}

TEST(DriverTactics, FixturesThroughTheDriver)
{
  std::vector<std::string> files = fixture_files(READING_FIXTURES);
  std::vector<TacticalPosition> positions;
  std::vector<std::vector<std::string>> names[2];
  std::string script;
  for (const std::string &f : files) {
    TacticalPosition pos;
    std::string error;
    ASSERT_TRUE(load_position(f, &pos, &error)) << error;
    positions.push_back(pos);
    const FixtureExpectation *ex[2] = {&pos.attack, &pos.defend};
    for (int q = 0; q < 2; q++) {
      std::vector<std::string> n;
      for (int m : ex[q]->moves)
        n.push_back(fixture_point_name(m));
      names[q].push_back(n);
    }
    script += "loadsgf " + f + "\n";
    script += "attack " + fixture_point_name(pos.target) + "\n";
    script += "defend " + fixture_point_name(pos.target) + "\n";
  }
  std::vector<std::string> replies = run_driver(script);
  ASSERT_EQ(replies.size(), 3 * positions.size());
  for (size_t k = 0; k < positions.size(); k++) {
    const TacticalPosition &pos = positions[k];
    SCOPED_TRACE(pos.name);
    EXPECT_EQ(replies[3 * k].substr(0, 1), "=") << replies[3 * k];
    const FixtureExpectation *ex[2] = {&pos.attack, &pos.defend};
    for (int q = 0; q < 2; q++) {
      const std::string &r = replies[3 * k + 1 + q];
      if (!ex[q]->present)
        continue;
      std::istringstream in(r.substr(1));
      int code = -1;
      std::string move_name = "PASS";
      in >> code >> move_name;
      EXPECT_EQ(code, ex[q]->code) << r;
      if (code == ex[q]->code && code != 0 && !ex[q]->moves.empty()) {
        const std::vector<std::string> &ok = names[q][k];
        EXPECT_NE(std::find(ok.begin(), ok.end(), move_name), ok.end())
            << r;
      }
    }
  }
}

// "nodes" counts the reading work of the last question: the same count as
// the reader spends in this process on the same position, nothing for an
// answer from the caches, and it does not count itself.
TEST(DriverTactics, NodesCountTheLastQuestion)
{
  std::string file = std::string(READING_FIXTURES) + "/ladder_works.sgf";
  TacticalPosition pos;
  std::string error;
  ASSERT_TRUE(load_position(file, &pos, &error)) << error;
  level = 5;
  set_depth_values(5, 0);
  clear_reading_caches();
  uint64_t before = get_reading_node_counter();
  attack(pos.target, nullptr);
  uint64_t spent = get_reading_node_counter() - before;
  ASSERT_GT(spent, 0u);

  std::string target = fixture_point_name(pos.target);
  std::vector<std::string> replies = run_driver(
      "level 5\nloadsgf " + file + "\nnodes\nattack " + target
      + "\nnodes\nnodes\nattack " + target + "\nnodes\nnodes 1\n");
  ASSERT_EQ(replies.size(), 9u);
  EXPECT_EQ(replies[2], "= 0");
  EXPECT_EQ(replies[4], "= " + std::to_string(spent));
  EXPECT_EQ(replies[5], "= " + std::to_string(spent));
  EXPECT_EQ(replies[7], "= 0");
  EXPECT_EQ(replies[8].substr(0, 1), "?");
}

TEST(DriverTactics, RefusesEmptyAndOffBoardVertices)
{
  std::vector<std::string> replies = run_driver(
      "boardsize 9\nclear_board\nplay black C3\nattack D4\ndefend C3\n"
      "attack Z9\nattack J10\ndefend\n");
  ASSERT_EQ(replies.size(), 8u);
  EXPECT_EQ(replies[3].substr(0, 1), "?");
  EXPECT_EQ(replies[4].substr(0, 3), "= 5");
  EXPECT_EQ(replies[5].substr(0, 1), "?");
  EXPECT_EQ(replies[6].substr(0, 1), "?");
  EXPECT_EQ(replies[7].substr(0, 1), "?");
}

}  // namespace
