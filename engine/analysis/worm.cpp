/* Worms: the strings of the real position with everything the analysis
 * knows about each of them.  make_worms rebuilds the records; every stone
 * of a string holds a copy of the record written at the string's origin,
 * its stone with the smallest board index. */

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/analysis/worm_tactics.h"
#include "engine/board/board.h"
#include "engine/reading/reading.h"

int close_worms[BOARDMAX][MAX_CLOSE_WORMS];
int number_close_worms[BOARDMAX];
int close_black_worms[BOARDMAX][MAX_CLOSE_WORMS];
int number_close_black_worms[BOARDMAX];
int close_white_worms[BOARDMAX][MAX_CLOSE_WORMS];
int number_close_white_worms[BOARDMAX];

namespace {

/* The most points at one distance from a set of stones: the longest
 * list of equally close worms a point can have. */
const int MAX_EQUALLY_CLOSE = 2 * (MAX_BOARD - 1);

bool is_origin_stone(int pos)
{
  return ON_BOARD1(pos) && IS_STONE(board[pos]) && worm[pos].origin == pos;
}

/* Every on-board point; stones take the record of their origin. */
void propagate_all_origins(void)
{
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (is_origin_stone(pos))
      propagate_worm(pos);
}

/* Effective sizes (with both colours) and the close-worm tables: a
 * breadth-first growth from the stones of the colours in color_mask,
 * up to max_distance + 1 steps, collecting at each point the origins of
 * the closest worms. */
void do_compute_effective_worm_sizes(int color_mask,
                                     int cworms[BOARDMAX][MAX_CLOSE_WORMS],
                                     int ncworms[BOARDMAX], int max_distance)
{
  static int worms[BOARDMAX][MAX_EQUALLY_CLOSE];
  int nworms[BOARDMAX];
  int distance[BOARDMAX];

  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    nworms[pos] = 0;
    if (IS_STONE(board[pos]) && (board[pos] & color_mask)) {
      distance[pos] = 0;
      worms[pos][0] = worm[pos].origin;
      nworms[pos] = 1;
    }
    else
      distance[pos] = -1;
  }

  int found = 1;
  for (int dist = 0; found && dist <= max_distance; dist++) {
    found = 0;
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      if (!ON_BOARD1(pos) || distance[pos] != -1)
        continue;
      int reached = 0;
      for (int k = 0; k < 4; k++) {
        int n = pos + delta[k];
        if (!ON_BOARD1(n) || distance[n] != dist)
          continue;
        reached = 1;
        for (int a = 0; a < nworms[n]; a++) {
          int w = worms[n][a];
          int known = 0;
          for (int b = 0; b < nworms[pos]; b++)
            if (worms[pos][b] == w) {
              known = 1;
              break;
            }
          if (known)
            continue;
          ASSERT_TEXT(nworms[pos] < 2 * (board_size - 1),
                      "nworms[pos] < 2*(board_size-1)", pos);
          worms[pos][nworms[pos]++] = w;
        }
      }
      if (reached) {
        distance[pos] = dist + 1;
        found = 1;
      }
    }
  }

  if (color_mask == (WHITE | BLACK)) {
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      if (!ON_BOARD1(pos))
        continue;
      for (int a = 0; a < nworms[pos]; a++) {
        int w = worms[pos][a];
        if (board[pos] == EMPTY)
          worm[w].effective_size =
              (float) (worm[w].effective_size + 0.5 / nworms[pos]);
        else
          worm[w].effective_size += 1.0f;
      }
    }
    propagate_all_origins();
  }

  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD1(pos))
      continue;
    ncworms[pos] = nworms[pos] > MAX_CLOSE_WORMS ? 0 : nworms[pos];
    for (int a = 0; a < ncworms[pos]; a++)
      cworms[pos][a] = worms[pos][a];
  }
}

/* Unconditional life of both colours: stones that survive any number of
 * opponent moves in a row, the sure territory, and the stones dead in
 * it.  Written at every point directly. */
void mark_unconditional_life(void)
{
  static const int colors[2] = {WHITE, BLACK};
  int map[BOARDMAX];
  for (int c = 0; c < 2; c++) {
    int color = colors[c];
    unconditional_life(map, color);
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      if (!ON_BOARD1(pos) || map[pos] == 0)
        continue;
      if (board[pos] == color) {
        worm[pos].unconditional_life_status = ALIVE;
        if (map[pos] == 1)
          worm[pos].invincible = 1;
      }
      else if (board[pos] == EMPTY)
        worm[pos].unconditional_life_status =
            color == WHITE ? WHITE_TERRITORY : BLACK_TERRITORY;
      else
        worm[pos].unconditional_life_status = DEAD;
    }
  }
}

