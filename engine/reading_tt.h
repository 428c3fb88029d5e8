/* The reader's view of the transposition table: the table and its
 * routine ids when the table module is part of the build; without it
 * (while it is still being built) the readers work without a table and
 * keep the same routine ids for the persistent caches. */
#ifndef MOKAN_ENGINE_READING_TT_H
#define MOKAN_ENGINE_READING_TT_H

#if __has_include("engine/cache.h")
#include "engine/cache.h"
#define READING_HAS_TTABLE 1
#else
#define READING_HAS_TTABLE 0
enum routine_id {
  OWL_ATTACK = 0,
  OWL_DEFEND,
  SEMEAI,
  FIND_DEFENSE,
  ATTACK,
  CONNECT,
  DISCONNECT,
  BREAK_IN,
  BLOCK_OFF,
  OWL_THREATEN_ATTACK,
  OWL_THREATEN_DEFENSE,
  OWL_DOES_DEFEND,
  OWL_DOES_ATTACK,
  OWL_CONNECTION_DEFENDS,
  OWL_SUBSTANTIAL,
  OWL_CONFIRM_SAFETY,
  NUM_CACHE_ROUTINES
};
#endif

#endif
