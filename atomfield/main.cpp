// atomfield: start-up, title screen with its menu, and the game loop.
#include "bitfont.h"
#include "field.h"
#include "menu.h"
#include "players.h"
#include "view.h"

#include "desktop/desktop.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

SDL_Surface* screen = nullptr;
SDL_Joystick* joystick = nullptr;
// Volume passed to Mix_VolumeChunk for the click. The game's volume buttons move it in steps of 10
// between 0 and 100.
int clickVolume = 80;
// False when no audio device could be opened: the game is played without
// sound then, and the menu's sound stays off.
bool audioOpen = false;

namespace {

const char* const FONT_FILE = "bitmaps/font.bmp";
const char* const LOGO_FILE = "bitmaps/logo.bmp";
const char* const VERSION_TEXT = "Version: 1.0  (2008-05-12)";
const char* const WEB_ADDRESS = "www.example.org";

// Indexed by the kind numbers makePlayer takes: 0 is a human, 1 to 4 are the computer players.
const char* const KIND_NAMES[5] = {"Human", "Computer 1", "Computer 2",
                                   "Computer 3", "Computer 4"};
// Side lengths the size item cycles through; mainMenu starts at index 2.
const int BOARD_SIZES[3] = {6, 8, 10};

// Menu positions in drawing order; ITEM_COUNT is the number of items.
enum { ITEM_RED, ITEM_BLUE, ITEM_SIZE, ITEM_CONTROLS, ITEM_SOUND, ITEM_START,
       ITEM_EXIT, ITEM_COUNT };

// Needs screen to be set, since it reads screen->format. The asset generator blends the logo's
// soft edges over this same grey.
Uint32 grey() { return SDL_MapRGB(screen->format, 153, 153, 153); }

BitmapFont* loadFont() {
  // fontLoad returns null when SDL_LoadBMP could not read the file, so this one check covers both
  // failures.
  BitmapFont* font = fontLoad(SDL_LoadBMP(FONT_FILE));
  if (!font) {
    std::fprintf(stderr, "An error occured while loading font. Abort.\n");
    std::exit(1);
  }
  return font;
}

// Draws the logo with its top-left corner at (x, y) and frees it again.
void drawLogo(int x, int y) {
  SDL_Surface* logo = SDL_LoadBMP(LOGO_FILE);
  if (!logo) {
    std::fprintf(stderr,
                 "An error occured while loading bitmap(s). Abort.\n");
    std::exit(1);
  }
  // Magenta pixels of the logo become transparent; only dst's x and y matter to the blit.
  SDL_SetColorKey(logo, SDL_SRCCOLORKEY, SDL_MapRGB(logo->format, 255, 0, 255));
  SDL_Rect dst;
  dst.x = static_cast<Sint16>(x);
  dst.y = static_cast<Sint16>(y);
  dst.w = dst.h = 0;
  SDL_BlitSurface(logo, nullptr, screen, &dst);
  SDL_FreeSurface(logo);
}

void fillRect(int x, int y, int w, int h, Uint32 colour) {
  SDL_Rect r;
  r.x = static_cast<Sint16>(x);
  r.y = static_cast<Sint16>(y);
  r.w = static_cast<Uint16>(w);
  r.h = static_cast<Uint16>(h);
  SDL_FillRect(screen, &r, colour);
}

// The button number of a joystick event, or -1 for anything else.
int buttonOf(const SDL_Event& event) {
  return event.type == SDL_JOYBUTTONDOWN ? event.jbutton.button : -1;
}

// The next event: at once when one is waiting, else, with `sleep`, after
// sleeping until one comes.  False when none is waiting and `sleep` is off.
bool nextEvent(SDL_Event* event, bool sleep) {
  if (sleep) return desk::wait_event(event) == 1;
  return desk::poll_event(event) == 1;
}

}  // namespace

// Loads its own font and frees it before returning, so it can be called again after each game to
// redraw the whole title screen.
void titleScreen(sdlMenu& menu) {
  BitmapFont* font = loadFont();
  SDL_FillRect(screen, nullptr, grey());
  drawLogo(27, 10);
  menu.drawAll();
  fontWrite(screen, font, 30, 200, VERSION_TEXT);
  // The second line is right-aligned so that it ends at x = 290.
  fontWrite(screen, font, 290 - fontTextWidth(font, WEB_ADDRESS), 200,
            WEB_ADDRESS);
  // A rectangle of all zeros updates the whole screen.
  SDL_UpdateRect(screen, 0, 0, 0, 0);
  fontFree(font);
}

