/*
 * Exercises the minesweep board module through its global board, mine list and counters. Boards
 * come either from CreateBoard with the C generator seeded so the layout repeats, or from a byte
 * image that BoardBytes builds and SetUpBoard writes to a per-process scratch file and loads with
 * LoadBoard. After opening, flagging, moving mines or saving and loading, ExpectConsistent
 * re-derives every count and the safe closed total from the mine list, so every operation is
 * checked against one invariant. The fixture destroys the board after each test, and the
 * damaged-file cases patch fields at the byte offsets of the layout BoardBytes writes.
 */
#include "board.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Appends v as four bytes, lowest first, the layout LoadBoard accepts; going through uint32_t
// keeps the shifts defined for negatives, so -1 becomes four all-ones bytes.
void PutInt(std::string& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; i++) out.push_back(static_cast<char>(u >> (8 * i)));
}

// A file in this test run's own scratch directory, removed at exit.
std::string Scratch(const std::string& name) {
  // Function-level statics are built once per process; the pid in the name keeps two runs of this
  // binary on one machine out of each other's files.
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("minesweep_board_test." + std::to_string(getpid()));
  // Runs once, on the first call: creates the directory and registers its removal at exit, using
  // the error_code overload so a failed removal cannot throw during shutdown.
  static const bool made = [] {
    std::filesystem::create_directories(dir);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    });
    return true;
  }();
  (void)made;
  return (dir / name).string();
}

// A failed ASSERT here returns only from this helper, so the caller carries on and its next check
// on the file fails instead.
void WriteFile(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The bytes of a fresh closed board with the given mines and correct counts.
std::string BoardBytes(int w, int h, const std::vector<TMine>& mines) {
  // Each mine adds one to each of its up to eight neighbours that lie on the board, so a mine's
  // own cell counts only other mines; with one mine at (1, 1) on 3 x 3 the eight outer cells get 1
  // and the centre 0.
  std::vector<int> count(w * h, 0);
  for (const TMine& m : mines)
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) {
        int x = m.x + dx, y = m.y + dy;
        if ((dx || dy) && x >= 0 && x < w && y >= 0 && y < h) count[y * w + x]++;
      }
  // Per cell: state 0, which the loaded board reads as closed, then the count, then flag 0; every
  // field is one four-byte word.
  std::string out;
  PutInt(out, w);
  PutInt(out, h);
  for (int i = 0; i < w * h; i++) {
    PutInt(out, 0);
    PutInt(out, count[i]);
    PutInt(out, 0);
  }
  // Every cell is closed, so the total is cells minus mines: 3 x 3 with one mine gives 8.
  PutInt(out, w * h - static_cast<int>(mines.size()));
  PutInt(out, static_cast<int>(mines.size()));
  for (const TMine& m : mines) {
    PutInt(out, m.x);
    PutInt(out, m.y);
    PutInt(out, m.period);
    PutInt(out, m.countdown);
  }
  return out;
}

// Loads a closed board with the given mines.
void SetUpBoard(int w, int h, const std::vector<TMine>& mines) {
  WriteFile(Scratch("fixture.board"), BoardBytes(w, h, mines));
  ASSERT_EQ(LoadBoard(Scratch("fixture.board").c_str()), 0);
}

// Every count matches the mines around it, no two mines share a cell and
// ClosedLeft is the closed cells minus the mines.
void ExpectConsistent() {
  // Per cell, how many listed mines sit there; the post-increment check fails on the second mine
  // listed for the same cell.
  std::vector<int> mines(BoardWidth * BoardHeight, 0);
  for (int i = 0; i < MineCount; i++) {
    ASSERT_TRUE(OnBoard(Mine[i].x, Mine[i].y));
    ASSERT_EQ(mines[Mine[i].y * BoardWidth + Mine[i].x]++, 0);
    ASSERT_EQ(CellAt(Mine[i].x, Mine[i].y).state, CELL_CLOSED);
  }
  int closed = 0;
  for (int y = 0; y < BoardHeight; y++)
    for (int x = 0; x < BoardWidth; x++) {
      int n = 0;
      // Recounts from this test's own mine grid rather than the board's counts, so a count left
      // stale by a move or a load is caught.
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
          if ((dx || dy) && OnBoard(x + dx, y + dy))
            n += mines[(y + dy) * BoardWidth + x + dx];
      ASSERT_EQ(CellAt(x, y).count, n) << x << "," << y;
      closed += CellAt(x, y).state == CELL_CLOSED;
    }
  // Only closed cells without mines are left to open: on 3 x 3 with one mine after one cell
  // opened, 8 closed minus 1 mine gives 7.
  ASSERT_EQ(ClosedLeft, closed - MineCount);
}

