// The engine's bench signature: "bench" reads a fixed set of positions at
// a fixed level and answers the sum of the search nodes it spent, followed
// by one line per kind of node.  The number changes exactly when a change
// to the engine changes what its searches do, so a commit that changes it
// says "Bench: N" in its message (engine/README.md, "Bench signature").
// The position on the board is kept.
#ifndef TOOLS_GTP_GTP_BENCH_H
#define TOOLS_GTP_GTP_BENCH_H

#include "tools/harness/gtp/gtp_area.h"

extern const GtpArea gtp_bench_area;

#endif
