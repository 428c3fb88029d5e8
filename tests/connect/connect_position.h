// The connection suite's positions (tests/connect/fixtures) for the tests
// and the benchmark that read them in process: the position on the board
// and the two strings its root comment names ("strings: C3 E3").  The
// expectations are checked through the driver by the fixture runner.
#ifndef TESTS_CONNECT_CONNECT_POSITION_H
#define TESTS_CONNECT_CONNECT_POSITION_H

#include <string>
#include <vector>

#include "tests/support/sgf_fixture.h"

struct ConnectPosition {
  std::string name;
  int str1 = 0;
  int str2 = 0;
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
