/* The tactical reader: attack and find_defense with their caches, the
 * attack and defence readers for strings of one to four liberties, and
 * safe_move. */

#include "engine/reading/reading_internal.h"

#include <cstring>

#include "engine/board/cache.h"
#include "engine/reading/persistent.h"

// Nodes read since the counter was last reset. Each reader adds one per position it examines
// through count_reading_node, and the entry points measure a search's cost as the growth of this
// counter.
static uint64_t reading_node_counter = 0;
// The counter's value when attack or find_defense last began. It is taken before the persistent
// cache lookup, and the difference after the search is the node count they report and store as the
// entry's cost.
uint64_t nodes_when_called = 0;

void count_reading_node(void)
{
  reading_node_counter++;
}

uint64_t get_reading_node_counter(void)
{
  return reading_node_counter;
}

void count_reading_nodes(uint64_t n)
{
  reading_node_counter += n;
}

void reset_reading_node_counter(void)
{
  reading_node_counter = 0;
}

// Duplicates are merged: a point already listed keeps its first label and gets s added to its
// score, so proposing p with 1 and then with 0 leaves one entry of score 1. A point proposed again
// after its try stays at its index below tried and is never tried twice. Once MAX_CANDIDATES
// points are listed, further new points are dropped without notice.
void add_candidate(candidate_list *list, int p, int s, const char *label)
{
  for (int k = 0; k < list->count; k++)
    if (list->point[k] == p) {
      list->score[k] += s;
      return;
    }
  if (list->count < MAX_CANDIDATES) {
    list->point[list->count] = p;
    list->score[list->count] = s;
    list->label[list->count] = label;
    list->count++;
  }
}

void remove_candidate(candidate_list *list, int p)
{
  // Looks only among the untried candidates (from tried on), so a move already played in a try
  // loop stays listed. The last entry fills the gap, which reorders the untried part. A point that
  // is not found leaves the list as it was.
  for (int k = list->tried; k < list->count; k++)
    if (list->point[k] == p) {
      list->count--;
      list->point[k] = list->point[list->count];
      list->score[k] = list->score[list->count];
      list->label[k] = list->label[list->count];
      return;
    }
}

static void clear_candidates(candidate_list *list)
{
  // Empties the candidates, the try mark and the recorded answers. Every reader calls it once,
  // before its first batch.
  list->count = 0;
  list->tried = 0;
  list->answers = 0;
}

static void note_answer(candidate_list *list, int p)
{
  // Records a refutation that the opponent found for one candidate. NO_MOVE and points already
  // recorded are skipped, and answers beyond MAX_CANDIDATES are dropped.
  if (p == NO_MOVE)
    return;
  for (int k = 0; k < list->answers; k++)
    if (list->answer[k] == p)
      return;
  if (list->answers < MAX_CANDIDATES)
    list->answer[list->answers++] = p;
}

/* The last batch of a reader that nothing has worked for: the points
 * where the opponent answered its candidates.  The move that refutes
 * one try is often the point both sides need ("the opponent's vital
 * point is yours"), and no generator may have proposed it. */
static void answer_moves(candidate_list *list)
{
  // Only empty points are proposed, with score 0. An answer that is already a candidate is merged
  // by add_candidate, so one tried in an earlier batch is not tried again.
  for (int k = 0; k < list->answers; k++)
    if (board[list->answer[k]] == EMPTY)
      add_candidate(list, list->answer[k], 0, "answer");
}

/* ---------------------------------------------------------------- */
/* Entry points                                                      */
/* ---------------------------------------------------------------- */

static void report_expensive(const char *what, int str, int origin,
                             int result, int move, int nodes)
{
  // Silent unless DEBUG_READING_PERFORMANCE is set and the search took at least 1000 nodes. The
  // move is printed only with a nonzero result, since a failed search names none.
  if (!(debug & DEBUG_READING_PERFORMANCE) || nodes < 1000)
    return;
  if (result)
    gprintf("%o%s %1m(%1m) = %d %1M, %d nodes ", what, str, origin, result,
            move, nodes);
  else
    gprintf("%o%s %1m(%1m) = %d, %d nodes ", what, str, origin, result,
            nodes);
  // Prints the trial moves on the stack, showing the line of play from which the expensive search
  // was reached.
  dump_stack();
}

/* A debug build checks every answer leaving the reader: a result that
 * names a move names an empty point.  (An answer of another position
 * taken from a cache would name a point that may be occupied here.) */
#ifndef NDEBUG
#define CHECK_ANSWER(result, move, str) \
  READ_ASSERT((result) == 0 || (move) == NO_MOVE || board[move] == EMPTY, str)
#else
// Without assertions the check compiles to nothing, so its arguments must not carry side effects
// that the code depends on.
#define CHECK_ANSWER(result, move, str) ((void) 0)
#endif

// Whether str can be captured. It returns 0 when not, else the reader's code up to WIN, with the
// attacking move in *move when move is non-null and the result nonzero. A string beyond the
// reading limits is answered 0 at once. Otherwise the persistent cache is asked before do_attack
// reads, and every read answer is stored there.
int attack(int str, int *move)
{
  // Brought up to date before the limits below compare the liberty count with depth and
  // fourlib_depth.
  depth_values_follow_level();
  int libs = countlib(str);
  nodes_when_called = reading_node_counter;
  // The reading limits: a string of five or more liberties is never attacked, one of four only
  // while stackp ≤ fourlib_depth, and one of three only while stackp ≤ depth. For example, three
  // liberties at stackp = depth + 1 return 0 without reading or caching.
  if (libs > 4 || (libs == 4 && stackp > fourlib_depth)
      || (libs == 3 && stackp > depth))
    return 0;

  // Every stone of a string maps to its origin, so the cache keys one entry per string, whichever
  // stone the caller named.
  int origin = find_origin(str);
  int result = 0;
  int the_move = 0;
  // On a hit, *move is written only for a nonzero result, so the caller's value survives a cached
  // failure.
  if (search_persistent_reading_cache(ATTACK, origin, &result, &the_move)) {
    CHECK_ANSWER(result, the_move, str);
    if (move && result)
      *move = the_move;
    return result;
  }

  // The scope must exist before do_attack, so that the shadow collects this search only. It lives
  // until return, past the store below, so the stored entry's area is this search's shadow.
  ShadowScope scope;
  // Zero also means no hint here, because do_attack passes *move on as a hint to the four-liberty
  // reader.
  the_move = 0;
  result = do_attack(str, &the_move);
  // The cost that is reported and stored: the counter's growth since the call began, narrowed to
  // int.
  int nodes = (int) (reading_node_counter - nodes_when_called);
  report_expensive("attack", str, origin, result, the_move, nodes);
  // A failed attack is stored without a move, whatever the reader left behind.
  if (!result)
    the_move = 0;
  store_persistent_reading_cache(ATTACK, origin, result, the_move, nodes);
  CHECK_ANSWER(result, the_move, str);
  if (move && result)
    *move = the_move;
  return result;
}

// Whether str can be saved: WIN, a partial code or 0. The move always goes to *move when move is
// non-null, and is 0 when the result is 0 or no move is needed. A string past the four-liberty
// limit counts as safe with no move. Three-liberty strings deeper than depth pass this test, and
// do_find_defense answers them WIN, which is then stored.
int find_defense(int str, int *move)
{
  depth_values_follow_level();
  int libs = countlib(str);
  nodes_when_called = reading_node_counter;
  if (libs > 4 || (libs == 4 && stackp > fourlib_depth)) {
    if (move)
      *move = 0;
    return WIN;
  }

  int origin = find_origin(str);
  int result = 0;
  int the_move = 0;
  if (search_persistent_reading_cache(FIND_DEFENSE, origin, &result,
                                      &the_move)) {
    CHECK_ANSWER(result, the_move, str);
    // Unlike attack, a hit always overwrites *move, with the stored move (0 for a failed defence).
    if (move)
      *move = the_move;
    return result;
  }

  // Same ordering as in attack: the shadow starts before the read and the store happens while it
  // is still open.
  ShadowScope scope;
  // Zero is also no hint for the three- and four-liberty defence readers, which take *move as one.
  the_move = 0;
  result = do_find_defense(str, &the_move);
  int nodes = (int) (reading_node_counter - nodes_when_called);
  report_expensive("defend", str, origin, result, the_move, nodes);
  // A failed defence is stored and returned without a move.
  if (!result)
    the_move = 0;
  store_persistent_reading_cache(FIND_DEFENSE, origin, result, the_move,
                                 nodes);
  CHECK_ANSWER(result, the_move, str);
  if (move)
    *move = the_move;
  return result;
}

