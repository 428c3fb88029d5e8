// The move-reason store: registration, duplicates, limits, pair tables,
// value setters, point redistribution and the reset.
#include "fixtures.h"

#include <cstring>

#include "engine/board/settings.h"

namespace {

// Reasons of a point as (kind, what) pairs, in list order.
std::vector<std::pair<int, int>> reasons_at(int pos)
{
  std::vector<std::pair<int, int>> out;
  // Walks the point's index list until a negative index ends it or all MAX_REASONS slots are read;
  // each index points into the shared move_reasons store, so the pairs come back in the order they
  // were added.
  for (int k = 0; k < MAX_REASONS && move[pos].reason[k] >= 0; k++) {
    const move_reason_record &r = move_reasons[move[pos].reason[k]];
    out.push_back({r.type, r.what});
  }
  return out;
}

// Black worm B6-C6-B5 and the lone black stone at B2 form two black groups; the white worm
// E5-F5-E4 is the other target.
const std::vector<std::string> two_groups = {
  ".......",
  ".XX....",
  ".X..OO.",
  "....O..",
  ".......",
  ".X.....",
  ".......",
};

class Store : public ::testing::Test {
protected:
  // Each test starts from this position with debug and verbose at 0, so a test that turns on the
  // drop trace or verbose output does not leak it into the next one.
  void SetUp() override
  {
    setup_position(two_groups);
    debug = 0;
    verbose = 0;
  }
  void TearDown() override { debug = 0; verbose = 0; }
};

TEST_F(Store, DuplicatesAreKeptOnceOtherTargetsAdded)
{
  int pos = at("D4");
  add_attack_move(pos, at("B6"), WIN);
  // C6 has the same worm origin as B6, so the reason it would add equals the first one and is not
  // added again.
  add_attack_move(pos, at("C6"), WIN);   // same worm, another stone
  add_attack_move(pos, at("E5"), WIN);   // another worm
  std::vector<std::pair<int, int>> expected = {
    {REASON_ATTACK, worm[at("B6")].origin}, {REASON_ATTACK, worm[at("E5")].origin}};
  EXPECT_EQ(expected, reasons_at(pos));
  // Only two store slots are used: the duplicate took none.
  EXPECT_EQ(2, next_reason);
  // A newly stored reason starts with status 0.
  EXPECT_EQ(0, move_reasons[move[pos].reason[0]].status);
}

TEST_F(Store, ResultCodesChooseTheKind)
{
  // A kind of -1 means the call with that result code must record nothing at its point.
  struct Case { int code; int attack_kind; int defense_kind; int owl_attack_kind; int owl_defense_kind; };
  const Case cases[] = {
    {WIN, REASON_ATTACK, REASON_DEFENSE, REASON_OWL_ATTACK, REASON_OWL_DEFENSE},
    {KO_A, REASON_ATTACK_GOOD_KO, REASON_DEFENSE_GOOD_KO, REASON_OWL_ATTACK_GOOD_KO,
     REASON_OWL_DEFENSE_GOOD_KO},
    {KO_B, REASON_ATTACK_BAD_KO, REASON_DEFENSE_BAD_KO, REASON_OWL_ATTACK_BAD_KO,
     REASON_OWL_DEFENSE_BAD_KO},
    {GAIN, -1, -1, REASON_OWL_ATTACK_GAIN, -1},
    {LOSS, -1, -1, -1, -1},
    {0, -1, -1, -1, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    // Each case starts from empty lists, so one code's reasons cannot satisfy the next case.
    clear_move_reasons();
    int w = at("C6");
    add_attack_move(at("A1"), w, c.code);
    add_defense_move(at("B1"), w, c.code);
    add_owl_attack_move(at("C1"), w, at("E5"), c.code);
    add_owl_defense_move(at("D1"), w, c.code);
    const int points[] = {at("A1"), at("B1"), at("C1"), at("D1")};
    const int kinds[] = {c.attack_kind, c.defense_kind, c.owl_attack_kind, c.owl_defense_kind};
    for (int k = 0; k < 4; k++) {
      std::vector<std::pair<int, int>> got = reasons_at(points[k]);
      if (kinds[k] < 0) {
        EXPECT_TRUE(got.empty()) << "point " << k;
        continue;
      }
      ASSERT_EQ(1u, got.size()) << "point " << k;
      EXPECT_EQ(kinds[k], got[0].first);
      // A GAIN owl attack stores an index into either_data rather than a worm, with the second
      // target E5 passed to the call.
      if (kinds[k] == REASON_OWL_ATTACK_GAIN) {
        EXPECT_EQ(worm[w].origin, either_data[got[0].second].target1);
        EXPECT_EQ(at("E5"), either_data[got[0].second].target2);
      }
      else
        EXPECT_EQ(worm[w].origin, got[0].second);
    }
  }
}

TEST_F(Store, WhatIsTheOriginOfWormOrDragon)
{
  // Join the two black groups: reasons against the lower stone name the
  // dragon's origin.
  join_test_dragons(at("B6"), at("B2"));
  // After the join both black groups share this origin, which every reason against B2 must name.
  int origin = dragon[at("B6")].origin;
  add_owl_defense_move(at("D4"), at("B2"), WIN);
  add_semeai_move(at("D4"), at("B2"));
  add_strategical_attack_move(at("D4"), at("B2"));
  add_owl_attack_threat_move(at("D3"), at("B2"), 0);
  for (const auto &r : reasons_at(at("D4")))
    EXPECT_EQ(origin, r.second);
  EXPECT_EQ(REASON_OWL_ATTACK_THREAT, reasons_at(at("D3"))[0].first);
  // The test expects the owl attack threat to mark the point's threat as worthwhile as well.
  EXPECT_EQ(1, move[at("D3")].threat_worthwhile);
  add_my_atari_atari_move(at("F4"), 7);
  add_antisuji_move(at("F4"));
  // These kinds store their argument as given: 7 for the atari-atari move, 0 for antisuji.
  std::vector<std::pair<int, int>> expected = {{REASON_MY_ATARI_ATARI, 7}, {REASON_ANTISUJI, 0}};
  EXPECT_EQ(expected, reasons_at(at("F4")));
}

TEST_F(Store, PerPointAndGlobalLimitsDropWithTrace)
{
  int pos = at("G1");
  // Fills the point's list with the values 0 to MAX_REASONS - 1, so the next add finds it full.
  for (int k = 0; k < MAX_REASONS; k++)
    add_my_atari_atari_move(pos, k);
  debug = 0x800;
  testing::internal::CaptureStderr();
  add_my_atari_atari_move(pos, 500);
  std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos,
            trace.find("Move reason at G1 (type=50, what=500) dropped because list full.\n"))
      << trace;
  EXPECT_EQ(MAX_REASONS, (int) reasons_at(pos).size());
  // The last kept entry is still the last one of the fill, so the dropped 500 replaced nothing;
  // with 119 as the last fill value MAX_REASONS is 120.
  EXPECT_EQ(119, reasons_at(pos).back().second);

  // Fill the store to 1000 over other points, then one more.
  debug = 0;
  int filled = next_reason;
  // Spreads reasons over empty points other than G1, at most MAX_REASONS each, counting from the
  // current store size until it reaches MAX_MOVE_REASONS exactly.
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE && filled < MAX_MOVE_REASONS; p++) {
    if (!ON_BOARD(p) || board[p] != EMPTY || p == pos)
      continue;
    for (int k = 0; k < MAX_REASONS && filled < MAX_MOVE_REASONS; k++, filled++)
      add_my_atari_atari_move(p, k);
  }
  ASSERT_EQ(MAX_MOVE_REASONS, next_reason);
  debug = 0x800;
  testing::internal::CaptureStderr();
  add_expand_moyo_move(at("F1"));
  trace = testing::internal::GetCapturedStderr();
  EXPECT_EQ("Move reason at F1 (type=22, what=0) dropped because global list full.\n", trace);
  EXPECT_EQ(MAX_MOVE_REASONS, next_reason);
  // The dropped reason is not findable afterwards.
  EXPECT_FALSE(move_reason_known(at("F1"), REASON_EXPAND_MOYO, 0));

