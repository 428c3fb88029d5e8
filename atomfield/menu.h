// Vertical text menu drawn with the bitmap font; the selected item is
// highlighted by recolouring its text in place.
#ifndef ATOMFIELD_MENU_H
#define ATOMFIELD_MENU_H

#include "bitfont.h"

#include <SDL/SDL.h>

struct sdlMenuItem {
  char text[256];
  int x, y;
  int w, h;  // w == 0: item unset
};

// Replaces every pixel equal to `from` by `to` inside the rectangle (1, 2
// and 4 bytes per pixel; other depths are left alone).
void recolourRect(SDL_Surface* surface, const SDL_Rect& rect, Uint32 from,
                  Uint32 to);

class sdlMenu {
 public:
  // Exits with status 1 after a message when the font cannot be loaded.
  sdlMenu(SDL_Surface* screen, int count, int selected, const char* fontPath,
          Uint8 hr, Uint8 hg, Uint8 hb, Uint8 tr, Uint8 tg, Uint8 tb);
  ~sdlMenu();
  sdlMenu(const sdlMenu&) = delete;
  sdlMenu& operator=(const sdlMenu&) = delete;

  int selected() const { return selected_; }
  const sdlMenuItem& item(int index) const { return items_[index]; }

  void setItem(int index, const char* text, int x, int y);
  void drawItem(int index);
  void drawAll();
  void highlight(int index, bool on);
  void select(int index);
  void next();
  void previous();
  void eraseItem(int index, Uint32 colour);
  void changeItem(int index, const char* text, int x, int y, Uint32 background);
  void changeText(int index, const char* text, Uint32 background);

 private:
  bool isSet(int index) const {
    return index >= 0 && index < count_ && items_[index].w != 0;
  }
  SDL_Rect itemRect(int index) const;

  SDL_Surface* screen_;
  BitmapFont* font_;
  sdlMenuItem* items_;
  int count_;
  int selected_;
  Uint32 textColour_;
  Uint32 highlightColour_;
};

#endif
