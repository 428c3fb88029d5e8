// One refereed game between two protocol programs, and the records it
// leaves: every move with its time and the work counters the program
// reported, how the game ended and how it was scored.
#ifndef TOOLS_MATCH_MATCH_GAME_H
#define TOOLS_MATCH_MATCH_GAME_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/harness/match/rules_board.h"

namespace gomatch {

struct PlayerSpec {
  std::string label;                 // "A", "B" or a name given by the user
  std::string command;               // run with /bin/sh
  std::string dir;                   // working directory ("" for ours)
  std::vector<std::string> setup;    // commands sent before each game
  std::string stderr_path;           // "" shares our standard error
};

// A starting position: stones placed before the game (setup stones, then
// the moves of the record's main line, replayed with captures) and the
// colour to move.
struct StartPosition {
  int size = 0;
  std::vector<std::pair<int, int>> placements;  // (colour, point); PASS allowed
  int to_move = BLACK;
};

// Reads a position from an SGF file: SZ, AB/AW on any node of the main
// line, B/W moves and PL.  False with a reason when the file cannot be
// read or holds an impossible position (a stone on a stone, a capture or
// suicide among the setup stones, an illegal move).
bool load_position(const std::string &path, StartPosition *pos, std::string *why);

struct MatchSettings {
  int size = 9;
  double komi = 7.5;
  int max_moves = 0;               // 0: three moves per point
  double move_seconds = 60;        // limit for one genmove
  double command_seconds = 30;     // limit for every other command
  int status_playouts = 200;       // play-outs that settle dead stones
  const StartPosition *start = nullptr;
};

struct MoveRecord {
  int color = EMPTY;
  int point = PASS;
  int player = 0;                  // 0 for A, 1 for B
  double seconds = 0;
  double cpu = -1;
  std::map<std::string, long> counters;  // from `nodes` (and `owl_nodes`)
};

enum class Ending {
  SCORED,         // two passes in a row, area count
  MOVE_LIMIT,     // the move limit was reached, area count of the board
  RESIGNED,
  ILLEGAL_MOVE,
  TIME_OUT,
  CRASH,
  PROTOCOL_ERROR,
};

const char *ending_name(Ending e);
// True for the endings that are a program's fault.
bool is_fault(Ending e);

struct GameRecord {
  int number = 0;                  // from 1
  uint64_t seed = 0;
  int black_player = 0;            // 0 when A plays black
  int size = 9;
  double komi = 0;
  std::string names[2];            // the programs' own names
  StartPosition start;
  std::vector<MoveRecord> moves;
  Ending ending = Ending::SCORED;
  int loser = -1;                  // player at fault or resigning; -1 otherwise
  int winner = -1;                 // -1 for a draw
  double margin = 0;               // Black minus White, komi included
  std::string detail;              // what happened, in words
  std::string scoring;             // how dead stones were decided
  std::vector<int> dead;
  long peak_rss_kb[2] = {0, 0};
  double cpu_seconds[2] = {0, 0};
  std::string exit_text[2];
  bool exited_cleanly[2] = {true, true};

  // "B+3.5", "W+R", "B+T", "W+F", "0".
  std::string result_text() const;
  std::string sgf(const std::string &application) const;
};

// Plays game `number`, counted from 1 (with alternate, A is black in odd
// games and B in even ones; otherwise A is always black):
// starts both programs, sets them up, plays, scores and stops them.
GameRecord play_game(const PlayerSpec players[2], const MatchSettings &settings,
                     int number, bool alternate, uint64_t seed);

// Reads the counters of a `nodes` answer: "1234" gives {bare: 1234};
// "reading 12 owl 3", "reading: 12, owl: 3" or "reading=12 owl=3" give
// one counter per name.
std::map<std::string, long> parse_counters(const std::string &text,
                                           const std::string &bare = "nodes");

}  // namespace gomatch

#endif
