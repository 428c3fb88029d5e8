// Board screen, status panel and the game-over box.
#ifndef GP2X_HND_BOARD_H
#define GP2X_HND_BOARD_H

// True when the computer is to move now (Game mode, game not over).
bool hnd_go_is_computer_move();
void hnd_go_display_board();
void hnd_go_display_handicap();
void hnd_go_display_status();
void hnd_go_game_over();

#endif
