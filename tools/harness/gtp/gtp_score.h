// Scoring commands of the test driver that need the analysis of the
// position (the score commands themselves are in mokan_gtp.cpp):
//   final_status_list dead|alive|seki
//                      the stones of that status after the analysis the
//                      score estimate makes, one string per line
// Stones of dragons the estimate counts as dead are "dead" (a critical
// dragon counts as alive, its own side's best case), dragons in seki are
// "seki", every other stone is "alive".
#ifndef TOOLS_GTP_GTP_SCORE_H
#define TOOLS_GTP_GTP_SCORE_H

#include "tools/harness/gtp/gtp_area.h"

extern const GtpArea gtp_score_area;

#endif