int attack_and_defend(int str, int *attack_code, int *attack_point,
                      int *defend_code, int *defense_point)
{
  // Reads the defence only when an attack exists. Otherwise dcode stays 0, so a string that cannot
  // be attacked reports defend code 0, not WIN. Returns 1 only for a string that can be both
  // attacked and defended, and each output point is zeroed when its code is 0.
  int apos = 0;
  int dpos = 0;
  int acode = attack(str, &apos);
  int dcode = 0;
  if (acode != 0)
    dcode = find_defense(str, &dpos);
  // A string that can be attacked yet defended outright must name its defending move. WIN with
  // NO_MOVE would mean that no move is needed, which contradicts the attack.
  READ_ASSERT(!(acode != 0 && dcode == WIN && dpos == NO_MOVE), str);
  if (attack_code)
    *attack_code = acode;
  if (attack_point)
    *attack_point = acode ? apos : 0;
  if (defend_code)
    *defend_code = dcode;
  if (defense_point)
    *defense_point = dcode ? dpos : 0;
  return acode != 0 && dcode != 0;
}

/* The safe_move cache: slot 1 for BLACK, 0 for WHITE. */
static int safe_move_cache[POS_ARRAY_SIZE][2];
// The position_number at which each slot was filled, set to -1 for every point from BOARDMIN on
// when the table is first used.
static int safe_move_cache_when[POS_ARRAY_SIZE][2];
// Set after the first call has filled the when-table.
static int safe_move_cache_ready = 0;

int safe_move(int move, int color)
{
  // Whether color can play move without the new stone being captured. An ordinary move gives WIN
  // minus the attack code. A ko capture gives KO_B when the attack is not an outright WIN, else 0.
  // An illegal move gives 0. Answers read with nothing on the stack are kept per point and colour.
  int slot = color == BLACK ? 1 : 0;
  if (!safe_move_cache_ready) {
    for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
      safe_move_cache_when[p][0] = -1;
      safe_move_cache_when[p][1] = -1;
    }
    safe_move_cache_ready = 1;
  }
  depth_values_follow_level();
  // The cache is keyed by position_number alone. So it is used only with no trial moves on the
  // stack and no depth offset, and only for a point inside the table.
  int cacheable = stackp == 0 && depth_offset == 0
                  && move > 0 && move < POS_ARRAY_SIZE;
  if (cacheable && safe_move_cache_when[move][slot] == position_number)
    return safe_move_cache[move][slot];

  int result = 0;
  int ko_move = 0;
  // Ko captures are allowed here (last argument 1), and ko_move reports whether the move was one.
  if (komaster_trymove(move, color, "safe_move", 0, &ko_move, 1)) {
    // Attacks the string holding the stone just played, before popgo restores the board.
    int acode = attack(move, NULL);
    popgo();
    if (!ko_move)
      result = WIN - acode;
    else
      result = acode < WIN ? KO_B : 0;
  }

  if (cacheable) {
    safe_move_cache[move][slot] = result;
    safe_move_cache_when[move][slot] = position_number;
  }
  return result;
}

void draw_reading_shadow(void)
{
  // Prints to stderr the board with every point in the reading shadow in lower case ('x', 'o'), or
  // as ',' when empty. Rows are numbered from board_size down, on both sides.
  start_draw_board();
  for (int i = 0; i < board_size; i++) {
    fprintf(stderr, "\n%2d", board_size - i);
    for (int j = 0; j < board_size; j++) {
      int pos = POINT_AT(i, j);
      char c;
      if (!shadow[pos])
        c = board[pos] == WHITE ? 'O' : board[pos] == BLACK ? 'X' : '.';
      else
        c = board[pos] == WHITE ? 'o' : board[pos] == BLACK ? 'x' : ',';
      fprintf(stderr, " %c", c);
    }
    fprintf(stderr, " %d", board_size - i);
  }
  end_draw_board();
}

/* ---------------------------------------------------------------- */
/* Try loops                                                         */
/* ---------------------------------------------------------------- */

/* What a try loop tells its reader. */
enum { LOOP_GO_ON = 0, LOOP_STOP = 1 };

/* The attacker tries the untried candidates.  Stops on an outright
 * capture, or, with branching set, after the first candidate once the
 * stack is branch_depth deep. */
static int attacker_tries(int str, candidate_list *moves, int *best,
                          int *best_move, int branching)
{
  // Ko captures are allowed only while stackp ≤ ko_depth and nothing has worked yet. After each
  // legal try the defence is read, and its move is noted as an answer. A try counts only when it
  // beats *best and str is gone or do_attack still finds an attack. A ko capture then scores KO_B,
  // a try without any defence scores WIN and ends the loop, and any other try scores WIN - dcode.
  int color = board[str];
  int other = OTHER_COLOR(color);
  for (int k = moves->tried; k < moves->count; k++) {
    int apos = moves->point[k];
    int ko_move = 0;
    int may_ko = stackp <= ko_depth && *best == 0;
    if (komaster_trymove(apos, other, moves->label[k], str, &ko_move,
                         may_ko)) {
      int dmove = NO_MOVE;
      // A captured string has no defence, so dcode is 0 without reading.
      int dcode = board[str] == EMPTY ? 0 : do_find_defense(str, &dmove);
      if (dcode != 0)
        note_answer(moves, dmove);
      // Short-circuit: do_attack is read only when the try would improve *best and str still
      // stands.
      if (WIN - dcode > *best
          && (board[str] == EMPTY || do_attack(str, NULL))) {
        if (ko_move) {
          *best = KO_B;
          *best_move = apos;
        }
        else if (dcode == 0) {
          // Pops here because the return skips the loop's own popgo. All candidates are marked
          // tried so later batches skip them.
          popgo();
          *best = WIN;
          *best_move = apos;
          moves->tried = moves->count;
          return LOOP_STOP;
        }
        else {
          *best = WIN - dcode;
          *best_move = apos;
        }
      }
      popgo();
    }
    // Checked after every candidate, whether or not it could be played. Deep in the tree a
    // branching reader tries only the first candidate of a batch. It then returns LOOP_STOP with
    // whatever *best holds, and every caller finishes on that.
    if (branching && stackp >= branch_depth) {
      moves->tried = moves->count;
      return LOOP_STOP;
    }
  }
  // All candidates are tried now. A later batch appends after count, so only its new points get
  // tried.
  moves->tried = moves->count;
  return LOOP_GO_ON;
}

/* The defender tries the untried candidates. */
static int defender_tries(int str, candidate_list *moves, int *best,
                          int *best_move, int branching)
{
  // The mirror of attacker_tries for str's owner. After each legal try the board is popped at once
  // and the attacker's refutation is noted. A non-ko try that leaves no attack wins and stops.
  // Otherwise the try scores WIN - acode when that is better. A ko capture scores KO_B only when
  // the attack is not an outright WIN and KO_B beats *best.
  int color = board[str];
  for (int k = moves->tried; k < moves->count; k++) {
    int dpos = moves->point[k];
    int ko_move = 0;
    int may_ko = stackp <= ko_depth && *best == 0;
    if (komaster_trymove(dpos, color, moves->label[k], str, &ko_move,
                         may_ko)) {
      int amove = NO_MOVE;
      int acode = do_attack(str, &amove);
      popgo();
      if (acode != 0)
        note_answer(moves, amove);
      if (!ko_move) {
        if (acode == 0) {
          *best = WIN;
          *best_move = dpos;
          moves->tried = moves->count;
          return LOOP_STOP;
        }
        if (WIN - acode > *best) {
          *best = WIN - acode;
          *best_move = dpos;
        }
      }
      else if (acode != WIN && KO_B > *best) {
        *best = KO_B;
        *best_move = dpos;
      }
    }
    if (branching && stackp >= branch_depth) {
      moves->tried = moves->count;
      return LOOP_STOP;
    }
  }
  moves->tried = moves->count;
  return LOOP_GO_ON;
}

/* The answers batch of a reader (see answer_moves), for the side to move;
 * only while nothing has worked and the stack is shallow. */
static int answer_tries(int str, candidate_list *moves, int to_move,
                        const char *name, int hint, int branching, int *best,
                        int *best_move)
{
  // Returns at once when an earlier batch found something or the stack is deeper than
  // ANSWER_DEPTH. Otherwise the noted answers join the list, and the colour to move picks the try
  // loop.
  if (*best != 0 || stackp > ANSWER_DEPTH)
    return LOOP_GO_ON;
  answer_moves(moves);
  order_moves(str, moves, to_move, name, hint);
  if (to_move == board[str])
    return defender_tries(str, moves, best, best_move, branching);
  return attacker_tries(str, moves, best, best_move, branching);
}

