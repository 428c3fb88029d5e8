/*
 * Answers final_status_list by first running the analysis the score estimate uses, then walking
 * the board and writing one line per string whose final status matches the requested one.
 * final_status decides per stone. A stone is dead when the estimate counts it dead in its own
 * side's best case, seki when its dragon is in seki, and alive otherwise.
 */
#include "tools/harness/gtp/gtp_score.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/mokan.h"
#include "engine/movegen/score.h"
#include "tools/harness/gtp/gtp_vertex.h"

namespace {

enum FinalStatus { FINAL_ALIVE, FINAL_DEAD, FINAL_SEKI };

// The status of the stone at pos for the final count.
FinalStatus final_status(int pos)
{
  // Taking the owner's best case is what makes a critical dragon come out alive.
  int own_best = board[pos] == WHITE ? SCORE_WHITE_BEST : SCORE_BLACK_BEST;
  if (stone_counts_as_dead(pos, own_best))
    return FINAL_DEAD;
  if (dragon[pos].status == ALIVE_IN_SEKI)
    return FINAL_SEKI;
  return FINAL_ALIVE;
}

bool cmd_final_status_list(const GtpArgs &args, std::string *text)
{
  FinalStatus wanted;
  if (args.size() == 1 && args[0] == "alive")
    wanted = FINAL_ALIVE;
  else if (args.size() == 1 && args[0] == "dead")
    wanted = FINAL_DEAD;
  else if (args.size() == 1 && args[0] == "seki")
    wanted = FINAL_SEKI;
  else {
    *text = "invalid status";
    return false;
  }

  /* The same analysis the score estimate reads. */
  mokan_estimate_score(nullptr, nullptr);

  text->clear();
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++) {
    // Only a string's origin passes, so each string gives exactly one line however many stones it
    // has.
    if (!IS_STONE(board[pos]) || find_origin(pos) != pos || final_status(pos) != wanted)
      continue;
    int stones[MAX_BOARD * MAX_BOARD];
    int n = findstones(pos, MAX_BOARD * MAX_BOARD, stones);
    if (!text->empty())
      *text += '\n';
    for (int k = 0; k < n; k++) {
      if (k > 0)
        *text += ' ';
      *text += point_vertex_name(stones[k]);
    }
  }
  return true;
}

const GtpCommand commands[] = {
  {"final_status_list", cmd_final_status_list},
};

}  // namespace

const GtpArea gtp_score_area = gtp_area(commands);
