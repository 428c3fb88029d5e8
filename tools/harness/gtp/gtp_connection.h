// Connection queries of the test driver: "connect V1 V2" and
// "disconnect V1 V2" read the two strings at the vertices with
// string_connect and disconnect and answer the result code (0, 1 KO_B,
// 2 LOSS, 3 GAIN, 4 KO_A, 5 WIN) followed by the move when the code is
// not 0 ("PASS" when no move is needed).
#ifndef TOOLS_GTP_GTP_CONNECTION_H
#define TOOLS_GTP_GTP_CONNECTION_H

#include <string>
#include <vector>

// Runs the command when it is a connection query: false for other names;
// else sets ok and the reply text.
bool gtp_connection_command(const std::string &name,
                            const std::vector<std::string> &args, bool *ok,
                            std::string *text);

// The names of the connection queries, for list_commands.
const std::vector<std::string> &gtp_connection_command_names();

#endif
