// The driver's commands refuse malformed questions with an error reply
// and go on answering, one answer per command; the bench command answers
// its number and leaves the position as it was; the commands a GTP client
// plays a game with (handicap, time, rules, records) answer as the
// protocol has them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/gtp_driver.h"

namespace {

std::vector<std::string> ask(const std::string &script)
{
  return gtp_replies(run_gtp_driver(GTP_DRIVER, script));
}

// A file name in /tmp that is removed again with the object.
struct TempFile {
  std::string path;
  explicit TempFile(const std::string &content = "")
  {
    char name[] = "/tmp/gtp_commands_XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0)
      close(fd);
    path = name;
    std::ofstream(path) << content;
  }
  ~TempFile() { unlink(path.c_str()); }
};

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

// Every command the driver lists, asked with each of a few argument
// shapes on a position with two neighbouring groups of opposite colours:
// every command must get exactly one answer carrying its id.  An empty
// line inside an answer (the race and position reports have blank lines
// in their layout) would end it early and shift every later one.
TEST(DriverProtocol, EveryCommandGetsOneAnswerWithItsId)
{
  std::vector<std::string> commands;
  {
    std::istringstream list(ask("list_commands\n").at(0).substr(2));
    for (std::string name; std::getline(list, name);)
      commands.push_back(name);
  }
  ASSERT_GT(commands.size(), 50u);
  const char *setup[] = {"boardsize 9", "clear_board", "play b C3", "play b C4",
                         "play b C5", "play w D3", "play w D4", "play w D5",
                         "play b E4", "play w B4"};
  const char *shapes[] = {"", "black", "C3", "C3 D3", "E5 C3", "E5 C3 C4",
                          "C3 attack", "off", "2"};
  std::string script;
  int id = 0;
  auto line = [&](const std::string &text) {
    script += std::to_string(++id) + " " + text + "\n";
  };
  for (const std::string &name : commands) {
    // quit would end the session, bench takes seconds, printsgf with an
    // argument writes a file.
    if (name == "quit" || name == "bench")
      continue;
    for (const char *args : shapes) {
      if (name == "printsgf" && *args)
        continue;
      for (const char *s : setup)
        line(s);
      line(name + (*args ? " " : "") + args);
    }
  }
  std::vector<std::string> replies = ask(script);
  ASSERT_EQ(replies.size(), size_t(id));
  for (int k = 1; k <= id; k++) {
    const std::string &r = replies[k - 1];
    const std::string head = r.substr(1, r.find_first_of(" \n") - 1);
    ASSERT_TRUE((r[0] == '=' || r[0] == '?') && head == std::to_string(k))
        << "answer " << k << ": " << r;
  }
}

// Numbers are read as the protocol's grammar has them: no sign or base
// prefix on an int, decimal floats only, numbers too large for an int
// refused instead of wrapped round, ids of digits only; a line with only
// an id is answered.
TEST(DriverProtocol, RefusesWhatTheGrammarDoesNotAllow)
{
  const struct {
    const char *command;
    const char *answer;
  } cases[] = {
      {"boardsize +9", "? boardsize not an integer"},
      {"boardsize 4294967305", "? boardsize not an integer"},
      {"boardsize 0x9", "? boardsize not an integer"},
      {"komi 0x10", "? komi not a float"},
      {"komi inf", "? komi not a float"},
      {"komi +5.5", "? komi not a float"},
      {"komi 1e999", "? komi not a float"},
      {"komi -3.5", "="},
      {"komi 6.5e0", "="},
      {"komi .5", "="},
      {"play b a4294967297", "? invalid color or coordinate"},
      {"play b j4294967305", "? invalid color or coordinate"},
      {"play b A10", "? invalid color or coordinate"},
      {"is_legal b a4294967297", "? invalid color or coordinate"},
      {"attack a4294967297", "? invalid coordinate"},
      {"set_random_seed 12abc", "? invalid seed"},
      {"set_random_seed -12", "="},
      {"1abc name", "? invalid command id"},
      {"99999999999 name", "? invalid command id"},
      {"7", "?7 missing command"},
      {"8 # only a comment", "?8 missing command"},
      {"12 name", "=12 Mokan"},
  };
  std::string script = "boardsize 9\n";
  for (const auto &c : cases)
    script += std::string(c.command) + "\n";
  std::vector<std::string> replies = ask(script);
  ASSERT_EQ(replies.size(), 1 + sizeof cases / sizeof cases[0]);
  for (size_t k = 0; k < sizeof cases / sizeof cases[0]; k++)
    EXPECT_EQ(replies[k + 1], cases[k].answer) << cases[k].command;
}

// loadsgf reads only regular files of a bounded size (a device or a FIFO
// would never end), and its stopping point is a move number or a vertex
// of the record's board, refused when out of range instead of wrapped.
TEST(DriverRecords, LoadsgfRefusesEndlessFilesAndBadStoppingPoints)
{
  TempFile record("(;GM[1]FF[4]SZ[7];B[cd];W[dd];B[ee])");
  TempFile huge;
  ASSERT_EQ(truncate(huge.path.c_str(), 5 << 20), 0);
  const struct {
    std::string command;
    const char *answer;
  } cases[] = {
      {"loadsgf /dev/zero", "? cannot load file: not a regular file"},
      {"loadsgf /tmp", "? cannot load file: not a regular file"},
      {"loadsgf " + huge.path, "? cannot load file: larger than 4 MB"},
      {"loadsgf " + record.path + " a4294967297", "? invalid move number or vertex"},
      {"loadsgf " + record.path + " 4294967298", "? invalid move number or vertex"},
      {"loadsgf " + record.path + " H1", "? invalid move number or vertex"},
      {"loadsgf " + record.path + " 0", "? invalid move number or vertex"},
      {"loadsgf " + record.path + " 3", "= black"},
      {"loadsgf " + record.path + " E3", "= black"},
      {"loadsgf " + record.path + " 2", "= white"},
      {"loadsgf " + record.path, "= white"},
  };
  std::string script;
  for (const auto &c : cases)
    script += c.command + "\nmove_number\n";
  std::vector<std::string> replies = ask(script);
  ASSERT_EQ(replies.size(), 2 * (sizeof cases / sizeof cases[0]));
  for (size_t k = 0; k < sizeof cases / sizeof cases[0]; k++)
    EXPECT_EQ(replies[2 * k], cases[k].answer) << cases[k].command;
  // Stopped before the third move, before the second, and the whole record.
  EXPECT_EQ(replies[15], "= 2");
  EXPECT_EQ(replies[19], "= 1");
  EXPECT_EQ(replies[21], "= 3");
}

// A record that stops at a move onto an occupied point loads up to the
// move before it; a move played then continues the record's main line
// there, so the record written afterwards loads to the same board.
TEST(DriverRecords, PartlyLoadedRecordContinuesAtTheLastMovePlayed)
{
  TempFile record("(;GM[1]FF[4]SZ[7];B[cd];W[dd];B[dd];W[ee])");
  TempFile written;
  std::vector<std::string> replies = ask(
      "loadsgf " + record.path + "\nplay b E3\nlist_stones black\n"
      "list_stones white\nprintsgf " + written.path + "\nloadsgf " + written.path
      + "\nlist_stones black\nlist_stones white\n");
  ASSERT_EQ(replies.size(), 8u);
  EXPECT_EQ(replies[0], "? partly loaded: move 3 onto the occupied point dd");
  EXPECT_EQ(replies[1], "=");
  EXPECT_EQ(replies[5], "= white");
  EXPECT_EQ(replies[6], replies[2]);
  EXPECT_EQ(replies[7], replies[3]);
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

// The fixed handicap points for the board sizes, refused as the protocol
// has it when the number does not fit the board or stones stand already.
TEST(DriverHandicap, FixedHandicapPlacesTheFixedPoints)
{
  const struct {
    int size;
    const char *stones;
    const char *answer;
  } cases[] = {
      {19, "9", "= D16 K16 Q16 D10 K10 Q10 D4 K4 Q4"},
      {19, "2", "= Q16 D4"},
      {13, "5", "= D10 K10 G7 D4 K4"},
      {9, "7", "= C7 G7 C5 E5 G5 C3 G3"},
      {9, "3", "= C7 G7 C3"},
      {7, "4", "= C5 E5 C3 E3"},
      {10, "4", "= C8 H8 C3 H3"},
      {10, "5", "? invalid number of stones"},
      {5, "2", "? invalid number of stones"},
      {19, "1", "? invalid number of stones"},
      {19, "10", "? invalid number of stones"},
      {19, "+4", "? syntax error"},
      {19, "", "? syntax error"},
  };
  for (const auto &c : cases) {
    std::vector<std::string> replies = ask("boardsize " + std::to_string(c.size)
                                           + "\nfixed_handicap " + c.stones + "\n");
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1], c.answer) << c.size << " " << c.stones;
  }
  std::vector<std::string> replies = ask("boardsize 9\nplay b pass\nplay w E5\n"
                                         "fixed_handicap 2\n");
  EXPECT_EQ(replies.back(), "? board not empty");
}

