// Seeded differential test: random nested trial moves checked against a
// fresh recount of the board after every push, and against a saved copy of
// the whole state after every take-back.
#include <algorithm>
#include <cstring>
#include <random>
#include <set>

#include "engine/board/board_internal.h"
#include "fixtures.h"

namespace {

// Everything a take-back must restore.
struct FullState {
  // These fields hold copies of the board globals that popgo must put back.
  Intersection cells[BOARDSIZE];
  HashKey hash;
  int ko_pos;
  int white_caps, black_caps;
  int komaster_state, komaster_pos;
  int strings_in_use;
  // The string number of each point and the next_stone links are compared only where a stone
  // stands.
  int string_no[POS_ARRAY_SIZE];
  int next[POS_ARRAY_SIZE];
  // The records of the strings on the board, by string number.
  std::vector<std::pair<int, std::vector<int>>> records;
  // The stack depths are stored as offsets from each stack's base, so a push that is not undone
  // shows up as a different number.
  long change_depth, vertex_depth;
  int depth;
};

// The board arrays are copied, and each string's record is read once, at its origin. The records
// are appended in position order, so two states with the same strings give equal vectors.
FullState capture_state()
{
  FullState s;
  memcpy(s.cells, board, sizeof board);
  s.hash = board_hash;
  s.ko_pos = board_ko_pos;
  s.white_caps = white_captured;
  s.black_caps = black_captured;
  s.komaster_state = komaster;
  s.komaster_pos = kom_pos;
  s.strings_in_use = next_string;
  memcpy(s.string_no, string_number, sizeof string_number);
  memcpy(s.next, next_stone, sizeof next_stone);
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    // Stones other than the origin are skipped, so each string is recorded only once.
    if (!IS_STONE(board[pos]) || string[string_number[pos]].origin != pos)
      continue;
    const StringRecord &r = string[string_number[pos]];
    std::vector<int> fields{r.color, r.size, r.origin, r.liberties, r.neighbors};
    // At most MAX_LIBERTIES liberties are listed. Past that, only the count is compared, because
    // entries beyond the list are not part of the state.
    fields.insert(fields.end(), r.libs, r.libs + std::min(r.liberties, MAX_LIBERTIES));
    fields.insert(fields.end(), r.neighbor_strings, r.neighbor_strings + r.neighbors);
    s.records.emplace_back(string_number[pos], fields);
  }
  s.change_depth = change_stack_pointer - change_stack;
  s.vertex_depth = vertex_stack_pointer - vertex_stack;
  s.depth = stackp;
  return s;
}

// Compares the meaningful part of two states: string data only where a
// stone stands, list entries only below their counts.
void expect_same_state(const FullState &a, const FullState &b)
{
  // ASSERT in a void helper returns only from the helper, so callers check HasFatalFailure
  // afterwards.
  ASSERT_EQ(0, memcmp(a.cells, b.cells, sizeof a.cells));
  ASSERT_EQ(a.hash, b.hash);
  ASSERT_EQ(a.ko_pos, b.ko_pos);
  ASSERT_EQ(a.white_caps, b.white_caps);
  ASSERT_EQ(a.black_caps, b.black_caps);
  ASSERT_EQ(a.komaster_state, b.komaster_state);
  ASSERT_EQ(a.komaster_pos, b.komaster_pos);
  ASSERT_EQ(a.strings_in_use, b.strings_in_use);
  ASSERT_EQ(a.change_depth, b.change_depth);
  ASSERT_EQ(a.vertex_depth, b.vertex_depth);
  ASSERT_EQ(a.depth, b.depth);
  // Entries at empty points may hold leftovers, so only stone points are compared.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!IS_STONE(a.cells[pos]))
      continue;
    ASSERT_EQ(a.string_no[pos], b.string_no[pos]) << pos;
    ASSERT_EQ(a.next[pos], b.next[pos]) << pos;
  }
  ASSERT_EQ(a.records, b.records);
}

