/* DFA table builder. */
#include "tools/build/mkdfa/dfa_build.h"

#include <stdlib.h>
#include <string.h>

#include <string>
#include <unordered_map>

#include "patterns/symmetry.h"

// Larger values give more detailed traces on stderr, from level 1 up to level 5 for the grid
// dumps.
int dfa_verbose = 0;

static void dfa_assert_fail(const char* file, int line, const char* condition)
{
  fprintf(stderr, "%s:%d: DFA builder assertion failed: %s\n", file, line, condition);
  fflush(stderr);
  abort();
}

// Checked in every build, whatever NDEBUG is, and aborts with the failing file, line and
// condition.
#define DFA_ASSERT(x) ((x) ? (void)0 : dfa_assert_fail(__FILE__, __LINE__, #x))

/* Number of accumulator automata. */
#define DFA_BINS 33
/* Growth step of automata built by products and linear strings. */
#define DFA_GROWTH 20000
/* Work space of pattern_2_string. */
#define WORK_SIDE 84
#define WORK_INNER_FIRST 21
#define WORK_INNER_LAST 62

// aux_dfa are the rolling accumulators of dfa_add_string and dfa_finalize, picked by
// bin_of(aux_count ...); aux_temp holds the linear automaton of the string being added.
static build_dfa aux_dfa[DFA_BINS];
static build_dfa aux_temp;
// The number of strings added since dfa_init; dfa_add_string raises it and dfa_finalize lowers it.
static int aux_count = 0;
// Raised by dfa_init and lowered by dfa_end; the builders assert it is set.
static int dfa_was_initialized = 0;
/* Spiral position of each point of the 63 x 63 offset square. */
static int dfa_rotation_data[DFA_BOARD_CELLS];

/* Board values accepted by each string character. */
static const char* const accepted_chars[4] = {
  "$?.ox,a!*", /* empty */
  "$?Oo",      /* own stone */
  "$?Xx",      /* opponent stone */
  "$#+-|",     /* off board */
};

// value picks a board value (0 empty, 1 own, 2 opponent, 3 off board). The NUL check matters
// because strchr finds the terminator: '?' accepts values 0 to 2, while '$' accepts all four.
static bool accepts(int value, char c)
{
  return c != '\0' && strchr(accepted_chars[value], c) != NULL;
}

static bool valid_string_char(char c)
{
  return c != '\0' && strchr(DFA_STRING_CHARS, c) != NULL;
}

/* ------------------------------------------------------------------ */
/* Automaton records                                                   */
/* ------------------------------------------------------------------ */

static void set_name(build_dfa* pdfa, const char* name)
{
  // Zeroing first and copying at most size - 1 characters keeps the name NUL-terminated; a null
  // name becomes "noname ".
  memset(pdfa->name, 0, sizeof(pdfa->name));
  strncpy(pdfa->name, name ? name : "noname ", sizeof(pdfa->name) - 1);
}

// State 0 is the dead state and state 1 the start, so last_state starts at 1. Attribute entry 0
// ends every list, and a head of 0 is an empty list. Both vectors hold max + 1 entries because
// slot 0 is reserved.
void new_dfa(build_dfa* pdfa, const char* name)
{
  DFA_ASSERT(pdfa != NULL);
  pdfa->states.assign(250 + 1, build_state{0, {0, 0, 0, 0}});
  pdfa->indexes.assign(250 + 1, build_attrib{0, 0});
  pdfa->max_states = 250;
  pdfa->max_indexes = 250;
  pdfa->last_state = 1;
  pdfa->last_index = 0;
  pdfa->indexes[0].val = -1;
  set_name(pdfa, name);
  if (dfa_verbose > 1)
    fprintf(stderr, "dfa %s is born :)\n", pdfa->name);
}

void kill_dfa(build_dfa* pdfa)
{
  if (dfa_verbose > 1)
    fprintf(stderr, "dfa %s is dead :(\n", pdfa->name);
  // Swapping with empty vectors frees the storage, not just the size.
  std::vector<build_state>().swap(pdfa->states);
  std::vector<build_attrib>().swap(pdfa->indexes);
  pdfa->max_states = 0;
  pdfa->max_indexes = 0;
  pdfa->last_state = 0;
  pdfa->last_index = 0;
  memset(pdfa->name, 0, sizeof(pdfa->name));
}

void resize_dfa(build_dfa* pdfa, int max_states, int max_indexes)
{
  if (dfa_verbose > 1)
    fprintf(stderr, "Resizing dfa %s\n", pdfa->name);
  DFA_ASSERT(pdfa->last_state <= pdfa->max_states);
  DFA_ASSERT(pdfa->last_index <= pdfa->max_indexes);
  // Growing keeps every entry in use and zeroes the new slots; shrinking below what is in use
  // aborts.
  DFA_ASSERT(max_states >= pdfa->last_state && max_indexes >= pdfa->last_index);
  pdfa->states.resize(max_states + 1, build_state{0, {0, 0, 0, 0}});
  pdfa->indexes.resize(max_indexes + 1, build_attrib{0, 0});
  pdfa->max_states = max_states;
  pdfa->max_indexes = max_indexes;
}

void copy_dfa(build_dfa* p_to, const build_dfa* p_from)
{
  DFA_ASSERT(p_to != p_from);
  // The target grows only when the source's entries do not fit, and then takes the source's
  // capacity. Everything is cleared before the copy; the name is not copied.
  if (p_to->max_states < p_from->last_state || p_to->max_indexes < p_from->last_index)
    resize_dfa(p_to,
               p_to->max_states < p_from->last_state ? p_from->max_states : p_to->max_states,
               p_to->max_indexes < p_from->last_index ? p_from->max_indexes : p_to->max_indexes);
  for (build_state& s : p_to->states)
    s = build_state{0, {0, 0, 0, 0}};
  for (build_attrib& a : p_to->indexes)
    a = build_attrib{0, 0};
  for (int i = 0; i <= p_from->last_state; i++)
    p_to->states[i] = p_from->states[i];
  for (int i = 0; i <= p_from->last_index; i++)
    p_to->indexes[i] = p_from->indexes[i];
  p_to->last_state = p_from->last_state;
  p_to->last_index = p_from->last_index;
}

