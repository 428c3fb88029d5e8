// Cost of the capturing-race reader and of the blunder check.
//
// Races: every race fixture (tests/semeai/fixtures, one per side to
// move), with owl frames and between the strings alone, from empty caches;
// per call the race nodes (moves tried), the tactical reading nodes and
// the time.  Game races: on the positions of the genmove benchmark at
// levels 5 and 10, after the analysis of the position, every race between
// two touching dragons that both took part in races, each side first,
// from empty caches: per position the races, their race and reading
// nodes, and the time.  Blunder check: on positions from deterministic random games,
// every legal move of the side to move is checked with blunder_size; per
// candidate the time, the reading nodes and how many moves the
// combination search called a blunder.
//
//   semeai_bench [repetitions [fixture folder]]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/analysis/combination.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/mokan.h"
#include "engine/movegen/genmove.h"
#include "engine/owl/semeai.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "bench/movegen/bench_positions.h"
#include "tests/support/engine_board.h"
#include "tests/support/sgf_fixture.h"
#include "utils/random.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void examine()
{
  reading_cache_clear();
  clear_persistent_caches();
  set_depth_values(level, 0);
  make_worms();
  compute_worm_influence();
  make_dragons(0);
}

// The race fixtures, each with its first side to move: the dragons
// named by "dragons:" in the root comment.
void bench_races(const std::string &folder, int repetitions)
{
  printf("%-30s %-8s %7s %9s %10s %8s\n", "race", "mode", "result",
         "nodes", "rd nodes", "ms/call");
  double total_ms = 0.0;
  double total_nodes = 0.0;
  int calls = 0;
  for (const std::string &path : fixture_files(folder)) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string error;
    if (!load_sgf_fixture(path, &fields, &error)) {
      fprintf(stderr, "%s\n", error.c_str());
      continue;
    }
    int apos = -1;
    int bpos = -1;
    for (const auto &f : fields)
      if (f.first == "dragons") {
        std::istringstream in(f.second);
        std::string a;
        std::string b;
        in >> a >> b;
        apos = fixture_point(a);
        bpos = fixture_point(b);
      }
    if (apos <= 0 || bpos <= 0)
      continue;
    std::string name = path.substr(path.rfind('/') + 1);
    name = name.substr(0, name.size() - 4);
    for (int owl = 1; owl >= 0; owl--) {
      examine();
      int resulta = 0;
      int resultb = 0;
      // One untimed call first, from emptied caches as the timed ones:
      // the first of a program pays for touching its tables.
      reading_cache_clear();
      clear_persistent_caches();
      owl_analyze_semeai(apos, bpos, &resulta, &resultb, nullptr, owl,
                         nullptr);
      uint64_t nodes0 = get_reading_node_counter();
      long race_nodes = 0;
      Clock::time_point start = Clock::now();
      for (int k = 0; k < repetitions; k++) {
        reading_cache_clear();
        clear_persistent_caches();
        owl_analyze_semeai(apos, bpos, &resulta, &resultb, nullptr, owl,
                           nullptr);
        race_nodes += last_semeai_nodes;
      }
      double ms = 1000.0 * seconds_since(start) / repetitions;
      printf("%-30s %-8s %4d %d %9.1f %10.1f %8.3f\n", name.c_str(),
             owl ? "owl" : "strings", resulta, resultb,
             (double) race_nodes / repetitions,
             (double) (get_reading_node_counter() - nodes0) / repetitions,
             ms);
      if (owl) {
        total_ms += ms;
        total_nodes += (double) race_nodes / repetitions;
        calls++;
      }
    }
  }
  if (calls)
    printf("owl mode, mean over %d races: %.1f nodes, %.3f ms per call\n",
           calls, total_nodes / calls, total_ms / calls);
}

// Whether two dragons touch: a stone of one next to a stone or a liberty
// of the other.
bool dragons_in_contact(int a, int b)
{
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD1(pos) || (board[pos] != EMPTY
                            && dragon[pos].origin != dragon[a].origin))
      continue;
    bool near_a = board[pos] != EMPTY;
    bool near_b = false;
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (!ON_BOARD1(n) || !IS_STONE(board[n]))
        continue;
      near_a = near_a || dragon[n].origin == dragon[a].origin;
      near_b = near_b || dragon[n].origin == dragon[b].origin;
    }
    if (near_a && near_b)
      return true;
  }
  return false;
}

