// Territory from influence: the territory values, the owner tests, the
// regions and their export, the territory change and its cache, and the
// game status.
#include <gtest/gtest.h>

#include "influence_fixture.h"

namespace {

// A record on an empty board of the given size with the given influence
// everywhere, nothing safe, no smoothing (the opponent's permeability is 0
// everywhere) and no marks.
influence_record record;

void uniform_record(int size, float white, float black)
{
  setup_empty_board(size);
  memset(&record, 0, sizeof record);
  record.territorial_mode = 1;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos)) {
      record.influence_white[pos] = white;
      record.influence_black[pos] = black;
    }
}

TEST(TerritoryValue, FirstGuessNeedsMoreInfluenceTowardsTheCentre)
{
  struct {
    int size, i, j;
    float white;
    float value;
  } cases[] = {
      // The corner (centrality 0) needs 6 for its full value.
      {19, 0, 0, 6.0f, 1.0f},
      // The centre of 19x19 (centrality 21) needs 51.25 ...
      {19, 9, 9, 51.25f, 1.0f},
      // ... and gets 6 / 51.25 * 5 = 0.585 of the first section of the
      // correction, 0.25, from 6.
      {19, 9, 9, 6.0f, (float) (6.0 / 51.25 * 5 * 0.25)},
      // Half the corner's need: a ratio of 0.5 gives 0.55.
      {19, 0, 0, 3.0f, 0.55f},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.i << "," << c.j << " " << c.white);
    uniform_record(c.size, c.white, 0.0f);
    value_territory(&record);
    EXPECT_NEAR(c.value, record.territory_value[at(c.i, c.j)], 1e-5);
  }
}

TEST(TerritoryValue, BalanceOfTheInfluencesIsCubed)
{
  uniform_record(19, 100.0f, 0.0f);
  record.influence_black[at(0, 0)] = 50.0f;  // d = 1/3
  record.influence_white[at(0, 18)] = 0.0f;
  record.influence_black[at(0, 18)] = 100.0f;  // d = -1
  value_territory(&record);
  EXPECT_NEAR(1.0 / 27.0, record.territory_value[at(0, 0)], 1e-6);
  EXPECT_NEAR(-1.0, record.territory_value[at(0, 18)], 1e-6);
}

TEST(TerritoryValue, NeighboursOpenToTheOpponentLimitTheValue)
{
  // Strong white influence, weak at one neighbour.
  uniform_record(19, 100.0f, 0.0f);
  const int p = at(9, 9);
  record.influence_white[at(9, 10)] = 1.0f;
  record.influence_black[at(9, 10)] = 1.0f;  // first guess 0 there
  value_territory(&record);
  EXPECT_NEAR(1.0f, record.territory_value[p], 1e-6) << "neighbour closed";

  // The neighbour half open to Black: halfway between the two guesses.
  record.permeability_black[at(9, 10)] = 0.5f;
  value_territory(&record);
  EXPECT_NEAR(0.5f, record.territory_value[p], 1e-6);

  // Fully open: the point can keep no more than its neighbour.
  record.permeability_black[at(9, 10)] = 1.0f;
  value_territory(&record);
  EXPECT_NEAR(0.0f, record.territory_value[p], 1e-6);
}

TEST(TerritoryValue, MarksRemoveOnlyTheMarkedColoursTerritory)
{
  uniform_record(9, 100.0f, 0.0f);
  record.influence_white[at(8, 8)] = 0.0f;
  record.influence_black[at(8, 8)] = 100.0f;
  record.non_territory_marks[at(0, 0)] = WHITE;
  record.non_territory_marks[at(8, 8)] = WHITE;
  record.non_territory_marks[at(0, 8)] = BLACK;
  value_territory(&record);
  EXPECT_EQ(0.0f, record.territory_value[at(0, 0)]);
  EXPECT_LT(record.territory_value[at(8, 8)], -0.9f);
  EXPECT_GT(record.territory_value[at(0, 8)], 0.9f);
}

TEST(TerritoryValue, DeadStonesCountForTheCapturer)
{
  uniform_record(9, 100.0f, 0.0f);
  add_stone(at(4, 4), BLACK);  // not safe: dead
  add_stone(at(5, 5), WHITE);
  record.safe[at(5, 5)] = 1;
  value_territory(&record);
  EXPECT_NEAR(2.0f, record.territory_value[at(4, 4)], 1e-6);
  EXPECT_EQ(0.0f, record.territory_value[at(5, 5)]);
}

