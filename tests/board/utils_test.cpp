// The engine utilities: random generator, comb sort, rotations,
// interpolation and float rounding, and the Zobrist hash tables.
#include <algorithm>
#include <cmath>
#include <random>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/board/board.h"
#include "fixtures.h"
#include "utils/mkutils.h"
#include "utils/random.h"

namespace {

// A second, independent reading of the generator: 25 words seeded by the
// linear recurrence, regenerated all at once with the twist, then the two
// masked shifts.
class ReferenceGenerator {
public:
  // Each word takes the current seed, which then steps as seed*1313+88897. Seed 0 thus gives words
  // 0, 88897 and so on.
  explicit ReferenceGenerator(uint32_t seed)
  {
    for (int n = 0; n < 25; n++) {
      state[n] = seed;
      seed = seed * 1313u + 88897u;
    }
    index = 25;  // forces a regeneration before the first output
  }

  uint32_t next()
  {
    if (index == 25) {
      uint32_t fresh[25];
      std::memcpy(fresh, state, sizeof fresh);
      for (int n = 0; n < 25; n++) {
        // Words 0..17 mix with the old word 7 places on, words 18..24 with
        // the new word 18 places back.
        uint32_t partner = n < 18 ? state[n + 7] : fresh[n - 18];
        // The word's odd low bit alone decides whether the constant is mixed in.
        uint32_t mag = (state[n] % 2) ? 0x8ebfd028u : 0u;
        fresh[n] = partner ^ (state[n] >> 1) ^ mag;
      }
      // Words 0..17 must read the old values of later words, so all 25 are built in a separate
      // array before any is stored.
      std::memcpy(state, fresh, sizeof state);
      index = 0;
    }
    // Two masked left shifts temper each word on the way out; the state itself keeps the
    // untempered word.
    uint32_t y = state[index++];
    y ^= (y << 7) & 0x2b5b2500u;
    y ^= (y << 15) & 0xdb8b0000u;
    return y;
  }

private:
  uint32_t state[25];
  int index;
};

int compare_ints(const void *a, const void *b)
{
  // The values compared in these tests lie in 0..49, so the difference never overflows.
  return *(const int *) a - *(const int *) b;
}

struct Keyed {
  int key;
  // tag keeps each item's original place, so the test can see where equal keys end.
  int tag;
};

int compare_keys(const void *a, const void *b)
{
  return ((const Keyed *) a)->key - ((const Keyed *) b)->key;
}

// Every call through counting_compare bumps this shared counter, so each test resets it before
// sorting.
int comparisons = 0;
int counting_compare(const void *a, const void *b)
{
  comparisons++;
  return compare_ints(a, b);
}

}  // namespace

TEST(Random, MatchesAnIndependentReading)
{
  for (uint32_t seed : {12345u, 0u, 1u, 4000000000u}) {
    ReferenceGenerator ref(seed);
    mk_srand(seed);
    // 200 outputs run through eight regenerations of the 25 words, so the twist is checked as well
    // as the first batch.
    for (int k = 0; k < 200; k++)
      ASSERT_EQ(ref.next(), mk_urand()) << "seed " << seed << " output " << k;
  }
}

TEST(Random, SeedsRepeatAndRangesHold)
{
  set_random_seed(77);
  EXPECT_EQ(77, get_random_seed());
  std::vector<unsigned> first;
  for (int k = 0; k < 60; k++)
    first.push_back(mk_urand());
  // Replaying seed 77 must give the same 60 outputs.
  reuse_random_seed();
  for (int k = 0; k < 60; k++)
    EXPECT_EQ(first[k], mk_urand());

  for (int k = 0; k < 5000; k++) {
    EXPECT_GE(mk_rand(), 0);
    double d = mk_drand();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
  }
  int state[26];
  // The state fits in 26 ints; restoring it makes the next output repeat.
  mk_get_rand_state(state);
  unsigned a = mk_urand();
  mk_set_rand_state(state);
  EXPECT_EQ(a, mk_urand());

  update_random_seed();
  EXPECT_NE(0, get_random_seed());
}

TEST(Random, DrandOfTheLargestOutputIsBelowOne)
{
  // 0xffffffff times the scale factor must stay below 1.0.
  const uint64_t bits = 0x3DEFFFFFFFFFFFFFull;
  double scale;
  std::memcpy(&scale, &bits, sizeof scale);
  EXPECT_LT(4294967295.0 * scale, 1.0);
  EXPECT_GT(4294967295.0 * scale, 0.9999999);
}