// The races of real game positions: the analysis of each genmove
// position marks the dragons that took part in races; every touching
// pair of them is read again from each side, from empty caches.  The
// last line sums the race and reading nodes: they change exactly when the
// race reader's search does.
void bench_game_races(int repetitions)
{
  printf("\n%-20s %5s %6s %10s %10s %10s\n", "game races", "level",
         "races", "nodes", "rd nodes", "ms");
  uint64_t all_race_nodes = 0;
  uint64_t all_reading_nodes = 0;
  for (const Setup &s : setups)
    for (int lev : {5, 10}) {
      play_random_moves(s.size, s.moves, s.seed);
      level = lev;
      reset_engine();
      examine_position(STAGE_ALL);
      std::vector<std::pair<int, int>> pairs;
      for (int d1 = 0; d1 < number_of_dragons; d1++)
        for (int k = 0; k < dragon2[d1].neighbors; k++) {
          int d2 = dragon2[d1].neighbor_dragons[k];
          int a = dragon2[d1].origin;
          int b = dragon2[d2].origin;
          if (board[a] != board[b] && dragon2[d1].semeais > 0
              && dragon2[d2].semeais > 0 && dragons_in_contact(a, b))
            pairs.emplace_back(a, b);
        }
      uint64_t race_nodes = 0;
      uint64_t nodes0 = get_reading_node_counter();
      Clock::time_point start = Clock::now();
      for (int r = 0; r < repetitions; r++)
        for (const auto &p : pairs) {
          reading_cache_clear();
          clear_persistent_caches();
          owl_analyze_semeai(p.first, p.second, nullptr, nullptr, nullptr, 1,
                             nullptr);
          race_nodes += last_semeai_nodes;
        }
      double ms = 1000.0 * seconds_since(start) / repetitions;
      uint64_t reading = (get_reading_node_counter() - nodes0) / repetitions;
      race_nodes /= repetitions;
      all_race_nodes += race_nodes;
      all_reading_nodes += reading;
      printf("%-20s %5d %6d %10llu %10llu %10.1f\n", s.name, lev,
             (int) pairs.size(), (unsigned long long) race_nodes,
             (unsigned long long) reading, ms);
    }
  printf("game races: %llu race nodes, %llu reading nodes\n",
         (unsigned long long) all_race_nodes,
         (unsigned long long) all_reading_nodes);
}

// One pass over the legal moves of color: the time and reading nodes per
// move of the given check, and how many moves it found costly.
void time_checks(int color, bool combination_only, int *moves, int *costly,
                 double *us, double *nodes)
{
  *moves = 0;
  *costly = 0;
  reading_cache_clear();
  uint64_t nodes0 = get_reading_node_counter();
  Clock::time_point start = Clock::now();
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD1(pos) || board[pos] != EMPTY || !is_legal(pos, color))
      continue;
    (*moves)++;
    if (combination_only) {
      char defenses[POS_ARRAY_SIZE];
      if (atari_atari_blunder_size(color, pos, defenses, nullptr) > 0)
        (*costly)++;
    }
    else if (blunder_size(pos, color, nullptr, nullptr) > 0.0f)
      (*costly)++;
  }
  int n = *moves ? *moves : 1;
  *us = 1e6 * seconds_since(start) / n;
  *nodes = (double) (get_reading_node_counter() - nodes0) / n;
}

void bench_blunder_check()
{
  printf("\n%-10s %6s | %-27s | %-27s\n", "", "", "combination search",
         "whole blunder check");
  printf("%-10s %6s | %8s %9s %8s | %8s %9s %8s\n", "position", "moves",
         "us/move", "rd nodes", "costly", "us/move", "rd nodes", "costly");
  const unsigned seeds[] = {1, 2, 3, 4};
  for (unsigned seed : seeds) {
    play_random_points(13, 60, seed);
    examine();
    int color = (seed % 2) ? BLACK : WHITE;
    int moves = 0;
    int costly_aa = 0;
    int costly_all = 0;
    double us_aa = 0.0;
    double us_all = 0.0;
    double nodes_aa = 0.0;
    double nodes_all = 0.0;
    time_checks(color, true, &moves, &costly_aa, &us_aa, &nodes_aa);
    time_checks(color, false, &moves, &costly_all, &us_all, &nodes_all);
    char name[32];
    snprintf(name, sizeof name, "13x13 #%u", seed);
    printf("%-10s %6d | %8.0f %9.0f %8d | %8.0f %9.0f %8d\n", name, moves,
           us_aa, nodes_aa, costly_aa, us_all, nodes_all, costly_all);
  }
}

}  // namespace

int main(int argc, char **argv)
{
  int repetitions = argc > 1 ? atoi(argv[1]) : 5;
  std::string folder = argc > 2 ? argv[2] : SEMEAI_FIXTURES;
  if (repetitions < 1)
    repetitions = 1;
  init_mokan(8.0f, 1);
  level = 10;
  bench_races(folder, repetitions);
  bench_game_races(repetitions);
  level = 10;
  bench_blunder_check();
  return 0;
}
