/* The move-reason store, its registrars, value setters and side tables. */

#include "engine/movegen/move_reasons.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/genmove.h"
#include "utils/mkutils.h"
#include "utils/random.h"

// Pool of reason records shared by all points. Each move[pos].reason slot holds an index into this
// pool, and next_reason is how many entries are in use. clear_move_reasons only rewinds the
// counter; old records are overwritten as new reasons arrive.
move_reason_record move_reasons[MAX_MOVE_REASONS];
int next_reason;
// Per-point value record, indexed by board position. It is reset only for on-board points.
move_value_record move[MOVE_POINTS];

// Shared by the either pairs and by the dragon-worm pairs of owl gain and loss reasons. The `what`
// of such a reason is an index into this table, not a board point.
target_pair_record either_data[MAX_EITHER];
int next_either;
target_pair_record all_data[MAX_ALL];
int next_all;

// Parallel arrays: entry k pairs conn_worm1[k] with conn_worm2[k]. Both hold worm origins with the
// smaller one first, so a pair has a single index whichever order it was given in.
int conn_worm1[MAX_CONNECTIONS];
int conn_worm2[MAX_CONNECTIONS];
int next_connection;

// Parallel arrays of dragon origin and worm origin. Entries are deduplicated in add_lunch and no
// move reason refers to them.
int lunch_dragon[MAX_LUNCHES];
int lunch_worm[MAX_LUNCHES];
int next_lunch;

// 0 means the point keeps its own value. Otherwise it is the point that receives its value, and
// add_replacement_move keeps this one step deep.
int replacement_map[MOVE_POINTS];
// For each move point, worm origins in fill order. The first 0 ends the list, which is why
// register and lookup both stop at it.
int known_good_attack_threats[MOVE_POINTS][MAX_ATTACK_THREATS];

int current_color;

// Neutral state for a point. The maximum fields start at NO_MAXIMUM_VALUE so the setters can only
// lower them, and every reason slot is -1 so the list reads as empty. random_draw gets a fresh
// number from mk_drand on each reset.
static void reset_move_value(move_value_record *m)
{
  m->value = 0.0f;
  m->redistributed_value = 0.0f;
  m->ko_bonus = 0.0f;
  m->territorial_value = 0.0f;
  m->strategic_value = 0.0f;
  m->shape_max_positive = 0.0f;
  m->shape_max_negative = 0.0f;
  m->shape_positive_count = 0;
  m->shape_negative_count = 0;
  m->followup_score = 0.0f;
  m->territorial_followup = 0.0f;
  m->reverse_followup_score = 0.0f;
  m->secondary_score = 0.0f;
  m->min_accepted_value = 0.0f;
  m->max_accepted_value = NO_MAXIMUM_VALUE;
  m->min_territory_value = 0.0f;
  m->max_territory_value = NO_MAXIMUM_VALUE;
  m->random_scale_factor = 1.0f;
  for (int k = 0; k < MAX_REASONS; k++)
    m->reason[k] = -1;
  m->move_is_safe = 0;
  m->threat_worthwhile = 0;
  m->random_draw = (float) mk_drand();
}

// Must run before any registration. Otherwise the reason lists would hold indices into a pool
// whose counter was rewound.
void clear_move_reasons(void)
{
  next_reason = 0;
  next_connection = 0;
  next_either = 0;
  next_all = 0;
  next_lunch = 0;

  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos))
      continue;
    reset_move_value(&move[pos]);
    replacement_map[pos] = 0;
  }

  // Covers every index in the array, including off-board points, so no slot keeps a stale
  // 0-terminated list.
  for (int pos = 0; pos < MOVE_POINTS; pos++)
    for (int k = 0; k < MAX_ATTACK_THREATS; k++)
      known_good_attack_threats[pos][k] = 0;
}

