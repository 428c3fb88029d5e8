// Replaying a game the way the engine meets its positions, for the tests
// that compare answers with the persistent caches carried across moves
// against answers read afresh.
#ifndef TESTS_SUPPORT_GAME_REPLAY_H
#define TESTS_SUPPORT_GAME_REPLAY_H

#include <utility>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/reading/persistent.h"

// Plays `moves` (point, colour) on an empty board of `size` and, from move
// `first` on, collects ask() after each move in the state a move leaves
// the caches in: the transposition table emptied, the persistent caches
// carried from the position before and purged (`carry`), or emptied.
template <typename Ask>
auto answers_along_game(int size, const std::vector<std::pair<int, int>> &moves,
                        int first, bool carry, Ask ask)
    -> std::vector<decltype(ask())>
{
  std::vector<decltype(ask())> answers;
  board_size = size;
  clear_board();
  clear_persistent_caches();
  for (int k = 0; k < (int) moves.size(); k++) {
    play_move(moves[k].first, moves[k].second);
    if (k < first)
      continue;
    if (!carry)
      clear_persistent_caches();
    purge_persistent_caches();
    reading_cache_clear();
    answers.push_back(ask());
  }
  return answers;
}

#endif
