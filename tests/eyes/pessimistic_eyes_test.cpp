// The pessimistic eye estimate: the worst-case number of eyes of matched
// spaces, the guess for spaces the table lacks, and the point to play.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/eyes/eye_space_builder.h"

namespace {

struct Estimate {
  std::string value;
  int pessimistic_min;
  int attack;
  int defense;
};

Estimate estimate(TestEyeSpace &s)
{
  struct eye_value_record value;
  Estimate e;
  compute_eyes_pessimistic(s.origin, &value, &e.pessimistic_min, &e.attack,
                           &e.defense, s.eye, s.heye);
  e.value = eyevalue_to_string(&value);
  return e;
}

TEST(PessimisticEyes, MatchedSpacesCountTheirMarginsAgainstTheOwner)
{
  struct Case {
    std::vector<std::string> rows;
    const char *value;
    int pessimistic_min;
  } cases[] = {
    {{"."}, "1111", 1},        // one sure eye
    {{"..."}, "1122", 1},
    {{"...."}, "1222", 2},
    {{".!."}, "0022", 0},      // 0 eyes - 1 margin, raised to 0
  };
  for (const Case &c : cases) {
    TestEyeSpace s;
    s.build(c.rows);
    Estimate e = estimate(s);
    EXPECT_EQ(e.value, c.value) << c.rows[0];
    EXPECT_EQ(e.pessimistic_min, c.pessimistic_min) << c.rows[0];
  }
}

TEST(PessimisticEyes, OnePointEyeTheOpponentTakesAsKo)
{
  // Black's eye at C3; its stone D3 has that eye as its only liberty, so
  // a white stone on C3 captures it and stands in atari: a ko.
  TestEyeSpace s;
  s.build({"."}, 2, 2, 9);
  add_stone(POINT_AT(1, 2), BLACK);
  add_stone(POINT_AT(3, 2), BLACK);
  add_stone(POINT_AT(2, 1), BLACK);
  add_stone(POINT_AT(2, 3), BLACK);
  add_stone(POINT_AT(1, 3), WHITE);
  add_stone(POINT_AT(3, 3), WHITE);
  add_stone(POINT_AT(2, 4), WHITE);
  ASSERT_TRUE(is_ko(s.origin, WHITE, nullptr));
  Estimate e = estimate(s);
  EXPECT_EQ(e.value, "1111");
  EXPECT_EQ(e.pessimistic_min, 0);
}

TEST(PessimisticEyes, GuessForSpacesTheTableLacks)
{
  // Four margins are more than any graph has.
  struct Case {
    std::vector<std::string> rows;
    const char *value;
    int pessimistic_min;
  } cases[] = {
    // 10 points, 4 margins: effective size 2.
    {{"!.!...!.!."}, "1111", 0},
    // 7 points, 4 margins, three left: effective size -1.
    {{"!.!.!", " ! ."}, "0011", 0},
    // 6 points, 4 margins, two left.
    {{"!.!.!", " !"}, "0000", 0},
    // 16 points with four margins, two of them side by side: effective
    // size 16 - 8 - 2 = 6, two eyes, one of them sure.
    {{"!.......", "!.!...!."}, "2222", 1},
    // Eight and nine points with two margins: no graph holds them, though
    // the matcher would take them.  Two eyes by size, but no sure one:
    // any graph would leave its two eyes less the two margins.
    {{"!......!"}, "2222", 0},
    {{"!...", " ....!"}, "2222", 0},
  };
  for (const Case &c : cases) {
    TestEyeSpace s;
    s.build(c.rows);
    Estimate e = estimate(s);
    EXPECT_EQ(e.value, c.value) << c.rows[0];
    EXPECT_EQ(e.pessimistic_min, c.pessimistic_min) << c.rows[0];
  }
}

TEST(PessimisticEyes, InteriorStonesKeepOneEye)
{
  // Effective size below one, but two dead stones inside are captured
  // for an eye in the end.
  TestEyeSpace s;
  s.build({"!x!x!", " ! ."});
  Estimate e = estimate(s);
  EXPECT_EQ(e.value, "0011");
  EXPECT_EQ(e.pessimistic_min, 1);
}

TEST(PessimisticEyes, BigThinSpaceCountsItsBulk)
{
  // Nine proper points in a row (too many for the table): effective size
  // nine, m = 2, the bulk of a line is low, so two eyes are sure.
  TestEyeSpace s;
  s.build({"........."});
  Estimate e = estimate(s);
  EXPECT_EQ(e.value, "2222");
  EXPECT_EQ(e.pessimistic_min, 2);
}

TEST(PessimisticEyes, MarginalPointIsThePointToPlay)
{
  // Unmatched and uncertain: the first empty marginal point with the
  // most neighbours in the space is both sides' point.
  TestEyeSpace s;
  s.build({"!.!...!.!."});
  Estimate e = estimate(s);
  EXPECT_EQ(e.attack, POINT_AT(3, 5));
  EXPECT_EQ(e.defense, POINT_AT(3, 5));
}

}  // namespace
