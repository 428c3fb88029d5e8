// adjacent_to_nondead_stone: which neighbours count, and the reading it is
// called from is left exactly as it was, komaster state included.
#include "fixtures.h"

#include "engine/mokan.h"
#include "engine/movegen/move_safety.h"

namespace {

class MoveSafety : public ::testing::Test {
protected:
  static void SetUpTestSuite() { init_mokan(1.0f, 1); }
};

TEST_F(MoveSafety, NeighboursThatCount)
{
  setup_position({
    ".........",
    ".X.......",
    ".........",
    ".....O...",
    ".........",
    ".........",
    "......X..",
    ".........",
    ".........",
  });
  struct Case { int pos; int color; int dead; int expected; };
  const Case cases[] = {
    {POINT_AT(1, 2), BLACK, 0, 1},   // next to B8
    {POINT_AT(2, 2), BLACK, 0, 1},   // diagonal
    {POINT_AT(1, 3), BLACK, 0, 1},   // two steps, empty between
    {POINT_AT(1, 4), BLACK, 0, 0},   // three steps
    {POINT_AT(1, 2), BLACK, 1, 0},   // B8's dragon is dead
    {POINT_AT(1, 2), WHITE, 0, 0},   // no white stone near
    {POINT_AT(1, 1), BLACK, 0, 0},   // occupied: illegal
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(location_to_string(c.pos));
    change_dragon(POINT_AT(1, 1), [&](dragon_record &d) {
      d.status = c.dead ? DEAD : ALIVE;
    });
    EXPECT_EQ(c.expected, adjacent_to_nondead_stone(c.pos, c.color));
    EXPECT_EQ(0, stackp);
  }
}

// State of the reading at one level of the stack.
struct Level {
  int komaster;
  int kom_pos;
  HashKey hash;
  int ko_pos;
};

Level current_level()
{
  return {komaster, kom_pos, board_hash, board_ko_pos};
}

TEST_F(MoveSafety, ReadingDepthThreeIsLeftAsItWas)
{
  // A ko at C7/B7: black takes, white takes back as a conditional ko (the
  // komaster becomes white), black plays elsewhere.
  setup_position({
    ".........",
    ".XO......",
    "XO.O.....",
    ".XO......",
    ".........",
    ".........",
    "......X..",
    ".........",
    ".........",
  });
  std::vector<Level> levels;
  levels.push_back(current_level());
  ASSERT_TRUE(trymove(POINT_AT(2, 2), BLACK, "test", NO_MOVE));
  levels.push_back(current_level());
  int conditional = 0;
  ASSERT_TRUE(komaster_trymove(POINT_AT(2, 1), WHITE, "test", NO_MOVE,
                               &conditional, 1));
  ASSERT_TRUE(conditional);
  ASSERT_EQ(WHITE, komaster);
  levels.push_back(current_level());
  ASSERT_TRUE(trymove(POINT_AT(7, 7), BLACK, "test", NO_MOVE));
  levels.push_back(current_level());
  ASSERT_EQ(3, stackp);

  EXPECT_EQ(1, adjacent_to_nondead_stone(POINT_AT(6, 7), BLACK));

  ASSERT_EQ(3, stackp);
  const int moves[] = {POINT_AT(2, 2), POINT_AT(2, 1), POINT_AT(7, 7)};
  const int colors[] = {BLACK, WHITE, BLACK};
  for (int k = 0; k < 3; k++) {
    int m, c;
    get_move_from_stack(k, &m, &c);
    EXPECT_EQ(moves[k], m);
    EXPECT_EQ(colors[k], c);
  }
  for (int k = 3; k >= 0; k--) {
    SCOPED_TRACE(k);
    EXPECT_EQ(levels[k].komaster, komaster);
    EXPECT_EQ(levels[k].kom_pos, kom_pos);
    EXPECT_EQ(levels[k].hash, board_hash);
    EXPECT_EQ(levels[k].ko_pos, board_ko_pos);
    if (k > 0)
      popgo();
  }
}

}  // namespace
