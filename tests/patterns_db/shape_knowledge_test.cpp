// The shape and endgame databases' own knowledge on positions of their
// own: each pattern is accepted (diagram, constraint and helper, read
// against the engine's real analysis of the position) at its move where
// the shape is right, and not where a stone more or a weaker group makes
// the move wrong.  'O' is White, the colour matched; '*' marks the move.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/mokan.h"
#include "engine/movegen/genmove.h"
#include "engine/movegen/move_reasons.h"
#include "patterns/db/databases.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "tests/support/engine_board.h"

namespace {

struct ShapeCase {
  pattern_database* db;
  const char* name;
  std::vector<std::string> rows;
  bool accepted;
  const char* why;
};

struct Report {
  int anchor;
  pattern_record* pattern;
  int trans;
};

void collect(int anchor, int, pattern_record* pattern, int trans, void* data)
{
  static_cast<std::vector<Report>*>(data)->push_back(Report{anchor, pattern, trans});
}

// Sets up the position, analyses it as move generation does, and says
// whether the named pattern is reported at the '*' point with its
// constraint and helper accepting.
bool accepted_at_star(const ShapeCase& c)
{
  // A copy is taken because each '*' is turned into '.' before the stones are placed, and the case
  // itself is const.
  std::vector<std::string> rows = c.rows;
  // This stays NO_MOVE when the diagram has no '*'. If it has several, each is cleared, but only
  // the last one found in row order is kept as the move.
  int star = NO_MOVE;
  // The board size is the number of rows. So the nine-row diagrams give a 9x9 board and the
  // thirteen-row ones a 13x13 board. Row lengths are not checked against it.
  mokan_clear_board((int)rows.size());
  for (int i = 0; i < (int)rows.size(); i++)
    for (int j = 0; j < (int)rows[i].size(); j++)
      if (rows[i][j] == '*') {
        // POINT_AT takes the row first, then the column. In the first CC10 case, '*' is row 4,
        // column 3 of "...*X....".
        star = POINT_AT(i, j);
        // The '*' point must be empty when the diagram is placed, because the pattern's move goes
        // there.
        rows[i][j] = '.';
      }
  // This is non-fatal. A diagram without '*' is reported, and the search below then looks for a
  // move point equal to NO_MOVE.
  EXPECT_NE(NO_MOVE, star) << c.name;
  // examine_position runs after the stones are placed and the engine is reset. Its analysis is
  // therefore of this diagram, and the constraints and helpers below read that analysis.
  place_diagram(rows);
  reset_engine();
  examine_position(STAGE_ALL);
  std::vector<Report> reports;
  // Every report is gathered unfiltered into reports, with White as the colour matched. All
  // filtering happens in the loop below.
  matchpat(collect, WHITE, c.db, &reports, nullptr);
  for (const Report& r : reports) {
    pattern_record* p = r.pattern;
    // A pattern may be reported at several anchors and orientations. Only a report of the named
    // pattern whose suggested move, mapped through its orientation r.trans and added to the
    // anchor, lands on '*' is looked at further.
    if (strcmp(p->pattern_name, c.name) != 0
        || r.anchor + transformation[p->suggested_move][r.trans] != star)
      continue;
    // The constraint is asked only when the pattern has one. A last argument of 0 asks the test
    // alone, while run_action_at_star passes 1 to run the action.
    if ((p->autohelper_kinds & HAVE_CONSTRAINT) && !p->autohelper_fn(r.trans, star, WHITE, 0))
      continue;
    // The helper is optional. A pattern without one passes on its diagram and constraint alone.
    if (p->helper && !p->helper(p, r.trans, star, WHITE))
      continue;
    // The first report that passes name, point, constraint and helper decides the case. Later
    // reports are not looked at.
    return true;
  }
  // False covers every way of not firing: the name is never reported, it is reported only at other
  // points, or the constraint or helper rejects it.
  return false;
}

// Runs the action of the named pattern at the '*' point of the position
// accepted_at_star set up last.
void run_action_at_star(const char* name, int star)
{
  // Only pat_db is searched, so this cannot run the action of an endpat_db pattern. If a name
  // appeared twice, the last entry would be kept.
  const pattern_record* pattern = nullptr;
  // The pattern array ends at the first entry whose patn is null.
  for (const pattern_record* p = pat_db.pattern_array; p->patn; p++)
    if (strcmp(p->pattern_name, name) == 0)
      pattern = p;
  // ASSERT_NE is fatal, so with no such pattern the function returns here without matching.
  ASSERT_NE(nullptr, pattern);
  std::vector<Report> reports;
  // Matching runs again on whatever position is on the board, so the caller must have set up the
  // diagram just before, through accepted_at_star. Nothing here clears or re-analyses the board.
  matchpat(collect, WHITE, &pat_db, &reports, nullptr);
  for (const Report& r : reports)
    if (r.pattern == pattern && r.anchor + transformation[pattern->suggested_move][r.trans] == star)
      pattern->autohelper_fn(r.trans, star, WHITE, 1);
}

// Fixture for all the tests in this file. Each test hands check a list of cases, and
// accepted_at_star rebuilds the board for every case.
class ShapeKnowledge : public ::testing::Test {
protected:
  // The engine is initialised once for the whole suite, not before each test. Every case clears
  // and redraws the board itself.
  static void SetUpTestSuite() { init_mokan(8.0f, 1); }
  // verbose is reset before each test, so no test depends on output settings left by another.
  void SetUp() override { verbose = 0; }
  // Each case is checked with a non-fatal EXPECT, so every case in the list runs even after one
  // fails. The failure message names the pattern and gives its why text.
  void check(const std::vector<ShapeCase>& cases)
  {
    for (const ShapeCase& c : cases)
      EXPECT_EQ(c.accepted, accepted_at_star(c)) << c.name << ": " << c.why;
  }
};

// An empty nine-point row. Most diagrams are nine of these with a few rows replaced, which makes a
// 9x9 board.
const std::string E9 = ".........";

// Each pattern is mostly shown twice: a position where it must fire and one where a stone more, or
// a weaker string, must keep it out. An example is CC10 with X adjacent to the '*' versus X two
// points away.
TEST_F(ShapeKnowledge, ConnectionsAndCuts)
{
  // The CC11 cases differ only in the stones around the peep. X's lone stones, O's walls, and then
  // twenty-odd X stones along the top for the case that counts stones, all beside the same
  // '...O.....', '...*X....', '...O.....' rows.
  check({
    {&pat_db, "CC10", {E9, E9, E9, "...O.....", "...*X....", "...O.....", E9, E9, E9}, true,
     "the peep is answered by the solid connection"},
    {&pat_db, "CC10", {E9, E9, E9, "...O.....", "...*.X...", "...O.....", E9, E9, E9}, false,
     "a stone two points away is no peep"},
    {&pat_db, "CC11", {E9, E9, "X.......X", "...O.....", "...*X....", "...O.....", "X.......X", E9, E9},
     true, "the peep at a lone jump between X's stones must be answered at once"},
    {&pat_db, "CC11", {E9, E9, "OOOOOOOOO", "...O.....", "...*X....", "...O.....", "OOOOOOOOO", E9, E9},
     false, "a jump between two living walls can wait"},
    {&pat_db, "CC11", {"XXXXXXXXX", "XXX...XXX", "X.......X", "...O.....", "...*X....", "...O.....",
                       "X.......X", E9, E9},
     false, "after the opening (20 stones or more) the peep is left to the valuation"},
    {&pat_db, "CC12", {E9, E9, E9, E9, "..O.O....", "...*.....", E9, E9, E9}, true,
     "the tiger's mouth under the gap"},
    {&pat_db, "CC12", {E9, E9, E9, "...X.....", "..O.O....", "...*.....", E9, E9, E9}, false,
     "with X against the gap a stone there is no longer caught"},
    {&pat_db, "CC13", {E9, E9, E9, "...OO....", E9, "...O*....", E9, E9, E9}, true,
     "the second pair makes the bamboo joint"},
    {&pat_db, "CC14", {E9, E9, E9, "...XO....", "...*X....", E9, E9, E9, E9}, true,
     "the crosscut leaves both O stones room"},
    {&pat_db, "CC14", {E9, E9, "....X....", "...XO....", "...*X....", E9, E9, E9, E9}, false,
     "X captures the O stone C after the cut"},
    {&pat_db, "CC15", {E9, E9, E9, "...X.....", "...*O....", "...X.....", E9, E9, E9}, true,
     "the cutting stone joins O's and has room"},
    {&pat_db, "CC15", {E9, E9, E9, "...XX....", "...*OX...", "...XX....", E9, E9, E9}, false,
     "the cutting stone and O's are caught together"},
    {&pat_db, "DD3", {E9, E9, E9, "..XO.....", "..X*O....", "...X.....", E9, E9, E9}, false,
     "the X string keeps three liberties: no atari, the pattern stays out"},
    {&pat_db, "DD3", {E9, E9, E9, "...O.....", ".OX*O....", "..OX.....", E9, E9, E9}, true,
     "the connection puts the X stone in atari"},
    {&pat_db, "CC16", {E9, E9, E9, "...XO....", "....*X...", E9, E9, E9, E9}, true,
     "cut the knight's move behind the pushed-in stone"},
    {&pat_db, "CC16", {E9, E9, "....X....", "...XOX...", "....*X...", "....X....", E9, E9, E9},
     false, "the cutting pair is caught"},
    {&pat_db, "CC17", {E9, E9, E9, "...OX....", "....*O...", E9, E9, E9, E9}, true,
     "connect the knight's move X pushed into"},
    {&pat_db, "CC17", {E9, E9, "....O....", "...OXO...", "....*O...", "....O....", E9, E9, E9},
     false, "X's cut would be captured: no need to connect"},
    {&pat_db, "EC3", {"...XO....", "...XO....", "...XO....", "...XO....", "...XO....",
                      "...XO....", "...XO....", "...*XO...", E9}, true,
     "cut behind a hane that went between O's stones: the hane stone falls"},
    {&pat_db, "EC3", {"...XO....", "...XO....", "...XO....", "...XO....", "...XO....",
                      "...XO....", "...XO....", "...*X....", E9}, false,
     "X saves the hane by extending along the second line: block it instead"},
    {&pat_db, "EC1", {E9, E9, E9, E9, E9, E9, E9, "..OXO....", "...*....."}, true,
     "connect under the wedge along the first line"},
    {&pat_db, "EC1", {E9, E9, E9, E9, E9, E9, "..OOO....", "..OXO....", "...*....."}, false,
     "A and B are joined above the wedge already"},
    {&pat_db, "CC5", {E9, E9, E9, "...OX....", "...*O....", E9, E9, E9, E9}, true,
     "X's cut between the diagonal stones would live"},
    {&pat_db, "CC5", {E9, E9, E9, "...OX....", "..O*O....", "...O.....", E9, E9, E9}, false,
     "X's cutting stone would be captured at once"},
  });
}

// These cases fire or stay out according to which side of the pair faces the centre or the edge,
// and according to who owns the side the move faces.
TEST_F(ShapeKnowledge, EdgeAndHead)
{
  // The second and third CS1 cases use the same stones and differ only in where '*' stands. That
  // is, row 3 column 4 above the pairs against row 6 column 4 below them, so only the direction of
  // the hane changes.
  check({
    {&pat_db, "CS1", {E9, E9, E9, "..XX*....", "..OO.....", E9, E9, E9, E9}, true,
     "hane at the head of two stones"},
    {&pat_db, "CS1", {E9, E9, "......O..", "....*....", "....XO...", "....XO...", "..X......", E9, E9},
     true, "the pairs stand across the board: the head faces the centre"},
    {&pat_db, "CS1", {E9, E9, "......O..", E9, "....XO...", "....XO...", "..X.*....", E9, E9},
     false, "the same hane at the end towards the edge is at the foot"},
    {&pat_db, "CS1", {E9, "...XX....", ".....X...", "..XX*X...", "..OO.X...", ".....X...", E9, E9, E9},
     false, "X's cut at the hane's foot wins"},
    {&pat_db, "CS1", {E9, E9, E9, "XXXXX*...", "OOOOO....", E9, E9, E9, E9}, false,
     "five against five is a crawl, not two stones: no urgent hane"},
    {&pat_db, "EB6", {E9, E9, E9, E9, E9, ".OOO...O.", "XXXX*....", E9, E9}, true,
     "block the third-line crawl at its head before it slides under O's stone"},
    {&pat_db, "EB6", {E9, E9, E9, E9, E9, "...OO...O", "...XX*...", E9, E9}, false,
     "two stones are no crawl yet"},
    {&pat_db, "EB6", {E9, E9, E9, E9, E9, ".OOO...X.", "XXXX*..X.", E9, E9}, false,
     "the side ahead is X's: nothing of O's to protect"},
    {&pat_db, "EB4", {E9, E9, E9, E9, E9, E9, "..OOO.X..", "....*X...", E9}, true,
     "block the crawl in front of O's wall"},
    {&pat_db, "EB4", {E9, E9, E9, E9, E9, "..X......", "..X.O.X..", "..X.*X...", E9}, false,
     "the side behind the block is X's"},
    {&pat_db, "EB5", {E9, E9, E9, E9, E9, "..OOO.X..", "....*X...", E9, E9}, true,
     "block the third-line crawl in front of O's wall"},
    {&pat_db, "EB5", {E9, E9, E9, E9, "..X......", "..X.O.X..", "..X.*X...", "..X......", E9},
     false, "the side behind the block is X's"},
    {&pat_db, "CS2", {E9, E9, E9, "....*....", "...OX....", E9, E9, E9, E9}, true,
     "hane over the attached stone"},
    {&pat_db, "CS2", {E9, E9, E9, E9, E9, E9, "...OX....", "....*....", E9}, false,
     "the hane under the attached stone goes towards the edge"},
    {&pat_db, "CS2", {E9, E9, "..XXXX...", "..X.*.X..", "...OX....", E9, E9, E9, E9}, false,
     "X's cut beside the hane captures it"},
    {&pat_db, "EB10", {E9, E9, E9, E9, E9, E9, ".O..*....", E9, E9}, true,
     "two-space extension from a lone third-line stone"},
    {&pat_db, "EB10", {E9, E9, E9, "OOOOOOOOO", E9, E9, ".O..*....", E9, E9}, false,
     "the side below O's wall is O's territory already"},
    {&pat_db, "EB511", {E9, E9, E9, E9, E9, ".O..*....", E9, E9, E9}, true,
     "two-space extension from a lone fourth-line stone"},
    {&pat_db, "EB511", {E9, E9, E9, E9, "......X..", ".O..*....", E9, E9, E9}, false,
     "the extension would land in X's area"},
    {&pat_db, "EB32", {E9, E9, E9, E9, E9, "...O.....", "..OX.*...", "...X.....", E9}, true,
     "take the base a weak third-line group would extend to"},
    {&pat_db, "EB32", {E9, E9, "..OOO....", "..OXXO...", "...O.....", "......X..", "..X......",
                       "......*..", E9}, false,
     "the extension towards the corner would land on the second line: no base there"},
  });
}

// Most cases reuse one pincered diagram, changing only the '*' point or adding stones through the
// helper below.
TEST_F(ShapeKnowledge, RunningAndCapping)
{
  // A lone O stone between X's pincers is weak and may run; the same
  // stone jumping towards the edge, or a stone of a strong group, may not.
  const std::vector<std::string> pincered = {E9, E9, E9, E9, E9, E9, "..X.O.X..", E9, E9};
  // The rows are taken by value, so each call changes and returns a copy, and pincered itself
  // never changes. Calls nest: with(with(with(pincered, 3, 4, '*'), 2, 2, 'X'), 2, 6, 'X') puts
  // the move at row 3, column 4 and X stones at (2,2) and (2,6).
  auto with = [](std::vector<std::string> rows, int i, int j, char c) {
    rows[i][j] = c;
    return rows;
  };
  // The CB1, CB2 and CB3 cases put '*' at rows 4, 4 and 5 above the O stone at row 6, column 4.
  // These are a one-space jump, a knight's move to column 5 and a diagonal step to (5,5).
  check({
    {&pat_db, "CB1", with(pincered, 4, 4, '*'), true, "one-space jump out"},
    {&pat_db, "CB2", with(pincered, 4, 5, '*'), true, "knight's move out"},
    {&pat_db, "CB3", with(pincered, 5, 5, '*'), true, "diagonal step out"},
    // The pincered stone is weak, not dead: the centre above it is
    // nobody's yet, so the two-space jump is open to it too; it is not
    // where X's stones above the pincers claim the centre.
    {&pat_db, "CB101", with(pincered, 3, 4, '*'), true,
     "the two-space jump out of the pincer into the open centre"},
    {&pat_db, "CB101", with(with(with(pincered, 3, 4, '*'), 2, 2, 'X'), 2, 6, 'X'), false,
     "the two-space jump lands in the area X's stones above the pincers claim"},
    {&pat_db, "CB4", {E9, E9, E9, E9, E9, "....*....", "..XXO.X..", E9, E9}, true,
     "stand up when pressed"},
    {&pat_db, "CB1", {E9, E9, "..XX.....", E9, "..OO.*...", E9, "..XX.....", E9, E9}, true,
     "a capped pair runs sideways along the fifth line"},
    {&pat_db, "CB1", {E9, E9, E9, E9, "....O....", E9, "....*....", E9, E9}, false,
     "a jump towards the edge is no way out"},
    {&pat_db, "CB1", {E9, E9, E9, E9, "....*....", E9, "OOOOOOOOO", E9, E9}, false,
     "a strong wall does not need to run"},
    // The jump that X's next stone would close: X stands on both sides.
    {&pat_db, "CB5", {E9, E9, E9, E9, "X...*..X.", E9, "..X.O.X..", E9, E9}, true,
     "the gap between X's stones on either side"},
    {&pat_db, "CB5", {E9, E9, E9, E9, "....*..X.", E9, "..X.O.X..", E9, E9}, false,
     "open on one side: the stone is not being sealed in"},
    {&pat_db, "CD1", {E9, E9, E9, E9, "....*....", E9, "..O.X.O..", E9, E9}, true,
     "cap the pincered X stone"},
    {&pat_db, "CD1", {E9, E9, "XXXXXXXXX", E9, "....*....", E9, "..O.X.O..", E9, E9}, false,
     "the capping stone would land in X's moyo"},
  });
}

// The first EB20 case uses the crawl diagram unchanged. The second redraws it with X stones added
// beside the block point, so the same pattern is rejected.
TEST_F(ShapeKnowledge, QuietMovesOnTheEdge)
{
  // X's crawl along the second line under O's settled wall.
  const std::vector<std::string> crawl = {E9, E9, "..O...O..", E9, E9, "OOOOO....",
                                          "XXXXOO...", ".X.XXX*..", E9};
  // EB21 uses the crawl diagram with colours swapped, so the same shape is checked from the side
  // of the crawling colour.
  check({
    {&pat_db, "EB20", crawl, true, "block the crawl from the stone diagonally behind"},
    {&pat_db, "EB20", {E9, E9, "..O...O..", E9, E9, "OOOOO.X..", "XXXXOO.X.", ".X.XXX*..", E9},
     false, "X's cut between the block and O's stone wins"},
    {&pat_db, "EB21", {E9, E9, "..X...X..", E9, E9, "XXXXX....", "OOOOXX...", ".O.OOO*..", E9},
     true, "crawl on under X's wall while the edge behind it is open"},
    {&pat_db, "EB23", {E9, E9, "..O...X..", E9, E9, E9, "..O.*.X..", E9, E9}, true,
     "one-space extension along the third line towards X"},
    {&pat_db, "EB23", {E9, E9, "..O...X..", E9, E9, E9, "*.O...X..", E9, E9}, false,
     "an 'extension' into the corner leaves the third line"},
    {&pat_db, "EB27", {E9, E9, "..X...X..", E9, "..O...O..", E9, "....*....", "....X....", E9},
     true, "press the lone second-line stone from above"},
  });
}

// Each case has one X stone on row 6 of a 9x9 board, under O's stones on row 2. The move is a cap
// on row 4 or a shoulder hit on row 5.
TEST_F(ShapeKnowledge, QuietMovesInTheCentre)
{
  // The second CB23 case adds an X stone directly below the first. The stone becomes a pair, and
  // the pattern must stay out.
  check({
    {&pat_db, "CB22", {E9, E9, "..O...O..", E9, "....*....", E9, "....X....", E9, E9},
     true, "cap the lone third-line stone"},
    {&pat_db, "CB23", {E9, E9, "..O...O..", E9, E9, "...*.....", "....X....", E9, E9},
     true, "shoulder hit on the lone third-line stone"},
    {&pat_db, "CB23", {E9, E9, "..O...O..", E9, E9, "...*.....", "....X....", "....X....", E9},
     false, "the stone below makes it a pair, not a lone stone"},
  });
}

// The walls and lone diagrams share the X wall and the move point. They differ only in whether O's
// stone on row 6 is part of a wall running up to row 3.
TEST_F(ShapeKnowledge, QuietMovesWaitForOwnWeakness)
{
  // A settled O wall beside a settled X wall on the third line, and the
  // same O stone alone against X's wall.
  const std::vector<std::string> walls = {E9, E9, E9, "OOOOXXXXX", "...OX....", "...OX....",
                                          "...OX....", "....*....", E9};
  // This is the walls diagram with O's top row and column removed, keeping only O's stone at row
  // 6, column 3.
  const std::vector<std::string> lone = {E9, E9, E9, "....XXXXX", "....X....", "....X....",
                                         "...OX....", "....*....", E9};
  // EB22 and EB34 are each given a pair of settled and weak diagrams. CB24 is given a settled
  // wall, a pincered stone, and a step towards the edge.
  check({
    {&pat_db, "EB22", walls, true, "second-line hane between two settled walls"},
    {&pat_db, "EB22", lone, false, "a weak O stone mends itself before it hanes"},
    {&pat_db, "EB34", {E9, E9, E9, "OOOOXXXXX", "...OX....", "...OX....", "...OX....", "...*.....",
                       E9}, true, "descend beside X's stone before X hanes under O's"},
    {&pat_db, "EB34", {E9, E9, E9, "....XXXXX", "....X....", "....X....", "...OX....", "...*.....",
                       E9}, false, "a weak O stone does not descend"},
    {&pat_db, "EB26", {E9, E9, E9, "OOOOO....", "....O....", "....O..X.", "....O.X..",
                       ".....*...", E9}, true, "diagonal step down from a settled wall"},
    {&pat_db, "EB26", {E9, E9, E9, "OOOOO....", "....O....", "....O..X.", "...XO.X..",
                       "...X.*...", E9}, false,
     "X on the second line beside the wall pushes in under it: block there"},
    {&pat_db, "CB24", {E9, E9, E9, "...X..X..", "....*....", "....O....", "OOOOO....", E9, E9}, true,
     "a settled wall extends into the open centre"},
    {&pat_db, "CB24", {E9, E9, E9, "....*....", "..X.O.X..", E9, E9, E9, E9}, false,
     "a pincered stone's extension is a running move, not territory"},
    {&pat_db, "CB24", {E9, E9, E9, E9, E9, "OOOOO....", "....O....", "....*....", E9}, false,
     "a step down towards the edge is the edge patterns' matter"},
    {&pat_db, "CB3", {E9, E9, E9, E9, E9, E9, "...*.....", "..X.O.X..", E9}, false,
     "a second-line stone's diagonal step is no way out"},
  });
}

// Each case puts O's move on a different liberty of the X stone, or adds X and O stones along the
// ladder's path, with Black's C8 stone fixed in row 1.
TEST_F(ShapeKnowledge, CapturingTheCuttingStone)
{
  // Black's E5 stands in the cutting point of White's D5-E4 diagonal with
  // two liberties.  White's atari at E6 drives it along a ladder towards
  // the lower right; the atari at F5 drives it towards Black's C8.
  const std::string C8 = "..X......";
  // C8 is the second row, with X at column 2. It sits on the path of the ladder that runs towards
  // the upper left.
  check({
    {&pat_db, "CB40", {E9, C8, E9, ".....O...", "...OX*...", "....O....", E9, E9, E9}, false,
     "the ladder that runs into Black's stone"},
    {&pat_db, "CB40", {E9, C8, E9, "....*O...", "...OX....", "....O....", E9, E9, E9}, true,
     "the ladder that works"},
    {&pat_db, "CB40", {E9, C8, E9, "....*O...", "...OX....", "....O....", E9, "......X..", E9},
     false, "a Black stone on the ladder's path breaks it"},
    {&pat_db, "CB40", {E9, C8, E9, "....*O...", "OOOOX....", "....O....", "....O....", "....O....",
                       "....O...."},
     false, "the cut leaves two parts of one living group: nothing to split"},
  });
}

// Each case changes one point below the meeting walls, through the helper below.
TEST_F(ShapeKnowledge, BoundaryMovesInTheCentre)
{
  // Two settled groups meet over open ground below them.
  const std::vector<std::string> meet = {"..OOXX...", "..OOXX...", "..OOXX...", "..OOXX...",
                                         E9, E9, E9, E9, E9};
  // The same copy-and-set helper as in RunningAndCapping: each call returns a changed copy and
  // leaves meet unchanged.
  auto with = [](std::vector<std::string> rows, int i, int j, char c) {
    rows[i][j] = c;
    return rows;
  };
  // The second CB31 case adds O stones at row 6, columns 0 and 1. The expected result stays true,
  // so these stones do not close the ground below the move.
  check({
    {&pat_db, "CB30", with(meet, 4, 4, '*'), true, "hane under X's stone at the boundary"},
    {&pat_db, "CB30", with(with(meet, 4, 4, '*'), 5, 4, 'X'), false,
     "no open ground behind the hane"},
    {&pat_db, "CB31", with(meet, 4, 3, '*'), true, "stretch down beside X's stone"},
    {&pat_db, "CB31", with(with(with(meet, 4, 3, '*'), 6, 0, 'O'), 6, 1, 'O'), true,
     "still open below"},
    // White's second-line stones under Black's third-line wall: the hane
    // would climb from the second line into the wall's strength.
    {&pat_db, "CB30", {E9, E9, "..X...X..", E9, E9, "XXXXX....", "OOOOXX*..", ".O.OOO...",
                       E9}, false, "no hane from below against X's higher stone"},
  });
}

// The cases show a lone White stone in atari in a corner, against a living White wall that stops
// the invasion.
TEST_F(ShapeKnowledge, ThrashingWhenNothingLives)
{
  // White's only stone sits in atari in Black's corner: nothing of White's
  // lives, so White invades where a group could live.
  const std::string E13 = ".............";
  // E13 rows make the Th4 and Th5 diagrams thirteen rows tall, so those cases run on a 13x13 board
  // while the Th2 and Th3 cases run on 9x9.
  check({
    {&pat_db, "Th2", {E9, E9, E9, E9, E9, "...X.....", "..*......", "........X", "........O"},
     true, "the 3-3 invasion under a lone 4-4 stone"},
    {&pat_db, "Th2", {E9, E9, "OOOOOOOOO", E9, E9, "...X.....", "..*......", E9, E9}, false,
     "a living White wall does not thrash"},
    {&pat_db, "Th3", {E9, E9, E9, E9, E9, "....X....", "..*......", "........X", "........O"},
     true, "the knight's move under a lone fourth-line stone"},
    {&pat_db, "Th4", {"O............", "X............", E13, E13, E13, E13, E13, E13, E13,
                      E13, ".......*.....", "...X.......X.", E13},
     true, "the third-line invasion over a wide side"},
    {&pat_db, "Th5", {E13, E13, E13, E13, E13, E13, E13, E13, E13, E13, "....X..*..X..",
                      "............X", "............O"},
     true, "the invasion between two third-line stones"},
  });
}

// As in QuietMovesWaitForOwnWeakness, the walls and lone diagrams share X's wall and the move
// point. Here the move is one line lower, on the first line.
TEST_F(ShapeKnowledge, CrosscutAndWeakGroupsOnTheEdge)
{
  // Settled walls meeting at the edge, and a lone O stone against X's wall.
  const std::vector<std::string> walls = {E9, E9, E9, "OOOOXXXXX", "...OX....", "...OX....",
                                          "...OX....", "...OX....", "....*...."};
  const std::vector<std::string> lone = {E9, E9, E9, "....XXXXX", "....X....", "....X....",
                                         "....X....", "...OX....", "....*...."};
  // ED1 is expected to fire for the lone stone and to stay out for the settled walls. This is the
  // reverse of most cases here, where the weak group is the one kept out.
  check({
    {&pat_db, "CC50", {E9, E9, E9, "...*.....", "...OX....", "...XO....", E9, E9, E9}, true,
     "extend the crosscut stone away from X's stone below it"},
    {&pat_db, "CC50", {E9, E9, E9, "...*.....", "..OOX....", "...XO....", E9, E9, E9}, false,
     "the stone has extended already: three liberties and more"},
    {&pat_db, "ED1", lone, true, "the first-line hane gains eye space for a lone stone"},
    {&pat_db, "ED1", walls, false, "both walls are settled: the hane is endgame"},
    {&pat_db, "ED1", {E9, E9, E9, "....XXXXX", "....X....", "....X....", "...XX....",
                      "..XOX....", "....*...."}, false,
     "X's block captures the hane with the stone it hangs from"},
  });
}

// Each pair differs in one stone that changes the X stone's liberties or whether O's stones around
// it form one string.
TEST_F(ShapeKnowledge, CapturingInAtariAtOnce)
{
  check({
    {&pat_db, "Shape9", {E9, E9, E9, "...O.....", "..OXO....", "...*.....", E9, E9, E9}, true,
     "the stone in atari keeps D5 and F5 apart"},
    {&pat_db, "Shape9", {E9, E9, E9, "..OOO....", "..OXO....", "...*.....", E9, E9, E9}, false,
     "D5 and F5 are one string: nothing is cut"},
    {&pat_db, "Shape9", {E9, E9, E9, E9, "..OXO....", "...*.....", E9, E9, E9}, false,
     "the stone has two liberties: no capture"},
    {&pat_db, "Shape10", {E9, E9, E9, "...O.....", "..OX*....", "...O.....", E9, E9, E9}, true,
     "a stone in atari is taken"},
    {&pat_db, "Shape10", {E9, E9, E9, E9, "..OX*....", "...O.....", E9, E9, E9}, false,
     "two liberties: the move is no capture"},
  });
}

// Shape patterns are expected to fire where the move is slow or redundant, and to stay out where
// the same point does real work.
TEST_F(ShapeKnowledge, BadShape)
{
  check({
    {&pat_db, "Shape2", {E9, E9, E9, "..OOO....", "..O*O....", E9, E9, E9, E9}, true,
     "a dumpling among one string"},
    {&pat_db, "Shape2", {E9, E9, E9, "...O.....", "..O*O....", E9, E9, E9, E9}, false,
     "the stone joins three strings: a connection, not a dumpling"},
    {&pat_db, "Shape7", {"O.OX.....", "OOOX.....", ".OOX.....", "OOXX.....", ".OX......", "OOX......",
                         "OOXXX....", ".OOO*....", E9}, true,
     "a living group crawls on under X's wall"},
    {&pat_db, "Shape7", {E9, E9, E9, E9, E9, "...XXXXX.", "...OO*...", E9, E9}, false,
     "a lone pair under X's wall crawls to live"},
    {&pat_db, "Shape8", {E9, E9, E9, "...O*....", "....O....", E9, E9, E9, E9}, true,
     "filling a diagonal nobody threatens"},
    {&pat_db, "Shape8", {E9, E9, E9, "...O*....", "...XO....", E9, E9, E9, E9}, false,
     "X stands on the other point: the fill is the connection"},
  });
}

// Both Sente1 cases put '*' at row 8, column 4. Only the X stones around it, and so their
// liberties, differ.
TEST_F(ShapeKnowledge, SenteMoves)
{
  check({
    {&pat_db, "Sente1", {E9, E9, E9, E9, E9, "....O....", "...OOX...", "...OX.X..", "....*...."},
     true, "the hane puts X's second-line stone in atari: X must connect"},
    {&pat_db, "Sente1", {"...OX....", "...OX....", "...OX....", "...OX....", "...OX....",
                         "...OX....", "...OX....", "...OX....", "....*...."}, false,
     "X's wall has liberties to spare: the hane threatens nothing"},
  });
}

// RE1 at the foot of O's wall: the diagonal step beside the block hands
// its value to the block; where the block would be captured it does not.
TEST_F(ShapeKnowledge, BlockAtTheWallsFootReplacesTheDiagonalStep)
{
  // A local case type. Here the expected flag also says whether the block should take over the
  // diagonal step's value, and it is checked through replacement_map after the action runs.
  struct {
    std::vector<std::string> rows;
    bool replaced;
    const char* why;
  } cases[] = {
      {{"...OX....", "...OX....", "...OX....", "...OX....", "...OX....", "...OX....",
        "...OX....", "...*X....", "........."},
       true, "X's wall reached the second line beside O's"},
      {{E9, E9, E9, E9, E9, "...X.....", "..XOX....", "...*X....", E9}, false,
       "the block only adds a stone to a string X captures on the first line"},
  };
  // Each case matches first and runs the action only when RE1 fired. In the false case the
  // replacement is never checked.
  for (const auto& c : cases) {
    // SCOPED_TRACE adds the why text to every failure inside this iteration, including those from
    // run_action_at_star.
    SCOPED_TRACE(c.why);
    // The expected replacement doubles as the expected acceptance: a case that should be replaced
    // must also have RE1 fire.
    ShapeCase sc{&pat_db, "RE1", c.rows, c.replaced, c.why};
    // Move reasons are cleared before each case, so each case starts matching from a cleared
    // state.
    clear_move_reasons();
    EXPECT_EQ(c.replaced, accepted_at_star(sc));
    // The position from accepted_at_star is still on the board here, and run_action_at_star
    // depends on that.
    if (!c.replaced)
      continue;
    // The move is (7,3); the diagonal step B is (7,2) in this orientation.
    const int block = POINT_AT(7, 3);
    // Coordinates are fixed by hand, so they hold only for the orientation these diagrams are
    // drawn in.
    const int step = POINT_AT(7, 2);
    // The action runs at the block point, the same '*' point accepted_at_star matched at.
    run_action_at_star("RE1", block);
    // After the action, replacement_map at the diagonal step must name the block point.
    EXPECT_EQ(block, replacement_map[step]);
  }
}

// RE2: where X's cut at the descent point wins the first-line hane or the
// stone it hangs from, the descent takes the hane's value; where the cut
// is captured the hane stays.
TEST_F(ShapeKnowledge, DescentReplacesAHaneThatIsCut)
{
  // Both diagrams put '*' at row 8, column 3. The hane point is next to it on the first line at
  // column 4, so the fixed coordinates fit both cases.
  const int descent = POINT_AT(8, 3);
  const int hane = POINT_AT(8, 4);
  // The same case layout as the RE1 test: the diagram, whether the hane is replaced, and the why
  // text.
  struct {
    std::vector<std::string> rows;
    bool replaced;
    const char* why;
  } cases[] = {
      {{E9, E9, E9, E9, E9, E9, E9, "..XOX....", "..X*....."}, true,
       "X's cut ataris the hane and the stone above it at once"},
      {{"...OX....", "...OX....", "...OX....", "...OX....", "...OX....", "...OX....",
        "...OX....", "...OX....", "...*....."},
       false, "X's cutting stone has one liberty: the hane works"},
  };
  // Each case is matched, and when accepted the action is run, on the position it just set up.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    clear_move_reasons();
    // The expected replacement is also passed as the expected acceptance, so RE2 must fire exactly
    // when the replacement is expected.
    EXPECT_EQ(c.replaced, accepted_at_star({&pat_db, "RE2", c.rows, c.replaced, c.why}));
    if (!c.replaced)
      continue;
    // The action is run at the descent point, which is the '*' of the case just matched.
    run_action_at_star("RE2", descent);
    // The hane's entry in replacement_map must now name the descent.
    EXPECT_EQ(descent, replacement_map[hane]);
  }
}

