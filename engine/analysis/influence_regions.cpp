// The regions of an influence record: the board split into orthogonally
// connected territory, moyo and area regions of one owner each, numbered
// in one sequence, and their exports for the break-in analysis and the
// dragons' moyo sizes.
#include <cmath>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/analysis/influence_internal.h"
#include "engine/board/board.h"
#include "engine/board/settings.h"

typedef int (*owner_test)(const struct influence_record *q, int pos);

// Flood fills the points of equal owner into regions of the given kind.
// Each point's owner is asked once, before the fill: the fill meets most
// points from several neighbours, and the owner tests compare influence
// values (library calls on the handheld).  A point taken into a region
// has its owner cleared, so no other region takes it.
static void segment_region(struct influence_record *q, owner_test owner,
                           int kind, int region_map[POS_ARRAY_SIZE])
{
  signed char owner_of[BOARDSIZE];
  memset(owner_of, EMPTY, sizeof owner_of);
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++)
    if (ON_BOARD(ii))
      owner_of[ii] = (signed char) owner(q, ii);
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++) {
    int color = owner_of[ii];
    if (color == EMPTY)
      continue;
    int region = ++q->region_count;
    int size = 0;
    double sum = 0.0;
    int queue_start = 0;
    int queue_end = 1;
    q->queue[0] = ii;
    owner_of[ii] = EMPTY;
    while (queue_start < queue_end) {
      int pos = q->queue[queue_start++];
      region_map[pos] = region;
      if (!(q->safe[pos] && board[pos] == color)) {
        size++;
        if (q->territorial_mode)
          sum += fabs(q->territory_value[pos]);
      }
      for (int k = 0; k < 4; k++) {
        int n = pos + delta[k];
        if (owner_of[n] == color) {
          owner_of[n] = EMPTY;
          q->queue[queue_end++] = n;
        }
      }
    }
    q->region_kind[region] = color == WHITE ? kind : kind + 1;
    q->region_point_count[region] = size;
    q->region_territory_sum[region] = (float) sum;
  }
}

void segment_influence(struct influence_record *q)
{
  q->region_count = 0;
  q->region_kind[0] = 0;
  q->region_point_count[0] = 0;
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++)
    if (ON_BOARD(ii)) {
      q->territory_region_map[ii] = 0;
      q->moyo_region_map[ii] = 0;
      q->area_region_map[ii] = 0;
    }
  segment_region(q,
                 use_optimistic_territory ? whose_loose_territory
                                          : whose_territory,
                 2, q->territory_region_map);
  segment_region(q, whose_moyo_restricted, 4, q->moyo_region_map);
  segment_region(q, whose_area, 8, q->area_region_map);
}

void resegment_initial_influence(void)
{
  segment_influence(&initial_black_influence);
  segment_influence(&initial_white_influence);
}

// The regions of one map renumbered from 1.
static void export_regions(const struct influence_record *q,
                           const int region_map[POS_ARRAY_SIZE],
                           struct territory_segmentation_record *s)
{
  int smallest = MAX_REGIONS;
  int largest = 0;
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++) {
    if (!ON_BOARD(ii) || region_map[ii] == 0)
      continue;
    if (region_map[ii] < smallest)
      smallest = region_map[ii];
    if (region_map[ii] > largest)
      largest = region_map[ii];
  }
  s->number_of_regions = largest - smallest + 1;
  for (int ii = 0; ii < POS_ARRAY_SIZE; ii++)
    s->region_map[ii] = ON_BOARD1(ii) && region_map[ii]
                            ? region_map[ii] - smallest + 1
                            : 0;
  for (int k = 1; k <= s->number_of_regions; k++) {
    int r = smallest + k - 1;
    s->region_size[k] = q->region_point_count[r];
    s->region_color[k] = (q->region_kind[r] & 1) ? BLACK : WHITE;
    s->region_value[k] = q->region_territory_sum[r];
  }
}

void influence_get_territory_segmentation(
    const struct influence_record *q, struct territory_segmentation_record *s)
{
  export_regions(q, q->territory_region_map, s);
}

void influence_get_moyo_segmentation(const struct influence_record *q,
                                     struct territory_segmentation_record *s)
{
  export_regions(q, q->moyo_region_map, s);
}

void influence_get_moyo_data(const struct influence_record *q,
                             int moyo_color[POS_ARRAY_SIZE],
                             float territory_value[POS_ARRAY_SIZE])
{
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++)
    if (ON_BOARD(ii)) {
      moyo_color[ii] = whose_moyo_restricted(q, ii);
      territory_value[ii] = fabsf(q->territory_value[ii]);
    }
}
