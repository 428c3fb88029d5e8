// Desktop stand-in for the handheld console.
//
// The games are written for a console whose buttons arrive as SDL joystick-0
// button events and whose touch screen arrives as mouse events.  On a desktop
// this layer sits between SDL's event queue and the program:
//
//  * keyboard keys become joystick-0 button events with the console's button
//    numbers (see the table in keymap.cpp); keys a program reads itself are
//    passed through untouched so no key acts twice;
//  * a translated button stays down at least MIN_HOLD_MS, so a quick tap is
//    never lost by a program that samples its button flags on a timer tick;
//  * a real joystick 0, where present, keeps working (its events pass through);
//  * closing the window ends programs that have no quit handling of their own;
//  * polling never spins: with no event waiting, poll_event sleeps 1 ms, and
//    wait_event and wait_event_timeout sleep until input arrives or
//    something comes due;
//  * the launcher hand-over (chdir + execl) restores the working directory
//    when the exec fails, which it always does off the console;
//  * test hooks: DESK_SCRIPT names a script of timed input (see script.h) that
//    is injected as SDL events, and DESK_LAUNCHER replaces the launcher path.
//
// Programs call desk::poll_event / desk::wait_event instead of SDL_PollEvent /
// SDL_WaitEvent, desk::key_state instead of SDL_GetKeyState and
// desk::mouse_state instead of SDL_GetMouseState, so that scripted input is
// seen exactly like real input.
#ifndef DESKTOP_DESKTOP_H
#define DESKTOP_DESKTOP_H

#include <SDL/SDL.h>

#include <vector>

namespace desk {

// Console button numbers, as buttons of SDL joystick 0.
enum Button {
  BTN_UP = 0, BTN_UPLEFT = 1, BTN_LEFT = 2, BTN_DOWNLEFT = 3,
  BTN_DOWN = 4, BTN_DOWNRIGHT = 5, BTN_RIGHT = 6, BTN_UPRIGHT = 7,
  BTN_START = 8, BTN_SELECT = 9, BTN_L = 10, BTN_R = 11,
  BTN_A = 12, BTN_B = 13, BTN_X = 14, BTN_Y = 15,
  BTN_VOLUP = 16, BTN_VOLDOWN = 17, BTN_STICK = 18,
  BUTTON_COUNT = 19
};

// Shortest time a keyboard-made button press stays down.
constexpr Uint32 MIN_HOLD_MS = 70;

struct Options {
  // Program name, used in messages and as the window title.
  const char* program = "game";
  // Keys the program reads itself: they reach it as key events and are not
  // turned into buttons.
  std::vector<SDLKey> own_keys;
  // True when the program handles SDL_QUIT itself.  Otherwise the layer ends
  // the program on window close: it calls the cleanup hook (if any) and then
  // exit(quit_status).
  bool handles_quit = false;
  int quit_status = 0;
  void (*cleanup)() = nullptr;
};

// Call once, after SDL_Init.  Names the window after the program and reads
// DESK_SCRIPT (a malformed script is reported with its line number and the
// program exits with status 3).
void init(const Options& options);

// Drop-in replacements for SDL_PollEvent and SDL_WaitEvent.  poll_event
// returns 0 after sleeping 1 ms when nothing is waiting.  Never pass NULL.
int poll_event(SDL_Event* event);
int wait_event(SDL_Event* event);

// Waits at most timeout_ms for an event: returns 1 with it, or 0 when the
// time ran out.  The wait sleeps until the window system has input, a
// scripted line or a key-made button change comes due, or the time is up, so
// a program waiting for input wakes only when there is something to do.
// (With a joystick open, or under a video driver without a connection to
// wait on, it still looks every 10 ms.)
int wait_event_timeout(SDL_Event* event, Uint32 timeout_ms);

// Keyboard state as the program sees it (real and scripted keys), indexed by
// SDLKey like SDL_GetKeyState's array.
const Uint8* key_state();

// Pointer position and buttons (real and scripted), like SDL_GetMouseState.
Uint8 mouse_state(int* x, int* y);

// Whether a console button is held: real joystick 0, keyboard or script.
bool button_held(int button);

// Opens joystick 0 when one is present; returns it or nullptr.  A missing
// joystick is normal on a desktop.
SDL_Joystick* open_joystick();

// Hands the console back to its launcher: chdir to the launcher's directory
// ("/usr/gp2x") and execl of the launcher ("/usr/gp2x/gp2xmenu", or the path
// in DESK_LAUNCHER) with that path as its only argument.  Returns only when
// the exec failed; the working directory is then restored and -1 returned.
int exec_launcher();

// The launcher path in use (DESK_LAUNCHER or the console's).
const char* launcher_path();

}  // namespace desk

#endif
