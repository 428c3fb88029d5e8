/* SGF tree: nodes, properties, the tree handle and point values. */

#include "utils/sgftree.h"

#include <cassert>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

/* The engine's colour codes (kept here so the library needs no board). */
static const int SGF_WHITE = 1;
static const int SGF_BLACK = 2;

// Zero-byte requests are raised to one byte, so the result is never null. The memset then clears
// exactly the requested size, so every field of a new node or property starts as zero or null.
void *xalloc(unsigned int size)
{
  void *pt = malloc(size ? size : 1);
  if (!pt) {
    fprintf(stderr, "xalloc: Out of memory!\n");
    exit(1);
  }
  memset(pt, 0, size);
  return pt;
}

void *xrealloc(void *pt, unsigned int size)
{
  // Unlike xalloc, the block is not cleared. Callers such as sgfOverwriteProperty copy or print a
  // complete string into it at once.
  void *ptnew = realloc(pt, size ? size : 1);
  if (!ptnew) {
    fprintf(stderr, "xrealloc: Out of memory!\n");
    exit(1);
  }
  return ptnew;
}

static char *copy_text(const char *text)
{
  size_t n = strlen(text);
  // Out of memory does not reach the memcpy, because xalloc ends the process instead of returning
  // null.
  char *copy = (char *) xalloc((unsigned int) n + 1);
  memcpy(copy, text, n + 1);
  return copy;
}

static short pack_name(const char *name)
{
  // The second character is read only when a first one exists. A missing second character becomes
  // a blank, so "B" packs as SGF_NAME('B', ' '), the same form that is_move_node, find_move and
  // the writer compare against.
  char second = name[0] ? name[1] : 0;
  if (second == 0)
    second = ' ';
  return SGF_NAME(name[0], second);
}

/* ---------------------------------------------------------------- nodes */

SGFNode *sgfNewNode(void)
{
  // Comes back zeroed: no properties, no parent, no children, no siblings.
  return (SGFNode *) xalloc(sizeof(SGFNode));
}

void sgfFreeProperty(SGFProperty *prop)
{
  // Frees the whole chain from prop onwards, not just one property, so the caller must first
  // unlink prop from its node.
  while (prop) {
    SGFProperty *next = prop->next;
    free(prop->value);
    free(prop);
    prop = next;
  }
}

/* Releases the node, its following siblings and all their descendants.
 * Iterative, so that records with very long lines cannot exhaust the
 * stack: every child and sibling is moved onto one work list. */
void sgfFreeNode(SGFNode *node)
{
  SGFNode *work = node;
  while (work) {
    SGFNode *n = work;
    work = n->next;
    if (n->child) {
      /* Splice the child's sibling chain in front of the work list. */
      SGFNode *last = n->child;
      // Walks to the end of the child's siblings so that all of them are queued before the rest of
      // the work list. Sibling chains are visited again only as later nodes reach them.
      while (last->next)
        last = last->next;
      last->next = work;
      work = n->child;
    }
    sgfFreeProperty(n->props);
    free(n);
  }
}

// Hangs `newnode` under `node` after its last child; returns it.
static SGFNode *append_last_child(SGFNode *node, SGFNode *newnode)
{
  // Appending at the end keeps the first child unchanged, and the first child is the main line.
  // Each call costs one step per existing child.
  if (!node->child)
    node->child = newnode;
  else {
    SGFNode *s = node->child;
    while (s->next)
      s = s->next;
    s->next = newnode;
  }
  return newnode;
}

SGFNode *sgfAddChild(SGFNode *node)
{
  assert(node);
  // The new child is empty and goes last among the siblings, so it becomes a variation unless the
  // node had no child before.
  SGFNode *newnode = sgfNewNode();
  newnode->parent = node;
  return append_last_child(node, newnode);
}

static int is_range_name(short name)
{
  // Property names whose value may be a compressed range of points, "xy:xy", which sgfMkProperty
  // expands into single points.
  static const char *ranged[] = {
    "AB", "AW", "AE", "CR", "MA", "SQ", "TR", "DD", "SL", "VW", "TB", "TW"
  };
  for (const char *r : ranged)
    if (name == SGF_NAME(r[0], r[1]))
      return 1;
  return 0;
}