struct OwnerCase {
  float white, black, territory;
  int territory_owner, moyo_owner, area_owner;
};

TEST(OwnerTests, TerritoryMoyoAndAreaByTheirThresholds)
{
  const OwnerCase cases[] = {
      {100.0f, 0.0f, 1.0f, WHITE, WHITE, WHITE},
      {0.0f, 100.0f, -1.0f, BLACK, BLACK, BLACK},
      // Influence of both colours is never territory, however lopsided.
      {1000.0f, 0.01f, 1.0f, EMPTY, WHITE, WHITE},
      // A territory value not beyond 0.95, for either colour.
      {100.0f, 0.0f, 0.95f, EMPTY, WHITE, WHITE},
      {0.0f, 100.0f, -0.95f, EMPTY, BLACK, BLACK},
      {0.0f, 100.0f, -0.96f, BLACK, BLACK, BLACK},
      // Moyo: more than 7 times, above 5, the other below 10.
      {70.1f, 10.0f, 0.0f, EMPTY, EMPTY, WHITE},
      {71.0f, 9.9f, 0.0f, EMPTY, WHITE, WHITE},
      {5.0f, 0.0f, 0.0f, EMPTY, EMPTY, WHITE},
      // Area: more than 3 times, above 1, the other below 40.
      {1.0f, 0.0f, 0.0f, EMPTY, EMPTY, EMPTY},
      {120.1f, 40.0f, 0.0f, EMPTY, EMPTY, EMPTY},
      {30.0f, 10.0f, 0.0f, EMPTY, EMPTY, EMPTY},
      {10.0f, 30.1f, 0.0f, EMPTY, EMPTY, BLACK},
  };
  for (const OwnerCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.white << " " << c.black << " "
                                    << c.territory);
    uniform_record(9, c.white, c.black);
    const int p = at(4, 4);
    record.territory_value[p] = c.territory;
    EXPECT_EQ(c.territory_owner, whose_territory(&record, p));
    EXPECT_EQ(c.moyo_owner, whose_moyo(&record, p));
    EXPECT_EQ(c.area_owner, whose_area(&record, p));
  }
}

TEST(OwnerTests, RestrictedMoyoAndOptimisticTerritory)
{
  uniform_record(9, 80.0f, 8.5f);
  const int p = at(4, 4);
  EXPECT_EQ(WHITE, whose_moyo(&record, p));
  // The restricted moyo wants more than 10 times the other's influence.
  EXPECT_EQ(EMPTY, whose_moyo_restricted(&record, p));
  record.influence_black[p] = 5.0f;
  EXPECT_EQ(WHITE, whose_moyo_restricted(&record, p));
  // Not where Black can cut White ...
  cutting_points[p] = WHITE;
  EXPECT_EQ(EMPTY, whose_moyo_restricted(&record, p));
  cutting_points[p] = 0;
  // ... nor on a string that can be captured and saved.
  worm[p].attack_code_list[0] = WIN;
  worm[p].defense_code_list[0] = WIN;
  EXPECT_EQ(EMPTY, whose_moyo_restricted(&record, p));
  worm[p].defense_code_list[0] = 0;
  EXPECT_EQ(WHITE, whose_moyo_restricted(&record, p));

  // Loose territory: 10 times, above 7, only with the setting on.
  record.influence_black[p] = 1.0f;
  record.influence_white[p] = 10.1f;
  EXPECT_EQ(EMPTY, whose_loose_territory(&record, p));
  use_optimistic_territory = 1;
  EXPECT_EQ(WHITE, whose_loose_territory(&record, p));
  // A stone that is not safe belongs to its opponent.
  add_stone(at(0, 0), WHITE);
  EXPECT_EQ(BLACK, whose_loose_territory(&record, at(0, 0)));
  use_optimistic_territory = 0;
}

TEST(OwnerTests, InfluenceOfBothColoursIsNeverTerritoryInAGame)
{
  for (unsigned seed : {3u, 17u}) {
    setup_empty_board(19);
    play_random_moves(19, 90, seed);
    memset(worm, 0, sizeof worm);
    compute_initial_influence();
    for (const influence_record *q :
         {&initial_black_influence, &initial_white_influence}) {
      for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
        if (ON_BOARD(pos) && q->influence_white[pos] > 0.0f
            && q->influence_black[pos] > 0.0f) {
          ASSERT_EQ(EMPTY, whose_territory(q, pos)) << seed;
        }
      }
    }
  }
}

