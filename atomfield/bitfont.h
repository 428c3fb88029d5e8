// Proportional bitmap font read from a BMP picture.  Row 0 of the picture
// holds magenta marker runs; the glyph of character c (from '!' upward)
// lies between marker run c - 33 and run c - 32.  Rows 1 and below hold the
// glyphs; the bottom-left pixel is the transparent colour.
#ifndef ATOMFIELD_BITFONT_H
#define ATOMFIELD_BITFONT_H

#include <SDL/SDL.h>

constexpr int FONT_MAX_RUNS = 256;

struct BitmapFont {
  SDL_Surface* surface;
  int charPos[2 * FONT_MAX_RUNS];
  int maxPos;
  int runs;  // marker runs recorded in charPos
};

// Scans a marker row (pink[x] true for a magenta pixel) into charPos, which
// must hold 2 * FONT_MAX_RUNS entries and is zero-filled first.  At most
// FONT_MAX_RUNS runs are recorded.  Returns the number of runs and stores
// where the scan ended, minus one, in *maxPos.
int fontScanMarkers(const bool* pink, int width, int* charPos, int* maxPos);

BitmapFont* fontLoad(SDL_Surface* surface);
int fontTextWidth(const BitmapFont* font, const char* text);
int fontTextHeight(const BitmapFont* font);
void fontWrite(SDL_Surface* dest, BitmapFont* font, int x, int y,
               const char* text);
void fontWriteCentered(SDL_Surface* dest, BitmapFont* font, int y,
                       const char* text);
void fontFree(BitmapFont* font);

// Raw pixel value at (X, Y) for 1 to 4 bytes per pixel, -1 otherwise.  The
// surface must be locked when it needs locking.
Uint32 GetPixel(SDL_Surface* Surface, int X, int Y);

#endif
