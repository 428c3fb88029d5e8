// Move values and the choice: the arithmetic of one point's value, the
// pattern bounds, the top list and redistribution, the choice with its
// ties, illegal points, blunders and ko threats, and the weights.
#include "fixtures.h"

#include "engine/board/settings.h"
#include "engine/movegen/value_moves.h"
#include "engine/reading/reading.h"

namespace {

const std::vector<std::string> empty9(9, ".........");

class Values : public ::testing::Test {
protected:
  void SetUp() override
  {
    setup_position(empty9);
    // The blunder check reads at these depths, whatever ran before.
    set_depth_values(10, 0);
    debug = 0;
    verbose = 0;
    cosmic_mokan = 0;
    choose_strategy(BLACK, 0.0f, 0.0f);
  }
  void TearDown() override
  {
    cosmic_mokan = 0;
    choose_strategy(BLACK, 0.0f, 0.0f);
  }

  // The value of pos without its random part (a value of 0 gets none).
  static float plain_value(int pos)
  {
    const move_value_record &m = move[pos];
    if (m.value == 0.0f)
      return 0.0f;
    return m.value - 0.01f * m.random_draw * m.random_scale_factor;
  }
};

TEST_F(Values, OnePointsValue)
{
  struct Case {
    const char *what;
    float territorial, followup, reverse, shape;
    int shape_count;
    float min_accepted, max_accepted, threat_only;
    int worthwhile;
    float value, ko_bonus;
  } cases[] = {
    {"plain", 10, 0, 0, 0, 0, 0, NO_MAXIMUM_VALUE, 0, 0, 10, 0},
    // f = min(0.5 F + 0.5 R, F + tot, R + 1.1 tot); the ko bonus keeps
    // what the follow-up did not add.
    {"follow-up", 10, 4, 2, 0, 0, 0, NO_MAXIMUM_VALUE, 0, 0, 13, 3},
    {"nothing but follow-up", 0, 4, 2, 0, 0, 0, NO_MAXIMUM_VALUE, 0, 0, 0, 6},
    // The first territorial_value - 15 points escape the shape factor.
    {"shape, small", 10, 0, 0, 2, 1, 0, NO_MAXIMUM_VALUE, 0, 0, 11.025f, 0},
    {"shape, large", 20, 0, 0, 2, 1, 0, NO_MAXIMUM_VALUE, 0, 0, 5 + 1.1025f * 15, 0},
    // A minimum of 25 or more is not raised by tot / 200.
    {"minimum 30", 0, 0, 0, 0, 0, 30, NO_MAXIMUM_VALUE, 0, 0, 30, 0},
    {"minimum 20", 4, 0, 0, 0, 0, 20, NO_MAXIMUM_VALUE, 0, 0, 20.02f, 0},
    {"maximum", 4, 0, 0, 0, 0, 0, 3, 0, 0, 3, 0},
    // The maximum is lifted to the minimum before the minimum rises by
    // tot / 200, so it caps the raised minimum.
    {"maximum below minimum", 4, 0, 0, 0, 0, 6, 3, 0, 0, 6, 0},
    // A worthwhile threat worth 0.1 with a ko bonus of 2.
    {"threat", 0.1f, 2, 0, 0, 0, 0, NO_MAXIMUM_VALUE, 0.4f, 1, 0.37f, 2},
    {"threat, no pure threat value", 0.1f, 2, 0, 0, 0, 0, NO_MAXIMUM_VALUE, 0, 1, 0.1f, 2},
    {"threat, not worthwhile", 0.1f, 2, 0, 0, 0, 0, NO_MAXIMUM_VALUE, 0.4f, 0, 0.1f, 2},
  };
  int pos = at("E5");
  for (const Case &c : cases) {
    clear_move_reasons();
    move_value_record &m = move[pos];
    m.territorial_value = c.territorial;
    m.followup_score = c.followup;
    m.reverse_followup_score = c.reverse;
    m.shape_max_positive = c.shape;
    m.shape_positive_count = c.shape_count;
    m.min_accepted_value = c.min_accepted;
    m.max_accepted_value = c.max_accepted;
    m.threat_worthwhile = c.worthwhile;
    value_moves(BLACK, c.threat_only, 0.0f);
    EXPECT_NEAR(c.value, plain_value(pos), 1e-4) << c.what;
    EXPECT_NEAR(c.ko_bonus, m.ko_bonus, 1e-4) << c.what;
  }
}

TEST_F(Values, WeightedBoundsLeaveTheRegisteredBoundsAlone)
{
  int pos = at("C3");
  move[pos].min_accepted_value = 30.0f;
  move[pos].max_accepted_value = 40.0f;
  minimum_value_weight = 0.5f;
  maximum_value_weight = 2.0f;
  for (int round = 0; round < 2; round++) {
    value_moves(BLACK, 0.0f, 0.0f);
    EXPECT_NEAR(15.0f, plain_value(pos), 1e-4) << "valuation " << round + 1;
    EXPECT_EQ(30.0f, move[pos].min_accepted_value);
    EXPECT_EQ(40.0f, move[pos].max_accepted_value);
  }
}

TEST_F(Values, AntisujiAndUnconditionalPointsAreWorthNothing)
{
  int a = at("B2"), u = at("H8");
  add_antisuji_move(a);
  set_minimum_move_value(a, 20.0f);
  worm[u].unconditional_life_status = WHITE_TERRITORY;
  move[u].territorial_value = 5.0f;
  value_moves(BLACK, 0.0f, 0.0f);
  EXPECT_EQ(0.0f, move[a].value);
  EXPECT_EQ(0.0f, move[u].value);
}

TEST_F(Values, TopListKeepsTheTenBestInOrder)
{
  redistribute_points();
  rebuild_top_moves();
  // Eleven values; equal values stay in the order they came.
  float values[] = {3, 7, 5, 7, 1, 9, 2, 8, 4, 6, 0.5f};
  for (int k = 0; k < 11; k++)
    record_top_move(POINT_AT(0, k % 9) + 20 * (k / 9), values[k]);
  int first7 = POINT_AT(0, 1), second7 = POINT_AT(0, 3);
  EXPECT_EQ(9.0f, best_move_values[0]);
  EXPECT_EQ(first7, best_moves[2]);
  EXPECT_EQ(second7, best_moves[3]);
  EXPECT_EQ(1.0f, best_move_values[9]);
  EXPECT_EQ(7.0f, move[second7].redistributed_value);

  remove_top_move(first7);
  EXPECT_EQ(second7, best_moves[2]);
  EXPECT_EQ(1.0f, best_move_values[8]);
  EXPECT_EQ(0, best_moves[9]);
  EXPECT_EQ(0.0f, best_move_values[9]);
}

TEST_F(Values, RedistributionMovesTheLargerValue)
{
  int from = at("D4"), to = at("E4"), other = at("F4"), bigger = at("G4");
  add_replacement_move(from, to);
  add_replacement_move(other, bigger);
  move[from].value = 5.0f;
  move[to].value = 3.0f;
  move[other].value = 2.0f;
  move[bigger].value = 4.0f;
  redistribute_points();
  EXPECT_EQ(5.0f, move[to].redistributed_value);
  EXPECT_EQ(0.0f, move[from].redistributed_value);
  EXPECT_EQ(4.0f, move[bigger].redistributed_value);
  EXPECT_EQ(0.0f, move[other].redistributed_value);
  // The values themselves stay.
  EXPECT_EQ(5.0f, move[from].value);
}

TEST_F(Values, ChoiceTakesTheLowerPointOfEqualValuesAndSkipsIllegalOnes)
{
  setup_position({
    ".........",
    ".........",
    ".........",
    ".........",
    "....X....",
    ".........",
    ".........",
    ".........",
    ".........",
  });
  int stone = at("E5"), early = at("C3"), late = at("G7");
  ASSERT_LT(late, early);
  int chosen = -1;
  float value = -1.0f;
  // Nothing positive: the out-values are not touched.
  EXPECT_EQ(0, find_best_move(&chosen, &value, BLACK, nullptr));
  EXPECT_EQ(-1, chosen);
  EXPECT_EQ(-1.0f, value);

  move[early].redistributed_value = 4.0f;
  move[late].redistributed_value = 4.0f;
  move[stone].value = move[stone].redistributed_value = 9.0f;  // occupied
  EXPECT_EQ(1, find_best_move(&chosen, &value, BLACK, nullptr));
  EXPECT_EQ(late, chosen);
  EXPECT_EQ(4.0f, value);
  EXPECT_EQ(0.0f, move[stone].value);
  EXPECT_EQ(0.0f, move[stone].redistributed_value);

  // Points outside the allowed set are not candidates.
  int allowed[POS_ARRAY_SIZE] = {0};
  allowed[early] = 1;
  EXPECT_EQ(1, find_best_move(&chosen, &value, BLACK, allowed));
  EXPECT_EQ(early, chosen);
}

TEST_F(Values, BlunderIsSubtractedOncePerChoice)
{
  // Black's three stones have two liberties; E5 leaves them one and White
  // captures at D5: the owl sees the dragon of three die (2 x 3).
  const std::vector<std::string> rows = {
    ".........",
    ".........",
    "...OOO...",
    "..OXXXO..",
    ".....O...",
    "....O....",
    ".........",
    ".........",
    ".........",
  };
  struct Case {
    float other_value;
    const char *chosen;
    float value;
  } cases[] = {
    {3.0f, "E5", 4.0f},  // 10 - 6 still beats 3, and is not checked again
    {6.0f, "G2", 6.0f},
  };
  for (const Case &c : cases) {
    setup_position(rows);
    int blunder = at("E5"), other = at("G2");
    move[blunder].value = move[blunder].redistributed_value = 10.0f;
    move[other].value = move[other].redistributed_value = c.other_value;
    int chosen = 0;
    float value = 0.0f;
    ASSERT_EQ(1, find_best_move(&chosen, &value, BLACK, nullptr));
    EXPECT_EQ(at(c.chosen), chosen);
    EXPECT_FLOAT_EQ(c.value, value);
    EXPECT_FLOAT_EQ(4.0f, move[blunder].value);
  }
}

// Black may not retake the ko at C8 at once.  White's stone at G3 can be
// threatened from H3; black at J1 would be suicide.
class KoThreats : public Values {
protected:
  void SetUp() override
  {
    Values::SetUp();
    setup_board({
      ".XO......",
      "X.XO.....",
      ".XO......",
      ".........",
      ".........",
      "......X..",
      ".....XO..",
      "........O",
      ".......O.",
    });
    play_move(POINT_AT(1, 1), WHITE);
    fill_worms_and_dragons();
    clear_move_reasons();
    ko = at("C8");
    ASSERT_TRUE(is_illegal_ko_capture(ko, BLACK));
    move[ko].value = 20.0f;
  }

