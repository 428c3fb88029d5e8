/*
 * Supplies the menu's item titles, the text shown beside each setting item, the step applied to a
 * setting, and the position of each item on the screen. The value and step functions read or
 * change only the MenuSettings working copy, except item 7, whose value is the screenshot counter
 * in MKN.
 */
#include "hnd_menu.h"

#include "hnd_logic.h"
#include "hnd_state.h"

#include <cstdio>

const menu_item_t menu_list[HND_MENU_ITEMS] = {
    {"Game mode       : "}, {"Board size      : "}, {"Player color    : "},
    {"Handicap        : "}, {"Komi            : "}, {"Level           : "},
    {"Clock frequency : "}, {"Save Screenshot : "}, {"New game"},
    {"Resign game"},        {"Load SGF"},           {"Save SGF"},
    {"Back to game"},       {"Save config"},        {"Exit"},
    {"Help"}};

// Starts on item 12, Back to game; as a global, the selection is kept from one opening of the menu
// to the next.
int cur_menu_id = HND_MENU_BACK;

namespace {

std::string padded_int(int v, size_t width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", v);
  return string_fill_with_space(buf, width);
}

}  // namespace

std::string hnd_menu_value(int id, const MenuSettings& s) {
  switch (id) {
    case 0: {
      static const char* const modes[] = {"Human vs GP2X", "Human vs Human", "GP2X vs GP2X"};
      // A mode outside 0..2 is shown as mode 0, so the table is never indexed past its end.
      int m = s.go_game_mode >= 0 && s.go_game_mode <= 2 ? s.go_game_mode : 0;
      return string_fill_with_space(modes[m], 15);
    }
    case 1: return padded_int(s.go_board_size, 4);
    case 2: return s.go_player_color == 1 ? "black" : "white";
    case 3: return padded_int(s.go_handicap, 4);
    case 4: {
      char buf[32];
      // Komi is kept in tenths: a stored 65 is shown as 6.5.
      std::snprintf(buf, sizeof buf, "%.1f", s.go_komi / 10.0);
      return string_fill_with_space(buf, 6);
    }
    case 5: return padded_int(s.go_level, 4);
    case 6: return padded_int(s.hnd_cpu_clock, 4);
    case 7: return padded_int(MKN.hnd_screenshot_id, 4);
    default: return "";
  }
}

void hnd_menu_step(int id, int step, MenuSettings* s) {
  // Step 0, from the confirm buttons, counts as -1 here; colour ignores the step and always
  // toggles.
  int dir = step > 0 ? 1 : -1;
  switch (id) {
    case 0: s->go_game_mode = hnd_cycle(s->go_game_mode, dir, 0, 2); break;
    case 1: s->go_board_size = hnd_cycle(s->go_board_size, dir, HND_MIN_WIDTH, HND_MAX_WIDTH); break;
    case 2: s->go_player_color = s->go_player_color == 1 ? 2 : 1; break;
    case 3: s->go_handicap = hnd_cycle(s->go_handicap, dir, 0, HND_MAX_HANDICAP); break;
    case 4: s->go_komi = hnd_komi_step(s->go_komi, dir); break;
    case 5: s->go_level = hnd_cycle(s->go_level, dir, 0, HND_MAX_LEVEL); break;
    case 6: s->hnd_cpu_clock = hnd_clock_step(s->hnd_cpu_clock, dir); break;
    default: break;
  }
}

int hnd_menu_item_y(int id) {
  // Items are 10 pixels apart, with an 8-pixel gap after items 7, 13 and 14: item 8 sits at 35 +
  // 80 + 8 = 123 and item 15 at 35 + 150 + 24 = 209.
  int y = 35 + 10 * id;
  if (id > 7) y += 8;
  if (id > 13) y += 8;
  if (id > 14) y += 8;
  return y;
}

