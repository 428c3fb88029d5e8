// Liberty counts of unplayed moves and the derived string queries, against
// slow counts over random positions, plus the order of the points returned.
#include <algorithm>
#include <random>
#include <set>

#include "engine/board/board_internal.h"
#include "fixtures.h"

namespace {

// Liberties of the string a stone of color at pos would form, captures
// ignored.
std::set<int> slow_approx(int pos, int color)
{
  std::set<int> libs;
  std::set<int> seen_strings;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (board[n] == EMPTY)
      libs.insert(n);
    else if (board[n] == color && seen_strings.insert(find_origin(n)).second) {
      int all[POS_ARRAY_SIZE];
      int c = findlib(n, POS_ARRAY_SIZE, all);
      libs.insert(all, all + c);
    }
  }
  libs.erase(pos);
  return libs;
}

// The liberty count after actually playing the move (0 for a suicide).
int slow_accurate(int pos, int color)
{
  if (!tryko(pos, color, "count"))
    return 0;
  int libs = countlib(pos);
  popgo();
  return libs;
}

void expect_count(int result, int truth, int maxlib, const char *what, int pos)
{
  if (truth < maxlib)
    EXPECT_EQ(truth, result) << what << " at " << pos << " maxlib " << maxlib;
  else {
    EXPECT_GE(result, maxlib) << what << " at " << pos;
    EXPECT_LE(result, truth) << what << " at " << pos;
  }
}

void check_all_points()
{
  static const int maxlibs[] = {1, 2, 3, 4, 5, 10, 19, 20, 21, 241};
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (board[pos] != EMPTY)
      continue;
    for (int color = WHITE; color <= BLACK; color++) {
      std::set<int> approx = slow_approx(pos, color);
      int approx_truth = (int) approx.size();
      int accurate_truth = slow_accurate(pos, color);

      int fast = fastlib(pos, color, 1);
      if (fast != -1) {
        EXPECT_EQ(approx_truth, fast) << "fastlib(ignore) at " << pos;
      }
      fast = fastlib(pos, color, 0);
      if (fast != -1) {
        EXPECT_EQ(accurate_truth, fast) << "fastlib at " << pos;
      }

      for (int maxlib : maxlibs) {
        expect_count(approxlib(pos, color, maxlib, NULL), approx_truth,
                     maxlib, "approxlib", pos);
        expect_count(accuratelib(pos, color, maxlib, NULL), accurate_truth,
                     maxlib, "accuratelib", pos);

        int libs[POS_ARRAY_SIZE];
        int n = approxlib(pos, color, maxlib, libs);
        EXPECT_EQ(std::min(approx_truth, maxlib), n);
        std::set<int> written(libs, libs + n);
        EXPECT_EQ((size_t) n, written.size());
        for (int l : written)
          EXPECT_TRUE(approx.count(l)) << "approxlib wrote " << l;

        n = accuratelib(pos, color, maxlib, libs);
        EXPECT_EQ(std::min(accurate_truth, maxlib), n);
        written = std::set<int>(libs, libs + n);
        EXPECT_EQ((size_t) n, written.size());
      }
      EXPECT_EQ(accurate_truth <= 1, is_self_atari(pos, color) == 1)
          << "is_self_atari at " << pos;

      bool captures = false;
      for (int k = 0; k < 4; k++) {
        int nb = pos + delta[k];
        if (board[nb] == OTHER_COLOR(color) && countlib(nb) == 1)
          captures = true;
      }
      EXPECT_EQ(captures, does_capture_something(pos, color) == 1);
    }
  }
}

void check_common_libs()
{
  for (int a = BOARDMIN; a < POS_ARRAY_SIZE; a++) {
    if (!IS_STONE(board[a]) || find_origin(a) != a)
      continue;
    for (int b = BOARDMIN; b < POS_ARRAY_SIZE; b++) {
      if (!IS_STONE(board[b]) || find_origin(b) != b)
        continue;
      int la[POS_ARRAY_SIZE], lb[POS_ARRAY_SIZE];
      int na = findlib(a, POS_ARRAY_SIZE, la);
      int nb = findlib(b, POS_ARRAY_SIZE, lb);
      std::set<int> sa(la, la + na), common;
      for (int k = 0; k < nb; k++)
        if (sa.count(lb[k]))
          common.insert(lb[k]);
      EXPECT_EQ((int) common.size(), count_common_libs(a, b));
      int found[POS_ARRAY_SIZE];
      EXPECT_EQ((int) common.size(), find_common_libs(a, b, 2, found));
      for (int k = 0; k < std::min(2, (int) common.size()); k++)
        EXPECT_TRUE(common.count(found[k]));
      int lib = -1;
      EXPECT_EQ(!common.empty(), have_common_lib(a, b, &lib) == 1);
      if (!common.empty()) {
        EXPECT_TRUE(common.count(lib));
      }
    }
  }
}

