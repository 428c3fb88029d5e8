// The kit's button flags, move vector and menu selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The steps TakeMove gives at the ticks `times` (ms), as "x,y" or "-".
std::vector<std::string> Steps(std::initializer_list<Uint32> times) {
  std::vector<std::string> out;
  for (Uint32 t : times) {
    int dx = 0, dy = 0;
    out.push_back(TakeMove(t, &dx, &dy) ? std::to_string(dx) + "," + std::to_string(dy) : "-");
  }
  return out;
}

using V = std::vector<std::string>;

TEST_F(Kit, ATapStepsOnceAndAHeldDirectionRepeatsAfterTheDelay) {
  Mode(1);
  int dx, dy;
  TakeMove(0, &dx, &dy);  // nothing left over from earlier tests
  // A tap released before the next tick still steps, once.
  Press(RIGHT);
  Release(RIGHT);
  EXPECT_EQ(Steps({1000, 1060, 1120}), (V{"1,0", "-", "-"}));
  // A tap that lasts over several ticks steps once too.
  Press(DOWN);
  EXPECT_EQ(Steps({2000, 2060, 2120, 2180}), (V{"0,1", "-", "-", "-"}));
  Release(DOWN);
  // Held, the direction repeats on every tick from REPEAT_DELAY_MS after
  // its first step.
  Press(LEFT);
  EXPECT_EQ(Steps({3000, 3060, 3000 + REPEAT_DELAY_MS - 1, 3000 + REPEAT_DELAY_MS,
                   3000 + REPEAT_DELAY_MS + 60}),
            (V{"-1,0", "-", "-", "-1,0", "-1,0"}));
  // A second direction pressed meanwhile steps at once with the new vector
  // and waits again before repeating.
  Press(UPLEFT);
  EXPECT_EQ(Steps({4000, 4060, 4000 + REPEAT_DELAY_MS}), (V{"-1,-1", "-", "-1,-1"}));
  // Released, the held direction goes on repeating.
  Release(UPLEFT);
  EXPECT_EQ(Steps({5000}), (V{"-1,0"}));
  Release(LEFT);
  EXPECT_EQ(Steps({6000, 6060}), (V{"-", "-"}));
  // Other buttons do not step.
  Press(B);
  EXPECT_EQ(Steps({7000}), (V{"-"}));
  Release(B);
}

TEST_F(Kit, APressThatLeavesTheVectorAsItWasDoesNotStep) {
  Mode(0);  // four directions: a diagonal alone changes nothing
  int dx, dy;
  TakeMove(0, &dx, &dy);
  Press(UPRIGHT);
  EXPECT_EQ(Steps({100}), (V{"-"}));
  Release(UPRIGHT);
  Press(LEFT);
  EXPECT_EQ(Steps({200}), (V{"-1,0"}));
  Press(RIGHT);  // left wins over right: still -1
  EXPECT_EQ(Steps({260}), (V{"-"}));
}

TEST_F(Kit, MovePressedStepsWithTheVectorATapSet) {
  int dx, dy;
  TakeMove(0, &dx, &dy);
  moveX = 1;
  MovePressed();
  AllKeyClear();  // the touch is released before the tick
  moveX = 0;
  EXPECT_EQ(Steps({100, 160}), (V{"1,0", "-"}));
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
