// The capturing-race reader.  A depth-first search in which the two sides
// alternate, each with an owl frame whose goal marks its group.  Candidate
// moves come from tactical reading of the strings in contact, the owl
// shape databases and the life estimate of both frames, a liberty scan
// (outside liberties before common ones, with backfilling where a liberty
// cannot be filled directly) and eye-space filling.  A node with no
// candidate passes; two passes in a row compare eyes, equal eyes being
// seki.  Results are cached in the transposition table; a result the node
// budget cut short is stored flagged uncertain, and a table hit on such an
// entry makes the whole answer uncertain.
#include <cstring>
#include <initializer_list>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/board/printutils.h"
#include "engine/board/settings.h"
#include "engine/owl/owl_internal.h"
#include "engine/owl/semeai.h"
#include "engine/reading/reading.h"
#include "patterns/db/databases.h"
#include "utils/mkutils.h"
#include "utils/sgftree.h"

// Caps both worm arrays; find_semeai_worms stops adding strings once 20 are listed, so strings
// found later in the board scan never take part in the tactical contact step.
#define MAX_SEMEAI_WORMS 20
// Bit of the debug flags that turns on the listing of each semeai worm as find_semeai_worms picks
// it.
#define DEBUG_SEMEAI 0x40
// hashflags bit that switches the table on for race nodes.
#define HASH_SEMEAI 0x400
// Board points fit in 9 bits; the tenth bit of the table's move field
// flags a result found after the node budget ran out somewhere below.
#define UNCERTAIN_RESULT_FLAG 512

namespace {

// The strings of both groups in contact with the other group, rebuilt by
// every top-level call.
int s_worms;
// String origins in board-scan order. The flag in important_semeai_worms at the same index is 1
// when the string has more than six stones or borders an alive dragon that belongs to neither
// group; only such strings of B can end a node at once with a tactical win.
int semeai_worms[MAX_SEMEAI_WORMS];
int important_semeai_worms[MAX_SEMEAI_WORMS];
// The side that ranks its candidates by resultb first (a small group
// against a much larger one is glad of a ko).
int prefer_ko;

// Declared ahead because semeai_trymove_and_recurse calls it and it calls that helper in turn, the
// two forming the recursion of the search.
void do_owl_analyze_semeai(int apos, int bpos, struct owl_frame_record *owla,
                           struct owl_frame_record *owlb, int *resulta,
                           int *resultb, int *move, int pass, int owl_phase);

// The reading trace and the variation counter, switched off for the
// static part of a node and restored before moves are tried.
struct TraceSwitch {
  // Values seen at construction, put back by restore; off stays true until that happens.
  SGFTree *saved_tree;
  int saved_count;
  bool off;
  // Setting count_variations to zero means that reading done while the switch is off, such as
  // attack and owl estimates, is not counted against semeai_node_limit, because restore puts the
  // saved count back.
  TraceSwitch() : saved_tree(sgf_dumptree), saved_count(count_variations),
                  off(true)
  {
    sgf_dumptree = nullptr;
    count_variations = 0;
  }
  void restore()
  {
    // The off flag makes restore act once. A node restores early, before moves are tried, and the
    // destructor runs again on return; a second restore would reset count_variations to the stale
    // saved value and lose the nodes spent by the candidate trials.
    if (off) {
      sgf_dumptree = saved_tree;
      count_variations = saved_count;
      off = false;
    }
  }
  ~TraceSwitch() { restore(); }
};

// Both reads and writes use this test. The key holds only apos, bpos and the remaining depth, with
// neither pass nor owl_phase in it, so pass nodes and nodes outside the owl phase never touch the
// table. Nodes deeper than semeai_branch_depth are not cached either.
bool table_usable(int pass, int owl_phase)
{
  return stackp <= semeai_branch_depth && !pass && (hashflags & HASH_SEMEAI)
         && owl_phase && ttable.entry_capacity > 0;
}

void store_result(int apos, int bpos, int pass, int owl_phase, int resulta,
                  int resultb, int move)
{
  if (!table_usable(pass, owl_phase))
    return;
  // result_certain is set to 1 only at the top-level call and is cleared when the node budget runs
  // out, so once it falls every later store of the same search is flagged. Example: move 300
  // stored while uncertain becomes 812, and the reader masks 512 off again.
  int flagged = move | (result_certain ? 0 : UNCERTAIN_RESULT_FLAG);
  // depth - stackp, the remaining depth, is the depth part of the key, so the same pair read from
  // a different stack level is another entry.
  tt_update(&ttable, SEMEAI, apos, bpos, depth - stackp, nullptr, resulta,
            resultb, flagged);
}

// Sets the node's outputs, traces the deciding message and stores the
// result.
void node_result(int apos, int bpos, int pass, int owl_phase, int *resulta,
                 int *resultb, int *move, int ra, int rb, int m,
                 const char *message)
{
  *resulta = ra;
  *resultb = rb;
  // move is null for nodes reached through candidate trials, which do not report their move; the
  // trace and the table still get m.
  if (move)
    *move = m;
  if (sgf_dumptree)
    sgf_trace_semeai("owl_analyze_semeai", apos, bpos, m, ra, rb, message);
  // The store runs after the outputs are set and is skipped whenever table_usable fails.
  store_result(apos, bpos, pass, owl_phase, ra, rb, m);
}

// Drops the lunches of a frame that lie in the other frame's goal: a
// string of the other group is no lunch but the race itself.
void drop_lunches_in_goal(struct owl_frame_record *owl, const char goal[])
{
  // Compacts the list in place, keeping order, over the five parallel arrays; the scan ends at the
  // first NO_MOVE because the list is terminated there.
  int kept = 0;
  for (int k = 0; k < MAX_OWL_LUNCHES; k++) {
    if (owl->lunch[k] == NO_MOVE)
      break;
    if (goal[owl->lunch[k]])
      continue;
    owl->lunch[kept] = owl->lunch[k];
    owl->lunch_capture_codes[kept] = owl->lunch_capture_codes[k];
    owl->lunch_capture_points[kept] = owl->lunch_capture_points[k];
    owl->lunch_rescue_codes[kept] = owl->lunch_rescue_codes[k];
    owl->lunch_rescue_points[kept] = owl->lunch_rescue_points[k];
    kept++;
  }
  // Clears every slot past the new end so that entries moved forward or dropped do not stay behind
  // as duplicates.
  for (int k = kept; k < MAX_OWL_LUNCHES; k++) {
    owl->lunch[k] = NO_MOVE;
    owl->lunch_capture_codes[k] = 0;
    owl->lunch_capture_points[k] = NO_MOVE;
    owl->lunch_rescue_codes[k] = 0;
    owl->lunch_rescue_points[k] = NO_MOVE;
  }
}

// The liberties of the strings with a stone in the goal, each string
// counted once.
int goal_liberties(const struct owl_frame_record *owl)
{
  // Indexed by string origin, so a string with several goal stones is counted once. Liberties are
  // summed per string, so an empty point next to two goal strings counts twice.
  char seen[POS_ARRAY_SIZE];
  memset(seen, 0, sizeof seen);
  int total = 0;
  const int scan_end = board_scan_end();
  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    if (!ON_BOARD(pos) || board[pos] != owl->color || !owl->goal[pos])
      continue;
    int origin = find_origin(pos);
    if (seen[origin])
      continue;
    seen[origin] = 1;
    total += countlib(origin);
  }
  return total;
}

