// The move generator end to end on the real analysis: passing when there
// is nothing to do, the opening move, repeatability, the level file and
// the level bounds, the stage stamps, self-play to two passes, and legal
// moves on every position of a corpus of the engine's own games.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/mokan.h"
#include "engine/movegen/genmove.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "tests/support/engine_board.h"

namespace {

class Genmove : public ::testing::Test {
protected:
  static void SetUpTestSuite() { init_mokan(8.0f, 1); }
  void SetUp() override
  {
    saved_level = level;
    level = 5;
    verbose = 0;
  }
  void TearDown() override { level = saved_level; }

  void position(const std::vector<std::string> &rows)
  {
    mokan_clear_board((int) rows.size());
    place_diagram(rows);
  }
  int saved_level;
};

const std::vector<std::string> walls = {
  "...XO..",
  "...XO..",
  "...XO..",
  "...XO..",
  "...XO..",
  "...XO..",
  "...XO..",
};

// A middle game on 9x9 with a few contact fights.
const std::vector<std::string> middle_game = {
  ".........",
  "...O.X...",
  "..OXX.O..",
  "..OX..O..",
  "..XOO....",
  "..X......",
  ".....X...",
  "...X.....",
  ".........",
};

TEST_F(Genmove, PassesWhenThereIsNothingToPlay)
{
  position(walls);
  for (int color : {BLACK, WHITE}) {
    int i = 0, j = 0;
    EXPECT_EQ(-1, genmove(&i, &j, color));
    EXPECT_EQ(-1, i);
    EXPECT_EQ(-1, j);
    EXPECT_EQ(0, stackp);
  }
}

// A move's value truncates toward zero; a resignation (a negated value)
// stays negative even when the move was worth less than a point.
TEST(GenmoveResult, ResignationStaysNegative)
{
  const struct {
    float value;
    int result;
  } cases[] = {
    {37.9f, 37}, {0.5f, 0}, {-1.0f, -1}, {-0.3f, -1}, {-0.99f, -1}, {-4.2f, -5},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.result, genmove_result(c.value)) << c.value;
}

TEST_F(Genmove, EmptyBoardGetsAnOpeningMove)
{
  for (int size : {9, 13, 19}) {
    SCOPED_TRACE(size);
    mokan_clear_board(size);
    int i, j;
    int value = genmove(&i, &j, BLACK);
    EXPECT_GE(value, 75);
    ASSERT_GE(i, 0);
    ASSERT_GE(j, 0);
    EXPECT_LT(i, size);
    EXPECT_LT(j, size);
  }
}

TEST_F(Genmove, SamePositionSameMoveAndValue)
{
  for (int lev : {0, 5, 10}) {
    SCOPED_TRACE(lev);
    level = lev;
    position(middle_game);
    int i1, j1, i2, j2;
    int v1 = genmove(&i1, &j1, WHITE);
    mokan_play_move(i1, j1, WHITE);
    mokan_undo_move(1);
    int v2 = genmove(&i2, &j2, WHITE);
    EXPECT_EQ(v1, v2);
    EXPECT_EQ(i1, i2);
    EXPECT_EQ(j1, j2);
    EXPECT_EQ(0, stackp);
  }
}

TEST_F(Genmove, LevelsOutOfBoundsMeetTheBounds)
{
  position(middle_game);
  testing::internal::CaptureStderr();
  level = 99;
  genmove(nullptr, nullptr, BLACK);
  EXPECT_EQ(10, level);
  level = -7;
  genmove(nullptr, nullptr, BLACK);
  EXPECT_EQ(0, level);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, said.find("using 10"));
  EXPECT_NE(std::string::npos, said.find("using 0"));
}

TEST_F(Genmove, TheLevelFileIsReadBeforeEachMove)
{
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  std::string dir = testing::TempDir() + "genmove_level_file";
  mkdir(dir.c_str(), 0700);
  ASSERT_EQ(0, chdir(dir.c_str()));
  position(middle_game);

  std::ofstream("level") << "3\n";
  testing::internal::CaptureStderr();
  genmove(nullptr, nullptr, BLACK);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(3, level);
  EXPECT_NE(std::string::npos, said.find("level = 3\n"));

  // Without the file the level stays; a line without a number changes
  // nothing and prints nothing.
  std::remove("level");
  genmove(nullptr, nullptr, BLACK);
  EXPECT_EQ(3, level);
  std::ofstream("level") << "abc\n";
  testing::internal::CaptureStderr();
  genmove(nullptr, nullptr, BLACK);
  said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(3, level);
  EXPECT_EQ(std::string::npos, said.find("level ="));

  std::remove("level");
  ASSERT_EQ(0, chdir(cwd));
  rmdir(dir.c_str());
}

