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

#include "tools/harness/gtp/gtp_area.h"

extern const GtpArea gtp_eyes_area;

#endif