// The handicap stones go into the record: it reloads to the same stones
// with White to move, whichever command placed them.
TEST(DriverHandicap, HandicapStonesReloadWithWhiteToMove)
{
  const struct {
    int size;
    const char *command;
    int stones;
  } cases[] = {
      {19, "fixed_handicap 4", 4},
      {19, "place_free_handicap 4", 4},
      {9, "place_free_handicap 5", 5},
      {9, "set_free_handicap A1 E5 J9", 3},
  };
  for (const auto &c : cases) {
    TempFile written;
    std::vector<std::string> replies = ask(
        "boardsize " + std::to_string(c.size) + "\n" + c.command + "\nlist_stones black\n"
        "printsgf " + written.path + "\nclear_board\nloadsgf " + written.path
        + "\nlist_stones black\n");
    ASSERT_EQ(replies.size(), 7u) << c.command;
    EXPECT_EQ(replies[1][0], '=') << c.command << ": " << replies[1];
    std::istringstream placed(replies[2].substr(1));
    int count = 0;
    for (std::string v; placed >> v;)
      count++;
    EXPECT_EQ(count, c.stones) << c.command << ": " << replies[2];
    if (replies[1] != "=") {
      EXPECT_EQ(replies[1], replies[2]) << c.command;
    }
    EXPECT_EQ(replies[5], "= white") << c.command;
    EXPECT_EQ(replies[6], replies[2]) << c.command;
    std::ifstream in(written.path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("HA[" + std::to_string(c.stones) + "]"), std::string::npos)
        << c.command << ": " << text;
  }
}

