/*
 * Answers attack and defend for the string at one vertex. The vertex is parsed, must hold a stone,
 * and is passed to attack or find_defense; the reply is the result code, then the move's vertex
 * when the code is nonzero.
 */
#include "tools/gtp/gtp_reading.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/analysis.h"
#include "engine/board.h"
#include "engine/reading.h"

namespace {

// A vertex such as "D4" on the current board; 0 when it is not one.
int parse_point(const std::string &word)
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
  return POINT_AT(board_size - row, col);
}

std::string point_name(int pos)
{
  // pos is read as row and column of a 20-wide grid with a one-point border; from column 8 on the
  // letter shifts past I, so j 8 prints as J.
  int i = pos / 20 - 1;
  int j = pos % 20 - 1;
  char buf[8];
  snprintf(buf, sizeof(buf), "%c%d", 'A' + j + (j >= 8 ? 1 : 0),
           board_size - i);
  return buf;
}

}  // namespace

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
  int str = parse_point(args[0]);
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
    *text += " " + (move ? point_name(move) : std::string("PASS"));
  return true;
}
