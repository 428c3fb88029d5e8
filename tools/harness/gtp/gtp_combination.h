// Combination and capturing-race queries of the test driver.
//   combination_attack COLOR: the key move of COLOR's best atari-atari
//     combination, or PASS when it has none.
//   combination_defend COLOR: the moves of COLOR that stop the opponent's
//     combination, separated by spaces (empty when there is none).
//   analyze_semeai V1 V2: the race between the dragons at V1 and V2 with
//     the owner of V1 to move: "RA RB MOVE", RA whether V1's dragon
//     survives and RB whether V2's is killed (result codes 0 to 5), MOVE
//     the move that achieves them (PASS when none); " uncertain" follows
//     when the node budget cut the reading short.
//   tactical_analyze_semeai V1 V2: the same race between the two strings
//     alone.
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
