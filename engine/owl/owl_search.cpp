// The owl search: two mutually recursive halves.  do_owl_attack asks
// whether the attacker, moving first, can kill the goal; do_owl_defend
// whether the defender, moving first, can save it.  Each node evaluates the
// frame with the life estimate, then tries candidate moves in fixed passes
// (vital points, shape patterns, tactical moves, the other side's best
// move), each answered by the other half on a pushed frame.  Ko captures go
// through the komaster scheme, and a move that brings back a position of
// the line counts as a ko capture too; every node result that does not
// rest on such a repetition is cached in the transposition table.
//
// Node-limit honesty: a result found after the node limit cut some line
// short is stored flagged uncertain, and a table hit on such an entry
// clears result_certain, so an uncertain answer never comes back as a
// certain one.
#include <cstdlib>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/owl/owl_internal.h"
#include "engine/reading/reading.h"
#include "patterns/db/databases.h"
#include "utils/mkutils.h"

// hashflags bits that switch the table on for the two halves.
#define HASH_OWL_ATTACK 0x100
#define HASH_OWL_DEFEND 0x200

// Board points fit in 9 bits; the tenth bit of the table's move field
// flags a result found while the node limit cut the search short.
#define UNCERTAIN_RESULT_FLAG 512

// Shut-in strings looked at per node.
#define MAX_SHUT_IN 10

// Points of a small closed space the defender's last resort tries.
#define MAX_SPACE_MOVES 4

// Points of the goal's small empty spaces the attacker tries at the top
// of a search, and one or two moves below it.
#define MAX_ROOT_SPACE_MOVES 8
#define MAX_DEEP_SPACE_MOVES 8

// Points of the goal's eye spaces the attacker adds at the top of a kill
// question (attacker_eye_space_points), and at his second move.
#define MAX_EYE_SPACE_MOVES 3
#define MAX_DEEP_EYE_SPACE_MOVES 1

// Threats against the attacker's strings beside the goal that the
// defender tries at the top of a life question (defender_threat_points).
#define MAX_THREAT_MOVES 3

// The most defender stones outside the goal that a small empty space of
// the goal may shut in at the top of a kill question
// (attacker_space_points): stones the dragon analysis keeps apart from
// the goal, cut off at the far end of the goal's space.  Such a space
// still holds the kill (the placement between the two parts), and with
// those stones counted as an opening it gave no points at all.
#define MAX_SPACE_FOREIGN_STONES 3

// How many moves below the top of a search the attacker still tries the
// points of the goal's small empty spaces.
#define ATTACK_SPACE_DEPTH 2

// How many moves below the top of a kill question the attacker tries the
// points of his stones that the defender's move before took
// (retaken_points): his third move.
#define RETAKE_DEPTH 4

// The largest of the goal's eye spaces whose points the attacker tries
// (attacker_eye_space_points).  Spaces this large are beyond the eye-shape
// table, and their guessed value often counts two eyes where a placement
// or a move that shortens the goal's liberties kills; larger spaces
// seldom hold a kill the other moves miss, and cost nodes in games.
#define MAX_ATTACKED_EYE_SPACE 13
// The most points for_each_goal_eye_space lists of one space.
#define MAX_GOAL_EYE_SPACE 20

namespace {

// The stackp at which the defender has just passed (-1: none).  The
// attacker moving again there has no defender-first pass of his own: two
// passes in a row leave the goal standing.  Such nodes do not use the
// transposition table, whose entries assume no pass.
int defender_passed_at = -1;

// The defender's best move at the node where he passed (NO_MOVE: none
// found): the attacker moving again there tries that point, which he
// would otherwise find only by reading the defender's move first.
int passed_defender_move = NO_MOVE;

// The lowest stack level whose position a repetition in the subtree of
// the current node recreated (REPETITION_NONE: none).  A node whose
// answer rests on such a repetition of a position above it depends on
// the line that reached it and is kept out of the transposition table.
#define REPETITION_NONE MAXSTACK
int repetition_low = REPETITION_NONE;

// The defender-first readings in progress.  An attack node without a move
// of its own reads the defender's best move and tries that point itself;
// inside such a reading the attacker may again find nothing, and so on, a
// chain of defender moves that each answer an attacker without an idea.
// Such chains ran to the reading depth and filled nine-tenths of the node
// budget of a 19x19 call while finding no kill.  Beyond this many nested
// readings the attacker gives up in the line.
#define MAX_DEFENDER_FIRST_READINGS 3
int defender_first_readings = 0;

// The stack level of the innermost defender-first reading in progress
// (-1: none).
int defender_first_level = -1;

// The attacker's stones captured so far when the defender's node at the
// stack level just above RETAKE_DEPTH was entered, and the board then:
// the attacker's node below it finds the points of the stones the
// defender's move took (retaken_points).
int attacker_lost_at[MAXSTACK];
Intersection board_at[MAXSTACK][BOARDSIZE];

int stones_captured_of(int color)
{
  return color == WHITE ? white_captured : black_captured;
}

// How far the goal can run out, as dragon_escape counts it from the
// frame's escape values: 0 for a goal shut in, 5 or more for one that
// has as good as escaped.
static int goal_escape(struct owl_frame_record *owl)
{
  return dragon_escape(owl->goal, owl->color, owl->owl_escape_values);
}

// The stack levels at which the defender passed in the current line: the
// position before the attacker's move at such a level stood first with
// the defender to move.
char passed_at_level[MAXSTACK];

// At the top of a kill question the vital and shape moves are first read
// with SURE_KILL_ROOM nodes each.  A move undecided within its room
// yields to a later move after which the defender has nothing to try
// (first_sweep_kill), and is read in full only when there is none: one
// long fight after the first candidate no longer hides a kill that ends
// the question at once, while a move decided within its room is taken or
// refuted as always.  sure_kill_bound is the local node count at which
// such a reading stops (-1: none), sure_kill_cut whether it stopped
// there.  Once it stops, every node still open is an ancestor of the stop
// and every later node stops at once, so from then on nothing goes into
// the table until the move's reading is over; what was stored before the
// stop is exact, and a full reading of the move finds it again.
#define SURE_KILL_ROOM 100
int sure_kill_bound = -1;
int sure_kill_cut = 0;

int attack_after_pass(enum routine_id routine)
{
  return routine == OWL_ATTACK && defender_passed_at == stackp;
}

// Table lookup of a node; on a usable hit fills the result, the goal-worm
// index and the move and clears result_certain for a flagged entry.
int owl_table_lookup(enum routine_id routine, int str, int *result,
                     int *worm_index, int *move)
{
  int value1 = 0;
  int value2 = 0;
  int stored_move = 0;
  if (ttable.entry_capacity <= 0 || attack_after_pass(routine))
    return 0;
  if (tt_get(&ttable, routine, str, NO_MOVE, depth - stackp, nullptr,
             &value1, &value2, &stored_move) != 2)
    return 0;
  if (stored_move & UNCERTAIN_RESULT_FLAG)
    result_certain = 0;
  *result = value1;
  *worm_index = value2;
  *move = stored_move & ~UNCERTAIN_RESULT_FLAG;
  return 1;
}

void owl_table_store(enum routine_id routine, int str, int result,
                     int worm_index, int move)
{
  int hashflag = routine == OWL_ATTACK ? HASH_OWL_ATTACK : HASH_OWL_DEFEND;
  if (!(hashflags & hashflag) || ttable.entry_capacity <= 0
      || attack_after_pass(routine) || repetition_low < stackp
      || sure_kill_cut)
    return;
  int flagged = move | (result_certain ? 0 : UNCERTAIN_RESULT_FLAG);
  tt_update(&ttable, routine, str, NO_MOVE, depth - stackp, nullptr, result,
            worm_index, flagged);
}

// The comment of a node in the reading trace, when one runs.
void owl_comment(const char *routine, int str, int move, int result,
                 const char *text, int variations)
{
  if (!sgf_dumptree)
    return;
  char message[200];
  if (variations >= 0)
    mk_snprintf(message, sizeof(message), "%s)\n  (%d variations", text,
                variations);
  else
    mk_snprintf(message, sizeof(message), "%s", text);
  sgf_trace(routine, str, move, result, message);
}

void set_outputs(int *move, int *wormid, int result_move, int worm_index)
{
  if (move)
    *move = result_move;
  if (wormid)
    *wormid = worm_index;
}

// Whether pass 3 of the defence reads the target string tactically: in
// a goal of at most 4 in goal marks, or, in a goal of at most 12, when
// the string has three or more stones and it and the goal strings tied
// to it by two common liberties (step by step) weigh at most 4 in goal
// marks - in practice a string of three or four stones standing on its
// own.  The goal of a line keeps the stones the attacker has cut off and
// takes in the defender's new stones, while a fresh reading of the same
// position starts from the dragons there: gated on the whole goal
// alone, the line skipped the defence of a string standing on its own
// that the fresh reading found, and called dead what the fresh reading
// saved.  One or two stones, or a larger goal, seldom hang on the
// string's tactics, and reading them costs many nodes.
static int reads_string_tactically(const struct owl_frame_record *owl,
                                   int str)
{
  int sum = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos))
      sum += owl->goal[pos];
  if (sum <= 4)
    return 1;
  if (sum > 12 || countstones(str) < 3)
    return 0;

  int color = board[str];
  int strings[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int count = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && owl->goal[pos] && board[pos] == color
        && find_origin(pos) == pos)
      strings[count++] = pos;

  char tied[POS_ARRAY_SIZE];
  memset(tied, 0, sizeof(tied));
  int queue[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int queued = 0;
  queue[queued++] = find_origin(str);
  tied[queue[0]] = 1;
  for (int q = 0; q < queued; q++)
    for (int k = 0; k < count; k++)
      if (!tied[strings[k]] && count_common_libs(queue[q], strings[k]) >= 2) {
        tied[strings[k]] = 1;
        queue[queued++] = strings[k];
      }

  int weight = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && owl->goal[pos] && board[pos] == color
        && tied[find_origin(pos)])
      weight += owl->goal[pos];
  return weight <= 4;
}

