/*
 * Synthesises sounds into a Sound's float buffer and writes them as WAV. add_tone and add_noise
 * first grow the buffer to their own end time, then add their samples, shaped by Envelope::at and
 * spread over channels by put, onto what is already there, so layers stack in any order. normalize
 * and fade_edges rework the finished buffer, and write_wav converts it through to_pcm16 before
 * building the RIFF bytes for write_file.
 */
#include "assetgen/audio.h"

#include <algorithm>
#include <cmath>

#include "assetgen/image_io.h"

namespace ag {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}

// Release multiplies the attack/decay level rather than starting from sustain. With the defaults
// and length 1: t = 0.03 gives 1 - 0.3 * 0.025 / 0.05 = 0.85; t = 0.975 gives 0.7 * 0.025 / 0.05 =
// 0.35.
float Envelope::at(float t, float length) const {
    if (t < 0 || t >= length) return 0.0f;
    float level;
    if (attack > 0 && t < attack) level = t / attack;
    else if (decay > 0 && t < attack + decay) level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    else level = sustain;
    float rel_start = length - release;
    if (release > 0 && t > rel_start) level *= std::max(0.0f, (length - t) / release);
    return level;
}

Sound::Sound(int rate_, int channels_, float seconds) : rate(rate_), channels(channels_) {
    // Frames are rounded up: 0.5 s at 22050 Hz stereo gives 11025 frames, 22050 floats.
    samples.assign(size_t(std::ceil(seconds * rate)) * size_t(channels), 0.0f);
}

void Sound::ensure(float seconds) {
    size_t need = size_t(std::ceil(seconds * rate)) * size_t(channels);
    if (samples.size() < need) samples.resize(need, 0.0f);
}

float oscillator(Wave w, float phase, uint32_t& st) {
    float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(kTwoPi * p);
        case Wave::Square: return p < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw: return 2.0f * p - 1.0f;
        case Wave::Triangle: return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case Wave::Noise:
            // Xorshift updates the caller's state in place; a zero state would stay zero, which is
            // why the adders turn seed 0 into 1.
            st ^= st << 13; st ^= st >> 17; st ^= st << 5;
            return float(st & 0xFFFF) / 32767.5f - 1.0f;
    }
    return 0.0f;
}

namespace {
void put(Sound& s, size_t frame, float v, float pan) {
    if (s.channels == 1) {
        s.samples[frame] += v;
    } else {
        // Linear pan capped at 1: pan 0.5 keeps right at full and halves left; pan 0 leaves both
        // at full.
        float l = std::min(1.0f, 1.0f - pan), r = std::min(1.0f, 1.0f + pan);
        s.samples[frame * s.channels] += v * l;
        s.samples[frame * s.channels + 1] += v * r;
    }
}
}  // namespace

void add_tone(Sound& s, float start, float length, float f0, float f1, Wave w, float amp,
              const Envelope& env, float pan, uint32_t seed) {
    s.ensure(start + length);
    size_t first = size_t(std::max(0.0f, start) * s.rate);
    size_t n = size_t(length * s.rate);
    uint32_t st = seed ? seed : 1;
    double phase = 0.0;
    float ratio = (f0 > 0 && f1 > 0) ? f1 / f0 : 1.0f;
    // The frames() bound also stops the loop when rounding of n and first runs past the grown
    // buffer.
    for (size_t i = 0; i < n && first + i < size_t(s.frames()); ++i) {
        float t = float(i) / s.rate;
        // Exponential glide: 220 to 440 Hz over 1 s gives about 311 Hz at 0.5 s; a non-positive
        // frequency leaves ratio 1, so no glide.
        float f = f0 * std::pow(ratio, length > 0 ? t / length : 0.0f);
        float v = oscillator(w, float(phase), st) * amp * env.at(t, length);
        put(s, first + i, v, pan);
        phase += double(f) / s.rate;
        // Phase is kept as a fraction in double so it stays precise over long tones.
        phase -= std::floor(phase);
    }
}

void add_noise(Sound& s, float start, float length, float c0, float c1, float amp,
               const Envelope& env, uint32_t seed, float pan) {
    s.ensure(start + length);
    size_t first = size_t(std::max(0.0f, start) * s.rate);
    size_t n = size_t(length * s.rate);
    uint32_t st = seed ? seed : 1;
    float y = 0.0f;
    for (size_t i = 0; i < n && first + i < size_t(s.frames()); ++i) {
        float t = float(i) / s.rate;
        float cut = c0 + (c1 - c0) * (length > 0 ? t / length : 0.0f);
        // One-pole coefficient: a 1000 Hz cutoff at 22050 Hz gives a of about 0.25.
        float a = 1.0f - std::exp(-kTwoPi * cut / s.rate);
        float x = oscillator(Wave::Noise, 0.0f, st);
        y += a * (x - y);
        put(s, first + i, y * amp * env.at(t, length), pan);
    }
}

void normalize(Sound& s, float peak) {
    float m = 0;
    for (float v : s.samples) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    float k = peak / m;
    for (float& v : s.samples) v *= k;
}

void fade_edges(Sound& s, float seconds) {
    // n is capped at half the frames so the two ramps never overlap; the first and last frames
    // become silent.
    int n = std::min(s.frames() / 2, int(seconds * s.rate));
    for (int i = 0; i < n; ++i) {
        float k = float(i) / float(n);
        for (int c = 0; c < s.channels; ++c) {
            s.samples[size_t(i) * s.channels + c] *= k;
            s.samples[size_t(s.frames() - 1 - i) * s.channels + c] *= k;
        }
    }
}

std::vector<int16_t> to_pcm16(const Sound& s) {
    std::vector<int16_t> out(s.samples.size());
    for (size_t i = 0; i < s.samples.size(); ++i) {
        float v = std::max(-1.0f, std::min(1.0f, s.samples[i]));
        // Scaling by 32767 maps -1 to -32767, never -32768.
        out[i] = int16_t(std::lround(v * 32767.0f));
    }
    return out;
}

bool write_wav(const Sound& s, const std::string& path) {
    std::vector<int16_t> pcm = to_pcm16(s);
    std::string b;
    auto p16 = [&](uint32_t v) { b += char(v & 0xFF); b += char((v >> 8) & 0xFF); };
    auto p32 = [&](uint32_t v) { p16(v & 0xFFFF); p16(v >> 16); };
    uint32_t data = uint32_t(pcm.size() * 2);
    // RIFF size is the whole file minus its first 8 bytes: 44-byte header plus data, minus 8.
    b += "RIFF"; p32(36 + data); b += "WAVE";
    b += "fmt "; p32(16); p16(1); p16(uint32_t(s.channels)); p32(uint32_t(s.rate));
    p32(uint32_t(s.rate * s.channels * 2)); p16(uint32_t(s.channels * 2)); p16(16);
    b += "data"; p32(data);
    for (int16_t v : pcm) p16(uint16_t(v));
    return write_file(path, b);
}

// Equal temperament from A = 440 Hz at note 69, so note 60 gives about 261.6 Hz.
float note_freq(int note) { return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f); }

}  // namespace ag
