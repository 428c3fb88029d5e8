// Connection distances: the shape rules that the readers rely on, the
// cutoff, very long source strings (more delayed entries than the record
// holds are dropped, never an abort), and the ladder answers kept during
// one candidate search.
#include <gtest/gtest.h>

#include <cmath>

#include "connect_position.h"
#include "engine/board/board.h"
#include "engine/connect/connection_distance.h"
#include "engine/board/settings.h"
#include "engine/reading/reading.h"

namespace {

connection_record record;

void set_up(int size, const char *black, const char *white)
{
  start_connect_engine();
  board_size = size;
  clear_board();
  std::string b(black), w(white);
  for (auto [list, color] : {std::pair<std::string, int>(b, BLACK),
                             std::pair<std::string, int>(w, WHITE)}) {
    size_t k = 0;
    while (k < list.size()) {
      size_t e = list.find(' ', k);
      if (e == std::string::npos)
        e = list.size();
      if (e > k)
        add_stone(fixture_point(list.substr(k, e - k)), color);
      k = e + 1;
    }
  }
}

int at(const char *name)
{
  return fixture_point(name);
}

TEST(ConnectionDistance, DiagonalStoneIsCloseWithBothSharedPointsWeak)
{
  set_up(9, "D5 E4", "");
  compute_connection_distances(at("D5"), NO_MOVE, 3.0f, &record, 1);
  int e4 = find_origin(at("E4"));
  EXPECT_FLOAT_EQ(0.1f, record.distance[e4]);
  int weak[2] = {record.vulnerable_a[e4], record.vulnerable_b[e4]};
  EXPECT_TRUE((weak[0] == at("D4") && weak[1] == at("E5"))
              || (weak[0] == at("E5") && weak[1] == at("D4")));
  EXPECT_FLOAT_EQ(0.0f, record.distance[at("D5")]);
}

TEST(ConnectionDistance, OnePointJumpOnTheSecondLine)
{
  set_up(9, "C2 E2", "");
  compute_connection_distances(at("C2"), NO_MOVE, 3.0f, &record, 1);
  EXPECT_FLOAT_EQ(0.2f, record.distance[at("E2")]);
  /* In the open the opponent's wedge has room on both sides. */
  set_up(9, "D5 F5", "");
  compute_connection_distances(at("D5"), NO_MOVE, 3.0f, &record, 1);
  EXPECT_GT(record.distance[at("F5")], 0.5f);
}

TEST(ConnectionDistance, CornerOriginStillSpreadsFromItsOtherStones)
{
  set_up(9, "A9 B9 A8", "");
  compute_connection_distances(at("A9"), NO_MOVE, 3.0f, &record, 1);
  EXPECT_LT(record.distance[at("C9")], 2.0f);
  EXPECT_LT(record.distance[at("A7")], 2.0f);
}

TEST(ConnectionDistance, StrongOpponentStringIsReachedButNotExpanded)
{
  set_up(9, "C5", "D5");
  compute_connection_distances(at("C5"), NO_MOVE, 3.0f, &record, 1);
  EXPECT_LT(record.distance[at("D5")], 100.0f);
  EXPECT_EQ(at("C5"), record.predecessor[at("D5")]);
  /* Nothing is reached through the white stone. */
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++)
    if (ON_BOARD(p) && record.distance[p] < 100.0f) {
      EXPECT_NE(at("D5"), record.predecessor[p]) << p;
    }
}

TEST(ConnectionDistance, NothingBeyondTheCutoffIsExpanded)
{
  set_up(9, "E5", "");
  const float cutoff = 1.0f;
  compute_connection_distances(at("E5"), NO_MOVE, cutoff, &record, 1);
  /* The last entry taken is the one that stopped the spreading. */
  for (int k = 0; k + 1 < record.queue_start; k++)
    EXPECT_LE(record.distance[record.queue[k]], cutoff);
  EXPECT_EQ(100.0f, record.distance[at("A1")]);
}

TEST(ConnectionDistance, ReachingTheTargetLowersTheCutoff)
{
  set_up(9, "D5 F5", "");
  compute_connection_distances(at("D5"), at("F5"), 3.0f, &record, 1);
  EXPECT_LT(record.cutoff, record.distance[at("F5")]);
  for (int k = 0; k + 1 < record.queue_start; k++)
    EXPECT_LE(record.distance[record.queue[k]], record.distance[at("F5")]);
}

