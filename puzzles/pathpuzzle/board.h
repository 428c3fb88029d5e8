// The path puzzle's board: stages, the slide of the path's head, and the
// tests for a solved or stuck board.  No drawing here.
#ifndef PUZZLES_PATHPUZZLE_BOARD_H
#define PUZZLES_PATHPUZZLE_BOARD_H

#include <cstdint>

// Cell codes.
enum {
  CELL_EMPTY = 0, CELL_START = 1, CELL_CHIP = 2,
  PATH_LR = 3, PATH_UD = 4,
  CORNER_UR = 5, CORNER_DR = 6, CORNER_DL = 7, CORNER_UL = 8,
  HEAD_DOWN = 9, HEAD_LEFT = 10, HEAD_UP = 11, HEAD_RIGHT = 12,
};

const int STAGES = 9;

extern int8_t PAN[100];                 // index x + 10 * y
extern const uint8_t xyBlackChip[STAGES][20];
extern int boardMax;                    // board size
extern int _d;                          // pitch in pixels
extern int imageY;                      // tile row in the tile picture
extern int cursorY;                     // cursor frames' row in the picture
extern int width;                       // grid line length
extern int mx, my;                      // cursor, then head of the path
extern int isStart;                     // 1 once the start is placed
extern int GAME;                        // 1 while moves are taken

inline int8_t& Cell(int x, int y) { return PAN[x + 10 * y]; }

// Clears the board and puts the chips and geometry of stage index (0-8).
void SetBoard(int stageIndex);

// Puts the start on (x, y) when the start is not placed yet and the cell is
// empty; the head moves there.  Returns 1 when placed.
int PlaceStart(int x, int y);

// One slide of the head (or, before the start is placed, one step of the
// cursor) by (dx, dy), one of the four directions.  Returns 1 when the head
// or cursor moved.
int Slide(int dx, int dy);

// 1 when no cell is empty.
int BoardClear();
// 1 when the head has no empty neighbour.
int BoardStuck();

// The mixer volume (0 to 127) after one press of volume up or down.
int VolumeUp(int volume);
int VolumeDown(int volume);

#endif
