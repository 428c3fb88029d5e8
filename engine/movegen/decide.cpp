/* Analysis reports: one analysis of the current position each, its
 * verdict in words on standard error, and the reading as an SGF trace in
 * outfilename when that is set. */

#include "engine/movegen/decide.h"

#include <cstdio>

#include "engine/analysis/analysis.h"
#include "engine/analysis/combination.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/board/printutils.h"
#include "engine/board/settings.h"
#include "engine/connect/readconnect.h"
#include "engine/movegen/genmove.h"
#include "engine/movegen/move_reasons.h"
#include "engine/owl/owl.h"
#include "engine/owl/semeai.h"
#include "engine/reading/reading.h"
#include "engine/sgffile.h"
#include "utils/sgftree.h"

namespace {

/* The trace of one report. */
SGFTree trace_tree;

/* Starts the trace when an output file is named. */
void begin_trace(void)
{
  // A trace is started only when outfilename names a file; otherwise the report's reading is
  // printed but not recorded.
  if (outfilename[0])
    sgffile_begindump(&trace_tree);
}

/* Writes the trace and ends the counting of variations.  A trace that
 * could not be written is dropped, so that the next report can start its
 * own. */
void end_trace(void)
{
  sgffile_enddump(outfilename);
  // The tree is freed and sgf_dumptree cleared only while sgf_dumptree still points at this file's
  // trace, so any other dump tree that is in place is left alone.
  if (sgf_dumptree == &trace_tree) {
    sgftree_free(&trace_tree);
    sgf_dumptree = nullptr;
  }
  // Zeroing the counter here means the reading that follows a report does not add to a count left
  // over from it.
  count_variations = 0;
}

/* Resets the engine and examines the position up to stage; announces the
 * end of the examination and clears the reading cache when asked. */
void prepare(int stage, bool announce)
{
  // Every report that examines the position first resets the engine, so results from an earlier
  // position are not reused.
  reset_engine();
  silent_examine_position(stage);
  if (announce)
    gprintf("finished examine_position\n");
  // The cache is cleared after the examination, so the report's own reading starts with an empty
  // cache rather than with results stored while examining.
  reading_cache_clear();
}

/* "%1m can be attacked at %1m" and its relatives: what names the action
 * ("attacked", "defended"), the result code picks the line. */
void tactical_line(int str, const char *what, int result, int move)
{
  // Any code other than WIN, KO_A and KO_B, including 0, prints "cannot be". For example, attack()
  // returning WIN with move set prints "X can be attacked at Y (n variations)", where n is the
  // counter the caller set to 1 before reading.
  switch (result) {
  case WIN:
    gprintf("%1m can be %s at %1m (%d variations)\n", str, what, move, count_variations);
    break;
  case KO_A:
    gprintf("%1m can be %s with ko (good) at %1m (%d variations)\n", str, what, move,
            count_variations);
    break;
  case KO_B:
    gprintf("%1m can be %s with ko (bad) at %1m (%d variations)\n", str, what, move,
            count_variations);
    break;
  default:
    gprintf("%1m cannot be %s (%d variations)\n", str, what, count_variations);
    break;
  }
}

// This works like tactical_line for a pair of strings. A WIN with no move means the strings
// already are connected or disconnected, and no move is needed.
void connection_line(int apos, int bpos, const char *what, int result, int move)
{
  switch (result) {
  case WIN:
    if (move == NO_MOVE)
      gprintf("%1m and %1m are %s as it stands (%d variations)\n", apos, bpos, what,
              count_variations);
    else
      gprintf("%1m and %1m can be %s at %1m (%d variations)\n", apos, bpos, what, move,
              count_variations);
    break;
  case KO_A:
    gprintf("%1m and %1m can be %s with ko (good) at %1m (%d variations)\n", apos, bpos,
            what, move, count_variations);
    break;
  case KO_B:
    gprintf("%1m and %1m can be %s with ko (bad) at %1m (%d variations)\n", apos, bpos,
            what, move, count_variations);
    break;
  default:
    gprintf("%1m and %1m cannot be %s (%d variations)\n", apos, bpos, what,
            count_variations);
    break;
  }
}

/* The owl attack line, without its end. */
void owl_attack_line(int pos, int result, int move, int kworm)
{
  // Result 0 means no attack. The default branch takes WIN and any other code. A nonzero result
  // with NO_MOVE is printed as already dead. The caller ends the line.
  switch (result) {
  case 0:
    gprintf("%1m cannot be attacked (%d variations)", pos, count_variations);
    break;
  case KO_B:
    gprintf("%1m can be attacked with ko (bad) at %1m (%d variations)", pos, move,
            count_variations);
    break;
  // kworm is the worm the attack captures, which the owl reader reports alongside the move.
  case GAIN:
    gprintf("%1m can be attacked with gain (captures %1m) at %1m (%d variations)", pos,
            kworm, move, count_variations);
    break;
  case KO_A:
    gprintf("%1m can be attacked with ko (good) at %1m (%d variations)", pos, move,
            count_variations);
    break;
  default:
    if (move == NO_MOVE)
      gprintf("%1m is dead as it stands", pos);
    else
      gprintf("%1m can be attacked at %1m (%d variations)", pos, move, count_variations);
    break;
  }
}

/* The owl defence line, without its end. */
void owl_defense_line(int pos, int result, int move, int kworm)
{
  switch (result) {
  case 0:
    gprintf("%1m cannot be defended (%d variations)", pos, count_variations);
    break;
  case KO_B:
    gprintf("%1m can be defended with ko (bad) at %1m (%d variations)", pos, move,
            count_variations);
    break;
  // LOSS is the defence that costs the worm kworm.
  case LOSS:
    gprintf("%1m can be defended with loss (loses %1m) at %1m (%d variations)", pos,
            kworm, move, count_variations);
    break;
  case KO_A:
    gprintf("%1m can be defended with ko (good) at %1m (%d variations)", pos, move,
            count_variations);
    break;
  default:
    if (move == NO_MOVE)
      gprintf("%1m is alive as it stands", pos);
    else
      gprintf("%1m can be defended at %1m (%d variations)", pos, move, count_variations);
    break;
  }
}

/* Owl attack of the dragon at pos with its line; the result. */
int report_owl_attack(int pos, bool with_certainty)
{
  // The counter is set to 1 before each read, so the printed count belongs to this read alone.
  int move = NO_MOVE, certain = 1, kworm = NO_MOVE;
  count_variations = 1;
  int result = owl_attack(pos, &move, &certain, &kworm);
  owl_attack_line(pos, result, move, kworm);
  // decide_position passes false, so uncertainty is shown only in decide_owl's output.
  gprintf(with_certainty && !certain ? " result uncertain\n" : "\n");
  return result;
}

int report_owl_defense(int pos, bool with_certainty)
{
  int move = NO_MOVE, certain = 1, kworm = NO_MOVE;
  count_variations = 1;
  int result = owl_defend(pos, &move, &certain, &kworm);
  owl_defense_line(pos, result, move, kworm);
  gprintf(with_certainty && !certain ? " result uncertain\n" : "\n");
  return result;
}

/* Both readings of a capturing race, first with apos's side to move. */
void semeai_report(int apos, int bpos, int owl)
{
  // The two arrays give the two orders: for k=0 apos is a and bpos is b; for k=1 they swap, so
  // each side is read moving first once.
  const int first[2] = {apos, bpos};
  const int second[2] = {bpos, apos};
  for (int k = 0; k < 2; k++) {
    int a = first[k], b = second[k];
    int resulta = 0, resultb = 0, move = NO_MOVE, certain = 1;
    count_variations = 1;
    if (owl) {
      gprintf("Analyzing semeai between %1m and %1m, %C moves first\n", a, b, board[a]);
      // The owl branch passes 1 where the tactical branch passes 0, so the argument follows the
      // owl flag.
      owl_analyze_semeai_after_move(NO_MOVE, EMPTY, a, b, &resulta, &resultb, &move, 1,
                                    &certain, 0);
      gprintf("Semeai defense of %1m: result %s %1m\n", a, result_to_string(resulta), move);
      gprintf("Semeai attack of %1m: result %s %1m\n", b, result_to_string(resultb), move);
      // Only the first reading is followed by a blank line, which separates the two owl readings
      // in the output.
      gprintf(k == 0 ? "%d nodes%s\n\n" : "%d nodes%s\n", count_variations,
              certain ? "" : ", uncertain result");
    }
    else {
      owl_analyze_semeai_after_move(NO_MOVE, EMPTY, a, b, &resulta, &resultb, &move, 0,
                                    &certain, 0);
      gprintf("After %s at %1m, semeai defense of %1m: result %s, semeai attack of %1m: "
              "result %s (%d nodes)\n",
              color_to_string(board[a]), move, a, result_to_string(resulta), b,
              result_to_string(resultb), count_variations);
    }
  }
}

// A valid pair needs both points on the board, both holding stones, and the two stones of
// different colours.
bool valid_semeai_pair(int apos, int bpos)
{
  return ON_BOARD1(apos) && ON_BOARD1(bpos) && IS_STONE(board[apos])
         && IS_STONE(board[bpos]) && board[apos] != board[bpos];
}

}  // namespace

