// problems_bench: the owl and the move generator against published
// life-and-death problems.
//
//   problems_bench [options] <problem folder or .jsonl files>...
//     --level N        engine level (default 10)
//     --only TEXT      only collections whose file name contains TEXT
//                      (may be repeated; any of them)
//     --all            every collection of a folder, tesuji books too (by
//                      default a folder gives only the files whose name holds
//                      "tsumego" or "life-and-death")
//     --no-genmove     skip the whole-board move generation
//     --no-symmetry    skip the eight orientations and the colour swap
//     --list           one line per problem (file:line, kind, answers)
//     --walled         close the open board: a ring of the attacker's
//                      stones, two lines wide, one line beyond the box of
//                      the problem's stones
//
// A problem file holds one problem per line, a JSON object: AB and AW the
// stones (SGF points), SZ the board size, C a comment that starts with the
// side to play, SOL the right first moves as [colour, point, ...].  Each
// problem is set up on an empty board; the group in question is the
// largest dragon near the book's first move of the side that is shut in
// (whose stones reach the fewest empty points without passing next to an
// enemy stone: the other side's wall opens onto the empty board).  When it
// belongs to the side to play the problem is a life problem and the owl is
// asked to defend it; otherwise a kill problem and the owl is asked to
// attack it.  The owl's first move is right when it is one of the book's
// first moves and the owl answers with a success code (a ko counts).
//
// Per collection it reports: problems read, bad lines, kill and life
// problems and how many of each the owl answers right, "no move" answers on
// groups the book kills, ko answers, the first moves of the whole-board
// move generation that are right, answers that differ in one of the eight
// orientations or with the colours swapped, and the owl's time and nodes
// per problem.  A line that cannot be read, a position the board refuses and
// a problem with no answer are reported with file and line and skipped.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/mokan.h"
#include "engine/owl/owl.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"

namespace {

// ---------------------------------------------------------------------------
// A small JSON reader: enough for the problem lines (objects, arrays,
// strings, numbers, literals).

struct Json {
  enum Kind { NUL, BOOL, NUMBER, STRING, ARRAY, OBJECT } kind = NUL;
  std::string text;  // a string's value or a number's digits
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> members;

  const Json *get(const std::string &key) const
  {
    for (const auto &m : members)
      if (m.first == key)
        return &m.second;
    return nullptr;
  }
};

class JsonReader {
 public:
  explicit JsonReader(const std::string &s) : s_(s) {}

  bool read(Json *out)
  {
    if (!value(out, 0))
      return false;
    space();
    return i_ == s_.size();
  }

 private:
  void space()
  {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r'
                              || s_[i_] == '\n'))
      i_++;
  }

  bool literal(const char *word)
  {
    size_t n = strlen(word);
    if (s_.compare(i_, n, word) != 0)
      return false;
    i_ += n;
    return true;
  }

  bool string(std::string *out)
  {
    if (i_ >= s_.size() || s_[i_] != '"')
      return false;
    i_++;
    while (i_ < s_.size() && s_[i_] != '"') {
      char c = s_[i_++];
      if (c == '\\') {
        if (i_ >= s_.size())
          return false;
        char e = s_[i_++];
        switch (e) {
          case 'n': out->push_back('\n'); break;
          case 't': out->push_back('\t'); break;
          case 'r': out->push_back('\r'); break;
          case 'b': out->push_back('\b'); break;
          case 'f': out->push_back('\f'); break;
          case 'u':
            // The problems' text is not needed beyond its first words: a
            // code point outside ASCII becomes '?'.
            if (i_ + 4 > s_.size())
              return false;
            {
              unsigned v = (unsigned) strtoul(s_.substr(i_, 4).c_str(), nullptr, 16);
              out->push_back(v < 128 ? char(v) : '?');
            }
            i_ += 4;
            break;
          default: out->push_back(e);
        }
      }
      else
        out->push_back(c);
    }
    if (i_ >= s_.size())
      return false;
    i_++;
    return true;
  }

  bool value(Json *out, int depth)
  {
    if (depth > 32)
      return false;
    space();
    if (i_ >= s_.size())
      return false;
    char c = s_[i_];
    if (c == '{') {
      out->kind = Json::OBJECT;
      i_++;
      space();
      if (i_ < s_.size() && s_[i_] == '}') {
        i_++;
        return true;
      }
      for (;;) {
        space();
        std::string key;
        if (!string(&key))
          return false;
        space();
        if (i_ >= s_.size() || s_[i_] != ':')
          return false;
        i_++;
        Json v;
        if (!value(&v, depth + 1))
          return false;
        out->members.emplace_back(key, std::move(v));
        space();
        if (i_ < s_.size() && s_[i_] == ',') {
          i_++;
          continue;
        }
        if (i_ < s_.size() && s_[i_] == '}') {
          i_++;
          return true;
        }
        return false;
      }
    }
    if (c == '[') {
      out->kind = Json::ARRAY;
      i_++;
      space();
      if (i_ < s_.size() && s_[i_] == ']') {
        i_++;
        return true;
      }
      for (;;) {
        Json v;
        if (!value(&v, depth + 1))
          return false;
        out->items.push_back(std::move(v));
        space();
        if (i_ < s_.size() && s_[i_] == ',') {
          i_++;
          continue;
        }
        if (i_ < s_.size() && s_[i_] == ']') {
          i_++;
          return true;
        }
        return false;
      }
    }
    if (c == '"') {
      out->kind = Json::STRING;
      return string(&out->text);
    }
    if (literal("true") || literal("false")) {
      out->kind = Json::BOOL;
      return true;
    }
    if (literal("null"))
      return true;
    size_t start = i_;
    while (i_ < s_.size() && (isdigit((unsigned char) s_[i_]) || s_[i_] == '-'
                              || s_[i_] == '+' || s_[i_] == '.' || s_[i_] == 'e'
                              || s_[i_] == 'E'))
      i_++;
    if (i_ == start)
      return false;
    out->kind = Json::NUMBER;
    out->text = s_.substr(start, i_ - start);
    return true;
  }

  const std::string &s_;
  size_t i_ = 0;
};

