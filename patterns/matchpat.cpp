/* Matching entry points and the plain scan. */
#include "patterns/matchpat.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "patterns/engine_access.h"

const int and_mask[2][8] = {
  /* .  X  O  x  o  ,  a  ! */
  {  3, 3, 3, 1, 2, 3, 3, 3},  /* matched for WHITE */
  {  3, 3, 3, 2, 1, 3, 3, 3},  /* matched for BLACK */
};

const int val_mask[2][8] = {
  {  0, 2, 1, 0, 0, 0, 0, 0},
  {  0, 1, 2, 0, 0, 0, 0, 0},
};

int class_mask[16][3];

/* Board code of (i, j) for the block prefilter: 0 empty, 1 a stone of the
 * matched colour, 2 an opponent stone, 3 off the board. */
static inline uint32_t block_code(int i, int j, int color)
{
  if (i < 0 || i >= board_size || j < 0 || j >= board_size)
    return 3;
  int v = board[POINT_AT(i, j)];
  if (v == EMPTY)
    return 0;
  return v == color ? 1 : 2;
}

/* Chebyshev distance from the anchor of the farthest element of any pattern
 * in db: no placement reads a point farther away, in any symmetry.  Kept per
 * database in a small table filled on first use. */
static int pattern_reach(const pattern_database* db)
{
  struct known_reach {
    const pattern_database* db;
    int reach;
  };
  static known_reach known[32];
  static int known_count = 0;
  for (int k = 0; k < known_count; k++)
    if (known[k].db == db)
      return known[k].reach;

  int reach = 0;
  for (const pattern_record* p = db->pattern_array; p->patn; p++)
    for (int k = 0; k < p->element_count; k++) {
      const int di = pattern_offset_di(p->patn[k].offset_index);
      const int dj = pattern_offset_dj(p->patn[k].offset_index);
      reach = std::max(reach, std::max(std::abs(di), std::abs(dj)));
    }
  if (known_count < (int) (sizeof known / sizeof known[0]))
    known[known_count++] = {db, reach};
  return reach;
}

bool mark_goal_surroundings(const pattern_database* db, const char* goal,
                            uint32_t* near_rows)
{
  const int size = board_size;
  const int reach = pattern_reach(db);
  /* Columns of the goal's stones by row, widened by the reach. */
  uint32_t wide[MAX_BOARD_SIZE];
  bool any = false;
  for (int i = 0; i < size; i++) {
    uint32_t row = 0;
    const int first = POINT_AT(i, 0);
    int j = 0;
    /* The goal eight points at a time where the eight bytes lie inside
     * the array: a goal is small, and most of them are all zero. */
    for (; j < size && first + j + 8 <= POS_ARRAY_SIZE; j += 8) {
      uint64_t chunk;
      memcpy(&chunk, goal + first + j, sizeof chunk);
      if (chunk == 0)
        continue;
      for (int k = j; k < j + 8 && k < size; k++)
        if (goal[first + k] && board[first + k] != EMPTY)
          row |= 1u << k;
    }
    for (; j < size; j++)
      if (goal[first + j] && board[first + j] != EMPTY)
        row |= 1u << j;
    any |= row != 0;
    uint32_t widened = row;
    if (row)
      for (int d = 1; d <= reach && d < size; d++)
        widened |= (row << d) | (row >> d);
    wide[i] = widened;
  }
  for (int i = 0; i < size; i++) {
    uint32_t rows = 0;
    for (int k = std::max(0, i - reach); k <= std::min(size - 1, i + reach); k++)
      rows |= wide[k];
    near_rows[i] = rows;
  }
  return any;
}

anchor_range scan_anchor_range(const uint32_t* near_rows)
{
  int first_row = 0;
  int last_row = board_size - 1;
  if (near_rows) {
    while (first_row < last_row && near_rows[first_row] == 0)
      first_row++;
    while (last_row > first_row && near_rows[last_row] == 0)
      last_row--;
  }
  return {POINT_AT(first_row, 0), POINT_AT(last_row, board_size - 1) + 1};
}

