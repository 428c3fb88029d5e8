// Line-by-line nonogram solver used at build time to prove that a picture
// follows from its clues alone.
#ifndef PUZZLES_ASSETS_LINESOLVER_H
#define PUZZLES_ASSETS_LINESOLVER_H

#include <string>
#include <vector>

namespace linesolve {

enum Cell : signed char { UNKNOWN = 0, FILLED = 1, EMPTY = -1 };

// Runs of filled cells, first to last ('#' filled, anything else empty).
std::vector<int> Runs(const std::string& line);

// Narrows one line to what every placement of its runs agrees on.  Returns
// false when no placement fits the cells already known.
bool SolveLine(const std::vector<int>& runs, std::vector<Cell>& cells);

enum class Outcome { UNIQUE, AMBIGUOUS, CONTRADICTION };

struct Result {
  Outcome outcome;
  std::vector<std::vector<Cell>> grid;  // what the line passes settled
};

// Repeats line passes over rows and columns until nothing changes.
// UNIQUE means every cell was settled, which proves that exactly one picture
// has these clues.
Result Solve(const std::vector<std::vector<int>>& rows,
             const std::vector<std::vector<int>>& columns);

// Solves a picture given as rows of '#' and '.' from its own clues.
Result SolvePicture(const std::vector<std::string>& picture);

}  // namespace linesolve

#endif
