// Connection test positions in SGF: setup stones (AB, AW), moves along
// the main line (B, W), and in the root comment
//
//   strings: C3 E3        the two strings asked about
//   connect: 5 D3 D4      expected string_connect code and acceptable moves
//   disconnect: 0         expected disconnect code (moves as for connect)
//
// A code line without moves accepts any move; "PASS" stands for no move.
#ifndef TESTS_CONNECT_CONNECT_POSITION_H
#define TESTS_CONNECT_CONNECT_POSITION_H

#include <string>
#include <vector>

#include "tests/support/sgf_fixture.h"

struct ConnectPosition {
  std::string name;
  int str1 = 0;
  int str2 = 0;
  FixtureExpectation connect;
  FixtureExpectation disconnect;
};

// Starts the engine once per process and sets the reading depths.
void start_connect_engine();
bool load_connect_position(const std::string &path, ConnectPosition *pos,
                           std::string *error);
// The fixture files of the connection suite.
inline std::vector<std::string> connect_fixture_files()
{
  return fixture_files(CONNECT_FIXTURES);
}

#endif
