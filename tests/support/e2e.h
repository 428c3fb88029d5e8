// Plumbing for end-to-end tests: start a real program headless (dummy video
// and audio drivers) with a desktop-layer input script, wait for it with a
// time-out, collect its status and output; read screenshots as 24-bit RGB;
// small file and scratch-directory helpers.  Free of any test framework.
#ifndef TESTS_SUPPORT_E2E_H
#define TESTS_SUPPORT_E2E_H

#include <SDL/SDL.h>
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace e2e {

// What to run and how.
struct Run {
  std::string program;             // path of the executable
  std::vector<std::string> args;   // arguments after the program's name
  std::string name;                // argv[0]; empty: `program`
  std::string dir;                 // working directory; empty: the test's own
  std::string script;              // desktop-layer input script (DESK_SCRIPT)
  // Where the script, stdout.txt and stderr.txt are written; empty: `dir`.
  // The script's file name is handed over as written here, so a relative
  // name is found from `dir`.
  std::string scratch;
  std::string script_name = "script.txt";
  std::string launcher = "/nonexistent/launcher";  // DESK_LAUNCHER
  // Set after the defaults above (SDL_VIDEODRIVER, SDL_AUDIODRIVER,
  // DESK_SCRIPT, DESK_LAUNCHER), so they can override them.
  std::vector<std::pair<std::string, std::string>> env;
  int timeout_ms = 30000;
  bool merge_output = false;  // stderr into the stdout file as well
};

struct Result {
  // Exit code; 128 + signal when a signal ended it; -1 when it was killed
  // for taking too long (or never started).
  int status = -1;
  bool timed_out = false;
  int signal = 0;  // the signal that ended it, 0 when it exited
  std::string out, err;  // with merge_output, everything is in `out`
  double cpu_seconds = 0;  // user + system time the program used
};

// A started program: for tests that watch it while it runs.
class Process {
 public:
  explicit Process(const Run& run);
  ~Process();  // kills the program if it still runs
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  // Waits until the program ends or the run's time-out (counted from the
  // start) passes; then kills it.  Reads the output files.
  Result wait();
  // Ends the program at once and reaps it.
  Result kill();

 private:
  Result collect(int wait_status, bool timed_out);
  Run run_;
  std::string out_file_, err_file_;
  pid_t pid_ = -1;
  long long deadline_ms_ = 0;
  double cpu_seconds_ = 0;
};

// Starts the program and waits for it.
Result run(const Run& run);

// A picture as 24-bit RGB, row by row, three bytes a pixel.
struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;

  bool load(const std::string& bmp_file);  // false when unreadable
  bool from_surface(SDL_Surface* s);       // copies any SDL surface
  bool empty() const { return w == 0 || h == 0; }
  const unsigned char* at(int x, int y) const { return &rgb[3 * (y * w + x)]; }
  unsigned long rgb24(int x, int y) const;  // 0xRRGGBB
  bool same(int x, int y, const unsigned char* p) const;
};

// Share of pixels two pictures have in common; 0 when they differ in size
// or either is empty.
double same_share(const Image& a, const Image& b);

std::string read_file(const std::string& path);
bool write_file(const std::string& path, const std::string& bytes);
// A file the owner may run (a stand-in launcher, say).
bool write_executable(const std::string& path, const std::string& text);
// Empties `path` (made absolute) and makes it anew; returns it.
std::string fresh_dir(const std::string& path);

// A new directory under /tmp, removed with everything in it at the end
// unless kept.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "e2e");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  void keep() { keep_ = true; }

 private:
  std::string path_;
  bool keep_ = false;
};

}  // namespace e2e

#endif
