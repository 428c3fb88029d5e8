// Shared set-up for the move-reason, handicap and clock tests: a board
// from a diagram and analysis records filled from it.
#ifndef TESTS_REASONS_FIXTURES_H
#define TESTS_REASONS_FIXTURES_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/move_reasons.h"
#include "tests/support/engine_board.h"

// Worm records from the board: one worm per string, its own dragon, no
// tactical results.  Empty points are their own origin.
inline void fill_worms_and_dragons()
{
  static dragon_info_record infos[POS_ARRAY_SIZE];
  number_of_dragons = 0;
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++) {
    worm[pos] = worm_record();
    dragon[pos] = dragon_record();
    worm[pos].origin = pos;
    worm[pos].unconditional_life_status = UNKNOWN;
    dragon[pos].origin = pos;
    dragon[pos].id = -1;
    dragon[pos].status = UNKNOWN;
    if (!ON_BOARD(pos) || !IS_STONE(board[pos]))
      continue;
    int origin = find_origin(pos);
    worm[pos].color = board[pos];
    worm[pos].origin = origin;
    worm[pos].size = countstones(pos);
    worm[pos].effective_size = (float) worm[pos].size;
    worm[pos].liberties = countlib(pos);
    dragon[pos].color = board[pos];
    dragon[pos].origin = origin;
    dragon[pos].size = worm[pos].size;
    dragon[pos].effective_size = worm[pos].effective_size;
  }
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && IS_STONE(board[pos]) && worm[pos].origin == pos) {
      infos[number_of_dragons] = dragon_info_record();
      infos[number_of_dragons].origin = pos;
      infos[number_of_dragons].safety = ALIVE;
      dragon[pos].id = number_of_dragons++;
    }
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && IS_STONE(board[pos]))
      dragon[pos].id = dragon[dragon[pos].origin].id;
  dragon2 = infos;
}

// Sets up a position from rows of 'X' (black), 'O' (white) and '.', fills
// the analysis records and empties the move-reason store.
inline void setup_position(const std::vector<std::string> &rows)
{
  setup_board(rows);
  fill_worms_and_dragons();
  clear_move_reasons();
}

// Applies a change to the worm record of a string at every stone.
template <typename F>
inline void change_worm(int str, F change)
{
  int origin = worm[str].origin;
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && IS_STONE(board[pos]) && worm[pos].origin == origin)
      change(worm[pos]);
}

// Makes the string capturable, with or without a defence.
inline void set_tactics(int str, int attack_code, int defense_code)
{
  change_worm(str, [&](worm_record &w) {
    w.attack_code_list[0] = attack_code;
    w.defense_code_list[0] = defense_code;
  });
}

// Joins the dragons of a and b (same colour) into the dragon of a.
inline void join_test_dragons(int a, int b)
{
  int keep = dragon[a].origin;
  int gone = dragon[b].origin;
  int size = dragon[keep].size + dragon[gone].size;
  float esize = dragon[keep].effective_size + dragon[gone].effective_size;
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && IS_STONE(board[pos])
        && (dragon[pos].origin == keep || dragon[pos].origin == gone)) {
      dragon[pos].origin = keep;
      dragon[pos].id = dragon[keep].id;
      dragon[pos].size = size;
      dragon[pos].effective_size = esize;
    }
}

// Sets a field of the dragon record at every stone of the dragon.
template <typename F>
inline void change_dragon(int dr, F change)
{
  int origin = dragon[dr].origin;
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && IS_STONE(board[pos]) && dragon[pos].origin == origin)
      change(dragon[pos]);
}

// Point by name on the current board ("C3"), column letters without I.
inline int at(const char *name)
{
  int col = name[0] - 'A';
  if (name[0] > 'I')
    col--;
  int row = board_size - atoi(name + 1);
  return POINT_AT(row, col);
}

// Everything a function writes to a FILE, as a string.
template <typename F>
inline std::string captured_file_output(F write)
{
  FILE *f = tmpfile();
  write(f);
  fflush(f);
  rewind(f);
  std::string text;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0)
    text.append(buf, n);
  fclose(f);
  return text;
}

#endif
