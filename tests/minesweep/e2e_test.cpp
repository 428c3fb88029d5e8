// Runs the real minesweep under the dummy video driver, drives it with a
// desktop-layer script and checks its screenshots, exit status and messages.
#include "e2e_gtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string PROGRAM = MINESWEEP_PROGRAM;
const std::string RUN_DIR = fs::path(MINESWEEP_PROGRAM).parent_path().string();

using Picture = e2e::Image;

Picture loadPicture(const std::string& name) {
  Picture p;
  EXPECT_TRUE(p.load(RUN_DIR + "/" + name)) << name;
  return p;
}

// True when the screen at (x, y) shows the w x h region (sx, sy) of `pic`;
// with `keyed`, pixels of the picture's top-left colour are not compared.
bool shows(const Picture& screen, int x, int y, const Picture& pic, int sx, int sy,
           int w, int h, bool keyed) {
  const unsigned char* key = pic.at(0, 0);
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) {
      const unsigned char* p = pic.at(sx + i, sy + j);
      if (keyed && p[0] == key[0] && p[1] == key[1] && p[2] == key[2]) continue;
      if (!screen.same(x + i, y + j, p)) return false;
    }
  return true;
}

void putInt(std::string& out, int32_t v) {
  for (int i = 0; i < 4; i++) out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
}

// A closed 3 x 3 board with one mine at (2, 2).
std::string oneMineBoard() {
  const int counts[9] = {0, 0, 0, 0, 1, 1, 0, 1, 0};
  std::string out;
  putInt(out, 3);
  putInt(out, 3);
  for (int c : counts) {
    putInt(out, 0);
    putInt(out, c);
    putInt(out, 0);
  }
  putInt(out, 8);
  putInt(out, 1);
  for (int v : {2, 2, 5, 5}) putInt(out, v);
  return out;
}

class MinesweepRun : public e2e::WorkDirTest {
 protected:
  e2e::Result run(const std::string& script, const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, std::string>>& env = {},
                  const std::string& dir = RUN_DIR) {
    e2e::Run setup = setup_run(PROGRAM, script);
    setup.args = args;
    setup.dir = dir;
    setup.env = env;
    return e2e::run_checked(setup);
  }

  Picture shot(const std::string& name) {
    Picture p;
    EXPECT_TRUE(p.load(path(name))) << name;
    return p;
  }
};

// The default board seen right after the start: view at (240, 120), cursor
// on cell (25, 15), so at screen (160, 120), markers on all four edges.
void expectDefaultStart(const Picture& s) {
  const Picture other = loadPicture("other.bmp");
  const Picture tiles = loadPicture("tiles.bmp");
  EXPECT_TRUE(shows(s, 160, 120, other, 32, 32, 16, 16, true)) << "cursor";
  EXPECT_TRUE(shows(s, 0, 112, other, 16, 32, 16, 16, true)) << "left marker";
  EXPECT_TRUE(shows(s, 304, 112, other, 16, 48, 16, 16, true)) << "right marker";
  EXPECT_TRUE(shows(s, 160, 0, other, 0, 32, 16, 16, true)) << "top marker";
  EXPECT_TRUE(shows(s, 160, 224, other, 0, 48, 16, 16, true)) << "bottom marker";
  EXPECT_TRUE(shows(s, 64, 72, tiles, 0, 16, 16, 16, false)) << "closed cell";
}

}  // namespace

