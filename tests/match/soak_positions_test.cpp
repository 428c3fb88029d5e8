// The soak's hard positions are what they claim to be, and the runner
// reads them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/harness/match/match_game.h"
#include "tools/harness/match/rules_board.h"

using namespace gomatch;

namespace {

RulesBoard load(const std::string &name, StartPosition *pos)
{
  std::string why;
  EXPECT_TRUE(load_position(std::string(SOAK_POSITIONS) + "/" + name, pos, &why)) << why;
  RulesBoard b(pos->size);
  for (auto [color, point] : pos->placements)
    EXPECT_EQ(b.play(color, point), Verdict::LEGAL);
  return b;
}

TEST(SoakPositions, LatticeOfStonesWithOneLibertyEach)
{
  StartPosition pos;
  RulesBoard b = load("lattice.sgf", &pos);
  ASSERT_EQ(b.size(), 19);
  EXPECT_EQ(pos.to_move, BLACK);
  int stones[3] = {0, 0, 0};
  for (int r = 0; r < 19; r++)
    for (int c = 0; c < 19; c++) {
      int p = b.point(r, c);
      if (b.at(p) == EMPTY)
        continue;
      stones[b.at(p)]++;
      EXPECT_EQ(b.string_size(p), 1) << b.vertex(p);
      EXPECT_EQ(b.liberty_count(p), 1) << b.vertex(p);
    }
  // Most of the board: the empty points are the stones' liberties.
  EXPECT_GT(stones[BLACK] + stones[WHITE], 250);
  EXPECT_GT(stones[WHITE], 120);
  EXPECT_GT(stones[BLACK], 120);
}

TEST(SoakPositions, TwoWallsAcrossAnOpenLine)
{
  StartPosition pos;
  RulesBoard b = load("walls.sgf", &pos);
  ASSERT_EQ(b.size(), 19);
  // One string a colour, each with two eyes of its own.
  std::set<int> strings[3];
  int eyes[3] = {0, 0, 0};
  for (int r = 0; r < 19; r++)
    for (int c = 0; c < 19; c++) {
      int p = b.point(r, c);
      if (b.at(p) != EMPTY)
        strings[b.at(p)].insert(b.string_id(p));
      for (int color : {BLACK, WHITE})
        eyes[color] += b.is_eye(color, p);
    }
  EXPECT_EQ(strings[BLACK].size(), 1u);
  EXPECT_EQ(strings[WHITE].size(), 1u);
  EXPECT_EQ(eyes[BLACK], 2);
  EXPECT_EQ(eyes[WHITE], 2);
  // Every point of the tenth line touches both walls.
  for (int c = 0; c < 19; c++) {
    int p = b.point(9, c);
    EXPECT_EQ(b.at(p), EMPTY);
    EXPECT_EQ(b.at(b.up(p)), BLACK);
    EXPECT_EQ(b.at(b.down(p)), WHITE);
  }
}

}  // namespace
