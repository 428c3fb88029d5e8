/* Aftermath moves and the play-out of a game to its end. */

#include "engine/movegen/aftermath.h"

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/genmove.h"
#include "engine/movegen/move_reasons.h"
#include "engine/movegen/score.h"
#include "engine/movegen/value_moves.h"
#include "engine/analysis/combination.h"
#include "engine/owl/owl.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "utils/sgftree.h"

// Prints through gprintf only when debug bit 0x20000 is set, the same bit that gates the distance
// picture and the final counts. The do-while wrapper makes the macro a single statement, so it can
// follow an unbraced if.
#define AFTERMATH_TRACE(...)      \
  do {                            \
    if (debug & 0x20000)          \
      gprintf(__VA_ARGS__);       \
  } while (0)

/* Liberties counted of a prospective move or a string. */
#define AFTERMATH_MAX_LIBS 241

/* The settled area and the distances to it. */
struct settled_map {
  // Distance of each point from the settled stones. It is -1 where the growth never came, 0 on a
  // settled stone, and n for a point marked in growth pass n-1. A stone that is not settled is
  // reached at 2 or more, never at 1.
  int distance[BOARDMAX];
  // The first opponent and own stones the growth marked. Passes run outward, so each sits at the
  // smallest distance its colour got, with ties going to the lowest position in scan order. Each
  // is NO_MOVE when no stone of that colour was reached.
  int closest_opponent;
  int closest_own;
};

// Scales a hot-spot value to whole points, truncating: 0.37 gives 7, and anything below 0.05 gives
// 0.
static int hotspot_bonus(const float hotspots[BOARDMAX], int pos)
{
  return (int) (hotspots[pos] * 20);
}

/* Is pos settled for color before the growth: own invincible strings,
 * and unless dead stones are to be captured, opponent strings that are
 * unconditionally dead and own ones that are unconditionally alive. */
static int settled_stone(int pos, int color, int capture_dead)
{
  if (board[pos] == color && worm[pos].invincible)
    return 1;
  // With capture_dead set, only own invincible strings seed the growth. Dead opponent stones are
  // then not settled, so the later phases still go after them.
  if (capture_dead)
    return 0;
  if (board[pos] == OTHER_COLOR(color)
      && worm[pos].unconditional_life_status == DEAD)
    return 1;
  return board[pos] == color && worm[pos].unconditional_life_status == ALIVE;
}

// Debug picture of the map: the distance where it is positive, a lower-case letter on settled
// stones, and an upper-case letter or '.' where the growth never came.
static void print_distances(const struct settled_map *map)
{
  for (int m = 0; m < board_size; m++) {
    for (int n = 0; n < board_size; n++) {
      int pos = POINT_AT(m, n);
      int d = map->distance[pos];
      if (d > 0)
        fprintf(stderr, "%2d", d);
      else if (d == 0)
        fprintf(stderr, " %c", board[pos] == WHITE   ? 'o'
                               : board[pos] == BLACK ? 'x'
                                                     : '?');
      else
        fprintf(stderr, " %c", board[pos] == WHITE   ? 'O'
                               : board[pos] == BLACK ? 'X'
                                                     : '.');
    }
    fprintf(stderr, "\n");
  }
}

// Grows the settled area breadth first, in place. A point marked in pass d gets d+1, so it cannot
// feed the same pass, and each pass adds exactly one layer.
static void build_distance_map(struct settled_map *map, int color,
                               int capture_dead)
{
  int other = OTHER_COLOR(color);
  map->closest_opponent = NO_MOVE;
  map->closest_own = NO_MOVE;
  for (int pos = 0; pos < BOARDMAX; pos++)
    map->distance[pos] = -1;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (ON_BOARD(pos) && IS_STONE(board[pos])
        && settled_stone(pos, color, capture_dead))
      map->distance[pos] = 0;

  for (int d = 0;; d++) {
    int reached_empty = 0;
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      if (!ON_BOARD(pos) || map->distance[pos] != -1)
        continue;
      // In the first pass only empty points are taken. A stone touching a settled stone is
      // reached, if at all, through an empty point beside it, and so gets 2.
      if (d == 0 && board[pos] != EMPTY)
        continue;
      int near = 0;
      for (int k = 0; k < 4 && !near; k++) {
        int n = pos + delta[k];
        // In pass 0 the neighbour is a settled stone; from then on growth spreads only from empty
        // points. Example: settled stone A, empty B beside it gets 1, opponent stone C beside B
        // gets 2, and nothing behind C is reached through C.
        if (ON_BOARD(n) && map->distance[n] == d
            && (d == 0 || board[n] == EMPTY))
          near = 1;
      }
      if (!near)
        continue;
      map->distance[pos] = d + 1;
      if (board[pos] == EMPTY)
        reached_empty = 1;
      else if (board[pos] == other && map->closest_opponent == NO_MOVE)
        map->closest_opponent = pos;
      else if (board[pos] == color && map->closest_own == NO_MOVE)
        map->closest_own = pos;
    }
    // Stops after the first pass that marked no empty point; stones marked in that pass keep their
    // distance. Every pass that goes on has marked a new empty point, so the loop ends.
    if (!reached_empty)
      break;
  }

  if (debug & 0x20000) {
    print_distances(map);
    gprintf("Closest opponent %1m", map->closest_opponent);
    if (map->closest_opponent != NO_MOVE)
      gprintf(", distance %d\n", map->distance[map->closest_opponent]);
    else
      gprintf("\n");
    gprintf("Closest own %1m", map->closest_own);
    if (map->closest_own != NO_MOVE)
      gprintf(", distance %d\n", map->distance[map->closest_own]);
    else
      gprintf("\n");
  }
}

