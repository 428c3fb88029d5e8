#include "tools/harness/gtp/gtp_dragons.h"

#include <cstdio>
#include <cstdlib>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "tools/harness/gtp/gtp_vertex.h"

namespace {

// The position the dragon records were last made for by these queries.
int analysed_position = -1;
HashKey analysed_hash = 0;
int analysed_level = -1;
int analysed_size = -1;

// Runs the analysis (worms, initial influence, dragons with owl reading)
// when the position or the level changed since the last run.  Caches are
// emptied first, so an answer depends only on the position and the level.
void analyse_position()
{
  if (analysed_position == position_number && analysed_hash == board_hash
      && analysed_level == level && analysed_size == board_size)
    return;
  reading_cache_clear();
  clear_persistent_caches();
  set_depth_values(level, 0);
  make_worms();
  compute_worm_influence();
  make_dragons(0);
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
int stone_argument(const GtpArgs &args, std::string *text)
{
  if (args.size() != 1) {
    *text = "invalid coordinate";
    return 0;
  }
  return stone_point(args[0], text);
}

bool cmd_worm_data(const GtpArgs &args, std::string *text)
{
  int pos = stone_argument(args, text);
  if (pos == 0)
    return false;
  analyse_position();
  *text = captured([pos](FILE *f) { write_worm_report(f, pos); });
  return true;
}

bool cmd_dragon_data(const GtpArgs &args, std::string *text)
{
  int pos = stone_argument(args, text);
  if (pos == 0)
    return false;
  analyse_position();
  *text = captured([pos](FILE *f) { report_dragon(f, pos); });
  return true;
}

// The status word; a critical dragon adds its attack and defence points,
// a dead one its attack point when it has one.
bool cmd_dragon_status(const GtpArgs &args,
                       std::string *text)
{
  int pos = stone_argument(args, text);
  if (pos == 0)
    return false;
  analyse_position();
  int status = dragon[pos].status;
  const struct dragon_info_record *d = &dragon2[dragon[pos].id];
  switch (status) {
  case ALIVE:
    *text = "alive";
    break;
  case CRITICAL:
    *text = "critical " + point_vertex_name(d->owl_attack_point) + " "
            + point_vertex_name(d->owl_defense_point);
    break;
  case DEAD:
    *text = "dead";
    if (d->owl_attack_point != NO_MOVE)
      *text += " " + point_vertex_name(d->owl_attack_point);
    break;
  default:
    *text = "unknown";
  }
  return true;
}

bool cmd_dragon_stones(const GtpArgs &args,
                       std::string *text)
{
  int pos = stone_argument(args, text);
  if (pos == 0)
    return false;
  analyse_position();
  text->clear();
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++) {
      int p = POINT_AT(i, j);
      if (IS_STONE(board[p]) && is_same_dragon(p, pos)) {
        if (!text->empty())
          *text += ' ';
        *text += vertex_name(i, j);
      }
    }
  return true;
}

bool cmd_same_dragon(const GtpArgs &args, std::string *text)
{
  if (args.size() != 2) {
    *text = "two vertices expected";
    return false;
  }
  int a = stone_point(args[0], text);
  if (a == 0)
    return false;
  int b = stone_point(args[1], text);
  if (b == 0)
    return false;
  analyse_position();
  *text = is_same_dragon(a, b) ? "1" : "0";
  return true;
}

const GtpCommand commands[] = {
  {"dragon_data", cmd_dragon_data},
  {"dragon_status", cmd_dragon_status},
  {"dragon_stones", cmd_dragon_stones},
  {"same_dragon", cmd_same_dragon},
  {"worm_data", cmd_worm_data},
};

}  // namespace

void gtp_dragons_forget_analysis()
{
  analysed_position = -1;
}

const GtpArea gtp_dragons_area = gtp_area(commands);
