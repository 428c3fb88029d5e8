// Board set-up for the matcher tests: the matchers read only the board
// array, so positions are written into it directly, legal or not.
#ifndef TESTS_PATTERNS_TEST_BOARD_H
#define TESTS_PATTERNS_TEST_BOARD_H

#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/settings.h"

// rows: 'X' black, 'O' white, anything else empty.  Every point's dragon
// status becomes UNKNOWN, which no class bit rejects.
inline void set_board(int size, const std::vector<std::string>& rows)
{
  board_size = size;
  clear_board();
  for (int i = 0; i < size; i++)
    for (int j = 0; j < size; j++) {
      char c = rows[i][j];
      board[POINT_AT(i, j)] = c == 'X' ? BLACK : c == 'O' ? WHITE : EMPTY;
    }
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    dragon[pos].status = UNKNOWN;
}

#endif
