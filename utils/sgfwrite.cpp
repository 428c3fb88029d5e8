/* SGF writer and the game-information header of our records. */

#include "utils/sgftree.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char *const VERSION_TEXT = "3.6";
// The mark bit lies in the low byte, which holds the first letter, so a marked name no longer
// equals its unmarked form. write_named and find_property then skip it.
const short MARK = 0x20;

/* Output state of one write. */
FILE *out;
// Characters put since the last line break. It decides where close_bracket breaks a line and
// whether newline writes anything.
int sgf_column;
// Set by any failed output call during one write and never cleared in between, so one error makes
// the whole write report failure.
bool write_failed;

void put(int c)
{
  if (putc(c, out) == EOF)
    write_failed = true;
  // Counts every character, including a '\n' that write_property puts inside a text value.
  sgf_column++;
}

void newline()
{
  // Writes nothing on an empty line, so back-to-back calls never leave blank lines.
  if (sgf_column > 0) {
    if (putc('\n', out) == EOF)
      write_failed = true;
    sgf_column = 0;
  }
}

/* A ']' that closes a value; it may end an over-long line. */
void close_bracket()
{
  put(']');
  if (sgf_column > 60) {
    if (putc('\n', out) == EOF)
      write_failed = true;
    sgf_column = 0;
  }
}

bool is_text_name(short name)
{
  return name == SGF_NAME('N', ' ') || name == SGF_NAME('C', ' ')
      || name == SGF_NAME('P', 'B') || name == SGF_NAME('B', 'R')
      || name == SGF_NAME('P', 'W') || name == SGF_NAME('W', 'R');
}

/* Writes every not yet written property of the node with this name as
 * one property, marking each. */
void write_property(SGFNode *node, short name)
{
  int count = 0;
  for (SGFProperty *p = node->props; p; p = p->next) {
    if (p->name != name)
      continue;
    // Properties with the same name are merged into one. For example, two AB properties become
    // AB[aa][bb], while two C properties become one value, C[first\nsecond].
    if (count == 0) {
      put(name & 0xff);
      if (((name >> 8) & 0xff) != ' ')
        put((name >> 8) & 0xff);
      put('[');
    }
    else if (is_text_name(name))
      put('\n');
    else {
      close_bracket();
      put('[');
    }
    for (const char *c = p->value; *c; c++) {
      // '[', ']' and '\\' are escaped so the reader takes them as part of the value.
      if (*c == '[' || *c == ']' || *c == '\\')
        put('\\');
      put((unsigned char) *c);
    }
    // The mark is set after the value is written, so write_rest and later write_named calls skip
    // this property.
    p->name = (short) (p->name | MARK);
    count++;
  }
  if (count == 0)
    return;
  close_bracket();
  if (name == SGF_NAME('A', 'B') || name == SGF_NAME('A', 'W')
      || name == SGF_NAME('A', 'E'))
    newline();
  else if (count > 1 && is_text_name(name))
    newline();
}

void write_named(SGFNode *node, const char *name)
{
  // A one-letter name is packed with a blank second byte, the same form pack_name gives.
  write_property(node, SGF_NAME(name[0], name[1] ? name[1] : ' '));
}

/* Every property still unmarked, in list order. */
void write_rest(SGFNode *node)
{
  // Each unmarked property writes all of its namesakes at once. Names therefore come out in the
  // order of their first appearance, each one only once.
  for (SGFProperty *p = node->props; p; p = p->next)
    if (!(p->name & MARK))
      write_property(node, p->name);
}

void write_node(SGFNode *node)
{
  put(';');
  write_named(node, "B");
  write_named(node, "W");
  write_named(node, "N");
  write_named(node, "C");
  write_rest(node);
}

void write_root(SGFNode *root)
{
  put('(');
  put(';');
  // A root without GM still gets GM[1] in the output, though the tree itself is not changed.
  bool has_gm = false;
  for (SGFProperty *p = root->props; p; p = p->next)
    if (p->name == SGF_NAME('G', 'M'))
      has_gm = true;
  if (has_gm)
    write_named(root, "GM");
  else
    for (const char *c = "GM[1]"; *c; c++)
      put(*c);
  write_named(root, "FF");
  newline();
  write_named(root, "SZ");
  newline();
  write_named(root, "GN");
  newline();
  write_named(root, "DT");
  newline();
  write_named(root, "PB");
  write_named(root, "BR");
  newline();
  write_named(root, "PW");
  write_named(root, "WR");
  newline();
  write_named(root, "N");
  write_named(root, "C");
  write_rest(root);
  newline();
}

/* The lines below a node, variations in parentheses.  An explicit stack
 * holds, for every open variation, the sibling to write after it. */
void write_lines(SGFNode *node)
{
  std::vector<SGFNode *> pending;
  SGFNode *cur = node;
  for (;;) {
    // Nodes without siblings are written inline, so a single line needs no parentheses. A node
    // with a next sibling opens "(", and that sibling is remembered until the line below the node
    // ends.
    while (cur && !cur->next) {
      write_node(cur);
      cur = cur->child;
    }
    if (cur) {
      newline();
      put('(');
      write_node(cur);
      pending.push_back(cur->next);
      cur = cur->child;
      continue;
    }
    if (pending.empty())
      return;
    // Closes the innermost open variation. For example, children A and B give "(;A...)(;B...)":
    // the ')' after A's line comes here, then B is opened.
    put(')');
    SGFNode *sibling = pending.back();
    pending.pop_back();
    if (sibling) {
      newline();
      put('(');
      write_node(sibling);
      pending.push_back(sibling->next);
      cur = sibling->child;
    }
  }
}

