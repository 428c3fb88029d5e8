// Makes pairgame's pictures, sound effects and help text:
//   make_assets OUTPUT_DIR
// writes OUTPUT_DIR/data/graphics/*.png, data/sound/sfx1..5.wav and
// data/text/help.txt (copied from help.txt beside this file).
//
// Every picture is opaque: the game converts each one to the screen format,
// which drops transparency, so sprites are drawn on the colour of the panel
// they sit on.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assetgen/assetgen.h"

using ag::Canvas;
using ag::Color;

namespace {

// The colour behind the field, every text and every sprite.
const Color kPanel(18, 22, 42);
// kInk colours the font glyphs and kFrame the help page border.
const Color kInk(255, 236, 170);
const Color kFrame(92, 104, 150);

// g_out is the output root set by main; g_ok is cleared by any failed write, and every later asset
// is still made before main returns 1.
std::string g_out;
bool g_ok = true;

// Works on a copy, so the caller's canvas keeps its transparency; a failed write is reported and
// recorded, not fatal.
void save_png(const Canvas& c, const std::string& name) {
  Canvas flat = c;
  flat.flatten(kPanel);
  if (!ag::write_png(flat, g_out + "/data/graphics/" + name, false)) {
    std::fprintf(stderr, "cannot write %s\n", name.c_str());
    g_ok = false;
  }
}

// Same as save_png but flattened onto bg, for a picture that does not sit on the panel.
void save_png_on(const Canvas& c, const std::string& name, Color bg) {
  Canvas flat = c;
  flat.flatten(bg);
  if (!ag::write_png(flat, g_out + "/data/graphics/" + name, false)) {
    std::fprintf(stderr, "cannot write %s\n", name.c_str());
    g_ok = false;
  }
}

// Text centred on x (8-pixel font, fixed advance).
void text_centred(Canvas& c, int cx, int y, const std::string& s, Color col, int scale = 1) {
  // Each glyph advances 8 * scale pixels, so this shifts left by half the width: "ENTER" at scale
  // 1 is 40 pixels wide and starts at cx - 20.
  ag::draw_text(c, cx - int(s.size()) * 4 * scale, y, s, col, scale);
}

// Text with a dark shadow one pixel down and right.
void text_shadow(Canvas& c, int x, int y, const std::string& s, Color col, int scale = 1) {
  // The shadow goes first so the text covers it; its offset grows with scale, 4 pixels at scale 4.
  ag::draw_text(c, x + scale, y + scale, s, Color(0, 0, 0, 200), scale);
  ag::draw_text(c, x, y, s, col, scale);
}

// ---------------------------------------------------------------- elements

// One element drawn 4x larger on a transparent canvas, then reduced.
Canvas element_art(int kind, int w, int h) {
  // Drawn at k times the size and reduced by k, which smooths the edges; for a 19 x 24 element the
  // big canvas is 76 x 96 and r is 19 * 4 * 0.43, about 32.7.
  const int k = 4;
  Canvas big(w * k, h * k, Color(0, 0, 0, 0));
  float cx = w * k / 2.0f, cy = h * k / 2.0f;
  float r = std::min(w, h) * k * 0.43f;
  // Kinds 0 to 2 are drawn as named; any other kind gets the star.
  switch (kind) {
    case 0: {  // ember: a red round gem with a bright core
      big.fill_circle(cx, cy, r, Color(120, 20, 16));
      big.fill_circle(cx, cy, r * 0.86f, Color(214, 52, 30));
      // The glow fades to alpha 0, so it lightens only near the highlight.
      big.gradient_radial(0, 0, w * k, h * k, cx - r * 0.3f, cy - r * 0.35f, r * 0.9f,
                          Color(255, 190, 90, 230), Color(214, 52, 30, 0));
      big.fill_circle(cx - r * 0.35f, cy - r * 0.4f, r * 0.16f, Color(255, 245, 220));
      break;
    }
    case 1: {  // drop: blue, pointed at the top
      std::vector<float> tip = {cx, cy - r * 1.05f, cx + r * 0.72f, cy + r * 0.05f,
                                cx - r * 0.72f, cy + r * 0.05f};
      big.fill_circle(cx, cy + r * 0.25f, r * 0.78f, Color(20, 60, 150));
      big.fill_polygon(tip, Color(20, 60, 150));
      big.fill_circle(cx, cy + r * 0.25f, r * 0.64f, Color(50, 130, 235));
      std::vector<float> inner = {cx, cy - r * 0.8f, cx + r * 0.58f, cy + r * 0.1f,
                                  cx - r * 0.58f, cy + r * 0.1f};
      big.fill_polygon(inner, Color(50, 130, 235));
      big.fill_ellipse(cx - r * 0.25f, cy + r * 0.1f, r * 0.13f, r * 0.26f,
                       Color(220, 240, 255));
      break;
    }
    case 2: {  // leaf: green rounded square
      float s = r * 0.95f;
      big.fill_rect(int(cx - s), int(cy - s), int(2 * s), int(2 * s), Color(20, 90, 30));
      // Inset by 1.5 final pixels on each side, leaving a dark rim.
      big.fill_rect(int(cx - s + k * 1.5f), int(cy - s + k * 1.5f), int(2 * s - k * 3),
                    int(2 * s - k * 3), Color(70, 190, 70));
      big.line(cx - s * 0.6f, cy + s * 0.6f, cx + s * 0.6f, cy - s * 0.6f, Color(20, 110, 40),
               k * 1.6f);
      big.line(cx - s * 0.1f, cy + s * 0.1f, cx - s * 0.45f, cy - s * 0.35f, Color(20, 110, 40),
               k * 1.2f);
      big.line(cx + s * 0.15f, cy - s * 0.15f, cx + s * 0.5f, cy + s * 0.25f,
               Color(20, 110, 40), k * 1.2f);
      big.fill_rect(int(cx - s + k * 2), int(cy - s + k * 2), int(s * 0.5f), k * 2,
                    Color(200, 255, 190));
      break;
    }
    default: {  // star: yellow, four points
      std::vector<float> star;
      // Eight points at 45-degree steps starting straight up; even steps reach r * 1.08 and odd
      // ones only r * 0.42, which gives four points: up, right, down and left.
      for (int i = 0; i < 8; ++i) {
        float a = float(i) * 3.14159265f / 4.0f - 3.14159265f / 2.0f;
        float rr = i % 2 ? r * 0.42f : r * 1.08f;
        star.push_back(cx + std::cos(a) * rr);
        star.push_back(cy + std::sin(a) * rr);
      }
      big.fill_polygon(star, Color(150, 100, 10));
      std::vector<float> inner;
      // The same star, smaller and brighter, so the darker one shows as an outline.
      for (int i = 0; i < 8; ++i) {
        float a = float(i) * 3.14159265f / 4.0f - 3.14159265f / 2.0f;
        float rr = i % 2 ? r * 0.3f : r * 0.88f;
        inner.push_back(cx + std::cos(a) * rr);
        inner.push_back(cy + std::sin(a) * rr);
      }
      big.fill_polygon(inner, Color(255, 214, 40));
      big.fill_circle(cx - r * 0.12f, cy - r * 0.12f, r * 0.16f, Color(255, 250, 210));
      break;
    }
  }
  // The result is w by h.
  return big.downsampled(k);
}

// Two elements side by side make the 38-pixel width of the obstacle and cursor.
constexpr int kElemW = 19, kElemH = 24;

void make_elements() {
  // Writes element0.png to element3.png.
  for (int i = 0; i < 4; ++i) save_png(element_art(i, kElemW, kElemH), "element" + std::to_string(i) + ".png");

  // Obstacle: a grey stone block over the whole pair area.
  const int k = 4, w = 38, h = 24;
  Canvas big(w * k, h * k, Color(0, 0, 0, 0));
  big.fill_rect(2 * k, 2 * k, (w - 4) * k, (h - 4) * k, Color(60, 58, 66));
  big.fill_rect(3 * k, 3 * k, (w - 6) * k, (h - 6) * k, Color(120, 116, 128));
  // Fixed seed for the stone pits.
  ag::Rng rng(77);
  for (int i = 0; i < 9; ++i) {
    float x = rng.range(5.0f, float(w - 5)) * k, y = rng.range(5.0f, float(h - 5)) * k;
    big.fill_circle(x, y, rng.range(1.0f, 2.6f) * k, Color(90, 86, 98));
  }
  // One horizontal joint at y 12; the vertical joints above and below it are offset, as in
  // brickwork.
  big.line(3 * k, 12 * k, (w - 3) * k, 12 * k, Color(70, 66, 78), k * 1.2f);
  big.line(19 * k, 3 * k, 19 * k, 12 * k, Color(70, 66, 78), k * 1.2f);
  big.line(10 * k, 12 * k, 10 * k, (h - 3) * k, Color(70, 66, 78), k * 1.2f);
  big.line(28 * k, 12 * k, 28 * k, (h - 3) * k, Color(70, 66, 78), k * 1.2f);
  big.fill_rect(3 * k, 3 * k, (w - 6) * k, k, Color(180, 176, 190));
  save_png(big.downsampled(k), "elementB.png");
}

// The cursor under a player: bright corner brackets; frame 1 dimmer.
void make_cursors() {
  const Color colours[2] = {Color(255, 255, 255), Color(255, 200, 60)};
  for (int f = 0; f < 2; ++f) {
    Canvas c(40, 26, kPanel);
    Color col = colours[f];
    // Each corner gets a 9-pixel arm and a 26-pixel side, 2 pixels thick; the bottom bar below
    // fills the gap from x 9 to 31.
    c.fill_rect(0, 0, 9, 2, col);
    c.fill_rect(0, 0, 2, 26, col);
    c.fill_rect(0, 24, 9, 2, col);
    c.fill_rect(31, 0, 9, 2, col);
    c.fill_rect(38, 0, 2, 26, col);
    c.fill_rect(31, 24, 9, 2, col);
    c.fill_rect(9, 24, 22, 2, f ? Color(160, 110, 30) : Color(150, 150, 170));
    save_png(c, "cursor" + std::to_string(f) + ".png");
  }
}

void make_markers() {
  const Color colours[2] = {Color(40, 160, 255), Color(255, 90, 70)};
  for (int i = 0; i < 2; ++i) {
    // Transparent until save_png puts the disc on the panel colour.
    Canvas c(11, 11, Color(0, 0, 0, 0));
    c.fill_circle(5.5f, 5.5f, 5.5f, colours[i]);
    std::string digit = std::to_string(i + 1);
    auto e = ag::glyph8_extent(digit[0]);
    int gw = e.second - e.first + 1;
    // Centres the lit columns on x 6: with an extent of (1, 5), gw is 5 and drawing starts at 3,
    // so columns 4 to 8 are lit.
    ag::draw_text(c, 6 - gw / 2 - e.first - 0, 2, digit, Color(255, 255, 255));
    save_png(c, "marker" + std::to_string(i) + ".png");
  }
}

// Sizes 4, 3 and 2; only the 4-pixel one has its corners set to the panel colour, so it looks
// round.
void make_particles() {
  const Color colours[3] = {Color(255, 240, 120), Color(255, 150, 40), Color(255, 255, 255)};
  const int sizes[3] = {4, 3, 2};
  for (int i = 0; i < 3; ++i) {
    Canvas c(sizes[i], sizes[i], colours[i]);
    if (sizes[i] == 4) {
      c.set(0, 0, kPanel);
      c.set(3, 0, kPanel);
      c.set(0, 3, kPanel);
      c.set(3, 3, kPanel);
    }
    save_png(c, "particle" + std::to_string(i) + ".png");
  }
}

void make_movecount() {
  Canvas c(36, 14, Color(0, 0, 0, 0));
  c.fill_ellipse(18, 7, 16, 6, Color(40, 120, 60));
  c.fill_ellipse(18, 7, 14, 4.6f, Color(90, 210, 110));
  // A small arrow: one step.
  std::vector<float> arrow = {10, 5.5f, 22, 5.5f, 22, 3, 27, 7, 22, 11, 22, 8.5f, 10, 8.5f};
  c.fill_polygon(arrow, Color(240, 255, 240));
  save_png(c, "movecount.png");
}

// ---------------------------------------------------------------- text

void make_font() {
  Canvas f = ag::grid_font(32, 127, 7, 14, 14, kInk, kPanel, 1, 0, 2);
  save_png(f, "font.png");
}

void make_keyboard() {
  // Forty keys in a 10 x 4 grid; letters are upper case, so lower-case 'e' marks Enter and 'b'
  // marks the key labelled "<", and each space is labelled "_".
  const char* layout = "1234567890QWERTYUIOPASDFGHJKLeZXCVBNM  b";
  const int kw = 17, kh = 20;
  Canvas c(kw * 10, kh * 4, Color(40, 46, 80));
  for (int i = 0; i < 40; ++i) {
    // Key i sits at column i % 10 and row i / 10: i = 29, the 'e', is at x 153, y 40.
    int x = (i % 10) * kw, y = (i / 10) * kh;
    char ch = layout[i];
    Color key = ch == 'e' ? Color(50, 140, 70) : ch == 'b' ? Color(150, 60, 50) : Color(70, 80, 130);
    c.fill_rect(x + 1, y + 1, kw - 2, kh - 2, key);
    c.fill_rect(x + 1, y + 1, kw - 2, 1, Color(130, 140, 190));
    std::string label(1, ch);
    if (ch == 'b') label = "<";
    if (ch == ' ') label = "_";
    if (ch == 'e') {
      // An Enter arrow drawn by hand: down, then left.
      c.line(x + 12, y + 5, x + 12, y + 12, Color(255, 255, 255), 1.5f);
      c.line(x + 12, y + 12, x + 5, y + 12, Color(255, 255, 255), 1.5f);
      c.line(x + 5, y + 12, x + 8, y + 9, Color(255, 255, 255), 1.5f);
      c.line(x + 5, y + 12, x + 8, y + 15, Color(255, 255, 255), 1.5f);
    } else {
      auto e = ag::glyph8_extent(label[0]);
      int gw = e.second - e.first + 1;
      ag::draw_text(c, x + (kw - gw) / 2 - e.first, y + 6, label, Color(255, 255, 255));
    }
  }
  save_png(c, "keyboard.png");
}

// ---------------------------------------------------------------- screens

struct Theme {
  // top and bottom are the backdrop gradient ends; accent colours the title and, scaled down, the
  // panel frames.
  Color top, bottom, accent;
  const char* title;
};

// Soft clouds over a vertical gradient.
void backdrop(Canvas& c, const Theme& t, uint32_t seed) {
  // Clouds appear only where the noise passes 0.45, with alpha (n - 0.45) * 260 capped at 70: n =
  // 0.6 gives 39.
  c.gradient_v(0, 0, c.width(), c.height(), t.top, t.bottom);
  c.shade(0, 0, c.width(), c.height(), [&](int x, int y) {
    float n = ag::fbm(x / 60.0f, y / 40.0f, 4, seed);
    uint8_t a = uint8_t(std::max(0.0f, n - 0.45f) * 260.0f);
    return Color(255, 255, 255, std::min<uint8_t>(a, 70));
  });
  c.noise(0, 0, c.width(), c.height(), 4, seed + 1);
}

void panel(Canvas& c, int x, int y, int w, int h, Color frame) {
  // Each rectangle overwrites the middle of the one before, leaving a 1-pixel black line and a
  // 2-pixel frame ring around the panel colour.
  c.clear_rect(x - 3, y - 3, w + 6, h + 6, Color(0, 0, 0));
  c.clear_rect(x - 2, y - 2, w + 4, h + 4, frame);
  c.clear_rect(x, y, w, h, kPanel);
}

// Close button in the top right corner (the quit tap).
void close_button(Canvas& c) {
  // Spans x 290 to 317 on a 320-pixel screen.
  c.clear_rect(290, 1, 28, 14, Color(0, 0, 0));
  c.clear_rect(291, 2, 26, 12, Color(170, 50, 50));
  c.line(299, 4, 308, 12, Color(255, 255, 255), 1.6f);
  c.line(308, 4, 299, 12, Color(255, 255, 255), 1.6f);
}

// A broom lying on its side, 36 x 14, from x, y.
void broom_icon(Canvas& c, int x, int y) {
  // Handle, bristle head, four bristle strokes, then the binding over the joint.
  c.line(float(x + 1), float(y + 5), float(x + 22), float(y + 8), Color(170, 120, 70), 2.2f);
  std::vector<float> head = {float(x + 20), float(y + 5),  float(x + 35), float(y + 1),
                             float(x + 35), float(y + 14), float(x + 20), float(y + 11)};
  c.fill_polygon(head, Color(235, 195, 85));
  for (int i = 0; i < 4; ++i)
    c.line(float(x + 24), float(y + 7 + i - 1.5f), float(x + 35), float(y + 2 + 3.5f * i),
           Color(170, 130, 40), 1.0f);
  c.fill_rect(x + 19, y + 5, 3, 7, Color(150, 60, 40));
}

void play_background(int mode) {
  // mode picks a theme and must be 0, 1 or 2.
  const Theme themes[3] = {
      {Color(20, 70, 110), Color(10, 30, 60), Color(90, 200, 230), "ARCADE"},
      {Color(70, 30, 100), Color(30, 12, 50), Color(200, 130, 240), "TACTIC"},
      {Color(110, 40, 30), Color(50, 14, 20), Color(250, 150, 80), "TWO PLAYERS"},
  };
  const Theme& t = themes[mode];
  Canvas c(320, 240);
  // A seed for each mode, so the cloud patterns differ.
  backdrop(c, t, 100 + uint32_t(mode));
  text_shadow(c, 8, 4, std::string("PAIRGAME ") + t.title, t.accent);
  close_button(c);
  // Score line.
  panel(c, 8, 18, 262, 18, ag::scale(t.accent, 0.6f));
  // Field: five columns of 52 from x 13, seven rows of 26 from y 54.
  panel(c, 11, 46, 264, 192, ag::scale(t.accent, 0.7f));
  // Right column: time or moves, then the broom.
  panel(c, 270, 46, 46, 192, ag::scale(t.accent, 0.6f));
  c.clear_rect(270, 58, 46, 1, ag::scale(t.accent, 0.4f));
  // The separator and the broom sit higher in mode 0 than in mode 1; mode 2 shows the player marks
  // instead.
  if (mode == 0) {
    c.clear_rect(272, 108, 42, 1, ag::scale(t.accent, 0.4f));
    broom_icon(c, 275, 115);
  } else if (mode == 1) {
    c.clear_rect(272, 192, 42, 1, ag::scale(t.accent, 0.4f));
    broom_icon(c, 275, 200);
  } else {
    // Who is who: the two marks.
    c.clear_rect(272, 114, 42, 1, ag::scale(t.accent, 0.4f));
    c.fill_circle(283, 130, 5.5f, Color(40, 160, 255));
    c.fill_circle(303, 130, 5.5f, Color(255, 90, 70));
    ag::draw_text(c, 281, 127, "1", Color(255, 255, 255));
    ag::draw_text(c, 301, 127, "2", Color(255, 255, 255));
    ag::draw_text(c, 275, 146, "VS", t.accent, 2);
  }
  save_png(c, "background" + std::to_string(mode) + ".png");
}

void make_window() {
  Canvas c(260, 48, kPanel);
  c.frame_rect(0, 0, 260, 48, Color(255, 210, 90), 2);
  c.frame_rect(3, 3, 254, 42, Color(140, 110, 50), 1);
  save_png(c, "window.png");
}

// The four elements large, for the title screens.
void element_row(Canvas& c, int cx, int y, int size) {
  // Elements are size + 6 apart and centred on cx: size 26 at cx 160 starts at 99 and ends at 221.
  for (int i = 0; i < 4; ++i) {
    Canvas e = element_art(i, size, size);
    c.blit(e, cx - 2 * (size + 6) + i * (size + 6) + 3, y);
  }
}

void make_splash() {
  Theme t{Color(30, 50, 110), Color(12, 16, 40), Color(255, 210, 90), ""};
  Canvas c(320, 240);
  backdrop(c, t, 7);
  text_shadow(c, 32, 14, "PAIRGAME", Color(255, 214, 100), 4);
  text_centred(c, 160, 52, "STEP ON PAIRS, KEEP YOUR FOOTING", Color(200, 220, 255));
  // At size 14 the row spans x 239 to 313.
  element_row(c, 276, 84, 14);
  // Menu panel: title at y 96, seven items from y 113, centred on x 133.
  panel(c, 46, 90, 176, 126, Color(150, 120, 60));
  // Two pairs on the right, like on the field.
  for (int i = 0; i < 3; ++i) {
    // Three framed boxes at y 120, 154 and 188, each with two elements whose kinds shift by one
    // per box.
    int y = 120 + i * 34;
    c.clear_rect(244, y - 4, 66, 30, kPanel);
    c.frame_rect(243, y - 5, 68, 32, Color(150, 120, 60), 1);
    c.blit(element_art((i + 1) % 4, 22, 24), 252, y);
    c.blit(element_art((i + 2) % 4, 22, 24), 276, y);
  }
  ag::draw_text(c, 236, 226, "ENTER: GO", Color(170, 180, 220));
  save_png(c, "splash.png");
}

void make_logo() {
  // Black, not the panel colour, so save_png_on flattens it onto black.
  Canvas c(320, 240, Color(0, 0, 0));
  c.gradient_radial(0, 0, 320, 240, 160, 110, 170, Color(40, 50, 110), Color(0, 0, 0));
  text_shadow(c, 32, 70, "PAIRGAME", Color(255, 214, 100), 4);
  element_row(c, 160, 120, 26);
  text_centred(c, 160, 168, "A PAIR-CLEARING PUZZLE", Color(200, 220, 255));
  text_centred(c, 160, 220, "MADE FOR THE HANDHELD", Color(110, 120, 160));
  save_png_on(c, "logo.png", Color(0, 0, 0));
}

void make_help() {
  Canvas c(320, 240, kPanel);
  c.frame_rect(0, 0, 320, 240, kFrame, 2);
  // Lines fall every 24 pixels along each diagonal, at alpha 6.
  c.shade(2, 2, 316, 236, [](int x, int y) {
    // Faint diagonal lines, kept off the text rows' colour.
    return ((x + y) % 24 == 0) ? Color(255, 255, 255, 6) : Color(0, 0, 0, 0);
  });
  close_button(c);
  save_png(c, "help.png");
}

void make_roadmap() {
  const int w = 120, h = 178;
  Canvas c(w, h, kPanel);
  c.frame_rect(0, 0, w, h, Color(255, 210, 90), 2);
  const char* labels[7] = {"2000", "4000", "8000", "16000", "32000", "64000", "128000"};
  // The road: a winding line through the seven stops at (38, 132 - 20i).
  for (int i = 0; i < 6; ++i)
    c.line(42, float(136 - 20 * i), 42, float(136 - 20 * (i + 1)), Color(120, 100, 60), 3);
  // Stop i sits at y 132 - 20i, from 2000 at the bottom (y 132) to 128000 at the top (y 12).
  for (int i = 0; i < 7; ++i) {
    int y = 132 - 20 * i;
    c.clear_rect(36, y - 2, 12, 12, Color(200, 180, 120));
    c.clear_rect(38, y, 8, 8, Color(50, 40, 30));
    ag::draw_text(c, 54, y, labels[i], Color(230, 230, 250));
  }
  ag::draw_text(c, 24, 150, "MILESTONE", Color(255, 214, 100));
  ag::draw_text(c, 20, 164, "WELL DONE!", Color(170, 220, 170));
  save_png(c, "roadmap.png");
}

// ---------------------------------------------------------------- sounds

void save_wav(ag::Sound& s, int n) {
  // Every effect is normalized to 0.8 and faded at both ends before writing.
  ag::normalize(s, 0.8f);
  ag::fade_edges(s);
  std::string path = g_out + "/data/sound/sfx" + std::to_string(n) + ".wav";
  if (!ag::write_wav(s, path)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    g_ok = false;
  }
}

void make_sounds() {
  {  // 1: a pair taken, a bright rising chime
    ag::Sound s(22050, 1, 0.3f);
    ag::Envelope env{0.003f, 0.08f, 0.4f, 0.1f};
    ag::add_tone(s, 0.0f, 0.12f, ag::note_freq(79), ag::note_freq(79), ag::Wave::Triangle, 0.6f, env);
    ag::add_tone(s, 0.06f, 0.2f, ag::note_freq(86), ag::note_freq(86), ag::Wave::Triangle, 0.6f, env);
    ag::add_tone(s, 0.06f, 0.2f, ag::note_freq(98), ag::note_freq(98), ag::Wave::Sine, 0.2f, env);
    save_wav(s, 1);
  }
  {  // 2: refused step or a menu move, a short dull blip
    ag::Sound s(22050, 1, 0.1f);
    ag::Envelope env{0.002f, 0.03f, 0.3f, 0.03f};
    ag::add_tone(s, 0.0f, 0.09f, 300.0f, 180.0f, ag::Wave::Square, 0.35f, env);
    ag::add_tone(s, 0.0f, 0.09f, 150.0f, 90.0f, ag::Wave::Sine, 0.5f, env);
    save_wav(s, 2);
  }
  {  // 3: the field moves down, a soft thud
    ag::Sound s(22050, 1, 0.3f);
    ag::Envelope env{0.002f, 0.12f, 0.2f, 0.1f};
    ag::add_tone(s, 0.0f, 0.28f, 170.0f, 55.0f, ag::Wave::Sine, 0.9f, env);
    ag::add_noise(s, 0.0f, 0.12f, 1800.0f, 300.0f, 0.35f, ag::Envelope{0.001f, 0.05f, 0.1f, 0.05f}, 3);
    save_wav(s, 3);
  }
  {  // 4: warning tick before the scroll
    ag::Sound s(22050, 1, 0.07f);
    ag::Envelope env{0.001f, 0.02f, 0.2f, 0.02f};
    ag::add_tone(s, 0.0f, 0.05f, 1760.0f, 1760.0f, ag::Wave::Square, 0.3f, env);
    ag::add_tone(s, 0.0f, 0.05f, 880.0f, 880.0f, ag::Wave::Sine, 0.3f, env);
    save_wav(s, 4);
  }
  {  // 5: broom, a sweeping swoosh
    ag::Sound s(22050, 1, 0.5f);
    ag::add_noise(s, 0.0f, 0.45f, 400.0f, 5000.0f, 0.9f, ag::Envelope{0.08f, 0.2f, 0.5f, 0.15f}, 5);
    ag::add_tone(s, 0.05f, 0.35f, 300.0f, 900.0f, ag::Wave::Sine, 0.15f, ag::Envelope{0.05f, 0.1f, 0.5f, 0.1f});
    save_wav(s, 5);
  }
}

// Copies the bytes unchanged; false when the source cannot be opened or the write fails.
bool copy_text(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  return ag::write_file(to, ss.str());
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 for usage, 1 for a folder that cannot be made or any failed write.
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  g_out = argv[1];
  // All three folders are made before anything is written.
  for (const char* d : {"/data/graphics", "/data/sound", "/data/text"})
    if (!ag::make_dirs(g_out + d)) {
      std::fprintf(stderr, "cannot create %s%s\n", g_out.c_str(), d);
      return 1;
    }
  make_elements();
  make_cursors();
  make_markers();
  make_particles();
  make_movecount();
  make_font();
  make_keyboard();
  for (int m = 0; m < 3; ++m) play_background(m);
  make_window();
  make_splash();
  make_logo();
  make_help();
  make_roadmap();
  make_sounds();
  // The source path is relative to the working directory.
  if (!copy_text("assets/help.txt", g_out + "/data/text/help.txt")) {
    std::fprintf(stderr, "cannot copy the help text\n");
    g_ok = false;
  }
  return g_ok ? 0 : 1;
}
