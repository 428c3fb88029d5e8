/*
 * Starts a program in a forked child with headless SDL drivers, an optional script file and its
 * output sent to files, then polls the child until it ends or a deadline passes and turns its wait
 * status and output files into a Result. Process owns one child: the constructor writes the script
 * and forks, wait or kill reaps it, and collect sets pid_ to -1 so the destructor kills only a
 * child not yet reaped. Image converts SDL surfaces into packed RGB bytes that same_share compares
 * pixel by pixel; the rest are small file and directory helpers.
 */
#include "e2e.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace e2e {

namespace {

// A steady clock, so the time-out is not moved by changes to the wall clock.
long long now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Whole seconds and microseconds are summed apart; 1 s 600000 us of user time plus 0 s 500000 us
// of system time gives 1 + 1.1 = 2.1.
double seconds(const rusage& u) {
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

Process::Process(const Run& run) : run_(run) {
  // Made absolute in the parent before the child's chdir, so the output files and the script path
  // handed over in DESK_SCRIPT do not depend on `dir`.
  const fs::path scratch = fs::absolute(!run.scratch.empty() ? fs::path(run.scratch)
                                        : !run.dir.empty()   ? fs::path(run.dir)
                                                             : fs::current_path());
  out_file_ = (scratch / "stdout.txt").string();
  err_file_ = (scratch / "stderr.txt").string();
  const std::string script_file = (scratch / run.script_name).string();
  if (!run.script.empty()) write_file(script_file, run.script);

  // argv points into `args`, which stays alive in this frame until execv copies it into the new
  // program.
  std::vector<std::string> args{run.name.empty() ? run.program : run.name};
  args.insert(args.end(), run.args.begin(), run.args.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);

  // Counted from just before the fork, so the time-out includes the program's start-up.
  deadline_ms_ = now_ms() + run.timeout_ms;
  pid_ = fork();
  // The parent returns here, and so does a failed fork; its pid_ of -1 later makes wait return a
  // default Result.
  if (pid_ != 0) return;

  // The child: set up and become the program.
  if (!run.dir.empty() && chdir(run.dir.c_str()) != 0) _exit(120);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Unset when there is no script, so a DESK_SCRIPT inherited from the test's own environment does
  // not reach the program.
  if (run.script.empty())
    unsetenv("DESK_SCRIPT");
  else
    setenv("DESK_SCRIPT", script_file.c_str(), 1);
  setenv("DESK_LAUNCHER", run.launcher.c_str(), 1);
  for (const auto& kv : run.env) setenv(kv.first.c_str(), kv.second.c_str(), 1);
  if (!std::freopen(out_file_.c_str(), "w", stdout)) _exit(121);
  // With merge_output, stderr becomes a copy of the stdout descriptor, so both streams write one
  // file and err_file_ is never written.
  if (run.merge_output ? dup2(fileno(stdout), fileno(stderr)) < 0
                       : !std::freopen(err_file_.c_str(), "w", stderr))
    _exit(121);
  // execv returns only on failure; 120 marks a failed chdir, 121 a failed redirect and 122 a
  // failed exec, and the parent reads them back as the exit status.
  execv(run.program.c_str(), argv.data());
  _exit(122);
}

Process::~Process() {
  if (pid_ > 0) kill();
}

Result Process::wait() {
  Result r;
  if (pid_ <= 0) return r;
  int status = 0;
  rusage usage{};
  for (;;) {
    // Polled without blocking every 10 ms; `usage` is meaningful only once the child has been
    // reaped.
    const pid_t done = wait4(pid_, &status, WNOHANG, &usage);
    if (done == pid_) {
      cpu_seconds_ = seconds(usage);
      return collect(status, false);
    }
    // A wait4 error leaves the status at -1, but the output files are still read.
    if (done < 0) return collect(-1, false);
    // The child is killed and then reaped with a blocking wait; collect ignores the status of a
    // timed-out run, so status stays -1 and signal stays 0.
    if (now_ms() > deadline_ms_) {
      ::kill(pid_, SIGKILL);
      wait4(pid_, &status, 0, &usage);
      cpu_seconds_ = seconds(usage);
      return collect(status, true);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

Result Process::kill() {
  if (pid_ <= 0) return Result();
  int status = 0;
  rusage usage{};
  ::kill(pid_, SIGKILL);
  // A blocking reap right after SIGKILL; if it fails, the status stays -1.
  if (wait4(pid_, &status, 0, &usage) != pid_) return collect(-1, false);
  cpu_seconds_ = seconds(usage);
  return collect(status, false);
}

Result Process::collect(int wait_status, bool timed_out) {
  Result r;
  // Cleared first, so the destructor neither kills nor reaps again; a SIGTERM end gives signal 15
  // and status 128 + 15 = 143.
  pid_ = -1;
  r.timed_out = timed_out;
  r.cpu_seconds = cpu_seconds_;
  if (!timed_out && wait_status >= 0) {
    if (WIFEXITED(wait_status)) {
      r.status = WEXITSTATUS(wait_status);
    } else if (WIFSIGNALED(wait_status)) {
      r.signal = WTERMSIG(wait_status);
      r.status = 128 + r.signal;
    }
  }
  // The files are read whatever the outcome; read_file gives "" when a file is missing.
  r.out = read_file(out_file_);
  if (!run_.merge_output) r.err = read_file(err_file_);
  return r;
}

Result run(const Run& run) {
  Process p(run);
  return p.wait();
}

bool Image::load(const std::string& bmp_file) {
  SDL_Surface* s = SDL_LoadBMP(bmp_file.c_str());
  if (!s) return false;
  const bool ok = from_surface(s);
  SDL_FreeSurface(s);
  return ok;
}

bool Image::from_surface(SDL_Surface* s) {
  if (!s) return false;
  SDL_PixelFormat fmt{};
  fmt.BitsPerPixel = 24;
  fmt.BytesPerPixel = 3;
  fmt.Rmask = 0xff;
  fmt.Gmask = 0xff00;
  fmt.Bmask = 0xff0000;
  fmt.Rshift = 0;
  fmt.Gshift = 8;
  fmt.Bshift = 16;
  fmt.alpha = 255;
  SDL_Surface* c = SDL_ConvertSurface(s, &fmt, SDL_SWSURFACE);
  if (!c) return false;
  w = c->w;
  h = c->h;
  rgb.resize(3 * static_cast<size_t>(w) * h);
  // Copied row by row because a surface's pitch may exceed 3 * w; a 3-pixel row holds 9 bytes of
  // pixels at the start of each row.
  for (int y = 0; y < h; y++)
    std::copy_n(static_cast<unsigned char*>(c->pixels) + y * c->pitch, 3 * w,
                rgb.begin() + 3 * static_cast<size_t>(w) * y);
  SDL_FreeSurface(c);
  return true;
}

unsigned long Image::rgb24(int x, int y) const {
  const unsigned char* p = at(x, y);
  // Bytes (255, 0, 0) give 0xFF0000.
  return static_cast<unsigned long>(p[0]) << 16 | static_cast<unsigned long>(p[1]) << 8 | p[2];
}

bool Image::same(int x, int y, const unsigned char* p) const {
  const unsigned char* q = at(x, y);
  return q[0] == p[0] && q[1] == p[1] && q[2] == p[2];
}

// A pixel counts when all three of its bytes match; in a 3x2 picture with one byte changed, 5 of 6
// pixels match, giving 5/6.
double same_share(const Image& a, const Image& b) {
  if (a.empty() || a.w != b.w || a.h != b.h) return 0;
  long same = 0;
  for (size_t i = 0; i < a.rgb.size(); i += 3)
    same += std::equal(a.rgb.begin() + i, a.rgb.begin() + i + 3, b.rgb.begin() + i);
  return double(same) / (double(a.w) * a.h);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // True only when the file opened and every byte was written.
  return static_cast<bool>(out);
}

bool write_executable(const std::string& path, const std::string& text) {
  if (!write_file(path, text)) return false;
  std::error_code ec;
  // Owner read, write and run; group and others read and run; a failure is reported through `ec`,
  // not by throwing.
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                  ec);
  return !ec;
}

std::string fresh_dir(const std::string& path) {
  const fs::path p = fs::absolute(path);
  // These overloads throw std::filesystem::filesystem_error on failure.
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

TempDir::TempDir(const std::string& prefix) {
  std::string tmpl = "/tmp/" + prefix + "_XXXXXX";
  // mkdtemp replaces the X's in place; on failure path_ stays empty.
  if (mkdtemp(&tmpl[0])) path_ = tmpl;
}

TempDir::~TempDir() {
  // An empty path means mkdtemp failed and there is nothing to remove; removal errors are ignored.
  if (keep_ || path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace e2e
