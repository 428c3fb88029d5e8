// goplay: Go on a 320x240 handheld, with the Mokan engine.
#include "hnd_clock.h"
#include "hnd_loop.h"

int main(int argc, char** argv) {
  cpulcd_init();
  return hnd_sdl_main(argc, argv);
}
