// fixture_runner: runs a suite of SGF fixtures through the engine's test
// driver and checks the driver's answers against the expectations each
// fixture's root comment holds (the format is in engine/README.md, "Fixture
// suites").
//
//   fixture_runner --driver PATH [--level N] [--min COUNT] DIRECTORY|FILE...
//
// Every .sgf file of the directories (in name order) and every file named
// is loaded with
// "loadsgf"; for each question key of its root comment the matching driver
// command is asked about the fixture's subject, and the reply is checked;
// the position's hash must be the same after the questions as before.  The
// suite fails on any wrong answer, on a malformed fixture or an unknown key,
// and when it has fewer than COUNT fixtures.  Exit status 0 when everything
// holds, 1 otherwise; one line per failure on standard output.
//
// A new kind of question is one line of the table `questions` below.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/fixture_key.h"
#include "tests/support/gtp_driver.h"
#include "utils/sgftree.h"

namespace {

// ---- How a reply is compared with an expectation --------------------------

enum Check {
  // "CODE [MOVE...]": the reply's first word is the result code; when the
  // expected code is not 0 and moves are listed, the reply's move must be
  // one of them.
  CODE_AND_MOVE,
  // "WORD...": the reply starts with these words (a status, an eye value).
  WORDS,
  // "MOVE...": the reply is one of these moves.
  MOVE_IN,
  // "WORD...": the reply is these words and nothing more (an eye value
  // with its vital points, or without any).
  EXACT,
  // "CODE CODE [MOVE...]": a race's two result codes; when either is not 0
  // and moves are listed, the reply's move must be one of them.  A reply
  // marked uncertain fails.
  RACE,
};

bool matches(Check check, const std::vector<std::string>& expected,
             const std::vector<std::string>& reply)
{
  switch (check) {
  case CODE_AND_MOVE:
    if (reply.empty() || reply[0] != expected[0])
      return false;
    if (expected[0] == "0" || expected.size() == 1)
      return true;
    return reply.size() >= 2
           && std::find(expected.begin() + 1, expected.end(), reply[1]) != expected.end();
  case WORDS:
    return reply.size() >= expected.size()
           && std::equal(expected.begin(), expected.end(), reply.begin());
  case MOVE_IN:
    return reply.size() == 1
           && std::find(expected.begin(), expected.end(), reply[0]) != expected.end();
  case EXACT:
    return reply == expected;
  case RACE:
    if (expected.size() < 2 || reply.size() != 3 || reply[0] != expected[0]
        || reply[1] != expected[1])
      return false;
    if ((expected[0] == "0" && expected[1] == "0") || expected.size() == 2)
      return true;
    return std::find(expected.begin() + 2, expected.end(), reply[2]) != expected.end();
  }
  return false;
}

// ---- The questions --------------------------------------------------------

// A question key of the root comment, the driver command that answers it,
// the key naming what it is asked about (its words follow the command) and
// how its reply is checked.
struct Question {
  const char* key;
  const char* command;
  const char* subject;
  Check check;
};

const Question questions[] = {
    {"attack", "attack", "target", CODE_AND_MOVE},
    {"defend", "defend", "target", CODE_AND_MOVE},
    {"connect", "connect", "strings", CODE_AND_MOVE},
    {"disconnect", "disconnect", "strings", CODE_AND_MOVE},
    {"eye", "eval_eye", "point", EXACT},
    {"owl_attack", "owl_attack", "target", CODE_AND_MOVE},
    {"owl_defend", "owl_defend", "target", CODE_AND_MOVE},
    {"semeai", "analyze_semeai", "dragons", RACE},
    {"tactical_semeai", "tactical_analyze_semeai", "dragons", RACE},
    {"reg_genmove", "reg_genmove", "color", MOVE_IN},
};

const Question* find_question(const std::string& key)
{
  for (const Question& q : questions)
    if (key == q.key)
      return &q;
  return nullptr;
}

// Keys that are no question: what questions are asked about, the level a
// fixture is read at ("level: N", else the suite's), "proven", the
// claims the tactical suite's exhaustive search confirms in process
// (tests/reading/proof_test.cpp), and "known_miss", the questions of the
// fixture the engine is known to answer wrong today (a wrong answer to
// them is listed as a known miss, a right one as fixed; neither fails).
bool is_setting(const std::string& key)
{
  if (key == "level" || key == "proven" || key == "known_miss")
    return true;
  for (const Question& q : questions)
    if (key == q.subject)
      return true;
  return false;
}

// ---- Fixtures -------------------------------------------------------------

std::vector<std::string> words_of(const std::string& text)
{
  std::istringstream in(text);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) {
    for (char& c : w)
      c = char(toupper((unsigned char)c));
    words.push_back(w);
  }
  return words;
}

