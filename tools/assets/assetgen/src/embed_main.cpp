// assetembed: turns a file into a C++ source holding its bytes.
//
//   assetembed INPUT OUTPUT.cpp SYMBOL [--raw]
//
// The array is `extern const unsigned char SYMBOL[]`: a 32-bit little-endian
// byte count followed by the file's bytes (with --raw, the bytes alone, and a
// second symbol SYMBOL_size holds the count).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5 || (argc == 5 && std::strcmp(argv[4], "--raw") != 0)) {
        std::fprintf(stderr, "usage: %s INPUT OUTPUT.cpp SYMBOL [--raw]\n", argv[0]);
        return 2;
    }
    const bool raw = argc == 5;
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "assetembed: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    const std::string sym = argv[3];
    std::string name = argv[1];
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);

    std::vector<unsigned char> all;
    if (!raw) {
        uint32_t n = uint32_t(data.size());
        for (int k = 0; k < 4; ++k) all.push_back(static_cast<unsigned char>((n >> (8 * k)) & 0xFF));
    }
    all.insert(all.end(), data.begin(), data.end());

    std::string out;
    out += "// Generated from " + name + " by assetembed; do not edit.\n";
    out += "extern const unsigned char " + sym + "[];\n";
    if (raw) out += "extern const unsigned long " + sym + "_size;\n";
    out += "const unsigned char " + sym + "[" + std::to_string(all.size() ? all.size() : 1) + "] = {";
    char buf[8];
    for (size_t i = 0; i < all.size(); ++i) {
        if (i % 16 == 0) out += "\n   ";
        std::snprintf(buf, sizeof buf, " %u,", unsigned(all[i]));
        out += buf;
    }
    if (all.empty()) out += "0";
    out += "\n};\n";
    if (raw) out += "const unsigned long " + sym + "_size = " + std::to_string(data.size()) + "ul;\n";

    std::FILE* f = std::fopen(argv[2], "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "assetembed: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
