// Half eyes and false eyes: the topological eye value of a point from its
// four diagonal neighbours, with the moves that make the point an eye or
// take it away, and the marking of false and half eyes in an eye space.
#include "engine/analysis/analysis.h"

#include "engine/reading/reading.h"

// A candidate list of a half eye: points in descending weight.
struct weighted_points {
  int num;
  int points[MAX_HALF_EYE_POINTS];
  int weights[MAX_HALF_EYE_POINTS];
};

// Puts point before the first entry of lower weight; equal weights keep
// the earlier entry first.
static void insert_weighted(struct weighted_points *list, int point,
                            int weight)
{
  int k = 0;
  while (k < list->num && list->weights[k] >= weight)
    k++;
  for (int m = list->num; m > k; m--) {
    list->points[m] = list->points[m - 1];
    list->weights[m] = list->weights[m - 1];
  }
  list->points[k] = point;
  list->weights[k] = weight;
  list->num++;
}

// Number of leading entries that share the top weight.
static int top_weight_count(const struct weighted_points *list)
{
  int n = 0;
  while (n < list->num && list->weights[n] == list->weights[0])
    n++;
  return n;
}

// Value of an empty diagonal: how much the opponent gains there.
static float empty_diagonal_value(int diag, int color, int *apos)
{
  int other = OTHER_COLOR(color);
  int opponent = safe_move(diag, other);
  if (opponent == 0)
    return 0.0f;
  if (opponent != WIN)
    return 0.75f;
  int own = safe_move(diag, color);
  if (own == WIN)
    return 1.0f;
  if (own != 0)
    return 1.25f;
  // The own move is unsafe, but a capture next to the diagonal may make
  // it safe.
  for (int k = 4; k < 8; k++) {
    int d = diag + delta[k];
    if (board[d] != other || countlib(d) != 1)
      continue;
    int lib;
    findlib(d, 1, &lib);
    if (lib != diag && does_secure(color, lib, diag)) {
      *apos = lib;
      return 1.0f;
    }
  }
  return 2.0f;
}

// Value of a diagonal holding an opponent stone, from its tactical
// status; apos and dpos become its attack and defence points.
static float opponent_diagonal_value(int diag, int *apos, int *dpos)
{
  int attack_code;
  int defense_code;
  if (stackp == 0) {
    attack_code = worm[diag].attack_code_list[0];
    *apos = worm[diag].attack_point_list[0];
    defense_code = worm[diag].defense_code_list[0];
    *dpos = worm[diag].defense_point_list[0];
  }
  else
    attack_and_defend(diag, &attack_code, apos, &defense_code, dpos);

  if (attack_code == 0)
    return 2.0f;
  if (defense_code == 0)
    return 0.0f;
  if (attack_code == WIN && defense_code == WIN)
    return 1.0f;
  if (attack_code == WIN)
    return 0.75f;
  if (defense_code == WIN)
    return 1.25f;
  return 1.0f;
}

float topological_eye(int pos, int color, struct eye_space_record my_eye[],
                      struct half_eye_record heye[])
{
  int other = OTHER_COLOR(color);
  float sum = 0.0f;
  struct weighted_points attacks = {0, {0}, {0}};
  struct weighted_points defenses = {0, {0}, {0}};