// The largest goal worm of three or more stones, as its index in
// owl_goal_worm, among those in atari or, with captured, among those the
// last move captured (whose size the worm records keep); NO_GOAL_WORM when
// none.
int largest_goal_worm(bool captured)
{
  int best = NO_GOAL_WORM;
  int best_size = 2;
  if (!goal_worms_computed)
    return best;
  for (int k = 0; k < MAX_GOAL_WORMS && owl_goal_worm[k]; k++) {
    int w = owl_goal_worm[k];
    if (captured ? board[w] != EMPTY : !IS_STONE(board[w]) || countlib(w) != 1)
      continue;
    int size = captured ? worm[w].size : countstones(w);
    if (size > best_size) {
      best = k;
      best_size = size;
    }
  }
  return best;
}

// Under experimental_owl_ext: the largest goal worm of three or more
// stones in atari, as its index in owl_goal_worm; NO_GOAL_WORM when none.
int largest_goal_worm_in_atari(void)
{
  return largest_goal_worm(false);
}

// Under experimental_owl_ext: the largest goal worm of three or more
// stones that the last move captured.
int largest_captured_goal_worm(void)
{
  return largest_goal_worm(true);
}

// The opponent strings next to the goal that are neither lunches nor
// inessential and are shut in with it (owl_shut_in), as origins in *list;
// returns their number.  Neither side may be able to close in on such a
// string at once: a seki, a ko the attacker must take first, or a string
// the attacker has to lengthen from inside before it can kill.
int shut_in_strings(struct owl_frame_record *owl, int list[MAX_SHUT_IN])
{
  int color = owl->color;
  int other = OTHER_COLOR(color);
  int count = 0;
  char seen[POS_ARRAY_SIZE];
  memset(seen, 0, sizeof(seen));
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE && count < MAX_SHUT_IN; pos++) {
    if (!ON_BOARD(pos) || board[pos] != color || !owl->goal[pos])
      continue;
    for (int k = 0; k < 4 && count < MAX_SHUT_IN; k++) {
      int str = pos + delta[k];
      if (board[str] != other)
        continue;
      str = find_origin(str);
      if (seen[str] || owl->inessential[str])
        continue;
      seen[str] = 1;
      int lunch = 0;
      for (int l = 0; l < MAX_OWL_LUNCHES && owl->lunch[l]; l++)
        if (owl->lunch[l] == str)
          lunch = 1;
      if (!lunch && owl_shut_in(owl, str, MAX_SHUT_IN_REGION))
        list[count++] = str;
    }
  }
  return count;
}

// The attacker's approaches to the strings shut in with the goal: the
// liberties a string shares with the goal where the attacker's stone is
// legal, put into moves (at most MAX_MOVES), those that are no self-atari
// first.  Such a stone takes a liberty from the goal while it lengthens
// the string, the only way to kill a goal whose eye space holds a string
// it cannot take.  Returns 1 when it found one.
int shut_in_approaches(struct owl_frame_record *owl,
                       struct owl_move_record moves[MAX_MOVES])
{
  int other = OTHER_COLOR(owl->color);
  int strings[MAX_SHUT_IN];
  int count = shut_in_strings(owl, strings);
  int found = 0;
  clear_owl_move_list(moves, MAX_MOVES);
  for (int s = 0; s < count; s++) {
    int libs[MAX_SHUT_IN_REGION + 1];
    int n = findlib(strings[s], MAX_SHUT_IN_REGION + 1, libs);
    for (int l = 0; l < n; l++) {
      int lib = libs[l];
      if (!touches_goal_stone(lib, owl) || is_suicide(lib, other))
        continue;
      owl_add_move(moves, lib, is_self_atari(lib, other) ? 20 : 25,
                   "shut-in approach", GOAL_ADD_SUPERSTRING_IF_TOUCHING,
                   NO_MOVE, 0, NO_MOVE, MAX_MOVES);
      found = 1;
    }
  }
  return found;
}

// Whether color's stone at pos, a lone stone in atari, can only be taken
// as a ko: the capturing stone would stand in atari with one stone taken.
int self_atari_gives_ko(int pos, int color)
{
  if (!trymove(pos, color, "self_atari_gives_ko", pos))
    return 0;
  int lib;
  int result = countstones(pos) == 1 && findlib(pos, 1, &lib) == 1
               && is_ko(lib, OTHER_COLOR(color), nullptr);
  popgo();
  return result;
}

// Whether a stone of the string at str lies next to a goal stone.
int string_touches_goal(const struct owl_frame_record *owl, int str)
{
  int stones[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int n = findstones(str, MAX_BOARD_SIZE * MAX_BOARD_SIZE, stones);
  for (int s = 0; s < n; s++)
    if (touches_goal_stone(stones[s], owl))
      return 1;
  return 0;
}

// The defender's captures and ataris of the attacker's strings of one or
// two liberties that lie in the goal's eye space with all their
// liberties, or are shut in with the goal (owl_shut_in), put into moves
// (at most MAX_MOVES), captures first; an atari that is a self-atari is
// left out unless the attacker can take the stone only as a ko (the
// throw-in that turns a dead shape into a ko).  A stone the attacker
// placed inside the eye space is sometimes answered only this way, where
// no eye-shape or pattern move is left.  Strings that reach out of the
// eye space are left alone: on a full board they are many, and the
// search grows without finding more.  With last_only set only the string
// of the stone the attacker has just played is taken on, and of the
// other strings only the throw-ins that make a ko (the stone placed
// earlier at the 2-1 point, answered at the 1-1 point once the defender
// has blocked elsewhere).  Such a throw-in is also taken on against a
// two-liberty string beside the goal that the eye-space analysis leaves
// out (a stone on the 2-1 point whose corner the attacker's wall makes
// no eye of the goal).  Returns 1 when it found one.
int intruder_ataris(struct owl_frame_record *owl,
                    struct owl_move_record moves[MAX_MOVES], int last_only)
{
  int color = owl->color;
  int other = OTHER_COLOR(color);
  char seen[POS_ARRAY_SIZE];
  memset(seen, 0, sizeof(seen));
  int found = 0;
  clear_owl_move_list(moves, MAX_MOVES);
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos) || board[pos] != other)
      continue;
    int str = find_origin(pos);
    if (seen[str])
      continue;
    int ko_only = last_only
                  && (stackp == 0 || !IS_STONE(board[stack[stackp - 1]])
                      || find_origin(stack[stackp - 1]) != str);
    int libs[3];
    int n = findlib(str, 3, libs);
    if (n > 2 || (ko_only && n != 2))
      continue;
    int inside = owl->eye[pos].color == color;
    for (int l = 0; l < n && inside; l++)
      inside = owl->eye[libs[l]].color == color;
    if (!inside)
      inside = owl_shut_in(owl, str, MAX_SHUT_IN_REGION);
    if (!inside) {
      // A two-liberty string beside the goal outside its eye space: only
      // the throw-in that makes a ko is taken on.
      if (n != 2 || !string_touches_goal(owl, str))
        continue;
      ko_only = 1;
    }
    seen[str] = 1;
    for (int l = 0; l < n; l++) {
      if (is_suicide(libs[l], color))
        continue;
      int value = n == 1 ? 30 : 25;
      if (n == 2 && is_self_atari(libs[l], color)) {
        if (!self_atari_gives_ko(libs[l], color))
          continue;
        value = 20;
      }
      else if (ko_only)
        continue;
      owl_add_move(moves, libs[l], value, "atari on intruder",
                   GOAL_ADD_SUPERSTRING_IF_TOUCHING, NO_MOVE, 0, NO_MOVE,
                   MAX_MOVES);
      found = 1;
    }
  }
  return found;
}

}  // namespace

// The stack level of the position an owl_attack or owl_does_attack
// question is asked about, -1 in other questions.
int kill_query_level = -1;

// The stack level of the position an owl_defend or owl_does_defend
// question is asked about, -1 in other questions.
int life_query_level = -1;

namespace {

// The stack level at which the outermost owl node of the running search
// was entered, -1 outside a search.
int search_root = -1;

// The attacker's stones on the board that were played as points of a
// small empty space of the goal (attacker_space_points): for the
// defender's last resort they count as stones that were there before.
char space_stones[POS_ARRAY_SIZE];

// Whether the defender's stone at pos, a self-atari, would leave an
// attacker string beside it with one liberty, from level 8 up.  Such a
// stone in the eye space is often the only life: the attacker's capture
// leaves his own stones short of liberties (a ko, two strings in atari at
// once, the stone taken back by a larger capture).  At lower levels the
// extra lines cost more nodes than the reading there can spare.
bool self_atari_ataris_intruder(int pos, int color)
{
  if (level < 8)
    return false;
  int other = OTHER_COLOR(color);
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (board[n] == other && countlib(n) == 2)
      return true;
  }
  return false;
}

