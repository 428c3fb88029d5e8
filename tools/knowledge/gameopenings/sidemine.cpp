// sidemine: opening shapes of the open side, counted in strong games.
//
//   sidemine [--moves M] [--depth D] [--half H] [--clear R] [--min N]
//            [--min-share S] [--min-gain G] [--max K] [--first F] OUT.db GAMES...
//
// Reads the game files (never the month kept out for the prediction
// benchmark) and looks at the first M (40) moves of every game.  A move on
// the third or fourth line whose strip lies on the board without touching
// the other edges (line H+2 to 19-H-1 along its edge) is a side move; its strip is the area in front of
// it: D (6) lines from the edge, H (5) points to either side of the move,
// every point empty, a stone of the player to move (O) or of the other
// (X), in a normal form over the mirror image along the edge.  A strip with
// a stone within R (1) points of the move both ways is a fight, not an
// opening move of the open side, and is skipped.
//
// A strip is counted at every reach from 2 to H: the points within that
// many points along the edge and lines above the move (every line below
// it down to the edge included) as they are, the rest open ('?').  A
// shape needs a stone within its reach.  So strips that differ only in far
// stones count together at the reaches that leave those stones out.
//
// A second pass counts where each shape played at least N (20) times
// stands: at every position of the same moves, every side point on the
// third or fourth line with an empty move point, for the player to move.
// From the least reach out, a shape that the players took in at least S
// (0.1) of the positions where it stood is kept, unless a lesser reach of
// it is kept already (both would match the same points), and beyond the
// least reach only if its share is at least G (1.25) times that of the
// same shape one reach less: the points it adds must change what the
// players do.  A kept shape becomes an opening shape with the fixed opening
// value of the less urgent class and a shape attribute from its share, one
// step per factor 4 over the 1.5 % of a typical point near stones (the
// scale of the hand-written opening shapes).  They are written ranked by
// games times share (at most K, 130, the places the table has left), named
// from F<F> (F600) on; OUT.db gets the entries with their evidence, and
// each one's diagram is its example.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "games.h"

namespace {

const int N = games::N;
int depth = 6;  // lines from the edge in a strip
int half = 5;   // points to either side of the move
int width = 2 * half + 1;

// The board point at `d` lines from edge `e` (0 bottom, 1 top, 2 left,
// 3 right) and `a` points along it.
void at_edge(int e, int d, int a, int* r, int* c)
{
  switch (e) {
  case 0: *r = N - 1 - d; *c = a; break;
  case 1: *r = d; *c = N - 1 - a; break;
  case 2: *r = a; *c = d; break;
  default: *r = N - 1 - a; *c = N - 1 - d; break;
  }
}

// The strip's key for the player `mover` with the move `md` lines from edge
// `e` at `a0` along it: the move's line, then the rows from the sixth line
// down to the edge, '.' 'O' 'X', the lesser of the key and its mirror
// image.  Empty when the strip holds no stone, or a stone within `clear`
// points of the move both ways (a contact or a close answer: a fight, not
// an opening move of the open side).
std::string strip_key(const games::Board& b, int e, int md, int a0, int mover, int clear)
{
  for (int d = std::max(0, md - clear); d <= std::min(depth - 1, md + clear); d++)
    for (int a = a0 - clear; a <= a0 + clear; a++) {
      int r, c;
      at_edge(e, d, a, &r, &c);
      if (b.at(r, c))
        return {};
    }
  std::string k[2];
  bool any = false;
  for (int m = 0; m < 2; m++) {
    k[m] = std::string(1, char('0' + md));
    for (int d = depth - 1; d >= 0; d--)
      for (int j = 0; j < width; j++) {
        int a = m ? a0 + half - j : a0 - half + j;
        int r, c;
        at_edge(e, d, a, &r, &c);
        int v = b.at(r, c);
        any |= v != 0;
        k[m] += v == 0 ? '.' : v == mover ? 'O' : 'X';
      }
  }
  if (!any)
    return {};
  return std::min(k[0], k[1]);
}

struct Shape {
  long played = 0, stood = 0;
  long game = -1;    // the first game that played it (its number among those read)
  int move = 0;      // and the move's number in it
  std::string line;  // that game's moves up to the move (filled in the second pass)
};

std::string gtp(int r, int c)
{
  const char* letters = "ABCDEFGHJKLMNOPQRST";
  return std::string(1, letters[c]) + std::to_string(N - r);
}

// Calls f(edge, line, along) for every side point on the third or fourth
// line (lines counted from 0 at the edge) where a strip lies on the board
// and touches no other edge: exactly the points where the written shapes
// can match (they are drawn a point wider on either side, open there).
template <class F>
void each_side_point(F f)
{
  for (int e = 0; e < 4; e++)
    for (int md = 2; md <= 3; md++)
      for (int a0 = half + 1; a0 <= N - 2 - half; a0++)
        f(e, md, a0);
}

// Whether the strip's point `d` lines from the edge and `j` along it lies
// within `r` of a move on line `md`: `r` points to either side, `r` lines
// above the move, and every line below it down to the edge.
bool in_reach(int d, int j, int md, int r)
{
  return std::abs(j - half) <= r && d <= md + r;
}

// The shape at reach `r` of a full strip key (strip_key): the points beyond
// the reach become '?', the reach is written after the move's line.  Empty
// when no stone lies within the reach.
std::string reach_key(const std::string& full, int r)
{
  int md = full[0] - '0';
  std::string k[2];
  bool any = false;
  for (int m = 0; m < 2; m++) {
    k[m] = std::string(1, full[0]) + char('0' + r);
    for (int d = depth - 1; d >= 0; d--)
      for (int j = 0; j < width; j++) {
        int jj = m ? width - 1 - j : j;
        char v = full[1 + (depth - 1 - d) * width + jj];
        if (!in_reach(d, j, md, r))
          v = '?';
        any |= v == 'O' || v == 'X';
        k[m] += v;
      }
  }
  if (!any)
    return {};
  return std::min(k[0], k[1]);
}

// The reaches a shape is counted at, from the least to the whole strip.
int first_reach() { return 2; }
int last_reach() { return half; }

}  // namespace

