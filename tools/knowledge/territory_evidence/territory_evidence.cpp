// territory_evidence: the evidence behind each barrier, intrusion,
// non-territory and influence pattern, from the engine's own reading and
// from strong players' games.
//
//   territory_evidence examples
//   territory_evidence games [--games N] [--every K] GAMES.txt.xz|RECORD.sgf...
//   territory_evidence corners [--games N] [--engine K] GAMES.txt.xz...
//   territory_evidence answers [--games N] [--engine K] [--level L] GAMES...
//
// "examples" sets up every pattern's example position (the one the build
// checks) and asks the engine's dragon analysis, owl included, about the
// stone the pattern is about:
//   intrusion  White (O) plays each '!' point in turn: is the stone
//              tactically safe there and is its dragon alive?
//   invasion   Black (X) plays the move point: is the invader's dragon
//              alive (ALIVE or better, or CRITICAL with White to move)?
//   barrier    the blocked colour plays each ',' point (or '!', a point the
//              wall only weakens): is that stone
//              captured (tactically or its dragon dead)?
// One line per pattern: name, family, verdict, details.
//
// "games" replays games (one per line, `;B[pd];W[dd]...` as in games19) and
// at every K-th move matches both tables for the player to move (intrusions
// and enhancements) and for the opponent (invasion points and barriers),
// with the patterns' constraints:
//   intrusion / enhancement: how often the player played on one of the
//     pattern's '!' points (its move point), at which moves (median), and
//     how often that stone was still on the board when the record ends;
//     for an enhancement also, once per game and place, how often the
//     move point holds no stone of the other colour when the record ends;
//   invasion: the same for the opponent of the framework's owner playing at
//     the move point or next to it ("exact": at the point itself), counted
//     only in positions where that opponent is to move; "area" counts the
//     opponent's plays on any empty point of the pattern, so exact/area
//     against 1/(empty points) says whether the move point draws more
//     plays than the rest of the area it claims;
//   barrier: matches counted once per game and place; how often no stone of
//     the blocked colour stands on the ',' (or '!') points when the record
//     ends;
//   non-territory: matches counted once per game and place; how often every
//     point the pattern's action marks is no territory of the marked colour
//     when the record ends (a stone stands there, or it touches a stone of
//     the other colour).
// A file whose name ends in ".sgf" is one played-out record instead
// (bench/territory/played_out_sgf.py: the players' moves to the end, the
// dead stones as TB/TW).  Its dead stones are taken off the last position,
// and a non-territory point counts as no territory of the marked colour
// unless its empty region borders that colour alone (the territory count);
// "filled a/b" then says of the b marked points that ended in the marked
// colour's area how many it filled with a stone.
// The held-out month (a file name holding "2010-06") is refused.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/analysis/influence_internal.h"
#include "engine/board/board.h"
#include "engine/board/settings.h"
#include "engine/mokan.h"
#include "engine/movegen/genmove.h"
#include "engine/movegen/move_reasons.h"
#include "engine/reading/reading.h"
#include "patterns/db/databases.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"

