// The hand-written pattern helpers on small positions: what each accepts
// or rejects, what it registers, and that it leaves the board and the move
// stack as it found them.
#include <gtest/gtest.h>

#include "fixture.h"
#include "engine/reading/reading.h"
#include "patterns/pattern_helpers.h"

namespace {

int at(int i, int j) { return POINT_AT(i, j); }

// The diagram on a fresh board with plain analysis records, and the
// reading depths of the current level, as a move generation starts.
void position(const std::vector<std::string>& rows)
{
  setup_position(rows);
  set_depth_values(level, 0);
}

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
    position(c.rows);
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
  position(rows);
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
    position(c.rows);
    // The black dragon's status never matters.
    set_dragons({{at(1, 1), c.white_status}, {at(0, 0), ALIVE}});
    doing_scoring = c.scoring;
    EXPECT_EQ(c.accept, thrash_around_helper(nullptr, 0, at(4, 4), c.color));
    doing_scoring = 0;
  }
  position(sparse);
  set_dragons({});
  EXPECT_EQ(1, thrash_around_helper(nullptr, 0, at(4, 4), WHITE)) << "no dragons at all";
  number_of_dragons = 0;
  dragon2 = nullptr;
}

}  // namespace

namespace {

// Stored tactical results for every stone of the string at str, as the
// worm analysis leaves them.
void store_results(int str, int attack_code, int attack_point, int defense_code, int defense_point)
{
  int stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int n = findstones(str, MAX_BOARD_SIZE * MAX_BOARD_SIZE, stones);
  for (int k = 0; k < n; k++) {
    worm[stones[k]].attack_code_list[0] = attack_code;
    worm[stones[k]].attack_point_list[0] = attack_point;
    worm[stones[k]].defense_code_list[0] = defense_code;
    worm[stones[k]].defense_point_list[0] = defense_point;
  }
}

TEST(PatternHelpers, CutstoneTwoMarksTheSavableStoneWhenTheCutStillWorks)
{
  // The cutting point is (5,4); the X string diagonally up and left of it
  // is (4,2)-(4,3), with O stones above (4,4) and left (5,3) of the cut.
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int defense_code;
    int defense_point;
    bool inside_reading;
    int marked;
  };
  const std::vector<std::string> safe_cut = {
      ".........", ".........", ".........", "....OO...", "..XXOO...",
      "..OO.X...", "..OO.XX..", ".........", "........."};
  const std::vector<std::string> unsafe_cut = {
      ".........", ".........", ".........", "....OO...", "..XXOO...",
      "..OO.O...", "..OO.OO..", ".........", "........."};
  const std::vector<std::string> weak_left = {
      ".........", ".........", ".........", "....OO...", "..XXOO...",
      "..XO.O...", "...X.OO..", ".........", "........."};
  const Case cases[] = {
      {"X can play the cut safely after saving its stones", safe_cut, WIN, at(3, 3), false, 1},
      {"the O stones hold and the cut is unsafe", unsafe_cut, WIN, at(3, 3), false, 0},
      {"the O stone left of the cut is in atari", weak_left, WIN, at(3, 3), false, 1},
      {"the X stones cannot be saved", safe_cut, 0, 0, false, 0},
      {"the saving move is illegal", safe_cut, WIN, at(4, 4), false, 0},
      {"inside reading nothing is marked", safe_cut, WIN, at(3, 3), true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    position(c.rows);
    int a = at(4, 3);
    store_results(a, WIN, at(3, 3), c.defense_code, c.defense_point);
    if (c.inside_reading) {
      ASSERT_TRUE(trymove(at(0, 8), WHITE, "test", NO_MOVE));
    }
    Unchanged before;
    EXPECT_EQ(0, cutstone2_helper(nullptr, 0, at(5, 4), WHITE));
    EXPECT_TRUE(before.holds());
    if (c.inside_reading)
      popgo();
    int stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
    int n = findstones(a, MAX_BOARD_SIZE * MAX_BOARD_SIZE, stones);
    for (int k = 0; k < n; k++)
      EXPECT_EQ(c.marked, worm[stones[k]].cutstone2) << "every stone of the string";
    EXPECT_EQ(0, worm[at(4, 4)].cutstone2);
    EXPECT_EQ(WIN, worm[stones[0]].attack_code_list[0]) << "the rest of the record is kept";
  }
}

TEST(PatternHelpers, PropagateWormCopiesOneRecordToTheWholeString)
{
  position({".....", ".XXX.", ".....", ".....", "....."});
  worm[at(1, 2)].cutstone2 = 7;
  worm[at(1, 2)].genus = 3;
  propagate_worm(at(1, 2));
  for (int j = 1; j <= 3; j++) {
    EXPECT_EQ(7, worm[at(1, j)].cutstone2);
    EXPECT_EQ(3, worm[at(1, j)].genus);
  }
  EXPECT_EQ(0, worm[at(0, 2)].cutstone2) << "nothing outside the string";
}

}  // namespace

