// The worm records: their copies and origins, the liberty orders, cutting
// stones, genus, effective sizes and closest worms, lunches, inessential
// stones, unconditional life, the tactical point lists and their move
// reasons.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "analysis_board.h"
#include "engine/movegen/move_reasons.h"

namespace {

// Every record of a string except the attack-threat lists, which stay at
// the origin.
bool same_record_but_threats(const worm_record &a, const worm_record &b)
{
  worm_record x = a;
  worm_record y = b;
  memset(x.attack_threat_point_list, 0, sizeof(x.attack_threat_point_list));
  memset(x.attack_threat_code_list, 0, sizeof(x.attack_threat_code_list));
  memset(y.attack_threat_point_list, 0, sizeof(y.attack_threat_point_list));
  memset(y.attack_threat_code_list, 0, sizeof(y.attack_threat_code_list));
  return memcmp(&x, &y, sizeof(x)) == 0;
}

TEST(Worms, EmptyBoardHoldsOneRecordPerPoint)
{
  analysis_board(std::vector<std::string>(9, "........."));
  make_worms();
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (board[pos] == GRAY)
      continue;
    EXPECT_EQ(worm[pos].color, EMPTY);
    EXPECT_EQ(worm[pos].origin, pos);
    EXPECT_EQ(worm[pos].size, 0);
    EXPECT_EQ(worm[pos].unconditional_life_status, UNKNOWN);
    EXPECT_EQ(worm[pos].attack_code_list[0], 0);
  }
}

// Over seeded middle-game positions: each string's origin is its smallest
// point, every stone holds the origin's record, sizes and liberties agree
// with the board, the board is left as it was, and a second build gives
// the same records.
TEST(Worms, RecordsAgreeWithTheBoardAndTheBuildIsRepeatable)
{
  const int sizes[] = {9, 13, 19};
  for (int s = 0; s < 3; s++)
    for (unsigned seed = 1; seed <= 3; seed++) {
      start_analysis_engine();
      play_random_moves(sizes[s], sizes[s] * sizes[s] / 3, seed);
      HashKey hash = board_hash;
      make_worms();
      EXPECT_EQ(stackp, 0);
      EXPECT_EQ(board_hash, hash);
      static worm_record first[POS_ARRAY_SIZE];
      memcpy(first, worm, sizeof(worm));
      for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
        if (!IS_STONE(board[pos]))
          continue;
        int stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
        int n = findstones(pos, MAX_BOARD_SIZE * MAX_BOARD_SIZE, stones);
        int smallest = pos;
        for (int k = 0; k < n; k++)
          smallest = stones[k] < smallest ? stones[k] : smallest;
        ASSERT_EQ(worm[pos].origin, smallest);
        EXPECT_EQ(worm[pos].size, n);
        EXPECT_EQ(worm[pos].liberties, countlib(pos));
        EXPECT_TRUE(same_record_but_threats(worm[pos], worm[smallest]));
      }
      reading_cache_clear();
      clear_persistent_caches();
      make_worms();
      EXPECT_EQ(memcmp(first, worm, sizeof(worm)), 0)
          << "size " << sizes[s] << " seed " << seed;
    }
}

TEST(Worms, LibertySqueezedOnALineLeadsNowhere)
{
  // The liberty B4 lies between two white stones: C5 above it is no
  // second-order liberty of B3.
  analysis_board({".....",
                  "O.O..",
                  ".X...",
                  ".....",
                  "....."});
  make_worms();
  int b3 = at("B3");
  EXPECT_EQ(worm[b3].liberties, 4);
  EXPECT_EQ(worm[b3].order2_liberties, 4);
  EXPECT_EQ(worm[b3].order3_liberties, 4);
  EXPECT_EQ(worm[b3].order4_liberties, 3);
}

