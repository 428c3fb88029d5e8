#include "sdl.h"

#include "board.h"
#include "desktop/desktop.h"

#include <algorithm>
#include <cstdlib>

SDL_Surface* Screen = nullptr;
SDL_Surface* Tiles = nullptr;
SDL_Surface* OtherStuff = nullptr;
int CursorX = 0, CursorY = 0;
int ScreenX = 0, ScreenY = 0;

namespace {

const int TILE = 16;

// Rows of "tiles.bmp".
const int TILE_EMPTY_Y = 0;
const int TILE_CLOSED_Y = 16;
const int TILE_FLAG_Y = 32;
const int TILE_NUMBER_Y = 48;  // + 16 * count
const int TILE_MINE_Y = 192;

SDL_Surface* LoadPicture(const char* path) {
  SDL_RWops* rw = SDL_RWFromFile(path, "rb");
  if (!rw) return nullptr;
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (!loaded) return nullptr;
  SDL_Surface* converted =
      SDL_ConvertSurface(loaded, Screen->format, SDL_HWSURFACE);
  SDL_FreeSurface(loaded);
  return converted;
}

void Blit(SDL_Surface* from, int sx, int sy, int w, int h, int dx, int dy) {
  if (!from) return;
  SDL_Rect src = {static_cast<Sint16>(sx), static_cast<Sint16>(sy),
                  static_cast<Uint16>(w), static_cast<Uint16>(h)};
  SDL_Rect dst = {static_cast<Sint16>(dx), static_cast<Sint16>(dy), 0, 0};
  SDL_BlitSurface(from, &src, Screen, &dst);
}

}  // namespace

int InitDisplay() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) return DISPLAY_NO_SCREEN;
  std::atexit(SDL_Quit);
  desk::Options options;
  options.program = "minesweep";
  options.handles_quit = true;
  desk::init(options);

  Screen = SDL_SetVideoMode(320, 240, 32, SDL_HWSURFACE);
  if (!Screen) return DISPLAY_NO_SCREEN;
  if (SDL_NumJoysticks() >= 1) desk::open_joystick();
  SDL_ShowCursor(SDL_DISABLE);

  Tiles = LoadPicture("tiles.bmp");
  if (!Tiles) return DISPLAY_NO_PICTURES;
  OtherStuff = LoadPicture("other.bmp");
  if (!OtherStuff) return DISPLAY_NO_PICTURES;
  if (SDL_MUSTLOCK(OtherStuff)) SDL_LockSurface(OtherStuff);
  const Uint32 key = *static_cast<Uint32*>(OtherStuff->pixels);
  if (SDL_MUSTLOCK(OtherStuff)) SDL_UnlockSurface(OtherStuff);
  SDL_SetColorKey(OtherStuff, SDL_SRCCOLORKEY, key);
  return DISPLAY_OK;
}

namespace {

// The view origin kept inside the board: not below 0, then not beyond the
// far edge (that limit wins, so a board smaller than the screen gets a
// negative origin and sits against the right or bottom edge).
void ClampView() {
  if (ScreenX < 0) ScreenX = 0;
  if (ScreenY < 0) ScreenY = 0;
  const int maxX = TILE * BoardWidth - 320, maxY = TILE * BoardHeight - 240;
  if (ScreenX > maxX) ScreenX = maxX;
  if (ScreenY > maxY) ScreenY = maxY;
}

// One pixel per axis toward the cursor, until its cell lies at least 48
// pixels inside the left and top edges and at most 272 and 192 pixels from
// them.  Returns false when the view rests.
bool GlideView() {
  const int oldX = ScreenX, oldY = ScreenY;
  if (TILE * CursorX < ScreenX + 48) ScreenX--;
  if (TILE * CursorX > ScreenX + 272) ScreenX++;
  if (TILE * CursorY < ScreenY + 48) ScreenY--;
  if (TILE * CursorY > ScreenY + 192) ScreenY++;
  ClampView();
  return ScreenX != oldX || ScreenY != oldY;
}

// Moves the cursor by (dx, dy) cells.  It may leave a board smaller than the
// screen but never the screen: each axis stops at the last cell the view can
// show, and the view jumps far enough to show the cursor's cell at once
// (the glide then takes over).
void MoveCursor(int dx, int dy) {
  const int firstX = std::min(0, BoardWidth - 320 / TILE);
  const int firstY = std::min(0, BoardHeight - 240 / TILE);
  CursorX = std::max(firstX, std::min(BoardWidth - 1, CursorX + dx));
  CursorY = std::max(firstY, std::min(BoardHeight - 1, CursorY + dy));
  ScreenX = std::max(TILE * CursorX - (320 - TILE), std::min(TILE * CursorX, ScreenX));
  ScreenY = std::max(TILE * CursorY - (240 - TILE), std::min(TILE * CursorY, ScreenY));
  ClampView();
}

}  // namespace

