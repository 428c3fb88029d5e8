// engine_ladder: how well the engine plays and how fast, in one run.
//
//   engine_ladder [--quick] [--games9 N] [--games19 N] [--jobs N] [--sgf DIR]
//                 [--log FILE] [--minutes M] [--sizes 9,19]
//                 [--opponents random,greedy,montecarlo,levels]
//                 [--levels 0,5,10] [--engine CMD] [--level-command FMT]
//                 [--refplayer PATH] [--playouts N] [--ratio-positions N]
//                 [--move-time S]
//
// Plays, through the match runner's referee:
//   - the engine at levels 0, 5 and 10 against each reference player
//     (random, greedy, Monte-Carlo with --playouts play-outs a move) on
//     9x9 (--games9, 20) and 19x19 (--games19, 6), colours alternating;
//   - on 9x9, level 10 against level 5 and level 5 against level 0;
// then prints, as Markdown tables: the results; seconds, processor seconds
// and work counters (from the driver's `nodes` command) per generated move
// for each level and board over those games; the driver's peak resident
// memory; and the cost of a level-5 move on 19x19 as a ratio to the
// Monte-Carlo player's move with 1000 play-outs on the same positions, in
// the same run (taken from the level-5 19x19 games, or from greedy
// self-play when none were played).  --quick plays 2 and 1 games.
//
// Games start in order of what matters most: the random and greedy players
// on 9x9, the levels against each other, those players on 19x19, then the
// Monte-Carlo player on 9x9 and on 19x19.  --minutes starts no game after
// that many minutes (the tables count the games played); --sizes,
// --opponents ("levels" for the level-against-level games) and --levels
// (the engine's levels against the reference players) keep a part of the
// ladder, so that parts can run side by side as separate processes; --log
// writes one line per generated move of every game.
//
// --jobs runs games side by side; wall times then suffer, processor times
// much less.  --engine and --level-command let another program stand in
// for the engine (e.g. "refplayer montecarlo" with an empty level command).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "tools/harness/match/gtp_client.h"
#include "tools/harness/match/match_game.h"
#include "tools/harness/match/playout.h"
#include "tools/harness/match/rules_board.h"
#include "tools/harness/match/stats.h"

using namespace gomatch;

namespace {

struct Options {
  std::string engine = MOKAN_GTP;
  std::string level_command = "level %d";
  std::string refplayer = REFPLAYER;
  int games9 = 20, games19 = 6;
  int jobs = 1;
  int playouts = 1000;
  int ratio_positions = 12;
  double move_seconds = 600;
  double minutes = 0;             // 0: no deadline
  std::string sgf_dir;
  std::string log_file;
  std::vector<int> sizes = {9, 19};
  std::vector<std::string> opponents = {"random", "greedy", "montecarlo", "levels"};
  std::vector<int> levels = {0, 5, 10};
};

Options opt;

// One pairing of the ladder: the engine at a level (player A) against a
// reference player or the engine at another level (player B).
struct Pairing {
  int level = 5;
  int size = 9;
  int games = 0;
  std::string opponent;   // "random", "greedy", "montecarlo", or "level N"
  int opponent_level = -1;
  std::vector<GameRecord> records;  // number 0: not played