// Two white and one black territory regions, and moyo after them.
void three_regions()
{
  uniform_record(9, 0.0f, 0.0f);
  auto own = [](int i, int j, int color) {
    int p = at(i, j);
    (color == WHITE ? record.influence_white : record.influence_black)[p] =
        100.0f;
    record.territory_value[p] = color == WHITE ? 1.0f : -1.0f;
  };
  own(0, 0, WHITE);
  own(0, 1, WHITE);
  own(8, 8, WHITE);
  own(4, 4, BLACK);
  own(4, 5, BLACK);
  own(5, 4, BLACK);
  record.territory_value[at(5, 4)] = -0.5f;  // moyo only
}

TEST(Regions, ThreeSegmentationsNumberedInOneSequence)
{
  three_regions();
  segment_influence(&record);
  // Territory first, in point order: the two white corners and Black.
  EXPECT_EQ(1, record.territory_region_map[at(0, 0)]);
  EXPECT_EQ(1, record.territory_region_map[at(0, 1)]);
  EXPECT_EQ(2, record.territory_region_map[at(4, 4)]);
  EXPECT_EQ(2, record.territory_region_map[at(4, 5)]);
  EXPECT_EQ(0, record.territory_region_map[at(5, 4)]);
  EXPECT_EQ(3, record.territory_region_map[at(8, 8)]);
  EXPECT_EQ(2, record.region_kind[1]);
  EXPECT_EQ(3, record.region_kind[2]);
  EXPECT_EQ(2, record.region_point_count[1]);
  EXPECT_FLOAT_EQ(2.0f, record.region_territory_sum[2]);
  // Moyo regions follow (the black one now takes in the moyo point), then
  // the area regions.
  EXPECT_EQ(5, record.moyo_region_map[at(4, 4)]);
  EXPECT_EQ(5, record.moyo_region_map[at(5, 4)]);
  EXPECT_EQ(5, record.region_kind[5]);
  EXPECT_EQ(3, record.region_point_count[5]);
  EXPECT_EQ(9, record.region_count);
  EXPECT_EQ(9, record.region_kind[8]);
}

TEST(Regions, ExportRenumbersFromOne)
{
  three_regions();
  segment_influence(&record);
  static territory_segmentation_record s;
  influence_get_territory_segmentation(&record, &s);
  ASSERT_EQ(3, s.number_of_regions);
  EXPECT_EQ(WHITE, s.region_color[1]);
  EXPECT_EQ(BLACK, s.region_color[2]);
  EXPECT_EQ(2, s.region_size[2]);
  EXPECT_FLOAT_EQ(2.0f, s.region_value[2]);
  EXPECT_EQ(3, s.region_map[at(8, 8)]);
  EXPECT_EQ(0, s.region_map[at(5, 4)]);

  influence_get_moyo_segmentation(&record, &s);
  ASSERT_EQ(3, s.number_of_regions);
  EXPECT_EQ(2, s.region_map[at(5, 4)]);
  EXPECT_EQ(3, s.region_size[2]);

  // No territory at all: no region is listed.
  uniform_record(9, 0.0f, 0.0f);
  segment_influence(&record);
  influence_get_territory_segmentation(&record, &s);
  EXPECT_LE(s.number_of_regions, 0);
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    ASSERT_EQ(0, s.region_map[pos]);
}

TEST(Regions, SafeStonesOfTheOwnerAreNotCounted)
{
  setup_influence_board({"O........", ".........", ".........",
                         ".........", ".........", ".........",
                         ".........", ".........", "........."});
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  compute_influence(BLACK, safe, nullptr, &move_influence, NO_MOVE, nullptr);
  int r = move_influence.area_region_map[at(0, 0)];
  ASSERT_GT(r, 0);
  int points = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && move_influence.area_region_map[pos] == r)
      points++;
  EXPECT_EQ(points - 1, move_influence.region_point_count[r]);
}

