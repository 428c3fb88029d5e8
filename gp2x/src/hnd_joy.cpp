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

JoyRepeat& hnd_joy_state() {
  static JoyRepeat state;
  return state;
}

int GetJoyEvent() {
  JoyRepeat& state = hnd_joy_state();
  for (;;) {
    SDL_Event e;
    if (desk::poll_event(&e)) {
      int b = state.event(e, SDL_GetTicks());
      if (b >= 0) return b;
    } else {
      int b = state.idle(SDL_GetTicks());
      if (b >= 0) return b;
    }
  }
}
