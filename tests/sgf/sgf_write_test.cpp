// The writer: golden files for the header and a game with variations,
// results, failing writes, and read/write round trips of real records.
#include "sgf_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const int WHITE = 1;
const int BLACK = 2;

std::string golden(const char *name)
{
  return slurp(std::string(SGF_GOLDEN) + "/" + name);
}

// Set REGENERATE_GOLDEN=1 to rewrite a golden file after a deliberate change.
void expect_golden(const char *name, const std::string &text)
{
  if (getenv("REGENERATE_GOLDEN")) {
    FILE *f = fopen((std::string(SGF_GOLDEN) + "/" + name).c_str(), "w");
    fputs(text.c_str(), f);
    fclose(f);
  }
  EXPECT_EQ(text, golden(name)) << name;
}

TEST(SgfWrite, HeaderOfANewGame)
{
  SGFNode *root = sgfCreateHeaderNode(9, 6.5f);
  sgf_write_header(root, 1, 7, 6.5f, 5, 0);
  char *dt = nullptr;
  ASSERT_TRUE(sgfGetCharProperty(root, "DT", &dt));
  EXPECT_EQ(strlen(dt), 10u);
  EXPECT_EQ(dt[4], '-');
  sgfOverwriteProperty(root, "DT", "2026-01-02");
  expect_golden("header.sgf", write_to_string(root));

  // Without overwrite, existing GN, RU, DT and AP stay; KM and FF change.
  sgf_write_header(root, 0, 99, 0.5f, 3, 1);
  EXPECT_EQ(dump_tree(root),
            "(;SZ[9]KM[0.5]GN[Mokan 3.6 Random Seed 7 level 5]RU[Japanese]"
            "DT[2026-01-02]AP[Mokan:3.6]FF[4])");
  sgf_write_header(root, 1, 99, 0.5f, 3, 1);
  std::string head =
      "(;SZ[9]KM[0.5]GN[Mokan 3.6 Random Seed 99 level 3]RU[Chinese]DT[";
  EXPECT_EQ(dump_tree(root).substr(0, head.size()), head);

  // A komi the header's one decimal cannot hold is written in full.
  sgf_write_header(root, 0, 99, 3.25f, 3, 1);
  float komi = 0.0f;
  sgfGetFloatProperty(root, "KM", &komi);
  EXPECT_EQ(komi, 3.25f);
  sgfFreeNode(root);
}

TEST(SgfWrite, GameWithVariationsCommentsAndPasses)
{
  SGFTree tree;
  sgftree_clear(&tree);
  sgftreeCreateHeaderNode(&tree, 19, 5.5f);
  sgfAddProperty(tree.root, "PB", "Black [strong]");
  sgfAddProperty(tree.root, "PW", "White\\Weak");
  sgfAddProperty(tree.root, "DT", "2026-01-02");
  sgfAddProperty(tree.root, "AP", "Mokan:3.6");
  sgfAddProperty(tree.root, "FF", "4");
  sgfAddStone(tree.root, BLACK, 3, 3);
  sgfAddStone(tree.root, BLACK, 15, 15);
  sgftreeAddPlay(&tree, WHITE, 4, 4);
  sgftreeAddComment(&tree, "a comment with ] and [");
  sgftreeAddComment(&tree, "second comment");
  SGFNode *branch = tree.lastnode;
  for (int k = 0; k < 16; k++)
    sgftreeAddPlay(&tree, k % 2 ? WHITE : BLACK, k, 18 - k);
  sgftreeAddPlay(&tree, BLACK, -1, -1);
  sgftreeAddPlay(&tree, WHITE, -1, -1);
  // A second variation after the first white move, made the main line,
  // with a branch of its own.
  SGFNode *v = sgfAddPlay(branch, BLACK, 2, 2);
  sgfAddPlay(v, WHITE, 2, 3);
  sgfAddPlay(v, WHITE, 3, 2);
  sgfWriteResult(tree.root, 6.5f, 1);
  expect_golden("game.sgf", write_to_string(tree.root));
  sgftree_free(&tree);
}

TEST(SgfWrite, LongLinesBreakOnlyAfterAClosingBracket)
{
  SGFNode *root = sgfCreateHeaderNode(19, 0.0f);
  SGFNode *n = root;
  for (int k = 0; k < 100; k++)
    n = sgfAddPlay(n, k % 2 ? WHITE : BLACK, k % 19, (k * 7) % 19);
  sgfAddComment(n, std::string(150, 'c').c_str());
  std::string out = write_to_string(root);
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    std::string line = out.substr(start, end - start);
    if (end == std::string::npos || end + 1 == out.size())
      break;  // the last line holds the closing parenthesis
    // Every other line ends with a property, and was not yet longer than
    // 60 characters before that property.
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), ']') << line;
    size_t last = line.rfind('[');
    while (last > 0 && isupper((unsigned char) line[last - 1]))
      last--;
    if (last > 0 && line[last - 1] == ';')
      last--;
    EXPECT_LE(last, 60u) << line;
    start = end + 1;
  }
  sgfFreeNode(root);
}

TEST(SgfWrite, Results)
{
  struct Case {
    float score;
    const char *text;
  } cases[] = {
    {6.5f, "W+6.5"}, {-3.0f, "B+3.0"}, {0.0f, "0"}, {999.5f, "W+999.5"},
    {1000.0f, "W+R"}, {-2000.0f, "B+R"}, {-999.0f, "B+999.0"},
  };
  for (const Case &c : cases) {
    SGFNode *n = sgfNewNode();
    sgfWriteResult(n, c.score, 0);
    char *re = nullptr;
    ASSERT_TRUE(sgfGetCharProperty(n, "RE", &re));
    EXPECT_STREQ(re, c.text) << c.score;
    sgfWriteResult(n, 1.5f, 0);  // no overwrite: kept
    EXPECT_STREQ(n->props->value, c.text);
    sgfWriteResult(n, 1.5f, 1);
    EXPECT_STREQ(n->props->value, "W+1.5");
    EXPECT_EQ(n->props->next, nullptr);
    sgfFreeNode(n);
  }
}

