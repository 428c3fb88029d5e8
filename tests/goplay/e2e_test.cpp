// End-to-end: the real goplay driven through the desktop layer's script hook
// under the dummy video driver, each run in a fresh directory.
#include "e2e_util.h"

#include "hnd_font.h"
#include "hnd_logic.h"

#include "engine/board/board.h"
#include "engine/mokan.h"

#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace e2e;

namespace {

const Uint32 kWhite = 0xFFFFFF, kCyan = 0x00FFFF, kRed = 0xFF0000;

// Pixel of screen point (x, y) on a board of side w.
int px(int w, int x) { return hnd_board_geometry(w).origin + x * hnd_board_geometry(w).square; }
int py(int w, int y) { return hnd_board_geometry(w).origin + (w - 1 - y) * hnd_board_geometry(w).square; }

// Inside the stone at a point, away from the last-move mark.
bool black_at(const Image& p, int w, int x, int y) { return luma(p, px(w, x) + 4, py(w, y) + 4) < 90; }
// White stones are light grey; the board's wood is as light but yellow.
bool white_at(const Image& p, int w, int x, int y) {
  int sx = px(w, x) + 4, sy = py(w, y) + 4;
  return luma(p, sx, sy) > 150 && (p.rgb24(sx, sy) & 0xFF) > 140;
}
// The point looks as on the reference picture of an empty board.
bool empty_at(const Image& p, const Image& empty, int w, int x, int y) {
  return p.rgb24(px(w, x) + 4, py(w, y) + 4) == empty.rgb24(px(w, x) + 4, py(w, y) + 4);
}

// Status panel line at y offset dy (9x9 unless w is given).
bool status(const Image& p, int dy, const std::string& text, int w = 9) {
  return text_at(p, 246, hnd_board_geometry(w).origin + dy, text, kWhite);
}

struct Shots {
  std::string dir;
  Image operator()(const std::string& name) const { return picture(dir + "/" + name + ".bmp"); }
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
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, Options(), s);
  ASSERT_EQ(r.status, 0) << r.out;
  Shots shot{dir};

  Image start = shot("start");
  ASSERT_FALSE(start.empty());
  EXPECT_TRUE(status(start, 0, "Game mode"));
  EXPECT_TRUE(status(start, 20, "Black"));
  EXPECT_TRUE(status(start, 30, "plays"));
  EXPECT_TRUE(status(start, 70, "Last move"));
  EXPECT_TRUE(status(start, 80, "none"));  // no move yet
  EXPECT_TRUE(status(start, 120, "White: 0"));
  EXPECT_TRUE(status(start, 130, "Black: 0"));

  Image empty = shot("nav_start");  // Nav mode at the start: no ghost, no stones
  EXPECT_TRUE(status(empty, 0, "Nav mode"));
  EXPECT_TRUE(status(empty, 80, "none"));
  EXPECT_TRUE(empty_at(empty, empty, 9, 0, 0));

  Image two = shot("two");
  EXPECT_TRUE(black_at(two, 9, 0, 0));
  EXPECT_TRUE(white_at(two, 9, 1, 0));
  EXPECT_TRUE(status(two, 20, "Black"));
  EXPECT_TRUE(status(two, 80, "2:B1"));
  // The last move (white) carries a black mark; the black stone none.
  EXPECT_LT(luma(two, px(9, 1) + 2, py(9, 0)), 90);
  EXPECT_LT(luma(two, px(9, 0) + 2, py(9, 0)), 90);

  Image back = shot("back");
  EXPECT_TRUE(black_at(back, 9, 0, 0));
  EXPECT_TRUE(empty_at(back, empty, 9, 1, 0));
  EXPECT_TRUE(status(back, 20, "White"));
  EXPECT_TRUE(status(back, 80, "1:A1"));

  Image all = shot("nav_all");
  EXPECT_TRUE(black_at(all, 9, 0, 0));
  EXPECT_TRUE(white_at(all, 9, 1, 0));
  EXPECT_TRUE(status(all, 80, "2:B1"));

  Image one = shot("nav_one");
  EXPECT_TRUE(black_at(one, 9, 0, 0));
  EXPECT_TRUE(empty_at(one, empty, 9, 1, 0));
  EXPECT_TRUE(status(one, 20, "White"));

  Image end = shot("nav_end");
  EXPECT_TRUE(white_at(end, 9, 1, 0));
  EXPECT_TRUE(status(end, 80, "2:B1"));
  Image still = shot("nav_b_at_end");
  EXPECT_TRUE(status(still, 80, "2:B1"));
}