  // Order in which the ladder starts games: lower first.
  int priority() const
  {
    if (opponent == "montecarlo")
      return size == 9 ? 3 : 4;
    if (opponent_level >= 0)
      return 1;
    return size == 9 ? 0 : 2;
  }
};

PlayerSpec engine_at(int level)
{
  PlayerSpec p;
  p.label = "level " + std::to_string(level);
  p.command = opt.engine;
  if (!opt.level_command.empty()) {
    char buf[128];
    snprintf(buf, sizeof(buf), opt.level_command.c_str(), level);
    p.setup.push_back(buf);
  }
  return p;
}

PlayerSpec reference(const std::string &kind)
{
  PlayerSpec p;
  p.label = kind;
  p.command = opt.refplayer + " " + kind;
  if (kind == "montecarlo")
    p.command += " --playouts " + std::to_string(opt.playouts);
  return p;
}

void save(const Pairing &p, const GameRecord &rec)
{
  if (opt.sgf_dir.empty())
    return;
  char name[160];
  snprintf(name, sizeof(name), "%s/level%d-%s-%dx%d-%03d.sgf", opt.sgf_dir.c_str(), p.level,
           p.opponent_level >= 0 ? ("level" + std::to_string(p.opponent_level)).c_str()
                                 : p.opponent.c_str(),
           p.size, p.size, rec.number);
  FILE *f = fopen(name, "w");
  if (f) {
    fputs(rec.sgf("engine_ladder").c_str(), f);
    fclose(f);
  }
}

std::string pairing_name(const Pairing &p)
{
  return "level " + std::to_string(p.level) + " vs " + p.opponent + " " +
         std::to_string(p.size) + "x" + std::to_string(p.size);
}

void write_log(FILE *log, const Pairing &p, const GameRecord &rec)
{
  RulesBoard names(p.size);
  int n = 0;
  for (const MoveRecord &m : rec.moves) {
    std::string counters;
    for (const auto &[name, v] : m.counters)
      counters += (counters.empty() ? "" : ",") + name + "=" + std::to_string(v);
    fprintf(log, "%s\t%d\t%d\t%s\t%s\t%s\t%.6f\t%.3f\t%s\n", pairing_name(p).c_str(),
            rec.number, ++n, m.player == 0 ? "engine" : p.opponent.c_str(),
            m.color == BLACK ? "B" : "W", names.vertex(m.point).c_str(), m.seconds, m.cpu,
            counters.c_str());
  }
  fflush(log);
}

void play_all(std::vector<Pairing> &pairings)
{
  struct Job {
    Pairing *pairing;
    int number;
  };
  std::vector<Job> jobs;
  for (Pairing &p : pairings) {
    p.records.resize(size_t(p.games));
    for (int g = 1; g <= p.games; g++)
      jobs.push_back({&p, g});
  }
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job &a, const Job &b) {
    return a.pairing->priority() < b.pairing->priority();
  });
  FILE *log = nullptr;
  if (!opt.log_file.empty()) {
    log = fopen(opt.log_file.c_str(), "w");
    if (log)
      fprintf(log, "pairing\tgame\tmove\tplayer\tcolor\tvertex\tseconds\tcpu\tcounters\n");
  }
  const auto started = std::chrono::steady_clock::now();
  auto out_of_time = [&]() {
    return opt.minutes > 0 &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() >
               opt.minutes * 60;
  };
  std::atomic<size_t> next{0};
  std::mutex report;
  auto worker = [&]() {
    for (size_t k; (k = next++) < jobs.size();) {
      if (out_of_time())
        break;
      Pairing &p = *jobs[k].pairing;
      PlayerSpec players[2] = {engine_at(p.level), p.opponent_level >= 0
                                                       ? engine_at(p.opponent_level)
                                                       : reference(p.opponent)};
      MatchSettings s;
      s.size = p.size;
      s.komi = 7.5;
      s.move_seconds = opt.move_seconds;
      GameRecord rec = play_game(players, s, jobs[k].number, true, uint64_t(jobs[k].number));
      {
        std::lock_guard<std::mutex> lock(report);
        fprintf(stderr, "[%zu/%zu] level %d vs %s %dx%d game %d: %s %s, %zu moves (%s)\n", k + 1,
                jobs.size(), p.level, players[1].label.c_str(), p.size, p.size, rec.number,
                rec.winner == 0 ? "won" : rec.winner == 1 ? "lost" : "drew",
                rec.result_text().c_str(), rec.moves.size(), ending_name(rec.ending));
        save(p, rec);
        if (log)
          write_log(log, p, rec);
      }
      p.records[size_t(jobs[k].number - 1)] = std::move(rec);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < std::max(1, opt.jobs); t++)
    threads.emplace_back(worker);
  for (std::thread &t : threads)
    t.join();
  if (log)
    fclose(log);
  size_t played = 0;
  for (const Pairing &p : pairings)
    for (const GameRecord &rec : p.records)
      played += rec.number != 0;
  if (played < jobs.size())
    fprintf(stderr, "engine_ladder: out of time after %zu of %zu games\n", played, jobs.size());
}

// Moves of the engine at one level on one board size.
struct Speed {
  std::vector<double> seconds, cpu;
  std::map<std::string, std::vector<double>> counters;
  long peak_rss_kb = 0;
};

