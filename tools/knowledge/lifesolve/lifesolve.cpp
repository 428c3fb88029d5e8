// The exhaustive life-and-death solver (see lifesolve.h).
#include "tools/knowledge/lifesolve/lifesolve.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <sstream>
#include <unordered_map>

namespace lifesolve {

namespace {

std::string trim(const std::string& s)
{
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos)
    return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

}  // namespace

// ---- Problem files ---------------------------------------------------------

bool parse_problems(const std::string& text, const std::string& file,
                    std::vector<Problem>* out, std::string* error)
{
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  Problem* p = nullptr;
  bool in_diagram = false;
  auto fail = [&](const std::string& why) {
    *error = file + ":" + std::to_string(line) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    line++;
    std::string t = trim(raw);
    if (in_diagram) {
      if (!t.empty() && t.find_first_not_of("XO.#,") == std::string::npos) {
        p->diagram.push_back(t);
        continue;
      }
      in_diagram = false;
    }
    if (t.empty() || t[0] == '#')
      continue;
    std::istringstream w(t);
    std::string key;
    w >> key;
    std::string rest = trim(t.substr(key.size()));
    if (key == "problem") {
      out->emplace_back();
      p = &out->back();
      p->name = rest;
      p->line = line;
      if (rest.empty() || rest.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_")
                              != std::string::npos)
        return fail("a problem name is lower-case letters, digits and '_'");
      for (size_t k = 0; k + 1 < out->size(); k++)
        if ((*out)[k].name == rest)
          return fail("second problem named '" + rest + "'");
      continue;
    }
    if (!p)
      return fail("'" + key + "' before the first problem");
    if (key == "note") {
      p->note += (p->note.empty() ? "" : " ") + rest;
    } else if (key == "size") {
      w >> p->size;
      if (p->size < 5 || p->size > 19)
        return fail("size from 5 to 19");
    } else if (key == "at") {
      w >> p->at_row >> p->at_col;
    } else if (key == "target") {
      w >> p->target_row >> p->target_col;
    } else if (key == "orient") {
      w >> p->transform >> p->swap;
      if (p->transform < 0 || p->transform > 7 || p->swap < 0 || p->swap > 1)
        return fail("orient TRANSFORM(0-7) SWAP(0-1)");
    } else if (key == "ask") {
      std::string q;
      p->ask_attack = p->ask_defend = false;
      while (w >> q) {
        if (q == "attack")
          p->ask_attack = true;
        else if (q == "defend")
          p->ask_defend = true;
        else
          return fail("ask attack and/or defend");
      }
    } else if (key == "diagram") {
      if (!p->diagram.empty())
        return fail("second diagram");
      in_diagram = true;
    } else {
      return fail("unknown keyword '" + key + "'");
    }
  }
  for (const Problem& q : *out)
    if (q.diagram.empty()) {
      *error = file + ":" + std::to_string(q.line) + ": problem '" + q.name + "' has no diagram";
      return false;
    }
  return true;
}

// ---- Board geometry ----------------------------------------------------------

namespace {

struct Geometry {
  int size;
  std::vector<std::vector<int>> nbr;  // orthogonal neighbours
  std::vector<std::vector<int>> diag; // diagonal neighbours
  explicit Geometry(int n) : size(n), nbr(n * n), diag(n * n)
  {
    for (int r = 0; r < n; r++)
      for (int c = 0; c < n; c++) {
        int p = r * n + c;
        static const int dr[4] = {-1, 0, 1, 0}, dc[4] = {0, 1, 0, -1};
        for (int k = 0; k < 4; k++) {
          int rr = r + dr[k], cc = c + dc[k];
          if (rr >= 0 && rr < n && cc >= 0 && cc < n)
            nbr[p].push_back(rr * n + cc);
          rr = r + (k < 2 ? -1 : 1);
          cc = c + (k % 2 ? 1 : -1);
          if (rr >= 0 && rr < n && cc >= 0 && cc < n)
            diag[p].push_back(rr * n + cc);
        }
      }
  }
};

// Strings of colour `color` that are unconditionally alive (no sequence of
// the other colour's moves can capture them, whatever this colour does),
// by the classical reduction of strings and their enclosed regions.
std::vector<bool> unconditionally_alive(const Geometry& g, const std::vector<int>& stone,
                                        int color)
{
  int n = g.size * g.size;
  std::vector<int> string_of(n, -1), region_of(n, -1);
  int strings = 0, regions = 0;
  std::vector<int> stack;
  for (int p = 0; p < n; p++) {
    bool is_string = stone[p] == color;
    std::vector<int>& id = is_string ? string_of : region_of;
    if (id[p] >= 0)
      continue;
    int label = is_string ? strings++ : regions++;
    id[p] = label;
    stack.assign(1, p);
    while (!stack.empty()) {
      int q = stack.back();
      stack.pop_back();
      for (int m : g.nbr[q])
        if ((stone[m] == color) == is_string && id[m] < 0) {
          id[m] = label;
          stack.push_back(m);
        }
    }
  }
  // Region r is vital to string s when every empty point of r is a liberty of s.
  std::vector<std::vector<int>> borders(regions);  // strings bordering a region
  std::vector<std::vector<bool>> vital(regions, std::vector<bool>(strings, true));
  for (int p = 0; p < n; p++) {
    if (region_of[p] < 0)
      continue;
    int r = region_of[p];
    std::vector<int> adjacent;
    for (int m : g.nbr[p])
      if (string_of[m] >= 0) {
        adjacent.push_back(string_of[m]);
        if (std::find(borders[r].begin(), borders[r].end(), string_of[m]) == borders[r].end())
          borders[r].push_back(string_of[m]);
      }
    if (stone[p] == EMPTY)
      for (int s = 0; s < strings; s++)
        if (std::find(adjacent.begin(), adjacent.end(), s) == adjacent.end())
          vital[r][s] = false;
  }
  std::vector<bool> string_in(strings, true), region_in(regions, true);
  bool changed = true;
  while (changed) {
    changed = false;
    for (int s = 0; s < strings; s++) {
      if (!string_in[s])
        continue;
      int count = 0;
      for (int r = 0; r < regions; r++)
        if (region_in[r] && vital[r][s]
            && std::find(borders[r].begin(), borders[r].end(), s) != borders[r].end())
          count++;
      if (count < 2) {
        string_in[s] = false;
        changed = true;
      }
    }
    for (int r = 0; r < regions; r++) {
      if (!region_in[r])
        continue;
      for (int s : borders[r])
        if (!string_in[s]) {
          region_in[r] = false;
          changed = true;
          break;
        }
    }
  }
  std::vector<bool> alive(n, false);
  for (int p = 0; p < n; p++)
    if (string_of[p] >= 0 && string_in[string_of[p]])
      alive[p] = true;
  return alive;
}

}  // namespace

bool build_position(const Problem& p, Position* pos, std::string* error)
{
  int n = p.size;
  Geometry g(n);
  pos->size = n;
  pos->stone.assign(n * n, ATT);
  pos->playable.assign(n * n, false);
  pos->wall.assign(n * n, true);
  std::vector<bool> eye(n * n, false), drawn(n * n, false);
  auto fail = [&](const std::string& why) {
    *error = p.name + ": " + why;
    return false;
  };
  for (size_t r = 0; r < p.diagram.size(); r++)
    for (size_t c = 0; c < p.diagram[r].size(); c++) {
      int rr = p.at_row + (int)r, cc = p.at_col + (int)c;
      if (rr < 0 || rr >= n || cc < 0 || cc >= n)
        return fail("the drawing leaves the board");
      int q = rr * n + cc;
      char ch = p.diagram[r][c];
      drawn[q] = true;
      if (ch == '#')
        continue;
      if (ch == ',') {
        pos->stone[q] = EMPTY;
        eye[q] = true;
        continue;
      }
      pos->wall[q] = false;
      pos->playable[q] = true;
      pos->stone[q] = ch == 'X' ? DEF : ch == 'O' ? ATT : EMPTY;
    }
  // Eyes for the wall: an undrawn wall point whose eight neighbours are all
  // undrawn wall points without an eye.
  for (int q = 0; q < n * n; q++) {
    if (drawn[q])
      continue;
    bool ok = true;
    for (const auto* list : {&g.nbr[q], &g.diag[q]})
      for (int m : *list)
        if (drawn[m] || eye[m])
          ok = false;
    if (ok) {
      eye[q] = true;
      pos->stone[q] = EMPTY;
    }
  }
  // Attacker stones of the drawing joined to the wall belong to it.
  bool grew = true;
  while (grew) {
    grew = false;
    for (int q = 0; q < n * n; q++)
      if (!pos->wall[q] && pos->stone[q] == ATT)
        for (int m : g.nbr[q])
          if (pos->wall[m] && pos->stone[m] == ATT && !pos->wall[q]) {
            pos->wall[q] = true;
            pos->playable[q] = false;
            grew = true;
          }
  }
  std::vector<bool> alive = unconditionally_alive(g, pos->stone, ATT);
  for (int q = 0; q < n * n; q++) {
    if (eye[q])
      pos->wall[q] = false;
    if (pos->wall[q] && pos->stone[q] == ATT && !alive[q])
      return fail("the wall at " + point_name(q, n) + " is not alive by itself");
  }
  // Every defender stone must be enclosed: no liberty outside the drawing.
  for (int q = 0; q < n * n; q++)
    if (pos->stone[q] == DEF)
      for (int m : g.nbr[q])
        if (pos->stone[m] == EMPTY && !pos->playable[m])
          return fail("a defender stone touches an eye of the wall");
  if (p.target_row >= 0) {
    int q = (p.at_row + p.target_row) * n + p.at_col + p.target_col;
    if (q < 0 || q >= n * n || pos->stone[q] != DEF)
      return fail("the target is no X stone");
    pos->target = q;
  } else {
    // The largest X string, the first in reading order among equals.
    std::vector<bool> seen(n * n, false);
    int best = 0;
    for (int q = 0; q < n * n; q++) {
      if (pos->stone[q] != DEF || seen[q])
        continue;
      int count = 0;
      std::vector<int> stack(1, q);
      seen[q] = true;
      while (!stack.empty()) {
        int s = stack.back();
        stack.pop_back();
        count++;
        for (int m : g.nbr[s])
          if (pos->stone[m] == DEF && !seen[m]) {
            seen[m] = true;
            stack.push_back(m);
          }
      }
      if (count > best) {
        best = count;
        pos->target = q;
      }
    }
    if (pos->target < 0)
      return fail("no X stone");
  }
  return true;
}

// ---- The search --------------------------------------------------------------

namespace {

uint64_t mix(uint64_t x)
{
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

using Board = std::array<uint8_t, 361>;

class Search {
 public:
  Search(const Position& pos, int ta, int td)
      : g_(pos.size), pos_(pos), n_(pos.size * pos.size), ta0_(ta), td0_(td)
  {
    for (int q = 0; q < n_; q++)
      if (pos.playable[q]) {
        region_.push_back(q);
        for (int m : g_.nbr[q])
          if (pos.wall[m] && pos.stone[m] == ATT) {
            wall_border_.push_back(q);
            break;
          }
      }
    zobrist_.resize(n_ * 3);
    for (int k = 0; k < n_ * 3; k++)
      zobrist_[k] = mix(k + 12345);
    killer_.fill(-1);
  }

  long nodes = 0;

  // Does the attacker win after `first` (a point, or -1 for a pass) by the
  // side `to_move` from the problem's position?  When that position has
  // just taken a ko, the position before the capture belongs to the line:
  // retaking at once repeats it and needs a threat from the mover, as any
  // retake does; without one the retake wins nothing.
  bool after_first(int first, int to_move, bool* legal)
  {
    Node root;
    root.stone.fill(EMPTY);
    for (int q = 0; q < n_; q++)
      root.stone[q] = (uint8_t)pos_.stone[q];
    root.hash = board_hash(root.stone);
    root.ta = ta0_;
    root.td = td0_;
    root.passed = false;
    path_.clear();
    lasting_.clear();
    Node before;
    if (pos_.ko_ban >= 0 && ko_capture(root, pos_.ko_ban, to_move, &before))
      enter(situation(before, 3 - to_move), lasting_stones(before.stone));
    enter(situation(root, to_move), lasting_stones(root.stone));
    *legal = true;
    Zone zone;
    bool attacker = to_move == ATT;
    if (first < 0) {
      root.passed = true;
      enter(situation(root, 3 - to_move), lasting_.back());
      return wins(root, 3 - to_move, &zone);
    }
    Node child;
    if (!play(root, first, to_move, &child)) {
      *legal = false;
      return false;
    }
    uint64_t sit = situation(child, 3 - to_move);
    if (!threat_for_repetition(&child, sit, attacker))
      return !attacker;
    enter(sit, lasting_stones(child.stone));
    return wins(child, 3 - to_move, &zone);
  }

 private:
  struct Node {
    Board stone;
    uint64_t hash;
    int ta, td;
    bool passed;
  };

  // Does playing q from s capture exactly one stone, as a ko capture does?
  // *to receives the position after it.
  bool ko_capture(const Node& s, int q, int color, Node* to)
  {
    if (!play(s, q, color, to))
      return false;
    int taken = 0;
    for (int r : region_)
      if (s.stone[r] == 3 - color && to->stone[r] == EMPTY)
        taken++;
    return taken == 1;
  }

  Geometry g_;
  const Position& pos_;
  int n_;
  int ta0_, td0_;
  std::vector<int> region_;
  std::vector<int> wall_border_;  // drawn points next to a wall stone
  std::vector<uint64_t> zobrist_;
  std::vector<uint64_t> path_;     // the situations of the line, this node's last
  std::vector<uint64_t> lasting_;  // their lasting stones (lasting_stones)

  // A set of situations, kept as a Bloom filter: it may answer yes for a
  // situation never added, never no for one that was.
  struct Zone {
    uint64_t bits[2] = {0, 0};
    void add(uint64_t sit)
    {
      uint64_t h = mix(sit ^ 0x2545f4914f6cdd1dULL);
      for (int k = 0; k < 3; k++, h >>= 7)
        bits[h >> 6 & 1] |= 1ULL << (h & 63);
    }
    bool may_hold(uint64_t sit) const
    {
      uint64_t h = mix(sit ^ 0x2545f4914f6cdd1dULL);
      for (int k = 0; k < 3; k++, h >>= 7)
        if (!(bits[h >> 6 & 1] >> (h & 63) & 1))
          return false;
      return true;
    }
    void merge(const Zone& z)
    {
      bits[0] |= z.bits[0];
      bits[1] |= z.bits[1];
    }
  };
  struct Entry {
    bool result;
    Zone zone;
  };
  std::unordered_map<uint64_t, Entry> table_;
  std::array<int, 1000> killer_;

  uint64_t board_hash(const Board& stone) const
  {
    uint64_t h = 0;
    for (int q : region_)
      h ^= zobrist_[q * 3 + stone[q]];
    return h;
  }

  // The position and the side to move: what may not repeat on a line
  // unless the mover spends a ko threat.
  uint64_t situation(const Node& s, int to_move) const
  {
    return s.hash ^ mix(to_move * 1000003ULL);
  }

  // Liberties of the string at q, stopping at the first one; a string
  // joined to the wall always has them.
  bool has_liberty(const Board& stone, int q, std::vector<int>* members) const
  {
    int color = stone[q];
    members->clear();
    std::array<char, 361> seen{};
    std::vector<int> stack(1, q);
    seen[q] = 1;
    bool liberty = false;
    while (!stack.empty()) {
      int s = stack.back();
      stack.pop_back();
      members->push_back(s);
      if (pos_.wall[s])
        liberty = true;
      for (int m : g_.nbr[s]) {
        if (stone[m] == EMPTY)
          liberty = true;
        else if (stone[m] == color && !seen[m]) {
          seen[m] = 1;
          stack.push_back(m);
        }
      }
    }
    return liberty;
  }

  bool play(const Node& from, int q, int color, Node* to)
  {
    if (from.stone[q] != EMPTY || !pos_.playable[q])
      return false;
    *to = from;
    to->passed = false;
    to->stone[q] = (uint8_t)color;
    to->hash ^= zobrist_[q * 3] ^ zobrist_[q * 3 + color];
    std::vector<int> members;
    for (int m : g_.nbr[q])
      if (to->stone[m] == 3 - color && !pos_.wall[m] && !has_liberty(to->stone, m, &members))
        for (int s : members) {
          to->hash ^= zobrist_[s * 3 + to->stone[s]] ^ zobrist_[s * 3];
          to->stone[s] = EMPTY;
        }
    return has_liberty(to->stone, q, &members);
  }

  // A move to `sit` that repeats a position of the line is allowed only
  // by spending one of the mover's ko threats from *child.  False when the
  // mover has none left.
  bool threat_for_repetition(Node* child, uint64_t sit, bool attacker) const
  {
    if (std::find(path_.begin(), path_.end(), sit) == path_.end())
      return true;
    int& budget = attacker ? child->ta : child->td;
    if (budget == 0)
      return false;
    budget--;
    return true;
  }

  void enter(uint64_t sit, uint64_t lasting)
  {
    path_.push_back(sit);
    lasting_.push_back(lasting);
  }

  void leave()
  {
    path_.pop_back();
    lasting_.pop_back();
  }

  // The stones that never leave the board while the target stands: the
  // target string's (capturing it ends the game) and those of attacker
  // strings joined to the wall.  Along a line this set only grows, so a
  // position can come back only while the set stays what it is.
  uint64_t lasting_stones(const Board& stone) const
  {
    std::array<char, 361> seen{};
    int stack[361];
    int top = 0;
    uint64_t h = 0;
    auto flood = [&](int from) {
      stack[top++] = from;
      seen[from] = 1;
      while (top) {
        int q = stack[--top];
        h ^= zobrist_[q * 3 + stone[q]];
        for (int m : g_.nbr[q])
          if (stone[m] == stone[from] && pos_.playable[m] && !seen[m]) {
            seen[m] = 1;
            stack[top++] = m;
          }
      }
    };
    if (stone[pos_.target] == DEF)
      flood(pos_.target);
    for (int q : wall_border_)
      if (stone[q] == ATT && !seen[q])
        flood(q);
    return h;
  }

  // Could the play below the node at `depth`, which tested the situations
  // of `zone` for repetition, have met a position of the line above it?
  // Only positions with the node's lasting stones can come back below it
  // (the set grows along a line), and those are what a zone holds.
  bool meets_line(const Zone& zone, int depth) const
  {
    for (int k = 0; k < depth; k++)
      if (lasting_[k] == lasting_[depth] && zone.may_hold(path_[k]))
        return true;
    return false;
  }

  // Attacker's win from s with `to_move` to play; s is the last entry of
  // the line (path_).  A repetition needs a ko threat, so an answer can
  // depend on the line above the node; *zone receives the situations the
  // play below tested for repetition that the line above could hold (those
  // with the node's lasting stones).  An answer is stored with its zone
  // and used again only on a line whose positions above the node the zone
  // does not hold: on such a line every test below answers as it did.
  bool wins(const Node& s, int to_move, Zone* zone)
  {
    nodes++;
    int depth = (int)path_.size() - 1;
    if (s.stone[pos_.target] != DEF)
      return true;
    if (defender_safe(s.stone))
      return false;
    uint64_t key = situation(s, to_move) ^ mix(s.ta * 101 + s.td * 7 + (s.passed ? 50000 : 0));
    auto found = table_.find(key);
    if (found != table_.end() && !meets_line(found->second.zone, depth)) {
      *zone = found->second.zone;
      return found->second.result;
    }
    bool attacker = to_move == ATT;
    bool result = !attacker;  // the value when every move fails
    Zone mine;
    uint64_t lasting = lasting_[depth];
    // Real moves first (the best move of a sibling first), then the pass.
    std::vector<int> order(region_);
    if (depth < (int)killer_.size() && killer_[depth] >= 0) {
      auto it = std::find(order.begin(), order.end(), killer_[depth]);
      if (it != order.end())
        std::rotate(order.begin(), it, it + 1);
    }
    for (size_t k = 0; k <= order.size(); k++) {
      bool r;
      Zone below;
      uint64_t sit = 0, child_lasting = lasting;
      if (k < order.size()) {
        Node child;
        if (!play(s, order[k], to_move, &child))
          continue;
        sit = situation(child, 3 - to_move);
        child_lasting = lasting_stones(child.stone);
        if (child_lasting == lasting)
          mine.add(sit);
        if (!threat_for_repetition(&child, sit, attacker))
          continue;
        enter(sit, child_lasting);
        r = wins(child, 3 - to_move, &below);
        leave();
      } else {
        if (s.passed) {
          r = false;  // two passes: the target stands
        } else {
          Node child = s;
          child.passed = true;
          // A pass is always allowed and leaves the board as it is: the
          // position it hands over counts for repetition like any other,
          // so the pass lifts no ko ban (the side that retakes a ko right
          // after its capture repeats the position before the pass).
          sit = situation(child, 3 - to_move);
          child_lasting = lasting;
          mine.add(sit);
          enter(sit, lasting);
          r = wins(child, 3 - to_move, &below);
          leave();
        }
      }
      if (child_lasting == lasting)
        mine.merge(below);
      if (r == attacker) {
        result = r;
        if (k < order.size() && depth < (int)killer_.size())
          killer_[depth] = order[k];
        break;
      }
    }
    if (!meets_line(mine, depth))
      table_[key] = Entry{result, mine};
    *zone = mine;
    return result;
  }

  // The target belongs to a defender string no attack can capture: the
  // classical reduction of strings and enclosed regions, over the drawn
  // points only (a region that reaches the wall is never an eye).
  bool defender_safe(const Board& stone) const
  {
    std::array<int, 361> string_of, region_of;
    string_of.fill(-1);
    region_of.fill(-1);
    int strings = 0, regions = 0;
    int stack[361];
    for (int p : region_) {
      bool is_string = stone[p] == DEF;
      std::array<int, 361>& id = is_string ? string_of : region_of;
      if (id[p] >= 0)
        continue;
      int label = is_string ? strings++ : regions++;
      id[p] = label;
      int top = 0;
      stack[top++] = p;
      while (top) {
        int q = stack[--top];
        for (int m : g_.nbr[q])
          if (pos_.playable[m] && (stone[m] == DEF) == is_string && id[m] < 0) {
            id[m] = label;
            stack[top++] = m;
          }
      }
    }
    if (strings == 0 || regions == 0)
      return false;
    // Per region: the strings bordering it (bits), the strings every empty
    // point of which is a liberty of (bits), and whether it reaches the wall.
    std::vector<uint64_t> border(regions, 0), vital(regions, ~0ULL);
    std::vector<char> open(regions, 0);
    if (strings > 64)
      return false;
    for (int p : region_) {
      int r = region_of[p];
      if (r < 0)
        continue;
      uint64_t adjacent = 0;
      for (int m : g_.nbr[p]) {
        if (!pos_.playable[m])
          open[r] = 1;
        else if (string_of[m] >= 0)
          adjacent |= 1ULL << string_of[m];
      }
      border[r] |= adjacent;
      if (stone[p] == EMPTY)
        vital[r] &= adjacent;
    }
    uint64_t alive = strings == 64 ? ~0ULL : (1ULL << strings) - 1;
    std::vector<char> region_in(regions);
    for (int r = 0; r < regions; r++)
      region_in[r] = !open[r];
    for (;;) {
      uint64_t next = 0;
      for (int st = 0; st < strings; st++) {
        if (!(alive >> st & 1))
          continue;
        int count = 0;
        for (int r = 0; r < regions; r++)
          if (region_in[r] && (vital[r] & border[r]) >> st & 1)
            count++;
        if (count >= 2)
          next |= 1ULL << st;
      }
      bool changed = next != alive;
      for (int r = 0; r < regions; r++)
        if (region_in[r] && (border[r] & ~next)) {
          region_in[r] = 0;
          changed = true;
        }
      alive = next;
      if (!changed)
        break;
    }
    return alive >> string_of[pos_.target] & 1;
  }
};

// The code of one question for each first move: `mover` moves first and
// wins in the sense of its own side.
struct MoveCodes {
  std::vector<int> code;  // per region point, -1 illegal
  int pass_code = 0;
  long nodes = 0;
};

MoveCodes codes_for(const Position& pos, int mover, int threats)
{
  // Settings read in turn: unconditional, ko taken first, ko needing the
  // first threat.  Budgets are (attacker, defender).
  struct Setting { int code, ta, td; };
  bool att = mover == ATT;
  const Setting settings[3] = {
      {5, att ? 0 : threats, att ? threats : 0},
      {4, 0, 0},
      {1, att ? threats : 0, att ? 0 : threats},
  };
  int n = pos.size * pos.size;
  MoveCodes out;
  out.code.assign(n, -1);
  out.pass_code = 0;
  // One search per setting, its table shared by the first moves.
  std::vector<std::unique_ptr<Search>> searches;
  for (const Setting& st : settings)
    searches.emplace_back(new Search(pos, st.ta, st.td));
  for (int first = -1; first < n; first++) {
    if (first >= 0 && !pos.playable[first])
      continue;
    int code = 0;
    bool legal = true;
    for (int k = 0; k < 3; k++) {
      const Setting& st = settings[k];
      bool attacker_wins = searches[k]->after_first(first, mover, &legal);
      if (!legal)
        break;
      if (attacker_wins == att) {
        code = st.code;
        break;
      }
    }
    if (first < 0)
      out.pass_code = code;
    else if (legal)
      out.code[first] = code;
  }
  for (const auto& search : searches)
    out.nodes += search->nodes;
  return out;
}

Answer answer_from(const MoveCodes& mc)
{
  Answer a;
  a.nodes = mc.nodes;
  a.code = mc.pass_code;
  for (int c : mc.code)
    a.code = std::max(a.code, c);
  if (a.code == 0)
    return a;
  for (size_t q = 0; q < mc.code.size(); q++)
    if (mc.code[q] == a.code)
      a.moves.push_back((int)q);
  a.pass_does = mc.pass_code >= a.code;
  return a;
}

}  // namespace

Solution solve(const Position& pos, bool ask_attack, bool ask_defend, int threats)
{
  Solution s;
  s.asked_attack = ask_attack;
  s.asked_defend = ask_defend;
  if (ask_attack)
    s.attack = answer_from(codes_for(pos, ATT, threats));
  if (ask_defend)
    s.defend = answer_from(codes_for(pos, DEF, threats));
  return s;
}

void problem_orientation(const Problem& p, int* transform, bool* swap)
{
  unsigned h = 2166136261u;
  for (char c : p.name)
    h = (h ^ (unsigned char)c) * 16777619u;
  *transform = p.transform >= 0 ? p.transform : (int)(h % 8);
  *swap = p.swap >= 0 ? p.swap == 1 : ((h >> 3) & 1) != 0;
}

bool place_stones(const Problem& p, const std::vector<int>& black,
                  const std::vector<int>& white, Position* pos, std::string* error)
{
  int n = pos->size;
  int transform;
  bool swap;
  problem_orientation(p, &transform, &swap);
  std::vector<int> written(n * n, EMPTY);
  for (int q : black)
    written[q] = swap ? ATT : DEF;
  for (int q : white)
    written[q] = swap ? DEF : ATT;
  for (int q = 0; q < n * n; q++) {
    int w = written[transform_point(q, n, transform)];
    if (pos->playable[q])
      pos->stone[q] = w;
    else if (w != EMPTY && (pos->stone[q] == EMPTY || w == DEF)) {
      *error = "a stone at " + point_name(transform_point(q, n, transform), n)
               + " outside the drawing's points";
      return false;
    }
  }
  return true;
}

// ---- Output ------------------------------------------------------------------

int transform_point(int point, int size, int transform)
{
  int r = point / size, c = point % size;
  if (transform & 4)
    std::swap(r, c);
  if (transform & 1)
    c = size - 1 - c;
  if (transform & 2)
    r = size - 1 - r;
  return r * size + c;
}

std::string point_name(int point, int size)
{
  int r = point / size, c = point % size;
  char letter = (char)('A' + c + (c >= 8 ? 1 : 0));
  return std::string(1, letter) + std::to_string(size - r);
}

std::string sgf_point(int point, int size)
{
  return std::string(1, (char)('a' + point % size)) + (char)('a' + point / size);
}

namespace {

std::string answer_text(const Answer& a, const Position& pos, int transform)
{
  std::string t = std::to_string(a.code);
  if (a.code == 0 || a.pass_does)
    return t;
  std::vector<std::string> names;
  for (int q : a.moves)
    names.push_back(point_name(transform_point(q, pos.size, transform), pos.size));
  std::sort(names.begin(), names.end());
  for (const std::string& m : names)
    t += " " + m;
  return t;
}

}  // namespace

std::string fixture_sgf(const Problem& p, const Position& pos, const Solution& s,
                        int transform, bool swap)
{
  int n = pos.size;
  std::string comment = p.note;
  comment += "\ntarget: " + point_name(transform_point(pos.target, n, transform), n);
  if (s.asked_attack)
    comment += "\nowl_attack: " + answer_text(s.attack, pos, transform);
  if (s.asked_defend)
    comment += "\nowl_defend: " + answer_text(s.defend, pos, transform);
  std::string escaped;
  for (char ch : comment) {
    if (ch == ']' || ch == '\\')
      escaped += '\\';
    escaped += ch;
  }
  std::vector<std::string> black, white;
  for (int q = 0; q < n * n; q++) {
    if (pos.stone[q] == EMPTY)
      continue;
    bool is_black = (pos.stone[q] == DEF) != swap;
    std::string v = "[" + sgf_point(transform_point(q, n, transform), n) + "]";
    (is_black ? black : white).push_back(v);
  }
  std::sort(black.begin(), black.end());
  std::sort(white.begin(), white.end());
  std::string out = "(;GM[1]FF[4]SZ[" + std::to_string(n) + "]C[" + escaped + "]";
  out += "AB";
  for (const std::string& v : black)
    out += v;
  out += "\nAW";
  for (const std::string& v : white)
    out += v;
  out += ")\n";
  return out;
}

std::string report_entry(const Problem& p, const Position& pos, const Solution& s,
                         int transform, bool swap)
{
  int n = pos.size;
  std::ostringstream o;
  o << p.name << " (" << n << "x" << n << ", orientation " << transform
    << (swap ? ", X is White" : ", X is Black") << ")\n";
  // The position as written in the fixture (same orientation, so the
  // move names read on it): X the group in question, O attacker stones
  // that can be captured, '#' the wall, ',' its eyes.
  std::vector<int> source(n * n);
  for (int q = 0; q < n * n; q++)
    source[transform_point(q, n, transform)] = q;
  for (int r = 0; r < n; r++) {
    o << "  ";
    for (int c = 0; c < n; c++) {
      int q = source[r * n + c];
      char ch = pos.stone[q] == DEF ? 'X' : pos.stone[q] == ATT ? (pos.wall[q] ? '#' : 'O')
                                                                : (pos.playable[q] ? '.' : ',');
      o << ch;
    }
    o << "\n";
  }
  o << "  target " << point_name(transform_point(pos.target, n, transform), n) << "\n";
  auto line = [&](const char* what, const Answer& a) {
    o << "  " << what << ": " << a.code;
    if (a.code) {
      std::vector<std::string> names;
      for (int q : a.moves)
        names.push_back(point_name(transform_point(q, n, transform), n));
      std::sort(names.begin(), names.end());
      if (!names.empty())
        o << " by";
      for (const std::string& m : names)
        o << " " << m;
      if (a.pass_does)
        o << (names.empty() ? " by passing" : ", or by passing");
    }
    o << "  [" << a.nodes << " nodes]\n";
  };
  if (s.asked_attack)
    line("attack", s.attack);
  if (s.asked_defend)
    line("defend", s.defend);
  return o.str();
}

}  // namespace lifesolve
