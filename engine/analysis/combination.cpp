/* Atari-atari combinations.
 *
 * The attacker C plays a chain of threats to capture (mostly ataris)
 * proposed by the aa_attackpat database; the defender O answers each
 * threat with every move that saves the threatened string; the chain
 * works when some string O holds alive falls whatever O answers.  The
 * worth of a combination is the value of the cheapest string it wins:
 * twice its stones plus the liberties and nearby points O owns as moyo.
 *
 * Upward call: the statuses ask owl_substantial (owl) whether capturing
 * a two-liberty worm matters.  Downward the reading's blunder check calls
 * atari_atari_blunder_size. */

#include "engine/analysis/combination.h"

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/analysis/combination_internal.h"
#include "engine/board/printutils.h"
#include "engine/board/settings.h"
#include "engine/movegen/move_reasons.h"
#include "engine/owl/owl.h"
#include "engine/reading/reading.h"
#include "patterns/db/databases.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "utils/mkutils.h"
#include "utils/sgftree.h"

namespace {

const int DEBUG_ATARI_ATARI = 0x40000;
const int AA_MAX_DEFENSES = 361;

/* Statuses of the defender's stones (UNKNOWN elsewhere) and values of its
 * alive strings at their origins, for the position at the entry. */
int aa_status[POS_ARRAY_SIZE];
int aa_values[POS_ARRAY_SIZE];
/* Moves the attacker may not use as attack moves. */
int forbidden[POS_ARRAY_SIZE];
/* Per move point, the first string a conditional pattern threatens. */
int conditional_attack_point[POS_ARRAY_SIZE];

/* Valid only during one pattern collection. */
struct attack_move_record *current_attacks;
int current_minsize;

/* The reading trace and variation counter, switched off around the
 * auxiliary readings. */
struct TraceOff {
  SGFTree *saved_tree;
  int saved_count;
  TraceOff() : saved_tree(sgf_dumptree), saved_count(count_variations)
  {
    sgf_dumptree = nullptr;
    count_variations = 0;
  }
  ~TraceOff()
  {
    sgf_dumptree = saved_tree;
    count_variations = saved_count;
  }
};

/* The value of a string: the values of the origins it holds (merged
 * strings add up; stones new on the board count 0). */
int aa_value(int str)
{
  int stones[MAXCHAIN];
  int n = findstones(str, MAXCHAIN, stones);
  int value = 0;
  for (int k = 0; k < n; k++)
    value += aa_values[stones[k]];
  return value;
}

/* The status of a string: that of its origin, or when the origin is a
 * stone played during the search, of its first stone that has one. */
int aa_string_status(int str)
{
  if (aa_status[str] != UNKNOWN)
    return aa_status[str];
  int stones[MAXCHAIN];
  int n = findstones(str, MAXCHAIN, stones);
  for (int k = 0; k < n; k++)
    if (aa_status[stones[k]] != UNKNOWN)
      return aa_status[stones[k]];
  return UNKNOWN;
}

void compute_aa_status(int color, const char safe_stones[POS_ARRAY_SIZE])
{
  int other = OTHER_COLOR(color);
  TraceOff trace_off;
  int save_verbose = verbose;
  if (verbose > 0)
    verbose--;

  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (board[pos] == other) {
      if (safe_stones)
        aa_status[pos] = safe_stones[pos] ? ALIVE : DEAD;
      else if (dragon[pos].status == DEAD || dragon[pos].status == CRITICAL)
        aa_status[pos] = dragon[pos].status;
      else if (worm[pos].attack_code_list[0] == 0)
        aa_status[pos] = ALIVE;
      else if (worm[pos].defense_code_list[0] != 0)
        aa_status[pos] = CRITICAL;
      else
        aa_status[pos] = DEAD;
    }
    else if (ON_BOARD1(pos))
      aa_status[pos] = UNKNOWN;
  }