TEST(GoplayE2E, SaveThroughTheEditorAndLoadBack) {
  Script s;
  s.button(X).button(B).button(RIGHT).button(B)
      .button(START).button(UP).button(B)  // "Save SGF": the editor
      .shot("editor")
      .button(B).shot("saved").wait(1000);
  Options setup;
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, setup, s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image editor = picture(dir + "/editor.bmp");
  EXPECT_TRUE(text_at(editor, 30, 50, "Filename:", kWhite));
  EXPECT_TRUE(text_at(editor, 120, 50, "SAVE", kWhite));
  Image saved = picture(dir + "/saved.bmp");
  EXPECT_TRUE(text_at(saved, 120, 80, "File saved !", kRed));
  std::string sgf = read_file(dir + "/SAVE.sgf");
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
  TempDir tmp2("goplay_e2e");
  const std::string dir2 = tmp2 / "run";
  Result r2 = run(dir2, bare, l);
  ASSERT_EQ(r2.status, 0) << r2.out;
  Image browser = picture(dir2 + "/browser.bmp");
  EXPECT_TRUE(text_at(browser, 20, 15, "game.sgf", kCyan));
  Image loaded = picture(dir2 + "/loaded.bmp");
  EXPECT_TRUE(text_at(loaded, 100, 80, "File loaded !", kRed));
  Image board = picture(dir2 + "/board.bmp");
  EXPECT_TRUE(status(board, 0, "Nav mode"));
  EXPECT_TRUE(status(board, 80, "2:B1"));
  EXPECT_TRUE(black_at(board, 9, 0, 0));
  EXPECT_TRUE(white_at(board, 9, 1, 0));
}

TEST(GoplayE2E, FailedLoadKeepsTheGameAndCancelSaysNothing) {
  Options bare;
  bare.assets = false;
  bare.files.push_back({"broken.sgf", "(;SZ[9];B[aa"});
  Script s;
  s.button(X).button(B)                     // a black stone at A1
      .button(START).button(UP, 2).button(B)  // Load SGF
      .button(B).shot("not_loaded").button(B)  // the message with its reason waits for a button
      .button(DOWN).button(B).button(START)   // Save SGF, then cancel the editor
      .shot("cancelled")
      .button(X).button(RIGHT).shot("board");
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, bare, s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image nl = picture(dir + "/not_loaded.bmp");
  EXPECT_TRUE(text_at(nl, 70, 80, "File NOT loaded !", kRed));
  EXPECT_TRUE(text_at(nl, 70, 90, "expected: ]", kRed));
  Image cancelled = picture(dir + "/cancelled.bmp");
  EXPECT_FALSE(text_at(cancelled, 120, 80, "Can't save file !", kRed));
  EXPECT_TRUE(text_at(cancelled, 20, 153, "Save SGF", kCyan));
  Image board = picture(dir + "/board.bmp");
  EXPECT_TRUE(black_at(board, 9, 0, 0));
  EXPECT_TRUE(status(board, 80, "1:A1"));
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
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, Options(), s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image size13 = picture(dir + "/size13.bmp");
  EXPECT_TRUE(status(size13, 0, "Game mode", 13));
  EXPECT_TRUE(status(size13, 80, "none", 13));
  EXPECT_EQ(luma(size13, 18, 18), 0);  // grid corner at the 13x13 origin
  Image komi = picture(dir + "/komi.bmp");
  EXPECT_TRUE(black_at(komi, 13, 0, 0));
  EXPECT_TRUE(status(komi, 80, "1:A1", 13));
  Image fresh = picture(dir + "/new.bmp");
  EXPECT_TRUE(status(fresh, 80, "none", 13));
  EXPECT_FALSE(black_at(fresh, 13, 0, 0));
  std::string sgf = read_file(dir + "/SAVE.sgf");
  EXPECT_NE(sgf.find("SZ[13]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("KM[7.0]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("GN["), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("DT["), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("RU["), std::string::npos) << sgf;
  EXPECT_EQ(sgf.find(";B["), std::string::npos) << sgf;
}

TEST(GoplayE2E, ColourAndHandicapAgainstTheComputer) {
  Options setup;
  setup.settings = "go_game_mode=0\n";
  Script s;
  // Player colour white: a new game at once, the computer (black) moves first.
  s.button(UP, 10).button(B).button(X).shot("white")
      // Handicap 2 and a new game.
      .button(START).button(DOWN).button(RIGHT, 2).button(DOWN, 5).button(B).shot("handicap");
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, setup, s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image white = picture(dir + "/white.bmp");
  EXPECT_TRUE(status(white, 20, "White"));
  EXPECT_TRUE(status(white, 80, "1:pass") || status(white, 80, "1:", 9)) << "the computer moved";
  // "New game" takes the handicap set in the same menu visit: two black
  // stones on corner star points, and White, the human, moves first.
  Image h = picture(dir + "/handicap.bmp");
  int stones = 0;
  for (int x : {2, 6})
    for (int y : {2, 6}) stones += black_at(h, 9, x, y);
  EXPECT_EQ(stones, 2);
  EXPECT_TRUE(status(h, 20, "White"));
  EXPECT_TRUE(status(h, 80, "none"));
}

TEST(GoplayE2E, SettingsOutOfRangeStillStart) {
  Options setup;
  setup.settings = "go_board_width=25\nhnd_cpu_clock=999999999999\ngo_game_mode=9\n";
  Script s;
  s.button(X).shot("board");
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, setup, s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image board = picture(dir + "/board.bmp");
  EXPECT_TRUE(status(board, 0, "Game mode", 19));
}

TEST(GoplayE2E, HelpPager) {
  Script s;
  s.button(DOWN, 3).button(B).shot("h1").button(RIGHT).shot("h2")
      .button(START).button(B).shot("h3").button(START);
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, Options(), s);
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::string> lines;
  {
    std::ifstream f(std::string(GOPLAY_RUN_DIR) + "/help.txt");
    std::string line;
    while (std::getline(f, line)) lines.push_back(line.substr(0, line.find('\r')));
  }
  if (lines.empty()) lines.push_back("no help file found !");
  int n = static_cast<int>(lines.size());
  int second = hnd_help_scroll(0, n, 19, 6);
  Image h1 = picture(dir + "/h1.bmp"), h2 = picture(dir + "/h2.bmp"), h3 = picture(dir + "/h3.bmp");
  for (int i = 0; i < 19 && i < n; ++i)
    EXPECT_TRUE(text_at(h1, 20, 25 + 10 * i, lines[i].substr(0, 35), kWhite)) << i;
  EXPECT_TRUE(text_at(h2, 20, 25, lines[second].substr(0, 35), kWhite));
  EXPECT_TRUE(text_at(h3, 20, 25, lines[second].substr(0, 35), kWhite));
  // Every line is shown whole: none is longer than the viewer's 35 columns.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 35u) << line;
}

