// The corner sequence database: the constrained entries accept and reject
// where their question says, and standard variations are found in every
// corner under rotation and reflection.
//
// The influence and dragon records the constraints read are set here point
// by point, so each case states the analysis it assumes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "engine/reading/reading.h"
#include "fixture.h"
#include "patterns/corner_match.h"

// ---- Analysis answers for this executable --------------------------------

namespace {

// How firmly a point is owned in an influence record.
enum Ownership { TERRITORY, MOYO, AREA };

// Influence values that make the owner tests give owner at pos in the
// record computed with to_move to move: territory (one-sided influence and
// a decided territory value), moyo (one-sided, too weak for territory) or
// area (one-sided and weaker still).
void own_point(int to_move, int pos, int owner, Ownership how)
{
  influence_record* q =
      to_move == WHITE ? &initial_white_influence : &initial_black_influence;
  float own = how == TERRITORY ? 100.0f : how == MOYO ? 20.0f : 2.0f;
  (owner == WHITE ? q->influence_white : q->influence_black)[pos] = own;
  if (how == TERRITORY)
    q->territory_value[pos] = owner == WHITE ? 1.0f : -1.0f;
}

void clear_analysis_answers()
{
  memset(&initial_white_influence, 0, sizeof initial_white_influence);
  memset(&initial_black_influence, 0, sizeof initial_black_influence);
}

typedef std::pair<int, int> P;  // row, column from the top-left corner

struct Report {
  int move;
  corner_entry* entry;
  int trans;
};
std::vector<Report> reports;

void collect(int move, int, corner_entry* entry, int trans, int*, int)
{
  reports.push_back({move, entry, trans});
}

std::vector<Report> reports_named(const std::string& name, int color)
{
  reports.clear();
  corner_matchpat(collect, color, &joseki_db);
  std::vector<Report> out;
  for (const Report& r : reports)
    if (name == r.entry->entry_name)
      out.push_back(r);
  return out;
}

// A 19x19 board with O (white, to move) and X stones, analysed the plain
// way (nothing attacked, nothing weak, nobody's influence).
void setup(const std::vector<P>& o, const std::vector<P>& x)
{
  start_patdb_board(19);
  set_depth_values(5, 0);
  for (const P& p : o)
    add_stone(POINT_AT(p.first, p.second), WHITE);
  for (const P& p : x)
    add_stone(POINT_AT(p.first, p.second), BLACK);
  fake_analysis();
  clear_analysis_answers();
}

const int O = WHITE;
const int X = BLACK;

// The shapes the constrained entries are drawn on.
const std::vector<P> hoshi_o = {{3, 3}};
const std::vector<P> approach_x = {{2, 5}};
// 3-3 invasion, the wall drawn back (X's wall, O invaded).
const std::vector<P> drawn_back_x = {{3, 3}, {2, 3}, {4, 2}, {5, 2}};
const std::vector<P> drawn_back_o = {{2, 2}, {3, 2}, {4, 1}};
// ... then O cut and X ataried.
const std::vector<P> cut_ataried_x = {{3, 3}, {2, 3}, {4, 2}, {5, 2}, {4, 4}};
const std::vector<P> cut_ataried_o = {{2, 2}, {3, 2}, {4, 1}, {4, 3}};
// The same seen from the wall: X connected, cut and was ataried.
const std::vector<P> wall_o = {{3, 3}, {2, 3}, {4, 2}, {5, 2}, {4, 4}};
const std::vector<P> wall_x = {{2, 2}, {3, 2}, {4, 1}, {3, 1}, {4, 3}};

std::vector<P> plus(std::vector<P> a, const std::vector<P>& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct ConstraintCase {
  const char* entry;
  const char* situation;
  std::vector<P> o, x;        // the sequence (and anything outside its rectangle)
  void (*analysis)();         // answers the analysis gives, or null
  P move;
  int result;                 // what the constraint returns
};

int at(int r, int c) { return POINT_AT(r, c); }

void pincer_side_is_o_moyo() { own_point(X, at(3, 12), O, MOYO); }
void pincer_side_is_x_moyo() { own_point(X, at(3, 12), X, MOYO); }
void pincer_stone_weak() { dragon2[dragon[at(3, 8)].id].weakness = 1.0f; }
void pincer_stone_weak_and_dead()
{
  dragon2[dragon[at(3, 8)].id].weakness = 1.0f;
  dragon[at(3, 8)].status = DEAD;
}
void side_is_o_territory() { own_point(X, at(8, 2), O, TERRITORY); }
void side_is_x_territory() { own_point(X, at(8, 2), X, TERRITORY); }
void side_is_x_area() { own_point(X, at(7, 2), X, AREA); }
void side_is_o_area() { own_point(X, at(7, 2), O, AREA); }
void pressing_stone_defensible()
{
  worm[at(4, 3)].attack_code_list[0] = WIN;
  worm[at(4, 3)].defense_code_list[0] = WIN;
}
void pressing_stone_lost() { worm[at(4, 3)].attack_code_list[0] = WIN; }

const ConstraintCase constraint_cases[] = {
  {"JHK158", "extension joins three liberties", {{2, 2}, {3, 2}}, {{2, 3}, {3, 3}, {4, 2}}, nullptr, {3, 1}, 1},
  {"JHK176", "side beyond the pincer is O's moyo", hoshi_o, approach_x, pincer_side_is_o_moyo, {3, 9}, 1},
  {"JHK176", "nobody's moyo", hoshi_o, approach_x, nullptr, {3, 9}, 0},
  {"JHK176", "X's moyo", hoshi_o, approach_x, pincer_side_is_x_moyo, {3, 9}, 0},
  {"JHK177", "pincer stone not weak", plus(hoshi_o, {{3, 8}}), {{2, 5}, {2, 2}}, nullptr, {3, 2}, 1},
  {"JHK177", "pincer stone weak", plus(hoshi_o, {{3, 8}}), {{2, 5}, {2, 2}}, pincer_stone_weak, {3, 2}, 0},
  {"JHK177", "pincer stone weak but dead", plus(hoshi_o, {{3, 8}}), {{2, 5}, {2, 2}},
   pincer_stone_weak_and_dead, {3, 2}, 1},
  {"JHK244", "side open", hoshi_o, approach_x, nullptr, {5, 2}, 1},
  {"JHK244", "side X's territory", hoshi_o, approach_x, side_is_x_territory, {5, 2}, 1},
  {"JHK244", "side O's territory already", hoshi_o, approach_x, side_is_o_territory, {5, 2}, 0},
  {"JHK574", "ladder works for X", cut_ataried_o, cut_ataried_x, nullptr, {5, 3}, 0},
  {"JHK574", "O's ladder breaker", plus(cut_ataried_o, {{9, 8}}), cut_ataried_x, nullptr, {5, 3}, 1},
  {"JK68", "ladder works for O", wall_o, wall_x, nullptr, {5, 1}, WIN},
  {"JK68", "X's ladder breaker", wall_o, plus(wall_x, {{11, 9}}), nullptr, {5, 1}, 0},
  {"JK278", "side open", {}, {{2, 3}}, nullptr, {4, 2}, 1},
  {"JK278", "side O's area", {}, {{2, 3}}, side_is_o_area, {4, 2}, 1},
  {"JK278", "side X's area", {}, {{2, 3}}, side_is_x_area, {4, 2}, 0},
  {"JT64", "pressing stone not attacked", {{3, 4}, {2, 4}, {4, 3}}, {{2, 3}, {3, 3}, {4, 2}}, nullptr, {5, 2}, 1},
  {"JT64", "pressing stone lost", {{3, 4}, {2, 4}, {4, 3}}, {{2, 3}, {3, 3}, {4, 2}}, pressing_stone_lost, {5, 2}, 1},
  {"JT64", "pressing stone needs defence", {{3, 4}, {2, 4}, {4, 3}}, {{2, 3}, {3, 3}, {4, 2}},
   pressing_stone_defensible, {5, 2}, 0},
  {"JT66", "ladder works for X", drawn_back_o, drawn_back_x, nullptr, {4, 3}, 0},
  {"JT66", "O's ladder breaker", plus(drawn_back_o, {{9, 9}}), drawn_back_x, nullptr, {4, 3}, 1},
};

TEST(JosekiConstraints, AcceptAndRejectAsTheirQuestionSays)
{
  for (const ConstraintCase& c : constraint_cases) {
    SCOPED_TRACE(std::string(c.entry) + ": " + c.situation);
    setup(c.o, c.x);
    if (c.analysis)
      c.analysis();
    std::vector<Report> r = reports_named(c.entry, O);
    ASSERT_EQ(1u, r.size());
    EXPECT_EQ(POINT_AT(c.move.first, c.move.second), r[0].move);
    ASSERT_TRUE(r[0].entry->autohelper_fn != nullptr);
    EXPECT_EQ(HAVE_CONSTRAINT, r[0].entry->autohelper_kinds);
    int before = stackp;
    int result = r[0].entry->autohelper_fn(r[0].trans, r[0].move, O, 0);
    EXPECT_EQ(before, stackp);
    if (c.result == 0 || c.result == 1)
      EXPECT_EQ(c.result, result != 0) << "returned " << result;
    else
      EXPECT_EQ(c.result, result);
  }
}

}  // namespace

namespace {

// Every entry of the tree, to tell entries apart by their place.
void tree_entries(corner_node* nodes, int count, std::set<corner_entry*>& out)
{
  for (int k = 0; k < count; k++) {
    if (nodes[k].entry)
      out.insert(nodes[k].entry);
    tree_entries(nodes[k].children, nodes[k].child_count, out);
  }
}

// Every entry's example, on the engine's board, is found by the engine's
// walk: the compiler's self-test and the matcher agree.
TEST(JosekiExamples, EachEntryIsFoundInItsExample)
{
  std::set<corner_entry*> entries;
  tree_entries(joseki_db.top_nodes, joseki_db.top_count, entries);
  ASSERT_FALSE(entries.empty());
  corner_entry* table = *entries.begin();  // the table's first entry
  size_t checked = 0;
  for (const pattern_example* e = joseki_examples; e->pattern >= 0; e++) {
    corner_entry* want = table + e->pattern;
    SCOPED_TRACE(want->entry_name);
    std::vector<std::string> rows;
    for (int i = 0; i < e->size; i++)
      rows.push_back(std::string(e->rows + i * e->size, e->size));
    setup_position(rows);
    std::vector<Report> r = reports_named(want->entry_name, O);
    EXPECT_FALSE(r.empty());
    for (const Report& rep : r)
      EXPECT_EQ(EMPTY, board[rep.move]);
    checked++;
  }
  EXPECT_EQ(entries.size(), checked) << "one example per entry";
}

// A standard variation drawn at the top left, placed in every corner under
// every rotation and reflection: some entry proposes its move there.
struct Variation {
  const char* what;
  std::vector<P> o, x;
  P move;
};

const Variation variations[] = {
  {"3-3 invasion: hane at the head", {{3, 3}, {2, 3}}, {{2, 2}, {3, 2}}, {4, 2}},
  {"approach, knight answer, slide under the corner", {{2, 5}}, {{3, 3}, {5, 2}}, {1, 3}},
  {"3-4 point: attach underneath", {{2, 3}}, {{4, 3}}, {4, 2}},
};

TEST(JosekiVariations, FoundInEveryCornerUnderEverySymmetry)
{
  for (const Variation& v : variations)
    for (int t = 0; t < 8; t++) {
      SCOPED_TRACE(std::string(v.what) + " under symmetry " + std::to_string(t));
      // Map a corner point by t and put the corner where t sends it.
      auto place = [&](const P& p) {
        int ti, tj;
        transform2(p.first, p.second, &ti, &tj, t);
        return POINT_AT(corner_x[t] * 18 + ti, corner_y[t] * 18 + tj);
      };
      start_patdb_board(19);
      for (const P& p : v.o)
        add_stone(place(p), WHITE);
      for (const P& p : v.x)
        add_stone(place(p), BLACK);
      reports.clear();
      corner_matchpat(collect, O, &joseki_db);
      bool found = false;
      for (const Report& r : reports)
        found |= r.move == place(v.move);
      EXPECT_TRUE(found);
    }
}

// A position that is its own mirror image: an entry found by the
// rotations only is reported once per corner, not once per reflection.
TEST(JosekiVariations, SymmetricOnlyEntryIsFoundOncePerCorner)
{
  start_patdb_board(19);
  for (int t = 0; t < 4; t++)
    add_stone(POINT_AT(corner_x[t] * 18 + (corner_x[t] ? -2 : 2), corner_y[t] * 18 + (corner_y[t] ? -2 : 2)), BLACK);
  std::vector<Report> r = reports_named("JS1", O);
  std::set<int> moves;
  for (const Report& rep : r)
    moves.insert(rep.move);
  EXPECT_EQ(4u, r.size());
  EXPECT_EQ((std::set<int>{POINT_AT(3, 3), POINT_AT(3, 15), POINT_AT(15, 3), POINT_AT(15, 15)}), moves);
}

}  // namespace

namespace {

// The reading behind the classes of the 3-3 invasion line.
TEST(JosekiContent, ThreeThreeInvasionLineReadsAsItsClassesSay)
{
  // JHK20 (antisuji): the cut behind the invader's hane is lost.
  setup({{3, 3}, {2, 3}, {4, 2}}, {{2, 2}, {3, 2}, {4, 1}});
  EXPECT_EQ(0, safe_move(at(3, 1), O));

  // JHK18 (urgent): without the connection, the cut there takes the hane.
  setup({{2, 2}, {3, 2}, {4, 1}}, {{3, 3}, {2, 3}, {4, 2}, {5, 1}});
  ASSERT_TRUE(trymove(at(3, 1), X, "joseki test", NO_MOVE));
  EXPECT_EQ(WIN, attack(at(4, 1), nullptr));
  popgo();

  // JHK19: after the move, a cut at either point is self-atari.
  setup({{3, 3}, {2, 3}, {4, 2}, {5, 1}, {5, 3}}, {{2, 2}, {3, 2}, {4, 1}, {3, 1}});
  for (P cut : {P{4, 3}, P{5, 2}}) {
    ASSERT_TRUE(trymove(at(cut.first, cut.second), X, "joseki test", NO_MOVE));
    EXPECT_EQ(1, countlib(at(cut.first, cut.second)));
    popgo();
  }
}

}  // namespace

namespace {

// A corner point drawn at the top left, in the corner symmetry t sends it to.
int corner_point(const P& p, int t)
{
  int ti, tj;
  transform2(p.first, p.second, &ti, &tj, t);
  return POINT_AT(corner_x[t] * 18 + ti, corner_y[t] * 18 + tj);
}

const unsigned JOSEKI_CLASSES = CLASS_JOSEKI_STANDARD | CLASS_JOSEKI_LESS_URGENT | CLASS_JOSEKI_MINOR
                                | CLASS_JOSEKI_URGENT | CLASS_JOSEKI_TRICK | CLASS_ANTISUJI;

// O's moves found in the position, with the class each carries.
std::map<int, unsigned> moves_found(const std::vector<P>& o, const std::vector<P>& x, int t)
{
  start_patdb_board(19);
  for (const P& p : o)
    add_stone(corner_point(p, t), WHITE);
  for (const P& p : x)
    add_stone(corner_point(p, t), BLACK);
  reports.clear();
  corner_matchpat(collect, O, &joseki_db);
  std::map<int, unsigned> out;
  for (const Report& r : reports)
    out[r.move] |= r.entry->class_bits & JOSEKI_CLASSES;
  return out;
}

// Moves of the corner lines, with the class the line gives them: found in
// every corner under every rotation and reflection, whichever entry holds
// them.
struct LineMove {
  const char* what;
  std::vector<P> o, x;
  P move;
  unsigned cls;
};

const LineMove line_moves[] = {
  {"4-4 point, the approach attached on top: answer the contact below it", {{2, 5}},
   {{3, 3}, {2, 4}}, {3, 5}, CLASS_JOSEKI_URGENT},
  {"4-4 point, knight approach, knight answer: the approach slides to the 3-3 side (by its "
   "rate: mostly played later)",
   {{2, 5}}, {{3, 3}, {5, 2}}, {1, 3}, CLASS_JOSEKI_LESS_URGENT},
  {"3-3 point, shoulder hit and push: the 3-3 side jumps along the other side", {{2, 2}, {2, 3}},
   {{3, 3}, {3, 4}}, {4, 1}, CLASS_JOSEKI_STANDARD},
  {"4-4 point approached and left: the double approach", {{2, 5}}, {{3, 3}}, {5, 2},
   CLASS_JOSEKI_LESS_URGENT},
};

TEST(CornerLines, FoundInEveryCornerWithTheirClass)
{
  for (const LineMove& m : line_moves)
    for (int t = 0; t < 8; t++) {
      SCOPED_TRACE(std::string(m.what) + " under symmetry " + std::to_string(t));
      std::map<int, unsigned> found = moves_found(m.o, m.x, t);
      int move = corner_point(m.move, t);
      ASSERT_TRUE(found.count(move));
      EXPECT_EQ(m.cls, found[move]);
    }
}

// With a lone stone in a corner, the approaches, invasions and enclosures
// are worth less than taking an empty corner: no entry is standard or
// urgent there, so the opening fills the corners first.
TEST(CornerLines, LoneCornerStoneWaitsForTheEmptyCorners)
{
  const P lone[] = {{3, 3}, {2, 3}, {2, 2}, {2, 4}};  // 4-4, 3-4, 3-3, 3-5
  for (const P& stone : lone)
    for (bool own : {true, false}) {
      SCOPED_TRACE(std::to_string(stone.first) + "," + std::to_string(stone.second)
                   + (own ? " own" : " opponent's"));
      std::vector<P> none;
      std::map<int, unsigned> found = own ? moves_found({stone}, none, 0) : moves_found(none, {stone}, 0);
      for (const auto& [move, cls] : found) {
        EXPECT_EQ(0u, cls & ~(CLASS_JOSEKI_LESS_URGENT | CLASS_JOSEKI_MINOR)) << location_to_string(move);
      }
      // The 4-4 and 3-4 points have both enclosures and approaches.
      if (stone == P{3, 3} || stone == P{2, 3}) {
        EXPECT_FALSE(found.empty());
      }
    }
}

}  // namespace
