// Settings, hall of fame and saved game of pairgame.
#include "files.h"

#include <cstring>

namespace pairgame {

namespace {

// Settings shared by the getters and setters below; settings_load fills it, video_init reads the
// fullscreen value and the name entry reads the touch value.
Settings g_settings;
// Both hall-of-fame tables in one array: the arcade table first, then the tactic table. The file
// layout, hall_of_fame_tables and the (mode - 1) * HOF_ENTRIES indexing all rely on this order.
HallOfFameEntry g_tables[2 * HOF_ENTRIES];
// Phase counter of blink_char; it starts at 0, so the first call toggles.
int g_blink_counter = 0;

}  // namespace

void settings_defaults() {
  g_settings.sound = 1;
  g_settings.music = 1;
  g_settings.fullscreen = 0;
  g_settings.touch = 0;
}

// Always starts from the defaults, so a missing file or a line that does not match leaves that
// setting at its default. Lines are matched by position, not by key: the first line can only set
// SOUND, the second only MUSIC, and so on. Reading stops at the first line fgets cannot get.
// Returns 0 only when the file cannot be opened.
int settings_load() {
  settings_defaults();
  FILE* f = std::fopen(CONFIG_FILE, "r");
  if (!f) return 0;
  const char* formats[4] = {"SOUND=%d", "MUSIC=%d", "FULLSCREEN=%d", "TOUCH=%d"};
  uint8_t* targets[4] = {&g_settings.sound, &g_settings.music, &g_settings.fullscreen,
                         &g_settings.touch};
  char line[255];
  for (int i = 0; i < 4; ++i) {
    if (!std::fgets(line, sizeof line, f)) break;
    int value = 0;
    // A line whose text does not match the format's literal part gives no conversion and is
    // skipped. The value keeps only its low byte, so 257 is stored as 1.
    if (std::sscanf(line, formats[i], &value) == 1) *targets[i] = uint8_t(value);
  }
  std::fclose(f);
  return 1;
}

int get_sound() { return g_settings.sound; }
int get_music() { return g_settings.music; }
int get_fullscreen() { return g_settings.fullscreen; }
int get_touch() { return g_settings.touch; }
void set_sound(int v) { g_settings.sound = uint8_t(v); }
void set_music(int v) { g_settings.music = uint8_t(v); }
void set_fullscreen(int v) { g_settings.fullscreen = uint8_t(v); }
void set_touch(int v) { g_settings.touch = uint8_t(v); }

// Counts bytes by reading the whole file. A missing file and an empty one both give 0, which the
// load functions then treat as a wrong size.
long file_size(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return 0;
  long n = 0;
  char buf[4096];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) n += long(got);
  std::fclose(f);
  return n;
}

void write_u8(uint8_t v, FILE* f) { std::fputc(v, f); }
// Little-endian: 0x1234 goes out as 0x34 then 0x12. write_u32 repeats this on its 16-bit halves,
// so all four bytes are written least significant first.
void write_u16(uint16_t v, FILE* f) {
  write_u8(uint8_t(v & 0xff), f);
  write_u8(uint8_t(v >> 8), f);
}
void write_u32(uint32_t v, FILE* f) {
  write_u16(uint16_t(v & 0xffff), f);
  write_u16(uint16_t(v >> 16), f);
}
uint8_t read_u8(FILE* f) {
  int c = std::fgetc(f);
  // End of file reads as 0, so a short file silently yields zeros; the callers check the file size
  // beforehand.
  return c == EOF ? 0 : uint8_t(c);
}
uint16_t read_u16(FILE* f) {
  uint16_t lo = read_u8(f);
  return uint16_t(lo | (uint16_t(read_u8(f)) << 8));
}
uint32_t read_u32(FILE* f) {
  uint32_t lo = read_u16(f);
  return lo | (uint32_t(read_u16(f)) << 16);
}

// Gives every entry of both tables the same default name, padded with spaces up to HOF_NAME_LENGTH
// and zero beyond. Scores run from 7000 for the first entry down to 1000 for the seventh.
void hall_of_fame_defaults() {
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < HOF_ENTRIES; ++i) {
      HallOfFameEntry& e = g_tables[t * HOF_ENTRIES + i];
      std::memset(e.name, 0, sizeof e.name);
      std::memcpy(e.name, "ZELMAR", 6);
      std::memset(e.name + 6, ' ', HOF_NAME_LENGTH - 6);
      e.score = 7000 - 1000 * i;
    }
}

HallOfFameEntry* hall_of_fame_tables() { return g_tables; }