  /* A two-liberty worm that C can atari and whose capture saves nothing
   * around it is no real target. */
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (board[pos] != other || find_origin(pos) != pos
        || aa_status[pos] != ALIVE || countlib(pos) != 2)
      continue;
    int libs[2];
    findlib(pos, 2, libs);
    if ((!is_self_atari(libs[0], color) || !is_self_atari(libs[1], color))
        && !owl_substantial(pos)) {
      int stones[MAXCHAIN];
      int n = findstones(pos, MAXCHAIN, stones);
      for (int k = 0; k < n; k++)
        aa_status[stones[k]] = INSUBSTANTIAL;
    }
  }

  if (debug & DEBUG_ATARI_ATARI) {
    gprintf("compute_aa_status() for %C\n", color);
    gprintf("aa_status: (ALIVE worms not listed)\n");
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (board[pos] != other || find_origin(pos) != pos
          || aa_status[pos] == ALIVE)
        continue;
      const char *name = "UNKNOWN (shouldn't happen)";
      if (aa_status[pos] == DEAD)
        name = "DEAD";
      else if (aa_status[pos] == CRITICAL)
        name = "CRITICAL";
      else if (aa_status[pos] == INSUBSTANTIAL)
        name = "INSUBSTANTIAL";
      gprintf("%1M: %s\n", pos, name);
    }
  }
  verbose = save_verbose;
}

/* Whether O owns the point as moyo in either initial influence. */
bool moyo_of(int pos, int owner)
{
  return whose_moyo(&initial_black_influence, pos) == owner
         || whose_moyo(&initial_white_influence, pos) == owner;
}

void compute_aa_values(int color)
{
  int other = OTHER_COLOR(color);
  memset(aa_values, 0, sizeof aa_values);
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (board[pos] != other || find_origin(pos) != pos
        || aa_status[pos] != ALIVE)
      continue;
    char seen[POS_ARRAY_SIZE];
    memset(seen, 0, sizeof seen);
    int value = 2 * countstones(pos);
    int libs[MAXCHAIN];
    int n = findlib(pos, MAXCHAIN, libs);
    for (int k = 0; k < n; k++) {
      int lib = libs[k];
      if (!seen[lib]) {
        seen[lib] = 1;
        if (moyo_of(lib, other))
          value++;
      }
      for (int r = 0; r < 4; r++) {
        int q = lib + delta[r];
        if (!ON_BOARD1(q) || seen[q])
          continue;
        seen[q] = 1;
        if (board[q] == EMPTY && moyo_of(q, other))
          value++;
      }
    }
    aa_values[pos] = value;
    if (debug & DEBUG_ATARI_ATARI)
      gprintf("aa_value for %1m = %d\n", pos, value);
  }
}

/* The entry of move in the list, or the first free one; -1 when the
 * list is full without it. */
int find_attack_entry(const struct attack_move_record attacks[], int move)
{
  for (int k = 0; k < AA_MAX_MOVES; k++)
    if (attacks[k].move_point == move || attacks[k].move_point == 0)
      return k;
  return -1;
}

bool has_attack_entry(const struct attack_move_record attacks[], int move)
{
  int k = find_attack_entry(attacks, move);
  return k >= 0 && attacks[k].move_point == move;
}

/* True when target cannot be added to the entry of move: it is there
 * already, the entry is full, or the list has no room for the move. */
bool target_blocked(const struct attack_move_record attacks[], int move,
                    int target)
{
  int k = find_attack_entry(attacks, move);
  if (k < 0)
    return true;
  if (attacks[k].move_point != move)
    return false;
  for (int r = 0; r < AA_MAX_TARGETS; r++) {
    if (attacks[k].targets[r] == target)
      return true;
    if (attacks[k].targets[r] == 0)
      return false;
  }
  return true;
}