// Whether the defender may try its stone at the empty point pos of an eye
// space: legal, and no self-atari unless self_atari_ataris_intruder.
bool defender_space_point_playable(int pos, int color)
{
  return !is_suicide(pos, color)
         && (!is_self_atari(pos, color)
             || self_atari_ataris_intruder(pos, color));
}

// The defender's last resort in a small closed eye space, when no other
// move has saved the goal: its empty points that are
// defender_space_point_playable, the points with the most empty
// neighbours in the space first (at most MAX_SPACE_MOVES).  With the attacker's stones already inside the space,
// the point that keeps the remaining space in one piece is often the only
// life, and neither the eye shape nor a pattern names it.  A space is the
// region of empty points and attacker stones reached from an empty point
// beside the goal; it counts when it holds an attacker stone that was
// there before the reading began (owl_does_attack's move included: the
// reading of its question begins after it) or that the attacker played
// as a point of the space, at most MAX_SHUT_IN_REGION + 2 points in all,
// and borders no stone of the defender outside the goal.  The eye-shape
// analysis answers the attacker's moves into an empty space; with old
// stones inside it is often blind.  Returns 1 when it found a move.
int eye_space_points(struct owl_frame_record *owl,
                     struct owl_move_record moves[MAX_SPACE_MOVES])
{
  const int max_space = MAX_SHUT_IN_REGION + 2;
  int color = owl->color;
  char seen[POS_ARRAY_SIZE];
  memset(seen, 0, sizeof(seen));
  int found = 0;
  clear_owl_move_list(moves, MAX_SPACE_MOVES);
  for (int start = BOARDMIN; start < POS_ARRAY_SIZE; start++) {
    if (!ON_BOARD(start) || board[start] != EMPTY || seen[start])
      continue;
    if (!touches_goal_stone(start, owl))
      continue;
    int space[max_space + 1];
    int size = 0;
    int closed = 1;
    int intruders = 0;
    space[size++] = start;
    seen[start] = 1;
    for (int r = 0; r < size && closed; r++)
      for (int k = 0; k < 4 && closed; k++) {
        int n = space[r] + delta[k];
        if (!ON_BOARD(n) || seen[n])
          continue;
        if (board[n] == color) {
          if (!owl->goal[n])
            closed = 0;
          continue;
        }
        if (size == max_space) {
          closed = 0;
          continue;
        }
        seen[n] = 1;
        space[size++] = n;
        if (board[n] != EMPTY
            && (!move_in_stack(n, search_root > 0 ? search_root : 0)
                || space_stones[n]))
          intruders = 1;
      }
    if (!closed || !intruders)
      continue;
    for (int s = 0; s < size; s++) {
      int pos = space[s];
      if (board[pos] != EMPTY || !defender_space_point_playable(pos, color))
        continue;
      int empties = 0;
      for (int k = 0; k < 4; k++)
        if (board[pos + delta[k]] == EMPTY)
          empties++;
      owl_add_move(moves, pos, 10 + empties, "eye space point",
                   GOAL_ADD_SUPERSTRING_IF_TOUCHING, NO_MOVE, 0, NO_MOVE,
                   MAX_SPACE_MOVES);
      found = 1;
    }
  }
  return found;
}

// Lists the points of one space of the goal (see attacker_space_points)
// where the attacker's stone is legal: the points with the most empty
// neighbours first, then those with more of the space within two steps;
// both counts stay the same when the board is turned.  Returns 1 when it
// listed a point.
static int add_space_points(const int space[], int size, int other,
                            struct owl_move_record moves[], int max_moves)
{
  int found = 0;
  for (int s = 0; s < size; s++) {
    int pos = space[s];
    if (board[pos] != EMPTY || is_suicide(pos, other))
      continue;
    int empties = 0;
    for (int k = 0; k < 4; k++)
      if (board[pos + delta[k]] == EMPTY)
        empties++;
    int near = 0;
    for (int t = 0; t < size; t++)
      if (t != s
          && abs(POS_ROW(space[t]) - POS_ROW(pos))
                 + abs(POS_COL(space[t]) - POS_COL(pos))
               <= 2)
        near++;
    owl_add_move(moves, pos, 10 + 8 * empties + (near < 7 ? near : 7),
                 "space point", GOAL_ADD_SUPERSTRING_IF_TOUCHING, NO_MOVE, 0,
                 NO_MOVE, max_moves);
    found = 1;
  }
  return found;
}

// Calls visit(space, size, touches) once for each of the goal's eye
// spaces as the life estimate last found them (owl->eye) whose record
// passes keep(eye): its points in board order, at most
// MAX_GOAL_EYE_SPACE of them, and whether an empty one touches a goal
// stone.
template <typename Keep, typename Visit>
static void for_each_goal_eye_space(struct owl_frame_record *owl, Keep keep,
                                    Visit visit)
{
  const int max_space = MAX_GOAL_EYE_SPACE;
  int color = owl->color;
  char origin_done[POS_ARRAY_SIZE];
  memset(origin_done, 0, sizeof(origin_done));
  for (int start = BOARDMIN; start < POS_ARRAY_SIZE; start++) {
    if (!ON_BOARD(start) || board[start] != EMPTY
        || owl->eye[start].color != color)
      continue;
    int origin = owl->eye[start].origin;
    if (origin_done[origin])
      continue;
    origin_done[origin] = 1;
    if (!keep(owl->eye[origin]))
      continue;
    int space[max_space];
    int size = 0;
    int touches = 0;
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE && size < max_space; pos++)
      if (ON_BOARD(pos) && owl->eye[pos].color == color
          && owl->eye[pos].origin == origin) {
        space[size++] = pos;
        if (board[pos] == EMPTY && touches_goal_stone(pos, owl))
          touches = 1;
      }
    visit(space, size, touches);
  }
}

// The goal's eye spaces as the life estimate last found them (owl->eye),
// for a goal shut in without escape at the top of a kill question: a
// space of 3 to MAX_ATTACKED_EYE_SPACE points, fewer than half of them
// marginal, beside the goal.  On the edge such a space often leaks out
// through a gap in the attacker's wall or borders a defender stone
// outside the goal, so it is no closed region, yet its vital point (the
// placement, the 2-1 point, the eye-stealing hane) is the kill.  Spaces
// made mostly of marginal points are not surrounded by the goal: in a
// game they cost many nodes and seldom hold a kill.  Their best
// `wanted' points (at most MAX_EYE_SPACE_MOVES) go into moves.  Returns 1
// when it listed one.
static int attacker_eye_space_points(struct owl_frame_record *owl,
                                     struct owl_move_record moves[],
                                     int max_moves, int wanted)
{
  int color = owl->color;
  if (goal_escape(owl) > 0)
    return 0;
  struct owl_move_record best[MAX_EYE_SPACE_MOVES];
  clear_owl_move_list(best, MAX_EYE_SPACE_MOVES);
  for_each_goal_eye_space(
      owl,
      [](const struct eye_space_record &eye) {
        return eye.esize >= 3 && eye.esize <= MAX_ATTACKED_EYE_SPACE
               && 2 * eye.msize < eye.esize;
      },
      [&](int space[], int size, int touches) {
        if (touches)
          add_space_points(space, size, OTHER_COLOR(color), best,
                           MAX_EYE_SPACE_MOVES);
      });
  int found = 0;
  for (int k = 0; k < wanted && best[k].value >= 0; k++) {
    owl_add_move(moves, best[k].pos, best[k].value, best[k].name,
                 GOAL_ADD_SUPERSTRING_IF_TOUCHING, NO_MOVE, 0, NO_MOVE,
                 max_moves);
    found = 1;
  }
  return found;
}

// The defender's points of the goal's eye spaces as the life estimate
// last found them (owl->eye), at the top of a life question when no move
// has saved the goal and the goal has no escape: a space of 2 to
// MAX_SHUT_IN_REGION + 2 points beside the goal, marginal points
// included.  The eye-shape table names a defence point only where it
// knows the space's shape and wall; where the space leaks along the
// first line or borders the attacker's stones, the move that makes the
// second eye (the first-line extension, the point in the middle of a
// space the attacker's stones cut into) is often no pattern's either.
// The points that are defender_space_point_playable, the best
// MAX_EYE_SPACE_MOVES of them as add_space_points orders them, go into
// moves.  Returns 1 when it
// listed one.
static int defender_eye_space_points(struct owl_frame_record *owl,
                                     struct owl_move_record moves[],
                                     int max_moves)
{
  const int max_space = MAX_SHUT_IN_REGION + 2;
  int color = owl->color;
  clear_owl_move_list(moves, max_moves);
  if (goal_escape(owl) > 0)
    return 0;
  int found = 0;
  for_each_goal_eye_space(
      owl,
      [](const struct eye_space_record &eye) {
        return eye.esize >= 2 && eye.esize <= max_space;
      },
      [&](int space[], int size, int touches) {
        int kept = 0;
        for (int k = 0; k < size; k++) {
          int pos = space[k];
          if (board[pos] == EMPTY && !defender_space_point_playable(pos, color))
            continue;
          space[kept++] = pos;
        }
        if (touches && add_space_points(space, kept, color, moves, max_moves))
          found = 1;
      });
  return found;
}

