// Makes goplay's pictures and help text in its run directory:
//
//   images/background.jpg      320x240, behind the menu, help and file screens
//   images/board.jpg           320x240, the board screen: wooden board on the
//                              left 240x240, dark status panel on the right
//   images/node-{black,white}-{11x11,15x15,21x21}.png    shaded stones
//   images/ghost-{black,white}-{11x11,15x15,21x21}.png   cursor stones
//   images/handicap-5x5.png, images/handicap-7x7.png     star points
//   help.txt                   copied from help.txt beside this file, checked
//
// Usage: make_goplay_assets RUN_DIR   (run from this source directory)
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen/assetgen.h"

namespace {

using ag::Canvas;
using ag::Color;

constexpr float kPi = 3.14159265358979f;

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

uint8_t to8(float v) { return uint8_t(clampf(v, 0.0f, 255.0f) + 0.5f); }

// Kaya-like wood: warm yellow with fine grain lines running left to right,
// bent by slow noise, fine fibres and a gentle change of tone.
Color wood(float x, float y, uint32_t seed) {
    float u = y + 9.0f * ag::fbm(x * 0.0035f, y * 0.012f, 4, seed) + 2.0f * std::sin(x * 0.011f);
    float line = 0.5f + 0.5f * std::sin(u * 2.0f * kPi / 6.5f);
    line = line * line * line * line;
    float band = ag::fbm(x * 0.002f, u * 0.05f, 3, seed + 3);  // wider light and dark bands
    float fibre = ag::fbm(x * 0.25f, u * 0.9f, 2, seed + 7) - 0.5f;
    float tone = ag::fbm(x * 0.006f, y * 0.006f, 3, seed + 13) - 0.5f;
    float k = 1.0f - 0.10f * line - 0.10f * band + 0.06f * fibre + 0.08f * tone + 0.05f;
    return Color(to8(226 * k), to8(178 * k * (1.0f - 0.02f * line)), to8(106 * k * (1.0f - 0.06f * line)));
}

Canvas make_board() {
    Canvas c(320, 240, Color(0, 0, 0));
    // Board: wood with a soft light from the top left.
    c.shade(0, 0, 240, 240, [](int x, int y) {
        Color w = wood(float(x), float(y), 2024);
        float light = 1.04f - 0.10f * (float(x + y) / 480.0f);
        return ag::scale(w, light);
    });
    // Bevelled edge: a light line on the top and left, dark on the bottom and right.
    for (int i = 0; i < 3; ++i) {
        float a = 0.28f - 0.08f * i;
        c.fill_rect(i, i, 240 - 2 * i, 1, Color(255, 240, 200, to8(255 * a)));
        c.fill_rect(i, i + 1, 1, 239 - 2 * i, Color(255, 240, 200, to8(255 * a)));
        c.fill_rect(i, 239 - i, 240 - 2 * i, 1, Color(60, 30, 5, to8(255 * (a + 0.15f))));
        c.fill_rect(239 - i, i, 1, 240 - 2 * i, Color(60, 30, 5, to8(255 * (a + 0.15f))));
    }
    // Status panel: dark slate with a faint vertical sheen and grain.
    c.gradient_v(240, 0, 80, 240, Color(46, 44, 42), Color(24, 23, 22));
    c.shade(240, 0, 80, 240, [](int x, int y) {
        float n = ag::fbm(x * 0.08f, y * 0.5f, 3, 77) - 0.5f;
        return n > 0 ? Color(255, 255, 255, to8(n * 22)) : Color(0, 0, 0, to8(-n * 30));
    });
    // Bronze separator between the board and the panel.
    c.fill_rect(240, 0, 1, 240, Color(20, 12, 4));
    c.fill_rect(241, 0, 1, 240, Color(150, 112, 60));
    c.fill_rect(242, 0, 1, 240, Color(90, 66, 36));
    c.noise(0, 0, 320, 240, 2, 5);
    return c;
}

Canvas make_background() {
    Canvas c(320, 240, Color(0, 0, 0));
    // Deep night blue to green-black, with slow clouds.
    c.shade(0, 0, 320, 240, [](int x, int y) {
        float t = float(y) / 239.0f;
        float n = ag::fbm(x * 0.012f, y * 0.016f, 5, 31);
        float r = 14 + 10 * t + 18 * n, g = 26 + 14 * t + 22 * n, b = 48 - 10 * t + 26 * n;
        return Color(to8(r), to8(g), to8(b));
    });
    // A corner of a Go board in perspective-free outline, very faint, bottom right.
    const Color line(150, 170, 190, 34);
    const int ox = 196, oy = 120, step = 22;
    for (int k = 0; k < 7; ++k) {
        c.line(float(ox), float(oy + k * step) + 0.5f, 330.0f, float(oy + k * step) + 0.5f, line, 1.0f);
        c.line(float(ox + k * step) + 0.5f, float(oy), float(ox + k * step) + 0.5f, 250.0f, line, 1.0f);
    }
    c.fill_circle(ox + 3 * step + 0.5f, oy + 3 * step + 0.5f, 2.2f, Color(150, 170, 190, 50));
    // A few stones on it, as soft discs.
    struct S { int i, j; bool black; };
    const S stones[] = {{2, 2, true}, {3, 1, false}, {3, 2, false}, {4, 3, true}, {2, 4, true}, {1, 3, false}};
    for (const S& s : stones) {
        float cx = ox + s.i * step + 0.5f, cy = oy + s.j * step + 0.5f;
        c.fill_circle(cx + 1.5f, cy + 2.0f, 9.5f, Color(0, 0, 0, 40));
        c.fill_circle(cx, cy, 9.5f, s.black ? Color(8, 10, 16, 110) : Color(210, 220, 230, 60));
    }
    // Darken the left part where the menu and help text stand, so white text reads.
    c.shade(0, 0, 320, 240, [](int x, int) {
        float a = clampf(1.0f - float(x) / 300.0f, 0.0f, 1.0f);
        return Color(0, 0, 10, to8(70 * a));
    });
    // A thin frame.
    c.frame_rect(4, 4, 312, 232, Color(120, 150, 180, 60));
    c.noise(0, 0, 320, 240, 2, 9);
    return c;
}

// A stone of the given size with its centre on pixel (centre, centre) and the
// given radius, lit from the top left; alpha scales the whole picture (ghosts).
Canvas make_stone(int size, float centre_px, float radius, bool black, float alpha, bool shadow) {
    const int ss = 8;  // supersampling
    Canvas big(size * ss, size * ss, Color(0, 0, 0, 0));
    const float cx = (centre_px + 0.5f) * ss, cy = cx, r = radius * ss;
    if (shadow) {
        big.fill_circle(cx + 0.9f * ss, cy + 1.1f * ss, r * 0.98f, Color(40, 20, 0, 80));
    }
    const float lx = -0.45f, ly = -0.55f, lz = 0.70f;  // light direction (normalised below)
    const float ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    big.shade(0, 0, big.width(), big.height(), [&](int x, int y) {
        float nx = (x + 0.5f - cx) / r, ny = (y + 0.5f - cy) / r;
        float d2 = nx * nx + ny * ny;
        if (d2 > 1.0f) return Color(0, 0, 0, 0);
        // A slightly flattened dome, as Go stones are.
        float nz = std::sqrt(1.0f - d2) * 0.8f;
        float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
        float dx = nx / nl, dy = ny / nl, dz = nz / nl;
        float diff = clampf((dx * lx + dy * ly + dz * lz) / ln, 0.0f, 1.0f);
        // Specular: reflection of the light about the normal, seen from the front.
        float dot = (dx * lx + dy * ly + dz * lz) / ln;
        float rz = 2.0f * dot * dz - lz / ln;
        float shine = std::pow(clampf(rz, 0.0f, 1.0f), black ? 9.0f : 10.0f);
        float rim = clampf((std::sqrt(d2) - 0.86f) / 0.14f, 0.0f, 1.0f);
        float R, G, B;
        if (black) {
            R = 20 + 50 * diff + 110 * shine;
            G = 21 + 50 * diff + 110 * shine;
            B = 25 + 54 * diff + 115 * shine;
            R -= 10 * rim; G -= 10 * rim; B -= 10 * rim;
        } else {
            R = 178 + 72 * diff + 40 * shine;
            G = 178 + 70 * diff + 40 * shine;
            B = 170 + 66 * diff + 40 * shine;
            R -= 38 * rim; G -= 38 * rim; B -= 36 * rim;
        }
        return Color(to8(R), to8(G), to8(B), 255);
    });
    Canvas out = big.downsampled(ss);
    if (alpha < 1.0f) {
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                Color p = out.get(x, y);
                out.set(x, y, p.with_alpha(to8(p.a * alpha)));
            }
    }
    return out;
}

