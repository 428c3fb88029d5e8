// Liberty filling on positions whose analysis records the test sets: the
// dame between two living groups, the back-capture of an illegal fill, a
// board with nothing left to fill, and backfilling that finds the fill
// safe after all.
//
// The groups next to the fills have room for two eyes, so owl reading
// finds them defended.
#include "fixtures.h"

#include "engine/mokan.h"
#include "engine/movegen/filllib.h"
#include "engine/reading/reading.h"

namespace {

class FillLiberty : public ::testing::Test {
protected:
  static void SetUpTestSuite() { init_mokan(1.0f, 1); }
  void SetUp() override { verbose = 0; }

  void position(const std::vector<std::string> &rows)
  {
    setup_position(rows);
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (ON_BOARD(pos) && IS_STONE(board[pos]))
        dragon[pos].status = ALIVE;
  }
};

TEST_F(FillLiberty, DameBetweenLivingGroups)
{
  position({
    "..X.O..",
    "..X.O..",
    "..X.O..",
    "..X.O..",
    "..X.O..",
    "..X.O..",
    "..X.O..",
  });
  for (int color : {BLACK, WHITE}) {
    int fill = NO_MOVE;
    EXPECT_EQ(1, fill_liberty(&fill, color));
    EXPECT_EQ(POINT_AT(0, 3), fill);
    EXPECT_EQ(0, stackp);
  }
}

TEST_F(FillLiberty, NothingLeftToFill)
{
  position({
    "..XXO..",
    "..XXO..",
    "..XXO..",
    "..XXO..",
    "..XXO..",
    "..XXO..",
    "..XXO..",
  });
  int fill = NO_MOVE;
  EXPECT_EQ(0, fill_liberty(&fill, BLACK));
  EXPECT_EQ(0, fill_liberty(&fill, WHITE));
}

TEST_F(FillLiberty, IllegalFillBecomesABackCapture)
{
  // Black cannot play A7: both white neighbours keep a liberty.  The white
  // stone B7 belongs to a group that is not alive and can be captured at
  // C7 (as the worm records say); the white stone A6 is alive.
  position({
    ".O.....",
    "OX.....",
    ".X.....",
    "XX.....",
    ".......",
    ".......",
    ".......",
  });
  change_dragon(POINT_AT(0, 1), [](dragon_record &d) { d.status = CRITICAL; });
  change_worm(POINT_AT(0, 1), [](worm_record &w) {
    w.attack_code_list[0] = WIN;
    w.attack_point_list[0] = POINT_AT(0, 2);
  });
  int fill = NO_MOVE;
  ASSERT_FALSE(is_legal(POINT_AT(0, 0), BLACK));
  EXPECT_EQ(1, fill_liberty(&fill, BLACK));
  EXPECT_EQ(POINT_AT(0, 2), fill);
}

TEST_F(FillLiberty, BackfillingWhereNothingCanBeCaptured)
{
  // A fill the opponent cannot capture needs no backfilling move: the
  // answer is "none", never a failed assertion.
  position({
    ".......",
    ".XX.OO.",
    ".......",
    ".......",
    ".......",
    ".......",
    ".......",
  });
  int backfill = NO_MOVE;
  EXPECT_EQ(0, find_backfilling_move(POINT_AT(1, 3), BLACK, &backfill));
  EXPECT_EQ(0, find_backfilling_move(POINT_AT(4, 4), WHITE, &backfill));
  EXPECT_EQ(0, stackp);
}

TEST_F(FillLiberty, BackfillingPreparesAnUnsafeFill)
{
  // A black stone at D1 would stand in atari at C1 (white's capture there
  // is no ko: the capturing stone keeps C2); once black has played C1
  // itself, D1 is connected and safe.
  position({
    ".......",
    ".......",
    ".......",
    ".......",
    "XXX....",
    "XX.OOOO",
    "XX..O.O",
  });
  int fill_point = POINT_AT(6, 3);
  ASSERT_NE(WIN, safe_move(fill_point, BLACK));
  int backfill = NO_MOVE;
  ASSERT_EQ(1, find_backfilling_move(fill_point, BLACK, &backfill));
  EXPECT_EQ(POINT_AT(6, 2), backfill);
  EXPECT_EQ(0, stackp);
}

TEST_F(FillLiberty, ConfirmationNeedsAStoneOfTheMover)
{
  position({
    ".......",
    ".......",
    ".......",
    "...X...",
    ".......",
    ".......",
    ".......",
  });
  int defense = 99;
  EXPECT_EQ(0, filllib_confirm_safety(POINT_AT(0, 0), BLACK, &defense));
  EXPECT_EQ(NO_MOVE, defense);
  EXPECT_EQ(1, filllib_confirm_safety(POINT_AT(2, 3), BLACK, &defense));
  EXPECT_EQ(1, filllib_confirm_safety(POINT_AT(2, 2), BLACK, &defense));
  EXPECT_EQ(1, filllib_confirm_safety(POINT_AT(1, 3), BLACK, &defense));
  EXPECT_EQ(0, filllib_confirm_safety(POINT_AT(0, 3), BLACK, &defense));
}

}  // namespace
