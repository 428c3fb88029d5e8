// Field, pairs and the rules of one game of pairgame.
#ifndef PAIRGAME_RULES_H
#define PAIRGAME_RULES_H

#include <cstdint>

namespace pairgame {

constexpr int FIELD_COLS = 5;
constexpr int FIELD_ROWS = 7;
constexpr int FIELD_CELLS = FIELD_COLS * FIELD_ROWS;

constexpr uint8_t CELL_EMPTY = 0;
constexpr uint8_t CELL_OBSTACLE = 254;
constexpr uint8_t CELL_PLAYER = 255;
constexpr uint8_t ROW_FALLEN = 255;

constexpr int ELEMENT_KINDS = 4;
constexpr int PATTERN_COUNT = 14;

enum Mode { MODE_NONE = 0, MODE_ARCADE = 1, MODE_TACTIC = 2, MODE_TWO_PLAYERS = 3 };

enum EventType {
  EVENT_NONE = 0,
  EVENT_P1_WINS = 2,
  EVENT_P2_WINS = 3,
  EVENT_BOTH_LOST = 4,
  EVENT_GAME_OVER = 5,
  EVENT_NEW_BEST = 6,
  EVENT_COMBO = 8,
  EVENT_BIG_COMBO = 9,
  EVENT_MEGA_COMBO = 10,
  EVENT_MASTERED = 11,
  EVENT_NEW_BROOM = 12
};

// Sound request bits raised by the rules and the loops.
enum SoundBit {
  SND_TAKE = 1 << 1,
  SND_REFUSED = 1 << 2,
  SND_SCROLL = 1 << 3,
  SND_WARNING = 1 << 4,
  SND_BROOM = 1 << 5
};

struct Player {
  uint8_t col;
  uint8_t row;      // 0..6, ROW_FALLEN once off the field
  uint8_t element;  // 0..3
};

struct GameState {
  uint32_t reserved;
  Player players[2];
  uint8_t field[FIELD_CELLS];  // index col * 7 + row, row 0 at the bottom
  uint16_t mode;
  int32_t score[2];
  int32_t wins[2];
  int32_t best[6];
  int16_t countdown;
  int16_t reload;
  int16_t moves_left;
  int16_t brooms;
  uint8_t running;
  uint32_t sound_flags;
  uint8_t event_type;
  uint32_t line_counter;
  int16_t pattern_index;
  int16_t pattern_countdown;
};

// The one game record of the program.
extern GameState game;

inline uint8_t& cell(GameState& s, int col, int row) { return s.field[col * FIELD_ROWS + row]; }
inline uint8_t cell(const GameState& s, int col, int row) { return s.field[col * FIELD_ROWS + row]; }

// True for a cell byte holding two different elements 0..3.
bool is_pair(uint8_t value);

// Obstacle patterns: rows of five flags, bit c set = obstacle in column c.
int pattern_length(int pattern);
// Row `row` of `pattern`, counted from its top row (0) as it shows on screen.
uint8_t pattern_row(int pattern, int row);

// Random numbers: the C library generator, seeded once at start-up.
int random_below(int n);

int step_onto_cell(GameState& s, int col, int row, int player);
int can_step_onto(const GameState& s, int col, int row, int player, int* element);
int move_up(GameState& s, int player);
int move_down(GameState& s, int player);
int move_left(GameState& s, int player);
int move_right(GameState& s, int player);

int scroll_field(GameState& s);
void make_top_row(GameState& s, int row);
uint8_t random_pair(int kinds);
void choose_pattern(GameState& s);
void fill_start_rows(GameState& s, int count);
void place_players(GameState& s);
void new_game(GameState& s);
void start_game(GameState& s);
int field_mastered(const GameState& s);
void use_broom(GameState& s);
void set_speed(GameState& s);

// Directions for a one-frame move.
enum Direction { DIR_NONE = 0, DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN };
int move_player(GameState& s, int player, Direction dir);

// One move of player 1 in the arcade or tactic mode with its combo, mastered
// field bonus and sound requests.  Returns the move's result (1 moved).
int arcade_move(GameState& s, Direction dir);
// The combo counter, kept over the whole run of the program.
int combo_count();
void set_combo_count(int n);

// The end of a one-player game after the scroll that made player 1 fall:
// best score of the mode and the end message.
void finish_single_game(GameState& s);
// The end of a two-player game: winner message and win counter.
void finish_two_player_game(GameState& s);

}  // namespace pairgame

#endif
