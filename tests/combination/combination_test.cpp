// Atari-atari combinations: the double-atari fixture, the key move and its
// defences, the level that switches the search off, the attack list's
// bounds and the combination part of the blunder check.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/combination.h"
#include "engine/analysis/combination_internal.h"
#include "tests/analysis/analysis_board.h"

namespace {

// The analysis the combination search reads: worms, the initial
// influence and the dragons; every stone then counts as alive, as in a
// game where these small shapes hang from living groups, so that these
// tests read the combination search alone, whatever the owl says of the
// small shapes (the driver test reads the whole analysis).
void examine(int lvl = 10)
{
  level = lvl;
  set_depth_values(level, 0);
  make_worms();
  compute_worm_influence();
  make_dragons(0);
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (IS_STONE(board[pos]))
      dragon[pos].status = ALIVE;
}

std::set<int> marked(const char marks[POS_ARRAY_SIZE])
{
  std::set<int> out;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD1(pos) && marks[pos])
      out.insert(pos);
  return out;
}

// Black C5 D4 E3 against white D5 E4: black E5 ataris both white stones.
const std::vector<std::string> double_atari = {
    ".........",  // 9
    ".........",  // 8
    ".........",  // 7
    ".........",  // 6
    "..XO.....",  // 5
    "...XO....",  // 4
    "....X....",  // 3
    ".........",  // 2
    ".........",  // 1
};

TEST(Combinations, DoubleAtariIsFoundWithItsDefences)
{
  analysis_board(double_atari);
  examine();
  int attack_point = 0;
  char defenses[POS_ARRAY_SIZE];
  int value = atari_atari(BLACK, &attack_point, defenses, 0);
  EXPECT_GT(value, 0);
  EXPECT_EQ(attack_point, at("E5"));
  std::set<int> allowed = {at("E5"), at("D6"), at("E6"), at("F5"), at("F4")};
  std::set<int> found = marked(defenses);
  EXPECT_FALSE(found.empty());
  for (int p : found)
    EXPECT_TRUE(allowed.count(p)) << "defence at " << p;
  EXPECT_EQ(stackp, 0);
}

TEST(Combinations, WhiteHasNoneAndLowLevelsReadNone)
{
  analysis_board(double_atari);
  examine();
  EXPECT_EQ(atari_atari(WHITE, NULL, NULL, 0), 0);

  analysis_board(double_atari);
  examine(3);
  ASSERT_LT(aa_depth, 2);
  EXPECT_EQ(atari_atari(BLACK, NULL, NULL, 0), 0);
  char defenses[POS_ARRAY_SIZE];
  memset(defenses, 0, sizeof defenses);
  EXPECT_EQ(atari_atari_blunder_size(WHITE, at("A1"), defenses, NULL), 0);
}

TEST(Combinations, AttackListKeepsFourTargetsWithoutTouchingTheNextEntry)
{
  attack_move_record list[AA_MAX_MOVES];
  list[0].move_point = 0;
  aa_add_attack_target(list, 100, 1);
  aa_add_attack_target(list, 200, 7);
  for (int t = 2; t <= 6; t++)
    aa_add_attack_target(list, 100, t);
  aa_add_attack_target(list, 100, 3);  // already there
  EXPECT_EQ(list[0].move_point, 100);
  EXPECT_EQ(list[0].targets[0], 1);
  EXPECT_EQ(list[0].targets[3], 4);
  EXPECT_EQ(list[1].move_point, 200);
  EXPECT_EQ(list[1].targets[0], 7);
  EXPECT_EQ(list[1].targets[1], 0);
  EXPECT_EQ(list[2].move_point, 0);
}

TEST(Combinations, FullListTakesNoNewMove)
{
  attack_move_record list[AA_MAX_MOVES];
  list[0].move_point = 0;
  for (int m = 1; m <= AA_MAX_MOVES; m++)
    aa_add_attack_target(list, m, 1000 + m);
  aa_add_attack_target(list, 5000, 1);
  aa_add_attack_target(list, AA_MAX_MOVES, 7);
  EXPECT_EQ(list[AA_MAX_MOVES - 1].move_point, AA_MAX_MOVES);
  EXPECT_EQ(list[AA_MAX_MOVES - 1].targets[0], 1000 + AA_MAX_MOVES);
  EXPECT_EQ(list[AA_MAX_MOVES - 1].targets[1], 7);
  for (int k = 0; k < AA_MAX_MOVES; k++)
    EXPECT_NE(list[k].move_point, 5000);
}

// Black E5 would atari D5 and E4 at once but is a stone white captures
// at E6.  White's own stone at E6 has no liberty but E5: black captures it
// there and the double atari works.
const std::vector<std::string> blunder_shape = {
    ".........",  // 9
    ".........",  // 8
    "....X....",  // 7
    "...X.X...",  // 6
    "...O.OO..",  // 5
    "...XO....",  // 4
    "....X....",  // 3
    ".........",  // 2
    ".........",  // 1
};

