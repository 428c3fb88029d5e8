// fusekimine: the 19x19 whole-board opening table from strong games.
//
//   fusekimine [--min N] [--all-light] [--listing FILE] OUT.db GAMES...
//
// Reads the game files (never the month kept out for the prediction
// benchmark), replays the first eleven moves of every game and counts each
// position of up to 10 stones (no capture so far, no stone on the edge
// line) with the move played next, under the eight symmetries of the
// board: a position and move are counted once in a normal form.  Every
// count of at least --min (10) is a candidate entry, with the count as its
// weight; per number of stones the best supported candidates are kept, up
// to the table's share of that stone count, leaving out a move lighter than
// a fifth of its position's first entry (--all-light keeps them; the
// opening choice's walk stops at such a match, see below).  The empty-board entries and
// the one-stone example entry are fixed and written as they are; a
// candidate that repeats one of them is left out.  OUT.db gets the whole
// table; the listing (optional, not committed) every candidate with its
// count and the number of games through its position.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "games.h"

namespace {

const int N = games::N;
const int M = (N - 1) / 2;
const int max_stones = 10;

// The table's share of entries per stone count (0 to 10 stones).
const int share[max_stones + 1] = {6, 36, 145, 206, 269, 346, 233, 138, 59, 23, 7};

struct Fixed {
  const char* name;
  int weight;
  std::vector<int> stones;  // colour ('X' or 'O'), row, column, ...
  int r, c;
  const char* comment;
};

const std::vector<Fixed> fixed = {
    {"Fuseki1", 4924, {}, 3, 15, nullptr},
    {"Fuseki2", 760, {}, 3, 16, nullptr},
    {"Fuseki3", 152, {}, 9, 9, nullptr},
    {"Fuseki4", 119, {}, 3, 14, nullptr},
    {"Fuseki5", 91, {}, 4, 16, nullptr},
    {"Fuseki6", 69, {}, 2, 16, nullptr},
    {"Fuseki9", 2401, {'X', 3, 15}, 15, 3, "A 4-4 stone is answered on the diagonally opposite 4-4."},
};

// Offsets from the centre under the eight symmetries.
void transform(int i, int j, int t, int* ti, int* tj)
{
  int a = i, b = j;
  if (t & 4)
    std::swap(a, b);
  if (t & 1)
    a = -a;
  if (t & 2)
    b = -b;
  *ti = a;
  *tj = b;
}

struct Point {
  int r, c;
};

Point apply(Point p, int t)
{
  int i, j;
  transform(p.r - M, p.c - M, t, &i, &j);
  return {i + M, j + M};
}

// A position: stones as (row, column, 'O' for the side to move, 'X').
struct Stone {
  int r, c;
  char col;
  bool operator<(const Stone& o) const
  {
    return r != o.r ? r < o.r : c != o.c ? c < o.c : col < o.col;
  }
};

std::string key_of(std::vector<Stone> s)
{
  std::sort(s.begin(), s.end());
  std::string k;
  for (const Stone& x : s) {
    k += char('a' + x.r);
    k += char('a' + x.c);
    k += x.col;
  }
  return k;
}

std::string gtp(Point p)
{
  const char* letters = "ABCDEFGHJKLMNOPQRST";
  return std::string(1, letters[p.c]) + std::to_string(N - p.r);
}

struct Candidate {
  long count = 0;
  std::string line;  // the moves of the first game that played it
};

struct PositionInfo {
  long games = 0;  // games through the position
  std::vector<Stone> stones;
};

bool on_edge(int r, int c)
{
  return r == 0 || c == 0 || r == N - 1 || c == N - 1;
}

void usage()
{
  fprintf(stderr, "usage: fusekimine [--min N] [--all-light] [--listing FILE] OUT.db GAMES...\n");
  exit(2);
}

}  // namespace

