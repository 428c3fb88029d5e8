// The pattern phase on tables built here: intrusions and their budget, the
// bound of the intrusion list, the barrier quick check, stone checks,
// invasion and enhancement sources by kind of record, the follow-up
// intrusions, and the escape values with their cache.
#include <gtest/gtest.h>

#include "engine/analysis/influence_internal.h"
#include "influence_fixture.h"

namespace {

const int MARKED = ELEM_EMPTY_MARKED;
const int SPECIAL = ELEM_EMPTY_SPECIAL;
const int OWN = ELEM_OWN;

// O intrudes at every point of the 5x5 square around it.
TestPattern flood("Flood", CLASS_CUT, 30.0f, 8, 0, 0, [] {
  std::vector<std::vector<int>> points;
  for (int i = -2; i <= 2; i++)
    for (int j = -2; j <= 2; j++)
      if (i || j)
        points.push_back({i, j, MARKED});
  return points;
}());

// O intrudes two points away in each direction (all symmetries give the
// same four points).
TestPattern cross("Cross", CLASS_CUT, 30.0f, 8, 0, 0,
                  {{2, 0, MARKED}, {-2, 0, MARKED}, {0, 2, MARKED},
                   {0, -2, MARKED}});
// A weaker intrusion at the same four points.
TestPattern weak_cross("WeakCross", CLASS_CUT, 10.0f, 4, 0, 0,
                       {{2, 0, MARKED}});

// Five white stones far apart on 19x19, each with room for a flood.
void five_stones()
{
  setup_empty_board(19);
  for (int p : {at(3, 3), at(3, 15), at(9, 9), at(15, 3), at(15, 15)})
    add_stone(p, WHITE);
}

TEST(IntrusionList, StopsAtItsBoundInEveryComputation)
{
  std::vector<pattern_record> table = pattern_table({&flood});
  TableSwap swap(&barrierspat_db, table.data());
  five_stones();
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  compute_influence(WHITE, safe, nullptr, &initial_white_influence, NO_MOVE,
                    nullptr);
  int id = initial_white_influence.id;
  EXPECT_EQ(MAX_INTRUSIONS, initial_white_influence.intrusions_used);
  EXPECT_EQ(id, initial_white_influence.id) << "nothing written past the list";

  // The follow-up of moves that anchor the pattern five times over.
  for (int p : {at(3, 3), at(3, 15), at(9, 9), at(15, 3), at(15, 15)})
    safe[p] = 2;
  compute_influence(BLACK, safe, nullptr, &move_influence, NO_MOVE, nullptr);
  int move_id = move_influence.id;
  compute_followup_influence(&move_influence, &followup_influence, at(9, 9),
                             nullptr);
  EXPECT_EQ(MAX_INTRUSIONS, followup_influence.intrusions_used);
  EXPECT_EQ(move_id, followup_influence.id);
}

TEST(IntrusionList, GroupOverItsBudgetIsScaledDown)
{
  setup_empty_board(19);
  add_stone(at(9, 9), WHITE);
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  const int points[4] = {at(11, 9), at(7, 9), at(9, 11), at(9, 7)};

  // Four intrusions of 30 (each point named under all eight symmetries,
  // counted once) against a budget of 0.6 * 100: halved.
  {
    std::vector<pattern_record> table = pattern_table({&cross});
    TableSwap swap(&barrierspat_db, table.data());
    compute_influence(WHITE, safe, nullptr, &initial_white_influence, NO_MOVE,
                      nullptr);
    for (int p : points) {
      EXPECT_FLOAT_EQ(15.0f, initial_white_influence.strength_white[p]);
      EXPECT_FLOAT_EQ(2.4f, initial_white_influence.attenuation_white[p]);
      EXPECT_EQ(0.0f, initial_white_influence.strength_black[p]);
    }
  }
  // A point named with two strengths counts once, at the smaller: four
  // times 10 fit the budget.
  {
    std::vector<pattern_record> table = pattern_table({&cross, &weak_cross});
    TableSwap swap(&barrierspat_db, table.data());
    compute_influence(WHITE, safe, nullptr, &initial_white_influence, NO_MOVE,
                      nullptr);
    for (int p : points)
      EXPECT_FLOAT_EQ(10.0f, initial_white_influence.strength_white[p]);
  }
}

TEST(FollowupInfluence, OnlyTheNewStonesIntrusionsWithTheFullBudget)
{
  std::vector<pattern_record> table = pattern_table({&cross});
  TableSwap swap(&barrierspat_db, table.data());
  setup_empty_board(19);
  add_stone(at(9, 9), WHITE);
  add_stone(at(3, 3), WHITE);
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  safe[at(9, 9)] = 2;  // the move just played
  // The record after White's move, Black to move: no white intrusions.
  compute_influence(BLACK, safe, nullptr, &move_influence, at(9, 9), nullptr);
  ASSERT_EQ(0.0f, move_influence.strength_white[at(11, 9)]);
  compute_followup_influence(&move_influence, &followup_influence, at(9, 9),
                             nullptr);
  // 4 * 30 against the stone's full 100.
  EXPECT_FLOAT_EQ(25.0f, followup_influence.strength_white[at(11, 9)]);
  EXPECT_EQ(0.0f, followup_influence.strength_white[at(5, 3)]);
  EXPECT_GT(followup_influence.influence_white[at(13, 9)],
            move_influence.influence_white[at(13, 9)]);
}

TEST(FollowupInfluence, WithoutIntrusionsOnlyTheTerritoryIsRecomputed)
{
  NoInfluencePatterns no_patterns;
  setup_influence_board({".........", ".........", "..X......",
                         ".........", "....O....", ".........",
                         ".........", "......X..", "........."});
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  safe[at(4, 4)] = 2;
  compute_influence(BLACK, safe, nullptr, &move_influence, at(4, 4), nullptr);
  compute_followup_influence(&move_influence, &followup_influence, at(4, 4),
                             nullptr);
  EXPECT_EQ(0, memcmp(move_influence.influence_white,
                      followup_influence.influence_white,
                      sizeof move_influence.influence_white));
  EXPECT_EQ(0, memcmp(move_influence.territory_value,
                      followup_influence.territory_value,
                      sizeof move_influence.territory_value));
  EXPECT_EQ(move_influence.id, followup_influence.id);
}

TEST(IntrusionList, ClassesOfOneKindOfRecordOnly)
{
  TestPattern trick("Trick", CLASS_CUT | CLASS_JOSEKI_TRICK, 30.0f, 8, 0, 0,
                    {{2, 0, MARKED}});
  TestPattern threat("Threat", CLASS_CUT | CLASS_WORTHWHILE_THREAT, 30.0f, 8,
                     0, 0, {{2, 0, MARKED}});
  setup_empty_board(19);
  add_stone(at(9, 9), WHITE);
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  for (const TestPattern *p : {&trick, &threat}) {
    std::vector<pattern_record> table = pattern_table({p});
    TableSwap swap(&barrierspat_db, table.data());
    compute_influence(WHITE, safe, nullptr, &move_influence, NO_MOVE, nullptr);
    EXPECT_EQ(p == &trick, move_influence.strength_white[at(11, 9)] > 0.0f)
        << p->record.pattern_name;
  }
}

// A gap between two O stones; the second pattern asks a helper that counts
// its calls.
int helper_calls;
int counting_helper(pattern_record *, int, int, int)
{
  helper_calls++;
  return 1;
}
TestPattern gap("Gap", CLASS_DEFENSE, 0.0f, 8, 0, 1,
                {{0, 1, SPECIAL}, {0, 2, OWN}});
TestPattern counted_gap("CountedGap", CLASS_DEFENSE, 0.0f, 8, 0, 1,
                        {{0, 1, SPECIAL}, {0, 2, OWN}}, counting_helper);

void gap_position()
{
  setup_influence_board({".........", ".........", ".........",
                         ".........", "...O.O...", ".........",
                         ".........", ".........", "........."});
}

TEST(Barriers, PatternThatCannotBlockMoreIsPassedOver)
{
  gap_position();
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  {
    std::vector<pattern_record> table = pattern_table({&counted_gap});
    TableSwap swap(&barrierspat_db, table.data());
    helper_calls = 0;
    compute_influence(WHITE, safe, nullptr, &move_influence, NO_MOVE, nullptr);
    EXPECT_GT(helper_calls, 0);
    EXPECT_EQ(0.0f, move_influence.permeability_black[at(4, 4)]);
  }
  {
    std::vector<pattern_record> table = pattern_table({&gap, &counted_gap});
    TableSwap swap(&barrierspat_db, table.data());
    helper_calls = 0;
    compute_influence(WHITE, safe, nullptr, &move_influence, NO_MOVE, nullptr);
    EXPECT_EQ(0, helper_calls);
    EXPECT_EQ(0.0f, move_influence.permeability_black[at(4, 4)]);
  }
}

TEST(Barriers, WallStonesMustBeSources)
{
  std::vector<pattern_record> table = pattern_table({&gap});
  TableSwap swap(&barrierspat_db, table.data());
  gap_position();
  char safe[POS_ARRAY_SIZE];
  safe_except(safe, {at(4, 5)});
  compute_influence(WHITE, safe, nullptr, &move_influence, NO_MOVE, nullptr);
  // Only the living stone's own narrowing.
  EXPECT_FLOAT_EQ(0.25f, move_influence.permeability_black[at(4, 4)]);
}

TEST(Barriers, TableIsMatchedOnlyForAColourToMove)
{
  std::vector<pattern_record> table = pattern_table({&gap});
  TableSwap swap(&barrierspat_db, table.data());
  gap_position();
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  char escape[POS_ARRAY_SIZE];
  compute_escape_influence(BLACK, safe, nullptr, nullptr, escape);
  EXPECT_FLOAT_EQ(0.0625f, escape_influence.permeability_black[at(4, 4)]);
  EXPECT_EQ(EMPTY, escape_influence.color_to_move);
  EXPECT_EQ(0, escape_influence.territorial_mode);
  EXPECT_FLOAT_EQ(6.0f, escape_influence.attenuation_white[at(0, 0)]);
}

// Sources at the point in front of O.
TestPattern invade("Invade", CLASS_INVASION, 3.0f, 8, 1, 0, {{1, 0, 0}});
TestPattern invade_both("InvadeBoth", CLASS_INVASION | CLASS_SACRIFICE, 3.0f,
                        8, 1, 0, {{1, 0, 0}});
TestPattern invade_far("InvadeFar", CLASS_INVASION | CLASS_EXPAND_TERRITORY,
                       3.0f, 8, 1, 0, {{1, 0, 0}});
TestPattern enhance("Enhance", CLASS_EXPAND_MOYO, 40.0f, 8, 1, 0,
                    {{1, 0, 0}});

struct SourceCase {
  const TestPattern *pattern;
  int record;  // WHITE or BLACK to move, EMPTY for the escape record
  float white, black;
};

TEST(Sources, InvasionAndEnhancementByKindOfRecord)
{
  const SourceCase cases[] = {
      // Matched for the colour to move: no source.
      {&invade, WHITE, 0.0f, 0.0f},
      // For the other colour: a source of the colour to move.
      {&invade, BLACK, 0.0f, 3.0f},
      // No colour to move (escape): both colours.
      {&invade, EMPTY, 3.0f, 3.0f},
      {&invade_both, WHITE, 3.0f, 3.0f},
      // Twenty-fold in the escape record only.
      {&invade_far, BLACK, 0.0f, 3.0f},
      {&invade_far, EMPTY, 60.0f, 60.0f},
      // Enhancement only outside territorial records.
      {&enhance, WHITE, 0.0f, 0.0f},
      {&enhance, EMPTY, 40.0f, 0.0f},
  };
  const int move = at(5, 4);
  for (const SourceCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.pattern->record.pattern_name << " "
                                    << c.record);
    std::vector<pattern_record> table = pattern_table({c.pattern});
    std::vector<pattern_record> empty = pattern_table({});
    TableSwap swap(&influencepat_db, table.data());
    TableSwap no_barriers(&barrierspat_db, empty.data());
    setup_influence_board({".........", ".........", ".........",
                           ".........", "....O....", ".........",
                           ".........", ".........", "........."});
    char safe[POS_ARRAY_SIZE];
    all_stones_safe(safe);
    const influence_record *q = &move_influence;
    if (c.record == EMPTY) {
      char escape[POS_ARRAY_SIZE];
      compute_escape_influence(BLACK, safe, nullptr, nullptr, escape);
      q = &escape_influence;
    }
    else
      compute_influence(c.record, safe, nullptr, &move_influence, NO_MOVE,
                        nullptr);
    EXPECT_FLOAT_EQ(c.white, q->strength_white[move]);
    EXPECT_FLOAT_EQ(c.black, q->strength_black[move]);
    if (c.black > 0.0f) {
      EXPECT_FLOAT_EQ(1.5f, q->attenuation_black[move]);
      // The source is not walled in by the white stone next to it.
      EXPECT_EQ(1.0f, q->permeability_black[move]);
    }
    if (c.pattern == &enhance && c.white > 0.0f) {
      EXPECT_FLOAT_EQ(3.0f, q->attenuation_white[move]);
    }
  }
}

