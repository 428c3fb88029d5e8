// Effects and tracker music of pairgame.
#ifndef PAIRGAME_SOUND_H
#define PAIRGAME_SOUND_H

#include "rules.h"

namespace pairgame {

constexpr int EFFECT_COUNT = 5;
constexpr int TRACK_COUNT = 8;
constexpr int MENU_TRACK = 7;

int audio_init();
void play_event_sounds(GameState& s);
void play_music(int n);
void music_continue(GameState& s, int new_track);
void sync_volume();
void raise_volume();
void lower_volume();
void free_music();
void close_audio();

// Pure volume steps, 0..128.
int volume_raised(int v);
int volume_lowered(int v);
// A track of 0..6 other than `current`, drawn with random_below.
int next_track(int current);

}  // namespace pairgame

#endif
