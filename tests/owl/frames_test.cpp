// Owl frames: the goal and its boundary, friendly neighbours, lunches and
// inessential strings, goal growth after a move, escape values, the goal
// worms of a top-level call, and the frame stack.
#include <gtest/gtest.h>

#include <cstring>

#include "owl_board.h"

namespace {

// A frame whose goal is exactly the stones numbered 1 in `numbers`: each
// stone is a dragon of its own, the named ones share number 1.
struct owl_frame_record *frame_of(const std::vector<const char *> &goal)
{
  static int numbers[POS_ARRAY_SIZE];
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    numbers[pos] = pos + 100;
  for (const char *s : goal)
    numbers[at(s)] = 1;
  struct owl_frame_record *owl;
  init_owl(&owl, at(goal[0]), NO_MOVE, NO_MOVE, 1, numbers);
  return owl;
}

TEST(OwlFrames, BoundaryAndFriendlyNeighbours)
{
  // Goal: black E5.  F4 is diagonal with both crossing points free, D6
  // diagonal with both crossing points white, E3 two steps below across
  // an empty point.
  owl_board({".........", ".........", ".........", "...XO....", "...OX....",
             ".....X...", "....X....", ".........", "........."});
  struct owl_frame_record *owl = frame_of({"E5"});
  EXPECT_EQ(1, owl->friendly_neighbor_marks[at("F4")]);
  EXPECT_EQ(0, owl->friendly_neighbor_marks[at("D6")]);
  EXPECT_EQ(1, owl->friendly_neighbor_marks[at("E3")]);
  EXPECT_EQ(0, owl->friendly_neighbor_marks[at("E5")]);
  // The white stones touch the goal.
  EXPECT_EQ(1, owl->boundary[at("D5")]);
  EXPECT_EQ(1, owl->boundary[at("E6")]);
  EXPECT_EQ(0, owl->boundary[at("F4")]);
}

TEST(OwlFrames, NoOpponentNoLunchesNoBoundary)
{
  owl_board({".........", ".........", ".........", ".........", "....X....",
             ".........", ".........", ".........", "........."});
  struct owl_frame_record *owl = frame_of({"E5"});
  owl_find_lunches(owl);
  EXPECT_EQ(1, owl->lunches_are_current);
  for (int k = 0; k < MAX_OWL_LUNCHES; k++)
    EXPECT_EQ(NO_MOVE, owl->lunch[k]);
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    EXPECT_EQ(0, owl->boundary[pos]);
}

TEST(OwlFrames, OnlyTenLunchesInScanOrder)
{
  // Black row 10 and the odd columns of row 11 hold ten white stones in
  // atari between them on row 11; an eleventh white stone in atari hangs
  // below row 10 at F9.
  std::vector<std::string> rows(19, "...................");
  rows[8] = "OXOXOXOXOXOXOXOXOXO";
  rows[9] = "XXXXXXXXXXXXXXXXXXX";
  rows[10] = "....XOX............";
  owl_board(rows);
  struct owl_frame_record *owl = owl_frame_for(at("B11"));
  ASSERT_EQ(1, owl->goal[at("A10")]);
  for (int k = 0; k < MAX_OWL_LUNCHES; k++)
    EXPECT_EQ(POINT_AT(8, 2 * k), owl->lunch[k]) << k;
  EXPECT_EQ(1, owl_lunch(at("A11")));
  EXPECT_EQ(1, owl_lunch(at("T11")));
  EXPECT_EQ(0, owl_lunch(at("F9")));
}

TEST(OwlFrames, EnclosedUncapturableStringIsInessential)
{
  // A white string of three down the middle of black's hole: six
  // liberties, each next to the black ring.
  owl_board({".........", ".XXXXX...", ".X.O.X...", ".X.O.X...", ".X.O.X...",
             ".XXXXX...", ".........", ".........", "........."});
  struct owl_frame_record *owl = owl_frame_for(at("B8"));
  ASSERT_EQ(0, attack(at("D6"), nullptr));
  EXPECT_EQ(1, owl->inessential[at("D6")]);
  EXPECT_EQ(0, owl_lively(at("D6")));
  EXPECT_EQ(1, owl_lively(at("B8")));
  EXPECT_EQ(0, owl_lively(at("C7")));
}

// White A2 and B1-C1 inside black's L-shaped corner: no black move can
// take them, but only because black's two liberties, A3 and D1, are theirs
// too; they fight black for those liberties and are not inessential.
TEST(OwlFrames, StringsTheGoalCannotApproachAreNotInessential)
{
  owl_board({"OOOO.O.O.", ".O.OOOOOO", "OOOO.O.O.", ".O.OOOOOO", "OOOOO.O.O",
             "XXO.OOOOO", ".XOOOO.O.", "OXXXXOOOO", ".OO.XO.O."});
  struct owl_frame_record *owl = owl_frame_for(at("E1"));
  ASSERT_EQ(0, attack(at("A2"), nullptr));
  ASSERT_EQ(0, attack(at("B1"), nullptr));
  EXPECT_EQ(0, owl->inessential[at("A2")]);
  EXPECT_EQ(0, owl->inessential[at("B1")]);
  EXPECT_EQ(1, owl_lively(at("A2")));
}

TEST(OwlFrames, ShutInThreeLibertyStringIsALunch)
{
  // A white stone on the 3-2 point of black's two-by-four corner: three
  // liberties, out of the tactical reader's reach at level 5, but shut in.
  // The defender's approach on a liberty opens it to capture; the same
  // point is where the attacker would add a stone to it.
  std::vector<std::string> rows = {
      ".O.O.O.O.", "OOOOOOOOO", ".O.O.O.O.", "OOOOOOOOO", ".O.O.O.O.",
      "OOOOOOOOO", "XXXXXO.O.", "..O.XOOOO", "....XO.O."};
  owl_board(rows, 5);
  ASSERT_EQ(0, attack(at("C2"), nullptr));
  struct owl_frame_record *owl = owl_frame_for(at("E1"));
  ASSERT_EQ(at("C2"), owl->lunch[0]);
  int approach = owl->lunch_capture_points[0];
  EXPECT_TRUE(approach == at("B2") || approach == at("D2")
              || approach == at("C1"));
  EXPECT_EQ(WIN, owl->lunch_capture_codes[0]);
  EXPECT_EQ(approach, owl->lunch_rescue_points[0]);
  EXPECT_EQ(1, owl_lively(at("C2")));

  // A three-liberty white stone beside a black pair in the open is not
  // shut in, and stays out of the lunches.
  owl_board({"........X", ".......OX", ".........", ".........",
             ".........", ".........", ".........", ".........",
             "........."}, 5);
  ASSERT_EQ(0, attack(at("H8"), nullptr));
  owl = owl_frame_for(at("J9"));
  EXPECT_EQ(NO_MOVE, owl->lunch[0]);
}

TEST(OwlFrames, GoalGrowsOnlyAsTheMoveJoinsIt)
{
  owl_board(frame_a("XXXXO....", "...XO...."));
  struct owl_frame_record *owl = owl_frame_for(at("A2"));
  char before[POS_ARRAY_SIZE];
  memcpy(before, owl->goal, sizeof(before));

  // A stone that touches nothing of the goal is not added...
  ASSERT_TRUE(trymove(at("B8"), BLACK, "test", NO_MOVE));
  owl_update_goal(at("B8"), GOAL_ADD_STRING_IF_TOUCHING, NO_MOVE, owl, 0);
  EXPECT_EQ(0, memcmp(before, owl->goal, sizeof(before)));
  // ...unless it is added whatever it touches.
  owl_update_goal(at("B8"), GOAL_ADD_SUPERSTRING, NO_MOVE, owl, 0);
  EXPECT_EQ(2, owl->goal[at("B8")]);
  popgo();

  // A stone next to the goal joins it with mark 2.
  memcpy(owl->goal, before, sizeof(before));
  ASSERT_TRUE(trymove(at("C1"), BLACK, "test", NO_MOVE));
  owl_update_goal(at("C1"), GOAL_ADD_STRING_IF_TOUCHING, NO_MOVE, owl, 0);
  EXPECT_EQ(2, owl->goal[at("C1")]);
  EXPECT_EQ(1, owl->goal[at("C2")]);
  popgo();
}

TEST(OwlFrames, FriendlyAliveDragonEscapesWhateverTheInfluence)
{
  // The white stone at G1 is the goal; the white frame around is alive.
  owl_board(frame_a("XXXXO....", ".X.XO.O.."));
  ASSERT_EQ(ALIVE, dragon[at("A9")].crude_status);
  struct owl_frame_record *owl = frame_of({"G1"});
  EXPECT_EQ(6, owl->owl_escape_values[at("A9")]);
  EXPECT_EQ(6, owl->owl_escape_values[at("E1")]);
  EXPECT_NE(6, owl->owl_escape_values[at("G1")]);
}

TEST(OwlFrames, GoalWormsOfManyDragons)
{
  // A position that holds more than 240 dragons: the per-dragon copy of
  // the goal worm list has room for every one.
  owl_board(frame_a("XXXXO....", "...XO...."));
  struct owl_frame_record *owl = owl_frame_for(at("A2"));
  dragon[at("A2")].id = MAX_DRAGON_IDS - 1;
  int list[MAX_GOAL_WORMS];
  int flag = 0;
  int kworm = 0;
  prepare_goal_list(at("A2"), owl, list, &flag, &kworm, 1);
  EXPECT_EQ(1, flag);
  EXPECT_EQ(at("A2"), dragon_goal_worms[MAX_DRAGON_IDS - 1][0]);
  // Ids beyond the table are not copied.
  dragon[at("A2")].id = MAX_DRAGON_IDS + 5;
  prepare_goal_list(at("A2"), owl, list, &flag, &kworm, 0);
  EXPECT_EQ(1, flag);
  // Without a worm to report the list is not used.
  prepare_goal_list(at("A2"), owl, list, &flag, nullptr, 1);
  EXPECT_EQ(0, flag);
}

TEST(OwlFrames, PushCopiesTheMapsAndPopReturns)
{
  owl_board(frame_a("XXXXO....", "...XO...."));
  struct owl_frame_record *owl = owl_frame_for(at("A2"));
  struct owl_frame_record *bottom = owl;
  push_owl(&owl);
  EXPECT_NE(bottom, owl);
  EXPECT_EQ(1, owl_stack_pointer);
  EXPECT_EQ(bottom, owl->copied_from);
  EXPECT_EQ(0, owl->lunches_are_current);
  EXPECT_EQ(0, memcmp(bottom->goal, owl->goal, sizeof(owl->goal)));
  EXPECT_EQ(0, memcmp(bottom->owl_escape_values, owl->owl_escape_values,
                      sizeof(owl->owl_escape_values)));
  owl->goal[at("J1")] = 2;
  pop_owl(&owl);
  EXPECT_EQ(bottom, owl);
  EXPECT_EQ(0, owl_stack_pointer);
  EXPECT_EQ(0, owl->goal[at("J1")]);
}

}  // namespace
