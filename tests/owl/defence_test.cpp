// The owl defence knowledge on whole positions: the escape patterns let a
// lone stone or a small group in open space run, so the reader does not
// call it dead, while the shapes of a sealed group still read as before.
#include <gtest/gtest.h>

#include <cstring>

#include "owl_board.h"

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
// runs out; the attacker's block at the head makes it critical at most.
TEST(OwlDefence, SmallGroupRunsOut)
{
  owl_board({E9, E9, E9, "..XO.....", "..XO.X...", "..X.X....", E9, E9, E9}, 5);
  int move = NO_MOVE;
  EXPECT_EQ(WIN, owl_defend(at("D6"), &move, nullptr, nullptr));
  EXPECT_NE(NO_MOVE, move);
}

struct EscapeCase {
  const char *what;
  std::vector<std::string> rows;
  const char *target;
  const char *name;
  const char *move;
  bool valid;
};

TEST(OwlDefence, EscapePatternsLeadOut)
{
  const EscapeCase cases[] = {
    {"jump up from a lone stone", {E9, E9, E9, E9, "....O....", E9, E9, E9, "X........"},
     "E5", "D1301", "E7", true},
    {"knight's move", {E9, E9, E9, E9, "....O....", E9, E9, E9, "X........"},
     "E5", "D1306", "F7", true},
    {"stretch past the contact stone", {E9, E9, E9, E9, "....OX...", E9, E9, E9, E9},
     "E5", "D1310", "E6", true},
    {"run along the first line", {"X........", ".X.......", "..X......", E9, "O........", "X........", E9, E9, E9},
     "A5", "D1311", "A6", false},
  };
  for (const EscapeCase &c : cases) {
    owl_board(c.rows, 5);
    bool valid = false;
    EXPECT_TRUE(proposed(at(c.target), c.name, at(c.move), &valid)) << c.what;
    EXPECT_EQ(c.valid, valid) << c.what;
  }
}

// Inside the attacker's sealed corner the escape values are 0: the escape
// patterns match the shape but their constraints refuse.
TEST(OwlDefence, NoEscapeInsideAWall)
{
  owl_board({"...X.....", "...X.....", ".O.X.....", "XXXX.....", E9, E9, E9, E9, E9}, 5);
  for (const char *move : {"B8", "C7"}) {
    bool valid = true;
    proposed(at("B7"), "D1305", at(move), &valid);
    EXPECT_FALSE(valid) << move;
  }
  EXPECT_EQ(WIN, owl_attack(at("B7"), nullptr, nullptr, nullptr));
}

}  // namespace
