// Board geometry, string data and the string and point queries.
#include <algorithm>
#include <set>

#include "engine/board/board_internal.h"
#include "fixtures.h"

TEST(Board, EmptyBoardAfterClear)
{
  start_board(19);
  EXPECT_EQ(-1, test_gray_border());
  EXPECT_EQ(0, next_string);
  EXPECT_EQ(0, stones_on_board(BLACK | WHITE));
  EXPECT_EQ(0u, board_hash);
  EXPECT_EQ(0, movenum);
  EXPECT_EQ(GRAY, board[0]);
  EXPECT_EQ(EMPTY, board[POINT_AT(18, 18)]);
  EXPECT_EQ(GRAY, board[POINT_AT(18, 19)]);
  EXPECT_EQ(GRAY, board[POINT_AT(19, 0)]);
  EXPECT_FALSE(ON_BOARD1(-1));
  EXPECT_FALSE(ON_BOARD1(421));
  EXPECT_FALSE(ON_BOARD1(0));
}

TEST(Board, SmallBoardGeometry)
{
  start_board(5);
  EXPECT_EQ(26, POINT_AT(0, 5));
  EXPECT_EQ(GRAY, board[26]);
  EXPECT_EQ(-1, test_gray_border());
  EXPECT_TRUE(is_corner_vertex(POINT_AT(4, 4)));
  EXPECT_TRUE(is_corner_vertex(POINT_AT(0, 0)));
  EXPECT_FALSE(is_corner_vertex(POINT_AT(0, 2)));
  EXPECT_TRUE(is_edge_vertex(POINT_AT(0, 2)));
  EXPECT_TRUE(is_edge_vertex(POINT_AT(2, 4)));
  EXPECT_FALSE(is_edge_vertex(POINT_AT(1, 1)));
  EXPECT_EQ(2, edge_distance(POINT_AT(2, 2)));
  EXPECT_EQ(1, edge_distance(POINT_AT(3, 2)));
  EXPECT_EQ(5, square_dist(POINT_AT(0, 0), POINT_AT(1, 2)));
  EXPECT_TRUE(is_pass(0));
  EXPECT_FALSE(is_pass(POINT_AT(0, 0)));

  board[POINT_AT(2, 5)] = EMPTY;  // a hole in the border
  EXPECT_EQ(POINT_AT(2, 5), test_gray_border());
  board[POINT_AT(2, 5)] = GRAY;
}

TEST(Board, DeltaTablesAgree)
{
  for (int k = 0; k < 8; k++)
    EXPECT_EQ(delta[k], 20 * deltai[k] + deltaj[k]);
  EXPECT_EQ(0, POINT_AT(-1, -1));
  EXPECT_EQ(3, POS_ROW(POINT_AT(3, 15)));
  EXPECT_EQ(15, POS_COL(POINT_AT(3, 15)));
}

TEST(Board, LongStringKeepsExactCount)
{
  // 25 stones in a line on row 9 and a tail; the liberties above, below
  // and at the ends are far more than the list holds.
  start_board(19);
  for (int j = 0; j < 19; j++)
    add_stone(POINT_AT(9, j), BLACK);
  for (int i = 10; i < 16; i++)
    add_stone(POINT_AT(i, 9), BLACK);
  int str = POINT_AT(9, 0);
  EXPECT_EQ(25, countstones(str));
  // 19 above, 18 below the row (the tail takes one), 2 beside each tail
  // stone below row 10 and one below its end.
  int expected = 19 + 18 + 2 * 5 + 1;
  EXPECT_EQ(expected, countlib(str));
  EXPECT_EQ(MAX_LIBERTIES, std::min(string[string_number[str]].liberties, MAX_LIBERTIES));

  int buf[POS_ARRAY_SIZE];
  EXPECT_EQ(expected, findlib(str, 241, buf));
  std::set<int> all(buf, buf + expected);
  EXPECT_EQ((size_t) expected, all.size());
  for (int lib : all)
    EXPECT_TRUE(liberty_of_string(lib, str));

  int five[5];
  EXPECT_EQ(expected, findlib(str, 5, five));
  for (int k = 0; k < 5; k++)
    EXPECT_TRUE(all.count(five[k]));
}

TEST(Board, StringsNumberedInIndexOrder)
{
  setup_board({".....",
               ".XO..",
               ".XO..",
               "...X.",
               "....."});
  int first = POINT_AT(1, 1);
  EXPECT_EQ(0, string_number[first]);
  EXPECT_EQ(first, find_origin(POINT_AT(2, 1)));
  EXPECT_EQ(1, string_number[POINT_AT(1, 2)]);
  EXPECT_EQ(2, next_string - 1);

  int adj[MAXCHAIN];
  EXPECT_EQ(1, chainlinks(first, adj));
  EXPECT_EQ(POINT_AT(1, 2), adj[0]);
  EXPECT_TRUE(adjacent_strings(first, POINT_AT(2, 2)));
  EXPECT_FALSE(adjacent_strings(first, POINT_AT(3, 3)));
  EXPECT_EQ(2, count_adjacent_stones(first, POINT_AT(1, 2), 5));
  EXPECT_EQ(1, count_adjacent_stones(first, POINT_AT(1, 2), 1));
  EXPECT_TRUE(second_order_liberty_of_string(POINT_AT(0, 0), first));
  EXPECT_FALSE(second_order_liberty_of_string(POINT_AT(4, 4), first));
  EXPECT_TRUE(neighbor_of_string(POINT_AT(0, 1), first));
  EXPECT_TRUE(has_neighbor(POINT_AT(0, 1), BLACK));
  EXPECT_FALSE(has_neighbor(POINT_AT(0, 1), WHITE));

  char mx[POS_ARRAY_SIZE] = {0};
  mark_string(first, mx, 7);
  EXPECT_EQ(7, mx[POINT_AT(1, 1)]);
  EXPECT_EQ(7, mx[POINT_AT(2, 1)]);
  EXPECT_EQ(0, mx[POINT_AT(1, 2)]);
}