TEST_F(Genmove, AStageIsBuiltOncePerPosition)
{
  position(middle_game);
  reset_engine();
  examine_position(STAGE_DRAGONS);
  uint64_t after_first = get_reading_node_counter();
  examine_position(STAGE_DRAGONS);
  EXPECT_EQ(after_first, get_reading_node_counter());
  // A reset makes every stage stale again; with the caches that outlive a
  // move emptied too, rebuilding the stages has to read again.
  reset_engine();
  clear_persistent_caches();
  examine_position(STAGE_DRAGONS);
  EXPECT_GT(get_reading_node_counter(), after_first);
}

// A 9x9 fight where the owl attack on one of White's dragons meets a
// capturing race: with every trace switched off, a generation writes
// nothing on standard error.
TEST_F(Genmove, QuietWithoutTraces)
{
  position({
    ".......O.",
    "OX.O.O.XX",
    ".O..X.X.O",
    "X.O.OO.O.",
    "OX...X...",
    "OX.X..OX.",
    ".O....X..",
    ".....XXX.",
    ".OX......",
  });
  for (int color : {WHITE, BLACK}) {
    testing::internal::CaptureStderr();
    genmove(nullptr, nullptr, color);
    EXPECT_EQ("", testing::internal::GetCapturedStderr()) << color;
    EXPECT_EQ(0, verbose);
  }
}

// Plays the engine against itself from the empty board until two passes
// (or max_moves); every move must be legal.  Returns whether the game
// ended with two passes.
bool self_play(int size, int lev, int max_moves)
{
  mokan_clear_board(size);
  level = lev;
  int color = BLACK;
  int passes = 0;
  for (int generated = 1; generated <= max_moves; generated++) {
    int i, j;
    genmove(&i, &j, color);
    EXPECT_EQ(0, stackp);
    EXPECT_EQ(lev, level);
    if (i == -1 && j == -1) {
      if (++passes == 2)
        return true;
    }
    else {
      passes = 0;
      bool legal = mokan_is_legal(i, j, color);
      EXPECT_TRUE(legal) << size << "x" << size << " level " << lev
                         << " move " << generated << " at " << i << "," << j;
      if (!legal)
        return false;
    }
    mokan_play_move(i, j, color);
    color = OTHER_COLOR(color);
  }
  return false;
}

TEST_F(Genmove, SelfPlayEndsWithTwoPasses)
{
  for (int lev : {0, 5, 10})
    EXPECT_TRUE(self_play(9, lev, 200)) << "level " << lev;
}

// One game of the self-play corpus: board size and moves as (row, column),
// (-1, -1) for a pass.
struct CorpusGame {
  int size;
  std::vector<std::pair<int, int>> moves;
};

std::vector<CorpusGame> read_corpus()
{
  std::vector<CorpusGame> games;
  std::ifstream in(SELFPLAY_CORPUS);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream words(line);
    CorpusGame game;
    int seed;
    words >> game.size >> seed;
    std::string v;
    while (words >> v) {
      if (v == "PASS") {
        game.moves.push_back({-1, -1});
        continue;
      }
      int col = v[0] - 'A' - (v[0] > 'I' ? 1 : 0);
      int row = game.size - std::stoi(v.substr(1));
      game.moves.push_back({row, col});
    }
    games.push_back(game);
  }
  return games;
}

// The positions of the engine's own games on the three board sizes (the
// committed corpus, see make_selfplay_corpus.py): the move genmove
// returns for the side to move is legal on every one.  Level 0 keeps the
// many generations cheap; the levels' own play is the self-play test's.
TEST_F(Genmove, EveryGeneratedMoveIsLegal)
{
  std::vector<CorpusGame> games = read_corpus();
  ASSERT_FALSE(games.empty()) << SELFPLAY_CORPUS;
  int positions = 0;
  int sizes_seen[20] = {0};
  for (const CorpusGame &game : games) {
    mokan_clear_board(game.size);
    int color = BLACK;
    for (size_t k = 0; k <= game.moves.size(); k++) {
      level = 0;
      int i = -1, j = -1;
      genmove(&i, &j, color);
      ASSERT_EQ(0, stackp);
      positions++;
      sizes_seen[game.size]++;
      if (i != -1 || j != -1) {
        EXPECT_TRUE(mokan_is_legal(i, j, color))
            << game.size << "x" << game.size << " after " << k << " moves at "
            << i << "," << j;
      }
      if (k == game.moves.size())
        break;
      auto [row, col] = game.moves[k];
      ASSERT_TRUE(row == -1 || mokan_is_legal(row, col, color))
          << "the corpus game breaks off at move " << k + 1;
      mokan_play_move(row, col, color);
      color = OTHER_COLOR(color);
    }
  }
  EXPECT_GE(positions, 200);
  for (int size : {9, 13, 19})
    EXPECT_GT(sizes_seen[size], 0) << size;
}

}  // namespace