// The defender's threats against the attacker's strings beside the
// goal, for the top of a question whether the goal can live when nothing
// else saved it: the liberties of an attacker string of two to four
// liberties that touches the goal and cannot be captured as it stands,
// where the defender's stone makes it capturable.  The attacker has to
// answer, and the shape his answer leaves is often the goal's second
// eye; the patterns name such a move only against a string already short
// of liberties.  Strings with fewer liberties first, then larger ones;
// at most max_moves.  Returns 1 when it listed one.
static int defender_threat_points(struct owl_frame_record *owl,
                                  struct owl_move_record moves[],
                                  int max_moves)
{
  int color = owl->color;
  int other = OTHER_COLOR(color);
  clear_owl_move_list(moves, max_moves);
  if (goal_escape(owl) > 0)
    return 0;
  char seen[POS_ARRAY_SIZE];
  memset(seen, 0, sizeof(seen));
  int found = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos) || board[pos] != other)
      continue;
    int str = find_origin(pos);
    if (seen[str])
      continue;
    seen[str] = 1;
    int libs[4];
    int liberties = countlib(str);
    if (liberties < 2 || liberties > 4 || !string_touches_goal(owl, str))
      continue;
    {
      OwlTraceOff trace_off;
      if (attack(str, nullptr))
        continue;
    }
    findlib(str, 4, libs);
    int stones = countstones(str);
    for (int k = 0; k < liberties; k++) {
      int lib = libs[k];
      if (is_suicide(lib, color) || !trymove(lib, color, "threat", str))
        continue;
      int threat;
      {
        OwlTraceOff trace_off;
        threat = board[str] == other && attack(str, nullptr) == WIN;
      }
      popgo();
      if (!threat)
        continue;
      owl_add_move(moves, lib, 40 - 5 * liberties + (stones < 5 ? stones : 5),
                   "threat", GOAL_ADD_SUPERSTRING_IF_TOUCHING, NO_MOVE, 0,
                   NO_MOVE, max_moves);
      found = 1;
    }
  }
  return found;
}

// The attacker's moves into the goal's small empty spaces, when no
// pattern or eye shape has found a kill: a space is a region of empty
// points reached from a point beside the goal, at most
// MAX_SHUT_IN_REGION + 2 points, that borders no stone of the defender
// outside the goal (the attacker's stones bound it like the goal's);
// up to foreign_stones such stones may lie inside it (the space floods
// over them).  The search asks for these points only for a goal that
// cannot run out.  Its
// points where the attacker's stone is legal are listed, self-ataris
// included: the placement, the throw-in and the 2-1 point that spoil an
// eye are moves the eye-shape table values only for a solid wall.  The
// goal's eye spaces add their best eye_points points
// (attacker_eye_space_points).
//
// Each region is flooded on its own, so whether it counts and which
// points it gives do not depend on the order the board is scanned in.
// At most max_moves.  Returns 1 when it found a move.
int attacker_space_points(struct owl_frame_record *owl,
                          struct owl_move_record moves[], int max_moves,
                          int eye_points, int foreign_stones)
{
  const int max_space = MAX_SHUT_IN_REGION + 2;
  int color = owl->color;
  int other = OTHER_COLOR(color);
  char done[POS_ARRAY_SIZE];
  char in_space[POS_ARRAY_SIZE];
  memset(done, 0, sizeof(done));
  memset(in_space, 0, sizeof(in_space));
  int found = 0;
  clear_owl_move_list(moves, max_moves);
  for (int start = BOARDMIN; start < POS_ARRAY_SIZE; start++) {
    if (!ON_BOARD(start) || board[start] != EMPTY || done[start])
      continue;
    if (!touches_goal_stone(start, owl))
      continue;
    // The flood runs over the space's empty points and over the few
    // defender stones outside the goal that lie within it.
    int flood[max_space + MAX_SPACE_FOREIGN_STONES];
    int space[max_space];
    int reached = 0;
    int size = 0;
    int foreign = 0;
    int closed = 1;
    flood[reached++] = start;
    space[size++] = start;
    in_space[start] = 1;
    for (int r = 0; r < reached && closed; r++)
      for (int k = 0; k < 4 && closed; k++) {
        int n = flood[r] + delta[k];
        if (!ON_BOARD(n) || in_space[n])
          continue;
        if (board[n] == color && !owl->goal[n]) {
          if (foreign == foreign_stones) {
            closed = 0;
            continue;
          }
          foreign++;
          in_space[n] = 1;
          flood[reached++] = n;
          continue;
        }
        if (board[n] != EMPTY)
          continue;
        if (size == max_space) {
          closed = 0;
          continue;
        }
        in_space[n] = 1;
        flood[reached++] = n;
        space[size++] = n;
      }
    for (int s = 0; s < reached; s++) {
      in_space[flood[s]] = 0;
      if (board[flood[s]] == EMPTY)
        done[flood[s]] = 1;
    }
    if (closed && add_space_points(space, size, other, moves, max_moves))
      found = 1;
  }
  if (eye_points > 0
      && attacker_eye_space_points(owl, moves, max_moves, eye_points))
    found = 1;
  return found;
}

// The points of the attacker's stones that the defender's last move
// took, as they stood on before_move, where the attacker's stone is now
// legal, ordered as add_space_points orders a space's points.  Returns 1
// when it listed one.
static int retaken_points(int other, const Intersection before_move[],
                          struct owl_move_record moves[], int max_moves)
{
  const int max_points = MAX_SHUT_IN_REGION + 2;
  int points[max_points];
  int size = 0;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE && size < max_points; pos++)
    if (ON_BOARD(pos) && board[pos] == EMPTY && before_move[pos] == other)
      points[size++] = pos;
  clear_owl_move_list(moves, max_moves);
  return add_space_points(points, size, other, moves, max_moves);
}

// Set while the top of a kill question sweeps its moves for one after
// which the defender has nothing to try (first_sweep_kill): the
// stack level of the defender's node being asked.  Such a node stops as
// soon as it would try a move or read its pass (the attack a pass reads
// starts at the same level and stops at once), sets probe_stopped and
// keeps nothing in the table; what it decides without a move it decides
// as always.
int probe_level = -1;
int probe_stopped = 0;

// The side that made the move at each stack level a repetition (EMPTY
// when it was none).  Only the levels from search_root up are this
// search's own: the moves below it were played by its caller (an entry
// point's trial move, a race's line), and what an earlier search left
// at those levels says nothing about them.
int repetition_by[MAXSTACK];

// The side that first brought a position of this line back, EMPTY when
// no move above the last one did; *at is the stack level of that move.
int repetition_owner(int *at)
{
  for (int level = search_root; level < stackp - 1; level++)
    if (repetition_by[level] != EMPTY) {
      *at = level;
      return repetition_by[level];
    }
  return EMPTY;
}

// The stack level of an earlier position of the line that the last move
// brought back with the same side to move, -1 when there is none.  A
// position where the defender passed stood with either side to move.
int repeated_position(void)
{
  int to_move = OTHER_COLOR(move_color[stackp - 1]);
  for (int level = stackp - 2; level >= 0; level--)
    if (board_hash_stack[level] == board_hash
        && (move_color[level] == to_move || passed_at_level[level]))
      return level;
  return -1;
}

// Plays the next candidate of a pass for side at this node: the k-th move
// of the pass's list (in pass 1 drawn from the pattern list on demand).
// Beyond the branch depth only the first move of a pass is tried.
// Returns -1 when the pass has no more moves, 0 when this one is skipped
// (tried already at this node, or refused by the komaster), and 1 with
// the move played, its point in *mpos and *ko_move set for a ko capture;
// a ko capture is allowed only while allow_ko holds.
int play_pass_move(int pass, int k, struct owl_move_record *moves,
                   struct owl_pattern_list_record *shape_patterns, int side,
                   int move_cutoff, const char tried[POS_ARRAY_SIZE], int str,
                   int allow_ko, int escape, int *mpos, int *ko_move)
{
  if (k > 0 && stackp > owl_branch_depth)
    return -1;
  if (pass == 1) {
    if (!get_next_move_from_list(shape_patterns, side, moves, move_cutoff))
      return -1;
  }
  else if (moves[k].value < move_cutoff)
    return -1;
  *mpos = moves[k].pos;
  ASSERT_TEXT(ON_BOARD1(*mpos), "ON_BOARD1(mpos)", *mpos);
  if (tried[*mpos])
    return 0;
  *ko_move = 0;
  if (!komaster_trymove(*mpos, side, moves[k].name, str, ko_move, allow_ko))
    return 0;
  // A move that brings back a position of this line with the same side to
  // move wins nothing by itself: like a ko capture it needs a threat, so
  // it counts as one (and is refused where a ko capture would be).  As
  // with the komaster of a ko, the side that first brought a position
  // back in this line is the only one that may do so again below it.
  repetition_by[stackp - 1] = EMPTY;
  if (!*ko_move) {
    int level = repeated_position();
    if (level >= 0) {
      if (!allow_ko) {
        popgo();
        return 0;
      }
      // Refused because of a move above this node: the node's answer
      // depends on the line and stays out of the transposition table.
      int owner_level = level;
      if (repetition_owner(&owner_level) == OTHER_COLOR(side)) {
        if (owner_level < level)
          level = owner_level;
        if (level < repetition_low)
          repetition_low = level;
        popgo();
        return 0;
      }
      repetition_by[stackp - 1] = side;
      *ko_move = 1;
      if (level < repetition_low)
        repetition_low = level;
    }
  }
  if (verbose) {
    gprintf("Trying %C %1m. Escape = %d. Current stack: ", side, *mpos,
            escape);
    dump_stack();
  }
  return 1;
}

