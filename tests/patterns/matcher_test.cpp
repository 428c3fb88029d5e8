// Plain and DFA scans: entry points, callback order, edges, extents, class
// and goal checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "patterns/matchpat.h"
#include "test_board.h"
#include "test_db.h"

namespace {

struct Match {
  int anchor, color, pattern, t;
  bool operator<(const Match& o) const
  {
    return std::tie(anchor, color, pattern, t) < std::tie(o.anchor, o.color, o.pattern, o.t);
  }
  bool operator==(const Match& o) const
  {
    return std::tie(anchor, color, pattern, t) == std::tie(o.anchor, o.color, o.pattern, o.t);
  }
};

struct Collector {
  TestDb* db;
  std::vector<Match> matches;
};

void collect(int anchor, int color, pattern_record* pattern, int t, void* data)
{
  Collector* c = static_cast<Collector*>(data);
  c->matches.push_back({anchor, color, c->db->index_of(pattern), t});
}

std::vector<Match> run(TestDb& db, bool use_dfa, int color, char* goal = nullptr,
                       int anchor_in_goal = 0)
{
  Collector c{&db, {}};
  matchpat_goal_anchor(collect, color, use_dfa ? &db.dfa : &db.plain, &c, goal, anchor_in_goal);
  return c.matches;
}

std::vector<Match> sorted(std::vector<Match> m)
{
  std::sort(m.begin(), m.end());
  return m;
}

class Matcher : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite()
  {
    transformation_init();
    dfa_match_init();
  }
  bool dfa() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Scans, Matcher, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Dfa" : "Plain";
                         });

Diagram diagram(std::vector<std::string> rows, int edges = 0, int symmetry = 8,
                unsigned class_bits = 0, int anchor_row = 0, int anchor_col = 0)
{
  Diagram d;
  d.rows = rows;
  d.edge_mask = edges;
  d.symmetry_count = symmetry;
  d.class_bits = class_bits;
  d.anchor_row = anchor_row;
  d.anchor_col = anchor_col;
  return d;
}

TEST_P(Matcher, EdgePatternMatchesOnlyAtTheEdge)
{
  TestDb db({diagram({"O."}, EDGE_FIRST_ROW)});
  set_board(9, {"....O....",
                ".........",
                ".........",
                ".........",
                "....O....",
                ".........",
                ".........",
                ".........",
                "........."});
  int top = POINT_AT(0, 4);
  // Quarter turns put the edge elsewhere; the left-right mirror keeps it.
  EXPECT_EQ(sorted(run(db, dfa(), WHITE)),
            (std::vector<Match>{{top, WHITE, 0, 0}, {top, WHITE, 0, 7}}));
  EXPECT_TRUE(run(db, dfa(), BLACK).empty());
}

TEST_P(Matcher, ExtentMustLieOnTheBoard)
{
  // Two free points to the right of the anchor.
  TestDb db({diagram({"O??"}, 0, 1)});
  set_board(7, {"....O..",
                ".....O.",
                "......O",
                ".......",
                ".......",
                ".......",
                "......."});
  EXPECT_EQ(run(db, dfa(), WHITE), (std::vector<Match>{{POINT_AT(0, 4), WHITE, 0, 0}}));
}

TEST_P(Matcher, SymmetrySetsAreHonoured)
{
  set_board(9, {".........",
                ".........",
                ".........",
                ".........",
                "....O....",
                "....X....",
                ".........",
                ".........",
                "........."});
  // X to the right of the anchor; the board has it below: symmetries 1 and 6.
  struct Case { int symmetry; std::vector<int> ts; } cases[] = {
    {8, {1, 6}}, {4, {1}}, {2, {1}}, {5, {}}, {1, {}},
  };
  for (const Case& c : cases) {
    TestDb db({diagram({"OX"}, 0, c.symmetry)});
    std::vector<Match> expected;
    for (int t : c.ts)
      expected.push_back({POINT_AT(4, 4), WHITE, 0, t});
    EXPECT_EQ(sorted(run(db, dfa(), WHITE)), expected) << c.symmetry;
  }
  // Symmetry set 5 is 2..5: X to the left is the half turn (2), X above
  // the quarter turns counter-clockwise (3) and the anti-diagonal (4); the
  // left-right mirror (7) would fit too but is not in the set.
  TestDb db({diagram({"OX"}, 0, 5)});
  set_board(9, {".........",
                ".........",
                ".........",
                "....X....",
                "...XO....",
                ".........",
                ".........",
                ".........",
                "........."});
  std::vector<Match> got = sorted(run(db, dfa(), WHITE));
  EXPECT_EQ(got, (std::vector<Match>{{POINT_AT(4, 4), WHITE, 0, 2},
                                     {POINT_AT(4, 4), WHITE, 0, 3},
                                     {POINT_AT(4, 4), WHITE, 0, 4}}));
}