class BoardTest : public ::testing::Test {
 protected:
  void TearDown() override { DestroyBoard(); }
};

}  // namespace

TEST_F(BoardTest, CreateBoardPlacesTheMinesAndCounts) {
  std::srand(1);
  ASSERT_EQ(CreateBoard(50, 30, 15), 0);
  // 15 per cent of 50 x 30 = 1500 cells is 225 mines, leaving 1500 - 225 = 1275 safe cells closed.
  EXPECT_EQ(MineCount, 225);
  EXPECT_EQ(ClosedLeft, 1275);
  for (int i = 0; i < MineCount; i++) {
    EXPECT_GE(Mine[i].period, 1);
    EXPECT_LE(Mine[i].period, 25);
    EXPECT_EQ(Mine[i].countdown, Mine[i].period);
  }
  ExpectConsistent();

  // A second CreateBoard replaces the first board; at 100 per cent all 1600 cells are mines and
  // nothing is left to open.
  ASSERT_EQ(CreateBoard(40, 40, 100), 0);
  EXPECT_EQ(MineCount, 1600);
  EXPECT_EQ(ClosedLeft, 0);
  ExpectConsistent();
}

TEST_F(BoardTest, SizesAndPercentagesOutsideTheLimitsAreRefused) {
  struct Case { int w, h, p; bool ok; };
  const Case cases[] = {{1, 1, 0, true},      {1000, 1000, 100, true},
                        {0, 10, 10, false},   {10, 0, 10, false},
                        {-5, 10, 10, false},  {1001, 10, 10, false},
                        {10, 10, 101, false}, {10, 10, -1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(BoardSizeValid(c.w, c.h, c.p), c.ok) << c.w << " " << c.h << " " << c.p;
    if (!c.ok) {
      EXPECT_EQ(CreateBoard(c.w, c.h, c.p), -1);
    }
  }
}

TEST_F(BoardTest, NoMinesMeansTheFirstOpenFloodsEverything) {
  // 1 is a single cell and 1000 the largest side, so one open must flood a million cells.
  for (int side : {1, 7, 1000}) {
    ASSERT_EQ(CreateBoard(side, side, 0), 0);
    // As this file's tests expect, OpenBoard returns 2 for a safe open, 1 for a mine, 0 when
    // nothing changes and -1 off the board.
    EXPECT_EQ(OpenBoard(side / 2, side / 3), 2);
    EXPECT_EQ(ClosedLeft, 0);
    for (int i = 0; i < side * side; i++) ASSERT_EQ(Board[i].state, CELL_EMPTY);
  }
}

TEST_F(BoardTest, OneMineInTheMiddleOfThreeByThree) {
  SetUpBoard(3, 3, {{1, 1, 5, 5}});
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 3; x++)
      if (x != 1 || y != 1) {
        EXPECT_EQ(CellAt(x, y).count, 1);
      }
  EXPECT_EQ(ClosedLeft, 8);
  // (0, 0) has count 1, so it opens alone as a number and the total falls from 8 to 7.
  EXPECT_EQ(OpenBoard(0, 0), 2);
  EXPECT_EQ(CellAt(0, 0).state, CELL_NUMBER);
  EXPECT_EQ(ClosedLeft, 7);
  EXPECT_EQ(OpenBoard(0, 0), 0);
  EXPECT_EQ(ClosedLeft, 7);
  EXPECT_EQ(OpenBoard(3, 0), -1);
  EXPECT_EQ(OpenBoard(0, -1), -1);
  // Opening the mine reports 1 but leaves the cell closed, which ExpectConsistent then requires.
  EXPECT_EQ(OpenBoard(1, 1), 1);
  EXPECT_EQ(CellAt(1, 1).state, CELL_CLOSED);
  ExpectConsistent();
}