void DrawMap(int state) {
  ClampView();
  const int maxX = TILE * BoardWidth - 320, maxY = TILE * BoardHeight - 240;

  // A board smaller than the screen leaves a margin that the cells do not
  // cover: clear it so the cursor leaves no trail there.
  if (maxX < 0 || maxY < 0) SDL_FillRect(Screen, nullptr, 0);

  // Only the cells the screen shows (a 1000 x 1000 board has a million).
  const int x0 = std::max(0, ScreenX / TILE), y0 = std::max(0, ScreenY / TILE);
  const int x1 = std::min(BoardWidth - 1, (ScreenX + 319) / TILE);
  const int y1 = std::min(BoardHeight - 1, (ScreenY + 239) / TILE);
  for (int x = x0; x <= x1; x++)
    for (int y = y0; y <= y1; y++) {
      const TCell& c = CellAt(x, y);
      int ty;
      if (c.flag)
        ty = TILE_FLAG_Y;
      else if (c.state == CELL_CLOSED)
        ty = TILE_CLOSED_Y;
      else if (c.state == CELL_NUMBER)
        ty = TILE_NUMBER_Y + TILE * c.count;
      else
        ty = TILE_EMPTY_Y;
      Blit(Tiles, 0, ty, TILE, TILE, TILE * x - ScreenX, TILE * y - ScreenY);
    }

  if (state == GAME_LOST || state == GAME_WON) {
    for (int i = 0; i < MineCount; i++)
      if (Mine[i].x >= x0 && Mine[i].x <= x1 && Mine[i].y >= y0 && Mine[i].y <= y1)
        Blit(Tiles, 0, TILE_MINE_Y, TILE, TILE, TILE * Mine[i].x - ScreenX,
             TILE * Mine[i].y - ScreenY);
    Blit(OtherStuff, 0, state == GAME_LOST ? 0 : 16, 128, 16, 96, 112);
  }

  if (ScreenX > 0)
    for (int y = 0; y < 240; y += TILE) Blit(OtherStuff, 16, 32, TILE, TILE, 0, y);
  if (ScreenY > 0)
    for (int x = 0; x < 320; x += TILE) Blit(OtherStuff, 0, 32, TILE, TILE, x, 0);
  if (ScreenX < maxX)
    for (int y = 0; y < 240; y += TILE) Blit(OtherStuff, 16, 48, TILE, TILE, 304, y);
  if (ScreenY < maxY)
    for (int x = 0; x < 320; x += TILE) Blit(OtherStuff, 0, 48, TILE, TILE, x, 224);

  Blit(OtherStuff, 32, 32, TILE, TILE, TILE * CursorX - ScreenX,
       TILE * CursorY - ScreenY);
  SDL_Flip(Screen);
}

int MainLoop() {
  ScreenX = (BoardWidth / 2) * TILE - 160;
  ScreenY = (BoardHeight / 2) * TILE - 120;
  CursorX = BoardWidth / 2;
  CursorY = BoardHeight / 2;
  int state = GAME_PLAYING;

  // The screen is drawn again only when something changed: while the view
  // glides, one pixel per 10 ms; otherwise after input.  A resting view
  // sleeps until the next event.
  bool redraw = true;
  for (;;) {
    const bool gliding = GlideView();
    if (gliding) SDL_Delay(10);
    if (gliding || redraw) DrawMap(state);
    redraw = false;

    SDL_Event event;
    bool have = gliding ? desk::poll_event(&event) : desk::wait_event(&event);
    for (; have; have = desk::poll_event(&event)) {
      if (event.type == SDL_QUIT) return state;
      if (event.type != SDL_JOYBUTTONDOWN) continue;
      redraw = true;
      switch (event.jbutton.button) {
        case desk::BTN_UP: MoveCursor(0, -1); break;
        case desk::BTN_UPLEFT: MoveCursor(-1, -1); break;
        case desk::BTN_LEFT: MoveCursor(-1, 0); break;
        case desk::BTN_DOWNLEFT: MoveCursor(-1, 1); break;
        case desk::BTN_DOWN: MoveCursor(0, 1); break;
        case desk::BTN_DOWNRIGHT: MoveCursor(1, 1); break;
        case desk::BTN_RIGHT: MoveCursor(1, 0); break;
        case desk::BTN_UPRIGHT: MoveCursor(1, -1); break;
        case desk::BTN_START: return state;
        case desk::BTN_A:
        case desk::BTN_B:
          if (state == GAME_PLAYING) {
            const int result = OpenBoard(CursorX, CursorY);
            if (result == 1) {
              state = GAME_LOST;
            } else if (result == 2) {
              if (ClosedLeft > 0)
                MoveMines();
              else
                state = GAME_WON;
            }
          }
          break;
        case desk::BTN_X:
        case desk::BTN_Y:
          ToggleFlag(CursorX, CursorY);
          break;
        default:
          break;
      }
    }
  }
}

int DestroyDisplay() {
  if (Tiles) SDL_FreeSurface(Tiles);
  if (OtherStuff) SDL_FreeSurface(OtherStuff);
  Tiles = OtherStuff = nullptr;
  desk::exec_launcher();
  return 0;
}