static SGFProperty *new_property(short name, const char *value)
{
  SGFProperty *prop = (SGFProperty *) xalloc(sizeof(SGFProperty));
  prop->name = name;
  prop->value = copy_text(value);
  return prop;
}

// Inserts prop right after last, which keeps the order of successive calls when each call passes
// the previous result. With last null the property goes to the front of the node's list.
static SGFProperty *append_after(SGFNode *node, SGFProperty *last,
                                 SGFProperty *prop)
{
  if (last) {
    prop->next = last->next;
    last->next = prop;
  }
  else {
    prop->next = node->props;
    node->props = prop;
  }
  return prop;
}

SGFProperty *sgfMkProperty(const char *name, const char *value,
                           SGFNode *node, SGFProperty *last)
{
  short packed = pack_name(name);

  // Only a value of exactly five characters with ':' in the middle counts as a range. For example
  // AB "aa:bc" adds aa, ab, ac, ba, bb, bc: the x letter is the outer loop and y the inner. A
  // range with reversed corners, such as "cc:aa", is stored unchanged as one property.
  if (is_range_name(packed) && strlen(value) == 5 && value[2] == ':') {
    unsigned char x1 = (unsigned char) value[0];
    unsigned char y1 = (unsigned char) value[1];
    unsigned char x2 = (unsigned char) value[3];
    unsigned char y2 = (unsigned char) value[4];
    if (x1 <= x2 && y1 <= y2) {
      char point[3] = {0, 0, 0};
      for (unsigned x = x1; x <= x2; x++)
        for (unsigned y = y1; y <= y2; y++) {
          point[0] = (char) x;
          point[1] = (char) y;
          last = append_after(node, last, new_property(packed, point));
        }
      // Returns the last point added, so a reader that chains through last keeps adding after the
      // whole expanded range.
      return last;
    }
  }
  return append_after(node, last, new_property(packed, value));
}

static SGFProperty *last_property(SGFNode *node)
{
  SGFProperty *p = node->props;
  if (!p)
    return nullptr;
  while (p->next)
    p = p->next;
  return p;
}

void sgfAddProperty(SGFNode *node, const char *name, const char *value)
{
  // Walks the whole property list to find the end, so each call is linear in the node's property
  // count and the new property always goes last.
  sgfMkProperty(name, value, node, last_property(node));
}

void sgfAddPropertyInt(SGFNode *node, const char *name, long val)
{
  char buf[32];
  snprintf(buf, sizeof(buf), "%ld", val);
  sgfAddProperty(node, name, buf);
}

/* A float value as text that reads back as the same float: one decimal
 * ("6.5", "0.0") when that is exact, else as many as it takes ("3.25"). */
static void float_text(char *buf, size_t size, float val)
{
  // Takes the fewest decimals, starting from one, that read back as the same float. For 6.5f,
  // "%.1f" gives "6.5" and stops. For 3.25f, "3.2" does not read back to 3.25, so "3.25" is tried
  // next.
  for (int decimals = 1; decimals <= 9; decimals++) {
    snprintf(buf, size, "%.*f", decimals, val);
    if (strtof(buf, nullptr) == val)
      return;
  }
  // The loop found no exact decimal form. Nine significant digits always read back as the same
  // float.
  snprintf(buf, size, "%.9g", val);
}

void sgfAddPropertyFloat(SGFNode *node, const char *name, float val)
{
  char buf[64];
  float_text(buf, sizeof(buf), val);
  sgfAddProperty(node, name, buf);
}

static SGFProperty *find_property(SGFNode *node, const char *name)
{
  short packed = pack_name(name);
  // Only the first property with the name counts. Later namesakes, such as further AB points, are
  // ignored.
  for (SGFProperty *p = node->props; p; p = p->next)
    if (p->name == packed)
      return p;
  return nullptr;
}

int sgfGetIntProperty(SGFNode *node, const char *name, int *value)
{
  SGFProperty *p = find_property(node, name);
  if (!p)
    return 0;
  *value = atoi(p->value);
  return 1;
}

