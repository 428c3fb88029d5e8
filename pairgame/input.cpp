// Keyboard, console buttons and touch screen of pairgame.
#include "input.h"

#include <cstdlib>
#include <cstring>

#include "desktop/desktop.h"
#include "files.h"

namespace pairgame {

// Turns SDL keyboard, joystick-button and mouse events into one-shot flags in a shared ActionFlags
// record, which the game loops drain with the read_ functions. poll_input empties the event queue
// through handle_event and then stores the pointer position. The touch_ helpers turn a pending tap
// on the screen being shown into the same flags. A flag stays set until it is read, so each press
// acts once, and clear_input drops them all.
const TouchRect RECT_FIELD = {18, 128, 656, 588};
const TouchRect RECT_QUIT = {715, 0, 800, 40};
const TouchRect RECT_ARCADE_BROOM = {680, 310, 780, 380};
const TouchRect RECT_TACTIC_BROOM = {680, 515, 780, 580};
const TouchRect RECT_MENU_ITEMS[7] = {
    {183, 290, 475, 314}, {210, 323, 450, 348}, {209, 361, 450, 386}, {241, 395, 420, 420},
    {232, 430, 426, 457}, {296, 468, 364, 492}, {295, 503, 362, 528},
};

// Indexed as row * 10 + column: 'e' at 29 and 'b' at 39 are Enter and Backspace, and the two
// blanks of row 3 type a space.
const char KEYBOARD_LAYOUT[41] = "1234567890QWERTYUIOPASDFGHJKLeZXCVBNM  b";

const SDLKey OWN_KEYS[] = {
    SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_KP8, SDLK_KP2, SDLK_KP4, SDLK_KP6,
    SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_RETURN, SDLK_ESCAPE, SDLK_SPACE, SDLK_BACKSPACE,
    SDLK_DELETE,
    SDLK_a, SDLK_b, SDLK_c, SDLK_d, SDLK_e, SDLK_f, SDLK_g, SDLK_h, SDLK_i, SDLK_j, SDLK_k,
    SDLK_l, SDLK_m, SDLK_n, SDLK_o, SDLK_p, SDLK_q, SDLK_r, SDLK_s, SDLK_t, SDLK_u, SDLK_v,
    SDLK_w, SDLK_x, SDLK_y, SDLK_z,
    SDLK_0, SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5, SDLK_6, SDLK_7, SDLK_8, SDLK_9,
};
const int OWN_KEY_COUNT = int(sizeof OWN_KEYS / sizeof OWN_KEYS[0]);

namespace {

ActionFlags g_flags;

// Returns 1 and clears the flag if it was set, so a second read before the next press returns 0.
int take(uint8_t& flag) {
  if (!flag) return 0;
  flag = 0;
  return 1;
}

void key_down(SDLKey sym) {
  switch (sym) {
    case SDLK_UP: case SDLK_KP8: g_flags.up = 1; break;
    case SDLK_DOWN: case SDLK_KP2: g_flags.down = 1; break;
    case SDLK_LEFT: case SDLK_KP4: g_flags.left = 1; break;
    case SDLK_RIGHT: case SDLK_KP6: g_flags.right = 1; break;
    case SDLK_PAGEUP: g_flags.page_up = 1; break;
    case SDLK_PAGEDOWN: g_flags.page_down = 1; break;
    case SDLK_RETURN: g_flags.enter = 1; break;
    case SDLK_ESCAPE: g_flags.escape = 1; break;
    case SDLK_SPACE: g_flags.space = 1; break;
    case SDLK_BACKSPACE: case SDLK_DELETE: g_flags.backspace = 1; break;
    case SDLK_w: g_flags.up2 = 1; break;
    case SDLK_s: g_flags.down2 = 1; break;
    case SDLK_a: g_flags.left2 = 1; break;
    case SDLK_d: g_flags.right2 = 1; break;
    default: break;
  }
  // SDL key values for letters are lower-case ASCII, so this gives the upper-case letter, while
  // digits and space already equal their ASCII codes. Only the last such key of a poll survives.
  if (sym >= SDLK_a && sym <= SDLK_z)
    g_flags.typed_char = uint8_t('A' + (sym - SDLK_a));
  else if ((sym >= SDLK_0 && sym <= SDLK_9) || sym == SDLK_SPACE)
    g_flags.typed_char = uint8_t(sym);
}

void button_down(int button) {
  switch (button) {
    // These buttons set two flags each: Up sets up and page_up, and A sets enter and left2. A loop
    // acts on whichever flag it reads.
    case desk::BTN_UP: g_flags.up = 1; g_flags.page_up = 1; break;
    case desk::BTN_DOWN: g_flags.down = 1; g_flags.page_down = 1; break;
    case desk::BTN_LEFT: g_flags.left = 1; break;
    case desk::BTN_RIGHT: g_flags.right = 1; break;
    case desk::BTN_A: g_flags.enter = 1; g_flags.left2 = 1; break;
    case desk::BTN_B: g_flags.enter = 1; g_flags.right2 = 1; break;
    case desk::BTN_X: g_flags.space = 1; g_flags.down2 = 1; break;
    case desk::BTN_Y: g_flags.space = 1; g_flags.up2 = 1; break;
    case desk::BTN_VOLUP: g_flags.volume_up = 1; break;
    case desk::BTN_VOLDOWN: g_flags.volume_down = 1; break;
    case desk::BTN_START: g_flags.escape = 1; break;
    case desk::BTN_SELECT: g_flags.select = 1; break;
    default: break;
  }
}

}  // namespace

int clear_input() {
  std::memset(&g_flags, 0, sizeof g_flags);
  return 1;
}

int handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: key_down(event.key.keysym.sym); break;
    case SDL_JOYBUTTONDOWN: button_down(event.jbutton.button); break;
    // mouse_down follows the button, and take_tap also clears it once a tap is used.
    case SDL_MOUSEBUTTONDOWN: g_flags.mouse_down = 1; break;
    case SDL_MOUSEBUTTONUP: g_flags.mouse_down = 0; break;
    case SDL_QUIT: return 0;
    default: break;
  }
  return 1;
}

