// Every file made by an asset generator or compiled from a tune, in every
// program's run directory: it loads with the SDL library the games load it
// with, tunes play to a non-silent end, and running the generators again
// gives the same bytes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the tab-separated manifest named by ASSET_MANIFEST into generator and tune entries, which
// every test here turns into the paths it checks. The first test opens SDL with dummy drivers and
// loads each listed output with the SDL, SDL_image or SDL_mixer call that matches its extension.
// The second runs ASSET_PLAYER on every .it file with audio sent to /dev/null. The third reruns
// each generator and tune compiler into a fresh temporary directory and compares the new bytes
// with the existing outputs.
struct Generator {
    std::string exe, source_dir, output_dir;
    std::vector<std::string> files;  // relative to output_dir
    std::vector<std::string> args;
};
// One "tune" line: the compiler to run, its source and the compiled file the tests check.
struct Tune {
    std::string compiler, source, output;
};

// Drops empty pieces, so "a,,b" gives {"a", "b"} and an empty field gives no entries at all.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        if (!part.empty()) out.push_back(part);
    return out;
}

// Fields are split on tabs with empty fields kept, so positions stay fixed: a "gen" line needs at
// least five fields (exe, source_dir, output_dir, comma-separated files, optional comma-separated
// args) and a "tune" line exactly four. Any other line is skipped without notice, and a manifest
// that cannot be opened yields no entries.
void read_manifest(std::vector<Generator>& gens, std::vector<Tune>& tunes) {
    std::ifstream in(ASSET_MANIFEST);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::string part;
        std::istringstream ls(line);
        while (std::getline(ls, part, '\t')) f.push_back(part);
        if (f.size() >= 5 && f[0] == "gen")
            gens.push_back({f[1], f[2], f[3], split(f[4], ','), f.size() > 5 ? split(f[5], ',') : std::vector<std::string>{}});
        else if (f.size() == 4 && f[0] == "tune")
            tunes.push_back({f[1], f[2], f[3]});
    }
}

// Returns an empty string when the file cannot be read, so the tests treat empty as missing.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Lowercased text after the last dot, e.g. "Title.PNG" gives "png"; a name with no dot gives "".
std::string ext(const std::string& f) {
    size_t dot = f.find_last_of('.');
    std::string e = dot == std::string::npos ? "" : f.substr(dot + 1);
    for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// Single quotes keep paths with spaces as one shell word in the commands built below.
std::string quote(const std::string& s) { return "'" + s + "'"; }

// Generator outputs come first, each as output_dir + "/" + file, followed by every tune's output
// path.
std::vector<std::string> all_files() {
    std::vector<Generator> gens;
    std::vector<Tune> tunes;
    read_manifest(gens, tunes);
    std::vector<std::string> out;
    for (const auto& g : gens)
        for (const auto& f : g.files) out.push_back(g.output_dir + "/" + f);
    for (const auto& t : tunes) out.push_back(t.output);
    return out;
}

}  // namespace

TEST(AssetFiles, EveryPictureSoundAndTuneLoads) {
    // The last argument 0 leaves any driver already set in the environment in place.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
    // The mixer must be open before Mix_LoadWAV and Mix_LoadMUS can load anything.
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512), 0) << Mix_GetError();
    std::vector<std::string> files = all_files();
    // An empty list means the manifest was missing or held no usable lines, which would otherwise
    // pass silently.
    EXPECT_FALSE(files.empty());
    int checked = 0;
    for (const std::string& f : files) {
        const std::string e = ext(f);
        if (e == "bmp") {
            SDL_Surface* s = SDL_LoadBMP(f.c_str());
            EXPECT_NE(s, nullptr) << f << ": " << SDL_GetError();
            if (s) { EXPECT_GT(s->w * s->h, 0) << f; SDL_FreeSurface(s); }
        } else if (e == "png" || e == "jpg" || e == "jpeg") {
            SDL_Surface* s = IMG_Load(f.c_str());
            EXPECT_NE(s, nullptr) << f << ": " << IMG_GetError();
            if (s) { EXPECT_GT(s->w * s->h, 0) << f; SDL_FreeSurface(s); }
        } else if (e == "wav") {
            Mix_Chunk* c = Mix_LoadWAV(f.c_str());
            EXPECT_NE(c, nullptr) << f << ": " << Mix_GetError();
            if (c) { EXPECT_GT(c->alen, 0u) << f; Mix_FreeChunk(c); }
        } else if (e == "it" || e == "mod" || e == "xm" || e == "s3m") {
            Mix_Music* m = Mix_LoadMUS(f.c_str());
            EXPECT_NE(m, nullptr) << f << ": " << Mix_GetError();
            if (m) Mix_FreeMusic(m);
        } else {
            // Files with any other extension are only checked for being present and non-empty, and
            // the count skips them.
            EXPECT_FALSE(slurp(f).empty()) << f;  // texts and data: present
            continue;
        }
        ++checked;
    }
    Mix_CloseAudio();
    SDL_Quit();
    std::printf("%d pictures, sounds and tunes loaded\n", checked);
}

// Plays each tune through the disk audio driver, faster than real time.
TEST(AssetFiles, EveryTunePlaysToANonSilentEnd) {
    for (const std::string& f : all_files()) {
        if (ext(f) != "it") continue;
        // The disk driver with no delay renders faster than real time and discards the samples;
        // the test passes only on exit status 0.
        std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=0 SDL_DISKAUDIOFILE=/dev/null " +
                          quote(ASSET_PLAYER) + " " + quote(f) + " --timeout 120";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << f;
    }
}

TEST(AssetFiles, RegeneratingGivesIdenticalBytes) {
    std::vector<Generator> gens;
    std::vector<Tune> tunes;
    read_manifest(gens, tunes);
    // mkdtemp replaces the X's in this buffer in place, so dir points into tmpl.
    char tmpl[] = "/tmp/asset_regen_XXXXXX";
    const char* dir = mkdtemp(tmpl);
    ASSERT_NE(dir, nullptr);
    int n = 0;
    for (const auto& g : gens) {
        // Each generator writes into its own numbered subdirectory; tunes continue the same count
        // with an .it suffix, so no two outputs collide.
        std::string out = std::string(dir) + "/" + std::to_string(n++);
        // Running from source_dir lets the generator find its inputs by relative path; the new
        // output directory is the first argument, followed by the manifest's extra args.
        std::string cmd = "mkdir -p " + quote(out) + " && cd " + quote(g.source_dir) + " && " +
                          quote(g.exe) + " " + quote(out);
        for (const auto& a : g.args) cmd += " " + quote(a);
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        for (const auto& f : g.files) {
            std::string a = slurp(g.output_dir + "/" + f);
            EXPECT_FALSE(a.empty()) << g.output_dir << "/" << f;
            // EXPECT_TRUE rather than EXPECT_EQ keeps gtest from printing whole binary files on
            // failure.
            EXPECT_TRUE(a == slurp(out + "/" + f)) << g.output_dir << "/" << f << " differs";
        }
    }
    for (const auto& t : tunes) {
        std::string out = std::string(dir) + "/" + std::to_string(n++) + ".it";
        ASSERT_EQ(std::system((quote(t.compiler) + " " + quote(t.source) + " " + quote(out)).c_str()), 0);
        EXPECT_TRUE(slurp(t.output) == slurp(out)) << t.output << " differs";
    }
    // Removes every regenerated file in a single command.
    std::system(("rm -rf " + quote(dir)).c_str());
}
