/* Dragons: worms of one colour that the connection patterns join into one
 * group.  make_dragons builds the per-point dragon records and the
 * per-dragon records behind dragon2, and drives the life-and-death
 * analysis of the position: eyes, genus, escape, weakness, neighbours,
 * the surround test, owl reading, statuses and safeties.
 *
 * Upward calls: the owl readers (owl_attack, owl_defend, owl_does_defend,
 * owl_threaten_attack, owl_threaten_defense, owl_substantial) and the
 * capturing-race analysis (semeai) are reached from here, and add_lunch of
 * the move-reason store. */

#include <cstring>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/analysis/dragon_steps.h"
#include "engine/analysis/phase_marks.h"
#include "engine/board/board.h"
#include "engine/movegen/move_reasons.h"
#include "engine/owl/semeai.h"
#include "engine/reading/reading.h"

// Stays 0 while dragons may still be joined: join_dragons at stackp 0 asserts it is 0,
// make_dragons sets it to 1 once the per-dragon records exist, and find_neighbor_dragons and
// are_neighbor_dragons depend on it being 1.
int dragon2_initialized = 0;
// For each worm origin, the origin of the next worm in its dragon, with 0 ending the chain. The
// chain starts at the dragon origin, and join_dragons links the whole chain of the absorbed dragon
// onto its end.
int next_worm_list[POS_ARRAY_SIZE];
// Both counts are dragons whose crude status is not DEAD, set by count_lively_dragons only when
// make_dragons runs to its end.
int lively_white_dragons = 0;
int lively_black_dragons = 0;
char thrashing_stone[POS_ARRAY_SIZE];
// 1 at a half or false eye point counted as territory by compute_false_eye_territory, otherwise 0.
int false_eye_territory[POS_ARRAY_SIZE];
int forced_backfilling_moves[POS_ARRAY_SIZE];
// Dragon origins of the hypothetical position inside reading: seeded with string origins by
// compute_new_dragons and merged by join_dragons when stackp > 0; empty points hold 0.
int new_dragon_origins[POS_ARRAY_SIZE];

namespace {

/* The per-dragon records; never empty, so that dragon2 is never null once
 * dragons have been built, even on an empty board. */
std::vector<struct dragon_info_record> dragon2_storage;

bool is_worm_origin_stone(int pos)
{
  return on_board(pos) && IS_STONE(board[pos]) && worm[pos].origin == pos;
}

/* Dragon ids follow the first stone of each dragon in board order. */
void number_dragons(void)
{
  // Relies on the ids of -1 and number_of_dragons of 0 left by initialize_dragon_data. Example: a
  // dragon with stones at 30 and 50 and origin 50 gets its id at 30, because the origin's id is
  // set there, and 50 then copies it. The ids run from 0 to number_of_dragons - 1.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!on_board(pos) || !IS_STONE(board[pos]))
      continue;
    int origin = dragon[pos].origin;
    if (dragon[origin].id == -1)
      dragon[origin].id = number_of_dragons++;
    dragon[pos].id = dragon[origin].id;
  }
}

void allocate_dragon2(void)
{
  // At least one record, so data() is non-null and the assertion below holds even with no stones.
  dragon2_storage.assign(number_of_dragons > 0 ? number_of_dragons : 1,
                         dragon_info_record());
  dragon2 = dragon2_storage.data();
  ASSERT_NOT_NULL(dragon2, 0);
  // Every id gets its origin here; the loop below only runs over real dragons, so on an empty
  // board the single record keeps its value-initialised fields.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (on_board(pos) && IS_STONE(board[pos]) && dragon[pos].origin == pos)
      dragon2[dragon[pos].id].origin = pos;
  for (int d = 0; d < number_of_dragons; d++) {
    struct dragon_info_record *r = &dragon2[d];
    r->neighbors = 0;
    r->hostile_neighbors = 0;
    r->moyo_size = -1;
    r->moyo_territorial_value = 0.0f;
    r->safety = -1;
    r->escape_route = 0;
    r->genus.a = r->genus.b = r->genus.c = r->genus.d = 0;
    r->heye = 0;
    r->lunch = 0;
    r->surround_status = 0;
    r->semeais = 0;
    r->semeai_defense_point = 0;
    r->semeai_attack_point = 0;
    r->owl_status = UNCHECKED;
    r->owl_threat_status = UNCHECKED;
    r->owl_attack_point = 0;
    r->owl_attack_code = 0;
    r->owl_attack_certain = 1;
    r->owl_2nd_attack_point = 0;
    r->owl_defense_point = 0;
    r->owl_defense_code = 0;
    r->owl_defense_certain = 1;
    r->owl_2nd_defense_point = 0;
  }
}

