// eval_eye through the engine's test driver: the eye fixtures (positions
// with the value and vital points of one eye space), and its refusals.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/mokan.h"
#include "tests/support/sgf_fixture.h"

namespace {

// Runs the driver on a script and returns its replies, one per command.
std::vector<std::string> run_driver(const std::string &script,
                                    const std::string &name)
{
  std::string in_path = ::testing::TempDir() + "gtp_eyes_" + name + ".txt";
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

std::string trimmed(const std::string &s)
{
  size_t a = s.find_first_not_of(" \t");
  size_t b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

TEST(EyeDriver, Fixtures)
{
  static bool started = false;
  if (!started) {
    init_mokan(1.0f, 1);
    started = true;
  }
  std::vector<std::string> files = fixture_files(EYE_FIXTURES);
  ASSERT_GE(files.size(), 7u);
  for (const std::string &path : files) {
    SCOPED_TRACE(path);
    std::vector<std::pair<std::string, std::string>> fields;
    std::string error;
    ASSERT_TRUE(load_sgf_fixture(path, &fields, &error)) << error;
    std::string point;
    std::string value;
    std::string middle;
    std::string attack;
    std::string defense;
    bool no_vital = false;
    for (const auto &f : fields) {
      std::string v = trimmed(f.second);
      if (f.first == "point")
        point = v;
      else if (f.first == "value")
        value = v;
      else if (f.first == "middle")
        middle = v;
      else if (f.first == "attack")
        attack = v;
      else if (f.first == "defense")
        defense = v;
      else if (f.first == "vital")
        no_vital = v == "none";
    }
    ASSERT_FALSE(point.empty());

    std::ostringstream script;
    script << "boardsize " << board_size << "\nclear_board\n";
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
      if (ON_BOARD(pos) && IS_STONE(board[pos]))
        script << "play " << (board[pos] == BLACK ? "black " : "white ")
               << fixture_point_name(pos) << "\n";
    script << "eval_eye " << point << "\n";
    std::vector<std::string> replies =
      run_driver(script.str(), path.substr(path.rfind('/') + 1));
    ASSERT_FALSE(replies.empty());
    std::string reply = replies.back();
    ASSERT_EQ(reply.substr(0, 2), "= ") << reply;
    std::istringstream words(reply.substr(2));
    std::string got_value;
    std::string got_attack;
    std::string got_defense;
    words >> got_value >> got_attack >> got_defense;
    ASSERT_EQ(got_value.size(), 4u) << reply;
    if (!value.empty()) {
      EXPECT_EQ(got_value, value);
    }
    if (!middle.empty()) {
      EXPECT_EQ(got_value.substr(1, 2), middle);
    }
    if (!attack.empty()) {
      EXPECT_EQ(got_attack, attack);
    }
    if (!defense.empty()) {
      EXPECT_EQ(got_defense, defense);
    }
    if (no_vital) {
      EXPECT_EQ(got_attack, "") << reply;
    }
  }
}

TEST(EyeDriver, PointsOutsideEyeSpacesAreRefused)
{
  std::vector<std::string> r = run_driver(
    "boardsize 9\nplay black A2\nplay black B2\nplay black B1\n"
    "eval_eye A2\neval_eye Z3\neval_eye\neval_eye A1\n",
    "refusals");
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[4], "? vertex not in an eye space");
  EXPECT_EQ(r[5], "? invalid coordinate");
  EXPECT_EQ(r[6], "? invalid coordinate");
  EXPECT_EQ(r[7], "= 1111");
}

}  // namespace