// Appends a (type, what) record for pos unless that pair is already listed there. The per-point
// list stays compact and ends at the first -1. A reason is silently dropped when the point's list
// or the global pool is full, and only a debug trace reports the drop.
void add_move_reason(int pos, int type, int what)
{
  ASSERT1(ON_BOARD1(pos), pos);
  // Only at stack depth 0 is the board the real position, so only then must pos be empty.
  if (stackp == 0)
    ASSERT1(board[pos] == EMPTY, pos);

  if (limit_search && !within_search_area(pos))
    return;

  int *list = move[pos].reason;
  int slot;
  // Stops at the first -1 or on a duplicate. If it falls through, slot is the first free place, or
  // MAX_REASONS when all slots are taken.
  for (slot = 0; slot < MAX_REASONS; slot++) {
    int r = list[slot];
    if (r < 0)
      break;
    if (move_reasons[r].type == type && move_reasons[r].what == what)
      return;
  }

  if (slot == MAX_REASONS) {
    if (debug & DEBUG_MOVE_REASONS)
      gprintf("Move reason at %1m (type=%d, what=%d) dropped because list full.\n",
              pos, type, what);
    return;
  }

  if (next_reason == MAX_MOVE_REASONS) {
    if (debug & DEBUG_MOVE_REASONS)
      gprintf("Move reason at %1m (type=%d, what=%d) dropped because global list full.\n",
              pos, type, what);
    return;
  }

  move_reasons[next_reason].type = type;
  move_reasons[next_reason].what = what;
  // Each new record starts with status 0.
  move_reasons[next_reason].status = 0;
  list[slot] = next_reason;
  next_reason++;
}

/* ---- Pair tables -------------------------------------------------- */

/* A worm that can be captured and has no defence. */
static int capturable_without_defense(int str)
{
  // Index 0 of each code list decides the case. A nonzero attack code means some attack exists,
  // and a zero defense code means no defence was found.
  return worm[str].attack_code_list[0] != 0 && worm[str].defense_code_list[0] == 0;
}

/* The index of the pair in a target-pair table, appended when absent;
 * -1 when the table is full.  With match_codes 0 the reason codes are
 * not compared. */
static int find_pair(target_pair_record *table, int *count, int capacity,
                     int match_codes, int reason1, int target1,
                     int reason2, int target2)
{
  for (int k = 0; k < *count; k++) {
    if (table[k].target1 != target1 || table[k].target2 != target2)
      continue;
    if (match_codes && (table[k].reason1 != reason1 || table[k].reason2 != reason2))
      continue;
    return k;
  }
  if (*count >= capacity)
    return -1;
  // Reached only when no entry matched and there is room. The new index is the old count, e.g.
  // count 3 gives index 3 and leaves count at 4.
  int k = (*count)++;
  /* Pairs without codes get 0 so that a later coded lookup never takes
   * them for its own. */
  table[k].reason1 = match_codes ? reason1 : 0;
  table[k].reason2 = match_codes ? reason2 : 0;
  table[k].target1 = target1;
  table[k].target2 = target2;
  return k;
}

static void trace_table_full(int pos, int type, const char *table)
{
  if (debug & DEBUG_MOVE_REASONS)
    gprintf("Move reason at %1m (type=%d) dropped because the %s table is full.\n",
            pos, type, table);
}

/* Registers a pair reason of the either or all kind. */
static void add_pair_move(int pos, int type, int code, target_pair_record *table,
                          int *count, int capacity, const char *name,
                          int target1, int target2)
{
  // Orders by origin so the pair (B, A) reuses the entry of (A, B). For example, origins 45 and 30
  // become a=30, b=45.
  int a = worm[target1].origin;
  int b = worm[target2].origin;
  if (a > b) {
    int t = a;
    a = b;
    b = t;
  }
  int index = find_pair(table, count, capacity, 1, code, a, code, b);
  if (index < 0) {
    trace_table_full(pos, type, name);
    return;
  }
  add_move_reason(pos, type, index);
}

void add_either_move(int pos, int reason1, int target1, int reason2, int target2)
{
  ASSERT1(ON_BOARD1(target1), target1);
  ASSERT1(ON_BOARD1(target2), target2);
  // Checked before the asserts, so an identical pair is ignored whatever its reason codes are.
  if (reason1 == reason2 && target1 == target2)
    return;
  // Either moves take reason code 1 only. The stored code is the constant PAIR_REASON_ATTACK for
  // both halves.
  ASSERT1(reason1 == 1, target1);
  ASSERT1(reason2 == 1, target2);

  /* Attacking either of two worms says nothing new when one of them can
   * be taken anyway. */
  if (capturable_without_defense(target1) || capturable_without_defense(target2))
    return;

  add_pair_move(pos, REASON_EITHER, PAIR_REASON_ATTACK, either_data, &next_either,
                MAX_EITHER, "either", target1, target2);
}