void decide_string(int str)
{
  if (board[str] == EMPTY) {
    fprintf(stderr, "mokan: --decide-string called on an empty vertex\n");
    return;
  }
  /* The trace covers the reset too. */
  begin_trace();
  // The trace is begun before the reset so that the reset is recorded too. decide_connection
  // resets first and traces afterwards.
  reset_engine();

  int move = NO_MOVE;
  count_variations = 1;
  int acode = attack(str, &move);
  tactical_line(str, "attacked", acode, move);
  // When this bit of debug is set, the reading shadow of each read is drawn.
  if (debug & 0x8000) {
    gprintf("Reading shadow: \n");
    draw_reading_shadow();
  }
  // The defence is read only when the attack succeeded with a nonzero code. A string that cannot
  // be attacked needs no defence line.
  if (acode) {
    // move is reset so that the attack point is never printed as a defence if find_defense leaves
    // move unset.
    move = NO_MOVE;
    count_variations = 1;
    int dcode = find_defense(str, &move);
    tactical_line(str, "defended", dcode, move);
    if (debug & 0x8000) {
      gprintf("Reading shadow: \n");
      draw_reading_shadow();
    }
  }
  end_trace();
}

void decide_connection(int apos, int bpos)
{
  // Both points must be on the board. The empty and colour checks that follow then report bad
  // input without reading anything.
  ASSERT1(ON_BOARD1(apos), apos);
  ASSERT1(ON_BOARD1(bpos), bpos);
  if (board[apos] == EMPTY || board[bpos] == EMPTY) {
    fprintf(stderr, "mokan: --decide-connection called on an empty vertex\n");
    return;
  }
  if (board[apos] != board[bpos]) {
    fprintf(stderr, "mokan: --decide-connection called for strings of different colors\n");
    return;
  }
  reset_engine();
  begin_trace();

  int move = NO_MOVE;
  count_variations = 1;
  int result = string_connect(apos, bpos, &move);
  connection_line(apos, bpos, "connected", result, move);

  move = NO_MOVE;
  count_variations = 1;
  // The disconnection is a separate read with its own count, so the two printed counts are
  // independent.
  result = disconnect(apos, bpos, &move);
  connection_line(apos, bpos, "disconnected", result, move);
  end_trace();
}

