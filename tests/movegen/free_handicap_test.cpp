// Free handicap placement with a small handicap database of our own.
#include "fixtures.h"

#include <memory>
#include <set>

#include "engine/movegen/handicap.h"
#include "patterns/matchpat.h"
#include "patterns/pattern_tools.h"
#include "patterns/patterns.h"
#include "patterns/symmetry.h"

namespace {

// One pattern: elements as (row, column, letter) relative to the anchor,
// which must be an own stone; the move relative to the anchor.
struct PatternSpec {
  const char *name;
  std::vector<std::tuple<int, int, char>> elements;
  int move_row;
  int move_col;
  float value;
  int edge_mask;
};

class HandicapDb {
public:
  explicit HandicapDb(const std::vector<PatternSpec> &specs)
  {
    for (const PatternSpec &s : specs)
      add(s);
    records_.push_back(pattern_record{});
    db.sized_for = -1;
    db.anchor_in_goal = 0;
    db.pattern_array = records_.data();
    db.compiled_dfa = nullptr;
  }
  pattern_database db = {};

private:
  void add(const PatternSpec &s)
  {
    auto elements = std::make_unique<std::vector<pattern_element>>();
    int rmin = 0, rmax = 0, cmin = 0, cmax = 0;
    elements->push_back({PATTERN_ORIGIN, ELEM_OWN});
    for (const auto &e : s.elements) {
      int r = std::get<0>(e), c = std::get<1>(e);
      int att = (int) (strchr(att2val, std::get<2>(e)) - att2val);
      elements->push_back({pattern_offset(r, c), att});
      rmin = std::min(rmin, r);
      rmax = std::max(rmax, r);
      cmin = std::min(cmin, c);
      cmax = std::max(cmax, c);
    }
    pattern_sort_elements(elements->data(), (int) elements->size());
    pattern_record p = {};
    p.patn = elements->data();
    p.element_count = (int) elements->size();
    p.symmetry_count = 8;
    p.pattern_name = s.name;
    p.row_min = rmin;
    p.row_max = rmax;
    p.col_min = cmin;
    p.col_max = cmax;
    p.row_span = rmax - rmin;
    p.col_span = cmax - cmin;
    p.edge_mask = s.edge_mask;
    p.suggested_move = pattern_offset(s.move_row, s.move_col);
    pattern_grid_from_points(p.patn, p.element_count, p.grid_mask, p.grid_value);
    p.pattern_value = s.value;
    p.autohelper_kinds = HAVE_CONSTRAINT;
    p.autohelper_fn = constraint;
    p.anchor_is_x = 0;
    records_.push_back(p);
    elements_.push_back(std::move(elements));
  }

  // Accepts every match and notes the counters the placement exposes.
  static int constraint(int, int, int, int action)
  {
    if (action == 0) {
      seen_total = free_handicap_total_stones();
      seen_remaining = free_handicap_remaining_stones();
    }
    return 1;
  }

  std::vector<pattern_record> records_;
  std::vector<std::unique_ptr<std::vector<pattern_element>>> elements_;

public:
  static int seen_total;
  static int seen_remaining;
};

int HandicapDb::seen_total = -1;
int HandicapDb::seen_remaining = -1;

// An empty 6x6 corner area seen from the corner stone: the move on the
// 4-4 point (value 50).
PatternSpec corner_star()
{
  PatternSpec s = {"star", {}, 3, 3, 50.0f, 1 | 8};
  for (int r = 0; r < 6; r++)
    for (int c = 0; c < 6; c++)
      if (r || c)
        s.elements.push_back({r, c, '.'});
  return s;
}

// Two stones at once: the move on the 3-3 point and a marked point on the
// 3-5 point (value 45), under the same empty corner.
PatternSpec corner_pair()
{
  PatternSpec s = corner_star();
  s.name = "pair";
  s.value = 45.0f;
  s.move_row = 2;
  s.move_col = 2;
  for (auto &e : s.elements)
    if (std::get<0>(e) == 2 && std::get<1>(e) == 4)
      std::get<2>(e) = '!';
  return s;
}

class FreeHandicap : public ::testing::Test {
protected:
  void SetUp() override
  {
    static bool ready = false;
    if (!ready) {
      transformation_init();
      dfa_match_init();
      ready = true;
    }
    start_board(19);
    for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
      dragon[pos].status = UNKNOWN;
    set_random_seed(4711);
  }
  void TearDown() override
  {
    handicap_pattern_database = nullptr;
    handicap_fallback_move = nullptr;
  }

