// The opening databases: the free handicap placement that the handicap
// patterns drive, and what the whole-board opening tables promise.
#include <gtest/gtest.h>

#include <set>

#include "engine/movegen/handicap.h"
#include "fixture.h"

namespace {

std::set<int> black_stones()
{
  std::set<int> out;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (ON_BOARD(pos) && board[pos] == BLACK)
      out.insert(pos);
  return out;
}

// The handicap patterns place the stones where a fixed placement would:
// the corners' 4-4 points, then opposite side star points, the centre for
// an odd number.  Every seed gives the same points.
TEST(HandicapPatterns, FreePlacementTakesTheStarPoints)
{
  handicap_pattern_database = &handipat_db;
  handicap_fallback_move = nullptr;
  const std::set<int> corners = {POINT_AT(3, 3), POINT_AT(3, 15), POINT_AT(15, 3), POINT_AT(15, 15)};
  const int centre = POINT_AT(9, 9);
  const int left = POINT_AT(9, 3), right = POINT_AT(9, 15), top = POINT_AT(3, 9), bottom = POINT_AT(15, 9);
  for (int seed = 1; seed <= 4; seed++) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int stones = 2; stones <= 9; stones++) {
      SCOPED_TRACE(std::to_string(stones) + " stones");
      start_patdb_board(19);
      set_random_seed(seed);
      ASSERT_EQ(stones, place_free_handicap(stones));
      std::set<int> placed = black_stones();
      ASSERT_EQ((size_t)stones, placed.size());
      int on_corners = 0;
      for (int p : corners)
        on_corners += placed.count(p);
      EXPECT_EQ(std::min(stones, 4), on_corners);
      EXPECT_EQ(stones >= 5 && stones % 2 == 1, placed.count(centre) == 1);
      // Side star points come in opposite pairs.
      int sides = stones - on_corners - (int)placed.count(centre);
      EXPECT_EQ(stones >= 6 ? (stones >= 8 ? 4 : 2) : 0, sides);
      if (sides == 2) {
        bool across = (placed.count(left) && placed.count(right)) || (placed.count(top) && placed.count(bottom));
        EXPECT_TRUE(across);
      }
    }
  }
  handicap_pattern_database = nullptr;
}

}  // namespace
