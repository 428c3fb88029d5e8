// The owl pattern knowledge on positions of its own: each pattern is
// reported with its move where the shape is on the board (and, where its
// constraint reads only the board, accepted there), and not where a stone
// or a liberty more makes the move wrong.  Positions are 9x9, '*' marks
// the move the pattern must (or must not) propose; O is White, the colour
// the databases are matched for.
#include <gtest/gtest.h>

#include "fixture.h"
#include "tests/owl/owl_board.h"

namespace {

struct KnowledgeCase {
  pattern_database* db;
  const char* name;
  std::vector<std::string> rows;
  bool fires;
  bool read_constraint;  // false: the constraint asks the owl frame
};

// The point marked '*' in a case's rows, which become empty there.
int take_star(std::vector<std::string>& rows, const char* name)
{
  int star = -1;
  for (int i = 0; i < (int)rows.size(); i++)
    for (int j = 0; j < (int)rows[i].size(); j++)
      if (rows[i][j] == '*') {
        star = POINT_AT(i, j);
        rows[i][j] = '.';
      }
  EXPECT_NE(-1, star) << name;
  return star;
}

// Is the named pattern proposed at the '*' point, its constraint accepting?
bool fires_at_star(const KnowledgeCase& c)
{
  std::vector<std::string> rows = c.rows;
  int star = take_star(rows, c.name);
  setup_position(rows);
  for (const Match& m : match_like_consumer(c.db, WHITE, true)) {
    if (strcmp(m.pattern->pattern_name, c.name) != 0 || m.move() != star)
      continue;
    if (!c.read_constraint || m.pattern->autohelper_kinds == 0)
      return true;
    if (m.pattern->autohelper_fn(m.trans, m.move(), WHITE, 0))
      return true;
  }
  return false;
}

const std::string E9 = ".........";

// Running and enclosing in the open: these patterns ask the owl frame
// (escape values, the goal), so each case is a whole 13x13 position with
// the analysis the owl reads, and the pattern's checks are asked at the
// first node of a search on the target dragon.  A case holds when the
// pattern is proposed at '*' with its checks passing (fires) or is not
// proposed there with passing checks (the near miss).
struct OpenCase {
  const char* name;
  std::vector<std::string> rows;
  const char* target;  // a stone of the dragon, as "G4"
  bool for_attacker;
  bool fires;
};

bool open_pattern_fires(const OpenCase& c)
{
  std::vector<std::string> rows = c.rows;
  int star = take_star(rows, c.name);
  owl_board(rows, 10);
  static owl_candidate list[1000];
  int n = owl_first_node_candidates(at(c.target), c.for_attacker, list, 1000);
  bool found = false;
  for (int k = 0; k < n; k++)
    if (list[k].from_pattern && list[k].valid && list[k].move == star
        && strcmp(list[k].name, c.name) == 0)
      found = true;
  return found;
}

const std::string E13 = ".............";

TEST(OwlKnowledge, RunningAndEnclosing)
{
  const OpenCase cases[] = {
    // The cap over a stone closed at both sides two points away; not
    // when O's stones beyond the cap hold the way out already, nor toward
    // the edge.
    {"A3501", {E13, E13, "...O.....O...", E13, E13, E13, E13, "......*......", E13, "....O.X.O....", E13, E13, E13},
     "G4", true, true},
    {"A3501", {E13, E13, E13, "...O.....O...", E13, ".....O.O.....", E13, "......*......", E13, "....O.X.O....", E13, E13, E13},
     "G4", true, false},
    {"A3501", {E13, E13, E13, "...O.....O...", E13, E13, E13, E13, E13, "....O.X.O....", E13, "......*......", E13},
     "G4", true, false},
    // The shoulder hit from the side of O's third-line stone; not where
    // O's stones above hold the centre already, nor against a long string.
    {"A3502", {E13, E13, E13, "...O.........", E13, E13, E13, E13, E13, ".....*.......", "....X..O.....", E13, E13},
     "E3", true, true},
    {"A3502", {E13, E13, E13, "...O.........", E13, E13, E13, ".....O.......", E13, ".....*.......", "....X..O.....", E13, E13},
     "E3", true, false},
    {"A3502", {E13, E13, E13, "...O.........", E13, E13, E13, E13, E13, ".....*.......", "..XXX..O.....", E13, E13},
     "E3", true, false},
    // Toward a friendly group with room: the one-point jump and the
    // knight's move; not toward a friend sealed in the attacker's sphere.
    {"D3501", {E13, E13, "...X.....X...", E13, E13, E13, "...O.*.O.....", E13, E13, E13, "...X.....X...", E13, E13},
     "D7", false, true},
    {"D3502", {E13, E13, "...X.....X...", E13, E13, E13, "...O.*.......", ".......O.....", E13, E13, "...X.....X...", E13, E13},
     "D7", false, true},
    {"D3501", {E13, E13, "...X.....X...", E13, ".......X.....", "......X.X....", "...O.*.O.....", ".......X.....", E13, E13, "...X.....X...", E13, E13},
     "D7", false, false},
    // Closing the gap between two stones four points apart in front of
    // the dragon, and jumping into it first; not when O already stands
    // beyond the gap.
    {"A3503", {E13, E13, E13, E13, E13, E13, "....O.*.O....", E13, "......X......", E13, "...O.....O...", E13, E13},
     "G5", true, true},
    {"A3503", {E13, E13, E13, E13, "......O......", E13, "....O.*.O....", E13, "......X......", E13, "...O.....O...", E13, E13},
     "G5", true, false},
    {"D3503", {E13, E13, E13, E13, E13, E13, "....X.*.X....", E13, "......O......", E13, "...X.....X...", E13, E13},
     "G5", false, true},
    // Splitting a dragon pressed from behind from its friend; not a
    // dragon free behind, whose way out is not toward the friend.
    {"A3504", {E13, E13, "...X.....X...", E13, E13, "...O.........", "..OX.*.X.....", "...O.........", E13, E13, "...O.....O...", E13, E13},
     "D7", true, true},
    {"A3504", {E13, E13, "...X.....X...", E13, E13, E13, "...X.*.X.....", E13, E13, E13, "...O.....O...", E13, E13},
     "D7", true, false},
    {"A3505", {E13, E13, "...X.....X...", E13, E13, "...O.........", "..OX.*.......", "...O...X.....", E13, E13, "...O.....O...", E13, E13},
     "D7", true, true},
    // White's corner group G7 G8 H8 F9 (a 9x9 game: Black F7 beside it,
    // G6 under it): Black closes the way down the right side by the
    // stretch at H6 or the jump to J6, and the group has no room left.
    // Not with F7 empty, where the group still has its side.
    {"A3506", {".....O...", "....XXOO.", "..X.OXO..", ".X.X..X*.", ".O..X....", "..O......", "....O.X..", ".....OOX.", E9},
     "G8", true, true},
    {"A3507", {".....O...", "....XXOO.", "..X.OXO..", ".X.X..X.*", ".O..X....", "..O......", "....O.X..", ".....OOX.", E9},
     "G8", true, true},
    {"A3506", {".....O...", "....XXOO.", "..X.O.O..", ".X.X..X*.", ".O..X....", "..O......", "....O.X..", ".....OOX.", E9},
     "G8", true, false},
    // Black's C6 C7 (a 9x9 game), pressed by White's C5 D5 and D6: the
    // hane at B6 has liberties of its own and is the move; no stretch to
    // B5 or jump to A5 under the group.
    {"A3506", {E9, E9, "..X.O.O..", "..XO.....", ".*OOX....", "....OOO.X", "..X.X..X.", ".....XX..", E9},
     "C6", true, false},
    {"A3507", {E9, E9, "..X.O.O..", "..XO.....", "*.OOX....", "....OOO.X", "..X.X..X.", ".....XX..", E9},
     "C6", true, false},
    // White's group D9 D8 D7 E7 ... with Black's lone B7 in its upper
    // left room (a 9x9 game): the block at C8 keeps the room; not with a
    // second black stone joined to B7, which is no lone intruder.
    {"D3504", {"...OX....", "..*OXX...", ".X.OOXX..", "....OOX.X", ".....OXXO", "..XOXXXOO", "XXXXOOO.O", "XOXO.O...", "XOOOO.O.."},
     "D9", false, true},
    {"D3504", {"...OX....", "..*OXX...", ".X.OOXX..", ".X..OOX.X", ".....OXXO", "..XOXXXOO", "XXXXOOO.O", "XOXO.O...", "XOOOO.O.."},
     "D9", false, false},
    // Nor when the intruder leans diagonally on a friend (A6): it is part
    // of a wall then, and the block only crawls along it.
    {"D3504", {"...OX....", "..*OXX...", ".X.OOXX..", "X...OOX.X", ".....OXXO", "..XOXXXOO", "XXXXOOO.O", "XOXO.O...", "XOOOO.O.."},
     "D9", false, false},
    // Black's E8 E7 F7 (a 9x9 game) leaves the top only through the gap
    // F6 between White's E6 and G6: White shuts it.  Not where a black
    // stone beyond the gap makes it a way out (A411's block then).
    {"A3508", {"...X.....", "...OX.O..", "O.OOXX.O.", "XOO.O*O..", "XX..O....", "..X....X.", "....X.X..", E9, E9},
     "E8", true, true},
    {"A3508", {"...X.....", "...OX.O..", "O.OOXX.O.", "XOO.O*O..", "XX..O....", "..X..X.X.", "....X.X..", E9, E9},
     "E8", true, false},
    // Black's F3 G3 G2 G1 (a 9x9 game), pressed by White's E3 and F4,
    // runs out to the right past G4: White's jump to H4 along under it
    // closes the way.  Not where White's J5 and J3 hold the right side.
    {"A3509", {"...X.....", "..X......", ".X.O..O..", ".X.O.....", "..XOX.O..", "....OO.*.", "..X.OXX..", ".X..OOX..", "..O...X.."},
     "F3", true, true},
    {"A3509", {"...X.....", "..X......", ".X.O..O..", ".X.O.....", "..XOX.O.O", "....OO.*.", "..X.OXX.O", ".X..OOX..", "..O...X.."},
     "F3", true, false},
    // Black's G3 H2 (a 9x9 game), pressed by White's E3 F2 G2, reaches
    // G6 by a two-point jump: White wedges at G5, leaning on H6.  Not
    // without H6, where the wedge has nothing to lean on.
    {"A3510", {".....O...", "....XXO..", "..X.OXO..", ".X.X..XO.", ".O..X.*..", "..O......", "....O.X..", ".....OOX.", E9},
     "G3", true, true},
    {"A3510", {".....O...", "....XXO..", "..X.OXO..", ".X.X..X..", ".O..X.*..", "..O......", "....O.X..", ".....OOX.", E9},
     "G3", true, false},
    // Black's (here White's) left-side group B10 ... C7 C6 (a 13x13 game)
    // slides down the side toward C3 and D4: the knight's move from C6 to
    // B4 shuts it.  Not without C3, where B4 stands alone on the side.
    {"A3511", {".....XX......", "..OXXO.O.....", "OO.O.O.......", "OXO.O..XX.O..", "XX.O.OO......", ".XO.O...X....", ".XX.......X..", "..X.O..O.....", "..........X..", ".*.O...O.X...", "..OX.X.OX.O..", "...X....O....", E13},
     "B10", true, true},
    {"A3511", {".....XX......", "..OXXO.O.....", "OO.O.O.......", "OXO.O..XX.O..", "XX.O.OO......", ".XO.O...X....", ".XX.......X..", "..X.O..O.....", "..........X..", ".*.O...O.X...", "...X.X.OX.O..", "...X....O....", E13},
     "B10", true, false},
    // Black's left-side group C9 ... B5 C5 (a 13x13 game) with White's C3
    // and D4 below: the block at B4 right under B5.  Not without C3.
    {"A3513", {E13, ".OXX.........", ".OXO.X.......", "..OO.....X...", ".OXO.O.X.....", "..XO......X..", ".XXXO.O.O....", "...O.O....O..", ".XX.OX.O.....", ".*.O.O.X.X...", "..O.....X.X..", E13, E13},
     "C9", true, true},
    {"A3513", {E13, ".OXX.........", ".OXO.X.......", "..OO.....X...", ".OXO.O.X.....", "..XO......X..", ".XXXO.O.O....", "...O.O....O..", ".XX.OX.O.....", ".*.O.O.X.X...", "........X.X..", E13, E13},
     "C9", true, false},
    // White's (here Black's) lower-side group D5 D4 C4 with C2 D2 (a 13x13
    // game): the block at E2 beside D2, diagonal to F3.  Not without F3.
    {"A3513", {".....X.......", "....XOO....OO", ".....XO.O.OOX", ".O.X.XXO.O.XX", ".O.....X.XX..", "..O.X...X.X..", "...........XX", "..OOOXX.X.OOX", ".OOXOOX.X.O.O", "O.XX..O.XO...", ".....O..O....", "..XX*........", E13},
     "D5", true, true},
    {"A3513", {".....X.......", "....XOO....OO", ".....XO.O.OOX", ".O.X.XXO.O.XX", ".O.....X.XX..", "..O.X...X.X..", "...........XX", "..OOOXX.X.OOX", ".OOXOOX.X.O.O", "O.XX..O.XO...", "........O....", "..XX*........", E13},
     "D5", true, false},
  };
  for (const OpenCase& c : cases)
    EXPECT_EQ(c.fires, open_pattern_fires(c)) << c.name << " at " << c.target
                                               << (c.fires ? " should fire" : " should not fire");
  while (stackp > 0)
    popgo();
  reading_cache_clear();
}

TEST(OwlKnowledge, AttackPatterns)
{
  const KnowledgeCase cases[] = {
    // First-line hane under a second-line stone.
    {&owl_attackpat_db, "A202", {E9, E9, E9, E9, E9, E9, "..OOO....", ".OXXXXO..", "..*......"}, true, true},
    // The hane is cut off and captured: X's stones around it are strong.
    {&owl_attackpat_db, "A202", {E9, E9, E9, E9, E9, "X........", "X.OOO....", "XOXXXXO..", "X.*......"}, false, true},
    {&owl_attackpat_db, "A204", {E9, E9, E9, E9, E9, E9, "..OOOO...", ".OXXXXO..", ".O*......"}, true, true},
    // Straight three on the edge: its middle, but not with an end open.
    {&owl_attackpat_db, "A701", {E9, E9, E9, E9, E9, E9, "..OOOOO..", "..XXXXX..", "..X.*.X.."}, true, true},
    {&owl_attackpat_db, "A701", {E9, E9, E9, E9, E9, E9, "..OOOOO..", "..XXXXX..", "..X.*...."}, false, true},
    {&owl_attackpat_db, "A702", {E9, E9, E9, E9, E9, "OOO......", "XXO......", ".XO......", "*.XO....."}, true, true},
    {&owl_attackpat_db, "A703", {E9, E9, E9, E9, E9, "..OOOOO..", "..XXXXX..", "..XX.XX..", "..X.*.X.."}, true, true},
    {&owl_attackpat_db, "A704", {E9, E9, E9, E9, E9, "..OOOOO..", "..XXXXO..", "..X.*.X..", "..XX.XX.."}, true, true},
    {&owl_attackpat_db, "A705", {E9, E9, E9, E9, E9, "..OOOOO..", "..XXXXO..", "..X..XX..", "..X.*.X.."}, true, true},
    // The bulky five's other points are no vital point.
    {&owl_attackpat_db, "A705", {E9, E9, E9, E9, E9, "..OOOOO..", "..XXXXO..", "..X..XX..", "..X..*X.."}, false, true},
    {&owl_attackpat_db, "A901", {E9, E9, E9, E9, E9, "OOOOO....", "XXXXO....", ".*.XO....", "...XO...."}, true, true},
    {&owl_attackpat_db, "A1201", {E9, E9, E9, "...X.....", "..XO*....", "...X.....", E9, E9, E9}, true, true},
    // An extension that gains no liberty saves nothing.
    {&owl_attackpat_db, "A1201", {E9, E9, E9, "...XX....", "..XO*X...", "...XX....", E9, E9, E9}, false, true},
    {&owl_attackpat_db, "A1203", {E9, E9, "...O.....", "..OXO....", "..X*X....", E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A1203", {E9, E9, "...O.....", "..OX.....", "..X*X....", E9, E9, E9, E9}, false, true},
    // Ko: the captured stone is alone; two stones make no ko.
    {&owl_attackpat_db, "A1501", {E9, E9, "...X.....", "..XO.....", ".X*XO....", "..XO.....", "...X.....", E9, E9}, true, true},
    {&owl_attackpat_db, "A1501", {E9, E9, "...X.....", "..XOO....", ".X*XXO...", "..XOO....", "...X.....", E9, E9}, false, true},
    // Cuts: the dragon cannot save both sides, or the gap is its own.
    {&owl_attackpat_db, "A1001", {"...X*O...", "...OX....", "....O....", E9, E9, E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A1001", {E9, E9, "...X.....", "..XX*....", "...OXX...", "....X....", E9, E9, E9}, false, true},
    {&owl_attackpat_db, "A1002", {E9, E9, E9, "...O.....", "..X*X....", "...O.....", E9, E9, E9}, true, true},
    // O's stone in the gap would have no liberty.
    {&owl_attackpat_db, "A1002", {E9, E9, "...X.....", "..XOX....", "..X*X....", "..XOX....", "...X.....", E9, E9}, false, true},
    // Escape blocks: the shape only (the constraint asks the owl frame).
    {&owl_attackpat_db, "A411", {E9, E9, E9, "...O*O...", "....X....", E9, E9, E9, E9}, true, false},
    {&owl_attackpat_db, "A412", {E9, E9, "....*....", "....X....", "...O.O...", E9, E9, E9, E9}, true, false},
    {&owl_attackpat_db, "A413", {E9, E9, "....*....", "...OX....", "...OX....", E9, E9, E9, E9}, true, false},
    {&owl_attackpat_db, "A414", {E9, E9, E9, "...*X....", "..O.X....", E9, E9, E9, E9}, true, false},
    {&owl_attackpat_db, "A706", {E9, "....X....", "...X.X...", "..X.*.X..", "...X.X...", "....X....", E9, E9, E9}, true, false},
    // The hane one line up, under a third-line dragon; not when the hane
    // and its O stone would be captured.
    {&owl_attackpat_db, "A205", {E9, E9, E9, E9, E9, "O.X......", "OXX......", "O*X......", E9}, true, true},
    {&owl_attackpat_db, "A205", {E9, E9, E9, E9, E9, E9, "XXX......", "O*X......", "X........"}, false, true},
    // The shoulder of a first-line eye; not when the eye is false already.
    {&owl_attackpat_db, "A610", {E9, E9, E9, E9, E9, E9, E9, ".O*X.....", "..X.X...."}, true, true},
    {&owl_attackpat_db, "A610", {E9, E9, E9, E9, E9, E9, E9, ".O*XO....", "..X.X...."}, false, true},
    // The 2-2 point over a corner eye; not when the stone there is lost.
    {&owl_attackpat_db, "A613", {E9, E9, E9, E9, E9, E9, E9, "X*.......", ".X......."}, true, true},
    {&owl_attackpat_db, "A613", {E9, E9, E9, E9, E9, E9, ".X.......", "X*.X.....", ".XX......"}, false, true},
    // Straight three from the corner; an open end is no eye shape.
    {&owl_attackpat_db, "A708", {E9, E9, E9, E9, E9, E9, E9, "XXX......", ".*.X....."}, true, true},
    {&owl_attackpat_db, "A708", {E9, E9, E9, E9, E9, E9, E9, "XXX......", ".*......."}, false, true},
    // Bent three on the edge: the bend, not the other first-line point.
    {&owl_attackpat_db, "A709", {E9, E9, E9, E9, E9, E9, "...X.....", "..X.X....", "..X*.X..."}, true, true},
    {&owl_attackpat_db, "A709", {E9, E9, E9, E9, E9, E9, "...X.....", "..X.X....", "..X.*X..."}, false, true},
    // Three first-line points between O's hane stones; not when a hane
    // stone is in atari.
    {&owl_attackpat_db, "A711", {E9, E9, E9, E9, E9, E9, ".OOOOO...", ".XXXXXO..", ".O.*.O..."}, true, true},
    {&owl_attackpat_db, "A711", {E9, E9, E9, E9, E9, E9, ".OOOOO...", "XXXXXXO..", "XO.*.O..."}, false, true},
    {&owl_attackpat_db, "A1005", {E9, E9, E9, "...X*....", "...OX....", E9, E9, E9, E9}, true, false},
    {&owl_attackpat_db, "A415", {E9, E9, E9, "...O*....", "....X....", "....X....", E9, E9, E9}, true, false},
    {&owl_attackpat_db, "A419", {E9, E9, E9, E9, E9, E9, "...O.....", "..X*.....", E9}, true, false},
    {&owl_attackpat_db, "A420", {E9, E9, E9, E9, E9, "...O.....", "..X*.....", E9, E9}, true, false},
    // The wedge holds beside a free O stone, not beside one in a net.
    {&owl_attackpat_db, "A1004", {E9, E9, E9, "...O.....", "..X*X....", E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A1004", {E9, E9, "...X.....", "..XOX....", "..X*X....", E9, E9, E9, E9}, false, true},
    {&owl_attackpat_db, "A707", {E9, "...XX....", "..X..X...", "..X.*.X..", "...X.X...", "....X....", E9, E9, E9}, true, false},
    // The descent under O's second-line stone; not while that stone is in
    // atari.
    {&owl_attackpat_db, "A203", {E9, E9, E9, E9, E9, E9, E9, "..OXXX...", "..*......"}, true, true},
    {&owl_attackpat_db, "A203", {E9, E9, E9, E9, E9, E9, "..X......", ".XOXXX...", "..*......"}, false, true},
    // The block on the first line; a crawling string in atari is captured
    // instead.
    {&owl_attackpat_db, "A207", {E9, E9, E9, E9, E9, E9, E9, "..XO.....", "..X*....."}, true, true},
    {&owl_attackpat_db, "A207", {E9, E9, E9, E9, E9, E9, "..O......", ".OXO.....", ".OX*....."}, false, true},
    {&owl_attackpat_db, "A614a", {E9, E9, E9, E9, E9, E9, "..OOO....", ".OXXXO...", ".X.X*O..."}, true, false},
    {&owl_attackpat_db, "A614b", {E9, E9, E9, E9, E9, E9, "..OOO....", ".OXX*O...", ".OX.OO..."}, true, false},
    // The push under a third-line dragon, from beside, not from below.
    {&owl_attackpat_db, "A206", {E9, E9, E9, E9, E9, E9, "..XX.....", ".O*......", E9}, true, true},
    {&owl_attackpat_db, "A206", {E9, E9, E9, E9, E9, E9, "..XX.....", "..*......", "..O......"}, false, true},
    // Any dragon string in atari, a ko capture included.
    {&owl_attackpat_db, "A1207", {E9, E9, E9, "...O.....", "..OXO....", "...*.....", E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A1207", {E9, E9, E9, "...X.....", "..XOX....", ".X*XO....", "..XO.....", E9, E9}, true, true},
    {&owl_attackpat_db, "A1207", {E9, E9, E9, E9, "..OXO....", "...*.....", E9, E9, E9}, false, true},
    // The atari that drives the dragon's stone into a ladder; not the one
    // it escapes from.
    {&owl_attackpat_db, "A1206", {E9, E9, E9, "....OO...", "...OX....", "....*....", E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A1206", {E9, E9, E9, "....OO...", "...OX*...", E9, E9, E9, E9}, false, true},
    // Cutting off under O's second-line stone; not when the two X stones
    // are one string already.
    {&owl_attackpat_db, "A1006", {E9, E9, E9, E9, E9, E9, E9, ".XOX.....", "..*......"}, true, true},
    {&owl_attackpat_db, "A1006", {E9, E9, E9, E9, E9, E9, ".XXX.....", ".XOX.....", "..*......"}, false, true},
    {&owl_attackpat_db, "A1007", {E9, E9, E9, E9, E9, E9, E9, "..OO.....", ".X*.X...."}, true, true},
    {&owl_attackpat_db, "A1007", {E9, E9, E9, E9, E9, E9, ".XXXX....", ".XOOX....", ".X*.X...."}, false, true},
    // Pyramid four and bulky five in the corner: the point touching three
    // others, not the corner point.
    {&owl_attackpat_db, "A710", {E9, E9, E9, E9, E9, "OOOOO....", "XXXXO....", "X.XXO....", ".*.XO...."}, true, true},
    {&owl_attackpat_db, "A710", {E9, E9, E9, E9, E9, "OOOOO....", "XXXXO....", "X.XXO....", "*..XO...."}, false, true},
    {&owl_attackpat_db, "A712", {E9, E9, E9, E9, E9, "OOOOO....", "XXXXO....", "..XXO....", ".*.XO...."}, true, true},
    {&owl_attackpat_db, "A712", {E9, E9, E9, E9, E9, "OOOOO....", "XXXXO....", "..XXO....", "*..XO...."}, false, true},
    // Atari on a dragon string, pooled with other threats: only on a
    // string with two liberties.
    {&owl_attackpat_db, "AC02", {E9, E9, "...O.....", "..OX*....", E9, E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "AC02", {E9, E9, E9, "...X*....", E9, E9, E9, E9, E9}, false, true},
    {&owl_attackpat_db, "AE01", {E9, E9, E9, "...X.....", "..X*.....", E9, E9, E9, E9}, true, false},
    {&owl_attackpat_db, "A1010", {E9, E9, E9, ".X*.X....", E9, E9, E9, E9, E9}, true, false},
    // A net on a two-liberty dragon stone; not when a friend outside
    // lets it run.
    {&owl_attackpat_db, "A1208", {E9, "...OO....", "..OX.....", "..O.*....", E9, E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A1208", {E9, "...OO....", "..OX.X...", "..O.*....", E9, E9, E9, E9, E9}, false, true},
    // The 2-2 point of four first-line and three second-line points in
    // the corner, closed on the first line by O; closed by X the space
    // lives or gives a ko.
    {&owl_attackpat_db, "A902", {E9, E9, E9, E9, E9, E9, "XXX......", ".*.X.....", "....O...."}, true, true},
    {&owl_attackpat_db, "A902", {E9, E9, E9, E9, E9, E9, "XXX......", ".*.X.....", "....X...."}, false, true},
    // More corner spaces two lines deep, closed on the first line by O:
    // each kill where the solver finds it, none when X closes the line.
    {&owl_attackpat_db, "A903", {E9, E9, E9, E9, E9, E9, "XXX......", ".*.XX....", ".....O..."}, true, true},
    {&owl_attackpat_db, "A903", {E9, E9, E9, E9, E9, E9, "XXX......", ".*.XX....", ".....X..."}, false, true},
    {&owl_attackpat_db, "A904", {E9, E9, E9, E9, E9, E9, "XXXX.....", ".*..X....", "....O...."}, true, true},
    {&owl_attackpat_db, "A904", {E9, E9, E9, E9, E9, E9, "XXXX.....", ".*..X....", "....X...."}, false, true},
    {&owl_attackpat_db, "A905", {E9, E9, E9, E9, E9, "XXX......", "..X......", ".*XX.....", "...O....."}, true, true},
    {&owl_attackpat_db, "A905", {E9, E9, E9, E9, E9, "XXX......", "..X......", ".*XX.....", "...X....."}, false, true},
    {&owl_attackpat_db, "A906", {E9, E9, E9, E9, E9, "XX.......", ".XXX.....", "...XX....", "...*O...."}, true, true},
    {&owl_attackpat_db, "A906", {E9, E9, E9, E9, E9, "XX.......", ".XXX.....", "...XX....", "...*X...."}, false, true},
    // Two O stones inside a two-by-four corner; one alone gives no kill.
    {&owl_attackpat_db, "A907", {E9, E9, E9, E9, E9, E9, "XXXXX....", ".*..X....", ".O.OX...."}, true, true},
    {&owl_attackpat_db, "A907", {E9, E9, E9, E9, E9, E9, "XXXXX....", ".*..X....", ".O..X...."}, false, true},
    // Side spaces closed by O at one end of the first line and by X at
    // the other: the point next to O's stone; not when X closes both ends.
    {&owl_attackpat_db, "A208", {E9, E9, E9, E9, E9, E9, "..XXX....", ".X.......", "O*...X..."}, true, true},
    {&owl_attackpat_db, "A208", {E9, E9, E9, E9, E9, E9, "..XXX....", ".X.......", "X*...X..."}, false, true},
    {&owl_attackpat_db, "A209", {E9, E9, E9, E9, E9, E9, "XXXXXX...", "X....X...", "X...*O..."}, true, true},
    {&owl_attackpat_db, "A209", {E9, E9, E9, E9, E9, E9, "XXXXXX...", "X....X...", "X...*X..."}, false, true},
    // The bend of a side space with two second-line points at O's end;
    // not with a third second-line point beside them.
    {&owl_attackpat_db, "A210", {E9, E9, E9, E9, E9, E9, ".XX......", "X..X.....", "O.*......"}, true, true},
    {&owl_attackpat_db, "A210", {E9, E9, E9, E9, E9, E9, ".XXX.....", "X...X....", "O.*......"}, false, true},
    // Invading a third-line two-space extension; not when the two stones
    // are one string round the back.
    {&owl_attackpat_db, "A240", {E9, E9, E9, E9, E9, E9, ".X*.X....", E9, E9}, true, true},
    {&owl_attackpat_db, "A240", {E9, E9, E9, E9, ".XXXX....", ".X..X....", ".X*.X....", E9, E9}, false, true},
    // The monkey jump, not from a jumping-off stone short of liberties.
    {&owl_attackpat_db, "A211", {E9, E9, E9, E9, E9, E9, "..XX.....", "O........", "...*....."}, true, true},
    {&owl_attackpat_db, "A211", {E9, E9, E9, E9, E9, "O........", "X.XX.....", "O........", "...*....."}, false, true},
    // The block on the second line under O's third-line stones; not when
    // the blocking stone and the stones above it would be captured.
    {&owl_attackpat_db, "A212", {E9, E9, E9, E9, E9, E9, "..OOOO...", ".XXX*....", E9}, true, true},
    {&owl_attackpat_db, "A212", {E9, E9, E9, E9, E9, "...XX....", "..XOOX...", ".XXX*X...", E9}, false, true},
    // The monkey jump is the large knight's move from a stone three points
    // beyond the dragon's end; two points beyond there is no jump.
    {&owl_attackpat_db, "A213", {E9, E9, E9, E9, E9, E9, E9, ".X...O...", "..*......"}, true, true},
    {&owl_attackpat_db, "A213", {E9, E9, E9, E9, E9, E9, E9, ".X..O....", "..*......"}, false, true},
    // Fourteen corner points, the long side closed by O: the 2-2 point;
    // with one more first-line point the space is another one.
    {&owl_attackpat_db, "A908", {".....O...", ".*...O...", "..XXXO...", "XXXO.....", E9, E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A908", {"......O..", ".*...O...", "..XXXO...", "XXXO.....", E9, E9, E9, E9, E9}, false, true},
    // Two points of room before O's second-line stone: the first-line
    // point under the nearer; three points of room are the monkey jump's.
    {&owl_attackpat_db, "A214", {E9, E9, E9, E9, E9, E9, E9, ".X..O....", "..*......"}, true, true},
    {&owl_attackpat_db, "A214", {E9, E9, E9, E9, E9, E9, E9, ".X...O...", "..*......"}, false, true},
    // Ten and twelve corner points closed by O on one side: the 2-2 point;
    // each shape is its own (five long along the side is A908's).
    {&owl_attackpat_db, "A909", {"....O....", ".*..O....", "..XXO....", "XXX......", E9, E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A909", {".....O...", ".*...O...", "..XXXO...", "XXXO.....", E9, E9, E9, E9, E9}, false, true},
    {&owl_attackpat_db, "A910", {"....O....", ".*..O....", "..XXO....", "..X......", "XXX......", E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A910", {"....O....", ".*..O....", "..XXO....", "XXX......", E9, E9, E9, E9, E9}, false, true},
    // The 2-1 point under a second-line group from the corner, not under
    // one that leaves the corner point open.
    {&owl_attackpat_db, "A911", {E9, E9, E9, E9, E9, E9, E9, "XXXX.....", ".*......."}, true, true},
    {&owl_attackpat_db, "A911", {E9, E9, E9, E9, E9, E9, E9, ".XXXX....", "..*......"}, false, true},
    // Two lines of five on the side, closed by X and by O's first-line
    // stone: the second point from O; closed by X at both ends the
    // space lives, and two lines of four are another shape.
    {&owl_attackpat_db, "A912", {E9, E9, E9, E9, E9, E9, "XXXXXXX..", "X.....X..", "X...*.O.."}, true, true},
    {&owl_attackpat_db, "A912", {E9, E9, E9, E9, E9, E9, "XXXXXXX..", "X.....X..", "X...*.X.."}, false, true},
    {&owl_attackpat_db, "A912", {E9, E9, E9, E9, E9, E9, "XXXXXX...", "X....X...", "X..*.O..."}, false, true},
    // Two lines of six in the corner closed on the first line by O: the
    // ko at the fifth point; closed by X, no kill.
    {&owl_attackpat_db, "A913", {E9, E9, E9, E9, E9, E9, "XXXXXXX..", "......X..", "....*.O.."}, true, true},
    {&owl_attackpat_db, "A913", {E9, E9, E9, E9, E9, E9, "XXXXXXX..", "......X..", "....*.X.."}, false, true},
    // Six first-line points between O stones under three second-line
    // points: their middle; not with the first line open at one end.
    {&owl_attackpat_db, "A914", {E9, E9, E9, E9, E9, E9, "..XXX....", ".X.*.XX..", "O......O."}, true, true},
    {&owl_attackpat_db, "A914", {E9, E9, E9, E9, E9, E9, "..XXX....", ".X.*.XX..", "O........"}, false, true},
    // The first-line hane over a closed second-line eye point; not when
    // the hane is captured.
    {&owl_attackpat_db, "A215", {E9, E9, E9, E9, E9, E9, "..X.O....", ".X.XO....", "..*OO...."}, true, true},
    {&owl_attackpat_db, "A215", {E9, E9, E9, E9, E9, E9, "..X......", ".X.XX....", ".X*OX...."}, false, true},
    // The corner two-by-four after X's stone against O's closing stone:
    // the ko beside the corner point; not while the first line is open.
    {&owl_attackpat_db, "A916", {E9, E9, E9, E9, E9, E9, "XXXXX....", "....X....", ".*.XO...."}, true, true},
    {&owl_attackpat_db, "A916", {E9, E9, E9, E9, E9, E9, "XXXXX....", "....X....", ".*.X....."}, false, true},
    // Eleven corner points three lines deep closed by O on the first line:
    // the third second-line point; closed by X, the group lives.
    {&owl_attackpat_db, "A915", {E9, E9, E9, E9, E9, "XXXX.....", "...XX....", "..*.X....", "....O...."}, true, true},
    {&owl_attackpat_db, "A915", {E9, E9, E9, E9, E9, "XXXX.....", "...XX....", "..*.X....", "....X...."}, false, true},
    // The five-three corner with an O stone beside the corner point.
    {&owl_attackpat_db, "A903", {E9, E9, E9, E9, E9, E9, "XXX......", ".*.XX....", ".O...O..."}, true, true},
    // Two O stones inside the corner two-by-four after X's blocks: the
    // first-line point under the empty point; only in the corner.
    {&owl_attackpat_db, "A917", {E9, E9, E9, E9, E9, E9, "XXXXX....", "XXO.X....", ".O.*X...."}, true, true},
    {&owl_attackpat_db, "A917", {E9, E9, E9, E9, E9, E9, ".XXXXX...", ".XXO.X...", "..O.*X..."}, false, true},
  };
  for (const KnowledgeCase& c : cases)
    EXPECT_EQ(c.fires, fires_at_star(c)) << c.name << (c.fires ? " should fire" : " should not fire");
}

// Reducing the dragon's eye space from outside and from within: hanes,
// placements, descents, throw-ins and monkey jumps.
TEST(OwlKnowledge, EyeSpaceReduction)
{
  const KnowledgeCase cases[] = {
    // The seven-point corner three deep after X's 2-2 point: the 1-2 point
    // on the deep side; closed on the first line by X, the space lives.
    {&owl_attackpat_db, "A3000", {E9, E9, E9, E9, "OOOO.....", "XXXO.....", "..XO.....", "*XXXO....", "...O....."}, true, true},
    {&owl_attackpat_db, "A3000", {E9, E9, E9, E9, "OOOO.....", "XXXO.....", "..XO.....", "*XXXO....", "...X....."}, false, true},
    // The extension from the 2-2 placement to the short side after X's
    // block beside it; with four second-line points it is no kill.
    {&owl_attackpat_db, "A3001", {E9, E9, E9, E9, E9, "OOOOOO...", "XXXXXO...", "*O.XXO...", ".X...O..."}, true, true},
    {&owl_attackpat_db, "A3001", {E9, E9, E9, E9, E9, "OOOOOO...", "XXXXXO...", "*O..XO...", ".X...O..."}, false, true},
    // The hemmed-in placement descends to the edge; not when X already
    // stands on the first line beside the point.
    {&owl_attackpat_db, "A3002", {E9, E9, E9, E9, E9, "OOOOOOOO.", "XXXX.XXO.", "...XOX.O.", "....*...."}, true, true},
    {&owl_attackpat_db, "A3002", {E9, E9, E9, E9, E9, "OOOOOOOO.", "XXXX.XXO.", "...XOX.O.", "...X*...."}, false, true},
    // Under the end of a second-line dragon with one point of room before
    // O's stone; with two points of room (three on the first line) the
    // kills lie elsewhere.
    {&owl_attackpat_db, "A3004", {E9, E9, E9, E9, E9, E9, "OOOOOOOOO", "OXXXXX.OO", "O....*..O"}, true, true},
    {&owl_attackpat_db, "A3004", {E9, E9, E9, E9, E9, E9, "OOOOOOOOO", "OXXXX..OO", "O...*...O"}, false, true},
    // The descent to the second line from O's third-line block; not when
    // X can capture the descending stone.
    {&owl_attackpat_db, "A3005", {E9, E9, E9, E9, E9, "..XXXO...", "XXXXXO...", "XXXX.*...", "........."}, true, true},
    {&owl_attackpat_db, "A3005", {E9, E9, E9, E9, ".....X...", "..XXXOX..", "XXXXXOX..", "XXXX.*X..", "........."}, false, true},
    // The 2-2 placement blocked on the second line: extend to the 1-2
    // point toward O's closing stone; not when the dragon closes that side.
    {&owl_attackpat_db, "A3006", {"....X....", "*OX.X....", "..XXX....", "..XOO....", "OOOOO....", E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A3006", {"....X....", "*OX.X....", "..XXX....", "..XOO....", "XOOOO....", E9, E9, E9, E9}, false, true},
    // The placement blocked over it on O's side: the first-line hane at
    // the block; not when the dragon closes that side.
    {&owl_attackpat_db, "A3007", {"....X....", ".O..X....", "*XXXX....", "..XOO....", "OOOOO....", E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A3007", {"....X....", ".O..X....", "*XXXX....", "..XOO....", "XOOOO....", E9, E9, E9, E9}, false, true},
    // The two-by-four corner with O on the 2-1 point: the 3-2 point; in a
    // two-by-five corner the shape is another one.
    {&owl_attackpat_db, "A3008", {".O..XO...", "..*.XO...", "XXXXXO...", "OOOOOO...", E9, E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A3008", {".O...XO..", "..*..XO..", "XXXXXXO..", "OOOOOOO..", E9, E9, E9, E9, E9}, false, true},
    // O's stones on the 3-1 and 3-2 points, X on the 1-2 point: the 2-2
    // point; before X has taken the 1-2 point the shape is not this one.
    {&owl_attackpat_db, "A3009", {"..O.XO...", "X*O.XO...", "XXXXXO...", "OOOOOO...", E9, E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A3009", {"..O.XO...", ".*O.XO...", "XXXXXO...", "OOOOOO...", E9, E9, E9, E9, E9}, false, true},
    // The first-line placement a one-point jump from X's descended stone;
    // not before X has descended.
    {&owl_attackpat_db, "A3010", {E9, E9, E9, E9, E9, E9, "OOOOOOO..", "XXXXO.O..", ".*.X.O..."}, true, true},
    {&owl_attackpat_db, "A3010", {E9, E9, E9, E9, E9, E9, "OOOOOOO..", "XXXXO.O..", ".*...O..."}, false, true},
    // The first-line extension to the point diagonally under X's block;
    // before the block there is no such point.  The eye-space check asks
    // the owl frame.
    {&owl_attackpat_db, "A3011", {".OO.O*...", "OOX...X..", ".OXXXXXXX", "OOOOOOOOO", E9, E9, E9, E9, E9}, true, false},
    {&owl_attackpat_db, "A3011", {".OO.O*...", "OOX......", ".OXXXXXXX", "OOOOOOOOO", E9, E9, E9, E9, E9}, false, false},
    // Under the room point before O's second-line stone; not when X's
    // first-line stone already stands under O's stone.
    {&owl_attackpat_db, "A3012", {E9, E9, E9, E9, E9, E9, "OOOOOOOOO", "O.XXXX.O.", "O.....*.O"}, true, true},
    {&owl_attackpat_db, "A3012", {E9, E9, E9, E9, E9, E9, "OOOOOOOOO", "O.XXXX.O.", "O.....*XO"}, false, true},
    // The one-point jump to the point diagonally under X's block; not
    // when X holds the first-line point beyond.
    {&owl_attackpat_db, "A3013", {".OO.O.*..", "OOX....X.", ".OXXXXXXX", "OOOOOOOOO", E9, E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A3013", {".OO.O.*X.", "OOX....X.", ".OXXXXXXX", "OOOOOOOOO", E9, E9, E9, E9, E9}, false, true},
    // The 3-1 point from O's 2-1 and 2-2 stones against X's 5-1 stone;
    // with the 4-1 point X's too there is nothing left to reduce.
    {&owl_attackpat_db, "A3014", {".O*.XO...", ".O.XXO...", "XXXXOO...", "OOOOO....", E9, E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A3014", {".O*XXO...", ".O.XXO...", "XXXXOO...", "OOOOO....", E9, E9, E9, E9, E9}, false, true},
    // The 1-2 point against X's 2-2 stone between O's stones; not when
    // X holds the 1-1 point.
    {&owl_attackpat_db, "A3015", {".O..XO...", "*XOOXO...", "XXXXXO...", "OOOOOO...", E9, E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A3015", {"XO..XO...", "*XOOXO...", "XXXXXO...", "OOOOOO...", E9, E9, E9, E9, E9}, false, true},
    // The first-line placement two points from O's wall closing a two-line
    // space; not once X has blocked on the second line beside the wall.
    {&owl_attackpat_db, "A3016", {E9, E9, E9, E9, E9, E9, "OXXXXXO..", "O.....O..", "O.*...O.."}, true, true},
    {&owl_attackpat_db, "A3016", {E9, E9, E9, E9, E9, E9, "OXXXXXO..", "OX....O..", "O.*...O.."}, false, true},
    // The 2-2 point of two lines of four with the edge open above them;
    // with the 1-3 point X's the shape is another one.
    {&owl_attackpat_db, "A3020", {E9, E9, E9, E9, ".X.......", ".XXXO....", ".*..O....", "....O...."}, true, true},
    {&owl_attackpat_db, "A3020", {E9, E9, E9, E9, ".X.......", "XXXXO....", ".*..O....", "....O...."}, false, true},
    // The second-line point under the inner third-line stone of the
    // twelve-point corner; not when X has descended to the first line.
    {&owl_attackpat_db, "A3021", {E9, E9, E9, E9, ".XXX.....", "...X.....", "..*.O....", "....O...."}, true, true},
    {&owl_attackpat_db, "A3021", {E9, E9, E9, E9, ".XXX.....", "...X.....", "..*.O....", "...XO...."}, false, true},
    // The 2-2 point of the two-wide edge space beside X's 2-4 stone; not
    // when X's stone stands on the 2-3 point instead.
    {&owl_attackpat_db, "A3022", {E9, E9, E9, "OO.......", "..X......", ".XX......", "..X......", ".*X......", "..X......"}, true, true},
    {&owl_attackpat_db, "A3022", {E9, E9, E9, "OO.......", "..X......", "..X......", ".XX......", ".*X......", "..X......"}, false, true},
    // The same 2-2 point with the edge open one point further up.
    {&owl_attackpat_db, "A3022", {E9, E9, "O........", ".OX......", ".OX......", ".XX......", "..X......", ".*X......", "..X......"}, true, true},
    // The 1-3 point between X's 2-2 and 2-4 stones; not when X has
    // joined them on the 2-3 point.
    {&owl_attackpat_db, "A3023", {E9, E9, E9, E9, E9, ".XX......", "*........", ".X.......", "..O......"}, true, true},
    {&owl_attackpat_db, "A3023", {E9, E9, E9, E9, E9, ".XX......", "*X.......", ".X.......", "..O......"}, false, true},
    // Nor when O presses the 2-2 stone from the 3-2 point.
    {&owl_attackpat_db, "A3023", {E9, E9, E9, E9, E9, ".XX......", "*........", ".XO......", "........."}, false, true},
  };
  for (const KnowledgeCase& c : cases)
    EXPECT_EQ(c.fires, fires_at_star(c)) << c.name << (c.fires ? " should fire" : " should not fire");
}

TEST(OwlKnowledge, DefencePatterns)
{
  const KnowledgeCase cases[] = {
    {&owl_defendpat_db, "D202", {E9, E9, E9, E9, E9, E9, "..XXX....", ".XOOOOX..", ".*......."}, true, true},
    {&owl_defendpat_db, "D203", {E9, E9, E9, E9, E9, E9, "..XXXXX..", ".XOOOOX..", ".X*......"}, true, true},
    // The block under a single second-line stone against a first-line
    // stone short of liberties; not against one with three, nor when the
    // blocking string would be left with one liberty.
    {&owl_defendpat_db, "D203b", {E9, E9, E9, E9, E9, E9, E9, ".O.......", "X*......."}, true, true},
    {&owl_defendpat_db, "D203b", {E9, E9, E9, E9, E9, E9, E9, ".O.......", ".X*......"}, false, true},
    {&owl_defendpat_db, "D203b", {E9, E9, E9, E9, E9, E9, ".X.......", "XOX......", "X*......."}, false, true},
    {&owl_defendpat_db, "D204", {E9, E9, E9, E9, E9, E9, "..XXXX...", ".XOOOX...", "..*......"}, true, true},
    // The descent where the attacker's stones close the first line one
    // point beyond the end; with two points of first line beyond, the
    // plain descent is D204's.
    {&owl_defendpat_db, "D204b", {E9, E9, E9, E9, E9, E9, "..XXXXX..", ".XOOOOX..", "X.*......"}, true, true},
    {&owl_defendpat_db, "D204b", {E9, E9, E9, E9, E9, E9, "...XXXX..", "..XOOOX..", "...*....."}, false, true},
    {&owl_defendpat_db, "D601", {E9, E9, E9, E9, E9, E9, "..XXXXX..", "..OOOOO..", "..O.*.O.."}, true, true},
    {&owl_defendpat_db, "D602", {E9, E9, E9, E9, E9, "XXX......", "OOX......", ".OX......", "*.OX....."}, true, true},
    {&owl_defendpat_db, "D603", {E9, E9, E9, E9, E9, "..XXXXX..", "..OOOOO..", "..OO.OO..", "..O.*.O.."}, true, true},
    {&owl_defendpat_db, "D604", {E9, E9, E9, E9, E9, "..XXXXX..", "..OOOOX..", "..O.*.O..", "..OO.OO.."}, true, true},
    {&owl_defendpat_db, "D605", {E9, E9, E9, E9, E9, "..XXXXX..", "..OOOOX..", "..O..OO..", "..O.*.O.."}, true, true},
    {&owl_defendpat_db, "D606", {E9, "....O....", "...O.O...", "..O.*.O..", "...O.O...", "....O....", E9, E9, E9}, true, true},
    {&owl_defendpat_db, "D607", {E9, "...OO....", "..O..O...", "..O.*.O..", "...O.O...", "....O....", E9, E9, E9}, true, true},
    {&owl_defendpat_db, "D801", {E9, E9, E9, E9, E9, "XXXXX....", "OOOOX....", ".*.OX....", "...OX...."}, true, true},
    {&owl_defendpat_db, "D802", {E9, E9, E9, E9, E9, "XX.......", "OX.......", ".OOX.....", ".*.OX...."}, true, true},
    // The 2-2 point under the dragon's 3-3 stone with the third line held
    // both ways; not under a lone 3-3 stone, nor in the empty
    // three-by-three corner (D813's shape).
    {&owl_defendpat_db, "D814", {E9, E9, E9, E9, E9, "..O......", "..OO.....", ".*.......", E9}, true, true},
    {&owl_defendpat_db, "D814", {E9, E9, E9, E9, E9, E9, "..O......", ".*.......", E9}, false, true},
    {&owl_defendpat_db, "D814", {E9, E9, E9, E9, E9, "OOOO.....", "...O.....", ".*.O.....", "...O....."}, false, true},
    // The block in the corner under the 2-2 stone; not when the corner's
    // second line is the attacker's already.
    {&owl_defendpat_db, "D815", {E9, E9, E9, E9, E9, E9, E9, ".O.......", ".*X......"}, true, true},
    {&owl_defendpat_db, "D815", {E9, E9, E9, E9, E9, E9, E9, "XO.......", ".*X......"}, false, true},
    // An attacker stone inside: capture it in atari, or atari it when it
    // cannot run; not when it escapes.
    {&owl_defendpat_db, "D501", {E9, E9, E9, "...O.....", "..OX*....", "...O.....", E9, E9, E9}, true, true},
    {&owl_defendpat_db, "D501", {E9, E9, E9, "...O.....", "..OX*....", ".........", E9, E9, E9}, false, true},
    {&owl_defendpat_db, "D503", {E9, E9, E9, "...X.....", "..O*O....", "...X.....", E9, E9, E9}, true, true},
    // No cut to mend when X's stone there would have no liberty.
    {&owl_defendpat_db, "D503", {E9, E9, "...O.....", "..OXO....", "..O*O....", "..OXO....", "...O.....", E9, E9}, false, true},
    {&owl_defendpat_db, "D1103", {E9, E9, E9, "...O.....", "..O*O....", "...X.....", E9, E9, E9}, true, true},
    // The two sides are one string already.
    {&owl_defendpat_db, "D1103", {E9, E9, E9, "..OOO....", "..O*O....", "...X.....", E9, E9, E9}, false, true},
    // The atari on the cutting stone works only when it cannot run.
    {&owl_defendpat_db, "D505", {E9, E9, E9, "..XO.....", "..*XO....", "....O....", "...O.....", E9, E9}, true, true},
    {&owl_defendpat_db, "D505", {E9, E9, E9, "..XO.....", "..*XO....", E9, E9, E9, E9}, false, true},
    {&owl_defendpat_db, "D1401", {E9, E9, E9, "..XO.....", ".X*XO....", "..XO.....", E9, E9, E9}, true, true},
    {&owl_defendpat_db, "D1304", {E9, E9, "....*....", "...XO....", "...XO....", E9, E9, E9, E9}, true, false},
    {&owl_defendpat_db, "D1101", {E9, E9, E9, E9, "...O*O...", E9, E9, E9, E9}, true, false},
    {&owl_defendpat_db, "D1102", {E9, E9, E9, E9, E9, E9, E9, "....X....", "...O*O..."}, true, false},
    {&owl_defendpat_db, "D1301", {E9, E9, E9, "....*....", E9, "....O....", E9, E9, E9}, true, false},
    {&owl_defendpat_db, "D1302", {E9, E9, E9, "....*....", "....O....", E9, E9, E9, E9}, true, false},
    {&owl_defendpat_db, "D1303", {E9, E9, E9, "....*....", "...O.....", E9, E9, E9, E9}, true, false},
    // The block on the second line under a third-line dragon; not when
    // the dragon's stones there are in atari.
    {&owl_defendpat_db, "D210", {E9, E9, E9, E9, E9, E9, "..OO.....", ".X*......", E9}, true, true},
    {&owl_defendpat_db, "D210", {E9, E9, E9, E9, E9, "..XX.....", ".XOOX....", ".X*X.....", E9}, false, true},
    // The bend of a side space with two second-line points at the
    // attacker's end; not when a third second-line point joins them.
    {&owl_defendpat_db, "D212", {E9, E9, E9, E9, E9, E9, ".OO......", "O..O.....", "X.*......"}, true, true},
    {&owl_defendpat_db, "D212", {E9, E9, E9, E9, E9, E9, ".OOO.....", "O...O....", "X.*......"}, false, true},
    // Diagonal contact: the point beside both stones, from either side
    // (the shape; where its checks pass is tested on whole positions).
    {&owl_defendpat_db, "D1320", {E9, E9, E9, E9, E9, "...X.....", "..O*.....", E9, E9}, true, false},
    {&owl_defendpat_db, "D1320", {E9, E9, E9, E9, E9, "..*X.....", "..O......", E9, E9}, true, false},
    // Standing up or jumping into an empty area; not with a stone in it.
    {&owl_defendpat_db, "D1321", {E9, E9, E9, E9, "....*....", "....O....", E9, E9, E9}, true, true},
    {&owl_defendpat_db, "D1321", {E9, E9, E9, "......X..", "....*....", "....O....", E9, E9, E9}, false, true},
    {&owl_defendpat_db, "D1322", {E9, E9, E9, "....*....", E9, "....O....", E9, E9, E9}, true, true},
    // The third-line base; not when an attacker stone stands in it.
    {&owl_defendpat_db, "D1323", {E9, E9, E9, E9, E9, E9, ".O..*....", E9, E9}, true, true},
    {&owl_defendpat_db, "D1323", {E9, E9, E9, E9, E9, E9, ".O..*....", "...X.....", E9}, false, true},
    // The atari that drives the attacker's stone into a ladder, from
    // either side of it; not the atari it escapes from.
    {&owl_defendpat_db, "D512a", {E9, E9, E9, "....OO...", "...OX....", "....*....", E9, E9, E9}, true, true},
    {&owl_defendpat_db, "D512a", {E9, E9, E9, "....OO...", "...OX*...", E9, E9, E9, E9}, false, true},
    {&owl_defendpat_db, "D512b", {E9, E9, E9, "....OO...", "...OX....", "....*....", E9, E9, E9}, true, true},
    {&owl_defendpat_db, "D512a", {E9, E9, E9, "....O....", "....X....", "....*....", E9, E9, E9}, false, true},
    {&owl_defendpat_db, "D521a", {E9, E9, E9, E9, E9, E9, "..XXX....", ".XOOOX...", ".O.O*X..."}, true, false},
    // Bent three on the edge: the bend; pyramid four and bulky five in the
    // corner: the point touching three others.
    {&owl_defendpat_db, "D608", {E9, E9, E9, E9, E9, "..X......", ".XOX.....", "XO.OX....", "XO*.OX..."}, true, true},
    {&owl_defendpat_db, "D608", {E9, E9, E9, E9, E9, "..X......", ".XOX.....", "XO.OX....", "XO.*OX..."}, false, true},
    {&owl_defendpat_db, "D609", {E9, E9, E9, E9, E9, "XXXXX....", "OOOOX....", "O.OOX....", ".*.OX...."}, true, true},
    {&owl_defendpat_db, "D609", {E9, E9, E9, E9, E9, "XXXXX....", "OOOOX....", "O.OOX....", "*..OX...."}, false, true},
    {&owl_defendpat_db, "D610", {E9, E9, E9, E9, E9, "XXXXX....", "OOOOX....", "..OOX....", ".*.OX...."}, true, true},
    {&owl_defendpat_db, "D610", {E9, E9, E9, E9, E9, "XXXXX....", "OOOOX....", "..OOX....", "*..OX...."}, false, true},
    // Atari from the point between the attacker string and the dragon;
    // not on a string with three liberties.
    {&owl_defendpat_db, "DC02", {E9, E9, E9, "...O.....", "..OX*O...", E9, E9, E9, E9}, true, true},
    {&owl_defendpat_db, "DC02", {E9, E9, E9, E9, "...X*O...", E9, E9, E9, E9}, false, true},
    // Two attacker strings short of liberties inside the eye space: the
    // point touching both; not when one of them is a big string.
    {&owl_defendpat_db, "D514", {E9, E9, E9, E9, "OOOX.....", "..OX.....", "X*OX.....", ".XOX.....", "..OX....."}, true, true},
    {&owl_defendpat_db, "D514", {E9, E9, E9, E9, "OOOX.....", "..OX.....", "X*OX.....", "XXOX.....", "..OX....."}, false, true},
    // Two attacker stones on the first line two points apart: the point
    // between them on the second line; not when they are one string.
    {&owl_defendpat_db, "D515", {E9, E9, E9, E9, E9, E9, "OOOOO....", "..*.O....", ".X.X.O..."}, true, true},
    {&owl_defendpat_db, "D515", {E9, E9, E9, E9, E9, E9, "OOOOO....", "..*.O....", ".XXX.O..."}, false, true},
    // The same net on the attacker's stone beside the dragon.
    {&owl_defendpat_db, "D513", {E9, "...OO....", "..OX.....", "..O.*....", E9, E9, E9, E9, E9}, true, true},
    {&owl_defendpat_db, "D513", {E9, "...OO....", "..OX.X...", "..O.*....", E9, E9, E9, E9, E9}, false, true},
    {&owl_defendpat_db, "D521b", {E9, E9, E9, E9, E9, E9, "..XXX....", ".XOO*X...", ".XO.XX..."}, true, false},
    // Linking up a knight's move away; no link across an attacker stone.
    {&owl_defendpat_db, "D1111", {E9, E9, E9, "..O*.....", "....O....", E9, E9, E9, E9}, true, false},
    {&owl_defendpat_db, "D1111", {E9, E9, E9, "..O*.....", "...XO....", E9, E9, E9, E9}, false, false},
    // The two-point jump needs the whole way empty.
    {&owl_defendpat_db, "D1324", {E9, E9, E9, E9, "....*....", E9, E9, "....O....", E9}, true, false},
    {&owl_defendpat_db, "D1324", {E9, E9, E9, E9, "....*....", "....X....", E9, "....O....", E9}, false, false},
  };
  for (const KnowledgeCase& c : cases)
    EXPECT_EQ(c.fires, fires_at_star(c)) << c.name << (c.fires ? " should fire" : " should not fire");
}

// Eye making on the edge and in the corner: the defender's shape moves
// that widen its eye space or make an eye, each on its own shape and not
// where a stone more makes the move wrong.
TEST(OwlKnowledge, EyeMaking)
{
  const KnowledgeCase cases[] = {
    // The second-line block in front of the third-line stone closes a
    // space against the dragon's second-line stone beyond; alone in front
    // of an open side it is no block.
    {&owl_defendpat_db, "D3000", {E9, E9, E9, E9, E9, E9, "....O....", "..X*.O...", E9}, true, true},
    {&owl_defendpat_db, "D3000", {E9, E9, E9, E9, E9, E9, "....O....", "..X*.....", E9}, false, true},
    // The tiger's mouth guarding the first-line stone the attacker's hane
    // has left with two liberties; without the dragon's stone beside the
    // point above it that point is no eye point to keep.
    {&owl_defendpat_db, "D3001", {E9, E9, E9, E9, E9, E9, "OO.......", "O.*......", "XO......."}, true, true},
    {&owl_defendpat_db, "D3001", {E9, E9, E9, E9, E9, E9, "OO.......", "..*......", "XO......."}, false, true},
    // The 1-2 point against the placement on the 2-3 point of a corner
    // space two lines deep, closed by the dragon on the first line at the
    // fourth or the fifth point; not with the first line open beyond, and
    // not against a placement on the 2-2 point.
    {&owl_defendpat_db, "D3002", {E9, E9, E9, E9, E9, E9, "OOOO.....", "..X.O....", ".*.O....."}, true, true},
    {&owl_defendpat_db, "D3002", {E9, E9, E9, E9, E9, E9, "OOOOO....", "..X.OO...", ".*..O...."}, true, true},
    {&owl_defendpat_db, "D3002", {E9, E9, E9, E9, E9, E9, "OOOOO....", "..X.OO...", ".*..X...."}, false, true},
    {&owl_defendpat_db, "D3002", {E9, E9, E9, E9, E9, E9, "OOOO.....", ".X..O....", ".*.O....."}, false, true},
    // The block at the end of the first line, next to the attacker's
    // stone under the dragon's second-line stone, against a placement one
    // or two points away; not with the placement further off, and not
    // without the dragon's stone over the attacker's.
    {&owl_defendpat_db, "D3003", {E9, E9, E9, E9, E9, E9, ".OOOO....", ".O.......", ".X*.X...."}, true, true},
    {&owl_defendpat_db, "D3003", {E9, E9, E9, E9, E9, E9, ".OOOO....", ".O.......", ".X*X....."}, true, true},
    {&owl_defendpat_db, "D3003", {E9, E9, E9, E9, E9, E9, ".OOOOO...", ".O.......", ".X*..X..."}, false, true},
    {&owl_defendpat_db, "D3003", {E9, E9, E9, E9, E9, E9, ".OOOO....", ".........", ".X*.X...."}, false, true},
    // The atari at the other 1-2 point when the attacker's hane has put
    // the block on the first 1-2 point in atari; before the hane the block
    // stands and the corner needs no ko.
    {&owl_defendpat_db, "D3004", {E9, E9, E9, E9, E9, ".O.......", "X.O......", "OXO......", ".*O......"}, true, true},
    {&owl_defendpat_db, "D3004", {E9, E9, E9, E9, E9, ".O.......", "..O......", "OXO......", ".*O......"}, false, true},
    // The first-line block one point back from the attacker's stone that
    // crawled into a two-line space; with the point under the crawler the
    // dragon's own, the contact block has its liberties and no such care
    // is needed, and with only two first-line points left behind the block
    // it is the wrong move.
    {&owl_defendpat_db, "D3005", {E9, E9, E9, E9, E9, E9, ".OOOOOO..", "O........", "XX.*....."}, true, true},
    {&owl_defendpat_db, "D3005", {E9, E9, E9, E9, E9, E9, ".OOOOOO..", "OO.......", "XX.*....."}, false, true},
    {&owl_defendpat_db, "D3005", {E9, E9, E9, E9, E9, E9, ".OOOOOO..", "O........", "XX.*..OO."}, false, true},
    // The block next to the closing stone against a first-line stone
    // placed three points inside a space the dragon closes at the other
    // end; with the first line open beyond the placed stone it is no
    // answer.
    {&owl_defendpat_db, "D3006", {E9, E9, E9, E9, E9, E9, ".OOOOOO..", ".O.......", ".X*..X.O."}, true, true},
    {&owl_defendpat_db, "D3006", {E9, E9, E9, E9, E9, E9, ".OOOOOO..", ".O.......", ".X*..XO.."}, true, true},
    {&owl_defendpat_db, "D3006", {E9, E9, E9, E9, E9, E9, ".OOOOOO..", ".O.......", ".X*..X..."}, false, true},
    // The first-line point under a second-line placement two points from
    // the dragon's first-line end stone; not with the end stone missing.
    {&owl_defendpat_db, "D3007", {E9, E9, E9, E9, E9, E9, "OOOOO....", "O.X......", "O.*......"}, true, true},
    {&owl_defendpat_db, "D3007", {E9, E9, E9, E9, E9, E9, "OOOOO....", "O.X......", "..*......"}, false, true},
  };
  for (const KnowledgeCase& c : cases)
    EXPECT_EQ(c.fires, fires_at_star(c)) << c.name << (c.fires ? " should fire" : " should not fire");
}

TEST(OwlKnowledge, VitalPoints)
{
  const KnowledgeCase cases[] = {
    {&owl_vital_apat_db, "VA2", {E9, E9, E9, E9, E9, E9, "..OOOOO..", "..XXXXX..", "..X.*.X.."}, true, true},
    {&owl_vital_apat_db, "VA3", {E9, E9, E9, E9, E9, "OOO......", "XXO......", ".XO......", "*.XO....."}, true, true},
    {&owl_vital_apat_db, "VA4", {E9, E9, E9, E9, E9, "..OOOOO..", "..XXXXX..", "..XX.XX..", "..X.*.X.."}, true, true},
    {&owl_vital_apat_db, "VA5", {E9, E9, E9, E9, E9, "..OOOOO..", "..XXXXO..", "..X.*.X..", "..XX.XX.."}, true, true},
    {&owl_vital_apat_db, "VA6", {E9, E9, E9, E9, E9, "..OOOOO..", "..XXXXO..", "..X..XX..", "..X.*.X.."}, true, true},
    {&owl_vital_apat_db, "VA7", {E9, "....X....", "...X.X...", "..X.*.X..", "...X.X...", "....X....", E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA8", {E9, "...XX....", "..X..X...", "..X.*.X..", "...X.X...", "....X....", E9, E9, E9}, true, true},
    // The rectangular six dies only without liberties outside.
    // The corner eye's diagonal: a vital point only while the stone
    // played there survives.
    {&owl_vital_apat_db, "VA16", {E9, E9, E9, E9, E9, E9, "OOO......", "X*O......", ".XO......"}, true, true},
    {&owl_vital_apat_db, "VA16", {E9, E9, E9, E9, E9, E9, "XX.......", "X*X......", ".XX......"}, false, true},
    {&owl_vital_apat_db, "VA10", {E9, E9, E9, E9, E9, "OOOOO....", "XXXXO....", ".*.XO....", "...XO...."}, true, true},
    {&owl_vital_apat_db, "VA10", {E9, E9, E9, E9, E9, "OO.OO....", "XXXXO....", ".*.XO....", "...XO...."}, false, true},
    {&owl_vital_apat_db, "VA11", {E9, E9, E9, E9, E9, "OOOO.....", "XXXO.....", ".XXO.....", ".*.XO...."}, true, true},
    {&owl_vital_apat_db, "VA11", {E9, E9, E9, E9, E9, "OOOO.....", "XXX......", ".XXO.....", ".*.XO...."}, false, true},
    // Bent three on the edge, pyramid four and bulky five in the corner.
    {&owl_vital_apat_db, "VA12", {E9, E9, E9, E9, E9, "..O......", ".OXO.....", "OX.XO....", "OX*.XO..."}, true, true},
    {&owl_vital_apat_db, "VA12", {E9, E9, E9, E9, E9, "..O......", ".OXO.....", "OX.XO....", "OX.*XO..."}, false, true},
    {&owl_vital_apat_db, "VA14", {E9, E9, E9, E9, E9, "OOOOO....", "XXXXO....", "X.XXO....", ".*.XO...."}, true, true},
    {&owl_vital_apat_db, "VA15", {E9, E9, E9, E9, E9, "OOOOO....", "XXXXO....", "..XXO....", ".*.XO...."}, true, true},
    {&owl_vital_apat_db, "VA15", {E9, E9, E9, E9, E9, "OOOOO....", "XXXXO....", "..XXO....", "..*XO...."}, false, true},
    // Seven points in the corner closed by O on the first line: vital
    // only while the dragon has no liberties outside.
    {&owl_vital_apat_db, "VA17", {E9, E9, E9, E9, E9, "OOOO.....", "XXXO.....", ".*.X.....", "....O...."}, true, true},
    {&owl_vital_apat_db, "VA17", {E9, E9, E9, E9, E9, E9, "XXX......", ".*.X.....", "....O...."}, false, true},
    // Six first-line points between O stones, three second-line points
    // over the second to fourth; not with the first line open at one end.
    {&owl_vital_apat_db, "VA18", {E9, E9, E9, E9, E9, E9, "..XXX....", ".X.*.XX..", "O......O."}, true, true},
    {&owl_vital_apat_db, "VA18", {E9, E9, E9, E9, E9, E9, "..XXX....", ".X.*.XX..", "O........"}, false, true},
    // The 2-2 point beside a lone O stone at the 1-2 point; not when X
    // already holds the 1-3 point and the stone is lost.
    {&owl_vital_apat_db, "VA100", {E9, E9, E9, E9, E9, "OOOOOO...", "XXXXXO...", ".*.XXO...", ".O...O..."}, true, true},
    {&owl_vital_apat_db, "VA100", {E9, E9, E9, E9, E9, "OOOOOO...", "XXXXXO...", ".*.XXO...", ".OX..O..."}, false, true},
    // The corner six closed on the first line: a ko by the 1-2 point; with
    // the first line one point longer the dragon lives.
    {&owl_vital_apat_db, "VA101", {E9, E9, E9, E9, "OOOO.....", "XXXO.....", "..XO.....", "*XXO.....", "...O....."}, true, true},
    {&owl_vital_apat_db, "VA101", {E9, E9, E9, E9, "OOOOO....", "XXXO.....", "..XO.....", "*XXXO....", "....O...."}, false, true},
    // The hane at the other 1-2 point after the 2-2 placement and the
    // block; with X on the 2-3 point the space keeps an eye of its own.
    {&owl_vital_apat_db, "VA102", {E9, E9, E9, E9, E9, "OOOOO....", "XXXXO....", "*O.XO....", ".X..O...."}, true, true},
    {&owl_vital_apat_db, "VA102", {E9, E9, E9, E9, E9, "OOOOO....", "XXXXO....", "*OXXO....", ".X..O...."}, false, true},
    // Rabbity six and cross five on the edge: not when the third-line
    // point leaks out, nor when X holds the first-line arm.
    {&owl_vital_apat_db, "VA103", {E9, E9, E9, E9, E9, "...X.....", ".XX.X....", ".X.*.X...", ".X..X...."}, true, true},
    {&owl_vital_apat_db, "VA103", {E9, E9, E9, E9, E9, ".........", ".XX.X....", ".X.*.X...", ".X..X...."}, false, true},
    {&owl_vital_apat_db, "VA104", {E9, E9, E9, E9, E9, "...X.....", "..X.X....", ".X.*.X...", "..X.X...."}, true, true},
    {&owl_vital_apat_db, "VA104", {E9, E9, E9, E9, E9, "...X.....", "..X.X....", ".X.*.X...", "..XXX...."}, false, true},
    // Rabbity six in the corner: its 2-2 point, not with the 3-2 point
    // open to the outside.
    {&owl_vital_apat_db, "VA105", {E9, E9, E9, E9, E9, "XX.......", "X.X......", ".*.X.....", "..X......"}, true, true},
    {&owl_vital_apat_db, "VA105", {E9, E9, E9, E9, E9, "X........", "X.X......", ".*.X.....", "..X......"}, false, true},
    // An O stone inside a bent four or a two by three on the edge.
    {&owl_vital_apat_db, "VA106", {E9, E9, E9, E9, E9, E9, "....X....", ".XXX.X...", ".X.O*X..."}, true, true},
    {&owl_vital_apat_db, "VA106", {E9, E9, E9, E9, E9, E9, ".........", ".XXX.X...", ".X.O*X..."}, false, true},
    {&owl_vital_apat_db, "VA110", {E9, E9, E9, E9, E9, E9, "....X....", ".XXX.X...", ".X.*OX..."}, true, true},
    {&owl_vital_apat_db, "VA110", {E9, E9, E9, E9, E9, E9, "....X....", ".XXXXX...", ".X.*OX..."}, false, true},
    {&owl_vital_apat_db, "VA107", {E9, E9, E9, E9, E9, E9, ".XXXXX...", ".X.*.X...", ".X.O.X..."}, true, true},
    {&owl_vital_apat_db, "VA107", {E9, E9, E9, E9, E9, E9, ".XXX.X...", ".X.*.X...", ".X.O.X..."}, false, true},
    {&owl_vital_apat_db, "VA111", {E9, E9, E9, E9, E9, E9, ".XXXXX...", ".X.*.X...", ".XO..X..."}, true, true},
    {&owl_vital_apat_db, "VA111", {E9, E9, E9, E9, E9, E9, ".XXXXX...", ".X.*.X...", ".XO......"}, false, true},
    {&owl_vital_apat_db, "VA108", {E9, E9, E9, E9, E9, E9, ".XXXXX...", ".X.O.X...", ".X.*.X..."}, true, true},
    {&owl_vital_apat_db, "VA108", {E9, E9, E9, E9, E9, E9, ".XXXXX...", ".X.O.X...", ".X.*....."}, false, true},
    // Rectangular six in the corner: the ko at the 1-2 point needs
    // exactly one liberty outside.
    {&owl_vital_apat_db, "VA109", {E9, E9, E9, E9, E9, "OOOOO....", "XXXXO....", "...XO....", ".*.X.O..."}, true, true},
    {&owl_vital_apat_db, "VA109", {E9, E9, E9, E9, E9, "OOOOO....", "XXXXO....", "...XO....", ".*.XO...."}, false, true},
    // Shapes whose vital point an O stone beside the space moves: each
    // fires with the stone and not where the dragon's own stone stands
    // there instead (the eye database answers that shape).
    {&owl_vital_apat_db, "VA112", {".O..XX...", ".X*..X...", ".X.XXX...", "..X......", E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA112", {".O..XXX..", ".X*...X..", ".X.XXXX..", ".XXX.....", E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA112", {".O..XXX..", ".X*.O.X..", ".X.XXXX..", ".XXX.....", E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA112", {".X..XX...", ".X*..X...", ".X.XXX...", "..X......", E9, E9, E9, E9, E9}, false, false},
    {&owl_vital_apat_db, "VA113", {E9, E9, E9, E9, "....XXXXO", "....XX.XO", "....XX...", "....XXX.*", "......XX."}, true, true},
    {&owl_vital_apat_db, "VA113", {E9, E9, E9, E9, "....XXXXX", "....XX.XX", "....XX...", "....XXX.*", "......XX."}, false, true},
    {&owl_vital_apat_db, "VA114", {E9, E9, E9, E9, ".....XXXX", ".....XX.X", ".....XX.X", ".....X..X", ".....O.*."}, true, true},
    {&owl_vital_apat_db, "VA114", {E9, E9, E9, E9, ".....XXXX", ".....XX.X", ".....XX.X", ".....X..X", ".....X.*."}, false, true},
    {&owl_vital_apat_db, "VA115", {".O.*.X...", ".X..XX...", ".X.XX....", ".X.X.....", ".XXX.....", E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA115", {".X.*.O...", ".XX..XX..", "..XX..X..", "...XXXX..", E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA115", {".X.*.X...", ".X..XX...", ".X.XX....", ".X.X.....", ".XXX.....", E9, E9, E9, E9}, false, false},
    {&owl_vital_apat_db, "VA116", {".O....X..", ".X*.XXX..", ".X.XX....", ".XXX.....", E9, E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA116", {".X....X..", ".X*.XXX..", ".X.XX....", ".XXX.....", E9, E9, E9, E9, E9}, false, true},
    // The marginal point itself, where O links up with its friend.
    {&owl_vital_apat_db, "VA117", {".X.*O....", ".X..XX...", ".X...X...", ".XXXXX...", E9, E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA117", {".X.*X....", ".X..XX...", ".X...X...", ".XXXXX...", E9, E9, E9, E9, E9}, false, true},
    {&owl_vital_apat_db, "VA118", {".O*.X....", ".X..X....", ".X..X....", ".X.XX....", ".XXX.....", E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA118", {".X*.X....", ".X..X....", ".X..X....", ".X.XX....", ".XXX.....", E9, E9, E9, E9}, false, true},
    {&owl_vital_apat_db, "VA119", {"..*O.....", "..XX.....", "X..X.....", "XXXX.....", E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA119", {"..*O.....", "..XX.....", "X.X......", "X.X......", "XXX......", E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA119", {"..*X.....", "..XX.....", "X..X.....", "XXXX.....", E9, E9, E9, E9, E9}, false, false},
    {&owl_vital_apat_db, "VA120", {"...O.....", ".X*X.....", "XX.X.....", ".XXX.....", E9, E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA120", {"...X.....", ".X*X.....", "XX.X.....", ".XXX.....", E9, E9, E9, E9, E9}, false, true},
    {&owl_vital_apat_db, "VA121", {"....O....", "XX.*X....", ".XX.X....", "..XXX....", E9, E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA121", {"....X....", "XX.*X....", ".XX.X....", "..XXX....", E9, E9, E9, E9, E9}, false, true},
    // The second scan: up to eight points, stones inside, the wall beside
    // a marginal point.
    {&owl_vital_apat_db, "VA122", {"..*.X....", "...XX....", "XXXX.....", E9, E9, E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA122", {"..*.X....", "....X....", "XXXXX....", E9, E9, E9, E9, E9, E9}, false, true},
    {&owl_vital_apat_db, "VA124", {"..XXXX...", ".*...X...", "OXXXXX...", E9, E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA124", {"..XXX....", ".*..X....", "OXXXX....", E9, E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA124", {"..XXXX...", ".*...X...", "XXXXXX...", E9, E9, E9, E9, E9, E9}, false, false},
    {&owl_vital_apat_db, "VA125", {".O*XXX...", "OX....X..", ".XXXXX...", E9, E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA125", {".O*X.....", "OX.X.....", ".X.X.....", ".X.X.....", ".X.X.....", "..X......", E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA125", {".O*XXX...", "XX....X..", ".XXXXX...", E9, E9, E9, E9, E9, E9}, false, false},
    {&owl_vital_apat_db, "VA126", {".O.O...X.", ".X*XXXX..", ".X.X.....", "..X......", E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA126", {".X.O...X.", ".X*XXXX..", ".X.X.....", "..X......", E9, E9, E9, E9, E9}, false, false},
    {&owl_vital_apat_db, "VA127", {".*...X...", "OXXXO.X..", "....XX...", E9, E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA127", {".*...X...", "XXXXO.X..", "....XX...", E9, E9, E9, E9, E9, E9}, false, false},
    {&owl_vital_apat_db, "VA128", {"....X....", "*XXX.....", ".X.......", "O........", E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA128", {"....X....", "*XXX.....", ".X.......", "X........", E9, E9, E9, E9, E9}, false, false},
    {&owl_vital_apat_db, "VA129", {".O...O...", "*XXXX....", ".X.......", "X........", E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA129", {".....O...", "*XXXX....", ".X.......", "X........", E9, E9, E9, E9, E9}, false, false},
    {&owl_vital_apat_db, "VA130", {"..O*..X..", "OXX.XX...", "...X.....", E9, E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA130", {"..O*..X..", "XXX.XX...", "...X.....", E9, E9, E9, E9, E9, E9}, false, false},
    {&owl_vital_apat_db, "VA131", {"..X..O...", ".X..*X...", "..XX..X..", "....XX...", E9, E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA131", {"..X..X...", ".X..*X...", "..XX..X..", "....XX...", E9, E9, E9, E9, E9}, false, true},
    {&owl_vital_apat_db, "VA132", {".O*.X....", ".X..X....", ".X.OX....", ".X.X.....", "..X......", E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA132", {".O*.X....", ".X..X....", ".X..X....", ".XOX.....", "..X......", E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA132", {".X*.X....", ".X..X....", ".X.OX....", ".X.X.....", "..X......", E9, E9, E9, E9}, false, true},
    {&owl_vital_apat_db, "VA133", {".X.*O....", ".X..X....", ".XO..X...", "..XXX....", E9, E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA133", {".X.*O....", ".X..X....", ".X..OX...", "..XXX....", E9, E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA133", {".X.*X....", ".X..X....", ".XO..X...", "..XXX....", E9, E9, E9, E9, E9}, false, true},
    {&owl_vital_apat_db, "VA123", {".O.O.X...", "*X.XX....", "X.X......", E9, E9, E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA123", {".O...X...", "*X.XX....", "X.X......", E9, E9, E9, E9, E9, E9}, false, true},
    {&owl_vital_apat_db, "VA134", {".O.*.X...", "OX.XX....", "X.X......", E9, E9, E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA134", {".O.*.X...", "XX.XX....", "X.X......", E9, E9, E9, E9, E9, E9}, false, true},
    {&owl_vital_apat_db, "VA135", {".O..X....", "OX*X.....", "XX.X.....", "..X......", E9, E9, E9, E9, E9}, true, true},
    {&owl_vital_apat_db, "VA135", {"....X....", "OX*X.....", "XX.X.....", "..X......", E9, E9, E9, E9, E9}, false, true},
    // Eight-point spaces with a marginal point.
    {&owl_vital_apat_db, "VA136", {".O.....X.", ".X*.XXX..", ".X.X.....", "..X......", E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA136", {".X.....X.", ".X*.XXX..", ".X.X.....", "..X......", E9, E9, E9, E9, E9}, false, false},
    {&owl_vital_apat_db, "VA137", {"...XX....", "*....X...", "OXXXX....", E9, E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA137", {"...XX....", "*....X...", "XXXXX....", E9, E9, E9, E9, E9, E9}, false, false},
    {&owl_vital_apat_db, "VA138", {".O..X....", ".X*XX....", ".X...X...", "..X..X...", "...XX....", E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA138", {".X..X....", ".X*XX....", ".X...X...", "..X..X...", "...XX....", E9, E9, E9, E9}, false, false},
    {&owl_vital_apat_db, "VA139", {".*..O....", "X...X....", ".XX.X....", "...X.....", E9, E9, E9, E9, E9}, true, false},
    {&owl_vital_apat_db, "VA139", {".*..X....", "X...X....", ".XX.X....", "...X.....", E9, E9, E9, E9, E9}, false, false},
  };
  for (const KnowledgeCase& c : cases)
    EXPECT_EQ(c.fires, fires_at_star(c)) << c.name << (c.fires ? " should fire" : " should not fire");
}

TEST(OwlKnowledge, LunchesAndCuts)
{
  const KnowledgeCase cases[] = {
    // The attacker links its cutting stone, beside the dragon or between
    // the dragon and the move, to another of its strings; no rescue
    // without a second O string beyond the move.
    {&owl_attackpat_db, "A3800", {E9, E9, "..XO.....", "...*.....", "...O.....", E9, E9, E9, E9}, true, false},
    {&owl_attackpat_db, "A3800", {E9, E9, "..XO.....", "...*.....", E9, E9, E9, E9, E9}, false, false},
    {&owl_attackpat_db, "A3801", {E9, "...X.....", "...O.....", "...*.....", "...O.....", E9, E9, E9, E9}, true, false},
    {&owl_attackpat_db, "A3801", {E9, "...X.....", "...O.....", "...*.....", "...X.....", E9, E9, E9, E9}, false, false},
    // The first-line point through which the dragon would link under O's
    // second-line stone to a living friend; not away from the edge, nor
    // with an X stone already on the first line on both sides.
    {&owl_attackpat_db, "A3802", {E9, E9, E9, E9, E9, E9, E9, "XXXOXX...", "...*....."}, true, false},
    {&owl_attackpat_db, "A3802", {E9, E9, E9, E9, E9, "XXXOXX...", "...*.....", E9, E9}, false, false},
    {&owl_attackpat_db, "A3803", {E9, E9, E9, E9, E9, E9, E9, "XXXO.....", "...*X...."}, true, false},
    {&owl_attackpat_db, "A3803", {E9, E9, E9, E9, E9, E9, E9, "XXXO.....", "..X*X...."}, false, false},
    // The first-line link under X's second-line stone; not when X already
    // stands on the first line on both sides of it, nor away from the edge.
    {&owl_defendpat_db, "D3800", {E9, E9, E9, E9, E9, E9, E9, "OOOXOO...", "...*....."}, true, false},
    {&owl_defendpat_db, "D3800", {E9, E9, E9, E9, E9, E9, E9, "OOOXOO...", "..X*X...."}, false, false},
    {&owl_defendpat_db, "D3800", {E9, E9, E9, E9, E9, "OOOXOO...", "...*.....", E9, E9}, false, false},
    // The bamboo joint toward a friend; not with an X stone in the gap.
    {&owl_defendpat_db, "D3801", {E9, E9, E9, "..O.O....", "..O.*....", E9, E9, E9, E9}, true, false},
    {&owl_defendpat_db, "D3801", {E9, E9, E9, "..O.O....", "..OX*....", E9, E9, E9, E9}, false, false},
    // The first-line link to a friend's first-line stone beside the move;
    // not when X's first-line stone stands on the other side.
    {&owl_defendpat_db, "D3802", {E9, E9, E9, E9, E9, E9, E9, "OOOX.....", "...*O...."}, true, false},
    {&owl_defendpat_db, "D3802", {E9, E9, E9, E9, E9, E9, E9, "OOOX.....", "..X*O...."}, false, false},
    // The slide along the first line under X's second-line stone to an own
    // stone outside the dragon; not when X stands between the move and
    // that stone.
    {&owl_defendpat_db, "D3805", {E9, E9, E9, E9, E9, E9, E9, "..OXO....", "...*.O..."}, true, false},
    {&owl_defendpat_db, "D3805", {E9, E9, E9, E9, E9, E9, E9, "..OXO....", "..X*.O..."}, false, false},
    // The net on the cutting stone of a crosscut; not when an X stone
    // beyond the net gives it a way out.
    {&owl_defendpat_db, "D3803", {E9, "...O.....", "..XO.O...", ".OOX.....", "....*....", "..O......", E9, E9, E9}, true, true},
    {&owl_defendpat_db, "D3803", {E9, "...O.....", "..XO.O...", ".OOX.X...", "....*....", "..O......", E9, E9, E9}, false, true},
    // Joining a string in atari to another string; not a string with
    // liberties to spare.
    {&owl_defendpat_db, "D3804", {E9, E9, "..X......", ".XO*O....", "..X......", E9, E9, E9, E9}, true, true},
    {&owl_defendpat_db, "D3804", {E9, E9, E9, "..O*O....", E9, E9, E9, E9, E9}, false, true},
    // The atari that cuts off a first-line stone a one-point jump from the
    // dragon's third-line stone; not when the stone has a third liberty
    // to run along the edge.
    {&owl_attackpat_db, "A3804", {"...XO....", "...*.....", "...X.....", E9, E9, E9, E9, E9, E9}, true, true},
    {&owl_attackpat_db, "A3804", {"...X.....", "...*.....", "...X.....", E9, E9, E9, E9, E9, E9}, false, true},
    // The first-line link under X's second-line stone beside a gap in the
    // dragon's second line; not when X already stands on the first line
    // beside the move.
    {&owl_defendpat_db, "D3806", {E9, E9, E9, E9, E9, E9, E9, ".O.XO....", "...*....."}, true, true},
    {&owl_defendpat_db, "D3806", {E9, E9, E9, E9, E9, E9, E9, ".O.XO....", "..X*....."}, false, true},
    // Mending the jump to a first-line stone with two liberties that the
    // atari between would cut off; not when the stone can run along the
    // edge to a friend (a first-line stone alone runs into the corner).
    {&owl_defendpat_db, "D3807", {"....OX...", "....*....", "....O....", E9, E9, E9, E9, E9, E9}, true, true},
    {&owl_defendpat_db, "D3807", {"..O.OX...", "....*....", "....O....", E9, E9, E9, E9, E9, E9}, false, true},
  };
  for (const KnowledgeCase& c : cases)
    EXPECT_EQ(c.fires, fires_at_star(c)) << c.name << (c.fires ? " should fire" : " should not fire");
}

// Ko and edge tesuji: first-line slides, crawls and cuts at the dragon's
// end, and the ko points of the three-by-three corner (the 2-1, 1-2 and
// 3-2 points).
// Placements inside an edge group's eye space, found missing on problems
// the owl could not kill: a valid candidate at the top of a kill search on
// a position of its own.
TEST(OwlKnowledge, EdgePlacementsInsideTheEyeSpace)
{
  const OpenCase cases[] = {
    // The first-line point under O's stone wedged between two X stones
    // (a sacrifice: the stone may be lost, the eye is gone).
    {"A616", {E9, E9, E9, E9, E9, ".OOOOOOO.", "OXXXXXXXO", "OX.XOX.XO", "OX..*..XO"}, "B3", true, true},
    // The second-line placement two points from the dragon's second-line
    // stone, in an edge space the dragon's wall closes; not in the open:
    // White's side group of a 13x13 game (colours swapped), whose space
    // runs down the side onto the board, where the move is no proper eye
    // point (the knight's move that shuts the side is the kill there).
    {"A615", {E9, E9, E9, E9, "..OOOOO..", ".OXXXXXO.", ".OX..XXO.", ".OX.*.XO.", ".O.....O."}, "C3", true, true},
    {"A615", {".....XX......", "..OXXO.O.....", "OO.O.O.......", "OXO.O..XX.O..", "XX.O.OO......",
              ".XO.O...X....", ".XX.......X..", "..X.O..O.....", ".*........X..", "...O...O.X...",
              "..OX.X.OX.O..", "...X....O....", E13},
     "B10", true, false},
    // The second-line placement beside the dragon's second-line stone,
    // the first line open under both, in the corner space the dragon's
    // wall closes.
    {"A619", {E9, "..O.X*.XO", "...O...XO", "...OOXXO.", ".....OO..", E9, E9, E9, E9}, "E8", true, true},
    // The third-line placement in the middle of the eye space, the
    // dragon's stones on three diagonals: White's wall closes the corner
    // space (lifesolve: G3 or G2 kills, Black lives at J2, H1, G3 or F1);
    // not once the wall leaves the right side open, where the space runs
    // up the edge and G3 is no proper eye point.
    {"A620", {E9, E9, "...OOOOOO", "...OXXXXO", "...OXXXXO", "...OX..XO", "...OX.*.O", "...OOX.X.", "....O...."},
     "F6", true, true},
    {"A620", {E9, E9, "...OOOOO.", "...OXXXX.", "...OXXXX.", "...OX..X.", "...OX.*..", "...OOX.X.", "....O...."},
     "F6", true, false},
    // The corner's 2-2 point beside the dragon's stone, the attacker's
    // stone already on the 3-3 point, in the corner space White's wall
    // closes; not when no wall closes the corner, where the space opens
    // onto the board.
    {"A621", {".....XO..", ".*..XXO..", ".XOOX.O..", "..XXXOO..", "OOOOO....", E9, E9, E9, E9}, "C6", true, true},
    {"A621", {".....X...", ".*..XX...", ".XOOX....", "..XXX....", E9, E9, E9, E9, E9}, "C6", true, false},
  };
  for (const OpenCase& c : cases)
    EXPECT_EQ(c.fires, open_pattern_fires(c)) << c.name << (c.fires ? " should fire" : " should not fire");
}

TEST(OwlKnowledge, KoAndEdgeTesuji)
{
  const KnowledgeCase cases[] = {
    // The inside first-line stone links out under the dragon's stone to
    // O's wall; not when the string beyond is the weaker one.
    {&owl_attackpat_db, "A4000", {E9, E9, E9, E9, E9, E9, "XXXXXXOOO", ".....X.OO", ".O..O*OOO"}, true, true},
    {&owl_attackpat_db, "A4000", {E9, E9, E9, E9, E9, E9, "XXXXXX...", ".....X...", ".O..O*O.."}, false, true},
    // The slide under the dragon's end stone from O's first-line stone
    // beside its block; not when O has no first-line stone there.
    {&owl_attackpat_db, "A4001", {E9, E9, E9, E9, E9, E9, "XXXXXXOOO", ".....XOOO", ".O...*OOO"}, true, true},
    {&owl_attackpat_db, "A4001", {E9, E9, E9, E9, E9, E9, "XXXXXXOOO", ".....XOOO", ".O...*..."}, false, true},
    // The defender cuts the inside stone off from the attacker's wall;
    // not when the stone inside is the stronger string.
    {&owl_defendpat_db, "D4000", {E9, E9, E9, E9, E9, E9, "OOOOOOXXX", ".....O.XX", ".X..X*XXX"}, true, true},
    {&owl_defendpat_db, "D4000", {E9, E9, E9, E9, E9, E9, "OOOOOO...", ".....O...", ".X..X*X.."}, false, true},
    // The attacker's stone under the dragon's end stone and its stone
    // inside the space: the block between them, next to the outer one;
    // not with no stone inside (the block then only fills the space).
    {&owl_defendpat_db, "D4002", {E9, E9, E9, E9, E9, E9, "..OOOOOO.", "..O....O.", "XXX*.X..."}, true, true},
    {&owl_defendpat_db, "D4002", {E9, E9, E9, E9, E9, E9, "..OOOOOO.", "..O....O.", "XXX*....."}, false, true},
    // The three-by-three corner with O's stone on the 2-1 point: the 1-2
    // point on the other edge; not in a space four wide (no kill there).
    {&owl_attackpat_db, "A4002", {E9, E9, E9, E9, E9, "XXXX.....", "...X.....", "*..X.....", ".O.X....."}, true, true},
    {&owl_attackpat_db, "A4002", {E9, E9, E9, E9, E9, "XXXXX....", "....X....", "*...X....", ".O..X...."}, false, true},
    // The 1-1 stone and the 2-2 placement in a three-by-three corner,
    // the dragon blocked on the first line: join them at the 2-1 point;
    // before the block the point is no answer.
    {&owl_attackpat_db, "A4003", {E9, E9, E9, E9, E9, "XXXX.....", "...X.....", ".O.X.....", "O*X......"}, true, true},
    {&owl_attackpat_db, "A4003", {E9, E9, E9, E9, E9, "XXXX.....", "...X.....", ".O.X.....", "O*.X....."}, false, true},
    // The crawl from O's first-line stone under the dragon's wall to the
    // point under its end stone; not when the crawling string would be
    // left in atari.
    {&owl_attackpat_db, "A4005", {E9, E9, E9, E9, E9, E9, "XXXXXX...", "X..XXX...", "X..*O...."}, true, true},
    {&owl_attackpat_db, "A4005", {E9, E9, E9, E9, E9, E9, "XXXXXX...", "X..XXX...", "X..*OX..."}, false, true},
    // The 3-2 point of the three-by-three corner closed by X on the first
    // line with X's stone on the 1-1 point; without the corner stone the
    // shape is D813's.
    {&owl_defendpat_db, "D4003", {E9, E9, E9, E9, E9, "OOOO.....", "...O.....", "..*O.....", "X..X....."}, true, true},
    {&owl_defendpat_db, "D4003", {E9, E9, E9, E9, E9, "OOOO.....", "...O.....", "..*O.....", "...X....."}, false, true},
    // The 1-2 point under the 2-2 placement joined to the 2-1 stone in a
    // three-by-three corner; not while the placement stands alone.
    {&owl_defendpat_db, "D4004", {E9, E9, E9, E9, E9, "OOOO.....", "...O.....", "XX.O.....", ".*.O....."}, true, true},
    {&owl_defendpat_db, "D4004", {E9, E9, E9, E9, E9, "OOOO.....", "...O.....", ".X.O.....", ".*.O....."}, false, true},
    // The 2-1 point under a second-line corner group with the first line
    // open; not once the attacker's hane stands on the first line.
    {&owl_defendpat_db, "D4005", {E9, E9, E9, E9, E9, E9, E9, "OOOO.....", ".*......."}, true, true},
    {&owl_defendpat_db, "D4005", {E9, E9, E9, E9, E9, E9, E9, "OOOO.....", ".*.X....."}, false, true},
    // Atari on the dragon's first-line block beyond O's stone under its
    // end, from the second-line point joined to O's wall; not when the
    // block is already in atari (then it is taken).
    {&owl_attackpat_db, "A4006", {E9, E9, E9, E9, E9, E9, "OOOOOOOO.", "XXXXX*O..", "....OX..."}, true, true},
    {&owl_attackpat_db, "A4006", {E9, E9, E9, E9, E9, E9, "OOOOOOOO.", "XXXXX*O..", "....OXO.."}, false, true},
    // One point of room before O's wall on both lines: the push along the
    // first line under the room point, and the defender's stone there;
    // neither when the wall stands only on the second line.
    {&owl_attackpat_db, "A4008", {E9, E9, E9, E9, E9, E9, "OOOOOOOO.", "XXXXX.O..", ".....*O.."}, true, true},
    {&owl_attackpat_db, "A4008", {E9, E9, E9, E9, E9, E9, "OOOOOOOO.", "XXXXX.O..", ".....*..."}, false, true},
    {&owl_defendpat_db, "D4006", {E9, E9, E9, E9, E9, E9, "XXXXXXXX.", "OOOOO.X..", ".....*X.."}, true, true},
    {&owl_defendpat_db, "D4006", {E9, E9, E9, E9, E9, E9, "XXXXXXXX.", "OOOOO.X..", ".....*..."}, false, true},
  };
  for (const KnowledgeCase& c : cases)
    EXPECT_EQ(c.fires, fires_at_star(c)) << c.name << (c.fires ? " should fire" : " should not fire");
}

// Eye shape in the open: the bases and shapes of a group on the side,
// and the attacker's moves that take them away.  Rows whose pattern asks
// the owl frame are checked for the match alone.
TEST(OwlKnowledge, ShapeInTheOpen)
{
  const KnowledgeCase cases[] = {
    // The three-space extension from a wall of two stones; a lone stone
    // extends only two spaces, and not past a stone under the gap.
    {&owl_defendpat_db, "D5000", {E9, E9, E9, E9, E9, ".O.......", ".O...*...", E9, E9}, true, false},
    {&owl_defendpat_db, "D5000", {E9, E9, E9, E9, E9, E9, ".O...*...", E9, E9}, false, false},
    {&owl_defendpat_db, "D5000", {E9, E9, E9, E9, E9, ".O.......", ".O...*...", "...X.....", E9}, false, false},
    // The bamboo joint finished on the third line, and the attacker's
    // stone on the same point; neither without the fourth-line pair.
    {&owl_defendpat_db, "D5001", {E9, E9, E9, E9, E9, ".O.O.....", ".O.*.....", E9, E9}, true, false},
    {&owl_defendpat_db, "D5001", {E9, E9, E9, E9, E9, ".O.......", ".O.*.....", E9, E9}, false, false},
    {&owl_attackpat_db, "A5000", {E9, E9, E9, E9, E9, ".X.X.....", ".X.*.....", E9, E9}, true, true},
    {&owl_attackpat_db, "A5000", {E9, E9, E9, E9, E9, ".X.......", ".X.*.....", E9, E9}, false, true},
    // After the attacker's stone on that point, the block in the gap of
    // the joint; with no fourth-line stone over the attacker's there is
    // no joint to keep.
    {&owl_defendpat_db, "D5004", {E9, E9, E9, E9, E9, ".O.O.....", ".O*X.....", E9, E9}, true, true},
    {&owl_defendpat_db, "D5004", {E9, E9, E9, E9, E9, ".O.......", ".O*X.....", E9, E9}, false, true},
    // The tiger's mouth on the second line; not when the attacker's stone
    // already stands on the first line under the mouth.
    {&owl_defendpat_db, "D5002", {E9, E9, E9, E9, E9, E9, "..O......", ".O.*.....", E9}, true, false},
    {&owl_defendpat_db, "D5002", {E9, E9, E9, E9, E9, E9, "..O......", ".O.*.....", "..X......"}, false, false},
    // The four-space extension from a wall of three; from a wall of two
    // the same point is one too far.
    {&owl_defendpat_db, "D5003", {E9, E9, E9, E9, ".O.......", ".O.......", ".O....*..", E9, E9}, true, false},
    {&owl_defendpat_db, "D5003", {E9, E9, E9, E9, E9, ".O.......", ".O....*..", E9, E9}, false, false},
    // The extension from O's stone that stops one point short of the
    // dragon's third-line stone; not against a string of three, and not
    // where the dragon's stone on the second line already holds the side.
    {&owl_attackpat_db, "A5001", {E9, E9, E9, E9, E9, E9, "O..*.X...", E9, E9}, true, true},
    {&owl_attackpat_db, "A5001", {E9, E9, E9, E9, E9, ".....X...", "O..*.XX..", E9, E9}, false, true},
    {&owl_attackpat_db, "A5001", {E9, E9, E9, E9, E9, E9, "O..*.X...", "....X....", E9}, false, true},
    // The dragon's own extension to the same point toward the attacker's
    // stone; not where the attacker already holds the second line there.
    {&owl_defendpat_db, "D5005", {E9, E9, E9, E9, E9, E9, "O..*.X...", E9, E9}, true, false},
    {&owl_defendpat_db, "D5005", {E9, E9, E9, E9, E9, E9, "O..*.X...", "....X....", E9}, false, false},
  };
  for (const KnowledgeCase& c : cases)
    EXPECT_EQ(c.fires, fires_at_star(c)) << c.name << (c.fires ? " should fire" : " should not fire");
}

}  // namespace
