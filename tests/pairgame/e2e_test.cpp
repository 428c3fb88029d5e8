// The real program driven by scripted input under SDL's dummy drivers.
#include "e2e_gtest.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// The start-up logo (about 3.7 s) polls no input and drops what came
// meanwhile.  A pointer move (which the game ignores) marks the first poll
// after it; the script goes on a little later, so a slow start under load
// cannot swallow the first key.
const std::string kAfterSplash = "wait 4500\nmove 1 1\nwait 300\n";

using e2e::read_file;
using e2e::write_file;

class PairgameProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tmp_.path().empty());
    dir_ = tmp_.path();
  }
  void TearDown() override {
    if (HasFailure()) {
      tmp_.keep();
      std::fprintf(stderr, "kept %s\n", dir_.c_str());
    }
  }

  // The program's data: linked, or copied without one file.
  void link_data() {
    unlink((dir_ + "/data").c_str());
    ASSERT_EQ(symlink(PAIRGAME_DATA_DIR, (dir_ + "/data").c_str()), 0);
  }
  void copy_data_without(const std::string& relative) {
    std::string cmd = "cp -r '" PAIRGAME_DATA_DIR "' '" + dir_ + "/data' && rm '" + dir_ +
                      "/data/" + relative + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  // Runs the program in the test directory with a script; returns the exit
  // status (-1 on a signal or a time-out).  `env` holds NAME=VALUE texts.
  int run(const std::string& script, const std::vector<std::string>& env = {}) {
    e2e::Run setup;
    setup.program = PAIRGAME_BIN;
    setup.dir = dir_;
    setup.script = script;
    setup.timeout_ms = 60000;
    for (const std::string& e : env) {
      const size_t eq = e.find('=');
      setup.env.emplace_back(e.substr(0, eq), e.substr(eq + 1));
    }
    const e2e::Result r = e2e::run_checked(setup);
    return r.signal ? -1 : r.status;
  }

  std::string file(const std::string& name) { return read_file(dir_ + "/" + name); }

  e2e::TempDir tmp_{"pairgame_e2e"};
  std::string dir_;
};

// Script text: a key press with room for one frame on each side.
// Presses come at least 85 ms apart, more than a 60 ms frame, so each one is
// seen (a key pressed again before its flag was read counts once).
std::string press(const std::string& key, int times = 1, int gap = 45) {
  std::string s;
  for (int i = 0; i < times; ++i)
    s += "keydown " + key + "\nwait 40\nkeyup " + key + "\nwait " + std::to_string(gap) + "\n";
  return s;
}

// Menu steps get more room: a missed one would choose another item.
std::string menu_press(const std::string& key, int times = 1) { return press(key, times, 200); }

std::string wait(int ms) { return "wait " + std::to_string(ms) + "\n"; }

uint32_t le(const std::string& b, size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | uint8_t(b[at + size_t(i)]);
  return v;
}

// Share of pixels two screenshots have in common.
double similarity(const std::string& a, const std::string& b) {
  e2e::Image ia, ib;
  if (!ia.load(a) || !ib.load(b)) return 0;
  return e2e::same_share(ia, ib);
}

}  // namespace

TEST_F(PairgameProgram, ArcadeGameLeftWithEscapeIsSavedAndContinued) {
  link_data();
  // Menu item 1, a few moves, Escape: the game is saved.
  std::string first = kAfterSplash + menu_press("down") + menu_press("return") + wait(400) +
                      press("up") + press("right") + press("up") + press("escape") + wait(500) +
                      "screenshot menu.bmp\nquit\n";
  ASSERT_EQ(run(first), 2);
  const std::string saved = file("autosave.dvn2");
  ASSERT_EQ(saved.size(), 116u);
  EXPECT_EQ(le(saved, 46, 2), 1u) << "arcade mode";
  EXPECT_EQ(saved[96], 1) << "running";
  EXPECT_EQ(le(saved, 94, 2), 1u) << "one broom";
  EXPECT_GT(le(saved, 88, 2), 0u);
  EXPECT_LT(le(saved, 88, 2), 70u) << "the countdown ran";

  // Continue (item 0, selected when the menu opens), leave again at once.
  std::string second = kAfterSplash + menu_press("return") + wait(300) + "screenshot game.bmp\n" +
                       press("escape") + wait(400) + "quit\n";
  ASSERT_EQ(run(second), 2);
  const std::string again = file("autosave.dvn2");
  ASSERT_EQ(again.size(), 116u);
  EXPECT_EQ(again.substr(4, 41), saved.substr(4, 41)) << "players and field come back";
  EXPECT_EQ(again.substr(46, 42), saved.substr(46, 42)) << "mode, scores, wins, best";
  EXPECT_EQ(again.substr(94, 3), saved.substr(94, 3)) << "brooms and running";
  EXPECT_LT(le(again, 88, 2), le(saved, 88, 2)) << "the continued game ran";
  EXPECT_LT(similarity(dir_ + "/menu.bmp", dir_ + "/game.bmp"), 0.5) << "a game was shown";
}

