// Eye values of eye spaces: the matcher that maps an eye space onto a
// graph of the eye-shape database, the refinements for half eyes, the
// size rule for shapes the database lacks, and the debug dump of a space.
#include "engine/analysis/eye_graphs.h"

#include <cstring>

#include "engine/reading/reading.h"

// Filled by read_eye when add_moves is set, indexed by the origin of an eye space and chosen by
// the space's colour; each list gets at most three attack and three defence points.
struct vital_point_record black_vital_points[POS_ARRAY_SIZE];
struct vital_point_record white_vital_points[POS_ARRAY_SIZE];

// The local vertex list holds at most this many vertices; a space whose
// list would be longer cannot match any graph.
#define MAX_LOCAL_VERTICES 20

// Working data of the current match.
static char used_index[MAX_LOCAL_VERTICES];
// Length of the local vertex list of the current match. build_local_list's result is stored here
// by match_eye_graph and recognize_eye, and find_graph reads it, so it must be set before
// find_graph is called.
static int map_size;

// One vertex of an eye space as the matcher sees it: a board point, or the extra vertex that hangs
// off a half eye and stands for its other possibility.
struct local_vertex {
  int pos;            // board point, 0 for the virtual vertex of a half eye
  int marginal;
  int neighbors;
  int edge;           // 2 in a corner, 1 on the edge, else 0
  int stone;          // 1 when the point holds a stone
  int virtual_of;     // for a virtual vertex: index of its half-eye point
};

// The corner test comes first so a corner gets 2. vertex_fits rejects a point whose code is below
// the graph vertex's edge requirement, so a vertex needing EYE_VERTEX_ON_EDGE (1) accepts an edge
// point (1) or a corner (2).
static int edge_code(int pos)
{
  if (is_corner_vertex(pos))
    return 2;
  if (is_edge_vertex(pos))
    return 1;
  return 0;
}

// A virtual vertex touches only its own half-eye point, found by list index. Two board points
// touch when their positions differ by one column (1) or one row (BOARD_STRIDE).
static int are_adjacent(const struct local_vertex *u,
                        const struct local_vertex *v, int iu, int iv)
{
  if (u->pos == 0 || v->pos == 0)
    return u->virtual_of == iv || v->virtual_of == iu;
  int d = u->pos - v->pos;
  return d == 1 || d == -1 || d == BOARD_STRIDE || d == -BOARD_STRIDE;
}

// Degree and marginality must match exactly, the edge code must be at least the required one, and
// the point's stone or empty state must be allowed by the flags. Adjacency is checked only against
// graph neighbours with a lower index, because only those are mapped yet during the search.
static int vertex_fits(const struct eye_graph_record *g, int gv,
                       const struct local_vertex local[], int lv,
                       const int map[])
{
  const struct eye_vertex_record *v = &g->vertices[gv];
  const struct local_vertex *l = &local[lv];
  if (v->neighbor_count != l->neighbors || v->marginal != l->marginal
      || l->edge < v->edge)
    return 0;
  if (l->stone ? !(v->flags & EYE_VERTEX_STONE)
               : !(v->flags & EYE_VERTEX_EMPTY))
    return 0;
  for (int k = 0; k < v->neighbor_count; k++) {
    int u = v->neighbor_indices[k];
    if (u < gv && !are_adjacent(&local[map[u]], l, map[u], lv))
      return 0;
  }
  return 1;
}

