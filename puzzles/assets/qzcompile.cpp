// Compiles the readable nonogram source into the puzzle file, refusing any
// picture that line solving cannot settle from its clues.
//   qzcompile pictures.txt test.qz
#include <cstdio>
#include <fstream>
#include <sstream>

#include "qzsource.h"

// Reads the whole source file into memory and parses it. It rejects more than 100 pictures,
// because Encode stores the count in one header byte. It then runs Check on every picture before
// stopping, so one run reports each failing picture with its source line and name. Only when all
// pictures pass does it encode and write the output. The exit status is 2 for wrong arguments, 1
// for any read, parse, check or write failure, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qzcompile source.txt out.qz\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "qzcompile: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  qzsource::Source source;
  std::string error;
  if (!qzsource::Parse(text.str(), source, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (source.pictures.size() > 100) {
    std::fprintf(stderr, "%s: more than 100 pictures\n", argv[1]);
    return 1;
  }
  bool ok = true;
  for (const qzsource::Picture& p : source.pictures) {
    std::string why = qzsource::Check(p);
    if (!why.empty()) {
      std::fprintf(stderr, "%s:%d: picture \"%s\": %s\n", argv[1], p.line,
                   p.name.c_str(), why.c_str());
      ok = false;
    }
  }
  if (!ok) return 1;
  std::vector<uint8_t> bytes = qzsource::Encode(source);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            std::streamsize(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "qzcompile: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
