/*
 * Drives owl reading from the test driver. Every reading command validates its vertices first and
 * only then calls prepare_owl_query. That clears the caches and rebuilds worms, influence and
 * dragons, so each answer starts from the same state for the position and level. read_dragon and
 * read_move share the attack/defend and does-attack/does-defend shapes. The remaining commands
 * list first-node candidates or eye spaces, set the node limit or pattern trace, or test eye
 * shapes.
 */
#include "tools/harness/gtp/gtp_owl.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/eyeshape.h"
#include "engine/owl/owl.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "tools/harness/gtp/gtp_vertex.h"

namespace {

// Worms, initial influence and dragons without owl reading, from empty
// caches: the state in which the dragon builder asks the owl reader.
void prepare_owl_query()
{
  reading_cache_clear();
  clear_persistent_caches();
  set_depth_values(level, 0);
  make_worms();
  compute_worm_influence();
  make_dragons(1);
}

int empty_point_at(const std::string &vertex, std::string *text)
{
  // vertex_point gives 0 for a vertex it cannot place; an occupied point is refused with its own
  // message.
  int pos = vertex_point(vertex);
  if (pos == 0) {
    *text = "invalid coordinate";
    return 0;
  }
  if (board[pos] != EMPTY) {
    *text = "move vertex must be empty";
    return 0;
  }
  return pos;
}

std::string code_and_move(int code, int move)
{
  // For code 0 only the number is printed; otherwise the move follows after a space, as in "5 D4".
  std::string text = std::to_string(code);
  if (code != 0)
    text += " " + point_vertex_name(move);
  return text;
}

std::string name_of(int pos)
{
  return point_vertex_name(pos);
}

using DragonReader = int (*)(int, int *, int *, int *);
using MoveReader = int (*)(int, int, int *);

// Reads the dragon of the only argument with the reader: CODE MOVE.
bool read_dragon(const GtpArgs &args, DragonReader reader, std::string *text)
{
  if (args.size() != 1) {
    *text = "invalid coordinate";
    return false;
  }
  int pos = stone_point(args[0], text);
  if (pos == 0)
    return false;
  prepare_owl_query();
  int move = NO_MOVE;
  // Only the first output, the move, is requested; the two further outputs are passed as null.
  int code = reader(pos, &move, nullptr, nullptr);
  *text = code_and_move(code, move);
  return true;
}

// Reads the dragon of the second argument after the move of the first:
// CODE.
bool read_move(const GtpArgs &args, MoveReader reader, std::string *text)
{
  if (args.size() != 2) {
    *text = "move and dragon expected";
    return false;
  }
  // Both vertices are checked before the preparation runs, so a bad argument costs no analysis.
  int move = empty_point_at(args[0], text);
  if (move == 0)
    return false;
  int target = stone_point(args[1], text);
  if (target == 0)
    return false;
  prepare_owl_query();
  *text = std::to_string(reader(move, target, nullptr));
  return true;
}

bool cmd_owl_attack(const GtpArgs &args, std::string *text)
{
  return read_dragon(args, owl_attack, text);
}

bool cmd_owl_defend(const GtpArgs &args, std::string *text)
{
  return read_dragon(args, owl_defend, text);
}

bool cmd_owl_does_attack(const GtpArgs &args, std::string *text)
{
  return read_move(args, owl_does_attack, text);
}

bool cmd_owl_does_defend(const GtpArgs &args, std::string *text)
{
  return read_move(args, owl_does_defend, text);
}

bool cmd_owl_connection_defends(const GtpArgs &args,
                                std::string *text)
{
  if (args.size() != 3) {
    *text = "move and two dragons expected";
    return false;
  }
  int move = empty_point_at(args[0], text);
  if (move == 0)
    return false;
  int a = stone_point(args[1], text);
  if (a == 0)
    return false;
  int b = stone_point(args[2], text);
  if (b == 0)
    return false;
  // Both points already hold stones, so this check only rejects dragons of opposite colours.
  if (board[a] != board[b]) {
    *text = "dragons of different colors";
    return false;
  }
  prepare_owl_query();
  *text = std::to_string(owl_connection_defends(move, a, b));
  return true;
}

bool cmd_owl_substantial(const GtpArgs &args,
                         std::string *text)
{
  if (args.size() != 1) {
    *text = "invalid coordinate";
    return false;
  }
  int pos = stone_point(args[0], text);
  if (pos == 0)
    return false;
  prepare_owl_query();
  *text = std::to_string(owl_substantial(pos));
  return true;
}

bool cmd_owl_moves(const GtpArgs &args, std::string *text)
{
  if (args.size() != 2 || (args[1] != "attack" && args[1] != "defend")) {
    *text = "dragon and attack or defend expected";
    return false;
  }
  int pos = stone_point(args[0], text);
  if (pos == 0)
    return false;
  prepare_owl_query();
  // Static storage keeps the 1000-entry array off the stack, and the capacity passed matches its
  // size.
  static struct owl_candidate list[1000];
  int n = owl_first_node_candidates(pos, args[1] == "attack", list, 1000);
  std::string out;
  for (int k = 0; k < n; k++) {
    if (!out.empty())
      out += "\n";
    const struct owl_candidate &c = list[k];
    // Pattern candidates print their name, move, value and whether they were accepted; other
    // candidates are labelled vital and end with their name.
    if (c.from_pattern)
      out += std::string("pattern ") + c.name + " " + name_of(c.move) + " "
             + std::to_string(c.value) + (c.valid ? " ok" : " rejected");
    else
      out += "vital " + name_of(c.move) + " " + std::to_string(c.value) + " "
             + c.name;
  }
  *text = out;
  return true;
}

// The goal's eye spaces at the first node of a kill search: one line per
// space, "origin size marginal goal-touches other-touches value min
// attack-point", then the vertices given after the dragon, each with the
// origin of its space ("-" for none).
bool cmd_owl_eyes(const GtpArgs &args, std::string *text)
{
  if (args.empty()) {
    *text = "dragon expected";
    return false;
  }
  int pos = stone_point(args[0], text);
  if (pos == 0)
    return false;
  // All extra vertices are validated before any reading, so one bad vertex refuses the command
  // without work.
  std::vector<int> points;
  for (size_t k = 1; k < args.size(); k++) {
    int p = vertex_point(args[k]);
    if (p == 0) {
      *text = "invalid coordinate";
      return false;
    }
    points.push_back(p);
  }
  prepare_owl_query();
  static struct owl_eye_space list[POS_ARRAY_SIZE];
  static int origin_of[POS_ARRAY_SIZE];
  int n = owl_first_node_eye_spaces(pos, list, POS_ARRAY_SIZE, origin_of);
  std::string out;
  for (int k = 0; k < n; k++) {
    const struct owl_eye_space &e = list[k];
    out += (out.empty() ? "" : "\n") + name_of(e.origin) + " "
           + std::to_string(e.size) + " " + std::to_string(e.marginal) + " "
           + std::to_string(e.goal_touches) + " "
           + std::to_string(e.other_touches) + " "
           + e.value + " "
           + std::to_string(e.pessimistic_min) + " "
           + (e.attack_point == NO_MOVE ? "-" : name_of(e.attack_point));
  }
  // Each listed vertex prints the origin of its space from origin_of, or "-" when that entry is 0.
  for (int p : points)
    out += (out.empty() ? "" : "\n") + std::string("at ") + name_of(p) + " "
           + (origin_of[p] ? name_of(origin_of[p]) : "-");
  *text = out;
  return true;
}

bool cmd_owl_node_limit(const GtpArgs &args,
                        std::string *text)
{
  char *end = nullptr;
  errno = 0;
  // strtoll runs only for exactly one argument, and errno was cleared just before, so ERANGE
  // afterwards can come only from this parse.
  long long limit = args.size() == 1 ? strtoll(args[0].c_str(), &end, 10) : 0;
  // An empty argument or trailing characters such as "12x" are refused, since end then points at
  // an unparsed character.
  if (args.size() != 1 || args[0].empty() || *end) {
    *text = "node limit not an integer";
    return false;
  }
  // A limit that does not fit in an int is refused rather than cut to
  // some other number.
  if (errno == ERANGE || limit > INT_MAX) {
    *text = "node limit too large";
    return false;
  }
  // Any value below 1 becomes -1; for example, 0 or -7 gives -1, while 5000 stays 5000.
  // set_depth_values is then rerun at the current level.
  mandated_owl_node_limit = limit < 1 ? -1 : int(limit);
  set_depth_values(level, 0);
  return true;
}

bool cmd_owl_trace(const GtpArgs &args, std::string *text)
{
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
    *text = "on or off expected";
    return false;
  }
  set_owl_pattern_trace(args[0] == "on");
  return true;
}

