// Properties of the connection readers over the whole fixture suite:
// answers are deterministic, the board is unchanged afterwards, node
// counts stay within the limit, and the entry points' edge cases.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "connect_position.h"
#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/reading/reading.h"
#include "engine/connect/readconnect.h"
#include "engine/board/settings.h"
#include "engine/reading/persistent.h"
#include "tests/support/engine_board.h"
#include "tests/support/game_replay.h"

namespace {

struct Answer {
  int connect_code, connect_move, disconnect_code, disconnect_move;
  bool operator==(const Answer &o) const
  {
    return connect_code == o.connect_code && connect_move == o.connect_move
           && disconnect_code == o.disconnect_code
           && disconnect_move == o.disconnect_move;
  }
};

Answer ask(const ConnectPosition &pos)
{
  Answer a;
  reading_cache_clear();
  a.connect_code = string_connect(pos.str1, pos.str2, &a.connect_move);
  reading_cache_clear();
  a.disconnect_code = disconnect(pos.str1, pos.str2, &a.disconnect_move);
  return a;
}

TEST(ConnectProperties, DeterministicAndBoardUnchanged)
{
  for (const std::string &file : connect_fixture_files()) {
    ConnectPosition pos;
    std::string error;
    ASSERT_TRUE(load_connect_position(file, &pos, &error)) << error;
    Intersection before[BOARDSIZE];
    std::memcpy(before, board, sizeof before);
    int ko_before = board_ko_pos;
    Answer first = ask(pos);
    EXPECT_EQ(0, std::memcmp(before, board, sizeof before)) << file;
    EXPECT_EQ(ko_before, board_ko_pos) << file;
    EXPECT_EQ(0, stackp) << file;
    Answer second = ask(pos);
    EXPECT_TRUE(first == second) << file;
    /* With the table filled, the cached answers agree too. */
    int move;
    EXPECT_EQ(first.disconnect_code, disconnect(pos.str1, pos.str2, &move))
        << file;
  }
}

TEST(ConnectProperties, NodeCountsStayWithinTheLimit)
{
  int saved_limit = connection_node_limit;
  for (int limit : {5, 40}) {
    for (const std::string &file : connect_fixture_files()) {
      ConnectPosition pos;
      std::string error;
      ASSERT_TRUE(load_connect_position(file, &pos, &error)) << error;
      connection_node_limit = limit;
      reading_cache_clear();
      string_connect(pos.str1, pos.str2, nullptr);
      /* Each pending candidate loop may start one more node after the
       * budget is spent; those return at once. */
      EXPECT_LE(nodes_connect, limit + 1 + MAX_CONNECTION_MOVES) << file;
      reading_cache_clear();
      disconnect(pos.str1, pos.str2, nullptr);
      EXPECT_LE(nodes_connect, limit + 1 + MAX_CONNECTION_MOVES) << file;
      EXPECT_EQ(0, stackp);
    }
  }
  connection_node_limit = saved_limit;
}

TEST(ConnectProperties, EmptyPointsAndSameString)
{
  start_connect_engine();
  board_size = 9;
  clear_board();
  add_stone(POINT_AT(4, 4), BLACK);
  add_stone(POINT_AT(4, 5), BLACK);
  int empty = POINT_AT(2, 2);
  int move = -1;
  EXPECT_EQ(0, string_connect(empty, POINT_AT(4, 4), &move));
  EXPECT_EQ(0, move);
  EXPECT_EQ(WIN, disconnect(POINT_AT(4, 4), empty, &move));
  EXPECT_EQ(WIN, string_connect(POINT_AT(4, 4), POINT_AT(4, 5), &move));
  EXPECT_EQ(0, move);
  EXPECT_EQ(0, disconnect(POINT_AT(4, 4), POINT_AT(4, 5), &move));
}

/* The statistics counter of connection nodes counts on past the range of
 * an int: a long session never makes it wrap. */
TEST(ConnectProperties, NodeCounterDoesNotWrap)
{
  ConnectPosition pos;
  std::string error;
  ASSERT_TRUE(load_connect_position(std::string(CONNECT_FIXTURES) + "/jump_open_board.sgf",
                                    &pos, &error))
      << error;
  const uint64_t start = 0x7fffffffu;
  global_connection_node_counter = start;
  reading_cache_clear();
  clear_persistent_caches();
  int move;
  disconnect(pos.str1, pos.str2, &move);
  EXPECT_GT(get_connection_node_counter(), start);
  reset_connection_node_counter();
  EXPECT_EQ(0u, get_connection_node_counter());
}

/* A string that can be captured outright: the cut is the capture and is
 * not stored in the table, so a changed depth answers the same. */
TEST(ConnectProperties, CapturableStringIsTheCut)
{
  ConnectPosition pos;
  std::string error;
  ASSERT_TRUE(load_connect_position(
      std::string(CONNECT_FIXTURES) + "/defended_by_net.sgf", &pos, &error))
      << error;
  int move = 0;
  EXPECT_EQ(WIN, disconnect(pos.str1, pos.str2, &move));
  EXPECT_EQ(fixture_point("D4"), move);
}

TEST(ConnectProperties, OlderReaderAnswersTheSimpleShapes)
{
  int saved = alternate_connections;
  alternate_connections = 0;
  struct Case {
    const char *file;
    int connect;
    int disconnect;
  } cases[] = {
      {"solid_one_string.sgf", WIN, 0},
      {"bamboo_joint.sgf", WIN, 0},
      {"solid_needs_one_move.sgf", WIN, WIN},
      {"separated_by_wall.sgf", 0, WIN},
      {"atari_shared_liberty_suicide.sgf", 0, WIN},
  };
  for (const Case &c : cases) {
    ConnectPosition pos;
    std::string error;
    ASSERT_TRUE(load_connect_position(std::string(CONNECT_FIXTURES) + "/"
                                          + c.file,
                                      &pos, &error))
        << error;
    EXPECT_EQ(c.connect, string_connect(pos.str1, pos.str2, nullptr))
        << c.file;
    EXPECT_EQ(c.disconnect, disconnect(pos.str1, pos.str2, nullptr))
        << c.file;
    EXPECT_EQ(0, stackp);
  }
  alternate_connections = saved;
}

}  // namespace

