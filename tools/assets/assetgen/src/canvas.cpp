/*
 * Implements an RGBA8 software canvas for generating image assets, plus a seeded random generator
 * and value noise. Pixels live in one row-major byte buffer, four bytes per pixel, and most
 * drawing calls go through set, which overwrites, or blend, which composites over the pixel with a
 * coverage factor. Lines, ellipses, rings and polygons are antialiased by testing a 4x4 grid of
 * sample points in each pixel of the shape's bounding box and passing the hit fraction to blend.
 * Rectangle, gradient and shading helpers clamp their loop bounds to the canvas first. Blit, crop,
 * scaling and flattening copy pixels between whole canvases.
 */
#include "assetgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace ag {

namespace {

// Rounds to nearest and saturates to 0..255, so 127.5 becomes 128, -3 becomes 0 and 300 becomes
// 255; testing the bounds before the cast keeps out-of-range floats from being converted to
// uint8_t.
inline uint8_t clamp8(float v) {
    if (v <= 0.0f) return 0;
    if (v >= 255.0f) return 255;
    return uint8_t(v + 0.5f);
}

inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Coverage of a pixel by a shape given as an inside test, from a 4x4 grid
// of sample points.
template <class Inside>
float coverage4(int px, int py, Inside inside) {
    // Samples sit at offsets 0.125, 0.375, 0.625 and 0.875 on each axis, so pixel (px,py) covers
    // the square [px,px+1) x [py,py+1) and the result is a multiple of 1/16; for example 6 hits
    // give 0.375.
    int n = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (inside(px + (sx + 0.5f) / 4.0f, py + (sy + 0.5f) / 4.0f)) ++n;
    return n / 16.0f;
}

}  // namespace

// Interpolates every channel, alpha included, and clamps t, so t=-1 gives a and t=2 gives b;
// mixing red 0 and 200 at t=0.25 gives 50.
Color mix(Color a, Color b, float t) {
    t = clamp01(t);
    return Color(clamp8(a.r + (b.r - a.r) * t), clamp8(a.g + (b.g - a.g) * t),
                 clamp8(a.b + (b.b - a.b) * t), clamp8(a.a + (b.a - a.a) * t));
}

// Scales only RGB and keeps alpha; results saturate, so f=2 on red 200 gives 255.
Color scale(Color c, float f) {
    return Color(clamp8(c.r * f), clamp8(c.g * f), clamp8(c.b * f), c.a);
}

// Negative sizes become 0 and give an empty buffer; the buffer must be sized before fill, which
// walks its length.
Canvas::Canvas(int w, int h, Color fill_colour) : w_(std::max(0, w)), h_(std::max(0, h)) {
    px_.resize(size_t(w_) * size_t(h_) * 4);
    fill(fill_colour);
}

// Reads outside the canvas return transparent black. The row index is widened to size_t before
// multiplying so large canvases do not overflow int.
Color Canvas::get(int x, int y) const {
    if (!inside(x, y)) return Color(0, 0, 0, 0);
    const uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    return Color(p[0], p[1], p[2], p[3]);
}

// Copies all four channels with no blending; writes outside the canvas are dropped.
void Canvas::set(int x, int y, Color c) {
    if (!inside(x, y)) return;
    uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
}

// Non-premultiplied source-over: effective source alpha sa is c's alpha times clamped cover, and
// zero sa leaves the pixel alone while full sa replaces it. Otherwise the output alpha is oa = sa
// + da(1-sa) and each channel is the alpha-weighted average divided by oa. Example: red 255 at
// alpha 128, cover 1, over opaque black gives sa about 0.502, oa 1, red about 128, alpha 255.
void Canvas::blend(int x, int y, Color c, float cover) {
    if (!inside(x, y)) return;
    float sa = (c.a / 255.0f) * clamp01(cover);
    if (sa <= 0.0f) return;
    uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    if (sa >= 1.0f) { p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = 255; return; }
    float da = p[3] / 255.0f;
    float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f) return;
    float k = da * (1.0f - sa);
    p[0] = clamp8((c.r * sa + p[0] * k) / oa);
    p[1] = clamp8((c.g * sa + p[1] * k) / oa);
    p[2] = clamp8((c.b * sa + p[2] * k) / oa);
    p[3] = clamp8(oa * 255.0f);
}

// Overwrites every pixel, alpha included, with no blending.
void Canvas::fill(Color c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r; px_[i + 1] = c.g; px_[i + 2] = c.b; px_[i + 3] = c.a;
    }
}

// Loop bounds clamp the rectangle to the canvas, so negative or oversized rectangles draw only
// their visible part and w or h of zero or less draw nothing; pixels are blended, so a translucent
// c lets old content show.
void Canvas::fill_rect(int x, int y, int w, int h, Color c) {
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) blend(i, j, c);
}

