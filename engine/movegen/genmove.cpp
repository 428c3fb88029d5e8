/* The move generator's driver: staged examination, engine reset, the level
 * file, and do_genmove with its phases and fallbacks. */

#include "engine/movegen/genmove.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/analysis/phase_marks.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/connect/breakin.h"
#include "engine/movegen/aftermath.h"
#include "engine/movegen/clock.h"
#include "engine/movegen/endgame.h"
#include "engine/movegen/filllib.h"
#include "engine/movegen/fuseki.h"
#include "engine/movegen/move_reasons.h"
#include "engine/movegen/score.h"
#include "engine/movegen/value_moves.h"
#include "engine/movegen/shapes.h"
#include "engine/analysis/combination.h"
#include "engine/owl/owl.h"
#include "engine/owl/semeai.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "utils/random.h"

// Indexed by 19 * row + column, a row stride of 19 whatever the board size, so 361 entries cover
// every point up to 19x19. move_considered keeps the highest value each point was offered with,
// and do_genmove zeroes the whole array at the start of each call.
float potential_moves[361];
// Per-point flags read by within_search_area, but only while limit_search is set. set_search_limit
// and set_search_diamond write them, and reset_search_mask clears them.
int search_mask[POS_ARRAY_SIZE];

/* Stage stamps: the position_number each stage was last built for. */
static int worms_examined = -1;
static int initial_influence_examined = -1;
// The full make_dragons(0) pass also writes this stamp, so a later STAGE_DRAGONS_WITHOUT_OWL
// request for the same position does not run make_dragons(1).
static int dragons_examined_without_owl = -1;
static int dragons_examined = -1;
static int initial_influence2_examined = -1;
static int dragons_refinedly_examined = -1;

/* ------------------------------------------------------------ the level */

int set_level(int new_level)
{
  // Clamps the request into MIN_PLAYING_LEVEL..MAX_PLAYING_LEVEL. A value below the range becomes
  // the minimum, one above becomes the maximum, and either case prints a warning. The clamped
  // value is stored in the global level and returned.
  int held = new_level;
  if (held < MIN_PLAYING_LEVEL)
    held = MIN_PLAYING_LEVEL;
  if (held > MAX_PLAYING_LEVEL)
    held = MAX_PLAYING_LEVEL;
  if (held != new_level)
    fprintf(stderr, "level %d out of range %d..%d, using %d\n", new_level,
            MIN_PLAYING_LEVEL, MAX_PLAYING_LEVEL, held);
  level = held;
  return held;
}

// Reads only the first line, at most 127 characters. The result is 1 only when that line starts
// with a number, which strtol may find after leading whitespace: "12abc" gives 12. A missing file
// or a non-numeric line returns 0 and leaves level untouched.
int read_level_file(const char *path)
{
  FILE *f = fopen(path, "r");
  if (!f)
    return 0;
  char line[128];
  int read = 0;
  if (fgets(line, sizeof(line), f)) {
    /* A number of any size: strtol saturates where %d would overflow. */
    char *end;
    long value = strtol(line, &end, 10);
    if (end != line) {
      // Where long is wider than int, this second clamp keeps the cast in range. For example,
      // "99999999999" becomes INT_MAX, and set_level then lowers it to MAX_PLAYING_LEVEL.
      if (value < INT_MIN)
        value = INT_MIN;
      if (value > INT_MAX)
        value = INT_MAX;
      set_level((int) value);
      fprintf(stderr, "level = %d\n", level);
      read = 1;
    }
  }
  fclose(f);
  return read;
}

/* ------------------------------------------------------ the examination */

static void check_border_and_restore(int save_verbose)
{
  // Each early return of examine_position passes through here, so the verbosity lowered at the
  // start is restored on every path. It also asserts that test_gray_border() is negative.
  verbose = save_verbose;
  ASSERT1(test_gray_border() < 0, 0);
}