// ---------------------------------------------------------------------------
// Problems

struct Point {
  int i, j;
  bool operator==(const Point &o) const { return i == o.i && j == o.j; }
};

struct Problem {
  std::vector<Point> stones[3];  // indexed by colour (WHITE 1, BLACK 2)
  int to_play = EMPTY;
  std::vector<Point> answers;  // the book's first moves of the side to play
};

bool sgf_point(const Json &v, Point *p)
{
  if (v.kind != Json::STRING || v.text.size() != 2)
    return false;
  p->j = v.text[0] - 'a';
  p->i = v.text[1] - 'a';
  return p->i >= 0 && p->i < 19 && p->j >= 0 && p->j < 19;
}

// Reads one line into *p, or says why it cannot.
bool parse_problem(const std::string &line, Problem *p, std::string *why)
{
  Json root;
  if (!JsonReader(line).read(&root) || root.kind != Json::OBJECT) {
    *why = "not a JSON object";
    return false;
  }
  const Json *sz = root.get("SZ");
  if (sz && (sz->kind == Json::STRING || sz->kind == Json::NUMBER)
      && atoi(sz->text.c_str()) != 19) {
    *why = "board size " + sz->text;
    return false;
  }
  const Json *c = root.get("C");
  if (!c || c->kind != Json::STRING) {
    *why = "no comment saying who plays";
    return false;
  }
  if (c->text.compare(0, 5, "Black") == 0)
    p->to_play = BLACK;
  else if (c->text.compare(0, 5, "White") == 0)
    p->to_play = WHITE;
  else {
    *why = "comment does not say who plays";
    return false;
  }
  const char *keys[2] = {"AW", "AB"};
  for (int k = 0; k < 2; k++) {
    const Json *list = root.get(keys[k]);
    if (!list)
      continue;
    if (list->kind != Json::ARRAY) {
      *why = std::string(keys[k]) + " is not a list";
      return false;
    }
    for (const Json &v : list->items) {
      Point pt;
      if (!sgf_point(v, &pt)) {
        *why = std::string("bad point in ") + keys[k];
        return false;
      }
      p->stones[k == 0 ? WHITE : BLACK].push_back(pt);
    }
  }
  const Json *sol = root.get("SOL");
  if (sol && sol->kind == Json::ARRAY)
    for (const Json &s : sol->items) {
      if (s.kind != Json::ARRAY || s.items.size() < 2
          || s.items[0].kind != Json::STRING)
        continue;
      int color = s.items[0].text == "B" ? BLACK
                  : s.items[0].text == "W" ? WHITE : EMPTY;
      Point pt;
      if (color == p->to_play && sgf_point(s.items[1], &pt))
        p->answers.push_back(pt);
    }
  if (p->answers.empty()) {
    *why = "no answer for the side to play";
    return false;
  }
  return true;
}

