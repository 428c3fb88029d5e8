/*
 * Computes Zobrist keys of Go positions and keeps a second, independent check key for the current
 * position. hash_init fills the position tables from the engine's generator and the check tables
 * from a local fixed-seed generator. hashdata_recalc builds a key from a board array, and the
 * invert functions xor single stones or the ko point in or out. Whenever the key passed is
 * board_hash itself, each of these also updates board_check from the check tables, so the pair
 * stays in step. All tables are zero until hash_init runs.
 */
#include "engine/board/hash.h"

#include <cstdio>

#include "engine/board/board.h"
#include "utils/random.h"

HashKey black_hash[POS_ARRAY_SIZE];
HashKey white_hash[POS_ARRAY_SIZE];
HashKey ko_hash[POS_ARRAY_SIZE];
HashKey board_hash;

HashKey black_check[POS_ARRAY_SIZE];
HashKey white_check[POS_ARRAY_SIZE];
HashKey ko_check[POS_ARRAY_SIZE];
HashKey board_check;

// The check tables' own generator (64-bit multiply-xorshift steps).
static void fill_check_table(HashKey *array, int n, uint64_t *state)
{
  for (int k = 0; k < n; k++) {
    uint64_t z = (*state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    // Keeps bits 16 to 47 of the mixed 64-bit value as the 32-bit key.
    array[k] = (HashKey) ((z ^ (z >> 31)) >> 16);
  }
}

void hash_init_zobrist_array(HashKey *array, int n)
{
  for (int k = 0; k < n; k++)
    array[k] = (HashKey) mk_urand();
}

void hash_init(void)
{
  static int initialized = 0;
  if (initialized)
    return;
  hash_init_zobrist_array(black_hash, POS_ARRAY_SIZE);
  hash_init_zobrist_array(white_hash, POS_ARRAY_SIZE);
  hash_init_zobrist_array(ko_hash, POS_ARRAY_SIZE);
  // A fixed seed makes the check tables identical in every run without advancing the engine's own
  // generator.
  uint64_t state = 0x6d6f6b616e;
  fill_check_table(black_check, POS_ARRAY_SIZE, &state);
  fill_check_table(white_check, POS_ARRAY_SIZE, &state);
  fill_check_table(ko_check, POS_ARRAY_SIZE, &state);
  initialized = 1;
}

// The key of a position under one set of tables: the stones' entries and
// the ko point's, xored together.
static HashKey position_key(const unsigned char *p, int ko_pos, const HashKey *black,
                            const HashKey *white, const HashKey *ko)
{
  HashKey h = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (p[pos] == BLACK)
      h ^= black[pos];
    else if (p[pos] == WHITE)
      h ^= white[pos];
  }
  if (ko_pos != 0)
    h ^= ko[ko_pos];
  return h;
}

void hashdata_recalc(HashKey *key, const unsigned char *p, int ko_pos)
{
  *key = position_key(p, ko_pos, black_hash, white_hash, ko_hash);
  // Only board_hash carries a check key; any other key passed here gets no second value.
  if (key == &board_hash)
    board_check = position_key(p, ko_pos, black_check, white_check, ko_check);
}

void hashdata_invert_stone(HashKey *key, int pos, int color)
{
  if (color == BLACK)
    *key ^= black_hash[pos];
  else if (color == WHITE)
    *key ^= white_hash[pos];
  if (key == &board_hash) {
    if (color == BLACK)
      board_check ^= black_check[pos];
    else if (color == WHITE)
      board_check ^= white_check[pos];
  }
}

void hashdata_invert_ko(HashKey *key, int pos)
{
  *key ^= ko_hash[pos];
  if (key == &board_hash)
    board_check ^= ko_check[pos];
}

HashKey goal_to_hashvalue(const char *goal)
{
  HashKey sum = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && goal[pos])
      sum += black_hash[pos] + white_hash[pos];
  return sum;
}

const char *hashdata_to_string(const HashKey *key)
{
  static char buffer[9];
  int n = snprintf(buffer, sizeof buffer, "%08x", (unsigned int) *key);
  // The bound evaluates to 9, the buffer's size: eight hex digits of a 32-bit key plus the
  // terminator.
  ASSERT1(n < (1 + (1 + (32 - 1) / (8 * 4)) * (1 + (8 * 4 - 1) / 4)), 0);
  return buffer;
}
