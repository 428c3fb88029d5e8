// Drives the probe program through scripted input under the dummy video
// driver and checks what it saw and what it drew.
#include "e2e.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

Uint32 probe_colour(SDL_PixelFormat* fmt, int button);  // shared with the probe

namespace {

class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tmp_.path().empty());
    dir_ = tmp_.path();
  }

  std::string read(const std::string& name) { return e2e::read_file(dir_ + "/" + name); }
  e2e::Result run(const std::string& script, const std::string& launcher) {
    e2e::Run setup;
    setup.program = PROBE_PATH;
    setup.dir = dir_;
    setup.script = script;
    setup.launcher = launcher;
    setup.timeout_ms = 20000;
    return e2e::run(setup);
  }

  e2e::TempDir tmp_{"desk_e2e"};
  std::string dir_;
};

TEST_F(ProbeTest, ScriptedInputArrivesAsConsoleButtons) {
  e2e::Result r = run(
      "wait 100\n"
      "button 2\n"
      "key a\n"          // a key that stands for button A
      "key q\n"          // a key the probe reads itself
      "tap 100 120\n"
      "keydown kp8\n"
      "wait 5\n"
      "keyup kp8\n"      // released early: still a whole press
      "wait 200\n"
      "screenshot shot.bmp\n"
      "press 8\n"        // Start: the launcher fails here
      "wait 100\n"
      "quit\n",
      dir_ + "/no-such-launcher");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "ready\n"
            "down 2\nup 2\n"
            "down 12\nup 12\n"
            "key q\n"
            "tap 100 120\n"
            "down 0\nup 0\n"
            "down 8\n"
            "launcher failed " + dir_ + "\n"
            "closed\n");

  // The screenshot holds exactly the squares painted before it was taken.
  SDL_Surface* shot = SDL_LoadBMP((dir_ + "/shot.bmp").c_str());
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, 320);
  ASSERT_EQ(shot->h, 240);
  SDL_Surface* model = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
  SDL_FillRect(model, nullptr, 0);
  for (int b : {2, 12, 0}) {
    SDL_Rect r2 = {static_cast<Sint16>(16 * b), 0, 16, 16};
    SDL_FillRect(model, &r2, probe_colour(model->format, b));
  }
  SDL_Rect tap = {100, 120, 4, 4};
  SDL_FillRect(model, &tap, SDL_MapRGB(model->format, 255, 255, 255));
  SDL_Surface* want = SDL_ConvertSurface(model, shot->format, SDL_SWSURFACE);
  ASSERT_NE(want, nullptr);
  int differing = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const Uint8* a = static_cast<Uint8*>(shot->pixels) + y * shot->pitch + x * shot->format->BytesPerPixel;
      const Uint8* b = static_cast<Uint8*>(want->pixels) + y * want->pitch + x * want->format->BytesPerPixel;
      if (std::memcmp(a, b, shot->format->BytesPerPixel) != 0) ++differing;
    }
  EXPECT_EQ(differing, 0);
  SDL_FreeSurface(want);
  SDL_FreeSurface(model);
  SDL_FreeSurface(shot);
}

TEST_F(ProbeTest, LauncherStartsInItsOwnDirectory) {
  mkdir((dir_ + "/menu").c_str(), 0755);
  ASSERT_TRUE(e2e::write_executable(dir_ + "/menu/launcher.sh",
                                    "#!/bin/sh\necho \"launched in $PWD as $0\" > ../launched.txt\n"));
  e2e::Result r = run("wait 50\nbutton 8\n", dir_ + "/menu/launcher.sh");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "ready\ndown 8\n");  // the probe was replaced by the launcher
  EXPECT_EQ(read("launched.txt"), "launched in " + dir_ + "/menu as " + dir_ + "/menu/launcher.sh\n");
}

TEST_F(ProbeTest, MalformedScriptStopsTheRunWithItsLine) {
  e2e::Result r = run("wait 10\nbutton 99\n", "/nonexistent");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("script.txt:2: button"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace
