// nonogram: picture-logic puzzles read from "test.qz".
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "desktop/desktop.h"
#include "kit.h"
#include "nonogram_pictures.h"
#include "rules.h"

namespace {

const char* const _pan[15] = {
    "101010202010101", "010102020201010", "101010202010101", "010102020201010",
    "101010202010101", "020201010102020", "202020101020202", "020201010102020",
    "202020101020202", "020201010102020", "101010202010101", "010102020201010",
    "101010202010101", "010102020201010", "101010202010101",
};

SDL_Surface* tiles;    // title, grid tiles, marks, cursor frames, clue digits
SDL_Surface* setback;  // the shading square
bool done;
int cntCursor;
Uint8 isShowSolve;
const Uint32 _timer = 60;
int currGame;
int gameMax;

// The redraw rhythm: a tick every _timer ms, run on the main thread between
// events (so all drawing and every shared value stay on one thread); the
// main loop sleeps until the next tick or event.  No ticks while a solved
// stage is shown.  A tick redraws the whole screen after input, while a
// button is held and when the timer starts; otherwise only the cursor's
// glow moves on, and a tick draws that cell alone.
bool ticking;
Uint32 nextTick;
bool fullRedraw;

void StartTimer() {
  ticking = true;
  nextTick = SDL_GetTicks() + _timer;
  fullRedraw = true;
}

void StopTimer() { ticking = false; }

Uint32 Colour(Uint8 r, Uint8 g, Uint8 b) {
  return SDL_MapRGB(screen->format, r, g, b);
}

Uint32 StripColour(char c) {
  if (c == '1') return Colour(196, 212, 172);
  if (c == '2') return Colour(179, 207, 206);
  return Colour(255, 255, 255);
}

// A grid cell's background: white, or one of the two tiles.
void CellBack(int x, int y) {
  int px = 166 + 10 * x, py = 86 + 10 * y;
  char c = _pan[y][x];
  if (c == '0')
    FillRec(screen, px, py, 10, 10, Colour(255, 255, 255));
  else
    PutSurface(tiles, screen, c == '1' ? 80 : 90, 0, px, py, 10, 10);
}

void DrawClueNumber(int number, int matches, int x, int y) {
  if (number > 15) number = 15;
  PutSurface(tiles, screen, 10 * number, matches ? 30 : 40, x, y, 10, 10);
}

void DrawGaro(int row, int matches) {
  for (int k = 0; k < CLUE_LEN && garo[row][k] != CLUE_END; ++k)
    DrawClueNumber(garo[row][k], matches, 151 - 10 * k, 87 + 10 * row);
}

void DrawSero(int column, int matches) {
  for (int k = 0; k < CLUE_LEN && sero[column][k] != CLUE_END; ++k)
    DrawClueNumber(sero[column][k], matches, 166 + 10 * column, 71 - 10 * k);
}

void DrawBoardInit() {
  for (int y = 0; y < 300; y += 5)
    for (int x = 0; x < 100; x += 5) PutSurface(tiles, screen, 0, 0, x, y, 5, 5);
  PutSurface(tiles, screen, 0, 0, 0, 0, 80, 30);
  FillRec(screen, 80, 0, 240, 240, Colour(255, 255, 255));
  PutTevi(14, 228);
  for (int i = 0; i < stageMax; ++i)
    FillRec(screen, 6 + 7 * (i % 10), 150 + 7 * (i / 10), 5, 5,
            i + 1 == currStage ? Colour(255, 0, 0) : Colour(255, 255, 255));
  int w = boardXmax * 10, h = boardYmax * 10;
  FillRec(screen, 162, 82, w + 8, h + 8, Colour(117, 76, 35));
  FillRec(screen, 164, 84, w + 4, h + 4, Colour(198, 156, 109));
  FillRec(screen, 166, 86, w, h, Colour(255, 255, 255));
  for (int i = 0; i < boardXmax; ++i)
    FillRec(screen, 166 + 10 * i, 0, 10, 82, StripColour(_pan[0][i]));
  for (int i = 0; i < boardYmax; ++i)
    FillRec(screen, 80, 86 + 10 * i, 82, 10, StripColour(_pan[0][i]));
  for (int y = 0; y < boardYmax; ++y)
    for (int x = 0; x < boardXmax; ++x) CellBack(x, y);
}

// One grid cell: its background, its mark, and the pieces of the lines
// after every fifth row and column that run along its top and left edges.
void DrawCell(int x, int y) {
  const int px = 166 + 10 * x, py = 86 + 10 * y;
  CellBack(x, y);
  int m = mark[y * MAX_SIDE + x];
  if (m) PutSurface(tiles, screen, m > 0 ? 100 : 110, 0, px, py, 10, 10);
  Uint32 black = Colour(0, 0, 0);
  if (y > 0 && y % 5 == 0) FillRec(screen, px, py, 10, 1, black);
  if (x > 0 && x % 5 == 0) FillRec(screen, px, py, 1, 10, black);
}

void DrawPan() {
  for (int y = 0; y < boardYmax; ++y)
    for (int x = 0; x < boardXmax; ++x) DrawCell(x, y);
  // The same lines through the clue strips, where more cells follow.
  Uint32 black = Colour(0, 0, 0);
  for (int rows = 5; rows < boardYmax; rows += 5)
    FillRec(screen, 80, 86 + 10 * rows, 82, 1, black);
  for (int columns = 5; columns < boardXmax; columns += 5)
    FillRec(screen, 166 + 10 * columns, 0, 1, 82, black);
  for (int y = 0; y < boardYmax; ++y) CheckGaro(y);
  for (int x = 0; x < boardXmax; ++x) CheckSero(x);
  Uint32 white = Colour(255, 255, 255);
  for (int y = 0; y < boardYmax; ++y)
    for (int x = 0; x < boardXmax; ++x)
      FillRec(screen, 106 + 2 * x, 30 + 2 * y, 2, 2,
              mark[y * MAX_SIDE + x] > 0 ? black : white);
  PutSurface(menuPicture, screen, 0, 0, 0, 50, 80, 74);
}

void DrawCursor() {
  if (++cntCursor > 14) cntCursor = 0;
  int cx = 166 + 10 * mx, cy = 86 + 10 * my;
  PutSurface(tiles, screen, 80 + 10 * (cntCursor / 2), 10, cx, cy, 10, 10);
  for (int y = 2; y < 82; y += 10) PutSurface(setback, screen, 0, 0, cx, y, 10, 10);
  for (int y = 0; y < boardYmax; ++y)
    PutSurface(setback, screen, 0, 0, cx, 86 + 10 * y, 10, 10);
  for (int x = 82; x < 162; x += 10) PutSurface(setback, screen, 0, 0, x, cy, 10, 10);
  for (int x = 0; x < boardXmax; ++x)
    PutSurface(setback, screen, 0, 0, 166 + 10 * x, cy, 10, 10);
  PutSurface(setback, screen, 0, 0, cx, 0, 10, 2);
  PutSurface(setback, screen, 0, 0, 80, cy, 2, 10);
}

// What an animation tick changes while nothing else does: the cursor's
// cell with the next frame, shaded as its row and column shade it.  Only
// that cell is drawn and sent to the display; the rest of the screen is as
// the last full redraw left it.
void DrawCursorCell() {
  const int frame = cntCursor / 2;
  if (++cntCursor > 14) cntCursor = 0;
  if (cntCursor / 2 == frame) return;
  const int cx = 166 + 10 * mx, cy = 86 + 10 * my;
  DrawCell(mx, my);
  PutSurface(tiles, screen, 80 + 10 * (cntCursor / 2), 10, cx, cy, 10, 10);
  PutSurface(setback, screen, 0, 0, cx, cy, 10, 10);  // the column's shade
  PutSurface(setback, screen, 0, 0, cx, cy, 10, 10);  // the row's shade
  SDL_UpdateRect(screen, cx, cy, 10, 10);
}

void DrawSolution(Uint8 level) {
  Uint32 grey = Colour(level, level, level);
  for (int y = 0; y < boardYmax; ++y)
    for (int x = 0; x < boardXmax; ++x)
      if (stage[y * MAX_SIDE + x])
        FillRec(screen, 106 + 2 * x, 30 + 2 * y, 2, 2, grey);
}

void ShowSolve(int) {
  int w = boardXmax * 2, h = boardYmax * 2;
  FillRec(screen, 96, 20, w + 20, h + 20, Colour(255, 51, 170));
  FillRec(screen, 101, 25, w + 10, h + 10, Colour(255, 255, 255));
  if (isSolved) {
    SDL_UpdateRect(screen, 0, 0, 0, 0);
    for (int level = 255; level >= 1; --level) {
      DrawSolution(Uint8(level));
      SDL_UpdateRect(screen, 0, 0, 0, 0);
      SDL_Delay(5);
    }
    WaitKey();
  } else {
    DrawSolution(1);
  }
}

void Start() {
  GetStage(currStage);
  DrawBoardInit();
  DrawPan();
  DrawScore();
}

void DrawSet() {
  if (isSolved) return;
  int stepX = 0, stepY = 0;
  const bool step = TakeMove(SDL_GetTicks(), &stepX, &stepY);
  if (isMenu && moveY) {
    if (moveY < 0)
      MenuItemUP();
    else
      MenuItemDOWN();
    isLEFTkey = 0;
    isRIGHTkey = 0;
    moveY = 0;
  }
  if (isMenu && (isSelectKey || isBkey)) {
    if (_currMenu == 1) {
      isMenu = 0;
      isSelectKey = 0;
      isBkey = 0;
      Start();
      SDL_UpdateRect(screen, 0, 0, 0, 0);
      return;
    }
    if (_currMenu == 3) {
      done = true;
      StopTimer();
      return;
    }
  }
  if (isMenu) {
    ShowMenu(1);
  } else {
    if (step) {
      mx += stepX;
      my += stepY;
      if (mx >= boardXmax) mx = 0;
      if (mx < 0) mx = boardXmax - 1;
      if (my >= boardYmax) my = 0;
      if (my < 0) my = boardYmax - 1;
    }
    Sint8& cell = mark[my * MAX_SIDE + mx];
    if (isBkey) cell = 1;
    if (isAkey || isYkey) cell = 0;
    if (isXkey) cell = -1;
    if (isLkey) {
      if (isBkey) SetPan(1);
      if (isAkey || isYkey) SetPan(0);
      if (isXkey) SetPan(-1);
    }
    isShowSolve = isRkey;
    DrawBoardInit();
    DrawScore();
    DrawPan();
    DrawCursor();
    if (isShowSolve) ShowSolve(0);
  }
  SDL_UpdateRect(screen, 0, 0, 0, 0);
}

int Init() {
  // Neither timers nor audio: SDL's timer thread would wake every
  // millisecond and the audio thread would mix silence for the whole run.
  // The ticks are kept on the main thread, and no sound is ever played.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
    printf("Unable to init SDL: %s\n", SDL_GetError());
    return 0;
  }
  desk::Options options;
  options.program = "nonogram";
  options.handles_quit = true;
  desk::init(options);
  screen = SDL_SetVideoMode(320, 240, 16, ScreenFlags());
  if (!screen) {
    printf("Unable to set 320x240 video: %s\n", SDL_GetError());
    return 0;
  }
  tiles = LoadEmbeddedBMP(iImage, true);
  setback = LoadEmbeddedBMP(iSetback, false);
  if (setback) SDL_SetAlpha(setback, SDL_SRCALPHA, 50);
  InitMenu(iMenu + 4, EmbeddedSize(iMenu), 0, 50, 4, 1, 18);
  SetDigit(10, 13);
  currStage = 1;
  return 1;
}