// Defaults are set first, so a missing file or one of the wrong size leaves the default tables.
// Each of the 14 records is 30 name bytes, two padding bytes and a 32-bit score, 36 bytes, 504 in
// all, which matches HALL_OF_FAME_SIZE.
int hall_of_fame_load() {
  hall_of_fame_defaults();
  if (file_size(HALL_OF_FAME_FILE) != HALL_OF_FAME_SIZE) return 0;
  FILE* f = std::fopen(HALL_OF_FAME_FILE, "rb");
  if (!f) return 0;
  for (HallOfFameEntry& e : g_tables) {
    // Zeroing first leaves bytes 30 and 31 at 0, so the name is terminated whatever the file
    // holds.
    std::memset(e.name, 0, sizeof e.name);
    for (int i = 0; i < 30; ++i) e.name[i] = char(read_u8(f));
    read_u16(f);
    e.score = int32_t(read_u32(f));
  }
  std::fclose(f);
  return 1;
}

int hall_of_fame_save() {
  FILE* f = std::fopen(HALL_OF_FAME_FILE, "wb");
  if (!f) return 0;
  for (const HallOfFameEntry& e : g_tables) {
    for (int i = 0; i < 30; ++i) write_u8(uint8_t(e.name[i]), f);
    write_u16(0, f);
    write_u32(uint32_t(e.score), f);
  }
  std::fclose(f);
  return 1;
}

// Takes the first entry with a strictly lower score, so a tie stays below the earlier holder.
// Example with the default arcade table 7000, 6000, 5000 and so on: 5500 takes slot 2, entries 2
// to 5 move down one, and the 1000 entry falls off. The new entry gets HOF_NAME_LENGTH spaces for
// the name entry to overwrite.
int hall_of_fame_insert(int mode, int32_t score) {
  if (mode != MODE_ARCADE && mode != MODE_TACTIC) return -1;
  HallOfFameEntry* table = g_tables + (mode - 1) * HOF_ENTRIES;
  int slot = -1;
  for (int i = 0; i < HOF_ENTRIES; ++i)
    if (table[i].score < score) {
      slot = i;
      break;
    }
  if (slot < 0) return -1;
  for (int i = HOF_ENTRIES - 1; i > slot; --i) table[i] = table[i - 1];
  std::memset(table[slot].name, 0, sizeof table[slot].name);
  std::memset(table[slot].name, ' ', HOF_NAME_LENGTH);
  table[slot].score = score;
  return slot;
}

// The byte layout here and in autosave_read must stay identical, zero padding bytes included,
// because autosave_read accepts only a file of exactly AUTOSAVE_SIZE bytes. Each player takes
// three bytes, and multi-byte values are little-endian.
int autosave_write(const GameState& s) {
  FILE* f = std::fopen(AUTOSAVE_FILE, "wb");
  if (!f) return 0;
  write_u32(s.reserved, f);
  for (const Player& p : s.players) {
    write_u8(p.col, f);
    write_u8(p.row, f);
    write_u8(p.element, f);
  }
  for (uint8_t v : s.field) write_u8(v, f);
  write_u8(0, f);
  write_u16(s.mode, f);
  for (int32_t v : s.score) write_u32(uint32_t(v), f);
  for (int32_t v : s.wins) write_u32(uint32_t(v), f);
  for (int32_t v : s.best) write_u32(uint32_t(v), f);
  write_u16(uint16_t(s.countdown), f);
  write_u16(uint16_t(s.reload), f);
  write_u16(uint16_t(s.moves_left), f);
  write_u16(uint16_t(s.brooms), f);
  write_u8(s.running, f);
  for (int i = 0; i < 3; ++i) write_u8(0, f);
  write_u32(s.sound_flags, f);
  write_u8(s.event_type, f);
  for (int i = 0; i < 7; ++i) write_u8(0, f);
  write_u16(uint16_t(s.pattern_index), f);
  write_u16(uint16_t(s.pattern_countdown), f);
  std::fclose(f);
  return 1;
}

