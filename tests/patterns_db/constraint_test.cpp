// Constraints and diagrams read the points their patterns name.  Where a
// move sequence places a stone on a point that is empty in the diagram and
// then asks about that stone, the question is read on the stone the
// sequence put there, so each constraint accepts or rejects by the Go of
// the position, not by the empty point.  Anchors and diagram rows sit where
// the pattern tables put them.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

int at(int i, int j) { return POINT_AT(i, j); }

struct Case {
  const char* what;
  pattern_database* db;
  const char* name;
  int mode;
  std::vector<std::string> rows;
  int anchor;  // the report wanted: its anchor and its move
  int move;
  int accept;
  int cutting_point = 0;  // a point marked as cutting, or 0
};

void check(const Case& c)
{
  SCOPED_TRACE(std::string(c.name) + ": " + c.what);
  setup_position(c.rows);
  memset(cutting_points, 0, sizeof cutting_points);
  if (c.cutting_point)
    cutting_points[c.cutting_point] = WHITE | BLACK;  // whoever cuts
  int found = 0;
  for (const Match& m : match_like_consumer(c.db, c.mode, c.db->compiled_dfa != nullptr))
    if (strcmp(m.pattern->pattern_name, c.name) == 0 && m.anchor == c.anchor && m.move() == c.move) {
      found++;
      ASSERT_TRUE(m.pattern->autohelper_kinds & HAVE_CONSTRAINT);
      Intersection before[BOARDSIZE];
      memcpy(before, board, sizeof before);
      EXPECT_EQ(c.accept, m.pattern->autohelper_fn(m.trans, m.move(), m.color, 0) != 0);
      EXPECT_EQ(0, memcmp(before, board, sizeof before));
      EXPECT_EQ(0, stackp);
    }
  EXPECT_LT(0, found) << "the pattern is not reported there";
}

TEST(SequenceTargets, BarrierBlockNeedsASafeStoneOnTheFirstLine)
{
  // Barrier4a: O's stone at (4,1); the first-line point (4,0) is blocked
  // when an O stone played there (joined to it) cannot be captured.
  const Case cases[] = {
      {"the joined stones have room", &barrierspat_db, "Barrier4a", WHITE,
       {".........", ".........", ".........", ".........", ".O.......",
        ".........", ".........", ".........", "........."},
       at(4, 1), at(4, 2), 1},
      {"X surrounds the stone: the first-line stone dies with it", &barrierspat_db,
       "Barrier4a", WHITE,
       {".........", ".........", ".........", "XX.......", ".O.......",
        ".X.......", ".........", ".........", "........."},
       at(4, 1), at(4, 2), 0},
  };
  for (const Case& c : cases)
    check(c);
}

TEST(SequenceTargets, CutThatIsCapturedAtOnceConnects)
{
  // CC502/CC502b: O's stones (3,4) and (4,3) around the cutting point
  // (4,4); an X stone there has one liberty.
  const std::vector<std::string> plain = {
      ".........", ".........", ".........", "....O....", "...O.....",
      "....O....", ".........", ".........", "........."};
  // The X stone at (4,4) would take O's (5,4): a ko, not a clean capture.
  const std::vector<std::string> ko = {
      ".........", ".........", ".........", "....O....", "...O.O...",
      "...XOX...", "....X....", ".........", "........."};
  const Case cases[] = {
      {"the cutting stone is captured outright", &conn_db, "CC502", MATCH_BY_ANCHOR,
       plain, at(3, 4), at(3, 5), 1},
      {"the cutting stone starts a ko", &conn_db, "CC502", MATCH_BY_ANCHOR,
       ko, at(3, 4), at(3, 5), 0},
      {"the cutting stone is captured outright", &conn_db, "CC502b", MATCH_BY_ANCHOR,
       plain, at(3, 4), at(3, 5), 1},
      {"a ko is enough", &conn_db, "CC502b", MATCH_BY_ANCHOR,
       ko, at(3, 4), at(3, 5), 1},
  };
  for (const Case& c : cases)
    check(c);
}