int sgfGetFloatProperty(SGFNode *node, const char *name, float *value)
{
  SGFProperty *p = find_property(node, name);
  if (!p)
    return 0;
  *value = (float) atof(p->value);
  return 1;
}

int sgfGetCharProperty(SGFNode *node, const char *name, char **value)
{
  SGFProperty *p = find_property(node, name);
  if (!p)
    return 0;
  *value = p->value;
  return 1;
}

/* The overwrite operations look the name up by its two given characters. */
static SGFProperty *find_property2(SGFNode *node, const char *name)
{
  short packed = SGF_NAME(name[0], name[0] ? name[1] : 0);
  for (SGFProperty *p = node->props; p; p = p->next)
    if (p->name == packed)
      return p;
  return nullptr;
}

void sgfOverwriteProperty(SGFNode *node, const char *name, const char *text)
{
  SGFProperty *p = find_property2(node, name);
  if (p) {
    size_t n = strlen(text);
    // Only the first matching property is rewritten. Any others with the same name keep their
    // values.
    p->value = (char *) xrealloc(p->value, (unsigned int) n + 1);
    memcpy(p->value, text, n + 1);
    return;
  }
  sgfAddProperty(node, name, text);
}

void sgfOverwritePropertyInt(SGFNode *node, const char *name, int value)
{
  SGFProperty *p = find_property2(node, name);
  if (p) {
    // Twelve bytes fit the longest 32-bit int, "-2147483648", plus its terminating zero.
    p->value = (char *) xrealloc(p->value, 12);
    snprintf(p->value, 12, "%d", value);
    return;
  }
  sgfAddPropertyInt(node, name, value);
}

void sgfOverwritePropertyFloat(SGFNode *node, const char *name, float value)
{
  // Existence is checked first so that a missing property is appended with the same float
  // formatting instead of going through the text overwrite.
  if (find_property2(node, name)) {
    char buf[64];
    float_text(buf, sizeof(buf), value);
    sgfOverwriteProperty(node, name, buf);
    return;
  }
  sgfAddPropertyFloat(node, name, value);
}

/* ------------------------------------------------------ moves and markup */

static void point_text(char *buf, int i, int j)
{
  // (-1, -1) gives an empty value, which reads back as a pass. Otherwise the column j comes first:
  // i = 2, j = 3 gives "dc".
  if (i == -1 && j == -1)
    buf[0] = 0;
  else {
    buf[0] = (char) ('a' + j);
    buf[1] = (char) ('a' + i);
    buf[2] = 0;
  }
}

static SGFNode *new_move_node(SGFNode *parent, int who, int movex, int movey)
{
  char buf[3];
  SGFNode *node = sgfNewNode();
  node->parent = parent;
  point_text(buf, movex, movey);
  // Any colour other than SGF_BLACK is written as a white move.
  sgfAddProperty(node, who == SGF_BLACK ? "B" : "W", buf);
  return node;
}

SGFNode *sgfAddPlay(SGFNode *node, int who, int movex, int movey)
{
  SGFNode *newnode = new_move_node(node, who, movex, movey);
  // The new move becomes the first child, so it takes over the main line. Earlier children become
  // its later siblings.
  if (node->child)
    newnode->next = node->child;
  node->child = newnode;
  return newnode;
}

SGFNode *sgfAddPlayLast(SGFNode *node, int who, int movex, int movey)
{
  assert(node);
  // Appended as the last child, so an existing main line stays first and the move becomes a
  // variation.
  return append_last_child(node, new_move_node(node, who, movex, movey));
}

SGFNode *sgfAddStone(SGFNode *node, int color, int movex, int movey)
{
  char buf[3];
  point_text(buf, movex, movey);
  // Adds the stone to the given node itself rather than to a new node. Any colour except black
  // becomes AW.
  sgfAddProperty(node, color == SGF_BLACK ? "AB" : "AW", buf);
  return node;
}

SGFNode *sgfAddComment(SGFNode *node, const char *comment)
{
  sgfAddProperty(node, "C", comment);
  return node;
}

