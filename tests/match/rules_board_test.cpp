// The referee's rules: a table of rule cases, vertex and eye tables, area
// counts, and a differential check against a plain flood-fill referee over
// random games.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/harness/match/playout.h"
#include "tools/harness/match/rules_board.h"

using namespace gomatch;

namespace {

// Plays "B C3 W D4 B pass ..." on the board; every move must be legal.
void play_all(RulesBoard *b, const std::string &moves)
{
  std::istringstream in(moves);
  std::string c, v;
  while (in >> c >> v) {
    int p = b->parse_vertex(v);
    ASSERT_GE(p, 0) << v;
    ASSERT_EQ(b->play(c == "B" ? BLACK : WHITE, p), Verdict::LEGAL) << c << " " << v;
  }
}

struct RuleCase {
  const char *name;
  const char *before;  // moves played first
  int color;
  const char *vertex;  // the move judged
  Verdict expected;
  int captures;        // stones the move takes when legal
};

// All on 5x5 (columns A-E, line 1 at the bottom).
const RuleCase rule_cases[] = {
  {"empty point", "", BLACK, "C3", Verdict::LEGAL, 0},
  {"occupied point", "B C3", WHITE, "C3", Verdict::OCCUPIED, 0},
  {"lone stone without liberties", "B A2 B B1", WHITE, "A1", Verdict::SUICIDE, 0},
  {"filling the own string's last liberty", "W A1 B A2 B B2 B C1", WHITE, "B1",
   Verdict::SUICIDE, 0},
  {"no liberty of its own but it captures", "B A2 B B1 W A3 W B2", WHITE, "A1",
   Verdict::LEGAL, 1},
  {"joining a string that keeps a liberty", "W A1 B A2 B C1 W B2", WHITE, "B1",
   Verdict::LEGAL, 0},
  // Black C4 B3 C2 against White D4 E3 D2 with White C3 taken by D3: ko.
  {"immediate ko recapture", "B C4 W D4 B B3 W C3 B C2 W D2 W E3 B D3", WHITE, "C3",
   Verdict::KO, 0},
  {"ko recapture after moves elsewhere",
   "B C4 W D4 B B3 W C3 B C2 W D2 W E3 B D3 W A1 B A5", WHITE, "C3", Verdict::LEGAL, 1},
  {"ko recapture after two passes",
   "B C4 W D4 B B3 W C3 B C2 W D2 W E3 B D3 W pass B pass", WHITE, "C3", Verdict::LEGAL, 1},
  {"the ko taker may fill the ko", "B C4 W D4 B B3 W C3 B C2 W D2 W E3 B D3", BLACK, "C3",
   Verdict::LEGAL, 0},
  // Black A1 takes the two stones A2 A3 and is left with one liberty:
  // taking it back at once is no ko, since two stones were taken.
  {"retaking after a two-stone capture", "B B2 B A4 B B3 W A2 W A3 W B1 B A1", WHITE, "A2",
   Verdict::LEGAL, 1},
  {"two strings taken at once", "W A1 W B2 B A2 B C2 B B3 W pass", BLACK, "B1", Verdict::LEGAL,
   2},
};

TEST(RulesBoard, RuleCases)
{
  for (const RuleCase &rc : rule_cases) {
    SCOPED_TRACE(rc.name);
    RulesBoard b(5);
    play_all(&b, rc.before);
    int p = b.parse_vertex(rc.vertex);
    int before = b.stones_captured_by(rc.color);
    int stones_before = b.stones_on_board();
    EXPECT_EQ(b.check(rc.color, p), rc.expected);
    EXPECT_EQ(b.play(rc.color, p), rc.expected);
    if (rc.expected == Verdict::LEGAL) {
      EXPECT_EQ(b.at(p), rc.color);
      EXPECT_EQ(b.stones_captured_by(rc.color) - before, rc.captures);
      EXPECT_EQ(b.stones_on_board(), stones_before + 1 - rc.captures);
    } else {
      EXPECT_EQ(b.stones_on_board(), stones_before);
    }
  }
}

TEST(RulesBoard, OffBoardAndPass)
{
  RulesBoard b(5);
  EXPECT_EQ(b.check(BLACK, 0), Verdict::LEGAL);  // a pass
  EXPECT_EQ(b.check(BLACK, b.point(0, 0) - 1), Verdict::OFF_BOARD);
  EXPECT_EQ(b.check(BLACK, b.point(5, 0)), Verdict::OFF_BOARD);
  EXPECT_EQ(b.check(BLACK, -3), Verdict::OFF_BOARD);
  EXPECT_EQ(b.check(BLACK, MAX_POINTS + 7), Verdict::OFF_BOARD);
}

TEST(RulesBoard, Vertices)
{
  struct {
    int size;
    const char *word;
    int row, col;  // -1 -1: pass; -2: not a vertex
  } cases[] = {
    {9, "A1", 8, 0},   {9, "a1", 8, 0},   {9, "J9", 0, 8},   {9, "H5", 4, 7},
    {19, "T19", 0, 18}, {19, "K10", 9, 9}, {9, "pass", -1, -1}, {9, "PASS", -1, -1},
    {9, "I5", -2, 0},  {9, "K5", -2, 0},  {9, "A10", -2, 0},  {9, "A0", -2, 0},
    {9, "", -2, 0},    {9, "C3x", -2, 0}, {9, "3C", -2, 0},   {25, "Z25", 0, 24},
  };
  for (const auto &c : cases) {
    RulesBoard b(c.size);
    int p = b.parse_vertex(c.word);
    SCOPED_TRACE(c.word);
    if (c.row == -2) {
      EXPECT_EQ(p, -1);
      continue;
    }
    int expected = c.row == -1 ? PASS : b.point(c.row, c.col);
    EXPECT_EQ(p, expected);
    std::string upper;
    for (const char *s = c.word; *s; s++)
      upper += char(toupper((unsigned char) *s));
    EXPECT_EQ(b.vertex(p), c.row == -1 ? "pass" : upper);
    EXPECT_EQ(b.parse_sgf_point(b.sgf_point(p)), p);
  }
}

TEST(RulesBoard, Eyes)
{
  struct {
    const char *stones;
    int color;
    const char *point;
    bool eye;
  } cases[] = {
    {"B A2 B B1", BLACK, "A1", true},
    {"B A2 B B1", WHITE, "A1", false},
    {"B A2 B B1 W B2", BLACK, "A1", false},           // corner, enemy diagonal
    {"B B1 B D1 B C2", BLACK, "C1", true},
    {"B B1 B D1 B C2 W B2", BLACK, "C1", false},      // edge, one enemy diagonal
    {"B B3 B D3 B C2 B C4 W B2", BLACK, "C3", true},   // centre, one is allowed
    {"B B3 B D3 B C2 B C4 W B2 W D4", BLACK, "C3", false},
    {"B B3 B D3 B C2", BLACK, "C3", false},           // an open side
    {"B A2 B B1 B A1", BLACK, "A1", false},           // not empty
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stones);
    RulesBoard b(5);
    play_all(&b, c.stones);
    EXPECT_EQ(b.is_eye(c.color, b.parse_vertex(c.point)), c.eye);
  }
}