// The attacker's next candidate of a pass, played and entered: as
// play_pass_move (which reads its constraints against *owl, so that is
// made the current frame first), and with the move played a new frame,
// the move marked tried and the boundary marks brought up to date.
// *target is then the point the defender's goal is read from: the string
// while it stands, else a new origin of the goal (NO_MOVE when none).
int enter_attacker_move(int pass, int k, struct owl_move_record *moves,
                        struct owl_pattern_list_record *shape_patterns,
                        int other, int move_cutoff, char tried[POS_ARRAY_SIZE],
                        int str, int allow_ko, int escape,
                        struct owl_frame_record **owl, int *mpos, int *ko_move,
                        int *target)
{
  current_owl_data = *owl;
  int next = play_pass_move(pass, k, moves, shape_patterns, other,
                            move_cutoff, tried, str, allow_ko, escape, mpos,
                            ko_move);
  if (next <= 0)
    return next;
  push_owl(owl);
  tried[*mpos] = 1;
  owl_update_boundary_marks(*mpos, *owl);
  *target = IS_STONE(board[str]) ? str : select_new_goal_origin(*owl);
  return 1;
}

// Whether the goal has an eye the attacker can destroy only by taking a
// ko: an empty point whose neighbours are goal stones but one, a lone
// defender stone outside the goal in atari there, which the attacker's
// stone on the point takes as a ko.  Until he wins that ko the point
// stays an eye.
int ko_eye_of_goal(const struct owl_frame_record *owl)
{
  int color = owl->color;
  int other = OTHER_COLOR(color);
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos) || board[pos] != EMPTY)
      continue;
    int goal_stones = 0;
    int lone = 0;
    int closed = 1;
    for (int k = 0; k < 4 && closed; k++) {
      int n = pos + delta[k];
      if (!ON_BOARD(n))
        continue;
      if (board[n] == color && owl->goal[n])
        goal_stones++;
      else if (board[n] == color && !lone && countstones(n) == 1
               && countlib(n) == 1)
        lone = 1;
      else
        closed = 0;
    }
    if (closed && lone && goal_stones > 0 && is_ko(pos, other, nullptr))
      return 1;
  }
  return 0;
}

// The defender passes instead of moving: the attacker then moves again
// and must find a kill (a seki, or a ko the attacker has to take first,
// keeps the goal alive).  Only when opponent strings are shut in with the
// goal, or when the defender had no move to try but has an eye
// elsewhere (may_pass_for_ko) and the goal has an eye only a ko capture
// destroys; not right after the attacker's own pass (two passes end the
// fight) or after three escape moves.  Returns the defender's code, 0
// when the pass loses or is not read.
int defender_pass(int str, struct owl_frame_record *owl, int escape,
                  int best_move, int may_pass_for_ko)
{
  int shut_in[MAX_SHUT_IN];
  if (escape >= 3 || defender_passed_at == stackp
      || (shut_in_strings(owl, shut_in) == 0
          && !(may_pass_for_ko && ko_eye_of_goal(owl))))
    return 0;
  int saved = defender_passed_at;
  int saved_move = passed_defender_move;
  defender_passed_at = stackp;
  passed_defender_move = best_move;
  passed_at_level[stackp] = 1;
  if (verbose)
    gprintf("%oVariation %d: the defender passes\n", count_variations - 1);
  int acode = do_owl_attack(str, nullptr, nullptr, owl, escape);
  passed_at_level[stackp] = 0;
  defender_passed_at = saved;
  passed_defender_move = saved_move;
  return WIN - acode;
}

// The cutoff of the attacker's vital moves in pass 0 or 2.
int attack_vital_cutoff(int pass, int eyemax)
{
  int move_cutoff = 1;
  if (pass == 0 || stackp > owl_distrust_depth)
    move_cutoff = stackp == 0 ? 70 : 45;
  if (eyemax < 2 && stackp > 2)
    move_cutoff = 99;
  return move_cutoff;
}

// The sweep at the top of a kill question (see sure_kill_bound): the
// vital and shape moves of passes 0 to 2 not yet tried at the node
// (node_tried), in the order the passes try them, each against a
// defender's node that only says whether the goal is dead without a move
// of its own.  Returns the first move that kills so outright, NO_MOVE
// when there is none.  What the defender's nodes decide goes into the
// table as always, so the passes find it again when they reach the move.
int first_sweep_kill(int str, struct owl_frame_record *owl, int escape,
                     struct owl_move_record vital_moves[MAX_MOVES],
                     int eyemax, const char node_tried[POS_ARRAY_SIZE])
{
  int other = OTHER_COLOR(board[str]);
  struct owl_move_record shape_moves[MAX_MOVES];
  struct owl_pattern_list_record shape_patterns;
  char tried[POS_ARRAY_SIZE];
  int kill = NO_MOVE;

  memcpy(tried, node_tried, sizeof(tried));
  shape_patterns.initialized = 0;
  shape_patterns.pattern_list = nullptr;
  shape_patterns.pattern_heap = nullptr;
  for (int pass = 0; pass < 3 && kill == NO_MOVE; pass++) {
    struct owl_move_record *moves = vital_moves;
    int move_cutoff = 1;
    current_owl_data = owl;
    if (pass == 1) {
      owl_shapes(&shape_patterns, shape_moves, other, owl,
                 &owl_attackpat_db);
      moves = shape_moves;
    }
    else
      move_cutoff = attack_vital_cutoff(pass, eyemax);

    for (int k = 0; k < MAX_MOVES; k++) {
      int mpos = NO_MOVE;
      int ko_move = 0;
      int target = NO_MOVE;
      int next = enter_attacker_move(pass, k, moves, &shape_patterns, other,
                                     move_cutoff, tried, str, 1, escape, &owl,
                                     &mpos, &ko_move, &target);
      if (next < 0)
        break;
      if (next == 0)
        continue;

      int dcode = 0;
      probe_stopped = 0;
      if (target != NO_MOVE) {
        probe_level = stackp;
        dcode = do_owl_defend(target, nullptr, nullptr, owl, escape);
        probe_level = -1;
      }
      if (!ko_move && dcode == 0 && !probe_stopped)
        kill = mpos;
      pop_owl(&owl);
      popgo();
      if (kill != NO_MOVE)
        break;
    }
  }
  close_pattern_list(other, &shape_patterns);
  return kill;
}

// Both searches stop at the depth limit and when the node budget is
// spent; the dragon then counts as alive (the attack answers 0, the
// defence WIN), and the answer is traced and kept in the table.  Short
// of those, a reading within a candidate's room stops at its bound
// (sure_kill_bound) and keeps nothing.  Returns whether the search stops
// here.
bool owl_search_stops(enum routine_id routine, int str, int *move,
                      int *wormid, int this_variation_number)
{
  if (!(stackp > owl_reading_depth || local_owl_node_counter >= owl_node_limit
        || owl_move_budget_spent())) {
    if (sure_kill_bound < 0 || local_owl_node_counter < sure_kill_bound)
      return false;
    // Out of the room of a candidate tried before a sure kill.
    sure_kill_cut = 1;
    set_outputs(move, wormid, NO_MOVE, NO_GOAL_WORM);
    return true;
  }
  const char *reason;
  if (stackp > owl_reading_depth) {
    reason = "max reading depth reached";
    if (verbose)
      gprintf("%oVariation %d: ALIVE (maximum reading depth reached)\n",
              this_variation_number);
  }
  else {
    result_certain = 0;
    reason = "owl node limit reached";
    if (verbose)
      gprintf("%oVariation %d: ALIVE (owl node limit reached)\n",
              this_variation_number);
  }
  int alive = routine == OWL_ATTACK ? 0 : WIN;
  owl_comment(routine == OWL_ATTACK ? "owl_attack" : "owl_defend", str,
              NO_MOVE, alive, reason, -1);
  owl_table_store(routine, str, alive, NO_GOAL_WORM, NO_MOVE);
  set_outputs(move, wormid, NO_MOVE, NO_GOAL_WORM);
  return true;
}

}  // namespace

static int owl_attack_node(int str, int *move, int *wormid,
                           struct owl_frame_record *owl, int escape)
{
  int color = board[str];
  int other = OTHER_COLOR(color);
  struct owl_move_record vital_moves[MAX_MOVES];
  struct owl_move_record shape_moves[MAX_MOVES];
  struct owl_move_record space_moves[MAX_ROOT_SPACE_MOVES];
  int space_list_size = 0;
  struct owl_pattern_list_record shape_patterns;
  char tried[POS_ARRAY_SIZE];
  int number_tried_moves = 0;
  int savemove = NO_MOVE;
  int saveworm = NO_GOAL_WORM;
  int savecode = 0;
  int eyemin = -1;
  int eyemax = -1;
  struct eye_value_record probable_eyes;
  const char *live_reason = "";
  int this_variation_number = count_variations - 1;
  // Set when this node skipped the defender-first reading for the
  // nesting limit: its answer then depends on the line and stays out of
  // the transposition table.
  int gave_up = 0;

  set_eyevalue(&probable_eyes, 0, 0, 0, 0);
  str = find_origin(str);

  // The defender's node asked in a first sweep would read its pass.
  if (probe_level == stackp) {
    probe_stopped = 1;
    return 0;
  }

