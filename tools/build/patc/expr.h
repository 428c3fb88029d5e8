/* Constraint and action language: a whitelist of engine queries with
 * checked signatures, compiled to left-to-right short-circuit C++. */
#ifndef PATTERNS_COMPILER_EXPR_H
#define PATTERNS_COMPILER_EXPR_H

#include <map>
#include <set>
#include <string>
#include <vector>

/* What the diagram guarantees about a labelled point. */
enum PointFact { POINT_STONE, POINT_EMPTY, POINT_UNKNOWN };

struct ExprContext {
  std::string file;
  int line = 0;
  std::map<char, PointFact> labels; /* every label of the diagram */
  std::map<char, char> stone_colors; /* 'O' or 'X' where the diagram has a stone */
  bool action = false;              /* statements instead of one expression */
  /* filled by compile_*: */
  std::set<char> used;
  std::vector<double> costs;        /* query costs in source order */
  bool uses_other = false;
};

/* Constraint: one expression; returns the C++ expression text. */
std::string compile_constraint(const std::string& text, ExprContext& ctx);
/* Action: statements separated by ';'; returns C++ statements. */
std::string compile_action(const std::string& text, ExprContext& ctx);

/* Right-nested cost estimate over the query costs. */
double cost_estimate(const std::vector<double>& costs);

/* C++ name of the variable that holds a label's board point. */
std::string label_var(char label);

#endif
