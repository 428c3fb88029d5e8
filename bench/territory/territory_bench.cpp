// territory_bench: how well the engine's territory and area estimate of a
// position agrees with who owned each point when the game was over.
//
//   territory_bench [--level N] [--drop NAMES] [--trace NAMES]
//                   [--territory-count] GAME.sgf...
//
// --drop takes a comma-separated list of pattern names of the barrier and
// influence tables (a name ending in '*' stands for every name it begins
// with) and measures without them: what each entry adds.  --trace names
// barrier-table patterns in the same way and prints a line for each '!'
// point of theirs the measured influence uses: pattern, record:stage, the
// point's offset from the anchor, its final owner and territory value as
// the matched colour O sees them, and the neighbourhood of the anchor in
// the pattern's orientation (stones, final owners, territory values).
//
// Each game is a finished record written by gomatch: its moves, and the
// dead stones both programs agreed on as TB/TW (records whose comment does
// not say the dead stones were agreed are skipped).  The true final owner
// of a point is the area count of the last position with those stones
// taken off: a stone's colour, or the colour that alone borders an empty
// region (none for dame and seki).
//
// At 10, 20, 30, 50, 70 and 90 percent of the game's moves the position is
// examined as before a generated move (worms, dragons, the owl, the
// influence of the dragons) and the initial influence with the side to move
// to move is compared with the final owners, point by point:
//   territory precision  of the points it calls a colour's territory, the
//                        share that colour owns at the end;
//   territory recall     of the points empty now and owned at the end, the
//                        share it already calls that owner's territory;
//   area agreement       of all points, the share whose owner by the area
//                        test (territory, moyo or area; a living stone for
//                        its colour, a dead one for the other) is the final
//                        owner, "none" agreeing with dame and seki;
//   margin error         the mean absolute difference between the estimated
//                        area margin (Black's points minus White's by that
//                        test) and the final area margin;
//   value error          of the points empty now, the mean absolute
//                        difference between the territory value the move
//                        valuation sums (-1 Black's to 1 White's) and the
//                        final owner (-1, 0 or 1).  The shares above count
//                        a point only once its value crosses a threshold;
//                        this one also sees the small shifts a weak source
//                        makes inside a framework.
//   squared error        the same differences squared and averaged.  The
//                        mean absolute difference is smallest when each
//                        value is the likelier owner; the squared one when
//                        each value is the expected owner, which is what a
//                        sum of values over a move's points asks for.  A
//                        point left open to both colours costs under the
//                        first measure whenever one side usually takes it.
//
// --territory-count measures the value and squared errors against the
// territory count of the last position instead: a point that ends under a
// living stone belongs to no one, the point of a dead stone and an empty
// region that one colour alone borders to that colour.  The territory
// value counts what the territory count does (a point a side will have to
// fill is worth nothing to it), so this is the measure for the entries
// that mark points as no one's territory; the other columns stay those of
// the area count.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/settings.h"
#include "engine/mokan.h"
#include "engine/movegen/genmove.h"
#include "engine/reading/reading.h"
#include "patterns/db/databases.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"

