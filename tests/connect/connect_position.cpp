#include "connect_position.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <sstream>

#include "engine/analysis.h"
#include "engine/board.h"
#include "engine/mokan.h"
#include "engine/reading.h"
#include "tests/support/sgf_fixture.h"
#include "utils/sgftree.h"

void start_connect_engine()
{
  static bool started = false;
  if (!started) {
    init_mokan(8.0f, 1);
    started = true;
  }
  set_depth_values(10, 0);
}

int connect_point(const std::string &name)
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

std::string connect_point_name(int pos)
{
  if (pos == 0)
    return "PASS";
  int i = pos / 20 - 1;
  int j = pos % 20 - 1;
  std::string s(1, char('A' + j + (j >= 8 ? 1 : 0)));
  return s + std::to_string(board_size - i);
}

std::vector<std::string> connect_fixture_files()
{
  std::vector<std::string> files;
  DIR *dir = opendir(CONNECT_FIXTURES);
  if (!dir)
    return files;
  while (dirent *e = readdir(dir)) {
    std::string n = e->d_name;
    if (n.size() > 4 && n.substr(n.size() - 4) == ".sgf")
      files.push_back(std::string(CONNECT_FIXTURES) + "/" + n);
  }
  closedir(dir);
  std::sort(files.begin(), files.end());
  return files;
}

static bool parse_expectation(const std::string &rest, ConnectExpectation *e)
{
  std::istringstream in(rest);
  std::string word;
  if (!(in >> word))
    return false;
  e->present = true;
  e->code = atoi(word.c_str());
  while (in >> word) {
    int p = connect_point(word);
    if (p < 0)
      return false;
    e->moves.push_back(p);
  }
  return true;
}

bool load_connect_position(const std::string &path, ConnectPosition *pos,
                           std::string *error)
{
  start_connect_engine();
  std::vector<std::pair<std::string, std::string>> fields;
  bool ok = load_sgf_fixture(path, &fields, error);
  pos->name = path.substr(path.find_last_of('/') + 1);
  if (ok) {
    for (const auto &field : fields) {
      const std::string &key = field.first;
      const std::string &rest = field.second;
      if (key == "strings") {
        std::istringstream in(rest);
        std::string a, b;
        in >> a >> b;
        pos->str1 = connect_point(a);
        pos->str2 = connect_point(b);
      }
      else if (key == "connect")
        ok = ok && parse_expectation(rest, &pos->connect);
      else if (key == "disconnect")
        ok = ok && parse_expectation(rest, &pos->disconnect);
    }
    if (!ok)
      *error = "bad expectation in " + path;
  }
  if (ok && (pos->str1 <= 0 || pos->str2 <= 0
             || board[pos->str1] == EMPTY || board[pos->str1] != board[pos->str2])) {
    *error = "the strings of " + path + " are not two stones of one colour";
    ok = false;
  }
  return ok;
}
