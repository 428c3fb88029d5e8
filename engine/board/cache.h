/* The transposition table shared by every search, the search routine ids
 * with their names and costs, and the reading-trace comments. */
#ifndef MOKAN_ENGINE_CACHE_H
#define MOKAN_ENGINE_CACHE_H

#include <cstdint>

#include "engine/board/hash.h"

/* Search routines, as stored in the table and the persistent caches. */
enum routine_id {
  OWL_ATTACK = 0,
  OWL_DEFEND,
  SEMEAI,
  FIND_DEFENSE,
  ATTACK,
  CONNECT,
  DISCONNECT,
  BREAK_IN,
  BLOCK_OFF,
  OWL_THREATEN_ATTACK,
  OWL_THREATEN_DEFENSE,
  OWL_DOES_DEFEND,
  OWL_DOES_ATTACK,
  OWL_CONNECTION_DEFENDS,
  OWL_SUBSTANTIAL,
  OWL_CONFIRM_SAFETY,
  NUM_CACHE_ROUTINES
};

extern const char *const routine_names[NUM_CACHE_ROUTINES];
extern const int routine_costs[NUM_CACHE_ROUTINES];

/* One entry: two slots of key and packed data.  Data word bits:
 *   0-4 remaining depth, 5-8 routine cost, 9-18 best move,
 *   19-22 second result, 23-26 first result.
 * The low nine bits (cost above depth) are the slot's priority. */
struct TTEntry {
  uint32_t key1;
  uint32_t data1;
  uint32_t key2;
  uint32_t data2;
};

struct TTable {
  int entry_capacity;
  TTEntry *entry_array;
  int clean_flag;  /* 1 while known to be empty */
};

extern TTable ttable;

/* Key tables of the table, drawn once after the position keys. */
extern HashKey komaster_hash[7];
// One key per board point (POS_ARRAY_SIZE entries, engine/board/board.h).
extern HashKey kom_pos_hash[];
extern HashKey target1_hash[];
extern HashKey target2_hash[];
extern HashKey routine_hash[NUM_CACHE_ROUTINES];

void reading_cache_init(int bytes);
void reading_cache_clear(void);
void tt_free(TTable *table);
/* 0: nothing stored; 1: stored, but searched less deep than asked (only
 * the move is delivered); 2: usable (results and move delivered). */
int tt_get(TTable *table, enum routine_id routine, int target1, int target2,
           int remaining_depth, HashKey *extra_key,
           int *value1, int *value2, int *move);
void tt_update(TTable *table, enum routine_id routine, int target1,
               int target2, int remaining_depth, HashKey *extra_key,
               int value1, int value2, int move);
const char *routine_id_to_string(enum routine_id routine);

/* Search results as comments of the reading trace (only while one runs). */
void sgf_trace(const char *func, int str, int move, int result,
               const char *message);
void sgf_trace2(const char *func, int str1, int str2, int move,
                const char *result, const char *message);
void sgf_trace_semeai(const char *func, int str1, int str2, int move,
                      int result1, int result2, const char *message);

#endif
