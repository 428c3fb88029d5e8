/* Reader of the pattern source files (see source.h for the language). */
#include "tools/build/patc/source.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>

/* A database may be read from several files as one text: each file's
 * first line number in that text, so that an error names the file and
 * the line of its own. */
namespace {
// One source file's place in the joined text: read_database sets offset to the number of lines
// already read, so offsets never decrease from one file to the next.
struct Segment {
  int offset; /* lines of the text before this file */
  std::string file;
};
// Shared by read_database, which refills it on every call, and fail, which uses it to turn a
// joined-text line back into a file and a line of its own.
std::vector<Segment> segments;
}  // namespace

void fail(const std::string& file, int line, const std::string& what)
{
  std::string where = file;
  if (!segments.empty() && file == segments[0].file && line > 0) {
    const Segment* in = &segments[0];
    for (const Segment& s : segments)
      if (line > s.offset)
        in = &s;
    where = in->file;
    line -= in->offset;
  }
  fprintf(stderr, "%s:%d: error: %s\n", where.c_str(), line, what.c_str());
  exit(1);
}

// Also strips '\r', so text with CRLF line ends reads like text with LF line ends. A line of only
// blanks gives "".
static std::string trim(const std::string& s)
{
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos)
    return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Splits on any whitespace. A blank string gives an empty vector.
static std::vector<std::string> words(const std::string& s)
{
  std::istringstream in(s);
  std::vector<std::string> out;
  std::string w;
  while (in >> w)
    out.push_back(w);
  return out;
}

// The whole word must be a base-10 number. "12x" stops strtol at 'x' and fails. Callers pass ""
// when the word count is wrong, so that case fails here with the same message.
static int to_int(const std::string& w, const std::string& file, int line)
{
  char* end;
  long v = strtol(w.c_str(), &end, 10);
  if (w.empty() || *end)
    fail(file, line, "expected a whole number, found '" + w + "'");
  return (int)v;
}

// Same rule as to_int, but for strtod, so "2.5" and "-1e3" are accepted.
static double to_number(const std::string& w, const std::string& file, int line)
{
  char* end;
  double v = strtod(w.c_str(), &end);
  if (w.empty() || *end)
    fail(file, line, "expected a number, found '" + w + "'");
  return v;
}

// True for a nonempty run of '-' and '+' only, such as "+---" or "-----".
static bool is_edge_row(const std::string& s)
{
  if (s.empty())
    return false;
  for (char c : s)
    if (c != '-' && c != '+')
      return false;
  return true;
}

/* Reads the diagram lines (already split from the file) into d. */
static void parse_diagram(const std::vector<std::pair<int, std::string>>& lines, Diagram& d,
                          const std::string& file)
{
  // Becomes true at the first element row. Edge rows before it set top; edge rows after it set
  // bottom.
  bool seen_row = false;
  for (const auto& [line, text] : lines) {
    // The rows come from read_database, which ends a block at a blank line, so w always has at
    // least one word.
    std::vector<std::string> w = words(text);
    if (w.size() > 2)
      fail(file, line, "a diagram row is the element row and at most one label row");
    std::string left = w[0];
    std::string right = w.size() > 1 ? w[1] : "";
    if (is_edge_row(left)) {
      if (!right.empty() && !is_edge_row(right))
        fail(file, line, "label copy disagrees with the edge row");
      // A row of '-' or '+', for example "+---+" drawn above the rows, is an edge and is not
      // stored.
      if (!seen_row)
        d.top = true;
      else
        d.bottom = true;
      continue;
    }
    if (d.bottom)
      fail(file, line, "diagram row below the bottom edge");
    if (!seen_row)
      d.line = line;
    seen_row = true;
    // A '|' at either end marks a side edge. r needs at least two characters, so a lone "|" counts
    // as the left edge only.
    bool l = !left.empty() && left.front() == '|';
    bool r = left.size() > 1 && left.back() == '|';
    // The first element row fixes which side edges exist. Every later row must draw the same ones.
    if (d.left.empty()) {
      d.leftedge = l;
      d.rightedge = r;
    } else if (l != d.leftedge || r != d.rightedge) {
      fail(file, line, "side edges must be drawn on every row");
    }
    if (l)
      left.erase(0, 1);
    if (r)
      left.pop_back();
    // The label copy loses its '|' only where the element row had one. It must then be as wide as
    // the stripped element row, for example "?BX" beside "?.X".
    if (!right.empty()) {
      if (l && right.front() == '|')
        right.erase(0, 1);
      if (r && !right.empty() && right.back() == '|')
        right.pop_back();
      if (right.size() != left.size())
        fail(file, line, "label copy has another width than its row");
    }
    // Every row must be as wide as the first stored row.
    if (!d.left.empty() && left.size() != d.left[0].size())
      fail(file, line, "element outside the extent: row is " + std::to_string(left.size())
                           + " points wide, the diagram " + std::to_string(d.left[0].size()));
    for (char c : left)
      if (std::string(".XOxo,a!?*").find(c) == std::string::npos)
        fail(file, line, std::string("unknown diagram character '") + c + "'");
    d.left.push_back(left);
    d.right.push_back(right);
  }
  if (d.left.empty())
    fail(file, lines.empty() ? 0 : lines[0].first, "empty diagram");
}

