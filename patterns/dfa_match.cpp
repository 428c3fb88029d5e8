/* The DFA scan: at each anchor the compiled automaton reads the points
 * around it in spiral order, once per symmetry, and reports every pattern
 * whose points all agree with the board. */
#include <stdint.h>
#include <stdio.h>

#include "patterns/matchpat.h"

#include "patterns/engine_access.h"

int dfa_p[DFA_BOARD_CELLS];
int dfa_board_size = -1;

/* DFA value of a board value (EMPTY, WHITE, BLACK, GRAY) by matched colour. */
const int convert[3][4] = {
  {-1, -1, -1, -1},
  { 0,  1,  2,  3},  /* WHITE */
  { 0,  2,  1,  3},  /* BLACK */
};

const named_pattern_database* dfa_traced_databases = nullptr;

/* Entries of one anchor's match list: the reports of eight walks and the
 * end mark of each walk. */
#define DFA_MATCH_LIST (DFA_MAX_MATCHED + 8)

/* Appends the patterns a state reports to the anchor's match list; apart
 * from the walk, so that the walk keeps its few values in registers. */
__attribute__((noinline)) static int collect_matches(const attrib_rt_t *attribs, int first,
                                        int matched[], int num_matched,
                                        int anchor)
{
  for (int a = first; a != 0; a = attribs[a].next_attrib) {
    ASSERT_TEXT(num_matched < DFA_MATCH_LIST,
                "num_matched <= DFA_MAX_MATCHED + 8", anchor);
    matched[num_matched++] = attribs[a].pat_index;
  }
  return num_matched;
}

/* Checks once per table that no walk from the start state reads past the
 * spiral, so the walks need not test it at each step. */
static void check_walk_lengths(dfa_rt_t *dfa)
{
  const state_rt_t *states = dfa->state_table;
  const bool fits = dfa_walks_within_spiral([states](size_t s, int v) {
    const unsigned delta = states[s].next_delta[v];
    return delta == 0 ? size_t(0) : s + delta;
  });
  ASSERT_TEXT(fits, "row < ((2 * 21 - 1) * (2 * 21 - 1))", NO_MOVE);
  dfa->walks_checked = true;
}

/* Bit t set when the walk of symmetry t, having taken the anchor's step
 * to first, can report anything with the neighbour values in ring (two
 * bits each: below, right, above, left): a walk that stops among the
 * four neighbours, the second to fifth points of every spiral, without
 * meeting a state with reports reports nothing. */
static unsigned ring_walks_of(const state_rt_t *first, unsigned ring)
{
  const int side_offset[4] = {DFA_BOARD_SIDE, 1, -DFA_BOARD_SIDE, -1};
  unsigned walks = 0;
  for (int t = 0; t < NUM_SYMMETRIES; t++) {
    const state_rt_t *state = first;
    bool live = true;
    for (int r = 0; r < 4; r++) {
      if (state->first_attrib != 0)
        break;
      int side = 0;
      while (side < 3 && spiral[r + 1][t] != side_offset[side])
        side++;
      ASSERT1(spiral[r + 1][t] == side_offset[side], NO_MOVE);
      const unsigned delta = state->next_delta[(ring >> (2 * side)) & 3];
      if (delta == 0) {
        live = false;
        break;
      }
      state += delta;
    }
    if (live)
      walks |= 1u << t;
  }
  return walks;
}

void dfa_match_init(void)
{
  build_spiral_order();
  if (debug & DEBUG_MATCHER)
    for (const named_pattern_database* d = dfa_traced_databases; d && d->name; d++)
      if (d->db && d->db->compiled_dfa)
        fprintf(stderr, "%s --> using dfa\n", d->name);
  dfa_board_size = -1;
}

void dfa_prepare_for_match(int color)
{
  ASSERT1(color != 0, NO_MOVE);
  ASSERT1(color == WHITE || color == BLACK, NO_MOVE);
  if (dfa_board_size != board_size) {
    dfa_board_size = board_size;
    for (int k = 0; k < DFA_BOARD_CELLS; k++)
      dfa_p[k] = 3;
  }
  for (int i = 0; i < dfa_board_size; i++)
    for (int j = 0; j < dfa_board_size; j++)
      dfa_p[DFA_BOARD_ORIGIN + DFA_BOARD_SIDE * i + j] = convert[color][board[POINT_AT(i, j)]];
  prepare_for_match(color);
}