TEST_P(Matcher, ColoursAreInterchangeable)
{
  TestDb db({diagram({"OX.", "x?o"}), diagram({"XO", ".O"}), diagram({".O.", "X.X"}, 0, 8, 0, 0, 1)});
  std::mt19937 rng(11);
  for (int round = 0; round < 20; round++) {
    int size = 9;
    std::vector<std::string> rows(size, std::string(size, '.'));
    for (auto& r : rows)
      for (char& ch : r)
        ch = ".XO"[rng() % 3];
    set_board(size, rows);
    std::vector<Match> black = sorted(run(db, dfa(), BLACK));
    for (auto& r : rows)
      for (char& ch : r)
        ch = ch == 'X' ? 'O' : ch == 'O' ? 'X' : ch;
    set_board(size, rows);
    std::vector<Match> white = sorted(run(db, dfa(), WHITE));
    ASSERT_EQ(black.size(), white.size());
    for (size_t k = 0; k < black.size(); k++) {
      EXPECT_EQ(black[k].anchor, white[k].anchor);
      EXPECT_EQ(black[k].pattern, white[k].pattern);
      EXPECT_EQ(black[k].t, white[k].t);
    }
  }
}

TEST_P(Matcher, GoalFiltering)
{
  TestDb db({diagram({"OO"}, 0, 1, CLASS_CONNECT), diagram({"OX"}, 0, 1)});
  set_board(9, {"OOX......",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                "........."});
  char goal[400] = {};
  EXPECT_TRUE(run(db, dfa(), WHITE, goal).empty());
  goal[POINT_AT(1, 0)] = goal[POINT_AT(0, 3)] = 1;  // empty points only
  EXPECT_TRUE(run(db, dfa(), WHITE, goal).empty());

  // Both own stones in the goal: the connecting pattern is not reported.
  goal[POINT_AT(0, 0)] = goal[POINT_AT(0, 1)] = 1;
  EXPECT_EQ(run(db, dfa(), WHITE, goal),
            (std::vector<Match>{{POINT_AT(0, 1), WHITE, 1, 0}}));
  // One own stone outside: it is.
  goal[POINT_AT(0, 1)] = 0;
  EXPECT_EQ(sorted(run(db, dfa(), WHITE, goal)),
            (std::vector<Match>{{POINT_AT(0, 0), WHITE, 0, 0}}));
  // Without a goal both are reported.
  EXPECT_EQ(run(db, dfa(), WHITE).size(), 2u);
}

TEST_P(Matcher, AnchorInGoal)
{
  TestDb db({diagram({"OX"}, 0, 1)});
  set_board(9, {"OX.OX....",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                "........."});
  char goal[400] = {};
  goal[POINT_AT(0, 3)] = 1;
  // Only the anchor in the goal serves; its own stone counts for the goal.
  EXPECT_EQ(run(db, dfa(), WHITE, goal, 1),
            (std::vector<Match>{{POINT_AT(0, 3), WHITE, 0, 0}}));
}

