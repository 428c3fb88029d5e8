/*
 * Keeps a Go position with incremental string bookkeeping in a padded array whose border points
 * stay OFF, so one neighbour step from a board point never leaves the board's arrays. Each string
 * is a ring linked through next_, with every stone pointing to its head through head_. The head
 * holds the stone count and the pseudo-liberties as a count, a sum and a sum of squares, which
 * lets atari_liberty find a lone liberty without walking the string. check judges a move from this
 * bookkeeping alone; play applies a legal move, merging and capturing strings, updating the
 * empty-point list and setting a simple ko ban.
 */
#include "tools/harness/match/rules_board.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace gomatch {

const char *verdict_name(Verdict v)
{
  switch (v) {
  case Verdict::LEGAL: return "legal";
  case Verdict::OFF_BOARD: return "off the board";
  case Verdict::OCCUPIED: return "occupied point";
  case Verdict::SUICIDE: return "suicide";
  case Verdict::KO: return "ko recapture";
  }
  return "?";
}

RulesBoard::RulesBoard(int size)
  : size_(size < 1 ? 1 : size > MAX_SIZE ? MAX_SIZE : size)
{
  // Offsets run north, east, south, west; the array starts all OFF and only the size x size board
  // points become EMPTY.
  offsets_[0] = -stride();
  offsets_[1] = 1;
  offsets_[2] = stride();
  offsets_[3] = -1;
  memset(color_, OFF, sizeof(color_));
  memset(head_, 0, sizeof(head_));
  memset(next_, 0, sizeof(next_));
  memset(size_of_, 0, sizeof(size_of_));
  memset(libs_, 0, sizeof(libs_));
  memset(lib_sum_, 0, sizeof(lib_sum_));
  memset(lib_sum2_, 0, sizeof(lib_sum2_));
  memset(empty_, 0, sizeof(empty_));
  memset(empty_index_, 0, sizeof(empty_index_));
  for (int r = 0; r < size_; r++)
    for (int c = 0; c < size_; c++) {
      color_[point(r, c)] = EMPTY;
      add_empty(point(r, c));
    }
}

void RulesBoard::add_empty(int p)
{
  empty_index_[p] = int16_t(empty_count_);
  empty_[empty_count_++] = int16_t(p);
}

void RulesBoard::remove_empty(int p)
{
  // The last entry moves into the freed slot, so removal takes constant time and the order of the
  // empty list changes.
  int k = empty_index_[p];
  int last = empty_[--empty_count_];
  empty_[k] = int16_t(last);
  empty_index_[last] = int16_t(k);
}

void RulesBoard::add_liberty(int head, int p)
{
  // Pseudo-liberties: each adjacency between an empty point and a stone adds one, so an empty
  // point touching two stones of a string counts twice.
  libs_[head]++;
  lib_sum_[head] += p;
  lib_sum2_[head] += int64_t(p) * p;
}

void RulesBoard::remove_liberty(int head, int p)
{
  libs_[head]--;
  lib_sum_[head] -= p;
  lib_sum2_[head] -= int64_t(p) * p;
}

int RulesBoard::atari_liberty(int p) const
{
  int h = head_[p];
  if (libs_[h] <= 0)
    return 0;
  // All pseudo-liberties are the same point exactly when n * sum(p^2)
  // equals sum(p)^2 (the variance of the points is zero).
  int64_t n = libs_[h], s = lib_sum_[h];
  // With two pseudo-liberties both at point 30: n = 2, s = 60, sum of squares 1800, and 2 * 1800 =
  // 60 * 60, giving 30; at points 30 and 31 the test compares 3722 with 3721 and fails.
  if (n * lib_sum2_[h] != s * s)
    return 0;
  return int(s / n);
}

bool RulesBoard::in_atari_at(int head, int p) const
{
  return atari_liberty(head) == p;
}

Verdict RulesBoard::check(int color, int p) const
{
  if (p == PASS)
    return Verdict::LEGAL;
  if (p < 0 || p >= MAX_POINTS || color_[p] == OFF)
    return Verdict::OFF_BOARD;
  if (color_[p] != EMPTY)
    return Verdict::OCCUPIED;
  // The ban applies only to the colour that just lost the stone, and lasts until the next legal
  // play or pass clears ko_.
  if (p == ko_ && color == ko_color_)
    return Verdict::KO;
  // A move is legal as soon as one neighbour gives the new stone a liberty: an empty point, an own
  // string that keeps another liberty, or an enemy string whose last liberty is p, which the move
  // captures.
  for (int d : offsets_) {
    int n = p + d;
    int c = color_[n];
    if (c == EMPTY)
      return Verdict::LEGAL;
    if (c == OFF)
      continue;
    bool last_liberty = in_atari_at(head_[n], p);
    if (c == color && !last_liberty)
      return Verdict::LEGAL;
    if (c == other(color) && last_liberty)
      return Verdict::LEGAL;
  }
  return Verdict::SUICIDE;
}

