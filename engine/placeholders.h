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

/* (none: every module has landed) */

#endif