TEST_P(Matcher, ClassBitsAgainstDragonStatus)
{
  TestDb db({diagram({"OX"}, 0, 1, CLASS_OPP_NOT_DEAD), diagram({"OX"}, 0, 1, CLASS_OWN_NOT_DEAD),
             diagram({"OX"}, 0, 1, CLASS_OWN_NOT_ALIVE)});
  set_board(9, {"OX.......",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                "........."});
  const int own = POINT_AT(0, 0), opp = POINT_AT(0, 1);
  auto reported = [&]() {
    std::vector<int> p;
    for (const Match& m : run(db, dfa(), WHITE))
      p.push_back(m.pattern);
    std::sort(p.begin(), p.end());
    return p;
  };
  dragon[opp].status = DEAD;
  EXPECT_EQ(reported(), (std::vector<int>{1, 2}));
  dragon[opp].status = CRITICAL;
  EXPECT_EQ(reported(), (std::vector<int>{0, 1, 2}));
  dragon[own].status = CRITICAL;
  EXPECT_EQ(reported(), (std::vector<int>{0, 2}));
  dragon[own].status = ALIVE;
  EXPECT_EQ(reported(), (std::vector<int>{0, 1}));
  // Matching for black turns the same stones into the other roles.
  dragon[own].status = dragon[opp].status = UNKNOWN;
  EXPECT_TRUE(run(db, dfa(), BLACK).empty());
}

TEST_P(Matcher, ColourModesAndOrder)
{
  // Pattern 0 is anchored on O, pattern 1 on X.
  TestDb db({diagram({"O."}, 0, 2), diagram({"X."}, 0, 2)});
  set_board(5, {"X.O..",
                ".....",
                ".....",
                ".....",
                "..X.O"});
  const int a = POINT_AT(0, 0), b = POINT_AT(0, 2), c = POINT_AT(4, 2);
  // For one colour: white anchors first, then black anchors, each by point;
  // per anchor the symmetries in order.  The white stone in the corner has
  // no room for the empty point.
  EXPECT_EQ(run(db, dfa(), WHITE),
            (std::vector<Match>{{b, WHITE, 0, 0}, {b, WHITE, 0, 1},
                                {a, WHITE, 1, 0}, {a, WHITE, 1, 1}, {c, WHITE, 1, 0}}));
  // By anchor: O-anchored patterns only, white's before black's.
  EXPECT_EQ(run(db, dfa(), MATCH_BY_ANCHOR),
            (std::vector<Match>{{b, WHITE, 0, 0}, {b, WHITE, 0, 1},
                                {a, BLACK, 0, 0}, {a, BLACK, 0, 1}, {c, BLACK, 0, 0}}));
  // Against the anchor: X-anchored patterns only.
  EXPECT_EQ(run(db, dfa(), MATCH_AGAINST_ANCHOR),
            (std::vector<Match>{{a, WHITE, 1, 0}, {a, WHITE, 1, 1}, {c, WHITE, 1, 0},
                                {b, BLACK, 1, 0}, {b, BLACK, 1, 1}}));
}

// A record rewritten into another orientation (as the DFA builder's
// variation choice requires) reports the same placements and move points,
// under the symmetries that compose with the rewrite to the original ones.
TEST_P(Matcher, ReorientedRecordsReportTheSamePlacements)
{
  std::mt19937 rng(8);
  std::vector<Diagram> diagrams;
  std::vector<int> orientations;
  for (int n = 0; n < 40; n++) {
    int rows = 1 + rng() % 3, cols = 2 + rng() % 2;
    Diagram d;
    for (int r = 0; r < rows; r++) {
      std::string row;
      for (int c = 0; c < cols; c++)
        row += "..XOxo?"[rng() % 7];
      d.rows.push_back(row);
    }
    d.anchor_row = rng() % rows;
    d.anchor_col = rng() % cols;
    d.rows[d.anchor_row][d.anchor_col] = rng() % 2 ? 'X' : 'O';
    d.symmetry_count = rng() % 2 ? 8 : 4;
    d.edge_mask = rng() % 4 == 0 ? 1 << (rng() % 4) : 0;
    d.move_row = rng() % rows;
    d.move_col = rng() % cols;
    diagrams.push_back(d);
    orientations.push_back(rng() % (d.symmetry_count == 8 ? 8 : 4));
  }
  TestDb original(diagrams);
  TestDb rewritten(diagrams, true, orientations);

  auto compose = [](int t, int ll) {
    for (int s = 0; s < 8; s++) {
      bool same = true;
      for (int r = 0; r < 2; r++)
        for (int c = 0; c < 2; c++)
          same &= transformation2[s][r][c] == transformation2[t][r][0] * transformation2[ll][0][c]
                                               + transformation2[t][r][1] * transformation2[ll][1][c];
      if (same)
        return s;
    }
    return -1;
  };
  long total = 0;
  for (int round = 0; round < 30; round++) {
    int size = 9 + 2 * (rng() % 3);
    std::vector<std::string> rows(size, std::string(size, '.'));
    for (auto& r : rows)
      for (char& ch : r)
        ch = ".XO"[rng() % 3];
    set_board(size, rows);
    std::vector<std::tuple<int, int, int, int>> a, b;
    for (const Match& m : run(original, dfa(), MATCH_BY_ANCHOR))
      a.emplace_back(m.anchor, m.pattern, m.t,
                     m.anchor + transformation[original.pattern(m.pattern)->suggested_move][m.t]);
    for (const Match& m : run(rewritten, dfa(), MATCH_BY_ANCHOR))
      b.emplace_back(m.anchor, m.pattern, compose(m.t, orientations[m.pattern]),
                     m.anchor + transformation[rewritten.pattern(m.pattern)->suggested_move][m.t]);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a, b) << "round " << round;
    total += (long)a.size();
  }
  EXPECT_GT(total, 100);
}