namespace {

// A 9x9 position symmetric under the half turn with the colours swapped:
// 6 black stones, their 6 white mirror images, and a black centre stone.
std::vector<std::string> mirror_position()
{
  std::vector<std::string> rows(9, ".........");
  const int black[][2] = {{0, 0}, {1, 2}, {2, 5}, {3, 1}, {2, 2}, {3, 7}};
  for (const auto& p : black) {
    rows[p[0]][p[1]] = 'X';
    rows[8 - p[0]][8 - p[1]] = 'O';
  }
  rows[4][4] = 'X';
  return rows;
}

TEST(PatternHelpers, BreakMirrorOnlyAtTheCentreOfASymmetricOddBoard)
{
  struct Case {
    const char* what;
    int size;
    int color;
    float komi_value;
    int move;
    const char* extra;  // a further stone "X34" (colour, row, column) or ""
    int accept;
  };
  const Case cases[] = {
      {"white, no komi, symmetric", 9, WHITE, 0.0f, at(4, 4), "", 1},
      {"negative komi", 9, WHITE, -3.0f, at(4, 4), "", 1},
      {"positive komi", 9, WHITE, 0.5f, at(4, 4), "", 0},
      {"black", 9, BLACK, 0.0f, at(4, 4), "", 0},
      {"not the centre", 9, WHITE, 0.0f, at(4, 5), "", 0},
      {"the symmetry is broken", 9, WHITE, 0.0f, at(4, 4), "X76", 0},
      {"a stone at the centre does not count", 9, WHITE, 0.0f, at(4, 4), "", 1},
      {"even board", 8, WHITE, 0.0f, at(3, 3), "", 0},
  };
  float saved_komi = komi;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows = mirror_position();
    if (c.size == 8) {
      rows.pop_back();
      for (std::string& r : rows)
        r.pop_back();
    }
    if (*c.extra)
      rows[c.extra[1] - '0'][c.extra[2] - '0'] = c.extra[0];
    position(rows);
    komi = c.komi_value;
    Unchanged before;
    EXPECT_EQ(c.accept, break_mirror_helper(c.move, c.color));
    EXPECT_TRUE(before.holds());
  }

  // Ten stones are too few, eleven are enough.
  std::vector<std::string> rows(9, ".........");
  const int black[][2] = {{0, 0}, {1, 2}, {2, 5}, {3, 1}, {2, 2}};
  for (const auto& p : black) {
    rows[p[0]][p[1]] = 'X';
    rows[8 - p[0]][8 - p[1]] = 'O';
  }
  position(rows);
  komi = 0.0f;
  EXPECT_EQ(0, break_mirror_helper(at(4, 4), WHITE));
  rows[4][4] = 'X';
  position(rows);
  EXPECT_EQ(1, break_mirror_helper(at(4, 4), WHITE));
  komi = saved_komi;
}

TEST(PatternHelpers, JumpOutReadsTheWhiteEyeTableForBothColours)
{
  position({".....", ".....", ".....", ".....", "....."});
  int m = at(2, 2);
  for (int color : {WHITE, BLACK}) {
    white_eye[m].color = EMPTY;
    black_eye[m].color = EMPTY;
    EXPECT_EQ(1, jump_out_helper(nullptr, 0, m, color));
    EXPECT_EQ(1, jump_out_far_helper(nullptr, 0, m, color));
    white_eye[m].color = WHITE;
    EXPECT_EQ(color != WHITE, jump_out_helper(nullptr, 0, m, color) != 0);
    EXPECT_EQ(color != WHITE, jump_out_far_helper(nullptr, 0, m, color) != 0);
    white_eye[m].color = EMPTY;
    black_eye[m].color = BLACK;
    EXPECT_EQ(1, jump_out_helper(nullptr, 0, m, color)) << "the black eye table is not read";
    EXPECT_EQ(1, jump_out_far_helper(nullptr, 0, m, color));
  }
  black_eye[m].color = EMPTY;
}