static int finish(int best, int best_move, int *move)
{
  // *move is written only for a nonzero result. A failure leaves the caller's value, such as a
  // hint, untouched.
  if (best != 0 && move)
    *move = best_move;
  return best;
}

/* ---------------------------------------------------------------- */
/* Attack readers                                                    */
/* ---------------------------------------------------------------- */

int attack_boundary_moves(int str, candidate_list *moves, int give_up_deep)
{
  // For each neighbour of str in atari, gathers the attacker's captures of that neighbour's own
  // atari neighbours (score 1) and its last liberty (score 0). With give_up_deep set and the stack
  // below depth, no captures are gathered. In that case an atari neighbour of several stones that
  // shares no liberty with str makes the function return 0, possibly after earlier neighbours were
  // added, and attack2 then gives up.
  int adj[MAXCHAIN_READING];
  int n = chainlinks2(str, adj, 1);
  for (int r = 0; r < n; r++) {
    int a = adj[r];
    if (give_up_deep && stackp > depth) {
      if (countstones(a) > 1 && !have_common_lib(str, a, NULL))
        return 0;
    }
    else {
      int adj2[MAXCHAIN_READING];
      int n2 = chainlinks2(a, adj2, 1);
      for (int s = 0; s < n2; s++) {
        int lib;
        findlib(adj2[s], 1, &lib);
        add_candidate(moves, lib, 1, "break_chain");
      }
    }
    int lib;
    findlib(a, 1, &lib);
    add_candidate(moves, lib, 0, "save_boundary");
  }
  return 1;
}

/* Closing an edge liberty from behind. */
static void edge_closing_backfill_moves(int str, int p,
                                        candidate_list *moves)
{
  // d points inward from the edge (p - d is off the board), and the point inward from p must be
  // str's. r runs along the edge toward an empty point whose opposite neighbour is off the board
  // or of str's colour; if that fails, the other way is tested, and if both fail nothing is added.
  // With an opponent stone at p + d + r, p + r is added when str's colour has at least as many
  // stones as the opponent on p + d + 2r and p + 2r. For example, one each adds it, and none
  // against one does not.
  int color = board[str];
  int other = OTHER_COLOR(color);
  /* Only a liberty on the edge has a side to close. */
  if (!is_edge_liberty(p))
    return;
  int k;
  for (k = 0; k < 4; k++)
    if (!ON_BOARD1(p - delta[k]))
      break;
  // No neighbour of p lies off the board, so there is no edge direction to work from.
  if (k == 4)
    return;
  int d = delta[k];
  if (board[p + d] != color)
    return;
  int r = delta[(k + 1) % 4];
  if (board[p + r] == EMPTY && (!ON_BOARD1(p - r) || board[p - r] == color))
    ;
  else if (board[p - r] == EMPTY
           && (!ON_BOARD1(p + r) || board[p + r] == color))
    r = -r;
  else
    return;
  if (board[p + d + r] == other && ON_BOARD1(p + d + 2 * r)) {
    int own = 0;
    int theirs = 0;
    int pts[2] = {p + d + 2 * r, p + 2 * r};
    for (int q : pts) {
      if (board[q] == color)
        own++;
      else if (board[q] == other)
        theirs++;
    }
    if (own >= theirs)
      add_candidate(moves, p + r, 0, "edge_closing_backfill");
  }
}

/* The "liberty" rule of the attack readers.  self_atari is
 * is_self_atari(p, other) when the caller knows it, else -1. */
static void attack_liberty_move(int str, int p, int adjacent_clause,
                                candidate_list *moves, int self_atari = -1)
{
  // Proposes the attacker's move on liberty p in three cases: within backfill_depth; within depth
  // (or at any depth with adjacent_clause) when p touches no attacker stone; or when the move is
  // not self-atari for the attacker. The self-atari test comes last, so it runs only when the
  // cheaper tests fail.
  int other = OTHER_COLOR(board[str]);
  if (stackp <= backfill_depth
      || ((stackp <= depth || adjacent_clause) && !has_neighbor(p, other))
      || !(self_atari >= 0 ? self_atari : is_self_atari(p, other)))
    add_candidate(moves, p, 0, "liberty");
}

// Reads a string with one liberty. The readers below keep the same shape: best starts at 0, each
// batch can only raise it, and finish returns it.
static int attack1(int str, int *move)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int best = 0;
  int best_move = 0;
  int lib;
  candidate_list moves;
  clear_candidates(&moves);

  count_reading_node();
  findlib(str, 1, &lib);

  // Several stones in atari: the capture at lib is taken as a sure WIN without being played.
  if (countstones(str) > 1)
    return finish(WIN, lib, move);

  /* Capture the lone stone. */
  if (trymove(lib, other, "attack1-A", str)) {
    // The capturing stone keeps two liberties, so there is no recapture and the attack wins.
    if (countlib(lib) >= 2) {
      popgo();
      return finish(WIN, lib, move);
    }
    // A lone capturing stone in atari makes a ko. It is WIN when the attacker is komaster;
    // otherwise it is KO_A, and reading goes on for something better.
    if (countstones(lib) == 1) {
      if (get_komaster() == other) {
        popgo();
        return finish(WIN, lib, move);
      }
      best = KO_A;
      best_move = lib;
    }
    else {
      // The capturing stone joined a string that is now in atari. If str's recapture is itself
      // left with fewer than two liberties, it is a snapback and still WIN.
      if (trymove(str, color, "attack1-B", str)) {
        if (countlib(str) < 2) {
          popgo();
          popgo();
          return finish(WIN, lib, move);
        }
        popgo();
      }
    }
    popgo();
  }
  else if (is_illegal_ko_capture(lib, other)) {
    if (get_komaster() != color) {
      best = KO_B;
      best_move = lib;
    }
  }

  /* Backfilling. */
  int libs6[6];
  // The liberties str's colour would have by playing at lib. With one to five of them, the
  // attacker tries each empty one that is not self-atari for him. A try is kept when the defence
  // is not WIN and str is still attackable.
  int n = approxlib(lib, color, 6, libs6);
  if (n >= 1 && n <= 5) {
    for (int k = 0; k < n; k++) {
      int p = libs6[k];
      if (board[p] != EMPTY || is_self_atari(p, other))
        continue;
      if (trymove(p, other, "attack1-C", str)) {
        int dcode = do_find_defense(str, NULL);
        if (dcode != WIN && do_attack(str, NULL)) {
          if (dcode == 0) {
            popgo();
            return finish(WIN, p, move);
          }
          if (WIN - dcode > best) {
            best = WIN - dcode;
            best_move = p;
          }
        }
        popgo();
      }
    }
  }

  /* Save a boundary string that could capture str. */
  int adj[MAXCHAIN_READING];
  // Only when exactly one neighbour is in atari: the attacker saves it by capturing its other
  // atari neighbours, str excluded.
  if (chainlinks2(str, adj, 1) == 1) {
    int adj2[MAXCHAIN_READING];
    int n2 = chainlinks2(adj[0], adj2, 1);
    for (int k = 0; k < n2; k++) {
      if (same_string(adj2[k], str))
        continue;
      int lib2;
      findlib(adj2[k], 1, &lib2);
      add_candidate(&moves, lib2, 0, "attack1-D");
    }
    if (attacker_tries(str, &moves, &best, &best_move, 0) == LOOP_STOP)
      return finish(best, best_move, move);
  }

  return finish(best, best_move, move);
}

