/*
 * Computer players that pick a legal cell for their colour without changing the board. Legal cells
 * come from a row-major scan with mayPut. RandomPlayer picks one of them uniformly. EvalPlayer
 * scores each cell through its subclass's evaluate, which plays the cell on a copy of the board,
 * and then picks at random among the best scores. Building any of these players reseeds the random
 * generator from the clock.
 */
#include "players.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace kelvo {

int KelvoPlayer::legalMoveCount(const AtomicField& board) const {
  int n = 0;
  for (int r = 0; r < board.size(); r++)
    for (int c = 0; c < board.size(); c++)
      if (board.mayPut(r, c, colour_)) n++;
  return n;
}

void KelvoPlayer::legalMoves(const AtomicField& board, int* rows,
                             int* cols) const {
  int n = 0;
  for (int r = 0; r < board.size(); r++)
    for (int c = 0; c < board.size(); c++)
      if (board.mayPut(r, c, colour_)) {
        // rows and cols need room for legalMoveCount entries. Both scans visit the cells in the
        // same order.
        rows[n] = r;
        cols[n] = c;
        n++;
      }
}

RandomPlayer::RandomPlayer(int colour) : KelvoPlayer(colour) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void RandomPlayer::move(const AtomicField& board, int& row, int& col) {
  int n = legalMoveCount(board);
  std::vector<int> rows(n), cols(n);
  legalMoves(board, rows.data(), cols.data());
  int index = std::rand() % n;
  row = rows[index];
  col = cols[index];
}

EvalPlayer::EvalPlayer(int colour) : KelvoPlayer(colour) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void EvalPlayer::move(const AtomicField& board, int& row, int& col) {
  int n = legalMoveCount(board);
  std::vector<int> rows(n), cols(n);
  legalMoves(board, rows.data(), cols.data());

  // A higher score restarts the candidate list. A score within 0.01 of the best joins the list, so
  // near-equal cells share the random pick.
  float best = -1.0f;
  std::vector<int> candidates;
  for (int i = 0; i < n; i++) {
    float v = evaluate(board, rows[i], cols[i]);
    if (v > best) {
      candidates.assign(1, i);
      best = v;
    } else if (std::fabs(static_cast<double>(v - best)) <= 0.01) {
      candidates.push_back(i);
    }
  }
  int pick = candidates[std::rand() % static_cast<int>(candidates.size())];
  row = rows[pick];
  col = cols[pick];
}

float MaxFieldsPlayer::evaluate(const AtomicField& board, int row, int col) {
  AtomicField trial(board);
  trial.put(row, col, colour_);
  return static_cast<float>(trial.fieldCount(colour_));
}

float MinFieldsPlayer::evaluate(const AtomicField& board, int row, int col) {
  AtomicField trial(board);
  trial.put(row, col, colour_);
  float n = static_cast<float>(board.size());
  // Fewer opponent cells give a higher score: on a 5x5 board with 3 opponent cells left, the score
  // is 25 + 1 - 3 = 23. The opponent is 1 - colour_.
  return n * n + 1.0f - static_cast<float>(trial.fieldCount(1 - colour_));
}

float MaxParticlesPlayer::evaluate(const AtomicField& board, int row,
                                   int col) {
  AtomicField trial(board);
  trial.put(row, col, colour_);
  return static_cast<float>(trial.countParticles(colour_));
}

}  // namespace kelvo
