/* The surround test: whether a dragon is enclosed by the opponent's
 * dragons around it.  A polygon (built row by row as the hull of the
 * hostile stones, with the board edge filled in where the hostile stones
 * stand on the second or third line) must hold the dragon and have no
 * wide gaps between its corners. */

#include <cmath>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "utils/mkutils.h"

struct surround_record surroundings[MAX_SURROUND];
int surround_pointer = 0;

namespace {

/* The centre of the dragon examined, for compare_angles. */
int pivot = 0;

int compare_angle_points(const void *a, const void *b)
{
  return compare_angles(*(const int *) a, *(const int *) b);
}

/* The hostile stones reached at the board's edge: a stone on the second
 * line covers the edge point beside it, one on the third line the edge
 * point two steps out, when the points between are empty. */
void complete_edges(char mn[POS_ARRAY_SIZE])
{
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!on_board(pos) || !mn[pos])
      continue;
    for (int k = 0; k < 4; k++) {
      int d = delta[k];
      if (!on_board(pos + d))
        continue;
      if (!on_board(pos + 2 * d)) {
        if (board[pos + d] == EMPTY)
          mn[pos + d] = 1;
      }
      else if (!on_board(pos + 3 * d) && board[pos + d] == EMPTY
               && board[pos + 2 * d] == EMPTY)
        mn[pos + 2 * d] = 1;
    }
  }
}

/* Leaves out marked points far from the goal that two nearer marked
 * points, close to it and to each other, already stand for.  The marked
 * points are listed once, in board order; a point left out stays in the
 * list with its mark cleared. */
void thin_out(char mn[POS_ARRAY_SIZE], const int sd[POS_ARRAY_SIZE])
{
  int marked[POS_ARRAY_SIZE];
  int nmarked = 0;
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++)
    if (on_board(p) && mn[p])
      marked[nmarked++] = p;
  int changed = 1;
  while (changed) {
    changed = 0;
    for (int i = 0; i < nmarked; i++) {
      const int p = marked[i];
      if (!mn[p] || sd[p] <= 8)
        continue;
      /* The marked points nearer to the goal and near enough to p. */
      int near[POS_ARRAY_SIZE];
      int n = 0;
      for (int j = 0; j < nmarked; j++) {
        const int q = marked[j];
        if (q != p && mn[q] && sd[q] < sd[p] && square_dist(q, p) < sd[p])
          near[n++] = q;
      }
      int found = 0;
      for (int a = 0; a < n && !found; a++)
        for (int b = a + 1; b < n && !found; b++)
          if (square_dist(near[a], near[b]) < sd[p])
            found = 1;
      if (found) {
        mn[p] = 0;
        changed = 1;
      }
    }
  }
}

/* The next corner of a polygon side from (row, col): the marked point in
 * a lower row with the smallest slope (left side) or the largest (right
 * side). */
int next_corner(const char mn[POS_ARRAY_SIZE], int row, int col, int bottom,
                int left)
{
  int best = 0;
  float best_slope = 0.0f;
  for (int i = row + 1; i <= bottom; i++)
    for (int k = 0; k < board_size; k++) {
      int j = left ? k : board_size - 1 - k;
      int pos = POINT_AT(i, j);
      if (mn[pos] != 1)
        continue;
      float slope = (float) (j - col) / (float) (i - row);
      if (best == 0 || (left ? slope < best_slope : slope > best_slope)) {
        best = pos;
        best_slope = slope;
      }
    }
  return best;
}

/* Fills the polygon spanned by the marked points (1) and marks the points
 * beside it (2). */
