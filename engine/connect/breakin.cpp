/* Break-in and block-off reading: connection reading towards an area. */

#include "engine/connect/breakin.h"

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "engine/connect/readconnect.h"
#include "engine/connect/search_moves.h"
#include "engine/owl/owl.h"
#include "utils/mkutils.h"

#define HASH_BREAK_IN_BIT 0x2000
#define HASH_BLOCK_OFF_BIT 0x4000

static char breakin_shadow[BOARDMAX];

// Shared body of break_in and block_off: answers from the persistent cache when it holds the
// question, otherwise reads it with a fresh node count and stores the result, the move and the
// reading cost.
static int run_entry(int routine, int str, const char goal[400], int *move)
{
  uint64_t reading_nodes_before = get_reading_node_counter();
  double time_before = mk_cputime();
  HashKey goal_hash = goal_to_hashvalue(goal);
  // nodes_connect counts this question's nodes; the recursive readers compare it with
  // breakin_node_limit.
  nodes_connect = 0;
  if (move)
    *move = NO_MOVE;
  // A local target lets the rest of the code write *move without null checks.
  int dummy_move;
  if (!move)
    move = &dummy_move;
  // An intruder point that is already empty cannot break in; a blocker still reads, and
  // recursive_block returns WIN at once for an empty point.
  if (routine == BREAK_IN && board[str] == EMPTY)
    return 0;
  depth_values_follow_level();
  int origin = find_origin(str);

  int result = 0;
  if (search_persistent_breakin_cache(routine, origin, &goal_hash,
                                      breakin_node_limit, &result, move)) {
    if (debug & DEBUG_BREAKIN) {
      gprintf(routine == BREAK_IN ? "Break-in from %1m to:\n"
                                  : "Blocking off %1m from:\n",
              origin);
      goaldump(goal);
      gprintf("Result cached: %s %1m\n", result_to_string(result), *move);
    }
    return result;
  }

  {
    QuieterVerbose quieter;
    // The shadow starts as the goal; find_break_moves adds the points the reading depends on, and
    // the whole set is stored with the result.
    std::memcpy(breakin_shadow, goal, BOARDMAX);
    if (routine == BREAK_IN)
      result = recursive_break(origin, goal, move, 0, &goal_hash);
    else
      result = recursive_block(origin, goal, move, 0, &goal_hash);
  }
  // Counts the tactical reading nodes spent below this call, such as those of attack and
  // simple_ladder.
  int tactical_nodes =
      (int) (get_reading_node_counter() - reading_nodes_before);
  if (debug & DEBUG_BREAKIN) {
    gprintf(routine == BREAK_IN
                ? "%obreak_in    %1M, result %s %1M (%d, %d nodes, %f seconds)\n"
                : "%oblock_off %1m, result %s %1m (%d, %d nodes, %f seconds)\n",
            origin, result_to_string(result), *move, nodes_connect,
            tactical_nodes, mk_cputime() - time_before);
    goaldump(goal);
    dump_stack();
  }
  store_persistent_breakin_cache(routine, origin, &goal_hash, result, *move,
                                 tactical_nodes, breakin_node_limit,
                                 breakin_shadow);
  return result;
}

int break_in(int str, const char goal[400], int *move)
{
  return run_entry(BREAK_IN, str, goal, move);
}

int block_off(int str, const char goal[400], int *move)
{
  return run_entry(BLOCK_OFF, str, goal, move);
}

/* The table exists once the engine is started; before that nothing is
 * cached. */
static inline int table_ready(void)
{
  return ttable.entry_capacity > 0;
}

static void tt_store(enum routine_id routine, int origin, HashKey *goal_hash,
                     int result, int move)
{
  if (!table_ready())
    return;
  // Stores with the remaining depth depth - stackp, no second target and a second value of 0.
  tt_update(&ttable, routine, origin, NO_MOVE, depth - stackp, goal_hash,
            result, 0, move);
}

