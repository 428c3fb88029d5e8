// Runs nonogram and pathpuzzle under the dummy drivers with scripted input
// and looks at their screenshots: one tap moves the cursor one cell, a stage
// solved with Select shows its solution in the grid, small puzzles draw no
// separator lines outside their grid, both programs play without audio, and
// both rest while they wait for a key.
#include "e2e_gtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string NONOGRAM = NONOGRAM_PROGRAM;
const std::string PATHPUZZLE = PATHPUZZLE_PROGRAM;

// A puzzle file: the header, then one record per picture ('#' filled).
std::string PuzzleFile(const std::vector<std::vector<std::string>>& pictures) {
  std::string out = "GP2X Karmix data";
  std::string title = "Test pictures";
  title.resize(30, ' ');
  out += title;
  out += char(pictures.size());
  out += char(0);
  for (const auto& rows : pictures) {
    std::string record(33, '\0');
    record[1] = char(rows[0].size());
    record[2] = char(rows.size());
    for (size_t y = 0; y < rows.size(); ++y)
      for (size_t x = 0; x < rows[y].size(); ++x)
        if (rows[y][x] == '#') record[3 + 2 * y + x / 8] |= char(0x80 >> (x % 8));
    out += record;
  }
  return out;
}

// Seven by seven, one filled cell in every row and column: nothing is
// filled or crossed at the start.  The cursor starts on (3, 3).
const std::vector<std::string> DIAGONAL = {"#......", ".#.....", "..#....", "...#...",
                                           "....#..", ".....#.", "......#"};

std::vector<std::string> Square(int side) {
  std::vector<std::string> rows(side, std::string(side, '.'));
  rows[0][0] = '#';
  return rows;
}

// Start opens the nonogram's menu, up wraps to Quit Game, B takes it.
const char* const MENU_QUIT = "wait 200\nbutton 8\nwait 200\nbutton 0\nwait 200\nbutton 13\n";

bool Black(const e2e::Image& s, int x, int y) { return s.rgb24(x, y) == 0; }

// The filled mark's dark square, at a grid cell's middle.
bool GridFilled(const e2e::Image& s, int x, int y) {
  const unsigned char* p = s.at(166 + 10 * x + 5, 86 + 10 * y + 5);
  return p[0] < 100 && p[1] < 100;
}

// The preview shows each filled mark as a black 2 x 2 square.
bool PreviewFilled(const e2e::Image& s, int x, int y) { return Black(s, 106 + 2 * x, 30 + 2 * y); }

class Puzzles : public e2e::WorkDirTest {
 protected:
  e2e::Result Nonogram(const std::vector<std::vector<std::string>>& pictures,
                       const std::string& script, const std::string& audio = "dummy") {
    EXPECT_TRUE(e2e::write_file(path("test.qz"), PuzzleFile(pictures)));
    e2e::Run r = setup_run(NONOGRAM, script);
    r.dir = work_.string();
    r.env = {{"SDL_AUDIODRIVER", audio}};
    return e2e::run_checked(r);
  }

  e2e::Result Pathpuzzle(const std::string& script, const std::string& audio = "dummy") {
    e2e::Run r = setup_run(PATHPUZZLE, script);
    r.dir = work_.string();
    r.env = {{"SDL_AUDIODRIVER", audio}};
    return e2e::run_checked(r);
  }

  e2e::Image Shot(const std::string& name) {
    e2e::Image s;
    EXPECT_TRUE(s.load(path(name))) << name;
    return s;
  }

  std::string Screenshot(const std::string& name) { return "screenshot " + path(name) + "\n"; }
};

}  // namespace

TEST_F(Puzzles, NonogramTapMovesTheCursorOneCell) {
  // A tap of 170 ms spans two or three ticks of 60 ms; B then fills the
  // cell under the cursor.
  e2e::Result r = Nonogram({DIAGONAL}, "wait 400\npress 6\nwait 170\nrelease 6\nwait 200\n"
                                       "button 13\nwait 300\n" + Screenshot("tap.bmp") + MENU_QUIT);
  EXPECT_EQ(r.status, 0) << r.out;
  const e2e::Image s = Shot("tap.bmp");
  EXPECT_TRUE(PreviewFilled(s, 4, 3));
  EXPECT_FALSE(PreviewFilled(s, 5, 3));
  EXPECT_FALSE(PreviewFilled(s, 6, 3));
}