/* Phase 2: an edge point under an own stone that two opponent stones
 * flank along the edge, where the hot spots say reading was spent. */
static int close_edge(int color, const float owl_hot[BOARDMAX],
                      const float reading_hot[BOARDMAX])
{
  int other = OTHER_COLOR(color);
  int best = NO_MOVE;
  // A candidate must score above 5, that is, owl and reading hot spots summing to at least 0.3.
  // Only the best one is then checked with safe_move, and if it fails the phase yields nothing
  // rather than trying the next best.
  int best_score = 5;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos) || board[pos] != EMPTY || !is_edge_vertex(pos))
      continue;
    // An own stone at pos must get at least three liberties (approxlib stops counting at 3), and
    // the point must not be a self-atari for the opponent.
    if (approxlib(pos, color, 3, nullptr) < 3 || is_self_atari(pos, other))
      continue;
    int move_libs = approxlib(pos, color, AFTERMATH_MAX_LIBS, nullptr);
    for (int k = 0; k < 4; k++) {
      /* The edge lies behind pos when seen from inward. */
      int inward = pos + delta[k];
      // Direction k is kept only where the point opposite the own stone is off the board, so the
      // stone lies straight inward of this edge point. along is the next direction in delta, and
      // both points beside the stone along it must be opponent stones.
      if (ON_BOARD1(pos - delta[k]) || board[inward] != color)
        continue;
      int along = delta[(k + 1) % 4];
      if (board[inward + along] != other || board[inward - along] != other)
        continue;
      int libs = countlib(inward);
      // The own string must have fewer liberties than the move would get, or as many when that is
      // more than 4. Example: 3 against 4 is kept, 4 against 4 is skipped, 5 against 5 is kept.
      if (!(libs < move_libs || (libs == move_libs && libs > 4)))
        continue;
      int safety = DRAGON2(inward).safety;
      if (safety != STRONGLY_ALIVE && safety != INVINCIBLE)
        continue;
      int score = (int) ((owl_hot[pos] + reading_hot[pos]) * 20);
      if (score > best_score) {
        best_score = score;
        best = pos;
      }
    }
  }
  if (best != NO_MOVE && safe_move(best, color) == WIN) {
    AFTERMATH_TRACE("Closing edge at %1m\n", best);
    return best;
  }
  return NO_MOVE;
}

/* Phase 3: an opponent string in atari next to the settled area. */
static int capture_in_atari(int color, const struct settled_map *map)
{
  int other = OTHER_COLOR(color);
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    // Returns the liberty of the first opponent string in atari, by position, that is not proven
    // dead and touches a settled stone (distance 0). A string of several stones is tested once per
    // stone, each time with the same outcome.
    if (!ON_BOARD(pos) || board[pos] != other
        || worm[pos].unconditional_life_status == DEAD || countlib(pos) != 1)
      continue;
    int touches = 0;
    for (int k = 0; k < 4; k++)
      if (ON_BOARD(pos + delta[k]) && map->distance[pos + delta[k]] == 0)
        touches = 1;
    if (!touches)
      continue;
    int lib;
    findlib(pos, 1, &lib);
    // A lone stone is not taken when the capturing stone would itself be a self-atari.
    if (countstones(pos) == 1 && is_self_atari(lib, color))
      continue;
    if (is_legal(lib, color))
      return lib;
  }
  return NO_MOVE;
}

/* Score of a point next to the settled area as the end of the approach:
 * strings it touches and room it leaves. */
