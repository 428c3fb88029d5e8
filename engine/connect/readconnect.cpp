/* The connection reader: connect and disconnect as two halves of one
 * alternating search over candidates drawn from connection distances. */

#include "engine/connect/readconnect.h"

#include <cmath>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/board/hash.h"
#include "engine/board/settings.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "engine/connect/search_moves.h"

int nodes_connect = 0;
uint64_t global_connection_node_counter = 0;

uint64_t get_connection_node_counter(void)
{
  return global_connection_node_counter;
}

void reset_connection_node_counter(void)
{
  global_connection_node_counter = 0;
}

#define HASH_CONNECT_BIT 0x800
#define HASH_DISCONNECT_BIT 0x1000

/* ---- Entry points ---- */

/* The connection or disconnection of the origins str1 < str2, from the
 * persistent connection cache when the board around an earlier answer is
 * unchanged, else read and kept there with the reading shadow of the read
 * as its area. */
static int cached_connection_read(int routine, int str1, int str2, int *move)
{
  int result = 0;
  int the_move = NO_MOVE;
  if (search_persistent_connection_cache(routine, str1, str2, &result,
                                         &the_move)) {
    if (move && result)
      *move = the_move;
    return result;
  }
  ShadowScope scope;
  nodes_connect = 0;
  if (routine == CONNECT)
    result = recursive_connect2(str1, str2, &the_move, 0);
  else
    result = recursive_disconnect2(str1, str2, &the_move, 0);
  if (!result)
    the_move = NO_MOVE;
  store_persistent_connection_cache(routine, str1, str2, result, the_move,
                                    nodes_connect, shadow);
  if (move)
    *move = the_move;
  return result;
}

int string_connect(int str1, int str2, int *move)
{
  if (move)
    *move = NO_MOVE;
  depth_values_follow_level();
  if (!alternate_connections) {
    nodes_connect = 0;
    return recursive_connect(str1, str2, move);
  }
  if (board[str1] == EMPTY || board[str2] == EMPTY)
    return 0;
  str1 = find_origin(str1);
  str2 = find_origin(str2);
  if (str1 > str2) {
    int t = str1;
    str1 = str2;
    str2 = t;
  }
  QuieterVerbose quieter;
  return cached_connection_read(CONNECT, str1, str2, move);
}

int disconnect(int str1, int str2, int *move)
{
  if (move)
    *move = NO_MOVE;
  depth_values_follow_level();
  if (!alternate_connections) {
    nodes_connect = 0;
    return recursive_disconnect(str1, str2, move);
  }
  if (board[str1] == EMPTY || board[str2] == EMPTY)
    return WIN;
  str1 = find_origin(str1);
  str2 = find_origin(str2);
  if (str1 > str2) {
    int t = str1;
    str1 = str2;
    str2 = t;
  }
  QuieterVerbose quieter;
  return cached_connection_read(DISCONNECT, str1, str2, move);
}

/* ---- Self-atari test of candidates ---- */

int check_self_atari(int pos, int color)
{
  if (!is_self_atari(pos, color))
    return 1;
  if (is_ko(pos, color, nullptr))
    return 1;
  int libs[2];
  if (approxlib(pos, color, 2, libs) != 1)
    return 0;
  int lib = libs[0];
  int other = OTHER_COLOR(color);
  if (approxlib(lib, other, 3, nullptr) <= 2 && ladder_capturable(lib, other))
    return 1;
  return 0;
}

/* The shared liberty of two strings, when one exists that the owner can
 * actually play: two strings in atari sharing their last liberty are not
 * connected when filling it is suicide. */
static int playable_common_liberty(int str1, int str2)
{
  int libs[MAX_LIBERTIES];
  int n = find_common_libs(str1, str2, MAX_LIBERTIES, libs);
  int color = board[str1];
  for (int k = 0; k < n && k < MAX_LIBERTIES; k++)
    if (is_legal(libs[k], color))
      return libs[k];
  return NO_MOVE;
}

/* ---- The search ---- */

/* The table exists once the engine is started; before that nothing is
 * cached. */
static inline int table_ready(void)
{
  return ttable.entry_capacity > 0;
}

static void tt_store(enum routine_id routine, int o1, int o2, int result,
                     int move)
{
  if (!table_ready())
    return;
  tt_update(&ttable, routine, o1, o2, depth - stackp, nullptr, result, 0,
            move);
}

/* What a candidate search does with its distance records (see
 * candidate_search): nothing more, keep them for a pass that may follow,
 * or take the kept ones. */
enum class Records { MAKE, KEEP, REUSE };