// Rates a candidate for owla's side. An unsafe move keeps base_value unchanged and an illegal one
// scores 0. net is 100 times the liberties B loses plus 75 times the liberties A gains; for
// example, a move that takes one B liberty while A keeps its count gives net 100. Each critical
// worm that is afterwards an unattackable own string or an undefendable enemy string adds 50; a
// worm whose point is empty after the move adds nothing.
int semeai_move_value(int move, struct owl_frame_record *owla,
                      struct owl_frame_record *owlb, int base_value,
                      const int critical_semeai_worms[])
{
  ASSERT1(board[move] == EMPTY, move);
  int color = owla->color;
  // Silences tracing for the safe_move test and the reading below; every return path puts verbose
  // back.
  int save_verbose = verbose;
  verbose = 0;
  if (!safe_move(move, color)) {
    verbose = save_verbose;
    return base_value;
  }
  int net = 100 * goal_liberties(owlb) - 75 * goal_liberties(owla);
  int bonus = 0;
  if (!trymove(move, color, nullptr, NO_MOVE)) {
    verbose = save_verbose;
    return 0;
  }
  net += 75 * goal_liberties(owla) - 100 * goal_liberties(owlb);
  // Reading one move deeper than the position being rated; it must be paired with
  // decrease_depth_values before popgo.
  increase_depth_values();
  for (int k = 0; k < s_worms; k++) {
    if (!critical_semeai_worms[k])
      continue;
    int w = semeai_worms[k];
    if (board[w] == color && !attack(w, nullptr))
      bonus += 50;
    else if (board[w] == OTHER_COLOR(color) && !find_defense(w, nullptr))
      bonus += 50;
  }
  decrease_depth_values();
  popgo();
  verbose = save_verbose;
  // A negative net costs nothing; otherwise every full 25 adds 3, the division truncating.
  // Example: net 100 gives 12, and net 25, one B liberty taken while A loses one, gives 3.
  if (net >= 0)
    return base_value + bonus + 3 * (net / 25);
  return base_value + bonus;
}

// Takes up to two moves of an owl move list into the race's candidates.
void semeai_review_owl_moves(struct owl_move_record owl_moves[],
                             struct owl_frame_record *owla,
                             struct owl_frame_record *owlb, int color,
                             int *safe_outside_liberty_found,
                             int *safe_common_liberty_found, char mark[],
                             struct owl_move_record moves[],
                             int same_dragon_hint, int bonus_value,
                             const int critical_semeai_worms[])
{
  // Only the two first moves of the owl list are read; a negative value or NO_MOVE ends the list
  // early.
  for (int k = 0; k < 2; k++) {
    int move = owl_moves[k].pos;
    if (owl_moves[k].value < 0 || move == NO_MOVE)
      break;
    // An occupied point is skipped without being marked, so the liberty scan may still look at it.
    if (board[move] != EMPTY)
      continue;
    // A move next to a goal stone of B is a liberty of B's group. When it is safe for the mover it
    // counts as a common liberty if it also touches A's goal, else as an outside liberty. The
    // first B neighbour decides.
    for (int r = 0; r < 4; r++) {
      int n = move + delta[r];
      if (ON_BOARD(n) && board[n] == owlb->color && owlb->goal[n]) {
        if (safe_move(move, color)) {
          if (touches_goal_stone(move, owla))
            *safe_common_liberty_found = 1;
          else
            *safe_outside_liberty_found = 1;
        }
        break;
      }
    }
    int same_dragon = owl_moves[k].same_dragon;
    // Set for the attacking lists: the move then joins A's goal only when it touches an A goal
    // stone or an empty point that does. Defending lists keep the owl list's own flag.
    if (same_dragon_hint) {
      same_dragon = touches_goal_stone(move, owla) ? 1 : 0;
      for (int r = 0; r < 4 && !same_dragon; r++) {
        int n = move + delta[r];
        if (ON_BOARD(n) && board[n] == EMPTY && touches_goal_stone(n, owla))
          same_dragon = 1;
      }
    }
    // Marked points are not considered again by liberty_moves.
    mark[move] = 1;
    // The owl value is the base, so a rejected unsafe move keeps it, and the caller's bonus (30
    // for vital moves, 0 for shape moves) is added on top.
    int value = semeai_move_value(move, owla, owlb, owl_moves[k].value,
                                  critical_semeai_worms)
                + bonus_value;
    owl_add_move(moves, move, value, owl_moves[k].name, same_dragon, NO_MOVE,
                 owl_moves[k].escape, NO_MOVE, MAX_SEMEAI_MOVES);
    if (verbose)
      gprintf("Added %1m %d\n", move, value);
  }
}

// A move that prepares the filling of `liberty` of `worm` for the
// attacker: the liberty itself when it is safe to fill, else, when filling
// it is a self-atari, the liberty that stone would have, played first.
int find_semeai_backfilling_move(int worm, int liberty)
{
  // other is the side attacking worm, the one that wants to fill the liberty.
  int other = OTHER_COLOR(board[worm]);
  int result = NO_MOVE;
  // Only an unconditionally safe fill (WIN) is taken directly; a ko-safe or unsafe one goes to the
  // self-atari test.
  if (safe_move(liberty, other) == WIN)
    result = liberty;
  else if (is_self_atari(liberty, other)) {
    // When filling would be a self-atari with exactly one liberty left, that liberty is played
    // first. The liberty is taken if it is now safe, else, while worm is still on the board, the
    // search repeats one stone further with that stone in place.
    int fill = NO_MOVE;
    if (approxlib(liberty, other, 1, &fill) == 1 && ON_BOARD1(fill)
        && board[fill] == EMPTY
        && trymove(fill, other, "find_semeai_backfilling_move", worm)) {
      if (safe_move(liberty, other))
        result = fill;
      else if (board[worm] != EMPTY)
        result = find_semeai_backfilling_move(worm, liberty);
      popgo();
    }
  }
  // Checked in the position the function started from, since every trial stone has been undone: a
  // move found inside the recursion must be on board, empty and safe here too, else nothing is
  // returned.
  if (result != NO_MOVE
      && (!ON_BOARD1(result) || board[result] != EMPTY
          || !safe_move(result, other)))
    result = NO_MOVE;
  return result;
}

