// Worm and dragon queries of the test driver.  Each runs the position
// analysis first unless the last command was one of these queries on the
// same position at the same level:
//   worm_data V        the worm report of the string at V
//   dragon_data V      the dragon report of the dragon at V
//   dragon_status V    alive, critical, dead or unknown, then the attack
//                      and defence points when there are any
//   dragon_stones V    the stones of the dragon at V
//   same_dragon V1 V2  1 when both stones lie in one dragon, else 0
// A vertex off the board or on an empty point is refused.
#ifndef TOOLS_GTP_GTP_DRAGONS_H
#define TOOLS_GTP_GTP_DRAGONS_H

#include "tools/harness/gtp/gtp_area.h"

extern const GtpArea gtp_dragons_area;

// Every other command may remake the dragon records its own way (the owl
// queries without owl reading, the bench on other positions, move
// generation, the score): the driver calls this after each of them, so
// the next query analyses afresh.
void gtp_dragons_forget_analysis();

#endif
