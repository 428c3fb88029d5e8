/*
 * Registers the connect and disconnect commands. Both go through one helper. It turns the two
 * vertex arguments into board points and checks that they hold stones of one colour. It then calls
 * the given reader and formats the result code, adding the reader's move only when the code is
 * nonzero.
 */
#include "tools/harness/gtp/gtp_connection.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/connect/readconnect.h"
#include "tools/harness/gtp/gtp_vertex.h"

namespace {

using Reader = int (*)(int, int, int *);

// Reads the two strings at the vertices with the reader; the answer is
// its result code and, when not 0, the move.
bool read_connection(const GtpArgs &args, Reader reader, std::string *text)
{
  if (args.size() != 2) {
    *text = "two vertices expected";
    return false;
  }
  int a = vertex_point(args[0]);
  int b = vertex_point(args[1]);
  if (a == 0 || b == 0) {
    *text = "invalid vertex";
    return false;
  }
  // Comparing board[b] with board[a], after IS_STONE(board[a]) holds, also refuses an empty b, so
  // both points are stones of the same colour.
  if (!IS_STONE(board[a]) || board[a] != board[b]) {
    *text = "vertices must hold stones of one colour";
    return false;
  }
  // The move starts as NO_MOVE and is printed only for a nonzero code, so a reader that leaves it
  // unset never reaches the reply with a zero code.
  int move = NO_MOVE;
  int code = reader(a, b, &move);
  *text = std::to_string(code);
  if (code != 0)
    *text += " " + point_vertex_name(move);
  return true;
}

bool cmd_connect(const GtpArgs &args, std::string *text)
{
  return read_connection(args, string_connect, text);
}

bool cmd_disconnect(const GtpArgs &args, std::string *text)
{
  return read_connection(args, disconnect, text);
}

const GtpCommand commands[] = {
  {"connect", cmd_connect},
  {"disconnect", cmd_disconnect},
};

}  // namespace

const GtpArea gtp_connection_area = gtp_area(commands);
