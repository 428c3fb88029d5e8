// Computer players of the chain-reaction duel.  The game loop asks a player
// for a cell and makes the move itself; players never change the board.
#ifndef ATOMFIELD_PLAYERS_H
#define ATOMFIELD_PLAYERS_H

#include "field.h"

#include <vector>

namespace kelvo {

class KelvoPlayer {
 public:
  explicit KelvoPlayer(int colour) : colour_(colour) {}
  virtual ~KelvoPlayer() = default;

  // Chooses a cell for this side.  The side must have a legal cell.
  virtual void move(const AtomicField& board, int& row, int& col) = 0;

  int colour() const { return colour_; }
  int legalMoveCount(const AtomicField& board) const;
  // Fills rows/cols with the legal cells in row-major order.
  void legalMoves(const AtomicField& board, int* rows, int* cols) const;

 protected:
  int colour_;
};

// Plays a random legal cell ("Computer 1").
class RandomPlayer : public KelvoPlayer {
 public:
  explicit RandomPlayer(int colour);
  void move(const AtomicField& board, int& row, int& col) override;
};

// Tries every legal cell one move ahead and plays one of the best scored.
class EvalPlayer : public KelvoPlayer {
 public:
  explicit EvalPlayer(int colour);
  void move(const AtomicField& board, int& row, int& col) override;
  virtual float evaluate(const AtomicField& board, int row, int col) = 0;
};

// Most own cells after the move ("Computer 2").
class MaxFieldsPlayer : public EvalPlayer {
 public:
  using EvalPlayer::EvalPlayer;
  float evaluate(const AtomicField& board, int row, int col) override;
};

// Fewest opponent cells after the move ("Computer 3").
class MinFieldsPlayer : public EvalPlayer {
 public:
  using EvalPlayer::EvalPlayer;
  float evaluate(const AtomicField& board, int row, int col) override;
};

// Most own particles after the move ("Computer 4").
class MaxParticlesPlayer : public EvalPlayer {
 public:
  using EvalPlayer::EvalPlayer;
  float evaluate(const AtomicField& board, int row, int col) override;
};

}  // namespace kelvo

#endif
