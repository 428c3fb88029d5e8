// The combination queries through the engine's test driver.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gtp_driver.h"

namespace {

// Black C5 D4 E3, white D5 E4 on 9x9: black E5 ataris both white stones.
const char *double_atari_setup =
    "boardsize 9\nclear_board\n"
    "play b C5\nplay b D4\nplay b E3\nplay w D5\nplay w E4\n";

std::vector<std::string> ask(const std::string &script)
{
  return gtp_replies(run_gtp_driver(GTP_DRIVER, script));
}

// White connects at E5 and runs, so the two white stones live and black's
// double atari at E5 wins one of them; the defences are E5 itself or an
// extension of either stone.  Level 3 reads no combination.
TEST(CombinationDriver, DoubleAtariAttackAndDefences)
{
  std::vector<std::string> r = ask(std::string(double_atari_setup)
                                   + "level 10\n"
                                     "combination_attack black\n"
                                     "combination_attack white\n"
                                     "combination_defend white\n"
                                     "level 3\n"
                                     "combination_attack black\n");
  ASSERT_EQ(r.size(), 13u);
  EXPECT_EQ(r[8], "= E5");
  EXPECT_EQ(r[9], "= PASS");
  ASSERT_EQ(r[10].substr(0, 1), "=");
  std::string defenses = r[10].size() > 2 ? r[10].substr(2) : "";
  EXPECT_FALSE(defenses.empty());
  size_t start = 0;
  while (start < defenses.size()) {
    size_t end = defenses.find(' ', start);
    if (end == std::string::npos)
      end = defenses.size();
    std::string v = defenses.substr(start, end - start);
    EXPECT_TRUE(v == "E5" || v == "D6" || v == "E6" || v == "F5" || v == "F4")
        << v;
    start = end + 1;
  }
  EXPECT_EQ(r[12], "= PASS");
}

TEST(CombinationDriver, BadColourIsRefused)
{
  std::vector<std::string> r =
      ask("combination_attack purple\ncombination_defend\n");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], "? invalid color");
  EXPECT_EQ(r[1], "? invalid color");
}

}  // namespace
