// The 8x8 font of goplay: 256 glyphs of 8 bytes, one byte a pixel row from
// the top, the leftmost pixel in the most significant bit.
#ifndef GP2X_HND_FONT_H
#define GP2X_HND_FONT_H

extern const unsigned char hnd_font[256 * 8];

#endif
