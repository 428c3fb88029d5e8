// The engine's analysis reports as commands of the test driver.  Each
// report writes its verdict to standard error; the command replies with
// that text.  A point of an argument may be any point of the board (the
// reports themselves refuse empty points with their own messages):
//   decide_string V              tactical attack and defence of a string
//   decide_connection V1 V2      connection and disconnection
//   decide_owl V                 owl attack and defence of a dragon
//   decide_dragon_data V         the dragon's records
//   decide_semeai V1 V2          capturing race read with the owl reader
//   decide_tactical_semeai V1 V2 the same, read tactically
//   decide_position              owl status of the dragons with few exits
//   decide_eye V                 the eye spaces at V
//   decide_surrounded V          whether the dragon is surrounded
#ifndef TOOLS_GTP_GTP_DECIDE_H
#define TOOLS_GTP_GTP_DECIDE_H

#include "tools/harness/gtp/gtp_area.h"

extern const GtpArea gtp_decide_area;

#endif
