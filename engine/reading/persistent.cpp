/* Persistent result caches: results of tactical, break-in, owl and
 * connection searches kept across moves.  An entry stays usable while
 * the board inside its active area is unchanged; purging replays the
 * moves stored with each entry and compares the area once per new
 * position. */

#include "engine/reading/persistent.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>

#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/reading/reading.h"
#include "engine/reading/reading_internal.h"

static void compute_active_reading_area(result_cache_entry *entry,
                                        const char goal[POS_ARRAY_SIZE], int color);
static void compute_active_owl_area(result_cache_entry *entry,
                                    const char goal[POS_ARRAY_SIZE], int color);
static void compute_active_breakin_area(result_cache_entry *entry,
                                        const char goal[POS_ARRAY_SIZE], int color);
static void compute_active_connection_area(result_cache_entry *entry,
                                           const char goal[POS_ARRAY_SIZE], int color);

/* The reading cache holds the tactical answers of a whole move and more:
 * the worm analysis alone reads every string of the board, and most of
 * those answers still hold after the next move (in self-play on 19x19 at
 * level 5 the worm analysis reads a third of its nodes with 3000 entries,
 * the whole move 42%; an entry is some 500 bytes).  The index by key keeps
 * a lookup as cheap as in a small table. */
result_cache reading_cache = {3000, 5, 1.0f, "reading cache",
                              compute_active_reading_area, nullptr, 0, -1,
                              nullptr, 0, -1, nullptr};
result_cache breakin_cache = {150, 1, 0.75f, "breakin cache",
                              compute_active_breakin_area, nullptr, 0, -1,
                              nullptr, 0, -1, nullptr};
result_cache owl_cache = {150, 0, 1.0f, "owl cache",
                          compute_active_owl_area, nullptr, 0, -1, nullptr,
                          0, -1, nullptr};
/* string_connect and disconnect keep their answers here: a cut or a
 * connection away from the last move still holds.  In self-play on 19x19
 * a level-5 move reads 27% fewer connection nodes and 9% fewer tactical
 * ones with 1000 entries. */
result_cache connection_cache = {1000, 5, 1.0f, "connection cache",
                                 compute_active_connection_area, nullptr, 0,
                                 -1, nullptr, 0, -1, nullptr};

/* ---------------------------------------------------------------- */
/* The index by key                                                  */
/* ---------------------------------------------------------------- */

static int bucket_of(const result_cache *cache, int routine, int apos,
                     int bpos, int cpos)
{
  unsigned h = (unsigned) routine * 2654435761u;
  h ^= (unsigned) apos * 40503u;
  h ^= (unsigned) bpos * 2246822519u;
  h ^= (unsigned) cpos * 3266489917u;
  h ^= h >> 15;
  return (int) (h & (unsigned) (cache->bucket_count - 1));
}

/* An entry's key word: the board size and each of routine, apos, bpos
 * and cpos (all below 2^12) in twelve bits of their own. */
static unsigned long long entry_key(int routine, int apos, int bpos, int cpos)
{
  READ_ASSERT((unsigned) routine < 4096 && (unsigned) apos < 4096
              && (unsigned) bpos < 4096 && (unsigned) cpos < 4096, apos);
  return (unsigned long long) board_size
         | (unsigned long long) routine << 12
         | (unsigned long long) apos << 24
         | (unsigned long long) bpos << 36
         | (unsigned long long) cpos << 48;
}

static int *bucket_head(result_cache *cache, int k)
{
  const result_cache_entry *e = &cache->entry_table[k];
  return &cache->buckets[bucket_of(cache, e->routine, e->apos, e->bpos,
                                   e->cpos)];
}

/* Whether entries a and b belong to one group: the same key, first
 * point and first value, so that a lookup turns both away or neither
 * before comparing the rest of their areas. */
static inline bool same_first(const result_cache_entry *a, const result_cache_entry *b)
{
  return a->key == b->key && a->first_point == b->first_point
         && a->first_value == b->first_value;
}

/* The link in the bucket's chain of groups that leads to the group of
 * entry k (holding -1 when it has none yet). */
static int *group_link(result_cache *cache, int k)
{
  result_cache_entry *table = cache->entry_table;
  int *link = bucket_head(cache, k);
  while (*link >= 0 && !same_first(&table[*link], &table[k]))
    link = &table[*link].next_group;
  return link;
}

/* Puts the group whose first entry is g into the chain of its bucket, by
 * the index of its first entry: a lookup meets the groups in the order of
 * their first entries and stops at one that begins after an answer. */
static void insert_group(result_cache *cache, int g)
{
  result_cache_entry *table = cache->entry_table;
  int *link = bucket_head(cache, g);
  while (*link >= 0 && *link < g)
    link = &table[*link].next_group;
  table[g].next_group = *link;
  *link = g;
}

/* A group holds its entries in the order of the table, so that a lookup
 * meets them in the order it must try them. */
static void link_entry(result_cache *cache, int k)
{
  result_cache_entry *table = cache->entry_table;
  int *link = group_link(cache, k);
  const int head = *link;
  if (head < 0) {
    table[k].next_in_group = -1;
    insert_group(cache, k);
    return;
  }
  if (k < head) {
    /* k goes first: the group takes its place in the chain by k. */
    *link = table[head].next_group;
    table[k].next_in_group = head;
    insert_group(cache, k);
    return;
  }
  int *next = &table[head].next_in_group;
  while (*next >= 0 && *next < k)
    next = &table[*next].next_in_group;
  table[k].next_in_group = *next;
  *next = k;
}

static void unlink_entry(result_cache *cache, int k)
{
  result_cache_entry *table = cache->entry_table;
  int *link = group_link(cache, k);
  READ_ASSERT(*link >= 0, table[k].apos);
  const int next = table[k].next_in_group;
  if (*link == k) {
    /* The next entry, if any, goes first: the group takes its place in
     * the chain by it. */
    *link = table[k].next_group;
    if (next >= 0)
      insert_group(cache, next);
    return;
  }
  int *prev = &table[*link].next_in_group;
  while (*prev != k) {
    READ_ASSERT(*prev >= 0, table[k].apos);
    prev = &table[*prev].next_in_group;
  }
  *prev = next;
}

/* ---------------------------------------------------------------- */
/* The entry a store replaces                                        */
/* ---------------------------------------------------------------- */

