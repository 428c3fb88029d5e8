// The asset toolchain: drawing, the file writers (checked by loading the files
// with the same SDL libraries the games use), the font, the embedder and
// byte-identical regeneration.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen/assetgen.h"

// Exercises the ag asset library: its BMP, PNG, JPEG and WAV writers (checked against sample files
// in SAMPLE_DIR as SDL loads them), canvas drawing, the seeded generator and noise, sound
// synthesis, the 8x8, condensed and marker fonts, and the embedded byte array. SdlEnv starts SDL
// once before any test and quits it after all of them, so the tests assume SDL is already up.
// sample_pic_bmp and sample_font_table are arrays defined outside this file and linked in; the
// embed and font tests compare them with the sample file and the library's table.
extern const unsigned char sample_pic_bmp[];
extern const unsigned char sample_font_table[2048];

namespace {

// Whole file as bytes; empty when the file cannot be read.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns "" when mkdtemp fails; callers assert the result is non-empty.
std::string temp_dir() {
    char tmpl[] = "/tmp/assetgen_test_XXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? d : "";
}

// Finds the pixel with the row pitch, which can exceed width times bytes per pixel because of
// padding, then reads 1, 2, 3 or 4 bytes; in the 3-byte case the first byte becomes the lowest.
Uint32 pixel_at(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
        case 1: return *p;
        case 2: return *reinterpret_cast<const Uint16*>(p);
        case 3: return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
        default: return *reinterpret_cast<const Uint32*>(p);
    }
}

// Decodes through the surface's own format, so 24-bit BMP, 24-bit PNG and 32-bit PNG pixels all
// compare as the same ag::Color.
ag::Color surface_rgba(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel_at(s, x, y), s->format, &r, &g, &b, &a);
    return ag::Color(r, g, b, a);
}

// Registered as a global environment, so SetUp runs once before the first test and TearDown after
// the last.
class SdlEnv : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};
// gtest takes ownership of the environment; the pointer is kept only so the registration runs
// during static initialisation.
const auto* const sdl_env = ::testing::AddGlobalTestEnvironment(new SdlEnv);

const std::string kDir = SAMPLE_DIR;

}  // namespace

TEST(Writers, BmpAndPngLoadWithTheirPixels) {
    ag::Canvas ref;
    // The PNG read back by ag is the reference that every SDL-loaded format is compared with.
    ASSERT_TRUE(ag::read_png(kDir + "/pic.png", ref));
    ASSERT_EQ(ref.width(), 37);
    ASSERT_EQ(ref.height(), 21);

    SDL_Surface* bmp = SDL_LoadBMP((kDir + "/pic.bmp").c_str());
    ASSERT_NE(bmp, nullptr) << SDL_GetError();
    EXPECT_EQ(bmp->w, 37);  // odd width: rows are padded
    EXPECT_EQ(bmp->h, 21);
    EXPECT_EQ(bmp->format->BitsPerPixel, 24);
    SDL_Surface* png = IMG_Load((kDir + "/pic.png").c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->format->BytesPerPixel, 4);
    SDL_Surface* rgb = IMG_Load((kDir + "/pic_rgb.png").c_str());
    ASSERT_NE(rgb, nullptr) << IMG_GetError();
    EXPECT_EQ(rgb->format->BytesPerPixel, 3);
    SDL_Surface* jpg = IMG_Load((kDir + "/pic.jpg").c_str());
    ASSERT_NE(jpg, nullptr) << IMG_GetError();
    EXPECT_EQ(jpg->w, 37);
    EXPECT_EQ(jpg->h, 21);

    // Sum of absolute per-channel differences between the JPEG and the reference.
    long jpeg_error = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 37; ++x) {
            ag::Color c = ref.get(x, y);
            ASSERT_EQ(surface_rgba(png, x, y), c) << x << "," << y;
            // BMP and RGB PNG carry no alpha, so they must match the reference with alpha forced
            // to 255.
            ag::Color opaque = c.with_alpha(255);
            ASSERT_EQ(surface_rgba(bmp, x, y), opaque) << x << "," << y;
            ASSERT_EQ(surface_rgba(rgb, x, y), opaque) << x << "," << y;
            ag::Color j = surface_rgba(jpg, x, y);
            jpeg_error += std::abs(j.r - c.r) + std::abs(j.g - c.g) + std::abs(j.b - c.b);
        }
    // Average error per channel sample; 37 * 21 * 3 = 2331 samples, so the total must stay below
    // about 12 * 2331 = 27972.
    EXPECT_LT(jpeg_error / (37 * 21 * 3), 12);  // lossy, but the same picture
    // Fixed corner pixels pin the sample's content: opaque magenta at the top left, fully
    // transparent at the bottom right.
    EXPECT_EQ(ref.get(0, 0), ag::Color(255, 0, 255));
    EXPECT_EQ(ref.get(36, 20).a, 0);
    SDL_FreeSurface(bmp);
    SDL_FreeSurface(png);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(jpg);
}

