/* SGF reader: a parser with one character of look-ahead that accepts the
 * usual SGF syntax loosely.  It skips anything before the first game tree,
 * keeps only the upper-case letters of property identifiers (so AddBlack
 * becomes AB), trims values and expands point ranges.
 *
 * A syntax error does not end the process: the reader releases what it
 * built, remembers the message ("expected: ]", "Empty file?") for
 * sgf_read_error() and returns null.  Variations are followed with an
 * explicit stack, so deeply nested files cannot exhaust the C stack.
 */

#include "utils/sgftree.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

/* At most this many characters of one value are kept; the rest of the
 * value is read and dropped. */
const int MAX_VALUE = 3999;

char read_error[128];

struct Parser {
  /* Source: a stream or a text in memory. */
  FILE *file = nullptr;
  const char *text = nullptr;
  unsigned long length = 0;
  unsigned long pos = 0;

  int lookahead = EOF;
  bool failed = false;
  int move_limit = -1;  /* for the opening-library variant */

  void next()
  {
    if (file)
      lookahead = getc(file);
    else if (pos < length)
      lookahead = (unsigned char) text[pos++];
    else
      lookahead = EOF;
  }

  void skip_blanks()
  {
    while (lookahead != EOF && isspace(lookahead))
      next();
  }

  void fail_expected(char c)
  {
    if (!failed)
      snprintf(read_error, sizeof(read_error), "expected: %c", c);
    failed = true;
  }

  bool match(char c)
  {
    if (lookahead != c) {
      fail_expected(c);
      return false;
    }
    next();
    return true;
  }

  /* One value, the look-ahead on its '['.  Returns false on error. */
  bool value(char *buf, int *len)
  {
    int n = 0;
    next();
    skip_blanks();
    while (lookahead != ']' && lookahead != EOF) {
      int c = lookahead;
      if (c == '\\') {
        next();
        c = lookahead;
        if (c == '\n' || c == '\r') {
          /* An escaped line break joins the lines: drop it (LF, LF CR,
           * CR or CR LF) and take the character after it as it is. */
          int other = (c == '\n') ? '\r' : '\n';
          next();
          if (lookahead == other)
            next();
          c = lookahead;
        }
        if (c == EOF)
          break;
      }
      if (n < MAX_VALUE)
        buf[n++] = (char) c;
      next();
    }
    if (lookahead == EOF) {
      fail_expected(']');
      return false;
    }
    next();
    skip_blanks();
    while (n > 1 && isspace((unsigned char) buf[n - 1]))
      n--;
    buf[n] = 0;
    *len = n;
    return true;
  }

  /* One property, the look-ahead on its first upper-case letter. */
  bool property(SGFNode *node, SGFProperty **last)
  {
    char name[3] = {0, 0, 0};
    int kept = 0;
    while (lookahead != EOF && isalpha(lookahead)) {
      if (isupper(lookahead) && kept < 2)
        name[kept++] = (char) lookahead;
      next();
      skip_blanks();
    }
    if (lookahead != '[') {
      fail_expected('[');
      return false;
    }
    static char buf[MAX_VALUE + 1];
    while (lookahead == '[') {
      int len;
      if (!value(buf, &len))
        return false;
      *last = sgfMkProperty(name, buf, node, *last);
    }
    return true;
  }

  /* One node, the look-ahead on its ';'. */
  bool node(SGFNode *n)
  {
    if (!match(';'))
      return false;
    skip_blanks();
    SGFProperty *last = nullptr;
    while (lookahead != EOF && isupper(lookahead))
      if (!property(n, &last))
        return false;
    return true;
  }

  /* A sequence of nodes starting with `first` (already linked into the
   * tree); returns the last node of the sequence, null on error. */
  SGFNode *sequence(SGFNode *first, int *moves)
  {
    if (!node(first))
      return nullptr;
    if (is_move_node(first))
      (*moves)++;
    SGFNode *last = first;
    while (lookahead == ';') {
      SGFNode *n = sgfNewNode();
      n->parent = last;
      last->child = n;
      if (!node(n))
        return nullptr;
      if (is_move_node(n))
        (*moves)++;
      last = n;
    }
    return last;
  }