// RE3: X pushed into O's knight's move; the hane on the pushing stone's
// head hands its value to the block at the other middle point when X's cut
// there would split the knight's move, and not when the pushing stone is
// caught anyway.
TEST_F(ShapeKnowledge, BlockReplacesTheHaneOnAStonePushedIntoAKnightsMove)
{
  // The block is the '*' point, row 5 column 4 in "....*O...". The hane is at row 3, column 4, on
  // the head of the X stone at (4,4), and is empty in both diagrams.
  const int block = POINT_AT(5, 4);
  const int hane = POINT_AT(3, 4);
  struct {
    std::vector<std::string> rows;
    bool replaced;
    const char* why;
  } cases[] = {
      {{E9, E9, "..O...O..", E9, "...OX....", "....*O...", E9, "..X...X..", E9}, true,
       "after the hane X's cut at the block point splits D5 from F4"},
      {{E9, E9, "..O...O..", E9, "...OXO...", "....*O...", E9, "..X...X..", E9}, false,
       "the hane puts the pushing stone in atari: X's cut is captured"},
  };
  // The same match-then-act loop as the RE1 and RE2 tests, with the why text traced for each case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    clear_move_reasons();
    // Acceptance must equal the expected replacement, as in the other replacement tests.
    EXPECT_EQ(c.replaced, accepted_at_star({&pat_db, "RE3", c.rows, c.replaced, c.why}));
    if (!c.replaced)
      continue;
    // The action runs at the block on the board left by accepted_at_star.
    run_action_at_star("RE3", block);
    // The hane point's replacement must be the block.
    EXPECT_EQ(block, replacement_map[hane]);
  }
}

