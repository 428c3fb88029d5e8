/* Persistent result caches: results of expensive searches kept across
 * moves while the board inside the area they depended on is unchanged. */
#ifndef MOKAN_ENGINE_PERSISTENT_H
#define MOKAN_ENGINE_PERSISTENT_H

#include "engine/board/board.h"
#include "engine/board/hash.h"

#define MAX_CACHE_DEPTH 5
/* Areas of up to this many points are compared point by point from a
 * list; larger ones by a walk from their first to their last point. */
#define MAX_AREA_LIST 128

/* The value an entry keeps for a point of its area: the board's colour
 * (EMPTY, WHITE or BLACK), plus 4 (8) when the point's string had more
 * than four (three) liberties and must keep them. */
struct result_cache_entry {
  /* The board size, routine and the three points below in one word, so
   * that a lookup walking its chain compares them at once. */
  unsigned long long key;
  int size;
  int move_number;
  int move_stack[MAX_CACHE_DEPTH];
  unsigned char color_stack[MAX_CACHE_DEPTH];
  int routine;
  int apos;
  int bpos;
  int cpos;
  int extra_key;
  int result;
  int certain;
  int depth_left;
  int node_limit;
  int move;
  int move2;
  int cost;
  int keep_score;
  int ko_pos;  /* board_ko_pos when stored */
  int komaster;  /* the ko arbitration when stored */
  int kom_pos;
  /* The entries of a bucket fall into groups of one key, first point
   * and first value (below): the next entry of this one's group in the
   * order of the table, or -1; and, kept in a group's first entry, the
   * first entry of the bucket's next group, or -1. */
  int next_in_group;
  int next_group;
  short area_first;    /* the first and last point inside the area */
  short area_last;
  short area_count;    /* the points inside the area */
  /* The point a lookup compares first (the list's first, else
   * area_first; off the board, where every board has GRAY, for an empty
   * area) and its value, kept apart so that it needs no branch on the
   * area's form. */
  short first_point;
  unsigned char first_value;
  /* The list's second point and its value, compared next, before the
   * stored conditions (off the board with GRAY when the list has no
   * second point or the area is a board). */
  unsigned char second_value;
  short second_point;
  /* An area of up to MAX_AREA_LIST points is a list of its points with
   * their values (the trial moves first, then the empty points, then the
   * stones, each group in board order); a larger one a board of values,
   * two points a byte (point p in the low four bits of byte p / 2 when p
   * is even, else the high four), AREA_OUTSIDE outside the area. */
  union {
    struct {
      short points[MAX_AREA_LIST];
      unsigned char values[MAX_AREA_LIST];
    } list;
    unsigned char board[POS_ARRAY_SIZE / 2];
  } area;
};

/* A lookup reaches the entries of its chain by their index: at 512 bytes
 * an entry's place is its index shifted. */
static_assert(sizeof(result_cache_entry) == 512, "an entry fills 512 bytes");

#define AREA_OUTSIDE 3
static_assert(POS_ARRAY_SIZE % 2 == 0, "the area board fills whole bytes");

struct result_cache {
  int max_entries;
  int store_depth_limit;
  float aging;
  const char *cache_label;
  void (*area_fn)(result_cache_entry *entry, const char goal[POS_ARRAY_SIZE],
                  int goal_color);
  result_cache_entry *entry_table;
  int entry_count;
  int purged_at;
  /* The entries by key (routine and points): a bucket's groups chain
   * through next_group from their heads in buckets, bucket_count a power
   * of two. */
  int *buckets;
  int bucket_count;
  /* The first entry of the smallest keep_score, the one a store into the
   * full table replaces; -1 when it must be looked for again. */
  int min_index;
  /* Per block of entries, its first entry of its smallest keep_score; -1
   * when the block has changed since it was last looked at. */
  int *block_min;
};

extern result_cache reading_cache;
extern result_cache breakin_cache;
extern result_cache owl_cache;
extern result_cache connection_cache;

int search_persistent_cache(result_cache *cache, int routine, int apos,
                            int bpos, int cpos, HashKey *extra_key,
                            int node_limit, int *result, int *move,
                            int *move2, int *certain);
void store_persistent_cache(result_cache *cache, int routine, int apos,
                            int bpos, int cpos, HashKey *extra_key,
                            int result, int move, int move2, int certain,
                            int node_limit, int cost, const char goal[POS_ARRAY_SIZE],
                            int goal_color);

int search_persistent_reading_cache(int routine, int str, int *result,
                                    int *move);
void store_persistent_reading_cache(int routine, int str, int result,
                                    int move, int cost);
int search_persistent_breakin_cache(int routine, int str,
                                    HashKey *goal_hash, int node_limit,
                                    int *result, int *move);
void store_persistent_breakin_cache(int routine, int str,
                                    HashKey *goal_hash, int result,
                                    int move, int cost, int node_limit,
                                    char area[POS_ARRAY_SIZE]);
int search_persistent_connection_cache(int routine, int str1, int str2,
                                       int *result, int *move);
void store_persistent_connection_cache(int routine, int str1, int str2,
                                       int result, int move, int cost,
                                       char goal[POS_ARRAY_SIZE]);

/* The reading shadow of one search kept in the persistent caches: a
 * search that stores its answer runs inside a ShadowScope, which starts an
 * empty shadow for it; when it runs inside another such search, the outer
 * shadow gets the inner one added at the end, and a cache hit there marks
 * the area of its entry, so that the outer answer's area covers what the
 * inner answers depended on. */
extern int shadow_scope_depth;
class ShadowScope {
 public:
  ShadowScope();
  ~ShadowScope();
  ShadowScope(const ShadowScope &) = delete;
  ShadowScope &operator=(const ShadowScope &) = delete;

 private:
  char saved[POS_ARRAY_SIZE];
};

void persistent_cache_init(void);
void purge_persistent_caches(void);
void clear_persistent_caches(void);
void print_persistent_cache(result_cache *cache);
void reading_hotspots(float values[POS_ARRAY_SIZE]);
void owl_hotspots(float values[POS_ARRAY_SIZE]);

#endif
