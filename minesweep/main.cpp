// minesweep: chooses the board from the command line and runs the game.
#include "board.h"
#include "sdl.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

const int DEFAULT_WIDTH = 50;
const int DEFAULT_HEIGHT = 30;
const int DEFAULT_PERCENT = 15;

}  // namespace

// Set-up step for a start without a board on the command line; it asks
// nothing, and the default board follows.
int RunSetup() { return 1; }

int main(int argc, char** argv) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  const int display = InitDisplay();
  if (display != DISPLAY_OK) {
    std::fprintf(stderr, "Couldn't init the display\n");
    if (display == DISPLAY_NO_SCREEN) return 1;
  }

  bool haveBoard = false;
  if (argc == 2) {
    const int loaded = LoadBoard(argv[1]);
    if (loaded == 0)
      haveBoard = true;
    else if (loaded == -2)
      std::fprintf(stderr,
                   "%s is not a valid board file; using the default board\n",
                   argv[1]);
  } else if (argc == 4) {
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]),
              percent = std::atoi(argv[3]);
    if (BoardSizeValid(width, height, percent)) {
      CreateBoard(width, height, percent);
      haveBoard = true;
    } else {
      std::fprintf(stderr,
                   "Width and height must be 1 to %d and the mine percentage "
                   "0 to 100; using the default board\n",
                   MAX_BOARD_SIDE);
    }
  } else if (argc == 1) {
    RunSetup();
  } else {
    std::fprintf(stderr,
                 "Give WIDTH HEIGHT PERCENT or a board file; using the default "
                 "board\n");
  }
  if (!haveBoard) CreateBoard(DEFAULT_WIDTH, DEFAULT_HEIGHT, DEFAULT_PERCENT);

  MainLoop();
  DestroyDisplay();
  DestroyBoard();
  return 0;
}