static int candidate_search(int str1, int str2, int side_to_move,
                            int moves[], float *total_distance,
                            Records records);

/* Set by a disconnection node just before it asks the connection search
 * about its own position as a pass; taken by that node on entry. */
static bool asked_as_pass = false;

int recursive_connect2(int str1, int str2, int *move, int has_passed)
{
  const bool after_pass = asked_as_pass;
  asked_as_pass = false;
  if (move)
    *move = NO_MOVE;
  nodes_connect++;
  global_connection_node_counter++;

  if (board[str1] == EMPTY || board[str2] == EMPTY)
    return 0;
  if (same_string(str1, str2))
    return WIN;
  if (nodes_connect > connection_node_limit)
    return 0;
  if (stackp > connect_depth2)
    return 0;

  int color = board[str1];
  int o1 = find_origin(str1);
  int o2 = find_origin(str2);

  if (stackp <= depth && !has_passed && (hashflags & HASH_CONNECT_BIT)
      && table_ready()) {
    int value1 = 0, value2 = 0, tt_move = NO_MOVE;
    if (tt_get(&ttable, CONNECT, o1, o2, depth - stackp, nullptr, &value1,
               &value2, &tt_move) == 2) {
      if (value1 != 0 && move)
        *move = tt_move;
      return value1;
    }
  }

  /* Trivial connections: a playable shared liberty, or a capture of an
   * opponent string that touches both. */
  {
    int xpos = playable_common_liberty(o1, o2);
    if (xpos == NO_MOVE && !sgf_dumptree) {
      int adj[MAXCHAIN];
      int n = chainlinks(o1, adj);
      for (int k = 0; k < n; k++) {
        if (!adjacent_strings(adj[k], o2))
          continue;
        int apos;
        if (attack(adj[k], &apos) == WIN) {
          xpos = apos;
          break;
        }
      }
    }
    if (xpos != NO_MOVE) {
      if (move)
        *move = xpos;
      tt_store(CONNECT, o1, o2, WIN, xpos);
      return WIN;
    }
  }

  int moves[MAX_CONNECTION_MOVES];
  float total = 0.0f;
  int n = candidate_search(o1, o2, color, moves, &total,
                           after_pass ? Records::REUSE : Records::MAKE);
  int savemove = NO_MOVE;
  int tried = 0;
  auto reply = [&] {
    return recursive_disconnect2(o1, o2, nullptr, has_passed);
  };
  int savecode = search_moves(moves, n, color, "recursive_connect2", o1, reply,
                              &savemove, &tried);

  if (tried == 0 && total < 1.0f) {
    tt_store(CONNECT, o1, o2, WIN, NO_MOVE);
    return WIN;
  }

  /* The best move found, NO_MOVE when every move failed. */
  if (savecode != 0 && move)
    *move = savemove;
  tt_store(CONNECT, o1, o2, savecode, savemove);
  return savecode;
}

/* The connection search on the position of a disconnection node that
 * could try no move, as if that side had passed. */
static int connect_after_pass(int o1, int o2)
{
  asked_as_pass = true;
  return recursive_connect2(o1, o2, nullptr, 1);
}