int dfa_size(const build_dfa* pdfa)
{
  // Rough size in KiB: 4 bytes per attribute entry, 12 per state and 104 bytes of overhead,
  // truncated; 100 states with no attributes gives (1200 + 104) / 1024 = 1.
  return (4 * pdfa->last_index + 12 * pdfa->last_state + 104) / 1024;
}

/* Room for one more state / attribute entry, growing by DFA_GROWTH. */
static int take_state(build_dfa* pdfa)
{
  // Returns the next state number, growing by DFA_GROWTH when full, so numbers come out
  // consecutively. Reused slots may hold old contents, and each caller writes every field.
  if (pdfa->last_state + 1 > pdfa->max_states)
    resize_dfa(pdfa, pdfa->max_states + DFA_GROWTH, pdfa->max_indexes);
  return ++pdfa->last_state;
}

static int take_index(build_dfa* pdfa)
{
  // Same for attribute entries.
  if (pdfa->last_index + 1 > pdfa->max_indexes)
    resize_dfa(pdfa, pdfa->max_states, pdfa->max_indexes + DFA_GROWTH);
  return ++pdfa->last_index;
}

/* ------------------------------------------------------------------ */
/* Set-up                                                              */
/* ------------------------------------------------------------------ */

void dfa_init(void)
{
  // Must run before the string, product and finalize functions. It builds the spiral order and its
  // inverse, dfa_rotation_data, which maps each board offset on the first DFA_MAX_STRING + 1
  // spiral positions to its position, and every other cell to 0. It also resets all accumulators.
  if (dfa_verbose > 1)
    fprintf(stderr, "dfa: init\n");
  dfa_was_initialized++;
  build_spiral_order();
  for (int i = 0; i < DFA_BOARD_CELLS; i++)
    dfa_rotation_data[i] = 0;
  for (int i = 0; i <= DFA_MAX_STRING; i++)
    dfa_rotation_data[spiral[i][0] + DFA_BOARD_ORIGIN] = i;
  for (int b = 0; b < DFA_BINS; b++)
    new_dfa(&aux_dfa[b], "binAux ");
  new_dfa(&aux_temp, "tempAux ");
  aux_count = 0;
}

void dfa_end(void)
{
  if (dfa_verbose > 1)
    fprintf(stderr, "dfa: end\n");
  for (int b = 0; b < DFA_BINS; b++)
    kill_dfa(&aux_dfa[b]);
  kill_dfa(&aux_temp);
  dfa_was_initialized--;
}

/* ------------------------------------------------------------------ */
/* Pattern strings                                                     */
/* ------------------------------------------------------------------ */

static bool is_edge_char(char c)
{
  // Edge characters stand for off-board points; element characters are the ones att2val writes for
  // pattern elements.
  return c == '#' || c == '|' || c == '-' || c == '+';
}

static bool is_element_char(char c)
{
  return c != '\0' && strchr("XOxo.,a!", c) != NULL;
}