bool cmd_test_eyeshape(const GtpArgs &args, std::string *text)
{
  // Between 1 and MAX_EYESHAPE_POINTS vertices fit the fixed array below.
  if (args.empty() || args.size() > MAX_EYESHAPE_POINTS) {
    *text = "1 to " + std::to_string(MAX_EYESHAPE_POINTS)
            + " vertices expected";
    return false;
  }
  int vertices[MAX_EYESHAPE_POINTS];
  for (size_t k = 0; k < args.size(); k++) {
    vertices[k] = vertex_point(args[k]);
    if (vertices[k] == 0) {
      *text = "invalid coordinate";
      return false;
    }
    // Each new vertex is compared with all earlier ones, so a repeated vertex is refused before
    // test_eyeshape runs.
    for (size_t m = 0; m < k; m++)
      if (vertices[m] == vertices[k]) {
        *text = "vertex given twice";
        return false;
      }
  }
  int positions = 0;
  int faults = test_eyeshape((int) args.size(), vertices, &positions);
  *text = std::to_string(faults) + " " + std::to_string(positions);
  return true;
}

const GtpCommand commands[] = {
  {"owl_attack", cmd_owl_attack},
  {"owl_connection_defends", cmd_owl_connection_defends},
  {"owl_defend", cmd_owl_defend},
  {"owl_does_attack", cmd_owl_does_attack},
  {"owl_does_defend", cmd_owl_does_defend},
  {"owl_eyes", cmd_owl_eyes},
  {"owl_moves", cmd_owl_moves},
  {"owl_node_limit", cmd_owl_node_limit},
  {"owl_substantial", cmd_owl_substantial},
  {"owl_trace", cmd_owl_trace},
  {"test_eyeshape", cmd_test_eyeshape},
};

}  // namespace

const GtpArea gtp_owl_area = gtp_area(commands);
