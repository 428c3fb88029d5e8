// The surround test on hand-made neighbourhoods: the dragons of a position
// are built, then the dragon examined is given exactly the hostile
// neighbours the case names, so that the polygon alone decides.
#include <vector>

#include <gtest/gtest.h>

#include "analysis_board.h"

namespace {

struct Point {
  int row;
  int col;
};

// A 19x19 board with the black goal stones and the white stones; every
// white dragon becomes the only neighbours of the first goal stone's
// dragon.  Returns the surround status and the polygon's size.
int surround(const std::vector<Point> &black, const std::vector<Point> &white,
             int *size)
{
  std::vector<std::string> rows(19, std::string(19, '.'));
  analysis_board(rows);
  for (const Point &p : black)
    add_stone(POINT_AT(p.row, p.col), BLACK);
  for (const Point &p : white)
    add_stone(POINT_AT(p.row, p.col), WHITE);
  make_worms();
  compute_worm_influence();
  make_dragons(1);
  int goal = POINT_AT(black[0].row, black[0].col);
  for (int d = 0; d < number_of_dragons; d++)
    dragon2[d].neighbors = dragon2[d].hostile_neighbors = 0;
  for (const Point &p : white)
    add_adjacent_dragons(dragon[goal].id, dragon[POINT_AT(p.row, p.col)].id);
  for (size_t k = 1; k < black.size(); k++)
    add_adjacent_dragons(dragon[goal].id,
                         dragon[POINT_AT(black[k].row, black[k].col)].id);
  return compute_surroundings(goal, 0, 0, size);
}

// The goal K10 with four white stones a rows above and below and b
// columns left and right: consecutive corners a*a + b*b apart.  The
// stones stay off the third line, where the edge would add a corner.
int diamond(int a, int b)
{
  int size = -1;
  return surround({{9, 9}}, {{9 - a, 9}, {9, 9 + b}, {9 + a, 9}, {9, 9 - b}},
                  &size);
}

TEST(Surround, GapsBetweenCorners)
{
  EXPECT_EQ(diamond(5, 1), 1);  // 26 apart
  EXPECT_EQ(diamond(5, 2), 2);  // 29
  EXPECT_EQ(diamond(6, 4), 2);  // 52
  EXPECT_EQ(diamond(5, 5), 2);  // 50
  EXPECT_EQ(diamond(6, 5), 0);  // 61
}

TEST(Surround, NoHostileNeighbourLeavesTheSizeAlone)
{
  analysis_board(std::vector<std::string>(9, "........."));
  add_stone(at("E5"), BLACK);
  make_worms();
  compute_worm_influence();
  make_dragons(1);
  int size = -7;
  EXPECT_EQ(compute_surroundings(at("E5"), 0, 0, &size), 0);
  EXPECT_EQ(size, -7);
  EXPECT_EQ(is_surrounded(at("E5")), 0);
}

TEST(Surround, CornersOnTheEdgeLeaveNoGap)
{
  // Two corners on the first line, far apart, and one below the goal.
  int size = -1;
  EXPECT_EQ(surround({{2, 9}}, {{0, 4}, {0, 14}, {5, 9}}, &size), 2);
  EXPECT_GT(size, 0);
}

TEST(Surround, DiamondSurroundsItsCentre)
{
  int size = -1;
  EXPECT_EQ(surround({{9, 9}},
                     {{9, 7}, {10, 8}, {11, 9}, {10, 10}, {9, 11}, {8, 10},
                      {7, 9}, {8, 8}},
                     &size),
            1);
  // Rows 7 to 11 of the diamond: 1 + 3 + 5 + 3 + 1 points.
  EXPECT_EQ(size, 13);
}

TEST(Surround, JumpToAnOwnStoneOutsideGetsOut)
{
  // White closes K10 on the left; to the right the black stone M10 lies
  // beyond the polygon, two steps away over an open point.
  const std::vector<Point> white = {{8, 9}, {10, 9}, {9, 8}, {7, 10},
                                    {11, 10}};
  int size = -1;
  EXPECT_NE(surround({{9, 9}}, white, &size), 0);
  EXPECT_EQ(surround({{9, 9}, {9, 11}}, white, &size), 0);
}

TEST(Surround, GoalStoneOutsideThePolygon)
{
  // A white ring around K10 closes at row 8; the black string K10-K13
  // leaves it upwards: K12 lies on the border, K13 outside.
  const std::vector<Point> white = {{8, 8},  {8, 10}, {9, 7},  {9, 11},
                                    {10, 8}, {10, 10}, {11, 9}};
  int size = -1;
  EXPECT_EQ(surround({{9, 9}, {8, 9}}, white, &size), 1);
  EXPECT_EQ(surround({{9, 9}, {8, 9}, {7, 9}}, white, &size), 2);
  EXPECT_EQ(surround({{9, 9}, {8, 9}, {7, 9}, {6, 9}}, white, &size), 0);
}

}  // namespace