TEST(GoplayE2E, ScreenshotIsAPngOfTheBoardScreen) {
  Script s;
  s.button(UP, 5).button(B).shot("screen").button(START).shot("menu");
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, Options(), s);
  ASSERT_EQ(r.status, 0) << r.out;
  SDL_Surface* png = IMG_Load((dir + "/scr/screenshot_0.png").c_str());
  ASSERT_NE(png, nullptr) << r.out;
  EXPECT_EQ(png->w, 320);
  EXPECT_EQ(png->h, 240);
  EXPECT_EQ(png->format->BytesPerPixel, 3);
  Image screen = picture(dir + "/screen.bmp");
  int mismatches = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const Uint8* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch + 3 * x;
      Uint32 v = (p[0] << 16) | (p[1] << 8) | p[2];
      mismatches += v != (screen.rgb24(x, y) & 0xF8FCF8);
    }
  EXPECT_EQ(mismatches, 0);
  SDL_FreeSurface(png);
  Image menu = picture(dir + "/menu.bmp");
  EXPECT_TRUE(text_at(menu, 180, 105, "1", kCyan));  // the next number
}

TEST(GoplayE2E, ResignationIsRecorded) {
  Script s;
  s.button(X).button(B)                           // black plays, white to move
      .button(START).button(UP, 3).button(B)        // Resign game
      .shot("over").button(A)                       // dismiss the box
      .button(START).button(DOWN, 2).button(B).button(B).wait(1000);  // save
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, Options(), s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image over = picture(dir + "/over.bmp");
  EXPECT_TRUE(text_at(over, 25, 105, "Black wins by resignation", 0xA00000));
  std::string sgf = read_file(dir + "/SAVE.sgf");
  EXPECT_NE(sgf.find("RE[B+R]"), std::string::npos) << sgf;
}

