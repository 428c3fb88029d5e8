/*
 * Serialises an ItModule into the bytes of an Impulse Tracker module held in memory. The header,
 * the 64 channel pans and volumes and the order list (ended by 255) come first. Zeroed pointer
 * tables for samples and patterns follow, and set32 patches each entry once the block it points at
 * has been appended. Sample headers come next, then the packed patterns, then the 16-bit sample
 * data, whose offsets are patched back into the sample headers through data_ptr_at. Every
 * multi-byte value is little-endian, and write_it hands the finished bytes to write_file.
 */
#include "assetgen/tracker.h"

#include <algorithm>
#include <cstring>

#include "assetgen/image_io.h"

namespace ag {

namespace {

// put8 keeps only the low byte; put16 and put32 build on it, so every value comes out least
// significant byte first.
void put8(std::string& s, uint32_t v) { s += char(v & 0xFF); }
void put16(std::string& s, uint32_t v) { put8(s, v); put8(s, v >> 8); }
void put32(std::string& s, uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); }
// Overwrites four bytes already reserved by a put32; at + 4 must not exceed s.size().
void set32(std::string& s, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) s[at + k] = char((v >> (8 * k)) & 0xFF);
}
// Writes exactly n bytes and keeps at most n - 1 characters of t, so the field always ends in NUL;
// a 30-character title in a 26-byte field keeps 25 characters.
void put_text(std::string& s, const std::string& t, size_t n) {
    for (size_t i = 0; i < n; ++i) s += i < t.size() && i + 1 < n ? t[i] : '\0';
}

// Rows are stored as channel byte, mask and fields, with a zero byte ending each row. Patterns
// shorter than 32 rows are padded to 32 empty rows and get a break effect on their last real row,
// so playback still moves on after p.rows rows. The result starts with an 8-byte header: packed
// length, row count and four zero bytes.
std::string pack_pattern(const ItPattern& p, int channels) {
    std::string d;
    // For example, p.rows = 20 emits 32 rows; rows 20 to 31 hold no cells, so each is just its
    // terminating zero byte.
    int rows = std::max(p.rows, 32);
    bool needs_break = p.rows < 32;
    for (int r = 0; r < rows; ++r) {
        bool break_done = false;
        for (int c = 0; c < channels; ++c) {
            ItCell cell;
            if (r < p.rows) cell = p.cells[size_t(r) * channels + c];
            // Only the first channel of the last real row whose effect is empty gets the break; if
            // every channel there already has an effect, no break is added and the padding rows
            // play.
            if (needs_break && r == p.rows - 1 && !break_done && cell.effect == 0) {
                cell.effect = 3;  // C: break to the next order
                cell.param = 0;
                break_done = true;
            }
            uint8_t mask = 0;
            // Mask bits: 1 note, 2 sample, 4 volume (only values up to 64 are written), 8 effect
            // with its parameter; a cell with none of these is left out.
            if (cell.note != kNoNote) mask |= 1;
            if (cell.sample) mask |= 2;
            if (cell.volume <= 64) mask |= 4;
            if (cell.effect) mask |= 8;
            if (!mask) continue;
            // The 0x80 flag is always set, so every cell carries its own mask and no earlier mask
            // is reused.
            put8(d, uint32_t(c + 1) | 0x80);
            put8(d, mask);
            if (mask & 1) put8(d, cell.note);
            if (mask & 2) put8(d, cell.sample);
            if (mask & 4) put8(d, cell.volume);
            if (mask & 8) { put8(d, cell.effect); put8(d, cell.param); }
        }
        put8(d, 0);
    }
    std::string out;
    // The packed length must fit in 16 bits.
    put16(out, uint32_t(d.size()));
    put16(out, uint32_t(rows));
    put32(out, 0);
    return out + d;
}

}  // namespace

// Each row lasts speed * 2.5 / tempo seconds; with speed 6 and tempo 125 that is 0.12 s, so a
// 64-row pattern adds 7.68 s. Orders that name a missing pattern add nothing.
double ItModule::seconds() const {
    double row = speed * 2.5 / tempo, total = 0;
    for (uint8_t o : orders)
        if (o < patterns.size()) total += patterns[o].rows * row;
    return total;
}

