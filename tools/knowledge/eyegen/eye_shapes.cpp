// Eye shapes: enumeration, the matcher's view of a shape and its
// canonical form, diagrams, and matching a shape set up on the board.
#include "tools/knowledge/eyegen/eye_shapes.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "engine/board/board.h"

namespace eyegen {

int ShapeGraph::degree(int v) const
{
  // Bit m of adj[v] is set for each cell m next to v, so the bit count is the number of neighbours
  // inside the shape.
  return __builtin_popcount(adj[v]);
}

namespace {

bool cell_less(const Cell &a, const Cell &b)
{
  // Row-major order, so every normalized shape has a single cell sequence.
  return a.r != b.r ? a.r < b.r : a.c < b.c;
}

std::vector<Cell> normalized(std::vector<Cell> cells)
{
  // Requires at least one cell. Moving the minimum row and column to 0, then sorting, makes two
  // translations of the same cells equal; for example {(2,3),(2,4)} becomes {(0,0),(0,1)}.
  int min_r = cells[0].r;
  int min_c = cells[0].c;
  for (const Cell &x : cells) {
    min_r = std::min(min_r, x.r);
    min_c = std::min(min_c, x.c);
  }
  for (Cell &x : cells) {
    x.r -= min_r;
    x.c -= min_c;
  }
  std::sort(cells.begin(), cells.end(), cell_less);
  return cells;
}

std::string cells_text(const std::vector<Cell> &cells)
{
  // Two letters per cell, row then column, so {(0,0),(0,1)} gives "aaab"; this is only a set key
  // and relies on the coordinates being normalized.
  std::string s;
  for (const Cell &x : cells) {
    s += char('a' + x.r);
    s += char('a' + x.c);
  }
  return s;
}

bool has_cell(const std::vector<Cell> &cells, int r, int c)
{
  for (const Cell &x : cells)
    if (x.r == r && x.c == c)
      return true;
  return false;
}

// A shape has a hole when some point of its bounding box cannot reach the
// outside without crossing the shape.
bool has_hole(const std::vector<Cell> &cells)
{
  // Bounding box from the largest row and column, which assumes normalized cells starting at 0.
  int h = 0;
  int w = 0;
  for (const Cell &x : cells) {
    h = std::max(h, x.r + 1);
    w = std::max(w, x.c + 1);
  }
  // A free one-point border lets the fill started at index 0, always outside the shape, run all
  // the way round it; shape cells are marked 2 so the fill never enters them.
  int H = h + 2;
  int W = w + 2;
  std::vector<char> seen(H * W, 0);
  for (const Cell &x : cells)
    seen[(x.r + 1) * W + x.c + 1] = 2;
  std::vector<int> stack{0};
  seen[0] = 1;
  while (!stack.empty()) {
    int p = stack.back();
    stack.pop_back();
    int r = p / W;
    int c = p % W;
    const int dr[4] = {1, -1, 0, 0};
    const int dc[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; k++) {
      int nr = r + dr[k];
      int nc = c + dc[k];
      if (nr < 0 || nc < 0 || nr >= H || nc >= W || seen[nr * W + nc])
        continue;
      seen[nr * W + nc] = 1;
      stack.push_back(nr * W + nc);
    }
  }
  // A 0 left over is a box point that is neither in the shape nor reachable from outside; a ring
  // of eight cells leaves its centre at 0.
  for (char s : seen)
    if (s == 0)
      return true;
  return false;
}

}  // namespace

std::vector<std::vector<Cell>> connected_shapes(int n)
{
  // Each size grows every shape of the size below by one free orthogonal neighbour. Deduplication
  // removes translations only, so rotated and reflected copies are kept separately; for n = 2 the
  // result is a horizontal and a vertical domino. For n below 2 the result is the single one-cell
  // shape.
  std::vector<std::vector<Cell>> current{{{0, 0}}};
  for (int size = 2; size <= n; size++) {
    std::set<std::string> seen;
    std::vector<std::vector<Cell>> next;
    for (const auto &shape : current)
      for (const Cell &x : shape) {
        const int dr[4] = {1, -1, 0, 0};
        const int dc[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; k++) {
          int r = x.r + dr[k];
          int c = x.c + dc[k];
          if (has_cell(shape, r, c))
            continue;
          std::vector<Cell> grown = shape;
          grown.push_back({r, c});
          // Growing up or left can give negative coordinates; normalizing shifts them back so the
          // text key is comparable.
          grown = normalized(grown);
          if (seen.insert(cells_text(grown)).second)
            next.push_back(grown);
        }
      }
    current.swap(next);
  }
  // Holes are filtered only at the final size, so smaller shapes with holes still seed larger
  // ones.
  std::vector<std::vector<Cell>> result;
  for (auto &shape : current)
    if (!has_hole(shape))
      result.push_back(shape);
  return result;
}

namespace {

bool off_board(int placement, int r, int c)
{
  // Cells are placed against the edges their placement names, so only row -1 (top, corner) or
  // column -1 (left, corner) lies off the board; a middle placement has no off-board points.
  if (r < 0 && (placement == PLACE_TOP || placement == PLACE_CORNER))
    return true;
  if (c < 0 && (placement == PLACE_LEFT || placement == PLACE_CORNER))
    return true;
  return false;
}

int cell_index(const Realization &r, int row, int col)
{
  for (size_t k = 0; k < r.cells.size(); k++)
    if (r.cells[k].r == row && r.cells[k].c == col)
      return (int) k;
  return -1;
}

}  // namespace

int realization_edge_code(const Realization &r, int k)
{
  // Counts the off-board up and left neighbours: 0 in the middle, 1 along an edge, 2 at cell (0,0)
  // of a corner placement, while (0,1) there gets 1.
  int code = 0;
  if (off_board(r.placement, r.cells[k].r - 1, r.cells[k].c))
    code++;
  if (off_board(r.placement, r.cells[k].r, r.cells[k].c - 1))
    code++;
  return code;
}

ShapeGraph realization_graph(const Realization &r)
{
  // Vertices are cell indices joined when their cells are at Manhattan distance 1; the adjacency
  // masks are built as 16-bit values.
  ShapeGraph g;
  g.n = (int) r.cells.size();
  for (int k = 0; k < g.n; k++) {
    g.marginal[k] = r.marginal[k];
    g.stone[k] = r.stone[k];
    g.edge[k] = (uint8_t) realization_edge_code(r, k);
    for (int m = 0; m < g.n; m++) {
      int d = std::abs(r.cells[k].r - r.cells[m].r)
              + std::abs(r.cells[k].c - r.cells[m].c);
      if (d == 1)
        g.adj[k] |= (uint16_t) (1 << m);
    }
  }
  return g;
}

std::string realization_diagram(const Realization &r,
                                const std::vector<uint8_t> *attack,
                                const std::vector<uint8_t> *defense)
{
  // Rows are joined with '%'. A top border is a line of '-' (led by '+' in the corner), and a left
  // edge prefixes each row with '|'. Stones are 'X', marginal stones '$'; marginal empties are
  // '!', '(' for attack, ')' for defense, '@' for both; other empties are '.', '<', '>', '*'. A
  // plain corner domino gives "+--%|..", which diagram_realization reads back.
  int h = 0;
  int w = 0;
  for (const Cell &x : r.cells) {
    h = std::max(h, x.r + 1);
    w = std::max(w, x.c + 1);
  }
  bool top = r.placement == PLACE_TOP || r.placement == PLACE_CORNER;
  bool left = r.placement == PLACE_LEFT || r.placement == PLACE_CORNER;
  std::string text;
  if (top)
    text += std::string(left ? "+" : "") + std::string(w, '-');
  for (int row = 0; row < h; row++) {
    std::string line(w, ' ');
    for (size_t k = 0; k < r.cells.size(); k++) {
      if (r.cells[k].r != row)
        continue;
      bool a = attack && (*attack)[k];
      bool d = defense && (*defense)[k];
      char ch;
      if (r.stone[k])
        ch = r.marginal[k] ? '$' : 'X';
      else if (r.marginal[k])
        ch = a && d ? '@' : a ? '(' : d ? ')' : '!';
      else
        ch = a && d ? '*' : a ? '<' : d ? '>' : '.';
      line[r.cells[k].c] = ch;
    }
    // Trailing blanks are trimmed, so a row ends at its last cell.
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
    if (!text.empty())
      text += '%';
    text += (left ? "|" : "") + line;
  }
  return text;
}

bool realization_possible(const Realization &r)
{
  int n = (int) r.cells.size();
  const int dr[4] = {1, -1, 0, 0};
  const int dc[4] = {0, 0, 1, -1};

  // Every marginal point must touch an on-board point outside the shape, otherwise it could not
  // border the surrounding stones.
  for (int k = 0; k < n; k++) {
    if (!r.marginal[k])
      continue;
    bool outside = false;
    for (int d = 0; d < 4; d++) {
      int row = r.cells[k].r + dr[d];
      int col = r.cells[k].c + dc[d];
      if (cell_index(r, row, col) < 0 && !off_board(r.placement, row, col))
        outside = true;
    }
    if (!outside)
      return false;
  }

  // One marginal point never extends the space into another.
  std::vector<char> seen(n, 0);
  // Needs at least one cell. Every cell must be reached from cell 0 without stepping between two
  // marginal points.
  std::vector<int> stack{0};
  seen[0] = 1;
  int reached = 0;
  while (!stack.empty()) {
    int k = stack.back();
    stack.pop_back();
    reached++;
    for (int d = 0; d < 4; d++) {
      int m = cell_index(r, r.cells[k].r + dr[d], r.cells[k].c + dc[d]);
      if (m < 0 || seen[m] || (r.marginal[k] && r.marginal[m]))
        continue;
      seen[m] = 1;
      stack.push_back(m);
    }
  }
  if (reached != n)
    return false;

  // Strings of stones need a liberty unless a marginal stone joins them
  // to the attacker's safe stones.
  std::fill(seen.begin(), seen.end(), 0);
  for (int k = 0; k < n; k++) {
    if (!r.stone[k] || seen[k])
      continue;
    bool safe = false;
    std::vector<int> string_stack{k};
    seen[k] = 1;
    while (!string_stack.empty()) {
      int s = string_stack.back();
      string_stack.pop_back();
      if (r.marginal[s])
        safe = true;
      for (int d = 0; d < 4; d++) {
        int m = cell_index(r, r.cells[s].r + dr[d], r.cells[s].c + dc[d]);
        // Neighbours outside the shape never count as liberties; only an empty cell of the shape
        // or a marginal stone in the string saves it.
        if (m < 0)
          continue;
        if (!r.stone[m])
          safe = true;
        else if (!seen[m]) {
          seen[m] = 1;
          string_stack.push_back(m);
        }
      }
    }
    if (!safe)
      return false;
  }
  return true;
}

namespace {

int vertex_label(const ShapeGraph &g, int v, bool labels)
{
  // Degree is at most 4, so it stays below the marginal bit 8. Edge codes run 0 to 2, so edge plus
  // 3 times stone keeps all six combinations apart; a marginal edge stone with two neighbours gets
  // 8 + 2 + 16 * (1 + 3) = 74.
  int label = g.marginal[v] * 8 + g.degree(v);
  if (labels)
    label += 16 * (g.edge[v] + 3 * g.stone[v]);
  return label;
}

// Colour refinement: vertices that no neighbourhood count tells apart
// share a colour.
std::vector<int> refined_colours(const ShapeGraph &g, bool labels)
{
  // Each round recolours a vertex by the rank of its own colour followed by its sorted neighbour
  // colours. Ranks come from sorted signature contents, not vertex indices, so isomorphic graphs
  // receive matching colours, and classes can only split; at most n rounds run.
  std::vector<int> colour(g.n);
  for (int v = 0; v < g.n; v++)
    colour[v] = vertex_label(g, v, labels);
  for (int round = 0; round < g.n; round++) {
    std::vector<std::vector<int>> signature(g.n);
    for (int v = 0; v < g.n; v++) {
      signature[v].push_back(colour[v]);
      std::vector<int> around;
      for (int u = 0; u < g.n; u++)
        if (g.adj[v] & (1 << u))
          around.push_back(colour[u]);
      std::sort(around.begin(), around.end());
      signature[v].insert(signature[v].end(), around.begin(), around.end());
    }
    std::vector<std::vector<int>> sorted = signature;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<int> next(g.n);
    for (int v = 0; v < g.n; v++)
      next[v] = (int) (std::lower_bound(sorted.begin(), sorted.end(),
                                        signature[v])
                       - sorted.begin());
    // Because classes only split, an unchanged count of distinct colours means the partition is
    // stable.
    bool changed = false;
    std::vector<int> a = colour;
    std::vector<int> b = next;
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    std::sort(b.begin(), b.end());
    b.erase(std::unique(b.begin(), b.end()), b.end());
    changed = b.size() != a.size();
    colour = next;
    if (!changed)
      break;
  }
  return colour;
}

std::string encode(const ShapeGraph &g, const std::vector<int> &order,
                   bool labels)
{
  // Each vertex in order contributes its label and the positions of its neighbours as two 7-bit
  // chunks; adding 1 keeps those characters nonzero.
  std::string s;
  std::vector<int> position(g.n);
  for (int i = 0; i < g.n; i++)
    position[order[i]] = i;
  for (int i = 0; i < g.n; i++) {
    int v = order[i];
    s += char('A' + vertex_label(g, v, labels));
    uint16_t row = 0;
    for (int u = 0; u < g.n; u++)
      if (g.adj[v] & (1 << u))
        row |= (uint16_t) (1 << position[u]);
    s += char(1 + (row & 0x7f));
    s += char(1 + ((row >> 7) & 0x7f));
  }
  return s;
}

}  // namespace

std::string canonical_form(const ShapeGraph &g, bool labels,
                           std::vector<int> *perm)
{
  // Vertices are sorted by refined colour, then every ordering within each equal-colour group is
  // encoded, and the smallest string is kept; isomorphic graphs with equal labels therefore give
  // the same string. perm[v] receives v's position in the winning order. The cost is the product
  // of the group sizes' factorials.
  std::vector<int> colour = refined_colours(g, labels);
  std::vector<int> order(g.n);
  for (int v = 0; v < g.n; v++)
    order[v] = v;
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return colour[a] != colour[b] ? colour[a] < colour[b] : a < b;
  });
  // Try every order within the groups of equal colour.
  std::vector<std::pair<int, int>> groups;
  for (int i = 0; i < g.n;) {
    int j = i;
    while (j < g.n && colour[order[j]] == colour[order[i]])
      j++;
    groups.push_back({i, j});
    i = j;
  }
  std::string best;
  std::vector<int> best_order;
  std::vector<int> current = order;
  // Odometer over the permutations of each group.
  for (;;) {
    std::string code = encode(g, current, labels);
    if (best_order.empty() || code < best) {
      best = code;
      best_order = current;
    }
    size_t gi = 0;
    for (; gi < groups.size(); gi++) {
      auto first = current.begin() + groups[gi].first;
      auto last = current.begin() + groups[gi].second;
      if (std::next_permutation(first, last))
        break;
    }
    if (gi == groups.size())
      break;
  }
  if (perm) {
    perm->assign(g.n, 0);
    for (int i = 0; i < g.n; i++)
      (*perm)[best_order[i]] = i;
  }
  return best;
}

