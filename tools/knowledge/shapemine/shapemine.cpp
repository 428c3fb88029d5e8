/* shapemine: mines local shapes from strong 19x19 games and writes them as
 * pattern database sources (pat, endpat, fusekipat).
 *
 *   shapemine GAMES_DIR OUT_DIR [options]
 *
 * Reads GAMES_DIR/2010-01.txt.xz .. 2010-05.txt.xz (one game a line, SGF
 * moves); the month 2010-06 is the move-prediction benchmark's test set and
 * is never opened.  See README.md beside this file for the method.
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/settings.h"
#include "engine/connect/readconnect.h"
#include "engine/mokan.h"
#include "engine/movegen/genmove.h"
#include "engine/reading/reading.h"
#include "patterns/symmetry.h"
#include "tools/knowledge/shapemine/engine_jobs.h"

namespace {

typedef unsigned long long Code;

/* ------------------------------------------------------------------ */
/* Games and a small board of our own for the fast passes.            */
/* ------------------------------------------------------------------ */

struct Move {
  int color;  /* 1 black, 2 white (the miner's own numbering) */
  int r, c;   /* -1 for a pass */
};

typedef std::vector<Move> Game;

std::vector<Game> read_games(const std::string& dir, int per_month)
{
  std::vector<Game> games;
  for (int m = 1; m <= 5; m++) {
    char path[4096];
    snprintf(path, sizeof path, "xz -dc '%s/2010-%02d.txt.xz'", dir.c_str(), m);
    FILE* f = popen(path, "r");
    if (!f) {
      fprintf(stderr, "cannot read %s\n", path);
      exit(1);
    }
    std::string line;
    int n = 0;
    int ch;
    while ((ch = fgetc(f)) != EOF) {
      if (ch != '\n') {
        line += (char)ch;
        continue;
      }
      if (per_month <= 0 || n < per_month) {
        Game g;
        for (size_t k = 0; k + 2 < line.size(); k++) {
          if ((line[k] == 'B' || line[k] == 'W') && line[k + 1] == '[') {
            Move mv;
            mv.color = line[k] == 'B' ? 1 : 2;
            mv.r = mv.c = -1;
            if (line[k + 2] != ']' && k + 4 < line.size() && line[k + 4] == ']') {
              int c = line[k + 2] - 'a', r = line[k + 3] - 'a';
              if (c >= 0 && c < 19 && r >= 0 && r < 19) {
                mv.r = r;
                mv.c = c;
              }
            }
            g.push_back(mv);
          }
        }
        if (!g.empty())
          games.push_back(g);
      }
      n++;
      line.clear();
    }
    pclose(f);
  }
  return games;
}

struct Board {
  int b[19][19];
  Board() { memset(b, 0, sizeof b); }
  bool on(int r, int c) const { return r >= 0 && c >= 0 && r < 19 && c < 19; }

  int group_libs(int r, int c, std::vector<int>* stones) const
  {
    int col = b[r][c];
    bool seen[19][19] = {};
    bool lib[19][19] = {};
    int libs = 0;
    std::vector<int> st = {r * 19 + c};
    seen[r][c] = true;
    static const int dr[4] = {1, -1, 0, 0}, dc[4] = {0, 0, 1, -1};
    for (size_t k = 0; k < st.size(); k++) {
      int pr = st[k] / 19, pc = st[k] % 19;
      for (int d = 0; d < 4; d++) {
        int nr = pr + dr[d], nc = pc + dc[d];
        if (!on(nr, nc))
          continue;
        if (b[nr][nc] == 0 && !lib[nr][nc]) {
          lib[nr][nc] = true;
          libs++;
        } else if (b[nr][nc] == col && !seen[nr][nc]) {
          seen[nr][nc] = true;
          st.push_back(nr * 19 + nc);
        }
      }
    }
    if (stones)
      *stones = st;
    return libs;
  }

  /* An empty point is legal for `color` unless the stone would have no
   * liberty and capture nothing (ko is not tracked). */
  bool legal(int r, int c, int color) const
  {
    static const int dr[4] = {1, -1, 0, 0}, dc[4] = {0, 0, 1, -1};
    for (int d = 0; d < 4; d++) {
      int nr = r + dr[d], nc = c + dc[d];
      if (on(nr, nc) && b[nr][nc] == 0)
        return true;
    }
    for (int d = 0; d < 4; d++) {
      int nr = r + dr[d], nc = c + dc[d];
      if (!on(nr, nc))
        continue;
      int libs = group_libs(nr, nc, nullptr);
      if (b[nr][nc] == color ? libs > 1 : libs == 1)
        return true;
    }
    return false;
  }

  void play(const Move& m)
  {
    if (m.r < 0 || b[m.r][m.c] != 0)
      return;
    b[m.r][m.c] = m.color;
    static const int dr[4] = {1, -1, 0, 0}, dc[4] = {0, 0, 1, -1};
    for (int d = 0; d < 4; d++) {
      int nr = m.r + dr[d], nc = m.c + dc[d];
      if (on(nr, nc) && b[nr][nc] == 3 - m.color) {
        std::vector<int> st;
        if (group_libs(nr, nc, &st) == 0)
          for (int p : st)
            b[p / 19][p % 19] = 0;
      }
    }
    std::vector<int> st;
    if (group_libs(m.r, m.c, &st) == 0)
      for (int p : st)
        b[p / 19][p % 19] = 0;
  }
};

/* ------------------------------------------------------------------ */
/* Windows.                                                           */
/* A window is a (2R+1)x(2R+1) square around the move, seen from the  */
/* player: 0 empty, 1 own stone (O), 2 opponent stone (X), 3 off the  */
/* board.  Masked points (don't care) keep only "off the board".      */
/* The code of a window is its digits in base 4, row by row, in the   */
/* orientation among the eight that gives the smallest code; the top  */
/* bits hold the mask level.                                          */
/* ------------------------------------------------------------------ */

const int R = 2;
const int W = 2 * R + 1;
const int CELLS = W * W;

/* Mask levels: which points of the 5x5 window a shape keeps. */
enum Level { CORE3 = 0, PLUS13 = 1, FULL25 = 2, NLEVELS = 3 };

bool kept_at(int level, int a, int b)
{
  int ca = abs(a), cb = abs(b);
  if (level == FULL25)
    return true;
  if (ca <= 1 && cb <= 1)
    return true;
  if (level == PLUS13)
    return (ca == 2 && cb == 0) || (ca == 0 && cb == 2);
  return false;
}

