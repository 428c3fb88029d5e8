/*
 * Starts the engine at most once per process and empties the transposition table and persistent
 * caches on request.
 */
#include "reading_setup.h"

#include "engine/board/cache.h"
#include "engine/mokan.h"
#include "engine/reading/persistent.h"

void start_engine_once()
{
  static bool started = false;
  if (!started) {
    init_mokan(8.0f, 1);
    started = true;
  }
}

void clear_reading_caches()
{
  reading_cache_clear();
  clear_persistent_caches();
}