TEST(Writers, WavLoadsWithTheMixerAndHasACanonicalHeader) {
    std::string w = slurp(kDir + "/beep.wav");
    ASSERT_GE(w.size(), 44u);
    EXPECT_EQ(w.substr(0, 4), "RIFF");
    EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
    // Little-endian readers, as the RIFF format stores its numbers.
    auto u16 = [&](size_t o) { return unsigned(uint8_t(w[o])) | unsigned(uint8_t(w[o + 1])) << 8; };
    auto u32 = [&](size_t o) { return u16(o) | u16(o + 2) << 16; };
    EXPECT_EQ(u16(20), 1u);      // PCM
    EXPECT_EQ(u16(22), 1u);      // mono
    EXPECT_EQ(u32(24), 22050u);  // rate
    EXPECT_EQ(u16(34), 16u);     // bits
    // Data size equals file size minus 44 only when the data chunk directly follows a 16-byte fmt
    // chunk; the RIFF size at offset 4 covers everything after its first 8 bytes.
    EXPECT_EQ(u32(40), w.size() - 44);
    EXPECT_EQ(u32(4), w.size() - 8);

    // The device is opened in stereo, so Mix_LoadWAV must convert the mono file, which also checks
    // the header can be parsed.
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512), 0) << Mix_GetError();
    Mix_Chunk* c = Mix_LoadWAV((kDir + "/beep.wav").c_str());
    ASSERT_NE(c, nullptr) << Mix_GetError();
    EXPECT_GT(c->alen, 0u);
    Mix_FreeChunk(c);
    Mix_CloseAudio();
}

TEST(Writers, RegeneratingGivesIdenticalBytes) {
    std::string dir = temp_dir();
    ASSERT_FALSE(dir.empty());
    // SAMPLE_GEN takes the output directory as its only argument and must write the same five
    // files that sit in SAMPLE_DIR.
    ASSERT_EQ(std::system((std::string(SAMPLE_GEN) + " " + dir).c_str()), 0);
    for (const char* f : {"pic.bmp", "pic.png", "pic_rgb.png", "pic.jpg", "beep.wav"}) {
        std::string a = slurp(kDir + "/" + f), b = slurp(dir + "/" + f);
        EXPECT_FALSE(a.empty()) << f;
        EXPECT_EQ(a, b) << f;
        std::remove((dir + "/" + f).c_str());
    }
    // Each file was removed above, so the directory is empty and can be removed too.
    std::remove(dir.c_str());
}

TEST(Writers, UnwritablePathFails) {
    ag::Canvas c(4, 4);
    // Each writer reports failure by returning false when its file cannot be created.
    EXPECT_FALSE(ag::write_bmp(c, "/nonexistent-dir/x.bmp"));
    EXPECT_FALSE(ag::write_png(c, "/nonexistent-dir/x.png", true));
    EXPECT_FALSE(ag::write_jpeg(c, "/nonexistent-dir/x.jpg"));
    EXPECT_FALSE(ag::write_wav(ag::Sound(22050, 1, 0.1f), "/nonexistent-dir/x.wav"));
}