static int attack2(int str, int *move)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  // On entry *move is a hint, handed to each order_moves call.
  int hint = move ? *move : 0;
  int best = 0;
  int best_move = 0;
  int libs[2];
  candidate_list moves;
  clear_candidates(&moves);

  count_reading_node();
  READ_ASSERT(IS_STONE(board[str]), str);
  READ_ASSERT(countlib(str) == 2, str);
  int liberties = findlib(str, 2, libs);
  READ_ASSERT(liberties == 2, str);
  // Whether the two liberties are neighbours: they differ by 1, or by 20, which special_attack3
  // treats as the vertical case.
  int adjacent_libs = (libs[0] - libs[1] == 1 || libs[1] - libs[0] == 1
                       || libs[0] - libs[1] == 20
                       || libs[1] - libs[0] == 20);

  /* Batch 0. */
  if (!attack_boundary_moves(str, &moves, 1))
    return 0;
  /* Whether the attacker's atari at each liberty is self-atari: asked
   * once, here, for the batches below (they read the same position). */
  int self_atari[2];
  // Set when some atari on a liberty is not self-atari. When none is, edge_block_moves are
  // proposed instead.
  int safe_atari_exists = 0;
  for (int k = 0; k < 2; k++) {
    int p = libs[k];
    self_atari[k] = is_self_atari(p, other);
    attack_liberty_move(str, p, adjacent_libs, &moves, self_atari[k]);
    if (!self_atari[k])
      safe_atari_exists = 1;
    // backfill: when the attacker's stone at p would have one liberty, that liberty is proposed.
    // So are captures of str's-colour strings in atari next to attacker stones that touch it.
    if (stackp <= backfill_depth) {
      int b[2];
      if (approxlib(p, other, 2, b) == 1) {
        add_candidate(&moves, b[0], 0, "backfill");
        for (int r = 0; r < 4; r++) {
          int s = b[0] + delta[r];
          if (board[s] != other)
            continue;
          int adj[MAXCHAIN_READING];
          int na = chainlinks2(s, adj, 1);
          for (int t = 0; t < na; t++) {
            int lib;
            findlib(adj[t], 1, &lib);
            add_candidate(&moves, lib, 0, "back-capture");
          }
        }
      }
    }
  }
  if (!safe_atari_exists)
    for (int k = 0; k < 2; k++)
      edge_block_moves(str, libs[k], &moves);
  {
    int adj[MAXCHAIN_READING];
    // Two-liberty neighbours holding both of str's liberties: captures of their own atari
    // neighbours are proposed with score 1.
    int na = chainlinks2(str, adj, 2);
    for (int r = 0; r < na; r++) {
      if (!liberty_of_string(libs[0], adj[r])
          || !liberty_of_string(libs[1], adj[r]))
        continue;
      int adj2[MAXCHAIN_READING];
      int n2 = chainlinks2(adj[r], adj2, 1);
      for (int s = 0; s < n2; s++) {
        int lib;
        findlib(adj2[s], 1, &lib);
        add_candidate(&moves, lib, 1, "break_chain");
      }
    }
  }
  propose_edge_moves(str, libs, 2, &moves, other);
  order_moves(str, &moves, other, "attack2", hint);
  if (attacker_tries(str, &moves, &best, &best_move, 0) == LOOP_STOP)
    return finish(best, best_move, move);

  /* Batch 1: special attack moves. */
  if (stackp <= backfill_depth) {
    // special_attack2: at a liberty where the attacker's move would be suicide, if str's colour
    // would have exactly two liberties there, the attacker takes the one that is not str's other
    // liberty, when that is not self-atari.
    for (int k = 0; k < 2; k++) {
      int p = libs[k];
      if (!is_suicide(p, other))
        continue;
      int l3[3];
      if (approxlib(p, color, 3, l3) == 2) {
        for (int t = 0; t < 2; t++)
          if (l3[t] != libs[1 - k] && !is_self_atari(l3[t], other))
            add_candidate(&moves, l3[t], 0, "special_attack2");
      }
    }
    // special_attack3: for neighbouring liberties, the first empty point beside each, across the
    // line they form. For example, liberties 101 and 102 differ by 1, so the sides tried are +20,
    // then -20.
    if (adjacent_libs) {
      int vertical = libs[0] - libs[1] == 20 || libs[1] - libs[0] == 20;
      int side1 = vertical ? -1 : 20;
      int side2 = vertical ? 1 : -20;
      for (int k = 0; k < 2; k++) {
        int p = libs[k];
        int q = 0;
        if (board[p + side1] == EMPTY)
          q = p + side1;
        else if (board[p + side2] == EMPTY)
          q = p + side2;
        if (q && !is_self_atari(q, other))
          add_candidate(&moves, q, 0, "special_attack3");
      }
    }
    // special_attack4, only when both ataris are self-atari. For each liberty, a two-liberty
    // neighbour touching it is found. Then, among that neighbour's other two-liberty neighbours, a
    // liberty p is proposed when it is not self-atari, str's colour would have fewer than four
    // liberties at the other liberty q, and the attacker would have at least as many at p.
    if (self_atari[0] && self_atari[1]) {
      int adj[MAXCHAIN_READING];
      int na = chainlinks2(str, adj, 2);
      for (int k = 0; k < 2; k++) {
        int bstr = 0;
        for (int r = 0; r < na; r++)
          if (liberty_of_string(libs[k], adj[r])) {
            bstr = adj[r];
            break;
          }
        if (!bstr)
          continue;
        int adj2[MAXCHAIN_READING];
        int n2 = chainlinks2(bstr, adj2, 2);
        for (int s = 0; s < n2; s++) {
          if (same_string(adj2[s], str))
            continue;
          int sl[2];
          findlib(adj2[s], 2, sl);
          for (int t = 0; t < 2; t++) {
            int p = sl[t];
            int q = sl[1 - t];
            if (is_self_atari(p, other))
              continue;
            int own = approxlib(q, color, 4, NULL);
            if (own < 4 && approxlib(p, other, 4, NULL) >= own)
              add_candidate(&moves, p, 0, "special_attack4");
          }
        }
      }
    }
    order_moves(str, &moves, other, "attack2", hint);
    if (attacker_tries(str, &moves, &best, &best_move, 0) == LOOP_STOP)
      return finish(best, best_move, move);
  }

  /* Batch 2. */
  find_cap_moves(str, &moves);
  order_moves(str, &moves, other, "attack2", hint);
  if (attacker_tries(str, &moves, &best, &best_move, 0) == LOOP_STOP)
    return finish(best, best_move, move);

  /* Batch 3. */
  if (level > 7 && stackp <= backfill_depth
      && (!safe_atari_exists || stackp <= superstring_depth)) {
    superstring_moves(str, &moves, stackp <= backfill2_depth ? 3 : 2, 1);
    order_moves(str, &moves, other, "attack2", hint);
    if (attacker_tries(str, &moves, &best, &best_move, 0) == LOOP_STOP)
      return finish(best, best_move, move);
  }

  if (answer_tries(str, &moves, other, "attack2", hint, 0, &best,
                   &best_move) == LOOP_STOP)
    return finish(best, best_move, move);

  return finish(best, best_move, move);
}

/* Whether the last move on the stack was color's, next to the string at
 * str (so it took one of its liberties). */
static int just_shortened(int str, int color)
{
  // Ignores a pass or an off-board point on the stack. Only an on-board move of color that touches
  // the string counts.
  if (stackp == 0 || move_color[stackp - 1] != color)
    return 0;
  int last = stack[stackp - 1];
  if (!ON_BOARD1(last))
    return 0;
  for (int k = 0; k < 4; k++) {
    int p = last + delta[k];
    if (board[p] == board[str] && same_string(p, str))
      return 1;
  }
  return 0;
}