void pattern_2_string(const pattern_record* pattern, const dfa_element* elements,
                      int element_count, char* str, int ci, int cj)
{
  // Builds an 84 x 84 grid around the anchor and reads it in spiral order into str. Cells outside
  // the inner block (21..62) read '#', unconstrained inner cells '$', the pattern's box '?',
  // off-board sides '-' or '|', and elements their att2val character. str is zeroed first, so it
  // ends wherever reading stops.
  static char work_space[WORK_SIDE][WORK_SIDE];
  DFA_ASSERT(dfa_was_initialized);

  memset(str, 0, DFA_MAX_STRING + 1);
  for (int r = 0; r < WORK_SIDE; r++)
    for (int c = 0; c < WORK_SIDE; c++)
      work_space[r][c] = '#';
  for (int r = WORK_INNER_FIRST; r <= WORK_INNER_LAST; r++)
    for (int c = WORK_INNER_FIRST; c <= WORK_INNER_LAST; c++)
      work_space[r][c] = '$';

  // With ci = cj = 0, as pattern_record_string passes, the anchor is cell (42, 42).
  const int m = 42 + ci;
  const int n = 42 + cj;
  const int first_row = m + pattern->row_min;
  const int last_row = m + pattern->row_max;
  const int first_col = n + pattern->col_min;
  const int last_col = n + pattern->col_max;
  DFA_ASSERT(first_row >= 0 && last_row < WORK_SIDE && first_col >= 0 && last_col < WORK_SIDE);

  if (dfa_verbose > 0)
    fprintf(stderr, "converting pattern into string.\n");

  for (int r = first_row; r <= last_row; r++)
    for (int c = first_col; c <= last_col; c++)
      work_space[r][c] = '?';

  const int edges = pattern->edge_mask;
  // Later fills win in the corners: below-right stays '|', above-right becomes '-', above-left
  // becomes '|', and the first-column fill stops at last_row when there is a bottom edge, so
  // below-left stays '-'.
  if (edges & EDGE_LAST_ROW)
    for (int r = last_row + 1; r <= WORK_INNER_LAST; r++)
      for (int c = 0; c <= WORK_INNER_LAST; c++)
        work_space[r][c] = '-';
  if (edges & EDGE_LAST_COL)
    for (int r = 0; r <= WORK_INNER_LAST; r++)
      for (int c = last_col + 1; c <= WORK_INNER_LAST; c++)
        work_space[r][c] = '|';
  if (edges & EDGE_FIRST_ROW)
    for (int r = 0; r < first_row; r++)
      for (int c = 0; c < WORK_SIDE; c++)
        work_space[r][c] = '-';
  if (edges & EDGE_FIRST_COL) {
    int bottom = (edges & EDGE_LAST_ROW) ? last_row : WORK_INNER_LAST;
    for (int r = 0; r <= bottom; r++)
      for (int c = 0; c < first_col; c++)
        work_space[r][c] = '|';
  }

  // Debug view of rows and columns 20..62, with the anchor shown as 's'.
  if (dfa_verbose > 4)
    for (int r = 20; r < 63; r++) {
      for (int c = 20; c < 63; c++)
        fputc((r == m && c == n) ? 's' : work_space[r][c], stderr);
      fputc('\n', stderr);
    }

  for (int k = 0; k < element_count; k++) {
    // Elements land at 42 + x, 42 + y whatever ci and cj are. Each must fall on a '?' cell still
    // unset, so two elements on one point abort.
    int r = m + elements[k].x - ci;
    int c = n + elements[k].y - cj;
    DFA_ASSERT(r >= 0 && r < WORK_SIDE && c >= 0 && c < WORK_SIDE);
    DFA_ASSERT(work_space[r][c] == '?');
    DFA_ASSERT(elements[k].att >= 0 && elements[k].att < NUM_ELEMENT_CODES);
    work_space[r][c] = att2val[elements[k].att];
  }

  if (dfa_verbose > 3)
    for (int r = 20; r < 63; r++) {
      for (int c = 20; c < 63; c++)
        fputc((r == m && c == n) ? 's' : work_space[r][c], stderr);
      fputc('\n', stderr);
    }

  bool seen_first_row = false, seen_last_row = false;
  bool seen_first_col = false, seen_last_col = false;
  // Sides without an edge in edge_mask count as done from the start; the others count only once an
  // edge character beyond that side has been read.
  bool edge_top = !(edges & EDGE_FIRST_ROW);
  bool edge_bottom = !(edges & EDGE_LAST_ROW);
  bool edge_left = !(edges & EDGE_FIRST_COL);
  bool edge_right = !(edges & EDGE_LAST_COL);
  int elements_read = 0;

  for (int k = 0; k < DFA_MAX_STRING; k++) {
    int step = spiral[k][0] + DFA_BOARD_ORIGIN;
    // spiral[k][0] is decoded as an offset on a DFA_BOARD_SIDE-wide board around DFA_BOARD_ORIGIN.
    int i = step / DFA_BOARD_SIDE - DFA_BOARD_MARGIN;
    int j = step % DFA_BOARD_SIDE - DFA_BOARD_MARGIN;
    int r = m + i;
    int c = n + j;
    DFA_ASSERT(r >= 0 && r < 21 * 3 && c >= 0 && c < 21 * 3);
    char ch = work_space[r][c];
    DFA_ASSERT(ch != '\0' && strchr("XOxo.,a!?$#|-+", ch) != NULL);
    str[k] = ch;

    if (r == first_row) seen_first_row = true;
    if (r == last_row) seen_last_row = true;
    if (c == first_col) seen_first_col = true;
    if (c == last_col) seen_last_col = true;
    if (is_edge_char(ch)) {
      if (r < first_row) edge_top = true;
      if (r > last_row) edge_bottom = true;
      if (c < first_col) edge_left = true;
      if (c > last_col) edge_right = true;
    }
    if (is_element_char(ch))
      elements_read++;

    // Reading stops once all four box sides, every required edge and at least element_count
    // element characters have been read; otherwise it runs to DFA_MAX_STRING characters.
    if (seen_first_row && seen_last_row && seen_first_col && seen_last_col
        && edge_top && edge_bottom && edge_left && edge_right
        && elements_read >= element_count)
      break;
  }
}

void pattern_record_string(const pattern_record* pattern, char* str)
{
  // Turns each element's offset index back into row and column offsets and anchors the pattern at
  // (0, 0).
  std::vector<dfa_element> elements;
  for (int k = 0; k < pattern->element_count; k++) {
    int o = pattern->patn[k].offset_index;
    elements.push_back(dfa_element{pattern_offset_di(o), pattern_offset_dj(o), pattern->patn[k].att});
  }
  pattern_2_string(pattern, elements.data(), (int)elements.size(), str, 0, 0);
}

void dfa_rotate_string(char* strrot, const char* str, int ll)
{
  // Rewrites a string read in the first orientation as it reads in orientation ll: each character
  // at spiral position i moves to the spiral position of its rotated point. '$' characters are
  // dropped and gaps filled with '$', so if positions 0 and 2 map to 0 and 5, "O$X" becomes
  // "O$$$$X". An all-'$' string becomes "".
  if (ll < 1) {
    strcpy(strrot, str);
    return;
  }
  memset(strrot, '$', DFA_MAX_STRING + 1);
  int highest = -1;
  int length = (int)strlen(str);
  DFA_ASSERT(length <= DFA_MAX_STRING + 1);
  for (int i = 0; i < length; i++) {
    if (str[i] == '$')
      continue;
    int j = dfa_rotation_data[spiral[i][ll] + DFA_BOARD_ORIGIN];
    strrot[j] = str[i];
    if (j > highest)
      highest = j;
  }
  strrot[highest + 1] = '\0';
}

/* ------------------------------------------------------------------ */
/* Union by synchronous product                                        */
/* ------------------------------------------------------------------ */

static std::unordered_map<unsigned long long, int> product_pairs;

static unsigned long long pair_key(int l, int r)
{
  return ((unsigned long long)(unsigned)l << 32) | (unsigned)r;
}

// Linear scan of the attribute list that starts at head.
static bool list_holds(const build_dfa* pdfa, int head, int val)
{
  for (int a = head; a != 0; a = pdfa->indexes[a].next)
    if (pdfa->indexes[a].val == val)
      return true;
  return false;
}

