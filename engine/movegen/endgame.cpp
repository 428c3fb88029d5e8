/* Small endgame moves next to safe, alive strings. */

#include "engine/movegen/endgame.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/move_reasons.h"
#include "engine/reading/reading.h"

/* Most liberties read of a string. */
#define MAX_STRING_LIBS 241

// The three counts are zeroed first. On a return of 0 the lists hold only the liberties sorted
// before the stop.
int endgame_find_liberties(int str, int *n_essential, int essential[],
                           int *n_inessential, int inessential[],
                           int *n_false_eye, int false_eye[])
{
  ASSERT1(IS_STONE(board[str]), str);
  int own = board[str];
  int other = OTHER_COLOR(own);
  int libs[MAX_STRING_LIBS];

  *n_essential = 0;
  *n_inessential = 0;
  *n_false_eye = 0;
  // At most MAX_STRING_LIBS liberties are read, and the caller's lists are sized to match.
  int liberties = findlib(str, MAX_STRING_LIBS, libs);
  for (int k = 0; k < liberties; k++) {
    int lib = libs[k];
    int touches_other = 0;
    int touches_own_string = 0;
    // The first four delta offsets are the orthogonal neighbours. Every neighbouring stone is
    // checked, including the stones of str itself, so an attackable str also returns 0.
    for (int r = 0; r < 4; r++) {
      int pos = lib + delta[r];
      if (!IS_STONE(board[pos]))
        continue;
      if (worm[pos].attack_code_list[0] != 0 || dragon[pos].status != ALIVE)
        return 0;
      if (board[pos] == other)
        touches_other = 1;
      else if (!same_string(pos, str))
        touches_own_string = 1;
    }
    // The eye-space test comes after the neighbour scan, so a proper eye liberty can still cause
    // the 0 return, but is never listed.
    if (is_proper_eye_space(lib))
      continue;
    if (touches_other) {
      // Touching both an opponent stone and another own string makes a liberty essential. For
      // example, a point between str, a second own string and an opponent stone is essential.
      if (touches_own_string)
        essential[(*n_essential)++] = lib;
      else
        inessential[(*n_inessential)++] = lib;
    }
    else if (is_false_eye(half_eye, lib) && !false_eye_territory[lib])
      false_eye[(*n_false_eye)++] = lib;
  }
  return 1;
}

/* Plays the liberties in order for color; stops at the first that is
 * unsafe (when check_safety is set) or illegal.  Returns how many were
 * played; they stay on the stack. */
static int fill_liberties(int str, int color, int n, const int libs[],
                          int check_safety)
{
  // Moves stay on the stack, and the caller must undo them with take_back(played). For example,
  // with n=3 and the second move unsafe, 1 is returned and one move remains.
  int played = 0;
  for (int k = 0; k < n; k++) {
    if (check_safety && !safe_move(libs[k], color))
      break;
    if (!trymove(libs[k], color, "endgame", str))
      break;
    played++;
  }
  return played;
}

static void take_back(int n)
{
  while (n-- > 0)
    popgo();
}

/* Does any of the liberties (other than the two excluded points) save
 * the string? */
static int some_liberty_defends(int str, int n, const int libs[],
                                int exclude1, int exclude2)
{
  for (int k = 0; k < n; k++)
    if (libs[k] != exclude1 && libs[k] != exclude2 && does_defend(libs[k], str))
      return 1;
  return 0;
}

static void endgame_move_found(int pos, float value)
{
  // The move is registered as a territory-expanding move with at least the given value. The
  // printed value is truncated to an integer.
  add_expand_territory_move(pos);
  set_minimum_territorial_value(pos, value);
  if (verbose)
    gprintf("  endgame move with territorial value %d.0 found at %1m\n",
            (int) value, pos);
}