  struct Frame {
    SGFNode *last;     /* last node of the sequence */
    SGFNode *prevvar;  /* first node of the previous variation */
    int moves;         /* moves along the line up to `last` */
  };

  /* The whole game tree.  Returns the root or null; a partly built tree
   * is released on error. */
  SGFNode *game()
  {
    next();
    skip_blanks();
    for (;;) {
      while (lookahead != '(' && lookahead != EOF)
        next();
      if (lookahead == EOF) {
        snprintf(read_error, sizeof(read_error), "Empty file?");
        failed = true;
        return nullptr;
      }
      while (lookahead == '(' || (lookahead != EOF && isspace(lookahead)))
        next();
      if (lookahead == ';')
        break;
    }

    SGFNode *root = sgfNewNode();
    std::vector<Frame> stack;
    int moves = 0;
    SGFNode *last = sequence(root, &moves);
    if (last)
      stack.push_back({last, nullptr, moves});
    while (last && !failed) {
      Frame &top = stack.back();
      bool limit_reached = move_limit >= 0 && top.moves >= move_limit;
      if (lookahead == '(' && !limit_reached) {
        next();
        skip_blanks();
        SGFNode *first = sgfNewNode();
        first->parent = top.last;
        if (!top.prevvar)
          top.last->child = first;
        else
          top.prevvar->next = first;
        top.prevvar = first;
        int m = top.moves;
        SGFNode *l = sequence(first, &m);
        if (!l)
          break;
        stack.push_back({l, nullptr, m});
        continue;
      }
      if (limit_reached && lookahead == '(') {
        if (!skip_variations())
          break;
        continue;
      }
      if (stack.size() == 1)
        break;  /* the top-level tree's ')' is not looked for */
      if (!match(')'))
        break;
      skip_blanks();
      stack.pop_back();
    }
    if (failed) {
      sgfFreeNode(root);
      return nullptr;
    }
    return root;
  }

  /* Reads and drops the variations at the look-ahead, up to the ')'
   * that closes the enclosing variation (which stays the look-ahead). */
  bool skip_variations()
  {
    int depth = 0;
    while (lookahead != EOF) {
      if (lookahead == '[') {
        /* Values may hold parentheses. */
        next();
        while (lookahead != ']' && lookahead != EOF) {
          if (lookahead == '\\')
            next();
          if (lookahead != EOF)
            next();
        }
        if (lookahead == EOF)
          break;
      }
      else if (lookahead == '(')
        depth++;
      else if (lookahead == ')') {
        if (depth == 0)
          return true;
        depth--;
      }
      next();
    }
    if (depth == 0)
      return true;
    fail_expected(')');
    return false;
  }
};

void warn_other_game(SGFNode *root)
{
  int gm;
  if (sgfGetIntProperty(root, "GM", &gm) && gm != 1) {
    fprintf(stderr, "SGF file might be for game other than go: %d\n", gm);
    fprintf(stderr, "Trying to load anyway.\n");
  }
}

SGFNode *read_file(const char *filename, int move_limit)
{
  read_error[0] = 0;
  FILE *f;
  if (strcmp(filename, "-") == 0)
    f = stdin;
  else
    f = fopen(filename, "r");
  if (!f) {
    snprintf(read_error, sizeof(read_error), "Can not open %s", filename);
    return nullptr;
  }
  Parser p;
  p.file = f;
  p.move_limit = move_limit;
  SGFNode *root = p.game();
  if (f != stdin)
    fclose(f);
  if (root)
    warn_other_game(root);
  return root;
}

}  // namespace

SGFNode *readsgffile(const char *filename)
{
  return read_file(filename, -1);
}

SGFNode *readsgffilefuseki(const char *filename, int moves_per_game)
{
  return read_file(filename, moves_per_game);
}

SGFNode *readsgfstring(const char *text, unsigned long length)
{
  read_error[0] = 0;
  Parser p;
  p.text = text;
  p.length = length;
  SGFNode *root = p.game();
  if (root)
    warn_other_game(root);
  return root;
}

const char *sgf_read_error(void)
{
  return read_error;
}