void dfa_matchpat_loop(match_callback callback, int color, int anchor_color,
                       pattern_database* db, void* callback_data, char* goal,
                       int anchor_in_goal)
{
  const state_rt_t* states = db->compiled_dfa->state_table;
  const attrib_rt_t* attribs = db->compiled_dfa->attrib_table;
  const state_rt_t* const start = states + 1;
  if (!db->compiled_dfa->walks_checked)
    check_walk_lengths(db->compiled_dfa);
  int matched[DFA_MATCH_LIST];
  const bool goal_nearby_only = goal && !anchor_in_goal;
  uint32_t near_goal[MAX_BOARD_SIZE];
  if (goal_nearby_only && !mark_goal_surroundings(db, goal, near_goal))
    return;

  /* Which walks end among the anchor's neighbours is known once the
   * spiral is built (before, every step reads the anchor). */
  const bool ring_in_spiral = spiral[1][0] != 0;

  const anchor_range range = scan_anchor_range(goal_nearby_only ? near_goal : nullptr);
  for (int anchor = range.first; anchor < range.end; anchor++) {
    if (board[anchor] != anchor_color)
      continue;
    if (anchor_in_goal && !goal[anchor])
      continue;
    ASSERT1(ON_BOARD1(anchor), anchor);

    const int i = POS_ROW(anchor);
    const int j = POS_COL(anchor);
    if (goal_nearby_only && !((near_goal[i] >> j) & 1))
      continue;
    const int *around = dfa_p + DFA_BOARD_ORIGIN + DFA_BOARD_SIDE * i + j;
    /* The first point of every symmetry's spiral is the anchor itself, so
     * the first step is the same for all eight walks: taken once here.
     * The next four are its neighbours, so which walks end among them
     * without a report depends on their values alone: that is worked out
     * once per table, anchor value and neighbours, and only the other
     * walks are taken. */
    const unsigned first_delta = start->next_delta[around[0]];
    unsigned walks = 0;
    if (first_delta != 0 && !ring_in_spiral)
      walks = 0xff;
    else if (first_delta != 0) {
      const unsigned ring = around[DFA_BOARD_SIDE] | around[1] << 2
                            | around[-DFA_BOARD_SIDE] << 4 | around[-1] << 6;
      unsigned short *known = &db->compiled_dfa->ring_walks[around[0]][ring];
      if (*known == 0)
        *known = (unsigned short) (0x100 | ring_walks_of(start + first_delta, ring));
      walks = *known & 0xff;
    }
    if (walks == 0 && start->first_attrib == 0)
      continue;
    int num_matched = 0;
    for (int t = 0; t < NUM_SYMMETRIES; t++) {
      if (start->first_attrib != 0)
        num_matched = collect_matches(attribs, start->first_attrib, matched,
                                      num_matched, anchor);
      /* The walk steps through the states and the symmetry's spiral by
       * pointer: it is the innermost loop of every pattern scan. */
      const state_rt_t *state = start + first_delta;
      const int *step = &spiral[1][t];
      if ((walks >> t) & 1)
        for (;;) {
          if (state->first_attrib != 0)
            num_matched = collect_matches(attribs, state->first_attrib, matched,
                                          num_matched, anchor);
          const unsigned delta = state->next_delta[around[*step]];
          if (delta == 0)
            break;
          state += delta;
          step += NUM_SYMMETRIES;
        }
      ASSERT_TEXT(num_matched < DFA_MATCH_LIST, "num_matched <= DFA_MAX_MATCHED + 8",
                          anchor);
      matched[num_matched++] = -1;
    }

    int t = 0;
    for (int n = 0; n < num_matched; n++) {
      if (matched[n] == -1) {
        t++;
        continue;
      }
      pattern_record* pattern = &db->pattern_array[matched[n]];
      if (!pattern_has_symmetry(pattern, t))
        continue;

      bool fits = true;
      bool stone_in_goal = false;
      bool own_outside_goal = false;
      for (int k = 0; k < pattern->element_count; k++) {
        const int pos = anchor + transformation[pattern->patn[k].offset_index][t];
        ASSERT1(ON_BOARD1(pos), pos);
        const int v = board[pos];
        if (v == EMPTY)
          continue;
        const int status = dragon[pos].status;
        ASSERT_TEXT(status >= 0 && status < 4, "dragon[pos].status < 4", pos);
        if (pattern->class_bits & class_mask[status][v]) {
          fits = false;
          break;
        }
        if (goal && !anchor_in_goal) {
          if (goal[pos])
            stone_in_goal = true;
          else if (v == color)
            own_outside_goal = true;
        }
      }
      if (fits && goal && !anchor_in_goal) {
        if (!stone_in_goal)
          fits = false;
        else if ((pattern->class_bits & CLASS_CONNECT) && !own_outside_goal)
          fits = false;
      }
      if (fits)
        callback(anchor, color, pattern, t, callback_data);
      if (debug & DEBUG_MATCHER)
        gprintf("end of pattern '%s', rotation %d at %1m\n---\n", pattern->pattern_name, t,
                anchor);
    }
  }
}

void prepare_pattern_profiling(void)
{
  fprintf(stderr, "Warning, no support for pattern profiling in this binary.\n");
}

void report_pattern_profiling(void)
{
}