TEST_F(Puzzles, NonogramSolvedWithSelectShowsTheSolutionInTheGrid) {
  e2e::Result r = Nonogram({DIAGONAL, Square(4)},
                           "wait 400\nbutton 9\nwait 2200\n" + Screenshot("solved.bmp") +
                               "button 12\nwait 300\n" + MENU_QUIT);
  EXPECT_EQ(r.status, 0) << r.out;
  const e2e::Image s = Shot("solved.bmp");
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(GridFilled(s, x, y), x == y) << x << "," << y;
}

TEST_F(Puzzles, NonogramSeparatorLinesOnlyBetweenCells) {
  // Stages of 4, 5 and 6 cells a side, each solved with Select and left
  // with A.  The line after the fifth row runs at y 136 (across the grid
  // and the row clues), the one after the fifth column at x 216.
  std::string script = "wait 400\n" + Screenshot("s4.bmp");
  for (const char* name : {"s5.bmp", "s6.bmp"})
    script += "button 9\nwait 2200\nbutton 12\nwait 400\n" + Screenshot(name);
  e2e::Result r = Nonogram({Square(4), Square(5), Square(6)}, script + MENU_QUIT);
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* name : {"s4.bmp", "s5.bmp"}) {
    const e2e::Image s = Shot(name);
    int stray = 0;
    for (int x = 80; x < 216; ++x) stray += Black(s, x, 136);
    for (int y = 0; y < 140; ++y) stray += Black(s, 216, y);
    EXPECT_EQ(stray, 0) << name;
  }
  const e2e::Image s = Shot("s6.bmp");
  for (int x : {100, 170, 210}) EXPECT_TRUE(Black(s, x, 136)) << x;
  for (int y : {40, 100, 140}) EXPECT_TRUE(Black(s, 216, y)) << y;
}