  // Silent without the debug bit.
  debug = 0;
  testing::internal::CaptureStderr();
  add_expand_moyo_move(at("F1"));
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST_F(Store, EitherAndAllPairs)
{
  int a = at("C6"), b = at("E5"), c = at("B2");
  // Equal reasons and targets: nothing.
  add_either_move(at("D4"), 1, a, 1, a);
  EXPECT_TRUE(reasons_at(at("D4")).empty());
  EXPECT_EQ(0, next_either);

  // Pair stored once, smaller origin first, shared between points.
  add_either_move(at("D4"), 1, b, 1, a);
  add_either_move(at("D3"), 1, a, 1, b);
  ASSERT_EQ(1, next_either);
  // The stored targets are worm origins, not the stones passed in.
  EXPECT_EQ(worm[a].origin, either_data[0].target1);
  EXPECT_EQ(worm[b].origin, either_data[0].target2);
  EXPECT_EQ(PAIR_REASON_ATTACK, either_data[0].reason1);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{REASON_EITHER, 0}}), reasons_at(at("D4")));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{REASON_EITHER, 0}}), reasons_at(at("D3")));

  // A worm that is lost anyway makes 'attack either' pointless ...
  set_tactics(c, WIN, 0);
  // With C6 already capturable, attacking either of a and C6 adds nothing, so D2 gets no reason.
  add_either_move(at("D2"), 1, a, 1, c);
  EXPECT_TRUE(reasons_at(at("D2")).empty());
  // ... but 'defend both' is still recorded.
  add_all_move(at("D2"), 2, c, 2, a);
  ASSERT_EQ(1, next_all);
  EXPECT_EQ(std::min(worm[a].origin, worm[c].origin), all_data[0].target1);
  EXPECT_EQ(PAIR_REASON_DEFENSE, all_data[0].reason2);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{REASON_ALL, 0}}), reasons_at(at("D2")));

  // A loss pair shares the either table; its reuse ignores the codes, so
  // it even takes the 'attack either' entry of the same two points.
  add_loss_move(at("A1"), b, a);
  add_loss_move(at("A2"), b, a);
  // A1 and A2, both with targets b then a, share one new entry, so the table grows from one to
  // two.
  EXPECT_EQ(2, next_either);
  add_loss_move(at("A3"), a, b);
  // A3, with the targets a then b, gets entry 0, the pair stored earlier for the attack-either
  // reason.
  EXPECT_EQ((std::vector<std::pair<int, int>>{{REASON_OWL_DEFENSE_LOSS, 0}}), reasons_at(at("A3")));
  EXPECT_EQ(reasons_at(at("A1")), reasons_at(at("A2")));
  EXPECT_EQ(REASON_OWL_DEFENSE_LOSS, reasons_at(at("A1"))[0].first);
}

