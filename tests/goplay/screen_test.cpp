// Screen layer drawn into the real 16-bit screen under the dummy video driver.
#include "hnd_screen.h"
#include "hnd_state.h"

#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Screen : public ::testing::Test {
 protected:
  // Each test draws into a fresh 320x240 16-bit screen inside its own temporary working directory,
  // so images/ and scr/ are looked up there. Cached pictures are freed, and the board width and
  // screenshot counter in MKN are reset, because they outlive a single test.
  void SetUp() override {
    char tmpl[] = "/tmp/goplay_screen_XXXXXX";
    dir_ = mkdtemp(tmpl);
    ASSERT_TRUE(getcwd(old_, sizeof old_));
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    ASSERT_TRUE(SDL_WasInit(SDL_INIT_VIDEO) || SDL_Init(SDL_INIT_VIDEO) == 0);
    SDL_Surface* s = SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE);
    ASSERT_NE(s, nullptr);
    hnd_sdl_set_screen(s);
    hnd_sdl_free_pictures();
    hnd_sdl_clear_screen(0);
    MKN.board_width = 9;
    MKN.hnd_screenshot_id = 0;
  }
  void TearDown() override {
    hnd_sdl_free_pictures();
    ASSERT_EQ(chdir(old_), 0);
    std::string cmd = "rm -rf " + dir_;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  static Uint16 pixel(int x, int y) {
    SDL_Surface* s = hnd_sdl_screen();
    // Rows are pitch bytes apart, and pitch can be larger than 320 * 2.
    return reinterpret_cast<Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
  }
  static int lit_in_cell(int x0, int y0) {
    // Counts the non-black pixels of the 8x8 text cell at (x0, y0), clipped to the screen.
    int n = 0;
    for (int y = y0; y < y0 + 8 && y < 240; ++y)
      for (int x = x0; x < x0 + 8 && x < 320; ++x) n += pixel(x, y) != 0;
    return n;
  }
  std::string dir_;
  char old_[1024];
};

TEST_F(Screen, TextWrapsAtTheRightEdgeAndStopsAtTheBottom) {
  int white = hnd_sdl_rgb(255, 255, 255);
  hnd_sdl_print(0, 0, std::string(40, 'A').c_str(), white);
  // A line holds 39 glyphs: the 39th starts at 38 * 8 = 304, and the 40th wraps to the next row.
  EXPECT_GT(lit_in_cell(304, 0), 0);  // glyph 39 ends the first line
  EXPECT_GT(lit_in_cell(0, 8), 0);    // glyph 40 starts the second one
  // Only the one leftover glyph goes on the second row.
  EXPECT_EQ(lit_in_cell(8, 8), 0);

  hnd_sdl_clear_screen(0);
  hnd_sdl_print(0, 232, "AAA", white);
  EXPECT_GT(lit_in_cell(0, 232), 0);
  EXPECT_EQ(lit_in_cell(8, 232), 0);

  hnd_sdl_clear_screen(0);
  // From y 224 the first 39 glyphs fill that row, and the overflow onto row 232 is not drawn.
  hnd_sdl_print(0, 224, std::string(41, 'A').c_str(), white);
  EXPECT_GT(lit_in_cell(304, 224), 0);
  EXPECT_EQ(lit_in_cell(0, 232), 0);
}

TEST_F(Screen, RectanglesCoverTheirPixels) {
  int c = hnd_sdl_rgb(255, 0, 0);
  // Width and height are extents, so the outline spans x 10 to 15 and y 10 to 14. Only its edge is
  // drawn.
  hnd_sdl_draw_rectangle(10, 10, 5, 4, c, 0);
  EXPECT_EQ(pixel(10, 10), c);
  EXPECT_EQ(pixel(14, 14), c);
  EXPECT_EQ(pixel(15, 13), c);
  EXPECT_EQ(pixel(15, 14), 0);  // the far corner stays
  EXPECT_EQ(pixel(12, 12), 0);
  hnd_sdl_fill_rectangle(50, 50, 0, 3, c, 0);  // a line of four pixels
  EXPECT_EQ(pixel(50, 53), c);
  EXPECT_EQ(pixel(50, 54), 0);
  // One column wide: the pixel to the right stays black.
  EXPECT_EQ(pixel(51, 50), 0);
  hnd_sdl_fill_rectangle(315, 235, 20, 20, c, 0);  // clipped, no crash
  EXPECT_EQ(pixel(319, 239), c);
}

