// The smaller services of the reader: move ordering, move lists, the
// safe_move cache, the persistent reading cache, superstrings,
// unconditional life, combined questions and move sequences.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_internal.h"
#include "engine/board/cache.h"
#include "engine/board/hash.h"
#include "reading_setup.h"
#include "tests/support/engine_board.h"

namespace {

// Sets up a position from rows of 'X' (black), 'O' (white), '.'.
void setup(const std::vector<std::string> &rows)
{
  start_engine_once();
  level = 5;
  set_depth_values(5, 0);
  board_size = int(rows.size());
  clear_board();
  place_diagram(rows);
  clear_reading_caches();
}

int at(const char *name)
{
  return fixture_point(name);
}

// A lone black stone at E5 on an empty 9x9 board, the goal (its only
// point set in goal) of the cache questions below; returns its point.
int lone_stone_goal(char goal[400])
{
  setup({".........", ".........", ".........", ".........", "....X....",
         ".........", ".........", ".........", "........."});
  int str = at("E5");
  memset(goal, 0, 400);
  goal[str] = 1;
  return str;
}

TEST(MoveOrdering, HighestFirstAndEqualScoresKeepTheirOrder)
{
  setup({".......", ".......", ".......", "...X...", ".......", ".......",
         "......."});
  candidate_list moves;
  moves.count = 0;
  moves.tried = 0;
  // Four points with the same neighbourhood around the lone stone.
  const char *names[] = {"D3", "C4", "D5", "E4"};
  for (const char *n : names)
    add_candidate(&moves, at(n), 0, "liberty");
  order_moves(at("D4"), &moves, WHITE, "test", 0);
  for (int k = 0; k < 4; k++)
    EXPECT_EQ(moves.point[k], at(names[k])) << k;

  // A hint lifts its point to the front.
  for (int k = 0; k < 4; k++)
    moves.score[k] = 0;
  order_moves(at("D4"), &moves, WHITE, "test", at("D5"));
  EXPECT_EQ(moves.point[0], at("D5"));
  for (int k = 1; k < 4; k++)
    EXPECT_LE(moves.score[k], moves.score[0]);
}

TEST(MoveOrdering, OneUntriedCandidateIsLeftAlone)
{
  setup({".......", ".......", ".......", "...X...", ".......", ".......",
         "......."});
  candidate_list moves;
  moves.count = 0;
  moves.tried = 0;
  add_candidate(&moves, at("D3"), 7, "liberty");
  order_moves(at("D4"), &moves, WHITE, "test", at("D3"));
  EXPECT_EQ(moves.score[0], 7);
}

// Edge moves for a string on the first line, liberty by liberty and along
// the edge both ways: the point above a liberty next to an opponent stone
// (scored 10 when that stone is in atari), and beyond it where the
// attacker may play; a liberty under a strong opponent string with no
// friendly stone along the edge one way is dropped when defending.
TEST(EdgeMoves, AlongTheFirstLine)
{
  const std::vector<std::string> above_o = {
      ".......", ".......", ".......", ".......", ".......", "..O....", "..X...."};
  const std::vector<std::string> o_in_atari = {
      ".......", ".......", ".......", ".......", "..X....", ".XO....", "..X...."};
  const std::vector<std::string> strong_o = {
      ".......", ".......", ".......", "...O...", "...O...", "...O...", "..X...."};
  const std::vector<std::string> side = {
      ".......", ".......", ".......", ".......", "XO.....", ".......", "......."};
  struct Case {
    const std::vector<std::string> *rows;
    const char *str;
    bool attacker_to_move;
    std::vector<const char *> before;  // candidates already listed
    std::vector<std::pair<const char *, int>> after;
  } cases[] = {
      {&above_o, "C1", true, {}, {{"B2", 0}, {"A2", 0}, {"D2", 0}, {"E2", 0}}},
      {&above_o, "C1", false, {}, {{"B2", 0}, {"D2", 0}}},
      {&o_in_atari, "C1", true, {}, {{"D2", 10}}},
      {&strong_o, "C1", false, {"D1", "B1"}, {{"B1", 0}}},
      {&strong_o, "C1", true, {"D1", "B1"}, {{"D1", 0}, {"B1", 0}}},
      {&side, "A3", true, {}, {{"B4", 0}, {"B5", 0}, {"B2", 0}, {"B1", 0}}},
  };
  for (const Case &c : cases) {
    setup(*c.rows);
    const int str = at(c.str);
    SCOPED_TRACE(::testing::Message() << c.str << " in case " << (&c - cases));
    int libs[MAXLIBS_READING];
    const int liberties = findlib(str, MAXLIBS_READING, libs);
    candidate_list moves;
    moves.count = 0;
    moves.tried = 0;
    for (const char *p : c.before)
      add_candidate(&moves, at(p), 0, "listed");
    const int color = board[str];
    propose_edge_moves(str, libs, liberties, &moves,
                       c.attacker_to_move ? OTHER_COLOR(color) : color);
    // The order follows the order of the liberties; compared as a set.
    std::vector<std::pair<int, int>> got, expected;
    for (int k = 0; k < moves.count; k++)
      got.push_back({moves.point[k], moves.score[k]});
    for (const auto &e : c.after)
      expected.push_back({at(e.first), e.second});
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
  }
}

// A liberty shared by two neighbours of two liberties ataris both (score
// 1); with more moves asked for, a liberty of one of them that a
// neighbour of three liberties shares too (score -3).
TEST(DoubleAtari, SharedLibertiesOfNeighbours)
{
  setup({".......", ".......", "...OX..", ".XOXX..", "...O...", ".......",
         "......."});
  // The string at D4 (X) touches O at C4 (liberties C5, C3), D5 (C5, D6)
  // and D3 (C3, E3, D2).
  const int str = at("D4");
  for (int more : {0, 1}) {
    SCOPED_TRACE(more);
    candidate_list moves;
    moves.count = 0;
    moves.tried = 0;
    double_atari_chain2_moves(str, &moves, more);
    std::vector<std::pair<int, int>> got, expected = {{at("C5"), 1}};
    if (more)
      expected.push_back({at("C3"), -3});
    for (int k = 0; k < moves.count; k++)
      got.push_back({moves.point[k], moves.score[k]});
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
  }
}

TEST(CandidateList, MergesAndDropsBeyondFifty)
{
  candidate_list moves;
  moves.count = 0;
  moves.tried = 0;
  add_candidate(&moves, 30, 2, "a");
  add_candidate(&moves, 30, 3, "b");
  EXPECT_EQ(moves.count, 1);
  EXPECT_EQ(moves.score[0], 5);
  EXPECT_STREQ(moves.label[0], "a");
  for (int p = 100; p < 200; p++)
    add_candidate(&moves, p, 0, "x");
  EXPECT_EQ(moves.count, MAX_CANDIDATES);
}

TEST(MoveList, KeepsCodesInOrder)
{
  int points[4] = {0, 0, 0, 0};
  int codes[4] = {0, 0, 0, 0};
  movelist_change_point(50, 3, 4, points, codes);
  movelist_change_point(60, 5, 4, points, codes);
  movelist_change_point(70, 1, 4, points, codes);
  EXPECT_EQ(points[0], 60);
  EXPECT_EQ(points[1], 50);
  EXPECT_EQ(points[2], 70);
  EXPECT_EQ(movelist_move_known(50, 4, points, codes), 3);
  // A higher code for a known move changes nothing, a lower one moves it.
  movelist_change_point(60, 5, 4, points, codes);
  EXPECT_EQ(codes[0], 5);
  movelist_change_point(60, 2, 4, points, codes);
  EXPECT_EQ(points[0], 50);
  EXPECT_EQ(points[1], 60);
  EXPECT_EQ(codes[1], 2);
  // Full list: a code not above the last one is ignored.
  movelist_change_point(80, 4, 4, points, codes);
  movelist_change_point(90, 1, 4, points, codes);
  EXPECT_EQ(movelist_move_known(90, 4, points, codes), 0);
  EXPECT_EQ(points[0], 80);
  // Nothing is found beyond the first empty entry.
  int p2[3] = {10, 20, 30};
  int c2[3] = {4, 0, 3};
  EXPECT_EQ(movelist_move_known(30, 3, p2, c2), 0);
}

TEST(SafeMove, IllegalCapturedAndCached)
{
  setup({".......", ".......", "..OOO..", ".OX.XO.", "..OXO..", ".......",
         "......."});
  // D4 is surrounded: black plays there and connects nothing useful.
  EXPECT_EQ(safe_move(at("D5"), BLACK), 0);  // occupied
  // A lone stone in the corner is chased along the edges and dies.
  EXPECT_EQ(safe_move(at("A1"), BLACK), 0);
  int first = safe_move(at("F2"), BLACK);
  EXPECT_EQ(first, WIN);
  uint64_t nodes = get_reading_node_counter();
  EXPECT_EQ(safe_move(at("F2"), BLACK), first);
  EXPECT_EQ(get_reading_node_counter(), nodes);
}

TEST(Reading, FiveLibertiesAreNotRead)
{
  setup({".......", ".......", ".......", "..XX...", ".......", ".......",
         "......."});
  int move = 77;
  EXPECT_EQ(attack(at("D4"), &move), 0);
  EXPECT_EQ(move, 77);
  EXPECT_EQ(find_defense(at("D4"), &move), WIN);
  EXPECT_EQ(move, 0);

  int code = 0;
  int apos = 1;
  int dcode = 1;
  int dpos = 1;
  EXPECT_EQ(attack_and_defend(at("D4"), &code, &apos, &dcode, &dpos), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dcode, 0);
  EXPECT_EQ(dpos, 0);
}

TEST(Reading, CachedAnswerCostsNoNodes)
{
  setup({".......", ".......", ".......", ".XO....", "..XX...", ".......",
         "......."});
  int move = 0;
  int code = attack(at("C4"), &move);
  uint64_t nodes = get_reading_node_counter();
  int move2 = 0;
  EXPECT_EQ(attack(at("C4"), &move2), code);
  EXPECT_EQ(move2, move);
  EXPECT_EQ(get_reading_node_counter(), nodes);
}

// An entry stored under a smaller node limit serves a search with a larger
// one only when it is certain: certain is any nonzero value (-1, "not
// used", included); 0 is uncertain.
TEST(PersistentCache, LargerNodeLimitNeedsACertainEntry)
{
  char goal[400];
  int str = lone_stone_goal(goal);
  struct Case {
    int certain, stored_limit, searched_limit, found;
  };
  const Case cases[] = {
      {1, 100, 200, 1}, {-1, 100, 200, 1}, {0, 100, 200, 0},
      {0, 200, 100, 1}, {0, 200, 200, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << "certain " << c.certain << ", stored under "
                                      << c.stored_limit << ", searched under "
                                      << c.searched_limit);
    clear_persistent_caches();
    store_persistent_cache(&owl_cache, OWL_ATTACK, str, 0, 0, nullptr, WIN, at("E4"), 0,
                           c.certain, c.stored_limit, 50, goal, BLACK);
    int result = -1, move = 0, certain = 7;
    EXPECT_EQ(c.found, search_persistent_cache(&owl_cache, OWL_ATTACK, str, 0, 0, nullptr,
                                               c.searched_limit, &result, &move, nullptr,
                                               &certain));
    if (c.found) {
      EXPECT_EQ(WIN, result);
      EXPECT_EQ(at("E4"), move);
      EXPECT_EQ(c.certain, certain);
    }
  }
}

// The lookup by key agrees with the table after evictions: an owl cache
// asked for many more keys than it holds (each entry with its own cost, so
// that cheaper ones make room) answers exactly the keys left in its table,
// each with its own result.
TEST(PersistentCache, IndexFollowsEvictions)
{
  char goal[400];
  int str = lone_stone_goal(goal);
  clear_persistent_caches();
  const int keys = 3 * owl_cache.max_entries;
  for (int k = 0; k < keys; k++)
    store_persistent_cache(&owl_cache, OWL_DOES_ATTACK, k % 361 + 21, str,
                           k / 361, nullptr, k % 3, NO_MOVE, 0, 1, 100,
                           (k * 7919) % 1000 + 1, goal, BLACK);
  ASSERT_EQ(owl_cache.entry_count, owl_cache.max_entries);
  int found = 0;
  for (int k = 0; k < keys; k++) {
    int in_table = 0;
    for (int e = 0; e < owl_cache.entry_count; e++) {
      const result_cache_entry &entry = owl_cache.entry_table[e];
      if (entry.apos == k % 361 + 21 && entry.cpos == k / 361)
        in_table = 1;
    }
    int result = -1;
    int hit = search_persistent_cache(&owl_cache, OWL_DOES_ATTACK,
                                      k % 361 + 21, str, k / 361, nullptr,
                                      100, &result, nullptr, nullptr,
                                      nullptr);
    ASSERT_EQ(in_table, hit) << "key " << k;
    if (hit) {
      EXPECT_EQ(k % 3, result);
      found++;
    }
  }
  EXPECT_EQ(owl_cache.max_entries, found);
}

// Several answers to one question whose areas all agree: the lookup hands
// out the one first in the table, also while evictions keep moving the last
// entry into a freed slot.  Answers to other questions, with costs that
// make them replace each other, share the table.
TEST(PersistentCache, FirstEntryInTableOrderAnswers)
{
  char goal[400];
  int str = lone_stone_goal(goal);
  clear_persistent_caches();
  const int stores = 6 * owl_cache.max_entries;
  int checked = 0;
  for (int k = 0; k < stores; k++) {
    int cost = (k * 7919) % 1000 + 1;
    if (k % 4 == 0)
      store_persistent_cache(&owl_cache, OWL_ATTACK, str, 0, 0, nullptr, k % 5,
                             NO_MOVE, 0, 1, 100, cost, goal, BLACK);
    else
      store_persistent_cache(&owl_cache, OWL_DOES_ATTACK, k % 361 + 21, str, 0,
                             nullptr, 1, NO_MOVE, 0, 1, 100, cost, goal, BLACK);
    if (k % 7 != 0)
      continue;
    int expected = -1;
    for (int e = 0; e < owl_cache.entry_count && expected < 0; e++)
      if (owl_cache.entry_table[e].routine == OWL_ATTACK)
        expected = owl_cache.entry_table[e].result;
    int result = -1;
    int hit = search_persistent_cache(&owl_cache, OWL_ATTACK, str, 0, 0, nullptr,
                                      100, &result, nullptr, nullptr, nullptr);
    ASSERT_EQ(expected >= 0, hit != 0) << "after store " << k;
    if (hit) {
      ASSERT_EQ(expected, result) << "after store " << k;
      checked++;
    }
  }
  EXPECT_GT(checked, stores / 10);
}

// A store into the full table replaces the first entry of the smallest
// score, and only when the new answer cost more; lookups in between raise
// the scores of the entries they hit.
TEST(PersistentCache, StoreReplacesTheFirstEntryOfTheSmallestScore)
{
  char goal[400];
  int str = lone_stone_goal(goal);
  clear_persistent_caches();
  auto apos_of = [](int k) { return k % 361 + 21; };
  auto cpos_of = [](int k) { return k / 361; };
  const int stores = 8 * owl_cache.max_entries;
  int replaced = 0;
  for (int k = 0; k < stores; k++) {
    int cost = (k * 7919) % 50 + 1;  // equal scores within a block
    int victim = -1;
    if (owl_cache.entry_count == owl_cache.max_entries) {
      for (int e = 0; e < owl_cache.entry_count; e++)
        if (victim < 0 || owl_cache.entry_table[e].keep_score
                              < owl_cache.entry_table[victim].keep_score)
          victim = e;
      if (owl_cache.entry_table[victim].keep_score >= cost)
        victim = -2;  // nothing is replaced
    }
    int victim_apos = victim >= 0 ? owl_cache.entry_table[victim].apos : 0;
    int victim_cpos = victim >= 0 ? owl_cache.entry_table[victim].cpos : 0;
    int count = owl_cache.entry_count;
    store_persistent_cache(&owl_cache, OWL_DOES_ATTACK, apos_of(k), str, cpos_of(k),
                           nullptr, 1, NO_MOVE, 0, 1, 100, cost, goal, BLACK);
    int stored = 0;
    int victim_left = 0;
    for (int e = 0; e < owl_cache.entry_count; e++) {
      const result_cache_entry &entry = owl_cache.entry_table[e];
      if (entry.apos == apos_of(k) && entry.cpos == cpos_of(k))
        stored = 1;
      if (victim >= 0 && entry.apos == victim_apos && entry.cpos == victim_cpos)
        victim_left = 1;
    }
    ASSERT_EQ(victim != -2, stored != 0) << "store " << k;
    ASSERT_EQ(victim == -2 ? count : std::min(count + 1, owl_cache.max_entries),
              owl_cache.entry_count) << "store " << k;
    ASSERT_FALSE(victim_left) << "store " << k << " kept the entry it should replace";
    if (victim >= 0)
      replaced++;
    // Once the table is full, hit an older answer now and then: its score
    // grows by its cost.
    int old = k - (k * 31) % 97;
    int result = 0;
    if (k >= owl_cache.max_entries && k % 3 == 0)
      search_persistent_cache(&owl_cache, OWL_DOES_ATTACK, apos_of(old), str, cpos_of(old),
                              nullptr, 100, &result, nullptr, nullptr, nullptr);
  }
  EXPECT_GT(replaced, owl_cache.max_entries);
}

// Many answers to one question, read on boards that differ at two points
// of their areas: the point a stored area begins with (a white stone there
// or not) and a point beside the goal.  A lookup hands out the answer
// first in the table among those read on the board as it is now, also
// while evictions keep relinking the entries and where runs of entries
// that begin alike are turned away together.
TEST(PersistentCache, FirstAgreeingEntryAmongManyBoards)
{
  char goal[400];
  int str = lone_stone_goal(goal);
  clear_persistent_caches();
  store_persistent_cache(&owl_cache, OWL_ATTACK, str, 0, 0, nullptr, 0, NO_MOVE, 0, 1, 100,
                         1, goal, BLACK);
  const int first = owl_cache.entry_table[0].first_point;
  const int beside = at("E4");
  ASSERT_EQ(EMPTY, board[first]);
  ASSERT_NE(first, beside);
  clear_persistent_caches();
  auto set_board = [&](int config) {
    for (int b = 0; b < 2; b++) {
      int p = b == 0 ? first : beside;
      if (((config >> b) & 1) != (board[p] == WHITE)) {
        if (board[p] == WHITE)
          remove_stone(p);
        else
          add_stone(p, WHITE);
      }
    }
  };
  const int stores = 5 * owl_cache.max_entries;
  std::vector<int> config_of(stores);
  int hits = 0;
  for (int k = 0; k < stores; k++) {
    // Runs of stores on one board, of varying length.
    config_of[k] = (k / (1 + k % 5)) % 4;
    set_board(config_of[k]);
    store_persistent_cache(&owl_cache, OWL_ATTACK, str, 0, 0, nullptr, k, NO_MOVE, 0, 1, 100,
                           (k * 7919) % 1000 + 1, goal, BLACK);
    if (k % 3 != 0)
      continue;
    for (int config = 0; config < 4; config++) {
      set_board(config);
      int expected = -1;
      for (int e = 0; e < owl_cache.entry_count && expected < 0; e++)
        if (config_of[owl_cache.entry_table[e].result] == config)
          expected = owl_cache.entry_table[e].result;
      int result = -1;
      int hit = search_persistent_cache(&owl_cache, OWL_ATTACK, str, 0, 0, nullptr, 100,
                                        &result, nullptr, nullptr, nullptr);
      ASSERT_EQ(expected >= 0, hit != 0) << "store " << k << ", board " << config;
      if (hit) {
        ASSERT_EQ(expected, result) << "store " << k << ", board " << config;
        hits++;
      }
    }
  }
  EXPECT_GT(hits, stores);
}

// The ko arbitration is part of the question: an answer read while one
// side was komaster is not handed to a read under another state.
TEST(PersistentCache, KomasterIsPartOfTheQuestion)
{
  char goal[400];
  int str = lone_stone_goal(goal);
  clear_persistent_caches();
  store_persistent_reading_cache(ATTACK, str, WIN, at("E4"), 50);
  int result = -1, move = 0;
  EXPECT_EQ(1, search_persistent_reading_cache(ATTACK, str, &result, &move));
  int saved_komaster = get_komaster(), saved_kom_pos = get_kom_pos();
  restore_komaster(WHITE, NO_MOVE);
  EXPECT_EQ(0, search_persistent_reading_cache(ATTACK, str, &result, &move));
  restore_komaster(saved_komaster, saved_kom_pos);
  EXPECT_EQ(1, search_persistent_reading_cache(ATTACK, str, &result, &move));
}

// An entry answers while the board inside its area is as it was stored,
// whatever changes outside: for areas kept as a list of points and for
// areas too large for one (kept as a board), including the simple-ko
// point, and for an answer read under a trial move (whose point leads the
// list).  The area of a tactical answer holds its goal points, and no
// point four or more steps away from the goal and the string.
TEST(PersistentCache, AnEntryHoldsWhileItsAreaIsUnchanged)
{
  const std::vector<std::string> empty19(19, std::string(19, '.'));
  setup(empty19);
  const int str = POINT_AT(9, 9);
  add_stone(str, BLACK);
  bool list_seen = false;
  bool board_seen = false;
  // Goals: the first `rows` rows of a block above the string, on the
  // left edge, `cols` points wide.
  const int shapes[][2] = {{1, 1}, {1, 6}, {3, 8}, {4, 10}, {6, 12}, {9, 19}};
  for (const auto &shape : shapes) {
    const int rows = shape[0], cols = shape[1];
    SCOPED_TRACE(::testing::Message() << rows << " rows of " << cols);
    char goal[POS_ARRAY_SIZE] = {};
    for (int i = 0; i < rows; i++)
      for (int j = 0; j < cols; j++)
        goal[POINT_AT(i, j)] = 1;
    clear_persistent_caches();
    store_persistent_cache(&reading_cache, ATTACK, str, 0, 0, nullptr, WIN, POINT_AT(8, 9), 0,
                           -1, -1, 50, goal, EMPTY);
    ASSERT_EQ(reading_cache.entry_count, 1);
    const int count = reading_cache.entry_table[0].area_count;
    (count <= MAX_AREA_LIST ? list_seen : board_seen) = true;
    int result = -1, move = 0;
    auto hit = [&] { return search_persistent_reading_cache(ATTACK, str, &result, &move); };
    EXPECT_EQ(1, hit());
    EXPECT_EQ(WIN, result);

    for (int i = 0; i < 19; i++)
      for (int j = 0; j < 19; j++) {
        const int p = POINT_AT(i, j);
        if (board[p] != EMPTY)
          continue;
        bool near = false;  // within three steps of the goal or the string
        for (int q = 0; q < POS_ARRAY_SIZE; q++)
          if ((goal[q] || q == str || q == POINT_AT(8, 9)) && ON_BOARD1(q)
              && std::abs(q / 20 - p / 20) + std::abs(q % 20 - p % 20) <= 3)
            near = true;
        if (!goal[p] && near)
          continue;
        const int expected = goal[p] ? 0 : 1;
        add_stone(p, WHITE);
        EXPECT_EQ(expected, hit()) << "stone at " << p;
        remove_stone(p);
        board_ko_pos = p;
        EXPECT_EQ(expected, hit()) << "ko at " << p;
        board_ko_pos = NO_MOVE;
      }
    EXPECT_EQ(1, hit());
  }
  EXPECT_TRUE(list_seen);
  EXPECT_TRUE(board_seen);

  // Read under a trial move: the same move finds the entry, another not.
  setup(empty19);
  add_stone(str, BLACK);
  clear_persistent_caches();
  const int a = POINT_AT(9, 10), b = POINT_AT(10, 9);
  ASSERT_TRUE(trymove(a, WHITE, "test", str));
  const char no_goal[POS_ARRAY_SIZE] = {};
  store_persistent_cache(&reading_cache, ATTACK, str, 0, 0, nullptr, WIN, POINT_AT(8, 9), 0, -1,
                         -1, 50, no_goal, EMPTY);
  popgo();
  ASSERT_LE(reading_cache.entry_table[0].area_count, MAX_AREA_LIST);
  EXPECT_EQ(a, reading_cache.entry_table[0].area.list.points[0]);
  int result = -1, move = 0;
  ASSERT_TRUE(trymove(b, WHITE, "test", str));
  EXPECT_EQ(0, search_persistent_reading_cache(ATTACK, str, &result, &move));
  popgo();
  ASSERT_TRUE(trymove(a, WHITE, "test", str));
  EXPECT_EQ(1, search_persistent_reading_cache(ATTACK, str, &result, &move));
  popgo();
}

// A lookup compares an entry's area in an order of its own (empty points
// before stones in a list); whatever the order, every point counts: a stone
// put on an empty point of the area or a stone of it taken away turns the
// entry away, in a list and in a board of values.
TEST(PersistentCache, EveryPointOfTheAreaIsCompared)
{
  const std::vector<std::string> rows = {
      "...................", "...................", "...................",
      "...................", "...................", "...................",
      "...................", "...................", ".........X.........",
      "........OXO........", ".........XO........", "..........X........",
      "...................", "...................", "...................",
      "...................", "...................", "...................",
      "..................."};
  for (int goal_rows : {0, 9}) {
    SCOPED_TRACE(::testing::Message() << goal_rows << " goal rows");
    setup(rows);
    const int str = POINT_AT(9, 9);
    char goal[POS_ARRAY_SIZE] = {};
    for (int i = 0; i < goal_rows; i++)
      for (int j = 0; j < 19; j++)
        goal[POINT_AT(i, j)] = 1;
    clear_persistent_caches();
    store_persistent_cache(&reading_cache, ATTACK, str, 0, 0, nullptr, WIN, POINT_AT(10, 8), 0,
                           -1, -1, 50, goal, EMPTY);
    ASSERT_EQ(reading_cache.entry_count, 1);
    const result_cache_entry &entry = reading_cache.entry_table[0];
    EXPECT_EQ(goal_rows > 0, entry.area_count > MAX_AREA_LIST);
    std::vector<int> area;
    for (int p = 0; p < POS_ARRAY_SIZE; p++) {
      const bool inside =
          entry.area_count > MAX_AREA_LIST
              ? ((entry.area.board[p / 2] >> (p % 2 * 4)) & 15) != AREA_OUTSIDE
              : std::find(entry.area.list.points,
                          entry.area.list.points + entry.area_count, p)
                    != entry.area.list.points + entry.area_count;
      if (inside)
        area.push_back(p);
    }
    ASSERT_EQ((int) area.size(), (int) entry.area_count);
    int stones = 0;
    int result = -1, move = 0;
    auto hit = [&] { return search_persistent_reading_cache(ATTACK, str, &result, &move); };
    for (int p : area) {
      const int color = board[p];
      if (color == EMPTY) {
        add_stone(p, WHITE);
        EXPECT_EQ(0, hit()) << "stone put at " << p;
        remove_stone(p);
      }
      else {
        stones++;
        remove_stone(p);
        EXPECT_EQ(0, hit()) << "stone taken from " << p;
        add_stone(p, color);
      }
    }
    EXPECT_GE(stones, 6);
    EXPECT_EQ(1, hit());
  }
}

// A cached result belongs to the board size it was read on.
TEST(PersistentCache, LookupComparesTheBoardSize)
{
  setup({".........", ".........", ".........", ".........", ".........",
         ".........", ".XO......", "..XX.....", "........."});
  int str = at("C3");
  int i = str / 20 - 1;
  int j = str % 20 - 1;
  int code = attack(str, NULL);
  int result = -1;
  int move = 0;
  EXPECT_EQ(search_persistent_reading_cache(ATTACK, str, &result, &move), 1);
  EXPECT_EQ(result, code);

  // The same stones at the same indices of a larger board.
  int stones[BOARDSIZE];
  int colors[BOARDSIZE];
  int n = 0;
  for (int p = 21; p < 400; p++)
    if (IS_STONE(board[p])) {
      stones[n] = p;
      colors[n++] = board[p];
    }
  board_size = 11;
  clear_board();
  for (int k = 0; k < n; k++)
    add_stone(stones[k], colors[k]);
  ASSERT_EQ(board[POINT_AT(i, j)], WHITE);
  EXPECT_EQ(search_persistent_reading_cache(ATTACK, str, &result, &move), 0);

  // Purging drops the entry of the other size.
  purge_persistent_caches();
  EXPECT_EQ(reading_cache.entry_count, 0);
}

TEST(Superstring, DiagonalPartners)
{
  setup({".......", ".......", "..X....", "...X...", ".......", ".......",
         "......."});
  int stones[20];
  int n = 0;
  find_superstring(at("D4"), &n, stones);
  EXPECT_EQ(n, 2);
  n = 0;
  int libs[20];
  find_proper_superstring_liberties(at("D4"), &n, libs, 0);
  EXPECT_GT(n, 0);

  setup({".......", ".......", "..XO...", "...X...", ".......", ".......",
         "......."});
  n = 0;
  find_superstring(at("D4"), &n, stones);
  EXPECT_EQ(n, 1);
  n = 0;
  find_proper_superstring_liberties(at("D4"), &n, libs, 0);
  EXPECT_EQ(n, 0);
}

TEST(UnconditionalLife, TwoEyesLiveAndSecureTheirEyes)
{
  setup({".......", ".......", ".......", "OOOOO..", "XXXXO..", "X.X.XO.",
         "XXXXXO."});
  int map[400];
  HashKey hash = board_hash;
  unconditional_life(map, BLACK);
  EXPECT_EQ(stackp, 0);
  EXPECT_EQ(board_hash, hash);
  EXPECT_EQ(map[at("A1")], 1);
  EXPECT_EQ(map[at("B2")], 2);
  EXPECT_EQ(map[at("D2")], 2);
  EXPECT_EQ(map[at("D5")], 0);
  unconditional_life(map, WHITE);
  EXPECT_EQ(map[at("E4")], 0);
}

TEST(Combined, DefendBothAndAttackEither)
{
  // Two black stones, each in atari from its own side.
  setup({".......", ".......", ".OXO...", "..O....", ".OXO...", ".......",
         "......."});
  EXPECT_EQ(attack_either(at("C5"), at("C3")), WIN);
  EXPECT_EQ(defend_both(at("C5"), at("C3")), 0);

  setup({".......", ".......", ".......", "..X.X..", ".......", ".......",
         "......."});
  EXPECT_EQ(defend_both(at("C4"), at("E4")), WIN);
  EXPECT_EQ(attack_either(at("C4"), at("E4")), 0);
}

TEST(Sequences, PlayAttackDefend)
{
  setup({".......", ".......", ".......", "..OXO..", "...O...", ".......",
         "......."});
  int str = at("D4");
  // Capturing at once needs no reading.
  EXPECT_EQ(play_attack_defend_n(WHITE, 1, 1, at("D5"), str), WIN);
  // Black extends, then white's move is refused (occupied): the third
  // move is still white's... here the defence after black's extension.
  EXPECT_EQ(play_attack_defend_n(BLACK, 0, 1, at("D5"), str), WIN);
  EXPECT_EQ(stackp, 0);
  // A skipped illegal move keeps the colours in place.
  EXPECT_EQ(play_attack_defend_n(WHITE, 1, 3, at("C4"), at("D3"), at("D5"),
                                 str),
            WIN);
  EXPECT_EQ(board[str], BLACK);
}

// The target may be a point the sequence itself fills: the question is
// about the stone placed there.  A target that never holds a stone counts
// as captured.
TEST(Sequences, TargetPlacedByTheSequence)
{
  // White at D5 would stand in atari between black stones, and running
  // out to D4 leaves one liberty.
  setup({".......", "...X...", "..X.X..", "..X.X..", ".......", ".......",
         "......."});
  int p = at("D5");
  EXPECT_EQ(play_attack_defend_n(WHITE, 1, 1, p, p), WIN);
  EXPECT_EQ(play_attack_defend_n(WHITE, 0, 1, p, p), 0);
  // The same point is safe for Black.
  EXPECT_EQ(play_attack_defend_n(BLACK, 1, 1, p, p), 0);
  EXPECT_EQ(play_attack_defend_n(BLACK, 0, 1, p, p), WIN);
  // An empty target that nothing is played on.
  EXPECT_EQ(play_attack_defend_n(WHITE, 1, 1, at("A1"), p), WIN);
  EXPECT_EQ(play_attack_defend_n(WHITE, 0, 1, at("A1"), p), 0);
  // Both stones of a connection question placed by the sequence: black
  // stones at C3 and E3 with a pass between them can still be joined.
  EXPECT_EQ(play_connect_n(BLACK, 1, 3, at("C3"), 0, at("E3"), at("C3"),
                           at("E3")),
            WIN);
  EXPECT_EQ(play_connect_n(BLACK, 0, 3, at("C3"), 0, at("E3"), at("C3"),
                           at("E3")),
            0);
  EXPECT_EQ(stackp, 0);
  EXPECT_EQ(board[p], EMPTY);
}

TEST(Symmetry, EmptyBoardAndCentreStone)
{
  setup({".......", ".......", ".......", ".......", ".......", ".......",
         "......."});
  EXPECT_EQ(test_symmetry_after_move(0, 0, 1), 1);
  EXPECT_EQ(test_symmetry_after_move(at("D4"), BLACK, 1), 1);
  EXPECT_EQ(test_symmetry_after_move(at("C4"), BLACK, 1), 0);
}

}  // namespace