// Backtracking search for a one-to-one mapping of the graph's vertices
// onto the local vertices; map[] receives it.
static int match_graph(const struct eye_graph_record *g,
                       const struct local_vertex local[], int map[])
{
  // find_graph tries only graphs whose esize equals map_size, so n is also the local list length
  // and every candidate index is below n.
  int n = g->esize;
  memset(used_index, 0, sizeof(used_index));
  int gv = 0;
  // map[gv] == -1 means the vertex has no candidate yet, so the scan starts at local index 0.
  // Otherwise the scan resumes just past the candidate it had, after releasing that candidate.
  map[0] = -1;
  while (gv >= 0) {
    if (map[gv] >= 0)
      used_index[map[gv]] = 0;
    int lv = map[gv] + 1;
    while (lv < n && (used_index[lv] || !vertex_fits(g, gv, local, lv, map)))
      lv++;
    // No local vertex fits, so this vertex is reset and the search backs up to the previous vertex
    // to try that vertex's next candidate. Backing past vertex 0 leaves gv at -1 and ends the
    // search with no match.
    if (lv >= n) {
      map[gv] = -1;
      gv--;
      continue;
    }
    map[gv] = lv;
    used_index[lv] = 1;
    if (gv == n - 1)
      return 1;
    gv++;
    map[gv] = -1;
  }
  return 0;
}

// Score of a vital point: proper points of the same eye space around it,
// stones counting most.
static int vital_point_score(int pos, int color,
                             const struct eye_space_record eye[])
{
  // Delta entries 0-3 score 3 for a stone and 2 for an empty point, and entries 4-7 score 1. Only
  // points of this colour that are not marginal count. Example: two empty points at entries 0-3
  // and one at entries 4-7 give 2+2+1 = 5.
  int score = 0;
  for (int k = 0; k < 8; k++) {
    int n = pos + delta[k];
    if (!ON_BOARD(n) || eye[n].color != color || eye[n].is_marginal)
      continue;
    if (k >= 4)
      score += 1;
    else if (board[n] != EMPTY)
      score += 3;
    else
      score += 2;
  }
  return score;
}

static int best_vital_point(const int points[], int num, int color,
                            const struct eye_space_record eye[],
                            int defending)
{
  // The first point is always taken. A later point replaces it only with a strictly higher score,
  // so ties keep the earlier point. An empty list returns 0.
  int best = 0;
  int best_score = 0;
  for (int k = 0; k < num; k++) {
    int score = vital_point_score(points[k], color, eye);
    // For the defender, a point where safe_move does not return WIN loses 5. A score of exactly 0
    // then becomes 2, so for example an unsafe point scoring 4 (now -1) loses to a safe point
    // scoring 0 (now 2).
    if (defending && safe_move(points[k], color) != WIN)
      score -= 5;
    if (score == 0)
      score = 2;
    if (best == 0 || score > best_score) {
      best = points[k];
      best_score = score;
    }
  }
  return best;
}

// Examples: size 3 gives 300, size 6 gives 6000, size 8 gives 80000. From size 10 on, the tens
// digit and units digit are spread out: size 12 gives 100000 + 20000 = 120000.
int eye_graph_first_number(int esize)
{
  if (esize < 5)
    return 100 * esize;
  if (esize < 7)
    return 1000 * esize;
  if (esize < 10)
    return 10000 * esize;
  return 100000 * (esize / 10) + 10000 * (esize % 10);
}

// Each range spans 100, 1000 or 10000 numbers from the first one: size 3 ends at 399, size 12 at
// 129999.
int eye_graph_last_number(int esize)
{
  if (esize < 5)
    return 100 * esize + 99;
  if (esize < 7)
    return 1000 * esize + 999;
  if (esize < 10)
    return 10000 * esize + 9999;
  return eye_graph_first_number(esize) + 9999;
}

