// The barrier and influence knowledge on positions whose answer a player
// knows: walls with gaps keep the other colour out, an enclosed corner is
// territory, a dead invader adds to it, false eyes are no territory; and
// every pattern acts on its own example.
#include <gtest/gtest.h>

#include "engine/analysis/influence_internal.h"
#include "influence_fixture.h"

namespace {

// 19x19: a black wall on the fourth line with a gap at every second point,
// and a solid white wall on the seventh line.
void fourth_line_wall()
{
  setup_empty_board(19);
  for (int j = 0; j < 19; j += 2)
    add_stone(at(15, j), BLACK);
  for (int j = 0; j < 19; j++)
    add_stone(at(12, j), WHITE);
}

// White influence anywhere on the lowest three lines.
float white_behind_the_wall(const influence_record &q)
{
  float sum = 0.0f;
  for (int i = 16; i < 19; i++)
    for (int j = 0; j < 19; j++)
      sum += q.influence_white[at(i, j)];
  return sum;
}

TEST(Knowledge, FourthLineWallWithGapsKeepsWhiteOut)
{
  fourth_line_wall();
  compute_initial_influence();
  for (const influence_record *q :
       {&initial_black_influence, &initial_white_influence}) {
    SCOPED_TRACE(q->color_to_move == BLACK ? "Black to move" : "White to move");
    EXPECT_EQ(0.0f, white_behind_the_wall(*q));
    for (int i = 16; i < 19; i++)
      for (int j = 0; j < 19; j++)
        EXPECT_EQ(BLACK, whose_territory(q, at(i, j))) << i << "," << j;
  }

  // Without the barriers White's influence seeps through the gaps.
  NoInfluencePatterns no_patterns;
  compute_initial_influence();
  EXPECT_GT(white_behind_the_wall(initial_black_influence), 0.0f);
}

// 9x9: Black's third-line stones C3 and F3, White facing them on the
// sixth line.
const std::vector<std::string> corner_9x9 = {
    ".........",  // 9
    ".........",  // 8
    ".........",  // 7
    "..O...O..",  // 6
    ".........",  // 5
    ".........",  // 4
    "..X..X...",  // 3
    ".........",  // 2
    ".........",  // 1
};

TEST(Knowledge, CornerBehindATwoSpaceExtensionIsTerritory)
{
  setup_influence_board(corner_9x9);
  compute_initial_influence();
  // With Black to move everything below the two stones is Black's.
  for (int i : {7, 8})
    for (int j : {0, 1, 2, 3, 4})
      EXPECT_EQ(BLACK, whose_territory(&initial_black_influence, at(i, j)))
          << i << "," << j;
  // With White to move the corner still is, behind the stone on the 3-3
  // point; White could still peep into the extension.
  for (int i : {7, 8})
    for (int j : {0, 1})
      EXPECT_EQ(BLACK, whose_territory(&initial_white_influence, at(i, j)))
          << i << "," << j;
}

TEST(Knowledge, DeadInvaderTurnsIntoTerritory)
{
  std::vector<std::string> rows = corner_9x9;
  rows[7] = "...O.....";  // White invades at D2
  setup_influence_board(rows);
  const int invader = at(7, 3);
  char safe[POS_ARRAY_SIZE];
  // The analysis finds the invader dead.
  safe_except(safe, {invader});
  compute_influence(BLACK, safe, nullptr, &initial_black_influence, NO_MOVE,
                    nullptr);
  const influence_record &q = initial_black_influence;
  EXPECT_EQ(BLACK, whose_territory(&q, invader));
  EXPECT_LT(q.territory_value[invader], -1.9f);
  for (int j : {0, 1, 2, 4})
    EXPECT_EQ(BLACK, whose_territory(&q, at(8, j))) << j;

  // Alive, the same stone would spoil Black's corner.
  all_stones_safe(safe);
  compute_influence(BLACK, safe, nullptr, &initial_black_influence, NO_MOVE,
                    nullptr);
  EXPECT_EQ(EMPTY, whose_territory(&q, at(8, 3)));
}

TEST(Knowledge, FalseEyeIsNoTerritory)
{
  // White's eye on the edge at D1, with Black's stone at its diagonal C2.
  setup_influence_board({".........", ".........", ".........",
                         ".........", ".........", ".........",
                         ".........", "..XO.....", "..O.O...."});
  const int eye = at(8, 3);
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  compute_influence(WHITE, safe, nullptr, &move_influence, NO_MOVE, nullptr);
  EXPECT_EQ(WHITE, move_influence.non_territory_marks[eye]);
  EXPECT_EQ(EMPTY, whose_territory(&move_influence, eye));

  // A group that lives without it keeps the point as territory.
  false_eye_territory[eye] = 1;
  compute_influence(WHITE, safe, nullptr, &move_influence, NO_MOVE, nullptr);
  false_eye_territory[eye] = 0;
  EXPECT_EQ(WHITE, whose_territory(&move_influence, eye));

  // A dead stone at the diagonal leaves a real eye.
  safe_except(safe, {at(7, 2)});
  compute_influence(WHITE, safe, nullptr, &move_influence, NO_MOVE, nullptr);
  EXPECT_EQ(0, move_influence.non_territory_marks[eye]);
  EXPECT_EQ(WHITE, whose_territory(&move_influence, eye));
}

TEST(Knowledge, InterleavedStonesLeaveTheirGapsToNoOne)
{
  // White's stones above Black's, one point apart: neither gap is
  // anyone's territory, unless the eye analysis counts the point as
  // territory of a group that lives without it.
  const std::vector<std::string> rows = {".......", ".......", "..O.O..",
                                         "..X.X..", ".......", ".......",
                                         "......."};
  const int top = at(2, 3);
  const int bottom = at(3, 3);
  char safe[POS_ARRAY_SIZE];
  for (bool false_eye : {false, true}) {
    setup_influence_board(rows);
    all_stones_safe(safe);
    memset(false_eye_territory, 0, sizeof false_eye_territory);
    false_eye_territory[top] = false_eye;
    compute_influence(WHITE, safe, nullptr, &move_influence, NO_MOVE, nullptr);
    EXPECT_EQ(false_eye ? 0 : WHITE, move_influence.non_territory_marks[top]);
    EXPECT_EQ(BLACK, move_influence.non_territory_marks[bottom]);
  }
  memset(false_eye_territory, 0, sizeof false_eye_territory);
}

// Points of a colour's territory in a record.
int territory_points(const influence_record &q, int color)
{
  int n = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && whose_territory(&q, pos) == color)
      n++;
  return n;
}