void decide_owl(int pos)
{
  if (board[pos] == EMPTY) {
    fprintf(stderr, "mokan: --decide-dragon called on an empty vertex\n");
    return;
  }
  prepare(STAGE_DRAGONS_WITHOUT_OWL, true);
  begin_trace();
  report_owl_attack(pos, true);
  // The cache is cleared between the two reads, so the defence starts from an empty cache as the
  // attack did.
  reading_cache_clear();
  report_owl_defense(pos, true);
  end_trace();
}

void decide_dragon_data(int pos)
{
  if (board[pos] == EMPTY) {
    fprintf(stderr, "mokan: --decide-dragon-data called on an empty vertex\n");
    return;
  }
  reset_engine();
  // The examination runs further, to STAGE_REFINED_DRAGONS, and no trace is started because no
  // reading is reported.
  silent_examine_position(STAGE_REFINED_DRAGONS);
  gprintf("Dragon at %1m:\n", pos);
  report_dragon(stderr, pos);
}

void decide_semeai(int apos, int bpos)
{
  if (!valid_semeai_pair(apos, bpos)) {
    fprintf(stderr, "mokan: --decide-semeai called on invalid data\n");
    return;
  }
  prepare(STAGE_DRAGONS_WITHOUT_OWL, true);
  begin_trace();
  semeai_report(apos, bpos, 1);
  end_trace();
}

void decide_tactical_semeai(int apos, int bpos)
{
  if (!valid_semeai_pair(apos, bpos)) {
    fprintf(stderr, "mokan: --decide-semeai called on invalid data\n");
    return;
  }
  prepare(STAGE_DRAGONS_WITHOUT_OWL, true);
  begin_trace();
  semeai_report(apos, bpos, 0);
  end_trace();
}