bool list_empty(const struct owl_move_record moves[])
{
  return moves[0].value < 0 || moves[0].pos == NO_MOVE;
}

// Adds a candidate with no lunch or escape; trace is only the tag printed in verbose output.
void add_candidate(struct owl_move_record moves[], int move, int value,
                   const char *name, int same_dragon, const char *trace)
{
  owl_add_move(moves, move, value, name, same_dragon, NO_MOVE, 0, NO_MOVE,
               MAX_SEMEAI_MOVES);
  if (verbose)
    gprintf("Added %1m %d (%s)\n", move, value, trace);
}

// Plays one candidate and reads the reply; 0 when the move cannot be
// played, else 1 with both results from the mover's side.
int semeai_trymove_and_recurse(int apos, int bpos,
                               struct owl_frame_record *owla,
                               struct owl_frame_record *owlb, int owl_phase,
                               int move, int color, int ko_ok, int move_value,
                               const char *move_name, int same_dragon,
                               int lunch, int *semeai_move, int *this_resulta,
                               int *this_resultb)
{
  // Both results are cleared first, so a move that cannot be played leaves them at 0.
  ASSERT_TEXT(this_resulta != nullptr && this_resultb != nullptr,
              "this_resulta != ((void *)0) && this_resultb != ((void *)0)",
              move);
  *this_resulta = 0;
  *this_resultb = 0;
  // komaster_trymove sets ko_move when the move is a ko capture it allows; ko_ok says whether this
  // trial may use ko at all.
  int ko_move = 0;
  if (!komaster_trymove(move, color, move_name, apos, &ko_move, ko_ok))
    return 0;
  if (sgf_dumptree) {
    char buf[100];
    mk_snprintf(buf, sizeof buf, owl_phase ? "value %d, owl_phase" : "value %d",
                move_value);
    sgftreeAddComment(sgf_dumptree, buf);
  }
  if (verbose) {
    gprintf("Trying %C %1m. Current stack: ", color, move);
    dump_stack();
    gprintf("%s, value %d, same_dragon %d\n", move_name ? move_name : "",
            move_value, same_dragon);
  }

  // Both frames are pushed before the goal changes and popped in reverse order afterwards, so
  // whatever the recursion does to them is undone.
  push_owl(&owla);
  push_owl(&owlb);
  // The mover's frame takes the new stone into its goal, and the other frame's boundary marks are
  // refreshed around it.
  if (owla->color == color) {
    owl_update_goal(move, same_dragon, lunch, owla, 1);
    owl_update_boundary_marks(move, owlb);
  }
  else {
    owl_update_goal(move, same_dragon, lunch, owlb, 1);
    owl_update_boundary_marks(move, owla);
  }

  // While B's string stands, the reply is read with the roles swapped, B to move, and both results
  // are reversed back to the mover's side.
  if (board[bpos] != EMPTY) {
    do_owl_analyze_semeai(bpos, apos, owlb, owla, this_resultb, this_resulta,
                          semeai_move, 0, owl_phase);
    *this_resulta = REVERSE_RESULT(*this_resulta);
    *this_resultb = REVERSE_RESULT(*this_resultb);
  }
  else {
    // B's string was captured, so the race is over and only whether A's group can still be killed
    // by the owl attack matters; both results come from that one answer.
    int r = do_owl_attack(apos, nullptr, nullptr, owla, 0);
    *this_resulta = REVERSE_RESULT(r);
    *this_resultb = REVERSE_RESULT(r);
  }

  pop_owl(&owlb);
  pop_owl(&owla);
  popgo();

  // A result that depends on a ko capture is downgraded to KO_B whenever it is not a loss.
  if (ko_move) {
    if (*this_resulta != 0)
      *this_resulta = KO_B;
    if (*this_resultb != 0)
      *this_resultb = KO_B;
  }
  // The budget is checked after the trial: once count_variations reaches semeai_node_limit the
  // mover claims a win, and result_certain is cleared so the top-level caller learns that the
  // answer is not reliable.
  if (count_variations >= semeai_node_limit) {
    if (verbose)
      gprintf("Out of nodes, claiming win.\n");
    result_certain = 0;
    *this_resulta = WIN;
    *this_resultb = WIN;
  }
  return 1;
}

// The liberty scan of a node: a safe outside liberty of B, else a move
// that prepares filling one, else a safe common liberty, else a move that
// prepares filling one.
void liberty_moves(int bpos, struct owl_frame_record *owla,
                   struct owl_frame_record *owlb, int color,
                   int *safe_outside_liberty_found, const char mark[],
                   struct owl_move_record moves[],
                   const int critical_semeai_worms[])
{
  // Only the first unsafe outside liberty and the first unsafe common liberty are tried for
  // backfilling, while safe_common_liberty keeps the last safe common liberty the scan passes.
  int safe_common_liberty = NO_MOVE;
  int backfill_outside = NO_MOVE;
  int backfill_common = NO_MOVE;
  const int scan_end = board_scan_end();
  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    if (!ON_BOARD(pos) || board[pos] != EMPTY || mark[pos])
      continue;
    // Only liberties of B's goal strings are considered.
    if (!touches_goal_stone(pos, owlb))
      continue;
    if (!touches_goal_stone(pos, owla)) {
      if (safe_move(pos, color) == WIN) {
        *safe_outside_liberty_found = 1;
        add_candidate(moves, pos,
                      semeai_move_value(pos, owla, owlb, 50,
                                        critical_semeai_worms),
                      "safe outside liberty", 0, "5");
        // The first safe outside liberty ends the scan, being the best that this function can
        // find.
        break;
      }
      if (backfill_outside == NO_MOVE)
        backfill_outside = find_semeai_backfilling_move(bpos, pos);
    }
    else if (safe_move(pos, color) == WIN)
      safe_common_liberty = pos;
    else if (backfill_common == NO_MOVE)
      backfill_common = find_semeai_backfilling_move(bpos, pos);
  }
  // With a safe outside liberty found, the fallback candidates are not wanted.
  if (*safe_outside_liberty_found)
    return;
  // Exactly one fallback is added, in the order outside backfill at 50, safe common liberty at 10,
  // common backfill at 10; the safe common liberty is the only one marked as joining A's group.
  if (backfill_outside != NO_MOVE)
    add_candidate(moves, backfill_outside,
                  semeai_move_value(backfill_outside, owla, owlb, 50,
                                    critical_semeai_worms),
                  "backfilling move", 0, "6");
  else if (safe_common_liberty != NO_MOVE)
    add_candidate(moves, safe_common_liberty,
                  semeai_move_value(safe_common_liberty, owla, owlb, 10,
                                    critical_semeai_worms),
                  "safe common liberty", 1, "7");
  else if (backfill_common != NO_MOVE)
    add_candidate(moves, backfill_common,
                  semeai_move_value(backfill_common, owla, owlb, 10,
                                    critical_semeai_worms),
                  "backfilling move", 0, "6");
}

