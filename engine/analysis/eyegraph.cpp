// The exhaustive eye-shape evaluator: sets up an eye shape of a diagram on
// the board, surrounded by the defender's one big group, and reads the
// eye value by trying every sequence of moves inside the shape, with the
// results of every board state of the shape kept in a table.
//
// The defender's group has exactly one liberty outside the shape, which
// only the attacker fills, and a second eye far away that can be filled
// by the defender to read the shape alone.  The eye counts follow from
// four readings: the group lives without the second eye (two eyes from
// the shape) or with it (one eye), with the attacker or the defender to
// move.  The counts when one side moves twice read one move deeper.
#include "engine/analysis/eyegraph.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "utils/sgftree.h"

namespace {

const int EYEGRAPH_BOARD_SIZE = 19;

// A stone of the defender's group; the group is dead once it is gone.
int target_stone;
// Stack level at which the current reading started: positions met since
// then form the current line.
int line_start;

void trace_comment(const char *text)
{
  if (sgf_dumptree)
    sgftreeAddComment(sgf_dumptree, text);
}

int state_index(int num_vertices, const int *vertices)
{
  int index = 0;
  for (int k = 0; k < num_vertices; k++) {
    ASSERT1(board[vertices[k]] <= 2, vertices[k]);
    index = 3 * index + board[vertices[k]];
  }
  return 2 * index + (board_ko_pos != NO_MOVE);
}

// True when the position repeats one met earlier on the current line.
bool repeats_line(void)
{
  for (int k = line_start; k < stackp; k++)
    if (board_hash_stack[k] == board_hash)
      return true;
  return false;
}

// Plays move for color unless it is illegal or, capturing nothing,
// repeats a position of the line.
bool try_line_move(int move, int color, const char *message)
{
  int captured_before = black_captured + white_captured;
  if (!trymove(move, color, message, target_stone))
    return false;
  if (black_captured + white_captured == captured_before && repeats_line()) {
    popgo();
    return false;
  }
  return true;
}

int results_of(const unsigned char *results, int index, int shift)
{
  return (results[index] >> shift) & 3;
}

void set_result(unsigned char *results, int index, int shift, int result)
{
  results[index] = (unsigned char) ((results[index] & ~(3 << shift))
                                    | (result << shift));
}

}  // namespace

int eyegraph_order_moves(int num_vertices, int *vertices, int color,
                         int *moves)
{
  int scores[MAX_EYEGRAPH_VERTICES];
  int num_moves = 0;
  int num_eye = num_vertices - 2;
  int outside_liberty = vertices[num_vertices - 2];

  for (int k = 0; k < num_vertices; k++) {
    int pos = vertices[k];
    if (board[pos] != EMPTY)
      continue;
    int gadget = k >= num_eye;
    if (color == WHITE && gadget)
      continue;
    // The second eye can only be filled once the outside liberty is.
    if (k == num_vertices - 1 && board[outside_liberty] == EMPTY)
      continue;

    int score = 0;
    int bonus = 0;
    for (int d = 0; d < 4; d++) {
      int n = pos + delta[d];
      if (board[n] == EMPTY)
        score += 2;
      else if (board[n] == BLACK) {
        score += 3;
        // A black string with two liberties white cannot fill.
        int libs[MAX_LIBERTIES];
        int num_libs = findlib(n, MAX_LIBERTIES, libs);
        int unfillable = 0;
        for (int l = 0; l < num_libs && l < MAX_LIBERTIES; l++)
          if (is_suicide(libs[l], WHITE))
            unfillable++;
        if (unfillable > 1)
          bonus = gadget ? -10 : 5;
      }
    }
    if (accuratelib(pos, color, 2, NULL) <= 1)
      score -= 3;
    score += bonus;

    int m = num_moves++;
    while (m > 0 && scores[m - 1] < score) {
      moves[m] = moves[m - 1];
      scores[m] = scores[m - 1];
      m--;
    }
    moves[m] = pos;
    scores[m] = score;
  }
  return num_moves;
}

