// Combination and capturing-race queries of the test driver.
//   combination_attack COLOR: the key move of COLOR's best atari-atari
//     combination, or PASS when it has none.
//   combination_defend COLOR: the moves of COLOR that stop the opponent's
//     combination, separated by spaces (empty when there is none).
#ifndef TOOLS_GTP_GTP_COMBINATION_H
#define TOOLS_GTP_GTP_COMBINATION_H

#include <string>
#include <vector>

// Runs the command when it is one of these queries: returns false for
// other names; else sets ok and the reply text.
bool gtp_combination_command(const std::string &name,
                             const std::vector<std::string> &args, bool *ok,
                             std::string *text);

// The names of these queries, for list_commands.
const std::vector<std::string> &gtp_combination_command_names();

#endif
