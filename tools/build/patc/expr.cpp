/* Constraint and action compiler.
 *
 * Grammar (C precedence):
 *   expr   := or
 *   or     := and { '||' and }
 *   and    := not { '&&' not }
 *   not    := '!' not | cmp
 *   cmp    := sum [ ('=='|'!='|'<'|'<='|'>'|'>=') sum ]
 *   sum    := atom { ('+'|'-') atom }
 *   atom   := NUMBER | CONSTANT | 'O' | 'X' | LABEL | '*' | 'pass'
 *           | QUERY '(' args ')' | '(' expr ')' | '-' atom
 *   stmt   := 'if' '(' expr ')' call [ 'else' call ] | 'return' expr | call
 *
 * Every query comes from the registry below, with its argument kinds.  A
 * point argument that the query needs to hold a stone (or to be empty) and
 * that the diagram does not guarantee gets a run-time check emitted before
 * the call: the call is skipped and counts 0 when the check fails.
 */
#include "tools/build/patc/expr.h"

#include <ctype.h>
#include <string.h>

#include "tools/build/patc/source.h"

namespace {

/* Argument kinds: p point, s stone, e empty point, c colour, i integer,
 * m move list (points or pass, count inserted), l point list (count
 * inserted), t target stone (may be one of the moves), 2 stone of a string
 * with exactly two liberties, x stone of the colour opposite to the
 * preceding colour argument. */
struct Query {
  // Registry name that a pattern writes in a call; it must match exactly.
  const char* name;
  // One kind letter per argument, in call order; the first 'm' or 'l' marks where a run of any
  // number of points goes, and every other letter takes exactly one argument.
  const char* params;
  char result;        /* 'i' integer, 'c' colour, 'v' nothing (actions) */
  // Relative expense, pushed onto ctx.costs when a query with a result is compiled; zero costs are
  // never recorded.
  double cost;
  // A name starting with '@' selects a hand-written expansion in call(); any other name is emitted
  // as a plain call with the arguments in order.
  const char* emit;   /* C++ callee; special forms below */
};

// Calls inside any expression resolve here, including the conditions and arguments of actions.
// Only the top-level call of an action statement resolves in the actions table instead.
const Query queries[] = {
  /* board */
  {"countlib", "s", 'i', 0.01, "countlib"},
  {"countstones", "s", 'i', 0.01, "countstones"},
  {"same_string", "ss", 'i', 0.01, "same_string"},
  {"is_ko_point", "p", 'i', 0.01, "is_ko_point"},
  {"is_legal", "ec", 'i', 0.05, "is_legal"},
  {"is_suicide", "ec", 'i', 0.05, "is_suicide"},
  {"accuratelib", "ec", 'i', 0.05, "@accuratelib"},
  {"does_capture_something", "ec", 'i', 0.05, "does_capture_something"},
  {"edge_distance", "p", 'i', 0.01, "edge_distance"},
  {"stones_on_board", "c", 'i', 0.01, "stones_on_board"},
  {"color_of", "s", 'c', 0.0, "@color_of"},
  /* tactical reading; attack and defend are the stored-result idiom */
  {"attack", "s", 'i', 1.0, "@attack"},
  {"defend", "s", 'i', 1.0, "@defend"},
  {"safe_move", "ec", 'i', 1.0, "safe_move"},
  {"does_attack", "es", 'i', 1.0, "does_attack"},
  {"does_defend", "es", 'i', 1.0, "does_defend"},
  {"play_attack_defend_n", "cimt", 'i', 1.0, "play_attack_defend_n"},
  {"play_attack_defend2_n", "cimtt", 'i', 3.0, "play_attack_defend2_n"},
  {"play_connect_n", "cimtt", 'i', 10.0, "play_connect_n"},
  {"play_break_through_n", "cmppp", 'i', 5.0, "play_break_through_n"},
  {"somewhere", "cil", 'i', 0.01, "somewhere"},
  {"cut_possible", "pc", 'i', 0.01, "cut_possible"},
  {"seki_helper", "s", 'i', 1.0, "seki_helper"},
  {"break_mirror_helper", "sc", 'i', 0.05, "break_mirror_helper"},
  {"finish_ko_helper", "s", 'i', 0.05, "finish_ko_helper"},
  {"squeeze_ko_helper", "2", 'i', 0.05, "squeeze_ko_helper"},
  {"owl_threatens_attack", "ps", 'i', 0.01, "owl_threatens_attack"},
  {"adjacent_to_stone_in_atari", "s", 'i', 1.0, "adjacent_to_stone_in_atari"},
  {"adjacent_to_defendable_stone_in_atari", "s", 'i', 1.0, "adjacent_to_defendable_stone_in_atari"},
  /* these two check their own preconditions before the call */
  {"connect_and_cut_helper", "spp", 'i', 3.0, "@connect_and_cut"},
  {"connect_and_cut_helper2", "pppc", 'i', 3.0, "@connect_and_cut2"},
  /* position analysis; moyo/territory/area are the influence idiom */
  {"moyo", "p", 'c', 0.01, "@whose_moyo"},
  {"territory", "p", 'c', 0.01, "@whose_territory"},
  {"area", "p", 'c', 0.01, "@whose_area"},
  {"status", "s", 'i', 0.01, "@status"},
  {"dragon_weak", "s", 'i', 0.01, "dragon_weak"},
  {"is_same_dragon", "ss", 'i', 0.01, "is_same_dragon"},
  {"is_proper_eye_space", "p", 'i', 0.01, "is_proper_eye_space"},
  {"is_marginal_eye_space", "p", 'i', 0.01, "is_marginal_eye_space"},
  {"is_eye_space", "p", 'i', 0.01, "is_eye_space"},
  {"is_halfeye", "p", 'i', 0.01, "@is_halfeye"},
  {"max_eye_value", "p", 'i', 0.01, "max_eye_value"},
  {"false_eye_territory", "p", 'i', 0.01, "@false_eye_territory"},
  {"obvious_false_eye", "ec", 'i', 0.01, "obvious_false_eye"},
  /* owl frame */
  {"owl_escape_value", "p", 'i', 0.01, "owl_escape_value"},
  {"owl_goal_dragon", "p", 'i', 0.01, "owl_goal_dragon"},
  {"owl_eyespace", "p", 'i', 0.01, "owl_eyespace"},
  {"owl_big_eyespace", "p", 'i', 0.01, "owl_big_eyespace"},
  {"owl_proper_eye", "p", 'i', 0.01, "owl_proper_eye"},
  {"owl_topological_eye", "pc", 'i', 0.01, "owl_topological_eye"},
  {"owl_strong_dragon", "s", 'i', 0.01, "owl_strong_dragon"},
  {"owl_maxeye", "p", 'i', 0.01, "owl_maxeye"},
  {"owl_mineye", "p", 'i', 0.01, "owl_mineye"},
  {"owl_eye_size", "p", 'i', 0.01, "owl_eye_size"},
  {"owl_lunch", "s", 'i', 0.01, "owl_lunch"},
  {"vital_chain", "s", 'i', 0.05, "vital_chain"},
  /* free handicap placement */
  {"free_handicap_remaining_stones", "", 'i', 0.01, "free_handicap_remaining_stones"},
  {"free_handicap_total_stones", "", 'i', 0.01, "free_handicap_total_stones"},
};

/* Registrars and helpers an action may call. */
const Query actions[] = {
  {"add_replacement_move", "pe", 'v', 0, "add_replacement_move"},
  {"add_antisuji_move", "e", 'v', 0, "add_antisuji_move"},
  {"add_all_move", "eisis", 'v', 0, "add_all_move"},
  {"add_cut_move", "ess", 'v', 0, "add_cut_move"},
  {"add_connection_move", "ess", 'v', 0, "add_connection_move"},
  {"register_good_attack_threat", "es", 'v', 0, "register_good_attack_threat"},
  {"test_attack_either_move", "ecxx", 'v', 0, "test_attack_either_move"},
  {"defend_against_atari_helper", "e2", 'v', 0, "defend_against_atari_helper"},
  {"threaten_to_save_helper", "es", 'v', 0, "threaten_to_save_helper"},
  {"prevent_attack_threat_helper", "es", 'v', 0, "prevent_attack_threat_helper"},
  {"backfill_replace", "es", 'v', 0, "backfill_replace"},
  {"backfill_helper", "eps", 'v', 0, "backfill_helper"},
  {"amalgamate_most_valuable_helper", "sss", 'v', 0, "amalgamate_most_valuable_helper"},
  {"join_dragons", "ss", 'v', 0, "join_dragons"},
  {"influence_mark_non_territory", "pc", 'v', 0, "influence_mark_non_territory"},
};

// Maps each name to the C++ text emitted for it; LOSE becomes the literal 0 and the rest keep
// their own names.
const std::map<std::string, std::string> constants = {
  {"DEAD", "DEAD"}, {"ALIVE", "ALIVE"}, {"CRITICAL", "CRITICAL"}, {"UNKNOWN", "UNKNOWN"},
  {"WIN", "WIN"}, {"KO_A", "KO_A"}, {"KO_B", "KO_B"}, {"LOSE", "0"},
};

// END is appended once after the last token and is never consumed, so peek() at or past the end of
// the input always sees it.
struct Token {
  enum Kind { END, NUM, IDENT, OP } kind;
  std::string text;
};

/* A compiled operand: its C++ text, its type, and for points the label. */
struct Value {
  std::string code;
  char type = 'i';    /* 'i' integer, 'c' colour, 'p' point, 'v' nothing */
  // A pass value has label 0 and the move has '*', so fact() can tell the move from diagram
  // labels.
  char label = 0;     /* label of a point value, '*' for the move, 0 for pass */
  // Set only for 'pass', which has type 'p' and code 0; it is accepted only inside an 'm' run of
  // arguments.
  bool pass = false;
};

// The whole text is tokenized on construction, then exactly one public entry point parses it;
// every error goes to fail() with the context's file and line.
class Compiler {
 public:
  Compiler(const std::string& text, ExprContext& ctx) : ctx_(ctx) { tokenize(text); }