// Recounts every string of the board by flood fill and compares it with
// the incremental data.
void expect_strings_match_recount()
{
  HashKey fresh;
  // The hash is recalculated from the board and the current ko point, and must match the hash kept
  // up step by step.
  hashdata_recalc(&fresh, board, board_ko_pos);
  ASSERT_EQ(fresh, board_hash);

  // A breadth-first flood fill gathers one string; seen stops each stone from being counted twice.
  int seen[POS_ARRAY_SIZE] = {0};
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!IS_STONE(board[pos]) || seen[pos])
      continue;
    int color = board[pos];
    std::vector<int> stones{pos};
    seen[pos] = 1;
    for (size_t r = 0; r < stones.size(); r++)
      for (int k = 0; k < 4; k++) {
        int n = stones[r] + delta[k];
        if (board[n] == color && !seen[n]) {
          seen[n] = 1;
          stones.push_back(n);
        }
      }
    std::set<int> libs, neighbours;
    for (int st : stones)
      for (int k = 0; k < 4; k++) {
        int n = st + delta[k];
        if (board[n] == EMPTY)
          libs.insert(n);
        else if (board[n] == OTHER_COLOR(color))
          neighbours.insert(n);
      }
    std::set<int> neighbour_origins;
    for (int n : neighbours)
      neighbour_origins.insert(find_origin(n));

    // The origin is expected to be the string's smallest position, and findstones must list it
    // first.
    int origin = *std::min_element(stones.begin(), stones.end());
    for (int st : stones) {
      ASSERT_EQ(origin, find_origin(st));
      ASSERT_TRUE(same_string(st, pos));
    }
    ASSERT_EQ((int) stones.size(), countstones(pos));
    std::vector<int> found(stones.size());
    findstones(pos, (int) stones.size(), found.data());
    ASSERT_EQ(origin, found[0]);
    ASSERT_EQ(std::set<int>(stones.begin(), stones.end()),
              std::set<int>(found.begin(), found.end()));

    ASSERT_EQ((int) libs.size(), countlib(pos)) << "string at " << pos;
    const StringRecord &rec = string[string_number[pos]];
    // The partial list must have no duplicates, hold exactly min(liberties, MAX_LIBERTIES)
    // entries, and list only real liberties.
    std::set<int> listed(rec.libs, rec.libs + std::min(rec.liberties, MAX_LIBERTIES));
    ASSERT_EQ(listed.size(), (size_t) std::min(rec.liberties, MAX_LIBERTIES));
    for (int l : listed)
      ASSERT_TRUE(libs.count(l)) << "listed point " << l << " is no liberty";
    int all[POS_ARRAY_SIZE];
    int n = findlib(pos, POS_ARRAY_SIZE, all);
    ASSERT_EQ((int) libs.size(), n);
    ASSERT_EQ(libs, std::set<int>(all, all + n));

    int adj[MAXCHAIN];
    // chainlinks must return the origins of the adjacent enemy strings, each one once.
    int na = chainlinks(pos, adj);
    ASSERT_EQ(neighbour_origins, std::set<int>(adj, adj + na));
    ASSERT_EQ((int) neighbour_origins.size(), na) << "duplicate neighbour";
  }
}

// Oracle drives random trial-move trees from a seeded generator, so any failure can be repeated.
// pushes and refusals count what a run exercised.
class Oracle {
public:
  explicit Oracle(unsigned seed) : rng(seed) {}

  // Plays a random game prefix of real moves.
  void random_start(int size)
  {
    start_board(size);
    // For example, size 9 gives pick(55), that is 0 to 54 attempted moves. Illegal or occupied
    // picks are skipped, but the colour still alternates.
    int moves = pick(size * size * 2 / 3 + 1);
    int color = BLACK;
    for (int m = 0; m < moves; m++) {
      int pos = random_point();
      if (board[pos] == EMPTY && is_legal(pos, color))
        play_move(pos, color);
      color = OTHER_COLOR(color);
    }
  }

  // Long lines of stones, so that strings with more liberties than their
  // lists hold are merged, cut off and captured.
  void long_string_start(int size)
  {
    start_board(size);
    int lines = 2 + pick(3);
    for (int l = 0; l < lines; l++) {
      int color = pick(2) ? BLACK : WHITE;
      // Each line runs from a start below size/3 to an end within size/3 of the far edge, along a
      // row or a column.
      int fixed = pick(size);
      int from = pick(size / 3);
      int to = size - 1 - pick(size / 3);
      bool across = pick(2);
      for (int k = from; k <= to; k++) {
        int pos = across ? POINT_AT(fixed, k) : POINT_AT(k, fixed);
        // add_stone is called only on empty points that suicide_test accepts.
        if (board[pos] == EMPTY && !suicide_test(pos, color))
          add_stone(pos, color);
      }
    }
    int extra = pick(size * 2);
    for (int m = 0; m < extra; m++) {
      int pos = random_point();
      int color = pick(2) ? BLACK : WHITE;
      if (board[pos] == EMPTY && !suicide_test(pos, color))
        add_stone(pos, color);
    }
  }

  // One nested sequence of trial moves.
  void explore(int max_depth)
  {
    // budget caps the extra second branches at six in each sequence.
    budget = 6;
    int color = pick(2) ? BLACK : WHITE;
    descend(color, max_depth);
  }

  int pushes = 0;
  int refusals = 0;

private:
  std::mt19937 rng;
  int budget = 0;

  // n must be positive. Callers pass sizes such as size/3, which stay at least 1 for the sizes run
  // here.
  int pick(int n) { return (int) (rng() % (unsigned) n); }

  int random_point()
  {
    return POINT_AT(pick(board_size), pick(board_size));
  }

