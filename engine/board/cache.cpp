/* The transposition table: one table of two-slot entries shared by every
 * search, keyed by the position, the komaster state, the routine and its
 * targets. */

#include "engine/board/cache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "utils/sgftree.h"

TTable ttable;

HashKey komaster_hash[7];
HashKey kom_pos_hash[POS_ARRAY_SIZE];
HashKey target1_hash[POS_ARRAY_SIZE];
HashKey target2_hash[POS_ARRAY_SIZE];
HashKey routine_hash[NUM_CACHE_ROUTINES];

const char *const routine_names[NUM_CACHE_ROUTINES] = {
  "owl_attack", "owl_defend", "semeai", "find_defense", "attack", "connect",
  "disconnect", "break_in", "block_off", "owl_threaten_attack",
  "owl_threatend_defense", "owl_does_defend", "owl_does_attack",
  "owl_connection_defends", "owl_substantial", "owl_confirm_safety",
};

const int routine_costs[NUM_CACHE_ROUTINES] = {
  3, 3, 4, 0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3,
};

namespace {

/* Fields of a data word. */
inline unsigned depth_of(uint32_t data) { return data & 31u; }
inline unsigned priority_of(uint32_t data) { return data & 511u; }
inline int move_of(uint32_t data) { return (int) ((data >> 9) & 1023u); }
inline int value2_of(uint32_t data) { return (int) ((data >> 19) & 15u); }
inline int value1_of(uint32_t data) { return (int) ((data >> 23) & 15u); }

inline uint32_t make_data(unsigned depth, unsigned cost, int move, int value1,
                          int value2)
{
  return (depth & 31u) | ((cost & 15u) << 5) | (((unsigned) move & 1023u) << 9)
       | (((unsigned) value2 & 15u) << 19) | (((unsigned) value1 & 15u) << 23);
}

/* Clearing the table.  A slot written since the last clear carries the
 * clear's number (the generation) in the data word's top bits; a slot of
 * an older generation reads as an empty one (key and data zero), which is
 * what the slot would hold had the table been wiped.  So a clear only
 * counts the generation up, and wipes the table once every 32 clears. */
const int GENERATION_SHIFT = 27;
const uint32_t GENERATIONS = 32;
uint32_t generation = 0;

inline bool live(uint32_t data)
{
  return (data >> GENERATION_SHIFT) == generation;
}

void wipe_entries(TTable *table)
{
  memset(table->entry_array, 0, (size_t) table->entry_capacity * sizeof(TTEntry));
  generation = 0;
}

HashKey question_key_at(HashKey position, enum routine_id routine,
                        int target1, int target2, HashKey *extra_key)
{
  HashKey key = position;
  key ^= komaster_hash[komaster];
  key ^= kom_pos_hash[kom_pos];
  key ^= routine_hash[routine];
  key ^= target1_hash[target1];
  if (target2 != 0)
    key ^= target2_hash[target2];
  if (extra_key)
    key ^= *extra_key;
  return key;
}

HashKey question_key(enum routine_id routine, int target1, int target2,
                     HashKey *extra_key)
{
  return question_key_at(board_hash, routine, target1, target2, extra_key);
}

/* What a slot holds and compares: the question's key with the position's
 * check key in place of board_hash.  The slot's index already fixes the
 * low bits of the question's key, so comparing that key again would tell
 * positions apart by its remaining high bits only; the check key is
 * independent of the index. */
HashKey question_check(HashKey key)
{
  return key ^ board_hash ^ board_check;
}

/* The entry of a question's key.  When the capacity is a power of two
 * (a table of 1, 2, 4, 8 ... megabytes, the default among them) the
 * index is the key's low bits: the same entry as the remainder, without a
 * division, which is a library call at every reading node on a processor
 * without a divide instruction. */
inline TTEntry *entry_of(const TTable *table, HashKey key)
{
  unsigned capacity = (unsigned) table->entry_capacity;
  if ((capacity & (capacity - 1)) == 0)
    return &table->entry_array[key & (capacity - 1)];
  return &table->entry_array[key % capacity];
}

bool keys_drawn = false;

/* Every reading node probes one entry at a random place in the table, a
 * cache miss and, with small pages, an address-translation miss as well.
 * Where the system offers large pages the table asks for them (aligned
 * to their size), so that the whole table needs a handful of translation
 * entries.  Memory from here is released with free(). */
TTEntry *allocate_entries(size_t count)
{
  size_t size = count * sizeof(TTEntry);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const size_t large_page = (size_t) 2 << 20;
  if (size >= large_page) {
    void *memory = nullptr;
    size_t rounded = (size + large_page - 1) / large_page * large_page;
    if (posix_memalign(&memory, large_page, rounded) == 0) {
      madvise(memory, rounded, MADV_HUGEPAGE);
      return (TTEntry *) memory;
    }
  }
#endif
  return (TTEntry *) malloc(size);
}

}  // namespace

