// lifesolve: an exhaustive solver for enclosed life-and-death problems.
//
// A problem is a corner or side shape drawn on part of a board.  Every
// point the drawing leaves out belongs to the attacker's surrounding wall,
// which the solver fills with stones and gives eyes so that it is alive
// whatever happens; play is allowed only on the drawn points.  The solver
// then reads every sequence to the end: the attack succeeds when the target
// string is captured, the defence when it never is (two passes in a row end
// the game; a seki counts as a defence).  Ko is read with threat budgets:
// a side with threats may retake a ko (repeat a position of the current
// line) by spending one.
//
// Result codes are those of the engine's readers: 5 success, 4 success in a
// ko the opponent must find the first threat for, 1 success only in a ko
// this side needs the first threat for, 0 failure.
#ifndef TOOLS_LIFESOLVE_LIFESOLVE_H
#define TOOLS_LIFESOLVE_LIFESOLVE_H

#include <cstdint>
#include <string>
#include <vector>

namespace lifesolve {

// A problem as written in the problem file.
struct Problem {
  std::string name;
  std::string note;            // the position's description (SGF comment)
  int size = 9;                // board size
  int at_row = 0, at_col = 0;  // where the drawing's top-left point lies
  int target_row = -1, target_col = -1;  // in drawing coordinates; -1: largest X string
  int transform = -1;          // 0..7 orientation of the written SGF; -1: from the index
  int swap = -1;               // 1: X is White in the SGF; -1: from the index
  bool ask_attack = true, ask_defend = true;
  std::vector<std::string> diagram;
  int line = 0;                // line of 'problem' in its file
};

// Drawing characters: X the defender's stone, O an attacker stone that can
// be captured, '.' an empty point where play is allowed, '#' a point of the
// attacker's living wall, ',' an empty point of the wall (an eye of it).
// Points outside the drawing are wall.

enum { EMPTY = 0, DEF = 1, ATT = 2 };

// The board a problem describes, before orientation.
struct Position {
  int size = 0;
  std::vector<int> stone;       // EMPTY, DEF, ATT per point (r * size + c)
  std::vector<bool> playable;   // a point of the drawing (not wall)
  std::vector<bool> wall;       // wall stone (alive, never captured)
  int target = -1;              // a point of the target string
  int ko_ban = -1;              // a ko the first mover may retake only with a threat
};

// The answer to one question.
struct Answer {
  int code = 0;                 // 5, 4, 1 or 0
  bool pass_does = false;       // passing reaches the code as well
  std::vector<int> moves;       // every first move that reaches the code
  long nodes = 0;
};

struct Solution {
  Answer attack, defend;
  bool asked_attack = true, asked_defend = true;
};

// Parses problem blocks; false with *error on a malformed file.
bool parse_problems(const std::string& text, const std::string& file,
                    std::vector<Problem>* out, std::string* error);

// Builds the board of a problem: wall filled in, its eyes chosen, the wall
// checked to be unconditionally alive.  False with *error when the drawing
// does not make an enclosed problem.
bool build_position(const Problem& p, Position* pos, std::string* error);

// The orientation (0-7) and colours the fixture of a problem is written
// in: the problem's own "orient", else one chosen by a hash of its name.
void problem_orientation(const Problem& p, int* transform, bool* swap);

// A position the problem reaches in play: the drawing's points take the
// stones listed (points of the written fixture, r * size + c, black and
// white); the wall stays.  False with *error when a stone stands on an
// eye of the wall or a defender stone on the wall.
bool place_stones(const Problem& p, const std::vector<int>& black,
                  const std::vector<int>& white, Position* pos, std::string* error);

// Reads a position exhaustively.  threats: the budget a side with threats
// gets when ko is read.
Solution solve(const Position& pos, bool ask_attack, bool ask_defend, int threats = 2);

// Point names in the written orientation.
int transform_point(int point, int size, int transform);
std::string point_name(int point, int size);     // "C3", GTP style
std::string sgf_point(int point, int size);      // "cg"

// The SGF fixture of a solved problem, in its orientation and colours.
std::string fixture_sgf(const Problem& p, const Position& pos, const Solution& s,
                        int transform, bool swap);

// One readable line block of the report.
std::string report_entry(const Problem& p, const Position& pos, const Solution& s,
                         int transform, bool swap);

}  // namespace lifesolve

#endif