TEST(PatternHelpers, DefendAgainstAtariValuesTheTwoLibertyString)
{
  // The O string (4,4)-(4,5) has the liberties (4,6) and (5,5).
  const std::vector<std::string> open = {
      ".........", ".........", ".........", "....XX...", "...XOO...",
      "....X....", ".........", ".........", "........."};
  // Neither liberty is safe for X.
  const std::vector<std::string> closed = {
      ".........", ".........", ".........", "....XXO..", "...XOO.O.",
      "....X.O..", "....OO...", ".........", "........."};
  // The X stone at (4,3) is in atari and X can save it at (5,3).
  const std::vector<std::string> atari = {
      ".........", ".........", ".........", "...OXX...", "..OXOO...",
      "....X....", ".........", ".........", "........."};
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int move;
    float reverse_followup;
  };
  const Case cases[] = {
      {"X can give atari safely", open, at(5, 5), 4.0f},
      {"X cannot give atari safely", closed, at(5, 5), 0.0f},
      {"an X stone in atari that the move does not save", atari, at(7, 7), 0.0f},
      {"the move saves the X stone in atari", atari, at(5, 3), 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    position(c.rows);
    if (board[at(3, 3)] == WHITE)
      store_results(at(4, 3), WIN, at(5, 3), WIN, at(5, 3));
    Unchanged before;
    defend_against_atari_helper(c.move, at(4, 4));
    EXPECT_TRUE(before.holds());
    EXPECT_FLOAT_EQ(c.reverse_followup, move[c.move].reverse_followup_score);
  }
}

TEST(PatternHelpers, BackfillKeepsTheDefenceOfTheBackfilledString)
{
  // O backfills at (8,1), X answers at (8,2): the O string (7,1)-(7,2) is
  // in atari and escapes only at (7,3).
  const std::vector<std::string> savable = bottom({"XXX......", "XOO......", "X..X....."});
  // With X stones at (6,3) and (7,4) the escape is suicide.
  const std::vector<std::string> lost = bottom({"XXXX.....", "XOO.X....", "X..X....."});
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int a;
    float min_value;
  };
  const Case cases[] = {
      {"attacked and savable", savable, at(8, 1), 0.1f},
      {"attacked and lost", lost, at(8, 1), 0.0f},
      {"the backfill is illegal", savable, at(8, 0), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    position(c.rows);
    Unchanged before;
    backfill_helper(c.a, at(8, 2), at(7, 2));
    EXPECT_TRUE(before.holds());
    EXPECT_FLOAT_EQ(c.min_value, move[at(7, 3)].min_accepted_value);
  }
}