// Filling B's only eye space that is worth an eye, when one stone there
// leaves it at most one eye.
void eyespace_filling_move(struct owl_frame_record *owla,
                           struct owl_frame_record *owlb, int color,
                           struct owl_move_record moves[])
{
  // For each of B's non-marginal eye points, counts the goal stones of B among its eight
  // neighbours, diagonals included, and adds them to the count of the point's eye-space origin.
  int other = owlb->color;
  int counts[POS_ARRAY_SIZE];
  memset(counts, 0, sizeof counts);
  const int scan_end = board_scan_end();
  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    if (!ON_BOARD(pos) || owlb->eye[pos].color != other
        || owlb->eye[pos].is_marginal)
      continue;
    for (int k = 0; k < 8; k++) {
      int n = pos + delta[k];
      if (ON_BOARD(n) && board[n] == other && owlb->goal[n])
        counts[owlb->eye[pos].origin]++;
    }
  }
  // An eye space already holding one of A's goal stones is given up by setting its count to zero.
  for (int pos = BOARDMIN; pos < scan_end; pos++)
    if (ON_BOARD(pos) && owlb->eye[pos].color == other && owla->goal[pos]
        && board[pos] == color)
      counts[owlb->eye[pos].origin] = 0;

  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    if (!ON_BOARD(pos) || board[pos] != EMPTY
        || owlb->eye[pos].color != other)
      continue;
    int origin = owlb->eye[pos].origin;
    // A space needs at least two eye-point-to-goal contacts.
    if (counts[origin] <= 1)
      continue;
    struct eye_value_record value;
    int apoint = NO_MOVE;
    int dpoint = NO_MOVE;
    // Only spaces that give B at least one eye and no more at present are worth trying to fill.
    compute_eyes(origin, &value, &apoint, &dpoint, owlb->eye, owlb->half_eye,
                 0);
    if (min_eyes(&value) != 1)
      continue;
    // One A stone is tried at each empty point of the space in turn. The space is taken if its eye
    // count, recomputed with the stone in place, allows at most one eye; only the first such point
    // is added, at 70.
    if (!trymove(pos, color, "eyespace_filling", NO_MOVE))
      continue;
    compute_eyes(origin, &value, &apoint, &dpoint, owlb->eye, owlb->half_eye,
                 0);
    popgo();
    if (max_eyes(&value) <= 1) {
      add_candidate(moves, pos, 70, "eyespace filling", 0, "8");
      return;
    }
  }
}

