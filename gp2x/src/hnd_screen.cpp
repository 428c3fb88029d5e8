/*
 * Draws every screen through SDL: it holds the display surface, loads the background, board, stone
 * and handicap pictures on first use with a plain-colour fallback for each, and puts text,
 * rectangles and message boxes on the screen pixel by pixel. hnd_sdl_init must succeed first,
 * since picture conversion and pixel writes go through the screen surface. Full-screen and
 * handicap pictures are tried once until hnd_sdl_free_pictures resets them, while stone pictures
 * are reloaded whenever the board width changes. Screenshots read the screen back and write it as
 * a PNG file.
 */
#include "hnd_screen.h"

#include "hnd_clock.h"
#include "hnd_font.h"
#include "hnd_state.h"

#include "desktop/desktop.h"

#include <SDL/SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace {

// The display surface; null until hnd_sdl_init succeeds or hnd_sdl_set_screen sets it.
SDL_Surface* screen = nullptr;

// A picture with the number of the load attempt it came from.
struct Picture {
  SDL_Surface* surface = nullptr;
  // Set by the first request whether or not the load worked, so a missing file stays null and is
  // not read again on every redraw; hnd_sdl_free_pictures clears it.
  bool tried = false;
};

Picture background, board_picture, small_handicap, big_handicap;
SDL_Surface* node_black = nullptr;
SDL_Surface* node_white = nullptr;
SDL_Surface* ghost_black = nullptr;
SDL_Surface* ghost_white = nullptr;
int node_width = -1;   // board width of the last stone load
int ghost_width = -1;  // board width of the last ghost load

// Loads a picture and checks that it has the expected size (0 = any).  The
// result is converted to the screen's pixel format; anything unexpected is
// treated as a missing picture.
SDL_Surface* load_picture(const char* path, int w, int h, bool alpha) {
  SDL_Surface* raw = IMG_Load(path);
  if (!raw) return nullptr;
  // A size of 0 skips the check for that dimension; only 1 to 4 bytes per pixel are accepted.
  if ((w && raw->w != w) || (h && raw->h != h) || !raw->format ||
      raw->format->BytesPerPixel < 1 || raw->format->BytesPerPixel > 4) {
    std::fprintf(stderr, "goplay: %s has an unexpected size or format\n", path);
    SDL_FreeSurface(raw);
    return nullptr;
  }
  SDL_Surface* converted = nullptr;
  // With a video mode set, the picture goes to the display format, keeping alpha only when it is
  // asked for and the file has an alpha mask; a screen without a video mode gets a plain
  // conversion to its format, and no screen at all gives null.
  if (screen && SDL_GetVideoSurface()) {
    converted = (alpha && raw->format->Amask) ? SDL_DisplayFormatAlpha(raw)
                                              : SDL_DisplayFormat(raw);
  } else if (screen) {
    converted = SDL_ConvertSurface(raw, screen->format, SDL_SWSURFACE);
  }
  // The raw surface is freed on every path; the caller owns the converted one.
  SDL_FreeSurface(raw);
  return converted;
}

SDL_Surface* picture(Picture& p, const char* path, int w, int h, bool alpha) {
  if (!p.tried) {
    p.tried = true;
    p.surface = load_picture(path, w, h, alpha);
  }
  return p.surface;
}

// Nulls the pointer after freeing, so a second call on it does nothing.
void free_surface(SDL_Surface*& s) {
  if (s) SDL_FreeSurface(s);
  s = nullptr;
}

// Picture side by board width: 11 above 13, 15 for 10 to 13, 21 below 10.
int stone_picture_size(int w) {
  if (w > 13) return 11;
  if (w >= 10) return 15;
  return 21;
}

// Paths look like ./images/node-black-15x15.png for a 10 to 13 board; a file that is missing or of
// the wrong size leaves that colour null, which blit_stone draws as a square.
void load_stones(const char* kind, int width, SDL_Surface*& black, SDL_Surface*& white) {
  free_surface(black);
  free_surface(white);
  int size = stone_picture_size(width);
  char path[128];
  std::snprintf(path, sizeof path, "./images/%s-black-%dx%d.png", kind, size, size);
  black = load_picture(path, size, size, true);
  std::snprintf(path, sizeof path, "./images/%s-white-%dx%d.png", kind, size, size);
  white = load_picture(path, size, size, true);
}