int tactical_life_attack(int str, int num_vertices, int *vertices,
                         unsigned char *results)
{
  if (board[str] == EMPTY)
    return 1;
  int index = state_index(num_vertices, vertices);
  int cached = results_of(results, index, 0);
  if (cached == EYEGRAPH_SUCCEEDS) {
    trace_comment("tactical_life_attack: win (cached)");
    return 1;
  }
  if (cached == EYEGRAPH_FAILS) {
    trace_comment("tactical_life_attack: 0 (cached)");
    return 0;
  }
  if (cached == EYEGRAPH_OPEN) {
    trace_comment("tactical_life_attack: win (open node in cache)");
    return 1;
  }
  set_result(results, index, 0, EYEGRAPH_OPEN);

  int moves[MAX_EYEGRAPH_VERTICES];
  int num_moves = eyegraph_order_moves(num_vertices, vertices, BLACK, moves);
  for (int k = 0; k < num_moves; k++) {
    if (!try_line_move(moves[k], BLACK, "tactical_life_attack"))
      continue;
    int win = board[str] == EMPTY
              || !tactical_life_defend(str, num_vertices, vertices, results);
    popgo();
    if (win) {
      set_result(results, index, 0, EYEGRAPH_SUCCEEDS);
      trace_comment("tactical_life_attack: win");
      return 1;
    }
  }
  set_result(results, index, 0, EYEGRAPH_FAILS);
  trace_comment("tactical_life_attack: 0");
  return 0;
}

int tactical_life_defend(int str, int num_vertices, int *vertices,
                         unsigned char *results)
{
  if (board[str] == EMPTY)
    return 0;
  int index = state_index(num_vertices, vertices);
  int cached = results_of(results, index, 2);
  if (cached == EYEGRAPH_SUCCEEDS) {
    trace_comment("tactical_life_defend: win (cached)");
    return 1;
  }
  if (cached == EYEGRAPH_FAILS) {
    trace_comment("tactical_life_defend: 0 (cached)");
    return 0;
  }
  if (cached == EYEGRAPH_OPEN) {
    trace_comment("tactical_life_defend: win (node open in cache)");
    return 1;
  }
  set_result(results, index, 2, EYEGRAPH_OPEN);

  // The defender may pass: a group that needs no move lives.
  int win = !tactical_life_attack(str, num_vertices, vertices, results);
  if (!win) {
    int moves[MAX_EYEGRAPH_VERTICES];
    int num_moves = eyegraph_order_moves(num_vertices, vertices, WHITE,
                                         moves);
    for (int k = 0; k < num_moves && !win; k++) {
      if (!try_line_move(moves[k], WHITE, "tactical_life_defend"))
        continue;
      win = !tactical_life_attack(str, num_vertices, vertices, results);
      popgo();
    }
  }
  set_result(results, index, 2, win ? EYEGRAPH_SUCCEEDS : EYEGRAPH_FAILS);
  trace_comment(win ? "tactical_life_defend: win" : "tactical_life_defend: 0");
  return win;
}

// Fills the second eye with a defender stone for the readings without it;
// returns 1 when a move was played (to be taken back).
static int remove_second_eye(int num_vertices, int *vertices)
{
  int second_eye = vertices[num_vertices - 1];
  if (board[second_eye] != EMPTY)
    return 0;
  return trymove(second_eye, WHITE, "tactical_life-A", target_stone);
}

void tactical_life(int have_eye, int num_vertices, int *vertices,
                   int *attack_code, int *num_attacks, int *attack_points,
                   int *defense_code, int *num_defenses, int *defense_points,
                   unsigned char *tactical_life_results)
{
  ASSERT_TEXT(attack_code != nullptr && defense_code != nullptr,
              "attack_code != ((void *)0) && defense_code != ((void *)0)",
              0);
  int filled = have_eye ? 0 : remove_second_eye(num_vertices, vertices);
  int num_eye = num_vertices - 2;
  unsigned char *results = tactical_life_results;

  *attack_code = tactical_life_attack(target_stone, num_vertices, vertices,
                                      results) ? WIN : 0;
  if (num_attacks) {
    *num_attacks = 0;
    for (int k = 0; k < num_eye; k++) {
      if (!try_line_move(vertices[k], BLACK, "tactical_life-B"))
        continue;
      if (board[target_stone] == EMPTY
          || !tactical_life_defend(target_stone, num_vertices, vertices,
                                   results))
        attack_points[(*num_attacks)++] = vertices[k];
      popgo();
    }
  }

  *defense_code = tactical_life_defend(target_stone, num_vertices, vertices,
                                       results) ? WIN : 0;
  if (num_defenses) {
    *num_defenses = 0;
    for (int k = 0; k < num_eye; k++) {
      if (!try_line_move(vertices[k], WHITE, "tactical_life-C"))
        continue;
      if (!tactical_life_attack(target_stone, num_vertices, vertices,
                                results))
        defense_points[(*num_defenses)++] = vertices[k];
      popgo();
    }
  }

  if (filled)
    popgo();
}

