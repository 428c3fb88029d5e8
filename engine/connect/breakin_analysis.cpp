/* Break-in analysis of territories: each territory region is tested
 * against up to ten lively intruder strings; what they can reach is
 * erased from the influence record and their first break-in moves are
 * recorded for the move generator. */

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/connect/breakin.h"
#include "engine/movegen/move_reasons.h"
#include "engine/owl/owl.h"

#define MAX_INTRUDERS 10
#define ERASE_LIST_SIZE 400

break_in_data break_in_list[MAX_BREAK_INS];
int num_break_ins = 0;

void clear_break_in_list(void)
{
  num_break_ins = 0;
}

// Adds an expand-territory reason for each recorded break-in whose intruder point still holds a
// stone of color.
void break_in_move_reasons(int color)
{
  for (int k = 0; k < num_break_ins; k++)
    if (board[break_in_list[k].intruder] == color)
      add_expand_territory_move(break_in_list[k].break_move);
}

// Counts the on-board orthogonal neighbours that have a nonzero goal mark.
static int marked_neighbors(const char goal[400], int pos)
{
  int n = 0;
  for (int k = 0; k < 4; k++) {
    int p = pos + delta[k];
    if (ON_BOARD(p) && goal[p])
      n++;
  }
  return n;
}

/* The smallest row-plus-column distance between pos and a stone of the
 * string at str. */
static int distance_to_string(int pos, int str)
{
  int stones[MAXSTACK];
  int n = findstones(str, MAXSTACK, stones);
  // With no stones found the result stays 1000. A point at row 3 column 4 and a stone at row 5
  // column 2 give 2 + 2 = 4.
  int best = 1000;
  for (int k = 0; k < n; k++) {
    int di = POS_ROW(pos) - POS_ROW(stones[k]);
    int dj = POS_COL(pos) - POS_COL(stones[k]);
    int d = (di < 0 ? -di : di) + (dj < 0 ? -dj : dj);
    if (d < best)
      best = d;
  }
  return best;
}

// Shrinks goal to the points an intruder, followed along the queue of conn, can plausibly reach;
// each kept point has at least two goal neighbours. When the owner moves, points too costly to
// reach are dropped and only the largest connected part stays.
void compute_smaller_goal(int owner, int side_to_move,
                          connection_record *conn, const char goal[400],
                          char smaller_goal[400])
{
  int intruder = OTHER_COLOR(owner);
  int owner_to_move = (side_to_move == owner);
  std::memset(smaller_goal, 0, 400);
  /* Counts are carried along the queue; an entry whose predecessor was
   * never reached counts from 0. */
  int count[BOARDMAX];
  for (int p = 0; p < BOARDMAX; p++)
    count[p] = 0;

  for (int k = 0; k < conn->queue_end; k++) {
    int pos = conn->queue[k];
    // Each intruder stone outside the goal crossed on the way adds its distance from the previous
    // point, capped at 3; a count above 2 drops the point, so stones at distances 1 and 2 give 3
    // and exclude everything behind them.
    if (owner_to_move) {
      int pred = conn->predecessor[pos];
      if (pred == NO_MOVE)
        count[pos] = 0;
      else {
        count[pos] = count[pred];
        if (board[pos] == intruder && !goal[pos]) {
          int d = distance_to_string(pred, pos);
          count[pos] += d < 3 ? d : 3;
        }
      }
      if (count[pos] > 2)
        continue;
    }
    if (!goal[pos])
      continue;
    int neighbors = marked_neighbors(goal, pos);
    // A point is kept when its goal mark equals the intruder's colour value, or when it is empty,
    // and two or more of its neighbours are in the goal.
    if (goal[pos] == intruder) {
      if (neighbors >= 2)
        smaller_goal[pos] = 1;
    }
    else if (board[pos] == EMPTY && neighbors >= 2)
      smaller_goal[pos] = 1;
  }

  // With the intruder to move, separate pieces are all kept.
  if (!owner_to_move)
    return;

  /* Keep only the largest orthogonally connected part. */
  int part[BOARDMAX];
  std::memset(part, 0, sizeof part);
  int best_part = 0, best_size = 0, parts = 0;
  // Flood fill with an explicit stack; parts are found in queue order, and on equal sizes the
  // earlier part wins.
  for (int k = 0; k < conn->queue_end; k++) {
    int start = conn->queue[k];
    if (!smaller_goal[start] || part[start])
      continue;
    parts++;
    int stack_points[BOARDMAX];
    int top = 0, size = 0;
    stack_points[top++] = start;
    part[start] = parts;
    while (top > 0) {
      int p = stack_points[--top];
      size++;
      for (int d = 0; d < 4; d++) {
        int q = p + delta[d];
        if (ON_BOARD(q) && smaller_goal[q] && !part[q]) {
          part[q] = parts;
          stack_points[top++] = q;
        }
      }
    }
    if (size > best_size) {
      best_size = size;
      best_part = parts;
    }
  }
  for (int p = 0; p < 400; p++)
    if (smaller_goal[p] && part[p] != best_part)
      smaller_goal[p] = 0;
}

