// Topological eye values from the diagonals, false and half eyes with
// their attack and defence points, and the quick false-eye test.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/analysis/analysis_board.h"

namespace {

struct eye_space_record test_eye[POS_ARRAY_SIZE];
struct half_eye_record test_heye[POS_ARRAY_SIZE];

// The position with worms, and a one-point black eye space at each given
// point (partitioned, nothing else in the records).
void position(const std::vector<std::string> &rows,
              const std::vector<const char *> &eyes)
{
  analysis_board(rows);
  make_worms();
  memset(test_eye, 0, sizeof(test_eye));
  memset(test_heye, 0, sizeof(test_heye));
  for (const char *name : eyes)
    test_eye[at(name)].color = BLACK;
  partition_eyespaces(test_eye, BLACK);
}

// Black holds the two left columns, an uncapturable white wall the third
// column and B2, the diagonal of the corner point A1.
const std::vector<std::string> corner_rows = {
  "XXO......", "XXO......", "XXO......", "XXO......", "XXO......",
  "XXO......", "XXO......", "XOO......", ".XO......",
};

TEST(HalfEyes, CornerWithAnUncapturableInnerDiagonalIsFalse)
{
  position(corner_rows, {"A1"});
  int a1 = at("A1");
  ASSERT_EQ(worm[at("B2")].attack_code_list[0], 0);
  // Two edge diagonals count 1.0 each, the outer corner 0.0, the white
  // stone on the inner diagonal 2.0.
  EXPECT_FLOAT_EQ(topological_eye(a1, BLACK, test_eye, test_heye), 4.0f);
  EXPECT_TRUE(obvious_false_eye(a1, BLACK));
  EXPECT_EQ(find_half_and_false_eyes(BLACK, test_eye, test_heye, nullptr), 1);
  EXPECT_TRUE(is_false_eye(test_heye, a1));
  EXPECT_FALSE(is_halfeye(test_heye, a1));
  // A one-point false eye becomes a marginal point of its space.
  EXPECT_EQ(test_eye[a1].is_marginal, 1);
  EXPECT_EQ(test_eye[a1].msize, 1);
  // Already marginal: a second call marks nothing more.
  EXPECT_EQ(find_half_and_false_eyes(BLACK, test_eye, test_heye, nullptr), 0);
}

TEST(HalfEyes, EdgeEyeWithOwnDiagonalsIsNeither)
{
  // B9 on the top edge: two diagonals off the board in one coordinate
  // count 1.0 each, its own stones on the others nothing: exactly 2.0.
  position({"X.XXXXXXX", "XXXXXXXXX", ".........", ".........",
            ".........", ".........", ".........", ".........",
            "........."},
           {"B9"});
  int b9 = at("B9");
  EXPECT_FLOAT_EQ(topological_eye(b9, BLACK, test_eye, test_heye), 2.0f);
  find_half_and_false_eyes(BLACK, test_eye, test_heye, nullptr);
  EXPECT_EQ(test_heye[b9].type, 0);
  EXPECT_EQ(test_heye[b9].num_attacks, 0);
  EXPECT_FALSE(obvious_false_eye(b9, BLACK));
}

TEST(HalfEyes, EmptyDiagonalBothSidesCanTakeMakesAHalfEye)
{
  // The eye at E5: black on D6 and F4, the uncapturable white wall on D4,
  // and F6 empty, where white may play.
  position({".........", ".........", ".........", "...XX....",
            "..OX.X...", "..OOXX...", "..OO.....", "..OO.....",
            "..OO....."},
           {"E5"});
  int e5 = at("E5");
  int f6 = at("F6");
  ASSERT_EQ(worm[at("D4")].attack_code_list[0], 0);
  float value = topological_eye(e5, BLACK, test_eye, test_heye);
  EXPECT_GT(value, 2.0f);
  EXPECT_LT(value, 4.0f);
  // A half eye stays a proper point: the records are left exactly as the
  // partition made them, so the owl need not partition them again.
  struct eye_space_record partitioned[POS_ARRAY_SIZE];
  memcpy(partitioned, test_eye, sizeof(partitioned));
  EXPECT_EQ(find_half_and_false_eyes(BLACK, test_eye, test_heye, nullptr), 0);
  EXPECT_EQ(memcmp(partitioned, test_eye, sizeof(partitioned)), 0);
  ASSERT_TRUE(is_halfeye(test_heye, e5));
  ASSERT_EQ(test_heye[e5].num_attacks, 1);
  EXPECT_EQ(test_heye[e5].attack_point[0], f6);
  ASSERT_EQ(test_heye[e5].num_defenses, 1);
  EXPECT_EQ(test_heye[e5].defense_point[0], f6);
  EXPECT_FALSE(obvious_false_eye(e5, BLACK));
}

TEST(HalfEyes, MaskSkipsSpacesBelowTwo)
{
  position(corner_rows, {"A1"});
  int a1 = at("A1");
  int mask[POS_ARRAY_SIZE];
  memset(mask, 0, sizeof(mask));
  mask[a1] = 1;
  EXPECT_EQ(find_half_and_false_eyes(BLACK, test_eye, test_heye, mask), 0);
  EXPECT_EQ(test_heye[a1].type, 0);
  EXPECT_EQ(test_eye[a1].is_marginal, 0);
  mask[a1] = 2;
  EXPECT_EQ(find_half_and_false_eyes(BLACK, test_eye, test_heye, mask), 1);
  EXPECT_TRUE(is_false_eye(test_heye, a1));
}

}  // namespace