TEST_F(BoardTest, NumberedCellReopensAndFloodsOnceItsMineLeft) {
  // One row with a mine at x = 1 gives counts 1 0 1 0 0; opening (0, 0) shows a 1 and takes the
  // safe closed total from 4 to 3.
  SetUpBoard(5, 1, {{1, 0, 5, 5}});
  EXPECT_EQ(OpenBoard(0, 0), 2);
  EXPECT_EQ(CellAt(0, 0).state, CELL_NUMBER);
  EXPECT_EQ(ClosedLeft, 3);
  // After the move the counts are 0 0 0 1 0, but the open cell keeps its numbered state until it
  // is opened again.
  EXPECT_EQ(MoveMine(&Mine[0], 4, 0), 0);
  EXPECT_EQ(CellAt(0, 0).count, 0);
  EXPECT_EQ(CellAt(0, 0).state, CELL_NUMBER);  // stays until opened again
  ExpectConsistent();
  // With count 0 the second open floods right: (1, 0) and (2, 0) become empty, (3, 0) shows its 1
  // and stops the flood, and the mine at (4, 0) stays closed.
  EXPECT_EQ(OpenBoard(0, 0), 2);
  const int states[5] = {CELL_EMPTY, CELL_EMPTY, CELL_EMPTY, CELL_NUMBER, CELL_CLOSED};
  for (int x = 0; x < 5; x++) EXPECT_EQ(CellAt(x, 0).state, states[x]) << x;
  EXPECT_EQ(ClosedLeft, 0);
  ExpectConsistent();
}

TEST_F(BoardTest, FlagsAreClearedByOpeningAndDoNotProtectAMine) {
  SetUpBoard(4, 4, {{3, 3, 5, 5}});
  EXPECT_EQ(ToggleFlag(1, 1), 0);
  EXPECT_EQ(ToggleFlag(3, 3), 0);
  EXPECT_EQ(CellAt(1, 1).flag, 1);
  // The flag does not stop the open: the mine is hit and keeps its flag.
  EXPECT_EQ(OpenBoard(3, 3), 1);
  EXPECT_EQ(CellAt(3, 3).flag, 1);
  EXPECT_EQ(OpenBoard(1, 1), 2);  // count 0: floods
  // The flood clears the flag of each cell it opens.
  EXPECT_EQ(CellAt(1, 1).flag, 0);
  EXPECT_EQ(CellAt(1, 1).state, CELL_EMPTY);
  EXPECT_EQ(ClosedLeft, 0);
  EXPECT_EQ(ToggleFlag(1, 1), -1);  // open
  EXPECT_EQ(ToggleFlag(4, 0), -1);  // off the board
  EXPECT_EQ(ToggleFlag(3, 3), 0);
  EXPECT_EQ(CellAt(3, 3).flag, 0);
}

TEST_F(BoardTest, MoveMineRefusesOpenCellsAndOtherMines) {
  // (1, 1) touches both mines, so it opens as a 2 without flooding and serves as the open cell
  // below.
  SetUpBoard(5, 5, {{0, 0, 3, 3}, {2, 0, 3, 3}});
  ASSERT_EQ(OpenBoard(1, 1), 2);
  ASSERT_EQ(CellAt(1, 1).state, CELL_NUMBER);
  EXPECT_EQ(MoveMine(&Mine[0], 2, 0), 1);  // another mine
  EXPECT_EQ(MoveMine(&Mine[0], 0, 0), 1);  // itself
  EXPECT_EQ(MoveMine(&Mine[0], 1, 1), 1);  // open
  EXPECT_EQ(Mine[0].x, 0);
  EXPECT_EQ(Mine[0].y, 0);
  ExpectConsistent();
  ASSERT_EQ(ToggleFlag(0, 1), 0);
  EXPECT_EQ(MoveMine(&Mine[0], 0, 1), 0);  // a flagged cell is fine
  EXPECT_EQ(CellAt(0, 1).flag, 1);
  EXPECT_TRUE(MineAt(0, 1));
  EXPECT_FALSE(MineAt(0, 0));
  ExpectConsistent();
}

