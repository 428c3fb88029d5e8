// The kit's pictures compiled into the nonogram: a 32-bit little-endian size
// word, then a BMP file.
#ifndef PUZZLES_KIT_KIT_PICTURES_H
#define PUZZLES_KIT_KIT_PICTURES_H

extern const unsigned char iDigit[];  // digits 0-9, 10 x 13 each
extern const unsigned char iTevi[];   // the maker's handle, 50 x 10

#endif