// Stages run in a fixed order: worms, initial influence, dragons, dragon influence, refined
// weaknesses. Each stage is rebuilt only when its stamp differs from position_number, so repeated
// calls for one position reuse earlier work. how_much names the stage to stop after.
void examine_position(int how_much)
{
  int save_verbose = verbose;

  purge_persistent_caches();
  if (verbose == 1 || verbose == 2)
    verbose--;

  if (worms_examined != position_number) {
    start_timer(0);
    worms_examined = position_number;
    make_worms();
    PHASE_END("worms");
    time_report(0, "  make worms", NO_MOVE, 1.0);
  }
  if (how_much == STAGE_WORMS) {
    check_border_and_restore(save_verbose);
    return;
  }

  // On an empty board, STAGE_INITIAL_INFLUENCE, STAGE_DRAGONS and STAGE_ALL only initialize dragon
  // data and return, so STAGE_ALL then skips show_dragons. Other requests,
  // STAGE_DRAGONS_WITHOUT_OWL included, fall through to the dragon-influence stage.
  if (stones_on_board(BLACK | WHITE) != 0) {
    if (initial_influence_examined != position_number) {
      initial_influence_examined = position_number;
      compute_worm_influence();
      PHASE_END("initial influence");
    }
    if (how_much == STAGE_INITIAL_INFLUENCE) {
      check_border_and_restore(save_verbose);
      return;
    }
    if (how_much == STAGE_DRAGONS_WITHOUT_OWL) {
      if (dragons_examined_without_owl != position_number) {
        dragons_examined_without_owl = position_number;
        make_dragons(1);
      }
      check_border_and_restore(save_verbose);
      return;
    }
    if (dragons_examined != position_number) {
      dragons_examined = position_number;
      make_dragons(0);
      dragons_examined_without_owl = position_number;
    }
    if (how_much == STAGE_DRAGONS) {
      check_border_and_restore(save_verbose);
      return;
    }
  }
  else if (how_much == STAGE_INITIAL_INFLUENCE || how_much == STAGE_DRAGONS
           || how_much == STAGE_ALL) {
    initialize_dragon_data();
    check_border_and_restore(save_verbose);
    return;
  }

  verbose = save_verbose;
  if (initial_influence2_examined != position_number) {
    initial_influence2_examined = position_number;
    compute_dragon_influence();
    PHASE_END("dragon influence");
  }
  if (how_much == STAGE_DRAGON_INFLUENCE) {
    check_border_and_restore(save_verbose);
    return;
  }
  if (dragons_refinedly_examined != position_number) {
    dragons_refinedly_examined = position_number;
    compute_refined_dragon_weaknesses();
    PHASE_END("refined weaknesses");
  }
  if (how_much == STAGE_REFINED_DRAGONS) {
    check_border_and_restore(save_verbose);
    return;
  }
  if (printworms)
    show_dragons();
}

// Saves the five output settings, silences them, examines, then restores them. The stages built
// here are stamped, so a later examine_position for the same position does not rebuild or re-trace
// them.
void silent_examine_position(int how_much)
{
  int save_debug = debug;
  int save_printmoyo = printmoyo;
  int save_verbose = verbose;
  SGFTree *save_sgf_dumptree = sgf_dumptree;
  int save_count_variations = count_variations;

  debug = 0;
  printmoyo = 0;
  verbose = 0;
  sgf_dumptree = nullptr;
  count_variations = 0;

  examine_position(how_much);

  debug = save_debug;
  printmoyo = save_printmoyo;
  verbose = save_verbose;
  sgf_dumptree = save_sgf_dumptree;
  count_variations = save_count_variations;
}

// Resetting the stamps to -1 forces the next examine_position to rebuild every stage, even if
// position_number has not changed. The depths are derived from level last, after do_genmove has
// clamped it.
void reset_engine(void)
{
  reuse_random_seed();
  reading_cache_clear();
  hashdata_recalc(&board_hash, board, board_ko_pos);
  worms_examined = -1;
  initial_influence_examined = -1;
  dragons_examined_without_owl = -1;
  dragons_examined = -1;
  initial_influence2_examined = -1;
  dragons_refinedly_examined = -1;
  clear_move_reasons();
  clear_break_in_list();
  set_depth_values(level, 0);
}

void collect_move_reasons(int color)
{
  // Order of the reason generators: worm reasons, then semeai, owl and break-in reasons.
  worm_reasons(color);
  semeai_move_reasons(color);
  owl_reasons(color);
  break_in_move_reasons(color);
}

