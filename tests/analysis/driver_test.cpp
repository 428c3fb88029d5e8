// The worm and dragon queries of the test driver: their replies on small
// positions, and refusals of vertices that name no stone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/board/board.h"
#include "engine/board/hash.h"
#include "tests/support/engine_board.h"
#include "tests/support/sgf_fixture.h"
#include "tests/support/gtp_driver.h"

namespace {

// The driver's replies to a script, one per command.
std::vector<std::string> run_driver(const std::string &script)
{
  // Each command of the script yields one entry, so entry k answers the k-th script line, counting
  // from 0.
  return gtp_replies(run_gtp_driver(GTP_DRIVER, script));
}

// The black stone at E5 has white on three sides, so its only liberty is E6.
const char *atari_position =
    "boardsize 9\n"
    "play black E5\n"
    "play white D5\n"
    "play white F5\n"
    "play white E4\n";

TEST(DriverWorms, WormDataReportsTheWorm)
{
  std::vector<std::string> r =
      run_driver(std::string(atari_position) + "worm_data E5\nworm_data E4\n");
  // Five setup replies (0 to 4) come first, so E5's report is r[5] and E4's is r[6].
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[5].substr(0, r[5].find('\n')), "= *** worm at E5:");
  EXPECT_NE(r[5].find("color: Black; origin: E5; size: 1;"), std::string::npos);
  EXPECT_NE(r[5].find("attack point(s): E6: WIN"), std::string::npos);
  EXPECT_NE(r[5].find("defense point(s): E6: WIN"), std::string::npos);
  EXPECT_NE(r[6].find("no attack point, no defense point, "), std::string::npos);
  EXPECT_NE(r[6].find("lunch at E5\n"), std::string::npos);
}

TEST(DriverWorms, VerticesWithoutAStoneAreRefused)
{
  std::vector<std::string> r = run_driver(
      std::string(atari_position)
      + "worm_data A1\nworm_data K5\nworm_data J10\nworm_data\nworm_data pass\n");
  // Five setup replies plus five queries. K5 and J10 lie off a 9x9 board, and a missing argument
  // or pass names no point.
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[5], "? vertex must not be empty");
  for (int k = 6; k < 10; k++)
    EXPECT_EQ(r[k], "? invalid coordinate");
}

TEST(DriverDragons, DragonQueries)
{
  std::vector<std::string> r = run_driver(
      std::string(atari_position)
      + "play black C3\nplay black C2\n"
        "dragon_status E5\ndragon_stones C3\nsame_dragon C2 C3\n"
        "same_dragon C3 E5\nsame_dragon C3 D5\ndragon_data C2\n"
        "dragon_status A1\ndragon_stones K1\nsame_dragon C3\n"
        "same_dragon C3 A1\ndragon_data E6\n");
  // Seven setup replies (boardsize and six plays), so the eleven queries fill r[7] to r[17].
  ASSERT_EQ(r.size(), 18u);
  // Cuts at the first space after the two-character prefix. If there is none, find returns npos
  // and the whole reply is kept.
  const std::string status = r[7].substr(0, r[7].find(' ', 2));
  EXPECT_TRUE(status == "= alive" || status == "= dead"
              || status == "= critical" || status == "= unknown")
      << r[7];
  // C3 and C2 are adjacent, so they form one string and one dragon.
  EXPECT_EQ(r[8], "= C3 C2");
  EXPECT_EQ(r[9], "= 1");
  EXPECT_EQ(r[10], "= 0");
  EXPECT_EQ(r[11], "= 0");
  EXPECT_EQ(r[12].substr(0, r[12].find('\n')), "= color                   black");
  const std::string last = "\nstrings                 C3 ";
  // The report ends with the strings line, which lists only the one string, named by C3.
  EXPECT_EQ(r[12].substr(r[12].size() - last.size()), last) << r[12];
  // From here each query names an empty point (A1, E6), an off-board point (K1) or too few
  // vertices.
  EXPECT_EQ(r[13], "? vertex must not be empty");
  EXPECT_EQ(r[14], "? invalid coordinate");
  EXPECT_EQ(r[15], "? two vertices expected");
  EXPECT_EQ(r[16], "? vertex must not be empty");
  EXPECT_EQ(r[17], "? vertex must not be empty");
}

// The reports of every stone of a middle-game position are the same
// whichever order the stones are asked in.
TEST(DriverDragons, ReportsDoNotDependOnTheOrderOfQuestions)
{
  // The stones of a seeded playout, played in board order.
  start_board(19);
  // The seeded playout runs on the test's own board, and the script below rebuilds its stones in
  // the driver.
  play_random_moves(19, 120, 41);
  std::string setup = "boardsize 19\n";
  std::vector<std::string> stones;
  for (int i = 0; i < 19; i++)
    for (int j = 0; j < 19; j++) {
      int p = POINT_AT(i, j);
      if (IS_STONE(board[p])) {
        setup += std::string("play ") + (board[p] == BLACK ? "black " : "white ")
                 + fixture_point_name(p) + "\n";
        stones.push_back(fixture_point_name(p));
      }
    }
  std::string forward = setup;
  std::string backward = setup;
  for (size_t k = 0; k < stones.size(); k++) {
    forward += "dragon_data " + stones[k] + "\nworm_data " + stones[k] + "\n";
    const std::string &b = stones[stones.size() - 1 - k];
    backward += "dragon_data " + b + "\nworm_data " + b + "\n";
  }
  std::vector<std::string> f = run_driver(forward);
  std::vector<std::string> b = run_driver(backward);
  // The boardsize reply and one reply per play come before the queries. Each stone then takes two
  // replies, dragon_data then worm_data.
  size_t first = stones.size() + 1;
  ASSERT_EQ(f.size(), first + 2 * stones.size());
  ASSERT_EQ(b.size(), f.size());
  for (size_t k = 0; k < stones.size(); k++) {
    // The stone asked k-th forward is asked at position kb backward, so its replies sit at first +
    // 2*kb and the next entry.
    size_t kb = stones.size() - 1 - k;
    EXPECT_EQ(f[first + 2 * k], b[first + 2 * kb]) << stones[k];
    EXPECT_EQ(f[first + 2 * k + 1], b[first + 2 * kb + 1]) << stones[k];
  }
}

}  // namespace