TEST(GoplayE2E, TwoPassesEndTheGame) {
  Script s;
  s.button(X).button(Y).button(Y).shot("over").button(B).shot("after");
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, Options(), s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image over = picture(dir + "/over.bmp");
  int red = 0;
  for (int y = 100; y < 125; ++y)
    for (int x = 12; x < 228; ++x) red += (over.rgb24(x, y) & 0xF8FCF8) == 0xA00000;
  EXPECT_GT(red, 20);
  EXPECT_EQ(luma(over, 10, 90), 0);  // the box frame
  EXPECT_GT(luma(over, 30, 96), 0);  // the grid line of row 6 under the box
  EXPECT_TRUE(status(over, 20, "Black"));  // drawn before the game was over
  Image after = picture(dir + "/after.bmp");
  EXPECT_TRUE(status(after, 0, "Nav mode"));
  EXPECT_TRUE(status(after, 50, "GAME OVER"));
  // Nobody is to play any more, and the key took the box away: the rows
  // under it show again.
  EXPECT_FALSE(status(after, 20, "Black"));
  EXPECT_FALSE(status(after, 30, "plays"));
  EXPECT_GT(luma(after, 10, 90), 0);
  EXPECT_EQ(luma(after, 30, 96), 0);
}

TEST(GoplayE2E, NoScreenMeansOneLineAndStatusOne) {
  Options setup;
  setup.env.push_back({"SDL_VIDEODRIVER", "no-such-driver"});
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, setup, Script());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("goplay: cannot open"), std::string::npos) << r.out;
}

TEST(GoplayE2E, IdleUsesAlmostNoCpu) {
  Script s;
  s.button(X).wait(3000);
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, Options(), s);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_LT(r.cpu_seconds, 1.0);  // a busy loop would use about 3 s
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
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, bare, s);
  ASSERT_EQ(r.status, 0) << r.out;
  // Engine point (row, column) is screen point (row, column) here.
  Image end = picture(dir + "/end.bmp");
  EXPECT_TRUE(status(end, 80, "3:D4"));
  EXPECT_TRUE(black_at(end, 9, 0, 0) && white_at(end, 9, 1, 1) && black_at(end, 9, 2, 2) &&
              black_at(end, 9, 3, 3));
  Image y1 = picture(dir + "/y1.bmp");
  EXPECT_TRUE(status(y1, 20, "Black"));
  EXPECT_TRUE(status(y1, 80, "2:C3"));  // the setup node is current
  EXPECT_TRUE(black_at(y1, 9, 2, 2));
  EXPECT_FALSE(black_at(y1, 9, 3, 3));
  Image y2 = picture(dir + "/y2.bmp");
  EXPECT_TRUE(status(y2, 20, "White"));
  EXPECT_TRUE(status(y2, 80, "1:pass"));  // the comment node is current
  // The comment is wrapped at a blank to fit the panel.
  EXPECT_TRUE(text_at(y2, 246, 24 + 150, "only a", 0x808080));
  EXPECT_TRUE(text_at(y2, 246, 24 + 160, "comment", 0x808080));
  EXPECT_TRUE(black_at(y2, 9, 0, 0));
  EXPECT_FALSE(white_at(y2, 9, 1, 1));
  EXPECT_FALSE(black_at(y2, 9, 2, 2));
  Image y3 = picture(dir + "/y3.bmp");
  EXPECT_TRUE(status(y3, 20, "Black"));
  EXPECT_TRUE(status(y3, 80, "none"));
  EXPECT_FALSE(black_at(y3, 9, 0, 0));
  Image y4 = picture(dir + "/y4.bmp");
  EXPECT_TRUE(status(y4, 80, "none"));
}

TEST(GoplayE2E, ExitHandsOverToTheLauncher) {
  TempDir home("goplay_launcher");
  const std::string launcher = home / "gp2xmenu";
  ASSERT_TRUE(write_executable(launcher, "#!/bin/sh\npwd > " + home.path() + "/started\necho \"$0\" >> " +
                                             home.path() + "/started\n"));
  Options options;
  options.env.push_back({"DESK_LAUNCHER", launcher});
  Script s;
  s.button(DOWN, 2).button(RIGHT);  // "Exit", right acts like B
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, options, s);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(read_file(home / "started"), home.path() + "\n" + launcher + "\n");
}

}  // namespace