TEST(PatternHelpers, BackfillReplaceHandsTheMoveToTheDefence)
{
  // X at (8,2) puts the O string (7,1)-(8,1) in atari; it escapes at (7,3).
  const std::vector<std::string> savable = bottom({"XXX......", "XOO......", "XO.X....."});
  const std::vector<std::string> lost = bottom({"XXXX.....", "XOO.X....", "XO.X....."});
  // Three liberties in the open: a move far away attacks nothing.
  const std::vector<std::string> healthy = bottom({"XX.......", "XOO......", "XO......."});
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int m;
    int replaced_by;
  };
  const Case cases[] = {
      {"attacked and savable", savable, at(8, 2), at(7, 3)},
      {"not attacked at all", healthy, at(2, 2), 0},
      {"attacked and lost", lost, at(8, 2), 0},
      {"X cannot play there", savable, at(8, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    position(c.rows);
    Unchanged before;
    backfill_replace(c.m, at(7, 2));
    EXPECT_TRUE(before.holds());
    if (board[c.m] == EMPTY) {
      EXPECT_EQ(c.replaced_by, replacement_map[c.m]);
    }
  }
}

TEST(PatternHelpers, BackfillReplaceIgnoresADefenceOnAPointTheMoveCaptured)
{
  // X at (4,3) takes the ko stone (4,2) and puts the O stone (3,3) in
  // atari; O's only defence is to take back the ko at (4,2), a point that
  // holds O's stone again once X's move is taken back.
  position({".........", "...X.....", "..X.X....", "..XOX....", ".XO.O....",
                  "..XO.....", ".........", ".........", "........."});
  int m = at(4, 3);
  int str = at(3, 3);
  ASSERT_TRUE(trymove(m, BLACK, "test", NO_MOVE));
  int defense = NO_MOVE;
  int both = attack_and_defend(str, nullptr, nullptr, nullptr, &defense);
  popgo();
  ASSERT_TRUE(both);
  ASSERT_EQ(at(4, 2), defense);
  Unchanged before;
  backfill_replace(m, str);
  EXPECT_TRUE(before.holds());
  EXPECT_EQ(0, replacement_map[m]);
}

TEST(PatternHelpers, AttackEitherRegistersADoubleAtari)
{
  // The X stones (3,4) and (4,3) share the liberty (3,3).
  std::vector<std::string> rows = {
      ".........", ".........", "....O....", "....X....", "...XO....",
      "...O.....", ".........", ".........", "........."};
  std::vector<std::string> hopeless = rows;  // plus a lost X stone at (7,7)
  hopeless[6] = ".......O.";
  hopeless[7] = "......OXO";
  hopeless[8] = "......O.O";
  std::vector<std::string> suicide = rows;   // (0,0) is suicide for O
  suicide[0] = ".X.......";
  suicide[1] = "X........";
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int m;
    int b;
    bool registered;
  };
  const Case cases[] = {
      {"the double atari", rows, at(3, 3), at(4, 3), true},
      {"an atari X answers by connecting", rows, at(3, 5), at(4, 3), false},
      {"one of them is lost already", hopeless, at(3, 3), at(7, 7), false},
      {"O cannot play the move", suicide, at(0, 0), at(4, 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    position(c.rows);
    Unchanged before;
    test_attack_either_move(c.m, WHITE, at(3, 4), c.b);
    EXPECT_TRUE(before.holds());
    EXPECT_EQ(c.registered, move_reason_known(c.m, REASON_EITHER, -1) != 0);
    EXPECT_EQ(c.registered ? 1 : 0, next_either);
    if (c.registered) {
      EXPECT_EQ(at(3, 4) + at(4, 3), either_data[0].target1 + either_data[0].target2);
      EXPECT_EQ(PAIR_REASON_ATTACK, either_data[0].reason1);
    }
  }
}

}  // namespace

namespace {

// Loads the example of a pat_db pattern and returns its report with the
// move at m (false when there is none).
bool example_match(const char* name, int m, Match* out)
{
  for (const pattern_example* e = pat_examples; e->pattern >= 0; e++)
    if (strcmp(pat_db.pattern_array[e->pattern].pattern_name, name) == 0) {
      setup_example(*e);
      set_depth_values(level, 0);
    }
  for (const Match& found : match_like_consumer(&pat_db, WHITE, false))
    if (strcmp(found.pattern->pattern_name, name) == 0 && found.move() == m) {
      *out = found;
      return true;
    }
  return false;
}

void run_action(const Match& m)
{
  ASSERT_TRUE(m.pattern->autohelper_kinds & HAVE_ACTION);
  m.pattern->autohelper_fn(m.trans, m.move(), m.color, 1);
}

TEST(PatternHelperPatterns, ThrowInEdgeAtariFollowsUpItsX)
{
  Match m;
  ASSERT_TRUE(example_match("ED39", at(8, 1), &m));
  ASSERT_NE(nullptr, m.pattern->helper);
  Unchanged before;
  EXPECT_EQ(1, m.pattern->helper(m.pattern, m.trans, m.move(), WHITE));
  EXPECT_TRUE(before.holds());
  EXPECT_FLOAT_EQ(4.0f, move[at(8, 1)].followup_score);
}

TEST(PatternHelperPatterns, ThrashAroundAttachesOnlyForAHopelessWhite)
{
  Match m;
  ASSERT_TRUE(example_match("Th1", at(4, 4), &m));
  EXPECT_EQ(ATTR_MIN_MOVE_VALUE, m.pattern->attrs[0].attr_kind);
  number_of_dragons = 0;
  EXPECT_EQ(1, m.pattern->helper(m.pattern, m.trans, m.move(), WHITE));
  EXPECT_EQ(0, m.pattern->helper(m.pattern, m.trans, m.move(), BLACK));
  // A white dragon that lives elsewhere makes thrashing pointless.
  add_stone(at(8, 8), WHITE);
  fake_analysis();
  set_dragons({{at(8, 8), ALIVE}});
  EXPECT_EQ(0, m.pattern->helper(m.pattern, m.trans, m.move(), WHITE));
  number_of_dragons = 0;
  dragon2 = nullptr;
}

TEST(PatternHelperPatterns, DoubleAtariRegistersAnEitherMove)
{
  Match m;
  ASSERT_TRUE(example_match("DD1", at(3, 3), &m));
  run_action(m);
  EXPECT_TRUE(move_reason_known(at(3, 3), REASON_EITHER, -1));
  EXPECT_EQ(1, next_either);
}

TEST(PatternHelperPatterns, SenteExtensionGetsTheReverseFollowUp)
{
  Match m;
  ASSERT_TRUE(example_match("Sente13", at(5, 5), &m));
  run_action(m);
  EXPECT_FLOAT_EQ(4.0f, move[at(5, 5)].reverse_followup_score);
}

TEST(PatternHelperPatterns, SlowAtariIsReplacedByTheBlockAtTheHead)
{
  Match m;
  ASSERT_TRUE(example_match("RE13", at(8, 2), &m));
  Unchanged before;
  run_action(m);
  EXPECT_TRUE(before.holds());
  EXPECT_EQ(at(7, 3), replacement_map[at(8, 2)]);
}

TEST(PatternHelperPatterns, FirstLineBackfillIsAntisujiAndKeepsTheEscape)
{
  Match m;
  ASSERT_TRUE(example_match("AS3", at(8, 1), &m));
  run_action(m);
  EXPECT_TRUE(is_antisuji_move(at(8, 1)));
  EXPECT_FLOAT_EQ(0.1f, move[at(7, 3)].min_accepted_value);
}

TEST(PatternHelperPatterns, CrosscutOfACapturableStoneMarksItsCutstoneCount)
{
  // The X string (4,2)-(4,3) can be captured but saved at (3,3); after the
  // save X can still cut at (5,4).
  position({".........", ".........", ".........", "....OO...", "..XXOO...",
            "..OO.X...", "..OO.XX..", ".........", "........."});
  store_results(at(4, 3), WIN, at(3, 3), WIN, at(3, 3));
  const Match* cb7 = nullptr;
  std::vector<Match> found = match_like_consumer(&conn_db, MATCH_BY_ANCHOR, false);
  for (const Match& f : found)
    if (strcmp(f.pattern->pattern_name, "CB7") == 0 && f.move() == at(5, 4) && f.color == WHITE)
      cb7 = &f;
  ASSERT_NE(nullptr, cb7);
  ASSERT_TRUE(cb7->pattern->autohelper_kinds & HAVE_CONSTRAINT);
  EXPECT_NE(0, cb7->pattern->autohelper_fn(cb7->trans, cb7->move(), WHITE, 0));
  EXPECT_EQ(0, cb7->pattern->helper(cb7->pattern, cb7->trans, cb7->move(), WHITE));
  EXPECT_EQ(1, worm[at(4, 2)].cutstone2);
  EXPECT_EQ(1, worm[at(4, 3)].cutstone2);
}

}  // namespace

namespace {

TEST(PatternHelperPatterns, MirrorBreakReadsTheSequenceOnlyAgainstAMirror)
{
  // Black took the centre and copies every white move through it.
  std::vector<std::string> rows(9, ".........");
  const int black[][2] = {{0, 0}, {0, 3}, {1, 6}, {7, 1}, {0, 8}, {1, 1}};
  for (const auto& p : black) {
    rows[p[0]][p[1]] = 'X';
    rows[8 - p[0]][8 - p[1]] = 'O';
  }
  rows[4][4] = 'X';
  std::vector<std::string> broken = rows;
  broken[8][4] = 'O';  // one white stone without its black copy

  struct Case {
    const char* what;
    std::vector<std::string> rows;
    float komi_value;
    int accept;
  };
  const Case cases[] = {
      {"a mirror, no komi", rows, 0.0f, 1},
      {"a mirror, but White has komi", rows, 6.5f, 0},
      {"no longer a mirror", broken, 0.0f, 0},
  };
  float saved_komi = komi;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    position(c.rows);
    komi = c.komi_value;
    int reports = 0;
    for (const Match& f : match_like_consumer(&pat_db, WHITE, false))
      if (strcmp(f.pattern->pattern_name, "M1") == 0) {
        reports++;
        Unchanged before;
        EXPECT_EQ(c.accept, f.pattern->autohelper_fn(f.trans, f.move(), WHITE, 0) != 0);
        EXPECT_TRUE(before.holds());
      }
    EXPECT_EQ(4, reports) << "one report for each side of the centre stone";
  }
  komi = saved_komi;
}

}  // namespace