namespace {

enum Family { BARRIER, INTRUSION, NONTERRITORY, ENHANCE, INVADE };

Family family_of(const pattern_record *p)
{
  if (p->class_bits & CLASS_INVASION)
    return INVADE;
  if (p->class_bits & CLASS_EXPAND_MOYO)
    return ENHANCE;
  if (p->class_bits & CLASS_CUT)
    return INTRUSION;
  if (p->class_bits & CLASS_JOSEKI_MINOR)
    return NONTERRITORY;
  return BARRIER;
}

const char *family_name(Family f)
{
  static const char *names[] = {"barrier", "intrusion", "non-territory",
                                "enhance", "invade"};
  return names[f];
}

struct Placement {
  pattern_record *pattern;
  int anchor, color, trans;
};

int element_point(const Placement &m, int k)
{
  return m.anchor + transformation[m.pattern->patn[k].offset_index][m.trans];
}

int move_point(const Placement &m)
{
  return m.anchor + transformation[m.pattern->suggested_move][m.trans];
}

// The match passes its constraint (the engine's own reading).
bool accepted(const Placement &m)
{
  if (!(m.pattern->autohelper_kinds & HAVE_CONSTRAINT))
    return true;
  return m.pattern->autohelper_fn(m.trans, move_point(m), m.color, 0) != 0;
}

std::vector<Placement> *collected;

void collect(int anchor, int color, pattern_record *pattern, int trans,
             void *)
{
  collected->push_back({pattern, anchor, color, trans});
}

std::vector<Placement> matches(pattern_database *db, int color)
{
  std::vector<Placement> out;
  collected = &out;
  matchpat(collect, color, db, nullptr, nullptr);
  return out;
}

bool blocked_is_o(const pattern_record *p)
{
  return (p->class_bits & CLASS_ATTACK) != 0;
}

// A barrier's wall points: ',' closes the point, '!' only weakens it (in
// territorial influence); both are where the blocked colour should not end.
bool is_wall_point(int att)
{
  return att == ELEM_EMPTY_SPECIAL || att == ELEM_EMPTY_MARKED;
}

// ------------------------------------------------------------- examples

void setup_example(const pattern_example &e)
{
  mokan_clear_board(e.size);
  for (int i = 0; i < e.size; i++)
    for (int j = 0; j < e.size; j++) {
      char c = e.rows[i * e.size + j];
      if (c == 'O')
        add_stone(POINT_AT(i, j), WHITE);
      else if (c == 'X')
        add_stone(POINT_AT(i, j), BLACK);
    }
}

// Plays `color` at `point` for good and asks the engine about the stone:
// tactically capturable, and its dragon's status after the full analysis.
std::string verdict_after(int point, int color, bool *lives)
{
  if (!is_legal(point, color)) {
    *lives = false;
    return "illegal";
  }
  play_move(point, color);
  silent_examine_position(STAGE_DRAGONS);
  int captured = attack(point, nullptr) == WIN;
  int status = dragon[point].status;
  *lives = !captured && status != DEAD;
  char text[96];
  snprintf(text, sizeof text, "%s %s", captured ? "capturable" : "safe",
           status_to_string(status));
  undo_move(1);
  return text;
}

std::string coords(int point)
{
  char text[8];
  int i = point / 20 - 1, j = point % 20 - 1;
  snprintf(text, sizeof text, "%c%d", "ABCDEFGHJKLMNOPQRST"[j],
           board_size - i);
  return text;
}

void run_examples()
{
  struct Set {
    pattern_database *db;
    const pattern_example *examples;
  };
  const Set sets[] = {{&barrierspat_db, barrierspat_examples},
                      {&influencepat_db, influencepat_examples}};
  for (const Set &set : sets)
    for (const pattern_example *e = set.examples; e->pattern >= 0; e++) {
      pattern_record *want = set.db->pattern_array + e->pattern;
      setup_example(*e);
      Family f = family_of(want);
      const Placement *found = nullptr;
      std::vector<Placement> all = matches(set.db, WHITE);
      for (const Placement &m : all)
        if (m.pattern == want && accepted(m)) {
          found = &m;
          break;
        }
      if (!found) {
        printf("%-16s %-13s NOT-MATCHED\n", want->pattern_name, family_name(f));
        continue;
      }
      const Placement m = *found;
      std::string details;
      int good = 0, tried = 0;
      if (f == INTRUSION || f == BARRIER) {
        int who = f == INTRUSION ? WHITE : blocked_is_o(want) ? WHITE : BLACK;
        for (int k = 0; k < want->element_count; k++)
          if (f == INTRUSION ? want->patn[k].att == ELEM_EMPTY_MARKED
                             : is_wall_point(want->patn[k].att)) {
            int p = element_point(m, k);
            bool lives;
            std::string v = verdict_after(p, who, &lives);
            tried++;
            good += f == INTRUSION ? lives : !lives;
            details += " " + coords(p) + ":" + v;
          }
        printf("%-16s %-13s %s %d/%d%s\n", want->pattern_name, family_name(f),
               f == INTRUSION ? "lives" : "intruder-captured", good, tried,
               details.c_str());
      }
      else if (f == INVADE) {
        bool lives;
        int p = move_point(m);
        std::string v = verdict_after(p, BLACK, &lives);
        printf("%-16s %-13s invader %s at %s: %s\n", want->pattern_name,
               family_name(f), lives ? "lives" : "dies", coords(p).c_str(),
               v.c_str());
      }
      else
        printf("%-16s %-13s matched at %s\n", want->pattern_name,
               family_name(f), coords(move_point(m)).c_str());
    }
}

// ---------------------------------------------------------------- games

struct Count {
  long seen = 0, played = 0, stayed = 0, held = 0, places = 0, exact = 0;
  long area = 0;
  long filled = 0, in_area = 0;  // non-territory: marked point in the colour's area at the end
  std::map<int, long> area_at;  // invasion: plays per empty element
  std::map<int, long> broken_at;  // barrier: places where a wall point ends under the blocked colour
  std::vector<int> at_moves;
};

std::map<std::string, Count> counts;

// An element's row/column offset from the anchor, in the orientation the
// table stores the pattern (the diagram or its mirror image).
std::string offset_text(const pattern_record *p, int e)
{
  int d = transformation[p->patn[e].offset_index][0];
  int di = (d + 20 * 25 + 10) / 20 - 25, dj = d - 20 * di;
  char buf[32];
  snprintf(buf, sizeof buf, "(%+d,%+d)", di, dj);
  return buf;
}

// A played-out record (an .sgf file of bench/territory/played_out_sgf.py)
// ends with its dead stones agreed: TB[..] are Black's points at the end,
// TW[..] White's.  Its stones standing on the other colour's points are
// taken off the last position, and its non-territory places are judged by
// the final territory (see no_territory_at_end).  Set by each_record for
// the record being read.
bool record_played_out = false;
std::vector<std::pair<int, int>> record_final_owner;  // (colour, point)

std::vector<std::pair<int, int>> parse_game(const char *line)
{
  std::vector<std::pair<int, int>> moves;
  for (const char *s = line; *s; s++) {
    if ((s[0] == 'B' || s[0] == 'W') && s[1] == '[' && (s == line || s[-1] == ';')) {
      int color = s[0] == 'B' ? BLACK : WHITE;
      if (s[2] == ']' || (s[2] == 't' && s[3] == 't'))
        moves.push_back({color, PASS_MOVE});
      else if (s[2] >= 'a' && s[2] <= 's' && s[3] >= 'a' && s[3] <= 's')
        moves.push_back({color, POINT_AT(s[3] - 'a', s[2] - 'a')});
      else
        return {};
    }
  }
  return moves;
}

// The points a non-territory pattern's action marks at a placement, with
// the colours marked: the action writes into a scratch record.
std::vector<std::pair<int, int>> marked_points(const Placement &m)
{
  static influence_record scratch;
  std::vector<std::pair<int, int>> out;
  if (!(m.pattern->autohelper_kinds & HAVE_ACTION))
    return out;
  memset(scratch.non_territory_marks, 0, sizeof scratch.non_territory_marks);
  influence_record *saved = current_influence;
  current_influence = &scratch;
  m.pattern->autohelper_fn(m.trans, move_point(m), m.color, 1);
  current_influence = saved;
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++)
    if (ON_BOARD(p) && scratch.non_territory_marks[p])
      out.push_back({p, scratch.non_territory_marks[p]});
  return out;
}