void move_considered(int pos, float value)
{
  // For example, row 2, column 3 maps to 19 * 2 + 3 = 41. Since entries start at 0, a value of 0
  // or below never changes them.
  int index = 19 * POS_ROW(pos) + POS_COL(pos);
  if (value > potential_moves[index])
    potential_moves[index] = value;
}

/* ------------------------------------------------------------ genmove */

int genmove(int *i, int *j, int color)
{
  int move;
  // A threat_only_value of 0.4 and no point restriction. The assertion accepts an off-board move
  // only when the result is negative.
  int retval = do_genmove(&move, color, 0.4f, nullptr);
  ASSERT_TEXT(retval < 0 || ON_BOARD1(move),
              "retval < 0 || (((unsigned) (move) < ((19 + 2) * (19 + 1) + 1))"
              " && board[move] != GRAY)", move);
  // A pass is reported as -1 for both the row and the column.
  if (i)
    *i = move == PASS_MOVE ? -1 : POS_ROW(move);
  if (j)
    *j = move == PASS_MOVE ? -1 : POS_COL(move);
  return retval;
}

int genmove_restricted(int *i, int *j, int color, int allowed_points[POS_ARRAY_SIZE])
{
  int move;
  // Differs from genmove in passing 0 as threat_only_value and an optional mask of allowed points.
  int retval = do_genmove(&move, color, 0.0f, allowed_points);
  if (i)
    *i = move == PASS_MOVE ? -1 : POS_ROW(move);
  if (j)
    *j = move == PASS_MOVE ? -1 : POS_COL(move);
  return retval;
}

int genmove_conservative(int *i, int *j, int color)
{
  // With no mask, the only difference from genmove is the threat_only_value of 0.
  return genmove_restricted(i, j, color, nullptr);
}

static int allowed(int move, int allowed_points[POS_ARRAY_SIZE])
{
  // A null mask allows every point.
  return !allowed_points || allowed_points[move];
}

/* The board point opposite pos through the centre. */
static int mirror_point(int pos)
{
  // On 19x19, the point (3, 15) mirrors to (15, 3).
  return POINT_AT(board_size - 1 - POS_ROW(pos), board_size - 1 - POS_COL(pos));
}

/* Mirror go's reply, or NO_MOVE. */
static int mirror_move(int color)
{
  // After a real opponent move, the only reply tried is that move's mirror point. If it is
  // occupied or fails the symmetry test, the result is NO_MOVE with no other point tried. With no
  // last move, or after a pass, the board is scanned in index order for the first empty point that
  // passes the test.
  int last = get_last_move();
  if (last != NO_MOVE && last != PASS_MOVE) {
    int reply = mirror_point(last);
    if (board[reply] == EMPTY && test_symmetry_after_move(reply, color, 0))
      return reply;
    return NO_MOVE;
  }
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && board[pos] == EMPTY
        && test_symmetry_after_move(pos, color, 0))
      return pos;
  return NO_MOVE;
}

/* Gives the stones of the thrashing dragon (that are not unconditionally
 * dead) another chance: their dragons count as unknown and alive, and the
 * opponent's influence and the dragon weaknesses are computed again. */
static void revive_thrashing_stones(int color)
{
  // Both arrays are filled by set_strength_data and then consumed by compute_influence.
  char safe_stones[POS_ARRAY_SIZE];
  float strength[POS_ARRAY_SIZE];
  int other = OTHER_COLOR(color);

  // Marks each qualifying stone's dragon UNKNOWN in status and ALIVE in safety. Only the
  // opponent's initial influence is then recomputed.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && thrashing_stone[pos]
        && worm[pos].unconditional_life_status != DEAD) {
      dragon[pos].status = UNKNOWN;
      DRAGON2(pos).safety = ALIVE;
    }

  set_strength_data(other, safe_stones, strength);
  compute_influence(other, safe_stones, strength,
                    other == WHITE ? &initial_white_influence
                                   : &initial_black_influence,
                    NO_MOVE, "revised thrashing dragon");
  compute_refined_dragon_weaknesses();
}

static int thrashing_dragon_dead(void)
{
  // True only when a thrashing dragon exists and its status is DEAD.
  return thrashing_dragon != NO_MOVE && dragon[thrashing_dragon].status == DEAD;
}