// Builds the local vertex list of the space: board order, each half eye
// followed by its virtual vertex.  Returns the list length, or -1 when it
// would not fit (such a space cannot match any graph).
static int build_local_list(int pos, const struct eye_space_record eye[],
                            const struct half_eye_record heye[],
                            struct local_vertex local[], int *marginal_count)
{
  // Points are visited in scan order starting at the origin. Half-eye virtual vertices count as
  // marginal in marginal_count.
  int size = 0;
  *marginal_count = 0;
  // A space's points come at or after its origin, its first point.
  const int end = board_scan_end();
  for (int p = pos; p < end; p++) {
    if (!ON_BOARD(p) || eye[p].origin != pos)
      continue;
    int half = heye[p].type == HALFEYE;
    // The length is checked before writing the point and, for a half eye, its virtual vertex.
    // Example: a list holding 19 vertices plus a half eye would need 21 > 20 slots, so -1 is
    // returned.
    if (size + 1 + half > MAX_LOCAL_VERTICES)
      return -1;
    struct local_vertex *l = &local[size++];
    l->pos = p;
    l->marginal = eye[p].is_marginal;
    // A half eye gains one neighbour, the edge to its virtual vertex.
    l->neighbors = eye[p].neighbor_count + half;
    l->edge = edge_code(p);
    l->stone = board[p] != EMPTY;
    l->virtual_of = -1;
    *marginal_count += l->marginal;
    if (half) {
      struct local_vertex *v = &local[size++];
      v->pos = 0;
      v->marginal = 1;
      v->neighbors = 1;
      v->edge = 0;
      v->stone = 0;
      // size has gone up twice by now, so size - 2 is the index of the half-eye point just
      // written.
      v->virtual_of = size - 2;
      (*marginal_count)++;
    }
  }
  return size;
}

// Where the graphs of each size start in a table (sorted by size); kept
// for the last table asked about.
static const struct eye_graph_record *
first_graph_of_size(const struct eye_graph_record *table, int esize)
{
  // The cached index is rebuilt only when a different table pointer is passed in. The contents of
  // a table already indexed are not checked again.
  static const struct eye_graph_record *indexed_table = nullptr;
  static const struct eye_graph_record *first[MAX_LOCAL_VERTICES + 2];
  if (table != indexed_table) {
    const struct eye_graph_record *g = table;
    // For each size from 0 to 21, this stores the first record with at least that size, or the
    // terminator. This relies on the table being sorted by size, and map_size never exceeds 20.
    for (int size = 0; size <= MAX_LOCAL_VERTICES + 1; size++) {
      while (g->vertices && g->esize < size)
        g++;
      first[size] = g;
    }
    indexed_table = table;
  }
  return first[esize];
}

static const struct eye_graph_record *
find_graph(const struct eye_graph_record *table,
           const struct local_vertex local[], int marginal_count, int map[])
{
  // A neighbour count is at most four board neighbours plus one for a half eye's virtual vertex,
  // hence six slots.
  int counts[6] = {0, 0, 0, 0, 0, 0};
  for (int k = 0; k < map_size; k++)
    counts[local[k].neighbors]++;
  // Among graphs of exactly this size in table order, the first one that passes the cheap summary
  // checks and then the backtracking search wins.
  for (const struct eye_graph_record *g = first_graph_of_size(table, map_size);
       g->vertices && g->esize == map_size; g++)
    if (g->msize == marginal_count && g->one_neighbor_count == counts[1]
        && g->two_neighbor_count == counts[2]
        && g->three_neighbor_count == counts[3]
        && match_graph(g, local, map))
      return g;
  return nullptr;
}

const struct eye_graph_record *
match_eye_graph(const struct eye_graph_record *table, int pos,
                const struct eye_space_record eye[],
                const struct half_eye_record heye[], int vertex_points[])
{
  struct local_vertex local[MAX_LOCAL_VERTICES];
  int marginal_count;
  map_size = build_local_list(pos, eye, heye, local, &marginal_count);
  if (map_size < 0)
    return nullptr;
  int map[MAX_LOCAL_VERTICES];
  const struct eye_graph_record *g = find_graph(table, local, marginal_count,
                                                map);
  if (g)
    for (int k = 0; k < g->esize; k++) {
      const struct local_vertex *l = &local[map[k]];
      // A virtual vertex reports the negated position of its half-eye point, as the header
      // describes.
      vertex_points[k] = l->pos ? l->pos : -local[l->virtual_of].pos;
    }
  return g;
}