void FreePictures() {
  if (tiles) SDL_FreeSurface(tiles);
  if (setback) SDL_FreeSurface(setback);
  tiles = nullptr;
  setback = nullptr;
  FreeKitPictures();
}

// Sleeps until the next event or tick, then handles every event waiting
// and the tick when it is due.  Returns true when the marks may have
// changed.
bool Events() {
  bool changed = false;
  SDL_Event event;
  bool have;
  if (ticking) {
    const Sint32 left = Sint32(nextTick - SDL_GetTicks());
    have = desk::wait_event_timeout(&event, left > 0 ? Uint32(left) : 0) == 1;
  } else {
    have = desk::wait_event(&event) == 1;
  }
  for (; have && !done; have = desk::poll_event(&event)) {
    switch (event.type) {
      case SDL_JOYBUTTONDOWN:
        fullRedraw = true;
        KeyDown(&event);
        if (isStartKey) {
          if (isMenu) {
            isMenu = 0;
          } else {
            isMenu = 1;
            ShowMenu(1);
          }
          isStartKey = 0;
        }
        if (isSelectKey) {
          for (int i = 0; i < MAX_SIDE * MAX_SIDE; ++i) mark[i] = Sint8(stage[i]);
          isSelectKey = 0;
          changed = true;
        }
        break;
      case SDL_JOYBUTTONUP:
        fullRedraw = true;
        KeyUp(&event);
        break;
      case SDL_QUIT:
        StopTimer();
        FreePictures();
        done = true;
        break;
      default:
        break;
    }
  }
  const Uint32 now = SDL_GetTicks();
  if (!done && ticking && Sint32(now - nextTick) >= 0) {
    // A late tick is not made up for: the next one comes a period later.
    nextTick = Sint32(now - nextTick) < Sint32(_timer) ? nextTick + _timer : now + _timer;
    if (fullRedraw || AnyButtonHeld() || MoveActive()) {
      fullRedraw = false;
      DrawSet();
      changed = true;
    } else if (!isMenu && !isSolved) {
      DrawCursorCell();
    }
  }
  return changed;
}

}  // namespace

int main(int, char**) {
  if (!Init()) return 1;
  SDL_ShowCursor(0);
  atexit(Quit);
  InitStick(1);
  gameMax = 1;
  currGame = 1;
  DrawGaroHook = DrawGaro;
  DrawSeroHook = DrawSero;
  if (!GetGame("test.qz")) return 1;
  Start();
  StartTimer();
  while (!done) {
    const bool changed = Events();
    if (done) break;
    if (changed && isComplete()) {
      StopTimer();
      // The grid shows the marks that solved it (Select has just put the
      // solution there) while the picture fades in beside it.
      DrawBoardInit();
      DrawPan();
      ShowSolve(0);
      ++currStage;
      printf("currStage[%d] stageMax[%d]\n", currStage, stageMax);
      if (currStage > stageMax) {
        if (!GetGame("test.qz")) return 1;
        currStage = 1;
      }
      Start();
      isSolved = 0;
      StartTimer();
    }
  }
  StopTimer();
  return 0;
}
