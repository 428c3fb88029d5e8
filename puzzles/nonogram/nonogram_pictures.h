// The nonogram's pictures: a 32-bit little-endian size word, then a BMP file.
#ifndef PUZZLES_NONOGRAM_NONOGRAM_PICTURES_H
#define PUZZLES_NONOGRAM_NONOGRAM_PICTURES_H

extern const unsigned char iImage[];    // title, tiles, marks, cursor, clues
extern const unsigned char iMenu[];     // plain and highlighted menu
extern const unsigned char iSetback[];  // the shading square

#endif
