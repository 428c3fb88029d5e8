// pathpuzzle: the one-stroke sliding-path puzzle, nine stages.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "board.h"
#include "desktop/desktop.h"
#include "kit.h"
#include "lcd.h"
#include "path_pictures.h"

// The surface manager starts SDL and the video mode before main runs.
Class_LCD cLCD;

// The maker's handle, drawn on every screen update.
class Class_Tevi {
 public:
  Class_Tevi(int x, int y) : logo(nullptr), rect() {
    SDL_RWops* rw = SDL_RWFromConstMem(iTevi + 4, int(EmbeddedSize(iTevi)));
    if (rw) logo = IMG_Load_RW(rw, 1);
    rect.x = Sint16(x);
    rect.y = Sint16(y);
    if (logo) {
      rect.w = Uint16(logo->w);
      rect.h = Uint16(logo->h);
    }
  }
  ~Class_Tevi() {
    // Nothing is freed once SDL has shut down.
    if (logo && SDL_WasInit(SDL_INIT_VIDEO)) SDL_FreeSurface(logo);
  }
  Class_Tevi(const Class_Tevi&) = delete;
  Class_Tevi& operator=(const Class_Tevi&) = delete;

  void Put(SDL_Surface* surface) {
    if (!logo || !surface) return;
    SDL_Rect to = rect;
    SDL_BlitSurface(logo, nullptr, surface, &to);
  }

 private:
  SDL_Surface* logo;
  SDL_Rect rect;
};

Class_Tevi cTevi(136, 229);

namespace {

int _STAGE = 1;
int aniAction;
int aniCount;
const int aniNo[30] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1};
const int aniMax = 14;
int _VOLUME = 127;
int scrBuff, scrImage, scrBack;
SDL_Rect recQuit, recReset, recBoard;
bool done;

const Uint32 BLACK = 0;

// The cursor animation runs on a 50 ms tick: frame aniNo[k % aniMax] at
// tick k since the animation (re)started.  It is worked out from the clock
// on the main thread, which sleeps until the frame next changes, so a
// waiting game wakes only when something is to be drawn.
const Uint32 TICK_MS = 50;
Uint32 aniStart;

// The cursor frame last put on the screen (-1: none since the board was
// drawn).
int shownFrame = -1;

void DrawScreen() {
  SDL_Surface* screen = cLCD.items[0];
  cTevi.Put(screen);
  SDL_UpdateRect(screen, 0, 0, 0, 0);
}

void DrawPan() {
  cLCD.CopySurface(scrBuff, 0);
  shownFrame = -1;
  int tile = _d - 1;
  for (int y = 0; y < boardMax; ++y) {
    for (int x = 0; x < boardMax; ++x) {
      int c = Cell(x, y);
      int k = c == CELL_START ? 1 : c == CELL_CHIP ? 0 : c >= 3 ? c - 1 : -1;
      if (k < 0) continue;
      cLCD.PutSurface(scrImage, 0, k * tile, imageY, 68 + _d * x,
                      27 + _d * y, tile, tile);
    }
  }
  cLCD.PutSurface(scrImage, 0, 76 + 14 * (_STAGE % 10), 92, 25, 36, 14, 14);
  for (int i = 0; i <= boardMax; ++i) {
    cLCD.FillBox(0, 68 + i * _d - 1, 26, 1, width, BLACK);
    cLCD.FillBox(0, 67, 27 + i * _d - 1, width, 1, BLACK);
  }
  printf("Draw Pan();\n");
}

// Draws the cursor frame due at the time, when it differs from the one on
// the screen.  Only the cursor's square changes: it is restored from the
// buffer (the board without cursor), the frame goes on top, and only that
// square is sent to the display.
void DrawCursorFrame(Uint32 now) {
  if (!aniAction) return;
  aniCount = int((now - aniStart) / TICK_MS % aniMax);
  const int frame = aniNo[aniCount];
  if (frame == shownFrame) return;
  shownFrame = frame;
  const int x = mx * _d + 67, y = my * _d + 26, side = _d + 1;
  cLCD.PutSurface(scrBuff, 0, x, y, x, y, side, side);
  cLCD.PutSurface(scrImage, 0, frame * side, cursorY, x, y, side, side);
  SDL_UpdateRect(cLCD.items[0], x, y, Uint32(side), Uint32(side));
}

// Milliseconds from now until the cursor shows another frame; -1 when it
// never will (no animation, or one frame only).
Sint32 NextFrameIn(Uint32 now) {
  if (!aniAction) return -1;
  const Uint32 tick = (now - aniStart) / TICK_MS;
  const int frame = aniNo[tick % aniMax];
  for (Uint32 k = tick + 1; k <= tick + aniMax; ++k)
    if (aniNo[k % aniMax] != frame) return Sint32(aniStart + k * TICK_MS - now);
  return -1;
}

void DrawInit(int size) {
  cLCD.CopySurface(scrBack, scrBuff);
  printf("board max=%d\n", size);
}

void SetPan(int stageIndex) {
  SetBoard(stageIndex);
  printf("SetPan();\n");
  printf("DrawInit( boardMax );\n");
  DrawInit(boardMax);
}