/* One pass of the higher-order liberty count: walks from pos through
 * stones of color and points marked in mx, never on from a ko point, and
 * counts (and marks) the empty points beside the walk that are not
 * marked yet and have no opponent stone next to them. */
void walk_liberties(int pos, int color, char mx[BOARDMAX],
                    char visited[BOARDMAX], int *count)
{
  visited[pos] = 1;
  if (is_ko_point(pos))
    return;
  int other = OTHER_COLOR(color);
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (board[n] != EMPTY || mx[n] || visited[n])
      continue;
    int touches_opponent = 0;
    for (int r = 0; r < 4; r++)
      if (board[n + delta[r]] == other)
        touches_opponent = 1;
    if (!touches_opponent) {
      (*count)++;
      mx[n] = 1;
      visited[n] = 1;
    }
  }
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (ON_BOARD1(n) && !visited[n] && (board[n] == color || mx[n]))
      walk_liberties(n, color, mx, visited, count);
  }
}

bool opponent_or_off(int pos, int other)
{
  return board[pos] == other || board[pos] == GRAY;
}

/* Liberties of orders 2 to 4 of the worm at origin w. */
void compute_higher_order_liberties(int w)
{
  int color = board[w];
  int other = OTHER_COLOR(color);
  char mx[BOARDMAX];
  memset(mx, 0, sizeof(mx));

  int lib1 = 0;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD1(pos) || board[pos] != EMPTY)
      continue;
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (ON_BOARD1(n) && board[n] == color && worm[n].origin == w) {
        mx[pos] = 1;
        lib1++;
        break;
      }
    }
  }
  ASSERT1(worm[w].liberties == lib1, w);

  /* A liberty squeezed on a line between opponent stones or the edge
   * leads nowhere. */
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!mx[pos])
      continue;
    if ((opponent_or_off(SOUTH(pos), other)
         && opponent_or_off(NORTH(pos), other))
        || (opponent_or_off(WEST(pos), other)
            && opponent_or_off(EAST(pos), other)))
      mx[pos] = 0;
  }

  int counts[3];
  for (int pass = 0; pass < 3; pass++) {
    char visited[BOARDMAX];
    memset(visited, 0, sizeof(visited));
    counts[pass] = 0;
    walk_liberties(w, color, mx, visited, &counts[pass]);
  }
  worm[w].order2_liberties = counts[0];
  worm[w].order3_liberties = counts[1];
  worm[w].order4_liberties = counts[2];
}

/* cutstone of the worm at origin w: 2 when it touches two opponent worms
 * that share no liberty, 1 when they share one.  Written at the origin
 * only; the genus step copies the record. */
void find_cutting_stone(int w)
{
  int other = OTHER_COLOR(board[w]);
  int w1 = 0;
  int w2 = 0;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD1(pos) || board[pos] != other || !neighbor_of_string(pos, w))
      continue;
    if (w1 == 0)
      w1 = worm[pos].origin;
    else if (worm[pos].origin != w1)
      w2 = worm[pos].origin;
  }
  if (w2 == 0)
    return;
  worm[w].cutstone = count_common_libs(w1, w2) > 0 ? 1 : 2;
  if (debug & DEBUG_WORMS)
    gprintf("Worm at %1m has w1 %1m and w2 %1m, cutstone %d\n", w, w1, w2,
            worm[w].cutstone);
}

void mark_component(int pos, int w, char mg[BOARDMAX])
{
  int stack_points[BOARDMAX];
  int top = 0;
  mg[pos] = 1;
  stack_points[top++] = pos;
  while (top > 0) {
    int p = stack_points[--top];
    for (int k = 0; k < 4; k++) {
      int n = p + delta[k];
      if (ON_BOARD1(n) && !mg[n]
          && !(IS_STONE(board[n]) && worm[n].origin == w)) {
        mg[n] = 1;
        stack_points[top++] = n;
      }
    }
  }
}

/* The number of regions the worm at origin w divides the rest of the
 * board into, minus one. */
int compute_genus(int w)
{
  char mg[BOARDMAX];
  memset(mg, 0, sizeof(mg));
  int regions = 0;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD1(pos) || mg[pos]
        || (IS_STONE(board[pos]) && worm[pos].origin == w))
      continue;
    mark_component(pos, w, mg);
    regions++;
  }
  return regions - 1;
}

/* The best capturable opponent worm next to (or diagonal to) the worm at
 * origin w, as its lunch when its capture is a clean win or a ko it
 * wins first. */
