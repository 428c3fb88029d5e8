// Whole-board opening tables and the corner sequence tree.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "fixture.h"
#include "patterns/corner_match.h"

namespace {

// One report from fullboard_matchpat, with the entry's name copied into the string.
struct FullReport {
  int move;
  std::string name;
  int trans;
};
// The callbacks can only append to this global, so each test clears it before every matching call.
std::vector<FullReport> full_reports;

void collect_full(int move, fullboard_entry* entry, int trans)
{
  full_reports.push_back({move, entry->entry_name, trans});
}

std::vector<FullReport> reports_named(const char* name)
{
  std::vector<FullReport> out;
  for (const FullReport& r : full_reports)
    if (r.name == name)
      out.push_back(r);
  return out;
}

// On an empty board every symmetry of an entry is reported, including those that map its move onto
// the same point.
TEST(Fullboard, EmptyBoardEntriesAreReportedOncePerSymmetry)
{
  start_patdb_board(19);
  full_reports.clear();
  fullboard_matchpat(collect_full, BLACK, fuseki19);
  std::vector<FullReport> first = reports_named("Fuseki1");
  // Eight reports spread over four corner points, two each: for a point on a corner's diagonal,
  // the identity and the reflection about that diagonal both land on it.
  ASSERT_EQ(8u, first.size());
  std::map<int, int> points;
  for (const FullReport& r : first)
    points[r.move]++;
  std::map<int, int> want = {{POINT_AT(3, 15), 2}, {POINT_AT(3, 3), 2},
                             {POINT_AT(15, 3), 2}, {POINT_AT(15, 15), 2}};
  EXPECT_EQ(want, points);
  std::set<int> second;
  for (const FullReport& r : reports_named("Fuseki2"))
    second.insert(r.move);
  // Fuseki2's eight reports fall on eight distinct points, so no symmetry folds its move onto
  // another.
  EXPECT_EQ(8u, second.size());
  // The reports fit within the size the 19x19 table declares, and the 13x13 bound fits the global
  // maximum.
  EXPECT_LE((int)full_reports.size(), fuseki19_max_matches);
  EXPECT_LE(fuseki13_max_matches, FUSEKI_MAX_MATCHES);
}

TEST(Fullboard, OneStoneEntryNeedsExactlyItsStone)
{
  start_patdb_board(19);
  // With one black stone at (3,15) and white to move, Fuseki9 must answer at (15,3) under every
  // transform that matches.
  add_stone(POINT_AT(3, 15), BLACK);
  full_reports.clear();
  fullboard_matchpat(collect_full, WHITE, fuseki19);
  std::vector<FullReport> r = reports_named("Fuseki9");
  ASSERT_FALSE(r.empty());
  for (const FullReport& x : r)
    EXPECT_EQ(POINT_AT(15, 3), x.move);
  // Fuseki1 is an empty-board entry, so a single stone already rules it out.
  EXPECT_TRUE(reports_named("Fuseki1").empty()) << "stone count differs";

  // Wrong colour to move, or one stone more: nothing (the table holds no
  // position with a stone on the edge line).
  full_reports.clear();
  fullboard_matchpat(collect_full, BLACK, fuseki19);
  EXPECT_TRUE(reports_named("Fuseki9").empty());
  add_stone(POINT_AT(0, 9), WHITE);
  full_reports.clear();
  fullboard_matchpat(collect_full, WHITE, fuseki19);
  EXPECT_TRUE(full_reports.empty());
}

TEST(Fullboard, SmallBoardTables)
{
  // On 9x9 the centre (4,4) is fixed by all eight symmetries, so all eight Fuseki1 reports name
  // it.
  start_patdb_board(9);
  full_reports.clear();
  fullboard_matchpat(collect_full, BLACK, fuseki9);
  std::vector<FullReport> centre = reports_named("Fuseki1");
  ASSERT_EQ(8u, centre.size());
  for (const FullReport& r : centre)
    EXPECT_EQ(POINT_AT(4, 4), r.move);
  start_patdb_board(13);
  full_reports.clear();
  fullboard_matchpat(collect_full, BLACK, fuseki13);
  EXPECT_EQ(8u, reports_named("Fuseki2400").size());
  EXPECT_EQ(POINT_AT(10, 10), reports_named("Fuseki3")[0].move);
}

struct CornerReport {
  int move;
  std::string name;
  int trans;
  int stones;
};
std::vector<CornerReport> corner_reports;

// Only the move, the entry's name, the transform and the stone count are kept; the remaining
// arguments are ignored.
void collect_corner(int move, int, corner_entry* entry, int trans, int*, int count)
{
  corner_reports.push_back({move, entry->entry_name, trans, count});
}

std::vector<CornerReport> corner_named(const char* name)
{
  std::vector<CornerReport> out;
  for (const CornerReport& r : corner_reports)
    if (r.name == name)
      out.push_back(r);
  return out;
}

TEST(Corner, SequenceIsFoundInItsCornerWithNothingElseInTheRectangle)
{
  start_patdb_board(19);
  // White at (3,3) and black at (5,2) form JHK1's sequence: exactly one report, with move (7,2)
  // and both stones counted.
  add_stone(POINT_AT(3, 3), WHITE);
  add_stone(POINT_AT(5, 2), BLACK);
  corner_reports.clear();
  corner_matchpat(collect_corner, WHITE, &joseki_db);
  std::vector<CornerReport> r = corner_named("JHK1");
  ASSERT_EQ(1u, r.size());
  EXPECT_EQ(POINT_AT(7, 2), r[0].move);
  EXPECT_EQ(2, r[0].stones);

  // Not for the other colour to move.
  corner_reports.clear();
  corner_matchpat(collect_corner, BLACK, &joseki_db);
  EXPECT_TRUE(corner_named("JHK1").empty());

  // A stray stone inside the rectangle spoils it.
  add_stone(POINT_AT(8, 5), BLACK);
  corner_reports.clear();
  corner_matchpat(collect_corner, WHITE, &joseki_db);
  EXPECT_TRUE(corner_named("JHK1").empty());
}

TEST(Corner, MirroredSequenceInAnotherCorner)
{
  start_patdb_board(19);
  // JHK1 reflected about the diagonal, in the bottom-right corner.
  add_stone(POINT_AT(15, 15), WHITE);
  add_stone(POINT_AT(16, 13), BLACK);
  corner_reports.clear();
  corner_matchpat(collect_corner, WHITE, &joseki_db);
  std::vector<CornerReport> r = corner_named("JHK1");
  ASSERT_EQ(1u, r.size());
  EXPECT_EQ(POINT_AT(16, 11), r[0].move);
}

TEST(Corner, SmallBoardRectanglesThatLeaveTheBoardNeverMatch)
{
  // The same two stones that matched on 19x19 match nothing here.
  start_patdb_board(9);
  // JHK1's rectangle reaches row 9: off a 9x9 board.
  add_stone(POINT_AT(3, 3), WHITE);
  add_stone(POINT_AT(5, 2), BLACK);
  corner_reports.clear();
  corner_matchpat(collect_corner, WHITE, &joseki_db);
  EXPECT_TRUE(corner_named("JHK1").empty());

  // JHK566 fits within rows 0..8 and columns 0..6.
  start_patdb_board(9);
  // Four stones at the same corner fit JHK566, and its one report answers at (4,2).
  add_stone(POINT_AT(3, 3), WHITE);
  add_stone(POINT_AT(4, 3), BLACK);
  add_stone(POINT_AT(5, 2), BLACK);
  add_stone(POINT_AT(5, 3), WHITE);
  corner_reports.clear();
  corner_matchpat(collect_corner, WHITE, &joseki_db);
  std::vector<CornerReport> r = corner_named("JHK566");
  ASSERT_EQ(1u, r.size());
  EXPECT_EQ(POINT_AT(4, 2), r[0].move);
}

}  // namespace