TEST(EraseTerritory, ClearsThePointAndItsNeighboursForGood)
{
  uniform_record(9, 100.0f, 0.0f);
  value_territory(&record);
  influence_erase_territory(&record, at(0, 0), WHITE);
  for (int p : {at(0, 0), at(1, 0), at(0, 1)}) {
    EXPECT_EQ(0.0f, record.territory_value[p]);
    EXPECT_EQ(WHITE, record.non_territory_marks[p]);
  }
  EXPECT_GT(record.territory_value[at(1, 1)], 0.9f);
  // A later valuation honours the marks.
  value_territory(&record);
  EXPECT_EQ(0.0f, record.territory_value[at(1, 0)]);
  EXPECT_DEATH(influence_erase_territory(&record, at(4, 4), BLACK), "");
}

TEST(DeltaTerritory, ChangeSeenFromEitherSideWithCaptures)
{
  uniform_record(9, 0.0f, 0.0f);
  static influence_record after;
  after = record;
  after.territory_value[at(0, 0)] = 1.0f;
  after.territory_value[at(0, 1)] = -0.25f;
  after.captured = record.captured + 2;
  EXPECT_FLOAT_EQ(2.75f, influence_delta_territory(&record, &after, WHITE,
                                                   at(4, 4)));
  EXPECT_FLOAT_EQ(-2.75f, influence_delta_territory(&record, &after, BLACK,
                                                    at(4, 4)));
}

TEST(DeltaTerritory, CacheKeyedByPositionColourRecordAndHash)
{
  setup_empty_board(9);
  static influence_record base;
  base.id = 17;
  float delta, followup;
  store_delta_territory_cache(at(2, 2), WHITE, 3.5f, 1.25f, &base, 99);
  ASSERT_EQ(1, retrieve_delta_territory_cache(at(2, 2), WHITE, &delta,
                                              &followup, &base, 99));
  EXPECT_EQ(3.5f, delta);
  EXPECT_EQ(1.25f, followup);
  EXPECT_EQ(0, retrieve_delta_territory_cache(at(2, 2), WHITE, &delta,
                                              &followup, &base, 98));
  EXPECT_EQ(0, retrieve_delta_territory_cache(at(2, 2), BLACK, &delta,
                                              &followup, &base, 99));
  EXPECT_EQ(0, retrieve_delta_territory_cache(at(3, 3), WHITE, &delta,
                                              &followup, &base, 99));
  base.id = 18;
  EXPECT_EQ(0, retrieve_delta_territory_cache(at(2, 2), WHITE, &delta,
                                              &followup, &base, 99));
  base.id = 17;

  // A store in a new position clears every entry first.
  add_stone(at(0, 0), BLACK);
  store_delta_territory_cache(at(4, 4), WHITE, 1.0f, 0.0f, &base, 5);
  EXPECT_EQ(1, retrieve_delta_territory_cache(at(4, 4), WHITE, &delta,
                                              &followup, &base, 5));
  EXPECT_EQ(0, retrieve_delta_territory_cache(at(2, 2), WHITE, &delta,
                                              &followup, &base, 99));
}

TEST(GameStatus, FromEmptyToSettled)
{
  setup_empty_board(5);
  compute_initial_influence();
  EXPECT_EQ(0.0f, game_status(BLACK));
  EXPECT_EQ(0.0f, game_status(WHITE));

  // Every point a living stone.
  setup_influence_board({"XXXXX", "XXXXX", "OOOOO", "OOOOO", "OOOOO"});
  char safe[POS_ARRAY_SIZE];
  all_stones_safe(safe);
  compute_influence(BLACK, safe, nullptr, &initial_black_influence, NO_MOVE,
                    nullptr);
  compute_influence(WHITE, safe, nullptr, &initial_white_influence, NO_MOVE,
                    nullptr);
  EXPECT_EQ(1.0f, game_status(BLACK));
  EXPECT_EQ(1.0f, game_status(WHITE));
}

TEST(Score, TerritoryValuesAndCaptures)
{
  uniform_record(9, 0.0f, 0.0f);
  record.territory_value[at(0, 0)] = 1.0f;
  record.territory_value[at(0, 1)] = -0.5f;
  int saved_black = black_captured;
  int saved_white = white_captured;
  black_captured = 3;
  white_captured = 1;
  EXPECT_FLOAT_EQ(2.5f, influence_score(&record));
  black_captured = saved_black;
  white_captured = saved_white;
}

}  // namespace