  std::set<int> black_points()
  {
    std::set<int> out;
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (ON_BOARD(pos) && board[pos] == BLACK)
        out.insert(pos);
    return out;
  }
};

TEST_F(FreeHandicap, PatternsChooseTheStarPoints)
{
  HandicapDb handicap({corner_star()});
  handicap_pattern_database = &handicap.db;
  EXPECT_EQ(4, place_free_handicap(4));
  std::set<int> expected = {at("D4"), at("D16"), at("Q4"), at("Q16")};
  EXPECT_EQ(expected, black_points());
  // The corner stones are gone again, the counters back at rest.
  EXPECT_EQ(4, HandicapDb::seen_total);
  EXPECT_EQ(1, HandicapDb::seen_remaining);
  EXPECT_DEATH(free_handicap_remaining_stones(), "remaining_handicap_stones >= 0");
}

TEST_F(FreeHandicap, MarkedPointsAreStonesTooAndTheRestComeFromTheFallback)
{
  // Three stones: the pair places two and leaves one, which no pattern of
  // this database can place; without a fallback it stays unplaced.
  HandicapDb handicap({corner_pair()});
  handicap_pattern_database = &handicap.db;
  EXPECT_EQ(2, place_free_handicap(3));
  std::set<int> placed = black_points();
  ASSERT_EQ(2u, placed.size());
  // The pair is a 3-3 point and the 3-5 point next to it in one corner.
  int a = *placed.begin(), b = *placed.rbegin();
  EXPECT_EQ(4, square_dist(a, b));

  // With a fallback the last stone goes where it says.
  start_board(19);
  handicap_fallback_move = [] { return board[at("K10")] == EMPTY ? at("K10") : NO_MOVE; };
  EXPECT_EQ(3, place_free_handicap(3));
  EXPECT_EQ(BLACK, board[at("K10")]);
  EXPECT_EQ(3, stones_on_board(BLACK));
}

TEST_F(FreeHandicap, ValuesFarBelowTheBestAreNeverDrawn)
{
  PatternSpec weak = corner_pair();
  weak.value = 39.0f;   // 11 below the star
  HandicapDb handicap({weak, corner_star()});
  handicap_pattern_database = &handicap.db;
  for (int seed = 1; seed <= 5; seed++) {
    start_board(19);
    set_random_seed(seed);
    EXPECT_EQ(4, place_free_handicap(4));
    std::set<int> expected = {at("D4"), at("D16"), at("Q4"), at("Q16")};
    EXPECT_EQ(expected, black_points());
  }
}

TEST_F(FreeHandicap, ManyMatchesKeepOnlyForty)
{
  // Sixteen patterns with the move anywhere in a 4x4 block off the corner
  // stone give far more than forty matches per round.
  std::vector<PatternSpec> specs;
  for (int r = 2; r <= 5; r++)
    for (int c = 2; c <= 5; c++)
      specs.push_back({"spread", {{r, c, '.'}}, r, c, (float) (r * 4 + c), 0});
  HandicapDb handicap(specs);
  handicap_pattern_database = &handicap.db;
  EXPECT_EQ(9, place_free_handicap(9));
  EXPECT_EQ(9, stones_on_board(BLACK));
}

TEST_F(FreeHandicap, NothingForZeroAndNoDatabase)
{
  EXPECT_EQ(0, place_free_handicap(0));
  EXPECT_EQ(0, stones_on_board(BLACK));
  EXPECT_EQ(0, place_free_handicap(5));   // no database, no fallback
  EXPECT_EQ(0, stones_on_board(BLACK));
  EXPECT_DEATH(place_free_handicap(1), "handicap == 0 \\|\\| handicap >= 2");
}

}  // namespace