void collect(const Pairing &p, std::map<std::pair<int, int>, Speed> *speed)
{
  for (const GameRecord &rec : p.records)
    for (int who = 0; who < 2; who++) {
      int level = who == 0 ? p.level : p.opponent_level;
      if (level < 0)
        continue;
      Speed &s = (*speed)[{level, p.size}];
      s.peak_rss_kb = std::max(s.peak_rss_kb, rec.peak_rss_kb[who]);
      for (const MoveRecord &m : rec.moves) {
        if (m.player != who)
          continue;
        s.seconds.push_back(m.seconds);
        if (m.cpu >= 0)
          s.cpu.push_back(m.cpu);
        for (const auto &[name, v] : m.counters)
          s.counters[name].push_back(double(v));
      }
    }
}

// A position for the ratio: the moves that lead to it and the colour to move.
struct Position {
  int size = 19;
  std::vector<std::pair<int, int>> moves;
  int to_move = BLACK;
};

std::vector<Position> ratio_positions(const std::vector<Pairing> &pairings, std::string *source)
{
  std::vector<Position> out;
  const int steps[] = {20, 60, 100, 140, 180, 220};
  for (const Pairing &p : pairings) {
    if (p.size != 19 || p.level != 5)
      continue;
    for (const GameRecord &rec : p.records)
      for (int step : steps) {
        if (int(out.size()) >= opt.ratio_positions || int(rec.moves.size()) <= step)
          break;
        Position pos;
        for (int k = 0; k < step; k++)
          pos.moves.push_back({rec.moves[size_t(k)].color, rec.moves[size_t(k)].point});
        pos.to_move = other(rec.moves[size_t(step - 1)].color);
        out.push_back(pos);
      }
  }
  *source = "positions from the level-5 games on 19x19";
  if (!out.empty())
    return out;
  *source = "positions from greedy self-play (no level-5 games on 19x19 in this run)";
  for (uint64_t seed = 1; int(out.size()) < opt.ratio_positions; seed++) {
    Rng rng(seed);
    RulesBoard b(19);
    Position pos;
    int color = BLACK;
    for (int step : steps) {
      while (int(pos.moves.size()) < step) {
        int m = greedy_move(b, color, rng);
        b.play(color, m);
        pos.moves.push_back({color, m});
        color = other(color);
      }
      pos.to_move = color;
      out.push_back(pos);
      if (int(out.size()) >= opt.ratio_positions)
        break;
    }
  }
  return out;
}

// Seconds (wall and processor) one program takes for one genmove in the
// position; negative when something went wrong.
GtpAnswer timed_move(const PlayerSpec &player, const Position &pos)
{
  GtpClient c;
  RulesBoard names(pos.size);
  GtpAnswer fail;
  fail.status = GtpAnswer::FAILED;
  if (!c.start(player.command, "", ""))
    return fail;
  std::vector<std::string> commands = {"boardsize " + std::to_string(pos.size), "clear_board",
                                       "komi 7.5"};
  commands.insert(commands.end(), player.setup.begin(), player.setup.end());
  for (auto [color, point] : pos.moves)
    commands.push_back(std::string("play ") + (color == BLACK ? "black " : "white ") +
                       names.vertex(point));
  for (const std::string &command : commands)
    if (c.ask(command, 60).status != GtpAnswer::OK) {
      c.kill_now();
      return fail;
    }
  GtpAnswer a = c.ask(pos.to_move == BLACK ? "genmove black" : "genmove white", opt.move_seconds);
  c.stop(10);
  return a;
}