void atari_atari_attack_callback(int anchor, int color,
                                 pattern_record *pattern, int ll, void *data)
{
  (void) data;
  int move = anchor + transformation[pattern->suggested_move][ll];
  if (forbidden[move])
    return;
  if ((pattern->autohelper_kinds & HAVE_CONSTRAINT)
      && !pattern->autohelper_fn(ll, move, color, 0))
    return;
  if (pattern->helper && !pattern->helper(pattern, ll, move, color))
    return;

  for (int k = 0; k < pattern->element_count; k++) {
    if (pattern->patn[k].att != ELEM_OPPONENT)
      continue;
    int str = find_origin(anchor
                          + transformation[pattern->patn[k].offset_index][ll]);
    if (current_minsize > 0 && aa_value(str) < current_minsize)
      continue;
    if (target_blocked(current_attacks, move, str))
      continue;
    if (aa_string_status(str) != ALIVE)
      continue;
    if (!(pattern->class_bits & CLASS_SACRIFICE) && is_self_atari(move, color)
        && (countlib(str) > 2 || !safe_move(move, color)))
      continue;
    if (!trymove(move, color, "attack_callback", str))
      continue;
    int acode = board[str] == EMPTY ? WIN : attack(str, NULL);
    popgo();
    if (acode == 0)
      continue;

    if ((pattern->class_bits & CLASS_WEAK_CONNECT)
        && !has_attack_entry(current_attacks, move)) {
      if (debug & DEBUG_ATARI_ATARI)
        gprintf("aa_attack pattern %s+%d (conditional) found threat on %1m at %1m with code %d\n",
                pattern->pattern_name, ll, str, move, acode);
      int first = conditional_attack_point[move];
      if (first == 0)
        conditional_attack_point[move] = str;
      else if (first != str) {
        aa_add_attack_target(current_attacks, move, find_origin(first));
        aa_add_attack_target(current_attacks, move, str);
      }
      continue;
    }
    aa_add_attack_target(current_attacks, move, str);
    if (debug & DEBUG_ATARI_ATARI)
      gprintf("aa_attack pattern %s+%d found threat on %1m at %1m with code %d\n",
              pattern->pattern_name, ll, str, move, acode);
  }
}

int target_comp_func(const void *a, const void *b)
{
  return aa_value(*(const int *) a) - aa_value(*(const int *) b);
}

int move_comp_func(const void *a, const void *b)
{
  const struct attack_move_record *ma = (const struct attack_move_record *) a;
  const struct attack_move_record *mb = (const struct attack_move_record *) b;
  return aa_value(ma->targets[0]) - aa_value(mb->targets[0]);
}

/* Collects C's attack moves into attacks, sorted so that the moves whose
 * cheapest target is least valuable come first; returns their number. */
int find_aa_attack_moves(struct attack_move_record attacks[], int color,
                         int minsize, const char goal[POS_ARRAY_SIZE])
{
  attacks[0].move_point = 0;
  current_minsize = minsize;
  current_attacks = attacks;
  memset(conditional_attack_point, 0, sizeof conditional_attack_point);
  {
    TraceOff trace_off;
    matchpat(atari_atari_attack_callback, color, &aa_attackpat_db, nullptr,
             const_cast<char *>(goal));
  }
  int num = 0;
  while (num < AA_MAX_MOVES && attacks[num].move_point != 0) {
    int t = 0;
    while (t < AA_MAX_TARGETS && attacks[num].targets[t] != 0)
      t++;
    mk_sort(attacks[num].targets, t, sizeof(int), target_comp_func);
    num++;
  }
  mk_sort(attacks, num, sizeof attacks[0], move_comp_func);
  if (debug & DEBUG_ATARI_ATARI) {
    gprintf("Attack moves:");
    for (int k = 0; k < num; k++) {
      gprintf("%o %1m(", attacks[k].move_point);
      for (int t = 0; t < AA_MAX_TARGETS && attacks[k].targets[t]; t++)
        gprintf("%o%s%1m", t == 0 ? "" : ",", attacks[k].targets[t]);
      gprintf("%o)");
    }
    gprintf("%o\n");
  }
  return num;
}

/* Adds move to the answer list unless it is there or the list is full. */
void add_defense(int defenses[], int *num, int move)
{
  if (*num >= AA_MAX_DEFENSES)
    return;
  for (int k = 0; k < *num; k++)
    if (defenses[k] == move)
      return;
  defenses[(*num)++] = move;
}

/* The defender's answers to the threats of one attack move, just played:
 * for each threatened string still on the board, the saving move reading
 * finds, its liberties that save it, captures of its attackers and
 * liberties of short-of-liberty attackers that save it. */
