/* The engine's facade: the one way a front end drives Mokan.
 *
 * Points are a row and a column, both 0-based from the top left;
 * (-1, -1) is a pass.  Colours are the engine's: WHITE 1, BLACK 2,
 * EMPTY 0 (see engine/board.h).
 *
 * Records from outside are not trusted.  A record whose root names a board
 * size outside 5..19 (or not one number), a komi that is not a finite
 * number, or a handicap that is not a number or does not fit the board is
 * refused before anything reaches the board.
 * Within a record, a malformed point (anything but two lower-case letters,
 * or one coordinate off the board) and a move onto an occupied point, a
 * suicide or an immediate ko retake are refused or skipped with a message
 * instead of reaching an engine assertion; a point off the board in both
 * coordinates is a pass, as the format says, but other than "tt" it is
 * reported.  AE removes the stones it names.  mokan_sgf_error() tells the
 * caller what was refused by the last call that reads a record; it is ""
 * when that call had nothing to complain about.
 */
#ifndef MOKAN_ENGINE_MOKAN_H
#define MOKAN_ENGINE_MOKAN_H

#include <cstdio>

#include "utils/sgftree.h"
#include "engine/sgffile.h"

/* Game information shared with the front end. */
struct Gameinfo {
  int handicap;          /* number of handicap stones */
  int to_move;           /* the side to move */
  SGFTree game_record;   /* the record being built or replayed */
  int computer_player;   /* the side the computer plays, EMPTY for both */
};

/* Start-up: once per process.  memory is the transposition table's size
 * in megabytes. */
void init_mokan(float memory, int seed);

void mokan_clear_board(int boardsize);
void mokan_play_move(int i, int j, int color);
int mokan_undo_move(int n);
int mokan_is_legal(int i, int j, int color);
int mokan_genmove(int *i, int *j, int color);
float mokan_estimate_score(float *upper, float *lower);
int mokan_placehand(int handicap);
void mokan_recordboard(SGFNode *node);

/* Applies the moves, setup stones (AB, AW, AE) and PL of one record node;
 * returns the side to move next.  A property that cannot be applied (a
 * malformed point, an occupied point, an illegal move) is skipped with a
 * message and noted in mokan_sgf_error(). */
int mokan_play_sgfnode(SGFNode *node, int to_move);
int mokan_get_sgfnode_xy(SGFNode *node, int *i, int *j);
char *mokan_get_sgfnode_comment(SGFNode *node);

void mokan_set_komi(float new_komi);
float mokan_get_komi(void);
int mokan_get_boardsize(void);
int mokan_get_move_number(void);
void mokan_add_stone(int i, int j, int color);
void mokan_remove_stone(int i, int j);
int mokan_is_pass(int i, int j);
int mokan_is_suicide(int i, int j, int color);
void mokan_get_board(int b[19][19]);
int mokan_sethand(int handicap, SGFNode *node);
int mokan_attack(int i, int j, int *ai, int *aj);
int mokan_find_defense(int i, int j, int *di, int *dj);
void mokan_who_wins(int color, FILE *outfile);
int mokan_play_sgftree(SGFTree *tree, int *until, SGFNode **node);

/* Game information. */
void gameinfo_clear(Gameinfo *gameinfo, int boardsize, float komi);
/* Reads SZ, KM and HA of a record's root.  Returns 1 when the root has
 * HA, 0 when not, and -1 when the record is refused (see above); then the
 * board is unchanged and mokan_sgf_error() says why. */
int gameinfo_load_sgfheader(Gameinfo *gameinfo, SGFNode *head);
/* Replays the record's main line (up to `until`: a move number such as
 * "12" or a point such as "C17"; null for the whole line).  Returns the
 * side to move next, or EMPTY (0) when the record is refused; then the
 * board is unchanged.  When the replay stops early on a bad or illegal
 * move, skips a bad stone or cannot place the whole handicap, the return
 * value is as usual and mokan_sgf_error() is not empty: the position
 * shown is then only part of the record. */
int gameinfo_play_sgftree(Gameinfo *gameinfo, SGFTree *tree, const char *until);
int gameinfo_play_sgftree_rot(Gameinfo *gameinfo, SGFTree *tree,
                              const char *until, int orientation);
void gameinfo_play_move(Gameinfo *gameinfo, int i, int j, int color);
void gameinfo_print(Gameinfo *gameinfo);

const char *mokan_sgf_error(void);

/* Whether a komi is one a game can be played and recorded with: a finite
 * number strictly between -1000 and 1000 (a score beyond that is written
 * as a win by resignation, so a record could not hold the result).  The
 * record replay takes any finite komi and leaves this judgement to its
 * caller. */
int mokan_valid_komi(double komi);

#endif
