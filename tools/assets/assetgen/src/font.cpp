/*
 * Builds the 8x8 bitmap font from hand-drawn text grids and draws text with it. A lazily built
 * table turns each grid row into a byte whose high bit is the leftmost column; glyph lookup, the
 * packed export and the inked-extent calculation all read it. Text is drawn either in fixed
 * 8-column cells or with proportional advances trimmed to each glyph's inked columns, painting
 * each set bit as a scale x scale block through fill_rect. Two builders lay out glyph ranges as
 * sheets: one separated by marker runs on a top row, one in a fixed grid.
 */
#include "assetgen/font.h"

#include <algorithm>

#include "font_source.h"

namespace ag {

namespace {

// Codes absent from the source stay blank and undefined. Rows may be shorter than 8 characters,
// since the loop stops at the terminator; only '#' is ink, and a repeated code overwrites the
// earlier entry.
struct Table {
    Glyph8 glyphs[256] = {};
    bool defined[256] = {};
    Table() {
        for (int k = 0; k < kFont8x8Count; ++k) {
            const GlyphSource& g = kFont8x8[k];
            defined[g.code] = true;
            for (int r = 0; r < 8; ++r) {
                uint8_t bits = 0;
                for (int c = 0; c < 8 && g.rows[r][c]; ++c)
                    if (g.rows[r][c] == '#') bits |= uint8_t(0x80 >> c);
                glyphs[g.code][r] = bits;
            }
        }
    }
};

// A function-local static, so the table is built once, on the first call.
const Table& table() {
    static const Table t;
    return t;
}

}  // namespace

const Glyph8& glyph8(unsigned char c) { return table().glyphs[c]; }
bool has_glyph8(unsigned char c) { return table().defined[c]; }

// Byte c*8+r holds row r of glyph c.
std::array<uint8_t, 2048> font8x8_table() {
    std::array<uint8_t, 2048> out{};
    for (int c = 0; c < 256; ++c)
        for (int r = 0; r < 8; ++r) out[size_t(c) * 8 + r] = table().glyphs[c][r];
    return out;
}

// OR-ing all rows gives the inked columns of the whole glyph; ink only in columns 2 to 5 returns
// (2,5). A blank glyph returns (0,-1), and callers test right < left for it.
std::pair<int, int> glyph8_extent(unsigned char c) {
    uint8_t all = 0;
    for (uint8_t row : glyph8(c)) all |= row;
    if (!all) return {0, -1};
    int left = 0, right = 7;
    while (!(all & (0x80 >> left))) ++left;
    while (!(all & (0x80 >> right))) --right;
    return {left, right};
}

namespace {
// Column from_col lands at x, so passing the left extent trims leading blank columns.
void put_glyph(Canvas& c, int x, int y, unsigned char ch, Color color, int scale, int from_col) {
    const Glyph8& g = glyph8(ch);
    for (int r = 0; r < 8; ++r)
        for (int col = from_col; col < 8; ++col)
            if (g[r] & (0x80 >> col))
                c.fill_rect(x + (col - from_col) * scale, y + r * scale, scale, scale, color);
}
}  // namespace

// Every byte, undefined ones included, advances 8*scale; a newline returns the pen to x and moves
// down one glyph height. Returns the pen x after the last character.
int draw_text(Canvas& c, int x, int y, const std::string& text, Color color, int scale) {
    int pen = x;
    for (unsigned char ch : text) {
        if (ch == '\n') { pen = x; y += 8 * scale; continue; }
        put_glyph(c, pen, y, ch, color, scale, 0);
        pen += 8 * scale;
    }
    return pen;
}

namespace {
// Blank glyphs such as space advance 4*scale with no spacing; others advance their inked width
// plus spacing.
int advance_prop(unsigned char ch, int scale, int spacing) {
    auto e = glyph8_extent(ch);
    if (e.second < e.first) return 4 * scale;
    return (e.second - e.first + 1) * scale + spacing;
}
}  // namespace

int draw_text_prop(Canvas& c, int x, int y, const std::string& text, Color color, int scale,
                   int spacing) {
    int pen = x;
    for (unsigned char ch : text) {
        if (ch == '\n') { pen = x; y += 8 * scale; continue; }
        auto e = glyph8_extent(ch);
        if (e.second >= e.first) put_glyph(c, pen, y, ch, color, scale, e.first);
        pen += advance_prop(ch, scale, spacing);
    }
    return pen;
}

// Returns the widest line, using the same advances as draw_text_prop so measurement matches
// drawing.
int text_width_prop(const std::string& text, int scale, int spacing) {
    int w = 0, best = 0;
    for (unsigned char ch : text) {
        if (ch == '\n') { best = std::max(best, w); w = 0; continue; }
        w += advance_prop(ch, scale, spacing);
    }
    return std::max(best, w);
}

// A first pass sizes the sheet with the same width rule as the drawing pass. Row 0 holds a marker
// run before the first glyph and after each glyph; glyphs start on row 1, and blank ones reserve
// 3*scale. Example: scale 1, run 1, pad 1 and one glyph 5 wide give width 8.
Canvas marker_font(unsigned char first, unsigned char last, Color ink, Color key, Color marker,
                   int scale, int marker_run, int pad) {
    int width = marker_run;
    for (int ch = first; ch <= last; ++ch) {
        auto e = glyph8_extent(static_cast<unsigned char>(ch));
        int gw = e.second >= e.first ? (e.second - e.first + 1) * scale : 3 * scale;
        width += gw + pad + marker_run;
    }
    const int height = 8 * scale + 1;
    Canvas c(width, height, key.with_alpha(255));
    int x = 0;
    c.clear_rect(x, 0, marker_run, 1, marker.with_alpha(255));
    x += marker_run;
    for (int ch = first; ch <= last; ++ch) {
        auto e = glyph8_extent(static_cast<unsigned char>(ch));
        int gw = e.second >= e.first ? (e.second - e.first + 1) * scale : 3 * scale;
        if (e.second >= e.first)
            put_glyph(c, x, 1, static_cast<unsigned char>(ch), ink.with_alpha(255), scale, e.first);
        x += gw + pad;
        c.clear_rect(x, 0, marker_run, 1, marker.with_alpha(255));
        x += marker_run;
    }
    return c;
}

// Each glyph goes into its own transparent cell first, so ink past the cell is clipped rather than
// spilling into neighbours, then the cell is blended in. Rows are the glyph count divided by
// per_row, rounded up.
Canvas grid_font(unsigned char first, unsigned char last, int cell_w, int cell_h, int per_row,
                 Color ink, Color background, int scale, int ox, int oy) {
    int count = last - first + 1;
    int rows = (count + per_row - 1) / per_row;
    Canvas c(cell_w * per_row, cell_h * rows, background);
    for (int k = 0; k < count; ++k) {
        Canvas cell(cell_w, cell_h, Color(0, 0, 0, 0));
        put_glyph(cell, ox, oy, static_cast<unsigned char>(first + k), ink, scale, 0);
        c.blit(cell, (k % per_row) * cell_w, (k / per_row) * cell_h, true);
    }
    return c;
}

}  // namespace ag
