// The owl life estimate: eyes of the goal, shared eye spaces, the
// optimism deep in the search, the value of lunches, and the correction
// of vital points that would be played stupidly.
#include <gtest/gtest.h>

#include <cstring>

#include "owl_board.h"

namespace {

struct Estimate {
  int alive;
  const char *reason = "";
  owl_move_record moves[MAX_MOVES];
  eye_value_record probable;
  int eyemin = -1;
  int eyemax = -1;
};

Estimate estimate(struct owl_frame_record *owl, int for_attacker)
{
  Estimate e;
  e.alive = owl_estimate_life(owl, nullptr, e.moves, &e.reason, for_attacker,
                              &e.probable, &e.eyemin, &e.eyemax);
  return e;
}

TEST(OwlLife, TwoSeparateEyesAreSecure)
{
  owl_board(frame_a("XXXXO....", ".X.XO...."));
  Estimate e = estimate(owl_frame_for(at("A2")), 1);
  EXPECT_EQ(1, e.alive);
  EXPECT_STREQ("2 or more secure eyes", e.reason);
  EXPECT_EQ(2, e.eyemin);
}

TEST(OwlLife, StraightThreeProposesItsVitalPointToBothSides)
{
  owl_board(frame_a("XXXXO....", "...XO...."));
  for (int for_attacker : {1, 0}) {
    SCOPED_TRACE(for_attacker);
    Estimate e = estimate(owl_frame_for(at("A2")), for_attacker);
    EXPECT_EQ(0, e.alive);
    EXPECT_EQ(1, e.eyemin);
    EXPECT_EQ(2, e.eyemax);
    EXPECT_EQ(at("B1"), e.moves[0].pos);
    EXPECT_EQ(50, e.moves[0].value);
    EXPECT_STREQ("vital move", e.moves[0].name);
    EXPECT_EQ(-1, e.moves[1].value);
  }
}

TEST(OwlLife, SharedEyeSpaceIsTrustedOnlyDeepInTheSearch)
{
  // A black ring around a 3x3 hole; the goal is its left side only, so
  // the hole is touched more by black stones outside the goal than by
  // the goal: it counts for no secure eye.  A white ring around it leaves
  // the goal no open room outside.
  owl_board({"OOOOOOO..", "OXXXXXO..", "OX...XO..", "OX...XO..", "OX...XO..",
             "OXXXXXO..", "OOOOOOO..", ".........", "........."});
  static int numbers[POS_ARRAY_SIZE];
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    numbers[pos] = IS_STONE(board[pos]) && POS_COL(pos) == 1 ? 1 : 2;
  struct owl_frame_record *owl;
  init_owl(&owl, at("B6"), NO_MOVE, NO_MOVE, 1, numbers);

  Estimate shallow = estimate(owl, 1);
  EXPECT_EQ(0, shallow.alive);
  EXPECT_EQ(0, shallow.eyemin);
  EXPECT_GE(min_eyes(&shallow.probable), 2);

  owl_distrust_depth = -1;
  Estimate deep = estimate(owl, 1);
  EXPECT_EQ(1, deep.alive);
  EXPECT_STREQ("getting deep, looks lively", deep.reason);
  set_depth_values(level, 0);
}

// Open room: the empty points of the goal's own sphere, which it reaches
// sooner than any enemy stone does, four for each (two where one enemy
// move touches the point, half on the edge).  Much of it lets the goal
// live at once; space the enemy reaches as soon is contested, nobody's
// room; a short string that can be captured first leaves the goal none.
TEST(OwlLife, OpenRoomLetsTheGoalLive)
{
  struct Case {
    std::vector<std::string> rows;
    const char *target;
    int alive;
    const char *why;
  } cases[] = {
      {{".........", ".........", ".........", ".........", "....X....", ".........",
        ".........", ".........", "........."},
       "E5", 1, "a lone stone on an empty board"},
      {{".........", ".........", "..O...O..", ".........", "....X....", ".........",
        "..O...O..", ".........", "........."},
       "E5", 0, "a lone stone among four enemy stones: they reach the space as soon"},
      {{".........", ".........", "OOOOOOOOO", ".........", "XXXXXXXXX", ".........",
        ".........", ".........", "........."},
       "E5", 1, "a wall across the board with the four rows below it its own"},
      {{".........", ".........", "OOOOOOOOO", ".........", "XXXXXXXXX", ".........",
        "..O...O..", ".........", "........."},
       "E5", 0, "the same wall with two enemy stones below it"},
      {{".........", ".........", ".........", "....O....", "...OXO...", ".........",
        ".........", ".........", "........."},
       "E5", 0, "the same stone in atari: it is captured first"},
      {{"OOOOO....", "O...O....", "O.X.O....", "O...O....", "OOOOO....", ".........",
        ".........", ".........", "........."},
       "C7", 0, "a stone walled into nine points"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.why);
    owl_board(c.rows);
    struct owl_frame_record *owl = owl_frame_for(at(c.target));
    Estimate e = estimate(owl, 1);
    EXPECT_EQ(c.alive, e.alive);
  }
  // The empty board around the lone stone: every point within six steps.
  owl_board({".........", ".........", ".........", ".........", "....X....", ".........",
             ".........", ".........", "........."});
  EXPECT_GE(open_room_size(owl_frame_for(at("E5"))), 90);
  // Among the four enemy stones of the second case only the stone's own
  // liberties are nearer to it than to them: the rest is contested.
  owl_board({".........", ".........", "..O...O..", ".........", "....X....", ".........",
             "..O...O..", ".........", "........."});
  EXPECT_EQ(16, open_room_size(owl_frame_for(at("E5"))));
  // A stone in a net: an enemy stone two steps away on every side touches
  // each of its liberties, so nothing is nearer to the stone.
  owl_board({".........", ".........", "....O....", ".........", "..O.X.O..", ".........",
             "....O....", ".........", "........."});
  EXPECT_EQ(0, open_room_size(owl_frame_for(at("E5"))));
}

TEST(OwlLife, LunchEyeValueBySizeAndShape)
{
  // White strings of one to seven stones in the open, well apart.
  std::vector<std::string> rows(19, "...................");
  rows[1] = ".O...OO...OOO......";
  rows[5] = ".OOOO...OOOOO......";
  rows[9] = ".OOOOOO...OOOOOOO..";
  owl_board(rows);
  struct Case {
    const char *stone;
    int min, probable, max;
  };
  const Case cases[] = {
      {"B18", 0, 1, 1}, {"F18", 0, 1, 1}, {"L18", 0, 1, 2},
      {"B14", 0, 1, 2}, {"J14", 1, 2, 2}, {"B10", 1, 2, 2},
      {"L10", 2, 2, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.stone);
    int min = -1;
    int probable = -1;
    int max = -1;
    estimate_lunch_eye_value(at(c.stone), &min, &probable, &max, 0);
    EXPECT_EQ(c.min, min);
    EXPECT_EQ(c.probable, probable);
    EXPECT_EQ(c.max, max);
  }
}

TEST(OwlLife, TwoStoneLunchNextToTheCornerKeepsItsEye)
{
  // White A2-A3 in atari; A3 is plainly a false eye for black (the white
  // wall on its diagonal cannot be captured), but A2 stands next to the
  // corner on the edge.
  owl_board({".........", ".........", ".........", ".........", ".OOO.....",
             "XOOO.....", "OX.......", "OX.......", "........."});
  ASSERT_TRUE(obvious_false_eye(at("A3"), BLACK));
  int min;
  int probable;
  int max;
  estimate_lunch_eye_value(at("A2"), &min, &probable, &max, 0);
  EXPECT_EQ(0, probable);
  EXPECT_EQ(0, max);
  estimate_lunch_eye_value(at("A2"), &min, &probable, &max, 1);
  EXPECT_EQ(0, min);
  EXPECT_EQ(1, probable);
  EXPECT_EQ(1, max);
}

// Black's corner group with one eye at J4-J5 and a ko at J1/J2 against
// an unconditionally alive white wall; with J1 black the white stone at J2
// has been taken and J2 is a ko eye.
std::vector<std::string> ko_eye_corner(bool black_took_the_ko)
{
  return {".O.O.OOOO", "OOOOOO.O.", ".O.O.OOOO", "OOOOOOOXX", "O.O.O.OX.",
          "OOOOOOOX.", "O.O.O.OXX",
          black_took_the_ko ? "OOOOOOOX." : "OOOOOOOXO",
          black_took_the_ko ? "O.O.O.OOX" : "O.O.O.OO."};
}

TEST(OwlLife, KoEyeIsHalfAnEyeThatOnlyTheKoCaptureDestroys)
{
  owl_board(ko_eye_corner(true));
  // The diagonal white stone makes J2 look false; the attacker's way in
  // is a ko capture, so it is his vital point and the group is not dead
  // before he takes it.
  ASSERT_TRUE(obvious_false_eye(at("J2"), BLACK));
  Estimate attack = estimate(owl_frame_for(at("J3")), 1);
  EXPECT_EQ(0, attack.alive);
  EXPECT_EQ(1, attack.eyemin);
  EXPECT_EQ(2, max_eyes(&attack.probable));
  EXPECT_EQ(at("J2"), attack.moves[0].pos);
  EXPECT_STREQ("vital move", attack.moves[0].name);
  Estimate defence = estimate(owl_frame_for(at("J3")), 0);
  EXPECT_EQ(0, defence.alive);
  EXPECT_EQ(-1, defence.moves[0].value);

  // After White took the ko back and Black retook it as komaster, White
  // may not take it again in this line: the eye is whole.
  struct owl_frame_record *owl = owl_frame_for(at("J3"));
  int ko_taken = 0;
  ASSERT_TRUE(trymove(at("J2"), WHITE, "test", NO_MOVE));
  ASSERT_TRUE(komaster_trymove(at("J1"), BLACK, "test", NO_MOVE, &ko_taken, 1));
  ASSERT_EQ(1, ko_taken);
  owl->lunches_are_current = 0;
  Estimate komaster = estimate(owl, 1);
  EXPECT_EQ(1, komaster.alive);
  EXPECT_STREQ("2 or more secure eyes", komaster.reason);
  while (stackp > 0)
    popgo();
}

TEST(OwlLife, KoStoneIsALunchWorthAnEye)
{
  // The white stone at J2 is taken by a ko capture at J1; the point looks
  // false, but the capture makes a ko eye.
  owl_board(ko_eye_corner(false));
  struct owl_frame_record *owl = owl_frame_for(at("J3"));
  ASSERT_EQ(at("J2"), owl->lunch[0]);
  int min;
  int probable;
  int max;
  estimate_lunch_eye_value(at("J2"), &min, &probable, &max, 1);
  EXPECT_EQ(0, probable);
  sniff_lunch(at("J2"), &min, &probable, &max, owl);
  EXPECT_EQ(0, min);
  EXPECT_EQ(1, probable);
  EXPECT_EQ(1, max);
}

TEST(OwlLife, StupidVitalPoints)
{
  // A first-line point with free neighbours and a stone above: one line
  // up instead.
  {
    owl_board({".........", ".........", ".........", ".........",
               ".........", ".........", "....X....", ".........",
               "........."});
    struct owl_frame_record *owl = owl_frame_for(at("E3"));
    int point = at("E1");
    EXPECT_EQ(1, modify_stupid_eye_vital_point(owl, &point, 0));
    EXPECT_EQ(at("E2"), point);
  }
  // White's capture at A1 leaves its stone in atari and black takes it
  // back at once: the point is dropped, read without any string reading
  // on the empty point.
  {
    owl_board({".........", ".........", ".........", ".........",
               ".........", ".........", ".........", "XOO......",
               ".XXO....."});
    struct owl_frame_record *owl = owl_frame_for(at("A2"));
    int point = at("A1");
    EXPECT_EQ(1, modify_stupid_eye_vital_point(owl, &point, 1));
    EXPECT_EQ(NO_MOVE, point);
    EXPECT_EQ(0, stackp);
  }
  // The same capture of a single stone starts a ko: black cannot take
  // back at once, and the point stays.
  {
    owl_board({".........", ".........", ".........", ".........",
               ".........", ".........", ".........", "XO.......",
               ".XO......"});
    struct owl_frame_record *owl = owl_frame_for(at("A2"));
    int point = at("A1");
    EXPECT_EQ(0, modify_stupid_eye_vital_point(owl, &point, 1));
    EXPECT_EQ(at("A1"), point);
  }
}

}  // namespace
