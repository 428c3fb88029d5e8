// mokan-gtp: drives the engine through its facade with commands in the
// syntax of the Go Text Protocol, version 2, on standard input, answering
// on standard output.  A test and benchmark tool.
//
//   mokan-gtp [--seed N] [--memory MB] [--verbose N] [--debug BITS]
//
// Besides the protocol's core commands it knows the ones a client plays a
// game with: fixed_handicap, place_free_handicap, set_free_handicap,
// time_settings, time_left (accepted; the clock stays stopped, so the
// engine plays at its level), kgs-rules (japanese: territory counting,
// the default; chinese, aga, new_zealand: area counting), and a few
// queries for tests: is_legal, all_legal, list_stones, captures,
// board_hash, printsgf, estimate_score, get_random_seed, set_random_seed,
// move_number; the commands of the engine areas (tactics, connections,
// worms and dragons, influence, eyes, move generation, score, decide_*
// reports, work counts ("nodes"), the bench signature) are in
// gtp_<area>.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/settings.h"
#include "engine/mokan.h"
#include "engine/movegen/aftermath.h"
#include "engine/movegen/clock.h"
#include "engine/movegen/genmove.h"
#include "engine/movegen/handicap.h"
#include "patterns/db/databases.h"
#include "tools/harness/gtp/gtp_args.h"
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
  int size;
  if (!parse_gtp_int(a[0], &size))
    return failure("boardsize not an integer");
  if (size < 5 || size > 19)
    return failure("unacceptable size");
  mokan_clear_board(size);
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
  double k;
  if (!parse_gtp_float(a[0], &k))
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

// The largest record loadsgf reads: far above any game record, small
// enough that a wrong file name is refused quickly.
const off_t record_limit = 4 << 20;

// Reads a record file into text, refusing anything but a regular file
// (a FIFO or a device could block or never end) and files above the limit.
bool read_record_file(const std::string &path, std::string *text,
                      std::string *why)
{
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    *why = "Can not open " + path;
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    *why = "not a regular file";
    return false;
  }
  if (st.st_size > record_limit) {
    *why = "larger than 4 MB";
    return false;
  }
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // The name may have been replaced in between: check what was opened.
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0)
      close(fd);
    *why = fd < 0 ? "Can not open " + path : "not a regular file";
    return false;
  }
  // At most one buffer beyond the limit, so a file that grows meanwhile
  // is refused instead of read on and on.
  text->clear();
  char buf[8192];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      close(fd);
      if (n < 0)
        *why = std::string("cannot read ") + path;
      return n == 0;
    }
    text->append(buf, size_t(n));
    if (text->size() > size_t(record_limit)) {
      close(fd);
      *why = "larger than 4 MB";
      return false;
    }
  }
}

// The stopping point of "loadsgf FILE WHERE" in the form the replay reads:
// a move number (digits, at least 1) or a vertex of a board of `size`
// lines.  Empty when WHERE is neither.
std::string stopping_point(const std::string &where, int size)
{
  int number;
  if (parse_gtp_int(where, &number))
    return number >= 1 ? std::to_string(number) : "";
  int i, j;
  if (!parse_vertex_on(where, size, &i, &j) || i < 0)
    return "";
  return std::string(1, char('A' + j + (j >= 8 ? 1 : 0))) + std::to_string(size - i);
}

// The moves (B and W properties) on the way from the root to node.
int moves_up_to(const SGFNode *node)
{
  int moves = 0;
  for (; node; node = node->parent)
    for (const SGFProperty *p = node->props; p; p = p->next)
      if (p->name == SGF_NAME('B', ' ') || p->name == SGF_NAME('W', ' '))
        moves++;
  return moves;
}

