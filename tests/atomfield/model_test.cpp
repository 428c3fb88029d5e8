/*
 * Tests AtomicField, a square board whose cells hold particles of one owner, up to a capacity
 * equal to the cell's count of orthogonal neighbours. Each test drives the board through put and
 * then checks cells, move and field counts, and winner. RecordingField logs the cellChanged and
 * explosionStep hooks a burst fires, so a test can compare their exact order. Hand-made positions
 * go through setCells, which writes cells directly and then calls countFields before anything asks
 * who is winning.
 */
#include "field.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using kelvo::AtomicField;
using kelvo::BLUE;
using kelvo::NOBODY;
using kelvo::RED;

namespace {

// Records every hook call as a short string.
class RecordingField : public AtomicField {
 public:
  using AtomicField::AtomicField;
  // Tests compare the whole vector, so both the order of hook calls and their count matter.
  std::vector<std::string> log;
  void cellChanged(int row, int col) override {
    log.push_back("cell " + std::to_string(row) + "," + std::to_string(col));
  }
  // In the expected logs the direction counts down from 4 to 0 for one burst, with a neighbour's
  // cellChanged placed between two steps.
  void explosionStep(int row, int col, int player, int direction) override {
    log.push_back("step " + std::to_string(row) + "," + std::to_string(col) +
                  " p" + std::to_string(player) + " d" +
                  std::to_string(direction));
  }
};

int totalParticles(const AtomicField& f) {
  return f.countParticles(RED) + f.countParticles(BLUE);
}

// Sets the board from rows of two-character cells: "R2", "B1", ".." (empty).
void setCells(AtomicField& f, const std::vector<std::string>& rows) {
  for (int r = 0; r < f.size(); r++)
    for (int c = 0; c < f.size(); c++) {
      // Column c takes characters 2c and 2c+1; in "R1B2.." column 1 is "B2". The count is a single
      // digit.
      const std::string cell = rows[r].substr(2 * c, 2);
      if (cell == "..") {
        f.cell(r, c).reset();
      } else {
        f.cell(r, c).assign(cell[1] - '0', cell[0] == 'R' ? RED : BLUE);
      }
    }
  // Cells were written directly, so the counts are refreshed here; the winner checks after
  // setCells rely on it.
  f.countFields();
}

}  // namespace

TEST(AtomicFieldTest, CapacitiesFollowTheNumberOfNeighbours) {
  struct Case { int n, twos, threes, fours; };
  // For n=3: 4 corners of capacity 2, 4 edge cells of 3 and 1 centre of 4. For n=6: edges
  // 4*(6-2)=16 and interior (6-2)^2=16.
  const Case cases[] = {{2, 4, 0, 0}, {3, 4, 4, 1}, {6, 4, 16, 16},
                        {10, 4, 32, 64}};
  for (const Case& k : cases) {
    AtomicField f(k.n);
    int count[5] = {0, 0, 0, 0, 0};
    for (int r = 0; r < k.n; r++)
      for (int c = 0; c < k.n; c++) {
        // Corner (0,0) on n=3 gives 0+1+0+1 = 2.
        int neighbours = (r > 0) + (r < k.n - 1) + (c > 0) + (c < k.n - 1);
        EXPECT_EQ(f.cell(r, c).capacity(), neighbours);
        EXPECT_EQ(f.cell(r, c).owner(), NOBODY);
        count[f.cell(r, c).capacity()]++;
      }
    EXPECT_EQ(count[2], k.twos) << k.n;
    EXPECT_EQ(count[3], k.threes) << k.n;
    EXPECT_EQ(count[4], k.fours) << k.n;
  }
}

TEST(AtomicFieldTest, PutIsRefusedOnTheOpponentsCellAndOffTheBoard) {
  AtomicField f(6);
  EXPECT_TRUE(f.put(2, 2, RED));
  EXPECT_TRUE(f.put(2, 2, RED));  // own cell
  EXPECT_EQ(f.moveCount(), 2);
  EXPECT_FALSE(f.put(2, 2, BLUE));
  EXPECT_FALSE(f.put(-1, 0, BLUE));
  EXPECT_FALSE(f.put(0, 6, BLUE));
  // NOBODY cannot place, and refused puts leave moveCount unchanged.
  EXPECT_FALSE(f.put(0, 0, NOBODY));
  EXPECT_EQ(f.moveCount(), 2);
  EXPECT_EQ(f.cell(2, 2).particles(), 2);
  EXPECT_EQ(f.cell(2, 2).owner(), RED);
  EXPECT_EQ(f.explode(6, 0, RED), -1);
}

