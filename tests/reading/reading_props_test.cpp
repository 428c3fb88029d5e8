// Properties of the tactical reader over random positions: the same
// position gives the same answers and node counts, and reading leaves the
// board exactly as it found it.
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "reading_setup.h"
#include "tests/support/engine_board.h"

namespace {

struct Answer {
  int str, acode, amove, dcode, dmove;
  uint64_t nodes;
  bool operator==(const Answer &o) const
  {
    return str == o.str && acode == o.acode && amove == o.amove
           && dcode == o.dcode && dmove == o.dmove && nodes == o.nodes;
  }
};

std::vector<Answer> read_every_string()
{
  std::vector<Answer> out;
  for (int p = 21; p < 400; p++) {
    if (!IS_STONE(board[p]) || find_origin(p) != p)
      continue;
    Answer a{p, 0, 0, 0, 0, 0};
    uint64_t before = get_reading_node_counter();
    a.acode = attack(p, &a.amove);
    a.dcode = find_defense(p, &a.dmove);
    a.nodes = get_reading_node_counter() - before;
    out.push_back(a);
  }
  return out;
}

TEST(ReadingProperties, DeterministicAndBoardUnchanged)
{
  start_engine_once();
  level = 5;
  set_depth_values(5, 0);
  const int sizes[] = {7, 9, 13};
  for (unsigned seed = 1; seed <= 12; seed++) {
    int size = sizes[seed % 3];
    play_random_moves(size, 10 + int(seed * 5 % (size * size / 2)), seed);
    SCOPED_TRACE(seed);

    unsigned char saved_board[BOARDSIZE];
    memcpy(saved_board, board, sizeof(saved_board));
    HashKey hash = board_hash;
    HashKey check = board_check;
    int ko = board_ko_pos;
    // The position's second key, kept up move by move through the game's
    // captures and kos, agrees with one computed afresh.
    hashdata_recalc(&board_hash, board, board_ko_pos);
    EXPECT_EQ(board_hash, hash);
    EXPECT_EQ(board_check, check);

    clear_reading_caches();
    std::vector<Answer> first = read_every_string();

    EXPECT_EQ(stackp, 0);
    EXPECT_EQ(board_hash, hash);
    EXPECT_EQ(board_check, check);
    EXPECT_EQ(board_ko_pos, ko);
    EXPECT_EQ(get_komaster(), EMPTY);
    EXPECT_EQ(memcmp(saved_board, board, sizeof(saved_board)), 0);

    clear_reading_caches();
    std::vector<Answer> second = read_every_string();
    ASSERT_EQ(first.size(), second.size());
    for (size_t k = 0; k < first.size(); k++)
      EXPECT_TRUE(first[k] == second[k])
          << "string " << fixture_point_name(first[k].str) << ": " << first[k].acode
          << " " << fixture_point_name(first[k].amove) << " " << first[k].dcode
          << " " << fixture_point_name(first[k].dmove) << " " << first[k].nodes
          << " / " << second[k].acode << " " << fixture_point_name(second[k].amove)
          << " " << second[k].dcode << " " << fixture_point_name(second[k].dmove)
          << " " << second[k].nodes;

    // Answers from the caches agree with the fresh ones.
    for (const Answer &a : first) {
      int m = 0;
      EXPECT_EQ(attack(a.str, &m), a.acode);
      if (a.acode) {
        EXPECT_EQ(m, a.amove);
      }
    }
    EXPECT_EQ(board_hash, hash);
    EXPECT_EQ(memcmp(saved_board, board, sizeof(saved_board)), 0);
  }
}

// A capturable string's attack move really captures or leaves no
// defence, and the defence move found really saves (checked by playing
// the move and asking the other side's reader).
TEST(ReadingProperties, MovesAgreeWithTheOtherSide)
{
  start_engine_once();
  level = 5;
  set_depth_values(5, 0);
  for (unsigned seed = 20; seed < 28; seed++) {
    play_random_moves(9, 30, seed);
    SCOPED_TRACE(seed);
    clear_reading_caches();
    for (int p = 21; p < 400; p++) {
      if (!IS_STONE(board[p]) || find_origin(p) != p)
        continue;
      int amove = 0;
      if (attack(p, &amove) == WIN && amove != 0) {
        ASSERT_TRUE(trymove(amove, OTHER_COLOR(board[p]), "test", p));
        if (board[p] != EMPTY) {
          EXPECT_NE(find_defense(p, NULL), WIN) << fixture_point_name(p);
        }
        popgo();
      }
      int dmove = 0;
      if (find_defense(p, &dmove) == WIN && dmove != 0) {
        ASSERT_TRUE(trymove(dmove, board[p], "test", p));
        EXPECT_NE(attack(p, NULL), WIN) << fixture_point_name(p);
        popgo();
      }
    }
    EXPECT_EQ(stackp, 0);
  }
}

}  // namespace
