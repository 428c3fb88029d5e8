// What the owl pattern constraints ask about the frame being read
// (current_owl_data): goal membership, escape values, the eye spaces the
// life estimate rebuilt for the frame, its lunches, and strong friendly
// dragons outside the goal.
#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/owl/owl_internal.h"

namespace {

void check_on_board(int pos)
{
  ASSERT1(ON_BOARD1(pos), pos);
}

// The record of the eye space at pos when it belongs to the frame's
// colour; null when pos lies in no such space.
const struct eye_space_record *own_eye_space(int pos)
{
  check_on_board(pos);
  int origin = current_owl_data->eye[pos].origin;
  if (!ON_BOARD1(origin))
    return nullptr;
  const struct eye_space_record *space = &current_owl_data->eye[origin];
  if (space->color != current_owl_data->color)
    return nullptr;
  return space;
}

}  // namespace

int owl_escape_value(int pos)
{
  check_on_board(pos);
  if (current_owl_data->goal[pos])
    return -10;
  if (board[pos] == EMPTY)
    for (int k = 0; k < 8; k++) {
      int n = pos + delta[k];
      if (ON_BOARD(n) && current_owl_data->goal[n])
        return -10;
    }
  return current_owl_data->owl_escape_values[pos];
}

int owl_goal_dragon(int pos)
{
  return current_owl_data->goal[pos] != 0;
}

int owl_eyespace(int pos)
{
  const struct eye_space_record *space = own_eye_space(pos);
  return space && max_eyes(&space->value) > 0;
}

int owl_big_eyespace(int pos)
{
  const struct eye_space_record *space = own_eye_space(pos);
  return space && max_eyes(&space->value) > 1;
}

int owl_mineye(int pos)
{
  const struct eye_space_record *space = own_eye_space(pos);
  return space ? min_eyes(&space->value) : 0;
}

int owl_maxeye(int pos)
{
  const struct eye_space_record *space = own_eye_space(pos);
  return space ? max_eyes(&space->value) : 0;
}

int owl_proper_eye(int pos)
{
  check_on_board(pos);
  return current_owl_data->eye[pos].color == current_owl_data->color
         && !current_owl_data->eye[pos].is_marginal;
}

int owl_eye_size(int pos)
{
  check_on_board(pos);
  int origin = current_owl_data->eye[pos].origin;
  if (!ON_BOARD1(origin))
    return 0;
  return current_owl_data->eye[origin].esize
         - current_owl_data->eye[origin].msize;
}

int owl_lunch(int str)
{
  ASSERT1(ON_BOARD1(str), str);
  ASSERT1(current_owl_data->lunches_are_current, str);
  int origin = find_origin(str);
  for (int k = 0; k < MAX_OWL_LUNCHES && current_owl_data->lunch[k] != NO_MOVE;
       k++)
    if (current_owl_data->lunch[k] == origin)
      return 1;
  return 0;
}

int owl_strong_dragon(int pos)
{
  check_on_board(pos);
  ASSERT1(IS_STONE(board[pos]), pos);
  return !current_owl_data->goal[pos] && dragon[pos].color == board[pos]
         && dragon[pos].crude_status == ALIVE;
}

int owl_topological_eye(int pos, int color)
{
  (void) color;
  check_on_board(pos);
  double value = current_owl_data->half_eye[pos].value;
  if (value > 2.0 && value < 4.0)
    return 3;
  if (value <= 2.0)
    return (int) (value + 0.99);
  return (int) value;
}