void add_all_move(int pos, int reason1, int target1, int reason2, int target2)
{
  ASSERT1(ON_BOARD1(target1), target1);
  ASSERT1(ON_BOARD1(target2), target2);
  if (reason1 == reason2 && target1 == target2)
    return;
  ASSERT1(reason1 == 2, target1);
  ASSERT1(reason2 == 2, target2);

  add_pair_move(pos, REASON_ALL, PAIR_REASON_DEFENSE, all_data, &next_all,
                MAX_ALL, "all", target1, target2);
}

/* A gain or loss pair: a dragon and a worm, reason codes unused. */
static void add_dragon_worm_move(int pos, int type, int dragon_origin, int worm_point)
{
  // The dragon stays first and the worm second, with no reordering. Entries are written with codes
  // 0.
  int index = find_pair(either_data, &next_either, MAX_EITHER, 0,
                        0, dragon_origin, 0, worm_point);
  if (index < 0) {
    trace_table_full(pos, type, "either");
    return;
  }
  add_move_reason(pos, type, index);
}

// Shared by connection and cut reasons, so both kinds of reason for the same two worms point to
// the same index. Returns -1 only when the pair is absent and the table is full.
int find_connection(int w1, int w2)
{
  int a = worm[w1].origin;
  int b = worm[w2].origin;
  if (a > b) {
    int t = a;
    a = b;
    b = t;
  }
  for (int k = 0; k < next_connection; k++)
    if (conn_worm1[k] == a && conn_worm2[k] == b)
      return k;
  if (next_connection >= MAX_CONNECTIONS)
    return -1;
  conn_worm1[next_connection] = a;
  conn_worm2[next_connection] = b;
  return next_connection++;
}

void add_connection_move(int pos, int w1, int w2)
{
  ASSERT1(ON_BOARD1(w1), w1);
  ASSERT1(ON_BOARD1(w2), w2);
  ASSERT1(worm[w1].color == worm[w2].color, w1);
  // Two stones of one worm need no connecting or cutting.
  if (worm[w1].origin == worm[w2].origin)
    return;

  int index = find_connection(w1, w2);
  if (index < 0) {
    trace_table_full(pos, REASON_CONNECTION, "connection");
    return;
  }
  add_move_reason(pos, REASON_CONNECTION, index);
}

void add_cut_move(int pos, int w1, int w2)
{
  ASSERT1(ON_BOARD1(w1), w1);
  ASSERT1(ON_BOARD1(w2), w2);
  ASSERT1(worm[w1].color == worm[w2].color, w1);
  if (worm[w1].origin == worm[w2].origin)
    return;

  int index = find_connection(w1, w2);
  if (index < 0) {
    trace_table_full(pos, REASON_CUT, "connection");
    return;
  }
  /* Cutting off a worm that is lost anyway is no reason. */
  if (capturable_without_defense(w1) || capturable_without_defense(w2))
    return;
  add_move_reason(pos, REASON_CUT, index);
}

void add_lunch(int eater, int food)
{
  ASSERT1(ON_BOARD1(eater), eater);
  ASSERT1(ON_BOARD1(food), food);
  // Both ends are reduced to origins so any stone of the same dragon and worm finds the earlier
  // entry.
  int d = dragon[eater].origin;
  int w = worm[food].origin;
  for (int k = 0; k < next_lunch; k++)
    if (lunch_dragon[k] == d && lunch_worm[k] == w)
      return;
  if (next_lunch >= MAX_LUNCHES) {
    if (debug & DEBUG_MOVE_REASONS)
      gprintf("Lunch %1m of %1m dropped because the lunch table is full.\n", w, d);
    return;
  }
  lunch_dragon[next_lunch] = d;
  lunch_worm[next_lunch] = w;
  next_lunch++;
}

