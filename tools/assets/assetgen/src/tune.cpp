// Compiler from tune source text to an Impulse Tracker module.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "assetgen/audio.h"
#include "assetgen/tracker.h"

namespace ag {

namespace {

// Sample rate of every synthesised sample, and the C-5 speed of the samples that do not loop.
constexpr int kRate = 22050;

// Holds one sample line. A sustain of -1 means unset and is resolved in synthesise. index is the
// IT sample number, assigned in order of definition.
struct SampleDef {
    std::string name;
    std::string wave = "sine";
    float attack = 0.005f, decay = 0.3f, sustain = -1.0f, release = 0.02f;
    float length = 0.0f;   // non-looping: total seconds (0: attack + decay + release)
    float glide = 0.0f;    // semitones over the length
    float lowpass = 0.0f;  // Hz, 0 = none
    bool loop = false;
    int volume = 64;
    int note = 60;
    int index = 0;         // 1-based
};

// sample is the sample number that cells on this channel use when they name no other; pan runs
// 0..64.
struct ChannelDef {
    std::string name;
    int sample = 0;        // 1-based
    int pan = 32;
};

// Cells are stored per channel index; each channel line in a pattern appends to that channel's
// list, so several lines continue its rows. line is kept for error messages.
struct PatternDef {
    std::string name;
    int min_rows = 0;
    std::map<int, std::vector<ItCell>> cells;  // by channel index
    int line = 0;
};

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The whole string must parse: "" and "1.5x" both fail.
bool to_float(const std::string& s, float& v) {
    char* end = nullptr;
    v = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

// Accepts only a complete base-10 integer with no trailing text.
bool to_int(const std::string& s, int& v) {
    char* end = nullptr;
    long l = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || !end || *end != '\0') return false;
    v = int(l);
    return true;
}

// "C5", "C#5", "Db3": octave 5 holds C-5 = 60.
bool parse_note(const std::string& s, int& note) {
    // Semitone offsets from C for the letters A to G. "C#5" gives 5*12 + 0 + 1 = 61 and "Db3"
    // gives 36 + 2 - 1 = 37; "Cb0" would be -1 and is rejected by the range check.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.size() < 2) return false;
    char l = s[0];
    if (l < 'A' || l > 'G') return false;
    int n = base[l - 'A'];
    size_t i = 1;
    if (s[i] == '#') { ++n; ++i; }
    else if (s[i] == 'b') { --n; ++i; }
    // Exactly one octave digit must follow the optional accidental, so "C10" and lowercase letters
    // fail.
    if (i + 1 != s.size() || s[i] < '0' || s[i] > '9') return false;
    note = (s[i] - '0') * 12 + n;
    return note >= 0 && note <= 119;
}

// Coefficient of a one-pole lowpass, 1 - exp(-2π·cut/rate); a 1000 Hz cutoff gives 1 - exp(-0.285)
// ≈ 0.248.
float one_pole(float cut) { return 1.0f - std::exp(-6.2831853f * cut / kRate); }

// Renders one sample at the pitch note_freq(60), feeds the chosen wave through the lowpass and the
// envelope, then converts the result to 16-bit PCM. Looping samples get whole-cycle lengths and
// loop points.
ItSample synthesise(const SampleDef& d) {
    ItSample out;
    out.name = d.name;
    out.volume = uint8_t(std::max(0, std::min(64, d.volume)));
    const float base = note_freq(60);
    Wave w = Wave::Sine;
    // Any other wave name stays a sine; compile_tune only admits the listed names.
    bool organ = false;
    if (d.wave == "square") w = Wave::Square;
    else if (d.wave == "saw") w = Wave::Saw;
    else if (d.wave == "triangle") w = Wave::Triangle;
    else if (d.wave == "noise") w = Wave::Noise;
    else if (d.wave == "organ") organ = true;

    Sound s(kRate, 1, 0.0f);
    float freq = base;
    int cycle = 0, loop_cycles = 0;
    float seconds;
    // An unset sustain holds at full level for a looping sample and falls to 0 otherwise, so a
    // one-shot dies after its decay.
    Envelope env{d.attack, d.decay, d.sustain >= 0 ? d.sustain : (d.loop ? 1.0f : 0.0f), d.release};
    if (d.loop) {
        // Whole cycles of a slightly retuned base, so the loop is seamless; the
        // C-5 speed puts the pitch back.
        cycle = int(std::lround(kRate / base));
        freq = float(kRate) / float(cycle);
        loop_cycles = 16;
        // Enough whole cycles to cover attack and decay plus one more, so the 16 loop cycles that
        // follow lie on the sustain level.
        int lead_cycles = int(std::ceil((d.attack + d.decay) * freq)) + 1;
        seconds = float((lead_cycles + loop_cycles) * cycle) / kRate;
        // The release is dropped because a loop never reaches it.
        env.release = 0.0f;
        out.c5_speed = uint32_t(std::lround(kRate * base / freq));
    } else {
        // A one-shot lasts length seconds, or attack + decay + release, and its release is cut to
        // that total.
        seconds = d.length > 0 ? d.length : d.attack + d.decay + d.release;
        env.release = std::min(env.release, seconds);
        out.c5_speed = kRate;
    }
    const float len = seconds + (d.loop ? 1000.0f : 0.0f);  // a loop never releases
    const int frames = int(std::lround(seconds * kRate));
    s.samples.assign(size_t(frames), 0.0f);
    // The seed is derived from the sample index, so renders are repeatable and samples with
    // different indices start from different seeds.
    uint32_t st = 0x1234567u + uint32_t(d.index) * 7919u;
    double phase = 0;
    float lp = 0, a = d.lowpass > 0 ? one_pole(d.lowpass) : 1.0f;
    for (int i = 0; i < frames; ++i) {
        float t = float(i) / kRate;
        // Pitch bends by glide semitones spread evenly over the sample; glide = -12 ends at half
        // the starting frequency.
        float f = freq * std::pow(2.0f, d.glide * (seconds > 0 ? t / seconds : 0.0f) / 12.0f);
        float v;
        if (organ) {
            float p = float(phase);
            // Organ tone: three sine partials at 1x, 2x and 3x the phase, weighted 0.6, 0.3 and
            // 0.15.
            v = 0.6f * oscillator(Wave::Sine, p, st) + 0.3f * oscillator(Wave::Sine, 2 * p, st) +
                0.15f * oscillator(Wave::Sine, 3 * p, st);
        } else {
            v = oscillator(w, float(phase), st);
        }
        // One-pole lowpass; with a = 1 (no lowpass option) lp simply follows v.
        lp += a * (v - lp);
        s.samples[size_t(i)] = lp * env.at(t, len);
        phase += double(f) / kRate;
        // Phase is kept in [0, 1) as a double so it does not drift over long renders.
        phase -= std::floor(phase);
    }
    normalize(s, 0.9f);
    out.data = to_pcm16(s);
    if (d.loop) {
        out.loop = true;
        out.loop_end = uint32_t(frames);
        // The loop spans the last 16 whole cycles, which start right after the lead cycles.
        out.loop_begin = uint32_t(frames - loop_cycles * cycle);
    }
    return out;
}

}  // namespace

// Parses the source line by line into sample, channel and pattern definitions plus an order list,
// failing on the first bad line with a "line N:" prefix. A second stage synthesises the samples,
// sizes and fills the patterns and resolves order names. Samples must come before the channels
// that use them, and channel lines must follow a pattern line, while orders may name patterns
// defined later. m is reset first and may hold partial results after a failure.
bool compile_tune(const std::string& source, ItModule& m, std::string& error) {
    m = ItModule();
    std::vector<SampleDef> samples;
    std::vector<ChannelDef> channels;
    std::vector<PatternDef> patterns;
    std::vector<std::pair<std::string, int>> order_names;
    std::istringstream in(source);
    std::string raw;
    int line_no = 0;
    // With line_no at 0 the message has no line prefix; whole-file checks rely on that.
    auto fail = [&](const std::string& what) {
        error = line_no > 0 ? "line " + std::to_string(line_no) + ": " + what : what;
        return false;
    };
    auto find_sample = [&](const std::string& n) -> const SampleDef* {
        for (const auto& s : samples) if (s.name == n) return &s;
        return nullptr;
    };

    while (std::getline(in, raw)) {
        ++line_no;
        // Drops the CR of CRLF line ends.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // A '#' that starts a word starts a comment ('#' inside a note is a sharp).
        for (size_t i = 0; i < raw.size(); ++i)
            if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) { raw.resize(i); break; }
        std::vector<std::string> w = split(raw);
        if (w.empty()) continue;
        const std::string& key = w[0];

        // A word ending in ':' names a channel, and each following word adds one row to that
        // channel in the most recent pattern.
        if (key.back() == ':') {
            if (patterns.empty()) return fail("channel line outside a pattern");
            std::string cname = key.substr(0, key.size() - 1);
            int ch = -1;
            for (size_t c = 0; c < channels.size(); ++c) if (channels[c].name == cname) ch = int(c);
            if (ch < 0) return fail("unknown channel '" + cname + "'");
            auto& row = patterns.back().cells[ch];
            for (size_t k = 1; k < w.size(); ++k) {
                std::string t = w[k];
                // "|" only separates bars visually and adds no row.
                if (t == "|") continue;
                ItCell cell;
                size_t colon = t.find(':');
                // A ":N" suffix sets the cell volume to N in 0..64, as in "C5:48".
                if (colon != std::string::npos) {
                    int vol;
                    if (!to_int(t.substr(colon + 1), vol) || vol < 0 || vol > 64)
                        return fail("bad volume in '" + w[k] + "'");
                    cell.volume = uint8_t(vol);
                    t = t.substr(0, colon);
                }
                const SampleDef* smp = nullptr;
                int sample_no = channels[ch].sample;
                // "." is an empty cell, "^" a note cut, "=" a note off, and "x" plays the
                // channel's sample at its own note. A sample name plays that sample at its note,
                // "NOTE/sample" plays a note on another sample, and a bare note uses the channel's
                // sample.
                if (t == ".") {
                } else if (t == "^") {
                    cell.note = kNoteCut;
                } else if (t == "=") {
                    cell.note = kNoteOff;
                } else if (t == "x") {
                    // sample_no is at least 1 here because a channel can only be defined with an
                    // existing sample.
                    smp = &samples[size_t(sample_no - 1)];
                    cell.note = uint8_t(smp->note);
                } else if ((smp = find_sample(t)) != nullptr) {
                    cell.note = uint8_t(smp->note);
                    sample_no = smp->index;
                } else {
                    std::string nt = t;
                    size_t slash = t.find('/');
                    if (slash != std::string::npos) {
                        smp = find_sample(t.substr(slash + 1));
                        if (!smp) return fail("unknown sample in '" + w[k] + "'");
                        sample_no = smp->index;
                        nt = t.substr(0, slash);
                    }
                    int note;
                    if (!parse_note(nt, note)) return fail("bad note '" + w[k] + "'");
                    cell.note = uint8_t(note);
                }
                // Only cells whose note is below 120 carry a sample number.
                if (cell.note < 120) cell.sample = uint8_t(sample_no);
                row.push_back(cell);
            }
            continue;
        }
        if (key == "title") {
            // The title is the rest of the raw line with its inner spaces kept and its ends
            // trimmed; a word-starting '#' has already cut it short.
            size_t p = raw.find("title");
            std::string t = raw.substr(p + 5);
            t.erase(0, t.find_first_not_of(" \t"));
            while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
            m.title = t;
        } else if (key == "speed" || key == "tempo" || key == "volume") {
            int v;
            if (w.size() != 2 || !to_int(w[1], v)) return fail(key + " needs a number");
            // These ranges match what encode_it writes without clamping.
            if (key == "speed") { if (v < 1 || v > 255) return fail("speed out of 1..255"); m.speed = v; }
            if (key == "tempo") { if (v < 32 || v > 255) return fail("tempo out of 32..255"); m.tempo = v; }
            if (key == "volume") { if (v < 0 || v > 128) return fail("volume out of 0..128"); m.mix_volume = v; }
        } else if (key == "sample") {
            if (w.size() < 3) return fail("sample needs a name and a wave");
            if (find_sample(w[1])) return fail("sample '" + w[1] + "' defined twice");
            // At most 99 samples.
            if (samples.size() >= 99) return fail("too many samples");
            SampleDef d;
            d.name = w[1];
            d.wave = w[2];
            static const char* waves[] = {"sine", "square", "saw", "triangle", "noise", "organ"};
            if (std::find(std::begin(waves), std::end(waves), d.wave) == std::end(waves))
                return fail("unknown wave '" + d.wave + "'");
            for (size_t k = 3; k < w.size(); ++k) {
                // "loop" is the only bare option; every other option is key=value.
                if (w[k] == "loop") { d.loop = true; continue; }
                size_t eq = w[k].find('=');
                if (eq == std::string::npos) return fail("bad sample option '" + w[k] + "'");
                std::string o = w[k].substr(0, eq), v = w[k].substr(eq + 1);
                float f;
                // note= sets the pitch that "x" and sample-name cells play.
                if (o == "note") { if (!parse_note(v, d.note)) return fail("bad note '" + v + "'"); continue; }
                // Every other option is numeric. attack, decay and release are floored at 0,
                // sustain is clamped to 0..1 and length to 0..10 s; vol is truncated here and
                // clamped to 0..64 by synthesise.
                if (!to_float(v, f)) return fail("bad value in '" + w[k] + "'");
                if (o == "attack") d.attack = std::max(0.0f, f);
                else if (o == "decay") d.decay = std::max(0.0f, f);
                else if (o == "sustain") d.sustain = std::max(0.0f, std::min(1.0f, f));
                else if (o == "release") d.release = std::max(0.0f, f);
                else if (o == "length") d.length = std::max(0.0f, std::min(10.0f, f));
                else if (o == "glide") d.glide = f;
                else if (o == "lowpass") d.lowpass = std::max(0.0f, f);
                else if (o == "vol") d.volume = int(f);
                else return fail("unknown sample option '" + o + "'");
            }
            // Numbers start at 1, in order of definition.
            d.index = int(samples.size()) + 1;
            samples.push_back(d);
        } else if (key == "channel") {
            if (w.size() < 3) return fail("channel needs a name and a sample");
            const SampleDef* s = find_sample(w[2]);
            if (!s) return fail("unknown sample '" + w[2] + "'");
            if (channels.size() >= 64) return fail("too many channels");
            ChannelDef c{w[1], s->index, 32};
            for (size_t k = 3; k < w.size(); ++k) {
                float f;
                if (w[k].compare(0, 4, "pan=") != 0 || !to_float(w[k].substr(4), f))
                    return fail("bad channel option '" + w[k] + "'");
                // pan= maps -1..1 onto 0..64: -1 gives 0, 0 gives 32, 0.5 gives 48, 1 gives 64;
                // values outside the range are clamped first.
                c.pan = int(std::lround(32.0f + 32.0f * std::max(-1.0f, std::min(1.0f, f))));
            }
            channels.push_back(c);
        } else if (key == "pattern") {
            if (w.size() < 2) return fail("pattern needs a name");
            for (const auto& p : patterns) if (p.name == w[1]) return fail("pattern '" + w[1] + "' defined twice");
            PatternDef p;
            p.name = w[1];
            p.line = line_no;
            for (size_t k = 2; k < w.size(); ++k) {
                // rows= sets only a minimum; its range is checked once the pattern's cells are
                // known.
                if (w[k].compare(0, 5, "rows=") != 0 || !to_int(w[k].substr(5), p.min_rows))
                    return fail("bad pattern option '" + w[k] + "'");
            }
            patterns.push_back(p);
        } else if (key == "order") {
            // Every word but "|" names a pattern; its line is kept for the unknown-pattern error.
            for (size_t k = 1; k < w.size(); ++k) if (w[k] != "|") order_names.push_back({w[k], line_no});
        } else {
            return fail("unknown word '" + key + "'");
        }
    }

