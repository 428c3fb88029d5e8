/* mkdfa: build-time host tool that compiles a list of patterns into the
 * DFA tables of one database.
 *
 *   mkdfa [-v LEVEL] [-D DUMPFILE] NAME INPUT OUTPUT
 *
 * INPUT is plain text, one directive a line ('#' starts a comment):
 *
 *   pattern INDEX ROW_MIN COL_MIN ROW_MAX COL_MAX EDGE_MASK DI:DJ:L ...
 *       a pattern in its record's own orientation: its extent and edge mask
 *       as in its pattern_record, then its points relative to the anchor,
 *       each a row step, a column step and an element letter of ".XOxo,a!"
 *   string INDEX STRING
 *       a ready pattern string (characters of "$#+-|OoXx.?,!a*")
 *
 * Each directive adds exactly one string, labelled INDEX (the pattern's
 * index in its table).  OUTPUT receives the tables state_NAME, idx_NAME and
 * dfa_NAME; -D writes a readable dump of the automaton.  The output depends
 * on the input alone, so the tool gives the same bytes on every run.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "tools/build/mkdfa/dfa_build.h"

static void usage(void)
{
  fprintf(stderr, "usage: mkdfa [-v LEVEL] [-D DUMPFILE] NAME INPUT OUTPUT\n");
  exit(2);
}

static void input_error(const char* file, int line, const char* what)
{
  fprintf(stderr, "%s:%d: %s\n", file, line, what);
  exit(1);
}

/* A whole word as an int; stops the tool on anything else. */
static int number(const char* word, const char* file, int line)
{
  char* end;
  long value = strtol(word, &end, 10);
  if (*word == '\0' || *end != '\0' || value < -100000 || value > 100000)
    input_error(file, line, "expected a number");
  return (int)value;
}

static int element_code(char letter)
{
  const char* p = letter ? strchr(att2val, letter) : NULL;
  return p ? (int)(p - att2val) : -1;
}

int main(int argc, char** argv)
{
  const char* dump_name = NULL;
  int argi = 1;
  while (argi < argc && argv[argi][0] == '-') {
    if (strcmp(argv[argi], "-v") == 0 && argi + 1 < argc) {
      dfa_verbose = atoi(argv[argi + 1]);
      argi += 2;
    } else if (strcmp(argv[argi], "-D") == 0 && argi + 1 < argc) {
      dump_name = argv[argi + 1];
      argi += 2;
    } else {
      usage();
    }
  }
  if (argc - argi != 3)
    usage();
  const char* name = argv[argi];
  const char* input_name = argv[argi + 1];
  const char* output_name = argv[argi + 2];
  if (strlen(name) >= 80)
    input_error(input_name, 0, "database name too long");

  FILE* in = fopen(input_name, "r");
  if (!in) {
    perror(input_name);
    return 1;
  }

  dfa_init();
  build_dfa dfa;
  new_dfa(&dfa, name);

  char line[16384];
  int line_number = 0;
  int strings = 0;
  std::vector<char> str(DFA_MAX_STRING + 1);
  while (fgets(line, sizeof(line), in)) {
    line_number++;
    if (!strchr(line, '\n') && !feof(in))
      input_error(input_name, line_number, "line too long");
    char* hash = strchr(line, '#');
    if (hash)
      *hash = '\0';
    std::vector<char*> words;
    for (char* w = strtok(line, " \t\r\n"); w; w = strtok(NULL, " \t\r\n"))
      words.push_back(w);
    if (words.empty())
      continue;

    if (strcmp(words[0], "string") == 0) {
      if (words.size() != 3)
        input_error(input_name, line_number, "expected: string INDEX STRING");
      if (strlen(words[2]) > DFA_MAX_STRING)
        input_error(input_name, line_number, "pattern string too long");
      int index = number(words[1], input_name, line_number);
      if (index < 0)
        input_error(input_name, line_number, "negative pattern index");
      dfa_add_string(&dfa, words[2], index, 0);
      strings++;
      continue;
    }
    if (strcmp(words[0], "pattern") != 0)
      input_error(input_name, line_number, "unknown directive");
    if (words.size() < 7)
      input_error(input_name, line_number,
                  "expected: pattern INDEX ROW_MIN COL_MIN ROW_MAX COL_MAX EDGE_MASK DI:DJ:L ...");

    pattern_record record;
    memset(&record, 0, sizeof(record));
    int index = number(words[1], input_name, line_number);
    if (index < 0)
      input_error(input_name, line_number, "negative pattern index");
    record.row_min = number(words[2], input_name, line_number);
    record.col_min = number(words[3], input_name, line_number);
    record.row_max = number(words[4], input_name, line_number);
    record.col_max = number(words[5], input_name, line_number);
    record.edge_mask = number(words[6], input_name, line_number);
    if (record.row_min > 0 || record.col_min > 0 || record.row_max < 0 || record.col_max < 0
        || record.row_min < -MAX_PATTERN_OFFSET || record.col_min < -MAX_PATTERN_OFFSET
        || record.row_max > MAX_PATTERN_OFFSET || record.col_max > MAX_PATTERN_OFFSET)
      input_error(input_name, line_number, "extent must hold the anchor and lie within 18 steps");
    if (record.edge_mask < 0 || record.edge_mask > 15)
      input_error(input_name, line_number, "edge mask out of range");

    std::vector<dfa_element> elements;
    std::vector<std::string> seen;
    for (size_t k = 7; k < words.size(); k++) {
      int di, dj;
      char letter;
      char extra;
      if (sscanf(words[k], "%d:%d:%c%c", &di, &dj, &letter, &extra) != 3 || element_code(letter) < 0)
        input_error(input_name, line_number, "bad element (expected DI:DJ:L)");
      if (di < record.row_min || di > record.row_max || dj < record.col_min || dj > record.col_max)
        input_error(input_name, line_number, "element outside the extent");
      std::string key = std::to_string(di) + ":" + std::to_string(dj);
      for (const std::string& s : seen)
        if (s == key)
          input_error(input_name, line_number, "two elements on one point");
      seen.push_back(key);
      elements.push_back(dfa_element{di, dj, element_code(letter)});
    }
    pattern_2_string(&record, elements.data(), (int)elements.size(), str.data(), 0, 0);
    dfa_add_string(&dfa, str.data(), index, 0);
    strings++;
  }
  fclose(in);

  dfa_finalize(&dfa);
  dfa_shuffle(&dfa);

  if (dump_name) {
    FILE* dump = fopen(dump_name, "w");
    if (!dump) {
      perror(dump_name);
      return 1;
    }
    dump_dfa(dump, &dfa);
    fclose(dump);
  }

  FILE* out = fopen(output_name, "w");
  if (!out) {
    perror(output_name);
    return 1;
  }
  print_c_dfa(out, name, &dfa);
  if (fclose(out) != 0) {
    perror(output_name);
    return 1;
  }
  if (dfa_verbose > 0)
    fprintf(stderr, "mkdfa: %s: %d strings, %d states, %d list entries\n", name, strings,
            dfa.last_state + 1, dfa.last_index + 1);

  kill_dfa(&dfa);
  dfa_end();
  return 0;
}