namespace {

struct Record {
  int size = 19;
  std::vector<std::pair<int, int>> setup;  // colour, point
  std::vector<std::pair<int, int>> moves;  // colour, point (PASS_MOVE for a pass)
  std::vector<int> dead;
  bool agreed = false;
};

int sgf_point(const std::string &v, int size)
{
  if (v.empty() || v == "tt")
    return PASS_MOVE;
  if (v.size() != 2)
    return -1;
  int j = v[0] - 'a', i = v[1] - 'a';
  if (i < 0 || j < 0 || i >= size || j >= size)
    return -1;
  return POINT_AT(i, j);
}

// Reads the flat records gomatch writes: one node after another, no
// variations.
bool read_record(const char *path, Record *r)
{
  std::ifstream in(path);
  if (!in)
    return false;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
  size_t at = 0;
  std::string name;
  struct Prop {
    std::string name, value;
  };
  std::vector<Prop> props;
  while (at < s.size()) {
    char c = s[at];
    if (isupper((unsigned char) c)) {
      name.clear();
      while (at < s.size() && isupper((unsigned char) s[at]))
        name += s[at++];
      continue;
    }
    if (c == '[') {
      std::string value;
      at++;
      while (at < s.size() && s[at] != ']') {
        if (s[at] == '\\' && at + 1 < s.size())
          at++;
        value += s[at++];
      }
      at++;
      props.push_back({name, value});
      continue;
    }
    at++;
  }
  for (const Prop &p : props)
    if (p.name == "SZ")
      r->size = atoi(p.value.c_str());
  for (const Prop &p : props) {
    int color = (p.name == "B" || p.name == "AB" || p.name == "TW") ? BLACK
                : (p.name == "W" || p.name == "AW" || p.name == "TB") ? WHITE
                                                                    : EMPTY;
    if (p.name == "C" && p.value.find("agreed") != std::string::npos)
      r->agreed = true;
    if (color == EMPTY)
      continue;
    int point = sgf_point(p.value, r->size);
    if (point < 0)
      return false;
    if (p.name == "AB" || p.name == "AW")
      r->setup.push_back({color, point});
    else if (p.name == "B" || p.name == "W")
      r->moves.push_back({color, point});
    else
      r->dead.push_back(point);
  }
  return true;
}

void replay(const Record &r, size_t moves)
{
  mokan_clear_board(r.size);
  for (auto &s : r.setup)
    add_stone(s.second, s.first);
  for (size_t k = 0; k < moves && k < r.moves.size(); k++)
    play_move(r.moves[k].second, r.moves[k].first);
}

// Area owners of the current board with the listed stones taken off; with
// territory_count the living stones' points belong to no one.
void final_owners(const std::vector<int> &dead, int owner[POS_ARRAY_SIZE],
                  bool territory_count = false)
{
  int b[POS_ARRAY_SIZE];
  for (int p = 0; p < POS_ARRAY_SIZE; p++) {
    b[p] = ON_BOARD(p) ? int(board[p]) : int(GRAY);
    owner[p] = EMPTY;
  }
  for (int p : dead)
    b[p] = EMPTY;
  bool seen[POS_ARRAY_SIZE] = {};
  for (int p = 0; p < POS_ARRAY_SIZE; p++) {
    if (b[p] == GRAY)
      continue;
    if (b[p] != EMPTY) {
      owner[p] = territory_count ? int(EMPTY) : b[p];
      continue;
    }
    if (seen[p])
      continue;
    std::vector<int> region{p};
    seen[p] = true;
    int borders = 0;
    for (size_t k = 0; k < region.size(); k++)
      for (int d = 0; d < 4; d++) {
        int n = region[k] + delta[d];
        if (n < 0 || n >= POS_ARRAY_SIZE)
          continue;
        if (b[n] == EMPTY && !seen[n]) {
          seen[n] = true;
          region.push_back(n);
        }
        else if (b[n] == BLACK || b[n] == WHITE)
          borders |= b[n];
      }
    int o = borders == BLACK ? BLACK : borders == WHITE ? WHITE : EMPTY;
    for (int q : region)
      owner[q] = o;
  }
}

struct Tally {
  int positions = 0;
  long claimed = 0, claimed_right = 0;
  long owned_empty = 0, owned_found = 0;
  long points = 0, area_right = 0;
  double margin_error = 0.0;
  long empty = 0;
  double value_error = 0.0;
  double squared_error = 0.0;
};

// --trace: one line for every accepted match of a listed barrier-table
// pattern whose '!' points the influence function uses (the anchor stone
// has strength), so an entry can be judged where it acts.
struct Trace {
  std::vector<std::string> names;
  const int *owner = nullptr;
  const influence_record *q = nullptr;
  std::string where;
};
Trace trace;

bool listed(const std::vector<std::string> &names, const char *name);

char relative(int colour, int o)
{
  return colour == EMPTY ? '-' : colour == o ? 'O' : 'X';
}

// The neighbourhood of the anchor in the pattern's own orientation, rows
// -3..3 and columns -4..5: the stones ('O', 'X', '.', '#' off the board),
// the final owners ('O', 'X', '-') and the territory values as O sees them
// (0 X's, 9 O's, limited to that range).
void trace_callback(int anchor, int color, pattern_record *pattern, int ll,
                    void *)
{
  if (!listed(trace.names, pattern->pattern_name))
    return;
  int move = anchor + transformation[pattern->suggested_move][ll];
  if ((pattern->autohelper_kinds & HAVE_CONSTRAINT)
      && !pattern->autohelper_fn(ll, move, color, 0))
    return;
  const float *strength =
      color == BLACK ? trace.q->strength_black : trace.q->strength_white;
  if (!(strength[anchor] > 0.0f))
    return;
  // Board steps of the pattern's row and column, so that points past the
  // edge are recognised rather than wrapped onto the next row.
  int steps[2][2];
  for (int k = 0; k < 2; k++) {
    int d = transformation[k ? pattern_offset(0, 1) : pattern_offset(1, 0)][ll];
    steps[k][0] = d == BOARD_STRIDE ? 1 : d == -BOARD_STRIDE ? -1 : 0;
    steps[k][1] = d == 1 ? 1 : d == -1 ? -1 : 0;
  }
  std::string stones, owners, values;
  double sign = color == WHITE ? 1.0 : -1.0;
  for (int di = -3; di <= 3; di++) {
    for (int dj = -4; dj <= 5; dj++) {
      int i = POS_ROW(anchor) + di * steps[0][0] + dj * steps[1][0];
      int j = POS_COL(anchor) + di * steps[0][1] + dj * steps[1][1];
      int p = POINT_AT(i, j);
      if (i < 0 || i >= board_size || j < 0 || j >= board_size) {
        stones += '#';
        owners += '#';
        values += '#';
        continue;
      }
      double v = std::max(-1.0, std::min(1.0, sign * trace.q->territory_value[p]));
      values += char('0' + int((v + 1.0) * 4.5 + 0.5));
      stones += board[p] == EMPTY ? '.' : relative(board[p], color);
      owners += relative(trace.owner[p], color);
    }
    stones += '/';
    owners += '/';
    values += '/';
  }
  for (int k = 0; k < pattern->element_count; k++) {
    if (pattern->patn[k].att != ELEM_EMPTY_MARKED)
      continue;
    int p = anchor + transformation[pattern->patn[k].offset_index][ll];
    double v = sign * trace.q->territory_value[p];
    printf("trace %s %s %d,%d %c %.3f %s %s %s\n", pattern->pattern_name,
           trace.where.c_str(), pattern_offset_di(pattern->patn[k].offset_index),
           pattern_offset_dj(pattern->patn[k].offset_index),
           relative(trace.owner[p], color), v, stones.c_str(), owners.c_str(),
           values.c_str());
  }
}

const double stages[] = {0.1, 0.2, 0.3, 0.5, 0.7, 0.9};
const int stage_count = 6;

// owner: the area count's final owners; valued: the owners the value and
// squared errors are measured against (the same, or the territory count's).
void measure(const int owner[POS_ARRAY_SIZE], const int valued[POS_ARRAY_SIZE],
             int to_move, Tally *t)
{
  silent_examine_position(STAGE_ALL);
  const influence_record *q = initial_influence(to_move);
  if (!trace.names.empty()) {
    trace.owner = owner;
    trace.q = q;
    matchpat(trace_callback, to_move, &barrierspat_db, nullptr, nullptr);
  }
  int estimate = 0, truth = 0;
  for (int p = 0; p < POS_ARRAY_SIZE; p++) {
    if (!ON_BOARD(p))
      continue;
    truth += owner[p] == BLACK ? 1 : owner[p] == WHITE ? -1 : 0;
    int guess;
    if (board[p] != EMPTY)
      guess = q->safe[p] ? board[p] : OTHER_COLOR(board[p]);
    else
      guess = whose_area(q, p);
    estimate += guess == BLACK ? 1 : guess == WHITE ? -1 : 0;
    t->points++;
    t->area_right += guess == owner[p];
    if (board[p] == EMPTY) {
      double want = valued[p] == WHITE ? 1.0 : valued[p] == BLACK ? -1.0 : 0.0;
      t->empty++;
      double diff = double(q->territory_value[p]) - want;
      t->value_error += fabs(diff);
      t->squared_error += diff * diff;
      int terr = whose_territory(q, p);
      if (terr != EMPTY) {
        t->claimed++;
        t->claimed_right += terr == owner[p];
      }
      if (owner[p] != EMPTY) {
        t->owned_empty++;
        t->owned_found += terr == owner[p];
      }
    }
  }
  t->margin_error += fabs(double(estimate - truth));
  t->positions++;
}

bool listed(const std::vector<std::string> &names, const char *name)
{
  for (const std::string &n : names) {
    if (!n.empty() && n.back() == '*') {
      if (!strncmp(name, n.c_str(), n.size() - 1))
        return true;
    }
    else if (n == name)
      return true;
  }
  return false;
}

std::vector<std::string> split_names(const std::string &list)
{
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos)
      end = list.size();
    names.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// Takes the listed patterns out of both tables for the rest of the run.
int drop_patterns(const std::string &list)
{
  std::vector<std::string> names = split_names(list);
  static std::vector<pattern_record> kept[2];
  pattern_database *dbs[2] = {&barrierspat_db, &influencepat_db};
  int dropped = 0;
  for (int d = 0; d < 2; d++) {
    for (pattern_record *p = dbs[d]->pattern_array; p->patn; p++) {
      if (listed(names, p->pattern_name))
        dropped++;
      else
        kept[d].push_back(*p);
    }
    pattern_record end{};
    kept[d].push_back(end);
    dbs[d]->pattern_array = kept[d].data();
    dbs[d]->sized_for = -1;
  }
  return dropped;
}

double percent(long a, long b)
{
  return b ? 100.0 * double(a) / double(b) : 0.0;
}

}  // namespace

