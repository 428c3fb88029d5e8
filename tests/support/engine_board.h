// Board set-up shared by the engine's tests: positions from text diagrams.
#ifndef TESTS_SUPPORT_ENGINE_BOARD_H
#define TESTS_SUPPORT_ENGINE_BOARD_H

#include <random>
#include <string>
#include <vector>

#include "engine/board/board.h"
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

// True when a move of `color` at `p` would fill one of its own one-point
// eyes (every neighbour is its stone or the edge).
inline bool fills_own_eye(int p, int color)
{
  for (int d = 0; d < 4; d++)
    if (board[p + delta[d]] != color && board[p + delta[d]] != GRAY)
      return false;
  return true;
}

// A seeded mid-game position: plays `moves` random legal moves, Black
// first, that never fill an own one-point eye, on an empty board of the
// given size (fewer when no such move is left).
inline void play_random_moves(int size, int moves, unsigned seed)
{
  std::mt19937 rng(seed);
  board_size = size;
  clear_board();
  int color = BLACK;
  for (int k = 0; k < moves; k++) {
    std::vector<int> legal;
    for (int i = 0; i < size; i++)
      for (int j = 0; j < size; j++) {
        int p = POINT_AT(i, j);
        if (board[p] == EMPTY && is_legal(p, color) && !fills_own_eye(p, color))
          legal.push_back(p);
      }
    if (legal.empty())
      break;
    play_move(legal[rng() % legal.size()], color);
    color = OTHER_COLOR(color);
  }
}

// A seeded position made with the engine's own generator: tries random
// points of an empty board of the given size and plays `moves` legal
// moves, Black first, that fill no own one-point eye; stops early after
// 200 misses in a row.  The eye and race benchmarks' positions.
inline void play_random_points(int size, int moves, unsigned seed)
{
  board_size = size;
  clear_board();
  set_random_seed(seed);
  int color = BLACK;
  for (int played = 0, misses = 0; played < moves && misses < 200;) {
    int pos = POINT_AT(mk_urand() % size, mk_urand() % size);
    if (board[pos] == EMPTY && is_legal(pos, color)
        && !fills_own_eye(pos, color)) {
      play_move(pos, color);
      color = OTHER_COLOR(color);
      played++;
      misses = 0;
    }
    else
      misses++;
  }
}

#endif
