// Seeded mutation loop over the SGF fixtures, built with AddressSanitizer
// and UBSan: every mutated text is read; what reads is written, read again
// and written again, which must give the same text.  Any crash, leak or
// sanitizer report fails the run.
//
// Usage: sgf_fuzz DATA_DIR [ITERATIONS] [SEED]
#include "utils/sgftree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string write_text(SGFNode *root)
{
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  sgf_write_stream(root, f);
  fclose(f);
  std::string text(buf, len);
  free(buf);
  return text;
}

const char *const TOKENS[] = {
  "(", ")", ";", "[", "]", "\\", "\\\n", "\\\r\n", "[]", "B[aa]", "AB[aa:ss]",
  "AW[ss:aa]", "(;", ")(", "C[x\\]y]", "SZ[5]", "SZ[0]", "\n", " ",
  "AddWhite", "tt", "[zz:aa]", "PL[2]", "HA[400]", "\xff", "\0",
};

std::string mutate(const std::string &in, std::mt19937 &rng)
{
  std::string s = in;
  int steps = 1 + int(rng() % 6);
  for (int k = 0; k < steps; k++) {
    size_t pos = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 6) {
    case 0:  // flip a byte
      if (!s.empty())
        s[pos % s.size()] ^= char(1 << (rng() % 8));
      break;
    case 1:  // delete a range
      if (!s.empty())
        s.erase(pos % s.size(), 1 + rng() % 16);
      break;
    case 2: {  // insert a token
      const char *t = TOKENS[rng() % (sizeof(TOKENS) / sizeof(TOKENS[0]))];
      s.insert(pos, t, t[0] ? strlen(t) : 1);
      break;
    }
    case 3:  // duplicate a range
      if (!s.empty()) {
        size_t from = rng() % s.size();
        size_t n = 1 + rng() % 32;
        s.insert(pos, s.substr(from, n));
      }
      break;
    case 4:  // truncate
      s.resize(pos);
      break;
    default:  // random byte
      s.insert(s.begin() + long(pos), char(rng() & 0xff));
      break;
    }
  }
  return s;
}

int failures = 0;

void check(const std::string &input)
{
  SGFNode *root = readsgfstring(input.data(), input.size());
  if (!root) {
    if (sgf_read_error()[0] == 0) {
      printf("no error text for a failed read\n");
      failures++;
    }
    return;
  }
  // Point values of every property must be safe to read.
  std::vector<SGFNode *> work{root};
  while (!work.empty()) {
    SGFNode *n = work.back();
    work.pop_back();
    for (SGFProperty *p = n->props; p; p = p->next) {
      int i, j;
      get_moveXY(p, &i, &j, 19);
      if (i < -1 || i > 18 || j < -1 || j > 18) {
        printf("point out of range\n");
        failures++;
      }
    }
    if (n->next)
      work.push_back(n->next);
    if (n->child)
      work.push_back(n->child);
  }
  // The first write may merge repeated text properties (C[a][b] is one
  // comment with two lines); from then on the text must not change.
  std::string text1 = write_text(root);
  SGFNode *again = readsgfstring(text1.data(), text1.size());
  if (!again) {
    printf("written text does not read back (%s):\n%s\n", sgf_read_error(),
           text1.c_str());
    failures++;
  }
  else {
    std::string text2 = write_text(again);
    SGFNode *third = readsgfstring(text2.data(), text2.size());
    std::string text3 = third ? write_text(third) : "";
    if (text2 != text3) {
      printf("round trip not stable:\n%s\n---\n%s\n", text2.c_str(),
             text3.c_str());
      failures++;
    }
    if (third)
      sgfFreeNode(third);
    sgfFreeNode(again);
  }
  sgfFreeNode(root);
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc < 2) {
    fprintf(stderr, "usage: %s DATA_DIR [ITERATIONS] [SEED]\n", argv[0]);
    return 2;
  }
  long iterations = argc > 2 ? atol(argv[2]) : 20000;
  unsigned seed = argc > 3 ? unsigned(atol(argv[3])) : 1;

  std::vector<std::string> corpus;
  DIR *d = opendir(argv[1]);
  if (!d) {
    fprintf(stderr, "cannot open %s\n", argv[1]);
    return 2;
  }
  while (struct dirent *e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".sgf") {
      std::ifstream in(std::string(argv[1]) + "/" + name, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      corpus.push_back(ss.str());
    }
  }
  closedir(d);
  if (corpus.empty()) {
    fprintf(stderr, "no fixtures in %s\n", argv[1]);
    return 2;
  }

  std::mt19937 rng(seed);
  long passed = 0;
  for (long k = 0; k < iterations; k++) {
    const std::string &base = corpus[rng() % corpus.size()];
    int before = failures;
    check(mutate(base, rng));
    if (failures == before)
      passed++;
  }
  printf("%ld passed, %d failed\n", passed, failures);
  return failures ? 1 : 0;
}