/* A store into the full table replaces the first entry of the smallest
 * keep_score.  Each block of MIN_BLOCK entries keeps its own first entry
 * of its smallest score (-1 once the block has changed), so that after an
 * eviction only the blocks that changed are scanned again. */
#define MIN_BLOCK 64

static inline void block_changed(result_cache *cache, int k)
{
  cache->block_min[k / MIN_BLOCK] = -1;
}

static void all_blocks_changed(result_cache *cache)
{
  int blocks = (cache->max_entries + MIN_BLOCK - 1) / MIN_BLOCK;
  for (int b = 0; b < blocks; b++)
    cache->block_min[b] = -1;
}

static int first_smallest_in_block(const result_cache *cache, int b)
{
  const result_cache_entry *table = cache->entry_table;
  int first = b * MIN_BLOCK;
  int end = std::min(first + MIN_BLOCK, cache->entry_count);
  int m = first;
  for (int k = first + 1; k < end; k++)
    if (table[k].keep_score < table[m].keep_score)
      m = k;
  return m;
}

/* The first entry of the smallest keep_score in the table (not empty). */
static int first_smallest_entry(result_cache *cache)
{
  const result_cache_entry *table = cache->entry_table;
  int blocks = (cache->entry_count + MIN_BLOCK - 1) / MIN_BLOCK;
  int best = -1;
  for (int b = 0; b < blocks; b++) {
    if (cache->block_min[b] < 0)
      cache->block_min[b] = first_smallest_in_block(cache, b);
    int m = cache->block_min[b];
    if (best < 0 || table[m].keep_score < table[best].keep_score)
      best = m;
  }
  return best;
}

/* Entry k, just added at the end of the table with its score. */
static void block_gained(result_cache *cache, int k)
{
  int b = k / MIN_BLOCK;
  int m = cache->block_min[b];
  if (k % MIN_BLOCK == 0)
    cache->block_min[b] = k;
  else if (m >= 0
           && cache->entry_table[k].keep_score < cache->entry_table[m].keep_score)
    cache->block_min[b] = k;
}

/* Removes entry k; the last entry takes its place. */
static void drop_entry(result_cache *cache, int k)
{
  cache->min_index = -1;
  block_changed(cache, k);
  block_changed(cache, cache->entry_count - 1);
  unlink_entry(cache, k);
  int last = cache->entry_count - 1;
  if (k != last) {
    unlink_entry(cache, last);
    cache->entry_table[k] = cache->entry_table[last];
    link_entry(cache, k);
  }
  cache->entry_count--;
}

/* ---------------------------------------------------------------- */
/* Lookup and store                                                  */
/* ---------------------------------------------------------------- */

/* Whether the board at p agrees with v, the value an entry's area keeps
 * there: the same colour, and for a flagged string still more than four
 * (or three) liberties. */
static inline int point_agrees(int p, int v)
{
  if (v == board[p])  /* the same colour and no liberty flag */
    return 1;
  if ((v & 3) != board[p])
    return 0;
  if ((v & 4) && countlib(p) <= 4)
    return 0;
  if ((v & 8) && countlib(p) <= 3)
    return 0;
  return 1;
}

static inline int board_value(const unsigned char *values, int p)
{
  return (values[p >> 1] >> ((p & 1) << 2)) & 15;
}

/* Whether f(p, v) holds at every point p of an entry's area, v being the
 * value kept there, asked in the order of the entry's list when the area
 * has one (the trial moves first), else from its first point to its last;
 * stops at the first point where it fails. */
template <typename F>
static bool every_area_point(const result_cache_entry *entry, F f)
{
  const int count = entry->area_count;
  if (count <= MAX_AREA_LIST) {
    const short *points = entry->area.list.points;
    const unsigned char *values = entry->area.list.values;
    for (int k = 0; k < count; k++)
      if (!f(points[k], values[k]))
        return false;
    return true;
  }
  /* Two points a byte; the points before the first and after the last
   * are outside. */
  const unsigned char *values = entry->area.board;
  const int last = entry->area_last;
  for (int p = entry->area_first & ~1; p <= last; p += 2) {
    const int two = values[p >> 1];
    if (two == (AREA_OUTSIDE | AREA_OUTSIDE << 4))
      continue;
    if ((two & 15) != AREA_OUTSIDE && !f(p, two & 15))
      return false;
    if ((two >> 4) != AREA_OUTSIDE && !f(p + 1, two >> 4))
      return false;
  }
  return true;
}

/* Whether p is a point of an entry's area. */
static bool in_area(const result_cache_entry *entry, int p)
{
  if (entry->area_count > MAX_AREA_LIST)
    return board_value(entry->area.board, p) != AREA_OUTSIDE;
  const short *points = entry->area.list.points;
  return std::find(points, points + entry->area_count, p) != points + entry->area_count;
}

/* The values of an entry's area by point, AREA_OUTSIDE outside it. */
static void area_by_point(const result_cache_entry *entry, char values[POS_ARRAY_SIZE])
{
  memset(values, AREA_OUTSIDE, POS_ARRAY_SIZE);
  every_area_point(entry, [values](int p, int v) {
    values[p] = (char) v;
    return true;
  });
}

/* Whether the board agrees with an entry's active area.  The simple-ko
 * ban is part of the position: an entry read with another ko point
 * inside its area does not apply (the same stones with and without a
 * forbidden retake can have different answers). */
static int area_agrees(const result_cache_entry *entry)
{
  if (entry->ko_pos != board_ko_pos) {
    int a = entry->ko_pos;
    int b = board_ko_pos;
    if ((a != NO_MOVE && in_area(entry, a)) || (b != NO_MOVE && in_area(entry, b)))
      return 0;
  }
  return every_area_point(entry, [](int p, int v) { return point_agrees(p, v) != 0; });
}

/* area_agrees for an entry whose first and second points (first_point,
 * second_point) are known to agree: a list is compared from its third
 * point on. */
static inline int rest_of_area_agrees(const result_cache_entry *entry)
{
  const int count = entry->area_count;
  if (count > MAX_AREA_LIST || entry->ko_pos != board_ko_pos)
    return area_agrees(entry);
  const short *points = entry->area.list.points;
  const unsigned char *values = entry->area.list.values;
  auto agrees = [points, values](int k) {
    const int p = points[k];
    const int v = values[k];
    return v == board[p] || point_agrees(p, v);
  };
  /* Two points a round, from the third. */
  int k = 2;
  if (count > 2 && (count & 1)) {
    if (!agrees(2))
      return 0;
    k = 3;
  }
  for (; k < count; k += 2)
    if (!agrees(k) || !agrees(k + 1))
      return 0;
  return 1;
}

