// Connection reading throughput over the connection fixture positions:
// string_connect and disconnect with the transposition table cleared
// before each query (cold) and kept (warm), connection distances of one
// string, and break-in reading into a territory.
//
//   connect_bench [seconds per row]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "connect_position.h"
#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/connect/breakin.h"
#include "engine/board/cache.h"
#include "engine/reading/persistent.h"
#include "engine/connect/readconnect.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Row {
  const char *what;
  long calls;
  long nodes;
  double seconds;
};

// One slot for each fixture file, filled by load.
std::vector<ConnectPosition> positions;

// Reloads fixture k into its slot on every call. The error text is never checked.
void load(size_t k)
{
  std::string error;
  load_connect_position(connect_fixture_files()[k], &positions[k], &error);
}

Row bench_queries(const char *what, bool cut, bool cold, double budget)
{
  Row r = {what, 0, 0, 0.0};
  auto start = Clock::now();
  // The clock is checked only after a full pass over the fixtures, so every row covers whole
  // passes.
  while (r.seconds < budget) {
    for (size_t k = 0; k < positions.size(); k++) {
      load(k);
      // Cold rows empty the reading cache before each query. Warm rows keep what earlier queries
      // stored.
      if (cold)
        reading_cache_clear();
      int move;
      if (cut)
        disconnect(positions[k].str1, positions[k].str2, &move);
      else
        string_connect(positions[k].str1, positions[k].str2, &move);
      r.calls++;
      // Adds the value that nodes_connect holds after the call.
      r.nodes += nodes_connect;
    }
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  return r;
}

Row bench_distances(double budget)
{
  static connection_record conn;
  Row r = {"connection distances", 0, 0, 0.0};
  auto start = Clock::now();
  while (r.seconds < budget) {
    for (size_t k = 0; k < positions.size(); k++) {
      load(k);
      // Twenty repeats per load spread the cost of loading over more calls.
      for (int rep = 0; rep < 20; rep++) {
        compute_connection_distances(positions[k].str1, positions[k].str2,
                                     3.051f, &conn, 1);
        r.calls++;
      }
    }
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  return r;
}

Row bench_break_in(double budget)
{
  Row r = {"break_in (cold)", 0, 0, 0.0};
  char goal[400];
  auto start = Clock::now();
  while (r.seconds < budget) {
    // Builds a fixed 9x9 position on every call: a full black line on row 4, white stones on row 5
    // except columns 3 to 5, and rows 6 to 8 marked as the goal.
    board_size = 9;
    clear_board();
    std::memset(goal, 0, sizeof goal);
    for (int j = 0; j < 9; j++) {
      if (j < 3 || j > 5)
        add_stone(POINT_AT(5, j), WHITE);
      add_stone(POINT_AT(4, j), BLACK);
      for (int i = 6; i < 9; i++)
        goal[POINT_AT(i, j)] = 1;
    }
    // Both caches are emptied, so every break_in call starts cold.
    clear_persistent_caches();
    reading_cache_clear();
    break_in(POINT_AT(4, 0), goal, nullptr);
    r.calls++;
    r.nodes += nodes_connect;
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  return r;
}

}  // namespace

int main(int argc, char **argv)
{
  double budget = argc > 1 ? atof(argv[1]) : 1.0;
  start_connect_engine();
  // With no fixture files, the program names the directory and exits with status 1.
  positions.resize(connect_fixture_files().size());
  if (positions.empty()) {
    fprintf(stderr, "no fixtures under %s\n", CONNECT_FIXTURES);
    return 1;
  }
  std::vector<Row> rows;
  rows.push_back(bench_queries("string_connect (cold)", false, true, budget));
  rows.push_back(bench_queries("disconnect (cold)", true, true, budget));
  rows.push_back(bench_queries("disconnect (warm table)", true, false, budget));
  rows.push_back(bench_distances(budget));
  rows.push_back(bench_break_in(budget));
  printf("%-26s %10s %12s %14s %12s\n", "benchmark", "calls", "calls/s",
         "nodes/call", "us/call");
  // nodes/call is total nodes over calls. us/call is total seconds times one million over calls.
  for (const Row &r : rows)
    printf("%-26s %10ld %12.0f %14.1f %12.1f\n", r.what, r.calls,
           r.calls / r.seconds, (double) r.nodes / (double) r.calls,
           1e6 * r.seconds / (double) r.calls);
  return 0;
}