TEST_F(BoardTest, MineStepsFirstAtThePeriodPlusFirstCallThenEveryPeriod) {
  std::srand(99);
  // One mine with period 3 and countdown 3 in the middle of 9 x 9: three steps at most cannot
  // reach an edge, so every draw becomes a real step.
  SetUpBoard(9, 9, {{4, 4, 3, 3}});
  std::vector<int> movedAt;
  int x = 4, y = 4;
  for (int call = 1; call <= 10; call++) {
    MoveMines();
    if (Mine[0].x != x || Mine[0].y != y) {
      EXPECT_EQ(std::abs(Mine[0].x - x) + std::abs(Mine[0].y - y), 1);
      movedAt.push_back(call);
      x = Mine[0].x;
      y = Mine[0].y;
    }
  }
  // The expected calls fit a clock counted down once per call that steps when already at 0 and
  // restarts at period minus 1: 3, 2, 1, 0 over calls 1 to 3, a step at 4, then 7 and 10.
  EXPECT_EQ(movedAt, (std::vector<int>{4, 7, 10}));
  ExpectConsistent();
}

TEST_F(BoardTest, StepOffTheBoardIsNotTriedAndTheClockRestarts) {
  // Find a seed whose first draw says "left".
  unsigned seed = 0;
  for (;; seed++) {
    std::srand(seed);
    if ((std::rand() & 3) == 0) break;
  }
  // The mine sits on the left edge with its countdown at 0, so the first MoveMines acts at once,
  // and its left step would leave the board.
  SetUpBoard(3, 3, {{0, 1, 4, 0}});
  std::srand(seed);
  MoveMines();
  EXPECT_EQ(Mine[0].x, 0);
  EXPECT_EQ(Mine[0].y, 1);
  // No step was made, yet the clock restarts at period minus 1, so 4 - 1 = 3.
  EXPECT_EQ(Mine[0].countdown, 3);
}

TEST_F(BoardTest, SaveThenLoadReproducesEveryField) {
  // Seeded random play mixes flags, open cells and moved mines before saving; mines are never
  // opened, and mines move only after an open succeeds.
  std::srand(4);
  ASSERT_EQ(CreateBoard(13, 7, 20), 0);
  for (int i = 0; i < 30; i++) {
    int x = std::rand() % 13, y = std::rand() % 7;
    if (i % 3 == 0) ToggleFlag(x, y);
    if (!MineAt(x, y) && OpenBoard(x, y) == 2) MoveMines();
  }
  // The snapshot is taken before saving, and the board is destroyed in between, so the loaded
  // fields can come only from the file.
  const std::vector<TCell> cells(Board, Board + 13 * 7);
  const std::vector<TMine> mines(Mine, Mine + MineCount);
  const int closedLeft = ClosedLeft;
  ASSERT_EQ(SaveBoard(Scratch("saved.board").c_str()), 0);
  DestroyBoard();
  ASSERT_EQ(LoadBoard(Scratch("saved.board").c_str()), 0);
  ASSERT_EQ(BoardWidth, 13);
  ASSERT_EQ(BoardHeight, 7);
  EXPECT_EQ(ClosedLeft, closedLeft);
  for (int i = 0; i < 13 * 7; i++) {
    EXPECT_EQ(Board[i].state, cells[i].state);
    EXPECT_EQ(Board[i].count, cells[i].count);
    EXPECT_EQ(Board[i].flag, cells[i].flag);
  }
  ASSERT_EQ(MineCount, static_cast<int>(mines.size()));
  for (int i = 0; i < MineCount; i++) {
    EXPECT_EQ(Mine[i].x, mines[i].x);
    EXPECT_EQ(Mine[i].y, mines[i].y);
    EXPECT_EQ(Mine[i].period, mines[i].period);
    EXPECT_EQ(Mine[i].countdown, mines[i].countdown);
    EXPECT_TRUE(MineAt(Mine[i].x, Mine[i].y));
  }
  ExpectConsistent();
  EXPECT_EQ(SaveBoard("no/such/dir/x.board"), -1);
}