static void do_sync_product(build_dfa* pout, const build_dfa* pleft, const build_dfa* pright,
                            int s, int l, int r)
{
  // State s stands for the pair (l, r). Its attribute list is left's values, copied in reverse
  // order, followed by the values of right's list that left lacks, so each pattern index appears
  // once.
  int head = 0;
  for (int a = pleft->states[l].att_index; a != 0; a = pleft->indexes[a].next) {
    int e = take_index(pout);
    pout->indexes[e].val = pleft->indexes[a].val;
    pout->indexes[e].next = head;
    head = e;
  }
  for (int a = pright->states[r].att_index; a != 0; a = pright->indexes[a].next) {
    int val = pright->indexes[a].val;
    if (list_holds(pout, head, val))
      continue;
    int e = take_index(pout);
    pout->indexes[e].val = val;
    pout->indexes[e].next = head;
    head = e;
  }
  pout->states[s].att_index = head;

  // A pair with one side dead follows the other side alone, so the product accepts the union. A
  // pair seen before reuses its state; a new pair gets a new state, which is filled by recursing
  // into it at once.
  for (int v = 0; v < 4; v++) {
    int nextl = pleft->states[l].next[v];
    int nextr = pright->states[r].next[v];
    DFA_ASSERT(nextl < pleft->last_state + 1);
    DFA_ASSERT(nextr < pright->last_state + 1);
    if (nextl == 0 && nextr == 0) {
      pout->states[s].next[v] = 0;
      continue;
    }
    auto found = product_pairs.find(pair_key(nextl, nextr));
    if (found != product_pairs.end()) {
      pout->states[s].next[v] = found->second;
      continue;
    }
    int val = take_state(pout);
    DFA_ASSERT(val > 0);
    product_pairs.emplace(pair_key(nextl, nextr), val);
    pout->states[s].next[v] = val;
    do_sync_product(pout, pleft, pright, val, nextl, nextr);
  }
}

void sync_product(build_dfa* pout, const build_dfa* pleft, const build_dfa* pright)
{
  // Resets pout's counters but keeps its storage, and maps the pair (1, 1) to start state 1. pout
  // must differ from both inputs because it is rewritten while they are read.
  DFA_ASSERT(pout != pleft && pout != pright);
  if (dfa_verbose > 2)
    fprintf(stderr, "Product between %s and %s\n", pleft->name, pright->name);
  pout->last_index = 0;
  pout->indexes[0] = build_attrib{-1, 0};
  product_pairs.clear();
  product_pairs.emplace(pair_key(1, 1), 1);
  pout->last_state = 1;
  pout->states[0] = build_state{0, {0, 0, 0, 0}};
  do_sync_product(pout, pleft, pright, 1, 1, 1);
  product_pairs.clear();
  if (dfa_verbose > 2)
    fprintf(stderr, "result in %s\n", pout->name);
}

/* ------------------------------------------------------------------ */
/* Adding strings and finalisation                                     */
/* ------------------------------------------------------------------ */

static int bin_of(int count)
{
  // Modulo that never goes negative: bin_of(-1) = 32 and bin_of(34) = 1.
  return ((count % DFA_BINS) + DFA_BINS) % DFA_BINS;
}

static void build_linear_dfa(build_dfa* pdfa, const char* str, int pat_ind)
{
  DFA_ASSERT(pdfa->max_states > 1);
  DFA_ASSERT(pdfa->max_indexes > 1);
  for (build_state& s : pdfa->states)
    s = build_state{0, {0, 0, 0, 0}};
  for (build_attrib& a : pdfa->indexes)
    a = build_attrib{0, 0};
  pdfa->indexes[0].val = -1;
  pdfa->last_state = 1;
  pdfa->last_index = 0;

  for (int i = 0; valid_string_char(str[i]); i++) {
    int here = i + 1;
    int there = take_state(pdfa);
    DFA_ASSERT(there == i + 2);
    for (int v = 0; v < 4; v++)
      pdfa->states[here].next[v] = accepts(v, str[i]) ? there : 0;
  }
  int e = take_index(pdfa);
  pdfa->indexes[e].val = pat_ind;
  pdfa->indexes[e].next = 0;
  pdfa->states[pdfa->last_state].att_index = e;
}

float dfa_add_string(build_dfa* pdfa, const char* str, int pat_ind, int rotation)
{
  DFA_ASSERT(dfa_was_initialized > 0);
  DFA_ASSERT(pdfa != ((void*)0));
  DFA_ASSERT(str != ((void*)0));

  if (dfa_verbose > 1) {
    fprintf(stderr, "Adding to dfa %s the string: %s\n", pdfa->name, str);
    fprintf(stderr, "  pat_ind: %d; rotation: %d at bin: %d\n", pat_ind, rotation, aux_count);
  }
  build_linear_dfa(&aux_temp, str, pat_ind);
  if (dfa_verbose > 1)
    fprintf(stderr, "linear dfa in %s with string: %s\n", aux_temp.name, str);

  build_dfa* out = &aux_dfa[bin_of(aux_count)];
  const build_dfa* left = &aux_dfa[bin_of(aux_count + 1)];
  int left_size = dfa_size(left);
  sync_product(out, left, &aux_temp);
  aux_count++;

  if (left_size < 1)
    return 1.0f;
  return (float)(dfa_size(out) / left_size);
}

/* Shares the tails of equal attribute lists. */
static void compactify_att(build_dfa* pdfa)
{
  // Merges attribute entries with equal (val, next) and renumbers them in order. Entries only move
  // down, so none is overwritten before it is read, and entry 0 maps to itself. Merging can make
  // earlier entries equal, hence the loop: 1{7,0} 2{9,1} 3{7,0} 4{9,3} loses entry 3 in the first
  // pass, which turns entry 4 into {9,1}, merged with entry 2 in the second pass.
  std::vector<int> map;
  for (;;) {
    int last = pdfa->last_index;
    map.assign(last + 1, 0);
    std::unordered_map<unsigned long long, int> kept_pairs;
    int kept = 0;
    for (int k = 1; k <= last; k++) {
      build_attrib entry = pdfa->indexes[k];
      unsigned long long key = pair_key(entry.val, entry.next);
      auto found = kept_pairs.find(key);
      if (found != kept_pairs.end()) {
        map[k] = found->second;
        continue;
      }
      kept++;
      pdfa->indexes[kept] = entry;
      kept_pairs.emplace(key, kept);
      map[k] = kept;
    }
    if (kept == last)
      return;
    pdfa->last_index = kept;
    for (int j = 1; j <= kept; j++)
      pdfa->indexes[j].next = map[pdfa->indexes[j].next];
    for (int s = 0; s <= pdfa->last_state; s++)
      pdfa->states[s].att_index = map[pdfa->states[s].att_index];
  }
}

