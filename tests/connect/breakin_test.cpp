// Break-in and block-off reading, and the break-in analysis of
// territories on a hand-made influence record.
#include <gtest/gtest.h>

#include <cstring>

#include "connect_position.h"
#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/connect/breakin.h"
#include "engine/board/cache.h"
#include "engine/reading/persistent.h"
#include "engine/board/settings.h"

namespace {

/* A 9x9 board: a white wall on the fourth line (optionally with a gap of
 * three points, D4 to F4) above white's territory on the lowest three
 * lines, and a black wall on the fifth line. */
void wall_position(bool gap)
{
  start_connect_engine();
  board_size = 9;
  clear_board();
  clear_persistent_caches();
  reading_cache_clear();
  for (int j = 0; j < 9; j++) {
    if (!(gap && j >= 3 && j <= 5))
      add_stone(POINT_AT(5, j), WHITE);
    add_stone(POINT_AT(4, j), BLACK);
  }
}

void territory_goal(char goal[400])
{
  std::memset(goal, 0, 400);
  for (int i = 6; i < 9; i++)
    for (int j = 0; j < 9; j++)
      goal[POINT_AT(i, j)] = 1;
}

TEST(BreakIn, EmptyPointNeverBreaksIn)
{
  wall_position(true);
  char goal[400];
  territory_goal(goal);
  int move = -1;
  EXPECT_EQ(0, break_in(POINT_AT(2, 4), goal, &move));
  EXPECT_EQ(0, move);
}

TEST(BreakIn, GapInTheWallLetsTheIntruderIn)
{
  wall_position(true);
  char goal[400];
  territory_goal(goal);
  int move = 0;
  EXPECT_EQ(WIN, break_in(POINT_AT(4, 0), goal, &move));
  EXPECT_EQ(0, stackp);
  EXPECT_NE(WIN, block_off(POINT_AT(4, 0), goal, nullptr));
}

TEST(BreakIn, ClosedWallKeepsTheIntruderOut)
{
  wall_position(false);
  char goal[400];
  territory_goal(goal);
  EXPECT_EQ(0, break_in(POINT_AT(4, 0), goal, nullptr));
  EXPECT_EQ(WIN, block_off(POINT_AT(4, 0), goal, nullptr));
  /* Asked again, the answers are the same (now from the caches). */
  EXPECT_EQ(0, break_in(POINT_AT(4, 0), goal, nullptr));
  EXPECT_EQ(WIN, block_off(POINT_AT(4, 0), goal, nullptr));
}

/* White's territory on the lowest three lines as an influence record. */
influence_record record;

void territory_record()
{
  std::memset(&record, 0, sizeof record);
  record.region_kind[7] = 0;  /* white */
  for (int i = 0; i < 9; i++)
    for (int j = 0; j < 9; j++) {
      int pos = POINT_AT(i, j);
      if (i >= 6) {
        record.territory_region_map[pos] = 7;
        record.territory_value[pos] = 1.0f;
      }
      if (board[pos] == BLACK) {
        record.safe[pos] = 1;
        record.strength_black[pos] = 50.0f;
      }
      /* Black's own territory above its wall. */
      if (i <= 3)
        record.territory_value[pos] = -1.0f;
    }
}

struct AnalysisSettings {
  int saved_level = level;
  int saved_flag = experimental_break_in;
  AnalysisSettings(int l, int flag)
  {
    level = l;
    experimental_break_in = flag;
  }
  ~AnalysisSettings()
  {
    level = saved_level;
    experimental_break_in = saved_flag;
  }
};

int territory_points()
{
  int n = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && record.territory_value[pos] > 0.0f)
      n++;
  return n;
}

TEST(BreakTerritories, OnlyAtTheHighestLevelsWithTheSettingOn)
{
  wall_position(true);
  for (auto [l, flag] : {std::pair<int, int>(9, 1), {10, 0}}) {
    AnalysisSettings settings(l, flag);
    territory_record();
    clear_break_in_list();
    break_territories(BLACK, &record, 1);
    EXPECT_EQ(27, territory_points());
    EXPECT_EQ(0, num_break_ins);
  }
}

TEST(BreakTerritories, GapErasesTerritoryAndRecordsTheMove)
{
  wall_position(true);
  AnalysisSettings settings(10, 1);
  territory_record();
  clear_break_in_list();
  break_territories(BLACK, &record, 1);
  EXPECT_LT(territory_points(), 27);
  ASSERT_GE(num_break_ins, 1);
  EXPECT_EQ(BLACK, board[break_in_list[0].intruder]);
  EXPECT_EQ(0, stackp);
  /* Black's own territory is never touched. */
  EXPECT_EQ(-1.0f, record.territory_value[POINT_AT(0, 0)]);

  /* Without storing, the record still loses territory but the list
   * stays as it was. */
  territory_record();
  int before = num_break_ins;
  break_territories(BLACK, &record, 0);
  EXPECT_LT(territory_points(), 27);
  EXPECT_EQ(before, num_break_ins);
}

TEST(BreakTerritories, SmallRegionsAreNotTested)
{
  wall_position(true);
  AnalysisSettings settings(10, 1);
  territory_record();
  /* Keep only nine points of the region. */
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && POS_ROW(pos) < 8) {
      record.territory_region_map[pos] = 0;
      if (POS_ROW(pos) >= 6)
        record.territory_value[pos] = 0.0f;
    }
  clear_break_in_list();
  break_territories(BLACK, &record, 1);
  EXPECT_EQ(9, territory_points());
  EXPECT_EQ(0, num_break_ins);
}

}  // namespace

namespace {

/* A hole in white's region right under the gap, counted as black's
 * territory: the widened goal takes it in and the intruder's reading
 * lists it, but it is not white's to erase (that would trip the
 * influence record's own check).  Erasing next to it may still clear
 * it; it never becomes white's. */
TEST(BreakTerritories, IntrudersOwnTerritoryInTheWidenedGoalIsSkipped)
{
  wall_position(true);
  AnalysisSettings settings(10, 1);
  territory_record();
  for (int j = 3; j <= 5; j++) {
    int hole = POINT_AT(6, j);
    record.territory_region_map[hole] = 0;
    record.territory_value[hole] = -1.0f;
  }
  clear_break_in_list();
  break_territories(BLACK, &record, 1);
  for (int j = 3; j <= 5; j++)
    EXPECT_LE(record.territory_value[POINT_AT(6, j)], 0.0f) << j;
  EXPECT_LT(territory_points(), 24);
}

}  // namespace

namespace {

/* The whole empty board as one region: every point is a goal entry, so
 * the spreading queues nothing beyond them and there is no intruder. */
TEST(BreakTerritories, RegionCoveringTheBoardHasNoCandidates)
{
  start_connect_engine();
  board_size = 9;
  clear_board();
  AnalysisSettings settings(10, 1);
  std::memset(&record, 0, sizeof record);
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos)) {
      record.territory_region_map[pos] = 1;
      record.territory_value[pos] = 1.0f;
    }
  clear_break_in_list();
  for (int side : {BLACK, WHITE})
    break_territories(side, &record, 1);
  EXPECT_EQ(81, territory_points());
  EXPECT_EQ(0, num_break_ins);
}

}  // namespace