TEST(MatcherPlain, EdgeExtentsFollowTheBoardSize)
{
  transformation_init();
  dfa_match_init();
  TestDb db({diagram({"O..", "...", "..."}, EDGE_FIRST_ROW)}, false);
  pattern_record* p = db.pattern(0);
  auto match_at = [&](int size) {
    set_board(size, std::vector<std::string>(size, std::string(size, '.')));
    run(db, false, WHITE);
  };
  match_at(9);
  EXPECT_EQ(p->row_min, 0);
  EXPECT_EQ(p->row_max, 8);
  EXPECT_EQ(p->col_min, 0);
  EXPECT_EQ(p->col_max, 2);
  match_at(13);
  EXPECT_EQ(p->row_max, 12);
  match_at(9);
  EXPECT_EQ(p->row_min, 0);
  EXPECT_EQ(p->row_max, 8);
  EXPECT_EQ(db.plain.sized_for, 9);
}

// The plain scan keeps its candidates by anchor relation (0: an O anchor,
// 3: an X anchor).  A record with any other anchor value fits neither and
// is never reported; once its value is set right, the scan (whose index
// follows the table's contents) reports it again.
TEST(MatcherPlain, AnchorOfNeitherColourNeverMatches)
{
  transformation_init();
  dfa_match_init();
  TestDb db({diagram({"O."}, 0, 2), diagram({"X."}, 0, 2)}, false);
  set_board(5, {"X.O..",
                ".....",
                ".....",
                ".....",
                "..X.O"});
  const int modes[4] = {WHITE, BLACK, MATCH_BY_ANCHOR, MATCH_AGAINST_ANCHOR};
  std::vector<std::vector<Match>> before;
  for (int mode : modes)
    before.push_back(run(db, false, mode));
  for (int anchor : {1, 2}) {
    db.pattern(0)->anchor_is_x = anchor;
    db.pattern(1)->anchor_is_x = anchor;
    for (int mode : modes)
      EXPECT_TRUE(run(db, false, mode).empty()) << "anchor " << anchor << " mode " << mode;
  }
  db.pattern(0)->anchor_is_x = 0;
  db.pattern(1)->anchor_is_x = 3;
  for (int m = 0; m < 4; m++) {
    EXPECT_FALSE(before[m].empty());
    EXPECT_EQ(run(db, false, modes[m]), before[m]) << "mode " << modes[m];
  }
}

TEST(MatcherDfa, FrameFollowsTheBoardSize)
{
  transformation_init();
  dfa_match_init();
  set_board(19, std::vector<std::string>(19, std::string(19, 'O')));
  dfa_prepare_for_match(WHITE);
  EXPECT_EQ(dfa_p[DFA_BOARD_ORIGIN + 63 * 18 + 18], 1);
  set_board(9, std::vector<std::string>(9, std::string(9, 'X')));
  dfa_prepare_for_match(WHITE);
  for (int i = 0; i < 19; i++)
    for (int j = 0; j < 19; j++)
      ASSERT_EQ(dfa_p[DFA_BOARD_ORIGIN + 63 * i + j], (i < 9 && j < 9) ? 2 : 3) << i << "," << j;
  dfa_prepare_for_match(BLACK);
  EXPECT_EQ(dfa_p[DFA_BOARD_ORIGIN], 1);
}

