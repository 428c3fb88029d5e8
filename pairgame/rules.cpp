// Field and rules of pairgame.
#include "rules.h"

#include <cstdlib>

namespace pairgame {

// Holds the one game record and the rules that change it. Each field byte is empty, an obstacle, a
// player marker, or two element kinds packed into its high and low four bits. scroll_field moves
// every column down a row and builds a new top row of random pairs with any pending obstacle
// pattern. It also carries the players down, making one fall when it can't step onto the cell that
// comes under it. A move succeeds only onto an empty cell or a pair holding the carried element,
// whose other half the player then carries.
GameState game;

namespace {

// Fourteen obstacle patterns, one after the other, top row first; 'X' marks an
// obstacle, columns 0 to 4 from left to right.
const char* const kPatternRows[] = {
    // 0
    ".X.X.", ".....", "X...X",
    // 1
    ".X...", "..X..", "...X.",
    // 2
    "X...X", "X.X.X", "X...X", "X...X",
    // 3
    ".X...", "...X.", ".X...", "...X.",
    // 4
    "X...X", "X...X", ".....", ".....", ".X.X.", ".X.X.",
    // 5
    "X....", "...XX", ".X...", "...XX", "X....", "...XX",
    // 6
    ".X.X.", ".X.X.", "...X.", "...X.", ".X...", ".X...",
    // 7
    "X.X.X", "X...X", ".....", ".X.X.", ".....", "X.X.X",
    // 8
    "..X..", ".X.X.", ".X.X.", "..X..",
    // 9
    ".....", "..X..", ".XXX.", "..X..", ".....",
    // 10
    ".X.X.", "..X..", "...X.", "..X..", ".X...",
    // 11
    ".X.X.", ".....", "XX.XX", ".....", "..X..",
    // 12
    "X...X", ".X.X.", ".X.X.", ".....", "..X..", "..X..", ".....", ".X.X.", ".X.X.", "X...X",
    // 13
    "..X..", "XXX..", ".....", "..XX.", "..X..", "..X..", "X.X..", "X....", "XX.XX", "XX.XX",
};

// Must match the rows listed for each pattern above, since pattern_start finds a pattern by
// summing the lengths before it: pattern 3 starts at 3 + 3 + 4 = 10.
const int kPatternLengths[PATTERN_COUNT] = {3, 3, 4, 4, 6, 6, 6, 6, 4, 5, 5, 5, 10, 10};

int pattern_start(int pattern) {
  int start = 0;
  for (int i = 0; i < pattern; ++i) start += kPatternLengths[i];
  return start;
}

// Kept outside GameState, so new_game leaves it as it was.
int g_combo = 0;

}  // namespace

bool is_pair(uint8_t value) {
  int hi = value >> 4, lo = value & 15;
  // Example: 0x21 is a pair. An empty byte has equal halves, and obstacle and player bytes have
  // halves above 3, so none of these count.
  return hi < ELEMENT_KINDS && lo < ELEMENT_KINDS && hi != lo;
}

int pattern_length(int pattern) {
  if (pattern < 0 || pattern >= PATTERN_COUNT) return 0;
  return kPatternLengths[pattern];
}

uint8_t pattern_row(int pattern, int row) {
  if (row < 0 || row >= pattern_length(pattern)) return 0;
  const char* text = kPatternRows[pattern_start(pattern) + row];
  uint8_t bits = 0;
  for (int c = 0; c < FIELD_COLS; ++c)
    if (text[c] == 'X') bits |= uint8_t(1u << c);
  return bits;
}

int random_below(int n) { return n > 0 ? std::rand() % n : 0; }

int can_step_onto(const GameState& s, int col, int row, int player, int* element) {
  uint8_t target = cell(s, col, row);
  int carried = s.players[player].element;
  if (target == CELL_EMPTY) {
    if (element) *element = carried;
    return 1;
  }
  // Carrying 2 onto 0x21 matches the high half and gives 1. Obstacles and player markers have
  // halves above 3 and never match.
  int hi = target >> 4, lo = target & 15;
  if (hi == carried) {
    if (element) *element = lo;
    return 1;
  }
  if (lo == carried) {
    if (element) *element = hi;
    return 1;
  }
  return 0;
}

int step_onto_cell(GameState& s, int col, int row, int player) {
  int element = 0;
  if (!can_step_onto(s, col, row, player, &element)) return 0;
  // Only a taken pair swaps the element and scores 10; clearing the old cell is left to the
  // caller.
  if (cell(s, col, row) != CELL_EMPTY) {
    s.players[player].element = uint8_t(element);
    s.score[player] += 10;
  }
  cell(s, col, row) = CELL_PLAYER;
  return 1;
}

namespace {

int move_by(GameState& s, int player, int dc, int dr) {
  Player& p = s.players[player];
  if (p.row == ROW_FALLEN) return 0;
  int col = p.col + dc, row = p.row + dr;
  if (col < 0 || col >= FIELD_COLS || row < 0 || row >= FIELD_ROWS) return 0;
  if (!step_onto_cell(s, col, row, player)) return 0;
  cell(s, p.col, p.row) = CELL_EMPTY;
  p.col = uint8_t(col);
  p.row = uint8_t(row);
  return 1;
}

}  // namespace

int move_up(GameState& s, int player) { return move_by(s, player, 0, 1); }
int move_down(GameState& s, int player) { return move_by(s, player, 0, -1); }
int move_left(GameState& s, int player) { return move_by(s, player, -1, 0); }
int move_right(GameState& s, int player) { return move_by(s, player, 1, 0); }

int move_player(GameState& s, int player, Direction dir) {
  switch (dir) {
    case DIR_LEFT: return move_left(s, player);
    case DIR_RIGHT: return move_right(s, player);
    case DIR_UP: return move_up(s, player);
    case DIR_DOWN: return move_down(s, player);
    default: return 0;
  }
}

uint8_t random_pair(int kinds) {
  int first = random_below(kinds);
  int second = random_below(kinds);
  while (second == first) second = random_below(kinds);
  return uint8_t(first * 16 + second);
}

void make_top_row(GameState& s, int row) {
  for (int c = 0; c < FIELD_COLS; ++c) cell(s, c, row) = random_pair(ELEMENT_KINDS);
  cell(s, random_below(FIELD_COLS), row) = CELL_EMPTY;
  // choose_pattern sets the countdown to the length, so the row built right after is plain. Each
  // later scroll uses the countdown as the row and lowers it, so pattern 0 brings rows 2, 1 and 0
  // and stands the right way up as rows move down.
  if (s.pattern_countdown >= 0 && s.pattern_index >= 0 && s.pattern_index < PATTERN_COUNT &&
      s.pattern_countdown < pattern_length(s.pattern_index)) {
    uint8_t bits = pattern_row(s.pattern_index, s.pattern_countdown);
    for (int c = 0; c < FIELD_COLS; ++c)
      if (bits & (1u << c)) cell(s, c, row) = CELL_OBSTACLE;
  }
}

void choose_pattern(GameState& s) {
  int n = s.mode == MODE_TACTIC ? 6 : s.mode == MODE_TWO_PLAYERS ? 10 : PATTERN_COUNT;
  s.pattern_index = int16_t(random_below(n));
  s.pattern_countdown = int16_t(pattern_length(s.pattern_index));
}

int scroll_field(GameState& s) {
  for (int c = 0; c < FIELD_COLS; ++c)
    for (int r = 0; r < FIELD_ROWS - 1; ++r) cell(s, c, r) = cell(s, c, r + 1);
  s.line_counter++;
  if (s.line_counter % 100 == 0 && s.brooms <= 14) {
    s.brooms++;
    s.event_type = EVENT_NEW_BROOM;
  }
  if (s.line_counter % 30 == 0) choose_pattern(s);
  make_top_row(s, FIELD_ROWS - 1);
  if (s.pattern_countdown >= 0) s.pattern_countdown--;
  if (s.running != 1) return 1;

  int result = 1;
  int in_play = s.mode == MODE_TWO_PLAYERS ? 2 : 1;
  for (int i = 0; i < in_play; ++i) {
    Player& p = s.players[i];
    if (p.row == ROW_FALLEN) continue;
    // A player above row 0 has already moved down with the field, so only its row number changes.
    // At row 0 its cell was just overwritten by the one above, which it must step onto or fall.
    if (p.row > 0) {
      p.row--;
    } else if (!step_onto_cell(s, p.col, 0, i)) {
      p.row = ROW_FALLEN;
      result = 0;
    }
  }
  return result;
}

void fill_start_rows(GameState& s, int count) {
  for (int i = 0; i < FIELD_CELLS; ++i) s.field[i] = CELL_EMPTY;
  // Players are not moved while running is 0; three scrolls fill rows 4 to 6 and leave rows 0 to 3
  // empty.
  for (int i = 0; i < count; ++i) scroll_field(s);
}

void place_players(GameState& s) {
  // Row 4 is the lowest filled start row and no pattern is active then, so its first non-empty
  // cell is a pair.
  const int search_row = 4;
  Player& p1 = s.players[0];
  p1.col = 0;
  p1.row = 0;
  for (int c = 0; c < FIELD_COLS; ++c) {
    uint8_t v = cell(s, c, search_row);
    if (v != CELL_EMPTY) {
      p1.element = uint8_t(v >> 4);
      break;
    }
  }
  cell(s, 0, 0) = CELL_PLAYER;
  if (s.mode == MODE_TWO_PLAYERS) {
    Player& p2 = s.players[1];
    p2.col = FIELD_COLS - 1;
    p2.row = 0;
    for (int c = FIELD_COLS - 1; c >= 0; --c) {
      uint8_t v = cell(s, c, search_row);
      if (v != CELL_EMPTY) {
        p2.element = uint8_t(v & 15);
        break;
      }
    }
    cell(s, FIELD_COLS - 1, 0) = CELL_PLAYER;
  }
}

void new_game(GameState& s) {
  s.countdown = 70;
  s.reload = 70;
  s.pattern_index = -1;
  s.pattern_countdown = -1;
  s.running = 0;
  s.score[0] = s.score[1] = 0;
  s.event_type = EVENT_NONE;
  s.line_counter = 0;
  s.reserved = 0;
  s.brooms = 1;
  s.moves_left = 0;
  fill_start_rows(s, 3);
  place_players(s);
  s.running = 1;
}

void start_game(GameState& s) {
  s.wins[0] = s.wins[1] = 0;
  new_game(s);
}

int field_mastered(const GameState& s) {
  for (int i = 0; i < FIELD_CELLS; ++i)
    if (s.field[i] >= 1 && s.field[i] <= 253) return 0;
  return 1;
}

void use_broom(GameState& s) {
  if (s.brooms <= 0) return;
  int col = s.players[0].col;
  if (col >= FIELD_COLS) return;
  for (int r = 0; r < FIELD_ROWS; ++r)
    if (cell(s, col, r) != CELL_PLAYER) cell(s, col, r) = CELL_EMPTY;
}

void set_speed(GameState& s) {
  if (s.mode == MODE_TWO_PLAYERS) {
    s.reload = 22;
  } else if (s.mode == MODE_ARCADE) {
    int best = s.score[0] > s.score[1] ? s.score[0] : s.score[1];
    // Example: a best of 1280 gives 60, 4999 gives 31, and from 5000 on the reload is 18.
    s.reload = int16_t(best < 5000 ? 70 - best / 128 : 18);
  }
}

int combo_count() { return g_combo; }
void set_combo_count(int n) { g_combo = n; }

int arcade_move(GameState& s, Direction dir) {
  int before = s.score[0];
  int moved = move_player(s, 0, dir);
  // A move onto an empty cell leaves the score unchanged, so it breaks the combo like a refused
  // move.
  bool took = moved && s.score[0] > before;
  if (!took) {
    g_combo = 0;
  } else {
    ++g_combo;
    // The 3rd, 4th and 5th takes in a row earn bonuses and later ones none, so three takes give 3
    // * 10 + 10 = 40.
    if (g_combo == 3) {
      s.score[0] += 10;
      s.event_type = EVENT_COMBO;
    } else if (g_combo == 4) {
      s.score[0] += 20;
      s.event_type = EVENT_BIG_COMBO;
    } else if (g_combo == 5) {
      s.score[0] += 40;
      s.event_type = EVENT_MEGA_COMBO;
    }
    if (field_mastered(s)) {
      s.score[0] += 100;
      s.event_type = EVENT_MASTERED;
    }
  }
  if (s.score[0] > before) s.sound_flags |= SND_TAKE;
  if (!moved) s.sound_flags |= SND_REFUSED;
  return moved;
}

void finish_single_game(GameState& s) {
  int m = s.mode;
  // best is indexed by mode for arcade and tactic only, and an equal score is no new best.
  if (m >= 1 && m <= 2 && s.score[0] > s.best[m]) {
    s.best[m] = s.score[0];
    s.event_type = EVENT_NEW_BEST;
  } else {
    s.event_type = EVENT_GAME_OVER;
  }
}

void finish_two_player_game(GameState& s) {
  bool fell1 = s.players[0].row == ROW_FALLEN;
  bool fell2 = s.players[1].row == ROW_FALLEN;
  if (fell1 && fell2) {
    s.event_type = EVENT_BOTH_LOST;
  } else if (fell1) {
    s.event_type = EVENT_P2_WINS;
    s.wins[1]++;
  } else if (fell2) {
    s.event_type = EVENT_P1_WINS;
    s.wins[0]++;
  }
}

}  // namespace pairgame