TEST(RulesBoard, AreaCount)
{
  // Black holds columns A-C behind its wall on C, White D-E behind D.
  const std::string walls = "B C1 B C2 B C3 B C4 B C5 W D1 W D2 W D3 W D4 W D5";
  struct {
    std::string stones;
    const char *dead;
    int difference;
  } cases[] = {
    {"", "", 0},                            // an empty region touching no one
    {"W C3", "", -25},
    {walls, "", 15 - 10},
    {walls + " W A3", "", 5 - 11},          // A-B now touches both: neutral
    {walls + " W A3", "A3", 15 - 10},
    {walls + " W A3 B E3", "A3 E3", 15 - 10},
    {walls + " B E3", "", 16 - 5},          // E1-E2 and E4-E5 neutral
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stones + " / " + c.dead);
    RulesBoard b(5);
    play_all(&b, c.stones);
    std::vector<int> dead;
    std::istringstream in(c.dead);
    std::string v;
    while (in >> v)
      dead.push_back(b.parse_vertex(v));
    EXPECT_EQ(b.area_difference(dead), c.difference);
  }
}

// A plain referee that recounts everything by flood fill.
struct PlainBoard {
  int n;
  std::vector<int> c;  // row-major, EMPTY / BLACK / WHITE
  int ko = -1;         // index forbidden to ko_color
  int ko_color = EMPTY;

  explicit PlainBoard(int size) : n(size), c(size_t(size * size), EMPTY) {}

