/* crosscut_ataris: how often strong players cut an opponent diagonal at
 * a crosscut, by what the cut does to the two strings it separates, from
 * the games of games19.
 *
 *   crosscut_ataris GAMES_DIR [--per-month N]
 *
 * Reads GAMES_DIR/2010-01.txt.xz .. 2010-05.txt.xz only (2010-06 is the
 * move-prediction benchmark's test set), through the opening miners' game
 * reader.  Before every move of every game it lists the points P where the
 * player to move could cut: two orthogonal neighbours B and C of P hold
 * opponent stones of different strings, diagonal to each other, and the
 * fourth point of their square holds a stone of the player (the shape
 *   O X
 *   X *
 * ), the move is legal and its stone keeps at least two liberties.  A cut
 * counts once while it stands (the same point cutting the same strings
 * at the player's previous turn is not new).  Each cut goes into one
 * class:
 *   atari-3     the cut leaves B's or C's string with one liberty and the
 *               cutting stone with three or more;
 *   atari-2     the same with two liberties for the cutting stone;
 *   no-atari    both cut strings keep two liberties or more.
 * For each class it prints how many cuts stood, how many the player
 * played at once, and the first position of each (game number in the
 * month's file, move number) as an example to check.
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

/* The smallest point of the string at p: a name for the string. */
int origin(const Board& bd, int p)
{
  std::vector<int> st;
  bd.string_liberties(p, &st, nullptr);
  return *std::min_element(st.begin(), st.end());
}

enum Kind { ATARI3, ATARI2, NO_ATARI, KINDS };
const char* kind_name[KINDS] = {"atari-3", "atari-2", "no-atari"};

struct Cut {
  long key;
  Kind kind;
};

/* The cuts open to player pl at point (r, c), at most one per point (the
 * first square found). */
bool cut_at(const Board& bd, int r, int c, int pl, Cut* out)
{
  if (bd.at(r, c) != 0 || r * N + c == bd.ko)
    return false;
  for (int d1 = 0; d1 < 4; d1++)
    for (int d2 = 0; d2 < 4; d2++) {
      if (dr[d1] * dr[d2] + dc[d1] * dc[d2] != 0 || d1 > d2)
        continue;
      int br = r + dr[d1], bc = c + dc[d1], cr = r + dr[d2], cc = c + dc[d2];
      int qr = r + dr[d1] + dr[d2], qc = c + dc[d1] + dc[d2];
      if (!on(br, bc) || !on(cr, cc) || !on(qr, qc))
        continue;
      if (bd.at(br, bc) != 3 - pl || bd.at(cr, cc) != 3 - pl || bd.at(qr, qc) != pl)
        continue;
      int ob = origin(bd, br * N + bc), oc = origin(bd, cr * N + cc);
      if (ob == oc)
        continue;
      Board after = bd;
      bool captured;
      if (!after.play(r, c, pl, &captured))
        return false;
      int own = after.string_liberties(r * N + c, nullptr, nullptr);
      if (own < 2)
        return false;
      int lb = after.b[br * N + bc] ? after.string_liberties(br * N + bc, nullptr, nullptr) : 0;
      int lc = after.b[cr * N + cc] ? after.string_liberties(cr * N + cc, nullptr, nullptr) : 0;
      if (lb == 0 || lc == 0)
        return false; /* a capture, not a cut */
      out->key = ((long)(r * N + c) * 400 + std::min(ob, oc)) * 400 + std::max(ob, oc);
      out->kind = (lb == 1 || lc == 1) ? (own >= 3 ? ATARI3 : ATARI2) : NO_ATARI;
      return true;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv)
{
  return chances::count_main(
      argc, argv, kind_name, KINDS, 10, "played",
      [](const Board& bd, int pl, std::vector<chances::Chance>* out) {
        for (int p = 0; p < N * N; p++) {
          Cut cut;
          if (cut_at(bd, p / N, p % N, pl, &cut))
            out->push_back({cut.key, cut.kind, p});
        }
      });
}