// AS1, AS2: a point whose neighbours are all one O string is O's own eye;
// filling it is marked as a move not to play.  A point between separate
// strings joins them and is left alone.
TEST_F(ShapeKnowledge, FillingOwnEyeIsAntisuji)
{
  // Each pair has a closed ring of O stones against the same point with only the four adjacent
  // stones, so it differs only in whether the neighbours form one string.
  check({
    {&pat_db, "AS1", {E9, E9, "..OOO....", "..O*O....", "..OOO....", E9, E9, E9, E9}, true,
     "the ring is one string: the point is its eye"},
    {&pat_db, "AS1", {E9, E9, "...O.....", "..O*O....", "...O.....", E9, E9, E9, E9}, false,
     "the point joins four separate stones"},
    {&pat_db, "AS2", {E9, E9, E9, E9, E9, E9, E9, "...OOO...", "...O*O..."}, true,
     "an eye on the edge inside one string"},
    {&pat_db, "AS2", {E9, E9, E9, E9, E9, E9, E9, "....O....", "...O*O..."}, false,
     "the point joins three separate stones"},
  });
  // Move reasons are cleared before the action below, so the antisuji mark checked last comes from
  // this action.
  clear_move_reasons();
  // (3,3) is the '*' of the "..O*O...." row in the AS1 diagram below.
  const int eye = POINT_AT(3, 3);
  // The AS1 position is set up again because check's last case left the AS2 edge diagram on the
  // board, and run_action_at_star acts on whatever position is there.
  EXPECT_TRUE(accepted_at_star({&pat_db, "AS1", {E9, E9, "..OOO....", "..O*O....", "..OOO....",
                                                 E9, E9, E9, E9}, true, ""}));
  run_action_at_star("AS1", eye);
  // After the action, the eye point must be marked as antisuji.
  EXPECT_TRUE(is_antisuji_move(eye));
}

