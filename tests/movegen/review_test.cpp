// The review's move-safety test and connection count, and the parts of a
// point's territorial and strategic values that do not depend on the
// influence after the move.
#include "fixtures.h"

#include "engine/board/settings.h"
#include "engine/movegen/value_moves.h"
#include "engine/reading/reading.h"

namespace {

class Review : public ::testing::Test {
protected:
  void SetUp() override
  {
    debug = 0;
    verbose = 0;
    // The safety rules ask the owl reader, which reads to the level's depths.
    set_depth_values(level, 0);
    choose_strategy(BLACK, 0.0f, 0.0f);
  }

  static void set_dragon_status(int dr, int status)
  {
    change_dragon(dr, [&](dragon_record &d) { d.status = status; });
  }
};

// A black stone beside the white stone E5 at D5; Black plays F5.
const std::vector<std::string> beside = {
  ".........",
  ".........",
  ".........",
  ".........",
  "...XO....",
  ".........",
  ".........",
  ".........",
  ".........",
};

TEST_F(Review, AttackIsSafeWhenTheVictimIsBigOrItsNeighbourLives)
{
  struct Case {
    const char *what;
    bool black_neighbour;
    float victim_size;
    int neighbour_status;
    int safe;
    bool netted;  // D5 in atari inside a white net: F5 cannot save it
  } cases[] = {
    {"small victim, weak neighbour", true, 1.0f, UNKNOWN, 0, true},
    {"small victim, living neighbour", true, 1.0f, ALIVE, 1, false},
    {"big victim", true, 8.0f, UNKNOWN, 1, false},
    {"no black stone near", false, 1.0f, UNKNOWN, 1, false},
  };
  for (const Case &c : cases) {
    std::vector<std::string> rows = beside;
    if (!c.black_neighbour)
      rows[4] = "....O....";
    if (c.netted) {
      rows[3] = "...O.....";
      rows[4] = "..OXO....";
      rows[5] = "..O......";
      rows[6] = "...O.....";
    }
    setup_position(rows);
    int victim = at("E5"), pos = at("F5");
    change_worm(victim, [&](worm_record &w) { w.effective_size = c.victim_size; });
    if (c.black_neighbour)
      set_dragon_status(at("D5"), c.neighbour_status);
    add_attack_move(pos, victim, WIN);
    examine_move_safety(BLACK);
    EXPECT_EQ(c.safe, move[pos].move_is_safe) << c.what;
  }
}

TEST_F(Review, CutsAloneNeverMakeAMoveSafe)
{
  setup_position({
    ".........",
    ".........",
    ".........",
    ".........",
    "..O.O....",
    ".........",
    ".........",
    ".........",
    ".........",
  });
  int pos = at("D5");
  add_cut_move(pos, at("C5"), at("E5"));
  examine_move_safety(BLACK);
  EXPECT_EQ(0, move[pos].move_is_safe);
  // Territory the move expands makes it safe, as long as it is not
  // self-atari.
  add_expand_territory_move(pos);
  examine_move_safety(BLACK);
  EXPECT_EQ(1, move[pos].move_is_safe);
}

// White's D5 and E4 joined into one dragon over the diagonal that Black's
// E5 leaves open: the link at D4 can still be cut.
TEST_F(Review, ALinkInsideOneDragonIsWorthTheDragonsDefence)
{
  setup_position({
    ".........",
    ".........",
    ".........",
    ".........",
    "...OX....",
    "....O....",
    ".........",
    ".........",
    ".........",
  });
  int dr = at("D5"), pos = at("D4");
  change_dragon(at("E4"), [&](dragon_record &d) { d.origin = dr; d.id = dragon[dr].id; });
  change_dragon(dr, [&](dragon_record &d) {
    d.size = 2;
    d.effective_size = 4.0f;
  });
  dragon2[dragon[dr].id].weakness = 0.5f;
  dragon2[dragon[dr].id].owl_status = ALIVE;
  add_connection_move(pos, dr, at("E4"));
  add_cut_move(pos, dr, at("E4"));

  // Mending the link adds a stone to a living dragon: safe.
  examine_move_safety(WHITE);
  EXPECT_EQ(1, move[pos].move_is_safe);

  // Either side's move at the link is worth a strategic defence or attack
  // of the dragon: 1.8 x soft_cap(4, 15) x 0.5.
  for (int color : {WHITE, BLACK}) {
    estimate_strategic_value(pos, color, 0.0f);
    EXPECT_NEAR(1.8 * 60.0 / 19.0 * 0.5, move[pos].strategic_value, 1e-4) << color;
  }
  // A dead dragon's link is worth nothing.
  set_dragon_status(dr, DEAD);
  estimate_strategic_value(pos, BLACK, 0.0f);
  EXPECT_EQ(0.0f, move[pos].strategic_value);
}

TEST_F(Review, ConnectsStringsCountsOwnStringsAndShortLiberties)
{
  struct Case {
    const char *what;
    std::vector<std::string> rows;
    const char *point;
    int expected;
  } cases[] = {
    {"no neighbours", std::vector<std::string>(9, "........."), "E5", 0},
    // One own string with plenty of liberties: nothing to connect.
    {"one roomy string",
     {".........", ".........", ".........", "....X....", "....X....",
      ".........", ".........", ".........", "........."},
     "D5", 0},
    // Two black strings of two liberties each: 2 strings + 4 (capped).
    {"two short strings",
     {".........", ".........", ".........", "...O.O...", "..OX.XO..",
      ".........", ".........", ".........", "........."},
     "E5", 6},
    // A white stone in atari beside the point: 2 for one liberty.
    {"opponent in atari",
     {".........", ".........", ".........", "....X....", "...XO....",
      "....X....", ".........", ".........", "........."},
     "F5", 2},
  };
  for (const Case &c : cases) {
    setup_position(c.rows);
    EXPECT_EQ(c.expected, move_connects_strings(at(c.point), BLACK)) << c.what;
  }
}

TEST_F(Review, ThreatsOnlyRaiseTheFollowUp)
{
  setup_position(beside);
  int pos = at("F6");
  add_owl_defense_threat_move(pos, at("D5"), 0);
  add_semeai_threat(pos, at("E5"));
  estimate_territorial_value(pos, BLACK, 0.0f, 0);
  EXPECT_EQ(0.0f, move[pos].territorial_value);
  EXPECT_FLOAT_EQ(2.0f, move[pos].followup_score);

  // A positive minimum territory value still applies.
  move[pos].min_territory_value = 3.0f;
  estimate_territorial_value(pos, BLACK, 0.0f, 0);
  EXPECT_FLOAT_EQ(3.0f, move[pos].territorial_value);
}

TEST_F(Review, StrategicValueCountsADragonOnceThroughItsLargestReason)
{
  setup_position({
    ".........",
    ".........",
    ".........",
    ".........",
    "..XXX....",
    ".........",
    ".........",
    ".........",
    ".........",
  });
  int dr = at("C5"), pos = at("D4");
  dragon2[dragon[dr].id].weakness = 0.5f;
  add_strategical_defense_move(pos, dr);
  add_owl_uncertain_defense_move(pos, dr);
  // The defence of a weak dragon of 3: 1.8 x soft_cap(3, 15) x 0.5 = 2.25;
  // the uncertain owl defence: the smaller of 6 and 0.65 x score.
  struct Case {
    float score, expected;
  } cases[] = {{10.0f, 6.0f}, {2.0f, 2.25f}, {-1.0f, 2.25f}};
  for (const Case &c : cases) {
    estimate_strategic_value(pos, BLACK, c.score);
    EXPECT_NEAR(c.expected, move[pos].strategic_value, 1e-4) << c.score;
  }
}

TEST_F(Review, ExtraPointsSurviveATrialMoveThatCaptures)
{
  // White's E5 in atari; Black's E4 takes it.  The reasons known at E4 are
  // asked before the trial move removes the stone.
  setup_position({
    ".........",
    ".........",
    ".........",
    "....X....",
    "...XOX...",
    ".........",
    ".........",
    ".........",
    ".........",
  });
  int white = at("E5"), pos = at("E4");
  set_tactics(white, WIN, WIN);
  change_worm(white, [&](worm_record &w) {
    w.attack_point_list[0] = pos;
    w.defense_point_list[0] = pos;
  });
  add_attack_move(pos, white, WIN);
  complete_move_reasons(BLACK);
  EXPECT_EQ(WIN, attack_move_reason_known(pos, white));
}

}  // namespace
