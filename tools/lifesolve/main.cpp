// lifesolve: reads a problem file, solves every problem exhaustively and
// writes one SGF fixture per problem and a readable report.
//
//   lifesolve PROBLEMS FIXTURE_DIR REPORT          write them
//   lifesolve --check PROBLEMS FIXTURE_DIR REPORT  compare with what is there
//
// --check fails (status 1) when a fixture or the report differs from what
// the solver finds now, or when the directory holds an SGF file that no
// problem writes.
#include <dirent.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "tools/lifesolve/lifesolve.h"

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

// The orientation of a problem without one of its own: from its name, so
// that adding a problem leaves the others as they are.
void orientation(const lifesolve::Problem& p, int* transform, bool* swap)
{
  unsigned h = 2166136261u;
  for (char c : p.name)
    h = (h ^ (unsigned char)c) * 16777619u;
  *transform = p.transform >= 0 ? p.transform : (int)(h % 8);
  *swap = p.swap >= 0 ? p.swap == 1 : ((h >> 3) & 1) != 0;
}

}  // namespace

int main(int argc, char** argv)
{
  bool check = argc == 5 && std::string(argv[1]) == "--check";
  if (argc != 4 && !check) {
    std::cerr << "usage: lifesolve [--check] PROBLEMS FIXTURE_DIR REPORT\n";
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
      "# Solutions of tools/lifesolve/problems.txt, written by lifesolve.\n"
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
    orientation(p, &transform, &swap);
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
