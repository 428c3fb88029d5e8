// The path puzzle: surface manager, board, slides, every stage solvable, and
// the path puzzle's copy of the kit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board.h"
#include "kit.h"
#include "lcd.h"

Class_LCD cLCD;

namespace {

std::string Row(int y) {
  std::string s;
  for (int x = 0; x < boardMax; ++x) s += std::to_string(Cell(x, y)) + " ";
  return s;
}

void NewStage(int index) {
  SetBoard(index);
  mx = my = 2;
  isStart = 0;
}

TEST(Board, StageGeometry) {
  const int pitch[] = {37, 37, 37, 31, 31, 31, 27, 27, 27};
  const int lines[] = {186, 186, 186, 187, 187, 187, 190, 190, 190};
  for (int s = 0; s < STAGES; ++s) {
    SetBoard(s);
    EXPECT_EQ(_d, pitch[s]);
    EXPECT_EQ(width, lines[s]);
    int chips = 0;
    for (int i = 0; i < 100; ++i) chips += PAN[i] == CELL_CHIP;
    EXPECT_EQ(chips, xyBlackChip[s][1]) << s;
  }
}

TEST(Board, SlideExampleOfStageOne) {
  NewStage(0);
  ASSERT_EQ(PlaceStart(0, 1), 1);
  EXPECT_EQ(PlaceStart(1, 1), 0);  // only one start
  ASSERT_EQ(Slide(1, 0), 1);
  EXPECT_EQ(mx, 4);
  EXPECT_EQ(my, 1);
  EXPECT_EQ(Row(1), "1 3 3 3 12 ");
  EXPECT_EQ(Slide(0, 1), 0);  // chip at (4, 2)
  EXPECT_EQ(Row(1), "1 3 3 3 12 ");
  ASSERT_EQ(Slide(0, -1), 1);
  EXPECT_EQ(Row(0), "2 2 0 0 11 ");
  EXPECT_EQ(Cell(4, 1), CORNER_UL);
  ASSERT_EQ(Slide(-1, 0), 1);
  EXPECT_EQ(Row(0), "2 2 10 3 7 ");
  EXPECT_EQ(mx, 2);
  EXPECT_EQ(my, 0);
  EXPECT_EQ(BoardStuck(), 1);  // chip, path and path around (2, 0)
  EXPECT_EQ(BoardClear(), 0);
}

TEST(Board, CornersByDirection) {
  // Each turn from each head gives the corner joining its two sides.
  struct Case { int start_x, start_y, first_dx, first_dy, dx, dy; int8_t corner; } cases[] = {
      {0, 4, 0, -1, 1, 0, CORNER_DR},   // up (head open down) then right
      {4, 4, 0, -1, -1, 0, CORNER_DL},  // up then left
      {0, 0, 0, 1, 1, 0, CORNER_UR},    // down (head open up) then right
      {4, 0, 0, 1, -1, 0, CORNER_UL},   // down then left
      {0, 0, 1, 0, 0, 1, CORNER_DL},    // right (head open left) then down
      {0, 4, 1, 0, 0, -1, CORNER_UL},   // right then up
      {4, 0, -1, 0, 0, 1, CORNER_DR},   // left (head open right) then down
      {4, 4, -1, 0, 0, -1, CORNER_UR},  // left then up
  };
  for (const Case& c : cases) {
    // An empty 5 x 5 board.
    SetBoard(0);
    std::memset(PAN, 0, sizeof PAN);
    isStart = 0;
    ASSERT_EQ(PlaceStart(c.start_x, c.start_y), 1);
    ASSERT_EQ(Slide(c.first_dx, c.first_dy), 1);
    int tx = mx, ty = my;
    ASSERT_EQ(Slide(c.dx, c.dy), 1);
    EXPECT_EQ(Cell(tx, ty), c.corner) << c.start_x << c.start_y << c.first_dx << c.first_dy;
    // The slide cannot go back along the path.
    EXPECT_EQ(Slide(-c.dx, -c.dy), 0);
  }
}

TEST(Board, CursorWalksOneEmptyCellAtATimeBeforeTheStart) {
  NewStage(6);  // stage 7: the cursor starts on a chip
  EXPECT_EQ(Cell(2, 2), CELL_CHIP);
  EXPECT_EQ(PlaceStart(2, 2), 0);
  EXPECT_EQ(Slide(1, 0), 0);  // (3, 2) is a chip too
  ASSERT_EQ(Slide(-1, 0), 1);
  EXPECT_EQ(mx, 1);
  EXPECT_EQ(my, 2);
  EXPECT_EQ(Cell(1, 2), CELL_EMPTY);  // walking lays nothing
  EXPECT_EQ(PlaceStart(mx, my), 1);
}

// Every way to play a stage from every start; counts the solutions.
int Solutions(int stageIndex, int* bestFilled) {
  struct Search {
    int solutions = 0, best = 0;
    void Run() {
      int filled = 0;
      for (int y = 0; y < boardMax; ++y)
        for (int x = 0; x < boardMax; ++x)
          filled += Cell(x, y) != CELL_EMPTY && Cell(x, y) != CELL_CHIP;
      if (filled > best) best = filled;
      if (BoardClear()) {
        ++solutions;
        return;
      }
      const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& o : d) {
        int8_t saved[100];
        std::memcpy(saved, PAN, sizeof PAN);
        int sx = mx, sy = my;
        if (Slide(o[0], o[1])) Run();
        std::memcpy(PAN, saved, sizeof PAN);
        mx = sx;
        my = sy;
      }
    }
  } search;
  SetBoard(stageIndex);
  for (int y = 0; y < boardMax; ++y) {
    for (int x = 0; x < boardMax; ++x) {
      NewStage(stageIndex);
      if (PlaceStart(x, y)) search.Run();
    }
  }
  *bestFilled = search.best;
  return search.solutions;
}

