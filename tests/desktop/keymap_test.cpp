/*
 * Checks the key table and the translator that turns keyboard keys into console button presses and
 * releases, holding each press for a minimum time. Tests pass key_down and key_up explicit
 * millisecond times and collect what next_due hands out as due by a given time, so the timing is
 * exact with no clock.
 */
#include "desktop/desktop.h"
#include "desktop/keymap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using desk::ButtonChange;
using desk::KeyTranslator;

// Pulls every change due by now, in order; changes due later stay queued.
std::vector<ButtonChange> drain(KeyTranslator& t, Uint32 now) {
  std::vector<ButtonChange> out;
  ButtonChange c;
  while (t.next_due(now, &c)) out.push_back(c);
  return out;
}

TEST(KeyTable, KeysStandForTheConsoleButtons) {
  struct Case { SDLKey key; int button; };
  const Case cases[] = {
      {SDLK_UP, 0}, {SDLK_KP8, 0}, {SDLK_DOWN, 4}, {SDLK_KP2, 4}, {SDLK_LEFT, 2}, {SDLK_KP4, 2},
      {SDLK_RIGHT, 6}, {SDLK_KP6, 6}, {SDLK_KP7, 1}, {SDLK_KP9, 7}, {SDLK_KP1, 3}, {SDLK_KP3, 5},
      {SDLK_KP5, 18}, {SDLK_a, 12}, {SDLK_b, 13}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13},
      {SDLK_SPACE, 13}, {SDLK_x, 14}, {SDLK_f, 14}, {SDLK_y, 15}, {SDLK_l, 10}, {SDLK_LSHIFT, 10},
      {SDLK_r, 11}, {SDLK_RSHIFT, 11}, {SDLK_ESCAPE, 8}, {SDLK_TAB, 9}, {SDLK_BACKSPACE, 9},
      {SDLK_PLUS, 16}, {SDLK_EQUALS, 16}, {SDLK_KP_PLUS, 16}, {SDLK_MINUS, 17}, {SDLK_KP_MINUS, 17},
      // Keys with no button.
      {SDLK_q, -1}, {SDLK_F1, -1}, {SDLK_KP0, -1}, {SDLK_LCTRL, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(desk::key_button(c.key), c.button) << "key " << c.key;
}

TEST(KeyTranslator, ProgramsOwnKeysAreLeftAlone) {
  // Keys listed here belong to the program and pass through untranslated; 70 is the minimum hold
  // in milliseconds.
  KeyTranslator t({SDLK_UP, SDLK_RETURN}, 70);
  EXPECT_FALSE(t.translates(SDLK_UP));
  EXPECT_FALSE(t.translates(SDLK_RETURN));
  EXPECT_TRUE(t.translates(SDLK_KP8));  // the same button through another key
  EXPECT_TRUE(t.translates(SDLK_b));
  EXPECT_FALSE(t.translates(SDLK_q));   // no button at all
  t.key_down(SDLK_UP, 0);
  EXPECT_FALSE(t.pending());
}

TEST(KeyTranslator, QuickTapIsHeldForTheMinimumTime) {
  KeyTranslator t({}, 70);
  t.key_down(SDLK_a, 1000);
  t.key_up(SDLK_a, 1005);
  // The press came at 1000 and must last 70, so the release at 1005 waits until 1070, and at 1069
  // nothing is due yet.
  auto first = drain(t, 1005);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0].down);
  EXPECT_EQ(first[0].button, desk::BTN_A);
  EXPECT_TRUE(drain(t, 1069).empty());
  auto second = drain(t, 1070);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_FALSE(second[0].down);
}

TEST(KeyTranslator, LongPressIsReleasedAtOnce) {
  KeyTranslator t({}, 70);
  t.key_down(SDLK_RIGHT, 0);
  drain(t, 0);
  // Held 500 ms, well past 70, so the release keeps its own time.
  t.key_up(SDLK_RIGHT, 500);
  auto out = drain(t, 500);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FALSE(out[0].down);
  EXPECT_EQ(out[0].at, 500u);
}

TEST(KeyTranslator, TwoKeysOnOneButtonReleaseItWhenBothAreUp) {
  KeyTranslator t({}, 70);
  t.key_down(SDLK_b, 0);
  t.key_down(SDLK_RETURN, 10);  // same button: no second press
  auto out = drain(t, 10);
  ASSERT_EQ(out.size(), 1u);
  t.key_up(SDLK_b, 200);
  // Button 13 is still held through Return, so no release is due even at 1000.
  EXPECT_TRUE(drain(t, 1000).empty());  // still held through Return
  t.key_up(SDLK_RETURN, 300);
  out = drain(t, 300);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FALSE(out[0].down);
}

TEST(KeyTranslator, FastRepeatedTapsKeepTheirOrder) {
  KeyTranslator t({}, 70);
  t.key_down(SDLK_x, 0);
  t.key_up(SDLK_x, 10);
  t.key_down(SDLK_x, 20);
  t.key_up(SDLK_x, 30);
  auto out = drain(t, 1000);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_TRUE(out[0].down);
  EXPECT_FALSE(out[1].down);
  EXPECT_TRUE(out[2].down);
  EXPECT_FALSE(out[3].down);
  // The first release is due at 70, the second press at 20 waits behind it until 70, and its
  // release comes 70 later, at 140.
  EXPECT_EQ(out[1].at, 70u);
  EXPECT_EQ(out[2].at, 70u);
  EXPECT_EQ(out[3].at, 140u);
}

TEST(KeyTranslator, KeyRepeatAndStrayReleasesAreIgnored) {
  KeyTranslator t({}, 70);
  t.key_up(SDLK_y, 0);  // never pressed
  EXPECT_FALSE(t.pending());
  t.key_down(SDLK_y, 0);
  // Only one press comes out; the repeat adds none.
  t.key_down(SDLK_y, 5);  // repeat of a held key
  EXPECT_EQ(drain(t, 5).size(), 1u);
}

}  // namespace
