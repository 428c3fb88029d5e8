// The owl entry points: what the rest of the engine asks the owl reader
// about a dragon, at stackp 0.  Each one restarts the owl stack at its
// bottom frame, consults the persistent owl cache first and fills it
// afterwards, so that an answer found once is reused in later positions
// while its reading area is unchanged.
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/owl/owl_internal.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "patterns/db/databases.h"
#include "utils/mkutils.h"

namespace {

// Reading nodes and time of one entry-point call, for the persistent
// cache's cost and the performance trace.
struct CallCost {
  uint64_t reading_nodes_before;
  int owl_nodes_before;
  double start;
  CallCost()
      : reading_nodes_before(get_reading_node_counter()),
        owl_nodes_before(global_owl_node_counter),
        start((debug & DEBUG_OWL_PERFORMANCE) ? mk_cputime() : 0.0)
  {
  }
  int reading_nodes() const
  {
    return (int) (get_reading_node_counter() - reading_nodes_before);
  }
  int owl_nodes() const { return global_owl_node_counter - owl_nodes_before; }
  double seconds() const { return mk_cputime() - start; }
};

// The frame of a top-level call for the dragon at target (and target2),
// with its lunches and its eye spaces.
struct owl_frame_record *top_level_frame(int target, int target2)
{
  struct owl_frame_record *owl;
  init_owl(&owl, target, target2, NO_MOVE, 1, nullptr);
  if (!owl->lunches_are_current)
    owl_find_lunches(owl);
  current_owl_data = owl;
  other_owl_data = nullptr;
  if (owl->color == BLACK)
    make_domains(owl->eye, nullptr, 1);
  else
    make_domains(nullptr, owl->eye, 1);
  return owl;
}

// Unconditional death lets the opponent play any number of moves in a
// row, so it ignores ko: a dragon whose opponent's stone beside it can be
// taken as a ko may still get a ko eye there (a lone first-line stone in
// atari under the dragon), and one that has taken it holds the ko eye
// until the opponent takes back (an empty point beside the dragon where
// the opponent's move would be a ko capture).  Such a dragon is read, not
// given up.
int dead_without_ko(int target)
{
  if (worm[target].unconditional_life_status != DEAD)
    return 0;
  int color = board[target];
  int other = OTHER_COLOR(color);
  int origin = dragon[target].origin;
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++) {
    if (!ON_BOARD(pos) || board[pos] != color
        || (dragon[pos].origin != origin && !same_string(pos, target)))
      continue;
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (board[n] == EMPTY && is_ko(n, other, nullptr))
        return 0;
      if (board[n] != other || countlib(n) != 1)
        continue;
      int lib;
      findlib(n, 1, &lib);
      if (is_ko(lib, color, nullptr))
        return 0;
    }
  }
  return 1;
}

int goal_worm_point(int wid)
{
  if (wid < 0 || wid >= MAX_GOAL_WORMS)
    return NO_MOVE;
  return owl_goal_worm[wid];
}

void set_int(int *out, int value)
{
  if (out)
    *out = value;
}

int confirmation_code(int acode)
{
  if (acode == 0)
    return WIN;
  if (acode == GAIN)
    return LOSS;
  return 0;
}

}  // namespace

