// DFA table builder: printed format, determinism, failure exits, pattern
// strings, and the finalised automaton against a naive matcher.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tools/build/mkdfa/dfa_build.h"
#include "patterns/pattern_tools.h"
#include "patterns/symmetry.h"

namespace {

// Captures print_c_dfa output in a string through POSIX open_memstream: fclose sets the final
// buffer and size, and the buffer is then freed here.
std::string print_to_string(const char* name, const build_dfa* dfa)
{
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  print_c_dfa(f, name, dfa);
  fclose(f);
  std::string text(buffer, size);
  free(buffer);
  return text;
}

// A pattern string and the index a walk reports for it; str is only a pointer, so the text must
// outlive the build.
struct Entry {
  const char* str;
  int index;
};

// Builds, finalises and shuffles an automaton from strings.
void build(build_dfa* dfa, const std::vector<Entry>& entries)
{
  // dfa_init and dfa_end bracket each build; adding, finalising and shuffling in this order yields
  // the tables whose exact printed text the first print test pins.
  dfa_init();
  new_dfa(dfa, "test");
  for (const Entry& e : entries)
    dfa_add_string(dfa, e.str, e.index, 0);
  dfa_finalize(dfa);
  dfa_shuffle(dfa);
  dfa_end();
}

// Walks the automaton over a sequence of board values and returns the
// pattern indices in the order the walk reports them.
std::vector<int> walk(const build_dfa* dfa, const std::vector<int>& values)
{
  std::vector<int> reported;
  // State 1 is the start and 0 the dead state. Each state's reports form a list linked through
  // indexes[].next and ended by 0. They are read before value k is consumed, so a pattern of
  // length k is reported after k values. The walk ends when the values run out or no transition
  // exists.
  int state = 1;
  for (size_t k = 0;; k++) {
    for (int a = dfa->states[state].att_index; a; a = dfa->indexes[a].next)
      reported.push_back(dfa->indexes[a].val);
    if (k >= values.size())
      break;
    // Values are 0 empty, 1 own, 2 opponent and 3 off the board, the column order . O X # of the
    // dump.
    int next = dfa->states[state].next[values[k]];
    if (!next)
      break;
    state = next;
  }
  return reported;
}

bool naive_accepts(const std::string& s, const std::vector<int>& values)
{
  // accepted[v] holds the pattern characters that match value v: '?' and '$' match all, 'o'
  // matches own or empty, and '#' and the edge signs match only off the board.
  static const char* accepted[4] = {"$?.ox,a!*", "$?Oo", "$?Xx", "$#+-|"};
  // The string ends at its first character outside DFA_STRING_CHARS, and a string still going when
  // the values run out cannot match; "O." with values {1, 0} matches.
  for (size_t k = 0; k < s.size(); k++) {
    if (!strchr(DFA_STRING_CHARS, s[k]))
      break;
    if (k >= values.size() || !strchr(accepted[values[k]], s[k]))
      return false;
  }
  return true;
}

TEST(DfaPrint, OneStringExactText)
{
  build_dfa dfa;
  // "O." with index 5 needs four states: 0 dead, 1 start, 2 after own, 3 after empty, with list
  // entry 1 holding 5. Printed transitions are forward offsets, so state 1 reads {0,1,0,0},
  // meaning +1 to state 2 on own. List entry 0 is a placeholder, and the final true marks walks
  // within the spiral.
  build(&dfa, {{"O.", 5}});
  const char* expected =
      "\n#include \"patterns/patterns.h\"\n\n"
      "static const state_rt_t state_test[4] = {\n"
      "{0,{0,0,0,0}},\t{0,{0,1,0,0}},\t{0,{1,0,0,0}},\n"
      "{1,{0,0,0,0}},\t};\n\n"
      "static const attrib_rt_t idx_test[2] = {\n"
      "{-1,0},\t{5,0},\t};\n\n"
      "static dfa_rt_t dfa_test = {\n"
      " \"test\",\n"
      "state_test,\n"
      "idx_test,\n"
      "true};\n";
  EXPECT_EQ(print_to_string("test", &dfa), expected);
  kill_dfa(&dfa);
}

// Two patterns that end in the same state share one list; the list of a
// pattern that also ends elsewhere is shared as a tail.
TEST(DfaPrint, SharedListsAndLineBreaks)
{
  build_dfa dfa;
  // 'o' matches own or empty, so after own both 1 and 2 are accepted; after empty then empty, 2 is
  // reported at depth 1 and 3 at depth 2.
  build(&dfa, {{"O", 1}, {"o", 2}, {"o.", 3}});
  // Walk O: patterns 1 and 2 reported at depth 1.
  std::vector<int> at_own = walk(&dfa, {1});
  std::sort(at_own.begin(), at_own.end());
  EXPECT_EQ(at_own, (std::vector<int>{1, 2}));
  // Walk empty then empty: 2 then 3.
  EXPECT_EQ(walk(&dfa, {0, 0}), (std::vector<int>{2, 3}));
  // No two entries hold the same (pattern, next) pair after compaction.
  std::set<std::pair<int, int>> pairs;
  // List entries run from 1 to last_index; entry 0 starts no list.
  for (int b = 1; b <= dfa.last_index; b++)
    EXPECT_TRUE(pairs.insert({dfa.indexes[b].val, dfa.indexes[b].next}).second);
  std::string text = print_to_string("two", &dfa);
  // Every fourth list entry and every third state ends a line.
  EXPECT_NE(text.find("static const attrib_rt_t idx_two["), std::string::npos);
  size_t states_begin = text.find("state_two[");
  size_t states_end = text.find("};", states_begin);
  std::string states = text.substr(states_begin, states_end - states_begin);
  // One break after the opening brace plus one per three states: the four-state table of the
  // exact-text test has last_state 3, giving 1 + 4 / 3 = 2 breaks.
  EXPECT_EQ(std::count(states.begin(), states.end(), '\n'),
            1 + (dfa.last_state + 1) / 3);
  kill_dfa(&dfa);
}

TEST(DfaPrint, SameInputSameBytes)
{
  // mt19937 is fully specified, so the seed gives the same 70 strings everywhere, and both builds
  // below receive identical entries.
  std::mt19937 rng(7);
  std::vector<std::string> strings;
  for (int i = 0; i < 70; i++) {
    std::string s;
    int len = 1 + rng() % 10;
    for (int k = 0; k < len; k++)
      s += "$?.OXox#"[rng() % 8];
    strings.push_back(s);
  }
  std::vector<Entry> entries;
  for (size_t i = 0; i < strings.size(); i++)
    entries.push_back({strings[i].c_str(), (int)i});
  build_dfa first, second;
  build(&first, entries);
  build(&second, entries);
  // Two builds in one process must print the same bytes, so nothing that differs between builds,
  // such as where memory lands, may reach the output.
  EXPECT_EQ(print_to_string("db", &first), print_to_string("db", &second));
  kill_dfa(&first);
  kill_dfa(&second);
}

// A hand-made automaton with one transition of the given forward distance.
void long_jump(build_dfa* dfa, int distance)
{
  // Only state 1 has a transition, on empty, reaching state 1 + distance, which becomes
  // last_state.
  new_dfa(dfa, "jump");
  resize_dfa(dfa, distance + 2, 250);
  dfa->states[1].next[0] = 1 + distance;
  dfa->last_state = 1 + distance;
}

// A table says its walks stay within the spiral only when they do: the
// matcher then skips its own check.  A chain of n transitions reads the
// spiral's points 0 to n.
TEST(DfaPrint, WalksWithinTheSpiralAreMarkedChecked)
{
  // SPIRAL_POINTS - 1 transitions read spiral points 0 to SPIRAL_POINTS - 1, the last one inside;
  // SPIRAL_POINTS transitions read one point beyond it.
  const struct {
    int transitions;
    bool marked;
  } cases[] = {{1, true}, {SPIRAL_POINTS - 1, true}, {SPIRAL_POINTS, false}};
  for (const auto& c : cases) {
    build_dfa dfa;
    new_dfa(&dfa, "chain");
    resize_dfa(&dfa, c.transitions + 2, 250);
    for (int s = 1; s <= c.transitions; s++)
      dfa.states[s].next[s % 4] = s + 1;
    dfa.last_state = c.transitions + 1;
    const std::string text = print_to_string("chain", &dfa);
    // A marked table ends with the spiral flag true after the list name; an unmarked one leaves
    // the flag out.
    const std::string end = c.marked ? "idx_chain,\ntrue};\n" : "\nidx_chain};\n";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end) << c.transitions;
    kill_dfa(&dfa);
  }
}

