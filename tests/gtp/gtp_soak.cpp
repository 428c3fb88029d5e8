// Soak test of the engine through its protocol driver: random legal games
// with take-backs mixed in on every board size we test, each saved as SGF,
// loaded back through the facade's replay, and compared: the stones, the
// capture counts and the position hash must be identical.
//
// Usage: gtp_soak DRIVER WORKDIR [GAMES_PER_SIZE] [SEED]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs the driver as a child process joined by two pipes. Commands go out on to and replies come
// back on from, one command and one reply at a time, so the replies stay in step with the
// commands.
struct Driver {
  pid_t pid = -1;
  FILE *to = nullptr;
  FILE *from = nullptr;

  bool start(const char *path)
  {
    // in carries writes to the child's stdin; out carries the child's stdout back.
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
      return false;
    pid = fork();
    if (pid < 0)
      return false;
    // In the child the pipe ends become stdin and stdout and all four originals are closed. The
    // driver starts with a fixed seed; exit code 127 means the exec failed.
    if (pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[0]);
      close(in[1]);
      close(out[0]);
      close(out[1]);
      execl(path, path, "--seed", "1", "--memory", "1", (char *) nullptr);
      _exit(127);
    }
    // The parent must close out[1], or fgets would never see end of file if the child died.
    close(in[0]);
    close(out[1]);
    to = fdopen(in[1], "w");
    from = fdopen(out[0], "r");
    return to && from;
  }

  // Sends one command; returns true for '=' and stores the reply text.
  bool ask(const std::string &command, std::string *text = nullptr)
  {
    // The stream is buffered, so without the flush the child could wait for a command that never
    // arrives.
    fprintf(to, "%s\n", command.c_str());
    fflush(to);
    std::string reply;
    char line[4096];
    bool first = true;
    bool ok = false;
    // An empty line ends a reply. The first line loses its status character and space, e.g. "= 12"
    // gives "12"; a bare "=" gives an empty reply.
    while (fgets(line, sizeof(line), from)) {
      if (line[0] == '\n')
        break;
      std::string l = line;
      if (first) {
        ok = l[0] == '=';
        l = l.size() > 2 ? l.substr(2) : "\n";
        first = false;
      }
      reply += l;
    }
    // No line at all means the driver closed its output, so the run cannot go on.
    if (first) {
      fprintf(stderr, "driver closed its output after: %s\n", command.c_str());
      exit(1);
    }
    // Trailing newlines are dropped so replies compare as plain text.
    while (!reply.empty() && reply.back() == '\n')
      reply.pop_back();
    if (text)
      *text = reply;
    return ok;
  }

  int stop()
  {
    // quit lets the driver end on its own before the pipes close; waitpid returns its exit status.
    ask("quit");
    fclose(to);
    fclose(from);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }
};

std::string vertex(int i, int j, int size)
{
  char buf[8];
  snprintf(buf, sizeof(buf), "%c%d", 'A' + j + (j >= 8 ? 1 : 0), size - i);
  return buf;
}

struct Snapshot {
  std::string hash, black, white, captures_b, captures_w;
  bool operator==(const Snapshot &o) const
  {
    return hash == o.hash && black == o.black && white == o.white
        && captures_b == o.captures_b && captures_w == o.captures_w;
  }
};