TEST(CombSort, SortsAndIsDeterministic)
{
  std::mt19937 rng(3);
  // Values from 0 to 49 give plenty of duplicates, and the sizes include an empty and a
  // one-element input.
  for (int count : {0, 1, 2, 3, 13, 100, 1000}) {
    std::vector<int> v(count);
    for (int &x : v)
      x = (int) (rng() % 50);
    std::vector<int> expected = v;
    std::sort(expected.begin(), expected.end());
    mk_sort(v.data(), v.size(), sizeof(int), compare_ints);
    EXPECT_EQ(expected, v);
  }

  // Ties end where the comb passes leave them.  Five elements take the
  // gaps 4, 3, 2, 1, 1: gap 4 swaps the first and last, gap 1 swaps
  // (2,2) with (1,3), and the two 2s stay in their swapped order.
  Keyed items[5] = {{2, 0}, {1, 1}, {2, 2}, {1, 3}, {0, 4}};
  mk_sort(items, 5, sizeof(Keyed), compare_keys);
  const int keys[5] = {0, 1, 1, 2, 2};
  for (int k = 0; k < 5; k++)
    EXPECT_EQ(keys[k], items[k].key);
  const int tags[5] = {4, 1, 3, 2, 0};
  for (int k = 0; k < 5; k++)
    EXPECT_EQ(tags[k], items[k].tag) << k;
}

TEST(CombSort, SortedInputMakesNoSwap)
{
  std::vector<int> v = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  comparisons = 0;
  mk_sort(v.data(), v.size(), sizeof(int), counting_compare);
  // Gaps 7, 5, 4, 3, 2, 1 with one pass each.
  EXPECT_EQ(3 + 5 + 6 + 7 + 8 + 9, comparisons);
}

TEST(Rotate, TableAndPass)
{
  struct Case { int rot, ri, rj; };
  // (i, j) = (2, 5) on a 19x19 board, m = 18.
  const Case cases[] = {
    {0, 2, 5}, {1, 13, 2}, {2, 16, 13}, {3, 5, 16},
    {4, 5, 2}, {5, 16, 5}, {6, 13, 16}, {7, 2, 13},
  };
  for (const Case &c : cases) {
    int ri, rj;
    rotate(2, 5, &ri, &rj, 19, c.rot);
    EXPECT_EQ(c.ri, ri) << "rot " << c.rot;
    EXPECT_EQ(c.rj, rj) << "rot " << c.rot;
    int bi, bj;
    inv_rotate(ri, rj, &bi, &bj, 19, c.rot);
    EXPECT_EQ(2, bi);
    EXPECT_EQ(5, bj);
  }
  for (int rot = 0; rot < 8; rot++) {
    int ri, rj;
    // A pass at (-1, -1) stays a pass under every rotation.
    rotate(-1, -1, &ri, &rj, 19, rot);
    EXPECT_EQ(-1, ri);
    EXPECT_EQ(-1, rj);
  }
  int ri, rj;
  rotate(0, 0, &ri, &rj, 19, 1);
  EXPECT_EQ(18, ri);
  EXPECT_EQ(0, rj);
}

TEST(RotateDeathTest, BadArgumentsEndTheProgram)
{
  int ri, rj;
  EXPECT_DEATH(rotate(0, 19, &ri, &rj, 19, 0), "j >= 0 && j < bs");
  EXPECT_DEATH(rotate(0, 0, &ri, &rj, 19, 8), "rot >= 0 && rot < 8");
}

TEST(Interpolate, InsideAndAtBothEnds)
{
  // Four intervals cover 0..8 in steps of 2. x = 3 lies halfway between 3 and 7, giving 5, and x =
  // 7 lies halfway between 10 and 20, giving 15. Points outside the range take the end values.
  InterpolationTable t = {4, 0.0f, 8.0f, {1.0f, 3.0f, 7.0f, 10.0f, 20.0f}};
  EXPECT_FLOAT_EQ(5.0f, mk_interpolate(&t, 3.0f));
  EXPECT_FLOAT_EQ(1.0f, mk_interpolate(&t, -1.0f));
  EXPECT_FLOAT_EQ(20.0f, mk_interpolate(&t, 9.0f));
  EXPECT_FLOAT_EQ(1.0f, mk_interpolate(&t, 0.0f));
  EXPECT_FLOAT_EQ(15.0f, mk_interpolate(&t, 7.0f));

  // The upper end itself gives the last value; nothing past the table is
  // read (the slot after it holds a trap).
  InterpolationTable u = {5, 0.0f, 1.0f, {0.0f, 0.25f, 0.45f, 0.65f, 0.85f, 1.0f, 1e9f}};
  EXPECT_FLOAT_EQ(1.0f, mk_interpolate(&u, 1.0f));
  float just_below = std::nextafter(1.0f, 0.0f);
  EXPECT_NEAR(1.0f, mk_interpolate(&u, just_below), 1e-5);
  // Six intervals cover 0..3; at x = 3 the result is the seventh value, 0, not the slot after it.
  InterpolationTable w = {6, 0.0f, 3.0f, {1.0f, 0.95f, 0.8f, 0.5f, 0.2f, 0.1f, 0.0f, -1e9f}};
  EXPECT_FLOAT_EQ(0.0f, mk_interpolate(&w, 3.0f));
}

