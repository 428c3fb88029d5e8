/*
 * Serves influence queries. Each command parses a colour through influence_for, which clears the
 * caches, rebuilds worms and initial influence, and returns the record for that colour to move.
 * The record is read in one of three ways. One way prints a single field per point as rows of
 * numbers. Another prints the territory segmentation as one line per region plus the region map.
 * The third prints a signed score.
 */
#include "tools/harness/gtp/gtp_influence.h"

#include <cstdio>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/board/settings.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "tools/harness/gtp/gtp_args.h"

namespace {

// The initial influence of both colours for the current position, from
// fresh worm data; the caches are emptied first, so an answer depends only
// on the position and the level.
void analyse_influence()
{
  reading_cache_clear();
  clear_persistent_caches();
  set_depth_values(level, 0);
  make_worms();
  compute_worm_influence();
}

// Rows run over i, each point in a 7-wide field with three decimals and a space between columns,
// with no newline after the last row. For example, a 2x2 board of 0.5 gives "  0.500   0.500" on
// each of two lines.
std::string float_board(const float values[BOARDMAX])
{
  std::string out;
  for (int i = 0; i < board_size; i++) {
    for (int j = 0; j < board_size; j++) {
      char field[32];
      snprintf(field, sizeof field, "%s%7.3f", j ? " " : "",
               values[POINT_AT(i, j)]);
      out += field;
    }
    if (i + 1 < board_size)
      out += '\n';
  }
  return out;
}

// Same layout as float_board with two-character integer fields, so -4 prints as "-4" and 3 as "
// 3".
std::string int_board(const int values[BOARDMAX])
{
  std::string out;
  for (int i = 0; i < board_size; i++) {
    for (int j = 0; j < board_size; j++) {
      char field[32];
      snprintf(field, sizeof field, "%s%2d", j ? " " : "",
               values[POINT_AT(i, j)]);
      out += field;
    }
    if (i + 1 < board_size)
      out += '\n';
  }
  return out;
}

bool initial_influence_field(const struct influence_record *q,
                             const std::string &field, std::string *text)
{
  // Static storage keeps these eleven board-sized arrays off the stack. Every call refills all of
  // them through get_influence, even though only one is printed.
  static float white_influence[BOARDMAX], black_influence[BOARDMAX];
  static float white_strength[BOARDMAX], black_strength[BOARDMAX];
  static float white_attenuation[BOARDMAX], black_attenuation[BOARDMAX];
  static float white_permeability[BOARDMAX], black_permeability[BOARDMAX];
  static float territory_value[BOARDMAX];
  static int regions[BOARDMAX], non_territory[BOARDMAX];
  get_influence(q, white_influence, black_influence, white_strength,
                black_strength, white_attenuation, black_attenuation,
                white_permeability, black_permeability, territory_value,
                regions, non_territory);
  const struct {
    const char *name;
    const float *values;
  } floats[] = {
      {"white_influence", white_influence},
      {"black_influence", black_influence},
      {"white_strength", white_strength},
      {"black_strength", black_strength},
      {"white_attenuation", white_attenuation},
      {"black_attenuation", black_attenuation},
      {"white_permeability", white_permeability},
      {"black_permeability", black_permeability},
      {"territory_value", territory_value},
  };
  // Field names must match exactly. An unmatched name returns false, and the caller then sets
  // "unknown field".
  for (const auto &f : floats)
    if (field == f.name) {
      *text = float_board(f.values);
      return true;
    }
  if (field == "influence_regions") {
    *text = int_board(regions);
    return true;
  }
  if (field == "non_territory") {
    *text = int_board(non_territory);
    return true;
  }
  return false;
}

std::string regions_text(const struct influence_record *q)
{
  static struct territory_segmentation_record s;
  influence_get_territory_segmentation(q, &s);
  std::string out;
  // A negative region count is treated as zero. Regions are numbered from 1, so index 0 of the
  // region arrays is never printed.
  int count = s.number_of_regions > 0 ? s.number_of_regions : 0;
  for (int k = 1; k <= count; k++) {
    char line[96];
    snprintf(line, sizeof line, "%d %s %d %.3f\n", k,
             s.region_color[k] == WHITE ? "white" : "black", s.region_size[k],
             s.region_value[k]);
    out += line;
  }
  // Each region line ends in a newline, so the map starts on its own line; with no regions the
  // reply is the map alone.
  return out + int_board(s.region_map);
}

std::string score_text(float score)
{
  // Positive scores favour White and negative ones Black, printed as the absolute value with one
  // decimal. For example, 3.46 gives "W+3.5" and -1.2 gives "B+1.2".
  if (score == 0.0f)
    return "0";
  char buf[32];
  snprintf(buf, sizeof buf, "%c+%.1f", score > 0 ? 'W' : 'B',
           score > 0 ? score : -score);
  return buf;
}

// The initial influence with COLOR to move, the colour being the first of
// `count` arguments; null with the error text set.
const struct influence_record *influence_for(const GtpArgs &args, size_t count,
                                             std::string *text)
{
  int color;
  // The short-circuit reads args[0] only after the size check has passed, and count is at least 1
  // at every call.
  if (args.size() != count || !parse_color(args[0], &color)) {
    *text = "invalid color";
    return nullptr;
  }
  analyse_influence();
  return initial_influence(color);
}

bool cmd_initial_influence(const GtpArgs &args, std::string *text)
{
  const struct influence_record *q = influence_for(args, 2, text);
  if (!q)
    return false;
  if (!initial_influence_field(q, args[1], text)) {
    *text = "unknown field";
    return false;
  }
  return true;
}

bool cmd_influence_regions(const GtpArgs &args, std::string *text)
{
  const struct influence_record *q = influence_for(args, 1, text);
  if (q)
    *text = regions_text(q);
  return q != nullptr;
}

bool cmd_influence_score(const GtpArgs &args, std::string *text)
{
  const struct influence_record *q = influence_for(args, 1, text);
  if (q)
    *text = score_text(influence_score(q) + komi);
  return q != nullptr;
}

const GtpCommand commands[] = {
  {"initial_influence", cmd_initial_influence},
  {"influence_regions", cmd_influence_regions},
  {"influence_score", cmd_influence_score},
};

}  // namespace

const GtpArea gtp_influence_area = gtp_area(commands);