// Writes one pixel, clipped to the screen.
inline void put_pixel(int x, int y, Uint32 color, int mode) {
  // A nonzero mode XORs the colour into the pixel, so drawing the same thing twice restores it;
  // only 16- and 32-bit screens are written.
  if (x < 0 || y < 0 || x >= screen->w || y >= screen->h) return;
  Uint8* row = static_cast<Uint8*>(screen->pixels) + y * screen->pitch;
  if (screen->format->BytesPerPixel == 2) {
    Uint16* p = reinterpret_cast<Uint16*>(row) + x;
    *p = static_cast<Uint16>(mode ? (*p ^ color) : color);
  } else if (screen->format->BytesPerPixel == 4) {
    Uint32* p = reinterpret_cast<Uint32*>(row) + x;
    *p = mode ? (*p ^ color) : color;
  }
}

// Locks the screen for direct pixel access for the object's lifetime, and only where SDL requires
// a lock.
struct ScreenLock {
  ScreenLock() { if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen); }
  ~ScreenLock() { if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen); }
};

void fill(int x, int y, int w, int h, int color) {
  SDL_Rect r;
  r.x = static_cast<Sint16>(x);
  r.y = static_cast<Sint16>(y);
  r.w = static_cast<Uint16>(w);
  r.h = static_cast<Uint16>(h);
  SDL_FillRect(screen, &r, static_cast<Uint32>(color));
}

// Copies the region (x, y, w, h) of a full-screen picture to the same place
// on the screen, or fills it with the colour when there is no picture.
void restore_region(SDL_Surface* pic, int x, int y, int w, int h, int color) {
  // An empty or negative region does nothing.
  if (w <= 0 || h <= 0) return;
  if (!pic) {
    fill(x, y, w, h, color);
    return;
  }
  SDL_Rect src;
  src.x = static_cast<Sint16>(x);
  src.y = static_cast<Sint16>(y);
  src.w = static_cast<Uint16>(w);
  src.h = static_cast<Uint16>(h);
  SDL_Rect dst = src;
  // Source and destination rectangles are the same, which lines up only because the picture is
  // screen-sized.
  SDL_BlitSurface(pic, &src, screen, &dst);
}

SDL_Surface* background_picture() {
  // A full-screen picture must match the screen size exactly, or it counts as missing and the fill
  // colour is used.
  return picture(background, "./images/background.jpg", HND_SCREEN_W, HND_SCREEN_H, false);
}
SDL_Surface* board_surface() {
  return picture(board_picture, "./images/board.jpg", HND_SCREEN_W, HND_SCREEN_H, false);
}

// Geometry of a stone for the current board width.
void stone_rect(int x, int y, int* left, int* top, int* side) {
  // The stone is centred on (x, y): on a 9x9 board a point at (100, 50) gives a 21-pixel square
  // starting at (91, 41).
  int w = MKN.board_width;
  if (w >= 14) { *left = x - 5; *top = y - 5; *side = 12; }
  else if (w >= 10) { *left = x - 7; *top = y - 7; *side = 16; }
  else { *left = x - 9; *top = y - 9; *side = 21; }
}

void blit_stone(SDL_Surface* pic, int x, int y, bool black) {
  int left, top, side;
  stone_rect(x, y, &left, &top, &side);
  // Without a picture, a square of side + 1 pixels in the stone's colour stands in.
  if (!pic) {
    fill(left, top, side + 1, side + 1,
         black ? hnd_sdl_rgb(0, 0, 0) : hnd_sdl_rgb(255, 255, 255));
    return;
  }
  // Only the top-left side by side pixels are requested; SDL clips the rectangle to the picture's
  // real size.
  SDL_Rect src = {0, 0, static_cast<Uint16>(side), static_cast<Uint16>(side)};
  SDL_Rect dst = {static_cast<Sint16>(left), static_cast<Sint16>(top), 0, 0};
  SDL_BlitSurface(pic, &src, screen, &dst);
}

