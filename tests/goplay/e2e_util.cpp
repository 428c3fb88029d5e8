#include "e2e_util.h"

#include "hnd_font.h"

#include <SDL/SDL_image.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

Script& Script::button(int b, int times) {
  for (int i = 0; i < times; ++i) text += "button " + std::to_string(b) + "\nwait 120\n";
  return *this;
}

Script& Script::wait(int ms) {
  text += "wait " + std::to_string(ms) + "\n";
  return *this;
}

Script& Script::shot(const std::string& name) {
  text += "wait 300\nscreenshot " + name + ".bmp\n";
  return *this;
}

Script& Script::quit() {
  text += "wait 200\nquit\n";
  return *this;
}

namespace {

void write_file(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

}  // namespace

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void remove_tree(const std::string& dir) {
  // The run directory's parent holds the script and the log as well.
  std::string base = dir.substr(0, dir.rfind("/run/.."));
  std::string cmd = "rm -rf '" + base + "'";
  if (std::system(cmd.c_str()) != 0) std::perror("rm");
}

Outcome run_in(const std::string& dir, Script script,
           const std::vector<std::pair<std::string, std::string>>& env) {
  Outcome r;
  r.dir = dir;
  script.quit();
  std::string script_path = dir + "/../script.txt";
  write_file(script_path, script.text);
  std::string log = dir + "/../log.txt";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    setenv("DESK_SCRIPT", script_path.c_str(), 1);
    setenv("DESK_LAUNCHER", "/nonexistent/launcher", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const auto& e : env) setenv(e.first.c_str(), e.second.c_str(), 1);
    if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(121);
    execl(GOPLAY_PATH, "goplay", static_cast<char*>(nullptr));
    _exit(122);
  }
  int status = 0;
  for (int i = 0; i < 600; ++i) {  // 60 s at most
    struct rusage usage;
    if (wait4(pid, &status, WNOHANG, &usage) == pid) {
      r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      r.cpu_seconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                      (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      r.output = read_file(log);
      return r;
    }
    usleep(100000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  r.output = read_file(log);
  return r;
}

Outcome run(const Options& setup, Script script) {
  char tmpl[] = "/tmp/goplay_e2e_XXXXXX";
  std::string base = mkdtemp(tmpl);
  std::string dir = base + "/run";
  mkdir(dir.c_str(), 0755);
  if (setup.assets) {
    std::string images = std::string(GOPLAY_RUN_DIR) + "/images";
    std::string help = std::string(GOPLAY_RUN_DIR) + "/help.txt";
    if (access(images.c_str(), F_OK) == 0 && symlink(images.c_str(), (dir + "/images").c_str()) != 0)
      std::perror("symlink");
    if (access(help.c_str(), F_OK) == 0 && symlink(help.c_str(), (dir + "/help.txt").c_str()) != 0)
      std::perror("symlink");
  }
  if (!setup.settings.empty()) write_file(dir + "/hndmokan.cfg", setup.settings);
  for (const auto& f : setup.files) write_file(dir + "/" + f.first, f.second);
  return run_in(dir, script, setup.env);
}

Picture::Picture(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return;
  SDL_PixelFormat fmt{};
  fmt.BitsPerPixel = 32;
  fmt.BytesPerPixel = 4;
  fmt.Rmask = 0xFF0000;
  fmt.Gmask = 0xFF00;
  fmt.Bmask = 0xFF;
  fmt.Rshift = 16;
  fmt.Gshift = 8;
  s = SDL_ConvertSurface(raw, &fmt, SDL_SWSURFACE);
  SDL_FreeSurface(raw);
}

Picture::~Picture() {
  if (s) SDL_FreeSurface(s);
}

Uint32 Picture::rgb(int x, int y) const {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] &
         0xFFFFFF;
}

int Picture::luma(int x, int y) const {
  Uint32 c = rgb(x, y);
  return static_cast<int>((299 * (c >> 16) + 587 * ((c >> 8) & 255) + 114 * (c & 255)) / 1000);
}

bool text_at(const Picture& p, int x, int y, const std::string& text, Uint32 rgb) {
  const Uint32 mask = 0xF8FCF8;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char* g = hnd_font + static_cast<unsigned char>(text[i]) * 8;
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        if ((g[row] & (0x80 >> col)) &&
            (p.rgb(x + 8 * static_cast<int>(i) + col, y + row) & mask) != (rgb & mask))
          return false;
  }
  return true;
}

}  // namespace e2e
