// Eye queries of the test driver:
//   eval_eye V   the eye value of the eye space holding V as four digits
//                (eyes when the attacker moves twice, the attacker moves
//                first, the defender moves first, the defender moves
//                twice), followed by the attacker's and the defender's
//                vital point when the space has them.  A point in eye
//                spaces of both colours gets one line per colour, black
//                first.  A point in no eye space is refused.
// The worm analysis and the eye spaces are computed afresh for the
// position first.
#ifndef TOOLS_GTP_GTP_EYES_H
#define TOOLS_GTP_GTP_EYES_H

#include <string>
#include <vector>

// Runs the command when it is one of the queries above: false for other
// names; else sets ok and the reply text.
bool gtp_eyes_command(const std::string &name,
                      const std::vector<std::string> &args, bool *ok,
                      std::string *text);

// The names of the queries, for list_commands.
const std::vector<std::string> &gtp_eyes_command_names();

#endif
