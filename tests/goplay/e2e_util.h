// Runs the real goplay with a script of button presses in a fresh directory
// and reads back what it left there: screenshots, records, settings.
#ifndef TESTS_GOPLAY_E2E_UTIL_H
#define TESTS_GOPLAY_E2E_UTIL_H

#include <SDL/SDL.h>

#include <string>
#include <vector>

namespace e2e {

// Console buttons.
enum { UP = 0, LEFT = 2, DOWN = 4, RIGHT = 6, START = 8, SELECT = 9, L = 10, R = 11,
       A = 12, B = 13, X = 14, Y = 15 };

// A script under construction.
struct Script {
  std::string text;
  Script& button(int b, int times = 1);
  Script& wait(int ms);
  Script& shot(const std::string& name);  // screenshot NAME.bmp after a pause
  Script& quit();
};

struct Outcome {
  std::string dir;   // the program's working directory
  int status = -1;   // exit status, -1 when it did not end by itself
  std::string output;
  double cpu_seconds = 0;  // user + system time the program used
};

// Options of a run: settings file text, whether the pictures and the help
// text of the build's run directory are linked in.
struct Options {
  std::string settings = "go_game_mode=1\n";
  bool assets = true;
  std::vector<std::pair<std::string, std::string>> files;  // name, contents
  std::vector<std::pair<std::string, std::string>> env;    // extra environment
};

// Starts goplay in a new temporary directory and waits for it to end.
Outcome run(const Options& setup, Script script);
// Runs again in an existing directory.
Outcome run_in(const std::string& dir, Script script,
           const std::vector<std::pair<std::string, std::string>>& env = {});

// A screenshot of the run, converted to 24-bit RGB.
struct Picture {
  SDL_Surface* s = nullptr;
  explicit Picture(const std::string& path);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return s != nullptr; }
  Uint32 rgb(int x, int y) const;  // 0xRRGGBB
  int luma(int x, int y) const;
};

// True when every pixel the font sets for text at (x, y) has the colour
// (compared in 5-6-5 precision).
bool text_at(const Picture& p, int x, int y, const std::string& text, Uint32 rgb);
std::string read_file(const std::string& path);
void remove_tree(const std::string& dir);

}  // namespace e2e

#endif