namespace {

// owl_attack and owl_defend: the same top-level read for either side.  A
// dragon dead without ko is answered at once (killed without a move,
// saved by none), a persistent-cache hit next; otherwise the search of
// the routine's side runs on a fresh frame and its answer is cached.
int owl_top_level(enum routine_id routine, int target, int *point,
                  int *certain, int *kworm)
{
  int attacking = routine == OWL_ATTACK;
  const char *name = attacking ? "owl_attack" : "owl_defend";
  CallCost cost;
  result_certain = 1;
  if (dead_without_ko(target)) {
    set_int(point, NO_MOVE);
    set_int(kworm, NO_MOVE);
    set_int(certain, 1);
    return attacking ? WIN : 0;
  }

  int result = 0;
  int move = NO_MOVE;
  int worm_point = NO_MOVE;
  int is_certain = 1;
  if (search_persistent_owl_cache(routine, target, 0, 0, &result, &move,
                                  &worm_point, &is_certain)) {
    set_int(point, move);
    set_int(kworm, worm_point);
    set_int(certain, is_certain);
    return result;
  }

  if (verbose)
    gprintf("%s %1m\n", name, target);
  struct owl_frame_record *owl = top_level_frame(target, NO_MOVE);
  int wid = NO_GOAL_WORM;
  prepare_goal_list(target, owl, owl_goal_worm, &goal_worms_computed, kworm,
                    1);
  {
    OwlQuestionLevels levels(attacking ? stackp : -1, attacking ? -1 : stackp);
    if (attacking)
      result = do_owl_attack(target, &move, &wid, owl, 0);
    else
      result = do_owl_defend(target, &move, &wid, owl, 0);
  }
  worm_point = goal_worm_point(wid);
  goal_worms_computed = 0;

  if (debug & DEBUG_OWL_PERFORMANCE)
    gprintf("%s %1m, result %d %1m (%d, %d nodes, %f seconds)\n", name,
            target, result, move, cost.owl_nodes(), cost.reading_nodes(),
            cost.seconds());
  store_persistent_owl_cache(routine, target, 0, 0, result, move,
                             worm_point, result_certain, cost.reading_nodes(),
                             owl->goal, owl->color);
  set_int(point, move);
  set_int(kworm, worm_point);
  set_int(certain, result_certain);
  return result;
}

}  // namespace

int owl_attack(int target, int *attack_point, int *certain, int *kworm)
{
  return owl_top_level(OWL_ATTACK, target, attack_point, certain, kworm);
}

int owl_defend(int target, int *defense_point, int *certain, int *kworm)
{
  return owl_top_level(OWL_DEFEND, target, defense_point, certain, kworm);
}

int owl_does_attack(int move, int target, int *kworm)
{
  CallCost cost;
  result_certain = 1;
  set_int(kworm, NO_MOVE);
  if (worm[target].unconditional_life_status == ALIVE)
    return 0;
  int origin = dragon[target].origin;
  int color = board[target];
  int other = OTHER_COLOR(color);

  int result = 0;
  int worm_point = NO_MOVE;
  if (search_persistent_owl_cache(OWL_DOES_ATTACK, move, origin, 0, &result,
                                  &worm_point, nullptr, nullptr)) {
    set_int(kworm, worm_point);
    return result;
  }

  if (verbose)
    gprintf("owl_does_attack %1m %1m(%1m)\n", move, target, origin);
  struct owl_frame_record *owl;
  init_owl(&owl, target, NO_MOVE, NO_MOVE, 1, nullptr);
  int query_level = stackp;
  if (!trymove(move, other, "owl_does_attack", target))
    return 0;

  int defense = 0;
  if (search_persistent_owl_cache(OWL_DEFEND, origin, 0, 0, &defense,
                                  nullptr, nullptr, nullptr)) {
    popgo();
    return WIN - defense;
  }

  owl_update_boundary_marks(move, owl);
  if (board[target] == EMPTY)
    result = WIN;
  else {
    int wid = NO_GOAL_WORM;
    prepare_goal_list(target, owl, owl_goal_worm, &goal_worms_computed,
                      kworm, 0);
    {
      OwlQuestionLevels levels(query_level, -1);
      result = WIN - do_owl_defend(target, nullptr, &wid, owl, 0);
    }
    worm_point = goal_worm_point(wid);
    goal_worms_computed = 0;
  }
  owl->lunches_are_current = 0;
  popgo();

  if (debug & DEBUG_OWL_PERFORMANCE)
    gprintf("owl_does_attack %1m %1m(%1m), result %d (%d, %d nodes, %f seconds)\n",
            move, target, origin, result, cost.owl_nodes(),
            cost.reading_nodes(), cost.seconds());
  store_persistent_owl_cache(OWL_DOES_ATTACK, move, origin, 0, result,
                             worm_point, 0, result_certain,
                             cost.reading_nodes(), owl->goal, color);
  set_int(kworm, worm_point);
  return result;
}

