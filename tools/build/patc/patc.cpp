/* patc: the pattern compiler.  Turns one pattern source file into the C++
 * tables and generated functions of its database.
 *
 *   patc SOURCE [GENERATED_SOURCE] OUTPUT.cpp     (OUTPUT '-': standard output)
 *
 * A database with mined entries has them in a second source file that
 * starts with the same 'database NAME' line; both are compiled as one.
 *
 * Every pattern's example position is matched here, at build time; any
 * fault in a source stops the build with file:line.  Prints one line of
 * statistics per database.  The output depends on the source alone.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/build/patc/expr.h"
#include "tools/build/patc/source.h"
#include "tools/build/mkdfa/dfa_build.h"
#include "patterns/pattern_tools.h"
#include "patterns/symmetry.h"

namespace {

enum DbKind { PLAIN, DFA, CORNER, FULLBOARD };

/* What each database may hold. */
struct DbRule {
  const char* name;
  DbKind kind;
  bool attributes;        /* has an attributes array */
  const char* classes;    /* allowed class names, space separated; "*" any but forbidden */
  const char* forbidden;  /* class names never allowed */
  const char* helpers;    /* helpers allowed */
  const char* dfa_elements; /* element letters kept in the lists of a DFA database */
  bool move_is_base;      /* move may lie off the diagram and need not be empty */
  bool anchor_free;       /* anchor may be an unlisted point (handicap) */
};

const DbRule rules[] = {
  {"pat", PLAIN, true, "*",
   "OWN_NOT_ALIVE OPP_NOT_ALIVE DEFENSE ATTACK NOT_FOR_SHAPES JOSEKI_URGENT JOSEKI_TRICK SKIP_IN_SCORING ANTISUJI",
   "jump_out_helper jump_out_far_helper throw_in_atari_helper high_handicap_helper reinforce_helper thrash_around_helper",
   "", false, false},
  {"fusekipat", PLAIN, true, "*", "NOT_FOR_SHAPES ANTISUJI", "", "", false, false},
  {"endpat", PLAIN, true, "*", "NOT_FOR_SHAPES ANTISUJI", "", "", false, false},
  {"handipat", PLAIN, false, "", "", "", "", false, true},
  {"joseki", CORNER, true,
   "SACRIFICE SKIP_IN_SCORING JOSEKI_STANDARD JOSEKI_URGENT ANTISUJI JOSEKI_LESS_URGENT JOSEKI_MINOR JOSEKI_TRICK",
   "", "", "", false, false},
  {"fuseki9", FULLBOARD, false, "", "", "", "", false, false},
  {"fuseki13", FULLBOARD, false, "", "", "", "", false, false},
  {"fuseki19", FULLBOARD, false, "", "", "", "", false, false},
  {"owl_attackpat", DFA, true,
   "SACRIFICE SAFE_FOR_OPPONENT WEAK_CONNECT CUT NOT_FOR_SHAPES EXPAND_MOYO", "", "", "Xx", false, false},
  {"owl_defendpat", DFA, true,
   "SACRIFICE SAFE_FOR_OPPONENT WEAK_CONNECT CUT NOT_FOR_SHAPES EXPAND_MOYO", "", "", "Oo", false, false},
  {"owl_vital_apat", DFA, false, "SACRIFICE", "", "", "Xx!", false, false},
  {"barrierspat", PLAIN, false,
   "DEFENSE ATTACK CUT JOSEKI_MINOR OWN_NOT_DEAD OPP_NOT_DEAD SACRIFICE JOSEKI_TRICK WORTHWHILE_THREAT",
   "", "", "", true, false},
  {"influencepat", PLAIN, false, "EXPAND_MOYO INVASION SACRIFICE EXPAND_TERRITORY", "", "", "", false, false},
  {"conn", PLAIN, false, "CUT CONNECT SACRIFICE", "", "cutstone2_helper", "", true, false},
  {"attpat", PLAIN, false, "ATTACK", "", "", "", false, false},
  {"defpat", PLAIN, false, "DEFENSE", "", "", "", false, false},
  {"aa_attackpat", DFA, false, "SACRIFICE WEAK_CONNECT", "", "", "Xx", false, false},
  {"read_attack", PLAIN, true, "ATTACK", "", "", "", false, false},
  {"read_defend", PLAIN, true, "DEFENSE", "", "", "", false, false},
};

const std::map<std::string, unsigned> class_bits = {
  {"OWN_NOT_DEAD", 0x1}, {"OWN_NOT_ALIVE", 0x2}, {"OPP_NOT_DEAD", 0x4}, {"OPP_NOT_ALIVE", 0x8},
  {"SACRIFICE", 0x10}, {"SAFE_FOR_OPPONENT", 0x20}, {"DEFENSE", 0x40}, {"CONNECT", 0x80},
  {"WEAK_CONNECT", 0x100}, {"CUT", 0x200}, {"ATTACK", 0x400}, {"NOT_FOR_SHAPES", 0x800},
  {"EXPAND_TERRITORY", 0x1000}, {"EXPAND_MOYO", 0x2000}, {"STRATEGIC_ATTACK", 0x4000},
  {"STRATEGIC_DEFENSE", 0x8000}, {"INVASION", 0x10000}, {"JOSEKI_STANDARD", 0x20000},
  {"JOSEKI_LESS_URGENT", 0x40000}, {"JOSEKI_MINOR", 0x80000}, {"JOSEKI_URGENT", 0x100000},
  {"JOSEKI_TRICK", 0x200000}, {"WORTHWHILE_THREAT", 0x400000}, {"SKIP_IN_SCORING", 0x800000},
  {"ANTISUJI", 0x1000000},
};

const std::map<std::string, std::pair<int, bool>> attr_kinds = {
  /* name -> (kind, argument is a label) */
  {"min_value", {0, false}}, {"max_value", {1, false}}, {"min_territory", {2, false}},
  {"max_territory", {3, false}}, {"shape", {4, false}}, {"followup", {5, false}},
  {"reverse_followup", {6, false}}, {"target_string", {7, true}}, {"target_eye", {8, true}},
  {"target_point", {9, true}},
};

