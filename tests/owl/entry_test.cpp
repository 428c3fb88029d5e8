// The owl entry points: the cheap answers that need no reading, the
// results of the searches, node-limit honesty and the balance of the owl
// stack and the move stack.
#include <gtest/gtest.h>

#include "owl_board.h"

namespace {

// Every entry point leaves the move stack and the owl stack at the
// bottom and the board as it found it.
struct Balance {
  HashKey hash = board_hash;
  ~Balance()
  {
    EXPECT_EQ(0, stackp);
    EXPECT_EQ(0, owl_stack_pointer);
    EXPECT_EQ(hash, board_hash);
  }
};

// A black stone in white's sealed corner (dead whatever happens) and a
// black group with the straight three A1-C1 as its only eye space.
std::vector<std::string> dead_stone_and_straight_three()
{
  return frame_a("XXXXO....", "...XO.X..");
}

TEST(OwlEntry, UnconditionallyDeadDragonNeedsNoReading)
{
  owl_board(dead_stone_and_straight_three());
  int stone = at("G1");
  ASSERT_EQ(DEAD, worm[stone].unconditional_life_status);
  Balance balance;
  int nodes = get_owl_node_counter();

  int move = 99;
  int certain = 99;
  int kworm = 99;
  EXPECT_EQ(WIN, owl_attack(stone, &move, &certain, &kworm));
  EXPECT_EQ(NO_MOVE, move);
  EXPECT_EQ(1, certain);
  EXPECT_EQ(NO_MOVE, kworm);

  // The defence writes its outputs too.
  move = 99;
  certain = 99;
  kworm = 99;
  EXPECT_EQ(0, owl_defend(stone, &move, &certain, &kworm));
  EXPECT_EQ(NO_MOVE, move);
  EXPECT_EQ(1, certain);
  EXPECT_EQ(NO_MOVE, kworm);

  EXPECT_EQ(0, owl_does_defend(at("H1"), stone, nullptr));
  EXPECT_EQ(0, owl_does_attack(at("F1"), at("A9"), nullptr));
  EXPECT_EQ(nodes, get_owl_node_counter());
}

// Unconditional death ignores ko: the black corner group's second eye is
// the ko of taking the white stone J2 at J1.  It is no dead group that
// needs no move: white must connect at J1 to kill it.
TEST(OwlEntry, AKoEyeIsReadNotGivenUp)
{
  owl_board({".O.O.OOOO",
             "OOOOOO.O.",
             ".O.O.OOOO",
             "OOOOOOOXX",
             "O.O.O.OX.",
             "OOOOOOOX.",
             "O.O.O.OXX",
             "OOOOOOOXO",
             "O.O.O.OO."});
  int group = at("J3");
  ASSERT_EQ(DEAD, worm[group].unconditional_life_status);
  Balance balance;
  int move = NO_MOVE;
  EXPECT_EQ(WIN, owl_attack(group, &move, nullptr, nullptr));
  EXPECT_EQ(at("J1"), move);
  // Black takes the ko: the eye at J2 holds until White takes back, and
  // the defence is a ko, not a dead group.
  int code = owl_defend(group, &move, nullptr, nullptr);
  EXPECT_TRUE(code == KO_A || code == KO_B) << code;
  EXPECT_EQ(at("J1"), move);
}

// After Black took the ko, J2 is a ko eye: the unconditional analysis
// calls the group dead, but White must take back the ko to kill it.
TEST(OwlEntry, ATakenKoIsReadNotGivenUp)
{
  owl_board({".O.O.OOOO",
             "OOOOOO.O.",
             ".O.O.OOOO",
             "OOOOOOOXX",
             "O.O.O.OX.",
             "OOOOOOOX.",
             "O.O.O.OXX",
             "OOOOOOOX.",
             "O.O.O.OOX"});
  int group = at("J3");
  ASSERT_EQ(DEAD, worm[group].unconditional_life_status);
  Balance balance;
  int move = NO_MOVE;
  int code = owl_attack(group, &move, nullptr, nullptr);
  EXPECT_TRUE(code == KO_A || code == KO_B) << code;
  EXPECT_EQ(at("J2"), move);
}

// Seki: Black's corner group and the white string inside share the
// liberties C8 and C9 and have one eye each (A9, E9).  Neither side can
// fill a shared liberty without being captured: the defender's best is to
// pass, and the attacker finds no kill.
TEST(OwlEntry, SekiWithOneEyeEachLives)
{
  owl_board({".X.O.OXO.",
             "XX.OOOXOO",
             "XXXXXXXO.",
             "OOOOOOOOO",
             ".O.O.O.O.",
             "OOOOOOOOO",
             ".O.O.O.O.",
             "OOOOOOOOO",
             ".O.O.O.O."});
  Balance balance;
  int move = NO_MOVE;
  EXPECT_EQ(0, owl_attack(at("B9"), &move, nullptr, nullptr));
  EXPECT_EQ(WIN, owl_defend(at("B9"), &move, nullptr, nullptr));
  EXPECT_EQ(NO_MOVE, move);
}

// White's stone on the 2-1 point H9 is answered by Black's block at H8,
// and White has blocked the other side at E9.  Black's one way to fight
// on is the throw-in at the 1-1 point J9, an atari on H9 that White can
// only take as a ko at J8: the eye-space analysis leaves the corner out,
// and the stone H9 was placed two moves before.
TEST(OwlEntry, ThrowInAtTheCornerPointMakesAKo)
{
  owl_board({"O.OOO..O.",
             "OOOXXXXX.",
             "O.OOOOXXX",
             "OOOO.OOOO",
             ".O.OOO.O.",
             "OOOO.OOOO",
             ".O.OOO.O.",
             "OOOO.OOOO",
             ".O.OOO.O."});
  Balance balance;
  int move = NO_MOVE;
  EXPECT_EQ(KO_B, owl_defend(at("G8"), &move, nullptr, nullptr));
  EXPECT_EQ(at("J9"), move);
}

TEST(OwlEntry, AttackAndDefenceOfTheStraightThree)
{
  for (int lev : {5, 10}) {
    SCOPED_TRACE(lev);
    owl_board(dead_stone_and_straight_three(), lev);
    Balance balance;
    int move = NO_MOVE;
    int certain = 0;
    EXPECT_EQ(WIN, owl_attack(at("A2"), &move, &certain, nullptr));
    EXPECT_EQ(at("B1"), move);
    EXPECT_EQ(1, certain);
    EXPECT_EQ(WIN, owl_defend(at("A2"), &move, &certain, nullptr));
    EXPECT_EQ(at("B1"), move);

    EXPECT_EQ(WIN, owl_does_attack(at("B1"), at("A2"), nullptr));
    EXPECT_EQ(0, owl_does_attack(at("F2"), at("A2"), nullptr));
    EXPECT_EQ(WIN, owl_does_defend(at("B1"), at("A2"), nullptr));
    EXPECT_EQ(0, owl_does_defend(at("F2"), at("A2"), nullptr));
    int answer = NO_MOVE;
    EXPECT_EQ(WIN, owl_confirm_safety(at("B1"), at("A2"), &answer, nullptr));
    EXPECT_EQ(0, owl_confirm_safety(at("A1"), at("A2"), &answer, nullptr));
    EXPECT_TRUE(answer == at("B1") || answer == at("C1"));
  }
}

// A black corner group round a two-by-six space on the first two lines.
// With a gap in its third-line wall the space holds thirteen points,
// more than the eye-shape table knows, and its guessed value counts two
// eyes; the placement under the gap kills, and only the attacker's
// points of the goal's eye spaces name it.  With the gap filled the group
// lives (lifesolve proves both).
TEST(OwlEntry, PlacementInAThirteenPointEyeSpace)
{
  const std::vector<std::string> gap = {
      ".........", ".........", ".........", ".........", ".........",
      "OOOOOOO..", "XXXX.XOO.", "......XO.", "......XO."};
  int move = NO_MOVE;
  {
    owl_board(gap, 10);
    Balance balance;
    EXPECT_EQ(WIN, owl_attack(at("A3"), &move, nullptr, nullptr));
    EXPECT_EQ(at("E2"), move);
    EXPECT_EQ(WIN, owl_does_attack(at("E2"), at("A3"), nullptr));
  }
  std::vector<std::string> mended = gap;
  mended[6][4] = 'X';
  owl_board(mended, 10);
  Balance balance;
  EXPECT_EQ(0, owl_attack(at("A3"), &move, nullptr, nullptr));
}

TEST(OwlEntry, CapturingTheWholeTargetWinsWithoutReading)
{
  // The black stone at C5 has one liberty left.
  owl_board({".........", ".........", "...O.....", "..OXO....", ".........",
             ".........", ".........", ".........", "........."});
  Balance balance;
  int nodes = get_owl_node_counter();
  EXPECT_EQ(WIN, owl_does_attack(at("D5"), at("D6"), nullptr));
  EXPECT_EQ(nodes, get_owl_node_counter());
}

TEST(OwlEntry, SubstantialStrings)
{
  // A string of seven stones matters at once; one with eleven liberties
  // does not; one next to an alive dragon does.
  owl_board({".........", ".XXXXXXX.", ".........", ".........",
             "..OOOOO..", ".........", ".........", ".........", "........."});
  {
    Balance balance;
    EXPECT_EQ(1, owl_substantial(at("B8")));
    EXPECT_EQ(0, owl_substantial(at("C5")));
  }
  // The dragon builder asks with the owl statuses in place.
  owl_board(frame_a("XXXXO.OX.", ".X.XO.OX."));
  make_dragons(0);
  Balance balance;
  ASSERT_EQ(ALIVE, dragon[at("G1")].status);
  EXPECT_EQ(1, owl_substantial(at("H1")));
}

TEST(OwlEntry, ConnectionSavesBothDragons)
{
  // Two black groups on the lower edge, each with one eye, join at D2
  // into a group with two.
  {
    owl_board(frame_a("XXX.XXXX.", ".X..X.X.."));
    Balance balance;
    EXPECT_EQ(WIN, owl_connection_defends(at("D2"), at("A2"), at("E2")));
  }
  // Joined at C2, two eyeless groups make a straight three: not enough.
  owl_board(frame_a("XX.XO....", "...XO...."));
  Balance balance;
  EXPECT_EQ(0, owl_connection_defends(at("C2"), at("A2"), at("D2")));
}

// A node's later shape moves are checked, as the pattern list serves them,
// against the node's own frame, not against the frame the line of an
// earlier move left behind: the first node's candidate list and the
// search agree on them.  Black's second-line wall M4-M8 after White's
// first-line hane at N9: the descent N8 fails, and the descent N4 at the
// other end, which the candidate list holds valid, is read as well.
TEST(OwlEntry, LaterShapeMovesAreCheckedOnTheNodesOwnFrame)
{
  owl_board({".O.O.O.O.O.O.", "OOOOOOOOOOOOO", "O.O.O.O.O.OO.",
             "OOOOOOOOOOO..", "O.O.O.O.O.O.O", "OOOOOOOOOOOX.",
             "O.O.O.O.O.OX.", "OOOOOOOOOOOX.", "O.O.O.O.O.OX.",
             "OOOOOOOOOOOX.", "O.O.O.O.O.OO.", "OOOOOOOOOOOOO",
             ".O.O.O.O.O.O."});
  int target = at("M4");
  static owl_candidate list[1000];
  int n = owl_first_node_candidates(target, 0, list, 1000);
  std::vector<int> valid;
  for (int k = 0; k < n; k++)
    if (list[k].from_pattern && list[k].valid)
      valid.push_back(list[k].move);
  ASSERT_EQ((std::vector<int>{at("N8"), at("N4")}), valid);

  Balance balance;
  int saved_verbose = verbose;
  verbose = 1;
  testing::internal::CaptureStderr();
  owl_defend(target, nullptr, nullptr, nullptr);
  std::string trace = testing::internal::GetCapturedStderr();
  verbose = saved_verbose;
  EXPECT_NE(std::string::npos, trace.find("Trying black N8. Escape = 0. Current stack: B:N8 \n"))
      << trace;
  EXPECT_NE(std::string::npos, trace.find("Trying black N4. Escape = 0. Current stack: B:N4 \n"))
      << trace;
}

TEST(OwlEntry, AnAnswerCutByTheNodeLimitStaysUncertain)
{
  owl_board(dead_stone_and_straight_three());
  Balance balance;
  int move = NO_MOVE;
  int certain = 1;

  // One node: the attack is read at the top only, its answer is the
  // optimistic one and uncertain.
  mandated_owl_node_limit = 1;
  set_depth_values(level, 0);
  EXPECT_EQ(0, owl_attack(at("A2"), &move, &certain, nullptr));
  EXPECT_EQ(0, certain);

  // Asked again, from the persistent cache and from the transposition
  // table alone: still uncertain.
  certain = 1;
  EXPECT_EQ(0, owl_attack(at("A2"), &move, &certain, nullptr));
  EXPECT_EQ(0, certain);
  clear_persistent_caches();
  certain = 1;
  EXPECT_EQ(0, owl_attack(at("A2"), &move, &certain, nullptr));
  EXPECT_EQ(0, certain);

  // Under the level's limit the uncertain cache entry is not used.
  mandated_owl_node_limit = -1;
  set_depth_values(level, 0);
  reading_cache_clear();
  EXPECT_EQ(WIN, owl_attack(at("A2"), &move, &certain, nullptr));
  EXPECT_EQ(at("B1"), move);
  EXPECT_EQ(1, certain);
}

// A mid-game position (150 seeded random moves, as the owl bench plays
// them) where the first vital move against the black group at B11 starts
// a fight of more than six hundred nodes that it loses, while the later
// A11 leaves the defender nothing to try.  The attack finds A11 for the
// price of the first move's room.
TEST(OwlEntry, ALongFirstReadingYieldsToAKillThatEndsTheQuestion)
{
  owl_board({"."});
  play_random_moves(19, 150, 41);
  reading_cache_clear();
  clear_persistent_caches();
  make_worms();
  compute_worm_influence();
  make_dragons(1);
  ASSERT_EQ(BLACK, board[at("B11")]);
  Balance balance;
  reset_owl_node_counter();
  int move = NO_MOVE;
  int certain = 0;
  EXPECT_EQ(WIN, owl_attack(at("B11"), &move, &certain, nullptr));
  EXPECT_EQ(at("A11"), move);
  EXPECT_EQ(1, certain);
  EXPECT_LT(get_owl_node_counter(), 150);
}

// White's group in the upper right, inside Black's wall, after White
// S18 has taken the stone at R18: the strings N17 O17 O18 and Q17 R17
// Q18, with R19 and S18.  Black's cut at P17 fails: P18 joins the two
// strings round the eye space.  The attack's own reading must agree
// with a fresh one: it used to read P17 as a kill (the tactical defence
// of the three-stone target string was left out once the goal weighed
// more than four) while a fresh owl_defend after P17 lives at P18.
TEST(OwlEntry, AttackAgreesWithAFreshReadingAfterItsMove)
{
  const std::string empty(19, '.');
  std::vector<std::string> rows = {
      ".........X.X....O..",  // 19
      ".........X.X.O.O.OX",  // 18
      ".........XXXOO.OO..",  // 17
      ".........XXXXXXXXXX",  // 16
      ".........XXX.X.XXXX",  // 15
      ".........XXXXXXXXXX",  // 14
  };
  while (rows.size() < 19)
    rows.push_back(empty);
  for (int lev : {5, 10}) {
    SCOPED_TRACE(lev);
    owl_board(rows, lev);
    {
      Balance balance;
      int move = NO_MOVE;
      EXPECT_EQ(0, owl_attack(at("N17"), &move, nullptr, nullptr));
      EXPECT_EQ(0, owl_does_attack(at("P17"), at("N17"), nullptr));
    }
    play_move(at("P17"), BLACK);
    reading_cache_clear();
    clear_persistent_caches();
    make_worms();
    compute_worm_influence();
    make_dragons(1);
    Balance balance;
    int move = NO_MOVE;
    EXPECT_EQ(WIN, owl_defend(at("N17"), &move, nullptr, nullptr));
    EXPECT_EQ(at("P18"), move);
  }
}

TEST(OwlEntry, NodeCounterAndLimit)
{
  owl_board(dead_stone_and_straight_three());
  reset_owl_node_counter();
  EXPECT_EQ(0, get_owl_node_counter());
  owl_attack(at("A2"), nullptr, nullptr, nullptr);
  EXPECT_GT(get_owl_node_counter(), 0);

  int old = 0;
  int limit = owl_node_limit;
  change_owl_node_limit(7, &old);
  EXPECT_EQ(limit, old);
  EXPECT_EQ(7, owl_node_limit);
  change_owl_node_limit(limit, nullptr);
}

}  // namespace
