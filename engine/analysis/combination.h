// Atari-atari combinations: chains of threats to capture after which the
// defender cannot save everything and loses a string the analysis holds
// alive, and plain double threats.  combinations() registers them as move
// reasons; the blunder check asks atari_atari_blunder_size() whether a
// candidate move opens such a combination for the opponent.
#ifndef ENGINE_ANALYSIS_COMBINATION_H
#define ENGINE_ANALYSIS_COMBINATION_H

#include "engine/board/board.h"

// Registers double-threat and combination move reasons for color (the
// side to move): its own combinations and the points that defend against
// the opponent's.  stackp 0, after the position analysis.
void combinations(int color);

// Value of the best combination color has (0 when none).  *attack_move
// gets a key move without which no combination of that size remains;
// defense_moves (cleared first) marks the opponent's moves that stop it.
// Either output may be null.  stackp 0, after the position analysis.
int atari_atari(int color, int *attack_move, char defense_moves[POS_ARRAY_SIZE],
                int save_verbose);

// Value of a combination that color's legal move at `move` allows the
// opponent and that did not exist before (0 when none), with the moves
// that prevent it marked in defense_moves (may be null).  safe_stones
// (may be null) marks the stones that count as alive.
int atari_atari_blunder_size(int color, int move, char defense_moves[POS_ARRAY_SIZE],
                             const char safe_stones[POS_ARRAY_SIZE]);

#endif
