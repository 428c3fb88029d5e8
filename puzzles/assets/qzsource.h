// The readable source of a nonogram puzzle file: a title line and pictures
// drawn with '#' (filled) and '.' (empty), each under a "= Name" line.
//
//   ; a comment
//   title Puzzle Kit Pictures
//   = Cup
//   .###.
//   #...#
#ifndef PUZZLES_ASSETS_QZSOURCE_H
#define PUZZLES_ASSETS_QZSOURCE_H

#include <cstdint>
#include <string>
#include <vector>

namespace qzsource {

struct Picture {
  std::string name;
  int line = 0;  // source line of the "=" line
  std::vector<std::string> rows;
};

struct Source {
  std::string title;
  std::vector<Picture> pictures;
};

// Parses the text; on a malformed line returns false with the reason and
// line number in error.
bool Parse(const std::string& text, Source& out, std::string& error);

// Checks one picture: rectangular, 5x5 to 15x15, settled by line solving
// from its clues.  Returns an empty string when it passes.
std::string Check(const Picture& picture);

// The puzzle file's bytes: 48-byte header, then one 33-byte record per
// picture.
std::vector<uint8_t> Encode(const Source& source);

}  // namespace qzsource

#endif
