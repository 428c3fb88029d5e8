// The owl queries of the engine's test driver: reply formats, the analysis
// report with its certainty, the first node's candidates, and refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/gtp_driver.h"

namespace {

// Frame A with the straight three A1-C1 of the black group.
const char *straight_three =
    "boardsize 9\n"
    "clear_board\n"
    "play white A3\nplay white B3\nplay white C3\nplay white D3\n"
    "play white E3\nplay white F3\nplay white G3\nplay white H3\n"
    "play white J3\nplay white A5\nplay white B5\nplay white C5\n"
    "play white D5\nplay white E5\nplay white F5\nplay white G5\n"
    "play white H5\nplay white J5\nplay white A7\nplay white B7\n"
    "play white C7\nplay white D7\nplay white E7\nplay white F7\n"
    "play white G7\nplay white H7\nplay white J7\nplay white A9\n"
    "play white B9\nplay white C9\nplay white D9\nplay white E9\n"
    "play white F9\nplay white G9\nplay white H9\nplay white J9\n"
    "play white J4\nplay white J6\nplay white J8\nplay white E1\n"
    "play white E2\nplay black A2\nplay black B2\nplay black C2\n"
    "play black D2\nplay black D1\n";

std::vector<std::string> answers(const std::string &commands)
{
  std::vector<std::string> replies =
      gtp_replies(run_gtp_driver(GTP_DRIVER, straight_three + commands));
  // The set-up's replies come first.
  const size_t setup = 2 + 46;
  if (replies.size() < setup)
    return {};
  return std::vector<std::string>(replies.begin() + setup, replies.end());
}

TEST(OwlDriver, ReadsAndReports)
{
  std::vector<std::string> r = answers(
      "owl_attack A2\nowl_defend C2\nowl_does_attack B1 A2\n"
      "owl_does_defend C1 A2\nowl_substantial A2\nowl_attack A9\n"
      "decide_owl D1\nowl_moves A2 attack\nowl_connection_defends B1 A2 D1\n");
  ASSERT_EQ(9u, r.size());
  EXPECT_EQ("= 5 B1", r[0]);
  EXPECT_EQ("= 5 B1", r[1]);
  EXPECT_EQ("= 5", r[2]);
  EXPECT_EQ("= 0", r[3]);
  EXPECT_EQ("= 1", r[4]);
  EXPECT_EQ("= 0", r[5]);
  // The analysis report on the dragon (run with the whole analysis first).
  EXPECT_EQ(0u, r[6].find("= D1 can be attacked at B1 (")) << r[6];
  EXPECT_EQ(0u, r[7].find("= vital B1 50 vital move")) << r[7];
  EXPECT_EQ("= 5", r[8]);
}

// The goal's eye spaces at the first node of a kill search: the straight
// three A1-C1 (three points, none marginal, touched nine times by the
// group's stones, valued 1122 with the attack point B1), and where the
// points asked for lie.
TEST(OwlDriver, EyeSpacesOfTheFirstNode)
{
  std::vector<std::string> r =
      answers("owl_eyes A2 B1 F2\nowl_eyes\nowl_eyes A2 Z9\n");
  ASSERT_EQ(3u, r.size());
  EXPECT_EQ("= A1 3 0 9 0 1122 1 B1\nat B1 A1\nat F2 -", r[0]);
  EXPECT_EQ("? dragon expected", r[1]);
  EXPECT_EQ("? invalid coordinate", r[2]);
}

TEST(OwlDriver, RefusesBadArguments)
{
  std::vector<std::string> r = answers(
      "owl_attack B1\nowl_defend Z9\nowl_does_attack A2 A2\n"
      "owl_connection_defends B1 A2 E1\nowl_moves A2 sideways\n"
      "owl_node_limit many\nowl_trace maybe\nowl_trace on\n");
  ASSERT_EQ(8u, r.size());
  EXPECT_EQ("? vertex must not be empty", r[0]);
  EXPECT_EQ("? invalid coordinate", r[1]);
  EXPECT_EQ("? move vertex must be empty", r[2]);
  EXPECT_EQ("? dragons of different colors", r[3]);
  for (int k = 4; k < 7; k++)
    EXPECT_EQ('?', r[k][0]) << r[k];
  EXPECT_EQ("=", r[7]);
}

// Node limits at and beyond the point where the limit times the position's
// budget factor no longer fits in an int: the owl still reads (a limit
// that overflowed the budget switched reading off, "5 PASS" with no node);
// a limit beyond an int is refused and the former limit stays.
TEST(OwlDriver, LargeNodeLimitsStillReadAndTooLargeOnesAreRefused)
{
  std::vector<std::string> r = answers(
      "owl_node_limit 71582789\nowl_defend A2\nowl_node_limit 2147483647\n"
      "owl_attack A2\nowl_node_limit 2147483648\n"
      "owl_node_limit 99999999999999999999\nowl_defend A2\n");
  ASSERT_EQ(7u, r.size());
  EXPECT_EQ("=", r[0]);
  EXPECT_EQ("= 5 B1", r[1]);
  EXPECT_EQ("=", r[2]);
  EXPECT_EQ("= 5 B1", r[3]);
  EXPECT_EQ("? node limit too large", r[4]);
  EXPECT_EQ("? node limit too large", r[5]);
  EXPECT_EQ("= 5 B1", r[6]);
}

// Black C5 D4 E3 against white D5 E4 on an empty 9x9 board: black E5
// ataris both white stones, but white connects there or saves one of
// them and runs into the open board, so the white dragon cannot be
// killed at any level (D6 was once read as a kill at level 1: white's E5
// connects out).  Once black has played E5, D5 alone is captured at D6.
TEST(OwlDriver, DoubleAtariLeavesTheDragonAlive)
{
  const std::string setup = "boardsize 9\nclear_board\nplay b C5\nplay b D4\n"
                            "play b E3\nplay w D5\nplay w E4\n";
  for (const char *lev : {"1", "5", "10"}) {
    SCOPED_TRACE(std::string("level ") + lev);
    std::vector<std::string> r = gtp_replies(run_gtp_driver(
        GTP_DRIVER, setup + "level " + lev + "\nowl_attack D5\nowl_attack E4\n"
                        "play b E5\nowl_attack D5\n"));
    ASSERT_EQ(12u, r.size());
    EXPECT_EQ("= 0", r[8]);
    EXPECT_EQ("= 0", r[9]);
    EXPECT_EQ("= 5 D6", r[11]);
  }
}

}  // namespace