/* Index of the plain scan: for each anchor relation (anchor_is_x 0 or 3)
 * and each contents of the anchor's four neighbours (2 bits each, in the
 * block's coding), the (pattern, symmetry) pairs whose prefilter grid
 * allows those contents, in table order and then symmetry order: the order
 * the scan reports matches in.  A scan then tries only the pairs its
 * anchor's neighbourhood leaves possible.  Built per database on first use.
 *
 * The lists lie one after another in one array: list n (the relation
 * times 256 plus the neighbour key) is pairs[start[n]] up to
 * pairs[start[n + 1]].  A pair takes four bytes, and no list keeps spare
 * room: the index of a large table is most of what the plain scan owns. */
struct scan_candidate {
  uint16_t pattern;
  uint8_t t;
};

struct scan_index {
  const pattern_database* db;
  uint64_t fingerprint;
  uint32_t start[2 * 256 + 1];
  /* Every pair is written once the lists' lengths are known: the array
   * is not cleared first. */
  std::unique_ptr<scan_candidate[]> pairs;
};

/* What the index depends on: the table's size, anchors, symmetries and
 * grids.  Tables built at run time (tests) may reuse a database's address
 * with other contents; the index is rebuilt when this changes. */
static uint64_t table_fingerprint(const pattern_database* db)
{
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix((uint64_t) (uintptr_t) db->pattern_array);
  for (const pattern_record* p = db->pattern_array; p->patn; p++) {
    mix((uint64_t) p->anchor_is_x << 8 | (uint64_t) p->symmetry_count);
    for (int t = 0; t < 8; t++)
      mix((uint64_t) p->grid_mask[t] << 32 | p->grid_value[t]);
  }
  return h;
}

/* Bit positions of the anchor's neighbours in the 4x4 block (row-major,
 * first cell in the highest bits; the anchor is cell (1, 1)). */
static const int neighbour_shift[4] = {(15 - 1) * 2, (15 - 4) * 2, (15 - 6) * 2, (15 - 9) * 2};

static inline int neighbour_key(uint32_t block)
{
  int key = 0;
  for (int n = 0; n < 4; n++)
    key = (key << 2) | (int) ((block >> neighbour_shift[n]) & 3);
  return key;
}

/* Calls f(key) for every neighbour key whose block bits b satisfy
 * (b & m) == v, m and v being masks of the neighbours' bits: each
 * neighbour takes the codes its two bits allow, and the keys are their
 * combinations (none when v has a bit outside m). */
template <typename F>
static void for_each_allowed_key(uint32_t m, uint32_t v, F f)
{
  int codes[4][4];
  int count[4];
  for (int n = 0; n < 4; n++) {
    const int mn = (int) ((m >> neighbour_shift[n]) & 3);
    const int vn = (int) ((v >> neighbour_shift[n]) & 3);
    count[n] = 0;
    for (int c = 0; c < 4; c++)
      if ((c & mn) == vn)
        codes[n][count[n]++] = c;
  }
  for (int a = 0; a < count[0]; a++)
    for (int b = 0; b < count[1]; b++)
      for (int c = 0; c < count[2]; c++)
        for (int d = 0; d < count[3]; d++)
          f(codes[0][a] << 6 | codes[1][b] << 4 | codes[2][c] << 2 | codes[3][d]);
}

/* The neighbour keys of the index's pairs.  A grid constrains each
 * neighbour in one of nine ways (its two mask bits and the value bits
 * under them), so the four neighbours in one of 9^4; the keys a
 * constraint allows are listed once, at its first pair, and every later
 * pair of the same constraint reads that list. */
class neighbour_key_sets {
 public:
  neighbour_key_sets() : set_of_(new int[9 * 9 * 9 * 9]()) {}

  /* The set of the keys of the neighbour bits m and v (as
   * for_each_allowed_key), numbered from 0 in the order first met; -1
   * when no key fits. */
  int set_of(uint32_t m, uint32_t v)
  {
    /* The way of a neighbour by its mask bits (times 4) and value bits:
     * mask 0 one way, 1 and 2 two each, 3 four; -1 for a value bit
     * outside the mask. */
    static const int8_t way[16] = {0, -1, -1, -1, 1, 2, -1, -1,
                                   3, -1, 4, -1, 5, 6, 7, 8};
    int kind = 0;
    for (int n = 0; n < 4; n++) {
      const int w = way[((m >> neighbour_shift[n]) & 3) << 2 | ((v >> neighbour_shift[n]) & 3)];
      if (w < 0)
        return -1;
      kind = kind * 9 + w;
    }
    int& set = set_of_[kind];
    if (set == 0) {
      const int first = (int) keys_.size();
      for_each_allowed_key(m, v, [this](int key) { keys_.push_back((uint8_t) key); });
      sets_.push_back({first, (int) keys_.size() - first});
      set = (int) sets_.size();
    }
    return set - 1;
  }