TEST_F(Store, ConnectionsAndCuts)
{
  setup_position({
    ".......",
    ".X.X...",
    ".......",
    ".X.....",
    ".......",
    ".......",
    ".......",
  });
  // Three separate black stones: a and b can be connected or cut, and c is a third worm for the
  // cut test.
  int a = at("B6"), b = at("D6"), c = at("B4");
  add_connection_move(at("C6"), b, a);
  // Both targets are one worm, so there is no pair and no reason.
  add_connection_move(at("C6"), a, a);          // one worm: nothing
  // The cut uses the same worms in the other order and finds the pair stored for the connection
  // instead of adding one.
  add_cut_move(at("C5"), a, b);                 // same pair, reused
  ASSERT_EQ(1, next_connection);
  // The test expects a first and b second in the pair, although the connection was added with b
  // first.
  EXPECT_EQ(a, conn_worm1[0]);
  EXPECT_EQ(b, conn_worm2[0]);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{REASON_CONNECTION, 0}}), reasons_at(at("C6")));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{REASON_CUT, 0}}), reasons_at(at("C5")));

  // Cutting off a worm that cannot be saved records the pair, no reason.
  set_tactics(c, WIN, 0);
  add_cut_move(at("B5"), a, c);
  // The pair for a and c is stored even though C6 gets no cut reason.
  EXPECT_EQ(2, next_connection);
  EXPECT_TRUE(reasons_at(at("B5")).empty());
  // A defendable worm is worth cutting.
  set_tactics(c, WIN, WIN);
  // The pair stored by the first attempt is found again, so the count stays at 2 and the reason
  // names entry 1.
  add_cut_move(at("B5"), a, c);
  EXPECT_EQ(2, next_connection);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{REASON_CUT, 1}}), reasons_at(at("B5")));
}