void random_position(std::mt19937 &rng, int size, int moves)
{
  start_board(size);
  int color = BLACK;
  for (int m = 0; m < moves; m++) {
    int pos = POINT_AT((int) (rng() % size), (int) (rng() % size));
    if (board[pos] == EMPTY && is_legal(pos, color))
      play_move(pos, color);
    color = OTHER_COLOR(color);
  }
}

}  // namespace

TEST(Liberties, AgreeWithSlowCountsOnRandomPositions)
{
  std::mt19937 rng(104);
  const int sizes[] = {7, 9, 13, 19};
  for (int size : sizes) {
    for (int round = 0; round < 3; round++) {
      random_position(rng, size, size * size * (round + 1) / 3);
      check_all_points();
      check_common_libs();
      // The caches are keyed by position: trial moves must not see stale
      // entries.
      int played = 0;
      for (int t = 0; t < 20 && played < 3; t++) {
        int pos = POINT_AT((int) (rng() % size), (int) (rng() % size));
        if (board[pos] == EMPTY && trymove(pos, played % 2 ? WHITE : BLACK, "t", 0))
          played++;
      }
      check_all_points();
      while (stackp > 0)
        popgo();
      check_all_points();
      ASSERT_FALSE(HasFailure()) << "size " << size << " round " << round;
    }
  }
}

// trial_self_atari answers some cases without playing the move: every
// answer, and the counters it moves, must be those of playing it.
void check_trial_self_atari(int size)
{
  for (int move = BOARDMIN; move < POS_ARRAY_SIZE; move++) {
    if (!ON_BOARD(move))
      continue;
    for (int color = WHITE; color <= BLACK; color++) {
      for (int k = 0; k < 8; k++) {
        // The four neighbours and, as the cases always played, four
        // points two steps away.
        int pos = k < 4 ? move + delta[k] : move + 2 * delta[k - 4];
        if (pos < BOARDMIN || pos >= POS_ARRAY_SIZE || !ON_BOARD(pos))
          continue;
        int before = get_trymove_counter();
        int truth = 0;
        if (trymove(move, color, "truth", 0)) {
          truth = board[pos] == EMPTY && is_self_atari(pos, OTHER_COLOR(color));
          popgo();
        }
        int tries = get_trymove_counter() - before;
        shadow[move] = 0;
        before = get_trymove_counter();
        EXPECT_EQ(truth, trial_self_atari(move, color, pos))
            << "size " << size << " move " << move << " color " << color
            << " pos " << pos;
        EXPECT_EQ(tries, get_trymove_counter() - before) << "move " << move;
        EXPECT_EQ(1, shadow[move]) << "move " << move;
      }
    }
  }
}

TEST(Liberties, TrialSelfAtariAgreesWithPlayingTheMove)
{
  std::mt19937 rng(211);
  const int sizes[] = {5, 7, 9, 13, 19};
  for (int size : sizes) {
    for (int round = 0; round < 4; round++) {
      random_position(rng, size, size * size * (round + 2) / 3);
      check_trial_self_atari(size);
      // Inside trial moves, where a ko point may be set.
      int played = 0;
      for (int t = 0; t < 40 && played < 2; t++) {
        int pos = POINT_AT((int) (rng() % size), (int) (rng() % size));
        if (board[pos] == EMPTY && trymove(pos, played % 2 ? WHITE : BLACK, "t", 0))
          played++;
      }
      check_trial_self_atari(size);
      while (stackp > 0)
        popgo();
      ASSERT_FALSE(HasFailure()) << "size " << size << " round " << round;
    }
  }
}

