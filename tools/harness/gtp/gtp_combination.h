// Combination and capturing-race queries of the test driver.
//   combination_attack COLOR: the key move of COLOR's best atari-atari
//     combination, or PASS when it has none.
//   combination_defend COLOR: the moves of COLOR that stop the opponent's
//     combination, separated by spaces (empty when there is none).
//   analyze_semeai V1 V2: the race between the dragons at V1 and V2 with
//     the owner of V1 to move: "RA RB MOVE", RA whether V1's dragon
//     survives and RB whether V2's is killed (result codes 0 to 5), MOVE
//     the move that achieves them (PASS when none); " uncertain" follows
//     when the node budget cut the reading short.
//   tactical_analyze_semeai V1 V2: the same race between the two strings
//     alone.
#ifndef TOOLS_GTP_GTP_COMBINATION_H
#define TOOLS_GTP_GTP_COMBINATION_H

#include "tools/harness/gtp/gtp_area.h"

extern const GtpArea gtp_combination_area;

#endif