void fill_polygon(char mn[POS_ARRAY_SIZE])
{
  int top = -1;
  int bottom = -1;
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++)
      if (mn[POINT_AT(i, j)] == 1) {
        if (top < 0)
          top = i;
        bottom = i;
      }
  if (top < 0)
    return;

  int left[MAX_BOARD_SIZE + 1];
  int right[MAX_BOARD_SIZE + 1];
  int nleft = 0;
  int nright = 0;
  for (int j = 0; j < board_size; j++)
    if (mn[POINT_AT(top, j)] == 1) {
      if (nleft == 0)
        left[nleft++] = POINT_AT(top, j);
      right[0] = POINT_AT(top, j);
      nright = 1;
    }

  while (POS_ROW(left[nleft - 1]) < bottom) {
    int last = left[nleft - 1];
    int best = next_corner(mn, POS_ROW(last), POS_COL(last), bottom, 1);
    ASSERT_TEXT(ON_BOARD1(best), "ON_BOARD1(best_found)", last);
    left[nleft++] = best;
  }
  while (POS_ROW(right[nright - 1]) < bottom) {
    int last = right[nright - 1];
    int best = next_corner(mn, POS_ROW(last), POS_COL(last), bottom, 0);
    ASSERT_TEXT(ON_BOARD1(best), "ON_BOARD1(best_found)", last);
    right[nright++] = best;
  }

  for (int j = POS_COL(left[0]); j <= POS_COL(right[0]); j++)
    mn[POINT_AT(top, j)] = 1;
  for (int j = POS_COL(left[nleft - 1]); j <= POS_COL(right[nright - 1]); j++)
    mn[POINT_AT(bottom, j)] = 1;

  for (int i = top + 1; i < bottom; i++) {
    int from = 0;
    int to = -1;
    for (int k = 0; k + 1 < nleft; k++)
      if (POS_ROW(left[k + 1]) > i) {
        int r1 = POS_ROW(left[k]), c1 = POS_COL(left[k]);
        int r2 = POS_ROW(left[k + 1]), c2 = POS_COL(left[k + 1]);
        float col = (float) c1 + (float) ((c2 - c1) * (i - r1)) / (float) (r2 - r1);
        from = (int) ceilf(col);
        break;
      }
    for (int k = 0; k + 1 < nright; k++)
      if (POS_ROW(right[k + 1]) > i) {
        int r1 = POS_ROW(right[k]), c1 = POS_COL(right[k]);
        int r2 = POS_ROW(right[k + 1]), c2 = POS_COL(right[k + 1]);
        float col = (float) c1 + (float) ((c2 - c1) * (i - r1)) / (float) (r2 - r1);
        to = (int) floorf(col);
        break;
      }
    for (int j = from; j <= to; j++)
      mn[POINT_AT(i, j)] = 1;
  }

  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!on_board(pos) || mn[pos])
      continue;
    for (int k = 0; k < 4; k++)
      if (on_board(pos + delta[k]) && mn[pos + delta[k]] == 1) {
        mn[pos] = 2;
        break;
      }
  }
}

}  // namespace

int compute_surroundings(int pos, int apos, int show, int *surround_size)
{
  struct dragon_info_record *info = dragon_info_at(pos);
  if (info == NULL || info->hostile_neighbors == 0)
    return 0;
  int color = board[pos];

  /* The goal: the dragon's stones.  The surround map: the stones of the
   * hostile neighbours. */
  char mf[POS_ARRAY_SIZE];
  char mn[POS_ARRAY_SIZE];
  int sd[POS_ARRAY_SIZE];
  memset(mf, 0, sizeof(mf));
  memset(mn, 0, sizeof(mn));
  for (int k = 0; k < POS_ARRAY_SIZE; k++)
    sd[k] = 0;
  mark_dragon(pos, mf, 1);
  for (int k = 0; k < info->neighbors; k++) {
    int neighbor = dragon2[info->neighbor_dragons[k]].origin;
    if (board[neighbor] != color)
      mark_dragon(neighbor, mn, 1);
  }

  complete_edges(mn);

  /* Each marked point's square distance to the nearest goal stone. */
  int goal_list[POS_ARRAY_SIZE];
  int ngoal = 0;
  for (int g = BOARDMIN; g < POS_ARRAY_SIZE; g++)
    if (on_board(g) && mf[g])
      goal_list[ngoal++] = g;
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
    if (!on_board(p) || !mn[p])
      continue;
    sd[p] = 10000;
    for (int k = 0; k < ngoal; k++) {
      const int d = square_dist(p, goal_list[k]);
      if (d < sd[p])
        sd[p] = d;
    }
  }

  thin_out(mn, sd);

  int corners[POS_ARRAY_SIZE];
  int ncorners = 0;
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++)
    if (on_board(p) && mn[p])
      corners[ncorners++] = p;

  int goal_stones = 0;
  int row_sum = 0;
  int col_sum = 0;
  for (int g = BOARDMIN; g < POS_ARRAY_SIZE; g++)
    if (on_board(g) && mf[g]) {
      goal_stones++;
      row_sum += POS_ROW(g);
      col_sum += POS_COL(g);
    }
  pivot = POINT_AT(row_sum / goal_stones, col_sum / goal_stones);
  mk_sort(corners, ncorners, sizeof(int), compare_angle_points);

  if (apos != 0) {
    ASSERT1(ON_BOARD1(apos), apos);
    mn[apos] = 1;
  }
  if (show == 1)
    show_surround_map(mf, mn);

  fill_polygon(mn);

  /* Friendly neighbours inside the polygon belong to the goal. */
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
    if (!on_board(p) || board[p] != color || mf[p]
        || !are_neighbor_dragons(p, pos))
      continue;
    if (mn[p] == 1)
      mark_dragon(p, mf, 2);
    else if (mn[p] == 2) {
      for (int k = 4; k < 8; k++) {
        int diag = p + delta[k];
        if (on_board(diag) && board[diag] == color && mn[diag] == 1
            && board[p + deltai[k] * BOARD_STRIDE] == EMPTY
            && board[p + deltaj[k]] == EMPTY) {
          mark_dragon(p, mf, 2);
          break;
        }
      }
    }
  }

  /* Gaps between consecutive corners; two corners on the edge never
   * leave one. */
  int result = 1;
  for (int k = 0; k < ncorners; k++) {
    /* Each corner with the next, then the first with the last. */
    int a = k + 1 < ncorners ? corners[k] : corners[0];
    int b = k + 1 < ncorners ? corners[k + 1] : corners[ncorners - 1];
    if (is_edge_vertex(a) && is_edge_vertex(b))
      continue;
    int dist = square_dist(a, b);
    if (dist > 60) {
      result = 0;
      break;
    }
    if (dist >= 28)
      result = 2;
  }

  /* The whole goal must lie inside. */
  if (result != 0) {
    int border = 0;
    for (int g = BOARDMIN; g < POS_ARRAY_SIZE; g++) {
      if (!on_board(g) || !mf[g])
        continue;
      if (mn[g] == 0) {
        result = 0;
        break;
      }
      if (mn[g] == 2)
        border = 1;
    }
    if (result != 0 && border)
      result = 2;
  }

  if (goal_stones == 1 && result == 2 && mn[pos] == 2)
    result = 0;
  else {
    /* A jump to an own stone outside the polygon gets out. */
    for (int g = BOARDMIN; g < POS_ARRAY_SIZE && result != 0; g++) {
      if (!on_board(g) || !mf[g])
        continue;
      for (int k = 0; k < 4; k++) {
        int d = delta[k];
        int side = delta[(k + 1) % 4];
        if (board[g + d] == EMPTY && on_board(g + 2 * d)
            && board[g + 2 * d] == color && mn[g + 2 * d] != 1
            && on_board(g + d + side) && board[g + d + side] != OTHER_COLOR(color)
            && on_board(g + d - side)
            && board[g + d - side] != OTHER_COLOR(color)) {
          result = 0;
          break;
        }
      }
    }
  }

  if (show == 1 || (show == 2 && result != 0))
    show_surround_map(mf, mn);

  if (result != 0 && apos == 0 && surround_pointer < MAX_SURROUND) {
    surroundings[surround_pointer].dragon_id = dragon[pos].id;
    memcpy(surroundings[surround_pointer].map, mn, sizeof(mn));
    surround_pointer++;
  }

  if (surround_size != NULL) {
    int size = 0;
    for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++)
      if (on_board(p) && mn[p] == 1)
        size++;
    *surround_size = size;
  }
  return result;
}

