// goplay's 8x8 font: every byte a glyph of its own, ASCII as it always was.
#include "hnd_font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

std::string glyph(int c) {
  return std::string(reinterpret_cast<const char*>(hnd_font) + 8 * c, 8);
}

TEST(Font, EveryByteButThreeHasAGlyphOfItsOwn) {
  std::vector<int> blank;
  std::map<std::string, int> seen;
  for (int c = 0; c < 256; ++c) {
    std::string g = glyph(c);
    if (g == std::string(8, '\0')) {
      blank.push_back(c);
      continue;
    }
    auto at = seen.find(g);
    if (at != seen.end()) ADD_FAILURE() << "glyphs " << at->second << " and " << c << " look the same";
    seen[g] = c;
  }
  EXPECT_EQ(blank, (std::vector<int>{0, ' ', 255}));
  EXPECT_EQ(seen.size(), 253u);
}

TEST(Font, AsciiGlyphsAreUnchanged) {
  // FNV-1a over the face (1) and the printable ASCII glyphs (32..126) as
  // they were before the code-page glyphs were added.
  uint64_t h = 0xcbf29ce484222325ull;
  auto add = [&](int c) {
    for (int r = 0; r < 8; ++r) {
      h ^= hnd_font[8 * c + r];
      h *= 0x100000001b3ull;
    }
  };
  add(1);
  for (int c = 32; c < 127; ++c) add(c);
  EXPECT_EQ(h, 0xb980c6ada7e38194ull);
  const unsigned char a[8] = {0x30, 0x78, 0xcc, 0xcc, 0xfc, 0xcc, 0xcc, 0x00};
  EXPECT_EQ(glyph('A'), std::string(reinterpret_cast<const char*>(a), 8));
}

}  // namespace
