// The path puzzle's surface manager: every surface it draws with lives in a
// numbered slot; slot 0 is the screen.
#ifndef PUZZLES_PATHPUZZLE_LCD_H
#define PUZZLES_PATHPUZZLE_LCD_H

#include <SDL/SDL.h>

class Class_LCD {
 public:
  static constexpr int SLOTS = 30;

  // Starts SDL and sets the 320x240 video mode into slot 0.  Failures are
  // printed and construction goes on (slot 0 then holds nothing).
  Class_LCD();
  // Frees the pictures and buffers while SDL is still up.  The screen is
  // SDL's own and is never freed here.
  ~Class_LCD();

  Class_LCD(const Class_LCD&) = delete;
  Class_LCD& operator=(const Class_LCD&) = delete;

  // A new w x h surface in the next slot; -1 when every slot is taken.
  int AddScreen(int w, int h, int bitsPerPixel);
  // A picture from memory in the next slot; -1 when every slot is taken.
  int LoadScreen(const void* data, int size);
  // A picture file in the next slot; -1 (no slot taken) when it fails.
  int LoadScreenFile(const char* path);
  // A picture file into the given slot.
  int LoadScreenFile(int slot, const char* path);

  void FillBox(int slot, int x, int y, int w, int h, Uint32 colour);
  // Blit clipped against the screen's size, whatever the target.
  void PutSurface(int source, int target, int sx, int sy, int dx, int dy,
                  int w, int h);
  void CopySurface(int source, int target);
  Uint16 RGB2Color16Bit(Uint8 r, Uint8 g, Uint8 b);

  SDL_Surface* items[SLOTS];
  Sint8 top;

 private:
  SDL_Surface* Slot(int slot) const;
};

// The program's one surface manager.
extern Class_LCD cLCD;

#endif