/* Opponent dragons in a capturing race that were judged dead count as
 * unknown again.  Returns 1 when some status changed. */
static int revise_semeai(int color)
{
  int other = OTHER_COLOR(color);
  int changed = 0;
  // DRAGON2 reads dragon2, so the loop needs it allocated.
  ASSERT_NOT_NULL(dragon2, 0);
  // Every stone of such a dragon is visited, but the message is printed only once per dragon, at
  // its origin.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE; pos++)
    if (ON_BOARD(pos) && dragon[pos].color == other && IS_STONE(board[pos])
        && DRAGON2(pos).semeais && dragon[pos].status == DEAD) {
      changed = 1;
      dragon[pos].status = UNKNOWN;
      if (dragon[pos].origin == pos && verbose)
        gprintf("revise_semeai: changed status of dragon %1m from DEAD to UNKNOWN\n",
                pos);
    }
  return changed;
}

/* Shapes and endgame shapes again after a change of dragon statuses, then
 * a new review.  With skip_endgame set the endgame patterns are left out
 * when they are disabled. */
static void reconsider(int *move, float *value, int color,
                       float threat_only_value, float score_for_mover,
                       int allowed_points[POS_ARRAY_SIZE], int skip_endgame)
{
  // Callers invoke this only after some dragon status has changed. With skip_endgame at 0,
  // endgame_shapes runs even when endgame patterns are disabled.
  shapes(color);
  if (!(skip_endgame && disable_endgame_patterns))
    endgame_shapes(color);
  if (review_move_reasons(move, value, color, threat_only_value,
                          score_for_mover, allowed_points)
      && verbose)
    gprintf("Upon reconsideration move generation likes %1m with value %f\n",
            *move, *value);
}

/* With resignation allowed: is the position hopeless for color? */
static int position_hopeless(int color, float value, float score_for_mover)
{
  // Hopeless only when all of these hold: the best value is below 10, the board is at least 19
  // wide, score_for_mover is -45 or less, and game_status is 0.8 or more. For example, value 8,
  // score -50 and status 0.9 pass these tests. The dragon loop then still rules out resignation if
  // the mover has a critical dragon or the opponent has a large, weak, not-dead one.
  if (value >= 10.0f || board_size < 19 || score_for_mover > -45.0f)
    return 0;
  if (game_status(color) < 0.8f)
    return 0;
  for (int d = 0; d < number_of_dragons; d++) {
    int origin = dragon2[d].origin;
    if (board[origin] == color && dragon[origin].status == CRITICAL)
      return 0;
    if (board[origin] == OTHER_COLOR(color) && dragon[origin].status != DEAD
        && dragon[origin].effective_size >= 10.0f && dragon_weak(origin))
      return 0;
  }
  return 1;
}

static void print_score_estimate(float upper, float lower)
{
  // Positive figures favour White. The sign picks "W" or "B" and the magnitude is printed, so
  // lower -2 with upper 5 reads as B 2 to W 5.
  if (upper == lower)
    gprintf("\nScore estimate: %s %f\n", lower > 0 ? "W " : "B ",
            lower > 0 ? lower : -lower);
  else
    gprintf("\nScore estimate: %s %f to %s %f\n", lower > 0 ? "W " : "B ",
            lower > 0 ? lower : -lower, upper > 0 ? "W " : "B ",
            upper > 0 ? upper : -upper);
  fflush(stderr);
}

/* Records a fallback move found by a phase after the valuation. */
static void accept_fallback(int move, float *value, const char *what)
{
  *value = 1.0f;
  // Setting the value to 1 makes every later value < 0 test fail, so no further fallback phase
  // runs. The what argument is a format string with one %1m.
  if (verbose)
    gprintf(what, move);
  record_top_move(move, 1.0f);
  move_considered(move, 1.0f);
}

/* Order of the points of an open space: the third line or higher before
 * the two edge lines, then farther from every stone (steps along the
 * board), then farther from the edge; the first in board order last. */
