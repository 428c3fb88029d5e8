// The colour the probe paints for a console button.
#include <SDL/SDL.h>

Uint32 probe_colour(SDL_PixelFormat* fmt, int button) {
  return SDL_MapRGB(fmt, static_cast<Uint8>(40 + 11 * button), static_cast<Uint8>(255 - 9 * button),
                    static_cast<Uint8>(button * 13 % 256));
}