// Each pair removes or moves one stone, so one of the two strings gains a liberty and the double
// atari is gone.
TEST_F(ShapeKnowledge, DoubleDuty)
{
  check({
    {&pat_db, "DD2b", {E9, E9, E9, "....X....", "...*OX...", "..XO.....", "...X.....", E9, E9},
     true, "both diagonal stones are down to the two shared liberties"},
    {&pat_db, "DD2b", {E9, E9, E9, "....X....", "...*O....", "..XO.....", "...X.....", E9, E9},
     false, "one stone keeps a liberty of its own: no double atari"},
    {&pat_db, "DD4", {E9, E9, "...O.....", "..OX.....", "...*XO...", "....O....", E9, E9, E9},
     true, "two X stones down to two liberties, the move among them"},
    {&pat_db, "DD4", {E9, E9, "...O.....", "..OX.....", "...*XO...", E9, E9, E9, E9}, false,
     "one of the stones keeps three liberties"},
    {&pat_db, "DD5", {E9, E9, "..O.O....", "..X*X....", "..O.O....", E9, E9, E9, E9}, true,
     "the point between two two-liberty stones"},
    {&pat_db, "DD5", {E9, E9, E9, "..X*X....", E9, E9, E9, E9, E9}, false,
     "stones with four liberties are no atari"},
    {&pat_db, "DD6", {E9, E9, E9, "..X.X....", "..O*O....", "..X.X....", E9, E9, E9}, true,
     "X's stone between the two-liberty stones would atari both"},
    {&pat_db, "DD6", {E9, E9, E9, "....X....", "..O*O....", "..X.X....", E9, E9, E9}, false,
     "one stone keeps a third liberty: no double atari"},
  });
}