// Rows of a position seen under one of the eight symmetries of the board.
std::vector<std::string> turned(const std::vector<std::string>& rows, int t)
{
  int n = (int)rows.size();
  std::vector<std::string> out(n, std::string(n, '.'));
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      int a = t & 1 ? j : i, b = t & 1 ? i : j;
      if (t & 2)
        a = n - 1 - a;
      if (t & 4)
        b = n - 1 - b;
      out[a][b] = rows[i][j];
    }
  return out;
}

TEST(SequenceTargets, DiagonalAndCrosscutLinksHoldInEveryOrientation)
{
  // These links look the same in a mirror, but their patterns are matched
  // in rotations only.  Each position has an O stone on the move point of
  // one orientation and leaves the mirrored one empty: the link must be
  // accepted the same number of times however the board is turned or
  // reflected.
  struct Row {
    const char* name;
    std::vector<std::string> rows;
  };
  const Row rows[] = {
      {"CC502", {".........", ".........", ".........", "....OO...", "...O.....",
                 "....O....", ".........", ".........", "........."}},
      {"CC502b", {".........", ".........", ".........", "....OO...", "...O.....",
                  "....O....", ".........", ".........", "........."}},
      {"CC504", {".........", ".........", ".........", "....OO...", "...O.....",
                 ".........", ".........", ".........", "........."}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int first = -1;
    for (int t = 0; t < 8; t++) {
      SCOPED_TRACE(t);
      setup_position(turned(r.rows, t));
      memset(cutting_points, 0, sizeof cutting_points);
      for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)  // the worms' cached attacks
        if (IS_STONE(board[pos]))
          worm[pos].attack_code_list[0] = attack(pos, nullptr);
      int accepted = 0;
      for (const Match& m : match_like_consumer(&conn_db, MATCH_BY_ANCHOR, false))
        if (strcmp(m.pattern->pattern_name, r.name) == 0)
          accepted += m.pattern->autohelper_fn(m.trans, m.move(), m.color, 0) != 0;
      if (first < 0)
        first = accepted;
      EXPECT_EQ(first, accepted);
    }
    EXPECT_LT(0, first);
  }
}

TEST(SequenceTargets, GapHoldsUnlessOBreaksThrough)
{
  // Barrier3: X's stones (4,3) and (4,5) with the gap (4,4); O plays into
  // it and X blocks at (3,4), the stone the break-through reading is about.
  const Case cases[] = {
      {"O's stone in the gap has no support", &barrierspat_db, "Barrier3", WHITE,
       {".........", ".........", ".........", ".........", "...X.X...",
        ".........", ".........", ".........", "........."},
       at(4, 3), at(5, 3), 1},
      {"O above the block and below the gap breaks through", &barrierspat_db, "Barrier3",
       WHITE,
       {".........", ".........", "....O....", ".........", "...X.X...",
        "....O....", ".........", ".........", "........."},
       at(4, 3), at(5, 3), 0},
  };
  for (const Case& c : cases)
    check(c);
}

TEST(SequenceTargets, SqueezeNeedsALiveSacrifice)
{
  // A22: O plays (4,3) beside its stone (3,4); X answers at (4,4) next to
  // its stone (5,5).
  const Case cases[] = {
      {"X's answer and its stone are captured together", &aa_attackpat_db, "A22", WHITE,
       {".........", ".........", ".........", "....O....", ".........",
        ".....XO..", ".....O...", ".........", "........."},
       at(3, 4), at(4, 3), 1},
      {"X's answer captures O's stone, which stood in atari", &aa_attackpat_db, "A22",
       WHITE,
       {".........", ".........", ".........", "...XOO...", "..X...O..",
        "...X.XO..", ".....O...", ".........", "........."},
       at(3, 4), at(4, 3), 0},
  };
  for (const Case& c : cases)
    check(c);
}

TEST(SequenceTargets, CrosscutReadsOsAnswer)
{
  // CC2: X crosscuts at (4,4) and O answers at (3,4), beside X's (3,5).
  const Case cases[] = {
      {"O's answer joins its stone at (2,3): no string falls", &pat_db, "CC2", WHITE,
       {".........", ".........", "...O.....", ".....X...", "...O.OO..",
        "....X....", ".........", ".........", "........."},
       at(3, 5), at(4, 4), 0},
      {"X above makes O's answer a lone stone in atari", &pat_db, "CC2", WHITE,
       {".........", ".........", "....X....", ".....X...", "...O.OO..",
        "....X....", ".........", ".........", "........."},
       at(3, 5), at(4, 4), 1},
  };
  for (const Case& c : cases)
    check(c);
}