/* The lunch of each dragon: the best lunch of its worms that can be
 * saved; each such lunch is also registered for the move generator. */
void find_dragon_lunches(void)
{
  // add_lunch runs for every worm whose lunch has a nonzero first defense code, before it is known
  // whether that lunch becomes the dragon's.
  for (int w = BOARDMIN; w < POS_ARRAY_SIZE; w++) {
    if (!is_worm_origin_stone(w) || worm[w].lunch == 0)
      continue;
    int food = worm[w].lunch;
    if (worm[food].defense_code_list[0] == 0)
      continue;
    add_lunch(w, food);
    struct dragon_info_record *d = &dragon2[dragon[w].id];
    // Preference: a higher cutstone value wins; on equal cutstone, fewer liberties wins; on a full
    // tie the lunch met first in board order stays.
    if (d->lunch == 0 || worm[food].cutstone > worm[d->lunch].cutstone
        || (worm[food].cutstone == worm[d->lunch].cutstone
            && worm[food].liberties < worm[d->lunch].liberties)) {
      if (verbose)
        gprintf("at %1m setting %1m.lunch to %1m (cutstone=%d)\n", w,
                dragon[w].origin, food, worm[food].cutstone);
      d->lunch = food;
    }
  }
}

/* The value and vital points of every eye space of both colours. */
void compute_eye_values(void)
{
  // Each eye space is valued once, at its origin, for the colour it belongs to; a point can be an
  // origin in both black_eye and white_eye.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!on_board(pos))
      continue;
    for (int c = 0; c < 2; c++) {
      int color = c == 0 ? BLACK : WHITE;
      struct eye_space_record *eye = c == 0 ? black_eye : white_eye;
      if (eye[pos].origin != pos || eye[pos].color != color)
        continue;
      struct eye_value_record value;
      int attack_point;
      int defense_point;
      compute_eyes(pos, &value, &attack_point, &defense_point, eye, half_eye,
                   1);
      eye[pos].value = value;
      eye[pos].attack_point = attack_point;
      eye[pos].defense_point = defense_point;
      propagate_eye(pos, eye);
      if (debug & 0x2)
        gprintf(color == BLACK ? "Black eyespace at %1m: %s\n"
                               : "White eyespace at %1m: %s\n",
                pos, eyevalue_to_string(&value));
    }
  }
}

/* Counts the eyes of eye_color reached from the string str through its
 * liberties and the stones of its dragon, leaving out the eye space at
 * eye_pos; stops once two are found. */
void connected_to_eye_recurse(int eye_pos, int str, int color, int eye_color,
                              struct eye_space_record *eye, char *visited,
                              char *counted, int *count)
{
  // Marking the whole string first stops the recursion from coming back to it through another
  // liberty.
  mark_string(str, visited, 1);
  int libs[MAXCHAIN];
  int liberties = findlib(str, MAXCHAIN, libs);
  // The count is capped to what fits in libs; liberties beyond MAXCHAIN are not looked at.
  if (liberties > MAXCHAIN)
    liberties = MAXCHAIN;
  for (int k = 0; k < liberties; k++) {
    int lib = libs[k];
    // counted is indexed by eye origin, so an eye space touched through several liberties or
    // strings adds its min_eyes + max_eyes once. Example: a space with min 1 and max 1 adds 2,
    // which alone ends the search.
    if (eye[lib].color == eye_color && lib != eye_pos
        && !counted[eye[lib].origin]) {
      counted[eye[lib].origin] = 1;
      *count += min_eyes(&eye[lib].value) + max_eyes(&eye[lib].value);
    }
  }
  if (*count >= 2)
    return;
  // The search goes on only through liberties not yet visited, into orthogonally adjacent strings
  // of the same colour and dragon.
  for (int k = 0; k < liberties; k++) {
    int lib = libs[k];
    if (visited[lib])
      continue;
    visited[lib] = 1;
    for (int r = 0; r < 4; r++) {
      int n = lib + delta[r];
      if (board[n] == color && is_same_dragon(n, str) && !visited[n])
        connected_to_eye_recurse(eye_pos, n, color, eye_color, eye, visited,
                                 counted, count);
      if (*count > 1)
        return;
    }
  }
}