TEST(Canvas, BlendingAntialiasingAndClipping) {
    ag::Canvas c(20, 20, ag::Color(0, 0, 0, 255));
    // Half-opaque white over opaque black: about 255 * 128 / 255 = 128 in red, and alpha stays
    // 255.
    c.blend(1, 1, ag::Color(255, 255, 255, 128));
    EXPECT_NEAR(c.get(1, 1).r, 128, 1);
    EXPECT_EQ(c.get(1, 1).a, 255);

    // A canvas made without a colour starts fully transparent, as the (0, 0) check below relies
    // on.
    ag::Canvas t(20, 20);  // transparent: a half-covered pixel stays half transparent
    t.fill_circle(10.0f, 10.0f, 6.0f, ag::Color(255, 0, 0));
    EXPECT_EQ(t.get(10, 10), ag::Color(255, 0, 0));
    EXPECT_EQ(t.get(0, 0).a, 0);
    int partial = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            uint8_t a = t.get(x, y).a;
            if (a > 0 && a < 255) {
                ++partial;
                EXPECT_EQ(t.get(x, y).r, 255);  // colour kept, only coverage in alpha
            }
        }
    // A circle of radius 6 has many edge pixels, so more than 8 partly covered ones shows
    // antialiasing is applied.
    EXPECT_GT(partial, 8);

    // Shapes partly or wholly outside are clipped without harm.
    c.fill_circle(-5.0f, 25.0f, 10.0f, ag::Color(0, 255, 0));
    c.line(-100, -100, 100, 100, ag::Color(0, 0, 255), 3.0f);
    c.fill_rect(-5, -5, 100, 2, ag::Color(1, 2, 3));
    c.blit(t, 15, -10);
    // The circle at (-5, 25) with radius 10 reaches (0, 19), whose distance from the centre is
    // sqrt(25 + 36), about 7.8; the diagonal line passes through (10, 10).
    EXPECT_EQ(c.get(0, 19).g, 255);
    EXPECT_EQ(c.get(10, 10).b, 255);

    ag::Canvas big(8, 8, ag::Color(0, 0, 0, 0));
    // The left 4x8 half becomes opaque white while the right half stays transparent, so each 4x4
    // block downsamples to a single known pixel.
    big.clear_rect(0, 0, 4, 8, ag::Color(255, 255, 255));
    ag::Canvas small = big.downsampled(4);
    EXPECT_EQ(small.width(), 2);
    EXPECT_EQ(small.get(0, 0), ag::Color(255, 255, 255, 255));
    EXPECT_EQ(small.get(1, 0).a, 0);
}

TEST(Canvas, SeededRandomnessRepeats) {
    // Two generators with the same seed must give identical sequences; seed 8 must differ from
    // seed 7 somewhere in 100 draws.
    ag::Rng a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t va = a.next();
        EXPECT_EQ(va, b.next());
        differs |= va != c.next();
    }
    EXPECT_TRUE(differs);
    ag::Rng r(1);
    for (int i = 0; i < 1000; ++i) {
        // below(n) must stay in [0, n).
        int v = r.below(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
    }
    for (float x : {0.0f, 0.3f, 5.7f, -2.2f}) {
        // fbm must stay in [0, 1] for any input, including negative ones, and give the same value
        // on repeated calls.
        float n = ag::fbm(x, x * 0.5f, 4, 3);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        EXPECT_EQ(n, ag::fbm(x, x * 0.5f, 4, 3));
    }
}

