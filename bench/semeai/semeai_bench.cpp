// Cost of the capturing-race reader and of the blunder check.
//
// Races: every fixed race read from both sides, with owl frames and
// between the strings alone; per call the race nodes (moves tried), the
// tactical reading nodes and the time.  Blunder check: on positions from
// deterministic random games, every legal move of the side to move is
// checked with blunder_size; per candidate the time, the reading nodes and
// how many moves the combination search called a blunder.
//
//   semeai_bench [repetitions]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/analysis/combination.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/mokan.h"
#include "engine/owl/semeai.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "utils/random.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Race {
  const char *name;
  std::vector<std::string> rows;
  const char *a;
  const char *b;
};

const Race races[] = {
    {"3 against 2",
     {"..OXXXXXX", "OOOX.....", "..OXXXXXX", "OOOX.....", "..OXXXXXX",
      "..OX.....", "OOOXXXXXX", "XXXOOX...", ".....X..."},
     "A2", "D2"},
    {"2 against 2",
     {"..OXXXXXX", "OOOX.....", "..OXXXXXX", "OOOX.....", "..OXXXXXX",
      "..OX.....", "OOOXXXXXX", "OXXOOX...", ".....X..."},
     "B2", "D2"},
    {"seki",
     {".OXXXXXXX", "OOX......", ".OXXXXXXX", "OOX......", ".OXXXXXXX",
      ".OX......", "OOXXXXXXX", "XXOOOOX..", ".X.O.OX.."},
     "A2", "C2"},
    {"big eye",
     {"...OX....", "OOOOXXXXX", "...OX....", "OOOOXXXXX", "...OX....",
      "...OX....", "OOOOXXXXX", "XXXXOOOOO", "...X.OOO."},
     "A2", "E2"},
};

int at(const char *name)
{
  int col = name[0] - 'A' - (name[0] > 'I' ? 1 : 0);
  return POINT_AT(board_size - atoi(name + 1), col);
}

void setup(const std::vector<std::string> &rows)
{
  board_size = (int) rows.size();
  clear_board();
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++) {
      char c = rows[i][j];
      if (c == 'X' || c == 'O')
        add_stone(POINT_AT(i, j), c == 'X' ? BLACK : WHITE);
    }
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

bool fills_own_eye(int pos, int color)
{
  for (int k = 0; k < 4; k++)
    if (board[pos + delta[k]] != color && board[pos + delta[k]] != GRAY)
      return false;
  return true;
}

void random_game(int size, int moves, unsigned seed)
{
  board_size = size;
  clear_board();
  set_random_seed(seed);
  int color = BLACK;
  for (int played = 0, misses = 0; played < moves && misses < 200;) {
    int pos = POINT_AT(mk_urand() % size, mk_urand() % size);
    if (board[pos] == EMPTY && is_legal(pos, color)
        && !fills_own_eye(pos, color)) {
      play_move(pos, color);
      color = OTHER_COLOR(color);
      played++;
      misses = 0;
    }
    else
      misses++;
  }
}

void bench_races(int repetitions)
{
  printf("%-14s %-6s %-8s %7s %9s %10s %8s\n", "race", "first", "mode",
         "result", "nodes", "rd nodes", "ms/call");
  for (const Race &r : races)
    for (int side = 0; side < 2; side++)
      for (int owl = 1; owl >= 0; owl--) {
        setup(r.rows);
        examine();
        int apos = at(side == 0 ? r.a : r.b);
        int bpos = at(side == 0 ? r.b : r.a);
        int resulta = 0;
        int resultb = 0;
        uint64_t nodes0 = get_reading_node_counter();
        long race_nodes = 0;
        Clock::time_point start = Clock::now();
        for (int k = 0; k < repetitions; k++) {
          reading_cache_clear();
          owl_analyze_semeai(apos, bpos, &resulta, &resultb, nullptr, owl,
                             nullptr);
          race_nodes += last_semeai_nodes;
        }
        double ms = 1000.0 * seconds_since(start) / repetitions;
        printf("%-14s %-6s %-8s %4d %d %9.1f %10.1f %8.3f\n", r.name,
               side == 0 ? r.a : r.b, owl ? "owl" : "strings", resulta,
               resultb, (double) race_nodes / repetitions,
               (double) (get_reading_node_counter() - nodes0) / repetitions,
               ms);
      }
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
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD1(pos) || board[pos] != EMPTY || !is_legal(pos, color))
      continue;
    (*moves)++;
    if (combination_only) {
      char defenses[BOARDMAX];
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
    random_game(13, 60, seed);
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
  if (repetitions < 1)
    repetitions = 1;
  init_mokan(8.0f, 1);
  level = 10;
  bench_races(repetitions);
  bench_blunder_check();
  return 0;
}