  // The text must be a single expression; colours and numbers pass as truth values, while points
  // and action results are rejected.
  std::string expression()
  {
    Value v = parse_or();
    expect_end();
    if (v.type == 'p' || v.type == 'v')
      error("a constraint must be a truth value");
    return v.code;
  }

  // Statements are separated by ';', and a trailing ';' is allowed. Each statement goes on its own
  // line with a two-space indent, and empty text gives an empty string.
  std::string statements()
  {
    std::string out;
    while (peek().kind != Token::END) {
      out += "  " + statement() + "\n";
      if (peek().text == ";")
        next();
      else
        break;
    }
    expect_end();
    return out;
  }

 private:
  // Shared with the caller: label facts and stone colours are read from it, and used, uses_other
  // and costs are added to it.
  ExprContext& ctx_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;

  [[noreturn]] void error(const std::string& what) { fail(ctx_.file, ctx_.line, what); }

  // A number starts with a digit, or with '.' followed by a digit, and takes every following digit
  // and dot; identifiers are letters, digits and '_' not starting with a digit.
  void tokenize(const std::string& s)
  {
    size_t i = 0;
    while (i < s.size()) {
      char c = s[i];
      if (isspace((unsigned char)c)) {
        i++;
      } else if (isdigit((unsigned char)c) || (c == '.' && i + 1 < s.size() && isdigit((unsigned char)s[i + 1]))) {
        size_t j = i;
        while (j < s.size() && (isdigit((unsigned char)s[j]) || s[j] == '.'))
          j++;
        tokens_.push_back({Token::NUM, s.substr(i, j - i)});
        i = j;
      } else if (isalpha((unsigned char)c) || c == '_') {
        size_t j = i;
        while (j < s.size() && (isalnum((unsigned char)s[j]) || s[j] == '_'))
          j++;
        tokens_.push_back({Token::IDENT, s.substr(i, j - i)});
        i = j;
      } else {
        // Two-character operators are tried first, so '<=' is never read as '<' followed by a
        // rejected '='.
        static const char* two[] = {"&&", "||", "==", "!=", "<=", ">="};
        bool found = false;
        for (const char* op : two)
          if (s.compare(i, 2, op) == 0) {
            tokens_.push_back({Token::OP, op});
            i += 2;
            found = true;
            break;
          }
        if (found)
          continue;
        // Anything else, including a lone '=', '&' or '|', stops compilation.
        if (!strchr("()!<>,;*+-", c))
          error(std::string("unexpected character '") + c + "'");
        tokens_.push_back({Token::OP, std::string(1, c)});
        i++;
      }
    }
    tokens_.push_back({Token::END, ""});
  }