int owl_does_defend(int move, int target, int *kworm)
{
  CallCost cost;
  result_certain = 1;
  set_int(kworm, NO_MOVE);
  if (dead_without_ko(target))
    return 0;
  int origin = dragon[target].origin;
  int color = board[target];

  int result = 0;
  int worm_point = NO_MOVE;
  if (search_persistent_owl_cache(OWL_DOES_DEFEND, move, origin, 0, &result,
                                  &worm_point, nullptr, nullptr)) {
    set_int(kworm, worm_point);
    return result;
  }

  if (verbose)
    gprintf("owl_does_defend %1m %1m(%1m)\n", move, target, origin);
  int query_level = stackp;
  if (!trymove(move, color, "owl_does_defend", target))
    return 0;
  int attack_code = 0;
  if (search_persistent_owl_cache(OWL_ATTACK, origin, 0, 0, &attack_code,
                                  nullptr, nullptr, nullptr)) {
    popgo();
    return WIN - attack_code;
  }

  struct owl_frame_record *owl;
  init_owl(&owl, target, NO_MOVE, move, 1, nullptr);
  // The defender's stone joins the goal even where it does not touch it
  // yet (a stone on the far side of the eye space): the owl's own search
  // adds the stones of its defence moves so, and owl_does_defend of the
  // move owl_defend answers must read that move as owl_defend did.
  owl_update_goal(move, GOAL_ADD_SUPERSTRING, NO_MOVE, owl, 0);
  int wid = NO_GOAL_WORM;
  prepare_goal_list(target, owl, owl_goal_worm, &goal_worms_computed, kworm,
                    0);
  // The attacker answers the move as in owl_defend's reading of it.
  {
    OwlQuestionLevels levels(-1, query_level);
    result = WIN - do_owl_attack(target, nullptr, &wid, owl, 0);
  }
  worm_point = goal_worm_point(wid);
  goal_worms_computed = 0;
  owl->lunches_are_current = 0;
  popgo();

  if (debug & DEBUG_OWL_PERFORMANCE)
    gprintf("owl_does_defend %1m %1m(%1m), result %d (%d, %d nodes, %f seconds)\n",
            move, target, origin, result, cost.owl_nodes(),
            cost.reading_nodes(), cost.seconds());
  store_persistent_owl_cache(OWL_DOES_DEFEND, move, origin, 0, result,
                             worm_point, 0, result_certain,
                             cost.reading_nodes(), owl->goal, color);
  set_int(kworm, worm_point);
  return result;
}

int owl_confirm_safety(int move, int target, int *defense_point, int *kworm)
{
  CallCost cost;
  result_certain = 1;
  set_int(defense_point, NO_MOVE);
  set_int(kworm, NO_MOVE);
  if (dead_without_ko(target))
    return 0;
  int origin = dragon[target].origin;
  int color = board[target];

  int result = 0;
  int answer = NO_MOVE;
  int worm_point = NO_MOVE;
  if (search_persistent_owl_cache(OWL_CONFIRM_SAFETY, move, origin, 0,
                                  &result, &answer, &worm_point, nullptr)) {
    set_int(defense_point, answer);
    set_int(kworm, worm_point);
    return result;
  }

  if (verbose)
    gprintf("owl_confirm_safety %1m %1m(%1m)\n", move, target, origin);
  if (!trymove(move, color, "owl_confirm_safety", target))
    return 0;
  int attack_code = 0;
  if (search_persistent_owl_cache(OWL_ATTACK, origin, 0, 0, &attack_code,
                                  &answer, &worm_point, nullptr)) {
    popgo();
    set_int(defense_point, answer);
    set_int(kworm, worm_point);
    return confirmation_code(attack_code);
  }

  struct owl_frame_record *owl;
  init_owl(&owl, target, NO_MOVE, move, 1, nullptr);
  int wid = NO_GOAL_WORM;
  prepare_goal_list(target, owl, owl_goal_worm, &goal_worms_computed, kworm,
                    0);
  int acode = do_owl_attack(target, &answer, &wid, owl, 0);
  result = confirmation_code(acode);
  worm_point = goal_worm_point(wid);
  goal_worms_computed = 0;
  owl->lunches_are_current = 0;
  popgo();

  if (debug & DEBUG_OWL_PERFORMANCE)
    gprintf("owl_confirm_safety %1m %1m(%1m), result %d %1m (%d, %d nodes, %f seconds)\n",
            move, target, origin, result, answer, cost.owl_nodes(),
            cost.reading_nodes(), cost.seconds());
  store_persistent_owl_cache(OWL_CONFIRM_SAFETY, move, origin, 0, result,
                             answer, worm_point, result_certain,
                             cost.reading_nodes(), owl->goal, color);
  set_int(defense_point, answer);
  set_int(kworm, worm_point);
  return result;
}