TEST(SequenceTargets, OwlSequencesAskAboutTheStonesTheyPlace)
{
  const Case cases[] = {
      // A201 (anchored on O's stone at (6,4)): O descends at (7,2) and X
      // cuts at (6,2); after O's atari at (5,2) and X's counter-atari at
      // (5,4) the descent must be beyond capture, X moving first.  With O's
      // stone at (7,1) beside it, it is.
      {"the descent joins the stone beside it", &owl_attackpat_db, "A201", WHITE,
       {".........", ".........", ".........", ".........", ".........",
        ".....OO..", "...OOXX..", ".O.XX....", "........."},
       at(6, 4), at(7, 2), 1},
      // Alone, O to move would capture the cut, but X to move connects it
      // at (6,1) and the descent, cut off with two liberties, is captured.
      {"X connects the cut and captures the descent", &owl_attackpat_db, "A201", WHITE,
       {".........", ".........", ".........", ".........", ".........",
        ".....OO..", "...OOXX..", "...XX....", "........."},
       at(6, 4), at(7, 2), 0},
      {"X's stones at the side: the cut is safe and the descent dies", &owl_attackpat_db,
       "A201", WHITE,
       {".........", ".........", ".........", ".........", ".........",
        ".....OO..", ".X.OOXX..", ".X.XX....", "........."},
       at(6, 4), at(7, 2), 0},
      // X's stone at (7,1) leaves the descent one liberty after the
      // counter-atari: O to move saves it by capturing the cut, but it can
      // be captured, and the constraint asks that it cannot.
      {"the descent is left in atari", &owl_attackpat_db, "A201", WHITE,
       {".........", ".........", ".........", ".........", ".........",
        ".....OO..", "...OOXX..", ".X.XX....", "........."},
       at(6, 4), at(7, 2), 0},
      // D1: after O (3,4), X (3,3), O (2,3), X's hane at (2,4) has two
      // liberties; O's stone at (1,5) closes it in.
      {"the hane is caught against the edge", &owl_defendpat_db, "D1", WHITE,
       {".........", ".........", "..O......", "..O......", "...X.....",
        ".........", ".........", ".........", "........."},
       at(2, 2), at(3, 4), 1},
      {"X's stone at (2,6) lets the hane run", &owl_defendpat_db, "D1", WHITE,
       {".........", ".........", "..O...X..", "..O......", "...X.....",
        ".........", ".........", ".........", "........."},
       at(2, 2), at(3, 4), 0},
      // A401: O's shoulder hit at (4,4); X cuts at (5,4).
      {"O keeps the shoulder hit and its stone below", &owl_attackpat_db, "A401", WHITE,
       {".........", ".........", ".........", ".........", "...X.....",
        "...O.....", ".........", ".........", "........."},
       at(4, 3), at(4, 4), 1},
      {"X's stones around make the cut win a string", &owl_attackpat_db, "A401", WHITE,
       {".........", ".........", "....X....", ".........", "...X.....",
        "...O.....", "...X.....", ".........", "........."},
       at(4, 3), at(4, 4), 0},
  };
  for (const Case& c : cases)
    check(c);
}

TEST(PatternPoints, DiagonalLinkAsksAboutItsOtherPointAndBesideTheAnchor)
{
  // CC101: O's diagonal (4,4)-(5,5), the move (4,5); its constraint asks
  // whether (5,4), the diagonal's other point, or (4,3) beside the anchor
  // is a cutting point.
  const std::vector<std::string> diagonal = {
      ".........", ".........", ".........", ".........", "....O....",
      ".....O...", ".........", ".........", "........."};
  const Case cases[] = {
      {"no cutting point", &conn_db, "CC101", MATCH_BY_ANCHOR, diagonal, at(4, 4), at(4, 5), 1},
      {"the other point of the diagonal", &conn_db, "CC101", MATCH_BY_ANCHOR, diagonal,
       at(4, 4), at(4, 5), 0, at(5, 4)},
      {"the point beside the anchor", &conn_db, "CC101", MATCH_BY_ANCHOR, diagonal, at(4, 4),
       at(4, 5), 0, at(4, 3)},
      {"the point above the anchor is none of its business", &conn_db, "CC101",
       MATCH_BY_ANCHOR, diagonal, at(4, 4), at(4, 5), 1, at(3, 4)},
  };
  for (const Case& c : cases)
    check(c);
}

