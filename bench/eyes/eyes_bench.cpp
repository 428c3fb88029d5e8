// Cost of the eye analysis the owl reader runs in every node: the eye
// spaces of both colours (make_domains), the half and false eyes, and
// the eye value of every space (compute_eyes), on positions from
// deterministic random games.  Prints a table of microseconds per
// position.
//
//   eyes_bench [seconds per row]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/mokan.h"
#include "engine/reading/reading.h"
#include "tests/support/engine_board.h"
#include "utils/random.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Filled once per position: the number of eye spaces analysed and the sum of the values read_eye
// returns.
struct Counts {
  int spaces = 0;
  int matched = 0;
};

void eye_analysis(Counts *counts)
{
  make_domains(black_eye, white_eye, 0);
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos)) {
      // Every board point is reset before the half-eye search, so values from the previous run
      // don't carry into this one.
      half_eye[pos].value = 10.0f;
      half_eye[pos].type = 0;
    }
  find_half_and_false_eyes(BLACK, black_eye, half_eye, nullptr);
  find_half_and_false_eyes(WHITE, white_eye, half_eye, nullptr);
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos))
      continue;
    // Visits each eye space once, at its origin, for every colour from WHITE to BLACK.
    for (int color = WHITE; color <= BLACK; color++) {
      struct eye_space_record *eye = color == BLACK ? black_eye : white_eye;
      if (eye[pos].color != color || eye[pos].origin != pos)
        continue;
      struct eye_value_record value;
      int attack;
      int defense;
      compute_eyes(pos, &value, &attack, &defense, eye, half_eye, 0);
      // Only the counting pass runs read_eye. The timed runs pass null and skip it.
      if (counts) {
        counts->spaces++;
        int a;
        int d;
        struct eye_value_record v;
        counts->matched += read_eye(pos, &a, &d, &v, eye, half_eye, 0);
      }
    }
  }
}

}  // namespace

int main(int argc, char **argv)
{
  double row_seconds = argc > 1 ? atof(argv[1]) : 1.0;
  init_mokan(8.0f, 1);
  set_depth_values(10, 0);
  struct Position {
    int size;
    int moves;
  } positions[] = {
    {9, 20}, {9, 40}, {9, 60}, {13, 60}, {13, 110},
    {19, 80}, {19, 160}, {19, 240},
  };
  printf("%-16s %7s %8s %14s\n", "position", "spaces", "matched",
         "us/position");
  for (const Position &p : positions) {
    // Seed 1000 + moves makes each position repeat from run to run. make_worms runs once, before
    // both the counting pass and the timed passes.
    play_random_points(p.size, p.moves, 1000 + p.moves);
    make_worms();
    Counts counts;
    eye_analysis(&counts);
    long runs = 0;
    Clock::time_point start = Clock::now();
    while (seconds_since(start) < row_seconds) {
      // Runs in batches of 10 so the clock is read less often. The time per position is the total
      // time over runs.
      for (int k = 0; k < 10; k++)
        eye_analysis(nullptr);
      runs += 10;
    }
    double us = seconds_since(start) * 1e6 / runs;
    char name[32];
    snprintf(name, sizeof(name), "%dx%d, %d moves", p.size, p.size,
             p.moves);
    printf("%-16s %7d %8d %14.1f\n", name, counts.spaces, counts.matched,
           us);
  }
  return 0;
}