  if (hashflags & HASH_OWL_ATTACK) {
    int result;
    int worm_index;
    int stored_move;
    if (owl_table_lookup(OWL_ATTACK, str, &result, &worm_index,
                         &stored_move)) {
      set_outputs(move, wormid, result ? stored_move : NO_MOVE,
                  result == GAIN && goal_worms_computed ? worm_index
                                                        : NO_GOAL_WORM);
      if (verbose)
        gprintf(result == WIN ? "%oVariation %d: DEAD (cached)\n"
                              : "%oVariation %d: ALIVE (cached)\n",
                this_variation_number);
      owl_comment("owl_attack", str, stored_move, result, "cached", -1);
      return result;
    }
  }

  if (owl_search_stops(OWL_ATTACK, str, move, wormid, this_variation_number))
    return 0;

  local_owl_node_counter++;
  global_owl_node_counter++;
  memset(tried, 0, sizeof(tried));
  current_owl_data = owl;
  memset(owl->owl_safe_cache, 0, sizeof(owl->owl_safe_cache));

  if (owl_estimate_life(owl, nullptr, vital_moves, &live_reason, 1,
                        &probable_eyes, &eyemin, &eyemax)) {
    if (experimental_owl_ext) {
      int k = largest_goal_worm_in_atari();
      if (k != NO_GOAL_WORM) {
        int lib;
        findlib(owl_goal_worm[k], 1, &lib);
        owl_comment("owl_attack", str, lib, GAIN, "attack effective (gain)",
                    -1);
        owl_table_store(OWL_ATTACK, str, GAIN, k, lib);
        set_outputs(move, wormid, lib, k);
        return GAIN;
      }
    }
    if (verbose)
      gprintf("%oVariation %d: ALIVE (%s)\n", this_variation_number,
              live_reason);
    owl_comment("owl_attack", str, NO_MOVE, 0, live_reason, -1);
    owl_table_store(OWL_ATTACK, str, 0, NO_GOAL_WORM, NO_MOVE);
    set_outputs(move, wormid, NO_MOVE, NO_GOAL_WORM);
    return 0;
  }

  // At the top of a kill question the vital and shape moves are read
  // within SURE_KILL_ROOM nodes until one outgrows it; see
  // sure_kill_bound.
  int sweep_here = stackp == kill_query_level && probe_level < 0
                   && sure_kill_bound < 0 && defender_passed_at != stackp;
  enum { NOT_SWEPT, NO_SURE_KILL, SURE_KILL } sweep = NOT_SWEPT;
  int sure_kill = NO_MOVE;

  shape_patterns.initialized = 0;
  shape_patterns.pattern_list = nullptr;
  shape_patterns.pattern_heap = nullptr;
  for (int pass = 0; pass < 7; pass++) {
    struct owl_move_record *moves = nullptr;
    int move_cutoff = 1;
    current_owl_data = owl;

    switch (pass) {
    case 0:
    case 2:
      if (stackp > owl_branch_depth && number_tried_moves > 0)
        continue;
      moves = vital_moves;
      move_cutoff = attack_vital_cutoff(pass, eyemax);
      break;

    case 1:
      if (stackp > owl_branch_depth && number_tried_moves > 0)
        continue;
      owl_shapes(&shape_patterns, shape_moves, other, owl,
                 &owl_attackpat_db);
      moves = shape_moves;
      break;

    case 3:
    case 5: {
      int apos = NO_MOVE;
      int acode;
      {
        OwlTraceOff trace_off;
        acode = attack(str, &apos);
      }
      if (acode == WIN
          || (acode != 0 && (min_eyes(&probable_eyes) >= 2 || pass == 5))) {
        set_single_owl_move(shape_moves, apos, 25, "tactical attack",
                            GOAL_ADD_SUPERSTRING_IF_TOUCHING);
        moves = shape_moves;
      }
      else if (pass == 5 && shut_in_approaches(owl, shape_moves))
        moves = shape_moves;
      break;
    }

    case 4:
      // Right after the defender's pass his best move stands in for
      // the defender-first reading, which two passes in a row would end.
      if (defender_passed_at == stackp && passed_defender_move != NO_MOVE
          && board[passed_defender_move] == EMPTY) {
        set_single_owl_move(shape_moves, passed_defender_move, 25,
                            "defense move", GOAL_ADD_SUPERSTRING_IF_TOUCHING);
        moves = shape_moves;
        break;
      }
      if (number_tried_moves == 0 && defender_passed_at != stackp) {
        if (defender_first_readings >= MAX_DEFENDER_FIRST_READINGS) {
          gave_up = 1;
          break;
        }
        int dpos = NO_MOVE;
        defender_first_readings++;
        int saved_first_level = defender_first_level;
        defender_first_level = stackp;
        int dcode = do_owl_defend(str, &dpos, nullptr, owl, escape);
        defender_first_level = saved_first_level;
        defender_first_readings--;
        // When the only kill found so far is a ko capture, the defender's
        // failure to live by moving first does not make the goal dead: it
        // may live as it stands until the attacker wins that ko (an eye
        // that only a ko capture destroys), so the ko result stands.
        if (!dcode && savecode == KO_B)
          break;
        if (!dcode) {
          if (verbose)
            gprintf("%oVariation %d: DEAD (no defense)\n",
                    this_variation_number);
          owl_comment("owl_attack", str, NO_MOVE, WIN, "no defense", -1);
          close_pattern_list(other, &shape_patterns);
          owl_table_store(OWL_ATTACK, str, WIN, NO_GOAL_WORM, NO_MOVE);
          set_outputs(move, wormid, NO_MOVE, NO_GOAL_WORM);
          return WIN;
        }
        if (dpos != NO_MOVE) {
          const char *name = "defense move";
          if (is_suicide(dpos, other)) {
            for (int k = 0; k < 4; k++) {
              int n = dpos + delta[k];
              int backfill = NO_MOVE;
              if (board[n] == other && find_defense(n, &backfill)
                  && backfill != NO_MOVE) {
                dpos = backfill;
                name = "defense move (backfill)";
                break;
              }
            }
          }
          set_single_owl_move(shape_moves, dpos, 25, name,
                              GOAL_ADD_SUPERSTRING_IF_TOUCHING);
          moves = shape_moves;
        }
      }
      break;

    case 6: {
      // No kill yet, in a question whether the goal can be killed, at
      // the attacker's first or second move: the points of the goal's
      // small empty spaces that no pattern or eye shape named.  Deeper
      // down they would cost more nodes than they find kills, and the
      // defender's answers to them deep in a line are too few to trust a
      // kill found there.  The moves are counted from the question's
      // position, so that owl_does_attack of a move reads it as
      // owl_attack does.  As with the vital-point table, from level 8
      // up.  The goal's eye spaces add their best points at the top and
      // their single best one at the second move: after the defender's
      // answer the kill is often the placement in the space that answer
      // left, which no pattern names; more points there cost more nodes
      // than they find kills.  In a question whether the goal can live,
      // the attacker's answer to the defender's first move gets that
      // single eye-space point too: without it a first move that a fresh
      // kill question after it refutes reads as life.  The small spaces'
      // points there found more refutations but refuted living moves of
      // closed corner and side groups as well.  At the attacker's third
      // move, when the defender's move before it took stones, the
      // points of those stones: the throw-in again on the point just
      // captured (and the ko it makes) kills where the eye shape sees
      // the new space as the defender's eye and no pattern names the
      // point.  Deeper down the same moves cost more nodes than they
      // find kills.
      int below = kill_query_level >= 0 ? stackp - kill_query_level : -1;
      int top = below == 0;
      int deep = below == ATTACK_SPACE_DEPTH;
      int retake = below == RETAKE_DEPTH && defender_passed_at != stackp
                   && move_color[stackp - 1] == color
                   && stones_captured_of(other)
                          > attacker_lost_at[stackp - 1];
      int life_reply = kill_query_level < 0 && life_query_level >= 0
                       && stackp == life_query_level + 1;
      if (savecode != 0 || get_komaster() != EMPTY || level < 8)
        break;
      if (top || deep) {
        // A goal that can still run out is not killed in its small
        // spaces: its fate is the run's.  In middle-game kill questions
        // these points found no kill there and cost a twentieth of the
        // nodes.
        if (goal_escape(owl) > 0)
          break;
        space_list_size = top ? MAX_ROOT_SPACE_MOVES : MAX_DEEP_SPACE_MOVES;
        if (attacker_space_points(owl, space_moves, space_list_size,
                                  top ? MAX_EYE_SPACE_MOVES
                                      : MAX_DEEP_EYE_SPACE_MOVES,
                                  top ? MAX_SPACE_FOREIGN_STONES : 0))
          moves = space_moves;
      }
      else if (retake) {
        space_list_size = MAX_DEEP_SPACE_MOVES;
        if (retaken_points(other, board_at[stackp - 1], space_moves,
                           space_list_size))
          moves = space_moves;
      }
      else if (life_reply) {
        space_list_size = MAX_DEEP_EYE_SPACE_MOVES;
        clear_owl_move_list(space_moves, space_list_size);
        if (attacker_eye_space_points(owl, space_moves, space_list_size,
                                      MAX_DEEP_EYE_SPACE_MOVES))
          moves = space_moves;
      }
      break;
    }
    }

    if (!moves)
      continue;

    int list_size = moves == space_moves ? space_list_size : MAX_MOVES;
    for (int k = 0; k < list_size; k++) {
      int mpos = NO_MOVE;
      int ko_move = 0;
      int target = NO_MOVE;
      // The pattern list checks each move's constraints and the owl
      // safety cache against current_owl_data as it serves the move; the
      // lines of the moves tried before this one left it at a frame of
      // their own, another position's goal, eyes and cache.
      int next = enter_attacker_move(pass, k, moves, &shape_patterns, other,
                                     move_cutoff, tried, str, savecode == 0,
                                     escape, &owl, &mpos, &ko_move, &target);
      if (next < 0)
        break;
      if (next == 0)
        continue;

      int wid = NO_GOAL_WORM;
      int dcode = 0;
      int space_move = moves == space_moves;
      space_stones[mpos] += space_move;
      int bounded = sweep_here && pass <= 2 && sweep != NO_SURE_KILL
                    && mpos != sure_kill && target != NO_MOVE;
      if (bounded)
        sure_kill_bound = local_owl_node_counter + SURE_KILL_ROOM;
      if (target != NO_MOVE)
        dcode = do_owl_defend(target, nullptr, &wid, owl, escape);
      space_stones[mpos] -= space_move;
      if (bounded) {
        int cut = sure_kill_cut;
        sure_kill_bound = -1;
        sure_kill_cut = 0;
        if (cut) {
          pop_owl(&owl);
          popgo();
          if (sweep == NOT_SWEPT) {
            sure_kill = first_sweep_kill(str, owl, escape, vital_moves,
                                         eyemax, tried);
            sweep = sure_kill != NO_MOVE ? SURE_KILL : NO_SURE_KILL;
          }
          // Undecided within its room: the sure kill comes later.
          if (sweep == SURE_KILL)
            continue;
          // No sure kill: this move is read in full after all, and the
          // answers its first reading stored come back from the table.
          struct owl_move_record again[MAX_MOVES];
          set_single_owl_move(again, mpos, 1, moves[k].name,
                              GOAL_ADD_SUPERSTRING_IF_TOUCHING);
          tried[mpos] = 0;
          if (enter_attacker_move(0, 0, again, &shape_patterns, other, 1,
                                  tried, str, savecode == 0, escape, &owl,
                                  &mpos, &ko_move, &target)
              <= 0)
            continue;
          wid = NO_GOAL_WORM;
          dcode = 0;
          if (target != NO_MOVE)
            dcode = do_owl_defend(target, nullptr, &wid, owl, escape);
        }
      }

      if (!ko_move) {
        number_tried_moves++;
        if (dcode == 0) {
          pop_owl(&owl);
          popgo();
          owl_comment("owl_attack", str, mpos, WIN,
                      target == NO_MOVE ? "all original stones captured"
                                        : "attack effective",
                      count_variations - this_variation_number);
          close_pattern_list(other, &shape_patterns);
          owl_table_store(OWL_ATTACK, str, WIN, NO_GOAL_WORM, mpos);
          set_outputs(move, wormid, mpos, NO_GOAL_WORM);
          return WIN;
        }
        if (experimental_owl_ext && dcode != LOSS && savecode < GAIN) {
          int k2 = largest_captured_goal_worm();
          if (k2 != NO_GOAL_WORM) {
            savecode = GAIN;
            savemove = mpos;
            saveworm = k2;
          }
        }
        if (WIN - dcode > savecode) {
          savecode = WIN - dcode;
          savemove = mpos;
          if (savecode == GAIN)
            saveworm = wid;
        }
      }
      else if (dcode != WIN) {
        savecode = KO_B;
        savemove = mpos;
        owl_comment("owl_attack", str, mpos, KO_B,
                    target == NO_MOVE ? "all original stones captured with ko"
                                      : "attack effective - ko",
                    -1);
      }
      else
        number_tried_moves++;

      pop_owl(&owl);
      popgo();
    }
  }

