// Makes atomfield's pictures and its click sound:
//   bitmaps/font.bmp        the shared font condensed, as a strip with a
//                           magenta marker row
//   bitmaps/logo.bmp        title logo on a magenta key
//   bitmaps/n0.bmp          empty cell
//   bitmaps/r1..r4.bmp      Red cell with 1 to 4 particles
//   bitmaps/b1..b4.bmp      Blue cell with 1 to 4 particles
//   bitmaps/activeframe.bmp, bitmaps/inactiveframe.bmp   cursor frames
//   sound/click.wav
// Usage: atomfield_assets OUTPUT_DIR
#include "assetgen/assetgen.h"
#include "glyphs.h"

#include <cmath>
#include <cstdio>
#include <string>

using ag::Canvas;
using ag::Color;

namespace {

const Color KEY(255, 0, 255);
const Color SCREEN_GREY(153, 153, 153);
const int TILE = 20;
const int SS = 4;  // supersampling factor for the round shapes

// The outer two pixel rings of every tile: the grid line and the bevel.  The
// inactive cursor frame repeats them so that it takes the highlight off.
const Color GRID(34, 36, 46);
const Color BEVEL(86, 92, 112);

struct Side {
  Color light, mid, dark, glow;
};
const Side RED_SIDE = {Color(255, 196, 180), Color(222, 40, 32),
                       Color(110, 6, 8), Color(120, 30, 36)};
const Side BLUE_SIDE = {Color(196, 220, 255), Color(40, 96, 230),
                        Color(8, 22, 110), Color(30, 50, 120)};

// Pixels that are mostly transparent become the colour key; the rest are
// composited over the screen's grey so that their soft edges match it.
void keyOverGrey(Canvas& c) {
  for (int y = 0; y < c.height(); y++)
    for (int x = 0; x < c.width(); x++) {
      Color p = c.get(x, y);
      if (p.a < 40) {
        c.set(x, y, KEY);
      } else {
        Color q = ag::mix(SCREEN_GREY, p.with_alpha(255), p.a / 255.0f);
        c.set(x, y, q.with_alpha(255));
      }
    }
}

// One particle: a shaded ball with a highlight, drawn at SS scale.
void particle(Canvas& c, float cx, float cy, float r, const Side& s) {
  Canvas ball(c.width(), c.height());
  ball.gradient_radial(0, 0, c.width(), c.height(), cx - r * 0.35f,
                       cy - r * 0.4f, r * 1.25f, s.light, s.dark);
  Canvas mask(c.width(), c.height());
  mask.fill_circle(cx, cy, r, Color(255, 255, 255));
  for (int y = 0; y < c.height(); y++)
    for (int x = 0; x < c.width(); x++) {
      Color m = mask.get(x, y);
      if (m.a == 0) continue;
      Color b = ball.get(x, y);
      c.blend(x, y, b.with_alpha(255), m.a / 255.0f);
    }
  c.fill_circle(cx - r * 0.35f, cy - r * 0.4f, r * 0.28f, Color(255, 255, 255, 200));
}

Canvas tile(const Side* side, int particles) {
  Canvas big(TILE * SS, TILE * SS, Color(0, 0, 0, 255));
  // Cell floor: dark, a little lighter in the middle, tinted by its owner.
  Color floorIn = side ? ag::mix(Color(58, 62, 78), side->glow, 0.45f) : Color(58, 62, 78);
  Color floorOut = side ? ag::mix(Color(38, 41, 52), side->glow, 0.3f) : Color(38, 41, 52);
  if (particles == 4) floorIn = ag::mix(floorIn, side->mid, 0.5f);
  big.gradient_radial(0, 0, big.width(), big.height(), big.width() / 2.0f,
                      big.height() / 2.0f, big.width() * 0.62f, floorIn, floorOut);
  if (side && particles > 0) {
    const float r = 3.3f * SS;
    const float c = TILE * SS / 2.0f;
    const float d = 3.6f * SS;
    // Particle positions for 1..4 particles.
    const float layouts[4][4][2] = {
        {{0, 0}},
        {{-d, -d}, {d, d}},
        {{0, -d * 1.1f}, {-d * 1.05f, d * 0.8f}, {d * 1.05f, d * 0.8f}},
        {{-d, -d}, {d, -d}, {-d, d}, {d, d}}};
    for (int i = 0; i < particles; i++)
      particle(big, c + layouts[particles - 1][i][0], c + layouts[particles - 1][i][1], r,
               *side);
  }
  Canvas t = big.downsampled(SS);
  t.frame_rect(0, 0, TILE, TILE, GRID, 1);
  t.frame_rect(1, 1, TILE - 2, TILE - 2, BEVEL, 1);
  return t;
}

Canvas frame(bool active) {
  Canvas f(TILE, TILE, KEY);
  if (active) {
    // Only the two outer rings: the inactive frame must cover every pixel
    // drawn here.
    f.frame_rect(0, 0, TILE, TILE, Color(255, 200, 0), 1);
    f.frame_rect(1, 1, TILE - 2, TILE - 2, Color(255, 240, 150), 1);
  } else {
    f.frame_rect(0, 0, TILE, TILE, GRID, 1);
    f.frame_rect(1, 1, TILE - 2, TILE - 2, BEVEL, 1);
  }
  return f;
}

// The logo: an atom with three orbits and the name below, 100 x 66.
Canvas logo() {
  const int W = 100, H = 66;
  Canvas big(W * SS, H * SS);
  const float cx = 50.0f * SS, cy = 25.0f * SS;
  const Color orbit(250, 230, 120, 255);
  for (int i = 0; i < 3; i++) {
    const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
    const float rx = 28.0f * SS, ry = 9.0f * SS;
    float px = 0, py = 0;
    for (int s = 0; s <= 120; s++) {
      const float t = s * 2.0f * 3.14159265f / 120.0f;
      const float ex = rx * std::cos(t), ey = ry * std::sin(t);
      const float x = cx + ex * std::cos(a) - ey * std::sin(a);
      const float y = cy + ex * std::sin(a) + ey * std::cos(a);
      if (s > 0) {
        big.line(px, py, x, y, Color(60, 40, 0, 255), 3.2f * SS);
      }
      px = x, py = y;
    }
    for (int s = 1; s <= 120; s++) {
      const float t0 = (s - 1) * 2.0f * 3.14159265f / 120.0f;
      const float t1 = s * 2.0f * 3.14159265f / 120.0f;
      auto at = [&](float t, float& x, float& y) {
        const float ex = rx * std::cos(t), ey = ry * std::sin(t);
        x = cx + ex * std::cos(a) - ey * std::sin(a);
        y = cy + ex * std::sin(a) + ey * std::cos(a);
      };
      float x0, y0, x1, y1;
      at(t0, x0, y0);
      at(t1, x1, y1);
      big.line(x0, y0, x1, y1, orbit, 1.6f * SS);
    }
  }
  // Nucleus: red and blue particles side by side, and two electrons.
  big.fill_circle(cx, cy, 10.0f * SS, Color(30, 20, 10, 255));
  particle(big, cx - 4.0f * SS, cy - 2.0f * SS, 5.5f * SS, RED_SIDE);
  particle(big, cx + 4.0f * SS, cy + 2.0f * SS, 5.5f * SS, BLUE_SIDE);
  particle(big, cx + 28.0f * SS, cy, 3.0f * SS, RED_SIDE);
  particle(big, cx - 14.0f * SS, cy - 20.8f * SS, 3.0f * SS, BLUE_SIDE);
  Canvas small = big.downsampled(SS);

  // The name, red "ATOM" and blue "FIELD", with a dark outline.
  const int scale = 2;
  const int wa = ag::text_width_condensed("ATOM", scale) - scale;
  const int wb = ag::text_width_condensed("FIELD", scale) - scale;
  const int gap = 3;
  const int x = (W - (wa + gap + wb)) / 2;
  const int y = 51;
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++) {
      ag::draw_text_condensed(small, x + dx, y + dy, "ATOM", Color(40, 8, 8), scale);
      ag::draw_text_condensed(small, x + wa + gap + dx, y + dy, "FIELD", Color(8, 12, 50), scale);
    }
  ag::draw_text_condensed(small, x, y, "ATOM", Color(236, 56, 44), scale);
  ag::draw_text_condensed(small, x + wa + gap, y, "FIELD", Color(70, 130, 250), scale);
  keyOverGrey(small);
  return small;
}

