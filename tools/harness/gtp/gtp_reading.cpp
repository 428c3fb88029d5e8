#include "tools/harness/gtp/gtp_reading.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/reading/reading.h"
#include "tools/harness/gtp/gtp_vertex.h"

const std::vector<std::string> &gtp_reading_command_names()
{
  static const std::vector<std::string> names = {"attack", "defend"};
  return names;
}

bool gtp_reading_command(const std::string &name,
                         const std::vector<std::string> &args, bool *ok,
                         std::string *text)
{
  if (name != "attack" && name != "defend")
    return false;
  *ok = false;
  if (args.size() != 1) {
    *text = "invalid coordinate";
    return true;
  }
  int str = vertex_point(args[0]);
  if (str == 0) {
    *text = "invalid coordinate";
    return true;
  }
  if (!IS_STONE(board[str])) {
    *text = "vertex must not be empty";
    return true;
  }
  int move = 0;
  int code = name == "attack" ? attack(str, &move) : find_defense(str, &move);
  *ok = true;
  *text = std::to_string(code);
  if (code != 0)
    *text += " " + point_vertex_name(move);
  return true;
}
