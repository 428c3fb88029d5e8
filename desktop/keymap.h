// Keyboard keys as console buttons.
#ifndef DESKTOP_KEYMAP_H
#define DESKTOP_KEYMAP_H

#include <SDL/SDL_keysym.h>
#include <SDL/SDL_types.h>

#include <deque>
#include <vector>

namespace desk {

// The console button a key stands for, or -1 for a key with no button.
int key_button(SDLKey key);

// One button transition to be delivered at a given tick.
struct ButtonChange {
  Uint32 at;
  int button;
  bool down;
};

// Turns key presses and releases into button presses and releases.
//
// Keys the program reads itself are left alone.  Several keys may stand for
// one button: the button goes down with the first of them and up with the
// last.  A press always lasts at least `min_hold` ms: a release that comes
// sooner is delayed, and a new press after a delayed release waits for it, so
// the program sees every tap as a whole press and release, in order.
class KeyTranslator {
 public:
  KeyTranslator(const std::vector<SDLKey>& own_keys, Uint32 min_hold);

  // True when the key becomes a button for this program.
  bool translates(SDLKey key) const;

  // Feed a key event at tick `now`.  Keys that are not translated are ignored.
  void key_down(SDLKey key, Uint32 now);
  void key_up(SDLKey key, Uint32 now);

  // Takes the next change that is due at `now`; false when none is.
  bool next_due(Uint32 now, ButtonChange* change);

  // True while changes are waiting (due or not).
  bool pending() const { return !queue_.empty(); }

  // The tick at which the next change comes due; false when none waits.
  bool next_at(Uint32* at) const {
    if (queue_.empty()) return false;
    *at = queue_.front().at;
    return true;
  }

 private:
  void schedule(int button, bool down, Uint32 at);

  Uint32 min_hold_;
  bool own_[SDLK_LAST] = {};
  bool key_held_[SDLK_LAST] = {};
  int keys_on_button_[32] = {};
  bool scheduled_down_[32] = {};
  Uint32 last_press_at_[32] = {};
  Uint32 last_change_at_[32] = {};
  std::deque<ButtonChange> queue_;
};

}  // namespace desk

#endif