TEST(MatcherTrace, DebugBitTracesTheScans)
{
  transformation_init();
  TestDb db({diagram({"OX"}, 0, 1)});
  named_pattern_database traced[] = {{"plainpat", &db.plain}, {"testpat", &db.dfa}, {nullptr, nullptr}};
  dfa_traced_databases = traced;
  set_board(9, {"OX.......",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                "........."});
  Collector c{&db, {}};
  debug = 0x10;
  testing::internal::CaptureStderr();
  dfa_match_init();
  matchpat(collect, WHITE, &db.plain, &c, nullptr);
  matchpat(collect, WHITE, &db.dfa, &c, nullptr);
  std::string log = testing::internal::GetCapturedStderr();
  debug = 0;
  dfa_traced_databases = nullptr;
  EXPECT_EQ(log,
            "testpat --> using dfa\n"
            "---\nconsidering pattern 'P', rotation 0 at A9. Range 0,0 -> 0,1\n"
            "end of pattern 'P', rotation 0 at A9\n---\n"
            "end of pattern 'P', rotation 0 at A9\n---\n");
  EXPECT_EQ(c.matches.size(), 2u);
}

TEST(MatcherDeathTest, BrokenInvariants)
{
  transformation_init();
  dfa_match_init();
  TestDb db({diagram({"OX"}, 0, 1)});
  set_board(9, {"OX.......",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                ".........",
                "........."});
  Collector c{&db, {}};
  // A colour outside the four modes would index the masks out of range.
  for (int color : {0, 3, 4, 5, 8, -1})
    EXPECT_DEATH(matchpat(collect, color, &db.plain, &c, nullptr), "color == WHITE") << color;
  // A table without patterns.
  pattern_record end_only[1] = {};
  pattern_database empty = {-1, 0, end_only, nullptr};
  EXPECT_DEATH(matchpat(collect, WHITE, &empty, &c, nullptr), "pattern->patn");
  // The DFA scan wants every matched stone's dragon alive, dead, critical
  // or unknown.
  dragon[POINT_AT(0, 1)].status = CAN_THREATEN_ATTACK;
  EXPECT_DEATH(matchpat(collect, WHITE, &db.dfa, &c, nullptr), "dragon\\[pos\\].status < 4");
  dragon[POINT_AT(0, 1)].status = UNKNOWN;

  // Hand-made tables the builder would refuse: a walk longer than the
  // spiral, and more reports at one anchor than the list holds.
  std::vector<state_rt_t> chain(1700, state_rt_t{0, {1, 1, 1, 1}});
  chain[0] = state_rt_t{0, {0, 0, 0, 0}};
  std::vector<attrib_rt_t> no_lists(1, attrib_rt_t{-1, 0});
  dfa_rt_t long_walk = {"long", chain.data(), no_lists.data()};
  pattern_database long_db = db.plain;
  long_db.compiled_dfa = &long_walk;
  EXPECT_DEATH(matchpat(collect, WHITE, &long_db, &c, nullptr), "row < \\(\\(2 \\* 21");

  std::vector<state_rt_t> one(2, state_rt_t{0, {0, 0, 0, 0}});
  std::vector<attrib_rt_t> list(31, attrib_rt_t{0, 0});
  list[0] = attrib_rt_t{-1, 0};
  for (int a = 1; a < 30; a++)
    list[a].next_attrib = (short)(a + 1);
  one[1].first_attrib = 1;  // 30 reports on every walk, 240 at one anchor
  dfa_rt_t many = {"many", one.data(), list.data()};
  pattern_database many_db = db.plain;
  many_db.compiled_dfa = &many;
  EXPECT_DEATH(matchpat(collect, WHITE, &many_db, &c, nullptr), "num_matched <= DFA_MAX_MATCHED");
}

}  // namespace
