// Eye values: the sum of two independent spaces, the urgency of playing
// in a space and the printed form.
#include <string>

#include <gtest/gtest.h>

#include "engine/analysis/analysis.h"

namespace {

struct eye_value_record value(const char *digits)
{
  struct eye_value_record v;
  set_eyevalue(&v, digits[0] - '0', digits[1] - '0', digits[2] - '0',
               digits[3] - '0');
  return v;
}

std::string text(const struct eye_value_record &v)
{
  return eyevalue_to_string(&v);
}

TEST(EyeValues, SumOfTwoSpaces)
{
  struct Case {
    const char *first;
    const char *second;
    const char *sum;
  } cases[] = {
    // Two one-point eyes live whoever moves.
    {"1111", "1111", "2222"},
    // Nothing adds nothing.
    {"0000", "1122", "1122"},
    // Two spaces that each give an eye to the side moving first: the
    // sides share them.
    {"0011", "0011", "0112"},
    // Two vital shapes are miai: two eyes either way, three with the
    // first move.
    {"1122", "1122", "2334"},
    // A space that needs two defender moves next to one that the
    // defender saves at once: the two threats do not add up to two.
    {"0002", "0011", "0011"},
    {"0011", "0002", "0011"},
  };
  for (const Case &c : cases) {
    struct eye_value_record a = value(c.first);
    struct eye_value_record b = value(c.second);
    struct eye_value_record sum;
    add_eyevalues(&a, &b, &sum);
    EXPECT_EQ(text(sum), c.sum) << c.first << " + " << c.second;
  }
}

TEST(EyeValues, UrgencyCapsCountsAtTwo)
{
  struct Case {
    const char *value;
    int urgency;
  } cases[] = {
    {"1122", 2}, {"0122", 3}, {"1111", 0}, {"0112", 0}, {"0012", 3},
    {"2222", 0}, {"0011", 2},
  };
  for (const Case &c : cases) {
    struct eye_value_record v = value(c.value);
    EXPECT_EQ(eye_move_urgency(&v), c.urgency) << c.value;
  }
  // Three eyes count as two: (0, 1, 3, 3) is as urgent as 0122.
  struct eye_value_record big;
  set_eyevalue(&big, 0, 1, 3, 3);
  EXPECT_EQ(eye_move_urgency(&big), 3);
  // Equal counts beyond two are not urgent either.
  set_eyevalue(&big, 1, 3, 4, 4);
  EXPECT_EQ(eye_move_urgency(&big), 0);
}

TEST(EyeValues, PrintedFormAndItsBuffer)
{
  struct eye_value_record v = value("1122");
  EXPECT_EQ(text(v), "1122");
  EXPECT_EQ(min_eye_threat(&v), 1);
  EXPECT_EQ(min_eyes(&v), 1);
  EXPECT_EQ(max_eyes(&v), 2);
  EXPECT_EQ(max_eye_threat(&v), 2);

  set_eyevalue(&v, 0, 10, 0, 0);
  EXPECT_EQ(text(v), "[0,10,0,0]");
  set_eyevalue(&v, 255, 255, 255, 255);
  EXPECT_EQ(text(v), "[255,255,255,255]");

  // One buffer, overwritten by the next call.
  struct eye_value_record w = value("0012");
  char *first = eyevalue_to_string(&v);
  char *second = eyevalue_to_string(&w);
  EXPECT_EQ(first, second);
  EXPECT_STREQ(second, "0012");
}

}  // namespace
