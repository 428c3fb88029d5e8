/* Stand-ins for engine functions whose modules have not landed yet (see
 * placeholders.h). */

#include "engine/placeholders.h"

int attack(int str, int *move)
{
  (void) str;
  if (move)
    *move = 0;
  return 0;
}

int adjacent_to_nondead_stone(int pos, int color)
{
  (void) pos;
  (void) color;
  return 0;
}

int within_search_area(int pos)
{
  (void) pos;
  return 1;
}
