/*
 * Holds screen rules that are pure functions of their arguments: board pixel geometry, star
 * points, move labels, comment wrapping, UTF-8 flattening to single-byte glyphs, result strings,
 * menu value steps, the file-name editor, list and pager scrolling, and path joining. Nothing here
 * draws, and the only state kept is a NameEditor's own name and cursor, so each rule can be
 * checked by calling it.
 */
#include "hnd_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

BoardGeometry hnd_board_geometry(int w) {
  BoardGeometry g;
  // Example: w 19 gives square 240/20 = 12, span 18*12 = 216 and origin (240-216)/2 = 12. w 9
  // gives 24, 192 and 24.
  g.square = 240 / (w + 1);
  g.span = (w - 1) * g.square;
  g.origin = (240 - g.span) / 2;
  return g;
}

void hnd_go_get_pix_xy(int w, int x, int y, int* px, int* py) {
  BoardGeometry g = hnd_board_geometry(w);
  *px = g.origin + x * g.square;
  *py = g.origin + (w - 1 - y) * g.square;
}

std::vector<std::pair<int, int>> hnd_star_points(int w) {
  std::vector<std::pair<int, int>> p;
  if (w == 5) {
    p = {{1, 1}, {3, 1}, {1, 3}, {3, 3}, {2, 2}};
    return p;
  }
  // Boards up to 11 use index 2, larger ones index 3. Example: w 19 gives edge 3, far 15, mid 9
  // and nine points; w 9 gives 2, 6, 4 and five points. Even boards get only the four corners.
  int edge = w <= 11 ? 2 : 3;
  int far = w <= 11 ? w - 3 : w - 4;
  int mid = w / 2;
  p = {{edge, edge}, {far, edge}, {edge, far}, {far, far}};
  if (w % 2 == 1) {
    if (w > 11) {
      p.push_back({edge, mid});
      p.push_back({mid, edge});
      p.push_back({mid, far});
      p.push_back({far, mid});
    }
    p.push_back({mid, mid});
  }
  return p;
}

std::string hnd_point_label(int row, int column) {
  char letter = static_cast<char>('A' + row);
  // Rows from 8 up shift one letter past I, so row 8 is J. Row 3, column 2 gives "D3".
  if (letter >= 'I') ++letter;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%d", letter, column + 1);
  return buf;
}

int hnd_comment_lines(int y0) {
  int n = 0;
  // Counts y0, y0+10, and so on up to 227. Example: y0 200 gives 200, 210 and 220, so 3; any y0
  // above 227 gives 0.
  for (int y = y0; y <= 227; y += 10) ++n;
  return n;
}

// Example: x 20 gives 299/8 = 37 glyphs, the last at x 308. From x 312 on, one glyph is still
// allowed.
int hnd_text_columns(int x) { return x >= 312 ? 1 : (312 - x + 7) / 8; }

namespace {

// The words of each line of text, with the empty lines left out.
std::vector<std::vector<std::string>> paragraphs(const std::string& text) {
  // A line break opens a new paragraph only when the current one has words. So "a\n\nb" gives
  // {{a},{b}}, and the trailing empty one is dropped at the end.
  std::vector<std::vector<std::string>> out(1);
  std::string word;
  auto end_word = [&] {
    if (!word.empty()) out.back().push_back(word);
    word.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\r') {
      end_word();
      // CR LF counts as a single break.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (!out.back().empty()) out.emplace_back();
    } else if (c < 32 || c == ' ' || c == 127) {
      end_word();
    } else {
      word += static_cast<char>(c);
    }
  }
  end_word();
  if (out.back().empty()) out.pop_back();
  return out;
}

}  // namespace

std::vector<std::string> hnd_wrap_comment(const std::string& text, size_t width, int max_lines) {
  std::vector<std::string> lines;
  // A width of 0 or no lines allowed yields no lines at all.
  if (width == 0 || max_lines <= 0) return lines;
  for (const auto& words : paragraphs(text)) {
    std::string line;
    for (std::string word : words) {
      if (!line.empty() && line.size() + 1 + word.size() <= width) {
        line += ' ' + word;
        continue;
      }
      if (!line.empty()) lines.push_back(line);
      // A word wider than a line is cut into width-sized pieces. The rest starts a new line that
      // later words may join. Example: width 5 and "abcdefgh ij" give "abcde", "fgh", "ij".
      while (word.size() > width) {
        lines.push_back(word.substr(0, width));
        word.erase(0, width);
      }
      line = word;
    }
    if (!line.empty()) lines.push_back(line);
  }
  if (static_cast<int>(lines.size()) > max_lines) {
    lines.resize(static_cast<size_t>(max_lines));
    std::string& last = lines.back();
    const std::string mark = "...";
    // The last line is cut so that "..." fits, with blanks trimmed before the mark. Example: width
    // 10 and "abcdefghij" give "abcdefg...".
    if (last.size() + mark.size() > width) {
      last.resize(width > mark.size() ? width - mark.size() : 0);
      while (!last.empty() && last.back() == ' ') last.pop_back();
    }
    // The substr keeps the line within width when width is below 3. Width 2 leaves the line empty
    // and adds "..".
    last += mark.substr(0, width - last.size());
  }
  return lines;
}

