// What the owl pattern constraints ask about the frame being read.
#include <gtest/gtest.h>

#include "owl_board.h"

namespace {

TEST(OwlPredicates, TopologicalEyeRoundsByRange)
{
  owl_board(frame_a("XXXXO....", "...XO...."));
  struct owl_frame_record *owl = owl_frame_for(at("A2"));
  const struct {
    float value;
    int eye;
  } cases[] = {{0.0f, 0}, {0.5f, 1}, {1.5f, 2}, {2.0f, 2}, {2.5f, 3},
               {3.9f, 3}, {4.0f, 4}, {10.0f, 10}};
  int pos = at("B1");
  for (const auto &c : cases) {
    owl->half_eye[pos].value = c.value;
    EXPECT_EQ(c.eye, owl_topological_eye(pos, BLACK)) << c.value;
  }
}

TEST(OwlPredicates, EyeSpacesOfTheGoalAfterTheEstimate)
{
  // The straight three A1-C1 of the black goal; white's corner F1-J2 is
  // large but not the goal's.
  owl_board(frame_a("XXXXO....", "...XO...."));
  struct owl_frame_record *owl = owl_frame_for(at("A2"));
  owl_move_record moves[MAX_MOVES];
  eye_value_record probable;
  const char *reason;
  owl_estimate_life(owl, nullptr, moves, &reason, 1, &probable, nullptr,
                    nullptr);
  current_owl_data = owl;
  EXPECT_EQ(1, owl_eyespace(at("A1")));
  EXPECT_EQ(1, owl_big_eyespace(at("B1")));
  EXPECT_EQ(1, owl_mineye(at("C1")));
  EXPECT_EQ(2, owl_maxeye(at("C1")));
  EXPECT_EQ(1, owl_proper_eye(at("B1")));
  EXPECT_EQ(3, owl_eye_size(at("A1")));
  for (const char *p : {"F1", "H2"}) {
    EXPECT_EQ(0, owl_eyespace(at(p))) << p;
    EXPECT_EQ(0, owl_maxeye(at(p))) << p;
    EXPECT_EQ(0, owl_proper_eye(at(p))) << p;
  }
}

TEST(OwlPredicates, GoalEscapeAndStrength)
{
  owl_board(frame_a("XXXXO....", "...XO...."));
  struct owl_frame_record *owl = owl_frame_for(at("A2"));
  EXPECT_EQ(1, owl_goal_dragon(at("D1")));
  EXPECT_EQ(0, owl_goal_dragon(at("E1")));
  // In the goal, or empty next to it: -10.
  EXPECT_EQ(-10, owl_escape_value(at("D1")));
  EXPECT_EQ(-10, owl_escape_value(at("C1")));
  // A stone next to the goal but not in it has its own value.
  EXPECT_EQ(owl->owl_escape_values[at("E2")], owl_escape_value(at("E2")));
  EXPECT_EQ(1, owl_strong_dragon(at("E2")));
  EXPECT_EQ(0, owl_strong_dragon(at("D2")));

  // Diagonally next to the goal counts as next to it.
  owl_board({".........", ".........", ".........", ".........", "....X....",
             ".........", ".........", ".........", "........."});
  owl = owl_frame_for(at("E5"));
  EXPECT_EQ(-10, owl_escape_value(at("D4")));
  EXPECT_EQ(owl->owl_escape_values[at("C3")], owl_escape_value(at("C3")));
  EXPECT_LT(0, owl_escape_value(at("C3")));
}

}  // namespace