int attack3(int str, int *move)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int hint = move ? *move : 0;
  int best = 0;
  int best_move = 0;
  int libs[3];
  candidate_list moves;
  clear_candidates(&moves);

  count_reading_node();
  // Holds because do_attack turns away three-liberty strings deeper than depth before calling
  // here.
  READ_ASSERT(stackp <= depth, str);
  int liberties = findlib(str, 3, libs);
  READ_ASSERT(liberties == 3, str);

  /* Batch 0. */
  attack_boundary_moves(str, &moves, 0);
  double_atari_chain2_moves(str, &moves, stackp <= superstring_depth);
  for (int k = 0; k < 3; k++) {
    attack_liberty_move(str, libs[k], 0, &moves);
    edge_closing_backfill_moves(str, libs[k], &moves);
    edge_block_moves(str, libs[k], &moves);
  }
  propose_edge_moves(str, libs, 3, &moves, other);
  order_moves(str, &moves, other, "attack3", hint);
  // branching is set in every batch here. So at branch_depth or deeper, only the first ordered
  // candidate of batch 0 is tried.
  if (attacker_tries(str, &moves, &best, &best_move, 1) == LOOP_STOP)
    return finish(best, best_move, move);

  /* Batch 1. */
  if (stackp <= backfill_depth)
    find_cap_moves(str, &moves);
  // draw_back: a liberty of a two-liberty neighbour that is not str's own, but touches an empty
  // liberty of str.
  if (stackp <= fourlib_depth) {
    int adj[MAXCHAIN_READING];
    int na = chainlinks2(str, adj, 2);
    for (int r = 0; r < na; r++) {
      int al[2];
      findlib(adj[r], 2, al);
      for (int t = 0; t < 2; t++) {
        int p = al[t];
        if (liberty_of_string(p, str))
          continue;
        for (int d = 0; d < 4; d++)
          if (ON_BOARD1(p + delta[d]) && board[p + delta[d]] == EMPTY
              && liberty_of_string(p + delta[d], str)) {
            add_candidate(&moves, p, 0, "draw_back");
            break;
          }
      }
    }
  }
  order_moves(str, &moves, other, "attack3", hint);
  if (attacker_tries(str, &moves, &best, &best_move, 1) == LOOP_STOP)
    return finish(best, best_move, move);

  /* Batch 2: saving a boundary string of two liberties, which loses a
   * race against str's three unless the attacker sees to it first.
   * Deeper than backfill2_depth only for a string the defender's last move
   * has just shortened, and only one move below break_chain_depth, as far
   * as the defender plays such threats: a threat the attacker may not
   * answer makes a dead string look alive. */
  {
    int adj[MAXCHAIN_READING];
    int na = chainlinks2(str, adj, 2);
    for (int r = 0; r < na; r++) {
      if (stackp > backfill2_depth
          && (stackp > break_chain_depth + 1
              || !just_shortened(adj[r], color)))
        continue;
      int al[2];
      findlib(adj[r], 2, al);
      // Only when the attacker's stone on either liberty of that neighbour would have fewer than
      // four liberties.
      if (approxlib(al[0], other, 4, NULL) < 4
          || approxlib(al[1], other, 4, NULL) < 4) {
        int adj2[MAXCHAIN_READING];
        int n2 = chainlinks2(adj[r], adj2, 1);
        for (int s = 0; s < n2; s++) {
          int lib;
          findlib(adj2[s], 1, &lib);
          add_candidate(&moves, lib, 1, "break_chain");
        }
        break_chain2_moves(adj[r], &moves, 1, 0);
        add_candidate(&moves, al[0], 0, "save_boundary-2");
        add_candidate(&moves, al[1], 0, "save_boundary-2");
      }
    }
    order_moves(str, &moves, other, "attack3", hint);
    if (attacker_tries(str, &moves, &best, &best_move, 1) == LOOP_STOP)
      return finish(best, best_move, move);
  }

  /* Batch 3. */
  if (level > 7 && stackp <= backfill2_depth) {
    superstring_moves(str, &moves, 3, 1);
    order_moves(str, &moves, other, "attack3", hint);
    if (attacker_tries(str, &moves, &best, &best_move, 1) == LOOP_STOP)
      return finish(best, best_move, move);
  }

  if (answer_tries(str, &moves, other, "attack3", hint, 1, &best,
                   &best_move) == LOOP_STOP)
    return finish(best, best_move, move);

  return finish(best, best_move, move);
}

int attack4(int str, int *move)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int hint = move ? *move : 0;
  int best = 0;
  int best_move = 0;
  int libs[4];
  candidate_list moves;
  clear_candidates(&moves);

  // Gives up deeper than depth, before counting a node.
  if (stackp > depth)
    return 0;
  count_reading_node();
  int liberties = findlib(str, 4, libs);
  READ_ASSERT(liberties == 4, str);

  /* Batch 0. */
  attack_boundary_moves(str, &moves, 0);
  double_atari_chain2_moves(str, &moves, stackp <= superstring_depth);
  // Adds 5 to every candidate gathered so far, the boundary captures and double ataris, before the
  // liberty moves join the list at their own scores.
  for (int k = 0; k < moves.count; k++)
    moves.score[k] += 5;
  for (int k = 0; k < 4; k++) {
    attack_liberty_move(str, libs[k], 0, &moves);
    edge_closing_backfill_moves(str, libs[k], &moves);
    edge_block_moves(str, libs[k], &moves);
  }
  propose_edge_moves(str, libs, 4, &moves, other);
  order_moves(str, &moves, other, "attack4", hint);
  if (attacker_tries(str, &moves, &best, &best_move, 1) == LOOP_STOP)
    return finish(best, best_move, move);

  /* Batch 1. */
  if (stackp <= backfill_depth) {
    find_cap_moves(str, &moves);
    order_moves(str, &moves, other, "attack4", hint);
    if (attacker_tries(str, &moves, &best, &best_move, 1) == LOOP_STOP)
      return finish(best, best_move, move);
  }

  if (answer_tries(str, &moves, other, "attack4", hint, 1, &best,
                   &best_move) == LOOP_STOP)
    return finish(best, best_move, move);

  return finish(best, best_move, move);
}

int do_attack(int str, int *move)
{
  int color = board[str];
  READ_ASSERT(color != 0, str);
  // The origin keys the transposition table, so all stones of a string share one entry.
  str = find_origin(str);
  int libs = countlib(str);

  if (libs > 4 || (libs == 4 && stackp > fourlib_depth)
      || (libs == 3 && stackp > depth))
    return 0;

  // Only four-liberty strings take the caller's *move as a hint; the other readers start without
  // one unless the table supplies a move.
  int xpos = 0;
  if (libs == 4 && move)
    xpos = *move;

  // The transposition table is used within depth, when hashflags bit 0x20 is set and the table has
  // room. Entries are keyed by routine and origin, with the remaining depth depth - stackp.
  if (stackp <= depth && (hashflags & 0x20) && ttable.entry_capacity > 0) {
    int value = 0;
    int cached_move = 0;
    int found = tt_get(&ttable, ATTACK, str, NO_MOVE, depth - stackp, NULL,
                       &value, NULL, &cached_move);
    // found == 2 is a usable answer and is returned at once, its move only for a nonzero value.
    // found == 1 supplies only a move, which the reader gets as its hint.
    if (found == 2) {
      if (value != 0 && move)
        *move = cached_move;
      return value;
    }
    if (found == 1)
      xpos = cached_move;
  }

  int result = 0;
  if (libs == 1)
    result = attack1(str, &xpos);
  else if (libs == 2) {
    // Two-liberty strings more than ten moves below depth are read by simple_ladder alone.
    if (stackp > depth + 10)
      result = simple_ladder(str, &xpos);
    else
      result = attack2(str, &xpos);
  }
  else if (libs == 3)
    result = attack3(str, &xpos);
  else
    result = attack4(str, &xpos);

  READ_ASSERT(result >= 0 && result <= WIN, str);
  // Stored with the move only when the attack succeeds, so a failure never stores a hint as an
  // answer.
  if (stackp <= depth && (hashflags & 0x20) && ttable.entry_capacity > 0)
    tt_update(&ttable, ATTACK, str, NO_MOVE, depth - stackp, NULL, result,
              0, result ? xpos : 0);
  if (result && move)
    *move = xpos;
  return result;
}

/* ---------------------------------------------------------------- */
/* Defence readers                                                   */
/* ---------------------------------------------------------------- */

void break_chain_moves(int str, candidate_list *moves)
{
  // Captures of every neighbour in atari, each proposed at its last liberty with score 1.
  int adj[MAXCHAIN_READING];
  int n = chainlinks2(str, adj, 1);
  for (int r = 0; r < n; r++) {
    int lib;
    findlib(adj[r], 1, &lib);
    add_candidate(moves, lib, 1, "break_chain");
  }
}

/* Runs a generator and lowers the score of what it appended by 2. */
static void break_chain2_moves_lowered(int str, candidate_list *moves,
                                       int require_safe, int be_aggressive)
{
  // Only entries appended after `before` are lowered. A point the generator proposes again merges
  // into its earlier entry at the generator's score, without the -2.
  int before = moves->count;
  break_chain2_moves(str, moves, require_safe, be_aggressive);
  for (int k = before; k < moves->count; k++)
    moves->score[k] -= 2;
}

/* Liberty marks of fast_defense. */
static int fast_marks[POS_ARRAY_SIZE];
// The mark of the current count. A point is counted once per count when its mark equals this
// number, so fast_marks needs no clearing between counts.
static int fast_mark_number = 0;

static void new_fast_mark(void)
{
  // When the number would wrap, the marks are cleared and counting restarts at 1, so that no stale
  // mark can match.
  fast_mark_number++;
  if (fast_mark_number <= 0 || fast_mark_number == 0x7fffffff) {
    memset(fast_marks, 0, sizeof(fast_marks));
    fast_mark_number = 1;
  }
}

