// Runs the real program under the dummy video and audio drivers, drives it
// with a desktop-layer script and checks its screenshots, exit status and
// messages.
#include "assetgen/font.h"
#include "assets/glyphs.h"
#include "bitfont.h"
#include "e2e_gtest.h"

#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string PROGRAM = ATOMFIELD_PROGRAM;
const std::string RUN_DIR = fs::path(ATOMFIELD_PROGRAM).parent_path().string();

using Env = std::vector<std::pair<std::string, std::string>>;

class AtomfieldRun : public e2e::WorkDirTest {
 protected:
  // The program in `dir` with the script; its files stay in the test's own
  // directory.
  e2e::Run setup(const std::string& script, const std::string& dir, const Env& env) const {
    e2e::Run r = setup_run(PROGRAM, script);
    r.dir = dir;
    r.env = env;
    return r;
  }

  e2e::Result run(const std::string& script, const std::string& dir = RUN_DIR,
                  const Env& env = {}) {
    return e2e::run_checked(setup(script, dir, env));
  }
};

// A screenshot as 24-bit RGB.
struct Shot : e2e::Image {
  bool ink(int x, int y) const {
    const unsigned char* p = at(x, y);
    return std::abs(p[0] - 153) > 24 || std::abs(p[1] - 153) > 24 ||
           std::abs(p[2] - 153) > 24;
  }
};

// The pixels text would cover, written with the game's font at (x, y), as a
// row-major mask of width `w`.
std::vector<bool> textMask(const char* text, int x, int y, int w) {
  BitmapFont* font = fontLoad(SDL_LoadBMP((RUN_DIR + "/bitmaps/font.bmp").c_str()));
  EXPECT_NE(font, nullptr);
  const int h = fontTextHeight(font);
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, x + w, y + h, 32,
                                        0xff0000, 0xff00, 0xff, 0);
  SDL_FillRect(s, nullptr, 0xffffff);
  fontWrite(s, font, x, y, text);
  std::vector<bool> mask;
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++)
      mask.push_back(static_cast<Uint32*>(s->pixels)[(y + j) * s->pitch / 4 + x + i] == 0);
  SDL_FreeSurface(s);
  fontFree(font);
  return mask;
}

// True when the screen shows exactly `text` at (x, y) and nothing else in
// the `w` pixels from x on those rows.
bool showsText(const Shot& shot, const char* text, int x, int y, int w) {
  const std::vector<bool> want = textMask(text, x, y, w);
  const int h = static_cast<int>(want.size()) / w;
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++)
      if (shot.ink(x + i, y + j) != want[j * w + i]) return false;
  return true;
}

// Whether the text at (x, y) is drawn in the highlight colour.
bool highlighted(const Shot& shot, int x, int y, int w) {
  for (int j = 0; j < 9; j++)
    for (int i = 0; i < w; i++)
      if (shot.ink(x + i, y + j)) {
        const unsigned char* p = shot.at(x + i, y + j);
        return p[0] > 200 && p[1] > 150 && p[2] < 80;
      }
  return false;
}

std::string keys(const std::string& name, int times) {
  std::string s;
  for (int i = 0; i < times; i++) s += "key " + name + "\n";
  return s;
}

}  // namespace

