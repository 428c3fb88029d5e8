/*
 * Deduces nonogram cells line by line. Placer tries every placement of a line's runs over the
 * known cells, and SolveLine keeps only the cells on which all placements agree. Solve repeats
 * such passes over the rows and columns of one shared grid until a full pass changes nothing. If
 * any line has no fitting placement, the outcome is CONTRADICTION. SolvePicture first derives both
 * clue lists from a picture.
 */
#include "linesolver.h"

namespace linesolve {

// A run is pushed when a non-'#' follows it and once more at the end, so "##.#" gives {2, 1} and a
// line without '#' gives an empty list.
std::vector<int> Runs(const std::string& line) {
  std::vector<int> runs;
  int run = 0;
  for (char c : line) {
    if (c == '#') {
      ++run;
    } else if (run) {
      runs.push_back(run);
      run = 0;
    }
  }
  if (run) runs.push_back(run);
  return runs;
}

namespace {

// Places runs[r...] from position pos on; records the cells every complete
// placement fills or leaves empty.
struct Placer {
  const std::vector<int>& runs;
  const std::vector<Cell>& cells;
  std::vector<int> minEnd;  // shortest length the runs from r on need
  std::vector<char> canFill, canEmpty;
  std::vector<char> layout;  // current placement, 1 filled
  // Positions from which runs[r...] cannot be placed (memo of failures).
  std::vector<std::vector<char>> dead;

  Placer(const std::vector<int>& rs, const std::vector<Cell>& cs)
      : runs(rs), cells(cs), minEnd(rs.size() + 1, 0),
        canFill(cs.size(), 0), canEmpty(cs.size(), 0),
        layout(cs.size(), 0),
        dead(rs.size() + 1, std::vector<char>(cs.size() + 1, 0)) {
    // Filled from the back: runs {2, 1} give minEnd {4, 1, 0}, counting the one empty cell between
    // the two runs.
    for (int r = int(runs.size()) - 1; r >= 0; --r)
      minEnd[r] = runs[r] + minEnd[r + 1] + (r + 1 < int(runs.size()) ? 1 : 0);
  }

  bool EmptyOk(int from, int to) const {
    for (int i = from; i < to; ++i)
      if (cells[i] == FILLED) return false;
    return true;
  }

  // Does not stop at the first success, so canFill and canEmpty gather the union over all
  // placements; layout before pos was written by the callers.
  bool Place(size_t r, int pos) {
    int n = int(cells.size());
    if (dead[r][pos]) return false;
    // All runs are placed, so the rest must hold no FILLED cell; layout is then complete and is
    // recorded cell by cell.
    if (r == runs.size()) {
      if (!EmptyOk(pos, n)) return false;
      for (int i = pos; i < n; ++i) layout[i] = 0;
      for (int i = 0; i < n; ++i) (layout[i] ? canFill : canEmpty)[i] = 1;
      return true;
    }
    bool any = false;
    int len = runs[r];
    // A start past n - minEnd[r] leaves no room for this run and those after it.
    for (int start = pos; start + minEnd[r] <= n; ++start) {
      if (!EmptyOk(pos, start)) break;  // a filled cell was skipped
      bool fits = true;
      for (int i = start; i < start + len; ++i)
        if (cells[i] == EMPTY) { fits = false; break; }
      int after = start + len;
      // A FILLED cell right after the run would make the run longer than runs[r].
      if (fits && after < n && cells[after] == FILLED) fits = false;
      if (!fits) continue;
      for (int i = pos; i < start; ++i) layout[i] = 0;
      for (int i = start; i < after; ++i) layout[i] = 1;
      int next = after;
      // The separator is written only inside the line, so next can equal n, which dead's extra
      // column covers.
      if (after < n) layout[next++] = 0;
      if (Place(r + 1, next)) any = true;
    }
    // Only failures are memoised, because a success must still be revisited to record its
    // placements.
    if (!any) dead[r][pos] = 1;
    return any;
  }
};

}  // namespace

bool SolveLine(const std::vector<int>& runs, std::vector<Cell>& cells) {
  Placer placer(runs, cells);
  // Without memoising successes every placement is visited; lines are at
  // most 15 cells, which keeps that small.
  if (!placer.Place(0, 0)) return false;
  // Cells that appear both filled and empty in placements keep their old value.
  for (size_t i = 0; i < cells.size(); ++i) {
    if (placer.canFill[i] && !placer.canEmpty[i]) cells[i] = FILLED;
    if (placer.canEmpty[i] && !placer.canFill[i]) cells[i] = EMPTY;
  }
  return true;
}

Result Solve(const std::vector<std::vector<int>>& rows,
             const std::vector<std::vector<int>>& columns) {
  size_t h = rows.size(), w = columns.size();
  Result result{Outcome::AMBIGUOUS,
                std::vector<std::vector<Cell>>(h, std::vector<Cell>(w, UNKNOWN))};
  auto& g = result.grid;
  // Each line is copied out, narrowed and written back only if it changed.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t y = 0; y < h; ++y) {
      std::vector<Cell> line = g[y];
      if (!SolveLine(rows[y], line)) {
        result.outcome = Outcome::CONTRADICTION;
        return result;
      }
      if (line != g[y]) { g[y] = line; changed = true; }
    }
    for (size_t x = 0; x < w; ++x) {
      std::vector<Cell> line(h);
      for (size_t y = 0; y < h; ++y) line[y] = g[y][x];
      std::vector<Cell> before = line;
      if (!SolveLine(columns[x], line)) {
        result.outcome = Outcome::CONTRADICTION;
        return result;
      }
      if (line != before) {
        for (size_t y = 0; y < h; ++y) g[y][x] = line[y];
        changed = true;
      }
    }
  }
  bool settled = true;
  for (auto& row : g)
    for (Cell c : row)
      if (c == UNKNOWN) settled = false;
  result.outcome = settled ? Outcome::UNIQUE : Outcome::AMBIGUOUS;
  return result;
}

Result SolvePicture(const std::vector<std::string>& picture) {
  std::vector<std::vector<int>> rows, columns;
  // The width comes from the first row; an empty picture gives no rows and no columns.
  size_t w = picture.empty() ? 0 : picture[0].size();
  for (const std::string& row : picture) rows.push_back(Runs(row));
  for (size_t x = 0; x < w; ++x) {
    std::string column;
    for (const std::string& row : picture) column += row[x];
    columns.push_back(Runs(column));
  }
  return Solve(rows, columns);
}

}  // namespace linesolve
