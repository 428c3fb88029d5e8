// Zobrist hashing of positions: one 32-bit key per position, drawn from
// tables filled under a fixed seed so that keys are the same in every run.
#ifndef ENGINE_HASH_H
#define ENGINE_HASH_H

#include <cstdint>

typedef uint32_t HashKey;

// One key per board point (POS_ARRAY_SIZE entries, engine/board/board.h).
extern HashKey black_hash[];
extern HashKey white_hash[];
extern HashKey ko_hash[];

// The key of the current position (stones and simple-ko point).
extern HashKey board_hash;

// A second key of the current position, the same sum over tables of its own
// (drawn by a generator of their own, so the engine's random sequence is not
// touched).  The transposition table files a result under board_hash and
// compares this key: 32 bits of board_hash alone, less the bits the table
// index uses, leave too few to tell apart the millions of positions a
// reading visits.  The hashdata_ functions keep it in step whenever the key
// they change is board_hash itself.
extern HashKey board_check;
// The check key's own tables (drawn independently of the position keys).
extern HashKey black_check[];
extern HashKey white_check[];
extern HashKey ko_check[];

// Fills the key tables on the first call; later calls do nothing.
void hash_init(void);
// Fills n keys with successive outputs of the engine's generator.
void hash_init_zobrist_array(HashKey *array, int n);
// The key of a board array from scratch; ko_pos 0 means no ko point.
void hashdata_recalc(HashKey *key, const unsigned char *p, int ko_pos);
// Adds or removes a stone of color at pos (the same operation).
void hashdata_invert_stone(HashKey *key, int pos, int color);
// Sets or clears the simple-ko point.
void hashdata_invert_ko(HashKey *key, int pos);
// A key of the points marked in a per-point char map.
HashKey goal_to_hashvalue(const char *goal);
// The key as 8 lower-case hex digits, in a buffer each call overwrites.
const char *hashdata_to_string(const HashKey *key);

#endif
