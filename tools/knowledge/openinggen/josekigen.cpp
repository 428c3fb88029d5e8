// josekigen: writes the corner sequence database from move sequences.
//
//   josekigen SEQUENCES JOSEKI_DB
//
// SEQUENCES holds corner lines as moves (see README.md).  Every move of a
// line after the first becomes an entry: the stones played before it, drawn
// with the corner at the top left, and the move for the side that plays it.
// JOSEKI_DB is read first: its hand-written entries (those whose comment
// does not start with "# Line ") are kept with their names and numbers;
// the entries of the lines take the free numbers of their family and are
// written back in number order.  A position and move that is already in the
// database, in either reflection, is not written again.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& file, int line, const std::string& msg)
{
  fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, msg.c_str());
  exit(1);
}

// Families: name prefix and the numbers they own.
struct Family {
  const char* prefix;
  int first, last;
};
const Family families[] = {
  {"JHK", 0, 732}, {"JHO", 733, 975}, {"JK", 976, 1424},
  {"JS", 1425, 1435}, {"JM", 1436, 1448}, {"JT", 1449, 1515},
};

const Family* family_named(const std::string& p)
{
  for (const Family& f : families)
    if (p == f.prefix)
      return &f;
  return nullptr;
}

// A stone or move as (row, column) from the corner; colour 'O' is the side
// to move in an entry.
struct Stone {
  int r, c;
  char color;
  bool operator<(const Stone& o) const
  {
    return r != o.r ? r < o.r : c != o.c ? c < o.c : color < o.color;
  }
};

// The position and move of an entry, the same in both reflections.
std::string canonical(std::vector<Stone> stones, int mr, int mc)
{
  std::string best;
  for (int t = 0; t < 2; t++) {
    std::vector<Stone> s = stones;
    int r = mr, c = mc;
    if (t) {
      for (Stone& x : s)
        std::swap(x.r, x.c);
      std::swap(r, c);
    }
    std::sort(s.begin(), s.end());
    std::string key;
    for (const Stone& x : s)
      key += std::to_string(x.r) + "," + std::to_string(x.c) + x.color + ";";
    key += "*" + std::to_string(r) + "," + std::to_string(c);
    if (best.empty() || key < best)
      best = key;
  }
  return best;
}

// A block of the database file: the comment lines before a pattern and the
// pattern itself.
struct Block {
  std::vector<std::string> lines;  // comments, then the pattern block
  std::string name;
  int index = -1;
  bool generated = false;
};

struct Db {
  std::vector<std::string> head;   // everything before the first block
  std::vector<Block> blocks;
};

Db read_db(const std::string& file)
{
  std::ifstream in(file);
  if (!in)
    fail(file, 0, "cannot open the file");
  std::vector<std::string> text;
  std::string s;
  while (std::getline(in, s))
    text.push_back(s);
  // Trailing blank lines belong to nothing.
  while (!text.empty() && text.back().empty())
    text.pop_back();
  Db db;
  size_t i = 0;
  // The head ends after the 'database' line.
  for (; i < text.size(); i++) {
    db.head.push_back(text[i]);
    if (text[i].rfind("database ", 0) == 0) {
      i++;
      break;
    }
  }
  int previous = -1;
  while (i < text.size()) {
    // Skip blank lines between blocks.
    while (i < text.size() && text[i].empty())
      i++;
    if (i >= text.size())
      break;
    Block b;
    while (i < text.size() && text[i].rfind("pattern ", 0) != 0)
      b.lines.push_back(text[i++]);
    if (i >= text.size())
      fail(file, (int)i, "comment lines after the last pattern");
    b.name = text[i].substr(8);
    b.lines.push_back(text[i++]);
    while (i < text.size() && !text[i].empty() && text[i][0] != '#')
      b.lines.push_back(text[i++]);
    b.generated = !b.lines.empty() && b.lines[0].rfind("# Line ", 0) == 0;
    b.index = previous + 1;
    for (const std::string& l : b.lines)
      if (l.rfind("index ", 0) == 0)
        b.index = atoi(l.c_str() + 6);
    previous = b.index;
    db.blocks.push_back(b);
  }
  return db;
}

