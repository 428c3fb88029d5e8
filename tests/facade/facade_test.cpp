// The engine facade: moves in rows and columns, node replay, game
// information, record replay with its stopping points, and the refusal of
// records that would otherwise reach an engine assertion.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/board/board.h"
#include "engine/board/settings.h"
#include "engine/mokan.h"
#include "engine/reading/reading.h"

namespace {

class Facade : public testing::Test {
protected:
  static void SetUpTestSuite() { init_mokan(1.0f, 1); }
  void SetUp() override { mokan_clear_board(9); }

  Gameinfo info{};
  SGFTree tree{};

  SGFNode *load(const std::string &text)
  {
    sgftree_free(&tree);
    tree.root = readsgfstring(text.data(), text.size());
    tree.lastnode = nullptr;
    return tree.root;
  }
  void TearDown() override { sgftree_free(&tree); }

  static int at(int i, int j) { return board[21 + 20 * i + j]; }
};

TEST_F(Facade, PassRaisesTheMoveNumber)
{
  mokan_play_move(-1, -1, BLACK);
  EXPECT_EQ(movenum, 1);
  EXPECT_EQ(mokan_get_move_number(), 1);
  mokan_play_move(4, 4, WHITE);
  EXPECT_EQ(at(4, 4), WHITE);
  EXPECT_EQ(mokan_undo_move(1), 1);
  EXPECT_EQ(at(4, 4), EMPTY);
  EXPECT_EQ(mokan_undo_move(2), 0);
}

TEST_F(Facade, BadInputIsRefusedNotAsserted)
{
  testing::internal::CaptureStderr();
  mokan_clear_board(25);
  mokan_clear_board(4);
  mokan_play_move(9, 0, BLACK);
  mokan_play_move(0, -1, BLACK);
  mokan_play_move(2, 2, BLACK);
  mokan_play_move(2, 2, WHITE);  // occupied
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(board_size, 9);
  EXPECT_EQ(movenum, 1);
  EXPECT_EQ(at(2, 2), BLACK);
  EXPECT_NE(err.find("Board size 25 refused"), std::string::npos);
  EXPECT_NE(err.find("occupied"), std::string::npos);
  EXPECT_EQ(mokan_is_legal(9, 9, BLACK), 0);
  EXPECT_EQ(mokan_is_legal(-1, -1, BLACK), 1);
  EXPECT_EQ(mokan_is_legal(2, 2, WHITE), 0);
}

TEST_F(Facade, NodePoints)
{
  SGFNode *root = load("(;W[];AW[cd];B[];AB[ee]B[])");
  int i, j;
  SGFNode *pass = root;
  EXPECT_EQ(mokan_get_sgfnode_xy(pass, &i, &j), 0);
  EXPECT_EQ(mokan_get_sgfnode_xy(root->child, &i, &j), 1);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(j, 2);
  EXPECT_EQ(mokan_get_sgfnode_xy(root->child->child, &i, &j), 0);
  // A pass after a stone does not hide the stone's point.
  EXPECT_EQ(mokan_get_sgfnode_xy(root->child->child->child, &i, &j), 1);
  EXPECT_EQ(i, 4);
  EXPECT_EQ(j, 4);
  SGFNode *c = load("(;C[hello]C[again];B[aa])");
  EXPECT_STREQ(mokan_get_sgfnode_comment(c), "hello");
  EXPECT_EQ(mokan_get_sgfnode_comment(c->child), nullptr);
}

TEST_F(Facade, PlaySgfNode)
{
  SGFNode *root = load("(;AB[cc]AW[dd];B[ee];PL[W];PL[2];PL[b];W[tt];B[ab])");
  EXPECT_EQ(mokan_play_sgfnode(root, BLACK), BLACK);
  EXPECT_EQ(at(2, 2), BLACK);
  EXPECT_EQ(at(3, 3), WHITE);
  SGFNode *n = root->child;
  EXPECT_EQ(mokan_play_sgfnode(n, BLACK), WHITE);
  EXPECT_EQ(at(4, 4), BLACK);
  n = n->child;
  EXPECT_EQ(mokan_play_sgfnode(n, BLACK), WHITE);
  n = n->child;
  EXPECT_EQ(mokan_play_sgfnode(n, BLACK), WHITE);  // PL[2] is white
  n = n->child;
  EXPECT_EQ(mokan_play_sgfnode(n, WHITE), BLACK);
  n = n->child;
  int before = movenum;
  EXPECT_EQ(mokan_play_sgfnode(n, WHITE), BLACK);  // tt: a pass on 9x9
  EXPECT_EQ(movenum, before + 1);
  EXPECT_STREQ(mokan_sgf_error(), "");
}

TEST_F(Facade, PlaySgfNodeRefusesBadPoints)
{
  SGFNode *root = load("(;AB[cc];B[cc];W[ak];AW[zz];B[dd])");
  mokan_play_sgfnode(root, BLACK);
  testing::internal::CaptureStderr();
  EXPECT_EQ(mokan_play_sgfnode(root->child, BLACK), BLACK);  // occupied
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string(mokan_sgf_error()).find("occupied"), std::string::npos);
  EXPECT_NE(err.find("occupied"), std::string::npos);
  EXPECT_EQ(movenum, 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(mokan_play_sgfnode(root->child->child, WHITE), WHITE);  // one coordinate
  EXPECT_NE(std::string(mokan_sgf_error()).find("malformed"), std::string::npos);
  mokan_play_sgfnode(root->child->child->child, WHITE);  // zz is off the board
  testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string(mokan_sgf_error()).find("not on the board"),
            std::string::npos);
  EXPECT_EQ(stones_on_board(BLACK | WHITE), 1);
}

