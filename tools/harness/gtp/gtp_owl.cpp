#include "tools/harness/gtp/gtp_owl.h"

#include <cstdio>
#include <cstdlib>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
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

int stone_at(const std::string &vertex, std::string *text)
{
  int pos = vertex_point(vertex);
  if (pos == 0) {
    *text = "invalid coordinate";
    return 0;
  }
  if (!IS_STONE(board[pos])) {
    *text = "vertex must not be empty";
    return 0;
  }
  return pos;
}

int empty_point_at(const std::string &vertex, std::string *text)
{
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
  std::string text = std::to_string(code);
  if (code != 0)
    text += " " + point_vertex_name(move);
  return text;
}

std::string name_of(int pos)
{
  return point_vertex_name(pos);
}

bool cmd_owl_attack(const std::vector<std::string> &args, std::string *text)
{
  if (args.size() != 1) {
    *text = "invalid coordinate";
    return false;
  }
  int pos = stone_at(args[0], text);
  if (pos == 0)
    return false;
  prepare_owl_query();
  int move = NO_MOVE;
  int code = owl_attack(pos, &move, nullptr, nullptr);
  *text = code_and_move(code, move);
  return true;
}

bool cmd_owl_defend(const std::vector<std::string> &args, std::string *text)
{
  if (args.size() != 1) {
    *text = "invalid coordinate";
    return false;
  }
  int pos = stone_at(args[0], text);
  if (pos == 0)
    return false;
  prepare_owl_query();
  int move = NO_MOVE;
  int code = owl_defend(pos, &move, nullptr, nullptr);
  *text = code_and_move(code, move);
  return true;
}

bool move_and_target(const std::vector<std::string> &args, int *move,
                     int *target, std::string *text)
{
  if (args.size() != 2) {
    *text = "move and dragon expected";
    return false;
  }
  *move = empty_point_at(args[0], text);
  if (*move == 0)
    return false;
  *target = stone_at(args[1], text);
  return *target != 0;
}

bool cmd_owl_does_attack(const std::vector<std::string> &args,
                         std::string *text)
{
  int move;
  int target;
  if (!move_and_target(args, &move, &target, text))
    return false;
  prepare_owl_query();
  *text = std::to_string(owl_does_attack(move, target, nullptr));
  return true;
}

bool cmd_owl_does_defend(const std::vector<std::string> &args,
                         std::string *text)
{
  int move;
  int target;
  if (!move_and_target(args, &move, &target, text))
    return false;
  prepare_owl_query();
  *text = std::to_string(owl_does_defend(move, target, nullptr));
  return true;
}

bool cmd_owl_connection_defends(const std::vector<std::string> &args,
                                std::string *text)
{
  if (args.size() != 3) {
    *text = "move and two dragons expected";
    return false;
  }
  int move = empty_point_at(args[0], text);
  if (move == 0)
    return false;
  int a = stone_at(args[1], text);
  if (a == 0)
    return false;
  int b = stone_at(args[2], text);
  if (b == 0)
    return false;
  if (board[a] != board[b]) {
    *text = "dragons of different colors";
    return false;
  }
  prepare_owl_query();
  *text = std::to_string(owl_connection_defends(move, a, b));
  return true;
}

bool cmd_owl_substantial(const std::vector<std::string> &args,
                         std::string *text)
{
  if (args.size() != 1) {
    *text = "invalid coordinate";
    return false;
  }
  int pos = stone_at(args[0], text);
  if (pos == 0)
    return false;
  prepare_owl_query();
  *text = std::to_string(owl_substantial(pos));
  return true;
}

bool cmd_owl_moves(const std::vector<std::string> &args, std::string *text)
{
  if (args.size() != 2 || (args[1] != "attack" && args[1] != "defend")) {
    *text = "dragon and attack or defend expected";
    return false;
  }
  int pos = stone_at(args[0], text);
  if (pos == 0)
    return false;
  prepare_owl_query();
  static struct owl_candidate list[1000];
  int n = owl_first_node_candidates(pos, args[1] == "attack", list, 1000);
  std::string out;
  for (int k = 0; k < n; k++) {
    if (!out.empty())
      out += "\n";
    const struct owl_candidate &c = list[k];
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

bool cmd_owl_node_limit(const std::vector<std::string> &args,
                        std::string *text)
{
  char *end = nullptr;
  long limit = args.size() == 1 ? strtol(args[0].c_str(), &end, 10) : 0;
  if (args.size() != 1 || args[0].empty() || *end) {
    *text = "node limit not an integer";
    return false;
  }
  mandated_owl_node_limit = limit < 1 ? -1 : int(limit);
  set_depth_values(level, 0);
  return true;
}

bool cmd_owl_trace(const std::vector<std::string> &args, std::string *text)
{
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
    *text = "on or off expected";
    return false;
  }
  set_owl_pattern_trace(args[0] == "on");
  return true;
}

struct Command {
  const char *name;
  bool (*run)(const std::vector<std::string> &, std::string *);
};

const Command commands[] = {
  {"owl_attack", cmd_owl_attack},
  {"owl_connection_defends", cmd_owl_connection_defends},
  {"owl_defend", cmd_owl_defend},
  {"owl_does_attack", cmd_owl_does_attack},
  {"owl_does_defend", cmd_owl_does_defend},
  {"owl_moves", cmd_owl_moves},
  {"owl_node_limit", cmd_owl_node_limit},
  {"owl_substantial", cmd_owl_substantial},
  {"owl_trace", cmd_owl_trace},
};

}  // namespace

const std::vector<std::string> &gtp_owl_command_names()
{
  static std::vector<std::string> names;
  if (names.empty())
    for (const Command &c : commands)
      names.push_back(c.name);
  return names;
}

bool gtp_owl_command(const std::string &name,
                     const std::vector<std::string> &args, bool *ok,
                     std::string *text)
{
  for (const Command &c : commands)
    if (name == c.name) {
      *ok = c.run(args, text);
      return true;
    }
  return false;
}