void transform(int t, int a, int b, int* x, int* y)
{
  switch (t) {
    case 0: *x = a; *y = b; break;
    case 1: *x = -a; *y = b; break;
    case 2: *x = a; *y = -b; break;
    case 3: *x = -a; *y = -b; break;
    case 4: *x = b; *y = a; break;
    case 5: *x = -b; *y = a; break;
    case 6: *x = b; *y = -a; break;
    default: *x = -b; *y = -a; break;
  }
}

/* Cells of the window at (r, c) in orientation t, for player pl. */
void window_cells(const Board& bd, int r, int c, int pl, int t, int level, int out[CELLS])
{
  int k = 0;
  for (int a = -R; a <= R; a++)
    for (int b = -R; b <= R; b++) {
      int x, y;
      transform(t, a, b, &x, &y);
      int rr = r + x, cc = c + y;
      int v;
      if (!bd.on(rr, cc))
        v = 3;
      else if (!kept_at(level, a, b))
        v = 0;
      else if (bd.b[rr][cc] == 0)
        v = 0;
      else
        v = bd.b[rr][cc] == pl ? 1 : 2;
      out[k++] = v;
    }
}

Code cells_code(const int cells[CELLS], int level)
{
  Code code = 0;
  for (int k = 0; k < CELLS; k++)
    code = code * 4 + (Code)cells[k];
  return code | ((Code)level << 60);
}

/* The canonical codes of the window at every level at once. */
void all_codes(const Board& bd, int r, int c, int pl, Code out[NLEVELS])
{
  static int keep[NLEVELS][CELLS];
  static bool init = false;
  if (!init) {
    for (int l = 0; l < NLEVELS; l++)
      for (int k = 0; k < CELLS; k++)
        keep[l][k] = kept_at(l, k / W - R, k % W - R);
    init = true;
  }
  for (int t = 0; t < 8; t++) {
    int cells[CELLS];
    window_cells(bd, r, c, pl, t, FULL25, cells);
    for (int l = 0; l < NLEVELS; l++) {
      Code code = 0;
      for (int k = 0; k < CELLS; k++)
        code = code * 4 + (Code)((keep[l][k] || cells[k] == 3) ? cells[k] : 0);
      code |= (Code)l << 60;
      if (t == 0 || code < out[l])
        out[l] = code;
    }
  }
}

void decode(Code code, int cells[CELLS])
{
  for (int k = CELLS - 1; k >= 0; k--) {
    cells[k] = (int)(code & 3);
    code >>= 2;
  }
}

int code_level(Code code) { return (int)(code >> 60); }

struct CodeHash {
  size_t operator()(const Code& c) const
  {
    unsigned long long h = c * 0x9E3779B97F4A7C15ULL;
    return (size_t)(h ^ (h >> 31));
  }
};

/* ------------------------------------------------------------------ */
/* The three tables differ in which moves they look at.               */
/* ------------------------------------------------------------------ */

enum Table { PAT = 0, ENDPAT = 1, FUSEKIPAT = 2, NTABLES = 3 };
const char* table_name[NTABLES] = {"pat", "endpat", "fusekipat"};

int edge_line(int r, int c) { return std::min(std::min(r, c), std::min(18 - r, 18 - c)) + 1; }

bool has_stone_near(const Board& bd, int r, int c, int dist)
{
  for (int a = -dist; a <= dist; a++)
    for (int b = -dist; b <= dist; b++)
      if (bd.on(r + a, c + b) && bd.b[r + a][c + b])
        return true;
  return false;
}

/* Which table a move of the given number (1-based) at (r, c) belongs to;
 * -1 for none.  Opening shapes: moves 1 to 40 on lines 2 to 5; endgame
 * shapes: moves from 150 on lines 1 and 2; everything else: shapes. */
int table_of(const Board& bd, int num, int r, int c)
{
  int line = edge_line(r, c);
  if (!has_stone_near(bd, r, c, R))
    return -1;
  if (num <= 40)
    return line >= 2 && line <= 5 ? FUSEKIPAT : PAT;
  if (num >= 150 && line <= 2)
    return ENDPAT;
  return PAT;
}

/* ------------------------------------------------------------------ */
/* Statistics per shape.                                              */
/* ------------------------------------------------------------------ */

struct Stat {
  long played = 0;
  long avail = 0;        /* in the availability sample */
  double chance = 0;     /* the plays a random legal move would have made
                            there: the sum of 1 / (legal points) */
  long local_reply = 0;  /* the opponent answered within two lines */
  long then_away = 0;    /* ... and the player then played elsewhere */
  int ex_game = -1, ex_move = -1;
};

struct Entry {
  int table;
  char cell[CELLS];   /* '.', 'O', 'X', 'x', 'o', '?', '#' */
  long played, avail;
  double ratio;
  double chance, lift;   /* plays by chance; played / chance */
  double reply, away;
  int ex_game, ex_move;  /* example: the position before move ex_move */
  Code code;             /* canonical code of the shape as mined */
  std::string merged;    /* note on x/o merging */
  int symmetry = 8;      /* the matcher's symmetry count for the entry */
  bool bad = false;
  /* classification */
  unsigned classes = 0;
  std::string family;
  double shape = 0;
  double followup = 0;
  double min_territory = 0;
  std::string why;
};

/* games mined / games in the availability sample; the endgame table's
 * availability is counted on every position of every game (its shapes are
 * mostly answers that stand for one move, too few for a sample) */
double scale = 1.0;
double scale_of(int table) { return table == ENDPAT ? 1.0 : scale; }

double ratio_of(const Stat& s, int table)
{
  return s.avail ? (double)s.played / (s.avail * scale_of(table)) : 0.0;
}

/* How many times more often than a random legal move the players chose
 * the shape where it stood. */
double lift_of(const Stat& s, int table)
{
  return s.chance > 0 ? s.played / (s.chance * scale_of(table)) : 0.0;
}

/* ------------------------------------------------------------------ */
/* Symmetry.  The matcher tries an entry in the symmetries its count   */
/* names (8 all, 4 the turns, 2 none and the quarter turn, 5 the       */
/* symmetries 2 to 5, in its numbering) and reports each one that      */
/* fits; two that fit one position put the entry's value twice on its  */
/* move.  tools/knowledge/shapemine/selfmatch.py checks written tables  */
/* the same way.                                                       */
/* ------------------------------------------------------------------ */

/* What a point of an entry admits: 1 empty, 2 O, 4 X, 8 off the board. */
int admits(char ch)
{
  switch (ch) {
    case '.': return 1;
    case 'O': return 2;
    case 'X': return 4;
    case 'o': return 3;
    case 'x': return 5;
    case '#': return 8;
    default: return 15;
  }
}

