#include "tools/harness/gtp/gtp_reading.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/reading/reading.h"
#include "tools/harness/gtp/gtp_vertex.h"

namespace {

using Reader = int (*)(int, int *);

// Reads the string at the vertex with the reader; the answer is its
// result code and, when not 0, the move.
bool read_string(const GtpArgs &args, Reader reader, std::string *text)
{
  if (args.size() != 1) {
    *text = "invalid coordinate";
    return false;
  }
  int str = stone_point(args[0], text);
  if (str == 0)
    return false;
  int move = 0;
  int code = reader(str, &move);
  *text = std::to_string(code);
  if (code != 0)
    *text += " " + point_vertex_name(move);
  return true;
}

bool cmd_attack(const GtpArgs &args, std::string *text)
{
  return read_string(args, attack, text);
}

bool cmd_defend(const GtpArgs &args, std::string *text)
{
  return read_string(args, find_defense, text);
}

const GtpCommand commands[] = {
  {"attack", cmd_attack},
  {"defend", cmd_defend},
};

}  // namespace

const GtpArea gtp_reading_area = gtp_area(commands);
