/* atari_captures: how often strong players take an opponent string that
 * stands in atari, by what the string does, from the games of games19.
 *
 *   atari_captures GAMES_DIR [--per-month N]
 *
 * Reads GAMES_DIR/2010-01.txt.xz .. 2010-05.txt.xz only (2010-06 is the
 * move-prediction benchmark's test set).  Before every move of every game
 * it lists the opponent strings with one liberty whose capture is legal
 * (not the retaking of a ko) and new to the player (the same string with
 * the same liberty was not there at the player's previous turn: a string
 * left in atari for many moves counts once), and sorts each capture into
 * one class:
 *   cut-straight  the string separates two strings of the player: some
 *                 stone B of it next to the capture point has, on both
 *                 sides across the line from the point through B, a stone
 *                 of the player, and those two stones are different strings
 *                 (the shape  O X O / . * .);
 *   cut-diagonal  not the above, but a stone B of it next to the point has
 *                 a player stone C on one side and the point a player stone
 *                 A on the other side, A and C different strings
 *                 (the shape  . X O / O * .);
 *   cut-other     the string touches two or more strings of the player
 *                 otherwise;
 *   other         everything else.
 * For each class it prints how many captures stood on the board, how many
 * the player took at once, and the first position of each (game number in
 * the month's file, move number) as an example to check.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Move {
  int color; /* 1 black, 2 white */
  int r, c;  /* -1 for a pass */
};

const int dr[4] = {1, -1, 0, 0}, dc[4] = {0, 0, 1, -1};

struct Board {
  int b[19][19];
  int ko_r = -1, ko_c = -1; /* the point the side to move may not retake */
  Board() { memset(b, 0, sizeof b); }
  static bool on(int r, int c) { return r >= 0 && c >= 0 && r < 19 && c < 19; }

  /* Liberties of the string at (r, c); its stones and liberty points. */
  int libs(int r, int c, std::vector<int>* stones, std::vector<int>* lib_list) const
  {
    int col = b[r][c];
    bool seen[19][19] = {};
    bool lib[19][19] = {};
    int n = 0;
    std::vector<int> st = {r * 19 + c};
    seen[r][c] = true;
    for (size_t k = 0; k < st.size(); k++) {
      int pr = st[k] / 19, pc = st[k] % 19;
      for (int d = 0; d < 4; d++) {
        int nr = pr + dr[d], nc = pc + dc[d];
        if (!on(nr, nc))
          continue;
        if (b[nr][nc] == 0 && !lib[nr][nc]) {
          lib[nr][nc] = true;
          n++;
          if (lib_list)
            lib_list->push_back(nr * 19 + nc);
        } else if (b[nr][nc] == col && !seen[nr][nc]) {
          seen[nr][nc] = true;
          st.push_back(nr * 19 + nc);
        }
      }
    }
    if (stones)
      *stones = st;
    return n;
  }

  int origin(int r, int c) const
  {
    std::vector<int> st;
    libs(r, c, &st, nullptr);
    int m = 400;
    for (int p : st)
      m = std::min(m, p);
    return m;
  }

  void play(const Move& m)
  {
    ko_r = ko_c = -1;
    if (m.r < 0 || b[m.r][m.c] != 0)
      return;
    b[m.r][m.c] = m.color;
    int captured = 0, cap_p = -1;
    for (int d = 0; d < 4; d++) {
      int nr = m.r + dr[d], nc = m.c + dc[d];
      if (on(nr, nc) && b[nr][nc] == 3 - m.color) {
        std::vector<int> st;
        if (libs(nr, nc, &st, nullptr) == 0) {
          for (int p : st)
            b[p / 19][p % 19] = 0;
          captured += (int)st.size();
          cap_p = st[0];
        }
      }
    }
    std::vector<int> st, ll;
    int n = libs(m.r, m.c, &st, &ll);
    if (n == 0)
      for (int p : st)
        b[p / 19][p % 19] = 0;
    else if (captured == 1 && st.size() == 1 && n == 1) {
      ko_r = cap_p / 19;
      ko_c = cap_p % 19;
    }
  }
};