int recursive_disconnect2(int str1, int str2, int *move, int has_passed)
{
  if (move)
    *move = NO_MOVE;
  nodes_connect++;
  global_connection_node_counter++;

  if (board[str1] == EMPTY || board[str2] == EMPTY)
    return WIN;
  if (same_string(str1, str2))
    return 0;
  if (nodes_connect > connection_node_limit)
    return WIN;
  if (stackp > connect_depth2)
    return WIN;

  int color = board[str1];
  int other = OTHER_COLOR(color);
  int o1 = find_origin(str1);
  int o2 = find_origin(str2);
  int attack_code1 = 0, attack_pos1 = NO_MOVE;
  int attack_code2 = 0, attack_pos2 = NO_MOVE;

  if (!sgf_dumptree) {
    attack_code1 = attack(o1, &attack_pos1);
    if (attack_code1 == WIN) {
      if (move)
        *move = attack_pos1;
      return WIN;
    }
    attack_code2 = attack(o2, &attack_pos2);
    if (attack_code2 == WIN) {
      if (move)
        *move = attack_pos2;
      return WIN;
    }
  }

  if (stackp <= depth && (hashflags & HASH_DISCONNECT_BIT)
      && table_ready()) {
    int value1 = 0, value2 = 0, tt_move = NO_MOVE;
    if (tt_get(&ttable, DISCONNECT, o1, o2, depth - stackp, nullptr,
               &value1, &value2, &tt_move) == 2) {
      if (value1 != 0 && move)
        *move = tt_move;
      return value1;
    }
  }

  if (!sgf_dumptree) {
    const int strs[2] = {o1, o2};
    for (int k = 0; k < 2; k++) {
      int libs = countlib(strs[k]);
      int apos = NO_MOVE;
      int code = 0;
      if (libs == 1)
        code = attack(strs[k], &apos);
      else if (libs == 2)
        code = simple_ladder(strs[k], &apos);
      if (code == WIN) {
        if (move)
          *move = apos;
        tt_store(DISCONNECT, o1, o2, WIN, apos);
        return WIN;
      }
    }
  }

  int moves[MAX_CONNECTION_MOVES];
  float total = 0.0f;
  int n = candidate_search(o1, o2, other, moves, &total,
                           has_passed ? Records::MAKE : Records::KEEP);
  const int codes[2] = {attack_code1, attack_code2};
  const int points[2] = {attack_pos1, attack_pos2};
  for (int s = 0; s < 2; s++) {
    if (codes[s] == 0 || points[s] == NO_MOVE)
      continue;
    int listed = 0;
    for (int k = 0; k < n; k++)
      if (moves[k] == points[s])
        listed = 1;
    if (!listed && n < MAX_CONNECTION_MOVES)
      moves[n++] = points[s];
  }

  int savemove = NO_MOVE;
  int tried = 0;
  auto reply = [&] {
    return recursive_connect2(o1, o2, nullptr, has_passed);
  };
  int savecode = search_moves(moves, n, other, "recursive_disconnect2", o1, reply,
                              &savemove, &tried);

  if (tried == 0 && total >= 1.0f
      && (has_passed || connect_after_pass(o1, o2) == 0)) {
    tt_store(DISCONNECT, o1, o2, WIN, NO_MOVE);
    return WIN;
  }

  /* The best move found, NO_MOVE when every move failed. */
  if (savecode != 0 && move)
    *move = savemove;
  tt_store(DISCONNECT, o1, o2, savecode, savemove);
  return savecode;
}

/* ---- Candidate moves ---- */

/* The two distance records of the last candidate search, and what they
 * were made from.  A disconnection node that could try no move asks the
 * connection search about its own position; that node spreads the same
 * two strings' distances on the same board again.  Where the first
 * spreadings asked the tactical reader for nothing, the second would
 * repeat them exactly: the ladder reader and the board queries they ask
 * depend only on the board, the stack level, the ko master and the depth
 * limits.  So the records are used again and only what the spreadings
 * leave behind is made again: the move and node counters, counted once
 * more, and the reading shadow of their trial moves, where the points
 * already are (the node's read is the same one, and a read only adds
 * marks to its shadow).  The distances the search then sets by hand at a
 * string's last liberty come out as they did the first time. */
namespace {
struct SpreadOrigin {
  bool reusable;
  HashKey hash;
  HashKey check;
  int stack_level;
  int depth_limit;
  int ko_master;
  int ko_master_pos;
  int str1;
  int str2;

  bool same_question(const SpreadOrigin &o) const
  {
    return hash == o.hash && check == o.check
           && stack_level == o.stack_level && depth_limit == o.depth_limit
           && ko_master == o.ko_master && ko_master_pos == o.ko_master_pos
           && str1 == o.str1 && str2 == o.str2;
  }
};

/* What the two spreadings added to the counters. */
struct SpreadCounts {
  int trials;
  int nodes;
  uint64_t reading_nodes;
};

SpreadOrigin kept_origin;
SpreadCounts kept_counts;
}  // namespace

int find_string_connection_moves(int str1, int str2, int side_to_move,
                                 int moves[], float *total_distance)
{
  return candidate_search(str1, str2, side_to_move, moves, total_distance,
                          Records::MAKE);
}