// The eight orientations of the board.
Point orient(Point p, int o)
{
  int n = 18;
  int i = p.i, j = p.j;
  if (o & 1)
    i = n - i;
  if (o & 2)
    j = n - j;
  if (o & 4)
    std::swap(i, j);
  return {i, j};
}

Point unorient(Point p, int o)
{
  int n = 18;
  int i = p.i, j = p.j;
  if (o & 4)
    std::swap(i, j);
  if (o & 2)
    j = n - j;
  if (o & 1)
    i = n - i;
  return {i, j};
}

// Puts the problem on an empty board in orientation o, colours swapped
// when swap is set.  False when the board refuses it (a point taken twice,
// a stone without liberties).
bool set_up(const Problem &p, int o, bool swap, std::string *why)
{
  board_size = 19;
  clear_board();
  for (int color : {WHITE, BLACK})
    for (Point pt : p.stones[color]) {
      Point q = orient(pt, o);
      int pos = POINT_AT(q.i, q.j);
      if (board[pos] != EMPTY) {
        *why = "point taken twice";
        return false;
      }
      add_stone(pos, swap ? OTHER_COLOR(color) : color);
    }
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && IS_STONE(board[pos]) && countlib(pos) == 0) {
      *why = "a stone without liberties";
      return false;
    }
  return true;
}

// The analysis the owl reader is asked from: worms, initial influence and
// dragons without owl reading, from empty caches.
void analyse()
{
  reading_cache_clear();
  clear_persistent_caches();
  set_depth_values(level, 0);
  make_worms();
  compute_worm_influence();
  make_dragons(1);
}

// The empty points that stones of one colour reach through their own
// stones and empty points, where an empty point next to an enemy stone is
// reached but not passed: a one-point gap in a wall closes it.  The seeds
// are the stones of `color` for which in_seed holds.
template <class Seed>
int enclosed_area(int color, Seed in_seed)
{
  int other = OTHER_COLOR(color);
  std::vector<char> seen(POS_ARRAY_SIZE, 0);
  std::vector<int> stack;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && board[pos] == color && in_seed(pos)) {
      seen[pos] = 1;
      stack.push_back(pos);
    }
  int area = 0;
  while (!stack.empty()) {
    int pos = stack.back();
    stack.pop_back();
    if (board[pos] == EMPTY) {
      area++;
      bool touches_enemy = false;
      for (int d = 0; d < 4; d++)
        if (board[pos + delta[d]] == other)
          touches_enemy = true;
      if (touches_enemy)
        continue;
    }
    for (int d = 0; d < 4; d++) {
      int n = pos + delta[d];
      if (!ON_BOARD(n) || seen[n] || board[n] == other)
        continue;
      seen[n] = 1;
      stack.push_back(n);
    }
  }
  return area;
}

// The group in question.  The side shut in is the colour whose stones
// together reach the fewest empty points (the other side's wall opens onto
// the empty board); its target is its largest dragon with a stone within
// distance 4 of a book answer (then the nearest).  When neither side is
// shut in more than the other, the dragon shut in most tightly near an
// answer.  0 when there is none.
int find_target(const Problem &p)
{
  int area[3] = {0, 0, 0};
  for (int color : {WHITE, BLACK})
    area[color] = enclosed_area(color, [](int) { return true; });
  int inside = area[WHITE] < area[BLACK]   ? WHITE
               : area[BLACK] < area[WHITE] ? BLACK
                                           : EMPTY;
  int best = 0;
  int best_area = 0, best_dist = 0, best_size = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos) || !IS_STONE(board[pos]) || dragon[pos].origin != pos)
      continue;
    if (inside != EMPTY && board[pos] != inside)
      continue;
    int dist = 1000;
    for (int s = BOARDMIN; s < POS_ARRAY_SIZE; s++)
      if (ON_BOARD(s) && IS_STONE(board[s]) && dragon[s].origin == pos)
        for (Point a : p.answers)
          dist = std::min(dist, abs(POS_ROW(s) - a.i) + abs(POS_COL(s) - a.j));
    if (dist > 4)
      continue;
    int size = dragon[pos].size;
    int own = inside != EMPTY ? 0
                              : enclosed_area(board[pos], [pos](int s) {
                                  return dragon[s].origin == pos;
                                });
    bool better;
    if (!best)
      better = true;
    else if (inside != EMPTY)
      better = size > best_size || (size == best_size && dist < best_dist);
    else
      better = own < best_area || (own == best_area && dist < best_dist);
    if (better) {
      best = pos;
      best_area = own;
      best_dist = dist;
      best_size = size;
    }
  }
  return best;
}