// The wedge diagram is used twice: CC20 must fire on it while Shape6 must not. Shape6 must then
// fire on the same joint without X's stone.
TEST_F(ShapeKnowledge, MendingAndMakingCuts)
{
  // O's bamboo joint with X's wedge in one side: the other side must be
  // closed, and filling it is no longer slow.
  const std::vector<std::string> wedge = {E9, E9, E9, "..OO.....", "..X*.....", "..OO.....",
                                          E9, E9, E9};
  // The CC21 and EC7 cases that should not fire differ from the ones that should by one or two
  // stones. These stones change whether the cutting or wedging stone can be captured.
  check({
    {&pat_db, "CC20", wedge, true, "close the bamboo joint X wedged into"},
    {&pat_db, "Shape6", wedge, false, "with X's wedge in the joint the other side is needed"},
    {&pat_db, "Shape6", {E9, E9, E9, "..OO.....", "..*......", "..OO.....", E9, E9, E9}, true,
     "filling a bamboo joint nobody threatens"},
    {&pat_db, "Shape5", {E9, E9, E9, E9, "..O*O....", "...O.....", E9, E9, E9}, true,
     "filling a tiger's mouth nobody threatens"},
    {&pat_db, "CC21", {E9, E9, E9, "...XO....", "...O.*...", E9, E9, E9, E9}, true,
     "hanging connection behind the hane: the cutting stone would be caught"},
    {&pat_db, "CC21", {E9, E9, E9, "...XO....", "..XO.*...", "...X.....", E9, E9, E9}, false,
     "X's cut would capture A, which has no other liberty"},
    {&pat_db, "CC25", {E9, E9, E9, "....O....", "...X*X...", "....O....", E9, E9, E9}, true,
     "the centre of the cross joins O and splits X"},
    {&pat_db, "EC7", {E9, E9, E9, E9, E9, E9, "...O.....", "..XOX....", "...*....."}, true,
     "stop X connecting underneath O's sound wedge"},
    {&pat_db, "EC7", {E9, E9, E9, E9, E9, E9, "...X.....", "..XOX....", "...*....."}, false,
     "the wedge is caught: the first-line stone only adds to X's catch"},
    {&pat_db, "CC40", {E9, E9, E9, E9, "....X....", "....*....", "...O.O...", E9, E9}, true,
     "the tiger's mouth above the gap X is about to peep at"},
  });
}

