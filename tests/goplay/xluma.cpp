// Prints the brightness (0-255) of one pixel of an X window, so the smoke
// test can look at what goplay drew without an image toolkit.
// Usage: xluma WINDOW-ID X Y
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Scales a channel taken out of a pixel with MASK to 0-255.
unsigned channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  unsigned long max = mask >> shift;
  return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: xluma WINDOW-ID X Y\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "xluma: cannot open the display\n");
    return 1;
  }
  Window w = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  int x = std::atoi(argv[2]);
  int y = std::atoi(argv[3]);
  XWindowAttributes attr;
  if (!XGetWindowAttributes(d, w, &attr) || x < 0 || y < 0 || x >= attr.width ||
      y >= attr.height) {
    std::fprintf(stderr, "xluma: no pixel %d,%d in that window\n", x, y);
    XCloseDisplay(d);
    return 1;
  }
  XImage* img = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!img) {
    std::fprintf(stderr, "xluma: cannot read the window\n");
    XCloseDisplay(d);
    return 1;
  }
  unsigned long p = XGetPixel(img, 0, 0);
  unsigned r = channel(p, img->red_mask);
  unsigned g = channel(p, img->green_mask);
  unsigned b = channel(p, img->blue_mask);
  XDestroyImage(img);
  XCloseDisplay(d);
  // Rec. 709 weights, in integers.
  std::printf("%u\n", (2126 * r + 7152 * g + 722 * b) / 10000);
  return 0;
}
