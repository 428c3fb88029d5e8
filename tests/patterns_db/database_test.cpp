// Every database: its examples match where its consumer matches it, the
// worked constraints and actions give their results, and the generated
// records carry what the compiler promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fixture.h"

namespace {

struct DbCase {
  const char* name;
  pattern_database* db;
  const pattern_example* examples;
  int mode;
  bool goal;
};

const DbCase databases[] = {
  {"pat", &pat_db, pat_examples, WHITE, false},
  {"fusekipat", &fusekipat_db, fusekipat_examples, WHITE, false},
  {"endpat", &endpat_db, endpat_examples, WHITE, false},
  {"handipat", &handipat_db, handipat_examples, WHITE, false},
  {"owl_attackpat", &owl_attackpat_db, owl_attackpat_examples, WHITE, true},
  {"owl_defendpat", &owl_defendpat_db, owl_defendpat_examples, WHITE, true},
  {"owl_vital_apat", &owl_vital_apat_db, owl_vital_apat_examples, WHITE, true},
  {"barrierspat", &barrierspat_db, barrierspat_examples, WHITE, false},
  {"influencepat", &influencepat_db, influencepat_examples, MATCH_BY_ANCHOR, false},
  {"conn", &conn_db, conn_examples, MATCH_BY_ANCHOR, false},
  {"attpat", &attpat_db, attpat_examples, MATCH_AGAINST_ANCHOR, false},
  {"defpat", &defpat_db, defpat_examples, MATCH_BY_ANCHOR, false},
  {"aa_attackpat", &aa_attackpat_db, aa_attackpat_examples, WHITE, true},
  {"read_attack", &read_attack_db, read_attack_examples, WHITE, false},
  {"read_defend", &read_defend_db, read_defend_examples, WHITE, false},
};

TEST(PatternDatabases, EveryExampleMatchesWhereItsConsumerMatches)
{
  for (const DbCase& c : databases) {
    int count = 0;
    for (const pattern_record* p = c.db->pattern_array; p->patn; p++)
      count++;
    int examples = 0;
    for (const pattern_example* e = c.examples; e->pattern >= 0; e++) {
      examples++;
      setup_example(*e);
      pattern_record* want = c.db->pattern_array + e->pattern;
      bool found = false;
      for (const Match& m : match_like_consumer(c.db, c.mode, c.goal))
        if (m.pattern == want && m.color == WHITE) {
          found = true;
          // In the barrier and connection tables the move is only the
          // base point of the functions.
          if (c.db != &barrierspat_db && c.db != &conn_db) {
            EXPECT_EQ(EMPTY, board[m.move()]) << want->pattern_name;
          }
        }
      EXPECT_TRUE(found) << c.name << " " << want->pattern_name;
    }
    EXPECT_EQ(count, examples) << c.name << ": every pattern has an example";
  }
}

TEST(PatternDatabases, RecordsFollowTheTableConventions)
{
  for (const DbCase& c : databases) {
    for (const pattern_record* p = c.db->pattern_array; p->patn; p++) {
      SCOPED_TRACE(p->pattern_name);
      EXPECT_EQ(p->autohelper_kinds == 0, p->autohelper_fn == nullptr);
      EXPECT_TRUE(p->anchor_is_x == 0 || p->anchor_is_x == 3);
      EXPECT_EQ((int) p->pattern_value, p->whole_value);
      int last_rank = -1;
      static const int rank[8] = {6, 2, 3, 4, 5, 0, 6, 1};
      for (int k = 0; k < p->element_count; k++) {
        EXPECT_GE(rank[p->patn[k].att], last_rank) << "elements grouped , ! X O x o .";
        last_rank = rank[p->patn[k].att];
      }
      if (p->attrs) {
        const pattern_attr* a = p->attrs;
        while (a->attr_kind != ATTR_END)
          a++;
      }
    }
    EXPECT_EQ(nullptr, c.db->pattern_array[0].patn == nullptr ? c.db : nullptr) << "table not empty";
  }
  // A database without attributes has none; one with them shares a lone end.
  EXPECT_EQ(nullptr, conn_db.pattern_array[0].attrs);
  EXPECT_EQ(ATTR_END, find_pattern(&pat_db, "CC2")->attrs->attr_kind);
}

// The owl reads its patterns' values as ints and values a combination of
// up to twelve targets by their sum scaled in whole numbers: exact only
// while the values are whole and the sums stay where the scalings agree.
TEST(PatternDatabases, OwlValuesAreWholeAndTheirSumsScaleExactly)
{
  int largest = 0;
  for (pattern_database* db : {&owl_attackpat_db, &owl_defendpat_db, &owl_vital_apat_db}) {
    for (const pattern_record* p = db->pattern_array; p->patn; p++) {
      EXPECT_EQ((float) p->whole_value, p->pattern_value) << p->pattern_name;
      largest = std::max(largest, std::abs(p->whole_value));
    }
  }
  const int reach = 12 * largest;
  ASSERT_LT(reach, 1 << 24) << "float sums of whole values are exact below 2^24";
  for (int sum = -reach; sum <= reach; sum++) {
    ASSERT_EQ((int) (sum * 0.85), sum * 85 / 100) << sum;
    ASSERT_EQ((int) (sum * 0.75), sum * 3 / 4) << sum;
  }
}

TEST(PatternDatabases, CostEstimatesFollowTheRightNestedRule)
{
  struct { pattern_database* db; const char* name; float cost; } cases[] = {
    {&owl_attackpat_db, "A1", 0.01f},    {&owl_attackpat_db, "A201", 1.6f},
    {&owl_attackpat_db, "A401", 3.6f},   {&owl_attackpat_db, "A410", 0.01f},
    {&owl_attackpat_db, "A608", 0.37816f}, {&owl_attackpat_db, "A1024a", 6.01f},
    {&owl_attackpat_db, "AC01", 0.034f}, {&owl_defendpat_db, "D1", 1.0f},
    {&owl_defendpat_db, "D300", 0.01f},  {&owl_defendpat_db, "D1334", 0.01f},
    {&owl_defendpat_db, "D1100", 1.16f}, {&owl_defendpat_db, "D1108", 3.96f},
    {&owl_defendpat_db, "DR01", 0.61f},  {&owl_vital_apat_db, "VA1", 0.2356f},
    {&owl_vital_apat_db, "VA9", 0.17536f}, {&owl_vital_apat_db, "VA13", 0.61f},
    {&owl_vital_apat_db, "VA47", 1.16f},
  };
  for (const auto& c : cases) {
    pattern_record* p = find_pattern(c.db, c.name);
    ASSERT_NE(nullptr, p) << c.name;
    EXPECT_NEAR(c.cost, p->cost_estimate, 1e-4) << c.name;
  }
  EXPECT_EQ(0.0f, find_pattern(&pat_db, "HH1")->cost_estimate);
}

TEST(PatternDatabases, WorkedRecordsCarryTheirClassesAndAttributes)
{
  pattern_record* s3 = find_pattern(&pat_db, "S3");
  ASSERT_NE(nullptr, s3);
  EXPECT_EQ(CLASS_OPP_NOT_DEAD | CLASS_SACRIFICE | CLASS_EXPAND_TERRITORY, s3->class_bits);
  EXPECT_EQ(EDGE_LAST_ROW | EDGE_FIRST_COL, s3->edge_mask);
  EXPECT_EQ(3, s3->anchor_is_x);
  EXPECT_EQ(ATTR_MIN_TERRITORY, s3->attrs[0].attr_kind);
  EXPECT_EQ(7.0f, s3->attrs[0].attr_arg.value);
  EXPECT_EQ(ATTR_FOLLOWUP, s3->attrs[1].attr_kind);
  EXPECT_EQ(HAVE_CONSTRAINT | HAVE_ACTION, s3->autohelper_kinds);

  pattern_record* hh1 = find_pattern(&pat_db, "HH1");
  EXPECT_EQ(2, hh1->symmetry_count);
  EXPECT_NE(nullptr, hh1->helper);
  EXPECT_EQ(nullptr, hh1->autohelper_fn);

  pattern_record* ac01 = find_pattern(&owl_attackpat_db, "AC01");
  EXPECT_EQ(ATTR_TARGET_STRING, ac01->attrs[0].attr_kind);
  // a lies one row above the move, two columns along: offset from the move
  EXPECT_EQ(pattern_offset(-1, 2), ac01->attrs[0].attr_arg.offset);

  EXPECT_EQ(30.0f, find_pattern(&barrierspat_db, "Intrusion2")->pattern_value);
  EXPECT_EQ(pattern_offset(1, 0), find_pattern(&barrierspat_db, "Barrier1b")->suggested_move);
  EXPECT_EQ(25.0f, find_pattern(&handipat_db, "H1")->pattern_value);
  EXPECT_EQ(nullptr, find_pattern(&handipat_db, "H1")->attrs);
  EXPECT_NE(nullptr, owl_attackpat_db.compiled_dfa);
  EXPECT_STREQ("owl_attackpat", owl_attackpat_db.compiled_dfa->dfa_name);
  EXPECT_EQ(nullptr, pat_db.compiled_dfa);
}

// Finds the report of a named pattern on the current board.
bool find_match(pattern_database* db, const char* name, int mode, bool goal, Match* out)
{
  for (const Match& m : match_like_consumer(db, mode, goal))
    if (strcmp(m.pattern->pattern_name, name) == 0) {
      *out = m;
      return true;
    }
  return false;
}

int constraint_of(const Match& m)
{
  return m.pattern->autohelper_fn(m.trans, m.move(), m.color, 0);
}

TEST(PatternDatabases, BoardOnlyConstraintsGiveTheirResults)
{
  struct Case {
    pattern_database* db;
    const char* name;
    int mode;
    std::vector<std::string> rows;
    int accept;
  };
  const Case cases[] = {
    // Attack15: the X string on the second line has one liberty left.
    {&attpat_db, "Attack15", MATCH_AGAINST_ANCHOR,
     {".........", ".........", ".........", ".........", ".........", ".........",
      ".OOO.....", "OXXXO....", ".OO......"}, 1},
    {&attpat_db, "Attack15", MATCH_AGAINST_ANCHOR,
     {".........", ".........", ".........", ".........", ".........", ".........",
      ".OOO.....", "OXXX.....", ".OO......"}, 0},
    // Def1: the diagonal extension has room.
    {&defpat_db, "Def1", MATCH_BY_ANCHOR,
     {".........", ".........", ".........", "...O.....", "..OX.....", ".........",
      ".........", ".........", "........."}, 1},
    // Shape1: the fourth stone of a 2x2 block captures nothing: bad shape applies.
    {&pat_db, "Shape1", WHITE,
     {".........", ".........", ".........", "...OO....", "...O.....", ".........",
      ".........", ".........", "........."}, 1},
    // Th1: thrashing needs White stones on the board; at the start of a
    // game there is nothing to thrash about.
    {&pat_db, "Th1", WHITE,
     {".........", ".........", ".........", "....X....", ".........", ".........",
      ".........", ".........", "........."}, 0},
    {&pat_db, "Th1", WHITE,
     {".........", ".........", ".........", "....X....", ".........", ".........",
      ".........", ".........", "O........"}, 1},
    // A1: the cutting O stone has at most three liberties.
    {&owl_attackpat_db, "A1", WHITE,
     {".........", ".........", ".........", ".........", ".........", ".....O...",
      "....OXX..", ".........", "........."}, 1},
  };
  for (const Case& c : cases) {
    setup_position(c.rows);
    Match m;
    ASSERT_TRUE(find_match(c.db, c.name, c.mode, c.db->compiled_dfa != nullptr, &m)) << c.name;
    EXPECT_EQ(c.accept, constraint_of(m) != 0) << c.name;
  }
}

TEST(PatternDatabases, ActionsRegisterTheirMoveReasons)
{
  // EJ30 marks E as antisuji; Temp9 marks both its points.
  auto load = [](const char* name) {
    for (const pattern_example* ex = pat_examples; ex->pattern >= 0; ex++)
      if (strcmp(pat_db.pattern_array[ex->pattern].pattern_name, name) == 0)
        setup_example(*ex);
  };
  load("EJ30");
  Match m;
  ASSERT_TRUE(find_match(&pat_db, "EJ30", WHITE, false, &m));
  ASSERT_EQ(HAVE_ACTION, m.pattern->autohelper_kinds);
  m.pattern->autohelper_fn(m.trans, m.move(), WHITE, 1);
  int e = m.move() + transformation[pattern_offset(1, -2)][m.trans];
  EXPECT_TRUE(is_antisuji_move(e));
  EXPECT_FALSE(is_antisuji_move(m.move()));

  load("Temp9");
  ASSERT_TRUE(find_match(&pat_db, "Temp9", WHITE, false, &m));
  m.pattern->autohelper_fn(m.trans, m.move(), WHITE, 1);
  EXPECT_TRUE(is_antisuji_move(m.move()));
  EXPECT_TRUE(is_antisuji_move(m.move() + transformation[pattern_offset(-1, 0)][m.trans]));
}

}  // namespace

namespace {

TEST(PatternDatabases, WholeSidePatternFitsOnlyTheLargeBoard)
{
  // F209 spans a whole 19-line side; on 13x13 the same stones never match.
  std::vector<std::string> rows(13, ".............");
  rows[9][3] = 'O';
  rows[9][9] = 'O';
  setup_position(rows);
  for (const Match& m : match_like_consumer(&fusekipat_db, WHITE, false))
    EXPECT_STRNE("F209", m.pattern->pattern_name);
}

}  // namespace
