// Draws every picture of the two puzzle programs:
//   nonogram:   image.bmp menu.bmp setback.bmp digit.bmp tevi.bmp
//   pathpuzzle: path_image.png path_back.png path_tevi.png
// Usage: make_pictures OUTPUT_DIR
#include <cstdio>
#include <string>

#include "assetgen/assetgen.h"

using ag::Canvas;
using ag::Color;

namespace {

const Color KEY(0, 255, 0);              // transparent on the BMP pictures
const Color CLEAR(0, 0, 0, 0);           // transparent on the PNG pictures
const Color WHITE(255, 255, 255);
const Color INK(34, 38, 52);

// Digits of our own, '#' set: 5 x 7 for single numbers, 3 x 7 for the pairs
// of a two-digit clue.
const char* const DIGIT5[10][7] = {
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"####.", "....#", "....#", ".###.", "....#", "....#", "####."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."},
};
const char* const DIGIT3[10][7] = {
    {"###", "#.#", "#.#", "#.#", "#.#", "#.#", "###"},
    {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"},
    {"###", "..#", "..#", "###", "#..", "#..", "###"},
    {"###", "..#", "..#", "###", "..#", "..#", "###"},
    {"#.#", "#.#", "#.#", "###", "..#", "..#", "..#"},
    {"###", "#..", "#..", "###", "..#", "..#", "###"},
    {"###", "#..", "#..", "###", "#.#", "#.#", "###"},
    {"###", "..#", "..#", ".#.", ".#.", ".#.", ".#."},
    {"###", "#.#", "#.#", "###", "#.#", "#.#", "###"},
    {"###", "#.#", "#.#", "###", "..#", "..#", "###"},
};

void Glyph(Canvas& c, const char* const rows[7], int x, int y, Color ink,
           int scale = 1) {
  for (int r = 0; r < 7; ++r)
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == '#') c.clear_rect(x + i * scale, y + r * scale, scale, scale, ink);
}

// A clue number, 0 to 15, centred in a 10 x 10 cell.
void ClueNumber(Canvas& c, int n, int x, int y, Color ink) {
  if (n < 10) {
    Glyph(c, DIGIT5[n], x + 3, y + 2, ink);
  } else {
    Glyph(c, DIGIT3[n / 10], x + 1, y + 2, ink);
    Glyph(c, DIGIT3[n % 10], x + 5, y + 2, ink);
  }
}

bool Save(bool ok, const std::string& path) {
  if (!ok) std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
  return ok;
}

// ---- nonogram ----

// The panel's 5 x 5 tile: a quiet blue weave.
Color PanelColour(int x, int y) {
  int u = x % 5, v = y % 5;
  if (u == 0 && v == 0) return Color(92, 128, 170);
  if (u == v || u + v == 4) return Color(64, 96, 140);
  return Color(56, 86, 128);
}

// The two grid tiles: the colours of the clue strips with a fine edge.
void GridTile(Canvas& c, int x, Color base) {
  c.clear_rect(x, 0, 10, 10, base);
  Color edge = ag::scale(base, 0.86f);
  c.clear_rect(x + 9, 0, 1, 10, edge);
  c.clear_rect(x, 9, 10, 1, edge);
}

Canvas NonogramImage() {
  Canvas c(160, 50, KEY);
  // Title, 80 x 30 on the panel's weave; the top-left 5 x 5 stays plain
  // weave because the panel is tiled from it.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) c.set(x, y, PanelColour(x, y));
  const char* title = "NONOGRAM";
  int w = ag::text_width_prop(title);
  int tx = (80 - w) / 2, ty = 12;
  ag::draw_text_prop(c, tx + 1, ty + 1, title, Color(20, 30, 50));
  ag::draw_text_prop(c, tx, ty, title, Color(250, 240, 200));
  // A little clue row above the name: filled and empty cells.
  const char* cells = "##.#.###";
  for (int i = 0; cells[i]; ++i) {
    Color cell = cells[i] == '#' ? Color(250, 240, 200) : Color(90, 120, 160);
    c.clear_rect(tx + 4 + 6 * i, 5, 5, 5, cell);
  }
  c.clear_rect(tx, 22, w, 1, Color(250, 240, 200));

  GridTile(c, 80, Color(196, 212, 172));
  GridTile(c, 90, Color(179, 207, 206));
  // Filled mark: a dark square with a lighter top-left edge.
  c.clear_rect(101, 1, 8, 8, Color(40, 44, 70));
  c.clear_rect(101, 1, 8, 1, Color(90, 96, 130));
  c.clear_rect(101, 1, 1, 8, Color(90, 96, 130));
  // Cross mark.
  for (int i = 0; i < 6; ++i) {
    c.set(112 + i, 2 + i, Color(190, 40, 40));
    c.set(117 - i, 2 + i, Color(190, 40, 40));
    c.set(112 + i, 3 + i, Color(150, 30, 30));
    c.set(117 - i, 3 + i, Color(150, 30, 30));
  }
  // Eight cursor frames: a frame that glows and fades.
  for (int f = 0; f < 8; ++f) {
    float t = f < 4 ? f / 3.0f : (7 - f) / 3.0f;
    Color ring = ag::mix(Color(220, 30, 30), Color(255, 200, 40), t);
    c.frame_rect(80 + 10 * f, 10, 10, 10, ring, 1);
    c.frame_rect(81 + 10 * f, 11, 8, 8, ag::scale(ring, 0.7f), 1);
  }
  // Clue numbers 0 to 15, blue (line matches) and red (does not).
  for (int n = 0; n < 16; ++n) {
    ClueNumber(c, n, 10 * n, 30, Color(30, 60, 200));
    ClueNumber(c, n, 10 * n, 40, Color(200, 30, 40));
  }
  return c;
}

Canvas NonogramMenu() {
  Canvas c(160, 74, KEY);
  const char* items[4] = {"Select Game", "New Game", "Option", "Quit Game"};
  for (int half = 0; half < 2; ++half) {
    int x0 = 80 * half;
    c.clear_rect(x0, 0, 80, 74, Color(30, 44, 80));
    c.frame_rect(x0, 0, 80, 74, Color(150, 170, 210));
    for (int i = 0; i < 4; ++i) {
      int y = 1 + 18 * i;
      Color ink = Color(225, 230, 240);
      if (half == 1) {
        c.clear_rect(x0 + 2, y + 1, 76, 16, Color(250, 210, 80));
        ink = Color(30, 30, 40);
      }
      int spacing = ag::text_width_prop(items[i]) > 72 ? 0 : 1;
      int w = ag::text_width_prop(items[i], 1, spacing);
      ag::draw_text_prop(c, x0 + (80 - w) / 2, y + 5, items[i], ink, 1, spacing);
    }
  }
  return c;
}

Canvas Setback() { return Canvas(10, 10, Color(40, 90, 220)); }

Canvas Digits() {
  Canvas c(100, 13, KEY);
  for (int d = 0; d < 10; ++d) Glyph(c, DIGIT5[d], 10 * d + 2, 3, INK);
  return c;
}

// The maker's handle, 50 x 10.
void Handle(Canvas& c, Color ink, Color shade) {
  const char* name = "mokan";
  int w = ag::text_width_prop(name);
  int x = (50 - w) / 2 + 3;
  c.clear_rect(x - 7, 3, 4, 4, ink);
  ag::draw_text_prop(c, x + 1, 2, name, shade);
  ag::draw_text_prop(c, x, 1, name, ink);
}

Canvas Tevi() {
  Canvas c(50, 10, KEY);
  Handle(c, Color(250, 240, 200), Color(20, 30, 50));
  return c;
}

// ---- path puzzle ----

struct Size { int pitch, tileY, cursorY; };
const Size SIZES[3] = {{37, 0, 92}, {31, 36, 130}, {27, 66, 160}};

const Color BOARD(238, 226, 196);
const Color PATH(56, 120, 200);
const Color PATH_EDGE(30, 70, 140);

// One tile, n x n at (x, y): code k of the tile row (0 chip, 1 start, 2-11
// path pieces; see the cell codes of the board).
void Tile(Canvas& c, int k, int x, int y, int n) {
  float cx = x + n / 2.0f, cy = y + n / 2.0f;
  if (k == 0) {
    c.fill_circle(cx + 1, cy + 1, n * 0.40f, Color(0, 0, 0, 90));
    c.fill_circle(cx, cy, n * 0.40f, Color(24, 24, 28));
    c.fill_circle(cx - n * 0.12f, cy - n * 0.12f, n * 0.12f, Color(90, 90, 100));
    return;
  }
  if (k == 1) {
    c.fill_circle(cx, cy, n * 0.40f, PATH_EDGE);
    c.fill_circle(cx, cy, n * 0.32f, Color(120, 200, 120));
    c.fill_circle(cx, cy, n * 0.12f, Color(250, 250, 240));
    return;
  }
  // Which sides the piece reaches: up, right, down, left.
  const bool sides[12][4] = {
      {}, {},
      {false, true, false, true},   // left-right
      {true, false, true, false},   // up-down
      {true, true, false, false},   // up-right
      {false, true, true, false},   // down-right
      {false, false, true, true},   // down-left
      {true, false, false, true},   // up-left
      {true, false, false, false},  // head, open upwards
      {false, true, false, false},  // head, open to the right
      {false, false, true, false},  // head, open downwards
      {false, false, false, true},  // head, open to the left
  };
  const bool* s = sides[k];
  bool straight = k == 2 || k == 3;
  int mid = n / 2;  // n is even: the band is centred on a pixel boundary
  int band = (n / 3) & ~1;
  for (int pass = 0; pass < 2; ++pass) {
    Color col = pass == 0 ? PATH_EDGE : PATH;
    int b = pass == 0 ? band : band - 4;
    int h = b / 2;
    if (!straight) c.fill_circle(x + mid, y + mid, float(h), col);
    if (s[0]) c.clear_rect(x + mid - h, y, b, mid, col);
    if (s[2]) c.clear_rect(x + mid - h, y + mid, b, n - mid, col);
    if (s[3]) c.clear_rect(x, y + mid - h, mid, b, col);
    if (s[1]) c.clear_rect(x + mid, y + mid - h, n - mid, b, col);
  }
  if (k >= 8) {
    c.fill_circle(cx, cy, n * 0.30f, PATH_EDGE);
    c.fill_circle(cx, cy, n * 0.24f, Color(250, 200, 70));
  }
}

Canvas PathImage() {
  Canvas c(432, 190, CLEAR);
  for (const Size& s : SIZES) {
    int n = s.pitch - 1;
    for (int k = 0; k < 12; ++k) Tile(c, k, k * n, s.tileY, n);
    // Cursor frame 0: a red bracket at each corner, 2 pixels in, so the
    // frames of the next size (two rows lower) are never touched.
    int f = s.pitch + 1;
    int arm = f / 3;
    Color red(230, 30, 40);
    int a = 2, b = f - 4;  // first and last 2-pixel line of the bracket
    c.clear_rect(a, s.cursorY + a, arm, 2, red);
    c.clear_rect(a, s.cursorY + a, 2, arm, red);
    c.clear_rect(b + 2 - arm, s.cursorY + a, arm, 2, red);
    c.clear_rect(b, s.cursorY + a, 2, arm, red);
    c.clear_rect(a, s.cursorY + b, arm, 2, red);
    c.clear_rect(a, s.cursorY + b + 2 - arm, 2, arm, red);
    c.clear_rect(b + 2 - arm, s.cursorY + b, arm, 2, red);
    c.clear_rect(b, s.cursorY + b + 2 - arm, 2, arm, red);
  }
  // Stage digits, 14 x 14 each.
  for (int d = 0; d < 10; ++d) Glyph(c, DIGIT5[d], 76 + 14 * d + 2, 92, WHITE, 2);
  return c;
}

void Label(Canvas& c, int x, int y, const char* text, Color ink) {
  ag::draw_text_prop(c, x + 1, y + 1, text, Color(10, 20, 30));
  ag::draw_text_prop(c, x, y, text, ink);
}

void Button(Canvas& c, int x, int y, int w, int h, const char* text) {
  c.clear_rect(x, y, w, h, Color(150, 60, 50));
  c.frame_rect(x, y, w, h, Color(240, 200, 150));
  int tw = ag::text_width_prop(text);
  Label(c, x + (w - tw) / 2, y + (h - 7) / 2, text, Color(255, 245, 230));
}

Canvas PathBack() {
  Canvas c(320, 240, Color(40, 70, 60));
  c.shade(0, 0, 320, 240, [](int x, int y) {
    float v = ag::fbm(x / 40.0f, y / 40.0f, 3, 7);
    return ag::mix(Color(36, 64, 56), Color(56, 96, 80), v);
  });
  // The board: a frame and the cell colour under every board size.
  c.clear_rect(62, 21, 202, 202, Color(120, 84, 50));
  c.frame_rect(62, 21, 202, 202, Color(200, 160, 110), 2);
  c.clear_rect(66, 25, 194, 194, BOARD);
  // Stage tab with the number's box at (25, 36).
  c.clear_rect(8, 14, 48, 44, Color(120, 84, 50));
  c.frame_rect(8, 14, 48, 44, Color(200, 160, 110), 2);
  Label(c, 13, 20, "STAGE", Color(255, 240, 200));
  c.clear_rect(21, 32, 22, 22, Color(30, 30, 36));
  // Touch areas.
  Button(c, 271, 18, 40, 28, "RESET");
  Button(c, 277, 106, 26, 12, "QUIT");
  // Legends.
  Color ink(235, 240, 225);
  Label(c, 8, 78, "B / tap:", ink);
  Label(c, 8, 88, "start", ink);
  Label(c, 8, 104, "stick:", ink);
  Label(c, 8, 114, "slide", ink);
  Label(c, 8, 130, "SELECT:", ink);
  Label(c, 8, 140, "reset", ink);
  Label(c, 8, 156, "START:", ink);
  Label(c, 8, 166, "quit", ink);
  Label(c, 268, 60, "Fill", ink);
  Label(c, 268, 70, "every", ink);
  Label(c, 268, 80, "cell", ink);
  return c;
}

Canvas PathTevi() {
  Canvas c(50, 10, CLEAR);
  Handle(c, Color(250, 240, 200), Color(20, 30, 50));
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_pictures OUTPUT_DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  if (!ag::make_dirs(dir)) return 1;
  bool ok = true;
  ok &= Save(ag::write_bmp(NonogramImage(), dir + "/image.bmp"), "image.bmp");
  ok &= Save(ag::write_bmp(NonogramMenu(), dir + "/menu.bmp"), "menu.bmp");
  ok &= Save(ag::write_bmp(Setback(), dir + "/setback.bmp"), "setback.bmp");
  ok &= Save(ag::write_bmp(Digits(), dir + "/digit.bmp"), "digit.bmp");
  ok &= Save(ag::write_bmp(Tevi(), dir + "/tevi.bmp"), "tevi.bmp");
  ok &= Save(ag::write_png(PathImage(), dir + "/path_image.png", true), "path_image.png");
  ok &= Save(ag::write_png(PathBack(), dir + "/path_back.png", false), "path_back.png");
  ok &= Save(ag::write_png(PathTevi(), dir + "/path_tevi.png", true), "path_tevi.png");
  return ok ? 0 : 1;
}
