// Owl move lists: the sorted candidate list, the pattern list and its
// heap, combinable patterns valued together, and the lazy checks with
// their per-node safety cache.
#include <gtest/gtest.h>

#include <cstring>

#include "owl_board.h"
#include "patterns/db/databases.h"

namespace {

// ---------------------------------------------------------------------------
// The sorted list of three

struct Entry {
  int pos;
  int value;
};

void expect_list(const owl_move_record moves[MAX_MOVES],
                 const std::vector<Entry> &expected)
{
  for (int k = 0; k < MAX_MOVES; k++) {
    SCOPED_TRACE(k);
    if (k < (int) expected.size()) {
      EXPECT_EQ(expected[k].pos, moves[k].pos);
      EXPECT_EQ(expected[k].value, moves[k].value);
    }
    else
      EXPECT_EQ(-1, moves[k].value);
  }
}

TEST(OwlMoveList, AddMoveKeepsTheBestThreeInOrder)
{
  owl_board(std::vector<std::string>(9, "........."));
  struct Step {
    int pos;
    int value;
    std::vector<Entry> after;
  };
  const std::vector<Step> steps = {
      {30, 50, {{30, 50}}},
      {31, 60, {{31, 60}, {30, 50}}},
      {32, 40, {{31, 60}, {30, 50}, {32, 40}}},
      // Equal to the third: not added.
      {33, 40, {{31, 60}, {30, 50}, {32, 40}}},
      // Above all three: the lowest falls off.
      {34, 70, {{34, 70}, {31, 60}, {30, 50}}},
      // A listed move with a lower value changes nothing.
      {31, 45, {{34, 70}, {31, 60}, {30, 50}}},
      // A listed move with a higher value moves up without a copy.
      {30, 65, {{34, 70}, {30, 65}, {31, 60}}},
  };
  owl_move_record moves[MAX_MOVES];
  clear_owl_move_list(moves, MAX_MOVES);
  memset(found_matches, 0, sizeof(found_matches));
  matches_found = 0;
  for (const Step &s : steps) {
    owl_add_move(moves, s.pos, s.value, "test", GOAL_ADD_SUPERSTRING, 0, 0,
                 0, MAX_MOVES);
    expect_list(moves, s.after);
  }
  // Every distinct point proposed counts once.
  EXPECT_EQ(5, matches_found);
}

TEST(OwlMoveList, AddingAListedMoveRaisesItsJoinAndClearsItsEscape)
{
  owl_move_record moves[MAX_MOVES];
  clear_owl_move_list(moves, MAX_MOVES);
  owl_add_move(moves, 30, 50, "a", GOAL_ADD_STRING_IF_TOUCHING, 0, 0, 0,
               MAX_MOVES);
  owl_add_move(moves, 30, 40, "b", GOAL_ADD_SUPERSTRING, 0, 1, 0, MAX_MOVES);
  EXPECT_EQ(GOAL_ADD_SUPERSTRING, moves[0].same_dragon);
  EXPECT_EQ(0, moves[0].escape);
  EXPECT_STREQ("a", moves[0].name);
  EXPECT_EQ(50, moves[0].value);
}

// ---------------------------------------------------------------------------
// Pattern lists

// Pattern records made here, with no elements: what the list code reads
// of a pattern is its value, class, attributes and constraint.
struct TestPattern {
  pattern_attr attrs[2];
  pattern_record record;
  TestPattern(const char *name, int value, unsigned classes,
              int attr_kind = ATTR_END, int di = 0, int dj = 0)
  {
    memset(&record, 0, sizeof(record));
    attrs[0].attr_kind = attr_kind;
    attrs[0].attr_arg.offset = pattern_offset(di, dj);
    attrs[1].attr_kind = ATTR_END;
    attrs[1].attr_arg.offset = 0;
    record.pattern_name = name;
    record.pattern_value = (float) value;
    record.whole_value = value;
    record.class_bits = classes;
    record.attrs = attrs;
    record.suggested_move = PATTERN_ORIGIN;
  }
};

// A fresh pattern list holding the given matches, each at its move with
// the identity symmetry.
struct TestList {
  owl_pattern_list_record list;
  TestList()
  {
    memset(&list, 0, sizeof(list));
    owl_move_record moves[MAX_MOVES];
    owl_shapes(&list, moves, BLACK, current_owl_data, &owl_attackpat_db);
    list.pattern_count = 0;
  }
  ~TestList() { close_pattern_list(BLACK, &list); }
  void add(TestPattern &p, int move)
  {
    collect_owl_shapes_callbacks(move, BLACK, &p.record, 0, &list);
  }
};

// An empty board with a white stone at each point named, and a frame for
// the first of them as current_owl_data.
void board_with_white(const std::vector<const char *> &stones)
{
  owl_board(std::vector<std::string>(9, "........."));
  for (const char *s : stones)
    add_stone(at(s), WHITE);
  make_worms();
  make_dragons(1);
  owl_frame_for(at(stones[0]));
}

TEST(OwlPatternList, CombinablePatternsCountDistinctTargets)
{
  board_with_white({"E5", "E3", "G4"});
  int move = at("E4");
  // Attributes point from the move at E4: up to E5, down to E3, right to G4.
  TestPattern up40("up", 40, CLASS_WEAK_CONNECT | CLASS_SACRIFICE,
                   ATTR_TARGET_STRING, -1, 0);
  TestPattern up45("up2", 45, CLASS_WEAK_CONNECT | CLASS_SACRIFICE,
                   ATTR_TARGET_STRING, -1, 0);
  TestPattern down45("down", 45, CLASS_WEAK_CONNECT | CLASS_SACRIFICE,
                     ATTR_TARGET_STRING, 1, 0);
  TestPattern side20("side", 20, CLASS_WEAK_CONNECT | CLASS_SACRIFICE,
                     ATTR_TARGET_STRING, 0, 2);
  TestPattern empty30("point", 30, CLASS_WEAK_CONNECT | CLASS_SACRIFICE,
                      ATTR_TARGET_POINT, 0, 1);
  struct Case {
    std::vector<TestPattern *> patterns;
    int value;
  };
  const std::vector<Case> cases = {
      {{&up40}, 0},
      // The same string twice is one target.
      {{&up40, &up45}, 0},
      // 40 + 45 = 85, two targets are capped at 75.
      {{&up40, &down45}, 75},
      // 105 times 0.85 for three targets.
      {{&up40, &down45, &side20}, 89},
      // Four targets: 135 times 0.75 is capped at 99.
      {{&up40, &down45, &side20, &empty30}, 99},
  };
  for (const Case &c : cases) {
    TestList t;
    for (TestPattern *p : c.patterns)
      t.add(*p, move);
    owl_move_record moves[MAX_MOVES];
    clear_owl_move_list(moves, MAX_MOVES);
    int served = get_next_move_from_list(&t.list, BLACK, moves, 1);
    if (c.value == 0) {
      // A chain worth nothing is never served above the cutoff.
      EXPECT_EQ(0, served);
      continue;
    }
    ASSERT_EQ(1, served);
    EXPECT_EQ(move, moves[0].pos);
    EXPECT_EQ(c.value, moves[0].value);
    EXPECT_STREQ("Pattern combination", moves[0].name);
  }
}

TEST(OwlPatternList, ServesBestFirstAndStopsAtTheCutoff)
{
  board_with_white({"E5"});
  TestPattern high("high", 80, CLASS_SACRIFICE);
  TestPattern low("low", 50, CLASS_SACRIFICE);
  TestPattern low_later("low_later", 50, CLASS_SACRIFICE);
  TestList t;
  // Equal values: the earlier pattern record, then the point nearer the
  // centre.
  TestPattern *in_table[2] = {&low, &low_later};
  if (&low_later.record < &low.record)
    std::swap(in_table[0], in_table[1]);
  t.add(*in_table[1], at("E6"));
  t.add(*in_table[0], at("A1"));
  t.add(high, at("B2"));

  owl_move_record moves[MAX_MOVES];
  clear_owl_move_list(moves, MAX_MOVES);
  EXPECT_EQ(0, get_next_move_from_list(&t.list, BLACK, moves, 90));
  EXPECT_EQ(3, t.list.heap_count);
  ASSERT_EQ(1, get_next_move_from_list(&t.list, BLACK, moves, 1));
  EXPECT_EQ(at("B2"), moves[0].pos);
  EXPECT_STREQ("high", moves[0].name);
  ASSERT_EQ(1, get_next_move_from_list(&t.list, BLACK, moves, 1));
  EXPECT_EQ(at("A1"), moves[1].pos);
  ASSERT_EQ(1, get_next_move_from_list(&t.list, BLACK, moves, 1));
  EXPECT_EQ(at("E6"), moves[2].pos);
  EXPECT_EQ(0, t.list.heap_count);
}

TEST(OwlPatternList, GrowsPastItsFirstAllocation)
{
  board_with_white({"E5"});
  TestPattern p("many", 30, CLASS_SACRIFICE);
  TestList t;
  for (int k = 0; k < 450; k++)
    t.add(p, at("A1") + (k % 9));
  EXPECT_EQ(450, t.list.pattern_count);
  EXPECT_GE(t.list.allocated_count, 450);
  EXPECT_EQ(at("A1") + 449 % 9, t.list.pattern_list[449].move);
  EXPECT_EQ(&p.record, t.list.pattern_list[0].pattern);
}

TEST(OwlPatternList, UnsafeMoveIsRejectedOnceAndRememberedForTheNode)
{
  // A black stone at B1 would be captured at once at A1.
  owl_board({".........", ".........", ".........", ".........", ".........",
             ".........", ".........", "OO.......", "..O......"});
  owl_frame_for(at("A2"));
  TestPattern plain("plain", 50, 0);
  TestPattern sacrifice("sacrifice", 50, CLASS_SACRIFICE);
  int move = at("B1");
  EXPECT_EQ(0, check_pattern_hard(move, BLACK, &plain.record, 0));
  EXPECT_EQ(1, current_owl_data->owl_safe_cache[move]);
  uint64_t reading = get_reading_node_counter();
  int tries = get_trymove_counter();
  EXPECT_EQ(0, check_pattern_hard(move, BLACK, &plain.record, 0));
  EXPECT_EQ(reading, get_reading_node_counter());
  EXPECT_EQ(tries, get_trymove_counter());
  EXPECT_EQ(1, check_pattern_hard(move, BLACK, &sacrifice.record, 0));
  // A safe point is remembered as safe.
  EXPECT_EQ(1, check_pattern_hard(at("E5"), BLACK, &plain.record, 0));
  EXPECT_EQ(2, current_owl_data->owl_safe_cache[at("E5")]);
}

}  // namespace