TEST_F(BoardTest, DamagedBoardFilesAreRefusedAndTheBoardKept) {
  // 3 x 2, mines on (0, 0) and (2, 1); counts 0 2 1 / 1 2 0.
  const std::string good = BoardBytes(3, 2, {{0, 0, 2, 2}, {2, 1, 3, 1}});
  // A file that cannot be opened gives -1, unlike the -2 for bad contents below.
  ASSERT_EQ(LoadBoard(Scratch("no-such-file.board").c_str()), -1);
  // Byte offsets: width 0, height 4, cell i at 8 + 12 i (state, count, flag),
  // ClosedLeft 80, mine count 84, mine i at 88 + 16 i (x, y, period,
  // countdown).  Each case breaks one thing and keeps the rest consistent.
  auto with = [&](std::initializer_list<std::pair<size_t, int32_t>> changes) {
    // Copies the good image and overwrites whole four-byte fields at the given offsets.
    std::string s = good;
    for (const auto& c : changes) {
      std::string b;
      PutInt(b, c.second);
      s.replace(c.first, 4, b);
    }
    return s;
  };
  struct Case { const char* what; std::string bytes; };
  // 12 is the count of cell 0, the mine at (0, 0); 20 to 28 are cell 1; 96 and 100 are the first
  // mine's period and countdown; 104 to 116 are the second mine's fields. One opened cell leaves 5
  // closed minus 2 mines = 3, which is why the open-cell cases also write 3 at 80.
  const Case cases[] = {
      {"empty", ""},
      {"short", good.substr(0, good.size() - 1)},
      {"long", good + "x"},
      {"width 0", with({{0, 0}})},
      {"negative height", with({{4, -2}})},
      {"width 1001", with({{0, 1001}})},
      {"huge", with({{0, 0x40000000}})},
      {"state 3", with({{8, 3}})},
      {"negative state", with({{8, -1}})},
      {"count 9", with({{12, 9}})},
      {"flag 2", with({{16, 2}})},
      {"negative mine count", with({{84, -1}})},
      {"mine off the board", with({{88, 3}})},
      {"mine above the board", with({{92, -1}})},
      {"doubled mine", with({{104, 0}, {108, 0}})},
      // Values in range that disagree with the cells and mines.
      {"no closed cells left", with({{80, 0}})},
      {"a million closed cells left", with({{80, 1000000}})},
      {"count one too high", with({{12, 1}})},
      {"count of a mine's neighbour missing", with({{24, 1}})},
      {"mine on an open cell", with({{8, CELL_NUMBER}, {80, 3}})},
      {"flag on an open cell", with({{20, CELL_NUMBER}, {28, 1}, {80, 3}})},
      {"period 0", with({{96, 0}, {100, 0}})},
      {"negative period", with({{96, -3}, {100, 0}})},
      {"period 26", with({{96, 26}})},
      {"countdown above the period", with({{100, 3}})},
      {"negative countdown", with({{100, -1}})},
  };
  // A small empty board is loaded first, so each refused load can be seen to keep it: the width
  // stays 2 and no mines appear.
  SetUpBoard(2, 2, {});
  for (const Case& c : cases) {
    WriteFile(Scratch("bad.board"), c.bytes);
    EXPECT_EQ(LoadBoard(Scratch("bad.board").c_str()), -2) << c.what;
    EXPECT_EQ(BoardWidth, 2) << c.what;
    EXPECT_EQ(MineCount, 0) << c.what;
  }
  WriteFile(Scratch("good.board"), good);
  // The untouched image loads, so each case above failed only through its own change.
  EXPECT_EQ(LoadBoard(Scratch("good.board").c_str()), 0);
  EXPECT_EQ(MineCount, 2);
  ExpectConsistent();
  // A game in progress passes: an open numbered cell, an empty open cell
  // that mines walked up to (count 2, state 2), a flag on a closed cell and
  // clocks at 0 and at the period.
  WriteFile(Scratch("played.board"), with({{8 + 12 * 3, CELL_NUMBER}, {8 + 12 * 4, CELL_EMPTY},
                                           {16 + 12 * 1, 1}, {80, 2}, {100, 0},
                                           {112, 3}, {116, 3}}));
  // Two opened cells leave 4 closed minus 2 mines = 2 at offset 80; the first mine's clock is at
  // 0, and the second mine's period and countdown are both 3.
  EXPECT_EQ(LoadBoard(Scratch("played.board").c_str()), 0);
  ExpectConsistent();
}
