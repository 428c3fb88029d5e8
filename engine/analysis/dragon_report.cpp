/* Trace printers of the worm and dragon analysis: one dragon's record,
 * and every worm and dragon of the position. */

#include <cstdio>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"

namespace {

/* A field label padded to 24 characters. */
void label(FILE *out, const char *name)
{
  // fprintf returns the number of characters it wrote, so the loop pads from that count up to
  // column 24. "color" (5 characters) gets 19 spaces, while a name of 24 or more characters gets
  // no padding at all.
  int n = fprintf(out, "%s", name);
  for (; n < 24; n++)
    fputc(' ', out);
}

// Turns a flag into the text shown for the *_certain fields, where any nonzero value reads as YES.
const char *yes_no(int flag)
{
  return flag ? "YES" : "NO";
}

}  // namespace

// Prints every field of one dragon on its own labelled line, mixing the per-point dragon record
// with the per-dragon info record found through its id; board points print as coordinates through
// %1m.
void report_dragon(FILE *out, int pos)
{
  // An off-board or empty point has no dragon, so nothing else is read.
  if (!on_board(pos) || board[pos] == EMPTY) {
    gfprintf(out, "There is no dragon at %1m\n", pos);
    return;
  }
  int id = dragon[pos].id;
  // The info array may be absent, or the id out of range, before the dragon data are built;
  // indexing dragon2 with such an id would read outside it.
  if (dragon2 == NULL || id < 0 || id >= number_of_dragons) {
    gfprintf(out, "Dragon data not available at %1m\n", pos);
    return;
  }
  // d is indexed by board point and r by dragon id.
  struct dragon_record *d = &dragon[pos];
  struct dragon_info_record *r = &dragon2[id];

  label(out, "color");
  gfprintf(out, "%s\n", color_to_string(d->color));
  label(out, "origin");
  gfprintf(out, "%1m\n", d->origin);
  label(out, "size");
  gfprintf(out, "%d\n", d->size);
  label(out, "effective_size");
  gfprintf(out, "%f\n", d->effective_size);
  label(out, "genus");
  gfprintf(out, "%s\n", eyevalue_to_string(&r->genus));
  label(out, "heye");
  gfprintf(out, "%1m\n", r->heye);
  label(out, "escape_route");
  gfprintf(out, "%d\n", r->escape_route);
  label(out, "lunch");
  gfprintf(out, "%1m\n", r->lunch);
  label(out, "crude_status");
  gfprintf(out, "%s\n", status_to_string(d->crude_status));
  label(out, "owl_status");
  gfprintf(out, "%s\n", status_to_string(r->owl_status));
  label(out, "status");
  gfprintf(out, "%s\n", status_to_string(d->status));
  label(out, "safety");
  gfprintf(out, "%s\n", status_to_string(r->safety));
  label(out, "weakness");
  gfprintf(out, "%f\n", r->weakness);
  label(out, "weakness_pre_owl");
  gfprintf(out, "%f\n", r->weakness_pre_owl);
  label(out, "surround_status");
  gfprintf(out, "%d\n", r->surround_status);
  label(out, "surround_size");
  gfprintf(out, "%d\n", r->surround_size);
  label(out, "moyo_size");
  gfprintf(out, "%d\n", r->moyo_size);
  label(out, "moyo_territorial_value");
  gfprintf(out, "%f\n", r->moyo_territorial_value);
  label(out, "neighbors");
  // Neighbors are stored as dragon ids, so each one is printed through that dragon's origin.
  for (int k = 0; k < r->neighbors; k++)
    gfprintf(out, "%1m ", dragon2[r->neighbor_dragons[k]].origin);
  gfprintf(out, "\n");
  label(out, "hostile_neighbors");
  gfprintf(out, "%d\n", r->hostile_neighbors);
  label(out, "owl_attack_code");
  gfprintf(out, "%d\n", r->owl_attack_code);
  label(out, "owl_attack_point");
  gfprintf(out, "%1m\n", r->owl_attack_point);
  label(out, "owl_attack_certain");
  gfprintf(out, "%s\n", yes_no(r->owl_attack_certain));
  label(out, "owl_2nd_attack_point");
  gfprintf(out, "%1m\n", r->owl_2nd_attack_point);
  label(out, "owl_threat_status");
  gfprintf(out, "%s\n", status_to_string(r->owl_threat_status));
  label(out, "owl_defense_code");
  gfprintf(out, "%d\n", r->owl_defense_code);
  label(out, "owl_defense_point");
  gfprintf(out, "%1m\n", r->owl_defense_point);
  label(out, "owl_defense_certain");
  gfprintf(out, "%s\n", yes_no(r->owl_defense_certain));
  label(out, "owl_2nd_defense_point");
  gfprintf(out, "%1m\n", r->owl_2nd_defense_point);
  label(out, "owl_attack_kworm");
  gfprintf(out, "%1m\n", r->owl_attack_kworm);
  label(out, "owl_defense_kworm");
  gfprintf(out, "%1m\n", r->owl_defense_kworm);
  label(out, "semeais");
  gfprintf(out, "%d\n", r->semeais);
  label(out, "semeai_defense_point");
  gfprintf(out, "%1m\n", r->semeai_defense_point);
  label(out, "semeai_defense_certain");
  gfprintf(out, "%s\n", yes_no(r->semeai_defense_certain));
  label(out, "semeai_defense_target");
  gfprintf(out, "%1m\n", r->semeai_defense_target);
  label(out, "semeai_attack_point");
  gfprintf(out, "%1m\n", r->semeai_attack_point);
  label(out, "semeai_attack_certain");
  gfprintf(out, "%s\n", yes_no(r->semeai_attack_certain));
  label(out, "semeai_attack_target");
  gfprintf(out, "%1m\n", r->semeai_attack_target);
  label(out, "strings");
  // The worm chain starts at the dragon's first worm and ends when next_worm_in_dragon yields 0,
  // printing one point per string.
  for (int w = first_worm_in_dragon(pos); w != 0; w = next_worm_in_dragon(w))
    gfprintf(out, "%1m ", w);
  gfprintf(out, "\n");
}

