// Board model of the minesweeper with moving mines.  All state is global:
// one board at a time, created at start and destroyed at exit.
#ifndef MINESWEEP_BOARD_H
#define MINESWEEP_BOARD_H

#include <cstdint>

// Cell states.
enum { CELL_CLOSED = 0, CELL_NUMBER = 1, CELL_EMPTY = 2 };

// Largest width or height a board may have.
constexpr int MAX_BOARD_SIDE = 1000;
// Longest period of a mine, in successful opens.
constexpr int MAX_PERIOD = 25;

struct TCell {
  int32_t state;  // CELL_CLOSED, CELL_NUMBER or CELL_EMPTY
  int32_t count;  // mines among the on-board neighbours
  int32_t flag;   // 1 when flagged (closed cells only)
};

struct TMine {
  int32_t x, y;
  int32_t period;     // 1..MAX_PERIOD successful opens between steps
  int32_t countdown;  // opens to go before the next step, 0..period
};

extern int BoardWidth, BoardHeight;
extern TCell* Board;
extern int ClosedLeft;
extern int MineCount;
extern TMine* Mine;

// Board functions (board.cpp).
bool BoardSizeValid(int width, int height, int percent);
// Returns 0, or -1 (and no board) for sizes outside BoardSizeValid.
int CreateBoard(int width, int height, int percent);
int OpenBoard(int x, int y);
int ToggleFlag(int x, int y);
int DestroyBoard();
// -1 when the file cannot be opened, -2 when it is not a board the game
// could have saved: wrong length or sizes, values out of range, neighbour
// counts or the count of closed cells that disagree with the cells and
// mines, a mine on an open cell or a flag on one (the previous board, if
// any, is kept).  0 when loaded.
int LoadBoard(const char* path);
int SaveBoard(const char* path);

// Mine functions (mine.cpp).
int CreateMines(int n);
int MoveMine(TMine* mine, int x, int y);
int MoveMines();
int DestroyMines();
// True when a mine stands on the on-board cell (x, y).
bool MineAt(int x, int y);
// Rebuilds the mine lookup after the mine list was replaced.
void IndexMines();

inline TCell& CellAt(int x, int y) { return Board[y * BoardWidth + x]; }
inline bool OnBoard(int x, int y) {
  return x >= 0 && x < BoardWidth && y >= 0 && y < BoardHeight;
}

#endif