int owl_connection_defends(int move, int target1, int target2)
{
  CallCost cost;
  result_certain = 1;
  int color = board[target1];
  ASSERT1(board[target2] == color, target2);
  if (dead_without_ko(target1) || dead_without_ko(target2))
    return 0;

  int result = 0;
  if (search_persistent_owl_cache(OWL_CONNECTION_DEFENDS, move, target1,
                                  target2, &result, nullptr, nullptr,
                                  nullptr))
    return result;

  if (verbose)
    gprintf("owl_connection_defends %1m %1m %1m\n", move, target1, target2);
  struct owl_frame_record *owl;
  init_owl(&owl, target1, target2, NO_MOVE, 1, nullptr);
  if (trymove(move, color, "owl_connection_defends", target1)) {
    owl_update_goal(move, GOAL_ADD_SUPERSTRING_IF_TOUCHING, NO_MOVE, owl, 0);
    if (!do_owl_attack(move, nullptr, nullptr, owl, 0))
      result = WIN;
    owl->lunches_are_current = 0;
    popgo();
  }

  if (debug & DEBUG_OWL_PERFORMANCE)
    gprintf("owl_conn_defends %1m %1m %1m, result %d (%d, %d nodes, %f seconds)\n",
            move, target1, target2, result, cost.owl_nodes(),
            cost.reading_nodes(), cost.seconds());
  store_persistent_owl_cache(OWL_CONNECTION_DEFENDS, move, target1, target2,
                             result, 0, 0, result_certain,
                             cost.reading_nodes(), owl->goal, color);
  return result;
}

int owl_substantial(int str)
{
  CallCost cost;
  result_certain = 1;
  struct owl_frame_record *owl = owl_bottom_frame();
  int color = OTHER_COLOR(board[str]);
  owl->color = color;
  owl->copied_from = nullptr;
  local_owl_node_counter = 0;
  ASSERT1(stackp == 0, str);

  if (countstones(str) > 6)
    return 1;
  if (countlib(str) > 10)
    return 0;

  memset(owl->goal, 0, sizeof(owl->goal));
  int adj[MAXCHAIN];
  int n = chainlinks(str, adj);
  for (int r = 0; r < n; r++) {
    if (dragon[adj[r]].status == ALIVE)
      return 1;
    mark_dragon(adj[r], owl->goal, 1);
  }

  int result = 0;
  if (search_persistent_owl_cache(OWL_SUBSTANTIAL, str, 0, 0, &result,
                                  nullptr, nullptr, nullptr))
    return result;

  int libs[10];
  int liberties = findlib(str, 10, libs);
  int played = 0;
  int filled = 1;
  for (int k = 0; k < liberties; k++) {
    if (trymove(libs[k], color, nullptr, NO_MOVE)) {
      played++;
    }
    else if (k + 1 < liberties
             && trymove(libs[k + 1], color, nullptr, NO_MOVE)) {
      played++;
      int swap = libs[k];
      libs[k] = libs[k + 1];
      libs[k + 1] = swap;
    }
    else {
      filled = 0;
      break;
    }
    if (level >= 8)
      increase_depth_values();
    owl->goal[libs[k]] = 1;
  }

  if (filled) {
    compute_owl_escape_values(owl);
    owl_mark_boundary(owl);
    owl->lunches_are_current = 0;
    result = do_owl_attack(libs[0], nullptr, nullptr, owl, 0) ? 0 : 1;
  }
  for (int k = 0; k < played; k++) {
    popgo();
    if (level >= 8)
      decrease_depth_values();
  }
  if (!filled)
    return 0;

  if (debug & DEBUG_OWL_PERFORMANCE)
    gprintf("owl_substantial %1m, result %d (%d, %d nodes, %f seconds)\n",
            str, result, cost.owl_nodes(), cost.reading_nodes(),
            cost.seconds());
  store_persistent_owl_cache(OWL_SUBSTANTIAL, str, 0, 0, result, 0, 0,
                             result_certain, cost.reading_nodes(), owl->goal,
                             color);
  return result;
}