std::vector<std::vector<Move>> read_month(const std::string& dir, int month, int per_month)
{
  std::vector<std::vector<Move>> games;
  std::string cmd = "xz -dc '" + dir + "/2010-0" + std::to_string(month) + ".txt.xz'";
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) {
    fprintf(stderr, "cannot read %s\n", cmd.c_str());
    exit(1);
  }
  std::string line;
  int ch;
  while ((ch = fgetc(f)) != EOF) {
    if (ch != '\n') {
      line += (char)ch;
      continue;
    }
    if (per_month <= 0 || (int)games.size() < per_month) {
      std::vector<Move> g;
      for (size_t k = 0; k + 2 < line.size(); k++) {
        if ((line[k] == 'B' || line[k] == 'W') && line[k + 1] == '[') {
          Move mv{line[k] == 'B' ? 1 : 2, -1, -1};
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
      games.push_back(g);
    }
    line.clear();
  }
  pclose(f);
  return games;
}

enum Kind { CUT_STRAIGHT, CUT_DIAGONAL, CUT_OTHER, OTHER, KINDS };
const char* kind_name[KINDS] = {"cut-straight", "cut-diagonal", "cut-other", "other"};

/* The class of capturing the string with stones `st` at point (r, c) for
 * the player `pl`. */
Kind classify(const Board& bd, const std::vector<int>& st, int r, int c, int pl)
{
  auto own = [&](int a, int b2) { return Board::on(a, b2) && bd.b[a][b2] == pl; };
  for (int d = 0; d < 4; d++) {
    int br = r + dr[d], bc = c + dc[d];
    if (!Board::on(br, bc) || bd.b[br][bc] != 3 - pl)
      continue;
    bool in_string = false;
    for (int p : st)
      in_string |= p == br * 19 + bc;
    if (!in_string)
      continue;
    /* the two sides across the line point -> B */
    int sr = dc[d], sc = dr[d]; /* perpendicular step */
    int ar = br + sr, ac = bc + sc, cr = br - sr, cc = bc - sc;
    if (own(ar, ac) && own(cr, cc) && bd.origin(ar, ac) != bd.origin(cr, cc))
      return CUT_STRAIGHT;
  }
  for (int d = 0; d < 4; d++) {
    int br = r + dr[d], bc = c + dc[d];
    if (!Board::on(br, bc) || bd.b[br][bc] != 3 - pl)
      continue;
    bool in_string = false;
    for (int p : st)
      in_string |= p == br * 19 + bc;
    if (!in_string)
      continue;
    int sr = dc[d], sc = dr[d];
    for (int s = -1; s <= 1; s += 2) {
      int cr = br + s * sr, cc = bc + s * sc; /* beside B */
      int ar = r - s * sr, ac = c - s * sc;   /* beside the point, other side */
      if (own(cr, cc) && own(ar, ac) && bd.origin(ar, ac) != bd.origin(cr, cc))
        return CUT_DIAGONAL;
    }
  }
  std::vector<int> origins;
  for (int p : st)
    for (int d = 0; d < 4; d++) {
      int nr = p / 19 + dr[d], nc = p % 19 + dc[d];
      if (own(nr, nc)) {
        int o = bd.origin(nr, nc);
        bool seen = false;
        for (int x : origins)
          seen |= x == o;
        if (!seen)
          origins.push_back(o);
      }
    }
  return origins.size() >= 2 ? CUT_OTHER : OTHER;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 2) {
    fprintf(stderr, "usage: %s GAMES_DIR [--per-month N]\n", argv[0]);
    return 2;
  }
  int per_month = 0;
  for (int k = 2; k + 1 < argc; k++)
    if (!strcmp(argv[k], "--per-month"))
      per_month = atoi(argv[k + 1]);
  long stood[KINDS] = {}, taken[KINDS] = {};
  std::string example[KINDS];
  for (int month = 1; month <= 5; month++) {
    std::vector<std::vector<Move>> games = read_month(argv[1], month, per_month);
    for (size_t g = 0; g < games.size(); g++) {
      Board bd;
      std::vector<long> before[3]; /* the ataris each player saw last turn */
      for (size_t m = 0; m < games[g].size(); m++) {
        const Move& mv = games[g][m];
        int pl = mv.color;
        bool done[400] = {};
        std::vector<long> now;
        for (int r = 0; r < 19; r++)
          for (int c = 0; c < 19; c++) {
            if (bd.b[r][c] != 3 - pl || done[r * 19 + c])
              continue;
            std::vector<int> st, ll;
            int n = bd.libs(r, c, &st, &ll);
            for (int p : st)
              done[p] = true;
            if (n != 1)
              continue;
            int lr = ll[0] / 19, lc = ll[0] % 19;
            if (lr == bd.ko_r && lc == bd.ko_c)
              continue;
            long key = (long)ll[0] * 400 + *std::min_element(st.begin(), st.end());
            now.push_back(key);
            if (std::find(before[pl].begin(), before[pl].end(), key) != before[pl].end())
              continue;
            Kind k = classify(bd, st, lr, lc, pl);
            stood[k]++;
            if (mv.r == lr && mv.c == lc)
              taken[k]++;
            if (example[k].empty()) {
              char buf[64];
              snprintf(buf, sizeof buf, "2010-0%d game %zu move %zu", month, g + 1, m + 1);
              example[k] = buf;
            }
          }
        before[pl] = now;
        bd.play(mv);
      }
    }
  }
  printf("%-13s %9s %9s %7s  first example\n", "class", "stood", "taken", "share");
  for (int k = 0; k < KINDS; k++)
    printf("%-13s %9ld %9ld %6.1f%%  %s\n", kind_name[k], stood[k], taken[k],
           stood[k] ? 100.0 * taken[k] / stood[k] : 0.0, example[k].c_str());
  return 0;
}