int find_aa_defenses(const struct attack_move_record *entry, int defenses[])
{
  TraceOff trace_off;
  int num = 0;
  for (int t = 0; t < AA_MAX_TARGETS && entry->targets[t]; t++) {
    int u = entry->targets[t];
    if (board[u] == EMPTY)
      continue;
    int owner = board[u];
    int dpos = 0;
    if (!find_defense(u, &dpos) || dpos == 0)
      continue;
    add_defense(defenses, &num, dpos);

    int libs[4];
    int nlibs = findlib(u, 4, libs);
    for (int k = 0; k < nlibs; k++) {
      if (trymove(libs[k], owner, "aa_defend-A", u)) {
        if (!attack(u, NULL))
          add_defense(defenses, &num, libs[k]);
        popgo();
      }
    }

    int adj[MAXCHAIN];
    int nadj = chainlinks(u, adj);
    for (int r = 0; r < nadj; r++) {
      int cap = 0;
      if (attack(adj[r], &cap) == WIN && cap != 0)
        add_defense(defenses, &num, cap);
      if (countlib(adj[r]) > 3)
        continue;
      int alibs[3];
      int n = findlib(adj[r], 3, alibs);
      for (int k = 0; k < n; k++) {
        if (is_self_atari(alibs[k], owner))
          continue;
        if (trymove(alibs[k], owner, "aa_defend-B", u)) {
          if (!attack(u, NULL))
            add_defense(defenses, &num, alibs[k]);
          popgo();
        }
      }
    }
  }
  return num;
}

/* The goal of the next level: the previous goal plus the O stones near
 * the attack move; an O string is entered at a distance that grows with
 * its liberties beyond three. */
void update_aa_goal(const char goal[POS_ARRAY_SIZE], char new_goal[POS_ARRAY_SIZE],
                    int apos, int color)
{
  int other = OTHER_COLOR(color);
  if (goal)
    memcpy(new_goal, goal, POS_ARRAY_SIZE);
  else
    memset(new_goal, 0, POS_ARRAY_SIZE);
  if (apos == NO_MOVE)
    return;

  int dists[POS_ARRAY_SIZE];
  int queue[POS_ARRAY_SIZE];
  memset(dists, 0, sizeof dists);
  int queue_start = 0;
  int queue_end = 0;
  auto enqueue = [&](int pos, int dist) {
    if (dist > 5)
      return;
    if (dists[pos] == 0) {
      dists[pos] = dist;
      queue[queue_end++] = pos;
      ASSERT1(queue_end < 19 * 19, pos);
    }
    else if (dist > dists[pos])
      dists[pos] = dist;
  };
  enqueue(apos, 1);

  while (queue_start < queue_end) {
    /* Expand the queued point of smallest distance next. */
    int best = queue_start;
    for (int k = queue_start + 1; k < queue_end; k++)
      if (dists[queue[k]] < dists[queue[best]])
        best = k;
    int pos = queue[best];
    queue[best] = queue[queue_start];
    queue[queue_start++] = pos;
    int dist = dists[pos];

    if (board[pos] == other)
      new_goal[pos] = 1;
    for (int r = 0; r < 4; r++) {
      int q = pos + delta[r];
      if (!ON_BOARD1(q))
        continue;
      if (board[q] == EMPTY && (pos == apos || board[pos] != color))
        enqueue(q, dist + 1);
      else if (board[q] == other && board[pos] != other) {
        int extra = countlib(q) - 3;
        if (extra < 0)
          extra = 0;
        int stones[MAXCHAIN];
        int n = findstones(q, MAXCHAIN, stones);
        for (int k = 0; k < n; k++)
          enqueue(stones[k], dist + extra);
      }
    }
  }
}

int do_atari_atari(int color, int *attack_point, int *defense_point,
                   char all_potential_defenses[POS_ARRAY_SIZE], int last_friendly,
                   int save_verbose, int minsize, const char goal[POS_ARRAY_SIZE]);

/* Step one of a level: a string next to the attacker's last move that
 * can be captured outright ends the chain. */
int direct_capture(int color, int *attack_point, int *defense_point,
                   int last_friendly, int save_verbose, int minsize)
{
  int other = OTHER_COLOR(color);
  SGFTree *saved_tree = sgf_dumptree;
  int result = 0;
  {
    TraceOff trace_off;
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (board[pos] != other || find_origin(pos) != pos)
        continue;
      if (minsize > 0 && aa_value(pos) < minsize)
        continue;
      if (aa_string_status(pos) != ALIVE)
        continue;
      if (board[last_friendly] != EMPTY) {
        if (!adjacent_strings(last_friendly, pos))
          continue;
      }
      else if (!liberty_of_string(last_friendly, pos))
        continue;
      if (debug & DEBUG_ATARI_ATARI)
        gprintf("Considering attack of %1m. depth = %d.\n", pos, depth);
      int apos = 0;
      if (!attack(pos, &apos) || forbidden[apos])
        continue;
      if (save_verbose || (debug & DEBUG_ATARI_ATARI)) {
        gprintf("%oThe worm %1m can be attacked at %1m after ", pos, apos);
        dump_stack();
      }
      if (attack_point)
        *attack_point = apos;
      if (defense_point) {
        int dpos = 0;
        if (!find_defense(pos, &dpos) || dpos == 0)
          dpos = safe_move(apos, other) ? apos : 0;
        *defense_point = dpos;
      }
      result = aa_value(pos);
      if (save_verbose || (debug & DEBUG_ATARI_ATARI))
        gprintf("%oreturn value:%d (%1m)\n", result, pos);
      break;
    }
  }
  if (result > 0 && saved_tree)
    sgftreeAddComment(saved_tree, "attack found");
  return result;
}

