// Ko queries and every state of the komaster arbitration.
#include "engine/board/board_internal.h"
#include "fixtures.h"

namespace {

// Three kos on a 9x9 board:
//   A (top left):     black at (1,2) takes the white stone at (1,1);
//   C (bottom left):  black at (7,2) takes the white stone at (7,1);
//   B (bottom right): white at (7,7) takes the black stone at (7,6).
const std::vector<std::string> three_kos = {
  ".XO......",
  "XO.O.....",
  ".XO......",
  ".........",
  ".........",
  ".........",
  ".XO...OX.",
  "XO.O.OX.X",
  ".XO...OX.",
};

const int A_take = POINT_AT(1, 2), A_stone = POINT_AT(1, 1);
const int C_take = POINT_AT(7, 2), C_stone = POINT_AT(7, 1);
const int B_take = POINT_AT(7, 7), B_stone = POINT_AT(7, 6);
const int far_point = POINT_AT(4, 4);

// Forces a komaster state on the current position (inside a test only).
void force_komaster(int state, int pos)
{
  komaster = state;
  kom_pos = pos;
}

class Komaster : public ::testing::Test {
protected:
  void SetUp() override { setup_board(three_kos); }
  void TearDown() override
  {
    while (stackp > 0)
      popgo();
    force_komaster(EMPTY, NO_MOVE);
  }

  int conditional = -1;
  int play(int pos, int color, int allow_conditional = 0)
  {
    return komaster_trymove(pos, color, "komaster", pos, &conditional,
                            allow_conditional);
  }
};

}  // namespace

TEST_F(Komaster, KoQueries)
{
  int kpos = 0;
  EXPECT_EQ(1, is_ko(A_take, BLACK, &kpos));
  EXPECT_EQ(A_stone, kpos);
  EXPECT_EQ(0, is_ko(A_take, WHITE, NULL));       // next to own stones
  EXPECT_EQ(0, is_ko(far_point, BLACK, NULL));    // empty neighbours
  EXPECT_EQ(1, is_ko(B_take, WHITE, &kpos));
  EXPECT_EQ(B_stone, kpos);

  // An empty point: its south neighbour is white, and black there takes.
  EXPECT_EQ(1, is_ko_point(A_take));
  EXPECT_EQ(1, is_ko_point(A_stone));   // one stone, one liberty, a ko there
  EXPECT_EQ(1, is_ko_point(B_stone));
  EXPECT_EQ(0, is_ko_point(POINT_AT(0, 2)));
  EXPECT_EQ(0, is_ko_point(far_point));

  ASSERT_TRUE(trymove(A_take, BLACK, "take", 0));
  EXPECT_EQ(1, is_ko_point(A_stone));   // empty now: white would retake
  EXPECT_EQ(1, is_illegal_ko_capture(A_stone, WHITE));
  EXPECT_EQ(0, is_illegal_ko_capture(A_stone, BLACK));
}

TEST_F(Komaster, EmptyPlainKoCaptureKeepsState)
{
  ASSERT_TRUE(play(A_take, BLACK));
  EXPECT_EQ(0, conditional);
  EXPECT_EQ(EMPTY, komaster);
  EXPECT_EQ(NO_MOVE, kom_pos);
}

TEST_F(Komaster, EmptyConditionalRetakeMakesKomaster)
{
  ASSERT_TRUE(play(A_take, BLACK));
  // Without permission the retake is refused.
  EXPECT_EQ(0, play(A_stone, WHITE, 0));
  EXPECT_EQ(1, stackp);
  ASSERT_TRUE(play(A_stone, WHITE, 1));
  EXPECT_EQ(1, conditional);
  EXPECT_EQ(WHITE, komaster);
  EXPECT_EQ(A_take, kom_pos);
  popgo();
  EXPECT_EQ(EMPTY, komaster);
  EXPECT_EQ(NO_MOVE, kom_pos);
}

TEST_F(Komaster, ImmediateKoAnswerMakesWeakKo)
{
  ASSERT_TRUE(play(A_take, BLACK));
  ASSERT_TRUE(play(B_take, WHITE));
  EXPECT_EQ(0, conditional);
  EXPECT_EQ(WEAK_KO, komaster);
  EXPECT_EQ(A_stone, kom_pos);

  // Under WEAK_KO a ko capture away from the ko point and not diagonal to
  // kom_pos is refused.
  EXPECT_EQ(0, play(C_take, BLACK));
  // A non-ko move returns the state to EMPTY.
  ASSERT_TRUE(play(far_point, BLACK));
  EXPECT_EQ(EMPTY, komaster);
  EXPECT_EQ(NO_MOVE, kom_pos);
  // The reset was recorded with the move below, so it stays until that
  // move is taken back too.
  popgo();
  EXPECT_EQ(EMPTY, komaster);
  popgo();
  EXPECT_EQ(EMPTY, komaster);
  EXPECT_EQ(NO_MOVE, kom_pos);
  popgo();
  EXPECT_EQ(0, stackp);
}

TEST_F(Komaster, WeakKoAllowsCaptureAtTheKoPoint)
{
  ASSERT_TRUE(play(A_take, BLACK));
  ASSERT_TRUE(play(B_take, WHITE));
  ASSERT_EQ(WEAK_KO, komaster);
  // Black retakes ko B at the fresh ko point, conditionally.
  EXPECT_EQ(0, play(B_stone, BLACK, 0));
  ASSERT_TRUE(play(B_stone, BLACK, 1));
  EXPECT_EQ(1, conditional);
  EXPECT_EQ(BLACK, komaster);
  EXPECT_EQ(B_take, kom_pos);
}

