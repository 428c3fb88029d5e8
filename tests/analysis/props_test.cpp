// Properties of the whole analysis over seeded positions: the board is
// left as it was, a second run gives the same records, every stone holds
// its dragon's record, and the per-dragon records are consistent with the
// points (ids, origins, worm lists, neighbour lists within bounds); and
// the same on set-up positions with hundreds of stones.
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analysis_board.h"
#include "tests/support/game_replay.h"

namespace {

struct Snapshot {
  std::vector<worm_record> worms;
  std::vector<dragon_record> dragons;
  std::vector<dragon_info_record> infos;
  std::vector<int> cuts;
};

Snapshot take_snapshot()
{
  Snapshot s;
  s.worms.assign(worm, worm + POS_ARRAY_SIZE);
  s.dragons.assign(dragon, dragon + POS_ARRAY_SIZE);
  s.infos.assign(dragon2, dragon2 + number_of_dragons);
  s.cuts.assign(cutting_points, cutting_points + POS_ARRAY_SIZE);
  return s;
}

bool same_bytes(const void *a, const void *b, size_t n)
{
  return n == 0 || memcmp(a, b, n) == 0;
}

void analyse()
{
  reading_cache_clear();
  clear_persistent_caches();
  make_worms();
  compute_worm_influence();
  make_dragons(0);
}

// Ids follow the first stone of each dragon, every stone holds its
// origin's record, worm lists and sizes agree, neighbour lists stay within
// bounds, weaknesses and statuses are in range.
void check_consistency()
{
  int next_id = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!IS_STONE(board[pos]))
      continue;
    int id = dragon[pos].id;
    ASSERT_GE(id, 0);
    ASSERT_LT(id, number_of_dragons);
    if (id == next_id)
      next_id++;
    EXPECT_LT(id, next_id);
    int origin = dragon[pos].origin;
    EXPECT_EQ(dragon2[id].origin, origin);
    EXPECT_EQ(worm[origin].origin, origin);
    EXPECT_EQ(memcmp(&dragon[pos], &dragon[origin], sizeof(dragon_record)), 0);
    EXPECT_EQ(board[origin], board[pos]);
  }
  EXPECT_EQ(next_id, number_of_dragons);

  // The worm lists hold each worm once; sizes add up.
  for (int d = 0; d < number_of_dragons; d++) {
    int origin = dragon2[d].origin;
    int stones = 0;
    for (int w = first_worm_in_dragon(origin); w; w = next_worm_in_dragon(w)) {
      EXPECT_EQ(dragon[w].origin, origin);
      stones += worm[w].size;
    }
    EXPECT_EQ(stones, dragon[origin].size);
    EXPECT_LE(dragon2[d].neighbors, MAX_NEIGHBOR_DRAGONS);
    EXPECT_LE(dragon2[d].hostile_neighbors, dragon2[d].neighbors);
    for (int k = 0; k < dragon2[d].neighbors; k++) {
      int n = dragon2[d].neighbor_dragons[k];
      ASSERT_GE(n, 0);
      ASSERT_LT(n, number_of_dragons);
      EXPECT_NE(n, d);
    }
    EXPECT_GE(dragon2[d].weakness, 0.0f);
    EXPECT_LE(dragon2[d].weakness, 1.0f);
    int status = dragon[origin].status;
    EXPECT_TRUE(status == ALIVE || status == DEAD || status == CRITICAL
                || status == UNKNOWN);
  }
}

TEST(AnalysisProperties, BoardUnchangedRepeatableAndConsistent)
{
  struct Setup {
    int size;
    int moves;
  };
  const Setup setups[] = {{9, 30}, {9, 55}, {13, 80}, {19, 140}};
  for (const Setup &s : setups)
    for (unsigned seed = 21; seed <= 22; seed++) {
      SCOPED_TRACE(::testing::Message() << s.size << "x" << s.size << " seed "
                                        << seed);
      start_analysis_engine();
      play_random_moves(s.size, s.moves, seed);
      HashKey hash = board_hash;
      Intersection before[BOARDSIZE];
      memcpy(before, board, sizeof(before));

      analyse();
      EXPECT_EQ(stackp, 0);
      EXPECT_EQ(board_hash, hash);
      EXPECT_EQ(memcmp(before, board, sizeof(before)), 0);
      Snapshot first = take_snapshot();

      analyse();
      Snapshot second = take_snapshot();
      ASSERT_EQ(first.infos.size(), second.infos.size());
      EXPECT_TRUE(same_bytes(first.worms.data(), second.worms.data(),
                             first.worms.size() * sizeof(worm_record)));
      EXPECT_TRUE(same_bytes(first.dragons.data(), second.dragons.data(),
                             first.dragons.size() * sizeof(dragon_record)));
      EXPECT_TRUE(same_bytes(first.infos.data(), second.infos.data(),
                             first.infos.size() * sizeof(dragon_info_record)));
      EXPECT_EQ(first.cuts, second.cuts);

      check_consistency();
    }
}