  const Token& peek() const { return tokens_[pos_]; }
  // Returns the current token and advances, but never past the END sentinel, so calls at the end
  // keep returning END.
  Token next() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
  void expect(const char* op)
  {
    if (peek().text != op)
      error(std::string("expected '") + op + "' near '" + peek().text + "'");
    next();
  }
  void expect_end()
  {
    if (peek().kind != Token::END)
      error("unexpected '" + peek().text + "'");
  }

  // Colours count as truth values here too, so 'color_of(a) && x' compiles; only points and action
  // results fail.
  Value truth(const Value& v)
  {
    if (v.type == 'p' || v.type == 'v')
      error("a point is not a truth value");
    return v;
  }

  Value parse_or()
  {
    // The left operand is checked only once a '||' follows, so a lone point can still reach a
    // caller that wants one as a call argument.
    Value v = parse_and();
    while (peek().text == "||") {
      next();
      Value r = truth(parse_and());
      v.code = "(" + truth(v).code + " || " + r.code + ")";
      v.type = 'i';
    }
    return v;
  }

  Value parse_and()
  {
    Value v = parse_not();
    while (peek().text == "&&") {
      next();
      Value r = truth(parse_not());
      v.code = "(" + truth(v).code + " && " + r.code + ")";
      v.type = 'i';
    }
    return v;
  }

