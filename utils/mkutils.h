// Small services shared by the whole engine: board rotations, a deterministic
// comb sort, piecewise-linear interpolation, float rounding, process time,
// a bounded formatter and the (colourless) colour hooks of the debug display.
#ifndef UTILS_MKUTILS_H
#define UTILS_MKUTILS_H

#include <cstdarg>
#include <cstddef>
#include <cstdio>

// Maps row i and column j of a board of side bs through symmetry rot (0..7).
// The pass (-1, -1) maps to itself.  Bad arguments end the program.
void rotate(int i, int j, int *ri, int *rj, int bs, int rot);
// The inverse of rotate.
void inv_rotate(int i, int j, int *ri, int *rj, int bs, int rot);

// Sorts count elements of size bytes in place; compare(a, b) > 0 means a
// belongs after b.  The result is the same on every platform.
void mk_sort(void *base, size_t count, size_t size,
             int (*compare)(const void *, const void *));

// The largest number of sections an interpolation table may hold.
#define MAX_INTERPOLATION_SECTIONS 20

// A curve given by its values at section_count + 1 equally spaced
// arguments from low to high.
struct InterpolationTable {
  int section_count;
  float low;
  float high;
  float points[MAX_INTERPOLATION_SECTIONS + 1];
};

// The curve's value at x: the end values outside [low, high], linear in
// between.
float mk_interpolate(const struct InterpolationTable *table, float x);

// a*b / (a + b).
float soft_cap(float a, float b);
// a rounded to a multiple of b, and a/b rounded to an int.
float mk_normalize_float(float a, float b);
int mk_normalize_float2int(float a, float b);

// Wall-clock time in whole seconds, and processor time used in seconds.
double mk_gettimeofday(void);
double mk_cputime(void);

// Formats like printf, writing at most size characters including the
// terminating zero.
int mk_snprintf(char *buf, size_t size, const char *fmt, ...)
#ifdef __GNUC__
  __attribute__((format(printf, 3, 4)))
#endif
  ;
int mk_vsnprintf(char *buf, size_t size, const char *fmt, va_list args);

// The engine's version text.
const char *mk_version(void);

// Colour hooks of the debug board display.  Colours are not used.
void mk_init_color(void);
void write_color_char(int color, int c);
void write_color_char_no_space(int color, int c);
void write_color_string(int color, const char *text);

#endif
