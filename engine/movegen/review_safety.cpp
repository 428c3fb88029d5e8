/* Move safety for the review: whether a stone played at a point can be
 * expected to survive, judged from the point's move reasons; and how much
 * a move connects its neighbouring strings. */

#include "engine/movegen/value_moves.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/move_reasons.h"
#include "engine/movegen/value_internal.h"
#include "engine/owl/owl.h"
#include "engine/reading/reading.h"

namespace {

/* Enough liberties to compare with any string's. */
const int MAX_COUNTED_LIBERTIES = 241;

/* What one reason says about the safety of the move. */
struct Safety {
  // One Safety is shared by all the reasons of a point and its flags are only ever set, never
  // cleared. safe_at_once makes point_is_safe answer 1 at once; safety answers 1 only together
  // with tactical_safety or a passing safe_move check.
  bool safe_at_once = false;
  bool safety = false;
  bool tactical_safety = false;
};

// A dragon whose owl status was never checked counts as alive when its crude status is ALIVE.
bool owl_alive(int dd)
{
  const dragon_info_record &info = DRAGON2(dd);
  return info.owl_status == ALIVE
         || (info.owl_status == UNCHECKED && dragon[dd].crude_status == ALIVE);
}

/* A move that captures or kills the victim is safe when the victim is big,
 * or when the mover's only stone nearby is alive or saved by the move. */
void victim_rule(int pos, int color, int kind, int victim, Safety *s)
{
  // REASON_OWL_ATTACK_GAIN is sized and scanned like a tactical attack, through the worm arrays
  // and chainlinks, not through the dragon records.
  bool tactical = kind == REASON_ATTACK || kind == REASON_ATTACK_GOOD_KO
                  || kind == REASON_ATTACK_BAD_KO || kind == REASON_OWL_ATTACK_GAIN;
  float size = tactical ? worm[victim].effective_size : dragon[victim].effective_size;
  // The size is truncated before the comparison, so an effective size of 7.9 gives 7 and does not
  // make the move safe here.
  if ((int) size >= 8) {
    s->safe_at_once = true;
    return;
  }

  // neighbors counts the mover's distinct dragons next to the victim, and b keeps the last one
  // found. In the tactical branch, adjacent strings of one dragon are merged by dragon id.
  int neighbors = 0;
  int b = NO_MOVE;
  if (tactical) {
    int links[MAXCHAIN];
    int n = chainlinks(victim, links);
    int seen_ids[MAXCHAIN];
    for (int k = 0; k < n; k++) {
      int link = links[k];
      if (board[link] != color)
        continue;
      bool seen = false;
      for (int m = 0; m < neighbors; m++)
        if (seen_ids[m] == dragon[link].id)
          seen = true;
      if (seen)
        continue;
      seen_ids[neighbors++] = dragon[link].id;
      b = link;
    }
  }
  else {
    const dragon_info_record &info = DRAGON2(victim);
    for (int k = 0; k < info.neighbors; k++) {
      int n = dragon2[info.neighbor_dragons[k]].origin;
      if (board[n] != color)
        continue;
      neighbors++;
      b = n;
      // Any living own neighbour dragon of an owl victim sets both flags, so point_is_safe returns
      // 1 without calling safe_move.
      if (dragon[n].status == ALIVE) {
        s->safety = true;
        s->tactical_safety = true;
      }
    }
  }
  // When two or more own dragons border the victim, this rule adds nothing more; flags already set
  // in the owl branch stay.
  if (neighbors > 1)
    return;

  // An own stone directly beside pos replaces the dragon found above; the first one in delta order
  // wins.
  for (int k = 0; k < 4; k++)
    if (board[pos + delta[k]] == color) {
      b = pos + delta[k];
      break;
    }
  // With no own stone to protect (b still NO_MOVE), the capture is safe at once.
  if (b == NO_MOVE || dragon[b].status == ALIVE || owl_does_defend(pos, b, nullptr))
    s->safe_at_once = true;
}

/* Some worm of the dragon dd stays connected to the stone at pos. */
bool connects_to_some_worm(int pos, int color, int dd)
{
  // Stops at the first worm for which play_connect_n, with pos played, returns 0. A dragon with no
  // worm in the list gives false.
  for (int w = first_worm_in_dragon(dd); w != NO_MOVE; w = next_worm_in_dragon(w))
    if (!play_connect_n(color, 0, 1, pos, w, pos))
      return true;
  return false;
}

// Reason types not listed leave s unchanged.
void reason_safety(int pos, int color, const move_reason_record &r, Safety *s)
{
  int aa = r.what;
  switch (r.type) {
  case REASON_SEMEAI:
  case REASON_MY_ATARI_ATARI:
  case REASON_YOUR_ATARI_ATARI:
  case REASON_EITHER:
    s->safe_at_once = true;
    break;
  // These reasons make the point safe only if another reason sets tactical_safety or safe_move
  // agrees.
  case REASON_EXPAND_TERRITORY:
  case REASON_EXPAND_MOYO:
  case REASON_INVASION:
    s->safety = true;
    break;
  case REASON_DEFENSE:
  case REASON_DEFENSE_GOOD_KO:
  case REASON_DEFENSE_BAD_KO:
    // Sets safety without tactical_safety, so a defence of a dragon that is not already alive
    // still has to pass safe_move.
    if (dragon[aa].status == ALIVE
        || (!play_connect_n(color, 0, 1, pos, aa, pos) && owl_does_defend(pos, aa, nullptr)))
      s->safety = true;
    break;
  case REASON_ATTACK:
  case REASON_ATTACK_GOOD_KO:
  case REASON_ATTACK_BAD_KO:
  case REASON_OWL_ATTACK:
  case REASON_OWL_ATTACK_GOOD_KO:
  case REASON_OWL_ATTACK_BAD_KO:
    victim_rule(pos, color, r.type, aa, s);
    break;
  case REASON_OWL_ATTACK_GAIN:
    // For an owl attack gain, the victim judged is the record's second target, not r.what.
    victim_rule(pos, color, r.type, either_data[aa].target2, s);
    break;
  case REASON_CONNECTION: {
    int d1 = dragon[conn_worm1[aa]].origin;
    int d2 = dragon[conn_worm2[aa]].origin;
    // The stone is safe at once if either dragon of the connection is owl-alive, or if the
    // connection defends the pair.
    if (owl_alive(d1) || owl_alive(d2) || owl_connection_defends(pos, d1, d2))
      s->safe_at_once = true;
    break;
  }
  case REASON_OWL_DEFENSE:
  case REASON_OWL_DEFENSE_GOOD_KO:
  case REASON_OWL_DEFENSE_BAD_KO:
    if (connects_to_some_worm(pos, color, aa))
      s->safe_at_once = true;
    break;
  case REASON_OWL_DEFENSE_LOSS:
    // For a defence that comes with a loss, the dragon to stay connected to is the record's first
    // target.
    if (connects_to_some_worm(pos, color, either_data[aa].target1))
      s->safe_at_once = true;
    break;
  default:
    break;
  }
}

// A point with no reasons keeps the default Safety and returns 0 without calling safe_move.
int point_is_safe(int pos, int color)
{
  Safety s;
  for (int k = 0; k < MAX_REASONS; k++) {
    int index = move[pos].reason[k];
    if (index < 0)
      break;
    reason_safety(pos, color, move_reasons[index], &s);
    if (s.safe_at_once)
      return 1;
    if (s.safety && (s.tactical_safety || safe_move(pos, color)))
      return 1;
  }
  return s.safety && (s.tactical_safety || safe_move(pos, color));
}

}  // namespace

