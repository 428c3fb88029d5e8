/*
 * Drives whole frames of play. game_in seeds rand, starts a game in one mode and clears the shared
 * input; tests then set action flags and call play_step, frame_keys or name_entry_keys. The checks
 * cover when the field scrolls in tactic and arcade, that each player takes at most one direction
 * per frame, how a two-player round ends, which of Enter, Escape and Space takes effect, and how
 * the name editor reacts to buttons and to the touch keyboard.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "pairgame/game.h"
#include "pairgame/input.h"

using namespace pairgame;

namespace {

// Seeding before start_game makes the random rows repeat for a given seed; clear_input drops flags
// left by earlier tests, since the input state is global.
GameState game_in(int mode, unsigned seed) {
  std::srand(seed);
  GameState s;
  std::memset(&s, 0, sizeof s);
  s.mode = uint16_t(mode);
  start_game(s);
  clear_input();
  return s;
}

}  // namespace

// new_game leaves line_counter at 3, so 4 shows that the first frame scrolled. Every move attempt,
// refused or not, spends one of moves_left; when none are left the field scrolls in that same
// frame and moves_left is back at 2.
TEST(PairgameLoop, TacticScrollsInFirstFrameThenEveryMoveCounts) {
  GameState s = game_in(MODE_TACTIC, 1);
  play_step(s);
  EXPECT_EQ(s.line_counter, 4u) << "scrolled in the first frame";
  EXPECT_EQ(s.moves_left, 2);
  EXPECT_TRUE(s.sound_flags & SND_SCROLL);
  // A refused move still costs one: player 1 stands at column 0.
  s.sound_flags = 0;
  get_action_flags().left = 1;
  play_step(s);
  EXPECT_EQ(s.moves_left, 1);
  EXPECT_TRUE(s.sound_flags & SND_REFUSED);
  get_action_flags().left = 1;
  play_step(s);
  EXPECT_EQ(s.line_counter, 5u) << "the last move scrolls in the same frame";
  EXPECT_EQ(s.moves_left, 2);
  // No move, no cost.
  play_step(s);
  EXPECT_EQ(s.moves_left, 2);
}

TEST(PairgameLoop, ArcadeCountdownWarnsThenScrolls) {
  // A countdown of 8 plays the warning and ticks down to 7. At 1 the field scrolls and the
  // countdown restarts from the old reload of 70; only then does the speed update lower reload to
  // 31 for a score of 4999.
  GameState s = game_in(MODE_ARCADE, 2);
  s.countdown = 8;
  play_step(s);
  EXPECT_TRUE(s.sound_flags & SND_WARNING);
  EXPECT_EQ(s.countdown, 7);
  s.countdown = 1;
  s.score[0] = 4999;
  play_step(s);
  EXPECT_EQ(s.line_counter, 4u);
  EXPECT_EQ(s.countdown, 70) << "restarts from the reload before the speed changes";
  EXPECT_EQ(s.reload, 31);
}

TEST(PairgameLoop, OnlyOneDirectionPerFrame) {
  GameState s = game_in(MODE_ARCADE, 3);
  // Columns 0 and 1 are cleared so that both moves are allowed; right is taken and up waits.
  for (int r = 1; r < FIELD_ROWS; ++r) cell(s, 0, r) = CELL_EMPTY;
  for (int r = 0; r < FIELD_ROWS; ++r) cell(s, 1, r) = CELL_EMPTY;
  get_action_flags().right = 1;
  get_action_flags().up = 1;
  play_step(s);
  EXPECT_EQ(s.players[0].col, 1);
  EXPECT_EQ(s.players[0].row, 0);
  play_step(s);
  EXPECT_EQ(s.players[0].row, 1) << "the up flag waits for the next frame";
}

TEST(PairgameLoop, TwoPlayerEndCountsWins) {
  struct Case {
    bool p1_blocked, p2_blocked;
    int event;
    int wins1, wins2;
  } cases[] = {
      {true, false, EVENT_P2_WINS, 0, 1},
      {false, true, EVENT_P1_WINS, 1, 0},
      {true, true, EVENT_BOTH_LOST, 0, 0},
  };
  for (const Case& c : cases) {
    // Both players carry element 0, and the cell above each one (columns 0 and 4, row 1) is either
    // empty or an obstacle. With countdown 1 the frame scrolls, and a player under an obstacle
    // falls. A fall loses the round for that player, and reload returns to the two-player value of
    // 22.
    GameState s = game_in(MODE_TWO_PLAYERS, 4);
    s.players[0].element = 0;
    s.players[1].element = 0;
    cell(s, 0, 1) = c.p1_blocked ? CELL_OBSTACLE : CELL_EMPTY;
    cell(s, 4, 1) = c.p2_blocked ? CELL_OBSTACLE : CELL_EMPTY;
    s.wins[0] = s.wins[1] = 0;
    s.countdown = 1;
    play_step(s);
    EXPECT_EQ(s.running, 0);
    EXPECT_EQ(s.event_type, c.event);
    EXPECT_EQ(s.wins[0], c.wins1);
    EXPECT_EQ(s.wins[1], c.wins2);
    EXPECT_EQ(s.reload, 22);
  }
}

TEST(PairgameLoop, TwoPlayersMoveInOneFrame) {
  GameState s = game_in(MODE_TWO_PLAYERS, 5);
  // Row 1 is emptied across so that both players can step up; their direction flags are separate,
  // so both move in the same frame.
  for (int c = 0; c < FIELD_COLS; ++c) cell(s, c, 1) = CELL_EMPTY;
  get_action_flags().up = 1;
  get_action_flags().up2 = 1;
  play_step(s);
  EXPECT_EQ(s.players[0].row, 1);
  EXPECT_EQ(s.players[1].row, 1);
}

// frame_keys returns -1 to keep playing, or PLAY_OVER, PLAY_REMATCH or PLAY_SAVED. Enter takes
// effect before Escape and Space, and Escape before Space. Enter only ends a game that is over,
// Escape saves a running single-player game, and Space sweeps in a running arcade game but asks
// for a rematch in a finished two-player game.
TEST(PairgameLoop, EnterEscapeAndSpaceOfAPlayFrame) {
  struct Case {
    const char* what;
    int mode;
    bool running;
    const char* keys;  // e enter, x escape, s space
    int result;
    int brooms_after;
  } cases[] = {
      {"enter while running", MODE_ARCADE, true, "e", -1, 1},
      {"enter when over", MODE_ARCADE, false, "e", PLAY_OVER, 1},
      {"enter when over, two players", MODE_TWO_PLAYERS, false, "e", PLAY_REMATCH, 1},
      {"escape while running saves", MODE_TACTIC, true, "x", PLAY_SAVED, 1},
      {"escape when over", MODE_TACTIC, false, "x", PLAY_OVER, 1},
      {"escape, two players", MODE_TWO_PLAYERS, true, "x", PLAY_OVER, 1},
      {"space sweeps", MODE_ARCADE, true, "s", -1, 0},
      {"space while running, two players", MODE_TWO_PLAYERS, true, "s", -1, 1},
      {"space when over, two players", MODE_TWO_PLAYERS, false, "s", PLAY_REMATCH, 1},
      {"enter comes first", MODE_ARCADE, true, "exs", -1, 1},
      {"escape before space", MODE_ARCADE, true, "xs", PLAY_SAVED, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState s = game_in(c.mode, 6);
    s.running = c.running;
    s.sound_flags = 0;
    ActionFlags& f = get_action_flags();
    for (const char* k = c.keys; *k; ++k) {
      if (*k == 'e') f.enter = 1;
      if (*k == 'x') f.escape = 1;
      if (*k == 's') f.space = 1;
    }
    EXPECT_EQ(frame_keys(s), c.result);
    EXPECT_EQ(s.brooms, c.brooms_after);
    // Only the sweep sets sound flags here, so a nonzero value means the broom was used.
    EXPECT_EQ(s.sound_flags != 0, c.brooms_after == 0);
  }
  // Without brooms Space does nothing.
  GameState s = game_in(MODE_ARCADE, 7);
  s.brooms = 0;
  // The obstacle in player 1's column would be cleared if a sweep happened.
  cell(s, 0, 5) = CELL_OBSTACLE;
  get_action_flags().space = 1;
  EXPECT_EQ(frame_keys(s), -1);
  EXPECT_EQ(cell(s, 0, 5), CELL_OBSTACLE);
  EXPECT_EQ(s.sound_flags, 0u);
}

TEST(PairgameLoop, NameEntryWithTheButtons) {
  char name[32] = {};
  std::memset(name, ' ', 29);
  int p = 0, c = 'A';
  clear_input();
  // pass sets one flag through a member pointer, or none for nullptr, then runs one editor frame
  // in button mode (touch false).
  auto pass = [&](uint8_t ActionFlags::*flag) {
    if (flag) get_action_flags().*flag = 1;
    name_entry_keys(false, &p, &c, name);
  };
  pass(nullptr);
  EXPECT_EQ(name[0], 'A');
  pass(&ActionFlags::up);
  EXPECT_EQ(name[0], 'B') << "Up from A gives B";
  pass(&ActionFlags::right);
  EXPECT_EQ(p, 1);
  pass(nullptr);
  EXPECT_EQ(name[1], 'B') << "the chosen character follows the cursor";
  c = ' ';
  pass(&ActionFlags::down);
  // Down from a space gives 126, while Up from 126 reaches 127 before wrapping to a space.
  EXPECT_EQ(name[1], 126) << "Down from a space gives 126";
  pass(&ActionFlags::up);
  EXPECT_EQ(c, 127);
  pass(&ActionFlags::up);
  EXPECT_EQ(name[1], ' ') << "Up from 127 gives a space";
  pass(&ActionFlags::space);
  EXPECT_EQ(name[1], ' ');
  EXPECT_EQ(p, 0) << "Space erases and steps back";
  pass(&ActionFlags::left);
  EXPECT_EQ(p, 0);
  // The cursor may stand just after the last character, where nothing goes.
  p = 28;
  c = 'Z';
  pass(&ActionFlags::right);
  EXPECT_EQ(p, 29);
  EXPECT_EQ(name[28], 'Z');
  // A second Right at 29 stays put, and nothing is written over the terminator.
  pass(&ActionFlags::right);
  EXPECT_EQ(p, 29);
  EXPECT_EQ(name[29], 0);
}

// In touch mode the typed character goes straight into the cursor cell and the cursor advances, so
// after 'H' and 'I' it stands at 2.
TEST(PairgameLoop, NameEntryWithTheTouchKeyboard) {
  char name[32] = {};
  std::memset(name, ' ', 29);
  int p = 0, c = 'A';
  clear_input();
  for (char ch : {'H', 'I'}) {
    get_action_flags().typed_char = uint8_t(ch);
    name_entry_keys(true, &p, &c, name);
  }
  EXPECT_EQ(std::string(name, 3), "HI ");
  EXPECT_EQ(p, 2);
  get_action_flags().backspace = 1;
  name_entry_keys(true, &p, &c, name);
  EXPECT_EQ(p, 1);
  EXPECT_EQ(std::string(name, 3), "HI ") << "Backspace blanks the cell under the cursor, then steps back";
  // The second Backspace blanks cell 1, removing the 'I', and leaves the cursor at 0.
  get_action_flags().backspace = 1;
  name_entry_keys(true, &p, &c, name);
  EXPECT_EQ(std::string(name, 3), "H  ");
  EXPECT_EQ(p, 0);
}