  // The recursion lets '!!x' nest; the operand must be a truth value and the result is always an
  // integer.
  Value parse_not()
  {
    if (peek().text == "!") {
      next();
      Value v = truth(parse_not());
      return Value{"!" + v.code, 'i', 0, false};
    }
    return parse_cmp();
  }

  // At most one comparison per level, so in 'a < b < c' the second '<' is left to the caller,
  // which then reports it as unexpected.
  Value parse_cmp()
  {
    Value v = parse_sum();
    static const char* ops[] = {"==", "!=", "<=", ">=", "<", ">"};
    for (const char* op : ops)
      if (peek().text == op) {
        next();
        Value r = parse_sum();
        if (v.type == 'p' || r.type == 'p')
          error("points cannot be compared");
        // Colours compare only with colours, e.g. 'color_of(a) == X' gives (board[p_a] == other)
        // of integer type.
        if ((v.type == 'c') != (r.type == 'c'))
          error("a colour is compared with a number");
        return Value{"(" + v.code + " " + op + " " + r.code + ")", 'i', 0, false};
      }
    return v;
  }

  Value parse_sum()
  {
    Value v = parse_atom();
    while (peek().text == "+" || peek().text == "-") {
      std::string op = next().text;
      Value r = parse_atom();
      // Colours and points are rejected on either side; only integer operands chain, left to
      // right.
      if (v.type != 'i' || r.type != 'i')
        error("only numbers can be added");
      v.code = "(" + v.code + " " + op + " " + r.code + ")";
    }
    return v;
  }

  // '*' is the move itself and needs no label entry. Any other label must be in ctx.labels; it is
  // recorded in ctx.used and emitted through label_var, e.g. 'a' becomes p_a.
  Value point(char label)
  {
    if (label == '*')
      return Value{"move", 'p', '*', false};
    if (!ctx_.labels.count(label))
      error(std::string("unknown label '") + label + "'");
    ctx_.used.insert(label);
    return Value{label_var(label), 'p', label, false};
  }

