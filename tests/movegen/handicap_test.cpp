// Fixed handicap placement on every board size and stone count.
#include "fixtures.h"

#include <algorithm>

#include "engine/movegen/handicap.h"

namespace {

// Black stones on the board, as point names, sorted.
std::vector<std::string> black_stones()
{
  std::vector<std::string> out;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && board[pos] == BLACK)
      out.push_back(location_to_string(pos));
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> sorted(std::vector<std::string> v)
{
  std::sort(v.begin(), v.end());
  return v;
}

// The fixed points of a board, in placement order, named by hand: the
// handicap line is the third on boards up to 11, else the fourth.
std::vector<int> fixed_points(int size)
{
  int l = size <= 11 ? 2 : 3;
  int f = size - 1 - l;
  int m = size / 2;
  return {POINT_AT(l, f), POINT_AT(f, l), POINT_AT(l, l), POINT_AT(f, f),
          POINT_AT(m, l), POINT_AT(m, f), POINT_AT(l, m), POINT_AT(f, m),
          POINT_AT(m, m)};
}

TEST(FixedHandicap, EveryBoardSizeAndStoneCount)
{
  for (int size = 5; size <= 19; size++) {
    int limit = (size % 2 == 1 && size > 8) ? 9 : (size >= 7 ? 4 : 0);
    for (int stones = 0; stones <= 10; stones++) {
      SCOPED_TRACE(testing::Message() << size << "x" << size << ", " << stones << " stones");
      start_board(size);
      int placed = place_fixed_handicap(stones);
      int expected = stones < 2 ? 0 : std::min(stones, limit);
      EXPECT_EQ(expected, placed);
      EXPECT_EQ(expected, stones_on_board(BLACK));
      EXPECT_EQ(0, stones_on_board(WHITE));

      // Which points: with 5 or 7 the centre plus one fewer from the
      // table, else the first ones of the table.
      std::vector<int> points = fixed_points(size);
      std::vector<int> want;
      if (expected == 5 || expected == 7) {
        want.assign(points.begin(), points.begin() + expected - 1);
        want.push_back(POINT_AT(size / 2, size / 2));
      }
      else
        want.assign(points.begin(), points.begin() + expected);
      for (int p : want)
        EXPECT_EQ(BLACK, board[p]) << location_to_string(p);
    }
  }
}

TEST(FixedHandicap, KnownLayouts)
{
  struct Case { int size; int stones; std::vector<std::string> points; };
  const Case cases[] = {
    {19, 2, {"Q16", "D4"}},
    {19, 3, {"Q16", "D4", "D16"}},
    {19, 4, {"Q16", "D4", "D16", "Q4"}},
    {19, 9, {"Q16", "D4", "D16", "Q4", "D10", "Q10", "K16", "K4", "K10"}},
    {9, 9, {"G7", "C3", "C7", "G3", "C5", "G5", "E7", "E3", "E5"}},
    {13, 5, {"K10", "D4", "D10", "K4", "G7"}},
    {13, 7, {"K10", "D4", "D10", "K4", "D7", "K7", "G7"}},
    {13, 6, {"K10", "D4", "D10", "K4", "D7", "K7"}},
    {19, 8, {"Q16", "D4", "D16", "Q4", "D10", "Q10", "K16", "K4"}},
    {10, 9, {"H8", "C3", "C8", "H3"}},
    {7, 6, {"E5", "C3", "C5", "E3"}},
    {5, 4, {}},
    {19, 1, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << "x" << c.size << ", " << c.stones);
    start_board(c.size);
    EXPECT_EQ((int) c.points.size(), place_fixed_handicap(c.stones));
    EXPECT_EQ(sorted(c.points), black_stones());
  }
}

TEST(FixedHandicap, StonesBecomeTheInitialPosition)
{
  start_board(19);
  place_fixed_handicap(4);
  EXPECT_EQ(0, movenum);
  EXPECT_EQ(BLACK, initial_board[POINT_AT(3, 3)]);
}

}  // namespace