TEST_F(MinesweepRun, OneMineBoardWonAndLostByScriptedPresses) {
  ASSERT_TRUE(e2e::write_file(path("one.board"), oneMineBoard()));
  // The cursor starts on (1, 1); up-left and A open (0, 0), which floods.
  e2e::Result won = run("wait 300\nbutton 2\nbutton 0\nbutton 12\nwait 300\nscreenshot " +
                        path("won.bmp") + "\nbutton 8\n",
                    {path("one.board")});
  EXPECT_EQ(won.status, 0) << won.err;
  const Picture other = loadPicture("other.bmp");
  const Picture tiles = loadPicture("tiles.bmp");
  Picture s = shot("won.bmp");
  EXPECT_TRUE(shows(s, 96, 112, other, 0, 16, 128, 16, true)) << "won banner";
  // The 3 x 3 board sits in the bottom-right corner: cell (x, y) at
  // (272 + 16 x, 192 + 16 y).
  EXPECT_TRUE(shows(s, 304, 224, tiles, 0, 192, 16, 16, false)) << "mine shown";
  EXPECT_TRUE(shows(s, 288, 192, tiles, 0, 0, 16, 16, false)) << "opened empty";
  EXPECT_TRUE(shows(s, 288, 208, tiles, 0, 48 + 16, 16, 16, false)) << "a 1";

  // Down-right onto the mine loses.
  e2e::Result lost = run("wait 300\nbutton 5\nbutton 13\nwait 300\nscreenshot " +
                         path("lost.bmp") + "\nbutton 12\nbutton 14\nwait 300\nscreenshot " +
                         path("flag.bmp") + "\nquit\n",
                     {path("one.board")});
  EXPECT_EQ(lost.status, 0) << lost.err;
  s = shot("lost.bmp");
  EXPECT_TRUE(shows(s, 96, 112, other, 0, 0, 128, 16, true)) << "lost banner";
  // After the loss A does nothing, X still flags; the mine picture is drawn
  // over the flag.
  s = shot("flag.bmp");
  EXPECT_TRUE(shows(s, 96, 112, other, 0, 0, 128, 16, true));
  EXPECT_TRUE(shows(s, 272, 192, tiles, 0, 16, 16, 16, false)) << "still closed";
}

TEST_F(MinesweepRun, DefaultStartShowsTheMiddleOfTheBoard) {
  e2e::Result r = run("wait 300\nscreenshot " + path("start.bmp") + "\nbutton 8\n", {});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  expectDefaultStart(shot("start.bmp"));
}

TEST_F(MinesweepRun, BoardThatFitsTheScreenHasNoMarkers) {
  e2e::Result r = run("wait 300\nscreenshot " + path("fit.bmp") + "\nbutton 8\n", {"20", "15", "0"});
  EXPECT_EQ(r.status, 0) << r.err;
  const Picture tiles = loadPicture("tiles.bmp");
  Picture s = shot("fit.bmp");
  for (int y = 0; y < 240; y += 16)
    for (int x = 0; x < 320; x += 16) {
      if (x == 160 && y == 112) continue;  // the cursor on (10, 7)
      ASSERT_TRUE(shows(s, x, y, tiles, 0, 16, 16, 16, false)) << x << "," << y;
    }
}

TEST_F(MinesweepRun, CursorLeavesNoTrailBesideASmallBoard) {
  // 10 x 10 sits at (160, 80); the cursor walks left off the board.
  std::string script = "wait 300\n";
  for (int i = 0; i < 8; i++) script += "button 2\nwait 50\n";
  script += "wait 200\nscreenshot " + path("small.bmp") + "\nbutton 8\n";
  e2e::Result r = run(script, {"10", "10", "10"});
  EXPECT_EQ(r.status, 0) << r.err;
  Picture s = shot("small.bmp");
  const Picture other = loadPicture("other.bmp");
  // Cursor on column -3, row 5: screen (112, 160).
  EXPECT_TRUE(shows(s, 112, 160, other, 32, 32, 16, 16, true));
  const unsigned char black[3] = {0, 0, 0};
  int marks = 0;
  for (int y = 0; y < 240; y++)
    for (int x = 0; x < 160; x++) {
      const bool inCursor = x >= 112 && x < 128 && y >= 160 && y < 176;
      if (!inCursor && !s.same(x, y, black)) marks++;
    }
  EXPECT_EQ(marks, 0);
}

TEST_F(MinesweepRun, CursorShowsTheFlagUnderIt) {
  ASSERT_TRUE(e2e::write_file(path("one.board"), oneMineBoard()));
  // The cursor starts on (1, 1), drawn at (288, 208); X flags that cell.
  e2e::Result r = run("wait 300\nbutton 14\nwait 300\nscreenshot " + path("flag.bmp") +
                          "\nbutton 8\n",
                      {path("one.board")});
  EXPECT_EQ(r.status, 0) << r.err;
  const Picture tiles = loadPicture("tiles.bmp");
  const Picture s = shot("flag.bmp");
  int ink = 0;
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      const unsigned char* flag = tiles.at(x, 32 + y);
      const unsigned char* closed = tiles.at(x, 16 + y);
      if (flag[0] == closed[0] && flag[1] == closed[1] && flag[2] == closed[2]) continue;
      ink++;
      EXPECT_TRUE(s.same(288 + x, 208 + y, flag)) << "flag pixel " << x << "," << y;
    }
  EXPECT_GT(ink, 20);
}

