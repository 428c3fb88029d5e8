/* Free handicap placement: the handicap patterns choose good points one
 * match at a time. */

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/handicap.h"
#include "patterns/matchpat.h"
#include "patterns/patterns.h"
#include "utils/random.h"

#define MAX_HANDICAP_MATCHES 40

pattern_database *handicap_pattern_database = NULL;
handicap_fallback_fn handicap_fallback_move = NULL;

struct handicap_match {
  int value;
  int anchor;
  pattern_record *pattern;
  int transformation;
};

static int total_handicap_stones = -1;
static int remaining_handicap_stones = -1;
static handicap_match handicap_matches[MAX_HANDICAP_MATCHES];
static int number_of_matches;

/* The board point of pattern point `offset` placed at anchor in
 * symmetry t. */
static int pattern_point(int anchor, int offset, int t)
{
  return anchor + transformation[offset][t];
}

/* Stones a match of the pattern would place: its move and every marked
 * point. */
static int stones_of_pattern(const pattern_record *pattern)
{
  int stones = 1;
  for (int k = 0; k < pattern->element_count; k++)
    if (pattern->patn[k].att == ELEM_EMPTY_MARKED)
      stones++;
  return stones;
}

void free_handicap_callback(int anchor, int color, pattern_record *pattern,
                            int transformation_index, void *data)
{
  (void) data;
  if (stones_of_pattern(pattern) > remaining_handicap_stones)
    return;

  int move_point = pattern_point(anchor, pattern->suggested_move, transformation_index);
  if ((pattern->autohelper_kinds & HAVE_CONSTRAINT)
      && !pattern->autohelper_fn(transformation_index, move_point, color, 0))
    return;

  int r;
  if (number_of_matches < MAX_HANDICAP_MATCHES)
    r = number_of_matches++;
  else {
    /* The list is full: the first match of lowest value makes room. */
    r = -1;
    for (int k = 0; k < MAX_HANDICAP_MATCHES; k++)
      if (r < 0 || handicap_matches[k].value < handicap_matches[r].value)
        r = k;
  }
  MK_ASSERT(r >= 0 && r < 40);
  handicap_matches[r].value = (int) pattern->pattern_value;
  handicap_matches[r].anchor = anchor;
  handicap_matches[r].pattern = pattern;
  handicap_matches[r].transformation = transformation_index;
}

/* Draws one of the kept matches, each weighed 2^(value - best + 10),
 * nothing for values more than 10 below the best. */
static int choose_match(void)
{
  int best = handicap_matches[0].value;
  for (int k = 1; k < number_of_matches; k++)
    if (handicap_matches[k].value > best)
      best = handicap_matches[k].value;

  int weights[MAX_HANDICAP_MATCHES];
  int sum = 0;
  for (int k = 0; k < number_of_matches; k++) {
    int v = handicap_matches[k].value;
    weights[k] = v >= best - 10 ? 1 << (v - best + 10) : 0;
    sum += weights[k];
  }

  int r = mk_rand() % sum;
  for (int k = 0; k < number_of_matches; k++) {
    if (r < weights[k])
      return k;
    r -= weights[k];
  }
  return number_of_matches - 1;
}

int place_free_handicap(int handicap)
{
  MK_ASSERT(handicap == 0 || handicap >= 2);
  if (handicap == 0)
    return 0;

  total_handicap_stones = handicap;
  remaining_handicap_stones = handicap;

  /* Stones on the four corner points keep the patterns from counting the
   * corners as open space. */
  int last = board_size - 1;
  const int corners[4] = {POINT_AT(0, 0), POINT_AT(0, last), POINT_AT(last, 0), POINT_AT(last, last)};
  for (int k = 0; k < 4; k++)
    add_stone(corners[k], BLACK);

  while (remaining_handicap_stones > 0 && handicap_pattern_database) {
    number_of_matches = 0;
    matchpat(free_handicap_callback, BLACK, handicap_pattern_database, NULL, NULL);
    if (number_of_matches == 0)
      break;

    const handicap_match &m = handicap_matches[choose_match()];
    add_stone(pattern_point(m.anchor, m.pattern->suggested_move, m.transformation), BLACK);
    remaining_handicap_stones--;
    for (int k = 0; k < m.pattern->element_count; k++)
      if (m.pattern->patn[k].att == ELEM_EMPTY_MARKED) {
        add_stone(pattern_point(m.anchor, m.pattern->patn[k].offset_index,
                                m.transformation), BLACK);
        remaining_handicap_stones--;
      }
  }

  for (int k = 0; k < 4; k++)
    remove_stone(corners[k]);

  while (remaining_handicap_stones > 0 && handicap_fallback_move) {
    int point = handicap_fallback_move();
    if (point == NO_MOVE)
      break;
    add_stone(point, BLACK);
    remaining_handicap_stones--;
  }

  int placed = total_handicap_stones - remaining_handicap_stones;
  total_handicap_stones = -1;
  remaining_handicap_stones = -1;
  return placed;
}

int free_handicap_remaining_stones(void)
{
  MK_ASSERT(remaining_handicap_stones >= 0);
  return remaining_handicap_stones;
}

int free_handicap_total_stones(void)
{
  MK_ASSERT(total_handicap_stones >= 0);
  return total_handicap_stones;
}