static int candidate_search(int str1, int str2, int side_to_move,
                            int moves[], float *total_distance,
                            Records records)
{
  TraceOff off;
  static connection_record conn1;
  static connection_record conn2;
  /* The records are large; the search recurses through here, but each
   * level finishes with them before the next one starts, so statics are
   * safe as long as the moves are copied out before recursing. */
  LadderAnswerScope ladder_answers;
  const bool keep = records != Records::MAKE && trial_moves_unrecorded();
  SpreadOrigin origin;
  if (keep)
    origin = {true, board_hash, board_check, stackp, depth, get_komaster(),
              get_kom_pos(), str1, str2};
  if (keep && records == Records::REUSE && kept_origin.reusable
      && kept_origin.same_question(origin)) {
    trymove_counter += kept_counts.trials;
    stats.nodes += kept_counts.nodes;
    count_reading_nodes(kept_counts.reading_nodes);
  }
  else {
    const int trials = trymove_counter;
    const int nodes = stats.nodes;
    const uint64_t reading_nodes = get_reading_node_counter();
    const unsigned int tactical = connection_tactical_readings();
    const int dropped = connection_dropped_delayed_entries();
    compute_connection_distances(str1, str2, 3.051f, &conn1, 1);
    compute_connection_distances(str2, str1, 3.051f, &conn2, 1);
    kept_origin.reusable = false;
    if (keep) {
      kept_origin = origin;
      kept_origin.reusable = connection_tactical_readings() == tactical
                             && connection_dropped_delayed_entries() == dropped;
      kept_counts = {trymove_counter - trials, stats.nodes - nodes,
                     get_reading_node_counter() - reading_nodes};
    }
  }

  int lib;
  if (countlib(str1) == 1) {
    findlib(str1, 1, &lib);
    conn1.distance[lib] = 0.0f;
    conn1.predecessor[lib] = NO_MOVE;
    conn2.distance[lib] = conn2.distance[str1];
    conn2.predecessor[lib] = NO_MOVE;
  }
  if (countlib(str2) == 1) {
    findlib(str2, 1, &lib);
    conn1.distance[lib] = conn1.distance[str2];
    conn2.distance[lib] = 0.0f;
  }

  float d1 = conn1.distance[str2];
  float d2 = conn2.distance[str1];
  *total_distance = d1 < d2 ? d1 : d2;

  if (verbose > 0) {
    gprintf("%oVariation %d\n", count_variations);
    dump_stack();
    simple_showboard(stderr);
    print_connection_distances(&conn1);
    print_connection_distances(&conn2);
  }

  return find_connection_moves(str1, str2, side_to_move, &conn1, &conn2,
                               d1, d2, moves, *total_distance, 100.0f);
}

static void add_move(int moves[], float values[], int *num, int move,
                     double value)
{
  for (int k = 0; k < *num; k++)
    if (moves[k] == move) {
      if (value < values[k])
        values[k] = (float) value;
      return;
    }
  if (*num > 361)
    return;
  moves[*num] = move;
  values[*num] = (float) value;
  (*num)++;
}

static void verbose_note(int pos, const char *text)
{
  if (verbose > 0)
    gprintf("%o%1M %s\n", pos, text);
}