TEST_F(AtomfieldRun, MenuItemsCycleThroughTheirTexts) {
  std::string script = "wait 300\nscreenshot " + path("m0.bmp") + "\n" + keys("up", 5);
  int n = 1;
  auto shot = [&]() { return "screenshot " + path("m" + std::to_string(n++) + ".bmp") + "\n"; };
  // Each step: keys, then a screenshot.  The comments name the shots.
  const char* steps[] = {
      "key return\n", "key return\n", "key return\n", "key return\n",
      "key return\n",                  // m1..m5: the red player's kinds
      "key up\n",                      // m6: Up on the first item
      "key down\nkey return\n",        // m7: blue
      "key down\nkey return\n",        // m8: 6x6
      "key return\n", "key return\n",  // m9, m10: 8x8, 10x10
      "key down\nkey return\n",        // m11: controls
      "key down\nkey return\n",        // m12: sound off
      "key return\n",                  // m13: sound on
      "key down\nkey down\nkey down\nkey down\nkey down\n",  // m14: Exit
  };
  for (const char* step : steps) {
    script += step;
    script += shot();
  }
  script += "quit\n";
  e2e::Result r = run(script);
  EXPECT_EQ(r.status, 0) << r.err;

  struct Expect { int shot; int y; const char* text; };
  const Expect expects[] = {
      {0, 80, "Red Player:  Human"},       {0, 90, "Blue Player:  Computer 4"},
      {0, 110, "Boardsize:  10x10"},       {0, 120, "Controls:  Cursor"},
      {0, 130, "Sound:  on"},              {0, 150, "Start Game"},
      {0, 170, "Exit"},
      {1, 80, "Red Player:  Computer 1"},  {2, 80, "Red Player:  Computer 2"},
      {3, 80, "Red Player:  Computer 3"},  {4, 80, "Red Player:  Computer 4"},
      {5, 80, "Red Player:  Human"},       {7, 90, "Blue Player:  Human"},
      {8, 110, "Boardsize:  6x6"},         {9, 110, "Boardsize:  8x8"},
      {10, 110, "Boardsize:  10x10"},      {11, 120, "Controls:  Cursor"},
      {12, 130, "Sound:  off"},            {13, 130, "Sound:  on"},
  };
  for (const Expect& e : expects) {
    Shot s;
    ASSERT_TRUE(s.load(path("m" + std::to_string(e.shot) + ".bmp"))) << e.shot;
    EXPECT_TRUE(showsText(s, e.text, 30, e.y, 260)) << "shot " << e.shot << ": " << e.text;
  }
  Shot s;
  ASSERT_TRUE(s.load(path("m0.bmp")));
  EXPECT_TRUE(highlighted(s, 30, 150, 100));
  EXPECT_FALSE(highlighted(s, 30, 80, 100));
  ASSERT_TRUE(s.load(path("m6.bmp")));
  EXPECT_TRUE(highlighted(s, 30, 80, 100));  // Up on the first item stays
  ASSERT_TRUE(s.load(path("m12.bmp")));
  EXPECT_TRUE(highlighted(s, 30, 130, 100));  // changed text stays highlighted
  EXPECT_FALSE(highlighted(s, 30, 120, 100));
  ASSERT_TRUE(s.load(path("m14.bmp")));
  EXPECT_TRUE(highlighted(s, 30, 170, 40));  // Down stops at the last item
}

TEST_F(AtomfieldRun, ComputersPlayASixBySixGameToTheEnd) {
  // Red: Computer 2, Blue: Computer 4, board 6x6.
  std::string script = "wait 300\n" + keys("up", 5) + keys("return", 2) +
                       keys("down", 2) + "key return\n" + keys("down", 3) +
                       "key return\n";
  for (int i = 0; i < 60; i++)
    script += "wait 1000\nscreenshot " + path("g" + std::to_string(i) + ".bmp") + "\n";
  script += "quit\n";
  e2e::Process program(setup(script, RUN_DIR, {}));

  // Watch the screenshots until the side panel names a winner; a shot is
  // complete once the next one exists.
  Shot last;
  bool over = false;
  int winner = -1;
  for (int i = 0; i < 59 && !over; i++) {
    const std::string next = path("g" + std::to_string(i + 1) + ".bmp");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(next) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(last.load(path("g" + std::to_string(i) + ".bmp"))) << i;
    if (showsText(last, "RED WON!", 220, 130, 100)) winner = 0, over = true;
    if (showsText(last, "BLUE WON!", 220, 130, 100)) winner = 1, over = true;
  }
  program.kill();
  ASSERT_TRUE(over) << "no winner shown within a minute";

  // Classify every cell by the nearest tile picture.
  const char* names[7] = {"n0", "r1", "r2", "r3", "b1", "b2", "b3"};
  std::vector<Shot> tiles(7);
  for (int t = 0; t < 7; t++)
    ASSERT_TRUE(tiles[t].load(RUN_DIR + "/bitmaps/" + names[t] + ".bmp"));
  int owned[2] = {0, 0};
  for (int row = 0; row < 6; row++)
    for (int col = 0; col < 6; col++) {
      long best = -1;
      int bestTile = 0;
      for (int t = 0; t < 7; t++) {
        long sad = 0;
        for (int y = 0; y < 20; y++)
          for (int x = 0; x < 20; x++)
            for (int k = 0; k < 3; k++)
              sad += std::abs(last.at(50 + 20 * col + x, 50 + 20 * row + y)[k] -
                              tiles[t].at(x, y)[k]);
        if (best < 0 || sad < best) best = sad, bestTile = t;
      }
      if (bestTile >= 1) owned[bestTile <= 3 ? 0 : 1]++;
    }
  EXPECT_GT(owned[winner], 0);
  EXPECT_EQ(owned[1 - winner], 0);
}

