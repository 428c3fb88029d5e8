// The engine printf, point names, star points, board diagrams, the status
// and result names, and the assertion handler.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/analysis/analysis.h"
#include "fixtures.h"
#include "utils/random.h"

namespace {

// Formats through gfprintf into a string.
template <typename... Args>
std::string fmt(const char *format, Args... args)
{
  char *text = nullptr;
  size_t size = 0;
  FILE *f = open_memstream(&text, &size);
  gfprintf(f, format, args...);
  fclose(f);
  std::string result(text, size);
  free(text);
  return result;
}

std::string diagram_of(void (*draw)(FILE *))
{
  char *text = nullptr;
  size_t size = 0;
  FILE *f = open_memstream(&text, &size);
  draw(f);
  fclose(f);
  std::string result(text, size);
  free(text);
  return result;
}

}  // namespace

TEST(Gprintf, Conversions)
{
  // Each fmt call in the table runs as the array is built, so the board size must already be 19:
  // row names count down from board_size, so row 0 is "19".
  start_board(19);
  struct Case { std::string got, want; };
  // %1m takes one packed point and %m an (i, j) pair. %M pads to three characters, as in "J1 ".
  // Pass prints as "PASS", and any value off the board prints in brackets. Column letters skip I,
  // so column 8 is J. An unknown conversion prints a message between blank lines and output goes
  // on after it. A leading %o turns off the depth indentation.
  const Case cases[] = {
    {fmt("%1m", 0), "PASS"},
    {fmt("%1m", POINT_AT(0, 0)), "A19"},
    {fmt("%1m", POINT_AT(18, 8)), "J1"},
    {fmt("%1m", POINT_AT(3, 15)), "Q16"},
    {fmt("%1M", POINT_AT(18, 8)), "J1 "},
    {fmt("%1M", POINT_AT(3, 15)), "Q16"},
    {fmt("%1m", 20), "[20]"},
    {fmt("%1m", 421), "[421]"},
    {fmt("%1m", -5), "[-5]"},
    {fmt("%m", -1, -1), "PASS"},
    {fmt("%m", 19, 0), "[19,0]"},
    {fmt("%m", 3, -2), "[3,-2]"},
    {fmt("%m", 3, 15), "Q16"},
    {fmt("%M", 18, 0), "A1 "},
    {fmt("%2m", 0, 18), "T19"},
    {fmt("%2M", 10, 7), "H9 "},
    {fmt("%C %C %C", EMPTY, BLACK, WEAK_KO), "empty black weak_ko"},
    {fmt("%C", GRAY_WHITE), "gray_white"},
    {fmt("%H", (HashKey) 0xdeadbeefu), "deadbeef"},
    {fmt("%H", (HashKey) 31u), "1f"},
    {fmt("%c%d%s", 'x', -42, "yz"), "x-42yz"},
    {fmt("%f", 2.0 / 3.0), "0.67"},
    {fmt("%x", 255), "ff"},
    {fmt("a%qb"), "a\n\nUnknown format character 'q'\nb"},
    {fmt("100%%"), "100\n\nUnknown format character '%'\n"},
    {fmt("%1x%d", 7), "\n\nUnknown format string '1x'\n7"},
    {fmt("%2q"), "\n\nUnknown format string '2q'\n"},
    {fmt("%o%1m", POINT_AT(0, 0)), "A19"},
  };
  // The expected value goes first, so a failure shows the wanted text first.
  for (const Case &c : cases)
    EXPECT_EQ(c.want, c.got);

  // Setting board_size by hand renames the rows: on 9x9, POINT_AT(0, 8) becomes "J9" and column 9
  // falls off the board into brackets. The size goes back to 19 for the tests that follow.
  board_size = 9;
  EXPECT_EQ("J9", fmt("%1m", POINT_AT(0, 8)));
  EXPECT_EQ("[0,9]", fmt("%m", 0, 9));
  board_size = 19;
}

