// The engine's layout.
//
// Its layers, read from its includes: every file under engine/ and
// the run-time part of patterns/ includes headers of its own layer or lower
// ones, written from the repository root.  The lines of
// engine/include_exceptions.txt name the few upward includes that are meant,
// each with its reason; a stale line fails too, so the list stays true.
//
// Layers, lowest first: board, reading, connect, patterns, analysis, owl,
// movegen, facade (the files directly in engine/).  utils/ lies below them
// all.  The analysis records header and the move-reason store header are
// blackboards every layer may include.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string root = SOURCE_DIR;

const std::vector<std::pair<std::string, int>> layer_folders = {
    {"utils/", -1},           {"engine/board/", 0},    {"engine/reading/", 1},
    {"engine/connect/", 2},   {"patterns/", 3},        {"engine/analysis/", 4},
    {"engine/owl/", 5},       {"engine/movegen/", 6},
};
const int facade = 7;
const int outside = 100;  // tools, tests, front end: never included by the engine

const std::set<std::string> everyone_may_include = {
    "engine/analysis/analysis.h",
    "engine/movegen/move_reasons.h",
};

// The layer of a file named from the repository root.
int layer_of(const std::string& path)
{
  for (const auto& folder : layer_folders)
    if (path.compare(0, folder.first.size(), folder.first) == 0)
      return folder.second;
  if (path.compare(0, 7, "engine/") == 0 && path.find('/', 7) == std::string::npos)
    return facade;
  return outside;
}

struct Include {
  std::string file;
  std::string header;
  int line;
};

// Every quoted include of the engine's sources and headers.
std::vector<Include> engine_includes(std::vector<std::string>* unknown_folders)
{
  std::vector<Include> found;
  const std::regex include_line("^\\s*#\\s*include\\s+\"([^\"]+)\"");
  for (const char* top : {"engine", "patterns"})
    for (const auto& entry : fs::recursive_directory_iterator(root + "/" + top)) {
      std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
        continue;
      std::string file = fs::relative(entry.path(), root).string();
      if (layer_of(file) == outside) {
        unknown_folders->push_back(file);
        continue;
      }
      std::ifstream in(entry.path());
      std::string text;
      int line = 0;
      while (std::getline(in, text)) {
        line++;
        std::smatch m;
        if (std::regex_search(text, m, include_line))
          found.push_back({file, m[1], line});
      }
    }
  return found;
}

// "FILE -> HEADER: reason" lines; comments start with '#'.  A line that is
// not of that form, or names an include an earlier line names already, goes
// to bad.
std::map<std::pair<std::string, std::string>, std::string> read_exceptions(
    std::istream& in, std::vector<std::string>* bad)
{
  std::map<std::pair<std::string, std::string>, std::string> list;
  const std::regex entry("^(\\S+) -> (\\S+): (.*\\S.*)$");
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty() || text[0] == '#')
      continue;
    std::smatch m;
    if (!std::regex_match(text, m, entry))
      bad->push_back("not \"FILE -> HEADER: reason\": " + text);
    else if (!list.emplace(std::make_pair(m[1], m[2]), m[3]).second)
      bad->push_back("listed twice: " + text);
  }
  return list;
}

std::map<std::pair<std::string, std::string>, std::string> exceptions(std::vector<std::string>* bad)
{
  std::ifstream in(root + "/engine/include_exceptions.txt");
  EXPECT_TRUE(in.good()) << "engine/include_exceptions.txt is missing";
  return read_exceptions(in, bad);
}

TEST(IncludeDirection, EveryEngineFileSitsInALayerFolder)
{
  std::vector<std::string> unknown;
  engine_includes(&unknown);
  EXPECT_TRUE(unknown.empty()) << "not in a layer folder: " << unknown.front();
}

TEST(IncludeDirection, IncludesAreWrittenFromTheRepositoryRoot)
{
  std::vector<std::string> unknown;
  for (const Include& inc : engine_includes(&unknown))
    EXPECT_TRUE(fs::exists(root + "/" + inc.header))
        << inc.file << ":" << inc.line << " includes \"" << inc.header
        << "\", which is no file under the repository root";
}

TEST(IncludeDirection, NoUpwardIncludeButTheListedOnes)
{
  std::vector<std::string> bad_lines;
  auto allowed = exceptions(&bad_lines);
  for (const std::string& line : bad_lines)
    ADD_FAILURE() << "engine/include_exceptions.txt: " << line;

  std::vector<std::string> unknown;
  std::set<std::pair<std::string, std::string>> used;
  for (const Include& inc : engine_includes(&unknown)) {
    if (everyone_may_include.count(inc.header) || layer_of(inc.header) <= layer_of(inc.file)
        || !fs::exists(root + "/" + inc.header))
      continue;
    if (allowed.count({inc.file, inc.header})) {
      used.insert({inc.file, inc.header});
      continue;
    }
    ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.header
                  << " of a higher layer; call down, or add the include with its reason"
                     " to engine/include_exceptions.txt";
  }
  for (const auto& entry : allowed)
    EXPECT_TRUE(used.count(entry.first))
        << "engine/include_exceptions.txt lists " << entry.first.first << " -> "
        << entry.first.second << ", which is no upward include (any more): drop the line";
}

// The checker itself: an include listed twice (with the same reason or
// another) and a line without its reason are refused.
TEST(IncludeDirection, ExceptionListRefusesRepeatsAndMalformedLines)
{
  std::istringstream text(
      "# comment\n"
      "engine/a/x.cpp -> engine/b/y.h: first reason\n"
      "engine/a/x.cpp -> engine/b/z.h: another header\n"
      "engine/a/x.cpp -> engine/b/y.h: first reason\n"
      "engine/a/x.cpp -> engine/b/z.h: a second reason\n"
      "engine/a/w.cpp -> engine/b/y.h:\n");
  std::vector<std::string> bad;
  auto list = read_exceptions(text, &bad);
  EXPECT_EQ(2u, list.size());
  ASSERT_EQ(3u, bad.size());
  EXPECT_EQ("listed twice: engine/a/x.cpp -> engine/b/y.h: first reason", bad[0]);
  EXPECT_EQ("listed twice: engine/a/x.cpp -> engine/b/z.h: a second reason", bad[1]);
  EXPECT_EQ(0u, bad[2].find("not "));
}

// The checker itself: layers by folder, the facade at the top.
TEST(IncludeDirection, LayersByFolder)
{
  EXPECT_LT(layer_of("utils/sgftree.h"), layer_of("engine/board/board.h"));
  EXPECT_LT(layer_of("engine/board/board.h"), layer_of("engine/reading/reading.h"));
  EXPECT_LT(layer_of("engine/connect/readconnect.h"), layer_of("patterns/matchpat.h"));
  EXPECT_LT(layer_of("patterns/db/databases.h"), layer_of("engine/analysis/worm.h"));
  EXPECT_LT(layer_of("engine/owl/owl.h"), layer_of("engine/movegen/genmove.h"));
  EXPECT_LT(layer_of("engine/movegen/genmove.h"), layer_of("engine/mokan.h"));
  EXPECT_EQ(outside, layer_of("tools/harness/gtp/gtp_vertex.h"));
  EXPECT_EQ(outside, layer_of("engine/misc/x.h"));
}

}  // namespace