TEST(DfaPrintDeathTest, TablesThatDoNotFitFailTheBuild)
{
  build_dfa dfa;
  // Printed transitions are offsets. A jump of 65536 exits with status 1 and "too disperse", while
  // 65535 stops at the n - i < 65535 assertion rather than exiting with a status.
  long_jump(&dfa, 65536);
  EXPECT_EXIT(print_to_string("x", &dfa), ::testing::ExitedWithCode(1),
              "too disperse");
  kill_dfa(&dfa);

  long_jump(&dfa, 65535);
  EXPECT_DEATH(print_to_string("x", &dfa), "n - i < 65535");
  kill_dfa(&dfa);

  // Pattern indices and list indices are signed 16-bit at run time.
  build(&dfa, {{"O", 32767}});
  EXPECT_EQ(print_to_string("ok", &dfa).find("#error"), std::string::npos);
  kill_dfa(&dfa);
  build(&dfa, {{"O", 32768}});
  EXPECT_EXIT(print_to_string("x", &dfa), ::testing::ExitedWithCode(1), "Pattern index");
  kill_dfa(&dfa);

  // Hand-filled lists of 32768 entries, each reporting pattern 1 with no next, one more entry than
  // a signed 16-bit index can reach.
  new_dfa(&dfa, "lists");
  resize_dfa(&dfa, 250, 40000);
  for (int b = 1; b <= 32768; b++)
    dfa.indexes[b] = build_attrib{1, 0};
  dfa.last_index = 32768;
  EXPECT_EXIT(print_to_string("x", &dfa), ::testing::ExitedWithCode(1), "Too many index");
  kill_dfa(&dfa);
}

