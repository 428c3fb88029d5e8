// Every database's constraints and actions over random positions: no
// engine assertion trips and the board is left as it was.
#include <gtest/gtest.h>

#include "fixture.h"
#include "engine/movegen/handicap.h"
#include "engine/owl/owl.h"
#include "patterns/corner_match.h"

namespace {

struct Snapshot {
  Intersection b[BOARDSIZE];
  int ko;
  int depth;
  void take()
  {
    memcpy(b, board, sizeof b);
    ko = board_ko_pos;
    depth = stackp;
  }
  bool same() const { return memcmp(b, board, sizeof b) == 0 && ko == board_ko_pos && depth == stackp; }
};

int calls;

void run_functions(int anchor, int color, pattern_record* pattern, int t, void* data)
{
  const Snapshot* before = static_cast<const Snapshot*>(data);
  int move = anchor + transformation[pattern->suggested_move][t];
  if (pattern->autohelper_kinds & HAVE_CONSTRAINT) {
    pattern->autohelper_fn(t, move, color, 0);
    calls++;
  }
  if (pattern->helper)
    pattern->helper(pattern, t, move, color);
  if (pattern->autohelper_kinds & HAVE_ACTION) {
    pattern->autohelper_fn(t, move, color, 1);
    pattern->autohelper_fn(t, move, color, 2);
    calls++;
  }
  ASSERT_TRUE(before->same()) << pattern->pattern_name;
}

void run_corner(int move, int color, corner_entry* entry, int t, int*, int)
{
  if (entry->autohelper_kinds & HAVE_CONSTRAINT)
    entry->autohelper_fn(t, move, color, 0);
}

void run_full(int, fullboard_entry*, int) {}

// A random position reached by legal moves, with random dragon statuses.
void random_position(int size, int moves)
{
  start_patdb_board(size);
  int color = BLACK;
  for (int k = 0; k < moves; k++) {
    int pos = POINT_AT(mk_urand() % size, mk_urand() % size);
    if (board[pos] == EMPTY && is_legal(pos, color) && !is_suicide(pos, color))
      play_move(pos, color);
    color = OTHER_COLOR(color);
  }
  fake_analysis();
  static const int statuses[] = {DEAD, ALIVE, CRITICAL, UNKNOWN};
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    dragon[pos].status = statuses[mk_urand() % 4];
}

// The 400 random positions run in eight shards of 50, each with its own
// seed, so CTest can run them side by side.
constexpr int kShards = 8;
constexpr int kRoundsPerShard = 50;

class PatternFuzz : public ::testing::TestWithParam<int> {};

TEST_P(PatternFuzz, ConstraintsAndActionsLeaveTheBoardAlone)
{
  const int shard = GetParam();
  // The handicap table is matched only inside the free placement, whose
  // counters its constraints read: it is run through the placement below.
  // The owl databases' constraints read the owl frame being searched, so
  // they run through the owl reader's first node below, not here.
  pattern_database* dbs[] = {&pat_db, &fusekipat_db, &endpat_db,
                             &barrierspat_db, &influencepat_db, &conn_db, &attpat_db,
                             &defpat_db, &aa_attackpat_db, &read_attack_db, &read_defend_db};
  static char goal[POS_ARRAY_SIZE];
  start_patdb_board(9);
  set_random_seed(20261213 + shard);
  const int sizes[] = {5, 9, 13, 19};
  for (int round = 0; round < kRoundsPerShard; round++) {
    int size = sizes[round % 4];
    random_position(size, (int)(mk_urand() % (size * size)));
    for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
      goal[pos] = mk_urand() % 2;
    Snapshot before;
    before.take();
    for (pattern_database* db : dbs)
      for (int mode : {(int)WHITE, (int)BLACK, MATCH_BY_ANCHOR, MATCH_AGAINST_ANCHOR}) {
        clear_move_reasons();
        matchpat(run_functions, mode, db, &before, db->compiled_dfa ? goal : nullptr);
        ASSERT_TRUE(before.same());
      }
    // Owl shape and vital-point constraints, checked in a frame set up for
    // a random stone's dragon as the owl search sets it up.
    static owl_candidate candidates[1000];
    for (int tries = 0; tries < 2; tries++) {
      int pos = POINT_AT(mk_urand() % size, mk_urand() % size);
      if (!IS_STONE(board[pos]))
        continue;
      for (int for_attacker : {0, 1}) {
        calls += owl_first_node_candidates(pos, for_attacker, candidates, 1000);
        ASSERT_TRUE(before.same());
      }
    }
    corner_matchpat(run_corner, WHITE, &joseki_db);
    corner_matchpat(run_corner, BLACK, &joseki_db);
    if (size % 2 == 1) {
      fullboard_entry* table = size == 9 ? fuseki9 : size == 13 ? fuseki13 : size == 19 ? fuseki19 : nullptr;
      if (table)
        fullboard_matchpat(run_full, BLACK, table);
    }
    ASSERT_TRUE(before.same());
  }
  EXPECT_GT(calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, PatternFuzz, ::testing::Range(0, kShards));

TEST(PatternFuzzHandicap, FreeHandicapPlacementRunsTheHandicapTable)
{
  handicap_pattern_database = &handipat_db;
  for (int size : {9, 13, 19})
    for (int stones = 2; stones <= 9; stones++) {
      start_patdb_board(size);
      int placed = place_free_handicap(stones);
      EXPECT_LE(placed, stones);
      EXPECT_EQ(placed, stones_on_board(BLACK));
      EXPECT_EQ(0, stones_on_board(WHITE));
    }
  handicap_pattern_database = nullptr;
}

}  // namespace
