// Makes minesweep's two pictures:
//   tiles.bmp  16 x 208: one column of 16 x 16 tiles: open and empty (y 0),
//              closed (16), flagged (32), open showing 0..8 (48 + 16 n),
//              mine (192)
//   other.bmp  128 x 64 on a magenta key (its top-left pixel): lost banner
//              (0, 0), won banner (0, 16), edge markers up (0, 32), left
//              (16, 32), down (0, 48), right (16, 48), cursor (32, 32)
// Usage: minesweep_assets OUTPUT_DIR
#include "assetgen/assetgen.h"

#include <cmath>
#include <cstdio>
#include <string>

using ag::Canvas;
using ag::Color;

namespace {

const int T = 16;
const int SS = 4;
const Color KEY(255, 0, 255);

const Color OPEN(200, 196, 184);
const Color OPEN_LINE(160, 156, 146);

Canvas openTile() {
  Canvas c(T, T, OPEN);
  c.noise(0, 0, T, T, 4, 11);
  c.clear_rect(0, 0, T, 1, OPEN_LINE);
  c.clear_rect(0, 0, 1, T, OPEN_LINE);
  return c;
}

Canvas closedTile() {
  Canvas c(T, T);
  c.gradient_v(0, 0, T, T, Color(116, 140, 178), Color(74, 96, 134));
  c.clear_rect(0, 0, T, 2, Color(170, 192, 224));
  c.clear_rect(0, 0, 2, T, Color(170, 192, 224));
  c.clear_rect(0, T - 2, T, 2, Color(40, 54, 80));
  c.clear_rect(T - 2, 0, 2, T, Color(40, 54, 80));
  c.set(0, T - 1, Color(170, 192, 224));
  c.set(T - 1, 0, Color(40, 54, 80));
  c.set(1, T - 2, Color(110, 130, 160));
  c.set(T - 2, 1, Color(110, 130, 160));
  return c;
}

Canvas flagTile() {
  Canvas c = closedTile();
  Canvas big(T * SS, T * SS);
  // Pole, foot and a waving red flag.
  big.line(8.5f * SS, 3.5f * SS, 8.5f * SS, 12.5f * SS, Color(30, 30, 30), 1.3f * SS);
  big.fill_rect(5 * SS, 12 * SS, 7 * SS, 1 * SS + SS / 2, Color(30, 30, 30));
  big.fill_polygon({8.5f * SS, 3.0f * SS, 3.2f * SS, 5.5f * SS, 8.5f * SS, 8.2f * SS},
                   Color(226, 30, 30));
  c.blit(big.downsampled(SS), 0, 0);
  return c;
}

Canvas numberTile(int n) {
  Canvas c = openTile();
  if (n == 0) return c;
  const Color colours[9] = {Color(0, 0, 0),       Color(24, 64, 220),  Color(20, 130, 40),
                            Color(210, 30, 30),   Color(30, 20, 130),  Color(130, 30, 20),
                            Color(20, 130, 140),  Color(20, 20, 20),   Color(100, 100, 100)};
  const std::string digit(1, static_cast<char>('0' + n));
  const auto extent = ag::glyph8_extent(static_cast<unsigned char>(digit[0]));
  const int w = extent.second - extent.first + 1;
  const int x = (T - w) / 2 - extent.first + 1;
  ag::draw_text(c, x, 4, digit, colours[n], 1);
  return c;
}

Canvas mineTile() {
  Canvas c = openTile();
  c.clear_rect(1, 1, T - 1, T - 1, Color(214, 70, 60));
  Canvas big(T * SS, T * SS);
  const float m = 8.5f * SS;
  for (int i = 0; i < 4; i++) {
    const float a = i * 3.14159265f / 4.0f;
    const float dx = std::cos(a) * 6.0f * SS, dy = std::sin(a) * 6.0f * SS;
    big.line(m - dx, m - dy, m + dx, m + dy, Color(20, 20, 20), 1.4f * SS);
  }
  big.fill_circle(m, m, 4.3f * SS, Color(20, 20, 20));
  big.fill_circle(m - 1.4f * SS, m - 1.4f * SS, 1.2f * SS, Color(235, 235, 235));
  c.blit(big.downsampled(SS), 0, 0);
  return c;
}

Canvas banner(const std::string& text, Color fill, Color edge) {
  Canvas big(128 * SS, 16 * SS);
  const float r = 6.0f * SS;
  // Rounded bar: the corners stay transparent, so (0, 0) is the key colour.
  big.fill_rect(static_cast<int>(r), 0, 128 * SS - 2 * static_cast<int>(r), 16 * SS, edge);
  big.fill_rect(0, static_cast<int>(r), 128 * SS, 16 * SS - 2 * static_cast<int>(r), edge);
  for (float cx : {r, 128 * SS - r})
    for (float cy : {r, 16 * SS - r}) big.fill_circle(cx, cy, r, edge);
  Canvas inner(128 * SS, 16 * SS);
  const float ri = r - 1.5f * SS;
  const int m = static_cast<int>(1.5f * SS);
  inner.fill_rect(static_cast<int>(r), m, 128 * SS - 2 * static_cast<int>(r), 16 * SS - 2 * m, fill);
  inner.fill_rect(m, static_cast<int>(r), 128 * SS - 2 * m, 16 * SS - 2 * static_cast<int>(r), fill);
  for (float cx : {r, 128 * SS - r})
    for (float cy : {r, 16 * SS - r}) inner.fill_circle(cx, cy, ri, fill);
  big.blit(inner, 0, 0);
  Canvas c = big.downsampled(SS);
  c.flatten_to_key(KEY);
  const int w = ag::text_width_prop(text, 1, 1);
  const int x = (128 - w) / 2, y = 4;
  ag::draw_text_prop(c, x + 1, y + 1, text, Color(20, 20, 20), 1, 1);
  ag::draw_text_prop(c, x, y, text, Color(255, 255, 255), 1, 1);
  return c;
}

// A small arrow pointing (dx, dy), in a 16 x 16 cell, hugging that edge.
Canvas marker(int dx, int dy) {
  Canvas c(T, T, KEY);
  const Color fill(255, 236, 120), edge(60, 40, 0);
  // Triangle: tip 2 pixels from the edge it points at.
  auto tri = [&](Canvas& k, Color col, int grow) {
    for (int i = 0; i <= 4 + grow; i++) {
      const int half = i;
      for (int j = -half; j <= half; j++) {
        int along = 2 - grow + i, across = 8 + j;
        int x, y;
        if (dy < 0) x = across - 1 + 0, y = along;
        else if (dy > 0) x = across - 1, y = T - 1 - along;
        else if (dx < 0) x = along, y = across - 1;
        else x = T - 1 - along, y = across - 1;
        if (k.inside(x, y)) k.set(x, y, col);
      }
    }
  };
  tri(c, edge, 1);
  tri(c, fill, 0);
  return c;
}

// A thin gold frame with a dark rim and short gold corners inside it: it
// covers only the two outer rings and the corners, so a flag (drawn from
// ring 3 inwards, away from the corners) stays in view under it.
Canvas cursor() {
  Canvas c(T, T, KEY);
  const Color gold(255, 214, 0), dark(40, 30, 0);
  c.frame_rect(0, 0, T, T, dark, 1);
  c.frame_rect(1, 1, T - 2, T - 2, gold, 1);
  for (int x : {2, T - 3})
    for (int y : {2, T - 3}) {
      const int dx = x == 2 ? 1 : -1, dy = y == 2 ? 1 : -1;
      for (int i = 0; i < 2; i++) {
        c.set(x + dx * i, y, gold);
        c.set(x, y + dy * i, gold);
      }
    }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  if (!ag::make_dirs(out)) return 1;

  Canvas tiles(T, 13 * T, Color(0, 0, 0));
  tiles.blit(openTile(), 0, 0, false);
  tiles.blit(closedTile(), 0, 16, false);
  tiles.blit(flagTile(), 0, 32, false);
  for (int n = 0; n <= 8; n++) tiles.blit(numberTile(n), 0, 48 + 16 * n, false);
  tiles.blit(mineTile(), 0, 192, false);

  Canvas other(128, 64, KEY);
  other.blit(banner("BOOM! YOU LOST", Color(196, 36, 30), Color(60, 8, 8)), 0, 0, false);
  other.blit(banner("YOU WON!", Color(40, 150, 60), Color(10, 50, 20)), 0, 16, false);
  other.blit(marker(0, -1), 0, 32, false);
  other.blit(marker(-1, 0), 16, 32, false);
  other.blit(cursor(), 32, 32, false);
  other.blit(marker(0, 1), 0, 48, false);
  other.blit(marker(1, 0), 16, 48, false);

  bool ok = ag::write_bmp(tiles, out + "/tiles.bmp");
  ok &= ag::write_bmp(other, out + "/other.bmp");
  if (!ok) {
    std::fprintf(stderr, "minesweep_assets: could not write every file\n");
    return 1;
  }
  return 0;
}
