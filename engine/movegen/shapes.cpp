/* Move reasons from the shape, corner, opening and endgame pattern
 * databases. */

#include "engine/movegen/shapes.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/connect/readconnect.h"
#include "engine/movegen/genmove.h"
#include "engine/movegen/move_reasons.h"
#include "engine/reading/reading.h"
#include "patterns/corner_match.h"
#include "patterns/db/databases.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"

/* Dragons and strings a match touches, at most this many of each kind. */
#define MAX_TOUCHED 5

/* Class bits that make a match look at the stones it covers. */
#define CLASS_NEEDS_STONES                                                 \
  (CLASS_OWN_NOT_DEAD | CLASS_CONNECT | CLASS_WEAK_CONNECT | CLASS_CUT      \
   | CLASS_STRATEGIC_ATTACK | CLASS_STRATEGIC_DEFENSE | CLASS_JOSEKI_STANDARD \
   | CLASS_JOSEKI_LESS_URGENT | CLASS_JOSEKI_MINOR | CLASS_JOSEKI_URGENT     \
   | CLASS_JOSEKI_TRICK)

/* Class bits that make a match worth acting on by themselves: everything
 * from CLASS_CONNECT up, except CLASS_ATTACK and CLASS_DEFENSE (the
 * tactical databases' bits). */
#define CLASS_ACTED_ON 0xfffb80u

/* Joseki values. */
#define JOSEKI_STANDARD_VALUE 35.0
// The less urgent and minor bases are scaled by board_size / 19, so 24 becomes about 16.4 on
// 13x13. A shape attribute of 10 multiplies the value by 1.1.
#define JOSEKI_LESS_URGENT_BASE 24.0
#define JOSEKI_MINOR_BASE 16.0
#define JOSEKI_REFERENCE_SIZE 19.0
#define JOSEKI_SHAPE_WEIGHT 0.01
#define OPENING_PATTERN_FACTOR 1.005
#define OPENING_PATTERN_RANDOMNESS 5.0f
#define JOSEKI_URGENT_SHAPE 15.0f
#define JOSEKI_URGENT_VALUE 40.0f

/* Adds x to the list unless it is there or the list is full. */
static void add_touched(int list[MAX_TOUCHED], int *count, int x)
{
  // Duplicates are ignored. Beyond five entries, further items are dropped, so only the first five
  // in pattern element order are acted on.
  for (int k = 0; k < *count; k++)
    if (list[k] == x)
      return;
  if (*count < MAX_TOUCHED)
    list[(*count)++] = x;
}

/* An own stone counts for the move when it cannot be captured, or when
 * the move saves it. */
static int own_stone_counts(int move, int pos)
{
  // A stone counts when it has no attack code, or when the move defends it.
  return worm[pos].attack_code_list[0] == 0 || does_defend(move, pos);
}

// The general database is always matched. The joseki corner database is matched only with josekidb
// set and outside scoring, and the fuseki database unless it is disabled or scoring is under way.
void shapes(int color)
{
  if (verbose)
    gprintf("\nPattern matcher is looking for move reasons for %s!\n",
            color_to_string(color));
  matchpat(shapes_callback, color, &pat_db, nullptr, nullptr);
  if (josekidb && !doing_scoring)
    corner_matchpat(joseki_callback, color, &joseki_db);
  if (!disable_fuseki && !doing_scoring)
    matchpat(shapes_callback, color, &fusekipat_db, nullptr, nullptr);
}

void endgame_shapes(int color)
{
  if (verbose)
    gprintf("\nEndgame pattern matcher is looking for move reasons for %s!\n",
            color_to_string(color));
  matchpat(shapes_callback, color, &endpat_db, nullptr, nullptr);
}

// A non-null list whose first entry is ATTR_END counts as having no attributes.
static int has_attributes(const pattern_record *pattern)
{
  return pattern->attrs && pattern->attrs[0].attr_kind != ATTR_END;
}

