// The race queries through the engine's test driver: the reply format and
// the refusals of bad arguments.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gtp_driver.h"

namespace {

// Black A2-C2 against white D2-E2 on 9x9 inside living walls.
std::string race_setup()
{
  // The setup is one GTP script, so its commands get replies that come before the race queries.
  std::string s = "boardsize 9\nclear_board\nlevel 10\n";
  for (const char *v : {"A3", "B3", "C3", "C4", "C5", "C6", "C7", "C8", "C9",
                        "A6", "B6", "A8", "B8", "D2", "E2"})
    s += std::string("play w ") + v + "\n";
  // A2-C2 are played last, after the black walls and F2 F1, which close white's D2-E2 on the
  // right.
  for (const char *v : {"D3", "D4", "D5", "D6", "D7", "D8", "D9", "E3", "F3",
                        "G3", "H3", "J3", "E5", "F5", "G5", "H5", "J5", "E7",
                        "F7", "G7", "H7", "J7", "E9", "F9", "G9", "H9", "J9",
                        "F2", "F1", "A2", "B2", "C2"})
    s += std::string("play b ") + v + "\n";
  return s;
}

TEST(SemeaiDriver, BothResultsAndTheMove)
{
  std::vector<std::string> r =
      gtp_replies(run_gtp_driver(GTP_DRIVER, race_setup()
                                                 + "analyze_semeai D2 A2\n"
                                                   "analyze_semeai A2 D2\n"
                                                   "tactical_analyze_semeai A2 D2\n"));
  // Every setup command also replies, so only the last three replies are checked, counted back
  // from the end.
  ASSERT_GE(r.size(), 3u);
  size_t n = r.size();
  // A reply gives both results and then the move: with white first, white loses, so both results
  // are 0 and no move is found.
  EXPECT_EQ(r[n - 3], "= 0 0 PASS");
  // Either white liberty, D1 or E1, wins the race for black.
  EXPECT_TRUE(r[n - 2] == "= 5 5 D1" || r[n - 2] == "= 5 5 E1") << r[n - 2];
  EXPECT_TRUE(r[n - 1] == "= 5 5 D1" || r[n - 1] == "= 5 5 E1") << r[n - 1];
}

TEST(SemeaiDriver, BadArgumentsAreRefused)
{
  // Each query breaks one rule: one vertex only, a column off the 9x9 board, an empty point, and
  // two stones of one colour.
  std::vector<std::string> r = gtp_replies(run_gtp_driver(
      GTP_DRIVER, race_setup()
                      + "analyze_semeai A2\n"
                        "analyze_semeai A2 Z9\n"
                        "analyze_semeai A2 A1\n"
                        "tactical_analyze_semeai A2 B2\n"));
  size_t n = r.size();
  ASSERT_GE(n, 4u);
  EXPECT_EQ(r[n - 4], "? expected two vertices");
  EXPECT_EQ(r[n - 3], "? invalid coordinate");
  EXPECT_EQ(r[n - 2], "? vertex must not be empty");
  EXPECT_EQ(r[n - 1], "? vertices must have opposite colors");
}

}  // namespace