namespace {

// Base letters of U+00C0..U+017F; "?" where the character is not a letter
// with an accent (ligatures, thorn, sharp s, the signs x and /).
const char kLatinBase[] =
    "AAAAAA?CEEEEIIIIDNOOOOO?OUUUUY??aaaaaa?ceeeeiiiidnooooo?ouuuuy?y"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKk?LlLlLlLlLl"
    "NnNnNn???OoOoOo??RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz?";
// One entry for each code point 0xC0 to 0x17F, plus the terminating NUL. This keeps kLatinBase[cp
// - 0xC0] inside the table.
static_assert(sizeof kLatinBase == 0x180 - 0xC0 + 1, "one letter per character");

// Decodes the character at text[i]; returns its code point and its length
// in n, or -1 with the length of the ill-formed piece to skip.
long decode_utf8(const std::string& text, size_t i, size_t* n) {
  // n starts at 1, so a bad lead byte skips only itself.
  unsigned char c = static_cast<unsigned char>(text[i]);
  *n = 1;
  if (c < 0x80) return c;
  size_t len;
  long cp;
  unsigned char lo = 0x80, hi = 0xBF;  // range of the first continuation byte
  // Lead bytes 0xC0, 0xC1, 0xF5 and above, and stray continuation bytes, all fall through to -1.
  if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
  else if (c >= 0xE0 && c <= 0xEF) {
    len = 3; cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4; cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return -1;
  }
  for (size_t k = 1; k < len; ++k) {
    if (i + k >= text.size()) return -1;
    unsigned char d = static_cast<unsigned char>(text[i + k]);
    if (d < (k == 1 ? lo : 0x80) || d > (k == 1 ? hi : 0xBF)) return -1;
    // Example: C3 A9 gives cp 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (d & 0x3F);
    *n = k + 1;
  }
  return cp;
}

}  // namespace

std::string hnd_plain_text(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0, n = 1; i < utf8.size(); i += n) {
    long cp = decode_utf8(utf8, i, &n);
    if (cp >= 0 && cp < 0x80) out += static_cast<char>(cp);
    else if (cp == 0xA0) out += ' ';
    else if (cp >= 0xC0 && cp < 0x180) out += kLatinBase[cp - 0xC0];
    else if (cp >= 0x300 && cp < 0x370) continue;  // combining accent
    else out += '?';
  }
  return out;
}

std::string hnd_fit_line(const std::string& text, size_t width) {
  std::string s = text;
  size_t colon = s.find(": ");
  // Only the first ": " loses its blank. Example: width 8 turns "Move: 123" into "Move:123".
  // Anything still too long is then cut.
  if (s.size() > width && colon != std::string::npos) s.erase(colon + 1, 1);
  if (s.size() > width) s.resize(width);
  return s;
}

std::string hnd_score_text(float score) {
  char buf[64];
  if (score > 0)
    std::snprintf(buf, sizeof buf, "White wins with %.1f points", score);
  else if (score < 0)
    std::snprintf(buf, sizeof buf, "Black wins with %.1f points", -score);
  else
    std::snprintf(buf, sizeof buf, "No winner, Jigo");
  return buf;
}

std::string hnd_score_result(float score) {
  char buf[64];
  if (score > 0)
    std::snprintf(buf, sizeof buf, "W+%.1f", score);
  else if (score < 0)
    std::snprintf(buf, sizeof buf, "B+%.1f", -score);
  else
    std::snprintf(buf, sizeof buf, "0");
  return buf;
}

std::string hnd_resign_text(char winner) {
  return winner == 'W' ? "White wins by resignation" : "Black wins by resignation";
}

std::string string_fill_with_space(const std::string& text, size_t size) {
  std::string s = text.substr(0, size);
  s.resize(size, ' ');
  return s;
}

int hnd_cycle(int value, int step, int lo, int hi) {
  // Only the sign of step counts, and the value wraps. Example: with lo 2 and hi 19, 19 steps up
  // to 2.
  if (step > 0) return value >= hi ? lo : value + 1;
  return value <= lo ? hi : value - 1;
}

