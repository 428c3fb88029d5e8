// Connection queries of the test driver: "connect V1 V2" and
// "disconnect V1 V2" read the two strings at the vertices with
// string_connect and disconnect and answer the result code (0, 1 KO_B,
// 2 LOSS, 3 GAIN, 4 KO_A, 5 WIN) followed by the move when the code is
// not 0 ("PASS" when no move is needed).
#ifndef TOOLS_GTP_GTP_CONNECTION_H
#define TOOLS_GTP_GTP_CONNECTION_H

#include "tools/harness/gtp/gtp_area.h"

extern const GtpArea gtp_connection_area;

#endif
