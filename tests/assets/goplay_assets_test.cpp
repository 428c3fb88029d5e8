// goplay's generated pictures and help text: every file loads the way the
// front end loads it, with the sizes and formats it expects, and composes into
// board, menu and help screens (written as preview_*.png beside this test's
// binary, to look at).  Byte-identical regeneration is checked for every
// generator in assets_files_tests.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen/assetgen.h"

namespace {

// Every picture and the help text are read from this directory, fixed at build time through
// GOPLAY_RUN_DIR; the tests expect images/ and help.txt beneath it.
const std::string kRun = GOPLAY_RUN_DIR;

// Reads the whole file in binary so that line endings are compared as stored; a file that cannot
// be opened yields an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Brings SDL's video subsystem up once for the whole test program, before any surface is created
// or picture loaded.
class SdlEnv : public ::testing::Environment {
public:
    void SetUp() override {
        // The last argument 0 keeps an SDL_VIDEODRIVER already set by the caller; otherwise the
        // dummy driver lets the tests run without a display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};
// Registered during static initialisation so gtest runs SetUp before the first test; gtest takes
// ownership of the environment.
const auto* const sdl_env = ::testing::AddGlobalTestEnvironment(new SdlEnv);

// A 320x240 screen with 5-6-5 RGB masks and no alpha; pictures blitted into it lose colour
// precision, and the checks read the composed result back through rgb_at.
SDL_Surface* screen16() {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
}

// Reads one pixel whatever its depth: it assembles the raw value by bytes per pixel and lets
// SDL_GetRGBA split it by the surface's masks, so the same call serves the 16-bit screen and
// loaded pictures with alpha.
ag::Color rgb_at(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = 0;
    switch (s->format->BytesPerPixel) {
        case 2: v = *reinterpret_cast<const Uint16*>(p); break;
        // Three-byte pixels are assembled low byte first.
        case 3: v = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16; break;
        case 4: v = *reinterpret_cast<const Uint32*>(p); break;
        default: v = *p;
    }
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return ag::Color(r, g, b, a);
}

// The rectangle uses SDL 1.2's Sint16/Uint16 fields; SDL_FillRect clips it to the surface.
void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rc{Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
    SDL_FillRect(s, &rc, SDL_MapRGB(s->format, r, g, b));
}

// Copies the top-left w x h of pic to (x, y); SDL_BlitSurface takes the size from the source
// rectangle and ignores the destination's width and height.
void blit(SDL_Surface* pic, SDL_Surface* dst, int x, int y, int w, int h) {
    SDL_Rect src{0, 0, Uint16(w), Uint16(h)}, to{Sint16(x), Sint16(y), 0, 0};
    SDL_BlitSurface(pic, &src, dst, &to);
}

// Text as the front end draws it: 8x8 glyphs, optional black shadow.
void print(SDL_Surface* s, int x, int y, const std::string& text, ag::Color c, bool shadow) {
    // Draws each glyph row by row, testing bit 0x80 >> k for column k so the leftmost pixel is the
    // high bit; the pen moves 8 pixels per character.
    auto put = [&](int px, int py, ag::Color col) {
        int pen = px;
        for (unsigned char ch : text) {
            const ag::Glyph8& g = ag::glyph8(ch);
            for (int r = 0; r < 8; ++r)
                for (int k = 0; k < 8; ++k)
                    if (g[r] & (0x80 >> k)) fill(s, pen + k, py + r, 1, 1, col.r, col.g, col.b);
            pen += 8;
        }
    };
    // The shadow goes first, one pixel right and down, so the coloured pass covers most of it and
    // only its offset edge stays black.
    if (shadow) put(x + 1, y + 1, ag::Color(0, 0, 0));
    put(x, y, c);
}

// Copies the screen pixel by pixel into an ag::Canvas with alpha forced to 255, then writes
// c.scaled(2) as a PNG; the result of ag::write_png is returned so the test can expect it.
bool save(SDL_Surface* s, const std::string& path) {
    ag::Canvas c(s->w, s->h);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) c.set(x, y, rgb_at(s, x, y).with_alpha(255));
    return ag::write_png(c.scaled(2), path, false);
}

// Loads the board and menu backgrounds when constructed and frees them on destruction; either
// pointer is null when loading fails, which the test asserts before using them.
struct Pictures {
    SDL_Surface* board = IMG_Load((kRun + "/images/board.jpg").c_str());
    SDL_Surface* back = IMG_Load((kRun + "/images/background.jpg").c_str());
    ~Pictures() { SDL_FreeSurface(board); SDL_FreeSurface(back); }
};

// The board screen for a board of width w, with a little game on it.
SDL_Surface* board_screen(int w, const Pictures& pics) {
    // Geometry for a 240-pixel board: w = 9 gives square 24, span 192, origin 24; w = 13 gives 17,
    // 204, 18; w = 19 gives 12, 216, 12.
    SDL_Surface* s = screen16();
    SDL_BlitSurface(pics.board, nullptr, s, nullptr);
    const int square = 240 / (w + 1), span = (w - 1) * square, origin = (240 - span) / 2;
    // The stone picture is chosen by point spacing: w >= 14 uses the 11x11 pictures with offset 5,
    // w from 10 to 13 the 15x15 ones with offset 7, smaller boards the 21x21 ones with offset 9;
    // the offsets equal the centre pixels checked in the first test.
    const std::string dim = w >= 14 ? "11x11" : (w >= 10 ? "15x15" : "21x21");
    const int off = w >= 14 ? 5 : (w >= 10 ? 7 : 9), box = w >= 14 ? 12 : (w >= 10 ? 16 : 21);
    // w lines each way, each span + 1 pixels long so the last line reaches the far corner.
    for (int k = 0; k < w; ++k) {
        fill(s, origin, origin + k * square, span + 1, 1, 0, 0, 0);
        fill(s, origin + k * square, origin, 1, span + 1, 0, 0, 0);
    }
    SDL_Surface* star = IMG_Load((kRun + (w < 10 ? "/images/handicap-7x7.png" : "/images/handicap-5x5.png")).c_str());
    // Star points: edge is 3 on boards wider than 11 and 2 otherwise, so w = 19 gives 3 and 15
    // with centre 9, w = 9 gives 2 and 6 with centre 4.
    const int edge = w > 11 ? 3 : 2, far = w - 1 - edge, mid = w / 2;
    std::vector<std::pair<int, int>> stars = {{edge, edge}, {far, edge}, {edge, far}, {far, far}};
    if (w % 2) stars.push_back({mid, mid});
    // The 7x7 mark is centred by 3 pixels, the 5x5 one by 2; the 7x7 blit size is clipped to the
    // smaller picture.
    const int so = w < 10 ? 3 : 2;
    for (auto p : stars) blit(star, s, origin + p.first * square - so, origin + p.second * square - so, 7, 7);
    SDL_Surface* black = IMG_Load((kRun + "/images/node-black-" + dim + ".png").c_str());
    SDL_Surface* white = IMG_Load((kRun + "/images/node-white-" + dim + ".png").c_str());
    SDL_Surface* ghost = IMG_Load((kRun + "/images/ghost-black-" + dim + ".png").c_str());
    // Each move is column, row, colour (1 black, 0 white); the test later reads the black stone at
    // (2, 2) and the white one at (w-3, w-3).
    const int game[][3] = {{2, 2, 1}, {w - 3, w - 3, 0}, {w - 3, 2, 1}, {2, w - 4, 0}, {3, 3, 1},
                           {3, 2, 0}, {4, 2, 1}, {2, 3, 0}, {0, 0, 1}, {w - 1, 0, 0}};
    for (const auto& m : game) {
        int x = origin + m[0] * square, y = origin + m[1] * square;
        blit(m[2] ? black : white, s, x - off, y - off, box, box);
    }
    // A white cross over the black stone at (4, 2).
    int lx = origin + 4 * square, ly = origin + 2 * square;  // last move mark
    fill(s, lx - 3, ly, 7, 1, 255, 255, 255);
    fill(s, lx, ly - 3, 1, 7, 255, 255, 255);
    // A black ghost stone on the empty point (w-2, w/2).
    blit(ghost, s, origin + (w - 2) * square - off, origin + (w / 2) * square - off, box, box);
    const ag::Color white_text(255, 255, 255);
    // Panel text starts at x 246, right of the board, with rows measured from the board's origin.
    print(s, 246, origin, "Game mode", white_text, true);
    print(s, 246, origin + 20, "Black", white_text, true);
    print(s, 246, origin + 30, "plays", white_text, true);
    print(s, 246, origin + 70, "Last move", white_text, true);
    print(s, 246, origin + 80, "10:E7", white_text, true);
    print(s, 246, origin + 100, "Captured", white_text, true);
    print(s, 246, origin + 110, "stones:", white_text, true);
    print(s, 246, origin + 120, "White: 0", white_text, true);
    print(s, 246, origin + 130, "Black: 1", white_text, true);
    print(s, 246, origin + 150, "A solid shape", ag::Color(128, 128, 128), true);
    SDL_FreeSurface(star);
    SDL_FreeSurface(black);
    SDL_FreeSurface(white);
    SDL_FreeSurface(ghost);
    return s;
}

}  // namespace

TEST(GoplayAssets, PicturesLoadWithTheirSizesAndFormats) {
    struct Expect { std::string file; int w, h; bool alpha; };
    // Four fixed files plus four kinds of stone in three sizes give sixteen expectations.
    std::vector<Expect> expect = {{"background.jpg", 320, 240, false}, {"board.jpg", 320, 240, false},
                                  {"handicap-5x5.png", 5, 5, true}, {"handicap-7x7.png", 7, 7, true}};
    for (int size : {11, 15, 21})
        for (const char* kind : {"node-black-", "node-white-", "ghost-black-", "ghost-white-"})
            expect.push_back({std::string(kind) + std::to_string(size) + "x" + std::to_string(size) + ".png",
                              size, size, true});
    for (const Expect& e : expect) {
        SDL_Surface* s = IMG_Load((kRun + "/images/" + e.file).c_str());
        ASSERT_NE(s, nullptr) << e.file << ": " << IMG_GetError();
        EXPECT_EQ(s->w, e.w) << e.file;
        EXPECT_EQ(s->h, e.h) << e.file;
        // Alpha is judged by the presence of an alpha mask: the JPEG backgrounds load without one,
        // every PNG must have one.
        EXPECT_EQ(s->format->Amask != 0, e.alpha) << e.file;
        if (e.alpha) {
            // Transparent corners, an opaque (or, for ghosts, half-seen) middle.
            int c = e.w <= 7 ? e.w / 2 : (e.w == 11 ? 5 : (e.w == 15 ? 7 : 9));
            EXPECT_EQ(rgb_at(s, 0, 0).a, 0) << e.file;
            uint8_t a = rgb_at(s, c, c).a;
            // Ghosts must be partly transparent in the middle (alpha 81 to 199); other pictures
            // fully opaque there.
            if (e.file.compare(0, 5, "ghost") == 0) {
                EXPECT_GT(a, 80) << e.file;
                EXPECT_LT(a, 200) << e.file;
            } else {
                EXPECT_EQ(a, 255) << e.file;
            }
            ag::Color mid = rgb_at(s, c, c);
            // White and ghost-white stones need a bright middle, black stones and the handicap
            // marks a dark one.
            if (e.file.find("white") != std::string::npos) EXPECT_GT(mid.r, 180) << e.file;
            else EXPECT_LT(mid.r, 90) << e.file;
            // The stone is centred where the front end puts the point: as
            // much of it left of the centre column as right of it.
            if (e.file.compare(0, 4, "node") == 0 && e.w > 7) {
                // Column c - (c - 1) is always 1 and c + (c - 1) is 2c - 1: for the 11x11 stone,
                // columns 1 and 9 on row 5 must both be visible.
                EXPECT_GT(rgb_at(s, c - (c - 1), c).a, 0) << e.file;
                EXPECT_GT(rgb_at(s, c + (c - 1), c).a, 0) << e.file;
            }
        }
        SDL_FreeSurface(s);
    }
}

// Each help line must fit 35 characters of printable ASCII (32 to 126, so no tabs), and the file
// must hold more than 19 and at most 256 lines.
TEST(GoplayAssets, HelpTextFitsTheViewer) {
    std::ifstream in(kRun + "/help.txt");
    ASSERT_TRUE(in.good());
    std::string line, all;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        EXPECT_LE(line.size(), 35u) << "line " << lines << ": " << line;
        for (unsigned char ch : line) EXPECT_TRUE(ch >= 32 && ch < 127) << "line " << lines;
        all += line + "\n";
    }
    // More than the 19 lines that the help preview below prints on one screen.
    EXPECT_GT(lines, 19);
    EXPECT_LE(lines, 256);
    // Every screen of the front end is explained.
    for (const char* topic : {"GAME MODE", "NAV MODE", "GAME OVER", "MAIN MENU", "FILE BROWSER",
                              "FILE NAME", "THIS HELP", "SELECT", "START"})
        EXPECT_NE(all.find(topic), std::string::npos) << topic;
    // The installed help.txt must be byte for byte the file named by GOPLAY_HELP_SOURCE.
    EXPECT_EQ(slurp(kRun + "/help.txt"), slurp(GOPLAY_HELP_SOURCE));
}

