// The path puzzle's pictures: a 32-bit little-endian size word, then a PNG
// file.
#ifndef PUZZLES_PATHPUZZLE_PATH_PICTURES_H
#define PUZZLES_PATHPUZZLE_PATH_PICTURES_H

extern const unsigned char iImage[];  // tiles, stage digits, cursor frames
extern const unsigned char iBack[];   // frame, stage tab and legends
extern const unsigned char iTevi[];   // the maker's handle

#endif