static void print_entry(const result_cache_entry *entry);

int shadow_scope_depth = 0;

ShadowScope::ShadowScope()
{
  if (shadow_scope_depth > 0)
    memcpy(saved, shadow, sizeof(saved));
  memset(shadow, 0, sizeof(saved));
  shadow_scope_depth++;
}

ShadowScope::~ShadowScope()
{
  shadow_scope_depth--;
  if (shadow_scope_depth > 0) {
    /* The union of the two shadows, eight points at a time. */
    static_assert(POS_ARRAY_SIZE % sizeof(uint64_t) == 0,
                  "the shadow is a whole number of words");
    for (size_t k = 0; k < sizeof(saved); k += sizeof(uint64_t)) {
      uint64_t outer, inner;
      memcpy(&outer, saved + k, sizeof outer);
      memcpy(&inner, shadow + k, sizeof inner);
      inner |= outer;
      memcpy(shadow + k, &inner, sizeof inner);
    }
  }
}

/* A hit inside an enclosing search: the answer depended on the entry's
 * area. */
static void mark_area_in_shadow(const result_cache_entry *entry)
{
  if (shadow_scope_depth == 0)
    return;
  every_area_point(entry, [](int p, int) {
    shadow[p] = 1;
    return true;
  });
}

/* Whether an entry of the key asked for, whose first point agrees, was
 * stored under conditions that let it answer now (before the rest of its
 * area is compared). */
static inline int entry_fits(const result_cache_entry *entry,
                             HashKey *extra_key, int node_limit, int depth_needed)
{
  if (entry->depth_left < depth_needed)
    return 0;
  if (entry->komaster != komaster || entry->kom_pos != kom_pos)
    return 0;
  if (!(node_limit <= entry->node_limit || entry->certain != 0))
    return 0;
  if (extra_key && (HashKey) entry->extra_key != *extra_key)
    return 0;
  return 1;
}

int search_persistent_cache(result_cache *cache, int routine, int apos,
                            int bpos, int cpos, HashKey *extra_key,
                            int node_limit, int *result, int *move,
                            int *move2, int *certain)
{
  if (!cache->entry_table)
    return 0;
  /* The entries of the key whose stored conditions fit, tried in the
   * order of the table: the first whose area agrees answers. */
  int b = bucket_of(cache, routine, apos, bpos, cpos);
  const unsigned long long key = entry_key(routine, apos, bpos, cpos);
  const int depth_needed = depth - stackp;
  result_cache_entry *const table = cache->entry_table;
  /* Most entries of a key were read under other trial moves, which lead
   * their area's list: the first point turns away a whole group of them.
   * In the groups it lets in, the first entry in the order of the table
   * whose area agrees answers; the groups that begin after it cannot
   * (unsigned, so that none found is above every index). */
  unsigned found = ~0u;
  for (int g = cache->buckets[b]; (unsigned) g < found; g = table[g].next_group) {
    const result_cache_entry *head = &table[g];
    if (head->key != key || !point_agrees(head->first_point, head->first_value))
      continue;
    for (int k = g; (unsigned) k < found; k = table[k].next_in_group) {
      const result_cache_entry *entry = &table[k];
      if (point_agrees(entry->second_point, entry->second_value)
          && entry_fits(entry, extra_key, node_limit, depth_needed)
          && rest_of_area_agrees(entry)) {
        found = (unsigned) k;
        break;
      }
    }
  }
  if (found == ~0u)
    return 0;
  const int k = (int) found;
  result_cache_entry *entry = &table[k];
  mark_area_in_shadow(entry);
  *result = entry->result;
  if (move)
    *move = entry->move;
  if (move2)
    *move2 = entry->move2;
  if (certain)
    *certain = entry->certain;
  entry->keep_score += entry->cost;
  if (k == cache->min_index)
    cache->min_index = -1;
  if (k == cache->block_min[k / MIN_BLOCK])
    block_changed(cache, k);

  if (debug & DEBUG_PERSISTENT_CACHE) {
    gprintf("%oRetrieved position from %s:\n", cache->cache_label);
    print_entry(entry);
  }
  if (cache == &reading_cache && (debug & DEBUG_READING_PERFORMANCE)
      && entry->cost >= 1000) {
    const char *name = routine == ATTACK ? "attack" : "defend";
    if (entry->result)
      gprintf("%o%s %1m = %d %1m, cached (%d nodes) ", name, apos,
              entry->result, entry->move, entry->cost);
    else
      gprintf("%o%s %1m = %d, cached (%d nodes) ", name, apos,
              entry->result, entry->cost);
    dump_stack();
  }
  return 1;
}

/* store_persistent_cache past its first test.  Apart, so that a store
 * the depth turns away costs its callers a test: the whole function
 * loaded its many arguments before it. */
#if defined(__GNUC__)
__attribute__((noinline))
#endif
static void store_new_entry(result_cache *cache, int routine, int apos, int bpos, int cpos,
                            HashKey *extra_key, int result, int move, int move2,
                            int certain, int node_limit, int cost,
                            const char goal[POS_ARRAY_SIZE], int goal_color)
{
  if (cache->entry_count >= cache->max_entries) {
    /* The first entry of the smallest score makes room if it is worth
     * less than the new one. */
    if (cache->min_index < 0)
      cache->min_index = first_smallest_entry(cache);
    if (cache->entry_table[cache->min_index].keep_score >= cost)
      return;
    drop_entry(cache, cache->min_index);
  }

  result_cache_entry *entry = &cache->entry_table[cache->entry_count];
  entry->key = entry_key(routine, apos, bpos, cpos);
  entry->size = board_size;
  entry->routine = routine;
  entry->apos = apos;
  entry->bpos = bpos;
  entry->cpos = cpos;
  entry->extra_key = extra_key ? (int) *extra_key : 0;
  entry->depth_left = depth - stackp;
  entry->move_number = movenum;
  entry->result = result;
  entry->certain = certain;
  entry->node_limit = node_limit;
  entry->move = move;
  entry->move2 = move2;
  entry->cost = cost;
  entry->keep_score = cost;
  entry->ko_pos = board_ko_pos;
  entry->komaster = komaster;
  entry->kom_pos = kom_pos;
  for (int k = 0; k < MAX_CACHE_DEPTH; k++) {
    if (k < stackp) {
      int m = 0;
      int c = 0;
      get_move_from_stack(k, &m, &c);
      entry->move_stack[k] = m;
      entry->color_stack[k] = (unsigned char) c;
    }
    else {
      entry->move_stack[k] = 0;
      entry->color_stack[k] = 0;
    }
  }
  cache->area_fn(entry, goal, goal_color);
  link_entry(cache, cache->entry_count);
  block_gained(cache, cache->entry_count);
  if (cache->min_index >= 0
      && cost < cache->entry_table[cache->min_index].keep_score)
    cache->min_index = cache->entry_count;
  cache->entry_count++;

  if (debug & DEBUG_PERSISTENT_CACHE) {
    gprintf("%oEntered position in %s:\n", cache->cache_label);
    print_entry(entry);
    gprintf("%oCurrent size: %d\n", cache->entry_count);
  }
}

