/*
 * Checks how SDL key and joystick events become action flags, how taps on the 320x240 screen map
 * to menu items, moves, page turns and keyboard keys, and how volume and track choice behave. All
 * input functions share one ActionFlags object: tap() clears it and plants a pending press, the
 * touch_* functions turn that press into flags, and each read_* call returns its flag once and
 * clears it. Every tap() returns a reference to that same object, so each result must be checked
 * before the next tap.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "desktop/desktop.h"
#include "pairgame/files.h"
#include "pairgame/input.h"
#include "pairgame/sound.h"

using namespace pairgame;

namespace {

// Zeroing leaves only the type and key symbol set, so nothing else in the event can affect the
// mapping.
SDL_Event key_event(SDLKey sym) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event button_event(int button) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_JOYBUTTONDOWN;
  e.jbutton.button = Uint8(button);
  return e;
}

// A pending tap at screen pixel (x, y).
ActionFlags& tap(int x, int y) {
  clear_input();
  ActionFlags& f = get_action_flags();
  f.mouse_down = 1;
  f.mouse_x = int16_t(x);
  f.mouse_y = int16_t(y);
  return f;
}

GameState player_at(int col, int row, int mode) {
  GameState s;
  std::memset(&s, 0, sizeof s);
  s.mode = uint16_t(mode);
  s.players[0] = {uint8_t(col), uint8_t(row), 0};
  return s;
}

}  // namespace

TEST(PairgameInput, KeysAndButtonsSetFlags) {
  clear_input();
  handle_event(key_event(SDLK_KP8));
  handle_event(key_event(SDLK_w));
  handle_event(key_event(SDLK_DELETE));
  const ActionFlags& f = get_action_flags();
  EXPECT_EQ(f.up, 1);
  EXPECT_EQ(f.up2, 1);
  EXPECT_EQ(f.backspace, 1);
  // The letter key both sets a movement flag and queues its upper-case character, which is read
  // once.
  EXPECT_EQ(read_typed_char(), 'W') << "w is also a typed letter";
  EXPECT_EQ(read_typed_char(), 0);
  EXPECT_EQ(read_up(), 1);
  EXPECT_EQ(read_up(), 0) << "read once";
  handle_event(key_event(SDLK_7));
  EXPECT_EQ(read_typed_char(), '7');
  handle_event(key_event(SDLK_SPACE));
  EXPECT_EQ(read_typed_char(), ' ');
  EXPECT_EQ(read_space(), 1);

  clear_input();
  handle_event(button_event(desk::BTN_A));
  EXPECT_EQ(read_enter(), 1);
  EXPECT_EQ(read_left2(), 1);
  handle_event(button_event(desk::BTN_UP));
  EXPECT_EQ(read_up(), 1);
  EXPECT_EQ(read_page_up(), 1) << "stick up also pages";
  handle_event(button_event(desk::BTN_Y));
  EXPECT_EQ(read_space(), 1);
  EXPECT_EQ(read_up2(), 1);
  handle_event(button_event(desk::BTN_START));
  EXPECT_EQ(read_escape(), 1);
  handle_event(button_event(desk::BTN_VOLUP));
  EXPECT_EQ(read_volume_up(), 1);
  // These buttons set nothing. Every flag set earlier was cleared by its read, so the all-zero
  // struct also shows that the earlier buttons set no flags beyond the ones read.
  for (int b : {1, 3, 5, 7, 10, 11, 18}) handle_event(button_event(b));
  ActionFlags empty;
  std::memset(&empty, 0, sizeof empty);
  EXPECT_EQ(std::memcmp(&get_action_flags(), &empty, sizeof empty), 0);

  SDL_Event quit;
  std::memset(&quit, 0, sizeof quit);
  quit.type = SDL_QUIT;
  EXPECT_EQ(handle_event(quit), 0);
}

TEST(PairgameInput, TouchRectanglesWorkOnTheSmallScreen) {
  set_touch(1);
  // Each menu item is tapped at its text on the 320x240 screen: centred on
  // x 133, rows 113 + 14i to 126 + 14i.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(touch_menu(tap(133, 119 + 14 * i)), i) << i;
  EXPECT_EQ(touch_menu(tap(300, 200)), -1);
  EXPECT_EQ(touch_menu(tap(133, 119)), 0);

  GameState arcade = player_at(0, 0, MODE_ARCADE);
  // The top-right corner quits in any mode, while the broom spot depends on the mode: (290, 138)
  // in arcade, (290, 220) in tactic.
  ActionFlags& q = tap(310, 8);
  touch_play(arcade, q);
  EXPECT_EQ(q.escape, 1) << "quit corner";
  ActionFlags& b = tap(290, 138);
  touch_play(arcade, b);
  EXPECT_EQ(b.space, 1) << "arcade broom";
  GameState tactic = player_at(0, 0, MODE_TACTIC);
  ActionFlags& b2 = tap(290, 138);
  touch_play(tactic, b2);
  EXPECT_EQ(b2.space, 0) << "the arcade broom spot does nothing in tactic";
  ActionFlags& b3 = tap(290, 220);
  touch_play(tactic, b3);
  EXPECT_EQ(b3.space, 1) << "tactic broom";
  set_touch(0);
}

// The tap moves player 1 one step along the axis where it lies farther from the cell centre: for
// (200, 150), dx is 57 and dy 5, so right. A smaller y means up. On a tie, such as (163, 125) with
// 20 each way, vertical wins. A handled tap is consumed; with touch off it stays pending.
TEST(PairgameInput, FieldTapMovesTowardTheTap) {
  set_touch(1);
  // Player 1 at column 2, row 3: centre (143, 145).
  GameState s = player_at(2, 3, MODE_ARCADE);
  struct Case {
    int x, y;
    int up, down, left, right;
  } cases[] = {
      {200, 150, 0, 0, 0, 1}, {60, 140, 0, 0, 1, 0},  {145, 80, 1, 0, 0, 0},
      {140, 220, 0, 1, 0, 0}, {163, 125, 1, 0, 0, 0},  // equally far: vertical
      {123, 165, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    ActionFlags& f = tap(c.x, c.y);
    touch_play(s, f);
    EXPECT_EQ(f.up, c.up) << c.x << "," << c.y;
    EXPECT_EQ(f.down, c.down) << c.x << "," << c.y;
    EXPECT_EQ(f.left, c.left) << c.x << "," << c.y;
    EXPECT_EQ(f.right, c.right) << c.x << "," << c.y;
    EXPECT_EQ(f.mouse_down, 0) << "one tap, one action";
  }
  set_touch(0);
  ActionFlags& off = tap(200, 150);
  touch_play(s, off);
  EXPECT_EQ(off.right, 0) << "taps do nothing with touch off";
  EXPECT_EQ(off.mouse_down, 1);
}

// Pages split at y 120: above it pages up, below it pages down, and 120 itself does nothing.
TEST(PairgameInput, ViewAndKeyboardTaps) {
  set_touch(1);
  ActionFlags& quit = tap(315, 2);
  touch_view(quit);
  EXPECT_EQ(quit.enter, 1);
  ActionFlags& up = tap(100, 119);
  touch_view(up);
  EXPECT_EQ(up.page_up, 1);
  ActionFlags& mid = tap(100, 120);
  touch_view(mid);
  EXPECT_EQ(mid.page_up + mid.page_down, 0);
  ActionFlags& down = tap(100, 121);
  touch_view(down);
  EXPECT_EQ(down.page_down, 1);

  // A 170x80 keyboard: keys of 17x20 pixels.
  GameState arcade = player_at(0, 0, MODE_ARCADE);
  GameState tactic = player_at(0, 0, MODE_TACTIC);
  ActionFlags& one = tap(74, 126);
  touch_keyboard(arcade, one, 170, 80);
  EXPECT_EQ(one.typed_char, '1');
  ActionFlags& q = tap(74 + 17 * 0 + 3, 74 + 20 + 3);
  touch_keyboard(tactic, q, 170, 80);
  EXPECT_EQ(q.typed_char, 'Q');
  ActionFlags& e = tap(74 + 17 * 9 + 2, 126 + 40 + 2);
  touch_keyboard(arcade, e, 170, 80);
  EXPECT_EQ(e.enter, 1);
  ActionFlags& bs = tap(74 + 17 * 9 + 2, 126 + 60 + 2);
  touch_keyboard(arcade, bs, 170, 80);
  EXPECT_EQ(bs.backspace, 1);
  ActionFlags& sp = tap(74 + 17 * 7 + 2, 126 + 60 + 2);
  touch_keyboard(arcade, sp, 170, 80);
  EXPECT_EQ(sp.typed_char, ' ');
  ActionFlags& outside = tap(74 + 171, 130);
  touch_keyboard(arcade, outside, 170, 80);
  EXPECT_EQ(outside.typed_char, 0);
  GameState duo = player_at(0, 0, MODE_TWO_PLAYERS);
  ActionFlags& none = tap(80, 130);
  touch_keyboard(duo, none, 170, 80);
  EXPECT_EQ(none.typed_char, 0);
  set_touch(0);
}

// Volume moves in steps of 10, clamped to 0 and 128. next_track draws at random, never repeats the
// current track and stays within 0 to 6, even for current -1 or 7.
TEST(PairgameSound, VolumeStepsAndNextTrack) {
  EXPECT_EQ(volume_raised(64), 74);
  EXPECT_EQ(volume_raised(118), 128);
  EXPECT_EQ(volume_raised(120), 128);
  EXPECT_EQ(volume_lowered(5), 0);
  EXPECT_EQ(volume_lowered(10), 0);
  EXPECT_EQ(volume_lowered(64), 54);
  for (int current = -1; current < 8; ++current)
    for (int i = 0; i < 50; ++i) {
      int n = next_track(current);
      EXPECT_NE(n, current);
      EXPECT_GE(n, 0);
      EXPECT_LE(n, 6) << "the menu track never plays in a game";
    }
}
