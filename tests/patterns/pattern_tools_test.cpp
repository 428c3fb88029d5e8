// Grid prefilter derivation and element order.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "patterns/pattern_tools.h"
#include "patterns/symmetry.h"

namespace {

TEST(Grid, KnownPattern)
{
  // O at the anchor, X below it, x to its left, o two rows up (outside).
  pattern_element points[] = {{pattern_offset(0, 0), ELEM_OWN},
                              {pattern_offset(1, 0), ELEM_OPPONENT},
                              {pattern_offset(0, -1), ELEM_OPPONENT_OR_EMPTY},
                              {pattern_offset(-2, 0), ELEM_OWN_OR_EMPTY}};
  uint32_t mask[8], value[8];
  pattern_grid_from_points(points, 4, mask, value);
  // Block point (r, c) for r, c in -1..2 sits at bits 30 - 2 * ((r + 1) * 4 + (c + 1)).
  auto at = [](int r, int c, uint32_t code) { return code << (30 - 2 * ((r + 1) * 4 + (c + 1))); };
  EXPECT_EQ(mask[0], at(0, 0, 3) | at(1, 0, 3) | at(0, -1, 1));
  EXPECT_EQ(value[0], at(0, 0, 1) | at(1, 0, 2));
  // Half turn: X goes up, x goes right, o lands two rows down (inside).
  EXPECT_EQ(mask[2], at(0, 0, 3) | at(-1, 0, 3) | at(0, 1, 1) | at(2, 0, 2));
  EXPECT_EQ(value[2], at(0, 0, 1) | at(-1, 0, 2));
}

// For random points and random blocks the prefilter passes exactly when
// every constrained point of the block fits; an off-board code (3) never
// fits a constrained point.
TEST(Grid, AgreesWithPointByPointTest)
{
  std::mt19937 rng(5);
  for (int round = 0; round < 200; round++) {
    std::vector<pattern_element> points;
    for (int di = -2; di <= 2; di++)
      for (int dj = -2; dj <= 2; dj++)
        if (rng() % 3 == 0)
          points.push_back({pattern_offset(di, dj), (int)(rng() % 8)});
    uint32_t mask[8], value[8];
    pattern_grid_from_points(points.data(), (int)points.size(), mask, value);
    for (int probe = 0; probe < 50; probe++) {
      int codes[4][4];
      uint32_t block = 0;
      for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
          codes[r][c] = rng() % 4;
          block = (block << 2) | codes[r][c];
        }
      for (int t = 0; t < 8; t++) {
        bool fits = true;
        for (const pattern_element& p : points) {
          int ti, tj;
          transform2(pattern_offset_di(p.offset_index), pattern_offset_dj(p.offset_index), &ti,
                     &tj, t);
          if (ti < -1 || ti > 2 || tj < -1 || tj > 2)
            continue;
          int v = codes[ti + 1][tj + 1];
          switch (p.att) {
            case ELEM_OWN: fits &= v == 1; break;
            case ELEM_OPPONENT: fits &= v == 2; break;
            case ELEM_OPPONENT_OR_EMPTY: fits &= v == 0 || v == 2; break;
            case ELEM_OWN_OR_EMPTY: fits &= v == 0 || v == 1; break;
            default: fits &= v == 0; break;
          }
        }
        ASSERT_EQ((block & mask[t]) == value[t], fits) << round << " " << t;
      }
    }
  }
}

TEST(Elements, StoredOrder)
{
  pattern_element e[] = {{1, ELEM_EMPTY}, {2, ELEM_OWN_OR_EMPTY}, {3, ELEM_OPPONENT},
                         {4, ELEM_EMPTY_MARKED}, {5, ELEM_OWN}, {6, ELEM_EMPTY_SPECIAL},
                         {7, ELEM_OPPONENT_OR_EMPTY}, {8, ELEM_OPPONENT}, {9, ELEM_EMPTY_SPARE}};
  pattern_sort_elements(e, 9);
  const int offsets[9] = {6, 4, 3, 8, 5, 7, 2, 1, 9};
  for (int k = 0; k < 9; k++)
    EXPECT_EQ(e[k].offset_index, offsets[k]) << k;
}

}  // namespace