void RulesBoard::merge(int a, int b)
{
  // Joins string b into string a (both heads).
  if (a == b)
    return;
  // The smaller string is the one relabelled, which keeps the walk short.
  if (size_of_[a] < size_of_[b]) {
    int t = a;
    a = b;
    b = t;
  }
  int p = b;
  do {
    head_[p] = int16_t(a);
    p = next_[p];
  } while (p != b);
  // Swapping the two next pointers splices the two rings into a single ring.
  int16_t t = next_[a];
  next_[a] = next_[b];
  next_[b] = t;
  size_of_[a] = int16_t(size_of_[a] + size_of_[b]);
  libs_[a] = int16_t(libs_[a] + libs_[b]);
  lib_sum_[a] += lib_sum_[b];
  lib_sum2_[a] += lib_sum2_[b];
}

int RulesBoard::remove_string(int head)
{
  int count = 0;
  int p = head;
  // Every stone is emptied first, so the second pass credits liberties only to the strings around
  // the removed one, never to the removed string itself.
  do {
    color_[p] = EMPTY;
    add_empty(p);
    count++;
    p = next_[p];
  } while (p != head);
  // Every neighbouring string gains the emptied points as liberties.
  p = head;
  do {
    for (int d : offsets_) {
      int n = p + d;
      if (color_[n] == BLACK || color_[n] == WHITE)
        add_liberty(head_[n], p);
    }
    int q = next_[p];
    head_[p] = 0;
    next_[p] = 0;
    p = q;
  } while (p != head);
  return count;
}

Verdict RulesBoard::play(int color, int p)
{
  Verdict v = check(color, p);
  if (v != Verdict::LEGAL)
    return v;
  // Any legal play, including a pass, clears the previous ko ban.
  ko_ = 0;
  if (p == PASS)
    return v;

  color_[p] = uint8_t(color);
  remove_empty(p);
  head_[p] = int16_t(p);
  next_[p] = int16_t(p);
  size_of_[p] = 1;
  libs_[p] = 0;
  lib_sum_[p] = 0;
  lib_sum2_[p] = 0;
  stones_++;

  int captured = 0, captured_at = 0;
  // Liberties are settled before merging: p is taken from each neighbouring string, and the new
  // stone's empty neighbours become its own, so merge adds up correct figures.
  for (int d : offsets_) {
    int n = p + d;
    int c = color_[n];
    if (c == EMPTY)
      add_liberty(p, n);
    else if (c == BLACK || c == WHITE)
      remove_liberty(head_[n], p);
  }
  for (int d : offsets_) {
    int n = p + d;
    if (color_[n] == color)
      merge(head_[p], head_[n]);
  }
  for (int d : offsets_) {
    int n = p + d;
    // A captured string's stones turn EMPTY at once, so an enemy string touching p on two sides is
    // removed only once.
    if (color_[n] == other(color) && libs_[head_[n]] == 0) {
      int removed = remove_string(head_[n]);
      captured += removed;
      captured_at = n;
    }
  }
  stones_ -= captured;
  captured_by_[color] += captured;
  // Simple ko: one stone taken by a lone stone left with one liberty.
  if (captured == 1 && size_of_[head_[p]] == 1 && atari_liberty(p) == captured_at) {
    ko_ = captured_at;
    ko_color_ = other(color);
  }
  return Verdict::LEGAL;
}

std::vector<int> RulesBoard::string_stones(int p) const
{
  std::vector<int> out;
  // An empty or OFF point has no string and gives an empty list.
  if (color_[p] != BLACK && color_[p] != WHITE)
    return out;
  int q = p;
  do {
    out.push_back(q);
    q = next_[q];
  } while (q != p);
  return out;
}

int RulesBoard::liberty_count(int p) const
{
  if (color_[p] != BLACK && color_[p] != WHITE)
    return 0;
  // Unlike libs_, this counts each empty point once, using seen.
  bool seen[MAX_POINTS] = {};
  int count = 0;
  int q = p;
  do {
    for (int d : offsets_) {
      int n = q + d;
      if (color_[n] == EMPTY && !seen[n]) {
        seen[n] = true;
        count++;
      }
    }
    q = next_[q];
  } while (q != p);
  return count;
}