static int open_space_better(int p, int q, const int dist[POS_ARRAY_SIZE])
{
  // Edge distance is capped at 2, so all points at that distance or more tie at this first step.
  // Distances 5 and 3 both count as 2, and the comparison moves on to dist.
  int hp = std::min(edge_distance(p), 2), hq = std::min(edge_distance(q), 2);
  if (hp != hq)
    return hp > hq;
  if (dist[p] != dist[q])
    return dist[p] > dist[q];
  if (edge_distance(p) != edge_distance(q))
    return edge_distance(p) > edge_distance(q);
  // The final tie keeps the lower index, so among equal points the one met first in the scan wins.
  return p < q;
}

/* Open space: empty points none of whose neighbours holds a stone, in an
 * area both colours border (see below).  Finds
 * the largest 4-connected set of them; when it has more than 4 points,
 * *pos becomes its best point (open_space_better) that is legal for color,
 * and the result is 1. */
static int open_space_point(int color, int allowed_points[400], int *pos)
{
  int open[POS_ARRAY_SIZE];
  int dist[POS_ARRAY_SIZE];
  int queue[POS_ARRAY_SIZE];
  int head = 0, tail = 0;
  // Stones seed the breadth-first search with distance 0. An empty point is open only when none of
  // its four neighbours holds a stone. Off-board points stay unopen with distance -1.
  for (int p = 0; p < POS_ARRAY_SIZE; p++) {
    open[p] = 0;
    dist[p] = -1;
    if (!ON_BOARD(p))
      continue;
    if (board[p] != EMPTY) {
      dist[p] = 0;
      queue[tail++] = p;
      continue;
    }
    open[p] = 1;
    for (int k = 0; k < 4; k++)
      if (board[p + delta[k]] == WHITE || board[p + delta[k]] == BLACK)
        open[p] = 0;
  }
  // Multi-source breadth-first search: dist becomes the number of orthogonal steps to the nearest
  // stone. On an empty board the queue is empty, every dist stays -1, and the dist step of
  // open_space_better always ties.
  while (head < tail) {
    int p = queue[head++];
    for (int k = 0; k < 4; k++) {
      int q = p + delta[k];
      if (ON_BOARD(q) && dist[q] < 0) {
        dist[q] = dist[p] + 1;
        queue[tail++] = q;
      }
    }
  }
  /* The stones each empty area (a maximal 4-connected set of empty points)
   * borders: 1 own, 2 opponent.  Only areas bordering both colours count,
   * or every area while the mover has no stone: an area one side encloses
   * alone is its territory, settled or to be invaded by reading, not open
   * space. */
  int area[POS_ARRAY_SIZE];
  int borders[POS_ARRAY_SIZE];
  int own_stones = 0;
  for (int p = 0; p < POS_ARRAY_SIZE; p++) {
    area[p] = -1;
    borders[p] = 0;
    if (ON_BOARD(p) && board[p] == color)
      own_stones++;
  }
  // Each area is labelled with its first point in scan order, and borders is indexed by that
  // label.
  for (int start = 0; start < POS_ARRAY_SIZE; start++) {
    if (!ON_BOARD(start) || board[start] != EMPTY || area[start] >= 0)
      continue;
    head = tail = 0;
    queue[tail++] = start;
    area[start] = start;
    while (head < tail) {
      int p = queue[head++];
      for (int k = 0; k < 4; k++) {
        int q = p + delta[k];
        if (!ON_BOARD(q))
          continue;
        if (board[q] == EMPTY && area[q] < 0) {
          area[q] = start;
          queue[tail++] = q;
        }
        else if (board[q] == color)
          borders[start] |= 1;
        else if (board[q] == OTHER_COLOR(color))
          borders[start] |= 2;
      }
    }
  }
  // Open points are on-board and empty, so area[p] is always a valid label here.
  for (int p = 0; p < POS_ARRAY_SIZE; p++)
    if (open[p] && own_stones > 0 && borders[area[p]] != 3)
      open[p] = 0;

  int region[POS_ARRAY_SIZE];
  int best_size = 0;
  int best = NO_MOVE;
  for (int p = 0; p < POS_ARRAY_SIZE; p++)
    region[p] = 0;
  // Each open region is flooded once. size counts all its points, but pick considers only points
  // that are both allowed and legal.
  for (int start = 0; start < POS_ARRAY_SIZE; start++) {
    if (!ON_BOARD(start) || !open[start] || region[start])
      continue;
    int size = 0;
    int pick = NO_MOVE;
    head = tail = 0;
    queue[tail++] = start;
    region[start] = 1;
    while (head < tail) {
      int p = queue[head++];
      size++;
      if (allowed(p, allowed_points) && is_legal(p, color)
          && (pick == NO_MOVE || open_space_better(p, pick, dist)))
        pick = p;
      for (int k = 0; k < 4; k++) {
        int q = p + delta[k];
        if (ON_BOARD(q) && open[q] && !region[q]) {
          region[q] = 1;
          queue[tail++] = q;
        }
      }
    }
    // A region needs at least 5 points and must be strictly larger than the best so far, so on
    // equal sizes the earlier region stays. A region with no allowed, legal point is passed over,
    // even when it is the largest.
    if (size > 4 && size > best_size && pick != NO_MOVE) {
      best_size = size;
      best = pick;
    }
  }
  if (best == NO_MOVE)
    return 0;
  *pos = best;
  return 1;
}

