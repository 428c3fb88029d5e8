// The facade places handicap stones through the fixed placement.
#include "fixtures.h"

#include "engine/mokan.h"

namespace {

TEST(FacadeHandicap, PlacehandPutsTheFixedPoints)
{
  static bool started = false;
  if (!started) {
    init_mokan(1.0f, 1);
    started = true;
  }
  mokan_clear_board(13);
  EXPECT_EQ(5, mokan_placehand(5));
  int b[19][19];
  mokan_get_board(b);
  int black = 0;
  for (int i = 0; i < 13; i++)
    for (int j = 0; j < 13; j++)
      black += b[i][j] == BLACK;
  EXPECT_EQ(5, black);
  EXPECT_EQ(BLACK, b[6][6]);    // the centre
  EXPECT_EQ(BLACK, b[3][9]);    // upper right
  EXPECT_EQ(BLACK, b[9][3]);    // lower left

  mokan_clear_board(5);
  EXPECT_EQ(0, mokan_placehand(4));
}

}  // namespace
