/*
 * Runs the board screen: after the main menu it repeats redraw, computer move, game-over check and
 * one button. hnd_go_board_dirty is the shared flag. Dispatch and the helpers set it when the view
 * changes, and the loop clears it before redrawing. In Game mode (hnd_go_move_mode 1) buttons
 * place, pass and take back moves; otherwise they step through the record.
 */
#include "hnd_loop.h"

#include "hnd_board.h"
#include "hnd_joy.h"
#include "hnd_menu.h"
#include "hnd_play.h"
#include "hnd_screen.h"
#include "hnd_state.h"

#include <SDL/SDL.h>

#include <cstdio>

namespace {

// The flag is set only when a move was really taken back, so a failed step forces no redraw.
void take_back(int n) {
  for (int i = 0; i < n; ++i)
    if (hnd_take_back()) hnd_go_board_dirty = 1;
}

void step_forward(int n) {
  for (int i = 0; i < n; ++i)
    if (hnd_step_forward()) hnd_go_board_dirty = 1;
}

void draw_board_screen() {
  hnd_go_display_board();
  hnd_go_display_status();
  hnd_sdl_flip();
}

void take_screenshot() {
  draw_board_screen();
  draw_board_screen();
  if (hnd_sdl_save_screenshot() != 0) {
    hnd_sdl_message(20, 112, {"Can't save screenshot !"}, hnd_sdl_rgb(255, 0, 0));
    hnd_sdl_flip();
    hnd_sdl_pause(1000);
    hnd_go_board_dirty = 1;
  }
}

}  // namespace

int hnd_go_get_analog_direction(int position) {
  // Analog positions of 30 or less give -1, above 224 give 1, and the rest give 0.
  if (position <= 30) return -1;
  if (position > 224) return 1;
  return 0;
}

void hnd_go_dispatch(int button) {
  const int w = MKN.board_width;
  const bool game = hnd_go_move_mode == 1;
  switch (button) {
    // Cursor moves wrap around the board. Button 0 raises y, because y counts from the bottom.
    case 0: MKN.current_y = MKN.current_y >= w - 1 ? 0 : MKN.current_y + 1; hnd_go_board_dirty = 1; break;
    case 4: MKN.current_y = MKN.current_y <= 0 ? w - 1 : MKN.current_y - 1; hnd_go_board_dirty = 1; break;
    case 2: MKN.current_x = MKN.current_x <= 0 ? w - 1 : MKN.current_x - 1; hnd_go_board_dirty = 1; break;
    case 6: MKN.current_x = MKN.current_x >= w - 1 ? 0 : MKN.current_x + 1; hnd_go_board_dirty = 1; break;
    case 8: hnd_main_menu(); hnd_go_board_dirty = 1; break;
    case 9: hnd_go_set_move_mode(game ? 0 : 1); hnd_go_board_dirty = 1; break;
    case 10:
      if (!game) {
        while (hnd_step_forward()) {}
        hnd_go_board_dirty = 1;
      }
      break;
    case 11:
      if (!game) {
        hnd_resume_game();
        hnd_replay_to_first_move();
        hnd_go_board_dirty = 1;
      }
      break;
    case 12:
      hnd_resume_game();
      // In Game mode, go_game_mode 0 takes two moves back and the other modes take one. Outside
      // Game mode ten are taken back.
      take_back(game ? (MKN.go_game_mode == 0 ? 2 : 1) : 10);
      break;
    case 13:
      if (!game) step_forward(1);
      else if (!MKN.game_over && MKN.go_game_mode != 2 && hnd_play_player_move()) hnd_go_board_dirty = 1;
      break;
    case 14: step_forward(game ? (MKN.go_game_mode == 0 ? 2 : 1) : 10); break;
    case 15:
      if (!game) take_back(1);
      else if (!MKN.game_over && MKN.go_game_mode != 2) {
        hnd_play_player_pass();
        hnd_go_board_dirty = 1;
      }
      break;
    default: break;
  }
}

void hnd_go_main_loop() {
  hnd_main_menu();
  for (;;) {
    if (MKN.hnd_screenshot_mode) {
      MKN.hnd_screenshot_mode = 0;
      take_screenshot();
    }
    if (hnd_go_board_dirty) {
      hnd_go_board_dirty = 0;
      draw_board_screen();
    }
    if (hnd_go_is_computer_move()) {
      if (hnd_play_computer_move())
        draw_board_screen();
      else
        MKN.passes = 2;
      // In mode 2 the computer side swaps after each move: 3 - 1 = 2 and 3 - 2 = 1.
      if (MKN.go_game_mode == 2) hnd_set_computer_player(3 - hnd_computer_player());
    }
    // Two passes end the game (once: a game over stays over until a
    // take-back or a replay resumes it).
    if (MKN.passes > 1 && !MKN.game_over) hnd_go_game_over();
    // A pending redraw is done before waiting for a button.
    if (hnd_go_board_dirty) continue;
    hnd_go_dispatch(GetJoyEvent());
  }
}

int hnd_sdl_main(int, char**) {
  // If the screen cannot be opened, the SDL error is printed and 1 is returned before any game
  // state is set up.
  if (!hnd_sdl_init()) {
    std::fprintf(stderr, "goplay: cannot open the 320x240 screen: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  // Globals come first, then the play state, and only then the loop that uses both.
  hnd_global_init();
  hnd_play_init();
  hnd_go_main_loop();
}