std::vector<std::vector<int>> graph_isomorphisms(const ShapeGraph &pattern,
                                                 const ShapeGraph &graph)
{
  // Backtracking assigns pattern vertices in index order. A candidate must be unused, have the
  // same marginal flag and degree, and map every earlier pattern neighbour onto a neighbour of its
  // own. Equal degrees make the edge counts equal, so each complete map is an isomorphism. Edge
  // codes and stones are not compared. Automorphisms are all returned; the result is empty when
  // sizes differ.
  std::vector<std::vector<int>> result;
  if (pattern.n != graph.n)
    return result;
  int n = pattern.n;
  std::vector<int> map(n, -1);
  std::vector<char> used(n, 0);
  int v = 0;
  while (v >= 0) {
    // Release the previous choice at this depth before trying the next candidate after it.
    if (map[v] >= 0)
      used[map[v]] = 0;
    int u = map[v] + 1;
    for (; u < n; u++) {
      if (used[u] || pattern.marginal[v] != graph.marginal[u]
          || pattern.degree(v) != graph.degree(u))
        continue;
      bool fits = true;
      for (int w = 0; w < v && fits; w++)
        if ((pattern.adj[v] >> w & 1) && !(graph.adj[u] >> map[w] & 1))
          fits = false;
      if (fits)
        break;
    }
    if (u >= n) {
      map[v] = -1;
      v--;
      continue;
    }
    map[v] = u;
    used[u] = 1;
    // After recording a full map the same depth is retried from its next candidate, so every map
    // is found; v falling below 0 ends the search.
    if (v == n - 1) {
      result.push_back(map);
      continue;
    }
    v++;
    // The deeper level starts its candidates from 0 again.
    map[v] = -1;
  }
  return result;
}

