// The connection fixture suite: every SGF position under fixtures/ with
// the expected string_connect and disconnect codes and acceptable moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "connect_position.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/connect/readconnect.h"

namespace {

// Renders an expectation as its code followed by its acceptable move names, for failure messages.
std::string describe(const FixtureExpectation &e)
{
  std::string s = std::to_string(e.code);
  for (int m : e.moves)
    s += " " + fixture_point_name(m);
  return s;
}

// Only expectations the fixture states are checked. The chosen move is compared only when the
// reader returns a non-zero code and the fixture lists moves, so otherwise the code alone decides.
void check(const char *what, const FixtureExpectation &e, int code, int move)
{
  if (!e.present)
    return;
  EXPECT_EQ(e.code, code) << what << " answered " << code << " "
                          << fixture_point_name(move) << ", expected "
                          << describe(e);
  if (code != 0 && !e.moves.empty()) {
    EXPECT_NE(std::find(e.moves.begin(), e.moves.end(), move), e.moves.end())
        << what << " chose " << fixture_point_name(move) << ", expected "
        << describe(e);
  }
}

class ConnectFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(ConnectFixture, ExpectedCodesAndMoves)
{
  ConnectPosition pos;
  std::string error;
  ASSERT_TRUE(load_connect_position(GetParam(), &pos, &error)) << error;
  // Clearing before each reader makes every answer a fresh read rather than one taken from entries
  // the other reader stored.
  reading_cache_clear();
  int move = -1;
  int code = string_connect(pos.str1, pos.str2, &move);
  check("connect", pos.connect, code, move);
  reading_cache_clear();
  move = -1;
  code = disconnect(pos.str1, pos.str2, &move);
  check("disconnect", pos.disconnect, code, move);
  // A zero stack depth shows both readers took back every trial move.
  EXPECT_EQ(0, stackp);
}

// The gtest name is the file's base name without its four-character extension, with every
// non-alphanumeric turned into '_'. For example, ".../bamboo_joint.sgf" becomes "bamboo_joint".
std::string fixture_name(const ::testing::TestParamInfo<std::string> &info)
{
  std::string n = info.param.substr(info.param.find_last_of('/') + 1);
  n = n.substr(0, n.size() - 4);
  for (char &c : n)
    if (!isalnum((unsigned char) c))
      c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ConnectFixture,
                         ::testing::ValuesIn(connect_fixture_files()),
                         fixture_name);

TEST(ConnectFixtureSuite, HasEnoughPositions)
{
  EXPECT_GE(connect_fixture_files().size(), 25u);
}

}  // namespace