void print_text(int x, int y, const char* text, int color) {
  ScreenLock lock;
  int cx = x, cy = y;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    // Each character has 8 bytes in the font, one per row, with the leftmost pixel in the high
    // bit.
    const unsigned char* glyph = hnd_font + *c * 8;
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        if (glyph[row] & (0x80 >> col)) put_pixel(cx + col, cy + row, static_cast<Uint32>(color), 0);
    cx += 8;
    // Text wraps back to the starting x when it reaches x 312, and stops once a line would start
    // below y 231.
    if (cx >= 312) {
      cx = x;
      cy += 8;
    }
    if (cy > 231) break;
  }
}

}  // namespace

// Returns 1 once a 16-bit double-buffered video mode is set, 0 when SDL or the video mode cannot
// be started.
int hnd_sdl_init() {
  // The joystick is optional: without its subsystem the keyboard still
  // works through the desktop layer.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0 && SDL_Init(SDL_INIT_VIDEO) < 0) return 0;
  desk::Options options;
  options.program = "goplay";
  desk::init(options);
  // The console's buttons arrive as joystick 0; a desktop without a
  // joystick gets them from the keyboard through the desktop layer.
  SDL_JoystickEventState(SDL_ENABLE);
  desk::open_joystick();
  SDL_WM_SetCaption("Mokan-2X", "goplay");
  SDL_Surface* s = SDL_SetVideoMode(HND_SCREEN_W, HND_SCREEN_H, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
  if (!s) return 0;
  screen = s;
  // Both buffers of the double-buffered screen are cleared, one per flip.
  for (int i = 0; i < 2; ++i) {
    hnd_sdl_clear_screen(0);
    hnd_sdl_flip();
  }
  SDL_ShowCursor(SDL_DISABLE);
  return 1;
}

void hnd_sdl_exit(int status) {
  // Pictures are freed while SDL is still running, before SDL_Quit.
  hnd_sdl_free_pictures();
  SDL_Quit();
  std::exit(status);
}

SDL_Surface* hnd_sdl_screen() { return screen; }
void hnd_sdl_set_screen(SDL_Surface* surface) { screen = surface; }

int hnd_sdl_rgb(int r, int g, int b) {
  // Before a screen exists the colour is packed as RGB565: (255, 0, 0) gives 0xF800.
  if (!screen) return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
  return static_cast<int>(SDL_MapRGB(screen->format, static_cast<Uint8>(r),
                                     static_cast<Uint8>(g), static_cast<Uint8>(b)));
}

void hnd_sdl_flip() { SDL_Flip(screen); }

void hnd_sdl_clear_screen(int color) { SDL_FillRect(screen, nullptr, static_cast<Uint32>(color)); }

// Waits ms milliseconds while collecting the events that arrive, then pushes them back, so buttons
// pressed during the pause are handled afterwards instead of lost.
void hnd_sdl_pause(Uint32 ms) {
  std::vector<SDL_Event> held;
  Uint32 start = SDL_GetTicks();
  for (;;) {
    Uint32 passed = SDL_GetTicks() - start;
    if (passed >= ms) break;
    SDL_Event e;
    // Each wait is bounded by the time still left, so the pause ends on time even when no event
    // comes.
    if (desk::wait_event_timeout(&e, ms - passed)) held.push_back(e);
  }
  for (SDL_Event& e : held) SDL_PushEvent(&e);
}

int hnd_sdl_board_fill_color() { return hnd_sdl_rgb(214, 170, 96); }

void hnd_sdl_blit_background() {
  restore_region(background_picture(), 0, 0, HND_SCREEN_W, HND_SCREEN_H, 0);
}

void hnd_sdl_blit_board() {
  restore_region(board_surface(), 0, 0, HND_SCREEN_W, HND_SCREEN_H, hnd_sdl_board_fill_color());
}

// Width and height are inclusive like the other rectangle functions: a 10 by 5 request restores 11
// by 6 pixels.
void hnd_sdl_back2_rectangle(int x, int y, int w, int h) {
  if (w < 0 || h < 0) return;
  restore_region(background_picture(), x, y, w + 1, h + 1, 0);
}

void hnd_sdl_back3_rectangle(int x, int y, int w, int h) {
  if (w < 0 || h < 0) return;
  restore_region(board_surface(), x, y, w + 1, h + 1, hnd_sdl_board_fill_color());
}

void hnd_sdl_blit_node_xy(int x, int y, int black, int last_move) {
  // Stone pictures are reloaded only when the board width differs from that of the last load.
  if (node_width != MKN.board_width) {
    node_width = MKN.board_width;
    load_stones("node", node_width, node_black, node_white);
  }
  blit_stone(black ? node_black : node_white, x, y, black != 0);
  // The last move gets a 7-pixel cross in the opposite colour, centred on the stone.
  if (last_move) {
    int c = black ? hnd_sdl_rgb(255, 255, 255) : hnd_sdl_rgb(0, 0, 0);
    hnd_sdl_fill_rectangle(x - 3, y, 6, 0, c, 0);
    hnd_sdl_fill_rectangle(x, y - 3, 0, 6, c, 0);
  }
}

void hnd_sdl_blit_ghost_xy(int x, int y, int black) {
  if (ghost_width != MKN.board_width) {
    ghost_width = MKN.board_width;
    load_stones("ghost", ghost_width, ghost_black, ghost_white);
  }
  blit_stone(black ? ghost_black : ghost_white, x, y, black != 0);
}

void hnd_sdl_blit_handicap_xy(int x, int y) {
  SDL_Surface* pic;
  SDL_Rect dst;
  // Boards below 10 get the 7x7 mark, larger ones the 5x5 mark, each centred on (x, y); a missing
  // picture draws nothing.
  if (MKN.board_width < 10) {
    pic = picture(big_handicap, "./images/handicap-7x7.png", 7, 7, true);
    dst.x = static_cast<Sint16>(x - 3);
    dst.y = static_cast<Sint16>(y - 3);
  } else {
    pic = picture(small_handicap, "./images/handicap-5x5.png", 5, 5, true);
    dst.x = static_cast<Sint16>(x - 2);
    dst.y = static_cast<Sint16>(y - 2);
  }
  if (pic) SDL_BlitSurface(pic, nullptr, screen, &dst);
}

// Also resets the tried flags and stone widths, so every picture is loaded again on its next use.
void hnd_sdl_free_pictures() {
  for (Picture* p : {&background, &board_picture, &small_handicap, &big_handicap}) {
    free_surface(p->surface);
    p->tried = false;
  }
  free_surface(node_black);
  free_surface(node_white);
  free_surface(ghost_black);
  free_surface(ghost_white);
  node_width = ghost_width = -1;
}

// Outlines (x, y) to (x + w, y + h), except the corner pixel (x + w, y + h), which hnd_sdl_message
// adds on its own.
void hnd_sdl_draw_rectangle(int x, int y, int w, int h, int color, int mode) {
  ScreenLock lock;
  Uint32 c = static_cast<Uint32>(color);
  for (int i = 0; i < w; ++i) {
    put_pixel(x + i, y, c, mode);
    put_pixel(x + i, y + h, c, mode);
  }
  for (int i = 0; i < h; ++i) {
    put_pixel(x, y + i, c, mode);
    put_pixel(x + w, y + i, c, mode);
  }
}

void hnd_sdl_fill_rectangle(int x, int y, int w, int h, int color, int mode) {
  ScreenLock lock;
  Uint32 c = static_cast<Uint32>(color);
  // Both bounds are inclusive: w = 0 and h = 0 draw a single pixel.
  for (int j = 0; j <= h; ++j)
    for (int i = 0; i <= w; ++i) {
      // In XOR mode the four corner pixels are left out.
      if (mode && (i == 0 || i == w) && (j == 0 || j == h)) continue;
      put_pixel(x + i, y + j, c, mode);
    }
}

void hnd_sdl_print(int x, int y, const char* text, int color) { print_text(x, y, text, color); }

void hnd_sdl_print_shadow(int x, int y, const char* text, int color) {
  // The black copy one pixel down and right goes first, so the coloured text lies on top of it.
  print_text(x + 1, y + 1, text, hnd_sdl_rgb(0, 0, 0));
  print_text(x, y, text, color);
}

void hnd_sdl_message(int x, int y, const std::vector<std::string>& lines, int color) {
  if (lines.empty()) return;
  bool fits = true;
  // Lines stay at x only if every one of them ends by pixel 312, where print_text would wrap; at x
  // 100 a 20-character line ends at 260 and fits, otherwise each line is centred on the screen
  // width.
  for (const std::string& line : lines) fits = fits && x + 8 * static_cast<int>(line.size()) <= 312;
  std::vector<int> xs;
  int left = HND_SCREEN_W, right = 0;
  for (const std::string& line : lines) {
    int w = 8 * static_cast<int>(line.size());
    int lx = fits ? x : std::max(0, (HND_SCREEN_W - w) / 2);
    xs.push_back(lx);
    left = std::min(left, lx);
    right = std::max(right, lx + w - 1);
  }
  const int pad = 4;
  // Lines are 10 pixels apart and 8 high, with 4 pixels of padding: two lines at y 80 give a box
  // from 76 to 80 + 10 + 7 + 4 = 101.
  int top = y - pad, bottom = y + 10 * (static_cast<int>(lines.size()) - 1) + 7 + pad;
  int l = std::max(0, left - pad), r = std::min(HND_SCREEN_W - 1, right + pad);
  hnd_sdl_fill_rectangle(l, top, r - l, bottom - top, hnd_sdl_rgb(244, 238, 220), 0);
  hnd_sdl_draw_rectangle(l, top, r - l, bottom - top, hnd_sdl_rgb(40, 40, 40), 0);
  hnd_sdl_fill_rectangle(r, bottom, 0, 0, hnd_sdl_rgb(40, 40, 40), 0);  // the frame's last corner
  for (size_t i = 0; i < lines.size(); ++i)
    hnd_sdl_print(xs[i], y + 10 * static_cast<int>(i), lines[i].c_str(), color);
}

// Returns true only when the whole image is written and the file closes; a failure before writing
// starts removes the file.
bool hnd_sdl_save_png(const char* file_name) {
  FILE* f = std::fopen(file_name, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    std::remove(file_name);
    return false;
  }
  static png_byte row[HND_SCREEN_W * 3];
  // libpng jumps back here on a write error; the write struct is destroyed and the partial file
  // removed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    std::remove(file_name);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, HND_SCREEN_W, HND_SCREEN_H, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const SDL_PixelFormat* fmt = screen->format;
  if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
  for (int y = 0; y < HND_SCREEN_H; ++y) {
    const Uint8* line = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
    for (int x = 0; x < HND_SCREEN_W; ++x) {
      Uint32 p = fmt->BytesPerPixel == 2 ? reinterpret_cast<const Uint16*>(line)[x]
                                         : reinterpret_cast<const Uint32*>(line)[x];
      // Each channel is taken out with the format's mask and shift and widened back to 8 bits by
      // its loss: a 5-bit red of 31 becomes 248.
      row[x * 3 + 0] = static_cast<png_byte>(((p & fmt->Rmask) >> fmt->Rshift) << fmt->Rloss);
      row[x * 3 + 1] = static_cast<png_byte>(((p & fmt->Gmask) >> fmt->Gshift) << fmt->Gloss);
      row[x * 3 + 2] = static_cast<png_byte>(((p & fmt->Bmask) >> fmt->Bshift) << fmt->Bloss);
    }
    png_write_row(png, row);
  }
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

int hnd_sdl_save_screenshot() {
  std::string dir = std::string(hnd_homedir) + "./scr";
  // A directory that already exists is fine; any other mkdir failure returns 1.
  if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) return 1;
  char name[64];
  std::snprintf(name, sizeof name, "/screenshot_%d.png", MKN.hnd_screenshot_id);
  if (!hnd_sdl_save_png((dir + name).c_str())) return 1;
  // The counter advances only after a successful save and wraps after 9, so screenshot files 0 to
  // 9 are reused in turn.
  MKN.hnd_screenshot_id = (MKN.hnd_screenshot_id + 1) % 10;
  return 0;
}
