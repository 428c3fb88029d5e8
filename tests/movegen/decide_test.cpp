// The analysis reports: their lines, their refusals, and the reading
// trace they leave in the output file.
#include "fixtures.h"

#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/board/settings.h"
#include "engine/movegen/decide.h"
#include "engine/reading/persistent.h"

namespace {

// Black's E5 in atari among white stones.
const std::vector<std::string> atari = {
  ".........",
  ".........",
  ".........",
  ".........",
  "...OXO...",
  "....O....",
  ".........",
  ".........",
  ".........",
};

class Decide : public ::testing::Test {
protected:
  void SetUp() override
  {
    debug = 0;
    verbose = 0;
    // One file per process: ctest runs the Decide cases side by side, and a
    // shared name lets one case see another's trace.
    trace_path = ::testing::TempDir() + "decide_trace_" + std::to_string(getpid()) + ".sgf";
    unlink(trace_path.c_str());
    outfilename[0] = '\0';
    setup_position(atari);
    // A report may answer from the persistent caches; each test reads.
    clear_persistent_caches();
  }
  void TearDown() override
  {
    outfilename[0] = '\0';
    unlink(trace_path.c_str());
  }

  void trace_to_file()
  {
    snprintf(outfilename, sizeof outfilename, "%s", trace_path.c_str());
  }

  bool trace_written() const { return std::ifstream(trace_path).good(); }

  template <typename F>
  static std::string stderr_of(F report)
  {
    ::testing::internal::CaptureStderr();
    report();
    return ::testing::internal::GetCapturedStderr();
  }

  std::string trace_path;
};

TEST_F(Decide, StringReportAttackThenDefence)
{
  trace_to_file();
  std::string text = stderr_of([] { decide_string(at("E5")); });
  std::istringstream lines(text);
  std::string attack, defense;
  std::getline(lines, attack);
  std::getline(lines, defense);
  EXPECT_EQ(0u, attack.find("E5 can be attacked at E6 (")) << text;
  EXPECT_EQ(0u, defense.find("E5 can be defended at E6 (")) << text;
  EXPECT_NE(std::string::npos, defense.find(" variations)")) << text;
  EXPECT_EQ(0, count_variations);
  // The reading went to the output file as a game record.
  std::ifstream trace(trace_path);
  std::string sgf((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
  EXPECT_EQ(0u, sgf.find("(;")) << sgf;
  EXPECT_NE(std::string::npos, sgf.find("[ed]")) << "the trial move at E6";
}

TEST_F(Decide, RefusalsReadNothingAndWriteNoTrace)
{
  trace_to_file();
  struct Case {
    const char *what;
    std::function<void()> report;
    const char *message;
  } cases[] = {
    {"empty string", [] { decide_string(at("A1")); },
     "mokan: --decide-string called on an empty vertex\n"},
    {"connection of two colours", [] { decide_connection(at("E5"), at("D5")); },
     "mokan: --decide-connection called for strings of different colors\n"},
    {"connection from an empty point", [] { decide_connection(at("A1"), at("D5")); },
     "mokan: --decide-connection called on an empty vertex\n"},
    {"owl of an empty point", [] { decide_owl(at("A1")); },
     "mokan: --decide-dragon called on an empty vertex\n"},
    {"semeai of one colour", [] { decide_semeai(at("D5"), at("F5")); },
     "mokan: --decide-semeai called on invalid data\n"},
    {"surrounded empty point", [] { decide_surrounded(at("A1")); },
     "location must not be empty!\n"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.message, stderr_of(c.report)) << c.what;
    EXPECT_FALSE(trace_written()) << c.what;
    EXPECT_EQ(0, count_variations) << c.what;
  }
}

TEST_F(Decide, WithoutOutputFileNoTraceIsWritten)
{
  std::string text = stderr_of([] { decide_connection(at("D5"), at("F5")); });
  EXPECT_EQ(0u, text.find("D5 and F5 can be connected at ")) << text;
  EXPECT_NE(std::string::npos, text.find("\nD5 and F5 can be disconnected at ")) << text;
  EXPECT_FALSE(trace_written());
  EXPECT_EQ(nullptr, sgf_dumptree);
  EXPECT_EQ(0, count_variations);
}

TEST_F(Decide, PositionReportTakesOnlyDragonsWithFewWaysOut)
{
  // Two lone stones have room everywhere: nothing between the start and
  // the end of the trace.
  setup_position({
    ".........",
    ".........",
    "......O..",
    ".........",
    ".........",
    ".........",
    "..X......",
    ".........",
    ".........",
  });
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (IS_STONE(board[pos]))
      dragon2[dragon[pos].id].escape_route = 10;
  trace_to_file();
  EXPECT_EQ("", stderr_of([] { decide_position(); }));
  EXPECT_TRUE(trace_written());

  // The stone in atari is read and its status revised.
  setup_position(atari);
  std::string text = stderr_of([] { decide_position(); });
  EXPECT_NE(std::string::npos, text.find("\nanalyzing E5\nstatus=")) << text;
  EXPECT_NE(std::string::npos, text.find("status of E5 revised to ")) << text;
}

TEST_F(Decide, AFailedTraceWriteIsDroppedAndTheNextReportTracesAgain)
{
  snprintf(outfilename, sizeof outfilename, "%s",
           (::testing::TempDir() + "no-such-directory/trace.sgf").c_str());
  std::string text = stderr_of([] { decide_string(at("E5")); });
  EXPECT_EQ(0u, text.find("E5 can be attacked at E6 (")) << text;
  EXPECT_EQ(nullptr, sgf_dumptree);
  EXPECT_EQ(0, count_variations);

  trace_to_file();
  clear_persistent_caches();
  stderr_of([] { decide_string(at("E5")); });
  EXPECT_TRUE(trace_written());
  EXPECT_EQ(nullptr, sgf_dumptree);
}

// Black C5 D4 E3 against white D5 E4: black E5 ataris both white stones.
// Whether the analysis holds the two white stones worth attacking is the
// owl's verdict, so the report may find the double atari or nothing, but
// never another attack, and White has none.
TEST_F(Decide, CombinationReportNamesTheAttackAndEveryDefence)
{
  setup_position({
    ".........",
    ".........",
    ".........",
    ".........",
    "..XO.....",
    "...XO....",
    "....X....",
    ".........",
    ".........",
  });
  trace_to_file();
  std::string black = stderr_of([] { decide_combination(BLACK); });
  const std::string found = "Combination attack for black at E5, defense at ";
  if (black.compare(0, found.size(), found) == 0) {
    ASSERT_EQ('\n', black.back()) << black;
    std::string list = black.substr(found.size(), black.size() - found.size() - 1);
    std::istringstream points(list);
    std::string point;
    int count = 0;
    while (std::getline(points, point, ',')) {
      if (point[0] == ' ')
        point.erase(0, 1);
      EXPECT_TRUE(point == "D6" || point == "E5" || point == "E6" || point == "F4"
                  || point == "F5")
          << black;
      count++;
    }
    EXPECT_GT(count, 0) << black;
  }
  else
    EXPECT_EQ("No Combination attack for black\n", black);
  EXPECT_TRUE(trace_written());
  EXPECT_EQ(0, count_variations);
  EXPECT_EQ("No Combination attack for white\n",
            stderr_of([] { decide_combination(WHITE); }));
}

}  // namespace