TEST_F(Puzzles, NonogramPlaysWithoutAudio) {
  e2e::Result r = Nonogram({DIAGONAL, Square(4)},
                           "wait 400\nbutton 9\nwait 2200\nbutton 12\nwait 300\n" +
                               std::string(MENU_QUIT),
                           "no-such-audio-driver");
  EXPECT_EQ(r.status, 0) << r.out;
  // No sound is ever played, so no audio device is opened or missed.
  EXPECT_EQ(r.out.find("audio"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("currStage[2] stageMax[2]\n"), std::string::npos) << r.out;
}

TEST_F(Puzzles, PathpuzzleTapMovesTheCursorOneCell) {
  // Stage 1, cursor on (2, 2): a 170 ms tap up walks to (2, 1), where B
  // puts the start; (2, 0) stays empty.  Cells are 37 pixels apart from
  // (68, 27); their insides are compared with the screen before the tap.
  e2e::Result r = Pathpuzzle("wait 400\n" + Screenshot("before.bmp") +
                             "press 0\nwait 170\nrelease 0\nwait 200\nbutton 13\nwait 300\n" +
                             Screenshot("after.bmp") + "button 8\n");
  EXPECT_EQ(r.status, 0) << r.out;
  const e2e::Image before = Shot("before.bmp"), after = Shot("after.bmp");
  auto changed = [&](int cx, int cy) {
    int n = 0;
    for (int y = 4; y < 32; ++y)
      for (int x = 4; x < 32; ++x) {
        const int px = 68 + 37 * cx + x, py = 27 + 37 * cy + y;
        n += before.rgb24(px, py) != after.rgb24(px, py);
      }
    return n;
  };
  EXPECT_GT(changed(2, 1), 100);
  EXPECT_EQ(changed(2, 0), 0);
}

TEST_F(Puzzles, PathpuzzlePlaysWithoutAudio) {
  // No audio device is opened; the volume buttons change nothing audible.
  e2e::Result r = Pathpuzzle("wait 400\nbutton 16\nbutton 17\nwait 200\nbutton 8\n",
                             "no-such-audio-driver");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("audio"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Start Game!\n"), std::string::npos) << r.out;
}

namespace {

// CPU time a program spends waiting idle for about five seconds: the
// difference between a run that waits six seconds and one that waits one.
// Sleeping until the next key (or the next frame of the cursor) costs next
// to nothing; waking every millisecond (SDL's timer thread), mixing silence
// (an audio thread) or redrawing the whole screen on every tick costs a few
// percent of a core, a quarter of a second or more over the five seconds.
TEST_F(Puzzles, BothRestWhileWaitingForAKey) {
  auto idle = [&](bool nonogram) {
    double cpu[2];
    for (int i = 0; i < 2; ++i) {
      const std::string wait = "wait " + std::to_string(i ? 6000 : 1000) + "\n";
      e2e::Result r = nonogram ? Nonogram({DIAGONAL}, wait + MENU_QUIT)
                               : Pathpuzzle(wait + "button 8\n");
      EXPECT_EQ(r.status, 0) << r.out;
      cpu[i] = r.cpu_seconds;
    }
    return cpu[1] - cpu[0];
  };
  EXPECT_LT(idle(true), 0.1) << "nonogram";
  EXPECT_LT(idle(false), 0.1) << "pathpuzzle";
}

// While the player rests, only the cursor's glow moves on: a tick then
// draws that one cell instead of the whole screen.  What it draws must be
// what a whole redraw shows there, and nothing else may change.
TEST_F(Puzzles, NonogramCursorGlowsAloneWhileResting) {
  // Holding L (which does nothing alone) makes every tick redraw the whole
  // screen; after the release the ticks draw only the cursor's cell.
  std::string script = "wait 400\npress 10\n";
  const int held = 45, resting = 25;
  for (int i = 0; i < held; ++i)
    script += "wait 40\n" + Screenshot("held" + std::to_string(i) + ".bmp");
  script += "release 10\nwait 300\n";
  for (int i = 0; i < resting; ++i)
    script += "wait 45\n" + Screenshot("rest" + std::to_string(i) + ".bmp");
  e2e::Result r = Nonogram({DIAGONAL}, script + MENU_QUIT);
  ASSERT_EQ(r.status, 0) << r.out;

  // The cursor's cell, (3, 3).
  const int cx = 166 + 30, cy = 86 + 30;
  using Cell = std::vector<unsigned long>;
  auto cell = [&](const e2e::Image& s) {
    Cell c;
    for (int y = cy; y < cy + 10; ++y)
      for (int x = cx; x < cx + 10; ++x) c.push_back(s.rgb24(x, y));
    return c;
  };
  auto add = [](std::vector<Cell>& set, const Cell& c) {
    if (std::find(set.begin(), set.end(), c) == set.end()) set.push_back(c);
  };
  std::vector<Cell> whole, resting_cells;
  for (int i = 0; i < held; ++i) add(whole, cell(Shot("held" + std::to_string(i) + ".bmp")));
  EXPECT_EQ(whole.size(), 4u) << "the glow shows its four looks";
  const e2e::Image last = Shot("held" + std::to_string(held - 1) + ".bmp");
  for (int i = 0; i < resting; ++i) {
    const e2e::Image s = Shot("rest" + std::to_string(i) + ".bmp");
    int outside = 0;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) {
        const bool in_cell = x >= cx && x < cx + 10 && y >= cy && y < cy + 10;
        outside += !in_cell && s.rgb24(x, y) != last.rgb24(x, y);
      }
    EXPECT_EQ(outside, 0) << "rest" << i;
    const Cell c = cell(s);
    EXPECT_NE(std::find(whole.begin(), whole.end(), c), whole.end()) << "rest" << i;
    add(resting_cells, c);
  }
  EXPECT_GE(resting_cells.size(), 3u) << "the glow goes on while resting";
}

}  // namespace
