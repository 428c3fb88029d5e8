// The driver's "nodes": the reading work of the question before it.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/board/board.h"
#include "engine/board/settings.h"
#include "engine/reading/reading.h"
#include "position_loader.h"
#include "tests/support/gtp_driver.h"

namespace {

std::vector<std::string> run_driver(const std::string &script)
{
  return gtp_replies(run_gtp_driver(GTP_DRIVER, script));
}

// "nodes" counts the reading work of the last question: the same count as
// the reader spends in this process on the same position, nothing for an
// answer from the caches, and it does not count itself.
TEST(DriverNodes, CountTheLastQuestion)
{
  std::string file = std::string(READING_FIXTURES) + "/ladder_works.sgf";
  TacticalPosition pos;
  std::string error;
  ASSERT_TRUE(load_position(file, &pos, &error)) << error;
  level = 5;
  set_depth_values(5, 0);
  clear_reading_caches();
  uint64_t before = get_reading_node_counter();
  attack(pos.target, nullptr);
  uint64_t spent = get_reading_node_counter() - before;
  ASSERT_GT(spent, 0u);

  std::string target = fixture_point_name(pos.target);
  std::vector<std::string> replies = run_driver(
      "level 5\nloadsgf " + file + "\nnodes\nattack " + target
      + "\nnodes\nnodes\nattack " + target + "\nnodes\nnodes 1\n");
  ASSERT_EQ(replies.size(), 9u);
  EXPECT_EQ(replies[2], "= 0");
  EXPECT_EQ(replies[4], "= " + std::to_string(spent));
  EXPECT_EQ(replies[5], "= " + std::to_string(spent));
  EXPECT_EQ(replies[7], "= 0");
  EXPECT_EQ(replies[8].substr(0, 1), "?");
}

}  // namespace