TEST(Audio, EnvelopeToneAndClipping) {
    // The expected values trace a rise to 1 over 0.1 s, a level of 0.5 in the middle and a fall to
    // 0 over the last 0.1 s: at 0.95 s it is halfway down from 0.5, i.e. 0.25.
    ag::Envelope e{0.1f, 0.1f, 0.5f, 0.1f};
    EXPECT_FLOAT_EQ(e.at(0.05f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(e.at(0.1f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(e.at(0.5f, 1.0f), 0.5f);
    EXPECT_NEAR(e.at(0.95f, 1.0f), 0.25f, 1e-4);
    EXPECT_EQ(e.at(1.0f, 1.0f), 0.0f);
    EXPECT_EQ(e.at(-0.1f, 1.0f), 0.0f);

    ag::Sound s(22050, 2, 0.1f);
    // Amplitude 3.0 forces clipping and pan -1.0 should leave the right channel empty; the tone
    // runs from 0.05 s to 0.15 s, past the sound's 0.1 s.
    ag::add_tone(s, 0.05f, 0.1f, 440.0f, 440.0f, ag::Wave::Sine, 3.0f, ag::Envelope(), -1.0f);
    EXPECT_NEAR(s.seconds(), 0.15f, 0.001f);  // grew to hold the tone
    std::vector<int16_t> pcm = ag::to_pcm16(s);
    bool clipped = false, right_silent = true;
    // Samples are interleaved, left first, so even indices are left and odd indices are right.
    for (size_t i = 0; i < pcm.size(); i += 2) {
        clipped |= pcm[i] == 32767;
        right_silent &= pcm[i + 1] == 0;
    }
    EXPECT_TRUE(clipped);
    EXPECT_TRUE(right_silent);  // panned hard left
    // Standard MIDI numbering: note 69 is 440 Hz and note 60 is middle C.
    EXPECT_NEAR(ag::note_freq(69), 440.0f, 0.01f);
    EXPECT_NEAR(ag::note_freq(60), 261.63f, 0.01f);
}

TEST(Font, TableHoldsTheKnownGlyphsAndEveryPrintableCharacter) {
    const uint8_t a[8] = {0x30, 0x78, 0xcc, 0xcc, 0xfc, 0xcc, 0xcc, 0x00};
    // The 'A' rows are checked exactly; the underscore is a full bottom row.
    for (int r = 0; r < 8; ++r) EXPECT_EQ(ag::glyph8('A')[r], a[r]) << r;
    EXPECT_EQ(ag::glyph8('_')[7], 0xff);
    for (int c = 33; c < 127; ++c) {
        // An extent with first > second marks a glyph with no pixels.
        auto e = ag::glyph8_extent(static_cast<unsigned char>(c));
        EXPECT_LE(e.first, e.second) << "no pixels in glyph " << c;
    }
    EXPECT_TRUE(ag::has_glyph8(' '));
    EXPECT_NE(ag::glyph8(1)[0], 0);  // the face
    auto table = ag::font8x8_table();
    // Byte-by-byte comparison with the linked array, so the embedded copy and the library's table
    // cannot drift apart.
    for (size_t i = 0; i < table.size(); ++i) ASSERT_EQ(sample_font_table[i], table[i]) << i;
}

TEST(Font, TextDrawingPlacesGlyphPixels) {
    ag::Canvas c(40, 10, ag::Color(255, 255, 255));
    int end = ag::draw_text(c, 1, 1, "AA", ag::Color(0, 0, 0));
    // Each 8x8 glyph advances 8 pixels: 1 + 8 + 8 = 17.
    EXPECT_EQ(end, 17);
    // The top row of 'A' is 0x30, i.e. columns 2 and 3, so x = 1 + 2 is ink while x = 1 stays
    // white.
    EXPECT_EQ(c.get(1 + 2, 1), ag::Color(0, 0, 0));      // top of the first A
    EXPECT_EQ(c.get(1, 1), ag::Color(255, 255, 255));
    EXPECT_EQ(c.get(9 + 2, 1), ag::Color(0, 0, 0));      // second A
    // The expected width is 7 for each 'A' plus 4 for the space.
    EXPECT_EQ(ag::text_width_prop("A A", 1, 1), 7 + 4 + 7);
}

// Scans a marker font as the chain-reaction game does: runs of the marker
// colour in row 0, glyph c between runs c-first and c-first+1.
TEST(Font, MarkerFontHasOneGlyphBetweenEachPairOfRuns) {
    const ag::Color ink(0, 0, 0), key(255, 255, 255), pink(255, 0, 255);
    ag::Canvas f = ag::marker_font('!', 'z', ink, key, pink, 2);
    // Height 17 is one marker row plus 8 glyph rows doubled by the scale of 2.
    EXPECT_EQ(f.height(), 17);
    EXPECT_EQ(f.get(0, f.height() - 1), key);
    std::vector<int> pos;
    // pos collects the start and one-past-end of each pink run in row 0, two entries per run.
    for (int x = 0; x < f.width();) {
        if (f.get(x, 0) == pink) {
            pos.push_back(x);
            while (x < f.width() && f.get(x, 0) == pink) ++x;
            pos.push_back(x);
        }
        ++x;
    }
    // 'z' - '!' + 1 glyphs need one more run than glyphs to bound each of them.
    ASSERT_EQ(pos.size(), size_t(2 * ('z' - '!' + 2)));
    for (int y = 1; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x) {
            ag::Color p = f.get(x, y);
            ASSERT_TRUE(p == ink || p == key) << x << "," << y;
        }
    // 'A' starts right after its run: its top row is columns 2..3 of the glyph, doubled.
    size_t i = size_t(2 * ('A' - '!') + 1);
    // Index 2 * ('A' - '!') + 1 is the end of the run before 'A', so x0 is the glyph's first
    // column.
    int x0 = pos[i];
    EXPECT_EQ(f.get(x0 + 4, 1), ink);
    EXPECT_EQ(f.get(x0 + 3, 1), key);
    EXPECT_EQ(f.get(x0, 1), key);
    // Canvas row 5 is glyph row 2 (rows 1-2 hold row 0, 3-4 row 1), which is 0xcc, so its left
    // column is ink.
    EXPECT_EQ(f.get(x0, 5), ink);
    EXPECT_EQ(pos[i + 1] - x0, 12 + 1);  // 6 columns doubled plus one pixel of spacing
}

namespace {

// Counts runs of set bits scanning from the high bit; a bit starts a run when it is column 0 or
// the bit to its left (0x100 >> c) is clear, e.g. 0xcc = 11001100 gives 2.
int row_runs(uint8_t bits) {
    int runs = 0;
    for (int c = 0; c < 8; ++c)
        if ((bits & (0x80 >> c)) && (c == 0 || !(bits & (0x100 >> c)))) ++runs;
    return runs;
}

// Renders each of the 8 rows as '#' and '.' up to the glyph's width, so whole glyphs compare as
// readable strings.
std::vector<std::string> condensed_rows(const ag::CondensedGlyph& g) {
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) {
        std::string s;
        for (int c = 0; c < g.width; ++c) s += g.rows[r] & (0x80 >> c) ? '#' : '.';
        rows.push_back(s);
    }
    return rows;
}

// The inverse of the rendering above: '#' in column c sets bit 0x80 >> c, and rows not given stay
// 0.
ag::Glyph8 grid(const std::vector<std::string>& rows) {
    ag::Glyph8 g{};
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#') g[r] |= uint8_t(0x80 >> c);
    return g;
}

}  // namespace

// The condensed font is computed from the 8x8 glyphs: every glyph is a choice
// of the source glyph's columns, in order, and no row loses or merges a stroke.
TEST(Font, CondensedGlyphsAreColumnSelectionsOfTheSharedGlyphs) {
    int source_width = 0, condensed_width = 0;
    for (int code = 32; code < 127; ++code) {
        const unsigned char ch = static_cast<unsigned char>(code);
        const ag::CondensedGlyph& g = ag::condensed_glyph8(ch);
        const ag::Glyph8& src = ag::glyph8(ch);
        const auto e = ag::glyph8_extent(ch);
        // A blank source glyph, including the space, must condense to width 0.
        if (e.second < e.first) {
            EXPECT_EQ(g.width, 0) << code;
            continue;
        }
        const int extent = e.second - e.first + 1;
        source_width += extent;
        condensed_width += g.width;
        // Condensing may at most halve the extent, rounded up, and never widen it; kept columns
        // must lie inside the extent in strictly increasing order.
        EXPECT_GE(g.width, (extent + 1) / 2) << code;
        EXPECT_LE(g.width, extent) << code;
        for (int j = 0; j < g.width; ++j) {
            EXPECT_GE(g.columns[j], e.first) << code;
            EXPECT_LE(g.columns[j], e.second) << code;
            if (j > 0) {
                EXPECT_LT(g.columns[j - 1], g.columns[j]) << code;
            }
        }
        for (int r = 0; r < 8; ++r) {
            uint8_t projected = 0;
            for (int j = 0; j < g.width; ++j)
                if (src[r] & (0x80 >> g.columns[j])) projected |= uint8_t(0x80 >> j);
            EXPECT_EQ(g.rows[r], projected) << "glyph " << code << " row " << r;
            // Equal run counts per row show that no stroke vanished and no two strokes were
            // joined.
            EXPECT_EQ(row_runs(g.rows[r]), row_runs(src[r])) << "glyph " << code << " row " << r;
        }
    }
    // Doubled strokes merged: a little over half the width of the 8x8 glyphs.
    EXPECT_LT(condensed_width * 10, source_width * 6);

    using Rows = std::vector<std::string>;
    EXPECT_EQ(condensed_rows(ag::condensed_glyph8('H')),
              (Rows{"#.#", "#.#", "#.#", "###", "#.#", "#.#", "#.#", "..."}));
    EXPECT_EQ(condensed_rows(ag::condensed_glyph8('O')),  // rounded corners stay
              (Rows{".#.", "#.#", "#.#", "#.#", "#.#", "#.#", ".#.", "..."}));
    EXPECT_EQ(condensed_rows(ag::condensed_glyph8('E')),  // the shorter middle bar stays
              (Rows{"###", "#..", "#..", "##.", "#..", "#..", "###", "..."}));
    EXPECT_EQ(ag::condensed_glyph8('M').width, 5);
    EXPECT_EQ(ag::condensed_glyph8('-').width, 3);  // a bar keeps half its length
    EXPECT_EQ(ag::condensed_glyph8('.').width, 1);

    // Any grid: single-pixel strokes have nothing to merge; a blank grid is empty.
    const Rows thin = {"#.#.#", "#.#.#", ".#.#."};
    EXPECT_EQ(condensed_rows(ag::condense_glyph(grid(thin))),
              (Rows{"#.#.#", "#.#.#", ".#.#.", ".....", ".....", ".....", ".....", "....."}));
    EXPECT_EQ(ag::condense_glyph(ag::Glyph8{}).width, 0);
}

TEST(Font, CondensedTextAndMarkerStrip) {
    const std::string line = "Press SELECT to exit.";
    EXPECT_LE(ag::text_width_condensed(line), 100);
    // Condensed text must be under 70% of the proportional width.
    EXPECT_LT(ag::text_width_condensed(line) * 10, ag::text_width_prop(line) * 7);
    // 'H' is 3 columns wide plus 1 of spacing, so each counts 4.
    EXPECT_EQ(ag::text_width_condensed("H H"), 4 + ag::kCondensedSpace + 4);
    ag::Canvas c(20, 10, ag::Color(255, 255, 255));
    // The return value is the x after the last glyph: 1 + 4 + 4.
    EXPECT_EQ(ag::draw_text_condensed(c, 1, 1, "HI", ag::Color(0, 0, 0)), 1 + 4 + 4);
    EXPECT_EQ(c.get(1, 1), ag::Color(0, 0, 0));
    EXPECT_EQ(c.get(2, 1), ag::Color(255, 255, 255));
    // (3, 4) is column 2 of glyph row 3, the crossbar "###" of 'H'.
    EXPECT_EQ(c.get(3, 4), ag::Color(0, 0, 0));

    const ag::Color ink(0, 0, 0), key(255, 255, 255), pink(255, 0, 255);
    ag::Canvas f = ag::marker_font_condensed('!', '~', ink, key, pink);
    // Height 9 is one marker row plus 8 unscaled glyph rows.
    EXPECT_EQ(f.height(), 9);
    EXPECT_EQ(f.get(0, f.height() - 1), key);
    std::vector<int> marks;
    // Here the markers are single pink pixels, so each pink column is one boundary.
    for (int x = 0; x < f.width(); ++x)
        if (f.get(x, 0) == pink) marks.push_back(x);
    // One marker per glyph plus one closing marker, the last in the final column.
    ASSERT_EQ(marks.size(), size_t('~' - '!' + 2));
    EXPECT_EQ(marks.back(), f.width() - 1);
    EXPECT_GE(marks[1] - marks[0] - 1, ag::kCondensedSpace);  // a space advances by this slot
    for (int code = '!'; code <= '~'; ++code) {
        const ag::CondensedGlyph& g = ag::condensed_glyph8(static_cast<unsigned char>(code));
        const int x0 = marks[code - '!'] + 1, x1 = marks[code - '!' + 1];
        // The '!' slot is only held to at least kCondensedSpace above, so the exact width check
        // starts after it.
        if (code != '!') {
            EXPECT_EQ(x1 - x0, g.width + 1) << code;
        }
        for (int y = 1; y < 9; ++y)
            for (int x = x0; x < x1; ++x) {
                const int j = x - x0;
                // Pixels past the glyph's width, i.e. its spacing column, must be key colour.
                const bool set = j < g.width && (g.rows[y - 1] & (0x80 >> j));
                ASSERT_EQ(f.get(x, y), set ? ink : key) << code << " at " << j << "," << y;
            }
    }
}

TEST(Embed, ArrayHoldsSizeWordThenTheFile) {
    std::string file = slurp(kDir + "/pic.bmp");
    ASSERT_FALSE(file.empty());
    // The first four bytes are the file size, little-endian.
    uint32_t n = uint32_t(sample_pic_bmp[0]) | uint32_t(sample_pic_bmp[1]) << 8 |
                 uint32_t(sample_pic_bmp[2]) << 16 | uint32_t(sample_pic_bmp[3]) << 24;
    ASSERT_EQ(n, file.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sample_pic_bmp + 4), n), file);
    // freesrc 1 makes SDL_LoadBMP_RW close the memory stream, so only the surface needs freeing.
    SDL_Surface* s = SDL_LoadBMP_RW(SDL_RWFromConstMem(sample_pic_bmp + 4, int(n)), 1);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, 37);
    SDL_FreeSurface(s);
}
