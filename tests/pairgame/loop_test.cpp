#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "pairgame/game.h"
#include "pairgame/input.h"

using namespace pairgame;

namespace {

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
  for (int c = 0; c < FIELD_COLS; ++c) cell(s, c, 1) = CELL_EMPTY;
  get_action_flags().up = 1;
  get_action_flags().up2 = 1;
  play_step(s);
  EXPECT_EQ(s.players[0].row, 1);
  EXPECT_EQ(s.players[1].row, 1);
}
