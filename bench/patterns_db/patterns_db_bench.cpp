// patterns_db_bench: how long one scan of each compiled pattern database takes on
// seeded 19x19 mid-game positions, first matching alone, then with the
// constraint of every matched pattern evaluated (as the consumers do before
// acting on a match).  Also the corner tree for both colours.
//
//   patterns_db_bench [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/mokan.h"
#include "engine/movegen/move_reasons.h"
#include "patterns/corner_match.h"
#include "patterns/db/databases.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "tests/patterns_db/fixture.h"
#include "tests/support/engine_board.h"
#include "utils/random.h"

namespace {

struct Counts {
  long matches = 0;
  long constraints = 0;
};

void count_only(int, int, pattern_record*, int, void* data)
{
  static_cast<Counts*>(data)->matches++;
}

void run_constraint(int anchor, int color, pattern_record* pattern, int t, void* data)
{
  Counts* c = static_cast<Counts*>(data);
  c->matches++;
  if (pattern->autohelper_kinds & HAVE_CONSTRAINT) {
    int move = anchor + transformation[pattern->suggested_move][t];
    pattern->autohelper_fn(t, move, color, 0);
    c->constraints++;
  }
}

long corner_matches;
void count_corner(int, int, corner_entry*, int, int*, int)
{
  corner_matches++;
}

double seconds_since(std::chrono::steady_clock::time_point t0)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv)
{
  int rounds = argc > 1 ? atoi(argv[1]) : 20;
  if (rounds < 1)
    rounds = 1;
  // The engine's own start-up: transposition table (8 MB), caches, depths.
  init_mokan(8.0f, 4711);

  // The owl databases' constraints read the owl reader's frame (goal,
  // escape values), which exists only inside an owl search: they are
  // matched alone.
  struct Named {
    const char* name;
    pattern_database* db;
    bool constraints;
  } dbs[] = {
    {"pat", &pat_db, true}, {"fusekipat", &fusekipat_db, true}, {"endpat", &endpat_db, true},
    {"handipat", &handipat_db, true}, {"owl_attackpat", &owl_attackpat_db, false},
    {"owl_defendpat", &owl_defendpat_db, false}, {"owl_vital_apat", &owl_vital_apat_db, false},
    {"barrierspat", &barrierspat_db, true}, {"influencepat", &influencepat_db, true},
    {"conn", &conn_db, true}, {"attpat", &attpat_db, true}, {"defpat", &defpat_db, true},
    {"aa_attackpat", &aa_attackpat_db, true}, {"read_attack", &read_attack_db, true},
    {"read_defend", &read_defend_db, true},
  };
  // The DFA databases are matched with a goal; the whole board is one.
  static char goal[POS_ARRAY_SIZE];
  memset(goal, 1, sizeof goal);
  const int positions = 10;
  const int moves[positions] = {40, 60, 80, 100, 120, 140, 160, 180, 200, 220};

  printf("%-16s %9s %10s %12s %12s %12s\n", "database", "patterns", "matches",
         "us/scan", "constraints", "us/scan+c");
  for (const Named& d : dbs) {
    int count = 0;
    while (d.db->pattern_array[count].patn)
      count++;
    Counts plain, full;
    double t_plain = 0, t_full = 0;
    for (int p = 0; p < positions; p++) {
      play_random_moves(19, moves[p], 100 + p);
      fake_analysis();
      for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
        dragon[pos].status = UNKNOWN;
      int color = moves[p] % 2 ? WHITE : BLACK;
      auto t0 = std::chrono::steady_clock::now();
      for (int r = 0; r < rounds; r++)
        matchpat(count_only, color, d.db, &plain, d.db->compiled_dfa ? goal : nullptr);
      t_plain += seconds_since(t0);
      if (!d.constraints)
        continue;
      t0 = std::chrono::steady_clock::now();
      for (int r = 0; r < rounds; r++) {
        clear_move_reasons();
        matchpat(run_constraint, color, d.db, &full, d.db->compiled_dfa ? goal : nullptr);
      }
      t_full += seconds_since(t0);
    }
    double scans = (double) positions * rounds;
    if (d.constraints)
      printf("%-16s %9d %10.1f %12.2f %12.1f %12.2f\n", d.name, count,
             plain.matches / scans, 1e6 * t_plain / scans, full.constraints / scans,
             1e6 * t_full / scans);
    else
      printf("%-16s %9d %10.1f %12.2f %12s %12s\n", d.name, count, plain.matches / scans,
             1e6 * t_plain / scans, "-", "-");
  }

  double t_corner = 0;
  for (int p = 0; p < positions; p++) {
    play_random_moves(19, moves[p] / 4, 200 + p);
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; r++) {
      corner_matchpat(count_corner, WHITE, &joseki_db);
      corner_matchpat(count_corner, BLACK, &joseki_db);
    }
    t_corner += seconds_since(t0);
  }
  double scans = (double) positions * rounds;
  printf("%-16s %9s %10.1f %12.2f\n", "joseki (both)", "-", corner_matches / scans,
         1e6 * t_corner / scans);
  return 0;
}
