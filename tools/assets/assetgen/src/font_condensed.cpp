// The condensed font: every glyph of the 8x8 font with its doubled strokes
// merged, computed column by column from the 8x8 grids (nothing is drawn
// again by hand).
//
// A condensed glyph keeps some of the source glyph's columns, in order, and
// drops the rest.  Adjacent identical columns form a group (a two-pixel
// vertical stroke is a group of two); for each group we choose how many of its
// columns stay.  A choice is acceptable when
//   - every row keeps its number of ink runs (no gap closes, no stroke is lost);
//   - a dropped group between two kept columns lies in between them: each of
//     its pixels is in one of them, and each pixel both share is in it (the
//     middle of a diagonal, or the inner edge of a rounded stroke);
//   - a dropped group at the glyph's edge is the rounding of the stroke next to
//     it: one vertical run of two or more pixels, inside that stroke, which
//     goes on above and below it;
//   - at least half the glyph's width (rounded up) stays, so bars and dots
//     keep a shape;
//   - the columns the caller asks to keep stay.
// Among acceptable choices the narrowest wins, then the one with the fewest
// repeated columns, then the one whose dropped edges lose the fewest pixels,
// then the one whose repeated columns carry the least ink, then the one that
// keeps more columns further left.
#include <algorithm>
#include <array>
#include <vector>

#include "assetgen/font.h"

namespace ag {

namespace {

// Column masks: bit r set when row r of the column is ink.
using Column = uint8_t;

Column column_of(const Glyph8& g, int col) {
    Column m = 0;
    for (int r = 0; r < 8; ++r)
        if (g[r] & (0x80 >> col)) m |= Column(1u << r);
    return m;
}

int ink_runs(uint8_t row_bits, const std::vector<int>& cols) {
    int runs = 0;
    bool prev = false;
    for (int c : cols) {
        bool on = row_bits & (0x80 >> c);
        if (on && !prev) ++runs;
        prev = on;
    }
    return runs;
}

int popcount(unsigned v) {
    int n = 0;
    for (; v; v &= v - 1) ++n;
    return n;
}

bool subset(Column a, Column b) { return (a & ~b) == 0; }

// One contiguous run of at least two pixels, strictly inside `stroke`, which
// has ink right above and right below it.
bool rounding_of(Column flank, Column stroke) {
    if (!flank || (flank & ~stroke) || flank == stroke) return false;
    int top = 0, bottom = 7;
    while (!(flank & (1u << top))) ++top;
    while (!(flank & (1u << bottom))) --bottom;
    if (bottom - top + 1 != popcount(flank) || bottom == top) return false;
    return top > 0 && bottom < 7 && (stroke & (1u << (top - 1))) && (stroke & (1u << (bottom + 1)));
}

struct Group {
    int first;  // source column
    int size;
    Column col;
};

struct Score {
    int width, repeats, lost, repeat_ink;
    std::vector<int> counts;
    bool better_than(const Score& o) const {
        if (width != o.width) return width < o.width;
        if (repeats != o.repeats) return repeats < o.repeats;
        if (lost != o.lost) return lost < o.lost;
        if (repeat_ink != o.repeat_ink) return repeat_ink < o.repeat_ink;
        return counts > o.counts;
    }
};

}  // namespace

CondensedGlyph condense_glyph(const Glyph8& g, uint8_t keep) {
    CondensedGlyph out;
    std::array<Column, 8> cols{};
    for (int c = 0; c < 8; ++c) cols[c] = column_of(g, c);
    int left = 0, right = 7;
    while (left < 8 && !cols[left]) ++left;
    if (left == 8) return out;
    while (!cols[right]) --right;
    const int min_width = (right - left + 2) / 2;

    std::vector<Group> groups;
    for (int c = left; c <= right; ++c) {
        if (!groups.empty() && groups.back().col == cols[c])
            ++groups.back().size;
        else
            groups.push_back({c, 1, cols[c]});
    }
    const int n = static_cast<int>(groups.size());

    bool found = false;
    Score best{};
    std::vector<int> best_cols;
    std::vector<int> counts(n, 0);
    // Every choice of counts (0..size per group), as an odometer.
    for (;;) {
        std::vector<int> kept;
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < counts[i]; ++k) kept.push_back(groups[i].first + k);
        bool ok = static_cast<int>(kept.size()) >= min_width;
        for (int i = 0; ok && i < n; ++i)
            for (int k = counts[i]; ok && k < groups[i].size; ++k)
                ok = !(keep & (0x80 >> (groups[i].first + k)));
        for (int r = 0; ok && r < 8; ++r) {
            std::vector<int> all;
            for (int c = left; c <= right; ++c) all.push_back(c);
            ok = ink_runs(g[r], all) == ink_runs(g[r], kept);
        }
        Score s{static_cast<int>(kept.size()), 0, 0, 0, counts};
        for (int i = 0; ok && i < n; ++i) {
            if (counts[i] > 0) {
                s.repeats += counts[i] - 1;
                s.repeat_ink += (counts[i] - 1) * popcount(groups[i].col);
                continue;
            }
            int l = i - 1, r = i + 1;
            while (l >= 0 && counts[l] == 0) --l;
            while (r < n && counts[r] == 0) ++r;
            const Column c = groups[i].col;
            if (l >= 0 && r < n) {
                const Column a = groups[l].col, b = groups[r].col;
                ok = subset(c, a | b) && subset(a & b, c);
            } else if (l >= 0 || r < n) {
                const Column stroke = groups[l >= 0 ? l : r].col;
                ok = rounding_of(c, stroke);
                s.lost += popcount(c ^ stroke) * groups[i].size;
            } else {
                ok = false;
            }
        }
        if (ok && (!found || s.better_than(best))) {
            found = true;
            best = s;
            best_cols = kept;
        }
        int i = 0;
        while (i < n && counts[i] == groups[i].size) counts[i++] = 0;
        if (i == n) break;
        ++counts[i];
    }
    // Keeping every column is always acceptable, so a choice was found.
    out.width = static_cast<int>(best_cols.size());
    for (int j = 0; j < out.width; ++j) {
        out.columns[j] = best_cols[j];
        for (int r = 0; r < 8; ++r)
            if (g[r] & (0x80 >> best_cols[j])) out.rows[r] |= uint8_t(0x80 >> j);
    }
    return out;
}