void reading_cache_init(int bytes)
{
  hash_init();
  if (!keys_drawn) {
    hash_init_zobrist_array(komaster_hash, 7);
    hash_init_zobrist_array(kom_pos_hash, POS_ARRAY_SIZE);
    hash_init_zobrist_array(target1_hash, POS_ARRAY_SIZE);
    hash_init_zobrist_array(target2_hash, POS_ARRAY_SIZE);
    hash_init_zobrist_array(routine_hash, NUM_CACHE_ROUTINES);
    keys_drawn = true;
  }
  free(ttable.entry_array);
  ttable.entry_capacity = bytes > 0 ? bytes / (int) sizeof(TTEntry) : 0;
  if (ttable.entry_capacity < 1)
    ttable.entry_capacity = 1;
  ttable.entry_array = allocate_entries((size_t) ttable.entry_capacity);
  if (!ttable.entry_array) {
    perror("Couldn't allocate memory for transposition table. \n");
    exit(1);
  }
  wipe_entries(&ttable);
  ttable.clean_flag = 1;
}

void reading_cache_clear(void)
{
  if (ttable.clean_flag || !ttable.entry_array)
    return;
  if (generation + 1 < GENERATIONS)
    generation++;
  else
    wipe_entries(&ttable);
  ttable.clean_flag = 1;
}

void tt_free(TTable *table)
{
  free(table->entry_array);
  table->entry_array = nullptr;
  table->entry_capacity = 0;
}

int tt_get(TTable *table, enum routine_id routine, int target1, int target2,
           int remaining_depth, HashKey *extra_key,
           int *value1, int *value2, int *move)
{
  if ((unsigned) remaining_depth > 31u)
    return 0;
  HashKey key = question_key(routine, target1, target2, extra_key);
  TTEntry *entry = entry_of(table, key);
  HashKey check = question_check(key);
  /* An old slot reads as key and data zero (which only a check key of
   * zero could meet). */
  uint32_t data;
  if (entry->key1 == check && live(entry->data1))
    data = entry->data1;
  else if (check == 0 && !live(entry->data1))
    data = 0;
  else if (entry->key2 == check && live(entry->data2))
    data = entry->data2;
  else if (check == 0 && !live(entry->data2))
    data = 0;
  else
    return 0;

  stats.read_result_hits++;
  if (move)
    *move = move_of(data);
  if (depth_of(data) < (unsigned) remaining_depth)
    return 1;
  if (value1)
    *value1 = value1_of(data);
  if (value2)
    *value2 = value2_of(data);
  stats.trusted_read_result_hits++;
  return 2;
}

