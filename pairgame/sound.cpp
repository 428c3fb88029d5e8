// Effects and tracker music of pairgame.
#include "sound.h"

#include <cstdio>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include "files.h"

namespace pairgame {

namespace {

// Loads the sound effects and tracker music into a shared bank and plays them on request.
// audio_init opens the mixer, or switches the music and sound settings off when it can't.
// play_event_sounds turns the request bits in the game record into effects. Each track plays once,
// so music_continue starts another when none is playing.
struct SoundBank {
  int current_track = -1;
  Mix_Chunk* effects[EFFECT_COUNT] = {};
  Mix_Music* tracks[TRACK_COUNT] = {};
};

SoundBank g_bank;
bool g_open = false;

}  // namespace

// Steps of 10 within the mixer's 0 to 128: 120 rises to 128, and 5 falls to 0.
int volume_raised(int v) { return v >= 118 ? 128 : v + 10; }
int volume_lowered(int v) { return v <= 10 ? 0 : v - 10; }

// With current -1, any of the 7 tracks can come.
int next_track(int current) {
  int n = random_below(7);
  while (n == current) n = random_below(7);
  return n;
}

int audio_init() {
  if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 512) != 0) {
    set_music(0);
    set_sound(0);
    return 1;
  }
  g_open = true;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  Mix_VolumeMusic(64);
  char path[64];
  for (int i = 0; i < EFFECT_COUNT; ++i) {
    std::snprintf(path, sizeof path, "data/sound/sfx%d.wav", i + 1);
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    g_bank.effects[i] = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  }
  for (int i = 0; i < TRACK_COUNT; ++i) {
    std::snprintf(path, sizeof path, "data/music/duvane_common%02d.it", i);
    g_bank.tracks[i] = Mix_LoadMUS(path);
  }
  return 1;
}

void sync_volume() {
  if (!g_open) return;
  int v = Mix_VolumeMusic(-1);
  Mix_VolumeMusic(v);
  Mix_Volume(-1, v);
}

void raise_volume() {
  if (g_open) Mix_VolumeMusic(volume_raised(Mix_VolumeMusic(-1)));
}

void lower_volume() {
  if (g_open) Mix_VolumeMusic(volume_lowered(Mix_VolumeMusic(-1)));
}

void play_event_sounds(GameState& s) {
  if (!get_sound()) return;
  sync_volume();
  // Only bits 1 to 5 name an effect; effect i sits in slot i - 1.
  for (int bit = 1; bit <= EFFECT_COUNT && s.sound_flags; ++bit) {
    uint32_t mask = 1u << bit;
    if (!(s.sound_flags & mask)) continue;
    Mix_Chunk* chunk = g_bank.effects[bit - 1];
    if (g_open && chunk) Mix_PlayChannelTimed(bit, chunk, 0, -1);
    // The bit is cleared even when its effect did not load, so a request never waits for a later
    // frame.
    s.sound_flags &= ~mask;
  }
}

void play_music(int n) {
  if (!get_music() || n < 0 || n >= TRACK_COUNT) return;
  sync_volume();
  g_bank.current_track = n;
  if (g_open && g_bank.tracks[n]) Mix_PlayMusic(g_bank.tracks[n], 1);
}

void music_continue(GameState&, int new_track) {
  if (!get_music() || !g_open || Mix_PlayingMusic()) return;
  sync_volume();
  int n = g_bank.current_track;
  // A value of 1 asks for a different random track; otherwise the ended track plays again.
  if (new_track == 1) n = next_track(n);
  if (n < 0 || n >= TRACK_COUNT) return;
  g_bank.current_track = n;
  if (g_bank.tracks[n]) Mix_PlayMusic(g_bank.tracks[n], 1);
}

void free_music() {
  for (Mix_Music*& m : g_bank.tracks) {
    if (m) Mix_FreeMusic(m);
    m = nullptr;
  }
}

void close_audio() {
  if (!g_open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  g_open = false;
}

}  // namespace pairgame
