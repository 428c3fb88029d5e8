// The spreading of influence: the numbers around one stone, walls of both
// kinds, the cut-offs and the order of the sources, and the records'
// bookkeeping.
#include <gtest/gtest.h>

#include "influence_fixture.h"

namespace {

struct Expected {
  int di, dj;
  float value;
};

TEST(Spreading, OneStoneInTheCentreGivesTheTextbookNumbers)
{
  NoInfluencePatterns no_patterns;
  setup_empty_board(19);
  add_stone(at(9, 9), BLACK);
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  compute_influence(WHITE, safe, nullptr, &initial_white_influence, NO_MOVE,
                    nullptr);
  const influence_record &q = initial_white_influence;
  const Expected cases[] = {
      {0, 0, 100.0f},   {1, 0, 41.667f},  {-1, 0, 41.667f}, {0, 1, 41.667f},
      {0, -1, 41.667f}, {1, 1, 24.51f},   {1, -1, 24.51f},  {-1, 1, 24.51f},
      {-1, -1, 24.51f}, {2, 0, 17.36f},   {0, -2, 17.36f},  {-2, 0, 17.36f},
      {0, 2, 17.36f},
  };
  for (const Expected &e : cases) {
    SCOPED_TRACE(testing::Message() << e.di << "," << e.dj);
    EXPECT_NEAR(e.value, q.influence_black[at(9 + e.di, 9 + e.dj)], 0.005);
  }
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (ON_BOARD(pos)) {
      ASSERT_EQ(0.0f, q.influence_white[pos]);
    }
  }
  EXPECT_EQ(100.0f, q.strength_black[at(9, 9)]);
  EXPECT_EQ(0.0f, q.permeability_white[at(9, 9)]);
  // The other colour's way out next to a living stone is narrowed.
  EXPECT_FLOAT_EQ(0.25f, q.permeability_white[at(10, 9)]);
  EXPECT_FLOAT_EQ(0.65f, q.permeability_white[at(10, 10)]);
  EXPECT_EQ(1.0f, q.permeability_black[at(10, 9)]);
  EXPECT_FLOAT_EQ(2.4f, q.attenuation_black[at(3, 3)]);
}

TEST(Spreading, InfluenceNeverEntersASafeStone)
{
  NoInfluencePatterns no_patterns;
  setup_influence_board({".........",
                         ".........",
                         ".........",
                         "...XO....",
                         ".........",
                         ".........",
                         ".........",
                         ".........",
                         "........."});
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  compute_influence(BLACK, safe, nullptr, &initial_black_influence, NO_MOVE,
                    nullptr);
  const influence_record &q = initial_black_influence;
  EXPECT_EQ(100.0f, q.influence_black[at(3, 3)]);
  EXPECT_EQ(0.0f, q.influence_white[at(3, 3)]);
  EXPECT_EQ(100.0f, q.influence_white[at(3, 4)]);
  EXPECT_EQ(0.0f, q.influence_black[at(3, 4)]);
}

TEST(Spreading, DeadStoneBlocksItsOwnColourAndPassesTheOther)
{
  NoInfluencePatterns no_patterns;
  // A black stone with a white one to its right: first both alive, then
  // the white stone dead.
  setup_influence_board({".........",
                         ".........",
                         ".........",
                         ".........",
                         "...XO....",
                         ".........",
                         ".........",
                         ".........",
                         "........."});
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  compute_influence(BLACK, safe, nullptr, &move_influence, NO_MOVE, nullptr);
  EXPECT_EQ(0.0f, move_influence.influence_black[at(4, 4)]);

  safe_except(safe, {at(4, 4)});
  compute_influence(BLACK, safe, nullptr, &move_influence, NO_MOVE, nullptr);
  const influence_record &q = move_influence;
  // Black's influence passes the dead stone and reaches beyond it.
  EXPECT_NEAR(41.667f, q.influence_black[at(4, 4)], 0.005);
  EXPECT_GT(q.influence_black[at(4, 6)], 5.0f);
  // The dead stone is no source and keeps White's influence in.
  EXPECT_EQ(0.0f, q.strength_white[at(4, 4)]);
  EXPECT_EQ(0.0f, q.permeability_white[at(4, 4)]);
  // It counts for the capturer, with the extra point of a dead stone.
  EXPECT_LT(q.territory_value[at(4, 4)], -1.0f);
  EXPECT_GE(q.territory_value[at(4, 4)], -2.0f);
}