namespace {

// 1 when the group still lives after the attacker plays any one move and
// moves again.
int survives_double_attack(int have_eye, int num_vertices, int *vertices,
                           unsigned char *results)
{
  int filled = have_eye ? 0 : remove_second_eye(num_vertices, vertices);
  int survives = 1;
  for (int k = 0; k < num_vertices && survives; k++) {
    if (!try_line_move(vertices[k], BLACK, "evaluate_eyespace-A"))
      continue;
    survives = board[target_stone] != EMPTY
               && !tactical_life_attack(target_stone, num_vertices, vertices,
                                        results);
    popgo();
  }
  if (filled)
    popgo();
  return survives;
}

// 1 when some defender move, followed by another defender move, lets
// the group live.
int lives_after_double_defense(int have_eye, int num_vertices,
                               int *vertices, unsigned char *results)
{
  int filled = have_eye ? 0 : remove_second_eye(num_vertices, vertices);
  int lives = 0;
  for (int k = 0; k < num_vertices - 2 && !lives; k++) {
    if (!try_line_move(vertices[k], WHITE, "evaluate_eyespace-B"))
      continue;
    lives = tactical_life_defend(target_stone, num_vertices, vertices,
                                 results);
    popgo();
  }
  if (filled)
    popgo();
  return lives;
}

const char *eyevalue_trace_text(const struct eye_value_record *e)
{
  static char buf[40];
  const char *text = eyevalue_to_string(e);
  // The values whose traces carry a colon.
  static const char *const with_colon[] = {"0011", "0012", "0022", "0122",
                                           "1122"};
  const char *format = "Eyevalue %s.\n";
  for (const char *v : with_colon)
    if (strcmp(v, text) == 0)
      format = "Eyevalue: %s.\n";
  snprintf(buf, sizeof(buf), format, text);
  return buf;
}

}  // namespace

void evaluate_eyespace(struct eye_value_record *value, int num_vertices,
                       int *vertices, int *num_vital_attacks,
                       int *vital_attacks, int *num_vital_defenses,
                       int *vital_defenses,
                       unsigned char *tactical_life_results)
{
  unsigned char *results = tactical_life_results;
  int num_eye = num_vertices - 2;
  line_start = stackp;

  int killed_alone;
  int saved_alone;
  int killed_with_eye;
  int saved_with_eye;
  tactical_life(0, num_vertices, vertices, &killed_alone, NULL, NULL,
                &saved_alone, NULL, NULL, results);
  tactical_life(1, num_vertices, vertices, &killed_with_eye, NULL, NULL,
                &saved_with_eye, NULL, NULL, results);

  trace_comment(!killed_alone ? "Alive without extra eye.\n"
                : saved_alone ? "Critical without extra eye.\n"
                              : "Dead without extra eye.\n");
  trace_comment(!killed_with_eye ? "Alive with extra eye.\n"
                : saved_with_eye ? "Critical with extra eye.\n"
                                 : "Dead with extra eye.\n");

  int b = !killed_alone ? 2 : !killed_with_eye ? 1 : 0;
  int c = saved_alone ? 2 : saved_with_eye ? 1 : 0;

  // Two attacker moves in a row.
  int a = 0;
  for (int n = b; n > 0; n--)
    if (survives_double_attack(n == 1, num_vertices, vertices, results)) {
      a = n;
      break;
    }
  // Two defender moves in a row.
  int d = c;
  for (int n = 2; n > c; n--)
    if (lives_after_double_defense(n == 1, num_vertices, vertices,
                                   results)) {
      d = n;
      break;
    }

  if (d > c)
    trace_comment(d == 2 && c == 1 ? "Ko threat to make two eyes.\n"
                  : d == 1         ? "Ko threat to make one eye.\n"
                                   : "Defending ko threat.\n");
  if (a < b)
    trace_comment(a == 1 && b == 2 ? "Ko threat to remove one eye.\n"
                  : b == 1         ? "Ko threat to remove both eyes.\n"
                                   : "Attacking ko threat.\n");

  set_eyevalue(value, a, b, c, d);
  trace_comment(eyevalue_trace_text(value));

  *num_vital_attacks = 0;
  *num_vital_defenses = 0;
  if (b == c)
    return;

  // Attacker moves that hold the defender to b eyes, and defender moves
  // that give it c eyes.
  int attack_world_has_eye = b == 0;
  int filled = attack_world_has_eye ? 0
                                    : remove_second_eye(num_vertices,
                                                        vertices);
  for (int k = 0; k < num_eye; k++) {
    if (!try_line_move(vertices[k], BLACK, "evaluate_eyespace-C"))
      continue;
    if (board[target_stone] == EMPTY
        || !tactical_life_defend(target_stone, num_vertices, vertices,
                                 results))
      vital_attacks[(*num_vital_attacks)++] = vertices[k];
    popgo();
  }
  if (filled)
    popgo();

  int defense_world_has_eye = c == 1;
  filled = defense_world_has_eye ? 0
                                 : remove_second_eye(num_vertices, vertices);
  for (int k = 0; k < num_eye; k++) {
    if (!try_line_move(vertices[k], WHITE, "evaluate_eyespace-D"))
      continue;
    if (!tactical_life_attack(target_stone, num_vertices, vertices, results))
      vital_defenses[(*num_vital_defenses)++] = vertices[k];
    popgo();
  }
  if (filled)
    popgo();

  // When the attacker's way is to fill the outside liberty first, no
  // point of the shape does it at once; the point both sides fight over
  // is then the defender's.
  if (*num_vital_attacks == 0)
    for (int k = 0; k < *num_vital_defenses; k++)
      vital_attacks[(*num_vital_attacks)++] = vital_defenses[k];
}