struct Answer {
  int code = 0;
  Point move = {-1, -1};
  int nodes = 0;
  double seconds = 0;
  bool operator==(const Answer &o) const
  {
    return code == o.code && (code == 0 || move == o.move);
  }
};

Answer ask_owl(int target, bool kill)
{
  analyse();
  reset_owl_node_counter();
  int move = NO_MOVE;
  auto start = std::chrono::steady_clock::now();
  Answer a;
  if (kill)
    a.code = owl_attack(target, &move, nullptr, nullptr);
  else
    a.code = owl_defend(target, &move, nullptr, nullptr);
  a.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now()
                                            - start)
                  .count();
  a.nodes = get_owl_node_counter();
  if (a.code != 0 && move != NO_MOVE && ON_BOARD1(move))
    a.move = {POS_ROW(move), POS_COL(move)};
  else if (a.code != 0)
    a.code = 0;  // success without a move to play is no answer here
  if (stackp != 0) {
    fprintf(stderr, "problems_bench: stackp %d after an owl reading\n", stackp);
    exit(1);
  }
  return a;
}

bool is_answer(const Problem &p, Point m)
{
  return std::find(p.answers.begin(), p.answers.end(), m) != p.answers.end();
}

std::string point_name(Point p)
{
  if (p.i < 0)
    return "-";
  const char *cols = "ABCDEFGHJKLMNOPQRST";
  return std::string(1, cols[p.j]) + std::to_string(19 - p.i);
}

struct Tally {
  int problems = 0;
  int bad = 0;
  int kill = 0, kill_right = 0, no_move = 0;
  int life = 0, life_right = 0;
  int ko = 0, ko_right = 0;
  int genmove_asked = 0, genmove_right = 0;
  int symmetry_asked = 0, differs = 0;
  double seconds = 0;
  long long nodes = 0;

  void add(const Tally &t)
  {
    problems += t.problems;
    bad += t.bad;
    kill += t.kill;
    kill_right += t.kill_right;
    no_move += t.no_move;
    life += t.life;
    life_right += t.life_right;
    ko += t.ko;
    ko_right += t.ko_right;
    genmove_asked += t.genmove_asked;
    genmove_right += t.genmove_right;
    symmetry_asked += t.symmetry_asked;
    differs += t.differs;
    seconds += t.seconds;
    nodes += t.nodes;
  }
};

struct Options {
  bool genmove = true;
  bool symmetry = true;
  bool walled = false;
  bool list = false;
  bool all = false;
  std::vector<std::string> only;
};

// The problem with the board around it made the attacker's, as the books
// mean it: stones of `attacker' on every point two or three lines beyond
// the box of the problem's stones (the line between stays empty).
Problem walled(const Problem &p, int attacker)
{
  Problem q = p;
  int i0 = 18, i1 = 0, j0 = 18, j1 = 0;
  for (int color : {WHITE, BLACK})
    for (Point pt : p.stones[color]) {
      i0 = std::min(i0, pt.i);
      i1 = std::max(i1, pt.i);
      j0 = std::min(j0, pt.j);
      j1 = std::max(j1, pt.j);
    }
  for (int i = 0; i < 19; i++)
    for (int j = 0; j < 19; j++) {
      int d = std::max({i0 - i, i - i1, j0 - j, j - j1, 0});
      if (d == 2 || d == 3)
        q.stones[attacker].push_back({i, j});
    }
  return q;
}

