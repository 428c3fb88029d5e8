/*
 * Maps keyboard keys to console buttons and turns key events into a time-ordered queue of button
 * changes. KeyTranslator skips keys the program claims for itself and counts held keys per button,
 * so several keys act as one. It also stretches short presses to the minimum hold before queuing
 * them; callers feed key events with the current tick and drain the changes with next_due.
 */
#include "desktop/keymap.h"

#include "desktop/desktop.h"

#include <algorithm>

namespace desk {

int key_button(SDLKey key) {
  switch (key) {
    case SDLK_UP: case SDLK_KP8: return BTN_UP;
    case SDLK_DOWN: case SDLK_KP2: return BTN_DOWN;
    case SDLK_LEFT: case SDLK_KP4: return BTN_LEFT;
    case SDLK_RIGHT: case SDLK_KP6: return BTN_RIGHT;
    case SDLK_KP7: return BTN_UPLEFT;
    case SDLK_KP9: return BTN_UPRIGHT;
    case SDLK_KP1: return BTN_DOWNLEFT;
    case SDLK_KP3: return BTN_DOWNRIGHT;
    case SDLK_KP5: return BTN_STICK;
    case SDLK_a: return BTN_A;
    case SDLK_b: case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_SPACE: return BTN_B;
    case SDLK_x: case SDLK_f: return BTN_X;
    case SDLK_y: return BTN_Y;
    case SDLK_l: case SDLK_LSHIFT: return BTN_L;
    case SDLK_r: case SDLK_RSHIFT: return BTN_R;
    case SDLK_ESCAPE: return BTN_START;
    case SDLK_TAB: case SDLK_BACKSPACE: return BTN_SELECT;
    case SDLK_PLUS: case SDLK_EQUALS: case SDLK_KP_PLUS: return BTN_VOLUP;
    case SDLK_MINUS: case SDLK_KP_MINUS: return BTN_VOLDOWN;
    default: return -1;
  }
}

KeyTranslator::KeyTranslator(const std::vector<SDLKey>& own_keys, Uint32 min_hold)
    : min_hold_(min_hold) {
  for (SDLKey k : own_keys)
    if (k > SDLK_FIRST && k < SDLK_LAST) own_[k] = true;
}

bool KeyTranslator::translates(SDLKey key) const {
  if (key <= SDLK_FIRST || key >= SDLK_LAST || own_[key]) return false;
  return key_button(key) >= 0;
}

void KeyTranslator::schedule(int button, bool down, Uint32 at) {
  // Changes of one button are queued in time order; keep the whole queue
  // ordered by time, stable for equal times.
  ButtonChange change{at, button, down};
  // upper_bound puts the change after any already queued at the same tick, so a press scheduled at
  // the tick of a delayed release still follows that release.
  auto pos = std::upper_bound(queue_.begin(), queue_.end(), change,
                              [](const ButtonChange& a, const ButtonChange& b) { return a.at < b.at; });
  queue_.insert(pos, change);
  scheduled_down_[button] = down;
  last_change_at_[button] = at;
  if (down) last_press_at_[button] = at;
}

void KeyTranslator::key_down(SDLKey key, Uint32 now) {
  // A key already held, from auto-repeat or a duplicate event, is ignored so the per-button count
  // stays exact.
  if (!translates(key) || key_held_[key]) return;
  key_held_[key] = true;
  int b = key_button(key);
  // Only the first key on a button presses it, and not while a press is already scheduled; the
  // press waits for the button's last queued change.
  if (keys_on_button_[b]++ == 0 && !scheduled_down_[b])
    schedule(b, true, std::max(now, last_change_at_[b]));
}

void KeyTranslator::key_up(SDLKey key, Uint32 now) {
  if (!translates(key) || !key_held_[key]) return;
  key_held_[key] = false;
  int b = key_button(key);
  if (--keys_on_button_[b] == 0 && scheduled_down_[b])
    schedule(b, false, std::max({now, last_press_at_[b] + min_hold_, last_change_at_[b]}));
}

bool KeyTranslator::next_due(Uint32 now, ButtonChange* change) {
  if (queue_.empty() || queue_.front().at > now) return false;
  *change = queue_.front();
  queue_.pop_front();
  return true;
}

}  // namespace desk
