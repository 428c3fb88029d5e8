// josekimine: the corner sequence database from strong games.
//
//   josekimine [options] HAND.db OUT.db GAMES...
//
// Replays the first --moves (120) moves of every game and, for every move
// that lands within --reach (7) lines of a corner (both ways), takes the
// corner state it was played in: the stones in a rectangle from the corner
// --margin (3) lines wider and deeper than those stones and the move (at
// least --min-side (8) lines, at least --turn-side (10) for a move that
// turns to the corner, at most fourteen; the rectangle grows until no stone
// lies in its margin unaccounted for).  An entry matches only when its
// whole rectangle holds nothing else, so the margin keeps a stone just
// beyond the moves (a pincer, the next corner) from going unseen, and the
// least sides keep an entry off boards too small for what the games show.
// A state and move are counted once in either reflection of the corner,
// with O the side to move.  Moves in a run of moves in the same corner
// continue a sequence; the first move of a run turns to the corner from
// elsewhere.  A move more than --near (3) lines from every stone of its
// state is about the side, not the corner, and is not an entry.  From the
// counts:
//
// - a continuation is standard when the players chose it in at least
//   --standard-share (0.18) of the moves met in its state;
// - it is urgent instead when the move before it was a contact or an
//   approach that the players answered in the corner at least --urgent
//   (0.95) of the time, and it is the answer: the point those games came
//   to play most often, at once or as one of the next two moves (after a
//   forcing exchange), in at least --urgent-share (0.6) of them;
// - a move's rate is how often it was played of the chances to play it
//   (every position with the entry's rectangle holding exactly its stones,
//   O to move, wherever O then played); a move that turns to the corner,
//   and a continuation in a state the players answered in the corner less
//   than --local-rate (0.25) of the times right after a move there, is
//   valued by its rate instead of a fixed minimum: minor below
//   --minor-rate (0.02; 16 to 20 points), else less urgent (20 + 40 x rate,
//   at most 30), by the shape attribute; a rate below --rare-rate (0.002)
//   makes no entry;
// - a standard or urgent entry's rectangle widens (both ways, up to
//   --settle-side (13) lines) by the lines that keep out the most chances
//   less 1/--stale-rate (0.1) times the plays they lose: the positions
//   with a stone a few lines beyond the corner where the players mostly
//   play elsewhere, which a fixed minimum would make the engine play at
//   once (--settle-report FILE lists each kept entry's plays and chances
//   by how far its rectangle could widen);
// - with --fall-rate F, an entry valued by its rate widens the same way
//   where the chances it keeps out were played at under F of its own rate,
//   and then is worth its rate in the wider rectangle;
// - with --standard-lead L, a continuation chosen less than L times as
//   often as the most chosen continuation of its state (among the moves a
//   mined entry can hold) is valued by its rate instead of standard: with
//   one fixed minimum for both the randomness would pick between them;
// - with --standard-order W, a standard entry's minimum is 35 plus W times
//   its rate in its drawn rectangle, so that among the standard moves the
//   one chosen more often comes first (off: measured, not kept; README);
// - with --rank-share E, the entries of a family after its early answers
//   are ranked by their games times, to the power E, their move's share of
//   the moves met in the state: a move the players nearly always choose
//   in its state goes ahead of one among several with a few more games;
//   --rate-rank-share E2 gives the entries valued by their rate (less
//   urgent, minor) the power E2 instead (0: by games alone), since a move
//   that turns to the corner or waits is one of many in its state; with
//   --rate-rank-moves M they rank by their plays in the games' first M
//   moves instead (the opening, where the players meet them most);
// - --hand-report FILE counts the hand-written entries the same way (their
//   constraints aside): plays and chances by how far the rectangle could
//   widen and by whose stones stand a few lines beyond it;
// - --explain FILE --explain-out OUT: for each "GAME MOVE" line of FILE
//   (the game's number among all the games read, in the order of the
//   files, and the move's number, both from 1) OUT says what the miner made
//   of that move: no corner within reach, a state too wide to count, an
//   empty corner, or its state and move with their games and the entry
//   they became (kept, or supported but not kept because the family's
//   places were taken) or why none (too few games, a hand-written entry, a
//   side move, a continuation too rare in its state); a kept entry whose
//   rectangle widened is "kept-outside" where that wider rectangle held
//   another stone, since the entry does not match there;
// - with --antisuji FILE (written by josekiprobe from the states listed by
//   --states), a point the engine proposes in a state met at least
//   --state-min (50) times that the players never chose there is antisuji;
//   it takes a free place of its family or the place of the family's
//   weakest entry that is neither an early nor an urgent answer and was
//   played fewer times than the antisuji point's state was met.
//
// Every entry needs --min (5) games; per family the entries are kept up to
// the table's share: first the early answers (the move chosen in at least
// --early-share (0.8) of at least 20 moves met in a state of at most
// --early-stones (3) stones, where the corner's shape is decided), then the
// best supported.  The family follows the corner's first
// stone: the 4-4 point approached from outside (JHK) or invaded at the
// 3-3 point (JHO; also whenever the 3-3 point under it holds a stone of
// the other colour), the 3-4 point (JK), the 3-3 point (JS), the 3-5 point
// (JM) and the 4-5 point (JT).  HAND.db holds the hand-written entries,
// which keep their names and numbers; the mined entries take the free
// numbers of their family and skip a position and move that a hand-written
// entry holds.  A game line that is not a sequence of moves on the board
// is skipped and counted.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "games.h"

namespace {

const int N = games::N;

struct Family {
  const char* prefix;
  int first, size;
  const char* what;
};
// Names and the numbers (entry indices) each family owns.
const Family families[] = {
    {"JHK", 0, 733, "the 4-4 point approached from outside"},
    {"JHO", 733, 243, "the 4-4 point invaded at the 3-3 point"},
    {"JK", 976, 449, "the 3-4 point"},
    {"JS", 1425, 11, "the 3-3 point"},
    {"JM", 1436, 13, "the 3-5 point"},
    {"JT", 1449, 67, "the 4-5 point"},
};
const int nfamilies = 6;

int family_by_prefix(const std::string& p)
{
  for (int f = 0; f < nfamilies; f++)
    if (p == families[f].prefix)
      return f;
  return -1;
}

struct Stone {
  int r, c;
  char col;  // 'O' the side to move, 'X' the other
  bool operator<(const Stone& o) const
  {
    return r != o.r ? r < o.r : c != o.c ? c < o.c : col < o.col;
  }
  bool operator==(const Stone& o) const { return r == o.r && c == o.c && col == o.col; }
};

// A state and move in one reflection.
struct Shape {
  int h = 0, w = 0;  // the rectangle: rows and columns from the corner
  std::vector<Stone> stones;
  int mr = 0, mc = 0;

  std::string key() const
  {
    std::string k = std::to_string(h) + "x" + std::to_string(w) + ":";
    for (const Stone& s : stones)
      k += char('a' + s.r), k += char('a' + s.c), k += s.col;
    k += "*";
    k += char('a' + mr), k += char('a' + mc);
    return k;
  }
  // the stones and move alone, in either reflection, for comparing with
  // hand-written entries (whose rectangle may differ)
  std::string position_key() const
  {
    Shape t = *this;
    std::sort(t.stones.begin(), t.stones.end());
    std::string a = t.key(), b = t.reflected().key();
    a = a.substr(a.find(':')), b = b.substr(b.find(':'));
    return std::min(a, b);
  }
  std::string state_key() const
  {
    std::string k = key();
    return k.substr(k.find(':'), k.find('*') - k.find(':'));
  }

