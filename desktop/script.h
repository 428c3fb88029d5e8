// Scripted input for end-to-end tests.
//
// The environment variable DESK_SCRIPT names a text file; its lines are
// injected into the program as SDL events while it runs.  One command per
// line, '#' starts a comment, blank lines are ignored:
//
//   wait MS            pause MS milliseconds before the next line
//   press N            console button N (0..18) goes down
//   release N          button N goes up
//   button N           press N, 100 ms, release N
//   keydown NAME       a key goes down (names: see key_from_name)
//   keyup NAME         a key goes up
//   key NAME           keydown, 100 ms, keyup
//   move X Y           the pointer moves to screen pixel (X, Y)
//   mousedown X Y      the pointer moves there and its button goes down
//   mouseup X Y        the pointer moves there and its button goes up
//   tap X Y            mousedown, 50 ms, mouseup (a touch-screen tap)
//   screenshot FILE    the screen as it is now is saved as a BMP file
//   quit               a window-close (SDL_QUIT) event
//
// Waits count from the moment the previous line was injected, which is when
// the program next polled for events after it came due.  Keys go through the
// same key-to-button translation as real keys.
#ifndef DESKTOP_SCRIPT_H
#define DESKTOP_SCRIPT_H

#include <SDL/SDL_keysym.h>
#include <SDL/SDL_types.h>

#include <string>
#include <vector>

namespace desk {

enum class StepKind { Press, Release, KeyDown, KeyUp, Move, MouseDown, MouseUp, Screenshot, Quit };

struct ScriptStep {
  Uint32 delay = 0;  // ms after the previous step was injected
  StepKind kind = StepKind::Quit;
  int a = 0, b = 0;   // button number, key, or pointer position
  std::string text;   // screenshot file
  int line = 0;       // source line, for messages
};

// Parses a script.  On a malformed line returns false and sets `error` to
// "LINE: message".
bool parse_script(const std::string& text, std::vector<ScriptStep>* steps, std::string* error);

// Key by its script name ("a", "5", "return", "kp8", "lshift", ...);
// SDLK_UNKNOWN when there is no such name.
SDLKey key_from_name(const std::string& name);

}  // namespace desk

#endif
