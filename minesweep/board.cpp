// The board: cells, opening with flood fill, flags and the board file.
#include "board.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

int BoardWidth = 0, BoardHeight = 0;
TCell* Board = nullptr;
int ClosedLeft = 0;

bool BoardSizeValid(int width, int height, int percent) {
  return width >= 1 && width <= MAX_BOARD_SIDE && height >= 1 &&
         height <= MAX_BOARD_SIDE && percent >= 0 && percent <= 100;
}

int CreateBoard(int width, int height, int percent) {
  if (!BoardSizeValid(width, height, percent)) return -1;
  DestroyBoard();
  BoardWidth = width;
  BoardHeight = height;
  Board = new TCell[static_cast<size_t>(width) * height]();
  CreateMines(width * height * percent / 100);
  ClosedLeft = width * height - MineCount;
  return 0;
}

namespace {

bool Openable(const TCell& c) {
  return c.state == CELL_CLOSED || (c.state == CELL_NUMBER && c.count == 0);
}

// Opens one cell that is closed, or a numbered cell whose count fell to 0.
// Returns false when there is nothing to open; *flood tells whether its
// neighbours are to be opened too.
bool OpenCell(int x, int y, bool* flood) {
  TCell& c = CellAt(x, y);
  if (!Openable(c)) return false;
  if (c.state == CELL_CLOSED) {
    ClosedLeft--;
    c.flag = 0;
  }
  if (c.count > 0) {
    c.state = CELL_NUMBER;
    *flood = false;
  } else {
    c.state = CELL_EMPTY;
    *flood = true;
  }
  return true;
}

const int NEIGHBOURS[8][2] = {{-1, 0}, {-1, -1}, {-1, 1}, {1, 0},
                             {1, -1}, {1, 1},   {0, -1}, {0, 1}};

}  // namespace

int OpenBoard(int x, int y) {
  if (!OnBoard(x, y)) return -1;
  if (!Openable(CellAt(x, y))) return 0;
  if (MineAt(x, y)) return 1;
  bool flood = false;
  OpenCell(x, y, &flood);
  if (!flood) return 2;

  // Flood with an explicit stack (a large empty board would overflow the
  // call stack): every cell is opened when it is first reached, and the
  // empty ones are kept to open their neighbours in turn.  Neighbours of an
  // empty cell never hold a mine.
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    const std::pair<int, int> p = stack.back();
    stack.pop_back();
    for (const auto& d : NEIGHBOURS) {
      const int nx = p.first + d[0], ny = p.second + d[1];
      if (!OnBoard(nx, ny) || MineAt(nx, ny)) continue;
      if (OpenCell(nx, ny, &flood) && flood) stack.emplace_back(nx, ny);
    }
  }
  return 2;
}

int ToggleFlag(int x, int y) {
  if (!OnBoard(x, y) || CellAt(x, y).state != CELL_CLOSED) return -1;
  CellAt(x, y).flag = !CellAt(x, y).flag;
  return 0;
}

int DestroyBoard() {
  delete[] Board;
  Board = nullptr;
  BoardWidth = BoardHeight = 0;
  DestroyMines();
  return 0;
}

// The board file: little-endian 32-bit integers.  Width and height, the
// cells (state, count, flag) in row-major order, ClosedLeft, the number of
// mines and the mines (x, y, period, countdown).
namespace {

void PutInt(std::vector<unsigned char>& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; i++) out.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

int32_t GetInt(const std::vector<unsigned char>& in, size_t at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; i++) u |= static_cast<uint32_t>(in[at + i]) << (8 * i);
  return static_cast<int32_t>(u);
}

}  // namespace