void decide_position(void)
{
  // A crude status in the range DEAD through UNKNOWN is named from this table; any other status is
  // named by status_to_string.
  static const char *snames[] = {"dead", "alive", "critical", "unknown"};
  prepare(STAGE_DRAGONS_WITHOUT_OWL, false);
  begin_trace();
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    // Only the origin of a dragon is visited, so each dragon is analysed once. A dragon with
    // escape_route above 5 is skipped: escape 5 is analysed, 6 is not.
    if (!IS_STONE(board[pos]) || dragon[pos].origin != pos
        || DRAGON2(pos).escape_route > 5)
      continue;
    int crude = dragon[pos].crude_status;
    gprintf("\nanalyzing %1m\n", pos);
    gprintf("status=%s, escape=%d\n",
            crude >= DEAD && crude <= UNKNOWN ? snames[crude] : status_to_string(crude),
            DRAGON2(pos).escape_route);
    // An owl attack result of 0 revises the dragon to ALIVE and skips the defence. Otherwise a
    // defence result of 0 gives DEAD and any other result gives CRITICAL.
    if (!report_owl_attack(pos, false)) {
      gprintf("status of %1m revised to ALIVE\n", pos);
      continue;
    }
    if (!report_owl_defense(pos, false))
      gprintf("status of %1m revised to DEAD\n", pos);
    else
      gprintf("status of %1m revised to CRITICAL\n", pos);
  }
  end_trace();
}

void decide_eye(int pos)
{
  reset_engine();
  silent_examine_position(STAGE_DRAGONS_WITHOUT_OWL);
  // black_eye's colour at pos decides whether the point lies in a single-coloured eye space at
  // all. Each colour's eye is then read in the loop only when its own record matches.
  int color = black_eye[pos].color;
  if (color != BLACK && color != WHITE) {
    gprintf("The eye at %1m is not of a single color.\n", pos);
    return;
  }
  if (printboard)
    showboard(0);
  begin_trace();
  struct eye_space_record *eyes[2] = {black_eye, white_eye};
  const char *names[2] = {"Black", "White"};
  const int colors[2] = {BLACK, WHITE};
  for (int k = 0; k < 2; k++) {
    if (eyes[k][pos].color != colors[k])
      continue;
    int origin = eyes[k][pos].origin;
    struct eye_value_record value;
    int attack_point = NO_MOVE, defense_point = NO_MOVE;
    count_variations = 1;
    compute_eyes(origin, &value, &attack_point, &defense_point, eyes[k], half_eye, 0);
    gprintf("%s eyespace at %1m: %s\n", names[k], origin, eyevalue_to_string(&value));
    // Vital points are printed only when the eye value makes the move urgent.
    if (eye_move_urgency(&value) > 0)
      gprintf("  vital points: %1m (attack) %1m (defense)\n", attack_point, defense_point);
  }
  end_trace();
}

void decide_combination(int color)
{
  reset_engine();
  silent_examine_position(STAGE_ALL);
  begin_trace();
  int attack_move = NO_MOVE;
  char defense_moves[BOARDMAX];
  count_variations = 1;
  // defense_moves is read only when atari_atari reports a combination.
  if (atari_atari(color, &attack_move, defense_moves, verbose)) {
    gprintf("Combination attack for %C at %1m, defense at ", color, attack_move);
    // The separator starts empty, so the first defence point is printed bare and each later one
    // after ", ".
    const char *separator = "";
    for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
      if (ON_BOARD(pos) && defense_moves[pos]) {
        gprintf("%s%1m", separator, pos);
        separator = ", ";
      }
    gprintf("\n");
  }
  else
    gprintf("No Combination attack for %C\n", color);
  end_trace();
}

void decide_surrounded(int pos)
{
  if (board[pos] == EMPTY) {
    fprintf(stderr, "location must not be empty!\n");
    return;
  }
  reset_engine();
  silent_examine_position(STAGE_ALL);
  int surround_size = 0;
  // Status 1 is surrounded, 2 is weakly surrounded, and any other value is not surrounded. No
  // trace is taken.
  int status = compute_surroundings(pos, NO_MOVE, 1, &surround_size);
  if (status == 1)
    gprintf("the dragon at %1m is SURROUNDED!\n", pos);
  else if (status == 2)
    gprintf("the dragon at %1m is WEAKLY SURROUNDED!\n", pos);
  else
    gprintf("the dragon at %1m is not surrounded.\n", pos);
}
