// gomatch: plays games between two Go Text Protocol programs with our own
// referee and reports how they did and how long they took.
//
//   gomatch -a "PROGRAM ARGS" -b "PROGRAM ARGS" [options]
//
// Every game starts both programs afresh.  The referee checks each move
// (simple ko, no suicide); an illegal move, a crash, a time-out or an
// answer outside the protocol loses the game, a resignation too.  Two
// passes in a row end it; it is then counted by area, with the dead stones
// the two programs agree on through `final_status_list dead`, or, when they
// do not both answer or do not agree, the stones that random play-outs of
// the final position take off more often than not.  See usage() for the
// options.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <ctime>
#include <sys/stat.h>
#include <vector>

#include "tools/harness/match/match_game.h"
#include "tools/harness/match/stats.h"

using namespace gomatch;

namespace {

// Prints the option summary to standard error. main calls it both for an unknown option and for a
// missing or out-of-range required setting, and exits with status 2 in both cases.
void usage()
{
  fprintf(stderr,
    "usage: gomatch -a COMMAND -b COMMAND [options]\n"
    "  -a, -b COMMAND      the two programs (run with /bin/sh)\n"
    "  --a-setup, --b-setup 'CMD; CMD'   commands sent before each game (e.g. 'level 5')\n"
    "  --a-dir, --b-dir DIR              the program starts in DIR (so a relative\n"
    "                                    program path is taken from DIR)\n"
    "  --a-label, --b-label NAME         names in the report (default A and B)\n"
    "  --games N           games to play (2)\n"
    "  --size N            board size (9)\n"
    "  --komi K            komi (7.5)\n"
    "  --seed N            game g sends set_random_seed N+g-1 to programs that know it (1)\n"
    "  --no-alternate      A always plays black (default: A black in odd games)\n"
    "  --position FILE     start every game from this SGF position\n"
    "  --max-moves N       stop and count a game after N moves (3 per point)\n"
    "  --deadline T        start no game after Unix time T (seconds)\n"
    "  --move-time S       seconds allowed for one genmove (60)\n"
    "  --command-time S    seconds allowed for every other command (30)\n"
    "  --status-playouts N play-outs that settle dead stones (200)\n"
    "  --sgf DIR           save game g as DIR/game-NNN.sgf\n"
    "  --log FILE          one line per generated move (tab-separated)\n"
    "  --stderr DIR        the programs' standard error to DIR/a.log and DIR/b.log\n"
    "  --row LABEL         also print a one-line table row for A\n"
    "  --strict            exit 1 when a game ends by a fault or a program ends uncleanly\n"
    "  --quiet             no line per game\n");
}

// Splits a ';'-separated list into commands, trims spaces and tabs from each, and drops pieces
// that are empty. For example, " level 5 ;; komi 6.5;" gives "level 5" and "komi 6.5". An empty
// string gives no commands.
std::vector<std::string> split_commands(const std::string &s)
{
  std::vector<std::string> out;
  size_t start = 0;
  // Using `<=` lets the piece after the last ';' be examined. With a trailing ';', start reaches
  // s.size(), that empty piece is skipped, and start then passes the end, which stops the loop.
  while (start <= s.size()) {
    size_t end = s.find(';', start);
    if (end == std::string::npos)
      end = s.size();
    std::string c = s.substr(start, end - start);
    // b is used only when a was found, and whenever a is found b is found too, so b - a + 1 never
    // underflows.
    size_t a = c.find_first_not_of(" \t"), b = c.find_last_not_of(" \t");
    if (a != std::string::npos)
      out.push_back(c.substr(a, b - a + 1));
    start = end + 1;
  }
  return out;
}

// Running totals for one program over the whole match. It is indexed like players (0 = A, 1 = B),
// not by colour. seconds has one entry per generated move. cpu has one entry only for moves whose
// processor time was known. counters maps each counter name to its values, one per move that
// reported that counter.
struct Side {
  int wins = 0, losses = 0, draws = 0;
  int black_games = 0, black_wins = 0;
  int faults = 0;
  int unclean_exits = 0;
  long peak_rss_kb = 0;
  std::vector<double> seconds, cpu;
  std::map<std::string, std::vector<double>> counters;
};

}  // namespace