// Positions and elements are range-checked for both players even in single-player modes. Only
// players in play must match a CELL_PLAYER cell, and a player at ROW_FALLEN marks no cell.
bool game_state_valid(const GameState& s) {
  if (s.reserved != 0) return false;
  if (s.mode < MODE_ARCADE || s.mode > MODE_TWO_PLAYERS) return false;
  if (s.running > 1) return false;
  const int in_play = s.mode == MODE_TWO_PLAYERS ? 2 : 1;
  for (int i = 0; i < 2; ++i) {
    const Player& p = s.players[i];
    if (p.col >= FIELD_COLS || p.element >= ELEMENT_KINDS) return false;
    if (p.row >= FIELD_ROWS && p.row != ROW_FALLEN) return false;
  }
  // Every cell is empty, a pair, an obstacle, or the mark of a player in play.
  for (int c = 0; c < FIELD_COLS; ++c)
    for (int r = 0; r < FIELD_ROWS; ++r) {
      uint8_t v = cell(s, c, r);
      bool player_here = false;
      for (int i = 0; i < in_play; ++i)
        if (s.players[i].row != ROW_FALLEN && s.players[i].col == c && s.players[i].row == r)
          player_here = true;
      // A player's position and a CELL_PLAYER mark must coincide exactly. A mark with no player in
      // play, or a player in play on any other value, rejects the record.
      if (player_here != (v == CELL_PLAYER)) return false;
      if (v != CELL_EMPTY && v != CELL_OBSTACLE && v != CELL_PLAYER && !is_pair(v)) return false;
    }
  if (in_play == 2 && s.players[0].row != ROW_FALLEN && s.players[0].row == s.players[1].row &&
      s.players[0].col == s.players[1].col)
    return false;
  for (int i = 0; i < 2; ++i)
    if (s.score[i] < 0 || s.wins[i] < 0) return false;
  for (int32_t b : s.best)
    if (b < 0) return false;
  if (s.countdown < 1 || s.countdown > 70) return false;
  if (s.reload < 1 || s.reload > 70) return false;
  if (s.moves_left < 0 || s.moves_left > 4) return false;
  if (s.brooms < 0 || s.brooms > 15) return false;
  if (s.sound_flags & ~uint32_t(SND_TAKE | SND_REFUSED | SND_SCROLL | SND_WARNING | SND_BROOM))
    return false;
  if (s.event_type > EVENT_NEW_BROOM) return false;
  // pattern_index -1 means no pattern, and then pattern_countdown must be -1 too. Otherwise the
  // countdown may range from -1 to that pattern's length.
  if (s.pattern_index < -1 || s.pattern_index >= PATTERN_COUNT) return false;
  if (s.pattern_index < 0) {
    if (s.pattern_countdown != -1) return false;
  } else if (s.pattern_countdown < -1 || s.pattern_countdown > pattern_length(s.pattern_index)) {
    return false;
  }
  return true;
}

// Reads into a copy, so s changes only when the whole file is read and passes game_state_valid. On
// any failure it returns 0 and s stays as before.
int autosave_read(GameState& s) {
  if (file_size(AUTOSAVE_FILE) != AUTOSAVE_SIZE) return 0;
  FILE* f = std::fopen(AUTOSAVE_FILE, "rb");
  if (!f) return 0;
  GameState t = s;
  t.reserved = read_u32(f);
  for (Player& p : t.players) {
    p.col = read_u8(f);
    p.row = read_u8(f);
    p.element = read_u8(f);
  }
  for (uint8_t& v : t.field) v = read_u8(f);
  read_u8(f);
  t.mode = read_u16(f);
  for (int32_t& v : t.score) v = int32_t(read_u32(f));
  for (int32_t& v : t.wins) v = int32_t(read_u32(f));
  for (int32_t& v : t.best) v = int32_t(read_u32(f));
  t.countdown = int16_t(read_u16(f));
  t.reload = int16_t(read_u16(f));
  t.moves_left = int16_t(read_u16(f));
  t.brooms = int16_t(read_u16(f));
  t.running = read_u8(f);
  for (int i = 0; i < 3; ++i) read_u8(f);
  t.sound_flags = read_u32(f);
  t.event_type = read_u8(f);
  for (int i = 0; i < 7; ++i) read_u8(f);
  t.pattern_index = int16_t(read_u16(f));
  t.pattern_countdown = int16_t(read_u16(f));
  // The read counts as complete only when no read error occurred and no byte follows the last
  // field.
  bool complete = !std::ferror(f) && std::fgetc(f) == EOF;
  std::fclose(f);
  if (!complete || !game_state_valid(t)) return 0;
  // line_counter is not stored in the file and restarts at 0.
  t.line_counter = 0;
  s = t;
  return 1;
}

// Writes only positions 0 to HOF_NAME_LENGTH - 1, so a cursor one past the last slot changes
// nothing.
void put_char(int position, char c, char* name) {
  if (position >= 0 && position <= HOF_NAME_LENGTH - 1) name[position] = c;
}

void blank_char(int position, char* name) { put_char(position, ' ', name); }

// Toggles only on every second call. After a toggle the counter is 1 (odd), the next call just
// raises it to 2, and the call after that toggles again. A space becomes '_' and any other
// character becomes a space, which makes the cursor blink.
void blink_char(int position, char* name) {
  if (position < 0 || position > HOF_NAME_LENGTH - 1) return;
  if (g_blink_counter % 2 == 1) {
    g_blink_counter++;
    return;
  }
  name[position] = name[position] == ' ' ? '_' : ' ';
  g_blink_counter = 1;
}

}  // namespace pairgame