TEST_F(AtomfieldRun, SelectLeavesTheGameForTheTitleScreen) {
  e2e::Result r = run("wait 300\nscreenshot " + path("title.bmp") +
              "\nkey return\nwait 400\nscreenshot " + path("game.bmp") +
              "\nbutton 9\nwait 400\nscreenshot " + path("back.bmp") + "\nquit\n");
  EXPECT_EQ(r.status, 0) << r.err;
  Shot title, game, back;
  ASSERT_TRUE(title.load(path("title.bmp")));
  ASSERT_TRUE(game.load(path("game.bmp")));
  ASSERT_TRUE(back.load(path("back.bmp")));
  EXPECT_TRUE(showsText(game, "Press SELECT to exit.", 220, 200, 100));
  EXPECT_TRUE(showsText(game, "Red's turn", 220, 130, 100));
  EXPECT_EQ(title.rgb, back.rgb);
}

TEST_F(AtomfieldRun, CursorWrapsAndPutsWhereItStands) {
  // Human Red on 10 x 10: Up from row 0 goes to row 9, Left from column 0 to
  // column 9; Return puts a Red particle there.
  e2e::Result r = run("wait 300\nkey return\nwait 300\nkey up\nkey left\nwait 200\nscreenshot " +
                  path("cursor.bmp") + "\nkey return\nwait 400\nscreenshot " + path("put.bmp") +
                  "\nquit\n");
  EXPECT_EQ(r.status, 0) << r.err;
  Shot cursor, put, active, inactive, red1;
  ASSERT_TRUE(cursor.load(path("cursor.bmp")));
  ASSERT_TRUE(put.load(path("put.bmp")));
  ASSERT_TRUE(active.load(RUN_DIR + "/bitmaps/activeframe.bmp"));
  ASSERT_TRUE(inactive.load(RUN_DIR + "/bitmaps/inactiveframe.bmp"));
  ASSERT_TRUE(red1.load(RUN_DIR + "/bitmaps/r1.bmp"));
  // Frame colours at the top-left corner pixel of a cell (10 + 20 col, ...).
  auto near = [](const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) < 12 && std::abs(a[1] - b[1]) < 12 && std::abs(a[2] - b[2]) < 12;
  };
  EXPECT_TRUE(near(cursor.at(190, 190), active.at(0, 0)));
  EXPECT_TRUE(near(cursor.at(10, 10), inactive.at(0, 0)));
  EXPECT_TRUE(near(cursor.at(10, 190), inactive.at(0, 0)));
  // The put cell shows one Red particle in its middle; Blue (a computer)
  // has answered, and the cursor is back for Red's next turn.
  EXPECT_TRUE(near(put.at(190 + 10, 190 + 10), red1.at(10, 10)));
  EXPECT_TRUE(showsText(put, "Score", 220, 80, 100));
  EXPECT_TRUE(showsText(put, "Red's turn", 220, 130, 100));
  EXPECT_TRUE(near(put.at(190, 190), active.at(0, 0)));
}

TEST_F(AtomfieldRun, ExitHandsOverToTheLauncher) {
  // Without a launcher the program ends with status 0.
  e2e::Result r = run("wait 300\nkey down\nkey return\n");
  EXPECT_EQ(r.status, 0) << r.err;

  const std::string launcher = path("launcher.sh");
  ASSERT_TRUE(e2e::write_executable(launcher, "#!/bin/sh\npwd > started.txt\nexit 7\n"));
  r = run("wait 300\nkey down\nkey return\n", RUN_DIR, {{"DESK_LAUNCHER", launcher}});
  EXPECT_EQ(r.status, 7) << r.err;
  std::ifstream started(path("started.txt"));
  std::string dir;
  std::getline(started, dir);
  EXPECT_EQ(fs::path(dir), work_);
}

