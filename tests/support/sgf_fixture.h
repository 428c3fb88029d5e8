// Test positions stored as SGF files: the setup stones (AB, AW) and the
// moves of the main line (B, W) go on a fresh board; the root comment holds
// "key: value" lines that each test suite reads in its own way.
#ifndef TESTS_SUPPORT_SGF_FIXTURE_H
#define TESTS_SUPPORT_SGF_FIXTURE_H

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"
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
      if (colon != std::string::npos)
        fields->emplace_back(line.substr(0, colon), line.substr(colon + 1));
    }
  }
  sgftree_free(&tree);
  return ok;
}

#endif
