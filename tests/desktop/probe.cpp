// A tiny program driven through the desktop layer, for its end-to-end tests.
//
// It shows a 320x240 screen; every console button that goes down paints the
// 16x16 square at (16 * button, 0) in that button's colour, every tap paints
// a 4x4 square at the pointer.  It prints one line per event it sees:
// "down N", "up N", "key NAME", "tap X Y".  Start hands over to the launcher
// and prints "launcher failed CWD" when that returns.  'q' is a key the probe
// reads itself.
#include "desktop/desktop.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

namespace {

void bye() { std::printf("closed\n"); std::fflush(stdout); }

}  // namespace

Uint32 probe_colour(SDL_PixelFormat* fmt, int button);

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
    std::printf("SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  desk::Options options;
  options.program = "probe";
  options.own_keys = {SDLK_q};
  options.cleanup = bye;
  desk::init(options);
  desk::open_joystick();
  SDL_Surface* screen = SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE);
  if (!screen) {
    std::printf("no screen: %s\n", SDL_GetError());
    return 1;
  }
  SDL_WM_SetCaption("desk probe", "desk probe");
  SDL_FillRect(screen, nullptr, 0);
  SDL_Flip(screen);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("ready\n");

  SDL_Event e;
  for (;;) {
    desk::wait_event(&e);
    switch (e.type) {
      case SDL_JOYBUTTONDOWN: {
        int b = e.jbutton.button;
        std::printf("down %d\n", b);
        SDL_Rect r = {static_cast<Sint16>(16 * b), 0, 16, 16};
        SDL_FillRect(screen, &r, probe_colour(screen->format, b));
        SDL_Flip(screen);
        if (b == desk::BTN_START) {
          desk::exec_launcher();
          char cwd[PATH_MAX];
          std::printf("launcher failed %s\n", getcwd(cwd, sizeof cwd) ? cwd : "?");
        }
        break;
      }
      case SDL_JOYBUTTONUP:
        std::printf("up %d\n", e.jbutton.button);
        break;
      case SDL_KEYDOWN:
        std::printf("key %s\n", SDL_GetKeyName(e.key.keysym.sym));
        break;
      case SDL_MOUSEBUTTONDOWN: {
        int x, y;
        desk::mouse_state(&x, &y);
        std::printf("tap %d %d\n", x, y);
        SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), 4, 4};
        SDL_FillRect(screen, &r, SDL_MapRGB(screen->format, 255, 255, 255));
        SDL_Flip(screen);
        break;
      }
      default:
        break;
    }
  }
}
