// Opening moves: the whole-board tables, the empty corners, the centre of
// small boards, the canonical half of symmetric positions, and the bound
// of the opening table list.
#include "fixtures.h"

#include <set>

#include "engine/mokan.h"
#include "engine/movegen/fuseki.h"
#include "patterns/db/databases.h"
#include "patterns/symmetry.h"

namespace {

class Fuseki : public ::testing::Test {
protected:
  static void SetUpTestSuite() { init_mokan(1.0f, 1); }
  void SetUp() override
  {
    fusekidb = 1;
    disable_fuseki = 0;
    verbose = 0;
  }
  void TearDown() override { fusekidb = 1; }

  void generate(const std::vector<std::string> &rows, int color, int seed = 1)
  {
    setup_position(rows);
    set_random_seed(seed);
    fuseki(color);
  }
};

std::vector<std::string> empty_board(int size)
{
  return std::vector<std::string>(size, std::string(size, '.'));
}

// Points whose minimum accepted value is exactly value.
std::set<int> points_valued(float value)
{
  std::set<int> out;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && move[pos].min_accepted_value == value)
      out.insert(pos);
  return out;
}

std::set<int> points_with_value()
{
  std::set<int> out;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && move[pos].min_accepted_value > 0.0f)
      out.insert(pos);
  return out;
}

// Every move of the table's entries without stones, in all symmetries.
std::set<int> empty_board_table_moves(fullboard_entry *table)
{
  std::set<int> out;
  int m = (board_size - 1) / 2;
  for (fullboard_entry *e = table; e->stones; e++)
    if (e->stone_count == 0)
      for (int t = 0; t < 8; t++)
        out.insert(POINT_AT(m, m) + transformation[e->suggested_move][t]);
  return out;
}

// Is pos one of the eight corner points of some corner?
bool is_corner_point(int pos)
{
  const int lines[8][2] = {{3, 3}, {3, 4}, {4, 3}, {4, 4},
                           {5, 3}, {3, 5}, {5, 4}, {4, 5}};
  int i = POS_ROW(pos), j = POS_COL(pos);
  int from_top = i + 1, from_bottom = board_size - i;
  int from_left = j + 1, from_right = board_size - j;
  for (const auto &l : lines)
    for (int a : {from_top, from_bottom})
      for (int b : {from_left, from_right})
        if (a == l[0] && b == l[1])
          return true;
  return false;
}

TEST_F(Fuseki, EmptyBoardTakesOneTableMoveAndMarksTheOthers)
{
  for (int size : {9, 13, 19}) {
    SCOPED_TRACE(size);
    generate(empty_board(size), BLACK);
    fullboard_entry *table = size == 9 ? fuseki9 : size == 13 ? fuseki13 : fuseki19;
    std::set<int> table_moves = empty_board_table_moves(table);
    std::set<int> chosen = points_valued(75.0f);
    ASSERT_EQ(1u, chosen.size());
    EXPECT_TRUE(table_moves.count(*chosen.begin()));
    // Every other table move is worth 74; nothing else is proposed.
    std::set<int> proposed = points_with_value();
    std::set<int> expected = table_moves;
    expected.insert(*chosen.begin());
    EXPECT_EQ(expected, proposed);
  }
}

