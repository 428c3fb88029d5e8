// In-process checks of how the layer hands out scripted presses and releases.
#include "desktop/desktop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// Next event type, or 0 when poll_event found none.
int next(SDL_Event* e) { return desk::poll_event(e) ? e->type : 0; }

// Starts SDL on the dummy driver and the layer with a script of these lines;
// returns the script file's name (for finish_script).
std::string start_with_script(const char* pattern, const std::string& script) {
  std::string path = pattern;
  int fd = mkstemp(&path[0]);
  EXPECT_GE(fd, 0);
  if (fd < 0) return path;
  EXPECT_EQ(write(fd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
  close(fd);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("DESK_SCRIPT", path.c_str(), 1);
  EXPECT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  EXPECT_NE(SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE), nullptr);
  desk::init(desk::Options());
  return path;
}

void finish_script(const std::string& path) {
  SDL_Quit();
  unsetenv("DESK_SCRIPT");
  std::remove(path.c_str());
}

TEST(LayerEvents, ReleaseComesAfterTheProgramFoundTheQueueEmpty) {
  const std::string path = start_with_script("/tmp/desk_hold_XXXXXX",
                                             "press 3\nrelease 3\nmousedown 5 6\nmouseup 5 6\n");
  ASSERT_FALSE(HasFailure());

  // Every line is due at once, as if the program had been busy: each press
  // still ends a batch before its release.
  SDL_Event e;
  std::vector<int> seen;
  for (int i = 0; i < 12; ++i) seen.push_back(next(&e));
  const std::vector<int> want = {SDL_JOYBUTTONDOWN, 0, SDL_JOYBUTTONUP, SDL_MOUSEMOTION,
                                 SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, 0, SDL_MOUSEBUTTONUP,
                                 0, 0, 0, 0};
  // The dummy driver may add events of its own (activity); drop them.
  std::vector<int> ours;
  for (int t : seen)
    if (t == 0 || t == SDL_JOYBUTTONDOWN || t == SDL_JOYBUTTONUP || t == SDL_MOUSEMOTION ||
        t == SDL_MOUSEBUTTONDOWN || t == SDL_MOUSEBUTTONUP)
      ours.push_back(t);
  ours.resize(want.size());
  EXPECT_EQ(ours, want);
  int x = 0, y = 0;
  desk::mouse_state(&x, &y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  finish_script(path);
}

// A program waiting for input sleeps until the next scripted line comes due:
// the wait ends with the scripted press, long before the time given.
TEST(LayerEvents, WaitingEndsWhenTheScriptComesDue) {
  const std::string path = start_with_script("/tmp/desk_wait_XXXXXX", "wait 300\npress 5\n");
  ASSERT_FALSE(HasFailure());

  SDL_Event e;
  // Nothing is due within 50 ms: the wait runs out.  (The dummy driver may
  // hand out an activity event of its own first.)
  if (desk::wait_event_timeout(&e, 50)) {
    EXPECT_NE(e.type, SDL_JOYBUTTONDOWN);
  }
  Uint32 start = SDL_GetTicks();
  do {
    ASSERT_EQ(desk::wait_event_timeout(&e, 20000), 1);
  } while (e.type != SDL_JOYBUTTONDOWN);
  EXPECT_EQ(e.jbutton.button, 5);
  EXPECT_LT(SDL_GetTicks() - start, 20000u);
  EXPECT_EQ(desk::wait_event_timeout(&e, 30), 0);  // the script has ended
  finish_script(path);
}

// A program busy past its button-repeat time after a press, then looking with
// no time to wait, gets the release that came meanwhile, not a time-out (the
// handheld front end would take the time-out as the button still held and
// repeat it).
TEST(LayerEvents, ReleaseWaitingWhileTheProgramWasBusyIsNoTimeOut) {
  const std::string path =
      start_with_script("/tmp/desk_busy_XXXXXX", "press 13\nwait 100\nrelease 13\n");
  ASSERT_FALSE(HasFailure());

  SDL_Event e;
  do {
    ASSERT_EQ(desk::wait_event_timeout(&e, 20000), 1);
  } while (e.type != SDL_JOYBUTTONDOWN);
  SDL_Delay(400);  // busy drawing: the release comes due meanwhile
  int got = 0;
  while (desk::wait_event_timeout(&e, 0) == 1)
    if (e.type == SDL_JOYBUTTONUP) {
      got = e.jbutton.button;
      break;
    }
  EXPECT_EQ(got, 13);
  finish_script(path);
}

// The window is named after the program, whether the layer starts before or
// after the video mode; a title the program sets afterwards stays.
TEST(LayerWindow, TitleIsTheProgramName) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (bool mode_first : {false, true}) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    if (mode_first) {
      ASSERT_NE(SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE), nullptr);
    }
    desk::Options options;
    options.program = "minesweep";
    desk::init(options);
    if (!mode_first) {
      ASSERT_NE(SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE), nullptr);
    }
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "minesweep") << mode_first;
    SDL_WM_SetCaption("Mokan-2X", "goplay");
    SDL_WM_GetCaption(&title, &icon);
    EXPECT_STREQ(title, "Mokan-2X");
    SDL_Quit();
  }
}

}  // namespace