// The owl problem file of that name.
static std::string owl_problem_file(const char *name)
{
  return std::string(OWL_PROBLEMS) + "/" + name + ".sgf";
}

// The "target: " vertex of an owl problem file's root comment; empty when
// the file cannot be read or names no target.
static std::string owl_problem_target(const std::string &file)
{
  FILE *in = fopen(file.c_str(), "r");
  if (!in)
    return "";
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, in)) > 0)
    text.append(buf, n);
  fclose(in);
  size_t at = text.find("target: ");
  if (at == std::string::npos)
    return "";
  return text.substr(at + 8, text.find_first_of(" \n]", at + 8) - at - 8);
}

// Asks `question` (owl_attack or owl_defend) of the owl problem's target at
// level 10, then `follow_up` (owl_does_attack or owl_does_defend) of the
// move it answered, and expects the same code.  A question answered without
// a move is passed over, unless `must_succeed` asks for code 5.
static void expect_move_reading_agrees(const char *name, const std::string &question,
                                       const std::string &follow_up, bool must_succeed)
{
  std::string file = owl_problem_file(name);
  std::string target = owl_problem_target(file);
  ASSERT_FALSE(target.empty()) << file;
  std::string setup = "loadsgf " + file + "\nlevel 10\n";
  std::vector<std::string> r =
      gtp_replies(run_gtp_driver(GTP_DRIVER, setup + question + " " + target + "\n"));
  ASSERT_EQ(3u, r.size()) << file;
  std::istringstream words(r[2]);
  std::string eq, code, move;
  words >> eq >> code >> move;
  if (must_succeed)
    ASSERT_EQ("5", code) << name << ": " << question << " answered " << r[2];
  else if (code == "0" || move.empty() || move == "PASS")
    return;
  std::vector<std::string> d = gtp_replies(
      run_gtp_driver(GTP_DRIVER, setup + follow_up + " " + move + " " + target + "\n"));
  ASSERT_EQ(3u, d.size()) << file;
  EXPECT_EQ("= " + code, d[2]) << name << ": " << question << " answered " << r[2];
}

