/* Statuses of the dragons: the crude estimate from eyes, lunch, escape
 * and moyo; owl reading of the dragons that are not plainly strong; the
 * status the engine uses; the final safety; inessential stones; and the
 * dead dragon the last move belongs to.
 *
 * Upward calls: the owl readers (owl_attack, owl_defend, owl_does_defend,
 * owl_threaten_attack, owl_threaten_defense, owl_substantial). */

#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/analysis/dragon_steps.h"
#include "engine/board/board.h"
#include "engine/owl/owl.h"
#include "engine/reading/reading.h"

namespace {

// A point is a dragon origin only when it holds a stone whose dragon record points back at it; the
// board loops below use this to visit each dragon exactly once.
bool is_dragon_origin(int pos)
{
  return on_board(pos) && IS_STONE(board[pos]) && dragon[pos].origin == pos;
}

// Finds the per-dragon info through the id stored at the origin, so the origin must hold a stone
// of a dragon that has been built.
struct dragon_info_record *info(int origin)
{
  return &dragon2[dragon[origin].id];
}

// Sums the maximum and minimum eye counts, so the result counts in half eyes: min 1 and max 2 give
// 3.
int genus_eyes(struct eye_value_record *genus)
{
  return max_eyes(genus) + min_eyes(genus);
}

/* Owl reading passes over a dragon whose weakness, even with no eyes and
 * a poor escape route, stays low (a larger margin for small dragons). */
bool owl_reading_skipped(int origin)
{
  // Computes the weakness the dragon would have with no eyes, no lunch and an escape route 10
  // lower, passing ALIVE so no safety short-circuit applies. The threshold is 0.32 minus 0.01 per
  // unit of effective size, with a floor of 0.12: size 5 gives 0.27, and size 25 would give 0.07,
  // which is raised to 0.12.
  struct dragon_info_record *d = info(origin);
  struct eye_value_record no_eyes = {0, 0, 0, 0};
  double threshold = 0.32 - 0.01 * (double) dragon[origin].effective_size;
  if (0.12 > threshold)
    threshold = 0.12;
  double weakness = crude_dragon_weakness(ALIVE, &no_eyes, 0,
                                          d->moyo_territorial_value,
                                          (float) (d->escape_route - 10));
  // The small epsilon lets a weakness equal to the threshold count as below it despite float
  // rounding.
  return weakness < threshold + 0.00001;
}

// Marks the dragon owl-dead and clears any defense, so later steps find no defense move for it.
void owl_dead(struct dragon_info_record *d)
{
  d->owl_status = DEAD;
  d->owl_defense_point = 0;
  d->owl_defense_code = 0;
}

/* The stone of the dragon that is an invincible worm, or two strong eyes
 * of a dragon owl reading found alive or passed over, make it
 * invincible. */
bool dragon_invincible(int dr)
{
  // An invincible worm anywhere in the dragon settles the question at once. Otherwise only a
  // dragon that owl reading found alive, or left unchecked, can still qualify through its eye
  // spaces.
  ASSERT1(IS_STONE(board[dr]), dr);
  int color = board[dr];
  struct eye_space_record *eye = color == BLACK ? black_eye : white_eye;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (on_board(pos) && board[pos] == color && is_same_dragon(pos, dr)
        && worm[pos].invincible)
      return true;

  int owl_status = info(dr)->owl_status;
  if (owl_status != UNCHECKED && owl_status != ALIVE)
    return false;

  /* 1 good, 2 bad, by eye-space origin. */
  char eye_state[BOARDMAX];
  memset(eye_state, 0, sizeof(eye_state));
  // Each own-colored eye point touching a stone of the dragon rates its eye space, keyed by that
  // space's origin. Once an eye is marked bad (2), nothing sets it back to good.
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!on_board(pos) || board[pos] != color || !is_same_dragon(pos, dr))
      continue;
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (!on_board(n) || eye[n].color != color || eye[n].origin == 0)
        continue;
      int e = eye[n].origin;
      if (eye[n].is_marginal || is_halfeye(half_eye, n))
        eye_state[e] = 2;
      else if (eye_state[e] == 0)
        eye_state[e] = 1;
      // An opponent stone inside the eye that cannot be captured, or that can be defended, spoils
      // the eye.
      if (board[n] == OTHER_COLOR(color)
          && (!attack(n, NULL) || find_defense(n, NULL)))
        eye_state[e] = 2;
    }
  }
  int strong_eyes = 0;
  // Only eyes still rated good whose origin has msize 0 count, and at least two of them are
  // needed.
  for (int e = BOARDMIN; e < BOARDMAX; e++)
    if (eye_state[e] == 1 && eye[e].msize == 0)
      strong_eyes++;
  return strong_eyes >= 2;
}