int recognize_eye(int pos, int *attack_point, int *defense_point,
                  struct eye_value_record *value,
                  struct eye_space_record eye[],
                  struct half_eye_record heye[],
                  struct vital_eye_points_record *vp)
{
  ASSERT_NOT_NULL(attack_point, pos);
  ASSERT_NOT_NULL(defense_point, pos);

  int eye_color = eye[pos].color;
  // Spaces with more than 8 points that are not marginal, or more than 20 marginal points, are not
  // looked up. Example: esize 12 with msize 3 leaves 9, so the space is rejected.
  if (eye[pos].esize - eye[pos].msize > 8 || eye[pos].msize > 20)
    return 0;

  struct local_vertex local[MAX_LOCAL_VERTICES];
  int marginal_count;
  map_size = build_local_list(pos, eye, heye, local, &marginal_count);
  if (map_size < 0)
    return 0;
  int map[MAX_LOCAL_VERTICES];
  const struct eye_graph_record *g = find_graph(graphs, local,
                                                marginal_count, map);
  if (!g)
    return 0;

  *value = g->value;
  vp->num_attacks = 0;
  vp->num_defenses = 0;
  *attack_point = 0;
  *defense_point = 0;

  // Vital points are gathered only when the value calls for a move. For a virtual vertex, the half
  // eye's own attack and defence points are used instead of a board point.
  if (eye_move_urgency(value) > 0) {
    for (int gv = 0; gv < g->esize; gv++) {
      const struct local_vertex *l = &local[map[gv]];
      int flags = g->vertices[gv].flags;
      if (l->pos == 0) {
        const struct half_eye_record *h = &heye[local[l->virtual_of].pos];
        if (flags & EYE_VERTEX_ATTACK)
          for (int k = 0; k < h->num_attacks; k++)
            vp->attacks[vp->num_attacks++] = h->attack_point[k];
        if (flags & EYE_VERTEX_DEFENSE)
          for (int k = 0; k < h->num_defenses; k++)
            vp->defenses[vp->num_defenses++] = h->defense_point[k];
      }
      else {
        if (flags & EYE_VERTEX_ATTACK)
          vp->attacks[vp->num_attacks++] = l->pos;
        if (flags & EYE_VERTEX_DEFENSE)
          vp->defenses[vp->num_defenses++] = l->pos;
      }
    }
    ASSERT1(vp->num_attacks > 0 && vp->num_defenses > 0, pos);
    *attack_point = best_vital_point(vp->attacks, vp->num_attacks,
                                     eye_color, eye, 0);
    *defense_point = best_vital_point(vp->defenses, vp->num_defenses,
                                      eye_color, eye, 1);
    if (debug & 0x2) {
      gprintf("  vital points: %1m (attack) %1m (defense)\n", *attack_point,
              *defense_point);
      gprintf("  pattern matched:  %d\n", g->pattern_number);
    }
  }

  if (verbose)
    gprintf("eye space at %1m of type %d\n", pos, g->pattern_number);
  // On a match this returns the space's colour, so callers read a nonzero result as success.
  return eye_color;
}

static int point_listed(int point, const int points[], int num)
{
  for (int k = 0; k < num; k++)
    if (points[k] == point)
      return 1;
  return 0;
}

// Matches the space once more with the half eye at h taken as a plain
// point.
static int recognize_without_half_eye(int pos, int h, int *attack_point,
                                      int *defense_point,
                                      struct eye_value_record *value,
                                      struct eye_space_record eye[],
                                      struct half_eye_record heye[],
                                      struct vital_eye_points_record *vp)
{
  // Clearing the type makes build_local_list treat the point as a plain point with no virtual
  // vertex. The saved type is put back whatever the result.
  char saved = heye[h].type;
  heye[h].type = 0;
  int result = recognize_eye(pos, attack_point, defense_point, value, eye,
                             heye, vp);
  heye[h].type = saved;
  return result;
}

int read_eye(int pos, int *attack_point, int *defense_point,
             struct eye_value_record *value, struct eye_space_record eye[],
             struct half_eye_record heye[], int add_moves)
{
  struct vital_eye_points_record vp;
  if (!recognize_eye(pos, attack_point, defense_point, value, eye, heye,
                     &vp))
    return 0;