// Intruder's side: returns 0 when the string is gone, the node budget is spent or the stack is
// beyond breakin_depth; otherwise tries the intruder's candidate moves, each answered by
// recursive_block.
int recursive_break(int str, const char goal[], int *move, int has_passed,
                    HashKey *goal_hash)
{
  if (move)
    *move = NO_MOVE;
  nodes_connect++;
  global_connection_node_counter++;
  if (board[str] == EMPTY)
    return 0;
  if (nodes_connect > breakin_node_limit)
    return 0;
  if (stackp > breakin_depth)
    return 0;

  int color = board[str];
  int origin = find_origin(str);
  // The table is skipped after a pass, so the pass test in recursive_block is always read out; a
  // return of 2 from tt_get is taken as a usable entry.
  if (stackp <= depth && !has_passed && (hashflags & HASH_BREAK_IN_BIT)
      && table_ready()) {
    int value1 = 0, value2 = 0, tt_move = NO_MOVE;
    if (tt_get(&ttable, BREAK_IN, origin, NO_MOVE, depth - stackp,
               goal_hash, &value1, &value2, &tt_move) == 2) {
      if (value1 != 0 && move)
        *move = tt_move;
      return value1;
    }
  }

  int moves[MAX_CONNECTION_MOVES];
  float total = 0.0f;
  int n = find_break_moves(origin, goal, color, moves, &total);
  int savemove = NO_MOVE;
  int tried = 0;
  auto reply = [&] {
    return recursive_block(origin, goal, nullptr, has_passed, goal_hash);
  };
  int savecode = search_moves(moves, n, color, "recursive_break", origin, reply,
                              &savemove, &tried);

  // With no move tried and a distance to the goal below 0.89, the string counts as already
  // through.
  if (tried == 0 && total < 0.89f) {
    tt_store(BREAK_IN, origin, goal_hash, WIN, NO_MOVE);
    return WIN;
  }
  /* The best move found, NO_MOVE when every move failed. */
  if (savecode != 0 && move)
    *move = savemove;
  tt_store(BREAK_IN, origin, goal_hash, savecode, savemove);
  return savecode;
}

// Blocker's side, the mirror of recursive_break: a missing string, a spent node budget or too
// great a depth counts as a WIN for the blocker, and the blocker's moves are answered by
// recursive_break.
int recursive_block(int str, const char goal[], int *move, int has_passed,
                    HashKey *goal_hash)
{
  if (move)
    *move = NO_MOVE;
  nodes_connect++;
  global_connection_node_counter++;
  if (board[str] == EMPTY)
    return WIN;
  if (nodes_connect > breakin_node_limit)
    return WIN;
  if (stackp > breakin_depth)
    return WIN;

  int color = board[str];
  int other = OTHER_COLOR(color);
  int origin = find_origin(str);
  if (stackp <= depth && (hashflags & HASH_BLOCK_OFF_BIT)
      && table_ready()) {
    int value1 = 0, value2 = 0, tt_move = NO_MOVE;
    if (tt_get(&ttable, BLOCK_OFF, origin, NO_MOVE, depth - stackp,
               goal_hash, &value1, &value2, &tt_move) == 2) {
      if (value1 != 0 && move)
        *move = tt_move;
      return value1;
    }
  }

  {
    // A quick capture of the intruder string ends the block: a direct attack in atari, a simple
    // ladder with two liberties. TraceOff keeps these side reads out of the trace.
    TraceOff off;
    int libs = countlib(origin);
    int apos = NO_MOVE;
    int code = 0;
    if (libs == 1)
      code = attack(origin, &apos);
    else if (libs == 2)
      code = simple_ladder(origin, &apos);
    if (code == WIN) {
      if (move)
        *move = apos;
      tt_store(BLOCK_OFF, origin, goal_hash, WIN, apos);
      return WIN;
    }
  }

  int moves[MAX_CONNECTION_MOVES];
  float total = 0.0f;
  int n = find_break_moves(origin, goal, other, moves, &total);
  int savemove = NO_MOVE;
  int tried = 0;
  auto reply = [&] {
    return recursive_break(origin, goal, nullptr, has_passed, goal_hash);
  };
  int savecode = search_moves(moves, n, other, "recursive_block", origin, reply,
                              &savemove, &tried);

  // With no move tried and a distance of at least 1.0, the blocker wins if the intruder cannot
  // break in even with a free move, read as recursive_break with has_passed set; a distance from
  // 0.89 up to 1.0 falls through to savecode.
  if (tried == 0 && total >= 1.0f
      && (has_passed
          || recursive_break(origin, goal, nullptr, 1, goal_hash) == 0)) {
    tt_store(BLOCK_OFF, origin, goal_hash, WIN, NO_MOVE);
    return WIN;
  }
  /* The best move found, NO_MOVE when every move failed. */
  if (savecode != 0 && move)
    *move = savemove;
  tt_store(BLOCK_OFF, origin, goal_hash, savecode, savemove);
  return savecode;
}

