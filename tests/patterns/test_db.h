// Test-only pattern tables built from small diagrams, for the plain scan
// and (through the DFA builder, in process) for the DFA scan.
#ifndef TESTS_PATTERNS_TEST_DB_H
#define TESTS_PATTERNS_TEST_DB_H

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/build/mkdfa/dfa_build.h"
#include "patterns/pattern_tools.h"
#include "patterns/patterns.h"

// A diagram: rows of ".XOxo,a!" letters and '?' for points the pattern
// leaves free; the anchor is at (anchor_row, anchor_col) of the diagram.
struct Diagram {
  // Each character is looked up in att2val, whose position gives the element's attribute, and '?'
  // adds no element; every row is read as wide as the first row, since cols comes from rows[0].
  std::vector<std::string> rows;
  int anchor_row = 0;
  int anchor_col = 0;
  int edge_mask = 0;
  int symmetry_count = 8;
  unsigned class_bits = 0;
  std::string name = "P";
  // A negative move_row makes the suggested move PATTERN_ORIGIN, and move_col is then not read.
  int move_row = -1;  // the move point, when not the anchor
  int move_col = -1;
};

class TestDb {
 public:
  // orientations: optional, per pattern, the orientation its record is
  // rewritten into (pattern_reorient) before any table is built from it.
  explicit TestDb(const std::vector<Diagram>& diagrams, bool with_dfa = true,
                  const std::vector<int>& orientations = {})
  {
    // Patterns past the end of orientations get orientation 0.
    for (size_t n = 0; n < diagrams.size(); n++)
      add(diagrams[n], n < orientations.size() ? orientations[n] : 0);
    // The zero-initialised record after the last pattern ends pattern_array; the DFA build skips
    // it with n + 1 < size. Nothing may be pushed after this, because pattern_array points into
    // records_.
    records_.push_back(pattern_record{});  // the end record
    plain.sized_for = -1;
    plain.anchor_in_goal = 0;
    plain.pattern_array = records_.data();
    plain.compiled_dfa = nullptr;
    if (with_dfa)
      build_dfa_tables();
  }

  // pattern(n) and index_of are inverses: the n they share is the number each pattern is given
  // when added to the DFA.
  pattern_record* pattern(int n) { return &records_[n]; }
  int index_of(const pattern_record* p) const { return (int)(p - records_.data()); }

  pattern_database plain = {};
  pattern_database dfa = {};

 private:
  void add(const Diagram& d, int orientation)
  {
    // The element vector is held through a unique_ptr, so p.patn keeps pointing at the same buffer
    // when elements_ grows; names_ keeps c_str() stable in the same way.
    auto elements = std::make_unique<std::vector<pattern_element>>();
    int rows = (int)d.rows.size();
    int cols = (int)d.rows[0].size();
    for (int r = 0; r < rows; r++)
      for (int c = 0; c < cols; c++) {
        char ch = d.rows[r][c];
        if (ch == '?')
          continue;
        const char* at = strchr(att2val, ch);
        elements->push_back({pattern_offset(r - d.anchor_row, c - d.anchor_col),
                             (int)(at - att2val)});
      }
    pattern_sort_elements(elements->data(), (int)elements->size());
    pattern_record p = {};
    p.patn = elements->data();
    p.element_count = (int)elements->size();
    p.symmetry_count = d.symmetry_count;
    names_.push_back(std::make_unique<std::string>(d.name));
    p.pattern_name = names_.back()->c_str();
    // Bounds are relative to the anchor: three rows with anchor_row 1 give row_min -1, row_max 1,
    // row_span 2.
    p.row_min = -d.anchor_row;
    p.col_min = -d.anchor_col;
    p.row_max = rows - 1 - d.anchor_row;
    p.col_max = cols - 1 - d.anchor_col;
    p.row_span = rows - 1;
    p.col_span = cols - 1;
    p.edge_mask = d.edge_mask;
    p.suggested_move = d.move_row < 0 ? PATTERN_ORIGIN
                                      : pattern_offset(d.move_row - d.anchor_row,
                                                       d.move_col - d.anchor_col);
    // The grid prefilter is derived from the sorted elements before the record is reoriented.
    pattern_grid_from_points(p.patn, p.element_count, p.grid_mask, p.grid_value);
    p.class_bits = d.class_bits;
    char anchor = d.rows[d.anchor_row][d.anchor_col];
    // anchor_is_x is 3 when the diagram's anchor letter is 'X', and 0 otherwise.
    p.anchor_is_x = anchor == 'X' ? 3 : 0;
    pattern_reorient(&p, orientation);
    records_.push_back(p);
    elements_.push_back(std::move(elements));
  }

  void build_dfa_tables()
  {
    dfa_init();
    build_dfa built;
    new_dfa(&built, "test");
    char str[DFA_MAX_STRING + 1];
    // Each pattern's string is added with its index n, so a DFA hit can be turned back into a
    // record through pattern(n).
    for (size_t n = 0; n + 1 < records_.size(); n++) {
      pattern_record_string(&records_[n], str);
      dfa_add_string(&built, str, (int)n, 0);
    }
    dfa_finalize(&built);
    dfa_shuffle(&built);
    // The runtime tables are copied into states_ and attribs_, which outlive the built DFA freed
    // just below.
    dfa_runtime_tables(&built, &states_, &attribs_);
    kill_dfa(&built);
    dfa_end();
    // dfa_rt_ is reset before its name and table pointers are filled in.
    dfa_rt_ = dfa_rt_t{};
    strcpy(dfa_rt_.dfa_name, "test");
    dfa_rt_.state_table = states_.data();
    dfa_rt_.attrib_table = attribs_.data();
    // dfa shares plain's records and settings and differs only in compiled_dfa, so both scans
    // report against the same pattern_record pointers.
    dfa = plain;
    dfa.compiled_dfa = &dfa_rt_;
  }

  std::vector<pattern_record> records_;
  std::vector<std::unique_ptr<std::vector<pattern_element>>> elements_;
  std::vector<std::unique_ptr<std::string>> names_;
  std::vector<state_rt_t> states_;
  std::vector<attrib_rt_t> attribs_;
  dfa_rt_t dfa_rt_;
};

#endif
