// The score estimate: region growth and closing, dead stones, critical
// dragons and the two counting rules.
#include "fixtures.h"

#include "engine/board/settings.h"
#include "engine/movegen/score.h"
#include "engine/reading/reading.h"

namespace {

class Score : public ::testing::Test {
protected:
  void SetUp() override
  {
    saved_komi = komi;
    saved_rules = chinese_rules;
    debug = 0;
  }
  void TearDown() override
  {
    komi = saved_komi;
    chinese_rules = saved_rules;
    white_captured = 0;
    black_captured = 0;
  }

  // Both bounds and the mean of the estimate.
  struct Bounds {
    float upper, lower, mean;
  };
  Bounds estimate()
  {
    Bounds b;
    b.mean = estimate_score(&b.upper, &b.lower);
    return b;
  }

  // Makes the dragons at a and b neighbours of each other.
  void make_neighbors(int a, int b)
  {
    dragon_info_record &da = DRAGON2(a);
    dragon_info_record &db = DRAGON2(b);
    da.neighbor_dragons[da.neighbors++] = dragon[b].id;
    db.neighbor_dragons[db.neighbors++] = dragon[a].id;
  }

  void set_status(int dr, int status)
  {
    change_dragon(dr, [status](dragon_record &d) { d.status = status; });
  }

