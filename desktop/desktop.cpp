#include "desktop/desktop.h"

#include "desktop/keymap.h"
#include "desktop/script.h"

#include <SDL/SDL_syswm.h>

#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace desk {

namespace {

const char kConsoleLauncher[] = "/usr/gp2x/gp2xmenu";

struct State {
  Options options;
  std::unique_ptr<KeyTranslator> keys;
  std::vector<ScriptStep> script;
  size_t next_step = 0;
  Uint32 last_step_at = 0;
  std::deque<SDL_Event> ready;  // events made here, waiting to be handed out
  Uint8 key_state[SDLK_LAST] = {};
  bool layer_button_down[BUTTON_COUNT] = {};
  int mouse_x = 0, mouse_y = 0;
  Uint8 mouse_buttons = 0;
  SDL_Joystick* joystick = nullptr;
  // False from a press made here until the program next finds no event.
  bool seen_empty_since_press = true;
};

State& state() {
  static State s;
  return s;
}

SDL_Event button_event(int button, bool down) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  e.jbutton.which = 0;
  e.jbutton.button = static_cast<Uint8>(button);
  e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

SDL_Event key_event(SDLKey key, bool down) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.mod = KMOD_NONE;
  if (down && key >= 32 && key < 127) e.key.keysym.unicode = static_cast<Uint16>(key);
  return e;
}

SDL_Event mouse_event(Uint8 type, int x, int y) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    e.motion.state = state().mouse_buttons;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
  }
  return e;
}

void save_screenshot(const std::string& file) {
  SDL_Surface* screen = SDL_GetVideoSurface();
  if (!screen || SDL_SaveBMP(screen, file.c_str()) != 0)
    std::fprintf(stderr, "%s: script screenshot to %s failed\n", state().options.program, file.c_str());
}

// Turns due script lines into events (or performs them).
void run_script(Uint32 now) {
  State& s = state();
  while (s.next_step < s.script.size()) {
    const ScriptStep& step = s.script[s.next_step];
    if (now - s.last_step_at < step.delay) return;
    s.last_step_at = now;
    ++s.next_step;
    switch (step.kind) {
      case StepKind::Press: s.ready.push_back(button_event(step.a, true)); break;
      case StepKind::Release: s.ready.push_back(button_event(step.a, false)); break;
      case StepKind::KeyDown: s.ready.push_back(key_event(static_cast<SDLKey>(step.a), true)); break;
      case StepKind::KeyUp: s.ready.push_back(key_event(static_cast<SDLKey>(step.a), false)); break;
      case StepKind::Move: s.ready.push_back(mouse_event(SDL_MOUSEMOTION, step.a, step.b)); break;
      case StepKind::MouseDown:
        s.ready.push_back(mouse_event(SDL_MOUSEMOTION, step.a, step.b));
        s.ready.push_back(mouse_event(SDL_MOUSEBUTTONDOWN, step.a, step.b));
        break;
      case StepKind::MouseUp:
        s.ready.push_back(mouse_event(SDL_MOUSEMOTION, step.a, step.b));
        s.ready.push_back(mouse_event(SDL_MOUSEBUTTONUP, step.a, step.b));
        break;
      case StepKind::Screenshot: save_screenshot(step.text); break;
      case StepKind::Quit: {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_QUIT;
        s.ready.push_back(e);
        break;
      }
    }
  }
}