  for (int k = 4; k < 8; k++) {
    int diag = pos + delta[k];
    int apos = 0;
    int dpos = 0;
    float val;

    if (!ON_BOARD(diag)) {
      int row = POS_ROW(pos) + deltai[k];
      int col = POS_COL(pos) + deltaj[k];
      int row_off = row < 0 || row >= board_size;
      int col_off = col < 0 || col >= board_size;
      val = row_off != col_off ? 1.0f : 0.0f;
    }
    else if (my_eye[diag].color == color && !my_eye[diag].is_marginal
             && my_eye[diag].marginal_neighbor_count <= 1
             && !(board[diag] == EMPTY
                  && does_capture_something(diag, other)))
      val = 0.0f;
    else if (board[diag] == EMPTY) {
      apos = diag;
      dpos = diag;
      val = empty_diagonal_value(diag, color, &apos);
    }
    else if (board[diag] == color)
      val = 0.0f;
    else
      val = opponent_diagonal_value(diag, &apos, &dpos);

    sum += val;
    if (val > 0.0f && val < 2.0f && apos != 0 && dpos != 0) {
      ASSERT1(ON_BOARD1(apos), pos);
      ASSERT1(ON_BOARD1(dpos), pos);
      // The move that saves the diagonal stones attacks the eye, and the
      // move that captures them defends it.
      int attack_weight = val == 1.0f ? 3 : val < 1.0f ? 2 : 1;
      int defense_weight = val == 1.0f ? 3 : val < 1.0f ? 1 : 2;
      insert_weighted(&attacks, dpos, attack_weight);
      insert_weighted(&defenses, apos, defense_weight);
    }
  }

  heye[pos].value = sum;
  heye[pos].num_attacks = top_weight_count(&attacks);
  for (int k = 0; k < heye[pos].num_attacks; k++)
    heye[pos].attack_point[k] = attacks.points[k];
  heye[pos].num_defenses = top_weight_count(&defenses);
  for (int k = 0; k < heye[pos].num_defenses; k++)
    heye[pos].defense_point[k] = defenses.points[k];
  return sum;
}

int find_half_and_false_eyes(int color, struct eye_space_record eye[],
                             struct half_eye_record heye[],
                             int point_mask[])
{
  int other = OTHER_COLOR(color);
  int made_marginal = 0;
  const int end = board_scan_end();
  for (int pos = BOARDMIN; pos < end; pos++) {
    if (!ON_BOARD(pos) || eye[pos].color != color || eye[pos].is_marginal
        || eye[pos].neighbor_count > 1)
      continue;
    if (point_mask && point_mask[eye[pos].origin] <= 1)
      continue;

    float sum = topological_eye(pos, color, eye, heye);
    if (sum >= 4.0f) {
      heye[pos].type = FALSE_EYE;
      if (eye[pos].esize == 1 || is_legal(pos, other)
          || board[pos] == other)
        made_marginal += add_false_eye(pos, eye, heye);
    }
    else if (sum > 2.0f) {
      heye[pos].type = HALFEYE;
      ASSERT1(heye[pos].num_attacks > 0, pos);
      ASSERT_ON_BOARD1(heye[pos].attack_point[0]);
      ASSERT1(heye[pos].num_defenses > 0, pos);
      ASSERT_ON_BOARD1(heye[pos].defense_point[0]);
    }
  }
  return made_marginal;
}

int add_false_eye(int pos, struct eye_space_record eye[],
                  struct half_eye_record heye[])
{
  ASSERT1(heye[pos].type == FALSE_EYE, pos);
  if (debug & 0x2)
    gprintf("false eye found at %1m\n", pos);
  if (eye[pos].color == GRAY || eye[pos].is_marginal)
    return 0;

  int origin = eye[pos].origin;
  eye[pos].is_marginal = 1;
  eye[origin].msize++;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (ON_BOARD(n) && eye[n].origin == origin)
      eye[n].marginal_neighbor_count++;
  }
  propagate_eye(origin, eye);
  return 1;
}

int obvious_false_eye(int pos, int color)
{
  int other = OTHER_COLOR(color);
  int score = 0;
  for (int k = 4; k < 8; k++) {
    int diag = pos + delta[k];
    if (!ON_BOARD(pos + BOARD_STRIDE * deltai[k]) && !ON_BOARD(pos + deltaj[k]))
      score--;
    if (!ON_BOARD(diag))
      score++;
    else if (board[diag] == other && attack(diag, NULL) == 0)
      score += 2;
  }
  return score > 3;
}

int is_halfeye(const struct half_eye_record heye[], int pos)
{
  return heye[pos].type == HALFEYE;
}

int is_false_eye(const struct half_eye_record heye[], int pos)
{
  return heye[pos].type == FALSE_EYE;
}