static int approach_score(int pos, int color, const struct settled_map *map,
                          int *strings)
{
  int other = OTHER_COLOR(color);
  int counted[4];
  int num_counted = 0;
  // Sums over the on-board neighbours of pos. A settled or unreached neighbour costs 1, an empty
  // reached one gains 1, and a string already counted costs 1. A point where the opponent's move
  // would be suicide loses 3 at the end.
  int score = 0;
  *strings = 0;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (!ON_BOARD(n))
      continue;
    if (map->distance[n] <= 0) {
      score--;
      continue;
    }
    if (board[n] == EMPTY) {
      score++;
      continue;
    }
    int origin = find_origin(n);
    int seen = 0;
    for (int l = 0; l < num_counted; l++)
      if (counted[l] == origin)
        seen = 1;
    if (seen) {
      score--;
      continue;
    }
    // counted needs room for at most four origins, one per neighbour. A string touching pos on two
    // sides therefore scores once, and then -1.
    counted[num_counted++] = origin;
    (*strings)++;
    int libs = countlib(n);
    if (board[n] == color) {
      // A new own string scores 7, plus 1 each for more than 2 stones, more than 4 stones, at most
      // 3 liberties and at most 2 liberties. Example: three stones with two liberties give 7+1+1+1
      // = 10.
      score += 7;
      int size = countstones(n);
      if (size > 2)
        score++;
      if (size > 4)
        score++;
      if (libs <= 3)
        score++;
      if (libs <= 2)
        score++;
    }
    else {
      // Compares the opponent's liberties if it played at pos with the string's: +3 when playing
      // there would gain it liberties, +2 when equal, +1 when fewer.
      int their_libs = approxlib(pos, other, AFTERMATH_MAX_LIBS, nullptr);
      if (their_libs > libs)
        score += 3;
      else if (their_libs == libs)
        score += 2;
      else
        score += 1;
    }
  }
  if (is_suicide(pos, other))
    score -= 3;
  return score;
}

/* Phase 4: walk from the closest stone towards the settled area and play
 * next to it. */
static int approach(int color, const struct settled_map *map)
{
  // Starts from the closest own stone, or failing that the closest opponent stone; with neither,
  // the phase yields nothing.
  int start = map->closest_own != NO_MOVE ? map->closest_own
                                          : map->closest_opponent;
  if (start == NO_MOVE)
    return NO_MOVE;

  // A stone's least possible distance is 2. From such a start, the best distance-1 point that
  // touches a string and scores above 0 replaces it, so the walk below ends there at once. With no
  // such point the walk starts from the stone.
  if (map->distance[start] == 2) {
    int best = NO_MOVE;
    int best_score = 0;
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      if (!ON_BOARD(pos) || map->distance[pos] != 1)
        continue;
      int strings;
      int score = approach_score(pos, color, map, &strings);
      if (strings > 0 && score > best_score) {
        best_score = score;
        best = pos;
      }
    }
    if (best != NO_MOVE)
      start = best;
  }

  int pos = start;
  // Takes the first empty neighbour one step nearer, in delta order. Any point above distance 1
  // was marked from an empty neighbour one nearer, so a step exists, and the walk ends on an empty
  // distance-1 point.
  while (map->distance[pos] > 1) {
    int next = NO_MOVE;
    for (int k = 0; k < 4 && next == NO_MOVE; k++) {
      int n = pos + delta[k];
      if (ON_BOARD(n) && board[n] == EMPTY
          && map->distance[n] == map->distance[pos] - 1)
        next = n;
    }
    if (next == NO_MOVE)
      return NO_MOVE;
    pos = next;
  }
  if (board[pos] != EMPTY)
    return NO_MOVE;
  /* The walk knows only distances: a point that would be illegal or lose
   * the stone is no approach. */
  if (!is_legal(pos, color) || !safe_move(pos, color))
    return NO_MOVE;
  return pos;
}

/* Adds x to a list of at most n distinct entries; 1 when it was new. */
static int add_distinct(int list[], int *count, int x)
{
  // Linear search. Each caller adds at most one entry per neighbour of a point, eight in all, and
  // its arrays hold eight.
  for (int k = 0; k < *count; k++)
    if (list[k] == x)
      return 0;
  list[(*count)++] = x;
  return 1;
}

/* Phase 5's score of an empty point that the settled area does not
 * reach: how much a stone there would split the opponent's eye space. */