int fast_defense(int str, int liberties, int *libs, int *move)
{
  READ_ASSERT(libs != NULL, str);
  READ_ASSERT(move != NULL, str);
  int color = board[str];
  // The liberty goal for a quick win: 5 while stackp < fourlib_depth, else 4.
  int goal = stackp < fourlib_depth ? 5 : 4;

  // First, a liberty where str's colour would reach the goal in liberties.
  for (int k = 0; k < liberties; k++)
    if (accuratelib(libs[k], color, goal, NULL) >= goal) {
      *move = libs[k];
      return 1;
    }

  int adj[MAXCHAIN_READING];
  int n = chainlinks2(str, adj, 1);
  for (int r = 0; r < n; r++) {
    int a = adj[r];
    int c;
    findlib(a, 1, &c);
    // Skipped: capturing a small neighbour of at most two stones on str's only liberty.
    if (liberties == 1 && c == libs[0] && countstones(a) <= 2)
      continue;
    // Ko captures are left to the full readers.
    if (is_ko(c, color, NULL))
      continue;
    int need = goal - liberties;
    /* Count at least one stone: with as many liberties as the goal the
     * limit would be 0 and the count could not show that a touches str. */
    int adjacent = count_adjacent_stones(a, str, need > 1 ? need : 1);
    // A capture away from str's liberties adds the touching stones' points as liberties. So `need`
    // touching stones reach the goal. For example, goal 4 with two liberties needs two.
    if (!liberty_of_string(c, str) && adjacent >= need) {
      *move = c;
      return 1;
    }
    READ_ASSERT(adjacent >= 1, a);
    /* Count the distinct liberties of the strings next to a. */
    new_fast_mark();
    // Estimates str's liberties after capturing a: the distinct liberties of a's neighbours, plus
    // a's stones minus 2, minus 1 if c was counted, minus 1 if a touches str once. For example, 3
    // distinct liberties and a of 3 stones give 4; with c among them this is 3, and with one
    // touching stone it is 2, short of goal 4.
    int total = 0;
    int c_among = 0;
    int neighbours[MAXCHAIN_READING];
    int nn = chainlinks(a, neighbours);
    for (int s = 0; s < nn; s++) {
      int nl[MAXLIBS_READING];
      int cnt = findlib(neighbours[s], MAXLIBS_READING, nl);
      // findlib can report more liberties than the array holds, so only those stored are read.
      if (cnt > MAXLIBS_READING)
        cnt = MAXLIBS_READING;
      for (int t = 0; t < cnt; t++)
        if (fast_marks[nl[t]] != fast_mark_number) {
          fast_marks[nl[t]] = fast_mark_number;
          total++;
          if (nl[t] == c)
            c_among = 1;
        }
    }
    total += countstones(a) - 2;
    if (c_among)
      total--;
    if (adjacent == 1)
      total--;
    if (total >= goal) {
      *move = c;
      return 1;
    }
  }
  return 0;
}

// The fast test answers first. Otherwise the batches are the liberty, captures of atari
// neighbours, snapback set-ups, backfills and answers.
static int defend1(int str, int *move)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int best = 0;
  int best_move = 0;
  int lib;
  candidate_list moves;
  clear_candidates(&moves);

  count_reading_node();
  READ_ASSERT(IS_STONE(board[str]), str);
  READ_ASSERT(countlib(str) == 1, str);
  int liberties = findlib(str, 1, &lib);
  READ_ASSERT(liberties == 1, str);

  int fast_move = 0;
  if (fast_defense(str, liberties, &lib, &fast_move))
    return finish(WIN, fast_move, move);

  add_candidate(&moves, lib, 0, "liberty");
  break_chain_moves(str, &moves);
  set_up_snapback_moves(str, lib, &moves);
  order_moves(str, &moves, color, "defend1", 0);
  if (defender_tries(str, &moves, &best, &best_move, 0) == LOOP_STOP)
    return finish(best, best_move, move);

  /* Backfilling. */
  if (stackp <= backfill_depth && countstones(str) == 1
      && is_ko(lib, other, NULL)) {
    // When str is a lone stone and the capture at lib would be a ko, str's colour plays one of the
    // liberties it would have at lib, if there are at most five. Points that are self-atari for
    // the opponent are skipped unless only one liberty exists, and each try is judged by
    // do_attack.
    int l6[6];
    int n = approxlib(lib, color, 6, l6);
    if (n <= 5) {
      for (int k = 0; k < n; k++) {
        int p = l6[k];
        if (board[p] != EMPTY)
          continue;
        if (n > 1 && is_self_atari(p, other))
          continue;
        if (trymove(p, color, "defend1-C", str)) {
          int acode = do_attack(str, NULL);
          popgo();
          if (acode == 0)
            return finish(WIN, p, move);
          if (WIN - acode > best) {
            best = WIN - acode;
            best_move = p;
          }
        }
      }
    }
  }

  if (answer_tries(str, &moves, color, "defend1", 0, 0, &best,
                   &best_move) == LOOP_STOP)
    return finish(best, best_move, move);

  return finish(best, best_move, move);
}

static void special_rescue2_moves(int str, int libs[2],
                                  candidate_list *moves)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  // At each liberty where the attacker's move would be suicide, a neighbouring own string other
  // than str is strengthened: its non-self-atari liberties (at most four read), captures of its
  // atari neighbours, break moves against its two-liberty neighbours, and edge clamps.
  for (int k = 0; k < 2; k++) {
    int p = libs[k];
    if (!is_suicide(p, other))
      continue;
    for (int d = 0; d < 4; d++) {
      int s = p + delta[d];
      if (board[s] != color || same_string(s, str))
        continue;
      int sl[4];
      int n = findlib(s, 4, sl);
      if (n > 4)
        n = 4;
      for (int t = 0; t < n; t++)
        if (!is_self_atari(sl[t], color))
          add_candidate(moves, sl[t], 0, "special_rescue2");
      break_chain_moves(s, moves);
      int adj[MAXCHAIN_READING];
      int na = chainlinks2(s, adj, 2);
      for (int r = 0; r < na; r++)
        do_find_break_chain2_efficient_moves(s, adj[r], moves);
      edge_clamp_moves(s, moves);
    }
  }
}

static void superstring_break_chain_moves(int str, candidate_list *moves)
{
  // Neighbours of str's superstring, limited by the last argument: one in atari is captured at its
  // liberty, and one with two liberties gets efficient break moves.
  int adj[MAXCHAIN_READING];
  int n = 0;
  proper_superstring_chainlinks(str, &n, adj, 4);
  for (int r = 0; r < n; r++) {
    int libs = countlib(adj[r]);
    if (libs == 1) {
      int lib;
      findlib(adj[r], 1, &lib);
      add_candidate(moves, lib, 0, "superstring_break_chain");
    }
    else if (libs == 2)
      do_find_break_chain2_efficient_moves(str, adj[r], moves);
  }
}

