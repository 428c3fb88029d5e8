/* Reading depths and node limits derived from the playing level. */

#include "engine/reading/reading.h"

#include <cmath>
#include <cstdio>

#include "engine/board/board.h"

// Set by set_depth_values from the playing level. modify_depth_values shifts nine of these
// together, and set_temporary_depth_values swaps eight of them.
int depth;
int branch_depth;
int backfill_depth;
int backfill2_depth;
int break_chain_depth;
int superstring_depth;
int fourlib_depth;
int ko_depth;
int aa_depth;
int owl_distrust_depth;
int owl_branch_depth;
int owl_reading_depth;
int owl_node_limit;
int semeai_branch_depth;
int semeai_branch_depth2;
int semeai_node_limit;
int connect_depth;
int connect_depth2;
int connection_node_limit;
int breakin_depth;
int breakin_node_limit;
// The sum of the shifts made by modify_depth_values since the last derivation. While it is
// nonzero, depth_values_follow_level leaves every value alone.
int depth_offset;

// -1 means no override. Any other value replaces the derived one at the end of each
// set_depth_values, so it holds across level changes; modify_depth_values still shifts it
// afterwards.
int mandated_depth = -1;
int mandated_backfill_depth = -1;
int mandated_backfill2_depth = -1;
int mandated_break_chain_depth = -1;
int mandated_superstring_depth = -1;
int mandated_branch_depth = -1;
int mandated_fourlib_depth = -1;
int mandated_ko_depth = -1;
int mandated_aa_depth = -1;
int mandated_owl_distrust_depth = -1;
int mandated_owl_branch_depth = -1;
int mandated_owl_reading_depth = -1;
int mandated_owl_node_limit = -1;

// A single slot per value: a second set_temporary_depth_values before restore_depth_values
// overwrites the first saved set.
static int save_depth;
static int save_backfill_depth;
static int save_backfill2_depth;
static int save_break_chain_depth;
static int save_superstring_depth;
static int save_branch_depth;
static int save_fourlib_depth;
static int save_ko_depth;

static const int node_limits[12] = {
  500, 500, 450, 400, 400, 325, 275, 200, 150, 100, 75, 50
};

/* The level the values come from; -1 until the first derivation. */
static int derived_level = -1;

static int max_int(int x, int y)
{
  return x > y ? x : y;
}

int depth_values_serial;