int main(int argc, char** argv)
{
  int min_count = 10;
  bool fifth_rule = true;
  std::string listing;
  int a = 1;
  for (; a < argc && argv[a][0] == '-' && argv[a][1] == '-'; a++) {
    if (!strcmp(argv[a], "--min") && a + 1 < argc)
      min_count = atoi(argv[++a]);
    else if (!strcmp(argv[a], "--all-light"))
      fifth_rule = false;
    else if (!strcmp(argv[a], "--listing") && a + 1 < argc)
      listing = argv[++a];
    else
      usage();
  }
  if (argc - a < 2)
    usage();
  std::string out_name = argv[a++];
  std::vector<std::string> files(argv + a, argv + argc);

  // (position key, move key) -> count; position key -> info
  std::map<std::pair<std::string, std::string>, Candidate> cands;
  std::map<std::string, PositionInfo> positions;
  long stopped_capture = 0, stopped_edge = 0;

  games::Stats st;
  bool ok = games::read_games(files, &st, [&](const std::vector<games::Move>& moves) {
    games::Board board;
    std::vector<Point> played;
    for (size_t k = 0; k <= max_stones && k < moves.size(); k++) {
      const games::Move& mv = moves[k];
      if (on_edge(mv.r, mv.c)) {
        stopped_edge++;
        break;
      }
      int mover = mv.color;
      // the position before move k, in the normal form over the eight symmetries
      std::string best;
      std::vector<int> best_t;
      std::vector<Stone> best_stones;
      for (int t = 0; t < 8; t++) {
        std::vector<Stone> s;
        for (size_t q = 0; q < k; q++) {
          Point p = apply(played[q], t);
          s.push_back({p.r, p.c, board.at(played[q].r, played[q].c) == mover ? 'O' : 'X'});
        }
        std::string key = key_of(s);
        if (best_t.empty() || key < best) {
          best = key;
          best_t = {t};
          std::sort(s.begin(), s.end());
          best_stones = s;
        } else if (key == best) {
          best_t.push_back(t);
        }
      }
      // the move in the same normal form; a symmetric position maps it to
      // the least of its images
      std::string mkey;
      int mt = best_t[0];
      for (int t : best_t) {
        Point p = apply({mv.r, mv.c}, t);
        std::string s{char('a' + p.r), char('a' + p.c)};
        if (mkey.empty() || s < mkey) {
          mkey = s;
          mt = t;
        }
      }
      PositionInfo& pi = positions[best];
      pi.games++;
      if (pi.stones.empty())
        pi.stones = best_stones;
      Candidate& cd = cands[{best, mkey}];
      if (cd.count++ == 0) {
        for (size_t q = 0; q <= k; q++)
          cd.line += (q ? " " : "") + gtp(apply(q < k ? played[q] : Point{mv.r, mv.c}, mt));
      }
      bool captured;
      board.play(mv.r, mv.c, mv.color, &captured);
      played.push_back({mv.r, mv.c});
      if (captured) {
        stopped_capture++;
        break;
      }
    }
  });
  if (!ok)
    return 1;

  // the fixed entries' positions and moves, in the normal form
  std::map<std::pair<std::string, std::string>, const Fixed*> fixed_keys;
  for (const Fixed& f : fixed) {
    std::string best, mkey;
    for (int t = 0; t < 8; t++) {
      std::vector<Stone> s;
      for (size_t q = 0; q < f.stones.size(); q += 3) {
        Point p = apply({f.stones[q + 1], f.stones[q + 2]}, t);
        s.push_back({p.r, p.c, (char)f.stones[q]});
      }
      std::string key = key_of(s);
      Point p = apply({f.r, f.c}, t);
      std::string m{char('a' + p.r), char('a' + p.c)};
      if (best.empty() || key < best || (key == best && m < mkey)) {
        best = key;
        mkey = m;
      }
    }
    fixed_keys[{best, mkey}] = &f;
  }

  // per stone count, the best supported candidates
  struct Pick {
    std::string pos, move;
    const Candidate* c;
  };
  std::vector<std::vector<Pick>> by_count(max_stones + 1);
  std::vector<long> supported(max_stones + 1, 0);
  for (const auto& [k, c] : cands) {
    size_t stones = k.first.size() / 3;
    if (c.count < min_count || stones == 0 || fixed_keys.count(k))
      continue;
    supported[stones]++;
    by_count[stones].push_back({k.first, k.second, &c});
  }
  // The opening choice walks a position's matches in table order and
  // stops at the first one lighter than a fifth of the first: such a move
  // is drawn with the weight of every move after it, and the moves after
  // it never.  A candidate below a fifth of its position's first entry
  // (the heaviest; Fuseki9 for the lone 4-4 stone) is left out, and its
  // place goes to the next supported position.
  std::map<std::string, long> first_weight;
  for (const auto& [k, f] : fixed_keys)
    if (!f->stones.empty())
      first_weight[k.first] = f->weight;
  std::vector<Pick> picks;
  std::vector<int> kept(max_stones + 1, 0);
  std::vector<long> light(max_stones + 1, 0);
  kept[0] = 6;
  kept[1] = 1;
  std::vector<int> extra(max_stones + 1, 0);
  std::vector<Pick> rest;  // candidates not reached before their share filled
  auto take = [&](const Pick& p, int s) {
    auto fw = first_weight.find(p.pos);
    if (fifth_rule && fw != first_weight.end() && p.c->count < fw->second / 5) {
      light[s]++;
      return false;
    }
    if (fw == first_weight.end())
      first_weight[p.pos] = p.c->count;
    picks.push_back(p);
    kept[s]++;
    return true;
  };
  auto heavier = [](const Pick& x, const Pick& y) { return x.c->count > y.c->count; };
  int spare = 0;
  for (int s = 1; s <= max_stones; s++) {
    auto& v = by_count[s];
    std::stable_sort(v.begin(), v.end(), heavier);
    int want = share[s] - (s == 1 ? 1 : 0);
    int q = 0;
    for (; q < (int)v.size() && kept[s] - (s == 1) < want; q++)
      take(v[q], s);
    rest.insert(rest.end(), v.begin() + q, v.end());
    spare += want - (kept[s] - (s == 1));
  }
  // Where a stone count runs out of supported moves that are not light,
  // its places go to the best supported moves left of any stone count.
  std::stable_sort(rest.begin(), rest.end(), heavier);
  for (size_t q = 0; q < rest.size() && spare > 0; q++) {
    int s = (int)rest[q].pos.size() / 3;
    if (take(rest[q], s)) {
      extra[s]++;
      spare--;
    }
  }
  // in the order of the lines that reach them: fewer stones first, then by
  // position, heaviest move first
  std::stable_sort(picks.begin(), picks.end(), [](const Pick& x, const Pick& y) {
    if (x.pos.size() != y.pos.size())
      return x.pos.size() < y.pos.size();
    return x.pos != y.pos ? x.pos < y.pos : x.c->count > y.c->count;
  });

  FILE* out = fopen(out_name.c_str(), "w");
  if (!out) {
    perror(out_name.c_str());
    return 1;
  }
  long total = 0;
  for (int s = 0; s <= max_stones; s++)
    total += kept[s];
  fprintf(out,
          "# Whole-board openings for 19x19, counted in strong games.\n"
          "#\n"
          "# Written by fusekimine (tools/knowledge/gameopenings): do not edit; run it\n"
          "# again (see its README).  It read the online 9-dan games of 2010-01 to\n"
          "# 2010-05 (the month 2010-06 is kept out for the prediction benchmark):\n"
          "# %ld lines, %ld games read, %ld lines skipped as malformed, %ld as\n"
          "# playing onto a taken point or without liberties.  Every position of up\n"
          "# to %d stones before the first capture and the first move on the edge\n"
          "# line was counted with the move played next, under the eight symmetries.\n"
          "# An entry's weight is the number of games that played its move in its\n"
          "# position (at least %d); the comment gives the games through the\n"
          "# position and the moves of the first game that played it.  Per stone\n"
          "# count the best supported moves are kept, up to the table's share;\n"
          "# a move lighter than a fifth of its position's first entry is left\n"
          "# out (the opening choice would draw it with the weight of the moves\n"
          "# after it; \"light\" counts those met before the table filled).\n"
          "# The places of a stone count that runs out of moves that are not\n"
          "# light go to the best supported moves left of any count (\"extra\"):\n"
          "#\n"
          "#   stones   share   supported   light   extra   kept\n",
          st.lines, st.games, st.malformed, st.illegal, max_stones, min_count);
  for (int s = 0; s <= max_stones; s++)
    fprintf(out, "#   %6d  %6d  %10ld  %6ld  %6d  %5d\n", s, share[s],
            s == 0 ? 6L : supported[s] + (s == 1), light[s], extra[s], kept[s]);
  fprintf(out,
          "#\n"
          "# %ld entries.  The empty-board entries and Fuseki9 are fixed, not\n"
          "# counted here (their weights are on a smaller scale than the counts).\n"
          "database fuseki19\nboard 19\n",
          total);
  for (const Fixed& f : fixed) {
    fprintf(out, "\n");
    if (f.comment)
      fprintf(out, "# %s\n", f.comment);
    fprintf(out, "entry %s %d\n", f.name, f.weight);
    if (!f.stones.empty()) {
      fprintf(out, "stones");
      for (size_t q = 0; q < f.stones.size(); q += 3)
        fprintf(out, " %c %d %d", f.stones[q], f.stones[q + 1], f.stones[q + 2]);
      fprintf(out, "\n");
    }
    fprintf(out, "move %d %d\n", f.r, f.c);
  }
  int number = 7;
  for (const Pick& p : picks) {
    while (number == 9)
      number++;
    const PositionInfo& pi = positions[p.pos];
    fprintf(out, "\n# %s (%ld of %ld games)\nentry Fuseki%d %ld\nstones", p.c->line.c_str(),
            p.c->count, pi.games, number++, p.c->count);
    for (const Stone& s : pi.stones)
      fprintf(out, " %c %d %d", s.col, s.r, s.c);
    fprintf(out, "\nmove %d %d\n", p.move[0] - 'a', p.move[1] - 'a');
  }
  fclose(out);

  if (!listing.empty()) {
    FILE* l = fopen(listing.c_str(), "w");
    if (!l) {
      perror(listing.c_str());
      return 1;
    }
    fprintf(l, "# every counted position and move: count, games through the position, moves\n");
    for (const auto& [k, c] : cands)
      fprintf(l, "%ld %ld %s\n", c.count, positions[k.first].games, c.line.c_str());
    fclose(l);
  }
  fprintf(stderr,
          "fusekimine: %ld lines, %ld games, %ld malformed, %ld illegal; %zu positions, %zu"
          " position-moves; %ld entries (stopped at a capture %ld, at an edge move %ld)\n",
          st.lines, st.games, st.malformed, st.illegal, positions.size(), cands.size(), total,
          stopped_capture, stopped_edge);
  for (int s = 0; s <= max_stones; s++)
    fprintf(stderr, "  %2d stones: share %3d supported %5ld light %4ld extra %3d kept %3d\n", s,
            share[s], supported[s], light[s], extra[s], kept[s]);
  return 0;
}
