// Sound synthesis and 16-bit PCM WAV writing.
//
// A Sound is a buffer of float samples in -1..1 at a given rate, mono or
// interleaved stereo.  The helpers add into the buffer, so effects are built
// by layering tones and noise bursts; write_wav clips and converts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ag {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack-decay-sustain-release envelope, times in seconds, sustain level 0..1.
// For a note of length `length` the release starts at length - release.
struct Envelope {
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;
    float at(float t, float length) const;  // 0..1
};

struct Sound {
    int rate = 22050;
    int channels = 1;
    std::vector<float> samples;  // interleaved when stereo

    Sound() = default;
    Sound(int rate_, int channels_, float seconds);
    int frames() const { return channels ? int(samples.size()) / channels : 0; }
    float seconds() const { return rate ? float(frames()) / float(rate) : 0.0f; }
    // Grows the buffer (with silence) to hold at least this many seconds.
    void ensure(float seconds);
};

// One value of a waveform at phase p (in cycles; only the fraction counts).
// Noise uses the Rng passed in.
float oscillator(Wave w, float phase, uint32_t& noise_state);

// Adds a tone: frequency glides exponentially from f0 to f1 over its length.
// pan -1 (left) .. 1 (right) for stereo sounds.
void add_tone(Sound& s, float start, float length, float f0, float f1, Wave w, float amp,
              const Envelope& env, float pan = 0.0f, uint32_t seed = 1);
// Adds white noise passed through a one-pole low-pass with the given cutoff (Hz);
// the cutoff glides from c0 to c1.
void add_noise(Sound& s, float start, float length, float c0, float c1, float amp,
               const Envelope& env, uint32_t seed, float pan = 0.0f);
// Scales the whole buffer so its peak is `peak` (no change for silence).
void normalize(Sound& s, float peak = 0.9f);
// Short linear fade at both ends to avoid clicks.
void fade_edges(Sound& s, float seconds = 0.002f);

// Writes 16-bit signed little-endian PCM WAV (RIFF, 44-byte header).
bool write_wav(const Sound& s, const std::string& path);
// Converts to 16-bit PCM with clipping (what write_wav stores).
std::vector<int16_t> to_pcm16(const Sound& s);

// Frequency of a note: semitone n with 60 = middle C (C-5 in tracker terms), A above = 440 Hz.
float note_freq(int note);

}  // namespace ag