TEST(Liberties, LongStringsOnBothSides)
{
  // Strings with more liberties than their lists hold, next to the point
  // asked about.
  start_board(19);
  for (int j = 0; j < 18; j++) {
    add_stone(POINT_AT(5, j), BLACK);
    add_stone(POINT_AT(9, j), WHITE);
  }
  add_stone(POINT_AT(7, 0), BLACK);
  check_all_points();
  check_common_libs();
}

TEST(Liberties, ApproxlibListsPointsInNeighbourOrder)
{
  setup_board({".....",
               ".....",
               ".X...",
               ".....",
               "....."});
  int libs[POS_ARRAY_SIZE];
  // South, then the west string's list, then north and east.
  const int expected[] = {POINT_AT(3, 2), POINT_AT(3, 1), POINT_AT(2, 0),
                          POINT_AT(1, 1), POINT_AT(1, 2), POINT_AT(2, 3)};
  for (int maxlib : {10, 241}) {
    ASSERT_EQ(6, approxlib(POINT_AT(2, 2), BLACK, maxlib, libs));
    for (int k = 0; k < 6; k++)
      EXPECT_EQ(expected[k], libs[k]) << "maxlib " << maxlib << " entry " << k;
  }
  ASSERT_EQ(6, accuratelib(POINT_AT(2, 2), BLACK, 10, libs));
  for (int k = 0; k < 6; k++)
    EXPECT_EQ(expected[k], libs[k]);
  // Stops at maxlib.
  ASSERT_EQ(3, approxlib(POINT_AT(2, 2), BLACK, 3, libs));
  EXPECT_EQ(POINT_AT(2, 0), libs[2]);
}

TEST(Liberties, CaptureCountsOnlyForAccuratelib)
{
  setup_board({".....",
               ".XO..",
               "XO.O.",
               ".XO..",
               "....."});
  // Black at (2,2) captures the white stone at (2,1).
  int pos = POINT_AT(2, 2);
  EXPECT_EQ(0, approxlib(pos, BLACK, 5, NULL));
  EXPECT_EQ(1, accuratelib(pos, BLACK, 5, NULL));
  int libs[4];
  EXPECT_EQ(1, accuratelib(pos, BLACK, 5, libs));
  EXPECT_EQ(POINT_AT(2, 1), libs[0]);
  EXPECT_EQ(1, is_self_atari(pos, BLACK));
}

TEST(Liberties, CachedCountIsNotReusedBeyondItsThreshold)
{
  // Three separate black strings around (2,2) defeat the quick count.
  setup_board({".....",
               "..X..",
               ".X.X.",
               ".....",
               "....."});
  int pos = POINT_AT(2, 2);
  EXPECT_EQ(-1, fastlib(pos, BLACK, 1));
  EXPECT_EQ(-1, fastlib(pos, BLACK, 0));
  EXPECT_EQ(2, accuratelib(pos, BLACK, 2, NULL));
  EXPECT_EQ(3, accuratelib(pos, BLACK, 3, NULL));
  EXPECT_EQ(2, approxlib(pos, BLACK, 2, NULL));
  EXPECT_EQ(8, approxlib(pos, BLACK, 241, NULL));
  EXPECT_EQ(8, approxlib(pos, BLACK, 5, NULL));   // exact count cached
  EXPECT_EQ(8, accuratelib(pos, BLACK, 241, NULL));
  clear_approxlib_cache();
  clear_accuratelib_cache();
  EXPECT_EQ(4, approxlib(pos, BLACK, 4, NULL));
}

TEST(Liberties, CachedCountIsNotReusedOnAnotherBoardSize)
{
  // Three black strings around (4,2) defeat the quick count; on 7x7 the
  // point has a row below it, on 5x5 it is on the edge.
  const std::vector<std::string> stones = {".....",
                                           ".....",
                                           ".....",
                                           "..X..",
                                           ".X.X."};
  start_board(7);
  place_diagram(stones);
  int pos = POINT_AT(4, 2);
  EXPECT_EQ(8, approxlib(pos, BLACK, 241, NULL));
  EXPECT_EQ(8, accuratelib(pos, BLACK, 241, NULL));
  board_size = 5;
  clear_board();
  place_diagram(stones);
  EXPECT_EQ(5, approxlib(pos, BLACK, 241, NULL));
  EXPECT_EQ(5, accuratelib(pos, BLACK, 241, NULL));

  // A stored board brought back changes the size without clearing.
  static struct BoardSnapshot small;
  store_board(&small);
  start_board(7);
  place_diagram(stones);
  EXPECT_EQ(8, approxlib(pos, BLACK, 241, NULL));
  restore_board(&small);
  EXPECT_EQ(5, approxlib(pos, BLACK, 241, NULL));
  EXPECT_EQ(5, accuratelib(pos, BLACK, 241, NULL));
}