static int eye_splitting_score(int pos, int color,
                               const float owl_hot[BOARDMAX],
                               const float reading_hot[BOARDMAX],
                               int *protects)
{
  // Scores an own stone at pos from its eight neighbours; the code takes k < 4 as the orthogonal
  // ones and the rest as diagonal. The score is 0 when an orthogonal opponent stone belongs to an
  // alive dragon, when no own neighbour is alive or invincible, or when there is neither an
  // orthogonal empty point nor an orthogonal opponent dragon. protects gets the first own
  // neighbour, for the caller's owl check.
  int other = OTHER_COLOR(color);
  int eligible = 0;
  int invincible = 0;
  int empty = 0, own_orth = 0, own_diag = 0;
  int opp_dragons[8], num_opp_dragons = 0;
  int dead_dragons[8], num_dead_dragons = 0;
  int own_strings[8], num_own_strings = 0;
  int own_orth_strings = 0;
  int bonus = 0;
  int move_libs = approxlib(pos, color, AFTERMATH_MAX_LIBS, nullptr);

  *protects = NO_MOVE;
  for (int k = 0; k < 8; k++) {
    int n = pos + delta[k];
    if (!ON_BOARD(n))
      continue;
    if (board[n] == other && k < 4 && dragon[n].status == ALIVE)
      return 0;
  }

  for (int k = 0; k < 8; k++) {
    int n = pos + delta[k];
    if (!ON_BOARD(n))
      continue;
    if (board[n] == EMPTY) {
      // empty counts orthogonal empty points, and below also each distinct orthogonal opponent
      // dragon.
      if (k < 4)
        empty++;
      continue;
    }
    if (board[n] == color) {
      if (dragon[n].status == ALIVE)
        eligible = 1;
      if (DRAGON2(n).safety == INVINCIBLE) {
        eligible = 1;
        invincible = 1;
      }
      if (*protects == NO_MOVE)
        *protects = n;
      if (k < 4)
        own_orth++;
      else
        own_diag++;
      int origin = find_origin(n);
      int libs = countlib(n);
      // Once per distinct own string: +2 for a lone stone, and -5 when the string is orthogonal,
      // has at most five liberties and the move would have fewer.
      if (add_distinct(own_strings, &num_own_strings, origin)) {
        if (k < 4)
          own_orth_strings++;
        if (countstones(n) == 1)
          bonus += 2;
        if (k < 4 && libs <= 5 && move_libs < libs)
          bonus -= 5;
      }
      // Counted per orthogonal stone, not per string: an own string with at most two liberties
      // that the move outnumbers. It scores +5 when it borders a dead dragon and has a liberty
      // besides pos that the opponent could fill without self-atari, +3 when it borders one
      // without such a liberty, and +1 when it borders none.
      if (k < 4 && libs <= 2 && move_libs > 2) {
        int touches_dead = 0;
        int free_lib = 0;
        int adj[MAXCHAIN];
        int neighbors = chainlinks(n, adj);
        for (int l = 0; l < neighbors; l++)
          if (dragon[adj[l]].status == DEAD)
            touches_dead = 1;
        int libs_list[2];
        int found = findlib(n, 2, libs_list);
        for (int l = 0; l < found; l++)
          if (libs_list[l] != pos && !is_self_atari(libs_list[l], other))
            free_lib = 1;
        bonus += touches_dead ? (free_lib ? 5 : 3) : 1;
      }
    }
    else if (board[n] == other) {
      if (k < 4 && add_distinct(opp_dragons, &num_opp_dragons,
                                dragon[n].origin))
        empty++;
      // Once per distinct dead opponent dragon: +2, or +5 in atari, when it is orthogonal with at
      // most two liberties and more than two stones; +1 otherwise.
      if (dragon[n].status == DEAD
          && add_distinct(dead_dragons, &num_dead_dragons, dragon[n].origin)) {
        int libs = countlib(n);
        if (k < 4 && libs <= 2 && countstones(n) > 2) {
          bonus += 2;
          if (libs == 1)
            bonus += 3;
        }
        else
          bonus += 1;
      }
    }
  }

  if (!eligible || empty == 0 || own_orth + own_diag == 0)
    return 0;
  // A negative bonus counts as 0. Example: two orthogonal empty points and one diagonal own lone
  // stone that is alive but not invincible give 4*2+2 = 10. Hot spots of 0.1 and 0.2 add 2+4,
  // giving 16.
  int score = 4 * empty + (bonus > 0 ? bonus : 0);
  if (invincible) {
    score += own_orth;
    if (own_orth <= 1)
      score += own_diag;
    if (own_orth_strings > 1)
      score += 5 * own_orth_strings;
  }
  else if (empty > 2)
    score += own_diag;
  if (num_opp_dragons > 1)
    score += 10 * (num_opp_dragons - 1);
  int owl_bonus = hotspot_bonus(owl_hot, pos);
  int reading_bonus = hotspot_bonus(reading_hot, pos);
  score += owl_bonus + reading_bonus;
  // The floor of 1 keeps every point that reached here a candidate for the caller. A point where
  // the move is a ko capture is halved rounding up, so 7 becomes 4.
  if (score < 1)
    score = 1;
  AFTERMATH_TRACE("Score %1M = %d (hotspot bonus %d + %d)\n", pos, score,
                  owl_bonus, reading_bonus);
  if (is_ko(pos, color, nullptr))
    score = (score + 1) / 2;
  return score;
}

