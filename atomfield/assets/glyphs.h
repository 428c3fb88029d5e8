// The glyphs of atomfield's font: the shared font's condensed glyphs, except
// the digit one.  Its narrowest condensed form drops the flag (column 1 of
// the 8x8 glyph) and leaves an upside-down T, one pixel away from the
// condensed 'l', so "Computer 1" read as "Computer l".  Kept with its flag
// it is one column wider and unlike any letter.
#ifndef ATOMFIELD_ASSETS_GLYPHS_H
#define ATOMFIELD_ASSETS_GLYPHS_H

#include "assetgen/font.h"

namespace atomfield {

inline const ag::CondensedGlyph& fontGlyph(unsigned char c) {
  static const ag::CondensedGlyph one = ag::condense_glyph(ag::glyph8('1'), 0x40);
  return c == '1' ? one : ag::condensed_glyph8(c);
}

}  // namespace atomfield

#endif