struct Fixture {
  std::string path;
  std::string name;
  std::map<std::string, std::string> fields;
  std::vector<std::string> keys;  // in file order
};

// The root comment's "key: value" lines; other lines describe the position.
bool read_fixture(const std::string& path, Fixture* f, std::string* error)
{
  f->path = path;
  f->name = path.substr(path.find_last_of('/') + 1);
  SGFTree tree;
  sgftree_clear(&tree);
  if (!sgftree_readfile(&tree, path.c_str())) {
    *error = "cannot read the file";
    return false;
  }
  char* comment = nullptr;
  sgfGetCharProperty(tree.root, "C", &comment);
  std::istringstream lines(comment ? comment : "");
  sgftree_free(&tree);
  std::string line;
  while (std::getline(lines, line)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0)
      continue;
    std::string key = line.substr(0, colon);
    if (!is_fixture_key(key))
      continue;
    if (!find_question(key) && !is_setting(key)) {
      *error = "unknown key '" + key + "'";
      return false;
    }
    if (f->fields.count(key)) {
      *error = "key '" + key + "' given twice";
      return false;
    }
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t\r") + 1);
    f->fields[key] = value;
    f->keys.push_back(key);
  }
  for (const std::string& key : f->keys) {
    const Question* q = find_question(key);
    if (q && words_of(f->fields[q->subject]).empty()) {
      *error = "'" + key + "' without '" + q->subject + "'";
      return false;
    }
    if (q && words_of(f->fields[key]).empty()) {
      *error = "'" + key + "' expects nothing (write '-' for that)";
      return false;
    }
  }
  return true;
}

bool is_sgf(const std::string& name)
{
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".sgf") == 0;
}

// The .sgf files of a directory in name order, or the file itself; false
// when the path is neither a directory nor an .sgf file.
bool sgf_files(const std::string& path, std::vector<std::string>* files)
{
  DIR* dir = opendir(path.c_str());
  if (!dir) {
    files->push_back(path);
    return is_sgf(path);
  }
  std::vector<std::string> found;
  while (dirent* e = readdir(dir))
    if (is_sgf(e->d_name))
      found.push_back(path + "/" + e->d_name);
  closedir(dir);
  std::sort(found.begin(), found.end());
  files->insert(files->end(), found.begin(), found.end());
  return true;
}

// ---- The driver -------------------------------------------------------------

// The driver's replies: success, the text after the status, its words.
struct Reply {
  bool ok;
  std::string text;
  std::vector<std::string> words;
};

std::vector<Reply> ask_driver(const std::string& driver, const std::string& script)
{
  std::vector<Reply> replies;
  for (const std::string& r : gtp_replies(run_gtp_driver(driver, script))) {
    std::string text = r.size() > 2 ? r.substr(2) : "";
    replies.push_back({!r.empty() && r[0] == '=', text, words_of(text)});
  }
  return replies;
}

int usage(const char* program)
{
  fprintf(stderr, "usage: %s --driver PATH [--level N] [--min COUNT] DIRECTORY|FILE...\n",
          program);
  return 2;
}

}  // namespace