void clear_marks(SGFNode *node)
{
  std::vector<SGFNode *> work;
  // All nodes reachable through child and next links are cleared, without recursion.
  if (node)
    work.push_back(node);
  while (!work.empty()) {
    SGFNode *n = work.back();
    work.pop_back();
    for (SGFProperty *p = n->props; p; p = p->next)
      p->name = (short) (p->name & ~MARK);
    if (n->next)
      work.push_back(n->next);
    if (n->child)
      work.push_back(n->child);
  }
}

bool has_property(SGFNode *node, const char *name)
{
  char *dummy;
  return sgfGetCharProperty(node, name, &dummy) != 0;
}

}  // namespace

// The output state lives at file scope, so a write must finish before another one starts.
int sgf_write_stream(SGFNode *root, FILE *outfile)
{
  out = outfile;
  sgf_column = 0;
  write_failed = false;
  write_root(root);
  // The root itself was written by write_root, so only the lines below it follow.
  write_lines(root->child);
  put(')');
  if (putc('\n', out) == EOF)
    write_failed = true;
  sgf_column = 0;
  // Marks must be removed before returning, otherwise later lookups by name would no longer find
  // the written properties.
  clear_marks(root);
  if (fflush(out) != 0 || ferror(out))
    write_failed = true;
  return write_failed ? 0 : 1;
}

int writesgf(SGFNode *root, const char *filename)
{
  if (strcmp(filename, "-") == 0) {
    // The header properties (DT, AP, FF) are set in the tree itself, even when the output is
    // standard output.
    sgf_write_header_reduced(root, 0);
    int ok = sgf_write_stream(root, stdout);
    if (!ok)
      fprintf(stderr, "Can not write %s\n", filename);
    return ok;
  }

  /* Write next to the target, then rename over it. */
  size_t n = strlen(filename);
  // Room for ".XXXXXX", seven characters, plus the terminating zero.
  std::vector<char> tmpname(n + 8);
  memcpy(tmpname.data(), filename, n);
  memcpy(tmpname.data() + n, ".XXXXXX", 8);
  int fd = mkstemp(tmpname.data());
  FILE *f = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (!f) {
    if (fd >= 0) {
      close(fd);
      unlink(tmpname.data());
    }
    fprintf(stderr, "Can not open %s\n", filename);
    return 0;
  }
  /* The permissions a newly created file would get. */
  mode_t mask = umask(0);
  umask(mask);
  // mkstemp creates the file readable only by its owner. This gives it the permissions a new file
  // would normally get.
  fchmod(fd, 0666 & ~mask);

  sgf_write_header_reduced(root, 0);
  int ok = sgf_write_stream(root, f);
  // EINVAL means the file cannot be synced, for example a special file, so that error alone does
  // not count as a failure.
  if (fsync(fd) != 0 && errno != EINVAL)
    ok = 0;
  if (fclose(f) != 0)
    ok = 0;
  // The target is replaced only after every write, the sync and the close have succeeded.
  // Otherwise the temporary file is removed.
  if (ok && rename(tmpname.data(), filename) != 0)
    ok = 0;
  if (!ok) {
    unlink(tmpname.data());
    fprintf(stderr, "Can not write %s\n", filename);
  }
  return ok;
}

void sgf_write_header_reduced(SGFNode *root, int overwrite)
{
  // The date is the local calendar date, for example "2000-01-05". It is set only when DT is
  // missing, unless overwrite is set.
  if (overwrite || !has_property(root, "DT")) {
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char date[32];
    snprintf(date, sizeof(date), "%4.4i-%2.2i-%2.2i",
             local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    sgfOverwriteProperty(root, "DT", date);
  }
  if (overwrite || !has_property(root, "AP")) {
    char app[32];
    snprintf(app, sizeof(app), "Mokan:%s", VERSION_TEXT);
    sgfOverwriteProperty(root, "AP", app);
  }
  // FF is always set to 4, whatever the tree held before.
  sgfOverwriteProperty(root, "FF", "4");
}

void sgf_write_header(SGFNode *root, int overwrite, int seed, float komi,
                      int level, int rules)
{
  if (overwrite || !has_property(root, "GN")) {
    char name[128];
    snprintf(name, sizeof(name), "Mokan %s Random Seed %d level %d",
             VERSION_TEXT, seed, level);
    sgfOverwriteProperty(root, "GN", name);
  }
  if (overwrite || !has_property(root, "RU"))
    sgfOverwriteProperty(root, "RU", rules ? "Chinese" : "Japanese");
  // Komi is always overwritten, unlike the name and the rules.
  sgfOverwritePropertyFloat(root, "KM", komi);
  sgf_write_header_reduced(root, overwrite);
}

void sgfWriteResult(SGFNode *node, float score, int overwrite)
{
  if (!overwrite && has_property(node, "RE"))
    return;
  char text[32];
  // A positive score means White wins. For example, 6.5 gives "W+6.5", -3 gives "B+3.0", 0 gives
  // "0", and a magnitude of 1000 or more gives "W+R" or "B+R".
  char winner = score > 0.0f ? 'W' : 'B';
  float margin = score < 0.0f ? -score : score;
  if (score == 0.0f)
    snprintf(text, sizeof(text), "0");
  else if (score > -1000.0f && score < 1000.0f)
    snprintf(text, sizeof(text), "%c+%3.1f", winner, margin);
  else
    snprintf(text, sizeof(text), "%c+%c", winner, 'R');
  sgfOverwriteProperty(node, "RE", text);
}

void sgftreeWriteResult(SGFTree *tree, float score, int overwrite)
{
  assert(tree->root);
  sgfWriteResult(tree->root, score, overwrite);
}