// Parses a coordinate string against the current board size and writes the report for that point
// to stderr; a string that does not parse only prints an error.
void ascii_report_dragon(char *string)
{
  int m, n;
  if (!string_to_location(board_size, string, &m, &n))
    fprintf(stderr, "unknown position %s\n", string);
  else
    report_dragon(stderr, POINT_AT(m, n));
}

// Prints two listings through gprintf: every worm once, then every dragon once.
void show_dragons(void)
{
  // Each worm is printed once, at its origin stone; the other stones of the same worm are skipped.
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    if (!on_board(pos) || !IS_STONE(board[pos]) || worm[pos].origin != pos)
      continue;
    const struct worm_record *w = &worm[pos];
    // The four numbers in parentheses are the worm's first- to fourth-order liberty counts.
    gprintf("%1m : (dragon %1m) %s string of size %d (%f), genus %d: "
            "(%d,%d,%d,%d)\n",
            pos, dragon[pos].origin, color_to_string(w->color), w->size,
            w->effective_size, w->genus, w->liberties, w->order2_liberties,
            w->order3_liberties, w->order4_liberties);
    if (w->cutstone2 > 0)
      gprintf("- cutstone2 = %d\n", w->cutstone2);
    // Each tactical list is filled from the front and ends at the first zero code, or after
    // MAX_TACTICAL_POINTS entries when it is full.
    for (int k = 0; k < MAX_TACTICAL_POINTS; k++) {
      if (w->attack_code_list[k] == 0)
        break;
      gprintf("- attackable at %1m, attack code = %d\n",
              w->attack_point_list[k], w->attack_code_list[k]);
    }
    for (int k = 0; k < MAX_TACTICAL_POINTS; k++) {
      if (w->defense_code_list[k] == 0)
        break;
      gprintf("- defendable at %1m, defend code = %d\n",
              w->defense_point_list[k], w->defense_code_list[k]);
    }
    for (int k = 0; k < MAX_TACTICAL_POINTS; k++) {
      if (w->attack_threat_code_list[k] == 0)
        break;
      gprintf("- attack threat at %1m, attack threat code = %d\n",
              w->attack_threat_point_list[k], w->attack_threat_code_list[k]);
    }
    for (int k = 0; k < MAX_TACTICAL_POINTS; k++) {
      if (w->defense_threat_code_list[k] == 0)
        break;
      gprintf("- defense threat at %1m, defense threat code = %d\n",
              w->defense_threat_point_list[k],
              w->defense_threat_code_list[k]);
    }
    if (is_ko_point(pos))
      gprintf("- is a ko stone\n");
    if (w->invincible)
      gprintf("- is invincible\n");
    if (w->inessential)
      gprintf("- is inessential\n");
    // A lunch of 0 means the worm has none.
    if (w->lunch != 0)
      gprintf("... adjacent worm %1m is lunch\n", w->lunch);
    if (w->cutstone == 2)
      gprintf("%o - is a cutting stone\n");
    else if (w->cutstone == 1)
      gprintf("%o - is a potential cutting stone\n");
  }

  // The dragon listing runs by dragon id and takes the per-point record at each dragon's origin.
  for (int d = 0; d < number_of_dragons; d++) {
    int origin = dragon2[d].origin;
    const struct dragon_record *dr = &dragon[origin];
    struct dragon_info_record *r = &dragon2[d];
    gprintf("%1m : %s dragon size %d (%f), genus %s, escape factor %d, "
            "crude status %s, status %s, moyo size %d, moyo territory value "
            "%f, safety %s, weakness pre owl %f, weakness %f",
            origin, color_to_string(dr->color), dr->size, dr->effective_size,
            eyevalue_to_string(&r->genus), r->escape_route,
            status_to_string(dr->crude_status), status_to_string(dr->status),
            r->moyo_size, r->moyo_territorial_value,
            status_to_string(r->safety), r->weakness_pre_owl, r->weakness);
    // The owl status ends the line begun by the long summary above.
    gprintf(", owl status %s\n", status_to_string(r->owl_status));
    gprintf("... neighbors");
    for (int k = 0; k < r->neighbors; k++)
      gprintf(" %1m", dragon2[r->neighbor_dragons[k]].origin);
    gprintf("\n");
    // Each optional move is printed only when it is set, since 0 stands for no move.
    if (r->lunch != 0)
      gprintf("... lunch at %1m\n", r->lunch);
    if (r->owl_attack_point != 0)
      gprintf("... owl attackable at %1m, code %d\n", r->owl_attack_point,
              r->owl_attack_code);
    if (r->owl_defense_point != 0)
      gprintf("... owl defendable at %1m, code %d\n", r->owl_defense_point,
              r->owl_defense_code);
    if (r->semeai_attack_point != 0)
      gprintf("... semeai attack move at %1m\n", r->semeai_attack_point);
    if (r->semeai_defense_point != 0)
      gprintf("... semeai defense move at %1m\n", r->semeai_defense_point);
  }
}