// At the record's end the point is no territory of `color`: a stone stands
// there or it touches a stone of the other colour.
bool no_territory_at_end(const int *end, int p, int color)
{
  if (end[p] != EMPTY)
    return true;
  if (record_played_out) {
    // The territory count of the finished game: the point is the colour's
    // territory when its empty region borders that colour alone.
    std::vector<int> stack = {p};
    std::set<int> region = {p};
    while (!stack.empty()) {
      int q = stack.back();
      stack.pop_back();
      for (int k = 0; k < 4; k++) {
        int n = q + delta[k];
        if (!ON_BOARD(n))
          continue;
        if (end[n] == OTHER_COLOR(color))
          return true;
        if (end[n] == EMPTY && region.insert(n).second)
          stack.push_back(n);
      }
    }
    return false;
  }
  for (int k = 0; k < 4; k++)
    if (ON_BOARD(p + delta[k]) && end[p + delta[k]] == OTHER_COLOR(color))
      return true;
  return false;
}

bool near(int a, int b)
{
  int di = a / 20 - b / 20, dj = a % 20 - b % 20;
  return abs(di) <= 1 && abs(dj) <= 1;
}

// The TB/TW points of a played-out record.
std::vector<std::pair<int, int>> parse_final_owners(const char *text)
{
  std::vector<std::pair<int, int>> out;
  for (const char *s = text; *s; s++) {
    if (s[0] != 'T' || (s[1] != 'B' && s[1] != 'W') || s[2] != '[')
      continue;
    int color = s[1] == 'B' ? BLACK : WHITE;
    for (s += 2; s[0] == '[' && s[1] >= 'a' && s[1] <= 's' && s[2] >= 'a'
                 && s[2] <= 's' && s[3] == ']'; s += 4)
      out.push_back({color, POINT_AT(s[2] - 'a', s[1] - 'a')});
    s--;
  }
  return out;
}

// Plays the record's moves on a cleared board up to its end, or up to its
// first illegal move, and copies that position to end[] (a played-out
// record without its dead stones); leaves the board cleared.  False when a
// move was illegal.
bool last_position(const std::vector<std::pair<int, int>> &moves, int end[POS_ARRAY_SIZE])
{
  mokan_clear_board(19);
  bool legal = true;
  for (auto &mv : moves) {
    if (mv.second != PASS_MOVE && !is_legal(mv.second, mv.first)) {
      legal = false;
      break;
    }
    play_move(mv.second, mv.first);
  }
  for (int p = 0; p < POS_ARRAY_SIZE; p++)
    end[p] = board[p];
  if (legal && record_played_out)
    for (auto &owned : record_final_owner)
      if (end[owned.second] == OTHER_COLOR(owned.first))
        end[owned.second] = EMPTY;
  mokan_clear_board(19);
  return legal;
}

void scan_game(const std::vector<std::pair<int, int>> &moves, int every)
{
  // The record's last position, for what became of stones and walls.
  int end[POS_ARRAY_SIZE];
  if (!last_position(moves, end))
    return;

  std::set<std::tuple<const pattern_record *, int, int>> places;
  for (size_t k = 0; k < moves.size(); k++) {
    int color = moves[k].first, point = moves[k].second;
    if (k >= 8 && k % every == 0 && point != PASS_MOVE) {
      int other = OTHER_COLOR(color);
      for (int pass = 0; pass < 3; pass++) {
        pattern_database *db = pass == 2 ? &influencepat_db : &barrierspat_db;
        int for_color = pass == 1 ? other : pass == 2 ? MATCH_BY_ANCHOR : color;
        for (const Placement &m : matches(db, for_color)) {
          Family f = family_of(m.pattern);
          Count &c = counts[m.pattern->pattern_name];
          bool relevant = false;
          bool mover_is_o = m.color == color;
          if (f == INTRUSION && mover_is_o) {
            for (int e = 0; e < m.pattern->element_count; e++)
              if (m.pattern->patn[e].att == ELEM_EMPTY_MARKED
                  && element_point(m, e) == point)
                relevant = true;
          }
          else if (f == ENHANCE && mover_is_o) {
            relevant = move_point(m) == point;
            // Once per game and place: does X ever hold the point?
            auto key = std::make_tuple(m.pattern, m.anchor, m.trans);
            if (!places.count(key) && accepted(m)) {
              places.insert(key);
              c.places++;
              c.held += end[move_point(m)] != OTHER_COLOR(m.color);
            }
          }
          else if (f == INVADE) {
            if (mover_is_o)
              continue;
            relevant = near(move_point(m), point);
            for (int e = 0; e < m.pattern->element_count; e++)
              if (m.pattern->patn[e].att == ELEM_EMPTY
                  && element_point(m, e) == point && accepted(m)) {
                c.area++;
                c.area_at[e]++;
              }
          }
          else if ((f == BARRIER || f == NONTERRITORY) && pass == 1) {
            auto key = std::make_tuple(m.pattern, m.anchor, m.trans);
            if (places.count(key))
              continue;
            places.insert(key);
            if (!accepted(m))
              continue;
            c.seen++;
            c.places++;
            if (f == BARRIER) {
              int blocked = blocked_is_o(m.pattern) ? m.color : OTHER_COLOR(m.color);
              bool held = true;
              for (int e = 0; e < m.pattern->element_count; e++)
                if (is_wall_point(m.pattern->patn[e].att)
                    && end[element_point(m, e)] == blocked) {
                  held = false;
                  c.broken_at[e]++;
                }
              c.held += held;
            }
            else {
              bool held = true;
              for (auto &pc : marked_points(m))
                for (int col = WHITE; col <= BLACK; col++)
                  if (pc.second & col) {
                    bool nt = no_territory_at_end(end, pc.first, col);
                    if (!nt)
                      held = false;
                    // Where the point of a played-out record ends in the
                    // colour's area: filled by its stone, or left as its
                    // territory.
                    if (!record_played_out)
                      continue;
                    if (end[pc.first] == col)
                      c.filled++, c.in_area++;
                    else if (!nt)
                      c.in_area++;
                  }
              c.held += held;
            }
            continue;
          }
          if (f == BARRIER || f == NONTERRITORY)
            continue;
          c.seen++;
          if (!relevant || !accepted(m))
            continue;
          c.played++;
          c.exact += f != INVADE || move_point(m) == point;
          c.stayed += end[point] == color;
          c.at_moves.push_back(int(k) + 1);
        }
      }
    }
    if (point != PASS_MOVE)
      play_move(point, color);
  }
}

