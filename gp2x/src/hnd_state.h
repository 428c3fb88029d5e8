// Front-end state of goplay: the global record MKN with the board geometry,
// cursor, last move, per-game flags and the player's settings, and the
// settings file "./hndmokan.cfg".
#ifndef GP2X_HND_STATE_H
#define GP2X_HND_STATE_H

#include <string>

struct MKN_t {
  int board_max_width;
  int board_min_width;
  int board_max_size;
  int xor_color;       // screen pixel value of white
  int board_color;     // screen pixel value of the grid lines
  int board_width;     // side of the board in play, 5..19
  int current_x;       // cursor column from the left (engine row)
  int current_y;       // cursor line from the bottom (engine column)
  int last_move_x;     // engine row of the last move, -1 after a pass
  int last_move_y;
  int passes;          // consecutive passes; 2 or more ends the game
  int game_over;
  int sgf_initialized; // 1 once the record's header was written
  int go_handicap;     // 0..9
  int go_player_color; // the human's colour: 1 black, 2 white
  int go_level;        // 0..10
  int go_game_mode;    // 0 human-computer, 1 human-human, 2 computer-computer
  int go_komi;         // tenths of a point, 0..100
  int hnd_cpu_clock;   // MHz while the engine thinks, 200..300
  int hnd_screenshot_mode;
  int hnd_screenshot_id;  // 0..9
};

extern MKN_t MKN;
extern char hnd_homedir[128];
extern int hnd_go_move_mode;    // 1 Game mode, 0 Nav mode
extern int hnd_go_board_dirty;  // 1 asks the main loop to redraw

// Ranges of the settings, shared by the settings file and the main menu.
enum {
  HND_MIN_WIDTH = 5, HND_MAX_WIDTH = 19,
  HND_MAX_HANDICAP = 9,
  HND_MAX_LEVEL = 10,
  HND_MAX_KOMI = 100,
  HND_MIN_CLOCK = 200, HND_MAX_CLOCK = 300,
  HND_DEFAULT_WIDTH = 9, HND_DEFAULT_LEVEL = 5, HND_DEFAULT_KOMI = 65,
  HND_DEFAULT_CLOCK = 200
};

int hnd_global_init();
int hnd_global_reset();
void hnd_go_set_move_mode(int mode);

// Settings file.  The name is hnd_homedir + "./hndmokan.cfg".
std::string hnd_config_path();
int hnd_parse_configuration();
int hnd_save_configuration();

// Reads settings lines from a text (used by hnd_parse_configuration).
void hnd_parse_configuration_text(const std::string& text);
// Brings every setting into its menu range.
void hnd_clamp_settings();

#endif
