// Impulse Tracker writer and tune compiler: the file layout SDL_mixer's
// tracker backend reads, and the errors of the tune source.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "assetgen/tracker.h"

namespace {

// Little-endian readers at byte offset o of the encoded file: u16 joins two bytes, u32 two u16
// halves.
uint32_t u16(const std::string& s, size_t o) { return uint8_t(s[o]) | uint32_t(uint8_t(s[o + 1])) << 8; }
uint32_t u32(const std::string& s, size_t o) { return u16(s, o) | u16(s, o + 2) << 16; }

// Two samples and two channels; channel a's line holds eight row tokens, the '|' taking no row,
// and '#' starts a comment.
const char* kTune = R"(title Little Tune
speed 4
tempo 150
sample lead square decay=0.2 vol=40   # plucked
sample pad organ loop attack=0.05
channel a lead pan=-1
channel b pad pan=1
pattern one
a: C5 D#5 . Gb4:20 | ^ = x pad
b: C3
pattern two rows=40
order one two one
)";

}  // namespace

TEST(Tracker, EncodedFileHasTheHeaderSamplesAndPatterns) {
    ag::ItModule m;
    std::string err;
    ASSERT_TRUE(ag::compile_tune(kTune, m, err)) << err;
    EXPECT_EQ(m.title, "Little Tune");
    EXPECT_EQ(m.channels, 2);
    ASSERT_EQ(m.orders, (std::vector<uint8_t>{0, 1, 0}));
    ASSERT_EQ(m.patterns.size(), 2u);
    EXPECT_EQ(m.patterns[0].rows, 8);
    EXPECT_EQ(m.patterns[1].rows, 40);
    // Rows played (8 + 40 + 8) times 4 ticks per row times 2.5 / 150 seconds per tick: 56 * 4 *
    // 2.5 / 150, about 3.73 s.
    EXPECT_DOUBLE_EQ(m.seconds(), (8 + 40 + 8) * 4 * 2.5 / 150);

    // Cells are stored row by row with one per channel, so channel a is at even indices and b at
    // odd: row[2] is row 1 of a, row[14] row 7 of a.
    const ag::ItCell* row = &m.patterns[0].cells[0];
    // Notes count 12 per octave from C0, so C5 is 60, D#5 63, Gb4 54, C3 36.
    EXPECT_EQ(row[0].note, 60);             // C5 on channel a
    EXPECT_EQ(row[0].sample, 1);
    EXPECT_EQ(row[1].note, 36);             // C3 on channel b, its own sample
    EXPECT_EQ(row[1].sample, 2);
    EXPECT_EQ(row[2].note, 63);             // D#5
    EXPECT_EQ(row[4].note, ag::kNoNote);    // '.'
    EXPECT_EQ(row[6].note, 54);             // Gb4
    EXPECT_EQ(row[6].volume, 20);
    EXPECT_EQ(row[8].note, ag::kNoteCut);   // '^', and no sample with it
    EXPECT_EQ(row[8].sample, 0);
    EXPECT_EQ(row[10].note, ag::kNoteOff);  // '='
    EXPECT_EQ(row[12].note, 60);            // 'x': the channel's sample, its note
    EXPECT_EQ(row[14].sample, 2);           // a sample's name plays that sample

    // Sample 1 is pad, declared with loop; its loop must end at its last frame.
    ASSERT_TRUE(m.samples[1].loop);
    EXPECT_LT(m.samples[1].loop_begin, m.samples[1].loop_end);
    EXPECT_EQ(m.samples[1].loop_end, m.samples[1].data.size());
    EXPECT_FALSE(m.samples[0].loop);

    const std::string f = ag::encode_it(m);
    ASSERT_EQ(f.substr(0, 4), "IMPM");
    EXPECT_EQ(f.substr(4, 11), "Little Tune");
    // With the order end mark 255 (f[195]) the three orders count as four.
    EXPECT_EQ(u16(f, 32), 4u);   // orders with the end mark
    EXPECT_EQ(u16(f, 34), 0u);   // sample mode
    EXPECT_EQ(u16(f, 36), 2u);
    EXPECT_EQ(u16(f, 38), 2u);
    EXPECT_EQ(uint8_t(f[50]), 4);
    EXPECT_EQ(uint8_t(f[51]), 150);
    // Channel pans start at offset 64: 0 is left, 64 right, and 32 + 128 is centre with the off
    // bit set.
    EXPECT_EQ(uint8_t(f[64]), 0);        // pan of channel a: left
    EXPECT_EQ(uint8_t(f[65]), 64);       // b: right
    EXPECT_EQ(uint8_t(f[66]), 32 + 128); // unused channels are off
    EXPECT_EQ(uint8_t(f[192]), 0);
    EXPECT_EQ(uint8_t(f[193]), 1);
    EXPECT_EQ(uint8_t(f[194]), 0);
    EXPECT_EQ(uint8_t(f[195]), 255);
    // With no instruments, the two sample pointers follow the order list at 196 and 200, then the
    // pattern pointers at 204 and 208.
    const size_t smp0 = u32(f, 196), pat0 = u32(f, 204), pat1 = u32(f, 208);
    ASSERT_EQ(f.substr(smp0, 4), "IMPS");
    // Sample header fields used: flags at 18, length in frames at 48, rate at 60, data pointer at
    // 72.
    EXPECT_EQ(uint8_t(f[smp0 + 18]), 0x03);  // present, 16-bit, no loop
    EXPECT_EQ(u32(f, smp0 + 48), m.samples[0].data.size());
    EXPECT_EQ(u32(f, smp0 + 60), 22050u);
    const size_t smp1 = u32(f, 200);
    // 0x13 adds the loop bit 0x10 to 0x03.
    EXPECT_EQ(uint8_t(f[smp1 + 18]), 0x13);  // looped
    const size_t data1 = u32(f, smp1 + 72);
    // The looped sample's 16-bit data is the last thing in the file: two bytes per frame end
    // exactly at its size.
    EXPECT_EQ(data1 + 2 * m.samples[1].data.size(), f.size());
    EXPECT_EQ(int16_t(u16(f, data1 + 2 * 100)), m.samples[1].data[100]);

    // The 8-row pattern is stored with 32 rows and breaks after its 8th.
    EXPECT_EQ(u16(f, pat0 + 2), 32u);
    EXPECT_EQ(u16(f, pat1 + 2), 40u);
    const size_t d0 = pat0 + 8;
    // Packed pattern data starts 8 bytes into the header; 0x81 is channel 1 with the bit that says
    // a mask byte follows.
    EXPECT_EQ(uint8_t(f[d0]), 0x81);     // channel 1, mask follows
    EXPECT_EQ(uint8_t(f[d0 + 1]), 0x03); // note and sample
    EXPECT_EQ(uint8_t(f[d0 + 2]), 60);
    EXPECT_EQ(uint8_t(f[d0 + 3]), 1);
    size_t pos = d0, row_no = 0;
    bool saw_break = false;
    // Walks the packed rows: a zero byte ends a row, each entry's mask tells which of note,
    // sample, volume and command/parameter follow; command 3 must appear on row index 7, the 8th
    // row. The walker reads a mask after every entry byte.
    while (row_no < 32) {
        uint8_t b = uint8_t(f[pos++]);
        if (b == 0) { ++row_no; continue; }
        uint8_t mask = uint8_t(f[pos++]);
        if (mask & 1) ++pos;
        if (mask & 2) ++pos;
        if (mask & 4) ++pos;
        if (mask & 8) {
            if (uint8_t(f[pos]) == 3) { EXPECT_EQ(row_no, 7u); saw_break = true; }
            pos += 2;
        }
    }
    EXPECT_TRUE(saw_break);
    // Walking all 32 rows must consume exactly the packed length stored at pat0.
    EXPECT_EQ(pos - d0, u16(f, pat0));

    // The same source gives the same bytes.
    ag::ItModule again;
    // Compiling the same text again must give byte-identical output.
    ASSERT_TRUE(ag::compile_tune(kTune, again, err));
    EXPECT_EQ(ag::encode_it(again), f);
}

