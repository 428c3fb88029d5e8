// The opening databases: the free handicap placement that the handicap
// patterns drive, and what the whole-board opening tables promise.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/movegen/handicap.h"
#include "fixture.h"
#include "patterns/corner_match.h"

namespace {

std::set<int> black_stones()
{
  std::set<int> out;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && board[pos] == BLACK)
      out.insert(pos);
  return out;
}

// The handicap patterns place the stones where a fixed placement would:
// the corners' 4-4 points, then opposite side star points, the centre for
// an odd number.  Every seed gives the same points.  On 9x9 the corner
// stones are its 4-4 points, one line from the centre, and the side
// stones the middles of the sides on the third line.
TEST(HandicapPatterns, FreePlacementTakesTheStarPoints)
{
  handicap_pattern_database = &handipat_db;
  handicap_fallback_move = nullptr;
  struct Layout {
    int size, near, far, side_line;  // corner stones' rows and columns; the sides' line
  };
  for (Layout l : {Layout{19, 3, 15, 3}, Layout{13, 3, 9, 3}, Layout{9, 3, 5, 2}}) {
    SCOPED_TRACE(std::to_string(l.size) + "x" + std::to_string(l.size));
    const std::set<int> corners = {POINT_AT(l.near, l.near), POINT_AT(l.near, l.far),
                                   POINT_AT(l.far, l.near), POINT_AT(l.far, l.far)};
    const int mid = l.size / 2, last = l.size - 1;
    const int centre = POINT_AT(mid, mid);
    const int left = POINT_AT(mid, l.side_line), right = POINT_AT(mid, last - l.side_line);
    const int top = POINT_AT(l.side_line, mid), bottom = POINT_AT(last - l.side_line, mid);
    for (int seed = 1; seed <= 4; seed++) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      for (int stones = 2; stones <= 9; stones++) {
        SCOPED_TRACE(std::to_string(stones) + " stones");
        start_patdb_board(l.size);
        set_random_seed(seed);
        ASSERT_EQ(stones, place_free_handicap(stones));
        std::set<int> placed = black_stones();
        ASSERT_EQ((size_t)stones, placed.size());
        int on_corners = 0;
        for (int p : corners)
          on_corners += placed.count(p);
        EXPECT_EQ(std::min(stones, 4), on_corners);
        EXPECT_EQ(stones >= 5 && stones % 2 == 1, placed.count(centre) == 1);
        // Side points come in opposite pairs.
        int sides = stones - on_corners - (int)placed.count(centre);
        EXPECT_EQ(stones >= 6 ? (stones >= 8 ? 4 : 2) : 0, sides);
        int on_sides = placed.count(left) + placed.count(right) + placed.count(top) + placed.count(bottom);
        EXPECT_EQ(sides, on_sides);
        if (sides == 2) {
          bool across = (placed.count(left) && placed.count(right)) || (placed.count(top) && placed.count(bottom));
          EXPECT_TRUE(across);
        }
      }
    }
  }
  handicap_pattern_database = nullptr;
}

}  // namespace

