// The exhaustive evaluator on well-known shapes, its refusals, and the
// board it leaves behind.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/eyegraph.h"
#include "engine/board/board.h"
#include "tests/support/engine_board.h"

namespace {

TEST(EyeGraph, KnownShapes)
{
  start_board(19);
  struct Case {
    const char *diagram;
    const char *value;
    const char *marked;   // the diagram with its vital points
  } cases[] = {
    {".", "1111", "."},
    {"...", "1122", ".*."},                     // straight three
    {"|...%+---", "1122", "|.*.%+---"},         // in the corner
    {"....", "1222", "...."},                   // straight four lives
    {"..%..", "1112", "..%.."},                 // square four is dead
    {" .%...", "1122", " .%.*."},               // pyramid four
    {" .%...% .", "1122", " .%.*.% ."},         // crossed five
    {".....", "2222", "....."},                 // straight five
    {"...%...", "1222", "...%..."},             // rectangular six
    // The bent four with its bend in the corner lives only if the
    // defender moves first.
    {"|.%|...%+---", "1122", "|.%|>*.%+---"},
    // Dead stones: the attacker's stones at both ends of a line of three
    // are captured in time; one in the middle leaves one eye.
    {"X.X", "1222", "X.X"},
    {".X.", "1111", ".X."},
    // A marginal point in the middle of three: the defender must fill it.
    {".!.", "0022", ".@."},
    // An attacker stone inside the space is not lively and is captured in
    // time; on a marginal point it joins the attacker's safe stones
    // outside and never is.
    {"X...", "1222", "X..."},
    {"$...", "0111", "$..."},
    // The attacker's stones beside the two margins are safe, and the
    // defender's wall goes on past each margin: taking the point beside
    // the bump gives the defender two eyes, and after the attacker takes
    // it one is left.
    {" !|% .|%..|% .|% !|", "1122", " (|% .|%.*|% .|% (|"},
  };
  for (const Case &c : cases) {
    struct eye_value_record value;
    char marked[256];
    ASSERT_TRUE(analyze_eyegraph(c.diagram, &value, marked)) << c.diagram;
    EXPECT_STREQ(eyevalue_to_string(&value), c.value) << c.diagram;
    EXPECT_STREQ(marked, c.marked) << c.diagram;
  }
}

// The attacker's stones next to marginal points stand for stones the
// domain analysis found lively, so no play inside the shape may capture
// them: every string add_margins places keeps an empty point that only its
// own colour touches and that is no vertex of the reading.
TEST(EyeGraph, MarginStonesCannotBeCaptured)
{
  start_board(19);
  struct Case {
    int row;
    int col;
    const char *rows;   // the shape's rows, '%' between them, '!' margins
  } cases[] = {
    {7, 17, " !% .%..% .% !"},   // at the right edge, margins both ends
    {0, 0, "..!%!"},              // in the corner
    {0, 6, "!....!"},             // first line, margins at both ends
    {8, 8, "!.!%...%!.!"},        // in the middle, four margins
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.rows);
    char marks[POS_ARRAY_SIZE];
    memset(marks, EYEGRAPH_MARK_OUTSIDE, sizeof(marks));
    std::vector<int> margins;
    int i = c.row;
    int j = c.col;
    for (const char *p = c.rows; *p; p++) {
      if (*p == '%') {
        i++;
        j = c.col;
        continue;
      }
      if (*p != ' ') {
        marks[POINT_AT(i, j)] = EYEGRAPH_MARK_EYE;
        if (*p == '!')
          margins.push_back(POINT_AT(i, j));
      }
      j++;
    }
    ASSERT_EQ(add_margins((int) margins.size(), margins.data(), marks), 1);

    auto on = [](int pos) {
      return POS_ROW(pos) >= 0 && POS_ROW(pos) < 19 && POS_COL(pos) >= 0
             && POS_COL(pos) < 19;
    };
    for (int m : margins) {
      bool stone = false;
      for (int d = 0; d < 4; d++)
        stone |= on(m + delta[d]) && marks[m + delta[d]] == EYEGRAPH_MARK_STONE;
      EXPECT_TRUE(stone) << "no attacker stone next to margin " << m;
    }
    // Each string of placed stones, found by flooding the stone marks,
    // must touch an empty point that only stone marks surround.
    char seen[POS_ARRAY_SIZE];
    memset(seen, 0, sizeof(seen));
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (!on(pos) || marks[pos] != EYEGRAPH_MARK_STONE || seen[pos])
        continue;
      std::vector<int> string{pos};
      seen[pos] = 1;
      bool private_liberty = false;
      for (size_t k = 0; k < string.size(); k++)
        for (int d = 0; d < 4; d++) {
          int n = string[k] + delta[d];
          if (!on(n))
            continue;
          if (marks[n] == EYEGRAPH_MARK_STONE && !seen[n]) {
            seen[n] = 1;
            string.push_back(n);
          }
          if (marks[n] == EYEGRAPH_MARK_EMPTY) {
            bool only_stones = true;
            for (int e = 0; e < 4; e++)
              only_stones &= !on(n + delta[e])
                             || marks[n + delta[e]] == EYEGRAPH_MARK_STONE;
            private_liberty |= only_stones;
          }
        }
      EXPECT_TRUE(private_liberty) << "string at " << pos;
    }
  }
}

