// The reading trace: while sgf_dumptree points at a tree, every trial move
// becomes a node of it with a comment, and every take-back walks back up.
#include <cstdio>

#include "engine/board/board_internal.h"
#include "utils/sgftree.h"

// A node that holds a pass (a B or W property with an empty value).
static bool is_pass_node(const SGFNode *node)
{
  for (const SGFProperty *p = node->props; p; p = p->next) {
    bool move = p->name == ('B' | (' ' << 8)) || p->name == ('W' | (' ' << 8));
    if (move && p->value && p->value[0] == '\0')
      return true;
  }
  return false;
}

void trace_trymove(int pos, int color, const char *message, int str)
{
  char buf[100];
  HashKey key = board_hash;
  if (!message)
    message = "UNKNOWN";
  if (komaster != EMPTY)
    snprintf(buf, sizeof buf, "%s at %s (variation %d, hash %s, komaster %s:%s)",
             message, location_to_string(pos), count_variations,
             hashdata_to_string(&key), color_to_string(komaster),
             location_to_string(kom_pos));
  else
    snprintf(buf, sizeof buf, "%s at %s (variation %d, hash %s)", message,
             location_to_string(str), count_variations,
             hashdata_to_string(&key));
  sgftreeAddPlayLast(sgf_dumptree, color, POS_ROW(pos), POS_COL(pos));
  sgftreeAddComment(sgf_dumptree, buf);
}

void trace_tryko(int pos, int color, const char *message)
{
  char buf[100];
  HashKey key = board_hash;
  if (!message)
    message = "UNKNOWN";
  sgftreeAddPlayLast(sgf_dumptree, color, -1, -1);
  sgftreeAddComment(sgf_dumptree, "tenuki (ko threat)");
  sgftreeAddPlayLast(sgf_dumptree, OTHER_COLOR(color), -1, -1);
  sgftreeAddComment(sgf_dumptree, "tenuki (answers ko threat)");
  if (komaster != EMPTY)
    snprintf(buf, sizeof buf, "tryko: %s (variation %d, %s, komaster %s:%s)",
             message, count_variations, hashdata_to_string(&key),
             color_to_string(komaster), location_to_string(kom_pos));
  else
    snprintf(buf, sizeof buf, "tryko: %s (variation %d, %s)", message,
             count_variations, hashdata_to_string(&key));
  sgftreeAddPlayLast(sgf_dumptree, color, POS_ROW(pos), POS_COL(pos));
  sgftreeAddComment(sgf_dumptree, buf);
}

// Out of line: inlined, its buffer would give every popgo a stack frame.
NEVER_INLINE void trace_popgo(void)
{
  char buf[100];
  snprintf(buf, sizeof buf, "(next variation: %d)", count_variations);
  sgftreeAddComment(sgf_dumptree, buf);
  SGFNode *node = sgf_dumptree->lastnode;
  if (!node || !node->parent)
    return;
  node = node->parent;
  while (node->parent && is_pass_node(node))
    node = node->parent;
  sgf_dumptree->lastnode = node;
}