// The caller's strengths replace the default of 100; a source of
// s = 0.0201 * 2.4 gives its neighbour 0.0201, just above the spreading
// cut-off and below the final-add threshold.
TEST(Spreading, WeakSumsAreAddedOnlyWhereNoInfluenceWasYet)
{
  NoInfluencePatterns no_patterns;
  setup_influence_board({"X...X....",
                         ".........",
                         ".........",
                         ".........",
                         ".........",
                         ".........",
                         ".........",
                         ".........",
                         "........."});
  const float weak = (float) (0.0201 * 2.4);
  const int first = at(0, 0);
  const int second = at(0, 4);
  const int probe = at(1, 4);
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  float strength[POS_ARRAY_SIZE] = {};

  // The weak source alone: its neighbour receives 0.0201.
  strength[second] = weak;
  compute_influence(WHITE, safe, strength, &move_influence, NO_MOVE, nullptr);
  EXPECT_NEAR(0.0201f, move_influence.influence_black[probe], 1e-6);

  // The strong source alone.
  strength[first] = 100.0f;
  strength[second] = 0.0f;
  compute_influence(WHITE, safe, strength, &move_influence, NO_MOVE, nullptr);
  float strong_only = move_influence.influence_black[probe];
  ASSERT_GT(strong_only, 0.0f);

  // Both: the strong source spreads first (lower point), so the weak sum
  // finds influence already there and is dropped.
  strength[second] = weak;
  compute_influence(WHITE, safe, strength, &move_influence, NO_MOVE, nullptr);
  EXPECT_EQ(strong_only, move_influence.influence_black[probe]);
}

TEST(Spreading, OrderOfTheSourcesDecidesAboutWeakSums)
{
  NoInfluencePatterns no_patterns;
  // The same two sources with the weak one first in point order.
  setup_influence_board({"X........",
                         ".........",
                         ".........",
                         ".........",
                         ".........",
                         ".........",
                         ".........",
                         ".........",
                         "X........"});
  const float weak = (float) (0.0201 * 2.4);
  const int weak_source = at(0, 0);
  const int strong_source = at(8, 0);
  const int probe = at(1, 0);
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  float strength[POS_ARRAY_SIZE] = {};
  strength[strong_source] = 100.0f;
  compute_influence(WHITE, safe, strength, &move_influence, NO_MOVE, nullptr);
  float strong_only = move_influence.influence_black[probe];
  ASSERT_GT(strong_only, 0.0f);

  strength[weak_source] = weak;
  compute_influence(WHITE, safe, strength, &move_influence, NO_MOVE, nullptr);
  EXPECT_NEAR(strong_only + 0.0201f, move_influence.influence_black[probe],
              1e-5);
}

TEST(Spreading, RecordsCarryTheirBookkeeping)
{
  setup_influence_board({"XO...",
                         ".X...",
                         ".....",
                         "...O.",
                         "....."});
  play_move(at(1, 0), WHITE);  // captures the corner stone
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  compute_influence(WHITE, safe, nullptr, &initial_white_influence, NO_MOVE,
                    nullptr);
  int first_id = initial_white_influence.id;
  compute_influence(BLACK, safe, nullptr, &initial_black_influence, NO_MOVE,
                    nullptr);
  EXPECT_EQ(first_id + 1, initial_black_influence.id);
  EXPECT_EQ(WHITE, initial_white_influence.color_to_move);
  EXPECT_EQ(BLACK, initial_black_influence.color_to_move);
  EXPECT_EQ(1, initial_black_influence.territorial_mode);
  EXPECT_EQ(1, initial_black_influence.captured);
  EXPECT_EQ(0, initial_black_influence.safe[at(2, 2)]);
  EXPECT_EQ(1, initial_black_influence.safe[at(1, 1)]);
  EXPECT_EQ(&initial_white_influence, initial_influence(WHITE));
  EXPECT_EQ(&initial_black_influence, initial_influence(BLACK));
}