namespace {

// O's opening-pattern moves on the board, by pattern name: the matches
// whose constraint accepts, as the shape callback takes them.
std::set<std::pair<std::string, int>> opening_moves()
{
  std::set<std::pair<std::string, int>> out;
  for (const Match& m : match_like_consumer(&fusekipat_db, WHITE, false)) {
    const pattern_record* p = m.pattern;
    if ((p->autohelper_kinds & HAVE_CONSTRAINT) && !p->autohelper_fn(m.trans, m.move(), WHITE, 0))
      continue;
    out.insert({p->pattern_name, m.move()});
  }
  return out;
}

// A position of X and O stones, and whether the named opening pattern
// gives O the move at (row, col) there.
struct OpeningCase {
  const char* what;
  int size;
  std::vector<std::pair<int, int>> x, o;  // (row, column)
  const char* pattern;
  int row, col;
  bool found;
};

template <size_t N>
void expect_opening_cases(const OpeningCase (&cases)[N])
{
  for (const OpeningCase& c : cases) {
    SCOPED_TRACE(c.what);
    start_patdb_board(c.size);
    for (auto [r, col] : c.x)
      add_stone(POINT_AT(r, col), BLACK);
    for (auto [r, col] : c.o)
      add_stone(POINT_AT(r, col), WHITE);
    fake_analysis();
    std::set<int> moves;
    for (const auto& [name, move] : opening_moves())
      if (name == c.pattern)
        moves.insert(move);
    EXPECT_EQ(c.found, moves.count(POINT_AT(c.row, c.col)) == 1);
  }
}

// The split of an open side between two corners: the third-line point in
// the middle, on the board size its pattern is drawn for, beside every kind
// of corner stone (on every side where one stands), once the corners are
// taken (5 stones on 19x19); a stone on the side spoils it.
TEST(OpeningPatterns, SplitTheOpenSide)
{
  const OpeningCase cases[] = {
    {"4-4 points", 19, {{3, 3}, {3, 15}, {3, 9}, {15, 3}, {15, 15}}, {}, "F210", 16, 9, true},
    {"4-4 points before the other corners are taken", 19, {{15, 3}, {15, 15}}, {}, "F210", 16, 9, false},
    {"a 3-4 point low on the side", 19, {{3, 3}, {3, 15}, {3, 9}, {16, 3}, {15, 15}}, {}, "F211", 16, 9, true},
    {"a 3-4 point high on the side", 19, {{3, 3}, {3, 15}, {3, 9}, {15, 2}, {16, 15}}, {}, "F212", 16, 9, true},
    {"an own corner on the other side: an extension", 19, {{3, 3}, {3, 15}, {3, 9}, {15, 3}}, {{15, 15}}, "F210", 16, 9, true},
    {"the left side", 19, {{3, 15}, {15, 15}, {9, 15}, {3, 3}, {15, 3}}, {}, "F210", 9, 2, true},
    {"a stone on the side", 19, {{3, 3}, {3, 15}, {3, 9}, {15, 3}, {15, 15}}, {{13, 11}}, "F210", 16, 9, false},
    {"a stone on the fourth line", 19, {{3, 3}, {3, 15}, {3, 9}, {15, 3}, {15, 15}}, {{15, 7}}, "F210", 16, 9, false},
    {"13x13", 13, {{9, 3}, {9, 9}}, {}, "F213", 10, 6, true},
    {"13x13, a 3-4 point", 13, {{9, 2}, {10, 9}}, {}, "F214", 10, 6, true},
    {"3-3 points", 19, {{3, 3}, {3, 15}, {3, 9}, {16, 2}, {16, 16}}, {}, "F215", 16, 9, true},
    {"13x13, 3-4 points low on the side", 13, {{10, 3}, {10, 9}}, {}, "F216", 10, 6, true},
    {"13x13, 3-3 points", 13, {{10, 2}, {10, 10}}, {}, "F217", 10, 6, true},
    {"13x13, 3-3 points and a stone beside the middle", 13, {{10, 2}, {10, 10}}, {{9, 6}}, "F217", 10, 6, false},
    {"the 19x19 split on 13x13", 13, {{9, 3}, {9, 9}}, {}, "F210", 10, 6, false},
    {"the 13x13 split on 19x19, beside one corner", 19, {{15, 3}}, {}, "F213", 16, 6, false},
    {"the same beside a 3-4 point", 19, {{15, 2}}, {}, "F214", 16, 6, false},
  };
  expect_opening_cases(cases);
}

// Approaches, enclosures and small-board corner moves: each found beside
// the corner stone it is drawn for, and not where the corner is closed
// already (an enclosure stone, a stone in the corner) -- an approach inside
// an enclosure is a wasted move -- nor, with their fixed values, once the
// opening is over.
TEST(OpeningPatterns, CornerApproachesAndEnclosures)
{
  const OpeningCase cases[] = {
    {"a lone 3-4 point", 19, {{16, 3}}, {}, "F21", 14, 2, true},
    {"a 3-4 point with its large knight enclosure", 19, {{16, 3}, {13, 2}}, {}, "F21", 14, 2, false},
    {"a 3-4 point with its one-space enclosure", 19, {{16, 3}, {14, 3}}, {}, "F21", 14, 2, false},
    {"a lone 3-4 point beside the 9x9 centre", 9, {{6, 3}}, {{4, 4}}, "F21", 4, 2, true},
    {"a lone 4-4 point", 19, {{15, 3}}, {}, "F22", 16, 5, true},
    {"a 4-4 point with a large knight enclosure", 19, {{15, 3}, {12, 2}}, {}, "F22", 16, 5, false},
    {"a lone 4-4 point after the opening (21 stones): the valuation decides", 19,
     {{15, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}},
     {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}, {3, 9}},
     "F22", 16, 5, false},
    {"an own lone 3-4 point", 19, {}, {{16, 3}}, "F23", 14, 2, true},
    {"an own 3-4 point enclosed already", 19, {}, {{16, 3}, {13, 2}}, "F23", 14, 2, false},
    {"an own lone 4-4 point", 19, {}, {{15, 3}}, "F24", 16, 5, true},
    {"a lone 5-3 point", 19, {{16, 4}}, {}, "F28", 15, 2, true},
    {"the 9x9 corner under the opponent's centre", 9, {{4, 4}}, {}, "F26", 6, 2, true},
    {"the same corner holding a stone", 9, {{4, 4}}, {{7, 1}}, "F26", 6, 2, false},
    {"the 9x9 corner under one's own centre", 9, {{6, 6}}, {{4, 4}}, "F27", 5, 2, true},
  };
  expect_opening_cases(cases);
}

}  // namespace