void tt_update(TTable *table, enum routine_id routine, int target1,
               int target2, int remaining_depth, HashKey *extra_key,
               int value1, int value2, int move)
{
  if ((unsigned) remaining_depth > 31u)
    return;
  HashKey key = question_key(routine, target1, target2, extra_key);
  TTEntry *entry = entry_of(table, key);
  key = question_check(key);
  unsigned depth = (unsigned) remaining_depth;
  uint32_t data = make_data(depth, (unsigned) routine_costs[routine], move,
                            value1, value2)
                  | generation << GENERATION_SHIFT;
  /* A slot of an older generation is wiped here, and the replacement
   * below sees what a wiped table would hold. */
  if (!live(entry->data1)) {
    entry->key1 = 0;
    entry->data1 = 0;
  }
  if (!live(entry->data2)) {
    entry->key2 = 0;
    entry->data2 = 0;
  }

  if (entry->key1 == key && depth >= depth_of(entry->data1))
    entry->data1 = data;
  else if (entry->key2 == key && depth >= depth_of(entry->data2)) {
    entry->data2 = data;
    if (depth_of(entry->data1) < depth) {
      uint32_t k = entry->key1;
      uint32_t d = entry->data1;
      entry->key1 = entry->key2;
      entry->data1 = entry->data2;
      entry->key2 = k;
      entry->data2 = d;
    }
  }
  else if (priority_of(entry->data1) < priority_of(data)) {
    if (priority_of(entry->data2) < priority_of(entry->data1)) {
      entry->key2 = entry->key1;
      entry->data2 = entry->data1;
    }
    entry->key1 = key;
    entry->data1 = data;
  }
  else {
    entry->key2 = key;
    entry->data2 = data;
  }

  stats.read_results_entered++;
  table->clean_flag = 0;
}

const char *routine_id_to_string(enum routine_id routine)
{
  return routine_names[(int) routine];
}

/* ------------------------------------------------- reading-trace comments */

namespace {

/* A point as a column letter (no I) and a row number from the bottom. */
void point_name(char *buf, size_t size, int pos)
{
  int i = POS_ROW(pos);
  int j = POS_COL(pos);
  snprintf(buf, size, "%c%d", 'A' + j + (j >= 8 ? 1 : 0), board_size - i);
}

void move_text(char *buf, size_t size, const char *result, int move)
{
  char name[8];
  if (ON_BOARD1(move)) {
    point_name(name, sizeof(name), move);
    snprintf(buf, size, "%s %s", result, name);
  }
  else if (move == PASS_MOVE)
    snprintf(buf, size, "%s PASS", result);
  else
    snprintf(buf, size, "%s [%d]", result, move);
}

void add_comment(const char *head, const char *body, const char *message)
{
  char buf[512];
  if (message)
    snprintf(buf, sizeof(buf), "%s%s (%s)", head, body, message);
  else
    snprintf(buf, sizeof(buf), "%s%s", head, body);
  sgftreeAddComment(sgf_dumptree, buf);
}

}  // namespace

void sgf_trace(const char *func, int str, int move, int result,
               const char *message)
{
  char head[128], target[8], body[128];
  point_name(target, sizeof(target), str);
  snprintf(head, sizeof(head), "%s %s: ", func, target);
  if (result == 0)
    snprintf(body, sizeof(body), "0");
  else
    move_text(body, sizeof(body), result_to_string(result), move);
  add_comment(head, body, message);
}

void sgf_trace2(const char *func, int str1, int str2, int move,
                const char *result, const char *message)
{
  char head[128], t1[8], t2[8], body[128];
  point_name(t1, sizeof(t1), str1);
  point_name(t2, sizeof(t2), str2);
  snprintf(head, sizeof(head), "%s %s %s: ", func, t1, t2);
  move_text(body, sizeof(body), result, move);
  add_comment(head, body, message);
}

void sgf_trace_semeai(const char *func, int str1, int str2, int move,
                      int result1, int result2, const char *message)
{
  char head[128], t1[8], t2[8], results[64], body[128];
  point_name(t1, sizeof(t1), str1);
  point_name(t2, sizeof(t2), str2);
  snprintf(head, sizeof(head), "%s %s %s: ", func, t1, t2);
  snprintf(results, sizeof(results), "%s %s", result_to_string(result1),
           result_to_string(result2));
  move_text(body, sizeof(body), results, move);
  add_comment(head, body, message);
}