  Shape reflected() const
  {
    Shape s;
    s.h = w, s.w = h;
    for (const Stone& x : stones)
      s.stones.push_back({x.c, x.r, x.col});
    std::sort(s.stones.begin(), s.stones.end());
    s.mr = mc, s.mc = mr;
    return s;
  }
};

// The normal form of a shape over the two reflections; *symmetric when
// both are the same.
Shape normal(Shape s, bool* symmetric)
{
  std::sort(s.stones.begin(), s.stones.end());
  Shape t = s.reflected();
  std::string a = s.key(), b = t.key();
  *symmetric = a == b;
  return b < a ? t : s;
}

// The state key of a set of stones over both reflections.
std::string state_of(std::vector<Stone> st)
{
  std::sort(st.begin(), st.end());
  std::vector<Stone> t;
  for (const Stone& x : st)
    t.push_back({x.c, x.r, x.col});
  std::sort(t.begin(), t.end());
  std::string a, b;
  for (const Stone& x : st)
    a += char('a' + x.r), a += char('a' + x.c), a += x.col;
  for (const Stone& x : t)
    b += char('a' + x.r), b += char('a' + x.c), b += x.col;
  return std::min(a, b);
}

// The key of a rectangle of H rows and W columns holding the stones ST
// (sorted), over both reflections: the same state and rectangle met in
// either reflection gives the same key.
std::string rect_key(int h, int w, std::vector<Stone> st)
{
  std::sort(st.begin(), st.end());
  std::vector<Stone> t;
  for (const Stone& x : st)
    t.push_back({x.c, x.r, x.col});
  std::sort(t.begin(), t.end());
  std::string a = std::to_string(h) + "x" + std::to_string(w) + ":";
  std::string b = std::to_string(w) + "x" + std::to_string(h) + ":";
  for (const Stone& x : st)
    a += char('a' + x.r), a += char('a' + x.c), a += x.col;
  for (const Stone& x : t)
    b += char('a' + x.r), b += char('a' + x.c), b += x.col;
  return std::min(a, b);
}

// Board point of corner coordinates (i, j) in corner k (0 top left, 1 top
// right, 2 bottom left, 3 bottom right).
void to_board(int k, int i, int j, int* r, int* c)
{
  *r = k & 2 ? N - 1 - i : i;
  *c = k & 1 ? N - 1 - j : j;
}

int reach = 7;  // a move within this many lines of a corner, both ways (--reach)
const int max_side = 14;
int min_side = 8;  // the least rectangle (--min-side)
int margin = 3;    // empty lines beyond the farthest stone or move (--margin)

int turn_side = 10;  // the least rectangle of a move that turns to the corner (--turn-side)
int settle_side = 13;  // the largest rectangle an entry may be widened to (--settle-side)
const int max_ext = 14;

int widened(int side, int x) { return std::min(side + x, std::max(side, settle_side)); }

// How many lines (both ways, up to --settle-side) the rectangle H x W can
// be widened while it holds no stone beyond the ones in it: clean(hh, ww)
// says whether the wider rectangle hh x ww does.  The plays and the
// chances of an entry are counted by the same rule.
template <typename Clean>
int clean_extension(int h, int w, Clean clean)
{
  for (int x = 1; x < max_ext; x++) {
    int hh = widened(h, x), ww = widened(w, x);
    if (hh == widened(h, x - 1) && ww == widened(w, x - 1))
      return max_ext - 1;  // as wide as it may grow, and clean
    if (!clean(hh, ww))
      return x - 1;
  }
  return max_ext - 1;
}

// The same on corner K of the board.
int clean_extension(const games::Board& board, int k, int h, int w)
{
  return clean_extension(h, w, [&](int hh, int ww) {
    for (int i = 0; i < hh; i++)
      for (int j = 0; j < ww; j++) {
        int r, c;
        to_board(k, i, j, &r, &c);
        if ((i >= h || j >= w) && board.at(r, c))
          return false;
      }
    return true;
  });
}

// The lines an entry's rectangle widens by: PLAYS and CHANCES count the
// plays and chances by how far the rectangle could widen (clean_extension);
// widening by E keeps out those below E.  The widening keeps out the most
// chances less 1/RATE times the plays it loses (so the chances it keeps out
// were played at a rate under RATE) and keeps at least MIN plays; with
// EXPECTED, it keeps out chances enough that at the entry's own rate they
// would have been played that often (a handful of positions says nothing).
int widening(const long* plays_at, const long* chances_at, double rate, long min,
             double expected)
{
  long plays[max_ext + 1] = {}, chs[max_ext + 1] = {};
  for (int e = max_ext - 1; e >= 0; e--)
    plays[e] = plays[e + 1] + plays_at[e], chs[e] = chs[e + 1] + chances_at[e];
  double own = chs[0] ? double(plays[0]) / chs[0] : 0.0, best = 0;
  int widen = 0;
  for (int e = 1; e < max_ext; e++) {
    double gain = rate * (chs[0] - chs[e]) - (plays[0] - plays[e]);
    if (gain > best && plays[e] >= min && own * (chs[0] - chs[e]) >= expected)
      best = gain, widen = e;
  }
  return widen;
}

// The rectangle's side that holds rows (or columns) 0 to far.
int side_for(int far, int least) { return std::max(least, far + margin + 1); }

bool in_reach(int k, int r, int c)
{
  int i = k & 2 ? N - 1 - r : r, j = k & 1 ? N - 1 - c : c;
  return i < reach && j < reach;
}

// Lines from the move to the nearest stone of the state (either way).
int distance_to_stones(const std::vector<Stone>& s, int mr, int mc)
{
  int best = 1 << 20;
  for (const Stone& x : s)
    best = std::min(best, std::max(std::abs(x.r - mr), std::abs(x.c - mc)));
  return best;
}

struct Count {
  long count = 0;       // games that played the move in the state
  long turns = 0;       // of them, moves that turned to the corner
  long answered = 0;    // of them, moves the opponent answered in the corner
  long opening = 0;     // of them, moves among the game's first --rate-rank-moves
  std::map<std::string, long> parents;  // the key of the move before, in a run
  long family[nfamilies] = {};
  std::string where;    // the first game that played it
  bool symmetric = false;
  Shape shape;
  bool contact = false, approach = false;
  long plays_ext[max_ext] = {};  // games by how far the rectangle could widen
};

struct Hand {
  std::string name;
  int family, number;  // number within the family, from 1
  Shape shape;         // as drawn, with its rectangle
};

// Reads the hand-written entries: their names and positions.
std::vector<Hand> read_hand(const std::string& file, std::set<std::string>* keys)
{
  std::ifstream in(file);
  if (!in) {
    perror(file.c_str());
    exit(1);
  }
  std::vector<Hand> out;
  std::string l;
  std::vector<std::string> diagram;
  bool in_diagram = false;
  auto finish = [&]() {
    if (diagram.empty())
      return;
    Shape s;
    int row = 0;
    for (const std::string& d : diagram) {
      if (d[0] == '+')
        continue;
      std::string left = d.substr(1, d.find(' ') == std::string::npos ? std::string::npos
                                                                      : d.find(' ') - 1);
      s.w = (int)left.size();
      for (int c = 0; c < (int)left.size(); c++) {
        if (left[c] == 'X' || left[c] == 'O')
          s.stones.push_back({row, c, left[c]});
        if (left[c] == '*')
          s.mr = row, s.mc = c;
      }
      row++;
    }
    s.h = row;
    std::sort(s.stones.begin(), s.stones.end());
    bool sym;
    keys->insert(normal(s, &sym).position_key());
    out.back().shape = s;
    diagram.clear();
  };
  while (std::getline(in, l)) {
    if (l.rfind("pattern ", 0) == 0) {
      finish();
      Hand h;
      h.name = l.substr(8);
      size_t d = h.name.find_first_of("0123456789");
      h.family = family_by_prefix(h.name.substr(0, d));
      if (h.family < 0 || d == std::string::npos) {
        fprintf(stderr, "%s: entry '%s' belongs to no family\n", file.c_str(), h.name.c_str());
        exit(1);
      }
      h.number = atoi(h.name.c_str() + d);
      out.push_back(h);
      in_diagram = false;
      continue;
    }
    if (l == "diagram") {
      in_diagram = true;
      continue;
    }
    if (in_diagram) {
      if (!l.empty() && (l[0] == '|' || l[0] == '+'))
        diagram.push_back(l);
      else
        in_diagram = false;
    }
  }
  finish();
  return out;
}

struct Options {
  int moves = 120;
  int min = 5;
  double urgent = 0.95;
  double urgent_share = 0.6;
  double standard_share = 0.18;
  int near = 3;
  int state_min = 50;
  int early_stones = 3;
  double early_share = 0.8;
  double local_rate = 0.25;
  double minor_rate = 0.02;
  double rare_rate = 0.002;
  double stale_rate = 0.10;
  double fall_rate = 0;  // off: measured with 0.5, not kept (README)
  double standard_order = 0;  // off: measured with 1, not kept (README)
  double standard_lead = 0;   // off; the committed table: 0.5 (README)
  double own_rate = 0;        // off: a standard entry keeps its minimum at any rate
  double rank_share = 0;      // off: entries ranked by games alone
  double rate_rank_share = -1;  // off: the entries valued by their rate as the rest
  int rate_rank_moves = 0;      // off; else those entries rank by their plays in these moves
  std::string states, antisuji, listing, settle_report, hand_report;
  std::string explain, explain_out;
};

void usage()
{
  fprintf(stderr,
          "usage: josekimine [--moves N] [--min N] [--urgent F]\n"
          "                  [--states FILE] [--state-min N] [--antisuji FILE]\n"
          "                  [--urgent-share F] [--near N] [--margin N] [--min-side N]\n"
          "                  [--turn-side N] [--reach N] [--standard-share F]\n"
          "                  [--early-stones N] [--early-share F]\n"
          "                  [--local-rate F] [--minor-rate F] [--rare-rate F]\n"
          "                  [--stale-rate F] [--settle-side N] [--settle-report FILE]\n"
          "                  [--fall-rate F] [--standard-order W] [--standard-lead L]\n"
          "                  [--rank-share E] [--rate-rank-share E] [--rate-rank-moves M]\n"
          "                  [--own-rate F]\n"
          "                  [--hand-report FILE]\n"
          "                  [--explain FILE --explain-out FILE]\n"
          "                  [--listing FILE] HAND.db OUT.db GAMES...\n");
  exit(2);
}

// The entry's block in the database source.
void write_entry(FILE* out, const std::string& name, int index, bool need_index, const char* cls,
                 double shape, double min_value, const Shape& s, bool symmetric,
                 const std::string& comment)
{
  fprintf(out, "\n%s", comment.c_str());
  fprintf(out, "pattern %s\n", name.c_str());
  if (need_index)
    fprintf(out, "index %d\n", index);
  if (symmetric)
    fprintf(out, "symmetry 4\n");
  fprintf(out, "class %s SACRIFICE SKIP_IN_SCORING\n", cls);
  if (shape != 0)
    fprintf(out, "attr shape %.1f\n", shape);
  if (min_value != 0)
    fprintf(out, "attr min_value %.2f\n", min_value);
  std::vector<std::string> grid(s.h, std::string(s.w, '.'));
  for (const Stone& x : s.stones)
    grid[x.r][x.c] = x.col;
  std::string edge = "+" + std::string(s.w, '-');
  fprintf(out, "diagram\n%s\n", edge.c_str());
  for (int r = 0; r < s.h; r++) {
    std::string row = grid[r];
    if (r == s.mr)
      row[s.mc] = '*';
    fprintf(out, "|%s\n", row.c_str());
  }
  // the example: the state alone in an empty corner, one line more each way
  fprintf(out, "example\n%s-\n", edge.c_str());
  for (int r = 0; r < s.h; r++)
    fprintf(out, "|%s.\n", grid[r].c_str());
  fprintf(out, "|%s\n", std::string(s.w + 1, '.').c_str());
}

}  // namespace

