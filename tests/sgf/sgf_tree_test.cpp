// Tree operations, point values and the tree handle's cursor.
#include "sgf_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// These are the colour values handed to sgfAddPlay and sgfAddStone. The dumps show 1 writes W and
// 2 writes B.
const int WHITE = 1;
const int BLACK = 2;

TEST(SgfTree, PackedNames)
{
  SGFNode *n = sgfNewNode();
  sgfAddProperty(n, "B", "aa");
  sgfAddProperty(n, "AW", "bb");
  sgfAddProperty(n, "C", "x");
  // Names are packed into an int: the first letter in the low byte, and the second letter or a
  // space in the next. So "B" is 0x42 plus a space, giving 0x2042, and "AW" is 'A' 0x41 low plus
  // 'W' 0x57 high, giving 0x5741. dump_node decodes them the same way.
  EXPECT_EQ(n->props->name, 0x2042);
  EXPECT_EQ(n->props->next->name, 0x5741);
  EXPECT_EQ(n->props->next->next->name, 0x2043);
  sgfFreeNode(n);
}

TEST(SgfTree, RangeExpansion)
{
  struct Case {
    const char *name, *value, *expect;
  } cases[] = {
    {"AB", "aa:bc", ";AB[aa]AB[ab]AB[ac]AB[ba]AB[bb]AB[bc]"},
    {"AB", "bc:aa", ";AB[bc:aa]"},   // reversed corners: kept as it is
    {"B", "aa:bb", ";B[aa:bb]"},     // not a range property
    {"TW", "cc:cc", ";TW[cc]"},
    {"MA", "aa:b", ";MA[aa:b]"},     // not five characters
  };
  for (const Case &c : cases) {
    SGFNode *n = sgfNewNode();
    sgfAddProperty(n, c.name, c.value);
    std::string out;
    dump_node(n, out);
    EXPECT_EQ(out, c.expect) << c.name << "[" << c.value << "]";
    sgfFreeNode(n);
  }
}

TEST(SgfTree, MkPropertyWithoutLastGoesFirst)
{
  SGFNode *n = sgfNewNode();
  sgfAddProperty(n, "SZ", "9");
  // With a null last, the expanded properties go in front of the existing SZ. The returned pointer
  // is the last one added, here "ab".
  SGFProperty *last = sgfMkProperty("AB", "aa:ab", n, nullptr);
  std::string out;
  dump_node(n, out);
  EXPECT_EQ(out, ";AB[aa]AB[ab]SZ[9]");
  EXPECT_STREQ(last->value, "ab");
  sgfFreeNode(n);
}

TEST(SgfTree, AddPlayMakesNewMainLine)
{
  SGFNode *root = sgfNewNode();
  // Each sgfAddPlay puts its node in front of the existing children, so the newer move becomes
  // root->child. sgfAddPlayLast instead appends after the last sibling. (-1,-1) is a pass and
  // writes as B[].
  SGFNode *first = sgfAddPlay(root, BLACK, 4, 4);
  SGFNode *second = sgfAddPlay(root, WHITE, 2, 2);
  EXPECT_EQ(root->child, second);
  EXPECT_EQ(second->next, first);
  EXPECT_EQ(first->parent, root);
  SGFNode *last = sgfAddPlayLast(root, BLACK, -1, -1);
  EXPECT_EQ(first->next, last);
  EXPECT_EQ(dump_tree(root), "(;(;W[cc])(;B[ee])(;B[]))");
  sgfFreeNode(root);
}

TEST(SgfTree, PointValues)
{
  SGFNode *n = sgfNewNode();
  sgfAddPlay(n, WHITE, -1, -1);
  // i and j are set to 7 first so the test shows get_moveXY overwrites them with -1 for a pass,
  // and returns 0.
  int i = 7, j = 7;
  EXPECT_EQ(get_moveXY(n->child->props, &i, &j, 19), 0);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(j, -1);
  EXPECT_TRUE(is_pass_node(n->child, 19));

  struct Case {
    const char *value;
    int size, ret, i, j;
  } cases[] = {
    {"ss", 19, 1, 18, 18}, {"ss", 9, 0, -1, -1}, {"SS", 19, 1, 18, 18},
    {"tt", 19, 0, -1, -1}, {"", 19, 0, -1, -1},  {"dc", 19, 1, 2, 3},
    {"a", 19, 0, -1, -1},  {"ak", 9, 1, -1, 0},  // one coordinate only
    {"!!", 19, 0, -1, -1},
  };
  for (const Case &c : cases) {
    SGFNode *m = sgfNewNode();
    sgfAddProperty(m, "B", c.value);
    EXPECT_EQ(get_moveXY(m->props, &i, &j, c.size), c.ret) << c.value;
    EXPECT_EQ(i, c.i) << c.value;
    EXPECT_EQ(j, c.j) << c.value;
    sgfFreeNode(m);
  }
  sgfFreeNode(n);
}

TEST(SgfTree, PropertyLookupAndOverwrite)
{
  SGFNode *n = sgfCreateHeaderNode(9, 6.5f);
  int size = 0;
  float komi = 0;
  EXPECT_TRUE(sgfGetIntProperty(n, "SZ", &size));
  EXPECT_EQ(size, 9);
  EXPECT_TRUE(sgfGetFloatProperty(n, "KM", &komi));
  EXPECT_FLOAT_EQ(komi, 6.5f);
  // A failed lookup leaves the output variable alone: size keeps the 9 read before.
  EXPECT_FALSE(sgfGetIntProperty(n, "HA", &size));
  EXPECT_EQ(size, 9);

  sgfOverwritePropertyInt(n, "SZ", 13);
  sgfOverwritePropertyFloat(n, "KM", 0.5f);
  sgfOverwriteProperty(n, "GN", "first");
  // An overwrite replaces the value in place, even a longer one, and keeps the property's
  // position. A missing name such as HA is appended at the end.
  sgfOverwriteProperty(n, "GN", "a much longer game name");
  sgfOverwritePropertyInt(n, "HA", 2);
  EXPECT_EQ(dump_tree(n), "(;SZ[13]KM[0.5]GN[a much longer game name]HA[2])");
  sgfFreeNode(n);
}

