/*
 * Writes canvases as BMP, PNG and JPEG, reads PNG, and provides file and directory helpers. BMP is
 * built whole in a string and passed to write_file; PNG and JPEG stream one row at a time through
 * libpng and libjpeg, converting canvas pixels into a reused row buffer. Open files are held by a
 * unique_ptr so early returns close them, while successful paths release the handle and check
 * fclose. Library errors come back through setjmp and longjmp, and those handlers destroy the
 * library state and return false.
 */
#include "assetgen/image_io.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace ag {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { if (f) std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Little-endian byte writers, the byte order BMP headers use.
void put16(std::string& s, uint32_t v) { s += char(v & 0xFF); s += char((v >> 8) & 0xFF); }
void put32(std::string& s, uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); }

}  // namespace

// Empty content still creates an empty file; success also needs fclose to succeed, since buffered
// data may fail only when flushed.
bool write_file(const std::string& path, const std::string& bytes) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
        return false;
    return std::fclose(f.release()) == 0;
}

// Works like mkdir -p: part grows character by character, and at each '/' and at the end the
// prefix so far is created, with existing directories accepted. For "a/b" it creates "a", then
// "a/b"; the lone "/" of an absolute path is skipped. The final stat makes an existing regular
// file fail.
bool make_dirs(const std::string& path) {
    if (path.empty()) return true;
    std::string part;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!part.empty() && part != "." && part != "/") {
                if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
            }
        }
        if (i < path.size()) part += path[i];
    }
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool write_bmp(const Canvas& c, const std::string& path) {
    const int w = c.width(), h = c.height();
    // Each row holds 3 bytes per pixel padded to a multiple of 4: width 5 gives 15 rounded to 16.
    const uint32_t row = uint32_t((w * 3 + 3) & ~3);
    const uint32_t data = row * uint32_t(h);
    std::string s;
    s.reserve(54 + data);
    s += "BM";
    put32(s, 54 + data);  // file size
    put32(s, 0);          // reserved
    put32(s, 54);         // offset of the pixels
    put32(s, 40);         // BITMAPINFOHEADER
    put32(s, uint32_t(w));
    put32(s, uint32_t(h));  // positive: bottom-up
    put16(s, 1);            // planes
    put16(s, 24);           // bits per pixel
    put32(s, 0);            // no compression
    put32(s, data);
    put32(s, 2835);  // 72 dpi
    put32(s, 2835);
    put32(s, 0);
    put32(s, 0);
    // Rows go bottom first, pixels in BGR order, and alpha is dropped.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            Color p = c.get(x, y);
            s += char(p.b); s += char(p.g); s += char(p.r);
        }
        for (uint32_t k = uint32_t(w) * 3; k < row; ++k) s += '\0';
    }
    return write_file(path, s);
}

// alpha selects RGBA or RGB; without it alpha is dropped rather than composited.
bool write_png(const Canvas& c, const std::string& path, bool alpha) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) { png_destroy_write_struct(&png, nullptr); return false; }
    const int ch = alpha ? 4 : 3;
    std::vector<png_byte> rowbuf(size_t(c.width()) * ch);
    // Any libpng error jumps back here; the File still closes the handle when the function
    // returns.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, png_uint_32(c.width()), png_uint_32(c.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            Color p = c.get(x, y);
            png_byte* o = &rowbuf[size_t(x) * ch];
            o[0] = p.r; o[1] = p.g; o[2] = p.b;
            if (alpha) o[3] = p.a;
        }
        png_write_row(png, rowbuf.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f.release()) == 0;
}

// The transforms turn every PNG into 8-bit RGBA, expanding palette and low depths, stripping
// 16-bit, converting grey and adding opaque alpha, so the loop can read 4 bytes per pixel. out is
// assigned only after a full read, so a failure leaves it unchanged.
bool read_png(const std::string& path, Canvas& out) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) { png_destroy_read_struct(&png, nullptr, nullptr); return false; }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, f.get());
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Must come after the transform requests so the row size reflects the expanded format.
    png_read_update_info(png, info);
    const int w = int(png_get_image_width(png, info)), h = int(png_get_image_height(png, info));
    Canvas c(w, h);
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    for (int y = 0; y < h; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < w; ++x)
            c.set(x, y, Color(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]));
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out = c;
    return true;
}

namespace {
// mgr is the first member, so the error pointer libjpeg holds can be cast back to JpegError to
// reach jump.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};
// Replaces libjpeg's default error_exit, which ends the process, with a jump back into write_jpeg.
void jpeg_fail(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
}  // namespace

// Quality is clamped to 1..100 and optimized Huffman tables are requested; alpha is ignored.
bool write_jpeg(const Canvas& c, const std::string& path, int quality) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpeg_fail;
    std::vector<JSAMPLE> row(size_t(c.width()) * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f.get());
    cinfo.image_width = JDIMENSION(c.width());
    cinfo.image_height = JDIMENSION(c.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg tracks the next row to write; each pass converts that canvas row to RGB and writes
    // one scanline.
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = int(cinfo.next_scanline);
        for (int x = 0; x < c.width(); ++x) {
            Color p = c.get(x, y);
            row[size_t(x) * 3] = p.r; row[size_t(x) * 3 + 1] = p.g; row[size_t(x) * 3 + 2] = p.b;
        }
        JSAMPROW rp = row.data();
        jpeg_write_scanlines(&cinfo, &rp, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f.release()) == 0;
}

}  // namespace ag
