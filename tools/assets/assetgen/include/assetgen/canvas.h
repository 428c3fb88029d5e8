// RGBA canvas with simple antialiased drawing, for build-time picture makers.
//
// Pixels are straight (not premultiplied) RGBA bytes, row-major from the top
// left.  Every drawing call clips to the canvas.  Nothing here reads the clock
// or a global random source, so a generator that only uses these calls (and
// Rng with a fixed seed) writes the same bytes on every run.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ag {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color() = default;
    constexpr Color(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }
    Color with_alpha(uint8_t alpha) const { return Color(r, g, b, alpha); }
};

// Linear mix of two colours (all four channels), t in 0..1.
Color mix(Color a, Color b, float t);
// Multiplies r, g, b by f (clamped), keeps alpha.
Color scale(Color c, float f);

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h, Color fill = Color(0, 0, 0, 0));

    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    // Raw access.  get() of a point outside gives transparent black.
    Color get(int x, int y) const;
    void set(int x, int y, Color c);                 // overwrite
    void blend(int x, int y, Color c, float cover = 1.0f);  // source-over, alpha scaled by cover
    const std::vector<uint8_t>& rgba() const { return px_; }
    std::vector<uint8_t>& rgba() { return px_; }

    // Whole canvas and axis-aligned rectangles (w x h pixels from x, y).
    void fill(Color c);                                   // overwrite everything
    void fill_rect(int x, int y, int w, int h, Color c);  // blended
    void clear_rect(int x, int y, int w, int h, Color c); // overwrite, no blending
    void frame_rect(int x, int y, int w, int h, Color c, int thickness = 1);

    // Antialiased shapes; coordinates are pixel-centre based: pixel (i, j)
    // covers [i, i+1) x [j, j+1), so a circle centred on (4.5, 4.5) is
    // centred on pixel (4, 4).
    void line(float x0, float y0, float x1, float y1, Color c, float width = 1.0f);
    void fill_circle(float cx, float cy, float r, Color c);
    void fill_ellipse(float cx, float cy, float rx, float ry, Color c);
    void ring(float cx, float cy, float r, float width, Color c);
    void fill_polygon(const std::vector<float>& xy, Color c);  // x0,y0,x1,y1,... even-odd

    // Gradients over a rectangle (overwrite when opaque, blended otherwise).
    void gradient_v(int x, int y, int w, int h, Color top, Color bottom);
    void gradient_h(int x, int y, int w, int h, Color left, Color right);
    // Radial gradient centred on (cx, cy): inner at the centre, outer at r and beyond.
    void gradient_radial(int x, int y, int w, int h, float cx, float cy, float r,
                         Color inner, Color outer);

    // Adds seeded noise of +-amount to r, g, b of a rectangle (alpha kept).
    void noise(int x, int y, int w, int h, int amount, uint32_t seed);

    // Per-pixel shader: f(x, y) returns the colour blended onto pixel (x, y).
    void shade(int x, int y, int w, int h, const std::function<Color(int, int)>& f);

    // Copies src onto this canvas at (dx, dy): blended by alpha, or overwriting.
    void blit(const Canvas& src, int dx, int dy, bool blend_alpha = true);
    void blit_region(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy,
                     bool blend_alpha = true);
    Canvas crop(int x, int y, int w, int h) const;
    // Nearest-neighbour scale by an integer factor.
    Canvas scaled(int factor) const;
    // Area-averaged downscale by an integer factor (for supersampled drawing).
    Canvas downsampled(int factor) const;

    // Replaces every pixel equal to from (all four channels) by to.
    void replace(Color from, Color to);
    // Pixels whose alpha is below threshold become key (opaque), the rest opaque.
    void flatten_to_key(Color key, uint8_t threshold = 128);
    // Composites onto an opaque background colour.
    void flatten(Color background);

private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> px_;
};

// Small deterministic generator (splitmix64).  Same seed, same sequence,
// on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint32_t next();
    int below(int n);                  // 0..n-1
    float uniform();                   // [0, 1)
    float range(float lo, float hi);   // [lo, hi)
private:
    uint64_t s_;
};

// Smooth value noise in [0, 1] on a lattice of period 1, from a seed.
float value_noise(float x, float y, uint32_t seed);
// Fractal sum of value noise, octaves halving in amplitude, in [0, 1].
float fbm(float x, float y, int octaves, uint32_t seed);

}  // namespace ag