TEST_F(AtomfieldRun, WindowCloseEndsWithStatusZero) {
  const std::string launcher = path("launcher.sh");
  ASSERT_TRUE(e2e::write_executable(launcher, "#!/bin/sh\npwd > started.txt\nexit 7\n"));
  const Env env = {{"DESK_LAUNCHER", launcher}};
  e2e::Result menu = run("wait 300\nquit\n", RUN_DIR, env);
  EXPECT_EQ(menu.status, 0) << menu.err;
  e2e::Result game = run("wait 300\nkey return\nwait 300\nquit\n", RUN_DIR, env);
  EXPECT_EQ(game.status, 0) << game.err;
  EXPECT_FALSE(fs::exists(path("started.txt")));
}

TEST_F(AtomfieldRun, WithoutAudioTheGamePlaysSilently) {
  // One line, the sound item stays off, and a game still plays.
  e2e::Result r = run("wait 300\nscreenshot " + path("title.bmp") + "\n" + keys("up", 1) +
                          "key return\nwait 200\nscreenshot " + path("sound.bmp") + "\n" +
                          keys("down", 1) + "key return\nwait 300\nkey return\nwait 800\n"
                          "screenshot " + path("game.bmp") + "\nquit\n",
                      RUN_DIR, {{"SDL_AUDIODRIVER", "no-such-audio-driver"}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err.rfind("Unable to initialize audio: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("; playing without sound\n"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  Shot title, sound, game;
  ASSERT_TRUE(title.load(path("title.bmp")));
  ASSERT_TRUE(sound.load(path("sound.bmp")));
  ASSERT_TRUE(game.load(path("game.bmp")));
  EXPECT_TRUE(showsText(title, "Sound:  off", 30, 130, 260));
  EXPECT_TRUE(showsText(sound, "Sound:  off", 30, 130, 260));
  // Red put on (0, 0) and Blue answered: Red is to move again.
  EXPECT_TRUE(showsText(game, "Red's turn", 220, 130, 100));
  EXPECT_FALSE(showsText(game, "Red: 0 / 0", 220, 90, 100));
}

TEST_F(AtomfieldRun, MissingFilesEndWithTheirMessage) {
  struct Case {
    const char* missing;  // file left out of a copy of the run directory
    const char* script;
    const char* audio;    // audio driver
    const char* message;
  };
  const Case cases[] = {
      {"bitmaps/font.bmp", "wait 2000\nquit\n", "dummy",
       "An error occured while loading font. Abort.\n"},
      {"bitmaps/logo.bmp", "wait 2000\nquit\n", "dummy",
       "An error occured while loading bitmap(s). Abort.\n"},
      {"bitmaps/r3.bmp", "wait 300\nkey return\nwait 2000\nquit\n", "dummy",
       "Bitmap file(s) missing. Abort.\n"},
      {"bitmaps/inactiveframe.bmp", "wait 300\nkey return\nwait 2000\nquit\n", "dummy",
       "Bitmap file(s) missing. Abort.\n"},
      {"sound/click.wav", "wait 300\nkey return\nwait 2000\nquit\n", "dummy",
       "Sound file(s) missing. Abort.\n"},
  };
  for (const Case& c : cases) {
    const fs::path dir = work_ / "copy";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(RUN_DIR) / "bitmaps", dir / "bitmaps");
    fs::copy(fs::path(RUN_DIR) / "sound", dir / "sound");
    if (*c.missing) fs::remove(dir / c.missing);
    e2e::Result r = run(c.script, dir.string(), {{"SDL_AUDIODRIVER", c.audio}});
    EXPECT_EQ(r.status, 1) << c.missing << c.audio;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.missing << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(AtomfieldPictures, HaveTheLayoutsTheProgramReliesOn) {
  // Font: marker runs for '!' to 'z', glyphs pure black on the key colour.
  SDL_Surface* pic = SDL_LoadBMP((RUN_DIR + "/bitmaps/font.bmp").c_str());
  ASSERT_NE(pic, nullptr);
  BitmapFont* font = fontLoad(pic);
  EXPECT_GE(font->runs, 'z' - '!' + 2);
  Shot f;
  ASSERT_TRUE(f.load(RUN_DIR + "/bitmaps/font.bmp"));
  const unsigned char* key = f.at(0, f.h - 1);
  for (int y = 1; y < f.h; y++)
    for (int x = 0; x < f.w; x++) {
      const unsigned char* p = f.at(x, y);
      const bool isKey = p[0] == key[0] && p[1] == key[1] && p[2] == key[2];
      ASSERT_TRUE(isKey || (p[0] == 0 && p[1] == 0 && p[2] == 0)) << x << "," << y;
    }
  // Each glyph is the program's choice of condensed glyph, followed by one
  // clear column.
  for (int code = '!'; code <= 'z'; code++) {
    const ag::CondensedGlyph& g = atomfield::fontGlyph(static_cast<unsigned char>(code));
    const int i = 2 * (code - '!') + 1;
    const int x0 = font->charPos[i];
    if (code != '!') {
      EXPECT_EQ(font->charPos[i + 1] - x0, g.width + 1) << code;
    }
    for (int y = 1; y < f.h; y++)
      for (int x = x0; x < font->charPos[i + 1]; x++) {
        const int j = x - x0;
        const bool set = j < g.width && y <= 8 && (g.rows[y - 1] & (0x80 >> j));
        const unsigned char* p = f.at(x, y);
        ASSERT_EQ(p[0] == 0 && p[1] == 0 && p[2] == 0, set) << code << " at " << j << "," << y;
      }
  }

  // The digit one is told apart from every letter ("Computer 1" is no
  // "Computer l"): it has another width or differs in two pixels or more.
  const ag::CondensedGlyph& one = atomfield::fontGlyph('1');
  for (int code = 'A'; code <= 'z'; code++) {
    if (!std::isalpha(code)) continue;
    const ag::CondensedGlyph& letter = atomfield::fontGlyph(static_cast<unsigned char>(code));
    int apart = 0;
    for (int r = 0; r < 8; r++) apart += __builtin_popcount(unsigned(one.rows[r] ^ letter.rows[r]));
    EXPECT_TRUE(one.width != letter.width || apart >= 2) << static_cast<char>(code);
  }

  // Lines are 10 pixels apart, and every line the side panel shows fits its
  // 100 pixels (the widest scores a 10 x 10 board can reach).
  EXPECT_LE(fontTextHeight(font), 10);
  for (const char* line : {"Score", "Red: 100 / 400", "Blue: 100 / 400", "Red's turn",
                           "Blue's turn", "Thinking...", "RED WON!", "BLUE WON!",
                           "Press SELECT to exit."})
    EXPECT_LE(fontTextWidth(font, line), 100) << line;
  // Title screen: the menu texts stay left of the right margin (x 290), and
  // the version text ends before the web address starts.
  for (const char* item : {"Red Player:  Computer 1", "Blue Player:  Computer 4",
                           "Boardsize:  10x10", "Controls:  Cursor", "Sound:  off",
                           "Start Game", "Exit"})
    EXPECT_LE(30 + fontTextWidth(font, item), 290) << item;
  EXPECT_LT(30 + fontTextWidth(font, "Version: 1.0  (2008-05-12)"),
            290 - fontTextWidth(font, "www.example.org"));
  fontFree(font);

  // Tiles all 20 x 20; the inactive frame covers every pixel of the active one.
  for (const char* name : {"n0", "r1", "r2", "r3", "r4", "b1", "b2", "b3", "b4",
                           "activeframe", "inactiveframe"}) {
    Shot t;
    ASSERT_TRUE(t.load(RUN_DIR + "/bitmaps/" + name + ".bmp")) << name;
    EXPECT_EQ(t.w, 20) << name;
    EXPECT_EQ(t.h, 20) << name;
  }
  Shot active, inactive;
  ASSERT_TRUE(active.load(RUN_DIR + "/bitmaps/activeframe.bmp"));
  ASSERT_TRUE(inactive.load(RUN_DIR + "/bitmaps/inactiveframe.bmp"));
  auto magenta = [](const unsigned char* p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; };
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 20; x++)
      if (!magenta(active.at(x, y))) {
        EXPECT_FALSE(magenta(inactive.at(x, y))) << x << "," << y;
      }

  // The logo fits the side panel.
  Shot logo;
  ASSERT_TRUE(logo.load(RUN_DIR + "/bitmaps/logo.bmp"));
  EXPECT_LE(logo.w, 103);
  EXPECT_LE(logo.h, 70);
}