namespace {

// The next value of the grid lo, lo + grid, ... above (step > 0) or below v;
// values off the grid (from the settings file) land on it.
int grid_step(int v, int step, int lo, int grid) {
  int k = v - lo;
  // The floor division also rounds negative k down. Example: v 7, lo 0, grid 5 gives below 1, so
  // 10 going up and 5 going down. For v 10, going down gives 5 as well.
  int below = k >= 0 ? k / grid : -((-k + grid - 1) / grid);  // floor(k / grid)
  if (step > 0) return lo + (below + 1) * grid;
  return lo + (below * grid == k ? below - 1 : below) * grid;
}

}  // namespace

int hnd_komi_step(int komi, int step) {
  // The ends wrap: 100 goes up to 0 and 0 goes down to 100. 98 goes up to min(100, 100). A value
  // above 100 also goes up to 0.
  if (step > 0) return komi < 100 ? std::min(grid_step(komi, 1, 0, 5), 100) : 0;
  return komi > 0 ? std::max(grid_step(komi, -1, 0, 5), 0) : 100;
}

int hnd_clock_step(int clock, int step) {
  // The ends hold instead: 295 goes up to 300, 300 stays, and 203 goes down to 200.
  if (step > 0) return clock < 300 ? std::min(grid_step(clock, 1, 200, 10), 300) : 300;
  return clock > 200 ? std::max(grid_step(clock, -1, 200, 10), 200) : 200;
}

char hnd_name_char_next(char c) {
  if (c >= '0' && c < '9') return static_cast<char>(c + 1);
  if (c == '9') return 'A';
  if (c >= 'A' && c < 'Z') return static_cast<char>(c + 1);
  if (c == 'Z') return '0';
  // Any character outside 0-9 and A-Z restarts the cycle at '0', as hnd_name_char_prev does at
  // 'Z'.
  return '0';
}

char hnd_name_char_prev(char c) {
  if (c > '0' && c <= '9') return static_cast<char>(c - 1);
  if (c == '0') return 'Z';
  if (c == 'A') return '9';
  if (c > 'A' && c <= 'Z') return static_cast<char>(c - 1);
  return 'Z';
}

NameEditor::NameEditor(const std::string& start) : name(start) {
  // An empty start becomes "A" and a long one is cut to 31 characters. The cursor starts on the
  // last character.
  if (name.empty()) name = "A";
  if (name.size() > 31) name.resize(31);
  cursor = static_cast<int>(name.size()) - 1;
}

void NameEditor::press(int button) {
  char& cur = name[cursor];
  switch (button) {
    case 4: cur = hnd_name_char_next(cur); break;
    case 0: cur = hnd_name_char_prev(cur); break;
    case 2: if (cursor > 0) --cursor; break;
    // Moving right past the end appends a copy of the previous character. "SAVE" with the cursor
    // at 3 becomes "SAVEE" with the cursor at 4. The cursor stops at index 8.
    case 6:
      if (cursor >= MAX_LENGTH - 1) break;
      ++cursor;
      if (cursor >= static_cast<int>(name.size())) name.push_back(name[cursor - 1]);
      break;
    default: break;
  }
}

void hnd_list_window(int n, int rows, int* sel, int* top) {
  // top is clamped to the list first, then sel, and then top moves just enough to show sel.
  // Example: n 30, rows 18, sel 25, top 0 gives top 8. With n 0 both end at 0.
  if (*top > n - rows) *top = n - rows;
  if (*top < 0) *top = 0;
  if (*sel > n - 1) *sel = n - 1;
  if (*sel < 0) *sel = 0;
  if (*sel >= *top + rows) *top = *sel - (rows - 1);
  if (*sel < *top) *top = *sel;
}

int hnd_help_scroll(int current, int n, int rows, int button) {
  switch (button) {
    case 0: return current > 0 ? current - 1 : current;
    case 4: return current + 1 < n ? current + 1 : current;
    // Page up goes to 0 when within one page of the top.
    case 2: return current > rows ? current - rows : 0;
    // Page down moves only when at least rows+1 lines follow the current one. Example: n 40, rows
    // 19 goes 0 to 19 to 38, then stays.
    case 6: return n - current - 1 >= rows + 1 ? current + rows : current;
    default: return current;
  }
}

bool hnd_path_join(const std::string& dir, const std::string& name,
                   size_t limit, std::string* out) {
  std::string joined = dir;
  // A "/" is added only when dir does not already end in one. So "/" plus "a" gives "/a", and ""
  // plus "a" gives "/a" too.
  if (joined.empty() || joined.back() != '/') joined += '/';
  joined += name;
  if (joined.size() > limit) return false;
  *out = joined;
  return true;
}

std::string hnd_path_up(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // A path without "/" comes back unchanged. "/usr" gives "/", "/a/b" gives "/a", and "/a/" gives
  // "/a".
  if (slash == std::string::npos) return path;
  if (slash == 0) return "/";
  return path.substr(0, slash);
}
