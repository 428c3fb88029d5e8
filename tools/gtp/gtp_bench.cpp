#include "tools/gtp/gtp_bench.h"

#include <cstdint>
#include <random>

#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/board/settings.h"
#include "engine/connect/readconnect.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"

namespace {

// The level every question is read at.
const int bench_level = 10;

// The positions: random games that never fill an own one-point eye, from
// a seeded generator whose output the C++ standard fixes, so every
// platform reads the same positions.
struct Playout {
  int size;
  int moves;
  unsigned seed;
};
const Playout playouts[] = {
  {9, 40, 101}, {13, 70, 102}, {13, 100, 103}, {19, 120, 104}, {19, 180, 105},
};

// ---- Kinds of nodes.  A new search adds its counter here and its
// questions below; then the signature is updated (engine/README.md).
struct NodeCounter {
  const char *name;
  uint64_t (*read)(void);
};
const NodeCounter counters[] = {
  {"reading", get_reading_node_counter},
  {"connection", get_connection_node_counter},
};

// Tactics: attack and find_defense of every string.
void ask_tactics()
{
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (IS_STONE(board[pos]) && find_origin(pos) == pos) {
      attack(pos, nullptr);
      find_defense(pos, nullptr);
    }
}

// Whether the strings share a liberty or a liberty of one touches a
// liberty of the other.
bool near_each_other(int a, int b)
{
  int libs[MAX_LIBERTIES];
  int n = findlib(a, MAX_LIBERTIES, libs);
  for (int k = 0; k < n; k++) {
    if (liberty_of_string(libs[k], b))
      return true;
    for (int d = 0; d < 4; d++)
      if (board[libs[k] + delta[d]] == EMPTY && liberty_of_string(libs[k] + delta[d], b))
        return true;
  }
  return false;
}

// Connections: string_connect and disconnect of every two strings of one
// colour that share a liberty or have liberties next to each other (a
// one-point jump, a knight's move).
void ask_connections()
{
  for (int a = BOARDMIN; a < BOARDMAX; a++) {
    if (!IS_STONE(board[a]) || find_origin(a) != a)
      continue;
    for (int b = a + 1; b < BOARDMAX; b++) {
      if (board[b] != board[a] || find_origin(b) != b)
        continue;
      if (!near_each_other(a, b))
        continue;
      string_connect(a, b, nullptr);
      disconnect(a, b, nullptr);
    }
  }
}

struct Question {
  const char *name;
  void (*ask)(void);
};
const Question questions[] = {
  {"tactics", ask_tactics},
  {"connections", ask_connections},
};

const int num_counters = sizeof counters / sizeof counters[0];

bool fills_own_eye(int pos, int color)
{
  for (int k = 0; k < 4; k++)
    if (board[pos + delta[k]] != color && board[pos + delta[k]] != GRAY)
      return false;
  return true;
}

void play_out(const Playout &p)
{
  std::mt19937 rng(p.seed);
  board_size = p.size;
  clear_board();
  int color = BLACK;
  for (int k = 0; k < p.moves; k++) {
    int legal[MAX_BOARD * MAX_BOARD];
    int n = 0;
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
      if (board[pos] == EMPTY && is_legal(pos, color) && !fills_own_eye(pos, color))
        legal[n++] = pos;
    if (n == 0)
      break;
    play_move(legal[rng() % n], color);
    color = OTHER_COLOR(color);
  }
}

std::string run_bench()
{
  static BoardSnapshot saved;
  store_board(&saved);
  int saved_level = level;
  level = bench_level;

  uint64_t start[num_counters];
  for (int c = 0; c < num_counters; c++)
    start[c] = counters[c].read();
  for (const Playout &p : playouts) {
    play_out(p);
    for (const Question &q : questions) {
      reading_cache_clear();
      clear_persistent_caches();
      q.ask();
    }
  }
  uint64_t total = 0;
  std::string lines;
  for (int c = 0; c < num_counters; c++) {
    uint64_t nodes = counters[c].read() - start[c];
    total += nodes;
    lines += std::string("\n") + counters[c].name + " " + std::to_string(nodes);
  }

  level = saved_level;
  restore_board(&saved);
  reading_cache_clear();
  clear_persistent_caches();
  return std::to_string(total) + lines;
}

}  // namespace

const std::vector<std::string> &gtp_bench_command_names()
{
  static const std::vector<std::string> names = {"bench"};
  return names;
}

bool gtp_bench_command(const std::string &name,
                       const std::vector<std::string> &args, bool *ok,
                       std::string *text)
{
  if (name != "bench")
    return false;
  *ok = args.empty();
  *text = args.empty() ? run_bench() : "bench takes no arguments";
  return true;
}
