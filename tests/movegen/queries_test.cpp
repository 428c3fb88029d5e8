// Queries, discard rules, safe-stone maps and the listing of the
// move-reason store.
#include "fixtures.h"

#include "engine/movegen/move_safety.h"
#include "engine/reading/reading.h"
#include "engine/board/settings.h"

namespace {

// Black has the worm B8-C8-B7 and the lone stone G4, and White has the worm E7-F7-E6 and the lone
// stone C3. D5 is empty and is the move point in most tests. B8 and E7 both have three stones,
// which the owl-target tie in BiggestOwlTarget relies on.
const std::vector<std::string> position9 = {
  ".........",
  ".XX......",
  ".X..OO...",
  "....O....",
  ".........",
  "......X..",
  "..O......",
  ".........",
  ".........",
};

// Each test starts from position9 with Black to move and tracing off. TearDown clears debug again
// because one test turns on a trace bit.
class Queries : public ::testing::Test {
protected:
  void SetUp() override
  {
    setup_position(position9);
    debug = 0;
    current_color = BLACK;
  }
  void TearDown() override { debug = 0; }

  // Returns the status of the first reason on pos that matches both kind and what, or -1 if there
  // is none. The tests use this to tell a reason that is missing (-1) from one that is present and
  // kept (0).
  int status_of(int pos, int kind, int what)
  {
    // The reason list ends at MAX_REASONS or at the first negative index, whichever comes first.
    for (int k = 0; k < MAX_REASONS && move[pos].reason[k] >= 0; k++) {
      const move_reason_record &r = move_reasons[move[pos].reason[k]];
      if (r.type == kind && r.what == what)
        return r.status;
    }
    return -1;
  }
};

TEST_F(Queries, BestCodeOfTacticalAndOwlReasons)
{
  int pos = at("D5");
  int b8 = at("B8"), e7 = at("E7");
  // With nothing recorded, every query answers 0.
  EXPECT_EQ(0, attack_move_reason_known(pos, b8));
  add_attack_move(pos, b8, KO_B);
  // Asking about C8 finds the reason recorded against B8, so the lookup goes by string, not by the
  // exact stone named.
  EXPECT_EQ(KO_B, attack_move_reason_known(pos, at("C8")));
  add_attack_move(pos, b8, WIN);
  // After WIN is added on top of KO_B, the query reports WIN.
  EXPECT_EQ(WIN, attack_move_reason_known(pos, b8));
  add_defense_move(pos, e7, KO_A);
  EXPECT_EQ(KO_A, defense_move_reason_known(pos, at("F7")));
  // An attack reason on B8 does not make a defence of B8 known.
  EXPECT_EQ(0, defense_move_reason_known(pos, b8));

  add_owl_attack_move(pos, e7, 0, KO_A);
  add_owl_defense_move(pos, b8, KO_B);
  EXPECT_EQ(KO_A, owl_attack_move_reason_known(pos, e7));
  EXPECT_EQ(KO_B, owl_defense_move_reason_known(pos, b8));
  EXPECT_EQ(0, owl_attack_move_reason_known(pos, b8));
  // owl_move_reason_known answers 1 for an owl attack or an owl defence alike, while the typed
  // queries see only their own kind.
  EXPECT_EQ(1, owl_move_reason_known(pos, b8));
  EXPECT_EQ(1, owl_move_reason_known(pos, e7));
  EXPECT_EQ(0, owl_move_reason_known(pos, at("G4")));

  // Inside a trial move that captured the string, the question still
  // refers to the string of the analysed position.
  int c3 = at("C3");
  // The reason is recorded before the trial moves, so its target is C3 as it stands in the
  // analysed position.
  add_attack_move(at("C4"), c3, WIN);
  // These four black stones fill every liberty of the lone white stone, so C3 is captured and
  // empty during the queries that follow.
  ASSERT_TRUE(trymove(at("C4"), BLACK, "test", NO_MOVE));
  ASSERT_TRUE(trymove(at("B3"), BLACK, "test", NO_MOVE));
  ASSERT_TRUE(trymove(at("D3"), BLACK, "test", NO_MOVE));
  ASSERT_TRUE(trymove(at("C2"), BLACK, "test", NO_MOVE));
  ASSERT_EQ(EMPTY, board[c3]);
  EXPECT_EQ(WIN, attack_move_reason_known(at("C4"), c3));
  EXPECT_EQ(0, defense_move_reason_known(at("C4"), c3));
  // Unwinds all four trial moves so the rest of the test reads from stack level 0.
  for (int k = 0; k < 4; k++)
    popgo();

  // A negative target means any.
  EXPECT_EQ(1, move_reason_known(pos, REASON_ATTACK, -1));
  // Only attack and defence reasons exist on D5 so far, so a semeai query with any target still
  // answers 0.
  EXPECT_EQ(0, move_reason_known(pos, REASON_SEMEAI, -1));
  add_semeai_move(pos, e7);
  EXPECT_EQ(1, semeai_move_reason_known(pos, e7));
  EXPECT_EQ(0, is_antisuji_move(pos));
  add_antisuji_move(pos);
  EXPECT_EQ(1, is_antisuji_move(pos));
}

TEST_F(Queries, BiggestOwlTarget)
{
  // A point with no owl reasons answers -1.
  EXPECT_EQ(-1, get_biggest_owl_target(at("D5")));
  // B8 and E7 are both of size 3: the first reason wins.
  add_owl_defense_threat_move(at("D5"), at("E7"), 0);
  add_owl_attack_move(at("D5"), at("B8"), 0, WIN);
  // Tactical reasons are ignored when picking the owl target.
  add_attack_move(at("D5"), at("G4"), WIN);   // tactical reasons do not count
  // Both dragons have size 3, so the reason added first (E7) wins the tie.
  EXPECT_EQ(at("E7"), get_biggest_owl_target(at("D5")));
  // Raising B8's effective size above 3 makes it the biggest target.
  change_dragon(at("B8"), [](dragon_record &d) { d.effective_size = 4.5f; });
  EXPECT_EQ(at("B8"), get_biggest_owl_target(at("D5")));
  // An owl threat-prevention reason also counts as an owl target, here on D4.
  add_owl_prevent_threat_move(at("D4"), at("G4"));
  EXPECT_EQ(at("G4"), get_biggest_owl_target(at("D4")));
}

TEST_F(Queries, SemeaiCoveredByTacticalMoveIsRedundantForBoth)
{
  int pos = at("D5");
  // The semeai is discarded only because G4 is critical, is a single worm, and the same point also
  // attacks it tactically.
  change_dragon(at("G4"), [](dragon_record &d) { d.status = CRITICAL; });
  add_semeai_move(pos, at("G4"));
  add_attack_move(pos, at("G4"), WIN);
  move[pos].move_is_safe = 1;
  discard_redundant_move_reasons(pos);
  EXPECT_EQ(REDUNDANT_FOR_BOTH, status_of(pos, REASON_SEMEAI, at("G4")));
  // The tactical attack itself is kept.
  EXPECT_EQ(0, status_of(pos, REASON_ATTACK, at("G4")));

  // A dragon of two worms is more than the one worm: no discard.
  setup_position(position9);
  // Once E7 and C3 form one dragon, the tactical defence of E7 covers only part of it, so the
  // semeai reason survives.
  join_test_dragons(at("E7"), at("C3"));
  add_semeai_move(pos, at("E7"));
  add_defense_move(pos, at("E7"), WIN);
  move[pos].move_is_safe = 1;
  discard_redundant_move_reasons(pos);
  EXPECT_EQ(0, status_of(pos, REASON_SEMEAI, at("E7")));
}

TEST_F(Queries, ThreatOnInessentialWormOnlyForTerritory)
{
  int pos = at("D5");
  change_worm(at("G4"), [](worm_record &w) { w.inessential = 1; });
  add_attack_threat_move(pos, at("G4"));
  add_defense_threat_move(pos, at("B8"));
  // This debug bit makes the discard step print one line per discarded reason. Only G4's threat is
  // printed, because B8's worm is not inessential.
  debug = 0x800;
  testing::internal::CaptureStderr();
  discard_redundant_move_reasons(pos);
  EXPECT_EQ("  D5: 0.0 - attack/defense threat of G4 (inessential)\n",
            testing::internal::GetCapturedStderr());
  EXPECT_EQ(REDUNDANT_FOR_TERRITORY, status_of(pos, REASON_ATTACK_THREAT, at("G4")));
  EXPECT_EQ(0, status_of(pos, REASON_DEFENSE_THREAT, at("B8")));

  // An inessential dragon: the threat and an owl attack threat on it.
  DRAGON2(at("B8")).safety = INESSENTIAL;
  // With B8's dragon marked INESSENTIAL, the earlier defence threat on B8 is now dropped for
  // territory, and the owl attack threat is dropped entirely.
  add_owl_attack_threat_move(pos, at("B8"), 0);
  discard_redundant_move_reasons(pos);
  EXPECT_EQ(REDUNDANT_FOR_TERRITORY, status_of(pos, REASON_DEFENSE_THREAT, at("B8")));
  EXPECT_EQ(REDUNDANT_FOR_BOTH, status_of(pos, REASON_OWL_ATTACK_THREAT, at("B8")));
}

TEST_F(Queries, OwlAndTacticalRules)
{
  int pos = at("D5");
  change_dragon(at("E7"), [](dragon_record &d) { d.status = CRITICAL; });
  add_attack_move(pos, at("E7"), WIN);
  add_owl_attack_move(pos, at("E7"), 0, WIN);
  // B8 has not been made critical, so an owl defence of it is redundant for both purposes.
  add_owl_defense_move(pos, at("B8"), WIN);   // B8 is not critical
  move[pos].move_is_safe = 1;
  discard_redundant_move_reasons(pos);
  // E7 is critical and also has an owl attack from the same point, so the tactical attack keeps
  // only its strategic part.
  EXPECT_EQ(REDUNDANT_FOR_TERRITORY, status_of(pos, REASON_ATTACK, at("E7")));
  EXPECT_EQ(0, status_of(pos, REASON_OWL_ATTACK, at("E7")));
  EXPECT_EQ(REDUNDANT_FOR_BOTH, status_of(pos, REASON_OWL_DEFENSE, at("B8")));

  // An unsafe point makes tactical reasons redundant as well.
  int unsafe = at("H2");
  // KO_A is stored as the good-ko defence type, which is why it is looked up below as
  // REASON_DEFENSE_GOOD_KO.
  add_defense_move(unsafe, at("G4"), KO_A);
  // H2 has no live black stone close enough to count, and its move is never marked safe.
  ASSERT_EQ(0, adjacent_to_nondead_stone(unsafe, BLACK));
  discard_redundant_move_reasons(unsafe);
  EXPECT_EQ(REDUNDANT_FOR_BOTH, status_of(unsafe, REASON_DEFENSE_GOOD_KO, at("G4")));
}

TEST_F(Queries, PairRulesWhenAWormIsAttackable)
{
  // The code 1 means attack and 2 means defend, as the listing test's output shows ("either
  // attacks", "both defends").
  add_either_move(at("D5"), 1, at("B8"), 1, at("G4"));
  add_either_move(at("D4"), 1, at("G4"), 1, at("B8"));
  add_all_move(at("D5"), 2, at("E7"), 2, at("C3"));
  move[at("D5")].move_is_safe = 1;
  discard_redundant_move_reasons(at("D5"));
  // Both pair reasons are looked up under what 0. Neither is discarded while no string has tactics
  // set.
  EXPECT_EQ(0, status_of(at("D5"), REASON_EITHER, 0));
  EXPECT_EQ(0, status_of(at("D5"), REASON_ALL, 0));

  // G4 and C3 can be attacked (with a defence) somewhere: a double atari
  // or double defence is still the point's own value, until the point
  // attacks or defends one of the strings directly as well.
  set_tactics(at("G4"), WIN, WIN);
  set_tactics(at("C3"), KO_A, WIN);
  discard_redundant_move_reasons(at("D5"));
  EXPECT_EQ(0, status_of(at("D5"), REASON_EITHER, 0));
  EXPECT_EQ(0, status_of(at("D5"), REASON_ALL, 0));
  // A direct attack on G4 and a direct defence of C3 from D5 now make D5's pair reasons redundant.
  // D4 has no direct reason, so its pair reason stays.
  add_attack_move(at("D5"), at("G4"), WIN);
  add_defense_move(at("D5"), at("C3"), WIN);
  discard_redundant_move_reasons(at("D5"));
  discard_redundant_move_reasons(at("D4"));
  EXPECT_EQ(REDUNDANT_FOR_BOTH, status_of(at("D5"), REASON_EITHER, 0));
  EXPECT_EQ(0, status_of(at("D4"), REASON_EITHER, 0));
  EXPECT_EQ(REDUNDANT_FOR_BOTH, status_of(at("D5"), REASON_ALL, 0));
}

TEST_F(Queries, SavedWormsAndDragons)
{
  join_test_dragons(at("E7"), at("C3"));
  int pos = at("D5");
  add_defense_move(pos, at("G4"), WIN);
  // KO_A is not a full defence, so B8 remains unmarked.
  add_defense_move(pos, at("B8"), KO_A);      // only full defences count
  add_loss_move(pos, at("E7"), at("C3"));     // saves E7, loses C3
  char saved[BOARDMAX];
  get_saved_worms(pos, saved);
  EXPECT_EQ(1, saved[at("G4")]);
  EXPECT_EQ(0, saved[at("B8")]);
  EXPECT_EQ(1, saved[at("E7")]);
  // E6 belongs to E7's string, so the whole string is marked.
  EXPECT_EQ(1, saved[at("E6")]);
  EXPECT_EQ(0, saved[at("C3")]);

  add_owl_defense_move(at("D4"), at("C3"), WIN);
  add_owl_defense_move(at("D4"), at("B8"), KO_A);
  // G4 was marked by the previous call and now reads 0, so this call rewrites the array instead of
  // adding to it.
  get_saved_dragons(at("D4"), saved);
  EXPECT_EQ(1, saved[at("C3")]);
  // An owl defence saves the whole dragon, so F7, in the E7 worm joined to C3, is marked too.
  EXPECT_EQ(1, saved[at("F7")]);
  EXPECT_EQ(0, saved[at("B8")]);
  EXPECT_EQ(0, saved[at("G4")]);
}

TEST_F(Queries, SafeStoneMap)
{
  // White to move at D5.  Black: B8 dead, G4 capturable without defence.
  // White: E7 capturable but saved by the move, C3 critical, and both
  // saved as dragon when listed.
  change_dragon(at("B8"), [](dragon_record &d) { d.status = DEAD; });
  set_tactics(at("G4"), WIN, 0);
  set_tactics(at("E7"), WIN, WIN);
  change_dragon(at("C3"), [](dragon_record &d) { d.status = CRITICAL; });
  char saved_dragons[BOARDMAX] = {0};
  char saved_worms[BOARDMAX] = {0};
  char safe[BOARDMAX];
  // Filling the array with 9 shows which points the call rewrites. Every point checked below comes
  // back as 0, 1 or 2.
  memset(safe, 9, sizeof safe);
  move[at("D5")].move_is_safe = 1;

  mark_safe_stones(WHITE, at("D5"), saved_dragons, saved_worms, safe);
  EXPECT_EQ(0, safe[at("B8")]);
  EXPECT_EQ(0, safe[at("G4")]);
  EXPECT_EQ(0, safe[at("E7")]);   // attackable and not saved
  EXPECT_EQ(0, safe[at("C3")]);   // critical
  // A1 is empty and gets 0.
  EXPECT_EQ(0, safe[at("A1")]);
  EXPECT_EQ(1, safe[at("D5")]);   // the move's own safety

  // A string marked in saved_worms comes out as 1, and one marked in saved_dragons comes out as 2,
  // as E7 and C3 show.
  mark_string(at("E7"), saved_worms, 1);
  mark_string(at("C3"), saved_dragons, 1);
  mark_safe_stones(WHITE, at("D5"), saved_dragons, saved_worms, safe);
  EXPECT_EQ(1, safe[at("E7")]);
  EXPECT_EQ(1, safe[at("F7")]);
  EXPECT_EQ(2, safe[at("C3")]);

  // Once B8 is alive it counts as safe. Once D5's move is unsafe, D5 itself reads 0.
  change_dragon(at("B8"), [](dragon_record &d) { d.status = ALIVE; });
  move[at("D5")].move_is_safe = 0;
  mark_safe_stones(WHITE, at("D5"), saved_dragons, saved_worms, safe);
  EXPECT_EQ(1, safe[at("B8")]);
  EXPECT_EQ(0, safe[at("D5")]);
}

TEST_F(Queries, ChangedStringsAndDragons)
{
  char safe[BOARDMAX];
  float strength[BOARDMAX];
  memset(safe, 1, sizeof safe);
  for (float &s : strength)
    s = 50.0f;
  join_test_dragons(at("E7"), at("C3"));

  // The whole B8 string (C8 and B7 as well) gets the new safety 2 and a strength of 100. G4 keeps
  // its earlier 1.
  mark_changed_string(at("B8"), safe, strength, 2);
  EXPECT_EQ(2, safe[at("C8")]);
  EXPECT_EQ(100.0f, strength[at("B7")]);
  EXPECT_EQ(1, safe[at("G4")]);

  // Owl attack: every worm of the dragon dead, size of the dragon.
  float size = -1.0f;
  // The dragon E7+C3 has 3 + 1 = 4 stones. All of them become unsafe with strength 0, and size
  // reports 4.
  mark_changed_dragon(at("D5"), BLACK, at("C3"), 0, REASON_OWL_ATTACK, safe, strength, &size);
  EXPECT_EQ(4.0f, size);
  EXPECT_EQ(0, safe[at("E7")]);
  EXPECT_EQ(0, safe[at("C3")]);
  EXPECT_EQ(0.0f, strength[at("E6")]);

  // Own semeai: every worm safe regardless of tactics.
  set_tactics(at("C3"), WIN, 0);
  // For the mover's own semeai, C3 is marked 2 even though set_tactics just made it attackable
  // with no defence.
  mark_changed_dragon(at("D5"), WHITE, at("E7"), 0, REASON_SEMEAI, safe, strength, &size);
  EXPECT_EQ(4.0f, size);
  EXPECT_EQ(2, safe[at("C3")]);
  EXPECT_EQ(100.0f, strength[at("F7")]);

  // Gain: only the captured worm changes.
  memset(safe, 1, sizeof safe);
  // Only the captured worm C3 changes, so size is 1 and E7 keeps the 1 from the memset.
  mark_changed_dragon(at("D5"), BLACK, at("E7"), at("C3"), REASON_OWL_ATTACK_GAIN,
                      safe, strength, &size);
  EXPECT_EQ(1.0f, size);
  EXPECT_EQ(0, safe[at("C3")]);
  EXPECT_EQ(1, safe[at("E7")]);

  // Loss: the dragon minus the lost worm, plus the worms that stay safe;
  // the lost worm is marked dead afterwards.
  set_tactics(at("C3"), 0, 0);
  memset(safe, 1, sizeof safe);
  mark_changed_dragon(at("D5"), WHITE, at("E7"), at("C3"), REASON_OWL_DEFENSE_LOSS,
                      safe, strength, &size);
  EXPECT_EQ(3.0f + 4.0f, size);
  EXPECT_EQ(2, safe[at("E7")]);
  EXPECT_EQ(0, safe[at("C3")]);
  // The lost worm ends up dead, with strength 0.
  EXPECT_EQ(0.0f, strength[at("C3")]);
  // The same call is made with a null size pointer, and nothing is checked afterwards.
  mark_changed_dragon(at("D5"), WHITE, at("E7"), at("C3"), REASON_OWL_DEFENSE_LOSS,
                      safe, strength, NULL);
}

// An owl defence of a dragon of two worms, one of which stays capturable
// after the move: only the other one becomes safe.
TEST_F(Queries, OwlDefenceMarksOnlyTheWormsItSaves)
{
  setup_position({
    ".........",
    "..O......",
    ".OX......",
    ".OXO.....",
    "..O......",
    ".........",
    ".........",
    ".....X...",
    ".........",
  });
  // The black string C7-C6 has its only liberty at D7.
  int big = at("C6"), lone = at("F2");   // big is in atari at D7
  // The test is skipped unless attack() finds the capture of the big worm.
  if (attack(big, NULL) == 0)
    GTEST_SKIP() << "needs the tactical reader";
  join_test_dragons(lone, big);
  set_tactics(big, WIN, WIN);
  set_tactics(lone, 0, 0);
  char safe[BOARDMAX] = {0};
  float strength[BOARDMAX] = {0};
  float size = 0.0f;
  // A move far from the atari does not save the big worm.
  mark_changed_dragon(at("H8"), BLACK, lone, 0, REASON_OWL_DEFENSE, safe, strength, &size);
  EXPECT_EQ(2, safe[lone]);
  EXPECT_EQ(0, safe[big]);
  EXPECT_EQ(1.0f, size);
}

TEST_F(Queries, ListingHasOneLinePerReason)
{
  int pos = at("D5");
  add_my_atari_atari_move(pos, 3);
  // With the point safe, no "unsafe" line is added after the reason's own line.
  move[pos].move_is_safe = 1;
  std::string text = captured_file_output([&](FILE *f) { list_move_reasons(f, pos); });
  EXPECT_EQ("Move at D5 captures something\n", text);
}

TEST_F(Queries, ListingOfEveryKind)
{
  // With White to move, the uncertain defence of a white dragon reads "found alive", and the one
  // on black B8 reads "found dead ... attacks it again".
  current_color = WHITE;
  // E7 is the only target given a defence, and its attack line is the only one without
  // "(defenseless)".
  set_tactics(at("E7"), WIN, WIN);
  int b8 = at("B8"), e7 = at("E7"), g4 = at("G4"), c3 = at("C3");
  add_attack_move(at("A1"), b8, WIN);
  add_attack_move(at("A1"), e7, KO_A);
  add_attack_move(at("A2"), c3, KO_B);
  add_attack_threat_move(at("A3"), g4);
  add_defense_threat_move(at("A4"), g4);
  add_defense_move(at("A5"), b8, WIN);
  add_defense_move(at("A6"), b8, KO_A);
  add_defense_move(at("A7"), b8, KO_B);
  add_connection_move(at("A9"), g4, b8);
  add_cut_move(at("B1"), b8, g4);
  add_semeai_move(at("B2"), e7);
  add_semeai_threat(at("B3"), e7);
  add_expand_territory_move(at("B4"));
  add_expand_moyo_move(at("B5"));
  add_invasion_move(at("B6"));
  add_owl_attack_move(at("B9"), e7, 0, WIN);
  add_owl_attack_threat_move(at("C1"), e7, 0);
  add_owl_attack_move(at("C2"), e7, 0, KO_A);
  add_owl_attack_move(at("C4"), e7, 0, KO_B);
  add_owl_defense_move(at("C5"), b8, WIN);
  add_owl_defense_threat_move(at("C6"), b8, 0);
  add_owl_defense_move(at("C7"), b8, KO_A);
  add_owl_defense_move(at("C9"), b8, KO_B);
  add_owl_prevent_threat_move(at("D2"), e7);
  add_owl_uncertain_defense_move(at("D3"), e7);
  add_owl_uncertain_defense_move(at("D4"), b8);
  add_strategical_attack_move(at("D5"), e7);
  add_strategical_defense_move(at("D6"), b8);
  add_my_atari_atari_move(at("D7"), 5);
  add_your_atari_atari_move(at("D8"), 4);
  add_owl_attack_move(at("D9"), e7, c3, GAIN);
  add_loss_move(at("E1"), b8, g4);
  add_antisuji_move(at("E2"));
  add_either_move(at("E3"), 1, g4, 1, b8);
  add_all_move(at("E4"), 2, c3, 2, e7);
  add_owl_uncertain_attack_move(at("E5"), e7);   // no line of its own
  for (int p = BOARDMIN; p < BOARDMAX; p++)
    if (ON_BOARD(p))
      move[p].move_is_safe = 1;
  // A3 alone is unsafe, so it gets the extra "strategically or tactically unsafe" line.
  move[at("A3")].move_is_safe = 0;

  int count = 0;
  testing::internal::CaptureStderr();
  // Passing 0 lists every point in board order, and the header goes to standard error.
  std::string text = captured_file_output([&](FILE *f) { count = list_move_reasons(f, 0); });
  EXPECT_EQ("\nMove reasons:\n", testing::internal::GetCapturedStderr());
  // There are 36 reasons, minus E5's, which prints nothing, plus A3's unsafe line, giving 36
  // printed lines.
  EXPECT_EQ(36, count);
  EXPECT_EQ(
    "Move at A1 attacks B8 (defenseless)\n"
    "Move at A1 attacks E7 with good ko\n"
    "Move at A2 attacks C3 (defenseless) with bad ko\n"
    "Move at A3 threatens to attack G4\n"
    "Move at A3 strategically or tactically unsafe\n"
    "Move at A4 threatens to defend G4\n"
    "Move at A5 defends B8\n"
    "Move at A6 defends B8 with good ko\n"
    "Move at A7 defends B8 with bad ko\n"
    "Move at A9 connects B8 and G4\n"
    "Move at B1 cuts B8 and G4\n"
    "Move at B2 wins semeai for E7\n"
    "Move at B3 threatens to win semeai for E7\n"
    "Move at B4 expands territory\n"
    "Move at B5 expands moyo\n"
    "Move at B6 is an invasion\n"
    "Move at B9 owl-attacks E7\n"
    "Move at C1 owl-threatens to attack E7\n"
    "Move at C2 owl-attacks E7 with good ko\n"
    "Move at C4 owl-attacks E7 with bad ko\n"
    "Move at C5 owl-defends B8\n"
    "Move at C6 owl-threatens to defend B8\n"
    "Move at C7 owl-defends B8 with good ko\n"
    "Move at C9 owl-defends B8 with bad ko\n"
    "Move at D2 owl-prevents a threat to attack or defend E7\n"
    "E7 found alive but not certainly, D3 defends it again\n"
    "B8 found dead but not certainly, D4 attacks it again\n"
    "Move at D5 strategically attacks E7\n"
    "Move at D6 strategically defends B8\n"
    "Move at D7 captures something\n"
    "Move at D8 defends against combination attack\n"
    "Move at D9 owl-attacks E7 (captures C3)\n"
    "Move at E1 owl-defends B8 (loses G4)\n"
    "Move at E2 is an antisuji\n"
    "Move at E3 either attacks B8 or attacks G4\n"
    "Move at E4 both defends E7 and defends C3\n",
    text);
}

}  // namespace