void Start() {
  SetPan(_STAGE - 1);
  mx = 2;
  my = 2;
  isStart = 0;
  GAME = 1;
  DrawPan();
  DrawScore();
  DrawScreen();
  cLCD.CopySurface(0, scrBuff);
  aniAction = 1;
  aniStart = SDL_GetTicks();
  shownFrame = -1;
  printf("Start Game!\n");
}

int isClear() {
  if (!BoardClear()) return 0;
  printf("Clear!!\n");
  return 1;
}

int isOver() {
  if (!BoardStuck()) return 0;
  printf("Game Over.\n");
  return 1;
}

int penRect(const SDL_Event& event, const SDL_Rect& r) {
  int x = event.button.x, y = event.button.y;
  return r.x < x && x < r.x + r.w && r.y < y && y < r.y + r.h;
}

void StartHere(int x, int y) {
  if (!PlaceStart(x, y)) return;
  aniAction = 0;
  DrawPan();
  DrawScreen();
}

void Tap(const SDL_Event& event) {
  if (penRect(event, recQuit)) {
    done = true;
    return;
  }
  if (penRect(event, recReset)) {
    Start();
    return;
  }
  if (!penRect(event, recBoard) || !GAME) return;
  int x = (event.button.x - 68) / _d;
  int y = (event.button.y - 27) / _d;
  if (x >= boardMax || y >= boardMax) return;
  if (!isStart && Cell(x, y) == CELL_EMPTY) {
    StartHere(x, y);
    return;
  }
  const Sint8 oldX = moveX, oldY = moveY;
  if (y == my && x != mx) moveX = x > mx ? 1 : -1;
  if (x == mx && y != my) moveY = y > my ? 1 : -1;
  if (moveX != oldX || moveY != oldY) MovePressed();
}

void Button(const SDL_Event& event) {
  KeyDown(&event);
  if (isBkey && !isStart) StartHere(mx, my);
  if (isSelectKey) Start();
  if (isStartKey) done = true;
  if (isVolUPkey) _VOLUME = VolumeUp(_VOLUME);
  if (isVolDOWNkey) _VOLUME = VolumeDown(_VOLUME);
}

void SlideAndDraw(int dx, int dy) {
  if (!Slide(dx, dy)) return;
  if (isStart) {
    if (dx) moveX = 0;
    if (dy) moveY = 0;
  }
  DrawPan();
  DrawScreen();
}

int Init() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
    printf("Unable to init SDL: %s\n", SDL_GetError());
    return 0;
  }
  if (!cLCD.items[0]) {
    // Every drawing goes to the screen: without one there is nothing to do.
    printf("No 320x240 screen to draw on\n");
    return 0;
  }
  desk::Options options;
  options.program = "pathpuzzle";
  options.handles_quit = true;
  desk::init(options);
  scrBuff = cLCD.AddScreen(320, 240, 32);
  scrImage = cLCD.LoadScreen(iImage + 4, int(EmbeddedSize(iImage)));
  scrBack = cLCD.LoadScreen(iBack + 4, int(EmbeddedSize(iBack)));
  recQuit = SDL_Rect{277, 106, 26, 12};
  recReset = SDL_Rect{271, 18, 40, 28};
  recBoard = SDL_Rect{68, 27, 184, 184};
  return 1;
}

}  // namespace

int main(int, char**) {
  if (!Init()) return 1;
  SDL_ShowCursor(0);
  atexit(Quit);
  InitStick(0);
  Start();
  // One thread.  A held or new move is taken on a 50 ms tick; between
  // ticks, and whenever nothing moves or animates, the loop sleeps until
  // input comes or the cursor's next frame is due.
  Uint32 nextTick = SDL_GetTicks();
  while (!done) {
    Uint32 now = SDL_GetTicks();
    if (GAME && MoveActive() && Sint32(now - nextTick) >= 0) {
      nextTick = now + TICK_MS;
      int dx = 0, dy = 0;
      if (TakeMove(now, &dx, &dy)) {
        if (dx == 1) SlideAndDraw(1, 0);
        if (dx == -1) SlideAndDraw(-1, 0);
        if (dy == 1) SlideAndDraw(0, 1);
        if (dy == -1) SlideAndDraw(0, -1);
      }
    }
    if (isClear() && _STAGE <= 8) {
      ++_STAGE;
      SDL_Delay(1000);
      Start();
    }
    if (isOver()) {
      SDL_Delay(1000);
      Start();
    }
    now = SDL_GetTicks();
    DrawCursorFrame(now);

    Sint32 wait = NextFrameIn(now);
    if (GAME && MoveActive()) {
      const Sint32 tick = Sint32(nextTick - now) > 0 ? Sint32(nextTick - now) : 0;
      wait = wait < 0 ? tick : std::min(wait, tick);
    }
    SDL_Event event;
    bool have = wait < 0 ? desk::wait_event(&event) == 1
                         : desk::wait_event_timeout(&event, Uint32(wait)) == 1;
    for (; have && !done; have = desk::poll_event(&event)) {
      switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: Tap(event); break;
        case SDL_MOUSEBUTTONUP: AllKeyClear(); break;
        case SDL_JOYBUTTONDOWN: Button(event); break;
        case SDL_JOYBUTTONUP: KeyUp(&event); break;
        case SDL_QUIT: done = true; break;
        default: break;
      }
    }
  }
  return 0;
}