TEST(Knowledge, LoneStarPointLeavesTheThreeThreeInvasion)
{
  // Black's lone stone on the 4-4 point, White far away.
  setup_empty_board(19);
  add_stone(at(15, 3), BLACK);
  add_stone(at(3, 15), WHITE);
  compute_initial_influence();
  // With White to move White can still invade at the 3-3 point.
  EXPECT_GT(initial_white_influence.strength_white[at(16, 2)], 0.0f);
  EXPECT_EQ(EMPTY, whose_territory(&initial_white_influence, at(17, 1)));
  EXPECT_EQ(0.0f, initial_black_influence.strength_white[at(16, 2)]);
  // With a stone on the 3-3 point instead the corner is Black's either way.
  setup_empty_board(19);
  add_stone(at(16, 2), BLACK);
  add_stone(at(3, 15), WHITE);
  compute_initial_influence();
  EXPECT_EQ(BLACK, whose_territory(&initial_white_influence, at(17, 1)));
  EXPECT_EQ(BLACK, whose_territory(&initial_black_influence, at(17, 1)));
}

TEST(Knowledge, EdgeStoneReducesTheTerritoryBesideIt)
{
  // Black's two-space extension on the third line, White's second-line
  // stone next to it: with White to move White can slide under Black's
  // stone.
  setup_influence_board({".........",
                         ".........",
                         ".........",
                         "...O.....",
                         ".........",
                         ".........",
                         "..X..X...",
                         "........O",
                         "........."});
  compute_initial_influence();
  EXPECT_LT(territory_points(initial_white_influence, BLACK),
            territory_points(initial_black_influence, BLACK));
  EXPECT_GT(initial_white_influence.strength_white[at(8, 6)], 0.0f);
}

// 19x19: Black's 3-4 stone D3 with or without an enclosure, White
// approaching along the lower side at J3 and on the left at C10.  With
// White to move, White's influence must not reach the corner behind an
// enclosure (A1-C2); behind a lone 3-4 stone it does.
TEST(Knowledge, EnclosureKeepsTheCornerWithTheOtherSideToMove)
{
  struct Case {
    const char *name;
    int enclosure;  // the second black stone, or NO_MOVE
    bool kept;
  };
  const Case cases[] = {{"knight's enclosure C5", at(14, 2), true},
                        {"one-space enclosure D5", at(14, 3), true},
                        {"lone 3-4 stone", NO_MOVE, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    setup_empty_board(19);
    add_stone(at(16, 3), BLACK);
    if (c.enclosure != NO_MOVE)
      add_stone(c.enclosure, BLACK);
    add_stone(at(16, 8), WHITE);
    add_stone(at(9, 2), WHITE);
    compute_initial_influence();
    float corner = 0.0f;
    for (int i : {17, 18})
      for (int j : {0, 1, 2})
        corner += initial_white_influence.influence_white[at(i, j)];
    if (c.kept)
      EXPECT_EQ(0.0f, corner);
    else
      EXPECT_GT(corner, 0.0f);
  }
}

// Every pattern's example makes the influence function act on it: the
// match passes the class filters, the stone checks and the constraint.
struct Examples {
  pattern_database *db;
  const pattern_example *examples;
};

TEST(Knowledge, EveryPatternActsOnItsExample)
{
  const Examples sets[] = {{&barrierspat_db, barrierspat_examples},
                           {&influencepat_db, influencepat_examples}};
  int saved_debug = debug;
  int saved_printmoyo = printmoyo;
  for (const Examples &set : sets)
    for (const pattern_example *e = set.examples; e->pattern >= 0; e++) {
      const pattern_record &p = set.db->pattern_array[e->pattern];
      SCOPED_TRACE(p.pattern_name);
      std::vector<std::string> rows;
      for (int i = 0; i < e->size; i++)
        rows.push_back(std::string(e->rows + i * e->size, e->size));
      setup_influence_board(rows);
      char safe[POS_ARRAY_SIZE];
      all_stones_safe(safe);
      debug = DEBUG_INFLUENCE | DEBUG_ESCAPE_INFLUENCE;
      printmoyo = PRINTMOYO_INITIAL_INFLUENCE;
      testing::internal::CaptureStderr();
      // The O stones are White's: White to move for the barrier table, the
      // escape record for the enhancements.
      if (p.class_bits & CLASS_EXPAND_MOYO) {
        char values[POS_ARRAY_SIZE];
        compute_escape_influence(BLACK, safe, nullptr, nullptr, values);
      }
      else
        compute_influence(WHITE, safe, nullptr, &move_influence, NO_MOVE,
                          nullptr);
      std::string trace = testing::internal::GetCapturedStderr();
      debug = saved_debug;
      printmoyo = saved_printmoyo;
      EXPECT_NE(std::string::npos,
                trace.find(std::string("influence pattern '") + p.pattern_name
                           + "'"))
          << trace;
    }
}

}  // namespace
