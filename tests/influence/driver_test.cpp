// The influence queries of the test driver: the numbers around one stone,
// the region codes and regions of an enclosed corner, the score from the
// territory values, and refusals.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "tests/support/gtp_driver.h"

namespace {

// The values of one reply board, row by row from the top.
std::vector<std::vector<double>> board_values(const std::string &reply)
{
  std::vector<std::vector<double>> rows;
  std::istringstream in(reply.substr(1));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<double> row;
    double v;
    while (fields >> v)
      row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

TEST(InfluenceDriver, OneStoneInTheCentre)
{
  std::vector<std::string> replies = gtp_replies(run_gtp_driver(
      GTP_DRIVER, "boardsize 19\nclear_board\nplay B K10\n"
                  "initial_influence W black_influence\n"
                  "initial_influence W influence_regions\n"));
  ASSERT_EQ(5u, replies.size());
  std::vector<std::vector<double>> v = board_values(replies[3]);
  ASSERT_EQ(19u, v.size());
  EXPECT_DOUBLE_EQ(100.0, v[9][9]);
  EXPECT_DOUBLE_EQ(41.667, v[10][9]);
  EXPECT_DOUBLE_EQ(24.51, v[8][8]);
  EXPECT_DOUBLE_EQ(17.361, v[9][11]);
  std::vector<std::vector<double>> codes = board_values(replies[4]);
  EXPECT_EQ(-4, codes[9][9]);
  EXPECT_EQ(-2, codes[9][10]);
  EXPECT_EQ(0, codes[0][0]);
}

TEST(InfluenceDriver, EnclosedCornerIsOneBlackRegion)
{
  std::vector<std::string> replies = gtp_replies(run_gtp_driver(
      GTP_DRIVER, "boardsize 9\nclear_board\nplay B C3\nplay W C6\n"
                  "play B F3\nplay W G6\n"
                  "influence_regions B\ninfluence_score B\n"));
  ASSERT_EQ(8u, replies.size());
  // One line per region ("number colour size value"), then the map.
  // Walls along the other edges may leave small regions of their own; the
  // lower corner is one black region.
  std::istringstream regions(replies[6].substr(2));
  std::string line;
  int largest_black = 0;
  while (std::getline(regions, line)) {
    std::istringstream fields(line);
    int number;
    std::string color;
    int size;
    if (!(fields >> number >> color >> size) || color.empty()
        || !isalpha(static_cast<unsigned char>(color[0])))
      break;
    if (color == "black" && size > largest_black)
      largest_black = size;
  }
  EXPECT_GE(largest_black, 10) << replies[6];
  EXPECT_EQ('B', replies[7][2]) << replies[7];
}

// "B+2.7" as -2.7, "W+1.5" as 1.5.
double score_value(const std::string &reply)
{
  double v = atof(reply.c_str() + 4);
  return reply[2] == 'B' ? -v : v;
}

TEST(InfluenceDriver, InvaderThatCannotLiveCountsForTheCorner)
{
  std::vector<std::string> replies = gtp_replies(run_gtp_driver(
      GTP_DRIVER, "boardsize 9\nclear_board\nplay B C3\nplay W C6\n"
                  "play B F3\nplay W G6\ninfluence_score B\n"
                  "play W B1\ninfluence_score B\n"
                  "initial_influence B territory_value\n"));
  ASSERT_EQ(10u, replies.size());
  // The stone on the 2-1 point is captured whatever White does: its point
  // and the prisoner go to Black.
  EXPECT_NEAR(-1.0, score_value(replies[8]) - score_value(replies[6]), 0.05)
      << replies[6] << " " << replies[8];
  std::vector<std::vector<double>> t = board_values(replies[9]);
  EXPECT_DOUBLE_EQ(-2.0, t[8][1]);
  EXPECT_DOUBLE_EQ(-1.0, t[8][0]);
}

TEST(InfluenceDriver, RefusesBadArguments)
{
  std::string out = run_gtp_driver(
      GTP_DRIVER, "initial_influence\ninitial_influence X territory_value\n"
                  "initial_influence W nothing\ninfluence_score\n"
                  "known_command influence_regions\n");
  std::vector<std::string> replies = gtp_replies(out);
  ASSERT_EQ(5u, replies.size());
  EXPECT_EQ("? invalid color", replies[0]);
  EXPECT_EQ("? invalid color", replies[1]);
  EXPECT_EQ("? unknown field", replies[2]);
  EXPECT_EQ("? invalid color", replies[3]);
  EXPECT_EQ("= true", replies[4]);
}

}  // namespace