  // A point with a ko bonus and a small value of its own.
  void threat(int pos, float value)
  {
    move[pos].value = value;
    move[pos].ko_bonus = 5.0f;
  }

  int choose()
  {
    redistribute_points();
    rebuild_top_moves();
    int chosen = 0;
    float value = 0.0f;
    EXPECT_EQ(1, find_best_move(&chosen, &value, BLACK, nullptr));
    EXPECT_NE(ko, chosen);
    EXPECT_TRUE(is_legal(chosen, BLACK));
    return chosen;
  }

  int ko = 0;
};

TEST_F(KoThreats, AWorkingThreatIsPlayedAndAnIllegalOneGetsNothing)
{
  int good = at("H3"), illegal = at("J1");
  add_attack_threat_move(good, at("G3"));
  threat(good, 1.0f);
  // Scanned after the working threat: it must not inherit its verdict.
  add_attack_threat_move(illegal, at("J2"));
  threat(illegal, 0.5f);
  EXPECT_EQ(good, choose());
  EXPECT_FLOAT_EQ(6.0f, move[good].value);
  EXPECT_FLOAT_EQ(0.5f, move[illegal].value);
  EXPECT_EQ(0.0f, move[ko].value);
}

TEST_F(KoThreats, SemeaiThreatsWorkUnlessTheKoIsAboutTheirDragon)
{
  int ko_dragon = at("C7");
  add_owl_attack_move(ko, ko_dragon, 0, WIN);
  int same = at("E5"), elsewhere = at("A5");
  add_semeai_threat(same, ko_dragon);
  threat(same, 1.5f);
  add_semeai_threat(elsewhere, at("G3"));
  threat(elsewhere, 1.0f);
  EXPECT_EQ(elsewhere, choose());
  EXPECT_FLOAT_EQ(1.5f, move[same].value);
  EXPECT_FLOAT_EQ(6.0f, move[elsewhere].value);
}

TEST_F(KoThreats, APointWithoutThreatReasonsCounts)
{
  int pos = at("E5");
  threat(pos, 1.0f);
  EXPECT_EQ(pos, choose());
  EXPECT_FLOAT_EQ(6.0f, move[pos].value);
}

TEST_F(Values, StrategyWeights)
{
  struct Case {
    int cosmic;
    float status, score;
    float minimum, territorial, invasion;
  } cases[] = {
    {0, 0.9f, 30.0f, 1.0f, 1.0f, 1.0f},
    {1, 0.9f, 30.0f, 0.66f, 0.95f, 1.3f},   // leading late: conservative
    {1, 0.5f, 0.0f, 0.66f, 1.4f, 2.0f},     // not winning enough
    {1, 0.8f, -30.0f, 0.66f, 1.4f, 0.2f},   // far behind late: invade freely
    {1, 0.1f, 30.0f, 1.0f, 1.0f, 1.0f},     // the opening
  };
  for (const Case &c : cases) {
    cosmic_mokan = c.cosmic;
    choose_strategy(WHITE, c.score, c.status);
    EXPECT_FLOAT_EQ(c.minimum, minimum_value_weight) << c.status << " " << c.score;
    EXPECT_FLOAT_EQ(c.territorial, territorial_weight) << c.status << " " << c.score;
    EXPECT_FLOAT_EQ(c.invasion, invasion_malus_weight) << c.status << " " << c.score;
  }
}

TEST_F(Values, ReasonsSortHighestKindThenHighestTarget)
{
  int pos = at("E5");
  add_expand_moyo_move(pos);
  add_move_reason(pos, REASON_ATTACK, 30);
  add_move_reason(pos, REASON_ATTACK, 50);
  add_move_reason(pos, REASON_OWL_ATTACK, 40);
  int list[4];
  for (int k = 0; k < 4; k++)
    list[k] = move[pos].reason[k];
  qsort(list, 4, sizeof list[0], compare_move_reasons);
  EXPECT_EQ(REASON_OWL_ATTACK, move_reasons[list[0]].type);
  EXPECT_EQ(REASON_EXPAND_MOYO, move_reasons[list[1]].type);
  EXPECT_EQ(50, move_reasons[list[2]].what);
  EXPECT_EQ(30, move_reasons[list[3]].what);
}

}  // namespace
