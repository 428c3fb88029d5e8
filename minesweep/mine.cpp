// The mines: placement, their clocks and their steps.
#include "board.h"

#include <cstdlib>
#include <vector>

// Mine holds MineCount entries; CreateMines allocates it with new[] and DestroyMines frees it and
// resets both.
int MineCount = 0;
TMine* Mine = nullptr;

namespace {

// Occupancy of every cell, so that placing and moving need no scan of the
// mine list.
std::vector<char> occupied;

// Adds delta to the count of each of the up to eight on-board neighbours, never the cell itself;
// +1 when a mine arrives and -1 when it leaves keeps each count equal to the adjacent mines.
void AddCounts(int x, int y, int delta) {
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++)
      if ((dx || dy) && OnBoard(x + dx, y + dy))
        CellAt(x + dx, y + dy).count += delta;
}

}  // namespace

// False while no index exists, so it can be asked before CreateMines; x and y must be on the
// board, as nothing here checks them.
bool MineAt(int x, int y) {
  return !occupied.empty() && occupied[static_cast<size_t>(y) * BoardWidth + x];
}

// Clears every cell and then marks each position in Mine, so two mines on one cell leave a single
// mark.
void IndexMines() {
  occupied.assign(static_cast<size_t>(BoardWidth) * BoardHeight, 0);
  for (int i = 0; i < MineCount; i++)
    occupied[static_cast<size_t>(Mine[i].y) * BoardWidth + Mine[i].x] = 1;
}

int CreateMines(int n) {
  MineCount = n;
  Mine = n > 0 ? new TMine[n]() : nullptr;
  occupied.assign(static_cast<size_t>(BoardWidth) * BoardHeight, 0);
  for (int i = 0; i < n; i++) {
    TMine& m = Mine[i];
    // Redraws until it finds a free cell, so n must be at most BoardWidth * BoardHeight or this
    // loop never ends.
    do {
      m.x = std::rand() % BoardWidth;
      m.y = std::rand() % BoardHeight;
      m.period = std::rand() % MAX_PERIOD + 1;
      m.countdown = m.period;
    } while (occupied[static_cast<size_t>(m.y) * BoardWidth + m.x]);
    occupied[static_cast<size_t>(m.y) * BoardWidth + m.x] = 1;
  }
  // Counts are added only after every mine is placed.
  for (int i = 0; i < n; i++) AddCounts(Mine[i].x, Mine[i].y, +1);
  return 0;
}

// Returns 1 and changes nothing when the target is open or already mined; the caller must keep the
// target on the board.
int MoveMine(TMine* mine, int x, int y) {
  if (CellAt(x, y).state != CELL_CLOSED || MineAt(x, y)) return 1;
  AddCounts(mine->x, mine->y, -1);
  occupied[static_cast<size_t>(mine->y) * BoardWidth + mine->x] = 0;
  mine->x = x;
  mine->y = y;
  occupied[static_cast<size_t>(y) * BoardWidth + x] = 1;
  AddCounts(x, y, +1);
  return 0;
}

// A mine whose countdown is 0 tries one random orthogonal step; a step off the edge or a refused
// one is dropped, but the clock still restarts. With period 3, the first move comes on the 4th
// call and then every 3rd call.
int MoveMines() {
  for (int i = 0; i < MineCount; i++) {
    TMine& m = Mine[i];
    if (m.countdown == 0) {
      switch (std::rand() & 3) {
        case 0: if (m.x > 0) MoveMine(&m, m.x - 1, m.y); break;
        case 1: if (m.x < BoardWidth - 1) MoveMine(&m, m.x + 1, m.y); break;
        case 2: if (m.y > 0) MoveMine(&m, m.x, m.y - 1); break;
        case 3: if (m.y < BoardHeight - 1) MoveMine(&m, m.x, m.y + 1); break;
      }
      m.countdown = m.period;
    }
    m.countdown--;
  }
  return 0;
}

// Afterwards MineAt answers false everywhere.
int DestroyMines() {
  delete[] Mine;
  Mine = nullptr;
  MineCount = 0;
  occupied.clear();
  return 0;
}