int pocket_count(const Realization &r)
{
  // Counts outside points whose every on-board neighbour is in the shape, once per adjacent cell.
  // Top placement cells (0,0),(0,2),(1,0),(1,1),(1,2) enclose (0,1), whose upward neighbour is off
  // the board; it is reached from three cells, giving 3.
  int count = 0;
  for (const Cell &x : r.cells) {
    const int dr[4] = {1, -1, 0, 0};
    const int dc[4] = {0, 0, 1, -1};
    for (int d = 0; d < 4; d++) {
      Cell p = {x.r + dr[d], x.c + dc[d]};
      bool top = r.placement == PLACE_TOP || r.placement == PLACE_CORNER;
      bool left = r.placement == PLACE_LEFT || r.placement == PLACE_CORNER;
      if ((top && p.r < 0) || (left && p.c < 0) || p.r < -1 || p.c < -1)
        continue;
      bool inside = false;
      for (const Cell &y : r.cells)
        inside |= y.r == p.r && y.c == p.c;
      if (inside)
        continue;
      bool enclosed = true;
      for (int e = 0; e < 4 && enclosed; e++) {
        Cell q = {p.r + dr[e], p.c + dc[e]};
        if ((top && q.r < 0) || (left && q.c < 0))
          continue;
        bool in = false;
        for (const Cell &y : r.cells)
          in |= y.r == q.r && y.c == q.c;
        enclosed = in;
      }
      count += enclosed;
    }
  }
  return count;
}