TEST(Worms, CuttingStones)
{
  struct Case {
    std::vector<std::string> rows;
    int cutstone;
  };
  const Case cases[] = {
    // Touches two white stones without a common liberty.
    {{".....", ".OXO.", ".....", ".....", "....."}, 2},
    // Touches two white stones that share the liberty B5.
    {{"..O..", ".OX..", ".....", ".....", "....."}, 1},
    // Touches one white stone only.
    {{".....", ".OX..", ".....", ".....", "....."}, 0},
  };
  for (const Case &c : cases) {
    analysis_board(c.rows);
    make_worms();
    EXPECT_EQ(worm[at("C4")].cutstone, c.cutstone) << c.rows[0] << c.rows[1];
    EXPECT_EQ(worm[at("C4")].cutstone2, 0);
  }
}

TEST(Worms, Genus)
{
  struct Case {
    std::vector<std::string> rows;
    const char *stone;
    int genus;
  };
  const Case cases[] = {
    {{"..X..", "..X..", "..X..", "..X..", "..X.."}, "C3", 1},  // a wall
    {{"XXX..", "X.X..", "XXX..", ".....", "....."}, "A5", 1},  // a ring
    {{".X...", "XX...", ".....", ".....", "....."}, "B5", 1},  // a corner
    {{"XXXXX", "X.X.X", "XXXXX", ".....", "....."}, "A5", 2},  // two eyes
    {{".....", ".XX..", ".....", ".....", "....."}, "B4", 0},
  };
  for (const Case &c : cases) {
    analysis_board(c.rows);
    make_worms();
    EXPECT_EQ(worm[at(c.stone)].genus, c.genus) << c.rows[0] << "/" << c.rows[1];
  }
}

TEST(Worms, EffectiveSizeSharesTheNearbyPoints)
{
  // A lone stone owns every point within distance 4 at half a point:
  // 1 + (4 + 8 + 12 + 16) / 2.
  analysis_board(std::vector<std::string>(9, "........."));
  add_stone(at("E5"), BLACK);
  make_worms();
  EXPECT_FLOAT_EQ(worm[at("E5")].effective_size, 21.0f);
  EXPECT_EQ(number_close_worms[at("E7")], 1);
  EXPECT_EQ(close_worms[at("E7")][0], at("E5"));
  EXPECT_EQ(number_close_white_worms[at("E7")], 0);
}

TEST(Worms, EightEquallyCloseWormsOnTheSmallestBoard)
{
  // C3 is two steps from eight single stones: the most a 5x5 point can
  // have; too many for the table, which then lists none.
  analysis_board({"..X..",
                  ".O.X.",
                  "X...O",
                  ".X.O.",
                  "..O.."});
  make_worms();
  EXPECT_EQ(number_close_worms[at("C3")], 0);
  // C4 is next to B4, C5 and D4, listed south, west, north, east.
  EXPECT_EQ(number_close_worms[at("C4")], 3);
  EXPECT_EQ(close_worms[at("C4")][0], at("B4"));
  EXPECT_EQ(close_worms[at("C4")][1], at("C5"));
  EXPECT_EQ(close_worms[at("C4")][2], at("D4"));
}

TEST(Worms, AtariInTheOpenIsAttackedAtItsLiberty)
{
  analysis_board(std::vector<std::string>(9, "........."));
  add_stone(at("E5"), BLACK);
  add_stone(at("D5"), WHITE);
  add_stone(at("F5"), WHITE);
  add_stone(at("E4"), WHITE);
  make_worms();
  int e5 = at("E5");
  EXPECT_EQ(worm[e5].attack_point_list[0], at("E6"));
  EXPECT_EQ(worm[e5].attack_code_list[0], WIN);
  EXPECT_EQ(worm[e5].defense_point_list[0], at("E6"));
  EXPECT_EQ(worm[e5].defense_code_list[0], WIN);
  // The white stones next to it eat it.
  EXPECT_EQ(worm[at("E4")].lunch, e5);
  // A worm that cannot be captured has no defence points.
  EXPECT_EQ(worm[at("E4")].attack_code_list[0], 0);
  EXPECT_EQ(worm[at("E4")].defense_code_list[0], 0);
}

