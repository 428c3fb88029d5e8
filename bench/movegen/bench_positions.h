// The fixed positions of the move-generation benchmarks: a number of seeded
// random moves on an empty board of the given size (opening, middle game
// and endgame on 9x9 and 19x19).  Both the whole-move and the per-phase
// benchmark read them, so their numbers describe the same positions.
#ifndef BENCH_MOVEGEN_BENCH_POSITIONS_H
#define BENCH_MOVEGEN_BENCH_POSITIONS_H

namespace {

struct Setup {
  const char *name;
  int size;
  int moves;
  unsigned seed;
};

const Setup setups[] = {
  {"9x9 opening", 9, 6, 101},
  {"9x9 middle game", 9, 30, 102},
  {"9x9 endgame", 9, 55, 103},
  {"19x19 opening", 19, 12, 201},
  {"19x19 middle game", 19, 120, 202},
  {"19x19 endgame", 19, 260, 203},
};

}  // namespace

#endif