TEST(EyeGraph, OldMarksAreReplaced)
{
  start_board(19);
  struct eye_value_record value;
  char marked[256];
  ASSERT_TRUE(analyze_eyegraph("**<", &value, marked));
  EXPECT_STREQ(marked, ".*.");
}

TEST(EyeGraph, LargeAndBrokenDiagramsAreRefused)
{
  start_board(19);
  struct eye_value_record value;
  char marked[256];
  // Twelve points with the outside liberty and the second eye fit the
  // result table; thirteen do not.
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(analyze_eyegraph("...!%...!%...!", &value, marked));
  std::string fits = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(fits, "");

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(analyze_eyegraph(".............", &value, marked));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "analyze_eyegraph: too large eyespace, 15 vertices\n");

  // Unknown characters, and a stone that has no liberty.
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(analyze_eyegraph("..q", &value, marked));
  EXPECT_FALSE(analyze_eyegraph("X", &value, marked));
  std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("cannot read the diagram"), std::string::npos);
  EXPECT_NE(errors.find("stones without liberties"), std::string::npos);
}

TEST(EyeGraph, BoardIsRestored)
{
  start_board(9);
  add_stone(POINT_AT(4, 4), BLACK);
  add_stone(POINT_AT(2, 3), WHITE);
  HashKey hash = board_hash;
  struct eye_value_record value;
  char marked[256];
  ASSERT_TRUE(analyze_eyegraph("..%..", &value, marked));
  EXPECT_EQ(board_size, 9);
  EXPECT_EQ(stackp, 0);
  EXPECT_EQ(board[POINT_AT(4, 4)], BLACK);
  EXPECT_EQ(board[POINT_AT(2, 3)], WHITE);
  EXPECT_EQ(board_hash, hash);
}

TEST(EyeGraph, MoveOrderKeepsTheGadgetForTheAttacker)
{
  // A line of three set up by hand: the defender (white) never plays the
  // outside liberty or the second eye; the attacker plays the second eye
  // only once the outside liberty is filled.
  start_board(9);
  int eye_points[3] = {POINT_AT(4, 3), POINT_AT(4, 4), POINT_AT(4, 5)};
  int outside = POINT_AT(8, 6);
  int second = POINT_AT(8, 2);
  const int empty[6] = {eye_points[0], eye_points[1], eye_points[2], outside,
                        second, POINT_AT(8, 8)};
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos) || pos == POINT_AT(8, 7))
      continue;
    bool keep_empty = false;
    for (int e : empty)
      keep_empty |= e == pos;
    if (!keep_empty)
      add_stone(pos, WHITE);
  }
  add_stone(POINT_AT(8, 7), BLACK);
  int vertices[5] = {eye_points[0], eye_points[1], eye_points[2], outside,
                     second};
  int moves[5];
  int n = eyegraph_order_moves(5, vertices, WHITE, moves);
  EXPECT_EQ(n, 3);
  for (int k = 0; k < n; k++)
    EXPECT_NE(moves[k], outside);
  n = eyegraph_order_moves(5, vertices, BLACK, moves);
  EXPECT_EQ(n, 4);
  // The middle point touches two empty points and comes first.
  EXPECT_EQ(moves[0], eye_points[1]);
}

}  // namespace