// Set-up positions of an untrusted record: hundreds of stones placed
// at random (strings without liberties taken off), and a lattice of
// single stones that makes a hundred dragons with long neighbour lists.
TEST(AnalysisProperties, SetUpPositionsWithHundredsOfStones)
{
  for (unsigned seed = 1; seed <= 4; seed++) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    analysis_board(std::vector<std::string>(19, std::string(19, '.')));
    for (int i = 0; i < 19; i++)
      for (int j = 0; j < 19; j++) {
        bool lattice = seed % 2 == 0;
        unsigned r = rng() % 10;
        if (lattice ? (i % 2 == 0 && j % 2 == 0) : r < 8)
          add_stone(POINT_AT(i, j), (lattice ? rng() % 2 : r % 2) ? BLACK : WHITE);
      }
    for (int changed = 1; changed;) {
      changed = 0;
      for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++)
        if (IS_STONE(board[p]) && countlib(p) == 0) {
          int stones[POS_ARRAY_SIZE];
          int n = findstones(p, POS_ARRAY_SIZE, stones);
          for (int k = 0; k < n; k++)
            remove_stone(stones[k]);
          changed = 1;
        }
    }
    ASSERT_GT(stones_on_board(BLACK | WHITE), 90);
    HashKey hash = board_hash;
    analyse();
    EXPECT_EQ(stackp, 0);
    EXPECT_EQ(board_hash, hash);
    check_consistency();
  }
}

}  // namespace

namespace {

// The worm records of the positions of a game, made as a move makes them.
std::vector<std::vector<worm_record>> worms_along_game(
    const std::vector<std::pair<int, int>> &moves, int first, bool carry)
{
  return answers_along_game(19, moves, first, carry, [] {
    make_worms();
    return std::vector<worm_record>(worm, worm + POS_ARRAY_SIZE);
  });
}

// Results a move takes over from the positions before it are the results
// a fresh analysis finds: every worm record (attack and defence points
// and codes, threats, lunches, all of it) along a game of 19x19 is the
// same with the caches carried across moves as with the caches emptied
// before each position, and the carried caches save reading.
TEST(AnalysisProperties, ResultsCarriedAcrossMovesEqualFreshOnes)
{
  start_analysis_engine();
  level = 5;
  set_depth_values(level, 0);
  play_random_moves(19, 90, 202);
  std::vector<std::pair<int, int>> moves;
  for (int k = 0; k < move_history_pointer; k++)
    moves.emplace_back(move_history_pos[k], move_history_color[k]);
  ASSERT_EQ(moves.size(), 90u);
  uint64_t start = get_reading_node_counter();
  std::vector<std::vector<worm_record>> carried =
      worms_along_game(moves, 70, true);
  uint64_t carried_nodes = get_reading_node_counter() - start;
  start = get_reading_node_counter();
  std::vector<std::vector<worm_record>> fresh =
      worms_along_game(moves, 70, false);
  uint64_t fresh_nodes = get_reading_node_counter() - start;
  EXPECT_LT(carried_nodes, fresh_nodes);
  ASSERT_EQ(carried.size(), fresh.size());
  for (size_t k = 0; k < carried.size(); k++) {
    SCOPED_TRACE(::testing::Message() << "position after move " << 71 + k);
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      ASSERT_TRUE(same_bytes(&carried[k][pos], &fresh[k][pos],
                             sizeof(worm_record)))
          << "worm at " << pos;
  }
}

}  // namespace