int do_atari_atari(int color, int *attack_point, int *defense_point,
                   char all_potential_defenses[POS_ARRAY_SIZE], int last_friendly,
                   int save_verbose, int minsize, const char goal[POS_ARRAY_SIZE])
{
  int other = OTHER_COLOR(color);

  if (debug & DEBUG_ATARI_ATARI) {
    gprintf("%odo_atari_atari: ");
    dump_stack();
    gprintf("%oforbidden moves: ");
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
      if (ON_BOARD1(pos) && forbidden[pos])
        gprintf("%o%1m ", pos);
    gprintf("\n");
    gprintf("%ogoal: ");
    if (!goal)
      gprintf("%onone");
    else
      for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
        if (ON_BOARD1(pos) && goal[pos])
          gprintf("%o%1m ", pos);
    gprintf("\n");
  }

  if (last_friendly != NO_MOVE) {
    int value = direct_capture(color, attack_point, defense_point,
                               last_friendly, save_verbose, minsize);
    if (value > 0)
      return value;
  }

  if (stackp > aa_depth)
    return 0;

  struct attack_move_record attacks[AA_MAX_MOVES];
  int num_attacks = find_aa_attack_moves(attacks, color, minsize, goal);
  if (num_attacks == 0)
    return 0;

  for (int k = 0; k < num_attacks; k++) {
    int apos = attacks[k].move_point;
    int str = attacks[k].targets[0];
    if (!trymove(apos, color, "do_atari_atari-A", str))
      continue;
    if (all_potential_defenses) {
      all_potential_defenses[apos] = 1;
      int libs[2];
      if (countlib(apos) <= 2) {
        int n = findlib(apos, 2, libs);
        for (int r = 0; r < n; r++)
          all_potential_defenses[libs[r]] = 1;
      }
    }
    if (board[str] == EMPTY) {
      if (save_verbose || (debug & DEBUG_ATARI_ATARI))
        gprintf("%oError condition found by atari_atari\n");
      popgo();
      return 0;
    }

    int aa_val = aa_value(str);
    int defenses[AA_MAX_DEFENSES];
    int num_defenses = find_aa_defenses(&attacks[k], defenses);
    if (debug & DEBUG_ATARI_ATARI) {
      gprintf("Defense moves for %1m:", str);
      for (int r = 0; r < num_defenses; r++)
        gprintf("%o %1m", defenses[r]);
      gprintf("%o\n");
    }

    for (int r = 0; r < num_defenses && aa_val > 0; r++) {
      int dpos = defenses[r];
      if (all_potential_defenses)
        all_potential_defenses[dpos] = 1;
      if (!trymove(dpos, other, "do_atari_atari-B", str))
        continue;
      modify_depth_values(2);
      char new_goal[POS_ARRAY_SIZE];
      update_aa_goal(goal, new_goal, apos, color);
      int new_val = do_atari_atari(color, nullptr, defense_point,
                                   all_potential_defenses, apos,
                                   save_verbose, minsize, new_goal);
      if (new_val < aa_val)
        aa_val = new_val;
      modify_depth_values(-2);
      popgo();
    }
    popgo();

    if (aa_val == 0)
      continue;

    /* The combination works. */
    if (num_defenses == 0) {
      if (save_verbose || (debug & DEBUG_ATARI_ATARI)) {
        gprintf("%oThe worm %1m can be attacked at %1m after ", str, apos);
        dump_stack();
      }
      if (sgf_dumptree)
        sgftreeAddComment(sgf_dumptree, "attack found");
    }
    if (attack_point)
      *attack_point = apos;
    if (defense_point) {
      TraceOff trace_off;
      int dpos = 0;
      if (!find_defense(str, &dpos))
        dpos = 0;
      if ((dpos == 0 || !safe_move(dpos, other)) && safe_move(apos, other))
        dpos = apos;
      *defense_point = dpos;
    }
    if (save_verbose || (debug & DEBUG_ATARI_ATARI))
      gprintf("%oreturn value:%d (%1m)\n", aa_val, str);
    return aa_val;
  }
  return 0;
}

}  // namespace

