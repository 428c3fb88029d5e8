// Layout of the hall-of-fame lines: every one fits the 320-pixel screen
// with its whole score.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "pairgame/graphics.h"

using namespace pairgame;

namespace {

HallOfFameEntry Entry(const std::string& name, int32_t score) {
  HallOfFameEntry e{};
  std::snprintf(e.name, sizeof e.name, "%s", name.c_str());
  e.score = score;
  return e;
}

}  // namespace

TEST(PairgameScreens, HallOfFameLinesFitTheScreenWithTheirWholeScore) {
  const std::string padded = "ZELMAR" + std::string(23, ' ');  // a default name
  const std::string full(29, 'W');                              // no blanks to give
  struct Case {
    HallOfFameEntry entry;
    std::string text;  // the whole line, 45 characters at most
  } cases[] = {
      {Entry(padded, 7000), "#1 - " + padded + " -     7000"},
      {Entry(full, 12345678), "#1 - " + full + " - 12345678"},
      // Longer scores take blanks of the name, then its last letters.
      {Entry(padded, 2147483647), "#1 - ZELMAR" + std::string(21, ' ') + " - 2147483647"},
      {Entry(full, -2147483647 - 1), "#1 - " + std::string(26, 'W') + " - -2147483648"},
      {Entry("ANN", 42), "#1 - ANN -       42"},
  };
  for (const Case& c : cases) {
    const HofLine line = hall_of_fame_line(1, c.entry);
    EXPECT_EQ(line.text, c.text);
    const int width = 7 * int(std::strlen(line.text));
    EXPECT_GE(line.x, 0) << c.text;
    EXPECT_LE(line.x + width, 320) << c.text;  // the default line used to end at 321
  }
  // A line that fits keeps the screen's own centring.
  EXPECT_EQ(hall_of_fame_line(1, Entry("ANN", 42)).x, 160 - (18 * 7) / 2);
}