void dfa_finalize(build_dfa* pdfa)
{
  // Joins the 32 live bins, which are bins aux_count + 1 .. aux_count + 32, in a balanced tree:
  // pairs of bins are merged into the spare bins starting at s, giving 16 results, then 8, 4, 2
  // and 1. Each output bin index stays below the pair being read, so no unread bin is overwritten.
  // The last union is copied into pdfa and its attribute lists compacted.
  DFA_ASSERT(dfa_was_initialized > 0);
  int s = aux_count;
  int e = aux_count + 32;
  for (;;) {
    int a = s;
    int products = 0;
    for (int i = s + 1; i <= e; i += 2) {
      sync_product(&aux_dfa[bin_of(a)], &aux_dfa[bin_of(i)], &aux_dfa[bin_of(i + 1)]);
      a++;
      products++;
    }
    aux_count--;
    if (products == 1) {
      copy_dfa(pdfa, &aux_dfa[bin_of(a - 1)]);
      compactify_att(pdfa);
      return;
    }
    e = a - 1;
    s = s - 1;
  }
}

/* ------------------------------------------------------------------ */
/* Renumbering and measurements                                        */
/* ------------------------------------------------------------------ */

void dfa_shuffle(build_dfa* pdfa)
{
  // Renumbers states breadth-first from start state 1, taking values 0 to 3 in order. Every state
  // 1..last must be reachable, or the assertion aborts. State 0 and the attribute lists keep their
  // numbers.
  const int last = pdfa->last_state;
  std::vector<int> state_to(last + 1, 0);
  std::vector<int> queue;
  queue.reserve(last);
  state_to[1] = 1;
  queue.push_back(1);
  int next_number = 2;
  for (size_t q = 0; q < queue.size(); q++) {
    const build_state& st = pdfa->states[queue[q]];
    for (int v = 0; v < 4; v++) {
      int target = st.next[v];
      if (target != 0 && state_to[target] == 0) {
        state_to[target] = next_number++;
        queue.push_back(target);
      }
    }
  }
  for (int i = 1; i <= last; i++)
    DFA_ASSERT(state_to[i] > 0);

  std::vector<build_state> renumbered(pdfa->states.size(), build_state{0, {0, 0, 0, 0}});
  for (int i = 1; i <= last; i++) {
    build_state st = pdfa->states[i];
    for (int v = 0; v < 4; v++)
      st.next[v] = st.next[v] ? state_to[st.next[v]] : 0;
    renumbered[state_to[i]] = st;
  }
  renumbered[0] = pdfa->states[0];
  pdfa->states.swap(renumbered);
}

static int list_length(const build_dfa* pdfa, int head)
{
  int n = 0;
  for (int a = head; a != 0; a = pdfa->indexes[a].next)
    n++;
  return n;
}

int dfa_calculate_max_matched_patterns(const build_dfa* pdfa)
{
  // Counts along each walk the attributes collected so far: a state's count is its own list length
  // plus the largest count of any state leading to it. This needs transitions to go only to higher
  // numbers (asserted), so every predecessor is finished first; a state with 2 attributes leading
  // to one with 1 gives 3.
  std::vector<int> count(pdfa->last_state + 1, 0);
  int best = 0;
  for (int k = 1; k <= pdfa->last_state; k++) {
    count[k] += list_length(pdfa, pdfa->states[k].att_index);
    if (count[k] > best)
      best = count[k];
    for (int v = 0; v < 4; v++) {
      int next = pdfa->states[k].next[v];
      if (next == 0)
        continue;
      DFA_ASSERT(next > k);
      if (count[k] > count[next])
        count[next] = count[k];
    }
  }
  return best;
}

int dfa_minmax_delta(const build_dfa* pdfa, int next_index, int isMin)
{
  DFA_ASSERT(next_index <= 3);
  int result = isMin ? 99999 : -1;
  for (int k = 0; k <= pdfa->last_state; k++)
    for (int v = 0; v < 4; v++) {
      if (next_index >= 0 && v != next_index)
        continue;
      int next = pdfa->states[k].next[v];
      if (next == 0)
        continue;
      int delta = next - k;
      if (isMin ? delta < result : delta > result)
        result = delta;
    }
  return result;
}

/* ------------------------------------------------------------------ */
/* Output                                                              */
/* ------------------------------------------------------------------ */

/* Largest value of a signed 16-bit run-time index. */
#define DFA_MAX_RT_INDEX 32767

static void table_error(FILE* of, const char* message)
{
  // Writes #error into the output so a partial table will not compile, then exits with status 1.
  fprintf(of, "#error too many states\n");
  fflush(of);
  fprintf(stderr, "%s", message);
  exit(1);
}

/* Whether no walk from the start state reads past the spiral: the
 * matcher's first scan of a table checks this unless the table says it
 * holds. */
static bool walks_within_spiral(const build_dfa* pdfa)
{
  return dfa_walks_within_spiral([pdfa](size_t s, int v) {
    // States past last_state read as dead, so the walk never indexes outside the table.
    return s <= size_t(pdfa->last_state) ? size_t(pdfa->states[s].next[v]) : size_t(0);
  });
}

