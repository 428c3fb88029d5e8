/*
 * Turns the readable source text into a Source, checks one picture at a time, and packs a Source
 * into the puzzle file's bytes. Parse fills pictures in file order and appends each grid row to
 * the latest picture. Check validates a single picture with the line solver. Encode writes a
 * 48-byte header followed by one 33-byte record per picture.
 */
#include "qzsource.h"

#include "linesolver.h"

namespace qzsource {

namespace {

// Strips spaces, tabs and carriage returns from both ends, so CRLF files parse like LF files; a
// blank line becomes empty.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

bool Parse(const std::string& text, Source& out, std::string& error) {
  // Pictures from an earlier call never carry over; on failure, out keeps what was read before the
  // bad line.
  out = Source();
  int lineNo = 0;
  size_t at = 0;
  // The <= allows one more pass for text after the last newline. "a\nb" gives lines "a" and "b";
  // "a\n" gives "a" and then an empty line that is skipped.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = Trim(text.substr(at, end - at));
    at = end + 1;
    ++lineNo;
    if (line.empty() || line[0] == ';') continue;
    // Only a line starting "title " matches; a bare "title" falls through to the error branch. A
    // later title line replaces an earlier one.
    if (line.compare(0, 6, "title ") == 0) {
      out.title = Trim(line.substr(6));
      if (out.title.size() > 30) {
        error = "line " + std::to_string(lineNo) + ": title over 30 characters";
        return false;
      }
    } else if (line[0] == '=') {
      Picture p;
      p.name = Trim(line.substr(1));
      p.line = lineNo;
      if (p.name.empty()) {
        error = "line " + std::to_string(lineNo) + ": picture without a name";
        return false;
      }
      out.pictures.push_back(p);
    } else if (line.find_first_not_of("#.") == std::string::npos) {
      if (out.pictures.empty()) {
        error = "line " + std::to_string(lineNo) + ": grid before any \"=\" line";
        return false;
      }
      out.pictures.back().rows.push_back(line);
    } else {
      error = "line " + std::to_string(lineNo) + ": not a title, name or grid row";
      return false;
    }
  }
  if (out.pictures.empty()) {
    error = "no pictures";
    return false;
  }
  return true;
}

std::string Check(const Picture& p) {
  int h = int(p.rows.size());
  // An empty picture gets width 0 and fails the size test.
  int w = h ? int(p.rows[0].size()) : 0;
  for (const std::string& row : p.rows)
    if (int(row.size()) != w) return "rows of different lengths";
  // For example, a picture 4 wide and 6 high reports "4x6 is outside 5x5 to 15x15".
  if (w < 5 || w > 15 || h < 5 || h > 15)
    return std::to_string(w) + "x" + std::to_string(h) +
           " is outside 5x5 to 15x15";
  linesolve::Result r = linesolve::SolvePicture(p.rows);
  if (r.outcome == linesolve::Outcome::CONTRADICTION)
    return "its own clues contradict each other";  // cannot happen
  // AMBIGUOUS is reported with the number of cells still UNKNOWN in the solver's returned grid.
  if (r.outcome == linesolve::Outcome::AMBIGUOUS) {
    int open = 0;
    for (auto& row : r.grid)
      for (auto c : row) open += c == linesolve::UNKNOWN;
    return "line solving leaves " + std::to_string(open) + " cells open";
  }
  return "";
}

std::vector<uint8_t> Encode(const Source& source) {
  // Header layout: bytes 0-15 are the magic, 16-45 the title cut to 30 bytes and zero padded, 46
  // the picture count, 47 zero.
  std::vector<uint8_t> out(48, 0);
  const char magic[] = "GP2X Karmix data";
  for (int i = 0; i < 16; ++i) out[i] = uint8_t(magic[i]);
  for (size_t i = 0; i < source.title.size() && i < 30; ++i)
    out[16 + i] = uint8_t(source.title[i]);
  out[46] = uint8_t(source.pictures.size());
  out[47] = 0;
  for (const Picture& p : source.pictures) {
    // Record layout: byte 0 stays zero, byte 1 is the width, byte 2 the height, then two bytes per
    // row, high byte first; rows past the height stay zero.
    uint8_t record[33] = {};
    record[1] = uint8_t(p.rows.empty() ? 0 : p.rows[0].size());
    record[2] = uint8_t(p.rows.size());
    for (size_t y = 0; y < p.rows.size() && y < 15; ++y) {
      unsigned bits = 0;
      for (size_t x = 0; x < p.rows[y].size() && x < 15; ++x)
        if (p.rows[y][x] == '#') bits |= 1u << (15 - x);
      record[3 + 2 * y] = uint8_t(bits >> 8);
      record[4 + 2 * y] = uint8_t(bits);
    }
    out.insert(out.end(), record, record + 33);
  }
  return out;
}

}  // namespace qzsource
