#include "position_loader.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "engine/analysis.h"
#include "engine/board.h"
#include "engine/mokan.h"
#include "engine/persistent.h"
#include "engine/reading.h"
#include "utils/sgftree.h"

#include "engine/cache.h"

void start_engine_once()
{
  static bool started = false;
  if (!started) {
    init_mokan(8.0f, 1);
    started = true;
  }
}

void clear_reading_caches()
{
  reading_cache_clear();
  clear_persistent_caches();
}

int parse_point(const std::string &name)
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

std::string point_name(int pos)
{
  if (pos == 0)
    return "PASS";
  int i = pos / 20 - 1;
  int j = pos % 20 - 1;
  std::string s(1, char('A' + j + (j >= 8 ? 1 : 0)));
  return s + std::to_string(board_size - i);
}

static bool parse_expectation(const std::string &rest, Expectation *e)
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
    int p = parse_point(word);
    if (p < 0)
      return false;
    e->moves.push_back(p);
  }
  return true;
}

static int sgf_point(const char *value)
{
  if (!value || !value[0] || !value[1])
    return 0;
  int j = value[0] - 'a';
  int i = value[1] - 'a';
  if (i < 0 || j < 0 || i >= board_size || j >= board_size)
    return -1;
  return POINT_AT(i, j);
}

bool load_position(const std::string &path, TacticalPosition *pos,
                   std::string *error)
{
  start_engine_once();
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
  for (SGFNode *node = tree.root; node && ok; node = node->child) {
    for (SGFProperty *p = node->props; p; p = p->next) {
      int color = 0;
      bool setup = false;
      if (p->name == SGF_NAME('A', 'B')) {
        color = BLACK;
        setup = true;
      }
      else if (p->name == SGF_NAME('A', 'W')) {
        color = WHITE;
        setup = true;
      }
      else if (p->name == SGF_NAME('B', ' '))
        color = BLACK;
      else if (p->name == SGF_NAME('W', ' '))
        color = WHITE;
      else
        continue;
      int point = sgf_point(p->value);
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
  }

  pos->name = path.substr(path.find_last_of('/') + 1);
  char *comment = nullptr;
  if (ok && sgfGetCharProperty(tree.root, "C", &comment) && comment) {
    std::istringstream lines(comment);
    std::string line;
    while (std::getline(lines, line)) {
      size_t colon = line.find(':');
      if (colon == std::string::npos)
        continue;
      std::string key = line.substr(0, colon);
      std::string rest = line.substr(colon + 1);
      if (key == "target") {
        std::istringstream in(rest);
        std::string w;
        in >> w;
        pos->target = parse_point(w);
      }
      else if (key == "attack")
        ok = ok && parse_expectation(rest, &pos->attack);
      else if (key == "defend")
        ok = ok && parse_expectation(rest, &pos->defend);
    }
    if (!ok)
      *error = "bad expectation in " + path;
  }
  if (ok && (pos->target <= 0 || !IS_STONE(board[pos->target]))) {
    *error = "no stone at the target of " + path;
    ok = false;
  }
  sgftree_free(&tree);
  return ok;
}