int main(int argc, char **argv)
{
  int lvl = 10;
  bool territory_count = false;
  std::string drop;
  std::vector<const char *> files;
  for (int k = 1; k < argc; k++) {
    if (!strcmp(argv[k], "--level") && k + 1 < argc)
      lvl = atoi(argv[++k]);
    else if (!strcmp(argv[k], "--drop") && k + 1 < argc)
      drop = argv[++k];
    else if (!strcmp(argv[k], "--trace") && k + 1 < argc)
      trace.names = split_names(argv[++k]);
    else if (!strcmp(argv[k], "--territory-count"))
      territory_count = true;
    else
      files.push_back(argv[k]);
  }
  if (files.empty()) {
    fprintf(stderr, "usage: territory_bench [--level N] [--drop NAMES] "
                    "[--trace NAMES] [--territory-count] GAME.sgf...\n");
    return 2;
  }
  init_mokan(16.0f, 1);
  level = lvl;
  if (!drop.empty())
    printf("without %d patterns (%s)\n", drop_patterns(drop), drop.c_str());
  Tally tally[2][stage_count];  // 9x9 and others, by stage
  int used = 0, skipped = 0;
  for (const char *f : files) {
    Record r;
    if (!read_record(f, &r) || !r.agreed || r.moves.size() < 10) {
      skipped++;
      continue;
    }
    used++;
    int owner[POS_ARRAY_SIZE], valued[POS_ARRAY_SIZE];
    replay(r, r.moves.size());
    final_owners(r.dead, owner);
    final_owners(r.dead, valued, territory_count);
    for (int s = 0; s < stage_count; s++) {
      size_t k = size_t(stages[s] * double(r.moves.size()) + 0.5);
      replay(r, k);
      int to_move = k < r.moves.size() ? r.moves[k].first
                                       : OTHER_COLOR(r.moves[k - 1].first);
      set_depth_values(level, 0);
      trace.where = std::string(f) + ":" + std::to_string(int(stages[s] * 100 + 0.5));
      measure(owner, valued, to_move, &tally[r.size == 9 ? 0 : 1][s]);
    }
  }
  printf("%d games used, %d skipped (not finished with agreed dead stones)\n\n",
         used, skipped);
  printf("| board | stage | positions | territory precision | territory recall "
         "| area agreement | margin error | value error | squared error |\n"
         "|---|---|---|---|---|---|---|---|---|\n");
  for (int b = 0; b < 2; b++)
    for (int s = 0; s < stage_count; s++) {
      const Tally &t = tally[b][s];
      if (!t.positions)
        continue;
      printf("| %s | %d%% | %d | %.1f%% (%ld) | %.1f%% (%ld) | %.1f%% | %.1f "
             "| %.4f | %.4f |\n",
             b ? "19x19" : "9x9", int(stages[s] * 100 + 0.5), t.positions,
             percent(t.claimed_right, t.claimed), t.claimed,
             percent(t.owned_found, t.owned_empty), t.owned_empty,
             percent(t.area_right, t.points), t.margin_error / t.positions,
             t.empty ? t.value_error / double(t.empty) : 0.0,
             t.empty ? t.squared_error / double(t.empty) : 0.0);
    }
  return 0;
}