// A source whose spreading read nothing that changed since the record
// before adds what it added there; the records must come out exactly as
// computed afresh.  Each case computes the base position and a changed
// one (a stone added, a stone marked dead, a weaker source) after each
// other both ways, and compares each record bit for bit with the same
// record computed after a board of another size (which lets no spreading
// be taken over).
TEST(Spreading, RecordAfterASimilarOneEqualsTheFreshRecord)
{
  NoInfluencePatterns no_patterns;
  const std::vector<std::string> base = {".........",
                                         "..X...O..",
                                         ".........",
                                         "...X.O...",
                                         "..X...O..",
                                         ".........",
                                         "...XO....",
                                         ".........",
                                         "........."};
  struct Variant {
    const char *what;
    int row, col;    // the point changed
    int stone;       // a stone put there, or EMPTY
    int dead;        // the stone there marked not safe
    float strength;  // a strength given to the stone there, or 0
  };
  const Variant variants[] = {
      {"stone in the far corner", 8, 8, WHITE, 0, 0.0f},
      {"stone next to a black stone", 4, 3, WHITE, 0, 0.0f},
      {"stone on a diagonal of a white stone", 5, 5, BLACK, 0, 0.0f},
      {"black stone away from white ones", 7, 1, BLACK, 0, 0.0f},
      {"white stone dead", 4, 6, EMPTY, 1, 0.0f},
      {"black stone weaker", 1, 2, EMPTY, 0, 60.0f},
  };
  const Variant unchanged = {"base", 0, 0, EMPTY, 0, 0.0f};
  auto compute = [&base](const Variant &v) {
    setup_influence_board(base);
    int pos = at(v.row, v.col);
    if (v.stone != EMPTY)
      add_stone(pos, v.stone);
    float strength[POS_ARRAY_SIZE];
    for (float &x : strength)
      x = 100.0f;
    if (v.strength > 0.0f)
      strength[pos] = v.strength;
    char safe[POS_ARRAY_SIZE];
    safe_except(safe, v.dead ? std::vector<int>{pos} : std::vector<int>{});
    compute_influence(BLACK, safe, strength, &move_influence, NO_MOVE,
                      nullptr);
    return move_influence;
  };
  auto fresh = [&compute](const Variant &v) {
    setup_empty_board(13);
    char safe[POS_ARRAY_SIZE];
    all_stones_safe(safe);
    compute_influence(BLACK, safe, nullptr, &move_influence, NO_MOVE,
                      nullptr);
    return compute(v);
  };
  auto same = [](const influence_record &a, const influence_record &b) {
    return memcmp(a.influence_white, b.influence_white,
                  sizeof a.influence_white) == 0
           && memcmp(a.influence_black, b.influence_black,
                     sizeof a.influence_black) == 0
           && memcmp(a.territory_value, b.territory_value,
                     sizeof a.territory_value) == 0;
  };
  const influence_record fresh_base = fresh(unchanged);
  for (const Variant &v : variants) {
    SCOPED_TRACE(v.what);
    const influence_record fresh_variant = fresh(v);
    ASSERT_FALSE(same(fresh_base, fresh_variant));
    compute(unchanged);
    EXPECT_TRUE(same(fresh_variant, compute(v)));
    EXPECT_TRUE(same(fresh_base, compute(unchanged)));
  }
}

TEST(Spreading, CosmicModeMixesTheConstantsByMoveNumber)
{
  setup_empty_board(19);
  add_stone(at(3, 3), BLACK);
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  int saved_movenum = movenum;
  cosmic_mokan = 1;
  movenum = 4;  // above 2, bit 2 clear
  compute_influence(WHITE, safe, nullptr, &move_influence, NO_MOVE, nullptr);
  double c = 1.0 - (4.0 / 150.0) * (4.0 / 150.0);
  EXPECT_FLOAT_EQ((float) (2.15 * c + 2.4 * (1 - c)),
                  move_influence.attenuation_black[at(9, 9)]);
  movenum = 6;  // bit 2 set: plain values
  compute_influence(WHITE, safe, nullptr, &move_influence, NO_MOVE, nullptr);
  EXPECT_FLOAT_EQ(2.4f, move_influence.attenuation_black[at(9, 9)]);
  cosmic_mokan = 0;
  movenum = saved_movenum;
  // The thresholds of the next computations are the plain ones again.
  compute_influence(WHITE, safe, nullptr, &move_influence, NO_MOVE, nullptr);
}

}  // namespace

namespace {

TEST(DebugViews, EachBitOfPrintmoyoDrawsItsArray)
{
  setup_influence_board({".....", ".X...", ".....", "...O.", "....."});
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  int saved = printmoyo;
  printmoyo = 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200;
  testing::internal::CaptureStderr();
  compute_influence(BLACK, safe, nullptr, &move_influence, NO_MOVE, "probe");
  std::string out = testing::internal::GetCapturedStderr();
  printmoyo = saved;
  for (const char *title :
       {"white attenuation (probe):", "black permeability:",
        "white strength:", "black influence (probe):",
        "influence regions (probe):", "territory (probe)"})
    EXPECT_NE(std::string::npos, out.find(title)) << title;
  // The influence boards draw the living stones, the strength boards
  // their values.
  EXPECT_NE(std::string::npos, out.find("100.0")) << out;

  // Without the bit nothing is drawn.
  printmoyo = 0x10;
  testing::internal::CaptureStderr();
  compute_influence(BLACK, safe, nullptr, &move_influence, NO_MOVE, "probe");
  out = testing::internal::GetCapturedStderr();
  printmoyo = saved;
  EXPECT_EQ("", out);
}

}  // namespace