TEST_F(Komaster, OwnKomasterMayTakeADiagonalKo)
{
  // Black is komaster at a point diagonal to the stone ko A captures.
  force_komaster(BLACK, POINT_AT(2, 0));
  ASSERT_TRUE(play(A_take, BLACK));
  EXPECT_EQ(BLACK, komaster);
  EXPECT_EQ(A_stone, kom_pos);
  popgo();
  EXPECT_EQ(POINT_AT(2, 0), kom_pos);
}

TEST_F(Komaster, OwnKomasterMayNotTakeAnotherKo)
{
  force_komaster(BLACK, far_point);
  EXPECT_EQ(0, play(A_take, BLACK));
  EXPECT_EQ(0, stackp);
  // Non-ko moves are unaffected.
  ASSERT_TRUE(play(POINT_AT(3, 3), BLACK));
  EXPECT_EQ(BLACK, komaster);
}

TEST_F(Komaster, OtherKomasterAtItsPointRefusesTheRetake)
{
  // White is komaster of ko A: black may not retake at kom_pos.
  ASSERT_TRUE(trymove(A_take, BLACK, "take", 0));
  ASSERT_TRUE(play(A_stone, WHITE, 1));
  ASSERT_EQ(WHITE, komaster);
  ASSERT_TRUE(trymove(far_point, BLACK, "threat", 0));
  ASSERT_TRUE(trymove(POINT_AT(4, 5), WHITE, "answer", 0));
  EXPECT_EQ(0, play(A_take, BLACK, 1));
  // Another ko is allowed and turns the state gray.
  ASSERT_TRUE(play(C_take, BLACK));
  EXPECT_EQ(GRAY_WHITE, komaster);
  EXPECT_EQ(A_take, kom_pos);
  // Under a gray state no ko capture is allowed, by either side.
  EXPECT_EQ(0, play(B_take, WHITE, 1));
  EXPECT_EQ(0, play(C_stone, WHITE, 1));
  popgo();
  EXPECT_EQ(WHITE, komaster);
}

TEST_F(Komaster, GrayBlackAfterWhiteTakesAnotherKo)
{
  force_komaster(BLACK, far_point);
  ASSERT_TRUE(play(B_take, WHITE));
  EXPECT_EQ(GRAY_BLACK, komaster);
  EXPECT_EQ(far_point, kom_pos);
  EXPECT_EQ(0, play(A_take, BLACK, 1));
}

TEST_F(Komaster, FilledKoReleasesTheKomaster)
{
  ASSERT_TRUE(trymove(A_take, BLACK, "take", 0));
  ASSERT_TRUE(play(A_stone, WHITE, 1));
  ASSERT_EQ(WHITE, komaster);
  ASSERT_EQ(A_take, kom_pos);
  ASSERT_TRUE(trymove(far_point, BLACK, "elsewhere", 0));
  // White fills the ko: the point at kom_pos holds a stone.
  ASSERT_TRUE(trymove(A_take, WHITE, "fill", 0));
  ASSERT_TRUE(play(POINT_AT(3, 4), BLACK));
  EXPECT_EQ(EMPTY, komaster);
  EXPECT_EQ(NO_MOVE, kom_pos);
  popgo();
  // The release belongs to the move below and goes with it.
  EXPECT_EQ(EMPTY, komaster);
  popgo();
  EXPECT_EQ(WHITE, komaster);
  EXPECT_EQ(A_take, kom_pos);
}

TEST_F(Komaster, GrayStateReleasedWhenTheKoIsSettled)
{
  force_komaster(GRAY_BLACK, far_point);
  ASSERT_TRUE(trymove(far_point, WHITE, "fill", 0));
  ASSERT_TRUE(play(B_take, WHITE));
  // The gray state was released first, so this plain ko capture keeps
  // the state EMPTY.
  EXPECT_EQ(EMPTY, komaster);
}

// With no komaster, komaster_trymove plays exactly where trymove does, and
// with conditional kos allowed exactly where trymove or else tryko does:
// every empty point for both colours, suicides (one and several strings
// in atari around), captures and kos, and again with a ko retake banned.
TEST(KomasterTrial, WithoutKomasterPlaysWhereTrymoveDoes)
{
  const std::vector<std::string> suicides = {
    ".X...O.O.",
    "XX....OO.",
    ".........",
    "...XXX...",
    "...X.X...",
    "...XXX...",
    "O........",
    "XO.......",
    ".XO......",
  };
  auto same_everywhere = []() {
    for (int pos = BOARDMIN; pos < BOARDMIN + BOARD_STRIDE * board_size; pos++) {
      if (!ON_BOARD1(pos) || board[pos] != EMPTY)
        continue;
      for (int color : {BLACK, WHITE}) {
        const int depth = stackp;
        const int plain = trymove(pos, color, "plain", pos);
        if (plain)
          popgo();
        const int ko = !plain && tryko(pos, color, "ko");
        if (ko)
          popgo();
        for (int allow : {0, 1}) {
          int conditional = -1;
          const int played = komaster_trymove(pos, color, "komaster", pos,
                                              &conditional, allow);
          EXPECT_EQ(plain || (allow && ko), played)
              << "point " << pos << " colour " << color << " allow " << allow;
          EXPECT_EQ(played && !plain, conditional == 1) << "point " << pos;
          if (played)
            popgo();
          EXPECT_EQ(depth, stackp);
          EXPECT_EQ(EMPTY, komaster);
        }
      }
    }
  };
  for (const auto *rows : {&three_kos, &suicides}) {
    setup_board(*rows);
    same_everywhere();
  }
  setup_board(three_kos);
  ASSERT_TRUE(trymove(A_take, BLACK, "take", 0));
  ASSERT_EQ(A_stone, board_ko_pos);
  same_everywhere();
  popgo();
}
