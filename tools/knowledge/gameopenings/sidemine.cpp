// sidemine: opening shapes of the open side, counted in strong games.
//
//   sidemine [--moves M] [--depth D] [--half H] [--clear R] [--min N]
//            [--min-share S] [--max K] [--first F] OUT.db GAMES...
//
// Reads the game files (never the month kept out for the prediction
// benchmark) and looks at the first M (40) moves of every game.  A move on
// the third or fourth line whose strip fits on the side without touching
// the other edges (line H+2 to 19-H-1 along its edge) is a side move; its
// shape is the strip in front of it: D (6) lines from the edge, H (5)
// points to either side of the move, every point given as empty, a stone
// of the player to move (O) or of the other (X), in a normal form over the
// mirror image along the edge.  A strip without a stone has no anchor and
// is skipped, and so is one with a stone within R (1) points of the move
// both ways: contacts are fights, not openings of the open side.
//
// A second pass counts where each shape played at least N (20) times
// stands: at every position of the same moves, every side point on the
// third or fourth line with an empty move point, for the player to move.
// A shape that the players took in at least S (0.1) of the positions where
// it stood becomes an opening shape with the fixed opening value of the
// less urgent class and a shape attribute from its share, one step per
// factor 4 over the 1.5 % of a typical point near stones (the scale of the
// hand-written opening shapes).  At most K (130) are written, ranked by
// games times share, named from F<F> (F600) on; OUT.db gets the entries
// with their evidence, and each one's diagram is its example.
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
  std::string line;  // the moves of the first game that played it, to the move
};

std::string gtp(int r, int c)
{
  const char* letters = "ABCDEFGHJKLMNOPQRST";
  return std::string(1, letters[c]) + std::to_string(N - r);
}

// Calls f(edge, line, along) for every side point on the third or fourth
// line (lines counted from 0 at the edge).
template <class F>
void each_side_point(F f)
{
  for (int e = 0; e < 4; e++)
    for (int md = 2; md <= 3; md++)
      for (int a0 = half + 1; a0 <= N - 2 - half; a0++)
        f(e, md, a0);
}

}  // namespace