/* Half and false eyes whose neighbouring stones each reach two more eyes
 * count as their colour's territory. */
void compute_false_eye_territory(void)
{
  // Works only on points with a nonzero half-eye type; the white eye space is tried first, so a
  // point in both spaces is treated as white.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!on_board(pos))
      continue;
    false_eye_territory[pos] = 0;
    if (half_eye[pos].type == 0)
      continue;
    int color;
    struct eye_space_record *eye;
    if (white_eye[pos].color == WHITE) {
      color = WHITE;
      eye = white_eye;
    }
    else if (black_eye[pos].color == BLACK) {
      color = BLACK;
      eye = black_eye;
    }
    else
      continue;
    // Enclosed means each orthogonal neighbour is off the board (GRAY), an own stone, or inside an
    // own eye space.
    int enclosed = 1;
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (!(board[n] == GRAY || board[n] == color || eye[n].color == color))
        enclosed = 0;
    }
    if (!enclosed)
      continue;
    // Every own stone next to the point must reach two eyes by itself; the first that fails
    // rejects the point.
    int connected = 1;
    for (int k = 0; k < 4 && connected; k++) {
      int n = pos + delta[k];
      if (board[n] != color)
        continue;
      char visited[POS_ARRAY_SIZE];
      char counted[POS_ARRAY_SIZE];
      memset(visited, 0, sizeof(visited));
      memset(counted, 0, sizeof(counted));
      // The point and its eight surrounding points, diagonals included, are marked visited before
      // the search, so it cannot walk through them.
      for (int r = 0; r < 8; r++)
        if (on_board(pos + delta[r]))
          visited[pos + delta[r]] = 1;
      visited[pos] = 1;
      int count = 0;
      connected_to_eye_recurse(pos, n, color, color, eye, visited, counted,
                               &count);
      if (count < 2)
        connected = 0;
    }
    if (connected)
      false_eye_territory[pos] = 1;
  }
}

/* Copies the record of each dragon's origin to its other points. */
void copy_origin_records(void)
{
  // Copies the whole record, id, statuses and sizes included; each stone only shows updates made
  // at its origin after this has run.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (on_board(pos) && IS_STONE(board[pos]))
      dragon[pos] = dragon[dragon[pos].origin];
}

/* Collects neighbour dragons: each dragon's area grows up to 5 steps
 * through points the initial influence gives to its colour; points that
 * two dragons reach at once, and adjacent areas, make neighbours. */
void find_neighbor_dragons(void)
{
  // Breadth-first growth: dragons holds the id reaching a point, -1 for an empty point not reached
  // and -2 for a point two dragons reach in the same step; distances holds the step, with 0 for
  // stones.
  ASSERT1(dragon2_initialized, 0);
  int dragons[POS_ARRAY_SIZE];
  int distances[POS_ARRAY_SIZE];
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!on_board(pos))
      continue;
    if (IS_STONE(board[pos])) {
      dragons[pos] = dragon[pos].id;
      distances[pos] = 0;
    }
    else {
      dragons[pos] = -1;
      distances[pos] = -1;
    }
  }

  // Stops after 5 steps or at the first step that reaches no new point. Contested points (-2) are
  // never grown from, because their dragons value is negative.
  for (int dist = 1; dist <= 5; dist++) {
    int found = 0;
    for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
      if (!on_board(p) || distances[p] != dist - 1 || dragons[p] < 0)
        continue;
      int color = dragon[dragon2[dragons[p]].origin].color;
      const struct influence_record *q =
          color == WHITE ? &initial_white_influence : &initial_black_influence;
      for (int k = 0; k < 4; k++) {
        int n = p + delta[k];
        if (!on_board(n) || (distances[n] >= 0 && distances[n] < dist))
          continue;
        // The first step is free; later steps need the point grown from to be in the dragon's own
        // area and the new point not to be the opponent's.
        if (dist > 1
            && (whose_area(q, p) != color
                || whose_area(q, n) == OTHER_COLOR(color)))
          continue;
        // A second dragon reaching a point in the same step marks it contested; the same dragon
        // arriving again changes nothing.
        if (distances[n] == dist) {
          if (dragons[n] != dragons[p])
            dragons[n] = -2;
        }
        else {
          dragons[n] = dragons[p];
          distances[n] = dist;
          found = 1;
        }
      }
    }
    if (!found)
      break;
  }

  // Checking only the north and east neighbours visits each adjacent pair once. The around list
  // can name one dragon twice; add_adjacent_dragons ignores a == b.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!on_board(pos))
      continue;
    if (dragons[pos] == -2) {
      int around[4];
      int n = 0;
      for (int k = 0; k < 4; k++)
        if (on_board(pos + delta[k]) && dragons[pos + delta[k]] >= 0)
          around[n++] = dragons[pos + delta[k]];
      for (int a = 0; a < n; a++)
        for (int b = a + 1; b < n; b++)
          add_adjacent_dragons(around[a], around[b]);
    }
    else if (dragons[pos] >= 0) {
      const int beside[2] = {NORTH(pos), EAST(pos)};
      for (int k = 0; k < 2; k++)
        if (on_board(beside[k]) && dragons[beside[k]] >= 0
            && dragons[beside[k]] != dragons[pos])
          add_adjacent_dragons(dragons[pos], dragons[beside[k]]);
    }
  }
}

