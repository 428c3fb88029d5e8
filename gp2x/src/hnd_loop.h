// The board screen's main loop and its button dispatch.
#ifndef GP2X_HND_LOOP_H
#define GP2X_HND_LOOP_H

// Start-up after the register window: screen, settings, first game, then
// the main loop, which never returns.
int hnd_sdl_main(int argc, char** argv);
[[noreturn]] void hnd_go_main_loop();
// Handles one button of the board screen.
void hnd_go_dispatch(int button);
// Maps an analog stick position 0..255 to -1, 0 or +1.
int hnd_go_get_analog_direction(int position);

#endif