  /* The keys of a set: *count of them from the returned pointer. */
  const uint8_t* keys(int set, int* count) const
  {
    *count = sets_[set].count;
    return keys_.data() + sets_[set].first;
  }

 private:
  struct key_set {
    int first;
    int count;
  };
  std::unique_ptr<int[]> set_of_;  /* 1 + the set of a kind, 0 before its first pair */
  std::vector<key_set> sets_;
  std::vector<uint8_t> keys_;
};

/* One (pattern, symmetry) pair of a table while its index is built: its
 * anchor relation and the set of the neighbour keys its grid allows. */
struct index_pair {
  uint16_t pattern;
  uint8_t t;
  uint8_t relation;
  int set;
};

/* The pairs of db that can match, in table and symmetry order: those
 * whose grid allows some neighbour key. */
static std::vector<index_pair> index_pairs(const pattern_database* db, neighbour_key_sets& sets)
{
  uint32_t near_mask = 0;
  for (int n = 0; n < 4; n++)
    near_mask |= 3u << neighbour_shift[n];
  std::vector<index_pair> pairs;
  for (int k = 0; db->pattern_array[k].patn; k++) {
    const pattern_record* p = &db->pattern_array[k];
    /* Any other anchor value fits neither relation: such a pattern never
     * matches, and the scan does not meet it. */
    if (p->anchor_is_x != 0 && p->anchor_is_x != 3)
      continue;
    /* A pair keeps its pattern in 16 bits. */
    ASSERT1(k <= UINT16_MAX, NO_MOVE);
    const int first_t = p->symmetry_count == 5 ? 2 : 0;
    const int end_t = p->symmetry_count == 5 ? 6 : p->symmetry_count;
    const int ax = p->anchor_is_x ? 1 : 0;
    for (int t = first_t; t < end_t; t++) {
      const int set = sets.set_of(p->grid_mask[t] & near_mask, p->grid_value[t] & near_mask);
      if (set >= 0)
        pairs.push_back({(uint16_t) k, (uint8_t) t, (uint8_t) ax, set});
    }
  }
  return pairs;
}

static const scan_index& plain_scan_index(const pattern_database* db)
{
  /* Owned here, so that the indexes are freed with the program. */
  static std::vector<std::unique_ptr<scan_index>> known;
  const uint64_t fingerprint = table_fingerprint(db);
  scan_index* x = nullptr;
  for (const auto& k : known)
    if (k->db == db)
      x = k.get();
  if (x && x->fingerprint == fingerprint)
    return *x;
  if (!x) {
    known.push_back(std::make_unique<scan_index>());
    x = known.back().get();
  }
  x->db = db;
  x->fingerprint = fingerprint;
  neighbour_key_sets sets;
  const std::vector<index_pair> pairs = index_pairs(db, sets);
  /* The lists' lengths from the pairs of each key set, then the lists. */
  std::vector<uint32_t> pairs_of_set[2];
  for (const index_pair& pair : pairs) {
    std::vector<uint32_t>& of_set = pairs_of_set[pair.relation];
    if (pair.set >= (int) of_set.size())
      of_set.resize(pair.set + 1, 0u);
    of_set[pair.set]++;
  }
  uint32_t* start = x->start;
  std::fill(start, start + 2 * 256 + 1, 0u);
  for (int ax = 0; ax < 2; ax++)
    for (int set = 0; set < (int) pairs_of_set[ax].size(); set++) {
      int count;
      const uint8_t* keys = sets.keys(set, &count);
      for (int n = 0; n < count; n++)
        start[ax * 256 + keys[n] + 1] += pairs_of_set[ax][set];
    }
  for (int n = 0; n < 2 * 256; n++)
    start[n + 1] += start[n];
  x->pairs.reset(new scan_candidate[start[2 * 256]]);
  scan_candidate* lists = x->pairs.get();
  uint32_t next[2 * 256];
  std::copy(start, start + 2 * 256, next);
  for (const index_pair& pair : pairs) {
    int count;
    const uint8_t* keys = sets.keys(pair.set, &count);
    uint32_t* ends = next + pair.relation * 256;
    const scan_candidate candidate = {pair.pattern, pair.t};
    for (int n = 0; n < count; n++)
      lists[ends[keys[n]]++] = candidate;
  }
  return *x;
}

