// Whole matches through the runner: the reference players against each
// other, and a scripted player that plays fixed moves and misbehaves on
// request, so that every way a game can end is seen from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e.h"
#include "tools/harness/match/rules_board.h"
#include "utils/sgftree.h"

using namespace gomatch;

namespace {

std::string script(const std::string &args)
{
  return std::string(SCRIPT_PLAYER) + " " + args;
}

std::string ref(const std::string &args)
{
  return std::string(REFPLAYER) + " " + args;
}

e2e::Result gomatch(const std::vector<std::string> &args, int timeout_ms = 120000)
{
  e2e::Run run;
  run.program = GOMATCH;
  run.args = args;
  run.timeout_ms = timeout_ms;
  e2e::TempDir scratch("gomatch");
  run.scratch = scratch.path();
  return e2e::run(run);
}

// The result and the rest of the line of game 1.
std::string game_line(const std::string &out, int game = 1)
{
  std::string tag = "game " + std::to_string(game) + ": ";
  size_t at = out.find(tag);
  if (at == std::string::npos)
    return "";
  return out.substr(at, out.find('\n', at) - at);
}

struct FaultCase {
  const char *name;
  std::string a, b;          // the two programs; A plays black
  std::vector<std::string> extra;
  const char *result;        // as in the record: "W+F" and so on
  const char *says;          // words the game's line must hold
};

TEST(Gomatch, EveryWayAGameEnds)
{
  const FaultCase cases[] = {
    {"a move on a stone", script("--moves 'C3 C3'"), script("--moves D4"), {},
     "W+F", "illegal move: A played C3 as black (occupied point)"},
    {"suicide", script("--moves 'A2 B1'"), script("--moves 'E5 A1'"), {},
     "B+F", "illegal move: B played A1 as white (suicide)"},
    {"ko recaptured at once", script("--moves 'C4 B3 C2 pass D3'"),
     script("--moves 'D4 C3 D2 E3 C3'"), {}, "B+F", "(ko recapture)"},
    {"a ko retaken after a move elsewhere is fine",
     script("--moves 'C4 B3 C2 pass D3 A5'"), script("--moves 'D4 C3 D2 E3 A1 C3'"), {},
     "", "scored: two passes"},
    {"a word that is no move", script("--moves Z9"), script(""), {}, "W+F",
     "protocol error: A answered genmove with \"Z9\""},
    {"resignation", script("--moves 'C3 resign'"), script(""), {}, "W+R", "resigned"},
    {"a crash", script("--moves 'C3 C4' --crash-at 2"), script(""), {}, "W+F",
     "crash: A ended during \"genmove black\""},
    {"no answer in time", script("--hang-at 1"), script(""), {"--move-time", "1"}, "W+T",
     "time-out: A gave no answer to \"genmove black\" within 1 s"},
    {"an answer outside the protocol", script("--garble-at 1"), script(""), {}, "W+F",
     "protocol error: A answered \"genmove black\" with \"thinking...\""},
    {"a legal move refused", script("--moves C3"), script("--refuse-play-at 1"), {}, "B+F",
     "protocol error: B refused \"play black C3\""},
    {"a program that cannot start", "/nonexistent/program", script(""), {}, "W+F", "crash: A"},
  };
  for (const FaultCase &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"-a", c.a, "-b", c.b, "--size", "5", "--komi", "0.5",
                                     "--games", "1", "--no-alternate"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    e2e::Result r = gomatch(args);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string line = game_line(r.out);
    if (*c.result) {
      EXPECT_NE(line.find(std::string(", ") + c.result + ","), std::string::npos) << line;
    }
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    // With --strict a fault makes the run fail.
    args.push_back("--strict");
    bool fault = std::string(c.result) == "W+F" || std::string(c.result) == "B+F" ||
                 std::string(c.result) == "W+T";
    EXPECT_EQ(gomatch(args).status, fault ? 1 : 0);
  }
}

TEST(Gomatch, ScoringWithAgreedOrSettledDeadStones)
{
  // 5x5: Black's wall on C, White's on D, and a White stone at A3 inside
  // Black's area; then both pass.
  std::string black = "--moves 'C1 C2 C3 C4 C5'";
  std::string white = "--moves 'D1 D2 D3 D4 D5 A3'";
  struct {
    const char *name;
    std::string a_dead, b_dead;  // "-" for no final_status_list
    const char *result;
    const char *scoring;
  } cases[] = {
    {"both call A3 dead", "A3", "A3", "B+4.5", "dead stones agreed by both programs (1)"},
    {"both call nothing dead", "", "", "W+6.5", "dead stones agreed by both programs (0)"},
    {"they disagree", "A3", "", nullptr, "the programs disagree on dead stones"},
    {"one cannot tell", "A3", "-", nullptr, "not both programs list dead stones"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto with_dead = [](const std::string &moves, const std::string &dead) {
      return script(moves + (dead == "-" ? "" : " --dead '" + dead + "'"));
    };
    e2e::Result r = gomatch({"-a", with_dead(black, c.a_dead), "-b", with_dead(white, c.b_dead),
                             "--size", "5", "--komi", "0.5", "--games", "1", "--no-alternate"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string line = game_line(r.out);
    EXPECT_NE(line.find("14 moves, scored: two passes"), std::string::npos) << line;
    if (c.result) {
      EXPECT_NE(line.find(std::string(", ") + c.result + ","), std::string::npos) << line;
    }
    EXPECT_NE(line.find(c.scoring), std::string::npos) << line;
  }
}

// Replays a saved game with the referee's rules: the moves, the result and
// who played black.
struct SavedGame {
  int moves = 0;
  std::string result, black, white;
  bool legal = true;
};

SavedGame replay(const std::string &path, int size)
{
  SavedGame g;
  SGFNode *root = readsgffile(path.c_str());
  if (!root) {
    g.legal = false;
    return g;
  }
  char *text;
  if (sgfGetCharProperty(root, "RE", &text))
    g.result = text;
  if (sgfGetCharProperty(root, "PB", &text))
    g.black = text;
  if (sgfGetCharProperty(root, "PW", &text))
    g.white = text;
  RulesBoard b(size);
  for (SGFNode *n = root->child; n; n = n->child)
    for (SGFProperty *p = n->props; p; p = p->next)
      if (p->name == SGF_NAME('B', ' ') || p->name == SGF_NAME('W', ' ')) {
        g.moves++;
        int point = b.parse_sgf_point(p->value);
        if (point < 0 || b.play(p->name == SGF_NAME('B', ' ') ? BLACK : WHITE, point) != Verdict::LEGAL)
          g.legal = false;
      }
  sgfFreeNode(root);
  return g;
}

TEST(Gomatch, MonteCarloBeatsRandomAndTheGamesAreSaved)
{
  e2e::TempDir dir("gomatch-sgf");
  e2e::Result r = gomatch({"-a", ref("montecarlo --playouts 300"), "-b", ref("random"),
                           "--size", "9", "--games", "4", "--sgf", dir.path(), "--log",
                           dir / "moves.tsv"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nwins +4 +0\n"))) << r.out;
  std::string log = e2e::read_file(dir / "moves.tsv");
  for (int g = 1; g <= 4; g++) {
    SCOPED_TRACE(g);
    char name[32];
    snprintf(name, sizeof(name), "game-%03d.sgf", g);
    SavedGame saved = replay(dir / name, 9);
    EXPECT_TRUE(saved.legal);
    // Colours alternate, A first; the winner is the Monte-Carlo player.
    bool a_black = g % 2 == 1;
    EXPECT_EQ(saved.black, a_black ? "ref-montecarlo" : "ref-random");
    EXPECT_EQ(saved.white, a_black ? "ref-random" : "ref-montecarlo");
    EXPECT_EQ(saved.result.substr(0, 2), a_black ? "B+" : "W+");
    // The game's line and the move log count the same moves.
    std::string line = game_line(r.out, g);
    EXPECT_NE(line.find(", " + std::to_string(saved.moves) + " moves,"), std::string::npos)
        << line;
    int logged = 0;
    std::istringstream in(log);
    std::string row;
    while (std::getline(in, row))
      logged += row.rfind(std::to_string(g) + "\t", 0) == 0;
    EXPECT_EQ(logged, saved.moves);
  }
}

TEST(Gomatch, SameSeedSameGamesOtherSeedOtherGames)
{
  auto games = [](const std::string &seed) {
    e2e::TempDir dir("gomatch-seed");
    e2e::Result r = gomatch({"-a", ref("greedy"), "-b", ref("montecarlo --playouts 50"),
                             "--size", "7", "--games", "2", "--seed", seed, "--sgf",
                             dir.path()});
    EXPECT_EQ(r.status, 0);
    // The moves only: the header names the seed.
    std::string moves;
    for (const char *name : {"game-001.sgf", "game-002.sgf"}) {
      std::string text = e2e::read_file(dir / name);
      moves += text.substr(std::min(text.size(), text.find("\n;")));
    }
    return moves;
  };
  std::string first = games("5");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(games("5"), first);
  EXPECT_NE(games("6"), first);
}

// A deadline stops a long run between games: none starts after it, and the
// report counts the games that were played.
TEST(Gomatch, NoGameStartsAfterTheDeadline)
{
  e2e::Result r = gomatch({"-a", ref("random"), "-b", ref("random"), "--size", "5",
                           "--games", "3", "--deadline", "1"});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(game_line(r.out), "");
  EXPECT_NE(r.out.find("deadline reached: 0 of 3 games played"), std::string::npos) << r.out;

  r = gomatch({"-a", ref("random"), "-b", ref("random"), "--size", "5", "--games", "2",
               "--deadline", "99999999999"});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(game_line(r.out, 2), "") << r.out;
  EXPECT_EQ(r.out.find("deadline reached"), std::string::npos) << r.out;
}

TEST(Gomatch, CountersFromTheNodesCommand)
{
  e2e::TempDir dir("gomatch-nodes");
  e2e::Result r = gomatch({"-a", script("--moves 'C3 C4 C5' --nodes"), "-b", script(""),
                           "--size", "5", "--games", "1", "--no-alternate", "--log",
                           dir / "moves.tsv"});
  ASSERT_EQ(r.status, 0) << r.out;
  // After genmove k it reports "reading k owl 1": k = 1, 2, 3, then 4 for
  // the pass that ends its script.
  EXPECT_NE(r.out.find("A counters per move (median/worst): owl 1/1, reading 2.5/4"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("B counters per move (median/worst): -"), std::string::npos);
  std::string log = e2e::read_file(dir / "moves.tsv");
  EXPECT_NE(log.find("1\t1\tA\tB\tC3\t"), std::string::npos) << log;
  EXPECT_NE(log.find("\towl=1,reading=1\n"), std::string::npos) << log;

  // Our driver answers `nodes` with a bare count and `owl_nodes` apart.
  r = gomatch({"-a", script("--moves 'C3 C4 C5' --driver-nodes"), "-b", script(""), "--size",
               "5", "--games", "1", "--no-alternate"});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("A counters per move (median/worst): nodes 2.5/4, owl 25/40"),
            std::string::npos) << r.out;
}

TEST(Gomatch, StartsFromAPosition)
{
  e2e::TempDir dir("gomatch-position");
  // The ko shape of the rule cases, White to move after Black took at D3.
  e2e::write_file(dir / "ko.sgf",
                  "(;GM[1]FF[4]SZ[5]AB[cb][bc][cd]AW[db][ec][dd];W[cc];B[dc])");
  e2e::Result r = gomatch({"-a", script(""), "-b", script("--moves C3"), "--position",
                           dir / "ko.sgf", "--games", "1", "--no-alternate", "--sgf",
                           dir.path()});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(game_line(r.out).find("B+F, 0 moves, illegal move: B played C3 as white (ko recapture)"),
            std::string::npos) << r.out;
  std::string saved = e2e::read_file(dir / "game-001.sgf");
  EXPECT_NE(saved.find("SZ[5]"), std::string::npos);
  EXPECT_NE(saved.find("AB[cb][bc][dc][cd]AW[db][ec][dd]PL[W]"), std::string::npos) << saved;

  // A position that is not one: White's C3 has no liberty.
  e2e::write_file(dir / "bad.sgf", "(;GM[1]FF[4]SZ[5]AB[cb][bc][cd][dc]AW[cc])");
  r = gomatch({"-a", script(""), "-b", script(""), "--position", dir / "bad.sgf"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("AW[cc]: suicide"), std::string::npos) << r.err;
}

}  // namespace
