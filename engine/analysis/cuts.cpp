/* The consumers of the connection patterns: cutting patterns mark in
 * cutting_points where a colour can be cut, connecting patterns join the
 * dragons of their own stones.  Both run over the whole board for both
 * colours when the dragons are built, and inside reading (with the
 * dragon-origin map of the hypothetical position) for compute_new_dragons.
 * Every pattern is acted on in one of the two passes: cutting patterns in
 * find_cuts, all others in find_connections. */

#include "engine/analysis/analysis.h"
#include "engine/analysis/dragon_steps.h"
#include "engine/board/board.h"
#include "engine/reading/reading.h"
#include "patterns/db/databases.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"

int cutting_points[POS_ARRAY_SIZE];

namespace {

/* The dragon origin of a stone: of the real position at stackp 0, of the
 * hypothetical one inside reading. */
int dragon_origin_of(int pos)
{
  return stackp > 0 ? new_dragon_origins[pos] : dragon[pos].origin;
}

int element_point(int anchor, const pattern_record *pattern, int k, int ll)
{
  return anchor + transformation[pattern->patn[k].offset_index][ll];
}

void cut_connect_callback(int anchor, int color, pattern_record *pattern,
                          int ll)
{
  int move = anchor + transformation[pattern->suggested_move][ll];
  int other = OTHER_COLOR(color);
  bool cut = (pattern->class_bits & CLASS_CUT) != 0;
  bool connect = (pattern->class_bits & CLASS_CONNECT) != 0;
  bool sacrifice = (pattern->class_bits & CLASS_SACRIFICE) != 0;

  /* The opponent must be able to play the cutting point. */
  if (cut && !safe_move(move, other))
    return;

  /* A connection is only of interest between different dragons. */
  if (connect) {
    int first = NO_MOVE;
    bool two_dragons = false;
    for (int k = 0; k < pattern->element_count && !two_dragons; k++) {
      if (pattern->patn[k].att != ELEM_OWN)
        continue;
      int origin = dragon_origin_of(element_point(anchor, pattern, k, ll));
      if (first == NO_MOVE)
        first = origin;
      else if (origin != first)
        two_dragons = true;
    }
    if (!two_dragons)
      return;
  }

  if ((pattern->autohelper_kinds & HAVE_CONSTRAINT)
      && !pattern->autohelper_fn(ll, move, color, 0))
    return;
  if (pattern->helper && !pattern->helper(pattern, ll, move, color))
    return;

  /* Every opponent stone of a cut that can be captured must be saved by
   * the opponent's move at the cutting point. */
  if (cut && !sacrifice)
    for (int k = 0; k < pattern->element_count; k++) {
      if (pattern->patn[k].att != ELEM_OPPONENT)
        continue;
      int pos = element_point(anchor, pattern, k, ll);
      if (attack(pos, NULL) == WIN && !does_defend(move, pos))
        return;
    }

  if (debug & DEBUG_DRAGONS) {
    if (cut) {
      gprintf("Cutting pattern %s+%d found at %1m\n", pattern->pattern_name,
              ll, anchor);
      gprintf("cutting point %1m\n", move);
    }
    else if (connect)
      gprintf("Connecting pattern %s+%d found at %1m\n",
              pattern->pattern_name, ll, anchor);
  }

  if (pattern->autohelper_kinds & HAVE_ACTION)
    pattern->autohelper_fn(ll, move, color, 1);

  if (cut) {
    cutting_points[move] |= color;
    for (int k = 0; k < pattern->element_count; k++) {
      if (pattern->patn[k].att != ELEM_EMPTY_MARKED)
        break;
      int pos = element_point(anchor, pattern, k, ll);
      cutting_points[pos] |= color;
      if (debug & DEBUG_DRAGONS)
        gprintf("inhibiting connection at %1m\n", pos);
    }
  }
  else if (connect) {
    int remembered = NO_MOVE;
    for (int k = 0; k < pattern->element_count; k++) {
      if (pattern->patn[k].att != ELEM_OWN)
        continue;
      int pos = element_point(anchor, pattern, k, ll);
      if (board[pos] != color || (!sacrifice && attack(pos, NULL) != 0))
        continue;
      int origin = dragon_origin_of(pos);
      if (remembered == NO_MOVE)
        remembered = origin;
      else if (origin != remembered) {
        if (verbose || (debug & DEBUG_DRAGONS))
          gprintf("Pattern %s joins %C dragons %1m, %1m\n",
                  pattern->pattern_name, color, remembered, origin);
        join_dragons(origin, remembered);
        remembered = dragon_origin_of(pos);
      }
    }
  }
}

void cut_callback(int anchor, int color, pattern_record *pattern, int ll,
                  void *data)
{
  (void) data;
  if (pattern->class_bits & CLASS_CUT)
    cut_connect_callback(anchor, color, pattern, ll);
}

void conn_callback(int anchor, int color, pattern_record *pattern, int ll,
                   void *data)
{
  (void) data;
  if (!(pattern->class_bits & CLASS_CUT))
    cut_connect_callback(anchor, color, pattern, ll);
}

}  // namespace

void find_cuts(void)
{
  matchpat(cut_callback, MATCH_BY_ANCHOR, &conn_db, NULL, NULL);
}

void find_connections(void)
{
  matchpat(conn_callback, MATCH_BY_ANCHOR, &conn_db, NULL, NULL);
}
