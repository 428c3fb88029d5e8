// The engine's bench signature: "bench" reads a fixed set of positions at
// a fixed level and answers the sum of the search nodes it spent, followed
// by one line per kind of node.  The number changes exactly when a change
// to the engine changes what its searches do, so a commit that changes it
// says "Bench: N" in its message (engine/README.md, "Bench signature").
// The position on the board is kept.
#ifndef TOOLS_GTP_GTP_BENCH_H
#define TOOLS_GTP_GTP_BENCH_H

#include <string>
#include <vector>

// Runs the command when it is "bench": returns false for other names; else
// sets ok and the reply text.
bool gtp_bench_command(const std::string &name,
                       const std::vector<std::string> &args, bool *ok,
                       std::string *text);

// The names of the commands, for list_commands.
const std::vector<std::string> &gtp_bench_command_names();

#endif