void drawScoreBox(BitmapFont* font, int redFields, int redParticles,
                  int blueFields, int blueParticles) {
  char line[64];
  // The box is cleared first so that longer old text does not show through; the update covers only
  // this 100 x 40 box.
  fillRect(220, 80, 100, 40, grey());
  fontWrite(screen, font, 220, 80, "Score");
  std::snprintf(line, sizeof line, "Red: %d / %d", redFields, redParticles);
  fontWrite(screen, font, 220, 90, line);
  std::snprintf(line, sizeof line, "Blue: %d / %d", blueFields, blueParticles);
  fontWrite(screen, font, 220, 100, line);
  SDL_UpdateRect(screen, 220, 80, 100, 40);
}

void drawStatusBox(BitmapFont* font, const char* line1, const char* line2) {
  fillRect(220, 130, 100, 30, grey());
  fontWrite(screen, font, 220, 130, line1);
  fontWrite(screen, font, 220, 140, line2);
  SDL_UpdateRect(screen, 220, 130, 100, 30);
}

void gameScreen(BitmapFont* font) {
  // The side panel right of x = 220 is 100 pixels wide and fills the full height; it starts with a
  // zero score and Red to move.
  fillRect(220, 0, 100, 240, grey());
  drawLogo(217, 10);
  drawScoreBox(font, 0, 0, 0, 0);
  drawStatusBox(font, "Red's turn", "");
  fontWrite(screen, font, 220, 200, "Press SELECT to exit.");
  SDL_UpdateRect(screen, 220, 0, 100, 240);
}