  Value parse_atom()
  {
    Token t = next();
    if (t.kind == Token::NUM)
      return Value{t.text.find('.') != std::string::npos ? t.text + "f" : t.text, 'i', 0, false};
    if (t.text == "-") {
      Value v = parse_atom();
      if (v.type != 'i')
        error("only numbers can be negated");
      return Value{"(-" + v.code + ")", 'i', 0, false};
    }
    if (t.text == "(") {
      Value v = parse_or();
      expect(")");
      v.code = "(" + v.code + ")";
      return v;
    }
    if (t.text == "*")
      return point('*');
    if (t.kind != Token::IDENT)
      error("unexpected '" + t.text + "'");
    // O and X are tested before single-letter names, so these two letters always mean colours and
    // never labels.
    if (t.text == "O")
      return Value{"color", 'c', 0, false};
    if (t.text == "X") {
      // Recorded so the generated code knows that it refers to 'other'.
      ctx_.uses_other = true;
      return Value{"other", 'c', 0, false};
    }
    if (t.text == "pass")
      return Value{"0", 'p', 0, true};
    if (constants.count(t.text))
      return Value{constants.at(t.text), 'i', 0, false};
    // Any other single-character identifier is a label, checked in point().
    if (t.text.size() == 1)
      return point(t.text[0]);
    // A longer name that is not a constant must be a call, and calls here resolve only in the
    // queries table.
    if (peek().text != "(")
      error("unknown name '" + t.text + "'");
    return call(t.text, queries, sizeof(queries) / sizeof(queries[0]));
  }

  // The move counts as an empty point, so it never gets an emptiness guard; any other label takes
  // its diagram fact, which point() has already made sure exists.
  PointFact fact(const Value& v)
  {
    if (v.label == '*')
      return POINT_EMPTY;
    return ctx_.labels.at(v.label);
  }