TEST(Worms, StoneInKoIsNoLunch)
{
  // White B5 can be taken at C5, but only as a ko: B6 has no lunch.
  analysis_board({".......",
                  ".XO....",
                  "XO.O...",
                  ".XO....",
                  ".......",
                  ".......",
                  "......."});
  make_worms();
  ASSERT_NE(worm[at("B5")].attack_code_list[0], 0);
  EXPECT_EQ(worm[at("B6")].lunch, 0);
  EXPECT_EQ(worm[at("B4")].lunch, 0);
}

TEST(Worms, InessentialStoneInsideOneColour)
{
  analysis_board({".........",
                  ".OOOOO...",
                  ".O...O...",
                  ".O.X.O...",
                  ".O...O...",
                  ".OOOOO...",
                  ".........",
                  ".........",
                  "........."});
  make_worms();
  EXPECT_EQ(worm[at("D6")].inessential, 1);
  // With a black stone on the border the flood meets both colours.
  add_stone(at("C5"), BLACK);
  remove_stone(at("B5"));
  make_worms();
  EXPECT_EQ(worm[at("D6")].inessential, 0);
}

TEST(Worms, TwoEyedGroupIsInvincible)
{
  analysis_board({".X.X.",
                  "XXXXX",
                  ".....",
                  ".....",
                  "....."});
  make_worms();
  EXPECT_EQ(worm[at("A4")].invincible, 1);
  EXPECT_EQ(worm[at("A4")].unconditional_life_status, ALIVE);
  EXPECT_EQ(worm[at("A5")].unconditional_life_status, BLACK_TERRITORY);
  EXPECT_EQ(worm[at("C5")].unconditional_life_status, BLACK_TERRITORY);
  EXPECT_EQ(worm[at("A3")].unconditional_life_status, UNKNOWN);
}

TEST(Worms, ThreatsCanBeSwitchedOff)
{
  // The black stone can be chased but not captured: it has attack
  // threats unless threats are not computed.
  analysis_board(std::vector<std::string>(9, "........."));
  add_stone(at("E5"), BLACK);
  add_stone(at("D5"), WHITE);
  add_stone(at("E4"), WHITE);
  make_worms();
  bool threats = false;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (IS_STONE(board[pos]) && worm[pos].origin == pos
        && (worm[pos].attack_threat_code_list[0] != 0
            || worm[pos].defense_threat_code_list[0] != 0))
      threats = true;
  EXPECT_TRUE(threats);

  disable_threat_computation = 1;
  reading_cache_clear();
  make_worms();
  disable_threat_computation = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    EXPECT_EQ(worm[pos].attack_threat_code_list[0], 0);
    EXPECT_EQ(worm[pos].defense_threat_code_list[0], 0);
  }
}

TEST(Worms, ReasonsAttackTheOpponentAndDefendOwnWorms)
{
  // Both colours have a stone in atari that can run.
  analysis_board({".........",
                  ".........",
                  "...X.....",
                  "..XOX....",
                  ".........",
                  "....O....",
                  "...OXO...",
                  ".........",
                  "........."});
  make_worms();
  ASSERT_NE(worm[at("D6")].attack_code_list[0], 0);
  ASSERT_NE(worm[at("E3")].attack_code_list[0], 0);
  clear_move_reasons();
  worm_reasons(BLACK);
  int attacks = 0;
  int defenses = 0;
  for (int k = 0; k < next_reason; k++) {
    const move_reason_record &r = move_reasons[k];
    if (r.type == REASON_ATTACK || r.type == REASON_ATTACK_THREAT) {
      EXPECT_EQ(board[r.what], WHITE);
      attacks++;
    }
    if (r.type == REASON_DEFENSE || r.type == REASON_DEFENSE_THREAT) {
      EXPECT_EQ(board[r.what], BLACK);
      defenses++;
    }
  }
  EXPECT_GT(attacks, 0);
  EXPECT_GT(defenses, 0);
}

}  // namespace
