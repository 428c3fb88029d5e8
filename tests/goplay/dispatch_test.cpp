// The board screen's button dispatch, against a recording stand-in for the
// game bridge (no engine needed).
#include "hnd_loop.h"
#include "hnd_play.h"
#include "hnd_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
std::vector<std::string> calls;
int record_moves = 0;  // moves behind the cursor in the stand-in record
int record_length = 0;
}  // namespace

// Stand-in bridge: records what the dispatcher asks for.
int hnd_play_init_all(int) { return 0; }
int hnd_play_init() { return 0; }
int hnd_play_reset() { return 0; }
int hnd_play_computer_move() { calls.push_back("computer"); return 1; }
int hnd_play_player_move() {
  calls.push_back("move " + std::to_string(MKN.current_x) + "," + std::to_string(MKN.current_y));
  return 1;
}
int hnd_play_player_pass() { calls.push_back("pass"); return 1; }
void hnd_play_init_sgf() {}
void hnd_go_new_game() { calls.push_back("new"); }
void hnd_go_resign_game() {}
void hnd_resume_game() { MKN.game_over = 0; }
void hnd_record_result(const std::string&) {}
int hnd_go_load_sgf(const char*) { return 1; }
std::string hnd_load_problem() { return ""; }
int hnd_go_save_sgf(const char*) { return 1; }
int hnd_to_move() { return HND_BLACK; }
int hnd_computer_player() { return HND_WHITE; }
void hnd_set_computer_player(int) {}
int hnd_step_forward() {
  if (record_moves >= record_length) return 0;
  ++record_moves;
  return 1;
}
int hnd_take_back() {
  calls.push_back("back");
  if (record_moves == 0) return 0;
  --record_moves;
  return 1;
}
int hnd_replay_to_first_move() { record_moves = 0; return 1; }
int hnd_stone_at(int, int) { return HND_EMPTY; }
int hnd_move_number() { return record_moves; }
int hnd_white_captured() { return 0; }
int hnd_black_captured() { return 0; }
std::string hnd_last_move_label() { return "pass"; }
std::string hnd_current_comment() { return ""; }
float hnd_estimate_score() { return 0; }
int hnd_resigned_color() { return 0; }

namespace {

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    MKN = MKN_t();
    MKN.board_width = 9;
    hnd_go_move_mode = 1;
    hnd_go_board_dirty = 0;
    calls.clear();
    record_moves = record_length = 0;
  }
};

TEST_F(Dispatch, CursorWrapsAtEveryEdge) {
  for (int i = 0; i < 8; ++i) hnd_go_dispatch(6);
  EXPECT_EQ(MKN.current_x, 8);
  hnd_go_dispatch(6);
  EXPECT_EQ(MKN.current_x, 0);
  hnd_go_dispatch(2);
  EXPECT_EQ(MKN.current_x, 8);
  hnd_go_dispatch(4);  // down from the bottom line
  EXPECT_EQ(MKN.current_y, 8);
  hnd_go_dispatch(0);
  EXPECT_EQ(MKN.current_y, 0);
  EXPECT_EQ(hnd_go_board_dirty, 1);
}

TEST_F(Dispatch, GameModeButtons) {
  MKN.current_x = 3;
  MKN.current_y = 2;
  hnd_go_dispatch(13);
  hnd_go_dispatch(15);
  EXPECT_EQ(calls, (std::vector<std::string>{"move 3,2", "pass"}));

  calls.clear();
  MKN.game_over = 1;  // no moves after the end
  hnd_go_dispatch(13);
  hnd_go_dispatch(15);
  EXPECT_TRUE(calls.empty());
  MKN.game_over = 0;
  MKN.go_game_mode = 2;  // nor while the computer plays itself
  hnd_go_dispatch(13);
  EXPECT_TRUE(calls.empty());

  // A takes back two against the computer, one otherwise; every attempt
  // counts, also a failed one.  It also clears the game's end.
  MKN.go_game_mode = 0;
  MKN.game_over = 1;
  record_moves = record_length = 1;
  hnd_go_dispatch(12);
  EXPECT_EQ(calls, (std::vector<std::string>{"back", "back"}));
  EXPECT_EQ(MKN.game_over, 0);
  calls.clear();
  MKN.go_game_mode = 1;
  hnd_go_dispatch(12);
  EXPECT_EQ(calls.size(), 1u);

  // X replays two taken-back moves against the computer.
  MKN.go_game_mode = 0;
  record_moves = 0;
  record_length = 5;
  hnd_go_dispatch(14);
  EXPECT_EQ(record_moves, 2);
  // L and R do nothing in Game mode.
  hnd_go_dispatch(10);
  hnd_go_dispatch(11);
  EXPECT_EQ(record_moves, 2);
}

TEST_F(Dispatch, NavModeButtons) {
  hnd_go_dispatch(9);
  EXPECT_EQ(hnd_go_move_mode, 0);
  record_length = 25;
  hnd_go_dispatch(14);
  EXPECT_EQ(record_moves, 10);
  hnd_go_dispatch(13);
  EXPECT_EQ(record_moves, 11);
  hnd_go_dispatch(15);
  EXPECT_EQ(record_moves, 10);
  hnd_go_dispatch(10);
  EXPECT_EQ(record_moves, 25);
  hnd_go_dispatch(12);
  EXPECT_EQ(record_moves, 15);
  MKN.game_over = 1;
  hnd_go_dispatch(11);
  EXPECT_EQ(record_moves, 0);
  EXPECT_EQ(MKN.game_over, 0);
  hnd_go_dispatch(15);  // at the start: nothing
  EXPECT_EQ(record_moves, 0);
  EXPECT_TRUE(std::find(calls.begin(), calls.end(), "move 0,0") == calls.end());
  hnd_go_dispatch(9);
  EXPECT_EQ(hnd_go_move_mode, 1);
  EXPECT_EQ(hnd_go_get_analog_direction(30), -1);
  EXPECT_EQ(hnd_go_get_analog_direction(128), 0);
  EXPECT_EQ(hnd_go_get_analog_direction(225), 1);
}

}  // namespace