// Each trial move raises stackp, and output gains two spaces per level: three moves give six
// spaces. At depth 20 the expected indent is 32 spaces, not 40.
TEST(Gprintf, IndentsByReadingDepth)
{
  start_board(19);
  // The first three moves go on row 0 at columns 0, 2 and 4, so all of them are legal.
  for (int k = 0; k < 3; k++)
    ASSERT_TRUE(trymove(POINT_AT(0, 2 * k), BLACK, "indent", 0));
  EXPECT_EQ("      x", fmt("x"));
  EXPECT_EQ("x", fmt("%ox"));
  // gprintf writes to stderr with the same indentation, and the test expects it to return 1.
  testing::internal::CaptureStderr();
  EXPECT_EQ(1, gprintf("%s", "y"));
  EXPECT_EQ("      y", testing::internal::GetCapturedStderr());
  // The moves for k = 3..19 go to row 2 + k/9, column 2*(k%9). For example, k = 10 lands on row 3,
  // column 2, so no two moves share a point.
  for (int k = 3; k < 20; k++)
    ASSERT_TRUE(trymove(POINT_AT(2 + k / 9, 2 * (k % 9)), BLACK, "indent", 0));
  EXPECT_EQ(std::string(32, ' ') + "z", fmt("z"));
  // Undoing every trial move brings stackp back to 0, so the mprintf check below and later tests
  // run unindented.
  while (stackp > 0)
    popgo();

  // mprintf writes to stdout; on 19x19, POINT_AT(18, 0) is A1.
  testing::internal::CaptureStdout();
  mprintf("%1m", POINT_AT(18, 0));
  EXPECT_EQ("A1", testing::internal::GetCapturedStdout());
}

TEST(Locations, NamesAndParsing)
{
  start_board(19);
  // location_to_string spells a pass "Pass", while %1m prints "PASS".
  EXPECT_STREQ("Pass", location_to_string(0));
  EXPECT_STREQ("A19", location_to_string(POINT_AT(0, 0)));
  EXPECT_STREQ("Q16", location_to_string(POINT_AT(3, 15)));
  EXPECT_STREQ("J1", location_to_string(POINT_AT(18, 8)));
  // Five bytes hold the longest name checked here, "Pass", plus its terminator.
  char buf[5];
  location_to_buffer(POINT_AT(18, 18), buf);
  EXPECT_STREQ("T1", buf);
  location_to_buffer(0, buf);
  EXPECT_STREQ("Pass", buf);

  int i = -9, j = -9;
  EXPECT_EQ(1, string_to_location(19, "q16", &i, &j));
  EXPECT_EQ(3, i);
  EXPECT_EQ(15, j);
  EXPECT_EQ(1, string_to_location(19, "I5", &i, &j));
  EXPECT_EQ(7, j);
  int hi, hj;
  EXPECT_EQ(1, string_to_location(19, "h5", &hi, &hj));
  EXPECT_EQ(j, hj);
  EXPECT_EQ(i, hi);
  // Rejected inputs are row 0, row 20, a reversed name, an empty name, a column past T, a missing
  // row, and U.
  for (const char *bad : {"a0", "a20", "5a", "", "z3", "a", "U5"})
    EXPECT_EQ(0, string_to_location(19, bad, &i, &j)) << bad;
  // On 9x9, J is the last column, so K9 is rejected.
  EXPECT_EQ(1, string_to_location(9, "J9", &i, &j));
  EXPECT_EQ(0, string_to_location(9, "K9", &i, &j));
}

TEST(Locations, NamesFollowTheBoardSize)
{
  start_board(19);
  EXPECT_STREQ("A19", location_to_string(POINT_AT(0, 0)));
  start_board(9);
  EXPECT_STREQ("A9", location_to_string(POINT_AT(0, 0)));
  start_board(19);
}

TEST(StarPoints, BySize)
{
  // The lambda sets the global board_size, then scans rows and columns in order, so star points
  // come back sorted row-major.
  auto stars = [](int size) {
    board_size = size;
    std::vector<std::pair<int, int>> found;
    for (int i = 0; i < size; i++)
      for (int j = 0; j < size; j++)
        if (is_hoshi_point(i, j))
          found.push_back({i, j});
    return found;
  };
  using P = std::vector<std::pair<int, int>>;
  // 9x9 has four points on the third line plus the centre; 10x10 has no centre; 5x5 uses the
  // second line; 3x3 has only the centre; 4x4 has none.
  EXPECT_EQ(P({{2, 2}, {2, 6}, {4, 4}, {6, 2}, {6, 6}}), stars(9));
  EXPECT_EQ(P({{2, 2}, {2, 7}, {7, 2}, {7, 7}}), stars(10));
  EXPECT_EQ(P({{1, 1}, {1, 3}, {2, 2}, {3, 1}, {3, 3}}), stars(5));
  EXPECT_EQ(P({{1, 1}}), stars(3));
  EXPECT_EQ(P(), stars(4));
  EXPECT_EQ(9u, stars(13).size());
  EXPECT_EQ(9u, stars(19).size());
  // board_size is still 19 from the last stars call, so (3, 9) is a side star point of the 19
  // board.
  EXPECT_TRUE(is_hoshi_point(3, 9));
  EXPECT_EQ(4u, stars(12).size());
  board_size = 19;
}

