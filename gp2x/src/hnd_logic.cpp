#include "hnd_logic.h"

#include <cmath>
#include <cstdio>

BoardGeometry hnd_board_geometry(int w) {
  BoardGeometry g;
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
  if (letter >= 'I') ++letter;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%d", letter, column + 1);
  return buf;
}

int hnd_comment_lines(int y0) {
  int n = 0;
  for (int y = y0; y <= 227; y += 10) ++n;
  return n;
}

std::vector<std::string> hnd_wrap_comment(const std::string& text, int max_lines) {
  std::vector<std::string> lines;
  std::string rest = text;
  const size_t width = 15;
  while (static_cast<int>(lines.size()) < max_lines) {
    if (rest.size() <= width) {
      lines.push_back(rest);
      break;
    }
    std::string piece = rest.substr(0, width);
    size_t blank = piece.rfind(' ');
    if (blank != std::string::npos) {
      piece.resize(blank);
      rest = rest.substr(blank + 1);
    } else {
      rest = rest.substr(width);
    }
    lines.push_back(piece);
  }
  return lines;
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

std::string hnd_resign_text(char winner) {
  return winner == 'W' ? "White wins by resignation" : "Black wins by resignation";
}

std::string string_fill_with_space(const std::string& text, size_t size) {
  std::string s = text.substr(0, size);
  s.resize(size, ' ');
  return s;
}

int hnd_cycle(int value, int step, int lo, int hi) {
  if (step > 0) return value >= hi ? lo : value + 1;
  return value <= lo ? hi : value - 1;
}

int hnd_komi_step(int komi, int step) {
  if (step > 0) return komi < 100 ? komi + 5 : 0;
  return komi > 0 ? komi - 5 : 100;
}

int hnd_clock_step(int clock, int step) {
  if (step > 0) return clock < 300 ? clock + 10 : clock;
  return clock > 200 ? clock - 10 : clock;
}

char hnd_name_char_next(char c) {
  if (c >= '0' && c < '9') return static_cast<char>(c + 1);
  if (c == '9') return 'A';
  if (c >= 'A' && c < 'Z') return static_cast<char>(c + 1);
  if (c == 'Z') return '0';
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
    case 6:
      if (cursor >= MAX_LENGTH - 1) break;
      ++cursor;
      if (cursor >= static_cast<int>(name.size())) name.push_back(name[cursor - 1]);
      break;
    default: break;
  }
}

void hnd_list_window(int n, int rows, int* sel, int* top) {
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
    case 2: return current > rows ? current - rows : 0;
    case 6: return n - current - 1 >= rows + 1 ? current + rows : current;
    default: return current;
  }
}

bool hnd_path_join(const std::string& dir, const std::string& name,
                   size_t limit, std::string* out) {
  std::string joined = dir;
  if (joined.empty() || joined.back() != '/') joined += '/';
  joined += name;
  if (joined.size() > limit) return false;
  *out = joined;
  return true;
}

std::string hnd_path_up(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return path;
  if (slash == 0) return "/";
  return path.substr(0, slash);
}
