// Loops and state machine of pairgame.
#include "game.h"

#include <unistd.h>

#include <cstdlib>

#include <SDL/SDL.h>

#include "desktop/desktop.h"
#include "files.h"
#include "graphics.h"
#include "input.h"
#include "sound.h"

namespace pairgame {

namespace {

// Only one direction per frame. When several are held, left wins over right, then up, then down.
Direction read_direction_p1() {
  if (read_left()) return DIR_LEFT;
  if (read_right()) return DIR_RIGHT;
  if (read_up()) return DIR_UP;
  if (read_down()) return DIR_DOWN;
  return DIR_NONE;
}

Direction read_direction_p2() {
  if (read_left2()) return DIR_LEFT;
  if (read_right2()) return DIR_RIGHT;
  if (read_up2()) return DIR_UP;
  if (read_down2()) return DIR_DOWN;
  return DIR_NONE;
}

void volume_keys() {
  if (read_volume_up()) raise_volume();
  if (read_volume_down()) lower_volume();
}

// The scroll that a countdown or the last move brings, with what follows.
void scroll_with_consequences(GameState& s) {
  // scroll_field's result decides whether the game goes on, and a 0 ends it through the finish
  // function of the mode. Either way, the scroll sound is flagged and countdown reloads from
  // reload before set_speed runs. So a change set_speed makes to reload counts only from the
  // following scroll.
  s.running = uint8_t(scroll_field(s));
  if (!s.running) {
    if (s.mode == MODE_TWO_PLAYERS)
      finish_two_player_game(s);
    else
      finish_single_game(s);
  }
  s.sound_flags |= SND_SCROLL;
  s.countdown = s.reload;
  set_speed(s);
}

void warning_tick(GameState& s) {
  // Sounds on one frame only, the one where countdown is 8 before play_step decrements it, and
  // only while player 1's score is at most 4999.
  if (s.countdown == 8 && s.score[0] <= 4999) s.sound_flags |= SND_WARNING;
}

}  // namespace

// Called only while s.running is 1. Arcade and two-player games scroll when countdown runs out.
// Tactic games scroll when the moves run out, and their countdown merely cycles, which still
// drives the cursor blink in draw_play_screen.
void play_step(GameState& s) {
  switch (s.mode) {
    case MODE_ARCADE: {
      Direction d = read_direction_p1();
      if (d != DIR_NONE) arcade_move(s, d);
      warning_tick(s);
      if (--s.countdown <= 0) scroll_with_consequences(s);
      break;
    }
    case MODE_TACTIC: {
      Direction d = read_direction_p1();
      if (d != DIR_NONE) {
        arcade_move(s, d);
        // Every direction read costs a move, whatever arcade_move did with it.
        s.moves_left--;
      }
      if (s.moves_left <= 0) {
        // The refill is 4 moves while a pattern is running (pattern_countdown >= 0) and 2
        // otherwise.
        s.moves_left = s.pattern_countdown >= 0 ? 4 : 2;
        scroll_with_consequences(s);
      }
      if (--s.countdown <= 0) s.countdown = s.reload;
      break;
    }
    case MODE_TWO_PLAYERS: {
      for (int i = 0; i < 2; ++i) {
        Direction d = i == 0 ? read_direction_p1() : read_direction_p2();
        if (d == DIR_NONE) continue;
        int before = s.score[i];
        // A refused move flags the refused sound, and a score that rose during the move flags the
        // take sound. Both last only this frame, because play_loop clears sound_flags each frame.
        if (!move_player(s, i, d)) s.sound_flags |= SND_REFUSED;
        if (s.score[i] > before) s.sound_flags |= SND_TAKE;
      }
      warning_tick(s);
      if (--s.countdown <= 0) scroll_with_consequences(s);
      break;
    }
    default:
      break;
  }
}

int system_init() {
  // SDL_Quit is registered so it runs at normal exit. rand is seeded from the tick count, so each
  // run plays differently.
  std::atexit(SDL_Quit);
  std::srand(SDL_GetTicks());
  return 1;
}

// The seven items wrap around: (selection + 6) % 7 steps back, so from 0 it goes to 6. A tap on
// another item only selects it; a tap on the item already selected confirms it, as Enter does.
// SND_REFUSED serves as the click sound. The returned index is used by run as the menu item.
int menu_loop(GameState& s) {
  clear_input();
  int selection = 0;
  for (;;) {
    Uint32 start = SDL_GetTicks();
    bool confirmed = false;
    poll_input();
    int tapped = touch_menu(get_action_flags());
    if (tapped >= 0) {
      if (tapped == selection) confirmed = true;
      selection = tapped;
    }
    if (read_left() || read_up()) {
      selection = (selection + 6) % 7;
      s.sound_flags |= SND_REFUSED;
    } else if (read_right() || read_down()) {
      selection = (selection + 1) % 7;
      s.sound_flags |= SND_REFUSED;
    }
    volume_keys();
    draw_main_menu(selection);
    flip();
    sync_volume();
    play_event_sounds(s);
    wait_frame_end(start);
    if (read_enter() || confirmed) return selection;
  }
}

// over is true for any running value other than 1, and Enter acts only then. Escape in
// single-player modes saves a running game and quits a finished one. Space gives a rematch in a
// finished two-player game; in single-player modes it spends one broom while any are left.
int frame_keys(GameState& s) {
  int result = -1;
  bool over = s.running != 1;
  if (read_enter()) {
    if (over) result = s.mode == MODE_TWO_PLAYERS ? PLAY_REMATCH : PLAY_OVER;
  } else if (read_escape()) {
    if (s.mode == MODE_TWO_PLAYERS) result = PLAY_OVER;
    else result = over ? PLAY_OVER : PLAY_SAVED;
  } else if (read_space()) {
    if (s.mode == MODE_TWO_PLAYERS) {
      if (over) result = PLAY_REMATCH;
    } else if (s.brooms > 0) {
      use_broom(s);
      s.sound_flags |= SND_BROOM;
      s.brooms--;
    }
  }
  return result;
}

// sound_flags is cleared at the start of each frame, so play_event_sounds sees only this frame's
// events. Keys are taken before the game step, so a broom acts before the frame's move. The result
// is returned only after the frame is drawn, so the last frame still shows.
int play_loop(GameState& s) {
  clear_input();
  for (;;) {
    Uint32 start = SDL_GetTicks();
    s.sound_flags = 0;
    poll_input();
    touch_play(s, get_action_flags());
    int result = frame_keys(s);
    if (s.running == 1) play_step(s);
    volume_keys();
    draw_play_screen(s);
    flip();
    play_event_sounds(s);
    sync_volume();
    music_continue(s, 1);
    wait_frame_end(start);
    if (result >= 0) return result;
  }
}

// Arrows move the text by one line and the page keys by 11. draw_help clamps first into the text's
// range, and shown takes the clamped value, so pressing past either end redraws nothing.
void help_loop(GameState& s) {
  clear_input();
  int first = 0;
  // Frame-paced like the other loops; the text is drawn again only when
  // the first line shown changes.
  int shown = -1;
  for (;;) {
    Uint32 start = SDL_GetTicks();
    poll_input();
    touch_view(get_action_flags());
    if (read_up() || read_left()) {
      first -= 1;
      s.sound_flags |= SND_REFUSED;
    } else if (read_down() || read_right()) {
      first += 1;
      s.sound_flags |= SND_REFUSED;
    } else if (read_page_up()) {
      first -= 11;
      s.sound_flags |= SND_REFUSED;
    } else if (read_page_down()) {
      first += 11;
      s.sound_flags |= SND_REFUSED;
    }
    volume_keys();
    if (first != shown) {
      draw_help(&first);
      flip();
      shown = first;
    }
    play_event_sounds(s);
    sync_volume();
    wait_frame_end(start);
    // Both are taken so neither lingers into the next screen.
    int enter = read_enter(), escape = read_escape();
    if (enter || escape) return;
  }
}

// best[1] receives the arcade record and best[2] the tactic record, each the top entry of its
// table; best[0] is not touched.
void take_best_scores(GameState& s) {
  const HallOfFameEntry* tables = hall_of_fame_tables();
  s.best[1] = tables[0].score;
  s.best[2] = tables[HOF_ENTRIES].score;
}

// In touch mode a typed character is written at p, and p advances up to HOF_NAME_LENGTH, where
// put_char ignores writes; backspace blanks p and steps back. With buttons, c is written at p on
// every pass. Up and down step c (127 up wraps to 32, 32 down wraps to 126). Moving right keeps c,
// so the new slot starts with the same character. Space blanks the slot and steps back.
void name_entry_keys(bool touch, int* p, int* c, char* name) {
  if (touch) {
    int typed = read_typed_char();
    if (typed) {
      put_char(*p, char(typed), name);
      if (*p <= HOF_NAME_LENGTH - 1) ++*p;
    }
    if (read_backspace()) {
      blank_char(*p, name);
      if (*p > 0) --*p;
    }
    return;
  }
  put_char(*p, char(*c), name);
  if (read_up()) {
    *c = *c > 126 ? 32 : *c + 1;
    put_char(*p, char(*c), name);
  }
  if (read_down()) {
    *c = *c <= 32 ? 126 : *c - 1;
    put_char(*p, char(*c), name);
  }
  if (read_right() && *p <= HOF_NAME_LENGTH - 1) ++*p;
  if (read_left() && *p > 0) --*p;
  if (read_space()) {
    blank_char(*p, name);
    if (*p > 0) --*p;
  }
}

// Two-player games have no table and return 1 at once. A score that does not enter returns 0 with
// no entry screen. name points into the table entry itself, so edits go straight into the table
// that run then saves.
int hall_of_fame_enter_name(GameState& s) {
  if (s.mode != MODE_ARCADE && s.mode != MODE_TACTIC) return 1;
  int slot = hall_of_fame_insert(s.mode, s.score[0]);
  if (slot < 0) return 0;
  char* name = hall_of_fame_tables()[(s.mode - 1) * HOF_ENTRIES + slot].name;
  const bool touch = get_touch() == 1;
  clear_input();
  if (touch) {
    SDL_ShowCursor(1);
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  }
  int p = 0, c = 'A';
  SDL_Surface* kb = keyboard_picture();
  // Value 2 for arcade and 1 for tactic tells draw_hall_of_fame to put the touch keyboard at y 126
  // or at y 74.
  const int keyboard = s.mode == MODE_ARCADE ? 2 : 1;
  for (;;) {
    Uint32 start = SDL_GetTicks();
    touch_keyboard(s, get_action_flags(), kb ? kb->w : 0, kb ? kb->h : 0);
    name_entry_keys(touch, &p, &c, name);
    blink_char(p, name);
    // Input is polled after the keys are handled, so each pass acts on the state polled in the
    // pass before.
    poll_input();
    draw_hall_of_fame(hall_of_fame_tables(), keyboard);
    flip();
    sync_volume();
    wait_frame_end(start);
    int enter = read_enter(), escape = read_escape();
    if (enter || escape) break;
  }
  // Writes a space at the cursor, so no blink underscore is left in the saved name.
  blank_char(p, name);
  if (touch) SDL_ShowCursor(0);
  return 1;
}

void hall_of_fame_view() {
  clear_input();
  for (;;) {
    Uint32 start = SDL_GetTicks();
    poll_input();
    touch_view(get_action_flags());
    draw_hall_of_fame(hall_of_fame_tables(), 0);
    flip();
    sync_volume();
    wait_frame_end(start);
    if (read_enter()) return;
  }
}

// Settings are loaded before video_init, which reads the fullscreen setting. The hall of fame is
// loaded before any game takes its best scores. Each failed init step returns its own negative
// code.
int run() {
  GameState& s = game;
  settings_load();
  hall_of_fame_load();
  if (!video_init()) return -1;
  if (!system_init()) return -2;
  if (!clear_input()) return -3;
  if (!audio_init()) return -4;
  show_splash();

  enum State { MENU, PLAY, NAME_ENTRY, EXIT } state = MENU;
  while (state != EXIT) {
    switch (state) {
      case MENU: {
        play_music(MENU_TRACK);
        int item = menu_loop(s);
        state = MENU;
        switch (item) {
          case 0:
            // When the autosave is missing or fails its checks, state stays MENU and the menu
            // simply comes back.
            if (autosave_read(s)) {
              take_best_scores(s);
              state = PLAY;
            }
            break;
          case 1: case 2: case 3:
            // Menu items 1 to 3 are used directly as the mode value. Item 3, the two-player game,
            // takes no best scores.
            s.mode = uint16_t(item);
            start_game(s);
            if (item != 3) take_best_scores(s);
            state = PLAY;
            break;
          case 4: hall_of_fame_view(); break;
          case 5: help_loop(s); break;
          case 6: state = EXIT; break;
          default: break;
        }
        break;
      }
      case PLAY: {
        play_music(random_below(7));
        int result = play_loop(s);
        if (result == PLAY_OVER) {
          state = s.mode == MODE_TWO_PLAYERS ? MENU : NAME_ENTRY;
        } else if (result == PLAY_SAVED) {
          autosave_write(s);
          state = MENU;
        } else {
          // A rematch starts the next game and stays in PLAY.
          new_game(s);
        }
        break;
      }
      case NAME_ENTRY:
        hall_of_fame_enter_name(s);
        hall_of_fame_save();
        // sync flushes the file system buffers, so the saved table reaches the disk before the
        // game moves on.
        sync();
        hall_of_fame_view();
        state = MENU;
        break;
      case EXIT: break;
    }
  }
  free_music();
  close_audio();
  desk::exec_launcher();
  return 0;
}

}  // namespace pairgame