// The subsets of n points with at least lo and at most hi members, in
// ascending order.
static std::vector<int> subsets(int n, int lo, int hi)
{
  // Plain numeric mask order; n = 3 with lo = hi = 1 gives 1, 2, 4.
  std::vector<int> result;
  for (int mask = 0; mask < (1 << n); mask++) {
    int count = __builtin_popcount(mask);
    if (count >= lo && count <= hi)
      result.push_back(mask);
  }
  return result;
}

// Whether every cell lies within the first max_lines lines of an edge the
// placement puts the shape against (a middle placement has none).
static bool near_edge(const std::vector<Cell> &cells, int placement,
                      int max_lines)
{
  // In a corner a cell counts if it is within max_lines of either edge.
  if (placement == PLACE_MIDDLE)
    return false;
  for (const Cell &x : cells) {
    bool top = (placement == PLACE_TOP || placement == PLACE_CORNER)
               && x.r < max_lines;
    bool left = (placement == PLACE_LEFT || placement == PLACE_CORNER)
                && x.c < max_lines;
    if (!top && !left)
      return false;
  }
  return true;
}

std::vector<Realization> enumerate_shapes(int n, int max_stones,
                                          int max_margins, int min_margins,
                                          int max_lines)
{
  // One realization per placed shape (its graph and edge codes), then
  // every marginal point and stone pattern on it.
  std::map<std::string, Realization> placed;
  // Keying bare placed shapes by their labelled canonical form merges the rotated and reflected
  // copies connected_shapes keeps. A max_lines of 0 or less skips the edge filter.
  for (const auto &cells : connected_shapes(n))
    for (int placement = PLACE_MIDDLE; placement <= PLACE_CORNER;
         placement++) {
      if (max_lines > 0 && !near_edge(cells, placement, max_lines))
        continue;
      Realization r;
      r.cells = cells;
      r.placement = placement;
      r.marginal.assign(n, 0);
      r.stone.assign(n, 0);
      placed.emplace(canonical_form(realization_graph(r), true), r);
    }

  const std::vector<int> margin_sets = subsets(n, min_margins, max_margins);
  const std::vector<int> stone_sets = subsets(n, 0, max_stones);
  std::vector<Realization> result;
  std::set<std::string> seen;
  // Each placed shape is tried with every marginal mask times every stone mask; possible ones are
  // kept unless their labelled canonical form was already seen.
  for (auto &entry : placed) {
    Realization r = entry.second;
    for (int margins : margin_sets)
      for (int stones : stone_sets) {
        // Every k is overwritten, so the reused copy carries nothing over from the previous
        // combination.
        for (int k = 0; k < n; k++) {
          r.marginal[k] = (uint8_t) (margins >> k & 1);
          r.stone[k] = (uint8_t) (stones >> k & 1);
        }
        if (realization_possible(r)
            && seen.insert(canonical_form(realization_graph(r), true))
                 .second)
          result.push_back(r);
      }
  }
  return result;
}

