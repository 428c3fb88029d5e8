// Loading the tactical fixtures into this process, for the tests that read
// them in process (the suite itself runs through the driver,
// tests/support/fixture_runner), from SGF files: setup
// stones (AB, AW), moves along the main line (B, W), and the expectations
// in the root comment:
//
//   target: C3          the string asked about
//   attack: 5 C4        expected attack code and the acceptable moves
//   defend: 0           expected defence code (moves as for attack)
//   proven: attack      expectations an exhaustive search confirms
//                       (proof_test.cpp): "attack", "defend" or both
//
// A code line without moves accepts any move; "PASS" stands for no move.
#ifndef TESTS_READING_POSITION_LOADER_H
#define TESTS_READING_POSITION_LOADER_H

#include <string>
#include <vector>

#include "tests/reading/reading_setup.h"
#include "tests/support/sgf_fixture.h"

struct TacticalPosition {
  std::string name;
  int target = 0;
  FixtureExpectation attack;
  FixtureExpectation defend;
  std::string proven;
};

// Sets up the position of the file on the board; false with a message on
// a file that cannot be read or holds an illegal setup.
bool load_position(const std::string &path, TacticalPosition *pos,
                   std::string *error);


#endif