/* Appends to the erase list while there is room. */
static int append_erase(int list[], int *j, int pos, const char *tag)
{
  // Returns 0 without storing once the list holds ERASE_LIST_SIZE entries.
  if (*j >= ERASE_LIST_SIZE)
    return 0;
  list[(*j)++] = pos;
  if (debug & DEBUG_TERRITORY)
    gprintf("Erasing territory at %1m -%s.\n", pos, tag);
  return 1;
}

// White territory has a positive value and black territory a negative one.
static int is_territory_of(const influence_record *q, int pos, int color)
{
  if (color == WHITE)
    return q->territory_value[pos] > 0.0f;
  return q->territory_value[pos] < 0.0f;
}

// Tests one territory region against up to MAX_INTRUDERS intruder strings and erases from q the
// points they break into.
static void break_region(int side_to_move, influence_record *q, int store,
                         const territory_segmentation_record *seg, int region)
{
  static connection_record conn_a;
  static connection_record conn_b;
  int owner = seg->region_color[region];
  int intruder = OTHER_COLOR(owner);
  char goal[400];
  std::memset(goal, 0, sizeof goal);
  int open_points = 0;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (ON_BOARD(pos) && seg->region_map[pos] == region) {
      goal[pos] = 1;
      if (board[pos] != owner)
        open_points++;
    }
  // Regions with 9 or fewer non-owner points are not tested; a 12-point region with 3 owner stones
  // has 9 and is skipped.
  if (open_points <= 9)
    return;

  // With the intruder to move, empty points just outside the region that touch two or more empty
  // region points join the goal, marked 2 instead of 1.
  if (side_to_move == intruder)
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      if (!ON_BOARD(pos) || goal[pos] || board[pos] != EMPTY)
        continue;
      int n = 0;
      for (int k = 0; k < 4; k++) {
        int p = pos + delta[k];
        if (board[p] == EMPTY && goal[p] == 1)
          n++;
      }
      if (n >= 2)
        goal[pos] = 2;
    }

  if (debug & DEBUG_BREAKIN) {
    gprintf("Trying to break (%C to move) %C's territory ", side_to_move,
            owner);
    goaldump(goal);
  }

  init_connection_data(intruder, goal, NO_MOVE, 3.01f, &conn_a, 1);
  // s is where the goal's own seed entries end; every later entry lies outside the goal.
  int s = conn_a.queue_end;
  spread_connection_distances(intruder, &conn_a);
  sort_connection_queue_tail(&conn_a);

  int candidates[MAX_INTRUDERS];
  int num_candidates = 0;
  /* With no entry beyond the goal's own there are no candidates. */
  if (s < conn_a.queue_end && conn_a.distance[conn_a.queue[s]] <= 6.001f) {
    char marked[BOARDMAX];
    std::memset(marked, 0, sizeof marked);
    // Candidates are taken in distance order up to bound plus 1.001; bound starts at 5 and becomes
    // the first candidate's distance, so a first candidate at 2.3 admits later ones up to 3.301.
    float bound = 5.0f;
    for (int k = s; k < conn_a.queue_end; k++) {
      int pos = conn_a.queue[k];
      if ((double) conn_a.distance[pos] > bound + 1.001)
        break;
      if (board[pos] != intruder || !influence_considered_lively(q, pos))
        continue;
      // A lively stone whose predecessor chain reaches a string already examined is skipped; the
      // walk stops after BOARDMAX steps at most.
      int x = pos;
      int met = 0;
      for (int steps = 0; steps < BOARDMAX; steps++) {
        int pred = conn_a.predecessor[x];
        if (pred == NO_MOVE)
          break;
        if (IS_STONE(board[pred]))
          pred = find_origin(pred);
        if (marked[pred]) {
          met = 1;
          break;
        }
        x = pred;
      }
      marked[pos] = 1;
      if (met)
        continue;
      candidates[num_candidates++] = pos;
      if (num_candidates == 1)
        bound = conn_a.distance[pos];
      if (num_candidates == MAX_INTRUDERS)
        break;
    }
  }

  int erase[ERASE_LIST_SIZE];
  int count = 0;
  for (int c = 0; c < num_candidates; c++) {
    int str = candidates[c];
    // The reach is wider when the intruder moves first.
    float cutoff = side_to_move == intruder ? 3.01f : 2.81f;
    compute_connection_distances(str, NO_MOVE, cutoff, &conn_b, 1);
    sort_connection_queue_tail(&conn_b);
    expand_connection_queue(&conn_b);
    char smaller[400];
    compute_smaller_goal(owner, side_to_move, &conn_b, goal, smaller);
    if (debug & DEBUG_BREAKIN) {
      gprintf("Trying to break in from %1m to:\n", str);
      goaldump(smaller);
    }
    int first_move = NO_MOVE;
    // Each round shrinks the goal and asks again; with the owner to move it ends once block_off
    // succeeds, with the intruder to move once break_in fails. Every listed point is a goal point,
    // so each round clears at least one and the loop ends.
    for (;;) {
      int move = NO_MOVE;
      if (side_to_move == intruder) {
        if (!break_in(str, smaller, &move))
          break;
      }
      else if (block_off(str, smaller, nullptr))
        break;

      int j = count;
      if (move != NO_MOVE && ON_BOARD1(move) && goal[move])
        append_erase(erase, &j, move, "a");
      // Besides the break-in move, up to four goal points entered from outside the goal are
      // listed, each within 0.31 of the nearest one found, with 3.5 as the starting bound; this
      // runs only when the first queue entry lies within 3.81.
      if (conn_b.queue_end > 0
          && conn_b.distance[conn_b.queue[0]] <= 3.81f) {
        float m = 3.5f;
        for (int k = 0; k < conn_b.queue_end && j < count + 4; k++) {
          int pos = conn_b.queue[k];
          if ((double) conn_b.distance[pos] > m + 0.31)
            break;
          int pred = conn_b.predecessor[pos];
          if (goal[pos] && (!ON_BOARD1(pred) || !goal[pred])) {
            if (!append_erase(erase, &j, pos, "b"))
              break;
            if (conn_b.distance[pos] < m)
              m = conn_b.distance[pos];
          }
        }
      }
      if (j == count)
        break;

      // Each removed point costs one plus its remaining goal neighbours; once the total passes 4
      // the list is cut there, so one round takes away only a small piece.
      int counter = 0;
      for (int e = count; e < j; e++) {
        int pos = erase[e];
        if (!goal[pos])
          continue;
        goal[pos] = 0;
        counter++;
        counter += marked_neighbors(goal, pos);
        if (counter > 4) {
          j = e;
          break;
        }
      }
      count = j;
      compute_smaller_goal(owner, side_to_move, &conn_b, goal, smaller);
      if (debug & DEBUG_BREAKIN) {
        gprintf("Now trying to break to smaller goal:\n");
        goaldump(smaller);
      }
      if (first_move == NO_MOVE && move != NO_MOVE)
        first_move = move;
    }
    // Only the first break-in move of each string is recorded, and only while the list has room.
    if (store && first_move != NO_MOVE && num_break_ins < MAX_BREAK_INS) {
      break_in_list[num_break_ins].intruder = str;
      break_in_list[num_break_ins].break_move = first_move;
      num_break_ins++;
    }
  }

  /* Points of the widened goal can be the intruder's own territory;
   * those are not the owner's to lose. */
  for (int e = 0; e < count; e++)
    if (!is_territory_of(q, erase[e], intruder))
      influence_erase_territory(q, erase[e], owner);
}

void break_territories(int side_to_move, influence_record *q, int store)
{
  // Runs only when experimental_break_in is on and level is above 9; regions are numbered from 1.
  if (!experimental_break_in || level <= 9)
    return;
  static territory_segmentation_record seg;
  influence_get_territory_segmentation(q, &seg);
  for (int region = 1; region <= seg.number_of_regions; region++)
    break_region(side_to_move, q, store, &seg, region);
}