// A move of one side after which that side's owl reading succeeds: for
// the attacker (OWL_THREATEN_ATTACK) a move after which the dragon can be
// killed, for the defender (OWL_THREATEN_DEFENSE) one after which it
// lives.  The two read alike; they differ in the shape database, in the
// part of the frame a failed try restores and in what a success answers.
static int owl_threaten(enum routine_id routine, int target, int *move1,
                        int *move2_out)
{
  const bool attack = routine == OWL_THREATEN_ATTACK;
  const char *name = attack ? "owl_threaten_attack" : "owl_threaten_defense";
  CallCost cost;
  result_certain = 1;
  ASSERT1(stackp == 0, target);
  int color = board[target];
  int mover = attack ? OTHER_COLOR(color) : color;
  int result = 0;
  int move = NO_MOVE;
  int move2 = NO_MOVE;
  if (!attack && dead_without_ko(target))
    return 0;
  if (search_persistent_owl_cache(routine, target, 0, 0, &result, &move,
                                  &move2, nullptr)) {
    set_int(move1, move);
    set_int(move2_out, move2);
    return result;
  }

  if (verbose)
    gprintf("%s %1m\n", name, target);
  struct owl_frame_record *owl = top_level_frame(target, NO_MOVE);
  // What a failed try restores: the boundary marks for the attacker, the
  // goal for the defender.
  char *kept = attack ? owl->boundary : owl->goal;
  char saved[POS_ARRAY_SIZE];
  memcpy(saved, kept, sizeof(saved));

  struct owl_move_record moves[MAX_MOVES];
  struct owl_pattern_list_record shape_patterns;
  shape_patterns.initialized = 0;
  owl_shapes(&shape_patterns, moves, mover, owl,
             attack ? &owl_attackpat_db : &owl_defendpat_db);
  for (int k = 0; k < MAX_MOVES && !result; k++) {
    current_owl_data = owl;
    if (!get_next_move_from_list(&shape_patterns, mover, moves, 1))
      break;
    int mpos = moves[k].pos;
    if (mpos == NO_MOVE || moves[k].value <= 0)
      continue;
    if (!trymove(mpos, mover, moves[k].name, target))
      continue;
    owl->lunches_are_current = 0;
    int second = NO_MOVE;
    if (!attack) {
      owl_update_goal(mpos, moves[k].same_dragon, moves[k].lunch, owl, 0);
      if (do_owl_defend(target, &second, nullptr, owl, 0) == WIN) {
        result = WIN;
        move = mpos;
        move2 = second;
      }
    }
    else {
      owl_update_boundary_marks(mpos, owl);
      if (board[target] == EMPTY) {
        int origin = select_new_goal_origin(owl);
        if (origin == NO_MOVE
            || do_owl_attack(origin, nullptr, nullptr, owl, 0)) {
          result = 1;
          move = NO_MOVE;
          move2 = NO_MOVE;
        }
      }
      else if (do_owl_attack(target, &second, nullptr, owl, 0) == WIN) {
        result = 1;
        move = mpos;
        move2 = second;
      }
    }
    popgo();
    if (!result)
      memcpy(kept, saved, sizeof(saved));
    else if (!attack && move2 != NO_MOVE && board[move2] != EMPTY)
      move2 = NO_MOVE;
  }

  if (debug & DEBUG_OWL_PERFORMANCE)
    gprintf("%s %1m %1m %1m, result %d (%d, %d nodes, %f seconds)\n",
            name, target, move, move2, result, cost.owl_nodes(),
            cost.reading_nodes(), cost.seconds());
  store_persistent_owl_cache(routine, target, 0, 0, result, move, move2,
                             result_certain, cost.reading_nodes(), owl->goal,
                             color);
  close_pattern_list(mover, &shape_patterns);
  set_int(move1, move);
  set_int(move2_out, move2);
  return result;
}

int owl_threaten_attack(int target, int *attack1, int *attack2)
{
  return owl_threaten(OWL_THREATEN_ATTACK, target, attack1, attack2);
}

int owl_threaten_defense(int target, int *defend1, int *defend2)
{
  return owl_threaten(OWL_THREATEN_DEFENSE, target, defend1, defend2);
}