TEST_F(Facade, GameinfoClearAndHeader)
{
  gameinfo_clear(&info, 13, 6.5f);
  EXPECT_EQ(board_size, 13);
  EXPECT_FLOAT_EQ(komi, 6.5f);
  EXPECT_EQ(info.to_move, BLACK);
  EXPECT_EQ(info.computer_player, WHITE);
  EXPECT_EQ(info.game_record.root, nullptr);

  EXPECT_EQ(gameinfo_load_sgfheader(&info, load("(;SZ[7]KM[0.5]HA[3])")), 1);
  EXPECT_EQ(board_size, 7);
  EXPECT_FLOAT_EQ(komi, 0.5f);
  EXPECT_EQ(info.handicap, 3);
  EXPECT_EQ(gameinfo_load_sgfheader(&info, load("(;HA[-2])")), 1);
  EXPECT_EQ(board_size, 19);
  EXPECT_FLOAT_EQ(komi, 5.5f);
  EXPECT_EQ(info.handicap, 0);
  EXPECT_EQ(gameinfo_load_sgfheader(&info, load("(;SZ[9])")), 0);
}

TEST_F(Facade, UnreasonableHeadersAreRefused)
{
  struct Case {
    const char *record, *message, *error;
  } cases[] = {
    {"(;SZ[19]HA[400])", " Handicap HA[400] is unreasonable.\n Modify SGF file.\n",
     "handicap HA[400] is unreasonable"},
    {"(;SZ[25])", " Board size SZ[25] is not supported.\n",
     "board size SZ[25] is outside 5..19"},
    {"(;SZ[4])", " Board size SZ[4] is not supported.\n",
     "board size SZ[4] is outside 5..19"},
  };
  for (const Case &c : cases) {
    mokan_clear_board(9);
    mokan_play_move(4, 4, BLACK);
    testing::internal::CaptureStderr();
    EXPECT_EQ(gameinfo_load_sgfheader(&info, load(c.record)), -1) << c.record;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_STREQ(mokan_sgf_error(), c.error);
    EXPECT_EQ(board_size, 9);  // nothing changed
    EXPECT_EQ(at(4, 4), BLACK);
  }
  info.handicap = 0;
  EXPECT_EQ(gameinfo_play_sgftree(&info, &tree, nullptr), EMPTY);
  EXPECT_EQ(board_size, 9);
}

