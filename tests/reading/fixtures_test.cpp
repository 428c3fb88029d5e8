// The tactical suite: every SGF position under fixtures/ is read with
// attack and find_defense at the default level, and the result codes and
// moves are compared with the expectations in its root comment.
#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "position_loader.h"

namespace {

std::string moves_text(const std::vector<int> &moves)
{
  std::string s;
  for (int m : moves)
    s += fixture_point_name(m) + " ";
  return s;
}

// Absent expectations are skipped, so a fixture may state only one side; the move is checked only
// when the code already matches and the fixture lists moves, since an empty list accepts any move.
void check(const char *what, const FixtureExpectation &e, int code, int move)
{
  if (!e.present)
    return;
  EXPECT_EQ(code, e.code) << what << " code (move " << fixture_point_name(move)
                          << ")";
  if (code == e.code && !e.moves.empty()) {
    EXPECT_NE(std::find(e.moves.begin(), e.moves.end(), move),
              e.moves.end())
        << what << " move " << fixture_point_name(move) << " not among "
        << moves_text(e.moves);
  }
}

class TacticalSuite : public ::testing::TestWithParam<std::string> {};

TEST_P(TacticalSuite, AttackAndDefence)
{
  TacticalPosition pos;
  std::string error;
  ASSERT_TRUE(load_position(GetParam(), &pos, &error)) << error;
  level = 5;
  set_depth_values(5, 0);
  // Emptied per position so each answer is read fresh, whatever order the parameterised cases run
  // in.
  clear_reading_caches();

  // Saved so the checks after both reads can show that every trial move was taken back: the stack
  // is empty and the hash is restored.
  HashKey hash = board_hash;
  int amove = 0;
  int acode = attack(pos.target, &amove);
  check("attack", pos.attack, acode, amove);
  int dmove = 0;
  int dcode = find_defense(pos.target, &dmove);
  check("defend", pos.defend, dcode, dmove);
  EXPECT_EQ(stackp, 0);
  EXPECT_EQ(board_hash, hash);
}

std::string test_name(const ::testing::TestParamInfo<std::string> &info)
{
  // The name comes from the file name: the directory is cut off, then the last four characters,
  // e.g. "dir/ladder_works.sgf" gives "ladder_works"; other non-alphanumerics become '_' for
  // gtest.
  std::string name = info.param.substr(info.param.find_last_of('/') + 1);
  name = name.substr(0, name.size() - 4);
  for (char &c : name)
    if (!isalnum((unsigned char) c))
      c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TacticalSuite,
                         ::testing::ValuesIn(fixture_files(READING_FIXTURES)), test_name);

// Guards against the parameterised suite quietly shrinking, for instance to no cases at all if the
// fixtures directory were read wrong.
TEST(TacticalSuiteSize, HasAtLeastFortyPositions)
{
  EXPECT_GE(fixture_files(READING_FIXTURES).size(), 40u);
}

}  // namespace