static SGFNode *add_point_property(SGFNode *node, const char *name,
                                   int i, int j)
{
  char buf[3];
  point_text(buf, i, j);
  sgfAddProperty(node, name, buf);
  return node;
}

SGFNode *sgfTriangle(SGFNode *node, int i, int j)
{
  return add_point_property(node, "TR", i, j);
}

SGFNode *sgfCircle(SGFNode *node, int i, int j)
{
  return add_point_property(node, "CR", i, j);
}

SGFNode *sgfMark(SGFNode *node, int i, int j)
{
  return add_point_property(node, "MA", i, j);
}

SGFNode *sgfSquare(SGFNode *node, int i, int j)
{
  return add_point_property(node, "MA", i, j);
}

static SGFNode *add_label(SGFNode *node, int i, int j, const char *text)
{
  // Room for the two point letters, the ':' and the terminating zero. For example i = 0, j = 1 and
  // text "A" gives "ba:A".
  size_t n = strlen(text) + 4;
  char *buf = (char *) xalloc((unsigned int) n);
  snprintf(buf, n, "%c%c:%s", 'a' + j, 'a' + i, text);
  sgfAddProperty(node, "LB", buf);
  free(buf);
  return node;
}

SGFNode *sgfLabel(SGFNode *node, const char *label, int i, int j)
{
  return add_label(node, i, j, label);
}

SGFNode *sgfLabelInt(SGFNode *node, int num, int i, int j)
{
  char text[16];
  snprintf(text, sizeof(text), "%d", num);
  return add_label(node, i, j, text);
}

SGFNode *sgfBoardNumber(SGFNode *node, int i, int j, int number)
{
  char text[16];
  snprintf(text, sizeof(text), "%i", number);
  return add_label(node, i, j, text);
}

SGFNode *sgfBoardText(SGFNode *node, int i, int j, const char *text)
{
  return add_label(node, i, j, text);
}

SGFNode *sgfBoardChar(SGFNode *node, int i, int j, char c)
{
  char text[2] = {c, 0};
  return add_label(node, i, j, text);
}

SGFNode *sgfStartVariant(SGFNode *node)
{
  assert(node);
  assert(node->parent);
  // Moves to the last sibling, so the new empty node becomes the last variation of the same
  // parent. The parent assertion rules out the root, which has no parent to share.
  while (node->next)
    node = node->next;
  SGFNode *newnode = sgfNewNode();
  newnode->parent = node->parent;
  node->next = newnode;
  return newnode;
}

SGFNode *sgfStartVariantFirst(SGFNode *node)
{
  assert(node);
  assert(node->parent);
  SGFNode *newnode = sgfNewNode();
  newnode->parent = node->parent;
  // The new node is linked in front of node and made the parent's first child, so it becomes the
  // main line.
  newnode->next = node;
  node->parent->child = newnode;
  return newnode;
}

SGFNode *sgfPrev(SGFNode *node)
{
  if (!node->parent)
    return nullptr;
  // Returns the sibling just before node, or null when node is the first child or has no parent.
  // The search is linear in the number of siblings.
  SGFNode *q = node->parent->child;
  if (q == node)
    return nullptr;
  while (q && q->next != node)
    q = q->next;
  return q;
}

SGFNode *sgfRoot(SGFNode *node)
{
  while (node->parent)
    node = node->parent;
  return node;
}

SGFNode *sgfCreateHeaderNode(int boardsize, float komi)
{
  SGFNode *root = sgfNewNode();
  sgfAddPropertyInt(root, "SZ", boardsize);
  // Through the float formatting, komi 6.5 is stored as "6.5" and komi 7 as "7.0".
  sgfAddPropertyFloat(root, "KM", komi);
  return root;
}

/* ------------------------------------------------------------ the handle */

void sgftree_clear(SGFTree *tree)
{
  // Only forgets the pointers and frees nothing. Use sgftree_free when the tree is owned.
  tree->root = nullptr;
  tree->lastnode = nullptr;
}

void sgftree_free(SGFTree *tree)
{
  if (tree->root)
    sgfFreeNode(tree->root);
  sgftree_clear(tree);
}