TEST_F(Facade, ReplayStopsWhereAsked)
{
  const char *record =
      "(;SZ[19];B[pd];W[dp];B[cc];W[qq];B[dd])";
  struct Case {
    const char *until;
    int moves, next;
  } cases[] = {
    {nullptr, 5, WHITE}, {"3", 2, BLACK}, {"C17", 2, BLACK}, {"c17", 2, BLACK},
    {"D4", 1, WHITE}, {"Q16", 0, BLACK}, {"99", 5, WHITE}, {"1", 0, BLACK},
  };
  for (const Case &c : cases) {
    info.handicap = 0;
    load(record);
    int next = gameinfo_play_sgftree(&info, &tree, c.until);
    EXPECT_EQ(next, c.next) << (c.until ? c.until : "all");
    EXPECT_EQ(movenum, c.moves) << (c.until ? c.until : "all");
    EXPECT_STREQ(mokan_sgf_error(), "");
    if (c.until && c.moves < 5) {
      // The cursor is on the last node played.
      int n = 0;
      for (SGFNode *x = tree.lastnode; x->parent; x = x->parent)
        n++;
      EXPECT_EQ(n, c.moves);
      EXPECT_EQ(info.to_move, c.next);
    }
  }
}

TEST_F(Facade, ReplayKomiHandicapAndSetup)
{
  info.handicap = 0;
  load("(;SZ[9]AB[cc][gg]AW[ee];W[cg])");
  EXPECT_EQ(gameinfo_play_sgftree(&info, &tree, nullptr), BLACK);
  EXPECT_FLOAT_EQ(komi, 5.5f);
  EXPECT_EQ(at(2, 2), BLACK);
  EXPECT_EQ(at(4, 4), WHITE);
  EXPECT_EQ(at(6, 2), WHITE);

  info.handicap = 2;
  load("(;SZ[9];B[ee])");
  gameinfo_play_sgftree(&info, &tree, nullptr);
  EXPECT_FLOAT_EQ(komi, 0.5f);

  info.handicap = 0;
  load("(;SZ[9]HA[2]KM[0.5])");
  EXPECT_EQ(gameinfo_play_sgftree(&info, &tree, nullptr), WHITE);
  EXPECT_EQ(info.handicap, 2);
  EXPECT_EQ(info.to_move, WHITE);

  // Handicap without setup stones: placed before white's first move.
  info.handicap = 0;
  load("(;SZ[9]HA[2];W[ee];B[cc])");
  EXPECT_EQ(gameinfo_play_sgftree(&info, &tree, nullptr), WHITE);
  EXPECT_EQ(stones_on_board(BLACK), 3);
  EXPECT_EQ(at(4, 4), WHITE);
  EXPECT_EQ(movenum, 2);

  // Rotation: rot 2 turns the board half round.
  info.handicap = 0;
  load("(;SZ[9];B[ab])");
  gameinfo_play_sgftree_rot(&info, &tree, nullptr, 2);
  EXPECT_EQ(at(7, 8), BLACK);
}