TEST(CombinationBlunders, MoveThatAllowsADoubleAtariIsABlunder)
{
  analysis_board(blunder_shape);
  examine();
  char defenses[POS_ARRAY_SIZE];
  memset(defenses, 0, sizeof defenses);
  ASSERT_EQ(atari_atari(BLACK, NULL, NULL, 0), 0);
  int size = atari_atari_blunder_size(WHITE, at("E6"), defenses, NULL);
  EXPECT_GT(size, 0);
  std::set<int> found = marked(defenses);
  EXPECT_FALSE(found.empty());
  // Extending either string or filling E5 first; never the move itself.
  std::set<int> allowed = {at("C5"), at("F4"), at("E5")};
  for (int p : found)
    EXPECT_TRUE(allowed.count(p)) << "defence at " << p;
  EXPECT_EQ(stackp, 0);
  EXPECT_EQ(board[at("E6")], EMPTY);

  // The blunder check adds the size and names a defence.
  int defense_point = 0;
  EXPECT_EQ(blunder_size(at("E6"), WHITE, &defense_point, NULL), (float) size);
  EXPECT_TRUE(allowed.count(defense_point)) << defense_point;
  // A caller that wants no defence point (the defences then go unchecked)
  // gets the same size.
  EXPECT_EQ(blunder_size(at("E6"), WHITE, NULL, NULL), (float) size);

  // Elsewhere the same stone is harmless.
  EXPECT_EQ(atari_atari_blunder_size(WHITE, at("H8"), NULL, NULL), 0);
}

TEST(CombinationBlunders, CombinationThatExistedBeforeCostsNothing)
{
  analysis_board(double_atari);
  examine();
  ASSERT_GT(atari_atari(BLACK, NULL, NULL, 0), 0);
  EXPECT_EQ(atari_atari_blunder_size(WHITE, at("H8"), NULL, NULL), 0);
}

// Black's double atari at E11 is on the board already; white's stone at
// J6 opens a second one of the same size at J5 (black captures J6 there
// and ataris H5 and J4 at once).  Alone the move is a blunder; beside the
// old combination it costs nothing more.  (The check forbids the
// combinations it finds after the move; the position before it is read
// with none of them forbidden.)
const std::vector<std::string> old_and_new_combination = {
    ".............",  // 13
    ".............",  // 12
    "..XO.........",  // 11
    "...XO........",  // 10
    "....X........",  // 9
    ".............",  // 8
    "........X....",  // 7
    ".......X.X...",  // 6
    ".......O.OO..",  // 5
    ".......XO....",  // 4
    "........X....",  // 3
    ".............",  // 2
    ".............",  // 1
};

TEST(CombinationBlunders, CombinationOfThePositionBeforeIsNeverForbidden)
{
  // Without the old combination the move is a blunder.
  std::vector<std::string> new_only = old_and_new_combination;
  for (int row = 2; row <= 4; row++)
    new_only[row] = ".............";
  analysis_board(new_only);
  examine();
  ASSERT_EQ(atari_atari(BLACK, NULL, NULL, 0), 0);
  int size = atari_atari_blunder_size(WHITE, at("J6"), NULL, NULL);
  ASSERT_GT(size, 0);

  analysis_board(old_and_new_combination);
  examine();
  int before = atari_atari(BLACK, NULL, NULL, 0);
  ASSERT_GE(before, size);
  EXPECT_EQ(atari_atari_blunder_size(WHITE, at("J6"), NULL, NULL), 0);
  EXPECT_EQ(stackp, 0);
}

// The check forbids every key move it finds after the move, cheapest
// combination first, so it must read the position before the move with
// none of them forbidden.  Here black's double atari at E11 (worth 4)
// exists already; white's J6 opens a second one at J5 against two
// three-stone strings (worth 6).  After J6 the check finds E11, then J5,
// and forbids both; the position before the move still has E11, so the
// cheapest combination is no bigger than before and J6 costs nothing.
// Were only the last key move (J5) allowed again, the baseline would miss
// E11 and J6 would be charged 4.
const std::vector<std::string> old_cheap_new_dear = {
    ".............",  // 13
    ".............",  // 12
    "..XO.........",  // 11
    "...XO........",  // 10
    "....X........",  // 9
    ".............",  // 8
    "........X....",  // 7
    ".....XXX.X...",  // 6
    ".....OOO.OO..",  // 5
    ".....XXXO....",  // 4
    ".......XOX...",  // 3
    ".......XOX...",  // 2
    "........X....",  // 1
};

TEST(CombinationBlunders, BaselineReadsWithEveryKeyMoveAllowedAgain)
{
  // Alone, the new combination makes J6 a blunder of its full size.
  std::vector<std::string> new_only = old_cheap_new_dear;
  for (int row = 2; row <= 4; row++)
    new_only[row] = ".............";
  analysis_board(new_only);
  examine();
  ASSERT_EQ(atari_atari(BLACK, NULL, NULL, 0), 0);
  int new_size = atari_atari_blunder_size(WHITE, at("J6"), NULL, NULL);
  ASSERT_GT(new_size, 0);

  analysis_board(old_cheap_new_dear);
  examine();
  int attack_point = 0;
  int before = atari_atari(BLACK, &attack_point, NULL, 0);
  ASSERT_GT(before, 0);
  ASSERT_LT(before, new_size);
  ASSERT_EQ(attack_point, at("E11"));
  EXPECT_EQ(atari_atari_blunder_size(WHITE, at("J6"), NULL, NULL), 0);
  EXPECT_EQ(stackp, 0);
}

}  // namespace
