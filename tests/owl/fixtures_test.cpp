// The life-and-death fixtures through the engine's test driver, at levels 5
// and 10: each SGF file of fixtures/ holds a position and, in its root
// comment,
//   target: C3          a stone of the dragon in question
//   attack: 5 B1        owl_attack's code and the acceptable moves (none
//   defend: 5 B1 A1     listed: any move; "-": not asked)
//   levels: 10          the levels to read at (default 5 and 10)
//   known_miss: defend  questions the reader answers wrong today: a wrong
//                       answer is listed as a known miss, a right one as
//                       fixed (drop the key then); neither fails
// Every other reply must carry the expected code and, for a non-zero code,
// one of the acceptable moves.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "tests/support/gtp_driver.h"
#include "tests/support/sgf_fixture.h"

namespace {

struct OwlFixture {
  std::string file;
  int target = 0;
  FixtureExpectation attack;
  FixtureExpectation defend;
  std::vector<int> levels = {5, 10};
  std::vector<std::string> attack_moves;
  std::vector<std::string> defend_moves;
  std::string target_name;
  bool attack_known_miss = false;
  bool defend_known_miss = false;
};

bool read_fixture(const std::string &file, OwlFixture *f, std::string *error)
{
  std::vector<std::pair<std::string, std::string>> fields;
  if (!load_sgf_fixture(file, &fields, error))
    return false;
  f->file = file;
  for (const auto &kv : fields) {
    std::istringstream value(kv.second);
    if (kv.first == "target") {
      value >> f->target_name;
      f->target = fixture_point(f->target_name);
    }
    else if (kv.first == "attack" || kv.first == "defend") {
      FixtureExpectation *e = kv.first == "attack" ? &f->attack : &f->defend;
      if (!parse_fixture_expectation(kv.second, e)) {
        *error = file + ": bad " + kv.first + " line:" + kv.second;
        return false;
      }
    }
    else if (kv.first == "known_miss") {
      std::string question;
      while (value >> question) {
        if (question == "attack")
          f->attack_known_miss = true;
        else if (question == "defend")
          f->defend_known_miss = true;
        else {
          *error = file + ": unknown question in known_miss: " + question;
          return false;
        }
      }
    }
    else if (kv.first == "levels") {
      f->levels.clear();
      int l;
      while (value >> l)
        f->levels.push_back(l);
    }
    else {
      // A misspelt question would otherwise ask nothing and pass.
      *error = file + ": unknown key '" + kv.first + "'";
      return false;
    }
  }
  if (f->target <= 0 || !IS_STONE(board[f->target])) {
    *error = file + ": the target is no stone";
    return false;
  }
  for (int m : f->attack.moves)
    f->attack_moves.push_back(fixture_point_name(m));
  for (int m : f->defend.moves)
    f->defend_moves.push_back(fixture_point_name(m));
  return true;
}

// Whether "= CODE MOVE" meets the expectation.
bool reply_right(const std::string &reply, const FixtureExpectation &e,
                 const std::vector<std::string> &moves)
{
  std::istringstream in(reply);
  std::string equals;
  int code = -1;
  std::string move;
  in >> equals >> code >> move;
  if (equals != "=" || code != e.code)
    return false;
  if (code == 0 || moves.empty())
    return true;
  for (const std::string &m : moves)
    if (m == move)
      return true;
  return false;
}

// A reply against the expectation; a known miss is only listed.
void check_reply(const std::string &reply, const FixtureExpectation &e,
                 const std::vector<std::string> &moves, bool known_miss,
                 const std::string &what)
{
  bool right = reply_right(reply, e, moves);
  if (known_miss)
    std::printf("%s %s: %s\n", right ? "FIXED" : "KNOWN MISS", what.c_str(),
                reply.c_str());
  else
    EXPECT_TRUE(right) << what << ": " << reply;
}

TEST(OwlFixtures, ThroughTheDriver)
{
  std::vector<std::string> files = fixture_files(OWL_FIXTURES);
  ASSERT_FALSE(files.empty());
  std::vector<OwlFixture> fixtures;
  std::string script;
  for (const std::string &file : files) {
    OwlFixture f;
    std::string error;
    ASSERT_TRUE(read_fixture(file, &f, &error)) << error;
    for (int l : f.levels) {
      script += "loadsgf " + file + "\nlevel " + std::to_string(l) + "\n";
      script += "owl_attack " + f.target_name + "\n";
      script += "owl_defend " + f.target_name + "\n";
    }
    fixtures.push_back(f);
  }
  std::vector<std::string> replies =
      gtp_replies(run_gtp_driver(GTP_DRIVER, script));
  size_t k = 0;
  for (const OwlFixture &f : fixtures)
    for (int l : f.levels) {
      SCOPED_TRACE(f.file + " at level " + std::to_string(l));
      ASSERT_LT(k + 3, replies.size());
      EXPECT_EQ("=", replies[k].substr(0, 1)) << replies[k];
      EXPECT_EQ("=", replies[k + 1]);
      std::string where = f.file + " at level " + std::to_string(l);
      if (f.attack.present)
        check_reply(replies[k + 2], f.attack, f.attack_moves,
                    f.attack_known_miss, "owl_attack " + where);
      if (f.defend.present)
        check_reply(replies[k + 3], f.defend, f.defend_moves,
                    f.defend_known_miss, "owl_defend " + where);
      k += 4;
    }
  EXPECT_EQ(k, replies.size());
}

}  // namespace