ag::Sound click() {
  ag::Sound s(22050, 2, 0.05f);
  ag::Envelope snap{0.0005f, 0.012f, 0.0f, 0.01f};
  ag::add_noise(s, 0.0f, 0.03f, 9000.0f, 2500.0f, 0.6f, snap, 7);
  ag::Envelope blip{0.0008f, 0.02f, 0.0f, 0.01f};
  ag::add_tone(s, 0.0f, 0.035f, 1900.0f, 900.0f, ag::Wave::Sine, 0.5f, blip);
  ag::normalize(s, 0.7f);
  ag::fade_edges(s, 0.001f);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  const std::string bitmaps = out + "/bitmaps/", sound = out + "/sound/";
  if (!ag::make_dirs(bitmaps) || !ag::make_dirs(sound)) return 1;
  bool ok = true;

  // The text font: the shared font condensed (glyphs.h), black on white
  // (the colour key), with magenta markers.
  ok &= ag::write_bmp(ag::marker_font_condensed('!', '~', Color(0, 0, 0), Color(255, 255, 255), KEY,
                                                atomfield::fontGlyph),
                      bitmaps + "font.bmp");
  ok &= ag::write_bmp(logo(), bitmaps + "logo.bmp");
  ok &= ag::write_bmp(tile(nullptr, 0), bitmaps + "n0.bmp");
  for (int n = 1; n <= 4; n++) {
    ok &= ag::write_bmp(tile(&RED_SIDE, n), bitmaps + "r" + std::to_string(n) + ".bmp");
    ok &= ag::write_bmp(tile(&BLUE_SIDE, n), bitmaps + "b" + std::to_string(n) + ".bmp");
  }
  ok &= ag::write_bmp(frame(true), bitmaps + "activeframe.bmp");
  ok &= ag::write_bmp(frame(false), bitmaps + "inactiveframe.bmp");
  ok &= ag::write_wav(click(), sound + "click.wav");
  if (!ok) {
    std::fprintf(stderr, "atomfield_assets: could not write every file\n");
    return 1;
  }
  return 0;
}
