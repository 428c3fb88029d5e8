// The pattern phase of the influence function.  Between setting up the
// sources and spreading them, local knowledge shapes the influence:
// barrier patterns wall off areas that one side has sealed, intrusion
// patterns let a side's stones radiate into the other's area, enhancement
// and invasion patterns add extra sources, and non-territory patterns mark
// points that must not count as territory.
#include "engine/analysis/analysis.h"
#include "engine/analysis/influence_internal.h"
#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/board/settings.h"
#include "engine/reading/reading.h"
#include "patterns/db/databases.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "utils/mkutils.h"

// Lowered permeability of the other colour next to a safe stone.
static const double ORTHOGONAL_WALL_FACTOR = 0.25;
static const double DIAGONAL_WALL_FACTOR = 0.65;
// Permeability left at a marked point of a barrier pattern.
static const double SOFT_BARRIER_FACTOR = 0.7;
// Invasion sources count this many times in the escape computation.
static const double ESCAPE_INVASION_FACTOR = 20.0;
// Share of a source stone's strength its intrusions may use.
static const double INTRUSION_BUDGET = 0.6;

static int pattern_point(const pattern_record *pattern, int k, int anchor,
                         int ll)
{
  return anchor + transformation[pattern->patn[k].offset_index][ll];
}

static float pattern_strength(const pattern_record *pattern)
{
  return (float) ((double) pattern->pattern_value
                  * pattern_constants.strength_scale);
}

// Appends an intrusion while the list has room.
static void add_intrusion(struct influence_record *q, int source, int point,
                          float strength, float attenuation)
{
  if (q->intrusions_used >= MAX_INTRUSIONS) {
    if (debug & DEBUG_INFLUENCE)
      gprintf("intrusion list exhausted\n");
    return;
  }
  struct intrusion_record *r = &q->intrusions[q->intrusions_used++];
  r->source_stone = source;
  r->extra_source_point = point;
  r->strength = strength;
  r->attenuation = attenuation;
}

// Raises the colour's source at pos to strength s with attenuation a.
static int raise_source(struct influence_record *q, int color, int pos,
                        float s, float a)
{
  float *strength = strength_of(q, color);
  if (s <= strength[pos])
    return 0;
  strength[pos] = s;
  attenuation_of(q, color)[pos] = a;
  return 1;
}

// Whether a barrier pattern could still block anything: some of its
// leading ',' (and, in territorial records, '!') points is open to the
// blocked colour.
static int barrier_has_effect(const struct influence_record *q,
                              const pattern_record *pattern, int anchor,
                              int ll, int blocked)
{
  const float *permeability = blocked == WHITE ? q->permeability_white
                                               : q->permeability_black;
  for (int k = 0; k < pattern->element_count; k++) {
    int att = pattern->patn[k].att;
    if (att != ELEM_EMPTY_SPECIAL
        && !(q->territorial_mode && att == ELEM_EMPTY_MARKED))
      return 0;
    if (permeability[pattern_point(pattern, k, anchor, ll)] != 0.0f)
      return 1;
  }
  return 0;
}

