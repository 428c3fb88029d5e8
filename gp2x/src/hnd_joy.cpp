#include "hnd_joy.h"

#include "desktop/desktop.h"

int JoyRepeat::event(const SDL_Event& e, Uint32 now) {
  last_time = now;
  if (e.type == SDL_JOYBUTTONDOWN) {
    pressed = 1;
    last_button = e.jbutton.button;
    return last_button;
  }
  if (e.type == SDL_JOYBUTTONUP) {
    repeat_mode = 0;
    pressed = 0;
  }
  return -1;
}

int JoyRepeat::idle(Uint32 now) {
  Uint32 t = now - last_time;
  if (t > FIRST_REPEAT_MS || (repeat_mode && t > NEXT_REPEAT_MS)) {
    if (pressed && last_button != -1) {
      repeat_mode = 1;
      last_time = now;
      return last_button;
    }
  }
  return -1;
}

Uint32 JoyRepeat::repeat_due_in(Uint32 now) const {
  if (!pressed || last_button == -1) return NO_REPEAT;
  // idle() reports once the time since last_time is above the threshold.
  Uint32 after = (repeat_mode ? NEXT_REPEAT_MS : FIRST_REPEAT_MS) + 1;
  Uint32 t = now - last_time;
  return t >= after ? 0 : after - t;
}

JoyRepeat& hnd_joy_state() {
  static JoyRepeat state;
  return state;
}

int GetJoyEvent() {
  JoyRepeat& state = hnd_joy_state();
  // With no button held there is nothing to wake up for but an event; the
  // wait is still cut into long slices so that a lost wake-up costs little.
  const Uint32 kLongestWait = 1000;
  for (;;) {
    SDL_Event e;
    Uint32 wait = state.repeat_due_in(SDL_GetTicks());
    if (wait > kLongestWait) wait = kLongestWait;
    if (desk::wait_event_timeout(&e, wait)) {
      int b = state.event(e, SDL_GetTicks());
      if (b >= 0) return b;
    } else {
      int b = state.idle(SDL_GetTicks());
      if (b >= 0) return b;
    }
  }
}
