// The engine areas' driver commands refuse malformed questions with an
// error reply and go on answering; the bench command answers its number
// and leaves the position as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/gtp_driver.h"

namespace {

std::vector<std::string> ask(const std::string &script)
{
  return gtp_replies(run_gtp_driver(GTP_DRIVER, script));
}

TEST(DriverTactics, RefusesEmptyAndOffBoardVertices)
{
  std::vector<std::string> replies = ask(
      "boardsize 9\nclear_board\nplay black C3\nattack D4\ndefend C3\n"
      "attack Z9\nattack J10\ndefend\n");
  ASSERT_EQ(replies.size(), 8u);
  EXPECT_EQ(replies[3].substr(0, 1), "?");
  EXPECT_EQ(replies[4].substr(0, 3), "= 5");
  EXPECT_EQ(replies[5].substr(0, 1), "?");
  EXPECT_EQ(replies[6].substr(0, 1), "?");
  EXPECT_EQ(replies[7].substr(0, 1), "?");
}

TEST(DriverConnections, RefusesMalformedQueries)
{
  std::vector<std::string> replies = ask(
      "boardsize 9\nplay b C3\nplay w D4\n"
      "connect C3\nconnect C3 Z9\nconnect C3 E5\ndisconnect C3 D4\n"
      "known_command connect\n");
  ASSERT_EQ(replies.size(), 8u);
  EXPECT_EQ(replies[3], "? two vertices expected");
  EXPECT_EQ(replies[4], "? invalid vertex");
  EXPECT_EQ(replies[5], "? vertices must hold stones of one colour");
  EXPECT_EQ(replies[6], "? vertices must hold stones of one colour");
  EXPECT_EQ(replies[7], "= true");
}

TEST(DriverBench, AnswersTheSameNumberAndKeepsThePosition)
{
  std::vector<std::string> replies = ask(
      "boardsize 9\nplay b E5\nplay w D5\nboard_hash\nbench\nboard_hash\n"
      "move_number\nbench\nbench 1\n");
  ASSERT_EQ(replies.size(), 9u);
  EXPECT_EQ(replies[3], replies[5]);
  EXPECT_EQ(replies[6], "= 2");
  ASSERT_EQ(replies[4].substr(0, 2), "= ");
  EXPECT_EQ(replies[4], replies[7]);
  EXPECT_NE(replies[4].find("\nreading "), std::string::npos) << replies[4];
  EXPECT_EQ(replies[8].substr(0, 1), "?");
}

// The computer's move depends on the engine's knowledge, so the scripted
// session leaves it out; here it must be one of the legal points (or a pass)
// and the score that follows must be well formed.
TEST(DriverGenmove, AnswersALegalPointAndAWellFormedScore)
{
  std::vector<std::string> replies = ask(
      "boardsize 7\nclear_board\nplay b D4\nplay b a2\nplay w c3\nplay b b3\n"
      "play w c1\nplay b b1\nplay w d2\nplay b c2\nall_legal white\n"
      "genmove white\nfinal_score\n");
  ASSERT_EQ(replies.size(), 13u);
  const std::string legal = replies[10] + " ";
  const std::string move = replies[11];
  ASSERT_EQ(move.substr(0, 2), "= ") << move;
  if (move != "= PASS") {
    EXPECT_NE(legal.find(" " + move.substr(2) + " "), std::string::npos)
        << move << " not among " << legal;
  }
  const std::string score = replies[12];
  EXPECT_TRUE(score == "= 0" || score.rfind("= B+", 0) == 0 || score.rfind("= W+", 0) == 0)
      << score;
}

// A game of the engine against a random player in which the owl reader,
// deep in a reading, was handed a lunch whose capture point was already
// occupied and aborted the program: the move must come back.
TEST(DriverGenmove, OwlReadingWithAnOccupiedLunchPointDoesNotAbort)
{
  std::vector<std::string> replies = ask(
      "boardsize 9\n"
      "clear_board\n"
      "komi 7.5\n"
      "set_random_seed 19\n"
      "level 10\n"
      "play B G7\n"
      "play W E3\n"
      "play B D7\n"
      "play W A8\n"
      "play B B7\n"
      "play W A6\n"
      "play B B5\n"
      "play W G9\n"
      "play B E5\n"
      "play W C3\n"
      "play B A2\n"
      "play W E2\n"
      "play B C2\n"
      "play W F6\n"
      "play B G3\n"
      "play W C1\n"
      "play B B1\n"
      "play W G8\n"
      "play B H8\n"
      "play W G2\n"
      "play B B3\n"
      "play W A3\n"
      "play B B9\n"
      "play W J4\n"
      "play B H2\n"
      "play W A4\n"
      "play B D3\n"
      "play W C4\n"
      "play B D4\n"
      "play W C5\n"
      "genmove black\n");
  ASSERT_FALSE(replies.empty());
  EXPECT_EQ(replies.back().substr(0, 2), "= ") << replies.back();
}

// The dragon queries keep their analysis only while nothing else ran:
// the owl queries remake the dragons without owl reading, and the status
// asked after one must be the one asked before it.
TEST(DriverDragons, AnswersAfterOtherQueriesAreTheSame)
{
  const std::string position =
      "boardsize 9\nplay b C3\nplay b D3\nplay b E3\nplay b C2\nplay b E2\n"
      "play b C1\nplay b E1\nplay w G7\nplay w F4\n";
  const char *between[] = {"owl_attack G7", "owl_defend C3", "owl_moves C3 attack",
                           "eval_eye D2", "initial_influence black territory_value",
                           "final_status_list dead", "bench"};
  for (const char *other : between) {
    std::vector<std::string> replies = ask(
        position + "dragon_status C3\ndragon_data C3\ndragon_status G7\n" + other
        + "\ndragon_status C3\ndragon_data C3\ndragon_status G7\n");
    ASSERT_EQ(replies.size(), 17u) << other;
    EXPECT_EQ(replies[12], "= alive") << other;
    EXPECT_EQ(replies[14], replies[10]) << other;
    EXPECT_EQ(replies[15], replies[11]) << other;
    EXPECT_EQ(replies[16], replies[12]) << other;
  }
}

}  // namespace
