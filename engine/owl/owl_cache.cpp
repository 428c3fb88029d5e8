// The persistent owl cache: the answers of the owl entry points, kept
// across moves in the owl table of the persistent caches while the board
// around the dragon is unchanged.
//
// An answer cut by the node limit is kept as uncertain and serves later
// questions under the same node limit, where reading again would stop at
// the same limit; a hit on it clears result_certain, so that an entry point
// that builds its answer on it reports it uncertain too.  An answer read
// after the position's owl budget ran out is not kept at all: it stopped
// because of what else the position asked, and the next position, with a
// fresh budget, must read it.
#include "engine/board/board.h"
#include "engine/owl/owl_internal.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"

int search_persistent_owl_cache(int routine, int apos, int bpos, int cpos,
                                int *result, int *move, int *move2,
                                int *certain)
{
  int is_certain = 1;
  if (!search_persistent_cache(&owl_cache, routine, apos, bpos, cpos,
                               nullptr, owl_node_limit, result, move, move2,
                               &is_certain))
    return 0;
  if (is_certain == 0)
    result_certain = 0;
  if (certain)
    *certain = is_certain;
  return 1;
}

void store_persistent_owl_cache(int routine, int apos, int bpos, int cpos,
                                int result, int move, int move2,
                                int certain, int cost, char goal[POS_ARRAY_SIZE],
                                int goal_color)
{
  if (!certain && owl_move_budget_spent())
    return;
  store_persistent_cache(&owl_cache, routine, apos, bpos, cpos, nullptr,
                         result, move, move2, certain, owl_node_limit, cost,
                         goal, goal_color);
}