// Builds two distance maps, one from the string and one from the goal, writes the candidate moves
// for side_to_move into moves and returns their count; total_distance gets the shorter of the two
// string-to-goal distances.
int find_break_moves(int str, const char goal[], int side_to_move,
                     int moves[], float *total_distance)
{
  // The static records are filled and used up within one call, before any move is tried, so deeper
  // calls that reuse them cannot disturb a caller's move list.
  static connection_record conn1;
  static connection_record conn2;
  int color = board[str];
  int other = OTHER_COLOR(color);
  int secondary = NO_MOVE;
  float m1 = 100.0f;
  float m2;
  {
    TraceOff off;
    compute_connection_distances(str, NO_MOVE, 2.501f, &conn1, 1);

    // The first own string in distance order with a stone in the goal becomes the secondary
    // target.
    for (int k = 0; k < conn1.queue_end && secondary == NO_MOVE; k++) {
      int p = conn1.queue[k];
      if (board[p] != color)
        continue;
      int stones[MAXSTACK];
      int n = findstones(p, MAXSTACK, stones);
      for (int j = 0; j < n; j++)
        if (goal[stones[j]]) {
          secondary = find_origin(p);
          break;
        }
    }
    if (secondary != NO_MOVE) {
      if (verbose > 0)
        gprintf("%oUsing %1m as secondary target.\n", secondary);
      mark_string(secondary, breakin_shadow, 1);
    }

    init_connection_data(color, goal, str, 2.501f, &conn2, 1);
    // The goal's own entries seed conn2, so m1 is the least distance from the string to any goal
    // point.
    for (int k = 0; k < conn2.queue_end; k++) {
      int p = conn2.queue[k];
      if (conn1.distance[p] < m1)
        m1 = conn1.distance[p];
    }
    spread_connection_distances(color, &conn2);

    // A string in atari gets its liberty at distance 0 from itself and at the string's own
    // distance from the goal, so moves there rank as part of the string.
    if (countlib(str) == 1) {
      int lib;
      findlib(str, 1, &lib);
      conn1.distance[lib] = 0.0f;
      conn1.predecessor[lib] = NO_MOVE;
      conn2.distance[lib] = conn2.distance[str];
      conn2.predecessor[lib] = NO_MOVE;
    }
    m2 = conn2.distance[str];
    *total_distance = m1 < m2 ? m1 : m2;
    if (verbose > 0) {
      gprintf("%oVariation %d\n", count_variations);
      dump_stack();
      simple_showboard(stderr);
      print_connection_distances(&conn1);
      print_connection_distances(&conn2);
    }
  }

  // Near the depth limit only close moves pass: with 5 levels left the cutoff is 0.15*5+1.101 =
  // 1.851, with 0 left it is 1.101; with more than 5 left it is 100.
  float cutoff = 100.0f;
  if (breakin_depth - stackp <= 5)
    cutoff = (float) (0.15 * (breakin_depth - stackp) + 1.101);
  int n = find_connection_moves(str, secondary, side_to_move, &conn1, &conn2,
                                m1, m2, moves, *total_distance, cutoff);

  // The defender also gets a move that captures the secondary target, when the list has room.
  if (side_to_move == other && n < MAX_CONNECTION_MOVES
      && secondary != NO_MOVE) {
    TraceOff off;
    int libs = countlib(secondary);
    int apos = NO_MOVE;
    int code = 0;
    if (libs == 1)
      code = attack(secondary, &apos);
    else if (libs == 2)
      code = simple_ladder(secondary, &apos);
    if (code != 0 && apos != NO_MOVE)
      moves[n++] = apos;
  }
  // Every candidate joins the shadow, since the cached result depends on these points.
  for (int k = 0; k < n; k++)
    breakin_shadow[moves[k]] = 1;
  return n;
}