  // A half eye whose own attack or defence point lies in the same space
  // may combine with the rest of the shape.
  int combination_halfeye = 0;
  int combination_attack = 0;
  int combination_defense = 0;
  int num_ko_halfeyes = 0;
  int ko_halfeye = 0;
  const int end = board_scan_end();
  for (int p = pos; p < end; p++) {
    if (!ON_BOARD(p) || eye[p].origin != pos || heye[p].type != HALFEYE)
      continue;
    // Only the first half eye with an attack or defence point inside this same space is kept for
    // the combination check.
    if (!combination_halfeye) {
      int attack = 0;
      int defense = 0;
      for (int k = 0; k < heye[p].num_attacks && !attack; k++)
        if (eye[heye[p].attack_point[k]].origin == pos)
          attack = heye[p].attack_point[k];
      for (int k = 0; k < heye[p].num_defenses && !defense; k++)
        if (eye[heye[p].defense_point[k]].origin == pos)
          defense = heye[p].defense_point[k];
      if (attack || defense) {
        combination_halfeye = p;
        combination_attack = attack;
        combination_defense = defense;
      }
    }
    // Half eyes with a topological value below 3.0 are counted as ko half eyes. Only a space with
    // exactly one of them is matched again below.
    if (heye[p].value < 3.0f) {
      num_ko_halfeyes++;
      ko_halfeye = p;
    }
  }

  if (combination_halfeye) {
    struct eye_value_record value2;
    struct vital_eye_points_record vp2;
    int attack2;
    int defense2;
    if (recognize_without_half_eye(pos, combination_halfeye, &attack2,
                                   &defense2, &value2, eye, heye, &vp2)) {
      // If treating the half eye as plain lowers b, and the half eye's in-space attack point is
      // also an attack point of the plain-point shape, the space takes that shape's a and b. Its
      // vital list is then cut down to that single point. The defence side mirrors this with c
      // raised.
      if (combination_attack && value->b > value2.b
          && point_listed(combination_attack, vp2.attacks,
                          vp2.num_attacks)) {
        value->a = value2.a;
        value->b = value2.b;
        *attack_point = attack2;
        vp.attacks[0] = combination_attack;
        vp.num_attacks = 1;
      }
      if (combination_defense && value->c < value2.c
          && point_listed(combination_defense, vp2.defenses,
                          vp2.num_defenses)) {
        value->c = value2.c;
        value->d = value2.d;
        *defense_point = defense2;
        vp.defenses[0] = combination_defense;
        vp.num_defenses = 1;
      }
      // When b and c still differ a move matters, so any vital point still unset falls back to the
      // combination point.
      if (value->b != value->c) {
        ASSERT1(combination_attack || combination_defense, pos);
        if (*attack_point == 0)
          *attack_point =
            combination_attack ? combination_attack : combination_defense;
        if (*defense_point == 0)
          *defense_point = combination_defense;
      }
    }
  }

  if (num_ko_halfeyes == 1) {
    struct eye_value_record value3;
    struct vital_eye_points_record vp3;
    int attack3;
    int defense3;
    // The whole result is replaced only when the plain-point match gives a higher c.
    if (recognize_without_half_eye(pos, ko_halfeye, &attack3, &defense3,
                                   &value3, eye, heye, &vp3)
        && value3.c > value->c) {
      *value = value3;
      *attack_point = attack3;
      *defense_point = defense3;
      // The vital list is swapped along with the value, so the stored moves belong to the shape
      // actually chosen.
      vp = vp3;
    }
  }

  if (add_moves) {
    struct vital_point_record *vital = eye[pos].color == BLACK
                                         ? &black_vital_points[pos]
                                         : &white_vital_points[pos];
    // Only the first three points of each list are stored.
    for (int k = 0; k < vp.num_attacks && k < 3; k++)
      vital->attack_point_list[k] = vp.attacks[k];
    for (int k = 0; k < vp.num_defenses && k < 3; k++)
      vital->defense_point_list[k] = vp.defenses[k];
  }
  return 1;
}