// A float value reads back as the value written: one decimal where that is
// exact, more where it is not (3.25 must not become 3.2).
TEST(SgfTree, FloatValuesReadBackUnchanged)
{
  struct Case {
    float value;
    const char *text;
  } cases[] = {
    {6.5f, "6.5"}, {0.0f, "0.0"}, {-0.5f, "-0.5"}, {7.0f, "7.0"},
    {3.25f, "3.25"}, {-3.75f, "-3.75"}, {0.1f, "0.1"}, {2.125f, "2.125"},
    {1.0f / 3.0f, "0.33333334"}, {123456.5f, "123456.5"},
  };
  for (const Case &c : cases) {
    SGFNode *n = sgfCreateHeaderNode(9, c.value);
    char *text = nullptr;
    ASSERT_TRUE(sgfGetCharProperty(n, "KM", &text));
    EXPECT_STREQ(text, c.text);
    float back = -99.0f;
    sgfGetFloatProperty(n, "KM", &back);
    EXPECT_EQ(back, c.value) << c.text;
    // Overwriting an existing value gives the same text.
    sgfOverwritePropertyFloat(n, "KM", 1.0f);
    sgfOverwritePropertyFloat(n, "KM", c.value);
    sgfGetCharProperty(n, "KM", &text);
    EXPECT_STREQ(text, c.text);
    sgfFreeNode(n);
  }
}

TEST(SgfTree, LabelsAndMarkup)
{
  SGFNode *n = sgfNewNode();
  // sgfLabel's (i,j) writes column j, then row i: (0,1) gives "ba". sgfBoardChar is also written
  // as LB, and sgfSquare is written as MA.
  sgfLabel(n, "A", 0, 1);
  sgfLabelInt(n, 12, 2, 3);
  sgfBoardChar(n, 1, 1, 'X');
  sgfTriangle(n, 0, 0);
  sgfSquare(n, 1, 0);
  EXPECT_EQ(dump_tree(n), "(;LB[ba:A]LB[dc:12]LB[bb:X]TR[aa]MA[ab])");
  EXPECT_TRUE(is_markup_node(n));
  sgfFreeNode(n);
}

TEST(SgfTree, VariantsAndNavigation)
{
  SGFNode *root = sgfNewNode();
  SGFNode *a = sgfAddPlay(root, BLACK, 0, 0);
  // sgfStartVariant adds a sibling after a, and sgfStartVariantFirst puts one before all siblings,
  // so the order becomes c, a, b. sgfPrev of the first sibling is null.
  SGFNode *b = sgfStartVariant(a);
  SGFNode *c = sgfStartVariantFirst(a);
  EXPECT_EQ(root->child, c);
  EXPECT_EQ(c->next, a);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(sgfPrev(b), a);
  EXPECT_EQ(sgfPrev(c), nullptr);
  EXPECT_EQ(sgfRoot(b), root);
  sgfFreeNode(root);
}

TEST(SgfTree, HandleCursor)
{
  SGFTree tree;
  sgftree_clear(&tree);
  sgftreeCreateHeaderNode(&tree, 19, 5.5f);
  // Right after the header is created, the root is the current node. Having no child, it cannot
  // move forward.
  EXPECT_EQ(sgftreeForward(&tree), 0);  // root is current and has no child
  sgftreeAddPlay(&tree, BLACK, 3, 3);
  sgftreeAddPlay(&tree, WHITE, 15, 15);
  sgftreeAddComment(&tree, "two moves");
  EXPECT_EQ(dump_tree(tree.root), "(;SZ[19]KM[5.5];B[dd];W[pp]C[two moves])");

  SGFNode *root = tree.root;
  sgftree_clear(&tree);
  tree.root = root;
  // With lastnode cleared, the first forward step lands on the root and the second on its child.
  // Stepping back reaches the root, and one more step back fails there.
  EXPECT_EQ(sgftreeForward(&tree), 1);
  EXPECT_EQ(tree.lastnode, root);
  EXPECT_EQ(sgftreeForward(&tree), 1);
  EXPECT_EQ(sgftreeBack(&tree), 1);
  EXPECT_EQ(sgftreeBack(&tree), 0);

  tree.lastnode = nullptr;
  // A null cursor on a tree that has a root makes Back jump to the last node of the main line,
  // here the white move.
  EXPECT_EQ(sgftreeBack(&tree), 1);  // not started: end of the main line
  EXPECT_EQ(tree.lastnode, root->child->child);
  sgftree_free(&tree);
  // sgftree_free also nulls the root, so a freed handle reads as empty.
  EXPECT_EQ(tree.root, nullptr);

  sgftree_clear(&tree);
  EXPECT_EQ(sgftreeBack(&tree), 0);  // nothing to walk
}

TEST(SgfTree, LongMainLineIsFreedWithoutRecursion)
{
  SGFNode *root = sgfNewNode();
  SGFNode *n = root;
  // Half a million moves in a single child chain. Freeing it recursively per node would overflow
  // the stack, so the test passes only if freeing does not.
  for (int k = 0; k < 500000; k++)
    n = sgfAddPlay(n, k % 2 ? WHITE : BLACK, k % 19, (k / 19) % 19);
  sgfFreeNode(root);
}

}  // namespace