void aa_add_attack_target(struct attack_move_record attacks[AA_MAX_MOVES],
                          int move, int target)
{
  int k = find_attack_entry(attacks, move);
  if (k < 0)
    return;
  if (attacks[k].move_point == 0) {
    attacks[k].move_point = move;
    for (int r = 0; r < AA_MAX_TARGETS; r++)
      attacks[k].targets[r] = 0;
    if (k + 1 < AA_MAX_MOVES)
      attacks[k + 1].move_point = 0;
  }
  for (int r = 0; r < AA_MAX_TARGETS; r++) {
    if (attacks[k].targets[r] == target)
      return;
    if (attacks[k].targets[r] == 0) {
      attacks[k].targets[r] = target;
      /* The slot after the last one belongs to the next entry. */
      if (r + 1 < AA_MAX_TARGETS)
        attacks[k].targets[r + 1] = 0;
      return;
    }
  }
}

int atari_atari(int color, int *attack_move, char defense_moves[POS_ARRAY_SIZE],
                int save_verbose)
{
  int other = OTHER_COLOR(color);
  if (aa_depth < 2)
    return 0;

  memset(forbidden, 0, sizeof forbidden);
  compute_aa_status(color, nullptr);
  compute_aa_values(color);
  if (defense_moves)
    memset(defense_moves, 0, POS_ARRAY_SIZE);

  int apos = 0;
  int dpos = 0;
  int aa_val = do_atari_atari(color, &apos, &dpos, defense_moves, NO_MOVE,
                              save_verbose, 0, nullptr);
  if (aa_val == 0)
    return 0;

  /* Forbid the key move until no combination of the found size is left:
   * the last working key move is one the combination cannot do without. */
  char saved_defenses[POS_ARRAY_SIZE];
  int key = apos;
  while (true) {
    key = apos;
    if (attack_move)
      *attack_move = key;
    forbidden[key] = 1;
    if (defense_moves) {
      memcpy(saved_defenses, defense_moves, POS_ARRAY_SIZE);
      memset(defense_moves, 0, POS_ARRAY_SIZE);
    }
    int new_val = do_atari_atari(color, &apos, &dpos, defense_moves, NO_MOVE,
                                 save_verbose, aa_val, nullptr);
    if (new_val == 0)
      break;
    aa_val = new_val;
  }

  if (defense_moves) {
    memcpy(defense_moves, saved_defenses, POS_ARRAY_SIZE);
    forbidden[key] = 0;
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (!ON_BOARD1(pos) || !defense_moves[pos])
        continue;
      if (!trymove(pos, other, "atari_atari", NO_MOVE)) {
        defense_moves[pos] = 0;
        if (save_verbose)
          gprintf("%1m deleted defense point, illegal\n", pos);
        continue;
      }
      if (attack(pos, NULL)) {
        defense_moves[pos] = 0;
        if (save_verbose)
          gprintf("%1m deleted defense point, unsafe\n", pos);
      }
      else if (do_atari_atari(color, nullptr, nullptr, nullptr, NO_MOVE,
                              save_verbose, aa_val, nullptr) > 0) {
        defense_moves[pos] = 0;
        if (save_verbose)
          gprintf("%1m deleted defense point, didn't work\n", pos);
      }
      popgo();
    }
  }
  return aa_val;
}

