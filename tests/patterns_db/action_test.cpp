// Actions of the connection database that join dragons: which two of
// O's dragons CC402 joins, read from the dragon records afterwards.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fixture.h"

namespace {

int at(int i, int j) { return POINT_AT(i, j); }

// CC402 at the anchor (3,3) with its move at (3,4): X may cut at (4,3)
// (then O (4,4), X (3,4)) or at (4,4) (then O (4,3), X (5,3)).  O's stones
// are the anchor with (2,3) above it, (5,4) and (6,3).
struct Case {
  const char* what;
  std::vector<std::string> rows;
  std::pair<int, int> join;
  int alone;  // the O stone that stays a dragon of its own
};

TEST(ConnectionActions, CC402AmalgamatesOnlyWhenBothCutsLoseAStone)
{
  // Joined directly: the stones below, (6,3) and (5,4).  Left to the most
  // valuable connection: the two-stone anchor string is the larger, so
  // (5,4) joins it.
  const std::pair<int, int> direct = {at(6, 3), at(5, 4)};
  const std::pair<int, int> most_valuable = {at(5, 4), at(3, 3)};
  const Case cases[] = {
      {"each cut loses a cutting stone", {".........", ".........", "...O.....",
        "...O.....", ".........", "....O....", "...O.....", ".........", "........."},
       most_valuable, at(6, 3)},
      {"the cut at (4,3) keeps its stones", {".........", ".........", "...OX....",
        "...O.....", "..X......", "....O....", "...O.....", ".........", "........."},
       direct, at(3, 3)},
      {"the cut at (4,4) keeps its stones", {".........", ".........", "...O.....",
        "...O.....", "..X..X...", "..X.O....", "...O.....", ".........", "........."},
       direct, at(3, 3)},
      {"both cuts keep their stones", {".........", ".........", "...OX....",
        "...O.....", "..X..X...", "..X.O....", "...O.....", ".........", "........."},
       direct, at(3, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setup_position(c.rows);
    memset(cutting_points, 0, sizeof cutting_points);
    cutting_points[at(5, 3)] = WHITE | BLACK;  // a cutting point, whoever cuts
    int found = 0;
    for (const Match& m : match_like_consumer(&conn_db, MATCH_BY_ANCHOR, false))
      if (strcmp(m.pattern->pattern_name, "CC402") == 0 && m.anchor == at(3, 3)
          && m.move() == at(3, 4)) {
        found++;
        ASSERT_NE(0, m.pattern->autohelper_fn(m.trans, m.move(), m.color, 0));
        m.pattern->autohelper_fn(m.trans, m.move(), m.color, 1);
        EXPECT_TRUE(is_same_dragon(c.join.first, c.join.second));
        EXPECT_FALSE(is_same_dragon(c.alone, c.join.first));
        EXPECT_FALSE(is_same_dragon(c.alone, c.join.second));
        EXPECT_EQ(0, stackp);
      }
    EXPECT_EQ(1, found);
  }
}

}  // namespace
