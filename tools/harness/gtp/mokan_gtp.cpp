// mokan-gtp: drives the engine through its facade with commands in the
// syntax of the Go Text Protocol, version 2, on standard input, answering
// on standard output.  A test and benchmark tool.
//
//   mokan-gtp [--seed N] [--memory MB] [--verbose N] [--debug BITS]
//
// Besides the protocol's core commands it knows a few queries for tests:
// is_legal, all_legal, list_stones, captures, board_hash, printsgf,
// estimate_score, get_random_seed, set_random_seed, move_history; the
// commands of the engine areas (tactics, connections, worms and dragons,
// influence, eyes, move generation, score, decide_* reports, work counts
// ("nodes"), the bench signature) are in gtp_<area>.cpp.
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/mokan.h"
#include "engine/movegen/genmove.h"
#include "tools/harness/gtp/gtp_bench.h"
#include "tools/harness/gtp/gtp_combination.h"
#include "tools/harness/gtp/gtp_connection.h"
#include "tools/harness/gtp/gtp_decide.h"
#include "tools/harness/gtp/gtp_dragons.h"
#include "tools/harness/gtp/gtp_eyes.h"
#include "tools/harness/gtp/gtp_influence.h"
#include "tools/harness/gtp/gtp_movegen.h"
#include "tools/harness/gtp/gtp_nodes.h"
#include "tools/harness/gtp/gtp_owl.h"
#include "tools/harness/gtp/gtp_reading.h"
#include "tools/harness/gtp/gtp_score.h"
#include "tools/harness/gtp/gtp_vertex.h"
#include "utils/random.h"