/* ---- Registrars --------------------------------------------------- */

void add_attack_move(int pos, int ww, int code)
{
  ASSERT1(ON_BOARD1(ww), ww);
  // Using the origin lets add_move_reason treat reasons against different stones of one worm as
  // duplicates. Codes other than WIN, KO_A and KO_B register nothing.
  ww = worm[ww].origin;
  if (code == WIN)
    add_move_reason(pos, REASON_ATTACK, ww);
  else if (code == KO_A)
    add_move_reason(pos, REASON_ATTACK_GOOD_KO, ww);
  else if (code == KO_B)
    add_move_reason(pos, REASON_ATTACK_BAD_KO, ww);
}

void add_defense_move(int pos, int ww, int code)
{
  ASSERT1(ON_BOARD1(ww), ww);
  ww = worm[ww].origin;
  if (code == WIN)
    add_move_reason(pos, REASON_DEFENSE, ww);
  else if (code == KO_A)
    add_move_reason(pos, REASON_DEFENSE_GOOD_KO, ww);
  else if (code == KO_B)
    add_move_reason(pos, REASON_DEFENSE_BAD_KO, ww);
}

void add_attack_threat_move(int pos, int ww)
{
  ASSERT1(ON_BOARD1(ww), ww);
  add_move_reason(pos, REASON_ATTACK_THREAT, worm[ww].origin);
}

void add_defense_threat_move(int pos, int ww)
{
  ASSERT1(ON_BOARD1(ww), ww);
  add_move_reason(pos, REASON_DEFENSE_THREAT, worm[ww].origin);
}

static void add_dragon_reason(int pos, int type, int dr)
{
  ASSERT1(ON_BOARD1(dr), dr);
  add_move_reason(pos, type, dragon[dr].origin);
}

void add_semeai_move(int pos, int dr)
{
  add_dragon_reason(pos, REASON_SEMEAI, dr);
}

void add_semeai_threat(int pos, int dr)
{
  add_dragon_reason(pos, REASON_SEMEAI_THREAT, dr);
}

void add_expand_territory_move(int pos)
{
  add_move_reason(pos, REASON_EXPAND_TERRITORY, 0);
}

void add_expand_moyo_move(int pos)
{
  add_move_reason(pos, REASON_EXPAND_MOYO, 0);
}

void add_invasion_move(int pos)
{
  add_move_reason(pos, REASON_INVASION, 0);
}

void add_antisuji_move(int pos)
{
  add_move_reason(pos, REASON_ANTISUJI, 0);
}

void add_strategical_attack_move(int pos, int dr)
{
  add_dragon_reason(pos, REASON_STRATEGICAL_ATTACK, dr);
}

void add_strategical_defense_move(int pos, int dr)
{
  add_dragon_reason(pos, REASON_STRATEGICAL_DEFENSE, dr);
}

void add_owl_attack_move(int pos, int dr, int kworm, int code)
{
  ASSERT1(ON_BOARD1(dr), dr);
  int origin = dragon[dr].origin;
  if (code == WIN)
    add_move_reason(pos, REASON_OWL_ATTACK, origin);
  else if (code == KO_A)
    add_move_reason(pos, REASON_OWL_ATTACK_GOOD_KO, origin);
  else if (code == KO_B)
    add_move_reason(pos, REASON_OWL_ATTACK_BAD_KO, origin);
  else if (code == GAIN) {
    ASSERT1(ON_BOARD1(kworm), kworm);
    // kworm is passed as given, not reduced to its worm origin, unlike target2 in add_loss_move.
    add_dragon_worm_move(pos, REASON_OWL_ATTACK_GAIN, origin, kworm);
  }
}

void add_owl_defense_move(int pos, int dr, int code)
{
  ASSERT1(ON_BOARD1(dr), dr);
  int origin = dragon[dr].origin;
  if (code == WIN)
    add_move_reason(pos, REASON_OWL_DEFENSE, origin);
  else if (code == KO_A)
    add_move_reason(pos, REASON_OWL_DEFENSE_GOOD_KO, origin);
  else if (code == KO_B)
    add_move_reason(pos, REASON_OWL_DEFENSE_BAD_KO, origin);
}

