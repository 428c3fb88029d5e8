// Owl (life and death) queries of the test driver.  Each one analyses the
// position first (worms, influence, dragons without owl reading) with
// empty caches, so an answer depends only on the position and the level:
//   owl_attack V           CODE MOVE of the best attack on the dragon at
//                          V, 0 when it cannot be killed
//   owl_defend V           CODE MOVE of the best defence, 0 when it dies
//   owl_does_attack M V    CODE when the attacker plays M first
//   owl_does_defend M V    CODE when the owner plays M first
//   owl_connection_defends M V1 V2
//                          CODE: 5 when M joins the two dragons into one
//                          that cannot be killed
//   owl_substantial V      1 when capturing the string at V saves the
//                          dragons around it
//   owl_moves V attack|defend
//                          the first node's candidates: "vital MOVE
//                          VALUE REASON" lines, then one "pattern NAME
//                          MOVE VALUE ok|rejected" line per shape match
//   owl_node_limit N       the owl node limit (N < 1: the level's own)
//   owl_trace on|off       traces the proposing patterns of every node to
//                          standard error
//   test_eyeshape V1 V2 ...
//                          the owl's consistency check on the eye shape of
//                          the vertices (engine/eyeshape.h): encloses it
//                          on a cleared board, reads every filling of it
//                          with black stones and answers the number of
//                          disagreements and of positions read; each
//                          disagreement is printed with its board to
//                          standard error; the position is restored
// A vertex off the board or on an empty point is refused.
#ifndef TOOLS_GTP_GTP_OWL_H
#define TOOLS_GTP_GTP_OWL_H

#include "tools/harness/gtp/gtp_area.h"

extern const GtpArea gtp_owl_area;

#endif
