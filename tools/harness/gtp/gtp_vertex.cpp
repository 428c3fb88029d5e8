#include "tools/harness/gtp/gtp_vertex.h"

#include <cctype>
#include <cstdio>

#include "engine/board/board.h"

bool parse_vertex_on(const std::string &word, int size, int *i, int *j)
{
  std::string w = word;
  for (char &c : w)
    c = char(tolower((unsigned char) c));
  if (w == "pass") {
    *i = *j = -1;
    return true;
  }
  if (w.size() < 2 || w[0] < 'a' || w[0] > 'z' || w[0] == 'i')
    return false;
  int col = w[0] - 'a';
  // Letters after 'i' step back one, so "J4" on 19 lines gives col 8, row 4, i = 15.
  if (w[0] > 'i')
    col--;
  // The row number is read digit by digit and refused as soon as it
  // passes the board, so no number wraps round into a row.
  int row = 0;
  for (size_t k = 1; k < w.size(); k++) {
    if (!isdigit((unsigned char) w[k]))
      return false;
    row = row * 10 + (w[k] - '0');
    if (row > size)
      return false;
  }
  if (col >= size || row < 1)
    return false;
  *i = size - row;
  *j = col;
  return true;
}

bool parse_vertex(const std::string &word, int *i, int *j)
{
  return parse_vertex_on(word, board_size, i, j);
}

int vertex_point(const std::string &word)
{
  int i, j;
  // Pass parses as i = -1 and is refused here, so 0 means both pass and an unreadable word.
  if (!parse_vertex(word, &i, &j) || i < 0)
    return 0;
  return POINT_AT(i, j);
}

std::string vertex_name(int i, int j)
{
  if (i == -1 && j == -1)
    return "PASS";
  char buf[8];
  snprintf(buf, sizeof(buf), "%c%d", 'A' + j + (j >= 8 ? 1 : 0), board_size - i);
  return buf;
}

std::string point_vertex_name(int pos)
{
  if (pos == NO_MOVE)
    return "PASS";
  // For example, point 21 gives (0, 0), which is "A19" on 19 lines.
  return vertex_name(pos / 20 - 1, pos % 20 - 1);
}

int stone_point(const std::string &word, std::string *error)
{
  int pos = vertex_point(word);
  if (pos == 0) {
    *error = "invalid coordinate";
    return 0;
  }
  if (!IS_STONE(board[pos])) {
    *error = "vertex must not be empty";
    return 0;
  }
  return pos;
}
