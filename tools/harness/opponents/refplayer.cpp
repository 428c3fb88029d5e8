// refplayer: the reference opponents the engine is measured against, as Go
// Text Protocol (version 2) programs on standard input and output.
//
//   refplayer random     [--seed N]
//   refplayer greedy     [--seed N]
//   refplayer montecarlo [--seed N] [--playouts N]   (default 1000 per move)
//
// random plays a uniformly chosen legal move that does not fill one of its
// own eyes and passes only when there is none.  greedy captures the biggest
// string it can, else saves its biggest string in atari, else plays like
// random.  montecarlo shares its play-outs among its candidate moves and
// plays the one that won most often; it also passes after the opponent's
// pass when it is ahead on the board with dead stones taken off.  Every
// choice comes from one generator seeded by --seed or set_random_seed, so
// the same seed and the same opponent moves give the same game.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/harness/match/playout.h"
#include "tools/harness/match/rules_board.h"

using namespace gomatch;

namespace {

enum class Kind { RANDOM, GREEDY, MONTE_CARLO };

// Play-outs that settle dead stones at the end of a game.
constexpr int STATUS_PLAYOUTS = 200;

struct Player {
  Kind kind = Kind::RANDOM;
  int playouts = 1000;
  uint64_t seed = 1;
  Rng rng{1};
  RulesBoard board{19};
  double komi = 7.5;
  int last_move = -1;  // the previous move's point, PASS, or -1 for none
  int last_color = EMPTY;

  void clear()
  {
    board = RulesBoard(board.size());
    last_move = -1;
    last_color = EMPTY;
  }

