// Main menu: settings, game commands, records, screenshots, help and exit.
#ifndef GP2X_HND_MENU_H
#define GP2X_HND_MENU_H

#include <string>

enum { HND_MENU_ITEMS = 16, HND_MENU_BACK = 12 };

struct menu_item_t {
  const char* title;
};
extern const menu_item_t menu_list[HND_MENU_ITEMS];
extern int cur_menu_id;

// The value shown beside item id for the given working copies.
struct MenuSettings {
  int go_board_size, go_player_color, go_level, go_game_mode, go_komi, go_handicap,
      hnd_cpu_clock;
};
std::string hnd_menu_value(int id, const MenuSettings& s);
// One step (+1, -1 or 0) of a setting item 0..6.
void hnd_menu_step(int id, int step, MenuSettings* s);
// y of item id on the menu screen.
int hnd_menu_item_y(int id);

int hnd_main_menu();
void hnd_display_screen_menu(const MenuSettings& s);
int hnd_main_menu_load_sgf();
int hnd_main_menu_exit();

#endif
