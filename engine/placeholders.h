/* Stand-ins for engine functions whose modules have not landed yet, grouped
 * by the module that replaces them.  Each one does the least its callers
 * rely on and analyses nothing; it answers as if its module found nothing.
 *
 * Whoever lands a real function deletes its stand-in from placeholders.cpp
 * and its declaration here (the real module's header then provides it).
 * The engine is linked as one unit of object files, so a stand-in left
 * beside its real function fails the link.  engine/README.md keeps the
 * same list as a table. */
#ifndef MOKAN_ENGINE_PLACEHOLDERS_H
#define MOKAN_ENGINE_PLACEHOLDERS_H

#include <cstdio>

#include "engine/analysis/analysis.h"

/* ---- Move generation: the generator always passes (value -1), the
 * examination of a position examines nothing, no neighbouring live stone
 * is ever known and the search area is the whole board. */
extern float potential_moves[361];
int genmove(int *i, int *j, int color);
void silent_examine_position(int how_much);
int adjacent_to_nondead_stone(int pos, int color);
int within_search_area(int pos);

/* ---- What the valuation reads of the move generator. */
void move_considered(int pos, float value);

#endif