// Same clipping as fill_rect, but set copies c verbatim, so it can write exact colours and
// transparency.
void Canvas::clear_rect(int x, int y, int w, int h, Color c) {
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) set(i, j, c);
}

// Draws top and bottom bands at full width, then the side bands only between them, so corners are
// not painted twice. t is forced to at least 1 and at most min(w,h)/2+1; t=0 becomes 1.
void Canvas::frame_rect(int x, int y, int w, int h, Color c, int t) {
    if (w <= 0 || h <= 0) return;
    t = std::max(1, std::min(t, std::min(w, h) / 2 + 1));
    fill_rect(x, y, w, t, c);
    fill_rect(x, y + h - t, w, t, c);
    fill_rect(x, y + t, t, h - 2 * t, c);
    fill_rect(x + w - t, y + t, t, h - 2 * t, c);
}

// Draws a capsule: a sample is inside when its distance to the segment is at most width/2, and
// clamping the projection to the segment gives round caps. The scan box is the endpoints' bounds
// padded by half the width plus one pixel, then clamped to the canvas.
void Canvas::line(float x0, float y0, float x1, float y1, Color c, float width) {
    float half = width * 0.5f;
    int minx = int(std::floor(std::min(x0, x1) - half - 1));
    int maxx = int(std::ceil(std::max(x0, x1) + half + 1));
    int miny = int(std::floor(std::min(y0, y1) - half - 1));
    int maxy = int(std::ceil(std::max(y0, y1) + half + 1));
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    auto inside = [&](float px, float py) {
        // Projection parameter of the sample on the segment; a zero-length segment uses t=0 and
        // draws a dot. Example: segment (0,0)-(10,0), sample (3,2): t=0.3, nearest point (3,0),
        // squared distance 4, inside when width is at least 4.
        float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0f;
        t = clamp01(t);
        float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
        return ex * ex + ey * ey <= half * half;
    };
    for (int j = std::max(0, miny); j <= std::min(h_ - 1, maxy); ++j)
        for (int i = std::max(0, minx); i <= std::min(w_ - 1, maxx); ++i) {
            float cov = coverage4(i, j, inside);
            if (cov > 0) blend(i, j, c, cov);
        }
}

// Inside test is the normalised ellipse equation; radii of zero or less draw nothing, which also
// keeps the divisions defined. The scan box is the ellipse's bounds widened by one pixel on each
// side and clamped.
void Canvas::fill_ellipse(float cx, float cy, float rx, float ry, Color c) {
    if (rx <= 0 || ry <= 0) return;
    auto inside = [&](float px, float py) {
        float u = (px - cx) / rx, v = (py - cy) / ry;
        return u * u + v * v <= 1.0f;
    };
    for (int j = std::max(0, int(std::floor(cy - ry)) - 1); j <= std::min(h_ - 1, int(std::ceil(cy + ry)) + 1); ++j)
        for (int i = std::max(0, int(std::floor(cx - rx)) - 1); i <= std::min(w_ - 1, int(std::ceil(cx + rx)) + 1); ++i) {
            float cov = coverage4(i, j, inside);
            if (cov > 0) blend(i, j, c, cov);
        }
}

void Canvas::fill_circle(float cx, float cy, float r, Color c) { fill_ellipse(cx, cy, r, r, c); }

// Samples count when their distance from the centre lies between ri and ro, a band of the given
// width centred on radius r; ri is floored at 0, so a width above 2r fills a disk. Example: r=10,
// width=4 gives 8..12.
void Canvas::ring(float cx, float cy, float r, float width, Color c) {
    float ro = r + width * 0.5f, ri = std::max(0.0f, r - width * 0.5f);
    auto inside = [&](float px, float py) {
        float d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
        return d2 <= ro * ro && d2 >= ri * ri;
    };
    for (int j = std::max(0, int(std::floor(cy - ro)) - 1); j <= std::min(h_ - 1, int(std::ceil(cy + ro)) + 1); ++j)
        for (int i = std::max(0, int(std::floor(cx - ro)) - 1); i <= std::min(w_ - 1, int(std::ceil(cx + ro)) + 1); ++i) {
            float cov = coverage4(i, j, inside);
            if (cov > 0) blend(i, j, c, cov);
        }
}

