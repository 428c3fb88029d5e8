/*
 * Keeps the path puzzle's board in a 10-wide cell array and loads a stage's chips and drawing
 * geometry. It moves the cursor, or, once PlaceStart has fixed the start, slides the path's head
 * until it is blocked. Slide writes straight pieces, the head code and a corner where the path
 * turned; BoardClear and BoardStuck read those cells.
 */
#include "board.h"

#include <cstring>

int8_t PAN[100];
int boardMax, _d, imageY, cursorY, width;
int mx, my;
int isStart;
int GAME;

const uint8_t xyBlackChip[STAGES][20] = {
    {5, 4, 0, 0, 1, 0, 2, 3, 4, 2},
    {5, 4, 0, 0, 2, 1, 4, 2, 3, 4},
    {5, 5, 0, 0, 0, 1, 0, 2, 4, 3, 4, 4},
    {6, 4, 0, 0, 2, 1, 3, 3, 0, 5},
    {6, 5, 0, 0, 1, 2, 5, 2, 0, 5, 4, 4},
    {6, 6, 1, 1, 2, 1, 4, 2, 4, 3, 2, 5, 5, 5},
    // The chip beside (4, 1) sits on (5, 1): with it on (4, 1) the stage had
    // no solution at all.
    {7, 5, 5, 1, 2, 2, 3, 2, 2, 4, 4, 5},
    {7, 5, 0, 0, 0, 1, 1, 3, 3, 3, 2, 5},
    {7, 5, 3, 1, 4, 4, 5, 4, 4, 5, 6, 6},
};

void SetBoard(int stageIndex) {
  std::memset(PAN, 0, sizeof PAN);
  const uint8_t* s = xyBlackChip[stageIndex];
  boardMax = s[0];
  // The pitch depends on size: 5 gives 37, 6 gives 31, and any other size gives 27. For size 7,
  // width is 7 * 27 + 1 = 190.
  switch (boardMax) {
    case 5: _d = 37; imageY = 0; cursorY = 92; break;
    case 6: _d = 31; imageY = 36; cursorY = 130; break;
    default: _d = 27; imageY = 66; cursorY = 160; break;
  }
  width = boardMax * _d + 1;
  // A stage row holds the size, the chip count, then x, y pairs; at most 9 chips fit in the 20
  // bytes.
  for (int i = 0; i < s[1] && i < 9; ++i) Cell(s[2 + 2 * i], s[3 + 2 * i]) = CELL_CHIP;
}

int PlaceStart(int x, int y) {
  if (isStart || x < 0 || y < 0 || x >= boardMax || y >= boardMax) return 0;
  if (Cell(x, y) != CELL_EMPTY) return 0;
  Cell(x, y) = CELL_START;
  mx = x;
  my = y;
  isStart = 1;
  return 1;
}

namespace {

// For one direction, this gives the straight piece, the new head code, and which old head codes
// become which corner on the cell left behind.
struct Way {
  int dx, dy;
  int8_t piece, head;
  int8_t fromFirst, cornerFirst;    // old head code and the corner it becomes
  int8_t fromSecond, cornerSecond;
};

// Right, left, down, up.
const Way ways[] = {
    {1, 0, PATH_LR, HEAD_RIGHT, HEAD_DOWN, CORNER_UR, HEAD_UP, CORNER_DR},
    {-1, 0, PATH_LR, HEAD_LEFT, HEAD_DOWN, CORNER_UL, HEAD_UP, CORNER_DL},
    {0, 1, PATH_UD, HEAD_DOWN, HEAD_LEFT, CORNER_DR, HEAD_RIGHT, CORNER_DL},
    {0, -1, PATH_UD, HEAD_UP, HEAD_LEFT, CORNER_UR, HEAD_RIGHT, CORNER_UL},
};

bool Inside(int x, int y) {
  return x >= 0 && y >= 0 && x < boardMax && y < boardMax;
}

}  // namespace

int Slide(int dx, int dy) {
  const Way* way = nullptr;
  for (const Way& w : ways)
    if (w.dx == dx && w.dy == dy) way = &w;
  if (!way) return 0;
  int nx = mx + dx, ny = my + dy;
  if (!Inside(nx, ny) || Cell(nx, ny) != CELL_EMPTY) return 0;
  int ox = mx, oy = my;
  // Before the start is placed, the cursor steps one cell and nothing is written.
  if (!isStart) {
    mx = nx;
    my = ny;
    return 1;
  }
  int8_t old = Cell(ox, oy);
  int8_t corner = old == way->fromFirst    ? way->cornerFirst
                  : old == way->fromSecond ? way->cornerSecond
                                           : old;
  while (Inside(mx + dx, my + dy) && Cell(mx + dx, my + dy) == CELL_EMPTY) {
    mx += dx;
    my += dy;
    Cell(mx, my) = way->piece;
  }
  Cell(mx, my) = way->head;
  // The start cell keeps its code.
  if (old != CELL_START) Cell(ox, oy) = corner;
  return 1;
}

int BoardClear() {
  for (int y = 0; y < boardMax; ++y)
    for (int x = 0; x < boardMax; ++x)
      if (Cell(x, y) == CELL_EMPTY) return 0;
  return 1;
}

int BoardStuck() {
  const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& o : d) {
    int x = mx + o[0], y = my + o[1];
    if (Inside(x, y) && Cell(x, y) == CELL_EMPTY) return 0;
  }
  return 1;
}

// 117 and above give 127, while 116 gives 126.
int VolumeUp(int volume) { return volume > 116 ? 127 : volume + 10; }

int VolumeDown(int volume) { return volume < 10 ? 0 : volume - 10; }
