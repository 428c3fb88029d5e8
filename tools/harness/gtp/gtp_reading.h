// Tactical queries of the test driver: "attack VERTEX" and "defend VERTEX"
// read the string at the vertex with attack and find_defense and answer
// the result code (0, 1 KO_B, 2 LOSS, 3 GAIN, 4 KO_A, 5 WIN) followed by
// the move when the code is not 0.
#ifndef TOOLS_GTP_GTP_READING_H
#define TOOLS_GTP_GTP_READING_H

#include <string>
#include <vector>

// Runs the command when it is one of the tactical queries: returns false
// for other names; else sets ok and the reply text.
bool gtp_reading_command(const std::string &name,
                         const std::vector<std::string> &args, bool *ok,
                         std::string *text);

// The names of the tactical queries, for list_commands.
const std::vector<std::string> &gtp_reading_command_names();

#endif
