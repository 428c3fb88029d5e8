// Shared set-up for the board core tests.
#ifndef TESTS_ENGINE_CORE_FIXTURES_H
#define TESTS_ENGINE_CORE_FIXTURES_H

#include <gtest/gtest.h>

#include "tests/support/engine_board.h"

#endif
