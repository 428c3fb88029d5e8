#include "tools/harness/gtp/gtp_movegen.h"

#include <cstdio>
#include <cstdlib>

#include "engine/board/board.h"
#include "engine/mokan.h"
#include "engine/movegen/genmove.h"
#include "engine/owl/owl.h"
#include "engine/movegen/move_reasons.h"
#include "engine/movegen/value_moves.h"
#include "engine/placeholders.h"
#include "engine/reading/reading.h"
#include "tools/harness/gtp/gtp_vertex.h"

namespace {

bool trace_moves = false;

bool color_argument(const std::vector<std::string> &args, int *color)
{
  if (args.size() != 1)
    return false;
  std::string w;
  for (char c : args[0])
    w += char(tolower((unsigned char) c));
  if (w == "b" || w == "black")
    *color = BLACK;
  else if (w == "w" || w == "white")
    *color = WHITE;
  else
    return false;
  return true;
}

}  // namespace

int gtp_generate_move(int color, int *i, int *j)
{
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

const std::vector<std::string> &gtp_movegen_command_names()
{
  static const std::vector<std::string> names = {"genmove_trace",
                                                 "move_reasons", "reg_genmove",
                                                 "top_moves"};
  return names;
}

bool gtp_movegen_command(const std::string &name,
                         const std::vector<std::string> &args, bool *ok,
                         std::string *text)
{
  *ok = false;
  if (name == "genmove_trace") {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
      *text = "expected on or off";
      return true;
    }
    trace_moves = args[0] == "on";
    *ok = true;
    text->clear();
    return true;
  }
  if (name == "move_reasons") {
    /* The reasons and value parts the last move generation left at every
     * point that has some, for looking into the engine's choice. */
    text->clear();
    for (int p = 0; p < MOVE_POINTS; p++) {
      if (!ON_BOARD(p) || board[p] != EMPTY)
        continue;
      char *buf = nullptr;
      size_t len = 0;
      FILE *out = open_memstream(&buf, &len);
      int reasons = list_move_reasons(out, p);
      fclose(out);
      const move_value_record &m = move[p];
      if (reasons > 0 || m.value != 0.0f || m.territorial_value != 0.0f
          || m.strategic_value != 0.0f) {
        char head[160];
        snprintf(head, sizeof head,
                 "%s: value %.2f territory %.2f strategy %.2f min %.2f\n",
                 point_vertex_name(p).c_str(), m.value, m.territorial_value,
                 m.strategic_value, m.min_accepted_value);
        *text += head;
        *text += std::string(buf, len);
      }
      free(buf);
    }
    while (!text->empty() && text->back() == '\n')
      text->pop_back();
    *ok = true;
    return true;
  }
  if (name != "reg_genmove" && name != "top_moves")
    return false;
  int color;
  if (!color_argument(args, &color)) {
    *text = "invalid color";
    return true;
  }
  int i = -1, j = -1;
  int value = gtp_generate_move(color, &i, &j);
  *ok = true;
  if (name == "reg_genmove") {
    *text = value < 0 && !(i == -1 && j == -1) ? "resign" : vertex_name(i, j);
    return true;
  }
  text->clear();
  for (int k = 0; k < 10 && best_move_values[k] > 0.0f; k++) {
    char buf[32];
    snprintf(buf, sizeof buf, "%.2f", best_move_values[k]);
    if (!text->empty())
      *text += ' ';
    *text += point_vertex_name(best_moves[k]) + " " + buf;
  }
  return true;
}