  close_pattern_list(other, &shape_patterns);
  if (savecode) {
    owl_comment("owl_attack", str, savemove, savecode,
                savecode == GAIN ? "attack effective (gain) - E"
                                 : "attack effective (ko) - E",
                -1);
    if (!gave_up)
      owl_table_store(OWL_ATTACK, str, savecode,
                      savecode == GAIN ? saveworm : NO_GOAL_WORM, savemove);
    set_outputs(move, wormid, savemove,
                savecode == GAIN ? saveworm : NO_GOAL_WORM);
    return savecode;
  }

  owl_comment("owl_attack", str, NO_MOVE, 0, "attack failed",
              count_variations - this_variation_number);
  if (!gave_up)
    owl_table_store(OWL_ATTACK, str, 0, NO_GOAL_WORM, NO_MOVE);
  set_outputs(move, wormid, NO_MOVE, NO_GOAL_WORM);
  return 0;
}

static int owl_defend_node(int str, int *move, int *wormid,
                           struct owl_frame_record *owl, int escape)
{
  int color = board[str];
  struct owl_move_record vital_moves[MAX_MOVES];
  struct owl_move_record shape_moves[MAX_MOVES];
  struct owl_move_record space_moves[MAX_SPACE_MOVES];
  struct owl_pattern_list_record shape_patterns;
  char tried[POS_ARRAY_SIZE];
  int number_tried_moves = 0;
  int savemove = NO_MOVE;
  int saveworm = NO_GOAL_WORM;
  int savecode = 0;
  int eyemin = -1;
  int eyemax = -1;
  struct eye_value_record probable_eyes;
  const char *live_reason = "";
  int this_variation_number = count_variations - 1;

  set_eyevalue(&probable_eyes, 0, 0, 0, 0);
  str = find_origin(str);
  if (kill_query_level >= 0 && stackp - kill_query_level == RETAKE_DEPTH - 1) {
    attacker_lost_at[stackp] = stones_captured_of(OTHER_COLOR(color));
    memcpy(board_at[stackp], board, sizeof(board));
  }

  if (hashflags & HASH_OWL_DEFEND) {
    int result;
    int worm_index;
    int stored_move;
    if (owl_table_lookup(OWL_DEFEND, str, &result, &worm_index,
                         &stored_move)) {
      set_outputs(move, wormid, result ? stored_move : NO_MOVE,
                  result == LOSS && goal_worms_computed ? worm_index
                                                        : NO_GOAL_WORM);
      if (verbose)
        gprintf(result == LOSS || result == WIN
                    ? "%oVariation %d: ALIVE (cached)\n"
                    : "%oVariation %d: DEAD (cached)\n",
                this_variation_number);
      owl_comment("owl_defend", str, stored_move, result, "cached", -1);
      return result;
    }
  }

  if (stackp > 2 && goal_escape(owl) >= 5) {
    if (verbose)
      gprintf("%oVariation %d: ALIVE (escaped)\n", this_variation_number);
    owl_comment("owl_defend", str, NO_MOVE, WIN, "escaped", -1);
    owl_table_store(OWL_DEFEND, str, WIN, NO_GOAL_WORM, NO_MOVE);
    set_outputs(move, wormid, NO_MOVE, NO_GOAL_WORM);
    return WIN;
  }

  if (owl_search_stops(OWL_DEFEND, str, move, wormid, this_variation_number))
    return WIN;

  local_owl_node_counter++;
  global_owl_node_counter++;
  memset(tried, 0, sizeof(tried));
  current_owl_data = owl;
  memset(owl->owl_safe_cache, 0, sizeof(owl->owl_safe_cache));

  if (escape < 3) {
    if (owl_estimate_life(owl, nullptr, vital_moves, &live_reason, 0,
                          &probable_eyes, &eyemin, &eyemax)) {
      if (verbose)
        gprintf("%oVariation %d: ALIVE (%s)\n", this_variation_number,
                live_reason);
      owl_comment("owl_defend", str, NO_MOVE, WIN, live_reason, -1);
      owl_table_store(OWL_DEFEND, str, WIN, NO_GOAL_WORM, NO_MOVE);
      set_outputs(move, wormid, NO_MOVE, NO_GOAL_WORM);
      return WIN;
    }
  }
  else {
    // After three escape moves the estimate is skipped: the eye records
    // of the frame below stand in for this one's.
    if (owl->copied_from) {
      memcpy(owl->eye, owl->copied_from->eye, sizeof(owl->eye));
      memcpy(owl->half_eye, owl->copied_from->half_eye,
             sizeof(owl->half_eye));
    }
    clear_owl_move_list(vital_moves, MAX_MOVES);
  }