void print_tables(std::vector<Pairing> &pairings)
{
  printf("## Results (komi 7.5, colours alternating)\n\n");
  printf("| engine | opponent | board | games | wins | losses | draws | games lost by a fault | "
         "average margin | worst margin | average length |\n"
         "|---|---|---|---|---|---|---|---|---|---|---|\n");
  // Level 5 must win every game against the random and greedy players;
  // a run without such games says so rather than claim it.
  int level5_games = 0, level5_lost = 0;
  std::map<std::pair<int, int>, Speed> speed;
  for (const Pairing &p : pairings) {
    int games = 0, wins = 0, losses = 0, draws = 0, faults = 0;
    double length = 0, margin = 0, worst_margin = 1e9;
    for (const GameRecord &rec : p.records) {
      if (rec.number == 0)
        continue;
      games++;
      // The engine's margin: positive when it is ahead on the board.
      double m = rec.black_player == 0 ? rec.margin : -rec.margin;
      margin += m;
      worst_margin = std::min(worst_margin, m);
      wins += rec.winner == 0;
      losses += rec.winner == 1;
      draws += rec.winner < 0;
      faults += rec.loser == 0 && is_fault(rec.ending);
      length += double(rec.moves.size());
    }
    if (p.level == 5 && (p.opponent == "random" || p.opponent == "greedy")) {
      level5_games += games;
      level5_lost += games - wins;
    }
    if (games == 0) {
      printf("| level %d | %s | %dx%d | 0 | | | | | | | |\n", p.level, p.opponent.c_str(),
             p.size, p.size);
      continue;
    }
    printf("| level %d | %s | %dx%d | %d | %d | %d | %d | %d | %+.1f | %+.1f | %.1f |\n",
           p.level, p.opponent.c_str(), p.size, p.size, games, wins, losses, draws, faults,
           margin / games, worst_margin, length / games);
    collect(p, &speed);
  }
  if (level5_games == 0)
    printf("\nNo game of level 5 against the random or greedy player in this run.\n\n");
  else if (level5_lost == 0)
    printf("\nLevel 5 beat the random and greedy players in every game (%d).\n\n",
           level5_games);
  else
    printf("\nLevel 5 did NOT beat the random and greedy players in every game: %d of %d "
           "not won.\n\n",
           level5_lost, level5_games);

  printf("## Time, work and memory per generated move\n\n");
  printf("| level | board | moves | median s | worst s | median cpu s | worst cpu s | "
         "counters median/worst | peak memory MB |\n|---|---|---|---|---|---|---|---|---|\n");
  for (const auto &[key, s] : speed) {
    printf("| %d | %dx%d | %zu | %.3f | %.3f | %.2f | %.2f | %s | %.1f |\n", key.first, key.second,
           key.second, s.seconds.size(), median(s.seconds), worst(s.seconds), median(s.cpu),
           worst(s.cpu), counters_summary(s.counters).c_str(),
           double(s.peak_rss_kb) / 1024);
  }

  std::string source;
  std::vector<Position> positions = ratio_positions(pairings, &source);
  std::vector<double> engine_s, mc_s, ratio, cpu_ratio;
  PlayerSpec engine = engine_at(5);
  PlayerSpec mc = reference("montecarlo");
  mc.command = opt.refplayer + " montecarlo --playouts 1000";
  for (const Position &pos : positions) {
    GtpAnswer e = timed_move(engine, pos);
    GtpAnswer m = timed_move(mc, pos);
    if (e.status != GtpAnswer::OK || m.status != GtpAnswer::OK || m.seconds <= 0)
      continue;
    engine_s.push_back(e.seconds);
    mc_s.push_back(m.seconds);
    ratio.push_back(e.seconds / m.seconds);
    if (e.cpu >= 0 && m.cpu > 0)
      cpu_ratio.push_back(e.cpu / m.cpu);
  }
  printf("\n## A level-5 move on 19x19 against 1000 Monte-Carlo play-outs\n\n");
  printf("%zu of %zu %s.\n\n", ratio.size(), positions.size(), source.c_str());
  // Zeros in the table would read as a measurement.
  if (ratio.empty())
    return;
  printf("| engine median s | Monte-Carlo median s | ratio median | ratio worst | "
         "cpu ratio median |\n|---|---|---|---|---|\n");
  printf("| %.3f | %.3f | %.2f | %.2f | %.2f |\n", median(engine_s), median(mc_s), median(ratio),
         worst(ratio), median(cpu_ratio));
}

std::vector<std::string> split_list(const std::string &text)
{
  std::vector<std::string> out;
  std::string word;
  for (char c : text + ",") {
    if (c != ',') {
      word += c;
    } else if (!word.empty()) {
      out.push_back(word);
      word.clear();
    }
  }
  return out;
}

