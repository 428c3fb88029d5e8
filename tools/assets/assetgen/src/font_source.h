// Internal: the hand-drawn glyph grids of the 8x8 font.
#pragma once

namespace ag {

struct GlyphSource {
    unsigned char code;
    const char* rows[8];
};

extern const GlyphSource kFont8x8[];
extern const int kFont8x8Count;

}  // namespace ag
