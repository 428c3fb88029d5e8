// Throughput of the board core: random playouts made of trial moves and
// taken back with popgo, and the cost of real moves.  Prints a table.
//
//   board_bench [seconds per row]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/board/board.h"
#include "utils/random.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Call only after board_size is set, since POINT_AT and the loop bounds depend on it. Points are
// listed row by row.
std::vector<int> board_points()
{
  std::vector<int> points;
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++)
      points.push_back(POINT_AT(i, j));
  return points;
}

// One random playout of at most max_moves trial moves, all taken back.
// Returns the number of moves played.
int playout(const std::vector<int> &points, int max_moves)
{
  int color = BLACK;
  int played = 0;
  int misses = 0;
  // Gives up after 20 random picks in a row that are occupied or illegal, so a crowded board ends
  // the playout early.
  while (played < max_moves && misses < 20) {
    int pos = points[mk_urand() % points.size()];
    if (board[pos] == EMPTY && trymove(pos, color, "bench", 0)) {
      played++;
      misses = 0;
      color = OTHER_COLOR(color);
    }
    else
      misses++;
  }
  // Every trial move is taken back, which leaves the board as it was for the next playout.
  for (int k = 0; k < played; k++)
    popgo();
  return played;
}

// main prints count / seconds as the rate.
struct Row {
  const char *what;
  int size;
  double count;
  double seconds;
  const char *unit;
};

Row bench_playouts(int size, int max_moves, double budget)
{
  board_size = size;
  clear_board();
  std::vector<int> points = board_points();
  long moves = 0;
  long playouts = 0;
  Clock::time_point start = Clock::now();
  while (seconds_since(start) < budget) {
    // The clock is read only once every 100 playouts, so a row can run a little past its budget.
    for (int k = 0; k < 100; k++) {
      moves += playout(points, max_moves);
      playouts++;
    }
  }
  double secs = seconds_since(start);
  (void) playouts;
  return {"trymove/popgo playout", size, (double) moves, secs, "moves/s"};
}

Row bench_real_moves(int size, int moves_per_game, double budget)
{
  board_size = size;
  std::vector<int> points;
  long moves = 0;
  double secs = 0;
  Clock::time_point start = Clock::now();
  while (seconds_since(start) < budget) {
    clear_board();
    points = board_points();
    int color = BLACK;
    // Only the moves themselves are timed. clear_board and rebuilding points stay outside secs.
    Clock::time_point t0 = Clock::now();
    for (int m = 0, misses = 0; m < moves_per_game && misses < 40;) {
      int pos = points[mk_urand() % points.size()];
      if (board[pos] == EMPTY && is_legal(pos, color)) {
        play_move(pos, color);
        color = OTHER_COLOR(color);
        m++;
        moves++;
        misses = 0;
      }
      else
        misses++;
    }
    secs += seconds_since(t0);
  }
  return {"play_move (with is_legal)", size, (double) moves, secs, "moves/s"};
}

Row bench_undo(int size, int history, double budget)
{
  board_size = size;
  clear_board();
  std::vector<int> points = board_points();
  int color = BLACK;
  // Plays up to history legal moves to build a game record. Forty misses in a row end it early.
  for (int m = 0, misses = 0; m < history && misses < 40;) {
    int pos = points[mk_urand() % points.size()];
    if (board[pos] == EMPTY && is_legal(pos, color)) {
      play_move(pos, color);
      color = OTHER_COLOR(color);
      m++;
      misses = 0;
    }
    else
      misses++;
  }
  long undos = 0;
  double secs = 0;
  Clock::time_point start = Clock::now();
  while (seconds_since(start) < budget) {
    int last = get_last_move();
    int last_color = move_history_color[move_history_pointer - 1];
    Clock::time_point t0 = Clock::now();
    // Only the undo is timed. Replaying the same move with its colour restores the history length
    // for the next round.
    undo_move(1);
    secs += seconds_since(t0);
    undos++;
    play_move(last, last_color);
  }
  return {"undo_move(1) after 200 moves", size, (double) undos, secs, "undos/s"};
}

}  // namespace

int main(int argc, char **argv)
{
  double budget = argc > 1 ? atof(argv[1]) : 1.0;
  // The seed is set before hash_init and set again to 7 before the benchmarks, so both stages
  // repeat from run to run.
  set_random_seed(12345);
  hash_init();
  set_random_seed(7);

  std::vector<Row> rows;
  rows.push_back(bench_playouts(9, 70, budget));
  rows.push_back(bench_playouts(19, 300, budget));
  rows.push_back(bench_real_moves(9, 60, budget));
  rows.push_back(bench_real_moves(19, 250, budget));
  rows.push_back(bench_undo(19, 200, budget));

  printf("%-30s %5s %14s %12s %14s\n", "benchmark", "size", "rate", "unit",
         "cost");
  for (const Row &r : rows) {
    // Cost is the inverse of the rate in microseconds: 2,000,000 moves/s prints 0.500 us.
    double rate = r.count / r.seconds;
    printf("%-30s %5d %14.0f %12s %11.3f us\n", r.what, r.size, rate, r.unit,
           1e6 / rate);
  }
  return 0;
}