namespace {

// The same stones with and without a ko ban are different questions:
// the persistent cache must not hand the answer of one to the other.
TEST(PersistentCache, KoBanIsPartOfThePosition)
{
  setup({".........", ".........", ".........", ".........", ".........",
         ".........", ".XO......", "X.XO.....", ".XO......"});
  int c2 = at("C2");
  EXPECT_EQ(attack(c2, NULL), KO_A);
  // White takes the ko, black takes it back: same stones, white's
  // retake is now forbidden.
  play_move(at("B2"), WHITE);
  play_move(c2, BLACK);
  ASSERT_EQ(board_ko_pos, at("B2"));
  int move = 0;
  EXPECT_EQ(attack(c2, &move), KO_B);
  EXPECT_EQ(move, at("B2"));
}

}  // namespace

namespace {

TEST(Combined, ThreatsOfACapturableStringAndAnEmptyBreakPoint)
{
  setup({".......", ".......", "...O...", "..OXO..", ".......", ".......",
         "......."});
  int moves[10] = {0};
  int codes[10] = {0};
  EXPECT_EQ(attack_threats(at("D5"), 10, moves, codes), 0);
  for (int k = 0; k < 10; k++)
    EXPECT_EQ(codes[k], 0);

  // Three black stones around an empty middle point cannot be broken.
  setup({".......", ".......", ".......", "..X.X..", "...X...", ".......",
         "......."});
  EXPECT_EQ(break_through(at("C4"), at("D3"), at("E4")), 0);
}

// Threats against a stone with three liberties: each recorded move
// really leaves the stone capturable.
TEST(Combined, AttackThreatsAreRealThreats)
{
  setup({".......", ".......", ".......", "...O...", "..OX...", ".......",
         "......."});
  int str = at("D3");
  ASSERT_EQ(attack(str, NULL), 0);
  int moves[10] = {0};
  int codes[10] = {0};
  int n = attack_threats(str, 10, moves, codes);
  EXPECT_GT(n, 0);
  for (int k = 0; k < n; k++) {
    ASSERT_TRUE(trymove(moves[k], WHITE, "test", str));
    EXPECT_NE(attack(str, NULL), 0) << fixture_point_name(moves[k]);
    popgo();
  }
}

}  // namespace

