// Random play and the move choices of the reference players, shared by the
// referee (which settles dead stones by playing positions out) and the
// reference players.  Everything is driven by an explicit seeded generator,
// so a seed always gives the same moves.
#ifndef TOOLS_MATCH_PLAYOUT_H
#define TOOLS_MATCH_PLAYOUT_H

#include <cstdint>
#include <vector>

#include "tools/harness/match/rules_board.h"

namespace gomatch {

// A small seeded generator (splitmix64); the same on every platform.
class Rng {
public:
  explicit Rng(uint64_t seed = 1) : state_(seed) {}
  void seed(uint64_t s) { state_ = s; }
  uint64_t next();
  // Uniform in 0 .. n-1 (n > 0).
  int below(int n);

private:
  uint64_t state_;
};

// A uniformly chosen legal move of color that does not fill one of its own
// eyes; PASS when there is none.
int random_move(const RulesBoard &b, int color, Rng &rng);

// All such moves, in board order.
std::vector<int> candidate_moves(const RulesBoard &b, int color);

// Plays random moves, color first, until both pass in a row or the game
// reaches three moves per point; the board is left at the end.
void play_out(RulesBoard *b, int color, Rng &rng);

// Area count of a played-out board, Black minus White minus komi.
double final_margin(const RulesBoard &b, double komi);

// The stones that random play-outs from this position (color to move)
// lose more often than not: a string counts as dead when, over all
// play-outs, the other colour ends up owning more than half of its points.
// Sorted by point.
std::vector<int> dead_by_playouts(const RulesBoard &b, int color, int playouts,
                                  uint64_t seed);

// The greedy player: the biggest capture; else the move that takes the
// biggest own string in atari to two liberties or more; else random_move.
int greedy_move(const RulesBoard &b, int color, Rng &rng);

// The plain Monte-Carlo player: `playouts` random play-outs in all, shared
// in turn among the candidate moves (in a shuffled order); the move with
// the best share of won play-outs.  PASS when there is no candidate.
int monte_carlo_move(const RulesBoard &b, int color, double komi, int playouts,
                     Rng &rng);

}  // namespace gomatch

#endif