// At most DFA_MAX_MATCHED_PER_WALK reports on one walk, checked when the
// tables are written rather than when the engine matches.
TEST(DfaPrintDeathTest, TooManyReportsOnOneWalkFailTheBuild)
{
  std::vector<Entry> entries;
  // Odd i get "O" and even i get "O.", so every pattern is reported on the walk own then empty,
  // and the largest report count equals the number of patterns.
  for (int i = 0; i < DFA_MAX_MATCHED_PER_WALK; i++)
    entries.push_back({i % 2 ? "O" : "O.", i});
  build_dfa dfa;
  build(&dfa, entries);
  EXPECT_EQ(dfa_calculate_max_matched_patterns(&dfa), DFA_MAX_MATCHED_PER_WALK);
  EXPECT_EQ(print_to_string("ok", &dfa).find("#error"), std::string::npos);
  kill_dfa(&dfa);

  // 'o' also matches own, so this one extra pattern lands on the same walk and passes the limit by
  // one.
  entries.push_back({"o", DFA_MAX_MATCHED_PER_WALK});
  build(&dfa, entries);
  EXPECT_EQ(dfa_calculate_max_matched_patterns(&dfa), DFA_MAX_MATCHED_PER_WALK + 1);
  EXPECT_EXIT(print_to_string("x", &dfa), ::testing::ExitedWithCode(1), "Too many patterns");
  kill_dfa(&dfa);
}

TEST(DfaDump, TableAndSummaryOnly)
{
  build_dfa dfa;
  // The dump lists columns for values 0 to 3 in the order . O X #; row 3, the accepting state, has
  // no transitions and list entry 1 reporting 5.
  build(&dfa, {{"O.", 5}});
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  dump_dfa(f, &dfa);
  fclose(f);
  std::string text(buffer, size);
  free(buffer);
  EXPECT_NE(text.find(" name : test\n"), std::string::npos);
  EXPECT_NE(text.find(" Nb states :        4, max= "), std::string::npos);
  EXPECT_NE(text.find(" state  |   .    |   O    |   X    |   #    |  att \n"), std::string::npos);
  EXPECT_NE(text.find("      3 |      0 |      0 |      0 |      0 |     1:    5\n"),
            std::string::npos);
  kill_dfa(&dfa);

  // With 900000 states the dump leaves out the per-state table but still prints the memory
  // summary.
  new_dfa(&dfa, "big");
  resize_dfa(&dfa, 900000, 250);
  dfa.last_state = 900000;
  f = open_memstream(&buffer, &size);
  dump_dfa(f, &dfa);
  fclose(f);
  text.assign(buffer, size);
  free(buffer);
  EXPECT_EQ(text.find(" state  |"), std::string::npos);
  EXPECT_NE(text.find(" memory needed : 10 Mb\n"), std::string::npos);
  kill_dfa(&dfa);
}

