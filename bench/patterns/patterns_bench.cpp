// Matches per second of the plain and the DFA scan: one database of 300
// random shape patterns, matched for the side to move on mid-game 19x19
// positions made by random legal play.
//
//   patterns_bench [ROUNDS]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <random>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/settings.h"
#include "patterns/matchpat.h"
#include "tests/support/engine_board.h"

// The two databases are expected to find the same placements: main fails when their match totals
// differ.
extern pattern_database benchpat_db;
extern pattern_database benchpat_dfa_db;
extern const int benchpat_count;

namespace {

// A snapshot of the whole board array, border included, with the colour that moves next.
struct Position {
  std::vector<unsigned char> cells;
  int to_move;
};

// Callback for matchpat that ignores the match details and only adds one to the long that data
// points to.
void count_match(int, int, pattern_record*, int, void* data)
{
  ++*static_cast<long*>(data);
}

std::vector<Position> make_positions(int count, int moves)
{
  // The fixed seed gives the same positions on every run, so rates from different builds can be
  // compared.
  std::mt19937 rng(42);
  std::vector<Position> positions;
  for (int n = 0; n < count; n++) {
    board_size = 19;
    clear_board();
    int color = BLACK;
    for (int m = 0; m < moves; m++) {
      // A random legal move that does not fill an own one-point eye.
      for (int tries = 0; tries < 200; tries++) {
        int pos = POINT_AT(rng() % 19, rng() % 19);
        if (board[pos] != EMPTY || !is_legal(pos, color))
          continue;
        if (fills_own_eye(pos, color))
          continue;
        play_move(pos, color);
        break;
      }
      color = OTHER_COLOR(color);
    }
    Position p;
    p.cells.assign(board, board + BOARDSIZE);
    // After 150 alternating moves from BLACK, to_move is BLACK again.
    p.to_move = color;
    positions.push_back(p);
  }
  return positions;
}

// Returns the elapsed seconds. *calls ends as rounds times the number of positions, and *matches
// as the total number of placements found.
double run(pattern_database* db, const std::vector<Position>& positions, int rounds,
           long* matches, long* calls)
{
  *matches = 0;
  *calls = 0;
  auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; r++)
    for (const Position& p : positions) {
      // Only the board array is restored before each scan.
      memcpy(board, p.cells.data(), BOARDSIZE);
      matchpat(count_match, p.to_move, db, matches, nullptr);
      ++*calls;
    }
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

}  // namespace

int main(int argc, char** argv)
{
  int rounds = argc > 1 ? atoi(argv[1]) : 20;
  transformation_init();
  dfa_match_init();
  for (int pos = 0; pos < POS_ARRAY_SIZE; pos++)
    dragon[pos].status = UNKNOWN;
  // 25 positions of 150 attempted moves each.
  std::vector<Position> positions = make_positions(25, 150);
  int stones = 0;
  for (const Position& p : positions)
    for (unsigned char c : p.cells)
      stones += c == WHITE || c == BLACK;

  printf("database: %d patterns; %d positions, 19x19, %.0f stones on average; %d rounds\n",
         benchpat_count, (int)positions.size(), (double)stones / positions.size(), rounds);
  long plain_matches, plain_calls, dfa_matches, dfa_calls;
  double plain = run(&benchpat_db, positions, rounds, &plain_matches, &plain_calls);
  double dfa = run(&benchpat_dfa_db, positions, rounds, &dfa_matches, &dfa_calls);
  // Scans per second come from calls, and placements per second from the summed callback count.
  printf("plain: %8.0f database matches/s  %10.0f placements/s  (%ld placements)\n",
         plain_calls / plain, plain_matches / plain, plain_matches);
  printf("dfa:   %8.0f database matches/s  %10.0f placements/s  (%ld placements)\n",
         dfa_calls / dfa, dfa_matches / dfa, dfa_matches);
  // Exits with 1 when the two scans found different numbers of placements.
  if (plain_matches != dfa_matches) {
    printf("the two scans disagree\n");
    return 1;
  }
  return 0;
}