bool wanted(const std::string &opponent)
{
  return std::find(opt.opponents.begin(), opt.opponents.end(), opponent) != opt.opponents.end();
}

bool wanted(int size)
{
  return std::find(opt.sizes.begin(), opt.sizes.end(), size) != opt.sizes.end();
}

int usage()
{
  fprintf(stderr, "usage: engine_ladder [--quick] [--games9 N] [--games19 N] [--jobs N] "
                  "[--sgf DIR] [--log FILE] [--minutes M] [--sizes 9,19] "
                  "[--opponents random,greedy,montecarlo,levels] [--levels 0,5,10] "
                  "[--engine CMD] [--level-command FMT] [--refplayer PATH] "
                  "[--playouts N] [--ratio-positions N] [--move-time S]\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv)
{
  for (int k = 1; k < argc; k++) {
    std::string a = argv[k];
    bool has_value = k + 1 < argc;
    if (a == "--quick") {
      opt.games9 = 2;
      opt.games19 = 1;
    } else if (a == "--games9" && has_value)
      opt.games9 = atoi(argv[++k]);
    else if (a == "--games19" && has_value)
      opt.games19 = atoi(argv[++k]);
    else if (a == "--jobs" && has_value)
      opt.jobs = atoi(argv[++k]);
    else if (a == "--sgf" && has_value)
      opt.sgf_dir = argv[++k];
    else if (a == "--log" && has_value)
      opt.log_file = argv[++k];
    else if (a == "--minutes" && has_value)
      opt.minutes = atof(argv[++k]);
    else if (a == "--sizes" && has_value) {
      opt.sizes.clear();
      for (const std::string &w : split_list(argv[++k]))
        opt.sizes.push_back(atoi(w.c_str()));
    } else if (a == "--opponents" && has_value)
      opt.opponents = split_list(argv[++k]);
    else if (a == "--levels" && has_value) {
      opt.levels.clear();
      for (const std::string &w : split_list(argv[++k]))
        opt.levels.push_back(atoi(w.c_str()));
    } else if (a == "--engine" && has_value)
      opt.engine = argv[++k];
    else if (a == "--level-command" && has_value)
      opt.level_command = argv[++k];
    else if (a == "--refplayer" && has_value)
      opt.refplayer = argv[++k];
    else if (a == "--playouts" && has_value)
      opt.playouts = atoi(argv[++k]);
    else if (a == "--ratio-positions" && has_value)
      opt.ratio_positions = atoi(argv[++k]);
    else if (a == "--move-time" && has_value)
      opt.move_seconds = atof(argv[++k]);
    else
      return usage();
  }
  for (const std::string &o : opt.opponents)
    if (o != "random" && o != "greedy" && o != "montecarlo" && o != "levels")
      return usage();
  for (int size : opt.sizes)
    if (size != 9 && size != 19)
      return usage();
  if (!opt.sgf_dir.empty())
    mkdir(opt.sgf_dir.c_str(), 0755);

  std::vector<Pairing> pairings;
  for (int size : {9, 19})
    for (int level : opt.levels)
      for (const char *opponent : {"random", "greedy", "montecarlo"}) {
        Pairing p;
        p.level = level;
        p.size = size;
        p.games = size == 9 ? opt.games9 : opt.games19;
        p.opponent = opponent;
        if (p.games > 0 && wanted(size) && wanted(opponent))
          pairings.push_back(p);
      }
  for (auto [a, b] : {std::pair<int, int>{10, 5}, {5, 0}}) {
    Pairing p;
    p.level = a;
    p.opponent_level = b;
    p.opponent = "level " + std::to_string(b);
    p.size = 9;
    p.games = opt.games9;
    if (p.games > 0 && wanted(9) && wanted("levels"))
      pairings.push_back(p);
  }
  char date[32];
  time_t now = time(nullptr);
  strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", gmtime(&now));
  printf("# Engine ladder\n\n%s.  Engine: `%s`; Monte-Carlo player: %d play-outs a move; "
         "%d job%s.\n\n",
         date, opt.engine.c_str(), opt.playouts, opt.jobs, opt.jobs == 1 ? "" : "s");
  fflush(stdout);
  play_all(pairings);
  print_tables(pairings);
  return 0;
}