// Opens a month of games (an .xz file) through a pipe; refuses the
// held-out month and stops on a file that cannot be opened.
FILE *open_training_month(const char *f)
{
  if (strstr(f, "2010-06")) {
    fprintf(stderr, "%s: the held-out month is not read\n", f);
    exit(2);
  }
  std::string cmd = std::string("xz -dc '") + f + "'";
  FILE *in = popen(cmd.c_str(), "r");
  if (!in) {
    perror(f);
    exit(2);
  }
  return in;
}

// The number of records to read from each of the files, max_games shared
// out among them (rounded up or down); stops the tool when no file is named.
int per_file_share(int max_games, const std::vector<const char *> &files, bool round_up)
{
  if (files.empty()) {
    fprintf(stderr, "territory_evidence: no file of games given\n");
    exit(2);
  }
  int n = int(files.size());
  return round_up ? (max_games + n - 1) / n : max_games / n;
}

// Calls f(moves) for each of the first per_file records of 40 moves or
// more in every file (a month of games), in order; returns how many.
template <class F>
int each_record(const std::vector<const char *> &files, int per_file, F f)
{
  static char line[1 << 16];
  int games = 0;
  for (const char *file : files) {
    size_t len = strlen(file);
    record_played_out = len > 4 && !strcmp(file + len - 4, ".sgf");
    if (record_played_out) {
      // One played-out record per file.
      if (strstr(file, "2010-06")) {
        fprintf(stderr, "%s: the held-out month is not read\n", file);
        exit(2);
      }
      FILE *in = fopen(file, "r");
      if (!in) {
        perror(file);
        exit(2);
      }
      size_t n = fread(line, 1, sizeof line - 1, in);
      line[n] = 0;
      fclose(in);
      record_final_owner = parse_final_owners(line);
      auto moves = parse_game(line);
      if (moves.size() < 40 || per_file < 1)
        continue;
      games++;
      f(moves);
      continue;
    }
    FILE *in = open_training_month(file);
    int here = 0;
    while (here < per_file && fgets(line, sizeof line, in)) {
      auto moves = parse_game(line);
      if (moves.size() < 40)
        continue;
      here++;
      games++;
      f(moves);
    }
    pclose(in);
  }
  return games;
}

// Prints the files' names without their directories, each after a space.
void print_file_names(const std::vector<const char *> &files)
{
  // Played-out records come one to a file: counted, not named.
  int records = 0;
  for (const char *f : files) {
    size_t len = strlen(f);
    if (len > 4 && !strcmp(f + len - 4, ".sgf")) {
      records++;
      continue;
    }
    const char *slash = strrchr(f, '/');
    printf(" %s", slash ? slash + 1 : f);
  }
  if (records)
    printf(" %d played-out records (.sgf)", records);
}

void run_games(int argc, char **argv)
{
  int max_games = 200, every = 3;
  std::vector<const char *> files;
  for (int k = 0; k < argc; k++) {
    if (!strcmp(argv[k], "--games") && k + 1 < argc)
      max_games = atoi(argv[++k]);
    else if (!strcmp(argv[k], "--every") && k + 1 < argc)
      every = atoi(argv[++k]);
    else
      files.push_back(argv[k]);
  }
  int games = each_record(files, per_file_share(max_games, files, true),
                          [&](const std::vector<std::pair<int, int>> &moves) { scan_game(moves, every); });
  printf("# %d games, every %d moves from move 9; files:", games, every);
  print_file_names(files);
  printf("\n# name family seen played exact stayed median-move held/places"
         " [invade: area empty-points exact/seen%% exact/area%% chance%%]\n");
  for (pattern_database *db : {&barrierspat_db, &influencepat_db})
    for (pattern_record *p = db->pattern_array; p->patn; p++) {
      Count &c = counts[p->pattern_name];
      std::sort(c.at_moves.begin(), c.at_moves.end());
      int median = c.at_moves.empty() ? 0 : c.at_moves[c.at_moves.size() / 2];
      printf("%-16s %-13s %6ld %5ld %5ld %5ld %4d %6ld/%ld", p->pattern_name,
             family_name(family_of(p)), c.seen, c.played, c.exact, c.stayed,
             median, c.held, c.places);
      if (family_of(p) == NONTERRITORY && c.in_area)
        printf(" filled %ld/%ld", c.filled, c.in_area);
      // Which wall points give way: per point, the places where a stone of
      // the blocked colour stands there at the end.
      if (family_of(p) == BARRIER && c.places)
        for (auto &pe : c.broken_at)
          printf(" %s:%ld", offset_text(p, pe.first).c_str(), pe.second);
      if (family_of(p) == INVADE) {
        int empties = 0;
        for (int e = 0; e < p->element_count; e++)
          empties += p->patn[e].att == ELEM_EMPTY;
        printf(" %5ld %3d %.3f%% %.1f%% %.1f%%", c.area, empties,
               c.seen ? 100.0 * c.exact / c.seen : 0.0,
               c.area ? 100.0 * c.exact / c.area : 0.0,
               empties ? 100.0 / empties : 0.0);
        // The points of the area played most, as row/column offsets from
        // the anchor in the orientation the table stores the pattern (the
        // diagram or its mirror image).
        std::vector<std::pair<long, int>> top;
        for (auto &pe : c.area_at)
          top.push_back({pe.second, pe.first});
        std::sort(top.rbegin(), top.rend());
        for (size_t t = 0; t < top.size() && t < 3; t++)
          printf(" %s:%ld", offset_text(p, top[t].second).c_str(), top[t].first);
      }
      printf("\n");
    }
}