// Bookkeeping on every event handed to the program; false when the event is
// swallowed (a key that became a button, or a window close the layer handles).
bool deliver(SDL_Event* e) {
  State& s = state();
  switch (e->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDLKey key = e->key.keysym.sym;
      bool down = e->type == SDL_KEYDOWN;
      if (key > SDLK_FIRST && key < SDLK_LAST) s.key_state[key] = down ? 1 : 0;
      if (s.keys && s.keys->translates(key)) {
        if (down) s.keys->key_down(key, SDL_GetTicks());
        else s.keys->key_up(key, SDL_GetTicks());
        return false;
      }
      return true;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if (e->jbutton.button < BUTTON_COUNT)
        s.layer_button_down[e->jbutton.button] = e->type == SDL_JOYBUTTONDOWN;
      return true;
    case SDL_MOUSEMOTION:
      s.mouse_x = e->motion.x;
      s.mouse_y = e->motion.y;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      s.mouse_x = e->button.x;
      s.mouse_y = e->button.y;
      Uint8 mask = SDL_BUTTON(e->button.button);
      if (e->type == SDL_MOUSEBUTTONDOWN) s.mouse_buttons |= mask;
      else s.mouse_buttons &= static_cast<Uint8>(~mask);
      return true;
    }
    case SDL_QUIT:
      if (!s.options.handles_quit) {
        if (s.options.cleanup) s.options.cleanup();
        std::exit(s.options.quit_status);
      }
      return true;
    default:
      return true;
  }
}

bool is_press(const SDL_Event& e) {
  return e.type == SDL_JOYBUTTONDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN;
}

bool is_release(const SDL_Event& e) {
  return e.type == SDL_JOYBUTTONUP || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_KEYUP;
}

// One event if any is available now, without waiting.
bool take_event(SDL_Event* event) {
  State& s = state();
  for (;;) {
    Uint32 now = SDL_GetTicks();
    run_script(now);
    // Button changes made from keys already delivered come before anything
    // still waiting, in their own order.
    ButtonChange change;
    auto at = s.ready.begin();
    while (s.keys && s.keys->next_due(now, &change))
      at = s.ready.insert(at, button_event(change.button, change.down)) + 1;
    if (!s.ready.empty()) {
      // A release made here waits until the program has found the queue
      // empty once since the press, so a program that drains the queue once
      // per frame sees the press in one frame and the release in a later one
      // even when it was too busy to poll in between.
      if (is_release(s.ready.front()) && !s.seen_empty_since_press) {
        s.seen_empty_since_press = true;
        return false;
      }
      *event = s.ready.front();
      s.ready.pop_front();
      if (is_press(*event)) s.seen_empty_since_press = false;
    } else if (!SDL_PollEvent(event)) {
      s.seen_empty_since_press = true;
      return false;
    }
    if (deliver(event)) return true;
  }
}

// Milliseconds until the layer itself has an event to hand out: a scripted
// line or a key-made button change coming due (0 when one is ready now).
Uint32 layer_due_in(Uint32 now, Uint32 limit) {
  const State& s = state();
  if (!s.ready.empty()) return 0;
  Uint32 due = limit;
  if (s.next_step < s.script.size()) {
    Uint32 since = now - s.last_step_at;
    Uint32 delay = s.script[s.next_step].delay;
    due = std::min(due, since >= delay ? 0 : delay - since);
  }
  Uint32 at;
  if (s.keys && s.keys->next_at(&at)) due = std::min(due, at > now ? at - now : 0);
  return due;
}

// How the window system's input can be waited for.
enum class InputWait { Connection, Nothing, Poll };

// Sleeps up to ms milliseconds, or until the window system has input.  A
// signal (SDL turns SIGINT and SIGTERM into a quit event) ends the sleep.
void sleep_for_input(Uint32 ms) {
  const Uint32 kLook = 10;  // input that can only be polled: look this often
  int fd = -1;
  InputWait how = InputWait::Poll;
  char driver[32] = "";
  SDL_VideoDriverName(driver, sizeof driver);
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (std::strcmp(driver, "x11") == 0 && SDL_GetWMInfo(&info) > 0 &&
      info.subsystem == SDL_SYSWM_X11) {
    fd = ConnectionNumber(info.info.x11.display);
    how = InputWait::Connection;
  }
#endif
  // The dummy driver has no input but the layer's own.
  if (std::strcmp(driver, "dummy") == 0) how = InputWait::Nothing;
  // A joystick reports only when SDL looks at it.
  if (state().joystick || how == InputWait::Poll) ms = std::min(ms, kLook);
  struct pollfd p;
  p.fd = fd;
  p.events = POLLIN;
  p.revents = 0;
  poll(&p, how == InputWait::Connection ? 1 : 0, static_cast<int>(std::min<Uint32>(ms, INT_MAX)));
}

}  // namespace

