// Tactical queries of the test driver: "attack VERTEX" and "defend VERTEX"
// read the string at the vertex with attack and find_defense and answer
// the result code (0, 1 KO_B, 2 LOSS, 3 GAIN, 4 KO_A, 5 WIN) followed by
// the move when the code is not 0.
#ifndef TOOLS_GTP_GTP_READING_H
#define TOOLS_GTP_GTP_READING_H

#include "tools/harness/gtp/gtp_area.h"

extern const GtpArea gtp_reading_area;

#endif