  Value call(const std::string& name, const Query* table, size_t count)
  {
    const Query* q = nullptr;
    for (size_t k = 0; k < count; k++)
      if (name == table[k].name)
        q = &table[k];
    if (!q)
      error("'" + name + "' is not an engine query patterns may use"
            + std::string(ctx_.action ? " in an action" : ""));
    expect("(");
    std::vector<Value> args;
    if (peek().text != ")") {
      args.push_back(parse_or());
      while (peek().text == ",") {
        next();
        args.push_back(parse_or());
      }
    }
    expect(")");

    /* Match the arguments against the signature. */
    std::string params = q->params;
    // Example: 'cimt' with six arguments gives fixed 3 and nvar 3, read as colour, integer, three
    // moves, then the target.
    size_t var = params.find_first_of("ml");
    size_t fixed = params.size() - (var == std::string::npos ? 0 : 1);
    // Without a variable run the count must match exactly; with one, at least the fixed count is
    // needed.
    if (var == std::string::npos ? args.size() != fixed : args.size() < fixed)
      error("'" + name + "' takes " + std::to_string(fixed)
            + (var == std::string::npos ? "" : " or more") + " arguments, found "
            + std::to_string(args.size()));
    size_t nvar = var == std::string::npos ? 0 : args.size() - fixed;

    std::vector<std::string> guards;
    std::vector<std::string> out;
    std::set<char> moves;
    // Rejects anything that is not a point, and also 'pass'.
    auto need_point = [&](const Value& v, size_t k) {
      if (v.type != 'p' || v.pass)
        error("argument " + std::to_string(k + 1) + " of '" + name + "' must be a point");
    };
    // Emits a run-time stone test unless the diagram already guarantees a stone at this label.
    auto guard_stone = [&](const Value& v) {
      if (fact(v) != POINT_STONE)
        guards.push_back("IS_STONE(board[" + v.code + "])");
    };
    auto guard_empty = [&](const Value& v) {
      if (fact(v) != POINT_EMPTY)
        guards.push_back("board[" + v.code + "] == EMPTY");
    };
    // Code of the most recent 'c' argument, read by a later 'x' argument.
    std::string last_color;
    size_t a = 0;
    for (size_t p = 0; p < params.size(); p++) {
      char kind = params[p];
      if (kind == 'm' || kind == 'l') {
        // The count is emitted before the points, e.g. an 'm' run of a and b gives 2, p_a, p_b.
        out.push_back(std::to_string(nvar));
        for (size_t k = 0; k < nvar; k++, a++) {
          const Value& v = args[a];
          if (v.type != 'p')
            error("argument " + std::to_string(a + 1) + " of '" + name + "' must be a point");
          if (v.pass && kind == 'l')
            error("'pass' is not a point");
          // Labels in the move run let a later 't' target that is one of those moves skip the
          // stone guard.
          if (!v.pass)
            moves.insert(v.label);
          out.push_back(v.code);
        }
        continue;
      }
      const Value& v = args[a];
      switch (kind) {
        case 'c':
          if (v.type != 'c')
            error("argument " + std::to_string(a + 1) + " of '" + name + "' must be a colour (O or X)");
          last_color = v.code;
          break;
        case 'x': {
          need_point(v, a);
          /* O in the language is `color`, X is `other`. */
          char want = last_color == "color" ? 'X' : last_color == "other" ? 'O' : 0;
          auto known = ctx_.stone_colors.find(v.label);
          if (v.label == '*' || known == ctx_.stone_colors.end() || known->second != want)
            guards.push_back("board[" + v.code + "] == OTHER_COLOR(" + last_color + ")");
          break;
        }
        case 'i':
          if (v.type != 'i')
            error("argument " + std::to_string(a + 1) + " of '" + name + "' must be a number");
          break;
        case 'p':
          need_point(v, a);
          break;
        case 's':
          need_point(v, a);
          guard_stone(v);
          break;
        case 'e':
          need_point(v, a);
          guard_empty(v);
          break;
        case '2':
          need_point(v, a);
          // Always checked at run time; the stone test comes first, so countlib runs only on a
          // stone.
          guards.push_back("IS_STONE(board[" + v.code + "]) && countlib(" + v.code + ") == 2");
          break;
        case 't':
          need_point(v, a);
          if (!moves.count(v.label))
            guard_stone(v);
          break;
      }
      // Every fixed argument's code is emitted in signature order, after any variable run that
      // comes before it.
      out.push_back(v.code);
      a++;
    }

    // Arguments are parsed first, so a nested query's cost comes before its caller's in ctx.costs;
    // actions never add a cost.
    if (q->result != 'v' && q->cost > 0)
      ctx_.costs.push_back(q->cost);
    std::string callee = q->emit;
    std::string code;
    // Special forms: accuratelib gets the extra arguments 20 and NULL; attack and defend use the
    // stored worm result when stackp is 0 and read afresh otherwise; the connect_and_cut forms
    // call a readiness test and give 0 when it fails; the remaining '@' names index board, dragon
    // or false_eye_territory, or pass OPPOSITE_INFLUENCE(color) first.
    if (callee == "@accuratelib")
      code = "accuratelib(" + out[0] + ", " + out[1] + ", 20, NULL)";
    else if (callee == "@attack")
      code = "(stackp == 0 ? worm[" + out[0] + "].attack_code_list[0] : attack(" + out[0] + ", NULL))";
    else if (callee == "@defend")
      code = "(stackp == 0 ? worm[" + out[0] + "].defense_code_list[0] : find_defense(" + out[0] + ", NULL))";
    else if (callee == "@connect_and_cut")
      code = "(connect_and_cut_ready(" + out[0] + ", " + out[1] + ", " + out[2]
             + ") ? connect_and_cut_helper(" + out[0] + ", " + out[1] + ", " + out[2] + ") : 0)";
    else if (callee == "@connect_and_cut2")
      code = "(connect_and_cut2_ready(" + out[0] + ", " + out[1] + ", " + out[2] + ", " + out[3]
             + ") ? connect_and_cut_helper2(" + out[0] + ", " + out[1] + ", " + out[2] + ", " + out[3]
             + ") : 0)";
    else if (callee == "@color_of")
      code = "board[" + out[0] + "]";
    else if (callee == "@status")
      code = "dragon[" + out[0] + "].status";
    else if (callee == "@is_halfeye")
      code = "is_halfeye(half_eye, " + out[0] + ")";
    else if (callee == "@false_eye_territory")
      code = "false_eye_territory[" + out[0] + "]";
    else if (callee[0] == '@')
      code = callee.substr(1) + "(OPPOSITE_INFLUENCE(color), " + out[0] + ")";
    else {
      // Plain form: the callee with every emitted argument, e.g. countlib(p_a).
      code = callee + "(";
      for (size_t k = 0; k < out.size(); k++)
        code += (k ? ", " : "") + out[k];
      code += ")";
    }
    // Guards are joined with '&&'. A query becomes a conditional that gives 0 when a check fails,
    // e.g. ((IS_STONE(board[p_a])) ? countlib(p_a) : 0), while an action becomes 'if (guards)
    // call'.
    if (!guards.empty()) {
      std::string g;
      for (size_t k = 0; k < guards.size(); k++)
        g += (k ? " && " : "") + guards[k];
      code = q->result == 'v' ? "if (" + g + ") " + code : "((" + g + ") ? " + code + " : 0)";
    }
    // The result carries the query's type and no label, so it can never be used as a point
    // argument.
    return Value{code, q->result, 0, false};
  }