namespace {

// Shared by engine_eye_value and match_realization; each set-up clears and refills them.
struct eye_space_record shape_eye[POS_ARRAY_SIZE];
struct half_eye_record shape_heye[POS_ARRAY_SIZE];

// Sets the space up as eye records of BLACK on an empty board; returns
// the origin.
int set_up_space(const Realization &r, std::vector<int> *points)
{
  // Shapes sit at row or column 0 on the edges their placement touches and at offset 5 elsewhere,
  // leaving empty lines between them and the other edges. Cells become BLACK eye space with their
  // marginal flags, and stone cells get WHITE stones. points receives board points in cell order,
  // and the origin is the lowest point index among them.
  board_size = 19;
  clear_board();
  memset(shape_eye, 0, sizeof(shape_eye));
  memset(shape_heye, 0, sizeof(shape_heye));
  int row0 = r.placement == PLACE_TOP || r.placement == PLACE_CORNER ? 0 : 5;
  int col0 = r.placement == PLACE_LEFT || r.placement == PLACE_CORNER ? 0 : 5;
  if (points)
    points->clear();
  int origin = POS_ARRAY_SIZE;
  for (size_t k = 0; k < r.cells.size(); k++) {
    int p = POINT_AT(row0 + r.cells[k].r, col0 + r.cells[k].c);
    shape_eye[p].color = BLACK;
    shape_eye[p].is_marginal = (char) r.marginal[k];
    if (r.stone[k])
      add_stone(p, WHITE);
    if (points)
      points->push_back(p);
    origin = std::min(origin, p);
  }
  partition_eyespaces(shape_eye, BLACK);
  return origin;
}

}  // namespace