// The stone checks: the stones a pattern relies on must be sources (or,
// for the X stones of an attack barrier, must not be capturable).
static int stones_hold(struct influence_record *q,
                       const pattern_record *pattern, int anchor, int ll,
                       int color)
{
  unsigned int cl = pattern->class_bits;
  if (cl & CLASS_SACRIFICE)
    return 1;
  int other = OTHER_COLOR(color);
  for (int k = 0; k < pattern->element_count; k++) {
    int att = pattern->patn[k].att;
    bool own = att == ELEM_OWN
               && (cl & (CLASS_JOSEKI_MINOR | CLASS_EXPAND_MOYO | CLASS_CUT
                         | CLASS_DEFENSE));
    bool opponent = att == ELEM_OPPONENT
                    && (cl & (CLASS_JOSEKI_MINOR | CLASS_ATTACK | CLASS_CUT));
    if (!own && !opponent)
      continue;
    int pos = pattern_point(pattern, k, anchor, ll);
    if (cl & CLASS_EXPAND_MOYO) {
      if (strength_of(q, color)[pos] == 0.0f)
        return 0;
    }
    else if (!(cl & (CLASS_JOSEKI_MINOR | CLASS_CUT | CLASS_DEFENSE))) {
      // An X stone of an attack barrier must not be capturable.
      if (stackp == 0 && worm[pos].attack_code_list[0] != 0)
        return 0;
      if (attack(pos, nullptr))
        return 0;
    }
    else if (own && (cl & (CLASS_JOSEKI_MINOR | CLASS_CUT))) {
      if (strength_of(q, color)[pos] == 0.0f)
        return 0;
    }
    else if (opponent && (cl & (CLASS_JOSEKI_MINOR | CLASS_ATTACK))) {
      if (strength_of(q, other)[pos] == 0.0f)
        return 0;
    }
    else if (cl & CLASS_DEFENSE) {
      ASSERT_TEXT(att == ELEM_OWN, "pattern->patn[k].att == 2", pos);
      if (strength_of(q, color)[pos] == 0.0f)
        return 0;
    }
  }
  return 1;
}

// Constraint and helper of a match; 1 when they accept it.
static int pattern_accepts(const pattern_record *pattern, int ll, int move,
                           int color)
{
  if ((pattern->autohelper_kinds & HAVE_CONSTRAINT)
      && !pattern->autohelper_fn(ll, move, color, 0))
    return 0;
  if (pattern->helper
      && !pattern->helper(const_cast<pattern_record *>(pattern), ll, move,
                          color)) {
    if (debug & DEBUG_INFLUENCE)
      gprintf("Influence pattern %s+%d rejected by helper at %1m\n",
              pattern->pattern_name, ll, move);
    return 0;
  }
  return 1;
}

static void influence_callback(int anchor, int color, pattern_record *pattern,
                               int ll, void *data)
{
  struct influence_record *q = static_cast<struct influence_record *>(data);
  unsigned int cl = pattern->class_bits;
  int move = anchor + transformation[pattern->suggested_move][ll];

  // Classes that belong to one kind of record only.
  if ((cl & CLASS_JOSEKI_TRICK) && !q->territorial_mode)
    return;
  if ((cl & CLASS_WORTHWHILE_THREAT) && q->territorial_mode)
    return;
  if ((cl & CLASS_EXPAND_MOYO) && q->territorial_mode)
    return;
  if (doing_scoring && (cl & CLASS_INVASION))
    return;

  bool barrier = (cl & (CLASS_DEFENSE | CLASS_ATTACK)) != 0;
  int blocked = EMPTY;
  if (barrier) {
    int blocking = (cl & CLASS_DEFENSE) ? color : OTHER_COLOR(color);
    blocked = OTHER_COLOR(blocking);
    // A barrier that cannot change anything costs no reading.
    if (!barrier_has_effect(q, pattern, anchor, ll, blocked))
      return;
  }

  if (!stones_hold(q, pattern, anchor, ll, color))
    return;
  if (!pattern_accepts(pattern, ll, move, color))
    return;

  if (debug & DEBUG_INFLUENCE)
    gprintf("influence pattern '%s'+%d matched at %1m\n",
            pattern->pattern_name, ll, anchor);

  if ((cl & CLASS_JOSEKI_MINOR) && (pattern->autohelper_kinds & HAVE_ACTION))
    pattern->autohelper_fn(ll, move, color, 1);

  if (cl & CLASS_INVASION) {
    int colors = 0;
    if (q->color_to_move == EMPTY || (cl & CLASS_SACRIFICE))
      colors = WHITE | BLACK;
    else if (color != q->color_to_move)
      colors = q->color_to_move;
    float s = pattern_strength(pattern);
    if (q == &escape_influence && (cl & CLASS_EXPAND_TERRITORY))
      s = (float) (ESCAPE_INVASION_FACTOR * s);
    for (int c = WHITE; c <= BLACK; c++)
      if ((colors & c)
          && raise_source(q, c, move, s,
                          pattern_constants.invasion_attenuation)
          && (debug & DEBUG_INFLUENCE))
        gprintf("  low intensity influence source at %1m, strength %f, "
                "color %C\n",
                move, s, c);
    return;
  }

  if (cl & CLASS_EXPAND_MOYO) {
    float s = pattern->pattern_value;
    if (raise_source(q, color, move, s,
                     pattern_constants.enhancement_attenuation)
        && (debug & DEBUG_INFLUENCE))
      gprintf("  extra %C source at %1m, strength %f\n", color, move, s);
    return;
  }

  float s = pattern_strength(pattern);
  for (int k = 0; k < pattern->element_count; k++) {
    int att = pattern->patn[k].att;
    int pos = pattern_point(pattern, k, anchor, ll);
    bool marked = att == ELEM_EMPTY_MARKED;
    bool barrier_point =
        barrier && (att == ELEM_EMPTY_SPECIAL
                    || (marked && q->territorial_mode));
    if (barrier_point) {
      float *permeability = permeability_of(q, blocked);
      if (att == ELEM_EMPTY_SPECIAL)
        permeability[pos] = 0.0f;
      else
        permeability[pos] = (float) (permeability[pos] * SOFT_BARRIER_FACTOR);
      if (debug & DEBUG_INFLUENCE)
        gprintf("  barrier for %s influence at %1m\n",
                color_to_string(blocked), pos);
    }
    if ((cl & CLASS_CUT) && (barrier_point || marked)) {
      if (q->territorial_mode)
        add_intrusion(q, anchor, pos, s,
                      pattern_constants.intrusion_attenuation);
      else
        raise_source(q, color, pos, s,
                     pattern_constants.enhancement_attenuation);
      if (debug & DEBUG_INFLUENCE)
        gprintf("  intrusion at %1m\n", pos);
    }
  }
}