std::vector<std::string> directory_entries(const std::string &dir)
{
  std::vector<std::string> names;
  DIR *d = opendir(dir.c_str());
  while (struct dirent *e = readdir(d))
    if (e->d_name[0] != '.')
      names.push_back(e->d_name);
  closedir(d);
  return names;
}

TEST(SgfWrite, FilesAreReplacedOnlyBySuccessfulWrites)
{
  std::string pattern = testing::TempDir() + "sgfwriteXXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back(0);
  ASSERT_NE(mkdtemp(name.data()), nullptr);
  std::string dir = name.data();
  std::string path = dir + "/game.sgf";
  SGFNode *root = sgfCreateHeaderNode(9, 6.5f);
  sgfAddPlay(root, BLACK, 4, 4);
  ASSERT_EQ(writesgf(root, path.c_str()), 1);
  std::string text = slurp(path);
  EXPECT_EQ(text.substr(0, 13), "(;GM[1]FF[4]\n");
  EXPECT_NE(text.find("AP[Mokan:3.6]"), std::string::npos);
  EXPECT_EQ(directory_entries(dir).size(), 1u);  // no temporary left behind
  // writesgf added DT, AP and FF; marks are gone again.
  for (SGFProperty *p = root->props; p; p = p->next)
    EXPECT_FALSE(p->name & 0x20);

  // A target that cannot be replaced: the write fails and reports it.
  std::string blocked = dir + "/blocked.sgf";
  mkdir(blocked.c_str(), 0755);
  testing::internal::CaptureStderr();
  EXPECT_EQ(writesgf(root, blocked.c_str()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Can not write " + blocked + "\n");
  EXPECT_EQ(directory_entries(dir).size(), 2u);

  testing::internal::CaptureStderr();
  std::string nodir = dir + "/missing/game.sgf";
  EXPECT_EQ(writesgf(root, nodir.c_str()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Can not open " + nodir + "\n");
  EXPECT_EQ(slurp(path), text);

  // A full disk is a failure, not a success.
  FILE *full = fopen("/dev/full", "w");
  if (full) {
    EXPECT_EQ(sgf_write_stream(root, full), 0);
    fclose(full);
  }
  sgfFreeNode(root);
  unlink(path.c_str());
  rmdir(blocked.c_str());
  rmdir(dir.c_str());
}

// A strict check of the FF[4] grammar: Collection = GameTree+, GameTree =
// "(" Sequence GameTree* ")", Sequence = Node+, Node = ";" Property*,
// Property = UcLetter+ PropValue+, PropValue = "[" text "]" where "]" and
// "\" inside are escaped.  Whitespace only between tokens.
struct StrictChecker {
  const std::string &s;
  size_t i = 0;
  explicit StrictChecker(const std::string &text) : s(text) {}
  void ws() { while (i < s.size() && isspace((unsigned char) s[i])) i++; }
  bool eat(char c) { ws(); if (i < s.size() && s[i] == c) { i++; return true; } return false; }
  bool value()
  {
    if (!eat('['))
      return false;
    while (i < s.size() && s[i] != ']') {
      if (s[i] == '\\')
        i++;
      i++;
    }
    return i++ < s.size();
  }
  bool property()
  {
    ws();
    size_t start = i;
    while (i < s.size() && isupper((unsigned char) s[i]))
      i++;
    if (i == start)
      return false;
    if (!value())
      return false;
    for (;;) {
      size_t save = i;
      ws();
      if (i < s.size() && s[i] == '[') {
        if (!value())
          return false;
      }
      else {
        i = save;
        return true;
      }
    }
  }
  bool node()
  {
    if (!eat(';'))
      return false;
    for (;;) {
      ws();
      if (i < s.size() && isupper((unsigned char) s[i])) {
        if (!property())
          return false;
      }
      else
        return true;
    }
  }
  bool gametree()
  {
    if (!eat('(') || !node())
      return false;
    for (;;) {
      ws();
      if (i < s.size() && s[i] == ';') {
        if (!node())
          return false;
      }
      else
        break;
    }
    for (;;) {
      ws();
      if (i < s.size() && s[i] == '(') {
        if (!gametree())
          return false;
      }
      else
        break;
    }
    return eat(')');
  }
  bool collection()
  {
    if (!gametree())
      return false;
    ws();
    return i == s.size();
  }
};

TEST(SgfWrite, RoundTripsAreStableAndValid)
{
  const char *files[] = {"ff4_game.sgf", "ff3_setup.sgf", "problem.sgf",
                         "crlf.sgf", "two_games.sgf"};
  for (const char *file : files) {
    std::string path = std::string(SGF_DATA) + "/" + file;
    SGFNode *first = readsgffile(path.c_str());
    ASSERT_NE(first, nullptr) << file;
    std::string text1 = write_to_string(first);
    EXPECT_TRUE(StrictChecker(text1).collection()) << file << "\n" << text1;

    SGFNode *second = read_text(text1);
    ASSERT_NE(second, nullptr) << file << ": " << sgf_read_error();
    std::string text2 = write_to_string(second);
    EXPECT_EQ(text1, text2) << file;

    SGFNode *third = read_text(text2);
    EXPECT_EQ(dump_tree(second), dump_tree(third)) << file;
    sgfFreeNode(first);
    sgfFreeNode(second);
    sgfFreeNode(third);
  }
}

}  // namespace
