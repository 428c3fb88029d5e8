/* What the matchers use of the engine: the board, the dragon records, the
 * trace switches and the assertion handler. */
#ifndef PATTERNS_ENGINE_ACCESS_H
#define PATTERNS_ENGINE_ACCESS_H

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/board/settings.h"

#endif