/* The surround test of every dragon cuts its escape route: to nothing
 * when it is surrounded, to half when weakly surrounded. */
void surround_dragons(void)
{
  // Needs the escape routes from make_dragons step 11. Status 1 sets the route to 0; status 2
  // halves it with integer division, so 9 becomes 4.
  for (int d = 0; d < number_of_dragons; d++) {
    struct dragon_info_record *r = &dragon2[d];
    r->surround_status =
        compute_surroundings(r->origin, 0, 0, &r->surround_size);
    if (r->surround_status == 1) {
      r->escape_route = 0;
      if (debug & DEBUG_DRAGONS)
        gprintf("surrounded dragon found at %1m\n", r->origin);
    }
    else if (r->surround_status == 2) {
      r->escape_route /= 2;
      if (debug & DEBUG_DRAGONS)
        gprintf("weakly surrounded dragon found at %1m\n", r->origin);
    }
  }
}

void count_lively_dragons(void)
{
  lively_white_dragons = 0;
  lively_black_dragons = 0;
  for (int d = 0; d < number_of_dragons; d++) {
    int origin = dragon2[d].origin;
    if (dragon[origin].crude_status == DEAD)
      continue;
    if (dragon[origin].color == WHITE)
      lively_white_dragons++;
    else
      lively_black_dragons++;
  }
}

}  // namespace

// Each worm starts as a dragon of its own: each on-board point, empty ones too, takes the colour,
// origin and sizes of its worm, and ids go back to -1 for number_dragons.
void initialize_dragon_data(void)
{
  dragon2_initialized = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!on_board(pos))
      continue;
    dragon[pos].color = worm[pos].color;
    dragon[pos].origin = worm[pos].origin;
    dragon[pos].size = worm[pos].size;
    dragon[pos].effective_size = worm[pos].effective_size;
    dragon[pos].id = -1;
    dragon[pos].crude_status = UNKNOWN;
    dragon[pos].status = UNKNOWN;
    half_eye[pos].type = 0;
    half_eye[pos].value = 10.0f;
    if ((debug & DEBUG_DRAGONS) && is_worm_origin_stone(pos))
      gprintf("Initializing dragon from worm at %1m, size %d\n", pos,
              worm[pos].size);
  }
  memset(next_worm_list, 0, sizeof(next_worm_list));
  number_of_dragons = 0;
  memset(black_vital_points, 0, sizeof(black_vital_points));
  memset(white_vital_points, 0, sizeof(white_vital_points));
}

