// Test positions stored as SGF files, for tests that read them in process:
// the setup stones (AB, AW) and the moves of the main line (B, W) go on a
// fresh board, and the root comment's "key: value" lines come back as
// fields.  (The expectations among them are checked through the driver by
// tests/support/fixture_runner.)
#ifndef TESTS_SUPPORT_SGF_FIXTURE_H
#define TESTS_SUPPORT_SGF_FIXTURE_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/board/board.h"
#include "tests/support/fixture_key.h"
#include "utils/sgftree.h"

// Point of an SGF value on the current board: 0 for an empty value (a
// pass), -1 when off the board.
inline int sgf_fixture_point(const char *value)
{
  if (!value || !value[0] || !value[1])
    return 0;
  int j = value[0] - 'a';
  int i = value[1] - 'a';
  if (i < 0 || j < 0 || i >= board_size || j >= board_size)
    return -1;
  return POINT_AT(i, j);
}

// Sets up the position of the file (board size from SZ, 19 when absent) and
// returns the root comment's "key: value" lines in order.  False with a
// message when the file cannot be read or holds an illegal stone or move.
inline bool load_sgf_fixture(const std::string &path,
                             std::vector<std::pair<std::string, std::string>> *fields,
                             std::string *error)
{
  SGFTree tree;
  tree.root = nullptr;
  tree.lastnode = nullptr;
  if (!sgftree_readfile(&tree, path.c_str())) {
    *error = "cannot read " + path;
    return false;
  }
  int size = 19;
  sgfGetIntProperty(tree.root, "SZ", &size);
  board_size = size;
  clear_board();

  bool ok = true;
  for (SGFNode *node = tree.root; node && ok; node = node->child)
    for (SGFProperty *p = node->props; p; p = p->next) {
      int color = 0;
      bool setup = false;
      if (p->name == SGF_NAME('A', 'B'))
        color = BLACK, setup = true;
      else if (p->name == SGF_NAME('A', 'W'))
        color = WHITE, setup = true;
      else if (p->name == SGF_NAME('B', ' '))
        color = BLACK;
      else if (p->name == SGF_NAME('W', ' '))
        color = WHITE;
      else
        continue;
      int point = sgf_fixture_point(p->value);
      if (point <= 0 || board[point] != EMPTY
          || (!setup && !is_legal(point, color))) {
        *error = "bad stone or move in " + path;
        ok = false;
        break;
      }
      if (setup)
        add_stone(point, color);
      else
        play_move(point, color);
    }

  fields->clear();
  char *comment = nullptr;
  if (ok && sgfGetCharProperty(tree.root, "C", &comment) && comment) {
    std::istringstream lines(comment);
    std::string line;
    while (std::getline(lines, line)) {
      size_t colon = line.find(':');
      if (colon != std::string::npos && is_fixture_key(line.substr(0, colon)))
        fields->emplace_back(line.substr(0, colon), line.substr(colon + 1));
    }
  }
  sgftree_free(&tree);
  return ok;
}

// A point name such as "C3" on the current board: 0 for "PASS", -1 when it
// names no point.
inline int fixture_point(const std::string &name)
{
  if (name == "PASS" || name == "pass")
    return 0;
  if (name.size() < 2)
    return -1;
  char c = char(toupper((unsigned char) name[0]));
  if (c < 'A' || c > 'T' || c == 'I')
    return -1;
  int col = c - 'A' - (c > 'I' ? 1 : 0);
  int row = atoi(name.c_str() + 1);
  if (col >= board_size || row < 1 || row > board_size)
    return -1;
  return POINT_AT(board_size - row, col);
}

// An expected result code and the acceptable moves of a root-comment line
// such as "attack: 5 C4" (no moves: any move; 0 stands for PASS); "-" says
// nothing is expected (not present).
struct FixtureExpectation {
  bool present = false;
  int code = 0;
  std::vector<int> moves;
};

inline bool parse_fixture_expectation(const std::string &rest,
                                      FixtureExpectation *e)
{
  std::istringstream in(rest);
  std::string word;
  if (!(in >> word))
    return false;
  if (word == "-")
    return true;
  e->present = true;
  e->code = atoi(word.c_str());
  while (in >> word) {
    int p = fixture_point(word);
    if (p < 0)
      return false;
    e->moves.push_back(p);
  }
  return true;
}

inline std::string fixture_point_name(int pos)
{
  if (pos == 0)
    return "PASS";
  int i = pos / 20 - 1;
  int j = pos % 20 - 1;
  std::string s(1, char('A' + j + (j >= 8 ? 1 : 0)));
  return s + std::to_string(board_size - i);
}

// The .sgf files of a directory, sorted by name.
inline std::vector<std::string> fixture_files(const std::string &dir_name)
{
  std::vector<std::string> files;
  DIR *dir = opendir(dir_name.c_str());
  if (!dir)
    return files;
  while (dirent *e = readdir(dir)) {
    std::string n = e->d_name;
    if (n.size() > 4 && n.substr(n.size() - 4) == ".sgf")
      files.push_back(dir_name + "/" + n);
  }
  closedir(dir);
  std::sort(files.begin(), files.end());
  return files;
}

#endif