void poll_input() {
  SDL_Event event;
  while (desk::poll_event(&event)) {
    if (!handle_event(event)) {
      SDL_Quit();
      std::exit(2);
    }
  }
  int x = 0, y = 0;
  desk::mouse_state(&x, &y);
  g_flags.mouse_x = int16_t(x);
  g_flags.mouse_y = int16_t(y);
}

ActionFlags& get_action_flags() { return g_flags; }

int read_up() { return take(g_flags.up); }
int read_down() { return take(g_flags.down); }
int read_left() { return take(g_flags.left); }
int read_right() { return take(g_flags.right); }
int read_up2() { return take(g_flags.up2); }
int read_down2() { return take(g_flags.down2); }
int read_left2() { return take(g_flags.left2); }
int read_right2() { return take(g_flags.right2); }
int read_page_up() { return take(g_flags.page_up); }
int read_page_down() { return take(g_flags.page_down); }
int read_enter() { return take(g_flags.enter); }
int read_escape() { return take(g_flags.escape); }
int read_space() { return take(g_flags.space); }
int read_volume_up() { return take(g_flags.volume_up); }
int read_volume_down() { return take(g_flags.volume_down); }
int read_backspace() { return take(g_flags.backspace); }
int read_typed_char() {
  int c = g_flags.typed_char;
  g_flags.typed_char = 0;
  return c;
}
// Unlike the read_ functions, this leaves select set.
int peek_select() { return g_flags.select; }

int point_in_rect(int x, int y, const TouchRect& rect) {
  // The table is laid out for a screen 5/2 times as large as ours.
  int sx = x * 5 / 2, sy = y * 5 / 2;
  // Example: a tap at (100, 150) scales to (250, 375), which is inside RECT_MENU_ITEMS[2]; points
  // on the edges count as inside.
  return sx >= rect.x1 && sx <= rect.x2 && sy >= rect.y1 && sy <= rect.y2;
}

