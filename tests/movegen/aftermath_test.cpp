// Aftermath moves on positions whose analysis records the test sets: the
// settled area and its reach, capturing in atari first, the approach walk,
// and legality of every proposal.
#include "fixtures.h"

#include "engine/mokan.h"
#include "engine/movegen/aftermath.h"

namespace {

class Aftermath : public ::testing::Test {
protected:
  static void SetUpTestSuite() { init_mokan(1.0f, 1); }
  void SetUp() override { verbose = 0; }

  // The position with nothing settled: every worm unconditionally
  // unknown, every dragon alive.
  void position(const std::vector<std::string> &rows)
  {
    setup_position(rows);
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (ON_BOARD(pos) && IS_STONE(board[pos])) {
        worm[pos].unconditional_life_status = UNKNOWN;
        dragon[pos].status = ALIVE;
      }
  }
  void invincible(int str)
  {
    change_worm(str, [](worm_record &w) { w.invincible = 1; });
  }
  void unconditionally_dead(int str)
  {
    change_worm(str, [](worm_record &w) { w.unconditional_life_status = DEAD; });
  }
};

TEST_F(Aftermath, NothingSettledReachesNothing)
{
  position({
    ".........",
    ".XX...O..",
    ".X....O..",
    ".........",
    ".........",
    ".........",
    "....X....",
    ".........",
    ".........",
  });
  int control[400];
  int move = NO_MOVE;
  aftermath_genmove(&move, BLACK, control, 0);
  for (int pos = 0; pos < 400; pos++)
    EXPECT_EQ(0, control[pos]) << pos;
  EXPECT_EQ(0, stackp);
}

TEST_F(Aftermath, SettledAreaReachesThroughEmptyPoints)
{
  // The invincible black wall reaches every empty point it can walk to;
  // the white stones walled off in the corner are not reached.
  position({
    ".X.......",
    ".X.......",
    ".X.......",
    ".X.......",
    ".X.......",
    ".X.......",
    ".X.....XX",
    ".X.....XO",
    ".X.....XO",
  });
  invincible(POINT_AT(0, 1));
  int control[400];
  int move = NO_MOVE;
  aftermath_genmove(&move, BLACK, control, 0);
  EXPECT_EQ(1, control[POINT_AT(0, 1)]);
  EXPECT_EQ(1, control[POINT_AT(0, 0)]);
  EXPECT_EQ(1, control[POINT_AT(4, 5)]);
  EXPECT_EQ(0, control[POINT_AT(8, 8)]);
}

TEST_F(Aftermath, ApproachWalksToTheSettledArea)
{
  position({
    ".X.......",
    ".X.......",
    ".X.......",
    ".X.......",
    ".X...X...",
    ".X.......",
    ".X.......",
    ".X.......",
    ".X.......",
  });
  invincible(POINT_AT(0, 1));
  int move = NO_MOVE;
  ASSERT_EQ(1, aftermath_genmove(&move, BLACK, nullptr, 0));
  EXPECT_EQ(POINT_AT(4, 2), move);
}

TEST_F(Aftermath, StringInAtariNextToTheSettledAreaIsCapturedFirst)
{
  // White's A8 is in atari against the invincible wall; the lone white
  // stone E6 would give the approach and eye-splitting phases work too.
  position({
    "XX.......",
    "OX.......",
    ".X.......",
    ".X..O....",
    ".X.......",
    ".X.......",
    ".X.......",
    ".X.......",
    ".X.......",
  });
  invincible(POINT_AT(0, 1));
  int move = NO_MOVE;
  ASSERT_EQ(1, aftermath_genmove(&move, BLACK, nullptr, 0));
  EXPECT_EQ(POINT_AT(2, 0), move) << location_to_string(move);
}

TEST_F(Aftermath, ProposalsAreLegal)
{
  // The approach from the white stone B9 ends at A9, where black would
  // have no liberty: white's A8 is dead (settled) but still on the board.
  position({
    ".O.....",
    "OX.....",
    ".X.....",
    "XX.....",
    ".......",
    ".......",
    ".......",
  });
  invincible(POINT_AT(1, 1));
  unconditionally_dead(POINT_AT(1, 0));
  ASSERT_FALSE(is_legal(POINT_AT(0, 0), BLACK));
  int move = NO_MOVE;
  int result = aftermath_genmove(&move, BLACK, nullptr, 0);
  if (result > 0) {
    EXPECT_NE(POINT_AT(0, 0), move);
    EXPECT_TRUE(is_legal(move, BLACK)) << location_to_string(move);
  }
  EXPECT_EQ(0, stackp);
}

}  // namespace
