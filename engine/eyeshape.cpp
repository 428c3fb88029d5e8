#include "engine/eyeshape.h"

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/movegen/genmove.h"
#include "engine/owl/owl.h"
#include "engine/reading/persistent.h"

namespace {

// Puts a stone of color on every empty on-board point next to (diagonals
// included) a point marked in inner; marks the new stones in outer.
void surround(const char inner[], char outer[], int color)
{
  memset(outer, 0, POS_ARRAY_SIZE);
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos) || !inner[pos])
      continue;
    for (int k = 0; k < 8; k++) {
      int n = pos + delta[k];
      if (ON_BOARD(n) && board[n] == EMPTY && !inner[n])
        outer[n] = 1;
    }
  }
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (outer[pos])
      add_stone(pos, color);
}

// Whether every string on the board has a liberty.
bool all_strings_have_liberties()
{
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && board[pos] != EMPTY && countlib(pos) == 0)
      return false;
  return true;
}

// Whether a side's success without a move (code) contradicts the other
// side's answer (other_code).  Needing no move to win outright leaves the
// other side nothing, and nor does the other side's outright win; but
// both may need a ko: the defender may pass and still hold a ko the
// attacker starts by moving first.
bool contradicts(int code, int other_code)
{
  return other_code != 0 && (code == WIN || other_code == WIN);
}

void report(const char *format, int a, int b)
{
  gprintf(format, a, b);
  showboard(0);
}

// The checks of one position; returns the number of disagreements.
int check_position(int target, int eyesize, const int *eye_vertices)
{
  // The state in which a generation asks the owl: a fresh engine with
  // empty caches, dragons built without owl reading.
  reset_engine();
  clear_persistent_caches();
  examine_position(STAGE_DRAGONS_WITHOUT_OWL);

  int faults = 0;
  int attack_point = NO_MOVE;
  int defense_point = NO_MOVE;
  int attack_code = owl_attack(target, &attack_point, nullptr, nullptr);
  int defense_code = owl_defend(target, &defense_point, nullptr, nullptr);

  if (attack_code != 0) {
    if (attack_point == NO_MOVE ? contradicts(attack_code, defense_code)
                                : !is_legal(attack_point, BLACK)) {
      report("Bad attack point %1m:\n", attack_point, 0);
      faults++;
    }
    else if (attack_point != NO_MOVE
             && !owl_does_attack(attack_point, target, nullptr)) {
      report("Attack point %1m failed:\n", attack_point, 0);
      faults++;
    }
  }
  else {
    int empty = 0;
    for (int k = 0; k < eyesize; k++) {
      int pos = eye_vertices[k];
      if (board[pos] != EMPTY)
        continue;
      empty++;
      if (is_legal(pos, BLACK) && owl_does_attack(pos, target, nullptr)) {
        report("%1m alive, but %1m attacks:\n", target, pos);
        faults++;
      }
    }
    if (empty == 1 && countlib(target) == 1) {
      report("%1m alive, but almost filled with nakade:\n", target, 0);
      faults++;
    }
  }

  if (defense_code != 0) {
    if (defense_point == NO_MOVE ? contradicts(defense_code, attack_code)
                                 : !is_legal(defense_point, WHITE)) {
      report("Bad defense point %1m:\n", defense_point, 0);
      faults++;
    }
    else if (defense_point != NO_MOVE
             && !owl_does_defend(defense_point, target, nullptr)) {
      report("Defense point %1m failed:\n", defense_point, 0);
      faults++;
    }
  }
  else
    for (int k = 0; k < eyesize; k++) {
      int pos = eye_vertices[k];
      if (board[pos] == EMPTY && is_legal(pos, WHITE)
          && owl_does_defend(pos, target, nullptr)) {
        report("%1m dead, but %1m defends:\n", target, pos);
        faults++;
      }
    }
  return faults;
}

}  // namespace

int test_eyeshape(int eyesize, const int *eye_vertices, int *positions)
{
  if (positions)
    *positions = 0;
  ASSERT1(eyesize > 0 && eyesize <= MAX_EYESHAPE_POINTS, NO_MOVE);
  for (int k = 0; k < eyesize; k++)
    ASSERT_ON_BOARD1(eye_vertices[k]);

  static struct BoardSnapshot saved;
  store_board(&saved);
  clear_board();
  char shape[POS_ARRAY_SIZE];
  char group[POS_ARRAY_SIZE];
  char wall[POS_ARRAY_SIZE];
  memset(shape, 0, sizeof(shape));
  for (int k = 0; k < eyesize; k++)
    shape[eye_vertices[k]] = 1;
  surround(shape, group, WHITE);
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (shape[pos])
      group[pos] = 1;
  surround(group, wall, BLACK);

  int target = NO_MOVE;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE && target == NO_MOVE; pos++)
    if (ON_BOARD(pos) && board[pos] == WHITE)
      target = pos;
  if (target == NO_MOVE) {
    restore_board(&saved);
    return 0;
  }

  int faults = 0;
  for (int subset = 0; subset < (1 << eyesize) - 1; subset++) {
    for (int k = 0; k < eyesize; k++)
      if (subset >> k & 1)
        add_stone(eye_vertices[k], BLACK);
    if (all_strings_have_liberties()) {
      faults += check_position(target, eyesize, eye_vertices);
      if (positions)
        (*positions)++;
    }
    for (int k = 0; k < eyesize; k++)
      if (subset >> k & 1)
        remove_stone(eye_vertices[k]);
  }
  restore_board(&saved);
  return faults;
}
