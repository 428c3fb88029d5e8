// The hand-written pattern helpers on small positions: what each accepts
// or rejects, what it registers, and that it leaves the board and the move
// stack as it found them.
#include <gtest/gtest.h>

#include "fixture.h"
#include "engine/reading.h"
#include "patterns/pattern_helpers.h"

namespace {

int at(int i, int j) { return POINT_AT(i, j); }

// The board, ko point and stack depth before a helper runs.
struct Unchanged {
  Intersection b[BOARDSIZE];
  int ko;
  int depth;
  Unchanged()
  {
    memcpy(b, board, sizeof b);
    ko = board_ko_pos;
    depth = stackp;
  }
  bool holds() const { return memcmp(b, board, sizeof b) == 0 && ko == board_ko_pos && depth == stackp; }
};

// The symmetry that maps the pattern's right to the board's left and
// keeps up as up.
int mirror_left_right()
{
  for (int t = 0; t < 8; t++)
    if (transformation[pattern_offset(0, 1)][t] == -1 && transformation[pattern_offset(-1, 0)][t] == -20)
      return t;
  return -1;
}

// A 9x9 board whose lower rows are given (the rows above stay empty).
std::vector<std::string> bottom(std::vector<std::string> rows)
{
  std::vector<std::string> full(9 - rows.size(), ".........");
  full.insert(full.end(), rows.begin(), rows.end());
  return full;
}

TEST(PatternHelpers, ThrowInAtariReadsTheThrowInAndAlwaysAddsTheFollowUp)
{
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int accept;
    float followup;  // twice the size of the X string
  };
  // The move is (8,1), the X string to its right starts at (8,2), the
  // point above that is (7,2).
  const Case cases[] = {
    {"X cannot extend: suicide",
     bottom({".OOOO....", "O.XX.O..."}), 1, 4.0f},
    {"X extends and is captured all the same",
     bottom({".OOOOO...", "O.XX..O.."}), 1, 4.0f},
    {"X extends into its own group",
     bottom({"....X....", ".OOO.XX..", "O.XX.X..."}), 0, 4.0f},
    {"the throw-in leaves the O stones above X in atari",
     bottom({".XX......", "XOOX.....", "..XX....."}), 0, 6.0f},
    {"O cannot play the throw-in",
     bottom({".X.......", "X.XX....."}), 0, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setup_position(c.rows);
    int m = at(8, 1);
    Unchanged before;
    EXPECT_EQ(c.accept, throw_in_atari_helper(nullptr, 0, m, WHITE) != 0);
    EXPECT_TRUE(before.holds());
    EXPECT_FLOAT_EQ(c.followup, move[m].followup_score);
  }

  // The same first case seen in a mirror: the X string lies to the left.
  std::vector<std::string> rows = bottom({".OOOO....", "O.XX.O..."});
  for (std::string& r : rows)
    r = std::string(r.rbegin(), r.rend());
  setup_position(rows);
  int t = mirror_left_right();
  ASSERT_GE(t, 0);
  EXPECT_EQ(1, throw_in_atari_helper(nullptr, t, at(8, 7), WHITE));
  EXPECT_FLOAT_EQ(4.0f, move[at(8, 7)].followup_score);
}

}  // namespace

namespace {

// Dragon records for the thrash test: one per listed origin.
dragon_info_record thrash_dragons[4];

void set_dragons(const std::vector<std::pair<int, int>>& origins_and_status)
{
  number_of_dragons = (int)origins_and_status.size();
  dragon2 = thrash_dragons;
  for (int d = 0; d < number_of_dragons; d++) {
    int origin = origins_and_status[d].first;
    thrash_dragons[d] = dragon_info_record();
    thrash_dragons[d].origin = origin;
    dragon[origin].status = origins_and_status[d].second;
  }
}

TEST(PatternHelpers, ThrashAroundOnlyForWhiteWithEveryWhiteDragonDead)
{
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int color;
    int scoring;
    int white_status;  // status of the white dragon at (1,1)
    int accept;
  };
  const std::vector<std::string> sparse = {"X....", ".O...", ".....", ".....", "....."};
  // 11 stones on 25 points (more than 2*25/5 = 10), 6 of them white (> 25/5).
  const std::vector<std::string> crowded = {"XOXOX", ".O...", "XOXOX", ".O...", "X...."};
  // 11 stones again, but only 5 white.
  const std::vector<std::string> few_white = {"XXXXX", ".O...", "XOXOX", ".O...", ".O..."};
  const Case cases[] = {
    {"white, its dragon dead", sparse, WHITE, 0, DEAD, 1},
    {"white, its dragon alive", sparse, WHITE, 0, ALIVE, 0},
    {"white, its dragon critical", sparse, WHITE, 0, CRITICAL, 0},
    {"black is never helped", sparse, BLACK, 0, DEAD, 0},
    {"not while scoring", sparse, WHITE, 1, DEAD, 0},
    {"a crowded board", crowded, WHITE, 0, DEAD, 0},
    {"a crowded board with few white stones", few_white, WHITE, 0, DEAD, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setup_position(c.rows);
    // The black dragon's status never matters.
    set_dragons({{at(1, 1), c.white_status}, {at(0, 0), ALIVE}});
    doing_scoring = c.scoring;
    EXPECT_EQ(c.accept, thrash_around_helper(nullptr, 0, at(4, 4), c.color));
    doing_scoring = 0;
  }
  setup_position(sparse);
  set_dragons({});
  EXPECT_EQ(1, thrash_around_helper(nullptr, 0, at(4, 4), WHITE)) << "no dragons at all";
  number_of_dragons = 0;
  dragon2 = nullptr;
}

}  // namespace