    // The checks from here on report whole-file errors without a line prefix, except where line_no
    // is set again.
    line_no = 0;
    if (samples.empty()) return fail("no samples");
    if (channels.empty()) return fail("no channels");
    if (order_names.empty()) return fail("no order");
    if (order_names.size() > 255) return fail("order too long");
    m.channels = int(channels.size());
    for (const auto& c : channels) m.pans.push_back(c.pan);
    // Samples are synthesised in order of definition, so sample number k sits at m.samples[k - 1].
    for (const auto& d : samples) m.samples.push_back(synthesise(d));
    for (const auto& p : patterns) {
        // A pattern has the larger of rows= and its longest channel list; rows=16 with a 20-cell
        // channel gives 20, and shorter channels leave their remaining rows empty.
        int rows = p.min_rows;
        for (const auto& kv : p.cells) rows = std::max(rows, int(kv.second.size()));
        line_no = p.line;
        if (rows < 1) return fail("pattern '" + p.name + "' is empty");
        if (rows > 200) return fail("pattern '" + p.name + "' has more than 200 rows");
        ItPattern ip(rows, m.channels);
        for (const auto& kv : p.cells)
            for (size_t r = 0; r < kv.second.size(); ++r) ip.at(int(r), kv.first, m.channels) = kv.second[r];
        m.patterns.push_back(ip);
    }
    for (const auto& o : order_names) {
        line_no = o.second;
        auto it = std::find_if(patterns.begin(), patterns.end(),
                               [&](const PatternDef& p) { return p.name == o.first; });
        if (it == patterns.end()) return fail("unknown pattern '" + o.first + "' in order");
        // A pattern's position in definition order is also its index in m.patterns; patterns that
        // no order names are still encoded.
        m.orders.push_back(uint8_t(it - patterns.begin()));
    }
    return true;
}

}  // namespace ag