void print_c_dfa(FILE* of, const char* name, const build_dfa* pdfa)
{
  // Every transition must go forward and fit, as a delta, in an unsigned short; 1..65535 is the
  // range written out.
  DFA_ASSERT(dfa_minmax_delta(pdfa, -1, 1) > 0);
  if (dfa_minmax_delta(pdfa, -1, 0) > 65535)
    table_error(of, "Error: The dfa states are too disperse. Can't fit delta into a short.\n");
  /* Attribute and pattern indices are signed 16-bit at run time. */
  if (pdfa->last_index + 1 > DFA_MAX_RT_INDEX + 1)
    table_error(of, "Error: Too many index entries. Can't fit delta into a short.\n");
  for (int b = 1; b <= pdfa->last_index; b++)
    if (pdfa->indexes[b].val > DFA_MAX_RT_INDEX || pdfa->indexes[b].val < 0)
      table_error(of, "Error: Pattern index out of range. Can't fit it into a short.\n");
  /* The matcher collects at most DFA_MAX_MATCHED reports at one anchor. */
  if (dfa_calculate_max_matched_patterns(pdfa) > DFA_MAX_MATCHED_PER_WALK)
    table_error(of, "Error: Too many patterns can match at one anchor.\n");

  fprintf(of, "\n#include \"%s\"\n\n", DFA_RT_HEADER);

  // States are written as their attribute head and four forward deltas n - i (0 for dead), three
  // states per line; attribute entries follow raw, four per line.
  fprintf(of, "static const state_rt_t state_%s[%d] = {\n", name, pdfa->last_state + 1);
  for (int i = 0; i <= pdfa->last_state; i++) {
    fprintf(of, "{%d,", pdfa->states[i].att_index);
    fprintf(of, "{");
    for (int v = 0; v < 4; v++) {
      int n = pdfa->states[i].next[v];
      DFA_ASSERT((n == 0) || ((n - i > 0) && (n - i < 65535)));
      fprintf(of, "%d", n ? n - i : 0);
      if (v < 3)
        fprintf(of, ",");
    }
    fprintf(of, "}},%s", ((i + 1) % 3 == 0) ? "\n" : "\t");
  }
  fprintf(of, "};\n\n");

  fprintf(of, "static const attrib_rt_t idx_%s[%d] = {\n", name, pdfa->last_index + 1);
  for (int b = 0; b <= pdfa->last_index; b++)
    fprintf(of, "{%d,%d},%s", pdfa->indexes[b].val, pdfa->indexes[b].next,
            ((b + 1) % 4 == 0) ? "\n" : "\t");
  fprintf(of, "};\n\n");

  fprintf(of, "static dfa_rt_t dfa_%s = {\n", name);
  fprintf(of, " \"%s\",\n", name);
  fprintf(of, "state_%s,\n", name);
  fprintf(of, "idx_%s", name);
  // The trailing true is added only when no walk reads past the spiral.
  if (walks_within_spiral(pdfa))
    fprintf(of, ",\ntrue");
  fprintf(of, "};\n");
}

void dump_dfa(FILE* f, const build_dfa* pdfa)
{
  static const char dashes[] = "----------------------------------------------------";
  fprintf(f, "%s\n", dashes);
  fprintf(f, " name : %s\n", pdfa->name);
  // The state count includes dead state 0, while the index count leaves out entry 0.
  fprintf(f, " Nb states :  %7d, max= %d\n", pdfa->last_state + 1, pdfa->max_states);
  fprintf(f, " Nb Indexes : %7d, max= %d\n", pdfa->last_index, pdfa->max_indexes);
  // Whole MiB, truncated, so small automata show 0.
  fprintf(f, " memory needed : %d Mb\n",
          (4 * pdfa->last_index + 12 * pdfa->last_state + 104) / (1 << 20));
  fprintf(f, "%s\n", dashes);
  // The table is printed only when dfa_size is at most 10000 KiB; each state shows at most 10
  // pattern values, then "...".
  if (dfa_size(pdfa) > 10000)
    return;
  fprintf(f, " state  |   .    |   O    |   X    |   #    |  att \n");
  fprintf(f, "%s\n", dashes);
  for (int i = 1; i <= pdfa->last_state; i++) {
    const build_state& st = pdfa->states[i];
    fprintf(f, " %6d |", i);
    fprintf(f, " %6d | %6d | %6d |", st.next[0], st.next[1], st.next[2]);
    fprintf(f, " %6d |", st.next[3]);
    fprintf(f, " %5d:", st.att_index);
    int shown = 0;
    for (int a = st.att_index; a != 0; a = pdfa->indexes[a].next) {
      if (shown == 10) {
        fprintf(f, " ...");
        break;
      }
      fprintf(f, " %4d", pdfa->indexes[a].val);
      shown++;
    }
    fprintf(f, "\n");
  }
  fprintf(f, "%s\n", dashes);
  fflush(f);
}

void dfa_runtime_tables(const build_dfa* pdfa, std::vector<state_rt_t>* states,
                        std::vector<attrib_rt_t>* attribs)
{
  // Builds the same relative-delta tables print_c_dfa writes, but as vectors in memory.
  states->assign(pdfa->last_state + 1, state_rt_t{0, {0, 0, 0, 0}});
  for (int i = 0; i <= pdfa->last_state; i++) {
    (*states)[i].first_attrib = (short)pdfa->states[i].att_index;
    for (int v = 0; v < 4; v++) {
      int n = pdfa->states[i].next[v];
      DFA_ASSERT((n == 0) || ((n - i > 0) && (n - i < 65535)));
      (*states)[i].next_delta[v] = (unsigned short)(n ? n - i : 0);
    }
  }
  attribs->assign(pdfa->last_index + 1, attrib_rt_t{0, 0});
  for (int b = 0; b <= pdfa->last_index; b++) {
    (*attribs)[b].pat_index = (short)pdfa->indexes[b].val;
    (*attribs)[b].next_attrib = (short)pdfa->indexes[b].next;
  }
}

/* ------------------------------------------------------------------ */
/* Variation optimisation                                              */
/* ------------------------------------------------------------------ */