// ---------------------------------------------------------------------------
// Setting up a diagram

namespace {

struct ParsedDiagram {
  std::vector<std::string> rows;   // eye rows without edge marks
  bool top = false;
  bool bottom = false;
  bool left = false;
  bool right = false;
  int width = 0;
};

bool is_eye_char(char c)
{
  return strchr(".*<>X!@()$", c) != nullptr;
}

bool is_marginal_char(char c)
{
  return strchr("!@()$", c) != nullptr;
}

bool is_stone_char(char c)
{
  return c == 'X' || c == '$';
}

bool parse_diagram(const char *text, ParsedDiagram *d)
{
  std::string s(text);
  size_t start = 0;
  for (;;) {
    size_t end = s.find('%', start);
    std::string row = s.substr(start, end == std::string::npos
                                          ? std::string::npos
                                          : end - start);
    bool edge_row = !row.empty()
                    && row.find_first_not_of("-+") == std::string::npos;
    if (edge_row) {
      if (d->rows.empty())
        d->top = true;
      else
        d->bottom = true;
    }
    else {
      if (d->bottom)
        return false;
      if (!row.empty() && row[0] == '|') {
        d->left = true;
        row.erase(0, 1);
      }
      if (!row.empty() && row.back() == '|') {
        d->right = true;
        row.pop_back();
      }
      for (char c : row)
        if (c != ' ' && !is_eye_char(c))
          return false;
      d->rows.push_back(row);
      if ((int) row.size() > d->width)
        d->width = (int) row.size();
    }
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return !d->rows.empty();
}

bool on_eyegraph_board(int i, int j)
{
  return i >= 0 && j >= 0 && i < EYEGRAPH_BOARD_SIZE
         && j < EYEGRAPH_BOARD_SIZE;
}

bool mark_on_board(int pos)
{
  return on_eyegraph_board(POS_ROW(pos), POS_COL(pos));
}

// Whether every defender point of the marks forms one connected group.
bool outside_connected(const char marks[])
{
  char seen[BOARDMAX];
  memset(seen, 0, sizeof(seen));
  int stack_points[BOARDMAX];
  int first = 0;
  int total = 0;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (mark_on_board(pos) && marks[pos] == EYEGRAPH_MARK_OUTSIDE) {
      total++;
      if (!first)
        first = pos;
    }
  if (!first)
    return false;
  int top = 0;
  int found = 0;
  stack_points[top++] = first;
  seen[first] = 1;
  while (top > 0) {
    int p = stack_points[--top];
    found++;
    for (int k = 0; k < 4; k++) {
      int n = p + delta[k];
      if (n >= BOARDMIN && n < BOARDMAX && mark_on_board(n) && !seen[n]
          && marks[n] == EYEGRAPH_MARK_OUTSIDE) {
        seen[n] = 1;
        stack_points[top++] = n;
      }
    }
  }
  return found == total;
}

bool next_to_mark(int pos, const char marks[], char mark)
{
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (mark_on_board(n) && marks[n] == mark)
      return true;
  }
  return false;
}

// Whether pos touches an eye point that is not one of the margins.
bool next_to_proper_point(int pos, const char marks[], const char margin[])
{
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (mark_on_board(n) && marks[n] == EYEGRAPH_MARK_EYE && !margin[n])
      return true;
  }
  return false;
}