TEST_F(Facade, ReplayStopsAtABadMoveAndSaysSo)
{
  info.handicap = 0;
  load("(;SZ[9];B[cc];W[dd];B[dd];W[ee])");
  testing::internal::CaptureStderr();
  EXPECT_EQ(gameinfo_play_sgftree(&info, &tree, nullptr), BLACK);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("WARNING: Move off board or on occupied position found in "
                     "sgf-file.\nMove at D6 ignored, trying to proceed.\n"),
            std::string::npos) << err;
  EXPECT_EQ(movenum, 2);
  EXPECT_EQ(at(2, 2), BLACK);
  EXPECT_EQ(at(3, 3), WHITE);
  EXPECT_EQ(at(4, 4), EMPTY);
  EXPECT_STREQ(mokan_sgf_error(), "move 3 onto the occupied point dd");

  load("(;SZ[9];B[cc];W[ak])");
  testing::internal::CaptureStderr();
  EXPECT_EQ(gameinfo_play_sgftree(&info, &tree, nullptr), WHITE);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(movenum, 1);
  EXPECT_STREQ(mokan_sgf_error(), "malformed move \"ak\" at move 2");

  load("(;SZ[9]AB[cc]AB[cc];B[dd])");
  testing::internal::CaptureStderr();
  EXPECT_EQ(gameinfo_play_sgftree(&info, &tree, nullptr), WHITE);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Illegal SGF! attempt to add a stone at occupied point C7"),
            std::string::npos) << err;
  EXPECT_EQ(movenum, 1);
  EXPECT_NE(std::string(mokan_sgf_error()), "");
}

// AE removes the stones it names, in every way a record reaches the board.
TEST_F(Facade, RemovedStones)
{
  const char *record = "(;SZ[9]AB[cc][dd][ee]AW[gg];AE[dd][gg][aa];B[ff])";
  info.handicap = 0;
  load(record);
  EXPECT_EQ(gameinfo_play_sgftree(&info, &tree, nullptr), WHITE);
  EXPECT_STREQ(mokan_sgf_error(), "");  // AE on an empty point is harmless
  EXPECT_EQ(at(3, 3), EMPTY);
  EXPECT_EQ(at(6, 6), EMPTY);
  EXPECT_EQ(at(2, 2), BLACK);
  EXPECT_EQ(at(4, 4), BLACK);
  EXPECT_EQ(at(5, 5), BLACK);

  mokan_clear_board(9);
  int to_move = BLACK;
  for (SGFNode *n = load(record); n; n = n->child)
    to_move = mokan_play_sgfnode(n, to_move);
  EXPECT_EQ(at(3, 3), EMPTY);
  EXPECT_EQ(stones_on_board(BLACK | WHITE), 3);

  int until = 99;
  SGFNode *node = nullptr;
  load("(;SZ[9]AB[aa:cc];AE[bb:cc];B[ee])");
  EXPECT_EQ(mokan_play_sgftree(&tree, &until, &node), WHITE);
  EXPECT_EQ(stones_on_board(BLACK), 6);
  EXPECT_EQ(at(1, 1), EMPTY);
  EXPECT_EQ(at(2, 2), EMPTY);
}

// A setup stone that would leave a string without liberties (its own or a
// neighbour's) is skipped in every way a record reaches the board, so the
// position stays one the readers can work on.
TEST_F(Facade, SetupNeverLeavesAStringWithoutLiberties)
{
  // White A1 is shut in by black B1 and A2: the last black stone is skipped.
  // Then a white stone on a point black surrounds is skipped too.
  const char *record = "(;SZ[9]AW[ai]AB[bi][ah];AB[ee][dd][fd][ec]AW[ed];B[gg])";
  info.handicap = 0;
  load(record);
  testing::internal::CaptureStderr();
  EXPECT_EQ(gameinfo_play_sgftree(&info, &tree, nullptr), WHITE);
  testing::internal::GetCapturedStderr();
  EXPECT_STREQ(mokan_sgf_error(),
               "setup stone at ah would leave a string without liberties: skipped");
  EXPECT_EQ(at(8, 0), WHITE);
  EXPECT_EQ(at(7, 0), EMPTY);
  EXPECT_EQ(at(3, 4), EMPTY);
  EXPECT_EQ(at(4, 4), BLACK);
  EXPECT_EQ(movenum, 1);
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (IS_STONE(board[pos])) {
      EXPECT_GT(countlib(pos), 0) << pos;
    }
  }

  mokan_clear_board(9);
  int to_move = BLACK;
  testing::internal::CaptureStderr();
  for (SGFNode *n = load(record); n; n = n->child)
    to_move = mokan_play_sgfnode(n, to_move);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(at(7, 0), EMPTY);
  EXPECT_EQ(at(3, 4), EMPTY);

  int until = 99;
  SGFNode *node = nullptr;
  load(record);
  EXPECT_EQ(mokan_play_sgftree(&tree, &until, &node), WHITE);
  EXPECT_STREQ(mokan_sgf_error(), "setup point \"ah\" skipped");
  EXPECT_EQ(at(7, 0), EMPTY);
  EXPECT_EQ(at(3, 4), EMPTY);
  EXPECT_EQ(stones_on_board(BLACK | WHITE), 7);
}