// Checks, in this order: scoring skip, search area, stones covered, whether anything would act on
// the match, legality or safety, constraint, then helper. Only after all of them does it run the
// action and add reasons. class_bits is a local copy, so clearing bits does not change the
// pattern.
void shapes_callback(int anchor, int color, pattern_record *pattern,
                     int ll, void *data)
{
  (void) data;
  int other = OTHER_COLOR(color);
  unsigned int class_bits = pattern->class_bits;

  int my_dragons[MAX_TOUCHED];
  int my_ndragons = 0;
  int your_dragons[MAX_TOUCHED];
  int your_ndragons = 0;
  int my_strings[MAX_TOUCHED];
  int my_nstrings = 0;
  int your_strings[MAX_TOUCHED];
  int your_nstrings = 0;

  if (doing_scoring && (class_bits & CLASS_SKIP_IN_SCORING))
    return;

  int move = anchor + transformation[pattern->suggested_move][ll];
  if (limit_search && !within_search_area(move))
    return;

  // Dragons are gathered for every stone on a non-empty element, but strings only where the
  // element asks for an own or opponent stone. An own stone that does not count aborts the whole
  // match under CLASS_OWN_NOT_DEAD.
  if (class_bits & CLASS_NEEDS_STONES) {
    for (int k = 0; k < pattern->element_count; k++) {
      int att = pattern->patn[k].att;
      if (att == ELEM_EMPTY)
        continue;
      int pos = anchor + transformation[pattern->patn[k].offset_index][ll];
      if (board[pos] == color) {
        int counts = own_stone_counts(move, pos);
        if ((class_bits & CLASS_OWN_NOT_DEAD) && !counts)
          return;
        if (counts) {
          add_touched(my_dragons, &my_ndragons, dragon[pos].origin);
          if (att == ELEM_OWN)
            add_touched(my_strings, &my_nstrings, find_origin(pos));
        }
      }
      else if (board[pos] == other) {
        add_touched(your_dragons, &your_ndragons, dragon[pos].origin);
        if (att == ELEM_OPPONENT)
          add_touched(your_strings, &your_nstrings, find_origin(pos));
      }
    }
    // Connecting or cutting needs at least two strings, so with fewer the bit is dropped for this
    // match.
    if (my_nstrings < 2)
      class_bits &= ~CLASS_CONNECT;
    if (your_nstrings < 2)
      class_bits &= ~CLASS_CUT;
  }

  // A match with no helper, no action, no acted-on class bit and no attributes would add nothing,
  // unless allpats asks for every match.
  if (!pattern->helper && !allpats && !(pattern->autohelper_kinds & HAVE_ACTION)
      && !(class_bits & CLASS_ACTED_ON) && !has_attributes(pattern))
    return;

  // Sacrifice patterns need only a legal move or a ko; every other pattern needs safe_move to
  // return WIN.
  if (class_bits & CLASS_SACRIFICE) {
    if (!is_ko(move, color, nullptr) && !is_legal(move, color))
      return;
  }
  else if (safe_move(move, color) != WIN)
    return;
  if ((class_bits & CLASS_SAFE_FOR_OPPONENT) && !safe_move(move, other))
    return;

  // The constraint runs with last argument 0 before the helper; the action runs with 1 only after
  // every check has passed.
  if ((pattern->autohelper_kinds & HAVE_CONSTRAINT)
      && !pattern->autohelper_fn(ll, move, color, 0))
    return;
  if (pattern->helper) {
    if (debug & 0x100)
      gprintf("  asking helper to consider '%s'+%d at %1m\n",
              pattern->pattern_name, ll, move);
    if (!pattern->helper(pattern, ll, move, color)) {
      if (debug & 0x100)
        gprintf("  helper does not like pattern '%s' at %1m\n",
                pattern->pattern_name, move);
      return;
    }
    if (debug & 0x100)
      gprintf("helper likes pattern '%s' at %1m\n", pattern->pattern_name,
              move);
  }

  if (verbose)
    gprintf("pattern '%s'+%d matched at %1m\n", pattern->pattern_name, ll,
            move);
  if (pattern->autohelper_kinds & HAVE_ACTION)
    pattern->autohelper_fn(ll, move, color, 1);

  // Every pair of gathered opponent strings is tried, so three strings give three pairs. The cut
  // is recorded when string_connect reports a connection and play_connect_n, with the move played,
  // returns 0.
  if (class_bits & CLASS_CUT)
    for (int k = 0; k < your_nstrings; k++)
      for (int l = k + 1; l < your_nstrings; l++) {
        int a = your_strings[k];
        int b = your_strings[l];
        if (string_connect(a, b, nullptr)
            && !play_connect_n(color, 1, 1, move, a, b)) {
          add_cut_move(move, a, b);
          if (verbose)
            gprintf("...cuts strings %1m, %1m\n", a, b);
        }
      }

  // Own pairs are tried the same way: disconnect must report a result, and play_connect_n, with
  // the move played, must return 0.
  if (class_bits & CLASS_CONNECT)
    for (int k = 0; k < my_nstrings; k++)
      for (int l = k + 1; l < my_nstrings; l++) {
        int a = my_strings[k];
        int b = my_strings[l];
        if (disconnect(a, b, nullptr)
            && !play_connect_n(color, 0, 1, move, a, b)) {
          add_connection_move(move, a, b);
          if (verbose)
            gprintf("...connects strings %1m, %1m\n", a, b);
        }
      }

  // A weak connection gives a strategical defence to every counted own dragon, plus a shape value
  // of 1.
  if (class_bits & CLASS_WEAK_CONNECT) {
    for (int k = 0; k < my_ndragons; k++) {
      add_strategical_defense_move(move, my_dragons[k]);
      if (verbose)
        gprintf("...strategical defense (weak connection) of %1m\n",
                my_dragons[k]);
    }
    add_shape_value(move, 1.0f);
    if (verbose)
      gprintf("...shape value 1\n");
  }

  ASSERT_TEXT(!(class_bits & CLASS_NOT_FOR_SHAPES), "!(class & 0x0800)", move);

  if (class_bits & CLASS_EXPAND_TERRITORY) {
    if (verbose)
      gprintf("...expands territory\n");
    add_expand_territory_move(move);
  }
  if (class_bits & CLASS_EXPAND_MOYO) {
    if (verbose)
      gprintf("...expands moyo\n");
    add_expand_moyo_move(move);
  }
  if (class_bits & CLASS_INVASION) {
    if (verbose)
      gprintf("...is an invasion\n");
    add_invasion_move(move);
  }
  if (class_bits & CLASS_STRATEGIC_ATTACK)
    for (int k = 0; k < your_ndragons; k++) {
      add_strategical_attack_move(move, your_dragons[k]);
      if (verbose)
        gprintf("...strategical attack on %1m\n", your_dragons[k]);
    }
  if (class_bits & CLASS_STRATEGIC_DEFENSE)
    for (int k = 0; k < my_ndragons; k++) {
      add_strategical_defense_move(move, my_dragons[k]);
      if (verbose)
        gprintf("...strategical defense of %1m\n", my_dragons[k]);
    }
  if (class_bits & CLASS_WORTHWHILE_THREAT) {
    if (verbose)
      gprintf("...worthwhile threat move\n");
    add_worthwhile_threat_move(move);
  }

  // Runs for every accepted match, so a shape pattern's attributes set move values here too.
  handle_joseki_patterns(pattern->attrs, class_bits, move, my_dragons,
                         my_ndragons, your_dragons, your_ndragons);
}

