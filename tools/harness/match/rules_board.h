// The rules of Go as the match runner's referee and the reference players
// apply them: stones, strings and their liberties, captures, suicide
// forbidden, simple ko (no superko), and area counting.
//
// Written independently of the engine's own board so that the referee
// judges the engine with rules the engine does not share.  Points are
// indices into a bordered array ((size + 2) squared); row 0 is the top line
// of the board, which is line `size` in the protocol's vertex names.
#ifndef TOOLS_MATCH_RULES_BOARD_H
#define TOOLS_MATCH_RULES_BOARD_H

#include <cstdint>
#include <string>
#include <vector>

namespace gomatch {

enum Stone : uint8_t { EMPTY = 0, BLACK = 1, WHITE = 2, OFF = 3 };

inline int other(int color) { return 3 - color; }

// Index 0 is always off the board, so it stands for a pass.
constexpr int PASS = 0;
constexpr int MAX_SIZE = 25;
constexpr int MAX_POINTS = (MAX_SIZE + 2) * (MAX_SIZE + 2);

enum class Verdict { LEGAL, OFF_BOARD, OCCUPIED, SUICIDE, KO };

const char *verdict_name(Verdict v);

class RulesBoard {
public:
  explicit RulesBoard(int size = 19);

  int size() const { return size_; }
  int stride() const { return size_ + 2; }
  int point(int row, int col) const { return (row + 1) * stride() + col + 1; }
  int row(int p) const { return p / stride() - 1; }
  int col(int p) const { return p % stride() - 1; }
  bool on_board(int p) const { return p > 0 && p < MAX_POINTS && color_[p] != OFF; }
  int at(int p) const { return color_[p]; }
  // The four orthogonal neighbours of p (some may be off the board).
  int up(int p) const { return p - stride(); }
  int down(int p) const { return p + stride(); }
  const int *neighbour_offsets() const { return offsets_; }

  // The point on which the side that did not just take a ko may not
  // retake at once, 0 when none.
  int ko_point() const { return ko_; }
  int stones_captured_by(int color) const { return captured_by_[color]; }
  int stones_on_board() const { return stones_; }
  // The empty points, in no particular order.
  int empty_count() const { return empty_count_; }
  int empty_point(int k) const { return empty_[k]; }

  // Whether color may play at p (PASS is always legal).
  Verdict check(int color, int p) const;
  // Plays a legal move and returns LEGAL, or changes nothing and says why
  // the move is illegal.  A pass clears the ko.
  Verdict play(int color, int p);

  // The string at p: its stones, its liberties counted exactly, its one
  // liberty when it has exactly one (0 otherwise).
  std::vector<int> string_stones(int p) const;
  int liberty_count(int p) const;
  int atari_liberty(int p) const;
  // Stones in the string at p.
  int string_size(int p) const { return size_of_[head_[p]]; }
  // The string's representative point (equal for all its stones).
  int string_id(int p) const { return head_[p]; }

  // True when p is an empty point all of whose neighbours are stones of
  // color and which the other colour cannot make false: at most one
  // diagonal held by the other colour in the middle, none on the edge.
  bool is_eye(int color, int p) const;

  // Area count: stones on the board plus empty regions that touch stones of
  // one colour only, after taking the given stones off.  Black minus White.
  int area_difference(const std::vector<int> &dead = {}) const;

  // Protocol vertex ("D4", "pass"), case-insensitive; -1 for a word that
  // names no point of this board.
  int parse_vertex(const std::string &word) const;
  std::string vertex(int p) const;
  // SGF coordinates ("dd"; "" for a pass).
  std::string sgf_point(int p) const;
  int parse_sgf_point(const std::string &s) const;

  // Text diagram, 'X' black, 'O' white, '.' empty, top line first.
  std::string diagram() const;

private:
  void add_liberty(int head, int p);
  void remove_liberty(int head, int p);
  void merge(int a, int b);
  int remove_string(int head);
  bool in_atari_at(int head, int p) const;
  void add_empty(int p);
  void remove_empty(int p);

  int size_;
  int offsets_[4];
  uint8_t color_[MAX_POINTS];
  int16_t head_[MAX_POINTS];
  int16_t next_[MAX_POINTS];
  // Per string (indexed by its head): stones and pseudo-liberties (each
  // empty neighbour counted once per adjacent stone) with the sum and the
  // sum of squares of their points, which tell a string with exactly one
  // liberty without a scan.
  int16_t size_of_[MAX_POINTS];
  int16_t libs_[MAX_POINTS];
  int32_t lib_sum_[MAX_POINTS];
  int64_t lib_sum2_[MAX_POINTS];
  int16_t empty_[MAX_POINTS];
  int16_t empty_index_[MAX_POINTS];
  int empty_count_ = 0;
  int ko_ = 0;
  int ko_color_ = EMPTY;
  int stones_ = 0;
  int captured_by_[3] = {0, 0, 0};
};

}  // namespace gomatch

#endif