TEST(Diagrams, PlainBoardWithCaptureLines)
{
  setup_board({".....",
               ".XO..",
               ".....",
               ".....",
               "....."});
  // white_captured counts captured white stones, so it appears on BLACK's line (3), and
  // black_captured appears on WHITE's (2).
  white_captured = 3;
  black_captured = 2;
  // Empty star points draw as '+', so C4 of the 5x5 board and the centre show '+'. The capture
  // lines sit beside rows 2 and 1.
  std::string got = diagram_of(simple_showboard);
  EXPECT_EQ("   A B C D E"
            "\n 5 . . . . . 5"
            "\n 4 . X O + . 4"
            "\n 3 . . + . . 3"
            "\n 2 . + . + . 2     WHITE (O) has captured 2 stones"
            "\n 1 . . . . . 1     BLACK (X) has captured 3 stones"
            "\n   A B C D E", got);
  white_captured = black_captured = 0;
}

TEST(Diagrams, ShowboardModes)
{
  setup_board({".........",
               ".XX....O.",
               ".........",
               ".........",
               ".........",
               ".........",
               ".X.......",
               ".........",
               "........."});
  // Three dragons: two black, one white.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    // Stones get their string's origin, and empty points are their own origin. That gives the
    // three dragons that mode 1 labels.
    dragon[pos].origin = IS_STONE(board[pos]) ? find_origin(pos) : pos;
    dragon[pos].crude_status = ALIVE;
    dragon[pos].status = DEAD;
  }
  testing::internal::CaptureStderr();
  // Mode 1 labels dragons: the black ones get capital letters in scan order, the white one a
  // lowercase letter.
  showboard(1);
  std::string got = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, got.find("\n 8 . A A . . . . z . 8")) << got;
  EXPECT_NE(std::string::npos, got.find("\n 3 . B + . . . + . . 3")) << got;

  testing::internal::CaptureStderr();
  showboard(0);
  got = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, got.find("\n 8 . X X . . . . O . 8")) << got;
  EXPECT_NE(std::string::npos, got.find("WHITE (O) has captured 0 stones")) << got;

  // Being static, the array starts zeroed. showboard(3) reads dragon2, which is reset to nullptr
  // right after the call.
  static dragon_info_record infos[3];
  dragon2 = infos;
  testing::internal::CaptureStderr();
  showboard(3);
  got = testing::internal::GetCapturedStderr();
  dragon2 = nullptr;
  EXPECT_NE(std::string::npos, got.find(" 5    green=alive")) << got;
  EXPECT_NE(std::string::npos, got.find(" 1    magenta=unchecked")) << got;

  // In mode 2, the black eye at A9 draws 'x', the marginal black eye at B9 '!', and the white eye
  // at J9 'o'.
  black_eye[POINT_AT(0, 0)].color = BLACK;
  black_eye[POINT_AT(0, 1)].color = BLACK;
  black_eye[POINT_AT(0, 1)].is_marginal = 1;
  white_eye[POINT_AT(0, 8)].color = WHITE;
  testing::internal::CaptureStderr();
  showboard(2);
  got = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, got.find("\n 9 x ! . . . . . . o 9")) << got;
  // Clearing these globals keeps the eye and dragon data out of later tests.
  memset(black_eye, 0, sizeof black_eye);
  memset(white_eye, 0, sizeof white_eye);
  memset(dragon, 0, sizeof dragon);
}

TEST(Diagrams, PointByPoint)
{
  start_board(5);
  testing::internal::CaptureStderr();
  // A zero character falls back to '.' or, on star points, '+'. Unlike simple_showboard, each row
  // here ends with a space, and the diagram ends with a newline.
  start_draw_board();
  for (int i = 0; i < 5; i++)
    for (int j = 0; j < 5; j++)
      draw_color_char(i, j, i == 0 && j == 0 ? 'X' : 0, 0);
  end_draw_board();
  std::string got = testing::internal::GetCapturedStderr();
  EXPECT_EQ("   A B C D E"
            "\n 5 X . . . . 5 "
            "\n 4 . + . + . 4 "
            "\n 3 . . + . . 3 "
            "\n 2 . + . + . 2 "
            "\n 1 . . . . . 1 "
            "\n   A B C D E\n", got);
}