  // A candidate: mostly empty points, sometimes the ko point or a stone.
  int candidate()
  {
    // When a ko point is set, it is offered one time in four so that ko refusals get tested.
    if (board_ko_pos != NO_MOVE && pick(4) == 0)
      return board_ko_pos;
    for (int tries = 0; tries < 8; tries++) {
      int pos = random_point();
      // An occupied point is taken one time in ten so that trial moves get refused.
      if (board[pos] == EMPTY || pick(10) == 0)
        return pos;
    }
    return random_point();
  }

  void descend(int color, int depth_left)
  {
    if (depth_left == 0)
      return;
    // A second branch now and then, on the way down only, keeps the tree
    // small while still taking moves back in the middle of a sequence.
    int branches = (budget > 0 && pick(4) == 0) ? 2 : 1;
    if (branches == 2)
      budget--;
    for (int b = 0; b < branches; b++) {
      // Each branch is compared with the state before it. The first branch has been taken back by
      // then, so both branches compare with the same state.
      FullState before = capture_state();
      int pos = candidate();
      // kind 0 (one in six) uses tryko. kind 1 uses komaster_trymove, but only on empty points,
      // and otherwise falls through to trymove. Every other kind uses trymove.
      int kind = pick(6);
      int played;
      if (kind == 0)
        played = tryko(pos, color, "oracle");
      else if (kind == 1 && board[pos] == EMPTY) {
        int conditional = 0;
        played = komaster_trymove(pos, color, "oracle", pos, &conditional, pick(2));
      }
      else
        played = trymove(pos, color, "oracle", pos);
      ASSERT_LE(stackp, MAX_STACK_LEVEL);
      if (!played) {
        refusals++;
        FullState after = capture_state();
        // A refused plain or tryko move must change nothing at all.
        if (kind != 1) {
          expect_same_state(before, after);
        }
        else {
          // A refused komaster move may only have released the komaster.
          after.komaster_state = before.komaster_state;
          after.komaster_pos = before.komaster_pos;
          after.change_depth = before.change_depth;
          expect_same_state(before, after);
        }
        // This stops the whole descent on a fatal failure in a helper, so no more moves are played
        // on a broken state.
        if (::testing::Test::HasFatalFailure())
          return;
        continue;
      }
      pushes++;
      // A successful push must raise the depth by exactly one.
      ASSERT_EQ(before.depth + 1, stackp);
      expect_strings_match_recount();
      if (::testing::Test::HasFatalFailure())
        return;
      // Colours alternate on the way down.
      descend(OTHER_COLOR(color), depth_left - 1);
      if (::testing::Test::HasFatalFailure())
        return;
      popgo();
      FullState after = capture_state();
      // For kind 1 the komaster fields and the change depth are left out of the comparison after
      // the take-back, as they are in the refused case.
      if (kind == 1) {
        // A release made before the move belongs to the move below.
        after.komaster_state = before.komaster_state;
        after.komaster_pos = before.komaster_pos;
        after.change_depth = before.change_depth;
      }
      expect_same_state(before, after);
      if (::testing::Test::HasFatalFailure())
        return;
    }
  }
};

// For each start position, sequences of growing depth are explored. After each one the stack must
// be empty, and at the end the start state must be intact with the komaster released.
void run_oracle(int size, unsigned seed, int starts, int sequences,
                bool long_strings = false)
{
  Oracle oracle(seed);
  for (int s = 0; s < starts; s++) {
    if (long_strings)
      oracle.long_string_start(size);
    else
      oracle.random_start(size);
    FullState root = capture_state();
    for (int q = 0; q < sequences; q++) {
      // The depth limits cycle through 1 to 40.
      oracle.explore(1 + q % 40);
      ASSERT_FALSE(::testing::Test::HasFatalFailure());
      ASSERT_EQ(0, stackp);
    }
    expect_same_state(root, capture_state());
    ASSERT_EQ(EMPTY, komaster);
    ASSERT_EQ(NO_MOVE, kom_pos);
  }
  // The random run must have done enough pushes and refusals to mean something.
  EXPECT_GT(oracle.pushes, 1000);
  EXPECT_GT(oracle.refusals, 100);
}

}  // namespace

// Each run is seeded with its board size. The long-string runs use 100 plus the size.
TEST(Oracle, Size5) { run_oracle(5, 5, 40, 60); }
TEST(Oracle, Size7) { run_oracle(7, 7, 40, 60); }
TEST(Oracle, Size9) { run_oracle(9, 9, 40, 60); }
TEST(Oracle, Size13) { run_oracle(13, 13, 25, 60); }
TEST(Oracle, Size19) { run_oracle(19, 19, 20, 60); }
TEST(Oracle, Size19LongStrings) { run_oracle(19, 119, 30, 60, true); }
TEST(Oracle, Size13LongStrings) { run_oracle(13, 113, 30, 60, true); }