void do_owl_analyze_semeai(int apos, int bpos, struct owl_frame_record *owla,
                           struct owl_frame_record *owlb, int *resulta,
                           int *resultb, int *move, int pass, int owl_phase)
{
  // A is always the side to move at a node; the recursion swaps apos and bpos, with both frames
  // and both results, for the reply.
  int color = board[apos];
  int other = OTHER_COLOR(color);
  ASSERT1(board[apos] == owla->color, apos);
  ASSERT1(board[bpos] == owlb->color, bpos);
  ASSERT1(other == board[bpos], bpos);
  // Reduced to origins so that any stone of the same string hits the same table entry.
  apos = find_origin(apos);
  bpos = find_origin(bpos);

  // Only a full table hit, tt_get returning 2, ends the node. An uncertain entry clears
  // result_certain for the whole search, and the move is reported only when A did not lose.
  if (table_usable(pass, owl_phase)) {
    int v1 = 0;
    int v2 = 0;
    int stored = 0;
    if (tt_get(&ttable, SEMEAI, apos, bpos, depth - stackp, nullptr, &v1, &v2,
               &stored) == 2) {
      if (stored & UNCERTAIN_RESULT_FLAG)
        result_certain = 0;
      stored &= ~UNCERTAIN_RESULT_FLAG;
      *resulta = v1;
      *resultb = v2;
      if (move && v1 != 0)
        *move = stored;
      if (verbose)
        gprintf("%oVariation %d: %1m %1m %s %s %1m (cached) ",
                count_variations - 1, apos, bpos, result_to_string(v1),
                result_to_string(v2), stored);
      if (sgf_dumptree)
        sgf_trace_semeai("owl_analyze_semeai", apos, bpos, stored, v1, v2,
                         "cached");
      return;
    }
  }

  // The node counters grow only on a table miss, when the node is actually read.
  global_owl_node_counter++;
  local_owl_node_counter++;

  struct owl_move_record moves[MAX_SEMEAI_MOVES];
  clear_owl_move_list(moves, MAX_SEMEAI_MOVES);
  char mark[POS_ARRAY_SIZE];
  memset(mark, 0, sizeof mark);
  int critical_semeai_worms[MAX_SEMEAI_WORMS];
  memset(critical_semeai_worms, 0, sizeof critical_semeai_worms);
  struct eye_value_record probable_eyes_a;
  struct eye_value_record probable_eyes_b;
  set_eyevalue(&probable_eyes_a, 0, 0, 0, 0);
  set_eyevalue(&probable_eyes_b, 0, 0, 0, 0);
  int eyemin_a = 0;
  int eyemax_a = 0;
  int eyemin_b = 0;
  int eyemax_b = 0;
  int I_look_alive = 0;
  int you_look_alive = 0;
  int safe_outside_liberty_found = 0;
  int safe_common_liberty_found = 0;
  struct owl_pattern_list_record shape_defensive_patterns;
  struct owl_pattern_list_record shape_offensive_patterns;
  shape_defensive_patterns.initialized = 0;
  shape_offensive_patterns.initialized = 0;
  // Closes both pattern lists on every return that comes after owl_shapes may have opened them;
  // returns taken earlier leave them unopened, as initialized is 0.
  auto close_lists = [&]() {
    close_pattern_list(color, &shape_defensive_patterns);
    close_pattern_list(color, &shape_offensive_patterns);
  };

  // Everything up to the candidate trials runs with the trace and node count switched off; the
  // early returns below restore it before node_result, so their message still reaches the trace.
  TraceSwitch trace;

  // Tactical contact: an important string of B that can be captured
  // decides the race at once; strings that can be captured and saved give
  // candidates.
  int semeai_worms_not_important = 1;
  // Only B's strings that can be captured matter here. An important string that is captured
  // outright while short of liberties wins the race at once: one liberty, or two of which at least
  // one is no self-atari for A. With two liberties that are both self-ataris for A, it is only a
  // candidate.
  for (int k = 0; k < s_worms; k++) {
    int w = semeai_worms[k];
    if (board[w] != other)
      continue;
    int upos = NO_MOVE;
    int acode = attack(w, &upos);
    if (acode == 0)
      continue;
    int libs[2];
    int nlibs = findlib(w, 2, libs);
    bool short_of_liberties =
        nlibs == 1
        || (nlibs == 2
            && (!is_self_atari(libs[0], color)
                || !is_self_atari(libs[1], color)));
    if (acode == WIN && short_of_liberties && important_semeai_worms[k]) {
      trace.restore();
      node_result(apos, bpos, pass, owl_phase, resulta, resultb, move, WIN,
                  WIN, upos, "tactical win found");
      return;
    }
    // A B string that can be captured but also saved becomes critical and gives a candidate at its
    // attack point, valued 95. One that can be captured but not saved gives no candidate here.
    if (find_defense(w, nullptr)) {
      critical_semeai_worms[k] = 1;
      add_candidate(moves, upos, 95, "attack semeai worm", 1, "-1");
    }
  }
  // A's own strings; semeai_worms_not_important stays 1 only when none of A's strings is
  // important. An attacked string with a known defence point gives a candidate valued 85.
  for (int k = 0; k < s_worms; k++) {
    int w = semeai_worms[k];
    if (board[w] != color)
      continue;
    if (important_semeai_worms[k])
      semeai_worms_not_important = 0;
    int dpos = NO_MOVE;
    if (attack(w, nullptr) && find_defense(w, &dpos) && dpos != NO_MOVE) {
      critical_semeai_worms[k] = 1;
      add_candidate(moves, dpos, 85, "defend semeai worm", 1, "0");
    }
  }

  // The owl part runs only while owl_phase is nonzero; without it the candidates come from
  // tactics, liberties and eye filling alone.
  if (owl_phase) {
    owl_find_lunches(owla);
    owl_find_lunches(owlb);
    // Each frame's lunches are found afresh and then stripped of strings that belong to the other
    // group.
    drop_lunches_in_goal(owla, owlb->goal);
    drop_lunches_in_goal(owlb, owla->goal);

    struct owl_move_record vital_defensive_moves[MAX_MOVES];
    struct owl_move_record vital_offensive_moves[MAX_MOVES];
    struct owl_move_record shape_defensive_moves[MAX_MOVES];
    struct owl_move_record shape_offensive_moves[MAX_MOVES];
    clear_owl_move_list(shape_defensive_moves, MAX_MOVES);
    const char *live_reasona = "";
    const char *live_reasonb = "";
    I_look_alive = owl_estimate_life(owla, owlb, vital_defensive_moves,
                                     &live_reasona, 0, &probable_eyes_a,
                                     &eyemin_a, &eyemax_a);
    // Below the second stack level a group with an escape value above 4 counts as alive even when
    // its eyes do not.
    if (!I_look_alive && stackp > 2
        && dragon_escape(owla->goal, owla->color, owla->owl_escape_values) > 4) {
      I_look_alive = 1;
      live_reasona = "escaped";
    }
    you_look_alive = owl_estimate_life(owlb, owla, vital_offensive_moves,
                                       &live_reasonb, 1, &probable_eyes_b,
                                       &eyemin_b, &eyemax_b);
    if (!you_look_alive && stackp > 2
        && dragon_escape(owlb->goal, owlb->color, owlb->owl_escape_values) > 4) {
      you_look_alive = 1;
      live_reasonb = "escaped";
    }
    if (verbose) {
      gprintf("probable_eyes_a: %s eyemin: %d eyemax: %d",
              eyevalue_to_string(&probable_eyes_a), eyemin_a, eyemax_a);
      if (I_look_alive)
        gprintf("%o I look alive (%s)", live_reasona);
      gprintf("%o\n");
      gprintf("probable_eyes_b: %s eyemin: %d eyemax: %d",
              eyevalue_to_string(&probable_eyes_b), eyemin_b, eyemax_b);
      if (you_look_alive)
        gprintf("%o you look alive(%s)", live_reasonb);
      gprintf("%o\n");
    }

    // A lives but cannot kill B, so A gets WIN and B's result stays 0.
    if (I_look_alive && you_look_alive) {
      trace.restore();
      node_result(apos, bpos, pass, owl_phase, resulta, resultb, move, WIN, 0,
                  NO_MOVE, "Both live");
      return;
    }

    // get_next_move_from_list is asked twice so the shape list holds the two moves that
    // semeai_review_owl_moves reads.
    if (!I_look_alive) {
      owl_shapes(&shape_defensive_patterns, shape_defensive_moves, color, owla,
                 &owl_defendpat_db);
      for (int k = 0; k < 2; k++)
        if (!get_next_move_from_list(&shape_defensive_patterns, color,
                                     shape_defensive_moves, 1))
          break;
    }
    // The attack shapes are reviewed only against a B that does not look
    // alive, so only then are they matched and their constraints read.
    // B's frame is left current either way, as the matcher leaves it.
    if (!you_look_alive) {
      owl_shapes(&shape_offensive_patterns, shape_offensive_moves, color,
                 owlb, &owl_attackpat_db);
      for (int k = 0; k < 2; k++)
        if (!get_next_move_from_list(&shape_offensive_patterns, color,
                                     shape_offensive_moves, 1))
          break;
    }
    else
      current_owl_data = owlb;

    // Vital moves from the life estimate get a bonus of 30 over shape moves. The attacking lists
    // pass a same_dragon hint, since their moves were judged from B's frame.
    if (!I_look_alive) {
      semeai_review_owl_moves(vital_defensive_moves, owla, owlb, color,
                              &safe_outside_liberty_found,
                              &safe_common_liberty_found, mark, moves, 0, 30,
                              critical_semeai_worms);
      semeai_review_owl_moves(shape_defensive_moves, owla, owlb, color,
                              &safe_outside_liberty_found,
                              &safe_common_liberty_found, mark, moves, 0, 0,
                              critical_semeai_worms);
    }
    if (!you_look_alive) {
      semeai_review_owl_moves(vital_offensive_moves, owla, owlb, color,
                              &safe_outside_liberty_found,
                              &safe_common_liberty_found, mark, moves, 1, 30,
                              critical_semeai_worms);
      semeai_review_owl_moves(shape_offensive_moves, owla, owlb, color,
                              &safe_outside_liberty_found,
                              &safe_common_liberty_found, mark, moves, 1, 0,
                              critical_semeai_worms);
    }

    // With B's semeai stones counted as eye space for it, B may show a
    // vital point its own estimate hid.
    if (semeai_worms_not_important || list_empty(moves)) {
      struct eye_value_record dummy_eyes;
      int dummy_min = 0;
      int dummy_max = 0;
      const char *dummy_reason = "";
      // The global flag widens B's eye space only for this one estimate and is cleared straight
      // after; the vital moves are reviewed only when B still does not look alive.
      include_semeai_worms_in_eyespace = 1;
      if (!owl_estimate_life(owlb, owla, vital_offensive_moves, &dummy_reason,
                             1, &dummy_eyes, &dummy_min, &dummy_max))
        semeai_review_owl_moves(vital_offensive_moves, owla, owlb, color,
                                &safe_outside_liberty_found,
                                &safe_common_liberty_found, mark, moves, 1,
                                30, critical_semeai_worms);
      include_semeai_worms_in_eyespace = 0;
    }

    // At low levels the owl phase lapses when it yields nothing: a node with candidates sets it to
    // 1, an empty one turns 1 into 2 and 2 into 0. Example: two empty owl nodes in a row switch
    // owl analysis, and with it the table, off for the rest of that line.
    if (level <= 7) {
      if (!list_empty(moves))
        owl_phase = 1;
      else
        owl_phase = owl_phase == 1 ? 2 : 0;
    }
  }

  // Verbose only: prints the board and every goal point of both frames with its goal value.
  if (verbose) {
    showboard(0);
    gprintf("goal A: ");
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (ON_BOARD(pos) && owla->goal[pos])
        gprintf("%o%1m (%d)  ", pos, owla->goal[pos]);
    gprintf("%o\ngoal B: ");
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (ON_BOARD(pos) && owlb->goal[pos])
        gprintf("%o%1m (%d)  ", pos, owlb->goal[pos]);
    gprintf("%o\n");
  }

  // The liberty scan is skipped when B looks alive, when a reviewed move is already a safe outside
  // liberty, or when the first candidate is worth more than 99; an empty list has a negative first
  // value, so the scan runs.
  if (!you_look_alive && !safe_outside_liberty_found && moves[0].value <= 99)
    liberty_moves(bpos, owla, owlb, color, &safe_outside_liberty_found, mark,
                  moves, critical_semeai_worms);

  // Eye filling is tried only as a last resort, and only when B's probable eyes have a minimum of
  // exactly one.
  if (list_empty(moves) && min_eyes(&probable_eyes_b) == 1)
    eyespace_filling_move(owla, owlb, color, moves);
  if (verbose && list_empty(moves))
    gprintf("No move found\n");

  // Trace and node count are back on from here, so every candidate trial counts against the
  // budget.
  trace.restore();

  // Try the candidates, fewer deeper in the tree.
  int best_resulta = 0;
  int best_resultb = 0;
  int best_move = NO_MOVE;
  const char *best_name = "";
  int tested_moves = 0;
  for (int k = 0; k < MAX_SEMEAI_MOVES; k++) {
    int mpos = moves[k].pos;
    if (moves[k].value < 0 || mpos == NO_MOVE)
      break;
    // Out of budget or too deep, no further candidate is tried; a node that tries none is then
    // handled like one with no candidates.
    if (count_variations >= semeai_node_limit || stackp > 99)
      continue;
    // At most three candidates are read, two beyond semeai_branch_depth2 and one beyond
    // semeai_branch_depth. With allpats set, the loop goes on only to note the rest in the trace.
    if (tested_moves >= 3
        || (stackp > semeai_branch_depth2 && tested_moves >= 2)
        || (stackp > semeai_branch_depth && tested_moves >= 1)) {
      if (!allpats)
        break;
      // Record the value of the untried candidate in the trace only.
      if (sgf_dumptree && trymove(mpos, color, moves[k].name, apos)) {
        char buf[100];
        mk_snprintf(buf, sizeof buf,
                    owl_phase ? "value %d, owl_phase" : "value %d",
                    moves[k].value);
        sgftreeAddComment(sgf_dumptree, buf);
        popgo();
      }
      continue;
    }
    // Ko is allowed for the first trial, and afterwards only while the best result so far has a
    // loss in it.
    int ko_ok = tested_moves == 0 || best_resulta == 0 || best_resultb == 0;
    int this_resulta = 0;
    int this_resultb = 0;
    // A candidate that cannot be played is not counted as tested.
    if (!semeai_trymove_and_recurse(apos, bpos, owla, owlb, owl_phase, mpos,
                                    color, ko_ok, moves[k].value,
                                    moves[k].name, moves[k].same_dragon,
                                    moves[k].lunch, nullptr, &this_resulta,
                                    &this_resultb))
      continue;
    tested_moves++;
    // Killing B while living is the best outcome, so the node stops searching and stores it at
    // once.
    if (this_resulta == WIN && this_resultb == WIN) {
      if (verbose)
        gprintf("After %1m I (%C) am alive, you are dead\n", mpos, color);
      close_lists();
      node_result(apos, bpos, pass, owl_phase, resulta, resultb, move, WIN,
                  WIN, mpos, moves[k].name ? moves[k].name : "win");
      return;
    }
    // Results compare numerically and lexicographically: prefer_ko's side ranks by B's result
    // first, the other side by A's result first. Only a strictly better pair replaces the best
    // move.
    bool better;
    if (color == prefer_ko)
      better = this_resultb > best_resultb
               || (this_resultb == best_resultb && this_resulta > best_resulta);
    else
      better = this_resulta > best_resulta
               || (this_resulta == best_resulta && this_resultb > best_resultb);
    if (better) {
      best_resulta = this_resulta;
      best_resultb = this_resultb;
      best_move = mpos;
      best_name = moves[k].name ? moves[k].name : "";
    }
  }
  close_lists();

  // A had nothing to try while B looks alive, so A loses both ways.
  if (tested_moves == 0 && you_look_alive) {
    node_result(apos, bpos, pass, owl_phase, resulta, resultb, move, 0, 0,
                NO_MOVE, "You live, I die");
    return;
  }
  // With no candidate, no B string of importance and no life for A even when its semeai strings
  // count as eye space, A is lost as well.
  if (tested_moves == 0 && !you_look_alive) {
    int b_important = 0;
    for (int k = 0; k < s_worms; k++)
      if (important_semeai_worms[k] && board[semeai_worms[k]] == other)
        b_important = 1;
    if (!b_important) {
      struct owl_move_record dummy_moves[MAX_MOVES];
      struct eye_value_record dummy_eyes;
      const char *dummy_reason = "";
      include_semeai_worms_in_eyespace = 1;
      int alive = owl_estimate_life(owla, owlb, dummy_moves, &dummy_reason, 0,
                                    &dummy_eyes, nullptr, nullptr);
      include_semeai_worms_in_eyespace = 0;
      if (!alive) {
        node_result(apos, bpos, pass, owl_phase, resulta, resultb, move, 0, 0,
                    NO_MOVE, "You live, I die - 2");
        return;
      }
    }
  }
  // Second pass in a row: the eyes decide. Example: A with at most one eye against B with at least
  // two loses; the reverse case wins both ways; any overlap is seki, A living and B not killed.
  if (pass && tested_moves == 0) {
    if (max_eyes(&probable_eyes_a) < min_eyes(&probable_eyes_b))
      node_result(apos, bpos, pass, owl_phase, resulta, resultb, move, 0, 0,
                  NO_MOVE, "You have more eyes");
    else if (max_eyes(&probable_eyes_b) < min_eyes(&probable_eyes_a))
      node_result(apos, bpos, pass, owl_phase, resulta, resultb, move, WIN,
                  WIN, NO_MOVE, "I have more eyes");
    else
      node_result(apos, bpos, pass, owl_phase, resulta, resultb, move, WIN, 0,
                  NO_MOVE, "Seki");
    return;
  }
  // First pass: B moves with pass set to 1. Its results are reversed and swapped, since its
  // resulta concerns B's group and its resultb A's.
  if (tested_moves == 0) {
    int their_a = 0;
    int their_b = 0;
    do_owl_analyze_semeai(bpos, apos, owlb, owla, &their_a, &their_b, nullptr,
                          1, owl_phase);
    node_result(apos, bpos, pass, owl_phase, resulta, resultb, move,
                REVERSE_RESULT(their_b), REVERSE_RESULT(their_a), NO_MOVE,
                "No move found");
    return;
  }
  // The best move is reported only when it saves A; a losing best move is stored as NO_MOVE.
  node_result(apos, bpos, pass, owl_phase, resulta, resultb, move,
              best_resulta, best_resultb,
              best_resulta != 0 ? best_move : NO_MOVE, best_name);
}