// These cases are matched against endpat_db, not pat_db. Several of them draw O's settled wall as
// "...OX...." repeated down the board.
TEST_F(ShapeKnowledge, Endgame)
{
  // Most pairs set the same move beside either a settled wall or a weak O stone or string. The
  // weak one is expected to keep the boundary pattern from firing.
  check({
    {&endpat_db, "EE10", {"...OX....", "...OX....", "...OX....", "...OX....", "...OX....",
                          "...OX....", "...OX....", "...OX....", "....*...."}, true,
     "first-line hane"},
    {&endpat_db, "EE10", {E9, E9, E9, E9, E9, E9, "...XXX...", "...XO.X..", "...*....."},
     false, "X's block captures the hane and the weak stone above it"},
    {&endpat_db, "EE11", {"...OX....", "...OX....", "...OX....", "...OX....", "...OX....",
                          "...OX....", "...OX....", "....*....", E9}, true,
     "second-line hane"},
    {&endpat_db, "EE11", {E9, E9, "..X...X..", E9, "..XO.....", "..X..O...", "..XO.....",
                          "..*......", E9}, false,
     "the stone X's peep cuts off is weak: the gap comes before the boundary"},
    {&endpat_db, "EE12", {"...OX....", "...OX....", "...OX....", "...OX....", "...OX....",
                          "...OX....", "...OX....", "...*.X...", E9}, true,
     "descend where X's stone beside the hane point catches the hane"},
    {&endpat_db, "EE12", {"...OX....", "...OX....", "...OX....", "...OX....", "...OX....",
                          "...OX....", "...OX....", "...*.....", E9}, false,
     "the hane works: no descent"},
    {&endpat_db, "EE14", {"...OX....", "...OX....", "...OX....", "...OX....", "...OX....",
                          "...OX....", "...OX....", "...OX....", "...*X...."}, true,
     "block X's first-line push"},
    {&endpat_db, "EE14", {E9, E9, E9, E9, E9, "..XXX....", "..XOX....", "..XOX....", "...*X...."},
     false, "a weak stone does not spend a move on the boundary"},
    {&endpat_db, "EE15", {"...OX....", "...OX....", "...OX....", "...OX....", "...OX....",
                          "...OX....", "...OX....", "...OX....", "...*OX..."}, true,
     "connect the hane X's block put in atari"},
    {&endpat_db, "EE15", {E9, E9, E9, E9, E9, "..XXX....", "..XOX....", "..XOX....", "...*OX..."},
     false, "a weak stone above the hane has more urgent business"},
    {&endpat_db, "EE20", {"...OX....", "...OX....", "...OX....", "...OX....", "...OX....",
                          "...OX....", "..OOX....", "..O......", ".....*..."},
     true, "monkey jump from a sound second-line stone"},
    {&endpat_db, "EE20", {E9, E9, E9, E9, E9, E9, ".XX.X....", ".XO......", ".....*..."}, false,
     "the second-line stone is weak itself"},
    {&endpat_db, "EE30", {E9, E9, E9, "XXXXXXXX.", "OOOOOOOOX", "........*", E9, E9, E9}, true,
     "block the first-line hane, putting it in atari"},
    {&endpat_db, "EE31", {"...XO....", "...XO....", "...XO....", "...XO....", "...XO....",
                          "...XO....", "...XO....", "....X*...", E9}, true,
     "block the second-line hane"},
    {&endpat_db, "CE1", {E9, E9, "XXXXXXXXX", "OOO*OOOOO", E9, E9, E9, E9, E9}, true,
     "close the gap X's wall would push through"},
    {&endpat_db, "CE1", {E9, "...O.....", "..OXO....", "OOO*OOOOO", E9, E9, E9, E9, E9}, false,
     "X's push is captured at once: the gap needs no answer yet"},
    // Two-point gaps: the block in front of X's pushing stone, and O's own
    // push into X's gap.
    {&endpat_db, "CE7", {E9, E9, "XXXXXXXXX", "OOO*.OOOO", E9, E9, E9, E9, E9}, true,
     "block half of the two-point gap in front of X's stone"},
    {&endpat_db, "CE7", {E9, E9, "XXXXXXXXX", "OOO*.OOOO", E9, "..XXX....", E9, E9, E9},
     false, "X's stones behind the gap: the side is not O's to close"},
    {&endpat_db, "CE8", {E9, E9, "OOOOOOOOO", "XXX*.XXXX", E9, E9, E9, E9, E9}, true,
     "push into X's two-point gap"},
    {&endpat_db, "CE8", {E9, E9, "OOOOOOOOO", "XXX*.XXXX", E9, "..OOO....", E9, E9, E9}, false,
     "O's stones behind the gap: no side of X's to push into"},
    {&endpat_db, "CE3", {E9, E9, "XXXXXX...", "OOOO*X...", ".....O...", ".....O...", ".....O...",
                         ".....O...", ".....O..."},
     true, "block the push in front of O's territory"},
    {&endpat_db, "CE3", {E9, E9, E9, "...X.....", "..O*.....", E9, "XXXXXXXXX", E9, E9}, false,
     "X's wall behind the block: no side of O's to close"},
    {&endpat_db, "CE4", {E9, E9, "OOOOOOOOO", "XXXX*XXXX", E9, E9, E9, E9, E9}, true,
     "push into the gap of X's boundary"},
    {&endpat_db, "CE4", {E9, E9, "XXXXOXXXX", "XXXX*XXXX", E9, E9, E9, E9, E9}, false,
     "the pushing stones would be captured inside X's side"},
    {&endpat_db, "EE40", {"...OX....", "...OX....", "...OX....", "...OX....", "...OX....",
                          "...OX....", "...OX....", "...OX....", "...*....."}, true,
     "descend before X's first-line hane"},
    {&endpat_db, "EE40", {E9, E9, E9, E9, E9, "..XXX....", "..XOX....", "..XOX....", "...*....."},
     false, "a weak stone does not spend a move on the boundary"},
    {&endpat_db, "EE46", {"..OX.....", "..OX.....", "..OX.....", "..OX.....", "..OX.....",
                          "..OX.....", "OOOX.....", "O........", ".*X......"}, true,
     "block the slide under the second-line stone"},
    {&endpat_db, "EE46", {E9, E9, E9, E9, E9, "XXX......", "OOX......", "O..X.....", ".*X......"},
     false, "the second-line stones are weak themselves"},
    {&endpat_db, "EE22", {"...OX....", "...OX....", "...OX....", "...OX....", "...OX....",
                          "...OX....", "..OOX....", "..O......", "....*...."}, true,
     "the small slide from a sound second-line stone"},
    {&endpat_db, "EE22", {"...OX....", "...OX....", "...OX....", "...OX....", "...OX....",
                          "...OX....", "..OOX....", "..O..X...", "....*...."}, false,
     "X's second-line stone beside the landing point catches the slide"},
    {&endpat_db, "EE21", {E9, E9, E9, "OOOOXXXXX", "...OX....", "...OX....", "...OX....",
                          "...O.....", "....*...."}, true,
     "slide under X's third-line stone from a sound wall"},
    {&endpat_db, "EE21", {E9, E9, E9, E9, E9, E9, "....X....", "...O.....", "....*...."}, false,
     "a lone second-line stone is weak: no boundary moves yet"},
    // A 9x9 game's last open boundary (colours swapped, O to move): O's
    // wall E5-E3 has a gap at E4 with X's F5 and F3 on both sides of the
    // point in front of it.
    {&endpat_db, "CE5", {"...OXX...", "..O.OXX..", ".O..OOX..", ".OX.OX...", "....OXX..",
                         "..X.*..X.", "O.X.OXXO.", ".OO.OXX..", "...OOOX.."}, true,
     "close the gap before X pushes in and joins its stones"},
    {&endpat_db, "CE5", {E9, E9, E9, "...X.X...", "...O*O...", E9, "XXXXXXXXX", E9, E9}, false,
     "X's wall behind the gap: the side is not O's to close"},
    // The same game from the other side: O pushes in at the gap.
    {&endpat_db, "CE6", {"...XOO...", "..X.XOO..", ".X..XXO..", ".XO.XO...", "....XOO..",
                         "..O.*..O.", "X.O.XOOX.", ".XX.XOO..", "...XXXO.."}, true,
     "push into the gap: X's stone cutting behind the push has one liberty"},
    {&endpat_db, "CE6", {E9, E9, E9, "...O.O...", "...X*X...", E9, "OOOOOOOOO", E9, E9}, false,
     "O's wall behind the gap: no side of X's to push into"},
  });
}