void find_lunch(int w)
{
  int other = OTHER_COLOR(board[w]);
  int best = 0;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD1(pos) || board[pos] != other)
      continue;
    int beside = 0;
    for (int k = 0; k < 8 && !beside; k++) {
      int n = pos + delta[k];
      if (ON_BOARD1(n) && board[n] == board[w] && worm[n].origin == w)
        beside = 1;
    }
    if (!beside || worm[pos].attack_code_list[0] == 0 || is_ko_point(pos))
      continue;
    if (best == 0 || worm[pos].cutstone > worm[best].cutstone
        || (worm[pos].cutstone == worm[best].cutstone
            && worm[pos].liberties < worm[best].liberties))
      best = pos;
  }
  if (best != 0 && (worm[best].attack_code_list[0] == WIN
                    || worm[best].attack_code_list[0] == KO_A)) {
    if (debug & DEBUG_WORMS)
      gprintf("lunch found for %1m at %1m\n", w, worm[best].origin);
    worm[w].lunch = worm[best].origin;
  }
  else
    worm[w].lunch = 0;
  propagate_worm(w);
}

/* Floods from the worm at origin w through its stones and the empty
 * points, collecting the colours of the other stones on the border and
 * counting the empty edge points of the flood. */
void cavity_recurse(int pos, char mx[BOARDMAX], int *border_color,
                    int *edge, int w)
{
  ASSERT1(mx[pos] == 0, pos);
  mx[pos] = 1;
  if (board[pos] == EMPTY && is_edge_vertex(pos))
    (*edge)++;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (!ON_BOARD1(n) || mx[n])
      continue;
    if (board[n] == EMPTY || (IS_STONE(board[n]) && worm[n].origin == w))
      cavity_recurse(n, mx, border_color, edge, w);
    else if (IS_STONE(board[n]))
      *border_color |= board[n];
  }
}

/* A cramped worm without cutting power or lunch inside an area bounded by
 * stones of one colour only is of no importance. */
void find_inessential(int w)
{
  if (worm[w].genus != 0 || worm[w].order2_liberties != 0
      || worm[w].cutstone != 0 || worm[w].lunch != 0)
    return;
  char mx[BOARDMAX];
  memset(mx, 0, sizeof(mx));
  int border_color = EMPTY;
  int edge = 0;
  cavity_recurse(w, mx, &border_color, &edge, w);
  if (border_color == EMPTY) {
    int pos = w;
    ASSERT1(border_color == EMPTY
                    && ((pos == 0 && stones_on_board(BLACK | WHITE) == 0)
                        || (pos != 0
                            && stones_on_board(BLACK | WHITE)
                                   == countstones(pos))), pos);
    return;
  }
  if (border_color != (WHITE | BLACK) && edge <= 2) {
    worm[w].inessential = 1;
    propagate_worm(w);
    if (debug & DEBUG_WORMS)
      gprintf("Worm %1m identified as inessential.\n", w);
  }
}

}  // namespace

void make_worms(void)
{
  ASSERT1(stackp == 0, 0);

  /* 1. The records, one per string, written at its origin. */
  memset(worm, 0, sizeof(worm));
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD1(pos) || worm[pos].origin != 0)
      continue;
    worm[pos].color = board[pos];
    worm[pos].origin = pos;
    worm[pos].unconditional_life_status = UNKNOWN;
    worm[pos].effective_size = 0.0f;
    worm[pos].inessential = 0;
    worm[pos].invincible = 0;
    if (IS_STONE(board[pos])) {
      worm[pos].liberties = countlib(pos);
      worm[pos].size = countstones(pos);
      propagate_worm(pos);
    }
  }

  /* 2. Nothing more on an empty board. */
  if (stones_on_board(BLACK | WHITE) == 0)
    return;

  /* 3. Effective sizes and the closest worms. */
  do_compute_effective_worm_sizes(BLACK | WHITE, close_worms,
                                  number_close_worms, 3);
  do_compute_effective_worm_sizes(BLACK, close_black_worms,
                                  number_close_black_worms, 5);
  do_compute_effective_worm_sizes(WHITE, close_white_worms,
                                  number_close_white_worms, 5);

  /* 4. Unconditional life. */
  mark_unconditional_life();

  /* 5. Attack and defence points. */
  find_worm_attacks_and_defenses();
  ASSERT1(stackp == 0, 0);

  /* 6. Liberties of orders 2 to 4. */
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (is_origin_stone(pos)) {
      compute_higher_order_liberties(pos);
      worm[pos].cutstone = 0;
      worm[pos].cutstone2 = 0;
      propagate_worm(pos);
    }

  /* 7. Cutting stones. */
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (is_origin_stone(pos))
      find_cutting_stone(pos);

  /* 8. Genus. */
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (is_origin_stone(pos)) {
      worm[pos].genus = compute_genus(pos);
      propagate_worm(pos);
    }

  /* 9. and 10. More tactical points from both sides' moves and from
   * adjacent capturable strings. */
  improve_worm_tactical_points();
  find_adjacent_capturable_defenses();
  ASSERT1(stackp == 0, 0);

  /* 11. Lunches. */
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (is_origin_stone(pos))
      find_lunch(pos);

  /* 12. Threats. */
  if (!disable_threat_computation)
    find_worm_threats();
  ASSERT1(stackp == 0, 0);

  /* 13. Inessential worms. */
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (is_origin_stone(pos))
      find_inessential(pos);
}

