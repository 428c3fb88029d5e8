// The reader: a table of inputs with the tree or the error they give, and
// the records in data/ as other programs write them.
#include "sgf_helpers.h"

#include <gtest/gtest.h>

namespace {

// One row of the reader's table. The dump uses dump_tree's notation, so property order and
// unescaped values are compared directly. A non-empty tree means a successful read is expected,
// and error is then empty.
struct ReadCase {
  const char *what;
  std::string input;
  std::string tree;   // expected dump, empty when an error is expected
  std::string error;  // expected message
};

// Each row also names in its description the rule it pins down. The error rows cover these cases:
// nothing to read, a missing ")" at any level, an unclosed value (including one ended by a
// trailing escape), a missing "[" after an identifier, and a variation whose "(" is not followed
// by ";".
std::vector<ReadCase> read_cases()
{
  return {
    {"junk around the tree, two variations",
     "junk (;GM[1]SZ[9];B[ee](;W[cc])(;W[fd]))trailing",
     "(;GM[1]SZ[9];B[ee](;W[cc])(;W[fd]))", ""},
    {"long identifiers keep their capitals", "(;AddBlack[aa][bb])",
     "(;AB[aa]AB[bb])", ""},
    {"blanks before and inside values", "(;B [ ee ] )", "(;B[ee])", ""},
    {"blanks between letters of an identifier", "(;S Z[9])", "(;SZ[9])", ""},
    {"escaped closing bracket", "(;C[a\\]b])", "(;C[a]b])", ""},
    {"escaped backslash", "(;C[a\\\\b])", "(;C[a\\b])", ""},
    {"escaped LF joins lines", "(;C[one\\\ntwo])", "(;C[onetwo])", ""},
    {"escaped CR LF joins lines", "(;C[one\\\r\ntwo])", "(;C[onetwo])", ""},
    {"escaped LF CR joins lines", "(;C[one\\\n\rtwo])", "(;C[onetwo])", ""},
    {"escaped CR joins lines", "(;C[one\\\rtwo])", "(;C[onetwo])", ""},
    {"character after a joined line break is taken as it is",
     "(;C[one\\\n]two])", "(;C[one]two])", ""},
    {"trailing blanks of a value are dropped", "(;C[  hello \n ])",
     "(;C[hello])", ""},
    {"empty value is a pass", "(;B[];W[tt])", "(;B[];W[tt])", ""},
    {"range expanded while reading", "(;AW[aa:ab]AE[cc])",
     "(;AW[aa]AW[ab]AE[cc])", ""},
    {"further opening parentheses are skipped", "((  (;B[aa]))",
     "(;B[aa])", ""},
    {"a parenthesis not followed by a node is skipped",
     "(x(;B[aa]))", "(;B[aa])", ""},
    {"top-level closing parenthesis not needed", "(;B[aa]", "(;B[aa])", ""},
    {"only the first game tree is read", "(;SZ[7];B[dd])(;SZ[9])",
     "(;SZ[7];B[dd])", ""},
    {"nested variations",
     "(;SZ[9](;B[aa];W[bb](;B[cc])(;B[dd];W[ee]))(;B[ff]))",
     "(;SZ[9](;B[aa];W[bb](;B[cc])(;B[dd];W[ee]))(;B[ff]))", ""},
    {"a node ends at a lower-case letter", "(;B[aa]x;W[bb])", "(;B[aa])", ""},
    {"empty input", "", "", "Empty file?"},
    {"blanks only", " \n\t ", "", "Empty file?"},
    {"no node after the parenthesis", "(abc", "", "Empty file?"},
    {"unclosed variation", "(;B[aa](;W[bb]", "", "expected: )"},
    {"unclosed value", "(;B[aa", "", "expected: ]"},
    {"escape at end of file", "(;B[aa\\", "", "expected: ]"},
    {"identifier without value", "(;B aa])", "", "expected: ["},
    {"variation without node", "(;B[aa](W[bb]))", "", "expected: ;"},
  };
}

TEST(SgfRead, TableOfInputs)
{
  for (const ReadCase &c : read_cases()) {
    SGFNode *root = read_text(c.input);
    // An empty expected tree marks an error row: no tree may come back, and the read error must be
    // exactly the listed message.
    if (c.tree.empty()) {
      EXPECT_EQ(root, nullptr) << c.what;
      EXPECT_EQ(std::string(sgf_read_error()), c.error) << c.what;
      // This frees a tree returned by mistake, so that a failing row does not also show up as a
      // leak.
      if (root)
        sgfFreeNode(root);
    }
    else {
      ASSERT_NE(root, nullptr) << c.what << ": " << sgf_read_error();
      EXPECT_EQ(dump_tree(root), c.tree) << c.what;
      // The error text persists between reads. A successful read must leave it empty, or an
      // earlier error row's message would still be there here.
      EXPECT_EQ(std::string(sgf_read_error()), "") << c.what;
      sgfFreeNode(root);
    }
  }
}

TEST(SgfRead, OverlongValueIsCut)
{
  std::string value(5000, 'x');
  SGFNode *root = read_text("(;C[" + value + "]GN[after])");
  ASSERT_NE(root, nullptr);
  // The 5000-character comment comes back as its first 3999 characters, and reading goes on
  // normally: the following GN property is still found with its full value.
  EXPECT_EQ(std::string(root->props->value), value.substr(0, 3999));
  EXPECT_STREQ(root->props->next->value, "after");
  sgfFreeNode(root);
}

TEST(SgfRead, OtherGameIsWarnedAndKept)
{
  // The warning about a non-go GM value goes to stderr, so it is captured. The read still returns
  // a tree.
  testing::internal::CaptureStderr();
  SGFNode *root = read_text("(;GM[3])");
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(err, "SGF file might be for game other than go: 3\n"
                 "Trying to load anyway.\n");
  sgfFreeNode(root);

  testing::internal::CaptureStderr();
  // GM[1] is go, so the same read gives no warning at all.
  root = read_text("(;GM[1])");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  sgfFreeNode(root);
}

TEST(SgfRead, DeeplyNestedVariationsDoNotExhaustTheStack)
{
  // 200000 levels of "(;B[aa]" each add one node as the only child of the node before. A reader
  // that recursed per level would overflow the stack here. The child chain from the root must then
  // be exactly depth long.
  const int depth = 200000;
  std::string text = "(;SZ[19]";
  for (int k = 0; k < depth; k++)
    text += "(;B[aa]";
  for (int k = 0; k < depth; k++)
    text += ")";
  SGFNode *root = read_text(text + ")");
  ASSERT_NE(root, nullptr);
  int count = 0;
  for (SGFNode *n = root->child; n; n = n->child)
    count++;
  EXPECT_EQ(count, depth);
  // The writer walks it without recursion as well.
  std::string out = write_to_string(root);
  sgfFreeNode(root);
  // This reads the writer's output back and checks the same depth again, so the writer is also
  // exercised on the deep tree.
  root = read_text(out);
  ASSERT_NE(root, nullptr);
  count = 0;
  for (SGFNode *n = root->child; n; n = n->child)
    count++;
  EXPECT_EQ(count, depth);
  sgfFreeNode(root);
}

TEST(SgfRead, FilesAndTheTreeHandle)
{
  SGFTree tree;
  // sgftree_clear must come first so that root and lastnode start empty before the handle is
  // filled.
  sgftree_clear(&tree);
  ASSERT_EQ(sgftree_readfile(&tree, SGF_DATA "/ff4_game.sgf"), 1);
  SGFNode *first = tree.root;
  // After a file read the cursor is unset. lastnode stays null until the tree is walked.
  EXPECT_EQ(tree.lastnode, nullptr);

  // A missing file keeps the old tree.
  EXPECT_EQ(sgftree_readfile(&tree, SGF_DATA "/no_such_file.sgf"), 0);
  // A failed open leaves tree.root pointing at the tree already loaded, and puts "Can not open" in
  // the error text.
  EXPECT_EQ(tree.root, first);
  EXPECT_NE(std::string(sgf_read_error()).find("Can not open"),
            std::string::npos);

  // So does a broken one, and the error is reported, not fatal.
  std::string path = testing::TempDir() + "broken.sgf";
  // The file ends with an unclosed variation, so the read fails with the same "expected: )"
  // message as the table row.
  FILE *f = fopen(path.c_str(), "w");
  fputs("(;GM[1]SZ[9];B[ee](;W[cc]", f);
  fclose(f);
  // The parse error returns 0 rather than aborting, and again the earlier tree stays in place.
  EXPECT_EQ(sgftree_readfile(&tree, path.c_str()), 0);
  EXPECT_EQ(tree.root, first);
  EXPECT_STREQ(sgf_read_error(), "expected: )");
  sgftree_free(&tree);
}

// Records as other programs write them: properties, variations, setup
// stones, both kinds of pass, long names, CR LF line ends.
TEST(SgfRead, RecordsFromOtherPrograms)
{
  // Expected dumps of the fixtures. Long identifiers show up as two-letter names, and "W[tt]" and
  // "B[]" both appear as written. In the crlf.sgf case the comment's two lines join with no
  // separator. For two_games.sgf only the first game tree is read.
  struct Case {
    const char *file;
    std::string tree;
  } cases[] = {
    {"ff4_game.sgf",
     "(;FF[4]GM[1]SZ[19]CA[UTF-8]AP[SomeEditor:2.1]PB[Kato Shin]BR[5d]"
     "PW[Ruth Abel]WR[3d]KM[6.5]RU[Japanese]DT[2019-04-02]EV[Club league]"
     "RE[B+3.5]C[A friendly game.\nComments may span lines and hold ] "
     "brackets.];B[pd];W[dp];B[pp]C[Star points.];W[dd];B[fc];W[cf]"
     "(;B[jd];W[qn];B[nq];W[tt];B[])"
     "(;B[db]C[Another idea];W[cc](;B[dc];W[ed])(;B[ec])))"},
    {"ff3_setup.sgf",
     "(;GM[1]FF[3]SZ[9]HA[2]KM[0.5]PL[W]AB[cc]AB[gg]GM[1];W[ee];B[ce];W[tt]"
     ";B[];W[gc])"},
    {"problem.sgf",
     "(;GM[1]FF[4]SZ[13]AB[aa]AB[ab]AB[ac]AB[ba]AW[bb]AW[bc]AW[cb]AW[cc]"
     "AE[dd]PL[B]C[Black to play and live.]"
     "(;B[ad]C[Correct.]TR[bb]LB[ad:1];W[ae];B[af])"
     "(;B[ab]MA[ad]C[Wrong.]))"},
    {"crlf.sgf",
     "(;GM[1]FF[4]SZ[5]KM[0];B[cc];W[bb]C[line oneline two];B[dd])"},
    {"two_games.sgf", "(;GM[1]FF[4]SZ[7];B[dd];W[cc])"},
  };
  for (const Case &c : cases) {
    std::string path = std::string(SGF_DATA) + "/" + c.file;
    // readsgffile goes through the file path rather than an in-memory string. Its failure text is
    // shown along with the file name.
    SGFNode *root = readsgffile(path.c_str());
    ASSERT_NE(root, nullptr) << c.file << ": " << sgf_read_error();
    EXPECT_EQ(dump_tree(root), c.tree) << c.file;
    sgfFreeNode(root);
  }
}

}  // namespace