TEST(Liberties, QuickCounts)
{
  // Four empty neighbours.
  start_board(9);
  EXPECT_EQ(4, fastlib(POINT_AT(4, 4), BLACK, 1));
  EXPECT_EQ(4, approxlib(POINT_AT(4, 4), BLACK, 2, NULL));
  EXPECT_EQ(4, accuratelib(POINT_AT(4, 4), WHITE, 4, NULL));

  // One own string with 3 liberties, one of which is the point.
  setup_board({".....",
               ".OX..",
               ".OX..",
               "..O..",
               "....."});
  int pos = POINT_AT(1, 3);
  EXPECT_EQ(3, countlib(POINT_AT(1, 2)));
  EXPECT_EQ(4, fastlib(pos, BLACK, 1));
  EXPECT_EQ(4, approxlib(pos, BLACK, 10, NULL));
}

TEST(Liberties, NeighbourCounts)
{
  setup_board({"XO...",
               "OX...",
               ".....",
               ".....",
               "....."});
  // White at (0,0)... the move at (1,0) is taken; ask about (2,1) for
  // white next to the black stone at (1,1), and about the corner capture.
  struct NeighbourCounts c = neighbour_counts(POINT_AT(2, 1), WHITE,
                                              POINT_AT(1, 1), 10);
  EXPECT_EQ(0, c.edges);
  EXPECT_EQ(1, c.same_string);
  EXPECT_EQ(0, c.own);
  EXPECT_EQ(1, c.opponent);
  EXPECT_EQ(0, c.captured);
  EXPECT_EQ(1, c.threatened);   // (1,1) has two liberties
  EXPECT_EQ(0, c.saved);
  EXPECT_EQ(3, c.open);
  EXPECT_EQ(3, c.libs);

  setup_board({".O...",
               "OX...",
               "XX...",
               ".....",
               "....."});
  // Black at (0,0) captures the white stone (1,0) in atari.
  c = neighbour_counts(POINT_AT(0, 0), BLACK, NO_MOVE, 10);
  EXPECT_EQ(2, c.edges);
  EXPECT_EQ(0, c.same_string);
  EXPECT_EQ(2, c.opponent);
  EXPECT_EQ(1, c.captured);     // (1,0) has one liberty
  EXPECT_EQ(1, c.threatened);   // (0,1) has two
  EXPECT_EQ(0, c.open);
  EXPECT_EQ(0, c.libs);         // captures are not counted
}

// neighbour_counts gives approxlib's count and leaves its cache as
// approxlib would: a later approxlib with the limit 1, which takes an
// exact entry above it, answers the same after either.
TEST(Liberties, NeighbourCountsAskApproxlib)
{
  std::mt19937 rng(307);
  const int sizes[] = {7, 9, 19};
  for (int size : sizes) {
    for (int round = 0; round < 3; round++) {
      random_position(rng, size, size * size * (round + 1) / 2);
      for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
        if (!ON_BOARD(pos) || board[pos] != EMPTY)
          continue;
        for (int color = WHITE; color <= BLACK; color++) {
          for (int maxlib : {2, 4, 10}) {
            clear_approxlib_cache();
            int first = approxlib(pos, color, maxlib, NULL);
            int then = approxlib(pos, color, 1, NULL);
            clear_approxlib_cache();
            EXPECT_EQ(first, neighbour_counts(pos, color, NO_MOVE, maxlib).libs)
                << "size " << size << " pos " << pos << " maxlib " << maxlib;
            EXPECT_EQ(then, approxlib(pos, color, 1, NULL))
                << "size " << size << " pos " << pos << " maxlib " << maxlib;
          }
        }
      }
      ASSERT_FALSE(HasFailure()) << "size " << size << " round " << round;
    }
  }
}