Database read_database(const std::vector<std::string>& files)
{
  // files must not be empty. Every error names this file, and fail maps it to the right source.
  const std::string& file = files[0];
  std::vector<std::string> text;
  // Clears the segments left by an earlier call before fail can use them.
  segments.clear();
  for (const std::string& f : files) {
    std::ifstream in(f);
    if (!in)
      fail(f, 0, "cannot open the file");
    segments.push_back({(int)text.size(), f});
    std::string s;
    while (std::getline(in, s))
      text.push_back(s);
  }
  /* The first directive of each file after the first: its own database line. */
  size_t next_segment = 1;
  bool segment_start = false;

  Database db;
  db.file = file;
  db.files = files;
  // pat, entry and continued point into db's vectors. continued is reset before any later
  // emplace_back, so it never outlives the string it points to.
  Pattern* pat = nullptr;
  FusekiEntry* entry = nullptr;
  std::string* continued = nullptr;

  for (size_t i = 0; i < text.size(); i++) {
    int line = (int)i + 1;
    // At the first line of each later file, all current state is dropped, so a pattern, entry or
    // continuation cannot run across two files.
    if (next_segment < segments.size() && (int)i == segments[next_segment].offset) {
      next_segment++;
      segment_start = true;
      pat = nullptr;
      entry = nullptr;
      continued = nullptr;
    }
    std::string raw = text[i];
    std::string t = trim(raw);
    // A blank or comment line also ends a constraint or action continuation.
    if (t.empty() || t[0] == '#') {
      continued = nullptr;
      continue;
    }
    // True only for the first directive of a file after the first one.
    bool first_directive = segment_start;
    segment_start = false;
    // An indented line right after constraint or action is joined to it with one space. Indented
    // lines anywhere else are read as directives.
    if ((raw[0] == ' ' || raw[0] == '\t') && continued) {
      *continued += " " + t;
      continue;
    }
    continued = nullptr;
    std::vector<std::string> w = words(t);
    const std::string& key = w[0];
    // t starts with key, so rest() is the text after the keyword.
    auto rest = [&]() { return trim(t.substr(key.size())); };
    auto need_pattern = [&]() {
      if (!pat)
        fail(file, line, "'" + key + "' outside a pattern");
    };

    // A later file must repeat the first file's database name.
    if (key == "database" && first_directive) {
      if (w.size() != 2 || w[1] != db.name)
        fail(file, line, "a further source of database '" + db.name
                             + "' starts with 'database " + db.name + "'");
    } else if (key == "database") {
      if (w.size() != 2 || !db.name.empty())
        fail(file, line, "expected one 'database NAME' line");
      db.name = w[1];
    } else if (key == "board") {
      int size = to_int(w.size() == 2 ? w[1] : "", file, line);
      if (db.board_size != 0 && size != db.board_size)
        fail(file, line, "the sources of one database name different boards");
      db.board_size = size;
    } else if (key == "pattern") {
      if (db.name.empty())
        fail(file, line, "the file must start with 'database NAME'");
      if (w.size() != 2)
        fail(file, line, "expected 'pattern NAME'");
      db.patterns.emplace_back();
      pat = &db.patterns.back();
      // Once a pattern starts, stones and move lines belong to it and not to the last entry.
      entry = nullptr;
      pat->name = w[1];
      pat->line = line;
    } else if (key == "entry") {
      if (w.size() != 3)
        fail(file, line, "expected 'entry NAME WEIGHT'");
      db.entries.emplace_back();
      entry = &db.entries.back();
      pat = nullptr;
      entry->name = w[1];
      entry->line = line;
      entry->weight = to_number(w[2], file, line);
    } else if (key == "stones" && entry) {
      if ((w.size() - 1) % 3 != 0)
        fail(file, line, "expected 'stones COLOR ROW COL ...'");
      for (size_t k = 1; k < w.size(); k += 3) {
        if (w[k] != "O" && w[k] != "X")
          fail(file, line, "stone colour must be O or X");
        entry->stones.push_back(
            {w[k][0], to_int(w[k + 1], file, line), to_int(w[k + 2], file, line)});
      }
    } else if (key == "move" && entry) {
      if (w.size() != 3)
        fail(file, line, "expected 'move ROW COL'");
      entry->move_row = to_int(w[1], file, line);
      entry->move_col = to_int(w[2], file, line);
    } else if (key == "class") {
      need_pattern();
      // Repeated class lines add to the list. class_line keeps the last one.
      pat->classes.insert(pat->classes.end(), w.begin() + 1, w.end());
      pat->class_line = line;
    } else if (key == "symmetry") {
      need_pattern();
      pat->symmetry = to_int(w.size() == 2 ? w[1] : "", file, line);
      if (pat->symmetry != 8 && pat->symmetry != 4 && pat->symmetry != 2 && pat->symmetry != 5)
        fail(file, line, "symmetry must be 8, 4, 2 or 5");
    } else if (key == "value") {
      need_pattern();
      pat->value = to_number(w.size() == 2 ? w[1] : "", file, line);
      pat->has_value = true;
    } else if (key == "attr") {
      need_pattern();
      if (w.size() != 3)
        fail(file, line, "expected 'attr KIND ARGUMENT'");
      pat->attrs.push_back({w[1], w[2], line});
    } else if (key == "helper") {
      need_pattern();
      if (w.size() != 2)
        fail(file, line, "expected 'helper NAME'");
      pat->helper = w[1];
      pat->helper_line = line;
    } else if (key == "index") {
      need_pattern();
      if (w.size() != 2)
        fail(file, line, "expected 'index NUMBER'");
      pat->index = to_int(w[1], file, line);
      if (pat->index < 0)
        fail(file, line, "an index is a number from 0 up");
      pat->index_line = line;
    } else if (key == "anchor") {
      need_pattern();
      if (w.size() != 2)
        fail(file, line, "expected 'anchor LABEL'");
      pat->anchor = w[1];
      pat->anchor_line = line;
    } else if (key == "move") {
      need_pattern();
      if (w.size() != 3)
        fail(file, line, "expected 'move ROW COL' (steps from the anchor)");
      pat->explicit_move = true;
      pat->move_di = to_int(w[1], file, line);
      pat->move_dj = to_int(w[2], file, line);
      pat->move_line = line;
    } else if (key == "constraint" || key == "action") {
      need_pattern();
      std::string& dst = key == "constraint" ? pat->constraint : pat->action;
      if (!dst.empty())
        fail(file, line, "second '" + key + "' in one pattern");
      dst = rest();
      if (dst.empty())
        fail(file, line, "empty " + key);
      (key == "constraint" ? pat->constraint_line : pat->action_line) = line;
      continued = &dst;
    } else if (key == "diagram" || key == "example") {
      need_pattern();
      std::vector<std::pair<int, std::string>> rows;
      static const std::vector<std::string> keywords = {
          "pattern", "class", "symmetry", "value", "attr", "helper", "anchor", "move",
          "diagram", "constraint", "action", "example", "entry", "stones", "board",
          "index", "database"};
      // A block ends at a blank line, a comment, or a line whose first word is a keyword. Diagram
      // characters cannot form a keyword.
      auto ends_block = [&](const std::string& l) {
        std::string tl = trim(l);
        if (tl.empty() || tl[0] == '#')
          return true;
        std::vector<std::string> w = words(tl);
        return std::find(keywords.begin(), keywords.end(), w[0]) != keywords.end();
      };
      // Advancing i here means the main loop does not read the block rows again. Each row keeps
      // its joined-text line, i+1.
      while (i + 1 < text.size() && !ends_block(text[i + 1])) {
        i++;
        rows.push_back({(int)i + 1, text[i]});
      }
      if (key == "diagram") {
        // parse_diagram never leaves left empty, so a non-empty left means a diagram was already
        // read.
        if (!pat->diagram.left.empty())
          fail(file, line, "second diagram in one pattern");
        parse_diagram(rows, pat->diagram, file);
      } else {
        if (pat->has_example)
          fail(file, line, "second example in one pattern");
        parse_diagram(rows, pat->example, file);
        pat->has_example = true;
      }
    } else {
      fail(file, line, "unknown keyword '" + key + "'");
    }
  }
  // Reached when no source had any database line, for example when every file was empty.
  if (db.name.empty())
    fail(file, 1, "the file must start with 'database NAME'");
  return db;
}