// -------------------------------------------------------------- corners

// The 3-3 point under a lone 4-4 stone, by what stands on the two sides
// beyond the corner's 5x5 square.  A chance is a position where one colour
// (the owner) has its stone on the 4-4 point, nothing else stands in the
// square and the other colour is to move; the table counts the other
// colour's plays on the 3-3 point and anywhere in the square.  Each side is
// the band of lines 1-5 from the square's edge out to the 11th line along
// the edge, labelled by the owner's stone nearest the corner in it ("X2" is
// a one-space extension's distance from the 4-4 stone, "X3" two-space...),
// "O" when only the other colour stands there, "XO" both, "open" neither.
// The area beyond the square's diagonal (lines 6-9 on both edges) adds "+c"
// when any stone stands there.

struct CornerCount {
  long chances = 0, exact = 0, square = 0;
  long early_chances = 0, early_exact = 0;  // moves 1-40
};

std::string side_label(int band_owner_col, bool band_other)
{
  std::string l;
  if (band_owner_col < 0)
    l = band_other ? "O" : "open";
  else {
    int d = band_owner_col - 3;
    l = d >= 5 ? "X5+" : "X" + std::to_string(d);
    if (band_other)
      l += "O";
  }
  return l;
}

void run_corners(int argc, char **argv)
{
  int max_games = 1 << 30, engine_every = 0;
  std::vector<const char *> files;
  for (int k = 0; k < argc; k++) {
    if (!strcmp(argv[k], "--games") && k + 1 < argc)
      max_games = atoi(argv[++k]);
    else if (!strcmp(argv[k], "--engine") && k + 1 < argc)
      engine_every = atoi(argv[++k]);
    else
      files.push_back(argv[k]);
  }
  std::map<std::string, CornerCount> table;
  std::map<std::string, CornerCount> nearest;  // by the nearer side alone
  int games = each_record(files, per_file_share(max_games, files, false), [&](const std::vector<std::pair<int, int>> &moves) {
    mokan_clear_board(19);
    for (size_t k = 0; k < moves.size(); k++) {
      int color = moves[k].first, point = moves[k].second;
      bool examined = false;
      for (int corner = 0; corner < 4; corner++) {
        if (engine_every && k % engine_every != 0)
          break;
        // (i, j) from the corner: i lines up from one edge, j along it.
        auto at = [corner](int i, int j) {
          int r = corner & 1 ? 18 - i : i, c = corner & 2 ? 18 - j : j;
          return POINT_AT(r, c);
        };
        int owner = board[at(3, 3)];
        if (owner == EMPTY || owner == color)
          continue;
        bool lone = true;
        for (int i = 0; i < 5 && lone; i++)
          for (int j = 0; j < 5; j++)
            if ((i != 3 || j != 3) && board[at(i, j)] != EMPTY) {
              lone = false;
              break;
            }
        if (!lone)
          continue;
        std::string sides[2];
        int near_col[2];
        for (int s = 0; s < 2; s++) {
          int owner_col = -1;
          bool other = false;
          for (int j = 5; j <= 10; j++)
            for (int i = 0; i < 5; i++) {
              int p = s ? at(j, i) : at(i, j);
              if (board[p] == owner && owner_col < 0)
                owner_col = j;
              else if (board[p] == OTHER_COLOR(owner))
                other = true;
            }
          sides[s] = side_label(owner_col, other);
          near_col[s] = owner_col < 0 ? 99 : owner_col;
        }
        bool centre = false;
        for (int i = 5; i <= 8; i++)
          for (int j = 5; j <= 8; j++)
            centre |= board[at(i, j)] != EMPTY;
        if (sides[1] < sides[0])
          std::swap(sides[0], sides[1]);
        std::string key = sides[0] + " " + sides[1] + (centre ? " +c" : "");
        std::string prefix;
        if (engine_every) {
          // The engine's own view of the 3-3 point, as a shape entry's
          // constraint "territory(*) == X || moyo(*) == X" reads it.
          if (!examined) {
            reset_engine();
            silent_examine_position(STAGE_ALL);
            examined = true;
          }
          const influence_record *q = initial_influence(owner);
          bool owned = whose_territory(q, at(2, 2)) == owner
                       || whose_moyo(q, at(2, 2)) == owner;
          prefix = owned ? "[X's area] " : "[not X's] ";
          key = prefix + key;
        }
        int nc = std::min(near_col[0], near_col[1]);
        std::string nkey = prefix + (nc == 99 ? "no X stone on either side"
                           : "nearest X stone " + side_label(nc, false));
        bool exact = point == at(2, 2);
        bool square = false;
        for (int i = 0; i < 5; i++)
          for (int j = 0; j < 5; j++)
            square |= point == at(i, j);
        for (CornerCount *c : {&table[key], &nearest[nkey], &table[prefix + "(all)"]}) {
          c->chances++;
          c->exact += exact;
          c->square += square;
          if (k < 40) {
            c->early_chances++;
            c->early_exact += exact;
          }
        }
      }
      if (point != PASS_MOVE && !is_legal(point, color))
        break;
      play_move(point, color);
    }
  });
  printf("# %d games; files:", games);
  print_file_names(files);
  printf("\n# the 3-3 under a lone 4-4 stone, other colour to move\n"
         "# sides chances 3-3 rate%% in-square moves1-40:chances 3-3 rate%%\n");
  for (auto *t : {&nearest, &table})
    for (auto &e : *t)
      printf("%-24s %7ld %5ld %6.3f%% %5ld  %6ld %4ld %6.3f%%\n", e.first.c_str(),
             e.second.chances, e.second.exact,
             e.second.chances ? 100.0 * e.second.exact / e.second.chances : 0.0,
             e.second.square, e.second.early_chances, e.second.early_exact,
             e.second.early_chances
                 ? 100.0 * e.second.early_exact / e.second.early_chances : 0.0);
}


