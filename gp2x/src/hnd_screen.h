// Screen layer of goplay: the 320x240 16-bit screen, the pictures from
// "./images" (loaded on first use, with plain substitutes when missing),
// 8x8 bitmap text, rectangles and PNG screenshots.
#ifndef GP2X_HND_SCREEN_H
#define GP2X_HND_SCREEN_H

#include <SDL/SDL.h>

#include <string>
#include <vector>

enum { HND_SCREEN_W = 320, HND_SCREEN_H = 240 };

// Opens SDL, joystick 0 (when there is one) and the screen.  Returns 1, or 0
// when SDL or the screen could not be opened.
int hnd_sdl_init();
void hnd_sdl_exit(int status);
SDL_Surface* hnd_sdl_screen();
// Uses an existing surface as the screen (tests draw into their own).
void hnd_sdl_set_screen(SDL_Surface* surface);

int hnd_sdl_rgb(int r, int g, int b);
void hnd_sdl_flip();
void hnd_sdl_clear_screen(int color);

// Shows the screen as it is for ms milliseconds.  Events keep being read
// (so the window stays alive) and are handed on afterwards, in order.
void hnd_sdl_pause(Uint32 ms);

// Pictures.
void hnd_sdl_blit_background();
void hnd_sdl_blit_board();
void hnd_sdl_blit_node_xy(int x, int y, int black, int last_move);
void hnd_sdl_blit_ghost_xy(int x, int y, int black);
void hnd_sdl_blit_handicap_xy(int x, int y);
void hnd_sdl_back2_rectangle(int x, int y, int w, int h);
void hnd_sdl_back3_rectangle(int x, int y, int w, int h);
// Releases every picture (they are loaded again on next use).
void hnd_sdl_free_pictures();
// Colour of the board where its picture is missing.
int hnd_sdl_board_fill_color();

// Rectangles: mode 0 sets the pixels, mode 1 XORs the colour in.
void hnd_sdl_draw_rectangle(int x, int y, int w, int h, int color, int mode);
void hnd_sdl_fill_rectangle(int x, int y, int w, int h, int color, int mode);

// Text in the 8x8 font.
void hnd_sdl_print(int x, int y, const char* text, int color);
void hnd_sdl_print_shadow(int x, int y, const char* text, int color);

// A message: the lines 10 pixels apart from (x, y) (all centred instead
// when one of them does not fit from x), on a light panel with a dark
// frame, so that it reads on any picture.
void hnd_sdl_message(int x, int y, const std::vector<std::string>& lines, int color);

// Screenshots: "./scr/screenshot_N.png" (the directory is created).  Returns
// 0 when written, else 1; the number moves on only after a written file.
int hnd_sdl_save_screenshot();
// Writes the screen as an 8-bit RGB PNG; true when the file was written.
bool hnd_sdl_save_png(const char* file_name);

#endif