static void followup_influence_callback(int anchor, int color,
                                        pattern_record *pattern, int ll,
                                        void *data)
{
  struct influence_record *q = static_cast<struct influence_record *>(data);
  if (!(pattern->class_bits & CLASS_CUT))
    return;
  int move = anchor + transformation[pattern->suggested_move][ll];
  if (!pattern_accepts(pattern, ll, move, color))
    return;
  // The action tells whether the intrusion still holds after the move.
  if ((pattern->autohelper_kinds & HAVE_ACTION)
      && !pattern->autohelper_fn(ll, move, color, 2))
    return;

  if (debug & DEBUG_INFLUENCE)
    gprintf("influence pattern '%s'+%d matched at %1m\n",
            pattern->pattern_name, ll, anchor);
  for (int k = 0; k < pattern->element_count; k++) {
    if (pattern->patn[k].att != ELEM_EMPTY_MARKED)
      continue;
    int pos = pattern_point(pattern, k, anchor, ll);
    add_intrusion(q, anchor, pos, pattern->pattern_value,
                  pattern_constants.intrusion_attenuation);
    if (debug & DEBUG_INFLUENCE)
      gprintf("  followup for %1m: intrusion at %1m\n", anchor, pos);
  }
}

void find_followup_intrusions(struct influence_record *q, int color,
                              char goal[POS_ARRAY_SIZE])
{
  matchpat_goal_anchor(followup_influence_callback, color, &barrierspat_db,
                       q, goal, 1);
}

// Source stone, then extra-source point, then strength ascending; equal
// strengths compare as less.
static int compare_intrusions(const void *p1, const void *p2)
{
  const struct intrusion_record *a =
      static_cast<const struct intrusion_record *>(p1);
  const struct intrusion_record *b =
      static_cast<const struct intrusion_record *>(p2);
  if (a->source_stone != b->source_stone)
    return a->source_stone - b->source_stone;
  if (a->extra_source_point != b->extra_source_point)
    return a->extra_source_point - b->extra_source_point;
  if (a->strength > b->strength)
    return 1;
  return -1;
}

