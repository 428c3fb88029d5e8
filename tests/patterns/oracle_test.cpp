// Oracle: one set of fully constrained random patterns, matched by the plain
// scan and by the DFA compiled at build time, must report the same
// placements on random boards of every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "patterns/matchpat.h"
#include "test_board.h"

extern pattern_record oraclepat[];
extern pattern_database oraclepat_db;
extern pattern_database oraclepat_dfa_db;
extern const int oraclepat_count;

namespace {

typedef std::tuple<int, int, int, int> Placement;  // anchor, colour, pattern, symmetry

void collect(int anchor, int color, pattern_record* pattern, int t, void* data)
{
  static_cast<std::vector<Placement>*>(data)->push_back(
      Placement(anchor, color, (int)(pattern - oraclepat), t));
}

// A random board of the given size with about `percent` of its points
// holding stones of either colour, and random dragon statuses.
void random_board(std::mt19937& rng, int size, int percent)
{
  std::vector<std::string> rows(size, std::string(size, '.'));
  for (auto& r : rows)
    for (char& ch : r)
      if ((int)(rng() % 100) < percent)
        ch = rng() % 2 ? 'X' : 'O';
  set_board(size, rows);
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    dragon[pos].status = rng() % 4;  // dead, alive, critical or unknown
}

TEST(Oracle, PlainAndDfaScansAgreeOnRandomBoards)
{
  transformation_init();
  dfa_match_init();
  ASSERT_GT(oraclepat_count, 100);

  std::mt19937 rng(20261213);
  const int sizes[3] = {9, 13, 19};
  const int modes[4] = {WHITE, BLACK, MATCH_BY_ANCHOR, MATCH_AGAINST_ANCHOR};
  long total = 0;
  std::vector<int> per_pattern(oraclepat_count, 0);
  for (int round = 0; round < 1000; round++) {
    int size = sizes[round % 3];
    random_board(rng, size, 20 + rng() % 60);

    char goal[400] = {};
    char* goal_arg = nullptr;
    if (round % 4 == 3) {
      for (char& g : goal)
        g = rng() % 3 == 0;
      goal_arg = goal;
    }
    int mode = modes[rng() % 4];

    std::vector<Placement> plain, dfa;
    matchpat(collect, mode, &oraclepat_db, &plain, goal_arg);
    matchpat(collect, mode, &oraclepat_dfa_db, &dfa, goal_arg);
    std::sort(plain.begin(), plain.end());
    std::sort(dfa.begin(), dfa.end());
    ASSERT_EQ(plain, dfa) << "round " << round << " size " << size << " mode " << mode;
    total += (long)plain.size();
    for (const Placement& p : plain)
      per_pattern[std::get<2>(p)]++;
  }
  // The boards exercise the set: many placements, most patterns seen.
  EXPECT_GT(total, 10000);
  int seen = (int)std::count_if(per_pattern.begin(), per_pattern.end(), [](int n) { return n > 0; });
  EXPECT_GT(seen, oraclepat_count * 3 / 4);
}

// A goal keeps exactly the placements with a matched stone in it (and, for
// a connecting pattern, an own matched stone outside it).  Small goals leave
// most of the board out of reach, where the scans skip their anchors: the
// skip must lose nothing that the goal rule would keep.
TEST(Oracle, SmallGoalsKeepEveryPlacementTouchingThem)
{
  transformation_init();
  dfa_match_init();

  std::mt19937 rng(20261215);
  const int sizes[3] = {9, 13, 19};
  const int modes[4] = {WHITE, BLACK, MATCH_BY_ANCHOR, MATCH_AGAINST_ANCHOR};
  long kept = 0;
  for (int round = 0; round < 600; round++) {
    int size = sizes[round % 3];
    random_board(rng, size, 30 + rng() % 40);

    // A handful of points near one spot, sometimes none on a stone.
    char goal[400] = {};
    int ci = rng() % size, cj = rng() % size;
    for (int n = rng() % 5; n > 0; n--) {
      int i = std::min(size - 1, std::max(0, ci + (int)(rng() % 5) - 2));
      int j = std::min(size - 1, std::max(0, cj + (int)(rng() % 5) - 2));
      goal[POINT_AT(i, j)] = 1;
    }
    int mode = modes[rng() % 4];

    for (pattern_database* db : {&oraclepat_db, &oraclepat_dfa_db}) {
      std::vector<Placement> all, with_goal, expected;
      matchpat(collect, mode, db, &all, nullptr);
      matchpat(collect, mode, db, &with_goal, goal);
      for (const Placement& p : all) {
        const pattern_record& pattern = oraclepat[std::get<2>(p)];
        bool in_goal = false, own_outside = false;
        for (int k = 0; k < pattern.element_count; k++) {
          int pos = std::get<0>(p) + transformation[pattern.patn[k].offset_index][std::get<3>(p)];
          if (board[pos] == EMPTY)
            continue;
          if (goal[pos])
            in_goal = true;
          else if (board[pos] == std::get<1>(p))
            own_outside = true;
        }
        if (in_goal && (!(pattern.class_bits & CLASS_CONNECT) || own_outside))
          expected.push_back(p);
      }
      std::sort(with_goal.begin(), with_goal.end());
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(with_goal, expected) << "round " << round << " size " << size << " mode " << mode
                                     << (db == &oraclepat_db ? " plain" : " dfa");
      kept += (long)expected.size();
    }
  }
  EXPECT_GT(kept, 1000);
}

}  // namespace
