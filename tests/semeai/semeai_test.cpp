// Capturing races read from both sides on 9x9 boards whose outer walls
// live unconditionally: a race of three liberties against two, one of two
// against two, and a seki with a shared liberty; an answer cut short by
// the node budget; the races between dragons.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/board/cache.h"
#include "engine/movegen/decide.h"
#include "engine/movegen/move_reasons.h"
#include "engine/owl/semeai.h"
#include "tests/analysis/analysis_board.h"

namespace {

// Black A2-C2 (liberties A1 B1 C1) against white D2-E2 (D1 E1).
const std::vector<std::string> race_3_2 = {
    "..OXXXXXX",  // 9
    "OOOX.....",  // 8
    "..OXXXXXX",  // 7
    "OOOX.....",  // 6
    "..OXXXXXX",  // 5
    "..OX.....",  // 4
    "OOOXXXXXX",  // 3
    "XXXOOX...",  // 2
    ".....X...",  // 1
};

// The same with A2 white: black B2-C2 (B1 C1) against white D2-E2.
const std::vector<std::string> race_2_2 = {
    "..OXXXXXX",  // 9
    "OOOX.....",  // 8
    "..OXXXXXX",  // 7
    "OOOX.....",  // 6
    "..OXXXXXX",  // 5
    "..OX.....",  // 4
    "OOOXXXXXX",  // 3
    "OXXOOX...",  // 2
    ".....X...",  // 1
};

// Black A2 B2 B1 (eye A1) against white C2-F2 D1 F1 (eye E1), sharing C1.
// White B3 and C2 cross-cut black B2 and C3: C2 is a dragon of its own,
// not part of the wall, for only capturing B2 would join them.
const std::vector<std::string> seki = {
    ".OXXXXXXX",  // 9
    "OOX......",  // 8
    ".OXXXXXXX",  // 7
    "OOX......",  // 6
    ".OXXXXXXX",  // 5
    ".OX......",  // 4
    "OOXXXXXXX",  // 3
    "XXOOOOX..",  // 2
    ".X.O.OX..",  // 1
};

void examine(const std::vector<std::string> &diagram)
{
  analysis_board(diagram);
  make_worms();
  compute_worm_influence();
  make_dragons(0);
}

struct RaceCase {
  const char *name;
  const std::vector<std::string> *diagram;
  const char *a;
  const char *b;
  int owl;
  int resulta;
  int resultb;
  std::vector<const char *> moves;  // empty: no move
};

TEST(Races, FixturesFromBothSides)
{
  const RaceCase cases[] = {
      {"3-2 black first", &race_3_2, "A2", "D2", 1, WIN, WIN, {"D1", "E1"}},
      {"3-2 white first", &race_3_2, "D2", "A2", 1, 0, 0, {}},
      {"3-2 black first, strings", &race_3_2, "A2", "D2", 0, WIN, WIN,
       {"D1", "E1"}},
      {"3-2 white first, strings", &race_3_2, "D2", "A2", 0, 0, 0, {}},
      {"2-2 black first", &race_2_2, "B2", "D2", 1, WIN, WIN, {"D1", "E1"}},
      {"2-2 white first", &race_2_2, "D2", "B2", 1, WIN, WIN, {"B1", "C1"}},
      {"2-2 white first, strings", &race_2_2, "D2", "B2", 0, WIN, WIN,
       {"B1", "C1"}},
      {"seki black first", &seki, "A2", "C2", 1, WIN, 0, {}},
      {"seki white first", &seki, "C2", "A2", 1, WIN, 0, {}},
      {"seki black first, strings", &seki, "A2", "C2", 0, WIN, 0, {}},
      {"seki white first, strings", &seki, "C2", "A2", 0, WIN, 0, {}},
  };
  for (const RaceCase &c : cases) {
    examine(*c.diagram);
    int resulta = -1;
    int resultb = -1;
    int move = -1;
    int certain = -1;
    owl_analyze_semeai(at(c.a), at(c.b), &resulta, &resultb, &move, c.owl,
                       &certain);
    EXPECT_EQ(resulta, c.resulta) << c.name;
    EXPECT_EQ(resultb, c.resultb) << c.name;
    EXPECT_EQ(certain, 1) << c.name;
    std::set<int> allowed;
    for (const char *m : c.moves)
      allowed.insert(at(m));
    if (allowed.empty())
      EXPECT_EQ(move, NO_MOVE) << c.name;
    else
      EXPECT_TRUE(allowed.count(move)) << c.name << ": move " << move;
    EXPECT_EQ(stackp, 0) << c.name;
  }
}

TEST(RacesBetweenDragons, SekiGroupsStayApartFromTheWalls)
{
  examine(seki);
  EXPECT_NE(dragon[at("C2")].origin, dragon[at("B3")].origin);
  EXPECT_NE(dragon[at("B2")].origin, dragon[at("C3")].origin);
  EXPECT_EQ(dragon[at("A2")].status, ALIVE);
  EXPECT_EQ(dragon[at("C2")].status, ALIVE);
}

TEST(Races, AfterAMoveTheOtherSideAnswers)
{
  // Black D1 first: white, to move, can no longer win the race.
  examine(race_2_2);
  int resulta = -1;
  int resultb = -1;
  owl_analyze_semeai_after_move(at("D1"), BLACK, at("D2"), at("B2"), &resulta,
                                &resultb, NULL, 1, NULL, 0);
  EXPECT_EQ(resulta, 0);
  EXPECT_EQ(resultb, 0);
  // White B1 first: white, to move again, wins.
  owl_analyze_semeai_after_move(at("B1"), WHITE, at("D2"), at("B2"), &resulta,
                                &resultb, NULL, 1, NULL, 0);
  EXPECT_EQ(resulta, WIN);
  EXPECT_EQ(resultb, WIN);
}

// With a budget of two moves white's losing race is cut short: the answer
// claims a win but says it is uncertain, and the same question with the
// full budget, the transposition table kept, never returns that claim as
// certain.
TEST(Races, AnswerCutByTheBudgetIsUncertainAndNeverCachedAsCertain)
{
  examine(race_3_2);
  int full_limit = semeai_node_limit;
  semeai_node_limit = 2;
  int resulta = -1;
  int resultb = -1;
  int certain = -1;
  owl_analyze_semeai(at("D2"), at("A2"), &resulta, &resultb, NULL, 1,
                     &certain);
  semeai_node_limit = full_limit;
  EXPECT_EQ(certain, 0);
  EXPECT_EQ(resulta, WIN);

  owl_analyze_semeai(at("D2"), at("A2"), &resulta, &resultb, NULL, 1,
                     &certain);
  if (certain)
    EXPECT_EQ(resulta, 0);
  else
    SUCCEED() << "the cached claim stays uncertain";

  reading_cache_clear();
  owl_analyze_semeai(at("D2"), at("A2"), &resulta, &resultb, NULL, 1,
                     &certain);
  EXPECT_EQ(certain, 1);
  EXPECT_EQ(resulta, 0);
  EXPECT_EQ(resultb, 0);
}

// A program that never sized the transposition table (a test, a tool)
// still reads races: the table is skipped, not divided by its size.
TEST(Races, ReadWithoutATranspositionTable)
{
  examine(race_2_2);
  tt_free(&ttable);
  int resulta = -1;
  int resultb = -1;
  int move = NO_MOVE;
  owl_analyze_semeai(at("B2"), at("D2"), &resulta, &resultb, &move, 1, NULL);
  reading_cache_init(8 * 1024 * 1024);
  EXPECT_EQ(resulta, WIN);
  EXPECT_EQ(resultb, WIN);
  EXPECT_TRUE(move == at("D1") || move == at("E1"));
}

// The report of the race between two strings names its results as result
// codes (0 to WIN), as the race between dragons does, never as statuses.
TEST(Races, TacticalReportNamesResultCodes)
{
  examine(race_3_2);
  testing::internal::CaptureStderr();
  decide_tactical_semeai(at("A2"), at("D2"));
  std::string text = testing::internal::GetCapturedStderr();
  EXPECT_NE(text.find("semeai defense of A2: result WIN, semeai attack of D2: result WIN"),
            std::string::npos) << text;
  EXPECT_NE(text.find("After white at PASS, semeai defense of D2: result 0, "
                      "semeai attack of A2: result 0"),
            std::string::npos) << text;
}

TEST(RacesBetweenDragons, EachWinningWhenFirstMakesBothCritical)
{
  examine(race_2_2);
  int black = at("B2");
  int white = at("D2");
  EXPECT_EQ(dragon[black].status, CRITICAL);
  EXPECT_EQ(dragon[white].status, CRITICAL);
  EXPECT_EQ(DRAGON2(black).semeais, 1);
  std::set<int> black_first = {at("D1"), at("E1")};
  std::set<int> white_first = {at("B1"), at("C1")};
  EXPECT_TRUE(black_first.count(DRAGON2(black).semeai_defense_point));
  EXPECT_TRUE(white_first.count(DRAGON2(black).semeai_attack_point));
  EXPECT_EQ(DRAGON2(black).semeai_defense_target, dragon[white].origin);
  EXPECT_TRUE(white_first.count(DRAGON2(white).semeai_defense_point));
  EXPECT_TRUE(black_first.count(DRAGON2(white).semeai_attack_point));
  EXPECT_TRUE(DRAGON2(black).semeai_defense_certain);

  // A critical dragon is never made dead; alive it is.
  update_status(black, DEAD, DEAD);
  EXPECT_EQ(dragon[black].status, CRITICAL);
  EXPECT_EQ(DRAGON2(black).safety, CRITICAL);
  update_status(black, ALIVE, ALIVE);
  EXPECT_EQ(dragon[at("C2")].status, ALIVE);
  EXPECT_EQ(DRAGON2(black).safety, ALIVE);
}

// The race moves become move reasons for the side to move: its own
// critical dragon's defence and the attack on the opponent's, each with
// the other liberty of the same race, which serves as well.  Black's race
// is won at D1 or E1, white's at B1 or C1.
TEST(RacesBetweenDragons, RaceMovesAndTheirEquivalentLibertiesBecomeReasons)
{
  examine(race_2_2);
  int black = dragon[at("B2")].origin;
  int white = dragon[at("D2")].origin;
  struct Side {
    int color;
    std::vector<const char *> winning;
    std::vector<const char *> others;
  };
  const Side sides[] = {
      {BLACK, {"D1", "E1"}, {"B1", "C1"}},
      {WHITE, {"B1", "C1"}, {"D1", "E1"}},
  };
  for (const Side &side : sides) {
    clear_move_reasons();
    semeai_move_reasons(side.color);
    for (const char *p : side.winning) {
      EXPECT_TRUE(move_reason_known(at(p), REASON_SEMEAI, black)) << p;
      EXPECT_TRUE(move_reason_known(at(p), REASON_SEMEAI, white)) << p;
    }
    for (const char *p : side.others)
      EXPECT_FALSE(move_reason_known(at(p), REASON_SEMEAI, -1)) << p;
    EXPECT_EQ(stackp, 0);
  }
}

// A dead black string inside a white group that has one eye (A3) besides
// the string's space: black D1 gives the string an eye at D2, and with E1
// shared neither side can fill it (seki); white D1 first kills it.  The
// test sets the statuses the seki attempt starts from (the string dead,
// the white group alive: an owl that misses the seki), whatever the owl
// makes of them; the dead string then becomes critical with D1 to make
// the seki and D1 to prevent it.
const std::vector<std::string> seki_inside = {
    ".X.X.X.X.",  // 9
    "XXXXXXXXX",  // 8
    ".X.X.X.X.",  // 7
    "XXXXXXXXX",  // 6
    "XXXXXXX.X",  // 5
    "OOOOOOX.X",  // 4
    ".OXXXOX.X",  // 3
    "OOX.XOX.X",  // 2
    "OOO..OX.X",  // 1
};

TEST(RacesBetweenDragons, DeadStringThatCanMakeSekiBecomesCritical)
{
  examine(seki_inside);
  int black = at("C3");
  int white = at("A4");
  ASSERT_EQ(DRAGON2(black).hostile_neighbors, 1);
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (board[pos] == WHITE)
      dragon[pos].status = ALIVE;
    else if (board[pos] == BLACK
             && dragon[pos].origin == dragon[black].origin)
      dragon[pos].status = DEAD;
  int races_before = DRAGON2(black).semeais;

  semeai();
  EXPECT_EQ(dragon[black].status, CRITICAL);
  EXPECT_EQ(DRAGON2(black).safety, CRITICAL);
  EXPECT_EQ(DRAGON2(black).semeais, races_before + 1);
  EXPECT_EQ(DRAGON2(black).semeai_defense_point, at("D1"));
  EXPECT_EQ(DRAGON2(black).semeai_defense_target, dragon[white].origin);
  EXPECT_TRUE(DRAGON2(black).semeai_defense_certain);
  EXPECT_EQ(DRAGON2(black).semeai_attack_point, at("D1"));
  EXPECT_EQ(DRAGON2(black).semeai_attack_target, dragon[white].origin);
  EXPECT_EQ(dragon[white].status, ALIVE);
  EXPECT_EQ(stackp, 0);
}

// The races take part only among the first fifty dragons.  Above the
// 2-2 race a lattice of single stones makes fifty dragons of its own, so
// the black race group is the fiftieth (id 49) and the white one the
// fifty-first (id 50): their pair is never read (and never indexes the
// tables), though alone on the board the same race makes both critical
// with a race each.
TEST(RacesBetweenDragons, PairBeyondTheFiftiethDragonIsNeverRead)
{
  std::vector<std::string> rows(19, std::string(19, '.'));
  for (int r = 0; r < 9; r++)
    rows[10 + r].replace(0, 9, race_2_2[r]);
  for (int r = 0; r < 9; r += 2)
    for (int c = 0; c < 19; c += 2)
      rows[r][c] = ((r / 2 + c / 2) % 2) ? 'O' : 'X';
  debug |= 0x40;
  testing::internal::CaptureStderr();
  examine(rows);
  std::string trace = testing::internal::GetCapturedStderr();
  debug &= ~0x40;
  ASSERT_GT(number_of_dragons, 50);
  ASSERT_EQ(dragon[at("B2")].id, 49);
  ASSERT_EQ(dragon[at("D2")].id, 50);
  // Races among the first fifty are read; this one is not.
  EXPECT_NE(trace.find("Considering semeai between"), std::string::npos);
  EXPECT_EQ(trace.find("Considering semeai between B2 and D2"),
            std::string::npos);
  EXPECT_EQ(trace.find("Considering semeai between D2 and B2"),
            std::string::npos);
  EXPECT_EQ(DRAGON2(at("B2")).semeais, 0);
  EXPECT_EQ(DRAGON2(at("D2")).semeais, 0);
  EXPECT_EQ(DRAGON2(at("B2")).semeai_defense_point, NO_MOVE);
  EXPECT_EQ(DRAGON2(at("D2")).semeai_attack_point, NO_MOVE);
}

}  // namespace