/* The entry's window under the matcher's symmetry t, as what each point admits. */
void matcher_image(const char cell[CELLS], int t, int out[CELLS])
{
  for (int a = -R; a <= R; a++)
    for (int b = -R; b <= R; b++) {
      int x, y;
      transform2(a, b, &x, &y, t);
      out[(x + R) * W + (y + R)] = admits(cell[(a + R) * W + (b + R)]);
    }
}

/* The window's sides beyond the board's edge: 1 top, 2 bottom, 4 right, 8 left. */
int edge_sides(const int adm[CELLS])
{
  bool top = true, bottom = true, left = true, right = true;
  for (int k = 0; k < W; k++) {
    top = top && adm[k] == 8;
    bottom = bottom && adm[(W - 1) * W + k] == 8;
    left = left && adm[k * W] == 8;
    right = right && adm[k * W + W - 1] == 8;
  }
  return (top ? 1 : 0) | (bottom ? 2 : 0) | (right ? 4 : 0) | (left ? 8 : 0);
}

/* Whether one board position fits two images of an entry.  Two opposite
 * edges in one window need a board of fewer than 7 lines; an edge shape
 * whose images fit only where a second edge meets its own, at a corner,
 * is left as it is (no symmetry count keeps it there without losing it
 * along the edge). */
bool fit_together(const int a[CELLS], const int b[CELLS])
{
  int ea = edge_sides(a), eb = edge_sides(b), e = ea | eb;
  if ((e & 3) == 3 || (e & 12) == 12)
    return false;
  if ((e & 3) && (e & 12) && !((ea & 3) && (ea & 12)))
    return false;
  for (int k = 0; k < CELLS; k++)
    if (!(a[k] & b[k]))
      return false;
  return true;
}

/* The symmetry count (8, 4, 5 or 2) under which the matcher finds each
 * distinct image of the entry once and never two at one position; 0 when
 * no count does (an image that fits another without being equal to it, as
 * an 'x' point beside an X stone does, or a shape with more symmetry than
 * a count can leave out). */
int declared_symmetry(const char cell[CELLS])
{
  int img[8][CELLS];
  for (int t = 0; t < 8; t++)
    matcher_image(cell, t, img[t]);
  auto same = [&](int s, int t) { return memcmp(img[s], img[t], sizeof img[s]) == 0; };
  static const int counts[4] = {8, 4, 5, 2};
  for (int count : counts) {
    std::vector<int> ts;
    for (int t = 0; t < 8; t++)
      if (count == 5 ? (t >= 2 && t <= 5) : t < count)
        ts.push_back(t);
    bool ok = true;
    for (size_t i = 0; i < ts.size() && ok; i++)
      for (size_t j = i + 1; j < ts.size() && ok; j++)
        ok = !fit_together(img[ts[i]], img[ts[j]]);
    for (int t = 0; t < 8 && ok; t++)
      ok = std::any_of(ts.begin(), ts.end(), [&](int s) { return same(s, t); });
    if (ok)
      return count;
  }
  return 0;
}

/* ------------------------------------------------------------------ */
/* Output                                                             */
/* ------------------------------------------------------------------ */

const std::map<unsigned, const char*> class_text = {
  {0x1, "OWN_NOT_DEAD"}, {0x4, "OPP_NOT_DEAD"}, {0x80, "CONNECT"}, {0x200, "CUT"},
  {0x1000, "EXPAND_TERRITORY"}, {0x2000, "EXPAND_MOYO"}, {0x4000, "STRATEGIC_ATTACK"},
  {0x8000, "STRATEGIC_DEFENSE"}, {0x800000, "SKIP_IN_SCORING"}, {0x80000, "JOSEKI_MINOR"},
};

/* The diagram rows of an entry, off-board rows and columns cut away;
 * edges returned as flags (1 top, 2 bottom, 4 right, 8 left). */
std::vector<std::string> diagram_rows(const char cell[CELLS], int* edges, int* r0, int* c0)
{
  int top = 0, bottom = W - 1, left = 0, right = W - 1;
  auto row_off = [&](int i) {
    for (int j = 0; j < W; j++)
      if (cell[i * W + j] != '#')
        return false;
    return true;
  };
  auto col_off = [&](int j) {
    for (int i = 0; i < W; i++)
      if (cell[i * W + j] != '#')
        return false;
    return true;
  };
  *edges = 0;
  while (row_off(top)) top++, *edges |= 1;
  while (row_off(bottom)) bottom--, *edges |= 2;
  while (col_off(left)) left++, *edges |= 8;
  while (col_off(right)) right--, *edges |= 4;
  std::vector<std::string> rows;
  for (int i = top; i <= bottom; i++) {
    std::string s;
    for (int j = left; j <= right; j++)
      s += cell[i * W + j];
    rows.push_back(s);
  }
  *r0 = top;
  *c0 = left;
  return rows;
}

