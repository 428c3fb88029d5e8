// Impulse Tracker modules: a writer for sample-mode .it files (what SDL_mixer
// plays through its tracker backend) and a compiler from our readable tune
// source (see README.md, "Tunes") with synthesised samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ag {

// Note values of a pattern cell: 0..119 with 60 = C-5 (middle C of our
// samples); the special values below; kNoNote leaves the cell's note empty.
constexpr uint8_t kNoteCut = 254;
constexpr uint8_t kNoteOff = 255;
constexpr uint8_t kNoNote = 253;

struct ItSample {
    std::string name;               // up to 25 characters shown by trackers
    std::vector<int16_t> data;      // 16-bit signed mono PCM
    uint32_t c5_speed = 22050;      // rate at which note C-5 plays the data
    bool loop = false;
    uint32_t loop_begin = 0, loop_end = 0;  // in samples, end exclusive
    uint8_t volume = 64;            // default volume 0..64
};

struct ItCell {
    uint8_t note = kNoNote;
    uint8_t sample = 0;     // 1-based sample number, 0 = none
    uint8_t volume = 255;   // 0..64, 255 = none
    uint8_t effect = 0;     // 1 = A, 2 = B, ... 0 = none
    uint8_t param = 0;
};

struct ItPattern {
    int rows = 64;                  // 1..200
    std::vector<ItCell> cells;      // rows x channels, row-major
    ItPattern() = default;
    ItPattern(int rows_, int channels) : rows(rows_), cells(size_t(rows_) * size_t(channels)) {}
    ItCell& at(int row, int channel, int channels) { return cells[size_t(row) * channels + channel]; }
};

struct ItModule {
    std::string title;
    int channels = 4;               // 1..64
    int speed = 6;                  // ticks per row
    int tempo = 125;                // one row lasts speed * 2.5 / tempo seconds
    int mix_volume = 48;
    int global_volume = 128;
    std::vector<int> pans;          // per channel, 0 (left) .. 64 (right); 32 when missing
    std::vector<uint8_t> orders;    // pattern numbers in play order
    std::vector<ItSample> samples;
    std::vector<ItPattern> patterns;

    // Playing time in seconds when played once through the orders (no jumps).
    double seconds() const;
};

// Encodes a module as the bytes of a .it file.  Patterns shorter than 32 rows
// are padded with empty rows and end with a pattern break, so every pattern
// keeps its length in play.
std::string encode_it(const ItModule& m);
bool write_it(const ItModule& m, const std::string& path);

// Compiles tune source text.  On error returns false and sets `error` to
// "line N: what" (or just "what" for a fault of the whole text).
bool compile_tune(const std::string& source, ItModule& out, std::string& error);

}  // namespace ag