// The stones and move a hand-written block draws.
std::string block_key(const Block& b)
{
  std::vector<Stone> st;
  int mr = -1, mc = -1;
  bool in = false;
  int row = 0;
  for (const std::string& l : b.lines) {
    if (l == "diagram") {
      in = true;
      continue;
    }
    if (!in)
      continue;
    if (l.empty() || (l[0] != '|' && l[0] != '+'))
      break;
    if (l[0] == '+')
      continue;
    std::string left = l.substr(1, l.find(' ') == std::string::npos ? std::string::npos : l.find(' ') - 1);
    for (int c = 0; c < (int)left.size(); c++) {
      if (left[c] == 'X' || left[c] == 'O')
        st.push_back({row, c, left[c]});
      if (left[c] == '*')
        mr = row, mc = c;
    }
    row++;
  }
  return canonical(st, mr, mc);
}

struct Entry {
  std::string family;
  std::string cls;
  std::string comment;
  std::vector<Stone> stones;
  int mr, mc;
  std::string key;
  int rows, cols;  // the drawn rectangle
};

const char* class_of(char suffix)
{
  switch (suffix) {
  case '!': return "JOSEKI_URGENT";
  case '?': return "ANTISUJI";
  case '~': return "JOSEKI_LESS_URGENT";
  case '-': return "JOSEKI_MINOR";
  default: return "JOSEKI_STANDARD";
  }
}

// Reads the lines and turns every move into an entry.
std::vector<Entry> read_lines(const std::string& file)
{
  std::ifstream in(file);
  if (!in)
    fail(file, 0, "cannot open the file");
  std::vector<Entry> out;
  std::string base = file.substr(file.find_last_of('/') + 1);
  std::string s, family, title;
  int title_line = 0;
  int n = 0;
  while (std::getline(in, s)) {
    n++;
    size_t h = s.find('#');
    if (h != std::string::npos)
      s = s.substr(0, h);
    std::istringstream w(s);
    std::string first;
    if (!(w >> first))
      continue;
    if (first == "line") {
      // line FAMILY: title
      std::string rest;
      std::getline(w, rest);
      size_t colon = rest.find(':');
      std::istringstream fw(rest.substr(0, colon));
      fw >> family;
      if (!family_named(family) || colon == std::string::npos)
        fail(file, n, "expected 'line FAMILY: title' with a family JHK, JHO, JK, JS, JM or JT");
      title = rest.substr(colon + 1);
      title.erase(0, title.find_first_not_of(' '));
      title_line = n;
      continue;
    }
    if (title.empty())
      fail(file, n, "moves before a 'line' title");
    // A move list: tokens of two letters (column, row from the corner; 'tt'
    // for a move elsewhere), each with an optional class mark.
    std::vector<std::string> tokens;
    tokens.push_back(first);
    std::string t;
    while (w >> t)
      tokens.push_back(t);
    std::map<std::pair<int, int>, int> board;  // point -> mover parity
    std::vector<Stone> played;                  // colour 'A' first mover, 'B' second
    for (size_t k = 0; k < tokens.size(); k++) {
      std::string tok = tokens[k];
      char mark = 0;
      if (tok.size() == 3 && std::string("!?~-=").find(tok[2]) != std::string::npos)
        mark = tok[2];
      else if (tok.size() != 2)
        fail(file, n, "bad move '" + tok + "'");
      char mover = k % 2 ? 'B' : 'A';
      if (tok.substr(0, 2) == "tt") {
        if (mark)
          fail(file, n, "a move elsewhere carries no class");
        continue;
      }
      int c = tok[0] - 'a', r = tok[1] - 'a';
      if (r < 0 || c < 0 || r > 12 || c > 12)
        fail(file, n, "move '" + tok + "' outside the corner");
      if (board.count({r, c}))
        fail(file, n, "move '" + tok + "' on an occupied point");
      if (k > 0 && mark != '=') {
        Entry e;
        e.family = family;
        e.cls = class_of(mark);
        e.mr = r;
        e.mc = c;
        for (const Stone& p : played)
          e.stones.push_back({p.r, p.c, p.color == mover ? 'O' : 'X'});
        int maxr = r, maxc = c;
        for (const Stone& p : e.stones)
          maxr = std::max(maxr, p.r), maxc = std::max(maxc, p.c);
        // Two lines of room beyond the sequence, at least seven lines.
        e.rows = std::min(13, std::max(6, maxr + 2)) + 1;
        e.cols = std::min(13, std::max(6, maxc + 2)) + 1;
        e.key = canonical(e.stones, r, c);
        std::ostringstream cm;
        cm << "# Line " << title << " (move " << k + 1 << ", " << tok.substr(0, 2)
           << "; " << base << ":" << title_line << ")";
        e.comment = cm.str();
        out.push_back(e);
      }
      if (mark == '?')
        break;  // a mistake ends what follows in the line
      board[{r, c}] = mover;
      played.push_back({r, c, mover});
    }
  }
  return out;
}