std::string fmt(double v)
{
  char buf[32];
  snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

/* An example board: the pattern's window from the game position (in the
 * pattern's orientation), with one more line around it where the board
 * goes on, drawn with the board edges the window touches. */
std::vector<std::string> example_rows(const Entry& e, const std::vector<Game>& games, int* edges)
{
  Board bd;
  const Game& g = games[e.ex_game];
  for (int k = 0; k + 1 < e.ex_move; k++)
    bd.play(g[k]);
  const Move& mv = g[e.ex_move - 1];
  int pl = mv.color;
  /* find the orientation in which the mined code appears */
  int lvl = code_level(e.code);
  int t_found = -1;
  for (int t = 0; t < 8 && t_found < 0; t++) {
    int cells[CELLS];
    window_cells(bd, mv.r, mv.c, pl, t, lvl, cells);
    if (cells_code(cells, lvl) == e.code)
      t_found = t;
  }
  if (t_found < 0)
    t_found = 0;
  const int M = R + 1;
  std::vector<std::string> rows;
  bool top = false, bottom = false, lft = false, rgt = false;
  int amin = -M, amax = M, bmin = -M, bmax = M;
  /* shrink to the board */
  auto on_board = [&](int a, int b) {
    int x, y;
    transform(t_found, a, b, &x, &y);
    return bd.on(mv.r + x, mv.c + y);
  };
  while (!on_board(amin, 0)) amin++, top = true;
  while (!on_board(amax, 0)) amax--, bottom = true;
  while (!on_board(0, bmin)) bmin++, lft = true;
  while (!on_board(0, bmax)) bmax--, rgt = true;
  for (int a = amin; a <= amax; a++) {
    std::string s;
    for (int b = bmin; b <= bmax; b++) {
      int x, y;
      transform(t_found, a, b, &x, &y);
      int v = bd.b[mv.r + x][mv.c + y];
      s += v == 0 ? '.' : v == pl ? 'O' : 'X';
    }
    rows.push_back(s);
  }
  *edges = (top ? 1 : 0) | (bottom ? 2 : 0) | (rgt ? 4 : 0) | (lft ? 8 : 0);
  return rows;
}

void write_rows(FILE* f, const std::vector<std::string>& rows, int edges,
                const std::vector<std::string>* labels)
{
  auto edge_line_text = [&](size_t w) {
    return std::string(w + ((edges & 8) ? 1 : 0) + ((edges & 4) ? 1 : 0), '-');
  };
  if (edges & 1) {
    fprintf(f, "%s", edge_line_text(rows[0].size()).c_str());
    if (labels)
      fprintf(f, "  %s", edge_line_text(rows[0].size()).c_str());
    fprintf(f, "\n");
  }
  for (size_t i = 0; i < rows.size(); i++) {
    std::string l = ((edges & 8) ? "|" : "") + rows[i] + ((edges & 4) ? "|" : "");
    fprintf(f, "%s", l.c_str());
    if (labels) {
      std::string r = ((edges & 8) ? "|" : "") + (*labels)[i] + ((edges & 4) ? "|" : "");
      fprintf(f, "  %s", r.c_str());
    }
    fprintf(f, "\n");
  }
  if (edges & 2) {
    fprintf(f, "%s", edge_line_text(rows[0].size()).c_str());
    if (labels)
      fprintf(f, "  %s", edge_line_text(rows[0].size()).c_str());
    fprintf(f, "\n");
  }
}

/* ------------------------------------------------------------------ */
/* Classification by the engine's own analysis of the example.        */
/* ------------------------------------------------------------------ */

int engine_color(int mc) { return mc == 1 ? BLACK : WHITE; }

void classify(Entry& e, const std::vector<Game>& games)
{
  const Game& g = games[e.ex_game];
  mokan_clear_board(19);
  for (int k = 0; k + 1 < e.ex_move; k++)
    if (g[k].r >= 0)
      mokan_play_move(g[k].r, g[k].c, engine_color(g[k].color));
  const Move& mv = g[e.ex_move - 1];
  int color = engine_color(mv.color);
  int other = OTHER_COLOR(color);
  int move = POINT_AT(mv.r, mv.c);
  reset_engine();
  examine_position(STAGE_ALL);

  /* strings and dragons in the 5x5 window around the move */
  std::vector<int> own_str, opp_str, own_dr, opp_dr;
  std::vector<int> near_own_str, near_opp_str;
  for (int a = -R; a <= R; a++)
    for (int b = -R; b <= R; b++) {
      int r = mv.r + a, c = mv.c + b;
      if (r < 0 || c < 0 || r >= 19 || c >= 19)
        continue;
      int p = POINT_AT(r, c);
      if (board[p] == EMPTY)
        continue;
      int s = find_origin(p);
      int d = dragon[p].origin;
      bool near = abs(a) <= 1 && abs(b) <= 1;
      if (board[p] == color) {
        if (std::find(own_str.begin(), own_str.end(), s) == own_str.end()) own_str.push_back(s);
        if (near && std::find(near_own_str.begin(), near_own_str.end(), s) == near_own_str.end())
          near_own_str.push_back(s);
        if (std::find(own_dr.begin(), own_dr.end(), d) == own_dr.end()) own_dr.push_back(d);
      } else {
        if (std::find(opp_str.begin(), opp_str.end(), s) == opp_str.end()) opp_str.push_back(s);
        if (near && std::find(near_opp_str.begin(), near_opp_str.end(), s) == near_opp_str.end())
          near_opp_str.push_back(s);
        if (std::find(opp_dr.begin(), opp_dr.end(), d) == opp_dr.end()) opp_dr.push_back(d);
      }
    }

  unsigned cls = 0;
  bool own_dead = false, opp_dead = false;
  for (int d : own_dr)
    if (dragon[d].status == DEAD) own_dead = true;
  for (int d : opp_dr)
    if (dragon[d].status == DEAD) opp_dead = true;
  if (!own_dr.empty() && !own_dead) cls |= 0x1;
  if (!opp_dr.empty() && !opp_dead) cls |= 0x4;

  /* cut or connection, by the connection reading */
  std::string why;
  if (board[move] == EMPTY && is_legal(move, color)) {
    for (size_t i = 0; i < near_own_str.size(); i++)
      for (size_t j = i + 1; j < near_own_str.size(); j++)
        if (!(cls & 0x80) && disconnect(near_own_str[i], near_own_str[j], nullptr)
            && !play_connect_n(color, 0, 1, move, near_own_str[i], near_own_str[j])) {
          cls |= 0x80;
          why += " connects two strings the opponent could cut apart;";
        }
    for (size_t i = 0; i < near_opp_str.size(); i++)
      for (size_t j = i + 1; j < near_opp_str.size(); j++)
        if (!(cls & 0x200) && string_connect(near_opp_str[i], near_opp_str[j], nullptr)
            && !play_connect_n(color, 1, 1, move, near_opp_str[i], near_opp_str[j])) {
          cls |= 0x200;
          why += " cuts two opponent strings that were connected;";
        }
  }

  /* territory or moyo, by the initial influence of the position */
  const influence_record* q = color == WHITE ? &initial_white_influence : &initial_black_influence;
  int terr = whose_territory(q, move);
  int moyo = whose_moyo(q, move);
  int area = whose_area(q, move);

  /* strategic effect: dragon weakness before and after the move */
  std::vector<std::pair<int, float>> own_w, opp_w;
  for (int d : own_dr) own_w.push_back({d, DRAGON2(d).weakness});
  for (int d : opp_dr) opp_w.push_back({d, DRAGON2(d).weakness});
  bool attack = false, defend = false;
  if (board[move] == EMPTY && is_legal(move, color)) {
    mokan_play_move(mv.r, mv.c, color);
    reset_engine();
    examine_position(STAGE_ALL);
    for (auto& [d, w] : own_w)
      if (board[d] == color && DRAGON2(d).weakness < w - 0.1f) defend = true;
    for (auto& [d, w] : opp_w)
      if (board[d] == other && DRAGON2(d).weakness > w + 0.1f) attack = true;
      else if (board[d] != other && w > 0.1f) attack = true;   /* captured */
    mokan_undo_move(1);
  }
  if (attack) {
    cls |= 0x4000;
    why += " makes an opponent dragon weaker;";
  }
  if (defend) {
    cls |= 0x8000;
    why += " makes an own dragon stronger;";
  }
  bool edge = false;
  for (int k = 0; k < CELLS; k++)
    if (e.cell[k] == '#') edge = true;
  if (e.table == FUSEKIPAT) {
    cls |= 0x800000;  /* opening knowledge: not while scoring */
    if (moyo != other) {
      cls |= 0x2000;
      why += " extends the own framework;";
    }
    if (terr != other && edge_line(mv.r, mv.c) <= 3) {
      cls |= 0x1000;
      why += " takes edge territory;";
    }
  } else if (!(cls & (0x80 | 0x200 | 0x4000 | 0x8000)) || e.table == ENDPAT) {
    if (terr != other && (edge || edge_line(mv.r, mv.c) <= 4 || area == color || e.table == ENDPAT)) {
      cls |= 0x1000;
      why += " gains territory where the opponent has none;";
    } else if (moyo != other) {
      cls |= 0x2000;
      why += " expands the own sphere;";
    }
  }
  e.classes = cls;
  e.why = why;

  /* family */
  const char* pre = edge ? "E" : "C";
  if (e.table == ENDPAT) {
    e.family = edge ? "EE" : "CE";
  } else if (e.table == FUSEKIPAT) {
    e.family = "F";
  } else if (e.bad) {
    e.family = "Shape";
  } else if (cls & (0x80 | 0x200)) {
    e.family = std::string(pre) + "C";
  } else if ((cls & 0x4000) && (cls & 0x8000)) {
    e.family = std::string(pre) + "S";
  } else if (cls & (0x4000 | 0x8000)) {
    e.family = std::string(pre) + "D";
  } else if (e.reply >= 0.85 && e.away >= 0.5) {
    e.family = "Sente";
  } else {
    e.family = std::string(pre) + "B";
  }
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 3) {
    fprintf(stderr,
            "usage: shapemine GAMES_DIR OUT_DIR [--per-month N] [--avail-games N]\n"
            "                 [--min-support N] [--limit-pat N] [--limit-endpat N]\n"
            "                 [--limit-fusekipat N] [--level N] [--jobs N] [--rank-pat ratio|excess]\n");
    return 2;
  }
  std::string dir = argv[1], out_dir = argv[2];
  int per_month = 0, avail_games = 1 << 30, classify_level = 4, jobs = 3;
  long min_support[NTABLES] = {60, 25, 40};
  int limit[NTABLES] = {1105, 77, 130};
  bool pat_by_excess = false;
  for (int k = 3; k + 1 < argc; k += 2) {
    std::string o = argv[k];
    int v = atoi(argv[k + 1]);
    if (o == "--rank-pat") {
      if (std::string(argv[k + 1]) != "ratio" && std::string(argv[k + 1]) != "excess") {
        fprintf(stderr, "--rank-pat takes ratio or excess\n");
        return 2;
      }
      pat_by_excess = std::string(argv[k + 1]) == "excess";
    }
    else if (o == "--per-month") per_month = v;
    else if (o == "--avail-games") avail_games = v;
    else if (o == "--level") classify_level = v;
    else if (o == "--jobs") jobs = std::max(1, v);
    else if (o == "--min-support") min_support[PAT] = v;
    else if (o == "--limit-pat") limit[PAT] = v;
    else if (o == "--limit-endpat") limit[ENDPAT] = v;
    else if (o == "--limit-fusekipat") limit[FUSEKIPAT] = v;
    else {
      fprintf(stderr, "unknown option %s\n", o.c_str());
      return 2;
    }
  }

  std::vector<Game> games = read_games(dir, per_month);
  long total_moves = 0;
  for (auto& g : games) total_moves += (long)g.size();
  fprintf(stderr, "%zu games, %ld moves (2010-01 to 2010-05)\n", games.size(), total_moves);

  /* Pass 1: every player's move, the shape around it at each level. */
  std::vector<std::unordered_map<Code, Stat, CodeHash>> stats(NTABLES);
  {
    std::vector<std::vector<Code>> seen(NTABLES);
    for (size_t gi = 0; gi < games.size(); gi++) {
      Board bd;
      const Game& g = games[gi];
      for (size_t k = 0; k < g.size(); k++) {
        const Move& mv = g[k];
        if (mv.r >= 0 && bd.b[mv.r][mv.c] == 0) {
          int t = table_of(bd, (int)k + 1, mv.r, mv.c);
          if (t >= 0) {
            Code codes[NLEVELS];
            all_codes(bd, mv.r, mv.c, mv.color, codes);
            for (int lvl = 0; lvl < NLEVELS; lvl++)
              seen[t].push_back(codes[lvl]);
          }
        }
        bd.play(mv);
      }
    }
    for (int t = 0; t < NTABLES; t++) {
      std::sort(seen[t].begin(), seen[t].end());
      for (size_t i = 0; i < seen[t].size();) {
        size_t j = i;
        while (j < seen[t].size() && seen[t][j] == seen[t][i]) j++;
        if ((long)(j - i) >= min_support[t])
          stats[t][seen[t][i]].played = (long)(j - i);
        i = j;
      }
      fprintf(stderr, "%s: %zu moves looked at, %zu shapes with support >= %ld\n",
              table_name[t], seen[t].size() / NLEVELS, stats[t].size(), min_support[t]);
      std::vector<Code>().swap(seen[t]);
    }
  }

  /* Pass 2: the candidates' examples, local replies, and (on a sample of
   * games) how often each candidate stood at an empty point of a position
   * with the player to move: there the player could have played it. */
  int sample = std::min<int>(avail_games, (int)games.size());
  long chance_positions = 0;   /* sampled positions, and the sum of their */
  double chance_sum = 0;       /* random legal move's share */
  scale = (double)games.size() / sample;
  for (size_t gi = 0; gi < games.size(); gi++) {
    Board bd;
    const Game& g = games[gi];
    bool in_sample = (int)gi % ((int)games.size() / sample) == 0;
    for (size_t k = 0; k < g.size(); k++) {
      const Move& mv = g[k];
      int num = (int)k + 1;
      /* every fourth position of the sample, all empty points (the
       * offset turns with the game, so both colours are to move in it);
       * endgame points at every position of every game */
      bool sampled = in_sample && (num + (int)gi) % 4 == 0;
      if (sampled || num >= 150) {
        /* a random legal move of this position: the empty points that
         * are not suicide (a ko point counts; one point in hundreds) */
        int legal = 0;
        for (int r = 0; r < 19; r++)
          for (int c = 0; c < 19; c++)
            if (!bd.b[r][c] && bd.legal(r, c, mv.color)) legal++;
        double by_chance = 1.0 / std::max(1, legal);
        if (sampled) {
          chance_positions++;
          chance_sum += by_chance;
        }
        for (int r = 0; r < 19; r++)
          for (int c = 0; c < 19; c++) {
            if (bd.b[r][c])
              continue;
            if (!sampled && edge_line(r, c) > 2)
              continue;
            int t = table_of(bd, num, r, c);
            if (t < 0 || (!sampled && t != ENDPAT))
              continue;
            Code codes[NLEVELS];
            all_codes(bd, r, c, mv.color, codes);
            for (int lvl = 0; lvl < NLEVELS; lvl++) {
              auto it = stats[t].find(codes[lvl]);
              if (it != stats[t].end()) {
                it->second.avail += t == ENDPAT ? 1 : 4;
                it->second.chance += (t == ENDPAT ? 1 : 4) * by_chance;
              }
            }
          }
      }
      if (mv.r >= 0 && bd.b[mv.r][mv.c] == 0) {
        int t = table_of(bd, num, mv.r, mv.c);
        if (t >= 0)
          for (int lvl = 0; lvl < NLEVELS; lvl++) {
            Code codes[NLEVELS];
            all_codes(bd, mv.r, mv.c, mv.color, codes);
            auto it = stats[t].find(codes[lvl]);
            if (it == stats[t].end())
              continue;
            Stat& s = it->second;
            if (s.ex_game < 0 && k > 0) {
              s.ex_game = (int)gi;
              s.ex_move = num;
            }
            if (k + 1 < g.size() && g[k + 1].r >= 0
                && abs(g[k + 1].r - mv.r) <= 2 && abs(g[k + 1].c - mv.c) <= 2) {
              s.local_reply++;
              if (k + 2 < g.size() && g[k + 2].r >= 0
                  && (abs(g[k + 2].r - mv.r) > 4 || abs(g[k + 2].c - mv.c) > 4))
                s.then_away++;
            }
          }
      }
      bd.play(mv);
    }
  }
  if (chance_positions)
    fprintf(stderr, "a random legal move's share, mean over %ld sampled positions: %.5f "
            "(1 in %.0f)\n", chance_positions, chance_sum / chance_positions,
            chance_positions / chance_sum);


  /* The canonical code of a window given by its cells in some orientation. */
  auto canon_cells = [](const int cells[CELLS], int lvl) {
    Code best = 0;
    for (int tt = 0; tt < 8; tt++) {
      int c2[CELLS];
      int m = 0;
      for (int a = -R; a <= R; a++)
        for (int b = -R; b <= R; b++) {
          int x, y;
          transform(tt, a, b, &x, &y);
          c2[m++] = cells[(x + R) * W + (y + R)];
        }
      Code cc = cells_code(c2, lvl);
      if (tt == 0 || cc < best) best = cc;
    }
    return best;
  };
  auto touches_own = [](const int cells[CELLS]) {
    int c = R * W + R;
    return cells[c - 1] == 1 || cells[c + 1] == 1 || cells[c - W] == 1 || cells[c + W] == 1;
  };

  /* Selection.  A shape is kept when, where it stood at an empty point
   * with the player to move, the players chose it at least `good` of the
   * time (its ratio; a typical point is chosen far less than 1 %), and
   * when it says more than the 3x3 shape inside it: a larger shape enters
   * only when its ratio is at least 1.3 times that of its 3x3 shape, or
   * when that 3x3 shape is not kept.  Shapes the players avoid: 3x3
   * shapes whose move touches an own stone, that stood at least 4,000
   * times, and were chosen at most half as often as a random legal move
   * in the same positions. */
  std::vector<Entry> kept[NTABLES];
  std::vector<double> medians(NTABLES, 0.0);
  for (int t = 0; t < NTABLES; t++) {
    std::vector<std::pair<double, Code>> order;
    std::vector<double> contact;
    for (auto& [code, s] : stats[t]) {
      if (s.avail == 0 || s.ex_game < 0)
        continue;
      double r = ratio_of(s, t);
      order.push_back({r, code});
      int cells[CELLS];
      decode(code, cells);
      if (code_level(code) == CORE3 && touches_own(cells) && s.avail * scale_of(t) >= 4000)
        contact.push_back(r);
    }
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::sort(contact.begin(), contact.end());
    double median = contact.empty() ? 0 : contact[contact.size() / 2];
    medians[t] = median;
    fprintf(stderr, "%s: %zu candidates with examples, median ratio of contact shapes %.4f\n",
            table_name[t], order.size(), median);
    /* The endgame table, counted exactly, is ranked by the plays a shape
     * explains beyond a typical contact point (played - stood * median):
     * by ratio alone its first entries are rare forced answers (played
     * at nearly every one of their 25-180 chances) that the reading finds
     * anyway, and the common shapes players choose are never reached. */
    std::vector<std::pair<double, Code>> ranked = order;
    /* --rank-pat excess: the shape table by the plays a shape explains
     * beyond a random legal move (played - chance): by ratio its room is
     * filled with forced answers that stand a few times per game at most;
     * by excess with the shapes players choose most often over chance. */
    bool by_excess = t == ENDPAT || (t == PAT && pat_by_excess);
    if (t == PAT && pat_by_excess) {
      for (auto& [key, code] : ranked) {
        const Stat& s = stats[t][code];
        key = s.played - s.chance * scale_of(t);
      }
      std::sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
      });
    }
    if (t == ENDPAT) {
      for (auto& [key, code] : ranked) {
        const Stat& s = stats[t][code];
        key = s.played - s.avail * scale_of(t) * median;
      }
      std::sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
      });
    }

    double good = t == FUSEKIPAT ? 0.04 : t == ENDPAT ? 0.08 : 0.06;
    std::set<Code> taken;
    auto make_entry = [&](Code code, const Stat& s, double r, bool bad) {
      int cells[CELLS];
      decode(code, cells);
      int lvl = code_level(code);
      Entry e;
      e.table = t;
      for (int k = 0; k < CELLS; k++) {
        int a = k / W - R, b = k % W - R;
        e.cell[k] = cells[k] == 3 ? '#' : !kept_at(lvl, a, b) ? '?' : ".OX"[cells[k]];
      }
      e.played = s.played;
      e.avail = (long)(s.avail * scale_of(t));
      e.ratio = r;
      e.chance = s.chance * scale_of(t);
      e.lift = lift_of(s, t);
      e.reply = s.played ? (double)s.local_reply / s.played : 0;
      e.away = s.local_reply ? (double)s.then_away / s.local_reply : 0;
      e.ex_game = s.ex_game;
      e.ex_move = s.ex_move;
      e.code = code;
      e.bad = bad;
      return e;
    };
    for (auto& [key, code] : ranked) {
      const Stat& s = stats[t][code];
      double r = ratio_of(s, t);
      if ((int)kept[t].size() >= limit[t] || (!by_excess && r < good))
        break;
      if (r < good)
        continue;
      /* a sampled count needs 50 sightings (4 each) before its ratio
       * means anything: with a handful, shapes "chosen" 100-450 % of the
       * times they stood filled the top of the ratio ranking */
      if (t != ENDPAT && s.avail < 200)
        continue;
      int lvl = code_level(code);
      int cells[CELLS];
      decode(code, cells);
      bool stone = false;
      for (int k = 0; k < CELLS; k++)
        if ((cells[k] == 1 || cells[k] == 2) && kept_at(lvl, k / W - R, k % W - R)) stone = true;
      if (!stone)
        continue;   /* no stone, no anchor */
      if (lvl != CORE3) {
        int core[CELLS];
        for (int k = 0; k < CELLS; k++)
          core[k] = (!kept_at(CORE3, k / W - R, k % W - R) && cells[k] != 3) ? 0 : cells[k];
        Code cc = canon_cells(core, CORE3);
        auto it = stats[t].find(cc);
        if (it != stats[t].end() && taken.count(cc) && ratio_of(it->second, t) * 1.3 > r)
          continue;
      }
      kept[t].push_back(make_entry(code, s, r, false));
      taken.insert(code);
    }
    if (t == PAT && median > 0) {
      std::vector<std::pair<double, Code>> bad;
      for (auto& [r, code] : order) {
        const Stat& s = stats[t][code];
        int cells[CELLS];
        decode(code, cells);
        if (code_level(code) == CORE3 && touches_own(cells) && s.avail * scale_of(t) >= 4000
            && lift_of(s, t) <= 0.5)
          bad.push_back({lift_of(s, t), code});
      }
      std::sort(bad.begin(), bad.end());
      int nbad = 0;
      for (auto& [r, code] : bad) {
        if (nbad >= 90)
          break;
        kept[t].push_back(make_entry(code, stats[t][code], ratio_of(stats[t][code], t), true));
        nbad++;
      }
      fprintf(stderr, "%s: %d shapes the players avoid\n", table_name[t], nbad);
    }
    fprintf(stderr, "%s: %zu shapes kept\n", table_name[t], kept[t].size());
  }

  /* Generalisation by colour: a kept shape and a kept shape that differs
   * from it only in one point, empty in one and a stone in the other, with
   * ratios within a factor 1.3, become one entry with 'x' or 'o' there. */
  for (int t = 0; t < NTABLES; t++) {
    std::map<Code, size_t> index;
    for (size_t i = 0; i < kept[t].size(); i++)
      index[kept[t][i].code] = i;
    std::vector<bool> dead(kept[t].size(), false);
    int merged = 0, refused = 0;
    for (size_t i = 0; i < kept[t].size(); i++) {
      Entry& e = kept[t][i];
      if (dead[i] || e.bad)
        continue;
      int lvl = code_level(e.code);
      int cells[CELLS];
      decode(e.code, cells);
      bool done = declared_symmetry(e.cell) == 0;  /* left out below */
      for (int k = 0; k < CELLS && !done; k++) {
        if (k == R * W + R || cells[k] != 0 || e.cell[k] != '.')
          continue;
        for (int stone = 1; stone <= 2 && !done; stone++) {
          int v[CELLS];
          memcpy(v, cells, sizeof v);
          v[k] = stone;
          auto it = index.find(canon_cells(v, lvl));
          if (it == index.end() || it->second == i || dead[it->second] || kept[t][it->second].bad)
            continue;
          Entry& f = kept[t][it->second];
          if (f.ratio > e.ratio * 1.3 || e.ratio > f.ratio * 1.3)
            continue;
          /* not when the stone makes the shape its own image: the entry
           * would then be found twice where the stone stands */
          e.cell[k] = stone == 1 ? 'o' : 'x';
          if (declared_symmetry(e.cell) == 0) {
            e.cell[k] = '.';
            refused++;
            continue;
          }
          e.merged = std::string(" with ") + (stone == 1 ? "an O stone" : "an X stone")
                     + " or nothing at one point (" + std::to_string(e.played) + " + "
                     + std::to_string(f.played) + ")";
          e.played += f.played;
          e.avail += f.avail;
          e.ratio = (double)e.played / std::max(1L, e.avail);
          e.chance += f.chance;
          e.lift = e.chance > 0 ? e.played / e.chance : 0;
          dead[it->second] = true;
          merged++;
          done = true;
        }
      }
    }
    /* A shape that is its own image under a turn or reflection keeping
     * the move gets the symmetry count that finds it once; one that no
     * count serves is left out. */
    std::vector<Entry> left;
    int unserved = 0;
    for (size_t i = 0; i < kept[t].size(); i++) {
      if (dead[i])
        continue;
      kept[t][i].symmetry = declared_symmetry(kept[t][i].cell);
      if (kept[t][i].symmetry == 0)
        unserved++;
      else
        left.push_back(kept[t][i]);
    }
    kept[t].swap(left);
    fprintf(stderr,
            "%s: %d pairs merged into x/o points (%d not: the stone made the shape its own "
            "image), %d shapes no symmetry count finds once left out, %zu entries\n",
            table_name[t], merged, refused, unserved, kept[t].size());
  }

  /* Classification by the engine, at a low reading level: the dragon
   * records need no deep owl reading to tell a weak group from a safe one. */
  /* The entries are shared out among `jobs` processes; each writes its
   * results to a file of its own, read back here. */
  int failed = run_engine_jobs(jobs, classify_level, [&](int job) {
    std::string part = out_dir + "/.classes." + std::to_string(job);
    FILE* pf = fopen(part.c_str(), "w");
    if (!pf)
      return false;
    int n = 0;
    for (int t = 0; t < NTABLES; t++)
      for (size_t i = 0; i < kept[t].size(); i++) {
        if ((n++) % jobs != job)
          continue;
        classify(kept[t][i], games);
        fprintf(pf, "%d %zu %u %s%s\n", t, i, kept[t][i].classes, kept[t][i].family.c_str(),
                kept[t][i].why.c_str());
        if (n % 100 == job)
          fprintf(stderr, "%d classified\n", n);
      }
    return fclose(pf) == 0;
  });
  if (failed != 0) {
    if (failed > 0)
      fprintf(stderr, "a classifying process failed\n");
    return 1;
  }
  for (int job = 0; job < jobs; job++) {
    std::string part = out_dir + "/.classes." + std::to_string(job);
    FILE* pf = fopen(part.c_str(), "r");
    char line[4096];
    while (pf && fgets(line, sizeof line, pf)) {
      int t;
      size_t i;
      unsigned cls;
      char fam[64];
      int used = 0;
      if (sscanf(line, "%d %zu %u %63s%n", &t, &i, &cls, fam, &used) != 4)
        continue;
      Entry& e = kept[t][i];
      e.classes = cls;
      e.family = fam;
      std::string why = line + used;
      while (!why.empty() && why.back() == '\n') why.pop_back();
      e.why = why;
    }
    if (pf) fclose(pf);
    remove(part.c_str());
  }

  /* Attributes.  Shape value: the lift (how many times more often than a
   * random legal move of the same positions the players chose the shape)
   * on a log scale of one step per factor 4, 1 to 5: floor(log4(lift)).
   * The scale is the hand-written entries' (README): the straight cut
   * Shape9, value 3, is taken at about 100 times the chance share, the
   * crosscut with atari, value 2, at 30-60 times.  Avoided shapes -1 to -5:
   * -ceil(log4(1 / lift)).  Sente shapes carry a follow-up value;
   * endgame shapes a minimum territory of 1. */
  for (int t = 0; t < NTABLES; t++)
    for (Entry& e : kept[t]) {
      double l4 = log(std::max(e.lift, 1e-6)) / log(4.0);
      if (e.bad)
        e.shape = -std::min(5.0, std::max(1.0, ceil(-l4)));
      else
        e.shape = std::min(5.0, std::max(1.0, floor(l4)));
      if (e.family == "Sente")
        e.followup = 3;
      if (t == ENDPAT)
        e.min_territory = 1;
    }

  /* Output: one file per table, families in a fixed order, each family by
   * support. */
  const std::vector<std::string> fam_order = {"CC", "EC", "CS", "ES", "EB", "CB", "ED", "CD",
                                              "Shape", "Sente", "EE", "CE", "F"};
  for (int t = 0; t < NTABLES; t++) {
    std::string path = out_dir + "/" + table_name[t] + ".db";
    FILE* f = fopen(path.c_str(), "w");
    if (!f) {
      fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::map<std::string, int> fam_count;
    for (const Entry& e : kept[t]) fam_count[e.family]++;
    fprintf(f, "database %s\n", table_name[t]);
    fprintf(f,
            "# Mined shapes, written by tools/knowledge/shapemine (see its README):\n"
            "#   shapemine GAMES19_DIR OUT_DIR --level %d%s%s\n"
            "# from %zu games of 2010-01 to 2010-05 (%ld moves); the month 2010-06 is\n"
            "# the move-prediction benchmark's test set and was not read.\n"
            "# This table: %s.\n"
            "# A shape is the 5x5 square around a player's move (O the player), or\n"
            "# the 3x3 square, or the 3x3 square with the four points two lines out\n"
            "# ('?' elsewhere), in all eight orientations.  Kept: played at least\n"
            "# %ld times, and chosen at least %.0f %% of the times it stood at an\n"
            "# empty point with the player to move (%s); a larger shape only when it\n"
            "# predicts at least 1.3 times as well as its 3x3 shape.  Class bits\n"
            "# come from the engine's analysis of the first game position where the\n"
            "# shape was played: connection reading (cut, connect), dragon weakness\n"
            "# before and after the move (strategic attack, defence), the initial\n"
            "# influence (territory, moyo).  Each entry's comment gives its support.\n",
            classify_level,
            sample < (int)games.size() ? (" --avail-games " + std::to_string(sample)).c_str() : "",
            t == PAT && pat_by_excess ? " --rank-pat excess" : "", games.size(), total_moves,
            t == PAT ? "every move not in the two other tables"
            : t == ENDPAT ? "moves from move 150 on the first and second line"
                          : "moves 1 to 40 on the second to fifth line",
            min_support[t], t == FUSEKIPAT ? 4.0 : t == ENDPAT ? 8.0 : 6.0,
            t == ENDPAT ? "counted on every position of every game"
                        : ("counted on every fourth position of " + std::to_string(sample)
                           + " games, scaled to all").c_str());
    fprintf(f, "# Entries:");
    for (auto& [fam, n] : fam_count) fprintf(f, " %s %d", fam.c_str(), n);
    fprintf(f, "\n\n");
    std::map<std::string, int> next_number;
    for (const std::string& fam : fam_order) {
      std::vector<const Entry*> es;
      for (const Entry& e : kept[t])
        if (e.family == fam) es.push_back(&e);
      std::stable_sort(es.begin(), es.end(),
                       [](const Entry* a, const Entry* b) { return a->played > b->played; });
      int number = fam == "F" ? 1001 : 1001;
      for (const Entry* e : es) {
        int edges, r0, c0;
        std::vector<std::string> rows = diagram_rows(e->cell, &edges, &r0, &c0);
        /* the move */
        int mr = R - r0, mc = R - c0;
        rows[mr][mc] = '*';
        /* anchor: the own stone nearest the move, else the opponent's */
        int ar = -1, ac = -1, best = 99;
        for (int pass = 0; pass < 2 && ar < 0; pass++)
          for (int i = 0; i < (int)rows.size(); i++)
            for (int j = 0; j < (int)rows[i].size(); j++)
              if (rows[i][j] == (pass == 0 ? 'O' : 'X')) {
                int d = abs(i - mr) + abs(j - mc);
                if (d < best) {
                  best = d;
                  ar = i;
                  ac = j;
                }
              }
        std::vector<std::string> labels = rows;
        labels[ar][ac] = 'A';
        fprintf(f, "pattern %s%d\n", fam.c_str(), number++);
        std::string cls;
        for (auto& [bit, name] : class_text)
          if (e->classes & bit) cls += std::string(" ") + name;
        if (!cls.empty())
          fprintf(f, "class%s\n", cls.c_str());
        if (e->symmetry != 8)
          fprintf(f, "symmetry %d\n", e->symmetry);
        if (e->shape != 0 && t != ENDPAT)
          fprintf(f, "attr shape %s\n", fmt(e->shape).c_str());
        if (e->followup > 0)
          fprintf(f, "attr followup %s\n", fmt(e->followup).c_str());
        if (e->min_territory > 0)
          fprintf(f, "attr min_territory %s\n", fmt(e->min_territory).c_str());
        fprintf(f, "anchor A\ndiagram\n");
        write_rows(f, rows, edges, &labels);
        fprintf(f, "# Support: played %ld times%s; stood at an empty point about %ld times\n"
                   "# (chosen %.1f %%, %.1f times a random legal move's %.0f plays there);\n"
                   "# answered within two lines %.0f %% of the time.\n",
                e->played, e->merged.c_str(), e->avail, 100.0 * e->ratio, e->lift, e->chance,
                100.0 * e->reply);
        if (!e->why.empty())
          fprintf(f, "# Engine: the move%s\n", e->why.substr(0, e->why.size() - 1).c_str());
        fprintf(f, "example\n");
        int xedges;
        std::vector<std::string> ex = example_rows(*e, games, &xedges);
        write_rows(f, ex, xedges, nullptr);
        fprintf(f, "\n");
      }
    }
    fclose(f);
    fprintf(stderr, "wrote %s\n", path.c_str());
  }
  return 0;
}
