#include "hnd_joy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

SDL_Event button(int b, bool down) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  e.jbutton.button = static_cast<Uint8>(b);
  return e;
}

SDL_Event axis() {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_JOYAXISMOTION;
  return e;
}

// Times (ms) at which a reader polled every millisecond reports a button.
std::vector<Uint32> reports(JoyRepeat& r, Uint32 from, Uint32 to) {
  std::vector<Uint32> at;
  for (Uint32 t = from; t < to; ++t)
    if (r.idle(t) >= 0) at.push_back(t);
  return at;
}

TEST(ButtonReader, HoldRepeatsAfter250ThenEvery80) {
  JoyRepeat r;
  EXPECT_EQ(r.event(button(6, true), 1000), 6);
  std::vector<Uint32> at = reports(r, 1001, 2000);
  ASSERT_GE(at.size(), 3u);
  EXPECT_EQ(at[0], 1251u);
  EXPECT_EQ(at[1], 1332u);
  EXPECT_EQ(at[2], 1413u);
  EXPECT_EQ(at.size(), 10u);  // the press and ten repeats in the first second
  r.event(button(6, false), 2000);
  EXPECT_TRUE(reports(r, 2001, 3000).empty());
}

TEST(ButtonReader, PressAgainReportsAtOnceAndOtherEventsRestartTheWait) {
  JoyRepeat r;
  r.event(button(12, true), 0);
  r.event(button(12, false), 50);
  EXPECT_EQ(r.event(button(12, true), 60), 12);
  EXPECT_EQ(r.event(axis(), 200), -1);
  EXPECT_EQ(r.idle(400), -1);  // only 200 ms since the axis event
  EXPECT_EQ(r.idle(451), 12);
  // In repeat mode an axis event restarts the 80 ms wait.
  r.event(axis(), 480);
  EXPECT_EQ(r.idle(540), -1);
  EXPECT_EQ(r.idle(561), 12);
}

TEST(ButtonReader, NothingBeforeAnyPress) {
  JoyRepeat r;
  EXPECT_TRUE(reports(r, 0, 2000).empty());
  EXPECT_EQ(r.repeat_due_in(500), JoyRepeat::NO_REPEAT);
}

// The reader sleeps until repeat_due_in says the next repeat is due: it must
// report at the very times a reader polling every millisecond does, also
// after an event that restarts the wait.
TEST(ButtonReader, SleepingUntilTheRepeatIsDueReportsOnTime) {
  JoyRepeat polled, sleeping;
  for (JoyRepeat* r : {&polled, &sleeping}) r->event(button(4, true), 1000);
  std::vector<Uint32> want = reports(polled, 1001, 1400);
  polled.event(axis(), 1400);
  std::vector<Uint32> after_axis = reports(polled, 1401, 1800);
  want.insert(want.end(), after_axis.begin(), after_axis.end());
  std::vector<Uint32> got;
  Uint32 now = 1000;
  bool axis_sent = false;
  while (now < 1800) {
    Uint32 wait = sleeping.repeat_due_in(now);
    ASSERT_NE(wait, JoyRepeat::NO_REPEAT);
    if (!axis_sent && now + wait >= 1400) {
      now = 1400;
      sleeping.event(axis(), now);
      axis_sent = true;
      continue;
    }
    now += wait;
    if (now >= 1800) break;
    if (sleeping.idle(now) >= 0) got.push_back(now);
  }
  EXPECT_EQ(got, want);
  // 1251 and 1332, then every 80 ms again from the axis event at 1400.
  EXPECT_EQ(want, (std::vector<Uint32>{1251, 1332, 1481, 1562, 1643, 1724}));
}

}  // namespace
