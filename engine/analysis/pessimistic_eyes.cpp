// The pessimistic eye estimate of the owl reader: besides the eye value of
// an eye space, the number of eyes its owner keeps in the worst case, with
// every marginal point and half eye counted against it, and a point to
// play when the two differ.  Shapes the database lacks are guessed from
// their size and bulk.
#include "engine/analysis/analysis.h"

#include <cstring>

#include "utils/mkutils.h"

// Bulk of an eye point by its number of neighbours in the space.
static const int bulk_coefficients[5] = {-1, -1, 1, 4, 12};

// Counts of one eye space.
struct eye_space_counts {
  int margins;
  int halfeyes;
  int margins_next_to_margin;
  int interior_stones;
  int bulk_score;
};

static void count_eye_space(int pos, struct eye_space_record eye[],
                            struct half_eye_record heye[],
                            struct eye_space_counts *counts)
{
  int color = eye[pos].color;
  char counted[POS_ARRAY_SIZE];
  memset(counted, 0, sizeof(counted));
  memset(counts, 0, sizeof(*counts));

  // A space's points come at or after its origin, its first point.
  const int end = board_scan_end();
  for (int p = pos; p < end; p++) {
    if (!ON_BOARD(p) || eye[p].origin != pos)
      continue;
    if (eye[p].is_marginal || heye[p].type == HALFEYE) {
      counts->margins++;
      if (heye[p].type == HALFEYE)
        counts->halfeyes++;
      if (eye[p].is_marginal && eye[p].marginal_neighbor_count > 0)
        counts->margins_next_to_margin++;
    }
    else if (IS_STONE(board[p]))
      counts->interior_stones++;

    counts->bulk_score += bulk_coefficients[(int) eye[p].neighbor_count];
    for (int k = 0; k < 4; k++) {
      int n = p + delta[k];
      if (board[n] == color && !counted[n]) {
        counts->bulk_score += 4;
        mark_string(n, counted, 1);
      }
      else if (!ON_BOARD(n))
        counts->bulk_score += 2;
    }
  }
}

void guess_eye_value(int esize, int effective_size, int margins,
                     int bulk_score, struct eye_value_record *value,
                     int *pessimistic_min)
{
  int e = effective_size;
  if (e > 3) {
    set_eyevalue(value, 2, 2, 2, 2);
    *pessimistic_min = 1;
    if ((margins == 0 && e > 7) || (margins > 0 && e > 9)) {
      int m = 2 + (e - 8 - (margins > 0 ? 2 : 0)) / 2;
      int threshold = (e - 9) * (e - 8) + 4 * esize - 8;
      if (debug & 0x2)
        gprintf("size: %d(%d), threshold: %d, bulk score: %d\n", esize, e,
                threshold, bulk_score);
      // A thin space gives fewer eyes than its size suggests.
      if (bulk_score > threshold && e <= 14) {
        m -= (bulk_score - threshold) / esize;
        if (m < 2)
          m = 2;
      }
      if (e > 14 || bulk_score < threshold + esize)
        *pessimistic_min = m;
      set_eyevalue(value, m, m, m, m);
    }
  }
  else if (e > 0) {
    set_eyevalue(value, 1, 1, 1, 1);
    *pessimistic_min = margins > 0 ? 0 : 1;
  }
  else {
    if (esize - margins > 2)
      set_eyevalue(value, 0, 0, 1, 1);
    else
      set_eyevalue(value, 0, 0, 0, 0);
    *pessimistic_min = 0;
  }
}

void compute_eyes_pessimistic(int pos, struct eye_value_record *value,
                              int *pessimistic_min, int *attack_point,
                              int *defense_point,
                              struct eye_space_record eye[],
                              struct half_eye_record heye[])
{
  int color = eye[pos].color;
  int esize = eye[pos].esize;
  struct eye_space_counts counts;

  *attack_point = 0;
  *defense_point = 0;
  count_eye_space(pos, eye, heye, &counts);
  int effective_size = esize + counts.halfeyes - 2 * counts.margins
                       - counts.margins_next_to_margin;

  if (debug & 0x2) {
    print_eye(eye, heye, pos);
    gprintf("\n");
  }

  if (read_eye(pos, attack_point, defense_point, value, eye, heye, 0)) {
    *pessimistic_min = min_eyes(value) - counts.margins;
    // A one-point eye the opponent can take as a ko is no sure eye.
    if (esize == 1 && board[pos] == EMPTY
        && is_ko(pos, OTHER_COLOR(color), NULL))
      *pessimistic_min = 0;
    if (debug & 0x2)
      gprintf("  graph matching - %s, pessimistic_min=%d\n",
              eyevalue_to_string(value), *pessimistic_min);
  }
  else {
    guess_eye_value(esize, effective_size, counts.margins, counts.bulk_score,
                    value, pessimistic_min);
    // A space small enough for the matcher that no graph fits keeps no
    // more than a graph would promise: a matched space's worst case is its
    // value's two eyes at most, less one for every margin.  A space of
    // eight or nine points with two margins, which the table does not
    // hold, is otherwise guessed to keep an eye the attacker can take.
    if (esize - eye[pos].msize <= 8 && *pessimistic_min > 2 - counts.margins)
      *pessimistic_min = 2 - counts.margins;
    if (debug & 0x2)
      gprintf("  guess_eye - %s, pessimistic_min=%d\n",
              eyevalue_to_string(value), *pessimistic_min);
  }

  if (*pessimistic_min < 0) {
    *pessimistic_min = 0;
    if (debug & 0x2)
      gprintf("  pessimistic min revised to 0\n");
  }
  if (*pessimistic_min <= 0 && counts.interior_stones > 1) {
    *pessimistic_min = 1;
    if (debug & 0x2)
      gprintf("  pessimistic min revised to 1 (interior stones)\n");
  }

  // A point to play where the worst case and the best case differ: an
  // empty marginal point with most neighbours in the space, or a half eye.
  if (*attack_point == 0 && max_eyes(value) != *pessimistic_min) {
    int best_score = 0;
    int best_attack = 0;
    int best_defense = 0;
    const int end = board_scan_end();
    for (int p = pos; p < end; p++) {
      if (!ON_BOARD(p) || eye[p].origin != pos)
        continue;
      float score;
      int apos;
      int dpos;
      if (eye[p].is_marginal && board[p] == EMPTY) {
        score = (float) eye[p].neighbor_count;
        if (is_self_atari(p, OTHER_COLOR(color)))
          score -= 0.5f;
        if (is_edge_vertex(p))
          score -= 0.1f;
        apos = p;
        dpos = p;
      }
      else if (heye[p].type == HALFEYE) {
        score = 0.75f;
        apos = heye[p].attack_point[0];
        dpos = heye[p].defense_point[0];
      }
      else
        continue;
      int rounded = mk_normalize_float2int(score, 0.01f);
      if (rounded > best_score) {
        best_score = rounded;
        best_attack = apos;
        best_defense = dpos;
      }
    }
    if (best_score > 0) {
      *attack_point = best_attack;
      *defense_point = best_defense;
    }
  }

  if (*defense_point)
    ASSERT_ON_BOARD1(*defense_point);
  if (*attack_point)
    ASSERT_ON_BOARD1(*attack_point);
}
