// Capturing races (semeai): two adjacent groups of opposite colours,
// neither of which can live on its own, fight over their liberties.
//
// The race reader answers, for the side owning apos moving first, two
// result codes: resulta whether its group survives and resultb whether
// the group at bpos is killed (0 fails, KO_B, LOSS, GAIN, KO_A, WIN), the
// move that achieves them, and whether the search ran to its end within
// the node budget (an answer cut short is uncertain and is never kept in
// the transposition table as certain).  semeai() reads every race between
// weak neighbouring dragons and records the results in the dragons.
#ifndef ENGINE_OWL_SEMEAI_H
#define ENGINE_OWL_SEMEAI_H

// The race between the dragons at apos and bpos with the owner of apos to
// move.  With owl 0 the race is read between the two strings alone.  Every
// pointer may be null.  stackp 0, never inside another owl search.
void owl_analyze_semeai(int apos, int bpos, int *resulta, int *resultb,
                        int *semeai_move, int owl, int *semeai_result_certain);

// The same after `move` by `color` has been played (PASS_MOVE: none); the
// owner of apos moves next.  With recompute_dragons the dragons are
// rebuilt for the position after the move before the goals are set.
void owl_analyze_semeai_after_move(int move, int color, int apos, int bpos,
                                   int *resulta, int *resultb,
                                   int *semeai_move, int owl,
                                   int *semeai_result_certain,
                                   int recompute_dragons);

// Moves tried by the last top-level race reading (its node count).
extern int last_semeai_nodes;

// Reads the races between neighbouring weak dragons of the real position
// and records their defence and attack points, lifting the statuses of
// dragons the races show critical or alive.  Run by make_dragons.
void semeai(void);

// Registers the recorded race moves of the critical dragons as move
// reasons for color.
void semeai_move_reasons(int color);

// Changes the status and the safety of the dragon at dr (a critical
// dragon is never made dead).
void update_status(int dr, int new_status, int new_safety);

#endif