bool RulesBoard::is_eye(int color, int p) const
{
  if (color_[p] != EMPTY)
    return false;
  for (int d : offsets_) {
    int c = color_[p + d];
    if (c != color && c != OFF)
      return false;
  }
  int diagonals[4] = {-stride() - 1, -stride() + 1, stride() - 1, stride() + 1};
  int enemy = 0, edge = 0;
  for (int d : diagonals) {
    int c = color_[p + d];
    if (c == OFF)
      edge = 1;
    else if (c == other(color))
      enemy++;
  }
  // An enemy diagonal counts one and the edge adds one: a centre point tolerates one enemy
  // diagonal, while an edge or corner point tolerates none.
  return enemy + edge < 2;
}

int RulesBoard::area_difference(const std::vector<int> &dead) const
{
  uint8_t c[MAX_POINTS];
  memcpy(c, color_, sizeof(c));
  // Dead stones are lifted from a copy, leaving the board unchanged; points off the board are
  // ignored.
  for (int p : dead)
    if (on_board(p))
      c[p] = EMPTY;
  int black = 0, white = 0;
  bool seen[MAX_POINTS] = {};
  std::vector<int> stack;
  for (int p = 0; p < MAX_POINTS; p++) {
    if (c[p] == BLACK)
      black++;
    else if (c[p] == WHITE)
      white++;
    // Each empty region is flood-filled once and scores for a colour only when it touches that
    // colour alone.
    if (c[p] != EMPTY || seen[p])
      continue;
    // Flood the empty region and note which colours it touches.
    int region = 0;
    bool touches[3] = {false, false, false};
    stack.assign(1, p);
    seen[p] = true;
    while (!stack.empty()) {
      int q = stack.back();
      stack.pop_back();
      region++;
      for (int d : offsets_) {
        int n = q + d;
        if (c[n] == EMPTY && !seen[n]) {
          seen[n] = true;
          stack.push_back(n);
        } else if (c[n] == BLACK || c[n] == WHITE) {
          touches[c[n]] = true;
        }
      }
    }
    if (touches[BLACK] && !touches[WHITE])
      black += region;
    else if (touches[WHITE] && !touches[BLACK])
      white += region;
  }
  return black - white;
}

int RulesBoard::parse_vertex(const std::string &word) const
{
  std::string w;
  for (char ch : word)
    w += char(tolower((unsigned char) ch));
  if (w == "pass")
    return PASS;
  if (w.size() < 2 || w.size() > 3 || w[0] < 'a' || w[0] > 'z' || w[0] == 'i')
    return -1;
  int c = w[0] - 'a' - (w[0] > 'i' ? 1 : 0);
  for (size_t k = 1; k < w.size(); k++)
    if (!isdigit((unsigned char) w[k]))
      return -1;
  int line = atoi(w.c_str() + 1);
  if (c >= size_ || line < 1 || line > size_)
    return -1;
  return point(size_ - line, c);
}

std::string RulesBoard::vertex(int p) const
{
  if (p == PASS)
    return "pass";
  // The inverse of parse_vertex: columns from 8 on skip the letter I.
  std::string out(1, char('A' + col(p) + (col(p) >= 8 ? 1 : 0)));
  return out + std::to_string(size_ - row(p));
}

std::string RulesBoard::sgf_point(int p) const
{
  if (p == PASS)
    return "";
  // SGF points give the column, then the row counted from the top, with no letter skipped; a pass
  // is the empty string.
  return std::string(1, char('a' + col(p))) + char('a' + row(p));
}

int RulesBoard::parse_sgf_point(const std::string &s) const
{
  // "tt" means pass only up to 19x19, because on larger boards it names a real point.
  if (s.empty() || (s == "tt" && size_ <= 19))
    return PASS;
  if (s.size() != 2)
    return -1;
  int c = s[0] - 'a', r = s[1] - 'a';
  if (c < 0 || c >= size_ || r < 0 || r >= size_)
    return -1;
  return point(r, c);
}

std::string RulesBoard::diagram() const
{
  std::string out;
  for (int r = 0; r < size_; r++) {
    for (int c = 0; c < size_; c++) {
      int s = color_[point(r, c)];
      out += s == BLACK ? 'X' : s == WHITE ? 'O' : '.';
    }
    out += '\n';
  }
  return out;
}

}  // namespace gomatch
