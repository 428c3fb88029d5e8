/* The pattern source language: what the reader makes of a database file.
 *
 * A database file is a sequence of blocks separated by blank lines:
 *
 *   database NAME                  first line: which database this is
 *
 *   pattern NAME                   one pattern
 *   class CUT CONNECT ...          class bits, without the CLASS_ prefix
 *   symmetry 8|4|2|5               default 8
 *   value 30                       pattern_value
 *   attr shape -2                  typed attribute (value or target label)
 *   helper jump_out_helper         hand-written helper from the registry
 *   anchor A                       the label of the anchor point
 *   move 1 0                       move point as row/column from the anchor,
 *                                  only when it is not a '*' of the diagram
 *   diagram                        element diagram, optional label copy
 *   ?.X   ?BX                      to its right; '-' lines and '|' columns
 *   .*.   A*C                      draw board edges, '+' a corner
 *   ?X?   ?X?
 *
 *   constraint countlib(A) == 2 && !attack(B)
 *   action add_antisuji_move(C)
 *   example                        a position where the pattern matches
 *   ......
 *
 * Corner entries (the joseki database) may also carry
 *   index 175                      the entry's number: it names the
 *                                  generated function (autohelperjoseki175);
 *                                  without it, the previous entry's plus one
 *
 * Continuation lines of constraint and action start with blanks.
 */
#ifndef PATTERNS_COMPILER_SOURCE_H
#define PATTERNS_COMPILER_SOURCE_H

#include <string>
#include <vector>

struct SourceError {
  std::string file;
  int line;
  std::string what;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& what);

struct Attr {
  std::string kind;  /* shape, min_value, ..., target_string */
  std::string arg;   /* number or label */
  int line = 0;
};

struct Diagram {
  std::vector<std::string> left;   /* element rows, edges stripped */
  std::vector<std::string> right;  /* label rows ("" when absent) */
  bool top = false, bottom = false, leftedge = false, rightedge = false;
  int line = 0;                    /* first row's line */
  int rows() const { return (int)left.size(); }
  int cols() const { return left.empty() ? 0 : (int)left[0].size(); }
};

struct Pattern {
  std::string name;
  int line = 0;
  std::vector<std::string> classes;
  int class_line = 0;
  int symmetry = 8;
  double value = 0;
  bool has_value = false;
  std::vector<Attr> attrs;
  std::string helper;
  int helper_line = 0;
  std::string anchor;
  int anchor_line = 0;
  bool explicit_move = false;
  int move_di = 0, move_dj = 0;
  int move_line = 0;
  Diagram diagram;
  std::string constraint;
  int constraint_line = 0;
  std::string action;
  int action_line = 0;
  Diagram example;
  bool has_example = false;
  int index = -1;                  /* corner entries: explicit number */
  int index_line = 0;
};

/* Whole-board opening entry: stones by row and column from the top left. */
struct FusekiStone {
  char color; /* 'O' to move, 'X' the other */
  int row, col;
};
struct FusekiEntry {
  std::string name;
  int line = 0;
  double weight = 0;
  int move_row = -1, move_col = -1;
  std::vector<FusekiStone> stones;
};

struct Database {
  std::string file;                 /* the first source, named in errors */
  std::vector<std::string> files;   /* every source, read in this order */
  std::string name;
  int board_size = 0; /* whole-board tables */
  std::vector<Pattern> patterns;
  std::vector<FusekiEntry> entries;
};

/* Reads one database from its sources: a hand-written file and, where
 * entries are mined, a generated file that starts with the same
 * 'database NAME' line; the entries of both form one database. */
Database read_database(const std::vector<std::string>& files);

#endif