// Clamps lev to the reading range and derives every value from it through a, b and v. It then
// applies the mandated overrides and returns the level it used; each call bumps
// depth_values_serial.
int set_depth_values(int lev, int report)
{
  depth_values_serial++;
  if (lev < MIN_READING_LEVEL)
    lev = MIN_READING_LEVEL;
  if (lev > MAX_READING_LEVEL)
    lev = MAX_READING_LEVEL;

  int a, b, v;
  // a is the base depth, b the offset of the connection and break-in depths, and v the exponent of
  // the node-limit factor. Level 12 gives a = 14, b = 4, v = 2. Levels 9 and 10 both give a = 12,
  // b = 0, v = 0, and levels 7 and 8 both give a = 11, b = -2, v = -1.
  if (lev >= 10) {
    a = lev + 2;
    b = 2 * (lev - 10);
    v = lev - 10;
  }
  else if (lev == 9) {
    a = 12;
    b = 0;
    v = 0;
  }
  else if (lev == 8) {
    a = 11;
    b = -2;
    v = -1;
  }
  else {
    a = lev + 4;
    b = 2 * (lev - 8);
    v = lev - 8;
  }
  // At level 12 (v = 2) the factor is 2.25, so semeai_node_limit = 1125; at level 8 (v = -1) it is
  // 2/3.
  const double factor = std::pow(1.5, v);

  // Each value is a plus an offset, with a floor. At a = 12: depth 16, branch_depth 13,
  // backfill_depth 12, backfill2_depth 5, break_chain_depth 7.
  depth = max_int(6, a + 4);
  branch_depth = max_int(3, a + 1);
  backfill_depth = max_int(2, a);
  backfill2_depth = max_int(1, a - 7);
  break_chain_depth = max_int(2, a - 5);

  // Below level 8 the base is a - 1: level 6 (a = 10) gives 9 / 2 = 4 where a / 2 would give 5.
  if (lev >= 8)
    owl_distrust_depth = a > 3 ? a / 2 : 1;
  else
    owl_distrust_depth = a - 1 > 3 ? (a - 1) / 2 : 1;
  // Integer halves with floors: at a = 12, owl_branch_depth is 8 and owl_reading_depth is 20.
  owl_branch_depth = a + 4 > 5 ? (a + 4) / 2 : 2;
  owl_reading_depth = a + 28 > 11 ? (a + 28) / 2 : 5;

  // These three depths grow with lev from level 10 up and follow lev again below level 7. Levels 7
  // to 9 take fixed values, and level 9 matches level 10 (6, 8, 7).
  if (lev >= 10) {
    aa_depth = max_int(0, lev - 4);
    ko_depth = max_int(1, lev - 2);
    fourlib_depth = max_int(1, lev - 3);
  }
  else if (lev == 9) {
    aa_depth = 6;
    ko_depth = 8;
    fourlib_depth = 7;
  }
  else if (lev >= 7) {
    aa_depth = 5;
    ko_depth = 7;
    fourlib_depth = 7;
  }
  else {
    aa_depth = max_int(0, lev - 2);
    ko_depth = max_int(1, lev);
    fourlib_depth = max_int(1, lev);
  }

  superstring_depth = lev >= 8 ? 7 : 0;

  // From level 10 up, the limit scales with the factor. Below level 10, entry 10 - lev of
  // node_limits is scaled so that 500 maps to 1000: level 9 gives 1000 and level 5 gives 325 *
  // 1000 / 500 = 650, never below 20.
  if (lev >= 10)
    owl_node_limit = (int) (1000.0 * factor);
  else
    owl_node_limit = max_int(20, node_limits[10 - lev] * 1000
                                   / node_limits[0]);

  // At a = 12: semeai_branch_depth 12 and semeai_branch_depth2 6.
  semeai_branch_depth = a + 12 > 5 ? (a + 12) / 2 : 2;
  semeai_branch_depth2 = a > 5 ? a / 2 : 2;
  semeai_node_limit = (int) (500.0 * factor);

  // At b = 0: connect_depth 64, connect_depth2 20, breakin_depth 14.
  connect_depth = max_int(2, b + 64);
  connect_depth2 = max_int(2, b + 20);
  connection_node_limit = (int) (2000.0 * factor);

  breakin_depth = max_int(2, b + 14);
  breakin_node_limit = (int) (400.0 * factor);

  if (mandated_depth != -1)
    depth = mandated_depth;
  if (mandated_backfill_depth != -1)
    backfill_depth = mandated_backfill_depth;
  if (mandated_backfill2_depth != -1)
    backfill2_depth = mandated_backfill2_depth;
  if (mandated_break_chain_depth != -1)
    break_chain_depth = mandated_break_chain_depth;
  if (mandated_superstring_depth != -1)
    superstring_depth = mandated_superstring_depth;
  if (mandated_branch_depth != -1)
    branch_depth = mandated_branch_depth;
  if (mandated_fourlib_depth != -1)
    fourlib_depth = mandated_fourlib_depth;
  if (mandated_ko_depth != -1)
    ko_depth = mandated_ko_depth;
  if (mandated_aa_depth != -1)
    aa_depth = mandated_aa_depth;
  if (mandated_owl_distrust_depth != -1)
    owl_distrust_depth = mandated_owl_distrust_depth;
  if (mandated_owl_branch_depth != -1)
    owl_branch_depth = mandated_owl_branch_depth;
  if (mandated_owl_reading_depth != -1)
    owl_reading_depth = mandated_owl_reading_depth;
  if (mandated_owl_node_limit != -1)
    owl_node_limit = mandated_owl_node_limit;

  // A fresh derivation discards earlier shifts, so the offset restarts at zero. derived_level
  // keeps the clamped lev.
  depth_offset = 0;
  derived_level = lev;

  if (report)
    fprintf(stderr, "at level %d:\n\n"
            "depth: %d\nbranch_depth: %d\nbackfill_depth: %d\n"
            "backfill2_depth: %d\nbreak_chain_depth: %d\n"
            "owl_distrust_depth: %d\nowl_branch_depth: %d\n"
            "owl_reading_depth: %d\naa_depth: %d\nko_depth: %d\n"
            "fourlib_depth: %d\nsuperstring_depth: %d\n"
            "owl_node_limit: %d\nsemeai_branch_depth: %d\n"
            "semeai_branch_depth2: %d\nsemeai_node_limit: %d\n"
            "connect_depth: %d\nconnect_depth2: %d\n"
            "connection_node_limit: %d\nbreakin_depth: %d\n"
            "breakin_node_limit: %d\n\n",
            lev, depth, branch_depth, backfill_depth, backfill2_depth,
            break_chain_depth, owl_distrust_depth, owl_branch_depth,
            owl_reading_depth, aa_depth, ko_depth, fourlib_depth,
            superstring_depth, owl_node_limit, semeai_branch_depth,
            semeai_branch_depth2, semeai_node_limit, connect_depth,
            connect_depth2, connection_node_limit, breakin_depth,
            breakin_node_limit);
  return lev;
}