// How freely islands may be laid out: in the strict modes no attacker
// stone but the one next to its margin touches the eye space; in the
// connected modes the defender's stones stay one group.
struct MarginMode {
  bool strict;
  bool connected;
};

// Whether pos may hold an attacker stone of an island.
bool island_stone_fits(int pos, const char marks[], const char margin[],
                       const MarginMode &mode)
{
  if (!mark_on_board(pos))
    return false;
  if (marks[pos] == EYEGRAPH_MARK_STONE)
    return true;
  if (marks[pos] != EYEGRAPH_MARK_OUTSIDE)
    return false;
  return mode.strict ? !next_to_mark(pos, marks, EYEGRAPH_MARK_EYE)
                     : !next_to_proper_point(pos, marks, margin);
}

bool place_margins(int k, int num_margins, int *margins, char marks[],
                   const char margin[], const MarginMode &mode)
{
  if (k == num_margins)
    return !mode.connected || outside_connected(marks);
  int p = margins[k];
  // A safe attacker stone already next to the margin serves it too.
  if (next_to_mark(p, marks, EYEGRAPH_MARK_STONE))
    return place_margins(k + 1, num_margins, margins, marks, margin, mode);

  char saved[BOARDMAX];
  memcpy(saved, marks, BOARDMAX);
  for (int dq = 0; dq < 4; dq++) {
    int q = p + delta[dq];
    if (!mark_on_board(q) || marks[q] != EYEGRAPH_MARK_OUTSIDE
        || next_to_proper_point(q, marks, margin))
      continue;
    // A stone joined to a placed one shares its private liberty.
    if (next_to_mark(q, marks, EYEGRAPH_MARK_STONE)) {
      marks[q] = EYEGRAPH_MARK_STONE;
      if (place_margins(k + 1, num_margins, margins, marks, margin, mode))
        return true;
      memcpy(marks, saved, BOARDMAX);
    }
    // Otherwise a short chain of stones leads from q to an empty point
    // that only the chain's stones touch.
    for (int dc = 0; dc < 4; dc++)
      for (int length = 0; length <= 2; length++)
        for (int dr = 0; dr < 4; dr++) {
          std::vector<int> stones{q};
          bool fits = true;
          int end = q;
          for (int i = 0; i < length && fits; i++) {
            end += delta[dc];
            fits = end != p && island_stone_fits(end, marks, margin, mode);
            stones.push_back(end);
          }
          int r = end + delta[dr];
          if (!fits || r == p || !mark_on_board(r)
              || marks[r] != EYEGRAPH_MARK_OUTSIDE
              || next_to_mark(r, marks, EYEGRAPH_MARK_EYE)
              || next_to_mark(r, marks, EYEGRAPH_MARK_EMPTY))
            continue;
          for (int dn = 0; dn < 4 && fits; dn++) {
            int n = r + delta[dn];
            if (n == end || !mark_on_board(n))
              continue;
            fits = std::find(stones.begin(), stones.end(), n) != stones.end()
                   || island_stone_fits(n, marks, margin, mode);
            stones.push_back(n);
          }
          if (!fits)
            continue;
          for (int s : stones)
            marks[s] = EYEGRAPH_MARK_STONE;
          marks[r] = EYEGRAPH_MARK_EMPTY;
          if (place_margins(k + 1, num_margins, margins, marks, margin,
                            mode))
            return true;
          memcpy(marks, saved, BOARDMAX);
        }
  }
  return false;
}

}  // namespace