namespace {

// Pixels of the colour in the band of a text line (its eight rows, the
// shadow row below and the blank row before the next line) from x to the
// right edge that differ from the glyphs of exactly this text.
int stray_pixels(const Image& p, int x, int y, const std::string& text, Uint32 rgb) {
  const Uint32 mask = 0xF8FCF8;
  int stray = 0;
  for (int row = 0; row < 10; ++row)
    for (int px = x; px < 320; ++px) {
      int cell = (px - x) / 8, col = (px - x) % 8;
      bool set = row < 8 && cell < static_cast<int>(text.size()) &&
                 (hnd_font[static_cast<unsigned char>(text[cell]) * 8 + row] & (0x80 >> col));
      bool coloured = (p.rgb24(px, y + row) & mask) == (rgb & mask);
      stray += set != coloured;
    }
  return stray;
}

TEST(GoplayE2E, LongCommentsAreWrappedLineByLine) {
  const std::string comment =
      "Black takes the corner and builds a solid base; White has to answer on the right "
      "side now or lose the whole area to a later invasion.";
  Options bare;
  bare.assets = false;
  bare.files.push_back({"comment.sgf", "(;GM[1]FF[4]SZ[9]KM[6.5];B[cc]C[" + comment + "])"});
  Script s;
  s.button(UP, 2).button(B).button(B).wait(1000).shot("board");
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, bare, s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image board = picture(dir + "/board.bmp");
  ASSERT_FALSE(board.empty());
  std::vector<std::string> lines = hnd_wrap_comment(comment, 9, 6);
  ASSERT_EQ(lines.size(), 6u);  // six lines fit below the 9x9 panel
  EXPECT_EQ(lines.front(), "Black");
  EXPECT_EQ(lines.back().substr(lines.back().size() - 3), "...");  // it goes on
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(stray_pixels(board, 246, 174 + 10 * static_cast<int>(i), lines[i], 0x808080), 0)
        << "line " << i << ": " << lines[i];
}

// Returns the value of the record's RE property, or "" when it has none.
std::string result_of(const std::string& sgf) {
  size_t at = sgf.find("RE[");
  if (at == std::string::npos) return "";
  return sgf.substr(at + 3, sgf.find(']', at) - at - 3);
}

// Red pixels of the result box.
int box_red(const Image& p) {
  int red = 0;
  for (int y = 95; y < 125; ++y)
    for (int x = 12; x < 228; ++x) red += (p.rgb24(x, y) & 0xF8FCF8) == 0xA00000;
  return red;
}

// The result box shows the text somewhere on its first line.
bool box_says(const Image& p, const std::string& text) {
  for (int x = 10; x <= 30; ++x)
    if (text_at(p, x, 105, text, 0xA00000)) return true;
  return false;
}

TEST(GoplayE2E, PassesAreCountedFromTheRecord) {
  Script s;
  s.button(X)
      .button(Y).button(A).button(Y).shot("one")    // pass, take it back, pass: one pass
      .button(Y).shot("over")                       // the second pass ends the game
      .button(B).button(SELECT)                     // dismiss the box, back to Game mode
      .button(A).shot("resumed")                    // White's pass taken back
      .button(Y).shot("again")                      // passing again ends it again
      .button(B)
      .button(START).button(UP).button(B).button(B).wait(1000);  // Save SGF
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, Options(), s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image one = picture(dir + "/one.bmp");
  EXPECT_FALSE(status(one, 50, "GAME OVER"));
  EXPECT_EQ(box_red(one), 0);
  EXPECT_TRUE(status(one, 20, "White"));
  EXPECT_GT(box_red(picture(dir + "/over.bmp")), 20);
  Image resumed = picture(dir + "/resumed.bmp");
  EXPECT_EQ(box_red(resumed), 0);
  EXPECT_FALSE(status(resumed, 50, "GAME OVER"));
  EXPECT_TRUE(status(resumed, 20, "White"));
  Image again = picture(dir + "/again.bmp");
  EXPECT_GT(box_red(again), 20);

  // The record ends in two passes, and its result is the one the box showed.
  std::string sgf = read_file(dir + "/SAVE.sgf");
  ASSERT_FALSE(sgf.empty());
  EXPECT_NE(sgf.find(";B[]"), std::string::npos) << sgf;
  EXPECT_LT(sgf.find(";B[]"), sgf.find(";W[]")) << sgf;
  std::string result = result_of(sgf);
  ASSERT_GE(result.size(), 3u) << sgf;
  std::string box = result == "0" ? "No winner, Jigo"
                                  : std::string(result[0] == 'W' ? "White" : "Black") +
                                        " wins with " + result.substr(2) + " points";
  EXPECT_TRUE(box_says(again, box)) << result;
}

TEST(GoplayE2E, ResignationTakenBackLeavesNoResult) {
  Script s;
  s.button(X).button(B)                          // black plays
      .button(START).button(UP, 3).button(B)       // Resign game
      .button(B)                                   // dismiss the box (Nav mode)
      .button(A).shot("resumed")                   // take back: the game goes on
      .button(START).button(DOWN, 2).button(B).button(B).wait(1000);  // save
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, Options(), s);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_FALSE(status(picture(dir + "/resumed.bmp"), 50, "GAME OVER"));
  std::string sgf = read_file(dir + "/SAVE.sgf");
  ASSERT_FALSE(sgf.empty());
  EXPECT_EQ(result_of(sgf), "") << sgf;
  EXPECT_NE(sgf.find(";B[aa]"), std::string::npos) << sgf;  // the record itself stays
}

