// The analysis fixture suite: SGF positions whose root comment holds
// expectations about the worms and dragons, one per line:
//
//   surround: E5 1            surround status of the dragon at E5
//   dragon_status: E5 dead    status of the dragon at E5
//   same_dragon: D4 E5 1      whether the two stones share a dragon
//   dragon_stones: E5 E5 E6   the stones of the dragon at E5
//   worm_attack: E5 5 E6      first attack code and acceptable points
//   worm_defend: E5 5 E6      first defence code and acceptable points
//   lunch: E4 E5              the lunch of the worm at E4 (0: none)
//
// Every position is analysed as the engine does (worms, initial
// influence, dragons with owl reading).
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis_board.h"
#include "tests/support/sgf_fixture.h"

namespace {

const char *status_word(int status)
{
  switch (status) {
  case ALIVE: return "alive";
  case DEAD: return "dead";
  case CRITICAL: return "critical";
  default: return "unknown";
  }
}

// Reads a point name; fails the test on a bad one.
int point(std::istringstream &in, const std::string &file)
{
  std::string name;
  in >> name;
  int p = fixture_point(name);
  EXPECT_GT(p, 0) << file << ": bad point '" << name << "'";
  return p > 0 ? p : 0;
}

void check_tactical(std::istringstream &in, const std::string &file,
                    const int points[], const int codes[])
{
  int code = -1;
  in >> code;
  EXPECT_EQ(codes[0], code) << file;
  std::vector<int> acceptable;
  std::string name;
  while (in >> name)
    acceptable.push_back(fixture_point(name));
  if (!acceptable.empty()) {
    EXPECT_NE(std::find(acceptable.begin(), acceptable.end(), points[0]),
              acceptable.end())
        << file << ": first point " << fixture_point_name(points[0]);
  }
}

void check_fixture(const std::string &file)
{
  SCOPED_TRACE(file);
  start_analysis_engine();
  std::vector<std::pair<std::string, std::string>> fields;
  std::string error;
  ASSERT_TRUE(load_sgf_fixture(file, &fields, &error)) << error;
  ASSERT_FALSE(fields.empty()) << "no expectations";
  make_worms();
  compute_worm_influence();
  make_dragons(0);

  for (const auto &field : fields) {
    const std::string &key = field.first;
    std::istringstream in(field.second);
    if (key == "surround") {
      int p = point(in, file);
      int expected = -1;
      in >> expected;
      EXPECT_EQ(is_surrounded(p), expected) << key;
    }
    else if (key == "dragon_status") {
      int p = point(in, file);
      std::string expected;
      in >> expected;
      EXPECT_EQ(status_word(dragon[p].status), expected) << key;
    }
    else if (key == "same_dragon") {
      int a = point(in, file);
      int b = point(in, file);
      int expected = -1;
      in >> expected;
      EXPECT_EQ(is_same_dragon(a, b), expected) << key;
    }
    else if (key == "dragon_stones") {
      int p = point(in, file);
      std::vector<int> expected;
      std::string name;
      while (in >> name)
        expected.push_back(fixture_point(name));
      std::vector<int> stones;
      for (int q = BOARDMIN; q < POS_ARRAY_SIZE; q++)
        if (IS_STONE(board[q]) && is_same_dragon(q, p))
          stones.push_back(q);
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(stones, expected) << key;
    }
    else if (key == "worm_attack") {
      int p = point(in, file);
      int o = worm[p].origin;
      check_tactical(in, file, worm[o].attack_point_list, worm[o].attack_code_list);
    }
    else if (key == "worm_defend") {
      int p = point(in, file);
      int o = worm[p].origin;
      check_tactical(in, file, worm[o].defense_point_list, worm[o].defense_code_list);
    }
    else if (key == "lunch") {
      int p = point(in, file);
      std::string name;
      in >> name;
      int expected = name == "0" ? 0 : worm[fixture_point(name)].origin;
      EXPECT_EQ(worm[p].lunch, expected) << key;
    }
    else
      ADD_FAILURE() << "unknown expectation '" << key << "'";
  }
  EXPECT_EQ(stackp, 0);
}

TEST(AnalysisFixtures, EveryPositionMeetsItsExpectations)
{
  std::vector<std::string> files = fixture_files(ANALYSIS_FIXTURES);
  ASSERT_FALSE(files.empty());
  for (const std::string &f : files)
    check_fixture(f);
}

}  // namespace