// Touched dragons are gathered only for CLASS_JOSEKI_URGENT. Any non-own stone counts as the
// opponent's, and own stones count under the same rule as in shapes_callback.
void joseki_callback(int move, int color, corner_entry *entry, int ll,
                     int *stones, int stone_count)
{
  int my_dragons[MAX_TOUCHED];
  int my_ndragons = 0;
  int your_dragons[MAX_TOUCHED];
  int your_ndragons = 0;
  unsigned int class_bits = entry->class_bits;

  if (limit_search && !within_search_area(move))
    return;

  if (class_bits & CLASS_JOSEKI_URGENT)
    for (int k = 0; k < stone_count; k++) {
      int pos = stones[k];
      if (board[pos] == color) {
        if (own_stone_counts(move, pos))
          add_touched(my_dragons, &my_ndragons, dragon[pos].origin);
      }
      else if (IS_STONE(board[pos]))
        add_touched(your_dragons, &your_ndragons, dragon[pos].origin);
    }

  if ((entry->autohelper_kinds & HAVE_CONSTRAINT)
      && !entry->autohelper_fn(ll, move, color, 0))
    return;
  if (verbose)
    gprintf("pattern '%s'+%d matched at %1m\n", entry->entry_name, ll, move);
  if (entry->autohelper_kinds & HAVE_ACTION)
    entry->autohelper_fn(ll, move, color, 1);

  if (class_bits & CLASS_ANTISUJI) {
    if (verbose)
      gprintf("...antisuji move\n");
    add_antisuji_move(move);
  }

  handle_joseki_patterns(entry->attrs, class_bits, move, my_dragons,
                         my_ndragons, your_dragons, your_ndragons);
}

// Both reasons are added together, for every joseki class that calls this.
static void expand_territory_and_moyo(int move)
{
  if (verbose)
    gprintf("...expands territory\n");
  add_expand_territory_move(move);
  if (verbose)
    gprintf("...expands moyo\n");
  add_expand_moyo_move(move);
}