/* A snake of black stones winding over the whole board: every stone
 * queues delayed tests for its open neighbours and diagonals, far more
 * than the record holds at once. */
TEST(ConnectionDistance, LongSnakeDropsDelayedEntriesInsteadOfAborting)
{
  start_connect_engine();
  board_size = 19;
  clear_board();
  for (int i = 0; i < 19; i += 3) {
    for (int j = 0; j < 19; j++)
      add_stone(POINT_AT(i, j), BLACK);
    for (int k = 1; k < 3 && i + k < 19; k++)
      add_stone(POINT_AT(i + k, (i / 3) % 2 == 0 ? 18 : 0), BLACK);
  }
  ASSERT_GT(countstones(POINT_AT(0, 0)), 120);
  int before = connection_dropped_delayed_entries();
  compute_connection_distances(POINT_AT(0, 0), NO_MOVE, 20.0f, &record, 0);
  EXPECT_GT(connection_dropped_delayed_entries(), before);
  EXPECT_LE(record.heap_data_size, MAX_DELAYED_CREATED);
  EXPECT_LE(record.heap_size, MAX_DELAYED_WAITING);
  /* The points next to the snake are still reached, if farther than
   * they would be with every delayed test decided. */
  EXPECT_LT(record.distance[POINT_AT(1, 5)], 100.0f);
}

TEST(ConnectionDistance, ExpandedQueueListsEveryStone)
{
  set_up(9, "D5 D4 D3", "");
  compute_connection_distances(at("D5"), NO_MOVE, 1.5f, &record, 1);
  sort_connection_queue_tail(&record);
  expand_connection_queue(&record);
  int stones = 0;
  for (int k = 0; k < record.queue_end; k++)
    if (board[record.queue[k]] == BLACK)
      stones++;
  EXPECT_EQ(3, stones);
  EXPECT_EQ(0.0f, record.distance[at("D3")]);
}

/* A ladder question and what answering it counted. */
struct LadderCount {
  int result;
  int trials;
  int nodes;
  uint64_t reading_nodes;
  bool operator==(const LadderCount &o) const
  {
    return result == o.result && trials == o.trials && nodes == o.nodes
           && reading_nodes == o.reading_nodes;
  }
};

LadderCount ask_ladder(int pos, int color)
{
  int trials = get_trymove_counter();
  int nodes = stats.nodes;
  uint64_t reading_nodes = get_reading_node_counter();
  LadderCount c;
  c.result = ladder_capturable(pos, color);
  c.trials = get_trymove_counter() - trials;
  c.nodes = stats.nodes - nodes;
  c.reading_nodes = get_reading_node_counter() - reading_nodes;
  return c;
}

/* White E5 beside black D5, E6 and D4 runs into a ladder towards the
 * lower right; a white stone on the way breaks it.  A question asked again in
 * a candidate search is answered from the kept answer and counts the
 * trial moves and reading nodes of reading it again; a changed position
 * (the breaker played as a trial move instead of a far one) is read
 * afresh. */
TEST(LadderAnswers, RepeatsAnswerAndCountAsReadingAgain)
{
  const struct {
    const char *breaker;
    int capturable;
  } cases[] = {{"", 1}, {"G2", 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.breaker);
    set_up(9, "D5 E6 D4", c.breaker);
    LadderCount fresh = ask_ladder(at("E5"), WHITE);
    EXPECT_EQ(c.capturable, fresh.result);
    EXPECT_GT(fresh.reading_nodes, 0u);
    LadderAnswerScope scope;
    LadderCount first = ask_ladder(at("E5"), WHITE);
    LadderCount again = ask_ladder(at("E5"), WHITE);
    EXPECT_TRUE(first == fresh);
    EXPECT_TRUE(again == fresh);
  }
  set_up(9, "D5 E6 D4", "");
  LadderAnswerScope scope;
  const struct {
    const char *trial;
    int capturable;
  } trials[] = {{"A9", 1}, {"G2", 0}, {"A9", 1}};
  for (const auto &t : trials) {
    SCOPED_TRACE(t.trial);
    ASSERT_TRUE(trymove(at(t.trial), WHITE, nullptr, NO_MOVE));
    EXPECT_EQ(t.capturable, ladder_capturable(at("E5"), WHITE));
    popgo();
  }
}

}  // namespace