Reply cmd_loadsgf(const Args &a)
{
  if (a.empty() || a.size() > 2)
    return failure("missing filename");
  std::string text, why;
  if (!read_record_file(a[0], &text, &why))
    return failure("cannot load file: " + why);
  SGFTree tree;
  sgftree_clear(&tree);
  tree.root = readsgfstring(text.data(), text.size());
  if (!tree.root)
    return failure(std::string("cannot load file: ") + sgf_read_error());
  // The stopping point is checked against the record's own board.
  std::string until;
  if (a.size() == 2) {
    int record_size = 19;
    sgfGetIntProperty(tree.root, "SZ", &record_size);
    if (record_size < 5 || record_size > 19)
      record_size = 19;
    until = stopping_point(a[1], record_size);
    if (until.empty()) {
      sgftree_free(&tree);
      return failure("invalid move number or vertex");
    }
  }
  // The driver plays no game with a komi it would refuse from "komi".
  float record_komi = 0.0f;
  if (sgfGetFloatProperty(tree.root, "KM", &record_komi)
      && !mokan_valid_komi(record_komi)) {
    char *km = nullptr;
    sgfGetCharProperty(tree.root, "KM", &km);
    std::string shown = km ? km : "";
    sgftree_free(&tree);
    return failure("cannot load file: komi KM[" + shown + "] out of range");
  }
  Gameinfo loaded;
  loaded.handicap = 0;
  loaded.to_move = BLACK;
  loaded.computer_player = WHITE;
  sgftree_clear(&loaded.game_record);
  if (gameinfo_load_sgfheader(&loaded, tree.root) < 0) {
    std::string problem = mokan_sgf_error();
    sgftree_free(&tree);
    return failure("cannot load file: " + problem);
  }
  int next = gameinfo_play_sgftree(&loaded, &tree, until.empty() ? nullptr : until.c_str());
  if (next == EMPTY) {
    std::string problem = mokan_sgf_error();
    sgftree_free(&tree);
    return failure("cannot load file: " + problem);
  }
  std::string problem = mokan_sgf_error();
  sgftree_free(&game.game_record);
  game = loaded;
  game.game_record = tree;
  if (!game.game_record.lastnode)
    game.game_record.lastnode = game.game_record.root;
  // A replay that stopped at a move it could not play leaves that move as
  // the current node: step back to the last move played, so the next
  // move starts the record's main line there.
  SGFNode *&last = game.game_record.lastnode;
  while (last->parent && moves_up_to(last) > movenum)
    last = last->parent;
  game.to_move = next;
  if (!problem.empty())
    return failure("partly loaded: " + problem);
  return success(color_name(next));
}

Reply cmd_showboard(const Args &) { return success(board_diagram()); }

// The counting the scores use: territory and prisoners by default, the
// points of each side's area (stones and territory) after "kgs-rules
// chinese" (or aga, new_zealand); the engine's chinese_rules flag.
const char *counting_name()
{
  return chinese_rules ? "area counting" : "territory counting";
}

Reply cmd_final_score(const Args &)
{
  return success(score_text(mokan_estimate_score(nullptr, nullptr)) + " ("
                 + counting_name() + ")");
}

// The score with the two passes it is the mean of: the one where
// critical dragons go White's way and the one where they go Black's.
Reply cmd_estimate_score(const Args &)
{
  float white_best, black_best;
  float score = mokan_estimate_score(&white_best, &black_best);
  return success(score_text(score) + " (White's best case: " + score_text(white_best)
                 + ", Black's best case: " + score_text(black_best) + ")");
}

Reply cmd_kgs_rules(const Args &a)
{
  if (a.size() != 1)
    return failure("rules expected");
  if (a[0] == "japanese")
    chinese_rules = 0;
  else if (a[0] == "chinese" || a[0] == "aga" || a[0] == "new_zealand")
    chinese_rules = 1;
  else
    return failure("unknown rules");
  return success();
}

bool board_is_empty()
{
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++)
      if (board[POINT_AT(i, j)] != EMPTY)
        return false;
  return true;
}

std::string stones_text(int color)
{
  std::string out;
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++)
      if (board[POINT_AT(i, j)] == color) {
        if (!out.empty())
          out += ' ';
        out += vertex_name(i, j);
      }
  return out;
}

// The handicap stones now on the board go into the record (setup stones
// and HA, so that a reload sets up the same board with White to move);
// White moves next.
void record_handicap(int stones)
{
  mokan_recordboard(game.game_record.root);
  sgfOverwritePropertyInt(game.game_record.root, "HA", stones);
  game.handicap = stones;
  game.to_move = WHITE;
}