TEST(FloatRounding, NormalizeAndSoftCap)
{
  // 7.3 goes to the nearest multiple of 0.5, 7.5, and 2.5 goes up to 3.
  EXPECT_FLOAT_EQ(7.5f, mk_normalize_float(7.3f, 0.5f));
  EXPECT_EQ(-1, mk_normalize_float2int(-1.7f, 1.0f));
  EXPECT_EQ(3, mk_normalize_float2int(2.5f, 1.0f));
  EXPECT_FLOAT_EQ(2.0f, soft_cap(4.0f, 4.0f));
}

TEST(Snprintf, TruncatesToTheBuffer)
{
  char buf[10];
  // Filling with 'x' first shows the terminator was written by the call: nine characters plus '\0'
  // fit in ten bytes.
  std::memset(buf, 'x', sizeof buf);
  mk_snprintf(buf, sizeof buf, "%s", "0123456789abc");
  EXPECT_STREQ("012345678", buf);
  EXPECT_STREQ("3.6", mk_version());
}

TEST(Hash, TablesAreReproducibleAndEmptyBoardIsZero)
{
  start_board(19);
  // The tables were drawn right after seeding with 12345.
  mk_srand(12345);
  // The three 400-entry tables are drawn one after another: black, then white, then ko.
  for (int k = 0; k < 400; k++)
    ASSERT_EQ(mk_urand(), black_hash[k]);
  for (int k = 0; k < 400; k++)
    ASSERT_EQ(mk_urand(), white_hash[k]);
  for (int k = 0; k < 400; k++)
    ASSERT_EQ(mk_urand(), ko_hash[k]);
  EXPECT_EQ(0u, board_hash);
  HashKey h;
  hashdata_recalc(&h, board, 0);
  EXPECT_EQ(0u, h);
}

TEST(Hash, MoveOrderDoesNotMatter)
{
  start_board(9);
  ASSERT_TRUE(trymove(POINT_AT(2, 2), BLACK, "a", 0));
  ASSERT_TRUE(trymove(POINT_AT(6, 6), WHITE, "b", 0));
  ASSERT_TRUE(trymove(POINT_AT(2, 6), BLACK, "c", 0));
  HashKey one = board_hash;
  popgo(); popgo(); popgo();
  EXPECT_EQ(0u, board_hash);
  ASSERT_TRUE(trymove(POINT_AT(2, 6), BLACK, "c", 0));
  ASSERT_TRUE(trymove(POINT_AT(6, 6), WHITE, "b", 0));
  ASSERT_TRUE(trymove(POINT_AT(2, 2), BLACK, "a", 0));
  EXPECT_EQ(one, board_hash);
  // Each stone adds its key by XOR, so move order does not matter, and undoing every move brings
  // the hash back to 0.
  EXPECT_EQ(black_hash[POINT_AT(2, 2)] ^ black_hash[POINT_AT(2, 6)]
            ^ white_hash[POINT_AT(6, 6)], one);
  popgo(); popgo(); popgo();

  HashKey k = 0;
  // GRAY changes nothing, and inverting the same white stone twice cancels out.
  hashdata_invert_stone(&k, POINT_AT(1, 1), GRAY);
  EXPECT_EQ(0u, k);
  hashdata_invert_stone(&k, POINT_AT(1, 1), WHITE);
  hashdata_invert_stone(&k, POINT_AT(1, 1), WHITE);
  EXPECT_EQ(0u, k);
}

TEST(Hash, GoalValueAndText)
{
  start_board(9);
  char goal[POS_ARRAY_SIZE] = {0};
  EXPECT_EQ(0u, goal_to_hashvalue(goal));
  goal[POINT_AT(0, 9)] = 1;   // off the board: ignored
  EXPECT_EQ(0u, goal_to_hashvalue(goal));
  goal[POINT_AT(3, 3)] = 1;
  goal[POINT_AT(4, 4)] = 5;
  // Keys are added, not XORed. Every on-board point with a nonzero mark counts once, with both its
  // black and white keys, whether the mark is 1 or 5.
  HashKey sum = black_hash[POINT_AT(3, 3)] + white_hash[POINT_AT(3, 3)]
                + black_hash[POINT_AT(4, 4)] + white_hash[POINT_AT(4, 4)];
  EXPECT_EQ(sum, goal_to_hashvalue(goal));

  HashKey key = 31;
  // The text is padded to eight hex digits, while %H prints 31 as "1f".
  EXPECT_STREQ("0000001f", hashdata_to_string(&key));
  key = 0xdeadbeefu;
  EXPECT_STREQ("deadbeef", hashdata_to_string(&key));
}
