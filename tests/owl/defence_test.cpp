// The owl defence knowledge on whole positions: the escape patterns let a
// lone stone or a small group in open space run, so the reader does not
// call it dead, while the shapes of a sealed group still read as before.
#include <gtest/gtest.h>

#include <cstring>

#include "owl_board.h"
#include "patterns/db/databases.h"

namespace {

const std::string E9 = ".........";

// Is pattern `name` proposed at `move` for the defender of the dragon at
// `target`, with its checks passing (valid) or failing?
int proposed(int target, const char *name, int move, bool *valid)
{
  static struct owl_candidate list[1000];
  int n = owl_first_node_candidates(target, 0, list, 1000);
  int found = 0;
  *valid = false;
  for (int k = 0; k < n; k++)
    if (list[k].from_pattern && list[k].move == move
        && strcmp(list[k].name, name) == 0) {
      found = 1;
      *valid = *valid || list[k].valid;
    }
  return found;
}

// Four stones of the opening, crosswise: each lone stone has open space
// on every side and is neither dead nor in danger.
TEST(OwlDefence, LoneStonesOfTheOpeningLive)
{
  owl_board({E9, E9, E9, "...O.X...", E9, "...X.O...", E9, E9, E9}, 5);
  for (const char *stone : {"D6", "F6", "D4", "F4"}) {
    int move = NO_MOVE;
    int certain = 0;
    EXPECT_EQ(0, owl_attack(at(stone), &move, &certain, nullptr)) << stone;
    EXPECT_EQ(WIN, owl_defend(at(stone), &move, &certain, nullptr)) << stone;
    EXPECT_EQ(0, stackp);
  }
}

// A two-stone group walled in on the left and pressed from below still
// runs out: with the whole upper side open it lives as it stands, even
// with the attacker's block at its head.
TEST(OwlDefence, SmallGroupRunsOut)
{
  owl_board({E9, E9, E9, "..XO.....", "..XO.X...", "..X.X....", E9, E9, E9}, 5);
  int move = NO_MOVE;
  EXPECT_EQ(WIN, owl_defend(at("D6"), &move, nullptr, nullptr));
  EXPECT_EQ(0, owl_attack(at("D6"), &move, nullptr, nullptr));
}

struct EscapeCase {
  const char *what;
  std::vector<std::string> rows;
  const char *target;
  const char *name;
  const char *move;
  bool valid;
};

// Each case's pattern is proposed at its move, its checks passing or
// failing as the case says.
template <size_t N> void expect_cases(const EscapeCase (&cases)[N])
{
  for (const EscapeCase &c : cases) {
    owl_board(c.rows, 5);
    bool valid = false;
    EXPECT_TRUE(proposed(at(c.target), c.name, at(c.move), &valid)) << c.what;
    EXPECT_EQ(c.valid, valid) << c.what;
  }
}

TEST(OwlDefence, EscapePatternsLeadOut)
{
  const EscapeCase cases[] = {
    {"jump up from a lone stone", {E9, E9, E9, E9, "....O....", E9, E9, E9, "X........"},
     "E5", "D1301", "E7", true},
    {"extend into open space", {E9, E9, E9, E9, "....O....", E9, E9, E9, "X........"},
     "E5", "D1302", "E6", true},
    {"step out diagonally", {E9, E9, E9, E9, "....O....", E9, E9, E9, "X........"},
     "E5", "D1303", "F6", true},
    {"knight's move", {E9, E9, E9, E9, "....O....", E9, E9, E9, "X........"},
     "E5", "D1306", "F7", true},
    {"stretch past the contact stone", {E9, E9, E9, E9, "....OX...", E9, E9, E9, E9},
     "E5", "D1310", "E6", true},
    // Pushing between two stones leads into their sphere: no way out.
    {"push between two stones into their sphere", {E9, E9, E9, "...X.X...", "....O....", E9, E9, E9, "........X"},
     "E5", "D1309", "E6", false},
    {"hane at the head of two stones", {E9, E9, E9, E9, "...XO....", "...XO....", E9, E9, E9},
     "E5", "D1308", "D6", true},
    // With a stone at C7 the cut at E6 catches the hane.
    {"hane at the head cut off", {E9, E9, "..X......", E9, "...XO....", "...X.....", E9, E9, E9},
     "E5", "D1308", "D6", false},
    // A stone hit from below and from the side: it extends solidly toward
    // the open side; a jump would leave it in atari.
    {"extend the stone hit from two sides", {E9, E9, E9, E9, "...XO....", "....X....", E9, E9, E9},
     "E5", "D1311", "F5", true},
    {"no jump from a stone with two liberties", {E9, E9, E9, E9, "...XO....", "....X....", E9, E9, E9},
     "E5", "D1301", "G5", false},
    {"no hane from a stone with two liberties", {E9, E9, E9, E9, "...XO....", "....X....", E9, E9, E9},
     "E5", "D1308", "F4", false},
    {"extend out of a squeeze", {E9, E9, E9, "....X....", "....O....", "....X....", E9, E9, E9},
     "E5", "D1312", "F5", true},
    // The lone stone reaches toward the living group below it.
    {"reach toward a living group", {E9, E9, "....X....", "...XO....", E9, E9, "OOOOO....", "O.O.O....", "OOOOO...."},
     "E6", "D1105", "E5", true},
  };
  expect_cases(cases);
}

// The eye-making, lunch, connection and combinable patterns: each case
// names the pattern, its move and whether its checks pass there.
TEST(OwlDefence, ShapesOfLifeAndConnection)
{
  const EscapeCase cases[] = {
    {"capture the stone in atari", {E9, E9, E9, ".....O...", "....OX...", "....OO...", E9, E9, E9},
     "E5", "D510", "G5", true},
    {"no capture while it has two liberties", {E9, E9, E9, ".....O...", "....OX...", "....O....", E9, E9, E9},
     "E5", "D510", "G5", false},
    {"capture at the liberty beside it", {E9, E9, E9, ".....O...", "....OXO..", "....O....", E9, E9, E9},
     "E5", "D511", "F4", true},
    {"atari the first-line stone that cannot run", {E9, E9, E9, E9, E9, E9, E9, "..O.O....", "..OX.O..."},
     "C1", "D205", "D2", true},
    // The crawl along the first line reaches the stone at F2.
    {"no atari when it runs along the edge", {E9, E9, E9, E9, E9, E9, E9, "..O..X...", "..OX....."},
     "C1", "D205", "D2", false},
    {"extend along the second line", {E9, E9, E9, E9, E9, E9, "...X.....", "..OO.....", E9},
     "D2", "D206", "E2", true},
    {"extend along the second line to make eye space", {E9, ".....O...", "....XOOX.", ".....XX..", E9, E9, "......X..", E9, E9},
     "G7", "D207", "G8", true},
    // Inside the dragon's own eye space the extension only fills an eye.
    {"no extension into the dragon's own eye space", {E9, E9, E9, E9, E9, "XXXXXX...", "OOOOOOX..", "O....OX..", ".....OX.."},
     "A3", "D207", "B2", false},
    {"connect at the cutting point", {E9, E9, E9, ".....X...", "...O.....", "...XO....", E9, E9, E9},
     "D5", "D506", "E5", true},
    {"no connection where the cut dies", {E9, E9, E9, "....O....", "...O.O...", "...XO....", E9, E9, E9},
     "D5", "D506", "E5", false},
    {"bridge under the second-line stone", {E9, E9, E9, E9, E9, ".XXX.....", ".XOXOO...", ".OOXOO...", E9},
     "C2", "D1104", "D1", true},
    // The cut at E1 joins the stone at F1.
    {"no bridge when a cut holds", {E9, E9, E9, E9, E9, ".XXX.....", ".XOXOO...", ".OOXOOX..", ".....XX.."},
     "C2", "D1104", "D1", false},
    {"save the string in atari", {E9, E9, E9, E9, "...XOX...", "...XOX...", "....X....", E9, E9},
     "E5", "D520", "E6", true},
    {"atari as one half of a double threat", {E9, E9, E9, "....O....", "...OX....", E9, E9, E9, E9},
     "D5", "DC01a", "F5", true},
    {"atari from the side of the string", {E9, E9, E9, E9, "...OX....", "....O....", E9, E9, E9},
     "D5", "DC01b", "E6", true},
    {"make the half eye at E5 real", {E9, E9, E9, "...XO....", "..XO.OX..", "..XOOOX..", "...XXX...", E9, E9},
     "E4", "DE01a", "F6", true},
  };
  expect_cases(cases);
}

// Closing off an open side, the corner's 2-2 point and the eye made by a
// first-line tiger's mouth: where each fires and where its checks turn
// it down.
TEST(OwlDefence, EnclosingAndEyeShape)
{
  // Black's eight stones between White's walls, the lower side open
  // below F3 (the fixture open_lower_side_eight_9).
  const std::vector<std::string> open_side = {
      "..XOO....", "..XOXOO..", ".XXOXXOO.", ".XXOOX.O.", ".X.OXX.O.",
      ".X.O.X...", ".....X.O.", E9, E9};
  // The same third-line stone whose side is already walled in: the
  // lower left is its eye space.
  const std::vector<std::string> closed_side = {
      E9, E9, E9, E9, E9, "XXXXXX...", "....XX...", ".....X...", ".....X..."};
  // White's corner: five first-line and three second-line points, the
  // first line closed by Black's J6.
  const std::vector<std::string> five_three = {
      ".X.XXXXXX", "XXXX.X.X.", ".X.XXXXXX", "XXXXX.XOX", "X.X.XXXO.",
      "XXXXXXOO.", ".X.X.XO..", "XXXXXXO..", ".X.X.XO.."};
  // The rectangular six: the first line closed by White's own stone.
  const std::vector<std::string> rect_six = {
      E9, E9, E9, E9, E9, "XXXXX....", "OOOOX....", "...OX....", "...OX...."};
  // White's five stones hemmed in on the side, the first line open.
  const std::vector<std::string> gap = {
      E9, E9, E9, E9, E9, ".XXXXX...", ".XOOOX...", ".XO.OX...", E9};
  // The gap opens on a first line that is already a big eye space.
  const std::vector<std::string> gap_in_eye = {
      E9, E9, E9, E9, E9, "XXXXXXXX.", "OOOOOOOX.", "O.O.O.OX.", "......OX."};
  const EscapeCase cases[] = {
    {"two-point extension closing the side", open_side, "E8", "D1330", "D3", true},
    {"solid extension along the third line", open_side, "E8", "D1331", "E3", true},
    {"no extension into the dragon's own side", closed_side, "E3", "D1330", "C3", false},
    {"2-2 point of the five-three corner", five_three, "H4", "D811", "H2", true},
    {"first-line point under the gap", gap, "C3", "D640", "D1", true},
    {"no tiger's mouth inside a big eye space", gap_in_eye, "C3", "D640", "D1", false},
  };
  expect_cases(cases);
  // The rectangular six has its own 2-2 pattern; D811 is for corners
  // whose first line runs on.
  owl_board(rect_six, 5);
  bool valid = false;
  EXPECT_FALSE(proposed(at("D3"), "D811", at("B2"), &valid));
  EXPECT_FALSE(proposed(at("D3"), "D813", at("B2"), &valid));
  EXPECT_TRUE(proposed(at("D3"), "D801", at("B2"), &valid));
}

// The 2-2 point of closed corner spaces, the answer to stones placed on
// the first line, the hane under an attacker's third-line stone, and no
// escape move inside the dragon's own eye space.
TEST(OwlDefence, CornerPointsPlacementsAndHanes)
{
  // White's corner: five first-line and three second-line points, a
  // black stone on the first line under the 2-2 point.
  const std::vector<std::string> stone_under = {
      ".X...XX.X", "...OOOXXX", "OOOOXXX.X", "XXXXX.XXX", ".X.XXXX.X",
      "XXXX.XXXX", ".X.XXX.X.", "XXXX.XXXX", ".X.XXX.X."};
  // The same with the stone on the corner point.
  const std::vector<std::string> stone_in_corner = {
      "X....XX.X", "...OOOXXX", "OOOOXXX.X", "XXXXX.XXX", ".X.XXXX.X",
      "XXXX.XXXX", ".X.XXX.X.", "XXXX.XXXX", ".X.XXX.X."};
  // White's three-by-three corner, the first line closed by Black's F1.
  const std::vector<std::string> three_by_three = {
      ".X.X.XXXX", "XXXXXX.X.", ".X.X.XXXX", "XXXXXX.X.", "X.X.XXXXX",
      "XXXXXOOOO", "X.X.XO...", "XXXXXO...", "X.X.XX..."};
  // Black's G1 and J1 placed under White's corner group.
  const std::vector<std::string> placed = {
      ".X.XXX.X.", "XXXX.XXXX", ".X.XXX.X.", "XXXX.XXXX", ".X.XXX.X.",
      "XXXX.XXXX", ".X.XXXOOO", "XXXXOOO..", ".X.XO.X.X"};
  // Black's C1 joined to a string with four liberties.
  const std::vector<std::string> placed_strong = {
      E9, E9, E9, E9, E9, E9, "..OOO....", "X........", "XXX.X...."};
  // White's L-shaped corner three lines deep.
  const std::vector<std::string> l_three_deep = {
      ".X.X.XXXX", "XXXXXX.X.", ".X.X.XXXX", "XXXXXX.X.", "X.X.XXXXX",
      "XXXXXOOOO", ".X.XOO...", "XXXXO....", ".X.XX...."};
  // Black's group beside White's H3 with the lower right open (the
  // fixture open_lower_right_seven_9).
  const std::vector<std::string> lower_right = {
      "..XO.....", "..XOXOO..", ".XXOX..O.", ".XXO.X.O.", ".XOO.X...",
      ".XXO.X.O.", "......XO.", ".OOO.X...", "....X...."};
  const std::vector<std::string> hane_free = {
      E9, E9, E9, E9, E9, ".OOX.....", "..OX.....", E9, E9};
  // Black's B2 and F2: the cut at C2 catches the hane at D2.
  const std::vector<std::string> hane_cut = {
      E9, E9, E9, E9, E9, ".OOX.....", "..OX.....", ".X...X...", E9};
  const EscapeCase cases[] = {
    {"2-2 point above the first-line stone", stone_under, "D8", "D812", "B8", true},
    // The lone stone there is tactically weak: the pattern is tried all
    // the same.
    {"centre of the three-by-three corner", three_by_three, "F2", "D813", "H2", true},
    {"between two placed stones", placed, "E1", "D515", "H2", true},
    {"no wedge beside a placed string with four liberties", placed_strong, "D3", "D515", "D2", false},
    {"no hane at the head inside the dragon's own space", l_three_deep, "E2", "D1308", "F1", false},
    {"hane under the third-line stone", lower_right, "E8", "D1332", "H2", true},
    {"hane under in the open", hane_free, "C3", "D1332", "D2", true},
    {"no hane under when the cut catches it", hane_cut, "C3", "D1332", "D2", false},
  };
  expect_cases(cases);
  // With the stone on the corner point the shape is another one.
  owl_board(stone_in_corner, 5);
  bool valid = false;
  EXPECT_FALSE(proposed(at("D8"), "D812", at("B8"), &valid));
}

// The diagonal contact block belongs to the open board: it answers the
// 4-4 stone beside a 3-3 invader, but not inside a strip walled in along
// the side, nor where the blocking stone would be short of liberties.
TEST(OwlDefence, ContactBlockOnlyInTheOpen)
{
  const std::vector<std::string> invasion = {
      E9, E9, E9, E9, E9, "...X.....", "..O......", E9, E9};
  const std::vector<std::string> strip = {
      E9, E9, E9, E9, E9, E9, "XXXXXXXXX", ".OOOO....", E9};
  const std::vector<std::string> short_of_liberties = {
      E9, E9, E9, E9, "..XX.....", ".XO......", "..X......", E9, E9};
  const EscapeCase cases[] = {
    {"block beside the 4-4 stone", invasion, "C3", "D1320", "D3", true},
    {"push beside the 4-4 stone", invasion, "C3", "D1320", "C4", true},
    {"no block inside the walled strip", strip, "B2", "D1320", "F2", false},
    {"no block short of liberties", short_of_liberties, "C4", "D1320", "D4", false},
  };
  expect_cases(cases);
}

// Does a valid escape move (an EXPAND_MOYO pattern) exist for the
// defender of the dragon at target?
bool escape_proposed(int target)
{
  static struct owl_candidate list[1000];
  int n = owl_first_node_candidates(target, 0, list, 1000);
  for (int k = 0; k < n; k++) {
    if (!list[k].from_pattern || !list[k].valid)
      continue;
    for (pattern_record *p = owl_defendpat_db.pattern_array; p->patn; p++)
      if (strcmp(p->pattern_name, list[k].name) == 0
          && (p->class_bits & CLASS_EXPAND_MOYO))
        return true;
  }
  return false;
}

// Inside a sealed corner, and in the dragon's own small eye space, the
// escape patterns may match the shape but none passes its checks.
TEST(OwlDefence, NoEscapeInsideAWall)
{
  owl_board({"...X.....", "...X.....", ".O.X.....", "XXXX.....", E9, E9, E9, E9, E9}, 5);
  EXPECT_FALSE(escape_proposed(at("B7")));
  EXPECT_EQ(WIN, owl_attack(at("B7"), nullptr, nullptr, nullptr));

  // A black group round a two-by-four corner with a white stone inside.
  owl_board({"OOOOOOOOO", "OOOOOOOOO", "OOOOOOOOO", "OOOOOOOOO", "OOOOOOOOO",
             "OOOOOOOOO", "XXXXXOOOO", "..O.XO.O.", "....XO..."}, 5);
  EXPECT_FALSE(escape_proposed(at("E1")));
  // Open space: the same stone runs.
  owl_board({E9, E9, E9, E9, "....O....", E9, E9, E9, "X........"}, 5);
  EXPECT_TRUE(escape_proposed(at("E5")));
}

}  // namespace
