/*
 * Draws the board on the shared screen surface and lets a cursor frame mark one cell.
 * sdlAtomicField loads nine tiles: tile 0 for an empty cell, then four particle counts for each of
 * two owners. With sound on it also loads a click, and it draws the whole board during
 * construction. Its cellChanged and explosionStep overrides redraw single cells, and each blit is
 * followed by a screen flip. The tile size sets the mapping between pixels and cells in both
 * directions. sdlCursor blits its frame over the current cell.
 */
#include "view.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* const TILE_FILES[9] = {
    "bitmaps/n0.bmp", "bitmaps/r1.bmp", "bitmaps/r2.bmp",
    "bitmaps/r3.bmp", "bitmaps/r4.bmp", "bitmaps/b1.bmp",
    "bitmaps/b2.bmp", "bitmaps/b3.bmp", "bitmaps/b4.bmp"};

[[noreturn]] void missingBitmaps() {
  std::fprintf(stderr, "Bitmap file(s) missing. Abort.\n");
  std::exit(1);
}

SDL_Surface* loadFrame(const char* path) {
  SDL_Surface* s = SDL_LoadBMP(path);
  if (!s) missingBitmaps();
  // Pure magenta is made transparent, so only the frame's other pixels cover the tile beneath it.
  SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 255, 0, 255));
  return s;
}

}  // namespace

sdlAtomicField::sdlAtomicField(int size, Uint8 originX, Uint8 originY,
                               bool soundOn)
    : kelvo::AtomicField(size),
      click_(nullptr),
      originX_(originX),
      originY_(originY),
      tiles_(),
      soundOn_(soundOn) {
  for (int i = 0; i < 9; i++) {
    tiles_[i] = SDL_LoadBMP(TILE_FILES[i]);
    if (!tiles_[i]) missingBitmaps();
  }
  blitRect_.x = blitRect_.y = 0;
  // Every tile is taken to have the first tile's size, which sets both the blit size and the cell
  // spacing.
  blitRect_.w = static_cast<Uint16>(tiles_[0]->w);
  blitRect_.h = static_cast<Uint16>(tiles_[0]->h);
  if (soundOn_) {
    SDL_RWops* rw = SDL_RWFromFile("sound/click.wav", "rb");
    click_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!click_) {
      std::fprintf(stderr, "Sound file(s) missing. Abort.\n");
      std::exit(1);
    }
  }
  drawAll();
}

sdlAtomicField::~sdlAtomicField() {
  if (soundOn_ && click_) Mix_FreeChunk(click_);
  for (SDL_Surface* tile : tiles_) SDL_FreeSurface(tile);
}

int sdlAtomicField::colAt(int x) const {
  int d = x - originX_;
  // With 20-pixel tiles and originX 10, x = 55 gives d = 45 and so column 2. Points left of the
  // grid or beyond it give -1.
  if (d < 0 || d >= size() * tiles_[0]->w) return -1;
  return d / tiles_[0]->w;
}

int sdlAtomicField::rowAt(int y) const {
  int d = y - originY_;
  if (d < 0 || d >= size() * tiles_[0]->h) return -1;
  return d / tiles_[0]->h;
}

void sdlAtomicField::blitTile(int index, int row, int col) {
  blitRect_.x = static_cast<Sint16>(cellX(col));
  blitRect_.y = static_cast<Sint16>(cellY(row));
  // Passes a copy, because SDL_BlitSurface writes the clipped rectangle back into its destination
  // argument.
  SDL_Rect dst = blitRect_;
  SDL_BlitSurface(tiles_[index], nullptr, screen, &dst);
  SDL_Flip(screen);
}

void sdlAtomicField::drawCell(int row, int col) {
  const kelvo::FieldCell& c = cell(row, col);
  // Owner 0 uses tiles 1 to 4 and owner 1 uses tiles 5 to 8. For example, owner 1 with 3 particles
  // gives 1*4+3 = 7.
  int index = c.particles() == 0 ? 0 : c.owner() * 4 + c.particles();
  blitTile(index, row, col);
}

void sdlAtomicField::drawAll() {
  for (int r = 0; r < size(); r++)
    for (int c = 0; c < size(); c++) drawCell(r, c);
}

void sdlAtomicField::cellChanged(int row, int col) {
  drawCell(row, col);
  if (soundOn_) Mix_PlayChannelTimed(-1, click_, 0, -1);
  // Holds each change on screen for 15 ms before the next one is drawn.
  SDL_Delay(15);
}

void sdlAtomicField::explosionStep(int row, int col, int player,
                                   int direction) {
  if (direction == 4)
    blitTile(player * 4 + cell(row, col).capacity(), row, col);
  else
    drawCell(row, col);
}

sdlCursor::sdlCursor(sdlAtomicField* field)
    : field_(field), row_(0), col_(0), shown_(false) {
  activeFrame_ = loadFrame("bitmaps/activeframe.bmp");
  inactiveFrame_ = loadFrame("bitmaps/inactiveframe.bmp");
  rect_.x = rect_.y = 0;
  rect_.w = static_cast<Uint16>(activeFrame_->w);
  rect_.h = static_cast<Uint16>(activeFrame_->h);
}

sdlCursor::~sdlCursor() {
  SDL_FreeSurface(activeFrame_);
  SDL_FreeSurface(inactiveFrame_);
}

void sdlCursor::draw(bool active) {
  rect_.x = static_cast<Sint16>(field_->cellX(col_));
  rect_.y = static_cast<Sint16>(field_->cellY(row_));
  SDL_Rect dst = rect_;
  SDL_BlitSurface(active ? activeFrame_ : inactiveFrame_, nullptr, screen,
                  &dst);
  SDL_Flip(screen);
  shown_ = active;
}

void sdlCursor::moveTo(int row, int col) {
  const int n = field_->size();
  if (row < 0 || row >= n || col < 0 || col >= n) return;
  // When the cursor is shown, the old cell first gets the inactive frame, then the active frame is
  // drawn at the new cell. When it is hidden, only the position changes.
  if (shown_) {
    draw(false);
    row_ = row;
    col_ = col;
    draw(true);
  } else {
    row_ = row;
    col_ = col;
  }
}

// Moving past an edge wraps to the opposite side: up from row 0 goes to row size - 1.
void sdlCursor::up() { moveTo(row_ == 0 ? field_->size() - 1 : row_ - 1, col_); }
void sdlCursor::down() { moveTo(row_ == field_->size() - 1 ? 0 : row_ + 1, col_); }
void sdlCursor::left() { moveTo(row_, col_ == 0 ? field_->size() - 1 : col_ - 1); }
void sdlCursor::right() { moveTo(row_, col_ == field_->size() - 1 ? 0 : col_ + 1); }