namespace {

Gameinfo game;

struct Reply {
  bool ok = true;
  std::string text;
};

Reply success(const std::string &text = "")
{
  return {true, text};
}

Reply failure(const std::string &text)
{
  return {false, text};
}

std::string lower(std::string s)
{
  for (char &c : s)
    c = char(tolower((unsigned char) c));
  return s;
}

bool parse_color(const std::string &word, int *color)
{
  std::string w = lower(word);
  if (w == "b" || w == "black")
    *color = BLACK;
  else if (w == "w" || w == "white")
    *color = WHITE;
  else
    return false;
  return true;
}

std::string color_name(int color)
{
  return color == WHITE ? "white" : "black";
}

void new_record()
{
  sgftree_free(&game.game_record);
  sgftreeCreateHeaderNode(&game.game_record, board_size, komi);
  game.handicap = 0;
  game.to_move = BLACK;
}

// Takes the current node of the record off its parent and frees it.
void drop_last_record_node()
{
  SGFTree *t = &game.game_record;
  SGFNode *node = t->lastnode;
  if (!node || !node->parent)
    return;
  SGFNode *parent = node->parent;
  if (parent->child == node)
    parent->child = node->next;
  else {
    SGFNode *s = parent->child;
    while (s && s->next != node)
      s = s->next;
    if (s)
      s->next = node->next;
  }
  node->next = nullptr;
  sgfFreeNode(node);
  t->lastnode = parent;
}

std::string board_diagram()
{
  std::string letters = "   ";
  for (int j = 0; j < board_size; j++) {
    letters += char('A' + j + (j >= 8 ? 1 : 0));
    letters += ' ';
  }
  std::ostringstream out;
  out << "\n" << letters << "\n";
  for (int i = 0; i < board_size; i++) {
    char num[16];
    snprintf(num, sizeof(num), "%2d", board_size - i);
    out << num << ' ';
    for (int j = 0; j < board_size; j++) {
      int c = board[21 + 20 * i + j];
      out << (c == BLACK ? 'X' : c == WHITE ? 'O' : '.') << ' ';
    }
    out << num;
    if (i == 0)
      out << "     WHITE (O) has captured " << black_captured << " stones";
    if (i == 1)
      out << "     BLACK (X) has captured " << white_captured << " stones";
    out << "\n";
  }
  out << letters;
  return out.str();
}

std::string score_text(float score)
{
  if (score == 0.0f)
    return "0";
  char buf[32];
  snprintf(buf, sizeof(buf), "%c+%.1f", score > 0 ? 'W' : 'B',
           score > 0 ? score : -score);
  return buf;
}

std::string record_text()
{
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  sgf_write_header_reduced(game.game_record.root, 0);
  sgf_write_stream(game.game_record.root, f);
  fclose(f);
  std::string text(buf, len);
  free(buf);
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  return text;
}

using Args = std::vector<std::string>;
typedef Reply (*Handler)(const Args &);

Reply cmd_list_commands(const Args &);
Reply cmd_known_command(const Args &);

Reply cmd_protocol_version(const Args &) { return success("2"); }
Reply cmd_name(const Args &) { return success("Mokan"); }
Reply cmd_version(const Args &) { return success("3.6"); }
Reply cmd_quit(const Args &) { return success(); }

Reply cmd_boardsize(const Args &a)
{
  if (a.size() != 1)
    return failure("boardsize not an integer");
  char *end;
  long size = strtol(a[0].c_str(), &end, 10);
  if (*end || a[0].empty())
    return failure("boardsize not an integer");
  if (size < 5 || size > 19)
    return failure("unacceptable size");
  mokan_clear_board(int(size));
  new_record();
  return success();
}

Reply cmd_clear_board(const Args &)
{
  mokan_clear_board(board_size);
  new_record();
  return success();
}

Reply cmd_komi(const Args &a)
{
  if (a.size() != 1)
    return failure("komi not a float");
  char *end;
  double k = strtod(a[0].c_str(), &end);
  if (*end || a[0].empty())
    return failure("komi not a float");
  if (!mokan_valid_komi(k))
    return failure("komi out of range");
  komi = float(k);
  sgfOverwritePropertyFloat(game.game_record.root, "KM", komi);
  return success();
}

Reply cmd_level(const Args &a)
{
  if (a.size() != 1)
    return failure("level not an integer");
  char *end;
  long l = strtol(a[0].c_str(), &end, 10);
  if (*end || a[0].empty())
    return failure("level not an integer");
  // Held to the playing levels here as in every other source of the level.
  if (l < INT_MIN)
    l = INT_MIN;
  if (l > INT_MAX)
    l = INT_MAX;
  set_level(int(l));
  return success();
}

Reply cmd_play(const Args &a)
{
  int color, i, j;
  if (a.size() != 2 || !parse_color(a[0], &color) || !parse_vertex(a[1], &i, &j))
    return failure("invalid color or coordinate");
  if (!mokan_is_legal(i, j, color))
    return failure("illegal move");
  mokan_play_move(i, j, color);
  sgftreeAddPlay(&game.game_record, color, i, j);
  game.to_move = OTHER_COLOR(color);
  return success();
}

Reply cmd_genmove(const Args &a)
{
  int color;
  if (a.size() != 1 || !parse_color(a[0], &color))
    return failure("invalid color");
  int i = -1, j = -1;
  int value = gtp_generate_move(color, &i, &j);
  if (value < 0 && !(i == -1 && j == -1))
    return success("resign");
  mokan_play_move(i, j, color);
  sgftreeAddPlay(&game.game_record, color, i, j);
  game.to_move = OTHER_COLOR(color);
  return success(vertex_name(i, j));
}

Reply cmd_undo(const Args &)
{
  if (!mokan_undo_move(1))
    return failure("cannot undo");
  drop_last_record_node();
  game.to_move = OTHER_COLOR(game.to_move);
  return success();
}

Reply cmd_loadsgf(const Args &a)
{
  if (a.empty() || a.size() > 2)
    return failure("missing filename");
  SGFTree tree;
  sgftree_clear(&tree);
  if (!sgftree_readfile(&tree, a[0].c_str()))
    return failure(std::string("cannot load file: ") + sgf_read_error());
  // The driver plays no game with a komi it would refuse from "komi".
  float record_komi = 0.0f;
  if (sgfGetFloatProperty(tree.root, "KM", &record_komi)
      && !mokan_valid_komi(record_komi)) {
    char *text = nullptr;
    sgfGetCharProperty(tree.root, "KM", &text);
    std::string shown = text ? text : "";
    sgftree_free(&tree);
    return failure("cannot load file: komi KM[" + shown + "] out of range");
  }
  Gameinfo loaded;
  loaded.handicap = 0;
  loaded.to_move = BLACK;
  loaded.computer_player = WHITE;
  sgftree_clear(&loaded.game_record);
  if (gameinfo_load_sgfheader(&loaded, tree.root) < 0) {
    std::string why = mokan_sgf_error();
    sgftree_free(&tree);
    return failure("cannot load file: " + why);
  }
  int next = gameinfo_play_sgftree(&loaded, &tree, a.size() == 2 ? a[1].c_str() : nullptr);
  if (next == EMPTY) {
    std::string why = mokan_sgf_error();
    sgftree_free(&tree);
    return failure("cannot load file: " + why);
  }
  std::string problem = mokan_sgf_error();
  sgftree_free(&game.game_record);
  game = loaded;
  game.game_record = tree;
  if (!game.game_record.lastnode)
    game.game_record.lastnode = game.game_record.root;
  game.to_move = next;
  if (!problem.empty())
    return failure("partly loaded: " + problem);
  return success(color_name(next));
}

Reply cmd_showboard(const Args &) { return success(board_diagram()); }

Reply cmd_final_score(const Args &)
{
  return success(score_text(mokan_estimate_score(nullptr, nullptr)));
}

Reply cmd_estimate_score(const Args &)
{
  float upper, lower;
  float score = mokan_estimate_score(&upper, &lower);
  char buf[96];
  snprintf(buf, sizeof(buf), "%s (upper bound: %.1f, lower: %.1f)",
           score_text(score).c_str(), upper, lower);
  return success(buf);
}

Reply cmd_is_legal(const Args &a)
{
  int color, i, j;
  if (a.size() != 2 || !parse_color(a[0], &color) || !parse_vertex(a[1], &i, &j))
    return failure("invalid color or coordinate");
  return success(mokan_is_legal(i, j, color) ? "1" : "0");
}

Reply cmd_all_legal(const Args &a)
{
  int color;
  if (a.size() != 1 || !parse_color(a[0], &color))
    return failure("invalid color");
  std::string out;
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++)
      if (board[21 + 20 * i + j] == EMPTY && mokan_is_legal(i, j, color)) {
        if (!out.empty())
          out += ' ';
        out += vertex_name(i, j);
      }
  return success(out);
}