// Writes the mark on every stone whose dragon origin is the given origin.
void mark_thrashing_dragon(int origin, char mark)
{
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (on_board(pos) && IS_STONE(board[pos]) && dragon[pos].origin == origin)
      thrashing_stone[pos] = mark;
}

}  // namespace

// Thresholds are in half eyes (see genus_eyes) and are checked in order, so earlier rules win. For
// example, g 4 is ALIVE whatever the lunch; g 2 with a defendable lunch and escape route 3 is
// CRITICAL.
int compute_crude_status(int origin)
{
  // Requires the info array to be built, because genus, lunch, escape route and moyo are all read
  // from it.
  ASSERT1(dragon2_initialized, origin);
  struct dragon_info_record *d = info(origin);
  int g = genus_eyes(&d->genus);
  int lunch = d->lunch;

  if (g > 3)
    return ALIVE;
  // A dragon made of a single worm that can be captured tactically but not defended, with at most
  // two half eyes, is dead.
  if (dragon[origin].size == worm[origin].size
      && worm[origin].attack_code_list[0] != 0
      && worm[origin].defense_code_list[0] == 0 && g <= 2)
    return DEAD;
  if (lunch != 0 && g <= 2 && worm[lunch].defense_code_list[0] != 0
      && d->escape_route <= 4 && (g == 2 || worm[lunch].size > 2))
    return CRITICAL;
  if (lunch != 0 && g >= 3)
    return ALIVE;
  // With no lunch, or a lunch that is not a cutting stone (cutstone below 2), small eye counts
  // decide: no escape and a moyo under 5 mean dead, and three half eyes with a short escape route
  // mean critical.
  if (lunch == 0 || worm[lunch].cutstone < 2) {
    if (g <= 2 && d->escape_route == 0 && d->moyo_size < 5)
      return DEAD;
    if (g == 3 && d->escape_route <= 4)
      return CRITICAL;
  }
  // Failing all of these, a large moyo value alone makes the dragon alive, and everything else
  // stays UNKNOWN.
  if (d->moyo_territorial_value > 9.99f)
    return ALIVE;
  return UNKNOWN;
}

// Reads each dragon once, at its origin. Skipped dragons become UNCHECKED with no owl moves. For
// the rest, an attack that has no move means the dragon is already dead. An attack with a move
// leads to a defense read: a defense makes the dragon ALIVE when the attack code is GAIN and
// CRITICAL otherwise, and no defense makes it DEAD. No attack at all makes it ALIVE.
void read_owl_statuses(void)
{
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!is_dragon_origin(pos))
      continue;
    struct dragon_info_record *d = info(pos);
    if (owl_reading_skipped(pos)) {
      d->owl_status = UNCHECKED;
      d->owl_attack_point = 0;
      d->owl_defense_point = 0;
      continue;
    }
    start_timer(3);
    int attack_point = 0;
    int kworm = 0;
    int acode = owl_attack(pos, &attack_point, &d->owl_attack_certain, &kworm);
    if (acode != 0) {
      d->owl_attack_point = attack_point;
      d->owl_attack_code = acode;
      d->owl_attack_kworm = kworm;
      if (attack_point == 0) {
        owl_dead(d);
        continue;
      }
      int defense_point = 0;
      kworm = 0;
      int dcode =
          owl_defend(pos, &defense_point, &d->owl_defense_certain, &kworm);
      // The attack works and no defense exists, so the dragon is dead.
      if (dcode == 0)
        owl_dead(d);
      else if (defense_point != 0) {
        d->owl_status = acode == GAIN ? ALIVE : CRITICAL;
        d->owl_defense_point = defense_point;
        d->owl_defense_code = dcode;
        d->owl_defense_kworm = kworm;
      }
      else {
        // Defense succeeded but returned no move; the code then tests whether playing on the
        // attack point itself defends, and keeps that point if it does.
        d->owl_status = acode == GAIN ? ALIVE : CRITICAL;
        if (debug & 0x1000)
          gprintf("Inconsistent owl attack and defense results for %1m.\n",
                  pos);
        int code = owl_does_defend(d->owl_attack_point, pos, NULL);
        if (code != 0) {
          d->owl_defense_point = d->owl_attack_point;
          d->owl_defense_code = code;
        }
        else
          owl_dead(d);
      }
    }
    else {
      // Even when no attack is found, an uncertain attack result still triggers a defense read so
      // a defense move gets recorded; the status stays ALIVE either way.
      if (!d->owl_attack_certain) {
        int defense_point = 0;
        kworm = 0;
        int dcode =
            owl_defend(pos, &defense_point, &d->owl_defense_certain, &kworm);
        if (dcode != 0) {
          d->owl_defense_point = defense_point;
          d->owl_defense_code = dcode;
          d->owl_defense_kworm = kworm;
        }
      }
      d->owl_status = ALIVE;
      d->owl_attack_point = 0;
      d->owl_attack_code = 0;
    }
  }
}

