/*
 * Builds the text scripts that drive goplay, sets up a fresh run directory for it, starts it
 * through e2e::run and then checks the screenshots it leaves. A Script is filled by chained calls,
 * and run appends the quit itself. text_at draws each glyph again from goplay's own font table and
 * compares every pixel that the glyph sets.
 */
#include "e2e_util.h"

#include "hnd_font.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace e2e {

Script& Script::button(int b, int times) {
  // Each press is followed by a 120 ms pause so that goplay handles it before the next line.
  for (int i = 0; i < times; ++i) text += "button " + std::to_string(b) + "\nwait 120\n";
  return *this;
}

Script& Script::wait(int ms) {
  text += "wait " + std::to_string(ms) + "\n";
  return *this;
}

Script& Script::shot(const std::string& name) {
  // The 300 ms pause lets the screen settle before it is captured.
  text += "wait 300\nscreenshot " + name + ".bmp\n";
  return *this;
}

Script& Script::quit() {
  text += "wait 200\nquit\n";
  return *this;
}

// The script is taken by value, so the quit added below changes this copy only.
Result run(const std::string& dir, const Options& setup, Script script) {
  const std::string run_dir = fresh_dir(dir);
  if (setup.assets) {
    std::string images = std::string(GOPLAY_RUN_DIR) + "/images";
    std::string help = std::string(GOPLAY_RUN_DIR) + "/help.txt";
    // Each link is made only when the build has the file; without them goplay runs with no
    // pictures or help.
    if (access(images.c_str(), F_OK) == 0 && symlink(images.c_str(), (run_dir + "/images").c_str()) != 0)
      std::perror("symlink");
    if (access(help.c_str(), F_OK) == 0 && symlink(help.c_str(), (run_dir + "/help.txt").c_str()) != 0)
      std::perror("symlink");
  }
  // Empty settings write no settings file at all.
  if (!setup.settings.empty()) write_file(run_dir + "/hndmokan.cfg", setup.settings);
  for (const auto& f : setup.files) write_file(run_dir + "/" + f.first, f.second);
  for (const auto& l : setup.links)
    if (symlink(l.second.c_str(), (run_dir + "/" + l.first).c_str()) != 0) std::perror("symlink");
  for (const auto& f : setup.fifos)
    if (mkfifo((run_dir + "/" + f).c_str(), 0644) != 0) std::perror("mkfifo");

  Run r;
  r.program = GOPLAY_PATH;
  r.name = "goplay";
  r.dir = run_dir;
  // The script and the output go beside the run directory, not into it.
  r.scratch = std::filesystem::path(run_dir).parent_path().string();
  r.script = script.quit().text;
  r.env = setup.env;
  r.timeout_ms = 60000;
  r.merge_output = true;
  return e2e::run(r);
}

Image picture(const std::string& bmp_file) {
  Image p;
  p.load(bmp_file);
  return p;
}

int luma(const Image& p, int x, int y) {
  const unsigned char* c = p.at(x, y);
  return (299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000;
}

bool text_at(const Image& p, int x, int y, const std::string& text, Uint32 rgb) {
  // Keeps the top 5, 6 and 5 bits of the three channels, the precision a 16-bit screen holds.
  const Uint32 mask = 0xF8FCF8;
  for (size_t i = 0; i < text.size(); ++i) {
    // A glyph is eight bytes, one per row, and bit 0x80 is its leftmost column. Glyph i starts 8 *
    // i pixels to the right of x.
    const unsigned char* g = hnd_font + static_cast<unsigned char>(text[i]) * 8;
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        if ((g[row] & (0x80 >> col)) &&
            (p.rgb24(x + 8 * static_cast<int>(i) + col, y + row) & mask) != (rgb & mask))
          return false;
  }
  return true;
}

}  // namespace e2e
