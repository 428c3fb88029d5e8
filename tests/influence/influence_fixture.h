// Set-up shared by the influence tests: positions from diagrams, safe-stone
// maps, and pattern tables swapped in for one test.
#ifndef TESTS_INFLUENCE_INFLUENCE_FIXTURE_H
#define TESTS_INFLUENCE_INFLUENCE_FIXTURE_H

#include <cstring>
#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/settings.h"
#include "engine/mokan.h"
#include "engine/reading/reading.h"
#include "patterns/db/databases.h"
#include "patterns/pattern_tools.h"
#include "patterns/patterns.h"
#include "tests/support/engine_board.h"

// The engine started once; then an empty board of the diagram's size with
// its stones, no worm data, and the reading depths of the default level.
inline void setup_influence_board(const std::vector<std::string> &rows)
{
  static bool started = false;
  if (!started) {
    init_mokan(8.0f, 4711);
    started = true;
  }
  while (stackp > 0)
    popgo();
  level = 5;
  set_depth_values(level, 0);
  board_size = (int) rows.size();
  clear_board();
  place_diagram(rows);
  memset(worm, 0, sizeof worm);
  memset(cutting_points, 0, sizeof cutting_points);
}

// An empty board of the given size.
inline void setup_empty_board(int size)
{
  setup_influence_board(std::vector<std::string>(size, std::string(size, '.')));
}

// Every stone safe.
inline void all_stones_safe(char safe[BOARDMAX])
{
  for (int pos = 0; pos < BOARDMAX; pos++)
    safe[pos] = ON_BOARD1(pos) && IS_STONE(board[pos]);
}

// Every stone safe except those of the given points.
inline void safe_except(char safe[BOARDMAX], const std::vector<int> &dead)
{
  all_stones_safe(safe);
  for (int pos : dead)
    safe[pos] = 0;
}

// Both initial records from fresh worm data.
inline void compute_initial_influence()
{
  make_worms();
  compute_worm_influence();
}

inline int at(int i, int j) { return POINT_AT(i, j); }

// Replaces a database's patterns for the lifetime of the object.
class TableSwap {
 public:
  TableSwap(pattern_database *db, pattern_record *table)
      : db_(db), saved_(db->pattern_array)
  {
    db_->pattern_array = table;
    db_->sized_for = -1;
  }
  ~TableSwap()
  {
    db_->pattern_array = saved_;
    db_->sized_for = -1;
  }

 private:
  pattern_database *db_;
  pattern_record *saved_;
};

// A pattern the matcher always passes over (no anchor fits it): the
// matcher wants at least one pattern in a table.
inline pattern_record never_matching_pattern()
{
  static pattern_element none[1] = {};
  pattern_record r{};
  r.patn = none;
  r.pattern_name = "Never";
  r.anchor_is_x = 1;
  return r;
}

// Both influence databases empty for the lifetime of the object.
class NoInfluencePatterns {
 public:
  NoInfluencePatterns()
      : barriers_(&barrierspat_db, empty_table()),
        influence_(&influencepat_db, empty_table())
  {
  }

 private:
  static pattern_record *empty_table()
  {
    static pattern_record table[2] = {never_matching_pattern(), {}};
    return table;
  }
  TableSwap barriers_;
  TableSwap influence_;
};

// A pattern record built in a test: elements by (row, column, code)
// relative to the anchor, which is an O stone.
struct TestPattern {
  std::vector<pattern_element> elements;
  pattern_record record{};

  TestPattern(const char *name, unsigned int classes, float value,
              int symmetry, int move_i, int move_j,
              const std::vector<std::vector<int>> &points,
              helper_t helper = nullptr)
  {
    elements.push_back({pattern_offset(0, 0), ELEM_OWN});
    int rmin = 0, rmax = 0, cmin = 0, cmax = 0;
    for (const auto &p : points) {
      elements.push_back({pattern_offset(p[0], p[1]), p[2]});
      rmin = std::min(rmin, p[0]);
      rmax = std::max(rmax, p[0]);
      cmin = std::min(cmin, p[1]);
      cmax = std::max(cmax, p[1]);
    }
    pattern_sort_elements(elements.data(), (int) elements.size());
    record.patn = elements.data();
    record.element_count = (int) elements.size();
    record.symmetry_count = symmetry;
    record.pattern_name = name;
    record.row_min = rmin;
    record.col_min = cmin;
    record.row_max = rmax;
    record.col_max = cmax;
    record.row_span = rmax - rmin;
    record.col_span = cmax - cmin;
    record.suggested_move = pattern_offset(move_i, move_j);
    pattern_grid_from_points(elements.data(), (int) elements.size(),
                             record.grid_mask, record.grid_value);
    record.class_bits = classes;
    record.pattern_value = value;
    record.helper = helper;
  }
};

// A table of test patterns, ended as the matcher expects.
inline std::vector<pattern_record> pattern_table(
    const std::vector<const TestPattern *> &patterns)
{
  std::vector<pattern_record> table;
  for (const TestPattern *p : patterns)
    table.push_back(p->record);
  if (table.empty())
    table.push_back(never_matching_pattern());
  table.push_back(pattern_record{});
  return table;
}

#endif