const char* attr_names[] = {"ATTR_MIN_MOVE_VALUE", "ATTR_MAX_MOVE_VALUE", "ATTR_MIN_TERRITORY",
                            "ATTR_MAX_TERRITORY", "ATTR_SHAPE", "ATTR_FOLLOWUP",
                            "ATTR_REVERSE_FOLLOWUP", "ATTR_TARGET_STRING", "ATTR_TARGET_EYE",
                            "ATTR_TARGET_POINT"};

/* Largest number of reports the whole-board consumer may collect (its
 * list holds one per board point). */
const int fuseki_match_limit = 361;

bool in_list(const char* list, const std::string& word)
{
  std::string l = std::string(" ") + list + " ";
  return l.find(" " + word + " ") != std::string::npos;
}

int element_code(char c)
{
  const char* p = strchr(".XOxo,a!", c);
  return p ? (int)(p - ".XOxo,a!") : -1;
}

std::string fmt_float(double v)
{
  char buf[64];
  snprintf(buf, sizeof buf, "%.6g", v);
  std::string s = buf;
  if (s.find_first_of(".e") == std::string::npos)
    s += ".0";
  return s + "f";
}

/* A pattern after checking: geometry relative to the anchor. */
struct Compiled {
  const Pattern* src;
  int ai = 0, aj = 0;           /* anchor in diagram coordinates */
  int mi = 0, mj = 0;           /* move in diagram coordinates (may lie outside) */
  std::vector<pattern_element> elements;   /* stored list */
  std::vector<pattern_element> all_points; /* every constrained point */
  std::map<char, std::pair<int, int>> labels; /* label -> diagram cell */
  int row_min, col_min, row_max, col_max, edge_mask;
  unsigned classes = 0;
  int kinds = 0;
  std::string constraint_code, action_code;
  std::set<char> used;
  bool uses_other = false;
  double cost = 0;
  int anchor_is_x = 0;
  std::vector<std::pair<int, std::string>> attrs; /* kind, argument text */
  std::string example_rows;     /* full board, one char per point */
  int example_size = 0;
};

class PatC {
 public:
  PatC(const Database& db, FILE* out) : db_(db), out_(out) {}

