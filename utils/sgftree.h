/* SGF game records in memory: a tree of nodes, each with a list of
 * properties; variations are siblings.  Reader and writer live in
 * sgfread.cpp and sgfwrite.cpp, all declared here.
 */
#ifndef MOKAN_UTILS_SGFTREE_H
#define MOKAN_UTILS_SGFTREE_H

#include <cstdio>

/* One property.  The identifier is packed into 16 bits: first letter in the
 * low byte, second letter (a blank for one-letter names) in the high byte.
 * While a tree is written, bit 0x20 of the name marks a property already
 * written; the writer removes all marks before it returns.
 */
struct SGFProperty {
  SGFProperty *next;
  short name;
  char *value;
};

struct SGFNode {
  SGFProperty *props;
  SGFNode *parent;
  SGFNode *child;  /* first child: the main line continues here */
  SGFNode *next;   /* next variation of the same parent */
};

/* A tree with a cursor.  lastnode null means "not started". */
struct SGFTree {
  SGFNode *root;
  SGFNode *lastnode;
};

/* Packs a property identifier of one or two characters. */
#define SGF_NAME(a, b) ((short)((unsigned char)(a) | ((unsigned char)(b) << 8)))

/* Memory.  Out of memory ends the process with status 1. */
void *xalloc(unsigned int size);
void *xrealloc(void *pt, unsigned int size);

/* Nodes and properties. */
SGFNode *sgfNewNode(void);
void sgfFreeNode(SGFNode *node);
void sgfFreeProperty(SGFProperty *prop);
SGFNode *sgfAddChild(SGFNode *node);
SGFProperty *sgfMkProperty(const char *name, const char *value,
                           SGFNode *node, SGFProperty *last);
void sgfAddProperty(SGFNode *node, const char *name, const char *value);
void sgfAddPropertyInt(SGFNode *node, const char *name, long val);
/* Float values are written with one decimal ("6.5") or, when that would
 * change the value, with as many as reading it back needs ("3.25"). */
void sgfAddPropertyFloat(SGFNode *node, const char *name, float val);
int sgfGetIntProperty(SGFNode *node, const char *name, int *value);
int sgfGetFloatProperty(SGFNode *node, const char *name, float *value);
int sgfGetCharProperty(SGFNode *node, const char *name, char **value);
void sgfOverwriteProperty(SGFNode *node, const char *name, const char *text);
void sgfOverwritePropertyInt(SGFNode *node, const char *name, int value);
void sgfOverwritePropertyFloat(SGFNode *node, const char *name, float value);

SGFNode *sgfAddPlay(SGFNode *node, int who, int movex, int movey);
SGFNode *sgfAddPlayLast(SGFNode *node, int who, int movex, int movey);
SGFNode *sgfAddStone(SGFNode *node, int color, int movex, int movey);
SGFNode *sgfAddComment(SGFNode *node, const char *comment);

SGFNode *sgfTriangle(SGFNode *node, int i, int j);
SGFNode *sgfCircle(SGFNode *node, int i, int j);
SGFNode *sgfMark(SGFNode *node, int i, int j);
SGFNode *sgfSquare(SGFNode *node, int i, int j);
SGFNode *sgfLabel(SGFNode *node, const char *label, int i, int j);
SGFNode *sgfLabelInt(SGFNode *node, int num, int i, int j);
SGFNode *sgfBoardNumber(SGFNode *node, int i, int j, int number);
SGFNode *sgfBoardText(SGFNode *node, int i, int j, const char *text);
SGFNode *sgfBoardChar(SGFNode *node, int i, int j, char c);

SGFNode *sgfStartVariant(SGFNode *node);
SGFNode *sgfStartVariantFirst(SGFNode *node);
SGFNode *sgfPrev(SGFNode *node);
SGFNode *sgfRoot(SGFNode *node);
SGFNode *sgfCreateHeaderNode(int boardsize, float komi);

/* Tree handle with its cursor. */
void sgftree_clear(SGFTree *tree);
void sgftree_free(SGFTree *tree);
int sgftree_readfile(SGFTree *tree, const char *infilename);
int sgftreeBack(SGFTree *tree);
int sgftreeForward(SGFTree *tree);
void sgftreeSetLastNode(SGFTree *tree, SGFNode *lastnode);
SGFNode *sgftreeNodeCheck(SGFTree *tree);
void sgftreeCreateHeaderNode(SGFTree *tree, int boardsize, float komi);
void sgftreeAddPlay(SGFTree *tree, int color, int movex, int movey);
void sgftreeAddPlayLast(SGFTree *tree, int color, int movex, int movey);
void sgftreeAddStone(SGFTree *tree, int color, int movex, int movey);
void sgftreeAddComment(SGFTree *tree, const char *comment);
void sgftreeStartVariant(SGFTree *tree);
void sgftreeStartVariantFirst(SGFTree *tree);
void sgftreeBoardText(SGFTree *tree, int i, int j, const char *text);
void sgftreeBoardChar(SGFTree *tree, int i, int j, char c);
void sgftreeBoardNumber(SGFTree *tree, int i, int j, int number);
void sgftreeTriangle(SGFTree *tree, int i, int j);
void sgftreeCircle(SGFTree *tree, int i, int j);
void sgftreeSquare(SGFTree *tree, int i, int j);
void sgftreeMark(SGFTree *tree, int i, int j);
void sgftreeWriteResult(SGFTree *tree, float score, int overwrite);

/* Points in property values (B, W, AB, AW, ...).  A letter converted to a
 * number outside 0..boardsize-1 gives -1 (no coordinate). */
int get_moveX(SGFProperty *property, int boardsize);
int get_moveY(SGFProperty *property, int boardsize);
int get_moveXY(SGFProperty *property, int *i, int *j, int boardsize);
int is_pass_node(SGFNode *node, int boardsize);
int is_move_node(SGFNode *node);
int find_move(SGFNode *node);
int is_markup_node(SGFNode *node);
void show_sgf_properties(SGFNode *node);
void show_sgf_tree(SGFNode *node);

/* Reader.  Returns the root of the file's first game tree, or null when
 * the file cannot be opened or is not well-formed SGF; then
 * sgf_read_error() tells why ("expected: ]", "Empty file?", ...), so the
 * caller can report it.  The name "-" reads standard input. */
SGFNode *readsgffile(const char *filename);
SGFNode *readsgffilefuseki(const char *filename, int moves_per_game);
/* The same parser on a text in memory. */
SGFNode *readsgfstring(const char *text, unsigned long length);
const char *sgf_read_error(void);

/* Writer.  writesgf writes to a temporary file next to the target and
 * renames it over the target only when every write succeeded, so a failed
 * save leaves the old file intact.  "-" writes to standard output.
 * Returns 1 on success, 0 on failure (with a message on standard error). */
int writesgf(SGFNode *root, const char *filename);
/* Writes the tree to an open stream; returns 1 when no write failed. */
int sgf_write_stream(SGFNode *root, FILE *outfile);
void sgf_write_header(SGFNode *root, int overwrite, int seed, float komi,
                      int level, int rules);
void sgf_write_header_reduced(SGFNode *root, int overwrite);
void sgfWriteResult(SGFNode *node, float score, int overwrite);

#endif