void store_persistent_cache(result_cache *cache, int routine, int apos,
                            int bpos, int cpos, HashKey *extra_key,
                            int result, int move, int move2, int certain,
                            int node_limit, int cost, const char goal[POS_ARRAY_SIZE],
                            int goal_color)
{
  if (!cache->entry_table || stackp > cache->store_depth_limit)
    return;
  store_new_entry(cache, routine, apos, bpos, cpos, extra_key, result, move,
                  move2, certain, node_limit, cost, goal, goal_color);
}

/* ---------------------------------------------------------------- */
/* Wrappers                                                          */
/* ---------------------------------------------------------------- */

int search_persistent_reading_cache(int routine, int str, int *result,
                                    int *move)
{
  return search_persistent_cache(&reading_cache, routine, str, 0, 0,
                                 nullptr, -1, result, move, nullptr,
                                 nullptr);
}

void store_persistent_reading_cache(int routine, int str, int result,
                                    int move, int cost)
{
  store_persistent_cache(&reading_cache, routine, str, 0, 0, nullptr,
                         result, move, 0, -1, -1, cost, shadow, EMPTY);
}

int search_persistent_breakin_cache(int routine, int str,
                                    HashKey *goal_hash, int node_limit,
                                    int *result, int *move)
{
  return search_persistent_cache(&breakin_cache, routine, str, 0, 0,
                                 goal_hash, node_limit, result, move,
                                 nullptr, nullptr);
}

void store_persistent_breakin_cache(int routine, int str,
                                    HashKey *goal_hash, int result,
                                    int move, int cost, int node_limit,
                                    char area[POS_ARRAY_SIZE])
{
  store_persistent_cache(&breakin_cache, routine, str, 0, 0, goal_hash,
                         result, move, 0, -1, node_limit, cost, area,
                         EMPTY);
}

int search_persistent_connection_cache(int routine, int str1, int str2,
                                       int *result, int *move)
{
  return search_persistent_cache(&connection_cache, routine, str1, str2, 0,
                                 nullptr, connection_node_limit, result,
                                 move, nullptr, nullptr);
}

void store_persistent_connection_cache(int routine, int str1, int str2,
                                       int result, int move, int cost,
                                       char goal[POS_ARRAY_SIZE])
{
  store_persistent_cache(&connection_cache, routine, str1, str2, 0,
                         nullptr, result, move, 0, -1,
                         connection_node_limit, cost, goal, EMPTY);
}

/* ---------------------------------------------------------------- */
/* Start-up, purging                                                 */
/* ---------------------------------------------------------------- */

static void empty_cache(result_cache *cache)
{
  cache->min_index = -1;
  all_blocks_changed(cache);
  cache->entry_count = 0;
  cache->purged_at = -1;
  for (int b = 0; b < cache->bucket_count; b++)
    cache->buckets[b] = -1;
}

static void init_cache(result_cache *cache)
{
  cache->entry_table = static_cast<result_cache_entry *>(
      calloc(cache->max_entries, sizeof(result_cache_entry)));
  READ_ASSERT(cache->entry_table, 0);
  cache->bucket_count = 1;
  while (cache->bucket_count < 2 * cache->max_entries)
    cache->bucket_count *= 2;
  cache->buckets =
      static_cast<int *>(malloc(cache->bucket_count * sizeof(int)));
  READ_ASSERT(cache->buckets, 0);
  cache->block_min = static_cast<int *>(
      malloc((cache->max_entries + MIN_BLOCK - 1) / MIN_BLOCK * sizeof(int)));
  READ_ASSERT(cache->block_min, 0);
  empty_cache(cache);
}

void persistent_cache_init(void)
{
  if (!reading_cache.entry_table)
    init_cache(&reading_cache);
  if (!breakin_cache.entry_table)
    init_cache(&breakin_cache);
  if (!connection_cache.entry_table)
    init_cache(&connection_cache);
  if (!owl_cache.entry_table)
    init_cache(&owl_cache);
}

void clear_persistent_caches(void)
{
  result_cache *caches[4] = {&reading_cache, &breakin_cache,
                             &connection_cache, &owl_cache};
  for (result_cache *cache : caches)
    if (cache->entry_table)
      empty_cache(cache);
}

static void purge_persistent_cache(result_cache *cache)
{
  READ_ASSERT(stackp == 0, 0);
  if (!cache->entry_table || cache->purged_at == position_number)
    return;
  cache->purged_at = position_number;
  /* The kept entries' scores age below: the smallest is looked for again. */
  cache->min_index = -1;
  all_blocks_changed(cache);

  int k = 0;
  while (k < cache->entry_count) {
    result_cache_entry *entry = &cache->entry_table[k];
    if (entry->size != board_size) {
      drop_entry(cache, k);
      continue;
    }
    int played = 0;
    int replay_ok = 1;
    for (int m = 0; m < MAX_CACHE_DEPTH && entry->move_stack[m] != 0; m++) {
      int pos = entry->move_stack[m];
      if (!ON_BOARD1(pos) || board[pos] != EMPTY
          || !trymove(pos, entry->color_stack[m], "purge_persistent_cache",
                      0)) {
        replay_ok = 0;
        break;
      }
      played++;
    }
    int keep = replay_ok && area_agrees(entry);
    if (keep)
      entry->keep_score = (int) (entry->keep_score * cache->aging);
    while (played-- > 0)
      popgo();
    if (keep)
      k++;
    else
      drop_entry(cache, k);
  }
}

void purge_persistent_caches(void)
{
  purge_persistent_cache(&reading_cache);
  purge_persistent_cache(&connection_cache);
  purge_persistent_cache(&breakin_cache);
  purge_persistent_cache(&owl_cache);
}

