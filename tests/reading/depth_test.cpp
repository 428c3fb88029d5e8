// Reading depths and node limits derived from the level.
#include <gtest/gtest.h>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/reading/reading.h"
#include "reading_setup.h"

namespace {

struct LevelRow {
  int level;
  // Fields in the order of the table's columns. Levels 7 and 8 differ only in superstring depth
  // and owl nodes, while levels 9 and 10 are identical.
  int depth, branch, backfill, backfill2, break_chain, ko, fourlib,
      superstring, owl_nodes, semeai_nodes, connection_nodes, breakin_nodes;
};

// The values the front end's levels must give.
const LevelRow rows[] = {
  {0, 8, 5, 4, 1, 2, 1, 1, 0, 150, 19, 78, 15},
  {1, 9, 6, 5, 1, 2, 1, 1, 0, 200, 29, 117, 23},
  {2, 10, 7, 6, 1, 2, 2, 2, 0, 300, 43, 175, 35},
  {3, 11, 8, 7, 1, 2, 3, 3, 0, 400, 65, 263, 52},
  {4, 12, 9, 8, 1, 3, 4, 4, 0, 550, 98, 395, 79},
  {5, 13, 10, 9, 2, 4, 5, 5, 0, 650, 148, 592, 118},
  {6, 14, 11, 10, 3, 5, 6, 6, 0, 800, 222, 888, 177},
  {7, 15, 12, 11, 4, 6, 7, 7, 0, 800, 333, 1333, 266},
  {8, 15, 12, 11, 4, 6, 7, 7, 7, 900, 333, 1333, 266},
  {9, 16, 13, 12, 5, 7, 8, 7, 7, 1000, 500, 2000, 400},
  {10, 16, 13, 12, 5, 7, 8, 7, 7, 1000, 500, 2000, 400},
};

// The engine's start-up derives the depths: reading before the first
// generated move does not run with every budget at 0.
TEST(DepthValues, DerivedAtStartUp)
{
  // After start-up the depths are already set, before any move is generated.
  start_engine_once();
  EXPECT_GE(depth_values_level(), 0);
  EXPECT_GT(depth, 0);
  EXPECT_GT(owl_node_limit, 0);
}

TEST(DepthValues, FollowTheLevelTable)
{
  for (const LevelRow &r : rows) {
    SCOPED_TRACE(r.level);
    // set_depth_values returns the level it actually applied.
    EXPECT_EQ(set_depth_values(r.level, 0), r.level);
    EXPECT_EQ(depth, r.depth);
    EXPECT_EQ(branch_depth, r.branch);
    EXPECT_EQ(backfill_depth, r.backfill);
    EXPECT_EQ(backfill2_depth, r.backfill2);
    EXPECT_EQ(break_chain_depth, r.break_chain);
    EXPECT_EQ(ko_depth, r.ko);
    EXPECT_EQ(fourlib_depth, r.fourlib);
    EXPECT_EQ(superstring_depth, r.superstring);
    EXPECT_EQ(owl_node_limit, r.owl_nodes);
    EXPECT_EQ(semeai_node_limit, r.semeai_nodes);
    EXPECT_EQ(connection_node_limit, r.connection_nodes);
    EXPECT_EQ(breakin_node_limit, r.breakin_nodes);
    // Setting the level clears any shift left by modify_depth_values.
    EXPECT_EQ(depth_offset, 0);
  }
}

TEST(DepthValues, SecondaryValuesAtLevelFive)
{
  // Values not covered by the table, pinned at one level.
  set_depth_values(5, 0);
  EXPECT_EQ(owl_distrust_depth, 4);
  EXPECT_EQ(owl_branch_depth, 6);
  EXPECT_EQ(owl_reading_depth, 18);
  EXPECT_EQ(aa_depth, 3);
  EXPECT_EQ(semeai_branch_depth, 10);
  EXPECT_EQ(semeai_branch_depth2, 4);
  EXPECT_EQ(connect_depth, 58);
  EXPECT_EQ(connect_depth2, 14);
  EXPECT_EQ(breakin_depth, 8);
}

// Out-of-range levels (from the "level" file or a damaged settings file)
// are clamped instead of reading past the node-limit table or
// overflowing the budgets.
TEST(DepthValues, ClampsTheLevel)
{
  // Levels below 0 give level 0 and levels above 10 give level 10, with those rows' depths and
  // limits.
  EXPECT_EQ(set_depth_values(-7, 0), 0);
  EXPECT_EQ(depth, 8);
  EXPECT_EQ(owl_node_limit, 150);
  EXPECT_EQ(set_depth_values(60, 0), 10);
  EXPECT_EQ(depth, 16);
  EXPECT_EQ(connection_node_limit, 2000);
  EXPECT_EQ(set_depth_values(-1, 0), 0);
}

TEST(DepthValues, ModifyShiftsOnlyTheTacticalValues)
{
  set_depth_values(5, 0);
  // The nine depths modify_depth_values shifts. breakin_depth shifts, but breakin_node_limit,
  // listed below, does not.
  int before[] = {depth, branch_depth, backfill_depth, backfill2_depth,
                  break_chain_depth, superstring_depth, fourlib_depth,
                  ko_depth, breakin_depth};
  int fixed[] = {aa_depth, owl_distrust_depth, owl_branch_depth,
                 owl_reading_depth, owl_node_limit, semeai_branch_depth,
                 semeai_node_limit, connect_depth, connect_depth2,
                 connection_node_limit, breakin_node_limit};
  // Adds 2 to each of the nine depths and records 2 in depth_offset.
  modify_depth_values(2);
  EXPECT_EQ(depth, before[0] + 2);
  EXPECT_EQ(breakin_depth, before[8] + 2);
  EXPECT_EQ(depth_offset, 2);
  int after_fixed[] = {aa_depth, owl_distrust_depth, owl_branch_depth,
                       owl_reading_depth, owl_node_limit,
                       semeai_branch_depth, semeai_node_limit,
                       connect_depth, connect_depth2, connection_node_limit,
                       breakin_node_limit};
  for (size_t k = 0; k < sizeof(fixed) / sizeof(fixed[0]); k++)
    EXPECT_EQ(fixed[k], after_fixed[k]) << k;
  // An increase and a decrease cancel out, and -2 then undoes the earlier +2, returning
  // depth_offset to 0.
  increase_depth_values();
  decrease_depth_values();
  modify_depth_values(-2);
  int after[] = {depth, branch_depth, backfill_depth, backfill2_depth,
                 break_chain_depth, superstring_depth, fourlib_depth,
                 ko_depth, breakin_depth};
  for (size_t k = 0; k < 9; k++)
    EXPECT_EQ(before[k], after[k]) << k;
  EXPECT_EQ(depth_offset, 0);
}

TEST(DepthValues, MandatedDepthOverridesOnlyDepth)
{
  set_depth_values(3, 0);
  int branch = branch_depth;
  // While mandated_depth is 20 it replaces depth alone; setting it to -1 restores the table value
  // of 11 for level 3.
  mandated_depth = 20;
  set_depth_values(3, 0);
  EXPECT_EQ(depth, 20);
  EXPECT_EQ(branch_depth, branch);
  mandated_depth = -1;
  set_depth_values(3, 0);
  EXPECT_EQ(depth, 11);
}

// The depths are derived without waiting for the first generated move:
// a reading asked for right after a change of level uses that level.
TEST(DepthValues, FollowAChangeOfLevel)
{
  int saved = level;
  // Starting from level 0 makes a successful follow visible as a change of depth: level 7 gives
  // 15.
  set_depth_values(0, 0);
  level = 7;
  depth_values_follow_level();
  EXPECT_EQ(depth, 15);
  EXPECT_EQ(depth_values_level(), 7);
  // Not while a temporary shift is in force.
  modify_depth_values(1);
  level = 2;
  depth_values_follow_level();
  // 16 is level 7's depth of 15 plus the shift of 1, so the change to level 2 was not applied.
  EXPECT_EQ(depth, 16);
  modify_depth_values(-1);
  depth_values_follow_level();
  // With the shift removed, level 2's depth of 10 is applied.
  EXPECT_EQ(depth, 10);
  level = 99;
  depth_values_follow_level();
  // The clamped level is written back into level.
  EXPECT_EQ(level, 10);
  // level is a global shared by later tests, so its earlier value and depths are restored.
  level = saved;
  set_depth_values(level, 0);
}

}  // namespace