int depth_values_level(void)
{
  return derived_level;
}

// Rederives only with an empty move stack and no shift in force, so a level change cannot reset
// values mid-search or undo a caller's increase. The clamped level is written back into level.
void depth_values_follow_level(void)
{
  if (stackp != 0 || depth_offset != 0)
    return;
  // derived_level is -1 before the first derivation, which forces one.
  if (derived_level == -1 || level != derived_level) {
    int used = set_depth_values(level, 0);
    /* An out-of-range level is taken as the nearest one we read with. */
    if (used != level)
      level = used;
  }
}

// Shifts nine depths and depth_offset by n. The owl, semeai and connect depths and all node limits
// stay. Increases and decreases must balance for depth_offset to return to zero.
void modify_depth_values(int n)
{
  depth += n;
  break_chain_depth += n;
  superstring_depth += n;
  branch_depth += n;
  fourlib_depth += n;
  ko_depth += n;
  backfill_depth += n;
  backfill2_depth += n;
  breakin_depth += n;
  depth_offset += n;
}

void increase_depth_values(void)
{
  modify_depth_values(1);
}

void decrease_depth_values(void)
{
  modify_depth_values(-1);
}

// Saves the eight values it replaces; restore_depth_values puts them back. depth_offset is not
// touched.
void set_temporary_depth_values(int d, int b, int b2, int bc, int ss,
                                int branch, int fd, int k)
{
  save_depth = depth;
  save_backfill_depth = backfill_depth;
  save_backfill2_depth = backfill2_depth;
  save_break_chain_depth = break_chain_depth;
  save_superstring_depth = superstring_depth;
  save_branch_depth = branch_depth;
  save_fourlib_depth = fourlib_depth;
  save_ko_depth = ko_depth;

  depth = d;
  backfill_depth = b;
  backfill2_depth = b2;
  break_chain_depth = bc;
  superstring_depth = ss;
  branch_depth = branch;
  fourlib_depth = fd;
  ko_depth = k;
}

void restore_depth_values(void)
{
  depth = save_depth;
  backfill_depth = save_backfill_depth;
  backfill2_depth = save_backfill2_depth;
  break_chain_depth = save_break_chain_depth;
  superstring_depth = save_superstring_depth;
  branch_depth = save_branch_depth;
  fourlib_depth = save_fourlib_depth;
  ko_depth = save_ko_depth;
}