// ------------------------------------------------------------------
// Pattern strings
// ------------------------------------------------------------------

pattern_record box(int row_min, int col_min, int row_max, int col_max, int edges)
{
  // Every field other than the box and the edges stays zero.
  pattern_record p = {};
  p.row_min = row_min;
  p.col_min = col_min;
  p.row_max = row_max;
  p.col_max = col_max;
  p.edge_mask = edges;
  return p;
}

std::string string_of(const pattern_record& p, const std::vector<dfa_element>& elements)
{
  // Room for the longest string and its terminator.
  char str[DFA_MAX_STRING + 1];
  // pattern_2_string runs between dfa_init and dfa_end, as the builds do.
  dfa_init();
  pattern_2_string(&p, elements.data(), (int)elements.size(), str, 0, 0);
  dfa_end();
  return str;
}

TEST(PatternString, StopsOnceBoxSidesEdgesAndElementsAreRead)
{
  const std::vector<dfa_element> two = {{0, 0, ELEM_OWN}, {1, 0, ELEM_OPPONENT}};
  // These cases place the spiral's first points: 1 below the anchor, 2 right, 3 above, 4 left. 'X'
  // is the element at (1, 0), position 1. Each edge sign lands on the point just past the box on
  // that side, and '$' fills positions outside the box that are read before it.
  struct Case { int edges; const char* expected; } cases[] = {
    {0, "OX"},
    {EDGE_FIRST_ROW, "OX$-"},
    {EDGE_FIRST_COL, "OX$$|"},
    {EDGE_LAST_ROW, "OX$$$-"},  // the row below the box comes at step 5
    {EDGE_LAST_COL, "OX|"},
    {EDGE_FIRST_ROW | EDGE_FIRST_COL, "OX$-|"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(string_of(box(0, 0, 1, 0, c.edges), two), c.expected) << c.edges;
  // '?' fills the unconstrained points of the box; the anchor need not be
  // an element.
  EXPECT_EQ(string_of(box(-1, 0, 1, 1, 0), {{1, 1, ELEM_EMPTY}}), "????$$.");
}

TEST(PatternString, RotationMovesEveryPoint)
{
  dfa_init();
  char rotated[DFA_MAX_STRING + 1];
  // Orientation 0 leaves the string unchanged.
  dfa_rotate_string(rotated, "OX.", 0);
  EXPECT_STREQ(rotated, "OX.");
  // Spiral points 1 (down) and 2 (right) under the quarter turn: down
  // becomes left (position 4), right becomes down (position 1).
  dfa_rotate_string(rotated, "OX.", 1);
  EXPECT_STREQ(rotated, "O.$$X");
  dfa_end();
}

// A character outside the alphabet ends the string: the pattern is
// reported once the values before it are read.
TEST(PatternString, InvalidCharacterEndsTheString)
{
  build_dfa dfa;
  // 'Z' ends the string, so only "O." is built: own then empty reports 3 whatever follows, and own
  // then own fails at the second value.
  build(&dfa, {{"O.Z..", 3}});
  EXPECT_EQ(walk(&dfa, {1, 0, 2, 2}), (std::vector<int>{3}));
  EXPECT_TRUE(walk(&dfa, {1, 1}).empty());
  kill_dfa(&dfa);
}

// ------------------------------------------------------------------
// Property: finalised automaton against a naive matcher
// ------------------------------------------------------------------

TEST(DfaProperty, RandomStringSetsMatchNaiveMatcher)
{
  std::mt19937 rng(1234);
  const char alphabet[] = "$?.OXox,a!#+-|*";
  for (int round = 0; round < 12; round++) {
    int count = 1 + rng() % 90;  // beyond the 33 accumulators in most rounds
    std::vector<std::string> strings;
    for (int i = 0; i < count; i++) {
      std::string s;
      int len = 1 + rng() % 9;
      for (int k = 0; k < len; k++)
        s += alphabet[rng() % (sizeof(alphabet) - 1)];
      if (rng() % 10 == 0)
        s += 'Z';  // ends the string early
      strings.push_back(s);
    }
    std::vector<Entry> entries;
    for (int i = 0; i < count; i++)
      entries.push_back({strings[i].c_str(), i});
    build_dfa dfa;
    build(&dfa, entries);

    EXPECT_GT(dfa_minmax_delta(&dfa, -1, 1), 0);  // all transitions forward
    // The automaton's own bound on reports per walk; every probe must stay within it.
    int max_matched = dfa_calculate_max_matched_patterns(&dfa);

    for (int probe = 0; probe < 300; probe++) {
      std::vector<int> values;
      // Probes of 0 to 10 values, some shorter than the strings, over all four values including
      // off the board.
      int len = rng() % 11;
      for (int k = 0; k < len; k++)
        values.push_back(rng() % 4);
      std::vector<int> reported = walk(&dfa, values);
      ASSERT_LE((int)reported.size(), max_matched);
      std::set<int> got(reported.begin(), reported.end());
      ASSERT_EQ(got.size(), reported.size()) << "a pattern reported twice";
      std::set<int> expected;
      for (int i = 0; i < count; i++) {
        // A walk that ends before the string does cannot report it.
        size_t needed = strcspn(strings[i].c_str(), "Z");
        if (needed <= values.size() && naive_accepts(strings[i], values))
          expected.insert(i);
      }
      ASSERT_EQ(got, expected) << "round " << round << " probe " << probe;
    }
    kill_dfa(&dfa);
  }
}

// Geometry: random patterns through pattern_2_string, walked on a DFA board
// in all eight symmetries, against a direct test of the pattern's points,
// its extent and its edges.
struct RandomPattern {
  pattern_record record;
  std::vector<dfa_element> elements;
};

RandomPattern random_pattern(std::mt19937& rng)
{
  RandomPattern p;
  // Box rows and columns each run from -2..0 to 0..2, so the anchor is always inside.
  int row_min = -(int)(rng() % 3), row_max = rng() % 3;
  int col_min = -(int)(rng() % 3), col_max = rng() % 3;
  p.record = box(row_min, col_min, row_max, col_max, 0);
  // A quarter of the patterns get one edge bit; an eighth may get another, possibly the same one.
  int edges = rng() % 4 == 0 ? 1 << (rng() % 4) : 0;
  if (rng() % 8 == 0)
    edges |= 1 << (rng() % 4);
  p.record.edge_mask = edges;
  for (int i = row_min; i <= row_max; i++)
    for (int j = col_min; j <= col_max; j++) {
      // Each other point is left out one time in four; the anchor is always an element, own or
      // opponent, while other points take any of 8 kinds.
      if ((i || j) && rng() % 4 == 0)
        continue;  // left as '?'
      int att = (i == 0 && j == 0) ? (rng() % 2 ? (int)ELEM_OWN : (int)ELEM_OPPONENT) : (int)(rng() % 8);
      p.elements.push_back({i, j, att});
    }
  return p;
}

// Values are 0 empty, 1 own and 2 opponent; any kind not named here requires empty.
bool element_fits(int att, int value)
{
  switch (att) {
    case ELEM_OPPONENT: return value == 2;
    case ELEM_OWN: return value == 1;
    case ELEM_OPPONENT_OR_EMPTY: return value == 0 || value == 2;
    case ELEM_OWN_OR_EMPTY: return value == 0 || value == 1;
    default: return value == 0;
  }
}

TEST(DfaProperty, RandomPatternsOnRandomBoards)
{
  std::mt19937 rng(99);
  dfa_init();
  // Both initialisations come before any pattern string is made or any symmetry is applied.
  transformation_init();
  std::vector<RandomPattern> patterns;
  build_dfa dfa;
  new_dfa(&dfa, "geometry");
  char str[DFA_MAX_STRING + 1];
  for (int i = 0; i < 60; i++) {
    patterns.push_back(random_pattern(rng));
    RandomPattern& p = patterns.back();
    pattern_2_string(&p.record, p.elements.data(), (int)p.elements.size(), str, 0, 0);
    dfa_add_string(&dfa, str, i, 0);
  }
  // All 60 patterns go into one automaton, pattern i reported as i; dfa_end follows the shuffle,
  // as in build.
  dfa_finalize(&dfa);
  dfa_shuffle(&dfa);
  dfa_end();

  int matches = 0;
  for (int round = 0; round < 40; round++) {
    int size = 3 + rng() % 5;
    // Every cell starts off the board (3); a size x size square at DFA_BOARD_ORIGIN, with rows 63
    // apart, gets random values 0 to 2.
    std::vector<int> cells(DFA_BOARD_CELLS, 3);
    for (int i = 0; i < size; i++)
      for (int j = 0; j < size; j++)
        cells[DFA_BOARD_ORIGIN + 63 * i + j] = rng() % 3;
    for (int ai = 0; ai < size; ai++)
      for (int aj = 0; aj < size; aj++)
        for (int t = 0; t < 8; t++) {
          int anchor = DFA_BOARD_ORIGIN + 63 * ai + aj;
          std::set<int> got;
          int state = 1;
          // The walk follows the spiral's points under symmetry t and collects reports until it
          // reaches the dead state 0.
          for (int k = 0; state; k++) {
            for (int a = dfa.states[state].att_index; a; a = dfa.indexes[a].next)
              got.insert(dfa.indexes[a].val);
            state = dfa.states[state].next[cells[anchor + spiral[k][t]]];
          }
          std::set<int> expected;
          for (int n = 0; n < (int)patterns.size(); n++) {
            const RandomPattern& p = patterns[n];
            // Maps a pattern offset through symmetry t onto the board, the mapping against which
            // the spiral walk is checked.
            auto value_at = [&](int di, int dj) {
              int ti, tj;
              transform2(di, dj, &ti, &tj, t);
              return cells[anchor + 63 * ti + tj];
            };
            bool fits = true;
            // Every point of the box must be on the board, even a point with no element.
            for (int i = p.record.row_min; i <= p.record.row_max && fits; i++)
              for (int j = p.record.col_min; j <= p.record.col_max && fits; j++)
                if (value_at(i, j) == 3)
                  fits = false;
            for (const dfa_element& e : p.elements)
              if (fits && !element_fits(e.att, value_at(e.x, e.y)))
                fits = false;
            int edges = p.record.edge_mask;
            // An edge bit asks for the point just past the box, in the anchor's row or column, to
            // be off the board.
            if (fits && (edges & EDGE_FIRST_ROW) && value_at(p.record.row_min - 1, 0) != 3)
              fits = false;
            if (fits && (edges & EDGE_LAST_ROW) && value_at(p.record.row_max + 1, 0) != 3)
              fits = false;
            if (fits && (edges & EDGE_FIRST_COL) && value_at(0, p.record.col_min - 1) != 3)
              fits = false;
            if (fits && (edges & EDGE_LAST_COL) && value_at(0, p.record.col_max + 1) != 3)
              fits = false;
            if (fits)
              expected.insert(n);
            matches += fits;
          }
          ASSERT_EQ(got, expected) << "round " << round << " anchor " << ai << "," << aj
                                   << " t " << t;
        }
  }
  EXPECT_GT(matches, 100);  // the boards do exercise the patterns
  kill_dfa(&dfa);
}

}  // namespace

// ------------------------------------------------------------------
// Variation optimisation and record orientation
// ------------------------------------------------------------------

namespace {

// The level graph has one node per state of the union automaton (plus the
// stop node), so its size is an exact estimate.
TEST(Variations, GraphSizeIsTheAutomatonSize)
{
  std::mt19937 rng(77);
  const char alphabet[] = "$?.OXox,a!#+-|";
  for (int round = 0; round < 10; round++) {
    int count = 1 + rng() % 60;
    std::vector<std::string> strings;
    for (int i = 0; i < count; i++) {
      std::string s;
      int len = 1 + rng() % 8;
      for (int k = 0; k < len; k++)
        s += alphabet[rng() % (sizeof(alphabet) - 1)];
      strings.push_back(s);
    }
    std::vector<Entry> entries;
    dfa_patterns patterns;
    dfa_patterns_reset(&patterns);
    for (int i = 0; i < count; i++) {
      entries.push_back({strings[i].c_str(), i});
      dfa_patterns_add_pattern(&patterns, strings[i].c_str(), i);
    }
    build_dfa dfa;
    build(&dfa, entries);
    dfa_patterns_build_graph(&patterns);
    EXPECT_EQ(patterns.graph.num_nodes - 1, dfa.last_state) << round;
    kill_dfa(&dfa);
    dfa_patterns_clear(&patterns);
  }
}

TEST(Variations, AddingAndSelecting)
{
  dfa_patterns patterns;
  dfa_patterns_reset(&patterns);
  dfa_patterns_add_pattern(&patterns, "OX.?", 0);
  dfa_patterns_add_pattern(&patterns, "OX", 0);
  dfa_patterns_add_pattern(&patterns, "O.", 2);  // pattern 1 takes no part
  EXPECT_EQ(patterns.num_patterns, 3);
  EXPECT_EQ(patterns.patterns[0].num_variations, 2);
  EXPECT_EQ(patterns.patterns[1].num_variations, 0);
  EXPECT_EQ(patterns.patterns[0].variation[0],
            (std::vector<unsigned char>{2, 4, 1, 7}));
  // Sets the last pattern added, pattern 2, to its first variation.
  dfa_patterns_set_last_pattern_variation(&patterns, 0);
  EXPECT_EQ(patterns.patterns[2].current_variation, 0);
  // The graph of "OX.?" alone and "O." : root, O, then X and '.' apart.
  dfa_patterns_build_graph(&patterns);
  EXPECT_EQ(patterns.graph.num_nodes - 1, 1 + 1 + 2 + 1 + 1);
  dfa_patterns_clear(&patterns);
}

TEST(Variations, OrientationsThatKeepTheSymmetrySet)
{
  // Bit ll of each mask is set when orientation ll is allowed: a count of 8 allows all eight, 4
  // allows the first four, and 2, 5 and 1 allow only orientation 0.
  struct Case { int count; unsigned allowed; } cases[] = {
    {8, 0xff}, {4, 0x0f}, {2, 0x01}, {5, 0x01}, {1, 0x01},
  };
  for (const Case& c : cases) {
    unsigned got = 0;
    for (int ll = 0; ll < 8; ll++)
      if (pattern_orientation_allowed(c.count, ll))
        got |= 1u << ll;
    EXPECT_EQ(got, c.allowed) << c.count;
  }
}

// A record rewritten into another orientation keeps its grid pairs
// consistent with its elements, and its extent and edges follow.
TEST(Variations, ReorientedRecordIsConsistent)
{
  std::mt19937 rng(3);
  for (int round = 0; round < 100; round++) {
    RandomPattern p = random_pattern(rng);
    std::vector<pattern_element> elements;
    for (const dfa_element& e : p.elements)
      elements.push_back({pattern_offset(e.x, e.y), e.att});
    pattern_record r = p.record;
    r.patn = elements.data();
    r.element_count = (int)elements.size();
    r.symmetry_count = 8;
    // The last element is the suggested move.
    r.suggested_move = elements.back().offset_index;
    r.row_span = r.row_max - r.row_min;
    r.col_span = r.col_max - r.col_min;
    // Grids for all eight symmetries, derived from the elements; after reorienting, the stored
    // grids must equal grids derived afresh.
    pattern_grid_from_points(r.patn, r.element_count, r.grid_mask, r.grid_value);
    pattern_attr attrs[2] = {{ATTR_TARGET_STRING, pattern_offset(1, 2)}, {ATTR_END, 0}};
    r.attrs = attrs;
    // Copies are taken first, since pattern_reorient rewrites the record, and the elements through
    // patn, in place.
    const pattern_record before = r;
    const std::vector<pattern_element> old_elements = elements;

    int ll = rng() % 8;
    pattern_reorient(&r, ll);
    uint32_t mask[8], value[8];
    pattern_grid_from_points(r.patn, r.element_count, mask, value);
    for (int t = 0; t < 8; t++) {
      EXPECT_EQ(r.grid_mask[t], mask[t]) << round << " ll " << ll << " t " << t;
      EXPECT_EQ(r.grid_value[t], value[t]);
    }
    for (size_t k = 0; k < elements.size(); k++) {
      int ti, tj;
      transform2(pattern_offset_di(old_elements[k].offset_index),
                 pattern_offset_dj(old_elements[k].offset_index), &ti, &tj, ll);
      EXPECT_EQ(elements[k].offset_index, pattern_offset(ti, tj));
      EXPECT_GE(ti, r.row_min);
      EXPECT_LE(ti, r.row_max);
      EXPECT_GE(tj, r.col_min);
      EXPECT_LE(tj, r.col_max);
    }
    // The box may turn, swapping its spans, but its area stays the same, and so does the number of
    // edge bits.
    EXPECT_EQ((r.row_span + 1) * (r.col_span + 1), (before.row_span + 1) * (before.col_span + 1));
    EXPECT_EQ(__builtin_popcount(r.edge_mask), __builtin_popcount(before.edge_mask));
    int ti, tj;
    transform2(1, 2, &ti, &tj, ll);
    EXPECT_EQ(attrs[0].attr_arg.offset, pattern_offset(ti, tj));
    // Back to the original orientation through the inverse.
    for (int inverse = 0; inverse < 8; inverse++) {
      int a, b;
      transform2(1, 2, &a, &b, ll);
      int c, d;
      transform2(a, b, &c, &d, inverse);
      int e, f;
      transform2(2, -1, &a, &b, ll);
      transform2(a, b, &e, &f, inverse);
      if (c == 1 && d == 2 && e == 2 && f == -1) {
        pattern_reorient(&r, inverse);
        EXPECT_EQ(r.edge_mask, before.edge_mask);
        EXPECT_EQ(r.row_min, before.row_min);
        EXPECT_EQ(r.col_max, before.col_max);
        EXPECT_EQ(memcmp(r.grid_mask, before.grid_mask, sizeof(r.grid_mask)), 0);
      }
    }
  }
}

}  // namespace

namespace {

// The optimiser keeps the best choice it met, never worse than the start,
// and the same input gives the same choice.
TEST(Variations, OptimiserIsDeterministicAndNeverWorse)
{
  std::mt19937 rng(21);
  std::vector<std::vector<std::string>> variants;
  dfa_init();
  char str[DFA_MAX_STRING + 1];
  char rotated[DFA_MAX_STRING + 1];
  for (int n = 0; n < 40; n++) {
    RandomPattern p = random_pattern(rng);
    pattern_2_string(&p.record, p.elements.data(), (int)p.elements.size(), str, 0, 0);
    std::vector<std::string> v;
    for (int ll = 0; ll < 8; ll++) {
      dfa_rotate_string(rotated, str, ll);
      v.push_back(rotated);
    }
    variants.push_back(v);
  }
  dfa_end();

  // Adds each pattern's eight variants under one index, starts it on variation 0, sizes the graph,
  // asks the optimiser for one choice per pattern, applies the choices and sizes the graph again.
  auto optimise = [&](int* original, int* best_size) {
    dfa_patterns patterns;
    dfa_patterns_reset(&patterns);
    for (size_t n = 0; n < variants.size(); n++) {
      for (const std::string& s : variants[n])
        dfa_patterns_add_pattern(&patterns, s.c_str(), (int)n);
      dfa_patterns_set_last_pattern_variation(&patterns, 0);
    }
    dfa_patterns_build_graph(&patterns);
    *original = patterns.graph.num_nodes - 1;
    std::vector<int> best = dfa_patterns_optimize_variations(&patterns, 60);
    EXPECT_EQ(best.size(), variants.size());
    for (size_t n = 0; n < best.size(); n++) {
      EXPECT_GE(best[n], 0);
      EXPECT_LT(best[n], 8);
      patterns.patterns[n].current_variation = best[n];
    }
    dfa_patterns_build_graph(&patterns);
    *best_size = patterns.graph.num_nodes - 1;
    dfa_patterns_clear(&patterns);
    return best;
  };
  // The optimiser reports its sizes on stderr; the captured log must agree with the sizes measured
  // here.
  testing::internal::CaptureStderr();
  int original, best_size, original2, best_size2;
  std::vector<int> first = optimise(&original, &best_size);
  std::vector<int> second = optimise(&original2, &best_size2);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_LE(best_size, original);
  // Two runs on the same input choose the same variations.
  EXPECT_EQ(first, second);
  EXPECT_EQ(best_size, best_size2);
  EXPECT_NE(log.find("Original number of DFA states: " + std::to_string(original) + "\n"),
            std::string::npos);
  EXPECT_NE(log.find("Total optimization result: " + std::to_string(original) + " => "
                     + std::to_string(best_size) + " states\n"),
            std::string::npos);
}

}  // namespace