TEST(DriverHandicap, FreeHandicapRefusals)
{
  const struct {
    const char *command;
    const char *answer;
  } cases[] = {
      {"set_free_handicap A1", "? bad vertex list"},
      {"set_free_handicap A1 A1", "? bad vertex list"},
      {"set_free_handicap A1 pass", "? bad vertex list"},
      {"set_free_handicap A1 Z9", "? bad vertex list"},
      {"set_free_handicap A1 a4294967297", "? bad vertex list"},
      {"place_free_handicap 1", "? invalid number of stones"},
      {"place_free_handicap 81", "? invalid number of stones"},
      {"place_free_handicap two", "? syntax error"},
  };
  for (const auto &c : cases) {
    std::vector<std::string> replies =
        ask(std::string("boardsize 9\n") + c.command + "\nlist_stones black\n");
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[1], c.answer) << c.command;
    EXPECT_EQ(replies[2], "=") << c.command;
  }
  std::vector<std::string> replies =
      ask("boardsize 9\nplay b E5\nset_free_handicap A1 B2\nplace_free_handicap 2\n");
  EXPECT_EQ(replies[2], "? board not empty");
  EXPECT_EQ(replies[3], "? board not empty");
}

TEST(DriverClock, TimeCommandsTakeTheProtocolsArguments)
{
  const struct {
    const char *command;
    const char *answer;
  } cases[] = {
      {"time_settings 600 30 5", "="},
      {"time_settings 0 1 0", "="},
      {"time_settings 600 30", "? syntax error"},
      {"time_settings -1 30 5", "? syntax error"},
      {"time_settings 600 30 5 1", "? syntax error"},
      {"time_left white 120 0", "="},
      {"time_left b 30 4", "="},
      {"time_left green 30 4", "? syntax error"},
      {"time_left black 1.5 0", "? syntax error"},
      {"time_left black 30", "? syntax error"},
  };
  std::string script;
  for (const auto &c : cases)
    script += std::string(c.command) + "\n";
  std::vector<std::string> replies = ask(script);
  ASSERT_EQ(replies.size(), sizeof cases / sizeof cases[0]);
  for (size_t k = 0; k < sizeof cases / sizeof cases[0]; k++)
    EXPECT_EQ(replies[k], cases[k].answer) << cases[k].command;
}

// The signed value of "W+3.5", "B+2.0" or "0": White's points minus Black's.
double signed_score(const std::string &text)
{
  if (text == "0")
    return 0.0;
  double value = std::stod(text.substr(2));
  return text[0] == 'B' ? -value : value;
}

// Black owns columns A-E, White F-J, with a dead black stone on J9 (the
// position of the move generation's score test): territory counting gives
// Black 36 against White's 27 and one prisoner, area counting Black's 45
// points against White's 36.  The estimate's two cases are told in the
// same W+/B+ form as its result, which is their mean.
TEST(DriverScore, CountingIsNamedAndSelectable)
{
  std::string script = "boardsize 9\nkomi 0\n";
  for (int row = 1; row <= 9; row++)
    script += "play b E" + std::to_string(row) + "\nplay w F" + std::to_string(row) + "\n";
  script += "play b J9\nfinal_score\nkgs-rules chinese\nfinal_score\nkgs-rules japanese\n"
            "final_score\nkgs-rules ing\nkgs-rules\nestimate_score\n";
  std::vector<std::string> r = ask(script);
  ASSERT_EQ(29u, r.size());
  EXPECT_EQ(r[21], "= B+8.0 (territory counting)");
  EXPECT_EQ(r[22], "=");
  EXPECT_EQ(r[23], "= B+9.0 (area counting)");
  EXPECT_EQ(r[25], "= B+8.0 (territory counting)");
  EXPECT_EQ(r[26], "? unknown rules");
  EXPECT_EQ(r[27], "? rules expected");
  const std::string &estimate = r[28];
  const std::string white = "White's best case: ", black = ", Black's best case: ";
  size_t w = estimate.find(white), b = estimate.find(black);
  ASSERT_TRUE(w != std::string::npos && b != std::string::npos) << estimate;
  double mean = signed_score(estimate.substr(2, estimate.find(' ', 2) - 2));
  double upper = signed_score(estimate.substr(w + white.size(), b - w - white.size()));
  double lower = signed_score(estimate.substr(b + black.size(),
                                              estimate.size() - 1 - b - black.size()));
  EXPECT_GE(upper, lower) << estimate;
  EXPECT_DOUBLE_EQ(mean * 2, upper + lower) << estimate;
}

}  // namespace