namespace {

// Black stones on the points of a set, chosen by the bits of a mask: the
// part of board_hash they make.
HashKey stones_key(const std::vector<int> &points, uint32_t mask)
{
  HashKey key = 0;
  for (size_t k = 0; k < points.size(); k++)
    if (mask & (1u << k))
      key ^= black_hash[points[k]];
  return key;
}

void place_black(const std::vector<int> &points, uint32_t mask)
{
  for (size_t k = 0; k < points.size(); k++)
    if (mask & (1u << k))
      add_stone(points[k], BLACK);
}

// Two positions whose 32-bit board_hash agree are different questions for
// the transposition table.  In the lower left corner White's stone at B2
// is in atari (captured at B1) in the first position; in the second White
// has B1 too and the string has two liberties.  Far away, two sets of lone
// black stones are chosen so that both positions have the same board_hash.
// The answer to the first must not be handed to the second: it names B1,
// where a white stone stands.
TEST(TranspositionTable, PositionsWithTheSameKeyAreToldApart)
{
  start_engine_once();
  level = 5;
  set_depth_values(5, 0);
  board_size = 19;
  clear_board();

  // Two disjoint sets of isolated points in the upper right.
  std::vector<int> first, second;
  for (int i = 0; i < 12; i += 2)
    for (int j = 7; j < 19; j += 2)
      (first.size() <= second.size() ? first : second)
          .push_back(POINT_AT(i, j));
  ASSERT_EQ(first.size(), 18u);
  ASSERT_EQ(second.size(), 18u);

  // Meet in the middle: a mask of the first set and one of the second
  // whose stones differ in key by exactly White's stone at B1.
  const int b1 = POINT_AT(18, 1);
  std::unordered_map<HashKey, uint32_t> by_key;
  for (uint32_t m = 1; m < (1u << 18); m++)
    by_key.emplace(stones_key(first, m), m);
  uint32_t mask_a = 0;
  uint32_t mask_b = 0;
  for (uint32_t m = 1; m < (1u << 18) && !mask_a; m++) {
    auto it = by_key.find(stones_key(second, m) ^ white_hash[b1]);
    if (it != by_key.end()) {
      mask_a = it->second;
      mask_b = m;
    }
  }
  ASSERT_NE(mask_a, 0u) << "no pair of positions with one key";

  auto corner = [&](bool with_b1) {
    clear_board();
    add_stone(POINT_AT(17, 0), BLACK);  // A2
    add_stone(POINT_AT(16, 1), BLACK);  // B3
    add_stone(POINT_AT(17, 2), BLACK);  // C2
    add_stone(POINT_AT(17, 1), WHITE);  // B2
    if (with_b1)
      add_stone(b1, WHITE);
  };
  const int b2 = POINT_AT(17, 1);

  corner(false);
  place_black(first, mask_a);
  reading_cache_clear();
  clear_persistent_caches();
  HashKey key_a = board_hash;
  int move_a = 0;
  EXPECT_EQ(attack(b2, &move_a), WIN);
  EXPECT_EQ(move_a, b1);

  // The same question in the second position, with the first's answer
  // still in the table (the persistent cache sees the board differ).
  corner(true);
  place_black(second, mask_b);
  clear_persistent_caches();
  ASSERT_EQ(board_hash, key_a);
  int move_b = 0;
  int code_b = attack(b2, &move_b);

  // Read afresh for comparison.
  reading_cache_clear();
  clear_persistent_caches();
  int fresh_move = 0;
  int fresh_code = attack(b2, &fresh_move);
  EXPECT_EQ(code_b, fresh_code);
  EXPECT_EQ(move_b, fresh_move);
  EXPECT_EQ(board[move_b], EMPTY);
}

}  // namespace