/* Does the move at pos help the opponent: a string next to it becomes
 * harder to capture, or a dead dragon next to it can no longer be
 * killed? */
static int aftermath_blunder(int pos, int color)
{
  // Only moves with at most four liberties that touch an own string with more liberties than the
  // move are examined. Any other move counts as no blunder, and so does one that trymove refuses.
  int move_libs = approxlib(pos, color, AFTERMATH_MAX_LIBS, nullptr);
  if (move_libs > 4)
    return 0;
  int bigger = NO_MOVE;
  for (int k = 0; k < 4 && bigger == NO_MOVE; k++) {
    int n = pos + delta[k];
    if (board[n] == color && countlib(n) > move_libs)
      bigger = n;
  }
  if (bigger == NO_MOVE)
    return 0;

  int dead_neighbors[MAXCHAIN];
  int num_dead = 0;
  int blunder = 0;
  if (!trymove(pos, color, "aftermath-B", bigger))
    return 0;
  int adj[MAXCHAIN];
  int neighbors = chainlinks(pos, adj);
  // After the move, a lower attack code than the stored one means an adjacent opponent string
  // became harder to capture. Dead dragons beside the move are collected for the owl test, which
  // reads the real position after popgo.
  for (int k = 0; k < neighbors && !blunder; k++) {
    int str = adj[k];
    if (worm[str].attack_code_list[0] != 0
        && attack(str, nullptr) < worm[str].attack_code_list[0]) {
      AFTERMATH_TRACE("Blunder: %1m becomes tactically safer after %1m\n",
                      str, pos);
      blunder = 1;
    }
    if (dragon[str].status == DEAD)
      dead_neighbors[num_dead++] = str;
  }
  popgo();

  /* Owl reading runs on the real position: ask whether the move kills. */
  for (int k = 0; k < num_dead && !blunder; k++)
    if (owl_does_attack(pos, dead_neighbors[k], nullptr) != WIN) {
      AFTERMATH_TRACE("Blunder: %1m becomes more alive after %1m\n",
                      dead_neighbors[k], pos);
      blunder = 1;
    }
  return blunder;
}

/* Phase 5: the best eye-splitting point that passes the tests. */
static int split_eye_space(int color, const struct settled_map *map,
                           const float owl_hot[BOARDMAX],
                           const float reading_hot[BOARDMAX])
{
  int score[BOARDMAX];
  int protects[BOARDMAX];
  // Only empty points the growth never reached get scores.
  for (int pos = 0; pos < BOARDMAX; pos++) {
    score[pos] = 0;
    protects[pos] = NO_MOVE;
    if (ON_BOARD1(pos) && board[pos] == EMPTY && map->distance[pos] == -1)
      score[pos] = eye_splitting_score(pos, color, owl_hot, reading_hot,
                                       &protects[pos]);
  }

  // Tries the highest score, ties going to the lowest position. A rejected point is set to 0, so
  // each round removes one candidate or returns, and the loop ends.
  for (;;) {
    int best = NO_MOVE;
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
      if (score[pos] > 0 && (best == NO_MOVE || score[pos] > score[best]))
        best = pos;
    if (best == NO_MOVE)
      return NO_MOVE;

    int accept = !is_illegal_ko_capture(best, color)
                 && is_legal(best, color)
                 && safe_move(best, color) == WIN;
    // When the point lies beside an own dragon that is neither strongly alive nor invincible, owl
    // reading must confirm the move defends it.
    if (accept && protects[best] != NO_MOVE) {
      int safety = DRAGON2(protects[best]).safety;
      if (safety != STRONGLY_ALIVE && safety != INVINCIBLE
          && owl_does_defend(best, protects[best], nullptr) != WIN)
        accept = 0;
    }
    if (accept && !confirm_safety(best, color, nullptr, nullptr))
      accept = 0;
    if (accept && aftermath_blunder(best, color))
      accept = 0;
    if (accept) {
      AFTERMATH_TRACE("Splitting eyespace at %1m\n", best);
      return best;
    }
    score[best] = 0;
  }
}