/* ---------------------------------------------------------------- */
/* Active areas                                                      */
/* ---------------------------------------------------------------- */

static void mark_whole_string(int str, int active[POS_ARRAY_SIZE], int value,
                              int only_unmarked)
{
  int stones[POS_ARRAY_SIZE];
  int n = findstones(str, POS_ARRAY_SIZE, stones);
  for (int k = 0; k < n; k++)
    if (!only_unmarked || active[stones[k]] == 0)
      active[stones[k]] = value;
}

/* Writes an entry's area from each_point(g), which calls g(p, v, near)
 * for the points of the area in board order with their values: a list
 * while the points fit in one, else (each_point is called again) a board.
 *
 * A lookup compares a list in its order, so the points most likely to
 * differ come first: the trial moves the answer was read after (a lookup
 * under other trial moves fails there at once), then the empty points
 * (where the stones of other trial moves stand), the near ones first,
 * then the stones, each group in board order.  The near empty points of a
 * tactical area are those next to its string and its move, where the
 * reading around the string plays (in a 9x9 fight at level 10 the
 * lookups compare a quarter fewer points so).  While the points come, the near empty
 * ones fill the list from its front, the far ones a list of their own and
 * the stones the list from its back. */
template <typename Points>
static void write_area_from(result_cache_entry *entry, Points each_point)
{
  uint64_t played_bits[(POS_ARRAY_SIZE + 63) / 64] = {};
  for (int m = 0; m < MAX_CACHE_DEPTH && entry->move_stack[m]; m++) {
    int p = entry->move_stack[m];
    if (p > 0 && p < POS_ARRAY_SIZE)
      played_bits[p >> 6] |= uint64_t(1) << (p & 63);
  }
  short *points = entry->area.list.points;
  unsigned char *values = entry->area.list.values;
  short played_points[MAX_CACHE_DEPTH];
  unsigned char played_values[MAX_CACHE_DEPTH];
  short far_points[MAX_AREA_LIST];
  int played = 0;
  int empties = 0;
  int far_empties = 0;
  int stones = 0;
  entry->area_first = POS_ARRAY_SIZE;
  entry->area_last = 0;
  entry->area_count = 0;
  each_point([&](int p, int v, bool near) {
    if (entry->area_first == POS_ARRAY_SIZE)
      entry->area_first = (short) p;
    entry->area_last = (short) p;
    if (entry->area_count < MAX_AREA_LIST) {
      if ((played_bits[p >> 6] >> (p & 63)) & 1) {
        played_points[played] = (short) p;
        played_values[played++] = (unsigned char) v;
      }
      else if (v == EMPTY && !near)
        far_points[far_empties++] = (short) p;
      else if (v == EMPTY) {
        points[empties] = (short) p;
        values[empties++] = (unsigned char) v;
      }
      else {
        stones++;
        points[MAX_AREA_LIST - stones] = (short) p;
        values[MAX_AREA_LIST - stones] = (unsigned char) v;
      }
    }
    entry->area_count++;
  });
  if (entry->area_count <= MAX_AREA_LIST) {
    for (int k = 0; k < far_empties; k++) {
      points[empties] = far_points[k];
      values[empties++] = EMPTY;
    }
    memmove(points + played, points, empties * sizeof(points[0]));
    memmove(values + played, values, empties * sizeof(values[0]));
    const int first_stone = played + empties;
    memmove(points + first_stone, points + MAX_AREA_LIST - stones,
            stones * sizeof(points[0]));
    memmove(values + first_stone, values + MAX_AREA_LIST - stones,
            stones * sizeof(values[0]));
    std::reverse(points + first_stone, points + first_stone + stones);
    std::reverse(values + first_stone, values + first_stone + stones);
    memcpy(points, played_points, played * sizeof(points[0]));
    memcpy(values, played_values, played * sizeof(values[0]));
    if (entry->area_count > 0) {
      entry->first_point = points[0];
      entry->first_value = values[0];
    }
    else {
      entry->first_point = NO_MOVE;
      entry->first_value = GRAY;
    }
    if (entry->area_count > 1) {
      entry->second_point = points[1];
      entry->second_value = values[1];
    }
    else {
      entry->second_point = NO_MOVE;
      entry->second_value = GRAY;
    }
    return;
  }
  unsigned char *board_values = entry->area.board;
  memset(board_values, AREA_OUTSIDE | AREA_OUTSIDE << 4, sizeof(entry->area.board));
  each_point([board_values](int p, int v, bool) {
    const int shift = (p & 1) << 2;
    board_values[p >> 1] =
        (unsigned char) ((board_values[p >> 1] & ~(15 << shift)) | v << shift);
  });
  entry->first_point = entry->area_first;
  entry->first_value = (unsigned char) board_value(board_values, entry->area_first);
  entry->second_point = NO_MOVE;
  entry->second_value = GRAY;
}

static void write_area(result_cache_entry *entry, const int active[POS_ARRAY_SIZE],
                       int flag_bit, int flag_libs)
{
  write_area_from(entry, [active, flag_bit, flag_libs](auto g) {
    for (int p = 0; p < POS_ARRAY_SIZE; p++) {
      if (!ON_BOARD1(p) || active[p] == 0)
        continue;
      int v = board[p];
      if (flag_bit && IS_STONE(board[p]) && active[p] > 0
          && countlib(p) > flag_libs)
        v |= flag_bit;
      g(p, v, true);
    }
  });
}

/* The start of an active area: the goal, the string asked about and, when
 * the result was not 0, its move. */
static void start_active_area(const result_cache_entry *entry,
                              const char goal[POS_ARRAY_SIZE], int active[POS_ARRAY_SIZE])
{
  for (int p = 0; p < POS_ARRAY_SIZE; p++)
    active[p] = (ON_BOARD1(p) && goal) ? goal[p] : 0;
  if (IS_STONE(board[entry->apos]))
    mark_whole_string(entry->apos, active, 1, 0);
  if (entry->result != 0 && ON_BOARD1(entry->move))
    active[entry->move] = 1;
}

/* The points an area touches, kept as a bit set so that they can be
 * walked in increasing order without scanning the whole board. */
struct AreaPoints {
  uint64_t bits[7] = {0, 0, 0, 0, 0, 0, 0};
  short list[POS_ARRAY_SIZE];
  int n = 0;

