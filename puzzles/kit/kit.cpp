// The puzzle kit shared by the nonogram and the path puzzle.
#include "kit.h"

#include <cstdio>

#include "desktop/desktop.h"

#ifdef PUZZLE_KIT_PATH
#include "lcd.h"
#else
#include "kit_pictures.h"
#endif

// Keeps the console's button state in global flags and turns it into a move vector, then rations
// that vector into steps for a caller that ticks. KeyDown and KeyUp set each button's flag from
// joystick events and rebuild moveX and moveY in the mode _wayIs selects. MovePressed and TakeMove
// then turn a changed direction into one prompt step and, if it is held, later repeats. The same
// code holds the picture menu, the exit handler and, when PUZZLE_KIT_PATH is not defined, helpers
// that draw on screen.
Uint8 isAkey, isBkey, isXkey, isYkey, isLkey, isRkey;
Uint8 isStartKey, isSelectKey, isVolUPkey, isVolDOWNkey;
Uint8 isUPLEFTkey, isUPkey, isUPRIGHTkey, isLEFTkey, isRIGHTkey;
Uint8 isDOWNLEFTkey, isDOWNkey, isDOWNRIGHTkey, isENTERkey;

Sint8 moveX, moveY;
Sint8 _wayIs;

Uint8 isMenu;
int _currMenu;
int menuMax;
SDL_Rect _menu;
SDL_Rect _item;

namespace {

// Flag of each console button, by button number.
Uint8* const buttonFlag[] = {
    &isUPkey,    &isUPLEFTkey,  &isLEFTkey,  &isDOWNLEFTkey, &isDOWNkey,
    &isDOWNRIGHTkey, &isRIGHTkey, &isUPRIGHTkey, &isStartKey, &isSelectKey,
    &isLkey,     &isRkey,       &isAkey,     &isBkey,       &isXkey,
    &isYkey,     &isVolUPkey,   &isVolDOWNkey, &isENTERkey,
};
// Buttons numbered at or past this count have no flag; KeyDown skips setting one and KeyUp ignores
// them.
const int buttonCount = sizeof buttonFlag / sizeof buttonFlag[0];

// Rebuilds the vector from the held flags: 0 gives four directions, 1 eight, and any other value
// sixteen. The KeyDown functions only set components, so a component keeps its old value unless
// KeyUp zeroes it first.
void MoveVector() {
  switch (_wayIs) {
    case 0: KeyDown4(); break;
    case 1: KeyDown8(); break;
    default: KeyDown16(); break;
  }
}

// Treats every button numbered up to desk::BTN_UPRIGHT as a direction; buttonFlag lists the eight
// direction flags first, ending with up-right.
bool IsDirection(int button) { return button <= desk::BTN_UPRIGHT; }

// The first step of the latest press, until a tick takes it, and when the
// held direction may repeat.
bool stepPending;
Sint8 pendingX, pendingY;
bool repeatArmed;
Uint32 repeatFrom;

}  // namespace

// Stores the current vector as a pending first step, so a tap released before the next tick still
// moves. A zero vector leaves nothing pending, and repeats wait until TakeMove has taken the step.
void MovePressed() {
  stepPending = moveX || moveY;
  pendingX = moveX;
  pendingY = moveY;
  repeatArmed = false;
}

// A pending step is given first and starts the repeat clock. After that, the live vector is given
// on every call once REPEAT_DELAY_MS have passed, while a direction is held. If the first step is
// taken at 1000 ms, calls before 1300 return false and calls from 1300 on return the held vector.
bool TakeMove(Uint32 now, int* dx, int* dy) {
  if (stepPending) {
    stepPending = false;
    *dx = pendingX;
    *dy = pendingY;
    repeatArmed = true;
    repeatFrom = now + REPEAT_DELAY_MS;
    return true;
  }
  // The signed difference keeps the comparison right across wraparound of the millisecond counter.
  if (!(moveX || moveY) || !repeatArmed || Sint32(now - repeatFrom) < 0) return false;
  *dx = moveX;
  *dy = moveY;
  return true;
}

bool MoveActive() { return stepPending || moveX || moveY; }

bool AnyButtonHeld() {
  for (Uint8* flag : buttonFlag)
    if (*flag) return true;
  return false;
}

