// Runs the real goplay with a script of button presses in a directory set up
// for it and reads back what it left there: screenshots, records, settings.
#ifndef TESTS_GOPLAY_E2E_UTIL_H
#define TESTS_GOPLAY_E2E_UTIL_H

#include "e2e.h"

#include <SDL/SDL.h>

#include <string>
#include <utility>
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

// Options of a run: settings file text, whether the pictures and the help
// text of the build's run directory are linked in.
struct Options {
  std::string settings = "go_game_mode=1\n";
  bool assets = true;
  std::vector<std::pair<std::string, std::string>> files;  // name, contents
  std::vector<std::pair<std::string, std::string>> links;  // name, target
  std::vector<std::string> fifos;                          // names
  std::vector<std::pair<std::string, std::string>> env;    // extra environment
};

// Makes `dir` anew, sets it up as `setup` asks and runs goplay there until
// the script (with a quit added) ends it.  The script and the program's
// output (stdout and stderr together, in `out`) go in dir's parent.
Result run(const std::string& dir, const Options& setup, Script script);

// A screenshot of a run; empty when it cannot be read.
Image picture(const std::string& bmp_file);
int luma(const Image& p, int x, int y);

// True when every pixel goplay's font sets for text at (x, y) has the colour
// (compared in 5-6-5 precision).
bool text_at(const Image& p, int x, int y, const std::string& text, Uint32 rgb);

}  // namespace e2e

#endif