int main(int argc, char** argv)
{
  std::string driver;
  std::vector<std::string> paths;
  int level = -1;
  size_t min_count = 0;
  for (int k = 1; k < argc; k++) {
    std::string a = argv[k];
    if (a == "--driver" && k + 1 < argc)
      driver = argv[++k];
    else if (a == "--level" && k + 1 < argc)
      level = atoi(argv[++k]);
    else if (a == "--min" && k + 1 < argc)
      min_count = strtoul(argv[++k], nullptr, 10);
    else if (a[0] != '-')
      paths.push_back(a);
    else
      return usage(argv[0]);
  }
  if (driver.empty() || paths.empty())
    return usage(argv[0]);
  std::string suite = paths[0];
  int failures = 0;
  std::vector<std::string> files;
  for (const std::string& p : paths)
    if (!sgf_files(p, &files)) {
      printf("FAIL %s: neither a directory nor an .sgf file\n", p.c_str());
      files.pop_back();
      failures++;
    }

  std::vector<Fixture> fixtures;
  for (const std::string& path : files) {
    Fixture f;
    std::string error;
    if (read_fixture(path, &f, &error))
      fixtures.push_back(f);
    else {
      printf("FAIL %s: %s\n", path.c_str(), error.c_str());
      failures++;
    }
  }
  if (fixtures.size() + failures < min_count) {
    printf("FAIL %s: %zu fixtures, fewer than %zu\n", suite.c_str(),
           fixtures.size() + failures, min_count);
    failures++;
  }

  // One script for the suite; each command's place in it is remembered.
  struct Asked {
    const Fixture* fixture;
    std::string key;  // empty for the set-up commands
    std::string command;
  };
  std::vector<Asked> asked;
  std::string script;
  auto add = [&](const Fixture* f, const std::string& key, const std::string& command) {
    asked.push_back({f, key, command});
    script += command + "\n";
  };
  for (const Fixture& f : fixtures) {
    int lev = f.fields.count("level") ? atoi(f.fields.at("level").c_str()) : level;
    if (lev >= 0)
      add(&f, "", "level " + std::to_string(lev));
    add(&f, "", "loadsgf " + f.path);
    add(&f, "", "board_hash");
    for (const std::string& key : f.keys)
      if (const Question* q = find_question(key))
        add(&f, key, std::string(q->command) + " " + f.fields.at(q->subject));
    add(&f, "", "board_hash");
  }

  std::vector<Reply> replies = ask_driver(driver, script);
  if (replies.size() != asked.size()) {
    printf("FAIL %s: %zu replies to %zu commands (did the driver stop?)\n", suite.c_str(),
           replies.size(), asked.size());
    return 1;
  }
  int questions_asked = 0, known_misses = 0, fixed = 0;
  std::string hash_before;
  for (size_t k = 0; k < asked.size(); k++) {
    const Asked& a = asked[k];
    const Reply& r = replies[k];
    const std::string& name = a.fixture->name;
    if (!r.ok) {
      printf("FAIL %s: '%s' refused: %s\n", name.c_str(), a.command.c_str(), r.text.c_str());
      failures++;
      continue;
    }
    if (a.command == "board_hash") {
      std::string hash = r.words.empty() ? "" : r.words[0];
      if (k + 1 < asked.size() && asked[k + 1].fixture == a.fixture)
        hash_before = hash;
      else if (hash != hash_before) {
        printf("FAIL %s: the questions changed the position\n", name.c_str());
        failures++;
      }
      continue;
    }
    if (a.key.empty())
      continue;
    questions_asked++;
    std::vector<std::string> expected = words_of(a.fixture->fields.at(a.key));
    if (expected.size() == 1 && expected[0] == "-")
      continue;
    bool right = matches(find_question(a.key)->check, expected, r.words);
    std::vector<std::string> misses;
    if (a.fixture->fields.count("known_miss"))
      misses = words_of(a.fixture->fields.at("known_miss"));
    bool known = std::count(misses.begin(), misses.end(), words_of(a.key)[0]) > 0;
    if (known) {
      printf("%s %s: '%s' answered %s, expected %s\n", right ? "FIXED" : "KNOWN MISS",
             name.c_str(), a.command.c_str(), r.text.c_str(),
             a.fixture->fields.at(a.key).c_str());
      (right ? fixed : known_misses)++;
    } else if (!right) {
      printf("FAIL %s: '%s' answered %s, expected %s\n", name.c_str(), a.command.c_str(),
             r.text.c_str(),
             a.fixture->fields.at(a.key).c_str());
      failures++;
    }
  }
  printf("%s: %zu fixtures, %d questions, %d failures", suite.c_str(), fixtures.size(),
         questions_asked, failures);
  if (known_misses || fixed)
    printf(", %d known misses, %d fixed", known_misses, fixed);
  printf("\n");
  return failures ? 1 : 0;
}
