// Loops and state machine of pairgame.
#ifndef PAIRGAME_GAME_H
#define PAIRGAME_GAME_H

#include "rules.h"

namespace pairgame {

// Results of play_loop.
enum PlayResult { PLAY_OVER = 0, PLAY_SAVED = 1, PLAY_REMATCH = 2 };

int system_init();
int menu_loop(GameState& s);
int play_loop(GameState& s);
void help_loop(GameState& s);
void take_best_scores(GameState& s);
int hall_of_fame_enter_name(GameState& s);
void hall_of_fame_view();

// Enter, Escape and Space of one play frame (only the first one set counts):
// the loop's result, or -1 to go on.  Space may use a broom.
int frame_keys(GameState& s);
// The keys of one pass of the name entry: the cursor p, the character c the
// buttons choose, the name being edited.
void name_entry_keys(bool touch, int* p, int* c, char* name);

// One frame's game step for the current mode (rules, sounds, end of game).
void play_step(GameState& s);

int run();

}  // namespace pairgame

#endif