static int defend2(int str, int *move)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int best = 0;
  int best_move = 0;
  int libs[2];
  candidate_list moves;
  clear_candidates(&moves);

  count_reading_node();
  READ_ASSERT(IS_STONE(board[str]), str);
  READ_ASSERT(countlib(str) == 2, str);
  int liberties = findlib(str, 2, libs);

  int fast_move = 0;
  if (fast_defense(str, liberties, libs, &fast_move))
    return finish(WIN, fast_move, move);

  /* Batch A. */
  int single = countstones(str) == 1;
  // A lone stone proposes both liberties; a larger string proposes only those that are not
  // self-atari.
  for (int k = 0; k < 2; k++)
    if (single || !is_self_atari(libs[k], color))
      add_candidate(&moves, libs[k], 0, "liberty");
  break_chain_moves(str, &moves);
  {
    int adj[MAXCHAIN_READING];
    int na = chainlinks2(str, adj, 2);
    for (int r = 0; r < na; r++)
      do_find_break_chain2_efficient_moves(str, adj[r], &moves);
  }
  propose_edge_moves(str, libs, 2, &moves, color);
  edge_clamp_moves(str, &moves);
  // special_rescue and bamboo moves only within depth, special_rescue2 only within backfill_depth.
  if (stackp <= depth) {
    for (int k = 0; k < 2; k++)
      special_rescue_moves(str, libs[k], &moves);
    bamboo_rescue_moves(str, 2, libs, &moves);
  }
  if (stackp <= backfill_depth)
    special_rescue2_moves(str, libs, &moves);
  order_moves(str, &moves, color, "defend2", 0);
  if (defender_tries(str, &moves, &best, &best_move, 0) == LOOP_STOP)
    return finish(best, best_move, move);

  /* Batch B: backfilling and rescues. */
  for (int k = 0; k < 2; k++) {
    // backfill-A: at a liberty that is self-atari for the attacker, the points where str's colour
    // would gain liberties by playing there, when they are not self-atari and touch str's colour.
    int p = libs[k];
    if (is_self_atari(p, other)) {
      int l6[6];
      int n = approxlib(p, color, 6, l6);
      for (int t = 0; t < n; t++)
        if (!is_self_atari(l6[t], color) && has_neighbor(l6[t], color))
          add_candidate(&moves, l6[t], 0, "backfill-A");
    }
  }
  // backfill-B: the liberties the attacker would have at each of str's liberties, when at most two
  // and not self-atari for str's colour.
  for (int k = 0; k < 2; k++) {
    int p = libs[k];
    int l3[3];
    int n = approxlib(p, other, 3, l3);
    if (n <= 2)
      for (int t = 0; t < n; t++)
        if (!is_self_atari(l3[t], color))
          add_candidate(&moves, l3[t], 0, "backfill-B");
  }
  // The generators above must leave the board as they found it.
  READ_ASSERT(countlib(str) == 2, str);
  {
    // special_rescue4: for neighbouring liberties, an attacker string beside either with two
    // liberties is attacked on its liberties that are not str's and not self-atari.
    int diff = libs[0] - libs[1];
    if (diff == 1 || diff == -1 || diff == 20 || diff == -20) {
      int vertical = diff == 20 || diff == -20;
      int side1 = vertical ? -1 : 20;
      int side2 = vertical ? 1 : -20;
      for (int k = 0; k < 2; k++) {
        int p = libs[k];
        int s = 0;
        if (board[p + side1] == other)
          s = p + side1;
        else if (board[p + side2] == other)
          s = p + side2;
        if (s && countlib(s) == 2) {
          int sl[2];
          findlib(s, 2, sl);
          for (int t = 0; t < 2; t++)
            if (sl[t] != libs[0] && sl[t] != libs[1]
                && !is_self_atari(sl[t], color))
              add_candidate(&moves, sl[t], 0, "special_rescue4");
        }
      }
    }
  }
  order_moves(str, &moves, color, "defend2", 0);
  if (defender_tries(str, &moves, &best, &best_move, 0) == LOOP_STOP)
    return finish(best, best_move, move);

  /* Batch C: attack the surrounding strings. */
  int be_aggressive = moves.count == 0;
  // be_aggressive is set only when batches A and B gathered no candidate at all. It widens the
  // break_chain3 and break_chain4 searches, and require_safe holds only deeper than
  // backfill_depth.
  if (stackp <= superstring_depth) {
    superstring_break_chain_moves(str, &moves);
    superstring_moves(str, &moves, 3, 0);
  }
  break_chain2_moves_lowered(str, &moves, stackp > backfill_depth,
                             be_aggressive);
  if (stackp <= backfill_depth)
    special_rescue5_moves(str, libs, &moves);
  if (stackp <= break_chain_depth
      || (be_aggressive && stackp <= backfill_depth)) {
    break_chain3_moves(str, &moves, be_aggressive);
    if (be_aggressive && stackp <= backfill_depth)
      break_chain4_moves(str, &moves, be_aggressive);
  }
  order_moves(str, &moves, color, "defend2", 0);
  if (defender_tries(str, &moves, &best, &best_move, 0) == LOOP_STOP)
    return finish(best, best_move, move);

  if (answer_tries(str, &moves, color, "defend2", 0, 0, &best,
                   &best_move) == LOOP_STOP)
    return finish(best, best_move, move);

  return finish(best, best_move, move);
}

static void hane_rescue_moves(int str, int libs[], int num_libs,
                              candidate_list *moves)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  // t is str's liberty count. The hane at q is proposed when the attacker string at z has at most
  // t liberties and str's colour at q would have at least t.
  int t = countlib(str);
  READ_ASSERT(num_libs <= 4, str);
  for (int k = 0; k < num_libs; k++) {
    int p = libs[k];
    for (int d = 0; d < 4; d++) {
      int s = p + delta[d];
      if (board[s] != color || !same_string(s, str))
        continue;
      int r = delta[(d + 1) % 4];
      int sides[2] = {r, -r};
      for (int side : sides) {
        int q = p + side;
        if (board[q] != EMPTY)
          continue;
        int z = s + side;
        if (board[z] == other && countlib(z) <= t
            && accuratelib(q, color, t, NULL) >= t)
          add_candidate(moves, q, 0, "hane_rescue");
      }
    }
  }
}

static void edge_rescue_moves(int str, int libs[], candidate_list *moves)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  READ_ASSERT(countlib(str) == 3, str);
  for (int k = 0; k < 3; k++) {
    int p = libs[k];
    for (int dd = 0; dd < 4; dd++) {
      int d = delta[dd];
      // p is on the edge (p + d is off the board), and p - d is str's stone. Looking along the
      // edge, an attacker stone, then an own stone behind it, with two empty points in front,
      // makes p + rr a candidate when the attacker at p would have at most three liberties.
      if (ON_BOARD1(p + d) || board[p - d] != color
          || !same_string(p - d, str))
        continue;
      int r = delta[(dd + 1) % 4];
      int dirs[2] = {r, -r};
      for (int rr : dirs) {
        if (board[p - d + rr] == other && board[p - d + 2 * rr] == color
            && board[p + rr] == EMPTY && board[p + 2 * rr] == EMPTY
            && approxlib(p, other, 4, NULL) <= 3)
          add_candidate(moves, p + rr, 0, "special_rescue3");
      }
    }
  }
}

static void edge_rescue6_moves(int str, int libs[], int liberties,
                               candidate_list *moves)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  READ_ASSERT(liberties == 3 || liberties == 4, str);
  for (int k = 0; k < liberties; k++) {
    int p = libs[k];
    for (int dd = 0; dd < 4; dd++) {
      int d = delta[dd];
      // d points inward from the edge (p - d is off the board), and p + d is str's stone. With an
      // attacker stone at p + d + rr and p + rr empty, two patterns apply. If p + 2rr, p + d + 2rr
      // and w are empty and p + 2d + 2rr is str's colour, w and p + d + 2rr are proposed.
      // Otherwise w alone, when that attacker string has at most three liberties, p + 2d is empty
      // or a weak attacker string, and w is not self-atari.
      if (ON_BOARD1(p - d) || board[p + d] != color || !same_string(p + d, str))
        continue;
      int r = delta[(dd + 1) % 4];
      int dirs[2] = {r, -r};
      for (int rr : dirs) {
        if (board[p + d + rr] != other || board[p + rr] != EMPTY)
          continue;
        int w = p + 2 * d + rr;
        if (board[w] == EMPTY && board[p + 2 * rr] == EMPTY
            && board[p + d + 2 * rr] == EMPTY
            && board[p + 2 * d + 2 * rr] == color) {
          add_candidate(moves, w, 0, "special_rescue6-A");
          add_candidate(moves, p + d + 2 * rr, 0, "special_rescue6-B");
        }
        else if (board[w] == EMPTY && countlib(p + d + rr) <= 3
                 && (board[p + 2 * d] == EMPTY
                     || (board[p + 2 * d] == other
                         && countlib(p + 2 * d) <= 4))
                 && !is_self_atari(w, color))
          add_candidate(moves, w, 0, "special_rescue6-C");
      }
    }
  }
}

/* The defence of a string of three or four liberties: batches of
 * candidates, each batch tried before the next is gathered; which moves a
 * batch gathers depends on the liberty count. */
