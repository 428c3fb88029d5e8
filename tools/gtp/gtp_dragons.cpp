#include "tools/gtp/gtp_dragons.h"

#include <cstdio>
#include <cstdlib>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "tools/gtp/gtp_vertex.h"

namespace {

// Runs the analysis when the position or the level changed since the
// last run.  Caches are emptied first, so an answer depends only on the
// position and the level.
void analyse_position()
{
  static int analysed_position = -1;
  static HashKey analysed_hash = 0;
  static int analysed_level = -1;
  static int analysed_size = -1;
  if (analysed_position == position_number && analysed_hash == board_hash
      && analysed_level == level && analysed_size == board_size)
    return;
  reading_cache_clear();
  clear_persistent_caches();
  set_depth_values(level, 0);
  make_worms();
  analysed_position = position_number;
  analysed_hash = board_hash;
  analysed_level = level;
  analysed_size = board_size;
}

// Text written to a stream by a report printer, without its last newline.
template <typename Printer>
std::string captured(Printer print)
{
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  print(f);
  fclose(f);
  std::string text(buf, len);
  free(buf);
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  return text;
}

// The stone named by the only argument, or 0 with the error text set.
int stone_argument(const std::vector<std::string> &args, std::string *text)
{
  if (args.size() != 1) {
    *text = "invalid coordinate";
    return 0;
  }
  int pos = vertex_point(args[0]);
  if (pos == 0) {
    *text = "invalid coordinate";
    return 0;
  }
  if (!IS_STONE(board[pos])) {
    *text = "vertex must not be empty";
    return 0;
  }
  return pos;
}

bool cmd_worm_data(const std::vector<std::string> &args, std::string *text)
{
  int pos = stone_argument(args, text);
  if (pos == 0)
    return false;
  analyse_position();
  *text = captured([pos](FILE *f) { write_worm_report(f, pos); });
  return true;
}

struct Command {
  const char *name;
  bool (*run)(const std::vector<std::string> &, std::string *);
};

const Command commands[] = {
  {"worm_data", cmd_worm_data},
};

}  // namespace

const std::vector<std::string> &gtp_dragons_command_names()
{
  static std::vector<std::string> names;
  if (names.empty())
    for (const Command &c : commands)
      names.push_back(c.name);
  return names;
}

bool gtp_dragons_command(const std::string &name,
                         const std::vector<std::string> &args, bool *ok,
                         std::string *text)
{
  for (const Command &c : commands)
    if (name == c.name) {
      *ok = c.run(args, text);
      return true;
    }
  return false;
}
