/*
 * Loads an SGF fixture onto the engine's board and fills a TacticalPosition from the key and value
 * fields of its root comment. The engine is started first, so the board and caches exist before
 * the file is set up. A position is accepted only when every expectation parses and a stone stands
 * on the target.
 */
#include "position_loader.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/reading/reading.h"
#include "tests/support/sgf_fixture.h"
#include "utils/sgftree.h"

bool load_position(const std::string &path, TacticalPosition *pos,
                   std::string *error)
{
  start_engine_once();
  std::vector<std::pair<std::string, std::string>> fields;
  bool ok = load_sgf_fixture(path, &fields, error);
  // Set even on failure, so callers can name the file in their messages.
  pos->name = path.substr(path.find_last_of('/') + 1);
  if (ok) {
    for (const auto &field : fields) {
      const std::string &key = field.first;
      const std::string &rest = field.second;
      if (key == "target") {
        std::istringstream in(rest);
        std::string w;
        in >> w;
        pos->target = fixture_point(w);
      }
      else if (key == "attack")
        ok = ok && parse_fixture_expectation(rest, &pos->attack);
      else if (key == "defend")
        ok = ok && parse_fixture_expectation(rest, &pos->defend);
      else if (key == "proven")
        pos->proven = rest;
    }
    if (!ok)
      *error = "bad expectation in " + path;
  }
  // A missing "target" field leaves the target at 0, which is refused here like an empty point.
  if (ok && (pos->target <= 0 || !IS_STONE(board[pos->target]))) {
    *error = "no stone at the target of " + path;
    ok = false;
  }
  return ok;
}