TEST_F(MinesweepRun, CursorNeverLeavesTheScreen) {
  // Quick presses outrun the view's glide of one pixel per 10 ms: the view
  // jumps to keep the cursor in sight, and the cursor stops at the board's
  // edge (the default board is wider than the screen), row 15 at y 120.
  std::string script = "wait 300\n";
  for (int i = 0; i < 30; i++) script += "press 2\nwait 10\nrelease 2\nwait 10\n";
  script += "wait 50\nscreenshot " + path("left.bmp") + "\nwait 800\nscreenshot " +
            path("rested.bmp") + "\n";
  for (int i = 0; i < 60; i++) script += "press 6\nwait 10\nrelease 6\nwait 10\n";
  script += "wait 50\nscreenshot " + path("right.bmp") + "\nbutton 8\n";
  e2e::Result r = run(script, {});
  EXPECT_EQ(r.status, 0) << r.err;
  const Picture other = loadPicture("other.bmp");
  EXPECT_TRUE(shows(shot("left.bmp"), 0, 120, other, 32, 32, 16, 16, true)) << "column 0";
  EXPECT_TRUE(shows(shot("rested.bmp"), 0, 120, other, 32, 32, 16, 16, true)) << "column 0";
  EXPECT_TRUE(shows(shot("right.bmp"), 304, 120, other, 32, 32, 16, 16, true)) << "column 49";
}

TEST_F(MinesweepRun, StartAndWindowCloseEndWithTheLauncherOrStatusZero) {
  EXPECT_EQ(run("wait 200\nbutton 8\n", {}).status, 0);
  EXPECT_EQ(run("wait 200\nquit\n", {}).status, 0);
  const std::string launcher = path("launcher.sh");
  ASSERT_TRUE(e2e::write_executable(launcher, "#!/bin/sh\nexit 7\n"));
  EXPECT_EQ(run("wait 200\nbutton 8\n", {}, {{"DESK_LAUNCHER", launcher}}).status, 7);
}

TEST_F(MinesweepRun, BadArgumentsAndBoardFilesFallBackToTheDefaultBoard) {
  ASSERT_TRUE(e2e::write_file(path("short.board"), oneMineBoard().substr(0, 30)));
  std::string doubled = oneMineBoard();
  putInt(doubled, 0);  // one more byte group: wrong length
  ASSERT_TRUE(e2e::write_file(path("long.board"), doubled));
  std::string won = oneMineBoard();  // no closed cells left to open
  won.replace(116, 4, std::string(4, '\0'));
  ASSERT_TRUE(e2e::write_file(path("won.board"), won));
  const std::vector<std::vector<std::string>> cases = {
      {"10", "10", "150"}, {"-5", "10", "10"}, {"10", "1001", "10"},
      {"ten", "10", "10"}, {"10", "10"},        {"10", "10", "10", "10"},
      {path("short.board")}, {path("long.board")}, {path("won.board")}};
  for (const auto& args : cases) {
    e2e::Result r = run("wait 300\nscreenshot " + path("start.bmp") + "\nbutton 8\n", args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args[0] << ": " << r.err;
    expectDefaultStart(shot("start.bmp"));
  }
  // A board file that cannot be opened falls back without a word.
  e2e::Result r = run("wait 300\nscreenshot " + path("start.bmp") + "\nbutton 8\n",
                  {path("missing.board")});
  EXPECT_EQ(r.err, "");
  expectDefaultStart(shot("start.bmp"));
}

TEST_F(MinesweepRun, DisplayFailures) {
  // No screen: one line and status 1.
  e2e::Result r = run("wait 200\nbutton 8\n", {}, {{"SDL_VIDEODRIVER", "no-such-driver"}});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Couldn't init the display\n");
  // Pictures missing: the line, and the game still runs.
  r = run("wait 200\nbutton 12\nbutton 14\nwait 200\nbutton 8\n", {}, {}, work_.string());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Couldn't init the display\n");
}