int add_margins(int num_margins, int *margins, char diagram_marks[])
{
  char margin[BOARDMAX];
  memset(margin, 0, sizeof(margin));
  for (int k = 0; k < num_margins; k++)
    margin[margins[k]] = 1;
  // The most regular layout that fits: first without touching the eye
  // space elsewhere and without cutting the defender's stones apart.
  static const MarginMode modes[] = {
    {true, true}, {false, true}, {true, false}, {false, false}};
  for (const MarginMode &mode : modes)
    if (place_margins(0, num_margins, margins, diagram_marks, margin, mode))
      return 1;
  return 0;
}

namespace {

// The defender's outside liberty and second eye, in the board corner
// farthest from the shape: an attacker stone pair with a private liberty
// in the corner, the outside liberty next to it, the eye further along
// the edge.  Returns false when the shape is in the way.
bool place_gadget(int centre_i, int centre_j, char marks[],
                  int *outside_liberty, int *second_eye)
{
  int last = EYEGRAPH_BOARD_SIZE - 1;
  int ci = centre_i < EYEGRAPH_BOARD_SIZE / 2 ? last : 0;
  int cj = centre_j < EYEGRAPH_BOARD_SIZE / 2 ? last : 0;
  int di = ci == 0 ? 1 : -1;
  int dj = cj == 0 ? 1 : -1;
  for (int i = 0; i <= 4; i++)
    for (int j = 0; j <= 6; j++)
      if (marks[POINT_AT(ci + i * di, cj + j * dj)] != EYEGRAPH_MARK_OUTSIDE)
        return false;
  marks[POINT_AT(ci, cj)] = EYEGRAPH_MARK_EMPTY;
  marks[POINT_AT(ci + di, cj)] = EYEGRAPH_MARK_STONE;
  marks[POINT_AT(ci, cj + dj)] = EYEGRAPH_MARK_STONE;
  *outside_liberty = POINT_AT(ci + 2 * di, cj);
  *second_eye = POINT_AT(ci, cj + 4 * dj);
  marks[*outside_liberty] = EYEGRAPH_MARK_EYE;
  marks[*second_eye] = EYEGRAPH_MARK_EYE;
  target_stone = POINT_AT(ci + 3 * di, cj + 2 * dj);
  return true;
}

// Sets up the diagram on a cleared board.  vertices receives the eye
// points in scan order followed by the outside liberty and the second
// eye; chars the diagram character of each eye point.
int setup_diagram(const char *eye_diagram, ParsedDiagram *d, int *vertices,
                  char *chars)
{
  if (!parse_diagram(eye_diagram, d)) {
    gprintf("analyze_eyegraph: cannot read the diagram\n");
    return 0;
  }
  int height = (int) d->rows.size();
  if (height > EYEGRAPH_BOARD_SIZE || d->width > EYEGRAPH_BOARD_SIZE) {
    gprintf("analyze_eyegraph: cannot read the diagram\n");
    return 0;
  }
  int row0 = d->top ? 0 : d->bottom ? EYEGRAPH_BOARD_SIZE - height
                                    : (EYEGRAPH_BOARD_SIZE - height) / 2;
  int col0 = d->left ? 0 : d->right ? EYEGRAPH_BOARD_SIZE - d->width
                                    : (EYEGRAPH_BOARD_SIZE - d->width) / 2;

  char marks[BOARDMAX];
  memset(marks, EYEGRAPH_MARK_OUTSIDE, sizeof(marks));
  int num_eye = 0;
  int margins[BOARDMAX];
  int num_margins = 0;
  for (int i = 0; i < height; i++)
    for (int j = 0; j < (int) d->rows[i].size(); j++) {
      char c = d->rows[i][j];
      if (c == ' ')
        continue;
      int pos = POINT_AT(row0 + i, col0 + j);
      marks[pos] = EYEGRAPH_MARK_EYE;
      if (num_eye < MAX_EYEGRAPH_VERTICES) {
        vertices[num_eye] = pos;
        chars[num_eye] = c;
      }
      num_eye++;
      if (is_marginal_char(c))
        margins[num_margins++] = pos;
    }
  if (num_eye + 2 > MAX_EYEGRAPH_VERTICES) {
    gprintf("analyze_eyegraph: too large eyespace, %d vertices\n",
            num_eye + 2);
    return 0;
  }

  int outside_liberty;
  int second_eye;
  if (!place_gadget(row0 + height / 2, col0 + d->width / 2, marks,
                    &outside_liberty, &second_eye)
      || !add_margins(num_margins, margins, marks)) {
    gprintf("analyze_eyegraph: cannot place the margins\n");
    return 0;
  }
  vertices[num_eye] = outside_liberty;
  vertices[num_eye + 1] = second_eye;

  board_size = EYEGRAPH_BOARD_SIZE;
  clear_board();
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos))
      continue;
    if (marks[pos] == EYEGRAPH_MARK_OUTSIDE)
      add_stone(pos, WHITE);
    else if (marks[pos] == EYEGRAPH_MARK_STONE)
      add_stone(pos, BLACK);
  }
  for (int k = 0; k < num_eye; k++)
    if (is_stone_char(chars[k]))
      add_stone(vertices[k], BLACK);

  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (ON_BOARD(pos) && board[pos] != EMPTY && countlib(pos) == 0) {
      gprintf("analyze_eyegraph: stones without liberties at %1m\n", pos);
      return 0;
    }
  // The defender's group must border the eye space.
  bool bordered = false;
  for (int k = 0; k < num_eye && !bordered; k++)
    for (int d = 0; d < 4; d++)
      if (board[vertices[k] + delta[d]] == WHITE
          && same_string(vertices[k] + delta[d], target_stone))
        bordered = true;
  if (!bordered) {
    gprintf("analyze_eyegraph: the eye space is cut off from its group\n");
    return 0;
  }

  if (verbose) {
    gprintf("\nPlayable vertices:\n");
    for (int k = 0; k < num_eye + 2; k++)
      gprintf("%1m ", vertices[k]);
    gprintf("\n");
  }
  return num_eye + 2;
}