TEST(Board, ChainlinksByLibertyCount)
{
  setup_board({".O...",
               "OXO..",
               ".X...",
               ".O...",
               "....."});
  int str = POINT_AT(1, 1);
  int adj[MAXCHAIN];
  EXPECT_EQ(4, chainlinks(str, adj));
  // (0,1) has 2 liberties, (1,0) 2, (1,2) 3, (3,1) 3.
  EXPECT_EQ(2, chainlinks2(str, adj, 2));
  // In the order met walking the stones from the origin, each in
  // neighbour order (south, west, north, east).
  EXPECT_EQ(POINT_AT(1, 0), adj[0]);
  EXPECT_EQ(POINT_AT(0, 1), adj[1]);
  EXPECT_EQ(4, chainlinks3(str, adj, 3));
  EXPECT_EQ(0, chainlinks2(str, adj, 1));
}

TEST(Board, ExtendedChainlinks)
{
  setup_board({".....",
               ".XO..",
               "X....",
               ".O...",
               "....."});
  int str = POINT_AT(1, 1);
  int adj[MAXCHAIN];
  int n = extended_chainlinks(str, adj, 0);
  // The adjacent white stone, then the white stone next to a liberty.
  ASSERT_EQ(2, n);
  EXPECT_EQ(POINT_AT(1, 2), adj[0]);
  EXPECT_EQ(POINT_AT(3, 1), adj[1]);

  n = extended_chainlinks(str, adj, 1);
  std::set<int> found(adj, adj + n);
  EXPECT_TRUE(found.count(str));
  EXPECT_TRUE(found.count(POINT_AT(2, 0)));
  EXPECT_EQ((size_t) n, found.size());
}

TEST(Board, StonesOnBoardCountsEachColour)
{
  setup_board({"XX...",
               ".O...",
               ".....",
               ".....",
               "....."});
  EXPECT_EQ(2, stones_on_board(BLACK));
  EXPECT_EQ(1, stones_on_board(WHITE));
  EXPECT_EQ(3, stones_on_board(BLACK | WHITE));
  EXPECT_EQ(0, stones_on_board(0));
}

// A set-up position may hold one string per point: the table must take
// every one of them, and trial moves on top of it.
TEST(Board, CrowdedSetupFitsTheStringTable)
{
  start_board(19);
  for (int i = 0; i < 19; i++)
    for (int j = 0; j < 19; j++) {
      if ((i == 9 && j == 9) || (i == 0 && j == 0))
        continue;
      add_stone(POINT_AT(i, j), (i + j) % 2 ? WHITE : BLACK);
    }
  EXPECT_EQ(359, next_string);
  int center = POINT_AT(9, 8);
  EXPECT_EQ(1, countstones(center));
  EXPECT_EQ(1, countlib(center));
  int adj[MAXCHAIN];
  EXPECT_EQ(3, chainlinks(center, adj));
  EXPECT_EQ(0, countlib(POINT_AT(5, 5)));

  // Black at the centre captures its four white neighbours.
  ASSERT_TRUE(trymove(POINT_AT(9, 9), BLACK, "crowd", 0));
  EXPECT_EQ(4, black_captured + white_captured);
  EXPECT_EQ(4, countlib(POINT_AT(9, 9)));
  popgo();
  EXPECT_EQ(EMPTY, board[POINT_AT(9, 9)]);
  EXPECT_EQ(WHITE, board[center]);
}

// One string touching many separate opponent strings.
TEST(Board, ManyNeighbourStrings)
{
  start_board(19);
  // A black comb: rows 1, 4, 7, ... and column 0; white single stones on
  // alternate points of the rows in between.
  for (int i = 0; i < 19; i++)
    add_stone(POINT_AT(i, 0), BLACK);
  for (int i = 1; i < 19; i += 3)
    for (int j = 1; j < 19; j++)
      add_stone(POINT_AT(i, j), BLACK);
  int whites = 0;
  for (int i = 0; i < 19; i++) {
    if (i % 3 == 1)
      continue;
    for (int j = 1 + (i % 3 == 2); j < 19; j += 2)
      add_stone(POINT_AT(i, j), WHITE);
  }
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (board[pos] == WHITE && has_neighbor(pos, BLACK))
      whites++;
  EXPECT_GT(whites, 100);
  int adj[MAXCHAIN];
  int n = chainlinks(POINT_AT(0, 0), adj);
  EXPECT_EQ(whites, n);
  std::set<int> unique(adj, adj + n);
  EXPECT_EQ((size_t) n, unique.size());
}