// All joins must happen before number_dragons. Once dragon2_initialized is 1, a join at stackp 0
// trips its assertion, and the ids and dragon2 no longer follow the origins.
void make_dragons(int skip_owl_analysis)
{
  /* 1. Every worm a dragon of its own. */
  initialize_dragon_data();

  /* 2. Cuts, and the connections that join dragons. */
  memset(cutting_points, 0, sizeof(cutting_points));
  // cutting_points is cleared just above so that only this position's cut patterns mark it;
  // find_cuts runs before find_connections.
  PHASE_END("dragons: start");
  find_cuts();
  PHASE_END("dragons: cut patterns");
  find_connections();
  PHASE_END("dragons: connection patterns");

  /* 3. and 4. Numbering and the per-dragon records. */
  number_dragons();
  allocate_dragon2();

  /* 5. No more joins; the eye spaces. */
  dragon2_initialized = 1;
  make_domains(black_eye, white_eye, 0);

  /* 6. to 9. Lunches, half and false eyes, eye values, false-eye
   * territory. */
  find_dragon_lunches();
  find_half_and_false_eyes(BLACK, black_eye, half_eye, NULL);
  find_half_and_false_eyes(WHITE, white_eye, half_eye, NULL);
  compute_eye_values();
  compute_false_eye_territory();
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (on_board(pos))
      forced_backfilling_moves[pos] = 0;

  /* 10. and 11. Genus and escape route. */
  for (int d = 0; d < number_of_dragons; d++)
    compute_dragon_genus(dragon2[d].origin, &dragon2[d].genus, 0);
  for (int d = 0; d < number_of_dragons; d++)
    dragon2[d].escape_route = compute_escape(dragon2[d].origin);

  /* 12. and 13. Moyo sizes and weakness before owl reading. */
  resegment_initial_influence();
  compute_refined_dragon_weaknesses();
  // Keeps the weakness as it stands before owl reading, for use after later steps have run.
  for (int d = 0; d < number_of_dragons; d++)
    dragon2[d].weakness_pre_owl = dragon2[d].weakness;

  /* 14. Crude status. */
  for (int d = 0; d < number_of_dragons; d++) {
    int origin = dragon2[d].origin;
    dragon[origin].crude_status = compute_crude_status(origin);
  }
  // Spreads each origin's crude status and id to all of its stones before the neighbour search
  // reads ids per point.
  copy_origin_records();

  /* 15. and 16. Neighbours and the surround test. */
  find_neighbor_dragons();
  surround_dragons();

  // With owl analysis skipped, the per-stone status stays UNKNOWN, the owl fields keep the values
  // allocate_dragon2 gave them, and the lively counts are not recounted.
  if (skip_owl_analysis)
    return;

  /* 18. to 20. Owl reading, statuses and owl threats. */
  PHASE_END("dragons: eyes, genus, escape, weakness");
  start_timer(2);
  read_owl_statuses();
  PHASE_END("dragons: owl statuses");
  time_report(2, "  owl reading", 0, 1.0);
  set_dragon_statuses();
  // Statuses and owl threats are written at the origins, so each pass is followed by a copy to all
  // stones.
  copy_origin_records();
  read_owl_threats();
  copy_origin_records();
  time_report(2, "  owl threats ", 0, 1.0);
  PHASE_END("dragons: owl threats");

  /* 21. to 23. Safety, statuses at every stone, inessential stones. */
  compute_dragon_safeties();
  // Only the status is copied here, not the whole record.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (on_board(pos) && IS_STONE(board[pos]))
      dragon[pos].status = dragon[dragon[pos].origin].status;
  revise_inessential_stones();

  /* 24. to 26. Capturing races, the thrashing dragon, lively counts. */
  semeai();
  time_report(2, "  semeai module", 0, 1.0);
  identify_thrashing_dragons();
  count_lively_dragons();
  PHASE_END("dragons: safety and races");
}

void join_dragons(int d1, int d2)
{
  // Inside reading only new_dragon_origins changes: every point labelled with d2's origin takes
  // d1's origin. Sizes, chains and the dragon array stay as they are.
  if (stackp > 0) {
    if (new_dragon_origins[d1] == new_dragon_origins[d2])
      return;
    ASSERT1(board[d1] == board[d2], d1);
    ASSERT1(IS_STONE(board[d1]), d1);
    int from = new_dragon_origins[d2];
    int to = new_dragon_origins[d1];
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (on_board(pos) && new_dragon_origins[pos] == from)
        new_dragon_origins[pos] = to;
    return;
  }

  int o1 = dragon[d1].origin;
  int o2 = dragon[d2].origin;
  if (o1 == o2)
    return;
  ASSERT1(board[d1] == board[d2], d1);
  ASSERT1(dragon2_initialized == 0, d1);
  ASSERT1(IS_STONE(board[d1]), d1);

  int origin;
  int other;
  // The origin whose worm is larger wins, with the lower position winning a tie. Example: two
  // worms of size 3 at 40 and 60 give origin 40.
  if (worm[o1].size > worm[o2].size
      || (worm[o1].size == worm[o2].size && o1 < o2)) {
    origin = o1;
    other = o2;
  }
  else {
    origin = o2;
    other = o1;
  }
  if (debug & DEBUG_DRAGONS)
    gprintf("joining dragon at %1m to dragon at %1m\n", other, origin);

  // Only the winning origin gets the summed sizes; the other stones see them after
  // copy_origin_records.
  dragon[origin].size = dragon[o1].size + dragon[o2].size;
  dragon[origin].effective_size =
      dragon[o1].effective_size + dragon[o2].effective_size;

  // The other dragon's chain is already terminated, so linking its origin to the end links all of
  // its worms.
  int last = origin;
  while (next_worm_list[last] != 0)
    last = next_worm_list[last];
  next_worm_list[last] = other;

  // Relabels every point of both dragons, which costs one full board scan per join.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (on_board(pos) && (dragon[pos].origin == o1 || dragon[pos].origin == o2))
      dragon[pos].origin = origin;
}