/* The aftermath phase: a proposal counts only when it is legal. */
static void aftermath_phase(int *move, float *value, int color,
                            int capture_dead, int allowed_points[POS_ARRAY_SIZE])
{
  // The proposal counts only when aftermath_genmove returns a positive result and the mask allows
  // it. Legality is then asserted. capture_dead is passed through unchanged.
  int candidate = NO_MOVE;
  if (aftermath_genmove(&candidate, color, nullptr, capture_dead) > 0
      && allowed(candidate, allowed_points)) {
    ASSERT_TEXT(is_legal(candidate, color), "is_legal(*move, color)",
                candidate);
    *move = candidate;
    accept_fallback(*move, value, "Aftermath move at %1m\n");
  }
}

int do_genmove(int *move, int color, float threat_only_value,
               int allowed_points[POS_ARRAY_SIZE])
{
  // A value of -1 means nothing was found yet. Each fallback phase below runs only while the value
  // is still negative.
  float value = -1.0f;
  float upper, lower;
  float score_for_mover;

  start_timer(0);
  clearstats();
  memset(potential_moves, 0, sizeof(potential_moves));
  *move = PASS_MOVE;

  // The file "level" is read on every call. The clock may then adapt the level before set_level
  // clamps it.
  read_level_file("level");
  clock_adapt_level(&level, color);
  /* Every level source meets here, before the depths are derived. */
  set_level(level);

  reset_engine();
  // The depth saved here is asserted unchanged at the end.
  int save_depth = depth;

  // A negative mirror_stones_limit means no stone limit. A mirror reply returns 1 at once,
  // skipping the examination, statistics and timing.
  if (play_mirror_go
      && (mirror_stones_limit < 0
          || stones_on_board(WHITE | BLACK) <= mirror_stones_limit)) {
    int reply = mirror_move(color);
    if (reply != NO_MOVE) {
      if (verbose)
        gprintf("genmove() recommends mirror move at %1m\n", reply);
      *move = reply;
      return 1;
    }
  }

  start_timer(1);
  examine_position(STAGE_ALL);
  time_report(1, "examine position", NO_MOVE, 1.0);

  estimate_score(&upper, &lower);
  PHASE_END("score estimate");
  if (verbose || showscore)
    print_score_estimate(upper, lower);
  time_report(1, "estimate score", NO_MOVE, 1.0);

  // The strategy gets the mover's mid estimate, negated for Black because positive scores favour
  // White. With upper 10 and lower 4, White gets 7 and Black gets -7.
  choose_strategy(color,
                  color == WHITE ? (upper + lower) / 2.0f
                                 : -(upper + lower) / 2.0f,
                  game_status(color));
  // The pessimistic bound for the mover: with upper 10 and lower 4, White gets 4 and Black gets
  // -10.
  score_for_mover = color == WHITE ? lower : -upper;

  if (printmoyo)
    print_moyo();
  if (printboard) {
    if (printboard == 1) {
      fprintf(stderr, "\n          dragon_status display:\n\n");
      showboard(1);
      fprintf(stderr, "\n           owl_status display:\n\n");
      showboard(3);
      fprintf(stderr, "\n           matcher_status display:\n\n");
      showboard(4);
    }
    else if (printboard == 2) {
      fprintf(stderr, "\n          eye display:\n\n");
      showboard(2);
    }
    else
      showboard(printboard);
  }

  ASSERT1(stackp == 0, 0);
  {
    int save_verbose = verbose;
    if (verbose > 0)
      verbose--;
    collect_move_reasons(color);
    verbose = save_verbose;
  }
  time_report(1, "generate move reasons", NO_MOVE, 1.0);
  PHASE_END("move reasons");

  // Opening moves are skipped while the search is limited to an area.
  if (!limit_search)
    fuseki(color);
  ASSERT1(stackp == 0, 0);

  // On a 19x19 board this is (9, 9). For even sizes the division rounds down.
  int centre = POINT_AT((board_size - 1) / 2, (board_size - 1) / 2);
  if (board[centre] == EMPTY && color == BLACK
      && stones_on_board(BLACK | WHITE) > 10
      && test_symmetry_after_move(centre, color, 1)) {
    set_minimum_move_value(centre, 30.0f);
    if (verbose)
      gprintf("Play %1m to break mirror go, value 30.\n", centre);
  }

  shapes(color);
  time_report(1, "shapes", NO_MOVE, 1.0);
  PHASE_END("fuseki and shapes");
  ASSERT1(stackp == 0, 0);

  combinations(color);
  time_report(1, "combinations", NO_MOVE, 1.0);
  PHASE_END("combinations");
  ASSERT1(stackp == 0, 0);

  // The first review, after move reasons, opening moves, shapes and combinations.
  if (review_move_reasons(move, &value, color, threat_only_value,
                          score_for_mover, allowed_points)
      && verbose)
    gprintf("Move generation likes %1m with value %f\n", *move, value);
  ASSERT1(stackp == 0, 0);
  time_report(1, "review move reasons", NO_MOVE, 1.0);

  // The first revival needs a weak best move (below 10) and a lead of at least 15. It passes
  // skip_endgame as 1.
  if (value < 10.0f && !doing_scoring && !limit_search) {
    if (score_for_mover >= 15.0f && !disable_threat_computation
        && thrashing_dragon_dead()) {
      revive_thrashing_stones(color);
      reconsider(move, &value, color, threat_only_value, score_for_mover,
                 allowed_points, 1);
    }
    time_report(1, "move reasons with revised thrashing status", NO_MOVE, 1.0);
  }

  // The endgame phase runs only while the best value is 6 or less.
  if (value <= 6.0f && !disable_endgame_patterns && !limit_search) {
    endgame_shapes(color);
    endgame(color);
    ASSERT1(stackp == 0, 0);
    if (review_move_reasons(move, &value, color, threat_only_value,
                            score_for_mover, allowed_points)
        && verbose)
      gprintf("Move generation likes %1m with value %f\n", *move, value);
    ASSERT1(stackp == 0, 0);
    time_report(1, "endgame", NO_MOVE, 1.0);
  }

  // Once nothing at all is found, the revival needs only a non-negative score. Otherwise dead
  // opponent dragons in capturing races are revised, provided the board is not empty and no
  // scoring is under way.
  if (value < 0.0f) {
    if (score_for_mover >= 0.0f && !disable_threat_computation
        && thrashing_dragon_dead()) {
      revive_thrashing_stones(color);
      reconsider(move, &value, color, threat_only_value, score_for_mover,
                 allowed_points, 0);
    }
    else if (stones_on_board(BLACK | WHITE) != 0 && !doing_scoring
             && revise_semeai(color))
      reconsider(move, &value, color, threat_only_value, score_for_mover,
                 allowed_points, 0);
    ASSERT1(stackp == 0, 0);
    time_report(1, "move reasons with revised semeai or thrashing status",
                NO_MOVE, 1.0);
  }

  if (value < 0.0f) {
    int fill = NO_MOVE;
    if (fill_liberty(&fill, color) && allowed(fill, allowed_points)) {
      *move = fill;
      accept_fallback(fill, &value, "Filling a liberty at %1m\n");
    }
    ASSERT1(stackp == 0, 0);
    time_report(1, "fill liberty", NO_MOVE, 1.0);
  }

  // Aftermath without capturing dead stones. When capture_all_dead is set and this finds nothing,
  // the next phase tries again with capturing.
  if (value < 0.0f && !doing_scoring
      && (play_out_aftermath || capture_all_dead
          || (thrashing_dragon != NO_MOVE && score_for_mover > 15.0f))) {
    aftermath_phase(move, &value, color, 0, allowed_points);
    ASSERT1(stackp == 0, 0);
    time_report(1, "aftermath_genmove", NO_MOVE, 1.0);
  }

  if (value < 0.0f && !doing_scoring && capture_all_dead) {
    aftermath_phase(move, &value, color, 1, allowed_points);
    ASSERT1(stackp == 0, 0);
    time_report(1, "aftermath_genmove", NO_MOVE, 1.0);
  }

  /* Nothing found, yet open space is left and the mover is not ahead: a
   * pass would hand that space over.  Play in its middle instead. */
  if (value < 0.0f && !doing_scoring && score_for_mover <= 0.0f) {
    // Runs only when the mover is not ahead by score_for_mover.
    int open = NO_MOVE;
    if (open_space_point(color, allowed_points, &open)) {
      *move = open;
      accept_fallback(open, &value, "Open space left, playing at %1m\n");
    }
  }

  if (value < 0.0f) {
    if (verbose)
      gprintf("I pass.\n");
    *move = PASS_MOVE;
  }
  else {
    if (verbose)
      gprintf("genmove() recommends %1m with value %f\n", *move, value);
    // Resignation is signalled by negating the value, which genmove_result then maps to a negative
    // return.
    if (resign_allowed && position_hopeless(color, value, score_for_mover)) {
      if (verbose)
        gprintf("... though, genmove() thinks the position is hopeless\n");
      value = -value;
    }
  }

  if (showstatistics)
    showstats();
  if (showtime) {
    // slowest_movenum stores movenum + 1, the number of the move being generated.
    double spent = time_report(0, "TIME to generate move at ", *move, 1.0);
    total_time += spent;
    if (spent > slowest_time) {
      slowest_time = spent;
      slowest_move = *move;
      slowest_movenum = movenum + 1;
    }
  }

  // All phases must leave the reading stack empty, the border intact and the depth as saved.
  ASSERT1(stackp == 0, 0);
  ASSERT1(test_gray_border() < 0, 0);
  ASSERT1(depth == save_depth, 0);
  return genmove_result(value);
}