// xy holds interleaved x,y vertex pairs; a trailing odd value is ignored and fewer than three
// vertices draw nothing. The inside test is the even-odd crossing rule, so regions covered twice
// by a self-intersecting outline come out empty.
void Canvas::fill_polygon(const std::vector<float>& xy, Color c) {
    size_t n = xy.size() / 2;
    if (n < 3) return;
    float minx = xy[0], maxx = xy[0], miny = xy[1], maxy = xy[1];
    for (size_t k = 0; k < n; ++k) {
        minx = std::min(minx, xy[2 * k]); maxx = std::max(maxx, xy[2 * k]);
        miny = std::min(miny, xy[2 * k + 1]); maxy = std::max(maxy, xy[2 * k + 1]);
    }
    auto inside = [&](float px, float py) {
        bool in = false;
        // b trails a, starting at the last vertex, so every edge including the closing one is
        // tested once. An edge counts when it straddles the sample's y and crosses to the sample's
        // right; the half-open straddle test counts a shared vertex once and ensures yb differs
        // from ya before dividing.
        for (size_t a = 0, b = n - 1; a < n; b = a++) {
            float xa = xy[2 * a], ya = xy[2 * a + 1], xb = xy[2 * b], yb = xy[2 * b + 1];
            if ((ya > py) != (yb > py) && px < (xb - xa) * (py - ya) / (yb - ya) + xa) in = !in;
        }
        return in;
    };
    for (int j = std::max(0, int(std::floor(miny))); j <= std::min(h_ - 1, int(std::ceil(maxy))); ++j)
        for (int i = std::max(0, int(std::floor(minx))); i <= std::min(w_ - 1, int(std::ceil(maxx))); ++i) {
            float cov = coverage4(i, j, inside);
            if (cov > 0) blend(i, j, c, cov);
        }
}

// The colour depends on the row's place in the whole rectangle rather than its clipped part, so a
// partly off-canvas rectangle keeps its gradient. t runs from 0 at row y to 1 at row y+h-1: h=5
// gives 0, 0.25, 0.5, 0.75, 1; h=1 uses top alone.
void Canvas::gradient_v(int x, int y, int w, int h, Color top, Color bottom) {
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j) {
        Color c = mix(top, bottom, h > 1 ? float(j - y) / float(h - 1) : 0.0f);
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) blend(i, j, c);
    }
}

// Same as gradient_v along columns: t goes from 0 at column x to 1 at column x+w-1.
void Canvas::gradient_h(int x, int y, int w, int h, Color left, Color right) {
    for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) {
        Color c = mix(left, right, w > 1 ? float(i - x) / float(w - 1) : 0.0f);
        for (int j = std::max(0, y); j < std::min(h_, y + h); ++j) blend(i, j, c);
    }
}

// Distance is measured from each pixel's centre to (cx,cy) and divided by r; mix clamps t, so
// pixels past r get outer, and r of zero or less paints outer everywhere.
void Canvas::gradient_radial(int x, int y, int w, int h, float cx, float cy, float r,
                             Color inner, Color outer) {
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) {
            float d = std::sqrt((i + 0.5f - cx) * (i + 0.5f - cx) + (j + 0.5f - cy) * (j + 0.5f - cy));
            blend(i, j, mix(inner, outer, r > 0 ? d / r : 1.0f));
        }
}

// Adds one random offset in [-amount, amount] to R, G and B of each pixel, leaving alpha, so the
// grain is grey rather than coloured. Pixels are written directly instead of blended. The
// generator is consumed in row-major order over the clipped area, so the same seed and rectangle
// repeat the same pattern.
void Canvas::noise(int x, int y, int w, int h, int amount, uint32_t seed) {
    Rng rng(seed);
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) {
            int d = rng.below(2 * amount + 1) - amount;
            uint8_t* p = &px_[(size_t(j) * w_ + i) * 4];
            for (int k = 0; k < 3; ++k) p[k] = clamp8(float(p[k] + d));
        }
}

// Calls f with canvas coordinates for each clipped pixel and blends its result, so f may return
// translucent colours.
void Canvas::shade(int x, int y, int w, int h, const std::function<Color(int, int)>& f) {
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) blend(i, j, f(i, j));
}

void Canvas::blit(const Canvas& src, int dx, int dy, bool blend_alpha) {
    blit_region(src, 0, 0, src.width(), src.height(), dx, dy, blend_alpha);
}

// Source pixels outside src are skipped and destination pixels outside this canvas are dropped by
// set or blend; without blend_alpha, alpha is copied as is.
void Canvas::blit_region(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy,
                         bool blend_alpha) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (!src.inside(sx + i, sy + j)) continue;
            Color c = src.get(sx + i, sy + j);
            if (blend_alpha) blend(dx + i, dy + j, c);
            else set(dx + i, dy + j, c);
        }
}

