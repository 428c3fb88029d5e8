// Pattern moves: the joseki values and attributes of a match, and the
// early exits of the shape callback (scoring, irrelevant matches, cuts
// that touch one string only).
#include "fixtures.h"

#include <array>

#include "engine/mokan.h"
#include "engine/movegen/shapes.h"
#include "engine/reading/reading.h"

namespace {

// Turns the integer from move_reason_known into a bool; callers that name no target leave what at
// -1 and pass it on unchanged.
bool has_reason(int pos, int kind, int what = -1)
{
  return move_reason_known(pos, kind, what) != 0;
}

class Shapes : public ::testing::Test {
protected:
  // Runs once for the whole suite, before any test, instead of before each test.
  static void SetUpTestSuite() { init_mokan(1.0f, 1); }
  // Each test starts with verbose, doing_scoring and allpats at zero, so a flag left set by an
  // earlier test cannot change which patterns are handled.
  void SetUp() override
  {
    verbose = 0;
    doing_scoring = 0;
    allpats = 0;
  }
  // Clears doing_scoring again, because the test for irrelevant matches switches it on partway
  // through.
  void TearDown() override { doing_scoring = 0; }

  // Sets up an empty square board, size rows of size dots each.
  void empty(int size)
  {
    setup_position(std::vector<std::string>(size, std::string(size, '.')));
  }
};

// Traced case: on a 9x9 board the less urgent joseki minimum scales with board size to 24 x 9 /
// 19, about 11.37, while on 19x19 a shape attribute of 10 gives 24 x 1.1 = 26.4.
TEST_F(Shapes, JosekiValuesFollowTheClassAndTheBoardSize)
{
  pattern_attr shape10[] = {{ATTR_SHAPE, 10.0f}, {ATTR_END, 0}};
  struct Case {
    int size;
    unsigned int class_bits;
    pattern_attr *attrs;
    float minimum;
    float maximum;  // NO_MAXIMUM_VALUE when none
    float randomness;
  };
  const Case cases[] = {
    {19, CLASS_JOSEKI_LESS_URGENT, shape10, 24.0f * 1.1f, NO_MAXIMUM_VALUE, 1.0f},
    {9, CLASS_JOSEKI_LESS_URGENT, nullptr, 24.0f * 9 / 19, NO_MAXIMUM_VALUE, 1.0f},
    {19, CLASS_JOSEKI_MINOR | CLASS_SKIP_IN_SCORING, nullptr, 16.0f * 1.005f,
     16.0f * 1.005f, 5.0f},
    {13, CLASS_JOSEKI_MINOR | CLASS_SKIP_IN_SCORING, nullptr, 16.0f * 13 / 19,
     NO_MAXIMUM_VALUE, 1.0f},
    {19, CLASS_JOSEKI_STANDARD, nullptr, 35.0f, NO_MAXIMUM_VALUE, 1.0f},
    {19, CLASS_JOSEKI_URGENT, nullptr, 40.0f, NO_MAXIMUM_VALUE, 1.0f},
  };
  for (const Case &c : cases) {
    // Labels any failure with the board size and the class bits in hex, since every case runs the
    // same checks.
    SCOPED_TRACE(testing::Message() << c.size << " " << std::hex << c.class_bits);
    empty(c.size);
    int pos = POINT_AT(3, 3);
    handle_joseki_patterns(c.attrs, c.class_bits, pos, nullptr, 0, nullptr, 0);
    EXPECT_NEAR(c.minimum, move[pos].min_accepted_value, 1e-4);
    EXPECT_NEAR(c.maximum, move[pos].max_accepted_value, 1e-4);
    // Only a lower bound is checked for the random scale factor, so a larger factor still passes.
    EXPECT_GE(move[pos].random_scale_factor, c.randomness);
    // The joseki value holds the shape attribute; it is not added again.
    // Only an urgent joseki move adds a shape value of its own.
    bool urgent = c.class_bits & CLASS_JOSEKI_URGENT;
    EXPECT_EQ(urgent ? 1 : 0, move[pos].shape_positive_count);
    // Each non-urgent case expects both expansion reasons; the urgent case expects neither.
    bool expands = !urgent;
    EXPECT_EQ(expands, has_reason(pos, REASON_EXPAND_TERRITORY));
    EXPECT_EQ(expands, has_reason(pos, REASON_EXPAND_MOYO));
  }
}

TEST_F(Shapes, UrgentJosekiAttacksAndDefendsTheDragonsItTouches)
{
  setup_position({
    ".........",
    "..X......",
    "..O......",
    ".........",
    ".........",
    ".........",
    ".........",
    ".........",
    ".........",
  });
  // White's stone at (2,2) is the pattern's own dragon and Black's stone at (1,2) is the
  // opponent's, one of each.
  int mine[] = {POINT_AT(2, 2)};
  int yours[] = {POINT_AT(1, 2)};
  int pos = POINT_AT(2, 3);
  handle_joseki_patterns(nullptr, CLASS_JOSEKI_URGENT | CLASS_JOSEKI_TRICK,
                         pos, mine, 1, yours, 1);
  EXPECT_TRUE(has_reason(pos, REASON_STRATEGICAL_DEFENSE, POINT_AT(2, 2)));
  EXPECT_TRUE(has_reason(pos, REASON_STRATEGICAL_ATTACK, POINT_AT(1, 2)));
  // The trick class bit is what this test pairs with the antisuji reason; the urgent bit gives the
  // minimum of 40.
  EXPECT_TRUE(has_reason(pos, REASON_ANTISUJI));
  EXPECT_EQ(15.0f, move[pos].shape_max_positive);
  EXPECT_EQ(40.0f, move[pos].min_accepted_value);
}

// With no class bits, each attribute fills its own field; the negative shape of -2 is stored as a
// magnitude of 2 with a negative count of 1.
TEST_F(Shapes, AttributesSetTheirBounds)
{
  empty(9);
  pattern_attr attrs[] = {
    {ATTR_MIN_MOVE_VALUE, 12.0f}, {ATTR_MAX_MOVE_VALUE, 30.0f},
    {ATTR_MIN_TERRITORY, 3.0f},   {ATTR_MAX_TERRITORY, 8.0f},
    {ATTR_SHAPE, -2.0f},          {ATTR_FOLLOWUP, 5.0f},
    {ATTR_REVERSE_FOLLOWUP, 4.0f}, {ATTR_END, 0},
  };
  int pos = POINT_AT(4, 4);
  handle_joseki_patterns(attrs, 0, pos, nullptr, 0, nullptr, 0);
  const move_value_record &m = move[pos];
  EXPECT_EQ(12.0f, m.min_accepted_value);
  EXPECT_EQ(30.0f, m.max_accepted_value);
  EXPECT_EQ(3.0f, m.min_territory_value);
  EXPECT_EQ(8.0f, m.max_territory_value);
  EXPECT_EQ(2.0f, m.shape_max_negative);
  EXPECT_EQ(1, m.shape_negative_count);
  EXPECT_EQ(5.0f, m.followup_score);
  EXPECT_EQ(4.0f, m.reverse_followup_score);
}

// A pattern made in the test: elements as (row step, column step, code)
// from the anchor, and the move's step.
struct TestPattern {
  // record.patn points into this vector's buffer, so a copied TestPattern would still point at the
  // original's elements; use it in place.
  std::vector<pattern_element> elements;
  pattern_record record;
  TestPattern(std::vector<std::array<int, 3>> cells, int move_di, int move_dj,
              unsigned int class_bits, pattern_attr *attrs = nullptr)
  {
    for (const auto &c : cells)
      elements.push_back({pattern_offset(c[0], c[1]), c[2]});
    // Resets every field of the record before filling it, so nothing from a default is left unset.
    record = pattern_record();
    record.patn = elements.data();
    record.element_count = (int) elements.size();
    record.symmetry_count = 1;
    record.pattern_name = "test";
    // The move is stored as an offset from the anchor, like the elements.
    record.suggested_move = pattern_offset(move_di, move_dj);
    record.class_bits = class_bits;
    record.attrs = attrs;
  }
};

TEST_F(Shapes, IrrelevantMatchesAreDroppedBeforeAnyReading)
{
  setup_position({
    ".......",
    ".......",
    "..O....",
    "..OX...",
    ".......",
    ".......",
    ".......",
  });
  int anchor = POINT_AT(2, 2);
  TestPattern own_not_dead({{0, 0, ELEM_OWN}, {1, 0, ELEM_OWN}}, 0, 1,
                           CLASS_OWN_NOT_DEAD);
  // Reading the node counter before and after shows whether the callback started any tactical
  // reading.
  uint64_t before = get_reading_node_counter();
  shapes_callback(anchor, WHITE, &own_not_dead.record, 0, nullptr);
  EXPECT_EQ(before, get_reading_node_counter());
  // next_reason staying at 0 means no move reason at all was recorded for the match.
  EXPECT_EQ(0, next_reason);

  // While scoring, a pattern marked to be skipped then is ignored at once.
  TestPattern skipped({{0, 0, ELEM_OWN}}, 0, 1,
                      CLASS_EXPAND_TERRITORY | CLASS_SKIP_IN_SCORING);
  doing_scoring = 1;
  shapes_callback(anchor, WHITE, &skipped.record, 0, nullptr);
  EXPECT_EQ(0, next_reason);
  doing_scoring = 0;
  shapes_callback(anchor, WHITE, &skipped.record, 0, nullptr);
  // With scoring off, the same pattern adds its territory reason at the anchor plus the move step,
  // (2,3).
  EXPECT_TRUE(has_reason(POINT_AT(2, 3), REASON_EXPAND_TERRITORY));
}

TEST_F(Shapes, CutsNeedTwoOpponentStrings)
{
  // White's E5 separates the black stones D5 and E4.
  setup_position({
    ".......",
    ".......",
    "...X...",
    "...OX..",
    ".......",
    ".......",
    ".......",
  });
  int anchor = POINT_AT(2, 3);
  int cut_point = POINT_AT(2, 4);
  TestPattern one_string({{0, 0, ELEM_OPPONENT}}, 0, 1, CLASS_CUT);
  shapes_callback(anchor, WHITE, &one_string.record, 0, nullptr);
  EXPECT_FALSE(has_reason(cut_point, REASON_CUT));

  // The second element at (3,4) is a black string apart from the anchor's stone, so only this
  // pattern yields a cut at (2,4).
  TestPattern two_strings({{0, 0, ELEM_OPPONENT}, {1, 1, ELEM_OPPONENT}}, 0, 1,
                          CLASS_CUT);
  shapes_callback(anchor, WHITE, &two_strings.record, 0, nullptr);
  EXPECT_TRUE(has_reason(cut_point, REASON_CUT));
}

}  // namespace