int main(int argc, char** argv)
{
  Options o;
  int a = 1;
  for (; a < argc && !strncmp(argv[a], "--", 2); a++) {
    std::string opt = argv[a];
    if (a + 1 >= argc)
      usage();
    if (opt == "--moves")
      o.moves = atoi(argv[++a]);
    else if (opt == "--min")
      o.min = atoi(argv[++a]);
    else if (opt == "--urgent")
      o.urgent = atof(argv[++a]);
    else if (opt == "--urgent-share")
      o.urgent_share = atof(argv[++a]);
    else if (opt == "--standard-share")
      o.standard_share = atof(argv[++a]);
    else if (opt == "--near")
      o.near = atoi(argv[++a]);
    else if (opt == "--margin")
      margin = atoi(argv[++a]);
    else if (opt == "--min-side")
      min_side = atoi(argv[++a]);
    else if (opt == "--reach")
      reach = atoi(argv[++a]);
    else if (opt == "--turn-side")
      turn_side = atoi(argv[++a]);
    else if (opt == "--early-stones")
      o.early_stones = atoi(argv[++a]);
    else if (opt == "--early-share")
      o.early_share = atof(argv[++a]);
    else if (opt == "--local-rate")
      o.local_rate = atof(argv[++a]);
    else if (opt == "--minor-rate")
      o.minor_rate = atof(argv[++a]);
    else if (opt == "--rare-rate")
      o.rare_rate = atof(argv[++a]);
    else if (opt == "--states")
      o.states = argv[++a];
    else if (opt == "--state-min")
      o.state_min = atoi(argv[++a]);
    else if (opt == "--antisuji")
      o.antisuji = argv[++a];
    else if (opt == "--listing")
      o.listing = argv[++a];
    else if (opt == "--settle-report")
      o.settle_report = argv[++a];
    else if (opt == "--stale-rate")
      o.stale_rate = atof(argv[++a]);
    else if (opt == "--fall-rate")
      o.fall_rate = atof(argv[++a]);
    else if (opt == "--standard-order")
      o.standard_order = atof(argv[++a]);
    else if (opt == "--standard-lead")
      o.standard_lead = atof(argv[++a]);
    else if (opt == "--rank-share")
      o.rank_share = atof(argv[++a]);
    else if (opt == "--rate-rank-share")
      o.rate_rank_share = atof(argv[++a]);
    else if (opt == "--rate-rank-moves")
      o.rate_rank_moves = atoi(argv[++a]);
    else if (opt == "--own-rate")
      o.own_rate = atof(argv[++a]);
    else if (opt == "--hand-report")
      o.hand_report = argv[++a];
    else if (opt == "--explain")
      o.explain = argv[++a];
    else if (opt == "--explain-out")
      o.explain_out = argv[++a];
    else if (opt == "--settle-side")
      settle_side = atoi(argv[++a]);
    else
      usage();
  }
  if (argc - a < 3)
    usage();
  std::string hand_file = argv[a++], out_file = argv[a++];
  std::vector<std::string> files(argv + a, argv + argc);

  std::set<std::string> hand_keys;
  std::vector<Hand> hand = read_hand(hand_file, &hand_keys);

  // --explain: "GAME MOVE" lines (the game's number among all the games
  // read, both from 1): what the miner made of that move
  std::map<std::pair<long, int>, std::string> explain;
  // and how far the asked move's rectangle could widen there
  std::map<std::pair<long, int>, int> explain_ext;
  if (!o.explain.empty()) {
    std::ifstream in(o.explain);
    if (!in || o.explain_out.empty()) {
      fprintf(stderr, "josekimine: --explain needs a readable file and --explain-out\n");
      return 1;
    }
    long g;
    int m;
    while (in >> g >> m)
      explain[{g, m}] = "no corner";
  }

  std::map<std::string, Count> counts;
  std::map<std::string, long> state_seen;           // state -> moves played in it
  std::map<std::string, long> state_answered;       // of them, right after a move there
  std::map<std::string, std::set<std::string>> state_moves;  // state -> moves chosen (normal form)
  std::map<std::string, Shape> state_example;       // state -> a drawing of it
  // contact or approach key -> the answers its games came to play
  std::map<std::string, std::map<std::string, long>> eventual;
  long games_read = 0, too_wide = 0;
  games::Stats st;
  bool ok = games::read_games(files, &st, [&](const std::vector<games::Move>& moves) {
    games_read++;
    games::Board board;
    std::vector<int> played_at(N * N, -1);
    std::string last_key[4];  // the key of the previous move, per corner
    int limit = std::min<int>(o.moves, (int)moves.size());
    for (int t = 0; t < limit; t++) {
      const games::Move& mv = moves[t];
      for (int k = 0; k < 4; k++) {
        std::string this_key;
        if (in_reach(k, mv.r, mv.c)) {
          int mi = k & 2 ? N - 1 - mv.r : mv.r, mj = k & 1 ? N - 1 - mv.c : mv.c;
          // The rectangle grows until it holds every stone near enough; a
          // move that turns to the corner sees a larger one (--turn-side),
          // since whether to play there at all depends on more of the board.
          int least = min_side, h = 0, w = 0;
          std::vector<Stone> s;
          int first_at = 1 << 30, fi = -1, fj = -1;
          bool fail = false;
          auto grow = [&]() {
            h = side_for(mi, least), w = side_for(mj, least);
            fail = false;
            for (;;) {
              s.clear();
              int mh = mi, mw = mj;
              for (int i = 0; i < h; i++)
                for (int j = 0; j < w; j++) {
                  int r, c;
                  to_board(k, i, j, &r, &c);
                  int v = board.at(r, c);
                  if (!v)
                    continue;
                  s.push_back({i, j, v == mv.color ? 'O' : 'X'});
                  mh = std::max(mh, i), mw = std::max(mw, j);
                }
              int nh = side_for(mh, least), nw = side_for(mw, least);
              if (nh > max_side || nw > max_side) {
                fail = true;
                break;
              }
              if (nh == h && nw == w)
                break;
              h = nh, w = nw;
            }
          };
          grow();
          auto inside = [&](const games::Move& m) {
            int i = k & 2 ? N - 1 - m.r : m.r, j = k & 1 ? N - 1 - m.c : m.c;
            return i < h && j < w;
          };
          bool run = t > 0 && inside(moves[t - 1]);
          if (!fail && !run && turn_side > least) {
            least = turn_side;
            grow();
          }
          if (fail)
            too_wide++;
          auto ex = explain.find({games_read, t + 1});
          if (ex != explain.end())
            ex->second = fail ? "too wide" : s.empty() ? "empty corner" : "";
          if (!fail && !s.empty()) {
            // the corner's first stone and the stone after it
            int second_at = 1 << 30, si = -1, sj = -1;
            char first_col = 0, second_col = 0;
            for (const Stone& x : s) {
              int r, c;
              to_board(k, x.r, x.c, &r, &c);
              int at = played_at[r * N + c];
              if (at < first_at) {
                second_at = first_at, si = fi, sj = fj, second_col = first_col;
                first_at = at, fi = x.r, fj = x.c, first_col = x.col;
              } else if (at < second_at) {
                second_at = at, si = x.r, sj = x.c, second_col = x.col;
              }
            }
            int lo = std::min(fi, fj), hi = std::max(fi, fj);
            int fam = -1;
            // the 4-4 point counts as invaded when the other colour holds
            // the 3-3 point under it, whenever that stone came
            bool invaded = false;
            for (const Stone& x : s)
              invaded |= x.r == 2 && x.c == 2 && x.col != first_col;
            if (lo == 3 && hi == 3)
              fam = invaded || (si == 2 && sj == 2 && second_col != first_col) ? 1 : 0;
            else if (lo == 2 && hi == 3)
              fam = 2;
            else if (lo == 2 && hi == 2)
              fam = 3;
            else if (lo == 2 && hi == 4)
              fam = 4;
            else if (lo == 3 && hi == 4)
              fam = 5;
            Shape sh;
            sh.h = h, sh.w = w, sh.stones = s, sh.mr = mi, sh.mc = mj;
            bool sym;
            Shape nf = normal(sh, &sym);
            std::string key = nf.key();
            Count& cnt = counts[key];
            if (cnt.count == 0) {
              cnt.shape = nf;
              cnt.symmetric = sym;
              char buf[64];
              snprintf(buf, sizeof buf, "game %ld move %d", games_read, t + 1);
              cnt.where = buf;
              // contact: the move touches a stone of the other colour;
              // approach: the state is one lone stone of the other colour
              for (const Stone& x : s)
                if (x.col == 'X' && std::abs(x.r - mi) + std::abs(x.c - mj) == 1)
                  cnt.contact = true;
              cnt.approach = s.size() == 1 && s[0].col == 'X';
            }
            cnt.count++;
            if (t < o.rate_rank_moves)
              cnt.opening++;
            int ext = clean_extension(board, k, h, w);
            cnt.plays_ext[ext]++;
            // the move after it, in the state's rectangle or not
            if (!run)
              cnt.turns++;
            else if (!last_key[k].empty())
              cnt.parents[last_key[k]]++;
            if (t + 1 < (int)moves.size() && inside(moves[t + 1]))
              cnt.answered++;
            if (fam >= 0)
              cnt.family[fam]++;
            std::string sk = state_of(s);
            state_seen[sk]++;
            if (run)
              state_answered[sk]++;
            state_moves[sk].insert(nf.position_key());
            if (!state_example.count(sk)) {
              Shape e = sh;
              state_example[sk] = e;
            }
            // After a contact or approach: the points this player comes to
            // play in the corner, at once or as one of the next two moves
            // (an answer may wait for a forcing exchange first).
            if (run && !last_key[k].empty()) {
              auto pc = counts.find(last_key[k]);
              if (pc != counts.end() && (pc->second.contact || pc->second.approach)) {
                std::set<std::string> seen_points;
                for (int u = t; u <= t + 4 && u < limit; u += 2) {
                  if (u > t && !(inside(moves[u - 1]) && inside(moves[u])))
                    break;
                  int i = k & 2 ? N - 1 - moves[u].r : moves[u].r;
                  int j = k & 1 ? N - 1 - moves[u].c : moves[u].c;
                  Shape e;
                  e.stones = s, e.mr = i, e.mc = j;
                  bool sym2;
                  seen_points.insert(normal(e, &sym2).position_key());
                }
                for (const std::string& pk : seen_points)
                  eventual[last_key[k]][pk]++;
              }
            }
            this_key = key;
            if (ex != explain.end()) {
              ex->second = key;
              explain_ext[ex->first] = ext;
            }
          }
        }
        last_key[k] = this_key;  // a move beyond the rectangle ends the run (see above)
      }
      bool cap;
      board.play(mv.r, mv.c, mv.color, &cap);
      played_at[mv.r * N + mv.c] = t;
    }
  });
  if (!ok)
    return 1;

  // How often each candidate's rectangle held exactly its stones with O to
  // move, wherever O then played: the chances to play the entry's move.
  // A state the players mostly leave for elsewhere should not force a
  // local move; its entries are valued by how often they were played.
  // A state is found by a hash of its stones that is the same in both
  // reflections, then compared in full.
  uint64_t zobrist[max_side][max_side][2];
  uint64_t seed = 0x9e3779b97f4a7c15ULL;
  for (auto& row : zobrist)
    for (auto& cell : row)
      for (uint64_t& z : cell) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        z = seed;
      }
  auto state_hash = [&](const std::vector<Stone>& st) {
    uint64_t a = 0, b = 0;
    for (const Stone& x : st)
      a ^= zobrist[x.r][x.c][x.col == 'O'], b ^= zobrist[x.c][x.r][x.col == 'O'];
    return std::min(a, b);
  };
  // per rectangle and stones: every chance, the chances just after the
  // opponent played inside the rectangle, and of those the ones answered
  // inside it
  struct Chances {
    long all = 0, fresh = 0;
    long ext[max_ext] = {};  // chances by how far the rectangle could widen
  };
  std::unordered_map<std::string, Chances> chances;
  std::unordered_map<uint64_t, std::vector<std::pair<int, int>>> sizes_of;
  for (const auto& [key, c] : counts) {
    if (c.count < o.min)
      continue;
    std::string rk = rect_key(c.shape.h, c.shape.w, c.shape.stones);
    if (chances.emplace(rk, Chances()).second) {
      auto& v = sizes_of[state_hash(c.shape.stones)];
      v.push_back({c.shape.h, c.shape.w});
      v.push_back({c.shape.w, c.shape.h});
    }
  }
  // The hand-written entries met in the games (their constraints aside):
  // chances and plays by how far the rectangle could widen, and those with
  // a stone in the widest rectangle by whose stones stand there (only the
  // side to move's, only the other side's, both), for --hand-report.
  struct HandCount {
    Shape as_drawn, reflected;
    bool both;  // the two reflections differ
    long plays[max_ext] = {}, chances[max_ext] = {};
    long plays_near[3] = {}, chances_near[3] = {};
  };
  std::vector<HandCount> hand_counts;
  if (!o.hand_report.empty())
    for (const Hand& hd : hand) {
      HandCount hc;
      hc.as_drawn = hd.shape, hc.reflected = hd.shape.reflected();
      hc.both = hc.as_drawn.key() != hc.reflected.key();
      hand_counts.push_back(hc);
    }
  games::Stats st2;
  games::read_games(files, &st2, [&](const std::vector<games::Move>& moves) {
    games::Board board;
    int limit = std::min<int>(o.moves, (int)moves.size());
    for (int t = 0; t < limit; t++) {
      const games::Move& mv = moves[t];
      for (int k = 0; k < 4; k++) {
        int pi = 1 << 20, pj = 1 << 20;
        if (t > 0) {
          pi = k & 2 ? N - 1 - moves[t - 1].r : moves[t - 1].r;
          pj = k & 1 ? N - 1 - moves[t - 1].c : moves[t - 1].c;
        }
        std::vector<Stone> s;
        for (int i = 0; i < max_side; i++)
          for (int j = 0; j < max_side; j++) {
            int r, c;
            to_board(k, i, j, &r, &c);
            if (int v = board.at(r, c))
              s.push_back({i, j, v == mv.color ? 'O' : 'X'});
          }
        if (s.empty() || s.size() > 64)
          continue;
        uint64_t rows[max_side + 1] = {}, cols[max_side + 1] = {};
        for (size_t q = 0; q < s.size(); q++)
          for (int e = 0; e <= max_side; e++) {
            if (s[q].r < e)
              rows[e] |= uint64_t(1) << q;
            if (s[q].c < e)
              cols[e] |= uint64_t(1) << q;
          }
        uint64_t masks[(max_side + 1) * (max_side + 1)];
        int nmasks = 0;
        for (int h = min_side; h <= max_side; h++)
          for (int w = min_side; w <= max_side; w++)
            if (uint64_t m = rows[h] & cols[w])
              if (std::find(masks, masks + nmasks, m) == masks + nmasks)
                masks[nmasks++] = m;
        std::set<std::string> met;
        for (int q0 = 0; q0 < nmasks; q0++) {
          uint64_t m = masks[q0], a = 0, b = 0;
          for (size_t q = 0; q < s.size(); q++)
            if (m >> q & 1)
              a ^= zobrist[s[q].r][s[q].c][s[q].col == 'O'],
                  b ^= zobrist[s[q].c][s[q].r][s[q].col == 'O'];
          auto it = sizes_of.find(std::min(a, b));
          if (it == sizes_of.end())
            continue;
          std::vector<Stone> sub;
          for (size_t q = 0; q < s.size(); q++)
            if (m >> q & 1)
              sub.push_back(s[q]);
          for (auto [h, w] : it->second) {
            if ((rows[h] & cols[w]) != m)
              continue;
            std::string rk = rect_key(h, w, sub);
            auto ch = chances.find(rk);
            if (ch != chances.end() && met.insert(rk).second) {
              ch->second.all++;
              ch->second.fresh += pi < h && pj < w;
              ch->second.ext[clean_extension(
                  h, w, [&](int hh, int ww) { return (rows[hh] & cols[ww]) == m; })]++;
            }
          }
        }
        // The hand-written entries, for --hand-report.
        if (hand_counts.empty() || s.size() > 63)
          continue;
        int mi = k & 2 ? N - 1 - mv.r : mv.r, mj = k & 1 ? N - 1 - mv.c : mv.c;
        // A position is one chance of the entry, in whichever reflection
        // it fits (a state that is its own mirror image fits in both).
        for (HandCount& hc : hand_counts) {
          uint64_t m = 0;
          int fh = 0, fw = 0;  // the rectangle as it fits
          bool fits = false, played = false;
          for (int refl = 0; refl < (hc.both ? 2 : 1); refl++) {
            const Shape& e = refl ? hc.reflected : hc.as_drawn;
            uint64_t em = rows[e.h] & cols[e.w];
            if ((size_t)__builtin_popcountll(em) != e.stones.size())
              continue;
            bool same = true;
            size_t q2 = 0;
            for (size_t q = 0; q < s.size() && same; q++)
              if (em >> q & 1)
                same = s[q] == e.stones[q2++];
            if (same)
              fits = true, m = em, fh = e.h, fw = e.w, played |= mi == e.mr && mj == e.mc;
          }
          if (!fits)
            continue;
          int x = clean_extension(fh, fw,
                                  [&](int hh, int ww) { return (rows[hh] & cols[ww]) == m; });
          hc.chances[x]++, hc.plays[x] += played;
          if (x < max_ext - 1) {
            uint64_t wide = rows[widened(fh, max_ext)] & cols[widened(fw, max_ext)];
            bool own = false, other = false;
            for (size_t q = 0; q < s.size(); q++)
              if ((wide & ~m) >> q & 1)
                (s[q].col == 'O' ? own : other) = true;
            int b = own && other ? 2 : other ? 1 : 0;
            hc.chances_near[b]++, hc.plays_near[b] += played;
          }
        }
      }
      bool cap;
      board.play(mv.r, mv.c, mv.color, &cap);
    }
  });
  if (!o.hand_report.empty()) {
    FILE* f = fopen(o.hand_report.c_str(), "w");
    if (!f) {
      perror(o.hand_report.c_str());
      return 1;
    }
    fprintf(f, "# hand-written entry, rectangle, plays/chances (rate); the widening a rate\n"
               "# entry (--fall-rate, 0.5 when off) and a standard one (--stale-rate) would\n"
               "# get; plays and\n"
               "# chances by how far the rectangle could widen; and with a stone in the widest\n"
               "# rectangle, by whose: the side to move's only, the other side's only, both\n");
    for (size_t q = 0; q < hand_counts.size(); q++) {
      const HandCount& hc = hand_counts[q];
      long pl = 0, ch = 0;
      for (int e = 0; e < max_ext; e++)
        pl += hc.plays[e], ch += hc.chances[e];
      double rate = ch ? double(pl) / ch : 0.0;
      double fall = o.fall_rate > 0 ? o.fall_rate : 0.5;
      int wf = widening(hc.plays, hc.chances, fall * rate, o.min, o.min);
      int ws = widening(hc.plays, hc.chances, o.stale_rate, o.min, 0);
      fprintf(f, "%s %dx%d %ld/%ld (%.2f%%) fall %d stale %d by-width", hand[q].name.c_str(),
              hc.as_drawn.h, hc.as_drawn.w, pl, ch, 100 * rate, wf, ws);
      for (int e = 0; e < max_ext; e++)
        fprintf(f, " %ld/%ld", hc.plays[e], hc.chances[e]);
      fprintf(f, " near own %ld/%ld other %ld/%ld both %ld/%ld\n", hc.plays_near[0],
              hc.chances_near[0], hc.plays_near[1], hc.chances_near[1], hc.plays_near[2],
              hc.chances_near[2]);
    }
    fclose(f);
  }
  auto chances_of = [&](const Count& c) {
    auto it = chances.find(rect_key(c.shape.h, c.shape.w, c.shape.stones));
    return it == chances.end() ? Chances() : it->second;
  };

  // Frequent states for josekiprobe: the stones of each, drawn at the top
  // left, with the points the players chose.
  if (!o.states.empty()) {
    FILE* f = fopen(o.states.c_str(), "w");
    if (!f) {
      perror(o.states.c_str());
      return 1;
    }
    fprintf(f, "# state: games moves-in-it, then the stones (row col O/X), then the chosen moves\n");
    for (const auto& [sk, n] : state_seen) {
      if (n < o.state_min)
        continue;
      const Shape& e = state_example[sk];
      fprintf(f, "state %ld", n);
      for (const Stone& x : e.stones)
        fprintf(f, " %d %d %c", x.r, x.c, x.col);
      fprintf(f, "\n");
    }
    fclose(f);
  }

  // antisuji proposals: "state-key row col" lines from josekiprobe
  struct Anti {
    Shape shape;
    bool symmetric;
    long seen;
    std::string engine;
  };
  std::vector<Anti> antis;
  if (!o.antisuji.empty()) {
    std::ifstream in(o.antisuji);
    if (!in) {
      perror(o.antisuji.c_str());
      return 1;
    }
    std::string l;
    while (std::getline(in, l)) {
      if (l.empty() || l[0] == '#')
        continue;
      // "propose R C  r c O r c X ..." (the move, then the state)
      std::istringstream w(l);
      std::string word;
      int mr, mc;
      if (!(w >> word >> mr >> mc) || word != "propose")
        continue;
      std::vector<Stone> s;
      int r, c;
      char col;
      while (w >> r >> c >> col)
        s.push_back({r, c, col});
      std::string sk = state_of(s);
      if (!state_seen.count(sk) || state_seen[sk] < o.state_min)
        continue;
      int mh = mr, mw = mc;
      for (const Stone& x : s)
        mh = std::max(mh, x.r), mw = std::max(mw, x.c);
      Shape sh;
      sh.h = side_for(mh, min_side), sh.w = side_for(mw, min_side);
      if (sh.h > max_side || sh.w > max_side || mr >= reach || mc >= reach)
        continue;
      sh.stones = s, sh.mr = mr, sh.mc = mc;
      // the rectangle of the move must hold the same stones
      bool same = true;
      for (const Stone& x : s)
        same &= x.r < sh.h && x.c < sh.w;
      bool sym;
      Shape nf = normal(sh, &sym);
      if (!same || state_moves[sk].count(nf.position_key()))
        continue;  // the players chose it
      antis.push_back({nf, sym, state_seen[sk], l});
    }
  }

  // Classify.
  struct Pick {
    std::string key;
    const Count* c;
    int family;
    const char* cls;
    std::string why;
    bool early;  // a near-unanimous answer early in the corner
    double shape = 0;
    int widen = 0;  // lines the entry's rectangle grows by (both ways)
    double min_value = 0;  // a standard entry's minimum above the class's
    double rank = 0;       // the order within the family after the early answers
  };
  std::vector<Pick> picks[nfamilies];
  std::map<std::string, long> class_supported;
  // The answer to a contact or approach: the point its games came to play
  // most often (at once or after a forcing exchange), in at least
  // --urgent-share of them.
  auto is_the_answer = [&](const std::string& parent, const Count& c) {
    const Count& pc = counts[parent];
    const auto& ev = eventual[parent];
    long best = 0;
    for (const auto& [pk, n] : ev)
      best = std::max(best, n);
    auto it = ev.find(c.shape.position_key());
    long mine = it == ev.end() ? 0 : it->second;
    return mine == best && mine >= o.urgent_share * pc.answered;
  };
  // the continuations of each state's most chosen move that a mined entry
  // can hold: a hand-written entry's move is left out, since its
  // constraint may decline it where the players then choose the other
  std::map<std::string, long> state_top;
  for (const auto& [key, c] : counts) {
    if (hand_keys.count(c.shape.position_key()))
      continue;
    long& t = state_top[state_of(c.shape.stones)];
    t = std::max(t, c.count - c.turns);
  }
  for (const auto& [key, c] : counts) {
    if (c.count < o.min || hand_keys.count(c.shape.position_key()))
      continue;
    if (o.near > 0 && distance_to_stones(c.shape.stones, c.shape.mr, c.shape.mc) > o.near)
      continue;  // a move away from the corner's stones is about the side
    int fam = (int)(std::max_element(c.family, c.family + nfamilies) - c.family);
    if (c.family[fam] * 2 <= c.count)
      continue;  // no family holds most of its games
    Pick p{key, &c, fam, "JOSEKI_STANDARD", "", false};
    char buf[512];
    double urgent_share = -1;  // an urgent answer's share of its games
    Chances cc = chances_of(c);
    long ch = cc.all;
    double rate = ch ? double(c.count) / ch : 0.0;
    if (rate < o.rare_rate)
      continue;  // the players hardly ever play it when they could
    const long state_moves = state_seen[state_of(c.shape.stones)];  // moves met in its state
    // The widening of the rectangle: the chances and plays it keeps (the
    // rate of a widened entry is counted in its wider rectangle) and a
    // note of them in the entry's comment.
    long plays_in = c.count, chances_in = ch;
    auto note_widening = [&]() {
      if (!p.widen)
        return;
      int e = p.widen;
      plays_in = 0, chances_in = 0;
      for (int x = e; x < max_ext; x++)
        plays_in += c.plays_ext[x], chances_in += cc.ext[x];
      snprintf(buf + strlen(buf), sizeof buf - strlen(buf),
               "; widened to %dx%d lines: played in %ld of %ld chances there (%.1f%%),"
               " in %ld of %ld with a stone in the wider rectangle",
               widened(c.shape.h, e), widened(c.shape.w, e), plays_in, chances_in,
               chances_in ? 100.0 * plays_in / chances_in : 0.0, c.count - plays_in,
               ch - chances_in);
    };
    // A move the players play less than --local-rate of the times they
    // could is worth its rate: it ranks among the other corners' moves by
    // how often it is chosen (16 points at a rate of zero, 20 at
    // --minor-rate, 30 at a rate of 25 % or more).
    // Where its rate falls under --fall-rate of
    // its own with stones a few lines beyond the rectangle (the players
    // leave the corner while the board around it is fought over), the
    // rectangle widens to keep those positions out, and the move is worth
    // the rate it has in the wider rectangle.
    auto by_rate = [&]() {
      if (o.fall_rate > 0) {
        p.widen = widening(c.plays_ext, cc.ext, o.fall_rate * rate, o.min, o.min);
        note_widening();
        if (p.widen)
          rate = double(plays_in) / chances_in;
      }
      double v = rate < o.minor_rate ? 16 + 4 * rate / o.minor_rate
                                     : std::min(30.0, 20 + 40 * rate);
      p.cls = rate < o.minor_rate ? "JOSEKI_MINOR" : "JOSEKI_LESS_URGENT";
      p.shape = std::round(1000 * (v / (rate < o.minor_rate ? 16 : 24) - 1)) / 10;
    };
    if (c.turns * 2 > c.count) {
      snprintf(buf, sizeof buf, "turns to the corner in %ld of %ld games; %ld moves in the state",
               c.turns, c.count, state_moves);
      by_rate();
    } else {
      // the move before it in the run, by how often
      std::string parent;
      long most = 0;
      for (const auto& [pk, n] : c.parents)
        if (n > most)
          most = n, parent = pk;
      auto pc = counts.find(parent);
      bool urgent = false;
      if (pc != counts.end() && (pc->second.contact || pc->second.approach)
          && pc->second.count >= 4 * o.min
          && pc->second.answered >= o.urgent * pc->second.count
          && is_the_answer(pc->first, c)) {
        urgent = true;
        // its share is of the games that came to play it, at once or not
        const long here = eventual[pc->first][c.shape.position_key()];
        urgent_share = double(here) / pc->second.count;
        snprintf(buf, sizeof buf,
                 "answers %s the opponent's %s, answered in the corner %ld of %ld times,"
                 " this point in %ld",
                 pc->second.contact ? "at once" : "locally",
                 pc->second.contact ? "contact" : "approach", pc->second.answered,
                 pc->second.count, here);
      } else {
        snprintf(buf, sizeof buf, "continues the corner in %ld of %ld moves in the state",
                 c.count - c.turns, state_moves);
      }
      if (!urgent && c.count - c.turns < o.standard_share * state_moves)
        continue;  // a rare continuation of its state: the players mostly chose others
      p.cls = urgent ? "JOSEKI_URGENT" : "JOSEKI_STANDARD";
      // With --standard-lead L a continuation that the players chose less
      // than L times as often as the most chosen one of its state is valued
      // by its rate: with one fixed minimum for both the randomness would
      // pick between them.
      const long top = state_top[state_of(c.shape.stones)];
      const bool behind =
          !urgent && o.standard_lead > 0 && c.count - c.turns < o.standard_lead * top;
      if (behind)
        snprintf(buf + strlen(buf), sizeof buf - strlen(buf),
                 "; the state's most chosen continuation has %ld", top);
      // How often the players answered in the corner at all right after
      // the opponent played there (its answers share that between them): a
      // state they mostly leave for later gets no fixed minimum, its move
      // is valued by its own rate among the other corners' moves.
      long answered = state_answered[state_of(c.shape.stones)];
      double local = cc.fresh ? std::min(1.0, double(answered) / cc.fresh) : 0.0;
      snprintf(buf + strlen(buf), sizeof buf - strlen(buf),
               "; answered in the corner in %ld of %ld chances after a move there", answered,
               cc.fresh);
      if (local < o.local_rate || behind) {
        by_rate();
      } else {
        // A fixed minimum makes the engine play the move wherever the
        // rectangle holds just these stones.  Where stones stand a few
        // lines beyond it the players mostly play elsewhere (the corner
        // waits while the board around it is fought over): the rectangle
        // widens to keep those positions out when the chances it leaves
        // out were played at a rate under --stale-rate.
        p.widen = widening(c.plays_ext, cc.ext, o.stale_rate, o.min, 0);
        note_widening();
        // With --own-rate F a standard continuation that the players chose
        // in less than F of its own chances (in its rectangle, widened or
        // not) is valued by its rate there: its state is answered in the
        // corner, but mostly with other points or after the corner has
        // waited, and a fixed minimum would make the engine play it
        // wherever it fits.  The answers to a contact or an approach keep
        // the minimum: there the players share their local answers between
        // several points, and the corner must be answered.
        // Standard entries share one minimum, so where several corners
        // offer one the randomness picks among them.  With
        // --standard-order W the minimum rises by W times the rate at
        // which the players chose the move where the entry matches (in its
        // drawn rectangle): the move chosen more often comes first.
        const bool answers_move =
            pc != counts.end() && (pc->second.contact || pc->second.approach);
        if (!urgent && !answers_move && o.own_rate > 0 && chances_in > 0
            && double(plays_in) / chances_in < o.own_rate) {
          snprintf(buf + strlen(buf), sizeof buf - strlen(buf), "; its own rate under %.0f%%",
                   100 * o.own_rate);
          rate = double(plays_in) / chances_in;
          by_rate();
        } else if (o.standard_order > 0 && !urgent && chances_in > 0) {
          p.min_value =
              std::round(100 * (35 + o.standard_order * double(plays_in) / chances_in)) / 100;
        }
      }
    }
    p.why = buf;
    snprintf(buf, sizeof buf, "; played in %ld of %ld chances (%.1f%%)", c.count, ch,
             ch ? 100.0 * c.count / ch : 0.0);
    p.why += buf;
    p.early = (int)c.shape.stones.size() <= o.early_stones && c.count >= 4 * o.min
              && c.count >= o.early_share * state_moves;
    if (p.early)
      p.why += "; the players' answer in this early state";
    // Ranked by games, or with --rank-share E by games times the move's
    // share of the moves met in its state to the power E: a move the
    // players nearly always choose there counts ahead of one among many.
    {
      double share = urgent_share >= 0 ? urgent_share
                     : state_moves > 0 ? double(c.count) / state_moves
                                       : 1.0;
      share = std::min(1.0, share);
      // With --rate-rank-share the entries valued by their rate take their
      // own power: such a move is one of the state's several moves by its
      // nature (a turn to the corner, a corner left for later), so its
      // share says little of how often the players play it.
      const bool rated = strcmp(p.cls, "JOSEKI_LESS_URGENT") == 0
                         || strcmp(p.cls, "JOSEKI_MINOR") == 0;
      const double e = rated && o.rate_rank_share >= 0 ? o.rate_rank_share : o.rank_share;
      p.rank = double(c.count) * (e > 0 ? std::pow(share, e) : 1.0);
      // With --rate-rank-moves M they rank by how often the players chose
      // them in the opening (the games' first M moves) instead.
      if (rated && o.rate_rank_moves > 0)
        p.rank = double(c.opening);
    }
    class_supported[p.cls]++;
    picks[fam].push_back(p);
  }

  // The antisuji points go to the family of their state's most common
  // moves.
  std::vector<std::vector<const Anti*>> anti_of(nfamilies);
  {
    std::set<std::string> seen_keys;
    for (const Anti& an : antis) {
      if (hand_keys.count(an.shape.position_key())
          || !seen_keys.insert(an.shape.position_key()).second)
        continue;
      std::string sk = state_of(an.shape.stones);
      long fam_votes[nfamilies] = {};
      for (const auto& [key, c] : counts)
        if (c.count >= o.min && state_of(c.shape.stones) == sk)
          for (int f = 0; f < nfamilies; f++)
            fam_votes[f] += c.family[f];
      int f = (int)(std::max_element(fam_votes, fam_votes + nfamilies) - fam_votes);
      if (fam_votes[f] > 0)
        anti_of[f].push_back(&an);
    }
  }

  // Per family the early answers, then the best supported entries.  When
  // the family is full, an antisuji point replaces its weakest entry that
  // is neither an early nor an urgent answer, while the moves met in the
  // antisuji point's state (none of them there) outnumber that entry's
  // games.
  std::vector<int> hand_numbers[nfamilies];
  for (const Hand& h : hand)
    hand_numbers[h.family].push_back(h.number);
  struct Out {
    int index;
    std::string name;
    bool need_index;
    const char* cls;
    double shape_value;
    Shape shape;
    bool symmetric;
    std::string comment;
    long games;       // support of a mined entry
    bool replaceable; // a mined entry that is neither early nor urgent
    bool widened = false;
    double min_value = 0;
  };
  std::vector<Out> outs;
  std::map<std::string, int> per_class;
  int kept_family[nfamilies] = {};
  int anti_kept[nfamilies] = {}, anti_displaced[nfamilies] = {};
  std::set<std::string> placed;
  std::map<std::string, std::string> name_of_key;  // kept mined entries
  FILE* settle_out = o.settle_report.empty() ? nullptr : fopen(o.settle_report.c_str(), "w");
  for (int f = 0; f < nfamilies; f++) {
    auto& v = picks[f];
    std::stable_sort(v.begin(), v.end(),
                     [](const Pick& x, const Pick& y) {
                       return x.early != y.early ? x.early : x.rank > y.rank;
                     });
    std::set<int> used(hand_numbers[f].begin(), hand_numbers[f].end());
    int room = families[f].size - (int)used.size();
    int next = 1;
    auto take = [&]() {
      while (used.count(next))
        next++;
      used.insert(next);
      return next;
    };
    for (size_t q = 0; q < v.size() && room > 0; q++) {
      const Pick& p = v[q];
      // a turn and a continuation may hold the same stones and move in
      // rectangles of different sizes: the better supported one stays
      if (!placed.insert(p.c->shape.position_key()).second)
        continue;
      room--;
      int n = take();
      std::ostringstream cm;
      cm << "# " << p.c->count << " games (" << p.c->where << "): " << p.why << ".\n";
      Shape shape = p.c->shape;
      shape.h = widened(shape.h, p.widen), shape.w = widened(shape.w, p.widen);
      name_of_key[p.key] = families[f].prefix + std::to_string(n);
      outs.push_back({families[f].first + n - 1, families[f].prefix + std::to_string(n), false,
                      p.cls, p.shape, shape, p.c->symmetric, cm.str(), p.c->count,
                      !p.early && strcmp(p.cls, "JOSEKI_URGENT") != 0, p.widen > 0,
                      p.min_value});
      per_class[p.cls]++;
      kept_family[f]++;
      if (settle_out) {
        Chances cc = chances_of(*p.c);
        fprintf(settle_out, "%s %s %.1f %ld %s plays", outs.back().name.c_str(), p.cls, p.shape,
                p.c->count, p.c->shape.key().c_str());
        for (int e = 0; e < max_ext; e++)
          fprintf(settle_out, " %ld", p.c->plays_ext[e]);
        fprintf(settle_out, " chances");
        for (int e = 0; e < max_ext; e++)
          fprintf(settle_out, " %ld", cc.ext[e]);
        fprintf(settle_out, "\n");
      }
    }
    auto& av = anti_of[f];
    std::stable_sort(av.begin(), av.end(),
                     [](const Anti* x, const Anti* y) { return x->seen > y->seen; });
    for (const Anti* an : av) {
      if (placed.count(an->shape.position_key()))
        continue;
      int n = 0;
      if (room > 0) {
        room--;
        n = take();
        kept_family[f]++;
      } else {
        // the weakest replaceable entry of the family
        int weakest = -1;
        for (int k = 0; k < (int)outs.size(); k++)
          if (outs[k].replaceable && outs[k].index >= families[f].first
              && outs[k].index < families[f].first + families[f].size
              && (weakest < 0 || outs[k].games <= outs[weakest].games))
            weakest = k;
        if (weakest < 0 || outs[weakest].games >= an->seen)
          break;
        n = outs[weakest].index - families[f].first + 1;
        per_class[outs[weakest].cls]--;
        outs.erase(outs.begin() + weakest);
        anti_displaced[f]++;
      }
      placed.insert(an->shape.position_key());
      std::ostringstream cm;
      cm << "# The engine proposes this point; the players never chose it in " << an->seen
         << " moves in the state.\n";
      outs.push_back({families[f].first + n - 1, families[f].prefix + std::to_string(n), false,
                      "ANTISUJI", 0.0, an->shape, an->symmetric, cm.str(), 0, false});
      per_class["ANTISUJI"]++;
      anti_kept[f]++;
    }
  }
  if (settle_out)
    fclose(settle_out);
  std::sort(outs.begin(), outs.end(), [](const Out& x, const Out& y) { return x.index < y.index; });
  // Every entry names its number: the hand-written entries take their
  // places among them when both sources are compiled as one table.
  int widened_entries = 0;
  for (Out& x : outs) {
    x.need_index = true;
    widened_entries += x.widened;
  }

  char fall_note[160] = "";
  if (o.fall_rate > 0)
    snprintf(fall_note, sizeof fall_note,
             ", an entry\n# valued by its rate where they were played under %.0f%% of its rate\n"
             "# (it is then worth its rate in the wider rectangle)",
             100 * o.fall_rate);
  FILE* out = fopen(out_file.c_str(), "w");
  if (!out) {
    perror(out_file.c_str());
    return 1;
  }
  fprintf(out,
          "# Corner sequences (joseki) counted in strong games.\n"
          "#\n"
          "# Written by josekimine (tools/knowledge/gameopenings): do not edit; run it\n"
          "# again (see its README).  It read the online 9-dan games of 2010-01 to\n"
          "# 2010-05 (the month 2010-06 is kept out for the prediction benchmark):\n"
          "# %ld lines, %ld games, %ld lines skipped as malformed, %ld as playing onto\n"
          "# a taken point or without liberties; the first %d moves of each game.\n"
          "# Each entry is a corner state (the stones in its rectangle, drawn with\n"
          "# the corner at the top left) and the move played in it, with O to move;\n"
          "# its comment gives the games that played it and why it has its class.\n"
          "# Moves within %d lines of a corner and %d of a stone of their state;\n"
          "# rectangles %d lines beyond the stones and the move, at least %d lines\n"
          "# (%d for a move that turns to the corner).  At least %d games an entry;\n"
          "# a continuation is standard when chosen in %.0f%% of its state's moves;\n"
          "# urgent answers follow a contact or approach answered in the corner at\n"
          "# least %.0f%% of the time and are the point its games came to play most\n"
          "# (at once or within two moves), in at least %.0f%% of them.  A state the\n"
          "# players answered in the corner less than %.0f%% of the times right after\n"
          "# a move there, and every move that turns to the corner, is valued by\n"
          "# its rate (played of the chances: 16 to 20 points up to a rate of %.0f%%,\n"
          "# minor; then 20 + 40 x rate up to 30, less urgent, by the shape\n"
          "# attribute); a rate under %.1f%% makes no entry.  Per family the early\n"
          "# answers come first (chosen in\n"
          "# %.0f%% of at least %d moves in a state of at most %d stones), then the\n"
          "# entries by games.  An antisuji point (a point the engine proposes in a\n"
          "# state met at least %d times, none of them there) takes a free place or\n"
          "# the place of the family's weakest entry that is neither an early nor an\n"
          "# urgent answer and was played fewer times than its state was met\n"
          "# (displaced).  A standard or urgent entry's rectangle widens (up to\n"
          "# %d lines) where the chances that keeps out, positions with a stone a\n"
          "# few lines beyond it, were played at a rate under %.0f%%%s: %d entries.\n"
          "#\n"
          "#   family  share  kept  antisuji  displaced\n",
          st.lines, st.games, st.malformed, st.illegal, o.moves, reach, o.near, margin,
          min_side, turn_side, o.min, 100 * o.standard_share, 100 * o.urgent,
          100 * o.urgent_share, 100 * o.local_rate, 100 * o.minor_rate, 100 * o.rare_rate,
          100 * o.early_share, 4 * o.min,
          o.early_stones, o.state_min, settle_side, 100 * o.stale_rate, fall_note,
          widened_entries);
  if (o.rank_share > 0)
    fprintf(out,
            "# After the early answers a family's entries are ranked by their games\n"
            "# times their move's share of the moves met in its state to the power\n"
            "# %g, not by games alone.\n",
            o.rank_share);
  if (o.rate_rank_share >= 0)
    fprintf(out,
            "# The entries valued by their rate are ranked by their games times\n"
            "# that share to the power %g instead.\n",
            o.rate_rank_share);
  if (o.rate_rank_moves > 0)
    fprintf(out,
            "# The entries valued by their rate are ranked by their plays among the\n"
            "# games' first %d moves instead.\n",
            o.rate_rank_moves);
  if (o.standard_order > 0)
    fprintf(out,
            "# A standard entry's minimum is 35 plus %g times the rate at which its\n"
            "# move was played where the entry matches (its chances in the drawn\n"
            "# rectangle): where several corners offer one, the move the players\n"
            "# chose more often comes first.\n",
            o.standard_order);
  // The entries whose comment carries an option's note.
  auto noted = [&](const char* note) {
    int n = 0;
    for (const Out& x : outs)
      n += x.comment.find(note) != std::string::npos;
    return n;
  };
  if (o.standard_lead > 0)
    fprintf(out,
            "# A continuation chosen less than %g times as often as the most chosen\n"
            "# one of its state that a mined entry holds is valued by its rate, not\n"
            "# standard: %d entries.\n",
            o.standard_lead, noted("the state's most chosen continuation has"));
  if (o.own_rate > 0)
    fprintf(out,
            "# A standard continuation played in less than %.0f%% of its own chances\n"
            "# (in its rectangle, widened or not) is valued by its rate there, unless\n"
            "# it answers a contact or an approach: %d entries.\n",
            100 * o.own_rate, noted("its own rate under"));
  for (int f = 0; f < nfamilies; f++)
    fprintf(out, "#   %-6s %6d %5d  %8d  %9d   %s\n", families[f].prefix, families[f].size,
            kept_family[f] + (int)hand_numbers[f].size(), anti_kept[f],
            anti_displaced[f], families[f].what);
  fprintf(out, "#\n#   class                supported  kept\n");
  for (const char* cls : {"JOSEKI_STANDARD", "JOSEKI_URGENT", "ANTISUJI", "JOSEKI_LESS_URGENT",
                          "JOSEKI_MINOR"})
    fprintf(out, "#   %-20s %9ld %5d\n", cls,
            std::string(cls) == "ANTISUJI" ? (long)antis.size() : class_supported[cls],
            per_class[cls]);
  fprintf(out, "#\n# (kept counts include the hand-written entries of joseki.db.)\n");
  fprintf(out, "database joseki\n");
  for (const Out& x : outs)
    write_entry(out, x.name, x.index, x.need_index, x.cls, x.shape_value, x.min_value, x.shape,
                x.symmetric, x.comment);
  fclose(out);

  if (!explain.empty()) {
    // What each asked move became: no corner state, or its state and move
    // with the games that played it and why it has no entry (or which).
    std::map<std::string, const Pick*> picked;
    long least_kept[nfamilies] = {};
    for (int f = 0; f < nfamilies; f++)
      for (const Pick& p : picks[f]) {
        picked[p.key] = &p;
        if (name_of_key.count(p.key) && (!least_kept[f] || p.c->count < least_kept[f]))
          least_kept[f] = p.c->count;
      }
    std::set<std::string> names;
    for (const Out& x : outs)
      names.insert(x.name);
    FILE* e = fopen(o.explain_out.c_str(), "w");
    if (!e) {
      perror(o.explain_out.c_str());
      return 1;
    }
    for (const auto& [gm, key] : explain) {
      fprintf(e, "%ld %d ", gm.first, gm.second);
      auto it = counts.find(key);
      if (key.empty() || key == "no corner" || key == "too wide" || key == "empty corner"
          || it == counts.end()) {
        fprintf(e, "%s\n", key.empty() ? "no state" : key.c_str());
        continue;
      }
      const Count& c = it->second;
      long seen = state_seen[state_of(c.shape.stones)];
      fprintf(e, "%s games %ld state %ld ", key.c_str(), c.count, seen);
      auto pk = picked.find(key);
      if (pk != picked.end()) {
        const Pick& p = *pk->second;
        auto nm = name_of_key.find(key);
        if (nm != name_of_key.end()) {
          // A widened entry matches only where its wider rectangle is clear.
          const char* how = !names.count(nm->second) ? "displaced"
                            : p.widen > explain_ext[gm]  ? "kept-outside"
                                                         : "kept";
          fprintf(e, "%s %s %s", how, nm->second.c_str(), p.cls);
          if (p.widen)
            fprintf(e, " widened %d clear %d", p.widen, explain_ext[gm]);
          fprintf(e, "\n");
        }
        else
          fprintf(e, "not-kept %s family %s least-kept %ld\n", p.cls, families[p.family].prefix,
                  least_kept[p.family]);
      } else if (c.count < o.min) {
        fprintf(e, "rare\n");
      } else if (hand_keys.count(c.shape.position_key())) {
        fprintf(e, "hand-written\n");
      } else if (o.near > 0 && distance_to_stones(c.shape.stones, c.shape.mr, c.shape.mc) > o.near) {
        fprintf(e, "side-move\n");
      } else {
        Chances cc = chances_of(c);
        int fam = (int)(std::max_element(c.family, c.family + nfamilies) - c.family);
        if (c.family[fam] * 2 <= c.count)
          fprintf(e, "no-family\n");
        else if (cc.all && double(c.count) / cc.all < o.rare_rate)
          fprintf(e, "rare-rate chances %ld\n", cc.all);
        else
          fprintf(e, "rare-continuation continues %ld\n", c.count - c.turns);
      }
    }
    fclose(e);
  }

  if (!o.listing.empty()) {
    FILE* l = fopen(o.listing.c_str(), "w");
    if (l) {
      for (const auto& [key, c] : counts)
        if (c.count >= 2)
          fprintf(l, "%ld turns %ld answered %ld chances %ld %s%s%s family %ld %ld %ld %ld %ld %ld\n",
                  c.count, c.turns, c.answered, c.count >= o.min ? chances_of(c).all : 0L, key.c_str(), c.contact ? " contact" : "",
                  c.approach ? " approach" : "", c.family[0], c.family[1], c.family[2],
                  c.family[3], c.family[4], c.family[5]);
      fclose(l);
    }
  }
  fprintf(stderr, "josekimine: %ld lines, %ld games, %ld malformed, %ld illegal; %zu keys,"
                  " %ld moves in too wide a state; %zu entries",
          st.lines, st.games, st.malformed, st.illegal, counts.size(), too_wide, outs.size());
  for (int f = 0; f < nfamilies; f++)
    fprintf(stderr, " %s %d", families[f].prefix, kept_family[f]);
  for (const auto& [cls, n] : per_class)
    fprintf(stderr, " %s %d", cls.c_str(), n);
  fprintf(stderr, "\n");
  return 0;
}