// Full pair tables drop the registration (traced under 0x800) instead of
// stopping the engine.
TEST_F(Store, FullPairTablesDropTheRegistration)
{
  int a = at("C6"), b = at("E5");
  // The tables are zeroed so that no entry left by earlier work can match the pair and be reused;
  // every add below then needs a new entry and meets the full table.
  memset(either_data, 0, sizeof either_data);
  memset(all_data, 0, sizeof all_data);
  memset(conn_worm1, 0, sizeof conn_worm1);
  memset(lunch_dragon, 0, sizeof lunch_dragon);
  next_either = MAX_EITHER;
  next_all = MAX_ALL;
  next_connection = MAX_CONNECTIONS;
  next_lunch = MAX_LUNCHES;
  debug = 0x800;
  testing::internal::CaptureStderr();
  add_either_move(at("D4"), 1, a, 1, b);
  add_all_move(at("D4"), 2, a, 2, b);
  // A GAIN owl attack needs an either entry too, so it is dropped as well.
  add_owl_attack_move(at("D4"), a, b, GAIN);
  add_loss_move(at("D4"), a, b);
  // The lunch is refused because its table is full, not because the pair is known.
  add_lunch(b, a);
  std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(reasons_at(at("D4")).empty());
  EXPECT_EQ(MAX_EITHER, next_either);
  EXPECT_EQ(MAX_ALL, next_all);
  EXPECT_EQ(MAX_LUNCHES, next_lunch);
  EXPECT_NE(std::string::npos,
            trace.find("Move reason at D4 (type=100) dropped because the either table is full.\n"))
      << trace;
  EXPECT_NE(std::string::npos, trace.find("(type=102) dropped because the all table is full"));
  EXPECT_NE(std::string::npos, trace.find("dropped because the lunch table is full"));

  // The connection calls need two worms of the same colour, which this position gives at B6 and
  // D6.
  setup_position({".......", ".X.X...", ".......", ".......", ".......", ".......", "......."});
  // Set after the new position so that the connection table is full for these calls.
  next_connection = MAX_CONNECTIONS;
  debug = 0x800;
  testing::internal::CaptureStderr();
  add_connection_move(at("C6"), at("B6"), at("D6"));
  add_cut_move(at("C6"), at("B6"), at("D6"));
  trace = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(reasons_at(at("C6")).empty());
  EXPECT_EQ(MAX_CONNECTIONS, next_connection);
  EXPECT_NE(std::string::npos,
            trace.find("Move reason at C6 (type=14) dropped because the connection table is full.\n"))
      << trace;

  // Without the debug bit a full table is silent.
  debug = 0;
  testing::internal::CaptureStderr();
  add_cut_move(at("C6"), at("B6"), at("D6"));
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST_F(Store, LunchesAreRecordedOnce)
{
  // Stores the dragon's origin and the worm's origin.
  add_lunch(at("C6"), at("E5"));
  // B6 is in the same dragon as C6 and F5 is in the same worm as E5, so this lunch is a duplicate
  // and is not stored.
  add_lunch(at("B6"), at("F5"));
  add_lunch(at("B2"), at("E5"));
  ASSERT_EQ(2, next_lunch);
  EXPECT_EQ(dragon[at("C6")].origin, lunch_dragon[0]);
  EXPECT_EQ(worm[at("E5")].origin, lunch_worm[0]);
  // B2 is a single stone and its own dragon origin.
  EXPECT_EQ(at("B2"), lunch_dragon[1]);
}

TEST_F(Store, ValueSetters)
{
  int pos = at("D4");
  add_shape_value(pos, 2.0f);
  add_shape_value(pos, 1.0f);
  add_shape_value(pos, -3.0f);
  add_shape_value(pos, 0.0f);
  // Positive shape values keep their maximum and a count; a negative one is kept as its magnitude,
  // and 0 counts as neither.
  EXPECT_FLOAT_EQ(2.0f, move[pos].shape_max_positive);
  EXPECT_EQ(2, move[pos].shape_positive_count);
  EXPECT_FLOAT_EQ(3.0f, move[pos].shape_max_negative);
  EXPECT_EQ(1, move[pos].shape_negative_count);

  add_followup_value(pos, 5.0f);
  add_followup_value(pos, 4.0f);
  add_reverse_followup_value(pos, 1.5f);
  // The follow-up keeps the larger of 5 and 4.
  EXPECT_FLOAT_EQ(5.0f, move[pos].followup_score);
  EXPECT_FLOAT_EQ(1.5f, move[pos].reverse_followup_score);

  // Returns 1 only when the minimum rises: 10 from 0, then 12 from 10; 10 again and 3 leave it as
  // it is.
  EXPECT_EQ(1, set_minimum_move_value(pos, 10.0f));
  EXPECT_EQ(0, set_minimum_move_value(pos, 10.0f));
  EXPECT_EQ(0, set_minimum_move_value(pos, 3.0f));
  EXPECT_EQ(1, set_minimum_move_value(pos, 12.0f));
  EXPECT_FLOAT_EQ(12.0f, move[pos].min_accepted_value);

  set_maximum_move_value(pos, 20.0f);
  set_maximum_move_value(pos, 30.0f);
  set_minimum_territorial_value(pos, 4.0f);
  set_minimum_territorial_value(pos, 2.0f);
  set_maximum_territorial_value(pos, 8.0f);
  set_maximum_territorial_value(pos, 9.0f);
  // Upper bounds keep the lowest value set (20, 8) and lower bounds keep the highest (4).
  EXPECT_FLOAT_EQ(20.0f, move[pos].max_accepted_value);
  EXPECT_FLOAT_EQ(4.0f, move[pos].min_territory_value);
  EXPECT_FLOAT_EQ(8.0f, move[pos].max_territory_value);
}

TEST_F(Store, ReplacementMapStaysFlatAndRefusesCycles)
{
  int a = at("A1"), b = at("B1"), c = at("C1"), d = at("D1");
  add_replacement_move(a, b);
  add_replacement_move(c, a);
  // c was mapped to a, and a is already replaced by b, so c points straight at b: no chain is ever
  // stored.
  EXPECT_EQ(b, replacement_map[a]);
  EXPECT_EQ(b, replacement_map[c]);

  add_replacement_move(b, d);
  // Replacing b rewrites every point that pointed at b, so a and c now point at d.
  EXPECT_EQ(d, replacement_map[b]);
  EXPECT_EQ(d, replacement_map[a]);
  EXPECT_EQ(d, replacement_map[c]);

  // A point already replaced keeps its target; an occupied one is ignored.
  add_replacement_move(a, at("E1"));
  EXPECT_EQ(d, replacement_map[a]);
  // C6 holds a black stone, so it gets no replacement.
  add_replacement_move(at("C6"), d);
  EXPECT_EQ(0, replacement_map[at("C6")]);

  // d -> a would close the cycle a -> d -> a.
  testing::internal::CaptureStderr();
  add_replacement_move(d, a);
  EXPECT_EQ("Cyclic point redistribution detected.\n", testing::internal::GetCapturedStderr());
  // The refused replacement leaves d unmapped.
  EXPECT_EQ(0, replacement_map[d]);

  verbose = 1;
  testing::internal::CaptureStderr();
  add_replacement_move(at("F1"), at("G1"));
  // With verbose on, each accepted replacement is reported.
  EXPECT_EQ("Move at F1 is replaced by G1.\n", testing::internal::GetCapturedStderr());
}

TEST_F(Store, SimpleCycleIsRefused)
{
  add_replacement_move(at("A1"), at("B1"));
  testing::internal::CaptureStderr();
  add_replacement_move(at("B1"), at("A1"));
  EXPECT_EQ("Cyclic point redistribution detected.\n", testing::internal::GetCapturedStderr());
  EXPECT_EQ(0, replacement_map[at("B1")]);
}

TEST_F(Store, GoodAttackThreatsAndThreatLists)
{
  int pos = at("D4");
  register_good_attack_threat(pos, at("B6"));
  register_good_attack_threat(pos, at("C6"));   // same worm
  EXPECT_EQ(1, is_known_good_attack_threat(pos, at("C6")));
  EXPECT_EQ(0, is_known_good_attack_threat(pos, at("E5")));
  // C6 and B6 are one worm, so the second registration found the first and left slot 1 empty.
  EXPECT_EQ(0, known_good_attack_threats[pos][1]);

  // Six slots; a seventh target is not kept.
  setup_position({"X.X.X.X", ".......", "X.X.X.X", ".......", ".......", ".......", "......."});
  int targets[] = {at("A7"), at("C7"), at("E7"), at("G7"), at("A5"), at("C5"), at("E5")};
  for (int t : targets)
    register_good_attack_threat(at("D3"), t);
  EXPECT_EQ(1, is_known_good_attack_threat(at("D3"), at("C5")));
  // All six slots are taken, so the seventh target E5 is not kept.
  EXPECT_EQ(0, is_known_good_attack_threat(at("D3"), at("E5")));

  // Threat lists, and removing one moves the last entry into its slot.
  int p = at("D2");
  add_attack_threat_move(p, at("A7"));
  add_defense_threat_move(p, at("C7"));
  add_attack_threat_move(p, at("E7"));
  add_attack_threat_move(p, at("G7"));
  int threats[6];
  // The output holds at most the number of entries asked for, here 2 of the three attack threats.
  ASSERT_EQ(2, get_attack_threats(p, 2, threats));
  EXPECT_EQ(at("A7"), threats[0]);
  EXPECT_EQ(at("E7"), threats[1]);
  ASSERT_EQ(1, get_defense_threats(p, 6, threats));
  EXPECT_EQ(at("C7"), threats[0]);

  remove_attack_threat_move(p, at("A7"));
  std::vector<std::pair<int, int>> expected = {
    {REASON_ATTACK_THREAT, at("G7")}, {REASON_DEFENSE_THREAT, at("C7")},
    {REASON_ATTACK_THREAT, at("E7")}};
  EXPECT_EQ(expected, reasons_at(p));
  // Removing a threat that is not in the list leaves the list unchanged.
  remove_attack_threat_move(p, at("A5"));   // not there: nothing
  EXPECT_EQ(expected, reasons_at(p));
}

TEST_F(Store, ClearResetsEveryPoint)
{
  int pos = at("D4");
  add_attack_move(pos, at("C6"), WIN);
  set_maximum_move_value(pos, 1.0f);
  scale_randomness(pos, 3.0f);
  move[pos].move_is_safe = 1;
  add_worthwhile_threat_move(pos);
  add_replacement_move(pos, at("D3"));
  register_good_attack_threat(pos, at("C6"));
  add_lunch(at("C6"), at("E5"));
  // Kept so that the draw can be checked to change when the reasons are cleared.
  float first_draw = move[pos].random_draw;

  clear_move_reasons();
  // All table counters go back to zero, and the per-point fields below go back to their starting
  // values.
  EXPECT_EQ(0, next_reason);
  EXPECT_EQ(0, next_lunch);
  EXPECT_EQ(0, next_either);
  EXPECT_EQ(0, next_connection);
  EXPECT_EQ(0, next_all);
  EXPECT_EQ(-1, move[pos].reason[0]);
  EXPECT_FLOAT_EQ(NO_MAXIMUM_VALUE, move[pos].max_accepted_value);
  EXPECT_FLOAT_EQ(3610.0f, move[pos].max_territory_value);
  EXPECT_FLOAT_EQ(1.0f, move[pos].random_scale_factor);
  EXPECT_EQ(0, move[pos].move_is_safe);
  EXPECT_EQ(0, move[pos].threat_worthwhile);
  EXPECT_EQ(0, replacement_map[pos]);
  EXPECT_EQ(0, known_good_attack_threats[pos][0]);

  // Every point has a fresh draw in [0, 1); the draws differ.
  int distinct = 0;
  float previous = -1.0f;
  // Counts the on-board points whose draw differs from the previous point's; with fresh draws
  // nearly every point counts.
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
    if (!ON_BOARD(p))
      continue;
    EXPECT_GE(move[p].random_draw, 0.0f);
    EXPECT_LT(move[p].random_draw, 1.0f);
    if (move[p].random_draw != previous)
      distinct++;
    previous = move[p].random_draw;
  }
  EXPECT_GT(distinct, 40);
  // Each clear makes a new draw at each point, not only at the points that changed.
  EXPECT_NE(first_draw, move[pos].random_draw);

  // The same seed gives the same draws.
  set_random_seed(77);
  clear_move_reasons();
  float again = move[pos].random_draw;
  // The draws come from the seeded generator, so the same seed before a clear gives the same draw.
  set_random_seed(77);
  clear_move_reasons();
  EXPECT_EQ(again, move[pos].random_draw);
}

