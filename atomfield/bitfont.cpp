/*
 * Loads a proportional font from a BMP whose top row marks glyph edges with magenta runs, and
 * measures and blits text with it. fontLoad reads that row into BitmapFont::charPos through
 * fontScanMarkers and makes the bottom-left colour transparent. fontTextWidth and fontWrite both
 * map a character to a gap between marker runs through glyphIndex, so measured and drawn widths
 * agree. The BitmapFont owns its surface from fontLoad until fontFree.
 */
#include "bitfont.h"

#include <cassert>
#include <cstring>
#include <memory>

Uint32 GetPixel(SDL_Surface* Surface, int X, int Y) {
  assert(X>=0);
  assert(X<Surface->w);
  const int bpp = Surface->format->BytesPerPixel;
  // Rows lie pitch bytes apart, which can be more than w times the bytes per pixel because of row
  // padding.
  const Uint8* p =
      static_cast<const Uint8*>(Surface->pixels) + Y * Surface->pitch + X * bpp;
  switch (bpp) {
    case 1:
      return *p;
    case 2:
      return *reinterpret_cast<const Uint16*>(p);
    case 3:
      if (SDL_BYTEORDER == SDL_BIG_ENDIAN) return p[0] << 16 | p[1] << 8 | p[2];
      return p[0] | p[1] << 8 | p[2] << 16;
    case 4:
      return *reinterpret_cast<const Uint32*>(p);
    default:
      return static_cast<Uint32>(-1);
  }
}

int fontScanMarkers(const bool* pink, int width, int* charPos, int* maxPos) {
  // Each run fills two entries: its first magenta x and the first x past it. A row with magenta at
  // 2, 3 and 5 gives 2, 4, 5, 6 and returns 2.
  std::memset(charPos, 0, sizeof(int) * 2 * FONT_MAX_RUNS);
  int x = 0;
  int k = 0;
  while (x < width && k < 2 * FONT_MAX_RUNS) {
    if (pink[x]) {
      charPos[k++] = x;
      while (x < width && pink[x]) x++;
      charPos[k++] = x;
    }
    x++;
  }
  *maxPos = x - 1;
  return k / 2;
}

BitmapFont* fontLoad(SDL_Surface* surface) {
  if (!surface) return nullptr;
  BitmapFont* font = new BitmapFont;
  font->surface = surface;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const Uint32 pinkValue = SDL_MapRGB(surface->format, 255, 0, 255);
  const int width = surface->w > 0 ? surface->w : 0;
  // The spare entry keeps the allocation at least one element long when the surface has no width.
  std::unique_ptr<bool[]> pink(new bool[width + 1]);
  for (int x = 0; x < width; x++) pink[x] = GetPixel(surface, x, 0) == pinkValue;
  font->runs =
      fontScanMarkers(pink.get(), surface->w, font->charPos, &font->maxPos);
  // The bottom-left pixel becomes the colour key; a surface with no rows keys the value 0.
  Uint32 key = surface->h > 0 ? GetPixel(surface, 0, surface->h - 1) : 0;
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_SetColorKey(surface, SDL_SRCCOLORKEY, key);
  return font;
}

int fontTextHeight(const BitmapFont* font) { return font->surface->h - 1; }

namespace {

// Index of the glyph's right-hand marker start in charPos, or -1 when the
// character is drawn as a space (a space, or no glyph recorded for it).
int glyphIndex(const BitmapFont* font, unsigned char c) {
  if (c == ' ') return -1;
  // Character c's glyph is the gap from the end of run c - 33 (odd entry i) to the start of run c
  // - 32 (entry i + 1), so '!' gives i = 1; characters below '!' give a negative i.
  int i = 2 * (static_cast<int>(c) - 33) + 1;
  if (i < 0 || i > font->maxPos || i + 2 >= 2 * font->runs) return -1;
  return i;
}

int spaceAdvance(const BitmapFont* font) {
  // Spaces and characters without a glyph advance by the width of the '!' gap.
  return font->charPos[2] - font->charPos[1];
}

}  // namespace

int fontTextWidth(const BitmapFont* font, const char* text) {
  if (!text) return 0;
  int width = 0;
  for (const char* p = text; *p; p++) {
    int i = glyphIndex(font, static_cast<unsigned char>(*p));
    width += i < 0 ? spaceAdvance(font) : font->charPos[i + 1] - font->charPos[i];
  }
  return width;
}

void fontWrite(SDL_Surface* dest, BitmapFont* font, int x, int y,
               const char* text) {
  if (!text) return;
  const int* cp = font->charPos;
  int pen = x;
  for (const char* p = text; *p && pen <= dest->w; p++) {
    int i = glyphIndex(font, static_cast<unsigned char>(*p));
    if (i < 0) {
      pen += spaceAdvance(font);
      continue;
    }
    SDL_Rect src;
    // The source runs from the middle of the left marker run to the middle of the right one, so
    // glyph pixels under half of each run are copied too. With runs 10..11 and 17..18, left is 11
    // and the width is 7. The blit starts one pixel left of pen, and pen advances 5.
    int left = (cp[i - 1] + cp[i]) / 2;
    src.x = static_cast<Sint16>(left);
    src.y = 1;
    src.w = static_cast<Uint16>((cp[i + 1] + cp[i + 2]) / 2 - left);
    src.h = static_cast<Uint16>(font->surface->h - 1);
    SDL_Rect dst;
    dst.x = static_cast<Sint16>(pen - (cp[i] - cp[i - 1]) / 2.0);
    dst.y = static_cast<Sint16>(y);
    dst.w = src.w;
    dst.h = src.h;
    SDL_BlitSurface(font->surface, &src, dest, &dst);
    pen += cp[i + 1] - cp[i];
  }
}

void fontWriteCentered(SDL_Surface* dest, BitmapFont* font, int y,
                       const char* text) {
  // The text is centred by halving both widths: on a 320-pixel surface a 51-pixel text starts at
  // 160 - 25 = 135.
  fontWrite(dest, font, dest->w / 2 - fontTextWidth(font, text) / 2, y, text);
}

void fontFree(BitmapFont* font) {
  if (!font) return;
  SDL_FreeSurface(font->surface);
  delete font;
}
