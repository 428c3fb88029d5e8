// Times pairgame's play-screen redraw and one rules step per frame, under
// whatever SDL video driver is set (dummy when unset).
//   pairgame_frame_bench [FRAMES]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "pairgame/files.h"
#include "pairgame/game.h"
#include "pairgame/graphics.h"
#include "pairgame/rules.h"

int main(int argc, char** argv) {
  using namespace pairgame;
  const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (chdir(PAIRGAME_RUN_DIR) != 0) return 1;
  settings_defaults();
  if (!video_init()) {
    std::fprintf(stderr, "video start failed\n");
    return 1;
  }
  std::srand(1);
  for (int mode = MODE_ARCADE; mode <= MODE_TWO_PLAYERS; ++mode) {
    game.mode = uint16_t(mode);
    start_game(game);
    double draw_us = 0, step_us = 0;
    for (int i = 0; i < frames; ++i) {
      if (!game.running) new_game(game);
      auto t0 = std::chrono::steady_clock::now();
      play_step(game);
      auto t1 = std::chrono::steady_clock::now();
      // Keep the milestone screen (which waits) out of the measurement.
      game.score[0] = game.score[0] % 1000;
      draw_play_screen(game);
      auto t2 = std::chrono::steady_clock::now();
      step_us += std::chrono::duration<double, std::micro>(t1 - t0).count();
      draw_us += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    std::printf("mode %d: %d frames, rules step %.2f us, redraw %.1f us per frame (budget 60000 us)\n",
                mode, frames, step_us / frames, draw_us / frames);
  }
  SDL_Quit();
  return 0;
}