Reply cmd_list_stones(const Args &a)
{
  int color;
  if (a.size() != 1 || !parse_color(a[0], &color))
    return failure("invalid color");
  std::string out;
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++)
      if (board[21 + 20 * i + j] == color) {
        if (!out.empty())
          out += ' ';
        out += vertex_name(i, j);
      }
  return success(out);
}

Reply cmd_captures(const Args &a)
{
  int color;
  if (a.size() != 1 || !parse_color(a[0], &color))
    return failure("invalid color");
  // Stones the colour has captured.
  return success(std::to_string(color == BLACK ? white_captured : black_captured));
}

Reply cmd_board_hash(const Args &)
{
  char buf[16];
  snprintf(buf, sizeof(buf), "%08x", (unsigned) board_hash);
  return success(buf);
}

Reply cmd_move_history(const Args &)
{
  return success(std::to_string(movenum));
}

Reply cmd_printsgf(const Args &a)
{
  if (a.empty())
    return success("\n" + record_text());
  sgf_write_header_reduced(game.game_record.root, 0);
  if (!writesgf(game.game_record.root, a[0].c_str()))
    return failure("cannot write " + a[0]);
  return success();
}

Reply cmd_get_random_seed(const Args &)
{
  return success(std::to_string(get_random_seed()));
}

Reply cmd_set_random_seed(const Args &a)
{
  if (a.size() != 1)
    return failure("invalid seed");
  set_random_seed(atoi(a[0].c_str()));
  return success();
}

struct Command {
  const char *name;
  Handler handler;
};

const Command commands[] = {
  {"all_legal", cmd_all_legal},
  {"board_hash", cmd_board_hash},
  {"boardsize", cmd_boardsize},
  {"captures", cmd_captures},
  {"clear_board", cmd_clear_board},
  {"estimate_score", cmd_estimate_score},
  {"final_score", cmd_final_score},
  {"genmove", cmd_genmove},
  {"get_random_seed", cmd_get_random_seed},
  {"is_legal", cmd_is_legal},
  {"known_command", cmd_known_command},
  {"komi", cmd_komi},
  {"level", cmd_level},
  {"list_commands", cmd_list_commands},
  {"list_stones", cmd_list_stones},
  {"loadsgf", cmd_loadsgf},
  {"move_number", cmd_move_history},
  {"name", cmd_name},
  {"play", cmd_play},
  {"printsgf", cmd_printsgf},
  {"protocol_version", cmd_protocol_version},
  {"quit", cmd_quit},
  {"set_random_seed", cmd_set_random_seed},
  {"showboard", cmd_showboard},
  {"undo", cmd_undo},
  {"version", cmd_version},
};

