/* What the generated pattern tables and their constraint and action
 * functions include: the record types, the symmetry tables, the engine
 * queries and registrars they may call, and the hand-written helpers. */
#ifndef PATTERNS_DB_AUTOHELPER_SUPPORT_H
#define PATTERNS_DB_AUTOHELPER_SUPPORT_H

#include <stddef.h>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/settings.h"
#include "engine/movegen/handicap.h"
#include "engine/movegen/move_reasons.h"
#include "engine/owl/owl.h"
#include "engine/reading/reading.h"
#include "patterns/db/databases.h"
#include "patterns/pattern_helpers.h"
#include "patterns/patterns.h"
#include "patterns/symmetry.h"

/* The board point of the pattern point `offset` (relative to the move)
 * when the move lies at pos and the pattern is placed under trans. */
#define AFFINE_TRANSFORM(offset, trans, pos) ((pos) + transformation[offset][trans])

/* The influence record the influence queries of a pattern read: the one
 * computed for the opponent of the matched colour to move. */
#define OPPOSITE_INFLUENCE(color) initial_influence(OTHER_COLOR(color))

#endif