int atari_atari_blunder_size(int color, int move, char defense_moves[POS_ARRAY_SIZE],
                             const char safe_stones[POS_ARRAY_SIZE])
{
  int other = OTHER_COLOR(color);
  if (aa_depth < 2)
    return 0;

  char defense_points[POS_ARRAY_SIZE];
  memset(forbidden, 0, sizeof forbidden);
  memset(defense_points, 0, sizeof defense_points);
  compute_aa_status(other, safe_stones);
  compute_aa_values(other);

  /* The combinations the opponent has after the move. */
  ASSERT_TEXT(tryko(move, color, "atari_atari"), "trymove", move);
  increase_depth_values();
  int apos = 0;
  int dpos = 0;
  int after_aa_val = do_atari_atari(other, &apos, &dpos, defense_points,
                                    NO_MOVE, 0, 0, nullptr);
  decrease_depth_values();
  popgo();
  if (after_aa_val == 0 || dpos == NO_MOVE)
    return 0;

  /* The combinations it had before, with no move forbidden: a forbidden
   * key move could make the baseline miss a combination that existed all
   * along.  (So the key move of the combination after the move is not
   * looked for: nothing here would use it.) */
  compute_aa_status(other, nullptr);
  compute_aa_values(other);
  int before_aa_val = do_atari_atari(other, nullptr, nullptr, nullptr,
                                     NO_MOVE, 0, 0, nullptr);
  if (after_aa_val <= before_aa_val)
    return 0;

  if (defense_moves) {
    compute_aa_status(other, safe_stones);
    compute_aa_values(other);
    memcpy(defense_moves, defense_points, POS_ARRAY_SIZE);
    /* The move itself cannot defend against what it allows (it is marked
     * when the attacker captures it and its retaking is an answer). */
    defense_moves[move] = 0;
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (!ON_BOARD1(pos) || !defense_moves[pos])
        continue;
      if (!trymove(pos, color, "atari_atari", NO_MOVE)) {
        defense_moves[pos] = 0;
        continue;
      }
      increase_depth_values();
      if (attack(pos, NULL))
        defense_moves[pos] = 0;
      else if (tryko(move, color, "atari_atari")) {
        increase_depth_values();
        if (do_atari_atari(other, nullptr, nullptr, nullptr, NO_MOVE, 0,
                           after_aa_val, nullptr) >= after_aa_val)
          defense_moves[pos] = 0;
        decrease_depth_values();
        popgo();
      }
      /* Otherwise the defence took the move's last liberty: the move can
       * no longer be played, so it cannot blunder; the defence works. */
      decrease_depth_values();
      popgo();
    }
  }
  return after_aa_val - before_aa_val;
}

void combinations(int color)
{
  int other = OTHER_COLOR(color);
  int save_verbose = verbose;

  /* Double threats: one move threatens two strings that cannot both be
   * saved. */
  for (int m = BOARDMIN; m < POS_ARRAY_SIZE; m++) {
    if (!ON_BOARD1(m))
      continue;
    int threats[10];
    int num = get_attack_threats(m, 10, threats);
    if (num < 2)
      continue;
    if (!trymove(m, color, "find_double_threats-A", NO_MOVE))
      continue;
    for (int i = 0; i < num - 1; i++)
      for (int j = i + 1; j < num; j++) {
        int x = threats[i];
        int y = threats[j];
        bool counts;
        if (board[x] == EMPTY || board[y] == EMPTY)
          counts = !attack(m, NULL);
        else
          counts = !defend_both(x, y);
        if (!counts)
          continue;
        if (verbose)
          gprintf("Double threat at %1m, either %1m or %1m attacked.\n", m,
                  x, y);
        add_either_move(m, PAIR_REASON_ATTACK, x, PAIR_REASON_ATTACK, y);
        remove_attack_threat_move(m, x);
        remove_attack_threat_move(m, y);
      }
    popgo();
  }

  if (verbose > 0)
    verbose--;
  if (save_verbose)
    gprintf("\nlooking for combination attacks ...\n");

  int attack_point = 0;
  int aa_val = atari_atari(color, &attack_point, nullptr, save_verbose);
  if (aa_val > 0) {
    if (save_verbose)
      gprintf("Combination attack for %C with size %d found at %1m\n", color,
              aa_val, attack_point);
    add_my_atari_atari_move(attack_point, aa_val);
  }

  char defense_moves[POS_ARRAY_SIZE];
  aa_val = atari_atari(other, &attack_point, defense_moves, save_verbose);
  if (aa_val > 0) {
    if (save_verbose)
      gprintf("Combination attack for %C with size %d found at %1m\n", other,
              aa_val, attack_point);
    for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
      if (!ON_BOARD1(pos) || !defense_moves[pos])
        continue;
      add_your_atari_atari_move(pos, aa_val);
      if (save_verbose)
        gprintf("- defense at %1m\n", pos);
    }
  }
  verbose = save_verbose;
}
