// The game clock: set-up, the stopped clock the system runs with, and the
// running clock's bookkeeping.
#include "fixtures.h"

#include "engine/movegen/clock.h"
#include "engine/board/settings.h"

namespace {

TEST(Clock, InitSetsMainTimeAndClearsTheAccounts)
{
  clock_init(3600, 0, 0);
  const clock_record *c = clock_state();
  EXPECT_EQ(3600.0, c->main_time);
  EXPECT_EQ(1, c->ready);
  EXPECT_EQ(0.0, c->byoyomi_time);
  EXPECT_EQ(0, c->byoyomi_stones);
  EXPECT_EQ(-1, c->moveno);
  for (int color : {WHITE, BLACK}) {
    EXPECT_EQ(0.0, c->time_used[color]);
    EXPECT_EQ(0, c->time_over[color]);
  }

  // A main time of 0 and negative byo-yomi values leave the old ones.
  clock_init(600, 30, 5);
  clock_init(0, -1, -1);
  EXPECT_EQ(600.0, c->main_time);
  EXPECT_EQ(1, c->ready);
  EXPECT_EQ(30.0, c->byoyomi_time);
  EXPECT_EQ(5, c->byoyomi_stones);
  clock_init(3600, 0, 0);
}

TEST(Clock, StoppedClockIgnoresPressesAndOnlyRecordsTheLevel)
{
  clock_init(3600, 0, 0);
  clock_record before = *clock_state();
  for (int k = 0; k < 1000; k++)
    clock_push_button(k % 2 ? WHITE : BLACK);
  EXPECT_EQ(0, memcmp(&before, clock_state(), sizeof before));

  int lvl = 5;
  testing::internal::CaptureStderr();
  clock_adapt_level(&lvl, BLACK);
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  EXPECT_EQ(5, lvl);
  EXPECT_EQ(5.0, clock_state()->current_level);
}

// The remaining tests run the clock, which nothing in the game does.  They
// come last in this file since a running clock stays on.
TEST(RunningClock, PressesAlternateAndADoublePushIsRefused)
{
  clock_init(3600, 0, 0);
  clock_enable();
  testing::internal::CaptureStderr();
  clock_push_button(BLACK);
  EXPECT_EQ(0, clock_state()->moveno);
  clock_push_button(WHITE);
  EXPECT_EQ(1, clock_state()->moveno);
  clock_push_button(WHITE);
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(1, clock_state()->moveno);
  EXPECT_NE(std::string::npos, out.find("clock: double push.\n")) << out;
  EXPECT_NE(std::string::npos, out.find("clock: White  60min 0.00sec \n")) << out;

  // White pressing first gets an empty Black press before it.
  clock_init(3600, 0, 0);
  testing::internal::CaptureStderr();
  clock_push_button(WHITE);
  clock_push_button(BLACK);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(2, clock_state()->moveno);

  // Taking presses back down to the first one resets the clock.
  testing::internal::CaptureStderr();
  clock_unpush_button(BLACK);
  clock_unpush_button(WHITE);
  clock_unpush_button(BLACK);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(-1, clock_state()->moveno);
}

// A long game goes on beyond the press history instead of stopping the
// engine; the presses beyond it are no longer recorded.
TEST(RunningClock, PressesBeyondTheHistoryAreNotRecorded)
{
  clock_init(3600, 0, 0);
  clock_enable();
  testing::internal::CaptureStderr();
  for (int k = 0; k < 700; k++)
    clock_push_button(k % 2 ? WHITE : BLACK);
  int lvl = 7;
  clock_adapt_level(&lvl, BLACK);
  clock_unpush_button(WHITE);
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(698, clock_state()->moveno);
  EXPECT_EQ(7.0, clock_state()->current_level);
  EXPECT_GE(clock_get_time_left(BLACK), 3590.0);
  EXPECT_EQ(0, clock_is_time_over(WHITE));
}

TEST(RunningClock, AutomaticLevelHurriesWhenTimeIsShort)
{
  clock_init(5, 0, 0);
  clock_enable();
  clock_enable_autolevel();
  testing::internal::CaptureStderr();
  for (int k = 0; k < 12; k++)
    clock_push_button(k % 2 ? WHITE : BLACK);
  int lvl = 8;
  clock_adapt_level(&lvl, BLACK);
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(1, lvl);
  EXPECT_EQ(1.0, clock_state()->current_level);
  EXPECT_NE(std::string::npos, out.find("*** hurry limit reached:\n")) << out;
}

TEST(RunningClock, AutomaticLevelFollowsTheTimeContract)
{
  // Plenty of time and instant moves: the level rises by 0.4 per move.
  board_size = 19;
  max_level = 10;
  min_level = 0;
  clock_init(3600, 0, 0);
  clock_enable();
  clock_enable_autolevel();
  testing::internal::CaptureStderr();
  for (int k = 0; k < 12; k++)
    clock_push_button(k % 2 ? WHITE : BLACK);
  int lvl = 5;
  clock_adapt_level(&lvl, BLACK);
  clock_adapt_level(&lvl, BLACK);
  clock_adapt_level(&lvl, BLACK);
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_NEAR(6.2, clock_state()->current_level, 1e-9);
  EXPECT_EQ(6, lvl);
  EXPECT_NE(std::string::npos, out.find("\n*** time contract:\n")) << out;
  EXPECT_NE(std::string::npos, out.find("level  6.2 at move ")) << out;
}

}  // namespace