int genmove_result(float value)
{
  /* A resignation is a move with a negated value: below 1 it would
   * truncate to 0 and read as an ordinary move, so it rounds away from
   * zero.  A pass comes with -1 and stays -1. */
  if (value < 0.0f)
    return (int) floorf(value);
  // Non-negative values truncate toward zero, so 6.3 returns 6.
  return (int) value;
}

/* ------------------------------------------------------ the search area */

int within_search_area(int pos)
{
  // Without limit_search, every point is inside the search area.
  if (!limit_search)
    return 1;
  return search_mask[pos];
}

void reset_search_mask(void)
{
  // Clears the mask only; limit_search keeps its value.
  memset(search_mask, 0, sizeof(search_mask));
}

void set_search_limit(int pos, int value)
{
  search_mask[pos] = value;
}

void set_search_diamond(int pos)
{
  // Marks the points within Manhattan distance 6 of pos, at most 85 of them, clipped at the edges.
  // From (9, 9), the point (9, 15) is inside and (12, 13), at distance 7, is not. It also turns
  // the limit on by storing pos in limit_search.
  int i = POS_ROW(pos);
  int j = POS_COL(pos);
  for (int m = 0; m < board_size; m++)
    for (int n = 0; n < board_size; n++) {
      int d = (m > i ? m - i : i - m) + (n > j ? n - j : j - n);
      search_mask[POINT_AT(m, n)] = d <= 6;
    }
  limit_search = pos;
}

void draw_search_area(void)
{
  // Black is drawn as X, White as O, empty points inside the mask as * and all others as a dot.
  start_draw_board();
  for (int m = 0; m < board_size; m++)
    for (int n = 0; n < board_size; n++) {
      int pos = POINT_AT(m, n);
      if (board[pos] == BLACK)
        draw_color_char(m, n, 'X', 0);
      else if (board[pos] == WHITE)
        draw_color_char(m, n, 'O', 0);
      else
        draw_color_char(m, n, search_mask[pos] ? '*' : '.', 0);
    }
  end_draw_board();
}