void init(const Options& options) {
  State& s = state();
  s.options = options;
  s.keys.reset(new KeyTranslator(options.own_keys, MIN_HOLD_MS));
  s.last_step_at = SDL_GetTicks();
  s.script.clear();
  s.next_step = 0;
  // The window carries the program's name; a program with a title of its
  // own sets that afterwards.
  SDL_WM_SetCaption(options.program, options.program);
  const char* path = std::getenv("DESK_SCRIPT");
  if (path && *path) {
    std::ifstream in(path);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read DESK_SCRIPT file %s\n", options.program, path);
      std::exit(3);
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!parse_script(text.str(), &s.script, &error)) {
      std::fprintf(stderr, "%s: DESK_SCRIPT %s:%s\n", options.program, path, error.c_str());
      std::exit(3);
    }
  }
}

int poll_event(SDL_Event* event) {
  if (take_event(event)) return 1;
  SDL_Delay(1);
  return 0;
}

int wait_event(SDL_Event* event) {
  // Sleeps like wait_event_timeout: a program that waits for input wakes
  // when there is something to do, not every millisecond.
  while (!wait_event_timeout(event, 60000)) {
  }
  return 1;
}

int wait_event_timeout(SDL_Event* event, Uint32 timeout_ms) {
  const Uint32 start = SDL_GetTicks();
  for (;;) {
    if (take_event(event)) return 1;
    const Uint32 now = SDL_GetTicks();
    const Uint32 waited = now - start;
    if (waited >= timeout_ms) {
      // A release held back above is waiting, not missing: the program has
      // just found the queue empty, so it gets it now rather than a time-out
      // (a program that repeats a held button on a time-out would otherwise
      // repeat a button that was let go while it was busy).
      return take_event(event) ? 1 : 0;
    }
    const Uint32 due = layer_due_in(now, timeout_ms - waited);
    if (due > 0) sleep_for_input(due);
  }
}

const Uint8* key_state() { return state().key_state; }

Uint8 mouse_state(int* x, int* y) {
  const State& s = state();
  if (x) *x = s.mouse_x;
  if (y) *y = s.mouse_y;
  return s.mouse_buttons;
}

bool button_held(int button) {
  const State& s = state();
  if (button < 0 || button >= BUTTON_COUNT) return false;
  if (s.layer_button_down[button]) return true;
  return s.joystick && SDL_JoystickGetButton(s.joystick, button);
}

SDL_Joystick* open_joystick() {
  State& s = state();
  if (!s.joystick && SDL_NumJoysticks() > 0) {
    s.joystick = SDL_JoystickOpen(0);
    if (s.joystick) SDL_JoystickEventState(SDL_ENABLE);
  }
  return s.joystick;
}

const char* launcher_path() {
  const char* path = std::getenv("DESK_LAUNCHER");
  return (path && *path) ? path : kConsoleLauncher;
}

int exec_launcher() {
  // A relative launcher path (test hook only) is taken from where we are now.
  char resolved[PATH_MAX];
  const char* path = launcher_path();
  if (path[0] != '/' && realpath(path, resolved)) path = resolved;
  std::string dir(path);
  std::string::size_type slash = dir.rfind('/');
  dir = slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : dir.substr(0, slash));

  int here = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::fflush(nullptr);
  if (chdir(dir.c_str()) != 0) {
    // Carry on: the launcher's own path is absolute on the console.
  }
  execl(path, path, static_cast<char*>(nullptr));
  // Still here: the launcher could not be started.  Go back to where we were
  // so later relative file access keeps working.
  if (here >= 0) {
    if (fchdir(here) != 0) std::perror("fchdir");
    close(here);
  }
  return -1;
}

}  // namespace desk
