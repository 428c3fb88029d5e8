/* Unconditional life: the strings of a colour that stay on the board
 * even if the opponent plays any number of moves in a row, and the
 * points they secure. */

#include "engine/reading/reading_internal.h"

#include <algorithm>
#include <cstring>

namespace {

/* The moves played by the analysis, all taken back at the end.  A move
 * that must be played but is refused (a full move stack) spoils the
 * analysis: then nothing is claimed. */
struct life_state {
  int played;
  int spoiled;
  int color;
  int other;
  char potential_seki[POS_ARRAY_SIZE];
};

int is_potential_seki(const life_state &st, int pos)
{
  return st.potential_seki[pos] && countstones(pos) == 2;
}

/* other plays on every liberty of the string at str; returns how many
 * moves went in. */
int fill_liberties(life_state &st, int str)
{
  int libs[MAXLIBS_READING];
  int n = findlib(str, MAXLIBS_READING, libs);
  if (n > MAXLIBS_READING)
    n = MAXLIBS_READING;
  int count = 0;
  for (int k = 0; k < n; k++)
    if (board[libs[k]] == EMPTY
        && trymove(libs[k], st.other, "unconditional_life", str))
      count++;
  return count;
}

}  // namespace

void unconditional_life(int unconditional_territory[POS_ARRAY_SIZE], int color)
{
  life_state st;
  st.played = 0;
  st.spoiled = 0;
  st.color = color;
  st.other = OTHER_COLOR(color);
  memset(st.potential_seki, 0, sizeof(st.potential_seki));
  int other = st.other;

  /* 1. Two-stone strings that may live in seki. */
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (board[pos] != color || find_origin(pos) != pos
        || countstones(pos) != 2)
      continue;
    int stones[2];
    findstones(pos, 2, stones);
    int ok = 1;
    for (int s = 0; s < 2 && ok; s++)
      for (int k = 0; k < 8; k++) {
        int q = stones[s] + delta[k];
        if (board[q] == GRAY
            || (board[q] == color && !same_string(q, pos))) {
          ok = 0;
          break;
        }
      }
    if (ok) {
      st.potential_seki[stones[0]] = 1;
      st.potential_seki[stones[1]] = 1;
    }
  }

  /* 2. Capture whatever can be captured by filling liberties. */
  int captured;
  do {
    captured = 0;
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE && !st.spoiled; pos++) {
      if (board[pos] != color || find_origin(pos) != pos
          || is_potential_seki(st, pos))
        continue;
      int moves = fill_liberties(st, pos);
      if (board[pos] == color && countlib(pos) == 1) {
        int lib;
        findlib(pos, 1, &lib);
        if (tryko(lib, other, "unconditional_life")) {
          moves++;
          captured = 1;
          st.played += moves;
        }
        else {
          st.played += moves;
          st.spoiled = 1;
        }
      }
      else if (board[pos] == color) {
        while (moves-- > 0)
          popgo();
      }
      else {
        captured = 1;
        st.played += moves;
      }
    }
  } while (captured && !st.spoiled);

  if (!st.spoiled) {
    /* 3. Fill the liberties of the survivors. */
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (board[pos] == color && find_origin(pos) == pos
          && !is_potential_seki(st, pos))
        st.played += fill_liberties(st, pos);

    /* 4. Let the opponent capture what it can. */
    int changed;
    do {
      changed = 0;
      for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
        if (board[pos] != other || countlib(pos) > 1)
          continue;
        int lib;
        findlib(pos, 1, &lib);
        if (trymove(lib, other, "unconditional_life", pos)) {
          st.played++;
          changed = 1;
        }
      }
    } while (changed);

    /* 5. Shapes around a potential seki that make it a real eye. */
    for (int d = BOARDMIN; d < POS_ARRAY_SIZE; d++) {
      if (board[d] != color || find_origin(d) != d
          || !is_potential_seki(st, d))
        continue;
      for (int k = 0; k < 4 && countstones(d) == 2; k++) {
        int f = delta[k];
        if (board[d + f] != color || !same_string(d + f, d)
            || board[d + 2 * f] != EMPTY || board[d - f] != EMPTY)
          continue;
        int g0 = delta[(k + 1) % 4];
        int sides[2] = {g0, -g0};
        for (int g : sides) {
          if (board[d + g] != EMPTY || board[d + f - g] != EMPTY)
            continue;
          int moves = 0;
          if (board[d - g] == EMPTY
              && trymove(d - g, other, "unconditional_life", d))
            moves++;
          if (board[d + f + g] == EMPTY
              && trymove(d + f + g, other, "unconditional_life", d))
            moves++;
          int joined = board[d - g] == other && board[d + f + g] == other
                       && same_string(d - g, d + f + g);
          while (moves-- > 0)
            popgo();
          if (joined) {
            if (trymove(d - f, color, "unconditional_life", d))
              st.played++;
            break;
          }
        }
      }
    }

    /* 6. Fill the liberties of the potential sekis. */
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (board[pos] == color && find_origin(pos) == pos
          && is_potential_seki(st, pos))
        st.played += fill_liberties(st, pos);

    /* 7. Opponent strings with two adjacent liberties take the better
     * one. */
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (board[pos] != other || find_origin(pos) != pos
          || countlib(pos) != 2)
        continue;
      int libs[2];
      findlib(pos, 2, libs);
      int diff = libs[0] - libs[1];
      if (diff != 1 && diff != -1 && diff != 20 && diff != -20)
        continue;
      /* Counts capped at the limit: the liberty cache may know more. */
      int c0 = std::min(approxlib(libs[0], color, 4, NULL), 4);
      int c1 = std::min(approxlib(libs[1], color, 4, NULL), 4);
      int choice = libs[0];
      if (c1 > c0)
        choice = libs[1];
      else if (c1 == c0 && std::min(approxlib(libs[1], other, 4, NULL), 4)
                               > std::min(approxlib(libs[0], other, 4, NULL), 4))
        choice = libs[1];
      if (trymove(choice, other, "unconditional_life", pos))
        st.played++;
    }
  }

  /* 8. The result. */
  for (int p = 0; p < POS_ARRAY_SIZE; p++)
    unconditional_territory[p] = 0;
  if (!st.spoiled) {
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (board[pos] == color && !is_potential_seki(st, pos)) {
        unconditional_territory[pos] = 1;
        if (find_origin(pos) == pos) {
          int libs[MAXLIBS_READING];
          int n = findlib(pos, MAXLIBS_READING, libs);
          for (int k = 0; k < n && k < MAXLIBS_READING; k++)
            unconditional_territory[libs[k]] = 2;
        }
      }
      else if (board[pos] == other && countlib(pos) == 1) {
        unconditional_territory[pos] = 2;
        int lib;
        findlib(pos, 1, &lib);
        unconditional_territory[lib] = 2;
      }
    }
  }

  /* 9. Take everything back. */
  while (st.played-- > 0)
    popgo();
}
