// Work counting in the test driver: "nodes" answers how many reading
// nodes (tactical and connection reading together) the last command before
// it spent, and "owl_nodes" how many life-and-death (owl) nodes, so that
// outside checks can compare work, not only time.  A command answered from
// the caches spends none.
#ifndef TOOLS_GTP_GTP_NODES_H
#define TOOLS_GTP_GTP_NODES_H

#include <string>
#include <vector>

// The driver calls these around every command but "nodes" and "owl_nodes".
void gtp_nodes_before_command();
void gtp_nodes_after_command();

// Runs "nodes" or "owl_nodes": returns false for other names; else sets ok and the reply.
bool gtp_nodes_command(const std::string &name,
                       const std::vector<std::string> &args, bool *ok,
                       std::string *text);

const std::vector<std::string> &gtp_nodes_command_names();

#endif