namespace {

TEST(PatternHelpers, ConnectAndCutCutsTheAtariStoneFromItsNeighbour)
{
  // O's string (4,4) has the liberties (5,4) and (3,4); X ataris at (5,4),
  // O extends to (3,4) and plays (3,5) beside the X stone (4,5).
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int result;
  };
  const Case cases[] = {
      {"the X stone beside is captured", {".........", ".........", ".........", ".........",
                                          "...XOXO..", ".....O...", ".........", ".........", "........."}, 1},
      {"X keeps both stones", {".........", ".........", ".........", ".........",
                               "...XOX...", ".........", ".........", ".........", "........."}, 0},
      {"X cannot give the atari", {".........", ".........", ".........", ".........",
                                   "...XOXO..", "...O.O...", "....O....", ".........", "........."}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    position(c.rows);
    ASSERT_TRUE(connect_and_cut_ready(at(4, 4), at(5, 4), at(3, 5)));
    Unchanged before;
    EXPECT_EQ(c.result, connect_and_cut_helper(at(4, 4), at(5, 4), at(3, 5)));
    EXPECT_TRUE(before.holds());
  }
  // No X stone beside (2,2) touches the O string: the call is not made.
  EXPECT_FALSE(connect_and_cut_ready(at(4, 4), at(5, 4), at(2, 2)));
  EXPECT_FALSE(connect_and_cut_ready(at(4, 3), at(5, 4), at(3, 5))) << "not O's two-liberty string";
}

TEST(PatternHelpers, ConnectAndCutTwoPlaysTheFirstStoneItself)
{
  // O plays (4,4); X ataris at (5,4); O escapes at (3,4) and plays (3,5):
  // the X stone (4,5) has only (4,6) left.
  const std::vector<std::string> trapped = {
      ".........", ".........", ".........", "......O..", "...X.X.O.",
      ".....OO..", ".........", ".........", "........."};
  std::vector<std::string> open = trapped;
  open[3] = ".........";
  open[4] = "...X.X...";
  open[5] = ".....O...";
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int result;
  };
  const Case cases[] = {
      {"the X stone cannot escape", trapped, 1},
      {"the X stone runs out", open, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    position(c.rows);
    ASSERT_TRUE(connect_and_cut2_ready(at(4, 4), at(5, 4), at(3, 5), WHITE));
    Unchanged before;
    EXPECT_EQ(c.result, connect_and_cut_helper2(at(4, 4), at(5, 4), at(3, 5), WHITE));
    EXPECT_TRUE(before.holds());
  }
  EXPECT_FALSE(connect_and_cut2_ready(at(4, 4), at(5, 4), at(2, 2), WHITE));
}

TEST(PatternHelpers, StonesInAtariNextToAString)
{
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int in_atari;
    int defendable;
  };
  // The O stone (4,4) and the X stone (4,5) beside it.
  const Case cases[] = {
      {"an X stone in atari that can run", {".........", ".........", ".........", ".....O...",
                                            "....OX...", ".....O...", ".........", ".........", "........."}, 1, 1},
      {"an X stone in atari that cannot run", {".........", ".........", ".........", ".....OO..",
                                               "....OX.O.", ".....OO..", ".........", ".........", "........."}, 1, 0},
      {"no X stone in atari", {".........", ".........", ".........", ".....O...",
                               "....OX...", ".........", ".........", ".........", "........."}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    position(c.rows);
    Unchanged before;
    EXPECT_EQ(c.in_atari, adjacent_to_stone_in_atari(at(4, 4)));
    EXPECT_EQ(c.defendable, adjacent_to_defendable_stone_in_atari(at(4, 4)));
    EXPECT_TRUE(before.holds());
  }
}

TEST(PatternHelpers, OwlThreatensAttackReadsTheDragonsOwlResults)
{
  position({".....", ".....", "..X..", ".....", "....."});
  int b = at(2, 2);
  int a = at(1, 2);
  struct Case {
    const char* what;
    int owl_status;
    int threat_status;
    int attack_point;
    int second_point;
    int result;
  };
  const Case cases[] = {
      {"critical, a kills", CRITICAL, UNCHECKED, a, 0, 1},
      {"critical, another point kills", CRITICAL, UNCHECKED, at(3, 2), 0, 0},
      {"a threatens to kill", ALIVE, CAN_THREATEN_ATTACK, a, 0, 1},
      {"a is the second threat", ALIVE, CAN_THREATEN_ATTACK, at(3, 2), a, 1},
      {"alive without threats", ALIVE, UNCHECKED, a, a, 0},
  };
  static dragon_info_record records[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    records[0] = dragon_info_record();
    records[0].owl_status = c.owl_status;
    records[0].owl_threat_status = c.threat_status;
    records[0].owl_attack_point = c.attack_point;
    records[0].owl_2nd_attack_point = c.second_point;
    dragon2 = records;
    number_of_dragons = 1;
    dragon[b].id = 0;
    EXPECT_EQ(c.result, owl_threatens_attack(a, b));
  }
  dragon[b].id = 5;
  EXPECT_EQ(0, owl_threatens_attack(a, b)) << "no record for the dragon";
  number_of_dragons = 0;
  dragon2 = nullptr;
}

}  // namespace

