/*
 * Answers the connect and disconnect queries: two vertices are parsed into board points and
 * checked to hold stones of one colour. They are then handed to string_connect or disconnect, and
 * the reply is the result code, followed by the move's vertex when the code is nonzero.
 */
#include "tools/gtp/gtp_connection.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/analysis.h"
#include "engine/board.h"
#include "engine/readconnect.h"

namespace {

// A vertex such as "D4" on the current board; 0 when it is not one.
int vertex_point(const std::string &word)
{
  if (word.size() < 2)
    return 0;
  char c = char(tolower((unsigned char) word[0]));
  if (c < 'a' || c > 't' || c == 'i')
    return 0;
  int col = c - 'a' - (c > 'i' ? 1 : 0);
  for (size_t k = 1; k < word.size(); k++)
    if (!isdigit((unsigned char) word[k]))
      return 0;
  int row = atoi(word.c_str() + 1);
  if (col >= board_size || row < 1 || row > board_size)
    return 0;
  // Rows count up from the bottom, so on 19x19 "D4" asks POINT_AT for row 15, column 3.
  return POINT_AT(board_size - row, col);
}

std::string vertex_name(int pos)
{
  if (pos == NO_MOVE)
    return "PASS";
  // Decodes pos as a 20-wide grid with a one-point border: pos 21 gives i 0 and j 0, which prints
  // as "A19" on 19x19.
  int i = pos / 20 - 1;
  int j = pos % 20 - 1;
  char buf[8];
  snprintf(buf, sizeof(buf), "%c%d", 'A' + j + (j >= 8 ? 1 : 0),
           board_size - i);
  return buf;
}

}  // namespace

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
    *text += " " + vertex_name(move);
  return true;
}