int sgftree_readfile(SGFTree *tree, const char *infilename)
{
  SGFNode *root = readsgffile(infilename);
  // On a read error the old tree and cursor stay as they were, and sgf_read_error() tells why.
  if (!root)
    return 0;
  if (tree->root)
    sgfFreeNode(tree->root);
  tree->root = root;
  // The cursor goes back to "not started".
  tree->lastnode = nullptr;
  return 1;
}

static SGFNode *end_of_main_line(SGFNode *node)
{
  // Follows first children only, so it stays on the main line and ignores variations.
  while (node && node->child)
    node = node->child;
  return node;
}

int sgftreeBack(SGFTree *tree)
{
  // At the root there is no parent, so the call returns 0 and leaves the cursor where it is.
  if (tree->lastnode) {
    if (tree->lastnode->parent) {
      tree->lastnode = tree->lastnode->parent;
      return 1;
    }
    return 0;
  }
  /* Not started: go to the end of the main line.  Without a root there
   * is nowhere to go. */
  if (!tree->root)
    return 0;
  tree->lastnode = end_of_main_line(tree->root);
  return 1;
}

int sgftreeForward(SGFTree *tree)
{
  if (tree->lastnode) {
    // Steps along the main line, to the first child. At a leaf it returns 0 without moving.
    if (tree->lastnode->child) {
      tree->lastnode = tree->lastnode->child;
      return 1;
    }
    return 0;
  }
  // From "not started" the cursor moves to the root and reports success, even when the root is
  // null.
  tree->lastnode = tree->root;
  return 1;
}

void sgftreeSetLastNode(SGFTree *tree, SGFNode *lastnode)
{
  tree->lastnode = lastnode;
}

SGFNode *sgftreeNodeCheck(SGFTree *tree)
{
  assert(tree->root);
  if (tree->lastnode)
    return tree->lastnode;
  // Without a cursor, the end of the main line is used. The cursor is not set here, so the tree
  // stays "not started".
  return end_of_main_line(tree->root);
}

void sgftreeCreateHeaderNode(SGFTree *tree, int boardsize, float komi)
{
  SGFNode *root = sgfCreateHeaderNode(boardsize, komi);
  tree->root = root;
  tree->lastnode = root;
}

void sgftreeAddPlay(SGFTree *tree, int color, int movex, int movey)
{
  SGFNode *node = sgftreeNodeCheck(tree);
  // The cursor moves onto the new move, so repeated calls build one line.
  tree->lastnode = sgfAddPlay(node, color, movex, movey);
}

void sgftreeAddPlayLast(SGFTree *tree, int color, int movex, int movey)
{
  SGFNode *node = sgftreeNodeCheck(tree);
  tree->lastnode = sgfAddPlayLast(node, color, movex, movey);
}

void sgftreeAddStone(SGFTree *tree, int color, int movex, int movey)
{
  // Adds to the current node and leaves the cursor where it is, as do the comment and markup
  // wrappers below.
  sgfAddStone(sgftreeNodeCheck(tree), color, movex, movey);
}

void sgftreeAddComment(SGFTree *tree, const char *comment)
{
  assert(tree && tree->root);
  sgfAddComment(sgftreeNodeCheck(tree), comment);
}

void sgftreeStartVariant(SGFTree *tree)
{
  // The cursor moves to the new, empty sibling. The next sgftreeAddPlay then adds its move as a
  // child of that sibling.
  tree->lastnode = sgfStartVariant(sgftreeNodeCheck(tree));
}

void sgftreeStartVariantFirst(SGFTree *tree)
{
  tree->lastnode = sgfStartVariantFirst(sgftreeNodeCheck(tree));
}

void sgftreeBoardText(SGFTree *tree, int i, int j, const char *text)
{
  sgfBoardText(sgftreeNodeCheck(tree), i, j, text);
}

void sgftreeBoardChar(SGFTree *tree, int i, int j, char c)
{
  sgfBoardChar(sgftreeNodeCheck(tree), i, j, c);
}

void sgftreeBoardNumber(SGFTree *tree, int i, int j, int number)
{
  sgfBoardNumber(sgftreeNodeCheck(tree), i, j, number);
}

