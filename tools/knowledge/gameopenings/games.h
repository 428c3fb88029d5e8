// Reading the strong 19x19 game collection for the opening miners.
//
// One game a line, the moves as ";B[pd];W[dd];...".  A line that is not
// such a sequence of alternating moves on the board (Black first), or that
// plays onto an occupied point or kills its own stones, is skipped and
// counted; a pass ends the part of a game the miners read (the side to
// move no longer follows from the move number).  Files are read through
// `xz -dc` when their name ends in ".xz".
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace games {

const int N = 19;

struct Move {
  int r, c;   // row from the top, column from the left
  int color;  // 1 black, 2 white
};

// A 19x19 board with captures, enough to replay a game record.
struct Board {
  int b[N * N] = {};
  int ko = -1;  // the point the side to move may not retake at once, or -1

  int at(int r, int c) const { return b[r * N + c]; }

  // Plays a move; false when the point is taken or the move has no
  // liberty after its captures.  *captured is set when stones were taken.
  bool play(int r, int c, int color, bool* captured)
  {
    *captured = false;
    ko = -1;
    if (b[r * N + c])
      return false;
    b[r * N + c] = color;
    int taken = 0, taken_at = -1;
    static const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
    for (int d = 0; d < 4; d++) {
      int rr = r + dr[d], cc = c + dc[d];
      if (rr < 0 || cc < 0 || rr >= N || cc >= N || b[rr * N + cc] != 3 - color)
        continue;
      std::vector<int> group;
      if (string_liberties(rr * N + cc, &group, nullptr) == 0) {
        for (int p : group)
          b[p] = 0;
        *captured = true;
        taken += (int)group.size();
        taken_at = group[0];
      }
    }
    std::vector<int> own;
    int libs = string_liberties(r * N + c, &own, nullptr);
    if (libs == 0) {
      b[r * N + c] = 0;
      return false;
    }
    if (taken == 1 && own.size() == 1 && libs == 1)
      ko = taken_at;
    return true;
  }

  // The number of liberties of the string at p; its points go to *stones
  // and its liberties to *libs when they are given.
  int string_liberties(int p, std::vector<int>* stones, std::vector<int>* libs) const
  {
    int color = b[p];
    std::vector<char> seen(N * N, 0);
    std::vector<int> stack{p};
    seen[p] = 1;
    int count = 0;
    while (!stack.empty()) {
      int q = stack.back();
      stack.pop_back();
      if (stones)
        stones->push_back(q);
      int r = q / N, c = q % N;
      static const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
      for (int d = 0; d < 4; d++) {
        int rr = r + dr[d], cc = c + dc[d];
        if (rr < 0 || cc < 0 || rr >= N || cc >= N)
          continue;
        int n = rr * N + cc;
        if (seen[n])
          continue;
        if (b[n] == 0) {
          seen[n] = 1;
          count++;
          if (libs)
            libs->push_back(n);
        } else if (b[n] == color) {
          seen[n] = 1;
          stack.push_back(n);
        }
      }
    }
    return count;
  }
};

struct Stats {
  long lines = 0, games = 0, malformed = 0, illegal = 0, passes = 0;
};

// Parses one line into moves up to the first pass.  Returns false for a
// line to skip (and counts why).
inline bool parse(const std::string& line, std::vector<Move>* moves, Stats* st)
{
  moves->clear();
  size_t i = 0, n = line.size();
  while (n > 0 && (line[n - 1] == '\r' || line[n - 1] == ' '))
    n--;
  bool passed = false;
  Board board;
  while (i < n) {
    // ";B[xy]" or ";W[]"
    if (line[i] != ';' || i + 3 >= n || (line[i + 1] != 'B' && line[i + 1] != 'W')
        || line[i + 2] != '[') {
      st->malformed++;
      return false;
    }
    int color = line[i + 1] == 'B' ? 1 : 2;
    size_t close = line.find(']', i + 3);
    if (close == std::string::npos || close >= n) {
      st->malformed++;
      return false;
    }
    std::string pt = line.substr(i + 3, close - i - 3);
    i = close + 1;
    int expect = (int)moves->size() % 2 == 0 ? 1 : 2;
    if (pt.empty() || pt == "tt") {
      passed = true;
      continue;
    }
    if (pt.size() != 2 || pt[0] < 'a' || pt[0] >= 'a' + N || pt[1] < 'a' || pt[1] >= 'a' + N) {
      st->malformed++;
      return false;
    }
    if (passed)
      continue;  // the rest is checked for form only
    if (color != expect) {
      st->malformed++;
      return false;
    }
    Move m{pt[1] - 'a', pt[0] - 'a', color};
    bool cap;
    if (!board.play(m.r, m.c, m.color, &cap)) {
      st->illegal++;
      return false;
    }
    moves->push_back(m);
  }
  if (moves->empty()) {
    st->malformed++;
    return false;
  }
  st->passes += passed;
  return true;
}

// Calls f(moves) for every good game of the files; refuses the held-out
// month of the collection.
template <class F>
bool read_games(const std::vector<std::string>& files, Stats* st, F f)
{
  for (const std::string& name : files) {
    if (name.find("2010-06") != std::string::npos) {
      fprintf(stderr, "%s: the month 2010-06 is kept out for the prediction benchmark\n",
              name.c_str());
      return false;
    }
    std::string cmd = "xz -dc '" + name + "'";
    bool xz = name.size() > 3 && name.compare(name.size() - 3, 3, ".xz") == 0;
    FILE* in = xz ? popen(cmd.c_str(), "r") : fopen(name.c_str(), "r");
    if (!in) {
      perror(name.c_str());
      return false;
    }
    std::string line;
    std::vector<Move> moves;
    char buf[65536];
    while (fgets(buf, sizeof buf, in)) {
      line += buf;
      if (line.empty() || line.back() != '\n')
        if (!feof(in))
          continue;
      while (!line.empty() && line.back() == '\n')
        line.pop_back();
      if (!line.empty()) {
        st->lines++;
        if (parse(line, &moves, st)) {
          st->games++;
          f(moves);
        }
      }
      line.clear();
    }
    if (!line.empty()) {
      st->lines++;
      if (parse(line, &moves, st)) {
        st->games++;
        f(moves);
      }
    }
    if (xz ? pclose(in) != 0 : fclose(in) != 0) {
      fprintf(stderr, "%s: read error\n", name.c_str());
      return false;
    }
  }
  return true;
}

// Calls f(month, game, moves) for the first per_month good games (all of
// them when per_month is 0) of each training month, DIR/2010-01.txt.xz to
// DIR/2010-05.txt.xz; game counts from 1 within its month.  The held-out
// month 2010-06 is never read.  False when a month cannot be read.
template <class F>
bool read_training_months(const std::string& dir, long per_month, Stats* st, F f)
{
  for (int month = 1; month <= 5; month++) {
    std::string file = dir + "/2010-0" + std::to_string(month) + ".txt.xz";
    long game = 0;
    bool ok = read_games({file}, st, [&](const std::vector<Move>& moves) {
      game++;
      if (per_month > 0 && game > per_month)
        return;
      f(month, game, moves);
    });
    if (!ok)
      return false;
  }
  return true;
}

// Names the position before move `move` (counted from 1) of the `game`th
// game of a training month, as read_training_months counts them: the label
// the miners print beside an entry as the example to check.
inline std::string training_example(int month, long game, size_t move)
{
  char buf[64];
  snprintf(buf, sizeof buf, "2010-%02d game %ld move %zu", month, game, move);
  return buf;
}

}  // namespace games
