// The game bridge: the only part of the front end that drives the engine.
// It sets games up from the settings, plays the computer's and the human's
// moves, keeps the SGF game record in step with the board, and loads and
// saves records.  Everything the screens need from the engine is read
// through the functions here, so the screens themselves do not include any
// engine header.
#ifndef GP2X_HND_PLAY_H
#define GP2X_HND_PLAY_H

#include <string>

// Engine colours.
enum { HND_EMPTY = 0, HND_WHITE = 1, HND_BLACK = 2 };

int hnd_play_init_all(int reset_only);
int hnd_play_init();
int hnd_play_reset();
int hnd_play_computer_move();
int hnd_play_player_move();
int hnd_play_player_pass();
void hnd_play_init_sgf();
void hnd_go_new_game();
void hnd_go_resign_game();
// Clears the game's end so that play can go on (take-back and replay from
// the start); a resignation is withdrawn from the record with it.
void hnd_resume_game();
// Writes the game's result ("B+3.5", "W+R", "0") into the record.
void hnd_record_result(const std::string& result);
int hnd_go_load_sgf(const char* file_name);
// What the last load refused (the reason it failed) or could not use (a
// move the replay stopped at, a komi out of range); "" when nothing.
std::string hnd_load_problem();
int hnd_go_save_sgf(const char* file_name);

// Side to move and the side the computer plays (engine colours).
int hnd_to_move();
int hnd_computer_player();
void hnd_set_computer_player(int color);

// Record navigation, each returning 1 when something changed.  The pass
// count follows the record's line up to the cursor.
int hnd_step_forward();
int hnd_take_back();
int hnd_replay_to_first_move();

// What the board and status screens show.
int hnd_stone_at(int row, int column);  // HND_EMPTY, HND_WHITE or HND_BLACK
int hnd_move_number();
int hnd_white_captured();
int hnd_black_captured();
std::string hnd_last_move_label();      // "NC", "pass" or a point such as "D3"
std::string hnd_current_comment();
float hnd_estimate_score();
// Engine colour of the side that resigned in this game, or 0.
int hnd_resigned_color();

#endif
