/* atari_captures: how often strong players take an opponent string that
 * stands in atari, by what the string does, from the games of games19.
 *
 *   atari_captures GAMES_DIR [--per-month N]
 *
 * Reads GAMES_DIR/2010-01.txt.xz .. 2010-05.txt.xz only (2010-06 is the
 * move-prediction benchmark's test set), through the opening miners' game
 * reader, which skips malformed and illegal lines and stops a game at its
 * first pass.  Before every move of every game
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
 * Each class is split by what the string's owner would get by playing the
 * liberty himself (the liberties of his stone there after its captures, what
 * the pattern constraint accuratelib(*, X) reads): "free" three or more;
 * "two" two; "held" one or none, or an illegal move: the string cannot get
 * out, taking it can wait.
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

#include "tools/knowledge/shapemine/chance_count.h"

namespace {

using games::Board;
using games::N;

const int dr[4] = {1, -1, 0, 0}, dc[4] = {0, 0, 1, -1};

bool on(int r, int c) { return r >= 0 && c >= 0 && r < N && c < N; }

/* The smallest point of the string at (r, c): a name for the string. */
int origin(const Board& bd, int r, int c)
{
  std::vector<int> st;
  bd.string_liberties(r * N + c, &st, nullptr);
  return *std::min_element(st.begin(), st.end());
}

enum Kind { CUT_STRAIGHT, CUT_DIAGONAL, CUT_OTHER, OTHER, CLASSES };
enum Escape { FREE, TWO, HELD, ESCAPES };
const int KINDS = CLASSES * ESCAPES;
const char* kind_name[KINDS] = {
    "cut-straight free", "cut-straight two", "cut-straight held",
    "cut-diagonal free", "cut-diagonal two", "cut-diagonal held",
    "cut-other free",    "cut-other two",    "cut-other held",
    "other free",        "other two",        "other held"};

/* What the owner of the string in atari at p gets by playing its liberty
 * lib himself. */
Escape escape(const Board& bd, int p, int lib)
{
  Board after = bd;
  after.ko = -1;
  bool captured;
  if (!after.play(lib / N, lib % N, bd.b[p], &captured))
    return HELD;
  int libs = after.string_liberties(lib, nullptr, nullptr);
  if (libs >= 3)
    return FREE;
  return libs == 2 ? TWO : HELD;
}

/* The class of capturing the string with stones `st` at point (r, c) for
 * the player `pl`. */
Kind classify(const Board& bd, const std::vector<int>& st, int r, int c, int pl)
{
  auto own = [&](int a, int b2) { return on(a, b2) && bd.at(a, b2) == pl; };
  auto in_string = [&](int br, int bc) {
    return std::find(st.begin(), st.end(), br * N + bc) != st.end();
  };
  for (int d = 0; d < 4; d++) {
    int br = r + dr[d], bc = c + dc[d];
    if (!on(br, bc) || bd.at(br, bc) != 3 - pl || !in_string(br, bc))
      continue;
    /* the two sides across the line point -> B */
    int sr = dc[d], sc = dr[d]; /* perpendicular step */
    int ar = br + sr, ac = bc + sc, cr = br - sr, cc = bc - sc;
    if (own(ar, ac) && own(cr, cc) && origin(bd, ar, ac) != origin(bd, cr, cc))
      return CUT_STRAIGHT;
  }
  for (int d = 0; d < 4; d++) {
    int br = r + dr[d], bc = c + dc[d];
    if (!on(br, bc) || bd.at(br, bc) != 3 - pl || !in_string(br, bc))
      continue;
    int sr = dc[d], sc = dr[d];
    for (int s = -1; s <= 1; s += 2) {
      int cr = br + s * sr, cc = bc + s * sc; /* beside B */
      int ar = r - s * sr, ac = c - s * sc;   /* beside the point, other side */
      if (own(cr, cc) && own(ar, ac) && origin(bd, ar, ac) != origin(bd, cr, cc))
        return CUT_DIAGONAL;
    }
  }
  std::vector<int> origins;
  for (int p : st)
    for (int d = 0; d < 4; d++) {
      int nr = p / N + dr[d], nc = p % N + dc[d];
      if (own(nr, nc)) {
        int o = origin(bd, nr, nc);
        if (std::find(origins.begin(), origins.end(), o) == origins.end())
          origins.push_back(o);
      }
    }
  return origins.size() >= 2 ? CUT_OTHER : OTHER;
}

}  // namespace

int main(int argc, char** argv)
{
  return chances::count_main(
      argc, argv, kind_name, KINDS, 18, "taken",
      [](const Board& bd, int pl, std::vector<chances::Chance>* out) {
        bool done[N * N] = {};
        for (int p = 0; p < N * N; p++) {
          if (bd.b[p] != 3 - pl || done[p])
            continue;
          std::vector<int> st, ll;
          int n = bd.string_liberties(p, &st, &ll);
          for (int q : st)
            done[q] = true;
          if (n != 1 || ll[0] == bd.ko)
            continue;
          long key = (long)ll[0] * 400 + *std::min_element(st.begin(), st.end());
          int kind = classify(bd, st, ll[0] / N, ll[0] % N, pl) * ESCAPES + escape(bd, p, ll[0]);
          out->push_back({key, kind, ll[0]});
        }
      });
}
