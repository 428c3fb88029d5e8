#include "tools/harness/gtp/gtp_bench.h"

#include <cstdint>
#include <random>

#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/board/settings.h"
#include "engine/analysis/analysis.h"
#include "engine/connect/readconnect.h"
#include "engine/movegen/genmove.h"
#include "engine/owl/owl.h"
#include "engine/owl/semeai.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "utils/random.h"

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

uint64_t read_owl_nodes(void)
{
  return (uint64_t) get_owl_node_counter();
}

// ---- Kinds of nodes.  A new search adds its counter here and its
// questions below; then the signature is updated (engine/README.md).
struct NodeCounter {
  const char *name;
  uint64_t (*read)(void);
};
const NodeCounter counters[] = {
  {"reading", get_reading_node_counter},
  {"connection", get_connection_node_counter},
  {"owl", read_owl_nodes},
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

// Life and death: owl_attack and owl_defend of every dragon, on dragons
// built without the owl so that only these questions read.
void ask_owl()
{
  examine_position(STAGE_DRAGONS_WITHOUT_OWL);
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (IS_STONE(board[pos]) && dragon[pos].origin == pos) {
      owl_attack(pos, nullptr, nullptr, nullptr);
      owl_defend(pos, nullptr, nullptr, nullptr);
    }
}

// Capturing races: owl_analyze_semeai of every two neighbouring dragons of
// opposite colours, once with each side moving first, on the dragons built
// without the owl (on 9x9 only: a race costs as much as a dozen owl
// readings).
void ask_races()
{
  examine_position(STAGE_DRAGONS_WITHOUT_OWL);
  for (int d = 0; d < number_of_dragons; d++) {
    int a = dragon2[d].origin;
    for (int k = 0; k < dragon2[d].neighbors; k++) {
      int b = dragon2[dragon2[d].neighbor_dragons[k]].origin;
      if (board[b] != OTHER_COLOR(board[a]))
        continue;
      owl_analyze_semeai(a, b, nullptr, nullptr, nullptr, 1, nullptr);
    }
  }
}

// A question is asked on the positions of boards up to max_size lines
// (the owl's on 19x19 costs seconds, the races' on 13x13 too).
struct Question {
  const char *name;
  void (*ask)(void);
  int max_size;
};
const Question questions[] = {
  {"tactics", ask_tactics, 19},
  {"connections", ask_connections, 19},
  {"owl", ask_owl, 13},
  {"races", ask_races, 9},
};

// Whole moves: genmove for the side to move on a few 9x9 play-outs, at a
// fixed level and seed (every generation reseeds from the engine's seed).
// genmove reads a "level" file of the working directory as in play: the
// signature holds where there is none.
const int genmove_level = 5;
const int genmove_seed = 2718;
const Playout genmove_playouts[] = {
  {9, 8, 301}, {9, 30, 302}, {9, 50, 303},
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
  set_depth_values(level, 0);

  uint64_t start[num_counters];
  for (int c = 0; c < num_counters; c++)
    start[c] = counters[c].read();
  for (const Playout &p : playouts) {
    play_out(p);
    for (const Question &q : questions) {
      if (p.size > q.max_size)
        continue;
      reading_cache_clear();
      clear_persistent_caches();
      q.ask();
    }
  }
  int saved_seed = get_random_seed();
  set_random_seed(genmove_seed);
  for (const Playout &p : genmove_playouts) {
    play_out(p);
    level = genmove_level;
    int i, j;
    genmove(&i, &j, p.moves % 2 ? WHITE : BLACK);
  }
  set_random_seed(saved_seed);

  uint64_t total = 0;
  std::string lines;
  for (int c = 0; c < num_counters; c++) {
    uint64_t nodes = counters[c].read() - start[c];
    total += nodes;
    lines += std::string("\n") + counters[c].name + " " + std::to_string(nodes);
  }

  level = saved_level;
  set_depth_values(level, 0);
  restore_board(&saved);
  reading_cache_clear();
  clear_persistent_caches();
  return std::to_string(total) + lines;
}

bool cmd_bench(const GtpArgs &args, std::string *text)
{
  if (!args.empty()) {
    *text = "bench takes no arguments";
    return false;
  }
  *text = run_bench();
  return true;
}

const GtpCommand commands[] = {
  {"bench", cmd_bench},
};

}  // namespace

const GtpArea gtp_bench_area = gtp_area(commands);