/* The endgame points of one string (part A). */
static void endgame_points(int str, int color)
{
  int own = board[str];
  int other = OTHER_COLOR(own);
  int essential[MAX_STRING_LIBS];
  int inessential[MAX_STRING_LIBS];
  int false_eye[MAX_STRING_LIBS];
  int n_essential, n_inessential, n_false_eye;

  if (!endgame_find_liberties(str, &n_essential, essential, &n_inessential,
                              inessential, &n_false_eye, false_eye))
    return;

  /* (attack point, the owner's defence) pairs; a defence of 0 means the
   * string has no defence left. */
  int attacks[MAX_STRING_LIBS];
  int defenses[MAX_STRING_LIBS];
  int num_attacks = 0;
  int capture = NO_MOVE;

  // The opponent first fills the inessential liberties, each checked for safety. The analysis runs
  // only if all of them were filled and str was not captured.
  int filled = fill_liberties(str, other, n_inessential, inessential, 1);
  if (filled == n_inessential && board[str] == own) {
    // With str in atari after the fills, the first essential liberty becomes the only attack, and
    // it has no defence.
    if (countlib(str) <= 1) {
      if (n_essential > 0) {
        attacks[0] = essential[0];
        defenses[0] = NO_MOVE;
        num_attacks = 1;
      }
    }
    else {
      for (int k = 0; k < n_essential; k++) {
        int lib = essential[k];
        // The point must be safe for both colours before the opponent tries it.
        if (!safe_move(lib, own) || !safe_move(lib, other))
          continue;
        if (!trymove(lib, other, "endgame", str))
          continue;
        int d = NO_MOVE;
        // An attack is kept only if the owner's single defence d lies in a proper eye space,
        // forcing an eye to be filled. No other essential liberty and no false-eye liberty may
        // defend instead.
        if (attack(str, nullptr) && find_defense(str, &d) && d != NO_MOVE
            && is_proper_eye_space(d)
            && !some_liberty_defends(str, n_essential, essential, lib, d)
            && !some_liberty_defends(str, n_false_eye, false_eye, NO_MOVE,
                                     NO_MOVE)) {
          int adj[MAXCHAIN];
          // A neighbouring string, captured at its liberty, must not defend str, unless that
          // liberty is d or an eye space. Otherwise the owner has a cheaper answer.
          int neighbors = chainlinks2(str, adj, 1);
          int ok = 1;
          for (int r = 0; r < neighbors && ok; r++) {
            int l;
            findlib(adj[r], 1, &l);
            if (l != d && !is_proper_eye_space(l) && does_defend(l, str))
              ok = 0;
          }
          if (ok) {
            attacks[num_attacks] = lib;
            defenses[num_attacks] = d;
            num_attacks++;
          }
        }
        popgo();
      }
    }

    // The capture point is kept only if it is a proper eye space and no essential liberty defends.
    // When the owner is the side to move, it must also defend str.
    if (attack(str, &capture)) {
      if (!is_proper_eye_space(capture)
          || some_liberty_defends(str, n_essential, essential, NO_MOVE, NO_MOVE)
          || (own == color && !does_defend(capture, str)))
        capture = NO_MOVE;
    }
    else
      capture = NO_MOVE;
  }
  // The fills are undone, so the checks that follow run on the real position.
  take_back(filled);
  ASSERT1(stackp == 0, str);

  /* The attacks worth keeping. */
  int kept[MAX_STRING_LIBS];
  int num_kept = 0;
  for (int k = 0; k < num_attacks; k++) {
    int lib = attacks[k];
    int d = defenses[k];
    if (!safe_move(lib, other))
      continue;
    // Only the atari case yields NO_MOVE as a defence, and it is then the single attack, as the
    // assertion requires.
    if (d == NO_MOVE) {
      ASSERT1(num_attacks == 1, lib);
      kept[num_kept++] = lib;
      continue;
    }
    int keep = 1;
    // An empty neighbour of d that the opponent can play safely outside an eye space, or that is
    // an inessential liberty, drops the attack.
    for (int r = 0; r < 4 && keep; r++) {
      int n = d + delta[r];
      if (board[n] != EMPTY)
        continue;
      if (!is_proper_eye_space(n) && safe_move(n, other))
        keep = 0;
      for (int m = 0; m < n_inessential && keep; m++)
        if (inessential[m] == n)
          keep = 0;
    }
    if (keep)
      kept[num_kept++] = lib;
  }

  int capture_value = 0;
  if (capture != NO_MOVE)
    capture_value = accuratelib(capture, other, MAX_STRING_LIBS, nullptr) - 2;
  if (capture_value <= 0 && num_kept == 0)
    return;

  // This time the owner fills the same liberties, without a safety check, to see which attacks
  // still work.
  filled = fill_liberties(str, own, n_inessential, inessential, 0);
  if (filled == n_inessential && board[str] == own) {
    if (countlib(str) <= 1) {
      // In atari, the move is registered only when the first kept attack (or else the first
      // attack) is the first essential liberty.
      int first_attack = num_kept > 0 ? kept[0]
                         : num_attacks > 0 ? attacks[0] : NO_MOVE;
      if (n_essential > 0 && first_attack != NO_MOVE
          && essential[0] == first_attack)
        endgame_move_found(essential[0], 1.0f);
    }
    else
      for (int k = 0; k < num_kept; k++) {
        // Each kept attack is replayed with the owner's fills in place. Only those after which
        // attack() still succeeds are registered, at value 1.
        if (!trymove(kept[k], other, "endgame", str))
          continue;
        int works = attack(str, nullptr) != 0;
        popgo();
        if (works)
          endgame_move_found(kept[k], 1.0f);
      }
    if (capture_value > 0 && does_attack(capture, str))
      endgame_move_found(capture, (float) capture_value);
  }
  take_back(filled);
  ASSERT1(stackp == 0, str);
}

