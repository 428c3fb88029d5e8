#include "tools/harness/gtp/gtp_vertex.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/board/board.h"

bool parse_vertex(const std::string &word, int *i, int *j)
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
  if (w[0] > 'i')
    col--;
  for (size_t k = 1; k < w.size(); k++)
    if (!isdigit((unsigned char) w[k]))
      return false;
  int row = atoi(w.c_str() + 1);
  if (col >= board_size || row < 1 || row > board_size)
    return false;
  *i = board_size - row;
  *j = col;
  return true;
}

int vertex_point(const std::string &word)
{
  int i, j;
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
  return vertex_name(pos / 20 - 1, pos % 20 - 1);
}