void compute_new_dragons(int new_origins[POS_ARRAY_SIZE])
{
  ASSERT1(stackp > 0, 0);
  int saved_cutting_points[POS_ARRAY_SIZE];
  // The real position's cutting points are saved and restored around the passes, so hypothetical
  // cuts never leak into them.
  memcpy(saved_cutting_points, cutting_points, sizeof(saved_cutting_points));
  memset(cutting_points, 0, sizeof(cutting_points));
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!on_board(pos))
      continue;
    new_dragon_origins[pos] = IS_STONE(board[pos]) ? find_origin(pos) : 0;
  }
  find_cuts();
  find_connections();
  memcpy(cutting_points, saved_cutting_points, sizeof(saved_cutting_points));
  // Covers the whole array, so off-board entries of the caller's array are set to 0.
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    new_origins[pos] = on_board(pos) ? new_dragon_origins[pos] : 0;
}

int is_same_dragon(int d1, int d2)
{
  // NO_MOVE matches only NO_MOVE.
  if (d1 == NO_MOVE || d2 == NO_MOVE)
    return d1 == d2;
  ASSERT1(ON_BOARD1(d1), d1);
  ASSERT1(ON_BOARD1(d2), d2);
  return dragon[d1].origin == dragon[d2].origin;
}

// Both lists are checked because add_adjacent_dragons can record a pair on one side only, when the
// other list is full.
int are_neighbor_dragons(int d1, int d2)
{
  if (!dragon2_initialized || !ON_BOARD1(d1) || !ON_BOARD1(d2))
    return 0;
  int a = dragon[d1].id;
  int b = dragon[d2].id;
  if (a < 0 || a >= number_of_dragons || b < 0 || b >= number_of_dragons)
    return 0;
  for (int k = 0; k < dragon2[a].neighbors; k++)
    if (dragon2[a].neighbor_dragons[k] == b)
      return 1;
  for (int k = 0; k < dragon2[b].neighbors; k++)
    if (dragon2[b].neighbor_dragons[k] == a)
      return 1;
  return 0;
}

// A dragon origin is always a worm origin and the head of its next_worm_list chain, because joins
// keep one of the two origins.
int first_worm_in_dragon(int pos)
{
  return dragon[pos].origin;
}

int next_worm_in_dragon(int w)
{
  ASSERT1(worm[w].origin == w, w);
  return next_worm_list[w];
}

void mark_dragon(int pos, char marks[POS_ARRAY_SIZE], char value)
{
  if (!ON_BOARD1(pos) || !IS_STONE(board[pos]))
    return;
  // Walks the chain built by stackp-0 joins; joins made inside reading are not seen here.
  for (int w = first_worm_in_dragon(pos); w != 0; w = next_worm_in_dragon(w))
    mark_string(w, marks, value);
}

int lively_dragon_exists(int color)
{
  if (color == WHITE)
    return lively_white_dragons > 0;
  return lively_black_dragons > 0;
}

int crude_status(int pos)
{
  return dragon[pos].crude_status;
}

int dragon_status(int pos)
{
  return dragon[pos].status;
}

int size_of_biggest_critical_dragon(void)
{
  // Sizes are read at the origins; the result is 0 when no dragon is CRITICAL.
  int biggest = 0;
  for (int d = 0; d < number_of_dragons; d++) {
    int origin = dragon2[d].origin;
    if (dragon[origin].status == CRITICAL && dragon[origin].size > biggest)
      biggest = dragon[origin].size;
  }
  return biggest;
}