// owl_does_attack of the move owl_attack answers reads that move as
// owl_attack read it: the same code, on owl problems where the attacker's
// moves into the goal's small empty spaces decide (they are counted from
// the question's position, so both questions get them;
// ko_corner_three_by_three_one_one tells a count from the search's top).
TEST(OwlDriver, DoesAttackAgreesWithAttack)
{
  for (const char *name : {"corner_two_by_six_closed", "corner_five_three_closed",
                           "ko_corner_three_by_three_one_one",
                           "placed_two_by_four_01_13",
                           "reduce_corner_third_line_five_hane",
                           "side_two_by_six_crawled_one_end"})
    expect_move_reading_agrees(name, "owl_attack", "owl_does_attack", false);
}

// owl_does_defend of the move owl_defend answers reads that move as
// owl_defend read it.  In both problems the defence is a stone that does
// not touch the group yet (J8 beyond the eye space; B1 on the first line
// under a placed stone): the search adds such a stone to the group it
// defends, and owl_does_defend, which once left it out, answered 0 for a
// move owl_defend had read as a defence.
TEST(OwlDriver, DoesDefendAgreesWithDefend)
{
  for (const char *name : {"corner_first_line_four_placed_two_three",
                           "placed_two_by_four_12"})
    expect_move_reading_agrees(name, "owl_defend", "owl_does_defend", true);
}

namespace {

// A white group in the lower left corner of a 9x9 board, its eye space
// walled in by black, with black stones inside it; every answer below is
// the exhaustive solver's (tools' lifesolve, with the wall made alive).
struct EyeSpaceCase {
  const char *shape;   // what the position shows
  const char *white;   // the group
  const char *black;   // the wall and the stones inside the eye space
  const char *command; // a question, or a move and a question
  const char *answer;  // the answers the solver accepts, '|' between them
};

const EyeSpaceCase eye_space_cases[] = {
  // The triangle six A1 B1 C1 A2 B2 A3: alive even with the attacker to
  // move; the 2-1 point (and its mirror A2) is answered on the other one.
  // owl_does_attack once read B1 as a ko and A2 as a kill: its defender,
  // unlike a fresh owl_defend after the same stone, did not count that
  // stone as one standing in the eye space before the reading.
  {"triangle six", "A4 B4 B3 C3 C2 D2 D1", "A5 B5 C5 C4 D4 D3 E3 E2 E1",
   "owl_attack A4", "0"},
  {"triangle six", "A4 B4 B3 C3 C2 D2 D1", "A5 B5 C5 C4 D4 D3 E3 E2 E1",
   "owl_does_attack B1 A4", "0"},
  {"triangle six", "A4 B4 B3 C3 C2 D2 D1", "A5 B5 C5 C4 D4 D3 E3 E2 E1",
   "owl_does_attack A2 A4", "0"},
  // Six A1-D1 A2 B2 with black A1 A2: after black C1 the self-atari B1
  // puts both black strings in atari and lives.
  {"six, two stones inside", "A3 B3 C3 C2 D2 E2 E1",
   "A4 B4 C4 D4 D3 E3 F3 F2 F1 A2 A1", "owl_does_attack C1 A3", "0"},
  {"six, two stones inside", "A3 B3 C3 C2 D2 E2 E1",
   "A4 B4 C4 D4 D3 E3 F3 F2 F1 A2 A1 C1", "owl_defend A3", "5 B1"},
  // Seven A1-C1 A2-C2 A3: the placement at B2 is answered at A2 (or B1).
  {"corner seven", "A4 B4 B3 C3 D3 D2 D1", "A5 B5 C5 C4 D4 E4 E3 E2 E1",
   "owl_does_attack B2 A4", "0"},
  // Seven A1-D1 A2 B2 A3 with black A2 B2 C1: the self-atari B1 makes a
  // ko the attacker must find the first threat for; without it the group
  // dies.
  {"seven, three stones inside", "A4 B4 B3 C3 C2 D2 E2 E1",
   "A5 B5 C5 C4 D4 D3 E3 F3 F2 F1 A2 B2 C1", "owl_defend A4", "4 B1"},
  {"seven, three stones inside", "A4 B4 B3 C3 C2 D2 E2 E1",
   "A5 B5 C5 C4 D4 D3 E3 F3 F2 F1 A2 B2 C1", "owl_does_defend B1 A4", "4"},
  {"seven, three stones inside", "A4 B4 B3 C3 C2 D2 E2 E1",
   "A5 B5 C5 C4 D4 D3 E3 F3 F2 F1 A2 B2 C1", "owl_attack A4", "5 A3|5 B1"},
  // Eight A1-E1 A2-C2 with black A1 B2 C2 D1: the self-atari C1 makes
  // the same kind of ko; owl_defend once found nothing.
  {"eight, four stones inside", "A3 B3 C3 D3 D2 E2 F2 F1",
   "A4 B4 C4 D4 E4 E3 F3 G3 G2 G1 A1 B2 C2 D1", "owl_defend A3", "4 C1"},
  {"eight, four stones inside", "A3 B3 C3 D3 D2 E2 F2 F1",
   "A4 B4 C4 D4 E4 E3 F3 G3 G2 G1 A1 B2 C2 D1", "owl_attack A3",
   "5 A2|5 C1"},
};

std::string play_all(const char *color, const std::string &vertices)
{
  std::istringstream words(vertices);
  std::string out, vertex;
  while (words >> vertex)
    out += std::string("play ") + color + " " + vertex + "\n";
  return out;
}

}  // namespace