void propagate_worm(int pos)
{
  ASSERT1(stackp == 0, pos);
  ASSERT1(IS_STONE(board[pos]), pos);
  int stones[MAX_BOARD * MAX_BOARD];
  int n = findstones(pos, MAX_BOARD * MAX_BOARD, stones);
  for (int k = 0; k < n; k++)
    if (stones[k] != pos)
      worm[stones[k]] = worm[pos];
}

int is_worm_origin(int w, int pos)
{
  return worm[w].origin == pos;
}

int is_same_worm(int w1, int w2)
{
  return worm[w1].origin == worm[w2].origin;
}

void get_lively_stones(int color, char safe_stones[BOARDMAX])
{
  memset(safe_stones, 0, BOARDMAX);
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD1(pos) || !IS_STONE(board[pos]))
      continue;
    if (worm[pos].attack_code_list[0] == 0
        || (board[pos] == color && worm[pos].defense_code_list[0] != 0))
      safe_stones[pos] = 1;
  }
}

void compute_worm_influence(void)
{
  char safe_stones[BOARDMAX];
  get_lively_stones(BLACK, safe_stones);
  compute_influence(BLACK, safe_stones, NULL, &initial_black_influence,
                    NO_MOVE, "initial black influence");
  get_lively_stones(WHITE, safe_stones);
  compute_influence(WHITE, safe_stones, NULL, &initial_white_influence,
                    NO_MOVE, "initial white influence");
}

namespace {

void write_point_list(FILE *out, const char *none, const char *heading,
                      const int points[MAX_TACTICAL_POINTS],
                      const int codes[MAX_TACTICAL_POINTS])
{
  if (codes[0] == 0) {
    gfprintf(out, "%s", none);
    return;
  }
  gfprintf(out, "%s", heading);
  for (int k = 0; k < MAX_TACTICAL_POINTS && codes[k] != 0; k++) {
    if (k > 0)
      gfprintf(out, ",");
    gfprintf(out, " %1m: %s", points[k], result_to_string(codes[k]));
  }
  gfprintf(out, "\n;");
}

}  // namespace

void write_worm_report(FILE *out, int pos)
{
  if (!ON_BOARD1(pos) || board[pos] == EMPTY) {
    gfprintf(out, "There is no worm at %1m\n", pos);
    return;
  }
  /* The tactical lists are read at the origin, where they are complete. */
  const struct worm_record *w = &worm[worm[pos].origin];
  gfprintf(out, "*** worm at %1m:\n", pos);
  gfprintf(out, "color: %s; origin: %1m; size: %d; effective size: %f\n",
           w->color == WHITE ? "White" : "Black", w->origin, w->size,
           w->effective_size);
  gfprintf(out, "liberties: %d order 2 liberties:%d order 3:%d order 4:%d\n",
           w->liberties, w->order2_liberties, w->order3_liberties,
           w->order4_liberties);
  write_point_list(out, "no attack point, ", "attack point(s):",
                   w->attack_point_list, w->attack_code_list);
  write_point_list(out, "no defense point, ", "defense point(s):",
                   w->defense_point_list, w->defense_code_list);
  write_point_list(out, "no attack threat point, ", "attack threat point(s):",
                   w->attack_threat_point_list, w->attack_threat_code_list);
  write_point_list(out, "no defense threat point, ",
                   "defense threat point(s):", w->defense_threat_point_list,
                   w->defense_threat_code_list);
  if (w->lunch != 0)
    gfprintf(out, "lunch at %1m\n", w->lunch);
  gfprintf(out, "cutstone: %d, cutstone2: %d\n", w->cutstone, w->cutstone2);
  gfprintf(out, "genus: %d, ", w->genus);
  gfprintf(out, w->inessential ? "inessential: YES, " : "inessential: NO, ");
  gfprintf(out, w->invincible ? "invincible: YES, \n" : "invincible: NO, \n");
  gfprintf(out, "unconditional status %s\n",
           status_to_string(w->unconditional_life_status));
}

void report_worm(int m, int n)
{
  write_worm_report(stderr, POINT_AT(m, n));
}

void ascii_report_worm(char *string)
{
  int m, n;
  if (string_to_location(board_size, string, &m, &n))
    report_worm(m, n);
}
