// Set-up shared by the tactical reading tests: the engine started once per
// process, the caches emptied, and point names ("C3") on the current board
// (tests/support/sgf_fixture.h).
#ifndef TESTS_READING_READING_SETUP_H
#define TESTS_READING_READING_SETUP_H

#include "tests/support/sgf_fixture.h"

// Starts the engine once per process (transposition table and caches).
void start_engine_once();

// Empties the transposition table and the persistent caches.
void clear_reading_caches();

#endif