TEST(AtomicFieldTest, CornerBurstCallsTheHooksInOrderAndGoesOnWhenTheMoversOnlyCellBursts) {
  RecordingField f(3);
  ASSERT_TRUE(f.put(0, 0, RED));
  ASSERT_TRUE(f.put(1, 1, BLUE));
  f.log.clear();
  // (0,0) held 1 of capacity 2, so this put bursts it. Red owns no other cell, yet the reaction
  // still goes on and each neighbour gets one particle.
  ASSERT_TRUE(f.put(0, 0, RED));  // Red's only cell bursts
  const std::vector<std::string> expected = {
      "cell 0,0",      "step 0,0 p0 d4", "step 0,0 p0 d3", "cell 0,1",
      "step 0,0 p0 d2", "cell 1,0",      "step 0,0 p0 d1", "step 0,0 p0 d0"};
  EXPECT_EQ(f.log, expected);
  EXPECT_EQ(f.cell(0, 0).particles(), 0);
  EXPECT_EQ(f.cell(0, 0).owner(), NOBODY);
  for (auto rc : {std::make_pair(0, 1), std::make_pair(1, 0)}) {
    EXPECT_EQ(f.cell(rc.first, rc.second).owner(), RED);
    EXPECT_EQ(f.cell(rc.first, rc.second).particles(), 1);
  }
  // Blue still holds (1,1), so neither side has lost.
  EXPECT_EQ(f.winner(), NOBODY);
}

TEST(AtomicFieldTest, NobodyWinsBeforeBothSidesMoved) {
  AtomicField f(6);
  EXPECT_EQ(f.winner(), NOBODY);
  f.put(0, 0, RED);
  EXPECT_EQ(f.winner(), NOBODY);  // Blue owns nothing yet
  EXPECT_EQ(f.fieldCount(RED), 1);
  EXPECT_EQ(f.fieldCount(BLUE), 0);
  f.put(5, 5, BLUE);
  EXPECT_EQ(f.winner(), NOBODY);
  // Once both have moved, a side left without cells has lost.
  setCells(f, {"R1..........", "............", "............",
               "............", "............", "............"});
  EXPECT_EQ(f.winner(), RED);
  setCells(f, {"B1..........", "............", "............",
               "............", "............", "............"});
  EXPECT_EQ(f.winner(), BLUE);
}

TEST(AtomicFieldTest, TakingTheOpponentsLastCellStopsTheReaction) {
  RecordingField f(3);
  f.put(2, 2, RED);
  f.put(0, 2, BLUE);
  // Red owns three cells; Blue's last cell (0,1) is one particle short of
  // bursting.
  setCells(f, {"R1B2..", "......", "R1..R1"});
  f.log.clear();
  // The burst from (0,0) brings (0,1) to 3, its capacity. Because that was Blue's last cell, it is
  // emptied instead of bursting.
  ASSERT_TRUE(f.put(0, 0, RED));
  const std::vector<std::string> expected = {
      "cell 0,0",       "step 0,0 p0 d4", "step 0,0 p0 d3",
      "cell 0,1",       // Blue's last cell reaches capacity: emptied, no burst
      "step 0,0 p0 d2", "cell 1,0",       "step 0,0 p0 d1",
      "step 0,0 p0 d0"};
  EXPECT_EQ(f.log, expected);
  EXPECT_EQ(f.cell(0, 1).owner(), NOBODY);
  EXPECT_EQ(f.cell(0, 2).particles(), 0);
  EXPECT_EQ(f.cell(1, 1).particles(), 0);
  EXPECT_EQ(f.cell(1, 0).owner(), RED);
  EXPECT_EQ(f.winner(), RED);
  // Red keeps (1,0), (2,0) and (2,2) at 1 each. The 3 particles that filled (0,1) vanish.
  EXPECT_EQ(totalParticles(f), 3);  // the emptied cell's particles are gone
}

TEST(AtomicFieldTest, ParticlesAreConservedWhileTheGameIsUndecided) {
  std::srand(12345);
  for (int game = 0; game < 60; game++) {
    // Sizes cycle from 2 to 10.
    const int n = 2 + game % 9;
    AtomicField f(n);
    int player = RED;
    for (int turn = 0; turn < 400 && f.winner() == NOBODY; turn++) {
      int row, col;
      do {
        row = std::rand() % n;
        col = std::rand() % n;
      } while (!f.mayPut(row, col, player));
      const int before = totalParticles(f);
      ASSERT_TRUE(f.put(row, col, player));
      // Conservation holds only while the game is undecided; a winning move can remove particles,
      // as in the previous test.
      if (f.winner() == NOBODY) {
        ASSERT_EQ(totalParticles(f), before + 1);
      }
      for (int r = 0; r < n; r++)
        for (int c = 0; c < n; c++) {
          const kelvo::FieldCell& cell = f.cell(r, c);
          // After every put, no cell reaches its capacity, and a cell is empty exactly when it has
          // no owner.
          ASSERT_LT(cell.particles(), cell.capacity());
          ASSERT_EQ(cell.particles() == 0, cell.owner() == NOBODY);
        }
      player = 1 - player;
    }
  }
}

TEST(AtomicFieldTest, CopyIsDeepAndHasNoHooks) {
  RecordingField f(4);
  f.put(0, 0, RED);
  f.put(3, 3, BLUE);
  f.log.clear();
  // Copy-constructing the base class gives the copy the base hooks, so its puts never reach f.log.
  AtomicField copy(f);
  EXPECT_EQ(copy.moveCount(), 2);
  EXPECT_EQ(copy.fieldCount(RED), f.fieldCount(RED));
  copy.put(0, 0, RED);
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.cell(0, 0).particles(), 1);
  // The copy's (0,0) held 1 of capacity 2, so this put burst it into (0,1) and (1,0). f's own
  // (0,0) stays at 1.
  EXPECT_EQ(copy.cell(0, 0).particles(), 0);
  EXPECT_EQ(copy.cell(0, 1).owner(), RED);
}