TEST_F(Store, InsideReadingAnOccupiedPointIsAccepted)
{
  // While the move is tried D4 holds a stone, yet the add is accepted there, and the reason is
  // still known after popgo.
  ASSERT_TRUE(trymove(at("D4"), BLACK, "test", 0));
  add_expand_territory_move(at("D4"));
  popgo();
  EXPECT_TRUE(move_reason_known(at("D4"), REASON_EXPAND_TERRITORY, 0));
}

using StoreDeathTest = Store;

TEST_F(StoreDeathTest, BrokenPreconditionsAreFatal)
{
  // The threadsafe style runs the child as a new run of the test binary, so the engine's global
  // state is rebuilt in the child.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The patterns are regular expressions matched against the assertion text, so brackets are
  // escaped.
  EXPECT_DEATH(add_expand_territory_move(at("C6")), "board\\[pos\\] == EMPTY");
  EXPECT_DEATH(add_either_move(at("D4"), 2, at("C6"), 1, at("E5")), "reason1 == 1");
  EXPECT_DEATH(add_connection_move(at("D4"), at("C6"), at("E5")),
               "worm\\[w1\\].color == worm\\[w2\\].color");
  EXPECT_DEATH(add_loss_move(at("D4"), at("C6"), NO_MOVE), "target2 != NO_MOVE");
}

}  // namespace