void run_problem(const Problem &book, const std::string &where,
                 const Options &opt, Tally *t)
{
  std::string why;
  Problem p = book;
  if (!set_up(p, 0, false, &why)) {
    printf("bad %s: %s\n", where.c_str(), why.c_str());
    t->bad++;
    return;
  }
  analyse();
  int target = find_target(p);
  if (!target) {
    printf("bad %s: no group near the answer\n", where.c_str());
    t->bad++;
    return;
  }
  if (opt.walled) {
    // The group in question is found on the open board, as without the
    // wall; the wall takes the other colour.
    p = walled(book, OTHER_COLOR(board[target]));
    if (!set_up(p, 0, false, &why)) {
      printf("bad %s: walled: %s\n", where.c_str(), why.c_str());
      t->bad++;
      return;
    }
  }
  t->problems++;
  bool kill = board[target] != p.to_play;
  Point target_point = {POS_ROW(target), POS_COL(target)};
  Answer a = ask_owl(target, kill);
  bool right = a.code != 0 && is_answer(p, a.move);
  t->seconds += a.seconds;
  t->nodes += a.nodes;
  if (kill) {
    t->kill++;
    t->kill_right += right;
    t->no_move += a.code == 0;
  }
  else {
    t->life++;
    t->life_right += right;
  }
  if (a.code == KO_A || a.code == KO_B) {
    t->ko++;
    t->ko_right += right;
  }

  std::string variants;
  if (opt.symmetry) {
    t->symmetry_asked++;
    bool differs = false;
    for (int swap = 0; swap < 2; swap++)
      for (int o = 0; o < 8; o++) {
        if (o == 0 && swap == 0)
          continue;
        if (!set_up(p, o, swap, &why))
          continue;
        Point q = orient(target_point, o);
        Answer b = ask_owl(POINT_AT(q.i, q.j), kill);
        if (b.code != 0)
          b.move = unorient(b.move, o);
        if (!(b == a)) {
          differs = true;
          variants += " " + std::string(swap ? "s" : "") + std::to_string(o)
                      + "=" + std::to_string(b.code) + point_name(b.move);
        }
      }
    t->differs += differs;
  }

  std::string gen = "";
  if (opt.genmove) {
    set_up(p, 0, false, &why);
    int i = -1, j = -1;
    mokan_genmove(&i, &j, p.to_play);
    Point m = {i, j};
    bool gright = i >= 0 && is_answer(p, m);
    t->genmove_asked++;
    t->genmove_right += gright;
    gen = " genmove " + point_name(m) + (gright ? " right" : " wrong");
  }

  if (opt.list) {
    std::string book;
    for (Point b : p.answers)
      book += (book.empty() ? "" : ",") + point_name(b);
    printf("%s %s %s book %s owl %d %s %s nodes %d ms %.0f%s%s%s\n",
           where.c_str(),
           kill ? "kill" : "live", point_name(target_point).c_str(),
           book.c_str(), a.code, point_name(a.move).c_str(),
           right ? "right" : (a.code == 0 ? "none" : "wrong"), a.nodes,
           1000.0 * a.seconds, gen.c_str(), variants.empty() ? "" : " differs:", variants.c_str());
  }
}

std::string collection_of(const std::string &path)
{
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (name.size() > 6 && name.compare(name.size() - 6, 6, ".jsonl") == 0)
    name.resize(name.size() - 6);
  return name;
}

bool held_out(const std::string &name)
{
  return name.find("fujisawa-shuuko") != std::string::npos
         || name.find("ishida-akira") != std::string::npos
         || name.find("yamada-kimio-basic") != std::string::npos
         || name.find("lee-changho-tesuji-5-4-life-and-death") != std::string::npos;
}

// beginner, intermediate or advanced as the collection's name says;
// "other" when it does not.
std::string grade_of(const std::string &name)
{
  if (name.find("beginner") != std::string::npos
      || name.find("elementary") != std::string::npos)
    return "beginner";
  if (name.find("advanced") != std::string::npos
      || name.find("dan") != std::string::npos)
    return "advanced";
  if (name.find("intermediate") != std::string::npos
      || name.find("kyu") != std::string::npos)
    return "intermediate";
  return "other";
}

Tally run_file(const std::string &path, const Options &opt)
{
  Tally t;
  std::ifstream in(path);
  if (!in) {
    printf("bad %s: cannot read the file\n", path.c_str());
    t.bad++;
    return t;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    number++;
    if (line.find_first_not_of(" \t\r") == std::string::npos)
      continue;
    std::string where = collection_of(path) + ":" + std::to_string(number);
    Problem p;
    std::string why;
    if (!parse_problem(line, &p, &why)) {
      printf("bad %s: %s\n", where.c_str(), why.c_str());
      t.bad++;
      continue;
    }
    run_problem(p, where, opt, &t);
  }
  return t;
}

std::string percent(int a, int b)
{
  if (b == 0)
    return "-";
  char buf[16];
  snprintf(buf, sizeof buf, "%d%%", (200 * a + b) / (2 * b));
  return buf;
}

void print_header()
{
  printf("%-60s %5s %4s %11s %7s %11s %6s %5s %9s %9s %6s %7s %8s\n",
         "collection", "probs", "bad", "kill right", "nomove", "live right",
         "right", "ko", "genmove", "differs", "ms", "nodes", "");
}