TEST(Board, EveryStageHasExactlyOneSolution) {
  for (int s = 0; s < STAGES; ++s) {
    int best = 0;
    EXPECT_EQ(Solutions(s, &best), 1) << "stage " << s + 1;
    SetBoard(s);
    EXPECT_EQ(best, boardMax * boardMax - xyBlackChip[s][1]) << "stage " << s + 1;
  }
}

TEST(Board, StageSevenChipSitsBesideTheOldPlace) {
  SetBoard(6);
  EXPECT_EQ(Cell(5, 1), CELL_CHIP);
  EXPECT_EQ(Cell(4, 1), CELL_EMPTY);
}

TEST(Board, ClearAndStuck) {
  SetBoard(0);
  std::memset(PAN, CELL_CHIP, sizeof PAN);
  EXPECT_EQ(BoardClear(), 1);
  mx = my = 0;
  EXPECT_EQ(BoardStuck(), 1);
  Cell(1, 0) = CELL_EMPTY;
  EXPECT_EQ(BoardClear(), 0);
  EXPECT_EQ(BoardStuck(), 0);
  // Cells outside the board do not count as neighbours.
  Cell(1, 0) = CELL_CHIP;
  Cell(5, 0) = CELL_EMPTY;
  mx = 4;
  EXPECT_EQ(BoardStuck(), 1);
  EXPECT_EQ(BoardClear(), 1);
}

TEST(Board, VolumeStopsAtBothEnds) {
  EXPECT_EQ(VolumeUp(120), 127);
  EXPECT_EQ(VolumeUp(116), 126);
  EXPECT_EQ(VolumeUp(127), 127);
  EXPECT_EQ(VolumeDown(5), 0);
  EXPECT_EQ(VolumeDown(10), 0);
  EXPECT_EQ(VolumeDown(127), 117);
}

TEST(PathKit, AllKeyClearAlsoStopsTheMoveVector) {
  moveX = 1;
  moveY = -1;
  isBkey = 1;
  AllKeyClear();
  EXPECT_EQ(moveX, 0);
  EXPECT_EQ(moveY, 0);
  EXPECT_EQ(isBkey, 0);
}

Uint32 Pixel(SDL_Surface* s, int x, int y) {
  return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

TEST(SurfaceManager, ClipsBlitsAgainstTheScreenAndRunsOutOfSlots) {
  ASSERT_NE(cLCD.items[0], nullptr);
  EXPECT_EQ(cLCD.top, 1);
  int target = cLCD.AddScreen(320, 240, 32);
  int source = cLCD.AddScreen(40, 10, 32);
  ASSERT_EQ(target, 1);
  ASSERT_EQ(source, 2);
  SDL_Surface* t = cLCD.items[target];
  SDL_Surface* s = cLCD.items[source];
  SDL_SetAlpha(s, 0, 0);
  for (int x = 0; x < 40; ++x) cLCD.FillBox(source, x, 0, 1, 10, 0xFF000000u | Uint32(x + 1));

  cLCD.FillBox(target, 0, 0, 320, 240, 0);
  cLCD.PutSurface(source, target, 0, 0, 300, 5, 40, 10);
  EXPECT_EQ(Pixel(t, 299, 5), 0u);
  EXPECT_EQ(Pixel(t, 300, 5) & 0xFF, 1u);
  EXPECT_EQ(Pixel(t, 319, 5) & 0xFF, 20u);  // 20 columns, the last at 319

  cLCD.FillBox(target, 0, 0, 320, 240, 0);
  cLCD.PutSurface(source, target, 0, 0, -10, 5, 40, 10);
  EXPECT_EQ(Pixel(t, 0, 5) & 0xFF, 11u);  // right 30 columns from x 0
  EXPECT_EQ(Pixel(t, 29, 5) & 0xFF, 40u);
  EXPECT_EQ(Pixel(t, 30, 5), 0u);

  // The clip is against the screen's size even on a smaller target.
  cLCD.FillBox(target, 0, 0, 320, 240, 0);
  cLCD.PutSurface(source, target, 0, 0, 10, -4, 40, 10);
  EXPECT_EQ(Pixel(t, 10, 0) & 0xFF, 1u);
  EXPECT_EQ(Pixel(t, 10, 6), 0u);

  EXPECT_EQ(cLCD.RGB2Color16Bit(255, 0, 0), 0xF800);
  EXPECT_EQ(cLCD.LoadScreenFile("/nonexistent.png"), -1);
  EXPECT_EQ(cLCD.top, 3);
  while (cLCD.top < Class_LCD::SLOTS) ASSERT_GE(cLCD.AddScreen(4, 4, 32), 0);
  EXPECT_EQ(cLCD.AddScreen(4, 4, 32), -1);
  EXPECT_EQ(cLCD.LoadScreen("x", 1), -1);
  EXPECT_EQ(cLCD.top, Class_LCD::SLOTS);
  // Blits from or to slots that hold nothing draw nothing.
  cLCD.PutSurface(40, target, 0, 0, 0, 0, 10, 10);
  cLCD.PutSurface(source, -1, 0, 0, 0, 0, 10, 10);
}

}  // namespace