// Line numbers count from 1; the missing order is reported without one, and tempo must lie in
// 32..255, patterns at most 200 rows.
TEST(Tracker, SourceErrorsNameTheirLine) {
    struct Case { const char* src; const char* error; };
    const Case cases[] = {
        {"sample s sine\nchannel c s\npattern p\nc: H5\norder p\n", "line 4: bad note 'H5'"},
        {"sample s sine\nchannel c s\npattern p\nd: C5\norder p\n", "line 4: unknown channel 'd'"},
        {"sample s wobble\n", "line 1: unknown wave 'wobble'"},
        {"sample s sine\nchannel c t\n", "line 2: unknown sample 't'"},
        {"sample s sine\nchannel c s\npattern p\nc: C5:65\norder p\n", "line 4: bad volume in 'C5:65'"},
        {"sample s sine\nchannel c s\npattern p\nc: C5\norder q\n", "line 5: unknown pattern 'q' in order"},
        {"sample s sine\nchannel c s\npattern p\nc: C5\n", "no order"},
        {"sample s sine\nchannel c s\npattern p rows=201\norder p\n", "line 3: pattern 'p' has more than 200 rows"},
        {"tempo 10\n", "line 1: tempo out of 32..255"},
        {"c: C5\n", "line 1: channel line outside a pattern"},
        {"bogus\n", "line 1: unknown word 'bogus'"},
    };
    for (const Case& c : cases) {
        ag::ItModule m;
        std::string err;
        EXPECT_FALSE(ag::compile_tune(c.src, m, err)) << c.src;
        EXPECT_EQ(err, c.error) << c.src;
    }
}

TEST(Tracker, MixerLoadsTheModule) {
    ag::ItModule m;
    std::string err;
    ASSERT_TRUE(ag::compile_tune(kTune, m, err)) << err;
    // mkstemp fills the X's to make a unique file; its descriptor is closed because write_it opens
    // the file by path.
    char path[] = "/tmp/assetgen_tune_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_TRUE(ag::write_it(m, path));
    // Only loading is checked: SDL_mixer must accept the file as music at 22050 Hz stereo, and the
    // file is removed afterwards.
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512), 0) << Mix_GetError();
    Mix_Music* mus = Mix_LoadMUS(path);
    EXPECT_NE(mus, nullptr) << Mix_GetError();
    if (mus) Mix_FreeMusic(mus);
    Mix_CloseAudio();
    std::remove(path);
}