// The owl's readings of eye spaces with the attacker's stones inside agree
// with the solver, whichever of its questions is asked (level 10).
TEST(OwlDriver, EyeSpacesWithStonesInsideReadAsTheSolverDoes)
{
  for (const EyeSpaceCase &c : eye_space_cases) {
    std::string script = std::string("boardsize 9\nclear_board\nlevel 10\n")
                         + play_all("white", c.white)
                         + play_all("black", c.black) + c.command + "\n";
    std::vector<std::string> r = gtp_replies(run_gtp_driver(GTP_DRIVER, script));
    ASSERT_FALSE(r.empty()) << c.shape;
    std::string reply = r.back();
    bool accepted = false;
    std::istringstream answers(c.answer);
    std::string answer;
    while (std::getline(answers, answer, '|'))
      accepted = accepted || reply == "= " + answer;
    EXPECT_TRUE(accepted) << c.shape << ": " << c.command << " answered "
                          << reply << ", the solver " << c.answer;
  }
}

// On the same shapes the four readings agree with each other in every
// filling of the eye space with black stones (test_eyeshape: the number
// of disagreements, then the number of fillings read).
TEST(OwlDriver, EyeShapeReadingsAgreeInEveryFilling)
{
  struct Shape {
    const char *vertices;
    const char *answer;
  };
  const Shape shapes[] = {
    {"A1 B1 C1 A2 B2 A3", "= 0 56"},
    {"A1 B1 C1 D1 A2 B2", "= 0 60"},
    {"A1 B1 C1 A2 B2 C2 A3", "= 0 120"},
    {"A1 B1 C1 D1 A2 B2 A3", "= 0 120"},
    {"A1 B1 C1 D1 E1 A2 B2 C2", "= 0 248"},
  };
  for (const Shape &s : shapes) {
    std::vector<std::string> r = gtp_replies(run_gtp_driver(
        GTP_DRIVER, std::string("boardsize 9\ntest_eyeshape ") + s.vertices + "\n"));
    ASSERT_EQ(2u, r.size()) << s.vertices;
    EXPECT_EQ(s.answer, r[1]) << s.vertices;
  }
}