void print_row(const std::string &name, const Tally &t)
{
  char kill[32], live[32], gen[32], diff[32];
  snprintf(kill, sizeof kill, "%d/%d", t.kill_right, t.kill);
  snprintf(live, sizeof live, "%d/%d", t.life_right, t.life);
  snprintf(gen, sizeof gen, "%d/%d", t.genmove_right, t.genmove_asked);
  snprintf(diff, sizeof diff, "%d/%d", t.differs, t.symmetry_asked);
  std::string shown = name.size() > 60 ? name.substr(name.size() - 60) : name;
  printf("%-60s %5d %4d %11s %7d %11s %6s %2d/%-2d %9s %9s %6.1f %7.1f\n",
         shown.c_str(), t.problems, t.bad, kill, t.no_move, live,
         percent(t.kill_right + t.life_right, t.problems).c_str(), t.ko_right,
         t.ko, gen, diff, t.problems ? 1000.0 * t.seconds / t.problems : 0.0,
         t.problems ? double(t.nodes) / t.problems : 0.0);
}

bool wanted(const std::string &name, const Options &opt, bool from_folder)
{
  if (from_folder && !opt.all && name.find("tsumego") == std::string::npos
      && name.find("life-and-death") == std::string::npos)
    return false;
  if (opt.only.empty())
    return true;
  for (const std::string &s : opt.only)
    if (name.find(s) != std::string::npos)
      return true;
  return false;
}

}  // namespace

int main(int argc, char **argv)
{
  Options opt;
  int lev = 10;
  std::vector<std::pair<std::string, bool>> inputs;
  for (int k = 1; k < argc; k++) {
    std::string a = argv[k];
    if (a == "--level" && k + 1 < argc)
      lev = atoi(argv[++k]);
    else if (a == "--only" && k + 1 < argc)
      opt.only.push_back(argv[++k]);
    else if (a == "--all")
      opt.all = true;
    else if (a == "--no-genmove")
      opt.genmove = false;
    else if (a == "--no-symmetry")
      opt.symmetry = false;
    else if (a == "--list")
      opt.list = true;
    else if (a == "--walled")
      opt.walled = true;
    else if (!a.empty() && a[0] == '-') {
      fprintf(stderr, "problems_bench: unknown option %s\n", a.c_str());
      return 2;
    }
    else {
      struct stat st;
      if (stat(a.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        DIR *dir = opendir(a.c_str());
        std::vector<std::string> names;
        while (struct dirent *e = dir ? readdir(dir) : nullptr) {
          std::string n = e->d_name;
          if (n.size() > 6 && n.compare(n.size() - 6, 6, ".jsonl") == 0)
            names.push_back(a + "/" + n);
        }
        if (dir)
          closedir(dir);
        std::sort(names.begin(), names.end());
        for (const std::string &n : names)
          inputs.emplace_back(n, true);
      }
      else
        inputs.emplace_back(a, false);
    }
  }
  if (inputs.empty()) {
    fprintf(stderr, "usage: problems_bench [--level N] [--only TEXT] [--all] "
                    "[--no-genmove] [--no-symmetry] [--list] [--walled] "
                    "<folder or files>...\n");
    return 2;
  }

  init_mokan(8.0f, 1);
  level = lev;
  set_depth_values(level, 0);
  mokan_clear_board(19);

  std::vector<std::pair<std::string, Tally>> rows;
  std::map<std::string, Tally> by_grade_test, by_grade_rest;
  Tally test_total, rest_total;
  for (const auto &in : inputs) {
    std::string name = collection_of(in.first);
    if (!wanted(name, opt, in.second))
      continue;
    Tally t = run_file(in.first, opt);
    rows.emplace_back(name, t);
    if (held_out(name)) {
      by_grade_test[grade_of(name)].add(t);
      test_total.add(t);
    }
    else {
      by_grade_rest[grade_of(name)].add(t);
      rest_total.add(t);
    }
    fflush(stdout);
  }

  printf("\nlevel %d\n", lev);
  print_header();
  for (const auto &r : rows)
    print_row((held_out(r.first) ? "*" : " ") + r.first, r.second);
  printf("\n");
  for (const auto &g : by_grade_test)
    print_row("test collections, " + g.first, g.second);
  if (test_total.problems + test_total.bad)
    print_row("test collections, all", test_total);
  for (const auto &g : by_grade_rest)
    print_row("other collections, " + g.first, g.second);
  if (rest_total.problems + rest_total.bad)
    print_row("other collections, all", rest_total);
  printf("(* a test collection: measured only, never derived from)\n");
  return 0;
}
