// Display and main loop of the minesweeper.
#ifndef MINESWEEP_SDL_H
#define MINESWEEP_SDL_H

#include <SDL/SDL.h>

// Game states.
enum { GAME_PLAYING = 0, GAME_LOST = 1, GAME_WON = 2 };

// InitDisplay results.
enum { DISPLAY_OK = 0, DISPLAY_NO_PICTURES = 1, DISPLAY_NO_SCREEN = 2 };

extern SDL_Surface* Screen;
extern SDL_Surface* Tiles;
extern SDL_Surface* OtherStuff;
extern int CursorX, CursorY;
extern int ScreenX, ScreenY;

// DISPLAY_NO_SCREEN when SDL or the video mode cannot be started,
// DISPLAY_NO_PICTURES when a picture is missing (play goes on without it).
int InitDisplay();
void DrawMap(int state);
int MainLoop();
int DestroyDisplay();

#endif