int main(int argc, char** argv)
{
  int max_moves = 40, first = 600, clear = 1;
  long min_games = 20;
  double min_share = 0.1;
  size_t max_entries = 130;
  int a = 1;
  for (; a < argc && argv[a][0] == '-' && argv[a][1] == '-'; a++) {
    if (!strcmp(argv[a], "--moves") && a + 1 < argc)
      max_moves = atoi(argv[++a]);
    else if (!strcmp(argv[a], "--min") && a + 1 < argc)
      min_games = atol(argv[++a]);
    else if (!strcmp(argv[a], "--min-share") && a + 1 < argc)
      min_share = atof(argv[++a]);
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
  long side_moves = 0;
  // pass 1: the shapes the players' side moves were played in
  bool ok = games::read_games(files, &st, [&](const std::vector<games::Move>& moves) {
    games::Board board;
    for (int k = 0; k < max_moves && k < (int)moves.size(); k++) {
      const games::Move& mv = moves[k];
      each_side_point([&](int e, int md, int a0) {
        int r, c;
        at_edge(e, md, a0, &r, &c);
        if (r != mv.r || c != mv.c)
          return;
        std::string key = strip_key(board, e, md, a0, mv.color, clear);
        side_moves++;
        if (key.empty())
          return;
        Shape& s = shapes[key];
        if (s.played++ == 0)
          for (int q = 0; q <= k; q++)
            s.line += (q ? " " : "") + gtp(moves[q].r, moves[q].c);
      });
      bool captured;
      board.play(mv.r, mv.c, mv.color, &captured);
    }
  });
  if (!ok)
    return 1;
  std::unordered_map<std::string, Shape> cand;
  for (auto& [k, s] : shapes)
    if (s.played >= min_games)
      cand.emplace(k, s);
  shapes.clear();
  // pass 2: where the supported shapes stood
  games::Stats st2;
  ok = games::read_games(files, &st2, [&](const std::vector<games::Move>& moves) {
    games::Board board;
    for (int k = 0; k < max_moves && k < (int)moves.size(); k++) {
      const games::Move& mv = moves[k];
      each_side_point([&](int e, int md, int a0) {
        int r, c;
        at_edge(e, md, a0, &r, &c);
        if (board.at(r, c))
          return;
        std::string key = strip_key(board, e, md, a0, mv.color, clear);
        if (key.empty())
          return;
        auto it = cand.find(key);
        if (it != cand.end())
          it->second.stood++;
      });
      bool captured;
      board.play(mv.r, mv.c, mv.color, &captured);
    }
  });
  if (!ok)
    return 1;

  struct Pick {
    std::string key;
    const Shape* s;
    double share, rank;
  };
  std::vector<Pick> picks;
  for (auto& [k, s] : cand) {
    double share = s.stood ? (double)s.played / s.stood : 0;
    if (share >= min_share)
      picks.push_back({k, &s, share, s.played * share});
  }
  std::sort(picks.begin(), picks.end(), [](const Pick& x, const Pick& y) {
    return x.rank != y.rank ? x.rank > y.rank : x.key < y.key;
  });
  size_t supported = picks.size();
  if (picks.size() > max_entries)
    picks.resize(max_entries);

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
          "# move empty); %zu strips were played %ld times or more.  Each was then\n"
          "# counted where it stood (every side point of every position of those\n"
          "# moves, for the player to move); %zu were taken in %.0f %% of those\n"
          "# positions or more, and the best %zu by games times share are kept.\n"
          "# The shape attribute is log4(share / 1.5 %%), the scale of the\n"
          "# hand-written opening shapes.  Each entry's comment gives its games,\n"
          "# the positions where it stood, and the moves of the first game that\n"
          "# played it.\n",
          st.lines, st.games, st.malformed, st.illegal, max_moves, side_moves, half + 2,
          N - 1 - half, depth, half, 2 * clear + 1, 2 * clear + 1, cand.size(), min_games, supported, 100 * min_share, picks.size());
  int number = first;
  for (const Pick& p : picks) {
    const std::string& k = p.key;
    int md = k[0] - '0';
    // the anchor: the stone nearest the move
    int ar = -1, ac = -1, best = 1 << 30;
    for (int d = depth - 1; d >= 0; d--)
      for (int j = 0; j < width; j++) {
        char v = k[1 + (depth - 1 - d) * width + j];
        int dist = (d - md) * (d - md) + (j - half) * (j - half);
        if (v != '.' && dist < best) {
          best = dist;
          ar = d;
          ac = j;
        }
      }
    double shape = std::log(p.share / 0.015) / std::log(4.0);
    fprintf(out,
            "\n# Played in %ld games, standing in %ld positions (%.1f %%): %s\n"
            "pattern F%d\n"
            "class EXPAND_MOYO EXPAND_TERRITORY JOSEKI_LESS_URGENT SKIP_IN_SCORING\n"
            "attr shape %.2f\n"
            "anchor A\n"
            "diagram\n",
            p.s->played, p.s->stood, 100 * p.share, p.s->line.c_str(), number++, shape);
    std::string example;
    for (int d = depth - 1; d >= 0; d--) {
      std::string left, right, ex;
      for (int j = 0; j < width; j++) {
        char v = k[1 + (depth - 1 - d) * width + j];
        bool mv = d == md && j == half;
        left += mv ? '*' : v;
        right += mv ? '*' : d == ar && j == ac ? 'A' : v;
        ex += v;
      }
      fprintf(out, "%s  %s\n", left.c_str(), right.c_str());
      example += ex + "\n";
    }
    fprintf(out, "%s\n", std::string(width, '-').c_str());
    fprintf(out,
            "# Counted in the first %d moves only.\n"
            "constraint stones_on_board(O) + stones_on_board(X) < %d\n"
            "example\n%s%s\n",
            max_moves, max_moves, example.c_str(), std::string(width, '-').c_str());
  }
  fclose(out);
  fprintf(stderr,
          "sidemine: %ld lines, %ld games, %ld malformed, %ld illegal; %ld side moves, %zu"
          " strips with %ld games or more, %zu with share %.2f or more, %zu written\n",
          st.lines, st.games, st.malformed, st.illegal, side_moves, cand.size(), min_games,
          supported, min_share, picks.size());
  return 0;
}