// The edge shapes mined from finished games (EE2001 on) are drawn without
// a board around them, so their examples are where the build sees them
// work: with the real analysis of the example, every one is reported at an
// empty point with its constraint accepting (their guard keeps them off
// points already counted as O's territory, and an example whose move
// point X cannot reach would never fire).
TEST_F(ShapeKnowledge, MinedEdgeShapesFireInTheirOwnExamples)
{
  // This counts the mined patterns looked at, so the test can fail if the name filter below picked
  // none of them.
  int mined = 0;
  // endpat_examples ends at the first entry whose pattern index is negative.
  for (const pattern_example* e = endpat_examples; e->pattern >= 0; e++) {
    // e->pattern is an index into endpat_db's pattern array, not a name.
    pattern_record* want = endpat_db.pattern_array + e->pattern;
    // Only names that start with "EE2" and are six characters long are taken. So "EE2001" is
    // taken, but "EE20", "EE21" and "EE22", which have four characters, are left out.
    if (strncmp(want->pattern_name, "EE2", 3) != 0 || strlen(want->pattern_name) != 6)
      continue;
    mined++;
    // The board size comes from the example itself, not from a row count as in accepted_at_star.
    mokan_clear_board(e->size);
    std::vector<std::string> rows;
    // The example's rows are stored back to back, each e->size characters long. Row i starts at i
    // * size, so on a 9x9 example row 2 starts at character 18.
    for (int i = 0; i < e->size; i++)
      rows.push_back(std::string(e->rows + i * e->size, e->size));
    // The example is placed, the engine reset and the position analysed, in the same order as in
    // accepted_at_star, so the constraint reads this example's analysis.
    place_diagram(rows);
    reset_engine();
    examine_position(STAGE_ALL);
    std::vector<Report> reports;
    matchpat(collect, WHITE, &endpat_db, &reports, nullptr);
    bool fired = false;
    for (const Report& r : reports) {
      // No '*' is drawn in these examples, so every report of the pattern is tried. Its move point
      // comes from the anchor and orientation as in accepted_at_star.
      int move = r.anchor + transformation[want->suggested_move][r.trans];
      // A report counts when the move point is empty and the constraint, if any, accepts it.
      // Unlike accepted_at_star, the helper is not asked here.
      if (r.pattern == want && board[move] == EMPTY
          && (!(want->autohelper_kinds & HAVE_CONSTRAINT)
              || want->autohelper_fn(r.trans, move, WHITE, 0)))
        fired = true;
    }
    // One failure per example that never fired, named by its pattern.
    EXPECT_TRUE(fired) << want->pattern_name;
  }
  // This fails if no example passed the filter, since the loop would otherwise pass by checking
  // nothing.
  EXPECT_GT(mined, 0);
}

// The second-line hane that catches X's stone only when played first has
// the first line in its diagram, the edge below it: it is found with the
// move on the second line, not on the first (that row would lie off the
// board) and not on the third (the edge would not lie below it).
TEST_F(ShapeKnowledge, SecondLineHaneKeepsItsFirstLine)
{
  // Each xs row has X on columns 5 to 8. Stacking these rows and shifting the shape by one row
  // moves the whole diagram up or down the board without changing its stones.
  const std::string xs = ".....XXXX";
  // Each case draws the same stones. Only the empty rows above and below change, which puts the
  // hane on the second line, the first line, or the third line.
  check({
    {&endpat_db, "EE601", {E9, E9, xs, xs, xs, xs, "..OOOXXXX", ".O.X*X...", "......XXX"}, true,
     "second line: the hane and the first line below it"},
    {&endpat_db, "EE601", {E9, E9, xs, xs, xs, xs, xs, "..OOOXXXX", ".O.X*X..."}, false,
     "the same stones one line lower: the hane would be on the first line"},
    {&endpat_db, "EE601", {E9, E9, xs, xs, xs, "..OOOXXXX", ".O.X*X...", "......XXX", E9}, false,
     "one line higher: the third line is no edge hane"},
  });
}

}  // namespace