void compute_eyes(int pos, struct eye_value_record *value,
                  int *attack_point, int *defense_point,
                  struct eye_space_record eye[],
                  struct half_eye_record heye[], int add_moves)
{
  *attack_point = 0;
  *defense_point = 0;

  if (debug & 0x2) {
    print_eye(eye, heye, pos);
    gprintf("\n");
  }

  // A successful database read is final. Otherwise the size guess below sets the value and leaves
  // both points at 0.
  if (read_eye(pos, attack_point, defense_point, value, eye, heye,
               add_moves))
    return;

  // Not in the database: a guess from the size, margins counted twice.
  int n = eye[pos].esize - 2 * eye[pos].msize;
  // Example: esize 6 with msize 1 gives 4, which is more than 3, so two eyes. esize 3 with msize 1
  // gives 1, so one eye. Two or more marginal points in a space of 4 leave nothing.
  if (n > 3)
    set_eyevalue(value, 2, 2, 2, 2);
  else if (n > 0)
    set_eyevalue(value, 1, 1, 1, 1);
  else
    set_eyevalue(value, 0, 0, 0, 0);
}

// Prints the point list and then a grid of the space's bounding box. pos may be any point of the
// space, because the space is identified by its origin.
void print_eye(struct eye_space_record eye[], struct half_eye_record heye[],
               int pos)
{
  int color = eye[pos].color;
  int origin = eye[pos].origin;
  gprintf("Eyespace at %1m: color=%C, esize=%d, msize=%d\n", pos, color,
          eye[pos].esize, eye[pos].msize);

  int min_i = MAX_BOARD_SIZE;
  int max_i = -1;
  int min_j = MAX_BOARD_SIZE;
  int max_j = -1;
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
    if (!ON_BOARD(p) || eye[p].origin != origin)
      continue;
    int i = POS_ROW(p);
    int j = POS_COL(p);
    if (i < min_i) min_i = i;
    if (i > max_i) max_i = i;
    if (j < min_j) min_j = j;
    if (j > max_j) max_j = j;

    // Point marks in the list: X for a stone, H for a half eye, ! for a marginal point. A
    // topological value is printed only when it differs from 3.0.
    int stone = board[p] != EMPTY;
    int half = heye[p].type == HALFEYE;
    if (stone && eye[p].is_marginal)
      gprintf("%1m (X!)\n", p);
    else if (stone && half) {
      if (heye[p].value != 3.0f)
        gprintf("%1m (XH) (topological eye value = %f)\n", p,
                heye[p].value);
      else
        gprintf("%1m (XH)\n", p);
    }
    else if (eye[p].is_marginal)
      gprintf("%1m (!)\n", p);
    else if (stone)
      gprintf("%1m (X)\n", p);
    else if (half) {
      if (heye[p].value != 3.0f)
        gprintf("%1m (H) (topological eye value = %f)\n", p,
                heye[p].value);
      else
        gprintf("%1m (H)\n", p);
    }
    else
      gprintf("%1m\n", p);
  }
  gprintf("\n");

  // Grid cells: blank outside the space, H or X for stones (H when a half eye), ! for marginal, h
  // for an empty half eye, . for the rest.
  for (int i = min_i; i <= max_i; i++) {
    for (int j = min_j; j <= max_j; j++) {
      int p = POINT_AT(i, j);
      if (eye[p].origin != origin)
        gprintf("%o ");
      else if (board[p] != EMPTY)
        gprintf(heye[p].type == HALFEYE ? "%oH" : "%oX");
      else if (eye[p].is_marginal)
        gprintf("%o!");
      else if (heye[p].type == HALFEYE)
        gprintf("%oh");
      else
        gprintf("%o.");
    }
    gprintf("%o\n");
  }
}
