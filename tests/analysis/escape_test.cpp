// The escape search: which points it reaches in four steps, what stops
// it (opponent stones beside the way, possible cuts at the dragon's own
// stones), and that it leaves no visit marks behind; and the moyo sizes
// of the dragons.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis_board.h"

namespace {

// The escape potential of a lone black stone at K10 on an empty 19x19
// board (plus the given white stones) when only `valued` has escape
// value 1.
int escape_with_value_at(const char *valued,
                         const std::vector<const char *> &white = {})
{
  analysis_board(std::vector<std::string>(19, std::string(19, '.')));
  add_stone(at("K10"), BLACK);
  for (const char *w : white)
    add_stone(at(w), WHITE);
  memset(cutting_points, 0, sizeof(cutting_points));
  char goal[POS_ARRAY_SIZE];
  char escape_value[POS_ARRAY_SIZE];
  memset(goal, 0, sizeof(goal));
  memset(escape_value, 0, sizeof(escape_value));
  goal[at("K10")] = 1;
  escape_value[at(valued)] = 1;
  return dragon_escape(goal, BLACK, escape_value);
}

TEST(Escape, ValuesCountOnlyAtTheFourthStep)
{
  // Orthogonal steps everywhere, a diagonal step only from the dragon
  // itself: N12 is four steps away over L11, N13 five.
  const struct {
    const char *point;
    int expected;
  } cases[] = {
    {"K14", 1}, {"O10", 1}, {"K6", 1}, {"N12", 1},
    {"K13", 0}, {"K15", 0}, {"N13", 0}, {"M12", 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(escape_with_value_at(c.point), c.expected) << c.point;
  // The visit marks are cleared: the same question gives the same answer.
  EXPECT_EQ(escape_with_value_at("K14"), 1);
  EXPECT_EQ(escape_with_value_at("K14"), 1);
}

TEST(Escape, OpponentStonesBesideTheWayStopIt)
{
  // K14 is entered from K13 only when K15, J14 and L14 hold no white
  // stone; a white stone a point further off does not matter.
  EXPECT_EQ(escape_with_value_at("K14", {"K15"}), 0);
  EXPECT_EQ(escape_with_value_at("K14", {"L14"}), 0);
  EXPECT_EQ(escape_with_value_at("K14", {"M14"}), 1);
  // A white stone next to the dragon closes its own point and the
  // diagonal steps beside it, not the other ways out.
  EXPECT_EQ(escape_with_value_at("K14", {"K11"}), 0);
  EXPECT_EQ(escape_with_value_at("K6", {"K11"}), 1);
}

TEST(Escape, CutsAtTheDragonBlockEveryRoute)
{
  analysis_board(std::vector<std::string>(19, std::string(19, '.')));
  add_stone(at("K10"), BLACK);
  add_stone(at("K11"), BLACK);
  char goal[POS_ARRAY_SIZE];
  char escape_value[POS_ARRAY_SIZE];
  memset(goal, 0, sizeof(goal));
  memset(escape_value, 1, sizeof(escape_value));
  goal[at("K10")] = goal[at("K11")] = 1;
  memset(cutting_points, 0, sizeof(cutting_points));
  int open = dragon_escape(goal, BLACK, escape_value);
  EXPECT_GT(open, 0);
  // White can cut at one stone: the other still leads out.
  cutting_points[at("K10")] = BLACK;
  int half = dragon_escape(goal, BLACK, escape_value);
  EXPECT_GT(half, 0);
  EXPECT_LT(half, open);
  cutting_points[at("K11")] = BLACK;
  EXPECT_EQ(dragon_escape(goal, BLACK, escape_value), 0);
  // A cut only black could make does not stop black.
  cutting_points[at("K10")] = cutting_points[at("K11")] = WHITE;
  EXPECT_EQ(dragon_escape(goal, BLACK, escape_value), open);
  memset(cutting_points, 0, sizeof(cutting_points));
}

// Moyo sizes: a moyo point counts for its equally close worms in equal
// shares, a point of the owner's own stone counts for nothing, and a
// second influence record only ever lowers a dragon's size (its value
// follows the size it keeps).
TEST(MoyoSizes, APointIsSharedAmongItsClosestWorms)
{
  analysis_board(std::vector<std::string>(9, "........."));
  add_stone(at("C5"), WHITE);
  add_stone(at("E7"), WHITE);
  add_stone(at("G5"), WHITE);
  make_worms();
  compute_worm_influence();
  make_dragons(1);
  ASSERT_EQ(number_of_dragons, 3);
  ASSERT_EQ(number_close_white_worms[at("E5")], 3);
  ASSERT_EQ(number_close_white_worms[at("E6")], 1);
  memset(cutting_points, 0, sizeof(cutting_points));

  // White moyo at E5 (value 1.5, counted as 1), E6 (0.5) and on C5.
  static struct influence_record q;
  memset(&q, 0, sizeof(q));
  for (const char *p : {"E5", "E6", "C5"})
    q.influence_white[at(p)] = 100.0f;
  q.territory_value[at("E5")] = 1.5f;
  q.territory_value[at("E6")] = 0.5f;
  q.territory_value[at("C5")] = 1.5f;
  for (int d = 0; d < number_of_dragons; d++)
    dragon2[d].moyo_size = 800;
  compute_surrounding_moyo_sizes(&q);
  EXPECT_EQ(DRAGON2(at("C5")).moyo_size, 0);
  EXPECT_NEAR(DRAGON2(at("C5")).moyo_territorial_value, 1.0 / 3, 1e-6);
  EXPECT_EQ(DRAGON2(at("G5")).moyo_size, 0);
  EXPECT_NEAR(DRAGON2(at("G5")).moyo_territorial_value, 1.0 / 3, 1e-6);
  EXPECT_EQ(DRAGON2(at("E7")).moyo_size, 1);
  EXPECT_NEAR(DRAGON2(at("E7")).moyo_territorial_value, 1.0 / 3 + 0.5, 1e-6);

  // A record without moyo: E7 drops to nothing, the others keep theirs.
  memset(&q, 0, sizeof(q));
  compute_surrounding_moyo_sizes(&q);
  EXPECT_EQ(DRAGON2(at("E7")).moyo_size, 0);
  EXPECT_FLOAT_EQ(DRAGON2(at("E7")).moyo_territorial_value, 0.0f);
  EXPECT_NEAR(DRAGON2(at("C5")).moyo_territorial_value, 1.0 / 3, 1e-6);
}

}  // namespace