  shape_patterns.initialized = 0;
  shape_patterns.pattern_list = nullptr;
  shape_patterns.pattern_heap = nullptr;
  int pass_code = 0;
  for (int pass = 0; pass < 8; pass++) {
    struct owl_move_record *moves = nullptr;
    int move_cutoff = 1;
    current_owl_data = owl;

    switch (pass) {
    case 0:
    case 2:
      if (stackp > owl_branch_depth && number_tried_moves > 0)
        continue;
      moves = vital_moves;
      if (pass == 0 || stackp > owl_distrust_depth) {
        if (stackp == 0)
          move_cutoff = 70;
        else {
          int sure = eyemin + min_eyes(&probable_eyes);
          move_cutoff = sure > 3 ? 25 : sure == 3 ? 35 : 45;
        }
      }
      if (eyemax < 2 && stackp > 2)
        move_cutoff = 99;
      break;

    case 1:
      if (stackp > owl_branch_depth && number_tried_moves > 0)
        continue;
      owl_shapes(&shape_patterns, shape_moves, color, owl,
                 &owl_defendpat_db);
      moves = shape_moves;
      break;

    case 3:
      if (reads_string_tactically(owl, str)) {
        int acode = 0;
        int dcode = 0;
        int dpos = NO_MOVE;
        int both;
        {
          OwlTraceOff trace_off;
          both = attack_and_defend(str, &acode, nullptr, &dcode, &dpos);
        }
        if (both && dpos != NO_MOVE
            && (approxlib(dpos, color, 2, nullptr) > 1
                || does_capture_something(dpos, color))) {
          if (verbose)
            gprintf("Found tactical defense for %1m at %1m.\n", str, dpos);
          set_single_owl_move(shape_moves, dpos, 25, "tactical_defense",
                              GOAL_ADD_SUPERSTRING);
          moves = shape_moves;
        }
      }
      break;

    case 4:
      // Take on the attacker's weak stones in the eye space: all of them
      // when nothing else was found to try, else the stone he has just
      // placed, which the shape and eye-space moves may answer only from
      // the wrong side (after the placement on the first line beside the
      // defender's stone, the atari from the other side is often the one
      // life).  Not while a ko is fought in this line: the ataris
      // lengthen the ko lines until the life estimate's rule for deep
      // nodes calls the goal alive on the way.
      if (get_komaster() == EMPTY
          && intruder_ataris(owl, shape_moves, number_tried_moves > 0))
        moves = shape_moves;
      break;

    case 5:
      // No move has saved the goal yet.  When none got anything, or only
      // a ko the defender must take with a threat, first see whether the
      // goal lives without a move (a seki needs none, and a move there
      // would only fill a shared liberty; a ko the attacker has to take
      // first is better than one the defender has to).  After a ko
      // result only while no ko is fought in the line, and not in the
      // defender-first reading of an attack node that had no move of its
      // own: the pass would hand the move back to an attacker already
      // known to have no idea.  Then, outside ko
      // fights, take a point of a small space that holds old attacker
      // stones, even after other moves failed: the pattern and eye-shape
      // moves there are often the wrong ones.
      if (savecode == 0
          || (savecode == KO_B && defender_first_level != stackp
              && get_komaster() == EMPTY && board_ko_pos == NO_MOVE)) {
        pass_code = defender_pass(str, owl, escape, savemove,
                                  number_tried_moves == 0 && eyemin >= 1);
        if (probe_stopped && probe_level == stackp) {
          close_pattern_list(color, &shape_patterns);
          return WIN;
        }
        if (pass_code == WIN) {
          close_pattern_list(color, &shape_patterns);
          owl_comment("owl_defend", str, NO_MOVE, WIN, "pass", -1);
          owl_table_store(OWL_DEFEND, str, WIN, NO_GOAL_WORM, NO_MOVE);
          set_outputs(move, wormid, NO_MOVE, NO_GOAL_WORM);
          return WIN;
        }
      }
      if (get_komaster() == EMPTY && eye_space_points(owl, space_moves))
        moves = space_moves;
      break;

    case 6:
    case 7:
      // Still nothing saves the goal, at the top of a question whether it
      // can live: the points of its eye spaces that no eye shape or
      // pattern named, and after them threats against the attacker's
      // strings beside the goal.
      if (savecode == 0 && stackp == life_query_level && level >= 8
          && get_komaster() == EMPTY
          && (pass == 6
                  ? defender_eye_space_points(owl, space_moves, MAX_EYE_SPACE_MOVES)
                  : defender_threat_points(owl, space_moves, MAX_THREAT_MOVES)))
        moves = space_moves;
      break;
    }

    if (!moves)
      continue;

    int list_size = moves != space_moves ? MAX_MOVES
                    : pass == 6         ? MAX_EYE_SPACE_MOVES
                    : pass == 7         ? MAX_THREAT_MOVES
                                        : MAX_SPACE_MOVES;
    for (int k = 0; k < list_size; k++) {
      int mpos = NO_MOVE;
      int ko_move = 0;
      current_owl_data = owl;  // as in the attack: the constraints read it
      int next = play_pass_move(pass, k, moves, &shape_patterns, color,
                                move_cutoff, tried, str, savecode == 0,
                                escape, &mpos, &ko_move);
      if (next < 0)
        break;
      if (next == 0)
        continue;
      if (probe_level == stackp - 1) {
        popgo();
        probe_stopped = 1;
        close_pattern_list(color, &shape_patterns);
        return WIN;
      }
      push_owl(&owl);
      tried[mpos] = 1;
      number_tried_moves++;
      owl_update_goal(mpos, moves[k].same_dragon, moves[k].lunch, owl, 0);
      int new_escape = escape + (moves[k].escape ? 1 : 0);

      int wid = NO_GOAL_WORM;
      // After such a point the attacker reads as in a question whether
      // the goal can be killed, with the points of its spaces: the point
      // is no shape the attack's patterns know how to answer.
      int saved_kill_level = kill_query_level;
      if (pass >= 6)
        kill_query_level = stackp;
      int acode = do_owl_attack(str, nullptr, &wid, owl, new_escape);
      kill_query_level = saved_kill_level;
      // A last point whose reading ran into the node limit was not read
      // to the end: no life is taken from it.
      if (pass >= 6 && local_owl_node_counter >= owl_node_limit)
        acode = WIN;
      if (!ko_move) {
        if (acode == 0) {
          pop_owl(&owl);
          popgo();
          owl_comment("owl_defend", str, mpos, WIN, "defense effective",
                      count_variations - this_variation_number);
          close_pattern_list(color, &shape_patterns);
          owl_table_store(OWL_DEFEND, str, WIN, NO_GOAL_WORM, mpos);
          set_outputs(move, wormid, mpos, NO_GOAL_WORM);
          return WIN;
        }
        if (acode == GAIN)
          saveworm = wid;
        if (WIN - acode > savecode) {
          savecode = WIN - acode;
          savemove = mpos;
        }
      }
      else if (acode != WIN) {
        savecode = KO_B;
        savemove = mpos;
      }

      pop_owl(&owl);
      popgo();
    }
  }

  close_pattern_list(color, &shape_patterns);
  if (savecode > pass_code) {
    owl_comment("owl_defend", str, savemove, savecode,
                savecode == LOSS ? "defense effective (loss) - B"
                                 : "defense effective (ko) - B",
                -1);
    int worm_index = savecode == LOSS ? saveworm : NO_GOAL_WORM;
    owl_table_store(OWL_DEFEND, str, savecode, worm_index, savemove);
    set_outputs(move, wormid, savemove, worm_index);
    return savecode;
  }

  // No move saves the goal, but passing gets something (a ko the attacker
  // must take first).
  if (pass_code) {
    owl_comment("owl_defend", str, NO_MOVE, pass_code, "pass", -1);
    owl_table_store(OWL_DEFEND, str, pass_code, NO_GOAL_WORM, NO_MOVE);
    set_outputs(move, wormid, NO_MOVE, NO_GOAL_WORM);
    return pass_code;
  }

  if (number_tried_moves == 0 && min_eyes(&probable_eyes) >= 2) {
    owl_comment("owl_defend", str, NO_MOVE, WIN, "genus probably >= 2", -1);
    owl_table_store(OWL_DEFEND, str, WIN, NO_GOAL_WORM, NO_MOVE);
    set_outputs(move, wormid, NO_MOVE, NO_GOAL_WORM);
    return WIN;
  }

  // Asked in the first sweep of a kill question, the goal counts as dead
  // without a move only when not even two moves in a row would give it an
  // eye: with an eye in reach, a defender with nothing to try is more
  // often short of ideas than dead, and the full reading decides.
  if (probe_level == stackp && (eyemax > 0 || probable_eyes.d > 0)) {
    probe_stopped = 1;
    return WIN;
  }

  if (sgf_dumptree) {
    char text[100];
    mk_snprintf(text, sizeof(text), "defense failed - genus %d",
                eyemin == 1 ? 1 : 0);
    owl_comment("owl_defend", str, NO_MOVE, 0, text,
                count_variations - this_variation_number);
  }
  owl_table_store(OWL_DEFEND, str, 0, NO_GOAL_WORM, NO_MOVE);
  set_outputs(move, wormid, NO_MOVE, NO_GOAL_WORM);
  return 0;
}

// The two halves with the repetition bookkeeping around a node: the
// lowest level a repetition below it referred to is passed up.
static int with_repetition_scope(int (*node)(int, int *, int *,
                                             struct owl_frame_record *, int),
                                 int str, int *move, int *wormid,
                                 struct owl_frame_record *owl, int escape)
{
  int saved = repetition_low;
  repetition_low = REPETITION_NONE;
  int outermost = search_root < 0;
  if (outermost)
    search_root = stackp;
  int result = node(str, move, wormid, owl, escape);
  if (outermost)
    search_root = -1;
  if (saved < repetition_low)
    repetition_low = saved;
  return result;
}

int do_owl_attack(int str, int *move, int *wormid,
                  struct owl_frame_record *owl, int escape)
{
  return with_repetition_scope(owl_attack_node, str, move, wormid, owl, escape);
}

int do_owl_defend(int str, int *move, int *wormid,
                  struct owl_frame_record *owl, int escape)
{
  return with_repetition_scope(owl_defend_node, str, move, wormid, owl, escape);
}