/* Phase 6: fill a liberty of a group that is not alive. */
static int fill_opponent_liberty(int color, int capture_dead)
{
  int other = OTHER_COLOR(color);
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos) || board[pos] != EMPTY)
      continue;
    int target = NO_MOVE;
    // The target is the first orthogonal opponent stone whose dragon is not alive and not
    // inessential, and, unless capture_dead is set, not proven dead.
    for (int k = 0; k < 4 && target == NO_MOVE; k++) {
      int n = pos + delta[k];
      if (board[n] == other && dragon[n].status != ALIVE
          && DRAGON2(n).safety != INESSENTIAL
          && (capture_dead || worm[n].unconditional_life_status != DEAD))
        target = n;
    }
    if (target == NO_MOVE)
      continue;

    if (!trymove(pos, color, "aftermath-A", target))
      continue;
    int own_string = NO_MOVE;
    // An own stone next to pos is now part of the new string. So own_string is set only when the
    // move joins own stones and leaves them in atari.
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (board[n] == color && DRAGON2(n).safety != INESSENTIAL
          && countlib(n) == 1) {
        own_string = n;
        break;
      }
    }
    int candidate = pos;
    int extensions = 0;
    if (own_string != NO_MOVE) {
      candidate = NO_MOVE;
      // Extends from the single liberty until the string has two or more, bounded by the stack.
      // candidate is the last extension's point, so that point, not pos, is what gets played on
      // the real board. If the string is still in atari, there is no candidate.
      while (countlib(pos) == 1 && stackp < MAX_STACK_LEVEL) {
        int lib;
        findlib(pos, 1, &lib);
        if (!trymove(lib, color, "aftermath-B", target))
          break;
        extensions++;
        candidate = lib;
      }
      if (countlib(pos) == 1)
        candidate = NO_MOVE;
    }
    // Undoes every trymove, the extensions first and the move at pos last, in the reverse order of
    // play, before the checks on the real position.
    while (extensions-- > 0)
      popgo();
    popgo();

    if (candidate == NO_MOVE || !is_legal(candidate, color))
      continue;
    if (candidate != pos && is_self_atari(candidate, color))
      continue;
    // Owl reading must confirm the candidate kills the target. When own stones were involved, owl
    // must also confirm they are defended, and confirm_safety must pass.
    if (owl_does_attack(candidate, target, nullptr) != WIN)
      continue;
    if (own_string != NO_MOVE
        && (owl_does_defend(candidate, own_string, nullptr) != WIN
            || !confirm_safety(candidate, color, nullptr, nullptr)))
      continue;
    AFTERMATH_TRACE("Filling opponent liberty at %1m\n", candidate);
    return candidate;
  }
  return NO_MOVE;
}

/* Phase 7: the stored attack on a dead opponent string. */
static int attack_dead_string(int color, int capture_dead)
{
  int other = OTHER_COLOR(color);
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos) || board[pos] != other)
      continue;
    // Without capture_dead, only strings whose unconditional status is UNKNOWN are taken, leaving
    // proven-dead ones alone.
    if (!capture_dead && worm[pos].unconditional_life_status != UNKNOWN)
      continue;
    int safety = DRAGON2(pos).safety;
    if (safety != DEAD && safety != TACTICALLY_DEAD)
      continue;
    // Uses the string's first stored attack, found by the earlier analysis, with a nonzero code.
    // Returns the first such string by position whose attack point is legal.
    int apos = worm[pos].attack_point_list[0];
    if (worm[pos].attack_code_list[0] == 0 || apos == NO_MOVE
        || is_illegal_ko_capture(apos, color) || !is_legal(apos, color))
      continue;
    AFTERMATH_TRACE("Tactically attack %1m at %1m\n", pos, apos);
    return apos;
  }
  return NO_MOVE;
}

