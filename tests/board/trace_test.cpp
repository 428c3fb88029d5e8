// The reading trace: trial moves recorded as nodes of an SGF tree.
#include <string>

#include "engine/board/board.h"
#include "fixtures.h"
#include "utils/sgftree.h"

namespace {

// All comments of a node, joined by "|".
std::string comment_of(SGFNode *node)
{
  std::string all;
  // A property name packs two characters with the first in the low byte, so a comment property is
  // 'C' followed by a space.
  for (SGFProperty *p = node->props; p; p = p->next)
    if (p->name == ('C' | (' ' << 8))) {
      if (!all.empty())
        all += "|";
      all += p->value;
    }
  return all;
}

std::string move_of(SGFNode *node)
{
  char *text = nullptr;
  if (sgfGetCharProperty(node, "B", &text))
    return std::string("B[") + text + "]";
  if (sgfGetCharProperty(node, "W", &text))
    return std::string("W[") + text + "]";
  return "";
}

}  // namespace

TEST(ReadingTrace, TrialMovesBecomeVariations)
{
  setup_board({".XO..",
               "XO.O.",
               ".XO..",
               ".....",
               "....."});
  SGFTree tree;
  // With sgf_dumptree set and count_variations on, each trymove adds a node under the current one,
  // and each popgo climbs back, so later moves become siblings.
  sgftree_clear(&tree);
  sgftreeCreateHeaderNode(&tree, 5, 0.0f);
  sgf_dumptree = &tree;
  count_variations = 1;

  ASSERT_TRUE(trymove(POINT_AT(1, 2), BLACK, "attack1-A", POINT_AT(1, 1)));
  ASSERT_TRUE(trymove(POINT_AT(4, 4), WHITE, nullptr, NO_MOVE));
  popgo();
  ASSERT_TRUE(tryko(POINT_AT(1, 1), WHITE, "ko"));
  popgo();
  popgo();
  ASSERT_TRUE(trymove(POINT_AT(3, 3), BLACK, "second", POINT_AT(3, 3)));
  popgo();
  // Recording stops before the checks, so nothing read afterwards lands in the tree.
  sgf_dumptree = nullptr;
  count_variations = 0;

  SGFNode *first = tree.root->child;
  ASSERT_NE(nullptr, first);
  // SGF names the column first, so POINT_AT(1, 2) on 5x5 is "cb".
  EXPECT_EQ("B[cb]", move_of(first));
  std::string c = comment_of(first);
  // The comment names the trymove's fourth argument, POINT_AT(1, 1) = B4, not the move itself.
  EXPECT_EQ(0u, c.find("attack1-A at B4 (variation 1, hash "));
  EXPECT_NE(std::string::npos, c.find("|(next variation: 4)"));

  SGFNode *reply = first->child;
  ASSERT_NE(nullptr, reply);
  EXPECT_EQ("W[ee]", move_of(reply));
  // A null message is written as UNKNOWN, and NO_MOVE as Pass.
  EXPECT_EQ(0u, comment_of(reply).find("UNKNOWN at Pass (variation 2, hash "));

  // tryko: two tenuki passes, then the move.
  SGFNode *threat = reply->next;
  ASSERT_NE(nullptr, threat);
  EXPECT_EQ("W[]", move_of(threat));
  EXPECT_EQ("tenuki (ko threat)", comment_of(threat));
  // The tryko branch became a sibling of the reply, so the reply's comment points on to variation
  // 3.
  EXPECT_NE(std::string::npos, comment_of(reply).find("|(next variation: 3)"));
  ASSERT_NE(nullptr, threat->child);
  EXPECT_EQ("B[]", move_of(threat->child));
  SGFNode *retake = threat->child->child;
  ASSERT_NE(nullptr, retake);
  EXPECT_EQ("W[bb]", move_of(retake));
  EXPECT_EQ(0u, comment_of(retake).find("tryko: ko (variation 3, "));

  // The take-back of the tryko climbs over the passes, so the second
  // top-level move is a sibling of the first.
  SGFNode *second = first->next;
  ASSERT_NE(nullptr, second);
  EXPECT_EQ("B[dd]", move_of(second));
  EXPECT_EQ(0u, comment_of(second).find("second at D2 (variation 4, hash "));
  sgftree_free(&tree);
}
