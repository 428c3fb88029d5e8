// A protocol program for the match runner's tests: it answers genmove with
// the words of a fixed script, whatever the board, and misbehaves on
// request.
//
//   script_player --moves "C3 D4 pass resign" [--dead "A3 B2"] [--nodes]
//                 [--driver-nodes] [--crash-at N] [--hang-at N] [--garble-at N]
//                 [--refuse-play-at N]
//
// genmove number k (from 1) answers the k-th word, "pass" after the last.
// --dead makes it answer final_status_list dead with that list (without it
// the command is unknown); --nodes adds a `nodes` command answering
// "reading K owl 1" after the k-th genmove; --driver-nodes answers like
// our driver instead: `nodes` with "K" and `owl_nodes` with "10K".  --crash-at aborts, --hang-at
// never answers, --garble-at answers with a line outside the protocol, all
// at that genmove; --refuse-play-at refuses the N-th play command.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> words(const std::string &s)
{
  std::istringstream in(s);
  std::vector<std::string> out;
  std::string w;
  while (in >> w)
    out.push_back(w);
  return out;
}

}  // namespace

int main(int argc, char **argv)
{
  std::vector<std::string> moves;
  std::string dead;
  bool has_dead = false, has_nodes = false, driver_nodes = false;
  int crash_at = 0, hang_at = 0, garble_at = 0, refuse_at = 0;
  for (int k = 1; k < argc; k++) {
    std::string opt = argv[k];
    if (opt == "--nodes" || opt == "--driver-nodes") {
      has_nodes = true;
      driver_nodes = opt == "--driver-nodes";
      continue;
    }
    if (k + 1 == argc)
      return 2;
    std::string value = argv[++k];
    if (opt == "--moves")
      moves = words(value);
    else if (opt == "--dead") {
      dead = value;
      has_dead = true;
    } else if (opt == "--crash-at")
      crash_at = atoi(value.c_str());
    else if (opt == "--hang-at")
      hang_at = atoi(value.c_str());
    else if (opt == "--garble-at")
      garble_at = atoi(value.c_str());
    else if (opt == "--refuse-play-at")
      refuse_at = atoi(value.c_str());
    else
      return 2;
  }
  int genmoves = 0, plays = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::vector<std::string> w = words(line);
    if (w.empty())
      continue;
    std::string reply;
    bool ok = true;
    const std::string &c = w[0];
    if (c == "genmove") {
      genmoves++;
      if (genmoves == crash_at)
        abort();
      if (genmoves == hang_at)
        for (;;)
          pause();
      if (genmoves == garble_at) {
        std::cout << "thinking...\n\n" << std::flush;
        continue;
      }
      reply = genmoves <= int(moves.size()) ? moves[size_t(genmoves - 1)] : "pass";
    } else if (c == "play") {
      plays++;
      if (plays == refuse_at) {
        ok = false;
        reply = "illegal move";
      }
    } else if (c == "known_command") {
      bool known = w.size() == 2 && ((w[1] == "final_status_list" && has_dead) ||
                                     (w[1] == "nodes" && has_nodes) ||
                                     (w[1] == "owl_nodes" && driver_nodes));
      reply = known ? "true" : "false";
    } else if (c == "final_status_list" && has_dead) {
      reply = dead;
    } else if (c == "nodes" && has_nodes) {
      reply = driver_nodes ? std::to_string(genmoves)
                           : "reading " + std::to_string(genmoves) + " owl 1";
    } else if (c == "owl_nodes" && driver_nodes) {
      reply = std::to_string(10 * genmoves);
    } else if (c == "name") {
      reply = "script";
    } else if (c != "boardsize" && c != "clear_board" && c != "komi" && c != "quit") {
      ok = false;
      reply = "unknown command";
    }
    std::cout << (ok ? "=" : "?") << (reply.empty() ? "" : " ") << reply << "\n\n" << std::flush;
    if (c == "quit")
      break;
  }
  return 0;
}