TEST(Sources, NoInvasionWhileScoring)
{
  std::vector<pattern_record> table = pattern_table({&invade});
  TableSwap swap(&influencepat_db, table.data());
  setup_influence_board({".....", ".....", "..O..", ".....", "....."});
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  doing_scoring = 1;
  compute_influence(BLACK, safe, nullptr, &move_influence, NO_MOVE, nullptr);
  doing_scoring = 0;
  EXPECT_EQ(0.0f, move_influence.strength_black[at(3, 2)]);
}

// Escape values around one white stone on 9x9 for Black's dragons.
TEST(EscapeValues, ByOwnerAndGoal)
{
  NoInfluencePatterns no_patterns;
  setup_influence_board({".........", ".........", ".........",
                         ".........", "....O....", ".........",
                         ".........", ".........", "........."});
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  char values[POS_ARRAY_SIZE];
  compute_escape_influence(BLACK, safe, nullptr, nullptr, values);
  EXPECT_EQ(0, values[at(4, 5)]) << "White's moyo";
  EXPECT_EQ(0, values[at(4, 6)]) << "White's area";
  EXPECT_EQ(1, values[at(0, 0)]) << "nobody's";
  compute_escape_influence(WHITE, safe, nullptr, nullptr, values);
  EXPECT_EQ(4, values[at(4, 5)]);
  EXPECT_EQ(2, values[at(4, 6)]);

  // With a goal: goal points and points crowded by goal points give 0.
  char goal[POS_ARRAY_SIZE] = {};
  goal[at(0, 1)] = 1;
  goal[at(1, 0)] = 1;
  compute_escape_influence(BLACK, safe, goal, nullptr, values);
  EXPECT_EQ(0, values[at(0, 1)]);
  EXPECT_EQ(0, values[at(0, 0)]) << "five edges and two goal neighbours";
  EXPECT_EQ(1, values[at(0, 3)]);
}

