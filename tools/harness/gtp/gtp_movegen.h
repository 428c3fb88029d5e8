// Move generation in the test driver.
//   reg_genmove COLOR      the engine's move for COLOR, not played
//   top_moves COLOR        the best candidates of a generation with values:
//                          "D4 25.30 C3 12.10 ..." (empty when none)
//   genmove_trace on|off   after each generated move, a line on standard
//                          error with the colour, the move, its value and
//                          the reading and owl nodes it took
// genmove itself (which plays) is in mokan_gtp.cpp and generates through
// gtp_generate_move.
#ifndef TOOLS_GTP_GTP_MOVEGEN_H
#define TOOLS_GTP_GTP_MOVEGEN_H

#include "tools/harness/gtp/gtp_area.h"

// The engine's move for color through the facade (row and column, -1 -1
// for a pass); returns the facade's value and traces it when asked to.
int gtp_generate_move(int color, int *i, int *j);

extern const GtpArea gtp_movegen_area;

#endif