TEST_F(PairgameProgram, TacticGameToGameOverThenHallOfFameAndMenu) {
  link_data();
  // Refused moves to the left cost moves; every second one scrolls, so player
  // 1 soon meets a row it cannot take.
  std::string script = kAfterSplash + "screenshot menu_before.bmp\n" + menu_press("down", 2) +
                       menu_press("return") + wait(300) + press("left", 90) + wait(300) +
                       "screenshot over.bmp\n" + menu_press("return") + wait(600) +
                       "screenshot hof.bmp\n" + menu_press("return") + wait(600) +
                       "screenshot menu_after.bmp\nquit\n";
  ASSERT_EQ(run(script), 2);
  EXPECT_EQ(file("hof.dvn2").size(), 504u) << "the hall of fame is saved after the game";
  EXPECT_EQ(file("autosave.dvn2").size(), 0u) << "a finished game is not saved";
  EXPECT_LT(similarity(dir_ + "/menu_before.bmp", dir_ + "/hof.bmp"), 0.5);
  EXPECT_GT(similarity(dir_ + "/menu_before.bmp", dir_ + "/menu_after.bmp"), 0.9)
      << "back in the menu";
}

TEST_F(PairgameProgram, WindowCloseEndsWithStatusTwo) {
  link_data();
  EXPECT_EQ(run(kAfterSplash + menu_press("down") + "quit\n"), 2);
  // Also in the middle of a two-player game.
  EXPECT_EQ(run(kAfterSplash + menu_press("down", 3) + menu_press("return") + wait(500) + "quit\n"), 2);
}

TEST_F(PairgameProgram, ExitItemEndsWithStatusZeroWhenTheLauncherIsMissing) {
  link_data();
  EXPECT_EQ(run(kAfterSplash + menu_press("up") + menu_press("return") + wait(3000) + "quit\n"), 0);
}

TEST_F(PairgameProgram, MissingPictureEndsSilentlyWithMinusOne) {
  copy_data_without("graphics/elementB.png");
  int status = run("quit\n");
  EXPECT_EQ(status, 255) << "status -1";
  EXPECT_EQ(file("stdout.txt"), "");
  EXPECT_EQ(file("stderr.txt"), "");
}

TEST_F(PairgameProgram, BrokenSavedGameLeavesTheMenuOpen) {
  link_data();
  // A saved game of the right size whose mode and positions are impossible.
  std::string bad(116, '\0');
  bad[4] = 9;
  bad[46] = 7;
  write_file(dir_ + "/autosave.dvn2", bad);
  std::string script = kAfterSplash + "screenshot a.bmp\n" + menu_press("return") + wait(400) +
                       "screenshot b.bmp\nquit\n";
  ASSERT_EQ(run(script), 2);
  EXPECT_GT(similarity(dir_ + "/a.bmp", dir_ + "/b.bmp"), 0.9) << "still the menu";
  EXPECT_EQ(file("autosave.dvn2"), bad);
}

namespace {

// Whether a raw 16-bit stream holds anything but silence.
long loud_samples(const std::string& raw) {
  long n = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    int16_t v = int16_t(uint8_t(raw[i]) | uint8_t(raw[i + 1]) << 8);
    if (v > 200 || v < -200) ++n;
  }
  return n;
}

}  // namespace

TEST_F(PairgameProgram, EffectsAndMusicReachTheAudioOutput) {
  link_data();
  // Menu moves play an effect; the menu plays its tune.
  const std::string script = kAfterSplash + menu_press("down", 4) + wait(1500) + "quit\n";
  struct Case {
    const char* config;
    bool loud;
  } cases[] = {
      {"SOUND=1\nMUSIC=0\nFULLSCREEN=0\nTOUCH=0\n", true},
      {"SOUND=0\nMUSIC=1\nFULLSCREEN=0\nTOUCH=0\n", true},
      {"SOUND=0\nMUSIC=0\nFULLSCREEN=0\nTOUCH=0\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    write_file(dir_ + "/config.dvn2", c.config);
    const std::string out = dir_ + "/audio.raw";
    std::remove(out.c_str());
    ASSERT_EQ(run(script, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + out,
                           "SDL_DISKAUDIODELAY=20"}),
              2);
    const std::string raw = file("audio.raw");
    ASSERT_GT(raw.size(), 22050u) << "the disk driver wrote the stream";
    if (c.loud)
      EXPECT_GT(loud_samples(raw), 1000);
    else
      EXPECT_EQ(loud_samples(raw), 0);
  }
}

TEST_F(PairgameProgram, AnotherTrackStartsWhenOneEnds) {
  // Every track replaced by one of two seconds: music still sounds at the end
  // of a seven-second game only when finished tracks are followed by others.
  copy_data_without("music/duvane_common00.it");
  for (int i = 0; i < 8; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "/data/music/duvane_common%02d.it", i);
    std::string cmd = std::string("cp '") + PAIRGAME_SHORT_TUNE + "' '" + dir_ + name + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  write_file(dir_ + "/config.dvn2", "SOUND=0\nMUSIC=1\nFULLSCREEN=0\nTOUCH=0\n");
  const std::string out = dir_ + "/audio.raw";
  std::string script = kAfterSplash + wait(2500) + menu_press("down") + menu_press("return") + wait(7000) + "quit\n";
  ASSERT_EQ(run(script, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + out, "SDL_DISKAUDIODELAY=20"}), 2);
  const std::string raw = file("audio.raw");
  const size_t second = 22050 * 4;  // bytes of one second, stereo 16-bit
  ASSERT_GT(raw.size(), 10 * second);
  EXPECT_GT(loud_samples(raw.substr(raw.size() - 2 * second)), 1000) << "music at the end";
}
