// The playing level from its sources: the bounds every source is held to
// and the "level" file read before each generated move.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/board/settings.h"
#include "engine/movegen/genmove.h"

namespace {

class Level : public ::testing::Test {
protected:
  void SetUp() override
  {
    saved = level;
    path = testing::TempDir() + "level_test_level_" + std::to_string(getpid());
  }
  void TearDown() override
  {
    level = saved;
    std::remove(path.c_str());
  }
  // Writes the file, reads it, and returns what went to standard error.
  std::string read_file(const std::string &contents, int *result)
  {
    std::ofstream(path) << contents;
    testing::internal::CaptureStderr();
    *result = read_level_file(path.c_str());
    return testing::internal::GetCapturedStderr();
  }
  int saved;
  std::string path;
};

TEST_F(Level, EverySourceIsHeldToTheBounds)
{
  const int cases[][2] = {{-5, 0}, {-1, 0}, {0, 0}, {5, 5}, {10, 10},
                          {11, 10}, {INT_MAX, 10}, {INT_MIN, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c[0]);
    testing::internal::CaptureStderr();
    EXPECT_EQ(c[1], set_level(c[0]));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c[1], level);
    // A level out of bounds is reported with the value used.
    EXPECT_EQ(c[0] != c[1], said.find("using " + std::to_string(c[1]))
                                != std::string::npos);
  }
}

TEST_F(Level, TheFileSetsTheLevelOnlyWhenItHoldsANumber)
{
  struct Case { const char *contents; int read; int level; bool printed; };
  const Case cases[] = {
    {"3\n", 1, 3, true},
    {"  7 and more\n", 1, 7, true},
    {"-4\n", 1, 0, true},         // held to the bounds
    {"99999999999\n", 1, 10, true},
    {"abc\n", 0, 6, false},
    {"   \n", 0, 6, false},      // a blank line is no number either
    {"", 0, 6, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.contents);
    level = 6;
    int result;
    std::string said = read_file(c.contents, &result);
    EXPECT_EQ(c.read, result);
    EXPECT_EQ(c.level, level);
    EXPECT_EQ(c.printed,
              said.find("level = " + std::to_string(c.level) + "\n")
                  != std::string::npos);
  }
  std::remove(path.c_str());
  level = 4;
  EXPECT_EQ(0, read_level_file(path.c_str()));
  EXPECT_EQ(4, level);
}

}  // namespace
