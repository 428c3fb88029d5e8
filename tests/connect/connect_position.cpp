/*
 * Loads a connection fixture into the engine and takes the two strings named by its "strings"
 * field, refusing the position unless both points hold stones of one colour. The engine is started
 * once per process, but the reading depths are reset on every call.
 */
#include "connect_position.h"

#include <sstream>

#include "engine/board/board.h"
#include "engine/mokan.h"
#include "engine/reading/reading.h"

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
  // The name is whatever follows the last '/', or the whole path when there is none, since npos +
  // 1 wraps to 0.
  pos->name = path.substr(path.find_last_of('/') + 1);
  for (const auto &field : fields)
    if (field.first == "strings") {
      std::istringstream in(field.second);
      std::string a, b;
      in >> a >> b;
      pos->str1 = fixture_point(a);
      pos->str2 = fixture_point(b);
    }
  // A fixture without a strings field leaves both points at their default 0, so it is refused here
  // as well.
  if (ok && (pos->str1 <= 0 || pos->str2 <= 0
             || board[pos->str1] == EMPTY || board[pos->str1] != board[pos->str2])) {
    *error = "the strings of " + path + " are not two stones of one colour";
    ok = false;
  }
  return ok;
}