  float saved_komi = 0.0f;
  int saved_rules = 0;
};

// A white ring around three black stones in the corner of a 9x9 board.
const std::vector<std::string> ring = {
  "OOOO.....",
  "XXXO.....",
  "OOOO.....",
  ".........",
  ".........",
  ".........",
  ".........",
  ".........",
  ".........",
};

TEST_F(Score, EmptyBoardGivesKomiForBothBounds)
{
  for (int rules : {0, 1}) {
    setup_position(std::vector<std::string>(9, "........."));
    chinese_rules = rules;
    komi = 6.5f;
    Bounds b = estimate();
    EXPECT_EQ(6.5f, b.upper);
    EXPECT_EQ(6.5f, b.lower);
    EXPECT_EQ(6.5f, b.mean);
  }
}

TEST_F(Score, RegionsOfLoneStones)
{
  struct Case {
    std::vector<std::string> rows;
    int rules;
    float expected;  // with komi 0.5
  } cases[] = {
    // The erosions take the region back to the stone; the 80 empty
    // points form one pocket that touches only White.
    {{".........", ".........", ".........", ".........", "....O....",
      ".........", ".........", ".........", "........."}, 0, 80.5f},
    {{".........", ".........", ".........", ".........", "....O....",
      ".........", ".........", ".........", "........."}, 1, 81.5f},
    {{".........", ".........", ".........", ".........", "....X....",
      ".........", ".........", ".........", "........."}, 0, -79.5f},
    // One stone of each colour: the big pocket touches both and stays
    // neutral; only the stones themselves count under area rules.
    {{".........", ".........", "..X......", ".........", ".........",
      ".........", "......O..", ".........", "........."}, 0, 0.5f},
    {{".........", ".........", "..X......", ".........", ".........",
      ".........", "......O..", ".........", "........."}, 1, 0.5f},
  };
  for (const Case &c : cases) {
    setup_position(c.rows);
    chinese_rules = c.rules;
    komi = 0.5f;
    Bounds b = estimate();
    EXPECT_EQ(c.expected, b.upper) << "rules " << c.rules;
    EXPECT_EQ(b.upper, b.lower);
  }
}

TEST_F(Score, DeadStonesInsideLivingWhite)
{
  // 9 white stones (one string), 3 dead black stones, 69 empty points
  // that all close to White.  Each dead stone is a point and a prisoner
  // under territory rules, a point under area rules.
  struct Case {
    int rules;
    float expected;
  } cases[] = {
    {0, 69.0f + 6.0f},
    {1, 9.0f + 69.0f + 3.0f},
  };
  for (const Case &c : cases) {
    setup_position(ring);
    chinese_rules = c.rules;
    komi = 0.0f;
    int black = at("A8"), white = at("A9");
    make_neighbors(black, white);
    set_status(white, ALIVE);
    set_status(black, DEAD);
    Bounds b = estimate();
    EXPECT_EQ(c.expected, b.upper) << "rules " << c.rules;
    EXPECT_EQ(b.upper, b.lower);
  }
}

TEST_F(Score, PrisonersCountUnderTerritoryRulesOnly)
{
  setup_position(std::vector<std::string>(9, "........."));
  komi = 0.0f;
  black_captured = 4;  // black stones White has taken
  white_captured = 1;
  chinese_rules = 0;
  EXPECT_EQ(3.0f, estimate().mean);
  chinese_rules = 1;
  EXPECT_EQ(0.0f, estimate().mean);
}

TEST_F(Score, DeadRuleNeedsALivingOrWeakNeighbour)
{
  setup_position(ring);
  int black = at("A8"), white = at("A9");
  set_status(black, DEAD);
  // Dead with no neighbours at all: dead.
  EXPECT_TRUE(stone_counts_as_dead(black, SCORE_WHITE_BEST));
  make_neighbors(black, white);
  struct Case {
    int neighbour_status;
    float neighbour_weakness;
    bool dead;
  } cases[] = {
    {ALIVE, 0.5f, true},
    {UNKNOWN, 0.05f, true},   // unknown but hardly weak
    {UNKNOWN, 0.5f, false},
    {DEAD, 0.0f, false},
  };
  for (const Case &c : cases) {
    set_status(white, c.neighbour_status);
    DRAGON2(white).weakness = c.neighbour_weakness;
    EXPECT_EQ(c.dead, stone_counts_as_dead(black, SCORE_WHITE_BEST) != 0)
        << status_to_string(c.neighbour_status) << " " << c.neighbour_weakness;
  }
  // Alive and unknown stones are never dead.
  set_status(white, ALIVE);
  for (int status : {ALIVE, UNKNOWN}) {
    set_status(black, status);
    EXPECT_FALSE(stone_counts_as_dead(black, SCORE_WHITE_BEST));
  }
}

TEST_F(Score, CriticalDragonsGiveTwoBounds)
{
  setup_position(ring);
  komi = 0.0f;
  chinese_rules = 0;
  int black = at("A8"), white = at("A9");
  make_neighbors(black, white);
  set_status(white, ALIVE);
  set_status(black, CRITICAL);
  int region[POS_ARRAY_SIZE];
  EXPECT_EQ(1, dilate_erode(5, 21, region, SCORE_WHITE_BEST));
  // White's best case: the black group dies; Black's: it lives.
  EXPECT_TRUE(stone_counts_as_dead(black, SCORE_WHITE_BEST));
  EXPECT_FALSE(stone_counts_as_dead(black, SCORE_BLACK_BEST));
  Bounds b = estimate();
  EXPECT_EQ(75.0f, b.upper);
  EXPECT_EQ(69.0f, b.lower);
  EXPECT_EQ(72.0f, b.mean);

  // An inessential critical dragon does not split the bounds.
  DRAGON2(black).safety = INESSENTIAL;
  EXPECT_EQ(0, dilate_erode(5, 21, region, SCORE_WHITE_BEST));
  b = estimate();
  EXPECT_EQ(b.upper, b.lower);
}

TEST_F(Score, BubblesCloseToTheOnlyColourTheyTouch)
{
  setup_board(std::vector<std::string>(9, "........."));
  int region[POS_ARRAY_SIZE] = {0};
  // A white region with a one-point hole, and a pocket between both.
  for (const char *p : {"B2", "C3", "D2", "C1"})
    region[at(p)] = 5;
  for (const char *p : {"G7", "G8"})
    region[at(p)] = 3;
  for (const char *p : {"H8", "J8"})
    region[at(p)] = -3;
  close_bubbles(region);
  EXPECT_EQ(1, region[at("C2")]);
  // The rest of the board touches both colours and stays neutral.
  EXPECT_EQ(0, region[at("E5")]);
  EXPECT_EQ(0, region[at("H9")]);
  EXPECT_EQ(5, region[at("B2")]);
}

TEST_F(Score, ResultLine)
{
  struct Case {
    float komi;
    const char *line;
  } cases[] = {
    {0.0f, "Result: jigo   "},
    {5.5f, "Result: W+5.5   "},
    {-3.0f, "Result: B+3.0   "},
  };
  for (const Case &c : cases) {
    setup_position(std::vector<std::string>(9, "........."));
    komi = c.komi;
    std::string text = captured_file_output([](FILE *f) { who_wins(BLACK, f); });
    EXPECT_EQ(c.line, text);
  }
}

}  // namespace
