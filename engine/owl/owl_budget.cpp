// The owl nodes of one position.  The node limit bounds each owl search,
// but a move asks the owl reader once or more for every dragon and for
// moves of many kinds, and every owl node reads tactics too.  A position
// of many small weak dragons (a lattice of single stones) thus asks for
// a hundred times the node limit in one move.  All the owl searches of a
// position together get OWL_NODES_PER_POSITION_FACTOR times the limit;
// games stay well under it (their worst moves spend about fifteen times
// the limit).  Once it is spent every further search stops at its first
// node as at its own limit: the dragon is taken as alive and the result
// as uncertain.  The budget is counted in 64 bits: a node limit near the
// largest int times the factor does not fit in an int.
#include <cstdint>

#include "engine/board/board.h"
#include "engine/owl/owl_internal.h"
#include "engine/reading/reading.h"

namespace {

int budget_serial = -1;
int budget_position = -1;
int budget_start;
int64_t budget_nodes;

}  // namespace

int owl_move_budget_spent(void)
{
  if (budget_serial != depth_values_serial
      || budget_position != position_number) {
    budget_serial = depth_values_serial;
    budget_position = position_number;
    budget_start = global_owl_node_counter;
    budget_nodes = int64_t(OWL_NODES_PER_POSITION_FACTOR) * owl_node_limit;
  }
  return int64_t(global_owl_node_counter) - budget_start >= budget_nodes;
}