TEST(PatternPoints, AtariAtariFollowUpStartsBelowTheFarStone)
{
  // A18: O's string (3,4)-(4,4) between X's (4,3) and (4,5), X's (6,4)
  // below, the move (5,3).  The second follow-up is O at (5,5), under the X
  // stone (4,5) it then asks about.
  const Case cases[] = {
      {"O at (5,5) leaves (4,5) two liberties in the open", &aa_attackpat_db, "A18", WHITE,
       {".........", ".........", ".........", "....O....", "...XOX...",
        ".........", "....X....", ".........", "........."},
       at(4, 4), at(5, 3), 1},
      {"X's (3,6) keeps (4,5) safe", &aa_attackpat_db, "A18", WHITE,
       {".........", ".........", ".........", "....O.X..", "...XOX...",
        ".........", "....X....", ".........", "........."},
       at(4, 4), at(5, 3), 0},
  };
  for (const Case& c : cases)
    check(c);
}

// Whether the pattern is reported with this anchor and move.
bool reported(pattern_database* db, const char* name, int mode, int anchor, int move)
{
  for (const Match& m : match_like_consumer(db, mode, db->compiled_dfa != nullptr))
    if (strcmp(m.pattern->pattern_name, name) == 0 && m.anchor == anchor && m.move() == move)
      return true;
  return false;
}

TEST(PatternPoints, AnchorsAndRowsWhereTheTablesPutThem)
{
  struct Placement {
    const char* what;
    pattern_database* db;
    const char* name;
    int mode;
    std::vector<std::string> rows;
    int anchor;
    int move;
    bool found;
  };
  const Placement placements[] = {
      // A201: the anchor is the second O stone of the row above the edge
      // row's X stones.
      {"A201 anchored on the inner stone", &owl_attackpat_db, "A201", WHITE,
       {".........", ".........", ".........", ".........", ".........",
        ".....OO..", "...OOXX..", "...XX....", "........."},
       at(6, 4), at(7, 2), true},
      {"A201 not on the outer stone", &owl_attackpat_db, "A201", WHITE,
       {".........", ".........", ".........", ".........", ".........",
        ".....OO..", "...OOXX..", "...XX....", "........."},
       at(6, 3), at(7, 2), false},
      // DR01: the anchor is the O stone of the second row, next to the
      // target point.
      {"DR01 anchored next to the eye point", &owl_defendpat_db, "DR01", WHITE,
       {".........", ".........", ".........", ".........", ".........",
        ".........", "...XO....", "...XO....", "........."},
       at(7, 4), at(8, 3), true},
      {"DR01 not on the upper stone", &owl_defendpat_db, "DR01", WHITE,
       {".........", ".........", ".........", ".........", ".........",
        ".........", "...XO....", "...XO....", "........."},
       at(6, 4), at(8, 3), false},
      // Nonterritory1: O X-or-empty O over X O-or-empty X.
      {"Nonterritory1 with an X stone between the O stones", &barrierspat_db,
       "Nonterritory1", WHITE,
       {".........", ".........", ".........", "...OXO...", "...X.X...",
        ".........", ".........", ".........", "........."},
       at(3, 3), at(3, 3), true},
      {"Nonterritory1 needs the second O stone", &barrierspat_db, "Nonterritory1", WHITE,
       {".........", ".........", ".........", "...O.....", "...X.X...",
        ".........", ".........", ".........", "........."},
       at(3, 3), at(3, 3), false},
  };
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.what);
    setup_position(p.rows);
    EXPECT_EQ(p.found, reported(p.db, p.name, p.mode, p.anchor, p.move));
  }
}

}  // namespace
