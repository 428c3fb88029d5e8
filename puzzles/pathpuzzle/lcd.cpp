/*
 * Keeps every surface the path puzzle draws with in a numbered slot, with slot 0 being the 320x240
 * screen the constructor opens. top is one past the highest slot handed out, and every slot from
 * top up is null. Loaders hand out the next slot, and the drawing calls look slots up through
 * Slot, so a failed or unknown slot draws nothing.
 */
#include "lcd.h"

#include <SDL/SDL_image.h>
#include <cstdio>

#include "kit.h"

// Neither timers nor audio: SDL's timer thread would wake every millisecond
// and the audio thread would mix silence for the whole run.  The game keeps
// its time on the main thread and plays no sound.
Class_LCD::Class_LCD() : items(), top(1) {
  // items() nulls every slot and top starts at 1, past the screen.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0)
    printf("Unable to init SDL: %s\n", SDL_GetError());
  // The depth is 16 bits; if this fails, slot 0 stays null.
  items[0] = SDL_SetVideoMode(320, 240, 16, ScreenFlags());
  if (!items[0]) printf("Unable to set 320x240 video: %s\n", SDL_GetError());
}

Class_LCD::~Class_LCD() {
  // After SDL_Quit (the exit handler runs first) nothing may be freed: the
  // screen is gone and the surfaces' pixel formats with it.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Slots from top up are null, so only 1 to top-1 are freed, and slot 0 is skipped.
  for (int i = top - 1; i >= 1; --i) {
    if (items[i]) SDL_FreeSurface(items[i]);
    items[i] = nullptr;
  }
}

SDL_Surface* Class_LCD::Slot(int slot) const {
  if (slot < 0 || slot >= top) return nullptr;
  return items[slot];
}

int Class_LCD::AddScreen(int w, int h, int bitsPerPixel) {
  if (top >= SLOTS) return -1;
  // The slot is used up even when creation fails, and then holds null.
  int slot = top++;
  // These masks put red in the lowest byte and alpha in the highest.
  items[slot] = SDL_CreateRGBSurface(SDL_HWSURFACE, w, h, bitsPerPixel,
                                     0x000000FF, 0x0000FF00, 0x00FF0000,
                                     0xFF000000);
  if (!items[slot]) printf("Unable to Add Screen: %s\n", SDL_GetError());
  return slot;
}

int Class_LCD::LoadScreen(const void* data, int size) {
  if (top >= SLOTS) return -1;
  int slot = top++;
  SDL_RWops* rw = SDL_RWFromConstMem(data, size);
  // Passing 1 makes IMG_Load_RW close rw itself.
  items[slot] = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!items[slot]) printf("Unable to Load Image: %s\n", SDL_GetError());
  return slot;
}

int Class_LCD::LoadScreenFile(const char* path) {
  if (top >= SLOTS) return -1;
  SDL_Surface* picture = IMG_Load(path);
  if (!picture) {
    printf("Unable to Load File: %s\n", SDL_GetError());
    return -1;
  }
  items[top] = picture;
  return top++;
}

int Class_LCD::LoadScreenFile(int slot, const char* path) {
  if (slot < 1 || slot >= SLOTS) return -1;
  SDL_Surface* picture = IMG_Load(path);
  if (!picture) {
    printf("Unable to Load File: %s\n", SDL_GetError());
    return -1;
  }
  // The old picture is freed only after the new one has loaded, so a failed load keeps it. Slots
  // skipped over when top is raised are still null.
  if (items[slot]) SDL_FreeSurface(items[slot]);
  items[slot] = picture;
  if (slot >= top) top = Sint8(slot + 1);
  return slot;
}

void Class_LCD::FillBox(int slot, int x, int y, int w, int h, Uint32 colour) {
  SDL_Surface* s = Slot(slot);
  if (!s) return;
  SDL_Rect r{Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
  SDL_FillRect(s, &r, colour);
}

void Class_LCD::PutSurface(int source, int target, int sx, int sy, int dx,
                           int dy, int w, int h) {
  SDL_Surface* from = Slot(source);
  SDL_Surface* to = Slot(target);
  if (!from || !to) return;
  // For example, dx = -5 with w = 20 becomes dx 0, w 15 and sx + 5. SDL_UpperBlit then clips
  // against both surfaces' real sizes.
  if (dx < 0) { w += dx; sx -= dx; dx = 0; }
  if (dy < 0) { h += dy; sy -= dy; dy = 0; }
  if (dx + w > 320) w = 320 - dx;
  if (dy + h > 240) h = 240 - dy;
  if (w <= 0 || h <= 0) return;
  SDL_Rect src{Sint16(sx), Sint16(sy), Uint16(w), Uint16(h)};
  SDL_Rect dst{Sint16(dx), Sint16(dy), 0, 0};
  SDL_UpperBlit(from, &src, to, &dst);
}

void Class_LCD::CopySurface(int source, int target) {
  SDL_Surface* from = Slot(source);
  if (!from) return;
  PutSurface(source, target, 0, 0, 0, 0, from->w, from->h);
}

Uint16 Class_LCD::RGB2Color16Bit(Uint8 r, Uint8 g, Uint8 b) {
  // This packs 5-6-5: (255, 128, 0) gives 31 << 11 | 32 << 5 = 0xFC00.
  return Uint16((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}