struct eye_value_record engine_eye_value(const Realization &r)
{
  int origin = set_up_space(r, nullptr);
  struct eye_value_record value;
  int attack;
  int defense;
  // Only the value is returned; attack and defense are discarded.
  compute_eyes(origin, &value, &attack, &defense, shape_eye, shape_heye, 0);
  return value;
}

const struct eye_graph_record *
match_realization(const struct eye_graph_record *table, const Realization &r,
                  int vertex_points[], std::vector<int> *points)
{
  int origin = set_up_space(r, points);
  return match_eye_graph(table, origin, shape_eye, shape_heye,
                         vertex_points);
}

bool diagram_realization(const std::string &diagram, Realization *r)
{
  // Reads realization_diagram's format and also bottom and right borders. A row of only '-' and
  // '+' marks the top before any point row and the bottom after one; a leading or trailing '|'
  // marks left or right. A bottom-only or right-only diagram is flipped, so the shape always lies
  // against the top or left. "|.X%|!." gives a left placement with (1,0) marginal and (0,1) a
  // stone. Attack and defense marks are lost, and any other non-blank character becomes an
  // ordinary empty point.
  std::vector<std::string> rows;
  bool top = false, bottom = false, left = false, right = false;
  std::stringstream in(diagram);
  std::string row;
  while (std::getline(in, row, '%')) {
    if (!row.empty() && row.find_first_not_of("-+") == std::string::npos) {
      (rows.empty() ? top : bottom) = true;
      continue;
    }
    if (!row.empty() && row[0] == '|') {
      left = true;
      row.erase(0, 1);
    }
    if (!row.empty() && row.back() == '|') {
      right = true;
      row.pop_back();
    }
    rows.push_back(row);
  }
  size_t width = 0;
  for (const std::string &x : rows)
    width = std::max(width, x.size());
  struct Point { Cell cell; char ch; };
  std::vector<Point> points;
  for (size_t i = 0; i < rows.size(); i++)
    for (size_t j = 0; j < rows[i].size(); j++) {
      char ch = rows[i][j];
      if (ch == ' ')
        continue;
      // With both top and bottom borders there is no flip; with three rows, the middle one stays
      // at row 1.
      int rr = bottom && !top ? (int) (rows.size() - 1 - i) : (int) i;
      int cc = right && !left ? (int) (width - 1 - j) : (int) j;
      points.push_back({{rr, cc}, ch});
    }
  // Fails when there are no points or more than MAX_SHAPE_VERTICES points.
  if (points.empty() || points.size() > (size_t) MAX_SHAPE_VERTICES)
    return false;
  std::sort(points.begin(), points.end(), [](const Point &a, const Point &b) {
    return a.cell.r != b.cell.r ? a.cell.r < b.cell.r : a.cell.c < b.cell.c;
  });
  bool vertical = top || bottom;
  bool horizontal = left || right;
  r->placement = vertical && horizontal ? PLACE_CORNER
                 : vertical ? PLACE_TOP : horizontal ? PLACE_LEFT
                 : PLACE_MIDDLE;
  r->cells.clear();
  r->marginal.clear();
  r->stone.clear();
  for (const Point &p : points) {
    r->cells.push_back(p.cell);
    r->marginal.push_back(strchr("!@()$", p.ch) != nullptr);
    r->stone.push_back(p.ch == 'X' || p.ch == '$');
  }
  return true;
}

}  // namespace eyegen