  void add(int p)
  {
    uint64_t bit = uint64_t(1) << (p & 63);
    if (!(bits[p >> 6] & bit)) {
      bits[p >> 6] |= bit;
      list[n++] = (short) p;
    }
  }
};

/* write_area for an area whose nonzero points are all in pts: the same
 * entry as the scan of the whole board gives. */
static void write_area_points(result_cache_entry *entry, const char active[POS_ARRAY_SIZE],
                              const AreaPoints &pts)
{
  write_area_from(entry, [active, &pts](auto g) {
    for (int w = 0; w < 7; w++)
      for (uint64_t b = pts.bits[w]; b; b &= b - 1) {
        int p = w * 64 + __builtin_ctzll(b);
        if (active[p] != 0)
          g(p, board[p], active[p] <= 2);
      }
  });
}

/* The area of a tactical answer: the string and the answer's move (level
 * 1), their neighbours with the whole strings among them (2), empty points
 * next to an empty point of level 2 (3), the neighbours of all these (4)
 * and the trial moves (5); invincible stones are left out unless they are
 * reached again at level 4.  Every level is found from the points of the
 * levels before it, so only the points near the string are visited. */
static void compute_active_reading_area(result_cache_entry *entry,
                                        const char goal[POS_ARRAY_SIZE], int color)
{
  (void) color;
  /* The levels and the goal's own values all fit in a char (read back as
   * the goal's char would be), and a quarter of the bytes are cleared. */
  char active[POS_ARRAY_SIZE];
  AreaPoints pts;
  memset(active, 0, sizeof(active));
  if (goal) {
    /* start_active_area's points, sixteen points of the goal at a time:
     * most blocks are zero, and in the others a word's nonzero bytes are
     * visited in board order by its lowest set bit (a byte with several
     * bits set comes round again; the second visit changes nothing). */
    static_assert(POS_ARRAY_SIZE % (2 * sizeof(uint64_t)) == 0,
                  "the goal is read in whole blocks");
    for (int b = 0; b < POS_ARRAY_SIZE; b += 2 * (int) sizeof(uint64_t)) {
      uint64_t block[2];
      memcpy(block, goal + b, sizeof block);
      if ((block[0] | block[1]) == 0)
        continue;
      for (int h = 0; h < 2; h++) {
        const int w = b + h * (int) sizeof(uint64_t);
        uint64_t word = block[h];
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        for (; word != 0; word &= word - 1) {
          const int p = w + (__builtin_ctzll(word) >> 3);
          if (ON_BOARD1(p)) {
            active[p] = goal[p];
            pts.add(p);
          }
        }
#else
        if (word == 0)
          continue;
        for (int p = w; p < w + (int) sizeof(uint64_t); p++)
          if (goal[p] && ON_BOARD1(p)) {
            active[p] = goal[p];
            pts.add(p);
          }
#endif
      }
    }
  }
  {
    if (IS_STONE(board[entry->apos])) {
      int stones[POS_ARRAY_SIZE];
      int n = findstones(entry->apos, POS_ARRAY_SIZE, stones);
      for (int k = 0; k < n; k++) {
        active[stones[k]] = 1;
        pts.add(stones[k]);
      }
    }
    if (entry->result != 0 && ON_BOARD1(entry->move)) {
      active[entry->move] = 1;
      pts.add(entry->move);
    }
  }

  /* Every point of pts is on the board, so its neighbours lie inside the
   * board array and ON_BOARD tells them apart. */
  int level1 = pts.n;
  for (int i = 0; i < level1; i++) {
    int q = pts.list[i];
    if (active[q] != 1)
      continue;
    for (int k = 0; k < 4; k++) {
      int p = q + delta[k];
      if (!ON_BOARD(p) || active[p] != 0)
        continue;
      active[p] = 2;
      pts.add(p);
      if (IS_STONE(board[p])) {
        int stones[POS_ARRAY_SIZE];
        int n = findstones(p, POS_ARRAY_SIZE, stones);
        for (int s = 0; s < n; s++)
          if (active[stones[s]] == 0) {
            active[stones[s]] = 2;
            pts.add(stones[s]);
          }
      }
    }
  }

  for (int i = 0; i < pts.n; i++) {
    int p = pts.list[i];
    if (IS_STONE(board[p]) && worm[p].invincible)
      active[p] = 0;
  }

  int level2 = pts.n;
  for (int i = 0; i < level2; i++) {
    int q = pts.list[i];
    if (active[q] != 2 || board[q] != EMPTY)
      continue;
    for (int k = 0; k < 4; k++) {
      int p = q + delta[k];
      if (ON_BOARD(p) && active[p] == 0 && board[p] == EMPTY) {
        active[p] = 3;
        pts.add(p);
      }
    }
  }

  int level3 = pts.n;
  for (int i = 0; i < level3; i++) {
    int q = pts.list[i];
    if (active[q] < 1 || active[q] > 3)
      continue;
    for (int k = 0; k < 4; k++) {
      int p = q + delta[k];
      if (ON_BOARD(p) && active[p] == 0) {
        active[p] = 4;
        pts.add(p);
      }
    }
  }

  for (int k = 0; k < stackp && k < MAX_CACHE_DEPTH; k++)
    if (ON_BOARD1(entry->move_stack[k])) {
      active[entry->move_stack[k]] = 5;
      pts.add(entry->move_stack[k]);
    }

  write_area_points(entry, active, pts);
}

/* The growth passes of the owl and break-in areas: pass r takes in every
 * point next to one at r - 1 that is not the opponent's and not in the
 * area yet, with the whole string of a stone.  A pass changes no value
 * it reads, so it starts from the points at r - 1 (those the area had
 * before, listed by one scan, and those the pass before took in) rather
 * than from a scan of the board. */