// Whether the string at str touches or shares a liberty with a string of
// the other group.
bool in_contact(int str, const int others[], int num_others)
{
  // Touching stones or a shared liberty both put the strings in contact.
  for (int k = 0; k < num_others; k++)
    if (adjacent_strings(str, others[k])
        || have_common_lib(str, others[k], nullptr))
      return true;
  return false;
}

// The string origins of the dragon holding target: by the dragon records,
// or by a recomputed dragon map.
int dragon_strings(int target, const int dragon_numbers[], int strings[])
{
  // Lists string origins of target's colour in scan order. The recomputed dragon numbers are used
  // when given, else is_same_dragon; n is capped at the size of the arrays.
  int n = 0;
  const int scan_end = board_scan_end();
  for (int pos = BOARDMIN; pos < scan_end; pos++) {
    if (!ON_BOARD(pos) || board[pos] != board[target]
        || find_origin(pos) != pos)
      continue;
    bool same = dragon_numbers ? dragon_numbers[pos] == dragon_numbers[target]
                               : is_same_dragon(pos, target) != 0;
    if (same && n < POS_ARRAY_SIZE)
      strings[n++] = pos;
  }
  return n;
}

void find_semeai_worms(int apos, int bpos, const int dragon_numbers[])
{
  // Filled afresh by each call; only strings of one group in contact with a string of the other
  // are marked as candidates.
  static int a_strings[POS_ARRAY_SIZE];
  static int b_strings[POS_ARRAY_SIZE];
  int na = dragon_strings(apos, dragon_numbers, a_strings);
  int nb = dragon_strings(bpos, dragon_numbers, b_strings);
  char marked[POS_ARRAY_SIZE];
  memset(marked, 0, sizeof marked);
  for (int k = 0; k < na; k++)
    if (in_contact(a_strings[k], b_strings, nb))
      marked[a_strings[k]] = 1;
  for (int k = 0; k < nb; k++)
    if (in_contact(b_strings[k], a_strings, na))
      marked[b_strings[k]] = 1;

  // The list is rebuilt from empty with tracing off and verbose lowered by one, and all three are
  // put back at the end, so the owl_substantial reading below neither counts against the budget
  // nor shows in the trace.
  s_worms = 0;
  SGFTree *saved_tree = sgf_dumptree;
  int saved_count = count_variations;
  sgf_dumptree = nullptr;
  count_variations = 0;
  int save_verbose = verbose;
  if (verbose > 0)
    verbose--;
  const int scan_end = board_scan_end();
  for (int pos = BOARDMIN; pos < scan_end && s_worms < MAX_SEMEAI_WORMS;
       pos++) {
    if (!ON_BOARD(pos) || !marked[pos])
      continue;
    // A string with more than six stones is important at once; otherwise it is important when a
    // neighbour outside both groups belongs to a dragon whose crude status is ALIVE.
    int important = countstones(pos) > 6;
    int adj[MAXCHAIN];
    int nadj = chainlinks(pos, adj);
    for (int r = 0; r < nadj && !important; r++) {
      int s = adj[r];
      bool in_a = false;
      bool in_b = false;
      for (int k = 0; k < na; k++)
        in_a = in_a || same_string(s, a_strings[k]);
      for (int k = 0; k < nb; k++)
        in_b = in_b || same_string(s, b_strings[k]);
      if (!in_a && !in_b && dragon[s].crude_status == ALIVE)
        important = 1;
    }
    if (important) {
      semeai_worms[s_worms] = pos;
      important_semeai_worms[s_worms++] = 1;
      if (debug & DEBUG_SEMEAI)
        gprintf("important semeai worm: %1m\n", pos);
    }
    else if (owl_substantial(pos)) {
      semeai_worms[s_worms] = pos;
      important_semeai_worms[s_worms++] = 0;
      if (debug & DEBUG_SEMEAI)
        gprintf("semeai worm: %1m\n", pos);
    }
  }
  verbose = save_verbose;
  sgf_dumptree = saved_tree;
  count_variations = saved_count;
}

}  // namespace