// Reads the options, checks them, and loads an optional start position. It prepares the output
// directories and the move log, plays the games one by one through play_game, and folds each
// GameRecord into per-program totals before printing the summary. The exit status is 2 for a bad
// command line or setup, 1 when an SGF cannot be written or when --strict meets a fault, and 0
// otherwise.
int main(int argc, char **argv)
{
  PlayerSpec players[2];
  players[0].label = "A";
  players[1].label = "B";
  MatchSettings settings;
  int games = 2;
  uint64_t seed = 1;
  double deadline = 0;
  bool alternate = true, strict = false, quiet = false;
  std::string sgf_dir, log_path, stderr_dir, row_label, position_path;

  for (int k = 1; k < argc; k++) {
    std::string opt = argv[k];
    // Takes the next argument as this option's value by advancing k, so the outer loop does not
    // read the value again as an option. A value-taking option in last place exits with status 2.
    auto value = [&]() -> std::string {
      if (k + 1 >= argc) {
        fprintf(stderr, "gomatch: %s needs a value\n", opt.c_str());
        exit(2);
      }
      return argv[++k];
    };
    // The whole value must parse as a number, so "5x" and "" are rejected. Callers that need
    // integers truncate the result, so "--games 2.9" plays 2 games.
    auto number = [&]() -> double {
      std::string v = value();
      char *end;
      double d = strtod(v.c_str(), &end);
      if (v.empty() || *end) {
        fprintf(stderr, "gomatch: %s wants a number, not \"%s\"\n", opt.c_str(), v.c_str());
        exit(2);
      }
      return d;
    };
    // The comparison yields 0 for A and 1 for B and serves as the index. In the long options
    // below, opt[2] is the letter right after "--".
    if (opt == "-a" || opt == "-b")
      players[opt == "-b"].command = value();
    else if (opt == "--a-setup" || opt == "--b-setup")
      players[opt[2] == 'b'].setup = split_commands(value());
    else if (opt == "--a-dir" || opt == "--b-dir")
      players[opt[2] == 'b'].dir = value();
    else if (opt == "--a-label" || opt == "--b-label")
      players[opt[2] == 'b'].label = value();
    else if (opt == "--games")
      games = int(number());
    else if (opt == "--size")
      settings.size = int(number());
    else if (opt == "--komi")
      settings.komi = number();
    else if (opt == "--seed")
      seed = uint64_t(number());
    else if (opt == "--no-alternate")
      alternate = false;
    else if (opt == "--position")
      position_path = value();
    else if (opt == "--max-moves")
      settings.max_moves = int(number());
    else if (opt == "--deadline")
      deadline = number();
    else if (opt == "--move-time")
      settings.move_seconds = number();
    else if (opt == "--command-time")
      settings.command_seconds = number();
    else if (opt == "--status-playouts")
      settings.status_playouts = int(number());
    else if (opt == "--sgf")
      sgf_dir = value();
    else if (opt == "--log")
      log_path = value();
    else if (opt == "--stderr")
      stderr_dir = value();
    else if (opt == "--row")
      row_label = value();
    else if (opt == "--strict")
      strict = true;
    else if (opt == "--quiet")
      quiet = true;
    else {
      usage();
      return 2;
    }
  }
  // This check runs after all options are read, so option order does not matter. With --position,
  // the size tested here is later replaced by the file's size, which load_position checks itself.
  if (players[0].command.empty() || players[1].command.empty() || games < 1 ||
      settings.size < 2 || settings.size > MAX_SIZE) {
    usage();
    return 2;
  }
  StartPosition start;
  // The file's board size overrides --size. settings.start points at the local start, which lives
  // until main returns, so every game sees the same position.
  if (!position_path.empty()) {
    std::string why;
    if (!load_position(position_path, &start, &why)) {
      fprintf(stderr, "gomatch: %s\n", why.c_str());
      return 2;
    }
    settings.size = start.size;
    settings.start = &start;
  }
  // mkdir creates only the last directory level. A directory that already exists is accepted
  // through EEXIST.
  for (const std::string &dir : {sgf_dir, stderr_dir})
    if (!dir.empty() && mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
      perror(dir.c_str());
      return 2;
    }
  // The same two paths are used for every game. The client opens them for appending, so each
  // game's standard error is added after the previous game's.
  if (!stderr_dir.empty()) {
    players[0].stderr_path = stderr_dir + "/a.log";
    players[1].stderr_path = stderr_dir + "/b.log";
  }
  FILE *log = nullptr;
  if (!log_path.empty()) {
    log = fopen(log_path.c_str(), "w");
    if (!log) {
      perror(log_path.c_str());
      return 2;
    }
    // The header names the eight tab-separated columns that each generated move writes below.
    fprintf(log, "game\tmove\tplayer\tcolor\tvertex\tseconds\tcpu\tcounters\n");
  }

  printf("gomatch: %s = %s\n         %s = %s\n", players[0].label.c_str(),
         players[0].command.c_str(), players[1].label.c_str(), players[1].command.c_str());
  // The temporary string made for the ", from" suffix lives until the end of this whole statement,
  // so the pointer from c_str() is still valid while printf runs.
  printf("%dx%d, komi %g, %d games, seed %llu%s\n", settings.size, settings.size, settings.komi,
         games, (unsigned long long) seed,
         position_path.empty() ? "" : (", from " + position_path).c_str());
  fflush(stdout);

  // endings is keyed by ending name, so the summary prints each kind with its count in the map's
  // alphabetical order.
  Side side[2];
  std::vector<long> lengths;
  std::map<std::string, int> endings;
  int draws = 0;
  bool any_fault = false;
  int played = 0;
  for (int g = 1; g <= games; g++) {
    // The deadline is checked only before a game starts; a game already under way always runs to
    // its end. played counts started games, so the summary and the table row use the real number.
    if (deadline > 0 && double(time(nullptr)) >= deadline) {
      printf("deadline reached: %d of %d games played\n", played, games);
      break;
    }
    played++;
    // Game g gets seed + g - 1. For example, --seed 1 gives games 1, 2 and 3 the seeds 1, 2 and 3.
    GameRecord rec = play_game(players, settings, g, alternate, seed + uint64_t(g - 1));
    // This board is used only to turn points into vertex text for the log.
    RulesBoard names(settings.size);
    lengths.push_back(long(rec.moves.size()));
    endings[ending_name(rec.ending)]++;
    if (is_fault(rec.ending))
      any_fault = true;
    // A winner below 0 means a draw. A fault counts only against the loser of a fault ending. An
    // unclean exit sets any_fault even when the game itself ended normally, which makes --strict
    // return 1.
    for (int who = 0; who < 2; who++) {
      Side &s = side[who];
      if (rec.black_player == who) {
        s.black_games++;
        s.black_wins += rec.winner == who;
      }
      if (rec.winner == who)
        s.wins++;
      else if (rec.winner < 0)
        s.draws++;
      else
        s.losses++;
      if (rec.loser == who && is_fault(rec.ending))
        s.faults++;
      if (!rec.exited_cleanly[who]) {
        s.unclean_exits++;
        any_fault = true;
      }
      s.peak_rss_kb = std::max(s.peak_rss_kb, rec.peak_rss_kb[who]);
    }
    // Draws are counted once per game and printed in both columns.
    if (rec.winner < 0)
      draws++;
    // move_number counts only the generated moves kept in rec.moves; start-position placements are
    // not included.
    int move_number = 0;
    for (const MoveRecord &m : rec.moves) {
      move_number++;
      Side &s = side[m.player];
      s.seconds.push_back(m.seconds);
      // An unknown cpu time (-1) is left out of the statistics but is still written to the log, as
      // -1.000.
      if (m.cpu >= 0)
        s.cpu.push_back(m.cpu);
      for (const auto &[name, v] : m.counters)
        s.counters[name].push_back(double(v));
      if (log) {
        std::string counters;
        // The counters are joined as comma-separated name=value pairs in the map's name order. For
        // example, {owl: 35, x: 10} becomes "owl=35,x=10".
        for (const auto &[name, v] : m.counters)
          counters += (counters.empty() ? "" : ",") + name + "=" + std::to_string(v);
        fprintf(log, "%d\t%d\t%s\t%s\t%s\t%.6f\t%.3f\t%s\n", g, move_number,
                players[m.player].label.c_str(), m.color == BLACK ? "B" : "W",
                names.vertex(m.point).c_str(), m.seconds, m.cpu, counters.c_str());
      }
    }
    // The game number is zero-padded to three digits, so game 7 is saved as DIR/game-007.sgf. A
    // failed write stops the whole match with status 1.
    if (!sgf_dir.empty()) {
      char name[64];
      snprintf(name, sizeof(name), "/game-%03d.sgf", g);
      std::ofstream out(sgf_dir + name);
      out << rec.sgf("gomatch");
      if (!out) {
        fprintf(stderr, "gomatch: cannot write %s%s\n", sgf_dir.c_str(), name);
        return 1;
      }
    }
    // One line per game: who played black, the result, the length, how the game ended with its
    // detail, how dead stones were settled when the game was counted, and any program that ended
    // badly.
    if (!quiet) {
      printf("game %d: %s black, %s, %zu moves, %s: %s", g,
             players[rec.black_player].label.c_str(), rec.result_text().c_str(),
             rec.moves.size(), ending_name(rec.ending), rec.detail.c_str());
      if (!rec.scoring.empty())
        printf(" (%s)", rec.scoring.c_str());
      for (int who = 0; who < 2; who++)
        if (!rec.exited_cleanly[who])
          printf("; %s ended badly: %s", players[who].label.c_str(), rec.exit_text[who].c_str());
      printf("\n");
      fflush(stdout);
    }
  }
  if (log)
    fclose(log);

  // The game lengths are copied to doubles for the statistics helpers.
  std::vector<double> len(lengths.begin(), lengths.end());
  printf("\n%-34s %16s %16s\n", "", players[0].label.c_str(), players[1].label.c_str());
  auto row_int = [&](const char *title, int a, int b) {
    printf("%-34s %16d %16d\n", title, a, b);
  };
  auto row_text = [&](const char *title, const std::string &a, const std::string &b) {
    printf("%-34s %16s %16s\n", title, a.c_str(), b.c_str());
  };
  // Formats up to two numbers with one printf format. y defaults to 0 and is ignored by one-value
  // formats. The int counts passed in are converted to double, which matches the %f conversions.
  auto fmt = [](const char *f, double x, double y = 0) {
    char buf[64];
    snprintf(buf, sizeof(buf), f, x, y);
    return std::string(buf);
  };
  row_int("wins", side[0].wins, side[1].wins);
  row_int("losses", side[0].losses, side[1].losses);
  // There is one draw count per game, so both columns show the same number.
  row_int("draws", draws, draws);
  row_text("wins as black / games as black",
           fmt("%.0f/%.0f", side[0].black_wins, side[0].black_games),
           fmt("%.0f/%.0f", side[1].black_wins, side[1].black_games));
  row_int("games lost by a fault", side[0].faults, side[1].faults);
  row_int("unclean exits", side[0].unclean_exits, side[1].unclean_exits);
  row_text("seconds per move: mean", fmt("%.4f", mean(side[0].seconds)),
           fmt("%.4f", mean(side[1].seconds)));
  row_text("seconds per move: median / worst",
           fmt("%.4f/%.4f", median(side[0].seconds), worst(side[0].seconds)),
           fmt("%.4f/%.4f", median(side[1].seconds), worst(side[1].seconds)));
  row_text("cpu seconds per move: median / worst",
           fmt("%.2f/%.2f", median(side[0].cpu), worst(side[0].cpu)),
           fmt("%.2f/%.2f", median(side[1].cpu), worst(side[1].cpu)));
  row_text("peak resident memory (MB)", fmt("%.1f", double(side[0].peak_rss_kb) / 1024),
           fmt("%.1f", double(side[1].peak_rss_kb) / 1024));
  for (int who = 0; who < 2; who++)
    printf("%s counters per move (median/worst): %s\n", players[who].label.c_str(),
           counters_summary(side[who].counters).c_str());
  // The minimum is guarded for an empty list, which happens when the deadline has already passed
  // before the first game.
  printf("average game length: %.1f moves (shortest %.0f, longest %.0f)\n", mean(len),
         len.empty() ? 0.0 : *std::min_element(len.begin(), len.end()), worst(len));
  printf("endings:");
  for (const auto &[name, count] : endings)
    printf(" %s %d;", name.c_str(), count);
  printf("\n");
  // The columns are: label, board size, games played, A's wins, B's wins, draws, mean game length,
  // A's median and worst seconds per move, A's counters, A's peak memory in MB, and the number of
  // fault losses by both programs.
  if (!row_label.empty()) {
    printf("| %s | %dx%d | %d | %d | %d | %d | %.1f | %.3f | %.3f | %s | %.1f | %d |\n",
           row_label.c_str(), settings.size, settings.size, played, side[0].wins, side[1].wins,
           draws, mean(len), median(side[0].seconds), worst(side[0].seconds),
           counters_summary(side[0].counters).c_str(), double(side[0].peak_rss_kb) / 1024,
           side[0].faults + side[1].faults);
  }
  // Without --strict, faults and unclean exits never change the exit status.
  return strict && any_fault ? 1 : 0;
}