// -------------------------------------------------------------- answers

// How the owner of a framework answers a stone played into it.  A chance is
// a move by X on lines 2-5, with no other X stone within three lines either
// way and at least two of O's within four, on a point the engine calls O's
// territory or moyo before the move (O's initial influence), followed in the
// record by O's move.  O "answers" when that move lands within two lines of
// the invading stone either way (the zone the framework playing checks
// accept), "near" within four.  The table also says how often the invading
// stone still stands when the record ends, after an answer and after none.
// "(other moves)", the control, counts the same for every other move from
// move 9 on that the other colour follows with a move on the board.
// With --engine K the engine (at the tool's level 5, or --level L) chooses
// O's move at every K-th chance, so its answer rate stands beside the
// players'; where it passes over a player's answer, the tool also says
// what the stone took from O's territory and what the valuation gives the
// answer and the engine's own choice.

struct AnswerCount {
  long chances = 0, answered = 0, near = 0;
  long stayed_answered = 0, stayed_not = 0;
  long asked = 0, asked_answered = 0, engine_answered = 0, both_answered = 0;
  // The engine's passes over an answer: how many choices got their value
  // from a table's minimum (an opening or corner table, 16 or more), and
  // the summed gap between the choice and the best point of the zone.
  long passed = 0, by_minimum = 0, zone_attack = 0, invader_alive = 0;
  double gap = 0.0;
  // The passes where the player answered: what the invasion took from O's
  // territory in the record O's moves are valued against (X to move,
  // before and after the stone), and the territorial and strategic values
  // of the player's answer and of the engine's choice.
  long compared = 0;
  double taken = 0.0, answer_terr = 0.0, answer_strat = 0.0, answer_value = 0.0;
  double choice_terr = 0.0, choice_strat = 0.0, choice_value = 0.0;
  long answer_safe = 0;
};

int chebyshev(int a, int b)
{
  return std::max(abs(POS_ROW(a) - POS_ROW(b)), abs(POS_COL(a) - POS_COL(b)));
}

int line_of(int p)
{
  int r = POS_ROW(p), c = POS_COL(p);
  return 1 + std::min(std::min(r, 18 - r), std::min(c, 18 - c));
}

const char *phase_of(int stones)
{
  return stones < 20 ? "stones 0-19" : stones < 50 ? "stones 20-49"
         : stones < 100 ? "stones 50-99" : "stones 100+";
}

// O's territory in q: the territory values of the empty points, as O
// sees them.
float owner_territory(const influence_record *q, int owner)
{
  float sum = 0.0f;
  for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++)
    if (ON_BOARD(p) && board[p] == EMPTY)
      sum += influence_territory(q, p, owner);
  return sum;
}

// Writes the record's first moves up to and including moves[last] as a
// game record the match runner can start from (the other colour to move).
void write_start(const std::string &path, const std::vector<std::pair<int, int>> &moves,
                 size_t last, const std::string &comment)
{
  FILE *out = fopen(path.c_str(), "w");
  if (!out) {
    perror(path.c_str());
    exit(2);
  }
  fprintf(out, "(;GM[1]FF[4]SZ[19]KM[6.5]GC[%s]\n", comment.c_str());
  for (size_t k = 0; k <= last; k++) {
    int p = moves[k].second;
    fprintf(out, ";%c[%c%c]", moves[k].first == BLACK ? 'B' : 'W',
            'a' + POS_COL(p), 'a' + POS_ROW(p));
    if (k % 10 == 9)
      fprintf(out, "\n");
  }
  fprintf(out, ")\n");
  fclose(out);
}