// If both CLASS_JOSEKI_LESS_URGENT and CLASS_JOSEKI_MINOR are set, the less urgent base wins.
// Example on 19x19 with shape 5: 24 × 19 / 19 = 24, then × 1.05 = 25.2.
void handle_joseki_patterns(pattern_attr *attributes, unsigned int class_bits,
                            int move, int my_dragons[], int my_ndragons,
                            int your_dragons[], int your_ndragons)
{
  if (class_bits & CLASS_JOSEKI_STANDARD) {
    if (verbose)
      gprintf("...joseki standard move\n");
    expand_territory_and_moyo(move);
    set_minimum_move_value(move, (float) JOSEKI_STANDARD_VALUE);
    if (verbose)
      gprintf("... minimum move value %f\n", JOSEKI_STANDARD_VALUE);
  }

  if (class_bits & (CLASS_JOSEKI_LESS_URGENT | CLASS_JOSEKI_MINOR)) {
    double base;
    if (class_bits & CLASS_JOSEKI_LESS_URGENT) {
      if (verbose)
        gprintf("...less urgent joseki move\n");
      base = JOSEKI_LESS_URGENT_BASE;
    }
    else {
      if (verbose)
        gprintf("...minor joseki move\n");
      base = JOSEKI_MINOR_BASE;
    }
    expand_territory_and_moyo(move);

    // Only the first ATTR_SHAPE entry is folded into the value.
    double value = base * board_size / JOSEKI_REFERENCE_SIZE;
    double shape = 0.0;
    if (attributes)
      for (pattern_attr *attr = attributes; attr->attr_kind != ATTR_END; attr++)
        if (attr->attr_kind == ATTR_SHAPE) {
          shape = attr->attr_arg.value;
          value *= 1.0 + JOSEKI_SHAPE_WEIGHT * shape;
          break;
        }
    // On boards of 17 and up, a pattern skipped in scoring gets both the maximum and the minimum
    // set to one value, which pins the move. Example: 25.2 × 1.005 = 25.326, with randomness
    // scaled.
    if (board_size >= 17 && (class_bits & CLASS_SKIP_IN_SCORING)) {
      value *= OPENING_PATTERN_FACTOR;
      set_maximum_move_value(move, (float) value);
      scale_randomness(move, OPENING_PATTERN_RANDOMNESS);
      if (verbose)
        gprintf("...move value %f (shape %f)\n", value, shape);
    }
    else if (verbose)
      gprintf("...minimum move value %f (shape %f)\n", value, shape);
    set_minimum_move_value(move, (float) value);
  }

  // An urgent joseki supports every touched own dragon, attacks every touched opponent dragon,
  // adds shape 15 and sets a minimum value of 40.
  if (class_bits & CLASS_JOSEKI_URGENT) {
    if (verbose)
      gprintf("...joseki urgent move\n");
    for (int k = 0; k < my_ndragons; k++) {
      add_strategical_defense_move(move, my_dragons[k]);
      if (verbose)
        gprintf("...strategical defense of %1m\n", my_dragons[k]);
    }
    for (int k = 0; k < your_ndragons; k++) {
      add_strategical_attack_move(move, your_dragons[k]);
      if (verbose)
        gprintf("...strategical attack on %1m\n", your_dragons[k]);
    }
    add_shape_value(move, JOSEKI_URGENT_SHAPE);
    if (verbose)
      gprintf("...shape value 15\n");
    set_minimum_move_value(move, JOSEKI_URGENT_VALUE);
    if (verbose)
      gprintf("...(min) move value %f\n", JOSEKI_URGENT_VALUE);
  }

  if (class_bits & CLASS_JOSEKI_TRICK) {
    if (verbose)
      gprintf("...joseki trick move\n");
    add_antisuji_move(move);
    if (verbose)
      gprintf("...antisuji\n");
  }

  if (!attributes)
    return;
  // Attribute values are applied after the class handling, so a min or max attribute can override
  // the joseki values set above. An unknown kind fails the assertion.
  for (pattern_attr *attr = attributes; attr->attr_kind != ATTR_END; attr++) {
    float v = attr->attr_arg.value;
    switch (attr->attr_kind) {
    case ATTR_MIN_MOVE_VALUE:
      set_minimum_move_value(move, v);
      if (verbose)
        gprintf("...(min) move value %f\n", v);
      break;
    case ATTR_MAX_MOVE_VALUE:
      set_maximum_move_value(move, v);
      if (verbose)
        gprintf("...max move value %f\n", v);
      break;
    case ATTR_MIN_TERRITORY:
      set_minimum_territorial_value(move, v);
      if (verbose)
        gprintf("...(min) territorial value %f\n", v);
      break;
    case ATTR_MAX_TERRITORY:
      set_maximum_territorial_value(move, v);
      if (verbose)
        gprintf("...max territorial value %f\n", v);
      break;
    case ATTR_SHAPE:
      /* The joseki value above already holds the shape. */
      if (class_bits & (CLASS_JOSEKI_LESS_URGENT | CLASS_JOSEKI_MINOR))
        break;
      add_shape_value(move, v);
      if (verbose)
        gprintf("...shape value %f\n", v);
      break;
    case ATTR_FOLLOWUP:
      add_followup_value(move, v);
      if (verbose)
        gprintf("...followup value %f\n", v);
      break;
    case ATTR_REVERSE_FOLLOWUP:
      add_reverse_followup_value(move, v);
      if (verbose)
        gprintf("...reverse followup value %f\n", v);
      break;
    default:
      ASSERT1(0, move);
    }
  }
}