void add_loss_move(int pos, int dr, int target2)
{
  ASSERT1(ON_BOARD1(dr), dr);
  ASSERT1(target2 != NO_MOVE, pos);
  add_dragon_worm_move(pos, REASON_OWL_DEFENSE_LOSS, dragon[dr].origin,
                       worm[target2].origin);
}

void add_owl_uncertain_defense_move(int pos, int dr)
{
  add_dragon_reason(pos, REASON_OWL_UNCERTAIN_DEFENSE, dr);
}

void add_owl_uncertain_attack_move(int pos, int dr)
{
  add_dragon_reason(pos, REASON_OWL_UNCERTAIN_ATTACK, dr);
}

void add_owl_prevent_threat_move(int pos, int dr)
{
  add_dragon_reason(pos, REASON_OWL_PREVENT_THREAT, dr);
}

void add_owl_attack_threat_move(int pos, int dr, int unused)
{
  (void) unused;
  add_dragon_reason(pos, REASON_OWL_ATTACK_THREAT, dr);
  // The flag is set even when add_move_reason dropped the reason because a list was full.
  move[pos].threat_worthwhile = 1;
}

void add_owl_defense_threat_move(int pos, int dr, int unused)
{
  (void) unused;
  add_dragon_reason(pos, REASON_OWL_DEFENSE_THREAT, dr);
  move[pos].threat_worthwhile = 1;
}

void add_my_atari_atari_move(int pos, int size)
{
  // Here `what` carries the size, not a board point, so two calls with equal size at one point
  // count as a duplicate.
  add_move_reason(pos, REASON_MY_ATARI_ATARI, size);
}

void add_your_atari_atari_move(int pos, int size)
{
  add_move_reason(pos, REASON_YOUR_ATARI_ATARI, size);
}

void add_worthwhile_threat_move(int pos)
{
  ASSERT1(ON_BOARD1(pos), pos);
  move[pos].threat_worthwhile = 1;
}

/* ---- Value setters ------------------------------------------------ */

void add_shape_value(int pos, float value)
{
  ASSERT1(ON_BOARD1(pos), pos);
  move_value_record *m = &move[pos];
  if (value > 0.0f) {
    if (value > m->shape_max_positive)
      m->shape_max_positive = value;
    m->shape_positive_count++;
  }
  else if (value < 0.0f) {
    if (-value > m->shape_max_negative)
      m->shape_max_negative = -value;
    m->shape_negative_count++;
  }
}

void add_followup_value(int pos, float value)
{
  ASSERT1(ON_BOARD1(pos), pos);
  // Keeps the maximum seen. Since the score starts at 0, values of 0 or below never change it.
  if (value > move[pos].followup_score)
    move[pos].followup_score = value;
}

void add_reverse_followup_value(int pos, float value)
{
  ASSERT1(ON_BOARD1(pos), pos);
  if (value > move[pos].reverse_followup_score)
    move[pos].reverse_followup_score = value;
}

// Raises the floor only. Returns 1 when the value was raised: from 0, setting 3 returns 1, then
// setting 2 returns 0.
int set_minimum_move_value(int pos, float value)
{
  ASSERT1(ON_BOARD1(pos), pos);
  if (value > move[pos].min_accepted_value) {
    move[pos].min_accepted_value = value;
    return 1;
  }
  return 0;
}

void set_maximum_move_value(int pos, float value)
{
  ASSERT1(ON_BOARD1(pos), pos);
  // Can only lower the cap from NO_MAXIMUM_VALUE.
  if (value < move[pos].max_accepted_value)
    move[pos].max_accepted_value = value;
}

void set_minimum_territorial_value(int pos, float value)
{
  ASSERT1(ON_BOARD1(pos), pos);
  if (value > move[pos].min_territory_value)
    move[pos].min_territory_value = value;
}

void set_maximum_territorial_value(int pos, float value)
{
  ASSERT1(ON_BOARD1(pos), pos);
  if (value < move[pos].max_territory_value)
    move[pos].max_territory_value = value;
}