TEST(GoplayE2E, HeldButtonRepeats) {
  Options setup;
  setup.settings = "go_game_mode=1\ngo_board_width=19\n";
  Script s;
  s.button(X);
  s.text += "press 6\nwait 1000\nrelease 6\nwait 200\n";
  s.button(B).button(UP).shot("board");  // a stone at the cursor, then the cursor away
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, setup, s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image board = picture(dir + "/board.bmp");
  int column = -1;
  for (int x = 0; x < 19; ++x)  // the small stones: look near the centre
    if (luma(board, px(19, x) - 2, py(19, 0) + 2) < 90) column = x;
  // Once at the press, after 250 ms and then every 80 ms: about ten steps in
  // a second (fewer when the machine is slow, never more).
  EXPECT_GE(column, 3);
  EXPECT_LE(column, 12);
}

}  // namespace

namespace {

const Uint32 kPanel = 0xF4EEDC;  // behind every message

TEST(GoplayE2E, BrowserRefusesWhatIsNotAPlainFile) {
  struct {
    const char* what;
    bool fifo;
  } cases[] = {{"a FIFO", true}, {"a link to a device", false}};
  for (const auto& c : cases) {
    Options bare;
    bare.assets = false;
    if (c.fifo)
      bare.fifos.push_back("pipe.sgf");
    else
      bare.links.push_back({"zero.sgf", "/dev/zero"});
    Script s;
    s.button(X).button(B)                      // a black stone at A1
        .button(START).button(UP, 2).button(B)  // Load SGF: the one entry
        .button(B).shot("refused").button(B)
        .button(X).button(RIGHT).shot("board");
    TempDir tmp("goplay_e2e");
    const std::string dir = tmp / "run";
    Result r = run(dir, bare, s);
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.out;  // not frozen
    Image refused = picture(dir + "/refused.bmp");
    EXPECT_TRUE(text_at(refused, 70, 80, "File NOT loaded !", kRed)) << c.what;
    EXPECT_TRUE(text_at(refused, 70, 90, "not a plain file", kRed)) << c.what;
    Image board = picture(dir + "/board.bmp");
    EXPECT_TRUE(black_at(board, 9, 0, 0)) << c.what;  // the game is as it was
    EXPECT_TRUE(status(board, 80, "1:A1")) << c.what;
  }
}

TEST(GoplayE2E, LoadProblemsAreShownAndAbsurdKomiIsClamped) {
  Options bare;
  bare.assets = false;
  bare.files.push_back({"odd.sgf", "(;GM[1]FF[4]SZ[9]KM[1e30];B[ee];W[ee];B[cc])"});
  Script s;
  s.button(UP, 2).button(B).button(B).shot("message").button(B)
      .shot("board")
      .button(SELECT).button(Y).button(Y).shot("over").button(B)     // two passes
      .button(START).button(DOWN).button(B).button(B).wait(1000);     // save
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, bare, s);
  ASSERT_EQ(r.status, 0) << r.out;

  // The details do not fit from x 100: the whole message is centred.
  Image message = picture(dir + "/message.bmp");
  EXPECT_TRUE(text_at(message, (320 - 8 * 13) / 2, 80, "File loaded !", kRed));
  std::vector<std::string> details = hnd_wrap_comment(
      "move 2 onto the occupied point ee; komi 1e30 is out of range, 81.0 is used", 36, 8);
  ASSERT_GE(details.size(), 2u);
  for (size_t i = 0; i < details.size(); ++i) {
    int x = (320 - 8 * static_cast<int>(details[i].size())) / 2;
    EXPECT_TRUE(text_at(message, x, 90 + 10 * static_cast<int>(i), details[i], kRed)) << details[i];
  }
  EXPECT_EQ(message.rgb24(159, 80) & 0xF8FCF8, kPanel & 0xF8FCF8);  // a panel behind the text