struct dragon_info_record *dragon2_func(int pos)
{
  ASSERT1(ON_BOARD1(pos) && dragon[pos].id >= 0
                  && dragon[pos].id < number_of_dragons, pos);
  return &dragon2[dragon[pos].id];
}

struct dragon_info_record *dragon_info_at(int pos)
{
  // Returns NULL where dragon2_func would assert: an off-board point, no records, or a point with
  // no dragon id.
  if (!ON_BOARD1(pos) || dragon2 == NULL)
    return NULL;
  int id = dragon[pos].id;
  if (id < 0 || id >= number_of_dragons)
    return NULL;
  return &dragon2[id];
}

void add_adjacent_dragons(int a, int b)
{
  ASSERT1(a >= 0 && a < number_of_dragons && b >= 0
                  && b < number_of_dragons, 0);
  if (a == b)
    return;
  // Records the pair on both sides; a side already listing the other or holding
  // MAX_NEIGHBOR_DRAGONS entries is skipped on its own.
  const int pair[2][2] = {{a, b}, {b, a}};
  for (int k = 0; k < 2; k++) {
    struct dragon_info_record *r = &dragon2[pair[k][0]];
    int other = pair[k][1];
    if (r->neighbors >= MAX_NEIGHBOR_DRAGONS)
      continue;
    int listed = 0;
    for (int n = 0; n < r->neighbors; n++)
      if (r->neighbor_dragons[n] == other)
        listed = 1;
    if (listed)
      continue;
    r->neighbor_dragons[r->neighbors++] = other;
    // hostile_neighbors counts neighbours of the other colour, each once, because duplicates were
    // skipped above.
    if (dragon[r->origin].color != dragon[dragon2[other].origin].color)
      r->hostile_neighbors++;
  }
}

// Adds up the eye values of every eye space of d's colour that borders exactly one dragon, d's
// own, leaving out the space whose origin is that of eye_to_exclude. genus is cleared first, so
// the result does not depend on its old value.
void compute_dragon_genus(int d, struct eye_value_record *genus,
                          int eye_to_exclude)
{
  ASSERT1(IS_STONE(board[d]), d);
  ASSERT1(eye_to_exclude == 0 || ON_BOARD1(eye_to_exclude), eye_to_exclude);
  int color = board[d];
  struct eye_space_record *eye = color == BLACK ? black_eye : white_eye;
  genus->a = genus->b = genus->c = genus->d = 0;
  // -1 is never an eye origin, so no eye space is left out when eye_to_exclude is 0.
  int excluded = eye_to_exclude != 0 ? eye[eye_to_exclude].origin : -1;
  // The dragons around every eye space, found in one scan rather than one
  // scan per eye space (find_eye_dragons itself when it traces).
  const bool traced = (debug & 0x800000) != 0;
  int first_dragon[POS_ARRAY_SIZE];
  char several_dragons[POS_ARRAY_SIZE];
  // Unless the debug bit tested above is set, one scan fills first_dragon and several_dragons for
  // every eye space; a space with no dragon or with several is skipped.
  if (!traced)
    eye_space_dragons(eye, color, first_dragon, several_dragons);
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!on_board(pos) || eye[pos].origin != pos || eye[pos].color != color
        || pos == excluded)
      continue;
    int around = 0;
    if (traced) {
      if (find_eye_dragons(pos, eye, color, &around, 1) != 1)
        continue;
    }
    else {
      if (first_dragon[pos] == NO_MOVE || several_dragons[pos])
        continue;
      around = first_dragon[pos];
    }
    if (!is_same_dragon(around, d))
      continue;
    if (verbose)
      gprintf("eye at %1m (%s) found for dragon at %1m--augmenting genus\n",
              pos, eyevalue_to_string(&eye[pos].value), d);
    // heye changes only when no eye is excluded, and only in dragon2, so the per-dragon records
    // must exist. It takes the defense point of an eye space that is more urgent than the sum
    // built so far.
    if (eye_to_exclude == 0
        && eye_move_urgency(&eye[pos].value) > eye_move_urgency(genus))
      dragon2[dragon[d].id].heye = eye[pos].defense_point;
    add_eyevalues(genus, &eye[pos].value, genus);
  }
}