void sgftreeTriangle(SGFTree *tree, int i, int j)
{
  sgfTriangle(sgftreeNodeCheck(tree), i, j);
}

void sgftreeCircle(SGFTree *tree, int i, int j)
{
  sgfCircle(sgftreeNodeCheck(tree), i, j);
}

void sgftreeSquare(SGFTree *tree, int i, int j)
{
  sgfSquare(sgftreeNodeCheck(tree), i, j);
}

void sgftreeMark(SGFTree *tree, int i, int j)
{
  sgfMark(sgftreeNodeCheck(tree), i, j);
}

/* ---------------------------------------------------------- point values */

/* One letter of a point value as a coordinate, -1 when it is not one. */
static int coordinate(char c, int boardsize)
{
  // Upper and lower case give the same number. On a 19 board, 's' gives 18 and 't' gives 19, which
  // is out of range and becomes -1.
  int v = toupper((unsigned char) c) - 'A';
  if (v < 0 || v >= boardsize)
    return -1;
  return v;
}

int get_moveX(SGFProperty *property, int boardsize)
{
  if (strlen(property->value) < 2)
    return -1;
  // The row comes from the second letter and the column from the first, mirroring point_text.
  return coordinate(property->value[1], boardsize);
}

int get_moveY(SGFProperty *property, int boardsize)
{
  if (strlen(property->value) < 2)
    return -1;
  return coordinate(property->value[0], boardsize);
}

int get_moveXY(SGFProperty *property, int *i, int *j, int boardsize)
{
  *i = get_moveX(property, boardsize);
  *j = get_moveY(property, boardsize);
  // A point counts as a move when either coordinate is valid, so it is a pass only when both are
  // -1.
  return (*i != -1 || *j != -1) ? 1 : 0;
}

int is_pass_node(SGFNode *node, int boardsize)
{
  for (SGFProperty *p = node->props; p; p = p->next)
    if (p->name == SGF_NAME('B', ' ') || p->name == SGF_NAME('W', ' ')) {
      int i, j;
      return !get_moveXY(p, &i, &j, boardsize);
    }
  return 0;
}

int is_move_node(SGFNode *node)
{
  for (SGFProperty *p = node->props; p; p = p->next)
    if (p->name == SGF_NAME('B', ' ') || p->name == SGF_NAME('W', ' '))
      return 1;
  return 0;
}

int find_move(SGFNode *node)
{
  for (SGFProperty *p = node->props; p; p = p->next) {
    // Returns the engine's colour code for the first move property in list order, or 0 when the
    // node holds no move.
    if (p->name == SGF_NAME('B', ' '))
      return SGF_BLACK;
    if (p->name == SGF_NAME('W', ' '))
      return SGF_WHITE;
  }
  return 0;
}

int is_markup_node(SGFNode *node)
{
  static const char *markup[] = {"MA", "TE", "BM", "DO", "SQ", "CR", "TR", "IT"};
  for (SGFProperty *p = node->props; p; p = p->next)
    for (const char *m : markup)
      if (p->name == SGF_NAME(m[0], m[1]))
        return 1;
  return 0;
}

void show_sgf_properties(SGFNode *node)
{
  int count = 0;
  SGFProperty *p = node->props;
  if (!p) {
    printf("None\n");
    return;
  }
  printf("P: ");
  for (; p; p = p->next) {
    // Prints the low byte first, so a one-letter name shows with a trailing blank. The flags that
    // follow are "n" when the node has a next sibling and "c" when it has a child.
    printf("%c%c ", p->name & 0xff, (p->name >> 8) & 0xff);
    count++;
  }
  printf("(%d) ", count);
  if (node->next)
    printf("n");
  if (node->child)
    printf("c");
  printf("\n");
}

void show_sgf_tree(SGFNode *node)
{
  // Depth-first and preorder: each node, then its whole subtree, then its next sibling. The
  // recursion goes one call deeper for each generation of children.
  for (; node; node = node->next) {
    show_sgf_properties(node);
    show_sgf_tree(node->child);
  }
}