namespace {

// A pending tap, consumed: one tap gives one action.
bool take_tap(ActionFlags& flags) {
  // Clearing mouse_down makes a held finger give one action, not one per frame. When get_touch()
  // is 0 the tap is left pending.
  if (!get_touch() || !flags.mouse_down) return false;
  flags.mouse_down = 0;
  return true;
}

}  // namespace

void touch_play(const GameState& s, ActionFlags& flags) {
  if (!take_tap(flags)) return;
  int x = flags.mouse_x, y = flags.mouse_y;
  if (point_in_rect(x, y, RECT_FIELD)) {
    const Player& p = s.players[0];
    // Centre of player 1's cell: columns are 52 pixels apart starting at x 39, and rows are 26
    // apart going up from y 223, as row 0 is the bottom.
    int cx = p.col * 52 + 39, cy = 223 - p.row * 26;
    // The larger offset picks the axis, and ties go vertical. A player at column 2, row 0 is at
    // (143, 223); a tap at (200, 200) is 57 across and 23 up, so it moves right.
    if (std::abs(cy - y) < std::abs(cx - x)) {
      if (x < cx) flags.left = 1; else flags.right = 1;
    } else {
      if (y < cy) flags.up = 1; else flags.down = 1;
    }
  } else if (point_in_rect(x, y, RECT_QUIT)) {
    flags.escape = 1;
  } else if ((s.mode == MODE_ARCADE && point_in_rect(x, y, RECT_ARCADE_BROOM)) ||
             (s.mode == MODE_TACTIC && point_in_rect(x, y, RECT_TACTIC_BROOM))) {
    flags.space = 1;
  }
}

int touch_menu(ActionFlags& flags) {
  // The tap is consumed even when it hits no item.
  if (!take_tap(flags)) return -1;
  for (int i = 0; i < 7; ++i)
    if (point_in_rect(flags.mouse_x, flags.mouse_y, RECT_MENU_ITEMS[i])) return i;
  return -1;
}

void touch_view(ActionFlags& flags) {
  if (!take_tap(flags)) return;
  // The quit corner wins. Elsewhere a tap above y 120 pages up, one below pages down, and y 120
  // itself does nothing.
  if (point_in_rect(flags.mouse_x, flags.mouse_y, RECT_QUIT))
    flags.enter = 1;
  else if (flags.mouse_y < 120)
    flags.page_up = 1;
  else if (flags.mouse_y > 120)
    flags.page_down = 1;
}

void touch_keyboard(const GameState& s, ActionFlags& flags, int keyboard_w, int keyboard_h) {
  if (!take_tap(flags)) return;
  int top;
  // The top edge of the keyboard picture depends on the mode; other modes drop the tap.
  if (s.mode == MODE_ARCADE) top = 126;
  else if (s.mode == MODE_TACTIC) top = 74;
  else return;
  if (keyboard_w <= 0 || keyboard_h <= 0) return;
  int dx = flags.mouse_x - 74, dy = flags.mouse_y - top;
  // Truncation toward zero: a tap just left of or above the picture gives
  // column or row 0, as the picture's own left and top edges do.
  int col = 10 * dx / keyboard_w;
  // Example: a picture 180 wide and a tap at x 110 give dx 36 and column 10 * 36 / 180 = 2.
  int row = 4 * dy / keyboard_h;
  // Taps right of or below the picture give column 10 or more, or row 4 or more, and are dropped.
  if (col < 0 || col > 9 || row < 0 || row > 3) return;
  char key = KEYBOARD_LAYOUT[row * 10 + col];
  if (key == 'b') flags.backspace = 1;
  else if (key == 'e') flags.enter = 1;
  else flags.typed_char = uint8_t(key);
}

}  // namespace pairgame
