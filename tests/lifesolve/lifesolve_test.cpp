// The exhaustive life-and-death solver: its problem files, the boards it
// builds around a drawing, and its answers on shapes whose status every
// player knows (vital points, ko, seki).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tools/knowledge/lifesolve/lifesolve.h"

namespace {

using lifesolve::Position;
using lifesolve::Problem;
using lifesolve::Solution;

Problem drawn(const std::vector<std::string>& rows, int at_row = 0, int at_col = 0, int size = 9)
{
  Problem p;
  p.name = "case";
  p.size = size;
  p.diagram = rows;
  p.at_row = at_row;
  p.at_col = at_col;
  return p;
}

// Solves a drawing; move names in the drawing's own orientation.
Solution solved(const Problem& p, Position* pos)
{
  std::string error;
  EXPECT_TRUE(lifesolve::build_position(p, pos, &error)) << error;
  return lifesolve::solve(*pos, true, true);
}

std::vector<std::string> names(const lifesolve::Answer& a, int size)
{
  std::vector<std::string> out;
  for (int q : a.moves)
    out.push_back(lifesolve::point_name(q, size));
  std::sort(out.begin(), out.end());
  return out;
}

TEST(LifesolveFile, MalformedFilesNameTheLineAndTheFault)
{
  struct { const char* text; const char* message; } cases[] = {
    {"problem a\ndiagram\n.X\ncolour X\n", "t:4: unknown keyword 'colour'"},
    {"problem a\ndiagram\n.X\nproblem a\ndiagram\n.X\n", "t:4: second problem named 'a'"},
    {"problem a\nnote no drawing\n", "t:1: problem 'a' has no diagram"},
    {"size 9\n", "t:1: 'size' before the first problem"},
    {"problem A\n", "t:1: a problem name is lower-case letters"},
    {"problem a\norient 9 0\n", "t:2: orient TRANSFORM(0-7) SWAP(0-1)"},
  };
  for (const auto& c : cases) {
    std::vector<Problem> out;
    std::string error;
    EXPECT_FALSE(lifesolve::parse_problems(c.text, "t", &out, &error)) << c.text;
    EXPECT_EQ(0u, error.find(c.message)) << error;
  }
  std::vector<Problem> out;
  std::string error;
  ASSERT_TRUE(lifesolve::parse_problems(
      "# comment\nproblem a\nnote one\nnote two\nsize 13\nat 0 2\nask attack\ndiagram\nX..X\nXXXX\n",
      "t", &out, &error)) << error;
  ASSERT_EQ(1u, out.size());
  EXPECT_EQ("one two", out[0].note);
  EXPECT_EQ(13, out[0].size);
  EXPECT_EQ(2, out[0].at_col);
  EXPECT_TRUE(out[0].ask_attack);
  EXPECT_FALSE(out[0].ask_defend);
  EXPECT_EQ(2u, out[0].diagram.size());
}

TEST(LifesolveBoard, DrawingsThatMakeNoEnclosedProblemAreRefused)
{
  struct { Problem p; const char* message; } cases[] = {
    // The wall, one row at the foot of a 5x5 board, has no room for eyes.
    {drawn({"...X.", "XXXX.", ".....", "....."}, 0, 0, 5), "is not alive by itself"},
    // An eye of the wall next to the group would be a liberty outside.
    {drawn({"...X,", "XXXX#"}), "touches an eye of the wall"},
    {drawn({"...O", "OOOO"}), "no X stone"},
    {drawn({"..........X"}), "leaves the board"},
  };
  for (auto& c : cases) {
    Position pos;
    std::string error;
    EXPECT_FALSE(lifesolve::build_position(c.p, &pos, &error));
    EXPECT_NE(std::string::npos, error.find(c.message)) << error;
  }
  // The wall fills everything left out, and attacker stones joined to it
  // belong to it; the others can be captured.
  Position pos;
  std::string error;
  ASSERT_TRUE(lifesolve::build_position(drawn({"O..XO", "XXXXO"}), &pos, &error)) << error;
  EXPECT_FALSE(pos.wall[0]);
  EXPECT_TRUE(pos.playable[0]);
  EXPECT_TRUE(pos.wall[4]);
  EXPECT_FALSE(pos.playable[4]);
  EXPECT_TRUE(pos.wall[5]);
  EXPECT_EQ(lifesolve::ATT, pos.stone[5]);
  EXPECT_EQ(3, pos.target);  // the first point of the largest X string
}

TEST(LifesolveAnswers, ShapesWhoseStatusIsKnown)
{
  struct Case {
    const char* what;
    Problem p;
    int attack;
    std::vector<std::string> attack_moves;
    int defend;
    std::vector<std::string> defend_moves;
  };
  // Drawn in the top-left corner of a 9x9 board: row 0 is the ninth line.
  const Case cases[] = {
    {"straight three: the middle point for both", drawn({"...X", "XXXX"}), 5, {"B9"}, 5, {"B9"}},
    {"bent three: the corner of the bend", drawn({"..X", ".XX", "XX"}), 5, {"A9"}, 5, {"A9"}},
    {"bulky five: only the vital point kills or lives", drawn({"...X", "..XX", "XXX"}),
     5, {"B9"}, 5, {"B9"}},
    {"straight four lives whoever moves", drawn({"....X", "XXXXX"}), 0, {}, 5, {}},
    {"square four dies whoever moves", drawn({"..X", "..X", "XXX"}), 5, {}, 0, {}},
    // Three enemy stones between the group's two liberties: neither side
    // can approach, and capturing them would leave straight four.
    {"seki", drawn({".OOO.X", "XXXXXX"}), 0, {}, 5, {}},
    // The corner eye needs the capture of the first-line stone; after it
    // the capturing stone can be taken back.  The defender who captures
    // first still needs the first threat: the throw-in in the two-point
    // eye lets the attacker retake, and a pass in answer to it does not
    // let the defender take back at once.
    {"ko for the corner eye", drawn({".OX..X", "#XXXXX"}), 5, {"A9"}, 1, {"A9"}},
    {"four bent round the corner point is ko", drawn({"...X", ".XXX", "XX"}), 4, {"B9"}, 5,
     {"A9", "B9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Position pos;
    Solution s = solved(c.p, &pos);
    EXPECT_EQ(c.attack, s.attack.code);
    EXPECT_EQ(c.defend, s.defend.code);
    if (!c.attack_moves.empty()) {
      EXPECT_EQ(c.attack_moves, names(s.attack, 9));
    }
    if (!c.defend_moves.empty()) {
      EXPECT_EQ(c.defend_moves, names(s.defend, 9));
    }
  }
}

// A line's answer can depend on the positions above it (a retake needs a
// threat), so the table may not hand it to a line with other positions
// above.  Both corners are kos the attacker needs the first threat for
// (the answers of an unsearched table were 4: a retake was carried over
// from a line where it repeated nothing).
TEST(LifesolveAnswers, AnswersAreNotCarriedToLinesWithOtherHistories)
{
  struct Case {
    const char* what;
    Problem p;
    std::vector<std::string> attack_moves;
  };
  const Case cases[] = {
    {"six bent round the corner, two stones inside", drawn({".OO.X", ".XXXX", ".X", "XX"}),
     {"A8"}},
    {"two by four in the corner, two stones inside", drawn({".O..X", "...OX", "XXXXX"}),
     {"C8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Position pos;
    Solution s = solved(c.p, &pos);
    EXPECT_EQ(1, s.attack.code);
    EXPECT_EQ(c.attack_moves, names(s.attack, 9));
  }
}

TEST(LifesolveAnswers, APassThatDoesAsWellLeavesTheMovesOpen)
{
  Position pos;
  Solution s = solved(drawn({"....X", "XXXXX"}), &pos);
  EXPECT_TRUE(s.defend.pass_does);
  Problem p = drawn({"....X", "XXXXX"});
  std::string sgf = lifesolve::fixture_sgf(p, pos, s, 0, false);
  EXPECT_NE(std::string::npos, sgf.find("owl_attack: 0\nowl_defend: 5]")) << sgf;
  EXPECT_NE(std::string::npos, sgf.find("target: E9")) << sgf;
  // With the colours swapped the group is White.
  std::string swapped = lifesolve::fixture_sgf(p, pos, s, 0, true);
  EXPECT_NE(std::string::npos, swapped.find("AW[ab]")) << swapped;
}

TEST(LifesolveOutput, OrientationsAndNames)
{
  for (int size : {9, 13, 19}) {
    std::set<std::vector<int>> images;
    for (int t = 0; t < 8; t++) {
      std::vector<int> image;
      std::set<int> seen;
      for (int q = 0; q < size * size; q++) {
        int r = lifesolve::transform_point(q, size, t);
        EXPECT_TRUE(r >= 0 && r < size * size);
        seen.insert(r);
        image.push_back(r);
      }
      EXPECT_EQ((size_t)(size * size), seen.size()) << "transform " << t << " is one-to-one";
      images.insert(image);
    }
    EXPECT_EQ(8u, images.size()) << "eight different orientations";
  }
  EXPECT_EQ("A9", lifesolve::point_name(0, 9));
  EXPECT_EQ("J1", lifesolve::point_name(80, 9));  // the letter I is skipped
  EXPECT_EQ("ai", lifesolve::sgf_point(72, 9));
}

// A position reached in play, given in the fixture's orientation and
// colours: the attacker's stone in the middle of a straight three kills.
TEST(LifesolveAnswers, PositionsReachedInPlay)
{
  Problem p = drawn({"...X", "XXXX"});
  p.transform = 5;
  p.swap = 1;  // X is White; the attacker plays Black
  Position pos;
  Solution start = solved(p, &pos);
  ASSERT_EQ(5, start.attack.code);
  ASSERT_EQ(std::vector<int>{1}, start.attack.moves);  // the middle point
  ASSERT_EQ(5, start.defend.code);

  Position played = pos;
  std::string error;
  int middle = lifesolve::transform_point(1, 9, 5);
  ASSERT_TRUE(lifesolve::place_stones(p, {middle}, {}, &played, &error)) << error;
  EXPECT_EQ(lifesolve::ATT, played.stone[1]);
  EXPECT_EQ(0, lifesolve::solve(played, false, true).defend.code);

  // Stones outside the drawing's points are refused (an eye of the wall).
  Position outside = pos;
  EXPECT_FALSE(lifesolve::place_stones(p, {lifesolve::transform_point(80, 9, 5)}, {},
                                       &outside, &error));

}

// A ko just taken in play: retaking it at once repeats the position before
// the capture, so the side to move needs a threat for it, as everywhere in
// the suite's reading; it is not banned outright.
TEST(LifesolveAnswers, AKoJustTakenNeedsAThreatToRetake)
{
  // One eye at D9 and a ko for the corner eye, which the defender has just
  // taken at A9: only the retake at B9 kills.
  Problem p = drawn({".OX.X", "#XXXX"});
  Position pos;
  std::string error;
  ASSERT_TRUE(lifesolve::build_position(p, &pos, &error)) << error;
  pos.stone[0] = lifesolve::DEF;
  pos.stone[1] = lifesolve::EMPTY;
  Solution open = lifesolve::solve(pos, true, false);
  ASSERT_EQ(4, open.attack.code);  // a ko the defender must find the first threat for
  ASSERT_EQ(std::vector<std::string>{"B9"}, names(open.attack, 9));
  Position ko = pos;
  ko.ko_ban = 1;
  Solution after_capture = lifesolve::solve(ko, true, false);
  EXPECT_EQ(1, after_capture.attack.code);
  EXPECT_EQ(std::vector<std::string>{"B9"}, names(after_capture.attack, 9));
  // A point whose play takes no ko is no ko to retake: nothing changes.
  Position no_ko = pos;
  no_ko.ko_ban = 3;
  EXPECT_EQ(open.attack.code, lifesolve::solve(no_ko, true, false).attack.code);
}

}  // namespace