// Every on-board point is overwritten, occupied points included, and each one is timed on timer 3.
void examine_move_safety(int color)
{
  start_timer(3);
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos))
      continue;
    move[pos].move_is_safe = point_is_safe(pos, color);
    time_report(3, "    examine_move_safety: ", pos, 1.0);
  }
}

// Counts distinct neighbour strings, identified by origin, and scores them. An own string adds 1
// to own. It also adds to fewlibs: 1 if it has 4 or fewer liberties and 2 if it has 2 or fewer,
// but only when the stone at pos would have at least as many liberties. An opponent string adds 1
// to fewlibs with 2 liberties and 2 with 1 liberty. Invincible strings are skipped. Example: an
// own string with 2 liberties that the move keeps at 3 scores 1 + 2 = 3.
int move_connects_strings(int pos, int color)
{
  int strings[4];
  int num_strings = 0;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (!IS_STONE(board[n]))
      continue;
    int origin = find_origin(n);
    bool seen = false;
    for (int m = 0; m < num_strings; m++)
      if (strings[m] == origin)
        seen = true;
    if (!seen)
      strings[num_strings++] = origin;
  }

  int own = 0;
  int fewlibs = 0;
  // The move's own liberty count is computed at most once, and only when an own string is
  // adjacent.
  int new_libs = -1;
  for (int k = 0; k < num_strings; k++) {
    int s = strings[k];
    if (worm[s].invincible)
      continue;
    int libs = countlib(s);
    if (board[s] == color) {
      own++;
      if (new_libs < 0)
        new_libs = approxlib(pos, color, MAX_COUNTED_LIBERTIES, nullptr);
      if (new_libs >= libs) {
        if (libs <= 4)
          fewlibs++;
        if (libs <= 2)
          fewlibs++;
      }
    }
    else {
      if (libs <= 2)
        fewlibs++;
      if (libs <= 1)
        fewlibs++;
    }
  }
  if (fewlibs > 4)
    fewlibs = 4;
  // Touching a single own string with plenty of liberties, such as 5, scores 0, not 1.
  if (fewlibs == 0 && own == 1)
    own = 0;
  return own + fewlibs;
}