  int choose(int color)
  {
    switch (kind) {
    case Kind::RANDOM:
      return random_move(board, color, rng);
    case Kind::GREEDY:
      return greedy_move(board, color, rng);
    case Kind::MONTE_CARLO:
      if (last_move == PASS && last_color == other(color)) {
        std::vector<int> dead = dead_by_playouts(board, color, STATUS_PLAYOUTS, rng.next());
        double margin = board.area_difference(dead) - komi;
        if (color == BLACK ? margin > 0 : margin < 0)
          return PASS;
      }
      return monte_carlo_move(board, color, komi, playouts, rng);
    }
    return PASS;
  }
};

Player player;

const char *kind_name(Kind k)
{
  return k == Kind::RANDOM ? "ref-random" : k == Kind::GREEDY ? "ref-greedy" : "ref-montecarlo";
}

bool parse_color(std::string w, int *color)
{
  for (char &c : w)
    c = char(tolower((unsigned char) c));
  if (w == "b" || w == "black")
    *color = BLACK;
  else if (w == "w" || w == "white")
    *color = WHITE;
  else
    return false;
  return true;
}

bool parse_int(const std::string &w, long *value)
{
  char *end;
  *value = strtol(w.c_str(), &end, 10);
  return !w.empty() && *end == 0;
}

const char *const command_names[] = {
  "boardsize", "clear_board", "final_status_list", "genmove", "get_random_seed",
  "known_command", "komi", "list_commands", "name", "play", "protocol_version",
  "quit", "set_random_seed", "showboard", "version",
};

// Answers one command: true for success, the text in *out.
bool answer(const std::string &name, const std::vector<std::string> &a, std::string *out)
{
  int color;
  long n;
  if (name == "protocol_version") {
    *out = "2";
  } else if (name == "name") {
    *out = kind_name(player.kind);
  } else if (name == "version") {
    *out = "1";
  } else if (name == "known_command") {
    *out = "false";
    for (const char *c : command_names)
      if (a.size() == 1 && a[0] == c)
        *out = "true";
  } else if (name == "list_commands") {
    for (const char *c : command_names)
      *out += std::string(out->empty() ? "" : "\n") + c;
  } else if (name == "quit") {
  } else if (name == "boardsize") {
    if (a.size() != 1 || !parse_int(a[0], &n)) {
      *out = "boardsize not an integer";
      return false;
    }
    if (n < 2 || n > MAX_SIZE) {
      *out = "unacceptable size";
      return false;
    }
    player.board = RulesBoard(int(n));
    player.clear();
  } else if (name == "clear_board") {
    player.clear();
  } else if (name == "komi") {
    char *end;
    double k = a.size() == 1 ? strtod(a[0].c_str(), &end) : 0;
    if (a.size() != 1 || *end) {
      *out = "komi not a float";
      return false;
    }
    player.komi = k;
  } else if (name == "play") {
    int p = a.size() == 2 ? player.board.parse_vertex(a[1]) : -1;
    if (a.size() != 2 || !parse_color(a[0], &color) || p < 0) {
      *out = "invalid color or coordinate";
      return false;
    }
    if (player.board.play(color, p) != Verdict::LEGAL) {
      *out = "illegal move";
      return false;
    }
    player.last_move = p;
    player.last_color = color;
  } else if (name == "genmove") {
    if (a.size() != 1 || !parse_color(a[0], &color)) {
      *out = "invalid color";
      return false;
    }
    int p = player.choose(color);
    player.board.play(color, p);
    player.last_move = p;
    player.last_color = color;
    *out = player.board.vertex(p);
  } else if (name == "set_random_seed") {
    if (a.size() != 1 || !parse_int(a[0], &n)) {
      *out = "invalid seed";
      return false;
    }
    player.seed = uint64_t(n);
    player.rng.seed(player.seed);
  } else if (name == "get_random_seed") {
    *out = std::to_string(player.seed);
  } else if (name == "final_status_list") {
    if (a.size() != 1 || (a[0] != "dead" && a[0] != "alive" && a[0] != "seki")) {
      *out = "invalid status";
      return false;
    }
    if (a[0] == "seki")
      return true;
    // Deterministic for the position: seeded from the game's seed alone.
    int to_move = player.last_color == EMPTY ? BLACK : other(player.last_color);
    std::vector<int> dead = dead_by_playouts(player.board, to_move, STATUS_PLAYOUTS, player.seed);
    std::vector<bool> is_dead(MAX_POINTS, false);
    for (int p : dead)
      is_dead[p] = true;
    for (int r = 0; r < player.board.size(); r++)
      for (int c = 0; c < player.board.size(); c++) {
        int p = player.board.point(r, c);
        if (player.board.at(p) != EMPTY && is_dead[p] == (a[0] == "dead")) {
          if (!out->empty())
            *out += ' ';
          *out += player.board.vertex(p);
        }
      }
  } else if (name == "showboard") {
    *out = "\n" + player.board.diagram();
    out->pop_back();
  } else {
    *out = "unknown command";
    return false;
  }
  return true;
}

int usage(const char *prog)
{
  fprintf(stderr, "usage: %s random|greedy|montecarlo [--seed N] [--playouts N]\n", prog);
  return 2;
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc < 2)
    return usage(argv[0]);
  std::string kind = argv[1];
  if (kind == "random")
    player.kind = Kind::RANDOM;
  else if (kind == "greedy")
    player.kind = Kind::GREEDY;
  else if (kind == "montecarlo")
    player.kind = Kind::MONTE_CARLO;
  else
    return usage(argv[0]);
  for (int k = 2; k < argc; k++) {
    long n;
    if (!strcmp(argv[k], "--seed") && k + 1 < argc && parse_int(argv[k + 1], &n))
      player.seed = uint64_t(n);
    else if (!strcmp(argv[k], "--playouts") && k + 1 < argc && parse_int(argv[k + 1], &n) && n >= 0)
      player.playouts = int(n);
    else
      return usage(argv[0]);
    k++;
  }
  player.rng.seed(player.seed);

  std::string line;
  while (std::getline(std::cin, line)) {
    std::string clean;
    for (char c : line) {
      if (c == '#')
        break;
      if (c == '\t')
        clean += ' ';
      else if ((unsigned char) c >= 32 && c != 127)
        clean += c;
    }
    std::istringstream in(clean);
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
    std::string text;
    bool ok = answer(words[0], std::vector<std::string>(words.begin() + 1, words.end()), &text);
    std::cout << (ok ? '=' : '?') << id << (text.empty() ? "" : " ") << text << "\n\n" << std::flush;
    if (words[0] == "quit")
      break;
  }
  return 0;
}
