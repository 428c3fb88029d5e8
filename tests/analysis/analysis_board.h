// Positions for the analysis tests: the engine started once per process,
// a board of the diagram's size with its stones, and empty caches, so
// that every test reads its position afresh.
#ifndef TESTS_ANALYSIS_ANALYSIS_BOARD_H
#define TESTS_ANALYSIS_ANALYSIS_BOARD_H

#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/mokan.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "tests/support/engine_board.h"

inline void start_analysis_engine()
{
  static bool started = false;
  if (!started) {
    init_mokan(8.0f, 1);
    started = true;
  }
  level = 10;
  set_depth_values(level, 0);
  reading_cache_clear();
  clear_persistent_caches();
}

// Rows of 'X' (black), 'O' (white) and '.', row 0 at the top; the board
// is square with the diagram's number of rows.
inline void analysis_board(const std::vector<std::string> &rows)
{
  start_analysis_engine();
  board_size = (int) rows.size();
  clear_board();
  place_diagram(rows);
}

// The point of a name such as "E5" on the current board.
inline int at(const char *name)
{
  int col = name[0] - 'A' - (name[0] > 'I' ? 1 : 0);
  int row = atoi(name + 1);
  return POINT_AT(board_size - row, col);
}

#endif