TEST(EscapeValues, CacheHoldsForOneBoardLevelAndPosition)
{
  NoInfluencePatterns no_patterns;
  setup_influence_board({".........", ".........", ".........",
                         ".........", "....O....", ".........",
                         ".........", ".........", "........."});
  char alive[POS_ARRAY_SIZE];
  all_stones_safe(alive);
  char dead[POS_ARRAY_SIZE] = {};
  char values[POS_ARRAY_SIZE];
  compute_escape_influence(BLACK, alive, nullptr, nullptr, values);
  ASSERT_EQ(0, values[at(4, 5)]);

  // Same board, level and position: the cached values, whatever the
  // stones now say.
  compute_escape_influence(BLACK, dead, nullptr, nullptr, values);
  EXPECT_EQ(0, values[at(4, 5)]);

  // Another level reads with other depths: computed again.
  level = 6;
  compute_escape_influence(BLACK, dead, nullptr, nullptr, values);
  EXPECT_EQ(1, values[at(4, 5)]);

  // So is another position, even on the same board.
  level = 5;
  compute_escape_influence(BLACK, alive, nullptr, nullptr, values);
  ASSERT_EQ(0, values[at(4, 5)]);
  new_position();
  compute_escape_influence(BLACK, dead, nullptr, nullptr, values);
  EXPECT_EQ(1, values[at(4, 5)]);
}

}  // namespace