static void grow_area(int active[POS_ARRAY_SIZE], int other, int from, int to)
{
  constexpr int MAX_PASSES = 8;
  ASSERT1(from >= 1 && to - from < MAX_PASSES, from);
  /* The points at from - 1 .. to - 1 before the growth, by value. */
  int listed[POS_ARRAY_SIZE];
  int start[MAX_PASSES + 1] = {0};
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
    const unsigned v = (unsigned) (active[p] - (from - 1));
    if (v <= (unsigned) (to - from) && ON_BOARD(p))
      start[v + 1]++;
  }
  for (int v = 0; v < MAX_PASSES; v++)
    start[v + 1] += start[v];
  {
    int next[MAX_PASSES];
    for (int v = 0; v < MAX_PASSES; v++)
      next[v] = start[v];
    for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
      const unsigned v = (unsigned) (active[p] - (from - 1));
      if (v <= (unsigned) (to - from) && ON_BOARD(p))
        listed[next[v]++] = p;
    }
  }

  /* The points each pass took in, one pass after the other. */
  int taken[POS_ARRAY_SIZE];
  int last_begin = 0;
  int end = 0;
  for (int r = from; r <= to; r++) {
    const int begin = end;
    auto take_around = [&](int q) {
      for (int k = 0; k < 4; k++) {
        const int p = q + delta[k];
        if (!ON_BOARD1(p) || board[p] == other || active[p] > 0)
          continue;
        active[p] = r;
        taken[end++] = p;
        if (IS_STONE(board[p])) {
          int stones[POS_ARRAY_SIZE];
          int n = findstones(p, POS_ARRAY_SIZE, stones);
          for (int s = 0; s < n; s++)
            if (active[stones[s]] <= 0) {
              active[stones[s]] = r;
              taken[end++] = stones[s];
            }
        }
      }
    };
    const int v = r - from;
    for (int i = start[v]; i < start[v + 1]; i++)
      take_around(listed[i]);
    for (int i = last_begin; i < begin; i++)
      take_around(taken[i]);
    last_begin = begin;
  }
}

/* Marks the liberties of the short-of-liberties strings of other inside
 * the area, and their neighbours. */
static void mark_weak_strings(int active[POS_ARRAY_SIZE], int other, int own_limit,
                              int neighbour_limit)
{
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
    if (!ON_BOARD1(p) || board[p] != other || active[p] <= 0)
      continue;
    if (countlib(p) > own_limit)
      continue;
    int libs[MAXLIBS_READING];
    int n = findlib(p, MAXLIBS_READING, libs);
    for (int k = 0; k < n && k < MAXLIBS_READING; k++)
      active[libs[k]] = 1;
    int adj[MAXCHAIN_READING];
    int na = chainlinks(p, adj);
    for (int r = 0; r < na; r++) {
      mark_whole_string(adj[r], active, -1, 0);
      if (countlib(adj[r]) <= neighbour_limit) {
        int l2[MAXLIBS_READING];
        int n2 = findlib(adj[r], MAXLIBS_READING, l2);
        for (int k = 0; k < n2 && k < MAXLIBS_READING; k++)
          active[l2[k]] = 1;
      }
    }
  }
}

/* Marks (level 1) every string of `other` outside the area that touches an
 * area point not of `other` whose level is at most max_level (any level
 * when max_level is 0). */
static void mark_touching_strings(int active[POS_ARRAY_SIZE], int other, int max_level)
{
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
    if (!ON_BOARD1(p) || board[p] != other || active[p] != 0)
      continue;
    for (int k = 0; k < 4; k++) {
      int q = p + delta[k];
      if (ON_BOARD1(q) && board[q] != other && active[q] != 0
          && (max_level == 0 || active[q] <= max_level)) {
        mark_whole_string(p, active, 1, 0);
        break;
      }
    }
  }
}

static void compute_active_owl_area(result_cache_entry *entry,
                                    const char goal[POS_ARRAY_SIZE], int goal_color)
{
  int other = OTHER_COLOR(goal_color);
  int active[POS_ARRAY_SIZE];
  for (int p = 0; p < POS_ARRAY_SIZE; p++)
    active[p] = (ON_BOARD1(p) && goal && goal[p]) ? 1 : 0;
  if (ON_BOARD1(entry->move))
    active[entry->move] = 1;
  if (ON_BOARD1(entry->move2))
    active[entry->move2] = 1;

  grow_area(active, other, 2, 5);

  mark_touching_strings(active, other, 0);

  mark_weak_strings(active, other, 4, 3);
  write_area(entry, active, 4, 4);
}

static void compute_active_breakin_area(result_cache_entry *entry,
                                        const char goal[POS_ARRAY_SIZE], int color)
{
  (void) color;
  int own = board[entry->apos];
  int other = IS_STONE(own) ? OTHER_COLOR(own) : GRAY;
  int active[POS_ARRAY_SIZE];
  start_active_area(entry, goal, active);

  grow_area(active, other, 2, 3);

  mark_touching_strings(active, other, 2);

  mark_weak_strings(active, other, 3, 3);
  write_area(entry, active, 8, 3);
}

static void compute_active_connection_area(result_cache_entry *entry,
                                           const char goal[POS_ARRAY_SIZE], int color)
{
  (void) color;
  int own = board[entry->apos];
  int other = IS_STONE(own) ? OTHER_COLOR(own) : GRAY;
  int active[POS_ARRAY_SIZE];
  start_active_area(entry, goal, active);
  if (ON_BOARD1(entry->bpos) && IS_STONE(board[entry->bpos]))
    mark_whole_string(entry->bpos, active, 1, 0);

  grow_area(active, other, 2, 3);

  mark_touching_strings(active, other, 0);

  mark_weak_strings(active, other, 4, 3);
  for (int k = 0; k < stackp && k < MAX_CACHE_DEPTH; k++)
    if (ON_BOARD1(entry->move_stack[k]))
      active[entry->move_stack[k]] = 1;
  write_area(entry, active, 4, 4);
}

/* ---------------------------------------------------------------- */
/* Hotspots                                                          */
/* ---------------------------------------------------------------- */

static int weak_or_empty(int pos)
{
  return ON_BOARD1(pos)
         && (board[pos] == EMPTY
             || (IS_STONE(board[pos]) && countlib(pos) <= 2));
}

void reading_hotspots(float values[POS_ARRAY_SIZE])
{
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++)
    values[p] = 0.0f;
  int total = 0;
  for (int k = 0; k < reading_cache.entry_count; k++)
    total += reading_cache.entry_table[k].cost;
  if (total <= 100)
    return;

  for (int k = 0; k < reading_cache.entry_count; k++) {
    const result_cache_entry *entry = &reading_cache.entry_table[k];
    READ_ASSERT(entry->routine == ATTACK || entry->routine == FIND_DEFENSE,
                entry->apos);
    float c = (float) entry->cost / (float) total;
    int str = entry->apos;
    if (board[str] == EMPTY) {
      for (int di = -1; di <= 1; di++)
        for (int dj = -1; dj <= 1; dj++) {
          int q = str + BOARD_STRIDE * di + dj;
          if (ON_BOARD1(q) && board[q] == EMPTY)
            values[q] += c;
        }
      continue;
    }
    if (!IS_STONE(board[str]))
      continue;
    for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
      if (!ON_BOARD1(p) || board[p] != EMPTY)
        continue;
      for (int r = 0; r < 8; r++) {
        int q = p + delta[r];
        if (!ON_BOARD1(q) || board[q] != board[str] || !same_string(q, str))
          continue;
        if (r < 4)
          values[p] += c;
        else if (weak_or_empty(p + BOARD_STRIDE * deltai[r])
                 || weak_or_empty(p + deltaj[r]))
          values[p] += c;
        break;
      }
    }
  }
}