// The node count of the latest analysis, kept after count_variations is put back.
int last_semeai_nodes;

// The plain race, with A moving first and no move played in advance.
void owl_analyze_semeai(int apos, int bpos, int *resulta, int *resultb,
                        int *semeai_move, int owl, int *semeai_result_certain)
{
  owl_analyze_semeai_after_move(PASS_MOVE, EMPTY, apos, bpos, resulta,
                                resultb, semeai_move, owl,
                                semeai_result_certain, 0);
}

void owl_analyze_semeai_after_move(int move, int color, int apos, int bpos,
                                   int *resulta, int *resultb,
                                   int *semeai_move, int owl,
                                   int *semeai_result_certain,
                                   int recompute_dragons)
{
  // Requires the two strings to be of opposite colours.
  ASSERT1(board[apos] == OTHER_COLOR(board[bpos]), apos);
  int dummy_a = 0;
  int dummy_b = 0;
  int dummy_move = NO_MOVE;
  // Missing outputs are pointed at locals so the rest can write through them unconditionally; all
  // three start as a loss with no move.
  if (!resulta)
    resulta = &dummy_a;
  if (!resultb)
    resultb = &dummy_b;
  if (!semeai_move)
    semeai_move = &dummy_move;
  *resulta = 0;
  *resultb = 0;
  *semeai_move = NO_MOVE;

  uint64_t nodes_before = get_reading_node_counter();
  double start_time = 0.0;
  if (debug & DEBUG_OWL_PERFORMANCE)
    start_time = mk_cputime();

  static int new_dragons[POS_ARRAY_SIZE];
  int *dragon_numbers = nullptr;
  // The move is played with ko allowed, the dragons are recomputed for that position and the move
  // is undone; the new numbers then shape both the worm list and the goals. If the move cannot be
  // played the existing dragons are used.
  if (recompute_dragons && move != PASS_MOVE
      && tryko(move, color, "Recompute dragons for semeai.")) {
    compute_new_dragons(new_dragons);
    popgo();
    dragon_numbers = new_dragons;
  }

  find_semeai_worms(apos, bpos, dragon_numbers);
  // The budget is counted from 1 for this analysis, and the caller's count is put back at the end.
  int saved_variations = count_variations;
  count_variations = 1;
  if (verbose) {
    if (move != PASS_MOVE)
      gprintf("owl_analyze_semeai_after_move %C %1m: %1m vs. %1m\n", color,
              move, apos, bpos);
    else
      gprintf("owl_analyze_semeai: %1m vs. %1m\n", apos, bpos);
  }

  struct owl_frame_record *owla;
  struct owl_frame_record *owlb;
  // With owl set, both frames come from init_owl and their lunches are found if stale.
  // make_domains takes the black frame's eye data first.
  if (owl) {
    init_owl(&owla, apos, NO_MOVE, NO_MOVE, 1, dragon_numbers);
    init_owl(&owlb, bpos, NO_MOVE, NO_MOVE, 0, dragon_numbers);
    ASSERT_TEXT(owla->color == OTHER_COLOR(owlb->color),
                "owla->color == (WHITE+BLACK-(owlb->color))", apos);
    current_owl_data = owla;
    other_owl_data = owlb;
    if (!owla->lunches_are_current)
      owl_find_lunches(owla);
    if (!owlb->lunches_are_current)
      owl_find_lunches(owlb);
    if (owla->color == BLACK)
      make_domains(owla->eye, owlb->eye, 1);
    else
      make_domains(owlb->eye, owla->eye, 1);
  }
  else {
    // The two bottom frames, each goal exactly its own string.
    owla = owl_bottom_frame();
    owlb = owla;
    push_owl(&owlb);
    for (struct owl_frame_record *f : {owla, owlb}) {
      int target = f == owla ? apos : bpos;
      memset(f->goal, 0, sizeof f->goal);
      memset(f->boundary, 0, sizeof f->boundary);
      memset(f->friendly_neighbor_marks, 0, sizeof f->friendly_neighbor_marks);
      memset(f->owl_escape_values, 0, sizeof f->owl_escape_values);
      mark_string(target, f->goal, 1);
      f->color = board[target];
      f->lunches_are_current = 0;
    }
    owla->copied_from = nullptr;
    local_owl_node_counter = 0;
    current_owl_data = owla;
    other_owl_data = owlb;
  }

  // A small group, at most five stones and fewer than a third of the other, prefers ko. Example: 4
  // stones against 13 gives 12 < 13, so A prefers ko, while against 12 neither side does.
  result_certain = 1;
  prefer_ko = EMPTY;
  int size_a = dragon[apos].size;
  int size_b = dragon[bpos].size;
  if (size_a <= 5 && 3 * size_a < size_b)
    prefer_ko = board[apos];
  else if (size_b <= 5 && 3 * size_b < size_a)
    prefer_ko = board[bpos];

  // With no move given, A moves first, and owl doubles as the starting owl_phase.
  if (move == PASS_MOVE) {
    do_owl_analyze_semeai(apos, bpos, owla, owlb, resulta, resultb,
                          semeai_move, 0, owl);
    if (debug & DEBUG_OWL_PERFORMANCE)
      gprintf("analyze_semeai %1m vs. %1m, result %d %d %1m (%d, %d nodes, %f seconds)\n",
              apos, bpos, *resulta, *resultb, *semeai_move, count_variations,
              (int) (get_reading_node_counter() - nodes_before),
              mk_cputime() - start_time);
  }
  else {
    // The given move is played in the mover's role with B's string and frame, and A's reply is
    // read below it; the results arrive from B's side in swapped slots and are reversed to A's
    // side.
    semeai_trymove_and_recurse(bpos, apos, owlb, owla, owl, move, color, 1, 0,
                               "mandatory move", 1, NO_MOVE, semeai_move,
                               resultb, resulta);
    *resulta = REVERSE_RESULT(*resulta);
    *resultb = REVERSE_RESULT(*resultb);
    if (debug & DEBUG_OWL_PERFORMANCE)
      gprintf("analyze_semeai_after_move %C %1m: %1m vs. %1m, result %d %d %1m (%d, %d nodes, %f seconds)\n",
              color, move, apos, bpos, *resulta, *resultb, *semeai_move,
              count_variations,
              (int) (get_reading_node_counter() - nodes_before),
              mk_cputime() - start_time);
  }

  // The certainty reflects every budget cut and uncertain table hit met during the search.
  if (semeai_result_certain)
    *semeai_result_certain = result_certain;
  last_semeai_nodes = count_variations;
  count_variations = saved_variations;
  // The frame pointers are cleared so that no later code reads frames from this race.
  current_owl_data = nullptr;
  other_owl_data = nullptr;
}
