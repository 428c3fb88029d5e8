// End-to-end: the real goplay driven through the desktop layer's script hook
// under the dummy video driver, each run in a fresh directory.
#include "e2e_util.h"

#include "hnd_logic.h"

#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <string>
#include <vector>

using namespace e2e;

namespace {

const Uint32 kWhite = 0xFFFFFF, kCyan = 0x00FFFF, kRed = 0xFF0000;

// Pixel of screen point (x, y) on a board of side w.
int px(int w, int x) { return hnd_board_geometry(w).origin + x * hnd_board_geometry(w).square; }
int py(int w, int y) { return hnd_board_geometry(w).origin + (w - 1 - y) * hnd_board_geometry(w).square; }

// Inside the stone at a point, away from the last-move mark.
bool black_at(const Picture& p, int w, int x, int y) { return p.luma(px(w, x) + 4, py(w, y) + 4) < 90; }
// White stones are light grey; the board's wood is as light but yellow.
bool white_at(const Picture& p, int w, int x, int y) {
  int sx = px(w, x) + 4, sy = py(w, y) + 4;
  return p.luma(sx, sy) > 150 && (p.rgb(sx, sy) & 0xFF) > 140;
}
// The point looks as on the reference picture of an empty board.
bool empty_at(const Picture& p, const Picture& empty, int w, int x, int y) {
  return p.rgb(px(w, x) + 4, py(w, y) + 4) == empty.rgb(px(w, x) + 4, py(w, y) + 4);
}

// Status panel line at y offset dy (9x9 unless w is given).
bool status(const Picture& p, int dy, const std::string& text, int w = 9) {
  return text_at(p, 246, hnd_board_geometry(w).origin + dy, text, kWhite);
}

struct Shots {
  std::string dir;
  Picture operator()(const std::string& name) const { return Picture(dir + "/" + name + ".bmp"); }
};

TEST(GoplayE2E, PlayTakeBackAndBrowse) {
  Script s;
  s.button(X).shot("start")
      .button(B).button(RIGHT).button(B).button(RIGHT).shot("two")
      .button(A).shot("back")
      .button(SELECT).button(R).shot("nav_start")
      .button(X).shot("nav_all")
      .button(Y).shot("nav_one")
      .button(L).shot("nav_end")
      .button(B).shot("nav_b_at_end");
  Outcome r = run(Options(), s);
  ASSERT_EQ(r.status, 0) << r.output;
  Shots shot{r.dir};

  Picture start = shot("start");
  ASSERT_TRUE(start.ok());
  EXPECT_TRUE(status(start, 0, "Game mode"));
  EXPECT_TRUE(status(start, 20, "Black"));
  EXPECT_TRUE(status(start, 30, "plays"));
  EXPECT_TRUE(status(start, 70, "Last move"));
  EXPECT_TRUE(status(start, 80, "0:pass"));
  EXPECT_TRUE(status(start, 120, "White: 0"));
  EXPECT_TRUE(status(start, 130, "Black: 0"));

  Picture empty = shot("nav_start");  // Nav mode at the start: no ghost, no stones
  EXPECT_TRUE(status(empty, 0, "Nav mode"));
  EXPECT_TRUE(status(empty, 80, "0:pass"));
  EXPECT_TRUE(empty_at(empty, empty, 9, 0, 0));

  Picture two = shot("two");
  EXPECT_TRUE(black_at(two, 9, 0, 0));
  EXPECT_TRUE(white_at(two, 9, 1, 0));
  EXPECT_TRUE(status(two, 20, "Black"));
  EXPECT_TRUE(status(two, 80, "2:B1"));
  // The last move (white) carries a black mark; the black stone none.
  EXPECT_LT(two.luma(px(9, 1) + 2, py(9, 0)), 90);
  EXPECT_LT(two.luma(px(9, 0) + 2, py(9, 0)), 90);

  Picture back = shot("back");
  EXPECT_TRUE(black_at(back, 9, 0, 0));
  EXPECT_TRUE(empty_at(back, empty, 9, 1, 0));
  EXPECT_TRUE(status(back, 20, "White"));
  EXPECT_TRUE(status(back, 80, "1:A1"));

  Picture all = shot("nav_all");
  EXPECT_TRUE(black_at(all, 9, 0, 0));
  EXPECT_TRUE(white_at(all, 9, 1, 0));
  EXPECT_TRUE(status(all, 80, "2:B1"));

  Picture one = shot("nav_one");
  EXPECT_TRUE(black_at(one, 9, 0, 0));
  EXPECT_TRUE(empty_at(one, empty, 9, 1, 0));
  EXPECT_TRUE(status(one, 20, "White"));

  Picture end = shot("nav_end");
  EXPECT_TRUE(white_at(end, 9, 1, 0));
  EXPECT_TRUE(status(end, 80, "2:B1"));
  Picture still = shot("nav_b_at_end");
  EXPECT_TRUE(status(still, 80, "2:B1"));
  remove_tree(r.dir + "/..");
}

TEST(GoplayE2E, SaveThroughTheEditorAndLoadBack) {
  Script s;
  s.button(X).button(B).button(RIGHT).button(B)
      .button(START).button(UP).button(B)  // "Save SGF": the editor
      .shot("editor")
      .button(B).shot("saved").wait(1000);
  Options setup;
  Outcome r = run(setup, s);
  ASSERT_EQ(r.status, 0) << r.output;
  Picture editor(r.dir + "/editor.bmp");
  EXPECT_TRUE(text_at(editor, 30, 50, "Filename:", kWhite));
  EXPECT_TRUE(text_at(editor, 120, 50, "SAVE", kWhite));
  Picture saved(r.dir + "/saved.bmp");
  EXPECT_TRUE(text_at(saved, 120, 80, "File saved !", kRed));
  std::string sgf = read_file(r.dir + "/SAVE.sgf");
  ASSERT_FALSE(sgf.empty());
  EXPECT_NE(sgf.find("SZ[9]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("KM[6.5]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("HA[0]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("AP[Mokan:3.6]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find(";B[aa]"), std::string::npos) << sgf;
  EXPECT_LT(sgf.find(";B[aa]"), sgf.find(";W[ab]")) << sgf;

  // Load it into a fresh program: only the record is in its directory.
  Options bare;
  bare.assets = false;
  bare.files.push_back({"game.sgf", sgf});
  Script l;
  l.button(UP, 2).button(B).shot("browser").button(B).shot("loaded").wait(1000).shot("board");
  Outcome r2 = run(bare, l);
  ASSERT_EQ(r2.status, 0) << r2.output;
  Picture browser(r2.dir + "/browser.bmp");
  EXPECT_TRUE(text_at(browser, 20, 15, "game.sgf", kCyan));
  Picture loaded(r2.dir + "/loaded.bmp");
  EXPECT_TRUE(text_at(loaded, 100, 80, "File loaded !", kRed));
  Picture board(r2.dir + "/board.bmp");
  EXPECT_TRUE(status(board, 0, "Nav mode"));
  EXPECT_TRUE(status(board, 80, "2:B1"));
  EXPECT_TRUE(black_at(board, 9, 0, 0));
  EXPECT_TRUE(white_at(board, 9, 1, 0));
  remove_tree(r.dir + "/..");
  remove_tree(r2.dir + "/..");
}

TEST(GoplayE2E, FailedLoadKeepsTheGameAndCancelSaysNothing) {
  Options bare;
  bare.assets = false;
  bare.files.push_back({"broken.sgf", "(;SZ[9];B[aa"});
  Script s;
  s.button(X).button(B)                     // a black stone at A1
      .button(START).button(UP, 2).button(B)  // Load SGF
      .button(B).shot("not_loaded").wait(1000)
      .button(DOWN).button(B).button(START)   // Save SGF, then cancel the editor
      .shot("cancelled")
      .button(X).button(RIGHT).shot("board");
  Outcome r = run(bare, s);
  ASSERT_EQ(r.status, 0) << r.output;
  Picture nl(r.dir + "/not_loaded.bmp");
  EXPECT_TRUE(text_at(nl, 70, 80, "File NOT loaded !", kRed));
  Picture cancelled(r.dir + "/cancelled.bmp");
  EXPECT_FALSE(text_at(cancelled, 120, 80, "Can't save file !", kRed));
  EXPECT_TRUE(text_at(cancelled, 20, 153, "Save SGF", kCyan));
  Picture board(r.dir + "/board.bmp");
  EXPECT_TRUE(black_at(board, 9, 0, 0));
  EXPECT_TRUE(status(board, 80, "1:A1"));
  remove_tree(r.dir + "/..");
}

TEST(GoplayE2E, MenuChangesStartNewGames) {
  Script s;
  s.button(X).button(B)                          // black at A1 on 9x9
      .button(START).button(UP, 11).button(RIGHT, 4).button(X)  // board size 13
      .shot("size13")
      .button(B).button(RIGHT)                    // black at A1 on 13x13
      .button(START).button(DOWN, 3).button(RIGHT)  // komi 7.0, same game
      .button(X).shot("komi")
      .button(START).button(DOWN, 4).button(B)    // New game
      .button(RIGHT).shot("new")
      .button(START).button(DOWN, 3).button(B).button(B).wait(1000);  // save
  Outcome r = run(Options(), s);
  ASSERT_EQ(r.status, 0) << r.output;
  Picture size13(r.dir + "/size13.bmp");
  EXPECT_TRUE(status(size13, 0, "Game mode", 13));
  EXPECT_TRUE(status(size13, 80, "0:pass", 13));
  EXPECT_EQ(size13.luma(18, 18), 0);  // grid corner at the 13x13 origin
  Picture komi(r.dir + "/komi.bmp");
  EXPECT_TRUE(black_at(komi, 13, 0, 0));
  EXPECT_TRUE(status(komi, 80, "1:A1", 13));
  Picture fresh(r.dir + "/new.bmp");
  EXPECT_TRUE(status(fresh, 80, "0:pass", 13));
  EXPECT_FALSE(black_at(fresh, 13, 0, 0));
  std::string sgf = read_file(r.dir + "/SAVE.sgf");
  EXPECT_NE(sgf.find("SZ[13]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("KM[7.0]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("GN["), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("DT["), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("RU["), std::string::npos) << sgf;
  EXPECT_EQ(sgf.find(";B["), std::string::npos) << sgf;
  remove_tree(r.dir + "/..");
}

TEST(GoplayE2E, ColourAndHandicapAgainstTheComputer) {
  Options setup;
  setup.settings = "go_game_mode=0\n";
  Script s;
  // Player colour white: a new game at once, the computer (black) moves first.
  s.button(UP, 10).button(B).button(X).shot("white")
      // Handicap 2 and a new game.
      .button(START).button(DOWN).button(RIGHT, 2).button(DOWN, 5).button(B).shot("handicap");
  Outcome r = run(setup, s);
  ASSERT_EQ(r.status, 0) << r.output;
  Picture white(r.dir + "/white.bmp");
  EXPECT_TRUE(status(white, 20, "White"));
  EXPECT_TRUE(status(white, 80, "1:pass") || status(white, 80, "1:", 9)) << "the computer moved";
  Picture h(r.dir + "/handicap.bmp");
  bool stones = black_at(h, 9, 2, 2) && black_at(h, 9, 6, 6);
  // White, the human, moves first exactly when handicap stones were placed;
  // otherwise the computer (black) has moved already.
  if (stones)
    EXPECT_TRUE(status(h, 20, "White") && status(h, 80, "0:pass"));
  else
    EXPECT_TRUE(status(h, 20, "White") && status(h, 80, "1:pass"));
  remove_tree(r.dir + "/..");
}

TEST(GoplayE2E, SettingsOutOfRangeStillStart) {
  Options setup;
  setup.settings = "go_board_width=25\nhnd_cpu_clock=999999999999\ngo_game_mode=9\n";
  Script s;
  s.button(X).shot("board");
  Outcome r = run(setup, s);
  ASSERT_EQ(r.status, 0) << r.output;
  Picture board(r.dir + "/board.bmp");
  EXPECT_TRUE(status(board, 0, "Game mode", 19));
  remove_tree(r.dir + "/..");
}

TEST(GoplayE2E, HelpPager) {
  Script s;
  s.button(DOWN, 3).button(B).shot("h1").button(RIGHT).shot("h2")
      .button(START).button(B).shot("h3").button(START);
  Outcome r = run(Options(), s);
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<std::string> lines;
  {
    std::ifstream f(std::string(GOPLAY_RUN_DIR) + "/help.txt");
    std::string line;
    while (std::getline(f, line)) lines.push_back(line.substr(0, line.find('\r')));
  }
  if (lines.empty()) lines.push_back("no help file found !");
  int n = static_cast<int>(lines.size());
  int second = hnd_help_scroll(0, n, 19, 6);
  Picture h1(r.dir + "/h1.bmp"), h2(r.dir + "/h2.bmp"), h3(r.dir + "/h3.bmp");
  for (int i = 0; i < 19 && i < n; ++i)
    EXPECT_TRUE(text_at(h1, 20, 25 + 10 * i, lines[i].substr(0, 35), kWhite)) << i;
  EXPECT_TRUE(text_at(h2, 20, 25, lines[second].substr(0, 35), kWhite));
  EXPECT_TRUE(text_at(h3, 20, 25, lines[second].substr(0, 35), kWhite));
  // Every line is shown whole: none is longer than the viewer's 35 columns.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 35u) << line;
  remove_tree(r.dir + "/..");
}

TEST(GoplayE2E, ScreenshotIsAPngOfTheBoardScreen) {
  Script s;
  s.button(UP, 5).button(B).shot("screen").button(START).shot("menu");
  Outcome r = run(Options(), s);
  ASSERT_EQ(r.status, 0) << r.output;
  SDL_Surface* png = IMG_Load((r.dir + "/scr/screenshot_0.png").c_str());
  ASSERT_NE(png, nullptr) << r.output;
  EXPECT_EQ(png->w, 320);
  EXPECT_EQ(png->h, 240);
  EXPECT_EQ(png->format->BytesPerPixel, 3);
  Picture screen(r.dir + "/screen.bmp");
  int mismatches = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const Uint8* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch + 3 * x;
      Uint32 v = (p[0] << 16) | (p[1] << 8) | p[2];
      mismatches += v != (screen.rgb(x, y) & 0xF8FCF8);
    }
  EXPECT_EQ(mismatches, 0);
  SDL_FreeSurface(png);
  Picture menu(r.dir + "/menu.bmp");
  EXPECT_TRUE(text_at(menu, 180, 105, "1", kCyan));  // the next number
  remove_tree(r.dir + "/..");
}

TEST(GoplayE2E, ResignationIsRecorded) {
  Script s;
  s.button(X).button(B)                           // black plays, white to move
      .button(START).button(UP, 3).button(B)        // Resign game
      .shot("over").button(A)                       // dismiss the box
      .button(START).button(DOWN, 2).button(B).button(B).wait(1000);  // save
  Outcome r = run(Options(), s);
  ASSERT_EQ(r.status, 0) << r.output;
  Picture over(r.dir + "/over.bmp");
  EXPECT_TRUE(text_at(over, 25, 105, "Black wins by resignation", 0xA00000));
  std::string sgf = read_file(r.dir + "/SAVE.sgf");
  EXPECT_NE(sgf.find("RE[B+R]"), std::string::npos) << sgf;
  remove_tree(r.dir + "/..");
}

TEST(GoplayE2E, TwoPassesEndTheGame) {
  Script s;
  s.button(X).button(Y).button(Y).shot("over").button(B).shot("after");
  Outcome r = run(Options(), s);
  ASSERT_EQ(r.status, 0) << r.output;
  Picture over(r.dir + "/over.bmp");
  int red = 0;
  for (int y = 100; y < 125; ++y)
    for (int x = 12; x < 228; ++x) red += (over.rgb(x, y) & 0xF8FCF8) == 0xA00000;
  EXPECT_GT(red, 20);
  EXPECT_EQ(over.luma(10, 90), 0);  // the box frame
  Picture after(r.dir + "/after.bmp");
  EXPECT_TRUE(status(after, 0, "Nav mode"));
  EXPECT_TRUE(status(after, 50, "GAME OVER"));
  remove_tree(r.dir + "/..");
}

TEST(GoplayE2E, NoScreenMeansOneLineAndStatusOne) {
  Options setup;
  setup.env.push_back({"SDL_VIDEODRIVER", "no-such-driver"});
  Outcome r = run(setup, Script());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("goplay: cannot open"), std::string::npos) << r.output;
  remove_tree(r.dir + "/..");
}

TEST(GoplayE2E, IdleUsesAlmostNoCpu) {
  Script s;
  s.button(X).wait(3000);
  Outcome r = run(Options(), s);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_LT(r.cpu_seconds, 1.0);  // a busy loop would use about 3 s
  remove_tree(r.dir + "/..");
}

}  // namespace

namespace {

// A record with a comment-only node and a setup node between its moves.
const char kMixedRecord[] =
    "(;GM[1]FF[4]SZ[9]KM[6.5]\n;B[aa]\n;C[only a comment]\n;W[bb]\n;AB[cc]\n;B[dd])\n";

TEST(GoplayE2E, TakingBackStepsOverCommentAndSetupNodes) {
  Options bare;
  bare.assets = false;
  bare.files.push_back({"mixed.sgf", kMixedRecord});
  Script s;
  s.button(UP, 2).button(B).button(B).wait(1000)   // load: Nav mode at the end
      .shot("end")
      .button(Y).shot("y1")   // B[dd] taken back; the setup stone stays
      .button(Y).shot("y2")   // W[bb] taken back, and the setup after it
      .button(Y).shot("y3")   // B[aa] taken back over the comment node
      .button(Y).shot("y4");  // nothing left to take back
  Outcome r = run(bare, s);
  ASSERT_EQ(r.status, 0) << r.output;
  // Engine point (row, column) is screen point (row, column) here.
  Picture end(r.dir + "/end.bmp");
  EXPECT_TRUE(status(end, 80, "3:D4"));
  EXPECT_TRUE(black_at(end, 9, 0, 0) && white_at(end, 9, 1, 1) && black_at(end, 9, 2, 2) &&
              black_at(end, 9, 3, 3));
  Picture y1(r.dir + "/y1.bmp");
  EXPECT_TRUE(status(y1, 20, "Black"));
  EXPECT_TRUE(status(y1, 80, "2:C3"));  // the setup node is current
  EXPECT_TRUE(black_at(y1, 9, 2, 2));
  EXPECT_FALSE(black_at(y1, 9, 3, 3));
  Picture y2(r.dir + "/y2.bmp");
  EXPECT_TRUE(status(y2, 20, "White"));
  EXPECT_TRUE(status(y2, 80, "1:pass"));  // the comment node is current
  // Text that reaches the right edge goes on 8 pixels lower.
  EXPECT_TRUE(text_at(y2, 246, 24 + 150, "only a co", 0x808080));
  EXPECT_TRUE(text_at(y2, 246, 24 + 158, "mment", 0x808080));
  EXPECT_TRUE(black_at(y2, 9, 0, 0));
  EXPECT_FALSE(white_at(y2, 9, 1, 1));
  EXPECT_FALSE(black_at(y2, 9, 2, 2));
  Picture y3(r.dir + "/y3.bmp");
  EXPECT_TRUE(status(y3, 20, "Black"));
  EXPECT_TRUE(status(y3, 80, "0:pass"));
  EXPECT_FALSE(black_at(y3, 9, 0, 0));
  Picture y4(r.dir + "/y4.bmp");
  EXPECT_TRUE(status(y4, 80, "0:pass"));
  remove_tree(r.dir + "/..");
}

TEST(GoplayE2E, ExitHandsOverToTheLauncher) {
  char tmpl[] = "/tmp/goplay_launcher_XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::string launcher = dir + "/gp2xmenu";
  {
    std::ofstream f(launcher);
    f << "#!/bin/sh\npwd > " << dir << "/started\necho \"$0\" >> " << dir << "/started\n";
  }
  chmod(launcher.c_str(), 0755);
  Options options;
  options.env.push_back({"DESK_LAUNCHER", launcher});
  Script s;
  s.button(DOWN, 2).button(RIGHT);  // "Exit", right acts like B
  Outcome r = run(options, s);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(read_file(dir + "/started"), dir + "\n" + launcher + "\n");
  remove_tree(r.dir + "/..");
  remove_tree(dir);
}

}  // namespace
