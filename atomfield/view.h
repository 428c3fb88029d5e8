// The on-screen board: every cell drawn as a 20x20 tile, chain reactions
// shown particle by particle with a click, and the cursor frame that marks
// the cell a human is about to play.
#ifndef ATOMFIELD_VIEW_H
#define ATOMFIELD_VIEW_H

#include "field.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

// The display surface every drawing goes to.
extern SDL_Surface* screen;

class sdlAtomicField : public kelvo::AtomicField {
 public:
  // Exits with status 1 after a message when a picture (or, with sound on,
  // the click) is missing.
  sdlAtomicField(int size, Uint8 originX, Uint8 originY, bool soundOn);
  ~sdlAtomicField() override;

  int cellX(int col) const { return col * tiles_[0]->w + originX_; }
  int cellY(int row) const { return row * tiles_[0]->h + originY_; }
  int colAt(int x) const;
  int rowAt(int y) const;

  void drawCell(int row, int col);
  void drawAll();

  void cellChanged(int row, int col) override;
  void explosionStep(int row, int col, int player, int direction) override;

  Mix_Chunk* click() const { return click_; }

 private:
  void blitTile(int index, int row, int col);

  Mix_Chunk* click_;
  Uint8 originX_;
  Uint8 originY_;
  SDL_Surface* tiles_[9];
  SDL_Rect blitRect_;
  bool soundOn_;
};

class sdlCursor {
 public:
  explicit sdlCursor(sdlAtomicField* field);
  ~sdlCursor();
  sdlCursor(const sdlCursor&) = delete;
  sdlCursor& operator=(const sdlCursor&) = delete;

  void draw(bool active);
  void moveTo(int row, int col);
  void up();
  void down();
  void left();
  void right();
  int row() const { return row_; }
  int col() const { return col_; }

 private:
  sdlAtomicField* field_;
  int row_;
  int col_;
  bool shown_;
  SDL_Surface* activeFrame_;
  SDL_Surface* inactiveFrame_;
  SDL_Rect rect_;
};

#endif