// The diagram with the vital points marked and earlier marks cleared.
void mark_diagram(const char *eye_diagram, int num_eye, const char *chars,
                  const int *vertices, int num_attacks, const int *attacks,
                  int num_defenses, const int *defenses, char *marked)
{
  strcpy(marked, eye_diagram);
  int k = 0;
  for (char *p = marked; *p; p++) {
    if (!is_eye_char(*p) || k >= num_eye)
      continue;
    int attack = 0;
    int defense = 0;
    for (int m = 0; m < num_attacks; m++)
      attack |= attacks[m] == vertices[k];
    for (int m = 0; m < num_defenses; m++)
      defense |= defenses[m] == vertices[k];
    char c = chars[k];
    if (is_stone_char(c))
      *p = c;
    else if (is_marginal_char(c))
      *p = attack && defense ? '@' : attack ? '(' : defense ? ')' : '!';
    else
      *p = attack && defense ? '*' : attack ? '<' : defense ? '>' : '.';
    k++;
  }
}

}  // namespace

int analyze_eyegraph(const char *eye_diagram, struct eye_value_record *value,
                     char *marked_eye_diagram)
{
  static struct BoardSnapshot saved;
  store_board(&saved);
  int saved_size = board_size;

  ParsedDiagram d;
  int vertices[MAX_EYEGRAPH_VERTICES];
  char chars[MAX_EYEGRAPH_VERTICES];
  int num_vertices = setup_diagram(eye_diagram, &d, vertices, chars);
  int ok = 0;
  if (num_vertices > 0) {
    int table_size = 2;
    for (int k = 0; k < num_vertices; k++)
      table_size *= 3;
    unsigned char *results = (unsigned char *) calloc(table_size, 1);
    if (!results)
      gprintf("analyze_eyegraph: failed to allocate %d bytes\n", table_size);
    else {
      int attacks[MAX_EYEGRAPH_VERTICES];
      int defenses[MAX_EYEGRAPH_VERTICES];
      int num_attacks;
      int num_defenses;
      evaluate_eyespace(value, num_vertices, vertices, &num_attacks, attacks,
                        &num_defenses, defenses, results);
      free(results);
      if (verbose) {
        gprintf("Eyevalue: %s\n", eyevalue_to_string(value));
        for (int k = 0; k < num_attacks; k++)
          gprintf("  vital attack point %1m\n", attacks[k]);
        for (int k = 0; k < num_defenses; k++)
          gprintf("  vital defense point %1m\n", defenses[k]);
      }
      if (marked_eye_diagram)
        mark_diagram(eye_diagram, num_vertices - 2, chars, vertices,
                     num_attacks, attacks, num_defenses, defenses,
                     marked_eye_diagram);
      ok = 1;
    }
  }

  board_size = saved_size;
  restore_board(&saved);
  return ok;
}