/* Forced backfilling moves next to one string (part B): the opponent
 * fills the harmless liberties until the owner must answer inside. */
static void backfilling(int str, int color)
{
  int own = board[str];
  int other = OTHER_COLOR(own);
  int essential[MAX_STRING_LIBS];
  int inessential[MAX_STRING_LIBS];
  int false_eye[MAX_STRING_LIBS];
  int n_essential, n_inessential, n_false_eye;
  int candidate = NO_MOVE;
  int played = 0;
  int searching = 1;

  // Each round sorts the liberties again on the board as the stacked moves have left it. The
  // search ends when sorting fails or no inessential liberty remains.
  while (searching
         && endgame_find_liberties(str, &n_essential, essential,
                                   &n_inessential, inessential, &n_false_eye,
                                   false_eye)
         && n_inessential > 0) {
    int restart = 0;
    for (int k = 0; k < n_inessential && !restart; k++) {
      int lib = inessential[k];
      // The opponent plays the first inessential liberty that is safe and legal.
      if (!safe_move(lib, other) || !trymove(lib, other, "endgame", str))
        continue;
      played++;
      if (board[str] != own) {
        searching = 0;
        break;
      }
      int d = NO_MOVE;
      // A defence point d found by attack_and_defend is marked as a forced backfilling move. If d
      // is empty it becomes the candidate, so the last such d found wins.
      if (attack_and_defend(str, nullptr, nullptr, nullptr, &d)
          && d != NO_MOVE) {
        forced_backfilling_moves[d] = 1;
        if (worm[d].color == EMPTY)
          candidate = d;
        // The owner's answer at d is played and the liberties are sorted again. If that move is
        // illegal, the search stops.
        if (trymove(d, own, "endgame", str)) {
          played++;
          restart = 1;
        }
        else
          searching = 0;
        break;
      }
    }
    if (!restart)
      searching = 0;
  }
  // played counts both sides' moves, so every stacked move is undone.
  take_back(played);
  ASSERT1(stackp == 0, str);

  if (candidate != NO_MOVE && safe_move(candidate, own)) {
    if (verbose)
      gprintf("  backfilling dame found at %1m for string %1m\n", candidate,
              str);
    // The candidate is registered, at value 0.1, only when the string's owner is color and the
    // candidate is safe for the owner.
    if (own == color) {
      add_expand_territory_move(candidate);
      set_minimum_territorial_value(candidate, 0.1f);
    }
  }
}

void endgame(int color)
{
  if (verbose)
    gprintf("\nEndgame move generator tries to look for additional moves...\n");

  for (int str = BOARDMIN; str < BOARDMAX; str++) {
    // Each worm is visited once, through its origin. Only worms of alive dragons that are not
    // invincible, not inessential and not attackable are examined.
    if (!ON_BOARD(str) || !IS_STONE(board[str]) || worm[str].origin != str)
      continue;
    if (dragon[str].status != ALIVE || worm[str].invincible
        || worm[str].inessential || worm[str].attack_code_list[0] != 0)
      continue;
    endgame_points(str, color);
    backfilling(str, color);
  }
}
