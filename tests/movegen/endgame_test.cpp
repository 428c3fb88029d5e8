// Endgame moves on the real analysis of small 9x9 positions: the liberty
// classes of a string, the forced backfilling move (proposed to its owner
// only, marked for both), and the strings the generator leaves alone.
// Every dragon is held alive unless a test says otherwise, so that the
// positions do not depend on the owl's verdicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/mokan.h"
#include "engine/movegen/endgame.h"
#include "engine/movegen/genmove.h"
#include "engine/movegen/move_reasons.h"
#include "tests/support/engine_board.h"

namespace {

// Black owns the left, White the right.  Black's E3 pokes into White's
// side: it keeps its liberty F3 only until White fills it, and then Black
// must connect at D3, a point of its own area (a forced backfilling move).
// D3 is a false eye of the black strings; F3 joins White's strings.
const std::vector<std::string> backfill = {
  "...XO....",
  "...XO....",
  "...XO....",
  "...XO....",
  "...XO....",
  "...XOO...",
  "....X.O..",
  "...XOO...",
  "...XO....",
};

// The same with a black tail E3-G3 cut off from the wall at D3 and D4:
// White captures it by playing D3, so it is a weak string.
const std::vector<std::string> weak_tail = {
  "...XO....",
  "...XO....",
  "...XO....",
  "...XO....",
  "...XOOOOO",
  "....OOOO.",
  "....XXX.O",
  "...XOOOO.",
  "...XO....",
};

class Endgame : public ::testing::Test {
protected:
  static void SetUpTestSuite() { init_mokan(8.0f, 1); }
  void SetUp() override
  {
    saved_level = level;
    level = 10;
    verbose = 0;
  }
  void TearDown() override { level = saved_level; }

  static void examine(const std::vector<std::string> &rows)
  {
    mokan_clear_board((int) rows.size());
    place_diagram(rows);
    reset_engine();
    examine_position(STAGE_ALL);
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (ON_BOARD(pos) && IS_STONE(board[pos]))
        dragon[pos].status = ALIVE;
  }

  // The points with an endgame reason for color ("D3:0.1") and, apart,
  // the forced backfilling marks.
  static std::string reasons_for(int color, std::string *marks)
  {
    clear_move_reasons();
    memset(forced_backfilling_moves, 0, sizeof forced_backfilling_moves);
    endgame(color);
    EXPECT_EQ(0, stackp);
    std::string found;
    marks->clear();
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (!ON_BOARD(pos))
        continue;
      if (move[pos].reason[0] >= 0) {
        char buf[32];
        snprintf(buf, sizeof buf, "%s%s:%.1f", found.empty() ? "" : " ",
                 name(pos).c_str(), move[pos].min_territory_value);
        found += buf;
      }
      if (forced_backfilling_moves[pos])
        *marks += (marks->empty() ? "" : " ") + name(pos);
    }
    return found;
  }

  static std::string name(int pos)
  {
    int col = POS_COL(pos);
    return std::string(1, char('A' + col + (col >= 8))) + std::to_string(board_size - POS_ROW(pos));
  }

  static int at(const char *vertex)
  {
    int col = vertex[0] - 'A' - (vertex[0] > 'I');
    return POINT_AT(board_size - atoi(vertex + 1), col);
  }

  int saved_level;
};

TEST_F(Endgame, LibertyClasses)
{
  examine(backfill);
  const struct {
    const char *string;
    const char *essential, *inessential, *false_eye;
  } cases[] = {
    {"E3", "", "F3", "D3"},   // F3 touches White only; D3 is a false eye
    {"D9", "", "", "D3"},     // the wall's liberties in its own area go nowhere
    {"E9", "F3", "", ""},     // F3 touches Black and another white string
    {"E2", "F3", "", ""},
  };
  for (const auto &c : cases) {
    int essential[MAX_BOARD_SIZE * MAX_BOARD_SIZE], inessential[MAX_BOARD_SIZE * MAX_BOARD_SIZE],
        false_eye[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
    int ne = -1, ni = -1, nf = -1;
    ASSERT_EQ(1, endgame_find_liberties(at(c.string), &ne, essential, &ni,
                                        inessential, &nf, false_eye))
        << c.string;
    auto list = [](int n, const int *points) {
      std::string s;
      for (int k = 0; k < n; k++)
        s += (k ? " " : "") + name(points[k]);
      return s;
    };
    EXPECT_EQ(c.essential, list(ne, essential)) << c.string;
    EXPECT_EQ(c.inessential, list(ni, inessential)) << c.string;
    EXPECT_EQ(c.false_eye, list(nf, false_eye)) << c.string;
  }

  // A liberty next to a dragon that is not alive stops the sorting.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && board[pos] == WHITE)
      dragon[pos].status = CRITICAL;
  int e[MAX_BOARD_SIZE * MAX_BOARD_SIZE], i[MAX_BOARD_SIZE * MAX_BOARD_SIZE], f[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int ne, ni, nf;
  EXPECT_EQ(0, endgame_find_liberties(at("E3"), &ne, e, &ni, i, &nf, f));
}

TEST_F(Endgame, ForcedBackfillingIsProposedToItsOwnerOnly)
{
  examine(backfill);
  std::string marks;
  EXPECT_EQ("D3:0.1", reasons_for(BLACK, &marks));
  EXPECT_EQ("D3", marks);
  EXPECT_EQ("", reasons_for(WHITE, &marks));
  EXPECT_EQ("D3", marks);
  // The board is as it was.
  EXPECT_EQ(EMPTY, board[at("D3")]);
  EXPECT_EQ(EMPTY, board[at("F3")]);
}

TEST_F(Endgame, StringsItLeavesAlone)
{
  std::string marks;
  // Next to a dragon that is not alive nothing is read.
  for (int status : {DEAD, CRITICAL}) {
    examine(backfill);
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (ON_BOARD(pos) && board[pos] == WHITE)
        dragon[pos].status = status;
    EXPECT_EQ("", reasons_for(BLACK, &marks)) << status;
    EXPECT_EQ("", marks) << status;
  }
  // A tactically weak string and its neighbours are skipped.
  examine(weak_tail);
  ASSERT_NE(0, worm[at("E3")].attack_code_list[0]);
  for (int color : {BLACK, WHITE}) {
    EXPECT_EQ("", reasons_for(color, &marks));
    EXPECT_EQ("", marks);
  }
  // Strings whose liberties touch no stone of the other colour.
  examine({
    "..X.O....",
    "..X.O....",
    "..X.O....",
    "..X.O....",
    "..X.O....",
    "..X.O....",
    "..X.O....",
    "..X.O....",
    "..X.O....",
  });
  for (int color : {BLACK, WHITE}) {
    EXPECT_EQ("", reasons_for(color, &marks));
    EXPECT_EQ("", marks);
  }
}

}  // namespace
