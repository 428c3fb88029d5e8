#include "hnd_menu.h"

#include "hnd_clock.h"
#include "hnd_fmgr.h"
#include "hnd_help.h"
#include "hnd_joy.h"
#include "hnd_logic.h"
#include "hnd_play.h"
#include "hnd_screen.h"
#include "hnd_state.h"

#include "desktop/desktop.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

MenuSettings working_copies() {
  MenuSettings s;
  s.go_board_size = MKN.board_width;
  s.go_player_color = MKN.go_player_color;
  s.go_level = MKN.go_level;
  s.go_game_mode = MKN.go_game_mode;
  s.go_komi = MKN.go_komi;
  s.go_handicap = MKN.go_handicap;
  s.hnd_cpu_clock = MKN.hnd_cpu_clock;
  return s;
}

// Applies the working copies; starts a new game when the board size or the
// player's colour changed, and says whether it did.
bool apply(const MenuSettings& s) {
  bool restart = s.go_board_size != MKN.board_width || s.go_player_color != MKN.go_player_color;
  MKN.hnd_cpu_clock = s.hnd_cpu_clock;
  MKN.go_handicap = s.go_handicap;
  MKN.go_komi = s.go_komi;
  MKN.go_game_mode = s.go_game_mode;
  MKN.go_level = s.go_level;
  MKN.go_player_color = s.go_player_color;
  MKN.board_width = s.go_board_size;
  if (restart) hnd_go_new_game();
  return restart;
}

void leave(const MenuSettings& s) {
  apply(s);
  for (int i = 0; i < 2; ++i) {
    hnd_sdl_clear_screen(hnd_sdl_rgb(255, 255, 255));
    hnd_sdl_flip();
  }
}

// Redraws the menu with a message at (x, 80) for one second; a message with
// details (lines after the first) stays until a button is pressed, so that
// there is time to read it.
void show_message(const MenuSettings& s, int x, const std::vector<std::string>& lines,
                  int color) {
  hnd_display_screen_menu(s);
  hnd_sdl_message(x, 80, lines, color);
  hnd_sdl_flip();
  if (lines.size() > 1)
    GetJoyEvent();
  else
    hnd_sdl_pause(1000);
}

// A message line followed by the details, wrapped to the screen.
std::vector<std::string> with_details(const std::string& first, const std::string& details) {
  std::vector<std::string> lines{first};
  for (const std::string& line : hnd_wrap_comment(details, 36, 8)) lines.push_back(line);
  return lines;
}

}  // namespace

void hnd_display_screen_menu(const MenuSettings& s) {
  set_speed_clock(200);
  hnd_sdl_blit_background();
  int white = hnd_sdl_rgb(255, 255, 255);
  int cyan = hnd_sdl_rgb(0, 255, 255);
  hnd_sdl_print_shadow(128, 10, string_fill_with_space("Mokan-2X", 8).c_str(), white);
  for (int id = 0; id < HND_MENU_ITEMS; ++id) {
    int color = id == cur_menu_id ? cyan : white;
    int y = hnd_menu_item_y(id);
    hnd_sdl_print_shadow(20, y, menu_list[id].title, color);
    if (id <= 7) hnd_sdl_print_shadow(180, y, hnd_menu_value(id, s).c_str(), color);
  }
  set_speed_clock(60);
}

int hnd_main_menu_load_sgf() {
  MenuSettings s = working_copies();
  char cwd[256];
  std::string start = getcwd(cwd, sizeof cwd) ? cwd : ".";
  std::string chosen;
  int result = 1;
  std::string problem;
  if (hnd_file_request(&chosen, start) == 0) {
    result = hnd_go_load_sgf(chosen.c_str());
    problem = hnd_load_problem();
  }
  int red = hnd_sdl_rgb(255, 0, 0);
  if (result == 0) {
    hnd_go_set_move_mode(0);
    show_message(s, 100, with_details("File loaded !", problem), red);
  } else {
    show_message(s, 70, with_details("File NOT loaded !", problem), red);
  }
  return result;
}

int hnd_main_menu_exit() {
  hnd_display_screen_menu(working_copies());
  hnd_sdl_flip();
  set_speed_clock(200);
  cpulcd_deinit();
  sync();
  desk::exec_launcher();
  // Still here: the launcher could not be started.
  cpulcd_init();
  return 0;
}

int hnd_main_menu() {
  set_speed_clock(60);
  MenuSettings s = working_copies();
  for (;;) {
    hnd_display_screen_menu(s);
    hnd_sdl_flip();
    int b = GetJoyEvent();
    int step;
    switch (b) {
      case 0: cur_menu_id = cur_menu_id == 0 ? HND_MENU_ITEMS - 1 : cur_menu_id - 1; continue;
      case 4: cur_menu_id = cur_menu_id == HND_MENU_ITEMS - 1 ? 0 : cur_menu_id + 1; continue;
      case 14: leave(s); return 1;
      case 2: step = -1; break;
      case 6: step = 1; break;
      case 13: case 15: step = 0; break;
      default: continue;
    }
    switch (cur_menu_id) {
      case 0: case 1: case 2: case 3: case 4: case 5: case 6:
        hnd_menu_step(cur_menu_id, step, &s);
        break;
      case 7:
        MKN.hnd_screenshot_mode = 1;
        leave(s);
        return 1;
      case 8:
        // The new game is set up from the settings as they stand in the
        // menu, not from those it was opened with.
        if (!apply(s)) hnd_go_new_game();
        leave(s);
        return 1;
      case 9:
        hnd_go_resign_game();
        leave(s);
        return 1;
      case 10:
        if (hnd_main_menu_load_sgf() == 0) {
          s.go_handicap = MKN.go_handicap;
          s.go_board_size = MKN.board_width;
          leave(s);
          return 1;
        }
        s.go_handicap = MKN.go_handicap;
        s.go_board_size = MKN.board_width;
        break;
      case 11: {
        std::string name;
        int r = hnd_fmgr_edit_name(&name);
        if (r == 2) break;  // cancelled: nothing to report
        r = hnd_go_save_sgf(name.c_str());
        show_message(s, 120, {r == 0 ? "File saved !" : "Can't save file !"}, hnd_sdl_rgb(255, 0, 0));
        break;
      }
      case 12:
        leave(s);
        return 1;
      case 13: {
        apply(s);
        int r = hnd_save_configuration();
        show_message(s, 120, {r == 0 ? "File saved !" : "Can't save file !"},
                     hnd_sdl_rgb(112, 32, 10));
        break;
      }
      case 14:
        hnd_main_menu_exit();
        break;
      case 15:
        hnd_help_menu();
        break;
      default: break;
    }
  }
}