int compare_angles(int a, int b)
{
  if (a == pivot)
    return 1;
  if (b == pivot)
    return -1;
  int ai = POS_ROW(a) - POS_ROW(pivot);
  int aj = POS_COL(a) - POS_COL(pivot);
  int bi = POS_ROW(b) - POS_ROW(pivot);
  int bj = POS_COL(b) - POS_COL(pivot);

  if (aj == 0) {
    if (ai > 0)
      return bj == 0 && bi > 0 ? 0 : -1;
    if (bj > 0)
      return -1;
    if (bj < 0 || bi > 0)
      return 1;
    return 0;
  }

  float sa = (float) (ai / sqrt((double) (ai * ai + aj * aj)));
  float sb = (float) (bi / sqrt((double) (bi * bi + bj * bj)));
  if (aj > 0) {
    if (bj <= 0 || sa > sb)
      return 1;
    if (sa == sb)
      return 0;
    return -1;
  }
  if (bj > 0)
    return -1;
  if (sa < sb)
    return 1;
  if (sa == sb)
    return 0;
  return -1;
}

int is_surrounded(int pos)
{
  struct dragon_info_record *info = dragon_info_at(pos);
  return info != NULL ? info->surround_status : 0;
}

int does_surround(int move, int dr)
{
  if (is_surrounded(dr) != 0)
    return 0;
  return compute_surroundings(dr, move, 0, NULL);
}

int surround_map(int dr, int pos)
{
  for (int k = 0; k < surround_pointer; k++)
    if (surroundings[k].dragon_id == dragon[dr].id)
      return surroundings[k].map[pos];
  return -1;
}

void reset_surround_data(void)
{
  surround_pointer = 0;
}

void show_surround_map(const char mf[POS_ARRAY_SIZE], const char mn[POS_ARRAY_SIZE])
{
  start_draw_board();
  for (int m = 0; m < board_size; m++)
    for (int n = 0; n < board_size; n++) {
      int pos = POINT_AT(m, n);
      int c;
      if (board[pos] == BLACK)
        c = 'X';
      else if (board[pos] == WHITE)
        c = 'O';
      else if (mn[pos])
        c = '*';
      else
        c = '.';
      int col = 0;
      if (mf[pos]) {
        if (mn[pos] == 1)
          col = 1;
        else if (mn[pos] == 2)
          col = 3;
        else
          col = 2;
      }
      else if (mn[pos] == 1)
        col = 4;
      else if (mn[pos] == 2)
        col = 6;
      draw_color_char(m, n, c, col);
    }
  end_draw_board();
}
