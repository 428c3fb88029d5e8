/*
 * Draws a menu of text items with a bitmap font and marks the selected one by rewriting the text
 * colour inside its rectangle into the highlight colour. Items start unset and must get text and a
 * position through setItem first, because drawItem, select and the change calls all check isSet,
 * which means a non-zero width. changeItem erases one item, resets it and redraws it. The screen
 * surface belongs to the caller and is never freed here.
 */
#include "menu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Only pixels whose raw value equals `from` change. The rectangle is clipped to the surface first:
// x = -5, w = 20 scans columns 0 to 14.
void recolourRect(SDL_Surface* surface, const SDL_Rect& rect, Uint32 from,
                  Uint32 to) {
  const int bpp = surface->format->BytesPerPixel;
  if (bpp != 1 && bpp != 2 && bpp != 4) return;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const int x0 = rect.x < 0 ? 0 : rect.x;
  const int y0 = rect.y < 0 ? 0 : rect.y;
  int x1 = rect.x + rect.w, y1 = rect.y + rect.h;
  if (x1 > surface->w) x1 = surface->w;
  if (y1 > surface->h) y1 = surface->h;
  for (int y = y0; y < y1; y++) {
    Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = x0; x < x1; x++) {
      if (bpp == 1) {
        if (row[x] == from) row[x] = static_cast<Uint8>(to);
      } else if (bpp == 2) {
        Uint16* p = reinterpret_cast<Uint16*>(row) + x;
        if (*p == from) *p = static_cast<Uint16>(to);
      } else {
        Uint32* p = reinterpret_cast<Uint32*>(row) + x;
        if (*p == from) *p = to;
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

sdlMenu::sdlMenu(SDL_Surface* screen, int count, int selected,
                 const char* fontPath, Uint8 hr, Uint8 hg, Uint8 hb, Uint8 tr,
                 Uint8 tg, Uint8 tb)
    : screen_(screen),
      font_(nullptr),
      items_(new sdlMenuItem[count > 0 ? count : 0]()),
      count_(count),
      selected_(selected) {
  highlightColour_ = SDL_MapRGB(screen->format, hr, hg, hb);
  textColour_ = SDL_MapRGB(screen->format, tr, tg, tb);
  SDL_RWops* rw = SDL_RWFromFile(fontPath, "rb");
  // SDL_LoadBMP_RW closes the stream itself. A missing file passes null to fontLoad, and a null
  // font ends the program.
  font_ = fontLoad(rw ? SDL_LoadBMP_RW(rw, 1) : nullptr);
  if (!font_) {
    std::fprintf(stderr, "An error occured while loading font. Abort.\n");
    std::exit(1);
  }
}

sdlMenu::~sdlMenu() {
  delete[] items_;
  fontFree(font_);
}

void sdlMenu::setItem(int index, const char* text, int x, int y) {
  if (index < 0 || index >= count_) return;
  sdlMenuItem& it = items_[index];
  // Copies at most 255 characters, then forces the terminator, because strncpy leaves none when
  // the text fills the buffer.
  std::strncpy(it.text, text, sizeof it.text - 1);
  it.text[sizeof it.text - 1] = '\0';
  it.x = x;
  it.y = y;
  it.w = fontTextWidth(font_, it.text);
  it.h = fontTextHeight(font_);
}

void sdlMenu::drawItem(int index) {
  if (!isSet(index)) return;
  fontWrite(screen_, font_, items_[index].x, items_[index].y,
            items_[index].text);
  // select first unhighlights selected_, which is this same item, then highlights it again over
  // the freshly drawn text.
  if (index == selected_) select(index);
}

void sdlMenu::drawAll() {
  for (int i = 0; i < count_; i++) drawItem(i);
}

// Narrows the item's int position and size to the 16-bit fields of SDL_Rect.
SDL_Rect sdlMenu::itemRect(int index) const {
  const sdlMenuItem& it = items_[index];
  SDL_Rect r;
  r.x = static_cast<Sint16>(it.x);
  r.y = static_cast<Sint16>(it.y);
  r.w = static_cast<Uint16>(it.w);
  r.h = static_cast<Uint16>(it.h);
  return r;
}

void sdlMenu::highlight(int index, bool on) {
  if (!isSet(index)) return;
  SDL_Rect r = itemRect(index);
  if (on)
    recolourRect(screen_, r, textColour_, highlightColour_);
  else
    recolourRect(screen_, r, highlightColour_, textColour_);
  SDL_UpdateRect(screen_, r.x, r.y, r.w, r.h);
}

void sdlMenu::select(int index) {
  if (!isSet(index)) return;
  // The old item goes back to text colour before selected_ moves. When index equals selected_, the
  // item goes off and straight back on.
  highlight(selected_, false);
  selected_ = index;
  highlight(index, true);
}

void sdlMenu::next() {
  // Stops at the last item without wrapping. If the neighbour is unset, select leaves the
  // selection as it is.
  if (selected_ < count_ - 1) select(selected_ + 1);
}

void sdlMenu::previous() {
  if (selected_ > 0) select(selected_ - 1);
}

void sdlMenu::eraseItem(int index, Uint32 colour) {
  if (!isSet(index)) return;
  SDL_Rect r = itemRect(index);
  SDL_FillRect(screen_, &r, colour);
}

void sdlMenu::changeItem(int index, const char* text, int x, int y,
                         Uint32 background) {
  if (!isSet(index)) return;
  // Copied before setItem overwrites it, so the old text's area is refreshed even after the text
  // shrinks or moves.
  const sdlMenuItem old = items_[index];
  eraseItem(index, background);
  setItem(index, text, x, y);
  drawItem(index);
  SDL_UpdateRect(screen_, old.x, old.y, old.w, old.h);
}

void sdlMenu::changeText(int index, const char* text, Uint32 background) {
  if (!isSet(index)) return;
  changeItem(index, text, items_[index].x, items_[index].y, background);
}
