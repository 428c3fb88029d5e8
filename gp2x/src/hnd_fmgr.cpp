/*
 * Lets the player pick a game record by walking directories, reads a chosen record under a size
 * cap, and edits the name of the next save. hnd_file_request rebuilds the listing on every pass
 * with hnd_fmgr_list, keeps sel and top in range with hnd_list_window and then draws. On button
 * 13, isDirectory decides whether to descend or to return the path. fmgr_save_filename is shared
 * state: the editor starts from it and writes each edit back.
 */
#include "hnd_fmgr.h"

#include "hnd_clock.h"
#include "hnd_joy.h"
#include "hnd_logic.h"
#include "hnd_screen.h"
#include "hnd_state.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string fmgr_save_filename = "SAVE";

int isDirectory(const std::string& dir, const std::string& name) {
  // Because "." and ".." are refused here, and neither ends in ".sgf", the browser never lists
  // them; going up is only through button 15.
  if (name == "." || name == "..") return 0;
  std::string full;
  // A path longer than HND_PATH_MAX counts as not a directory.
  if (!hnd_path_join(dir, name, HND_PATH_MAX, &full)) return 0;
  DIR* d = opendir(full.c_str());
  if (!d) return 0;
  closedir(d);
  return 1;
}

namespace {

bool is_sgf_name(const char* name) {
  size_t n = std::strlen(name);
  // The match is case-sensitive, so "GAME.SGF" is not listed. A name that is exactly ".sgf" (n =
  // 4) does match.
  return n >= 4 && std::strcmp(name + n - 4, ".sgf") == 0;
}

}  // namespace

std::vector<std::string> hnd_fmgr_list(const std::string& path) {
  std::vector<std::string> names;
  DIR* d = opendir(path.c_str());
  // A directory that cannot be opened yields an empty list, and the browser then shows no rows.
  if (!d) return names;
  while (struct dirent* e = readdir(d)) {
    std::string full;
    // Entries whose full name would be too long cannot be opened: skip them.
    if (!hnd_path_join(path, e->d_name, HND_PATH_MAX, &full)) continue;
    if (isDirectory(path, e->d_name) || is_sgf_name(e->d_name)) names.push_back(e->d_name);
  }
  closedir(d);
  return names;
}

bool hnd_fmgr_read_record(const std::string& path, std::string* text, std::string* why) {
  const off_t limit = HND_RECORD_MAX_BYTES;
  // Look before opening: opening a FIFO or a device can block or act.
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    *why = "the file cannot be read";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    *why = "not a plain file";
    return false;
  }
  if (st.st_size > limit) {
    *why = "the file is larger than 1 MB";
    return false;
  }
  // O_NONBLOCK keeps the open from hanging if a FIFO took the file's place after the stat.
  // O_NOCTTY keeps a terminal from becoming the controlling one.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // The name may have been replaced in between: check what was opened.
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) close(fd);
    *why = fd < 0 ? "the file cannot be read" : "not a plain file";
    return false;
  }
  // Read at most one byte more than the limit, so that a file that grew
  // meanwhile is refused instead of being read on and on.
  std::string data;
  char buf[8192];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    // A read cut short by a signal is retried, not treated as an error.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      *why = "the file cannot be read";
      return false;
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
    // With the 1 MB limit of 1048576 bytes, a file that has grown to 1048577 bytes fails here.
    // This happens once that byte arrives, whatever stat said before.
    if (data.size() > static_cast<size_t>(limit)) {
      close(fd);
      *why = "the file is larger than 1 MB";
      return false;
    }
  }
  close(fd);
  *text = data;
  return true;
}

int hnd_file_request(std::string* result, const std::string& start) {
  // The start path is cut to HND_PATH_MAX characters, so every later join is measured against the
  // same limit.
  std::string path = start.substr(0, HND_PATH_MAX);
  int sel = 0, top = 0;
  int white = hnd_sdl_rgb(255, 255, 255);
  int cyan = hnd_sdl_rgb(0, 255, 255);
  for (;;) {
    // The clock is raised to 200 while the screen is drawn and lowered to 60 while waiting for a
    // button.
    set_speed_clock(200);
    hnd_sdl_blit_background();
    hnd_sdl_back2_rectangle(20, 15, 280, 180);
    std::vector<std::string> names = hnd_fmgr_list(path);
    int n = static_cast<int>(names.size());
    // This is needed after each re-listing. Going up a directory keeps the old sel, and a list of
    // n = 0 leaves both sel and top at 0.
    hnd_list_window(n, HND_BROWSER_ROWS, &sel, &top);
    for (int i = top; i < n && i < top + HND_BROWSER_ROWS; ++i) {
      // Names are cut to 20 characters and padded to 35 columns.
      std::string shown = string_fill_with_space(names[i].substr(0, 20), 35);
      hnd_sdl_print_shadow(20, 15 + 10 * (i - top), shown.c_str(), i == sel ? cyan : white);
    }
    hnd_sdl_flip();
    set_speed_clock(60);
    int b = GetJoyEvent();
    switch (b) {
      case 13: {
        // With no entries, sel is 0 but names[0] does not exist, so the button is ignored.
        if (n == 0) break;  // nothing to open
        std::string full;
        if (!hnd_path_join(path, names[sel], HND_PATH_MAX, &full)) break;
        if (isDirectory(path, names[sel])) {
          path = full;
          sel = 0;
          top = 0;
        } else {
          *result = full;
          return 0;
        }
        break;
      }
      // Going up keeps sel and top; the next pass clamps them to the new list.
      case 15: path = hnd_path_up(path); break;
      case 8: return 1;
      case 0: sel -= 1; break;
      case 4: sel += 1; break;
      // Jumps of ten may run past either end; hnd_list_window clamps them on the next pass.
      case 2: sel -= 10; break;
      case 6: sel += 10; break;
      default: break;
    }
  }
}

int hnd_fmgr_edit_name(std::string* file_name) {
  NameEditor editor(fmgr_save_filename);
  int white = hnd_sdl_rgb(255, 255, 255);
  for (;;) {
    // Each edit is stored at once. A cancelled edit therefore still changes the name offered next
    // time.
    fmgr_save_filename = editor.name;
    set_speed_clock(200);
    hnd_sdl_blit_background();
    hnd_sdl_print_shadow(30, 50, "Filename:", white);
    // The underscore sits 8 pixels per character to the right and 2 pixels lower, under the glyph
    // at the cursor.
    hnd_sdl_print_shadow(120 + 8 * editor.cursor, 52, "_", white);
    hnd_sdl_print_shadow(120, 50, editor.name.c_str(), white);
    hnd_sdl_flip();
    set_speed_clock(60);
    int b = GetJoyEvent();
    if (b == 8) return 2;
    if (b == 13) {
      *file_name = std::string(hnd_homedir) + "./" + editor.name + ".sgf";
      return 0;
    }
    editor.press(b);
  }
}