void prepare_for_match(int color)
{
  ASSERT1(color != 0, NO_MOVE);
  /* class_mask has a column per board value: only a stone colour fits. */
  ASSERT1(color == WHITE || color == BLACK, NO_MOVE);
  int other = OTHER_COLOR(color);
  class_mask[0][color] = CLASS_OWN_NOT_DEAD;
  class_mask[0][other] = CLASS_OPP_NOT_DEAD;
  class_mask[1][color] = CLASS_OWN_NOT_ALIVE;
  class_mask[1][other] = CLASS_OPP_NOT_ALIVE;
  class_mask[2][color] = CLASS_OWN_NOT_DEAD;
  class_mask[2][other] = 0;
}

void matchpat_loop(match_callback callback, int color, int anchor_color,
                   pattern_database* db, void* callback_data, char* goal,
                   int anchor_in_goal)
{
  const int row = color - 1; /* row of and_mask / val_mask */
  pattern_record* table = db->pattern_array;
  const bool goal_nearby_only = goal && !anchor_in_goal;
  const scan_index& index = plain_scan_index(db);
  uint32_t near_goal[MAX_BOARD_SIZE];
  if (goal_nearby_only && !mark_goal_surroundings(db, goal, near_goal))
    return;

  const anchor_range range = scan_anchor_range(goal_nearby_only ? near_goal : nullptr);
  /* block_code of an on-board point, by its content. */
  const uint32_t code[3] = {0, color == WHITE ? 1u : 2u, color == BLACK ? 1u : 2u};
  for (int anchor = range.first; anchor < range.end; anchor++) {
    if (board[anchor] != anchor_color)
      continue;
    if (anchor_in_goal && !goal[anchor])
      continue;
    ASSERT1(ON_BOARD1(anchor), anchor);

    const int i = POS_ROW(anchor);
    const int j = POS_COL(anchor);
    if (goal_nearby_only && !((near_goal[i] >> j) & 1))
      continue;
    uint32_t block = 0;
    if (i >= 1 && i + 2 < board_size && j >= 1 && j + 2 < board_size) {
      /* The whole block on the board: no bounds to check. */
      for (int bi = i - 1; bi <= i + 2; bi++)
        for (int bj = j - 1; bj <= j + 2; bj++)
          block = (block << 2) | code[board[POINT_AT(bi, bj)]];
    }
    else
      for (int bi = i - 1; bi <= i + 2; bi++)
        for (int bj = j - 1; bj <= j + 2; bj++)
          block = (block << 2) | block_code(bi, bj, color);

    pattern_record* pattern = table;
    ASSERT1(pattern->patn, anchor);
    /* The index keeps apart the patterns of the two anchor relations. */
    const int list = ((color ^ anchor_color) ? 256 : 0) + neighbour_key(block);
    const scan_candidate* const end = index.pairs.get() + index.start[list + 1];
    for (const scan_candidate* c = index.pairs.get() + index.start[list]; c < end; c++) {
      const scan_candidate candidate = *c;
      pattern = &table[candidate.pattern];
      {
        const int t = candidate.t;
        if ((block & pattern->grid_mask[t]) != pattern->grid_value[t])
          continue;

        int ri1, cj1, ri2, cj2;
        transform2(pattern->row_min, pattern->col_min, &ri1, &cj1, t);
        transform2(pattern->row_max, pattern->col_max, &ri2, &cj2, t);
        if (debug & DEBUG_MATCHER)
          gprintf("---\nconsidering pattern '%s', rotation %d at %1m. Range %d,%d -> %d,%d\n",
                  pattern->pattern_name, t, anchor, ri1, cj1, ri2, cj2);
        if (i + ri1 < 0 || i + ri1 >= board_size || j + cj1 < 0 || j + cj1 >= board_size
            || i + ri2 < 0 || i + ri2 >= board_size || j + cj2 < 0 || j + cj2 >= board_size)
          continue;

        bool fits = true;
        bool stone_in_goal = false;
        bool own_outside_goal = false;
        for (int k = 0; k < pattern->element_count; k++) {
          const pattern_element& e = pattern->patn[k];
          const int pos = anchor + transformation[e.offset_index][t];
          ASSERT1(ON_BOARD1(pos), pos);
          const int v = board[pos];
          if ((v & and_mask[row][e.att]) != val_mask[row][e.att]) {
            fits = false;
            break;
          }
          if ((pattern->class_bits & 0xf) && v != EMPTY
              && (pattern->class_bits & class_mask[dragon[pos].status][v])) {
            fits = false;
            break;
          }
          if (goal && v != EMPTY) {
            if (goal[pos])
              stone_in_goal = true;
            else if (v == color)
              own_outside_goal = true;
          }
        }
        if (fits && goal) {
          if (!stone_in_goal)
            fits = false;
          else if ((pattern->class_bits & CLASS_CONNECT) && !own_outside_goal)
            fits = false;
        }
        if (fits)
          callback(anchor, color, pattern, t, callback_data);
        if (debug & DEBUG_MATCHER)
          gprintf("end of pattern '%s', rotation %d at %1m\n---\n",
                  pattern->pattern_name, t, anchor);
      }
    }
  }
}