// Little-endian: bytes 10 02 00 00 give 0x210, which is 528.
Uint32 EmbeddedSize(const unsigned char* data) {
  return Uint32(data[0]) | Uint32(data[1]) << 8 | Uint32(data[2]) << 16 |
         Uint32(data[3]) << 24;
}

Uint32 ScreenFlags() {
#ifdef GP2X_CONSOLE
  return SDL_SWSURFACE | SDL_FULLSCREEN;
#else
  return SDL_SWSURFACE;
#endif
}

void InitStick(int way) {
  desk::open_joystick();
  _wayIs = Sint8(way);
}

// Pressing left while right is held changes moveX from 1 to -1 and starts a step. A non-direction
// button never starts one.
void KeyDown(const SDL_Event* event) {
  if (event->type != SDL_JOYBUTTONDOWN) return;
  int button = event->jbutton.button;
  if (button < buttonCount) *buttonFlag[button] = 1;
  const Sint8 oldX = moveX, oldY = moveY;
  MoveVector();
  // A direction press that gives a new move vector steps once.
  if (IsDirection(button) && (moveX != oldX || moveY != oldY)) MovePressed();
}

// Clears the released flag and zeroes the axes that button drove before rebuilding, so a button
// still held on the same axis restores its value. Releasing left while right is held zeroes moveX,
// and KeyDown4 then sets it back to 1. A release never adds a step.
void KeyUp(const SDL_Event* event) {
  if (event->type != SDL_JOYBUTTONUP) return;
  int button = event->jbutton.button;
  if (button >= buttonCount) return;
  *buttonFlag[button] = 0;
  switch (button) {
    case desk::BTN_LEFT: case desk::BTN_RIGHT:
      moveX = 0;
      break;
    case desk::BTN_UP: case desk::BTN_DOWN:
      moveY = 0;
      break;
    case desk::BTN_UPLEFT: case desk::BTN_UPRIGHT:
    case desk::BTN_DOWNLEFT: case desk::BTN_DOWNRIGHT:
      moveX = 0;
      moveY = 0;
      break;
    default:
      break;
  }
  MoveVector();
}

// Later checks win: with left and right both held moveX is -1, and with up and down both held
// moveY is 1.
void KeyDown4() {
  if (isRIGHTkey) moveX = 1;
  if (isLEFTkey) moveX = -1;
  if (isUPkey) moveY = -1;
  if (isDOWNkey) moveY = 1;
}

// Diagonals override both straight components; among several held diagonals, down-right wins.
void KeyDown8() {
  KeyDown4();
  if (isUPLEFTkey) { moveX = -1; moveY = -1; }
  if (isDOWNLEFTkey) { moveX = -1; moveY = 1; }
  if (isUPRIGHTkey) { moveX = 1; moveY = -1; }
  if (isDOWNRIGHTkey) { moveX = 1; moveY = 1; }
}

// The first straight-and-diagonal pair that matches, in table order, gives a 2-by-1 step and
// returns at once. Otherwise straights give two-cell steps, and a held diagonal overrides them
// with a 2-by-2 step.
void KeyDown16() {
  // A straight direction with a neighbouring diagonal: a knight's step.
  struct Pair { const Uint8* straight; const Uint8* diagonal; Sint8 x, y; };
  const Pair pairs[] = {
      {&isRIGHTkey, &isUPRIGHTkey, 2, -1},  {&isRIGHTkey, &isDOWNRIGHTkey, 2, 1},
      {&isLEFTkey, &isUPLEFTkey, -2, -1},   {&isLEFTkey, &isDOWNLEFTkey, -2, 1},
      {&isUPkey, &isUPLEFTkey, -1, -2},     {&isUPkey, &isUPRIGHTkey, 1, -2},
      {&isDOWNkey, &isDOWNLEFTkey, -1, 2},  {&isDOWNkey, &isDOWNRIGHTkey, 1, 2},
  };
  for (const Pair& p : pairs) {
    if (*p.straight && *p.diagonal) {
      moveX = p.x;
      moveY = p.y;
      return;
    }
  }
  if (isRIGHTkey) moveX = 2;
  if (isLEFTkey) moveX = -2;
  if (isUPkey) moveY = -2;
  if (isDOWNkey) moveY = 2;
  if (isUPLEFTkey) { moveX = -2; moveY = -2; }
  if (isUPRIGHTkey) { moveX = 2; moveY = -2; }
  if (isDOWNLEFTkey) { moveX = -2; moveY = 2; }
  if (isDOWNRIGHTkey) { moveX = 2; moveY = 2; }
}