// Five queries that together fix the position; a game passes only if they match exactly before and
// after the record is reloaded.
Snapshot snapshot(Driver &d)
{
  Snapshot s;
  d.ask("board_hash", &s.hash);
  d.ask("list_stones black", &s.black);
  d.ask("list_stones white", &s.white);
  d.ask("captures black", &s.captures_b);
  d.ask("captures white", &s.captures_w);
  return s;
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc < 3) {
    fprintf(stderr, "usage: %s DRIVER WORKDIR [GAMES_PER_SIZE] [SEED]\n", argv[0]);
    return 2;
  }
  // By default each size plays 100 games and the seed is 7.
  int games = argc > 3 ? atoi(argv[3]) : 100;
  unsigned seed = argc > 4 ? unsigned(atoi(argv[4])) : 7;
  std::string record = std::string(argv[2]) + "/soak.sgf";

  Driver d;
  if (!d.start(argv[1])) {
    fprintf(stderr, "cannot start %s\n", argv[1]);
    return 2;
  }
  std::mt19937 rng(seed);
  int passed = 0, failed = 0;
  long moves_played = 0, undos = 0;
  int longest = 0;
  for (int size : {5, 9, 13, 19}) {
    for (int game = 0; game < games; game++) {
      d.ask("boardsize " + std::to_string(size));
      d.ask("clear_board");
      d.ask("komi " + std::to_string(rng() % 8) + ".5");
      int color = 0;  // 0 black, 1 white
      int passes = 0;
      // Game length ranges from 10 to 2·size²+9 moves, e.g. 10 to 59 on a 5×5 board.
      int limit = int(rng() % (2 * size * size)) + 10;
      for (int n = 0; n < limit && passes < 2; n++) {
        const char *who = color ? "white" : "black";
        // After the first move, one try in ten asks for an undo. If it is accepted, the turn goes
        // back to the other colour and the pass count restarts. If it is refused, a normal move is
        // played instead.
        if (n > 0 && rng() % 10 == 0) {
          if (d.ask("undo")) {
            undos++;
            color ^= 1;
            passes = 0;
            continue;
          }
        }
        // A few random tries at an empty legal point, then a pick from the
        // list of legal points; a pass now and then, or when none is left.
        bool played = false;
        // One move in fifty is a deliberate pass. Otherwise random points are tried first, because
        // asking for every legal point on every move would be slower.
        if (rng() % 50 != 0) {
          for (int attempt = 0; attempt < 12 && !played; attempt++) {
            int i = int(rng() % unsigned(size));
            int j = int(rng() % unsigned(size));
            played = d.ask(std::string("play ") + who + " " + vertex(i, j, size));
          }
          std::string legal;
          if (!played && d.ask(std::string("all_legal ") + who, &legal)
              && !legal.empty()) {
            std::vector<std::string> points;
            size_t start = 0;
            // Splits the space-separated list of points.
            while (start < legal.size()) {
              size_t end = legal.find(' ', start);
              if (end == std::string::npos)
                end = legal.size();
              points.push_back(legal.substr(start, end - start));
              start = end + 1;
            }
            played = d.ask(std::string("play ") + who + " "
                           + points[rng() % points.size()]);
          }
        }
        // Two passes in a row end the game; any stone played resets the count.
        if (!played) {
          d.ask(std::string("play ") + who + " pass");
          passes++;
        }
        else
          passes = 0;
        moves_played++;
        color ^= 1;
      }
      Snapshot before = snapshot(d);
      std::string moves_before, moves_after, answer;
      d.ask("move_number", &moves_before);
      bool ok = d.ask("printsgf " + record, &answer);
      // The record is loaded only if writing it succeeded; answer keeps the last reply for the
      // failure message.
      ok = ok && d.ask("loadsgf " + record, &answer);
      Snapshot after = snapshot(d);
      d.ask("move_number", &moves_after);
      longest = std::max(longest, atoi(moves_before.c_str()));
      if (ok && before == after && moves_before == moves_after)
        passed++;
      else {
        failed++;
        fprintf(stderr, "size %d game %d differs after replay (%s)\n"
                "  hash %s / %s, moves %s / %s\n  black %s\n     vs %s\n",
                size, game, answer.c_str(), before.hash.c_str(),
                after.hash.c_str(), moves_before.c_str(), moves_after.c_str(),
                before.black.c_str(), after.black.c_str());
        // The size and game in the name keep the record from being overwritten by the next game or
        // removed by the final unlink.
        std::string keep = record + ".failed." + std::to_string(size) + "."
                         + std::to_string(game);
        rename(record.c_str(), keep.c_str());
      }
    }
  }
  int status = d.stop();
  unlink(record.c_str());
  printf("%ld moves, %ld undos, longest game %d moves\n", moves_played, undos,
         longest);
  printf("%d passed, %d failed\n", passed, failed);
  // The run fails if any game failed or the driver exited with a nonzero status.
  return (failed || status != 0) ? 1 : 0;
}
