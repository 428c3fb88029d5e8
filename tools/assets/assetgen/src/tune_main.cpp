// assettune: compiles a tune source into an Impulse Tracker module.
//
//   assettune INPUT.tune OUTPUT.it
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "assetgen/tracker.h"

// Reads the whole input, compiles it and writes the module. It exits 2 on bad usage and 1 when
// reading, compiling or writing fails; compile errors are prefixed with the input path.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.tune OUTPUT.it\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "assettune: cannot read %s\n", argv[1]);
        return 1;
    }
    // Binary mode keeps CR bytes; compile_tune strips them from line ends.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ag::ItModule m;
    std::string err;
    if (!ag::compile_tune(text, m, err)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], err.c_str());
        return 1;
    }
    if (!ag::write_it(m, argv[2])) {
        std::fprintf(stderr, "assettune: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
