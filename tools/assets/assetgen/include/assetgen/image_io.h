// Picture writers.  All return true when the file was written completely.
// No time stamps or other run-dependent data are written.
#pragma once

#include <string>
#include "assetgen/canvas.h"

namespace ag {

// 24-bit uncompressed BMP (BITMAPINFOHEADER, bottom-up rows); alpha is dropped.
bool write_bmp(const Canvas& c, const std::string& path);
// 8-bit-per-channel PNG, RGBA when alpha is true, else RGB (alpha dropped).
bool write_png(const Canvas& c, const std::string& path, bool alpha);
// Baseline RGB JPEG, quality 1..100; alpha is dropped.
bool write_jpeg(const Canvas& c, const std::string& path, int quality = 90);

// Reads back a PNG written by write_png (or any 8-bit RGB/RGBA PNG); for tests
// and for generators that derive one picture from another.
bool read_png(const std::string& path, Canvas& out);

// Creates a directory and its parents (like mkdir -p); true when it exists after.
bool make_dirs(const std::string& path);
// Writes bytes or text to a file.
bool write_file(const std::string& path, const std::string& bytes);

}  // namespace ag
