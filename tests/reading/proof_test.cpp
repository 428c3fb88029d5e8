// Independent proofs of the tactical fixtures' claims.  A fixture whose
// root comment says "proven: attack" (or "defend") has that expectation
// checked by an exhaustive search on the board core alone: after each
// acceptable attacking move, and for "defend: 0" at the fixture position
// itself, the target must be captured whatever its owner plays, even with
// every ko threat in hand.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brute_force.h"
#include "engine/board/board.h"
#include "position_loader.h"

namespace {

const int kPlies = 24;
// The capturing side may have to save its own surrounding wall first, by
// taking a stone that shortens it a few points away from the target.
const int kRadius = 5;

// The fixtures that name claims to prove.
std::vector<std::string> fixtures_with_proofs()
{
  std::vector<std::string> out;
  for (const std::string &f : fixture_files(READING_FIXTURES)) {
    std::ifstream in(f);
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find("\nproven:") != std::string::npos)
      out.push_back(f);
  }
  return out;
}

class Proofs : public ::testing::TestWithParam<std::string> {};

TEST_P(Proofs, ClaimsHoldAgainstEveryDefence)
{
  TacticalPosition pos;
  std::string error;
  ASSERT_TRUE(load_position(GetParam(), &pos, &error)) << error;
  ASSERT_FALSE(pos.proven.empty());
  int owner = board[pos.target];
  std::istringstream claims(pos.proven);
  std::string claim;
  while (claims >> claim) {
    if (claim == "attack") {
      ASSERT_TRUE(pos.attack.present && pos.attack.code == 5)
          << "only an outright capture can be proven";
      ASSERT_FALSE(pos.attack.moves.empty());
      for (int m : pos.attack.moves) {
        ASSERT_TRUE(trymove(m, OTHER_COLOR(owner), "proof", pos.target))
            << fixture_point_name(m);
        EXPECT_TRUE(proves_capture(pos.target, owner, kPlies, kRadius))
            << "attack at " << fixture_point_name(m) << " not proven";
        popgo();
      }
    }
    else if (claim == "defend") {
      ASSERT_TRUE(pos.defend.present && pos.defend.code == 0)
          << "only a failed defence can be proven";
      EXPECT_TRUE(proves_capture(pos.target, owner, kPlies, kRadius));
    }
    else
      ADD_FAILURE() << "unknown claim " << claim;
  }
}

std::string test_name(const ::testing::TestParamInfo<std::string> &info)
{
  std::string name = info.param.substr(info.param.find_last_of('/') + 1);
  name = name.substr(0, name.size() - 4);
  for (char &c : name)
    if (!isalnum((unsigned char) c))
      c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Proofs,
                         ::testing::ValuesIn(fixtures_with_proofs()),
                         test_name);

// The search itself on small cases with known answers.
TEST(BruteForce, KnownCases)
{
  start_engine_once();
  struct Case {
    const char *name;
    std::vector<std::string> rows;
    int i, j, to_move, plies;
    bool captured;
  } cases[] = {
    // A corner stone that cannot extend: its only move is a suicide.
    {"corner", {"O.X..", "XX...", ".....", ".....", "....."}, 0, 0, WHITE, 2, true},
    // A lone stone in the open.
    {"open", {".....", ".....", "..O..", ".....", "....."}, 2, 2, BLACK, 6, false},
    // Taken in a ko, which its owner retakes at once and then connects.
    {"ko", {".XO..", "XO.O.", ".XO..", ".....", "....."}, 1, 1, BLACK, 10, false},
    // The same stone when its owner cannot retake: a plain capture.
    {"no ko", {".XO..", "XO.O.", ".X...", ".....", "....."}, 1, 1, BLACK, 10, true},
  };
  for (const Case &c : cases) {
    board_size = (int) c.rows.size();
    clear_board();
    for (int i = 0; i < board_size; i++)
      for (int j = 0; j < board_size; j++) {
        char ch = c.rows[i][j];
        if (ch == 'X' || ch == 'O')
          add_stone(POINT_AT(i, j), ch == 'X' ? BLACK : WHITE);
      }
    EXPECT_EQ(proves_capture(POINT_AT(c.i, c.j), c.to_move, c.plies, kRadius),
              c.captured)
        << c.name;
  }
}

}  // namespace