void runGame(int size, kelvo::KelvoPlayer* red, kelvo::KelvoPlayer* blue,
             bool pointerMode, bool sound) {
  BitmapFont* font = loadFont();
  SDL_FillRect(screen, nullptr, grey());
  // Both axes use the same origin: size 10 gives 10 and size 6 gives 50. With the 20-pixel tiles
  // the asset generator draws, that centres the board in the 220 pixels left of the panel.
  const Uint8 origin = static_cast<Uint8>(110 - 10 * size);
  sdlAtomicField* view = new sdlAtomicField(size, origin, origin, sound);
  sdlCursor* cursor = new sdlCursor(view);
  if (sound) Mix_VolumeChunk(view->click(), clickVolume);
  gameScreen(font);

  // A null entry is a human player.
  kelvo::KelvoPlayer* players[2] = {red, blue};
  char line1[256] = "";
  char line2[256] = "";
  int turn = kelvo::RED;
  bool over = false;
  bool running = true;
  // The cursor's active frame is drawn once at the start of each human turn
  // (a move's reaction may have drawn over it); moving it redraws it.
  bool cursorDrawn = false;
  while (!over) {
    int putRow = -1, putCol = -1;
    bool moved = false;
    kelvo::KelvoPlayer* computer = players[turn];
    const bool humanToMove = running && !computer;

    // A computer moves after a short pause. If its put fails, moved stays false and it tries again
    // on the next pass, because the event loop below only polls when no human is to move.
    if (running && computer) {
      SDL_Delay(200);
      int row = 0, col = 0;
      computer->move(*view, row, col);
      moved = view->put(row, col, turn);
    }
    if (!pointerMode && humanToMove && !cursorDrawn) {
      cursor->draw(true);
      cursorDrawn = true;
    }

    // While a human is to move, or the game is decided, nothing happens
    // until an event comes: sleep until then.
    SDL_Event event;
    // Sleep only when nothing moved and either a human is to move or the game is over; after a
    // move the loop polls, so the next turn follows at once. All waiting events are drained, and
    // only the last put request of the batch is kept.
    for (bool have = nextEvent(&event, !moved && (humanToMove || !running)); have;
         have = desk::poll_event(&event)) {
      if (event.type == SDL_QUIT) std::exit(0);
      if (event.type == SDL_KEYDOWN || event.type == SDL_JOYBUTTONDOWN) {
        const int button = buttonOf(event);
        const Uint8* keys = desk::key_state();
        if (keys[SDLK_ESCAPE] || button == desk::BTN_SELECT) {
          over = true;
        } else if (button == desk::BTN_VOLDOWN) {
          // Volume keys do nothing without sound; the bounds hold the volume between 0 and 100.
          if (sound && clickVolume >= 10) {
            clickVolume -= 10;
            Mix_VolumeChunk(view->click(), clickVolume);
          }
        } else if (button == desk::BTN_VOLUP) {
          if (sound && clickVolume <= 90) {
            clickVolume += 10;
            Mix_VolumeChunk(view->click(), clickVolume);
          }
        } else if (!pointerMode && humanToMove) {
          if (keys[SDLK_RIGHT] || button == desk::BTN_RIGHT) {
            cursor->right();
          } else if (keys[SDLK_DOWN] || button == desk::BTN_DOWN) {
            cursor->down();
          } else if (keys[SDLK_LEFT] || button == desk::BTN_LEFT) {
            cursor->left();
          } else if (keys[SDLK_UP] || button == desk::BTN_UP) {
            cursor->up();
          } else if (keys[SDLK_RETURN] || button == desk::BTN_A ||
                     button == desk::BTN_B) {
            putRow = cursor->row();
            putCol = cursor->col();
          }
        }
      } else if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (pointerMode && humanToMove) {
          // The view turns pixel coordinates into a cell; the put below is tried only when both
          // values are non-negative.
          putRow = view->rowAt(event.button.y);
          putCol = view->colAt(event.button.x);
        }
      }
    }

    if (putRow >= 0 && putCol >= 0) moved = view->put(putRow, putCol, turn);

    if (moved) {
      cursorDrawn = false;
      // turn flips before the status text is built, so the status names the side to move next.
      turn = 1 - turn;
      std::snprintf(line1, sizeof line1, "%s", turn == kelvo::RED ? "Red's turn" : "Blue's turn");
      std::snprintf(line2, sizeof line2, "%s", players[turn] ? "Thinking..." : "");
      // winner recounts the cells, so the fieldCount values drawn below are current.
      const int winner = view->winner();
      if (winner == kelvo::RED || winner == kelvo::BLUE) {
        // Once the game is decided, neither side moves again; the loop then sleeps until SELECT or
        // Escape ends it.
        running = false;
        std::snprintf(line1, sizeof line1, "%s", winner == kelvo::RED ? "RED WON!" : "BLUE WON!");
        line2[0] = '\0';
      }
      drawScoreBox(font, view->fieldCount(kelvo::RED),
                   view->countParticles(kelvo::RED),
                   view->fieldCount(kelvo::BLUE),
                   view->countParticles(kelvo::BLUE));
      drawStatusBox(font, line1, line2);
    }
  }

  fontFree(font);
  // The cursor is deleted before the view it was made with.
  delete cursor;
  delete view;
}

// Kind 0, and any unknown kind, gives null, which runGame treats as a human; the caller deletes
// the player.
static kelvo::KelvoPlayer* makePlayer(int kind, int colour) {
  switch (kind) {
    case 1: return new kelvo::RandomPlayer(colour);
    case 2: return new kelvo::MaxFieldsPlayer(colour);
    case 3: return new kelvo::MinFieldsPlayer(colour);
    case 4: return new kelvo::MaxParticlesPlayer(colour);
    default: return nullptr;
  }
}

