#include "tools/harness/gtp/gtp_connection.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/connect/readconnect.h"
#include "tools/harness/gtp/gtp_vertex.h"

const std::vector<std::string> &gtp_connection_command_names()
{
  static const std::vector<std::string> names = {"connect", "disconnect"};
  return names;
}

bool gtp_connection_command(const std::string &name,
                            const std::vector<std::string> &args, bool *ok,
                            std::string *text)
{
  if (name != "connect" && name != "disconnect")
    return false;
  *ok = false;
  if (args.size() != 2) {
    *text = "two vertices expected";
    return true;
  }
  int a = vertex_point(args[0]);
  int b = vertex_point(args[1]);
  if (a == 0 || b == 0) {
    *text = "invalid vertex";
    return true;
  }
  if (!IS_STONE(board[a]) || board[a] != board[b]) {
    *text = "vertices must hold stones of one colour";
    return true;
  }
  int move = NO_MOVE;
  int code = name == "connect" ? string_connect(a, b, &move)
                               : disconnect(a, b, &move);
  *ok = true;
  *text = std::to_string(code);
  if (code != 0)
    *text += " " + point_vertex_name(move);
  return true;
}
