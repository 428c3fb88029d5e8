// Eye spaces from the board: domains, colours and marginal points of the
// records, the partition, and the dragons around a space.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/analysis/analysis_board.h"
#include "tests/eyes/eye_space_builder.h"

namespace {

void analyse(const std::vector<std::string> &rows)
{
  analysis_board(rows);
  make_worms();
  make_domains(black_eye, white_eye, 0);
}

// Black A2 B2 C2 D2 D1 around the straight three A1-C1.
const std::vector<std::string> straight_three = {
  ".........", ".........", ".........", ".........", ".........",
  ".........", ".........", "XXXX.....", "...X.....",
};

TEST(EyeSpaces, StraightThreeInTheCorner)
{
  analyse(straight_three);
  int a1 = at("A1"), b1 = at("B1"), c1 = at("C1");
  for (int p : {a1, b1, c1}) {
    EXPECT_EQ(black_eye[p].color, BLACK);
    EXPECT_EQ(black_eye[p].origin, a1);
    EXPECT_EQ(black_eye[p].esize, 3);
    EXPECT_EQ(black_eye[p].msize, 0);
    EXPECT_EQ(black_eye[p].is_marginal, 0);
    EXPECT_EQ(white_eye[p].color, 0);
  }
  EXPECT_EQ(black_eye[a1].neighbor_count, 1);
  EXPECT_EQ(black_eye[b1].neighbor_count, 2);
  EXPECT_EQ(black_eye[c1].neighbor_count, 1);
  // The lively stones around it belong to no eye space.
  for (const char *stone : {"A2", "D1", "D2"}) {
    EXPECT_EQ(black_eye[at(stone)].color, 0) << stone;
    EXPECT_EQ(black_eye[at(stone)].origin, 0) << stone;
    EXPECT_EQ(white_eye[at(stone)].color, 0) << stone;
  }
  EXPECT_TRUE(is_eye_space(b1));
  EXPECT_TRUE(is_proper_eye_space(b1));
  EXPECT_FALSE(is_marginal_eye_space(b1));
  EXPECT_FALSE(is_eye_space(at("B2")));
}

TEST(EyeSpaces, StoneThatCannotBeSavedIsPartOfTheSpace)
{
  std::vector<std::string> rows = straight_three;
  rows[8] = ".O.X.....";
  analyse(rows);
  int b1 = at("B1");
  ASSERT_NE(worm[b1].attack_code_list[0], 0);
  ASSERT_EQ(worm[b1].defense_code_list[0], 0);
  EXPECT_EQ(black_eye[b1].color, BLACK);
  EXPECT_EQ(black_eye[b1].esize, 3);
  EXPECT_EQ(white_eye[b1].color, 0);
}

TEST(EyeSpaces, PointsBothSidesReachAreGrayInBoth)
{
  analyse({".........", ".........", "..X......", ".........",
           ".........", ".........", "......O..", ".........",
           "........."});
  int e5 = at("E5");
  ASSERT_TRUE(black_domain[e5]);
  ASSERT_TRUE(white_domain[e5]);
  EXPECT_EQ(black_eye[e5].color, GRAY);
  EXPECT_EQ(white_eye[e5].color, GRAY);
  EXPECT_FALSE(is_eye_space(e5));
}

TEST(EyeSpaces, NullRecordsAreLeftAlone)
{
  analyse(straight_three);
  struct eye_space_record saved = black_eye[at("A1")];
  memset(white_eye, 0x55, sizeof(white_eye));
  make_domains(black_eye, nullptr, 0);
  EXPECT_EQ(white_eye[at("A1")].esize, 0x55555555);
  EXPECT_EQ(black_eye[at("A1")].origin, saved.origin);
  make_domains(nullptr, white_eye, 0);
  EXPECT_EQ(white_eye[at("A1")].esize, 0);
}

TEST(EyeSpaces, EmptyPointsAreClassifiedByTheDomainsAroundThem)
{
  // On random middle games: an empty point in one colour's domain only is
  // that colour's, marginal when it touches the other colour's domain
  // only; in both it is marginal to the colour whose pure domain it
  // touches, else gray; in neither it is gray.  Edge points have fewer
  // neighbours to look at.
  auto pure = [](int n, const int in[], const int out[]) {
    return ON_BOARD(n) && in[n] && !out[n];
  };
  auto touches = [&](int pos, const int in[], const int out[]) {
    for (int k = 0; k < 4; k++)
      if (pure(pos + delta[k], in, out))
        return 1;
    return 0;
  };
  int both_marginal = 0;
  for (int size : {9, 13, 19}) {
    for (unsigned seed = 1; seed <= 3; seed++) {
      start_analysis_engine();
      play_random_moves(size, size * size / 3, seed);
      make_worms();
      make_domains(black_eye, white_eye, 0);
      for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
        if (!ON_BOARD(pos) || board[pos] != EMPTY)
          continue;
        int b = black_domain[pos] != 0;
        int w = white_domain[pos] != 0;
        int black_pure = touches(pos, black_domain, white_domain);
        int white_pure = touches(pos, white_domain, black_domain);
        // Colour and margin expected in the black and white records.
        int b_color = 0, b_marginal = 0, w_color = 0, w_marginal = 0;
        if (!b && !w)
          b_color = w_color = GRAY;
        else if (b && !w) {
          b_color = BLACK;
          b_marginal = white_pure;
        }
        else if (!b && w) {
          w_color = WHITE;
          w_marginal = black_pure;
        }
        else {
          b_color = black_pure ? BLACK : GRAY;
          b_marginal = black_pure;
          w_color = white_pure ? WHITE : GRAY;
          w_marginal = white_pure;
          both_marginal += black_pure + white_pure;
        }
        EXPECT_EQ(black_eye[pos].color, b_color) << size << " " << pos;
        EXPECT_EQ(black_eye[pos].is_marginal, b_marginal) << size << " " << pos;
        EXPECT_EQ(white_eye[pos].color, w_color) << size << " " << pos;
        EXPECT_EQ(white_eye[pos].is_marginal, w_marginal) << size << " " << pos;
      }
    }
  }
  // The positions reach the case of points in both domains.
  EXPECT_GT(both_marginal, 0);
}

