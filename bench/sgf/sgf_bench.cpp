// Throughput of the SGF reader and writer on a generated record: a 19x19
// main line of 300 moves with comments, plus variations, repeated.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "utils/sgftree.h"

namespace {

// Builds one record from games_worth runs of 300 moves, each run opening five variations at moves
// 59, 119, 179, 239 and 299 that all stay open until the closing loop below.
std::string make_record(int games_worth)
{
  std::string text = "(;GM[1]FF[4]SZ[19]KM[6.5]PB[Black]PW[White]\n";
  unsigned x = 12345;
  for (int g = 0; g < games_worth; g++)
    for (int k = 0; k < 300; k++) {
      // Fixed-seed linear congruential step, so every run reads the same text; points may repeat
      // and nothing checks legality.
      x = x * 1103515245u + 12345u;
      char move[32];
      snprintf(move, sizeof(move), ";%c[%c%c]", k % 2 ? 'W' : 'B',
               'a' + (x >> 8) % 19, 'a' + (x >> 16) % 19);
      text += move;
      if (k % 25 == 0)
        text += "C[a comment with \\] a bracket]";
      if (k % 60 == 59)
        text += "(;B[aa];W[bb])(;B[cc]";
    }
  // Five open variations per run, so 10 runs need 50 closing parentheses.
  for (int g = 0; g < games_worth; g++)
    for (int k = 0; k < 5; k++)
      text += ")";
  return text + ")\n";
}

double seconds_since(std::chrono::steady_clock::time_point t)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main(int argc, char **argv)
{
  int rounds = argc > 1 ? atoi(argv[1]) : 50;
  std::string text = make_record(10);

  auto t = std::chrono::steady_clock::now();
  size_t nodes = 0;
  for (int r = 0; r < rounds; r++) {
    SGFNode *root = readsgfstring(text.data(), text.size());
    if (!root) {
      fprintf(stderr, "read failed: %s\n", sgf_read_error());
      return 1;
    }
    if (r == 0)
      for (SGFNode *n = root; n; n = n->child)
        nodes++;
    sgfFreeNode(root);
  }
  double read_s = seconds_since(t);

  SGFNode *root = readsgfstring(text.data(), text.size());
  size_t written = 0;
  t = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; r++) {
    FILE *f = fopen("/dev/null", "w");
    sgf_write_stream(root, f);
    written += (size_t) ftell(f);
    fclose(f);
  }
  double write_s = seconds_since(t);
  sgfFreeNode(root);

  // Both rates use the input size, so the write rate is measured in input bytes.
  double mb = double(text.size()) * rounds / 1e6;
  printf("| operation | record | rounds | MB/s | ms per record |\n");
  printf("|---|---|---|---|---|\n");
  printf("| read  | %zu bytes, %zu first-line nodes | %d | %.1f | %.3f |\n",
         text.size(), nodes, rounds, mb / read_s, read_s * 1000 / rounds);
  printf("| write | same tree | %d | %.1f | %.3f |\n", rounds,
         mb / write_s, write_s * 1000 / rounds);
  return 0;
}
