// Open-and-move throughput on a 1000 x 1000 board: every successful open is
// followed by one step of the mines' clocks, as in the game.
//
//   minesweep_bench [opens] [percent]     (defaults 300 opens, 15 %)
#include "board.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int opens = argc > 1 ? std::atoi(argv[1]) : 300;
  const int percent = argc > 2 ? std::atoi(argv[2]) : 15;
  // A fixed seed makes the sequence of picked cells the same on every run, so timings compare like
  // for like.
  std::srand(1);
  using clock = std::chrono::steady_clock;

  auto t0 = clock::now();
  CreateBoard(1000, 1000, percent);
  auto t1 = clock::now();
  std::printf("create 1000x1000 with %d%% mines (%d): %.3f s\n", percent, MineCount,
              seconds(t1 - t0));

  int done = 0, floods = 0;
  long opened = 0;
  double openTime = 0, moveTime = 0;
  while (done < opens && ClosedLeft > 0) {
    const int x = std::rand() % BoardWidth, y = std::rand() % BoardHeight;
    // Picks that hit a mine or an already opened cell are skipped and never counted against
    // `opens`.
    if (MineAt(x, y) || CellAt(x, y).state != CELL_CLOSED) continue;
    const int before = ClosedLeft;
    auto a = clock::now();
    const int r = OpenBoard(x, y);
    auto b = clock::now();
    openTime += seconds(b - a);
    // Opens whose result is not 2 still add to openTime but neither count as done nor step the
    // mines.
    if (r != 2) continue;
    // The drop in ClosedLeft is the number of cells this open revealed, e.g. 500 before and 480
    // after is 20 cells, counted as a flood.
    opened += before - ClosedLeft;
    if (before - ClosedLeft > 1) floods++;
    if (ClosedLeft > 0) MoveMines();
    moveTime += seconds(clock::now() - b);
    done++;
  }
  std::printf("%d opens (%d floods, %ld cells opened): open %.3f s, mine steps %.3f s\n",
              done, floods, opened, openTime, moveTime);
  std::printf("throughput: %.0f open+move per second\n", done / (openTime + moveTime));

  // With no mines, one open at the centre can flood the whole board; the closed count printed
  // afterwards shows how far it reached.
  CreateBoard(1000, 1000, 0);
  t0 = clock::now();
  OpenBoard(500, 500);
  t1 = clock::now();
  std::printf("flood of an empty 1000x1000 board: %.3f s (%d left closed)\n",
              seconds(t1 - t0), ClosedLeft);
  DestroyBoard();
  return 0;
}