// One colour's domain as its rules read, worked out plainly: a lively
// stone of the colour is in it, another lively stone scores against it;
// a point beside a lively stone of the colour is in it unless it is an
// empty false margin (looked for beside black's lively stones, for either
// colour); a point beside the other colour's lively stone is threatened,
// any other edge point scores against the colour; then, sweep after
// sweep over the whole board until none joins, a point joins when a
// diagonal neighbour and one of the two points between them score above
// its threat.
void reference_domain(int color, const int lively[], const int margins[],
                      int domain[], int *grown)
{
  int score[POS_ARRAY_SIZE] = {0};
  int threat[POS_ARRAY_SIZE] = {0};
  int candidate[POS_ARRAY_SIZE] = {0};
  auto beside = [&](int pos, int c) {
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (ON_BOARD(n) && board[n] == c && lively[n])
        return true;
    }
    return false;
  };
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    domain[pos] = 0;
    if (!ON_BOARD(pos))
      continue;
    if (lively[pos]) {
      domain[pos] = board[pos] == color;
      score[pos] = board[pos] == color ? 1 : -1;
      continue;
    }
    if (!beside(pos, color))
      candidate[pos] = 1;
    else if (!margins[pos]) {
      domain[pos] = 1;
      score[pos]++;
    }
    if (beside(pos, OTHER_COLOR(color))) {
      threat[pos] = 1;
      score[pos]--;
    }
    else {
      bool edge = false;
      for (int k = 0; k < 4; k++)
        edge = edge || !ON_BOARD(pos + delta[k]);
      score[pos] -= edge;
    }
  }
  for (bool added = true; added;) {
    added = false;
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (!candidate[pos] || domain[pos])
        continue;
      for (int k = 4; k < 8 && !domain[pos]; k++) {
        int diag = pos + delta[k];
        int vertical = pos + deltai[k] * BOARD_STRIDE;
        int horizontal = pos + deltaj[k];
        if (ON_BOARD(diag)
            && (score[diag] + score[vertical] > threat[pos]
                || score[diag] + score[horizontal] > threat[pos])) {
          domain[pos] = 1;
          score[pos]++;
          added = true;
          (*grown)++;
        }
      }
    }
  }
}