void mainMenu() {
  sdlMenu* menu = new sdlMenu(screen, ITEM_COUNT, ITEM_START, FONT_FILE,
                              255, 204, 0, 0, 0, 0);
  int redKind = 0;
  // The starting values match the item texts set below: Human against Computer 4 on a 10 x 10
  // board.
  int blueKind = 4;
  int sizeIndex = 2;
  bool pointerMode = false;
  // Sound can start on only when an audio device was opened.
  bool sound = audioOpen;
  char text[256];

  menu->setItem(ITEM_RED, "Red Player:  Human", 30, 80);
  menu->setItem(ITEM_BLUE, "Blue Player:  Computer 4", 30, 90);
  menu->setItem(ITEM_SIZE, "Boardsize:  10x10", 30, 110);
  menu->setItem(ITEM_CONTROLS, "Controls:  Cursor", 30, 120);
  menu->setItem(ITEM_SOUND, sound ? "Sound:  on" : "Sound:  off", 30, 130);
  menu->setItem(ITEM_START, "Start Game", 30, 150);
  menu->setItem(ITEM_EXIT, "Exit", 30, 170);
  titleScreen(*menu);

  // The menu sleeps until the next event.
  bool quit = false;
  while (!quit) {
    SDL_Event event;
    for (bool have = nextEvent(&event, true); have; have = desk::poll_event(&event)) {
      if (event.type == SDL_QUIT) std::exit(0);
      if (event.type != SDL_KEYDOWN && event.type != SDL_JOYBUTTONDOWN)
        continue;
      const int button = buttonOf(event);
      const Uint8* keys = desk::key_state();
      // Up and down only move the highlight. A confirm key then cycles the selected item's value
      // or runs it.
      if (keys[SDLK_UP] || button == desk::BTN_UP) menu->previous();
      if (keys[SDLK_DOWN] || button == desk::BTN_DOWN) menu->next();
      if (!(keys[SDLK_RETURN] || button == desk::BTN_A ||
            button == desk::BTN_B))
        continue;
      switch (menu->selected()) {
        case ITEM_RED:
          // Kinds wrap from 4 back to 0, and the board size wraps the same way through its three
          // entries.
          redKind = (redKind + 1) % 5;
          std::snprintf(text, sizeof text, "Red Player:  %s", KIND_NAMES[redKind]);
          menu->changeText(ITEM_RED, text, grey());
          break;
        case ITEM_BLUE:
          blueKind = (blueKind + 1) % 5;
          std::snprintf(text, sizeof text, "Blue Player:  %s", KIND_NAMES[blueKind]);
          menu->changeText(ITEM_BLUE, text, grey());
          break;
        case ITEM_SIZE: {
          sizeIndex = (sizeIndex + 1) % 3;
          const int n = BOARD_SIZES[sizeIndex];
          std::snprintf(text, sizeof text, "Boardsize:  %dx%d", n, n);
          menu->changeText(ITEM_SIZE, text, grey());
          break;
        }
        case ITEM_CONTROLS:
          break;
        case ITEM_SOUND:
          // Without audio the item stays off, but it is still redrawn.
          if (audioOpen) sound = !sound;
          menu->changeText(ITEM_SOUND, sound ? "Sound:  on" : "Sound:  off", grey());
          break;
        case ITEM_START: {
          kelvo::KelvoPlayer* red = makePlayer(redKind, kelvo::RED);
          kelvo::KelvoPlayer* blue = makePlayer(blueKind, kelvo::BLUE);
          runGame(BOARD_SIZES[sizeIndex], red, blue, pointerMode, sound);
          delete red;
          delete blue;
          // The game drew over the whole screen, so the title screen is drawn again.
          titleScreen(*menu);
          break;
        }
        case ITEM_EXIT:
          quit = true;
          break;
      }
    }
  }
  delete menu;
}

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    std::exit(1);
  }
  // This also shuts SDL down when one of the std::exit paths ends the program.
  std::atexit(SDL_Quit);

  desk::Options options;
  options.program = "atomfield";
  options.own_keys = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN,
                      SDLK_ESCAPE};
  options.handles_quit = true;
  desk::init(options);

  if (SDL_NumJoysticks() >= 1) joystick = desk::open_joystick();
  // Every drawing position in this program assumes this 320 x 240 screen.
  screen = SDL_SetVideoMode(320, 240, 16, 0);
  if (!screen) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    std::exit(1);
  }
  SDL_FillRect(screen, nullptr, grey());
  SDL_ShowCursor(SDL_DISABLE);

  // 22050 Hz, 16-bit little-endian stereo, the rate and channel count the asset generator writes
  // click.wav with.
  audioOpen = Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128) == 0;
  if (!audioOpen)
    std::fprintf(stderr, "Unable to initialize audio: %s; playing without sound\n",
                 SDL_GetError());

  SDL_Event pending;
  // Events already queued are dropped so that they do not reach the menu.
  while (desk::poll_event(&pending)) {
  }
  mainMenu();

  if (audioOpen) Mix_CloseAudio();
  if (joystick) SDL_JoystickClose(joystick);
  SDL_Quit();
  desk::exec_launcher();
  return 0;
}
