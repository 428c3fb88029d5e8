// The puzzle kit: button flags and move vector, a picture menu, the exit
// handler and (for the nonogram) a few drawing helpers.
//
// The same source is compiled for both puzzle programs.  The path puzzle's
// copy is built with PUZZLE_KIT_PATH defined: its menu draws through the
// surface manager, AllKeyClear also stops the move vector, and the drawing
// helpers are left out (the path puzzle draws through Class_LCD).
#ifndef PUZZLES_KIT_KIT_H
#define PUZZLES_KIT_KIT_H

#include <SDL/SDL.h>

// Button flags, 0 or 1.  The first ten are the ones AllKeyClear clears.
extern Uint8 isAkey, isBkey, isXkey, isYkey, isLkey, isRkey;
extern Uint8 isStartKey, isSelectKey, isVolUPkey, isVolDOWNkey;
extern Uint8 isUPLEFTkey, isUPkey, isUPRIGHTkey, isLEFTkey, isRIGHTkey;
extern Uint8 isDOWNLEFTkey, isDOWNkey, isDOWNRIGHTkey, isENTERkey;

// Cells per step, positive right and down.
extern Sint8 moveX, moveY;
// 0 four directions, 1 eight, 2 sixteen.
extern Sint8 _wayIs;

// Menu state.
extern Uint8 isMenu;
extern int _currMenu;
extern int menuMax;
extern SDL_Rect _menu;  // where the menu goes on the screen
extern SDL_Rect _item;  // first item and item height inside the picture

void InitStick(int way);
void KeyDown(const SDL_Event* event);
void KeyUp(const SDL_Event* event);
void KeyDown4();
void KeyDown8();
void KeyDown16();
void AllKeyClear();
void WaitKey();

// One tap, one step.  A direction press (or a tap that sets the move
// vector, after MovePressed) moves once, at the next tick, even when it is
// released before that tick; held, the direction moves again on every tick
// from REPEAT_DELAY_MS after that first step, longer than any tap lasts.
// TakeMove, called once per tick with the time, gives the step to take now.
constexpr Uint32 REPEAT_DELAY_MS = 300;
void MovePressed();
bool TakeMove(Uint32 now, int* dx, int* dy);
// True while TakeMove may still give a step: a press not yet taken, or a
// direction held.  A program waiting for input needs no ticks otherwise.
bool MoveActive();
// True while any console button is held.
bool AnyButtonHeld();

void ShowMenu(int highlight);
void MenuItemUP();
void MenuItemDOWN();

void DrawScore();

// The exit handler: shuts SDL down and starts the launcher.
void Quit();

// Video mode flags: full screen on the console, a window on a desktop.
Uint32 ScreenFlags();

// Reads the 32-bit little-endian size word in front of an embedded picture.
Uint32 EmbeddedSize(const unsigned char* data);

#ifdef PUZZLE_KIT_PATH

// Surface slot of Class_LCD holding the menu picture.
extern int menuSlot;
void InitMenu(int x, int y, int count, int first, int itemHeight);

#else

// The screen every drawing helper draws on.
extern SDL_Surface* screen;
// The menu picture (null until InitMenu).
extern SDL_Surface* menuPicture;

Uint16 _565(Uint8 r, Uint8 g, Uint8 b);
void FillRec(SDL_Surface* surface, int x, int y, int w, int h, Uint32 colour);
void PutSurface(SDL_Surface* source, SDL_Surface* target, int sx, int sy,
                int dx, int dy, int w, int h);

// Loads a BMP picture from an embedded block (size word, then the file).
// Pure green becomes transparent when colourKey is set.  Null on failure.
SDL_Surface* LoadEmbeddedBMP(const unsigned char* block, bool colourKey);

void SetDigit(int w, int h);
void SetDigitBack(Uint32 colour);
void PutDigit(int n, int count, int x, int y);

// picture/size: the BMP file's bytes.
void InitMenu(const unsigned char* picture, Uint32 size, int x, int y,
              int count, int first, int itemHeight);
void PutTevi(int x, int y);

// Frees the kit's pictures (menu, digits, logo).  Only while SDL is up.
void FreeKitPictures();

#endif

#endif