TEST(GoplayAssets, ScreensComposeWithReadableTextAndVisibleStones) {
    Pictures pics;
    ASSERT_NE(pics.board, nullptr);
    ASSERT_NE(pics.back, nullptr);
    for (int w : {9, 13, 19}) {
        SDL_Surface* s = board_screen(w, pics);
        // Recomputes board_screen's geometry so that points can be sampled at their exact pixels.
        const int square = 240 / (w + 1), origin = (240 - (w - 1) * square) / 2;
        // A black stone at (2, 2), a white one at (w-3, w-3), wood in between.
        ag::Color b = rgb_at(s, origin + 2 * square, origin + 2 * square);
        ag::Color wt = rgb_at(s, origin + (w - 3) * square, origin + (w - 3) * square);
        // Sampled in the middle of the square between columns 0 and 1 and rows 5 and 6, away from
        // grid lines and the stones placed.
        ag::Color wood = rgb_at(s, origin + square / 2, origin + 5 * square + square / 2);
        // Sums of r + g + b out of 765: under 200 is dark enough for black, over 600 bright enough
        // for white.
        EXPECT_LT(b.r + b.g + b.b, 200) << w;
        EXPECT_GT(wt.r + wt.g + wt.b, 600) << w;
        EXPECT_GT(wood.r, wood.b + 60) << w;  // warm wood
        EXPECT_GT(wood.r + wood.g + wood.b, 350) << w;
        // The status panel is dark enough for white and grey text.
        ag::Color panel = rgb_at(s, 300, 230);
        EXPECT_LT(panel.r + panel.g + panel.b, 180) << w;
        // The path is relative, so the preview lands in the working directory.
        EXPECT_TRUE(save(s, "preview_board_" + std::to_string(w) + ".png"));
        SDL_FreeSurface(s);
    }

    SDL_Surface* m = screen16();
    SDL_BlitSurface(pics.back, nullptr, m, nullptr);
    print(m, 128, 10, "Mokan-2X", ag::Color(255, 255, 255), true);
    const char* items[] = {"Game mode       : ", "Board size      : ", "Player color    : ",
                           "Handicap        : ", "Komi            : ", "Level           : ",
                           "Clock frequency : ", "Save Screenshot : ", "New game", "Resign game",
                           "Load SGF", "Save SGF", "Back to game", "Save config", "Exit", "Help"};
    const char* values[] = {"Human vs GP2X", "9", "black", "0", "6.5", "5", "200", "0"};
    int y = 35;
    // Only the first eight items, those ending in " : ", get a value; item 12 is drawn in cyan
    // instead of white.
    for (int i = 0; i < 16; ++i) {
        ag::Color c = i == 12 ? ag::Color(0, 255, 255) : ag::Color(255, 255, 255);
        print(m, 20, y, items[i], c, true);
        if (i < 8) print(m, 180, y, values[i], c, true);
        // An extra 8-pixel gap follows items 7, 13 and 14, so y runs 35, 45, ... 105, then 123.
        y += 10 + (i == 7 || i == 13 || i == 14 ? 8 : 0);
    }
    // Text area of the menu stays dark.
    long sum = 0;
    // Samples the bare background, not the menu, every 7 pixels: rows 30 to 219 give 28 samples
    // and columns 16 to 296 give 41, the two factors of the divisor.
    for (int yy = 30; yy < 220; yy += 7)
        for (int xx = 16; xx < 300; xx += 7) {
            ag::Color c = rgb_at(pics.back, xx, yy);
            sum += c.r + c.g + c.b;
        }
    // Mean r + g + b under 270, about 90 per channel.
    EXPECT_LT(sum / ((190 / 7 + 1) * (284 / 7 + 1)), 3 * 90);
    EXPECT_TRUE(save(m, "preview_menu.png"));
    SDL_FreeSurface(m);

    SDL_Surface* h = screen16();
    SDL_BlitSurface(pics.back, nullptr, h, nullptr);
    std::ifstream in(kRun + "/help.txt");
    std::string line;
    // Up to 19 lines, 10 pixels apart from y 25, so the last one starts at y 205.
    for (int i = 0; i < 19 && std::getline(in, line); ++i)
        print(h, 20, 25 + 10 * i, line, ag::Color(255, 255, 255), true);
    EXPECT_TRUE(save(h, "preview_help.png"));
    SDL_FreeSurface(h);
}