/* Stretches the extent of every edge-constrained pattern over a whole board
 * side from its constrained side, so that the extent test passes only where
 * that side lies on the board's edge. */
static void fit_edge_patterns(pattern_database* db)
{
  const int size = board_size;
  for (pattern_record* p = db->pattern_array; p->patn; p++) {
    const int edges = p->edge_mask;
    if (!edges)
      continue;
    if (edges & EDGE_FIRST_ROW) p->row_max = p->row_min + p->row_span;
    if (edges & EDGE_LAST_ROW)  p->row_min = p->row_max - p->row_span;
    if (edges & EDGE_FIRST_COL) p->col_max = p->col_min + p->col_span;
    if (edges & EDGE_LAST_COL)  p->col_min = p->col_max - p->col_span;

    if ((edges & EDGE_FIRST_ROW) && p->row_max < p->row_min + size - 1)
      p->row_max = p->row_min + size - 1;
    if ((edges & EDGE_LAST_ROW) && p->row_min > p->row_max - size + 1)
      p->row_min = p->row_max - size + 1;
    if ((edges & EDGE_FIRST_COL) && p->col_max < p->col_min + size - 1)
      p->col_max = p->col_min + size - 1;
    if ((edges & EDGE_LAST_COL) && p->col_min > p->col_max - size + 1)
      p->col_min = p->col_max - size + 1;
  }
  db->sized_for = size;
}

void matchpat_goal_anchor(match_callback callback, int color, pattern_database* db,
                          void* callback_data, char* goal, int anchor_in_goal)
{
  /* An unknown colour would index the class and element masks out of range. */
  ASSERT1(color == WHITE || color == BLACK
                 || color == MATCH_BY_ANCHOR || color == MATCH_AGAINST_ANCHOR, NO_MOVE);
  ASSERT1(!anchor_in_goal || goal, NO_MOVE);

  if (db->sized_for != board_size)
    fit_edge_patterns(db);

  void (*prepare)(int);
  void (*scan)(match_callback, int, int, pattern_database*, void*, char*, int);
  if (db->compiled_dfa) {
    prepare = dfa_prepare_for_match;
    scan = dfa_matchpat_loop;
  } else {
    prepare = prepare_for_match;
    scan = matchpat_loop;
  }

  switch (color) {
    case MATCH_BY_ANCHOR:
      prepare(WHITE);
      scan(callback, WHITE, WHITE, db, callback_data, goal, anchor_in_goal);
      prepare(BLACK);
      scan(callback, BLACK, BLACK, db, callback_data, goal, anchor_in_goal);
      break;
    case MATCH_AGAINST_ANCHOR:
      prepare(WHITE);
      scan(callback, WHITE, BLACK, db, callback_data, goal, anchor_in_goal);
      prepare(BLACK);
      scan(callback, BLACK, WHITE, db, callback_data, goal, anchor_in_goal);
      break;
    default:
      prepare(color);
      scan(callback, color, WHITE, db, callback_data, goal, anchor_in_goal);
      scan(callback, color, BLACK, db, callback_data, goal, anchor_in_goal);
      break;
  }
}

void matchpat(match_callback callback, int color, pattern_database* db,
              void* callback_data, char* goal)
{
  matchpat_goal_anchor(callback, color, db, callback_data, goal, db->anchor_in_goal);
}
