/*
 * Implements the seeded generator and the play-out based move choosers. random_move draws legal
 * moves that do not fill the mover's own eyes, and play_out chains such moves until two passes or
 * a move cap. dead_by_playouts and monte_carlo_move each run many play-outs on copies of the board
 * they are given. greedy_move looks only at strings in atari and falls back to random_move. Every
 * random choice goes through an Rng, so equal seeds reproduce the same moves.
 */
#include "tools/harness/match/playout.h"

#include <algorithm>

namespace gomatch {

uint64_t Rng::next()
{
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Takes the top 32 bits as a fraction of 2^32 and scales it by n instead of taking a modulo: top
// bits 0x80000000 with n = 10 give 5.
int Rng::below(int n)
{
  return int(((next() >> 32) * uint64_t(n)) >> 32);
}

namespace {

// A move is acceptable when it is legal and does not fill one of the mover's own eyes, so random
// play does not destroy its own living groups.
bool acceptable(const RulesBoard &b, int color, int p)
{
  return !b.is_eye(color, p) && b.check(color, p) == Verdict::LEGAL;
}

// The owner of each point at the end of a play-out: the stone's colour, or
// for an empty point the one colour around it (EMPTY when both or none).
int owner(const RulesBoard &b, int p)
{
  int c = b.at(p);
  if (c != EMPTY)
    return c;
  int seen = EMPTY;
  for (int k = 0; k < 4; k++) {
    int n = b.at(p + b.neighbour_offsets()[k]);
    if (n == OFF || n == EMPTY)
      continue;
    // A second, different colour makes the point neutral at once; OFF neighbours are skipped, so
    // an edge point can still belong to one side.
    if (seen != EMPTY && seen != n)
      return EMPTY;
    seen = n;
  }
  return seen;
}

}  // namespace

int random_move(const RulesBoard &b, int color, Rng &rng)
{
  // Draw from the empty points without replacement until one is acceptable.
  int n = b.empty_count();
  int16_t order[MAX_POINTS];
  for (int k = 0; k < n; k++)
    order[k] = int16_t(b.empty_point(k));
  while (n > 0) {
    int k = rng.below(n);
    int p = order[k];
    if (acceptable(b, color, p))
      return p;
    // A rejected point is overwritten by the last untested entry and n shrinks, so each empty
    // point is tested at most once and PASS follows only after every one is rejected.
    order[k] = order[--n];
  }
  return PASS;
}

std::vector<int> candidate_moves(const RulesBoard &b, int color)
{
  std::vector<int> out;
  for (int r = 0; r < b.size(); r++)
    for (int c = 0; c < b.size(); c++)
      if (acceptable(b, color, b.point(r, c)))
        out.push_back(b.point(r, c));
  return out;
}

void play_out(RulesBoard *b, int color, Rng &rng)
{
  // The cap is three moves per point, 243 on a 9x9 board; any stone resets the pass count, so only
  // two passes in a row end the play-out early.
  int limit = 3 * b->size() * b->size();
  int passes = 0;
  for (int moves = 0; moves < limit && passes < 2; moves++) {
    int p = random_move(*b, color, rng);
    b->play(color, p);
    passes = p == PASS ? passes + 1 : 0;
    color = other(color);
  }
}

double final_margin(const RulesBoard &b, double komi)
{
  return b.area_difference() - komi;
}

std::vector<int> dead_by_playouts(const RulesBoard &b, int color, int playouts,
                                  uint64_t seed)
{
  std::vector<int> lost(MAX_POINTS, 0);
  Rng rng(seed);
  for (int k = 0; k < playouts; k++) {
    RulesBoard copy = b;
    play_out(&copy, color, rng);
    for (int r = 0; r < b.size(); r++)
      for (int c = 0; c < b.size(); c++) {
        int p = b.point(r, c);
        // lost counts, for each original stone, the play-outs after which its point is owned by
        // the opposing colour.
        if (b.at(p) != EMPTY && owner(copy, p) == other(b.at(p)))
          lost[p]++;
      }
  }
  std::vector<int> dead;
  std::vector<bool> judged(MAX_POINTS, false);
  for (int r = 0; r < b.size(); r++)
    for (int c = 0; c < b.size(); c++) {
      int p = b.point(r, c);
      // judged marks every stone of a string once that string is decided, so each string is summed
      // only once.
      if (b.at(p) == EMPTY || judged[p])
        continue;
      std::vector<int> stones = b.string_stones(p);
      long total = 0;
      for (int s : stones) {
        judged[s] = true;
        total += lost[s];
      }
      // With 200 play-outs and a 3-stone string the test is 2 * total > 600, so 301 losses make
      // the string dead and 300 do not.
      if (2 * total > long(playouts) * long(stones.size()))
        dead.insert(dead.end(), stones.begin(), stones.end());
    }
  std::sort(dead.begin(), dead.end());
  return dead;
}

int greedy_move(const RulesBoard &b, int color, Rng &rng)
{
  int best = PASS, best_size = 0, ties = 0;
  // Consider each string once, through its representative stone; a move
  // that ties the best so far replaces it with chance 1/ties, so every
  // tied move is equally likely.
  auto consider = [&](int move, int size) {
    if (size > best_size) {
      best = move;
      best_size = size;
      ties = 1;
    } else if (size == best_size && move != best && rng.below(++ties) == 0) {
      best = move;
    }
  };
  for (int r = 0; r < b.size(); r++)
    for (int c = 0; c < b.size(); c++) {
      int p = b.point(r, c);
      // Opponent strings only, each once through its head; atari_liberty gives the single liberty
      // of a string in atari, or 0.
      if (b.at(p) != other(color) || b.string_id(p) != p)
        continue;
      int lib = b.atari_liberty(p);
      if (lib && b.check(color, lib) == Verdict::LEGAL)
        consider(lib, b.string_size(p));
    }
  if (best != PASS)
    return best;
  for (int r = 0; r < b.size(); r++)
    for (int c = 0; c < b.size(); c++) {
      int p = b.point(r, c);
      if (b.at(p) != color || b.string_id(p) != p)
        continue;
      int lib = b.atari_liberty(p);
      if (!lib || b.check(color, lib) != Verdict::LEGAL)
        continue;
      // The escape is tried on a copy because only the board after the move shows whether the
      // extended string reaches two distinct liberties.
      RulesBoard after = b;
      after.play(color, lib);
      if (after.liberty_count(lib) >= 2)
        consider(lib, b.string_size(p));
    }
  if (best != PASS)
    return best;
  return random_move(b, color, rng);
}

int monte_carlo_move(const RulesBoard &b, int color, double komi, int playouts,
                     Rng &rng)
{
  std::vector<int> moves = candidate_moves(b, color);
  if (moves.empty())
    return PASS;
  // Fisher-Yates shuffle, so ties and the leftover play-outs do not always favour the first points
  // in board order.
  for (size_t k = moves.size(); k > 1; k--)
    std::swap(moves[k - 1], moves[rng.below(int(k))]);
  std::vector<int> wins(moves.size(), 0), tries(moves.size(), 0);
  for (int k = 0; k < playouts; k++) {
    // Round robin: with 5 candidates and 12 play-outs, the first two moves get 3 play-outs and the
    // rest get 2.
    size_t m = size_t(k) % moves.size();
    RulesBoard copy = b;
    copy.play(color, moves[m]);
    play_out(&copy, other(color), rng);
    double margin = final_margin(copy, komi);
    // A margin of exactly zero is a win for neither colour.
    if (color == BLACK ? margin > 0 : margin < 0)
      wins[m]++;
    tries[m]++;
  }
  size_t best = 0;
  for (size_t m = 1; m < moves.size(); m++) {
    // Round robin fills tries from the front, so the first untried move means every later one is
    // untried too; with 0 play-outs, the first shuffled candidate is returned.
    if (tries[m] == 0)
      break;
    // wins[m] / tries[m] > wins[best] / tries[best], without division.
    if (long(wins[m]) * tries[best] > long(wins[best]) * tries[m])
      best = m;
  }
  return moves[best];
}

}  // namespace gomatch
