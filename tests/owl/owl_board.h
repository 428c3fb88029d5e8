// Positions for the owl tests: the engine started once per process, a
// board of the diagram's size with its stones, empty caches, and the
// analysis the dragon builder runs before it asks the owl reader (worms,
// initial influence, dragons without owl reading).
#ifndef TESTS_OWL_OWL_BOARD_H
#define TESTS_OWL_OWL_BOARD_H

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/mokan.h"
#include "engine/owl/owl_internal.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "tests/support/engine_board.h"

// Rows of 'X' (black), 'O' (white) and '.', row 0 at the top.
inline void owl_board(const std::vector<std::string> &rows, int lev = 10)
{
  static bool started = false;
  if (!started) {
    init_mokan(8.0f, 1);
    started = true;
  }
  while (stackp > 0)
    popgo();
  level = lev;
  mandated_owl_node_limit = -1;
  mandated_owl_distrust_depth = -1;
  set_depth_values(level, 0);
  reading_cache_clear();
  clear_persistent_caches();
  board_size = (int) rows.size();
  clear_board();
  place_diagram(rows);
  make_worms();
  compute_worm_influence();
  make_dragons(1);
}

// The point of a name such as "E5" on the current board.
inline int at(const char *name)
{
  int col = name[0] - 'A' - (name[0] > 'I' ? 1 : 0);
  int row = atoi(name + 1);
  return POINT_AT(board_size - row, col);
}

// The frame of a top-level call for the dragon at target, with its
// lunches and eye spaces, as current_owl_data.
inline struct owl_frame_record *owl_frame_for(int target)
{
  struct owl_frame_record *owl;
  init_owl(&owl, target, NO_MOVE, NO_MOVE, 1, nullptr);
  owl_find_lunches(owl);
  current_owl_data = owl;
  other_owl_data = nullptr;
  if (owl->color == BLACK)
    make_domains(owl->eye, nullptr, 1);
  else
    make_domains(nullptr, owl->eye, 1);
  return owl;
}

// Frame A: a white group that lives unconditionally (rows 3, 5, 7 and 9
// full, J4, J6, J8); the two lowest rows are given, and only the black
// group there is in question.
inline std::vector<std::string> frame_a(const std::string &row2,
                                        const std::string &row1)
{
  return {"OOOOOOOOO", "........O", "OOOOOOOOO", "........O", "OOOOOOOOO",
          "........O", "OOOOOOOOO", row2, row1};
}

#endif