std::string encode_it(const ItModule& m) {
    const int channels = std::max(1, std::min(64, m.channels));
    std::string s;
    s += "IMPM";
    put_text(s, m.title, 26);
    put16(s, 0x1004);                           // row highlight
    // The count includes the 255 end mark written after the orders.
    put16(s, uint32_t(m.orders.size() + 1));    // orders, with the end mark
    put16(s, 0);                                // no instruments: sample mode
    put16(s, uint32_t(m.samples.size()));
    put16(s, uint32_t(m.patterns.size()));
    put16(s, 0x0214);
    put16(s, 0x0200);
    put16(s, 0x0009);  // stereo, linear slides
    put16(s, 0);
    put8(s, uint32_t(std::min(128, std::max(0, m.global_volume))));
    put8(s, uint32_t(std::min(128, std::max(0, m.mix_volume))));
    put8(s, uint32_t(std::min(255, std::max(1, m.speed))));
    put8(s, uint32_t(std::min(255, std::max(32, m.tempo))));
    put8(s, 128);  // stereo separation
    put8(s, 0);
    put16(s, 0);   // no message
    put32(s, 0);
    put32(s, 0);
    for (int c = 0; c < 64; ++c) {
        // Channels past the used count get the centre value 32 with bit 128 set, which the format
        // treats as a disabled channel.
        if (c >= channels) { put8(s, 32 + 128); continue; }
        // A missing pan defaults to 32, the centre, and any pan is clamped to 0..64.
        int pan = c < int(m.pans.size()) ? m.pans[c] : 32;
        put8(s, uint32_t(std::min(64, std::max(0, pan))));
    }
    for (int c = 0; c < 64; ++c) put8(s, 64);
    for (uint8_t o : m.orders) put8(s, o);
    put8(s, 255);
    // Positions of the zeroed pointer tables, patched below as each sample header and pattern is
    // placed.
    const size_t sample_ptrs = s.size();
    for (size_t i = 0; i < m.samples.size(); ++i) put32(s, 0);
    const size_t pattern_ptrs = s.size();
    for (size_t i = 0; i < m.patterns.size(); ++i) put32(s, 0);

    std::vector<size_t> data_ptr_at;
    for (size_t i = 0; i < m.samples.size(); ++i) {
        const ItSample& smp = m.samples[i];
        set32(s, sample_ptrs + 4 * i, uint32_t(s.size()));
        s += "IMPS";
        put_text(s, "", 12);
        put8(s, 0);
        put8(s, 64);
        // 1|2 marks a sample with 16-bit data, which is how put16 writes it below; the loop bit is
        // set only for a non-empty loop range.
        uint8_t flags = smp.data.empty() ? 0 : (1 | 2);
        if (smp.loop && smp.loop_end > smp.loop_begin) flags |= 0x10;
        put8(s, flags);
        put8(s, std::min<uint32_t>(64, smp.volume));
        put_text(s, smp.name, 26);
        put8(s, 1);   // signed samples
        put8(s, 32);  // default pan, not enabled
        put32(s, uint32_t(smp.data.size()));
        put32(s, smp.loop ? smp.loop_begin : 0);
        put32(s, smp.loop ? smp.loop_end : 0);
        put32(s, smp.c5_speed);
        put32(s, 0);
        put32(s, 0);
        // Where this sample's data pointer goes; the data itself is placed after all patterns and
        // the pointer is patched then.
        data_ptr_at.push_back(s.size());
        put32(s, 0);
        put32(s, 0);  // no vibrato
    }
    for (size_t i = 0; i < m.patterns.size(); ++i) {
        set32(s, pattern_ptrs + 4 * i, uint32_t(s.size()));
        s += pack_pattern(m.patterns[i], channels);
    }
    for (size_t i = 0; i < m.samples.size(); ++i) {
        set32(s, data_ptr_at[i], uint32_t(s.size()));
        // Each value is written as its 16-bit two's-complement pattern.
        for (int16_t v : m.samples[i].data) put16(s, uint16_t(v));
    }
    return s;
}

bool write_it(const ItModule& m, const std::string& path) { return write_file(path, encode_it(m)); }

}  // namespace ag