  void run()
  {
    for (const DbRule& r : rules)
      if (db_.name == r.name)
        rule_ = &r;
    if (!rule_)
      fail(db_.file, 1, "unknown database '" + db_.name + "'");
    std::string sources = base(db_.files[0]);
    for (size_t k = 1; k < db_.files.size(); k++)
      sources += " and generated/" + base(db_.files[k]);
    fprintf(out_, "/* Generated by patc from %s; do not edit. */\n", sources.c_str());
    fprintf(out_, "#include \"patterns/db/autohelper_support.h\"\n\n");
    if (rule_->kind == FULLBOARD) {
      fullboard();
      return;
    }
    if (db_.patterns.empty())
      fail(db_.file, 1, "a database must hold at least one pattern");
    if (rule_->kind == CORNER && db_.files.size() > 1) {
      /* Hand-written and generated corner entries share one numbering:
       * each source is in number order, the table in the order of both. */
      std::vector<std::pair<int, size_t>> order;
      int last = -1;
      for (size_t k = 0; k < db_.patterns.size(); k++) {
        const Pattern& p = db_.patterns[k];
        last = p.index >= 0 ? p.index : last + 1;
        order.push_back({last, k});
      }
      std::stable_sort(order.begin(), order.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      std::vector<Pattern> sorted;
      for (const auto& [number, k] : order) {
        sorted.push_back(db_.patterns[k]);
        if (sorted.back().index < 0)
          sorted.back().index = number;
      }
      db_.patterns = sorted;
    }
    std::set<std::string> names;
    int previous = -1;
    for (const Pattern& p : db_.patterns) {
      if (!names.insert(p.name).second)
        fail(db_.file, p.line, "duplicate pattern name '" + p.name + "'");
      /* Generated functions carry the entry's number.  A corner entry may
       * name its number; the numbers follow the table order. */
      if (p.index >= 0 && rule_->kind != CORNER)
        fail(db_.file, p.index_line, "only corner entries take an index");
      int number = p.index >= 0 ? p.index : previous + 1;
      if (number <= previous)
        fail(db_.file, p.index_line, "index " + std::to_string(number)
                                         + " does not follow the previous entry's "
                                         + std::to_string(previous));
      numbers_.push_back(number);
      previous = number;
      compiled_.push_back(check(p));
    }
    if (rule_->kind == CORNER)
      corner();
    else
      table();
  }

 private:
  Database db_;  /* a copy: a corner database is put in number order */
  FILE* out_;
  const DbRule* rule_ = nullptr;
  std::vector<Compiled> compiled_;
  std::vector<int> numbers_;  /* number of each pattern's generated function */

  static std::string base(const std::string& path)
  {
    size_t s = path.rfind('/');
    return s == std::string::npos ? path : path.substr(s + 1);
  }

  const std::string& file() const { return db_.file; }

  /* ---------------------------------------------------------------- */
  /* Checking one pattern                                              */
  /* ---------------------------------------------------------------- */

  Compiled check(const Pattern& p)
  {
    Compiled c;
    c.src = &p;
    const Diagram& d = p.diagram;
    if (d.left.empty())
      fail(file(), p.line, "pattern '" + p.name + "' has no diagram");

    /* classes */
    for (const std::string& cl : p.classes) {
      if (!class_bits.count(cl))
        fail(file(), p.class_line, "unknown class '" + cl + "'");
      bool ok = std::string(rule_->classes) == "*" ? !in_list(rule_->forbidden, cl)
                                                    : in_list(rule_->classes, cl);
      if (!ok)
        fail(file(), p.class_line, "class " + cl + " is not allowed in " + db_.name);
      c.classes |= class_bits.at(cl);
    }
    if (!p.helper.empty() && !in_list(rule_->helpers, p.helper))
      fail(file(), p.helper_line, "helper '" + p.helper + "' is not in the registry of " + db_.name);

    /* labels, move */
    int moves = 0;
    std::map<char, PointFact> facts;
    std::map<char, char> stone_colors;
    for (int i = 0; i < d.rows(); i++)
      for (int j = 0; j < d.cols(); j++) {
        char e = d.left[i][j];
        if (e == '*') {
          moves++;
          c.mi = i;
          c.mj = j;
        }
        char l = d.right[i].empty() ? e : d.right[i][j];
        if (l == e)
          continue;
        if (e == '*' || !isalpha((unsigned char)l) || strchr("XOxo", l))
          fail(file(), d.line + i, std::string("bad label '") + l + "' in the label copy");
        if (c.labels.count(l))
          fail(file(), d.line + i, std::string("label '") + l + "' used twice");
        c.labels[l] = {i, j};
        facts[l] = (e == 'X' || e == 'O') ? POINT_STONE
                   : strchr(".,a!", e)     ? POINT_EMPTY
                                           : POINT_UNKNOWN;
        if (e == 'X' || e == 'O')
          stone_colors[l] = e;
      }
    if (moves > 1)
      fail(file(), d.line, "more than one move point");

    /* anchor */
    if (rule_->kind == CORNER && p.anchor.empty()) {
      /* corner entries are placed by their corner, not an anchor */
    } else if (p.anchor.size() != 1 || !c.labels.count(p.anchor[0]))
      fail(file(), p.anchor_line ? p.anchor_line : p.line,
           "the anchor must be a label of the diagram");
    if (!p.anchor.empty()) {
      c.ai = c.labels[p.anchor[0]].first;
      c.aj = c.labels[p.anchor[0]].second;
    }
    char anchor_elem = d.left[c.ai][c.aj];
    if (anchor_elem == 'X')
      c.anchor_is_x = 3;
    else if (anchor_elem == 'O' || (anchor_elem == '?' && rule_->anchor_free))
      c.anchor_is_x = 0;
    else if (rule_->kind != CORNER)
      fail(file(), p.anchor_line, "the anchor must be an X or O stone");

    if (p.explicit_move) {
      if (moves)
        fail(file(), p.move_line, "'move' given although the diagram has a '*'");
      c.mi = c.ai + p.move_di;
      c.mj = c.aj + p.move_dj;
      bool inside = c.mi >= 0 && c.mi < d.rows() && c.mj >= 0 && c.mj < d.cols();
      char e = inside ? d.left[c.mi][c.mj] : '?';
      if (!rule_->move_is_base && !strchr(".,a!", e))
        fail(file(), p.move_line, "the move point is not guaranteed empty");
    } else if (!moves) {
      fail(file(), p.line, "pattern '" + p.name + "' has no move point ('*' or 'move')");
    }

    /* geometry */
    c.row_min = -c.ai;
    c.col_min = -c.aj;
    c.row_max = d.rows() - 1 - c.ai;
    c.col_max = d.cols() - 1 - c.aj;
    if (c.row_min < -MAX_PATTERN_OFFSET || c.col_min < -MAX_PATTERN_OFFSET
        || c.row_max > MAX_PATTERN_OFFSET || c.col_max > MAX_PATTERN_OFFSET)
      fail(file(), d.line, "element outside the extent: the diagram reaches beyond 18 steps of the anchor");
    c.edge_mask = (d.top ? 1 : 0) | (d.bottom ? 2 : 0) | (d.rightedge ? 4 : 0) | (d.leftedge ? 8 : 0);
    int mdi = c.mi - c.ai, mdj = c.mj - c.aj;
    if (abs(mdi) > MAX_PATTERN_OFFSET || abs(mdj) > MAX_PATTERN_OFFSET)
      fail(file(), p.move_line, "the move lies too far from the anchor");

    for (int i = 0; i < d.rows(); i++)
      for (int j = 0; j < d.cols(); j++) {
        char e = d.left[i][j];
        if (e == '?')
          continue;
        int code = element_code(e == '*' ? '.' : e);
        pattern_element el{pattern_offset(i - c.ai, j - c.aj), code};
        c.all_points.push_back(el);
        if (rule_->kind == DFA && !strchr(rule_->dfa_elements, e))
          continue;
        if (rule_->anchor_free && i == c.ai && j == c.aj)
          continue;
        c.elements.push_back(el);
      }
    pattern_sort_elements(c.elements.data(), (int)c.elements.size());

    /* DFA databases: every named point needs an on-board witness. */
    if (rule_->kind == DFA)
      for (const auto& [l, cell] : c.labels) {
        if (d.left[cell.first][cell.second] != '?')
          continue;
        bool row = false, col = false;
        for (int j = 0; j < d.cols(); j++)
          row |= d.left[cell.first][j] != '?';
        for (int i = 0; i < d.rows(); i++)
          col |= d.left[i][cell.second] != '?';
        if (!row || !col)
          fail(file(), d.line + cell.first,
               std::string("label '") + l + "' has no on-board witness in its row and column");
      }

    /* attributes */
    for (const Attr& a : p.attrs) {
      if (!attr_kinds.count(a.kind))
        fail(file(), a.line, "unknown attribute '" + a.kind + "'");
      if (!rule_->attributes)
        fail(file(), a.line, db_.name + " has no attributes");
      auto [kind, is_label] = attr_kinds.at(a.kind);
      for (const auto& have : c.attrs)
        if (have.first == kind)
          fail(file(), a.line, "attribute " + a.kind + " given twice");
      if (is_label) {
        if (a.arg.size() != 1 || !c.labels.count(a.arg[0]))
          fail(file(), a.line, "unknown label '" + a.arg + "'");
        auto cell = c.labels[a.arg[0]];
        c.used.insert(a.arg[0]);
        c.attrs.push_back({kind, std::to_string(pattern_offset(cell.first - c.mi, cell.second - c.mj))});
      } else {
        char* end;
        double v = strtod(a.arg.c_str(), &end);
        if (*end || a.arg.empty())
          fail(file(), a.line, "attribute value must be a number");
        c.attrs.push_back({kind, fmt_float(v)});
      }
    }
    if (p.has_value && rule_->kind == CORNER)
      fail(file(), p.line, "corner entries have no value");

    /* constraint and action */
    ExprContext ctx;
    ctx.file = file();
    ctx.labels = facts;
    ctx.stone_colors = stone_colors;
    if (!p.constraint.empty()) {
      ctx.line = p.constraint_line;
      c.constraint_code = compile_constraint(p.constraint, ctx);
      c.kinds |= HAVE_CONSTRAINT;
      c.cost = cost_estimate(ctx.costs);
    }
    if (!p.action.empty()) {
      if (rule_->kind == CORNER || rule_->kind == DFA)
        fail(file(), p.action_line, db_.name + " patterns have no actions");
      ctx.line = p.action_line;
      c.action_code = compile_action(p.action, ctx);
      c.kinds |= HAVE_ACTION;
    }
    c.used.insert(ctx.used.begin(), ctx.used.end());
    if (!p.anchor.empty())
      c.used.insert(p.anchor[0]);
    c.uses_other = ctx.uses_other;
    for (const auto& [l, cell] : c.labels)
      if (!c.used.count(l))
        fail(file(), d.line + cell.first, std::string("label '") + l + "' is never used");

    if (rule_->kind != CORNER) {
      if (!p.has_example)
        fail(file(), p.line, "pattern '" + p.name + "' has no example");
      run_example(c);
    }
    return c;
  }

  /* ---------------------------------------------------------------- */
  /* Example self-test                                                 */
  /* ---------------------------------------------------------------- */

  /* An example holds only empty points and stones. */
  void check_example_stones(const Diagram& e)
  {
    for (const std::string& row : e.left)
      for (char ch : row)
        if (!strchr(".XO", ch))
          fail(file(), e.line, "an example holds only '.', 'X' and 'O'");
  }

  void run_example(Compiled& c)
  {
    const Pattern& p = *c.src;
    const Diagram& e = p.example;
    check_example_stones(e);
    int size = 19;
    if (e.top && e.bottom && e.leftedge && e.rightedge) {
      size = e.rows();
      if (e.cols() != size || size < 3)
        fail(file(), e.line, "a whole-board example must be square");
    }
    if (e.rows() > size || e.cols() > size)
      fail(file(), e.line, "example larger than the board");
    int r0 = e.top ? 0 : e.bottom ? size - e.rows() : (size - e.rows()) / 2;
    int c0 = e.leftedge ? 0 : e.rightedge ? size - e.cols() : (size - e.cols()) / 2;
    std::string b(size * size, '.');
    for (int i = 0; i < e.rows(); i++)
      for (int j = 0; j < e.cols(); j++)
        b[(r0 + i) * size + (c0 + j)] = e.left[i][j];
    c.example_rows = b;
    c.example_size = size;

    auto at = [&](int i, int j) -> char {
      if (i < 0 || j < 0 || i >= size || j >= size)
        return '#';
      return b[i * size + j];
    };
    auto fits = [](int code, char v) {
      switch (code) {
        case 0: case 5: case 6: case 7: return v == '.';
        case 1: return v == 'X';
        case 2: return v == 'O';
        case 3: return v == 'X' || v == '.';
        case 4: return v == 'O' || v == '.';
      }
      return false;
    };
    const Diagram& d = p.diagram;
    for (int t = 0; t < 8; t++) {
      if (p.symmetry == 5 ? (t < 2 || t > 5) : t >= p.symmetry)
        continue;
      for (int ai = 0; ai < size; ai++)
        for (int aj = 0; aj < size; aj++) {
          bool ok = true;
          /* Every diagram cell on the board, '?' included: both matchers
           * take a pattern only where its whole extent lies on the board,
           * so the board's edge may touch a pattern only where the diagram
           * draws it.  Every constrained point fits. */
          for (int i = 0; ok && i < d.rows(); i++)
            for (int j = 0; ok && j < d.cols(); j++) {
              int ti, tj;
              transform2(i - c.ai, j - c.aj, &ti, &tj, t);
              char v = at(ai + ti, aj + tj);
              if (v == '#')
                ok = false;
              else if (d.left[i][j] != '?' && !fits(element_code(d.left[i][j] == '*' ? '.' : d.left[i][j]), v))
                ok = false;
            }
          /* the drawn edges lie just beyond the diagram */
          auto off = [&](int i, int j) {
            int ti, tj;
            transform2(i - c.ai, j - c.aj, &ti, &tj, t);
            return at(ai + ti, aj + tj) == '#';
          };
          if (ok && d.top) ok = off(-1, 0);
          if (ok && d.bottom) ok = off(d.rows(), 0);
          if (ok && d.leftedge) ok = off(0, -1);
          if (ok && d.rightedge) ok = off(0, d.cols());
          if (ok && rule_->anchor_free && d.left[c.ai][c.aj] == '?') {
            int ti, tj;
            transform2(0, 0, &ti, &tj, t);
            ok = at(ai, aj) == 'O';
          }
          if (ok)
            return;
        }
    }
    fail(file(), e.line, "pattern '" + p.name + "' does not match its example");
  }

  /* ---------------------------------------------------------------- */
  /* Output                                                            */
  /* ---------------------------------------------------------------- */

  std::string fn_name(int k) const { return "autohelper" + db_.name + std::to_string(numbers_[k]); }

  void emit_function(const Compiled& c, int index)
  {
    fprintf(out_, "static int %s(int trans, int move, int color, int action)\n{\n",
            fn_name(index).c_str());
    fprintf(out_, "  (void) trans;\n  (void) move;\n  (void) color;\n");
    if (c.kinds != (HAVE_CONSTRAINT | HAVE_ACTION))
      fprintf(out_, "  (void) action;\n");
    if (c.uses_other)
      fprintf(out_, "  const int other = OTHER_COLOR(color);\n");
    for (const auto& [l, cell] : c.labels) {
      if (c.constraint_code.find(label_var(l)) == std::string::npos
          && c.action_code.find(label_var(l)) == std::string::npos)
        continue;
      fprintf(out_, "  const int %s = AFFINE_TRANSFORM(%d, trans, move);\n", label_var(l).c_str(),
              pattern_offset(cell.first - c.mi, cell.second - c.mj));
    }
    if (c.kinds == HAVE_CONSTRAINT) {
      fprintf(out_, "  return %s;\n}\n\n", c.constraint_code.c_str());
    } else if (c.kinds == HAVE_ACTION) {
      fprintf(out_, "%s  return 0;\n}\n\n", c.action_code.c_str());
    } else {
      fprintf(out_, "  if (!action)\n    return %s;\n%s  return 0;\n}\n\n", c.constraint_code.c_str(),
              c.action_code.c_str());
    }
  }

  void emit_attrs(std::vector<int>& attr_index)
  {
    if (!rule_->attributes)
      return;
    fprintf(out_, "static pattern_attr attributes[] = {\n  {ATTR_END, 0},\n");
    int n = 1;
    for (const Compiled& c : compiled_) {
      if (c.attrs.empty()) {
        attr_index.push_back(0);
        continue;
      }
      attr_index.push_back(n);
      for (const auto& [kind, arg] : c.attrs) {
        fprintf(out_, "  {%s, %s},\n", attr_names[kind], arg.c_str());
        n++;
      }
      fprintf(out_, "  {ATTR_END, 0},\n");
      n++;
    }
    fprintf(out_, "};\n\n");
  }

  void table()
  {
    const std::string& name = db_.name;
    for (size_t k = 0; k < compiled_.size(); k++) {
      const Compiled& c = compiled_[k];
      fprintf(out_, "static pattern_element %s%zu[] = {", name.c_str(), k);
      for (size_t e = 0; e < c.elements.size(); e++)
        fprintf(out_, "%s{%d, %d}", e ? ", " : "", c.elements[e].offset_index, c.elements[e].att);
      if (c.elements.empty())
        fprintf(out_, "{%d, 0}", PATTERN_ORIGIN); /* never read: element_count is 0 */
      fprintf(out_, "};\n");
    }
    fprintf(out_, "\n");
    std::vector<int> attr_index;
    emit_attrs(attr_index);
    for (size_t k = 0; k < compiled_.size(); k++)
      if (compiled_[k].kinds)
        emit_function(compiled_[k], (int)k);

    if (rule_->kind == DFA)
      build_dfa_tables();

    fprintf(out_, "pattern_record %s[] = {\n", name.c_str());
    for (size_t k = 0; k < compiled_.size(); k++) {
      const Compiled& c = compiled_[k];
      const Pattern& p = *c.src;
      uint32_t gm[8], gv[8];
      pattern_grid_from_points(c.all_points.data(), (int)c.all_points.size(), gm, gv);
      fprintf(out_, "  {%s%zu, %d, %d, \"%s\", %d, %d, %d, %d, %d, %d, %d, %d,\n", name.c_str(), k,
              (int)c.elements.size(), p.symmetry, p.name.c_str(), c.row_min, c.col_min, c.row_max,
              c.col_max, c.row_max - c.row_min, c.col_max - c.col_min, c.edge_mask,
              pattern_offset(c.mi - c.ai, c.mj - c.aj));
      fprintf(out_, "   {");
      for (int t = 0; t < 8; t++)
        fprintf(out_, "%s0x%08xu", t ? ", " : "", gm[t]);
      fprintf(out_, "},\n   {");
      for (int t = 0; t < 8; t++)
        fprintf(out_, "%s0x%08xu", t ? ", " : "", gv[t]);
      std::string attrs = rule_->attributes ? "attributes + " + std::to_string(attr_index[k]) : "nullptr";
      const std::string value = fmt_float(p.value);
      fprintf(out_, "},\n   0x%xu, %s, %s, %d, (int) %s, %s, %s, %d, %s},\n", c.classes, value.c_str(),
              attrs.c_str(), c.kinds, value.c_str(), p.helper.empty() ? "nullptr" : p.helper.c_str(),
              c.kinds ? fn_name((int)k).c_str() : "nullptr", c.anchor_is_x,
              fmt_float(c.kinds & HAVE_CONSTRAINT ? c.cost : 0.0).c_str());
    }
    fprintf(out_, "  {nullptr, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, {0}, {0}, 0, 0.0f, nullptr, 0, 0, "
                  "nullptr, nullptr, 0, 0.0f}\n};\n\n");
    fprintf(out_, "pattern_database %s_db = {-1, 0, %s, %s};\n\n", name.c_str(), name.c_str(),
            rule_->kind == DFA ? ("&dfa_" + name).c_str() : "nullptr");
    emit_examples();
    stats();
  }

  void emit_examples()
  {
    fprintf(out_, "const pattern_example %s_examples[] = {\n", db_.name.c_str());
    for (size_t k = 0; k < compiled_.size(); k++) {
      const Compiled& c = compiled_[k];
      if (c.example_rows.empty())
        continue;
      fprintf(out_, "  {%zu, %d, \"%s\"},\n", k, c.example_size, c.example_rows.c_str());
    }
    fprintf(out_, "  {-1, 0, nullptr}\n};\n");
  }

  void build_dfa_tables()
  {
    dfa_init();
    build_dfa dfa;
    new_dfa(&dfa, db_.name.c_str());
    std::vector<char> str(DFA_MAX_STRING + 1);
    for (size_t k = 0; k < compiled_.size(); k++) {
      const Compiled& c = compiled_[k];
      pattern_record record;
      memset(&record, 0, sizeof record);
      record.row_min = c.row_min;
      record.col_min = c.col_min;
      record.row_max = c.row_max;
      record.col_max = c.col_max;
      record.edge_mask = c.edge_mask;
      std::vector<dfa_element> el;
      for (const pattern_element& e : c.all_points)
        el.push_back({pattern_offset_di(e.offset_index), pattern_offset_dj(e.offset_index), e.att});
      pattern_2_string(&record, el.data(), (int)el.size(), str.data(), 0, 0);
      if (strlen(str.data()) >= DFA_MAX_STRING)
        fail(file(), c.src->line, "DFA limit exceeded: pattern '" + c.src->name + "' reads too many points");
      dfa_add_string(&dfa, str.data(), (int)k, 0);
    }
    dfa_finalize(&dfa);
    dfa_shuffle(&dfa);
    int most = dfa_calculate_max_matched_patterns(&dfa);
    if (most > DFA_MAX_MATCHED_PER_WALK)
      fail(file(), db_.patterns[0].line,
           "DFA limit exceeded: one walk may report " + std::to_string(most) + " patterns, at most "
               + std::to_string(DFA_MAX_MATCHED_PER_WALK));
    if (dfa.last_state + 1 > 32767 || dfa.last_index + 1 > 32767
        || dfa_minmax_delta(&dfa, -1, 0) > 65535)
      fail(file(), db_.patterns[0].line, "DFA limit exceeded: tables too large");
    print_c_dfa(out_, db_.name.c_str(), &dfa);
    fprintf(out_, "\n");
    dfa_states_ = dfa.last_state + 1;
    kill_dfa(&dfa);
    dfa_end();
  }
  int dfa_states_ = 0;

  void stats()
  {
    std::map<std::string, int> classes;
    std::map<int, int> edges, syms;
    int functions = 0;
    for (const Compiled& c : compiled_) {
      for (const auto& [n, bit] : class_bits)
        if (c.classes & bit)
          classes[n]++;
      edges[c.edge_mask]++;
      syms[c.src->symmetry]++;
      functions += c.kinds != 0;
    }
    printf("patc: %s: %zu patterns, %d functions", db_.name.c_str(), compiled_.size(), functions);
    if (dfa_states_)
      printf(", %d DFA states", dfa_states_);
    printf("; classes");
    for (const auto& [n, k] : classes)
      printf(" %s:%d", n.c_str(), k);
    printf("; edges");
    for (const auto& [e, k] : edges)
      printf(" %d:%d", e, k);
    printf("; symmetries");
    for (const auto& [s, k] : syms)
      printf(" %d:%d", s, k);
    printf("\n");
  }

  /* ---------------------------------------------------------------- */
  /* Corner database                                                   */
  /* ---------------------------------------------------------------- */

  struct Node {
    int r = 0, c = 0;  /* the node's point, row and column from the corner */
    int offset = 0, flip = 0, count = 0;
    int entry = -1;
    std::vector<int> children;
  };

  void corner()
  {
    std::vector<Node> nodes;  /* nodes[0] is a virtual root */
    nodes.emplace_back();
    for (size_t k = 0; k < compiled_.size(); k++) {
      const Compiled& c = compiled_[k];
      const Pattern& p = *c.src;
      const Diagram& d = p.diagram;
      if (!d.top || !d.leftedge || d.bottom || d.rightedge)
        fail(file(), d.line, "a corner entry is drawn with its corner at the top left");
      int kinds = 0;
      for (const char* k : {"JOSEKI_STANDARD", "JOSEKI_URGENT", "ANTISUJI", "JOSEKI_LESS_URGENT",
                            "JOSEKI_MINOR", "JOSEKI_TRICK"})
        kinds += (c.classes & class_bits.at(k)) != 0;
      if (kinds != 1 || !(c.classes & class_bits.at("SACRIFICE"))
          || !(c.classes & class_bits.at("SKIP_IN_SCORING")))
        fail(file(), p.class_line ? p.class_line : p.line,
             "a corner entry carries SACRIFICE, SKIP_IN_SCORING and exactly one of JOSEKI_STANDARD,"
             " JOSEKI_URGENT, ANTISUJI, JOSEKI_LESS_URGENT, JOSEKI_MINOR, JOSEKI_TRICK");
      if (p.symmetry != 8 && p.symmetry != 4)
        fail(file(), p.line, "a corner entry has symmetry 8, or 4 for a sequence found only by rotations");
      if (d.rows() > 14 || d.cols() > 14)
        fail(file(), d.line, "a corner entry reaches beyond 14 lines");
      struct St { int r, c; char col; };
      std::vector<St> stones;
      for (int i = 0; i < d.rows(); i++)
        for (int j = 0; j < d.cols(); j++) {
          char e = d.left[i][j];
          if (e == 'X' || e == 'O')
            stones.push_back({i, j, e});
          else if (e != '.' && e != '*')
            fail(file(), d.line + i, "a corner entry holds only '.', 'X', 'O' and '*'");
        }
      if (stones.empty())
        fail(file(), d.line, "a corner entry needs a stone");
      std::stable_sort(stones.begin(), stones.end(), [](const St& a, const St& b) {
        return a.r + a.c != b.r + b.c ? a.r + a.c < b.r + b.c : a.r < b.r;
      });
      char first = stones[0].col;
      int parent = 0;
      for (size_t s = 0; s < stones.size(); s++) {
        int count = 0;
        for (size_t q = 0; q <= s; q++)
          count += stones[q].r <= stones[s].r && stones[q].c <= stones[s].c;
        int off = pattern_offset(stones[s].r, stones[s].c);
        int flip = stones[s].col == first ? 0 : 3;
        int found = -1;
        for (int ch : nodes[parent].children)
          if (nodes[ch].offset == off && nodes[ch].flip == flip && nodes[ch].count == count)
            found = ch;
        if (found < 0) {
          nodes.emplace_back();
          found = (int)nodes.size() - 1;
          nodes[found].r = stones[s].r;
          nodes[found].c = stones[s].c;
          nodes[found].offset = off;
          nodes[found].flip = flip;
          nodes[found].count = count;
          nodes[parent].children.push_back(found);
        }
        parent = found;
      }
      /* the entry node */
      int off = pattern_offset(c.mi, c.mj);
      int flip = first == 'O' ? 0 : 3;
      int count = (int)stones.size() + 1;
      int found = -1;
      for (int ch : nodes[parent].children)
        if (nodes[ch].offset == off && nodes[ch].flip == flip)
          found = ch;
      if (found >= 0 && nodes[found].entry >= 0)
        fail(file(), p.line, "corner entry '" + p.name + "' repeats an earlier sequence");
      if (found < 0) {
        nodes.emplace_back();
        found = (int)nodes.size() - 1;
        nodes[found].r = c.mi;
        nodes[found].c = c.mj;
        nodes[found].offset = off;
        nodes[found].flip = flip;
        nodes[found].count = count;
        nodes[parent].children.push_back(found);
      }
      nodes[found].entry = (int)k;
    }

    /* Every entry must be found in its example by the walk the engine
     * does, which also checks the tree. */
    for (size_t k = 0; k < compiled_.size(); k++)
      corner_example(nodes, compiled_[k], (int)k);

    /* Attributes and functions. */
    std::vector<int> attr_index;
    emit_attrs(attr_index);
    for (size_t k = 0; k < compiled_.size(); k++)
      if (compiled_[k].kinds)
        emit_function(compiled_[k], (int)k);

    fprintf(out_, "static corner_entry joseki[] = {\n");
    for (size_t k = 0; k < compiled_.size(); k++) {
      const Compiled& c = compiled_[k];
      const Diagram& d = c.src->diagram;
      fprintf(out_, "  {%d, %d, 0x%xu, \"%s\", attributes + %d, %d, %s},\n",
              pattern_offset(d.rows() - 1, d.cols() - 1), c.src->symmetry == 4 ? 1 : 0,
              c.classes, c.src->name.c_str(), attr_index[k], c.kinds,
              c.kinds ? fn_name((int)k).c_str() : "nullptr");
    }
    fprintf(out_, "  {0, 0, 0, nullptr, nullptr, 0, nullptr}\n};\n\n");

    /* Lay the tree out breadth first: top nodes, then each node's children
     * as one contiguous group. */
    std::vector<int> order(nodes[0].children);
    std::map<int, int> first_child;
    for (size_t q = 0; q < order.size(); q++) {
      first_child[order[q]] = (int)order.size();
      for (int ch : nodes[order[q]].children)
        order.push_back(ch);
    }
    fprintf(out_, "static corner_node joseki_variations[%zu] = {\n", order.size());
    for (int n : order) {
      const Node& nd = nodes[n];
      std::string children = nd.children.empty() ? "nullptr"
                             : "joseki_variations + " + std::to_string(first_child[n]);
      std::string entry = nd.entry < 0 ? "nullptr" : "joseki + " + std::to_string(nd.entry);
      fprintf(out_, "  {%d, %d, %d, %zu, %s, %s},\n", nd.offset, nd.flip, nd.count,
              nd.children.size(), children.c_str(), entry.c_str());
    }
    fprintf(out_, "};\n\n");
    fprintf(out_, "corner_tree joseki_db = {14, 14, %zu, joseki_variations};\n",
            nodes[0].children.size());
    emit_examples();
    int functions = 0, symmetric_only = 0;
    std::map<std::string, int> classes;
    for (const Compiled& c : compiled_) {
      functions += c.kinds != 0;
      symmetric_only += c.src->symmetry == 4;
      for (const auto& [n, bit] : class_bits)
        if (c.classes & bit)
          classes[n]++;
    }
    printf("patc: joseki: %zu entries, %zu nodes, %zu top nodes, %d functions, %d symmetric only;"
           " classes",
           compiled_.size(), order.size(), nodes[0].children.size(), functions, symmetric_only);
    for (const auto& [n, k] : classes)
      printf(" %s:%d", n.c_str(), k);
    printf("\n");
  }

  /* The board of an example: a whole board when all four edges are drawn,
   * else a corner drawn at the top left of a 19x19 board. */
  void corner_example(const std::vector<Node>& nodes, Compiled& c, int k)
  {
    const Pattern& p = *c.src;
    const Diagram& e = p.example;
    if (!p.has_example)
      fail(file(), p.line, "corner entry '" + p.name + "' has no example");
    check_example_stones(e);
    int size = 19;
    if (e.top && e.bottom && e.leftedge && e.rightedge) {
      size = e.rows();
      if (e.cols() != size || size < 5)
        fail(file(), e.line, "a whole-board example must be square");
    } else if (!e.top || !e.leftedge || e.bottom || e.rightedge) {
      fail(file(), e.line, "a corner example is drawn with its corner at the top left");
    }
    if (e.rows() > size || e.cols() > size)
      fail(file(), e.line, "example larger than the board");
    std::string b(size * size, '.');
    for (int i = 0; i < e.rows(); i++)
      for (int j = 0; j < e.cols(); j++)
        b[i * size + j] = e.left[i][j];
    c.example_rows = b;
    c.example_size = size;

    static const int cx[8] = {0, 0, 1, 1, 1, 1, 0, 0};
    static const int cy[8] = {0, 1, 1, 0, 1, 0, 0, 1};
    const int off = 400;
    for (int t = 0; t < 8; t++) {
      if (p.symmetry == 4 && t > 3)
        continue;
      auto where = [&](int r, int col, int* i, int* j) {
        int ti, tj;
        transform2(r, col, &ti, &tj, t);
        *i = cx[t] * (size - 1) + ti;
        *j = cy[t] * (size - 1) + tj;
        return *i >= 0 && *j >= 0 && *i < size && *j < size;
      };
      auto color_at = [&](int r, int col) {
        int i, j;
        return where(r, col, &i, &j) ? b[i * size + j] : '#';
      };
      auto count = [&](int r, int col) {
        if (color_at(r, col) == '#')
          return off;
        int n = 0;
        for (int a = 0; a <= r; a++)
          for (int q = 0; q <= col; q++)
            n += color_at(a, q) != '.';
        return n;
      };
      bool found = false;
      std::function<void(const std::vector<int>&, char, int)> walk =
          [&](const std::vector<int>& group, char first, int matched) {
            for (int n : group) {
              const Node& nd = nodes[n];
              char color = nd.flip ? (first == 'O' ? 'X' : 'O') : first;
              if (nd.entry >= 0 && color == 'O'
                  && count(compiled_[nd.entry].src->diagram.rows() - 1,
                           compiled_[nd.entry].src->diagram.cols() - 1) == matched) {
                if (nd.entry == k && nd.r == c.mi && nd.c == c.mj)
                  found = true;
                continue;
              }
              if (!nd.children.empty() && count(nd.r, nd.c) == nd.count
                  && color_at(nd.r, nd.c) == color)
                walk(nd.children, first, matched + 1);
            }
          };
      for (int top : nodes[0].children) {
        const Node& nd = nodes[top];
        char v = color_at(nd.r, nd.c);
        if (count(nd.r, nd.c) == 1 && (v == 'X' || v == 'O'))
          walk(nd.children, v, 1);
      }
      if (found)
        return;
    }
    fail(file(), e.line, "corner entry '" + p.name + "' is not found in its example");
  }

  /* ---------------------------------------------------------------- */
  /* Whole-board opening table                                         */
  /* ---------------------------------------------------------------- */

  void fullboard()
  {
    const std::string& name = db_.name;
    int size = db_.board_size;
    if (name != "fuseki" + std::to_string(size))
      fail(file(), 1, "'" + name + "' needs the line 'board " + name.substr(6) + "'");
    int m = (size - 1) / 2;
    std::set<std::string> names;
    /* positions in a normal form, to bound the reports of one board */
    std::map<std::string, int> reports;
    for (size_t k = 0; k < db_.entries.size(); k++) {
      const FusekiEntry& e = db_.entries[k];
      if (!names.insert(e.name).second)
        fail(file(), e.line, "duplicate entry name '" + e.name + "'");
      std::set<std::pair<int, int>> seen;
      for (const FusekiStone& s : e.stones) {
        if (s.row < 0 || s.col < 0 || s.row >= size || s.col >= size)
          fail(file(), e.line, "stone off the board");
        if (!seen.insert({s.row, s.col}).second)
          fail(file(), e.line, "two stones on one point");
      }
      if (e.move_row < 0 || e.move_col < 0 || e.move_row >= size || e.move_col >= size)
        fail(file(), e.line, "entry '" + e.name + "' needs a move on the board");
      if (seen.count({e.move_row, e.move_col}))
        fail(file(), e.line, "the move point is not empty");
      fprintf(out_, "static pattern_element %s%zu[] = {", name.c_str(), k);
      for (size_t s = 0; s < e.stones.size(); s++)
        fprintf(out_, "%s{%d, %d}", s ? ", " : "",
                pattern_offset(e.stones[s].row - m, e.stones[s].col - m),
                e.stones[s].color == 'O' ? 2 : 1);
      if (e.stones.empty())
        fprintf(out_, "{%d, 0}", PATTERN_ORIGIN);
      fprintf(out_, "};\n");
      /* every symmetric image of the position gets this entry's reports */
      for (int t = 0; t < 8; t++) {
        std::vector<std::string> pts;
        for (const FusekiStone& s : e.stones) {
          int ti, tj;
          transform2(s.row - m, s.col - m, &ti, &tj, t);
          pts.push_back(std::to_string(ti) + "," + std::to_string(tj) + s.color);
        }
        std::sort(pts.begin(), pts.end());
        std::string key;
        for (const std::string& s : pts)
          key += s + ";";
        reports[key]++;
      }
    }
    int most = 0;
    for (const auto& r : reports)
      most = std::max(most, r.second);
    if (most > fuseki_match_limit)
      fail(file(), 1, "one position would report " + std::to_string(most) + " opening moves, at most "
                          + std::to_string(fuseki_match_limit));
    fprintf(out_, "\nfullboard_entry %s[] = {\n", name.c_str());
    for (size_t k = 0; k < db_.entries.size(); k++) {
      const FusekiEntry& e = db_.entries[k];
      fprintf(out_, "  {%s%zu, %zu, \"%s\", %d, %s},\n", name.c_str(), k, e.stones.size(), e.name.c_str(),
              pattern_offset(e.move_row - m, e.move_col - m), fmt_float(e.weight).c_str());
    }
    fprintf(out_, "  {nullptr, 0, nullptr, 0, 0.0f}\n};\n\n");
    fprintf(out_, "const int %s_max_matches = %d;\n", name.c_str(), most);
    printf("patc: %s: %zu entries, at most %d reports for one position\n", name.c_str(),
           db_.entries.size(), most);
  }
};

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 3) {
    fprintf(stderr, "usage: patc SOURCE [GENERATED_SOURCE] OUTPUT.cpp\n");
    return 2;
  }
  const char* output = argv[argc - 1];
  Database db = read_database(std::vector<std::string>(argv + 1, argv + argc - 1));
  if (strcmp(output, "-") == 0) {
    PatC(db, stdout).run();
    return 0;
  }
  std::string tmp = std::string(output) + ".tmp";
  FILE* out = fopen(tmp.c_str(), "w");
  if (!out) {
    perror(tmp.c_str());
    return 1;
  }
  PatC(db, out).run();
  if (fclose(out) != 0 || rename(tmp.c_str(), output) != 0) {
    perror(output);
    return 1;
  }
  return 0;
}
