// Worm and dragon queries of the test driver.  Each runs the position
// analysis first when the position (or the level) changed since the last
// one:
//   worm_data V        the worm report of the string at V
//   dragon_data V      the dragon report of the dragon at V
//   dragon_status V    alive, critical, dead or unknown, then the attack
//                      and defence points when there are any
//   dragon_stones V    the stones of the dragon at V
//   same_dragon V1 V2  1 when both stones lie in one dragon, else 0
// A vertex off the board or on an empty point is refused.
#ifndef TOOLS_GTP_GTP_DRAGONS_H
#define TOOLS_GTP_GTP_DRAGONS_H

#include <string>
#include <vector>

// Runs the command when it is one of the queries above: false for other
// names; else sets ok and the reply text.
bool gtp_dragons_command(const std::string &name,
                         const std::vector<std::string> &args, bool *ok,
                         std::string *text);

// The names of the queries, for list_commands.
const std::vector<std::string> &gtp_dragons_command_names();

#endif