// Clears only the ten non-direction flags, so held directions survive; only the PUZZLE_KIT_PATH
// build also stops the vector.
void AllKeyClear() {
  isAkey = isBkey = isXkey = isYkey = isLkey = isRkey = 0;
  isStartKey = isSelectKey = isVolUPkey = isVolDOWNkey = 0;
#ifdef PUZZLE_KIT_PATH
  moveX = 0;
  moveY = 0;
#endif
}

// Blocks until a button goes down and then a button comes up. The press is dropped without setting
// a flag, while events in the second phase pass through KeyUp.
void WaitKey() {
  SDL_Event event;
  // Sleeps until each event comes.  A quit event ends the wait and goes back
  // on the queue for the caller.
  for (;;) {
    desk::wait_event(&event);
    if (event.type == SDL_QUIT) {
      SDL_PushEvent(&event);
      return;
    }
    if (event.type == SDL_JOYBUTTONDOWN) break;
  }
  for (;;) {
    desk::wait_event(&event);
    if (event.type == SDL_QUIT) {
      SDL_PushEvent(&event);
      break;
    }
    KeyUp(&event);
    if (event.type == SDL_JOYBUTTONUP) break;
  }
  // No action flag set before the wait acts after it; a quit in the first phase returns before
  // this point.
  AllKeyClear();
}

// Moves through the items in a ring: up from the first item goes to the last, and down from the
// last goes to the first. Nothing happens outside the menu or with no items.
void MenuItemUP() {
  if (!isMenu || menuMax <= 0) return;
  _currMenu = _currMenu <= 0 ? menuMax - 1 : _currMenu - 1;
}

void MenuItemDOWN() {
  if (!isMenu || menuMax <= 0) return;
  _currMenu = _currMenu >= menuMax - 1 ? 0 : _currMenu + 1;
}

void DrawScore() {}

void Quit() {
  fflush(stdout);
  SDL_Quit();
  desk::exec_launcher();
}

#ifdef PUZZLE_KIT_PATH

// Values -1 and 0 both mean no menu picture, because InitMenu and ShowMenu use only slots above 0.
int menuSlot = -1;

// The picture holds two copies side by side, plain on the left and highlighted on the right, so
// the menu and item widths are half its width. It does nothing while the menu is shown.
void InitMenu(int x, int y, int count, int first, int itemHeight) {
  if (isMenu) return;
  SDL_Surface* picture = menuSlot > 0 ? cLCD.items[menuSlot] : nullptr;
  int w = picture ? picture->w : 0;
  int h = picture ? picture->h : 0;
  _menu = SDL_Rect{Sint16(x), Sint16(y), Uint16(w / 2), Uint16(h)};
  _item = SDL_Rect{0, Sint16(first), Uint16(w / 2), Uint16(itemHeight)};
  menuMax = count;
}

void ShowMenu(int highlight) {
  if (!isMenu || menuSlot <= 0) return;
  cLCD.PutSurface(menuSlot, 0, 0, 0, _menu.x, _menu.y, _menu.w, _menu.h);
  if (highlight) {
    // With first 1, item height 18 and item 2 selected, the highlighted strip starts 37 rows down
    // in both the picture and the screen.
    int row = _item.y + _currMenu * _item.h;
    cLCD.PutSurface(menuSlot, 0, _menu.w, row, _menu.x, _menu.y + row,
                    _item.w, _item.h);
  }
}

#else

SDL_Surface* screen;
SDL_Surface* menuPicture;

namespace {

SDL_Surface* digitPicture;
SDL_Surface* teviPicture;
int _dig_width, _dig_height;
Uint32 _dig_back;

void KeyGreen(SDL_Surface* surface) {
  SDL_SetColorKey(surface, SDL_SRCCOLORKEY,
                  SDL_MapRGB(surface->format, 0, 255, 0));
}

SDL_Surface* LoadBMPBytes(const unsigned char* data, Uint32 size,
                          bool colourKey) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (!rw) return nullptr;
  // Passing 1 makes SDL_LoadBMP_RW close the memory reader whether or not loading succeeds.
  SDL_Surface* surface = SDL_LoadBMP_RW(rw, 1);
  if (surface && colourKey) KeyGreen(surface);
  return surface;
}

}  // namespace

