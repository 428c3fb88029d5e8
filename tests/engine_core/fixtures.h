// Shared set-up for the board core tests.
#ifndef TESTS_ENGINE_CORE_FIXTURES_H
#define TESTS_ENGINE_CORE_FIXTURES_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/board.h"
#include "utils/random.h"

// Seeds and fills the hash tables once, as the engine's start-up does, and
// clears a board of the given size.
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

// Sets up a position from rows of 'X' (black), 'O' (white) and '.'.
inline void setup_board(const std::vector<std::string> &rows)
{
  start_board((int) rows.size());
  for (int i = 0; i < (int) rows.size(); i++)
    for (int j = 0; j < (int) rows[i].size(); j++) {
      char c = rows[i][j];
      if (c == 'X')
        add_stone(POINT_AT(i, j), BLACK);
      else if (c == 'O')
        add_stone(POINT_AT(i, j), WHITE);
    }
}

#endif
