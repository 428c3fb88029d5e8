// Dragons: joining, the per-dragon records on an empty board, neighbour
// lists, the crude status, statuses and safeties with and without owl
// reading, the weakness formulas and the cut and connection patterns.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "analysis_board.h"
#include "engine/analysis/dragon_steps.h"

namespace {

void analyse(int skip_owl_analysis)
{
  make_worms();
  compute_worm_influence();
  make_dragons(skip_owl_analysis);
}

TEST(Dragons, EmptyBoardHasNoDragons)
{
  analysis_board(std::vector<std::string>(9, "........."));
  analyse(0);
  EXPECT_EQ(number_of_dragons, 0);
  EXPECT_NE(dragon2, nullptr);
  EXPECT_EQ(dragon[at("E5")].id, -1);
  EXPECT_EQ(dragon[at("E5")].origin, at("E5"));
  EXPECT_EQ(lively_dragon_exists(BLACK), 0);
  EXPECT_EQ(stackp, 0);
}

TEST(Dragons, JoinKeepsTheLargerWormsOriginInEitherOrder)
{
  // A three-stone worm at A9 and a five-stone worm below it.
  const std::vector<std::string> rows = {
      "XXX......", ".........", "XXXXX....", ".........", ".........",
      ".........", ".........", ".........", "........."};
  for (int order = 0; order < 2; order++) {
    analysis_board(rows);
    make_worms();
    initialize_dragon_data();
    int three = at("C9");
    int five = at("E7");
    if (order == 0)
      join_dragons(three, five);
    else
      join_dragons(five, three);
    EXPECT_EQ(dragon[three].origin, at("A7")) << "order " << order;
    EXPECT_EQ(dragon[five].origin, at("A7"));
    EXPECT_EQ(dragon[at("A7")].size, 8);
    EXPECT_FLOAT_EQ(dragon[at("A7")].effective_size,
                    worm[three].effective_size + worm[five].effective_size);
    EXPECT_EQ(first_worm_in_dragon(three), at("A7"));
    EXPECT_EQ(next_worm_in_dragon(at("A7")), at("A9"));
    EXPECT_EQ(next_worm_in_dragon(at("A9")), 0);
    EXPECT_TRUE(is_same_dragon(three, five));
  }

  // Equal sizes: the smaller origin wins.
  analysis_board({"XX...", ".....", "XX...", ".....", "....."});
  make_worms();
  initialize_dragon_data();
  join_dragons(at("A3"), at("A5"));
  EXPECT_EQ(dragon[at("B3")].origin, at("A5"));
}

TEST(Dragons, NeighbourListStopsAtTen)
{
  // Stones four points apart, each a dragon of its own.
  std::vector<std::string> rows(19, std::string(19, '.'));
  for (int i = 0; i < 19; i += 4)
    for (int j = 0; j < 19; j += 4)
      rows[i][j] = 'O';
  rows[9][9] = 'X';
  analysis_board(rows);
  analyse(1);
  ASSERT_GE(number_of_dragons, 12);
  int black = dragon[at("K10")].id;
  for (int d = 0; d < number_of_dragons; d++)
    dragon2[d].neighbors = dragon2[d].hostile_neighbors = 0;
  std::vector<int> whites;
  for (int d = 0; d < number_of_dragons; d++)
    if (d != black)
      whites.push_back(d);
  for (int k = 0; k < 11; k++)
    add_adjacent_dragons(black, whites[k]);
  add_adjacent_dragons(black, whites[0]);
  EXPECT_EQ(dragon2[black].neighbors, 10);
  EXPECT_EQ(dragon2[black].hostile_neighbors, 10);
  for (int k = 0; k < 10; k++)
    EXPECT_EQ(dragon2[black].neighbor_dragons[k], whites[k]);
  // The eleventh still lists the black dragon.
  EXPECT_EQ(dragon2[whites[10]].neighbors, 1);
  EXPECT_EQ(dragon2[whites[10]].neighbor_dragons[0], black);
  EXPECT_TRUE(are_neighbor_dragons(at("K10"), dragon2[whites[1]].origin));
  EXPECT_TRUE(are_neighbor_dragons(dragon2[whites[10]].origin, at("K10")));
}

// Sets the fields the crude status reads on the dragon of the stone.
struct CrudeCase {
  const char *what;
  unsigned char min_eyes;
  unsigned char max_eyes;
  bool lunch;
  int escape;
  int moyo_size;
  float moyo_value;
  int expected;
};

TEST(Dragons, CrudeStatus)
{
  // The white stone D6 next to the black stone E6 is in atari but can
  // run: a lunch that can be saved.
  analysis_board({".........",
                  ".........",
                  "...X.....",
                  "..XOX....",
                  ".........",
                  ".........",
                  ".........",
                  ".........",
                  "........."});
  analyse(1);
  int stone = at("E6");
  int lunch = at("D6");
  ASSERT_NE(worm[lunch].attack_code_list[0], 0);
  ASSERT_NE(worm[lunch].defense_code_list[0], 0);
  ASSERT_EQ(worm[lunch].size, 1);
  ASSERT_LT(worm[lunch].cutstone, 2);

  const CrudeCase cases[] = {
    {"four eyes", 2, 2, false, 0, 0, 0.0f, ALIVE},
    {"genus 3, escape 4", 1, 2, false, 4, 100, 0.0f, CRITICAL},
    {"genus 3, escape 4, a lunch", 1, 2, true, 4, 100, 0.0f, ALIVE},
    {"genus 3, escape 5, big moyo", 1, 2, false, 5, 100, 10.0f, ALIVE},
    {"genus 3, escape 5, no moyo", 1, 2, false, 5, 100, 0.0f, UNKNOWN},
    {"genus 2, a lunch", 1, 1, true, 4, 100, 0.0f, CRITICAL},
    // A one-stone lunch does not make a genus-1 dragon critical; with
    // nowhere to go it is dead.
    {"genus 1, a lunch, shut in", 0, 1, true, 0, 0, 0.0f, DEAD},
    {"genus 1, a lunch, open", 0, 1, true, 4, 100, 0.0f, UNKNOWN},
  };
  struct dragon_info_record *d = &dragon2[dragon[stone].id];
  for (const CrudeCase &c : cases) {
    d->genus.a = 0;
    d->genus.b = c.min_eyes;
    d->genus.c = c.max_eyes;
    d->genus.d = c.max_eyes;
    d->lunch = c.lunch ? lunch : 0;
    d->escape_route = c.escape;
    d->moyo_size = c.moyo_size;
    d->moyo_territorial_value = c.moyo_value;
    EXPECT_EQ(compute_crude_status(stone), c.expected) << c.what;
  }
}

TEST(Dragons, WeakMeansAboveFourTenths)
{
  analysis_board(std::vector<std::string>(9, "........."));
  add_stone(at("E5"), BLACK);
  analyse(1);
  struct dragon_info_record *d = &dragon2[dragon[at("E5")].id];
  d->weakness = 0.4f;
  EXPECT_FALSE(dragon_weak(at("E5")));
  d->weakness = 0.41f;
  EXPECT_TRUE(dragon_weak(at("E5")));
  // A point without a dragon counts as weak, and so does a stone placed
  // since the dragons were built; neither has a per-dragon record.
  EXPECT_TRUE(dragon_weak(at("A1")));
  add_stone(at("C3"), WHITE);
  EXPECT_TRUE(dragon_weak(at("C3")));
  EXPECT_EQ(dragon_info_at(at("C3")), nullptr);
  EXPECT_EQ(dragon_info_at(at("E5")), d);
}

TEST(Dragons, CrudeWeakness)
{
  struct eye_value_record none = {0, 0, 0, 0};
  struct eye_value_record many = {3, 3, 3, 3};
  struct eye_value_record one = {1, 1, 1, 1};
  EXPECT_FLOAT_EQ(crude_dragon_weakness(ALIVE, &none, 0, 0.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(crude_dragon_weakness(ALIVE, &many, 0, 15.0f, 25.0f), 0.0f);
  EXPECT_FLOAT_EQ(crude_dragon_weakness(INVINCIBLE, &none, 0, 0.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(crude_dragon_weakness(CRITICAL, &many, 0, 15.0f, 25.0f), 1.0f);
  // Partial weaknesses 0.15 (moyo 9), 0.6 (escape 5) and 0.8 (one eye):
  // min(0.7 * 0.15 + 0.3 * 0.6, 1.3 * 0.15).
  EXPECT_NEAR(crude_dragon_weakness(ALIVE, &one, 0, 9.0f, 5.0f), 0.195, 1e-6);
  // A lunch counts as half an eye more: 0.5 instead of 0.8 for the eyes.
  EXPECT_NEAR(crude_dragon_weakness(ALIVE, &one, 1, 9.0f, 5.0f), 0.195, 1e-6);
  EXPECT_NEAR(crude_dragon_weakness(ALIVE, &one, 1, 15.0f, 25.0f), 0.0, 1e-6);
  // Partials 0.2 (two eyes), 0.5 and 0.9: min(0.14 + 0.15, 0.26).
  struct eye_value_record two = {2, 2, 2, 2};
  float moyo_half = 3.0f + 3.0f * 0.15f / 0.35f;
  EXPECT_NEAR(crude_dragon_weakness(ALIVE, &two, 0, moyo_half, 1.25f), 0.26,
              1e-5);
}

TEST(Dragons, UncertainOwlResultsRaiseTheWeakness)
{
  analysis_board(std::vector<std::string>(9, "........."));
  add_stone(at("E5"), BLACK);
  analyse(1);
  int id = dragon[at("E5")].id;
  struct dragon_info_record *d = &dragon2[id];
  // Crude weakness 0.3: moyo value 6, escape 10, no eyes.
  d->safety = ALIVE;
  d->genus.a = d->genus.b = d->genus.c = d->genus.d = 0;
  d->lunch = 0;
  d->moyo_territorial_value = 6.0f;
  d->escape_route = 10;
  d->owl_attack_certain = 1;
  d->owl_defense_certain = 1;
  d->owl_threat_status = UNCHECKED;
  EXPECT_NEAR(compute_dragon_weakness_value(id), 0.3, 1e-6);
  d->owl_attack_certain = 0;
  EXPECT_NEAR(compute_dragon_weakness_value(id), 0.375, 1e-6);
  d->owl_defense_certain = 0;
  EXPECT_NEAR(compute_dragon_weakness_value(id), 0.46875, 1e-6);
  d->owl_threat_status = CAN_THREATEN_ATTACK;
  EXPECT_NEAR(compute_dragon_weakness_value(id), 0.5484375, 1e-6);
}

TEST(Dragons, DiagonalStonesFormOneDragon)
{
  analysis_board(std::vector<std::string>(9, "........."));
  add_stone(at("D4"), WHITE);
  add_stone(at("E5"), WHITE);
  add_stone(at("F6"), WHITE);
  add_stone(at("G3"), BLACK);
  analyse(1);
  EXPECT_TRUE(is_same_dragon(at("D4"), at("E5")));
  EXPECT_TRUE(is_same_dragon(at("E5"), at("F6")));
  EXPECT_FALSE(is_same_dragon(at("D4"), at("G3")));
  int origin = dragon[at("D4")].origin;
  EXPECT_EQ(dragon[origin].size, 3);
  int worms = 0;
  for (int w = first_worm_in_dragon(at("D4")); w; w = next_worm_in_dragon(w))
    worms++;
  EXPECT_EQ(worms, 3);
  char marks[POS_ARRAY_SIZE];
  memset(marks, 0, sizeof(marks));
  mark_dragon(at("E5"), marks, 7);
  EXPECT_EQ(marks[at("D4")] + marks[at("E5")] + marks[at("F6")], 21);
  EXPECT_EQ(marks[at("G3")], 0);
}

TEST(Dragons, CutBetweenTwoStonesIsMarkedForBothColours)
{
  // Each colour's pair can be cut at E5 by the other.
  analysis_board({".........",
                  ".........",
                  ".........",
                  "....O....",
                  "...X.X...",
                  "....O....",
                  ".........",
                  ".........",
                  "........."});
  analyse(1);
  EXPECT_EQ(cutting_points[at("E5")], WHITE | BLACK);
  EXPECT_TRUE(cut_possible(at("E5"), WHITE));
  EXPECT_TRUE(cut_possible(at("E5"), BLACK));
}

TEST(Dragons, NewDragonsInsideReading)
{
  analysis_board(std::vector<std::string>(9, "........."));
  add_stone(at("D4"), WHITE);
  add_stone(at("F6"), WHITE);
  analyse(1);
  ASSERT_FALSE(is_same_dragon(at("D4"), at("F6")));
  int saved[POS_ARRAY_SIZE];
  memcpy(saved, cutting_points, sizeof(saved));
  ASSERT_TRUE(trymove(at("E5"), WHITE, "test", 0));
  int origins[POS_ARRAY_SIZE];
  compute_new_dragons(origins);
  EXPECT_EQ(origins[at("D4")], origins[at("F6")]);
  EXPECT_EQ(origins[at("D4")], origins[at("E5")]);
  EXPECT_EQ(origins[at("A1")], 0);
  popgo();
  EXPECT_EQ(memcmp(saved, cutting_points, sizeof(saved)), 0);
  // The real dragons are untouched.
  EXPECT_FALSE(is_same_dragon(at("D4"), at("F6")));
}

// Final statuses and safeties come only with owl reading: without it the
// owl fields keep their first values, no stone has a status and no dragon
// a safety.  With it, a group with two eyes is invincible and a lone
// stone in atari inside a living group is tactically dead (the group
// has two eyes of its own, so the answer does not hang on how far the
// owl reader sees a group run out).
TEST(Dragons, StatusesAndSafetiesOnlyWithOwlReading)
{
  analysis_board({".X.X.....",
                  "XXXXX....",
                  ".........",
                  ".........",
                  ".........",
                  ".........",
                  "OOOOOO...",
                  "O.O..O...",
                  "X.OO.O..."});
  analyse(1);
  ASSERT_EQ(number_of_dragons, 3);
  for (int d = 0; d < number_of_dragons; d++) {
    EXPECT_EQ(dragon2[d].owl_status, UNCHECKED) << d;
    EXPECT_EQ(dragon2[d].owl_threat_status, UNCHECKED) << d;
    EXPECT_EQ(dragon2[d].safety, -1) << d;
    EXPECT_EQ(dragon[dragon2[d].origin].status, UNKNOWN) << d;
  }

  analyse(0);
  for (int d = 0; d < number_of_dragons; d++)
    EXPECT_NE(dragon2[d].safety, -1) << d;
  EXPECT_EQ(DRAGON2(at("A8")).safety, INVINCIBLE);
  EXPECT_EQ(dragon[at("E8")].status, ALIVE);
  EXPECT_EQ(DRAGON2(at("A1")).safety, TACTICALLY_DEAD);
}

}  // namespace
