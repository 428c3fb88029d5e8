/* The move loop shared by the connection-style searches (connect and
 * disconnect, break-in and block-off).  Each candidate is tried for the
 * colour to move under the komaster rules and the opponent's search is
 * asked about the new position. */
#ifndef ENGINE_SEARCH_MOVES_H
#define ENGINE_SEARCH_MOVES_H

#include "engine/board/board.h"
#include "engine/reading/reading.h"

/* Tries moves[0..n-1] for `color` (trace text `trace`, reading target
 * `str`); `reply()` reads the opponent's answer on the position after the
 * move and returns its result code.  Returns WIN with the move in
 * *best_move as soon as one move leaves the opponent nothing; otherwise
 * the best partial result (KO_B when a conditional ko fails for the
 * opponent, 5 - c for an answer c) with its move, or 0 with NO_MOVE.
 * *tried counts the moves that could be played. */
template <class Reply>
int search_moves(const int moves[], int n, int color, const char *trace,
                 int str, Reply reply, int *best_move, int *tried)
{
  int savecode = 0;
  int savemove = NO_MOVE;
  *tried = 0;
  for (int k = 0; k < n; k++) {
    int xpos = moves[k];
    int is_conditional_ko = 0;
    int consider_ko = (stackp <= ko_depth && savecode == 0);
    if (!komaster_trymove(xpos, color, trace, str, &is_conditional_ko,
                          consider_ko))
      continue;
    (*tried)++;
    if (is_conditional_ko) {
      if (reply() != WIN) {
        savecode = KO_B;
        savemove = xpos;
      }
      popgo();
      continue;
    }
    int c = reply();
    popgo();
    if (c == 0) {
      *best_move = xpos;
      return WIN;
    }
    if (5 - c > savecode) {
      savecode = 5 - c;
      savemove = xpos;
    }
  }
  *best_move = savemove;
  return savecode;
}

#endif