// The commands of each engine area, in a file of their own (gtp_<area>.cpp):
// a function that runs a command of the area (false for other names) and
// the list of its names.  A new area adds its line here.
struct Area {
  bool (*command)(const std::string &name, const std::vector<std::string> &args,
                  bool *ok, std::string *text);
  const std::vector<std::string> &(*names)();
};

const Area areas[] = {
  {gtp_reading_command, gtp_reading_command_names},
  {gtp_connection_command, gtp_connection_command_names},
  {gtp_dragons_command, gtp_dragons_command_names},
  {gtp_influence_command, gtp_influence_command_names},
  {gtp_eyes_command, gtp_eyes_command_names},
  {gtp_movegen_command, gtp_movegen_command_names},
  {gtp_score_command, gtp_score_command_names},
  {gtp_nodes_command, gtp_nodes_command_names},
  {gtp_decide_command, gtp_decide_command_names},
  {gtp_bench_command, gtp_bench_command_names},
  {gtp_owl_command, gtp_owl_command_names},
  {gtp_combination_command, gtp_combination_command_names},
};

Reply cmd_list_commands(const Args &)
{
  std::string out;
  for (const Command &c : commands) {
    if (!out.empty())
      out += '\n';
    out += c.name;
  }
  for (const Area &area : areas)
    for (const std::string &n : area.names())
      out += '\n' + n;
  return success(out);
}

Reply cmd_known_command(const Args &a)
{
  if (a.size() == 1)
    for (const Command &c : commands)
      if (a[0] == c.name)
        return success("true");
  if (a.size() == 1)
    for (const Area &area : areas)
      for (const std::string &n : area.names())
        if (a[0] == n)
          return success("true");
  return success("false");
}

// Preprocessing of one input line: control characters other than tab go,
// tabs become spaces, a '#' starts a comment.
std::string clean_line(const std::string &line)
{
  std::string out;
  for (char c : line) {
    if (c == '#')
      break;
    if (c == '\t')
      out += ' ';
    else if ((unsigned char) c >= 32 && c != 127)
      out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char **argv)
{
  int seed = 0;
  float memory = 8.0f;
  for (int k = 1; k < argc; k++) {
    if (!strcmp(argv[k], "--seed") && k + 1 < argc)
      seed = atoi(argv[++k]);
    else if (!strcmp(argv[k], "--memory") && k + 1 < argc)
      memory = float(atof(argv[++k]));
    else if (!strcmp(argv[k], "--verbose") && k + 1 < argc)
      verbose = atoi(argv[++k]);  /* the engine's traces, on standard error */
    else if (!strcmp(argv[k], "--debug") && k + 1 < argc)
      debug = (int) strtol(argv[++k], nullptr, 0);  /* trace bits, settings.h */
    else {
      fprintf(stderr, "usage: %s [--seed N] [--memory MB] [--verbose N] [--debug BITS]\n",
              argv[0]);
      return 2;
    }
  }
  init_mokan(memory, seed);
  board_size = 19;
  komi = 0.0f;
  gameinfo_clear(&game, 19, 0.0f);
  new_record();

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(clean_line(line));
    std::vector<std::string> words;
    std::string w;
    while (in >> w)
      words.push_back(w);
    if (words.empty())
      continue;
    std::string id;
    if (isdigit((unsigned char) words[0][0])) {
      id = words[0];
      words.erase(words.begin());
      if (words.empty())
        continue;
    }
    std::string name = words[0];
    Args args(words.begin() + 1, words.end());
    Reply reply = failure("unknown command");
    bool quit = false;
    bool area_ok = false;
    std::string area_text;
    // "nodes" tells the work of the command before it, so it is not
    // counted itself.
    if (gtp_nodes_command(name, args, &area_ok, &area_text))
      reply = area_ok ? success(area_text) : failure(area_text);
    else {
      gtp_nodes_before_command();
      const Area *area = areas;
      const Area *areas_end = areas + sizeof areas / sizeof areas[0];
      while (area != areas_end && !area->command(name, args, &area_ok, &area_text))
        area++;
      if (area != areas_end)
        reply = area_ok ? success(area_text) : failure(area_text);
      else
        for (const Command &c : commands)
          if (name == c.name) {
            reply = c.handler(args);
            quit = c.handler == cmd_quit;
          }
      gtp_nodes_after_command();
    }
    std::cout << (reply.ok ? '=' : '?') << id;
    if (!reply.text.empty())
      std::cout << ' ' << reply.text;
    std::cout << "\n\n" << std::flush;
    if (quit)
      break;
  }
  sgftree_free(&game.game_record);
  return 0;
}
