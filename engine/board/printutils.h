// The engine's formatted output, point names, star points, the plain board
// diagram and the assertion handler.
//
// gprintf conversions beyond %c %d %f %s %x:
//   %1m  a board index as a point name ("Q16", "PASS" for 0)
//   %1M  the same with the row number padded to two characters
//   %m   two ints, row and column, as a point name (%M padded; %2m, %2M alike)
//   %C   a colour or komaster state name
//   %H   a 32-bit hash value in hex
// A format that starts with "%o" is not indented by the reading depth.
#ifndef ENGINE_PRINTUTILS_H
#define ENGINE_PRINTUTILS_H

#include <cstdarg>
#include <cstdio>

int gprintf(const char *fmt, ...);
void mprintf(const char *fmt, ...);
void gfprintf(FILE *outfile, const char *fmt, ...);
void vgprintf(FILE *outfile, const char *fmt, va_list ap);

const char *color_to_string(int color);
const char *location_to_string(int pos);
void location_to_buffer(int pos, char *buf);
int string_to_location(int boardsize, const char *str, int *m, int *n);
int is_hoshi_point(int m, int n);
void draw_letter_coordinates(FILE *outfile);
void simple_showboard(FILE *outfile);

// The assertion handler: prints the failed condition, the reading stack,
// the board and an SGF record of the game to standard error, then aborts.
// Any arguments after the point are accepted and ignored.
[[noreturn]] void abortgo(const char *file, int line, const char *msg,
                          int pos, ...);

// Assertions of the engine.  A failed one names the source file, the line,
// the condition text and a board point (0 when none).
#define ASSERT1(x, pos) \
  do { if (!(x)) abortgo(__FILE__, __LINE__, #x, (pos)); } while (0)
#define ASSERT2(x, i, j) \
  do { if (!(x)) abortgo(__FILE__, __LINE__, #x, POINT_AT((i), (j))); } while (0)
#define MK_ASSERT(x) ASSERT1(x, 0)
#define ASSERT_ON_BOARD1(pos) ASSERT1(ON_BOARD1(pos), (pos))
// The same with a fixed message text, where the message must read
// otherwise than the condition is written.
#define ASSERT_TEXT(x, text, pos) \
  do { if (!(x)) abortgo(__FILE__, __LINE__, (text), (pos)); } while (0)
// A pointer that must not be null; the message reads "p != ((void *)0)".
#define ASSERT_NOT_NULL(p, pos) \
  ASSERT_TEXT((p) != nullptr, #p " != ((void *)0)", (pos))

#endif
