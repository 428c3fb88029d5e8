// Board set-up shared by the engine's tests: positions from text diagrams.
#ifndef TESTS_SUPPORT_ENGINE_BOARD_H
#define TESTS_SUPPORT_ENGINE_BOARD_H

#include <string>
#include <vector>

#include "engine/board.h"
#include "utils/random.h"

// Adds the stones of a diagram to the board: rows of 'X' (black), 'O'
// (white) and anything else for an empty point, row 0 at the top.
inline void place_diagram(const std::vector<std::string> &rows)
{
  for (int i = 0; i < (int) rows.size(); i++)
    for (int j = 0; j < (int) rows[i].size(); j++) {
      char c = rows[i][j];
      if (c == 'X')
        add_stone(POINT_AT(i, j), BLACK);
      else if (c == 'O')
        add_stone(POINT_AT(i, j), WHITE);
    }
}

// Seeds and fills the hash tables once, as the engine's start-up does, and
// clears a board of the given size with no trial moves, ko or komaster.
inline void start_board(int size)
{
  static bool hashed = false;
  if (!hashed) {
    set_random_seed(12345);
    hash_init();
    hashed = true;
  }
  while (stackp > 0)
    popgo();
  komaster = EMPTY;
  kom_pos = NO_MOVE;
  board_size = size;
  clear_board();
  clear_approxlib_cache();
  clear_accuratelib_cache();
}

// A fresh board as large as the diagram, holding its stones.
inline void setup_board(const std::vector<std::string> &rows)
{
  start_board((int) rows.size());
  place_diagram(rows);
}

#endif