// Must run after read_owl_statuses and the crude statuses. A checked owl result always wins.
// Unchecked dragons with a crude status of CRITICAL or DEAD are left UNKNOWN, and all others
// become ALIVE.
void set_dragon_statuses(void)
{
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!is_dragon_origin(pos))
      continue;
    int owl_status = info(pos)->owl_status;
    if (owl_status != UNCHECKED)
      dragon[pos].status = owl_status;
    else if (dragon[pos].crude_status == CRITICAL
             || dragon[pos].crude_status == DEAD)
      dragon[pos].status = UNKNOWN;
    else
      dragon[pos].status = ALIVE;
  }
}

// The strength check comes before the settings check, so skipped dragons are cleared even when
// threats are off. An attacked dragon with no defense is asked for a defending threat and becomes
// DEAD if there is none; an unattacked dragon is asked for an attacking threat. Dragons with both
// an attack and a defense, or with an attack but no move, are left as they were.
void read_owl_threats(void)
{
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!is_dragon_origin(pos))
      continue;
    struct dragon_info_record *d = info(pos);
    if (owl_reading_skipped(pos)) {
      d->owl_threat_status = UNCHECKED;
      d->owl_2nd_attack_point = 0;
      d->owl_2nd_defense_point = 0;
      continue;
    }
    if (level <= 7 || disable_threat_computation || !owl_threats)
      continue;
    if (d->owl_attack_code != 0 && d->owl_defense_code == 0
        && d->owl_attack_point != 0) {
      int defense_point = 0;
      int second = 0;
      if (owl_threaten_defense(pos, &defense_point, &second)) {
        d->owl_threat_status = CAN_THREATEN_DEFENSE;
        d->owl_defense_point = defense_point;
        d->owl_2nd_defense_point = second;
      }
      else
        d->owl_threat_status = DEAD;
    }
    else if (d->owl_attack_code == 0) {
      int attack_point = 0;
      int second = 0;
      if (owl_threaten_attack(pos, &attack_point, &second)) {
        d->owl_threat_status = CAN_THREATEN_ATTACK;
        d->owl_attack_point = attack_point;
        d->owl_2nd_attack_point = second;
      }
      else
        d->owl_threat_status = ALIVE;
    }
  }
}

// Single-worm dragons get tactical verdicts first. After that, invincibility decides, then owl
// status, then a large eye count (more than five half eyes) or a moyo over 20.
void compute_dragon_safeties(void)
{
  for (int d = 0; d < number_of_dragons; d++) {
    int origin = dragon2[d].origin;
    struct dragon_info_record *r = &dragon2[d];
    if (dragon[origin].size == worm[origin].size) {
      if (!owl_substantial(origin)) {
        r->safety = INESSENTIAL;
        continue;
      }
      if (worm[origin].attack_code_list[0] != 0
          && worm[origin].defense_code_list[0] == 0) {
        r->safety = TACTICALLY_DEAD;
        continue;
      }
    }
    if (dragon_invincible(origin)) {
      r->safety = INVINCIBLE;
      // An invincible dragon is also forced ALIVE in status, overriding the owl result.
      dragon[origin].status = ALIVE;
    }
    else if (r->owl_status == DEAD)
      r->safety = DEAD;
    else if (r->owl_status == CRITICAL)
      r->safety = CRITICAL;
    else if (genus_eyes(&r->genus) > 5 || r->moyo_size > 20)
      r->safety = STRONGLY_ALIVE;
    else
      r->safety = ALIVE;
  }
}

