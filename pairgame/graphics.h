// Everything pairgame shows: pictures, text, particles and screens.
#ifndef PAIRGAME_GRAPHICS_H
#define PAIRGAME_GRAPHICS_H

#include <SDL/SDL.h>

#include "files.h"
#include "rules.h"

namespace pairgame {

constexpr int BURST_COUNT = 35;

struct ParticleBurst {
  int16_t x[4], y[4], vx[4], vy[4];
  int16_t life;
};

int video_init();
int load_images();
int load_png(const char* path, SDL_Surface** surface);
int load_help_text(const char* path);
int help_line_count();
const char* help_line(int i);
void flip();
SDL_Surface* screen_surface();
SDL_Surface* keyboard_picture();

void draw_text(int x, int y, const char* text);
void draw_wavy_text(int x, int y, const char* text, int phase);
void draw_window_text(int x, int y, const char* text);

void particles_clear();
void particles_spawn(int x, int y);
void particles_update();
void particles_draw();
const ParticleBurst* particle_bursts();

void message_update();
void message_draw();

void draw_play_screen(GameState& s);
void draw_main_menu(int selection);
void draw_hall_of_fame(const HallOfFameEntry* tables, int keyboard);
void draw_help(int* first_line);
void draw_roadmap(int old_score, int new_score);
// Index 0..6 of the milestone crossed going from old to new, or -1.
int milestone_crossed(int old_score, int new_score);
void show_splash();

// Sleeps until `ms` have passed since `start`.
void wait_frame_end(Uint32 start, Uint32 ms = 60);

// The text and left edge of a hall-of-fame entry's line, "#RANK - NAME -
// SCORE" centred on x 160 the way the screen centres its lines, made to fit
// the 320 pixels: the name's trailing blanks (and, only for scores too long
// for them, its end) give way to the score, and a line the centring would
// push over the right edge moves left.
struct HofLine {
  char text[48];
  int x;
};
HofLine hall_of_fame_line(int rank, const HallOfFameEntry& entry);

}  // namespace pairgame

#endif