  // A top-level action must be a name followed by '(' and resolves only in the actions table; the
  // emitted call ends with ';'.
  std::string action_call()
  {
    Token t = next();
    if (t.kind != Token::IDENT || peek().text != "(")
      error("an action is a call of a registrar, found '" + t.text + "'");
    Value v = call(t.text, actions, sizeof(actions) / sizeof(actions[0]));
    return v.code + ";";
  }

  // 'return' takes any truth value. Each branch of an 'if' is exactly one registrar call wrapped
  // in braces, e.g. 'if (x) join_dragons(a, b)' gives if (x) { join_dragons(p_a, p_b); }.
  std::string statement()
  {
    if (peek().text == "return") {
      next();
      Value v = truth(parse_or());
      return "return " + v.code + ";";
    }
    if (peek().text == "if") {
      next();
      expect("(");
      Value c = truth(parse_or());
      expect(")");
      std::string out = "if (" + c.code + ") { " + action_call() + " }";
      if (peek().text == "else") {
        next();
        out += " else { " + action_call() + " }";
      }
      return out;
    }
    return action_call();
  }
};

}  // namespace

// Variable name for a label, e.g. 'a' gives p_a; point() emits labels this way.
std::string label_var(char label)
{
  return std::string("p_") + label;
}

std::string compile_constraint(const std::string& text, ExprContext& ctx)
{
  // Clears ctx.action so error messages from call() leave out the words "in an action"; used,
  // uses_other and costs are added to and never cleared here.
  ctx.action = false;
  Compiler c(text, ctx);
  return c.expression();
}

std::string compile_action(const std::string& text, ExprContext& ctx)
{
  // Marks action context for error messages; ctx collects labels and flags just as for
  // constraints.
  ctx.action = true;
  Compiler c(text, ctx);
  return c.statements();
}

// Folds the costs from last to first as e = c + 0.6 * e, so earlier calls count fully and later
// ones are discounted; an empty list gives 1.0. Example: {1.0, 0.01, 3.0} gives 0.01 + 1.8 = 1.81,
// then 1.0 + 0.6 * 1.81 = 2.086.
double cost_estimate(const std::vector<double>& costs)
{
  if (costs.empty())
    return 1.0;
  double e = costs.back();
  // 'k-- > 0' runs k from size-2 down to 0 without unsigned wraparound; with a single cost the
  // body never runs.
  for (size_t k = costs.size() - 1; k-- > 0;)
    e = costs[k] + 0.6 * e;
  return e;
}