int LoadBoard(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  std::vector<unsigned char> data;
  unsigned char buf[65536];
  size_t n;
  const size_t limit = 16 + 12ull * MAX_BOARD_SIDE * MAX_BOARD_SIDE +
                       16ull * MAX_BOARD_SIDE * MAX_BOARD_SIDE;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && data.size() <= limit)
    data.insert(data.end(), buf, buf + n);
  std::fclose(f);

  if (data.size() < 16) return -2;
  const int w = GetInt(data, 0), h = GetInt(data, 4);
  if (w < 1 || w > MAX_BOARD_SIDE || h < 1 || h > MAX_BOARD_SIDE) return -2;
  const size_t cells = static_cast<size_t>(w) * h;
  const size_t tail = 8 + 12 * cells;
  if (data.size() < tail + 8) return -2;
  const int closedLeft = GetInt(data, tail);
  const int m = GetInt(data, tail + 4);
  if (m < 0 || static_cast<size_t>(m) > cells ||
      data.size() != tail + 8 + 16 * static_cast<size_t>(m))
    return -2;

  // Every value must be one the game itself can reach: a file that says
  // otherwise is damaged, and playing it would show wrong numbers or make
  // the game unwinnable (or won with safe cells still closed).
  std::vector<TCell> board(cells);
  int closed = 0;
  for (size_t i = 0; i < cells; i++) {
    TCell& c = board[i];
    c.state = GetInt(data, 8 + 12 * i);
    c.count = GetInt(data, 12 + 12 * i);
    c.flag = GetInt(data, 16 + 12 * i);
    if (c.state < CELL_CLOSED || c.state > CELL_EMPTY || c.count < 0 || c.count > 8 ||
        c.flag < 0 || c.flag > 1 || (c.flag && c.state != CELL_CLOSED))
      return -2;
    closed += c.state == CELL_CLOSED;
  }
  std::vector<TMine> mines(static_cast<size_t>(m));
  std::vector<int> around(cells, 0);
  std::vector<char> seen(cells, 0);
  for (int i = 0; i < m; i++) {
    const size_t at = tail + 8 + 16 * static_cast<size_t>(i);
    TMine& mine = mines[static_cast<size_t>(i)];
    mine.x = GetInt(data, at);
    mine.y = GetInt(data, at + 4);
    mine.period = GetInt(data, at + 8);
    mine.countdown = GetInt(data, at + 12);
    if (mine.x < 0 || mine.x >= w || mine.y < 0 || mine.y >= h) return -2;
    if (mine.period < 1 || mine.period > MAX_PERIOD || mine.countdown < 0 ||
        mine.countdown > mine.period)
      return -2;
    const size_t cell = static_cast<size_t>(mine.y) * w + mine.x;
    if (seen[cell] || board[cell].state != CELL_CLOSED) return -2;
    seen[cell] = 1;
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) {
        const int x = mine.x + dx, y = mine.y + dy;
        if ((dx || dy) && x >= 0 && x < w && y >= 0 && y < h)
          around[static_cast<size_t>(y) * w + x]++;
      }
  }
  for (size_t i = 0; i < cells; i++)
    if (board[i].count != around[i]) return -2;
  if (closedLeft != closed - m) return -2;

  DestroyBoard();
  BoardWidth = w;
  BoardHeight = h;
  Board = new TCell[cells];
  std::copy(board.begin(), board.end(), Board);
  ClosedLeft = closedLeft;
  MineCount = m;
  Mine = m > 0 ? new TMine[m] : nullptr;
  std::copy(mines.begin(), mines.end(), Mine);
  IndexMines();
  return 0;
}

int SaveBoard(const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return -1;
  std::vector<unsigned char> out;
  PutInt(out, BoardWidth);
  PutInt(out, BoardHeight);
  for (int i = 0; i < BoardWidth * BoardHeight; i++) {
    PutInt(out, Board[i].state);
    PutInt(out, Board[i].count);
    PutInt(out, Board[i].flag);
  }
  PutInt(out, ClosedLeft);
  PutInt(out, MineCount);
  for (int i = 0; i < MineCount; i++) {
    PutInt(out, Mine[i].x);
    PutInt(out, Mine[i].y);
    PutInt(out, Mine[i].period);
    PutInt(out, Mine[i].countdown);
  }
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok ? 0 : -1;
}