Canvas make_star(int size) {
    const int ss = 8;
    Canvas big(size * ss, size * ss, Color(0, 0, 0, 0));
    float c = size * ss / 2.0f;
    big.fill_circle(c, c, (size / 2.0f - 0.4f) * ss, Color(24, 14, 4, 255));
    return big.downsampled(ss);
}

bool copy_help(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_goplay_assets: cannot read %s\n", from.c_str());
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The viewer shows 35 characters of at most 256 lines: keep every line whole.
    int line = 1, col = 0;
    for (char ch : text) {
        if (ch == '\n') { ++line; col = 0; continue; }
        if (ch == '\r' || ch == '\t' || (unsigned char)ch < 32 || (unsigned char)ch > 126) {
            std::fprintf(stderr, "%s:%d: only printable ASCII, please\n", from.c_str(), line);
            return false;
        }
        if (++col > 35) {
            std::fprintf(stderr, "%s:%d: longer than 35 characters\n", from.c_str(), line);
            return false;
        }
    }
    if (line - (text.empty() || text.back() == '\n' ? 1 : 0) > 256) {
        std::fprintf(stderr, "%s: more than 256 lines\n", from.c_str());
        return false;
    }
    return ag::write_file(to, text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RUN_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1], img = dir + "/images";
    if (!ag::make_dirs(img)) {
        std::fprintf(stderr, "make_goplay_assets: cannot create %s\n", img.c_str());
        return 1;
    }
    bool ok = ag::write_jpeg(make_background(), img + "/background.jpg", 92) &&
              ag::write_jpeg(make_board(), img + "/board.jpg", 92);

    // Stone pictures: the program puts the picture's top-left corner at the
    // point minus 5 (11x11), 7 (15x15) or 9 (21x21), so those pixels are the
    // stone's centre; the 21x21 stone keeps two pixels for its shadow.
    struct Size { int size; float centre, radius; bool shadow; };
    const Size sizes[] = {{11, 5, 5.4f, false}, {15, 7, 7.2f, true}, {21, 9, 9.6f, true}};
    for (const Size& s : sizes) {
        const std::string dim = std::to_string(s.size) + "x" + std::to_string(s.size);
        for (int black = 0; black < 2; ++black) {
            const std::string colour = black ? "black" : "white";
            ok = ok && ag::write_png(make_stone(s.size, s.centre, s.radius, black, 1.0f, s.shadow),
                                     img + "/node-" + colour + "-" + dim + ".png", true);
            ok = ok && ag::write_png(make_stone(s.size, s.centre, s.radius, black, 0.5f, false),
                                     img + "/ghost-" + colour + "-" + dim + ".png", true);
        }
    }
    ok = ok && ag::write_png(make_star(5), img + "/handicap-5x5.png", true) &&
         ag::write_png(make_star(7), img + "/handicap-7x7.png", true);
    ok = ok && copy_help("help.txt", dir + "/help.txt");
    if (!ok) {
        std::fprintf(stderr, "make_goplay_assets: writing into %s failed\n", dir.c_str());
        return 1;
    }
    return 0;
}
