// Random play, the reference players' choices and the referee's dead-stone
// rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "tools/harness/match/playout.h"
#include "tools/harness/match/rules_board.h"

using namespace gomatch;

namespace {

RulesBoard position(int size, const std::string &moves)
{
  RulesBoard b(size);
  std::istringstream in(moves);
  std::string c, v;
  while (in >> c >> v) {
    Verdict verdict = b.play(c == "B" ? BLACK : WHITE, b.parse_vertex(v));
    EXPECT_EQ(verdict, Verdict::LEGAL) << c << " " << v;
  }
  return b;
}

TEST(Playout, RandomMovesAreLegalAndKeepOwnEyes)
{
  Rng rng(5);
  for (int game = 0; game < 30; game++) {
    RulesBoard b(9);
    int color = BLACK, passes = 0;
    for (int move = 0; move < 400 && passes < 2; move++) {
      int p = random_move(b, color, rng);
      if (p == PASS) {
        // Only when nothing else is left.
        ASSERT_TRUE(candidate_moves(b, color).empty()) << b.diagram();
      } else {
        ASSERT_EQ(b.check(color, p), Verdict::LEGAL);
        ASSERT_FALSE(b.is_eye(color, p));
      }
      b.play(color, p);
      passes = p == PASS ? passes + 1 : 0;
      color = other(color);
    }
    // Random play on 9x9 ends long before the limit, with both passing.
    ASSERT_EQ(passes, 2);
  }
}

TEST(Playout, SameSeedSameGame)
{
  auto played = [](uint64_t seed) {
    Rng rng(seed);
    RulesBoard b(9);
    play_out(&b, BLACK, rng);
    return b.diagram();
  };
  EXPECT_EQ(played(11), played(11));
  EXPECT_NE(played(11), played(12));
  RulesBoard b = position(9, "B E5 W D5");
  Rng r1(3), r2(3);
  EXPECT_EQ(monte_carlo_move(b, BLACK, 7.5, 300, r1), monte_carlo_move(b, BLACK, 7.5, 300, r2));
}

TEST(Playout, GreedyChoices)
{
  struct {
    const char *name;
    const char *moves;
    int color;
    const char *expected;
  } cases[] = {
    // White A1-B1 (two stones) and White E5 (one) are both in atari.
    {"the biggest capture", "W A1 W B1 B A2 B B2 W E5 B D5", BLACK, "C1"},
    {"a capture before an escape",
     "W A1 W B1 B A2 B B2 B C3 W C4 W B3 W D3", BLACK, "C1"},
    // Black C3 is in atari at C2 (White B3 C4 D3); extending gives it 3.
    {"escape from atari", "B C3 W B3 W C4 W D3", BLACK, "C2"},
    {"white escapes the same way", "W C3 B B3 B C4 B D3", WHITE, "C2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    RulesBoard b = position(5, c.moves);
    for (uint64_t seed = 1; seed <= 5; seed++) {
      Rng rng(seed);
      EXPECT_EQ(b.vertex(greedy_move(b, c.color, rng)), c.expected);
    }
  }
}

TEST(Playout, GreedyWithNothingToCaptureOrSavePlaysRandomly)
{
  RulesBoard b = position(5, "B C3 W D4");
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 40; seed++) {
    Rng rng(seed);
    int p = greedy_move(b, BLACK, rng);
    ASSERT_EQ(b.check(BLACK, p), Verdict::LEGAL);
    seen.insert(p);
  }
  EXPECT_GT(seen.size(), 5u);
}

TEST(Playout, MonteCarloTakesTheDecidingPoint)
{
  // 5x5, both sides settled with 12 points each; C3 is the one neutral
  // point.  Black may play C3 or inside its own A1-B1; after A1 or B1
  // White's only move is C3 and White wins by half a point, after C3
  // Black wins every play-out.
  //   . X O . O
  //   X X O O O
  //   . X . O .
  //   X X X O O
  //   . . X O .
  RulesBoard b = position(5,
      "B B5 B A4 B B4 B B3 B A2 B B2 B C2 B C1 "
      "W C5 W E5 W C4 W D4 W E4 W D3 W D2 W E2 W D1");
  EXPECT_EQ(candidate_moves(b, BLACK).size(), 3u);
  for (uint64_t seed = 1; seed <= 3; seed++) {
    Rng rng(seed);
    EXPECT_EQ(b.vertex(monte_carlo_move(b, BLACK, 0.5, 30, rng)), "C3");
    EXPECT_EQ(b.vertex(monte_carlo_move(b, WHITE, 0.5, 30, rng)), "C3");
  }
}

TEST(Playout, MonteCarloPassesOnlyWithoutCandidates)
{
  // 3x3: a Black cross with four single-point eyes in the corners.
  RulesBoard b(3);
  for (const char *v : {"A2", "B2", "B1", "B3", "C2"})
    b.play(BLACK, b.parse_vertex(v));
  Rng rng(1);
  EXPECT_EQ(monte_carlo_move(b, BLACK, 0, 100, rng), PASS);
  EXPECT_EQ(monte_carlo_move(b, WHITE, 0, 100, rng), PASS);  // every corner is suicide
}

TEST(Playout, DeadStonesByPlayouts)
{
  // 9x9: Black owns the left five columns behind a wall on E, White the
  // right three behind a wall on F; a lone White stone sits in Black's
  // area and a lone Black stone in White's.
  std::string moves;
  for (int line = 1; line <= 9; line++)
    moves += " B E" + std::to_string(line) + " W F" + std::to_string(line);
  RulesBoard b = position(9, moves + " W B5 B H5");
  std::vector<int> dead = dead_by_playouts(b, BLACK, 200, 7);
  std::vector<int> expected = {b.parse_vertex("H5"), b.parse_vertex("B5")};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dead, expected);
  EXPECT_EQ(b.area_difference(dead), 45 - 36);
  // Nothing is dead on a board without stones, and the rule is repeatable.
  EXPECT_TRUE(dead_by_playouts(RulesBoard(9), BLACK, 50, 7).empty());
  EXPECT_EQ(dead_by_playouts(b, WHITE, 100, 3), dead_by_playouts(b, WHITE, 100, 3));
}

}  // namespace