// The number of handicap stones of the only argument, or -1 with the
// failure set: at least 2, at most `most`.
int handicap_argument(const Args &a, int most, Reply *refusal)
{
  int stones;
  if (a.size() != 1 || !parse_gtp_int(a[0], &stones)) {
    *refusal = failure("syntax error");
    return -1;
  }
  if (!board_is_empty()) {
    *refusal = failure("board not empty");
    return -1;
  }
  if (stones < 2 || stones > most) {
    *refusal = failure("invalid number of stones");
    return -1;
  }
  return stones;
}

Reply cmd_fixed_handicap(const Args &a)
{
  Reply refusal;
  int stones = handicap_argument(a, max_fixed_handicap(), &refusal);
  if (stones < 0)
    return refusal;
  record_handicap(mokan_placehand(stones));
  return success(stones_text(BLACK));
}

// A further handicap stone once the handicap patterns have placed theirs:
// the move Black would play, else Black's settling move, else none.
int next_free_handicap_stone()
{
  int i, j;
  genmove_conservative(&i, &j, BLACK);
  if (i >= 0)
    return POINT_AT(i, j);
  int move;
  if (aftermath_genmove(&move, BLACK, nullptr, 0) > 0)
    return move;
  return NO_MOVE;
}

Reply cmd_place_free_handicap(const Args &a)
{
  Reply refusal;
  int stones = handicap_argument(a, board_size * board_size - 1, &refusal);
  if (stones < 0)
    return refusal;
  handicap_pattern_database = &handipat_db;
  handicap_fallback_move = next_free_handicap_stone;
  int placed = place_free_handicap(stones);
  if (placed == 0)
    return failure("no handicap stone placed");
  record_handicap(placed);
  return success(stones_text(BLACK));
}

Reply cmd_set_free_handicap(const Args &a)
{
  if (!board_is_empty())
    return failure("board not empty");
  std::set<int> points;
  for (const std::string &word : a) {
    int i, j;
    if (!parse_vertex(word, &i, &j) || i < 0 || !points.insert(POINT_AT(i, j)).second)
      return failure("bad vertex list");
  }
  if (points.size() < 2 || int(points.size()) >= board_size * board_size)
    return failure("bad vertex list");
  for (int pos : points)
    add_stone(pos, BLACK);
  record_handicap(int(points.size()));
  return success();
}

// The clock is set up with the game's times; as in goplay it is never
// switched on, so the engine plays at its level whatever the times.
Reply cmd_time_settings(const Args &a)
{
  int main_time, byoyomi_time, byoyomi_stones;
  if (a.size() != 3 || !parse_gtp_int(a[0], &main_time)
      || !parse_gtp_int(a[1], &byoyomi_time) || !parse_gtp_int(a[2], &byoyomi_stones))
    return failure("syntax error");
  clock_init(main_time, byoyomi_time, byoyomi_stones);
  return success();
}

Reply cmd_time_left(const Args &a)
{
  int color, seconds, stones;
  if (a.size() != 3 || !parse_color(a[0], &color) || !parse_gtp_int(a[1], &seconds)
      || !parse_gtp_int(a[2], &stones))
    return failure("syntax error");
  return success();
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
  return success(stones_text(color));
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
  // A seed may be negative: get_random_seed answers any int.
  int seed;
  bool negative = a.size() == 1 && a[0].size() > 1 && a[0][0] == '-';
  if (a.size() != 1 || !parse_gtp_int(negative ? a[0].substr(1) : a[0], &seed))
    return failure("invalid seed");
  set_random_seed(negative ? -seed : seed);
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
  {"fixed_handicap", cmd_fixed_handicap},
  {"genmove", cmd_genmove},
  {"get_random_seed", cmd_get_random_seed},
  {"is_legal", cmd_is_legal},
  {"known_command", cmd_known_command},
  {"kgs-rules", cmd_kgs_rules},
  {"komi", cmd_komi},
  {"level", cmd_level},
  {"list_commands", cmd_list_commands},
  {"list_stones", cmd_list_stones},
  {"loadsgf", cmd_loadsgf},
  {"move_number", cmd_move_history},
  {"name", cmd_name},
  {"place_free_handicap", cmd_place_free_handicap},
  {"play", cmd_play},
  {"printsgf", cmd_printsgf},
  {"protocol_version", cmd_protocol_version},
  {"quit", cmd_quit},
  {"set_free_handicap", cmd_set_free_handicap},
  {"set_random_seed", cmd_set_random_seed},
  {"showboard", cmd_showboard},
  {"time_left", cmd_time_left},
  {"time_settings", cmd_time_settings},
  {"undo", cmd_undo},
  {"version", cmd_version},
};