const CondensedGlyph& condensed_glyph8(unsigned char c) {
    static const std::array<CondensedGlyph, 256> table = [] {
        std::array<CondensedGlyph, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = condense_glyph(glyph8(static_cast<unsigned char>(i)));
        return t;
    }();
    return table[c];
}

namespace {

int advance_condensed(unsigned char ch, int scale, int spacing) {
    const CondensedGlyph& g = condensed_glyph8(ch);
    if (g.width == 0) return kCondensedSpace * scale;
    return g.width * scale + spacing;
}

void put_condensed(Canvas& c, int x, int y, const CondensedGlyph& g, Color color, int scale) {
    for (int r = 0; r < 8; ++r)
        for (int col = 0; col < g.width; ++col)
            if (g.rows[r] & (0x80 >> col))
                c.clear_rect(x + col * scale, y + r * scale, scale, scale, color);
}

}  // namespace

int draw_text_condensed(Canvas& c, int x, int y, const std::string& text, Color color, int scale,
                        int spacing) {
    int pen = x;
    for (unsigned char ch : text) {
        if (ch == '\n') { pen = x; y += 8 * scale; continue; }
        put_condensed(c, pen, y, condensed_glyph8(ch), color, scale);
        pen += advance_condensed(ch, scale, spacing);
    }
    return pen;
}

int text_width_condensed(const std::string& text, int scale, int spacing) {
    int w = 0, best = 0;
    for (unsigned char ch : text) {
        if (ch == '\n') { best = std::max(best, w); w = 0; continue; }
        w += advance_condensed(ch, scale, spacing);
    }
    return std::max(best, w);
}

Canvas marker_font_condensed(unsigned char first, unsigned char last, Color ink, Color key,
                             Color marker, const CondensedGlyph& (*glyph_of)(unsigned char)) {
    // A reader of this layout advances a space by the first glyph's slot.
    auto slot = [first, glyph_of](int ch) {
        const CondensedGlyph& g = glyph_of(static_cast<unsigned char>(ch));
        const int w = g.width > 0 ? g.width + 1 : kCondensedSpace;
        return ch == first ? std::max(w, kCondensedSpace) : w;
    };
    int width = 1;
    for (int ch = first; ch <= last; ++ch) width += slot(ch) + 1;
    Canvas c(width, 9, key.with_alpha(255));
    int x = 0;
    c.set(x++, 0, marker.with_alpha(255));
    for (int ch = first; ch <= last; ++ch) {
        put_condensed(c, x, 1, glyph_of(static_cast<unsigned char>(ch)), ink.with_alpha(255), 1);
        x += slot(ch);
        c.set(x++, 0, marker.with_alpha(255));
    }
    return c;
}

}  // namespace ag