TEST(Names, StatusAndResult)
{
  EXPECT_STREQ("alive in seki", status_to_string(ALIVE_IN_SEKI));
  EXPECT_STREQ("dead", status_to_string(DEAD));
  EXPECT_STREQ("dame", status_to_string(DAME));
  EXPECT_STREQ("can threaten defense", status_to_string(CAN_THREATEN_DEFENSE));
  EXPECT_STREQ("WIN", result_to_string(WIN));
  EXPECT_STREQ("0", result_to_string(0));
  EXPECT_STREQ("KO_B", result_to_string(KO_B));
  // Results outside the named range, such as 6 and -1, map to "ERROR".
  EXPECT_STREQ("ERROR", result_to_string(6));
  EXPECT_STREQ("ERROR", result_to_string(-1));
  EXPECT_EQ(KO_A, REVERSE_RESULT(KO_B));
  EXPECT_STREQ("gray_black", color_to_string(GRAY_BLACK));
}

// ---------------------------------------------------------------------------
// The assertion handler

namespace {

// The setup stones, a move and a pass give the record an AW/AB header and two moves. The trial
// move at E5 leaves stackp at 1, so ASSERT1 fails and names C7, which is POINT_AT(2, 2) on 9x9.
void fail_on_a_played_game()
{
  start_board(9);
  set_random_seed(4242);
  add_stone(POINT_AT(0, 0), WHITE);
  add_stone(POINT_AT(8, 8), BLACK);
  play_move(POINT_AT(2, 2), BLACK);
  play_move(PASS_MOVE, WHITE);
  ASSERT_TRUE(trymove(POINT_AT(4, 4), BLACK, "crash", 0));
  int pos = POINT_AT(2, 2);
  ASSERT1(stackp == 0, pos);
}

void fail_on_a_small_empty_board()
{
  start_board(7);
  // MK_ASSERT carries no position, so the report says "near PASS".
  MK_ASSERT(board_size == 19);
}

}  // namespace

TEST(AbortgoDeathTest, ReportsConditionStackBoardAndRecord)
{
  // The report holds the failed condition and its source place, the trial-move stack ("B:E5"), the
  // board, the game record with setup and moves, and the seed, in that order.
  EXPECT_DEATH(fail_on_a_played_game(),
               "\n\n\\*\\*\\*assertion failure:\n"
               ".*printutils_test.cpp:[0-9]+ - stackp == 0 near C7\\*\\*\\*\n\n"
               "B:E5 \n"
               "   A B C D E F G H J\n"
               " 9 O \\. \\. .*"
               " 7 \\. \\. X .*"
               "\\(;GM\\[1\\]FF\\[4\\]SZ\\[9\\]KM\\[0\\.0\\]GN\\[Mokan 3\\.6 stepped on a bug\\]\n"
               "AW\\[aa\\]\nAB\\[ii\\]\n;B\\[cc\\];W\\[\\]\n\\)\n"
               "mokan 3\\.6 \\(seed 4242\\): You stepped on a bug\\.\n"
               "Please mail this message, including the debug output above, to .*@.*\n");
}

TEST(AbortgoDeathTest, SmallBoardHasNoMailRequest)
{
  // No seed is set here, so any seed is accepted. The empty 7x7 game's record holds only the
  // header, and the output must end right after the line naming the seed.
  EXPECT_DEATH(fail_on_a_small_empty_board(),
               "board_size == 19 near PASS\\*\\*\\*\n\n\n"
               "   A B C D E F G.*"
               "\\(;GM\\[1\\]FF\\[4\\]SZ\\[7\\]KM\\[0\\.0\\]GN\\[Mokan 3\\.6 stepped on a bug\\]\n\\)\n"
               "mokan 3\\.6 \\(seed [0-9-]+\\): You stepped on a bug\\.\n\n$");
}

TEST(AbortgoDeathTest, BrokenPreconditionsAreFatal)
{
  start_board(9);
  // Each broken precondition dies with the condition's text; positional checks also name the
  // point. Here that is an empty point for countlib, 500 off the board, colour 7, point 421, and a
  // move on an occupied point.
  EXPECT_DEATH(countlib(POINT_AT(4, 4)), "IS_STONE\\(board\\[str\\]\\) near E5");
  EXPECT_DEATH(trymove(500, BLACK, "off", 0), "ON_BOARD1\\(pos\\) near \\[500\\]");
  EXPECT_DEATH(color_to_string(7), "color < NUM_KOMASTER_STATES");
  EXPECT_DEATH(location_to_string(421), "pos >= 0 && pos < BOARDSIZE");
  play_move(POINT_AT(4, 4), BLACK);
  EXPECT_DEATH(play_move(POINT_AT(4, 4), WHITE),
               "pos == PASS_MOVE \\|\\| board\\[pos\\] == EMPTY");
}
