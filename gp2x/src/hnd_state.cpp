/*
 * Sets up the global record MKN and moves the player's settings between it and the settings file.
 * hnd_global_init zeroes MKN, fills in defaults, lets the file override them and then resets the
 * per-game fields. Reading splits the text into lines of the form key=number, ignores unknown keys
 * and brings every value into its menu range afterwards. Saving writes the seven keys that reading
 * accepts.
 */
#include "hnd_state.h"

#include "hnd_screen.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

MKN_t MKN;
char hnd_homedir[128] = "";
int hnd_go_move_mode = 1;
int hnd_go_board_dirty = 1;

int hnd_global_init() {
  // Value-initialising zeroes every field that the lines below do not set, such as
  // sgf_initialized.
  MKN = MKN_t();
  MKN.board_max_width = 19;
  MKN.board_min_width = 5;
  MKN.board_max_size = 361;
  MKN.xor_color = hnd_sdl_rgb(255, 255, 255);
  MKN.board_color = 0;
  MKN.board_width = HND_DEFAULT_WIDTH;
  MKN.go_handicap = 0;
  MKN.go_player_color = 1;
  MKN.go_level = HND_DEFAULT_LEVEL;
  MKN.go_game_mode = 0;
  MKN.go_komi = HND_DEFAULT_KOMI;
  MKN.hnd_cpu_clock = HND_DEFAULT_CLOCK;
  MKN.hnd_screenshot_mode = 0;
  MKN.hnd_screenshot_id = 0;
  // The defaults must come first: the file only overrides the keys it names.
  hnd_parse_configuration();
  hnd_global_reset();
  return 0;
}

int hnd_global_reset() {
  MKN.game_over = 0;
  MKN.current_x = MKN.current_y = 0;
  MKN.last_move_x = MKN.last_move_y = 0;
  MKN.passes = 0;
  return 0;
}

void hnd_go_set_move_mode(int mode) { hnd_go_move_mode = mode; }

std::string hnd_config_path() {
  // With an empty hnd_homedir the name is "./hndmokan.cfg"; hnd_homedir must end in a slash for
  // the name to fall inside it.
  return std::string(hnd_homedir) + "./hndmokan.cfg";
}

namespace {

// Decimal number as the settings file holds it: leading blanks, an optional
// sign, digits up to the first other character; no digits reads as 0.  Very
// long numbers saturate instead of overflowing.
long long read_number(const char* s) {
  while (std::isspace(static_cast<unsigned char>(*s))) ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = (*s++ == '-');
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*s)); ++s) {
    // Digits stop counting once the value reaches 1e9, so "12345678901234" reads as 1234567890,
    // and the value stays far inside long long.
    if (value < 1000000000LL) value = value * 10 + (*s - '0');
  }
  return negative ? -value : value;
}

int clamp(long long v, int lo, int hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return static_cast<int>(v);
}

void set_setting(const char* key, long long value) {
  // This clamp only keeps the value inside int; the menu ranges are applied later by
  // hnd_clamp_settings.
  if (!strcasecmp(key, "hnd_cpu_clock")) MKN.hnd_cpu_clock = clamp(value, INT_MIN, INT_MAX);
  else if (!strcasecmp(key, "go_handicap")) MKN.go_handicap = clamp(value, INT_MIN, INT_MAX);
  else if (!strcasecmp(key, "go_level")) MKN.go_level = clamp(value, INT_MIN, INT_MAX);
  else if (!strcasecmp(key, "go_game_mode")) MKN.go_game_mode = clamp(value, INT_MIN, INT_MAX);
  else if (!strcasecmp(key, "go_komi")) MKN.go_komi = clamp(value, INT_MIN, INT_MAX);
  else if (!strcasecmp(key, "go_player_color")) MKN.go_player_color = clamp(value, INT_MIN, INT_MAX);
  else if (!strcasecmp(key, "go_board_width")) MKN.board_width = clamp(value, INT_MIN, INT_MAX);
}

void parse_line(char* line) {
  // Cutting at the first CR or LF also handles files with CRLF line ends.
  line[std::strcspn(line, "\r\n")] = '\0';
  // Only a '#' in the first column marks a comment.
  if (line[0] == '#') return;
  char* eq = std::strchr(line, '=');
  if (!eq) return;
  *eq = '\0';
  // The key is everything before '=', blanks included, so "go_level = 5" matches no key and is
  // ignored.
  set_setting(line, read_number(eq + 1));
}

}  // namespace

void hnd_clamp_settings() {
  MKN.board_width = clamp(MKN.board_width, HND_MIN_WIDTH, HND_MAX_WIDTH);
  MKN.go_handicap = clamp(MKN.go_handicap, 0, HND_MAX_HANDICAP);
  MKN.go_level = clamp(MKN.go_level, 0, HND_MAX_LEVEL);
  MKN.go_komi = clamp(MKN.go_komi, 0, HND_MAX_KOMI);
  MKN.hnd_cpu_clock = clamp(MKN.hnd_cpu_clock, HND_MIN_CLOCK, HND_MAX_CLOCK);
  // The game mode and the colour are choices, not quantities: an unknown
  // value falls back to the default.
  if (MKN.go_game_mode < 0 || MKN.go_game_mode > 2) MKN.go_game_mode = 0;
  if (MKN.go_player_color != 1 && MKN.go_player_color != 2) MKN.go_player_color = 1;
}

void hnd_parse_configuration_text(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(pos, end - pos);
    // Lines longer than 511 characters are cut, so a key or number past that point is lost.
    if (piece.size() > 511) piece.resize(511);
    std::vector<char> line(piece.begin(), piece.end());
    line.push_back('\0');
    parse_line(line.data());
    // Skipping the newline ends the loop after a last line that has no newline.
    pos = end + 1;
  }
  hnd_clamp_settings();
}

int hnd_parse_configuration() {
  FILE* f = std::fopen(hnd_config_path().c_str(), "r");
  // A missing file is not an error: the settings keep their current values and are not clamped.
  if (!f) return 0;
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  hnd_parse_configuration_text(text);
  return 0;
}

int hnd_save_configuration() {
  FILE* f = std::fopen(hnd_config_path().c_str(), "w");
  if (!f) return 1;
  std::fprintf(f, "hnd_cpu_clock=%d\n", MKN.hnd_cpu_clock);
  std::fprintf(f, "go_handicap=%d\n", MKN.go_handicap);
  std::fprintf(f, "go_game_mode=%d\n", MKN.go_game_mode);
  std::fprintf(f, "go_komi=%d\n", MKN.go_komi);
  std::fprintf(f, "go_level=%d\n", MKN.go_level);
  std::fprintf(f, "go_player_color=%d\n", MKN.go_player_color);
  std::fprintf(f, "go_board_width=%d\n", MKN.board_width);
  // The result of fclose reports buffered writes that failed; the fprintf results are not checked.
  return std::fclose(f) == 0 ? 0 : 1;
}