namespace {

std::set<int> table_moves;
std::map<int, float> table_weights;  // the heaviest weight reported per move
void collect_table_move(int move, fullboard_entry* entry, int)
{
  table_moves.insert(move);
  table_weights[move] = std::max(table_weights[move], entry->relative_weight);
}

// The table's moves for the colour to move in the position on the board.
std::set<int> table_answers(int color, fullboard_entry* table)
{
  table_moves.clear();
  table_weights.clear();
  fullboard_matchpat(collect_table_move, color, table);
  return table_moves;
}

// Lines from the nearest horizontal and vertical edges, 1 for the edge.
int line_from_edge(int coordinate)
{
  return std::min(coordinate, board_size - 1 - coordinate) + 1;
}

// After the first stone on 19x19 the players' answers stay off the first
// two lines and away from the centre, and the most played answer takes
// another corner (an approach at once is played too, but less).  The first
// stones: the table's two heaviest empty-board moves, the 4-4 and 3-4
// points (the opening's draw reaches no lighter one).
TEST(OpeningTables, OnTheLargeBoardTheSecondStoneTakesAnotherCorner)
{
  start_patdb_board(19);  // the transformation tables
  std::set<int> first;
  for (fullboard_entry* e = fuseki19; e->stones; e++)
    if (e->stone_count == 0 && (!strcmp(e->entry_name, "Fuseki1") || !strcmp(e->entry_name, "Fuseki2")))
      for (int t = 0; t < 8; t++)
        first.insert(POINT_AT(9, 9) + transformation[e->suggested_move][t]);
  ASSERT_EQ(12u, first.size()) << "four 4-4 and eight 3-4 points";
  auto same_corner = [](int a, int b) {
    return (POS_ROW(a) < 9) == (POS_ROW(b) < 9) && (POS_COL(a) < 9) == (POS_COL(b) < 9);
  };
  for (int stone : first) {
    SCOPED_TRACE(location_to_string(stone));
    start_patdb_board(19);
    add_stone(stone, BLACK);
    std::set<int> answers = table_answers(WHITE, fuseki19);
    ASSERT_FALSE(answers.empty());
    int heaviest = *answers.begin();
    for (int move : answers) {
      EXPECT_GE(line_from_edge(POS_ROW(move)), 3) << location_to_string(move);
      EXPECT_LE(line_from_edge(POS_ROW(move)), 6) << location_to_string(move);
      EXPECT_GE(line_from_edge(POS_COL(move)), 3) << location_to_string(move);
      EXPECT_LE(line_from_edge(POS_COL(move)), 6) << location_to_string(move);
      if (table_weights[move] > table_weights[heaviest])
        heaviest = move;
    }
    EXPECT_FALSE(same_corner(heaviest, stone)) << location_to_string(heaviest);
  }
}

// On 9x9 the centre stone, the table's heaviest first move, has answers,
// and none of them is an attachment to it.
TEST(OpeningTables, TheCentreStoneOfTheSmallBoardIsAnswered)
{
  start_patdb_board(9);
  int centre = POINT_AT(4, 4);
  add_stone(centre, BLACK);
  std::set<int> answers = table_answers(WHITE, fuseki9);
  EXPECT_FALSE(answers.empty());
  for (int move : answers)
    EXPECT_GT(square_dist(move, centre), 1) << location_to_string(move);
}

// On 13x13 the table does not answer a lone 4-4 stone with the 3-3
// invasion under it: an empty corner or an approach comes first there.
TEST(OpeningTables, OnThirteenLinesTheLoneStarPointIsNotInvadedAtOnce)
{
  for (int r : {3, 9})
    for (int c : {3, 9}) {
      start_patdb_board(13);
      add_stone(POINT_AT(r, c), BLACK);
      int invasion = POINT_AT(r < 6 ? 2 : 10, c < 6 ? 2 : 10);
      SCOPED_TRACE(location_to_string(POINT_AT(r, c)));
      std::set<int> answers = table_answers(WHITE, fuseki13);
      EXPECT_FALSE(answers.empty());
      EXPECT_EQ(0u, answers.count(invasion));
    }
}

}  // namespace
