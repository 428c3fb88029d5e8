// The transposition table: sizing, lookups by depth, the packing of a data
// word, the two-slot replacement policy and the parts of the key.
#include <gtest/gtest.h>

#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/mokan.h"

namespace {

// The fixture starts the engine once for the suite and clears a 9x9 board before each test. After
// each test it sizes the table back to a megabyte, so a test that shrinks it with one_entry leaves
// a full table for the next test.
class Table : public testing::Test {
protected:
  static void SetUpTestSuite() { init_mokan(1.0f, 1); }
  void SetUp() override { mokan_clear_board(9); }
  // A table of one entry: every question meets every other there.
  void one_entry() { reading_cache_init(16); }
  void TearDown() override { reading_cache_init(1024 * 1024); }
};

TEST_F(Table, SizedFromMegabytes)
{
  reading_cache_init(8 * 1024 * 1024);
  // 8 * 1024 * 1024 bytes over 524288 entries is 16 bytes each, the same 16 that one_entry passes
  // to get a single entry.
  EXPECT_EQ(ttable.entry_capacity, 524288);
  EXPECT_EQ(ttable.clean_flag, 1);
  reading_cache_clear();
  EXPECT_EQ(ttable.clean_flag, 1);
  // Any stored result marks the table as not clean; a clear sets the flag again, and the lookup
  // after it misses.
  tt_update(&ttable, ATTACK, 41, 0, 5, nullptr, 5, 0, 42);
  EXPECT_EQ(ttable.clean_flag, 0);
  reading_cache_clear();
  EXPECT_EQ(ttable.clean_flag, 1);
  EXPECT_EQ(tt_get(&ttable, ATTACK, 41, 0, 5, nullptr, nullptr, nullptr, nullptr), 0);
}

// A question lives in the entry at its key's remainder by the capacity,
// whether the capacity is a power of two or not.
// A clear hides everything stored before it, and what it hid takes part
// in the replacement as an empty slot, through many clears in a row.
TEST_F(Table, ClearedEntriesReadAsEmptyClearAfterClear)
{
  one_entry();
  for (int round = 0; round < 70; round++) {
    // OWL_ATTACK costs 3, so its priority is 3 * 32 + 10 = 106.
    tt_update(&ttable, OWL_ATTACK, 41, 0, 10, nullptr, 5, 0, 42);  // priority 106
    ASSERT_EQ(tt_get(&ttable, OWL_ATTACK, 41, 0, 10, nullptr, nullptr, nullptr, nullptr), 2);
    reading_cache_clear();
    EXPECT_EQ(tt_get(&ttable, OWL_ATTACK, 41, 0, 10, nullptr, nullptr, nullptr, nullptr), 0)
        << "round " << round;
    // Priority 2 takes slot 1 of an empty entry.
    tt_update(&ttable, ATTACK, 61, 0, 2, nullptr, 5, 0, 62);
    EXPECT_EQ(ttable.entry_array[0].data1 & 511u, 2u) << "round " << round;
    EXPECT_EQ(ttable.entry_array[0].key2, 0u) << "round " << round;
    EXPECT_EQ(tt_get(&ttable, ATTACK, 61, 0, 2, nullptr, nullptr, nullptr, nullptr), 2);
    reading_cache_clear();
  }
}

TEST_F(Table, QuestionLivesAtItsKeysRemainder)
{
  // The key of an ATTACK question on target 41 is built by hand here: the board hash xored with
  // the komaster, ko position, routine and target hashes.
  HashKey key = board_hash ^ komaster_hash[get_komaster()]
                ^ kom_pos_hash[get_kom_pos()] ^ routine_hash[ATTACK]
                ^ target1_hash[41];
  for (unsigned entries : {3u, 4u, 7u, 8u}) {
    // The capacity comes from the byte size over the entry size, so 3 and 7 check entry counts
    // that are not powers of two.
    reading_cache_init((int) (entries * sizeof(TTEntry)));
    ASSERT_EQ(ttable.entry_capacity, (int) entries);
    tt_update(&ttable, ATTACK, 41, 0, 5, nullptr, 5, 0, 42);
    // Only the entry at the key's remainder gets a nonzero data word; every other entry stays
    // empty.
    for (unsigned k = 0; k < entries; k++)
      EXPECT_EQ(ttable.entry_array[k].data1 != 0, k == key % entries)
          << entries << " entries, entry " << k;
    EXPECT_EQ(tt_get(&ttable, ATTACK, 41, 0, 5, nullptr, nullptr, nullptr,
                     nullptr), 2);
  }
}

TEST_F(Table, LookupsByDepth)
{
  tt_update(&ttable, FIND_DEFENSE, 61, 0, 5, nullptr, 5, 3, 62);
  int v1 = -1, v2 = -1, move = -1;
  // A result read at depth 5 answers a question at depth 3 in full. At depth 7 the lookup returns
  // 1 and gives only the move, leaving both values untouched.
  EXPECT_EQ(tt_get(&ttable, FIND_DEFENSE, 61, 0, 3, nullptr, &v1, &v2, &move), 2);
  EXPECT_EQ(v1, 5);
  EXPECT_EQ(v2, 3);
  EXPECT_EQ(move, 62);
  v1 = v2 = move = -1;
  EXPECT_EQ(tt_get(&ttable, FIND_DEFENSE, 61, 0, 7, nullptr, &v1, &v2, &move), 1);
  EXPECT_EQ(move, 62);
  EXPECT_EQ(v1, -1);
  EXPECT_EQ(v2, -1);
  // Another routine, target or extra key is another question.
  EXPECT_EQ(tt_get(&ttable, ATTACK, 61, 0, 3, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(tt_get(&ttable, FIND_DEFENSE, 62, 0, 3, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(tt_get(&ttable, FIND_DEFENSE, 61, 81, 3, nullptr, nullptr, nullptr, nullptr), 0);
  HashKey extra = 0x1234;
  EXPECT_EQ(tt_get(&ttable, FIND_DEFENSE, 61, 0, 3, &extra, nullptr, nullptr, nullptr), 0);
}

TEST_F(Table, DepthsOutsideTheFieldAreIgnored)
{
  int before = stats.read_results_entered;
  // Depths 32 and -1 do not fit the five-bit field, so they are dropped. The entered count and the
  // clean flag show that nothing was stored.
  tt_update(&ttable, CONNECT, 41, 43, 32, nullptr, 5, 0, 42);
  tt_update(&ttable, CONNECT, 41, 43, -1, nullptr, 5, 0, 42);
  EXPECT_EQ(stats.read_results_entered, before);
  EXPECT_EQ(ttable.clean_flag, 1);
  tt_update(&ttable, CONNECT, 41, 43, 31, nullptr, 5, 0, 42);
  EXPECT_EQ(tt_get(&ttable, CONNECT, 41, 43, 32, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(tt_get(&ttable, CONNECT, 41, 43, -1, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(tt_get(&ttable, CONNECT, 41, 43, 31, nullptr, nullptr, nullptr, nullptr), 2);
}

TEST_F(Table, DataWordPacking)
{
  one_entry();
  tt_update(&ttable, SEMEAI, 41, 0, 9, nullptr, 4, 2, 399);
  uint32_t data = ttable.entry_array[0].data1;
  // Depth 9 sits in bits 0-4, value 4 in bits 5-8, move 399 in bits 9-18 and value 2 in bits
  // 19-22. From bit 23 comes the routine's cost, which is 4 for SEMEAI.
  EXPECT_EQ(data, 9u | (4u << 5) | (399u << 9) | (2u << 19) | (4u << 23));
  EXPECT_NE(ttable.entry_array[0].key1, 0u);
  // Slot 2 was never filled, so its key stays zero.
  EXPECT_EQ(ttable.entry_array[0].key2, 0u);
}

TEST_F(Table, DeeperResultMovesFromSlotTwoToSlotOne)
{
  one_entry();
  tt_update(&ttable, OWL_ATTACK, 41, 0, 10, nullptr, 5, 0, 42);  // cost 3
  tt_update(&ttable, ATTACK, 61, 0, 2, nullptr, 5, 0, 62);       // cost 0
  TTEntry &e = ttable.entry_array[0];
  uint32_t attack_key = e.key2;
  // Masking with 31 reads the depth field, so slot 2 holds the cost-0 attack at depth 2.
  EXPECT_EQ(e.data2 & 31u, 2u);
  // Storing the same attack question again at depth 12 puts it in slot 1 and moves the owl result
  // to slot 2. Both can still be read.
  tt_update(&ttable, ATTACK, 61, 0, 12, nullptr, 0, 0, 63);
  EXPECT_EQ(e.key1, attack_key);
  EXPECT_EQ(e.data1 & 31u, 12u);
  EXPECT_EQ(e.data2 & 31u, 10u);
  int move = 0;
  EXPECT_EQ(tt_get(&ttable, ATTACK, 61, 0, 12, nullptr, nullptr, nullptr, &move), 2);
  EXPECT_EQ(move, 63);
  EXPECT_EQ(tt_get(&ttable, OWL_ATTACK, 41, 0, 10, nullptr, nullptr, nullptr, nullptr), 2);
}

TEST_F(Table, ReplacementByPriority)
{
  one_entry();
  // Priority is cost * 32 + depth.
  tt_update(&ttable, CONNECT, 41, 0, 4, nullptr, 5, 0, 0);   // 36
  tt_update(&ttable, ATTACK, 41, 0, 3, nullptr, 5, 0, 0);    // 3: slot 2
  EXPECT_EQ(tt_get(&ttable, CONNECT, 41, 0, 4, nullptr, nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(tt_get(&ttable, ATTACK, 41, 0, 3, nullptr, nullptr, nullptr, nullptr), 2);
  // A third, above slot 1: slot 1 moves down, the lower (attack) goes.
  tt_update(&ttable, SEMEAI, 41, 0, 1, nullptr, 5, 0, 0);    // 129
  EXPECT_EQ(tt_get(&ttable, SEMEAI, 41, 0, 1, nullptr, nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(tt_get(&ttable, CONNECT, 41, 0, 4, nullptr, nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(tt_get(&ttable, ATTACK, 41, 0, 3, nullptr, nullptr, nullptr, nullptr), 0);
  // One below slot 1 replaces slot 2 whatever it holds.
  tt_update(&ttable, FIND_DEFENSE, 41, 0, 0, nullptr, 5, 0, 0);  // 0
  EXPECT_EQ(tt_get(&ttable, FIND_DEFENSE, 41, 0, 0, nullptr, nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(tt_get(&ttable, CONNECT, 41, 0, 4, nullptr, nullptr, nullptr, nullptr), 0);

  // Equal priorities in both slots: the newcomer above both evicts slot 1.
  one_entry();
  tt_update(&ttable, CONNECT, 41, 0, 4, nullptr, 5, 0, 0);     // 36
  tt_update(&ttable, DISCONNECT, 41, 0, 4, nullptr, 5, 0, 0);  // 36: slot 2
  // 129 beats both 36s, so slot 1 (CONNECT) moves out and DISCONNECT stays in slot 2.
  tt_update(&ttable, SEMEAI, 41, 0, 1, nullptr, 5, 0, 0);      // 129
  EXPECT_EQ(tt_get(&ttable, CONNECT, 41, 0, 4, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(tt_get(&ttable, DISCONNECT, 41, 0, 4, nullptr, nullptr, nullptr, nullptr), 2);
}

TEST_F(Table, KeyIncludesPositionAndKomaster)
{
  tt_update(&ttable, ATTACK, 61, 0, 5, nullptr, 5, 0, 62);
  // The move changes board_hash, so the same question misses. Undoing it restores the hash and the
  // hit.
  mokan_play_move(0, 0, BLACK);
  EXPECT_EQ(tt_get(&ttable, ATTACK, 61, 0, 5, nullptr, nullptr, nullptr, nullptr), 0);
  mokan_undo_move(1);
  EXPECT_EQ(tt_get(&ttable, ATTACK, 61, 0, 5, nullptr, nullptr, nullptr, nullptr), 2);
  int old = komaster;
  // The komaster is part of the key, so changing it makes the stored result unreachable until it
  // is set back.
  komaster = WHITE;
  EXPECT_EQ(tt_get(&ttable, ATTACK, 61, 0, 5, nullptr, nullptr, nullptr, nullptr), 0);
  komaster = old;
}

TEST_F(Table, RoutineNamesAndCosts)
{
  EXPECT_STREQ(routine_id_to_string(OWL_ATTACK), "owl_attack");
  EXPECT_STREQ(routine_id_to_string(OWL_THREATEN_DEFENSE), "owl_threatend_defense");
  EXPECT_STREQ(routine_id_to_string(OWL_CONFIRM_SAFETY), "owl_confirm_safety");
  // These costs enter the replacement priority as cost * 32 + depth.
  EXPECT_EQ(routine_costs[SEMEAI], 4);
  EXPECT_EQ(routine_costs[BREAK_IN], 2);
  EXPECT_EQ(routine_costs[CONNECT], 1);
  EXPECT_EQ(routine_costs[ATTACK], 0);
}

}  // namespace