// Moves the rules forbid are refused like a move onto a stone: the replay
// ends before them with the reason, and nothing is captured by them.
TEST_F(Facade, IllegalMovesInRecordsAreRefused)
{
  struct Case {
    const char *record, *error;
    int moves, captured;
  } cases[] = {
    // White fills the corner between two black stones.
    {"(;SZ[9]AB[ba][ab];B[ee];W[aa];B[gg])", "move 2 at aa is a suicide", 1, 0},
    // A suicide of two stones.
    {"(;SZ[9]AB[ca][bb][ab]AW[ba];W[aa];B[ee])", "move 1 at aa is a suicide", 0,
     0},
    // White takes the ko; black retakes at once.
    {"(;SZ[5]AB[ba][ab][bc][cb]AW[ca][cc][db];W[bb];B[cb])",
     "move 2 at cb retakes the ko at once", 1, 1},
  };
  for (const Case &c : cases) {
    info.handicap = 0;
    load(c.record);
    testing::internal::CaptureStderr();
    gameinfo_play_sgftree(&info, &tree, nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_STREQ(mokan_sgf_error(), c.error) << c.record;
    EXPECT_NE(err.find("Illegal move"), std::string::npos) << err;
    EXPECT_EQ(movenum, c.moves) << c.record;
    EXPECT_EQ(white_captured + black_captured, c.captured) << c.record;

    // Node by node the illegal move is skipped and the next one played.
    mokan_clear_board(board_size);
    int to_move = BLACK;
    testing::internal::CaptureStderr();
    std::string problems;
    for (SGFNode *n = tree.root; n; n = n->child) {
      to_move = mokan_play_sgfnode(n, to_move);
      problems += mokan_sgf_error();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_NE(problems.find("skipped"), std::string::npos) << c.record;
    EXPECT_EQ(white_captured + black_captured, c.captured) << c.record;

    int until = 99;
    SGFNode *node = nullptr;
    mokan_play_sgftree(&tree, &until, &node);
    EXPECT_EQ(until, c.moves) << c.record;
  }
}

// Point values other than two lower-case letters are reported, never read
// as some other point; a point off the board in both letters is a pass.
TEST_F(Facade, MalformedPointValuesAreReported)
{
  struct Case {
    const char *record, *error;
    int moves, stones;
  } cases[] = {
    {"(;SZ[9]AB[abc]AB[cc];B[ee])", "setup point \"abc\" is not on the board",
     1, 2},
    {"(;SZ[9]AB[AA]AB[cc];B[ee])", "setup point \"AA\" is not on the board",
     1, 2},
    {"(;SZ[9]AB[cc];B[eee];W[dd])", "malformed move \"eee\" at move 1", 0, 1},
    {"(;SZ[9]AB[cc];B[EE];W[dd])", "malformed move \"EE\" at move 1", 0, 1},
    {"(;SZ[9]AB[bc:aa];B[ee])", "setup point \"bc:aa\" is not on the board", 1, 1},
    {"(;SZ[9];B[zz];W[ee])", "move 1 \"zz\" is off the board: played as a pass",
     2, 1},
    {"(;SZ[9];B[tt];W[ee];B[])", "", 3, 1},
  };
  for (const Case &c : cases) {
    info.handicap = 0;
    load(c.record);
    testing::internal::CaptureStderr();
    gameinfo_play_sgftree(&info, &tree, nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(mokan_sgf_error(), c.error) << c.record;
    EXPECT_EQ(movenum, c.moves) << c.record;
    EXPECT_EQ(stones_on_board(BLACK | WHITE), c.stones) << c.record;
  }
}

// A record whose root cannot be played is refused whole: the game on the
// board stays as it was and the reason is on the error text.
TEST_F(Facade, RefusedRecordsLeaveTheGameAsItWas)
{
  struct Case {
    const char *record, *error;
  } cases[] = {
    {"(;SZ[9:13];B[ee])", "board size SZ[9:13] is not one number of lines"},
    {"(;SZ[nine])", "board size SZ[nine] is not one number of lines"},
    {"(;SZ[9]KM[nan])", "komi KM[nan] is not a number"},
    {"(;SZ[9]KM[inf])", "komi KM[inf] is not a number"},
    {"(;SZ[9]KM[-inf])", "komi KM[-inf] is not a number"},
    {"(;SZ[9]KM[1e39])", "komi KM[1e39] is not a number"},  // beyond a float
    {"(;SZ[9]KM[6,5])", "komi KM[6,5] is not a number"},
    {"(;SZ[9]HA[two])", "handicap HA[two] is not a number"},
    {"(;SZ[9]HA[81])", "handicap HA[81] is unreasonable"},
  };
  for (const Case &c : cases) {
    mokan_clear_board(7);
    komi = 2.5f;
    mokan_play_move(3, 3, BLACK);
    for (int step = 0; step < 3; step++) {
      load(c.record);
      info.handicap = 0;
      testing::internal::CaptureStderr();
      int until = 99;
      SGFNode *node = nullptr;
      int result = step == 0 ? gameinfo_load_sgfheader(&info, tree.root)
                   : step == 1 ? gameinfo_play_sgftree(&info, &tree, nullptr)
                               : mokan_play_sgftree(&tree, &until, &node);
      testing::internal::GetCapturedStderr();
      EXPECT_EQ(result, step == 0 ? -1 : EMPTY) << c.record << " step " << step;
      EXPECT_STREQ(mokan_sgf_error(), c.error) << c.record << " step " << step;
      EXPECT_EQ(board_size, 7);
      EXPECT_FLOAT_EQ(komi, 2.5f);
      EXPECT_EQ(at(3, 3), BLACK);
      EXPECT_EQ(movenum, 1);
    }
  }

  // Square sizes written as "n:n" and empty values are taken as they are meant.
  EXPECT_EQ(gameinfo_load_sgfheader(&info, load("(;SZ[9:9]KM[]HA[])")), 0);
  EXPECT_EQ(board_size, 9);
  EXPECT_FLOAT_EQ(komi, 5.5f);
  EXPECT_EQ(gameinfo_load_sgfheader(&info, load("(;SZ[13]KM[-3.25])")), 0);
  EXPECT_FLOAT_EQ(komi, -3.25f);
  EXPECT_STREQ(mokan_sgf_error(), "");
  // How large a komi may be is the caller's judgement.
  EXPECT_EQ(gameinfo_load_sgfheader(&info, load("(;SZ[9]KM[1e30])")), 0);
  EXPECT_FLOAT_EQ(komi, 1e30f);
  EXPECT_FALSE(mokan_valid_komi(komi));
  struct Komi {
    double value;
    bool valid;
  } komis[] = {{6.5, true}, {-999.5, true}, {1000.0, false}, {-1000.0, false},
               {1e30, false}, {NAN, false}, {INFINITY, false}, {0.0, true}};
  for (const Komi &k : komis)
    EXPECT_EQ(mokan_valid_komi(k.value) != 0, k.valid) << k.value;
}

// A handicap larger than the fixed points hold is placed as far as it goes
// and reported, not silently turned into a smaller one.
TEST_F(Facade, HandicapBeyondTheFixedPointsIsReported)
{
  info.handicap = 0;
  ASSERT_EQ(gameinfo_load_sgfheader(&info, load("(;SZ[19]HA[50];W[cc])")), 1);
  EXPECT_EQ(gameinfo_play_sgftree(&info, &tree, nullptr), BLACK);
  EXPECT_EQ(stones_on_board(BLACK), 9);
  EXPECT_EQ(info.handicap, 9);
  EXPECT_STREQ(mokan_sgf_error(),
               "handicap HA[50] does not fit the fixed points: 9 stones placed");
  int ha = 0;
  sgfGetIntProperty(tree.root, "HA", &ha);
  EXPECT_EQ(ha, 9);

  // Without a white move nothing is placed, but the handicap is still
  // more than the board's fixed points and the record's stones.
  info.handicap = 0;
  ASSERT_EQ(gameinfo_load_sgfheader(&info, load("(;SZ[9]HA[50]AB[cc])")), 1);
  EXPECT_EQ(gameinfo_play_sgftree(&info, &tree, nullptr), WHITE);
  EXPECT_EQ(stones_on_board(BLACK), 1);
  EXPECT_STREQ(mokan_sgf_error(), "handicap HA[50] is more than the fixed "
                                  "points (9) and the record's black stones (1)");
  // A free handicap the record sets up itself is taken as it is.
  info.handicap = 0;
  ASSERT_EQ(gameinfo_load_sgfheader(
                &info, load("(;SZ[5]HA[3]AB[aa][cc][ee];W[bb])")), 1);
  EXPECT_EQ(gameinfo_play_sgftree(&info, &tree, nullptr), BLACK);
  EXPECT_STREQ(mokan_sgf_error(), "");
  EXPECT_EQ(stones_on_board(BLACK), 3);

  // One handicap stone is no handicap at all: nothing to place, no report.
  info.handicap = 0;
  ASSERT_EQ(gameinfo_load_sgfheader(&info, load("(;SZ[9]HA[1];B[ee];W[cc])")), 1);
  EXPECT_EQ(gameinfo_play_sgftree(&info, &tree, nullptr), BLACK);
  EXPECT_STREQ(mokan_sgf_error(), "");
  EXPECT_EQ(stones_on_board(BLACK), 1);
}

TEST_F(Facade, ReplayKoPoint)
{
  struct Bad {
    const char *record, *error;
  } bad[] = {
    {"(;SZ[5]IL[cc])", "ko point IL[cc] is not next to a stone"},
    {"(;SZ[5]AB[cc]IL[cc])", "ko point IL[cc] is not next to a stone"},
    {"(;SZ[5]IL[c])", "ko point IL[c] is not on the board"},
  };
  for (const Bad &c : bad) {
    info.handicap = 0;
    load(c.record);
    testing::internal::CaptureStderr();
    gameinfo_play_sgftree(&info, &tree, nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(mokan_sgf_error(), c.error) << c.record;
    EXPECT_EQ(board_ko_pos, NO_MOVE);
  }

  //   . X O . .
  //   X O . O .     white has just taken the black stone at row 1,
  //   . X O . .     column 2: black may not retake at once.
  load("(;SZ[5]AB[ba][ab][bc][cb]AW[ca][cc][db];W[bb])");
  gameinfo_play_sgftree(&info, &tree, nullptr);
  ASSERT_EQ(at(1, 1), WHITE);
  ASSERT_EQ(at(1, 2), EMPTY);
  int ko = board_ko_pos;
  EXPECT_EQ(ko, 21 + 20 * 1 + 2);
  HashKey with_ko = board_hash;

  // The same position set up with IL gives the same ko point and hash.
  load("(;SZ[5]AB[ba][ab][bc]AW[ca][cc][db][bb]IL[cb])");
  gameinfo_play_sgftree(&info, &tree, nullptr);
  EXPECT_STREQ(mokan_sgf_error(), "");
  EXPECT_EQ(board_ko_pos, ko);
  EXPECT_EQ(board_hash, with_ko);
  EXPECT_EQ(mokan_is_legal(1, 2, BLACK), 0);
}

TEST_F(Facade, RecordBoardListsBlackStonesRowByRow)
{
  mokan_clear_board(19);
  mokan_play_move(15, 15, BLACK);
  mokan_play_move(3, 3, BLACK);
  mokan_play_move(10, 10, WHITE);
  mokan_play_move(15, 3, BLACK);
  mokan_play_move(3, 15, BLACK);
  SGFNode *node = sgfNewNode();
  mokan_recordboard(node);
  std::string values;
  for (SGFProperty *p = node->props; p; p = p->next) {
    EXPECT_EQ(p->name, SGF_NAME('A', 'B'));
    values += std::string(p->value) + " ";
  }
  EXPECT_EQ(values, "dd pd dp pp ");
  sgfFreeNode(node);
  sgffile_recordboard(nullptr);
}

TEST_F(Facade, PlaySgftreeCountsAndStops)
{
  load("(;SZ[9];B[aa];W[bb];B[cc])");
  int until = 99;
  SGFNode *node = nullptr;
  EXPECT_EQ(mokan_play_sgftree(&tree, &until, &node), WHITE);
  EXPECT_EQ(until, 3);
  until = 2;
  EXPECT_EQ(mokan_play_sgftree(&tree, &until, &node), WHITE);
  EXPECT_EQ(node, tree.root->child);
  EXPECT_EQ(movenum, 1);
}

// Records with random properties and values: the replay and node
// functions must refuse what they cannot apply instead of reaching an
// engine assertion (which would abort this test).
TEST_F(Facade, RandomRecordsNeverReachAnAssertion)
{
  std::mt19937 rng(11);
  const char *names[] = {"B", "W", "AB", "AW", "PL", "IL", "HA", "SZ", "KM", "AE"};
  const char *values[] = {"", "tt", "aa", "ss", "zz", "a", "ak", "ka", "2", "W",
                          "b", "-3", "400", "19", "5", "4", "20", "cc", "dd", "ee",
                          "bb", "cd", "dc", "6.5", "!!", "ab:bc", "AA", "abc",
                          "9:13", "nan", "1e30", "50"};
  testing::internal::CaptureStderr();
  for (int round = 0; round < 3000; round++) {
    std::string text = "(;";
    int nodes = 1 + int(rng() % 12);
    for (int n = 0; n < nodes; n++) {
      if (n > 0)
        text += ";";
      int props = int(rng() % 4);
      for (int k = 0; k < props; k++) {
        text += names[rng() % (sizeof(names) / sizeof(names[0]))];
        text += "[";
        text += values[rng() % (sizeof(values) / sizeof(values[0]))];
        text += "]";
      }
    }
    text += ")";
    info.handicap = 0;
    if (!load(text))
      continue;
    if (gameinfo_load_sgfheader(&info, tree.root) >= 0) {
      const char *until[] = {nullptr, "3", "C3", "Z9", "1"};
      gameinfo_play_sgftree_rot(&info, &tree, until[rng() % 5], int(rng() % 8));
    }
    mokan_clear_board(5 + int(rng() % 15));
    int to_move = BLACK;
    for (SGFNode *node = tree.root; node; node = node->child) {
      to_move = mokan_play_sgfnode(node, to_move);
      ASSERT_TRUE(to_move == BLACK || to_move == WHITE) << text;
    }
  }
  testing::internal::GetCapturedStderr();
}

TEST_F(Facade, ScoreEstimateReadsAtTheLevelsDepths)
{
  // The front end sets the level after the engine started; a game scored
  // before any generated move still reads at that level.
  int saved = level;
  for (int l : {3, 9}) {
    level = l;
    mokan_estimate_score(nullptr, nullptr);
    EXPECT_EQ(l, depth_values_level());
  }
  level = saved;
}

}  // namespace
