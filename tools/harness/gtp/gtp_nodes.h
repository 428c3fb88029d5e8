// Work counting in the test driver: "nodes" answers how many reading
// nodes (tactical and connection reading together) the last command before
// it spent, and "owl_nodes" how many life-and-death (owl) nodes, so that
// outside checks can compare work, not only time.  A command answered from
// the caches spends none.
#ifndef TOOLS_GTP_GTP_NODES_H
#define TOOLS_GTP_GTP_NODES_H

#include "tools/harness/gtp/gtp_area.h"

// The driver calls these around every command but "nodes" and "owl_nodes".
void gtp_nodes_before_command();
void gtp_nodes_after_command();

extern const GtpArea gtp_nodes_area;

#endif
