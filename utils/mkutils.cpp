// The argument checks of rotate stay active in every build type.
#undef NDEBUG
#include "utils/mkutils.h"

#include <cassert>
#include <cstring>
#include <ctime>
#include <sys/time.h>

void rotate(int i, int j, int *ri, int *rj, int bs, int rot)
{
  assert(bs > 0);
  assert(ri != ((void *)0) && rj != ((void *)0));
  assert(rot >= 0 && rot < 8);

  // A pass is copied out before the range checks below, which would reject -1.
  if (i == -1 && j == -1) {
    *ri = i;
    *rj = j;
    return;
  }
  assert(i >= 0 && i < bs);
  assert(j >= 0 && j < bs);

  // With bs 19, m is 18: rotation 1 sends (0, 2) to (16, 0), and rotation 3 sends (16, 0) back to
  // (0, 2).
  int m = bs - 1;
  switch (rot) {
  // Cases 1 to 3 are quarter, half and three-quarter turns; 4 to 7 are reflections.
  case 0: *ri = i;     *rj = j;     break;
  case 1: *ri = m - j; *rj = i;     break;
  case 2: *ri = m - i; *rj = m - j; break;
  case 3: *ri = j;     *rj = m - i; break;
  case 4: *ri = j;     *rj = i;     break;
  case 5: *ri = m - i; *rj = j;     break;
  case 6: *ri = m - j; *rj = m - i; break;
  default: *ri = i;    *rj = m - j; break;
  }
}

void inv_rotate(int i, int j, int *ri, int *rj, int bs, int rot)
{
  // Only the two quarter turns undo each other; 0, 2 and each reflection are their own inverse and
  // pass unchanged.
  if (rot == 1)
    rot = 3;
  else if (rot == 3)
    rot = 1;
  rotate(i, j, ri, rj, bs, rot);
}

void mk_sort(void *base, size_t count, size_t size,
             int (*compare)(const void *, const void *))
{
  unsigned char *a = static_cast<unsigned char *>(base);
  size_t gap = count;
  int swapped;
  do {
    // Comb sort: each pass divides the gap by about 1.3 (100, 77, 59, ...) down to 1, and the loop
    // ends after a gap-1 pass swaps nothing.
    gap = (gap * 10 + 3) / 13;
    swapped = 0;
    for (size_t i = 0; i + gap < count; i++) {
      unsigned char *p = a + i * size;
      unsigned char *q = a + (i + gap) * size;
      if (compare(p, q) > 0) {
        for (size_t b = 0; b < size; b++) {
          unsigned char t = p[b];
          p[b] = q[b];
          q[b] = t;
        }
        swapped = 1;
      }
    }
  } while (gap > 1 || swapped);
}

float mk_interpolate(const struct InterpolationTable *table, float x)
{
  int n = table->section_count;
  if (x < table->low)
    return table->points[0];
  if (x >= table->high)
    return table->points[n];

  // With n 4, low 0, high 2 and x 1.25, t is 2.5, so k is 2 and the result is halfway between
  // points[2] and points[3].
  float t = n * (x - table->low) / (table->high - table->low);
  int k = (int) t;
  // Float rounding can push t onto the last argument; there is no section
  // beyond it.
  if (k >= n)
    return table->points[n];
  float d = t - k;
  return (1 - d) * table->points[k] + d * table->points[k + 1];
}

float soft_cap(float a, float b)
{
  return a * b / (a + b);
}

float mk_normalize_float(float a, float b)
{
  float q = a / b;
  // Rounds by adding 0.5 before truncating: a 7 and b 2 give q 3.5, then 4, then 8.
  return b * (int) (q + 0.5);
}

int mk_normalize_float2int(float a, float b)
{
  float q = a / b;
  return (int) (q + 0.5);
}

double mk_gettimeofday(void)
{
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  return (double) tv.tv_sec;
}

double mk_cputime(void)
{
  return (double) clock() / CLOCKS_PER_SEC;
}

int mk_vsnprintf(char *buf, size_t size, const char *fmt, va_list args)
{
  return vsnprintf(buf, size, fmt, args);
}

int mk_snprintf(char *buf, size_t size, const char *fmt, ...)
{
  va_list ap;
  va_start(ap, fmt);
  // Returns the length the whole text needs, so a result of size or more means it was cut.
  int n = vsnprintf(buf, size, fmt, ap);
  va_end(ap);
  return n;
}

const char *mk_version(void)
{
  return "3.6";
}

void mk_init_color(void)
{
}

void write_color_char(int color, int c)
{
  (void) color;
  fprintf(stderr, " %c", c);
}

void write_color_char_no_space(int color, int c)
{
  (void) color;
  fprintf(stderr, "%c", c);
}

void write_color_string(int color, const char *text)
{
  (void) color;
  fprintf(stderr, "%s", text);
}
