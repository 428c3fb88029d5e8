// Keyboard, console buttons and touch screen of pairgame, turned into
// one-shot action flags.
#ifndef PAIRGAME_INPUT_H
#define PAIRGAME_INPUT_H

#include <cstdint>

#include <SDL/SDL.h>

#include "rules.h"

namespace pairgame {

struct ActionFlags {
  uint8_t up, down, left, right;
  uint8_t up2, down2, left2, right2;
  uint8_t page_up, page_down;
  uint8_t enter, escape, space;
  uint8_t volume_up, volume_down;
  uint8_t select;
  uint8_t backspace;
  uint8_t mouse_down;
  int16_t mouse_x, mouse_y;
  uint8_t typed_char;
};

struct TouchRect {
  int x1, y1, x2, y2;
};

// Touch rectangles, laid out in coordinates 5/2 times the screen's.
extern const TouchRect RECT_FIELD;
extern const TouchRect RECT_QUIT;
extern const TouchRect RECT_ARCADE_BROOM;
extern const TouchRect RECT_TACTIC_BROOM;
extern const TouchRect RECT_MENU_ITEMS[7];

// On-screen keyboard: 4 rows of 10 keys; 'e' is Enter, 'b' Backspace.
extern const char KEYBOARD_LAYOUT[41];

// The keys the program reads itself (passed to the desktop layer).
extern const SDLKey OWN_KEYS[];
extern const int OWN_KEY_COUNT;

int clear_input();
// Empties the event queue into the flags, then reads the pointer position.
// A quit event ends the program with status 2.
void poll_input();
// Applies one event to the flags; returns 0 for a quit event, else 1.
int handle_event(const SDL_Event& event);
ActionFlags& get_action_flags();

int read_up();
int read_down();
int read_left();
int read_right();
int read_up2();
int read_down2();
int read_left2();
int read_right2();
int read_page_up();
int read_page_down();
int read_enter();
int read_escape();
int read_space();
int read_volume_up();
int read_volume_down();
int read_backspace();
int read_typed_char();
int peek_select();

// Whether a tap at screen pixel (x, y) lies in a rectangle of the table.
int point_in_rect(int x, int y, const TouchRect& rect);

void touch_play(const GameState& s, ActionFlags& flags);
int touch_menu(ActionFlags& flags);
void touch_view(ActionFlags& flags);
// Keyboard picture size is passed in so the handler needs no pictures.
void touch_keyboard(const GameState& s, ActionFlags& flags, int keyboard_w, int keyboard_h);

}  // namespace pairgame

#endif
