// lifesolve: reads a problem file, solves every problem exhaustively and
// writes one SGF fixture per problem and a readable report.
//
//   lifesolve PROBLEMS FIXTURE_DIR REPORT          write them
//   lifesolve --check PROBLEMS FIXTURE_DIR REPORT  compare with what is there
//   lifesolve --position PROBLEMS NAME < STONES    answer a position of play
//
// --check fails (status 1) when a fixture or the report differs from what
// the solver finds now, or when the directory holds an SGF file that no
// problem writes.
#include <dirent.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "tools/knowledge/lifesolve/lifesolve.h"

namespace {

bool read_file(const std::string& name, std::string* text)
{
  std::ifstream in(name);
  if (!in)
    return false;
  std::stringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

}  // namespace

// A GTP vertex ("C3") as a point of a size x size board, -1 when malformed.
int vertex_point(const std::string& v, int size)
{
  if (v.size() < 2 || !isalpha((unsigned char)v[0]))
    return -1;
  char letter = (char)toupper((unsigned char)v[0]);
  if (letter == 'I')
    return -1;
  int c = letter - 'A' - (letter > 'I' ? 1 : 0);
  int row = atoi(v.c_str() + 1);
  if (c < 0 || c >= size || row < 1 || row > size)
    return -1;
  return (size - row) * size + c;
}

// --position: reads the position a problem reached in play from standard
// input ("black V...", "white V...", "tomove black|white" and, when the
// last move took a ko, "ko V") and answers for the side to move.
int position_mode(const std::vector<lifesolve::Problem>& problems, const std::string& name)
{
  const lifesolve::Problem* p = nullptr;
  for (const lifesolve::Problem& q : problems)
    if (q.name == name)
      p = &q;
  if (!p) {
    std::cerr << "no problem named " << name << "\n";
    return 2;
  }
  lifesolve::Position pos;
  std::string error;
  if (!lifesolve::build_position(*p, &pos, &error)) {
    std::cerr << error << "\n";
    return 2;
  }
  int n = pos.size;
  int transform;
  bool swap;
  lifesolve::problem_orientation(*p, &transform, &swap);
  std::vector<int> black, white;
  int ko = -1;
  bool black_moves = true;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream w(line);
    std::string key, v;
    w >> key;
    while (w >> v) {
      int q = vertex_point(v, n);
      if (key == "tomove") {
        black_moves = v == "black" || v == "b" || v == "B";
        continue;
      }
      if (q < 0) {
        std::cerr << "bad vertex " << v << "\n";
        return 2;
      }
      if (key == "black")
        black.push_back(q);
      else if (key == "white")
        white.push_back(q);
      else if (key == "ko")
        ko = q;
    }
  }
  if (!lifesolve::place_stones(*p, black, white, &pos, &error)) {
    std::cerr << error << "\n";
    return 2;
  }
  if (pos.stone[pos.target] != lifesolve::DEF) {
    std::cout << "target captured\n";
    return 0;
  }
  for (int q = 0; q < n * n && ko >= 0; q++)
    if (lifesolve::transform_point(q, n, transform) == ko)
      pos.ko_ban = q;
  bool attacker_moves = black_moves == swap;
  lifesolve::Solution s = lifesolve::solve(pos, attacker_moves, !attacker_moves);
  std::string entry = lifesolve::report_entry(*p, pos, s, transform, swap);
  std::cout << entry.substr(entry.find(attacker_moves ? "  attack:" : "  defend:") + 2);
  return 0;
}

int main(int argc, char** argv)
{
  if (argc == 4 && std::string(argv[1]) == "--position") {
    std::string text, error;
    std::vector<lifesolve::Problem> problems;
    if (!read_file(argv[2], &text)
        || !lifesolve::parse_problems(text, argv[2], &problems, &error)) {
      std::cerr << "cannot read " << argv[2] << " " << error << "\n";
      return 2;
    }
    return position_mode(problems, argv[3]);
  }
  bool check = argc == 5 && std::string(argv[1]) == "--check";
  if (argc != 4 && !check) {
    std::cerr << "usage: lifesolve [--check] PROBLEMS FIXTURE_DIR REPORT\n"
                 "       lifesolve --position PROBLEMS NAME < STONES\n";
    return 2;
  }
  std::string problems_file = argv[check ? 2 : 1];
  std::string dir = argv[check ? 3 : 2];
  std::string report_file = argv[check ? 4 : 3];
  std::string text, error;
  if (!read_file(problems_file, &text)) {
    std::cerr << "cannot read " << problems_file << "\n";
    return 2;
  }
  std::vector<lifesolve::Problem> problems;
  if (!lifesolve::parse_problems(text, problems_file, &problems, &error)) {
    std::cerr << error << "\n";
    return 2;
  }
  std::string report =
      "# Solutions of tools/knowledge/lifesolve/problems.txt, written by lifesolve.\n"
      "# Codes: 5 success, 4 ko the opponent needs the first threat for,\n"
      "# 1 ko this side needs the first threat for, 0 failure.  '#' is the\n"
      "# attacker's living wall, ',' its eyes.\n\n";
  int failures = 0;
  std::set<std::string> written;
  int counts[2][6] = {};
  for (const lifesolve::Problem& p : problems) {
    lifesolve::Position pos;
    if (!lifesolve::build_position(p, &pos, &error)) {
      std::cerr << problems_file << ":" << p.line << ": " << error << "\n";
      return 2;
    }
    int transform;
    bool swap;
    lifesolve::problem_orientation(p, &transform, &swap);
    std::cerr << p.name << "..." << std::flush;
    lifesolve::Solution s = lifesolve::solve(pos, p.ask_attack, p.ask_defend);
    std::cerr << " " << s.attack.nodes + s.defend.nodes << " nodes\n";
    if (p.ask_attack)
      counts[0][s.attack.code]++;
    if (p.ask_defend)
      counts[1][s.defend.code]++;
    report += lifesolve::report_entry(p, pos, s, transform, swap) + "\n";
    std::string sgf = lifesolve::fixture_sgf(p, pos, s, transform, swap);
    std::string file = dir + "/" + p.name + ".sgf";
    written.insert(p.name + ".sgf");
    if (check) {
      std::string have;
      if (!read_file(file, &have) || have != sgf) {
        std::cout << "DIFFERS " << file << "\n";
        failures++;
      }
    } else {
      std::ofstream(file) << sgf;
    }
  }
  char tally[300];
  snprintf(tally, sizeof tally,
           "%zu problems.  attack: %d win, %d ko first, %d ko second, %d fail;"
           " defend: %d win, %d ko first, %d ko second, %d fail.\n",
           problems.size(), counts[0][5], counts[0][4], counts[0][1], counts[0][0],
           counts[1][5], counts[1][4], counts[1][1], counts[1][0]);
  report += tally;
  if (check) {
    std::string have;
    if (!read_file(report_file, &have) || have != report) {
      std::cout << "DIFFERS " << report_file << "\n";
      failures++;
    }
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".sgf" && !written.count(name)) {
          std::cout << "STRAY " << dir << "/" << name << "\n";
          failures++;
        }
      }
      closedir(d);
    }
  } else {
    std::ofstream(report_file) << report;
  }
  std::cout << tally;
  return failures ? 1 : 0;
}