namespace {

void place(const std::vector<const char *> &black,
           const std::vector<const char *> &white)
{
  start_connect_engine();
  board_size = 9;
  clear_board();
  for (const char *b : black)
    add_stone(fixture_point(b), BLACK);
  for (const char *w : white)
    add_stone(fixture_point(w), WHITE);
}

/* Snapback: a single stone in atari whose capturer would be in atari
 * itself; never a string of two stones. */
TEST(ConnectProperties, SnapbackOnlyForSingleStones)
{
  place({"A2", "B1"}, {"B2", "C1"});
  EXPECT_EQ(WIN, snapback(fixture_point("B1")));
  place({"B1", "C1"}, {"B2", "C2", "D1", "A2"});
  EXPECT_EQ(1, countlib(fixture_point("B1")));
  EXPECT_EQ(0, snapback(fixture_point("B1")));
  place({"B1"}, {"B2", "C1"});
  EXPECT_EQ(0, snapback(fixture_point("B1")));
  EXPECT_EQ(0, stackp);
}

}  // namespace

namespace {

/* Two diagonal links sharing the point D5.  On an open board white's
 * wedge there is captured; with a white stone above it, the wedge
 * threatens both links at once and cuts one.  With D5 black the chain is
 * one string. */
TEST(ConnectProperties, TransitivityThroughAMiddleString)
{
  place({"C5", "D4", "E5"}, {});
  EXPECT_EQ(0, non_transitivity(fixture_point("C5"), fixture_point("D4"),
                                fixture_point("E5"), nullptr));
  place({"C5", "D4", "E5"}, {"D6"});
  int move = 0;
  EXPECT_EQ(WIN, non_transitivity(fixture_point("C5"), fixture_point("D4"),
                                  fixture_point("E5"), &move));
  EXPECT_EQ(fixture_point("D5"), move);
  place({"C5", "D4", "E5", "D5"}, {});
  EXPECT_EQ(WIN, recursive_transitivity(fixture_point("C5"),
                                        fixture_point("D4"),
                                        fixture_point("E5"), nullptr));
  EXPECT_EQ(0, stackp);
}

}  // namespace

namespace {

// Every pair of strings of one colour that share a liberty: the answers of string_connect and disconnect.
std::vector<int> connection_answers()
{
  std::vector<int> answers;
  for (int a = BOARDMIN; a < POS_ARRAY_SIZE; a++) {
    if (!IS_STONE(board[a]) || find_origin(a) != a)
      continue;
    for (int b = a + 1; b < POS_ARRAY_SIZE; b++) {
      if (board[b] != board[a] || find_origin(b) != b)
        continue;
      bool near = false;
      for (int p = BOARDMIN; p < POS_ARRAY_SIZE && !near; p++)
        near = board[p] == EMPTY && liberty_of_string(p, a)
               && liberty_of_string(p, b);
      if (!near)
        continue;
      int move = NO_MOVE;
      answers.push_back(string_connect(a, b, &move));
      answers.push_back(move);
      answers.push_back(disconnect(a, b, &move));
      answers.push_back(move);
    }
  }
  return answers;
}


// Connection answers a move takes over from the positions before it are
// the answers a fresh read finds, along games of 9x9 and 19x19, and the
// carried caches save connection nodes.
TEST(ConnectProperties, AnswersCarriedAcrossMovesEqualFreshOnes)
{
  start_connect_engine();
  set_depth_values(5, 0);
  struct Game {
    int size, moves, seed, first;
  };
  for (const Game &g : {Game{9, 50, 102, 10}, Game{19, 70, 202, 20}}) {
    SCOPED_TRACE(::testing::Message() << g.size << "x" << g.size);
    play_random_moves(g.size, g.moves, g.seed);
    std::vector<std::pair<int, int>> moves;
    for (int k = 0; k < move_history_pointer; k++)
      moves.emplace_back(move_history_pos[k], move_history_color[k]);
    uint64_t start = get_connection_node_counter();
    std::vector<std::vector<int>> carried =
        answers_along_game(g.size, moves, g.first, true, connection_answers);
    uint64_t carried_nodes = get_connection_node_counter() - start;
    start = get_connection_node_counter();
    std::vector<std::vector<int>> fresh =
        answers_along_game(g.size, moves, g.first, false, connection_answers);
    uint64_t fresh_nodes = get_connection_node_counter() - start;
    EXPECT_LT(carried_nodes, fresh_nodes);
    ASSERT_EQ(carried.size(), fresh.size());
    size_t asked = 0;
    for (size_t k = 0; k < carried.size(); k++) {
      asked += carried[k].size();
      EXPECT_EQ(carried[k], fresh[k])
          << "position after move " << g.first + 1 + k;
    }
    EXPECT_GT(asked, 100u);
  }
  set_depth_values(10, 0);
}

}  // namespace