int main(int argc, char** argv)
{
  int max_moves = 40, first = 600, clear = 1;
  long min_games = 20;
  double min_share = 0.1, min_gain = 1.25;
  size_t max_entries = 130;
  int a = 1;
  for (; a < argc && argv[a][0] == '-' && argv[a][1] == '-'; a++) {
    if (!strcmp(argv[a], "--moves") && a + 1 < argc)
      max_moves = atoi(argv[++a]);
    else if (!strcmp(argv[a], "--min") && a + 1 < argc)
      min_games = atol(argv[++a]);
    else if (!strcmp(argv[a], "--min-share") && a + 1 < argc)
      min_share = atof(argv[++a]);
    else if (!strcmp(argv[a], "--min-gain") && a + 1 < argc)
      min_gain = atof(argv[++a]);
    else if (!strcmp(argv[a], "--max") && a + 1 < argc)
      max_entries = (size_t)atol(argv[++a]);
    else if (!strcmp(argv[a], "--depth") && a + 1 < argc)
      depth = atoi(argv[++a]);
    else if (!strcmp(argv[a], "--half") && a + 1 < argc)
      half = atoi(argv[++a]);
    else if (!strcmp(argv[a], "--clear") && a + 1 < argc)
      clear = atoi(argv[++a]);
    else if (!strcmp(argv[a], "--first") && a + 1 < argc)
      first = atoi(argv[++a]);
    else {
      fprintf(stderr, "sidemine: unknown option %s\n", argv[a]);
      return 2;
    }
  }
  width = 2 * half + 1;
  if (argc - a < 2 || depth < 5 || depth > 8 || half < 2 || half > 5) {
    fprintf(stderr, "usage: sidemine [--moves M] [--min N] [--min-share S] [--max K]"
                    " [--clear R] [--first F] OUT.db GAMES...\n");
    return 2;
  }
  std::string out_name = argv[a++];
  std::vector<std::string> files(argv + a, argv + argc);

  std::unordered_map<std::string, Shape> shapes;
  games::Stats st;
  long side_moves = 0, game_no = 0;
  // pass 1: the shapes the players' side moves were played in, at every reach
  bool ok = games::read_games(files, &st, [&](const std::vector<games::Move>& moves) {
    games::Board board;
    for (int k = 0; k < max_moves && k < (int)moves.size(); k++) {
      const games::Move& mv = moves[k];
      each_side_point([&](int e, int md, int a0) {
        int r, c;
        at_edge(e, md, a0, &r, &c);
        if (r != mv.r || c != mv.c)
          return;
        std::string full = strip_key(board, e, md, a0, mv.color, clear);
        side_moves++;
        if (full.empty())
          return;
        for (int reach = first_reach(); reach <= last_reach(); reach++) {
          std::string key = reach_key(full, reach);
          if (key.empty())
            continue;
          Shape& s = shapes[key];
          if (s.played++ == 0) {
            s.game = game_no;
            s.move = k;
          }
        }
      });
      bool captured;
      board.play(mv.r, mv.c, mv.color, &captured);
    }
    game_no++;
  });
  if (!ok)
    return 1;
  std::unordered_map<std::string, Shape> cand;
  for (auto& [k, s] : shapes)
    if (s.played >= min_games)
      cand.emplace(k, s);
  shapes.clear();
  std::unordered_map<long, std::vector<Shape*>> first_games;
  for (auto& [k, s] : cand)
    first_games[s.game].push_back(&s);
  // pass 2: where the supported shapes stood
  games::Stats st2;
  game_no = 0;
  ok = games::read_games(files, &st2, [&](const std::vector<games::Move>& moves) {
    auto fg = first_games.find(game_no++);
    if (fg != first_games.end())
      for (Shape* s : fg->second)
        for (int q = 0; q <= s->move; q++)
          s->line += (q ? " " : "") + gtp(moves[q].r, moves[q].c);
    games::Board board;
    for (int k = 0; k < max_moves && k < (int)moves.size(); k++) {
      const games::Move& mv = moves[k];
      each_side_point([&](int e, int md, int a0) {
        int r, c;
        at_edge(e, md, a0, &r, &c);
        if (board.at(r, c))
          return;
        std::string full = strip_key(board, e, md, a0, mv.color, clear);
        if (full.empty())
          return;
        for (int reach = first_reach(); reach <= last_reach(); reach++) {
          std::string key = reach_key(full, reach);
          if (key.empty())
            continue;
          auto it = cand.find(key);
          if (it != cand.end())
            it->second.stood++;
        }
      });
      bool captured;
      board.play(mv.r, mv.c, mv.color, &captured);
    }
  });
  if (!ok)
    return 1;

  // The shapes kept: from the least reach out, a shape taken in at least S
  // of its chances, unless a lesser reach of it is kept already (it would
  // match the same points), and, beyond the least reach, only where its
  // share is at least R times that of the shape one reach less: the points
  // it adds must matter, or it is the lesser shape again with a few far
  // stones fixed.
  struct Pick {
    std::string key;
    const Shape* s;
    double share, rank, lesser;  // lesser: the share one reach less (0 at the least)
  };
  auto share_of = [](const Shape& s) { return s.stood ? (double)s.played / s.stood : 0.0; };
  std::unordered_map<std::string, bool> kept;
  std::vector<Pick> picks;
  long no_gain = 0, covered = 0;
  for (int reach = first_reach(); reach <= last_reach(); reach++)
    for (auto& [k, s] : cand) {
      if (k[1] - '0' != reach)
        continue;
      double share = share_of(s);
      if (share < min_share)
        continue;
      std::string full = k;
      full.erase(1, 1);
      bool under = false;
      for (int r = first_reach(); r < reach && !under; r++)
        under = kept.count(reach_key(full, r)) > 0;
      if (under) {
        covered++;
        continue;
      }
      double lesser = 0;
      if (reach > first_reach()) {
        auto it = cand.find(reach_key(full, reach - 1));
        lesser = it == cand.end() ? 0 : share_of(it->second);
        if (share < min_gain * lesser) {
          no_gain++;
          continue;
        }
      }
      kept[k] = true;
      picks.push_back({k, &s, share, s.played * share, lesser});
    }
  std::sort(picks.begin(), picks.end(), [](const Pick& x, const Pick& y) {
    return x.rank != y.rank ? x.rank > y.rank : x.key < y.key;
  });
  size_t supported = picks.size();
  if (picks.size() > max_entries)
    picks.resize(max_entries);
  std::vector<int> per_reach(last_reach() + 1, 0);
  for (const Pick& p : picks)
    per_reach[p.key[1] - '0']++;
  std::string reaches;
  for (int r = first_reach(); r <= last_reach(); r++)
    reaches += (r > first_reach() ? ", " : "") + std::to_string(per_reach[r]) + " at reach " +
               std::to_string(r);

  FILE* out = fopen(out_name.c_str(), "w");
  if (!out) {
    perror(out_name.c_str());
    return 1;
  }
  fprintf(out,
          "# Opening shapes of the open side, counted in strong games.\n"
          "#\n"
          "# Written by sidemine (tools/knowledge/gameopenings): do not edit; run it\n"
          "# again (see its README).  It read the online 9-dan games of 2010-01 to\n"
          "# 2010-05 (the month 2010-06 is kept out for the prediction benchmark):\n"
          "# %ld lines, %ld games read, %ld lines skipped as malformed, %ld as\n"
          "# playing onto a taken point or without liberties.  In the first %d\n"
          "# moves of each game, %ld side moves (third or fourth line, line %d to\n"
          "# %d along the edge) were counted with the strip in front of them (%d\n"
          "# lines deep, %d points to either side, the %dx%d square around the\n"
          "# move empty), each at every reach from %d to %d (the points within\n"
          "# that many lines of the move, the lines below it down to the edge\n"
          "# included; the rest of the strip is '?', and so is a point beyond it on\n"
          "# either side, so that a shape fits only where it was counted).\n"
          "# %zu shapes were played %ld times or more.  Each was then counted\n"
          "# where it stood (every side point of every position of those moves,\n"
          "# for the player to move).  Kept, from the least reach out: a shape\n"
          "# taken in %.0f %% of its positions or more, unless a lesser reach of\n"
          "# it is kept (%ld), and beyond the least reach only where its share\n"
          "# is %.2f times that of the shape one reach less or more (%ld left\n"
          "# out): %zu shapes.  The best %zu by games times share are written\n"
          "# (at most %zu, the places the table has left):\n# %s.\n"
          "# The shape attribute is log4(share / 1.5 %%), the scale of the\n"
          "# hand-written opening shapes.  Each entry's comment gives its games,\n"
          "# the positions where it stood, the share of the shape one reach less,\n"
          "# and the moves of the first game that played it.\n",
          st.lines, st.games, st.malformed, st.illegal, max_moves, side_moves, half + 2,
          N - half - 1, depth, half, 2 * clear + 1, 2 * clear + 1, first_reach(), last_reach(),
          cand.size(), min_games, 100 * min_share, covered, min_gain, no_gain, supported,
          picks.size(), max_entries, reaches.c_str());
  int number = first;
  for (const Pick& p : picks) {
    std::string k = p.key;
    k.erase(1, 1);
    int md = k[0] - '0';
    int reach = p.key[1] - '0';
    // the anchor: the stone nearest the move
    int ar = -1, ac = -1, best = 1 << 30;
    for (int d = depth - 1; d >= 0; d--)
      for (int j = 0; j < width; j++) {
        char v = k[1 + (depth - 1 - d) * width + j];
        int dist = (d - md) * (d - md) + (j - half) * (j - half);
        if ((v == 'O' || v == 'X') && dist < best) {
          best = dist;
          ar = d;
          ac = j;
        }
      }
    double shape = std::log(p.share / 0.015) / std::log(4.0);
    char lesser[64] = "";
    std::string lesser_key = reach > first_reach() ? reach_key(k, reach - 1) : "";
    if (!lesser_key.empty())
      snprintf(lesser, sizeof lesser, "; reach %d, %.1f %% at reach %d", reach,
               100 * p.lesser, reach - 1);
    else
      snprintf(lesser, sizeof lesser, "; reach %d", reach);
    fprintf(out,
            "\n# Played in %ld games, standing in %ld positions (%.1f %%%s): %s\n"
            "pattern F%d\n"
            "class EXPAND_MOYO EXPAND_TERRITORY JOSEKI_LESS_URGENT SKIP_IN_SCORING\n"
            "attr shape %.2f\n"
            "anchor A\n"
            "diagram\n",
            p.s->played, p.s->stood, 100 * p.share, lesser, p.s->line.c_str(), number++, shape);
    std::string example;
    for (int d = depth - 1; d >= 0; d--) {
      bool open_row = true;
      for (int j = 0; j < width; j++)
        open_row &= k[1 + (depth - 1 - d) * width + j] == '?';
      if (open_row)
        continue;  // rows beyond the reach: the strip lies on the board anyway
      std::string left = "?", right = "?", ex = ".";
      for (int j = 0; j < width; j++) {
        char v = k[1 + (depth - 1 - d) * width + j];
        bool mv = d == md && j == half;
        left += mv ? '*' : v;
        right += mv ? '*' : d == ar && j == ac ? 'A' : v;
        ex += v == '?' ? '.' : v;
      }
      left += '?';
      right += '?';
      ex += '.';
      fprintf(out, "%s  %s\n", left.c_str(), right.c_str());
      example += ex + "\n";
    }
    fprintf(out, "%s\n", std::string(width + 2, '-').c_str());
    fprintf(out,
            "# Counted in the first %d moves only.\n"
            "constraint stones_on_board(O) + stones_on_board(X) < %d\n"
            "example\n%s%s\n",
            max_moves, max_moves, example.c_str(), std::string(width + 2, '-').c_str());
  }
  fclose(out);
  fprintf(stderr,
          "sidemine: %ld lines, %ld games, %ld malformed, %ld illegal; %ld side moves, %zu"
          " shapes with %ld games or more, %zu kept (share %.2f or more, %ld under a kept"
          " lesser reach, %ld without gain), %zu written (%s)\n",
          st.lines, st.games, st.malformed, st.illegal, side_moves, cand.size(), min_games,
          supported, min_share, covered, no_gain, picks.size(), reaches.c_str());
  return 0;
}
