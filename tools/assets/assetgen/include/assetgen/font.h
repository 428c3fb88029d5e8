// The project's own 8x8 pixel font and text drawing.
//
// The glyphs are drawn as text grids in font8x8_glyphs.cpp ('#' set, '.' clear),
// one per character code.  Every glyph is 8 rows of 8 pixels; most letters use
// a 6-pixel-wide cell with two-pixel strokes and a blank bottom row.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include "assetgen/canvas.h"

namespace ag {

using Glyph8 = std::array<uint8_t, 8>;  // rows from the top, bit 7 = leftmost pixel

// The glyph of a character code (all zero where the font has no glyph).
const Glyph8& glyph8(unsigned char c);
// True when the font defines a glyph for the code (even an empty one, like ' ').
bool has_glyph8(unsigned char c);
// The whole table: 256 glyphs x 8 bytes, leftmost pixel in the high bit.
std::array<uint8_t, 2048> font8x8_table();
// Leftmost and rightmost set column of a glyph (0..7); {0, -1} for an empty one.
std::pair<int, int> glyph8_extent(unsigned char c);

// Draws text in a fixed 8-pixel advance; set pixels are `scale` x `scale` squares.
// Newlines start a new line 8*scale pixels lower.  Returns the x after the text.
int draw_text(Canvas& c, int x, int y, const std::string& text, Color color, int scale = 1);
// Proportional variant: each glyph advances by its own width plus `spacing`
// (a space advances 4*scale).  Returns the x after the text.
int draw_text_prop(Canvas& c, int x, int y, const std::string& text, Color color,
                   int scale = 1, int spacing = 1);
int text_width_prop(const std::string& text, int scale = 1, int spacing = 1);

// Condensed variant of the 8x8 font, computed from its grids: each glyph keeps
// a subset of its columns, in order (doubled strokes become single ones,
// rounded flanks and the middles of diagonals are dropped; see
// font_condensed.cpp for the rules).  Letters come out three columns wide
// (M, W, m, w five), about half the width of the proportional 8x8 text.
struct CondensedGlyph {
    int width = 0;                 // columns; 0 for a glyph without ink (' ')
    std::array<int, 8> columns{};  // the 8x8 column each column is taken from
    Glyph8 rows{};                 // the pixels, bit 7 = the leftmost column
};
constexpr int kCondensedSpace = 3;  // advance of a space or an inkless glyph

// The derivation itself, for any 8x8 grid.  Source columns whose bit is set
// in `keep` (bit 7 = column 0) stay whatever the narrowest choice would do:
// for a glyph whose telling stroke that choice drops.
CondensedGlyph condense_glyph(const Glyph8& g, uint8_t keep = 0);
// condense_glyph of the font's own glyph (computed once).
const CondensedGlyph& condensed_glyph8(unsigned char c);
// Condensed text: each glyph advances by its width plus `spacing`.  Returns
// the x after the text.
int draw_text_condensed(Canvas& c, int x, int y, const std::string& text, Color color,
                        int scale = 1, int spacing = 1);
int text_width_condensed(const std::string& text, int scale = 1, int spacing = 1);
// Condensed strip font with a marker row, 9 rows high: one `marker` pixel on
// row 0 before, between and after the glyphs of codes first..last; each glyph
// in `ink` on `key` from row 1, followed by one clear column (an inkless
// glyph is kCondensedSpace blank columns; the first glyph's slot is at least
// that wide, since a reader advances a space by it).  The bottom-left pixel is
// `key`.  This is the layout of atomfield's "bitmaps/font.bmp".  `glyph_of`
// gives each code's glyph (the font's own condensed glyphs by default).
Canvas marker_font_condensed(unsigned char first, unsigned char last, Color ink, Color key,
                             Color marker,
                             const CondensedGlyph& (*glyph_of)(unsigned char) = condensed_glyph8);

// Strip font with a marker row: one row of `marker` runs on top separating the
// glyphs of codes first..last in order, each glyph drawn in `ink` on `key`
// below, `scale` pixels per font pixel, glyph height 8*scale (so the picture
// is 8*scale + 1 rows high).  Each glyph occupies its own proportional width;
// runs of `marker_run` pixels surround every glyph (one before the first, one
// after the last).  The bottom-left pixel is `key`.
Canvas marker_font(unsigned char first, unsigned char last, Color ink, Color key, Color marker,
                   int scale = 1, int marker_run = 1, int pad = 1);

// Grid font: cells of cell_w x cell_h, `per_row` cells a row, codes first..last
// in order; each glyph drawn at (ox, oy) inside its cell with `scale`.
Canvas grid_font(unsigned char first, unsigned char last, int cell_w, int cell_h, int per_row,
                 Color ink, Color background, int scale = 1, int ox = 0, int oy = 0);

}  // namespace ag
