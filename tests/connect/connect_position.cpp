#include "connect_position.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <sstream>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/mokan.h"
#include "engine/reading/reading.h"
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
        pos->str1 = fixture_point(a);
        pos->str2 = fixture_point(b);
      }
      else if (key == "connect")
        ok = ok && parse_fixture_expectation(rest, &pos->connect);
      else if (key == "disconnect")
        ok = ok && parse_fixture_expectation(rest, &pos->disconnect);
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
