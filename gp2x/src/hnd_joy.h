// Button reader of goplay: joystick-0 button presses with auto-repeat.  A
// held button is reported at once, again after 250 ms and then every 80 ms
// until released; any event restarts the waiting time.
#ifndef GP2X_HND_JOY_H
#define GP2X_HND_JOY_H

#include <SDL/SDL.h>

// The repeat logic, fed with events and tick counts (testable without SDL's
// event queue).
struct JoyRepeat {
  int pressed = 0;       // a button is held
  int repeat_mode = 0;   // the first repeat was reported
  int last_button = -1;
  Uint32 last_time = 0;

  // An event at time now: returns the button to report or -1.
  int event(const SDL_Event& e, Uint32 now);
  // No event pending at time now: returns a repeated button or -1.
  int idle(Uint32 now);
  // Milliseconds from now until idle() reports a repeat; NO_REPEAT when no
  // button is held.
  Uint32 repeat_due_in(Uint32 now) const;

  static constexpr Uint32 FIRST_REPEAT_MS = 250;
  static constexpr Uint32 NEXT_REPEAT_MS = 80;
  static constexpr Uint32 NO_REPEAT = 0xFFFFFFFFu;
};

// Waits for the next button to report and returns its number.  It sleeps
// until an event arrives or the next auto-repeat is due, so a program waiting
// for a button does not wake up in between.
int GetJoyEvent();

// The reader's state (tests reset it).
JoyRepeat& hnd_joy_state();

#endif