static unsigned char mask_of(char c)
{
  // Bits of the board values a character accepts, matching accepted_chars: 1 empty, 2 own, 4
  // opponent, 8 off board. So 'o' = 3, 'x' = 5, '?' = 7 and '$' = 15; any other character aborts.
  switch (c) {
    case '.': case ',': case 'a': case '!': return 1;
    case 'O': return 2;
    case 'X': return 4;
    case 'o': return 3;
    case 'x': return 5;
    case '?': return 7;
    case '$': return 15;
    case '#': case '+': case '-': case '|': return 8;
    default:
      DFA_ASSERT(!"character of a pattern string");
      return 0;
  }
}

void dfa_graph_reset(dfa_graph* graph)
{
  // Empties the node list but keeps its capacity; dfa_patterns_clear frees it.
  graph->num_nodes = 0;
  graph->nodes.clear();
}

void dfa_patterns_reset(dfa_patterns* patterns)
{
  patterns->num_patterns = 0;
  patterns->patterns.clear();
  dfa_graph_reset(&patterns->graph);
}

void dfa_patterns_clear(dfa_patterns* patterns)
{
  std::vector<dfa_pattern_variations>().swap(patterns->patterns);
  std::vector<dfa_graph_node>().swap(patterns->graph.nodes);
  dfa_patterns_reset(patterns);
}

void dfa_patterns_add_pattern(dfa_patterns* patterns, const char* str, int index)
{
  // Repeating the last index adds a variation to that pattern (at most 8). A new index appends
  // records up to it, so skipped indices get records with no variations, which
  // dfa_patterns_build_graph leaves out; a smaller index aborts. Adding index 0 twice and then 3
  // gives pattern 0 two variations, patterns 1 and 2 none, and pattern 3 one.
  if (patterns->num_patterns > 0 && index == patterns->num_patterns - 1) {
    DFA_ASSERT(!patterns->patterns.empty());
    DFA_ASSERT(patterns->patterns.back().num_variations < 8);
  } else {
    DFA_ASSERT(patterns->num_patterns <= index);
    while (patterns->num_patterns <= index) {
      patterns->patterns.push_back(dfa_pattern_variations{0, 0, {}});
      patterns->num_patterns++;
    }
  }
  dfa_pattern_variations& last = patterns->patterns.back();
  std::vector<unsigned char>& v = last.variation[last.num_variations++];
  v.clear();
  for (const char* c = str; *c; c++)
    v.push_back(mask_of(*c));
}

void dfa_patterns_set_last_pattern_variation(dfa_patterns* patterns, int variation)
{
  DFA_ASSERT(!patterns->patterns.empty());
  DFA_ASSERT(patterns->patterns.back().num_variations > variation);
  patterns->patterns.back().current_variation = variation;
}

void dfa_patterns_select_shortest_variation(dfa_patterns* patterns)
{
  DFA_ASSERT(!patterns->patterns.empty());
  dfa_pattern_variations& last = patterns->patterns.back();
  // On a tie the earliest variation wins.
  int best = 0;
  for (int k = 1; k < last.num_variations; k++)
    if (last.variation[k].size() < last.variation[best].size())
      best = k;
  last.current_variation = best;
}

static int new_graph_node(dfa_graph* graph)
{
  graph->nodes.push_back(dfa_graph_node{{0, 0, 0, 0}, {}, {}});
  return (int)graph->nodes.size() - 1;
}

static unsigned char level_mask(const dfa_patterns* patterns, int pattern, int level)
{
  const dfa_pattern_variations& p = patterns->patterns[pattern];
  const std::vector<unsigned char>& v = p.variation[p.current_variation];
  return level < (int)v.size() ? v[level] : 0;
}

/* Builds the level below the nodes made after node `stop`, newest first;
 * returns whether it made any node.  Nodes of one level that keep the same
 * patterns alive are one node. */
static bool dfa_graph_build_level(dfa_patterns* patterns, int level, int stop)
{
  // Takes the nodes made after stop, newest first. Patterns whose string has ended become
  // passing_strings; the rest split the four board values into classes that keep the same patterns
  // alive. Each class gets a child holding those patterns, shared across the level through the raw
  // bytes of its pattern list. Values in no class keep child 0, the stop node. Masks 3 and 1 give
  // classes {1, 2}: value 0 keeps both patterns, value 1 only the first.
  dfa_graph* graph = &patterns->graph;
  std::unordered_map<std::string, int> level_nodes;
  const int newest = (int)graph->nodes.size() - 1;
  for (int n = newest; n > stop; n--) {
    std::vector<int> classes;
    std::vector<int> alive = graph->nodes[n].strings;
    for (int pattern : alive) {
      int m = level_mask(patterns, pattern, level);
      if (m == 0) {
        graph->nodes[n].passing_strings.push_back(pattern);
        continue;
      }
      int covered = 0;
      for (int cls : classes)
        covered |= cls;
      size_t count = classes.size();
      // Splits each class that the mask cuts in two; the bits of m that no class covered yet form
      // a new class.
      for (size_t c = 0; c < count; c++) {
        int inside = classes[c] & m;
        int outside = classes[c] & ~m;
        if (inside && outside) {
          classes[c] = inside;
          classes.push_back(outside);
        }
      }
      if (m & ~covered)
        classes.push_back(m & ~covered);
    }
    DFA_ASSERT(classes.size() <= 4);
    for (int cls : classes) {
      std::vector<int> list;
      for (int pattern : alive)
        if (level_mask(patterns, pattern, level) & cls)
          list.push_back(pattern);
      // Lists keep the root's increasing pattern order, so equal sets give equal keys.
      std::string key((const char*)list.data(), list.size() * sizeof(int));
      int child;
      auto found = level_nodes.find(key);
      if (found != level_nodes.end()) {
        child = found->second;
      } else {
        child = new_graph_node(graph);
        graph->nodes[child].strings = list;
        level_nodes.emplace(key, child);
      }
      for (int v = 0; v < 4; v++)
        if (cls & (1 << v))
          graph->nodes[n].children[v] = child;
    }
  }
  // True when this level made a node; building stops once no node keeps a pattern alive.
  return (int)graph->nodes.size() - 1 > newest;
}

