// The move generator through the engine's test driver: genmove plays its
// move, reg_genmove only names it, top_moves lists the candidates with
// their values, the trace switch reports the nodes, and two fresh
// processes with one seed choose the same moves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/gtp_driver.h"

namespace {

// Fixed positions as move sequences on 9x9 (the last reply is the move
// generated for the side to move).
const std::vector<std::string> positions = {
  "",
  "play b E5\nplay w C3\n",
  "play b C3\nplay w G7\nplay b C7\nplay w G3\nplay b E5\nplay w D4\n",
  "play b C4\nplay w D4\nplay b D3\nplay w E3\nplay b C5\nplay w E4\n"
  "play b D5\nplay w E5\nplay b D6\nplay w E6\nplay b E7\nplay w F7\n",
};

std::string generated_moves(unsigned seed)
{
  std::string script = "set_random_seed " + std::to_string(seed) + "\n";
  for (const std::string &p : positions)
    script += "boardsize 9\nclear_board\n" + p + "reg_genmove "
              + (std::count(p.begin(), p.end(), '\n') % 2 ? "white" : "black")
              + "\n";
  return run_gtp_driver(GTP_DRIVER, script);
}

TEST(MovegenDriver, SameSeedSameMovesInFreshProcesses)
{
  std::string first = generated_moves(7);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, generated_moves(7));
}

TEST(MovegenDriver, GenmovePlaysAndRegGenmoveDoesNot)
{
  std::vector<std::string> r = gtp_replies(run_gtp_driver(
      GTP_DRIVER,
      "boardsize 9\nclear_board\nreg_genmove black\nmove_number\n"
      "genmove black\nmove_number\nlist_stones black\n"));
  ASSERT_EQ(7u, r.size());
  std::string named = r[2].substr(2);
  EXPECT_NE("PASS", named);
  EXPECT_EQ("= 0", r[3]);
  // genmove on the same position gives the same move and plays it.
  EXPECT_EQ("= " + named, r[4]);
  EXPECT_EQ("= 1", r[5]);
  EXPECT_EQ("= " + named, r[6]);
}

// The driver's standard output and standard error together.
std::string run_with_stderr(const std::string &script)
{
  std::string path = testing::TempDir() + "movegen_trace_" + std::to_string(getpid()) + ".gtp";
  std::ofstream(path) << script;
  std::string command = std::string("\"") + GTP_DRIVER + "\" < \"" + path
                        + "\" 2>&1";
  std::string output;
  if (FILE *pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
      output.append(buf, n);
    pclose(pipe);
  }
  std::remove(path.c_str());
  return output;
}

TEST(MovegenDriver, TraceShowsMoveValueAndNodes)
{
  std::string out = run_with_stderr(
      "boardsize 9\nclear_board\ngenmove black\ngenmove_trace on\n"
      "genmove white\ngenmove_trace off\ngenmove black\n");
  // Exactly one generation is traced: the one between on and off.
  size_t first = out.find("genmove white: ");
  ASSERT_NE(std::string::npos, first) << out;
  EXPECT_EQ(std::string::npos, out.find("genmove black: "));
  std::string line = out.substr(first, out.find('\n', first) - first);
  EXPECT_NE(std::string::npos, line.find(" value ")) << line;
  EXPECT_NE(std::string::npos, line.find("reading nodes ")) << line;
  EXPECT_NE(std::string::npos, line.find("owl nodes ")) << line;
}

TEST(MovegenDriver, TopMovesListsValuesBestFirst)
{
  std::vector<std::string> r = gtp_replies(run_gtp_driver(
      GTP_DRIVER, "boardsize 9\nclear_board\ntop_moves black\n"
                  "genmove_trace maybe\ntop_moves purple\n"));
  ASSERT_EQ(5u, r.size());
  // Vertex and value pairs, best first: the opening move leads.
  std::string list = r[2];
  ASSERT_EQ("= ", list.substr(0, 2));
  std::vector<std::string> words;
  size_t at = 2;
  while (at < list.size()) {
    size_t end = list.find(' ', at);
    if (end == std::string::npos)
      end = list.size();
    words.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_GE(words.size(), 2u);
  ASSERT_EQ(0u, words.size() % 2);
  for (size_t k = 3; k < words.size(); k += 2)
    EXPECT_GE(std::stof(words[k - 2]), std::stof(words[k]));
  EXPECT_EQ('?', r[3][0]);
  EXPECT_EQ('?', r[4][0]);
}

// Black owns the five columns A-E, White the four F-J, and a lone black
// stone sits on the corner point of White's side, three lines under
// White's wall with no room to live (under a wall one line further back
// there is room enough for the owl to call such a stone critical): the
// analysis calls it dead, and the score counts its point and the prisoner
// for White (territory rules: White 27 + 1 against Black's 36).
TEST(MovegenDriver, FinalStatusAndScoreFromTheAnalysis)
{
  std::string script = "boardsize 9\nkomi 0\n";
  for (int row = 1; row <= 9; row++)
    script += "play b E" + std::to_string(row) + "\nplay w F" + std::to_string(row) + "\n";
  script += "play b J9\nfinal_status_list dead\nfinal_status_list alive\n"
            "final_status_list seki\nfinal_score\nkomi 6.5\nfinal_score\n";
  std::vector<std::string> r = gtp_replies(run_gtp_driver(GTP_DRIVER, script));
  ASSERT_EQ(27u, r.size());
  EXPECT_EQ("= J9", r[21]);
  const std::string &alive = r[22];
  EXPECT_EQ(std::string::npos, alive.find("J9")) << alive;
  for (int row = 1; row <= 9; row++) {
    EXPECT_NE(std::string::npos, alive.find("E" + std::to_string(row))) << alive;
    EXPECT_NE(std::string::npos, alive.find("F" + std::to_string(row))) << alive;
  }
  EXPECT_EQ("=", r[23]);
  EXPECT_EQ("= B+8.0 (territory counting)", r[24]);
  EXPECT_EQ("= B+1.5 (territory counting)", r[26]);
}

}  // namespace
