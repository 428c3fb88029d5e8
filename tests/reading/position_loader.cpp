#include "position_loader.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "engine/analysis.h"
#include "engine/board.h"
#include "engine/mokan.h"
#include "engine/persistent.h"
#include "engine/reading.h"
#include "tests/support/sgf_fixture.h"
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

bool load_position(const std::string &path, TacticalPosition *pos,
                   std::string *error)
{
  start_engine_once();
  std::vector<std::pair<std::string, std::string>> fields;
  bool ok = load_sgf_fixture(path, &fields, error);
  pos->name = path.substr(path.find_last_of('/') + 1);
  if (ok) {
    for (const auto &field : fields) {
      const std::string &key = field.first;
      const std::string &rest = field.second;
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
  return ok;
}
