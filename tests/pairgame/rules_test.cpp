/*
 * Exercises the game rules on hand-built states: single steps onto cells, the field scrolling down
 * a row, new top rows and obstacle patterns, line-count rewards, new games, combos, the broom,
 * speed and end-of-game messages. Each state starts from field_with_player, an empty running
 * arcade field with player 1 placed on a cell marked CELL_PLAYER. Cells are set through cell(s,
 * col, row), and pair(a, b) packs two elements into the high and low halves. Tests that use random
 * rows seed rand first, so their outcomes repeat.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "pairgame/rules.h"

using namespace pairgame;

namespace {

// An empty field with player 1 at (col, row) carrying `element`.
GameState field_with_player(int col, int row, int element, int mode = MODE_ARCADE) {
  // Pattern fields at -1 mean no pattern is active; countdown and reload start at 70, the slowest
  // arcade value.
  GameState s;
  std::memset(&s, 0, sizeof s);
  s.mode = uint16_t(mode);
  s.running = 1;
  s.pattern_index = -1;
  s.pattern_countdown = -1;
  s.countdown = s.reload = 70;
  s.players[0] = {uint8_t(col), uint8_t(row), uint8_t(element)};
  cell(s, col, row) = CELL_PLAYER;
  return s;
}

// pair(1, 3) gives 0x13: high half 1, low half 3.
uint8_t pair(int a, int b) { return uint8_t(a * 16 + b); }

}  // namespace

// Player 1 carries element 1 and steps up from row 3 to row 4. A pair can be entered when either
// half equals the carried element; the player then carries the other half and scores 10, so
// pair(1, 3) gives element 3. An empty cell is entered with no change to element or score.
TEST(PairgameRules, StepOntoCells) {
  struct Case {
    const char* what;
    uint8_t target;
    int moved;
    int element_after;
    int score_after;
  } cases[] = {
      {"empty cell", CELL_EMPTY, 1, 1, 0},
      {"high half matches", pair(1, 3), 1, 3, 10},
      {"low half matches", pair(2, 1), 1, 2, 10},
      {"no half matches", pair(2, 3), 0, 1, 0},
      {"obstacle", CELL_OBSTACLE, 0, 1, 0},
      {"other player", CELL_PLAYER, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState s = field_with_player(2, 3, 1);
    cell(s, 2, 4) = c.target;
    GameState before = s;
    EXPECT_EQ(move_up(s, 0), c.moved);
    EXPECT_EQ(s.players[0].element, c.element_after);
    EXPECT_EQ(s.score[0], c.score_after);
    if (c.moved) {
      EXPECT_EQ(s.players[0].row, 4);
      EXPECT_EQ(cell(s, 2, 4), CELL_PLAYER);
      EXPECT_EQ(cell(s, 2, 3), CELL_EMPTY);
    } else {
      EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0) << "a refused step changes nothing";
    }
  }
}

// Columns run 0 to 4 and rows 0 to 6; up raises the row number and down lowers it.
TEST(PairgameRules, MovesStopAtTheEdges) {
  GameState corner = field_with_player(0, 0, 0);
  EXPECT_EQ(move_left(corner, 0), 0);
  EXPECT_EQ(move_down(corner, 0), 0);
  GameState other = field_with_player(4, 6, 0);
  EXPECT_EQ(move_right(other, 0), 0);
  EXPECT_EQ(move_up(other, 0), 0);
  EXPECT_EQ(move_left(other, 0), 1);
  EXPECT_EQ(other.players[0].col, 3);
  EXPECT_EQ(move_down(other, 0), 1);
  EXPECT_EQ(other.players[0].row, 5);
}

// A scroll moves every row down by one, so a player at row 3 ends at row 2, and line_counter
// counts the row. A player at row 0 has nowhere to go, so the cell coming down from row 1 is
// entered like a step: an empty cell or a matching pair keeps the player on row 0, and anything
// else drops the player to ROW_FALLEN, with scroll_field returning 0.
TEST(PairgameRules, ScrollMovesPlayersDownOrMakesThemFall) {
  std::srand(7);
  struct Case {
    const char* what;
    int row;
    uint8_t above;
    int result;
    int row_after;
    int score_after;
  } cases[] = {
      {"rides down from row 3", 3, pair(2, 3), 1, 2, 0},
      {"row 0 under an empty cell stays", 0, CELL_EMPTY, 1, 0, 0},
      {"row 0 under a matching pair takes it", 0, pair(3, 1), 1, 0, 10},
      {"row 0 under a foreign pair falls", 0, pair(2, 3), 0, ROW_FALLEN, 0},
      {"row 0 under an obstacle falls", 0, CELL_OBSTACLE, 0, ROW_FALLEN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState s = field_with_player(1, c.row, 1);
    if (c.row == 0) cell(s, 1, 1) = c.above;
    EXPECT_EQ(scroll_field(s), c.result);
    EXPECT_EQ(s.players[0].row, c.row_after);
    EXPECT_EQ(s.score[0], c.score_after);
    if (c.row_after != ROW_FALLEN) {
      EXPECT_EQ(cell(s, 1, c.row_after), CELL_PLAYER);
    }
    EXPECT_EQ(s.line_counter, 1u);
  }
}

// Both players stand in column 2. The one at row 0 falls when the one at row 1 comes down onto it,
// whichever player index is below, and the upper one ends at row 0.
TEST(PairgameRules, StackedPlayersLowerOneFalls) {
  for (int lower = 0; lower < 2; ++lower) {
    GameState s = field_with_player(2, 0, 0, MODE_TWO_PLAYERS);
    s.players[lower] = {2, 0, 0};
    s.players[1 - lower] = {2, 1, 1};
    cell(s, 2, 1) = CELL_PLAYER;
    EXPECT_EQ(scroll_field(s), 0);
    EXPECT_EQ(s.players[lower].row, ROW_FALLEN);
    EXPECT_EQ(s.players[1 - lower].row, 0);
    EXPECT_EQ(cell(s, 2, 0), CELL_PLAYER);
  }
}

TEST(PairgameRules, NewTopRowHasOneGapAndOnlyPairs) {
  std::srand(11);
  GameState s = field_with_player(0, 0, 0);
  for (int n = 0; n < 200; ++n) {
    // Every new top row has exactly one gap, with pairs in the other four cells.
    make_top_row(s, 6);
    int empty = 0;
    for (int c = 0; c < FIELD_COLS; ++c) {
      uint8_t v = cell(s, c, 6);
      if (v == CELL_EMPTY) ++empty;
      else EXPECT_TRUE(is_pair(v)) << int(v);
    }
    EXPECT_EQ(empty, 1);
  }
}

// A pattern starts with its countdown equal to its length and is at -1 after length + 1 scrolls.
// The first scroll brings a free row, then one pattern row arrives on top per scroll, so pattern
// row k ends at row 6 - k; bit c of pattern_row puts an obstacle in column c.
TEST(PairgameRules, PatternsShowAfterOneFreeRowTopRowOnTop) {
  std::srand(3);
  for (int p = 0; p < PATTERN_COUNT; ++p) {
    SCOPED_TRACE(p);
    GameState s = field_with_player(0, 0, 0);
    s.running = 0;
    s.pattern_index = int16_t(p);
    s.pattern_countdown = int16_t(pattern_length(p));
    int len = pattern_length(p);
    for (int i = 0; i <= len; ++i) scroll_field(s);
    EXPECT_EQ(s.pattern_countdown, -1);
    // Row 6 - k holds pattern row k (k = 0 is the top row as written).
    for (int k = 0; k < len && k < FIELD_ROWS; ++k)
      for (int c = 0; c < FIELD_COLS; ++c) {
        bool obstacle = pattern_row(p, k) & (1 << c);
        EXPECT_EQ(cell(s, c, 6 - k) == CELL_OBSTACLE, obstacle) << "row " << k << " col " << c;
      }
    if (len < FIELD_ROWS) {
      for (int c = 0; c < FIELD_COLS; ++c)
        EXPECT_NE(cell(s, c, 6 - len), CELL_OBSTACLE) << "the free row comes first";
    }
  }
  EXPECT_EQ(pattern_row(13, 8), 0x1b);  // "XX.XX"
  EXPECT_EQ(pattern_row(9, 2), 0x0e);   // ".XXX."
}

// choose_pattern draws from the first 14 patterns in arcade, the first 6 in tactic and the first
// 10 with two players; 500 draws reach each top index, and every draw sets the countdown to the
// full length.
TEST(PairgameRules, PatternChoiceDependsOnTheMode) {
  struct Case {
    int mode;
    int limit;
  } cases[] = {{MODE_ARCADE, 14}, {MODE_TACTIC, 6}, {MODE_TWO_PLAYERS, 10}};
  for (const Case& c : cases) {
    std::srand(5);
    GameState s = field_with_player(0, 0, 0, c.mode);
    int highest = -1;
    for (int i = 0; i < 500; ++i) {
      choose_pattern(s);
      ASSERT_GE(s.pattern_index, 0);
      ASSERT_LT(s.pattern_index, c.limit);
      EXPECT_EQ(s.pattern_countdown, pattern_length(s.pattern_index));
      if (s.pattern_index > highest) highest = s.pattern_index;
    }
    EXPECT_EQ(highest, c.limit - 1);
  }
}

// The counts are checked after the scroll adds one. Reaching 30 starts a pattern whose countdown
// already shows one row spent; reaching 100 adds a broom with EVENT_NEW_BROOM; reaching 200 with
// 15 brooms adds none and posts no event.
TEST(PairgameRules, LineCounterBringsBroomsAndPatterns) {
  std::srand(9);
  GameState s = field_with_player(0, 3, 0);
  s.line_counter = 29;
  s.brooms = 1;
  scroll_field(s);
  EXPECT_GE(s.pattern_index, 0) << "a pattern starts at row 30";
  EXPECT_EQ(s.pattern_countdown, pattern_length(s.pattern_index) - 1);

  s = field_with_player(0, 3, 0);
  s.line_counter = 99;
  s.brooms = 14;
  scroll_field(s);
  EXPECT_EQ(s.brooms, 15);
  EXPECT_EQ(s.event_type, EVENT_NEW_BROOM);

  s = field_with_player(0, 3, 0);
  s.line_counter = 199;
  s.brooms = 15;
  scroll_field(s);
  EXPECT_EQ(s.brooms, 15) << "no more than 15 brooms";
  EXPECT_EQ(s.event_type, EVENT_NONE);
}

TEST(PairgameRules, NewGameFillsThreeRowsAndPlacesPlayers) {
  for (int mode : {MODE_ARCADE, MODE_TWO_PLAYERS}) {
    std::srand(21 + mode);
    GameState s;
    std::memset(&s, 0, sizeof s);
    s.mode = uint16_t(mode);
    s.wins[0] = 3;
    s.best[1] = 99;
    // new_game keeps wins and best scores; start_game resets the wins, as the last check shows.
    new_game(s);
    EXPECT_EQ(s.running, 1);
    EXPECT_EQ(s.line_counter, 3u);
    EXPECT_EQ(s.countdown, 70);
    EXPECT_EQ(s.brooms, 1);
    EXPECT_EQ(s.pattern_index, -1);
    EXPECT_EQ(s.wins[0], 3);
    EXPECT_EQ(s.best[1], 99);
    // Rows 1 to 3 start empty and rows 4 to 6 get one gap each, with line_counter at 3.
    for (int r = 1; r <= 3; ++r)
      for (int c = 0; c < FIELD_COLS; ++c) EXPECT_EQ(cell(s, c, r), CELL_EMPTY);
    for (int r = 4; r <= 6; ++r) {
      int empty = 0;
      for (int c = 0; c < FIELD_COLS; ++c) empty += cell(s, c, r) == CELL_EMPTY;
      EXPECT_EQ(empty, 1);
    }
    // Player 1 starts with the high half of the leftmost pair in row 4 and player 2 with the low
    // half of the rightmost. The players start at (0, 0) and, with two players, at (4, 0).
    int first = 0;
    while (cell(s, first, 4) == CELL_EMPTY) ++first;
    EXPECT_EQ(s.players[0].element, cell(s, first, 4) >> 4);
    EXPECT_EQ(cell(s, 0, 0), CELL_PLAYER);
    if (mode == MODE_TWO_PLAYERS) {
      int last = 4;
      while (cell(s, last, 4) == CELL_EMPTY) --last;
      EXPECT_EQ(s.players[1].element, cell(s, last, 4) & 15);
      EXPECT_EQ(cell(s, 4, 0), CELL_PLAYER);
    } else {
      EXPECT_NE(cell(s, 4, 0), CELL_PLAYER);
    }
    start_game(s);
    EXPECT_EQ(s.wins[0], 0);
  }
}

TEST(PairgameRules, CombosAndMasteredField) {
  // Four pairs in a row above player 1 (element 0), then an empty cell.
  GameState s = field_with_player(0, 0, 0);
  // Element chain: 0 takes pair(0, 1) and carries 1, pair(1, 2) gives 2, pair(3, 2) gives 3, and
  // pair(3, 0) gives 0 again.
  cell(s, 0, 1) = pair(0, 1);
  cell(s, 0, 2) = pair(1, 2);
  cell(s, 0, 3) = pair(3, 2);
  cell(s, 0, 4) = pair(3, 0);
  cell(s, 3, 3) = pair(1, 2);  // keeps the field from being mastered
  set_combo_count(0);
  // Each take scores 10, the third adds a combo bonus of 10 and the fourth 20: 10, 20, 20 + 10 +
  // 10 = 40, 40 + 10 + 20 = 70.
  const int scores[] = {10, 20, 40, 70};
  const int events[] = {EVENT_NONE, EVENT_NONE, EVENT_COMBO, EVENT_BIG_COMBO};
  for (int i = 0; i < 4; ++i) {
    s.sound_flags = 0;
    EXPECT_EQ(arcade_move(s, DIR_UP), 1);
    EXPECT_EQ(s.score[0], scores[i]) << "take " << i + 1;
    EXPECT_EQ(s.event_type, events[i]);
    EXPECT_EQ(s.sound_flags, uint32_t(SND_TAKE));
  }
  s.sound_flags = 0;
  // Stepping onto an empty cell ends the chain: combo_count drops to 0 and no sound is set. A
  // refused move sets SND_REFUSED alone.
  EXPECT_EQ(arcade_move(s, DIR_UP), 1);  // onto the empty cell
  EXPECT_EQ(combo_count(), 0);
  EXPECT_EQ(s.sound_flags, 0u);
  EXPECT_EQ(arcade_move(s, DIR_LEFT), 0);
  EXPECT_EQ(s.sound_flags, uint32_t(SND_REFUSED));

  // A third take in a row that empties the field: 10 + 10 combo + 100.
  GameState m = field_with_player(2, 2, 0);
  cell(m, 2, 3) = pair(0, 1);
  cell(m, 2, 4) = pair(2, 1);
  cell(m, 2, 5) = pair(2, 3);
  // The obstacle is left on the field, yet the field still counts as mastered once the last pair
  // is taken.
  cell(m, 4, 6) = CELL_OBSTACLE;
  set_combo_count(0);
  arcade_move(m, DIR_UP);
  arcade_move(m, DIR_UP);
  EXPECT_EQ(m.score[0], 20);
  arcade_move(m, DIR_UP);
  EXPECT_EQ(m.score[0], 30 + 10 + 100);
  EXPECT_EQ(m.event_type, EVENT_MASTERED);
}

// Six takes in a row score 60 plus combo bonuses of 10, 20 and 40 and end with EVENT_MEGA_COMBO;
// the pair at (4, 6) keeps the field from being mastered.
TEST(PairgameRules, MegaComboOnceThenNothing) {
  GameState s = field_with_player(0, 0, 0);
  uint8_t cells[] = {pair(0, 1), pair(1, 0), pair(0, 1), pair(1, 0), pair(0, 1), pair(1, 0)};
  for (int r = 0; r < 6; ++r) cell(s, 0, r + 1) = cells[r];
  cell(s, 4, 6) = pair(2, 3);
  set_combo_count(0);
  for (int i = 0; i < 6; ++i) arcade_move(s, DIR_UP);
  EXPECT_EQ(s.score[0], 60 + 10 + 20 + 40);
  EXPECT_EQ(s.event_type, EVENT_MEGA_COMBO);
}

// The broom empties the player's whole column, obstacles and pairs alike, except the player's own
// cell; other columns are left alone, and with no brooms nothing changes.
TEST(PairgameRules, BroomClearsColumnButNotThePlayer) {
  GameState s = field_with_player(2, 1, 0);
  for (int r = 0; r < FIELD_ROWS; ++r)
    if (r != 1) cell(s, 2, r) = r % 2 ? CELL_OBSTACLE : pair(1, 2);
  cell(s, 3, 3) = pair(1, 2);
  s.brooms = 1;
  use_broom(s);
  for (int r = 0; r < FIELD_ROWS; ++r) EXPECT_EQ(cell(s, 2, r), r == 1 ? CELL_PLAYER : CELL_EMPTY);
  EXPECT_EQ(cell(s, 3, 3), pair(1, 2));

  GameState none = field_with_player(2, 1, 0);
  cell(none, 2, 5) = CELL_OBSTACLE;
  none.brooms = 0;
  use_broom(none);
  EXPECT_EQ(cell(none, 2, 5), CELL_OBSTACLE);
}

// Arcade reload falls from 70 as the score grows: 70 up to 127, 69 at 128, 31 at 4999 and 18 from
// 5000 on. Player 2's score counts as well. Two players use 22, and tactic stays at 70 whatever
// the score.
TEST(PairgameRules, ReloadFollowsModeAndScore) {
  struct Case {
    int mode;
    int score1, score2;
    int reload;
  } cases[] = {
      {MODE_ARCADE, 0, 0, 70},       {MODE_ARCADE, 127, 0, 70},   {MODE_ARCADE, 128, 0, 69},
      {MODE_ARCADE, 4999, 0, 31},    {MODE_ARCADE, 5000, 0, 18},  {MODE_ARCADE, 0, 4999, 31},
      {MODE_ARCADE, 90000, 0, 18},   {MODE_TWO_PLAYERS, 0, 0, 22}, {MODE_TACTIC, 9000, 0, 70},
  };
  for (const Case& c : cases) {
    GameState s = field_with_player(0, 0, 0, c.mode);
    s.score[0] = c.score1;
    s.score[1] = c.score2;
    set_speed(s);
    EXPECT_EQ(s.reload, c.reload) << "mode " << c.mode << " score " << c.score1;
  }
}

// A new best needs a score strictly above the stored best. In a two-player game the player who
// fell loses and the other gains a win; if both fell, neither gains one.
TEST(PairgameRules, EndOfGameMessages) {
  GameState s = field_with_player(0, 0, 0);
  s.running = 0;
  s.score[0] = 500;
  s.best[1] = 400;
  finish_single_game(s);
  EXPECT_EQ(s.event_type, EVENT_NEW_BEST);
  EXPECT_EQ(s.best[1], 500);
  finish_single_game(s);
  EXPECT_EQ(s.event_type, EVENT_GAME_OVER) << "equal to the best is no new best";

  struct Case {
    bool fell1, fell2;
    int event;
    int wins1, wins2;
  } cases[] = {
      {true, false, EVENT_P2_WINS, 0, 1},
      {false, true, EVENT_P1_WINS, 1, 0},
      {true, true, EVENT_BOTH_LOST, 0, 0},
  };
  for (const Case& c : cases) {
    GameState t = field_with_player(0, 0, 0, MODE_TWO_PLAYERS);
    t.players[0].row = c.fell1 ? ROW_FALLEN : 0;
    t.players[1].row = c.fell2 ? ROW_FALLEN : 2;
    finish_two_player_game(t);
    EXPECT_EQ(t.event_type, c.event);
    EXPECT_EQ(t.wins[0], c.wins1);
    EXPECT_EQ(t.wins[1], c.wins2);
  }
}