static int defend_three_or_four(int str, int lib_count, int *move)
{
  // Every batch uses branching, so at branch_depth or deeper only the first ordered candidate of
  // batch A is tried.
  const char *name = lib_count == 3 ? "defend3" : "defend4";
  int color = board[str];
  int hint = move ? *move : 0;
  int best = 0;
  int best_move = 0;
  int libs[4];
  candidate_list moves;
  clear_candidates(&moves);

  count_reading_node();
  READ_ASSERT(IS_STONE(board[str]), str);
  READ_ASSERT(countlib(str) == lib_count, str);
  int liberties = findlib(str, lib_count, libs);

  int fast_move = 0;
  if (fast_defense(str, liberties, libs, &fast_move))
    return finish(WIN, fast_move, move);

  /* Batch A. */
  for (int k = 0; k < lib_count; k++)
    add_candidate(&moves, libs[k], 0, "liberty");
  break_chain_moves(str, &moves);
  {
    int adj[MAXCHAIN_READING];
    int na = chainlinks2(str, adj, 2);
    for (int r = 0; r < na; r++)
      do_find_break_chain2_efficient_moves(str, adj[r], &moves);
  }
  // Three liberties: edge moves, clamps and hanes. Four: break-chain and superstring moves within
  // backfill_depth.
  if (lib_count == 3) {
    propose_edge_moves(str, libs, 3, &moves, color);
    edge_clamp_moves(str, &moves);
    if (stackp <= backfill2_depth)
      hane_rescue_moves(str, libs, 3, &moves);
  }
  else if (stackp <= backfill_depth) {
    break_chain2_moves_lowered(str, &moves, 0, 0);
    break_chain3_moves(str, &moves, 0);
    break_chain4_moves(str, &moves, 0);
    if (stackp <= superstring_depth)
      superstring_moves(str, &moves, 4, 0);
  }
  order_moves(str, &moves, color, name, hint);
  if (defender_tries(str, &moves, &best, &best_move, 1) == LOOP_STOP)
    return finish(best, best_move, move);

  /* Batch B. */
  if (lib_count == 3 && stackp <= backfill_depth)
    edge_rescue_moves(str, libs, &moves);
  if (stackp <= depth) {
    for (int k = 0; k < lib_count; k++)
      special_rescue_moves(str, libs[k], &moves);
    bamboo_rescue_moves(str, lib_count, libs, &moves);
  }
  if (lib_count == 3) {
    if (level > 7 && stackp <= backfill2_depth)
      superstring_break_chain_moves(str, &moves);
    if (stackp <= break_chain_depth)
      break_chain2_moves_lowered(str, &moves, stackp > backfill_depth, 0);
    if (stackp <= backfill_depth) {
      special_rescue5_moves(str, libs, &moves);
      edge_rescue6_moves(str, libs, 3, &moves);
    }
  }
  // For four liberties deeper than depth, batch B gathers nothing, so its ordering and try pass
  // are skipped.
  if (lib_count == 3 || stackp <= depth) {
    order_moves(str, &moves, color, name, hint);
    if (defender_tries(str, &moves, &best, &best_move, 1) == LOOP_STOP)
      return finish(best, best_move, move);
  }

  /* Batch C. */
  if (lib_count == 3) {
    if (level > 7 && stackp <= backfill2_depth)
      superstring_moves(str, &moves, 3, 0);
    if (stackp <= break_chain_depth)
      break_chain3_moves(str, &moves, 0);
    order_moves(str, &moves, color, name, hint);
    if (defender_tries(str, &moves, &best, &best_move, 1) == LOOP_STOP)
      return finish(best, best_move, move);
  }

  if (answer_tries(str, &moves, color, name, hint, 1, &best,
                   &best_move) == LOOP_STOP)
    return finish(best, best_move, move);

  return finish(best, best_move, move);
}

int defend3(int str, int *move)
{
  return defend_three_or_four(str, 3, move);
}

int defend4(int str, int *move)
{
  return defend_three_or_four(str, 4, move);
}

int do_find_defense(int str, int *move)
{
  int color = board[str];
  READ_ASSERT(color != 0, str);
  str = find_origin(str);
  int libs = countlib(str);

  // The same limits as do_attack, but a string beyond them counts as safe: WIN with move 0.
  if (libs > 4 || (libs == 4 && stackp > fourlib_depth)
      || (libs == 3 && stackp > depth)) {
    if (move)
      *move = 0;
    return WIN;
  }

  int xpos = 0;
  // Only the three- and four-liberty readers take the caller's *move as a hint.
  if ((libs == 3 || libs == 4) && move)
    xpos = *move;

  // Table use here needs hashflags bit 0x1; a hit always writes *move, 0 for a failed defence.
  if (stackp <= depth && (hashflags & 0x1) && ttable.entry_capacity > 0) {
    int value = 0;
    int cached_move = 0;
    int found = tt_get(&ttable, FIND_DEFENSE, str, NO_MOVE, depth - stackp,
                       NULL, &value, NULL, &cached_move);
    if (found == 2) {
      if (move)
        *move = value ? cached_move : 0;
      return value;
    }
    if (found == 1)
      xpos = cached_move;
  }

  int result = 0;
  if (libs == 1)
    result = defend1(str, &xpos);
  else if (libs == 2)
    result = defend2(str, &xpos);
  else if (libs == 3)
    result = defend3(str, &xpos);
  else
    result = defend4(str, &xpos);

  READ_ASSERT(result >= 0 && result <= WIN, str);
  // A failed defence leaves no move in the table or for the caller.
  if (!result)
    xpos = 0;
  if (stackp <= depth && (hashflags & 0x1) && ttable.entry_capacity > 0)
    tt_update(&ttable, FIND_DEFENSE, str, NO_MOVE, depth - stackp, NULL,
              result, 0, xpos);
  if (move)
    *move = xpos;
  return result;
}

/* ---------------------------------------------------------------- */
/* Restricted readers                                                */
/* ---------------------------------------------------------------- */

static int forbidden_point(int pos, int num_forbidden, int *forbidden)
{
  // A linear search of the forbidden points; with num_forbidden 0 nothing is forbidden.
  for (int k = 0; k < num_forbidden; k++)
    if (forbidden[k] == pos)
      return 1;
  return 0;
}

int restricted_defend1(int str, int *move, int num_forbidden,
                       int *forbidden)
{
  // Like defend1 without the fast test or batches: each allowed candidate is tried in order. A
  // move that leaves more than two liberties wins, or gives GAIN if it was a ko capture. Two
  // liberties ask restricted_attack2. One liberty scores 0.
  int color = board[str];
  int other = OTHER_COLOR(color);
  int best = 0;
  int best_move = 0;
  int lib;
  candidate_list moves;
  clear_candidates(&moves);

  count_reading_node();
  READ_ASSERT(IS_STONE(board[str]), str);
  READ_ASSERT(countlib(str) == 1, str);
  findlib(str, 1, &lib);

  add_candidate(&moves, lib, 0, "liberty");
  break_chain_moves(str, &moves);
  set_up_snapback_moves(str, lib, &moves);
  order_moves(str, &moves, color, "restricted_defend1", 0);

  for (int k = 0; k < moves.count; k++) {
    int p = moves.point[k];
    if (forbidden_point(p, num_forbidden, forbidden))
      continue;
    int ko_capture = 0;
    int played = trymove(p, color, moves.label[k], str);
    // A ko capture is tried only while shallow, with nothing found yet, and when no one or str's
    // colour is komaster.
    if (!played && stackp <= ko_depth && best == 0
        && (get_komaster() == EMPTY || get_komaster() == color)
        && is_ko(p, color, NULL)) {
      played = tryko(p, color, "restricted_defend1-B");
      ko_capture = played;
    }
    if (!played)
      continue;
    int libs = countlib(str);
    int code = 0;
    if (libs > 2)
      code = ko_capture ? GAIN : WIN;
    else if (libs == 2)
      code = WIN - restricted_attack2(str, NULL, num_forbidden, forbidden);
    popgo();
    if (code == WIN)
      return finish(WIN, p, move);
    if (code > best) {
      best = code;
      best_move = p;
    }
  }
  (void) other;
  return finish(best, best_move, move);
}

int restricted_attack2(int str, int *move, int num_forbidden,
                       int *forbidden)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  int best = 0;
  int best_move = 0;
  int libs[2];

  count_reading_node();
  READ_ASSERT(IS_STONE(board[str]), str);
  READ_ASSERT(countlib(str) == 2, str);
  findlib(str, 2, libs);

  // Tries both liberties unless forbidden, with a ko capture allowed under the same conditions as
  // in restricted_defend1. A try that leaves str in atari asks restricted_defend1; anything else
  // counts as defended.
  for (int k = 0; k < 2; k++) {
    int p = libs[k];
    if (forbidden_point(p, num_forbidden, forbidden))
      continue;
    int ko_capture = 0;
    int played = trymove(p, other, "restricted_attack2", str);
    if (!played && stackp <= ko_depth && best == 0
        && (get_komaster() == EMPTY || get_komaster() == other)
        && is_ko(p, other, NULL)) {
      played = tryko(p, other, "restricted_attack2");
      ko_capture = played;
    }
    if (!played)
      continue;
    int dcode = 0;
    if (countlib(str) == 1)
      dcode = restricted_defend1(str, NULL, num_forbidden, forbidden);
    else
      dcode = WIN;
    popgo();
    // No defence: WIN, or KO_B when the try was a ko capture. Partial results count only for tries
    // that were not ko captures.
    if (dcode == 0) {
      if (!ko_capture)
        return finish(WIN, p, move);
      if (KO_B > best) {
        best = KO_B;
        best_move = p;
      }
    }
    else if (WIN - dcode > best && !ko_capture) {
      best = WIN - dcode;
      best_move = p;
    }
  }
  return finish(best, best_move, move);
}
