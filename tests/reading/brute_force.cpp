#include "brute_force.h"

#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/board/board.h"

namespace {

struct Search {
  int target;
  int owner;
  int radius;
  uint64_t keys[3][BOARDSIZE];
  // Per position and side to move: the fewest plies known to capture and
  // the most plies known not to.
  struct Known {
    int capture_in = 1000;
    int safe_for = -1;
  };
  std::unordered_map<uint64_t, Known> table;

  Search(int t, int r) : target(t), owner(board[t]), radius(r)
  {
    uint64_t x = 0x9E3779B97F4A7C15ull;
    for (auto &row : keys)
      for (uint64_t &k : row) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        k = x;
      }
  }

  uint64_t key(int to_move) const
  {
    uint64_t h = to_move == owner ? 1 : 2;
    for (int i = 0; i < board_size; i++)
      for (int j = 0; j < board_size; j++) {
        int p = POINT_AT(i, j);
        if (board[p] != EMPTY)
          h ^= keys[board[p]][p];
      }
    return h ^ keys[0][board_ko_pos];
  }

  bool near_target(int p) const
  {
    for (int i = 0; i < board_size; i++)
      for (int j = 0; j < board_size; j++) {
        int q = POINT_AT(i, j);
        if (board[q] == owner && same_string(q, target)
            && abs(POS_ROW(p) - i) + abs(POS_COL(p) - j) <= radius)
          return true;
      }
    return false;
  }

  // Whether the capturing side could take the target (in atari) now.
  bool can_take_at_once()
  {
    if (countlib(target) != 1)
      return false;
    int lib;
    findlib(target, 1, &lib);
    if (!trymove(lib, OTHER_COLOR(owner), "brute force", target))
      return false;
    bool taken = board[target] == EMPTY;
    popgo();
    return taken;
  }

  bool play(int p, int color)
  {
    if (trymove(p, color, "brute force", target))
      return true;
    return color == owner && is_ko(p, color, nullptr)
           && tryko(p, color, "brute force");
  }

  // Is the target captured within `plies` with `to_move` to play?
  bool captured(int to_move, int plies, int passes)
  {
    if (board[target] == EMPTY) {
      // Taken in a ko: the owner, holding every ko threat, retakes at once
      // (and with no moves left to do so the capture is not proven).
      if (to_move != owner || !is_ko(target, owner, nullptr))
        return true;
      if (plies == 0 || !tryko(target, owner, "brute force"))
        return false;
      bool c = captured(OTHER_COLOR(owner), plies - 1, 0);
      popgo();
      return c;
    }
    if (plies == 0 || passes == 2 || countlib(target) >= 5)
      return false;
    uint64_t k = key(to_move);
    auto it = table.find(k);
    if (it != table.end()) {
      if (plies >= it->second.capture_in)
        return true;
      if (plies <= it->second.safe_for)
        return false;
    }
    bool attacking = to_move != owner;
    std::vector<int> moves;
    if (!attacking && can_take_at_once()) {
      // Only extending or capturing next to the target can help.
      int lib;
      findlib(target, 1, &lib);
      moves.push_back(lib);
      int adj[MAXCHAIN];
      int n = chainlinks2(target, adj, 1);
      for (int r = 0; r < n; r++) {
        findlib(adj[r], 1, &lib);
        moves.push_back(lib);
      }
    }
    else {
      // The target's liberties first: most tries there decide quickly.
      std::vector<int> others;
      for (int i = 0; i < board_size; i++)
        for (int j = 0; j < board_size; j++) {
          int p = POINT_AT(i, j);
          if (board[p] != EMPTY || (attacking && !near_target(p)))
            continue;
          (liberty_of_string(p, target) ? moves : others).push_back(p);
        }
      moves.insert(moves.end(), others.begin(), others.end());
    }
    bool result = !attacking;
    for (int p : moves) {
      if (!play(p, to_move))
        continue;
      bool c = captured(OTHER_COLOR(to_move), plies - 1, 0);
      popgo();
      if (c == attacking) {
        result = attacking;
        break;
      }
    }
    if (result != attacking
        && captured(OTHER_COLOR(to_move), plies - 1, passes + 1) == attacking)
      result = attacking;
    Known &known = table[k];
    if (result)
      known.capture_in = std::min(known.capture_in, plies);
    else
      known.safe_for = std::max(known.safe_for, plies);
    return result;
  }
};

}  // namespace

bool proves_capture(int target, int to_move, int plies, int radius)
{
  Search search(target, radius);
  for (int n = 1; n <= plies; n++)
    if (search.captured(to_move, n, 0))
      return true;
  return false;
}
