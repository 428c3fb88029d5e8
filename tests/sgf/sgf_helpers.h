// Small helpers shared by the SGF tests.
#pragma once

#include "utils/sgftree.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// A compact picture of a tree: ";" per node, NAME[value] per property in
// list order (values unescaped), variations in parentheses.
inline void dump_node(const SGFNode *node, std::string &out)
{
  out += ';';
  for (const SGFProperty *p = node->props; p; p = p->next) {
    out += char(p->name & 0xff);
    if (((p->name >> 8) & 0xff) != ' ')
      out += char((p->name >> 8) & 0xff);
    out += '[';
    out += p->value;
    out += ']';
  }
}

inline void dump_line(const SGFNode *node, std::string &out)
{
  while (node && !node->next) {
    dump_node(node, out);
    node = node->child;
  }
  for (; node; node = node->next) {
    out += '(';
    dump_node(node, out);
    dump_line(node->child, out);
    out += ')';
  }
}

inline std::string dump_tree(const SGFNode *root)
{
  std::string out = "(";
  dump_node(root, out);
  dump_line(root->child, out);
  out += ')';
  return out;
}

inline SGFNode *read_text(const std::string &text)
{
  return readsgfstring(text.data(), text.size());
}

inline std::string slurp(const std::string &path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The writer's output for a tree, through a temporary stream.
inline std::string write_to_string(SGFNode *root)
{
  FILE *f = tmpfile();
  sgf_write_stream(root, f);
  std::string text;
  rewind(f);
  int c;
  while ((c = getc(f)) != EOF)
    text += char(c);
  fclose(f);
  return text;
}
