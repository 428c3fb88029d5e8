/*
 * Answers the combination and capturing-race queries. Each command parses its arguments, rebuilds
 * worms, influence and dragons from empty caches, then calls atari_atari or owl_analyze_semeai and
 * formats the result with point_vertex_name. The four commands are gathered into
 * gtp_combination_area for the driver to look up by name.
 */
#include "tools/harness/gtp/gtp_combination.h"

#include "engine/analysis/analysis.h"
#include "engine/analysis/combination.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/owl/semeai.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "tools/harness/gtp/gtp_args.h"
#include "tools/harness/gtp/gtp_vertex.h"

namespace {

// Worms, initial influence and dragons for the current position, from
// empty caches, so an answer depends only on the position and the level.
void analyse_position()
{
  // The analysis is redone on every query, with no record of the last position analysed;
  // make_dragons runs after make_worms and compute_worm_influence.
  reading_cache_clear();
  clear_persistent_caches();
  set_depth_values(level, 0);
  make_worms();
  compute_worm_influence();
  make_dragons(0);
}

// The colour named by the only argument, or EMPTY with the error text set.
int color_argument(const GtpArgs &args, std::string *text)
{
  int color;
  if (args.size() == 1 && parse_color(args[0], &color))
    return color;
  *text = "invalid color";
  return EMPTY;
}

bool cmd_combination_attack(const GtpArgs &args,
                            std::string *text)
{
  int color = color_argument(args, text);
  if (color == EMPTY)
    return false;
  analyse_position();
  int move = NO_MOVE;
  // A zero result means no combination; move is reset so that any value atari_atari left in it is
  // not reported.
  if (!atari_atari(color, &move, nullptr, 0))
    move = NO_MOVE;
  *text = move == NO_MOVE ? "PASS" : point_vertex_name(move);
  return true;
}

bool cmd_combination_defend(const GtpArgs &args,
                            std::string *text)
{
  int color = color_argument(args, text);
  if (color == EMPTY)
    return false;
  analyse_position();
  char defenses[BOARDMAX];
  text->clear();
  // The opponent's combination is read here; defenses is filled by that call and scanned only when
  // a combination exists, so success with an empty reply means there is nothing to stop.
  if (!atari_atari(OTHER_COLOR(color), nullptr, defenses, 0))
    return true;
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (ON_BOARD1(pos) && defenses[pos]) {
      if (!text->empty())
        *text += ' ';
      *text += point_vertex_name(pos);
    }
  return true;
}

bool cmd_analyze_semeai(const GtpArgs &args, int owl,
                        std::string *text)
{
  if (args.size() != 2) {
    *text = "expected two vertices";
    return false;
  }
  int apos = stone_point(args[0], text);
  // The second vertex is parsed only when the first succeeded, so bpos 0 covers both failures and
  // text keeps the first error.
  int bpos = apos ? stone_point(args[1], text) : 0;
  if (bpos == 0)
    return false;
  if (board[apos] == board[bpos]) {
    *text = "vertices must have opposite colors";
    return false;
  }
  analyse_position();
  int resulta = 0;
  int resultb = 0;
  int move = NO_MOVE;
  int certain = 0;
  // The owl argument picks the race: 1 for whole dragons (analyze_semeai), 0 for the strings alone
  // (tactical_analyze_semeai).
  owl_analyze_semeai(apos, bpos, &resulta, &resultb, &move, owl, &certain);
  *text = std::to_string(resulta) + " " + std::to_string(resultb) + " "
          + (move == NO_MOVE ? std::string("PASS") : point_vertex_name(move));
  if (!certain)
    *text += " uncertain";
  return true;
}

bool cmd_owl_semeai(const GtpArgs &args, std::string *text)
{
  return cmd_analyze_semeai(args, 1, text);
}

bool cmd_tactical_semeai(const GtpArgs &args, std::string *text)
{
  return cmd_analyze_semeai(args, 0, text);
}

const GtpCommand commands[] = {
  {"analyze_semeai", cmd_owl_semeai},
  {"combination_attack", cmd_combination_attack},
  {"combination_defend", cmd_combination_defend},
  {"tactical_analyze_semeai", cmd_tactical_semeai},
};

}  // namespace

const GtpArea gtp_combination_area = gtp_area(commands);
