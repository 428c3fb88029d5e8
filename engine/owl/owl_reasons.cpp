// Owl move reasons: the owl results the dragon builder stored in the
// dragon records become attack, defence, threat and uncertainty reasons
// for the move generator.
#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/settings.h"
#include "engine/movegen/move_reasons.h"
#include "engine/owl/owl_internal.h"
#include "engine/owl/semeai.h"

namespace {

// Name of a result code, for the debug trace.
const char *code_name(int code)
{
  return result_to_string(code);
}

// Whether the owl attack on the critical opponent dragon at pos would
// cost the attacker his own dragon: when none of its neighbours of color
// is alive, the largest one must survive the attack move.
int attacker_dies(int pos, int color)
{
  const struct dragon_info_record *d = &DRAGON2(pos);
  int largest = NO_MOVE;
  int largest_size = 0;
  for (int k = 0; k < d->neighbors; k++) {
    int n = d->neighbor_dragons[k];
    // Neighbour indices outside the dragon table are skipped, as are neighbours not of color.
    if (n < 0 || n >= number_of_dragons)
      continue;
    int origin = dragon2[n].origin;
    if (board[origin] != color)
      continue;
    // One living neighbour of color is enough to rule out losing the attacker.
    if (dragon[origin].status == ALIVE)
      return 0;
    if (dragon[origin].size > largest_size) {
      largest = origin;
      largest_size = dragon[origin].size;
    }
  }
  if (largest == NO_MOVE)
    return 0;
  // The attacker dies when the attack move does not defend the largest neighbour with a WIN.
  return owl_does_defend(d->owl_attack_point, largest, nullptr) != WIN;
}

// For color's own dragon, the owl defence point becomes a defence move, or a loss move when the
// defence code is LOSS. For an opponent dragon, the attack point becomes an attack reason unless
// the attack costs the attacker or a semeai makes it only strategical.
void critical_dragon_reasons(int pos, int color)
{
  struct dragon_info_record *d = &DRAGON2(pos);
  if (board[pos] == color) {
    if (d->owl_defense_point == NO_MOVE)
      return;
    if (d->owl_defense_code == LOSS) {
      add_loss_move(d->owl_defense_point, pos, d->owl_defense_kworm);
      if (debug & DEBUG_OWL)
        gprintf("owl: %1m defends %1m with loss at move %d\n",
                d->owl_defense_point, pos, movenum + 1);
    }
    else {
      add_owl_defense_move(d->owl_defense_point, pos, d->owl_defense_code);
      if (debug & DEBUG_OWL)
        gprintf("owl: %1m defends %1m at move %d\n", d->owl_defense_point,
                pos, movenum + 1);
    }
    return;
  }

  int attack_point = d->owl_attack_point;
  // Attacks on small dragons (effective size below 8) that would cost a neighbour are dropped; the
  // dragon is marked inessential and gets no reason.
  if (dragon[pos].effective_size < 8.0f && attacker_dies(pos, color)) {
    if (debug & DEBUG_OWL)
      gprintf("owl: %1m attacks %1m at move %d, but the attacker dies.\n",
              attack_point, pos, movenum + 1);
    d->safety = INESSENTIAL;
    return;
  }

  // A plain attack reason is given when there is no semeai to weigh, no semeai defence point, a
  // single semeai whose move reason is already known, or an attack that gains.
  if (d->semeais == 0 || d->semeai_defense_point == NO_MOVE
      || (d->semeais == 1 && semeai_move_reason_known(attack_point, pos))
      || d->owl_attack_code == GAIN)
    add_owl_attack_move(attack_point, pos, d->owl_attack_kworm,
                        d->owl_attack_code);
  else {
    int resulta = 0;
    int resultb = 0;
    int semeai_move = NO_MOVE;
    int certain = 0;
    {
      /* One trace level lower; at 0 it stays 0 (a negative level would
       * switch the race's traces on). */
      QuieterVerbose quieter;
      owl_analyze_semeai_after_move(attack_point, color, pos,
                                    d->semeai_defense_target, &resulta,
                                    &resultb, &semeai_move, 1, &certain, 0);
    }
    // If the defender, after the attack move, wins the semeai at least as certainly as the stored
    // semeai defence and with a result of at least WIN minus the attack code, the attack is only
    // strategical.
    if (certain >= d->semeai_defense_certain
        && resulta >= WIN - d->owl_attack_code) {
      if (debug & DEBUG_OWL)
        gprintf("owl: %1m ineffective owl attack on %1m (can live in semeai with %1m)\n",
                attack_point, pos, d->semeai_defense_target);
      add_strategical_attack_move(attack_point, pos);
    }
    else
      add_owl_attack_move(attack_point, pos, d->owl_attack_kworm,
                          d->owl_attack_code);
  }
  // Printed for every opponent dragon that gets this far, including when the attack was recorded
  // as strategical.
  if (debug & DEBUG_OWL)
    gprintf("owl: %1m attacks %1m (%s) at move %d\n", attack_point, pos,
            code_name(d->owl_attack_code), movenum + 1);
}

// A dead dragon that can threaten to live gives its owner defence threats at both defence points
// (the second only when legal) and gives the opponent a prevent-threat move at the attack point;
// otherwise an uncertain attack on an opponent dragon gets an uncertain-defence reason at the
// attack point.
void dead_dragon_reasons(int pos, int color)
{
  struct dragon_info_record *d = &DRAGON2(pos);
  if (d->owl_threat_status == CAN_THREATEN_DEFENSE) {
    if (board[pos] == color) {
      if (d->owl_defense_point != NO_MOVE) {
        add_owl_defense_threat_move(d->owl_defense_point, pos, WIN);
        if (debug & DEBUG_OWL)
          gprintf("owl: %1m threatens to defend %1m at move %d\n",
                  d->owl_defense_point, pos, movenum + 1);
      }
      if (d->owl_2nd_defense_point != NO_MOVE
          && is_legal(d->owl_2nd_defense_point, color)) {
        add_owl_defense_threat_move(d->owl_2nd_defense_point, pos, WIN);
        if (debug & DEBUG_OWL)
          gprintf("owl: %1m threatens to defend %1m at move %d\n",
                  d->owl_2nd_defense_point, pos, movenum + 1);
      }
    }
    else if (d->owl_attack_point != NO_MOVE) {
      add_owl_prevent_threat_move(d->owl_attack_point, pos);
      if (debug & DEBUG_OWL)
        gprintf("owl: %1m prevents a threat against %1m at move %d\n",
                d->owl_attack_point, pos, movenum + 1);
    }
    return;
  }
  if (board[pos] != color && !d->owl_attack_certain
      && ON_BOARD1(d->owl_attack_point)) {
    add_owl_uncertain_defense_move(d->owl_attack_point, pos);
    if (debug & DEBUG_OWL)
      gprintf("owl: %1m might defend the uncertain dragon at %1m at move %d\n",
              d->owl_attack_point, pos, movenum + 1);
  }
}

// For an opponent dragon, it gives threats at the attack points when the dragon can be threatened,
// or an attack reason when the attack only gains. For color's own dragon, one reason at most,
// tried in order: a loss move, a defence against a gaining attack, or an uncertain defence.
void alive_dragon_reasons(int pos, int color)
{
  struct dragon_info_record *d = &DRAGON2(pos);
  if (board[pos] != color) {
    if (d->owl_threat_status == CAN_THREATEN_ATTACK) {
      if (d->owl_attack_point != NO_MOVE) {
        add_owl_attack_threat_move(d->owl_attack_point, pos, WIN);
        if (debug & DEBUG_OWL)
          gprintf("owl: %1m threatens %1m at move %d\n", d->owl_attack_point,
                  pos, movenum + 1);
      }
      if (d->owl_2nd_attack_point != NO_MOVE
          && is_legal(d->owl_2nd_attack_point, color)) {
        add_owl_attack_threat_move(d->owl_2nd_attack_point, pos, WIN);
        if (debug & DEBUG_OWL)
          gprintf("owl: %1m threatens %1m at move %d\n",
                  d->owl_2nd_attack_point, pos, movenum + 1);
      }
    }
    else if (d->owl_attack_point != NO_MOVE && d->owl_attack_code == GAIN) {
      add_owl_attack_move(d->owl_attack_point, pos, d->owl_attack_kworm,
                          GAIN);
      if (debug & DEBUG_OWL)
        gprintf("owl: %1m attacks %1m with gain at move %d\n",
                d->owl_attack_point, pos, movenum + 1);
    }
    return;
  }

  if (d->owl_defense_point != NO_MOVE && d->owl_defense_code == LOSS) {
    add_loss_move(d->owl_defense_point, pos, d->owl_defense_kworm);
    if (debug & DEBUG_OWL)
      gprintf("owl: %1m defends %1m with loss at move %d\n",
              d->owl_defense_point, pos, movenum + 1);
  }
  else if (d->owl_attack_point != NO_MOVE && d->owl_attack_code == GAIN
           && d->owl_defense_code == WIN && d->owl_defense_point != NO_MOVE) {
    add_owl_defense_move(d->owl_defense_point, pos, WIN);
    if (debug & DEBUG_OWL)
      gprintf("owl: %1m defends %1m against possible loss at move %d\n",
              d->owl_defense_point, pos, movenum + 1);
  }
  else if (!d->owl_attack_certain && d->owl_defense_certain
           && ON_BOARD1(d->owl_defense_point)) {
    add_owl_uncertain_defense_move(d->owl_defense_point, pos);
    if (debug & DEBUG_OWL)
      gprintf("owl: %1m defends the uncertain dragon at %1m at move %d\n",
              d->owl_defense_point, pos, movenum + 1);
  }
}

}  // namespace

// Each dragon is visited once, at its origin; critical status with a known attack point is tested
// first, then the owl status decides, and other statuses give no reasons.
void owl_reasons(int color)
{
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!ON_BOARD(pos) || !IS_STONE(board[pos]) || dragon[pos].origin != pos)
      continue;
    const struct dragon_info_record *d = &DRAGON2(pos);
    if (dragon[pos].status == CRITICAL && d->owl_attack_point != NO_MOVE)
      critical_dragon_reasons(pos, color);
    else if (d->owl_status == DEAD)
      dead_dragon_reasons(pos, color);
    else if (d->owl_status == ALIVE)
      alive_dragon_reasons(pos, color);
  }
}
