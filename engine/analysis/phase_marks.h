/* Marks at the ends of the phases of a move generation, for measuring
 * where a move's instructions go.  In a build configured with
 * MOKAN_PHASE_MARKS=ON each mark asks callgrind to write out the counts
 * collected since the last mark under the phase's name, which
 * bench/speed/speed_bench.py's "phases" command reads; in every other
 * build a mark is nothing at all. */
#ifndef MOKAN_ENGINE_PHASE_MARKS_H
#define MOKAN_ENGINE_PHASE_MARKS_H

#ifdef MOKAN_PHASE_MARKS
#include <valgrind/callgrind.h>
#define PHASE_END(name) CALLGRIND_DUMP_STATS_AT(name)
#else
#define PHASE_END(name) ((void) 0)
#endif

#endif