void dfa_patterns_build_graph(dfa_patterns* patterns)
{
  // Node 0 is the stop node and node 1 the root holding every pattern with a variation. Each level
  // is built only from the nodes of the level before, those numbered after the previous newest
  // node.
  dfa_graph* graph = &patterns->graph;
  dfa_graph_reset(graph);
  new_graph_node(graph); /* the stop node */
  int root = new_graph_node(graph);
  for (int k = 0; k < patterns->num_patterns; k++) {
    const dfa_pattern_variations& p = patterns->patterns[k];
    if (p.num_variations == 0)
      continue;
    DFA_ASSERT(p.current_variation < p.num_variations);
    graph->nodes[root].strings.push_back(k);
  }
  int stop = 0;
  for (int level = 0;; level++) {
    int newest = (int)graph->nodes.size() - 1;
    if (!dfa_graph_build_level(patterns, level, stop))
      break;
    stop = newest;
  }
  graph->num_nodes = (int)graph->nodes.size();
}

/* ------------------------------------------------------------------ */
/* Orientation of a record                                             */
/* ------------------------------------------------------------------ */

/* The symmetry whose matrix is T[a] * T[b]. */
static int compose(int a, int b)
{
  // Multiplies the two 2 x 2 matrices and returns the index of the equal matrix; no match aborts.
  int m[2][2];
  for (int r = 0; r < 2; r++)
    for (int c = 0; c < 2; c++)
      m[r][c] = transformation2[a][r][0] * transformation2[b][0][c]
                + transformation2[a][r][1] * transformation2[b][1][c];
  for (int t = 0; t < NUM_SYMMETRIES; t++)
    if (memcmp(m, transformation2[t], sizeof(m)) == 0)
      return t;
  DFA_ASSERT(!"symmetries form a group");
  return 0;
}

int pattern_orientation_allowed(int symmetry_count, int ll)
{
  // A record carrying only symmetry_count is enough for pattern_has_symmetry. ll is allowed only
  // when the pattern has it (or it is the identity), and composing each of its symmetries with ll
  // stays among them.
  pattern_record p;
  memset(&p, 0, sizeof(p));
  p.symmetry_count = symmetry_count;
  if (!pattern_has_symmetry(&p, ll) && ll != 0)
    return 0;
  for (int t = 0; t < NUM_SYMMETRIES; t++)
    if (pattern_has_symmetry(&p, t) && !pattern_has_symmetry(&p, compose(t, ll)))
      return 0;
  return 1;
}

static int reorient_offset(int offset, int ll)
{
  // Decodes the offset, transforms it and encodes it again.
  int ti, tj;
  transform2(pattern_offset_di(offset), pattern_offset_dj(offset), &ti, &tj, ll);
  return pattern_offset(ti, tj);
}

void pattern_reorient(pattern_record* pattern, int ll)
{
  DFA_ASSERT(ll >= 0 && ll < NUM_SYMMETRIES);
  DFA_ASSERT(pattern_orientation_allowed(pattern->symmetry_count, ll));
  if (ll == 0)
    return;
  for (int k = 0; k < pattern->element_count; k++)
    pattern->patn[k].offset_index = reorient_offset(pattern->patn[k].offset_index, ll);
  pattern->suggested_move = reorient_offset(pattern->suggested_move, ll);
  if (pattern->attrs)
    for (pattern_attr* a = pattern->attrs; a->attr_kind != ATTR_END; a++)
      if (a->attr_kind == ATTR_TARGET_STRING || a->attr_kind == ATTR_TARGET_EYE
          || a->attr_kind == ATTR_TARGET_POINT)
        a->attr_arg.offset = reorient_offset(a->attr_arg.offset, ll);

  int ri1, cj1, ri2, cj2;
  // Two opposite corners fix the new box. If ll maps (r, c) to (c, -r), rows -1..2 and columns
  // 0..3 become rows 0..3 and columns -2..1.
  transform2(pattern->row_min, pattern->col_min, &ri1, &cj1, ll);
  transform2(pattern->row_max, pattern->col_max, &ri2, &cj2, ll);
  pattern->row_min = ri1 < ri2 ? ri1 : ri2;
  pattern->row_max = ri1 < ri2 ? ri2 : ri1;
  pattern->col_min = cj1 < cj2 ? cj1 : cj2;
  pattern->col_max = cj1 < cj2 ? cj2 : cj1;
  pattern->row_span = pattern->row_max - pattern->row_min;
  pattern->col_span = pattern->col_max - pattern->col_min;

  // Each side's bit with the unit step toward it; transforming the step tells which side the edge
  // moves to.
  static const struct { int bit, di, dj; } sides[4] = {
    {EDGE_FIRST_ROW, -1, 0}, {EDGE_LAST_ROW, 1, 0}, {EDGE_LAST_COL, 0, 1}, {EDGE_FIRST_COL, 0, -1},
  };
  int edges = 0;
  for (const auto& side : sides) {
    if (!(pattern->edge_mask & side.bit))
      continue;
    int ti, tj;
    transform2(side.di, side.dj, &ti, &tj, ll);
    for (const auto& target : sides)
      if (target.di == ti && target.dj == tj)
        edges |= target.bit;
  }
  pattern->edge_mask = edges;

  // Entry t takes the old entry compose(t, ll); the temporaries stop already rewritten entries
  // from being read again.
  uint32_t mask[8], value[8];
  for (int t = 0; t < NUM_SYMMETRIES; t++) {
    mask[t] = pattern->grid_mask[compose(t, ll)];
    value[t] = pattern->grid_value[compose(t, ll)];
  }
  memcpy(pattern->grid_mask, mask, sizeof(mask));
  memcpy(pattern->grid_value, value, sizeof(value));
}