static void mark_dragon_hotspot_values(float values[POS_ARRAY_SIZE], int dr, float c,
                                       const result_cache_entry *entry)
{
  char area_board[POS_ARRAY_SIZE];
  area_by_point(entry, area_board);
  READ_ASSERT(IS_STONE(board[dr]), dr);
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
    if (!ON_BOARD1(p) || board[p] != EMPTY)
      continue;
    int found = 0;
    for (int r = 0; r < 8; r++) {
      int q = p + delta[r];
      if (!ON_BOARD1(q) || board[q] != board[dr])
        continue;
      int in_dragon = is_same_dragon(q, dr);
      if (!in_dragon && !are_neighbor_dragons(q, dr))
        continue;
      if (!(countlib(q) <= 4 || is_edge_vertex(p)))
        continue;
      found = 1;
      if (r < 4)
        values[p] += in_dragon ? c : c / 2;
      else if (weak_or_empty(p + delta[r - 4])
               || weak_or_empty(p + delta[(r - 3) % 4]))
        values[p] += c / 2;
      break;
    }
    if (!found && area_board[p] == 0)
      values[p] -= c / 2;
  }
}

void owl_hotspots(float values[POS_ARRAY_SIZE])
{
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++)
    values[p] = 0.0f;
  int total = 0;
  for (int k = 0; k < owl_cache.entry_count; k++)
    total += owl_cache.entry_table[k].keep_score;
  if (total <= 100)
    return;

  for (int k = 0; k < owl_cache.entry_count; k++) {
    const result_cache_entry *entry = &owl_cache.entry_table[k];
    float c = (float) entry->keep_score / (float) total;
    if (debug & DEBUG_PERSISTENT_CACHE)
      gprintf("Owl hotspots: %d %1m %f\n", entry->routine, entry->apos,
              (double) c);
    switch (entry->routine) {
    case OWL_ATTACK:
    case OWL_DEFEND:
    case OWL_THREATEN_ATTACK:
    case OWL_THREATEN_DEFENSE:
      if (IS_STONE(board[entry->apos]))
        mark_dragon_hotspot_values(values, entry->apos, c,
                                   entry);
      break;
    case OWL_DOES_DEFEND:
    case OWL_DOES_ATTACK:
    case OWL_CONFIRM_SAFETY:
      if (IS_STONE(board[entry->bpos]))
        mark_dragon_hotspot_values(values, entry->bpos, c,
                                   entry);
      break;
    case OWL_CONNECTION_DEFENDS:
      if (IS_STONE(board[entry->bpos]))
        mark_dragon_hotspot_values(values, entry->bpos, c,
                                   entry);
      if (IS_STONE(board[entry->cpos]))
        mark_dragon_hotspot_values(values, entry->cpos, c,
                                   entry);
      break;
    case OWL_SUBSTANTIAL:
      if (IS_STONE(board[entry->apos])) {
        int libs[MAXLIBS_READING];
        int n = findlib(entry->apos, MAXLIBS_READING, libs);
        for (int r = 0; r < n && r < MAXLIBS_READING; r++)
          values[libs[r]] += c;
      }
      break;
    default:
      READ_ASSERT(0, entry->apos);
    }
  }
}

/* ---------------------------------------------------------------- */
/* Traces                                                            */
/* ---------------------------------------------------------------- */

static void print_entry(const result_cache_entry *entry)
{
  gprintf("%omovenum         = %d\n", entry->move_number);
  gprintf("%oscore\t     = %d\n", entry->keep_score);
  gprintf("%ocost\t     = %d\n", entry->cost);
  gprintf("%oroutine         = %s\n",
          routine_id_to_string((routine_id) entry->routine));
  gprintf("%oapos            = %1m\n", entry->apos);
  if (entry->bpos)
    gprintf("%obpos          = %1m\n", entry->bpos);
  if (entry->cpos)
    gprintf("%ocpos            = %1m\n", entry->cpos);
  gprintf("%oresult          = %s\n", result_to_string(entry->result));
  if (entry->certain != -1)
    gprintf("%oresult_certain  = %d\n", entry->certain);
  if (entry->node_limit != -1)
    gprintf("%onode_limit      = %d\n", entry->node_limit);
  if (entry->move)
    gprintf("%omove            = %1m\n", entry->move);
  if (entry->move2)
    gprintf("%omove2           = %1m\n", entry->move2);
  for (int k = 0; k < MAX_CACHE_DEPTH && entry->move_stack[k]; k++)
    gprintf("%ostack[%d]      = %C %1m\n", k, entry->color_stack[k],
            entry->move_stack[k]);

  char area_board[POS_ARRAY_SIZE];
  area_by_point(entry, area_board);
  start_draw_board();
  for (int i = 0; i < board_size; i++) {
    fprintf(stderr, "\n%2d", board_size - i);
    for (int j = 0; j < board_size; j++) {
      int pos = POINT_AT(i, j);
      int v = area_board[pos];
      char c;
      if (v == AREA_OUTSIDE)
        c = '?';
      else if ((v & 3) == EMPTY)
        c = '.';
      else if ((v & 3) == WHITE)
        c = (v & 12) ? 'O' : 'o';
      else
        c = (v & 12) ? 'X' : 'x';
      if (pos == entry->apos)
        fprintf(stderr, "[%c", c);
      else if (j > 0 && POINT_AT(i, j - 1) == entry->apos)
        fprintf(stderr, "]%c", c);
      else
        fprintf(stderr, " %c", c);
    }
    fprintf(stderr, " %d", board_size - i);
  }
  end_draw_board();
}

void print_persistent_cache(result_cache *cache)
{
  gprintf("Entire content of %s:\n", cache->cache_label);
  for (int k = 0; k < cache->entry_count; k++)
    print_entry(&cache->entry_table[k]);
}