namespace {

TEST(PatternHelperPatterns, SlideUnderNeedsTheOwlAttackPoint)
{
  Match m;
  ASSERT_TRUE(example_match("EJ5", at(8, 3), &m));
  static dragon_info_record records[1];
  dragon2 = records;
  number_of_dragons = 1;
  for (int p : {at(6, 1), at(6, 2)})
    dragon[p].id = 0;
  struct Case {
    const char* what;
    int owl_status;
    int threat_status;
    int attack_point;
    int accept;
  };
  const Case cases[] = {
      {"the slide kills", CRITICAL, UNCHECKED, at(8, 3), 1},
      {"the slide threatens to kill", ALIVE, CAN_THREATEN_ATTACK, at(8, 3), 1},
      {"another point kills", CRITICAL, UNCHECKED, at(7, 3), 0},
      {"the pair lives", ALIVE, UNCHECKED, NO_MOVE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    records[0] = dragon_info_record();
    records[0].owl_status = c.owl_status;
    records[0].owl_threat_status = c.threat_status;
    records[0].owl_attack_point = c.attack_point;
    EXPECT_EQ(c.accept, m.pattern->autohelper_fn(m.trans, m.move(), WHITE, 0) != 0);
  }
  number_of_dragons = 0;
  dragon2 = nullptr;
}

}  // namespace

namespace {

// The mirror game read by the M family: the sixteen moves around the
// centre stone, O first and X copying each move through the centre, as
// (row, column) steps from the centre.
const int mirror_steps[16][2] = {
    {1, 0},  {-1, 0}, {1, 1},  {-1, -1}, {0, 1},   {0, -1}, {-1, 1}, {1, -1},
    {-2, 0}, {2, 0},  {2, -1}, {-2, 1},  {-2, -1}, {2, 1},  {1, -2}, {-1, 2}};

// Step (di, dj) from the centre of the 9x9 board turned by `turn` quarter
// turns.
int centre_step(int di, int dj, int turn)
{
  for (int k = 0; k < turn; k++) {
    int t = di;
    di = dj;
    dj = -t;
  }
  return at(4 + di, 4 + dj);
}

int stones_now()
{
  int n = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    n += IS_STONE(board[pos]);
  return n;
}

// A 9x9 mirror game: six stones of each colour away from the centre, the
// black centre stone, and the first `played` moves of the sequence (White
// is O), turned by `turn` quarter turns.
std::vector<std::string> mirror_game(int played, int turn)
{
  std::vector<std::string> rows(9, ".........");
  const int black[][2] = {{0, 0}, {0, 3}, {1, 6}, {7, 1}, {0, 8}, {1, 1}};
  for (const auto& p : black) {
    rows[p[0]][p[1]] = 'X';
    rows[8 - p[0]][8 - p[1]] = 'O';
  }
  rows[4][4] = 'X';
  for (int k = 0; k < played; k++) {
    int pos = centre_step(mirror_steps[k][0], mirror_steps[k][1], turn);
    rows[POS_ROW(pos)][POS_COL(pos)] = k % 2 == 0 ? 'O' : 'X';
  }
  return rows;
}

// Puts a stone of each colour on the position: (di, dj) from the centre
// for X and its mirror image for O (the mirror holds).
void add_mirrored_pair(std::vector<std::string>& rows, int di, int dj, int turn)
{
  int x = centre_step(di, dj, turn);
  int o = centre_step(-di, -dj, turn);
  rows[POS_ROW(x)][POS_COL(x)] = 'X';
  rows[POS_ROW(o)][POS_COL(o)] = 'O';
}

TEST(PatternHelperPatterns, MirrorSequencePlayedOutCapturesTheCentreString)
{
  for (int turn = 0; turn < 4; turn++) {
    SCOPED_TRACE(turn);
    position(mirror_game(0, turn));
    int stones = stones_now();
    int color = WHITE;
    for (const auto& s : mirror_steps) {
      ASSERT_TRUE(trymove(centre_step(s[0], s[1], turn), color, "mirror", NO_MOVE));
      color = OTHER_COLOR(color);
    }
    EXPECT_EQ(stones + 16, stones_now()) << "nothing captured on the way";
    EXPECT_EQ(2, countlib(at(4, 4)));
    EXPECT_EQ(WIN, attack(at(4, 4), nullptr));
    // The atari from the upper left is the capture: X's extension runs
    // into O's stones.
    ASSERT_TRUE(trymove(centre_step(-1, -2, turn), WHITE, "mirror", NO_MOVE));
    EXPECT_EQ(0, find_defense(at(4, 4), nullptr));
    while (stackp > 0)
      popgo();
  }
}

TEST(PatternHelperPatterns, MirrorFamilyReadsTheRestOfTheSequence)
{
  struct Family {
    const char* name;
    int played;       // moves of the sequence already on the board
    float min_value;  // ATTR_MIN_MOVE_VALUE
  };
  const Family family[] = {
      {"M2", 2, 40.0f}, {"M3", 4, 40.0f}, {"M4", 6, 40.0f},  {"M5", 8, 40.0f},
      {"M6", 10, 40.0f}, {"M7", 12, 70.0f}, {"M8", 14, 60.0f},
  };
  float saved_komi = komi;
  for (const Family& f : family) {
    SCOPED_TRACE(f.name);
    int turn = f.played / 2 % 4;
    std::vector<std::string> mirror = mirror_game(f.played, turn);
    std::vector<std::string> broken = mirror;
    broken[8][4] = 'O';  // a white stone without its black copy
    // Two X stones beside the two liberties the string will have (and
    // their white copies): whichever liberty O takes, X connects out at
    // the other; the mirror holds, the capture fails.
    std::vector<std::string> escape = mirror;
    add_mirrored_pair(escape, 0, -3, turn);
    add_mirrored_pair(escape, -1, -3, turn);
    struct Case {
      const char* what;
      const std::vector<std::string>& rows;
      float komi_value;
      int accept;
    };
    const Case cases[] = {
        {"a mirror, no komi", mirror, 0.0f, 1},
        {"a mirror, but White has komi", mirror, 0.5f, 0},
        {"no longer a mirror", broken, 0.0f, 0},
        {"a mirror, but X connects out", escape, 0.0f, 0},
    };
    int move = centre_step(mirror_steps[f.played][0], mirror_steps[f.played][1], turn);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      position(c.rows);
      komi = c.komi_value;
      int reports = 0;
      for (const Match& m : match_like_consumer(&pat_db, WHITE, false))
        if (strcmp(m.pattern->pattern_name, f.name) == 0) {
          reports++;
          EXPECT_EQ(move, m.move());
          EXPECT_EQ(ATTR_MIN_MOVE_VALUE, m.pattern->attrs[0].attr_kind);
          EXPECT_FLOAT_EQ(f.min_value, m.pattern->attrs[0].attr_arg.value);
          ASSERT_TRUE(m.pattern->autohelper_kinds & HAVE_CONSTRAINT);
          Unchanged before;
          EXPECT_EQ(c.accept, m.pattern->autohelper_fn(m.trans, m.move(), WHITE, 0) != 0);
          EXPECT_TRUE(before.holds());
        }
      EXPECT_EQ(1, reports) << "the stones already played fix the orientation";
    }
  }
  komi = saved_komi;
}

TEST(PatternHelperPatterns, MirrorSequenceEndIsMatchedWithoutEffect)
{
  position(mirror_game(16, 1));
  int reports = 0;
  for (const Match& m : match_like_consumer(&pat_db, WHITE, false))
    if (strcmp(m.pattern->pattern_name, "M9") == 0) {
      reports++;
      EXPECT_EQ(centre_step(-1, -2, 1), m.move());
      EXPECT_EQ(0, m.pattern->autohelper_kinds);
      EXPECT_EQ(nullptr, m.pattern->autohelper_fn);
      EXPECT_EQ(nullptr, m.pattern->helper);
      EXPECT_EQ(0u, m.pattern->class_bits);
      EXPECT_EQ(ATTR_END, m.pattern->attrs[0].attr_kind);
    }
  EXPECT_EQ(1, reports);
}

}  // namespace