int find_connection_moves(int str1, int str2, int side_to_move,
                          connection_record *conn1,
                          connection_record *conn2, float max_dist1,
                          float max_dist2, int moves[],
                          float total_distance, float cutoff)
{
  int color = board[str1];
  int other = OTHER_COLOR(color);
  int connecting = (side_to_move == color);
  float values[MAX_CONNECTION_MOVES];
  int num = 0;

  {
    TraceOff off;
    for (int r = 0; r < conn1->queue_end; r++) {
      int p = conn1->queue[r];
      float e1 = conn1->distance[p] - conn1->step[p];
      float e2 = conn2->distance[p] - conn2->step[p];
      float sum = conn2->distance[p] + e1;
      sum = sum - conn2->step[p];
      if (!(sum <= 2.5f))
        continue;
      if (!((double) conn1->distance[p] <= max_dist1 + 0.2))
        continue;
      if (!((double) conn2->distance[p] <= max_dist2 + 0.2))
        continue;
      double d = (double) e1 + (double) e2;
      if (verbose > 0)
        gprintf("%o%1m  %f, primary distance\n", p, d);
      if (1.5 * e1 > e2 && e1 < 1.5 * e2)
        d -= 0.1;
      if (conn1->predecessor[p] != NO_MOVE
          && conn1->predecessor[p] == conn2->predecessor[p])
        continue;

      if (board[p] == EMPTY) {
        if (check_self_atari(p, side_to_move))
          add_move(moves, values, &num, p, d);
      }
      else if (board[p] == other) {
        int acode, apos, dcode, dpos;
        attack_and_defend(p, &acode, &apos, &dcode, &dpos);
        if (connecting && acode != 0) {
          if (dcode != 0) {
            if (conn1->distance[apos] + conn2->distance[apos]
                > conn1->distance[p] + conn2->distance[p])
              d += 0.5;
          }
          else
            d += 0.5;
          if (apos != NO_MOVE)
            add_move(moves, values, &num, apos, d - 0.15);
        }
        else if (!connecting && acode != 0 && dcode != 0
                 && dpos != NO_MOVE)
          add_move(moves, values, &num, dpos, d - 0.5);
      }
      else if (board[p] == color) {
        const int xs[4] = {conn1->vulnerable_b[p], conn1->vulnerable_a[p],
                           conn1->vulnerable_b[p], conn1->vulnerable_a[p]};
        const int ys[4] = {conn2->vulnerable_b[p], conn2->vulnerable_b[p],
                           conn2->vulnerable_a[p], conn2->vulnerable_a[p]};
        for (int k = 0; k < 4; k++) {
          int x = xs[k];
          int y = ys[k];
          if (x == NO_MOVE || y == NO_MOVE)
            continue;
          int related = (x == y);
          for (int j = 0; j < 4 && !related; j++) {
            int nb = x + delta[j];
            if (board[nb] == color && countlib(nb) <= 3
                && liberty_of_string(y, nb))
              related = 1;
          }
          if (!related)
            continue;
          if (board[x] == EMPTY && check_self_atari(x, side_to_move))
            add_move(moves, values, &num, x, d);
          if (y != x && board[y] == EMPTY
              && check_self_atari(y, side_to_move))
            add_move(moves, values, &num, y, d);
        }
      }
    }
  }

  {
    TraceOff off;
    for (int r = 0; r < num; r++) {
      int m = moves[r];
      double v = values[r];
      int bonus_given = 0;
      float e1m = conn1->distance[m] - conn1->step[m];
      float e2m = conn2->distance[m] - conn2->step[m];
      for (int k = 0; k < 4; k++) {
        int nb = m + delta[k];
        if (board[nb] == other) {
          v -= 0.15;
          verbose_note(m, "-0.15, adjacent to attacker string");
          if (countlib(nb) <= 2) {
            v -= 0.2;
            verbose_note(m, "-0.2, adjacent to attacker string with at most two liberties");
            if (connecting || !bonus_given) {
              float e1n = conn1->distance[nb] - conn1->step[nb];
              float e2n = conn2->distance[nb] - conn2->step[nb];
              if ((e1m <= 0.5f || e1n <= 0.5f) && (e2m <= 0.5f || e2n <= 0.5f)
                  && conn1->distance[nb] < total_distance
                  && conn2->distance[nb] < total_distance) {
                v -= 0.7;
                bonus_given = 1;
                verbose_note(m, "-0.7, capture or atari of immediately connecting string");
              }
            }
          }
        }
        else if (board[nb] == color) {
          if (countlib(nb) <= 2) {
            v -= 0.2;
            verbose_note(m, "-0.2, adjacent to defender string with at most two liberties");
          }
          if (!connecting && countlib(nb) == 1
              && accuratelib(m, other, 2, nullptr) > 1) {
            int adj[MAXCHAIN];
            int na = chainlinks(nb, adj);
            int twos = 0, ones = 0;
            for (int j = 0; j < na; j++) {
              int l = countlib(adj[j]);
              if (l == 2)
                twos++;
              else if (l == 1)
                ones++;
            }
            v -= 0.1 * twos + 0.5 * ones;
            verbose_note(m, "capture of defender string");
          }
        }
      }
      if (!connecting && has_neighbor(m, other) && is_edge_vertex(m)) {
        v -= 0.1;
        verbose_note(m, "-0.1, disconnect move on edge");
      }
      if (ladder_capturable(m, side_to_move)) {
        v += 0.3;
        verbose_note(m, "+0.3, can be captured in a ladder");
      }
      if ((liberty_of_string(m, str1) && countlib(str1) == 3)
          || (str2 != NO_MOVE && IS_STONE(board[str2])
              && liberty_of_string(m, str2) && countlib(str2) == 3)) {
        v -= 0.1;
        verbose_note(m, "-0.1, liberty of endpoint string with 3 libs");
      }
      values[r] = (float) v;
    }
  }

  for (int r = 0; r < num; r++)
    values[r] = (float) (std::floor(values[r] * 1000.0 + 0.5) / 1000.0);
  for (int i = 0; i < num; i++) {
    int best = i;
    for (int j = i + 1; j < num; j++)
      if (values[j] < values[best])
        best = j;
    float tv = values[best];
    values[best] = values[i];
    values[i] = tv;
    int tm = moves[best];
    moves[best] = moves[i];
    moves[i] = tm;
  }

  if (verbose > 0) {
    gprintf("%oSorted moves:\n");
    for (int r = 0; r < num; r++)
      gprintf("%o%1M %f\n", moves[r], values[r]);
  }

  if (num == 0)
    return 0;
  float limit = values[0] + 1.5f;
  if (num >= 2 && is_ko(moves[0], side_to_move, nullptr))
    limit = values[1] + 1.5f;
  int kept = 0;
  while (kept < num && values[kept] <= limit && values[kept] <= cutoff)
    kept++;
  return kept;
}
