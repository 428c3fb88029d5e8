// Scoring commands of the test driver that need the analysis of the
// position (the score commands themselves are in mokan_gtp.cpp):
//   final_status_list dead|alive|seki
//                      the stones of that status after the analysis the
//                      score estimate makes, one string per line
// Stones of dragons the estimate counts as dead are "dead" (a critical
// dragon counts as alive, its own side's best case), dragons in seki are
// "seki", every other stone is "alive".
#ifndef TOOLS_GTP_GTP_SCORE_H
#define TOOLS_GTP_GTP_SCORE_H

#include <string>
#include <vector>

// Runs the command when it is one of the above: false for other names;
// else sets ok and the reply text.
bool gtp_score_command(const std::string &name,
                       const std::vector<std::string> &args, bool *ok,
                       std::string *text);

// The names of the commands, for list_commands.
const std::vector<std::string> &gtp_score_command_names();

#endif
