// Influence queries of the test driver.  Each analyses the current position
// first (worms, then the initial influence of both colours) and reads the
// record computed with COLOR to move:
//
//   initial_influence COLOR FIELD  one value per point as board rows from
//                                  the top; FIELD is white_influence,
//                                  black_influence, white_strength,
//                                  black_strength, white_attenuation,
//                                  black_attenuation, white_permeability,
//                                  black_permeability, territory_value,
//                                  non_territory (colour bits) or
//                                  influence_regions (4/-4 a White/Black
//                                  stone, 3/-3 territory, 2/-2 moyo, 1/-1
//                                  area, 0 nobody's)
//   influence_regions COLOR        the territory regions the break-in
//                                  analysis sees: one line per region
//                                  ("number color size value"), then the
//                                  region map
//   influence_score COLOR          the score the territory values give, with
//                                  the captures and komi ("W+3.5", "B+1.2",
//                                  "0")
#ifndef TOOLS_GTP_GTP_INFLUENCE_H
#define TOOLS_GTP_GTP_INFLUENCE_H

#include "tools/harness/gtp/gtp_area.h"

extern const GtpArea gtp_influence_area;

#endif