// The two passes must run in this order, because the worms marked inessential in the first pass
// are what the second pass uses to demote critical dragons.
void revise_inessential_stones(void)
{
  for (int w = BOARDMIN; w < BOARDMAX; w++) {
    // Only worm origins that can be both attacked and defended, and are not already inessential,
    // are candidates.
    if (!on_board(w) || !IS_STONE(board[w]) || worm[w].origin != w
        || worm[w].attack_code_list[0] == 0
        || worm[w].defense_code_list[0] == 0 || worm[w].inessential)
      continue;
    int adj[MAXCHAIN];
    // A worm with no adjacent chains is left alone, since the all-dead test below would pass
    // trivially.
    int n = extended_chainlinks(w, adj, 0);
    if (n == 0)
      continue;
    // Every adjacent chain must belong to a DEAD dragon; a single living neighbor keeps the worm
    // essential.
    int all_dead = 1;
    for (int k = 0; k < n; k++)
      if (dragon[adj[k]].status != DEAD)
        all_dead = 0;
    if (!all_dead)
      continue;
    worm[w].inessential = 1;
    // The flag is set at the origin, and propagate_worm is then called on it.
    propagate_worm(w);
    if (debug & 0x400)
      gprintf("Worm %1m revised to be inessential.\n", w);
  }

  // A CRITICAL dragon whose worms are all inessential gets INESSENTIAL as its safety.
  for (int d = 0; d < number_of_dragons; d++) {
    if (dragon2[d].safety != CRITICAL)
      continue;
    int all_inessential = 1;
    for (int w = first_worm_in_dragon(dragon2[d].origin); w != 0;
         w = next_worm_in_dragon(w))
      if (!worm[w].inessential)
        all_inessential = 0;
    if (all_inessential) {
      dragon2[d].safety = INESSENTIAL;
      if (debug & DEBUG_DRAGONS)
        gprintf("Dragon %1m revised to be inessential.\n", dragon2[d].origin);
    }
  }
}

// Clears the previous result first, so with no last move, or a last move outside a dead dragon, it
// ends with no thrashing dragon and every mark at zero.
void identify_thrashing_dragons(void)
{
  thrashing_dragon = 0;
  memset(thrashing_stone, 0, BOARDMAX);
  int last = get_last_move();
  if (last == NO_MOVE || !IS_STONE(board[last])
      || dragon[last].status != DEAD)
    return;
  thrashing_dragon = dragon[last].origin;
  if (debug & DEBUG_DRAGONS)
    gprintf("thrashing dragon found at %1m\n", thrashing_dragon);
  // The dragon of the last move is marked 1, and each later ring marks dead same-colored neighbor
  // dragons with its distance, up to 5.
  mark_thrashing_dragon(thrashing_dragon, 1);
  int color = board[thrashing_dragon];

  for (int dist = 2; dist <= 5; dist++)
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
      // Only dragons marked in the previous ring spread, so a dragon marked during this pass waits
      // for the next distance; the check thrashing_stone[neighbor] != 0 keeps any dragon from
      // being marked twice.
      if (!is_dragon_origin(pos) || board[pos] != color
          || thrashing_stone[pos] != dist - 1)
        continue;
      struct dragon_info_record *d = info(pos);
      for (int k = 0; k < d->neighbors; k++) {
        int neighbor = dragon2[d->neighbor_dragons[k]].origin;
        if (board[neighbor] != color || dragon[neighbor].status != DEAD
            || thrashing_stone[neighbor] != 0)
          continue;
        mark_thrashing_dragon(neighbor, (char) dist);
        if (debug & DEBUG_DRAGONS)
          gprintf("neighbor at distance %d of thrashing dragon found at %1m\n",
                  dist, neighbor);
      }
    }
}
