/* Vertices of the text protocol ("D4", "pass") on the current board. */
#ifndef TOOLS_GTP_GTP_VERTEX_H
#define TOOLS_GTP_GTP_VERTEX_H

#include <string>

// "D4" or "pass" (any case) as row and column, (-1, -1) for pass; false
// when the word names no point of the current board.
bool parse_vertex(const std::string &word, int *i, int *j);

// The same on a board of `size` lines.
bool parse_vertex_on(const std::string &word, int size, int *i, int *j);

// The board point of a vertex such as "D4"; 0 for pass or a word that names
// no point of the current board.
int vertex_point(const std::string &word);

// "D4", or "PASS" for (-1, -1).
std::string vertex_name(int i, int j);

// The vertex of a board point, "PASS" for NO_MOVE.
std::string point_vertex_name(int pos);

// The board point of a vertex holding a stone, or 0 with the reason
// ("invalid coordinate", "vertex must not be empty") in error.
int stone_point(const std::string &word, std::string *error);

#endif