TEST_F(Screen, MissingPicturesHaveSubstitutes) {
  hnd_sdl_blit_board();
  // Without images/board.jpg, the whole screen is filled with one non-black colour.
  int wood = hnd_sdl_board_fill_color();
  EXPECT_NE(wood, 0);
  EXPECT_EQ(pixel(0, 0), wood);
  EXPECT_EQ(pixel(319, 239), wood);
  // 9x9: a 22-pixel square from (x-9, y-9), black, with a white mark.
  hnd_sdl_blit_node_xy(100, 100, 1, 1);
  EXPECT_EQ(pixel(91, 91), 0);
  EXPECT_EQ(pixel(112, 112), 0);
  EXPECT_EQ(pixel(113, 113), wood);
  EXPECT_EQ(pixel(90, 90), wood);
  int white = hnd_sdl_rgb(255, 255, 255);
  EXPECT_EQ(pixel(97, 100), white);
  EXPECT_EQ(pixel(103, 100), white);
  EXPECT_EQ(pixel(100, 97), white);
  EXPECT_EQ(pixel(104, 100), 0);
  // 19x19: a 13-pixel white square from (x-5, y-5).
  MKN.board_width = 19;
  hnd_sdl_blit_node_xy(200, 100, 0, 0);
  EXPECT_EQ(pixel(195, 95), white);
  EXPECT_EQ(pixel(207, 107), white);
  EXPECT_EQ(pixel(208, 108), wood);
  hnd_sdl_back3_rectangle(0, 0, -1, 5);  // negative width: nothing
  hnd_sdl_blit_background();
  // A missing background leaves the screen black at (5, 5).
  EXPECT_EQ(pixel(5, 5), 0);
}

TEST_F(Screen, PicturesOfTheWrongSizeCountAsMissing) {
  mkdir("images", 0755);
  // The pictures are written as BMP data under the names goplay looks for. The 100x100 ones have
  // the wrong size for both board and stone.
  SDL_Surface* small = SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 100, 24, 0xFF, 0xFF00, 0xFF0000, 0);
  SDL_FillRect(small, nullptr, SDL_MapRGB(small->format, 0, 0, 255));
  ASSERT_EQ(SDL_SaveBMP(small, "images/board.jpg"), 0);
  ASSERT_EQ(SDL_SaveBMP(small, "images/node-black-21x21.png"), 0);
  SDL_FreeSurface(small);
  SDL_Surface* full = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 24, 0xFF, 0xFF00, 0xFF0000, 0);
  SDL_FillRect(full, nullptr, SDL_MapRGB(full->format, 0, 255, 0));
  ASSERT_EQ(SDL_SaveBMP(full, "images/background.jpg"), 0);
  SDL_FreeSurface(full);

  hnd_sdl_blit_board();
  EXPECT_EQ(pixel(200, 200), hnd_sdl_board_fill_color());
  hnd_sdl_blit_node_xy(100, 100, 1, 0);
  // The stone falls back to its substitute, which is black at the centre.
  EXPECT_EQ(pixel(100, 100), 0);
  hnd_sdl_blit_background();  // the right size is used
  EXPECT_EQ(pixel(300, 230), hnd_sdl_rgb(0, 255, 0));
}

TEST_F(Screen, ScreenshotIsAPngEqualToTheScreen) {
  for (int y = 0; y < 240; ++y)
    hnd_sdl_fill_rectangle(0, y, 319, 0, hnd_sdl_rgb(y, 255 - y, (y * 7) & 255), 0);
  hnd_sdl_print(10, 10, "Mokan", hnd_sdl_rgb(255, 255, 255));
  ASSERT_EQ(hnd_sdl_save_screenshot(), 0);
  // A successful save advances the counter to the next file number.
  EXPECT_EQ(MKN.hnd_screenshot_id, 1);
  SDL_Surface* png = IMG_Load("scr/screenshot_0.png");
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(png->w, 320);
  ASSERT_EQ(png->h, 240);
  ASSERT_EQ(png->format->BytesPerPixel, 3);
  SDL_Surface* s = hnd_sdl_screen();
  int mismatches = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      Uint8* p = static_cast<Uint8*>(png->pixels) + y * png->pitch + x * 3;
      // The 24-bit PNG stores red, green and blue as consecutive bytes.
      Uint32 v = (p[0] << 16) | (p[1] << 8) | p[2];
      Uint8 r, g, b;
      SDL_GetRGB(pixel(x, y), s->format, &r, &g, &b);
      // The file holds the 5-6-5 values shifted up, low bits zero.
      Uint32 want = ((r & 0xF8) << 16) | ((g & 0xFC) << 8) | (b & 0xF8);
      mismatches += v != want;
    }
  EXPECT_EQ(mismatches, 0);
  SDL_FreeSurface(png);
  // Nine more saves bring the counter back round to 0.
  for (int i = 1; i < 10; ++i) ASSERT_EQ(hnd_sdl_save_screenshot(), 0);
  EXPECT_EQ(MKN.hnd_screenshot_id, 0);  // numbered 0..9 in turn
}

TEST_F(Screen, ScreenshotFailureIsReported) {
  // A plain file named scr stops the screenshot directory from being created.
  std::FILE* f = std::fopen("scr", "w");  // a file where the directory belongs
  std::fclose(f);
  EXPECT_EQ(hnd_sdl_save_screenshot(), 1);
  // A failed save does not advance the counter.
  EXPECT_EQ(MKN.hnd_screenshot_id, 0);
}

}  // namespace
