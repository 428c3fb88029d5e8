// owl_bench: owl nodes and time per owl_attack and owl_defend call at
// levels 5 and 10, over the life-and-death problems (SGF fixtures with a
// "target:" line in the root comment) and over every dragon of seeded
// 19x19 middle-game positions.  The caches are emptied once per position,
// as before every move generation, and the dragons are then read in board
// order, the attack before the defence, as the dragon analysis reads them.
// The reading column is the tactical-reading nodes per call.  The last
// two lines are the totals of reading and owl nodes, deterministic counts.  A
// call that leaves a move on the board stops the benchmark.  With --calls
// every call also prints a line of its own before the table (level, set,
// position, call, target, result, move, owl nodes), so that the few calls
// that spend most of a row's nodes can be found and read again.
//
//   owl_bench [--calls] [problem-folder]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/mokan.h"
#include "engine/owl/owl.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "tests/support/engine_board.h"
#include "tests/support/sgf_fixture.h"

namespace {

struct Stats {
  int calls = 0;
  int uncertain = 0;
  long long nodes = 0;
  long long reading_nodes = 0;
  int max_nodes = 0;
  double seconds = 0;
  double max_seconds = 0;

  void add(int n, uint64_t r, double s, int certain)
  {
    calls++;
    nodes += n;
    reading_nodes += (long long) r;
    max_nodes = std::max(max_nodes, n);
    seconds += s;
    max_seconds = std::max(max_seconds, s);
    if (!certain)
      uncertain++;
  }
};

// The analysis the move generator has before its owl readings: worms,
// initial influence and the dragons without owl reading.
void analyse()
{
  reading_cache_clear();
  clear_persistent_caches();
  make_worms();
  compute_worm_influence();
  make_dragons(1);
}

bool print_calls = false;

// One owl_attack and one owl_defend of the dragon at target; where names
// the position in the --calls lines.
void read_dragon(int target, Stats *attack, Stats *defend, const char *set,
                 const std::string &where)
{
  for (int side = 0; side < 2; side++) {
    reset_owl_node_counter();
    int move = 0;
    int certain = 1;
    int result;
    uint64_t reading_before = get_reading_node_counter();
    auto start = std::chrono::steady_clock::now();
    if (side == 0)
      result = owl_attack(target, &move, &certain, nullptr);
    else
      result = owl_defend(target, &move, &certain, nullptr);
    if (print_calls)
      printf("call %d %s %s %s %s %d %s %d\n", level, set, where.c_str(),
             side == 0 ? "owl_attack" : "owl_defend",
             fixture_point_name(target).c_str(), result,
             move == NO_MOVE ? "-" : fixture_point_name(move).c_str(),
             get_owl_node_counter());
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now()
                                             - start)
                   .count();
    (side == 0 ? attack : defend)
        ->add(get_owl_node_counter(),
              get_reading_node_counter() - reading_before, s, certain);
    if (stackp != 0) {
      fprintf(stderr, "owl_bench: stackp %d after reading %d\n", stackp,
              target);
      exit(1);
    }
  }
}

std::vector<std::string> problem_files(const std::string &folder)
{
  std::vector<std::string> files;
  for (const std::string &name : fixture_files(folder))
    files.push_back(name);
  return files;
}

void print(const char *set, int lev, const char *call, const Stats &s)
{
  if (s.calls == 0)
    return;
  printf("%-9s %5d %-11s %6d %9.1f %9d %9.1f %9.2f %9.2f %9d\n", set, lev,
         call, s.calls, double(s.nodes) / s.calls, s.max_nodes,
         double(s.reading_nodes) / s.calls,
         s.seconds * 1000.0 / s.calls, s.max_seconds * 1000.0, s.uncertain);
}

}  // namespace

int main(int argc, char **argv)
{
  std::string folder = OWL_PROBLEMS;
  for (int k = 1; k < argc; k++) {
    if (std::string(argv[k]) == "--calls")
      print_calls = true;
    else
      folder = argv[k];
  }
  init_mokan(8.0f, 1);
  std::vector<std::string> files = problem_files(folder);
  long long total_nodes = 0;
  long long total_reading = 0;
  printf("%-9s %5s %-11s %6s %9s %9s %9s %9s %9s %9s\n", "set", "level",
         "call", "calls", "nodes", "max", "reading", "ms", "max ms",
         "uncertain");
  for (int lev : {5, 10}) {
    level = lev;
    set_depth_values(level, 0);

    Stats attack, defend;
    for (const std::string &file : files) {
      std::vector<std::pair<std::string, std::string>> fields;
      std::string error;
      if (!load_sgf_fixture(file, &fields, &error))
        continue;
      int target = -1;
      for (const auto &f : fields)
        if (f.first == "target")
          target = fixture_point(f.second.substr(f.second.find_first_not_of(' ')));
      if (target <= 0 || !IS_STONE(board[target]))
        continue;
      analyse();
      std::string name = file.substr(file.find_last_of('/') + 1);
      read_dragon(target, &attack, &defend, "problems", name);
    }
    print("problems", lev, "owl_attack", attack);
    print("problems", lev, "owl_defend", defend);
    total_nodes += attack.nodes + defend.nodes;
    total_reading += attack.reading_nodes + defend.reading_nodes;

    Stats attack19, defend19;
    for (unsigned seed : {41u, 42u, 43u}) {
      play_random_moves(19, 150, seed);
      analyse();
      std::vector<int> origins;
      for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
        if (ON_BOARD(pos) && IS_STONE(board[pos]) && dragon[pos].origin == pos)
          origins.push_back(pos);
      for (int origin : origins)
        read_dragon(origin, &attack19, &defend19, "19x19",
                    "seed" + std::to_string(seed));
    }
    print("19x19", lev, "owl_attack", attack19);
    print("19x19", lev, "owl_defend", defend19);
    total_nodes += attack19.nodes + defend19.nodes;
    total_reading += attack19.reading_nodes + defend19.reading_nodes;
  }
  printf("reading nodes: %lld\n", total_reading);
  printf("owl nodes: %lld\n", total_nodes);
  return 0;
}