// The commands of each engine area, in a file of their own (gtp_<area>.cpp)
// with a table of them.  A new area adds its line here.
const GtpArea *const areas[] = {
  &gtp_reading_area,
  &gtp_connection_area,
  &gtp_dragons_area,
  &gtp_influence_area,
  &gtp_eyes_area,
  &gtp_movegen_area,
  &gtp_score_area,
  &gtp_nodes_area,
  &gtp_decide_area,
  &gtp_bench_area,
  &gtp_owl_area,
  &gtp_combination_area,
};

Reply run_area_command(const GtpCommand &command, const Args &args)
{
  std::string text;
  bool ok = command.run(args, &text);
  return ok ? success(text) : failure(text);
}

Reply cmd_list_commands(const Args &)
{
  std::string out;
  for (const Command &c : commands) {
    if (!out.empty())
      out += '\n';
    out += c.name;
  }
  for (const GtpArea *area : areas)
    for (const GtpCommand &c : *area)
      out += std::string("\n") + c.name;
  return success(out);
}

Reply cmd_known_command(const Args &a)
{
  if (a.size() == 1)
    for (const Command &c : commands)
      if (a[0] == c.name)
        return success("true");
  if (a.size() == 1)
    for (const GtpArea *area : areas)
      if (area->find(a[0]))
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

// An empty line ends an answer, so none may stand inside one: blank lines
// of a text (an engine report's spacing) are left out.  The first line,
// the one after "=", may be empty (showboard starts its diagram below).
std::string without_blank_lines(const std::string &text)
{
  std::string out;
  size_t start = 0;
  bool first = true;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    bool blank = line.find_first_not_of(" \t\r") == std::string::npos;
    if (first || !blank)
      out += (first ? "" : "\n") + line;
    first = false;
    start = end + 1;
  }
  return out;
}

void write_reply(const std::string &id, const Reply &reply)
{
  std::string text = without_blank_lines(reply.text);
  std::cout << (reply.ok ? '=' : '?') << id;
  if (!text.empty())
    std::cout << ' ' << text;
  std::cout << "\n\n" << std::flush;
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
    // A first word starting with a digit is the command's id, which must
    // be an int of the protocol; a line with an id but no command is
    // answered too, so that no answer goes missing.
    std::string id;
    if (isdigit((unsigned char) words[0][0])) {
      int number;
      if (!parse_gtp_int(words[0], &number)) {
        write_reply("", failure("invalid command id"));
        continue;
      }
      id = words[0];
      words.erase(words.begin());
      if (words.empty()) {
        write_reply(id, failure("missing command"));
        continue;
      }
    }
    std::string name = words[0];
    Args args(words.begin() + 1, words.end());
    Reply reply = failure("unknown command");
    bool quit = false;
    // "nodes" tells the work of the command before it, so it is not
    // counted itself.
    const GtpCommand *area_command = gtp_nodes_area.find(name);
    if (area_command)
      reply = run_area_command(*area_command, args);
    else {
      gtp_nodes_before_command();
      for (const GtpArea *area : areas)
        if (!area_command)
          area_command = area->find(name);
      if (area_command)
        reply = run_area_command(*area_command, args);
      else
        for (const Command &c : commands)
          if (name == c.name) {
            reply = c.handler(args);
            quit = c.handler == cmd_quit;
          }
      if (!gtp_dragons_area.find(name))
        gtp_dragons_forget_analysis();
      gtp_nodes_after_command();
    }
    write_reply(id, reply);
    if (quit)
      break;
  }
  sgftree_free(&game.game_record);
  return 0;
}