TEST(EyeSpaces, DomainsAgreeWithTheirRulesWorkedOutPlainly)
{
  // Random positions of every size, filled from a seventh to five
  // sevenths, with dead stones and long diagonal growth among them; the
  // 19x19 ones of seeds 8 and 9 each hold a false margin.
  const struct { int size; unsigned seed; } positions[] = {
      {9, 1}, {9, 2}, {9, 3}, {9, 4}, {13, 1}, {13, 2}, {13, 3}, {13, 4},
      {19, 1}, {19, 2}, {19, 8}, {19, 9}};
  int grown = 0;
  int false_margins = 0;
  for (const auto &p : positions) {
    const int size = p.size;
    const unsigned seed = p.seed;
    start_analysis_engine();
    play_random_moves(size, size * size * (seed % 5 + 1) / 7, seed);
    make_worms();
    make_domains(black_eye, white_eye, 0);

    int lively[POS_ARRAY_SIZE] = {0};
    int margins[POS_ARRAY_SIZE] = {0};
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (ON_BOARD(pos) && IS_STONE(board[pos]))
        lively[pos] = !worm[pos].inessential
                      && (worm[pos].attack_code_list[0] == 0
                          || worm[pos].defense_code_list[0] != 0);
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (!ON_BOARD(pos) || board[pos] != EMPTY)
        continue;
      bool by_black = false;
      for (int k = 0; k < 4; k++)
        by_black = by_black || (board[pos + delta[k]] == BLACK
                                && lively[pos + delta[k]]);
      margins[pos] = by_black && (false_margin(pos, BLACK, lively)
                                  || false_margin(pos, WHITE, lively));
      false_margins += margins[pos];
    }
    int black[POS_ARRAY_SIZE];
    int white[POS_ARRAY_SIZE];
    reference_domain(BLACK, lively, margins, black, &grown);
    reference_domain(WHITE, lively, margins, white, &grown);
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (!ON_BOARD(pos))
        continue;
      EXPECT_EQ(black_domain[pos] != 0, black[pos] != 0)
          << size << " " << seed << " " << pos;
      EXPECT_EQ(white_domain[pos] != 0, white[pos] != 0)
          << size << " " << seed << " " << pos;
    }
  }
  EXPECT_GT(grown, 100);
  EXPECT_EQ(false_margins, 2);
}

TEST(EyeSpaces, MarginalPointsDoNotJoinThroughEachOther)
{
  TestEyeSpace s;
  s.build({"!!"});
  int left = POINT_AT(3, 3);
  int right = POINT_AT(3, 4);
  EXPECT_NE(s.eye[left].origin, s.eye[right].origin);
  EXPECT_EQ(s.eye[left].esize, 1);
  EXPECT_EQ(s.eye[left].msize, 1);
  EXPECT_EQ(s.eye[left].neighbor_count, 0);

  // A proper point next to both joins them; they still count each other
  // as neighbours.
  s.build({"!!", ".."});
  EXPECT_EQ(s.eye[left].origin, s.eye[right].origin);
  EXPECT_EQ(s.eye[left].esize, 4);
  EXPECT_EQ(s.eye[left].msize, 2);
  EXPECT_EQ(s.eye[left].neighbor_count, 2);
  EXPECT_EQ(s.eye[left].marginal_neighbor_count, 1);
  EXPECT_EQ(s.eye[POINT_AT(4, 3)].marginal_neighbor_count, 1);
}

// The spaces as a plain recursive fill finds them: a point joins a
// neighbour of its colour unless both are marginal.
void reference_fill(const struct eye_space_record eye[], int color, int origin,
                    int pos, int owner[])
{
  owner[pos] = origin;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (ON_BOARD(n) && eye[n].color == color && owner[n] == 0
        && (!eye[pos].is_marginal || !eye[n].is_marginal))
      reference_fill(eye, color, origin, n, owner);
  }
}