int aftermath_genmove(int *move, int color, int under_control[400],
                      int capture_dead)
{
  static struct settled_map map;
  static float owl_hot[BOARDMAX];
  static float reading_hot[BOARDMAX];

  // Hot spots and the map are rebuilt on each call, and the phases run in a fixed order where the
  // first to find a point wins. under_control, when given, gets 1 on every on-board point that is
  // settled or reached, and 0 elsewhere. Returns 1 with *move set, or -1 with *move untouched.
  reading_hotspots(reading_hot);
  owl_hotspots(owl_hot);
  build_distance_map(&map, color, capture_dead);
  if (under_control)
    for (int pos = 0; pos < BOARDMAX; pos++)
      under_control[pos] = ON_BOARD1(pos) && map.distance[pos] != -1;

  int found = close_edge(color, owl_hot, reading_hot);
  if (found == NO_MOVE)
    found = capture_in_atari(color, &map);
  if (found == NO_MOVE)
    found = approach(color, &map);
  if (found == NO_MOVE)
    found = split_eye_space(color, &map, owl_hot, reading_hot);
  if (found == NO_MOVE)
    found = fill_opponent_liberty(color, capture_dead);
  if (found == NO_MOVE)
    found = attack_dead_string(color, capture_dead);

  /* Every phase proposes legal points only; the last check keeps it so. */
  if (found == NO_MOVE || !is_legal(found, color))
    return -1;
  *move = found;
  return 1;
}

/* ---------------------------------------------------------- the play-out */

static struct {
  // The result of the last play-out, kept between calls. The board and valid fields serve
  // play_aftermath as a cache key.
  int white_captured;
  int black_captured;
  int white_prisoners;
  int black_prisoners;
  int white_territory;
  int black_territory;
  int white_area;
  int black_area;
  // Points each side's latest aftermath move found under control. A side's map is rewritten only
  // when its move came from aftermath_genmove.
  int white_control[BOARDMAX];
  int black_control[BOARDMAX];
  int final_status[BOARDMAX];
  Intersection board[BOARDSIZE];
  int valid;
} aftermath;

static void print_score_bounds(float upper, float lower)
{
  if (!(verbose || showscore))
    return;
  // Labels each bound by its own sign and prints its absolute value, so a lower bound of -3.5
  // shows as B 3.5.
  if (upper == lower)
    gprintf("\nScore estimate: %s %f\n", lower > 0 ? "W " : "B ",
            lower > 0 ? lower : -lower);
  else
    gprintf("\nScore estimate: %s %f to %s %f\n", lower > 0 ? "W " : "B ",
            lower > 0 ? lower : -lower, upper > 0 ? "W " : "B ",
            upper > 0 ? upper : -upper);
  fflush(stderr);
}

/* One move of the play-out: the analysis' own reasons, combinations and
 * the valuation, or failing them an aftermath move. */
static int reduced_genmove(int color, int control[BOARDMAX])
{
  float upper, lower;
  int move = PASS_MOVE;
  float value = -1.0f;

  reset_engine();
  examine_position(STAGE_ALL);
  estimate_score(&upper, &lower);
  print_score_bounds(upper, lower);
  // Each side gets its worse bound: upper 3 and lower -2 give white -2 and black -3.
  float score_for_mover = color == WHITE ? lower : -upper;

  collect_move_reasons(color);
  combinations(color);
  // The analysis' move is taken only when review succeeds with a value of at least 0. Otherwise
  // the aftermath phases run, refreshing the mover's control map, and PASS_MOVE follows when they
  // find nothing either.
  if (review_move_reasons(&move, &value, color, 0.0f, score_for_mover,
                          nullptr)
      && value >= 0.0f) {
    if (verbose)
      gprintf("reduced_genmove() recommends %1m with value %f\n", move, value);
    return move;
  }
  if (verbose)
    gprintf("I pass.\n");
  if (aftermath_genmove(&move, color, control, 0) > 0)
    return move;
  return PASS_MOVE;
}

static void score_final_position(void)
{
  aftermath.white_captured = white_captured;
  aftermath.black_captured = black_captured;
  aftermath.white_prisoners = 0;
  aftermath.black_prisoners = 0;
  aftermath.white_territory = 0;
  aftermath.black_territory = 0;
  aftermath.white_area = 0;
  aftermath.black_area = 0;

  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos))
      continue;
    // The white map is checked first, so a point in both maps counts for white.
    int owner = aftermath.white_control[pos]   ? WHITE
                : aftermath.black_control[pos] ? BLACK
                                               : EMPTY;
    if (owner != EMPTY) {
      if (owner == WHITE)
        aftermath.white_area++;
      else
        aftermath.black_area++;
      // The owner's stone is alive, an empty point is the owner's territory, and the other
      // colour's stone is dead and counted among that colour's prisoners. A stone in neither map
      // is seki and still counts as area; an empty point in neither is dame.
      if (board[pos] == owner)
        aftermath.final_status[pos] = ALIVE;
      else if (board[pos] == EMPTY) {
        aftermath.final_status[pos] =
            owner == WHITE ? WHITE_TERRITORY : BLACK_TERRITORY;
        if (owner == WHITE)
          aftermath.white_territory++;
        else
          aftermath.black_territory++;
      }
      else {
        aftermath.final_status[pos] = DEAD;
        if (board[pos] == WHITE)
          aftermath.white_prisoners++;
        else
          aftermath.black_prisoners++;
      }
    }
    else if (IS_STONE(board[pos])) {
      aftermath.final_status[pos] = ALIVE_IN_SEKI;
      if (board[pos] == WHITE)
        aftermath.white_area++;
      else
        aftermath.black_area++;
    }
    else
      aftermath.final_status[pos] = DAME;
  }

  if (debug & 0x20000) {
    gprintf("White captured: %d\n", aftermath.white_captured);
    gprintf("Black captured: %d\n", aftermath.black_captured);
    gprintf("White prisoners: %d\n", aftermath.white_prisoners);
    gprintf("Black prisoners: %d\n", aftermath.black_prisoners);
    gprintf("White territory: %d\n", aftermath.white_territory);
    gprintf("Black territory: %d\n", aftermath.black_territory);
    gprintf("White area: %d\n", aftermath.white_area);
    gprintf("Black area: %d\n", aftermath.black_area);
  }
}