static void apply_intrusion(struct influence_record *q, int colors,
                            const struct intrusion_record *r, float value)
{
  for (int c = WHITE; c <= BLACK; c++)
    if (colors & c)
      raise_source(q, c, r->extra_source_point, value, r->attenuation);
}

void add_marked_intrusions(struct influence_record *q, int color)
{
  mk_sort(q->intrusions, q->intrusions_used, sizeof q->intrusions[0],
          compare_intrusions);
  const char *name = color == BLACK ? "black" : "white";
  const float *source_strength =
      color == BLACK ? q->strength_black : q->strength_white;

  int i = 0;
  while (i < q->intrusions_used) {
    const struct intrusion_record *first = &q->intrusions[i];
    if (first->source_stone == NO_MOVE) {
      apply_intrusion(q, color, first, first->strength);
      if (debug & DEBUG_INFLUENCE)
        gprintf("Adding %s intrusion at %1m, value %f\n", name,
                first->extra_source_point, first->strength);
      i++;
      continue;
    }
    // The intrusions of one source stone share a budget; a point named
    // twice counts once, at its smallest strength.
    int source = first->source_stone;
    int end = i;
    double sum = 0.0;
    while (end < q->intrusions_used
           && q->intrusions[end].source_stone == source) {
      if (end == i || q->intrusions[end].extra_source_point
                          != q->intrusions[end - 1].extra_source_point)
        sum += q->intrusions[end].strength;
      end++;
    }
    double budget = source_strength[source];
    if (q != &followup_influence)
      budget *= INTRUSION_BUDGET;
    double correction = budget < sum ? budget / sum : 1.0;
    for (int k = i; k < end; k++) {
      const struct intrusion_record *r = &q->intrusions[k];
      if (k > i && r->extra_source_point == q->intrusions[k - 1].extra_source_point)
        continue;
      float value = (float) (correction * r->strength);
      apply_intrusion(q, color, r, value);
      if (debug & DEBUG_INFLUENCE)
        gprintf("Adding %s intrusion for %1m at %1m, value %f "
                "(correction %f)\n",
                name, source, r->extra_source_point, value, correction);
    }
    i = end;
  }
}

void remove_source_blocks(struct influence_record *q)
{
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++) {
    if (!ON_BOARD(ii) || q->safe[ii])
      continue;
    if (q->strength_white[ii] > 0.0f && q->permeability_white[ii] != 1.0f) {
      if (debug & DEBUG_INFLUENCE)
        gprintf("  black block removed from %1m\n", ii);
      q->permeability_white[ii] = 1.0f;
    }
    if (q->strength_black[ii] > 0.0f && q->permeability_black[ii] != 1.0f) {
      if (debug & DEBUG_INFLUENCE)
        gprintf("  white block removed from %1m\n", ii);
      q->permeability_black[ii] = 1.0f;
    }
  }
}

void find_influence_patterns(struct influence_record *q, int color)
{
  current_influence = q;
  matchpat(influence_callback, MATCH_BY_ANCHOR, &influencepat_db, q, nullptr);
  if (color != EMPTY)
    matchpat(influence_callback, color, &barrierspat_db, q, nullptr);
  if (q->territorial_mode)
    add_marked_intrusions(q, color);

  // Living stones make their neighbours hard to pass for the other colour.
  for (int ii = BOARDMIN; ii < POS_ARRAY_SIZE; ii++) {
    if (!ON_BOARD(ii) || !q->safe[ii])
      continue;
    float *permeability = permeability_of(q, OTHER_COLOR(board[ii]));
    for (int k = 0; k < 8; k++) {
      int n = ii + delta[k];
      if (!ON_BOARD(n) || q->safe[n])
        continue;
      double factor = k < 4 ? ORTHOGONAL_WALL_FACTOR : DIAGONAL_WALL_FACTOR;
      permeability[n] = (float) (permeability[n] * factor);
    }
  }
  remove_source_blocks(q);
}
