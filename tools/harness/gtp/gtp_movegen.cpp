/*
 * Provides move generation commands for the driver. gtp_generate_move wraps the engine's genmove
 * call and samples the reading and owl node counters around it, so a trace line can report the
 * work. The trace flag set by genmove_trace is file state read on each generation. move_reasons
 * reads the move tables and top_moves the best-move arrays left by the most recent generation.
 */
#include "tools/harness/gtp/gtp_movegen.h"

#include <cstdio>
#include <cstdlib>

#include "engine/board/board.h"
#include "engine/mokan.h"
#include "engine/movegen/genmove.h"
#include "engine/owl/owl.h"
#include "engine/movegen/move_reasons.h"
#include "engine/movegen/value_moves.h"
#include "engine/reading/reading.h"
#include "tools/harness/gtp/gtp_args.h"
#include "tools/harness/gtp/gtp_vertex.h"

namespace {

bool trace_moves = false;

}  // namespace

int gtp_generate_move(int color, int *i, int *j)
{
  // Both counters are sampled before the call so the trace reports only this generation's nodes,
  // as differences.
  uint64_t reading_before = get_reading_node_counter();
  int owl_before = get_owl_node_counter();
  int value = mokan_genmove(i, j, color);
  if (trace_moves)
    fprintf(stderr, "genmove %s: %s value %d (reading nodes %llu, owl nodes %d)\n",
            color == WHITE ? "white" : "black", vertex_name(*i, *j).c_str(),
            value,
            (unsigned long long) (get_reading_node_counter() - reading_before),
            get_owl_node_counter() - owl_before);
  return value;
}

namespace {

bool cmd_genmove_trace(const GtpArgs &args, std::string *text)
{
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
    *text = "expected on or off";
    return false;
  }
  trace_moves = args[0] == "on";
  return true;
}

// The reasons and value parts the last move generation left at every
// point that has some, for looking into the engine's choice.
bool cmd_move_reasons(const GtpArgs &, std::string *text)
{
  text->clear();
  // Every array index is scanned, and only empty on-board points are considered; each point's
  // reasons are written into a fresh memory stream.
  for (int p = 0; p < POS_ARRAY_SIZE; p++) {
    if (!ON_BOARD(p) || board[p] != EMPTY)
      continue;
    char *buf = nullptr;
    size_t len = 0;
    FILE *out = open_memstream(&buf, &len);
    int reasons = list_move_reasons(out, p);
    fclose(out);
    const move_value_record &m = move[p];
    // A point is printed when it has a listed reason or a nonzero value, territorial value or
    // strategic value. Otherwise its captured reasons are dropped.
    if (reasons > 0 || m.value != 0.0f || m.territorial_value != 0.0f
        || m.strategic_value != 0.0f) {
      char head[256];
      snprintf(head, sizeof head,
               "%s: value %.2f territory %.2f strategy %.2f min %.2f"
               " shape +%.2f(%d) -%.2f(%d) followup %.2f reverse %.2f"
               " secondary %.2f\n",
               point_vertex_name(p).c_str(), m.value, m.territorial_value,
               m.strategic_value, m.min_accepted_value, m.shape_max_positive,
               m.shape_positive_count, m.shape_max_negative,
               m.shape_negative_count, m.followup_score,
               m.reverse_followup_score, m.secondary_score);
      *text += head;
      *text += std::string(buf, len);
    }
    // The stream buffer is freed for every scanned point, whether printed or not.
    free(buf);
  }
  while (!text->empty() && text->back() == '\n')
    text->pop_back();
  return true;
}

// The move for the colour of the only argument, not played; false with
// the error text set when the argument is no colour.
bool generate(const GtpArgs &args, int *i, int *j, int *value, std::string *text)
{
  int color;
  if (args.size() != 1 || !parse_color(args[0], &color)) {
    *text = "invalid color";
    return false;
  }
  *i = *j = -1;
  *value = gtp_generate_move(color, i, j);
  return true;
}

bool cmd_reg_genmove(const GtpArgs &args, std::string *text)
{
  int i, j, value;
  if (!generate(args, &i, &j, &value, text))
    return false;
  *text = value < 0 && !(i == -1 && j == -1) ? "resign" : vertex_name(i, j);
  return true;
}

bool cmd_top_moves(const GtpArgs &args, std::string *text)
{
  int i, j, value;
  if (!generate(args, &i, &j, &value, text))
    return false;
  text->clear();
  // At most ten candidates are listed, and the list stops at the first value that is not positive;
  // each entry is the vertex, then the value with two decimals.
  for (int k = 0; k < 10 && best_move_values[k] > 0.0f; k++) {
    char buf[32];
    snprintf(buf, sizeof buf, "%.2f", best_move_values[k]);
    if (!text->empty())
      *text += ' ';
    *text += point_vertex_name(best_moves[k]) + " " + buf;
  }
  return true;
}

const GtpCommand commands[] = {
  {"genmove_trace", cmd_genmove_trace},
  {"move_reasons", cmd_move_reasons},
  {"reg_genmove", cmd_reg_genmove},
  {"top_moves", cmd_top_moves},
};

}  // namespace

const GtpArea gtp_movegen_area = gtp_area(commands);