void run_answers(int argc, char **argv)
{
  int max_games = 1000, engine_every = 0;
  const char *starts_dir = nullptr;
  std::vector<const char *> files;
  for (int k = 0; k < argc; k++) {
    if (!strcmp(argv[k], "--games") && k + 1 < argc)
      max_games = atoi(argv[++k]);
    else if (!strcmp(argv[k], "--starts") && k + 1 < argc)
      starts_dir = argv[++k];
    else if (!strcmp(argv[k], "--engine") && k + 1 < argc)
      engine_every = atoi(argv[++k]);
    else if (!strcmp(argv[k], "--level") && k + 1 < argc) {
      level = atoi(argv[++k]);
      set_depth_values(level, 0);
    } else
      files.push_back(argv[k]);
  }
  std::map<std::string, AnswerCount> table;
  // Where the players' answers land, by the invading stone's line: the
  // offset away from the nearest edge (+ toward the centre) and along it
  // (folded, the two directions counted together).
  std::map<int, std::map<std::pair<int, int>, long>> answer_at;
  long chances_seen = 0;
  int record = 0, starts = 0;
  int games = each_record(files, per_file_share(max_games, files, true), [&](const std::vector<std::pair<int, int>> &moves) {
    // The record's last position, for what became of the invading stone
    // (as far as its moves are legal).
    int end[POS_ARRAY_SIZE];
    last_position(moves, end);
    record++;
    bool start_written = false, passed = false;
    for (size_t k = 0; k < moves.size(); k++) {
      int color = moves[k].first, point = moves[k].second;
      int owner = OTHER_COLOR(color);
      bool chance = k >= 8 && point != PASS_MOVE && k + 1 < moves.size()
                    && moves[k + 1].first == owner
                    && moves[k + 1].second != PASS_MOVE
                    && line_of(point) >= 2 && line_of(point) <= 5;
      int stones = 0, own_near = 0, other_near = 0;
      if (chance) {
        for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++) {
          if (!ON_BOARD(p) || board[p] == EMPTY)
            continue;
          stones++;
          int d = chebyshev(p, point);
          if (board[p] == color && d <= 3)
            other_near++;
          if (board[p] == owner && d <= 4)
            own_near++;
        }
        chance = other_near == 0 && own_near >= 2;
      }
      float owner_before = 0.0f;
      if (chance) {
        reset_engine();
        silent_examine_position(STAGE_ALL);
        const influence_record *q = initial_influence(owner);
        chance = whose_territory(q, point) == owner
                 || whose_moyo(q, point) == owner;
        owner_before = owner_territory(initial_influence(color), owner);
      }
      if (point != PASS_MOVE && !is_legal(point, color))
        break;
      passed |= point == PASS_MOVE;
      mokan_play_move(point == PASS_MOVE ? -1 : POS_ROW(point),
                      point == PASS_MOVE ? -1 : POS_COL(point), color);
      // A start for games that begin with an invasion of a framework:
      // the first chance of the record at moves 30-60, the owner to move.
      if (starts_dir && chance && !start_written && !passed && k >= 29 && k <= 59) {
        char name[64], comment[128];
        snprintf(name, sizeof name, "/start-%04d.sgf", record);
        snprintf(comment, sizeof comment,
                 "record %d of the files read, its first %d moves", record, int(k) + 1);
        write_start(starts_dir + std::string(name), moves, k, comment);
        start_written = true;
        starts++;
      }
      if (!chance) {
        // The control: every other move from move 9 on that the other
        // colour follows with a move on the board.
        if (k >= 8 && point != PASS_MOVE && k + 1 < moves.size()
            && moves[k + 1].first == owner && moves[k + 1].second != PASS_MOVE) {
          AnswerCount &c = table["(other moves)"];
          c.chances++;
          c.answered += chebyshev(moves[k + 1].second, point) <= 2;
          c.near += chebyshev(moves[k + 1].second, point) <= 4;
        }
        continue;
      }
      int next = moves[k + 1].second;
      bool answered = chebyshev(next, point) <= 2;
      bool stayed = end[point] == color;
      if (answered) {
        int r = POS_ROW(point), c = POS_COL(point);
        int dr = POS_ROW(next) - r, dc = POS_COL(next) - c;
        int up, along;
        int edge = std::min(std::min(r, 18 - r), std::min(c, 18 - c));
        if (edge == r)
          up = dr, along = dc;
        else if (edge == 18 - r)
          up = -dr, along = dc;
        else if (edge == c)
          up = dc, along = dr;
        else
          up = -dc, along = dr;
        answer_at[line_of(point)][{up, abs(along)}]++;
      }
      bool ask = engine_every && chances_seen % engine_every == 0;
      chances_seen++;
      bool engine_answered = false, minimum_choice = false;
      bool attack_reason = false, alive = false;
      float zone_gap = 0.0f;
      bool compared = false;
      float taken = 0.0f;
      const move_value_record *mine = nullptr, *theirs = nullptr;
      if (ask) {
        int i, j;
        mokan_genmove(&i, &j, owner);
        engine_answered = i >= 0 && chebyshev(POINT_AT(i, j), point) <= 2;
        alive = dragon[point].status == ALIVE;
        if (!engine_answered && i >= 0) {
          const move_value_record &c = move[POINT_AT(i, j)];
          minimum_choice = c.min_accepted_value >= 16.0f
                           && c.min_accepted_value >= c.value - 0.5f;
          float best = 0.0f;
          for (int p = BOARDMIN; p < POS_ARRAY_SIZE; p++)
            if (ON_BOARD(p) && chebyshev(p, point) <= 2) {
              best = std::max(best, move[p].value);
              int d = dragon[point].origin;
              attack_reason |= board[p] == EMPTY
                               && (move_reason_known(p, REASON_STRATEGICAL_ATTACK, d)
                                   || owl_attack_move_reason_known(p, d));
            }
          zone_gap = c.value - best;
          if (answered) {
            compared = true;
            taken = owner_before
                    - owner_territory(initial_influence(color), owner);
            mine = &c;
            theirs = &move[next];
          }
        }
      }
      for (const char *key : {phase_of(stones), "(all)"}) {
        AnswerCount &c = table[key];
        c.chances++;
        c.answered += answered;
        c.near += chebyshev(next, point) <= 4;
        c.stayed_answered += answered && stayed;
        c.stayed_not += !answered && stayed;
        c.asked += ask;
        c.asked_answered += ask && answered;
        c.invader_alive += ask && alive;
        c.engine_answered += ask && engine_answered;
        c.both_answered += ask && engine_answered && answered;
        if (ask && !engine_answered) {
          c.passed++;
          c.by_minimum += minimum_choice;
          c.gap += zone_gap;
          c.zone_attack += attack_reason;
        }
        if (compared) {
          c.compared++;
          c.taken += taken;
          c.answer_terr += theirs->territorial_value;
          c.answer_strat += theirs->strategic_value;
          c.answer_value += theirs->value;
          c.answer_safe += theirs->move_is_safe != 0;
          c.choice_terr += mine->territorial_value;
          c.choice_strat += mine->strategic_value;
          c.choice_value += mine->value;
        }
      }
    }
  });
  printf("# %d games; files:", games);
  print_file_names(files);
  printf(" (level %d)", level);
  if (starts_dir)
    printf("; %d starts written to %s", starts, starts_dir);
  printf("\n# a stone played into the other colour's territory or moyo,"
         " the owner to move\n"
         "# phase chances answered%% near%% stayed-after-answer%%"
         " stayed-after-none%% [engine: asked engine-answered%%"
         " of-players'-answers%% invader-alive%%; of the engine's passes:"
         " choice-by-table-minimum%% mean-gap zone-attack-reason%%]\n");
  auto pct = [](long a, long b) { return b ? 100.0 * a / b : 0.0; };
  for (auto &e : table) {
    const AnswerCount &c = e.second;
    printf("%-14s %6ld %5.1f%% %5.1f%%", e.first.c_str(), c.chances,
           pct(c.answered, c.chances), pct(c.near, c.chances));
    if (e.first == "(other moves)") {
      printf("\n");
      continue;
    }
    printf(" %5.1f%% %5.1f%%", pct(c.stayed_answered, c.answered),
           pct(c.stayed_not, c.chances - c.answered));
    if (engine_every)
      printf("  %5ld %5.1f%% %5.1f%%", c.asked,
             pct(c.engine_answered, c.asked),
             pct(c.both_answered, c.asked_answered));
    if (engine_every)
      printf(" %5.1f%%; %5.1f%% %5.1f %5.1f%%", pct(c.invader_alive, c.asked),
             pct(c.by_minimum, c.passed), c.passed ? c.gap / c.passed : 0.0,
             pct(c.zone_attack, c.passed));
    printf("\n");
  }
  if (engine_every) {
    printf("# the engine's passes where the player answered: territory the"
           " stone took from O (X to move), then territorial / strategic /"
           " total value of the player's answer (and the share of answers"
           " the valuation calls safe) and of the engine's choice (means)\n");
    for (auto &e : table) {
      const AnswerCount &c = e.second;
      if (!c.compared)
        continue;
      double n = double(c.compared);
      printf("%-14s %5ld  took %5.1f  answer %5.1f %5.1f %5.1f (safe %5.1f%%)"
             "  choice %5.1f %5.1f %5.1f\n",
             e.first.c_str(), c.compared, c.taken / n, c.answer_terr / n,
             c.answer_strat / n, c.answer_value / n,
             100.0 * double(c.answer_safe) / n, c.choice_terr / n,
             c.choice_strat / n, c.choice_value / n);
    }
  }
  printf("# the players' answers by the stone's line: (toward the centre,"
         " along the edge) share\n");
  for (auto &l : answer_at) {
    long total = 0;
    std::vector<std::pair<long, std::pair<int, int>>> top;
    for (auto &e : l.second) {
      total += e.second;
      top.push_back({e.second, e.first});
    }
    std::sort(top.rbegin(), top.rend());
    printf("line %d: %ld answers", l.first, total);
    for (size_t t = 0; t < top.size() && t < 6; t++)
      printf("  (%+d,%d) %.1f%%", top[t].second.first, top[t].second.second,
             pct(top[t].first, total));
    printf("\n");
  }
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc < 2 || (strcmp(argv[1], "examples") && strcmp(argv[1], "games")
                    && strcmp(argv[1], "corners")
                    && strcmp(argv[1], "answers"))) {
    fprintf(stderr, "usage: territory_evidence examples\n"
                    "       territory_evidence games [--games N] [--every K] "
                    "GAMES.txt.xz|RECORD.sgf...\n"
                    "       territory_evidence corners [--games N] "
                    "GAMES.txt.xz...\n"
                    "       territory_evidence answers [--games N] "
                    "[--engine K] [--level L] [--starts DIR] GAMES.txt.xz...\n");
    return 2;
  }
  init_mokan(16.0f, 1);
  level = 5;
  set_depth_values(level, 0);
  if (!strcmp(argv[1], "examples"))
    run_examples();
  else if (!strcmp(argv[1], "corners"))
    run_corners(argc - 2, argv + 2);
  else if (!strcmp(argv[1], "answers"))
    run_answers(argc - 2, argv + 2);
  else
    run_games(argc - 2, argv + 2);
  return 0;
}