Block entry_block(const Entry& e, const std::string& name, int index, bool need_index)
{
  Block b;
  b.lines.push_back(e.comment);
  b.lines.push_back("pattern " + name);
  if (need_index)
    b.lines.push_back("index " + std::to_string(index));
  b.lines.push_back("class " + e.cls + " SACRIFICE SKIP_IN_SCORING");
  std::vector<std::string> grid(e.rows, std::string(e.cols, '.'));
  for (const Stone& s : e.stones)
    grid[s.r][s.c] = s.color;
  std::string edge = "+" + std::string(e.cols, '-');
  b.lines.push_back("diagram");
  b.lines.push_back(edge);
  for (int r = 0; r < e.rows; r++) {
    std::string row = grid[r];
    if (r == e.mr)
      row[e.mc] = '*';
    b.lines.push_back("|" + row);
  }
  b.lines.push_back("example");
  b.lines.push_back(edge + "-");
  for (int r = 0; r < e.rows; r++)
    b.lines.push_back("|" + grid[r] + ".");
  b.lines.push_back("|" + std::string(e.cols + 1, '.'));
  b.name = name;
  b.index = index;
  return b;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    fprintf(stderr, "usage: josekigen SEQUENCES JOSEKI_DB\n");
    return 2;
  }
  std::vector<Entry> entries = read_lines(argv[1]);
  Db db = read_db(argv[2]);
  std::vector<Block> hand;
  std::set<std::string> keys;
  std::set<int> used;
  for (const Block& b : db.blocks)
    if (!b.generated) {
      hand.push_back(b);
      keys.insert(block_key(b));
      used.insert(b.index);
    }
  std::vector<Block> made;
  std::map<std::string, int> next;  // family -> next free number to try
  int repeats = 0;
  std::map<std::string, int> per_family, per_class;
  for (const Entry& e : entries) {
    if (keys.count(e.key)) {
      repeats++;
      continue;
    }
    keys.insert(e.key);
    const Family* f = family_named(e.family);
    int& k = next.emplace(e.family, f->first).first->second;
    while (k <= f->last && used.count(k))
      k++;
    if (k > f->last) {
      fprintf(stderr, "josekigen: family %s is full\n", f->prefix);
      return 1;
    }
    used.insert(k);
    std::string name = f->prefix + std::to_string(k - f->first + 1);
    made.push_back(entry_block(e, name, k, true));
    per_family[e.family]++;
    per_class[e.cls]++;
    k++;
  }
  std::vector<Block> all = hand;
  all.insert(all.end(), made.begin(), made.end());
  std::stable_sort(all.begin(), all.end(), [](const Block& a, const Block& b) { return a.index < b.index; });

  std::ofstream out(argv[2]);
  for (const std::string& l : db.head)
    out << l << "\n";
  int previous = -1;
  for (const Block& b : all) {
    out << "\n";
    for (const std::string& l : b.lines) {
      // An index line only where the numbering leaves a gap.
      if (l.rfind("index ", 0) == 0 && b.index == previous + 1 && b.lines[0].rfind("# Line ", 0) == 0)
        continue;
      out << l << "\n";
    }
    previous = b.index;
  }
  printf("josekigen: %zu hand-written entries, %zu from the lines (%d moves already present)\n",
         hand.size(), made.size(), repeats);
  for (const auto& [fam, n] : per_family)
    printf("  %s %d", fam.c_str(), n);
  printf("\n");
  for (const auto& [cls, n] : per_class)
    printf("  %s %d", cls.c_str(), n);
  printf("\n");
  return 0;
}