// Copies with set, so alpha is kept; parts of the area outside this canvas stay as the new canvas
// was built.
Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    out.blit_region(*this, x, y, w, h, 0, 0, false);
    return out;
}

// Nearest-neighbour enlargement: integer division maps each output pixel to its source, so each
// source pixel becomes an f x f block; with f=3, output x 7 reads source x 2.
Canvas Canvas::scaled(int f) const {
    Canvas out(w_ * f, h_ * f);
    for (int j = 0; j < out.h_; ++j)
        for (int i = 0; i < out.w_; ++i) out.set(i, j, get(i / f, j / f));
    return out;
}

// Box filter over f x f blocks; output size divides by f and drops remainders, so width 10 with
// f=3 gives 3. Alpha is the block's mean: one opaque white sample and three transparent ones give
// white at alpha 64.
Canvas Canvas::downsampled(int f) const {
    Canvas out(w_ / f, h_ / f);
    for (int j = 0; j < out.h_; ++j)
        for (int i = 0; i < out.w_; ++i) {
            // Alpha-weighted average so transparent samples do not darken edges.
            float r = 0, g = 0, b = 0, a = 0;
            for (int v = 0; v < f; ++v)
                for (int u = 0; u < f; ++u) {
                    Color c = get(i * f + u, j * f + v);
                    float ca = c.a / 255.0f;
                    r += c.r * ca; g += c.g * ca; b += c.b * ca; a += ca;
                }
            if (a > 0) out.set(i, j, Color(clamp8(r / a), clamp8(g / a), clamp8(b / a),
                                           clamp8(a * 255.0f / float(f * f))));
            else out.set(i, j, Color(0, 0, 0, 0));
        }
    return out;
}

// Matches only when Color's equality holds for the whole value, alpha included.
void Canvas::replace(Color from, Color to) {
    for (int j = 0; j < h_; ++j)
        for (int i = 0; i < w_; ++i)
            if (get(i, j) == from) set(i, j, to);
}

// Makes every pixel opaque: alpha below threshold turns the pixel into the key colour, otherwise
// RGB is kept as is with alpha 255 and no background mixing; threshold 0 keys nothing.
void Canvas::flatten_to_key(Color key, uint8_t threshold) {
    for (int j = 0; j < h_; ++j)
        for (int i = 0; i < w_; ++i) {
            Color c = get(i, j);
            set(i, j, c.a < threshold ? Color(key.r, key.g, key.b, 255) : c.with_alpha(255));
        }
}

// Composites this image over an opaque canvas of bg and takes the result, so translucent pixels
// mix with bg and the whole image ends opaque.
void Canvas::flatten(Color bg) {
    Canvas under(w_, h_, bg.with_alpha(255));
    under.blit(*this, 0, 0, true);
    *this = under;
}

// Advances the 64-bit state by a fixed increment, scrambles a copy with xor-shift and multiply
// rounds, and returns the high 32 bits; equal seeds give equal sequences.
uint32_t Rng::next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 32);
}

// Maps a 32-bit value into [0,n) by multiplying and keeping the high 32 bits: next()=0x80000000
// with n=10 gives 5. n of zero or less returns 0 without advancing the state.
int Rng::below(int n) { return n <= 0 ? 0 : int(uint64_t(next()) * uint64_t(n) >> 32); }
// Keeps the top 24 bits so the float is exact, giving [0,1) in steps of 2^-24.
float Rng::uniform() { return float(next() >> 8) / 16777216.0f; }
float Rng::range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

namespace {
// Hashes grid coordinates and seed into a value in [0,1]; equal inputs always give equal values,
// so noise is stable between calls.
float lattice(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13; h *= 0x5BD1E995u; h ^= h >> 15;
    return float(h & 0xFFFFFF) / 16777215.0f;
}
// Smoothstep 3t^2-2t^3: slope zero at 0 and 1, which hides cell borders in the interpolation.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

// Bilinear interpolation of the lattice values at the four corners of the cell holding (x,y),
// using smoothed fractions, so the result stays in [0,1]. floor handles negatives: x=-0.25 uses
// cell -1 with fraction 0.75.
float value_noise(float x, float y, uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = smooth(x - xi), fy = smooth(y - yi);
    float a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
    float c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Each octave halves the amplitude, doubles the frequency and offsets the seed; dividing by the
// total amplitude keeps the result in [0,1]. Three octaves weigh 1, 0.5 and 0.25 over 1.75. Zero
// or negative octaves return 0.
float fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amp = 1, total = 0, f = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * value_noise(x * f, y * f, seed + uint32_t(o) * 1013u);
        total += amp; amp *= 0.5f; f *= 2.0f;
    }
    return total > 0 ? sum / total : 0.0f;
}

}  // namespace ag