  Image board = picture(dir + "/board.bmp");
  EXPECT_TRUE(status(board, 80, "1:E5"));  // the replay stopped before move 2

  // The clamped komi keeps the result inside its box.
  Image over = picture(dir + "/over.bmp");
  int inside = 0, outside = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      bool red = (over.rgb24(x, y) & 0xF8FCF8) == 0xA00000;
      bool in_box = x >= 10 && x <= 230 && y >= 90 && y <= 135;
      (in_box ? inside : outside) += red;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  std::string sgf = read_file(dir + "/SAVE.sgf");
  EXPECT_NE(sgf.find("KM[81.0]"), std::string::npos) << sgf;
}

TEST(GoplayE2E, SaveConfigMessageIsLegible) {
  Script s;
  s.button(DOWN).button(B).shot("saved").wait(1000);  // "Save config"
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, Options(), s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image saved = picture(dir + "/saved.bmp");
  EXPECT_TRUE(text_at(saved, 120, 80, "File saved !", 0x70200A));
  // Between the glyphs the light panel shows, not the dark background.
  EXPECT_EQ(saved.rgb24(119, 84) & 0xF8FCF8, kPanel & 0xF8FCF8);
  EXPECT_EQ(saved.rgb24(120 + 8 * 4 + 3, 84) & 0xF8FCF8, kPanel & 0xF8FCF8);  // the blank
  EXPECT_EQ(read_file(dir + "/hndmokan.cfg"),
            "hnd_cpu_clock=200\ngo_handicap=0\ngo_game_mode=1\ngo_komi=65\ngo_level=5\n"
            "go_player_color=1\ngo_board_width=9\n");
}

}  // namespace

namespace {

TEST(GoplayE2E, NamesWithOtherBytesAreReadableAndDistinct) {
  // Two names in UTF-8 that differ only in bytes above 127.
  const std::string names[] = {"\xC3\xA9t\xC3\xA9.sgf", "\xC3\xA8t\xC3\xA8.sgf"};
  Options bare;
  bare.assets = false;
  for (const std::string& n : names) bare.files.push_back({n, "(;SZ[9])"});
  Script s;
  s.button(UP, 2).button(B).shot("browser").button(START);
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, bare, s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image browser = picture(dir + "/browser.bmp");
  ASSERT_FALSE(browser.empty());
  // Each name is drawn glyph for glyph on one of the first two lines (in
  // directory order; the first line highlighted) ...
  for (const std::string& n : names) {
    bool first = stray_pixels(browser, 20, 15, n, kCyan) == 0;
    bool second = stray_pixels(browser, 20, 25, n, kWhite) == 0;
    EXPECT_TRUE(first != second) << n;
  }
  // ... and the two lines look different.
  int different = 0;
  for (int row = 0; row < 8; ++row)
    for (int x = 20; x < 20 + 8 * 9; ++x)
      different += (browser.rgb24(x, 15 + row) != 0) != (browser.rgb24(x, 25 + row) != 0);
  EXPECT_GT(different, 8);
}

}  // namespace

// A short 9x9 game against the computer, played with the console's
// buttons: every answer of the computer is a legal move (a stone at least
// in the opening), and the saved record holds both sides' moves in turn.
TEST(GoplayE2E, ComputerAnswersWithLegalMovesOnNineByNine) {
  Options setup;
  setup.settings = "go_game_mode=0\n";
  Script s;
  s.button(X);  // leave the menu: Black (the human) to play
  // Six points around the centre; those the computer took first (it may
  // answer in two of the corners) are refused.
  s.button(RIGHT, 4).button(UP, 4).button(B).wait(1500);
  s.button(RIGHT, 2).button(B).wait(1500);
  s.button(LEFT, 4).button(DOWN, 2).button(B).wait(1500);
  s.button(RIGHT, 4).button(B).wait(1500);
  s.button(LEFT, 4).button(UP, 4).button(B).wait(1500);
  s.button(RIGHT, 4).button(B).wait(1500).shot("board");
  s.button(START).button(UP).button(B).button(B).wait(1000);  // Save SGF
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, setup, s);
  ASSERT_EQ(r.status, 0) << r.out;
  std::string sgf = read_file(dir + "/SAVE.sgf");
  ASSERT_NE(sgf.find("SZ[9]"), std::string::npos) << sgf;

  // Replay the record on the engine's board: every move must be legal.
  init_mokan(8.0f, 0);
  mokan_clear_board(9);
  int expected = BLACK, black_moves = 0, white_moves = 0, white_stones = 0;
  for (size_t at = sgf.find(';'); at != std::string::npos; at = sgf.find(';', at + 1)) {
    char who = sgf[at + 1];
    if ((who != 'B' && who != 'W') || sgf[at + 2] != '[') continue;
    int color = who == 'B' ? BLACK : WHITE;
    EXPECT_EQ(expected, color) << "moves alternate: " << sgf;
    std::string point = sgf.substr(at + 3, sgf.find(']', at) - at - 3);
    int i = -1, j = -1;
    if (point.size() == 2 && point != "tt") {
      j = point[0] - 'a';
      i = point[1] - 'a';
      ASSERT_TRUE(mokan_is_legal(i, j, color)) << point << " in " << sgf;
      white_stones += color == WHITE;
    }
    else
      ASSERT_TRUE(point.empty() || point == "tt") << point << " in " << sgf;
    mokan_play_move(i, j, color);
    (color == BLACK ? black_moves : white_moves)++;
    expected = OTHER_COLOR(color);
  }
  EXPECT_GE(black_moves, 3) << sgf;
  EXPECT_EQ(black_moves, white_moves) << "the computer answered every move: " << sgf;
  EXPECT_GE(white_stones, 1) << "the computer played a stone: " << sgf;
  Image board = picture(dir + "/board.bmp");
  EXPECT_TRUE(status(board, 20, "Black")) << "the human plays next";
}