void play_aftermath(int color, SGFTree *tree)
{
  ASSERT1(color == BLACK || color == WHITE, 0);
  // A call on the same board returns at once, whatever color and tree are, and then adds nothing
  // to tree.
  if (aftermath.valid
      && memcmp(aftermath.board, board, sizeof(aftermath.board)) == 0)
    return;

  static struct BoardSnapshot saved;
  store_board(&saved);
  memcpy(aftermath.board, board, sizeof(aftermath.board));
  AFTERMATH_TRACE("The aftermath starts.\n");

  // Endgame patterns and threat computation are off for the play-out and restored before scoring.
  int save_endgame = disable_endgame_patterns;
  int save_threats = disable_threat_computation;
  disable_endgame_patterns = 1;
  disable_threat_computation = 1;
  memset(aftermath.white_control, 0, sizeof(aftermath.white_control));
  memset(aftermath.black_control, 0, sizeof(aftermath.black_control));

  int passes = 0;
  int to_move = color;
  uint64_t total_reading = 0;
  int total_owl = 0;
  // At most board_size squared moves, and the play-out ends at two passes in a row. Node counts
  // only feed the trace.
  for (int k = 0; k < board_size * board_size && passes < 2; k++) {
    uint64_t reading_before = get_reading_node_counter();
    int owl_before = get_owl_node_counter();
    int move = reduced_genmove(to_move, to_move == WHITE
                                            ? aftermath.white_control
                                            : aftermath.black_control);
    int reading_nodes = (int) (get_reading_node_counter() - reading_before);
    int owl_nodes = get_owl_node_counter() - owl_before;
    total_reading += (uint64_t) reading_nodes;
    total_owl += owl_nodes;
    play_move(move, to_move);
    // A pass is recorded as -1, -1.
    if (tree)
      sgftreeAddPlay(tree, to_move, move == PASS_MOVE ? -1 : POS_ROW(move),
                     move == PASS_MOVE ? -1 : POS_COL(move));
    AFTERMATH_TRACE("%d %C move %1m (nodes %d, %d  total %d, %d)\n", movenum,
                    to_move, move, owl_nodes, reading_nodes, total_owl,
                    (int) total_reading);
    passes = move == PASS_MOVE ? passes + 1 : 0;
    to_move = OTHER_COLOR(to_move);
  }

  disable_endgame_patterns = save_endgame;
  disable_threat_computation = save_threats;
  // The position is restored first, so the control maps gathered in the play-out are applied to
  // the stones of the real position.
  restore_board(&saved);
  score_final_position();
  aftermath.valid = 1;
}

float aftermath_compute_score(int color, float komi_value, SGFTree *tree)
{
  play_aftermath(color, tree);
  // A positive result favours white. Example without Chinese rules: komi 6.5, white territory 20,
  // black_captured 3, black prisoners 1, black territory 18, white_captured 2 give
  // 6.5+20+3+1-(18+2) = 10.5.
  if (chinese_rules)
    return komi_value + aftermath.white_area - aftermath.black_area;
  return komi_value + aftermath.white_territory + aftermath.black_captured
         + aftermath.black_prisoners
         - (aftermath.black_territory + aftermath.white_captured
            + aftermath.white_prisoners);
}

int aftermath_final_status(int color, int pos)
{
  ASSERT1(ON_BOARD1(pos), pos);
  // Runs the play-out, or reuses the cached one, and returns the point's status from the scoring.
  play_aftermath(color, nullptr);
  return aftermath.final_status[pos];
}
