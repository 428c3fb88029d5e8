// The kit's button flags, move vector and menu selection.
#include <gtest/gtest.h>

#include "kit.h"

namespace {

SDL_Event Button(Uint8 type, int button) {
  SDL_Event e{};
  e.type = type;
  e.jbutton.type = type;
  e.jbutton.which = 0;
  e.jbutton.button = Uint8(button);
  e.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

void Press(int b) { SDL_Event e = Button(SDL_JOYBUTTONDOWN, b); KeyDown(&e); }
void Release(int b) { SDL_Event e = Button(SDL_JOYBUTTONUP, b); KeyUp(&e); }

enum { UP = 0, UPLEFT, LEFT, DOWNLEFT, DOWN, DOWNRIGHT, RIGHT, UPRIGHT,
       START, SELECT, L, R, A, B, X, Y, VOLUP, VOLDOWN, STICK };

class Kit : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int b = 0; b <= STICK; ++b) Release(b);
    moveX = moveY = 0;
  }
  void Mode(int way) { _wayIs = Sint8(way); }
};

TEST_F(Kit, EveryButtonSetsAndClearsItsOwnFlag) {
  Uint8* flags[] = {&isUPkey, &isUPLEFTkey, &isLEFTkey, &isDOWNLEFTkey,
                    &isDOWNkey, &isDOWNRIGHTkey, &isRIGHTkey, &isUPRIGHTkey,
                    &isStartKey, &isSelectKey, &isLkey, &isRkey, &isAkey,
                    &isBkey, &isXkey, &isYkey, &isVolUPkey, &isVolDOWNkey,
                    &isENTERkey};
  for (int b = 0; b <= STICK; ++b) {
    Press(b);
    for (int o = 0; o <= STICK; ++o) EXPECT_EQ(*flags[o], o == b) << b << " " << o;
    Release(b);
    EXPECT_EQ(*flags[b], 0) << b;
  }
  Press(40);  // a button the console does not have changes nothing
  for (Uint8* f : flags) EXPECT_EQ(*f, 0);
}

TEST_F(Kit, FourDirections) {
  Mode(0);
  struct Case { std::vector<int> held; int x, y; } cases[] = {
      {{RIGHT}, 1, 0}, {{LEFT}, -1, 0}, {{UP}, 0, -1}, {{DOWN}, 0, 1},
      {{RIGHT, LEFT}, -1, 0},   // left wins
      {{UP, DOWN}, 0, 1},       // down wins
      {{UPRIGHT}, 0, 0},        // diagonals alone change nothing
      {{RIGHT, UP}, 1, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int b : c.held) Press(b);
    EXPECT_EQ(moveX, c.x);
    EXPECT_EQ(moveY, c.y);
  }
}

TEST_F(Kit, EightDirectionsReleaseRestoresTheStraightDirection) {
  Mode(1);
  Press(RIGHT);
  EXPECT_EQ(moveX, 1);
  EXPECT_EQ(moveY, 0);
  Press(UPRIGHT);
  EXPECT_EQ(moveX, 1);
  EXPECT_EQ(moveY, -1);
  Release(UPRIGHT);
  EXPECT_EQ(moveX, 1);
  EXPECT_EQ(moveY, 0);
  Release(RIGHT);
  EXPECT_EQ(moveX, 0);
  EXPECT_EQ(moveY, 0);
  // Later diagonals win: up-left then down-right held.
  Press(UPLEFT);
  Press(DOWNRIGHT);
  EXPECT_EQ(moveX, 1);
  EXPECT_EQ(moveY, 1);
}

TEST_F(Kit, SixteenDirections) {
  Mode(2);
  struct Case { std::vector<int> held; int x, y; } cases[] = {
      {{RIGHT}, 2, 0},          {{DOWN}, 0, 2},
      {{RIGHT, UPRIGHT}, 2, -1}, {{RIGHT, DOWNRIGHT}, 2, 1},
      {{LEFT, UPLEFT}, -2, -1},  {{LEFT, DOWNLEFT}, -2, 1},
      {{UP, UPLEFT}, -1, -2},    {{UP, UPRIGHT}, 1, -2},
      {{DOWN, DOWNLEFT}, -1, 2}, {{DOWN, DOWNRIGHT}, 1, 2},
      {{UPLEFT}, -2, -2},        {{DOWNRIGHT}, 2, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int b : c.held) Press(b);
    EXPECT_EQ(moveX, c.x) << c.held.size();
    EXPECT_EQ(moveY, c.y) << c.held.size();
  }
}

TEST_F(Kit, AllKeyClearLeavesTheDirectionsAndTheVector) {
  Mode(1);
  Press(A); Press(B); Press(START); Press(VOLDOWN); Press(RIGHT);
  AllKeyClear();
  EXPECT_EQ(isAkey, 0);
  EXPECT_EQ(isBkey, 0);
  EXPECT_EQ(isStartKey, 0);
  EXPECT_EQ(isVolDOWNkey, 0);
  EXPECT_EQ(isRIGHTkey, 1);
  EXPECT_EQ(moveX, 1);
}

TEST_F(Kit, MenuWrapsBothWays) {
  isMenu = 1;
  menuMax = 4;
  _currMenu = 0;
  MenuItemUP();
  EXPECT_EQ(_currMenu, 3);
  MenuItemDOWN();
  EXPECT_EQ(_currMenu, 0);
  MenuItemDOWN(); MenuItemDOWN(); MenuItemDOWN();
  EXPECT_EQ(_currMenu, 3);
  MenuItemDOWN();
  EXPECT_EQ(_currMenu, 0);
  // A closed menu does not move.
  isMenu = 0;
  MenuItemUP();
  EXPECT_EQ(_currMenu, 0);
}

TEST(KitColour, PacksFiveSixFive) {
  EXPECT_EQ(_565(255, 255, 255), 0xFFFF);
  EXPECT_EQ(_565(255, 0, 0), 0xF800);
  EXPECT_EQ(_565(0, 255, 0), 0x07E0);
  EXPECT_EQ(_565(0, 0, 255), 0x001F);
  EXPECT_EQ(_565(8, 4, 8), (1 << 11) | (1 << 5) | 1);
}

}  // namespace
