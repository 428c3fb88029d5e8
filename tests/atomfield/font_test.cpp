#include "bitfont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<bool> markerRow(const std::string& row) {
  std::vector<bool> pink;
  for (char ch : row) pink.push_back(ch == 'M');
  return pink;
}

// A 32-bit font picture: top row from `markers` ('M' magenta), one glyph
// row from `glyphs` ('#' black, anything else white), and a white last row
// whose first pixel gives the colour key.
SDL_Surface* makeFontPicture(const std::string& markers,
                             const std::string& glyphs) {
  const int w = static_cast<int>(markers.size());
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, 3, 32, 0xff0000,
                                        0x00ff00, 0x0000ff, 0);
  Uint32* px = static_cast<Uint32*>(s->pixels);
  const int pitch = s->pitch / 4;
  for (int x = 0; x < w; x++) {
    px[x] = markers[x] == 'M' ? 0xff00ff : 0x808080;
    px[pitch + x] = glyphs[x] == '#' ? 0x000000 : 0xffffff;
    px[2 * pitch + x] = 0xffffff;
  }
  return s;
}

}  // namespace

TEST(BitmapFontTest, MarkerScanOfTheTwelvePixelExample) {
  std::vector<bool> pink = markerRow("M....MM....M");
  bool row[12];
  for (int i = 0; i < 12; i++) row[i] = pink[i];
  int charPos[2 * FONT_MAX_RUNS];
  int maxPos = 0;
  EXPECT_EQ(fontScanMarkers(row, 12, charPos, &maxPos), 3);
  const int expected[6] = {0, 1, 5, 7, 11, 12};
  for (int i = 0; i < 6; i++) EXPECT_EQ(charPos[i], expected[i]) << i;
  EXPECT_EQ(charPos[6], 0);
  EXPECT_EQ(maxPos, 12);

  // A row that does not end in a marker stops the scan at width - 1.
  bool open[6] = {true, false, false, true, false, false};
  EXPECT_EQ(fontScanMarkers(open, 6, charPos, &maxPos), 2);
  EXPECT_EQ(maxPos, 5);
}

TEST(BitmapFontTest, MarkerScanRecordsAtMost256Runs) {
  const int width = 2 * 300;
  std::unique_ptr<bool[]> pink(new bool[width]);
  for (int x = 0; x < width; x++) pink[x] = x % 2 == 0;
  struct {
    int charPos[2 * FONT_MAX_RUNS];
    int guard[8];
  } table;
  for (int& g : table.guard) g = 12345;
  int maxPos = 0;
  EXPECT_EQ(fontScanMarkers(pink.get(), width, table.charPos, &maxPos),
            FONT_MAX_RUNS);
  for (int g : table.guard) EXPECT_EQ(g, 12345);
  EXPECT_EQ(table.charPos[2 * FONT_MAX_RUNS - 2], 2 * (FONT_MAX_RUNS - 1));
}

TEST(BitmapFontTest, WidthsAndCharactersWithoutAGlyph) {
  BitmapFont* font =
      fontLoad(makeFontPicture("M....MM....M", " ####  #  # "));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(fontTextHeight(font), 2);
  EXPECT_EQ(fontTextWidth(font, ""), 0);
  EXPECT_EQ(fontTextWidth(font, nullptr), 0);
  EXPECT_EQ(fontTextWidth(font, "!"), 4);
  EXPECT_EQ(fontTextWidth(font, "\""), 4);
  EXPECT_EQ(fontTextWidth(font, " "), 4);
  // '#' and 'z' have no glyph in this picture: they advance like a space.
  EXPECT_EQ(fontTextWidth(font, "#z!"), 12);
  fontFree(font);
  EXPECT_EQ(fontLoad(nullptr), nullptr);
}

TEST(BitmapFontTest, GlyphsLandAtThePenAndOnlyTheirPixelsAreDrawn) {
  BitmapFont* font =
      fontLoad(makeFontPicture("M....MM....M", " ####  #  # "));
  ASSERT_NE(font, nullptr);
  SDL_Surface* dest =
      SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 4, 32, 0xff0000, 0x00ff00, 0x0000ff, 0);
  SDL_FillRect(dest, nullptr, 0x0000ff);
  fontWrite(dest, font, 10, 1, "! \"#");
  const Uint32* px = static_cast<const Uint32*>(dest->pixels);
  const int pitch = dest->pitch / 4;
  std::string drawn;
  for (int x = 0; x < 40; x++) drawn += px[pitch + x] == 0 ? '#' : '.';
  // "!" at 10..13, a space to 18, '"' is "#..#" in columns 18..21, '#' is
  // blank.
  EXPECT_EQ(drawn, "..........####....#..#..................");
  for (int x = 0; x < 40; x++) EXPECT_NE(px[2 * pitch + x], 0u);
  fontFree(font);
  SDL_FreeSurface(dest);
}