  std::vector<int> neighbours(int i) const
  {
    std::vector<int> out;
    int r = i / n, col = i % n;
    if (r > 0) out.push_back(i - n);
    if (r < n - 1) out.push_back(i + n);
    if (col > 0) out.push_back(i - 1);
    if (col < n - 1) out.push_back(i + 1);
    return out;
  }

  void group(int i, std::vector<int> *stones, std::vector<int> *libs) const
  {
    std::vector<bool> seen(c.size(), false), lib(c.size(), false);
    std::vector<int> stack = {i};
    seen[size_t(i)] = true;
    while (!stack.empty()) {
      int q = stack.back();
      stack.pop_back();
      stones->push_back(q);
      for (int m : neighbours(q)) {
        if (c[size_t(m)] == c[size_t(i)] && !seen[size_t(m)]) {
          seen[size_t(m)] = true;
          stack.push_back(m);
        } else if (c[size_t(m)] == EMPTY && !lib[size_t(m)]) {
          lib[size_t(m)] = true;
          libs->push_back(m);
        }
      }
    }
  }

  // Returns the verdict; plays the move when legal.
  Verdict play(int color, int i)
  {
    if (c[size_t(i)] != EMPTY)
      return Verdict::OCCUPIED;
    if (i == ko && color == ko_color)
      return Verdict::KO;
    std::vector<int> saved = c;
    c[size_t(i)] = color;
    std::vector<int> taken;
    for (int m : neighbours(i))
      if (c[size_t(m)] == other(color)) {
        std::vector<int> s, l;
        group(m, &s, &l);
        if (l.empty())
          for (int q : s) {
            if (c[size_t(q)] != EMPTY)
              taken.push_back(q);
            c[size_t(q)] = EMPTY;
          }
      }
    std::vector<int> s, l;
    group(i, &s, &l);
    if (l.empty()) {
      c = saved;
      return Verdict::SUICIDE;
    }
    ko = -1;
    if (taken.size() == 1 && s.size() == 1 && l.size() == 1) {
      ko = taken[0];
      ko_color = other(color);
    }
    return Verdict::LEGAL;
  }
};

TEST(RulesBoard, AgreesWithAFloodFillReferee)
{
  for (int size : {5, 7, 19}) {
    Rng rng(uint64_t(size) * 31);
    int games = size == 19 ? 3 : 60;
    for (int g = 0; g < games; g++) {
      RulesBoard b(size);
      PlainBoard plain(size);
      int color = BLACK;
      for (int move = 0; move < 3 * size * size; move++) {
        // Every point judged the same for both colours.
        for (int r = 0; r < size; r++)
          for (int col = 0; col < size; col++) {
            int p = b.point(r, col);
            for (int who : {BLACK, WHITE}) {
              PlainBoard trial = plain;
              ASSERT_EQ(b.check(who, p), trial.play(who, r * size + col))
                  << "size " << size << " game " << g << " move " << move << " at "
                  << b.vertex(p) << "\n" << b.diagram();
            }
            if (b.at(p) != EMPTY) {
              std::vector<int> s, l;
              plain.group(r * size + col, &s, &l);
              ASSERT_EQ(b.liberty_count(p), int(l.size()));
              ASSERT_EQ(b.string_size(p), int(s.size()));
              int atari = b.atari_liberty(p);
              ASSERT_EQ(atari != 0, l.size() == 1);
              if (atari) {
                ASSERT_EQ(atari, b.point(l[0] / size, l[0] % size));
              }
            }
          }
        // Random legal moves, eyes included (so captures and kos are
        // common), with a pass now and then.
        int p = PASS;
        if (rng.below(20) != 0) {
          std::vector<int> legal;
          for (int k = 0; k < b.empty_count(); k++)
            if (b.check(color, b.empty_point(k)) == Verdict::LEGAL)
              legal.push_back(b.empty_point(k));
          if (!legal.empty())
            p = legal[size_t(rng.below(int(legal.size())))];
        }
        ASSERT_EQ(b.play(color, p), Verdict::LEGAL);
        if (p != PASS) {
          ASSERT_EQ(plain.play(color, b.row(p) * size + b.col(p)), Verdict::LEGAL);
        } else {
          plain.ko = -1;
        }
        for (int r = 0; r < size; r++)
          for (int col = 0; col < size; col++)
            ASSERT_EQ(b.at(b.point(r, col)), plain.c[size_t(r * size + col)]);
        color = other(color);
        if (size == 19 && move > 120)
          break;
      }
    }
  }
}

}  // namespace