/* ---- Point redistribution ----------------------------------------- */

void add_replacement_move(int from, int to)
{
  ASSERT1(ON_BOARD1(from), from);
  ASSERT1(ON_BOARD1(to), to);

  // An occupied from point is ignored without asserting, while the to point must be empty.
  if (board[from] != EMPTY)
    return;
  ASSERT1(board[to] == EMPTY, to);
  // A point keeps its first replacement. Later calls for it are ignored.
  if (replacement_map[from] != 0)
    return;

  if (verbose)
    gprintf("Move at %1m is replaced by %1m.\n", from, to);

  // Follows the to point's own replacement so that chains resolve in one step. With map[B]=C, the
  // call A→B stores map[A]=C.
  int target = replacement_map[to] ? replacement_map[to] : to;
  // A cycle is refused and reported even without verbose output. For example, with map[A]=C, the
  // call C→A finds target C, which equals from.
  if (target == from) {
    gprintf("Cyclic point redistribution detected.\n");
    return;
  }

  replacement_map[from] = target;
  /* Keep the map flat: whatever went to `from` now goes to `target`. */
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (ON_BOARD(pos) && replacement_map[pos] == from)
      replacement_map[pos] = target;
}

/* ---- Good attack threats ------------------------------------------ */

void register_good_attack_threat(int move_pos, int target)
{
  ASSERT1(ON_BOARD1(move_pos), move_pos);
  ASSERT1(ON_BOARD1(target), target);
  ASSERT1(IS_STONE(worm[target].color), target);
  int origin = worm[target].origin;
  int *slots = known_good_attack_threats[move_pos];
  for (int k = 0; k < MAX_ATTACK_THREATS; k++) {
    if (slots[k] == origin)
      return;
    if (slots[k] == 0) {
      slots[k] = origin;
      return;
    }
  }
}

// Compares origins, so any stone of a registered worm is found.
int is_known_good_attack_threat(int move_pos, int target)
{
  ASSERT1(ON_BOARD1(move_pos), move_pos);
  ASSERT1(ON_BOARD1(target), target);
  int origin = worm[target].origin;
  const int *slots = known_good_attack_threats[move_pos];
  for (int k = 0; k < MAX_ATTACK_THREATS && slots[k] != 0; k++)
    if (slots[k] == origin)
      return 1;
  return 0;
}

// Removes the first ATTACK_THREAT reason against the worm's origin by moving the last entry into
// its slot. For example, the list [4,7,9,-1] with a match at slot 0 becomes [9,7,-1,-1]. The
// pooled record itself is left in place.
void remove_attack_threat_move(int pos, int ww)
{
  ASSERT1(ON_BOARD1(pos), pos);
  ASSERT1(ON_BOARD1(ww), ww);
  int origin = worm[ww].origin;
  int *list = move[pos].reason;

  int found = -1;
  int last = -1;
  for (int k = 0; k < MAX_REASONS && list[k] >= 0; k++) {
    const move_reason_record &r = move_reasons[list[k]];
    if (found < 0 && r.type == REASON_ATTACK_THREAT && r.what == origin)
      found = k;
    last = k;
  }
  if (found < 0)
    return;
  list[found] = list[last];
  list[last] = -1;
}

// Copies the `what` of each reason of the given kind in list order into threats, stopping at
// max_threats. Returns how many were written, which is 0 when none match.
static int get_threats(int pos, int kind, int max_threats, int threats[])
{
  ASSERT1(ON_BOARD1(pos), pos);
  int count = 0;
  const int *list = move[pos].reason;
  for (int k = 0; k < MAX_REASONS && list[k] >= 0 && count < max_threats; k++)
    if (move_reasons[list[k]].type == kind)
      threats[count++] = move_reasons[list[k]].what;
  return count;
}

int get_attack_threats(int pos, int max_threats, int threats[])
{
  return get_threats(pos, REASON_ATTACK_THREAT, max_threats, threats);
}

int get_defense_threats(int pos, int max_threats, int threats[])
{
  return get_threats(pos, REASON_DEFENSE_THREAT, max_threats, threats);
}
