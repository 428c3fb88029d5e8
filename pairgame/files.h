// Settings, hall of fame and saved game of pairgame.
#ifndef PAIRGAME_FILES_H
#define PAIRGAME_FILES_H

#include <cstdint>
#include <cstdio>

#include "rules.h"

namespace pairgame {

constexpr const char* CONFIG_FILE = "config.dvn2";
constexpr const char* HALL_OF_FAME_FILE = "hof.dvn2";
constexpr const char* AUTOSAVE_FILE = "autosave.dvn2";
constexpr long HALL_OF_FAME_SIZE = 504;
constexpr long AUTOSAVE_SIZE = 116;

constexpr int HOF_ENTRIES = 7;
constexpr int HOF_NAME_SIZE = 32;
constexpr int HOF_NAME_LENGTH = 29;

struct Settings {
  uint8_t sound;
  uint8_t music;
  uint8_t fullscreen;
  uint8_t touch;
};

struct HallOfFameEntry {
  char name[HOF_NAME_SIZE];
  int32_t score;
};

int settings_load();
void settings_defaults();
int get_sound();
int get_music();
int get_fullscreen();
int get_touch();
void set_sound(int v);
void set_music(int v);
void set_fullscreen(int v);
void set_touch(int v);

long file_size(const char* path);
void write_u8(uint8_t v, FILE* f);
void write_u16(uint16_t v, FILE* f);
void write_u32(uint32_t v, FILE* f);
uint8_t read_u8(FILE* f);
uint16_t read_u16(FILE* f);
uint32_t read_u32(FILE* f);

void hall_of_fame_defaults();
int hall_of_fame_load();
int hall_of_fame_save();
// Arcade table (7 entries) followed by the tactic table (7 entries).
HallOfFameEntry* hall_of_fame_tables();
// Puts player 1's score of a finished game into its mode's table.  Returns
// the slot taken (0..6), or -1 when the score does not enter.
int hall_of_fame_insert(int mode, int32_t score);

int autosave_write(const GameState& s);
// Reads the saved game into `s` when the file has the right size and every
// field holds a value a game can have; otherwise `s` is left as it was.
int autosave_read(GameState& s);
// Whether a game record is one the program can run: positions, elements,
// cells, mode, pattern and counters in their ranges.
bool game_state_valid(const GameState& s);

// Name entry helpers on a 32-byte name.
void put_char(int position, char c, char* name);
void blank_char(int position, char* name);
void blink_char(int position, char* name);

}  // namespace pairgame

#endif
