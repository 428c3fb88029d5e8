/*
 * Tests the four KelvoPlayer strategies: random choice and scoring by fields or particles.
 * makePlayer maps a kind number to a strategy. move must report a cell that mayPut accepts,
 * without changing the board or firing its hooks. snapshot and CountingField check both of those.
 * legalMoves and evaluate are also checked on small positions with hand-worked results.
 */
#include "players.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace kelvo;

namespace {

// Any kind other than 1 to 3 yields MaxParticlesPlayer.
std::unique_ptr<KelvoPlayer> makePlayer(int kind, int colour) {
  switch (kind) {
    case 1: return std::make_unique<RandomPlayer>(colour);
    case 2: return std::make_unique<MaxFieldsPlayer>(colour);
    case 3: return std::make_unique<MinFieldsPlayer>(colour);
    default: return std::make_unique<MaxParticlesPlayer>(colour);
  }
}

// Owner and particles of every cell, plus the move count.
std::vector<int> snapshot(const AtomicField& f) {
  // The move count comes first, then an owner and particle pair for each cell, so any trial put
  // left on the board changes the vector.
  std::vector<int> s{f.moveCount()};
  for (int r = 0; r < f.size(); r++)
    for (int c = 0; c < f.size(); c++) {
      s.push_back(f.cell(r, c).owner());
      s.push_back(f.cell(r, c).particles());
    }
  return s;
}

class CountingField : public AtomicField {
 public:
  using AtomicField::AtomicField;
  int hooks = 0;
  // Both hooks add to the counter, so any trial move made on f itself would show up here.
  void cellChanged(int, int) override { hooks++; }
  void explosionStep(int, int, int, int) override { hooks++; }
};

}  // namespace

TEST(PlayersTest, EveryPlayerReturnsALegalCellAndLeavesTheBoardAlone) {
  for (int red = 1; red <= 4; red++)
    for (int blue = 1; blue <= 4; blue++) {
      CountingField f(6);
      std::unique_ptr<KelvoPlayer> players[2] = {makePlayer(red, RED),
                                                 makePlayer(blue, BLUE)};
      int turn = RED;
      // Each of the 16 pairings gets at most 300 moves and must produce a winner within them.
      for (int moves = 0; moves < 300 && f.winner() == NOBODY; moves++) {
        const std::vector<int> before = snapshot(f);
        const int hooks = f.hooks;
        int row = -1, col = -1;
        players[turn]->move(f, row, col);
        ASSERT_EQ(snapshot(f), before);
        ASSERT_EQ(f.hooks, hooks) << "a trial move reached the view's hooks";
        ASSERT_TRUE(f.mayPut(row, col, turn)) << row << "," << col;
        ASSERT_TRUE(f.put(row, col, turn));
        turn = 1 - turn;
      }
      EXPECT_NE(f.winner(), NOBODY) << red << " vs " << blue;
    }
}

TEST(PlayersTest, SingleLegalCellIsAlwaysPlayed) {
  // Blue owns (0,0), (0,1) and (1,0), which leaves Red's (1,1) as the only legal cell.
  AtomicField f(2);
  f.put(0, 0, BLUE);
  f.put(1, 1, RED);
  f.cell(0, 1).assign(1, BLUE);
  f.cell(1, 0).assign(1, BLUE);
  f.countFields();
  for (int kind = 1; kind <= 4; kind++) {
    auto p = makePlayer(kind, RED);
    EXPECT_EQ(p->legalMoveCount(f), 1);
    int row = -1, col = -1;
    p->move(f, row, col);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
  }
}

TEST(PlayersTest, LegalMovesAreListedInRowMajorOrder) {
  AtomicField f(3);
  f.put(0, 1, BLUE);
  f.put(1, 0, BLUE);
  RandomPlayer red(RED);
  ASSERT_EQ(red.legalMoveCount(f), 7);
  int rows[7], cols[7];
  red.legalMoves(f, rows, cols);
  // Blue's (0,1) and (1,0) are skipped: 9 - 2 = 7 cells, in row-major order.
  const int er[7] = {0, 0, 1, 1, 2, 2, 2}, ec[7] = {0, 2, 1, 2, 0, 1, 2};
  for (int i = 0; i < 7; i++) {
    EXPECT_EQ(rows[i], er[i]);
    EXPECT_EQ(cols[i], ec[i]);
  }
}

TEST(PlayersTest, EvaluationsScoreTheOutcomeOfOneMove) {
  AtomicField f(3);
  f.put(0, 0, RED);
  f.put(2, 2, BLUE);
  // Red (0,0) holds one particle and bursts into (0,1) and (1,0).
  MaxFieldsPlayer maxFields(RED);
  MinFieldsPlayer minFields(RED);
  MaxParticlesPlayer maxParticles(RED);
  // At (0,0) the burst gives Red (0,1) and (1,0), so 2 fields. At (1,1) Red keeps (0,0) and adds
  // (1,1).
  EXPECT_FLOAT_EQ(maxFields.evaluate(f, 0, 0), 2.0f);
  EXPECT_FLOAT_EQ(maxFields.evaluate(f, 1, 1), 2.0f);
  EXPECT_FLOAT_EQ(minFields.evaluate(f, 1, 1), 9.0f + 1.0f - 1.0f);
  // At (1,1) Red has 1+1 particles; at (0,0) the burst spreads them as 2 particles.
  EXPECT_FLOAT_EQ(maxParticles.evaluate(f, 1, 1), 2.0f);
  EXPECT_FLOAT_EQ(maxParticles.evaluate(f, 0, 0), 2.0f);

  // Blue's last cell (2,2) is full: Red's burst from (2,1) takes it.
  f.cell(2, 2).assign(1, BLUE);
  f.cell(2, 1).assign(2, RED);
  f.countFields();
  // (2,1) holds 2 of capacity 3, so the put bursts it into Blue's last cell (2,2). The 20 repeats
  // check that this move is always the one chosen.
  EXPECT_FLOAT_EQ(minFields.evaluate(f, 2, 1), 10.0f);
  for (int i = 0; i < 20; i++) {
    int row, col;
    minFields.move(f, row, col);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 1);
  }
}

TEST(PlayersTest, MaxFieldsOpensAnywhereOnAnEmptyBoard) {
  AtomicField f(4);
  MaxFieldsPlayer p(RED);
  bool seen[16] = {};
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) EXPECT_FLOAT_EQ(p.evaluate(f, r, c), 1.0f);
  std::srand(7);
  for (int i = 0; i < 400; i++) {
    int row, col;
    p.move(f, row, col);
    seen[row * 4 + col] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
}