Uint16 _565(Uint8 r, Uint8 g, Uint8 b) {
  // Keeps the top 5 bits of red, 6 of green and 5 of blue. (255,128,0) gives 0xF800|0x0400 =
  // 0xFC00.
  return Uint16((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

void FillRec(SDL_Surface* surface, int x, int y, int w, int h,
             Uint32 colour) {
  if (!surface) return;
  SDL_Rect r{Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
  SDL_FillRect(surface, &r, colour);
}

void PutSurface(SDL_Surface* source, SDL_Surface* target, int sx, int sy,
                int dx, int dy, int w, int h) {
  if (!source || !target) return;
  SDL_Rect from{Sint16(sx), Sint16(sy), Uint16(w), Uint16(h)};
  SDL_Rect to{Sint16(dx), Sint16(dy), 0, 0};
  // The blit clips both rectangles; the width and height in to are not used, so only dx and dy
  // place the copy.
  SDL_UpperBlit(source, &from, target, &to);
}

SDL_Surface* LoadEmbeddedBMP(const unsigned char* block, bool colourKey) {
  return LoadBMPBytes(block + 4, EmbeddedSize(block), colourKey);
}

// Loads the digit strip once and keeps it. Each call resets the background to 0, which means no
// fill.
void SetDigit(int w, int h) {
  if (!digitPicture) digitPicture = LoadEmbeddedBMP(iDigit, true);
  _dig_width = w;
  _dig_height = h;
  _dig_back = 0;
}

void SetDigitBack(Uint32 colour) {
  _dig_back = colour;
  // Colour 0 turns the fill off, and the green colour key is set on the strip again.
  if (colour == 0 && digitPicture) KeyGreen(digitPicture);
}

// Draws the last count digits of |n| from right to left, with leading zeros: -47 with count 3
// draws 0, 4, 7. Digit d comes from x = d times the width in the strip.
void PutDigit(int n, int count, int x, int y) {
  if (n < 0) n = -n;
  for (int i = count - 1; i >= 0; --i) {
    int dx = x + _dig_width * i;
    if (_dig_back) FillRec(screen, dx, y, _dig_width, _dig_height, _dig_back);
    PutSurface(digitPicture, screen, (n % 10) * _dig_width, 0, dx, y,
               _dig_width, _dig_height);
    n /= 10;
  }
}

// Replaces any earlier menu picture, except while the menu is shown, when the old one stays.
void InitMenu(const unsigned char* picture, Uint32 size, int x, int y,
              int count, int first, int itemHeight) {
  if (isMenu) return;
  if (menuPicture) SDL_FreeSurface(menuPicture);
  menuPicture = LoadBMPBytes(picture, size, true);
  int w = menuPicture ? menuPicture->w : 0;
  int h = menuPicture ? menuPicture->h : 0;
  _menu = SDL_Rect{Sint16(x), Sint16(y), Uint16(w / 2), Uint16(h)};
  _item = SDL_Rect{0, Sint16(first), Uint16(w / 2), Uint16(itemHeight)};
  menuMax = count;
}

void ShowMenu(int highlight) {
  if (!isMenu) return;
  PutSurface(menuPicture, screen, 0, 0, _menu.x, _menu.y, _menu.w, _menu.h);
  if (highlight) {
    int row = _item.y + _currMenu * _item.h;
    PutSurface(menuPicture, screen, _menu.w, row, _menu.x, _menu.y + row,
               _item.w, _item.h);
  }
}

void PutTevi(int x, int y) {
  // Loads the logo on first use; a failed load is tried again on the next call.
  if (!teviPicture) teviPicture = LoadEmbeddedBMP(iTevi, true);
  if (!teviPicture) return;
  PutSurface(teviPicture, screen, 0, 0, x, y, teviPicture->w,
             teviPicture->h);
}

// Each pointer is nulled after freeing, so the loaders load again later and a second call frees
// nothing.
void FreeKitPictures() {
  SDL_Surface** pictures[] = {&menuPicture, &digitPicture, &teviPicture};
  for (SDL_Surface** p : pictures) {
    if (*p) SDL_FreeSurface(*p);
    *p = nullptr;
  }
}

#endif
