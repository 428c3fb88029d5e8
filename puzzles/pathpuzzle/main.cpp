// pathpuzzle: the one-stroke sliding-path puzzle, nine stages.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>

#include <atomic>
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
bool audioOpen;

const Uint32 BLACK = 0;

// Cursor animation: the timer only asks the main thread for a frame, so all
// drawing stays on one thread.
const int CURSOR_TICK = SDL_USEREVENT;
std::atomic<bool> tickPending(false);

Uint32 DrawCursor(Uint32 interval, void*) {
  if (!tickPending.exchange(true)) {
    SDL_Event event;
    event.type = SDL_USEREVENT;
    event.user.code = CURSOR_TICK;
    event.user.data1 = nullptr;
    event.user.data2 = nullptr;
    if (SDL_PushEvent(&event) < 0) tickPending = false;
  }
  return interval;
}

// The cursor frame last put on the screen (-1: none since the board was
// drawn); a tick that would draw the same frame again draws nothing.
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

void DrawCursorFrame() {
  if (!aniAction) return;
  const int frame = aniNo[aniCount];
  if (++aniCount >= aniMax) aniCount = 0;
  if (frame == shownFrame) return;
  shownFrame = frame;
  cLCD.CopySurface(scrBuff, 0);
  cLCD.PutSurface(scrImage, 0, frame * (_d + 1), cursorY, mx * _d + 67,
                  my * _d + 26, _d + 1, _d + 1);
  DrawScreen();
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
  if (audioOpen) Mix_Volume(-1, _VOLUME);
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
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO |
               SDL_INIT_JOYSTICK) < 0) {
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
  // No sound is ever played: a machine without audio plays all the same.
  audioOpen = Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 256) == 0;
  if (!audioOpen)
    printf("Unable to open audio: %s; playing without sound\n", SDL_GetError());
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
  SDL_TimerID timer = SDL_AddTimer(50, DrawCursor, nullptr);
  while (!done) {
    if (isClear() && _STAGE <= 8) {
      ++_STAGE;
      SDL_Delay(1000);
      Start();
    }
    if (isOver()) {
      SDL_Delay(1000);
      Start();
    }
    int dx = 0, dy = 0;
    if (GAME && TakeMove(SDL_GetTicks(), &dx, &dy)) {
      if (dx == 1) SlideAndDraw(1, 0);
      if (dx == -1) SlideAndDraw(-1, 0);
      if (dy == 1) SlideAndDraw(0, 1);
      if (dy == -1) SlideAndDraw(0, -1);
    }
    SDL_Delay(50);
    SDL_Event event;
    while (desk::poll_event(&event)) {
      switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: Tap(event); break;
        case SDL_MOUSEBUTTONUP: AllKeyClear(); break;
        case SDL_JOYBUTTONDOWN: Button(event); break;
        case SDL_JOYBUTTONUP: KeyUp(&event); break;
        case SDL_QUIT: done = true; break;
        case SDL_USEREVENT:
          tickPending = false;
          DrawCursorFrame();
          break;
        default: break;
      }
    }
  }
  // The timer goes before anything is taken down.
  if (timer) SDL_RemoveTimer(timer);
  return 0;
}