namespace {

// Counts the non-overlapping occurrences of what in text.
int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
    ++n;
  return n;
}

TEST(GoplayE2E, NewGameUsesTheSettingsJustChanged) {
  Script s;
  // The menu opens on "Back to game": handicap 4, komi 7.0 and level 6 in
  // one visit, then "New game" at once.
  s.button(UP, 9).button(RIGHT, 4)
      .button(DOWN).button(RIGHT)
      .button(DOWN).button(RIGHT)
      .button(DOWN, 3).button(B).shot("new")
      .button(START).button(DOWN, 3).button(B).button(B).wait(1000);  // Save SGF
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, Options(), s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image fresh = picture(dir + "/new.bmp");
  EXPECT_TRUE(status(fresh, 20, "White"));  // handicap stones placed: White moves
  std::string sgf = read_file(dir + "/SAVE.sgf");
  EXPECT_NE(sgf.find("HA[4]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("KM[7.0]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("level 6]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("AB["), std::string::npos) << sgf;
}

TEST(GoplayE2E, PlayingATakenBackMoveAgainFollowsTheRecord) {
  Script s;
  s.button(X)
      .button(B).button(A)                       // black A1, taken back
      .button(RIGHT).button(B).button(A)         // black B1 instead, taken back
      .button(LEFT).button(B)                    // black A1 again: the first line
      .button(Y).button(A).button(Y)             // white passes twice over
      .button(START).button(UP).button(B).button(B).wait(1000);  // Save SGF
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, Options(), s);
  ASSERT_EQ(r.status, 0) << r.out;
  std::string sgf = read_file(dir + "/SAVE.sgf");
  ASSERT_FALSE(sgf.empty());
  // Each move once: A1 with White's pass after it as the main line, B1 as
  // the variation.
  EXPECT_EQ(occurrences(sgf, ";B[aa]"), 1) << sgf;
  EXPECT_EQ(occurrences(sgf, ";W[]"), 1) << sgf;
  EXPECT_EQ(occurrences(sgf, ";B[ab]"), 1) << sgf;
  EXPECT_LT(sgf.find(";B[aa]"), sgf.find(";W[]")) << sgf;
  EXPECT_LT(sgf.find(";W[]"), sgf.find(";B[ab]")) << sgf;
}

TEST(GoplayE2E, CommentsInUtf8AreShownInPlainLetters) {
  Options bare;
  bare.assets = false;
  bare.files.push_back({"utf8.sgf",
                        "(;GM[1]FF[4]CA[UTF-8]SZ[9];B[cc]C[Caf\xC3\xA9 \xE5\x9B\xB2\xE7\xA2\x81])"});
  Script s;
  s.button(UP, 2).button(B).button(B).wait(1000).shot("board");
  TempDir tmp("goplay_e2e");
  const std::string dir = tmp / "run";
  Result r = run(dir, bare, s);
  ASSERT_EQ(r.status, 0) << r.out;
  Image board = picture(dir + "/board.bmp");
  ASSERT_FALSE(board.empty());
  EXPECT_EQ(stray_pixels(board, 246, 174, "Cafe ??", 0x808080), 0);
}

}  // namespace