TEST_F(Fuseki, SameSeedSameMoveOtherSeedsVary)
{
  std::set<int> seen;
  for (int seed = 1; seed <= 30; seed++) {
    generate(empty_board(19), BLACK, seed);
    int first = *points_valued(75.0f).begin();
    generate(empty_board(19), BLACK, seed);
    EXPECT_EQ(first, *points_valued(75.0f).begin());
    seen.insert(first);
  }
  // The draw is by weight, not always the heaviest entry.
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(Fuseki, WithoutTheDatabaseEmptyCornersGetCornerPoints)
{
  fusekidb = 0;
  generate(empty_board(19), BLACK);
  std::set<int> proposed = points_with_value();
  ASSERT_FALSE(proposed.empty());
  EXPECT_LE(proposed.size(), 4u);
  for (int pos : proposed) {
    EXPECT_EQ(25.0f, move[pos].min_accepted_value);
    EXPECT_TRUE(is_corner_point(pos)) << location_to_string(pos);
  }
}

TEST_F(Fuseki, SmallBoardsCentreAndCorners)
{
  // 9x9 position outside the table: a black stone in one corner (off the
  // diagonal, so no symmetry folds two proposals together); the centre and
  // the three empty corners are proposed.
  std::vector<std::string> rows = {
    ".........",
    "......X..",
    ".........",
    ".........",
    ".........",
    ".........",
    ".........",
    ".........",
    ".........",
  };
  fusekidb = 0;
  generate(rows, WHITE);
  EXPECT_EQ(45.0f, move[POINT_AT(4, 4)].min_accepted_value);
  std::set<int> corners = points_valued(11.0f);
  EXPECT_EQ(3u, corners.size());
  for (int pos : corners)
    EXPECT_TRUE(is_corner_point(pos)) << location_to_string(pos);

  // Once the colour to move has a stone, empty corners are worth 5.
  generate(rows, BLACK);
  EXPECT_EQ(3u, points_valued(5.0f).size());
  EXPECT_TRUE(points_valued(11.0f).empty());

  // 7x7: only the centre; 5x5: the centre square is the whole board.
  generate(empty_board(7), BLACK);
  EXPECT_EQ(std::set<int>{POINT_AT(3, 3)}, points_with_value());
  std::vector<std::string> five = empty_board(5);
  generate(five, BLACK);
  EXPECT_EQ(std::set<int>{POINT_AT(2, 2)}, points_with_value());
  five[0][0] = 'O';
  generate(five, BLACK);
  EXPECT_TRUE(points_with_value().empty());
}

TEST_F(Fuseki, SymmetricPositionsSendTheColoursToOppositeHalves)
{
  // Left-right symmetric, not symmetric top-bottom or diagonally.
  std::vector<std::string> rows = empty_board(19);
  rows[15][3] = 'X';
  rows[15][15] = 'X';
  fusekidb = 0;
  for (int seed = 1; seed <= 10; seed++) {
    generate(rows, BLACK, seed);
    for (int pos : points_with_value())
      EXPECT_GE(POS_COL(pos), 9) << location_to_string(pos);
    generate(rows, WHITE, seed);
    for (int pos : points_with_value())
      EXPECT_LE(POS_COL(pos), 9) << location_to_string(pos);
  }
}

TEST_F(Fuseki, OpeningRegionTest)
{
  generate({".....", ".....", "..X..", ".....", "....."}, BLACK);
  EXPECT_TRUE(openregion(0, 1, 0, 4));
  EXPECT_TRUE(openregion(4, 3, 4, 0));   // either order
  EXPECT_FALSE(openregion(0, 2, 0, 2));
  EXPECT_FALSE(openregion(2, 2, 2, 2));
}

TEST_F(Fuseki, TableListStopsAtItsBound)
{
  // More reports than the list holds: the surplus is dropped, and the next
  // generation starts a fresh list.
  setup_position(empty_board(19));
  fullboard_entry entry = fuseki19[0];
  for (int k = 0; k < 3 * FUSEKI_MAX_MATCHES; k++)
    fuseki_callback(POINT_AT(3, 3), &entry, 0);
  generate(empty_board(9), BLACK);
  std::set<int> chosen = points_valued(75.0f);
  ASSERT_EQ(1u, chosen.size());
  EXPECT_TRUE(empty_board_table_moves(fuseki9).count(*chosen.begin()));
}

TEST_F(Fuseki, DisabledDoesNothing)
{
  disable_fuseki = 1;
  generate(empty_board(19), BLACK);
  disable_fuseki = 0;
  EXPECT_TRUE(points_with_value().empty());
}

}  // namespace
