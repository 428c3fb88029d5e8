// The owl nodes of one position: every owl search of a position draws on
// one budget, a multiple of the node limit; once it is spent a search
// gives the optimistic, uncertain answer without reading, and a new
// position or new depth values start a fresh budget.
#include <gtest/gtest.h>

#include "owl_board.h"

namespace {

// A black group whose only eye space is the straight three A1-C1: the
// attack kills it at B1 in a few nodes.
std::vector<std::string> straight_three()
{
  return frame_a("XXXXO....", "...XO....");
}

// Asks for the attack from empty caches, so that it is read each time.
int fresh_attack(int *certain, int *nodes)
{
  reading_cache_clear();
  clear_persistent_caches();
  int before = get_owl_node_counter();
  int move = NO_MOVE;
  int result = owl_attack(at("A2"), &move, certain, nullptr);
  *nodes = get_owl_node_counter() - before;
  return result;
}

TEST(OwlBudget, SearchesOfOnePositionShareOneBudget)
{
  owl_board(straight_three());
  mandated_owl_node_limit = 10;
  set_depth_values(level, 0);
  const int budget = OWL_NODES_PER_POSITION_FACTOR * 10;

  int certain = 0;
  int nodes = 0;
  ASSERT_EQ(WIN, fresh_attack(&certain, &nodes));
  ASSERT_EQ(1, certain);
  ASSERT_GT(nodes, 0);
  ASSERT_LT(nodes, 10);

  // The same question again and again: answered by reading until the
  // position's budget is spent, then without a node, alive and uncertain.
  int spent = nodes;
  int calls = 1;
  while (calls < 1000) {
    int result = fresh_attack(&certain, &nodes);
    calls++;
    if (nodes == 0) {
      EXPECT_EQ(0, result);
      EXPECT_EQ(0, certain);
      break;
    }
    // A search that ran into the end of the budget may have been cut.
    if (spent + nodes < budget) {
      EXPECT_EQ(WIN, result);
      EXPECT_EQ(1, certain);
    }
    spent += nodes;
  }
  EXPECT_GE(spent, budget);
  EXPECT_LT(spent, budget + 10);

  // New depth values for the next move: a fresh budget.
  set_depth_values(level, 0);
  EXPECT_EQ(WIN, fresh_attack(&certain, &nodes));
  EXPECT_EQ(1, certain);
  EXPECT_GT(nodes, 0);

  // So does a new position, with the depth values as they are.
  for (int k = 0; k < 1000 && nodes > 0; k++)
    fresh_attack(&certain, &nodes);
  ASSERT_EQ(0, nodes);
  int saved_level = level;
  owl_board(straight_three(), saved_level);
  mandated_owl_node_limit = 10;
  EXPECT_EQ(WIN, fresh_attack(&certain, &nodes));
  EXPECT_GT(nodes, 0);
  mandated_owl_node_limit = -1;
  set_depth_values(level, 0);
}

// A node limit whose budget (the factor times the limit) passes the
// largest int: the budget is not wrapped round to a negative number, so
// the search reads as with any large limit.
TEST(OwlBudget, ALimitWhoseBudgetPassesAnIntStillReads)
{
  owl_board(straight_three());
  for (int limit : {71582789, 2147483647}) {
    SCOPED_TRACE(limit);
    mandated_owl_node_limit = limit;
    set_depth_values(level, 0);
    int certain = 0;
    int nodes = 0;
    EXPECT_EQ(WIN, fresh_attack(&certain, &nodes));
    EXPECT_EQ(1, certain);
    EXPECT_GT(nodes, 0);
  }
  mandated_owl_node_limit = -1;
  set_depth_values(level, 0);
}

}  // namespace

namespace {

// An answer cut by the position's budget is not kept across moves: it
// says what the position had left, not what the dragon is.  The next move
// (new depth values, the same stones) reads the attack again and finds the
// kill, certain.
TEST(OwlBudget, AnAnswerCutByTheBudgetIsNotCarriedToTheNextMove)
{
  owl_board(straight_three());
  mandated_owl_node_limit = 10;
  set_depth_values(level, 0);
  int certain = 1;
  int nodes = 1;
  for (int k = 0; k < 1000 && nodes > 0; k++)
    fresh_attack(&certain, &nodes);
  ASSERT_EQ(0, nodes);

  // Asked with the persistent cache in use: alive, uncertain, not kept.
  reading_cache_clear();
  clear_persistent_caches();
  int move = NO_MOVE;
  EXPECT_EQ(0, owl_attack(at("A2"), &move, &certain, nullptr));
  EXPECT_EQ(0, certain);
  EXPECT_EQ(0, owl_cache.entry_count);

  // The next move.
  set_depth_values(level, 0);
  reading_cache_clear();
  int before = get_owl_node_counter();
  EXPECT_EQ(WIN, owl_attack(at("A2"), &move, &certain, nullptr));
  EXPECT_EQ(1, certain);
  EXPECT_EQ(at("B1"), move);
  EXPECT_GT(get_owl_node_counter(), before);
  mandated_owl_node_limit = -1;
  set_depth_values(level, 0);
}

// An uncertain entry of the persistent cache (an answer cut by the node
// limit) answers under the same limit as uncertain, and the hit clears
// result_certain as well, so that an entry point building its answer on
// it (owl_does_attack asks for the defence after its move) does not report
// it certain.
TEST(OwlBudget, AnUncertainCacheHitClearsResultCertain)
{
  owl_board(straight_three());
  char goal[400] = {0};
  goal[at("A2")] = 1;
  clear_persistent_caches();
  store_persistent_owl_cache(OWL_DEFEND, at("A2"), 0, 0, WIN, at("B1"), 0, 0,
                             100, goal, BLACK);
  for (bool want_certain : {true, false}) {
    SCOPED_TRACE(want_certain ? "certainty asked for" : "no certainty asked");
    result_certain = 1;
    int result = 0, move = NO_MOVE, certain = 1;
    ASSERT_EQ(1, search_persistent_owl_cache(OWL_DEFEND, at("A2"), 0, 0,
                                             &result, &move, nullptr,
                                             want_certain ? &certain
                                                          : nullptr));
    EXPECT_EQ(WIN, result);
    EXPECT_EQ(0, result_certain);
    if (want_certain) {
      EXPECT_EQ(0, certain);
    }
  }
  // A certain entry leaves result_certain alone.
  clear_persistent_caches();
  store_persistent_owl_cache(OWL_DEFEND, at("A2"), 0, 0, WIN, at("B1"), 0, 1,
                             100, goal, BLACK);
  result_certain = 1;
  int result = 0;
  ASSERT_EQ(1, search_persistent_owl_cache(OWL_DEFEND, at("A2"), 0, 0,
                                           &result, nullptr, nullptr,
                                           nullptr));
  EXPECT_EQ(1, result_certain);
}

}  // namespace