TEST(EyeSpaces, PartitionAgreesWithAPlainFillOnRandomSpaces)
{
  // Random colours and margins on boards whose size changes between
  // calls (the partition keeps a map of the board's edge per size).
  unsigned seed = 12345;
  auto next = [&]() { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int size : {19, 9, 13, 19, 7}) {
    for (int round = 0; round < 20; round++) {
      start_board(size);
      static struct eye_space_record eye[POS_ARRAY_SIZE];
      memset(eye, 0, sizeof(eye));
      for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
        if (!ON_BOARD(pos))
          continue;
        int r = (int) (next() % 8);
        eye[pos].color = r < 4 ? BLACK : r < 6 ? WHITE : GRAY;
        eye[pos].is_marginal = (char) (next() % 3 == 0);
        eye[pos].origin = 7;  // stale values the partition must replace
        eye[pos].neighbor_count = 9;
      }
      partition_eyespaces(eye, BLACK);

      int owner[POS_ARRAY_SIZE] = {0};
      for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
        if (ON_BOARD(pos) && eye[pos].color == BLACK && owner[pos] == 0)
          reference_fill(eye, BLACK, pos, pos, owner);
      for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
        if (!ON_BOARD(pos))
          continue;
        ASSERT_EQ(eye[pos].origin, owner[pos]) << size << " " << pos;
        if (owner[pos] == 0)
          continue;
        int esize = 0, msize = 0, nbrs = 0, marginal_nbrs = 0;
        for (int q = BOARDMIN; q < POS_ARRAY_SIZE; q++)
          if (ON_BOARD(q) && owner[q] == owner[pos]) {
            esize++;
            msize += eye[q].is_marginal;
          }
        for (int k = 0; k < 4; k++) {
          int n = pos + delta[k];
          if (ON_BOARD(n) && owner[n] == owner[pos]) {
            nbrs++;
            marginal_nbrs += eye[n].is_marginal;
          }
        }
        EXPECT_EQ(eye[pos].esize, esize) << size << " " << pos;
        EXPECT_EQ(eye[pos].msize, msize) << size << " " << pos;
        EXPECT_EQ(eye[pos].neighbor_count, nbrs) << size << " " << pos;
        EXPECT_EQ(eye[pos].marginal_neighbor_count, marginal_nbrs)
            << size << " " << pos;
      }
    }
  }
}

TEST(EyeSpaces, DragonsAroundASpace)
{
  // The eye A1 B1 between the string A2 B2 and the stone C1: two dragons
  // (dragons are the strings here, as no dragon analysis has run).
  analyse({".........", ".........", ".........", ".........",
           ".........", ".........", "XXX......", "XX.......",
           "..X......"});
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && IS_STONE(board[pos]))
      dragon[pos].origin = worm[pos].origin;
  int a1 = at("A1");
  ASSERT_EQ(black_eye[a1].esize, 2);
  int dragons[4] = {0, 0, 0, 0};
  EXPECT_EQ(find_eye_dragons(a1, black_eye, BLACK, dragons, 1), 2);
  EXPECT_EQ(dragons[0], worm[at("A2")].origin);
  EXPECT_EQ(dragons[1], 0);
  EXPECT_EQ(find_eye_dragons(a1, black_eye, BLACK, nullptr, 4), 2);
  EXPECT_EQ(find_eye_dragons(a1, black_eye, WHITE, dragons, 4), 0);
}

TEST(EyeSpaces, DragonsAroundEverySpaceInOneScan)
{
  // eye_space_dragons must report, for every space at once, what
  // find_eye_dragons reports space by space: a space touched by two
  // dragons, a space whose only other dragon touches a marginal point,
  // spaces of both colours and spaces touching no dragon of the colour.
  const std::vector<std::vector<std::string>> boards = {
      {".........", ".........", ".........", ".........", ".........",
       ".........", "XXX......", "XX.......", "..X......"},
      straight_three,
      {".X.O.....", "XX.OO....", "..XX.O.O.", "X..XOO.OO", ".XX.X.O..",
       "..XX.X.O.", "OO..X.O.X", ".O.X.OX.X", "O.OX.O.X."},
  };
  for (const auto &rows : boards) {
    analyse(rows);
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (ON_BOARD(pos) && IS_STONE(board[pos]))
        dragon[pos].origin = worm[pos].origin;
    for (int color : {BLACK, WHITE}) {
      struct eye_space_record *eye = color == BLACK ? black_eye : white_eye;
      int first[POS_ARRAY_SIZE];
      char several[POS_ARRAY_SIZE];
      eye_space_dragons(eye, color, first, several);
      for (int o = BOARDMIN; o < POS_ARRAY_SIZE; o++) {
        if (!ON_BOARD(o) || eye[o].origin != o)
          continue;
        int listed[4] = {NO_MOVE, NO_MOVE, NO_MOVE, NO_MOVE};
        int count = find_eye_dragons(o, eye, color, listed, 1);
        EXPECT_EQ(first[o], listed[0]) << rows[0] << " " << o;
        EXPECT_EQ(several[o] != 0, count > 1) << rows[0] << " " << o;
      }
    }
  }
}

}  // namespace
